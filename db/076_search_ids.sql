-- The candidate search in two forms over one body: the ids it finds, in its
-- order, for a result whose rows are read a page at a time, and the whole
-- rows, for the callers that take them all. The ids are no longer taken from
-- the rows, so a large result builds none of them.

-- The candidates in the search's order with the names it compares: a search
-- on a name alone (a name that contains two letters matches a quarter of
-- all candidates) reads this index in order, without the candidates' rows
-- and without sorting what it finds.
CREATE INDEX candidate_search_order ON candidate (receive_date DESC, id DESC) INCLUDE (first_name, last_name);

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
RETURNS int[]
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
  -- meet the other criteria, in the order of the answer.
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

  RETURN v_found;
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
    FROM unnest(kv_found_candidates(p_project, p_first_name, p_accuracy_first, p_last_name, p_accuracy_last,
                                 p_education_level, p_key_word1, p_key_word2, p_key_word3, p_key_word4,
                                 p_company, p_locations, p_states, p_title, p_education_subjects,
                                 p_total_experience, p_logic_experience, p_average, p_logic_average, p_advance,
                                 p_experience_location, p_date, p_salary, p_logic_salary, p_status, p_recruter,
                                 p_job_title, p_accuracy_job_title, p_blacklist)) WITH ORDINALITY AS found(id, place)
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
    FROM unnest(kv_found_candidates(p_project, p_first_name, p_accuracy_first, p_last_name, p_accuracy_last,
                                 p_education_level, p_key_word1, p_key_word2, p_key_word3, p_key_word4,
                                 p_company, p_locations, p_states, p_title, p_education_subjects,
                                 p_total_experience, p_logic_experience, p_average, p_logic_average, p_advance,
                                 p_experience_location, p_date, p_salary, p_logic_salary, p_status, p_recruter,
                                 p_job_title, p_accuracy_job_title, p_blacklist)) WITH ORDINALITY AS found(id, place)
    JOIN candidate_row cr ON cr.id = found.id
   ORDER BY found.place
$$;

-- Sorting a found result by a column of the result list, over the ids the
-- client holds, so that the client need not read every row to sort it.

-- The experience the result list shows for a number of years: years and
-- months as "y.mm", from the nearest whole month.
CREATE FUNCTION kv_years_months_text(p_years float8) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT round(((m / 12) * 100 + m % 12)::numeric / 100, 2)::text
    FROM (SELECT round((p_years * 12)::numeric)::bigint AS m) AS months
$$;

-- The sort keys of a result list column's cells, by the column's kind: a
-- number (a date as yyyymmdd) or a text in lower case; empty cells have
-- neither.
CREATE FUNCTION kv_sort_keys(p_places int[], p_cells text[], p_numbers boolean, p_dates boolean)
RETURNS TABLE (place int, empty boolean, number float8, word text)
LANGUAGE sql IMMUTABLE AS $$
  SELECT t.place, t.value = '',
         CASE WHEN t.value = '' THEN NULL
              WHEN p_numbers THEN t.value::float8
              WHEN p_dates THEN (substr(t.value, 7, 4) || substr(t.value, 1, 2) || substr(t.value, 4, 2))::float8
         END,
         CASE WHEN t.value <> '' AND NOT p_numbers AND NOT p_dates THEN lower(t.cell) END
    FROM (SELECT x.place, x.cell, btrim(x.cell, E' \t\r\n\v\f') AS value
            FROM unnest(p_places, p_cells) AS x(place, cell)) AS t
$$;

