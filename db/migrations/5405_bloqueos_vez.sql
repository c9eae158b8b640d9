-- Every take of a lock row changes it, also one by the same user within the same second: on a
-- cluster of servers a row written as it was is no write, and would not meet another node's take.
ALTER TABLE kalmeo_bloqueos ADD COLUMN IF NOT EXISTS vez BIGINT UNSIGNED NOT NULL DEFAULT 0;
