-- The workshops' tables in full: the catalogue keyed by its four identifying values, the workshop
-- types, each workshop's teacher per course and year, and the free-choice, grade and elective rows
-- keyed as their windows replace them. Workshop codes stay whole numbers, as the report cards read them.
CREATE TABLE IF NOT EXISTS tipo_talleres (
  cod_tipo  INT         NOT NULL,
  desc_tipo VARCHAR(60) NOT NULL,
  PRIMARY KEY (cod_tipo),
  UNIQUE KEY tipo_talleres_desc (desc_tipo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT IGNORE INTO tipo_talleres (cod_tipo, desc_tipo) VALUES
  (1, 'TALLERES CURRICULARES'),
  (2, 'TALLERES DE LIBRE ELECCION');

ALTER TABLE talleres ADD PRIMARY KEY (cod_tall, cod_ens, num_gra, tipo_tall),
  ADD INDEX IF NOT EXISTS talleres_nombre (cod_ens, num_gra, nom_tall);

CREATE TABLE IF NOT EXISTS tall_x_cur_prof (
  cod_tall  INT         NOT NULL,
  tipo_tall INT         NOT NULL,
  cod_ens   VARCHAR(5)  NOT NULL,
  num_gra   INT         NOT NULL,
  let_cur   VARCHAR(2)  NOT NULL,
  agno      INT         NOT NULL,
  rut_prof  VARCHAR(15) NOT NULL,
  PRIMARY KEY (cod_tall, tipo_tall, cod_ens, num_gra, let_cur, agno),
  KEY tall_x_cur_prof_profesor (rut_prof, agno),
  KEY tall_x_cur_prof_curso (cod_ens, num_gra, let_cur, agno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE alumnos_talleres
  ADD PRIMARY KEY (ci_alu, cod_tall, cod_ens, numgra, let_cur, agno, tipo_tall),
  ADD INDEX IF NOT EXISTS alumnos_talleres_curso (cod_ens, numgra, let_cur, agno, tipo_tall);

ALTER TABLE notas_talleres
  ADD PRIMARY KEY (cod_ens, num_gra, let_cur, cod_tall, tipo_tall, agno, ci_alu, num_per);

ALTER TABLE promedios_talleres
  ADD COLUMN IF NOT EXISTS nf INT NOT NULL DEFAULT 0 AFTER p2,
  ADD PRIMARY KEY (cod_ens, num_gra, let_cur, cod_tall, tipo_tall, agno, ci_alu);

-- An elective row belongs to the student's course: rows written before the letter was kept take the
-- letter of the student's course that year.
ALTER TABLE asignaturas_electivas
  ADD COLUMN IF NOT EXISTS let_cur VARCHAR(2) NOT NULL DEFAULT '' AFTER num_gra;
UPDATE asignaturas_electivas e
  JOIN alu_x_cur a ON a.ci_alu = e.ci_alu AND a.agno = e.agno AND a.cod_ens = e.cod_ens AND a.num_gra = e.num_gra
  SET e.let_cur = a.let_cur
  WHERE e.let_cur = '';
ALTER TABLE asignaturas_electivas
  ADD PRIMARY KEY (cod_ens, num_gra, let_cur, agno, ci_alu, cod_sec, cod_asi);
