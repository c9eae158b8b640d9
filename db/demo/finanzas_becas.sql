-- Scholarship applications for 2027 ("Ficha de Postulación", "Listado de Fichas de postulación"):
-- the score tables of 2026 and 2027, and the students of 7º D of basic, 2º D of secondary and
-- pre-kinder D of 2026, whose course, averages and fees the form shows beside their application.
--   CATALINA ALVARADO PINO (7º D): socio-economic, granted 100 %; her April fee is unpaid, so a new
--     save asks about it first.
--   MARTÍN BRAVO LEIVA (2º D): free disposal for academic excellence, granted 50 %.
--   SOFÍA CÁCERES MUÑOZ (7º D): vulnerable (stored cut, "Socioeconómica Vulne"), nothing granted;
--     her family renounced her 2027 place (the reservation of her 2026 enrolment).
--   27700044-K: an application whose student has no applicant record (a name the list shows empty).
--   TOMÁS DÍAZ ROJAS (pre-kinder D): no application yet; his fees are under the campus's pre-kinder
--     code (QRB001NQX).

INSERT INTO becas_jefehogar (agno, jefehogar, puntaje) VALUES
  (2026, 'Padre', 20), (2026, 'Madre', 40), (2026, 'Ambos padres', 10), (2026, 'Abuelos u otro familiar', 60),
  (2027, 'Padre', 25), (2027, 'Madre', 45), (2027, 'Ambos padres', 10), (2027, 'Abuelos u otro familiar', 65);
INSERT INTO becas_situacionlaboral (agno, situacion, puntaje) VALUES
  (2026, 'Dependiente con contrato', 10), (2026, 'Independiente', 30), (2026, 'Cesante', 80),
  (2026, 'Jubilado o pensionado', 50),
  (2027, 'Dependiente con contrato', 10), (2027, 'Independiente', 35), (2027, 'Cesante', 85),
  (2027, 'Jubilado o pensionado', 55);
INSERT INTO becas_vivienda (agno, vivienda, puntaje) VALUES
  (2026, 'Propia pagada', 0), (2026, 'Propia con dividendo', 30), (2026, 'Arrendada', 50), (2026, 'Allegados', 70),
  (2027, 'Propia pagada', 0), (2027, 'Propia con dividendo', 30), (2027, 'Arrendada', 55), (2027, 'Allegados', 75);
-- The form's captions ("Alumno"), and "otros" as the recalculation names the student's illness.
INSERT INTO becas_EnfermedadCatastrofica (agno, enfermedad, puntaje) VALUES
  (2026, 'Padre', 30), (2026, 'Madre', 30), (2026, 'Hermanos', 20), (2026, 'Alumno', 40), (2026, 'Otros', 40),
  (2027, 'Padre', 30), (2027, 'Madre', 30), (2027, 'Hermanos', 25), (2027, 'Alumno', 45), (2027, 'Otros', 45);
-- Averages in tenths (5,6 is scored as 56).
INSERT INTO becas_promedio (agno, promedio, puntaje) VALUES
  (2026, 10, 0), (2026, 40, 20), (2026, 55, 60), (2026, 70, 100),
  (2027, 10, 0), (2027, 40, 20), (2027, 55, 65), (2027, 70, 100);
INSERT INTO becas_ingreso_pc (agno, ingreso_pc, puntaje) VALUES
  (2026, 0, 100), (2026, 150000, 80), (2026, 300000, 40), (2026, 600000, 0),
  (2027, 0, 100), (2027, 160000, 80), (2027, 320000, 40), (2027, 640000, 0);
INSERT INTO becas_estudio_hermanos (agno, gasto, puntaje) VALUES
  (2026, 0, 0), (2026, 100000, 30), (2026, 400000, 80),
  (2027, 0, 0), (2027, 100000, 30), (2027, 400000, 85);