-- The cells of a result list column for a comma-separated id list, with
-- each id's place in it (from 1): the texts the list writes for column
-- p_column (0 the name, or the sender without one; 1 the date received; 2 the
-- location and state; 3 the education; 4 the job title; 5 the experience; 6
-- the status; 7 the recruiter; 8 the manager) from the stored candidate; ""
-- for an id no longer stored.
CREATE FUNCTION kv_result_cells(p_ids text, p_column int) RETURNS TABLE (place int, cell text)
LANGUAGE sql STABLE AS $$
  SELECT wanted.place::int,
         coalesce(CASE p_column
           WHEN 0 THEN CASE WHEN c.first_name = '' AND c.last_name = '' THEN c.from1::text
                            ELSE c.first_name || ' ' || c.last_name END
           WHEN 1 THEN to_char(c.receive_date, 'MM.DD.YYYY')
           WHEN 2 THEN CASE WHEN c.location = '' THEN c.r_state WHEN c.r_state = '' THEN c.location
                            ELSE c.location || ', ' || c.r_state END
           WHEN 3 THEN c.education_level
           WHEN 4 THEN c.job_title
           WHEN 5 THEN kv_years_months_text(c.total_experience)
           WHEN 6 THEN s.status_name
           WHEN 7 THEN kv_full_name(r.first_name, r.last_name)
           ELSE kv_full_name(m.first_name, m.last_name) END, '')
    FROM unnest(string_to_array(coalesce(p_ids, ''), ',')::int[]) WITH ORDINALITY AS wanted(id, place)
    LEFT JOIN candidate c ON c.id = wanted.id
    LEFT JOIN candidate_status s ON s.id = c.status AND p_column = 6
    LEFT JOIN app_user r ON r.id = c.recruter AND p_column = 7
    LEFT JOIN project p ON p.id = c.project_id AND p_column = 8
    LEFT JOIN app_user m ON m.id = p.owner_id AND p_column = 8
$$;

-- The places (from 1) of a comma-separated id list in the order the result
-- list gives its rows when sorted by the column p_column (as
-- kv_result_cells numbers them), ascending unless p_ascending is 0. As the
-- list sorts its texts: a column whose filled cells all read as numbers
-- sorts by value, one whose filled cells all read as dates ("mm.dd.yyyy") by
-- date, any other by text in lower case; cells empty but for blanks come
-- last either way; rows that compare equal keep the list's order. The date
-- and experience columns always hold dates and numbers.
CREATE FUNCTION msp_SCandidateOrder(p_ids text, p_column int, p_ascending int) RETURNS TABLE (place int)
LANGUAGE plpgsql STABLE
-- Compiling the plans would cost more than it saves; the rows are sorted in
-- memory.
SET jit = off
SET work_mem = '64MB'
AS $$
DECLARE
  c_blanks CONSTANT text := E' \t\r\n\v\f';
  c_number CONSTANT text := '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$';
  c_date CONSTANT text := '^(0[1-9]|1[0-2])\.(0[1-9]|[12][0-9]|3[01])\.[0-9]{4}$';
  v_places int[];
  v_cells text[];
  v_filled boolean;
  v_numbers boolean;
  v_dates boolean;
BEGIN
  IF p_column IS NULL OR p_column NOT BETWEEN 0 AND 8 THEN
    RAISE EXCEPTION 'msp_SCandidateOrder: no result list column %', p_column;
  END IF;
  -- Both arrays take the rows in one order, whichever it is.
  SELECT array_agg(k.place), array_agg(k.cell) INTO v_places, v_cells FROM kv_result_cells(p_ids, p_column) k;
  IF v_places IS NULL THEN
    RETURN;
  END IF;

  -- The kind of the column: the first filled cell that is no number (no
  -- date) decides.
  v_filled := EXISTS (SELECT 1 FROM unnest(v_cells) AS x(cell) WHERE btrim(x.cell, c_blanks) <> '');
  v_numbers := p_column = 5 OR (p_column <> 1 AND v_filled AND NOT EXISTS (
    SELECT 1 FROM unnest(v_cells) AS x(cell)
     WHERE btrim(x.cell, c_blanks) <> '' AND btrim(x.cell, c_blanks) !~ c_number));
  v_dates := p_column = 1 OR (NOT v_numbers AND v_filled AND NOT EXISTS (
    SELECT 1 FROM unnest(v_cells) AS x(cell)
     WHERE btrim(x.cell, c_blanks) <> '' AND btrim(x.cell, c_blanks) !~ c_date));

  IF p_ascending <> 0 THEN
    RETURN QUERY
    SELECT k.place FROM kv_sort_keys(v_places, v_cells, v_numbers, v_dates) k
     ORDER BY k.empty, k.number, k.word COLLATE "C", k.place;
  ELSE
    RETURN QUERY
    SELECT k.place FROM kv_sort_keys(v_places, v_cells, v_numbers, v_dates) k
     ORDER BY k.empty, k.number DESC, k.word COLLATE "C" DESC, k.place;
  END IF;
END $$;
