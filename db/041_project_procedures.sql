-- Procedures of the project objects: projects with their mailboxes, user
-- links and industry links; users with the logon check; clients; messages;
-- mail templates; the candidate lists. Parameters are p_ names so that they
-- never clash with column names; callers bind by position.

-- A person's name as the lists show it: first name, a blank, last name.
CREATE FUNCTION kv_full_name(p_first text, p_last text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT p_first || ' ' || p_last
$$;

-- The projects a user works on: those the user owns and those the user is linked to.
CREATE FUNCTION kv_user_projects(p_user int) RETURNS SETOF int
LANGUAGE sql STABLE AS $$
  SELECT id FROM project WHERE owner_id = p_user
  UNION
  SELECT project_id FROM project_user WHERE user_id = p_user
$$;

-- The id a foreign key stores for an id sent by a caller: NULL for none (0 or below).
CREATE FUNCTION kv_stored_id(p_id int) RETURNS int
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_id > 0 THEN p_id END
$$;

-- ---------------------------------------------------------------------------
-- Users. No procedure returns a password or its hash.

-- The bcrypt hash of a login password.
CREATE FUNCTION kv_password_hash(p_password text) RETURNS text
LANGUAGE sql VOLATILE AS $$
  SELECT crypt(coalesce(p_password, ''), gen_salt('bf', 10))
$$;

CREATE VIEW user_row AS
SELECT u.id,
       u.active::int AS "Active",
       u.first_name AS "FirstName",
       u.last_name AS "LastName",
       u.middle_name AS "MiddleName",
       u.login AS "Login",
       u.access_level::int AS "Level",
       u.email::text AS "EmailAddress",
       u.pop_login AS "PopLogin",
       u.pop_server AS "PopServer",
       u.pop_password AS "PopPassword",
       u.smtp_login AS "SMTPLogin",
       u.smtp_server AS "SMTPServer",
       u.smtp_password AS "SMTPPassword",
       u.pop_port::int AS "PopPort",
       u.smtp_port::int AS "SmtpPort",
       u.auth_type::int AS "AuthType",
       u.phone AS "Phone",
       u.cell AS "Cell",
       u.ssl AS "SSL"
  FROM app_user u;

CREATE FUNCTION msp_SUsers() RETURNS SETOF user_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM user_row ORDER BY "LastName", "FirstName", id
$$;

CREATE FUNCTION msp_SUser(p_id int) RETURNS SETOF user_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM user_row WHERE id = p_id
$$;

-- The users whose access level n has bit 2^n set in p_levels (1
-- administrators, 2 managers, 4 recruiters), without their mail accounts.
CREATE FUNCTION msp_SUsers_some(p_levels int)
RETURNS TABLE ("id" int, "Active" int, "FirstName" text, "LastName" text, "MiddleName" text, "Login" text,
               "Level" int, "AuthType" int, "Phone" text, "Cell" text)
LANGUAGE sql STABLE AS $$
  SELECT id, "Active", "FirstName", "LastName", "MiddleName", "Login", "Level", "AuthType", "Phone", "Cell"
    FROM user_row
   WHERE (p_levels >> "Level") & 1 = 1
   ORDER BY "LastName", "FirstName", id
$$;

-- The logon check: the active user whose login is exactly p_login and whose
-- password hash accepts p_password; no row otherwise. A missing or inactive
-- login costs the same hashing as a wrong password, so that the time taken
-- does not tell them apart.
CREATE FUNCTION msp_SUserLogon(p_login text, p_password text) RETURNS SETOF user_row
LANGUAGE plpgsql AS $$
DECLARE
  stored text;
  user_id int;
BEGIN
  SELECT password_hash, id INTO stored, user_id FROM app_user WHERE login = p_login AND active;
  IF stored IS NULL THEN
    PERFORM kv_password_hash(p_password);
    RETURN;
  END IF;
  IF stored = crypt(coalesce(p_password, ''), stored) THEN
    RETURN QUERY SELECT * FROM user_row WHERE id = user_id;
  END IF;
END $$;

-- Inserts (id 0 or below, or a user no longer stored) or updates a user. The
-- login password is hashed and stored only when p_set_password is not 0;
-- otherwise the stored one stays (a new user then has none and cannot log on).
CREATE FUNCTION msp_IUUsers(
  p_id int, p_first_name text, p_last_name text, p_middle_name text, p_login text, p_password text, p_email text,
  p_pop_login text, p_pop_password text, p_pop_server text, p_smtp_login text, p_smtp_password text,
  p_smtp_server text, p_active int, p_level int, p_pop_port int, p_smtp_port int, p_auth_type int, p_phone text,
  p_cell text, p_ssl int, p_set_password int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  IF p_level IS NULL OR p_level NOT BETWEEN 0 AND 2 THEN
    RAISE EXCEPTION 'Access level % is out of range', p_level;
  END IF;
  UPDATE app_user SET
    first_name = coalesce(p_first_name, ''), last_name = coalesce(p_last_name, ''),
    middle_name = coalesce(p_middle_name, ''), login = p_login,
    password_hash = CASE WHEN p_set_password <> 0 THEN kv_password_hash(p_password) ELSE password_hash END,
    email = coalesce(p_email, ''), pop_login = coalesce(p_pop_login, ''),
    pop_password = coalesce(p_pop_password, ''), pop_server = coalesce(p_pop_server, ''),
    smtp_login = coalesce(p_smtp_login, ''), smtp_password = coalesce(p_smtp_password, ''),
    smtp_server = coalesce(p_smtp_server, ''), active = p_active <> 0, access_level = p_level,
    pop_port = greatest(p_pop_port, 0), smtp_port = greatest(p_smtp_port, 0), auth_type = coalesce(p_auth_type, 0),
    phone = coalesce(p_phone, ''), cell = coalesce(p_cell, ''), ssl = p_ssl <> 0
  WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO app_user (first_name, last_name, middle_name, login, password_hash, email, pop_login, pop_password,
                          pop_server, smtp_login, smtp_password, smtp_server, active, access_level, pop_port,
                          smtp_port, auth_type, phone, cell, ssl)
    VALUES (coalesce(p_first_name, ''), coalesce(p_last_name, ''), coalesce(p_middle_name, ''), p_login,
            CASE WHEN p_set_password <> 0 THEN kv_password_hash(p_password) END, coalesce(p_email, ''),
            coalesce(p_pop_login, ''), coalesce(p_pop_password, ''), coalesce(p_pop_server, ''),
            coalesce(p_smtp_login, ''), coalesce(p_smtp_password, ''), coalesce(p_smtp_server, ''), p_active <> 0,
            p_level, greatest(p_pop_port, 0), greatest(p_smtp_port, 0), coalesce(p_auth_type, 0),
            coalesce(p_phone, ''), coalesce(p_cell, ''), p_ssl <> 0)
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DUsers(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM app_user WHERE id = p_id
$$;

-- ---------------------------------------------------------------------------
-- Clients.

CREATE FUNCTION msp_SClient() RETURNS TABLE ("id" int, "Name" text, "Additional" text, "Date" timestamp)
LANGUAGE sql STABLE AS $$
  SELECT id, name::text, additional, modified FROM client ORDER BY name, id
$$;

CREATE FUNCTION msp_IUClient(p_id int, p_name text, p_additional text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE client SET name = coalesce(p_name, ''), additional = coalesce(p_additional, ''), modified = localtimestamp
   WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO client (name, additional) VALUES (coalesce(p_name, ''), coalesce(p_additional, ''))
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DClient(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM client WHERE id = p_id
$$;

-- ---------------------------------------------------------------------------
-- Projects.

CREATE VIEW project_row AS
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
       p.smtp_port AS "SMTPport"
  FROM project p
  LEFT JOIN client c ON c.id = p.client_id
  LEFT JOIN app_user u ON u.id = p.owner_id;

-- The projects a user of an access level sees, by a status selector: 1 the
-- active ones (status 0), 2 the inactive ones (status 1), 4 all. An
-- administrator (level 0) sees the projects of every owner, a manager or a
-- recruiter the projects he owns or is linked to.
CREATE FUNCTION msp_SProjectManager(p_owner int, p_level int, p_status int) RETURNS SETOF project_row
LANGUAGE sql STABLE AS $$
  SELECT r.* FROM project_row r
   WHERE (p_status = 4 OR (p_status = 1 AND r."status" = 0) OR (p_status = 2 AND r."status" = 1))
     AND (p_level = 0 OR (p_level IN (1, 2) AND r.id IN (SELECT kv_user_projects(p_owner))))
   ORDER BY r."Name", r.id
$$;

CREATE FUNCTION msp_SProjectManagerId(p_id int) RETURNS SETOF project_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM project_row WHERE id = p_id
$$;

-- Inserts (id 0 or below, or a project no longer stored) or updates a
-- project. An owner or client id of 0 or below stands for none.
CREATE FUNCTION msp_IUProject(p_id int, p_name text, p_start timestamp, p_status int, p_owner int,
                              p_smtp_server text, p_smtp_login text, p_smtp_password text, p_smtp_port int,
                              p_client int, p_post_text text, p_site_list text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE project SET
    name = coalesce(p_name, ''), start_date = p_start, status = coalesce(p_status, 0),
    owner_id = kv_stored_id(p_owner), client_id = kv_stored_id(p_client),
    smtp_server = coalesce(p_smtp_server, ''), smtp_login = coalesce(p_smtp_login, ''),
    smtp_password = coalesce(p_smtp_password, ''), smtp_port = coalesce(p_smtp_port, 25),
    post_text = coalesce(p_post_text, ''), site_list = coalesce(p_site_list, '')
  WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO project (name, start_date, status, owner_id, client_id, smtp_server, smtp_login, smtp_password,
                         smtp_port, post_text, site_list)
    VALUES (coalesce(p_name, ''), p_start, coalesce(p_status, 0), kv_stored_id(p_owner), kv_stored_id(p_client),
            coalesce(p_smtp_server, ''), coalesce(p_smtp_login, ''), coalesce(p_smtp_password, ''),
            coalesce(p_smtp_port, 25), coalesce(p_post_text, ''), coalesce(p_site_list, ''))
    RETURNING id INTO idret;
  END IF;
END $$;

-- The project's mailboxes and links go with it.
CREATE FUNCTION msp_DProject(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM project WHERE id = p_id
$$;

-- Mailboxes: a mailbox's row is its account, so "id" and "EmailId" are the same.
CREATE FUNCTION msp_SvProjectEmailList(p_project int)
RETURNS TABLE ("id" int, "EmailId" int, "PopPort" smallint, "EmailAddress" text, "PopServer" text, "PopLogin" text,
               "PopPassword" text, "ssl" boolean)
LANGUAGE sql STABLE AS $$
  SELECT id, id, pop_port, email::text, pop_server, pop_login, pop_password, ssl
    FROM project_mailbox WHERE project_id = p_project ORDER BY id
$$;

CREATE FUNCTION msp_IUEmail(p_email_id int, p_project int, p_email text, p_pop_login text, p_password text,
                            p_pop_server text, p_pop_port int, p_ssl int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE project_mailbox SET
    project_id = p_project, email = coalesce(p_email, ''), pop_login = coalesce(p_pop_login, ''),
    pop_password = coalesce(p_password, ''), pop_server = coalesce(p_pop_server, ''),
    pop_port = coalesce(p_pop_port, 0), ssl = p_ssl <> 0
  WHERE id = p_email_id AND p_email_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO project_mailbox (project_id, email, pop_login, pop_password, pop_server, pop_port, ssl)
    VALUES (p_project, coalesce(p_email, ''), coalesce(p_pop_login, ''), coalesce(p_password, ''),
            coalesce(p_pop_server, ''), coalesce(p_pop_port, 0), p_ssl <> 0)
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DEmail(p_email_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM project_mailbox WHERE id = p_email_id
$$;

-- User links.
CREATE FUNCTION msp_SvSecurityLink(p_project int)
RETURNS TABLE ("id" int, "UserId" int, "FirstName" text, "LastName" text, "MiddleName" text, "Login" text)
LANGUAGE sql STABLE AS $$
  SELECT l.id, u.id, u.first_name, u.last_name, u.middle_name, u.login
    FROM project_user l JOIN app_user u ON u.id = l.user_id
   WHERE l.project_id = p_project
   ORDER BY l.id
$$;

-- The active users who may work on a project: its owner (link id 0 when the
-- owner is not linked as well) and the users linked to it.
CREATE FUNCTION msp_SUserProject(p_project int)
RETURNS TABLE ("id" int, "UserId" int, "FirstName" text, "LastName" text, "MiddleName" text, "Login" text)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(l.id, 0), u.id, u.first_name, u.last_name, u.middle_name, u.login
    FROM app_user u
    LEFT JOIN project_user l ON l.user_id = u.id AND l.project_id = p_project
   WHERE u.active
     AND (l.id IS NOT NULL OR u.id = (SELECT owner_id FROM project WHERE id = p_project))
   ORDER BY u.last_name, u.first_name, u.id
$$;

-- A user linked twice to a project keeps one link: the second save gives the first link's id.
CREATE FUNCTION msp_IUSecLinks(p_id int, p_user int, p_project int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE project_user SET user_id = p_user, project_id = p_project WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO project_user (project_id, user_id) VALUES (p_project, p_user)
    ON CONFLICT (project_id, user_id) DO UPDATE SET user_id = excluded.user_id
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DSecLinks(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM project_user WHERE id = p_id
$$;

-- Industry links, with the names of the reference table "industry"; a link
-- to an industry no longer in that table is not listed.
CREATE FUNCTION msp_SvProjectIndustryLink(p_project int) RETURNS TABLE ("id" int, "IndustryId" int, "Name" text)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
    SELECT l.id, l.industry_id, i.name::text
      FROM project_industry l JOIN industry i ON i.id = l.industry_id
     WHERE l.project_id = p_project
     ORDER BY l.id;
END $$;

CREATE FUNCTION msp_IUIndustryLinks(p_id int, p_industry int, p_project int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE project_industry SET industry_id = p_industry, project_id = p_project WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO project_industry (project_id, industry_id) VALUES (p_project, p_industry)
    ON CONFLICT (project_id, industry_id) DO UPDATE SET industry_id = excluded.industry_id
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DIndustryLinks(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM project_industry WHERE id = p_id
$$;

-- ---------------------------------------------------------------------------
-- Messages. A message without a candidate reads as CandidateId -1.

CREATE VIEW message_row AS
SELECT m.id,
       coalesce(m.candidate_id, -1) AS "CandidateId",
       coalesce(m.from_id, 0) AS "FromId",
       coalesce(m.to_id, 0) AS "ToId",
       m.sent AS "Date",
       m.archive AS "Archive",
       m.is_read AS "Read",
       kv_full_name(f.first_name, f.last_name) AS "FromName",
       kv_full_name(t.first_name, t.last_name) AS "ToName",
       m.subject AS "Subject",
       m.body AS "Text",
       m.to_id AS recipient,
       m.candidate_id AS about
  FROM message m
  LEFT JOIN app_user f ON f.id = m.from_id
  LEFT JOIN app_user t ON t.id = m.to_id;

-- The messages to a user, newest first: the archived ones when p_archive is
-- not 0, the others when it is 0.
CREATE FUNCTION msp_SMessagesTo(p_to int, p_archive int) RETURNS SETOF message_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM message_row WHERE recipient = p_to AND "Archive" = (p_archive <> 0) ORDER BY "Date" DESC, id DESC
$$;

-- A user's counts for the home page: the archived messages, and the unread
-- ones among the others.
CREATE FUNCTION msp_SMessagesToCount(p_to int, OUT archived int, OUT unread int)
LANGUAGE sql STABLE AS $$
  SELECT count(*) FILTER (WHERE archive)::int, count(*) FILTER (WHERE NOT archive AND NOT is_read)::int
    FROM message WHERE to_id = p_to
$$;

CREATE FUNCTION msp_SMessagesCandidate(p_candidate int) RETURNS SETOF message_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM message_row WHERE about = p_candidate ORDER BY "Date", id
$$;

CREATE FUNCTION msp_UMessageRead(p_id int) RETURNS void
LANGUAGE sql AS $$
  UPDATE message SET is_read = true WHERE id = p_id
$$;

-- Inserts (id 0 or below, or a message no longer stored) or updates a
-- message; a new message is dated now. A candidate or user id of 0 or below
-- stands for none.
CREATE FUNCTION msp_IUMessage(p_id int, p_candidate int, p_from int, p_to int, p_subject text, p_text text,
                              p_read int, p_archive int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE message SET
    candidate_id = kv_stored_id(p_candidate), from_id = kv_stored_id(p_from), to_id = kv_stored_id(p_to),
    subject = coalesce(p_subject, ''), body = coalesce(p_text, ''), is_read = p_read <> 0,
    archive = p_archive <> 0
  WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO message (candidate_id, from_id, to_id, subject, body, is_read, archive)
    VALUES (kv_stored_id(p_candidate), kv_stored_id(p_from), kv_stored_id(p_to), coalesce(p_subject, ''),
            coalesce(p_text, ''), p_read <> 0, p_archive <> 0)
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DMessageRemove(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM message WHERE id = p_id
$$;

-- ---------------------------------------------------------------------------
-- Mail templates.

CREATE FUNCTION msp_SMailPattern()
RETURNS TABLE ("id" int, "Name" text, "Subject" text, "Pattern" text, "Date" timestamp)
LANGUAGE sql STABLE AS $$
  SELECT id, name::text, subject, pattern, pattern_date FROM mail_pattern ORDER BY name, id
$$;

CREATE FUNCTION msp_IUMailPattern2(p_id int, p_name text, p_subject text, p_date timestamp, p_pattern text,
                                   OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE mail_pattern SET
    name = coalesce(p_name, ''), subject = coalesce(p_subject, ''), pattern_date = p_date,
    pattern = coalesce(p_pattern, '')
  WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO mail_pattern (name, subject, pattern_date, pattern)
    VALUES (coalesce(p_name, ''), coalesce(p_subject, ''), p_date, coalesce(p_pattern, ''))
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_IUMailPattern(p_id int, p_name text, p_subject text, p_date timestamp, p_pattern text)
RETURNS void
LANGUAGE sql AS $$
  SELECT msp_IUMailPattern2(p_id, p_name, p_subject, p_date, p_pattern)
$$;

CREATE FUNCTION msp_DMailPattern(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM mail_pattern WHERE id = p_id
$$;

-- ---------------------------------------------------------------------------
-- The candidate lists, here because they read the user and project tables:
-- the candidate row every list reads, with the names of the project's owner
-- (the manager) and of the recruiter; the inbox of a user's projects.

CREATE VIEW candidate_row AS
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
       c.web_site AS "WebSite"
  FROM candidate c
  LEFT JOIN candidate_status s ON s.id = c.status
  LEFT JOIN project p ON p.id = c.project_id
  LEFT JOIN app_user m ON m.id = p.owner_id
  LEFT JOIN app_user r ON r.id = c.recruter;

CREATE FUNCTION msp_SCandidateOne(p_id int) RETURNS SETOF candidate_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM candidate_row WHERE id = p_id
$$;

-- The candidates a user works with that stand in one status.
CREATE FUNCTION msp_SCandidatesPending(p_owner int, p_status int) RETURNS SETOF candidate_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM candidate_row WHERE "Recruter" = p_owner AND "Status" = p_status ORDER BY received_at DESC, id DESC
$$;

-- A user's working list: every candidate the user works with.
CREATE FUNCTION msp_SCandidatesWork(p_owner int) RETURNS SETOF candidate_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM candidate_row WHERE "Recruter" = p_owner ORDER BY received_at DESC, id DESC
$$;

-- The latest resumes received.
CREATE FUNCTION msp_SCandidateLast() RETURNS SETOF candidate_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM candidate_row ORDER BY received_at DESC, id DESC LIMIT 200
$$;

-- The candidates submitted to a user: those of the projects the user owns
-- that a recruiter has taken (Recruter set) and that stand in the status.
CREATE FUNCTION msp_SCandidatesSubmit(p_owner int, p_status int) RETURNS SETOF candidate_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM candidate_row
   WHERE "ProjectId" IN (SELECT id FROM project WHERE owner_id = p_owner)
     AND "Recruter" <> 0 AND "Status" = p_status
   ORDER BY received_at DESC, id DESC
$$;

-- The inbox entries of the projects a user works on.
CREATE FUNCTION msp_SInboxUser(p_user int) RETURNS SETOF inbox_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM inbox_row WHERE "ProjectId" IN (SELECT kv_user_projects(p_user)) ORDER BY "date" DESC, id DESC
$$;

-- The first administrator of a new database, with the password the person
-- installing it gave; refused when the database has users already.
CREATE FUNCTION kv_create_first_administrator(p_login text, p_password text) RETURNS int
LANGUAGE plpgsql AS $$
DECLARE
  new_id int;
BEGIN
  IF coalesce(p_password, '') = '' THEN
    RAISE EXCEPTION 'The first administrator needs a password.';
  END IF;
  IF EXISTS (SELECT 1 FROM app_user) THEN
    RAISE EXCEPTION 'The database has users already.';
  END IF;
  INSERT INTO app_user (login, password_hash, first_name, access_level, active)
  VALUES (p_login, kv_password_hash(p_password), 'Administrator', 0, true)
  RETURNING id INTO new_id;
  RETURN new_id;
END $$;
