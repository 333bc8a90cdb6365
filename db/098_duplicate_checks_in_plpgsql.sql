-- The duplicate checks the mail server and the import run before every
-- store, as PL/pgSQL: an SQL function of two statements (its caller check and
-- the query) is planned again on every call, which cost more than the
-- query; PL/pgSQL keeps its plans for the session. Same answers.
CREATE OR REPLACE FUNCTION msp_SCandidate_Alone(p_from text, p_to text, p_msg_date text, p_mess_id text,
                                                OUT l_result int)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  l_result := CASE WHEN EXISTS (SELECT 1 FROM candidate_message_key
                                 WHERE message_key = ANY (kv_message_keys(p_mess_id)))
                     OR EXISTS (SELECT 1 FROM candidate_unkeyed_message
                                 WHERE from1 = p_from::citext AND to1 = p_to::citext
                                   AND msg_date IS NOT DISTINCT FROM p_msg_date)
                   THEN 1 ELSE 0 END;
END $$;

CREATE OR REPLACE FUNCTION msp_SInbox_Alone(p_from text, p_to text, p_msg_date text, p_mess_id text,
                                            OUT l_result int)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  l_result := CASE WHEN EXISTS (SELECT 1 FROM inbox WHERE message_key = ANY (kv_message_keys(p_mess_id)))
                     OR EXISTS (SELECT 1 FROM inbox
                                 WHERE message_key IS NULL AND from1 = p_from::citext AND to1 = p_to::citext
                                   AND msg_date IS NOT DISTINCT FROM p_msg_date)
                   THEN 1 ELSE 0 END;
END $$;
