-- Demo campus: 6º A of 2026, the students of the record hub ("Ficha de Alumno") and of the next-year
-- re-enrolment.
--   Record hub, one student at each of its steps: AMARO (26700001-8) lacks his address ("FALTAN
--   DATOS"); BLANCA (26700002-6) has no parents recorded (her record is completed in the hub);
--   CLARA (26700003-4) names a mother without a guardian record; DANTE (26700004-2) has no guardian
--   link; ELENA and FÉLIX FUENTES (26700005-0, 26700006-9), brother and sister with both parents
--   and two younger siblings declared, stand at "LISTO" with a document missing.
--   Re-enrolment: one student stopped by each check of the save (conditional, lapsed, possible
--   repeater, admission-system block, TAMARA's unpaid fees, guardian without e-mail, amended and
--   rescued cheques, the network's black lists of guardians and of students, a registered repeater
--   asked for the code, an unverified DICOM code, protested cheques, a card mandate), and two clean
--   students, IGNACIO and JULIA (26700020-4, 26700023-9). The guardians of 1º A have no mobile
--   recorded (the general save asks for it) and María Josefina's guardian is on the campus's black
--   list.
--   The mass run: the GUZMÁN siblings are already enrolled for 2027 under one guardian; GASPAR's
--   enrolment fee is paid beyond its amount ('cred'), which the run moves to GRETA's.
-- 1º A carries social indicators for the indicator capture ("Herramientas").

INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('PerEscFin', '2026-12-18', 'Fin del periodo escolar', '2026'),
  ('PerEscIni', '2027-03-01', 'Inicio del periodo escolar', '2027'),
  ('PerEscFin', '2027-12-17', 'Fin del periodo escolar', '2027')
ON DUPLICATE KEY UPDATE valor = valor;

-- The 2027 fees of the grades these students go on to (the QRA001 switch copies them).
INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, arancel_base_UF, cuota_incorporacion,
                            matricula, matricula_nuevos, hermanos, cuota_cero, cuota_cero_d) VALUES
  ('QRB001', '1107', 2027, 190000, 190000, 4.7800, 0, 230500, 230500, 15, 0, 0)
ON DUPLICATE KEY UPDATE curso = curso;

INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, fon_c_apo, cel_apo, empresa_fon, empresa, profesio_apo,
                        dir_apo, nivel_educ_apo, comuna_apo, cod_conv, cod_tipo_apo, email) VALUES
  ('18700001-7', 'LORENA', 'LEÓN', 'PAZ', '', '+56971110001', '', '', 'VENDEDORA', 'LOS CEREZOS 120', 'MEDIA COMPLETA',
   '13201', 'N', '2', 'lorena.leon@correo.cl'),
  ('18700004-1', 'RAÚL', 'ESPINOZA', 'VALDÉS', '', '+56971110004', '', '', 'MECÁNICO', 'EL ROBLE 45', 'MEDIA COMPLETA',
   '13201', 'N', '1', 'raul.espinoza@correo.cl'),
  ('18700005-K', 'MÓNICA', 'GARCÉS', 'LIRA', '228700005', '+56971110005', '', 'HOSPITAL SÓTERO', 'MATRONA',
   'LAS VIOLETAS 77', 'UNIVERSITARIA', '13201', 'N', '2', 'monica.garces@correo.cl'),
  ('18700006-8', 'HUGO', 'FUENTES', 'MORA', '', '+56971110006', '', 'METRO', 'TÉCNICO', 'LAS VIOLETAS 77',
   'TÉCNICO PROFESIONAL', '13201', 'N', '1', 'hugo.fuentes@correo.cl'),
  ('18700007-6', 'ANA', 'HIDALGO', 'ROJAS', '', '+56971110007', '', '', '', 'PASAJE 1 N 10', '', '13201', 'N', '2',
   'ana.hidalgo@correo.cl'),
  ('18700008-4', 'BRUNO', 'ÍÑIGUEZ', 'SOTO', '', '+56971110008', '', '', '', 'PASAJE 2 N 20', '', '13201', 'N', '1',
   'bruno.iniguez@correo.cl'),
  ('18700009-2', 'CECILIA', 'JARA', 'VEGA', '', '+56971110009', '', '', '', 'PASAJE 3 N 30', '', '13201', 'N', '2',
   'cecilia.jara@correo.cl'),
  ('18700010-6', 'DIEGO', 'KRAUSE', 'MENA', '', '+56971110010', '', '', '', 'PASAJE 4 N 40', '', '13201', 'N', '1',
   'diego.krause@correo.cl'),
  ('18700011-4', 'EVA', 'LAGOS', 'NÚÑEZ', '', '+56971110011', '', '', '', 'PASAJE 5 N 50', '', '13201', 'N', '2', ''),
  ('18700012-2', 'FABIÁN', 'MÁRQUEZ', 'OYARZÚN', '', '+56971110012', '', '', '', 'PASAJE 6 N 60', '', '13201', 'N', '1',
   'fabian.marquez@correo.cl'),
  ('18700013-0', 'GLORIA', 'NAVARRO', 'PINTO', '', '+56971110013', '', '', '', 'PASAJE 7 N 70', '', '13201', 'N', '2',
   'gloria.navarro@correo.cl'),
  ('18700014-9', 'HÉCTOR', 'OSORIO', 'QUIROZ', '', '+56971110014', '', '', '', 'PASAJE 8 N 80', '', '13201', 'N', '1',
   'hector.osorio@correo.cl'),
  ('18700015-7', 'IRENE', 'PARRA', 'RIVAS', '', '+56971110015', '', '', '', 'PASAJE 9 N 90', '', '13201', 'N', '2',
   'irene.parra@correo.cl'),
  ('18700016-5', 'JAIME', 'QUEZADA', 'SALAS', '', '+56971110016', '', '', '', 'PASAJE 10 N 100', '', '13201', 'N', '1',
   'jaime.quezada@correo.cl'),
  ('18700017-3', 'KARINA', 'REYES', 'TORO', '', '+56971110017', '', '', '', 'PASAJE 11 N 110', '', '13201', 'N', '2',
   'karina.reyes@correo.cl'),
  ('18700018-1', 'LUIS', 'SEPÚLVEDA', 'URIBE', '', '+56971110018', '', '', '', 'PASAJE 12 N 120', '', '13201', 'N', '1',
   'luis.sepulveda@correo.cl'),
  ('18700019-K', 'MARTA', 'TORRES', 'VIAL', '', '+56971110019', '', '', '', 'PASAJE 13 N 130', '', '13201', 'N', '2',
   'marta.torres@correo.cl'),
  ('18700020-3', 'NICOLÁS', 'ULLOA', 'WEISS', '', '+56971110020', '', '', '', 'PASAJE 14 N 140', '', '13201', 'N', '1',
   'nicolas.ulloa@correo.cl'),
  ('18700021-1', 'OLGA', 'PAZ', 'YÁÑEZ', '', '+56971110021', '', '', '', 'PASAJE 15 N 150', '', '13201', 'N', '2',
   'olga.paz@correo.cl'),
  ('18700023-8', 'PABLO', 'VARGAS', 'ZÚÑIGA', '', '+56971110023', '', '', '', 'PASAJE 16 N 160', '', '13201', 'N', '1',
   'pablo.vargas@correo.cl'),
  ('18700026-2', 'ROSA', 'WALKER', 'ARAYA', '', '+56971110026', '', '', '', 'PASAJE 17 N 170', '', '13201', 'N', '2',
   'rosa.walker@correo.cl');

