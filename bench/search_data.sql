-- Generated candidates for the database benchmarks, made inside the database:
-- SELECT kv_bench_generate(candidates, skills_each), each candidate with that
-- many skills and two employment periods. Every value comes from a
-- hash of the row number, so each run searches the same data. First names and
-- skills are the seed's. The popularity of a skill, and of a state, falls
-- with its rank (rank r of n is drawn with probability (sqrt(r+1) - sqrt(r)) /
-- sqrt(n)), as a few skills appear on most resumes and most skills on few.

-- A number in [0, 1) from a row number and a salt.
CREATE FUNCTION kv_bench_unit(p_row bigint, p_salt int) RETURNS float8
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (hashint8extended(p_row, p_salt) & 2147483647)::float8 / 2147483648.0
$$;

CREATE FUNCTION kv_bench_pick(p_row bigint, p_salt int, p_count int) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT floor(kv_bench_unit(p_row, p_salt) * p_count)::int
$$;

CREATE FUNCTION kv_bench_generate(p_candidates int, p_skills int) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_first_names int;
  v_skills int;
  v_states int;
  v_syllables text[] := ARRAY['an', 'bel', 'car', 'dor', 'el', 'fen', 'gar', 'hol', 'ing', 'jor', 'kel', 'lan',
                              'mar', 'nor', 'or', 'pen', 'quin', 'ros', 'son', 'tal', 'ul', 'ver', 'wil', 'xan',
                              'yor', 'zel', 'ber', 'ston', 'ley', 'ford'];
  v_titles text[] := ARRAY['Software Engineer', 'Senior Software Engineer', 'Java Developer', 'Project Manager',
                           'Business Analyst', 'QA Engineer', 'Database Administrator', 'Network Engineer',
                           'Accountant', 'Registered Nurse', 'Sales Manager', 'Data Scientist'];
  v_indexes text[];
  v_index text;
BEGIN
  -- Loading is far faster without the secondary indexes: they are dropped
  -- and made again from their own definitions.
  SELECT array_agg(pg_get_indexdef(i.indexrelid)) INTO v_indexes
    FROM pg_index i
   WHERE i.indrelid IN ('candidate'::regclass, 'candidate_skill'::regclass, 'employment'::regclass)
     AND NOT i.indisprimary;
  FOR v_index IN SELECT c.relname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid
                  WHERE i.indrelid IN ('candidate'::regclass, 'candidate_skill'::regclass, 'employment'::regclass)
                    AND NOT i.indisprimary LOOP
    EXECUTE format('DROP INDEX %I', v_index);
  END LOOP;

  CREATE TEMP TABLE bench_first_name ON COMMIT DROP AS
    SELECT (row_number() OVER (ORDER BY id) - 1)::int AS k, name::text AS name FROM first_name;
  CREATE TEMP TABLE bench_skill ON COMMIT DROP AS
    SELECT (row_number() OVER (ORDER BY hashtext(name::text), id) - 1)::int AS k, name::text AS name
      FROM master_skill WHERE group_id <> id;
  CREATE TEMP TABLE bench_state ON COMMIT DROP AS
    SELECT (row_number() OVER (ORDER BY id) - 1)::int AS k, short_name::text AS name FROM state;
  SELECT count(*) INTO v_first_names FROM bench_first_name;
  SELECT count(*) INTO v_skills FROM bench_skill;
  SELECT count(*) INTO v_states FROM bench_state;

  INSERT INTO candidate (id, first_name, last_name, email, r_state, total_experience, average_job_tenure,
                         salary, job_title, receive_date, status, parsed, employment_location, education_location)
  SELECT g.i, f.name,
         initcap(v_syllables[1 + kv_bench_pick(g.i, 2, 30)] || v_syllables[1 + kv_bench_pick(g.i, 3, 30)]
                 || v_syllables[1 + kv_bench_pick(g.i, 4, 30)]),
         'candidate' || g.i || '@example.com', s.name,
         round((kv_bench_unit(g.i, 5) * 30)::numeric, 1), round((kv_bench_unit(g.i, 6) * 6)::numeric, 1),
         20000 + kv_bench_pick(g.i, 7, 180) * 1000, v_titles[1 + kv_bench_pick(g.i, 8, 12)],
         timestamp '2016-01-01' + kv_bench_unit(g.i, 9) * interval '3650 days', 0, 1,
         1 + kv_bench_pick(g.i, 10, 6), 1 + kv_bench_pick(g.i, 11, 3)
    FROM generate_series(1, p_candidates) AS g(i)
    JOIN bench_first_name f ON f.k = kv_bench_pick(g.i, 1, v_first_names)
    JOIN bench_state s ON s.k = floor(v_states * power(kv_bench_unit(g.i, 12), 2))::int;

  INSERT INTO candidate_skill (candidate_id, skill, years, last_year)
  SELECT g.i, k.name, round((0.5 + kv_bench_unit(g.i * 64 + j, 21) * 14.5)::numeric, 1),
         1995 + kv_bench_pick(g.i * 64 + j, 22, 32)
    FROM generate_series(1, p_candidates) AS g(i)
   CROSS JOIN generate_series(1, p_skills) AS j
    JOIN bench_skill k ON k.k = floor(v_skills * power(kv_bench_unit(g.i * 64 + j, 20), 2))::int;

  INSERT INTO employment (candidate_id, begin_date, end_date, title, companies, skills)
  SELECT g.i, timestamp '1995-01-01' + kv_bench_unit(g.i * 4 + j, 30) * interval '7000 days',
         timestamp '2015-01-01' + kv_bench_unit(g.i * 4 + j, 31) * interval '3000 days',
         v_titles[1 + kv_bench_pick(g.i * 4 + j, 32, 12)], 'Company ' || kv_bench_pick(g.i * 4 + j, 33, 5000), ''
    FROM generate_series(1, p_candidates) AS g(i)
   CROSS JOIN generate_series(1, 2) AS j;

  FOREACH v_index IN ARRAY coalesce(v_indexes, '{}') LOOP
    EXECUTE v_index;
  END LOOP;
  PERFORM setval(pg_get_serial_sequence('candidate', 'id'), p_candidates);
END $$;
