-- The Quenal campus's own family at the payment window (scripts/run loads these rows once the demo
-- campus is QRK001, with KALMEO_CAMPUS=QRK001). Paula Fuenzalida has Ignacio at the campus and
-- Josefa at the Marquel campus, so this year her campus list offers both; in 2016 she had Ignacio
-- alone, and in 2025 nothing at all.
--
-- Josefa's March was paid by her grandmother. Ignacio's 2026 fees show every state a fee takes: enrolment,
-- February and March paid, April paid over and given back by a credit note, May over-credited, June partly
-- paid, July and October owed, August renegotiated, September annulled, and November and December frozen
-- when he leaves in November. In 2016 a cheque that paid his June and July came back protested: June was
-- paid again in cash, July is still owed, and Paula is on the blacklist for both months, which the
-- window's opening marks as protested.
--
-- Every month row holds the sum of its fee details, and every credit is what the receipts paid less
-- what the credit note and the protest gave back.

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo, email) VALUES
  ('15222333-1', 'FUENZALIDA', 'ORTIZ', 'PAULA ANDREA', '+56987650021', 'paula.fuenzalida@correo.cl');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('23444555-3', 'LAGOS', 'FUENZALIDA', 'IGNACIO TOMÁS', 'M', '2011-05-14', '310', 2, '1', 1, 'SI'),
  ('24666777-2', 'LAGOS', 'FUENZALIDA', 'JOSEFA ANTONIA', 'F', '2016-09-02', '110', 4, '1', 1, 'SI');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r) VALUES
  ('23444555-3', 2026, '310', 2, 'NO', '1', '2026-01-08', '2026-11-03', 'SI', '0', '0', 'NO', 0, '2026-01-08'),
  ('24666777-2', 2026, '110', 4, 'SI', '1', '2026-01-08', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-08'),
  ('23444555-3', 2016, '110', 2, 'SI', '1', '2016-01-11', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2016-01-11');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('23444555-3', '15222333-1', 2026), ('24666777-2', '15222333-1', 2026), ('23444555-3', '15222333-1', 2016);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_cam, activo_alu) VALUES
  ('23444555-3', 2026, '310', 2, 'B', '2026-01-08', '2026-03-02', '1111-11-11', 'NO'),
  ('24666777-2', 2026, '110', 4, 'A', '2026-01-08', '2026-03-02', '1111-11-11', 'SI'),
  ('23444555-3', 2016, '110', 2, 'A', '2016-01-11', '2016-03-01', '1111-11-11', 'SI');
INSERT IGNORE INTO hist_cod_colegio (colegio, nombre, direccion, cod_rbd, cod_conv_bci, cod_pac) VALUES
  ('QRM001', 'ARDESSA MARQUEL', 'CAMINO EL ALBA 9800, LAS CONDES', '25340-5', '7303', '5503');

-- The month rows first (their amounts come from their details at the end), then the details:
-- Ignacio's enrolment fee in January and his monthly fees from February, Josefa's from March.
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, estado_mens)
  SELECT '15222333-1', 'QRK001', seq, 2026, MAKEDATE(2026, 1) + INTERVAL (seq - 1) MONTH + INTERVAL 9 DAY, 'impg'
  FROM seq_1_to_12;
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, estado_mens)
  SELECT '15222333-1', 'QRM001', seq, 2026, MAKEDATE(2026, 1) + INTERVAL (seq - 1) MONTH + INTERVAL 9 DAY, 'impg'
  FROM seq_3_to_12;
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, estado_mens)
  SELECT '15222333-1', 'QRK001', seq, 2016, MAKEDATE(2016, 1) + INTERVAL (seq - 1) MONTH + INTERVAL 9 DAY, 'impg'
  FROM seq_3_to_12;
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_exen_hno, monto_tot_cuota)
  SELECT IF(m.colegio = 'QRK001', '23444555-3', '24666777-2'), m.folio_mens, m.colegio, IF(m.mes = 1, 'ct00', 'esco'),
         m.fech_venc, 'impg', m.mes, m.agno,
         CASE WHEN m.agno = 2016 THEN 120000 WHEN m.mes = 1 THEN 210000 WHEN m.colegio = 'QRK001' THEN 150000 ELSE 140000 END,
         IF(m.agno = 2026 AND m.colegio = 'QRM001', 35000, 0),
         CASE WHEN m.agno = 2016 THEN 120000 WHEN m.mes = 1 THEN 210000 WHEN m.colegio = 'QRK001' THEN 150000 ELSE 105000 END
  FROM fnza_mensualidad m WHERE m.run_apo = '15222333-1';

