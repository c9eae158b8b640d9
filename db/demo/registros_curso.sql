-- Course status on the demo campus: 2026 after its initial registration (2027 before it), grade 6
-- of basic education in two letters with three confirmed enrolments still without a course (one of
-- them repeating the grade), a pupil of 6 A with grades of both kinds and attendance who can change
-- to 6 B (where HIDALGO is), a pupil withdrawn this year, last year's pupils of 6 A who did not come back (one with two
-- guardians), and the vacancies of every level.

INSERT IGNORE INTO cfg (param, valor, descripcion, agno) VALUES
  ('CodRegistroINI', 'SI', 'Registro inicial realizado', '2026'),
  ('CodRegistroINI', 'NO', 'Registro inicial realizado', '2027'),
  ('PerEscIni', '2026-03-02', 'Inicio del periodo escolar', '2026'),
  ('PerEscIni', '2027-03-01', 'Inicio del periodo escolar', '2027');

INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2026, '110', 6, 'B', '205', '', '1', 45, 'NO');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor, cod_geo, matriculado_alu) VALUES
  ('25600101-6', 'ALVARADO', 'NÚÑEZ', 'RENATA', 'F', '2014-02-03', '110', 6, '1', '13201', 1),
  ('25600102-4', 'BUSTOS', 'ORELLANA', 'IGNACIO', 'M', '2014-05-21', '110', 6, '1', '13201', 1),
  ('25600103-2', 'CÁCERES', 'PIZARRO', 'ELISA', 'F', '2013-11-30', '110', 6, '1', '13201', 1),
  ('25600104-0', 'DONOSO', 'QUIROZ', 'TOMÁS', 'M', '2014-04-09', '110', 6, '1', '13201', 1),
  ('25600105-9', 'ESCOBAR', 'RIQUELME', 'JULIETA', 'F', '2014-08-12', '110', 6, '1', '13201', 1),
  ('25600106-7', 'FARÍAS', 'SALINAS', 'BRUNO', 'M', '2013-06-02', '110', 6, '1', '13201', 0),
  ('25600107-5', 'GALLARDO', 'TRONCOSO', 'PAZ', 'F', '2013-07-19', '110', 6, '1', '13201', 0),
  ('25600108-3', 'HIDALGO', 'URZÚA', 'SIMÓN', 'M', '2014-01-25', '110', 6, '1', '13201', 1);

-- ALVARADO, BUSTOS and CÁCERES: confirmed and completed, no course yet; BUSTOS repeats 6º.
INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_mat_r, confirmado, fec_retiro) VALUES
  ('25600101-6', 2026, '00000', '110', 6, 'SI', '1', '2026-01-12', '2026-01-12', 'SI', '1111-11-11'),
  ('25600102-4', 2026, '00000', '110', 6, 'SI', '1', '2026-01-13', '2026-01-13', 'SI', '1111-11-11'),
  ('25600103-2', 2026, '00000', '110', 6, 'SI', '1', '2026-01-14', '2026-01-14', 'SI', '1111-11-11'),
  ('25600104-0', 2026, '00081', '110', 6, 'SI', '1', '2026-01-08', '2026-01-08', 'SI', '1111-11-11'),
  ('25600105-9', 2026, '00082', '110', 6, 'NO', '1', '2026-01-09', '2026-01-09', 'SI', '2026-05-29'),
  ('25600108-3', 2026, '00083', '110', 6, 'SI', '1', '2026-01-09', '2026-01-09', 'SI', '1111-11-11'),
  ('25600106-7', 2025, '00071', '110', 6, 'SI', '1', '2025-01-10', '2025-01-10', 'SI', '1111-11-11'),
  ('25600107-5', 2025, '00072', '110', 6, 'SI', '1', '2025-01-10', '2025-01-10', 'SI', '1111-11-11');
INSERT INTO repitentes (ci_alu, cod_ens, num_gra, anno_rep) VALUES ('25600102-4', '110', '6', 2025);

-- DONOSO in 6 A with grades and attendance; ESCOBAR withdrawn from 6 A; FARÍAS and GALLARDO were in
-- last year's 6 A and are in no course this year.
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_alta, activo_alu, ind_rep) VALUES
  ('25600104-0', 2026, '110', 6, 'A', '2026-01-08', '2026-03-02', '2026-01-08', 'SI', '2'),
  ('25600105-9', 2026, '110', 6, 'A', '2026-01-09', '2026-03-02', '2026-01-09', 'NO', '2'),
  ('25600108-3', 2026, '110', 6, 'B', '2026-01-09', '2026-03-02', '2026-01-09', 'SI', '2'),
  ('25600106-7', 2025, '110', 6, 'A', '2025-01-10', '2025-03-03', '2025-01-10', 'SI', '2'),
  ('25600107-5', 2025, '110', 6, 'A', '2025-01-10', '2025-03-03', '2025-01-10', 'SI', '2');

INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota, tipo_eva) VALUES
  ('25600104-0', '110', 6, 'A', '0020', 2, 0, 0, 2026, '6558', 0),
  ('25600104-0', '110', 6, 'A', '0020', 2, 0, 1, 2026, '60', 0),
  ('25600104-0', '110', 6, 'A', '0020', 2, 0, 0, 2026, 'MBB ', 1);
INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, agno, ASI_R, ASI_T) VALUES
  ('25600104-0', 'SI', '110', 6, 'A', 'MAR', ' ·····  ·····  ··X··  ·····  ·· ', '2026-01-08', 2026, 22, 21),
  ('25600104-0', 'SI', '110', 6, 'A', 'ABR', '··   ·····  ·····  ·····  ····  ', '2026-01-08', 2026, 21, 21);

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, fon_c_apo, cel_apo, email) VALUES
  ('12600106-3', 'FARÍAS', 'MONTT', 'PATRICIA', 'Los Aromos 123', '224567890', '+56 9 5555 0106', 'pfarias@correo.cl'),
  ('12600116-0', 'SALINAS', 'VERA', 'RODRIGO', 'Los Aromos 123', '', '+56 9 5555 0116', ''),
  ('12600107-1', 'GALLARDO', 'URRA', 'MARCELA', 'Pasaje Sur 45', '', '+56 9 5555 0107', 'mgallardo@correo.cl');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('25600106-7', '12600106-3', 2025),
  ('25600106-7', '12600116-0', 2025),
  ('25600107-5', '12600107-1', 2025);

INSERT INTO vacantes (cod_ens, num_gra, agno, vacantes) VALUES
  ('996', 1, 2026, 30), ('010', 1, 2026, 30),
  ('110', 1, 2026, 45), ('110', 2, 2026, 45), ('110', 3, 2026, 45), ('110', 4, 2026, 45),
  ('110', 5, 2026, 45), ('110', 6, 2026, 90), ('110', 7, 2026, 45), ('110', 8, 2026, 45),
  ('310', 1, 2026, 40), ('310', 2, 2026, 40);
