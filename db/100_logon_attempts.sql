-- Logon attempts that the caller's transaction cannot undo, and logons that
-- end.
--
-- A password check (the logon's, and the current password of a password
-- change) is a procedure of three steps, each committed before the next:
-- the attempt is recorded, then checked, then answered. An attempt counts as
-- a failure from the moment it is recorded until its check has passed, so
-- it counts whatever the caller does with the transactions that follow; a
-- check starts only from a committed record, and its outcome is handed out
-- only once it is committed itself, so a step run inside a transaction the
-- caller rolls back tells him nothing. The procedures commit, so they refuse
-- to run inside the caller's transaction block or a subtransaction. No step
-- waits for a row of another attempt or logon: no transaction, however long
-- it stays open, holds up another's logon.
--
-- A logon's token ends after an idle time and an absolute time
-- (logon_setting), when its user's password is changed or reset (but for
-- the session that changed it) and when its user is deactivated. Ended
-- tokens and old attempts are purged whenever a password is tried.

-- How long a logon lasts: idle_limit after its last use, absolute_limit
-- after it began. One row, changed by whoever administers the database.
CREATE TABLE logon_setting (
  single boolean PRIMARY KEY DEFAULT true CHECK (single),
  idle_limit interval NOT NULL DEFAULT interval '12 hours' CHECK (idle_limit > interval '0'),
  absolute_limit interval NOT NULL DEFAULT interval '7 days' CHECK (absolute_limit > interval '0')
);
INSERT INTO logon_setting DEFAULT VALUES;

ALTER TABLE logon_session ALTER COLUMN started TYPE timestamptz, ALTER COLUMN started SET DEFAULT now(),
  ADD COLUMN last_used timestamptz NOT NULL DEFAULT now();

DROP TABLE logon_failure;

-- One try of a password: of a login at logon, or of a user's current
-- password when he changes it (changing). The caller holds the attempt's
-- key; only its hash is stored. recorded_by and checked_by are the
-- transactions of the first two steps; outcome stays NULL until the check.
CREATE TABLE logon_attempt (
  id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  key_hash bytea NOT NULL UNIQUE,
  login text NOT NULL,
  user_id int,
  changing boolean NOT NULL,
  tried timestamptz NOT NULL DEFAULT clock_timestamp(),
  recorded_by xid8 NOT NULL,
  outcome text CHECK (outcome IN ('refused', 'failed', 'passed')),
  checked_by xid8,
  checked_hash text,
  new_hash text,
  answered boolean NOT NULL DEFAULT false
);
CREATE INDEX logon_attempt_login ON logon_attempt (login, tried);

-- The active user whose logon this session presents; NULLs when it presents
-- none, or one that has ended. Every procedure asks: PL/pgSQL keeps the
-- query's plan for the session.
CREATE OR REPLACE FUNCTION kv_logged_on_user(OUT user_id int, OUT access_level int)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_token text := current_setting('kv.session', true);
BEGIN
  IF coalesce(v_token, '') = '' THEN
    RETURN;  -- the server's sessions present none
  END IF;
  SELECT u.id, u.access_level INTO user_id, access_level
    FROM logon_session s JOIN app_user u ON u.id = s.user_id CROSS JOIN logon_setting l
   WHERE s.token_hash = kv_token_hash(v_token) AND u.active
     AND s.started > now() - l.absolute_limit AND s.last_used > now() - l.idle_limit
     AND (s.started > u.logons_ended OR s.token_hash = u.logon_kept);
END $$;

-- Marks the logon this session presents as used now. At most once a minute,
-- and never waiting: a session whose row another transaction holds leaves it.
CREATE FUNCTION kv_mark_logon_used() RETURNS void
LANGUAGE sql AS $$
  UPDATE logon_session s SET last_used = now()
   WHERE s.token_hash IN (SELECT u.token_hash FROM logon_session u
                           WHERE u.token_hash = kv_token_hash(current_setting('kv.session', true))
                             AND u.last_used < now() - interval '1 minute'
                             FOR UPDATE SKIP LOCKED)
$$;

-- As before (080), and a logon that passes is marked as used.
CREATE OR REPLACE FUNCTION kv_check_caller(p_max_level int, p_server boolean, VARIADIC p_named int[] DEFAULT '{}')
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_caller record;
  v_user int;
  v_level int;
