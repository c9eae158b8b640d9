-- Demo campus: the next-year re-enrolment. The mass run of "Iniciar Proceso de Matriculas Masivas
-- Para el Proximo Año" is allowed up to the end of 2026 (its start code is the workstation's
-- [Accesos] ClaveMatriculaMasiva); two first-grade students reserved a place for 2027, one of them
-- with a half scholarship granted.
INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('GEN_RES_MAT_READY', '2026-12-31', 'Plazo de reservas y matrículas masivas', '2026');

UPDATE matriculas SET reserva = 1 WHERE anno_mat = 2026 AND ci_alu IN ('23456781-0', '23456782-9');

INSERT INTO becas_fichas (ci_alumno, agno, asignada) VALUES ('23456782-9', 2027, 50);
