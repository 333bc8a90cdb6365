-- What a client session can do to others, bounded.
--
-- A password try counts only once its password is checked: a try recorded
-- and never checked counts for nothing, so nobody locks a login without
-- trying its password. The checks of one login run one at a time (a lock on
-- the login for the check's length), so that tries made at the same time
-- are all counted and the right password passes however many sessions log
-- on at once. The steps of a password check run only inside the two
-- procedures that commit between them, never alone in a caller's own
-- transaction, where a step could hold the login's lock for as long as that
-- transaction stays open. A password change checks the rule of a new
-- password and hashes it in one step.
--
-- The caller check reads the clock, not the transaction's start, and
-- refuses a logged-on session a transaction whose snapshot is older than
-- its statement (REPEATABLE READ, SERIALIZABLE), in which a deactivation or
-- an ended logon would stay unseen.
--
-- A change of a candidate's periods, skills or file raises the candidate's
-- row version, so that a form read before it stores nothing over it. The
-- row arrays a procedure takes are bounded.

-- ---------------------------------------------------------------------------
-- Logon attempts.

-- Whether a login is locked: five checked failures within 15 minutes lock it
-- for 15 minutes from the fifth. Failures count since the login's last
-- passed try; tries not checked and refusals do not count.
DROP FUNCTION kv_login_locked(text, bigint);

CREATE FUNCTION kv_login_locked(p_login text) RETURNS boolean
LANGUAGE sql STABLE AS $$
  WITH passed AS (
    SELECT coalesce(max(a.tried), '-infinity') AS last FROM logon_attempt a
     WHERE a.login = p_login AND a.outcome = 'passed'
  ), failure AS (
    SELECT a.tried, count(*) OVER (ORDER BY a.tried RANGE BETWEEN interval '15 minutes' PRECEDING AND CURRENT ROW)
             AS within_window
      FROM logon_attempt a, passed p
     WHERE a.login = p_login AND a.outcome = 'failed' AND a.tried > p.last
       AND a.tried > clock_timestamp() - interval '30 minutes'
  )
  SELECT EXISTS (SELECT 1 FROM failure f
                  WHERE f.within_window >= 5 AND f.tried > clock_timestamp() - interval '15 minutes')
$$;

-- Refuses a step of a password check that the logon or the password change
-- did not call itself. Each of them is a PROCEDURE that commits before it
-- checks, so a step it calls runs in a transaction of its own; the same step
-- called alone could run in the caller's transaction block and hold the
-- login's lock for as long as he liked. Only the two procedures of the
-- schema are known by these names: no program's role may create a function.
-- The schema owner's sessions, which may change any row anyway, call the
-- steps as they like.
CREATE FUNCTION kv_refuse_step_alone() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_stack text;
  v_lines text[];
BEGIN
  IF kv_trusted_session(false) THEN
    RETURN;
  END IF;
  GET DIAGNOSTICS v_stack = PG_CONTEXT;
  -- The stack's last line is its outermost frame, which must be one of the
  -- two procedures, called on its own. No other line is read: the text of a
  -- statement on the stack may be the caller's, line breaks and made-up
  -- frames included (a DO block's comment or quoted name), but the caller's
  -- own frame (a DO block) always stands outermost, after it.
  v_lines := regexp_split_to_array(v_stack, E'\n');
  IF v_lines[cardinality(v_lines)]
     !~ '^PL/pgSQL function (msp_suserlogon\(text,text\)|msp_changepassword\(integer,text,text\)) line \d+ at '
     IS NOT FALSE THEN
    RAISE EXCEPTION 'A password is checked only by msp_SUserLogon or msp_ChangePassword, called on their own.'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
END $$;

-- The hash of a new password of a password change; refused when it is
-- shorter than 8 characters (as the users form refuses it).
CREATE FUNCTION kv_new_password_hash(p_new text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
  c_least_length CONSTANT int := 8;
BEGIN
  IF char_length(coalesce(p_new, '')) < c_least_length THEN
    RAISE EXCEPTION 'The password must have at least % characters.', c_least_length
      USING ERRCODE = 'check_violation';
  END IF;
  RETURN kv_password_hash(p_new);
END $$;

-- The logon's first step: records a try of p_login.
DROP FUNCTION msp_LogonAttempt(text);

CREATE FUNCTION msp_LogonAttempt(p_login text) RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM kv_refuse_step_alone();
  RETURN kv_record_attempt(p_login, NULL, false);
END $$;

-- A password change's first step: records a try of the logged-on user p_id.
-- Refused without a logon and for any other user.
DROP FUNCTION msp_PasswordChangeAttempt(int, text);

CREATE FUNCTION msp_PasswordChangeAttempt(p_id int) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
  v_user int := (kv_logged_on_user()).user_id;
BEGIN
  PERFORM kv_refuse_step_alone();
  IF v_user IS NULL OR p_id IS DISTINCT FROM v_user THEN
    RAISE EXCEPTION 'A user can change only his own password, after logging on.'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  RETURN kv_record_attempt((SELECT u.login FROM app_user u WHERE u.id = v_user), v_user, true);
END $$;

-- The second step: checks p_password for the committed try p_key, one check
-- of its login at a time, unless the login is locked (then the try is
-- refused and the refusal logged), and keeps the outcome for the third step;
-- a change's new password p_new is checked against the rule and hashed
-- here. A missing or inactive login, and a passed or failed check, cost the
-- same hashing, so that the time taken tells them not apart.
DROP FUNCTION msp_CheckAttempt(text, text, text);

CREATE FUNCTION msp_CheckAttempt(p_key text, p_password text, p_new text DEFAULT NULL) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  -- The first key of the advisory locks on logins; KVServer's locks on
  -- mailboxes take one key of 64 bits, which never meets a pair of keys.
  c_login_locks CONSTANT int := 1;
  v_attempt logon_attempt;
  v_stored text;
  v_user int;
  v_outcome text;
  v_new_hash text;
BEGIN
  PERFORM kv_refuse_step_alone();
  -- The lock below serialises the checks only if each sees those committed
  -- while it waited.
  IF current_setting('transaction_isolation') NOT IN ('read committed', 'read uncommitted') THEN
    RAISE EXCEPTION 'A password is checked only in a READ COMMITTED transaction.'
      USING ERRCODE = 'invalid_transaction_state';
  END IF;
  SELECT * INTO v_attempt FROM logon_attempt a WHERE a.key_hash = kv_token_hash(p_key) AND a.outcome IS NULL;
  IF v_attempt.id IS NULL OR pg_xact_status(v_attempt.recorded_by) IS DISTINCT FROM 'committed' THEN
    RAISE EXCEPTION 'No recorded attempt waits for this check.' USING ERRCODE = 'invalid_transaction_state';
  END IF;
  IF v_attempt.changing THEN
    v_new_hash := kv_new_password_hash(p_new);
  END IF;
  PERFORM pg_advisory_xact_lock(c_login_locks, hashtext(v_attempt.login));
  IF kv_login_locked(v_attempt.login) THEN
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
  END IF;
  UPDATE logon_attempt a
     SET outcome = v_outcome, checked_by = pg_current_xact_id(),
         user_id = CASE WHEN v_outcome = 'passed' THEN v_user ELSE a.user_id END,
         checked_hash = CASE WHEN v_outcome = 'passed' THEN v_stored END,
         new_hash = CASE WHEN v_outcome = 'passed' THEN v_new_hash END
   WHERE a.id = v_attempt.id AND a.outcome IS NULL;
END $$;

-- The third steps, as before (100), called only by the procedures.
CREATE OR REPLACE FUNCTION msp_LogonAnswer(p_key text)
RETURNS TABLE ("id" int, "Active" int, "FirstName" text, "LastName" text, "MiddleName" text, "Login" text,
               "Level" int, "EmailAddress" text, "PopLogin" text, "PopServer" text, "PopPassword" text,
               "SMTPLogin" text, "SMTPServer" text, "SMTPPassword" text, "PopPort" int, "SmtpPort" int,
               "AuthType" int, "Phone" text, "Cell" text, "SSL" boolean, "SessionToken" text)
LANGUAGE plpgsql AS $$
DECLARE
  v_attempt logon_attempt;
  v_token text;
BEGIN
  PERFORM kv_refuse_step_alone();
  v_attempt := kv_checked_attempt(p_key, false);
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

CREATE OR REPLACE FUNCTION msp_PasswordChangeAnswer(p_key text, OUT changed int)
LANGUAGE plpgsql AS $$
DECLARE
  v_attempt logon_attempt;
BEGIN
  PERFORM kv_refuse_step_alone();
  v_attempt := kv_checked_attempt(p_key, true);
  changed := 0;
  IF v_attempt.outcome = 'passed' AND v_attempt.user_id = (kv_logged_on_user()).user_id THEN
    UPDATE app_user u SET password_hash = v_attempt.new_hash
     WHERE u.id = v_attempt.user_id AND u.password_hash = v_attempt.checked_hash;
    GET DIAGNOSTICS changed = ROW_COUNT;
  END IF;
END $$;

-- The logon check, as before (100); its check runs READ COMMITTED whatever
-- the session's default.
CREATE OR REPLACE PROCEDURE msp_SUserLogon(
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
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  PERFORM public.msp_CheckAttempt(v_key, p_password);
  COMMIT;
  SELECT * INTO "id", "Active", "FirstName", "LastName", "MiddleName", "Login", "Level", "EmailAddress", "PopLogin",
                "PopServer", "PopPassword", "SMTPLogin", "SMTPServer", "SMTPPassword", "PopPort", "SmtpPort",
                "AuthType", "Phone", "Cell", "SSL", "SessionToken"
    FROM public.msp_LogonAnswer(v_key);
END $$;

-- Changes the password of the logged-on user p_id from p_current to p_new:
-- changed 1 when p_current was his password, 0 (and nothing stored) when it
-- was not or his login is locked; refused for a new password shorter than 8
-- characters.
CREATE OR REPLACE PROCEDURE msp_ChangePassword(p_id int, p_current text, p_new text, OUT changed int)
LANGUAGE plpgsql AS $$
DECLARE
  v_key text;
BEGIN
  v_key := public.msp_PasswordChangeAttempt(p_id);
  COMMIT;
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  PERFORM public.msp_CheckAttempt(v_key, p_current, p_new);
  COMMIT;
  changed := public.msp_PasswordChangeAnswer(v_key);
END $$;

-- ---------------------------------------------------------------------------
-- The caller check.

-- As before (100), with the limits measured on the clock: a transaction
-- that stays open does not stop the time of a logon.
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
     AND s.started > clock_timestamp() - l.absolute_limit AND s.last_used > clock_timestamp() - l.idle_limit
     AND (s.started > u.logons_ended OR s.token_hash = u.logon_kept);
END $$;

CREATE OR REPLACE FUNCTION kv_mark_logon_used() RETURNS void
LANGUAGE sql AS $$
  UPDATE logon_session s SET last_used = clock_timestamp()
   WHERE s.token_hash IN (SELECT u.token_hash FROM logon_session u
                           WHERE u.token_hash = kv_token_hash(current_setting('kv.session', true))
                             AND u.last_used < clock_timestamp() - interval '1 minute'
                             FOR UPDATE SKIP LOCKED)
$$;

-- As before (100), and a session that presents a logon is refused in a
-- transaction whose snapshot was taken before its statement: the logon is
-- read from that snapshot.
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
    IF current_setting('transaction_isolation') NOT IN ('read committed', 'read uncommitted') THEN
      RAISE EXCEPTION 'A logged-on session works only in READ COMMITTED transactions.'
        USING ERRCODE = 'invalid_transaction_state';
    END IF;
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

-- How long a logon lasts, within what every logon can work with: a logon
-- is marked as used at most once a minute, so a shorter idle time would end
-- sessions in use, and a time beyond a year is no limit worth keeping.
UPDATE logon_setting
   SET idle_limit = least(greatest(idle_limit, interval '2 minutes'), interval '1 year'),
       absolute_limit = least(greatest(absolute_limit, interval '2 minutes'), interval '1 year');
ALTER TABLE logon_setting
  ADD CONSTRAINT logon_setting_idle_limit_range CHECK (idle_limit BETWEEN interval '2 minutes' AND interval '1 year'),
  ADD CONSTRAINT logon_setting_absolute_limit_range
    CHECK (absolute_limit BETWEEN interval '2 minutes' AND interval '1 year');

-- ---------------------------------------------------------------------------
-- Row versions of candidates.

-- As before (087), and an update that raises the version itself (a change
-- of the record's children) raises it by one.
CREATE OR REPLACE FUNCTION kv_next_row_version() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_ignored text[] := coalesce(TG_ARGV, '{}'::text[]) || 'row_version'::text;
BEGIN
  IF NEW.row_version > OLD.row_version OR to_jsonb(NEW) - v_ignored IS DISTINCT FROM to_jsonb(OLD) - v_ignored THEN
    NEW.row_version := OLD.row_version + 1;
  ELSE
    NEW.row_version := OLD.row_version;
  END IF;
  RETURN NEW;
END $$;

-- Raises the version of every candidate whose children a statement changed
-- (once per statement; the rows are in the transition tables).
CREATE FUNCTION kv_raise_candidate_versions() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    UPDATE candidate c SET row_version = c.row_version + 1
     WHERE c.id IN (SELECT n.candidate_id FROM new_rows n);
  ELSIF TG_OP = 'UPDATE' THEN
    UPDATE candidate c SET row_version = c.row_version + 1
     WHERE c.id IN (SELECT n.candidate_id FROM new_rows n UNION SELECT o.candidate_id FROM old_rows o);
  ELSE
    UPDATE candidate c SET row_version = c.row_version + 1
     WHERE c.id IN (SELECT o.candidate_id FROM old_rows o);
  END IF;
  RETURN NULL;
END $$;

DO $$
DECLARE
  v_table text;
BEGIN
  FOREACH v_table IN ARRAY ARRAY['candidate_skill', 'employment', 'candidate_file'] LOOP
    EXECUTE format('CREATE TRIGGER %I AFTER INSERT ON %I REFERENCING NEW TABLE AS new_rows '
                   'FOR EACH STATEMENT EXECUTE FUNCTION kv_raise_candidate_versions()', v_table || '_added', v_table);
    EXECUTE format('CREATE TRIGGER %I AFTER UPDATE ON %I REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows '
                   'FOR EACH STATEMENT EXECUTE FUNCTION kv_raise_candidate_versions()', v_table || '_changed', v_table);
    EXECUTE format('CREATE TRIGGER %I AFTER DELETE ON %I REFERENCING OLD TABLE AS old_rows '
                   'FOR EACH STATEMENT EXECUTE FUNCTION kv_raise_candidate_versions()', v_table || '_removed', v_table);
  END LOOP;
END $$;

-- ---------------------------------------------------------------------------
-- The rows of periods and skills a save takes.

-- Refuses more than 5,000 rows of periods or of skills in one call: no
-- resume holds that many, and each row is a statement of its own.
CREATE FUNCTION kv_check_child_rows(p_employments text[], p_skills text[]) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  c_most_rows CONSTANT int := 5000;
BEGIN
  IF coalesce(array_length(p_employments, 1), 0) > c_most_rows
     OR coalesce(array_length(p_skills, 1), 0) > c_most_rows THEN
    RAISE EXCEPTION 'A candidate is saved with at most % periods and % skills.', c_most_rows, c_most_rows
      USING ERRCODE = 'program_limit_exceeded';
  END IF;
END $$;

-- The save in one call (102), bounded, giving back the version its children
-- left.
CREATE OR REPLACE FUNCTION msp_IUCandidateAll(
  p_id int, p_project int, p_from text, p_to text, p_msg_date text, p_first_name text, p_last_name text,
  p_email text, p_phone text, p_education_level text, p_salary float8, p_location text, p_employment_location int,
  p_begin_offset int, p_end_offset int, p_resume_text text, p_attach_text text, p_education_location int,
  p_total_experience float8, p_employment_states text, p_resume_subject text, p_consultant int,
  p_education_subject text, p_mess_id text, p_parsed int, p_status int, p_recruter int, p_date_record timestamp,
  p_del_employments int, p_del_skills int, p_tenure float8, p_need_blob int, p_blacklist int, p_job_title text,
  p_r_state text, p_manual int, p_web_site text, p_begin_offset_empl int, p_end_offset_empl int,
  p_row_version int, p_file_name text, p_file_body bytea, p_employments text[], p_skills text[],
  OUT idret int, OUT operation int, OUT row_version int, OUT employment_ids int[], OUT skill_ids int[],
  OUT manager_name text, OUT recruter_name text)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM kv_check_child_rows(p_employments, p_skills);
  SELECT s.idret, s.operation, s.row_version INTO idret, operation, row_version
    FROM msp_IUCandidates(
      p_id, p_project, p_from, p_to, p_msg_date, p_first_name, p_last_name, p_email, p_phone, p_education_level,
      p_salary, p_location, p_employment_location, p_begin_offset, p_end_offset, p_resume_text, p_attach_text,
      p_education_location, p_total_experience, p_employment_states, p_resume_subject, p_consultant,
      p_education_subject, p_mess_id, p_parsed, p_status, p_recruter, p_date_record, p_del_employments,
      p_del_skills, p_tenure, p_need_blob, p_blacklist, p_job_title, p_r_state, p_manual, p_web_site,
      p_begin_offset_empl, p_end_offset_empl, p_row_version) s;
  IF coalesce(idret, 0) <= 0 THEN
    RETURN;
  END IF;
  IF length(p_file_body) > 0 THEN
    PERFORM msp_CandidateFile_IU(idret, p_file_name, p_file_body);
  END IF;

  IF operation = 1 AND kv_rows_only_add(p_employments) THEN
    -- Identity values rise in the order the rows are inserted.
    WITH added AS (
      INSERT INTO employment (candidate_id, begin_date, end_date, skills, title, companies, begin_offset,
                              end_offset, manual)
      SELECT idret, p_employments[v][3]::timestamp, p_employments[v][4]::timestamp, p_employments[v][5],
             p_employments[v][6], p_employments[v][7], p_employments[v][8]::int, p_employments[v][9]::int,
             p_employments[v][10]::int
        FROM generate_subscripts(p_employments, 1) v
       ORDER BY v
      RETURNING id)
    SELECT coalesce(array_agg(id ORDER BY id), '{}') INTO employment_ids FROM added;
  ELSE
    employment_ids := kv_save_employment_rows(idret, p_employments);
  END IF;

  IF operation = 1 AND kv_rows_only_add(p_skills) AND kv_rows_none_manual(p_skills) THEN
    WITH added AS (
      INSERT INTO candidate_skill (candidate_id, skill, years, used, last_year, manual)
      SELECT idret, coalesce(p_skills[v][3], ''), coalesce(p_skills[v][4]::float8, 0),
             coalesce(p_skills[v][5]::float8, 0)::smallint, coalesce(p_skills[v][6]::float8, 0)::smallint,
             p_skills[v][7]::int <> 0
        FROM generate_subscripts(p_skills, 1) v
       ORDER BY v
      RETURNING id)
    SELECT coalesce(array_agg(id ORDER BY id), '{}') INTO skill_ids FROM added;
  ELSE
    skill_ids := kv_save_skill_rows(idret, p_skills);
  END IF;
  SELECT r."ManagerName", r."RecruterName", r."RowVersion" INTO manager_name, recruter_name, row_version
    FROM candidate_row r WHERE r.id = idret;
END $$;

-- A stored candidate's periods and skills alone (102), bounded, giving back
-- the version they left.
CREATE OR REPLACE FUNCTION msp_IUCandidateChildren(p_id int, p_row_version int, p_employments text[],
                                                   p_skills text[], OUT row_version int, OUT employment_ids int[],
                                                   OUT skill_ids int[])
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM kv_check_child_rows(p_employments, p_skills);
  SELECT c.row_version INTO row_version FROM candidate c WHERE c.id = p_id FOR UPDATE;
  PERFORM kv_check_row_version('The candidate', p_id, row_version, p_row_version);
  employment_ids := kv_save_employment_rows(p_id, p_employments);
  skill_ids := kv_save_skill_rows(p_id, p_skills);
  SELECT c.row_version INTO row_version FROM candidate c WHERE c.id = p_id;
END $$;
