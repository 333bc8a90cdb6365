-- Who may change a candidate's owner and status is decided here, in the one
-- UPDATE that stores the change, against the row as it is when the change is
-- made: of two users taking one free candidate at the same moment the second
-- finds it taken and stores nothing, and a client cannot free or re-status a
-- candidate of somebody else by sending other values.
--
-- The acting user (p_user) may
-- - take a free candidate for himself when he belongs to its project (a link
--   of the project, or its owner, as msp_SUserProject lists them); a
--   candidate whose recruiter does not belong to the project counts as free,
--   as the status page shows it;
-- - as its recruiter, give it a status, keep it or set it free (recruiter 0).
-- Nobody makes another user the recruiter.
--
-- Gives changed 1 when stored, 0 when refused, and the candidate's stored
-- status and recruiter either way (NULL when there is no such candidate).

CREATE FUNCTION kv_project_member(p_project int, p_user int) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT p_user > 0 AND EXISTS (
    SELECT 1 FROM app_user u
     WHERE u.id = p_user AND u.active
       AND (EXISTS (SELECT 1 FROM project_user l WHERE l.project_id = p_project AND l.user_id = p_user)
            OR EXISTS (SELECT 1 FROM project p WHERE p.id = p_project AND p.owner_id = p_user)))
$$;

DROP FUNCTION msp_UCandidateStatus(int, int, int);

CREATE FUNCTION msp_UCandidateStatus(p_id int, p_status int, p_recruter int, p_user int,
                                     OUT o_changed int, OUT o_status int, OUT o_recruter int)
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE candidate c SET status = p_status, recruter = p_recruter
   WHERE c.id = p_id
     AND p_user > 0
     AND p_recruter IN (0, p_user)
     AND (c.recruter = p_user
          OR (p_recruter = p_user
              AND kv_project_member(c.project_id, p_user)
              AND (c.recruter = 0 OR NOT kv_project_member(c.project_id, c.recruter))))
  RETURNING 1, c.status, c.recruter INTO o_changed, o_status, o_recruter;
  IF o_changed IS NULL THEN
    o_changed := 0;
    SELECT c.status, c.recruter INTO o_status, o_recruter FROM candidate c WHERE c.id = p_id;
  END IF;
END
$$;
