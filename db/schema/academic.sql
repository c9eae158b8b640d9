-- Tables written by grade entry, subjects and teacher assignment.

-- Teacher and subject per course: the columns the course and teacher deletions guard.
CREATE TABLE asi_x_cur_prof (
  rut_prof VARCHAR(15) NOT NULL DEFAULT '',
  cod_ens  VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra  INT         NOT NULL DEFAULT 0,
  let_cur  VARCHAR(2)  NOT NULL DEFAULT '',
  agno     INT         NOT NULL,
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
  KEY subsectores_grado (cod_ens, num_gra)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
