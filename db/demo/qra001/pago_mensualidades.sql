-- The Tolvena campus's payment window on a second UF family (scripts/run loads these rows once the
-- demo campus is QRA001, after cuotas_uf.sql). Carolina Salazar has Agustín at the campus and Emilia
-- at the network's QRT001 campus, both on fees fixed in UF and priced in pesos at the UF of 1 March;
-- the window opens on today's UF. Agustín's February is partly paid and his March paid; the rest is
-- owed. Her 2025 debt was rescheduled into IOUs: the one due on 5 March 2025 was collected by the
-- payment gateway as a "Repactacion" instalment due a year later, which the window's opening settles;
-- the April one is still owed. The June IOU of the 2023 rescheduling was collected on its own date.

INSERT IGNORE INTO fnza_valor_uf (fecha, valor) VALUES ('2026-03-01', 39950.41), (CURDATE(), 40318.27);

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo, email) VALUES
  ('16234567-2', 'SALAZAR', 'MUÑOZ', 'CAROLINA ANDREA', '+56987650041', 'carolina.salazar@correo.cl');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('24111222-5', 'ROJAS', 'SALAZAR', 'AGUSTÍN ANDRÉS', 'M', '2014-06-11', '110', 6, '1', 1, 'SI'),
  ('24333444-6', 'ROJAS', 'SALAZAR', 'EMILIA JAVIERA', 'F', '2019-01-23', '010', 1, '1', 1, 'SI');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r) VALUES
  ('24111222-5', 2026, '110', 6, 'SI', '1', '2026-01-09', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-09'),
  ('24333444-6', 2026, '010', 1, 'SI', '1', '2026-01-09', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-09');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('24111222-5', '16234567-2', 2026), ('24333444-6', '16234567-2', 2026);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_cam, activo_alu) VALUES
  ('24111222-5', 2026, '110', 6, 'A', '2026-01-09', '2026-03-02', '1111-11-11', 'SI'),
  ('24333444-6', 2026, '010', 1, 'B', '2026-01-09', '2026-03-02', '1111-11-11', 'SI');

-- Agustín: 4.2000 UF a month from February (167,792 pesos); Emilia: 3.5000 UF from March (139,826).
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, estado_mens)
  SELECT '16234567-2', 'QRA001', seq, 2026, DATE(CONCAT('2026-', seq, '-10')), 'impg' FROM seq_2_to_12;
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, estado_mens)
  SELECT '16234567-2', 'QRT001', seq, 2026, DATE(CONCAT('2026-', seq, '-10')), 'impg' FROM seq_3_to_12;
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  SELECT IF(colegio = 'QRA001', '24111222-5', '24333444-6'), folio_mens, colegio, 'esco', fech_venc, 'impg', mes, agno,
         IF(colegio = 'QRA001', 167792, 139826), IF(colegio = 'QRA001', 167792, 139826),
         IF(colegio = 'QRA001', 4.2000, 3.5000), IF(colegio = 'QRA001', 4.2000, 3.5000)
  FROM fnza_mensualidad WHERE run_apo = '16234567-2';

-- February: 100,000 in cash; March: by transfer.
INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta,
                          fecha_pago, monto_blta) VALUES
  ('2026-02-09 10:20:00', 'ADMIN', 4001, 'QRA001', '16234567-2', '24111222-5', '2026-02-09', '2026-02-09', 100000),
  ('2026-03-09 11:45:00', 'ADMIN', 4002, 'QRA001', '16234567-2', '24111222-5', '2026-03-09', '2026-03-09', 167792);
INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          fech_venc_cptos)
  SELECT d.folio_dtll, b.fecha_pago, 'caja', IF(d.mes = 2, 'ctdo', 'tran'), b.monto_blta, d.concepto, d.fech_venc
  FROM fnza_boletas b JOIN fnza_detalle_mensualidad d ON d.run_alu = b.run_alu AND d.agno = 2026
   AND d.mes = MONTH(b.fecha_pago)
  WHERE b.run_apo = '16234567-2' ORDER BY b.folio_blta_fisico;
INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
  SELECT b.folio_blta, m.folio_dtll, m.folio_mvto FROM fnza_boletas b
  JOIN fnza_detalle_mensualidad d ON d.run_alu = b.run_alu AND d.agno = 2026 AND d.mes = MONTH(b.fecha_pago)
  JOIN fnza_movimientos_mensualidad m ON m.folio_dtll = d.folio_dtll
  WHERE b.run_apo = '16234567-2';
INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, Fecha, Hora, ci_alu, run_apo, accion, accion_detalle,
                                folio_inicial, folio_final)
  SELECT usuario_ingreso, 'Administrador', fecha_blta, TIME(fecha_ingreso), run_alu, run_apo, 'Crear Boleta',
         CONCAT('Se ha creado la boleta ', folio_blta_fisico), folio_blta_fisico, folio_blta_fisico
  FROM fnza_boletas WHERE run_apo = '16234567-2';
UPDATE fnza_detalle_mensualidad d JOIN fnza_movimientos_mensualidad m ON m.folio_dtll = d.folio_dtll
  SET d.monto_abono = m.monto_pago, d.fech_pago = m.fech_pago,
      d.estado_dtll = IF(m.monto_pago = d.monto_tot_cuota, 'clda', 'abon')
  WHERE d.run_alu = '24111222-5';
UPDATE fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens
  SET m.monto_mens = d.monto_tot_cuota, m.abono_mens = d.monto_abono, m.estado_mens = d.estado_dtll,
      m.fech_pago = d.fech_pago
  WHERE m.run_apo = '16234567-2';

-- The rescheduled 2025 debt and the gateway's collection of its first IOU.
INSERT INTO fnza_mensualidad_pagare (run_apo, fech_venc, monto_pagare, pagare_pagado) VALUES
  ('16234567-2', '2025-03-05', 180000, 'NO'),
  ('16234567-2', '2025-04-05', 180000, 'NO');
-- The 2023 rescheduling's IOU of June, collected too.
INSERT INTO fnza_mensualidad_pagare_2023 (run_apo, vencimiento, monto_pagare, pagare_pagado) VALUES
  ('16234567-2', '2026-06-05', 95000, 'NO');
INSERT INTO fnza_upago_recaudado (rut, concepto, vencimiento) VALUES
  ('16234567-2', 'Repactacion', '2026-03-05'), ('16234567-2', 'Repactacion', '2026-06-05');
