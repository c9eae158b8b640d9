-- Tables written by grade entry, subjects and teacher assignment.

-- Teacher and subject per course: the columns the course and teacher deletions guard.
CREATE TABLE asi_x_cur_prof (
  rut_prof VARCHAR(15) NOT NULL DEFAULT '',
  cod_ens  VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra  INT         NOT NULL DEFAULT 0,
  let_cur  VARCHAR(2)  NOT NULL DEFAULT '',
  agno     INT         NOT NULL,
  cod_sec  VARCHAR(5)  NOT NULL DEFAULT '',
  cod_asi  INT         NOT NULL DEFAULT 0,
  KEY asi_x_cur_prof_curso (cod_ens, num_gra, let_cur, agno),
  KEY asi_x_cur_prof_profesor (rut_prof)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Grades: the evaluation type and period that their tabs guard.
CREATE TABLE notas (
  id      BIGINT NOT NULL AUTO_INCREMENT,
  cod_eva INT    NULL,
  num_per INT    NULL,
  PRIMARY KEY (id),
  KEY notas_evaluacion (cod_eva),
  KEY notas_periodo (num_per)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Subjects per grade: the grade that the grades tab guards.
CREATE TABLE subsectores (
  cod_ens VARCHAR(5) NOT NULL DEFAULT '',
  num_gra INT        NOT NULL DEFAULT 0,
  cod_asi INT        NOT NULL DEFAULT 0,
  Nom_Asi VARCHAR(60) NOT NULL DEFAULT '',
  KEY subsectores_grado (cod_ens, num_gra)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Period, exam, final and general averages per student, subject and year.
CREATE TABLE promedios (
  ci_alu      VARCHAR(15)  NOT NULL,
  agno        INT          NOT NULL,
  cod_ens     VARCHAR(5)   NOT NULL DEFAULT '',
  num_gra     INT          NOT NULL DEFAULT 0,
  letra_curso VARCHAR(2)   NOT NULL DEFAULT '',
  cod_sec     VARCHAR(5)   NOT NULL DEFAULT '',
  cod_asi     INT          NOT NULL DEFAULT 0,
  p1          DECIMAL(3,1) NULL,
  p2          DECIMAL(3,1) NULL,
  p3          DECIMAL(3,1) NULL,
  ne          DECIMAL(3,1) NULL,
  nf          DECIMAL(3,1) NULL,
  pg          DECIMAL(3,1) NULL,
  KEY promedios_alumno (ci_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Subjects a student is exempted from in the year's final records.
CREATE TABLE acta_alumexi (
  run_alu    VARCHAR(15)  NOT NULL,
  agno       INT          NOT NULL,
  cod_asi    INT          NOT NULL DEFAULT 0,
  razon_exim VARCHAR(100) NOT NULL DEFAULT '',
  KEY acta_alumexi_alumno (run_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
