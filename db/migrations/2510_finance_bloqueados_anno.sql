-- Students under condition are read two ways: enrolment reads the condition of a RUT, the mass
-- contracts leave out the RUTs blocked for a year. The table gets whichever of the two columns it lacks.
ALTER TABLE fnza_bloqueados_condicionales ADD COLUMN IF NOT EXISTS agno INT NULL;
ALTER TABLE fnza_bloqueados_condicionales ADD COLUMN IF NOT EXISTS condicional VARCHAR(255) NULL;
ALTER TABLE fnza_bloqueados_condicionales ADD INDEX IF NOT EXISTS fnza_bloqueados_condicionales_anno (rut, agno);
