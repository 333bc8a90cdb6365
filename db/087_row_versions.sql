-- Records that users edit at the same time (candidates, users, projects,
-- clients) carry a row version. A copy read by a program carries the version
-- it was read at; saving it when the stored record has changed since then
-- stores nothing and says so, so that nobody's changes are overwritten by a
-- stale copy. A record deleted meanwhile is not re-created by a save of its
-- copy.

ALTER TABLE candidate ADD COLUMN row_version int NOT NULL DEFAULT 1;
ALTER TABLE app_user ADD COLUMN row_version int NOT NULL DEFAULT 1;
ALTER TABLE project ADD COLUMN row_version int NOT NULL DEFAULT 1;
ALTER TABLE client ADD COLUMN row_version int NOT NULL DEFAULT 1;

-- The version goes up when a value changes, other than those the trigger
-- names: a candidate's status and recruiter change through their own guarded
-- procedure and no save of a copy writes them back; a client's modification
-- time changes with every save.
CREATE FUNCTION kv_next_row_version() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_ignored text[] := coalesce(TG_ARGV, '{}'::text[]) || 'row_version'::text;
BEGIN
  IF to_jsonb(NEW) - v_ignored IS DISTINCT FROM to_jsonb(OLD) - v_ignored THEN
    NEW.row_version := OLD.row_version + 1;
  ELSE
    NEW.row_version := OLD.row_version;
  END IF;
  RETURN NEW;
END $$;

CREATE TRIGGER candidate_row_version BEFORE UPDATE ON candidate
  FOR EACH ROW EXECUTE FUNCTION kv_next_row_version('status', 'recruter');
CREATE TRIGGER app_user_row_version BEFORE UPDATE ON app_user
  FOR EACH ROW EXECUTE FUNCTION kv_next_row_version();
CREATE TRIGGER project_row_version BEFORE UPDATE ON project
  FOR EACH ROW EXECUTE FUNCTION kv_next_row_version();
CREATE TRIGGER client_row_version BEFORE UPDATE ON client
  FOR EACH ROW EXECUTE FUNCTION kv_next_row_version('modified');

-- Refuses to save a copy of record p_id (a stored one: above 0) when the
-- record is gone (p_stored NULL) or when its version p_stored is no longer
-- the copy's p_copy. A copy without a version (0: read by a program that
-- keeps none, such as the mail server) is refused only when the record is
-- gone.
CREATE FUNCTION kv_check_row_version(p_record text, p_id int, p_stored int, p_copy int) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(p_id, 0) <= 0 THEN
    RETURN;
  END IF;
  IF p_stored IS NULL THEN
    RAISE EXCEPTION '% was deleted by another user.', p_record;
  END IF;
  IF coalesce(p_copy, 0) > 0 AND p_stored <> p_copy THEN
    RAISE EXCEPTION '% was changed by another user since you opened it.', p_record;
  END IF;
END $$;

-- ---------------------------------------------------------------------------
-- Candidates: every list row carries the version.

CREATE OR REPLACE VIEW candidate_row AS
SELECT c.id,
       c.project_id AS "ProjectId",
       c.from1::text AS "From1",
       c.to1::text AS "To1",
       c.msg_date AS "MsgDate1",
       c.resume_date AS "Date",
       c.receive_date AS "ReceiveDate",
       c.first_name AS "FirstName",
       c.last_name AS "LastName",
       kv_full_name(m.first_name, m.last_name) AS "ManagerName",
       c.email::text AS "Email",
       c.r_state AS "RState",
       c.phone AS "Phone",
       kv_full_name(r.first_name, r.last_name) AS "RecruterName",
       c.education_level AS "EducationLevel",
       c.salary AS "Salary",
       c.location AS "Location",
       c.employment_location AS "EmploymentLocation",
       c.education_location AS "EducationLocation",
       c.total_experience AS "TotalExperience",
       c.average_job_tenure AS "AverageJobTenure",
       c.employment_states AS "EmploymentStates",
       c.begin_offset_edu AS "BeginOffsetEdu",
       c.end_offset_edu AS "EndOffsetEdu",
       c.resume_subject AS "ResumeSubject",
       c.consultant AS "Consultant",
       c.education_subject AS "EducationSubject",
       c.mess_id AS "MessID",
       c.parsed AS "Parsed",
       c.status AS "Status",
       s.status_name AS "StatusName",
       c.recruter AS "Recruter",
       c.manual AS "Manual",
       c.blacklist AS "BlackList",
       c.job_title AS "JobTitle",
       c.begin_offset_empl AS "BeginOffsetEmpl",
       c.end_offset_empl AS "EndOffsetEmpl",
       c.receive_date AS received_at,
       c.web_site AS "WebSite",
       c.row_version AS "RowVersion"
  FROM candidate c
  LEFT JOIN candidate_status s ON s.id = c.status
  LEFT JOIN project p ON p.id = c.project_id
  LEFT JOIN app_user m ON m.id = p.owner_id
  LEFT JOIN app_user r ON r.id = c.recruter;

