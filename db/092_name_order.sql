-- Sorting a large found result by name reads the names in their order from
-- an index rather than reading every candidate and sorting what it finds.

-- The text the result list shows in its name column: the name, or the
-- sender without one.
CREATE FUNCTION kv_list_name(p_first_name text, p_last_name text, p_from citext) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN p_first_name = '' AND p_last_name = '' THEN coalesce(p_from::text, '')
              ELSE p_first_name || ' ' || p_last_name END
$$;

-- The filled names in the order the list sorts them (as text, without
-- regard to case), with what an index-only scan needs to find them.
CREATE INDEX candidate_list_name ON candidate ((lower(kv_list_name(first_name, last_name, from1)) COLLATE "C"))
  INCLUDE (id, first_name, last_name, from1)
  WHERE btrim(kv_list_name(first_name, last_name, from1), E' \t\r\n\v\f') <> '';

-- The places (from 1) of a comma-separated id list in the order the result
-- list gives its rows when sorted by the column p_column (as
-- kv_result_cells numbers them), ascending unless p_ascending is 0. As the
-- list sorts its texts: a column whose filled cells all read as numbers
-- sorts by value, one whose filled cells all read as dates ("mm.dd.yyyy") by
-- date, any other by text in lower case; cells empty but for blanks come
-- last either way; rows that compare equal keep the list's order. The date
-- and experience columns always hold dates and numbers.
CREATE OR REPLACE FUNCTION msp_SCandidateOrder(p_ids text, p_column int, p_ascending int) RETURNS TABLE (place int)
LANGUAGE plpgsql STABLE
-- Plans fit each list's own ids (a plan for any list would look up a large
-- one id by id); compiling the plans would cost more than it saves; the rows
-- are sorted in memory.
SET plan_cache_mode = force_custom_plan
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
  v_ids int[];
BEGIN
  IF p_column IS NULL OR p_column NOT BETWEEN 0 AND 8 THEN
    RAISE EXCEPTION 'msp_SCandidateOrder: no result list column %', p_column;
  END IF;

  -- Names sort as text once one filled name reads as neither a number nor a
  -- date; the names are then read in their order from candidate_list_name,
  -- and each place takes the rank of its name (equal names one rank, in the
  -- places' order; empty names and ids no longer stored last, in order).
  IF p_column = 0 THEN
    v_ids := string_to_array(coalesce(p_ids, ''), ',')::int[];
    IF EXISTS (SELECT 1
                 FROM (SELECT btrim(kv_list_name(c.first_name, c.last_name, c.from1), c_blanks) AS value
                         -- unnest() in the select list yields the ids one by one: the first
                         -- witness ends the look
                         FROM (SELECT unnest(v_ids) AS id) AS w JOIN candidate c ON c.id = w.id) AS t
                WHERE t.value <> '' AND t.value !~ c_number AND t.value !~ c_date) THEN
      RETURN QUERY
      WITH ranked AS (
        SELECT c.id,
               dense_rank() OVER (ORDER BY lower(kv_list_name(c.first_name, c.last_name, c.from1)) COLLATE "C") AS name_rank
          FROM candidate c
         WHERE c.id = ANY (v_ids)
           -- the index's own condition, written out so that the planner sees it holds
           AND btrim(kv_list_name(c.first_name, c.last_name, c.from1), E' \t\r\n\v\f') <> '')
      SELECT w.place::int
        FROM unnest(v_ids) WITH ORDINALITY AS w(id, place)
        LEFT JOIN ranked r ON r.id = w.id
       ORDER BY CASE WHEN p_ascending <> 0 THEN r.name_rank ELSE -r.name_rank END NULLS LAST, w.place;
      RETURN;
    END IF;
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
