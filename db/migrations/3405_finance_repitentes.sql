-- Students flagged as possible repeaters, whom the re-enrolment save refuses. Only what it reads so far.
CREATE TABLE IF NOT EXISTS fnza_repitentes (
  id     BIGINT      NOT NULL AUTO_INCREMENT,
  ci_alu VARCHAR(15) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY fnza_repitentes_alumno (ci_alu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
