-- The applicant's benefit and programme flags ("SI"/"NO") that the national student registry run
-- copies to the course row's yes/no indicators.
ALTER TABLE postulantes
  ADD COLUMN IF NOT EXISTS junaeb      VARCHAR(2) NOT NULL DEFAULT 'NO',
  ADD COLUMN IF NOT EXISTS solidario   VARCHAR(2) NOT NULL DEFAULT 'NO',
  ADD COLUMN IF NOT EXISTS integrado   VARCHAR(2) NOT NULL DEFAULT 'NO',
  ADD COLUMN IF NOT EXISTS diferencial VARCHAR(2) NOT NULL DEFAULT 'NO';

-- The registry files read a year's enrolments and their course rows by teaching type.
CREATE INDEX IF NOT EXISTS matriculas_anno_alumno ON matriculas (anno_mat, ci_alu);
