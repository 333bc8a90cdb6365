-- A new candidate stored in one call (msp_IUCandidateAll) writes its row
-- twice, not five times: its receive date goes into the insert, and its
-- version is raised once, at the end of the save, rather than by each insert
-- of its periods, skills and file (kv_raise_candidate_versions). While the
-- save runs, the row holds version 0, which no committed row holds: the
-- children's triggers pass it by. The save's own procedures no longer check
-- their caller again for the candidate and its file. Every row a save
-- stores is as before but a new candidate's version, which is 1.

DROP FUNCTION kv_save_candidate(int, int, text, text, text, text, text, text, text, text, float8, text, int, int,
                                int, text, text, int, float8, text, text, int, text, text, int, int, int, timestamp,
                                int, int, float8, int, int, text, text, int, text, int, int);

-- As before (086); a new row gets p_receive_date (now when NULL) and, when
-- p_creating, version 0 until its save ends.
CREATE FUNCTION kv_save_candidate(
  p_id int, p_project int, p_from text, p_to text, p_msg_date text, p_first_name text, p_last_name text,
  p_email text, p_phone text, p_education_level text, p_salary float8, p_location text, p_employment_location int,
  p_begin_offset int, p_end_offset int, p_resume_text text, p_attach_text text, p_education_location int,
  p_total_experience float8, p_employment_states text, p_resume_subject text, p_consultant int,
  p_education_subject text, p_mess_id text, p_parsed int, p_status int, p_recruter int, p_date_record timestamp,
  p_del_employments int, p_del_skills int, p_tenure float8, p_need_blob int, p_blacklist int, p_job_title text,
  p_r_state text, p_manual int, p_web_site text, p_begin_offset_empl int, p_end_offset_empl int,
  p_receive_date timestamp DEFAULT NULL, p_creating boolean DEFAULT false, OUT idret int, OUT operation int)
LANGUAGE plpgsql AS $$
DECLARE
  existing int;
  same_person boolean := false;
  kept int := 0;  -- the Manual bits of the stored fields a resume received again leaves alone
