-- The schema version of this database: one row, written by the installer in
-- the same transaction as the schema, so it is present exactly when the whole
-- schema is.
CREATE TABLE schema_version (
  only_row boolean PRIMARY KEY DEFAULT true CHECK (only_row),
  version varchar(12) NOT NULL
);

-- msp_SInfo: the recorded schema version; NULL when none is recorded.
CREATE FUNCTION msp_SInfo(OUT version varchar(12))
LANGUAGE sql
STABLE
AS $$
  SELECT schema_version.version FROM schema_version
$$;
