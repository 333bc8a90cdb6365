-- A wide list sorted by name comes marked in bits beside its ids: the
-- ordered read of candidate_list_name then tests each entry's id with one
-- bit lookup instead of a probe of the ids' hash table, which took most of
-- the read's time, and the list's text need not be read at all.

DROP FUNCTION msp_SCandidateOrder(text, int, int);

-- The stored candidates of a comma-separated id list whose cell of the
-- result list column p_column (as kv_result_cells numbers them) is filled,
-- in the order the list gives its rows when sorted by that column, ascending
-- unless p_ascending is 0, each with the rank of its cell: equal cells share
-- a rank, the ranks run from 1 up without gaps. As the list sorts its texts:
-- a column whose filled cells all read as numbers sorts by value, one whose
-- filled cells all read as dates ("mm.dd.yyyy") by date, any other by text in
-- lower case. Cells empty but for blanks and ids no longer stored give no
-- row; an id the list gives twice may come back twice. The date and
-- experience columns always hold dates and numbers.
-- p_marks, unless NULL or empty, holds the same ids as bits: id n is bit
-- n % 8 (the lowest first) of byte n / 8; ids beyond its end are not listed.

CREATE FUNCTION msp_SCandidateOrder(p_ids text, p_column int, p_ascending int, p_marks bytea DEFAULT NULL)
RETURNS TABLE (id int, sort_rank int)
LANGUAGE plpgsql STABLE
-- Plans hold each list's own ids (the planner knows the list's length, and
-- a wide list's ids are hashed once); compiling the plans would cost more
-- than it saves; the rows are sorted in memory; a wide list's names are read
-- in their order by one process.
SET plan_cache_mode = force_custom_plan
SET jit = off
SET work_mem = '64MB'
SET max_parallel_workers_per_gather = 0
AS $$
DECLARE
  c_blanks CONSTANT text := E' \t\r\n\v\f';
  c_number CONSTANT text := '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$';
  c_date CONSTANT text := '^(0[1-9]|1[0-2])\.(0[1-9]|[12][0-9]|3[01])\.[0-9]{4}$';
  v_ids int[];
  v_places int[];
  v_cells text[];
  v_filled boolean;
  v_numbers boolean;
  v_dates boolean;
  v_marked boolean;
  v_last_mark bigint;
  v_text boolean := false;
