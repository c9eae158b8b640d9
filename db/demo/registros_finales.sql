-- The final records of the demo campus: fourth year of secondary education (4º A, four students: one
-- failed, one withdrawn in June, one excused by decree, one exempted from mathematics) and first year
-- (1º A, two students with the three science subjects of sector 0011), their subjects, teachers and
-- situations, study plans, promotion criteria with their decrees, and the locked record of 4º A of
-- the year before. 1º A of basic education keeps its grades unvalidated.

INSERT INTO sectores (cod_sec, nom_sec) VALUES ('0011', 'CIENCIAS NATURALES');

INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, pn, asi_elec, ord_asi) VALUES
  ('310', 4, '0010', 1, 'LENGUA CASTELLANA Y COMUNICACIÓN', 0, 'N', 1),
  ('310', 4, '0020', 2, 'MATEMÁTICA', 0, 'N', 2),
  ('310', 4, '0030', 3, 'HISTORIA Y CIENCIAS SOCIALES', 0, 'N', 3),
  ('310', 4, '0130', 13, 'RELIGIÓN', 0, 'N', 4),
  ('310', 1, '0010', 1, 'LENGUA CASTELLANA Y COMUNICACIÓN', 0, 'N', 1),
  ('310', 1, '0011', 3, 'BIOLOGÍA', 0, 'N', 2),
  ('310', 1, '0011', 7, 'QUÍMICA', 0, 'N', 3),
  ('310', 1, '0011', 8, 'FÍSICA', 0, 'N', 4);

INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2026, '310', 4, 'A', '304', '14567890-0', '1', 40, 'SI');
UPDATE cursos SET rut_prof = '15678901-1', valida = 'SI' WHERE agno = 2026 AND cod_ens = '310' AND num_gra = 1 AND let_cur = 'A';

INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES
  ('14567890-0', '310', 4, 'A', 2026, '0010', 1), ('15678901-1', '310', 4, 'A', 2026, '0020', 2),
  ('14567890-0', '310', 4, 'A', 2026, '0030', 3), ('13456789-9', '310', 4, 'A', 2026, '0130', 13),
  ('15678901-1', '310', 1, 'A', 2026, '0010', 1), ('16789012-1', '310', 1, 'A', 2026, '0011', 3),
  ('16789012-1', '310', 1, 'A', 2026, '0011', 7), ('16789012-1', '310', 1, 'A', 2026, '0011', 8);

INSERT INTO sit_prof (COD_SIT_PROF, DES_SIT_PROF) VALUES
  ('01', 'PROFESOR DE ESTADO'), ('02', 'PROFESOR CON AUTORIZACIÓN');
INSERT INTO sitprof_x_asi (agno, cod_ens, num_gra, cod_sec, cod_asi, rut_prof, COD_SIT_PROF) VALUES
  (2026, '310', 4, '0010', 1, '14567890-0', '01'), (2026, '310', 4, '0020', 2, '15678901-1', '01'),
  (2026, '310', 4, '0030', 3, '14567890-0', '01'), (2026, '310', 4, '0130', 13, '13456789-9', '02'),
  (2026, '310', 1, '0010', 1, '15678901-1', '01'), (2026, '310', 1, '0011', 3, '16789012-1', '01'),
  (2026, '310', 1, '0011', 7, '16789012-1', '01'), (2026, '310', 1, '0011', 8, '16789012-1', '01'),
  (2026, '110', 1, '0010', 1, '13456789-9', '01'), (2026, '110', 1, '0020', 2, '13456789-9', '01'),
  (2026, '110', 1, '0030', 3, '13456789-9', '01'), (2026, '110', 1, '0130', 13, '13456789-9', '02');

INSERT INTO plan_estudio (agno, cod_ens, num_gra, decres_plan, agno_decres, plan_est, agno_plan) VALUES
  (2026, '110', 1, '2960', '2012', '2960', '2012'), (2026, '310', 1, '1358', '2011', '1264', '2016'),
  (2026, '310', 4, '27', '2001', '102', '2002');

INSERT INTO criterios (COD_CRIT, NUM_NOTAS_DEF, NOTA_RAMO_DEF, PROM_FIN, PROM_AUTO, ASIS_CRIT, NIVELES_CRIT, EXC_CRIT) VALUES
  ('001', '01', '4,0', '4,5', 'NO', '85 %', '1101121314150607080', '0'),
  ('002', '01', '4,0', '4,5', 'NO', '85 %', '31011213141', '0');
