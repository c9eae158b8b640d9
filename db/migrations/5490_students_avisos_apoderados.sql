-- The notices to guardians without next year's enrolment: the student-guardian links kept beside
-- apo_x_alu (filled outside the program; every one of them counts), keyed for the family look-ups.
CREATE TABLE IF NOT EXISTS apo_x_alu_temp (
  id      INT         NOT NULL AUTO_INCREMENT,
  rut_apo VARCHAR(15) NOT NULL DEFAULT '',
  ci_alu  VARCHAR(15) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY apo_x_alu_temp_alumno (ci_alu),
  KEY apo_x_alu_temp_apoderado (rut_apo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
