-- Demo campus: the education contract templates of 2026 and 2027, their label catalogue and the
-- ordinal words of clause numbers; the two notice letters' templates and labels; the UF value of
-- the promissory note and the campus switch of the bills-of-exchange run.

INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('LETRAS', 'NO', 'Generación de letras en curso', ''),
  ('MONTO_UF', '39512.34', 'Valor de la UF del pagaré', '2026'),
  ('MONTO_UF', '40210.10', 'Valor de la UF del pagaré', '2027')
ON DUPLICATE KEY UPDATE valor = VALUES(valor);

INSERT IGNORE INTO cardinales (orden, cardinal) VALUES
  (1, 'PRIMERO'), (2, 'SEGUNDO'), (3, 'TERCERO'), (4, 'CUARTO'), (5, 'QUINTO'), (6, 'SEXTO'),
  (7, 'SÉPTIMO'), (8, 'OCTAVO'), (9, 'NOVENO'), (10, 'DÉCIMO'), (11, 'UNDÉCIMO'), (12, 'DUODÉCIMO'),
  (13, 'DECIMOTERCERO'), (14, 'DECIMOCUARTO'), (15, 'DECIMOQUINTO'), (16, 'DECIMOSEXTO'),
  (17, 'DECIMOSÉPTIMO'), (18, 'DECIMOCTAVO'), (19, 'DECIMONOVENO'), (20, 'VIGÉSIMO');

-- The query fragments are the catalogue's description of each value; the program computes them.
INSERT IGNORE INTO cont_camposlabel (tabla, label, descripcion, campo, `Where`) VALUES
  ('apoderados', '[CI_APO]', 'RUT del Apoderado', 'rut_apo as ci_apo', 'rut_apo = ''{RUT_APO}'''),
  ('apoderados', '[NOM_APODERADO]', 'Nombre del Apoderado', 'concat(noms_apo, '' '', ape1_apo, '' '', ape2_apo) as nom_apoderado', 'rut_apo = ''{RUT_APO}'''),
  ('buscado', '[DIRCOM_APO]', 'Dirección del Apoderado', 'select dir_apo as dircom_apo from apoderados', 'rut_apo = ''{RUT_APO}'''),
  ('buscado', '[NOM_COL]', 'Nombre del Sostenedor', 'select nom_sostenedor as NOM_COL from establecimientos', ''),
  ('establecimientos', '[DIRCOM_COL]', 'Dirección del Colegio', 'dir_est as dircom_col', ''),
  ('fnza_mensualidad', '[TOTALAGNO]', 'Total Anual ($)', 'sum(fdm.monto_tot_cuota) as totalagno', ''),
  ('fnza_mensualidad', '[TOTALCUOTAS]', 'Número de Cuotas', 'count(distinct fdm.mes) as totalcuotas', ''),
  ('generado', '[FEC_ACTUAL]', 'Fecha del Contrato', 'now() as fec_actual', ''),
  ('generado', '[VALORCUOTA]', 'Valor Cuota ($)', 'valor promedio mensual', ''),
  ('traspasadoprg', '[OPCIONPAGO]', 'Forma de Pago', '', '');

INSERT IGNORE INTO cont_formato_cab (agno, txt) VALUES
  (2026, 'En Puente Alto, a [FEC_ACTUAL], entre [NOM_COL], con domicilio en [DIRCOM_COL], en adelante "el Colegio", y don(ña) [NOM_APODERADO], R.U.N. [CI_APO], domiciliado(a) en [DIRCOM_APO], en adelante "el Apoderado", se celebra el siguiente contrato de prestación de servicios educacionales para los alumnos:'),
  (2027, 'En Puente Alto, a [FEC_ACTUAL], entre [NOM_COL], con domicilio en [DIRCOM_COL], y don(ña) [NOM_APODERADO], R.U.N. [CI_APO], domiciliado(a) en [DIRCOM_APO], se celebra el siguiente contrato de prestación de servicios educacionales para el año 2027, respecto de los alumnos:');

