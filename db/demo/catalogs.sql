-- Demo campus "Ardessa Brisal" (QRB001): its school structure and code tables for the 2026 school
-- year, and the reference tables a campus database comes with.

INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des, des_ens_abrev) VALUES
  ('996', 'PRE-KINDER', '1', 1, 'PK', 'PK'),
  ('010', 'KINDER', '1', 2, 'K', 'K'),
  ('110', 'ENSEÑANZA BÁSICA', '8', 3, 'EB', 'BÁSICO'),
  ('310', 'ENSEÑANZA MEDIA H-C', '4', 4, 'EM', 'MEDIO');

INSERT INTO grados (cod_ens, num_gra, des_gra) VALUES
  ('996', 1, 'PK'),
  ('010', 1, 'K'),
  ('110', 1, 'PRIMERO'), ('110', 2, 'SEGUNDO'), ('110', 3, 'TERCERO'), ('110', 4, 'CUARTO'),
  ('110', 5, 'QUINTO'), ('110', 6, 'SEXTO'), ('110', 7, 'SÉPTIMO'), ('110', 8, 'OCTAVO'),
  ('310', 1, 'PRIMERO'), ('310', 2, 'SEGUNDO'), ('310', 3, 'TERCERO'), ('310', 4, 'CUARTO');

INSERT INTO jornadas (cod_jor, des_jor, cod_jor_interno) VALUES
  ('1', 'JORNADA COMPLETA', 'JC'),
  ('2', 'MAÑANA', 'M'),
  ('3', 'TARDE', 'T');

INSERT INTO mobiliario (cod_mob, des_mob) VALUES
  (1, 'MESA Y SILLA'),
  (2, 'PUPITRE'),
  (3, 'MESA PARVULARIA');

INSERT INTO salas (num_sal, piso_sal, capacidad_sal, num_mesa_sal, num_silla_sal, cod_mob) VALUES
  ('1', '1', 30, 15, 30, 3),
  ('2', '1', 30, 15, 30, 3),
  ('101', '1', 45, 45, 45, 1),
  ('102', '1', 45, 45, 45, 1),
  ('103', '1', 45, 45, 45, 1),
  ('104', '1', 45, 45, 45, 1),
  ('201', '2', 45, 45, 45, 2),
  ('202', '2', 45, 45, 45, 2),
  ('203', '2', 45, 45, 45, 2),
  ('204', '2', 45, 45, 45, 2),
  ('301', '3', 40, 40, 40, 2),
  ('302', '3', 40, 40, 40, 2);

INSERT INTO codigos__geograficos (cod_geo, region, provincia, comuna) VALUES
  ('13101', 'REGIÓN METROPOLITANA DE SANTIAGO', 'SANTIAGO', 'SANTIAGO'),
  ('13110', 'REGIÓN METROPOLITANA DE SANTIAGO', 'SANTIAGO', 'LA FLORIDA'),
  ('13114', 'REGIÓN METROPOLITANA DE SANTIAGO', 'SANTIAGO', 'LAS CONDES'),
  ('13119', 'REGIÓN METROPOLITANA DE SANTIAGO', 'SANTIAGO', 'MAIPÚ'),
  ('13120', 'REGIÓN METROPOLITANA DE SANTIAGO', 'SANTIAGO', 'ÑUÑOA'),
  ('13123', 'REGIÓN METROPOLITANA DE SANTIAGO', 'SANTIAGO', 'PROVIDENCIA'),
  ('13201', 'REGIÓN METROPOLITANA DE SANTIAGO', 'CORDILLERA', 'PUENTE ALTO'),
  ('13202', 'REGIÓN METROPOLITANA DE SANTIAGO', 'CORDILLERA', 'PIRQUE'),
  ('05101', 'REGIÓN DE VALPARAÍSO', 'VALPARAÍSO', 'VALPARAÍSO'),
  ('05109', 'REGIÓN DE VALPARAÍSO', 'VALPARAÍSO', 'VIÑA DEL MAR'),
  ('08101', 'REGIÓN DEL BIOBÍO', 'CONCEPCIÓN', 'CONCEPCIÓN');

INSERT INTO perfiles (cod_perfil, perfil) VALUES
  (1, 'DOCENTE'),
  (2, 'EDUCADORA DE PÁRVULOS'),
  (3, 'DIRECTIVO');

