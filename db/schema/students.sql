-- Tables written by admissions, enrolment, student records and course status.

-- Columns read by the shared helpers so far; the owning windows complete these tables.
CREATE TABLE postulantes (
  ci_alu      VARCHAR(15)  NOT NULL,
  ape_pat_alu VARCHAR(50)  NOT NULL DEFAULT '',
  ape_mat_alu VARCHAR(50)  NOT NULL DEFAULT '',
  nom_alu     VARCHAR(100) NOT NULL DEFAULT '',
  sex_alu     VARCHAR(1)   NOT NULL DEFAULT '',
  fec_nacalu  DATE         NULL,
  cod_ens     VARCHAR(5)   NOT NULL DEFAULT '',
  num_gra     INT          NOT NULL DEFAULT 0,
  cod_jor     VARCHAR(1)   NOT NULL DEFAULT '',
  cod_geo     VARCHAR(5)   NOT NULL DEFAULT '',
  matriculado_alu INT      NOT NULL DEFAULT 0,
  est_pad      VARCHAR(30)  NOT NULL DEFAULT '',
  alu_viv_con  VARCHAR(30)  NOT NULL DEFAULT '',
  grupo_viv_en VARCHAR(30)  NOT NULL DEFAULT '',
  ing_fam      VARCHAR(20)  NOT NULL DEFAULT '',
  sit_cas      VARCHAR(30)  NOT NULL DEFAULT '',
  ciudad_ext   VARCHAR(10)  NOT NULL DEFAULT '',
  pais_ext     VARCHAR(10)  NOT NULL DEFAULT '',
  PRIMARY KEY (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE matriculas (
  ci_alu     VARCHAR(15) NOT NULL,
  anno_mat   INT         NOT NULL,
  num_mat    INT         NULL,
  cod_ens    VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra    INT         NOT NULL DEFAULT 0,
  activo_alu VARCHAR(2)  NOT NULL DEFAULT '',
  cod_jor    VARCHAR(1)  NOT NULL DEFAULT '',
  fec_mat    DATE        NULL,
  fec_retiro DATE        NULL,
  confirmado VARCHAR(2)  NOT NULL DEFAULT '',
  ind_beca   VARCHAR(1)  NOT NULL DEFAULT '0',
  ind_mbeca  VARCHAR(1)  NOT NULL DEFAULT '0',
  tercio     VARCHAR(2)  NOT NULL DEFAULT '',
  tercio_por DECIMAL(5,2) NOT NULL DEFAULT 0,
  fec_mat_r  DATE        NULL,
  KEY matriculas_alumno (ci_alu, anno_mat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE apo_x_alu (
  ci_alu  VARCHAR(15) NOT NULL,
  rut_apo VARCHAR(15) NOT NULL DEFAULT '',
  agno    INT         NOT NULL,
  KEY apo_x_alu_alumno (ci_alu, agno),
  KEY apo_x_alu_apoderado (rut_apo, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE alu_x_cur (
  ci_alu        VARCHAR(15) NOT NULL,
  agno          INT         NOT NULL,
  cod_ens       VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra       INT         NOT NULL DEFAULT 0,
  let_cur       VARCHAR(2)  NULL,
  num_cam       VARCHAR(2)  NULL,
  fec_mat       DATE        NULL,
  fec_cam       DATE        NULL,
  fec_ing_curso DATE        NULL,
  activo_alu    VARCHAR(2)  NOT NULL DEFAULT '',
  KEY alu_x_cur_alumno (ci_alu, agno),
  KEY alu_x_cur_curso (cod_ens, num_gra, let_cur, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Applications and next-year enrolments: the shift columns the shift tab guards and repairs.
CREATE TABLE postulaciones (
  ci_alu  VARCHAR(15) NOT NULL,
  cod_jor VARCHAR(1)  NOT NULL DEFAULT '',
  KEY postulaciones_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE matriculas_prox (
  ci_alu  VARCHAR(15) NOT NULL,
  cod_ens VARCHAR(5)  NOT NULL DEFAULT '',
  cod_jor VARCHAR(1)  NOT NULL DEFAULT '',
  KEY matriculas_prox_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Guardians: the codes that the communes, agreements and guardian-types tabs guard.
CREATE TABLE apoderados (
  rut_apo      VARCHAR(15) NOT NULL,
  comuna_apo   VARCHAR(5)  NOT NULL DEFAULT '',
  cod_conv     VARCHAR(5)  NOT NULL DEFAULT '',
  cod_tipo_apo VARCHAR(5)  NOT NULL DEFAULT '',
  PRIMARY KEY (rut_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Nursing visits: the accident place the accident-places tab guards.
CREATE TABLE enfermeria (
  ci_alu  VARCHAR(15) NOT NULL,
  cod_lug INT         NULL,
  KEY enfermeria_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
