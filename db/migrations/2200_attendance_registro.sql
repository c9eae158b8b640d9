-- Attendance register: the month records of lateness (`atrasos`) and of attendance (`asistencia`),
-- one layout for both, and the annual totals of a course (`asistencia_temp`).
--
-- A month record holds one mark per day in ASIS ("·" present or on time, "X" absent, "A" late,
-- "R" withdrawn, "C" moved to another course, blank no mark), 32 characters as the register writes
-- them, and its counts: ASI_R the days with the present or the absence mark, ASI_T the days present.
-- The register keeps one lateness record per student, course, enrolment date, month and year.

CREATE TABLE IF NOT EXISTS atrasos (
  CI_ALU     VARCHAR(15) NOT NULL,
  ACTIVO_ALU VARCHAR(2)  NOT NULL DEFAULT '',
  COD_ENS    VARCHAR(5)  NOT NULL,
  NUM_GRA    INT         NOT NULL,
  LET_CUR    VARCHAR(2)  NOT NULL,
  MES_ASIS   CHAR(3)     NOT NULL,
  ASIS       VARCHAR(40) NOT NULL DEFAULT '',
  FEC_MAT    DATE        NOT NULL,
  ASI_R      INT         NOT NULL DEFAULT 0,
  ASI_T      INT         NOT NULL DEFAULT 0,
  AGNO       INT         NOT NULL,
  UNIQUE KEY atrasos_registro (CI_ALU, COD_ENS, NUM_GRA, LET_CUR, FEC_MAT, MES_ASIS, AGNO),
  KEY atrasos_curso_mes (COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, AGNO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The attendance records come from outside the program, so they get no unique key: the register's
-- attendance mode updates by the seven columns of a record and inserts when none matches.
ALTER TABLE asistencia
  ADD COLUMN IF NOT EXISTS ACTIVO_ALU VARCHAR(2)  NOT NULL DEFAULT '' AFTER ci_alu,
  ADD COLUMN IF NOT EXISTS MES_ASIS   CHAR(3)     NOT NULL DEFAULT '' AFTER let_cur,
  ADD COLUMN IF NOT EXISTS ASIS       VARCHAR(40) NOT NULL DEFAULT '' AFTER MES_ASIS,
  ADD COLUMN IF NOT EXISTS FEC_MAT    DATE        NOT NULL DEFAULT '1111-11-11' AFTER ASIS;

ALTER TABLE asistencia ADD INDEX IF NOT EXISTS asistencia_curso_mes (cod_ens, num_gra, let_cur, MES_ASIS, agno);

-- Each student's attendance over a school year in a course, kept by the annual-totals window and
-- shared by every workstation. It has no year: a course keeps its rows from one year to the next.
-- ASI_I days absent, ASI_R days attended, ASI_P the percentage attended.
CREATE TABLE IF NOT EXISTS asistencia_temp (
  CI_ALU     VARCHAR(15) NOT NULL,
  COD_ENS    VARCHAR(5)  NOT NULL,
  NUM_GRA    INT         NOT NULL,
  LET_CUR    VARCHAR(2)  NOT NULL,
  ACTIVO_ALU VARCHAR(2)  NOT NULL DEFAULT '',
  FEC_MAT    DATE        NULL,
  ASI_I      INT         NOT NULL DEFAULT 0,
  ASI_R      INT         NOT NULL DEFAULT 0,
  ASI_P      INT         NOT NULL DEFAULT 0,
  UNIQUE KEY asistencia_temp_alumno (CI_ALU, COD_ENS, NUM_GRA, LET_CUR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
