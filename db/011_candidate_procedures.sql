-- Procedures of the candidate objects. Parameters are p_ names so that they
-- never clash with column names; callers bind by position.

-- The candidate lists, which read the names of the project's owner and of
-- the recruiter, follow the user and project tables (041), as does the inbox
-- of a user's projects.

-- 1 when a candidate from the message with these sender, recipient and date
-- texts is stored, else 0.
CREATE FUNCTION msp_SCandidate_Alone(p_from text, p_to text, p_msg_date text, OUT l_result int)
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (
    SELECT 1 FROM candidate
     WHERE from1 = p_from::citext AND to1 = p_to::citext AND msg_date IS NOT DISTINCT FROM p_msg_date
  ) THEN 1 ELSE 0 END
$$;

-- Candidates parsed before a date (the reference tables changed since):
-- how many, and the next one after a given id.
CREATE FUNCTION kv_needs_reparse(c candidate, p_date timestamp, p_project int) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT (c.date_record IS NULL OR c.date_record < p_date) AND (p_project = 0 OR c.project_id = p_project)
$$;

CREATE FUNCTION msp_SCandidates_Record_Reparsing(p_date timestamp, p_project int, OUT idret int)
LANGUAGE sql STABLE AS $$
  SELECT count(*)::int FROM candidate c WHERE kv_needs_reparse(c, p_date, p_project)
$$;

CREATE FUNCTION msp_SCandidate_Reparsing(p_date timestamp, p_project int, p_after_id int)
RETURNS TABLE ("id" int, "ProjectId" int, "From1" text, "To1" text, "MsgDate1" text, "ReceiveDate" timestamp,
               "Date" timestamp, "ResumeText" text, "AttachmentText" text, "MessID" text)
LANGUAGE sql STABLE AS $$
  SELECT c.id, c.project_id, c.from1::text, c.to1::text, c.msg_date, c.receive_date, c.resume_date,
         c.resume_text, c.attach_text, c.mess_id
    FROM candidate c
   WHERE c.id > p_after_id AND kv_needs_reparse(c, p_date, p_project)
   ORDER BY c.id
   LIMIT 1
$$;

-- Inserts or updates a candidate. An id above 0 names the candidate to
-- update; a new candidate (id -1) whose e-mail address is already stored
-- updates that candidate (a resume sent again), keeping what the agency set
-- on it (status, recruiter, blacklist, hand corrections). Operation: 1 for an
-- insert, 0 for an update. NeedBlob 0 keeps the stored texts; DelEmployments
-- and DelSkills 1 drop the stored periods and skills (the new ones follow).
CREATE FUNCTION msp_IUCandidates(
  p_id int, p_project int, p_from text, p_to text, p_msg_date text, p_first_name text, p_last_name text,
  p_email text, p_phone text, p_education_level text, p_salary float8, p_location text, p_employment_location int,
  p_begin_offset int, p_end_offset int, p_resume_text text, p_attach_text text, p_education_location int,
  p_total_experience float8, p_employment_states text, p_resume_subject text, p_consultant int,
  p_education_subject text, p_mess_id text, p_parsed int, p_status int, p_recruter int, p_date_record timestamp,
  p_del_employments int, p_del_skills int, p_tenure float8, p_need_blob int, p_blacklist int, p_job_title text,
  p_r_state text, p_manual int, p_web_site text, p_begin_offset_empl int, p_end_offset_empl int,
  OUT idret int, OUT operation int)
LANGUAGE plpgsql AS $$
DECLARE
  existing int;
  same_person boolean := false;
