-- Resume files, whole messages and resume texts are compressed with lz4
-- rather than PostgreSQL's own pglz: a resume of a megabyte (an RTF with a
-- photo) took 29 ms to compress with pglz and 4 ms with lz4, and every store
-- of the mail server and the import compresses one or two such values. The
-- values read back the same; rows stored before keep their pglz values. A
-- server built without lz4 keeps pglz.
DO $$
DECLARE
  v_column record;
BEGIN
  FOR v_column IN
    SELECT * FROM (VALUES ('candidate_file', 'file_body'), ('inbox_file', 'file_body'), ('candidate', 'resume_text'),
                          ('candidate', 'attach_text'), ('inbox', 'letter')) AS c (table_name, column_name)
  LOOP
    EXECUTE format('ALTER TABLE %I ALTER COLUMN %I SET COMPRESSION lz4', v_column.table_name, v_column.column_name);
  END LOOP;
EXCEPTION WHEN feature_not_supported THEN
  NULL;
END $$;
