-- Demo campus, enrolment registers (2026): courses of their own ('R', and 3 S for a change of
-- course), each with an active student, and an enrolment of each register teaching type:
-- pre-kinder and kinder (listed together under kinder), basic and secondary, and play group (a
-- teaching type of its own); an admission after the school-year start, a change of course, a
-- withdrawal, an unconfirmed enrolment, and parents whose RUTs are guardians' (the registers copy
-- their names). RUTs 2547xxxx are this file's own.

INSERT IGNORE INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des, des_ens_abrev) VALUES
  ('111', 'PLAY GROUP', '1', 0, 'PG', 'PG');

INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2026, '996', 1, 'R', '', '', '2', 20, 'NO'),
  (2026, '010', 1, 'R', '', '', '3', 20, 'NO'),
  (2026, '110', 3, 'R', '', '', '1', 30, 'NO'),
  (2026, '110', 3, 'S', '', '', '1', 30, 'NO'),
  (2026, '310', 2, 'R', '', '', '1', 30, 'NO'),
  (2026, '111', 1, 'R', '', '', '2', 20, 'NO');

INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES
  ('25471001-6', 'MANUEL ANTONIO', 'REYES', 'LAGOS'),
  ('25471002-4', 'PATRICIA', 'VIDAL', 'OSSES');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         rut_pad_alu, nom_pad_alu, rut_mad_alu, nom_mad_alu) VALUES
  ('25470001-0', 'REYES', 'VIDAL', 'AMANDA', '2', '2021-06-10', '996', 1, '2', '25471001-6', NULL, '25471002-4', 'PATY'),
  ('25470002-9', 'SALAS', 'MORA', 'BENJAMÍN', '1', '2020-04-02', '010', 1, '3', NULL, NULL, NULL, NULL),
  ('25470003-7', 'TAPIA', 'ROJO', 'CLARA', '2', '2017-09-21', '110', 3, '1', NULL, NULL, NULL, NULL),
  ('25470004-5', 'URRUTIA', 'PEÑA', 'DIEGO', '1', '2010-01-15', '310', 2, '1', NULL, NULL, NULL, NULL),
  ('25470005-3', 'VALDÉS', 'LIRA', 'EMILIA', '2', '2022-11-30', '111', 1, '2', NULL, NULL, NULL, NULL),
  ('25470006-1', 'YÁÑEZ', 'CORTÉS', 'FELIPE', '1', '2017-03-08', '110', 3, '1', NULL, NULL, NULL, NULL),
  ('25470007-K', 'ZAMORA', 'FUENTES', 'GABRIELA', '2', '2010-07-01', '310', 2, '1', NULL, NULL, NULL, NULL);

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('25470001-0', '25471001-6', 2026);

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_mat_r, confirmado, fec_retiro) VALUES
  ('25470001-0', 2026, '00901', '996', 1, 'SI', '2', '2026-01-07', '2026-01-07', 'SI', '1111-11-11'),
  ('25470002-9', 2026, '00902', '010', 1, 'SI', '3', '2026-01-07', '2026-01-07', 'SI', '1111-11-11'),
  ('25470003-7', 2026, '00903', '110', 3, 'SI', '1', '2026-04-13', '2026-04-13', 'SI', '1111-11-11'),
  ('25470004-5', 2026, '00904', '310', 2, 'NO', '1', '2026-01-08', '2026-01-08', 'SI', '2026-05-20'),
  ('25470005-3', 2026, '00905', '111', 1, 'SI', '2', '2026-01-09', NULL, 'NO', '1111-11-11'),
  ('25470006-1', 2026, '00906', '110', 3, 'SI', '1', '2026-01-08', '2026-01-08', 'SI', '1111-11-11'),
  ('25470007-K', 2026, '00907', '310', 2, 'SI', '1', '2026-01-08', '2026-01-08', 'SI', '1111-11-11');

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_alta, fec_cam, num_gra_new,
                       let_cur_new, cambio, activo_alu) VALUES
  ('25470001-0', 2026, '996', 1, 'R', '2026-01-07', '2026-03-02', '2026-01-07', '1111-11-11', NULL, '', 'NO', 'SI'),
  ('25470002-9', 2026, '010', 1, 'R', '2026-01-07', '2026-03-02', '2026-01-07', '1111-11-11', NULL, '', 'NO', 'SI'),
  ('25470003-7', 2026, '110', 3, 'R', '2026-04-13', '2026-04-13', '2026-04-13', '1111-11-11', NULL, '', 'NO', 'SI'),
  ('25470004-5', 2026, '310', 2, 'R', '2026-01-08', '2026-03-02', '2026-01-08', '1111-11-11', NULL, '', 'NO', 'NO'),
  ('25470005-3', 2026, '111', 1, 'R', '2026-01-09', '2026-03-02', '2026-01-09', '1111-11-11', NULL, '', 'NO', 'SI'),
  ('25470006-1', 2026, '110', 3, 'R', '2026-01-08', '2026-03-02', '2026-01-08', '2026-05-04', 3, 'S', 'NO', 'NO'),
  ('25470006-1', 2026, '110', 3, 'S', '2026-01-08', '2026-05-04', '2026-05-04', '1111-11-11', NULL, '', 'SI', 'SI'),
  ('25470007-K', 2026, '310', 2, 'R', '2026-01-08', '2026-03-02', '2026-01-08', '1111-11-11', NULL, '', 'NO', 'SI');
