-- Students the admission system blocks for a year, whom the re-enrolment save refuses.
CREATE TABLE IF NOT EXISTS fnza_sae (
  id     BIGINT      NOT NULL AUTO_INCREMENT,
  ci_alu VARCHAR(15) NOT NULL DEFAULT '',
  agno   INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY fnza_sae_alumno (ci_alu, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