-- Teachers only; their user accounts are made through the teachers tab.
INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof, dir_prof, comuna_prof, fon_prof, hor_ate_prof, cod_perfil) VALUES
  ('12345678-5', 'MARÍA JOSÉ', 'GONZÁLEZ', 'TAPIA', 'LOS AROMOS 1280', '13201', '228501234', 'LUNES 15:00 A 16:00', 2),
  ('11222333-9', 'CAROLINA ANDREA', 'MUÑOZ', 'ROJAS', 'PASAJE EL ROBLE 455', '13201', '228507788', 'MARTES 14:30 A 15:30', 2),
  ('13456789-9', 'JUAN PABLO', 'SOTO', 'CONTRERAS', 'AV. CONCHA Y TORO 2100', '13201', '228512345', 'MIÉRCOLES 15:00 A 16:00', 1),
  ('14567890-0', 'FRANCISCA', 'SILVA', 'MORALES', 'LAS ACACIAS 77', '13110', '222874411', 'JUEVES 13:00 A 14:00', 1),
  ('15678901-1', 'RODRIGO ANTONIO', 'FUENTES', 'VALENZUELA', 'CAMINO A PIRQUE 3050', '13202', '228543210', 'VIERNES 12:00 A 13:00', 1),
  ('16789012-1', 'PAULINA', 'ARAYA', 'CASTILLO', 'IRARRÁZAVAL 4120 DEPTO 52', '13120', '222236655', 'LUNES 13:30 A 14:30', 1),
  ('08765432-K', 'HÉCTOR MANUEL', 'REYES', 'OLIVARES', 'SANTA ROSA 1880', '13101', '226345566', 'MARTES 11:00 A 12:00', 3);

INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2026, '996', 1, 'A', '1', '12345678-5', '2', 30, 'NO'),
  (2026, '010', 1, 'A', '2', '11222333-9', '3', 30, 'NO'),
  (2026, '110', 1, 'A', '101', '13456789-9', '1', 45, 'NO'),
  (2026, '110', 2, 'A', '102', '14567890-0', '1', 45, 'NO'),
  (2026, '110', 3, 'A', '103', '', '1', 45, 'NO'),
  (2026, '110', 4, 'A', '104', '', '1', 45, 'NO'),
  (2026, '110', 5, 'A', '201', '15678901-1', '1', 45, 'NO'),
  (2026, '110', 6, 'A', '202', '', '1', 45, 'NO'),
  (2026, '110', 7, 'A', '203', '', '1', 45, 'NO'),
  (2026, '110', 8, 'A', '204', '16789012-1', '1', 45, 'NO'),
  (2026, '310', 1, 'A', '301', '', '1', 40, 'NO'),
  (2026, '310', 2, 'A', '302', '', '1', 40, 'NO');

INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, ocu_vac, dis_vac, total_vac_prox, ocu_vac_prox, dis_vac_prox) VALUES
  ('996', 1, '2', 2026, 30, 0, 30, 30, 0, 30),
  ('010', 1, '3', 2026, 30, 0, 30, 30, 0, 30),
  ('110', 1, '1', 2026, 45, 0, 45, 45, 0, 45),
  ('110', 2, '1', 2026, 45, 0, 45, 45, 0, 45),
  ('110', 3, '1', 2026, 45, 0, 45, 45, 0, 45),
  ('110', 4, '1', 2026, 45, 0, 45, 45, 0, 45),
  ('110', 5, '1', 2026, 45, 0, 45, 45, 0, 45),
  ('110', 6, '1', 2026, 45, 0, 45, 45, 0, 45),
  ('110', 7, '1', 2026, 45, 0, 45, 45, 0, 45),
  ('110', 8, '1', 2026, 45, 0, 45, 45, 0, 45),
  ('310', 1, '1', 2026, 40, 0, 40, 40, 0, 40),
  ('310', 2, '1', 2026, 40, 0, 40, 40, 0, 40);

-- Colours as red + 256 * green + 65536 * blue.
INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva, color_fondo_eva, color_texto_eva) VALUES
  (1, 'APRENDIZAJE', 60, 6, 16777215, 0),
  (2, 'PRUEBA GLOBAL', 40, 2, 15658734, 8388608);

-- Periods are numbered from 0, as the grades and the report cards count them.
INSERT INTO periodos (num_per, des_per, fec_ini_per, fec_ter_per, per_cerrado) VALUES
  (0, 'PRIMER SEMESTRE', '2026-03-02', '2026-07-03', 1),
  (1, 'SEGUNDO SEMESTRE', '2026-07-20', '2026-12-11', 0);

INSERT INTO convenios (cod_conv, des_conv) VALUES
  (1, 'SIN CONVENIO'),
  (2, 'CAJA LOS ANDES'),
  (3, 'FUNCIONARIOS');

