-- Who may call what. Keep this step the last of the install order: it runs
-- on every install and upgrade and applies to whatever the steps before it
-- made.
--
-- The schema belongs to kv_owner, a role that cannot log on. Manager
-- connects as kv_client and KVServer as kv_server (or as logins that are
-- members of them); neither has any right on a table or sequence, only
-- EXECUTE on the procedures its program calls, each of which runs as the
-- owner (SECURITY DEFINER) with a fixed search path and begins by checking
-- its caller (kv_check_caller, 080), but for the PROCEDUREs that commit
-- (100), which run as their caller and call only such functions. The
-- schema's own helpers can be called by nobody but the owner.

DO $$
DECLARE
  v_role text;
BEGIN
  FOREACH v_role IN ARRAY ARRAY['kv_owner', 'kv_client', 'kv_server'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_role) THEN
      BEGIN
        EXECUTE format('CREATE ROLE %I %s', v_role, CASE WHEN v_role = 'kv_owner' THEN 'NOLOGIN' ELSE 'LOGIN' END);
      EXCEPTION WHEN duplicate_object OR unique_violation THEN
        NULL;  -- made meanwhile by an install into another database
      END;
    END IF;
  END LOOP;
END $$;

-- What the programs' roles may take of the instance, set where a role has
-- none yet, so that a value its administrator chose stays:
-- - connections: the server's role a fifth of those the instance gives
--   ordinary roles, the client's role what is left of them but a tenth,
--   which stays for the setup programs' and other logins; so that sessions
--   of Manager, with a logon or without, never take the connections
--   KVServer needs. A login that is a member of a role is not counted with
--   it: give it a limit of its own (README).
-- - the client's statements: a minute each, and ten seconds idle inside a
--   transaction, after which the session ends and its locks go with it.
DO $$
DECLARE
  v_ordinary int := current_setting('max_connections')::int
                    - current_setting('superuser_reserved_connections')::int;
  v_server int := greatest(v_ordinary / 5, 2);
  v_limit record;
BEGIN
  FOR v_limit IN
    SELECT * FROM (VALUES ('kv_server', v_server), ('kv_client', greatest(v_ordinary - v_server - v_ordinary / 10, 1)))
                   AS l (role, connections)
  LOOP
    IF (SELECT r.rolconnlimit FROM pg_roles r WHERE r.rolname = v_limit.role) = -1 THEN
      EXECUTE format('ALTER ROLE %I CONNECTION LIMIT %s', v_limit.role, v_limit.connections);
    END IF;
  END LOOP;
  FOR v_limit IN
    SELECT * FROM (VALUES ('statement_timeout', '1min'), ('idle_in_transaction_session_timeout', '10s'))
                   AS l (setting, value)
  LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_db_role_setting s, unnest(s.setconfig) c
                    WHERE s.setrole = 'kv_client'::regrole AND s.setdatabase = 0
                      AND c LIKE v_limit.setting || '=%') THEN
      EXECUTE format('ALTER ROLE kv_client SET %I = %L', v_limit.setting, v_limit.value);
    END IF;
  END LOOP;
END $$;

-- The installer acts for the owner; the owner may create objects here.
GRANT kv_owner TO CURRENT_USER;
GRANT USAGE, CREATE ON SCHEMA public TO kv_owner;

