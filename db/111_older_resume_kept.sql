-- A resume imported again never replaces the candidate's data with an older
-- document. The import gives the document's own date (its file's time); a
-- new record that finds the candidate of its e-mail address stored from a
-- newer resume (a later receive date) stores nothing and answers Operation 2
-- with the stored candidate's id. Otherwise the document's date becomes the
-- candidate's receive date, so that the next document is weighed against
-- this one, not against the time it was imported. A save without a document
-- date (before 1900, as the other procedures take an unset date) and a save
-- of a known record (its id) are as before. A date after now (a file written
-- under a wrong clock, or a caller's) is taken as now: it would otherwise
-- keep the candidate first in every list and refuse every later resume.
DROP FUNCTION msp_IUCandidateAll(int, int, text, text, text, text, text, text, text, text, float8, text, int, int,
                                 int, text, text, int, float8, text, text, int, text, text, int, int, int, timestamp,
                                 int, int, float8, int, int, text, text, int, text, int, int, int, text, bytea, text[],
                                 text[]);

CREATE FUNCTION msp_IUCandidateAll(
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
    FROM msp_IUCandidates(
      p_id, p_project, p_from, p_to, p_msg_date, p_first_name, p_last_name, p_email, p_phone, p_education_level,
      p_salary, p_location, p_employment_location, p_begin_offset, p_end_offset, p_resume_text, p_attach_text,
      p_education_location, p_total_experience, p_employment_states, p_resume_subject, p_consultant,
      p_education_subject, p_mess_id, p_parsed, p_status, p_recruter, p_date_record, p_del_employments,
      p_del_skills, p_tenure, p_need_blob, p_blacklist, p_job_title, p_r_state, p_manual, p_web_site,
      p_begin_offset_empl, p_end_offset_empl, p_row_version) s;
  IF coalesce(idret, 0) <= 0 THEN
    RETURN;
  END IF;
  IF v_dated AND operation IN (0, 1) THEN
    UPDATE candidate SET receive_date = v_document_date WHERE id = idret;
  END IF;
  IF length(p_file_body) > 0 THEN
    PERFORM msp_CandidateFile_IU(idret, p_file_name, p_file_body);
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
  SELECT r."ManagerName", r."RecruterName", r."RowVersion" INTO manager_name, recruter_name, row_version
    FROM candidate_row r WHERE r.id = idret;
END $$;
