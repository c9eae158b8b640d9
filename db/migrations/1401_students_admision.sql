-- The admission road: repeaters, the minimum ages, the test dates, the guardian named at
-- registration and the withdrawals.

-- At most one row per applicant and year; an application replaces it by that key.
CREATE TABLE IF NOT EXISTS repitentes (
  ci_alu   VARCHAR(15) NOT NULL,
  cod_ens  VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra  VARCHAR(3)  NOT NULL DEFAULT '',
  anno_rep INT         NOT NULL,
  UNIQUE KEY repitentes_alumno_agno (ci_alu, anno_rep)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Filled from outside the program: the minimum age per teaching type and grade.
CREATE TABLE IF NOT EXISTS conf_edad (
  cod_ens     VARCHAR(5) NOT NULL,
  num_gra     INT        NOT NULL,
  edad_minima INT        NOT NULL DEFAULT 0,
  PRIMARY KEY (cod_ens, num_gra)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Admission test dates: the unique key refuses a second definition of one date, hour and year,
-- also from another workstation.
CREATE TABLE IF NOT EXISTS fechasevaluacion (
  eval_fechora     DATETIME NOT NULL,
  agno_postulacion INT      NOT NULL,
  cupos            INT      NOT NULL DEFAULT 0,
  UNIQUE KEY fechasevaluacion_fecha_agno (eval_fechora, agno_postulacion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The guardian named at registration, one per applicant until the enrolment takes it over.
CREATE TABLE IF NOT EXISTS apo_x_ins (
  rut_apo    VARCHAR(15) NOT NULL DEFAULT '',
  ci_alu     VARCHAR(15) NOT NULL,
  parent_apo VARCHAR(40) NOT NULL DEFAULT '',
  UNIQUE KEY apo_x_ins_alumno (ci_alu),
  KEY apo_x_ins_apoderado (rut_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Withdrawals recorded at the office; several rows per applicant are allowed.
CREATE TABLE IF NOT EXISTS form_renuncias (
  id         BIGINT      NOT NULL AUTO_INCREMENT,
  ci_alumno  VARCHAR(15) NOT NULL DEFAULT '',
  proceso    VARCHAR(30) NOT NULL DEFAULT '',
  comentario TEXT        NULL,
  fecha      DATETIME    NOT NULL,
  PRIMARY KEY (id),
  KEY form_renuncias_alumno (ci_alumno),
  KEY form_renuncias_fecha (fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
