-- Guardians with protested cheques, by RUT number and check digit, which the re-enrolment save
-- refuses. Only what it reads so far.
CREATE TABLE IF NOT EXISTS fnza_protestados (
  id     BIGINT      NOT NULL AUTO_INCREMENT,
  rut    VARCHAR(10) NOT NULL DEFAULT '',
  digito VARCHAR(1)  NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY fnza_protestados_rut (rut, digito)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
