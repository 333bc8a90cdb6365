-- Procedures of the reference tables. Parameters are p_ names so that they
-- never clash with column names; callers bind by position.
--
-- An editable table loads with its synonyms in one query: one row per
-- synonym ("id", "name", "id_syn", "name_syn", the table's own columns), the
-- rows of one entry adjacent, an entry without synonyms as one row whose
-- synonym columns are NULL. An insert-or-update changes the row whose id it
-- gets, or inserts one when there is none (a new entry comes with -1), and
-- returns the row's id in idret. The parser's lists ("msp_SLine…") give the
-- main entries first (SubId 0), then the synonyms (SubId = their entry's id).

-- Industries. Every industry, whatever project is asked for.
CREATE FUNCTION msp_SIndustry(p_project int) RETURNS TABLE ("id" int, "Status" boolean, "name" text)
LANGUAGE sql STABLE AS $$
  SELECT id, status, name::text FROM industry ORDER BY name, id
$$;

CREATE FUNCTION msp_IUIndustry(p_id int, p_name text, p_status int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE industry SET name = p_name, status = coalesce(p_status, 1) <> 0 WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO industry (name, status) VALUES (p_name, coalesce(p_status, 1) <> 0) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_IUIndustry2(p_id int, p_name text, p_status int, OUT idret int)
LANGUAGE sql AS $$
  SELECT msp_IUIndustry(p_id, p_name, p_status)
$$;

-- The companies, titles and master skills of an industry go with it.
CREATE FUNCTION msp_DIndustry(p_id int) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM company WHERE industry_id = p_id;
  DELETE FROM title WHERE industry_id = p_id;
  DELETE FROM master_skill WHERE industry_id = p_id;
  DELETE FROM industry WHERE id = p_id;
END $$;

-- Companies.
CREATE FUNCTION msp_SCompany(p_industry int)
RETURNS TABLE ("id" int, "name" text, "id_syn" int, "name_syn" text)
LANGUAGE sql STABLE AS $$
  SELECT c.id, c.name::text, s.id, s.name::text
    FROM company c LEFT JOIN company_synonym s ON s.company_id = c.id
   WHERE c.industry_id = p_industry
   ORDER BY c.id, s.id
$$;

CREATE FUNCTION msp_IUCompany(p_id int, p_industry int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE company SET industry_id = coalesce(p_industry, 0), name = p_name WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO company (industry_id, name) VALUES (coalesce(p_industry, 0), p_name) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DCompany(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM company WHERE id = p_id
$$;

CREATE FUNCTION msp_IUCompanySynonym(p_id int, p_parent int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE company_synonym SET company_id = p_parent, name = p_name WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO company_synonym (company_id, name) VALUES (p_parent, p_name) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DCompanySyn(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM company_synonym WHERE id = p_id
$$;

CREATE FUNCTION msp_SLineCompany() RETURNS TABLE ("id" int, "SubId" int, "IndustryId" int, "Name" text)
LANGUAGE sql STABLE AS $$
  SELECT id, sub_id, industry_id, name FROM (
    SELECT 0 AS part, id, 0 AS sub_id, industry_id, name::text FROM company
    UNION ALL
    SELECT 1, s.id, s.company_id, c.industry_id, s.name::text
      FROM company_synonym s JOIN company c ON c.id = s.company_id
  ) line ORDER BY part, sub_id, id
$$;

-- Job titles.
CREATE FUNCTION msp_STitle(p_industry int)
RETURNS TABLE ("id" int, "name" text, "id_syn" int, "name_syn" text)
LANGUAGE sql STABLE AS $$
  SELECT t.id, t.name::text, s.id, s.name::text
    FROM title t LEFT JOIN title_synonym s ON s.title_id = t.id
   WHERE t.industry_id = p_industry
   ORDER BY t.id, s.id
$$;

CREATE FUNCTION msp_IUTitle(p_id int, p_industry int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE title SET industry_id = coalesce(p_industry, 0), name = p_name WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO title (industry_id, name) VALUES (coalesce(p_industry, 0), p_name) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DTitle(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM title WHERE id = p_id
$$;

CREATE FUNCTION msp_IUTitleSynonym(p_id int, p_parent int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE title_synonym SET title_id = p_parent, name = p_name WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO title_synonym (title_id, name) VALUES (p_parent, p_name) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DTitleSyn(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM title_synonym WHERE id = p_id
$$;

CREATE FUNCTION msp_SLineTitle() RETURNS TABLE ("id" int, "SubId" int, "IndustryId" int, "Name" text)
LANGUAGE sql STABLE AS $$
  SELECT id, sub_id, industry_id, name FROM (
    SELECT 0 AS part, id, 0 AS sub_id, industry_id, name::text FROM title
    UNION ALL
    SELECT 1, s.id, s.title_id, t.industry_id, s.name::text FROM title_synonym s JOIN title t ON t.id = s.title_id
  ) line ORDER BY part, sub_id, id
$$;

-- Master skills and skill groups.
CREATE FUNCTION msp_SMasterSkill(p_industry int)
RETURNS TABLE ("id" int, "GroupId" int, "name" text, "id_syn" int, "name_syn" text)
LANGUAGE sql STABLE AS $$
  SELECT m.id, m.group_id, m.name::text, s.id, s.name::text
    FROM master_skill m LEFT JOIN master_skill_synonym s ON s.skill_id = m.id
   WHERE m.industry_id = p_industry
   ORDER BY m.id, s.id
$$;

-- The group a skill is saved with: 0 (none, also for a negative value), the
-- skill's own id (it is a group) or the id of a group.
CREATE FUNCTION kv_checked_skill_group(p_id int, p_group int) RETURNS int
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF coalesce(p_group, 0) <= 0 THEN
    RETURN 0;
  END IF;
  IF p_group <> p_id AND NOT EXISTS (SELECT 1 FROM master_skill WHERE id = p_group AND group_id = id) THEN
    RAISE EXCEPTION 'There is no skill group %', p_group;
  END IF;
  RETURN p_group;
END $$;

-- A group that stops being one frees its members.
CREATE FUNCTION msp_IUMasterSkill(p_id int, p_industry int, p_name text, p_group int, OUT idret int)
LANGUAGE plpgsql AS $$
DECLARE
  grouped int := kv_checked_skill_group(p_id, p_group);
BEGIN
  UPDATE master_skill SET industry_id = coalesce(p_industry, 0), name = p_name, group_id = grouped
   WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO master_skill (industry_id, name, group_id) VALUES (coalesce(p_industry, 0), p_name, grouped)
    RETURNING id INTO idret;
  ELSIF grouped <> idret THEN
    UPDATE master_skill SET group_id = 0 WHERE group_id = idret AND id <> idret;
  END IF;
END $$;

-- A new skill group: a master skill that is its own group.
CREATE FUNCTION msp_IMasterSkillGroup(p_industry int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  idret := nextval('master_skill_id_seq');
  INSERT INTO master_skill (id, industry_id, name, group_id) VALUES (idret, coalesce(p_industry, 0), p_name, idret);
END $$;

-- A removed group frees its members.
CREATE FUNCTION msp_DMasterSkill(p_id int) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE master_skill SET group_id = 0 WHERE group_id = p_id AND id <> p_id;
  DELETE FROM master_skill WHERE id = p_id;
END $$;

CREATE FUNCTION msp_IUSkillSynonym(p_id int, p_parent int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE master_skill_synonym SET skill_id = p_parent, name = p_name WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO master_skill_synonym (skill_id, name) VALUES (p_parent, p_name) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DSkillSyn(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM master_skill_synonym WHERE id = p_id
$$;

CREATE FUNCTION msp_SLineSkill() RETURNS TABLE ("id" int, "SubId" int, "Name" text, "IndustryId" int)
LANGUAGE sql STABLE AS $$
  SELECT id, sub_id, name, industry_id FROM (
    SELECT 0 AS part, id, 0 AS sub_id, name::text, industry_id FROM master_skill
    UNION ALL
    SELECT 1, s.id, s.skill_id, s.name::text, m.industry_id
      FROM master_skill_synonym s JOIN master_skill m ON m.id = s.skill_id
  ) line ORDER BY part, sub_id, id
$$;

-- The skill groups of an industry.
CREATE FUNCTION msp_SMasterSkillGroup(p_industry int) RETURNS TABLE ("id" int, "GroupId" int, "name" text)
LANGUAGE sql STABLE AS $$
  SELECT id, group_id, name::text FROM master_skill
   WHERE industry_id = p_industry AND group_id = id
   ORDER BY name, id
$$;

-- The members of a skill group.
CREATE FUNCTION msp_SLineGroupSkill(p_group int) RETURNS TABLE ("id" int, "IndustryId" int, "Name" text)
LANGUAGE sql STABLE AS $$
  SELECT id, industry_id, name::text FROM master_skill
   WHERE group_id = p_group AND id <> p_group
   ORDER BY name, id
$$;

-- Countries.
CREATE FUNCTION msp_SCountry() RETURNS TABLE ("id" int, "name" text, "id_syn" int, "name_syn" text)
LANGUAGE sql STABLE AS $$
  SELECT c.id, c.name::text, s.id, s.name::text
    FROM country c LEFT JOIN country_synonym s ON s.country_id = c.id
   ORDER BY c.id, s.id
$$;

CREATE FUNCTION msp_IUCountry(p_id int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE country SET name = p_name WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO country (name) VALUES (p_name) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DCountry(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM country WHERE id = p_id
$$;

CREATE FUNCTION msp_IUCountrySynonym(p_id int, p_parent int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE country_synonym SET country_id = p_parent, name = p_name WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO country_synonym (country_id, name) VALUES (p_parent, p_name) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DCountrySyn(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM country_synonym WHERE id = p_id
$$;

CREATE FUNCTION msp_SLineCountry() RETURNS TABLE ("id" int, "SubId" int, "Name" text)
LANGUAGE sql STABLE AS $$
  SELECT id, sub_id, name FROM (
    SELECT 0 AS part, id, 0 AS sub_id, name::text FROM country
    UNION ALL
    SELECT 1, id, country_id, name::text FROM country_synonym
  ) line ORDER BY part, sub_id, id
$$;

-- First names.
CREATE FUNCTION msp_SFirstName() RETURNS TABLE ("id" int, "name" text, "id_syn" int, "name_syn" text)
LANGUAGE sql STABLE AS $$
  SELECT f.id, f.name::text, s.id, s.name::text
    FROM first_name f LEFT JOIN first_name_synonym s ON s.first_name_id = f.id
   ORDER BY f.id, s.id
$$;

CREATE FUNCTION msp_IUFirstName(p_id int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE first_name SET name = p_name WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO first_name (name) VALUES (p_name) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DFirstName(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM first_name WHERE id = p_id
$$;

CREATE FUNCTION msp_IUFirstNameSynonym(p_id int, p_parent int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE first_name_synonym SET first_name_id = p_parent, name = p_name WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO first_name_synonym (first_name_id, name) VALUES (p_parent, p_name) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DFirstNameSynonym(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM first_name_synonym WHERE id = p_id
$$;

CREATE FUNCTION msp_SLineFirstName() RETURNS TABLE ("id" int, "SubId" int, "Name" text)
LANGUAGE sql STABLE AS $$
  SELECT id, sub_id, name FROM (
    SELECT 0 AS part, id, 0 AS sub_id, name::text FROM first_name
    UNION ALL
    SELECT 1, id, first_name_id, name::text FROM first_name_synonym
  ) line ORDER BY part, sub_id, id
$$;

-- Education levels; "LevelId" is the level's order number.
CREATE FUNCTION msp_SEducation()
RETURNS TABLE ("id" int, "LevelId" int, "name" text, "id_syn" int, "name_syn" text)
LANGUAGE sql STABLE AS $$
  SELECT e.id, e.level_order, e.name::text, s.id, s.name::text
    FROM education_level e LEFT JOIN education_level_synonym s ON s.level_id = e.id
   ORDER BY e.id, s.id
$$;

CREATE FUNCTION msp_IUEducation(p_id int, p_name text, p_level int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE education_level SET name = p_name, level_order = coalesce(p_level, 0) WHERE id = p_id
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO education_level (name, level_order) VALUES (p_name, coalesce(p_level, 0)) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DEducation(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM education_level WHERE id = p_id
$$;

CREATE FUNCTION msp_IUEduSynonym(p_id int, p_parent int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE education_level_synonym SET level_id = p_parent, name = p_name WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO education_level_synonym (level_id, name) VALUES (p_parent, p_name) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DEducationSyn(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM education_level_synonym WHERE id = p_id
$$;

CREATE FUNCTION msp_SLineEducation() RETURNS TABLE ("id" int, "SubId" int, "LevelId" int, "Name" text)
LANGUAGE sql STABLE AS $$
  SELECT id, sub_id, level_order, name FROM (
    SELECT 0 AS part, id, 0 AS sub_id, level_order, name::text FROM education_level
    UNION ALL
    SELECT 1, s.id, s.level_id, e.level_order, s.name::text
      FROM education_level_synonym s JOIN education_level e ON e.id = s.level_id
  ) line ORDER BY part, sub_id, id
$$;

-- Education subjects.
CREATE FUNCTION msp_SEducationSubject() RETURNS TABLE ("id" int, "name" text, "id_syn" int, "name_syn" text)
LANGUAGE sql STABLE AS $$
  SELECT e.id, e.name::text, s.id, s.name::text
    FROM education_subject e LEFT JOIN education_subject_synonym s ON s.subject_id = e.id
   ORDER BY e.id, s.id
$$;

CREATE FUNCTION msp_IUEduSubject(p_id int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE education_subject SET name = p_name WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO education_subject (name) VALUES (p_name) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DEducationSubject(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM education_subject WHERE id = p_id
$$;

CREATE FUNCTION msp_IUEduSubjectSynonym(p_id int, p_parent int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE education_subject_synonym SET subject_id = p_parent, name = p_name WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO education_subject_synonym (subject_id, name) VALUES (p_parent, p_name) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DEducationSubjectSynonym(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM education_subject_synonym WHERE id = p_id
$$;

CREATE FUNCTION msp_SLineEduSubject() RETURNS TABLE ("id" int, "SubId" int, "Name" text)
LANGUAGE sql STABLE AS $$
  SELECT id, sub_id, name FROM (
    SELECT 0 AS part, id, 0 AS sub_id, name::text FROM education_subject
    UNION ALL
    SELECT 1, id, subject_id, name::text FROM education_subject_synonym
  ) line ORDER BY part, sub_id, id
$$;

-- States with their locations: one row per location, the rows of a state
-- adjacent; a state without locations as one row with a NULL "id_loc".
CREATE FUNCTION msp_SStates()
RETURNS TABLE ("id" int, "Fullname" text, "Shortname" text, "id_loc" int, "Name_loc" text, "ZipCode_loc" text)
LANGUAGE sql STABLE AS $$
  SELECT s.id, s.full_name::text, s.short_name::text, l.id, l.name::text, l.zip_code
    FROM state s LEFT JOIN location l ON l.state_id = s.id
   ORDER BY s.id, l.id
$$;

CREATE FUNCTION msp_IUStates(p_id int, p_full_name text, p_short_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE state SET full_name = coalesce(p_full_name, ''), short_name = coalesce(p_short_name, '')
   WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO state (full_name, short_name) VALUES (coalesce(p_full_name, ''), coalesce(p_short_name, ''))
    RETURNING id INTO idret;
  END IF;
END $$;

-- A state's area codes and locations go with it.
CREATE FUNCTION msp_DStates(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM state WHERE id = p_id
$$;

CREATE FUNCTION msp_SArea(p_state int) RETURNS TABLE ("id" int, "AreaCode" text)
LANGUAGE sql STABLE AS $$
  SELECT id, area_code FROM area WHERE state_id = p_state ORDER BY id
$$;

-- The area codes of every state, for loading all states at once.
CREATE FUNCTION msp_SAreas() RETURNS TABLE ("id" int, "StateId" int, "AreaCode" text)
LANGUAGE sql STABLE AS $$
  SELECT id, state_id, area_code FROM area ORDER BY state_id, id
$$;

CREATE FUNCTION msp_IUArea(p_id int, p_state int, p_name text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE area SET state_id = p_state, area_code = btrim(p_name) WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO area (state_id, area_code) VALUES (p_state, btrim(p_name)) RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DArea(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM area WHERE id = p_id
$$;

-- Every location with its state's id and short name.
CREATE FUNCTION msp_SLocation()
RETURNS TABLE ("id" int, "StateId" int, "shortname" text, "name" text, "ZipCode" text)
LANGUAGE sql STABLE AS $$
  SELECT l.id, l.state_id, s.short_name::text, l.name::text, l.zip_code
    FROM location l JOIN state s ON s.id = l.state_id
   ORDER BY l.state_id, l.id
$$;

-- An empty ZIP code is stored as none.
CREATE FUNCTION msp_IULocation2(p_id int, p_state int, p_name text, p_zip_code text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE location SET state_id = p_state, name = p_name, zip_code = nullif(btrim(p_zip_code), '')
   WHERE id = p_id RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO location (state_id, name, zip_code) VALUES (p_state, p_name, nullif(btrim(p_zip_code), ''))
    RETURNING id INTO idret;
  END IF;
END $$;

CREATE FUNCTION msp_DLocation(p_id int) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM location WHERE id = p_id
$$;
