-- Moves the seed reference data from the staging tables, which the steps
-- before this one create and fill from db/seed/, into the reference tables
-- (020), then drops the staging tables.
--
-- Staging rows are text; lists inside a field are separated by "|". Names are
-- trimmed and compared case-insensitively; blank names, repeated entries and
-- synonyms equal to their entry's name are left out (of names that differ
-- only in case, the first in the file is kept), and entries already in the
-- tables are not added again. Every step is one set-based statement.

-- The distinct, trimmed, non-blank items of a "|"-separated list.
CREATE FUNCTION kv_seed_items(p_list text) RETURNS SETOF citext
LANGUAGE sql IMMUTABLE AS $$
  SELECT DISTINCT btrim(item)::citext FROM string_to_table(p_list, '|') AS item WHERE btrim(item) <> ''
$$;

-- A trimmed name; NULL for a blank one.
CREATE FUNCTION kv_seed_name(p_text text) RETURNS citext
LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(btrim(p_text), '')::citext
$$;

-- A ZIP code of five digits; one that lost its leading zeros gets them back.
CREATE FUNCTION kv_seed_zip(p_text text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN btrim(p_text) ~ '^[0-9]{3,5}$' THEN lpad(btrim(p_text), 5, '0') END
$$;

-- Loads the staging tables' rows into the reference tables (the staging
-- tables are read, not changed).
CREATE FUNCTION kv_load_seed() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  -- Industries: those listed and those the skills, titles and companies name.
  INSERT INTO industry (name)
  SELECT DISTINCT ON (name) name FROM (
    SELECT kv_seed_name(name) AS name, 0 AS source, ctid AS line FROM seed_industry
    UNION ALL SELECT kv_seed_name(industry), 1, ctid FROM seed_skill
    UNION ALL SELECT kv_seed_name(industry), 2, ctid FROM seed_title
    UNION ALL SELECT kv_seed_name(industry), 3, ctid FROM seed_company
  ) named
  WHERE name IS NOT NULL AND NOT EXISTS (SELECT 1 FROM industry i WHERE i.name = named.name)
  ORDER BY name, source, line;

  CREATE TEMP TABLE seed_industry_id ON COMMIT DROP AS
  SELECT DISTINCT ON (name) id, name FROM industry ORDER BY name, id;

  -- Companies and job titles by industry, with their synonyms.
  INSERT INTO company (industry_id, name)
  SELECT DISTINCT ON (i.id, kv_seed_name(s.company)) i.id, kv_seed_name(s.company)
    FROM seed_company s JOIN seed_industry_id i ON i.name = kv_seed_name(s.industry)
   WHERE kv_seed_name(s.company) IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM company c WHERE c.industry_id = i.id AND c.name = kv_seed_name(s.company))
   ORDER BY i.id, kv_seed_name(s.company), s.ctid;

  INSERT INTO company_synonym (company_id, name)
  SELECT DISTINCT ON (c.id, item) c.id, item
    FROM seed_company s JOIN seed_industry_id i ON i.name = kv_seed_name(s.industry)
    JOIN (SELECT DISTINCT ON (industry_id, name) id, industry_id, name FROM company ORDER BY industry_id, name, id) c
      ON c.industry_id = i.id AND c.name = kv_seed_name(s.company)
    CROSS JOIN LATERAL kv_seed_items(s.synonyms) AS item
   WHERE item <> c.name
     AND NOT EXISTS (SELECT 1 FROM company_synonym x WHERE x.company_id = c.id AND x.name = item)
   ORDER BY 1, 2, s.ctid;

  INSERT INTO title (industry_id, name)
  SELECT DISTINCT ON (i.id, kv_seed_name(s.title)) i.id, kv_seed_name(s.title)
    FROM seed_title s JOIN seed_industry_id i ON i.name = kv_seed_name(s.industry)
   WHERE kv_seed_name(s.title) IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM title t WHERE t.industry_id = i.id AND t.name = kv_seed_name(s.title))
   ORDER BY i.id, kv_seed_name(s.title), s.ctid;

  INSERT INTO title_synonym (title_id, name)
  SELECT DISTINCT ON (t.id, item) t.id, item
    FROM seed_title s JOIN seed_industry_id i ON i.name = kv_seed_name(s.industry)
    JOIN (SELECT DISTINCT ON (industry_id, name) id, industry_id, name FROM title ORDER BY industry_id, name, id) t
      ON t.industry_id = i.id AND t.name = kv_seed_name(s.title)
    CROSS JOIN LATERAL kv_seed_items(s.synonyms) AS item
   WHERE item <> t.name
     AND NOT EXISTS (SELECT 1 FROM title_synonym x WHERE x.title_id = t.id AND x.name = item)
   ORDER BY 1, 2, s.ctid;

  -- Skill groups first (each a master skill that is its own group), then the
  -- skills, members carrying their group's id; a skill named as its group is
  -- the group itself. A skill listed in two groups joins the first by name.
  INSERT INTO master_skill (id, industry_id, name, group_id)
  SELECT id, industry_id, name, id FROM (
    SELECT nextval('master_skill_id_seq')::int AS id, industry_id, name FROM (
      SELECT DISTINCT ON (i.id, kv_seed_name(s.skill_group)) i.id AS industry_id, kv_seed_name(s.skill_group) AS name
        FROM seed_skill s JOIN seed_industry_id i ON i.name = kv_seed_name(s.industry)
       WHERE kv_seed_name(s.skill_group) IS NOT NULL
         AND NOT EXISTS (SELECT 1 FROM master_skill m
                          WHERE m.industry_id = i.id AND m.name = kv_seed_name(s.skill_group))
       ORDER BY i.id, kv_seed_name(s.skill_group), s.ctid
    ) named
  ) numbered;

  INSERT INTO master_skill (industry_id, name, group_id)
  SELECT industry_id, name, group_id FROM (
    SELECT DISTINCT ON (i.id, kv_seed_name(s.skill))
           i.id AS industry_id, kv_seed_name(s.skill) AS name, coalesce(g.id, 0) AS group_id
      FROM seed_skill s JOIN seed_industry_id i ON i.name = kv_seed_name(s.industry)
      LEFT JOIN master_skill g
        ON g.industry_id = i.id AND g.group_id = g.id AND g.name = kv_seed_name(s.skill_group)
     WHERE kv_seed_name(s.skill) IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM master_skill m WHERE m.industry_id = i.id AND m.name = kv_seed_name(s.skill))
     ORDER BY i.id, kv_seed_name(s.skill), g.name NULLS LAST, g.id, s.ctid
  ) skill
  ORDER BY industry_id, name;

  INSERT INTO master_skill_synonym (skill_id, name)
  SELECT DISTINCT ON (m.id, item) m.id, item
    FROM seed_skill s JOIN seed_industry_id i ON i.name = kv_seed_name(s.industry)
    JOIN (SELECT DISTINCT ON (industry_id, name) id, industry_id, name FROM master_skill
           ORDER BY industry_id, name, id) m
      ON m.industry_id = i.id AND m.name = kv_seed_name(s.skill)
    CROSS JOIN LATERAL kv_seed_items(s.synonyms) AS item
   WHERE item <> m.name
     AND NOT EXISTS (SELECT 1 FROM master_skill_synonym x WHERE x.skill_id = m.id AND x.name = item)
   ORDER BY 1, 2, s.ctid;

  -- Countries, first names, education levels and subjects, with their synonyms.
  INSERT INTO country (name)
  SELECT DISTINCT ON (kv_seed_name(s.name)) kv_seed_name(s.name) FROM seed_country s
   WHERE kv_seed_name(s.name) IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM country c WHERE c.name = kv_seed_name(s.name))
   ORDER BY kv_seed_name(s.name), s.ctid;

  INSERT INTO country_synonym (country_id, name)
  SELECT DISTINCT ON (c.id, item) c.id, item
    FROM seed_country s
    JOIN (SELECT DISTINCT ON (name) id, name FROM country ORDER BY name, id) c ON c.name = kv_seed_name(s.name)
    CROSS JOIN LATERAL kv_seed_items(s.synonyms) AS item
   WHERE item <> c.name
     AND NOT EXISTS (SELECT 1 FROM country_synonym x WHERE x.country_id = c.id AND x.name = item)
   ORDER BY 1, 2, s.ctid;

  INSERT INTO first_name (name)
  SELECT DISTINCT ON (kv_seed_name(s.name)) kv_seed_name(s.name) FROM seed_first_name s
   WHERE kv_seed_name(s.name) IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM first_name f WHERE f.name = kv_seed_name(s.name))
   ORDER BY kv_seed_name(s.name), s.ctid;

  INSERT INTO first_name_synonym (first_name_id, name)
  SELECT DISTINCT ON (f.id, item) f.id, item
    FROM seed_first_name s
    JOIN (SELECT DISTINCT ON (name) id, name FROM first_name ORDER BY name, id) f ON f.name = kv_seed_name(s.name)
    CROSS JOIN LATERAL kv_seed_items(s.synonyms) AS item
   WHERE item <> f.name
     AND NOT EXISTS (SELECT 1 FROM first_name_synonym x WHERE x.first_name_id = f.id AND x.name = item)
   ORDER BY 1, 2, s.ctid;

  -- In rank order, so that the ids (the order the levels are listed in) follow it.
  INSERT INTO education_level (name, level_order)
  SELECT name, level_order FROM (
    SELECT DISTINCT ON (kv_seed_name(s.name)) kv_seed_name(s.name) AS name, coalesce(s.level_order, 0) AS level_order
      FROM seed_education_level s
     WHERE kv_seed_name(s.name) IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM education_level e WHERE e.name = kv_seed_name(s.name))
     ORDER BY kv_seed_name(s.name), s.ctid) AS levels
   ORDER BY level_order, name;

  INSERT INTO education_level_synonym (level_id, name)
  SELECT DISTINCT ON (e.id, item) e.id, item
    FROM seed_education_level s
    JOIN (SELECT DISTINCT ON (name) id, name FROM education_level ORDER BY name, id) e
      ON e.name = kv_seed_name(s.name)
    CROSS JOIN LATERAL kv_seed_items(s.synonyms) AS item
   WHERE item <> e.name
     AND NOT EXISTS (SELECT 1 FROM education_level_synonym x WHERE x.level_id = e.id AND x.name = item)
   ORDER BY 1, 2, s.ctid;

  INSERT INTO education_subject (name)
  SELECT DISTINCT ON (kv_seed_name(s.name)) kv_seed_name(s.name) FROM seed_education_subject s
   WHERE kv_seed_name(s.name) IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM education_subject e WHERE e.name = kv_seed_name(s.name))
   ORDER BY kv_seed_name(s.name), s.ctid;

  INSERT INTO education_subject_synonym (subject_id, name)
  SELECT DISTINCT ON (e.id, item) e.id, item
    FROM seed_education_subject s
    JOIN (SELECT DISTINCT ON (name) id, name FROM education_subject ORDER BY name, id) e
      ON e.name = kv_seed_name(s.name)
    CROSS JOIN LATERAL kv_seed_items(s.synonyms) AS item
   WHERE item <> e.name
     AND NOT EXISTS (SELECT 1 FROM education_subject_synonym x WHERE x.subject_id = e.id AND x.name = item)
   ORDER BY 1, 2, s.ctid;

  -- States by their two-letter code, with their area codes, and one
  -- location per ZIP code of a known state.
  INSERT INTO state (short_name, full_name)
  SELECT DISTINCT ON (upper(btrim(s.code))) upper(btrim(s.code)), coalesce(kv_seed_name(s.name), '')
    FROM seed_state s
   WHERE kv_seed_name(s.code) IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM state x WHERE x.short_name = btrim(s.code)::citext)
   ORDER BY upper(btrim(s.code)), s.name;

  CREATE TEMP TABLE seed_state_id ON COMMIT DROP AS
  SELECT DISTINCT ON (short_name) id, short_name FROM state ORDER BY short_name, id;

  INSERT INTO area (state_id, area_code)
  SELECT DISTINCT st.id, item::text
    FROM seed_state s JOIN seed_state_id st ON st.short_name = kv_seed_name(s.code)
    CROSS JOIN LATERAL kv_seed_items(s.area_codes) AS item
   WHERE NOT EXISTS (SELECT 1 FROM area a WHERE a.state_id = st.id AND a.area_code = item::text)
   ORDER BY 1, 2;

  INSERT INTO location (state_id, name, zip_code, county)
  SELECT DISTINCT ON (st.id, kv_seed_zip(z.zip), kv_seed_name(z.place))
         st.id, kv_seed_name(z.place), kv_seed_zip(z.zip), nullif(btrim(z.county), '')
    FROM seed_zip z JOIN seed_state_id st ON st.short_name = kv_seed_name(z.state_code)
   WHERE kv_seed_zip(z.zip) IS NOT NULL AND kv_seed_name(z.place) IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM location l
                      WHERE l.zip_code = kv_seed_zip(z.zip) AND l.state_id = st.id AND l.name = kv_seed_name(z.place))
   ORDER BY st.id, kv_seed_zip(z.zip), kv_seed_name(z.place);

  DROP TABLE seed_industry_id, seed_state_id;
END $$;

SELECT kv_load_seed();

DROP TABLE seed_industry, seed_skill, seed_title, seed_company, seed_country, seed_first_name,
  seed_education_level, seed_education_subject, seed_state, seed_zip;
