-- The grade reports read a whole course's averages of a year (course overview, four-year averages)
-- and a student's science grades of a year by period (the natural-sciences merges); the keys of grade
-- entry start with other columns.
ALTER TABLE promedios ADD INDEX IF NOT EXISTS promedios_curso_anno (agno, cod_ens, num_gra, letra_curso);
ALTER TABLE notas ADD INDEX IF NOT EXISTS notas_alumno_anno (ci_alu, agno, num_per);