INSERT INTO becas_ad_monto (agno, monto, puntaje) VALUES
  (2026, 0, 0), (2026, 200000, 50), (2026, 500000, 100),
  (2027, 0, 0), (2027, 220000, 50), (2027, 550000, 100);
INSERT INTO becas_ad_porcentaje (agno, Porcentaje, puntaje) VALUES
  (2026, 0, 0), (2026, 20, 40), (2026, 50, 100),
  (2027, 0, 0), (2027, 20, 40), (2027, 50, 100);
INSERT INTO becas_ec_monto (agno, monto, puntaje) VALUES
  (2026, 0, 0), (2026, 100000, 40), (2026, 400000, 100),
  (2027, 0, 0), (2027, 110000, 40), (2027, 440000, 100);
INSERT INTO becas_ec_porcentaje (agno, Porcentaje, puntaje) VALUES
  (2026, 0, 0), (2026, 10, 30), (2026, 40, 100),
  (2027, 0, 0), (2027, 10, 30), (2027, 40, 100);

INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, cod_conv, cod_tipo_apo) VALUES
  ('17700011-6', 'JUAN PABLO', 'ALVARADO', 'SOTO', 'LOS AROMOS 1220', '13201', 'N', '1'),
  ('17700022-1', 'MARCELA', 'LEIVA', 'FARÍAS', 'AVENIDA CENTRAL 455', '13201', 'N', '1'),
  ('17700033-7', 'ROXANA', 'MUÑOZ', 'ARAYA', 'PASAJE EL ROBLE 77', '13201', 'N', '1'),
  ('17700055-8', 'GERMÁN', 'DÍAZ', 'CONTRERAS', 'LOS AROMOS 980', '13201', 'N', '1');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu) VALUES
  ('27700011-3', 'ALVARADO', 'PINO', 'CATALINA', 'F', '2013-03-14', '110', 7, '1', 1),
  ('27700022-9', 'BRAVO', 'LEIVA', 'MARTÍN', 'M', '2010-08-02', '310', 2, '1', 1),
  ('27700033-4', 'CÁCERES', 'MUÑOZ', 'SOFÍA', 'F', '2013-11-21', '110', 7, '1', 1),
  ('27700055-5', 'DÍAZ', 'ROJAS', 'TOMÁS', 'M', '2022-05-09', '996', 1, '2', 1);

-- Sofía's family renounced the place her 2026 enrolment reserved for 2027 (reserva 2); the others
-- have reserved none, so next year's mass enrolment leaves them alone. Their course letter D has no
-- row among the year's courses, so the other demos' course lists stay as they are.
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r, reserva) VALUES
  ('27700011-3', 2026, '110', 7, 'SI', '1', '2026-01-12', '1111-11-11', 'SI', '1', '0', 'SI', 100, '2026-01-12', 0),
  ('27700022-9', 2026, '310', 2, 'SI', '1', '2026-01-12', '1111-11-11', 'SI', '0', '1', 'NO', 50, '2026-01-12', 0),
  ('27700033-4', 2026, '110', 7, 'SI', '1', '2026-01-13', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-13', 2),
  ('27700055-5', 2026, '996', 1, 'SI', '2', '2026-01-13', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-13', 0);

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('27700011-3', '17700011-6', 2026),
  ('27700022-9', '17700022-1', 2026),
  ('27700033-4', '17700033-7', 2026),
  ('27700055-5', '17700055-8', 2026);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, activo_alu, fec_cam) VALUES
  ('27700011-3', 2026, '110', 7, 'D', '2026-01-12', '2026-03-02', 'SI', '1111-11-11'),
  ('27700022-9', 2026, '310', 2, 'D', '2026-01-12', '2026-03-02', 'SI', '1111-11-11'),
  ('27700033-4', 2026, '110', 7, 'D', '2026-01-13', '2026-03-02', 'SI', '1111-11-11'),
  ('27700055-5', 2026, '996', 1, 'D', '2026-01-13', '2026-03-02', 'SI', '1111-11-11');

-- The 2026 averages the form shows (religion, subject 13, left out of them).
INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_asi, p1, p2, pg) VALUES
  ('27700011-3', 2026, '110', 7, 'D', 1, 6.2, 6.4, 6.3), ('27700011-3', 2026, '110', 7, 'D', 2, 5.8, 6.1, 6.0),
  ('27700011-3', 2026, '110', 7, 'D', 3, 6.5, 6.6, 6.6), ('27700011-3', 2026, '110', 7, 'D', 13, 7.0, 7.0, 7.0),
  ('27700022-9', 2026, '310', 2, 'D', 1, 6.8, 6.9, 6.9), ('27700022-9', 2026, '310', 2, 'D', 2, 6.7, 6.8, 6.8),
  ('27700033-4', 2026, '110', 7, 'D', 1, 5.1, 5.4, 5.3), ('27700033-4', 2026, '110', 7, 'D', 2, 4.9, 5.2, 5.1);