-- Every procedure a program may call: the worst access level (0
-- administrator, 1 manager, 2 recruiter) of a logged-on user who may call it
-- from Manager (NULL: Manager may not; -1: also before the logon, without a
-- check), whether KVServer may call it, and the positions of the arguments
-- that must name the logged-on user and his access level.
CREATE TABLE IF NOT EXISTS procedure_access (
  name text PRIMARY KEY,
  client_level smallint CHECK (client_level BETWEEN -1 AND 2),
  server boolean NOT NULL DEFAULT false,
  acting_argument smallint,
  level_argument smallint CHECK (level_argument IS NULL OR acting_argument IS NOT NULL)
);
TRUNCATE procedure_access;
INSERT INTO procedure_access (name, client_level, server, acting_argument, level_argument) VALUES
  -- The logon and the connection's own set-up. The two procedures that
  -- check a password commit between their steps, so they run as the caller:
  -- the steps they call check him.
  ('msp_SUserLogon', -1, false, NULL, NULL),
  ('msp_LogonAttempt', -1, false, NULL, NULL),
  ('msp_CheckAttempt', -1, false, NULL, NULL),
  ('msp_LogonAnswer', -1, false, NULL, NULL),
  ('msp_EndLogon', -1, false, NULL, NULL),
  ('msp_OpenSession', -1, true, NULL, NULL),
  ('msp_ResetSession', -1, true, NULL, NULL),
  ('msp_SInfo', -1, true, NULL, NULL),
  ('msp_SLastModify', 2, true, NULL, NULL),
  -- Candidates, their files, skills and periods.
  ('msp_SCandidate_Alone', 2, true, NULL, NULL),
  ('msp_IUCandidates', 2, true, NULL, NULL),
  ('msp_IUCandidateAll', 2, true, NULL, NULL),
  ('msp_IUCandidateChildren', 2, false, NULL, NULL),
  ('msp_CandidateManual_U', 2, false, NULL, NULL),
  ('msp_UCandidateResume', 2, true, NULL, NULL),
  ('msp_SCandidateBlob', 2, true, NULL, NULL),
  ('msp_SCandidateOne', 2, true, NULL, NULL),
  ('msp_CandidateFile_IU', 2, true, NULL, NULL),
  ('msp_CandidateFile_S', 2, true, NULL, NULL),
  ('msp_SCandidateSkills', 2, true, NULL, NULL),
  ('msp_IUCandidateSkills', 2, true, NULL, NULL),
  ('msp_DCandidateSkills', 2, true, NULL, NULL),
  ('msp_SEmployments', 2, true, NULL, NULL),
  ('msp_IUEmployments', 2, true, NULL, NULL),
  ('msp_DEmployments', 2, true, NULL, NULL),
  ('msp_SCandidates_Record_Reparsing', NULL, true, NULL, NULL),
  ('msp_SCandidate_Reparsing', NULL, true, NULL, NULL),
  ('msp_DCandidate', 2, false, NULL, NULL),
  ('msp_DCandidateOwner', 2, false, 2, NULL),
  ('msp_UCandidateStatus', 2, false, 4, NULL),
  -- The candidate search, the lists and the reports.
  ('msp_DCandidateSkillSTemp', 2, false, NULL, NULL),
  ('msp_ICandidateSkillSTemp', 2, false, NULL, NULL),
  ('msp_SCandidates', 2, false, NULL, NULL),
  ('msp_SCandidateIds', 2, false, NULL, NULL),
  ('msp_SCandidateRows', 2, false, NULL, NULL),
  ('msp_SCandidateOrder', 2, false, NULL, NULL),
  ('msp_SCandidateLast', 2, false, NULL, NULL),
  ('msp_SCandidatesPending', 2, false, 1, NULL),
  ('msp_SCandidatesWork', 2, false, 1, NULL),
  ('msp_SCandidatesSubmit', 2, false, 1, NULL),
  ('msp_CandidateStatusReport_S', 2, false, NULL, NULL),
  ('msp_DbStatistics', 2, false, NULL, NULL),
  ('msp_FreeCandidates_S', 2, false, NULL, NULL),
  ('msp_ExportSpr_S', 2, false, 1, NULL),
  ('msp_ExportSpr_IU', 2, false, 1, NULL),
  -- Saved searches.
  ('msp_SSof', 2, false, NULL, NULL),
  ('msp_SSofLast', 2, false, NULL, NULL),
  ('msp_IUSof', 2, false, NULL, NULL),
  ('msp_DSof', 2, false, NULL, NULL),
  ('msp_SSofCandidateSkill', 2, false, NULL, NULL),
  ('msp_IUSofCandidateSkill', 2, false, NULL, NULL),
  ('msp_DSOFCandidateSkill', 2, false, NULL, NULL),
  ('msp_SSofEducationSubject', 2, false, NULL, NULL),
  ('msp_IUSofEducationSubject', 2, false, NULL, NULL),
  ('msp_DSOFEducationSubject', 2, false, NULL, NULL),
  ('msp_SSofLocation', 2, false, NULL, NULL),
  ('msp_IUSofLocation', 2, false, NULL, NULL),
  ('msp_DSOFLocation', 2, false, NULL, NULL),
  -- The inbox.
  ('msp_SInbox_Alone', 2, true, NULL, NULL),
  ('msp_IUInbox', 2, true, NULL, NULL),
  ('msp_IUInboxAll', 2, true, NULL, NULL),
  ('msp_InboxFile_IU', 2, true, NULL, NULL),
  ('msp_SInboxSenderBytes', NULL, true, NULL, NULL),
  ('msp_InboxFile_S', 2, false, NULL, NULL),
  ('msp_SInbox', 2, false, NULL, NULL),
  ('msp_SInboxProject', 2, false, NULL, NULL),
  ('msp_SInboxUser', 2, false, 1, NULL),
  ('msp_SInboxBlob', 2, false, NULL, NULL),
  ('msp_DInbox', 2, false, NULL, NULL),
  -- The reference tables: read by everyone and the parser, changed by administrators.
  ('msp_SIndustry', 2, true, NULL, NULL),
  ('msp_SCompany', 2, true, NULL, NULL),
  ('msp_STitle', 2, true, NULL, NULL),
  ('msp_SMasterSkill', 2, true, NULL, NULL),
  ('msp_SMasterSkillGroup', 2, true, NULL, NULL),
  ('msp_SCountry', 2, true, NULL, NULL),
  ('msp_SFirstName', 2, true, NULL, NULL),
  ('msp_SEducation', 2, true, NULL, NULL),
  ('msp_SEducationSubject', 2, true, NULL, NULL),
  ('msp_SStates', 2, true, NULL, NULL),
  ('msp_SArea', 2, true, NULL, NULL),
  ('msp_SAreas', 2, true, NULL, NULL),
  ('msp_SLocation', 2, true, NULL, NULL),
  ('msp_SLineCompany', 2, true, NULL, NULL),
  ('msp_SLineTitle', 2, true, NULL, NULL),
  ('msp_SLineSkill', 2, true, NULL, NULL),
  ('msp_SLineGroupSkill', 2, true, NULL, NULL),
  ('msp_SLineCountry', 2, true, NULL, NULL),
  ('msp_SLineFirstName', 2, true, NULL, NULL),
  ('msp_SLineEducation', 2, true, NULL, NULL),
  ('msp_SLineEduSubject', 2, true, NULL, NULL),
  ('msp_CandidateStatus_S', 2, true, NULL, NULL),
  ('msp_IUIndustry', 0, false, NULL, NULL),
  ('msp_IUIndustry2', 0, false, NULL, NULL),
  ('msp_DIndustry', 0, false, NULL, NULL),
  ('msp_IUCompany', 0, false, NULL, NULL),
  ('msp_DCompany', 0, false, NULL, NULL),
  ('msp_IUCompanySynonym', 0, false, NULL, NULL),
  ('msp_DCompanySyn', 0, false, NULL, NULL),
  ('msp_IUTitle', 0, false, NULL, NULL),
  ('msp_DTitle', 0, false, NULL, NULL),
  ('msp_IUTitleSynonym', 0, false, NULL, NULL),
  ('msp_DTitleSyn', 0, false, NULL, NULL),
  ('msp_IUMasterSkill', 0, false, NULL, NULL),
  ('msp_IMasterSkillGroup', 0, false, NULL, NULL),
  ('msp_USkillGroupMember', 0, false, NULL, NULL),
  ('msp_DMasterSkill', 0, false, NULL, NULL),
  ('msp_IUSkillSynonym', 0, false, NULL, NULL),
  ('msp_DSkillSyn', 0, false, NULL, NULL),
  ('msp_IUCountry', 0, false, NULL, NULL),
  ('msp_DCountry', 0, false, NULL, NULL),
  ('msp_IUCountrySynonym', 0, false, NULL, NULL),
  ('msp_DCountrySyn', 0, false, NULL, NULL),
  ('msp_IUFirstName', 0, false, NULL, NULL),
  ('msp_DFirstName', 0, false, NULL, NULL),
  ('msp_IUFirstNameSynonym', 0, false, NULL, NULL),
  ('msp_DFirstNameSynonym', 0, false, NULL, NULL),
  ('msp_IUEducation', 0, false, NULL, NULL),
  ('msp_DEducation', 0, false, NULL, NULL),
  ('msp_IUEduSynonym', 0, false, NULL, NULL),
  ('msp_DEducationSyn', 0, false, NULL, NULL),
  ('msp_IUEduSubject', 0, false, NULL, NULL),
  ('msp_DEducationSubject', 0, false, NULL, NULL),
  ('msp_IUEduSubjectSynonym', 0, false, NULL, NULL),
  ('msp_DEducationSubjectSynonym', 0, false, NULL, NULL),
  ('msp_IUStates', 0, false, NULL, NULL),
  ('msp_DStates', 0, false, NULL, NULL),
  ('msp_IUArea', 0, false, NULL, NULL),
  ('msp_DArea', 0, false, NULL, NULL),
  ('msp_IULocation2', 0, false, NULL, NULL),
  ('msp_DLocation', 0, false, NULL, NULL),
  ('msp_CandidateStatus_IU', 0, false, NULL, NULL),
  ('msp_CandidateStatus_D', 0, false, NULL, NULL),
  ('msp_SMailPattern', 2, false, NULL, NULL),
  ('msp_IUMailPattern', 0, false, NULL, NULL),
  ('msp_IUMailPattern2', 0, false, NULL, NULL),
  ('msp_DMailPattern', 0, false, NULL, NULL),
  -- Users: the lists for everyone, changes by administrators (081 lets a
  -- user save his own account).
  ('msp_SUsers', 2, false, NULL, NULL),
  ('msp_SUsers_some', 2, false, NULL, NULL),
  ('msp_SUser', 2, false, NULL, NULL),
  ('msp_IUUsers', 2, false, NULL, NULL),
  ('msp_ChangePassword', -1, false, NULL, NULL),
  ('msp_PasswordChangeAttempt', 2, false, 1, NULL),
  ('msp_PasswordChangeAnswer', 2, false, NULL, NULL),
  ('msp_DUsers', 0, false, 2, NULL),
  -- Clients and projects: read by everyone and the server, changed by
  -- managers and administrators.
  ('msp_SClient', 2, false, NULL, NULL),
  ('msp_IUClient', 1, false, NULL, NULL),
  ('msp_DClient', 1, false, NULL, NULL),
  ('msp_SProjectManager', 2, true, 1, 2),
  ('msp_SProjectManagerId', 2, true, NULL, NULL),
  ('msp_IUProject', 1, false, NULL, NULL),
  ('msp_DProject', 1, false, NULL, NULL),
  ('msp_SvProjectEmailList', 2, true, NULL, NULL),
  ('msp_IUEmail', 1, true, NULL, NULL),
  ('msp_DEmail', 1, false, NULL, NULL),
  ('msp_SvSecurityLink', 2, true, NULL, NULL),
  ('msp_SUserProject', 2, true, NULL, NULL),
  ('msp_IUSecLinks', 1, false, NULL, NULL),
  ('msp_DSecLinks', 1, false, NULL, NULL),
  ('msp_SvProjectIndustryLink', 2, true, NULL, NULL),
  ('msp_IUIndustryLinks', 1, false, NULL, NULL),
  ('msp_DIndustryLinks', 1, false, NULL, NULL),
  -- Internal messages and notes.
  ('msp_SMessagesTo', 2, false, 1, NULL),
  ('msp_SMessagesToCount', 2, false, 1, NULL),
  ('msp_SMessagesCandidate', 2, false, NULL, NULL),
  ('msp_IUMessage', 2, false, NULL, NULL),
  ('msp_UMessageRead', 2, false, NULL, NULL),
  ('msp_DMessageRemove', 2, false, NULL, NULL);

