-- The candidates who hold every required skill, found in one query: the
-- holders of the rarest skills are merged in the order of the candidates, and
-- the few candidates left are then looked up in each further skill, instead
-- of every holder of every skill being read.

-- The holders of a skill in the order of the candidates: the holders of two
-- skills are matched by merging, without sorting, and whether one candidate
-- holds a skill is one look-up. The years and the last year come with them,
-- so that the search reads the index alone.
DROP INDEX candidate_skill_key;
CREATE INDEX candidate_skill_key ON candidate_skill (skill_key, candidate_id) INCLUDE (years, last_year);

-- The candidates who meet every required skill row of the connection's skill
-- table, NULL when it holds none: held with at least the row's years and,
-- when the row gives a year within the last century, last used in or after
-- it; rows of one skill group are met by any member. One query asks for the
-- holders of the rarest group that hold each other group too, so that the
-- planner, knowing from the statistics how many are left after each step,
-- chooses between looking up the skills of the few left and reading every
-- holder of the next skill. The query's text holds only the places of the
-- rows' values, which go in as parameters.
CREATE FUNCTION kv_required_skill_holders() RETURNS int[]
LANGUAGE plpgsql STABLE
-- The merge of index-ordered holders runs in one process only; parallel
-- workers would hash every holder instead, at several times the cost.
SET max_parallel_workers_per_gather = 0
AS $$
DECLARE
  v_century_back int := extract(year FROM localtimestamp)::int - 100;
  v_keys text[];
  v_years int[];
  v_last_years int[];
  v_groups text[];
  v_query text;
  v_holders int[];
BEGIN
  WITH wanted AS (
    SELECT lower(t.Skill) AS skill_key, coalesce(t.Years, 0) AS years,
           CASE WHEN t.LastYear > v_century_back THEN t.LastYear ELSE 0 END AS last_year,
           CASE WHEN t.GroupId > 0 THEN -t.GroupId ELSE t.id END AS grp, t.id
      FROM CandidateTemp t),
  placed AS (
    SELECT w.*, g.share, row_number() OVER (ORDER BY g.share, w.grp, w.id) AS place
      FROM wanted w
      JOIN (SELECT grp, sum(kv_skill_share(skill_key)) AS share FROM wanted GROUP BY grp) g USING (grp)),
  grouped AS (
    SELECT grp, share,
           string_agg(format('(s.skill_key = $1[%s] AND s.years >= $2[%s] AND s.last_year >= $3[%s])',
                             place, place, place), ' OR ' ORDER BY place) AS held
      FROM placed GROUP BY grp, share)
  SELECT (SELECT array_agg(skill_key ORDER BY place) FROM placed),
         (SELECT array_agg(years ORDER BY place) FROM placed),
         (SELECT array_agg(last_year ORDER BY place) FROM placed),
         (SELECT array_agg(held ORDER BY share, grp) FROM grouped)
    INTO v_keys, v_years, v_last_years, v_groups;
  IF v_groups IS NULL THEN
    RETURN NULL;
  END IF;

  v_query := 'SELECT ARRAY(SELECT DISTINCT h.candidate_id FROM (SELECT s.candidate_id FROM candidate_skill s WHERE '
             || v_groups[1] || ') AS h WHERE true';
  FOR i IN 2 .. cardinality(v_groups) LOOP
    v_query := v_query || ' AND EXISTS (SELECT 1 FROM candidate_skill s WHERE s.candidate_id = h.candidate_id AND ('
               || v_groups[i] || '))';
  END LOOP;
  EXECUTE v_query || ')' INTO v_holders USING v_keys, v_years, v_last_years;
  RETURN v_holders;
END $$;

-- The candidate search. Names and the job title: accuracy 0 begins with, 1
-- exact, 2 contains; "" asks for nothing. Keywords are looked for in the
-- resume and attachment texts. Company and title name an employment period's
-- company or title. The education level asks for that level or a better one.
-- Lists are ";"-separated. Experience location: 1 US only, 2 US or US and
-- foreign (education the same). Date -1: no age limit. Status -1 any;
-- recruiter -1 any, 0 none; blacklist 0 any, 1 only blacklisted, 2 only not.
-- Every required skill row of the connection's skill table must be held with
-- at least its years and, when the row gives a year within the last century,
-- last used in or after it; rows of one skill group are met by any member.
CREATE OR REPLACE FUNCTION msp_SCandidates(
  p_project int, p_first_name text, p_accuracy_first int, p_last_name text, p_accuracy_last int,
  p_education_level text, p_key_word1 text, p_key_word2 text, p_key_word3 text, p_key_word4 text,
  p_company text, p_locations text, p_states text, p_title text, p_education_subjects text,
  p_total_experience int, p_logic_experience int, p_average int, p_logic_average int, p_advance int,
  p_experience_location int, p_date timestamp, p_salary int, p_logic_salary int, p_status int, p_recruter int,
  p_job_title text, p_accuracy_job_title int, p_blacklist int)
RETURNS SETOF candidate_row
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
  v_found int[];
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
  -- meet the other criteria, in the order of the answer, then their rows.
  v_skilled := kv_required_skill_holders();

  v_found := ARRAY(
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
   ORDER BY c.receive_date DESC, c.id DESC);

  RETURN QUERY
  SELECT cr.*
    FROM unnest(v_found) WITH ORDINALITY AS found(id, place)
    JOIN candidate_row cr ON cr.id = found.id
   ORDER BY found.place;
END $$;