BEGIN
  -- The server's sessions, which present no logon, cost no lookup.
  IF current_setting('kv.session', true) <> '' THEN
    v_caller := kv_logged_on_user();
    v_user := v_caller.user_id;
    v_level := v_caller.access_level;
  END IF;
  IF v_user IS NULL THEN
    IF kv_trusted_session(p_server) THEN
      RETURN;
    END IF;
    RAISE EXCEPTION 'You are not logged on.' USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF NOT v_level <= p_max_level THEN
    RAISE EXCEPTION 'Your access level does not allow this.' USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF cardinality(p_named) >= 1 AND p_named[1] IS DISTINCT FROM v_user THEN
    RAISE EXCEPTION 'A procedure acts only for the user who logged on.' USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF cardinality(p_named) >= 2 AND p_named[2] IS DISTINCT FROM v_level THEN
    RAISE EXCEPTION 'A procedure acts only for the access level of the user who logged on.'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  PERFORM kv_mark_logon_used();
END $$;

-- Whether a login is locked for the attempt p_attempt: five failures within
-- 15 minutes lock it for 15 minutes from the fifth. Failures count since the
-- login's last passed attempt; an attempt not yet checked counts as one, so
-- that attempts made at the same time are counted; refusals do not count.
CREATE FUNCTION kv_login_locked(p_login text, p_attempt bigint) RETURNS boolean
LANGUAGE sql STABLE AS $$
  WITH passed AS (
    SELECT coalesce(max(a.tried), '-infinity') AS last FROM logon_attempt a
     WHERE a.login = p_login AND a.outcome = 'passed'
  ), failure AS (
    SELECT a.tried, count(*) OVER (ORDER BY a.tried RANGE BETWEEN interval '15 minutes' PRECEDING AND CURRENT ROW)
             AS within_window
      FROM logon_attempt a, passed p
     WHERE a.login = p_login AND a.id <> p_attempt AND a.tried > p.last
       AND a.tried > clock_timestamp() - interval '30 minutes' AND coalesce(a.outcome, 'failed') = 'failed'
  )
  SELECT EXISTS (SELECT 1 FROM failure f
                  WHERE f.within_window >= 5 AND f.tried > clock_timestamp() - interval '15 minutes')
$$;

-- Records an attempt of p_login (of the user p_user when changing his
-- password) and hands out its key. Purges the attempts too old to count and
-- the logons that have ended, leaving any row another transaction holds.
CREATE FUNCTION kv_record_attempt(p_login text, p_user int, p_changing boolean) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
  v_key text := encode(gen_random_bytes(32), 'hex');
BEGIN
  DELETE FROM logon_attempt a
   WHERE a.id IN (SELECT o.id FROM logon_attempt o WHERE o.tried < clock_timestamp() - interval '30 minutes'
                   FOR UPDATE SKIP LOCKED);
  DELETE FROM logon_session s
   WHERE s.token_hash IN (SELECT e.token_hash
                            FROM logon_session e JOIN app_user u ON u.id = e.user_id CROSS JOIN logon_setting l
                           WHERE e.started <= now() - l.absolute_limit OR e.last_used <= now() - l.idle_limit
                              OR NOT u.active
                              OR (e.started <= u.logons_ended AND e.token_hash IS DISTINCT FROM u.logon_kept)
                             FOR UPDATE OF e SKIP LOCKED);
  INSERT INTO logon_attempt (key_hash, login, user_id, changing, recorded_by)
  VALUES (kv_token_hash(v_key), coalesce(p_login, ''), p_user, p_changing, pg_current_xact_id());
  RETURN v_key;
END $$;

-- The logon's first step: records an attempt of p_login.
CREATE FUNCTION msp_LogonAttempt(p_login text) RETURNS text
LANGUAGE sql AS $$
  SELECT kv_record_attempt(p_login, NULL, false)
$$;

