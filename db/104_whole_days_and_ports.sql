-- The candidate-status counts of a period take its days whole, as every
-- other count of a period does (kv_in_period): a period that ends today
-- counts what came in today.
CREATE OR REPLACE FUNCTION msp_CandidateStatusReport_S(p_user int, p_from timestamp, p_to timestamp, p_any int)
RETURNS TABLE ("StatusName" text, "Cnt" int)
LANGUAGE sql STABLE AS $$
  SELECT s.status_name,
         (SELECT count(*)::int FROM candidate c
           WHERE c.status = s.id
             AND (p_user = 0 OR c.recruter = p_user)
             AND kv_in_period(c.receive_date, p_from, p_to, p_any))
    FROM candidate_status s
   ORDER BY s.id
$$;

-- A port is kept as the programs carry it, in 16 bits: a port above 32767
-- is stored as a negative smallint and read back as the same port.
ALTER TABLE app_user DROP CONSTRAINT app_user_pop_port_check, DROP CONSTRAINT app_user_smtp_port_check;

CREATE OR REPLACE FUNCTION kv_save_user(
  p_id int, p_first_name text, p_last_name text, p_middle_name text, p_login text, p_password text, p_email text,
  p_pop_login text, p_pop_password text, p_pop_server text, p_smtp_login text, p_smtp_password text,
  p_smtp_server text, p_active int, p_level int, p_pop_port int, p_smtp_port int, p_auth_type int, p_phone text,
  p_cell text, p_ssl int, p_set_password int, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  IF p_level IS NULL OR p_level NOT BETWEEN 0 AND 2 THEN
    RAISE EXCEPTION 'Access level % is out of range', p_level;
  END IF;
  UPDATE app_user SET
    first_name = coalesce(p_first_name, ''), last_name = coalesce(p_last_name, ''),
    middle_name = coalesce(p_middle_name, ''), login = p_login,
    password_hash = CASE WHEN p_set_password <> 0 THEN kv_password_hash(p_password) ELSE password_hash END,
    email = coalesce(p_email, ''), pop_login = coalesce(p_pop_login, ''),
    pop_password = coalesce(p_pop_password, ''), pop_server = coalesce(p_pop_server, ''),
    smtp_login = coalesce(p_smtp_login, ''), smtp_password = coalesce(p_smtp_password, ''),
    smtp_server = coalesce(p_smtp_server, ''), active = p_active <> 0, access_level = p_level,
    pop_port = coalesce(p_pop_port, 0), smtp_port = coalesce(p_smtp_port, 0), auth_type = coalesce(p_auth_type, 0),
    phone = coalesce(p_phone, ''), cell = coalesce(p_cell, ''), ssl = p_ssl <> 0
  WHERE id = p_id AND p_id > 0
  RETURNING id INTO idret;
  IF idret IS NULL THEN
    INSERT INTO app_user (first_name, last_name, middle_name, login, password_hash, email, pop_login, pop_password,
                          pop_server, smtp_login, smtp_password, smtp_server, active, access_level, pop_port,
                          smtp_port, auth_type, phone, cell, ssl)
    VALUES (coalesce(p_first_name, ''), coalesce(p_last_name, ''), coalesce(p_middle_name, ''), p_login,
            CASE WHEN p_set_password <> 0 THEN kv_password_hash(p_password) END, coalesce(p_email, ''),
            coalesce(p_pop_login, ''), coalesce(p_pop_password, ''), coalesce(p_pop_server, ''),
            coalesce(p_smtp_login, ''), coalesce(p_smtp_password, ''), coalesce(p_smtp_server, ''), p_active <> 0,
            p_level, coalesce(p_pop_port, 0), coalesce(p_smtp_port, 0), coalesce(p_auth_type, 0),
            coalesce(p_phone, ''), coalesce(p_cell, ''), p_ssl <> 0)
    RETURNING id INTO idret;
  END IF;
END $$;