-- The students. Complete personal data unless said otherwise; the four admission documents all
-- received except where a student's step needs one missing.
INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu, sex_alu, ind_ext_alu, dire_alu,
                         fon_alu, email_alu, col_procedencia_alu, contacto_emergencia_alu, fon_emergencia_alu, cod_geo,
                         agno_postulacion, rut_mad_alu, rut_pad_alu, v_cer_nac, v_inf_not_par, v_cer_est_ult_cur,
                         v_fotos, ind_hermano, cod_ens, num_gra, cod_jor, matriculado_alu, est_pad, alu_viv_con,
                         grupo_viv_en, sit_cas, ing_fam, VI_Sol_Car_Esc, indigena, ind_embarazo, VI_FOR_EXI_REL) VALUES
  ('26700001-8', 'AMARO', 'CARRASCO', 'LEÓN', '2014-05-02', '1', 2, '', '', '', '', 'LORENA LEÓN', '+56971110001',
   '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700002-6', 'BLANCA', 'CARRASCO', 'LEÓN', '2014-05-02', '2', 2, 'LOS CEREZOS 120', '', '', '', 'LORENA LEÓN',
   '+56971110001', '13201', '2020', NULL, NULL, 1, 1, 1, 0, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700003-4', 'CLARA', 'DÍAZ', 'MORA', '2014-08-19', '2', 2, 'LOS ESPINOS 8', '', '', '', 'ROSA MORA',
   '+56971110003', '13201', '2020', '18700003-3', NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2',
   '2', -1),
  ('26700004-2', 'DANTE', 'ESPINOZA', 'ROA', '2014-02-11', '1', 2, 'EL ROBLE 45', '', '', '', 'RAÚL ESPINOZA',
   '+56971110004', '13201', '2020', NULL, '18700004-1', 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2',
   '2', -1),
  ('26700005-0', 'ELENA', 'FUENTES', 'GARCÉS', '2014-10-30', '2', 2, 'LAS VIOLETAS 77', '228700005', '', '',
   'MÓNICA GARCÉS', '+56971110005', '13201', '2020', '18700005-K', '18700006-8', 0, 1, 1, 1, 'SI', '110', 6, '1', 1,
   'Casados', 'Los Padres', 'Casa', 'Propia', '0', 0, '2', '2', -1),
  ('26700006-9', 'FÉLIX', 'FUENTES', 'GARCÉS', '2014-10-30', '1', 2, 'LAS VIOLETAS 77', '228700005', '', '',
   'MÓNICA GARCÉS', '+56971110005', '13201', '2020', '18700005-K', '18700006-8', 0, 1, 1, 1, 'SI', '110', 6, '1', 1,
   'Casados', 'Los Padres', 'Casa', 'Propia', '0', 0, '2', '2', -1),
  ('26700007-7', 'GABRIEL', 'HIDALGO', 'ROJAS', '2014-03-03', '1', 2, 'PASAJE 1 N 10', '', '', '', 'ANA HIDALGO',
   '+56971110007', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700008-5', 'HELENA', 'ÍÑIGUEZ', 'SOTO', '2014-04-04', '2', 2, 'PASAJE 2 N 20', '', '', '', 'BRUNO ÍÑIGUEZ',
   '+56971110008', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700009-3', 'IVÁN', 'JARA', 'VEGA', '2014-05-05', '1', 2, 'PASAJE 3 N 30', '', '', '', 'CECILIA JARA',
   '+56971110009', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700010-7', 'JOAQUÍN', 'KRAUSE', 'MENA', '2014-06-06', '1', 2, 'PASAJE 4 N 40', '', '', '', 'DIEGO KRAUSE',
   '+56971110010', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700011-5', 'KARLA', 'LAGOS', 'NÚÑEZ', '2014-07-07', '2', 2, 'PASAJE 5 N 50', '', '', '', 'EVA LAGOS',
   '+56971110011', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700012-3', 'LUCAS', 'MÁRQUEZ', 'OYARZÚN', '2014-08-08', '1', 2, 'PASAJE 6 N 60', '', '', '', 'FABIÁN MÁRQUEZ',
   '+56971110012', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700013-1', 'MARINA', 'NAVARRO', 'PINTO', '2014-09-09', '2', 2, 'PASAJE 7 N 70', '', '', '', 'GLORIA NAVARRO',
   '+56971110013', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700014-K', 'NAHUEL', 'OSORIO', 'QUIROZ', '2014-10-10', '1', 2, 'PASAJE 8 N 80', '', '', '', 'HÉCTOR OSORIO',
   '+56971110014', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700015-8', 'OLIVIA', 'PARRA', 'RIVAS', '2014-11-11', '2', 2, 'PASAJE 9 N 90', '', '', '', 'IRENE PARRA',
   '+56971110015', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700016-6', 'PEDRO', 'QUEZADA', 'SALAS', '2013-12-12', '1', 2, 'PASAJE 10 N 100', '', '', '', 'JAIME QUEZADA',
   '+56971110016', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700017-4', 'QUENA', 'REYES', 'TORO', '2014-01-13', '2', 2, 'PASAJE 11 N 110', '', '', '', 'KARINA REYES',
   '+56971110017', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700018-2', 'RENATO', 'SEPÚLVEDA', 'URIBE', '2014-02-14', '1', 2, 'PASAJE 12 N 120', '', '', '', 'LUIS SEPÚLVEDA',
   '+56971110018', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700019-0', 'SARA', 'TORRES', 'VIAL', '2014-03-15', '2', 2, 'PASAJE 13 N 130', '', '', '', 'MARTA TORRES',
   '+56971110019', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700020-4', 'IGNACIO', 'ULLOA', 'WEISS', '2014-04-16', '1', 2, 'PASAJE 14 N 140', '', '', '', 'NICOLÁS ULLOA',
   '+56971110020', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700021-2', 'GASPAR', 'GUZMÁN', 'PAZ', '2014-05-17', '1', 2, 'PASAJE 15 N 150', '', '', '', 'OLGA PAZ',
   '+56971110021', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'SI', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700022-0', 'GRETA', 'GUZMÁN', 'PAZ', '2015-06-18', '2', 2, 'PASAJE 15 N 150', '', '', '', 'OLGA PAZ',
   '+56971110021', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'SI', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700023-9', 'JULIA', 'VARGAS', 'ZÚÑIGA', '2014-07-19', '2', 2, 'PASAJE 16 N 160', '', '', '', 'PABLO VARGAS',
   '+56971110023', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1),
  ('26700024-7', 'TAMARA', 'WALKER', 'ARAYA', '2014-08-20', '2', 2, 'PASAJE 17 N 170', '', '', '', 'ROSA WALKER',
   '+56971110026', '13201', '2020', NULL, NULL, 1, 1, 1, 1, 'NO', '110', 6, '1', 1, '', '', '', '', '0', 0, '2', '2', -1);

