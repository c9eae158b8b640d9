-- The promotion of the demo campus: third year of secondary education (3º A validated, 3º B not),
-- with a student for each outcome of the review: promoted by the general criterion, repeating with
-- three failing subjects, undecided (short of the least average), excused for her attendance,
-- exempted from mathematics (its 0,0 kept) and promoted by the exceptions criterion with mathematics
-- failing. The criteria of each kind: general ones with "Ninguno", one with a listed subject, and an
-- automatic one for first year; their decree codes.

INSERT INTO excepciones_crit (COD_CRIT, COD_EXC, NOM_EXC) VALUES
  ('001', '01', ' --- NINGUNO --- --'), ('002', '01', ' --- NINGUNO --- --');
INSERT INTO criterios (COD_CRIT, NUM_NOTAS_DEF, NOTA_RAMO_DEF, PROM_FIN, PROM_AUTO, ASIS_CRIT, NIVELES_CRIT, EXC_CRIT) VALUES
  ('003', '01', '4,0', '5,0', 'NO', '85 %', '31010203140', '1'),
  ('004', '00', '1,0', '1,0', 'SI', '85 %', '31011020304', '0');
INSERT INTO excepciones_crit (COD_CRIT, COD_EXC, NOM_EXC) VALUES
  ('003', '01', ' 3-EM  MATEMÁTICA3,5'), ('004', '01', ' --- NINGUNO --- --');
INSERT INTO decretos_crit (COD_CRIT, COD_DEC) VALUES
  ('003', '0083NO'), ('003', '0112SI'), ('003', '0511NO'), ('004', '0083NO'), ('004', '0112SI'), ('004', '0511NO');

INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, pn, asi_elec, ord_asi) VALUES
  ('310', 3, '0010', 1, 'LENGUA CASTELLANA Y COMUNICACIÓN', 0, 'N', 1),
  ('310', 3, '0020', 2, 'MATEMÁTICA', 0, 'N', 2),
  ('310', 3, '0030', 3, 'HISTORIA Y CIENCIAS SOCIALES', 0, 'N', 3),
  ('310', 3, '0130', 13, 'RELIGIÓN', 0, 'N', 4);

INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2026, '310', 3, 'A', '303', '14567890-0', '1', 40, 'SI'),
  (2026, '310', 3, 'B', '305', '15678901-1', '1', 40, 'NO');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         cod_geo, matriculado_alu, ind_ext_alu) VALUES
  ('21301001-6', 'AGUILERA', 'SOTO', 'VALENTINA', 'F', '2009-02-11', '310', 3, '1', '13201', 1, 0),
  ('21301002-4', 'BARRERA', 'VEGA', 'TOMÁS', 'M', '2009-05-21', '310', 3, '1', '13201', 1, 0),
  ('21301003-2', 'CARRASCO', 'LEIVA', 'ISIDORA', 'F', '2009-07-30', '310', 3, '1', '13201', 1, 0),
  ('21301004-0', 'DÍAZ', 'ORTEGA', 'FERNANDA', 'F', '2009-09-09', '310', 3, '1', '13201', 1, 0),
  ('21301005-9', 'ESCOBAR', 'ROJAS', 'MATÍAS', 'M', '2009-11-12', '310', 3, '1', '13201', 1, 0),
  ('21301006-7', 'FIGUEROA', 'PINTO', 'JOAQUÍN', 'M', '2009-12-01', '310', 3, '1', '13201', 1, 0),
  ('21301007-5', 'GONZÁLEZ', 'MUÑOZ', 'SOFÍA', 'F', '2009-04-04', '310', 3, '1', '13201', 1, 0);

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        cod_sit, cod_obs_fin, reprueva_nota) VALUES
  ('21301001-6', 2026, 3101, '310', 3, 'SI', '1', '2025-12-04', '1111-11-11', 'SI', '', '', ''),
  ('21301002-4', 2026, 3102, '310', 3, 'SI', '1', '2025-12-04', '1111-11-11', 'SI', '', '', ''),
  ('21301003-2', 2026, 3103, '310', 3, 'SI', '1', '2025-12-04', '1111-11-11', 'SI', '', '', ''),
  ('21301004-0', 2026, 3104, '310', 3, 'SI', '1', '2025-12-05', '1111-11-11', 'SI', '', '', ''),
  ('21301005-9', 2026, 3105, '310', 3, 'SI', '1', '2025-12-05', '1111-11-11', 'SI', '', '', ''),
  ('21301006-7', 2026, 3106, '310', 3, 'SI', '1', '2025-12-05', '1111-11-11', 'SI', '', '', ''),
  ('21301007-5', 2026, 3107, '310', 3, 'SI', '1', '2025-12-06', '1111-11-11', 'SI', '', '', '');

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_alta, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('21301001-6', 2026, '310', 3, 'A', '2025-12-04', '2026-03-02', '1111-11-11', '2026-03-02', 'SI'),
  ('21301002-4', 2026, '310', 3, 'A', '2025-12-04', '2026-03-02', '1111-11-11', '2026-03-02', 'SI'),
  ('21301003-2', 2026, '310', 3, 'A', '2025-12-04', '2026-03-02', '1111-11-11', '2026-03-02', 'SI'),
  ('21301004-0', 2026, '310', 3, 'A', '2025-12-05', '2026-03-02', '1111-11-11', '2026-03-02', 'SI'),
  ('21301005-9', 2026, '310', 3, 'A', '2025-12-05', '2026-03-02', '1111-11-11', '2026-03-02', 'SI'),
  ('21301006-7', 2026, '310', 3, 'A', '2025-12-05', '2026-03-02', '1111-11-11', '2026-03-02', 'SI'),
  ('21301007-5', 2026, '310', 3, 'B', '2025-12-06', '2026-03-02', '1111-11-11', '2026-03-02', 'SI');

INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, agno, ASI_R, ASI_T) VALUES
  ('21301001-6', 'SI', '310', 3, 'A', 'MAR', 2026, 180, 172), ('21301002-4', 'SI', '310', 3, 'A', 'MAR', 2026, 180, 165),
  ('21301003-2', 'SI', '310', 3, 'A', 'MAR', 2026, 180, 170), ('21301004-0', 'SI', '310', 3, 'A', 'MAR', 2026, 180, 144),
  ('21301005-9', 'SI', '310', 3, 'A', 'MAR', 2026, 180, 175), ('21301006-7', 'SI', '310', 3, 'A', 'MAR', 2026, 180, 168);

INSERT INTO elimina_asistencia_actas (ci_alu, agno, curso, concepto, porcentaje_inasistencias, numero_decreto) VALUES
  ('21301004-0', 2026, '3A', 'CERTIFICADO MEDICO', ' ', 0);
INSERT INTO acta_alumexi (run_alu, agno, cod_asi, razon_exim) VALUES ('21301005-9', 2026, 2, 'PROBLEMA DE SALUD');

INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, pg, nf) VALUES
  ('21301001-6', 2026, '310', 3, 'A', '0010', 1, 6.0, 6.0), ('21301001-6', 2026, '310', 3, 'A', '0020', 2, 5.5, 5.5),
  ('21301001-6', 2026, '310', 3, 'A', '0030', 3, 6.2, 6.2), ('21301001-6', 2026, '310', 3, 'A', '0130', 13, 6.5, 6.5),
  ('21301002-4', 2026, '310', 3, 'A', '0010', 1, 3.0, 3.0), ('21301002-4', 2026, '310', 3, 'A', '0020', 2, 3.5, 3.5),
  ('21301002-4', 2026, '310', 3, 'A', '0030', 3, 3.2, 3.2), ('21301002-4', 2026, '310', 3, 'A', '0130', 13, 4.0, 4.0),
  ('21301003-2', 2026, '310', 3, 'A', '0010', 1, 4.0, 4.0), ('21301003-2', 2026, '310', 3, 'A', '0020', 2, 4.2, 4.2),
  ('21301003-2', 2026, '310', 3, 'A', '0030', 3, 4.1, 4.1), ('21301003-2', 2026, '310', 3, 'A', '0130', 13, 5.0, 5.0),
  ('21301004-0', 2026, '310', 3, 'A', '0010', 1, 5.5, 5.5), ('21301004-0', 2026, '310', 3, 'A', '0020', 2, 5.0, 5.0),
  ('21301004-0', 2026, '310', 3, 'A', '0030', 3, 6.0, 6.0), ('21301004-0', 2026, '310', 3, 'A', '0130', 13, 6.0, 6.0),
  ('21301005-9', 2026, '310', 3, 'A', '0010', 1, 5.0, 5.0), ('21301005-9', 2026, '310', 3, 'A', '0020', 2, 0.0, 0.0),
  ('21301005-9', 2026, '310', 3, 'A', '0030', 3, 5.8, 5.8), ('21301005-9', 2026, '310', 3, 'A', '0130', 13, 6.0, 6.0),
  ('21301006-7', 2026, '310', 3, 'A', '0010', 1, 6.0, 6.0), ('21301006-7', 2026, '310', 3, 'A', '0020', 2, 3.8, 3.8),
  ('21301006-7', 2026, '310', 3, 'A', '0030', 3, 6.1, 6.1), ('21301006-7', 2026, '310', 3, 'A', '0130', 13, 5.5, 5.5);
