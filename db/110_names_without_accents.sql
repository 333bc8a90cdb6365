-- Names are looked for without regard to accents, as they are without regard
-- to case: "garcia", "GARCIA" and "garcía" all find "García-López", and
-- "jönes" finds "Jones". The search compares the names' keys (without
-- accents, in lower case), and the name indexes hold those keys.
CREATE EXTENSION IF NOT EXISTS unaccent;

-- A name's key: the name without its accents ("ß" becomes "ss", "Ø" "O"), in
-- lower case. unaccent() is only STABLE (its rules file may change); the key
-- has to be IMMUTABLE to be stored and indexed, and names the dictionary with
-- its schema, so that it does not depend on the caller's search path.
CREATE FUNCTION kv_name_key(p_name text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT lower(public.unaccent('public.unaccent'::regdictionary, p_name))
$$;

-- Whether a key matches the wanted key: accuracy 0 begins with, 1 exact, 2
-- contains; "" asks for nothing. The search inlines it, and the pattern,
-- known when the search is planned, lets an index on the key serve it (an
-- exact name as an equality).
CREATE FUNCTION kv_key_matches(p_key text, p_wanted text, p_accuracy int) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT p_wanted = '' OR p_key LIKE CASE p_accuracy
    WHEN 1 THEN kv_like_escape(p_wanted)
    WHEN 2 THEN '%' || kv_like_escape(p_wanted) || '%'
    ELSE kv_like_escape(p_wanted) || '%' END
$$;

-- The names' keys are kept beside the names, the last name's in place of its
-- lowered copy (099): a search on a few letters of a name reads the key of
-- every candidate, and working it out each time took three times as long.
DROP INDEX candidate_search_last_name;
DROP INDEX candidate_last_name_trgm;
DROP INDEX candidate_last_name_prefix;
DROP INDEX candidate_first_name_trgm;
DROP INDEX candidate_first_name_prefix;
ALTER TABLE candidate DROP COLUMN last_name_lower,
  ADD COLUMN first_name_key text GENERATED ALWAYS AS (kv_name_key(first_name)) STORED,
  ADD COLUMN last_name_key text GENERATED ALWAYS AS (kv_name_key(last_name)) STORED;

-- The row's version follows the stored names, not their keys (which a
-- trigger before the update sees unset).
DROP TRIGGER candidate_row_version ON candidate;
CREATE TRIGGER candidate_row_version BEFORE UPDATE ON candidate
  FOR EACH ROW EXECUTE FUNCTION kv_next_row_version('status', 'recruter', 'first_name_key', 'last_name_key');

CREATE INDEX candidate_search_last_name ON candidate (receive_date DESC, id DESC) INCLUDE (last_name_key);
CREATE INDEX candidate_last_name_trgm ON candidate USING gin (last_name_key gin_trgm_ops);
CREATE INDEX candidate_last_name_prefix ON candidate (last_name_key text_pattern_ops);
CREATE INDEX candidate_first_name_trgm ON candidate USING gin (first_name_key gin_trgm_ops);
CREATE INDEX candidate_first_name_prefix ON candidate (first_name_key text_pattern_ops);

-- The ids of the candidate search, in its order (the newest received first),
-- as one array. Names (their keys) and the job title: accuracy 0 begins
-- with, 1 exact, 2 contains; "" asks for nothing. Keywords are looked for in
-- the resume and attachment texts. Company and title name an employment period's company
-- or title. The education level asks for that level or a better one. Lists
-- are ";"-separated. Experience location: 1 US only, 2 US or US and foreign
-- (education the same). Date -1: no age limit. Status -1 any; recruiter -1
-- any, 0 none; blacklist 0 any, 1 only blacklisted, 2 only not. Every
-- required skill row of the connection's skill table must be held with at
-- least its years and, when the row gives a year within the last century,
-- last used in or after it; rows of one skill group are met by any member.
CREATE OR REPLACE FUNCTION kv_found_candidate_ids(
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
  v_first_name text := kv_name_key(coalesce(p_first_name, ''));
  v_last_name text := kv_name_key(coalesce(p_last_name, ''));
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

  RETURN ARRAY(
  SELECT c.id
    FROM candidate c
   WHERE (p_project = 0 OR c.project_id = p_project)
     AND (v_skilled IS NULL OR c.id = ANY (v_skilled))
     AND kv_key_matches(c.first_name_key, v_first_name, p_accuracy_first)
     AND kv_key_matches(c.last_name_key, v_last_name, p_accuracy_last)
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
END $$;

-- Nothing compares the lowered last names any more.
DROP FUNCTION kv_lowered_text_matches(text, text, int);
