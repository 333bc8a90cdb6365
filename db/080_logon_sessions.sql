-- Who a database session acts for. The programs connect as the client role
-- (Manager) or the server role (KVServer), which may only call procedures
-- (090_access.sql). A client session acts for the application user whose
-- logon it presents: msp_SUserLogon checks the password and hands out a
-- random token, which the client sends with every connection it opens (the
-- setting kv.session). Only the token's hash is stored, and only until the
-- client ends its logon.

CREATE TABLE logon_session (
  token_hash bytea PRIMARY KEY,
  user_id int NOT NULL REFERENCES app_user ON DELETE CASCADE,
  started timestamp NOT NULL DEFAULT localtimestamp
);
CREATE INDEX logon_session_user ON logon_session (user_id);

-- Failed logons of one login text (whether or not such a login exists): five
-- within 15 minutes lock it for 15 minutes.
CREATE TABLE logon_failure (
  login text PRIMARY KEY,
  failures int NOT NULL DEFAULT 0,
  first_failure timestamptz,
  locked_until timestamptz,
  refusals int NOT NULL DEFAULT 0
);

-- The hash under which a token is stored.
CREATE FUNCTION kv_token_hash(p_token text) RETURNS bytea
LANGUAGE sql IMMUTABLE AS $$
  SELECT sha256(convert_to(p_token, 'UTF8'))
$$;

-- The active user whose logon this session presents; NULLs when it presents
-- none, or one that has ended. Every procedure asks: PL/pgSQL keeps the
-- query's plan for the session.
CREATE FUNCTION kv_logged_on_user(OUT user_id int, OUT access_level int)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_token text := current_setting('kv.session', true);
BEGIN
  IF coalesce(v_token, '') = '' THEN
    RETURN;  -- the server's sessions present none
  END IF;
  SELECT u.id, u.access_level INTO user_id, access_level
    FROM logon_session s JOIN app_user u ON u.id = s.user_id
   WHERE s.token_hash = kv_token_hash(v_token) AND u.active;
END $$;

-- A session trusted without a logon: the server's, and the schema owner's
-- (the setup programs and whoever administers the database).
CREATE FUNCTION kv_trusted_session(p_server boolean) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT (p_server AND pg_has_role(session_user, 'kv_server', 'USAGE'))
      OR pg_has_role(session_user, 'kv_owner', 'USAGE')
$$;

