-- Extensions the schema builds on. All three are trusted, so the owner of
-- the database may create them without being a superuser.
--   citext    case-insensitive text for names and e-mail addresses
--   pgcrypto  bcrypt hashes of the users' login passwords
--   pg_trgm   trigram indexes for substring searches
-- unaccent, trusted too, comes with the name keys of the search (110).

CREATE EXTENSION IF NOT EXISTS citext;
CREATE EXTENSION IF NOT EXISTS pgcrypto;
CREATE EXTENSION IF NOT EXISTS pg_trgm;
