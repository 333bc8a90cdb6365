-- The candidate search gives its ids as rows rather than as one array.
-- A stable function's array passed to unnest() with values the planner
-- knows (a plan made for the arguments of one call) was run by the planner
-- to count its elements, so that the whole search ran twice; the planner
-- takes a set-returning PL/pgSQL function's row count from its declaration
-- and never runs it while planning.

DROP FUNCTION kv_found_candidates(int, text, int, text, int, text, text, text, text, text, text, text, text, text, text, int, int, int, int, int, int, timestamp, int, int, int, int, text, int, int);

-- The ids of the candidate search, in its order: the newest received first.
-- Names and the job title: accuracy 0 begins with, 1 exact, 2 contains; ""
-- asks for nothing. Keywords are looked for in the resume and attachment
-- texts. Company and title name an employment period's company or title.
-- The education level asks for that level or a better one. Lists are
-- ";"-separated. Experience location: 1 US only, 2 US or US and foreign
-- (education the same). Date -1: no age limit. Status -1 any; recruiter -1
-- any, 0 none; blacklist 0 any, 1 only blacklisted, 2 only not. Every
-- required skill row of the connection's skill table must be held with at
-- least its years and, when the row gives a year within the last century,
-- last used in or after it; rows of one skill group are met by any member.
CREATE FUNCTION kv_found_candidates(
  p_project int, p_first_name text, p_accuracy_first int, p_last_name text, p_accuracy_last int,
  p_education_level text, p_key_word1 text, p_key_word2 text, p_key_word3 text, p_key_word4 text,
  p_company text, p_locations text, p_states text, p_title text, p_education_subjects text,
  p_total_experience int, p_logic_experience int, p_average int, p_logic_average int, p_advance int,
  p_experience_location int, p_date timestamp, p_salary int, p_logic_salary int, p_status int, p_recruter int,
  p_job_title text, p_accuracy_job_title int, p_blacklist int)
RETURNS SETOF int
LANGUAGE plpgsql STABLE
-- Plans fit each search's own values; compiling the plan (JIT) would cost an
-- interactive search more than it saves; the candidates of common skills are
-- sorted out in memory.
SET plan_cache_mode = force_custom_plan
SET jit = off
SET work_mem = '32MB'
AS $$
DECLARE
  v_first_name text := lower(coalesce(p_first_name, ''));
  v_last_name text := lower(coalesce(p_last_name, ''));
  v_job_title text := lower(coalesce(p_job_title, ''));
  v_states text[] := kv_list_entries(p_states);
  v_locations text[] := kv_list_entries(p_locations);
  v_subjects text[] := kv_list_entries(p_education_subjects);
  v_company text := lower(btrim(coalesce(p_company, '')));
  v_title text := lower(btrim(coalesce(p_title, '')));
  v_key_words text[];
  v_levels text[];
  v_skilled int[];
BEGIN
  SELECT array_agg('%' || kv_like_escape(btrim(word)) || '%') INTO v_key_words
    FROM unnest(ARRAY[p_key_word1, p_key_word2, p_key_word3, p_key_word4]) AS word
   WHERE btrim(coalesce(word, '')) <> '';

  -- The names (and synonyms) of the wanted education level and every better
  -- one: a smaller order is a higher degree.
  IF btrim(coalesce(p_education_level, '')) <> '' THEN
    WITH wanted AS (
      SELECT l.level_order FROM education_level l
       WHERE l.name = btrim(p_education_level)::citext
          OR l.id IN (SELECT s.level_id FROM education_level_synonym s WHERE s.name = btrim(p_education_level)::citext)
       ORDER BY l.level_order LIMIT 1),
    better AS (SELECT l.id, l.name FROM education_level l, wanted w WHERE l.level_order <= w.level_order)
    SELECT array_agg(lower(n)) INTO v_levels FROM (
      SELECT name::text AS n FROM better
      UNION SELECT s.name::text FROM education_level_synonym s JOIN better b ON b.id = s.level_id) AS names;
    v_levels := coalesce(v_levels, ARRAY[lower(btrim(p_education_level))]);
  END IF;

  -- The search runs in steps, each planned with the values of the one before:
  -- the candidates who hold every required skill, then the candidates that
  -- meet the other criteria, in the order of the answer.
  v_skilled := kv_required_skill_holders();

  RETURN QUERY
  SELECT c.id
    FROM candidate c
   WHERE (p_project = 0 OR c.project_id = p_project)
     AND (v_skilled IS NULL OR c.id = ANY (v_skilled))
     AND kv_text_matches(c.first_name, v_first_name, p_accuracy_first)
     AND kv_text_matches(c.last_name, v_last_name, p_accuracy_last)
     AND kv_text_matches(c.job_title, v_job_title, p_accuracy_job_title)
     AND (v_key_words IS NULL OR NOT EXISTS (
            SELECT 1 FROM unnest(v_key_words) AS k
             WHERE NOT (lower(c.resume_text) LIKE k OR lower(c.attach_text) LIKE k)))
     AND (v_levels IS NULL OR lower(c.education_level) = ANY (v_levels))
     AND (v_subjects IS NULL OR lower(c.education_subject) = ANY (v_subjects))
     AND (v_states IS NULL OR lower(c.r_state) = ANY (v_states))
     AND (v_locations IS NULL OR lower(c.location) = ANY (v_locations))
     AND (v_company = '' OR EXISTS (SELECT 1 FROM employment e WHERE e.candidate_id = c.id
                                    AND lower(e.companies) LIKE '%' || kv_like_escape(v_company) || '%'))
     AND (v_title = '' OR lower(c.job_title) LIKE '%' || kv_like_escape(v_title) || '%'
          OR EXISTS (SELECT 1 FROM employment e WHERE e.candidate_id = c.id
                       AND lower(e.title) LIKE '%' || kv_like_escape(v_title) || '%'))
     AND kv_compare(c.total_experience, p_logic_experience, p_total_experience)
     AND kv_compare(c.average_job_tenure, p_logic_average, p_average)
     AND kv_compare(c.salary, p_logic_salary, p_salary)
     AND CASE p_advance
           WHEN 1 THEN c.education_location = 1
           WHEN 2 THEN c.education_location IN (1, 3)
           ELSE true END
     AND CASE p_experience_location
           WHEN 1 THEN c.employment_location IN (1, 4, 5, 6)
           WHEN 2 THEN c.employment_location IN (1, 3, 4, 5, 6)
           ELSE true END
     AND (p_date IS NULL OR p_date < '1900-01-01' OR c.receive_date >= p_date)
     AND (p_status < 0 OR c.status = p_status)
     AND (p_recruter < 0 OR c.recruter = p_recruter)
     AND CASE p_blacklist WHEN 1 THEN c.blacklist <> 0 WHEN 2 THEN c.blacklist = 0 ELSE true END
   ORDER BY c.receive_date DESC, c.id DESC;
