-- The course list of the annotation windows counts a year's annotations per student: the year first.
ALTER TABLE observaciones ADD INDEX IF NOT EXISTS observaciones_agno_alumno (agno, ci_alu);

-- Precautionary measures: one barred person for one student. The barred person's RUN alone does not
-- tell apart the rows of one person barred from two students, so each row has its own id, which the
-- windows use and never show.
CREATE TABLE IF NOT EXISTS medidas_cautelares (
  id_mc            BIGINT       NOT NULL AUTO_INCREMENT,
  run_mc           VARCHAR(15)  NOT NULL DEFAULT '',
  ape_pat_mc       VARCHAR(50)  NOT NULL DEFAULT '',
  ape_mat_mc       VARCHAR(50)  NOT NULL DEFAULT '',
  nombres_mc       VARCHAR(100) NOT NULL DEFAULT '',
  dir_mc           VARCHAR(150) NOT NULL DEFAULT '',
  comuna_mc        VARCHAR(5)   NOT NULL DEFAULT '',
  tribunal_mc      VARCHAR(100) NOT NULL DEFAULT '',
  orden_por_mc     VARCHAR(100) NOT NULL DEFAULT '',
  fecha_inicio_mc  DATE         NULL,
  fecha_termino_mc DATE         NULL,
  dias_hab_mc      VARCHAR(20)  NOT NULL DEFAULT '',
  observacion_mc   TEXT         NULL,
  run_alu_mc       VARCHAR(15)  NOT NULL DEFAULT '',
  permanente       VARCHAR(2)   NOT NULL DEFAULT 'NO',
  PRIMARY KEY (id_mc),
  KEY medidas_cautelares_alumno (run_alu_mc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
