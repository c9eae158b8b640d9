-- Demo campus "Ardessa Brisal": applicants accepted for 2027 and ready to enrol in "Alumnos Nuevos
-- sin curso" (search "ALAR", "BEN", "CAS"...), each with a guardian named at registration; one
-- without birth certificate, one with a cancelled enrolment and a conduct note, one whose guardian
-- is on the network's black list, one who owes at another campus (db/comunes/demo/matriculas.sql);
-- the 2027 fee values (the vacancies of 2027 are the catalogue's to open), the enrolment discounts, and two students enrolled in 2026
-- without a course place, for "Desmatricular Alumnos sin curso asignado" and the payment types of
-- new students. Run scripts/run with KALMEO_CAMPUS=QRA001 for the campus variant of the window.

INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_UF, cuota_incorporacion, matricula,
                            matricula_nuevos, hermanos) VALUES
  ('QRB001', '1101', 2027, 190000, 4.7800, 250000, 230500, 230500, 15),
  ('QRB001', '1102', 2027, 190000, 4.7800, 250000, 230500, 230500, 15),
  ('QRB001', '1103', 2027, 190000, 4.7800, 250000, 230500, 230500, 15);

-- Enrolment discounts, two of one conflict group; the catalogue of tipos_pago.sql adds its own after them.
INSERT INTO descuentos (id_descuento, descuento, descripcion, porcentaje, conflicto, porciento_matricula,
                        porciento_mensualidad, porciento_cuota_incorporacion) VALUES
  (5, 'Pronto pago', 'Pronto pago', 0, 'PAGO', 10, 0, 0),
  (6, 'Pago anual', 'Pago anual', 0, 'PAGO', 0, 5, 0),
  (7, 'Ex alumno', 'Ex alumno', 0, 'EXALUMNO', 0, 0, 20);

INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, cel_apo, email, cod_conv, cod_tipo_apo) VALUES
  ('16200201-5', 'MARÍA JOSÉ', 'ALARCÓN', 'VEGA', '+56987654321', 'mj.alarcon@correo.cl', 'N', '2'),
  ('16200202-3', 'RODRIGO', 'BENAVIDES', 'TORO', '+56976543210', 'rbenavides@correo.cl', 'N', '1'),
  ('16200203-1', 'CLAUDIA', 'CASTILLO', 'ROJAS', '+56965432109', 'claudia.castillo@correo.cl', 'N', '2'),
  ('16200204-K', 'JORGE', 'DONOSO', 'LAGOS', '+56954321098', 'jdonoso@correo.cl', 'N', '1'),
  ('16200205-8', 'PAULA', 'ESPINOZA', 'MERA', '+56943210987', 'paula.espinoza@correo.cl', 'N', '2'),
  ('16200206-6', 'ANDRÉS', 'FIGUEROA', 'SALAS', '+56932109876', 'afigueroa@correo.cl', 'N', '1');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, v_cer_nac, v_inf_not_par, v_cer_est_ult_cur, v_fotos, fon_alu) VALUES
  ('24300101-3', 'ALARCÓN', 'VEGA', 'JULIETA', 'F', '2021-02-10', '110', 1, '1', 0, 1, 1, 1, 1, '228765432'),
  ('24300102-1', 'BENAVIDES', 'TORO', 'MATÍAS', 'M', '2020-06-03', '110', 2, '1', 0, 1, 0, 1, 0, ''),
  ('24300103-K', 'CASTILLO', 'ROJAS', 'AMANDA', 'F', '2021-08-21', '110', 1, '1', 0, 0, 1, 0, 0, '228761234'),
  ('24300104-8', 'DONOSO', 'LAGOS', 'VICENTE', 'M', '2019-04-17', '110', 3, '1', 0, 1, 1, 1, 1, ''),
  ('24300105-6', 'ESPINOZA', 'MERA', 'FLORENCIA', 'F', '2020-11-30', '110', 2, '1', 0, 1, 1, 1, 1, ''),
  ('24300106-4', 'FIGUEROA', 'SALAS', 'TOMÁS', 'M', '2021-01-05', '110', 1, '1', 0, 1, 1, 1, 1, ''),
  ('24300107-2', 'GALLARDO', 'PINO', 'RENATA', 'F', '2019-09-12', '110', 3, '1', 1, 1, 1, 1, 1, '229871111'),
  ('24300108-0', 'HIDALGO', 'RUIZ', 'BRUNO', 'M', '2019-03-08', '110', 3, '1', 1, 1, 1, 1, 1, '');

INSERT INTO postulaciones (ci_alu, cod_jor, fec_pos, anno_pos_alu, viii_sit_fin_alu, viii_res_eval) VALUES
  ('24300101-3', '1', '2026-10-05', 2027, 'A', 62),
  ('24300102-1', '1', '2026-10-06', 2027, 'A', 55),
  ('24300103-K', '1', '2026-10-07', 2027, 'A', 60),
  ('24300104-8', '1', '2026-10-08', 2027, 'A', 58),
  ('24300105-6', '1', '2026-10-09', 2027, 'A', 64),
  ('24300106-4', '1', '2026-10-12', 2027, 'A', 51),
  ('24300107-2', '1', '2025-10-06', 2026, 'A', 66),
  ('24300108-0', '1', '2025-10-07', 2026, 'A', 57);

INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES
  ('16200201-5', '24300101-3', 'Madre'),
  ('16200202-3', '24300102-1', 'Padre'),
  ('16200203-1', '24300103-K', 'Madre'),
  ('16200204-K', '24300104-8', 'Padre'),
  ('16200205-8', '24300105-6', 'Madre'),
  ('16200206-6', '24300106-4', 'Padre');

-- Vicente Donoso's enrolment of 2026 was cancelled for conduct; he comes back for 2027.
INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro,
                        confirmado, cancelado, obs_cancelado) VALUES
  ('24300104-8', 2026, '00000', '110', 2, 'SI', '1', '2026-01-08', '1111-11-11', 'SI', 1,
   'Matrícula cancelada por agresión reiterada a compañeros (acta 14/2026).');

-- Enrolled in 2026, never placed in a course.
INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_mat_r,
                        fec_retiro, confirmado, ind_cup, ind_cheq, ind_pac, ind_cont) VALUES
  ('24300107-2', 2026, '00000', '110', 3, 'SI', '1', '2026-01-12', '2026-01-12', '1111-11-11', 'SI', 1, '0', 0, '0'),
  ('24300108-0', 2026, '00000', '110', 3, 'SI', '1', '2026-01-13', '2026-01-13', '1111-11-11', 'SI', 0, '0', 0, '0');
INSERT INTO becas (run_alu, agno, tipo_beca, monto_excencion) VALUES ('24300108-0', 2026, 'SOC', '50');
