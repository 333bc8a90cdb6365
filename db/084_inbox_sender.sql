-- The mail of one sender is the mail of that address and no other: a
-- longer address that holds it ("joann@…", "ann@corp.example.evil.test")
-- is another sender.
CREATE OR REPLACE FUNCTION msp_SInbox(p_email_from text) RETURNS SETOF inbox_row
LANGUAGE sql STABLE AS $$
  SELECT * FROM inbox_row
   WHERE kv_bare_address(p_email_from) <> ''
     AND kv_bare_address("From1") = kv_bare_address(p_email_from)
   ORDER BY "date" DESC, id DESC
$$;
