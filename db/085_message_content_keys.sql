-- A Message-ID alone does not make a message a duplicate: some programs
-- reuse one for different letters. A message with a Message-ID is known by
-- the id and the SHA-256 digest of its body (the bytes after the header
-- section), "<left@right> sha256:<hex>", so that the same letter fetched
-- again is known whatever a relay added to its headers, and another letter
-- under the same id is not. A message without one keeps "sha256:" and the
-- digest of all its bytes.
--
-- Inbox entries keep their message, so their keys are formed anew. A
-- candidate keeps no message: a key it got from a Message-ID alone (no
-- blank in it) still matches any message with that id.

-- The body of a raw message: what follows the first empty line ("" when
-- there is none). A leading line break stands for an empty header section.
CREATE FUNCTION kv_message_body(p_message bytea) RETURNS bytea
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT CASE WHEN lf = 0 AND crlf = 0 THEN ''::bytea
              WHEN crlf = 0 OR (lf > 0 AND lf < crlf) THEN substring(m FROM lf + 2)
              ELSE substring(m FROM crlf + 3) END
    FROM (SELECT '\x0a'::bytea || p_message AS m) AS message,
         LATERAL (SELECT position('\x0a0a'::bytea IN m) AS lf, position('\x0a0d0a'::bytea IN m) AS crlf) AS ends
$$;

CREATE OR REPLACE FUNCTION kv_message_key(p_message bytea) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT CASE WHEN header.id ~ '^<[^<>@ \t]+@[^<> \t]+>$'
              THEN header.id || ' sha256:' || encode(sha256(kv_message_body(p_message)), 'hex')
              ELSE 'sha256:' || encode(sha256(p_message), 'hex') END
    FROM (SELECT btrim(regexp_replace(
                   substring(
                     regexp_replace(encode(p_message, 'escape'), '\r?\n\r?\n.*$', '')
                     FROM '(?i)(?:^|\n)message-id[ \t]*:((?:[^\r\n]|\r?\n[ \t])*)'),
                   '\r?\n', '', 'g'), E' \t') AS id) AS header
$$;

UPDATE inbox i SET message_key = kv_message_key(f.file_body)
  FROM inbox_file f
 WHERE f.inbox_id = i.id AND i.message_key LIKE '<%' AND i.message_key NOT LIKE '% %';

-- The keys a stored row may carry for this message: its own, and the id
-- alone that rows keyed before the digest carry.
CREATE FUNCTION kv_message_keys(p_mess_id text) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT ARRAY[p_mess_id, split_part(p_mess_id, ' ', 1)]
$$;

CREATE OR REPLACE FUNCTION msp_SCandidate_Alone(p_from text, p_to text, p_msg_date text, p_mess_id text,
                                                OUT l_result int)
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM candidate_message_key WHERE message_key = ANY (kv_message_keys(p_mess_id)))
                OR EXISTS (SELECT 1 FROM candidate_unkeyed_message
                            WHERE from1 = p_from::citext AND to1 = p_to::citext
                              AND msg_date IS NOT DISTINCT FROM p_msg_date)
              THEN 1 ELSE 0 END
$$;

CREATE OR REPLACE FUNCTION msp_SInbox_Alone(p_from text, p_to text, p_msg_date text, p_mess_id text,
                                            OUT l_result int)
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM inbox WHERE message_key = ANY (kv_message_keys(p_mess_id)))
                OR EXISTS (SELECT 1 FROM inbox
                            WHERE message_key IS NULL AND from1 = p_from::citext AND to1 = p_to::citext
                              AND msg_date IS NOT DISTINCT FROM p_msg_date)
              THEN 1 ELSE 0 END
$$;
