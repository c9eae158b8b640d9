-- Students under condition are read both by enrolment (their condition) and by the contracts (the
-- year they are blocked for); whichever created the table first, it ends up with both columns.
CREATE TABLE IF NOT EXISTS fnza_bloqueados_condicionales (
  rut  VARCHAR(15) NOT NULL,
  agno INT         NOT NULL DEFAULT 0,
  KEY fnza_bloqueados_condicionales_rut (rut)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE fnza_bloqueados_condicionales ADD COLUMN IF NOT EXISTS agno INT NOT NULL DEFAULT 0;
ALTER TABLE fnza_bloqueados_condicionales ADD COLUMN IF NOT EXISTS condicional VARCHAR(255) NULL;
ALTER TABLE fnza_bloqueados_condicionales ADD INDEX IF NOT EXISTS fnza_bloqueados_condicionales_rut_agno (rut, agno);