-- The body of a procedure without the caller check put in front of it
-- (kv_guarded_body).
CREATE OR REPLACE FUNCTION kv_unguarded_body(p_body text, p_language text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE p_language
    WHEN 'sql' THEN regexp_replace(p_body, '^SELECT kv_check_caller\([^\n]*\);\n', '')
    ELSE coalesce((regexp_match(p_body, '^\nBEGIN\n  PERFORM kv_check_caller\([^\n]*\);\n(.*);\nEND\n$'))[1], p_body)
  END
$$;

-- The body of a procedure with its caller check in front: a statement of
-- its own before an SQL body, a block around a PL/pgSQL one.
CREATE OR REPLACE FUNCTION kv_guarded_body(p_body text, p_language text, p_access procedure_access) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v_body text := kv_unguarded_body(p_body, p_language);
  v_check text;
BEGIN
  IF p_access.client_level IS NOT DISTINCT FROM -1 THEN
    RETURN v_body;
  END IF;
  v_check := concat('kv_check_caller(', coalesce(p_access.client_level::text, 'NULL'), ', ', p_access.server::text,
                    ', $' || p_access.acting_argument, ', $' || p_access.level_argument, ')');
  IF p_language = 'sql' THEN
    RETURN 'SELECT ' || v_check || E';\n' || v_body;
  END IF;
  RETURN E'\nBEGIN\n  PERFORM ' || v_check || E';\n' || regexp_replace(rtrim(v_body, E' \t\r\n'), ';$', '')
      || E';\nEND\n';
END $$;

-- Everything of the schema belongs to the owner: tables, views and
-- sequences (those of a column follow their table) and functions, but not
-- what the extensions brought.
DO $$
DECLARE
  v_object record;
BEGIN
  FOR v_object IN
    SELECT c.oid::regclass AS name,
           CASE c.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW' WHEN 'S' THEN 'SEQUENCE'
                          ELSE 'TABLE' END AS kind
      FROM pg_class c
     WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p', 'v', 'm', 'S')
       AND c.relowner <> 'kv_owner'::regrole
       AND NOT EXISTS (SELECT 1 FROM pg_depend d
                        WHERE d.classid = 'pg_class'::regclass AND d.objid = c.oid AND d.deptype IN ('e', 'a', 'i'))
  LOOP
    EXECUTE format('ALTER %s %s OWNER TO kv_owner', v_object.kind, v_object.name);
  END LOOP;
  FOR v_object IN
    SELECT p.oid::regprocedure AS name
      FROM pg_proc p
     WHERE p.pronamespace = 'public'::regnamespace AND p.proowner <> 'kv_owner'::regrole
       AND NOT EXISTS (SELECT 1 FROM pg_depend d
                        WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e')
  LOOP
    EXECUTE format('ALTER ROUTINE %s OWNER TO kv_owner', v_object.name);
  END LOOP;
END $$;

-- No right on any table or sequence but the owner's; no function of the
-- schema for anybody else, until granted below.
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC, kv_client, kv_server;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM PUBLIC, kv_client, kv_server;
DO $$
DECLARE
  v_function regprocedure;
BEGIN
  FOR v_function IN
    SELECT p.oid::regprocedure
      FROM pg_proc p
     WHERE p.pronamespace = 'public'::regnamespace
       AND NOT EXISTS (SELECT 1 FROM pg_depend d
                        WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e')
  LOOP
    EXECUTE format('REVOKE ALL ON ROUTINE %s FROM PUBLIC, kv_client, kv_server', v_function);
  END LOOP;
END $$;

-- Each procedure of the list checks its caller, runs as the owner with a
-- fixed search path, and may be called by the roles the list names. A
-- PROCEDURE that commits cannot run as its owner: it runs as its caller,
-- checks nobody itself (its level is -1) and reaches the data only through
-- the functions of the list it calls.
DO $$
DECLARE
  v_access procedure_access;
  v_function record;
  v_body text;
  v_definition text;
  v_changed text;
BEGIN
  FOR v_access IN SELECT * FROM procedure_access ORDER BY name LOOP
    SELECT p.oid::regprocedure AS name, p.prosrc, p.prokind, l.lanname, count(*) OVER () AS overloads
      INTO v_function
      FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang
     WHERE p.pronamespace = 'public'::regnamespace AND p.proname = lower(v_access.name);
    IF v_function.name IS NULL OR v_function.overloads <> 1 THEN
      RAISE EXCEPTION 'procedure_access names %, which the schema does not hold exactly once', v_access.name;
    END IF;
    IF v_function.prokind = 'p' THEN
      IF v_access.client_level IS DISTINCT FROM -1 OR v_access.acting_argument IS NOT NULL THEN
        RAISE EXCEPTION 'procedure_access gives the procedure % checks it cannot make', v_access.name;
      END IF;
      EXECUTE format('ALTER PROCEDURE %s SECURITY INVOKER RESET ALL', v_function.name);
    ELSE
      v_body := kv_guarded_body(v_function.prosrc, v_function.lanname, v_access);
      IF v_body <> v_function.prosrc THEN
        v_definition := pg_get_functiondef(v_function.name);
        v_changed := replace(v_definition, '$function$' || v_function.prosrc || '$function$',
                             '$function$' || v_body || '$function$');
        IF v_changed = v_definition THEN
          RAISE EXCEPTION 'the body of % could not be given its caller checks', v_function.name;
        END IF;
        EXECUTE v_changed;
      END IF;
      EXECUTE format('ALTER FUNCTION %s SECURITY DEFINER SET search_path = public, pg_temp', v_function.name);
    END IF;
    IF v_access.client_level IS NOT NULL THEN
      EXECUTE format('GRANT EXECUTE ON ROUTINE %s TO kv_client', v_function.name);
    END IF;
    IF v_access.server THEN
      EXECUTE format('GRANT EXECUTE ON ROUTINE %s TO kv_server', v_function.name);
    END IF;
  END LOOP;
END $$;

-- What every role may do by default, the programs' roles may not: every
-- Manager shares one role, so a session could see and end the statements
-- of the others (pg_stat_activity, pg_terminate_backend); keep large
-- objects, which no procedure guards; take advisory locks, of which
-- KVServer's lock on a mailbox is one: only the server's role takes them,
-- and the owner's procedures their locks on a login (giving back all of a
-- session's own locks stays open to everybody: a pooled connection's reset
-- does it); or reach the instance's own other
-- databases ("postgres" and the templates), where every role may connect
-- and make temporary tables. These rights are the instance owner's: only a
-- superuser installs (DatabaseInstaller.cpp).
DO $$
DECLARE
  v_function record;
  v_database name;
BEGIN
  FOR v_function IN
    SELECT p.oid::regprocedure AS name, p.proname ~ '^pg_(try_)?advisory_' AS lock
      FROM pg_proc p
     WHERE p.pronamespace = 'pg_catalog'::regnamespace
       AND (p.proname IN ('pg_terminate_backend', 'pg_cancel_backend', 'pg_stat_get_activity',
                          'pg_stat_get_backend_activity', 'loread', 'lowrite')
            OR p.proname ~ '^(lo_|pg_(try_)?advisory_)')
       AND p.proname <> 'pg_advisory_unlock_all'
  LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', v_function.name);
    IF v_function.lock THEN
      EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO kv_server', v_function.name);
    END IF;
    -- The owner's procedures take a lock on a login for a password check.
    IF v_function.name = 'pg_advisory_xact_lock(integer,integer)'::regprocedure THEN
      EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO kv_owner', v_function.name);
    END IF;
  END LOOP;
  REVOKE ALL ON pg_stat_activity FROM PUBLIC;
  FOR v_database IN
    SELECT d.datname FROM pg_database d
     WHERE d.datname <> current_database() AND (d.datname = 'postgres' OR d.datistemplate) AND d.datallowconn
       AND (d.datacl IS NULL OR EXISTS (SELECT 1 FROM aclexplode(d.datacl) a
                                         WHERE a.grantee = 0 AND a.privilege_type IN ('CONNECT', 'TEMPORARY')))
  LOOP
    EXECUTE format('REVOKE CONNECT, TEMPORARY ON DATABASE %I FROM PUBLIC', v_database);
  END LOOP;
END $$;