BEGIN
  IF p_id > 0 THEN
    SELECT id INTO existing FROM candidate WHERE id = p_id FOR UPDATE;
  ELSIF coalesce(p_email, '') <> '' THEN
    SELECT id, manual INTO existing, kept FROM candidate WHERE email = p_email::citext ORDER BY id LIMIT 1 FOR UPDATE;
    same_person := existing IS NOT NULL;
  END IF;

  IF existing IS NULL THEN
    INSERT INTO candidate (project_id, from1, to1, msg_date, resume_date, first_name, last_name, email, phone,
                           education_level, salary, location, employment_location, begin_offset_edu,
                           end_offset_edu, resume_text, attach_text, education_location, total_experience,
                           employment_states, resume_subject, consultant, education_subject, mess_id, parsed,
                           status, recruter, date_record, average_job_tenure, blacklist, job_title, r_state,
                           manual, web_site, begin_offset_empl, end_offset_empl, receive_date, row_version)
    VALUES (coalesce(p_project, 0), p_from, p_to, p_msg_date, localtimestamp, coalesce(p_first_name, ''),
            coalesce(p_last_name, ''), coalesce(p_email, ''), coalesce(p_phone, ''), coalesce(p_education_level, ''),
            coalesce(p_salary, 0), coalesce(p_location, ''), coalesce(p_employment_location, 0),
            coalesce(p_begin_offset, 0), coalesce(p_end_offset, 0), coalesce(p_resume_text, ''),
            coalesce(p_attach_text, ''), coalesce(p_education_location, 0), coalesce(p_total_experience, 0),
            coalesce(p_employment_states, ''), coalesce(p_resume_subject, ''), coalesce(p_consultant, 0),
            coalesce(p_education_subject, ''), coalesce(p_mess_id, ''), coalesce(p_parsed, 0),
            coalesce(p_status, 0), coalesce(p_recruter, 0), p_date_record, coalesce(p_tenure, 0),
            coalesce(p_blacklist, 0), coalesce(p_job_title, ''), coalesce(p_r_state, ''), coalesce(p_manual, 0),
            coalesce(p_web_site, ''), coalesce(p_begin_offset_empl, 0), coalesce(p_end_offset_empl, 0),
            coalesce(p_receive_date, localtimestamp), CASE WHEN p_creating THEN 0 ELSE 1 END)
    RETURNING id INTO idret;
    operation := 1;
    RETURN;
  END IF;

  UPDATE candidate SET
    project_id = CASE WHEN kept & 32768 <> 0 THEN project_id ELSE coalesce(p_project, project_id) END,
    from1 = p_from, to1 = p_to, msg_date = p_msg_date,
    first_name = CASE WHEN kept & 1 <> 0 THEN first_name ELSE coalesce(p_first_name, '') END,
    last_name = CASE WHEN kept & 2 <> 0 THEN last_name ELSE coalesce(p_last_name, '') END,
    email = CASE WHEN kept & 4 <> 0 THEN email ELSE coalesce(p_email, '') END,
    phone = CASE WHEN kept & 8 <> 0 THEN phone ELSE coalesce(p_phone, '') END,
    location = CASE WHEN kept & 16 <> 0 THEN location ELSE coalesce(p_location, '') END,
    r_state = CASE WHEN kept & 16 <> 0 THEN r_state ELSE coalesce(p_r_state, '') END,
    education_level = CASE WHEN kept & 32 <> 0 THEN education_level ELSE coalesce(p_education_level, '') END,
    education_location = CASE WHEN kept & 64 <> 0 THEN education_location ELSE coalesce(p_education_location, 0) END,
    salary = CASE WHEN kept & 128 <> 0 THEN salary ELSE coalesce(p_salary, 0) END,
    employment_location = CASE WHEN kept & 256 <> 0 THEN employment_location
                               ELSE coalesce(p_employment_location, 0) END,
    begin_offset_edu = CASE WHEN kept & 512 <> 0 THEN begin_offset_edu ELSE coalesce(p_begin_offset, 0) END,
    end_offset_edu = CASE WHEN kept & 512 <> 0 THEN end_offset_edu ELSE coalesce(p_end_offset, 0) END,
    total_experience = CASE WHEN kept & 1024 <> 0 THEN total_experience ELSE coalesce(p_total_experience, 0) END,
    average_job_tenure = CASE WHEN kept & 2048 <> 0 THEN average_job_tenure ELSE coalesce(p_tenure, 0) END,
    job_title = CASE WHEN kept & 4096 <> 0 THEN job_title ELSE coalesce(p_job_title, '') END,
    resume_text = CASE WHEN p_need_blob <> 0 THEN coalesce(p_resume_text, '') ELSE resume_text END,
    attach_text = CASE WHEN p_need_blob <> 0 THEN coalesce(p_attach_text, '') ELSE attach_text END,
    employment_states = coalesce(p_employment_states, ''), resume_subject = coalesce(p_resume_subject, ''),
    consultant = coalesce(p_consultant, 0), education_subject = coalesce(p_education_subject, ''),
    mess_id = coalesce(p_mess_id, ''), parsed = coalesce(p_parsed, 0),
    status = CASE WHEN same_person THEN status ELSE coalesce(p_status, 0) END,
    recruter = CASE WHEN same_person THEN recruter ELSE coalesce(p_recruter, 0) END,
    date_record = p_date_record,
    blacklist = CASE WHEN same_person THEN blacklist ELSE coalesce(p_blacklist, 0) END,
    manual = CASE WHEN same_person THEN manual ELSE coalesce(p_manual, 0) END,
    web_site = coalesce(p_web_site, ''),
    begin_offset_empl = coalesce(p_begin_offset_empl, 0), end_offset_empl = coalesce(p_end_offset_empl, 0),
    receive_date = CASE WHEN same_person THEN localtimestamp ELSE receive_date END
  WHERE id = existing;

  IF p_del_employments <> 0 THEN
    DELETE FROM employment WHERE candidate_id = existing;
  END IF;
  IF p_del_skills <> 0 THEN
    DELETE FROM candidate_skill WHERE candidate_id = existing AND NOT manual;
  END IF;
  idret := existing;
  operation := 0;
END $$;

-- msp_IUCandidates for the owner's procedures, which have checked their
-- caller: a new row as kv_save_candidate makes it.
CREATE FUNCTION kv_iu_candidates(
  p_id int, p_project int, p_from text, p_to text, p_msg_date text, p_first_name text, p_last_name text,
  p_email text, p_phone text, p_education_level text, p_salary float8, p_location text, p_employment_location int,
  p_begin_offset int, p_end_offset int, p_resume_text text, p_attach_text text, p_education_location int,
  p_total_experience float8, p_employment_states text, p_resume_subject text, p_consultant int,
  p_education_subject text, p_mess_id text, p_parsed int, p_status int, p_recruter int, p_date_record timestamp,
  p_del_employments int, p_del_skills int, p_tenure float8, p_need_blob int, p_blacklist int, p_job_title text,
  p_r_state text, p_manual int, p_web_site text, p_begin_offset_empl int, p_end_offset_empl int,
  p_row_version int, p_receive_date timestamp, p_creating boolean,
  OUT idret int, OUT operation int, OUT row_version int)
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
    p_mess_id := coalesce(v_stored.mess_id, '');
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
      p_begin_offset_empl, p_end_offset_empl,
      p_receive_date, p_creating) s;
  SELECT c.row_version INTO row_version FROM candidate c WHERE c.id = idret;
