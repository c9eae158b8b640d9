-- The place a student keeps for next year: 1 once it is reserved. The vacancy projection's "real"
-- scenario counts the students of each course who hold one.
ALTER TABLE matriculas
  ADD COLUMN IF NOT EXISTS reserva INT NOT NULL DEFAULT 0;
