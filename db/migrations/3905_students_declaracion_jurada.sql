-- The sworn-declaration certificates printed, one row per certificate; the number printed is the
-- row's own, drawn by the server.
CREATE TABLE IF NOT EXISTS fnza_dj (
  nro_certificado INT          NOT NULL AUTO_INCREMENT,
  colegio         VARCHAR(40)  NOT NULL DEFAULT '',
  run_alu         VARCHAR(15)  NOT NULL DEFAULT '',
  nombre          VARCHAR(160) NOT NULL DEFAULT '',
  run_colegio     VARCHAR(12)  NOT NULL DEFAULT '',
  giro            VARCHAR(20)  NOT NULL DEFAULT '',
  agno            INT          NOT NULL,
  PRIMARY KEY (nro_certificado),
  KEY fnza_dj_alumno (run_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The attendance flag of the sworn declaration of each tax year ('S' from the minimum percentage
-- on), kept per year so that a certificate reads the flags of its own year.
CREATE TABLE IF NOT EXISTS dj_asistencia (
  agno       INT         NOT NULL,
  ci_alu     VARCHAR(15) NOT NULL,
  porcentaje CHAR(1)     NOT NULL,
  PRIMARY KEY (agno, ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
