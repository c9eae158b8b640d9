-- Attendance reports: the day-by-day table the builders refill, the leave days, the medical-leave
-- register, the validations of a course's register (written by a program outside this one), the
-- justified absences of the final records completed, and the registers' indexes the reports need.

-- One row per student and marked day; `estado` "A" present, "I" absent, null from the builders that
-- write absences only. Shared by the campus's workstations: each builder refills its date range in
-- one transaction.
CREATE TABLE IF NOT EXISTS asistencia_informes (
  id      BIGINT      NOT NULL AUTO_INCREMENT INVISIBLE,
  agno    INT         NOT NULL,
  ci_alu  VARCHAR(15) NOT NULL,
  fecha   DATE        NOT NULL,
  cod_ens VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra INT         NOT NULL DEFAULT 0,
  let_cur VARCHAR(2)  NOT NULL DEFAULT '',
  estado  CHAR(1)     NULL,
  PRIMARY KEY (id),
  KEY asistencia_informes_alumno (agno, ci_alu, fecha),
  KEY asistencia_informes_fecha (fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per student and day of medical leave, refilled with the day table.
CREATE TABLE IF NOT EXISTS temp_licencias (
  id     BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  agno   VARCHAR(4)   NOT NULL DEFAULT '',
  desde  DATE         NULL,
  hasta  DATE         NULL,
  ci_alu VARCHAR(15)  NOT NULL,
  motivo VARCHAR(100) NOT NULL DEFAULT '',
  folio  INT          NOT NULL DEFAULT 0,
  fecha  DATE         NOT NULL,
  PRIMARY KEY (id),
  KEY temp_licencias_alumno (ci_alu, fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The medical-leave register: exactly these six columns in this order (the list shows them by
-- position); a row is known by its values, the key is invisible.
CREATE TABLE IF NOT EXISTS fnza_licencias (
  id     BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  agno   INT          NOT NULL,
  desde  DATE         NOT NULL,
  hasta  DATE         NOT NULL,
  ci_alu VARCHAR(15)  NOT NULL,
  motivo VARCHAR(100) NOT NULL,
  folio  INT          NOT NULL,
  PRIMARY KEY (id),
  KEY fnza_licencias_alumno (agno, ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Validations of a course's register on a day.
CREATE TABLE IF NOT EXISTS valida_asistencia (
  id             BIGINT       NOT NULL AUTO_INCREMENT INVISIBLE,
  fecha          DATE         NOT NULL,
  hora           TIME         NOT NULL,
  cod_ens        VARCHAR(5)   NOT NULL DEFAULT '',
  num_gra        INT          NOT NULL DEFAULT 0,
  let_cur        VARCHAR(2)   NOT NULL DEFAULT '',
  nombre_usuario VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY valida_asistencia_fecha (fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The day numbers of a month, which turn a month's marks into days in one statement.
CREATE TABLE IF NOT EXISTS dias_mes (
  dia INT NOT NULL,
  PRIMARY KEY (dia)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT IGNORE INTO dias_mes (dia) VALUES (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11), (12), (13), (14),
  (15), (16), (17), (18), (19), (20), (21), (22), (23), (24), (25), (26), (27), (28), (29), (30), (31);

-- The justified absences, completed to their full definition: the final records read the
-- percentage's first characters, so it stands before the concept; every column has its default.
UPDATE elimina_asistencia_actas SET numero_decreto = 0 WHERE numero_decreto IS NULL;
ALTER TABLE elimina_asistencia_actas
  MODIFY ci_alu                   VARCHAR(100) NOT NULL DEFAULT '',
  MODIFY agno                     INT(11)      NOT NULL DEFAULT 0,
  MODIFY curso                    VARCHAR(100) NOT NULL DEFAULT '' AFTER agno,
  MODIFY porcentaje_inasistencias VARCHAR(100) NOT NULL DEFAULT '' AFTER curso,
  MODIFY concepto                 VARCHAR(100) NOT NULL DEFAULT '' AFTER porcentaje_inasistencias,
  MODIFY numero_decreto           DOUBLE       NOT NULL DEFAULT 0 AFTER concepto;

ALTER TABLE asistencia ADD INDEX IF NOT EXISTS asistencia_agno_mes (agno, MES_ASIS, ACTIVO_ALU);
ALTER TABLE asistencia ADD INDEX IF NOT EXISTS asistencia_agno_alumno (agno, ci_alu);
ALTER TABLE atrasos ADD INDEX IF NOT EXISTS atrasos_agno_mes (AGNO, MES_ASIS, ACTIVO_ALU);
ALTER TABLE atrasos ADD INDEX IF NOT EXISTS atrasos_agno_alumno (AGNO, CI_ALU);