-- Catalina's March fee is paid and her April fee is not; Tomás's March fee, under the pre-kinder code.
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens) VALUES
  ('17700011-6', 'QRB001', 3, 2026, '2026-03-05', 98000, 98000, 'clda'),
  ('17700011-6', 'QRB001', 4, 2026, '2026-04-05', 98000, 0, 'impg'),
  ('17700055-8', 'QRB001', 3, 2026, '2026-03-05', 76000, 76000, 'clda');
INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_tot_cuota, monto_abono, estado_dtll)
  SELECT folio_mens, IF(run_apo = '17700011-6', '27700011-3', '27700055-5'),
         IF(run_apo = '17700011-6', 'QRB001', 'QRB001NQX'), 'esco', mes, agno, fech_venc, monto_mens, monto_mens,
         abono_mens, estado_mens
  FROM fnza_mensualidad WHERE run_apo IN ('17700011-6', '17700055-8') AND agno = 2026;

INSERT INTO becas_fichas (ci_alumno, agno, promedio1s, promedio2s, promediog, ptj_promedio, jefehogar, ptj_jefehogar,
                          situacionlab, ptj_situacionlab, vivienda, ingresofamiliar, ptj_anteco, cantidadfamilia,
                          montoarriendodiv, ptj_antvivienda, enfcatpad, enfcatmad, enfcather, enfcatotro, ptj_enfcat,
                          puntaje, becapostula, becapostula2, valorenfcat, valorestuherma, ptj_esthermano,
                          ptj_ingresofam, asignada) VALUES
  ('27700011-3', 2027, '6,1', '6,3', '6,3', 79, 'Madre', 45, 'Cesante', 85, 'Arrendada', 640000, 85, 4, 280000,
   53.6, 0, 1, 0, 0, 29.2, 60.95, 'Socioeconómica', 'Socioeconomica', 60000, 180000, 45, 80, 100),
  ('27700022-9', 2027, '6,7', '6,8', '6,8', 93, 'Ambos padres', 10, 'Dependiente con contrato', 10, 'Propia pagada',
   2400000, 10, 3, 0, 0, 0, 0, 0, 0, 0, 17.5, 'Libre Disponibilidad', 'Exelencia Academica', 0, 0, 0, 10, 50),
  ('27700033-4', 2027, '5,0', '5,3', '5,2', 49, 'Abuelos u otro familiar', 65, 'Jubilado o pensionado', 55,
   'Allegados', 420000, 55, 5, 0, 52.5, 0, 0, 0, 1, 36, 74.35, 'Socioeconómica Vulne', ' ', 150000, 0, 0, 100, 0),
  ('27700044-K', 2027, '5,8', '5,9', '5,9', 70, 'Padre', 25, 'Independiente', 35, 'Propia con dividendo', 900000, 35,
   3, 350000, 35.3, 0, 0, 0, 0, 0, 36.5, 'Socioeconómica', 'Funcionario', 0, 0, 0, 60, 0);