-- All of them in 6º A of 2026; the guardian of each (DANTE has none), ELENA and FÉLIX under their
-- mother, the GUZMÁN siblings under theirs. PEDRO repeated 5º in 2025 and is registered so in 2026.
CREATE TEMPORARY TABLE demo_sexto (ci_alu VARCHAR(15) NOT NULL, rut_apo VARCHAR(15) NULL, orden INT NOT NULL);
INSERT INTO demo_sexto (ci_alu, rut_apo, orden) VALUES
  ('26700001-8', '18700001-7', 1), ('26700002-6', '18700001-7', 2), ('26700003-4', '18700004-1', 3),
  ('26700004-2', NULL, 4), ('26700005-0', '18700005-K', 5), ('26700006-9', '18700005-K', 6),
  ('26700007-7', '18700007-6', 7), ('26700008-5', '18700008-4', 8), ('26700009-3', '18700009-2', 9),
  ('26700010-7', '18700010-6', 10), ('26700011-5', '18700011-4', 11), ('26700012-3', '18700012-2', 12),
  ('26700013-1', '18700013-0', 13), ('26700014-K', '18700014-9', 14), ('26700015-8', '18700015-7', 15),
  ('26700016-6', '18700016-5', 16), ('26700017-4', '18700017-3', 17), ('26700018-2', '18700018-1', 18),
  ('26700019-0', '18700019-K', 19), ('26700020-4', '18700020-3', 20), ('26700021-2', '18700021-1', 21),
  ('26700022-0', '18700021-1', 22), ('26700023-9', '18700023-8', 23), ('26700024-7', '18700026-2', 24);

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_mat_r,
                        confirmado, orden_libro, fec_retiro, reserva, ind_cup, cod_sit)
  SELECT ci_alu, 2026, 600 + orden, '110', 6, 'SI', '1', '2025-12-15', '2025-12-15', 'SI', 600 + orden, '1111-11-11', 0,
         1, IF(ci_alu = '26700016-6', 'R', '')
  FROM demo_sexto;
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu)
  SELECT ci_alu, 2026, '110', 6, 'A', '2025-12-15', '1111-11-11', '2026-03-02', 'SI' FROM demo_sexto;
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo)
  SELECT ci_alu, rut_apo, 2026, 'Madre' FROM demo_sexto WHERE rut_apo IS NOT NULL;
DROP TEMPORARY TABLE demo_sexto;

INSERT INTO hermanos (ci_alu, serial_her, nom_her, ape_pat_her, ape_mat_her, fec_nac_her) VALUES
  ('26700005-0', '1', 'FÉLIX', 'FUENTES', 'GARCÉS', '2014-10-30'),
  ('26700005-0', '2', 'TOMÁS', 'FUENTES', 'GARCÉS', '2019-02-08'),
  ('26700006-9', '1', 'ELENA', 'FUENTES', 'GARCÉS', '2014-10-30'),
  ('26700006-9', '2', 'TOMÁS', 'FUENTES', 'GARCÉS', '2019-02-08');