END $$;

CREATE OR REPLACE FUNCTION msp_IUCandidates(
  p_id int, p_project int, p_from text, p_to text, p_msg_date text, p_first_name text, p_last_name text,
  p_email text, p_phone text, p_education_level text, p_salary float8, p_location text, p_employment_location int,
  p_begin_offset int, p_end_offset int, p_resume_text text, p_attach_text text, p_education_location int,
  p_total_experience float8, p_employment_states text, p_resume_subject text, p_consultant int,
  p_education_subject text, p_mess_id text, p_parsed int, p_status int, p_recruter int, p_date_record timestamp,
  p_del_employments int, p_del_skills int, p_tenure float8, p_need_blob int, p_blacklist int, p_job_title text,
  p_r_state text, p_manual int, p_web_site text, p_begin_offset_empl int, p_end_offset_empl int,
  p_row_version int DEFAULT 0, OUT idret int, OUT operation int, OUT row_version int)
LANGUAGE plpgsql AS $$
BEGIN
  SELECT s.idret, s.operation, s.row_version INTO idret, operation, row_version
    FROM kv_iu_candidates(
      p_id, p_project, p_from, p_to, p_msg_date, p_first_name, p_last_name, p_email, p_phone, p_education_level,
      p_salary, p_location, p_employment_location, p_begin_offset, p_end_offset, p_resume_text, p_attach_text,
      p_education_location, p_total_experience, p_employment_states, p_resume_subject, p_consultant,
      p_education_subject, p_mess_id, p_parsed, p_status, p_recruter, p_date_record, p_del_employments,
      p_del_skills, p_tenure, p_need_blob, p_blacklist, p_job_title, p_r_state, p_manual, p_web_site,
      p_begin_offset_empl, p_end_offset_empl,
      p_row_version, NULL, false) s;
END $$;

-- Raises the version of every candidate whose children a statement changed,
-- as before (109), but of one being created.
CREATE OR REPLACE FUNCTION kv_raise_candidate_versions() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    UPDATE candidate c SET row_version = c.row_version + 1
     WHERE c.id IN (SELECT n.candidate_id FROM new_rows n) AND c.row_version <> 0;
  ELSIF TG_OP = 'UPDATE' THEN
    UPDATE candidate c SET row_version = c.row_version + 1
     WHERE c.id IN (SELECT n.candidate_id FROM new_rows n UNION SELECT o.candidate_id FROM old_rows o)
       AND c.row_version <> 0;
  ELSE
    UPDATE candidate c SET row_version = c.row_version + 1
     WHERE c.id IN (SELECT o.candidate_id FROM old_rows o) AND c.row_version <> 0;
  END IF;
  RETURN NULL;
END $$;

-- As before (111), a new candidate made as above.
CREATE OR REPLACE FUNCTION msp_IUCandidateAll(
  p_id int, p_project int, p_from text, p_to text, p_msg_date text, p_first_name text, p_last_name text,
  p_email text, p_phone text, p_education_level text, p_salary float8, p_location text, p_employment_location int,
  p_begin_offset int, p_end_offset int, p_resume_text text, p_attach_text text, p_education_location int,
  p_total_experience float8, p_employment_states text, p_resume_subject text, p_consultant int,
  p_education_subject text, p_mess_id text, p_parsed int, p_status int, p_recruter int, p_date_record timestamp,
  p_del_employments int, p_del_skills int, p_tenure float8, p_need_blob int, p_blacklist int, p_job_title text,
  p_r_state text, p_manual int, p_web_site text, p_begin_offset_empl int, p_end_offset_empl int,
  p_row_version int, p_file_name text, p_file_body bytea, p_employments text[], p_skills text[],
  p_document_date timestamp DEFAULT NULL,
  OUT idret int, OUT operation int, OUT row_version int, OUT employment_ids int[], OUT skill_ids int[],
  OUT manager_name text, OUT recruter_name text)
LANGUAGE plpgsql AS $$
DECLARE
  v_dated boolean := p_id <= 0 AND coalesce(p_document_date >= '1900-01-01', false);
  v_document_date timestamp := CASE WHEN v_dated THEN least(p_document_date, localtimestamp) END;
  v_stored_id int;
  v_stored_date timestamp;
