-- A user changes his own login password by giving the current one, which
-- the database checks against the stored hash (the client never holds it).
-- An administrator may still set any account's password from the users
-- form; any other user's account save carries no password.

-- Changes the password of the logged-on user p_id from p_current to p_new:
-- changed 1 when p_current was his password, 0 (and nothing stored) when it
-- was not. The check and the new hash are one statement, so that two
-- changes at once cannot both pass on the same current password. Refused
-- without a logon, for any other user, and for a new password shorter than
-- 8 characters (as the users form refuses it).
CREATE FUNCTION msp_ChangePassword(p_id int, p_current text, p_new text, OUT changed int)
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
  UPDATE app_user u SET password_hash = kv_password_hash(p_new)
   WHERE u.id = v_user AND u.password_hash IS NOT NULL
     AND u.password_hash = crypt(coalesce(p_current, ''), u.password_hash);
  GET DIAGNOSTICS changed = ROW_COUNT;
END $$;

-- The password is no part of the copies that programs edit: changing it does
-- not make an open copy of the account stale.
DROP TRIGGER app_user_row_version ON app_user;
CREATE TRIGGER app_user_row_version BEFORE UPDATE ON app_user
  FOR EACH ROW EXECUTE FUNCTION kv_next_row_version('password_hash');

-- Saving a user: only an administrator sets a password with it; the others
-- change their own with msp_ChangePassword.
CREATE OR REPLACE FUNCTION msp_IUUsers(
  p_id int, p_first_name text, p_last_name text, p_middle_name text, p_login text, p_password text, p_email text,
  p_pop_login text, p_pop_password text, p_pop_server text, p_smtp_login text, p_smtp_password text,
  p_smtp_server text, p_active int, p_level int, p_pop_port int, p_smtp_port int, p_auth_type int, p_phone text,
  p_cell text, p_ssl int, p_set_password int, p_row_version int DEFAULT 0, OUT idret int, OUT row_version int)
LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(p_set_password, 0) <> 0 AND kv_caller_level() <> 0 THEN
    RAISE EXCEPTION 'Only an administrator can set a password without the current one.'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF p_id > 0 THEN
    PERFORM kv_check_row_version('The user', p_id, (SELECT u.row_version FROM app_user u WHERE u.id = p_id FOR UPDATE),
                                 p_row_version);
  END IF;
  idret := kv_save_user_of_caller(
    p_id, p_first_name, p_last_name, p_middle_name, p_login, p_password, p_email, p_pop_login, p_pop_password,
    p_pop_server, p_smtp_login, p_smtp_password, p_smtp_server, p_active, p_level, p_pop_port, p_smtp_port,
    p_auth_type, p_phone, p_cell, p_ssl, p_set_password);
  SELECT u.row_version INTO row_version FROM app_user u WHERE u.id = idret;
END $$;
