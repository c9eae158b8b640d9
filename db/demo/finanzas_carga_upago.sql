-- The gateway's debtor list ("Archivo de carga para Upago") on the demo campus:
--   Patricia Morales (15600011-6) has Camila (25600011-3) and Diego (25600022-9); both left March
--     2024 unpaid (95,000 each), Camila also April: the list gives her one March row of 190,000 and
--     one April row of 95,000.
--   Rodrigo Salas (05600033-K, stored with its leading zero) left Matías's (25600033-4) fee due on
--     10 February 2022 unpaid, the day the 2022 rules read as the first of eleven instalments: the
--     row reads "1 de 11" with the due date 05-03-2022. His e-mail carries a blank and his mobile
--     number is too short, so the list puts the cleaned address and the campus's default number.
--     Matías is still at the school, in a course of 2024, which keeps that old debt in the list.
--   Camila's basketball academy of 2026 is unpaid: "Academias" lists it at 18,000.

INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('CorreoDefectoUpago', 'QRA001=pagos@tolvena.cl;QRB001=pagos@brisal.cl', 'Correo de los apoderados sin correo (Upago)', ''),
  ('CelularDefectoUpago', '56900000000', 'Celular de los apoderados sin celular (Upago)', '');

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, email, cel_apo) VALUES
  ('15600011-6', 'MORALES', 'TAPIA', 'PATRICIA ELENA', 'patricia.morales@correo.cl', '+56 9 8765 4321'),
  ('05600033-K', 'SALAS', 'MUÑOZ', 'RODRIGO ANTONIO', 'rodrigo salas@correo.cl', '7654321');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu) VALUES
  ('25600011-3', 'ARAYA', 'MORALES', 'CAMILA PAZ', 'F', '2012-05-14', '110', 7, '1', 1),
  ('25600022-9', 'ARAYA', 'MORALES', 'DIEGO ANDRES', 'M', '2014-09-02', '110', 5, '1', 1),
  ('25600033-4', 'SALAS', 'REYES', 'MATIAS IGNACIO', 'M', '2010-01-20', '310', 1, '1', 1);

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('25600011-3', '15600011-6', 2024), ('25600022-9', '15600011-6', 2024), ('25600011-3', '15600011-6', 2026),
  ('25600033-4', '05600033-K', 2022);

INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_mat_r, fec_retiro,
                        confirmado, ind_cup, fp_mensualidad) VALUES
  ('25600011-3', 2024, '110', 5, 'SI', '1', '2023-11-06', '2023-11-06', '1111-11-11', 'SI', 1, 'Cuponera'),
  ('25600022-9', 2024, '110', 3, 'SI', '1', '2023-11-06', '2023-11-06', '1111-11-11', 'SI', 1, 'Cuponera'),
  ('25600033-4', 2022, '110', 8, 'SI', '1', '2021-11-10', '2021-11-10', '1111-11-11', 'SI', 1, 'Cuponera'),
  ('25600033-4', 2024, '310', 2, 'SI', '1', '2023-11-08', '2023-11-08', '1111-11-11', 'SI', 1, 'Cuponera');

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES
  ('25600011-3', 2024, '110', 5, 'A', '2023-11-06', '1111-11-11', 'SI'),
  ('25600022-9', 2024, '110', 3, 'B', '2023-11-06', '1111-11-11', 'SI'),
  ('25600033-4', 2022, '110', 8, 'A', '2021-11-10', '1111-11-11', 'SI'),
  ('25600033-4', 2024, '310', 2, 'A', '2023-11-08', '1111-11-11', 'SI');

INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens) VALUES
  ('15600011-6', 'QRB001', 3, 2024, '2024-03-05', 190000, 0, 'impg'),
  ('15600011-6', 'QRB001', 4, 2024, '2024-04-05', 95000, 0, 'impg'),
  ('05600033-K', 'QRB001', 3, 2022, '2022-02-10', 88000, 0, 'impg');
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota)
  SELECT d.ci, m.folio_mens, 'QRB001', 'esco', m.fech_venc, 'impg', m.mes, m.agno, d.monto, d.monto
  FROM fnza_mensualidad m
  JOIN (SELECT '25600011-3' AS ci, '15600011-6' AS apo, 3 AS mes, 95000 AS monto
        UNION ALL SELECT '25600022-9', '15600011-6', 3, 95000
        UNION ALL SELECT '25600011-3', '15600011-6', 4, 95000
        UNION ALL SELECT '25600033-4', '05600033-K', 3, 88000) d ON d.apo = m.run_apo AND d.mes = m.mes
  WHERE m.run_apo IN ('15600011-6', '05600033-K');

INSERT INTO academias (id, nombre, agno, monto) VALUES (9001, 'BÁSQUETBOL DAMAS', 2026, 18000);
INSERT INTO inscripciones_academias (id, rut, agno, academia_id, fecha_inscripcion, pagado) VALUES
  (9001, '25600011-3', 2026, 9001, '2026-03-04 10:30:00', 0);
UPDATE academias SET monto = 20000 WHERE agno = 2026 AND monto = 0;