-- A password change's first step: records an attempt of the logged-on user
-- p_id. Refused without a logon, for any other user, and for a new password
-- shorter than 8 characters (as the users form refuses it).
CREATE FUNCTION msp_PasswordChangeAttempt(p_id int, p_new text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
  c_least_length CONSTANT int := 8;
  v_user int := (kv_logged_on_user()).user_id;
BEGIN
  IF v_user IS NULL OR p_id IS DISTINCT FROM v_user THEN
    RAISE EXCEPTION 'A user can change only his own password, after logging on.'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF char_length(coalesce(p_new, '')) < c_least_length THEN
    RAISE EXCEPTION 'The password must have at least % characters.', c_least_length
      USING ERRCODE = 'check_violation';
  END IF;
  RETURN kv_record_attempt((SELECT u.login FROM app_user u WHERE u.id = v_user), v_user, true);
END $$;

-- The second step: checks p_password for the committed attempt p_key,
-- unless its login is locked (then the attempt is refused and the refusal
-- logged), and keeps the outcome for the third step; a change's new password
-- is hashed with it. A missing or inactive login, and a passed or failed
-- check, cost the same hashing, so that the time taken tells them not apart.
CREATE FUNCTION msp_CheckAttempt(p_key text, p_password text, p_new text DEFAULT NULL) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_attempt logon_attempt;
  v_stored text;
  v_user int;
  v_outcome text;
  v_new_hash text;
BEGIN
  SELECT * INTO v_attempt FROM logon_attempt a WHERE a.key_hash = kv_token_hash(p_key) AND a.outcome IS NULL;
  IF v_attempt.id IS NULL OR pg_xact_status(v_attempt.recorded_by) IS DISTINCT FROM 'committed' THEN
    RAISE EXCEPTION 'No recorded attempt waits for this check.' USING ERRCODE = 'invalid_transaction_state';
  END IF;
  IF kv_login_locked(v_attempt.login, v_attempt.id) THEN
    v_outcome := 'refused';
    RAISE LOG 'logon of % refused: too many failed attempts', quote_literal(v_attempt.login);
  ELSE
    SELECT u.password_hash, u.id INTO v_stored, v_user FROM app_user u
     WHERE u.active AND CASE WHEN v_attempt.changing THEN u.id = v_attempt.user_id ELSE u.login = v_attempt.login END;
    IF v_stored IS NOT NULL AND v_stored = crypt(coalesce(p_password, ''), v_stored) THEN
      v_outcome := 'passed';
    ELSE
      v_outcome := 'failed';
      IF v_stored IS NULL THEN
        PERFORM kv_password_hash(p_password);
      END IF;
    END IF;
    IF v_attempt.changing THEN
      v_new_hash := kv_password_hash(p_new);
    END IF;
  END IF;
  UPDATE logon_attempt a
     SET outcome = v_outcome, checked_by = pg_current_xact_id(),
         user_id = CASE WHEN v_outcome = 'passed' THEN v_user ELSE a.user_id END,
         checked_hash = CASE WHEN v_outcome = 'passed' THEN v_stored END,
         new_hash = CASE WHEN v_outcome = 'passed' THEN v_new_hash END
   WHERE a.id = v_attempt.id AND a.outcome IS NULL;
END $$;

-- The committed check of the attempt p_key, handed out once; NULL when
-- there is none to hand out.
CREATE FUNCTION kv_checked_attempt(p_key text, p_changing boolean) RETURNS logon_attempt
LANGUAGE plpgsql AS $$
DECLARE
  v_attempt logon_attempt;
BEGIN
  SELECT * INTO v_attempt FROM logon_attempt a
   WHERE a.key_hash = kv_token_hash(p_key) AND a.changing = p_changing AND a.outcome IS NOT NULL AND NOT a.answered
     FOR UPDATE;
  IF v_attempt.id IS NULL OR pg_xact_status(v_attempt.checked_by) IS DISTINCT FROM 'committed' THEN
    RAISE EXCEPTION 'No checked attempt waits for this answer.' USING ERRCODE = 'invalid_transaction_state';
  END IF;
  UPDATE logon_attempt a SET answered = true, checked_hash = NULL, new_hash = NULL WHERE a.id = v_attempt.id;
  RETURN v_attempt;
END $$;

-- The logon's third step: the user whose attempt p_key passed, with a new
-- logon token; no row otherwise. The session that logged on acts for that
-- user at once.
CREATE FUNCTION msp_LogonAnswer(p_key text)
RETURNS TABLE ("id" int, "Active" int, "FirstName" text, "LastName" text, "MiddleName" text, "Login" text,
               "Level" int, "EmailAddress" text, "PopLogin" text, "PopServer" text, "PopPassword" text,
               "SMTPLogin" text, "SMTPServer" text, "SMTPPassword" text, "PopPort" int, "SmtpPort" int,
               "AuthType" int, "Phone" text, "Cell" text, "SSL" boolean, "SessionToken" text)
LANGUAGE plpgsql AS $$
DECLARE
  v_attempt logon_attempt := kv_checked_attempt(p_key, false);
  v_token text;
BEGIN
  -- The account may have been deactivated or its password changed since.
  IF v_attempt.outcome <> 'passed'
     OR NOT EXISTS (SELECT 1 FROM app_user u
                     WHERE u.id = v_attempt.user_id AND u.active AND u.password_hash = v_attempt.checked_hash) THEN
    RETURN;
  END IF;
  v_token := encode(gen_random_bytes(32), 'hex');
  INSERT INTO logon_session (token_hash, user_id) VALUES (kv_token_hash(v_token), v_attempt.user_id);
  PERFORM set_config('kv.session', v_token, false);
  RETURN QUERY SELECT r.*, v_token FROM user_row r WHERE r.id = v_attempt.user_id;
END $$;

-- A password change's third step: 1 when the attempt p_key passed and the
-- new password is stored, 0 (and nothing stored) otherwise. The password is
-- replaced only while it is still the one checked, so that two changes at
-- once cannot both pass on the same current password.
CREATE FUNCTION msp_PasswordChangeAnswer(p_key text, OUT changed int)
LANGUAGE plpgsql AS $$
DECLARE
  v_attempt logon_attempt := kv_checked_attempt(p_key, true);
BEGIN
  changed := 0;
  IF v_attempt.outcome = 'passed' AND v_attempt.user_id = (kv_logged_on_user()).user_id THEN
    UPDATE app_user u SET password_hash = v_attempt.new_hash
     WHERE u.id = v_attempt.user_id AND u.password_hash = v_attempt.checked_hash;
    GET DIAGNOSTICS changed = ROW_COUNT;
  END IF;
END $$;

-- The logon check: the active user whose login is exactly p_login and whose
-- password hash accepts p_password, with a new logon token; NULLs otherwise.
-- A login with five failures within 15 minutes is refused for 15 minutes as
-- if the password were wrong (whether or not the login exists).
DROP FUNCTION msp_SUserLogon(text, text);

CREATE PROCEDURE msp_SUserLogon(
  p_login text, p_password text, OUT "id" int, OUT "Active" int, OUT "FirstName" text, OUT "LastName" text,
  OUT "MiddleName" text, OUT "Login" text, OUT "Level" int, OUT "EmailAddress" text, OUT "PopLogin" text,
  OUT "PopServer" text, OUT "PopPassword" text, OUT "SMTPLogin" text, OUT "SMTPServer" text, OUT "SMTPPassword" text,
  OUT "PopPort" int, OUT "SmtpPort" int, OUT "AuthType" int, OUT "Phone" text, OUT "Cell" text, OUT "SSL" boolean,
  OUT "SessionToken" text)
LANGUAGE plpgsql AS $$
DECLARE
  v_key text;
BEGIN
  v_key := public.msp_LogonAttempt(p_login);
  COMMIT;
  PERFORM public.msp_CheckAttempt(v_key, p_password);
  COMMIT;
  SELECT * INTO "id", "Active", "FirstName", "LastName", "MiddleName", "Login", "Level", "EmailAddress", "PopLogin",
                "PopServer", "PopPassword", "SMTPLogin", "SMTPServer", "SMTPPassword", "PopPort", "SmtpPort",
                "AuthType", "Phone", "Cell", "SSL", "SessionToken"
    FROM public.msp_LogonAnswer(v_key);
END $$;

-- Changes the password of the logged-on user p_id from p_current to p_new:
-- changed 1 when p_current was his password, 0 (and nothing stored) when it
-- was not or his login is locked.
DROP FUNCTION msp_ChangePassword(int, text, text);

CREATE PROCEDURE msp_ChangePassword(p_id int, p_current text, p_new text, OUT changed int)
LANGUAGE plpgsql AS $$
DECLARE
  v_key text;
BEGIN
  v_key := public.msp_PasswordChangeAttempt(p_id, p_new);
  COMMIT;
  PERFORM public.msp_CheckAttempt(v_key, p_current, p_new);
  COMMIT;
  changed := public.msp_PasswordChangeAnswer(v_key);
END $$;

-- A user's logons end when he is deactivated, and when his password is
-- changed or reset, but for the session that changed it: logons begun before
-- logons_ended no longer count, but for the one whose token hash is
-- logon_kept. The trigger waits for no session's row, which whoever holds
-- its token could keep locked; the ended rows are purged later.
ALTER TABLE app_user ADD COLUMN logons_ended timestamptz NOT NULL DEFAULT '-infinity', ADD COLUMN logon_kept bytea;

CREATE FUNCTION kv_end_logons_of_user() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF OLD.active AND NOT NEW.active THEN
    NEW.logons_ended := clock_timestamp();
    NEW.logon_kept := NULL;
  ELSIF OLD.password_hash IS DISTINCT FROM NEW.password_hash THEN
    NEW.logons_ended := clock_timestamp();
    NEW.logon_kept := kv_token_hash(nullif(current_setting('kv.session', true), ''));
  END IF;
  RETURN NEW;
END $$;

CREATE TRIGGER app_user_end_logons BEFORE UPDATE OF password_hash, active ON app_user
  FOR EACH ROW EXECUTE FUNCTION kv_end_logons_of_user();

-- Ending logons does not make an open copy of the account stale.
DROP TRIGGER app_user_row_version ON app_user;
CREATE TRIGGER app_user_row_version BEFORE UPDATE ON app_user
  FOR EACH ROW EXECUTE FUNCTION kv_next_row_version('password_hash', 'logons_ended', 'logon_kept');