BEGIN
  PERFORM kv_check_child_rows(p_employments, p_skills);
  IF v_dated AND coalesce(p_email, '') <> '' THEN
    SELECT c.id, c.receive_date INTO v_stored_id, v_stored_date
      FROM candidate c WHERE c.email = p_email::citext ORDER BY c.id LIMIT 1 FOR UPDATE;
    IF v_stored_date > v_document_date THEN
      -- The stored resume is newer: nothing of the older document is kept.
      idret := v_stored_id;
      operation := 2;
      SELECT r."ManagerName", r."RecruterName", r."RowVersion" INTO manager_name, recruter_name, row_version
        FROM candidate_row r WHERE r.id = idret;
      RETURN;
    END IF;
  END IF;
  SELECT s.idret, s.operation, s.row_version INTO idret, operation, row_version
    FROM kv_iu_candidates(
      p_id, p_project, p_from, p_to, p_msg_date, p_first_name, p_last_name, p_email, p_phone, p_education_level,
      p_salary, p_location, p_employment_location, p_begin_offset, p_end_offset, p_resume_text, p_attach_text,
      p_education_location, p_total_experience, p_employment_states, p_resume_subject, p_consultant,
      p_education_subject, p_mess_id, p_parsed, p_status, p_recruter, p_date_record, p_del_employments,
      p_del_skills, p_tenure, p_need_blob, p_blacklist, p_job_title, p_r_state, p_manual, p_web_site,
      p_begin_offset_empl, p_end_offset_empl, p_row_version,
      v_document_date, p_id <= 0) s;
  IF coalesce(idret, 0) <= 0 THEN
    RETURN;
  END IF;
  IF v_dated AND operation = 0 THEN
    UPDATE candidate SET receive_date = v_document_date WHERE id = idret;
  END IF;
  IF length(p_file_body) > 0 THEN
    -- As msp_CandidateFile_IU stores it.
    INSERT INTO candidate_file (candidate_id, file_name, file_body) VALUES (idret, p_file_name, p_file_body)
    ON CONFLICT (candidate_id) DO UPDATE SET file_name = excluded.file_name, file_body = excluded.file_body;
  END IF;

  IF operation = 1 AND kv_rows_only_add(p_employments) THEN
    -- Identity values rise in the order the rows are inserted.
    WITH added AS (
      INSERT INTO employment (candidate_id, begin_date, end_date, skills, title, companies, begin_offset,
                              end_offset, manual)
      SELECT idret, p_employments[v][3]::timestamp, p_employments[v][4]::timestamp, p_employments[v][5],
             p_employments[v][6], p_employments[v][7], p_employments[v][8]::int, p_employments[v][9]::int,
             p_employments[v][10]::int
        FROM generate_subscripts(p_employments, 1) v
       ORDER BY v
      RETURNING id)
    SELECT coalesce(array_agg(id ORDER BY id), '{}') INTO employment_ids FROM added;
  ELSE
    employment_ids := kv_save_employment_rows(idret, p_employments);
  END IF;

  IF operation = 1 AND kv_rows_only_add(p_skills) AND kv_rows_none_manual(p_skills) THEN
    WITH added AS (
      INSERT INTO candidate_skill (candidate_id, skill, years, used, last_year, manual)
      SELECT idret, coalesce(p_skills[v][3], ''), coalesce(p_skills[v][4]::float8, 0),
             coalesce(p_skills[v][5]::float8, 0)::smallint, coalesce(p_skills[v][6]::float8, 0)::smallint,
             p_skills[v][7]::int <> 0
        FROM generate_subscripts(p_skills, 1) v
       ORDER BY v
      RETURNING id)
    SELECT coalesce(array_agg(id ORDER BY id), '{}') INTO skill_ids FROM added;
  ELSE
    skill_ids := kv_save_skill_rows(idret, p_skills);
  END IF;
  -- The new row's one raise: from the 0 it was made with to 1.
  UPDATE candidate SET row_version = 1 WHERE id = idret AND candidate.row_version = 0;
  SELECT r."ManagerName", r."RecruterName", r."RowVersion" INTO manager_name, recruter_name, row_version
    FROM candidate_row r WHERE r.id = idret;
END $$;

-- As before (109), as PL/pgSQL, which keeps the statement's plan for the
-- session: an SQL function is planned again on every call, which cost more
-- than the statement, and every procedure a logged-on user calls runs it.
CREATE OR REPLACE FUNCTION kv_mark_logon_used() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE logon_session s SET last_used = clock_timestamp()
   WHERE s.token_hash IN (SELECT u.token_hash FROM logon_session u
                           WHERE u.token_hash = kv_token_hash(current_setting('kv.session', true))
                             AND u.last_used < clock_timestamp() - interval '1 minute'
                             FOR UPDATE SKIP LOCKED);
END $$;