-- What stops each re-enrolment (the save's own order).
INSERT INTO fnza_bloqueados_condicionales (rut, agno, condicional, caducidad) VALUES
  ('26700007-7', 2027, 'Condicional por conducta (acta 31/2026)', ''),
  ('26700008-5', 2027, '', 'Matrícula caducada por inasistencia');
INSERT INTO fnza_repitentes (ci_alu) VALUES ('26700009-3');
INSERT INTO fnza_sae (CI_ALU, NOM_ALU, AGNO, CUR_ALU) VALUES ('26700010-7', 'KRAUSE MENA JOAQUÍN', '2027', '7 BASICO');
INSERT INTO fnza_enmendados (rut, titular, cheque, monto, banco, dia_venc, mes_venc, agno_venc, motivo, rut_apo, agno,
                             estado) VALUES
  ('18700012-2', 'MÁRQUEZ OYARZÚN FABIÁN', '5512', '120000', 'BANCO ESTADO', '10', '05', '2026', 'Monto enmendado',
   '18700012-2', '2026', 'ENMENDADO ');
INSERT INTO fnza_cheques_rescatados (rut_apo, titular, rut, motivo, nro_chq, banco, cuenta, agno_entrega) VALUES
  ('18700013-0', 'NAVARRO PINTO GLORIA', '18700013-0', 'Rescatado en caja', '3301', 'BANCO DE CHILE', '7788001', '2026');
INSERT INTO fnza_cheques_recibidos (run_apo, agno, monto_chq, estado_chq, dicom) VALUES
  ('18700017-3', 2020, 85000, 'cart', '');
INSERT INTO temp_protestados (rut) VALUES ('18700018-1');
INSERT INTO temp_pat (rut) VALUES ('18700019-K');
-- TAMARA's April and May fees of 2025, in 5º A, are unpaid.
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('26700024-7', 2025, '110', 5, 'A', '2024-12-16', '1111-11-11', '2025-03-03', 'SI');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) VALUES ('26700024-7', '18700026-2', 2025, 'Madre');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro) VALUES
  ('26700024-7', 2025, '110', 5, 'SI', '1', '2024-12-16', '1111-11-11');
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens) VALUES
  ('18700026-2', 'QRB001', 4, 2025, '2025-04-10', 185000, 0, 'impg'),
  ('18700026-2', 'QRB001', 5, 2025, '2025-05-10', 185000, 0, 'impg');
INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_tot_cuota, monto_abono, estado_dtll)
  SELECT folio_mens, '26700024-7', 'QRB001', 'esco', mes, 2025, fech_venc, 185000, 185000, 0, 'impg'
  FROM fnza_mensualidad WHERE run_apo = '18700026-2' AND agno = 2025;

-- The GUZMÁN siblings' 2027: enrolled, with their guardian's link, and the enrolment fees of the
-- year; GASPAR's paid 19,500 above its amount.
INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, reserva,
                        ind_cup) VALUES
  ('26700021-2', 2027, '00000', '110', 7, 'SI', '1', '2026-11-20', '1111-11-11', 0, 1),
  ('26700022-0', 2027, '00000', '110', 7, 'SI', '1', '2026-11-20', '1111-11-11', 0, 1);
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) VALUES
  ('26700021-2', '18700021-1', 2027, 'Madre'),
  ('26700022-0', '18700021-1', 2027, 'Madre');
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens) VALUES
  ('18700021-1', 'QRB001', 1, 2027, '2027-01-10', 461000, 250000, 'abon');
INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_tot_cuota, monto_abono, estado_dtll)
  SELECT folio_mens, d.run_alu, 'QRB001', 'ct00', 1, 2027, '2027-01-10', 230500, 230500, d.abono, d.estado
  FROM fnza_mensualidad
  JOIN (SELECT '26700021-2' AS run_alu, 250000 AS abono, 'cred' AS estado
        UNION ALL SELECT '26700022-0', 0, 'impg') d
  WHERE run_apo = '18700021-1' AND mes = 1 AND agno = 2027;

-- 1º A's social indicators.
UPDATE alu_x_cur SET ind_ben_junaeb = '1' WHERE agno = 2026 AND cod_ens = '110' AND num_gra = 1 AND let_cur = 'A'
  AND ci_alu IN ('23456781-0', '23456783-7', '23456788-8');
UPDATE alu_x_cur SET ind_alu_int = '1' WHERE agno = 2026 AND cod_ens = '110' AND num_gra = 1 AND let_cur = 'A'
  AND ci_alu = '23456785-3';
UPDATE alu_x_cur SET ind_ben_chi_sol = '1' WHERE agno = 2026 AND cod_ens = '110' AND num_gra = 1 AND let_cur = 'A'
  AND ci_alu = '09876501-8';
UPDATE postulantes SET indigena = '1' WHERE ci_alu = '23456783-7';