-- The receipts: what each paid on each of Ignacio's fees, and how. 2026: enrolment and February in
-- cash; March in cash; April by transfer, 15,000 over; May in cash, 8,000 over; half of June in cash.
-- 2016: March to May in cash; June and July by one cheque, protested from the collection list; June
-- again in cash.
CREATE TEMPORARY TABLE pagos_demo (folio_fisico INT, ingreso DATETIME, tipo_pago VARCHAR(4), agno SMALLINT,
                                   mes SMALLINT, monto INT, estado VARCHAR(4));
INSERT INTO pagos_demo VALUES
  (3001, '2026-01-08 10:15:00', 'ctdo', 2026, 1, 210000, 'aprb'),
  (3001, '2026-01-08 10:15:00', 'ctdo', 2026, 2, 150000, 'aprb'),
  (3002, '2026-03-06 09:40:00', 'ctdo', 2026, 3, 150000, 'aprb'),
  (3003, '2026-04-08 11:05:00', 'tran', 2026, 4, 165000, 'aprb'),
  (3004, '2026-05-07 12:20:00', 'ctdo', 2026, 5, 158000, 'aprb'),
  (3005, '2026-06-09 16:30:00', 'ctdo', 2026, 6, 75000, 'aprb'),
  (1201, '2016-03-04 10:00:00', 'ctdo', 2016, 3, 120000, 'aprb'),
  (1201, '2016-03-04 10:00:00', 'ctdo', 2016, 4, 120000, 'aprb'),
  (1201, '2016-03-04 10:00:00', 'ctdo', 2016, 5, 120000, 'aprb'),
  (1202, '2016-06-03 09:35:00', 'chqe', 2016, 6, 120000, 'prto'),
  (1202, '2016-06-03 09:35:00', 'chqe', 2016, 7, 120000, 'prto'),
  (1203, '2016-07-12 15:10:00', 'ctdo', 2016, 6, 120000, 'aprb');
INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta,
                          fecha_pago, monto_blta)
  SELECT ingreso, 'ADMIN', folio_fisico, 'QRK001', '15222333-1', '23444555-3', DATE(ingreso), DATE(ingreso), SUM(monto)
  FROM pagos_demo GROUP BY folio_fisico, ingreso ORDER BY folio_fisico;
INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          fech_venc_cptos, estado_pago)
  SELECT d.folio_dtll, DATE(p.ingreso), 'caja', p.tipo_pago, p.monto, d.concepto, d.fech_venc, p.estado
  FROM pagos_demo p JOIN fnza_detalle_mensualidad d ON d.run_alu = '23444555-3' AND d.agno = p.agno AND d.mes = p.mes
  ORDER BY p.folio_fisico, p.mes;
INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
  SELECT b.folio_blta, m.folio_dtll, m.folio_mvto FROM fnza_movimientos_mensualidad m
  JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll AND d.run_alu = '23444555-3'
  JOIN fnza_boletas b ON b.colegio = 'QRK001' AND b.fecha_pago = m.fech_pago AND b.run_alu = d.run_alu;
DROP TEMPORARY TABLE pagos_demo;
INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, cta_cte, chq_serie, chq_numero, chq_fecha, run_titular,
                                    nom_titular, tel_titular, monto_chq, fec_ingreso, usuario_ingreso, estado_chq,
                                    cod_estado) VALUES
  ('15222333-1', 2016, '016', '71002233', 'CQ', '0188', '2016-06-05', '15222333-1', 'FUENZALIDA ORTIZ PAULA',
   '225550121', 240000, '2016-06-03 09:30:00', 'ADMIN', 'prto', 1);
INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto, estado_cobro)
  SELECT LAST_INSERT_ID(), folio_mvto, '15222333-1', '23444555-3', monto_pago, 'prto'
  FROM fnza_movimientos_mensualidad WHERE tipo_pago = 'chqe' AND fech_pago = '2016-06-03';
-- Josefa's March, paid at the Marquel campus by her grandmother, under her own RUT.
INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta,
                          fecha_pago, monto_blta) VALUES
  ('2026-03-05 13:00:00', 'ADMIN', 3101, 'QRM001', '7654321-6', '24666777-2', '2026-03-05', '2026-03-05', 105000);
INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          fech_venc_cptos)
  SELECT folio_dtll, '2026-03-05', 'caja', 'ctdo', 105000, 'esco', fech_venc FROM fnza_detalle_mensualidad
  WHERE run_alu = '24666777-2' AND agno = 2026 AND mes = 3;
INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
  SELECT b.folio_blta, m.folio_dtll, m.folio_mvto FROM fnza_boletas b
  JOIN fnza_movimientos_mensualidad m ON m.fech_pago = b.fecha_pago
  JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll AND d.run_alu = b.run_alu
  WHERE b.colegio = 'QRM001' AND b.folio_blta_fisico = 3101;
INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, Fecha, Hora, ci_alu, run_apo, accion, accion_detalle,
                                folio_inicial, folio_final)
  SELECT usuario_ingreso, 'Administrador', fecha_blta, TIME(fecha_ingreso), run_alu, run_apo, 'Crear Boleta',
         CONCAT('Se ha creado la boleta ', folio_blta_fisico), folio_blta_fisico, folio_blta_fisico
  FROM fnza_boletas WHERE run_alu IN ('23444555-3', '24666777-2');
INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, Fecha, Hora, ci_alu, run_apo, accion, accion_detalle)
  VALUES ('ADMIN', 'Administrador', '2016-07-01', '12:00:00', '23444555-3', '15222333-1', 'Protesto de cheque',
          'Se protestó el cheque Serie: CQ Numero: 0188 desde el listado de cobranza');
INSERT INTO fnza_lista_negra_apoderados (ci_apo, motivo, colegio, bloqueado, agno, mes) VALUES
  ('15222333-1', 'Cheque protestado', 'QRK001', 1, 2016, 6),
  ('15222333-1', 'Cheque protestado', 'QRK001', 1, 2016, 7);

-- April's 15,000 over given back by a credit note on its receipt.
INSERT INTO fnza_ntcr (fecha_ingreso, usuario_ingreso, fecha_ntcr, run_apo, folio_fisico_ntcr, tipo_pago, colegio,
                       estado_ntcr, monto_ntcr) VALUES
  ('2026-04-20 10:00:00', 'ADMIN', '2026-04-20', '15222333-1', 401, 'ctdo', 'QRK001', 'aprb', 15000);
INSERT INTO fnza_detalle_ntcr (folio_ntcr, blta_rel, monto_pago, folio_dtll_rel)
  SELECT LAST_INSERT_ID(), v.folio_blta, 15000, v.folio_dtll FROM fnza_dtll_mvto v
  JOIN fnza_boletas b ON b.folio_blta = v.folio_blta WHERE b.colegio = 'QRK001' AND b.folio_blta_fisico = 3003;

-- What was paid, less what was given back, is each fee's credit; then the states.
UPDATE fnza_detalle_mensualidad d
  JOIN (SELECT folio_dtll, SUM(monto) AS abono, MAX(fecha) AS fecha FROM (
          SELECT folio_dtll, monto_pago AS monto, fech_pago AS fecha FROM fnza_movimientos_mensualidad
          WHERE estado_pago NOT IN ('nula', 'prto')
          UNION ALL SELECT folio_dtll_rel, -monto_pago, NULL FROM fnza_detalle_ntcr WHERE nulo = 'NO') x
        GROUP BY folio_dtll) p ON p.folio_dtll = d.folio_dtll
  SET d.monto_abono = p.abono, d.fech_pago = COALESCE(p.fecha, d.fech_pago)
  WHERE d.run_alu IN ('23444555-3', '24666777-2');
UPDATE fnza_detalle_mensualidad SET estado_dtll = CASE
    WHEN monto_abono = monto_tot_cuota THEN 'clda' WHEN monto_abono > monto_tot_cuota THEN 'cred'
    WHEN monto_abono > 0 THEN 'abon' ELSE 'impg' END
  WHERE run_alu IN ('23444555-3', '24666777-2');
UPDATE fnza_detalle_mensualidad SET estado_dtll = 'rpto' WHERE run_alu = '23444555-3' AND agno = 2026 AND mes = 8;
UPDATE fnza_detalle_mensualidad SET estado_dtll = 'nula' WHERE run_alu = '23444555-3' AND agno = 2026 AND mes = 9;
UPDATE fnza_detalle_mensualidad SET estado_dtll = 'reti' WHERE run_alu = '23444555-3' AND agno = 2026 AND mes >= 11;
-- Each month row holds one fee, whose state it takes.
UPDATE fnza_mensualidad m
  JOIN (SELECT folio_mens, SUM(monto_tot_cuota) AS neto, SUM(monto_abono) AS abono, MIN(estado_dtll) AS estado
        FROM fnza_detalle_mensualidad GROUP BY folio_mens) s ON s.folio_mens = m.folio_mens
  SET m.monto_mens = s.neto, m.abono_mens = s.abono, m.estado_mens = s.estado
  WHERE m.run_apo = '15222333-1';
-- Her address, as the receipt's comma lines name it.
UPDATE apoderados SET dir_apo = 'PASAJE LOS CIRUELOS 820', comuna_apo = '13114' WHERE rut_apo = '15222333-1';
