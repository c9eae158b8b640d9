-- The RUN correction looks a student's RUN up in, and rewrites it in, every table keyed by it: the
-- receipts and their auxiliary rows get an index on the student's RUN.
ALTER TABLE fnza_boletas ADD INDEX IF NOT EXISTS fnza_boletas_alumno (run_alu);
ALTER TABLE boletas_auxiliar ADD INDEX IF NOT EXISTS boletas_auxiliar_alumno (ci_alu);
