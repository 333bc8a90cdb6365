-- Guards on the user accounts, kept by the database whatever the program
-- that writes them: the last active administrator stays an active
-- administrator and stays stored, and nobody deletes their own account.

-- Refuses a change or removal that would leave no active administrator. The
-- other active administrators are locked while they are counted, so that two
-- sessions cannot each take away one of the last two.
CREATE FUNCTION kv_keep_active_administrator() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT (OLD.access_level = 0 AND OLD.active) THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'UPDATE' AND NEW.access_level = 0 AND NEW.active THEN
    RETURN NEW;
  END IF;
  PERFORM 1 FROM app_user WHERE access_level = 0 AND active AND id <> OLD.id FOR UPDATE;
  IF FOUND THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'DELETE' THEN
    RAISE EXCEPTION 'The last active administrator cannot be deleted.';
  ELSIF NEW.access_level <> 0 THEN
    RAISE EXCEPTION 'The last active administrator cannot be given a lower access level.';
  END IF;
  RAISE EXCEPTION 'The last active administrator cannot be deactivated.';
END $$;

CREATE TRIGGER app_user_keep_active_administrator BEFORE UPDATE OR DELETE ON app_user
  FOR EACH ROW EXECUTE FUNCTION kv_keep_active_administrator();

-- Deleting a user now names who deletes: p_acting, the logged-on user's id
-- (0 or below: a program without a logged-on user). Nobody deletes their own
-- account, and a logged-on user who is not an active administrator deletes
-- nobody.
DROP FUNCTION msp_DUsers(int);

CREATE FUNCTION msp_DUsers(p_id int, p_acting int) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF p_id = p_acting THEN
    RAISE EXCEPTION 'You cannot delete your own user account.';
  END IF;
  IF p_acting > 0 AND NOT EXISTS (SELECT 1 FROM app_user WHERE id = p_acting AND access_level = 0 AND active) THEN
    RAISE EXCEPTION 'Only an administrator can delete users.';
  END IF;
  DELETE FROM app_user WHERE id = p_id;
END $$;