BEGIN
  IF p_column IS NULL OR p_column NOT BETWEEN 0 AND 8 THEN
    RAISE EXCEPTION 'msp_SCandidateOrder: no result list column %', p_column;
  END IF;

  -- A list marked in bits that is no short one (see below), sorted by name,
  -- is read by its bits alone; any other by its ids.
  v_marked := p_column = 0 AND coalesce(octet_length(p_marks), 0) > 0
              AND bit_count(p_marks) * 64 >= (SELECT c.reltuples FROM pg_class c WHERE c.oid = 'candidate'::regclass);
  v_last_mark := 8 * octet_length(p_marks)::bigint - 1;
  IF NOT v_marked THEN
    -- The list as an array literal: read in one pass, where splitting the
    -- text and casting each part costs several times as much for a wide list.
    v_ids := ('{' || coalesce(p_ids, '') || '}')::int[];
  END IF;

  -- Names sort as text once one filled name reads as neither a number nor a
  -- date (unnest() in the select list yields the ids one by one, and a
  -- marked list's candidates come one by one: the first witness ends the
  -- look).
  IF p_column = 0 AND v_marked THEN
    v_text := EXISTS (
      SELECT 1
        FROM candidate c
       WHERE btrim(kv_list_name(c.first_name, c.last_name, c.from1), c_blanks) <> ''
         AND CASE WHEN c.id BETWEEN 0 AND v_last_mark THEN get_bit(p_marks, c.id) = 1 ELSE false END
         AND btrim(kv_list_name(c.first_name, c.last_name, c.from1), c_blanks) !~ c_number
         AND btrim(kv_list_name(c.first_name, c.last_name, c.from1), c_blanks) !~ c_date);
  ELSIF p_column = 0 THEN
    v_text := EXISTS (
      SELECT 1
        FROM (SELECT btrim(kv_list_name(c.first_name, c.last_name, c.from1), c_blanks) AS value
                FROM (SELECT unnest(v_ids) AS id) AS w JOIN candidate c ON c.id = w.id) AS t
       WHERE t.value <> '' AND t.value !~ c_number AND t.value !~ c_date);
  END IF;

  IF v_text THEN
    -- A wide marked list: candidate_list_name is read whole in its order
    -- (either way), each entry's id tested against its bit; the ranks follow
    -- the order read, nothing is sorted. The index's own condition is
    -- written out so that the planner sees it holds.
    IF v_marked AND p_ascending <> 0 THEN
      RETURN QUERY
      SELECT c.id, (dense_rank() OVER (ORDER BY lower(kv_list_name(c.first_name, c.last_name, c.from1)) COLLATE "C"))::int
        FROM candidate c
       WHERE btrim(kv_list_name(c.first_name, c.last_name, c.from1), E' \t\r\n\v\f') <> ''
         AND CASE WHEN c.id BETWEEN 0 AND v_last_mark THEN get_bit(p_marks, c.id) = 1 ELSE false END
       ORDER BY lower(kv_list_name(c.first_name, c.last_name, c.from1)) COLLATE "C";
    ELSIF v_marked THEN
      RETURN QUERY
      SELECT c.id, (dense_rank() OVER (ORDER BY lower(kv_list_name(c.first_name, c.last_name, c.from1)) COLLATE "C" DESC))::int
        FROM candidate c
       WHERE btrim(kv_list_name(c.first_name, c.last_name, c.from1), E' \t\r\n\v\f') <> ''
         AND CASE WHEN c.id BETWEEN 0 AND v_last_mark THEN get_bit(p_marks, c.id) = 1 ELSE false END
       ORDER BY lower(kv_list_name(c.first_name, c.last_name, c.from1)) COLLATE "C" DESC;
    ELSIF cardinality(v_ids) * 64 < (SELECT c.reltuples FROM pg_class c WHERE c.oid = 'candidate'::regclass) THEN
      -- A short list (fewer ids than one in 64 of the stored candidates, as
      -- the table's statistics count them): each id's name is looked up by
      -- the primary key, one by one (OFFSET 0 keeps the lookups apart from
      -- the list), and the names found are sorted.
      IF p_ascending <> 0 THEN
        RETURN QUERY
        SELECT n.id, (dense_rank() OVER (ORDER BY n.name_key))::int
          FROM unnest(v_ids) AS w(id),
               LATERAL (SELECT c.id, lower(kv_list_name(c.first_name, c.last_name, c.from1)) COLLATE "C" AS name_key
                          FROM candidate c
                         WHERE c.id = w.id
                           AND btrim(kv_list_name(c.first_name, c.last_name, c.from1), E' \t\r\n\v\f') <> ''
                        OFFSET 0) AS n
         ORDER BY n.name_key;
      ELSE
        RETURN QUERY
        SELECT n.id, (dense_rank() OVER (ORDER BY n.name_key DESC))::int
          FROM unnest(v_ids) AS w(id),
               LATERAL (SELECT c.id, lower(kv_list_name(c.first_name, c.last_name, c.from1)) COLLATE "C" AS name_key
                          FROM candidate c
                         WHERE c.id = w.id
                           AND btrim(kv_list_name(c.first_name, c.last_name, c.from1), E' \t\r\n\v\f') <> ''
                        OFFSET 0) AS n
         ORDER BY n.name_key DESC;
      END IF;
    -- A wide list: candidate_list_name is read whole in its order (either
    -- way), each entry's id looked for in the list's ids, hashed once; the
    -- ranks follow the order read, nothing is sorted. The list is tested
    -- under coalesce() so that the planner does not weigh each of its ids on
    -- its own, which takes long for a wide one. The index's own condition is
    -- written out so that the planner sees it holds.
    ELSIF p_ascending <> 0 THEN
      RETURN QUERY
      SELECT c.id, (dense_rank() OVER (ORDER BY lower(kv_list_name(c.first_name, c.last_name, c.from1)) COLLATE "C"))::int
        FROM candidate c
       WHERE btrim(kv_list_name(c.first_name, c.last_name, c.from1), E' \t\r\n\v\f') <> ''
         AND coalesce(c.id = ANY (v_ids), false)
       ORDER BY lower(kv_list_name(c.first_name, c.last_name, c.from1)) COLLATE "C";
    ELSE
      RETURN QUERY
      SELECT c.id, (dense_rank() OVER (ORDER BY lower(kv_list_name(c.first_name, c.last_name, c.from1)) COLLATE "C" DESC))::int
        FROM candidate c
       WHERE btrim(kv_list_name(c.first_name, c.last_name, c.from1), E' \t\r\n\v\f') <> ''
         AND coalesce(c.id = ANY (v_ids), false)
       ORDER BY lower(kv_list_name(c.first_name, c.last_name, c.from1)) COLLATE "C" DESC;
    END IF;
    RETURN;
  END IF;

  IF v_ids IS NULL THEN
    v_ids := ('{' || coalesce(p_ids, '') || '}')::int[];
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
    SELECT v_ids[k.place], (dense_rank() OVER (ORDER BY k.number, k.word COLLATE "C"))::int
      FROM kv_sort_keys(v_places, v_cells, v_numbers, v_dates) k
     WHERE NOT k.empty
     ORDER BY k.number, k.word COLLATE "C";
  ELSE
    RETURN QUERY
    SELECT v_ids[k.place], (dense_rank() OVER (ORDER BY k.number DESC, k.word COLLATE "C" DESC))::int
      FROM kv_sort_keys(v_places, v_cells, v_numbers, v_dates) k
     WHERE NOT k.empty
     ORDER BY k.number DESC, k.word COLLATE "C" DESC;
  END IF;
END $$;