BEGIN
  IF p_id > 0 THEN
    SELECT id INTO existing FROM candidate WHERE id = p_id FOR UPDATE;
  ELSIF coalesce(p_email, '') <> '' THEN
    SELECT id INTO existing FROM candidate WHERE email = p_email::citext ORDER BY id LIMIT 1 FOR UPDATE;
    same_person := existing IS NOT NULL;
  END IF;

  IF existing IS NULL THEN
    INSERT INTO candidate (project_id, from1, to1, msg_date, resume_date, first_name, last_name, email, phone,
                           education_level, salary, location, employment_location, begin_offset_edu,
                           end_offset_edu, resume_text, attach_text, education_location, total_experience,
                           employment_states, resume_subject, consultant, education_subject, mess_id, parsed,
                           status, recruter, date_record, average_job_tenure, blacklist, job_title, r_state,
                           manual, web_site, begin_offset_empl, end_offset_empl)
    VALUES (coalesce(p_project, 0), p_from, p_to, p_msg_date, localtimestamp, coalesce(p_first_name, ''),
            coalesce(p_last_name, ''), coalesce(p_email, ''), coalesce(p_phone, ''), coalesce(p_education_level, ''),
            coalesce(p_salary, 0), coalesce(p_location, ''), coalesce(p_employment_location, 0),
            coalesce(p_begin_offset, 0), coalesce(p_end_offset, 0), coalesce(p_resume_text, ''),
            coalesce(p_attach_text, ''), coalesce(p_education_location, 0), coalesce(p_total_experience, 0),
            coalesce(p_employment_states, ''), coalesce(p_resume_subject, ''), coalesce(p_consultant, 0),
            coalesce(p_education_subject, ''), coalesce(p_mess_id, ''), coalesce(p_parsed, 0),
            coalesce(p_status, 0), coalesce(p_recruter, 0), p_date_record, coalesce(p_tenure, 0),
            coalesce(p_blacklist, 0), coalesce(p_job_title, ''), coalesce(p_r_state, ''), coalesce(p_manual, 0),
            coalesce(p_web_site, ''), coalesce(p_begin_offset_empl, 0), coalesce(p_end_offset_empl, 0))
    RETURNING id INTO idret;
    operation := 1;
    RETURN;
  END IF;

  UPDATE candidate SET
    project_id = coalesce(p_project, project_id),
    from1 = p_from, to1 = p_to, msg_date = p_msg_date,
    first_name = coalesce(p_first_name, ''), last_name = coalesce(p_last_name, ''),
    email = coalesce(p_email, ''), phone = coalesce(p_phone, ''),
    education_level = coalesce(p_education_level, ''), salary = coalesce(p_salary, 0),
    location = coalesce(p_location, ''), employment_location = coalesce(p_employment_location, 0),
    begin_offset_edu = coalesce(p_begin_offset, 0), end_offset_edu = coalesce(p_end_offset, 0),
    resume_text = CASE WHEN p_need_blob <> 0 THEN coalesce(p_resume_text, '') ELSE resume_text END,
    attach_text = CASE WHEN p_need_blob <> 0 THEN coalesce(p_attach_text, '') ELSE attach_text END,
    education_location = coalesce(p_education_location, 0), total_experience = coalesce(p_total_experience, 0),
    employment_states = coalesce(p_employment_states, ''), resume_subject = coalesce(p_resume_subject, ''),
    consultant = coalesce(p_consultant, 0), education_subject = coalesce(p_education_subject, ''),
    mess_id = coalesce(p_mess_id, ''), parsed = coalesce(p_parsed, 0),
    status = CASE WHEN same_person THEN status ELSE coalesce(p_status, 0) END,
    recruter = CASE WHEN same_person THEN recruter ELSE coalesce(p_recruter, 0) END,
    date_record = p_date_record, average_job_tenure = coalesce(p_tenure, 0),
    blacklist = CASE WHEN same_person THEN blacklist ELSE coalesce(p_blacklist, 0) END,
    job_title = coalesce(p_job_title, ''), r_state = coalesce(p_r_state, ''),
    manual = CASE WHEN same_person THEN manual ELSE coalesce(p_manual, 0) END,
    web_site = coalesce(p_web_site, ''),
    begin_offset_empl = coalesce(p_begin_offset_empl, 0), end_offset_empl = coalesce(p_end_offset_empl, 0),
    receive_date = CASE WHEN same_person THEN localtimestamp ELSE receive_date END
  WHERE id = existing;

  IF p_del_employments <> 0 THEN
    DELETE FROM employment WHERE candidate_id = existing;
  END IF;
  IF p_del_skills <> 0 THEN
    DELETE FROM candidate_skill WHERE candidate_id = existing;
  END IF;
  idret := existing;
  operation := 0;
END $$;

