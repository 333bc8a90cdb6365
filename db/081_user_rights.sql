-- The users' accounts as the logged-on user may see and change them. The
-- lists carry no mail passwords; a user reads only his own (to send mail),
-- and an empty mail password sent with a change keeps the stored one, so a
-- password shown to nobody is not lost by saving the account.

-- The users, with the mail passwords of p_own alone.
CREATE FUNCTION kv_user_rows(p_own int) RETURNS SETOF user_row
LANGUAGE sql STABLE AS $$
  SELECT r.id, r."Active", r."FirstName", r."LastName", r."MiddleName", r."Login", r."Level", r."EmailAddress",
         r."PopLogin", r."PopServer", CASE WHEN r.id = p_own THEN r."PopPassword" ELSE '' END,
         r."SMTPLogin", r."SMTPServer", CASE WHEN r.id = p_own THEN r."SMTPPassword" ELSE '' END,
         r."PopPort", r."SmtpPort", r."AuthType", r."Phone", r."Cell", r."SSL"
    FROM user_row r
$$;

CREATE OR REPLACE FUNCTION msp_SUsers() RETURNS SETOF user_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM kv_user_rows(0) ORDER BY "LastName", "FirstName", id
$$;

CREATE OR REPLACE FUNCTION msp_SUser(p_id int) RETURNS SETOF user_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM kv_user_rows(kv_caller_user()) WHERE id = p_id
$$;

-- Saving a user: an administrator saves any account; any other user only his
-- own, without changing its access level or whether it is active.
ALTER FUNCTION msp_IUUsers(int, text, text, text, text, text, text, text, text, text, text, text, text, int, int,
                           int, int, int, text, text, int, int)
  RENAME TO kv_save_user;

CREATE FUNCTION msp_IUUsers(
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
    coalesce(nullif(p_pop_password, ''), v_stored.pop_password), p_pop_server, p_smtp_login,
    coalesce(nullif(p_smtp_password, ''), v_stored.smtp_password), p_smtp_server, p_active, p_level, p_pop_port,
    p_smtp_port, p_auth_type, p_phone, p_cell, p_ssl, p_set_password);
END $$;
