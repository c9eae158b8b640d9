-- What the final records read of the study plans and of the teachers' assignments: the plan and
-- its decree per year, teaching type and grade; a teacher's situation in a subject and its code
-- table. The course's join date of a class list, and a subject exemption kept once per student,
-- year and subject.
CREATE TABLE IF NOT EXISTS plan_estudio (
  agno        INT         NOT NULL,
  cod_ens     VARCHAR(5)  NOT NULL,
  num_gra     INT         NOT NULL,
  decres_plan VARCHAR(20) NOT NULL DEFAULT '',
  agno_decres VARCHAR(4)  NOT NULL DEFAULT '',
  plan_est    VARCHAR(20) NOT NULL DEFAULT '',
  agno_plan   VARCHAR(4)  NOT NULL DEFAULT '',
  PRIMARY KEY (agno, cod_ens, num_gra)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS sit_prof (
  COD_SIT_PROF VARCHAR(3)   NOT NULL,
  DES_SIT_PROF VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (COD_SIT_PROF)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS sitprof_x_asi (
  id           BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  agno         INT         NOT NULL,
  cod_ens      VARCHAR(5)  NOT NULL,
  num_gra      INT         NOT NULL,
  cod_asi      INT         NOT NULL,
  rut_prof     VARCHAR(15) NOT NULL,
  COD_SIT_PROF VARCHAR(3)  NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY sitprof_x_asi_asignatura (agno, cod_ens, num_gra, cod_asi, rut_prof)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE alu_x_cur ADD COLUMN IF NOT EXISTS fec_alta DATE NULL;
ALTER TABLE asi_x_cur_prof ADD INDEX IF NOT EXISTS asi_x_cur_prof_asignatura (agno, cod_ens, num_gra, let_cur, cod_sec, cod_asi);
ALTER TABLE acta_alumexi ADD PRIMARY KEY IF NOT EXISTS (run_alu, agno, cod_asi);

-- Attendance excuses of the final records, one per student and year.
CREATE TABLE IF NOT EXISTS elimina_asistencia_actas (
  ci_alu                   VARCHAR(15)  NOT NULL,
  agno                     INT          NOT NULL,
  curso                    VARCHAR(20)  NOT NULL DEFAULT '',
  concepto                 VARCHAR(255) NOT NULL DEFAULT '',
  porcentaje_inasistencias VARCHAR(20)  NOT NULL DEFAULT '',
  numero_decreto           INT          NULL,
  PRIMARY KEY (ci_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
