-- A user's export settings (the fields, their order and which are written)
-- go with the user. Settings are keyed by the user's id alone, so that they
-- can be kept before the account row is read; a trigger, not a foreign key,
-- removes them when the account is deleted, and settings left behind by
-- accounts deleted earlier are dropped here.

DELETE FROM export_setting s WHERE NOT EXISTS (SELECT 1 FROM app_user u WHERE u.id = s.user_id);

CREATE FUNCTION kv_drop_export_settings() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM export_setting WHERE user_id = OLD.id;
  RETURN OLD;
END $$;

CREATE TRIGGER app_user_export_settings AFTER DELETE ON app_user
  FOR EACH ROW EXECUTE FUNCTION kv_drop_export_settings();
