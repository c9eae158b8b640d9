-- Scholarship applications: the share granted (100 a full scholarship, 50 a half one) for a student
-- and year. Only what re-enrolment reads so far.
CREATE TABLE IF NOT EXISTS becas_fichas (
  id        BIGINT      NOT NULL AUTO_INCREMENT,
  ci_alumno VARCHAR(15) NOT NULL DEFAULT '',
  agno      INT         NOT NULL DEFAULT 0,
  asignada  INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY becas_fichas_alumno (ci_alumno, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