INSERT IGNORE INTO cont_formato_linea (agno, orden, txt) VALUES
  (2026, 1, 'El Colegio se obliga a impartir a los alumnos individualizados la enseñanza correspondiente al curso en que se encuentran matriculados, conforme a los planes y programas oficiales.'),
  (2026, 2, 'El Apoderado declara conocer y aceptar el Reglamento Interno y el Proyecto Educativo del Colegio. Forma de pago pactada: [OPCIONPAGO].'),
  (2026, 3, 'El Apoderado se obliga a pagar por concepto de escolaridad anual la suma total de $[TOTALAGNO], que podrá pagarse'),
  (2026, 4, 'El atraso en el pago de las cuotas facultará al Colegio para cobrar el interés máximo convencional.'),
  (2027, 1, 'El Colegio se obliga a impartir la enseñanza del curso correspondiente al año 2027.'),
  (2027, 2, 'Forma de pago pactada: [OPCIONPAGO].'),
  (2027, 3, 'El Apoderado pagará por escolaridad anual $[TOTALAGNO], que podrá pagarse');

INSERT IGNORE INTO aviso_formato (orden, tipo, texto) VALUES
  (0, 'ENCAB', '[COLEGIO]\r\nPuente Alto, [FECHA]'),
  (1, 'TEXTO', 'Señor(a) [NOMAPO] [PATAPO] [MATAPO]\r\n[DIRECCION]\r\n\r\nDe nuestra consideración: le informamos que para el próximo año el Colegio tiene registrados a los siguientes alumnos a su cargo:'),
  (3, 'PIE', 'Le saluda atentamente,\r\n\r\nDirección de Finanzas\r\n[COLEGIO]');
INSERT IGNORE INTO avisotros_formato (orden, tipo, texto) VALUES
  (0, 'ENCAB', '[COLEGIO]\r\nPuente Alto, [FECHA]'),
  (1, 'TEXTO', 'Señor(a) [NOMAPO] [PATAPO]: le recordamos que los siguientes alumnos no registran matrícula para el próximo año:'),
  (3, 'PIE', 'Le saluda atentamente,\r\nDirección de Finanzas');
INSERT IGNORE INTO aviso_labels (tabla, label, descripcion, campo) VALUES
  ('apoderados', '[NOMAPO]', 'Nombres del Apoderado', 'Noms_Apo'),
  ('apoderados', '[PATAPO]', 'Apellido Paterno', 'ape1_apo'),
  ('apoderados', '[MATAPO]', 'Apellido Materno', 'ape2_apo'),
  ('apoderados', '[DIRECCION]', 'Dirección', 'dir_apo'),
  ('apoderados', '[RUTAPO]', 'RUT del Apoderado', ''),
  ('establecimientos', '[COLEGIO]', 'Nombre del Colegio', 'nom_est'),
  ('fechagen', '[FECHA]', 'Fecha de Hoy', 'now() as fec');

-- The promissory note's clauses (one template for every year).
INSERT IGNORE INTO fnza_pagare (cardinal, txt, txt_detalle, sostenedor, pie_detalle) VALUES
  ('1.- Vencimiento:', 'Yo, [apoderado], R.U.N. [rut], de nacionalidad [nacionalidad], domiciliado en [direccion], comuna de [comuna], teléfono [telefono], debo y pagaré a la orden de [sociedad], R.U.T. [rut_sociedad], la suma de UF [monto], por los servicios educacionales de [alumnos] en el [colegio].', 'La suma se pagará en [cantidad_cuotas] cuotas mensuales, como sigue:\r[DETALLE_CUOTA]', 'Sostenedor', ''),
  ('2.- Lugar de pago:', '', 'Las cuotas se pagarán en las oficinas del colegio, en la comuna de [comuna_colegio], mediante [forma_pago].', 'Sostenedor', ''),
  ('4.- Declaración:', '', 'Declaro que los alumnos [alumnos] cursan sus estudios en el [colegio].', 'Sostenedor', ''),
  ('9.- Domicilio y Jurisdicción:', '', 'Para todos los efectos de este pagaré las partes fijan domicilio en la comuna del [colegio].', 'Sostenedor', 'En Puente Alto, a [dia_fecha] de [mes_fecha], [apoderado] firma ante [sociedad] ([rut_sociedad]), [colegio].');

