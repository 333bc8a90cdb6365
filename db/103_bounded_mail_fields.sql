-- The sender, the recipient and the subject of a received message are kept
-- to 998 bytes each (a header line's limit): the mail server cuts longer ones
-- at a character boundary, and the database refuses them, so that no client
-- loading a candidate or an inbox entry receives a field of megabytes.
-- Values stored before are cut the same way first.
CREATE FUNCTION pg_temp.kv_cut_to_bytes(p_value text, p_bytes int) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN octet_length(p_value) <= p_bytes THEN p_value ELSE
    (SELECT left(p_value, n) FROM generate_series(p_bytes, 0, -1) AS n
     WHERE octet_length(left(p_value, n)) <= p_bytes LIMIT 1) END
$$;

UPDATE candidate SET resume_subject = pg_temp.kv_cut_to_bytes(resume_subject, 998)
  WHERE octet_length(resume_subject) > 998;
UPDATE candidate SET from1 = pg_temp.kv_cut_to_bytes(from1::text, 998) WHERE octet_length(from1::text) > 998;
UPDATE candidate SET to1 = pg_temp.kv_cut_to_bytes(to1::text, 998) WHERE octet_length(to1::text) > 998;
UPDATE inbox SET subject = pg_temp.kv_cut_to_bytes(subject, 998) WHERE octet_length(subject) > 998;
UPDATE inbox SET from1 = pg_temp.kv_cut_to_bytes(from1::text, 998) WHERE octet_length(from1::text) > 998;
UPDATE inbox SET to1 = pg_temp.kv_cut_to_bytes(to1::text, 998) WHERE octet_length(to1::text) > 998;
DROP FUNCTION pg_temp.kv_cut_to_bytes(text, int);

ALTER TABLE candidate
  ADD CONSTRAINT candidate_resume_subject_bound CHECK (octet_length(resume_subject) <= 998),
  ADD CONSTRAINT candidate_from_bound CHECK (octet_length(from1::text) <= 998),
  ADD CONSTRAINT candidate_to_bound CHECK (octet_length(to1::text) <= 998);
ALTER TABLE inbox
  ADD CONSTRAINT inbox_subject_bound CHECK (octet_length(subject) <= 998),
  ADD CONSTRAINT inbox_from_bound CHECK (octet_length(from1::text) <= 998),
  ADD CONSTRAINT inbox_to_bound CHECK (octet_length(to1::text) <= 998);