DROP FUNCTION msp_IUCandidates(int, int, text, text, text, text, text, text, text, text, float8, text, int, int, int,
                               text, text, int, float8, text, text, int, text, text, int, int, int, timestamp, int,
                               int, float8, int, int, text, text, int, text, int, int);

-- Saving a candidate from a client keeps the stored status and recruiter; a
-- new candidate is given to nobody or to the user who stores it. A stored
-- candidate deleted meanwhile is not inserted again.
CREATE FUNCTION msp_IUCandidates(
  p_id int, p_project int, p_from text, p_to text, p_msg_date text, p_first_name text, p_last_name text,
  p_email text, p_phone text, p_education_level text, p_salary float8, p_location text, p_employment_location int,
  p_begin_offset int, p_end_offset int, p_resume_text text, p_attach_text text, p_education_location int,
  p_total_experience float8, p_employment_states text, p_resume_subject text, p_consultant int,
  p_education_subject text, p_mess_id text, p_parsed int, p_status int, p_recruter int, p_date_record timestamp,
  p_del_employments int, p_del_skills int, p_tenure float8, p_need_blob int, p_blacklist int, p_job_title text,
  p_r_state text, p_manual int, p_web_site text, p_begin_offset_empl int, p_end_offset_empl int,
  p_row_version int DEFAULT 0, OUT idret int, OUT operation int, OUT row_version int)
LANGUAGE plpgsql AS $$
DECLARE
  v_user int := kv_caller_user();
  v_stored candidate;
BEGIN
  IF p_id > 0 THEN
    SELECT * INTO v_stored FROM candidate c WHERE c.id = p_id FOR UPDATE;
    PERFORM kv_check_row_version('The candidate', p_id, v_stored.row_version, p_row_version);
  END IF;
  IF v_user <> 0 THEN
    IF v_stored.id IS NOT NULL THEN
      p_status := v_stored.status;
      p_recruter := v_stored.recruter;
    ELSIF coalesce(p_recruter, 0) NOT IN (0, v_user) THEN
      RAISE EXCEPTION 'A new candidate can be given only to the user who stores it.'
        USING ERRCODE = 'insufficient_privilege';
    END IF;
  END IF;
  SELECT s.idret, s.operation INTO idret, operation
    FROM kv_save_candidate(
      p_id, p_project, p_from, p_to, p_msg_date, p_first_name, p_last_name, p_email, p_phone, p_education_level,
      p_salary, p_location, p_employment_location, p_begin_offset, p_end_offset, p_resume_text, p_attach_text,
      p_education_location, p_total_experience, p_employment_states, p_resume_subject, p_consultant,
      p_education_subject, p_mess_id, p_parsed, p_status, p_recruter, p_date_record, p_del_employments,
      p_del_skills, p_tenure, p_need_blob, p_blacklist, p_job_title, p_r_state, p_manual, p_web_site,
      p_begin_offset_empl, p_end_offset_empl) s;
  SELECT c.row_version INTO row_version FROM candidate c WHERE c.id = idret;
END $$;


-- ---------------------------------------------------------------------------
-- Users: the lists of accounts carry the version (the logon's row does not:
-- the accounts are edited from copies read afresh).

DROP FUNCTION msp_SUsers();
DROP FUNCTION msp_SUser(int);
DROP FUNCTION kv_user_rows(int);

CREATE VIEW user_version_row AS
SELECT r.*, u.row_version AS "RowVersion"
  FROM user_row r
  JOIN app_user u ON u.id = r.id;

-- The users, with the mail passwords of p_own alone.
CREATE FUNCTION kv_user_rows(p_own int) RETURNS SETOF user_version_row
LANGUAGE sql STABLE AS $$
  SELECT r.id, r."Active", r."FirstName", r."LastName", r."MiddleName", r."Login", r."Level", r."EmailAddress",
         r."PopLogin", r."PopServer", CASE WHEN r.id = p_own THEN r."PopPassword" ELSE '' END,
         r."SMTPLogin", r."SMTPServer", CASE WHEN r.id = p_own THEN r."SMTPPassword" ELSE '' END,
         r."PopPort", r."SmtpPort", r."AuthType", r."Phone", r."Cell", r."SSL", r."RowVersion"
    FROM user_version_row r
$$;

CREATE FUNCTION msp_SUsers() RETURNS SETOF user_version_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM kv_user_rows(0) ORDER BY "LastName", "FirstName", id
$$;

CREATE FUNCTION msp_SUser(p_id int) RETURNS SETOF user_version_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM kv_user_rows(kv_caller_user()) WHERE id = p_id
$$;

ALTER FUNCTION msp_IUUsers(int, text, text, text, text, text, text, text, text, text, text, text, text, int, int,
                           int, int, int, text, text, int, int)
  RENAME TO kv_save_user_of_caller;

