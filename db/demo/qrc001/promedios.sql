-- The averages of 3º A of basic education's mathematics (notas_formativas.sql) as a save of its grades
-- stores them, of both kinds, so the period statistics of "Calificaciones de Asignaturas" and the
-- reports that read `promedios` find the course's stored averages. Amanda: summative 5,7 and 6,5
-- (general and final 6,1), formative 7,0; Antonia: summative 5,9 in the first semester. Applied
-- after notas_formativas.sql, once.

INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, tipo_eva, p1, p2, p3, pg, ne, nf)
VALUES
  ('24567805-5', 2026, '110', 3, 'A', '0020', 2, 0, 5.7, 6.5, 0.0, 6.1, 0.0, 6.1),
  ('24567802-0', 2026, '110', 3, 'A', '0020', 2, 0, 5.9, 0.0, 0.0, 5.9, 0.0, 5.9),
  ('24567805-5', 2026, '110', 3, 'A', '0020', 2, 1, 7.0, 0.0, 0.0, 7.0, 0.0, 7.0);
