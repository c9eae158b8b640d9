-- A run that spans many transactions (a mass coupon generation, a collection-file run) claims its
-- row in a short transaction of its own and commits the claim: who holds it (`equipo`, `titular`:
-- workstation, user and session) and until when (`vence`), renewed while the run goes on and
-- cleared when it ends. A row lock held for the whole run would lock on one node of a cluster only;
-- a committed claim is seen by every node, and two nodes claiming at once meet at commit. A claim
-- whose holder died is taken over once it expires. `vence` is NULL when nobody holds the run (and
-- on the rows that only guard decisions).
ALTER TABLE kalmeo_bloqueos
  ADD COLUMN IF NOT EXISTS equipo  VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS titular VARCHAR(200) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS vence   DATETIME     NULL;