CREATE FUNCTION msp_IUUsers(
  p_id int, p_first_name text, p_last_name text, p_middle_name text, p_login text, p_password text, p_email text,
  p_pop_login text, p_pop_password text, p_pop_server text, p_smtp_login text, p_smtp_password text,
  p_smtp_server text, p_active int, p_level int, p_pop_port int, p_smtp_port int, p_auth_type int, p_phone text,
  p_cell text, p_ssl int, p_set_password int, p_row_version int DEFAULT 0, OUT idret int, OUT row_version int)
LANGUAGE plpgsql AS $$
BEGIN
  IF p_id > 0 THEN
    PERFORM kv_check_row_version('The user', p_id, (SELECT u.row_version FROM app_user u WHERE u.id = p_id FOR UPDATE),
                                 p_row_version);
  END IF;
  idret := kv_save_user_of_caller(
    p_id, p_first_name, p_last_name, p_middle_name, p_login, p_password, p_email, p_pop_login, p_pop_password,
    p_pop_server, p_smtp_login, p_smtp_password, p_smtp_server, p_active, p_level, p_pop_port, p_smtp_port,
    p_auth_type, p_phone, p_cell, p_ssl, p_set_password);
  SELECT u.row_version INTO row_version FROM app_user u WHERE u.id = idret;
END $$;

-- ---------------------------------------------------------------------------
-- Clients.

DROP FUNCTION msp_SClient();
CREATE FUNCTION msp_SClient()
RETURNS TABLE ("id" int, "Name" text, "Additional" text, "Date" timestamp, "RowVersion" int)
LANGUAGE sql STABLE AS $$
  SELECT id, name::text, additional, modified, row_version FROM client ORDER BY name, id
$$;

ALTER FUNCTION msp_IUClient(int, text, text) RENAME TO kv_save_client;

CREATE FUNCTION msp_IUClient(p_id int, p_name text, p_additional text, p_row_version int DEFAULT 0,
                             OUT idret int, OUT row_version int)
LANGUAGE plpgsql AS $$
BEGIN
  IF p_id > 0 THEN
    PERFORM kv_check_row_version('The client', p_id, (SELECT c.row_version FROM client c WHERE c.id = p_id FOR UPDATE),
                                 p_row_version);
  END IF;
  idret := kv_save_client(p_id, p_name, p_additional);
  SELECT c.row_version INTO row_version FROM client c WHERE c.id = idret;
END $$;

-- ---------------------------------------------------------------------------
-- Projects.

CREATE OR REPLACE VIEW project_row AS
SELECT p.id,
       p.name::text AS "Name",
       p.site_list AS "SiteList",
       coalesce(c.name::text, '') AS "ClientName",
       p.post_text AS "PostText",
       p.status AS "status",
       coalesce(p.owner_id, 0) AS "OwnerId",
       coalesce(p.client_id, 0) AS "ClientId",
       p.start_date AS "date",
       p.smtp_server AS "SMTPServer",
       p.smtp_login AS "SMTPLogin",
       kv_full_name(u.first_name, u.last_name) AS "ManagerName",
       p.smtp_password AS "SMTPPassword",
       p.smtp_port AS "SMTPport",
       p.row_version AS "RowVersion"
  FROM project p
  LEFT JOIN client c ON c.id = p.client_id
  LEFT JOIN app_user u ON u.id = p.owner_id;

CREATE OR REPLACE FUNCTION kv_project_rows() RETURNS SETOF project_row
LANGUAGE sql STABLE AS $$
  SELECT r.id, r."Name", r."SiteList", r."ClientName", r."PostText", r."status", r."OwnerId", r."ClientId", r."date",
         r."SMTPServer", r."SMTPLogin", r."ManagerName",
         CASE WHEN (SELECT kv_reads_mail_secrets()) THEN r."SMTPPassword" ELSE '' END, r."SMTPport", r."RowVersion"
    FROM project_row r
$$;

ALTER FUNCTION msp_IUProject(int, text, timestamp, int, int, text, text, text, int, int, text, text)
  RENAME TO kv_save_project_of_caller;

CREATE FUNCTION msp_IUProject(p_id int, p_name text, p_start timestamp, p_status int, p_owner int,
                              p_smtp_server text, p_smtp_login text, p_smtp_password text, p_smtp_port int,
                              p_client int, p_post_text text, p_site_list text, p_row_version int DEFAULT 0,
                              OUT idret int, OUT row_version int)
LANGUAGE plpgsql AS $$
BEGIN
  IF p_id > 0 THEN
    PERFORM kv_check_row_version('The project', p_id,
                                 (SELECT p.row_version FROM project p WHERE p.id = p_id FOR UPDATE), p_row_version);
  END IF;
  idret := kv_save_project_of_caller(p_id, p_name, p_start, p_status, p_owner, p_smtp_server, p_smtp_login,
                                     p_smtp_password, p_smtp_port, p_client, p_post_text, p_site_list);
  SELECT p.row_version INTO row_version FROM project p WHERE p.id = idret;
END $$;
