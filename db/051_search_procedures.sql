-- Procedures of the candidate search, saved searches, export settings and reports.

-- Text given by a user, made safe inside a LIKE pattern.
CREATE FUNCTION kv_like_escape(p_text text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT replace(replace(replace(lower(p_text), '\', '\\'), '%', '\%'), '_', '\_')
$$;

-- Whether a text, in lower case, matches the wanted text (given in lower
-- case): accuracy 0 begins with, 1 exact, 2 contains; "" asks for nothing.
-- The search inlines it, so the indexes on lower(first_name) and
-- lower(last_name) still serve.
CREATE FUNCTION kv_text_matches(p_text text, p_wanted text, p_accuracy int) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT p_wanted = '' OR CASE p_accuracy
    WHEN 1 THEN lower(p_text) = p_wanted
    WHEN 2 THEN lower(p_text) LIKE '%' || kv_like_escape(p_wanted) || '%'
    ELSE lower(p_text) LIKE kv_like_escape(p_wanted) || '%' END
$$;

-- The entries of a list such as " CA;  TX; " or "x; y; ; ": trimmed, in
-- lower case, empty ones skipped; NULL for an empty list.
CREATE FUNCTION kv_list_entries(p_list text) RETURNS text[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT array_agg(lower(btrim(entry))) FROM unnest(string_to_array(coalesce(p_list, ''), ';')) AS entry
   WHERE btrim(entry) <> ''
$$;

-- A numeric condition of the search: -1 none, 0 >=, 1 >, 2 <, 3 <=; a wanted
-- value of 0 asks for nothing.
CREATE FUNCTION kv_compare(p_value float8, p_logic int, p_wanted float8) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE
    WHEN p_logic < 0 OR p_wanted = 0 THEN true
    WHEN p_logic = 0 THEN p_value >= p_wanted
    WHEN p_logic = 1 THEN p_value > p_wanted
    WHEN p_logic = 2 THEN p_value < p_wanted
    WHEN p_logic = 3 THEN p_value <= p_wanted
    ELSE true END
$$;

-- The share of skill rows that hold the skill, as the table's statistics
-- know it; a skill not among the most common ones counts as 0 (rarer than all
-- of them).
CREATE FUNCTION kv_skill_share(p_key text) RETURNS float8
LANGUAGE sql STABLE AS $$
  SELECT coalesce(max(m.share), 0)
    FROM pg_stats s, unnest(s.most_common_vals::text::text[], s.most_common_freqs) AS m(value, share)
   WHERE s.schemaname = current_schema() AND s.tablename = 'candidate_skill' AND s.attname = 'skill_key'
     AND m.value = p_key
$$;

-- The skill table of the connection.
CREATE FUNCTION msp_DCandidateSkillSTemp() RETURNS void
LANGUAGE plpgsql AS $$ BEGIN DELETE FROM CandidateTemp; END $$;

CREATE FUNCTION msp_ICandidateSkillSTemp(p_skill text, p_years int, p_last_year int, p_group_id int) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO CandidateTemp (Skill, Years, LastYear, GroupId) VALUES (p_skill, p_years, p_last_year, p_group_id);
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
CREATE FUNCTION msp_SCandidates(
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
  v_century_back int := extract(year FROM localtimestamp)::int - 100;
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
  v_group int;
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
  -- Each required group narrows the candidates the group before left; the
  -- rarest group goes first, so that the fewest candidates are carried on.
  FOR v_group IN
    SELECT CASE WHEN t.GroupId > 0 THEN -t.GroupId ELSE t.id END AS grp FROM CandidateTemp t
     GROUP BY grp ORDER BY sum(kv_skill_share(lower(t.Skill))), grp
  LOOP
    v_skilled := ARRAY(
      SELECT DISTINCT cs.candidate_id
        FROM CandidateTemp t
        JOIN candidate_skill cs
          ON cs.skill_key = lower(t.Skill) AND cs.years >= coalesce(t.Years, 0)
         AND cs.last_year >= CASE WHEN t.LastYear > v_century_back THEN t.LastYear ELSE 0 END
       WHERE CASE WHEN t.GroupId > 0 THEN -t.GroupId ELSE t.id END = v_group
         AND (v_skilled IS NULL OR cs.candidate_id = ANY (v_skilled)));
    EXIT WHEN cardinality(v_skilled) = 0;
  END LOOP;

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

-- Saved searches.
CREATE VIEW sof_row AS
SELECT s.id, s.name AS "Name", s.saved AS "Date", s.project_id AS "ProjectId", s.salary AS "Salary",
       s.education_level AS "EducationLevel", s.average_job_tenure AS "OverageJobTenure", s.first_name AS "FirstName",
       s.last_name AS "LastName", s.employment_location AS "EmploymentLocation",
       s.education_location AS "EducationLocation", s.companies AS "Companies", s.title AS "Title",
       s.period AS "Period", s.min_years AS "MinYears", s.max_years AS "MaxYears", s.key_word AS "Word",
       s.last_result AS "LastResult", s.total_exp AS "TotalExp", s.tenure_logic AS "TenureLogic",
       s.exp_logic AS "ExpLogic", s.salary_logic AS "SalaryLogic", s.status AS "Status", s.recruter AS "Recruter",
       s.key_word2 AS "Word2", s.key_word3 AS "Word3", s.key_word4 AS "Word4", s.fn_accuracy AS "FNAccuracy",
       s.ln_accuracy AS "LNAccuracy", s.industry_id AS "IndustryId", s.industry_exp_id AS "IndustryExpId",
       s.job_title AS "JobTitle", s.jt_accuracy AS "JTAccuracy", s.blacklist AS "BlackList"
  FROM sof s;

CREATE FUNCTION msp_SSof(p_project int) RETURNS SETOF sof_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM sof_row WHERE "ProjectId" = p_project ORDER BY "Date", id
$$;

-- The newest saved search of the project.
CREATE FUNCTION msp_SSofLast(p_project int) RETURNS SETOF sof_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM sof_row WHERE "ProjectId" = p_project ORDER BY "Date" DESC, id DESC LIMIT 1
$$;

CREATE FUNCTION msp_IUSof(
  p_id int, p_project int, p_name text, p_first_name text, p_last_name text, p_fn_accuracy int,
  p_ln_accuracy int, p_companies text, p_key_word text, p_key_word2 text, p_key_word3 text, p_key_word4 text,
  p_title text, p_total_exp float8, p_exp_logic int, p_tenure float8, p_tenure_logic int, p_last_result int,
  p_salary int, p_salary_logic int, p_education_level int, p_education_location int, p_employment_location int,
  p_status int, p_recruter int, p_industry int, p_industry_exp int, p_job_title text, p_jt_accuracy int,
  p_blacklist int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE sof SET
    project_id = p_project, name = coalesce(p_name, ''), first_name = coalesce(p_first_name, ''),
    last_name = coalesce(p_last_name, ''), fn_accuracy = p_fn_accuracy, ln_accuracy = p_ln_accuracy,
    companies = coalesce(p_companies, ''), key_word = coalesce(p_key_word, ''), key_word2 = coalesce(p_key_word2, ''),
    key_word3 = coalesce(p_key_word3, ''), key_word4 = coalesce(p_key_word4, ''), title = coalesce(p_title, ''),
    total_exp = p_total_exp, exp_logic = p_exp_logic, average_job_tenure = p_tenure, tenure_logic = p_tenure_logic,
    last_result = p_last_result, salary = p_salary, salary_logic = p_salary_logic,
    education_level = p_education_level, education_location = p_education_location,
    employment_location = p_employment_location, status = p_status, recruter = p_recruter,
    industry_id = p_industry, industry_exp_id = p_industry_exp, job_title = coalesce(p_job_title, ''),
    jt_accuracy = p_jt_accuracy, blacklist = p_blacklist, saved = localtimestamp
  WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO sof (project_id, name, first_name, last_name, fn_accuracy, ln_accuracy, companies, key_word,
                     key_word2, key_word3, key_word4, title, total_exp, exp_logic, average_job_tenure, tenure_logic,
                     last_result, salary, salary_logic, education_level, education_location, employment_location,
                     status, recruter, industry_id, industry_exp_id, job_title, jt_accuracy, blacklist)
    VALUES (p_project, coalesce(p_name, ''), coalesce(p_first_name, ''), coalesce(p_last_name, ''), p_fn_accuracy,
            p_ln_accuracy, coalesce(p_companies, ''), coalesce(p_key_word, ''), coalesce(p_key_word2, ''),
            coalesce(p_key_word3, ''), coalesce(p_key_word4, ''), coalesce(p_title, ''), p_total_exp, p_exp_logic,
            p_tenure, p_tenure_logic, p_last_result, p_salary, p_salary_logic, p_education_level,
            p_education_location, p_employment_location, p_status, p_recruter, p_industry, p_industry_exp,
            coalesce(p_job_title, ''), p_jt_accuracy, p_blacklist)
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DSof(p_id int) RETURNS void
LANGUAGE sql AS $$ DELETE FROM sof WHERE id = p_id $$;

-- A skill row reads its name, and its group, from the master skills.
CREATE FUNCTION msp_SSofCandidateSkill(p_sof int)
RETURNS TABLE ("id" int, "Name" text, "Group" boolean, "MustHave" boolean, "SkillId" int, "GroupId" int,
               "LastYear" float8, "Years" float8)
LANGUAGE sql STABLE AS $$
  SELECT s.id, coalesce(m.name::text, ''), s.is_group, s.must_have, s.skill_id, coalesce(m.group_id, 0),
         s.last_year::float8, s.years
    FROM sof_candidate_skill s LEFT JOIN master_skill m ON m.id = s.skill_id
   WHERE s.sof_id = p_sof ORDER BY s.id
$$;

CREATE FUNCTION msp_IUSofCandidateSkill(p_id int, p_sof int, p_must_have int, p_years float8, p_last_year int,
                                        p_group int, p_skill int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE sof_candidate_skill
     SET sof_id = p_sof, must_have = p_must_have <> 0, years = p_years, last_year = p_last_year,
         is_group = p_group <> 0, skill_id = p_skill
   WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO sof_candidate_skill (sof_id, must_have, years, last_year, is_group, skill_id)
    VALUES (p_sof, p_must_have <> 0, p_years, p_last_year, p_group <> 0, p_skill)
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DSOFCandidateSkill(p_id int) RETURNS void
LANGUAGE sql AS $$ DELETE FROM sof_candidate_skill WHERE id = p_id $$;

CREATE FUNCTION msp_SSofEducationSubject(p_sof int) RETURNS TABLE ("id" int, "EducationSubjectId" int)
LANGUAGE sql STABLE AS $$
  SELECT id, education_subject_id FROM sof_education_subject WHERE sof_id = p_sof ORDER BY id
$$;

CREATE FUNCTION msp_IUSofEducationSubject(p_id int, p_sof int, p_subject int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE sof_education_subject SET sof_id = p_sof, education_subject_id = p_subject
   WHERE id = p_id AND p_id > 0 RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO sof_education_subject (sof_id, education_subject_id) VALUES (p_sof, p_subject) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DSOFEducationSubject(p_id int) RETURNS void
LANGUAGE sql AS $$ DELETE FROM sof_education_subject WHERE id = p_id $$;

CREATE FUNCTION msp_SSofLocation(p_sof int) RETURNS TABLE ("id" int, "Location" text, "StateId" int)
LANGUAGE sql STABLE AS $$
  SELECT id, location, state_id FROM sof_location WHERE sof_id = p_sof ORDER BY id
$$;

CREATE FUNCTION msp_IUSofLocation(p_id int, p_sof int, p_state int, p_location text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE sof_location SET sof_id = p_sof, state_id = p_state, location = coalesce(p_location, '')
   WHERE id = p_id AND p_id > 0 RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO sof_location (sof_id, state_id, location) VALUES (p_sof, p_state, coalesce(p_location, ''))
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DSOFLocation(p_id int) RETURNS void
LANGUAGE sql AS $$ DELETE FROM sof_location WHERE id = p_id $$;

-- Export settings: every field, in the user's order (field order for the
-- fields the user never placed), included unless the user left it out.
CREATE FUNCTION msp_ExportSpr_S(p_user int)
RETURNS TABLE ("ExportID" int, "FieldName" text, "OrderTab" smallint, "Include" boolean)
LANGUAGE sql STABLE AS $$
  SELECT f.id, f.field_name, coalesce(s.order_tab, (f.id + 1)::smallint), coalesce(s.include, true)
    FROM export_field f LEFT JOIN export_setting s ON s.export_id = f.id AND s.user_id = p_user
   ORDER BY coalesce(s.order_tab, (f.id + 1)::smallint), f.id
$$;

CREATE FUNCTION msp_ExportSpr_IU(p_user int, p_export int, p_order int, p_include int) RETURNS void
LANGUAGE sql AS $$
  INSERT INTO export_setting (user_id, export_id, order_tab, include) VALUES (p_user, p_export, p_order, p_include <> 0)
  ON CONFLICT (user_id, export_id) DO UPDATE SET order_tab = excluded.order_tab, include = excluded.include
$$;

-- Report figures for a period (any date when bAny is not 0).
CREATE FUNCTION kv_in_period(p_when timestamp, p_from timestamp, p_to timestamp, p_any int) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT p_any <> 0 OR p_when BETWEEN p_from AND p_to
$$;

CREATE FUNCTION msp_DbStatistics(p_from timestamp, p_to timestamp, p_any int)
RETURNS TABLE ("lCandidates" int, "lInbox" int, "dLastResume" timestamp, "lActiveProjects" int, "lAdmins" int,
               "lManagers" int, "lRecruiters" int)
LANGUAGE sql STABLE AS $$
  -- One pass over each table.
  SELECT c.received, (SELECT count(*)::int FROM inbox i WHERE kv_in_period(i.received, p_from, p_to, p_any)),
         c.last_received, (SELECT count(*)::int FROM project p WHERE p.status = 0),
         u.admins, u.managers, u.recruiters
    FROM (SELECT count(*)::int AS received, max(receive_date) AS last_received FROM candidate
           WHERE kv_in_period(receive_date, p_from, p_to, p_any)) c,
         (SELECT count(*) FILTER (WHERE access_level = 0)::int AS admins,
                 count(*) FILTER (WHERE access_level = 1)::int AS managers,
                 count(*) FILTER (WHERE access_level = 2)::int AS recruiters
            FROM app_user WHERE active) u
$$;

-- Candidates nobody works with.
CREATE FUNCTION msp_FreeCandidates_S(p_from timestamp, p_to timestamp, p_any int) RETURNS TABLE ("Cnt" int)
LANGUAGE sql STABLE AS $$
  SELECT count(*)::int FROM candidate c WHERE c.recruter = 0 AND kv_in_period(c.receive_date, p_from, p_to, p_any)
$$;
