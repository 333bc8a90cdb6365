-- A large search result is read in two steps: the ids of the candidates
-- found, in the search's order, then the rows of a few of them at a time as
-- the result list shows them, so that the client never holds every row.

-- The ids the candidate search finds, in its order; the arguments are the
-- search's own.
CREATE FUNCTION msp_SCandidateIds(
  p_project int, p_first_name text, p_accuracy_first int, p_last_name text, p_accuracy_last int,
  p_education_level text, p_key_word1 text, p_key_word2 text, p_key_word3 text, p_key_word4 text,
  p_company text, p_locations text, p_states text, p_title text, p_education_subjects text,
  p_total_experience int, p_logic_experience int, p_average int, p_logic_average int, p_advance int,
  p_experience_location int, p_date timestamp, p_salary int, p_logic_salary int, p_status int, p_recruter int,
  p_job_title text, p_accuracy_job_title int, p_blacklist int)
RETURNS TABLE (id int)
LANGUAGE sql STABLE AS $$
  SELECT found.id
    FROM msp_SCandidates(p_project, p_first_name, p_accuracy_first, p_last_name, p_accuracy_last,
                         p_education_level, p_key_word1, p_key_word2, p_key_word3, p_key_word4,
                         p_company, p_locations, p_states, p_title, p_education_subjects,
                         p_total_experience, p_logic_experience, p_average, p_logic_average, p_advance,
                         p_experience_location, p_date, p_salary, p_logic_salary, p_status, p_recruter,
                         p_job_title, p_accuracy_job_title, p_blacklist) WITH ORDINALITY AS found
   ORDER BY found.ordinality
$$;

-- The rows of the candidates of a comma-separated id list, in the list's
-- order; ids no longer stored give no row.
CREATE FUNCTION msp_SCandidateRows(p_ids text) RETURNS SETOF candidate_row
LANGUAGE sql STABLE AS $$
  SELECT cr.*
    FROM unnest(string_to_array(coalesce(p_ids, ''), ',')::int[]) WITH ORDINALITY AS wanted(id, place)
    JOIN candidate_row cr ON cr.id = wanted.id
   ORDER BY wanted.place
$$;
