-- A new candidate's employment periods and skills stored as one insert each
-- when every row adds a child (no deletion, no stored id) and no skill is
-- marked as corrected by hand. Row by row, each procedure would find nothing
-- to update on a candidate stored a moment ago and no hand-corrected skill
-- to keep, and insert the row: the set gives the same rows, and their ids in
-- the rows' order, without a procedure call and a caller check per row.
-- Any other save runs the rows one by one as before.

-- True when every row of p_rows adds a child: '0' and no id above 0.
CREATE OR REPLACE FUNCTION kv_rows_only_add(p_rows text[]) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT NOT EXISTS (SELECT 1 FROM generate_subscripts(p_rows, 1) v
                      WHERE p_rows[v][1] IS DISTINCT FROM '0' OR coalesce(p_rows[v][2]::int, 0) > 0)
$$;

-- True when no skill row is marked as corrected by hand.
CREATE OR REPLACE FUNCTION kv_rows_none_manual(p_skills text[]) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT NOT EXISTS (SELECT 1 FROM generate_subscripts(p_skills, 1) v
                      WHERE coalesce(p_skills[v][7]::int, 0) <> 0)
$$;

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
DECLARE
  v_row int;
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
    employment_ids := '{}';
    FOR v_row IN 1 .. coalesce(array_length(p_employments, 1), 0) LOOP
      IF p_employments[v_row][1] = '1' THEN
        PERFORM msp_DEmployments(p_employments[v_row][2]::int);
        employment_ids := employment_ids || NULL::int;
      ELSE
        employment_ids := employment_ids || (
          SELECT e.idret
            FROM msp_IUEmployments(p_employments[v_row][2]::int, idret, p_employments[v_row][3]::timestamp,
                                   p_employments[v_row][4]::timestamp, p_employments[v_row][5],
                                   p_employments[v_row][6], p_employments[v_row][7], p_employments[v_row][8]::int,
                                   p_employments[v_row][9]::int, p_employments[v_row][10]::int) e);
      END IF;
    END LOOP;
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
    skill_ids := '{}';
    FOR v_row IN 1 .. coalesce(array_length(p_skills, 1), 0) LOOP
      IF p_skills[v_row][1] = '1' THEN
        PERFORM msp_DCandidateSkills(p_skills[v_row][2]::int);
        skill_ids := skill_ids || NULL::int;
      ELSE
        skill_ids := skill_ids || (
          SELECT s.idret
            FROM msp_IUCandidateSkills(p_skills[v_row][2]::int, idret, p_skills[v_row][3],
                                       p_skills[v_row][4]::float8, p_skills[v_row][5]::float8,
                                       p_skills[v_row][6]::float8, p_skills[v_row][7]::int) s);
      END IF;
    END LOOP;
  END IF;
  SELECT r."ManagerName", r."RecruterName" INTO manager_name, recruter_name FROM candidate_row r WHERE r.id = idret;
END $$;
