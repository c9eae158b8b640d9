-- Tables written by the attendance register, attendance reports and discipline.

-- Course calendars: one row per course, month (ENE..DIC) and year. Columns read by the shared
-- calendar helpers so far; the attendance register completes the table.
CREATE TABLE CAL_X_CUR (
  COD_ENS VARCHAR(5)   NOT NULL,
  NUM_GRA INT          NOT NULL,
  LET_CUR VARCHAR(2)   NOT NULL,
  MES     CHAR(3)      NOT NULL,
  agno    INT          NOT NULL,
  DIAS    VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (COD_ENS, NUM_GRA, LET_CUR, MES, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Monthly attendance of a student in a course: school days (ASI_R) and days attended (ASI_T).
CREATE TABLE asistencia (
  ci_alu  VARCHAR(15) NOT NULL,
  cod_ens VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra INT         NOT NULL DEFAULT 0,
  let_cur VARCHAR(2)  NULL,
  agno    INT         NOT NULL,
  ASI_R   INT         NOT NULL DEFAULT 0,
  ASI_T   INT         NOT NULL DEFAULT 0,
  KEY asistencia_alumno (ci_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