-- Refuses the call unless the session presents the logon of a user whose
-- access level (0 administrator, 1 manager, 2 recruiter) is p_max_level or
-- better, or is trusted (the server's only where p_server). A procedure
-- that names the user it acts for (and his access level) passes them in
-- p_named: the logged-on user must be that one; a trusted session acts for
-- whom it names. 090_access.sql puts this check at the start of every
-- procedure a program may call.
CREATE FUNCTION kv_check_caller(p_max_level int, p_server boolean, VARIADIC p_named int[] DEFAULT '{}')
RETURNS void
LANGUAGE plpgsql STABLE AS $$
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
END $$;

-- The user a procedure acts for: the logged-on user, who must be the one the
-- caller names; a trusted session acts for whom it names.
CREATE FUNCTION kv_acting_user(p_named int) RETURNS int
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_user int := (kv_logged_on_user()).user_id;
BEGIN
  IF v_user IS NULL THEN
    RETURN p_named;
  END IF;
  IF p_named IS DISTINCT FROM v_user THEN
    RAISE EXCEPTION 'A procedure acts only for the user who logged on.' USING ERRCODE = 'insufficient_privilege';
  END IF;
  RETURN v_user;
END $$;

-- The logged-on user's id; 0 for a trusted session.
CREATE FUNCTION kv_caller_user() RETURNS int
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN coalesce((kv_logged_on_user()).user_id, 0);
END $$;

-- The logged-on user's access level; 0 for a trusted session.
CREATE FUNCTION kv_caller_level() RETURNS int
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN coalesce((kv_logged_on_user()).access_level, 0);
END $$;

-- The logon check: the active user whose login is exactly p_login and whose
-- password hash accepts p_password, with a new logon token; no row
-- otherwise. The session that logged on acts for that user at once. A login
-- with five failures within 15 minutes is refused for 15 minutes as if the
-- password were wrong (whether or not the login exists); the refusal is
-- counted and logged. A missing or inactive login costs the same hashing as
-- a wrong password, so that the time taken does not tell them apart.
DROP FUNCTION msp_SUserLogon(text, text);

CREATE FUNCTION msp_SUserLogon(p_login text, p_password text)
RETURNS TABLE ("id" int, "Active" int, "FirstName" text, "LastName" text, "MiddleName" text, "Login" text,
               "Level" int, "EmailAddress" text, "PopLogin" text, "PopServer" text, "PopPassword" text,
               "SMTPLogin" text, "SMTPServer" text, "SMTPPassword" text, "PopPort" int, "SmtpPort" int,
               "AuthType" int, "Phone" text, "Cell" text, "SSL" boolean, "SessionToken" text)
LANGUAGE plpgsql AS $$
DECLARE
  c_window CONSTANT interval := interval '15 minutes';
  c_most_failures CONSTANT int := 5;
  v_now timestamptz := clock_timestamp();
  v_login text := coalesce(p_login, '');
  v_failure logon_failure;
  v_stored text;
  v_user int;
  v_token text;
BEGIN
  -- One attempt of a login at a time, so that parallel guesses are counted.
  INSERT INTO logon_failure AS f (login) VALUES (v_login) ON CONFLICT (login) DO NOTHING;
  SELECT * INTO v_failure FROM logon_failure f WHERE f.login = v_login FOR UPDATE;
  IF v_failure.locked_until > v_now THEN
    UPDATE logon_failure f SET refusals = f.refusals + 1 WHERE f.login = v_login;
    RAISE LOG 'logon of % refused: too many failed attempts', quote_literal(v_login);
    RETURN;
  END IF;

  SELECT u.password_hash, u.id INTO v_stored, v_user FROM app_user u WHERE u.login = v_login AND u.active;
  IF v_stored IS NOT NULL AND v_stored = crypt(coalesce(p_password, ''), v_stored) THEN
    DELETE FROM logon_failure f WHERE f.login = v_login;
    v_token := encode(gen_random_bytes(32), 'hex');
    INSERT INTO logon_session (token_hash, user_id) VALUES (kv_token_hash(v_token), v_user);
    PERFORM set_config('kv.session', v_token, false);
    RETURN QUERY SELECT r.*, v_token FROM user_row r WHERE r.id = v_user;
    RETURN;
  END IF;
  IF v_stored IS NULL THEN
    PERFORM kv_password_hash(p_password);
  END IF;

  -- A failure: a new window when the last one (or the lock) has run out.
  IF v_failure.first_failure IS NULL OR v_failure.first_failure < v_now - c_window
     OR v_failure.locked_until IS NOT NULL THEN
    v_failure.failures := 1;
    v_failure.first_failure := v_now;
  ELSE
    v_failure.failures := v_failure.failures + 1;
  END IF;
  UPDATE logon_failure f
     SET failures = v_failure.failures, first_failure = v_failure.first_failure,
         locked_until = CASE WHEN v_failure.failures >= c_most_failures THEN v_now + c_window END
   WHERE f.login = v_login;
  -- Logins tried long ago are forgotten.
  DELETE FROM logon_failure f
   WHERE coalesce(f.locked_until, f.first_failure) < v_now - c_window AND f.login <> v_login;
END $$;

-- Ends the logon this session presents: its token can no longer be used.
CREATE FUNCTION msp_EndLogon() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM logon_session WHERE token_hash = kv_token_hash(nullif(current_setting('kv.session', true), ''));
  PERFORM set_config('kv.session', '', false);
END $$;

-- The session's working tables, made once per connection: the skills of the
-- candidate search (names compare without regard to case in the procedures
-- that read it; GroupId marks the member rows of one skill group: any one of
-- them satisfies it). They belong to the schema's owner, so that only the
-- procedures reach them.
CREATE FUNCTION msp_OpenSession() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS CandidateTemp (
    id int GENERATED BY DEFAULT AS IDENTITY (START WITH 1 INCREMENT BY 1) NOT NULL,
    Skill varchar(100) NULL, Years int NULL, LastYear int NULL, GroupId int NULL);
END $$;

-- Empties the working tables when a pooled connection is returned.
CREATE FUNCTION msp_ResetSession() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF to_regclass('pg_temp.candidatetemp') IS NOT NULL THEN
    DELETE FROM CandidateTemp;
  END IF;
END $$;
