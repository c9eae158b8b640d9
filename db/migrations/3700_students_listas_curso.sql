-- Class lists (`alu_x_cur`): a row per student, year and placement. The open row has `activo_alu`
-- 'SI' and `fec_cam` 1111-11-11; a change of course closes it with the change's date, number and the
-- course moved to, and opens the next; an early end is dated on the open row. A row gets a key of
-- its own, since a student may come back to a course he left.
ALTER TABLE alu_x_cur
  ADD COLUMN IF NOT EXISTS id               BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY FIRST,
  ADD COLUMN IF NOT EXISTS fec_alta         DATE        NULL,
  ADD COLUMN IF NOT EXISTS num_gra_new      INT         NULL,
  ADD COLUMN IF NOT EXISTS let_cur_new      VARCHAR(2)  NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cambio           VARCHAR(2)  NOT NULL DEFAULT 'NO',
  ADD COLUMN IF NOT EXISTS ind_ben_junaeb   VARCHAR(1)  NOT NULL DEFAULT '2',
  ADD COLUMN IF NOT EXISTS ind_ben_chi_sol  VARCHAR(1)  NOT NULL DEFAULT '2',
  ADD COLUMN IF NOT EXISTS ind_alu_int      VARCHAR(1)  NOT NULL DEFAULT '2',
  ADD COLUMN IF NOT EXISTS ind_gru_dif      VARCHAR(1)  NOT NULL DEFAULT '2',
  ADD COLUMN IF NOT EXISTS ind_rep          VARCHAR(1)  NOT NULL DEFAULT '2',
  ADD COLUMN IF NOT EXISTS term_anticipado  DATE        NOT NULL DEFAULT '1111-11-11',
  ADD COLUMN IF NOT EXISTS razon_termino    VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS observaciones    VARCHAR(50) NOT NULL DEFAULT '';

-- A row written without a date of change is one that never changed course.
ALTER TABLE alu_x_cur ALTER COLUMN fec_cam SET DEFAULT '1111-11-11';

-- The course lists read a year's open rows of one course; their load compares the year's open rows'
-- enrolment dates, read from this index alone, not from the whole table.
ALTER TABLE alu_x_cur ADD INDEX IF NOT EXISTS alu_x_cur_lista (agno, cod_ens, num_gra, let_cur, activo_alu);
ALTER TABLE alu_x_cur ADD INDEX IF NOT EXISTS alu_x_cur_fechas (agno, activo_alu, ci_alu, fec_mat);

-- Why a student did not come back, and the school site of the year's enrolment.
ALTER TABLE matriculas
  ADD COLUMN IF NOT EXISTS motivo_desercion VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS local_escolar    VARCHAR(20)  NOT NULL DEFAULT '';
-- A late entry draws the next number of its year and series from the top of this index.
ALTER TABLE matriculas ADD INDEX IF NOT EXISTS matriculas_serie (anno_mat, cod_ens, num_mat);

-- The vacancies of each level and year; rows are made outside the program.
CREATE TABLE IF NOT EXISTS vacantes (
  cod_ens  VARCHAR(5) NOT NULL,
  num_gra  INT        NOT NULL,
  agno     INT        NOT NULL,
  vacantes SMALLINT   NOT NULL DEFAULT 0,
  PRIMARY KEY (cod_ens, num_gra, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Annotations of students, one row each; the desertion window adds one beside a reason.
CREATE TABLE IF NOT EXISTS observaciones (
  correlativo BIGINT      NOT NULL AUTO_INCREMENT,
  ci_alu      VARCHAR(15) NOT NULL,
  fecha       DATETIME    NOT NULL,
  agno        INT         NOT NULL,
  cod_tip_obs INT         NOT NULL DEFAULT 0,
  observacion TEXT        NULL,
  PRIMARY KEY (correlativo),
  KEY observaciones_alumno (ci_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