-- The clause rows of the mass contracts of a course (next year's contracts of fee-paying families).
INSERT INTO temp_contrato_tol (txt, encargado, txt_detalle, cardinal, sostenedor)
SELECT * FROM (
  SELECT 'En Puente Alto, a [FEC_ACTUAL], entre [NOM_COL], domiciliado en [DIRCOM_COL], y don(ña) [NOM_APODERADO], R.U.N. [CI_APO], domiciliado(a) en [DIRCOM_APO], comuna de [comunaapoderado], se celebra el contrato de servicios educacionales de los alumnos:\r\n[alumnos]' AS txt,
         'Dirección de Finanzas' AS encargado, '' AS txt_detalle, 'PRIMERO:' AS cardinal, 'Sostenedor' AS sostenedor
  UNION ALL
  SELECT 'El Colegio impartirá a los alumnos la enseñanza del curso que les corresponda el próximo año.', 'Dirección de Finanzas', '', 'SEGUNDO:', 'Sostenedor'
  UNION ALL
  SELECT 'Valores del año:', 'Dirección de Finanzas', '1.- Matrícula: [matricula]\r\n[linea_1]\r\n[linea_2]', 'TERCERO:', 'Sostenedor'
) AS filas
WHERE NOT EXISTS (SELECT 1 FROM temp_contrato_tol);

-- Three families for the contracts of next year, all in 1st basic A: the Fuentes family (a sister
-- in 2nd basic B, not yet confirmed: the contract counts confirmed students only and says so), a
-- staff member (no mass contract) and a family whose student is blocked for 2027 (no mass contract).
INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo, cel_apo) VALUES
  ('19250101-6', 'FUENTES', 'VERA', 'CAROLINA ANDREA', 'PASAJE LAS ACACIAS 100', '13201', '+56912345600'),
  ('19250102-4', 'MORALES', 'DÍAZ', 'RODRIGO ESTEBAN', 'PASAJE LAS ACACIAS 101', '13201', '+56912345601'),
  ('19250103-2', 'SEPÚLVEDA', 'ARAYA', 'MARCELA', 'PASAJE LAS ACACIAS 102', '13201', '+56912345602');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('26250101-9', 'FUENTES', 'SALAS', 'MATEO ANDRÉS', 'M', '2019-03-10', '110', 1, '1', 1, 'SI'),
  ('26250102-7', 'FUENTES', 'SALAS', 'ISIDORA PAZ', 'F', '2018-06-21', '110', 2, '1', 1, 'SI'),
  ('26250103-5', 'MORALES', 'MORALES', 'AGUSTÍN', 'M', '2019-08-02', '110', 1, '1', 1, 'NO'),
  ('26250104-3', 'SEPÚLVEDA', 'TORO', 'JOSEFA ANTONIA', 'F', '2019-11-15', '110', 1, '1', 1, 'NO');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r) VALUES
  ('26250101-9', 2026, '110', 1, 'SI', '1', '2026-01-14', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-14'),
  ('26250102-7', 2026, '110', 2, 'SI', '1', '2026-01-14', '1111-11-11', 'NO', '0', '0', 'NO', 0, '2026-01-14'),
  ('26250103-5', 2026, '110', 1, 'SI', '1', '2026-01-14', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-14'),
  ('26250104-3', 2026, '110', 1, 'SI', '1', '2026-01-14', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-14');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('26250101-9', '19250101-6', 2026),
  ('26250102-7', '19250101-6', 2026),
  ('26250103-5', '19250102-4', 2026),
  ('26250104-3', '19250103-2', 2026);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, activo_alu) VALUES
  ('26250101-9', 2026, '110', 1, 'A', '2026-01-14', '2026-03-02', 'SI'),
  ('26250102-7', 2026, '110', 2, 'B', '2026-01-14', '2026-03-02', 'SI'),
  ('26250103-5', 2026, '110', 1, 'A', '2026-01-14', '2026-03-02', 'SI'),
  ('26250104-3', 2026, '110', 1, 'A', '2026-01-14', '2026-03-02', 'SI');
INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_total, monto_tot_cuota) VALUES
  ('26250101-9', 'ct00', 2, 2026, 185000, 185000),
  ('26250101-9', 'esco', 3, 2026, 190000, 190000),
  ('26250101-9', 'esco', 4, 2026, 190000, 190000),
  ('26250101-9', 'esco', 5, 2026, 190000, 190000),
  ('26250101-9', 'esco', 6, 2026, 190000, 190000),
  ('26250101-9', 'esco', 7, 2026, 190000, 190000),
  ('26250101-9', 'esco', 8, 2026, 190000, 190000),
  ('26250101-9', 'esco', 9, 2026, 190000, 190000),
  ('26250101-9', 'esco', 10, 2026, 190000, 190000),
  ('26250101-9', 'esco', 11, 2026, 190000, 190000),
  ('26250101-9', 'esco', 12, 2026, 190000, 190000),
  ('26250102-7', 'ct00', 2, 2026, 185000, 185000),
  ('26250102-7', 'esco', 3, 2026, 190000, 190000),
  ('26250102-7', 'esco', 4, 2026, 190000, 190000),
  ('26250102-7', 'esco', 5, 2026, 190000, 190000),
  ('26250102-7', 'esco', 6, 2026, 190000, 190000),
  ('26250102-7', 'esco', 7, 2026, 190000, 190000),
  ('26250102-7', 'esco', 8, 2026, 190000, 190000),
  ('26250102-7', 'esco', 9, 2026, 190000, 190000),
  ('26250102-7', 'esco', 10, 2026, 190000, 190000),
  ('26250102-7', 'esco', 11, 2026, 190000, 190000),
  ('26250102-7', 'esco', 12, 2026, 190000, 190000),
  ('26250103-5', 'ct00', 2, 2026, 185000, 185000),
  ('26250103-5', 'esco', 3, 2026, 190000, 190000),
  ('26250103-5', 'esco', 4, 2026, 190000, 190000),
  ('26250103-5', 'esco', 5, 2026, 190000, 190000),
  ('26250103-5', 'esco', 6, 2026, 190000, 190000),
  ('26250103-5', 'esco', 7, 2026, 190000, 190000),
  ('26250103-5', 'esco', 8, 2026, 190000, 190000),
  ('26250103-5', 'esco', 9, 2026, 190000, 190000),
  ('26250103-5', 'esco', 10, 2026, 190000, 190000),
  ('26250103-5', 'esco', 11, 2026, 190000, 190000),
  ('26250103-5', 'esco', 12, 2026, 190000, 190000),
  ('26250104-3', 'ct00', 2, 2026, 185000, 185000),
  ('26250104-3', 'esco', 3, 2026, 190000, 190000),
  ('26250104-3', 'esco', 4, 2026, 190000, 190000),
  ('26250104-3', 'esco', 5, 2026, 190000, 190000),
  ('26250104-3', 'esco', 6, 2026, 190000, 190000),
  ('26250104-3', 'esco', 7, 2026, 190000, 190000),
  ('26250104-3', 'esco', 8, 2026, 190000, 190000),
  ('26250104-3', 'esco', 9, 2026, 190000, 190000),
  ('26250104-3', 'esco', 10, 2026, 190000, 190000),
  ('26250104-3', 'esco', 11, 2026, 190000, 190000),
  ('26250104-3', 'esco', 12, 2026, 190000, 190000);
-- Each fee falls due on the 10th of its month, as the contracts' clauses say.
UPDATE fnza_detalle_mensualidad SET fech_venc = MAKEDATE(agno, 1) + INTERVAL (mes - 1) MONTH + INTERVAL 9 DAY
 WHERE fech_venc IS NULL AND run_alu IN ('26250101-9', '26250102-7', '26250103-5', '26250104-3') AND agno = 2026;
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES
  ('19250101-6', 'QRB001', 3, 2026, 380000),
  ('19250101-6', 'QRB001', 4, 2026, 380000),
  ('19250101-6', 'QRB001', 5, 2026, 380000),
  ('19250101-6', 'QRB001', 6, 2026, 380000),
  ('19250101-6', 'QRB001', 7, 2026, 380000),
  ('19250101-6', 'QRB001', 8, 2026, 380000),
  ('19250101-6', 'QRB001', 9, 2026, 380000),
  ('19250101-6', 'QRB001', 10, 2026, 380000),
  ('19250101-6', 'QRB001', 11, 2026, 380000),
  ('19250101-6', 'QRB001', 12, 2026, 380000),
  ('19250102-4', 'QRB001', 3, 2026, 190000),
  ('19250102-4', 'QRB001', 4, 2026, 190000),
  ('19250102-4', 'QRB001', 5, 2026, 190000),
  ('19250102-4', 'QRB001', 6, 2026, 190000),
  ('19250102-4', 'QRB001', 7, 2026, 190000),
  ('19250102-4', 'QRB001', 8, 2026, 190000),
  ('19250102-4', 'QRB001', 9, 2026, 190000),
  ('19250102-4', 'QRB001', 10, 2026, 190000),
  ('19250102-4', 'QRB001', 11, 2026, 190000),
  ('19250102-4', 'QRB001', 12, 2026, 190000),
  ('19250103-2', 'QRB001', 3, 2026, 190000),
  ('19250103-2', 'QRB001', 4, 2026, 190000),
  ('19250103-2', 'QRB001', 5, 2026, 190000),
  ('19250103-2', 'QRB001', 6, 2026, 190000),
  ('19250103-2', 'QRB001', 7, 2026, 190000),
  ('19250103-2', 'QRB001', 8, 2026, 190000),
  ('19250103-2', 'QRB001', 9, 2026, 190000),
  ('19250103-2', 'QRB001', 10, 2026, 190000),
  ('19250103-2', 'QRB001', 11, 2026, 190000),
  ('19250103-2', 'QRB001', 12, 2026, 190000);
INSERT INTO temp_funcionarios_2026 (rut_apo) VALUES ('19250102-4');
INSERT INTO fnza_bloqueados_condicionales (rut, agno, condicional) VALUES ('26250104-3', 2027, 'Deuda del año 2026');

-- Two families of 2021 for the contracts of returning students (the year of the setting's default):
-- the Navarro family paid its year and gets its 2022 contract; the Ortiz family owes the enrolment
-- of 2021 and is refused.
INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo, cel_apo) VALUES
  ('19210101-8', 'NAVARRO', 'LEIVA', 'PAULA ANDREA', 'CALLE LOS AROMOS 210', '13201', '+56912342101'),
  ('19210102-6', 'ORTIZ', 'CAMPOS', 'JORGE LUIS', 'CALLE LOS AROMOS 211', '13201', '+56912342102');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('26210101-0', 'NAVARRO', 'PINO', 'TOMÁS IGNACIO', 'M', '2013-05-04', '110', 2, '1', 1, 'NO'),
  ('26210102-9', 'ORTIZ', 'REYES', 'VALENTINA', 'F', '2013-09-19', '110', 2, '1', 1, 'NO');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('26210101-0', '19210101-8', 2021),
  ('26210102-9', '19210102-6', 2021);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, activo_alu) VALUES
  ('26210101-0', 2021, '110', 2, 'A', '2021-01-12', '2021-03-01', 'SI'),
  ('26210102-9', 2021, '110', 2, 'A', '2021-01-12', '2021-03-01', 'SI');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r) VALUES
  ('26210101-0', 2021, '110', 2, 'SI', '1', '2021-01-12', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2021-01-12'),
  ('26210102-9', 2021, '110', 2, 'SI', '1', '2021-01-12', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2021-01-12');
INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_total, monto_tot_cuota, monto_abono) VALUES
  ('26210101-0', 'ct00', 2, 2021, 160000, 160000, 160000),
  ('26210101-0', 'esco', 3, 2021, 170000, 170000, 170000),
  ('26210101-0', 'esco', 12, 2021, 170000, 170000, 170000),
  ('26210102-9', 'ct00', 2, 2021, 160000, 160000, 0),
  ('26210102-9', 'esco', 3, 2021, 170000, 170000, 170000),
  ('26210102-9', 'esco', 12, 2021, 170000, 170000, 170000);
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES
  ('19210101-8', 'QRB001', 3, 2021, 170000),
  ('19210102-6', 'QRB001', 3, 2021, 170000);
-- 3rd basic's tariffs of 2021 and 2022, which the projection to 2022 reads.
INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_UF, cuota_incorporacion, matricula,
                            matricula_nuevos) VALUES
  ('QRB001', '1103', 2021, 170000, 5.7500, 250000, 160000, 160000),
  ('QRB001', '1103', 2022, 175000, 5.6000, 250000, 165000, 165000);