END $$;

-- The ids the candidate search finds, in its order.
CREATE OR REPLACE FUNCTION msp_SCandidateIds(
  p_project int, p_first_name text, p_accuracy_first int, p_last_name text, p_accuracy_last int,
  p_education_level text, p_key_word1 text, p_key_word2 text, p_key_word3 text, p_key_word4 text,
  p_company text, p_locations text, p_states text, p_title text, p_education_subjects text,
  p_total_experience int, p_logic_experience int, p_average int, p_logic_average int, p_advance int,
  p_experience_location int, p_date timestamp, p_salary int, p_logic_salary int, p_status int, p_recruter int,
  p_job_title text, p_accuracy_job_title int, p_blacklist int)
RETURNS TABLE (id int)
LANGUAGE sql STABLE AS $$
  SELECT found.id
    FROM kv_found_candidates(p_project, p_first_name, p_accuracy_first, p_last_name, p_accuracy_last,
                             p_education_level, p_key_word1, p_key_word2, p_key_word3, p_key_word4,
                             p_company, p_locations, p_states, p_title, p_education_subjects,
                             p_total_experience, p_logic_experience, p_average, p_logic_average, p_advance,
                             p_experience_location, p_date, p_salary, p_logic_salary, p_status, p_recruter,
                             p_job_title, p_accuracy_job_title, p_blacklist) WITH ORDINALITY AS found(id, place)
   ORDER BY found.place
$$;

-- The rows of the candidates the search finds, in its order.
CREATE OR REPLACE FUNCTION msp_SCandidates(
  p_project int, p_first_name text, p_accuracy_first int, p_last_name text, p_accuracy_last int,
  p_education_level text, p_key_word1 text, p_key_word2 text, p_key_word3 text, p_key_word4 text,
  p_company text, p_locations text, p_states text, p_title text, p_education_subjects text,
  p_total_experience int, p_logic_experience int, p_average int, p_logic_average int, p_advance int,
  p_experience_location int, p_date timestamp, p_salary int, p_logic_salary int, p_status int, p_recruter int,
  p_job_title text, p_accuracy_job_title int, p_blacklist int)
RETURNS SETOF candidate_row
LANGUAGE sql STABLE AS $$
  SELECT cr.*
    FROM kv_found_candidates(p_project, p_first_name, p_accuracy_first, p_last_name, p_accuracy_last,
                             p_education_level, p_key_word1, p_key_word2, p_key_word3, p_key_word4,
                             p_company, p_locations, p_states, p_title, p_education_subjects,
                             p_total_experience, p_logic_experience, p_average, p_logic_average, p_advance,
                             p_experience_location, p_date, p_salary, p_logic_salary, p_status, p_recruter,
                             p_job_title, p_accuracy_job_title, p_blacklist) WITH ORDINALITY AS found(id, place)
    JOIN candidate_row cr ON cr.id = found.id
   ORDER BY found.place
$$;
