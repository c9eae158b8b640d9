-- The student record editor: the four background lists it keeps beside the applicant file's
-- columns (rows written before them read as no answer), and the hub's lookups of a student's
-- guardian links by year.

ALTER TABLE postulantes
  ADD COLUMN IF NOT EXISTS diferencial VARCHAR(2) NULL,
  ADD COLUMN IF NOT EXISTS solidario   VARCHAR(2) NULL,
  ADD COLUMN IF NOT EXISTS integrado   VARCHAR(2) NULL,
  ADD COLUMN IF NOT EXISTS junaeb      VARCHAR(2) NULL;

ALTER TABLE apo_x_alu ADD INDEX IF NOT EXISTS apo_x_alu_alumno_agno (ci_alu, agno);
