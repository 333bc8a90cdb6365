-- A skill group is stored together with its members, in the client's one
-- transaction: a member is only given its group (or freed from it), never
-- made anew, so a skill removed meanwhile by somebody else stops the whole
-- group instead of coming back.
CREATE FUNCTION msp_USkillGroupMember(p_id int, p_group int) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  grouped int := kv_checked_skill_group(p_id, p_group);
BEGIN
  IF grouped = p_id THEN
    RAISE EXCEPTION 'The skill group % cannot be a member of itself', p_id;
  END IF;
  UPDATE master_skill SET group_id = grouped WHERE id = p_id;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'The master skill % is no longer stored', p_id;
  END IF;
END $$;
