-- The students of each elective subject: grade entry lists only them for an elective.
CREATE TABLE IF NOT EXISTS asignaturas_electivas (
  ci_alu  VARCHAR(15) NOT NULL,
  cod_ens VARCHAR(5)  NOT NULL DEFAULT '',
  num_gra INT         NOT NULL DEFAULT 0,
  agno    INT         NOT NULL,
  cod_sec VARCHAR(5)  NOT NULL DEFAULT '',
  cod_asi INT         NOT NULL DEFAULT 0,
  KEY asignaturas_electivas_alumno (ci_alu, agno),
  KEY asignaturas_electivas_asignatura (cod_ens, num_gra, agno, cod_sec, cod_asi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
