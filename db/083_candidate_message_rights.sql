-- Candidates and messages as a logged-on user may change them. Who owns a
-- candidate changes only through msp_UCandidateStatus (071); a message is
-- changed only by its sender or its recipient.

-- Saving a candidate from a client keeps the stored status and recruiter;
-- a new candidate is given to nobody or to the user who stores it.
ALTER FUNCTION msp_IUCandidates(int, int, text, text, text, text, text, text, text, text, float8, text, int, int, int,
                                text, text, int, float8, text, text, int, text, text, int, int, int, timestamp, int,
                                int, float8, int, int, text, text, int, text, int, int)
  RENAME TO kv_save_candidate;

CREATE FUNCTION msp_IUCandidates(
  p_id int, p_project int, p_from text, p_to text, p_msg_date text, p_first_name text, p_last_name text,
  p_email text, p_phone text, p_education_level text, p_salary float8, p_location text, p_employment_location int,
  p_begin_offset int, p_end_offset int, p_resume_text text, p_attach_text text, p_education_location int,
  p_total_experience float8, p_employment_states text, p_resume_subject text, p_consultant int,
  p_education_subject text, p_mess_id text, p_parsed int, p_status int, p_recruter int, p_date_record timestamp,
  p_del_employments int, p_del_skills int, p_tenure float8, p_need_blob int, p_blacklist int, p_job_title text,
  p_r_state text, p_manual int, p_web_site text, p_begin_offset_empl int, p_end_offset_empl int,
  OUT idret int, OUT operation int)
LANGUAGE plpgsql AS $$
DECLARE
  v_user int := kv_caller_user();
  v_stored candidate;
BEGIN
  IF v_user <> 0 THEN
    SELECT * INTO v_stored FROM candidate c WHERE c.id = p_id AND p_id > 0;
    IF FOUND THEN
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
END $$;

-- Removing a candidate: a logged-on user as msp_DCandidateOwner allows it.
CREATE OR REPLACE FUNCTION msp_DCandidate(p_id int) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_user int := kv_caller_user();
BEGIN
  IF v_user = 0 THEN
    DELETE FROM candidate WHERE id = p_id;
  ELSIF (SELECT o.deleted FROM msp_DCandidateOwner(p_id, v_user) o) = 0
        AND EXISTS (SELECT 1 FROM candidate WHERE id = p_id) THEN
    RAISE EXCEPTION 'Only the candidate''s recruiter, a manager or an administrator can remove a candidate.'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
END $$;

-- Refuses a logged-on user who is neither the sender nor the recipient of a
-- stored message.
CREATE FUNCTION kv_check_message_party(p_id int) RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_user int := kv_caller_user();
BEGIN
  IF v_user <> 0 AND EXISTS (SELECT 1 FROM message m WHERE m.id = p_id
                                AND v_user NOT IN (coalesce(m.from_id, 0), coalesce(m.to_id, 0))) THEN
    RAISE EXCEPTION 'Only the sender or the recipient can change a message.' USING ERRCODE = 'insufficient_privilege';
  END IF;
END $$;

-- A new message comes from the logged-on user; a change keeps its sender
-- and recipient.
ALTER FUNCTION msp_IUMessage(int, int, int, int, text, text, int, int) RENAME TO kv_save_message;

CREATE FUNCTION msp_IUMessage(p_id int, p_candidate int, p_from int, p_to int, p_subject text, p_text text,
                              p_read int, p_archive int, OUT idret int)
LANGUAGE plpgsql AS $$
DECLARE
  v_stored message;
BEGIN
  SELECT * INTO v_stored FROM message m WHERE m.id = p_id AND p_id > 0;
  IF v_stored.id IS NULL THEN
    p_from := kv_acting_user(p_from);
  ELSIF kv_caller_user() <> 0 THEN
    PERFORM kv_check_message_party(p_id);
    p_from := coalesce(v_stored.from_id, 0);
    p_to := coalesce(v_stored.to_id, 0);
  END IF;
  idret := kv_save_message(p_id, p_candidate, p_from, p_to, p_subject, p_text, p_read, p_archive);
END $$;

CREATE OR REPLACE FUNCTION msp_UMessageRead(p_id int) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM kv_check_message_party(p_id);
  UPDATE message SET is_read = true WHERE id = p_id;
END $$;

CREATE OR REPLACE FUNCTION msp_DMessageRemove(p_id int) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM kv_check_message_party(p_id);
  DELETE FROM message WHERE id = p_id;
END $$;
