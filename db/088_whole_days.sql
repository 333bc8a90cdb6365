-- A period of the statistics runs from the start of its first day to the
-- end of its last: a range that ends today counts what came in today.
CREATE OR REPLACE FUNCTION kv_in_period(p_when timestamp, p_from timestamp, p_to timestamp, p_any int)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT p_any <> 0 OR (p_when >= date_trunc('day', p_from) AND p_when < date_trunc('day', p_to) + interval '1 day')
$$;
