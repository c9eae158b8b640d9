-- The record tables of school 12345-6 for 2026 (and one row of 2025, left out): a fourth year of
-- secondary education with two students and a third student on the roll only; no subject teachers.
INSERT INTO hist_alumno (run_alu, APE_PAT, APE_MAT, NOMBRES, COD_SEX, FEC_NAC) VALUES
  ('11111111-1', 'ÑUÑEZ', 'PEÑA', 'ANA MARÍA', 'F', '2001-03-03'),
  ('02222222-2', 'ROJAS', 'LUNA', 'JUAN', 'M', NULL),
  ('44444444-4', 'OTRO', 'AÑO', 'PEDRO', 'M', '2000-01-01');
INSERT INTO acta_nomina (RBD, AGNO, run_alu, FEC_MAT, FEC_RET, IND_EXT, COD_COM) VALUES
  ('12345-6', '2026', '11111111-1', '2026-03-01', '0000-00-00', '0', '13101'),
  ('12345-6', '2026', '02222222-2', '2026-06-01', '0000-00-00', '', '13101'),
  ('12345-6', '2026', '33333333-3', '2026-03-01', '2026-08-20', '1', '13102'),
  ('12345-6', '2025', '44444444-4', '2025-03-01', '0000-00-00', '0', '13101');
INSERT INTO acta_inf_cur (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, COD_DEV, COD_PPP, COD_PLA, RUN_DOC) VALUES
  ('12345-6', '2026', '310', '4', 'A', '00832001', '271999', NULL, '08888888-8');
INSERT INTO acta_ant_aca (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, COD_ASI, COD_PPP, COD_PLA, NOTA, CONCE, AL_EXI) VALUES
  ('12345-6', '2026', '310', '4', 'A', '11111111-1', 1, '271999', '272001', 6.5, ' ', ' '),
  ('12345-6', '2026', '310', '4', 'A', '11111111-1', 2, '271999', '272001', 7.0, ' ', ' '),
  ('12345-6', '2026', '310', '4', 'A', '11111111-1', 13, '271999', '272001', 0.0, 'MB', ' '),
  ('12345-6', '2026', '310', '4', 'A', '02222222-2', 1, '271999', '272001', NULL, ' ', ' '),
  ('12345-6', '2026', '310', '4', 'A', '02222222-2', 2, '271999', '272001', 0.0, ' ', 'EX');
INSERT INTO acta_sit_pro (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, PRO_GEN, POR_ASI, OBSERVA, SIT_FIN, TIP_PRO) VALUES
  ('12345-6', '2026', '310', '4', 'A', '11111111-1', 6.5, 92.5, ' ', 'P', 1),
  ('12345-6', '2026', '310', '4', 'A', '02222222-2', 7.0, 85, 'ESPAÑOL INTENSIVO ', 'P', 1);
INSERT INTO acta_act_cur (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, MAT_ABR, MAT_NOV, EST_PRO, REP_INA, REP_REN, EST_ING, EST_RET,
  DIR_EST, PRO_JEF, ACT_OK, ENC_ACTA, OBS_ACT, FEC_ACT) VALUES
  ('12345-6', '2026', '310', '4', 'A', 2, 2, 2, 0, 0, 1, 1, 'ROJAS MORA LUIS', 'JUAN MUÑOZ LARA', 1, 'MARÍA', '', '2008-03-03'),
  ('12345-6', '2026', '310', '4', 'B', 0, 0, 0, 0, 0, 0, 0, 'ROJAS MORA LUIS', 'Sin Profesor Informado', 0, '', '', NULL);
INSERT INTO acta_sub_sec (RBD, AGNO, NUM_GRA, ORD_ASI, COD_SEC, COD_ASI, DES_SEC, DES_ASI) VALUES
  ('12345-6', '2026', '3', 1, 1, 1, 'LENGUAJE', 'LENGUA CASTELLANA'),
  ('12345-6', '2026', '4', 1, 1, 1, 'LENGUAJE', 'LENGUA CASTELLANA'),
  ('12345-6', '2026', '4', 2, 2, 2, 'MATEMATICA', 'MATEMÁTICA'),
  ('12345-6', '2026', '4', 9, 13, 13, 'RELIGION', 'RELIGIÓN');
