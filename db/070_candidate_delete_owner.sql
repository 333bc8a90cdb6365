-- Removing a candidate on behalf of a user. The rights are checked in the
-- same statement that deletes, against the candidate's recruiter as stored at
-- that moment: an administrator (0) or a manager (1) may remove any
-- candidate, a recruiter (2) only one whose recruiter they are. A user who is
-- unknown or no longer active removes nothing.
-- deleted: 1 when the candidate was removed, 0 when refused or not stored.
CREATE FUNCTION msp_DCandidateOwner(p_id int, p_user_id int, OUT deleted int)
LANGUAGE sql AS $$
  WITH removed AS (
    DELETE FROM candidate c
     WHERE c.id = p_id
       AND EXISTS (SELECT 1 FROM app_user u
                    WHERE u.id = p_user_id AND u.active
                      AND (u.access_level < 2 OR c.recruter = u.id))
    RETURNING 1)
  SELECT count(*)::int FROM removed
$$;
