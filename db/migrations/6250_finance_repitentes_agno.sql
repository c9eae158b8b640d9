-- The year a student repeats: the debt block lookup lists the repeaters of one year only. Rows made
-- before keep year 0, which no lookup asks for.
ALTER TABLE fnza_repitentes ADD COLUMN IF NOT EXISTS agno INT NOT NULL DEFAULT 0;
ALTER TABLE fnza_repitentes ADD INDEX IF NOT EXISTS fnza_repitentes_alumno_agno (ci_alu, agno);
