-- The Tolvena campus's academy fees and fines at the payment window (scripts/run loads these rows
-- once the demo campus is QRA001). Paula Vergara has Martín and Sofía at the campus, each with ten
-- monthly fees of 2026. The cashier added Martín's football academy (25,000) and a collection charge
-- (8,000) to January, which holds just those two, unpaid; Sofía has none yet, so a cashier can add
-- her first academy and see January rise.

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo, email) VALUES
  ('15777888-9', 'VERGARA', 'SOTO', 'PAULA ANDREA', '+56987650077', 'paula.vergara@correo.cl');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('24555666-7', 'PINO', 'VERGARA', 'MARTÍN IGNACIO', 'M', '2015-08-19', '110', 5, '1', 1, 'SI'),
  ('24555777-9', 'PINO', 'VERGARA', 'SOFÍA ANTONIA', 'F', '2017-02-03', '110', 3, '1', 1, 'SI');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r) VALUES
  ('24555666-7', 2026, '110', 5, 'SI', '1', '2026-01-08', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-08'),
  ('24555777-9', 2026, '110', 3, 'SI', '1', '2026-01-08', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-08');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('24555666-7', '15777888-9', 2026), ('24555777-9', '15777888-9', 2026);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_cam, activo_alu) VALUES
  ('24555666-7', 2026, '110', 5, 'A', '2026-01-08', '2026-03-02', '1111-11-11', 'SI'),
  ('24555777-9', 2026, '110', 3, 'B', '2026-01-08', '2026-03-02', '1111-11-11', 'SI');

-- March to December: 150,000 a month for each child, unpaid.
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, monto_mens_d, estado_mens)
  SELECT '15777888-9', 'QRA001', seq, 2026, DATE(CONCAT('2026-', seq, '-10')), 300000, 300000, 'impg' FROM seq_3_to_12;
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_tot_cuota_d)
  SELECT a.ci, m.folio_mens, 'QRA001', 'esco', m.fech_venc, 'impg', m.mes, 2026, 150000, 150000, 150000
  FROM fnza_mensualidad m JOIN (SELECT '24555666-7' AS ci UNION ALL SELECT '24555777-9') a
  WHERE m.run_apo = '15777888-9' AND m.agno = 2026;

-- January with the academy and the fine, each with its audit row as the window writes them.
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, monto_mens_d, estado_mens)
  VALUES ('15777888-9', 'QRA001', 1, 2026, '2026-01-10', 33000, 33000, 'impg');
SET @enero = LAST_INSERT_ID();
INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, fech_venc, monto_total, monto_tot_cuota,
                                      monto_abono, fech_pago, estado_dtll, cod_convenio, mes, agno, tercio, motivo_ajuste,
                                      monto_tot_cuota_d, taller, tipo_taller, monto_taller, tipo_cliente)
  VALUES (@enero, '24555666-7', 'QRA001', 'aca0', '2026-01-10', 25000, 25000, 0, '0000-00-00', 'impg', 'none', 1, 2026,
          'NO', '', 25000, 'FUTBOL', 'ACADEMIA', 25000, 'ALUMNO'),
         (@enero, '24555666-7', 'QRA001', 'gco0', '2026-01-10', 8000, 8000, 0, '0000-00-00', 'impg', 'none', 1, 2026,
          'NO', '', 8000, '', '', 8000, '');
INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, run_apo, accion,
                                accion_detalle, folio_inicial, folio_final)
  SELECT 'CAJA1', 'Cajera Tolvena', '10.0.0.21', 'CAJA-TOLVENA', '2026-03-04', IF(concepto = 'aca0', '10:15:00', '10:17:00'),
         run_alu, '15777888-9', IF(concepto = 'aca0', 'Agregar Taller', 'Multas'),
         IF(concepto = 'aca0', CONCAT('Academia aca0 "FUTBOL" (ACADEMIA, ALUMNO) por 25000 en enero 2026, mensualidad ', @enero),
            CONCAT('Gastos de cobranza gco0 por 8000 en enero 2026, mensualidad ', @enero)),
         folio_dtll, folio_dtll
  FROM fnza_detalle_mensualidad WHERE folio_mens = @enero ORDER BY folio_dtll;