INSERT INTO decretos_crit (COD_CRIT, COD_DEC) VALUES ('001', '0511SI'), ('002', '0112SI'), ('002', '0083NO');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         cod_geo, matriculado_alu, ind_ext_alu) VALUES
  ('20111222-3', 'ALARCÓN', 'PEÑA', 'CATALINA', 'F', '2008-04-02', '310', 4, '1', '13201', 1, 0),
  ('20222333-4', 'BUSTOS', 'NÚÑEZ', 'FELIPE ANDRÉS', 'M', '2008-08-19', '310', 4, '1', '13201', 1, 0),
  ('20333444-5', 'CIFUENTES', 'D''ALENCON', 'JAVIERA', 'F', '2008-01-11', '310', 4, '1', '13110', 1, 0),
  ('20444555-6', 'DONOSO', 'ITURRA', 'MARTÍN', 'M', '2008-06-30', '310', 4, '1', '13201', 1, 1),
  ('22111222-8', 'ESPINOZA', 'LAGOS', 'AMANDA', 'F', '2011-03-03', '310', 1, '1', '13201', 1, 0),
  ('22222333-9', 'FARÍAS', 'MOYA', 'NICOLÁS', 'M', '2011-10-10', '310', 1, '1', '13201', 1, 0);

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        cod_sit, cod_obs_fin, reprueva_nota) VALUES
  ('20111222-3', 2026, 401, '310', 4, 'SI', '1', '2025-12-01', '1111-11-11', 'SI', 'P', '01', ''),
  ('20222333-4', 2026, 402, '310', 4, 'SI', '1', '2025-12-01', '1111-11-11', 'SI', 'R', '03', 'SI'),
  ('20333444-5', 2026, 403, '310', 4, 'SI', '1', '2025-12-02', '1111-11-11', 'SI', 'P', '', ''),
  ('20444555-6', 2026, 404, '310', 4, 'NO', '1', '2025-12-02', '2026-06-15', 'SI', '', '', ''),
  ('22111222-8', 2026, 405, '310', 1, 'SI', '1', '2025-12-03', '1111-11-11', 'SI', 'P', '', ''),
  ('22222333-9', 2026, 406, '310', 1, 'SI', '1', '2025-12-03', '1111-11-11', 'SI', 'P', '', '');

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_alta, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('20111222-3', 2026, '310', 4, 'A', '2025-12-01', '2026-03-02', '1111-11-11', '2026-03-02', 'SI'),
  ('20222333-4', 2026, '310', 4, 'A', '2025-12-01', '2026-03-02', '1111-11-11', '2026-03-02', 'SI'),
  ('20333444-5', 2026, '310', 4, 'A', '2025-12-02', '2026-05-18', '1111-11-11', '2026-05-18', 'SI'),
  ('20444555-6', 2026, '310', 4, 'A', '2025-12-02', '2026-03-02', '1111-11-11', '2026-03-02', 'NO'),
  ('22111222-8', 2026, '310', 1, 'A', '2025-12-03', '2026-03-02', '1111-11-11', '2026-03-02', 'SI'),
  ('22222333-9', 2026, '310', 1, 'A', '2025-12-03', '2026-03-02', '1111-11-11', '2026-03-02', 'SI');

INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, agno, ASI_R, ASI_T) VALUES
  ('20111222-3', 'SI', '310', 4, 'A', 'MAR', 2026, 180, 171), ('20222333-4', 'SI', '310', 4, 'A', 'MAR', 2026, 180, 140),
  ('20333444-5', 'SI', '310', 4, 'A', 'MAR', 2026, 120, 96), ('22111222-8', 'SI', '310', 1, 'A', 'MAR', 2026, 180, 166),
  ('22222333-9', 'SI', '310', 1, 'A', 'MAR', 2026, 180, 175);

INSERT INTO elimina_asistencia_actas (ci_alu, agno, curso, concepto, porcentaje_inasistencias, numero_decreto) VALUES
  ('20333444-5', 2026, '4A', 'Decreto 67 letra C', '80 %', 67);
INSERT INTO acta_alumexi (run_alu, agno, cod_asi, razon_exim) VALUES ('20111222-3', 2026, 2, 'DIFICULTAD DE APRENDIZAJE');

INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf) VALUES
  ('20111222-3', 2026, '310', 4, 'A', '0010', 1, 6.4), ('20111222-3', 2026, '310', 4, 'A', '0030', 3, 6.7),
  ('20111222-3', 2026, '310', 4, 'A', '0130', 13, 6.5),
  ('20222333-4', 2026, '310', 4, 'A', '0010', 1, 3.8), ('20222333-4', 2026, '310', 4, 'A', '0020', 2, 3.5),
  ('20222333-4', 2026, '310', 4, 'A', '0030', 3, 4.6), ('20222333-4', 2026, '310', 4, 'A', '0130', 13, 5.0),
  ('20333444-5', 2026, '310', 4, 'A', '0010', 1, 5.9), ('20333444-5', 2026, '310', 4, 'A', '0020', 2, 6.2),
  ('20333444-5', 2026, '310', 4, 'A', '0030', 3, 5.5), ('20333444-5', 2026, '310', 4, 'A', '0130', 13, 4.2),
  ('22111222-8', 2026, '310', 1, 'A', '0010', 1, 6.0), ('22111222-8', 2026, '310', 1, 'A', '0011', 3, 6.0),
  ('22111222-8', 2026, '310', 1, 'A', '0011', 7, 5.0), ('22111222-8', 2026, '310', 1, 'A', '0011', 8, 5.5),
  ('22222333-9', 2026, '310', 1, 'A', '0010', 1, 6.8), ('22222333-9', 2026, '310', 1, 'A', '0011', 3, 6.6),
  ('22222333-9', 2026, '310', 1, 'A', '0011', 7, 6.1), ('22222333-9', 2026, '310', 1, 'A', '0011', 8, 5.9);

-- Last year's record of 4º A, locked.
INSERT INTO hist_alumno (run_alu, APE_PAT, APE_MAT, NOMBRES, COD_SEX, FEC_NAC) VALUES
  ('19555666-7', 'GALLARDO', 'RUIZ', 'TOMÁS', 'M', '2007-02-14');
INSERT INTO acta_nomina (RBD, AGNO, run_alu, FEC_MAT, FEC_RET, IND_EXT, COD_COM) VALUES
  ('24917-3', '2025', '19555666-7', '2025-03-03', '0000-00-00', '0', '13201');
INSERT INTO acta_sit_pro (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, PRO_GEN, POR_ASI, OBSERVA, SIT_FIN, TIP_PRO) VALUES
  ('24917-3', '2025', '310', '4', 'A', '19555666-7', 6.1, 93.3, ' ', 'P', 1);
INSERT INTO acta_sub_sec (RBD, AGNO, NUM_GRA, ORD_ASI, COD_SEC, COD_ASI, DES_SEC, DES_ASI) VALUES
  ('24917-3', '2025', '4', 1, 10, 1, 'LENGUAJE Y COMUNICACIÓN', 'LENGUA CASTELLANA Y COMUNICACIÓN'),
  ('24917-3', '2025', '4', 2, 20, 2, 'MATEMÁTICA', 'MATEMÁTICA');
INSERT INTO acta_ant_aca (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, COD_ASI, COD_PPP, COD_PLA, NOTA, CONCE, AL_EXI) VALUES
  ('24917-3', '2025', '310', '4', 'A', '19555666-7', 1, '272001', '1022002', 6.0, ' ', ' '),
  ('24917-3', '2025', '310', '4', 'A', '19555666-7', 2, '272001', '1022002', 6.2, ' ', ' ');
INSERT INTO acta_doc_sub (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, COD_PPP, COD_PLA, COD_ASI, RUN_DOC, APE_PAT, APE_MAT, NOMBRES,
                          COD_SIT) VALUES
  ('24917-3', '2025', '310', '4', 'A', '272001', '1022002', '1', '14567890-0', 'SILVA', 'MORALES', 'FRANCISCA',
   'PROFESOR DE ESTADO'),
  ('24917-3', '2025', '310', '4', 'A', '272001', '1022002', '2', '15678901-1', 'FUENTES', 'VALENZUELA', 'RODRIGO ANTONIO',
   'PROFESOR DE ESTADO');
INSERT INTO acta_inf_cur (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, COD_DEV, COD_PPP, COD_PLA, RUN_DOC) VALUES
  ('24917-3', '2025', '310', '4', 'A', '00832001', '272001', '1022002', '14567890-0');
INSERT INTO acta_act_cur (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, MAT_ABR, MAT_NOV, EST_PRO, REP_INA, REP_REN, EST_ING, EST_RET,
                          DIR_EST, PRO_JEF, ACT_OK, ENC_ACTA, OBS_ACT, FEC_ACT) VALUES
  ('24917-3', '2025', '310', '4', 'A', 1, 1, 1, 0, 0, 0, 0, 'VALDÉS LARRAÍN ANA MARÍA', 'FRANCISCA SILVA MORALES', 1,
   'JORGE PIZARRO', '', '2025-12-19');
