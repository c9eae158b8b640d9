-- The campus re-enrolment window's reads: the expiry mark of a blocked student, and the two lists
-- of guardians loaded from outside the program (holders of protested cheques, card mandates).
ALTER TABLE fnza_bloqueados_condicionales ADD COLUMN IF NOT EXISTS caducidad VARCHAR(255) NULL;

CREATE TABLE IF NOT EXISTS temp_protestados (
  id  BIGINT      NOT NULL AUTO_INCREMENT,
  rut VARCHAR(15) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY temp_protestados_rut (rut)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS temp_pat (
  id  BIGINT      NOT NULL AUTO_INCREMENT,
  rut VARCHAR(15) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY temp_pat_rut (rut)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

