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

