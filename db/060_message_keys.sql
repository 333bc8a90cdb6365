-- What makes an incoming message a duplicate: the same message was stored
-- before. A message is known by its key: its Message-ID header when it has
-- one that can name a single message ("<left@right>"), else "sha256:" and
-- the hex SHA-256 digest of its raw bytes, so that two different letters
-- with the same sender, recipient and date are both kept and a byte copy of
-- a stored one is still known. The server works the key
-- out; the candidate carries it as its message id (MessID), the inbox entry in
-- its own column. A row stored before keys were kept is still matched on its
-- sender, recipient and date texts, as it was then.
--
-- Applied to a database that already holds mail, this step fills in the keys
-- it can: an inbox entry keeps its whole message as its file. The candidate
-- table holds no message, so its older rows keep the three-text match.

-- The key of a raw message as the server forms it: the first Message-ID
-- header of the header section, unfolded and without surrounding blanks, when
-- it has the form "<left@right>" (no blank, no further angle bracket), else
-- the digest. Only the older inbox entries need it here.
CREATE FUNCTION kv_message_key(p_message bytea) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT CASE WHEN header.id ~ '^<[^<>@ \t]+@[^<> \t]+>$' THEN header.id
              ELSE 'sha256:' || encode(sha256(p_message), 'hex') END
    FROM (SELECT btrim(regexp_replace(
                   substring(
                     -- 'escape' turns any byte into text without failing; the
                     -- header section ends at the first empty line.
                     regexp_replace(encode(p_message, 'escape'), '\r?\n\r?\n.*$', '')
                     FROM '(?i)(?:^|\n)message-id[ \t]*:((?:[^\r\n]|\r?\n[ \t])*)'),
                   '\r?\n', '', 'g'), E' \t') AS id) AS header
$$;

-- Inbox entries: each keeps the key of its message; the older ones get it
-- from their stored message file.
ALTER TABLE inbox ADD COLUMN message_key text;
UPDATE inbox i SET message_key = kv_message_key(f.file_body) FROM inbox_file f WHERE f.inbox_id = i.id;
CREATE INDEX inbox_message_key ON inbox (message_key);
DROP INDEX IF EXISTS inbox_message;
CREATE INDEX inbox_unkeyed_message ON inbox (from1, to1, msg_date) WHERE message_key IS NULL;

-- Candidates: every message that went into a candidate. A resume sent again
-- updates the candidate of its address and replaces its message id; the
-- earlier message must stay known all the same.
DROP INDEX IF EXISTS candidate_message;
CREATE TABLE candidate_message_key (
  message_key text NOT NULL,
  candidate_id int NOT NULL REFERENCES candidate ON DELETE CASCADE,
  PRIMARY KEY (message_key, candidate_id)
);
CREATE INDEX candidate_message_key_candidate ON candidate_message_key (candidate_id);

CREATE FUNCTION kv_keep_candidate_message() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO candidate_message_key (message_key, candidate_id) VALUES (NEW.mess_id, NEW.id)
  ON CONFLICT DO NOTHING;
  RETURN NULL;
END $$;

CREATE TRIGGER candidate_message_kept AFTER INSERT OR UPDATE OF mess_id ON candidate
  FOR EACH ROW WHEN (NEW.mess_id <> '') EXECUTE FUNCTION kv_keep_candidate_message();

-- Candidates stored before keys were kept: the sender, recipient and date of
-- their message, as they stood then (a later message changes the candidate's
-- own). A message id they carry is kept as a key too.
CREATE TABLE candidate_unkeyed_message (
  candidate_id int NOT NULL REFERENCES candidate ON DELETE CASCADE,
  from1 citext,
  to1 citext,
  msg_date text
);
INSERT INTO candidate_unkeyed_message (candidate_id, from1, to1, msg_date)
  SELECT id, from1, to1, msg_date FROM candidate;
INSERT INTO candidate_message_key (message_key, candidate_id)
  SELECT mess_id, id FROM candidate WHERE mess_id <> '';
CREATE INDEX candidate_unkeyed_message_texts ON candidate_unkeyed_message (from1, to1, msg_date);
CREATE INDEX candidate_unkeyed_message_candidate ON candidate_unkeyed_message (candidate_id);

-- 1 when a candidate came from this message (its key), or from an older one
-- with these sender, recipient and date texts; else 0.
DROP FUNCTION msp_SCandidate_Alone(text, text, text);
CREATE FUNCTION msp_SCandidate_Alone(p_from text, p_to text, p_msg_date text, p_mess_id text,
                                     OUT l_result int)
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM candidate_message_key WHERE message_key = p_mess_id)
                OR EXISTS (SELECT 1 FROM candidate_unkeyed_message
                            WHERE from1 = p_from::citext AND to1 = p_to::citext
                              AND msg_date IS NOT DISTINCT FROM p_msg_date)
              THEN 1 ELSE 0 END
$$;

-- 1 when the inbox holds this message (its key), or an entry stored without
-- a key with these sender, recipient and date texts; else 0.
DROP FUNCTION msp_SInbox_Alone(text, text, text);
CREATE FUNCTION msp_SInbox_Alone(p_from text, p_to text, p_msg_date text, p_mess_id text, OUT l_result int)
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM inbox WHERE message_key = p_mess_id)
                OR EXISTS (SELECT 1 FROM inbox
                            WHERE message_key IS NULL AND from1 = p_from::citext AND to1 = p_to::citext
                              AND msg_date IS NOT DISTINCT FROM p_msg_date)
              THEN 1 ELSE 0 END
$$;

-- Inserts or updates an inbox entry with the key of its message; an update
-- without a key keeps the stored one.
DROP FUNCTION msp_IUInbox(int, text, text, text, text, text, int, int);
CREATE FUNCTION msp_IUInbox(p_id int, p_from text, p_to text, p_msg_date text, p_subject text, p_letter text,
                            p_project int, p_user int, p_mess_id text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE inbox SET from1 = p_from, to1 = p_to, msg_date = p_msg_date, subject = p_subject, letter = p_letter,
                   project_id = p_project, user_id = p_user,
                   message_key = coalesce(nullif(p_mess_id, ''), message_key)
   WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO inbox (from1, to1, msg_date, subject, letter, project_id, user_id, message_key)
    VALUES (p_from, p_to, p_msg_date, p_subject, p_letter, coalesce(p_project, 0), coalesce(p_user, 0),
            nullif(p_mess_id, ''))
    RETURNING id INTO idret;
  END IF;
END $$;
