-- The save finds the oldest candidate of an address (msp_IUCandidates:
-- "email = p_email ORDER BY id LIMIT 1") through this index alone. It holds
-- every row, so that a generic plan, which cannot tell from a parameter that
-- a partial index's condition holds, still uses it; with the id in it the
-- match comes out in id order, so no plan, not even one on a table without
-- statistics, prefers walking the primary key.
DROP INDEX candidate_email;
CREATE INDEX candidate_email ON candidate (email, id);
