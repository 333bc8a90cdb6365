-- An inbox entry and its message file stored in one call (msp_IUInboxAll),
-- which the database keeps whole or not at all, instead of a transaction of
-- the entry's and the file's procedures (four round trips). Every row it
-- stores is as they store it.

-- The entry as msp_IUInbox (101) stores it; msp_IUInbox now calls it.
CREATE FUNCTION kv_save_inbox(p_id int, p_from text, p_to text, p_msg_date text, p_subject text, p_letter text,
                              p_project int, p_user int, p_mess_id text) RETURNS int
LANGUAGE plpgsql AS $$
DECLARE
  v_from_client boolean := kv_caller_user() <> 0;
  v_id int;
BEGIN
  UPDATE inbox SET from1 = p_from, to1 = p_to, msg_date = p_msg_date, subject = p_subject, letter = p_letter,
                   project_id = p_project, user_id = p_user,
                   message_key = CASE WHEN v_from_client THEN coalesce(message_key, '')
                                      ELSE coalesce(nullif(p_mess_id, ''), message_key) END
   WHERE id = p_id AND p_id > 0
  RETURNING id INTO v_id;
  IF v_id IS NULL THEN
    INSERT INTO inbox (from1, to1, msg_date, subject, letter, project_id, user_id, message_key)
    VALUES (p_from, p_to, p_msg_date, p_subject, p_letter, coalesce(p_project, 0), coalesce(p_user, 0),
            CASE WHEN v_from_client THEN '' ELSE nullif(p_mess_id, '') END)
    RETURNING id INTO v_id;
  END IF;
  RETURN v_id;
END $$;

CREATE OR REPLACE FUNCTION msp_IUInbox(p_id int, p_from text, p_to text, p_msg_date text, p_subject text,
                                       p_letter text, p_project int, p_user int, p_mess_id text, OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  idret := kv_save_inbox(p_id, p_from, p_to, p_msg_date, p_subject, p_letter, p_project, p_user, p_mess_id);
END $$;

-- The entry, and its file when the body is not empty.
CREATE FUNCTION msp_IUInboxAll(p_id int, p_from text, p_to text, p_msg_date text, p_subject text, p_letter text,
                               p_project int, p_user int, p_mess_id text, p_file_name text, p_file_body bytea,
                               OUT idret int)
LANGUAGE plpgsql AS $$
BEGIN
  idret := kv_save_inbox(p_id, p_from, p_to, p_msg_date, p_subject, p_letter, p_project, p_user, p_mess_id);
  IF length(p_file_body) > 0 THEN
    -- As msp_InboxFile_IU stores it.
    INSERT INTO inbox_file (inbox_id, file_name, file_body) VALUES (idret, p_file_name, p_file_body)
    ON CONFLICT (inbox_id) DO UPDATE SET file_name = excluded.file_name, file_body = excluded.file_body;
  END IF;
END $$;
