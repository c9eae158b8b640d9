-- School 12345-6 and its pre-kinder courses of 2026, for the registry files of 2026. Course A holds
-- the students of the initial enrolment; course B none (one moved out of it in April, one into it
-- in May); course C's teacher has no record. Left out: an enrolment of 1 May, a withdrawal in March,
-- a kinder student. A December entrant counts; a TAB inside a name is a blank.
INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est, cel_est, fon_est, mail_est, nom_dir, ape_pat_dir,
  ape_mat_dir, rut_director_est, num_res_rec_ofi_est, fec_res_rec_ofi_est) VALUES
  ('12345-6', 'COLEGIO ÑANDÚ', 'AV. SIEMPRE VIVA 742', 'ÑUÑOA', '987654321', '2223344', 'colegio@nandu.cl', 'ANA MARÍA',
   'PÉREZ', 'SOTO', '07654321-K', '1234', '1995-03-15');
INSERT INTO UNID_EDUC (RDB, COD_ENS, ESTADO_FUNC, IND_CEN_PAD, IND_PER_JUR, NUM_RES_AUT, FEC_RES_AUT, NUM_RES_CIERRE,
  FEC_RES_CIERRE, NUM_GRU_DIF, HOR_INI_JOR_MAN, HOR_FIN_JOR_MAN, HOR_INI_JOR_TAR, HOR_FIN_JOR_TAR,
  NUM_ALU_HOM_IND_DIF, NUM_ALU_HOM_IND_INT, NUM_ALU_MUJ_IND_DIF, NUM_ALU_MUJ_IND_INT) VALUES
  ('12345-6', '996', '1', '2', '1', '200', '2010-02-01', NULL, NULL, NULL, '08:30:00', '12:45:00', '14:00:00', '18:00:00',
   NULL, NULL, NULL, NULL),
  ('12345-6', '110', '1', '1', '1', '100', '2000-01-10', '101', '2000-01-10', '0', '08:00:00', '13:00:00', NULL, NULL,
   '0', '1', '2', '3');
INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES
  ('1234567-8', 'MARÍA JOSÉ', 'MUÑOZ', 'LARA'),
  ('12345678-K', 'PEDRO', 'ROJAS', 'DÍAZ');
INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof, cod_jor, IND_CUR_SIM_COM) VALUES
  (2026, '996', 1, 'A', '1234567-8', 'M', '1'),
  (2026, '996', 1, 'B', '12345678-K', 'T', ''),
  (2026, '996', 1, 'C', '99999999-9', 'M', '1'),
  (2026, '110', 1, 'A', '12345678-K', 'M', '1');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_geo, ind_ext_alu,
  ind_embarazo, indigena, junaeb, integrado) VALUES
  ('20000001-1', 'ÑUÑEZ', 'PEÑA', 'SOFÍA\tBELÉN', '2', '2021-05-10', '13101', 0, '', '0', 'NO', 'NO'),
  ('20000002-2', 'MAYO', 'TARDE', 'ROSA', '2', '2021-01-01', '13101', 2, '2', '2', 'NO', 'NO'),
  ('09000003-K', 'ROJAS', 'LUNA', 'JUAN', '1', '2021-01-02', '13102', 1, '2', '1', 'SI', 'NO'),
  ('20000004-4', 'RETIRO', 'MARZO', 'PAULA', '2', '2021-01-01', '13101', 2, '2', '2', 'NO', 'NO'),
  ('20000005-5', 'DÍAZ', 'MORA', 'ANA', '2', '2021-02-03', '13101', 2, '1', '2', 'NO', 'NO'),
  ('20000006-6', 'SOTO', 'VEGA', 'LUIS', '1', NULL, '', NULL, '2', '2', 'NO', 'NO'),
  ('20000007-7', 'VERA', 'PAZ', 'EMA', '2', '2021-07-07', '13101', NULL, '2', '2', 'NO', 'NO'),
  ('20000008-8', 'KINDER', 'SOLO', 'IVÁN', '1', '2020-01-01', '13101', 2, '2', '2', 'NO', 'NO'),
  ('20000009-9', 'LEÓN', 'RÍOS', 'TOMÁS', '1', '2020-09-09', '13101', 2, '2', '2', 'NO', 'NO'),
  ('20080001-1', 'ANTIGUA', 'MARCA', 'LUZ', '2', '2003-01-01', '13101', 2, '2', '2', 'SI', 'SI');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, confirmado, cod_sit) VALUES
  ('20000001-1', 2026, '996', 1, 'SI', '2026-04-30', '1111-11-11', 'SI', ''),
  ('20000002-2', 2026, '996', 1, 'SI', '2026-05-01', '1111-11-11', 'SI', ''),
  ('09000003-K', 2026, '996', 1, 'SI', '2025-12-15', '1111-11-11', 'SI', ''),
  ('20000004-4', 2026, '996', 1, 'NO', '2026-03-01', '2026-03-20', 'SI', ''),
  ('20000005-5', 2026, '996', 1, 'NO', '2026-03-01', '2026-06-10', 'SI', ''),
  ('20000006-6', 2026, '996', 1, 'SI', '2026-03-01', '1111-11-11', 'SI', ''),
  ('20000007-7', 2026, '996', 1, 'SI', '2026-03-01', '1111-11-11', 'SI', ''),
  ('20000008-8', 2026, '010', 1, 'SI', '2026-03-01', '1111-11-11', 'SI', ''),
  ('20000009-9', 2025, '996', 1, 'SI', '2025-03-01', '1111-11-11', 'SI', 'R'),
  ('20000009-9', 2026, '996', 1, 'SI', '2026-03-01', '1111-11-11', 'SI', ''),
  ('20080001-1', 2008, '110', 1, 'SI', '2008-03-01', '1111-11-11', 'SI', '');
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_cam, activo_alu,
  ind_ben_junaeb, ind_ben_chi_sol, ind_alu_int, ind_gru_dif, ind_rep) VALUES
  ('20000001-1', 2026, '996', 1, 'A', '2026-04-30', '2026-04-30', '1111-11-11', 'SI', '-', '1', '0', '', '2'),
  ('20000002-2', 2026, '996', 1, 'A', '2026-05-01', '2026-05-01', '1111-11-11', 'SI', '2', '2', '2', '2', '2'),
  ('09000003-K', 2026, '996', 1, 'A', '2025-12-15', '2025-12-15', '1111-11-11', 'SI', '2', '2', '1', '2', '2'),
  ('20000004-4', 2026, '996', 1, 'A', '2026-03-01', '2026-03-01', '1111-11-11', 'NO', '2', '2', '2', '2', '2'),
  ('20000005-5', 2026, '996', 1, 'A', '2026-03-01', '2026-03-01', '1111-11-11', 'NO', '2', '2', '2', '2', '2'),
  ('20000006-6', 2026, '996', 1, 'B', '2026-03-01', '2026-03-01', '2026-04-10', 'NO', '2', '2', '2', '2', '2'),
  ('20000006-6', 2026, '996', 1, 'A', '2026-03-01', '2026-04-10', '1111-11-11', 'SI', '2', '2', '2', '2', '2'),
  ('20000007-7', 2026, '996', 1, 'A', '2026-03-01', '2026-03-01', '2026-05-05', 'NO', '2', '2', '2', '2', '2'),
  ('20000007-7', 2026, '996', 1, 'B', '2026-03-01', '2026-05-05', '1111-11-11', 'SI', '2', '2', '2', '2', '2'),
  ('20000008-8', 2026, '010', 1, 'A', '2026-03-01', '2026-03-01', '1111-11-11', 'SI', '2', '2', '2', '2', '2'),
  ('20000009-9', 2025, '996', 1, 'A', '2025-03-01', '2025-03-01', '1111-11-11', 'SI', '2', '2', '2', '2', '2'),
  ('20000009-9', 2026, '996', 1, 'A', '2026-03-01', '2026-03-01', '1111-11-11', 'SI', '2', '2', '2', '2', '2'),
  ('20080001-1', 2008, '110', 1, 'A', '2008-03-01', '2008-03-01', '1111-11-11', 'SI', '2', '2', '2', '2', '2');
