-- A stored mail password goes only where it was stored for. A save that
-- gives no password keeps the stored one while the account stays where it
-- was; one that moves the account (another server, port, login or TLS
-- setting) keeps none, so that whoever may change an account cannot have
-- KVServer or Manager present its password to a server of his choosing.
--
-- Only the server forms the keys by which the duplicate check knows a
-- message (from the message it fetched): a client's save stores none, so
-- that nobody can make a later letter look like one already stored.

-- Whether a save moves a mail account: the stored server (case aside),
-- port, login and TLS setting against those the save stores.
CREATE FUNCTION kv_account_moved(p_server text, p_port int, p_login text, p_tls boolean, p_new_server text,
                                 p_new_port int, p_new_login text, p_new_tls boolean) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT (lower(p_server), p_port, p_login, p_tls)
         IS DISTINCT FROM (lower(coalesce(p_new_server, '')), p_new_port, coalesce(p_new_login, ''), p_new_tls)
$$;

-- The password a save stores: the one it gives, else the stored one unless
-- the save moves the account (then none).
CREATE FUNCTION kv_kept_password(p_given text, p_stored text, p_moved boolean) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN coalesce(p_given, '') <> '' THEN p_given WHEN NOT p_moved THEN p_stored ELSE '' END
$$;

CREATE OR REPLACE FUNCTION msp_IUEmail(p_email_id int, p_project int, p_email text, p_pop_login text,
                                       p_password text, p_pop_server text, p_pop_port int, p_ssl int,
                                       OUT idret int)
LANGUAGE plpgsql AS $$
DECLARE
  v_stored project_mailbox;
BEGIN
  SELECT * INTO v_stored FROM project_mailbox m WHERE m.id = p_email_id AND p_email_id > 0;
  idret := kv_save_mailbox(
    p_email_id, p_project, p_email, p_pop_login,
    kv_kept_password(p_password, v_stored.pop_password,
                     kv_account_moved(v_stored.pop_server, v_stored.pop_port, v_stored.pop_login, v_stored.ssl,
                                      p_pop_server, coalesce(p_pop_port, 0), p_pop_login, p_ssl <> 0)),
    p_pop_server, p_pop_port, p_ssl);
END $$;

CREATE OR REPLACE FUNCTION kv_save_project_of_caller(p_id int, p_name text, p_start timestamp, p_status int,
                                                     p_owner int, p_smtp_server text, p_smtp_login text,
                                                     p_smtp_password text, p_smtp_port int, p_client int,
                                                     p_post_text text, p_site_list text, OUT idret int)
LANGUAGE plpgsql AS $$
DECLARE
  v_stored project;
BEGIN
  SELECT * INTO v_stored FROM project p WHERE p.id = p_id AND p_id > 0;
  idret := kv_save_project(
    p_id, p_name, p_start, p_status, p_owner, p_smtp_server, p_smtp_login,
    kv_kept_password(p_smtp_password, v_stored.smtp_password,
                     kv_account_moved(v_stored.smtp_server, v_stored.smtp_port, v_stored.smtp_login, NULL,
                                      p_smtp_server, coalesce(p_smtp_port, 25), p_smtp_login, NULL)),
    p_smtp_port, p_client, p_post_text, p_site_list);
END $$;

-- Saving a user: an administrator saves any account; any other user only
-- his own, without changing its access level or whether it is active. The
-- TLS setting serves both mail accounts.
CREATE OR REPLACE FUNCTION kv_save_user_of_caller(
  p_id int, p_first_name text, p_last_name text, p_middle_name text, p_login text, p_password text, p_email text,
  p_pop_login text, p_pop_password text, p_pop_server text, p_smtp_login text, p_smtp_password text,
  p_smtp_server text, p_active int, p_level int, p_pop_port int, p_smtp_port int, p_auth_type int, p_phone text,
  p_cell text, p_ssl int, p_set_password int, OUT idret int)
LANGUAGE plpgsql AS $$
DECLARE
  v_stored app_user;
BEGIN
  SELECT * INTO v_stored FROM app_user u WHERE u.id = p_id AND p_id > 0;
  IF kv_caller_level() <> 0 THEN
    IF v_stored.id IS NULL OR v_stored.id <> kv_caller_user() THEN
      RAISE EXCEPTION 'Only an administrator can change the accounts of other users.'
        USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_level IS DISTINCT FROM v_stored.access_level::int OR (p_active <> 0) IS DISTINCT FROM v_stored.active THEN
      RAISE EXCEPTION 'Only an administrator can change an access level or an active flag.'
        USING ERRCODE = 'insufficient_privilege';
    END IF;
  END IF;
  idret := kv_save_user(
    p_id, p_first_name, p_last_name, p_middle_name, p_login, p_password, p_email, p_pop_login,
    kv_kept_password(p_pop_password, v_stored.pop_password,
                     kv_account_moved(v_stored.pop_server, v_stored.pop_port, v_stored.pop_login, v_stored.ssl,
                                      p_pop_server, coalesce(p_pop_port, 0), p_pop_login, p_ssl <> 0)),
    p_pop_server, p_smtp_login,
    kv_kept_password(p_smtp_password, v_stored.smtp_password,
                     kv_account_moved(v_stored.smtp_server, v_stored.smtp_port, v_stored.smtp_login, v_stored.ssl,
                                      p_smtp_server, coalesce(p_smtp_port, 0), p_smtp_login, p_ssl <> 0)),
    p_smtp_server, p_active, p_level, p_pop_port, p_smtp_port, p_auth_type, p_phone, p_cell, p_ssl,
    p_set_password);