INSERT INTO tipo_apo (cod_tipo_apo, des_tipo_apo) VALUES
  (1, 'PADRE'),
  (2, 'MADRE'),
  (3, 'OTRO');

INSERT INTO lugar_accidente (cod_lug, lug_lug) VALUES
  (1, 'SALA DE CLASES'),
  (2, 'PATIO'),
  (3, 'GIMNASIO'),
  (4, 'TRAYECTO');

INSERT INTO tipo_deuda (cod_tip_deu, des_tip_deu) VALUES
  (1, 'MENSUALIDAD'),
  (2, 'MATRÍCULA'),
  (3, 'CHEQUE PROTESTA');

INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est, NUM_PRE_ST, cel_est, fon_est, mail_est,
                              nom_dir, ape_pat_dir, ape_mat_dir, rut_director_est, num_res_rec_ofi_est,
                              fec_res_rec_ofi_est, nom_dir_sub, ape_pat_dir_sub, ape_mat_dir_sub, nom_sostenedor,
                              rut_sostenedor, rut_est, Rut_Rep_legal, Nom_Rep_legal, ape_pat_rep_legal,
                              ape_mat_rep_legal, dec_coop, fec_dec_coop, id_colegio, cod_conv_bci) VALUES
  ('24917-3', 'COLEGIO ARDESSA BRISAL', 'AVENIDA LOS AROMOS 1450', 'PUENTE ALTO', '3', '987654321', '8501200',
   'contacto@brisal.ardessa.cl', 'ANA MARÍA', 'VALDÉS', 'LARRAÍN', '7654321-6', '1832', '1998-03-16',
   'JORGE', 'PIZARRO', 'NÚÑEZ', 'SOCIEDAD EDUCACIONAL ARDESSA S.A.', '76543210-3', '76543210-3', '9876543-3',
   'CRISTIÁN', 'ECHEVERRÍA', 'BRAVO', '4521', '2001-09-28', 'Colegio Ardessa Brisal', '7301');

INSERT INTO UNID_EDUC (RDB, COD_ENS, ESTADO_FUNC, IND_CEN_PAD, IND_PER_JUR, NUM_RES_AUT, FEC_RES_AUT, NUM_RES_CIERRE,
                       FEC_RES_CIERRE, NUM_GRU_DIF, HOR_INI_JOR_MAN, HOR_FIN_JOR_MAN, HOR_INI_JOR_TAR, HOR_FIN_JOR_TAR,
                       HOR_INI_JOR_MAN_TAR, HOR_FIN_JOR_MAN_TAR, HOR_INI_JOR_VES_NOC, HOR_FIN_JOR_VES_NOC,
                       NUM_ALU_HOM_IND_DIF, NUM_ALU_HOM_IND_INT, NUM_ALU_MUJ_IND_DIF, NUM_ALU_MUJ_IND_INT,
                       NUM_ALU_HOM_IND_PRAC, NUM_ALU_HOM_IND_EGRE, NUM_ALU_HOM_IND_TIT, NUM_ALU_MUJ_IND_PRAC,
                       NUM_ALU_MUJ_IND_EGRE, NUM_ALU_MUJ_IND_TIT) VALUES
  ('24917-3', '110', '1', 'SI', 'SI', '1832', '1998-03-16', '', '1998-03-16', '0', '08:00', '13:00', '14:00',
   '18:30', '08:00', '16:30', '00:00', '00:00', '0', '3', '0', '4', '0', '0', '0', '0', '0', '0'),
  ('24917-3', '310', '1', 'SI', 'SI', '2204', '2003-11-05', '', '2003-11-05', '0', '08:00', '13:30', '00:00',
   '00:00', '08:00', '17:00', '00:00', '00:00', '0', '1', '0', '2', '0', '0', '0', '0', '0', '0');

