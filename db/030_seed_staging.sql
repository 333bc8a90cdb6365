-- Staging tables of the seed reference data. The "seed" steps of
-- install_order.txt that follow this file fill them, each by a COPY of one
-- db/seed/*.tsv file (made by tools/seed/generate.mjs); a later step moves
-- their rows into the reference tables.
--
-- Every column is text unless noted. A list inside a column is its items
-- separated by "|" ('' for none). In seed_skill a row whose skill equals its
-- skill_group is the group itself; skill_group is '' for a skill of no group.
-- The constraints only catch a broken seed file early, at its own line.

CREATE TABLE seed_industry (
  name text NOT NULL UNIQUE
);

CREATE TABLE seed_skill (
  industry text NOT NULL,
  skill_group text NOT NULL,
  skill text NOT NULL,
  synonyms text NOT NULL,
  UNIQUE (industry, skill)
);

CREATE TABLE seed_title (
  industry text NOT NULL,
  title text NOT NULL,
  synonyms text NOT NULL,
  UNIQUE (industry, title)
);

CREATE TABLE seed_company (
  industry text NOT NULL,
  company text NOT NULL,
  synonyms text NOT NULL,
  UNIQUE (industry, company)
);

CREATE TABLE seed_country (
  name text NOT NULL UNIQUE,
  synonyms text NOT NULL
);

CREATE TABLE seed_first_name (
  name text NOT NULL UNIQUE,
  synonyms text NOT NULL
);

-- A smaller level_order is a higher degree (the parser reports the level of
-- smallest order it finds).
CREATE TABLE seed_education_level (
  name text NOT NULL UNIQUE,
  level_order int NOT NULL CHECK (level_order > 0),
  synonyms text NOT NULL
);

CREATE TABLE seed_education_subject (
  name text NOT NULL UNIQUE,
  synonyms text NOT NULL
);

-- area_codes: the state's three-digit telephone area codes.
CREATE TABLE seed_state (
  code text NOT NULL UNIQUE CHECK (code ~ '^[A-Z]{2}$'),
  name text NOT NULL,
  area_codes text NOT NULL CHECK (area_codes ~ '^([0-9]{3}(\|[0-9]{3})*)?$')
);

-- zip: five digits, leading zeros kept.
CREATE TABLE seed_zip (
  zip text NOT NULL UNIQUE CHECK (zip ~ '^[0-9]{5}$'),
  place text NOT NULL,
  county text NOT NULL,
  state_code text NOT NULL CHECK (state_code ~ '^[A-Z]{2}$')
);
