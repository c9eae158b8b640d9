-- Workshops and their grades, as the report cards read them; the workshop windows complete the
-- tables. promedios_talleres keeps whole tenths (65 is 6,5), as the workshop grade entry writes them.
CREATE TABLE IF NOT EXISTS talleres (
  cod_ens   VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra   INT         NOT NULL DEFAULT 0,
  tipo_tall INT         NOT NULL DEFAULT 1,
  cod_tall  INT         NOT NULL DEFAULT 0,
  nom_tall  VARCHAR(60) NOT NULL DEFAULT '',
  KEY talleres_grado (cod_ens, num_gra, tipo_tall)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS alumnos_talleres (
  ci_alu    VARCHAR(15) NOT NULL,
  cod_ens   VARCHAR(5)  NOT NULL DEFAULT '',
  numgra    INT         NOT NULL DEFAULT 0,
  let_cur   VARCHAR(2)  NOT NULL DEFAULT '',
  tipo_tall INT         NOT NULL DEFAULT 2,
  cod_tall  INT         NOT NULL DEFAULT 0,
  agno      INT         NOT NULL,
  KEY alumnos_talleres_alumno (ci_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS notas_talleres (
  ci_alu    VARCHAR(15)  NOT NULL,
  cod_ens   VARCHAR(5)   NOT NULL DEFAULT '',
  num_gra   INT          NOT NULL DEFAULT 0,
  let_cur   VARCHAR(2)   NOT NULL DEFAULT '',
  tipo_tall INT          NOT NULL DEFAULT 1,
  cod_tall  INT          NOT NULL DEFAULT 0,
  num_per   INT          NOT NULL DEFAULT 1,
  agno      INT          NOT NULL,
  nota      VARCHAR(255) NULL,
  KEY notas_talleres_alumno (ci_alu, agno, cod_tall)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS promedios_talleres (
  ci_alu    VARCHAR(15) NOT NULL,
  cod_ens   VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra   INT         NOT NULL DEFAULT 0,
  let_cur   VARCHAR(2)  NOT NULL DEFAULT '',
  tipo_tall INT         NOT NULL DEFAULT 1,
  cod_tall  INT         NOT NULL DEFAULT 0,
  agno      INT         NOT NULL,
  p1        INT         NOT NULL DEFAULT 0,
  p2        INT         NOT NULL DEFAULT 0,
  KEY promedios_talleres_alumno (ci_alu, agno, cod_tall)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The academic coordinator of each grade, as the report cards sign; filled outside the program.
CREATE TABLE IF NOT EXISTS principal (
  nivel            INT          NOT NULL DEFAULT 0,
  codigo_ensenanza VARCHAR(5)   NOT NULL DEFAULT '',
  nombre           VARCHAR(100) NOT NULL DEFAULT '',
  KEY principal_nivel (codigo_ensenanza, nivel)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
