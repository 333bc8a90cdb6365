-- A resume received again (a new record that finds the candidate of its
-- e-mail address) that gives no name, no phone or no place keeps the stored
-- ones: a field the parser left empty was not found in the document, it does
-- not say the person has none, and a candidate without a name is lost to
-- every search by name. The name (first and last), the phone and the place
-- (location and state) are each taken whole from the new resume when it gives
-- any part of them.

-- The Manual bits (as kv_save_candidate reads them) of the fields a resume
-- received again does not give.
CREATE FUNCTION kv_not_given(p_first_name text, p_last_name text, p_phone text, p_location text, p_r_state text)
RETURNS int LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN coalesce(p_first_name, '') = '' AND coalesce(p_last_name, '') = '' THEN 1 | 2 ELSE 0 END
       | CASE WHEN coalesce(p_phone, '') = '' THEN 8 ELSE 0 END
       | CASE WHEN coalesce(p_location, '') = '' AND coalesce(p_r_state, '') = '' THEN 16 ELSE 0 END
$$;

-- As before (113), with the fields not given kept.
CREATE OR REPLACE FUNCTION kv_save_candidate(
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
  IF same_person THEN
    kept := kept | kv_not_given(p_first_name, p_last_name, p_phone, p_location, p_r_state);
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
