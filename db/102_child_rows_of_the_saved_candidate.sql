-- A candidate's employment periods and skills are changed and deleted only
-- through the candidate they belong to: each child procedure acts on the rows
-- of the candidate it is given, and an id of another candidate's row is taken
-- for a row that is gone (a change stores a new row for the given candidate,
-- a deletion deletes nothing). The delete procedures name the candidate too.
--
-- A stored candidate's children saved without the candidate's own values
-- (msp_IUCandidateChildren) are saved like those of the save in one call, and
-- only while the candidate is still the copy its caller read.

CREATE OR REPLACE FUNCTION msp_IUCandidateSkills(p_id int, p_candidate int, p_skill text, p_years float8,
                                                 p_used float8, p_last_year float8, p_manual int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE candidate_skill
     SET skill = coalesce(p_skill, ''), years = coalesce(p_years, 0), used = coalesce(p_used, 0)::smallint,
         last_year = coalesce(p_last_year, 0)::smallint, manual = p_manual <> 0
   WHERE id = p_id AND p_id > 0 AND candidate_id = p_candidate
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

DROP FUNCTION msp_DCandidateSkills(int);
CREATE FUNCTION msp_DCandidateSkills(p_id int, p_candidate int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM candidate_skill WHERE id = p_id AND candidate_id = p_candidate
$$;

CREATE OR REPLACE FUNCTION msp_IUEmployments(p_id int, p_candidate int, p_begin timestamp, p_end timestamp,
                                             p_skills text, p_title text, p_companies text, p_begin_offset int,
                                             p_end_offset int, p_manual int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE employment
     SET begin_date = p_begin, end_date = p_end, skills = p_skills, title = p_title, companies = p_companies,
         begin_offset = p_begin_offset, end_offset = p_end_offset, manual = p_manual
   WHERE id = p_id AND p_id > 0 AND candidate_id = p_candidate
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO employment (candidate_id, begin_date, end_date, skills, title, companies, begin_offset,
                            end_offset, manual)
    VALUES (p_candidate, p_begin, p_end, p_skills, p_title, p_companies, p_begin_offset, p_end_offset, p_manual)
    RETURNING id INTO idret;
  END IF;
END $$;

DROP FUNCTION msp_DEmployments(int);
CREATE FUNCTION msp_DEmployments(p_id int, p_candidate int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM employment WHERE id = p_id AND candidate_id = p_candidate
$$;

-- The rows of a candidate's periods and of its skills as msp_IUCandidateAll
-- takes them, applied one by one to the candidate p_candidate; the ids the
-- children were stored under, by row (NULL for a deleted one).
CREATE FUNCTION kv_save_employment_rows(p_candidate int, p_rows text[]) RETURNS int[]
LANGUAGE plpgsql AS $$
DECLARE
  v_row int;
  v_ids int[] := '{}';
BEGIN
  FOR v_row IN 1 .. coalesce(array_length(p_rows, 1), 0) LOOP
    IF p_rows[v_row][1] = '1' THEN
      PERFORM msp_DEmployments(p_rows[v_row][2]::int, p_candidate);
      v_ids := v_ids || NULL::int;
    ELSE
      v_ids := v_ids || (
        SELECT e.idret
          FROM msp_IUEmployments(p_rows[v_row][2]::int, p_candidate, p_rows[v_row][3]::timestamp,
                                 p_rows[v_row][4]::timestamp, p_rows[v_row][5], p_rows[v_row][6], p_rows[v_row][7],
                                 p_rows[v_row][8]::int, p_rows[v_row][9]::int, p_rows[v_row][10]::int) e);
    END IF;
  END LOOP;
  RETURN v_ids;
END $$;

CREATE FUNCTION kv_save_skill_rows(p_candidate int, p_rows text[]) RETURNS int[]
LANGUAGE plpgsql AS $$
DECLARE
  v_row int;
  v_ids int[] := '{}';
BEGIN
  FOR v_row IN 1 .. coalesce(array_length(p_rows, 1), 0) LOOP
    IF p_rows[v_row][1] = '1' THEN
      PERFORM msp_DCandidateSkills(p_rows[v_row][2]::int, p_candidate);
      v_ids := v_ids || NULL::int;
    ELSE
      v_ids := v_ids || (
        SELECT s.idret
          FROM msp_IUCandidateSkills(p_rows[v_row][2]::int, p_candidate, p_rows[v_row][3], p_rows[v_row][4]::float8,
                                     p_rows[v_row][5]::float8, p_rows[v_row][6]::float8, p_rows[v_row][7]::int) s);
    END IF;
  END LOOP;
  RETURN v_ids;
END $$;

CREATE OR REPLACE FUNCTION msp_IUCandidateAll(
  p_id int, p_project int, p_from text, p_to text, p_msg_date text, p_first_name text, p_last_name text,
  p_email text, p_phone text, p_education_level text, p_salary float8, p_location text, p_employment_location int,
  p_begin_offset int, p_end_offset int, p_resume_text text, p_attach_text text, p_education_location int,
  p_total_experience float8, p_employment_states text, p_resume_subject text, p_consultant int,
  p_education_subject text, p_mess_id text, p_parsed int, p_status int, p_recruter int, p_date_record timestamp,
  p_del_employments int, p_del_skills int, p_tenure float8, p_need_blob int, p_blacklist int, p_job_title text,
  p_r_state text, p_manual int, p_web_site text, p_begin_offset_empl int, p_end_offset_empl int,
  p_row_version int, p_file_name text, p_file_body bytea, p_employments text[], p_skills text[],
  OUT idret int, OUT operation int, OUT row_version int, OUT employment_ids int[], OUT skill_ids int[],
  OUT manager_name text, OUT recruter_name text)
LANGUAGE plpgsql AS $$
BEGIN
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
  SELECT r."ManagerName", r."RecruterName" INTO manager_name, recruter_name FROM candidate_row r WHERE r.id = idret;
END $$;

-- A stored candidate's periods and skills saved without the candidate's own
-- values (a skill the repair form adds, changes or removes), as rows of the
-- save in one call, and only while the candidate is the one the caller read:
-- a copy read before the candidate was changed, by a resume received again
-- for instance, stores nothing and says so.
CREATE FUNCTION msp_IUCandidateChildren(p_id int, p_row_version int, p_employments text[], p_skills text[],
                                        OUT row_version int, OUT employment_ids int[], OUT skill_ids int[])
LANGUAGE plpgsql AS $$
BEGIN
  SELECT c.row_version INTO row_version FROM candidate c WHERE c.id = p_id FOR UPDATE;
  PERFORM kv_check_row_version('The candidate', p_id, row_version, p_row_version);
  employment_ids := kv_save_employment_rows(p_id, p_employments);
  skill_ids := kv_save_skill_rows(p_id, p_skills);
END $$;
