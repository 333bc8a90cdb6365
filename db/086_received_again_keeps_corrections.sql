-- A resume received again (by mail or by import: a new record that finds
-- the candidate of its e-mail address) leaves alone every field a user
-- corrected by hand, as the candidate's Manual bits mark them: 0x1 first
-- name, 0x2 last name, 0x4 e-mail, 0x8 phone, 0x10 location and state, 0x20
-- academic degree, 0x40 US or foreign education, 0x80 salary, 0x100
-- international experience, 0x200 education passage, 0x400 overall
-- experience, 0x800 average job tenure, 0x1000 job title, 0x8000 project
-- (the blacklist mark, status and recruiter stay whatever the bits). A save
-- of a known record (its id) writes what it is given: the repair form and the
-- reparses apply the bits themselves.
--
-- Skills entered or changed by hand (their manual mark) are kept the same
-- way: a save that replaces the candidate's skills replaces the parsed ones
-- alone, and a parsed skill of the name of a hand-made one is not stored
-- beside it.
CREATE OR REPLACE FUNCTION kv_save_candidate(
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

CREATE OR REPLACE FUNCTION msp_IUCandidateSkills(p_id int, p_candidate int, p_skill text, p_years float8,
                                                 p_used float8, p_last_year float8, p_manual int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE candidate_skill
     SET candidate_id = p_candidate, skill = coalesce(p_skill, ''), years = coalesce(p_years, 0),
         used = coalesce(p_used, 0)::smallint, last_year = coalesce(p_last_year, 0)::smallint, manual = p_manual <> 0
   WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL AND coalesce(p_manual, 0) = 0 THEN
    SELECT s.id INTO idret FROM candidate_skill s
     WHERE s.candidate_id = p_candidate AND s.manual AND lower(s.skill) = lower(coalesce(p_skill, ''))
     ORDER BY s.id LIMIT 1;
  END IF;
  IF idret IS NULL THEN
    INSERT INTO candidate_skill (candidate_id, skill, years, used, last_year, manual)
    VALUES (p_candidate, coalesce(p_skill, ''), coalesce(p_years, 0), coalesce(p_used, 0)::smallint,
            coalesce(p_last_year, 0)::smallint, p_manual <> 0)
    RETURNING id INTO idret;
  END IF;
END $$;