END $$;

-- Saving a candidate from a client keeps the stored status, recruiter and
-- message key; a new candidate is given to nobody or to the user who stores
-- it, and gets no key. A stored candidate deleted meanwhile is not inserted
-- again.
CREATE OR REPLACE FUNCTION msp_IUCandidates(
  p_id int, p_project int, p_from text, p_to text, p_msg_date text, p_first_name text, p_last_name text,
  p_email text, p_phone text, p_education_level text, p_salary float8, p_location text, p_employment_location int,
  p_begin_offset int, p_end_offset int, p_resume_text text, p_attach_text text, p_education_location int,
  p_total_experience float8, p_employment_states text, p_resume_subject text, p_consultant int,
  p_education_subject text, p_mess_id text, p_parsed int, p_status int, p_recruter int, p_date_record timestamp,
  p_del_employments int, p_del_skills int, p_tenure float8, p_need_blob int, p_blacklist int, p_job_title text,
  p_r_state text, p_manual int, p_web_site text, p_begin_offset_empl int, p_end_offset_empl int,
  p_row_version int DEFAULT 0, OUT idret int, OUT operation int, OUT row_version int)
LANGUAGE plpgsql AS $$
DECLARE
  v_user int := kv_caller_user();
  v_stored candidate;
BEGIN
  IF p_id > 0 THEN
    SELECT * INTO v_stored FROM candidate c WHERE c.id = p_id FOR UPDATE;
    PERFORM kv_check_row_version('The candidate', p_id, v_stored.row_version, p_row_version);
  END IF;
  IF v_user <> 0 THEN
    p_mess_id := coalesce(v_stored.mess_id, '');
    IF v_stored.id IS NOT NULL THEN
      p_status := v_stored.status;
      p_recruter := v_stored.recruter;
    ELSIF coalesce(p_recruter, 0) NOT IN (0, v_user) THEN
      RAISE EXCEPTION 'A new candidate can be given only to the user who stores it.'
        USING ERRCODE = 'insufficient_privilege';
    END IF;
  END IF;
  SELECT s.idret, s.operation INTO idret, operation
    FROM kv_save_candidate(
      p_id, p_project, p_from, p_to, p_msg_date, p_first_name, p_last_name, p_email, p_phone, p_education_level,
      p_salary, p_location, p_employment_location, p_begin_offset, p_end_offset, p_resume_text, p_attach_text,
      p_education_location, p_total_experience, p_employment_states, p_resume_subject, p_consultant,
      p_education_subject, p_mess_id, p_parsed, p_status, p_recruter, p_date_record, p_del_employments,
      p_del_skills, p_tenure, p_need_blob, p_blacklist, p_job_title, p_r_state, p_manual, p_web_site,
      p_begin_offset_empl, p_end_offset_empl) s;
  SELECT c.row_version INTO row_version FROM candidate c WHERE c.id = idret;
END $$;

-- Inserts or updates an inbox entry with the key of its message; an update
-- without a key keeps the stored one. A client's save gives no key, and
-- leaves its entry none to be matched by its sender, recipient and date, as
-- the entries stored before the keys are.
CREATE OR REPLACE FUNCTION msp_IUInbox(p_id int, p_from text, p_to text, p_msg_date text, p_subject text,
                                       p_letter text, p_project int, p_user int, p_mess_id text, OUT idret int)
LANGUAGE plpgsql AS $$
DECLARE
  v_from_client boolean := kv_caller_user() <> 0;
BEGIN
  UPDATE inbox SET from1 = p_from, to1 = p_to, msg_date = p_msg_date, subject = p_subject, letter = p_letter,
                   project_id = p_project, user_id = p_user,
                   message_key = CASE WHEN v_from_client THEN coalesce(message_key, '')
                                      ELSE coalesce(nullif(p_mess_id, ''), message_key) END
   WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO inbox (from1, to1, msg_date, subject, letter, project_id, user_id, message_key)
    VALUES (p_from, p_to, p_msg_date, p_subject, p_letter, coalesce(p_project, 0), coalesce(p_user, 0),
            CASE WHEN v_from_client THEN '' ELSE nullif(p_mess_id, '') END)
    RETURNING id INTO idret;
  END IF;
END $$;