CREATE FUNCTION msp_DCandidate(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM candidate WHERE id = p_id
$$;

CREATE FUNCTION msp_UCandidateResume(p_id int, p_resume_text text, p_attach_text text) RETURNS void
LANGUAGE sql AS $$
  UPDATE candidate SET resume_text = coalesce(p_resume_text, ''), attach_text = coalesce(p_attach_text, '')
   WHERE id = p_id
$$;

CREATE FUNCTION msp_UCandidateStatus(p_id int, p_status int, p_recruter int) RETURNS void
LANGUAGE sql AS $$
  UPDATE candidate SET status = p_status, recruter = p_recruter WHERE id = p_id
$$;

CREATE FUNCTION msp_SCandidateBlob(p_id int) RETURNS TABLE ("ResumeText" text, "AttachmentText" text)
LANGUAGE sql STABLE AS $$
  SELECT resume_text, attach_text FROM candidate WHERE id = p_id
$$;

-- The fields a recruiter corrects by hand.
CREATE FUNCTION msp_CandidateManual_U(
  p_id int, p_manual int, p_first_name text, p_last_name text, p_email text, p_phone text, p_r_state text,
  p_location text, p_education_level text, p_job_title text, p_blacklist int, p_education_location int,
  p_salary float8, p_total_experience float8, p_tenure float8, p_employment_location int, p_begin_offset int,
  p_end_offset int, p_begin_offset_empl int, p_end_offset_empl int, p_resume_text text) RETURNS void
LANGUAGE sql AS $$
  UPDATE candidate SET
    manual = p_manual, first_name = coalesce(p_first_name, ''), last_name = coalesce(p_last_name, ''),
    email = coalesce(p_email, ''), phone = coalesce(p_phone, ''), r_state = coalesce(p_r_state, ''),
    location = coalesce(p_location, ''), education_level = coalesce(p_education_level, ''),
    job_title = coalesce(p_job_title, ''), blacklist = p_blacklist, education_location = p_education_location,
    salary = p_salary, total_experience = p_total_experience, average_job_tenure = p_tenure,
    employment_location = p_employment_location, begin_offset_edu = p_begin_offset, end_offset_edu = p_end_offset,
    begin_offset_empl = p_begin_offset_empl, end_offset_empl = p_end_offset_empl,
    resume_text = coalesce(p_resume_text, '')
  WHERE id = p_id
$$;

-- Resume files and inbox message files: one per owner, a new one replaces the old.
CREATE FUNCTION msp_CandidateFile_IU(p_candidate int, p_file_name text, p_body bytea) RETURNS void
LANGUAGE sql AS $$
  INSERT INTO candidate_file (candidate_id, file_name, file_body) VALUES (p_candidate, p_file_name, p_body)
  ON CONFLICT (candidate_id) DO UPDATE SET file_name = excluded.file_name, file_body = excluded.file_body
$$;

CREATE FUNCTION msp_CandidateFile_S(p_candidate int) RETURNS TABLE ("FileName" text, "FileBody" bytea)
LANGUAGE sql STABLE AS $$
  SELECT file_name, file_body FROM candidate_file WHERE candidate_id = p_candidate
$$;

CREATE FUNCTION msp_InboxFile_IU(p_inbox int, p_file_name text, p_body bytea) RETURNS void
LANGUAGE sql AS $$
  INSERT INTO inbox_file (inbox_id, file_name, file_body) VALUES (p_inbox, p_file_name, p_body)
  ON CONFLICT (inbox_id) DO UPDATE SET file_name = excluded.file_name, file_body = excluded.file_body
$$;

CREATE FUNCTION msp_InboxFile_S(p_inbox int) RETURNS TABLE ("FileName" text, "FileBody" bytea)
LANGUAGE sql STABLE AS $$
  SELECT file_name, file_body FROM inbox_file WHERE inbox_id = p_inbox
$$;

-- Candidate skills.
CREATE FUNCTION msp_SCandidateSkills(p_candidate int)
RETURNS TABLE ("id" int, "Years" float8, "Used" smallint, "LastYear" smallint, "Manual" boolean, "Skill" text)
LANGUAGE sql STABLE AS $$
  SELECT id, years, used, last_year, manual, skill::text FROM candidate_skill WHERE candidate_id = p_candidate ORDER BY id
$$;

CREATE FUNCTION msp_IUCandidateSkills(p_id int, p_candidate int, p_skill text, p_years float8, p_used float8,
                                      p_last_year float8, p_manual int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE candidate_skill
     SET candidate_id = p_candidate, skill = coalesce(p_skill, ''), years = coalesce(p_years, 0),
         used = coalesce(p_used, 0)::smallint, last_year = coalesce(p_last_year, 0)::smallint, manual = p_manual <> 0
   WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO candidate_skill (candidate_id, skill, years, used, last_year, manual)
    VALUES (p_candidate, coalesce(p_skill, ''), coalesce(p_years, 0), coalesce(p_used, 0)::smallint,
            coalesce(p_last_year, 0)::smallint, p_manual <> 0)
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DCandidateSkills(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM candidate_skill WHERE id = p_id
$$;

-- Employment periods.
CREATE FUNCTION msp_SEmployments(p_candidate int)
RETURNS TABLE ("id" int, "begin" timestamp, "end" timestamp, "Skills" text, "Title" text, "Companies" text,
               "BeginOffset" int, "EndOffset" int, "ManualEmp" int)
LANGUAGE sql STABLE AS $$
  SELECT id, begin_date, end_date, skills, title, companies, begin_offset, end_offset, manual
    FROM employment WHERE candidate_id = p_candidate ORDER BY id
$$;

CREATE FUNCTION msp_IUEmployments(p_id int, p_candidate int, p_begin timestamp, p_end timestamp, p_skills text,
                                  p_title text, p_companies text, p_begin_offset int, p_end_offset int,
                                  p_manual int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE employment
     SET candidate_id = p_candidate, begin_date = p_begin, end_date = p_end, skills = p_skills, title = p_title,
         companies = p_companies, begin_offset = p_begin_offset, end_offset = p_end_offset, manual = p_manual
   WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO employment (candidate_id, begin_date, end_date, skills, title, companies, begin_offset,
                            end_offset, manual)
    VALUES (p_candidate, p_begin, p_end, p_skills, p_title, p_companies, p_begin_offset, p_end_offset, p_manual)
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DEmployments(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM employment WHERE id = p_id
$$;

-- Candidate statuses.
CREATE FUNCTION msp_CandidateStatus_S() RETURNS TABLE ("CandidateStatusID" int, "StatusName" text)
LANGUAGE sql STABLE AS $$
  SELECT id, status_name FROM candidate_status ORDER BY id
$$;

CREATE FUNCTION msp_CandidateStatus_IU(p_id int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE candidate_status SET status_name = coalesce(p_name, '') WHERE id = p_id AND p_id > 0 RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO candidate_status (status_name) VALUES (coalesce(p_name, '')) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_CandidateStatus_D(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM candidate_status WHERE id = p_id
$$;

-- How many candidates of a user (every user for 0) stand in each status;
-- bAny 0 counts only the candidates recorded in the period.
CREATE FUNCTION msp_CandidateStatusReport_S(p_user int, p_from timestamp, p_to timestamp, p_any int)
RETURNS TABLE ("StatusName" text, "Cnt" int)
LANGUAGE sql STABLE AS $$
  SELECT s.status_name,
         (SELECT count(*)::int FROM candidate c
           WHERE c.status = s.id
             AND (p_user = 0 OR c.recruter = p_user)
             AND (p_any <> 0 OR c.receive_date BETWEEN p_from AND p_to))
    FROM candidate_status s
   ORDER BY s.id
$$;

-- Inbox entries.
CREATE VIEW inbox_row AS
SELECT i.id, i.project_id AS "ProjectId", i.user_id AS "UserId", i.from1::text AS "From1", i.to1::text AS "To1",
       i.msg_date AS "MsgDate", i.received AS "date", i.subject AS "Subject"
  FROM inbox i;

-- The mail of one sender: the address inside "<…>" when there is one.
CREATE FUNCTION kv_bare_address(p_text text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT lower(btrim(coalesce(substring(p_text FROM '<([^>]*)>'), p_text)))
$$;

CREATE FUNCTION msp_SInbox(p_email_from text) RETURNS SETOF inbox_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM inbox_row
   WHERE kv_bare_address(p_email_from) <> ''
     AND strpos(lower("From1"), kv_bare_address(p_email_from)) > 0
   ORDER BY "date" DESC, id DESC
$$;

CREATE FUNCTION msp_SInboxProject(p_project int) RETURNS SETOF inbox_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM inbox_row WHERE "ProjectId" = p_project ORDER BY "date" DESC, id DESC
$$;

CREATE FUNCTION msp_SInboxBlob(p_id int) RETURNS TABLE ("Letter" text)
LANGUAGE sql STABLE AS $$
  SELECT letter FROM inbox WHERE id = p_id
$$;

CREATE FUNCTION msp_SInbox_Alone(p_from text, p_to text, p_msg_date text, OUT l_result int)
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (
    SELECT 1 FROM inbox
     WHERE from1 = p_from::citext AND to1 = p_to::citext AND msg_date IS NOT DISTINCT FROM p_msg_date
  ) THEN 1 ELSE 0 END
$$;

CREATE FUNCTION msp_IUInbox(p_id int, p_from text, p_to text, p_msg_date text, p_subject text, p_letter text,
                            p_project int, p_user int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE inbox SET from1 = p_from, to1 = p_to, msg_date = p_msg_date, subject = p_subject, letter = p_letter,
                   project_id = p_project, user_id = p_user
   WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO inbox (from1, to1, msg_date, subject, letter, project_id, user_id)
    VALUES (p_from, p_to, p_msg_date, p_subject, p_letter, coalesce(p_project, 0), coalesce(p_user, 0))
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DInbox(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM inbox WHERE id = p_id
$$;

-- The date of the last change of a table (0 to 14).
CREATE FUNCTION msp_SLastModify(p_table int, p_project int, OUT modified timestamp)
LANGUAGE sql STABLE AS $$
  SELECT l.modified FROM last_modify l WHERE l.table_id = p_table
$$;
