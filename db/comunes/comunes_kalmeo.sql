-- The network's shared database `comunes_kalmeo`, as the campus programs read it: debtor students
-- and guardians, guardians and holders with protested cheques, the black lists and the campuses.
-- It is not a campus database and has no migrations of the program: the shared server keeps it.
-- Here it stands in for that server's database in tests and in the demo.

CREATE TABLE IF NOT EXISTS colegios (
  colegio VARCHAR(15)  NOT NULL,
  nombre  VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (colegio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS alumnos_deudores (
  id      INT          NOT NULL AUTO_INCREMENT,
  ci_alu  VARCHAR(15)  NOT NULL,
  colegio VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY alumnos_deudores_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS apoderados_deudores (
  id      INT          NOT NULL AUTO_INCREMENT,
  ci_apo  VARCHAR(15)  NOT NULL,
  colegio VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY apoderados_deudores_apoderado (ci_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per protest of a cheque in a campus's management window (a guardian protested twice has
-- two); `colegio` holds the name of the campus where the cheque was protested.
CREATE TABLE IF NOT EXISTS apoderados_cheques_protestados (
  id        INT          NOT NULL AUTO_INCREMENT,
  ci_apo    VARCHAR(15)  NOT NULL DEFAULT '',
  apoderado VARCHAR(150) NOT NULL DEFAULT '',
  ci_tit    VARCHAR(15)  NOT NULL DEFAULT '',
  titular   VARCHAR(100) NOT NULL DEFAULT '',
  colegio   VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY apoderados_cheques_protestados_apoderado (ci_apo),
  KEY apoderados_cheques_protestados_titular (ci_tit)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_lista_negra_apoderados (
  id        INT          NOT NULL AUTO_INCREMENT,
  ci_apo    VARCHAR(15)  NOT NULL,
  motivo    VARCHAR(255) NOT NULL DEFAULT '',
  colegio   VARCHAR(15)  NOT NULL DEFAULT '',
  bloqueado INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY fnza_lista_negra_apoderados_apoderado (ci_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fnza_lista_negra_alumnos (
  id        INT          NOT NULL AUTO_INCREMENT,
  ci_alu    VARCHAR(15)  NOT NULL,
  motivo    VARCHAR(255) NOT NULL DEFAULT '',
  colegio   VARCHAR(15)  NOT NULL DEFAULT '',
  bloqueado INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY fnza_lista_negra_alumnos_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The holder of the blacklisted cheques, when not the guardian himself.
ALTER TABLE fnza_lista_negra_apoderados ADD COLUMN IF NOT EXISTS ci_tit VARCHAR(15) NOT NULL DEFAULT '';
ALTER TABLE fnza_lista_negra_apoderados ADD INDEX IF NOT EXISTS fnza_lista_negra_apoderados_titular (ci_tit);