INSERT INTO fnza_valor_uf (fecha, valor) VALUES
  ('2026-01-01', 39727.96),
  ('2026-01-02', 39732.83),
  ('2026-01-03', 39737.70),
  ('2026-01-04', 39742.57),
  ('2026-01-05', 39747.44),
  ('2026-01-06', 39752.31),
  ('2026-01-07', 39757.18),
  ('2026-01-08', 39762.05),
  ('2026-01-09', 39766.92),
  ('2026-01-10', 39771.79),
  ('2026-03-01', 39950.41),
  ('2026-03-02', 39956.53),
  ('2026-03-03', 39962.65),
  ('2026-03-04', 39968.77),
  ('2026-03-05', 39974.89),
  ('2026-03-06', 39981.01),
  ('2026-03-07', 39987.13),
  ('2026-03-08', 39993.25),
  ('2026-03-09', 39999.37),
  ('2026-03-10', 40005.49),
  ('2026-12-01', 40612.08),
  ('2026-12-02', 40616.03),
  ('2026-12-03', 40619.98),
  ('2026-12-04', 40623.93),
  ('2026-12-05', 40627.88),
  ('2026-12-06', 40631.83),
  ('2026-12-07', 40635.78),
  ('2026-12-08', 40639.73),
  ('2026-12-09', 40643.68),
  ('2026-12-10', 40647.63),
  ('2026-12-11', 40651.58),
  ('2026-12-12', 40655.53),
  ('2026-12-13', 40659.48),
  ('2026-12-14', 40663.43),
  ('2026-12-15', 40667.38),
  ('2026-12-16', 40671.33);

INSERT INTO paises (codigo, pais) VALUES
  ('B9', 'CHILE'),
  ('A1', 'ARGENTINA'),
  ('B5', 'BOLIVIA'),
  ('C4', 'COLOMBIA'),
  ('E3', 'ECUADOR'),
  ('H6', 'HAITÍ'),
  ('P5', 'PERÚ'),
  ('V3', 'VENEZUELA');

INSERT INTO ciudades (idciudades, ciudad, paises_codigo) VALUES
  (269413, 'SANTIAGO', 'B9'),
  (269414, 'VALPARAÍSO', 'B9'),
  (269415, 'CONCEPCIÓN', 'B9'),
  (101001, 'BUENOS AIRES', 'A1'),
  (101002, 'MENDOZA', 'A1'),
  (102001, 'LA PAZ', 'B5'),
  (102002, 'SANTA CRUZ DE LA SIERRA', 'B5'),
  (103001, 'BOGOTÁ', 'C4'),
  (103002, 'SANTIAGO DE CALI', 'C4'),
  (104001, 'QUITO', 'E3'),
  (105001, 'PUERTO PRÍNCIPE', 'H6'),
  (106001, 'LIMA', 'P5'),
  (106002, 'AREQUIPA', 'P5'),
  (107001, 'CARACAS', 'V3'),
  (107002, 'MARACAIBO', 'V3');

INSERT INTO nivel_educa (id, Nivel) VALUES
  (1, 'BÁSICA INCOMPLETA'),
  (2, 'BÁSICA COMPLETA'),
  (3, 'MEDIA INCOMPLETA'),
  (4, 'MEDIA COMPLETA'),
  (5, 'TÉCNICO PROFESIONAL'),
  (6, 'UNIVERSITARIA'),
  (7, 'POSTGRADO');

INSERT INTO parentezco (id, parentezco) VALUES
  (1, 'PADRE'),
  (2, 'MADRE'),
  (3, 'ABUELO(A)'),
  (4, 'TÍO(A)'),
  (5, 'HERMANO(A)'),
  (6, 'OTRO');

INSERT INTO meses (num_mes, mes) VALUES
  (1, 'Enero'), (2, 'Febrero'), (3, 'Marzo'), (4, 'Abril'), (5, 'Mayo'), (6, 'Junio'),
  (7, 'Julio'), (8, 'Agosto'), (9, 'Septiembre'), (10, 'Octubre'), (11, 'Noviembre'), (12, 'Diciembre');

-- The network: five campuses and an annex of this one, which serves the same school.
INSERT INTO hist_cod_colegio (colegio, nombre, direccion, cod_rbd, cod_conv_bci, cod_pac) VALUES
  ('QRB001', 'ARDESSA BRISAL', 'AVENIDA LOS AROMOS 1450, PUENTE ALTO', '24917-3', '7301', '5501'),
  ('QRB001A', 'ARDESSA BRISAL ANEXO PARVULARIO', 'LOS AROMOS 1502, PUENTE ALTO', '24917-3', '7301', '5501'),
  ('QRT001', 'ARDESSA TOLVENA', 'AVENIDA VICUÑA MACKENNA 7200, LA FLORIDA', '25110-0', '7302', '5502'),
  ('QRM001', 'ARDESSA MARQUEL', 'CAMINO EL ALBA 9800, LAS CONDES', '25340-5', '7303', '5503'),
  ('QRV001', 'ARDESSA VORENA', 'AVENIDA PAJARITOS 3100, MAIPÚ', '25512-2', '7304', '5504'),
  ('QRC001', 'ARDESSA CELDRA', 'CALLE LIBERTAD 1120, VIÑA DEL MAR', '14233-6', '7305', '5505');
