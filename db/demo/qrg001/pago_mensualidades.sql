-- A family of a campus whose cashiers print their receipts on paper forms (scripts/run loads these
-- rows once the demo campus is QRG001, with KALMEO_CAMPUS=QRG001). Roberto Valdés has Matías at the
-- campus and Florencia at the Tolvena campus; in 2017 he had Matías alone, and in 2025 nothing.
--
-- Matías's 2026 fees carry the sibling discount and the payment-type discount of his father's agreement
-- with the town hall (code "04"), which the discount breakdown names; Florencia holds half a scholarship.
-- Matías's fees take every state: enrolment and March paid (March over, given back by a credit note),
-- April over-credited by a cheque the desk never entered, May partly paid, June renegotiated, July
-- annulled, August to October owed, November and December frozen when he leaves. In 2017 his May was paid
-- by a cheque the bank protested; Roberto is on the blacklist for that May, which the window's opening
-- marks as protested, and he paid it again in cash in June.
--
-- Every month row holds the sum of its fee details, and every credit is what the receipts paid less
-- what the credit note and the protest gave back.

INSERT IGNORE INTO convenios (cod_conv, des_conv) VALUES (4, 'CONVENIO MUNICIPALIDAD');
INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo, email, cod_conv) VALUES
  ('14777888-0', 'VALDÉS', 'ARAYA', 'ROBERTO CARLOS', '+56987650031', 'roberto.valdes@correo.cl', '04');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('23888999-5', 'VALDÉS', 'PIZARRO', 'MATÍAS IGNACIO', 'M', '2010-02-19', '310', 3, '1', 1, 'SI'),
  ('24222111-7', 'VALDÉS', 'PIZARRO', 'FLORENCIA', 'F', '2015-07-30', '110', 5, '1', 1, 'SI');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r) VALUES
  ('23888999-5', 2026, '310', 3, 'NO', '1', '2026-01-14', '2026-10-28', 'SI', '0', '0', 'NO', 0, '2026-01-14'),
  ('24222111-7', 2026, '110', 5, 'SI', '1', '2026-01-14', '1111-11-11', 'SI', '0', '1', 'NO', 0, '2026-01-14'),
  ('23888999-5', 2017, '110', 6, 'SI', '1', '2017-01-10', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2017-01-10');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('23888999-5', '14777888-0', 2026), ('24222111-7', '14777888-0', 2026), ('23888999-5', '14777888-0', 2017);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_cam, activo_alu) VALUES
  ('23888999-5', 2026, '310', 3, 'A', '2026-01-14', '2026-03-02', '1111-11-11', 'NO'),
  ('24222111-7', 2026, '110', 5, 'B', '2026-01-14', '2026-03-02', '1111-11-11', 'SI'),
  ('23888999-5', 2017, '110', 6, 'C', '2017-01-10', '2017-03-01', '1111-11-11', 'SI');

-- Matías's enrolment fee in January and monthly fees from March: 180,000 less his sibling 25% and
-- the agreement's 5%; Florencia's 160,000 less her half scholarship; Matías's 2017 fees 110,000.
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, estado_mens)
  SELECT '14777888-0', 'QRG001', seq, 2026, DATE(CONCAT('2026-', seq, '-05')), 'impg' FROM seq_1_to_12 WHERE seq <> 2;
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, estado_mens)
  SELECT '14777888-0', 'QRT001', seq, 2026, DATE(CONCAT('2026-', seq, '-05')), 'impg' FROM seq_3_to_12;
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, estado_mens)
  SELECT '14777888-0', 'QRG001', seq, 2017, DATE(CONCAT('2017-', seq, '-05')), 'impg' FROM seq_3_to_12;
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_exen_hno, monto_exen_tipo_pago, monto_exen_bca, monto_tot_cuota)
  SELECT '23888999-5', folio_mens, colegio, IF(mes = 1, 'ct00', 'esco'), fech_venc, 'impg', mes, agno,
         IF(mes = 1, 200000, 180000), IF(mes = 1, 0, 45000), IF(mes = 1, 0, 9000), 0, IF(mes = 1, 200000, 126000)
  FROM fnza_mensualidad WHERE run_apo = '14777888-0' AND agno = 2026 AND colegio = 'QRG001';
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_exen_bca, monto_tot_cuota)
  SELECT '24222111-7', folio_mens, colegio, 'esco', fech_venc, 'impg', mes, agno, 160000, 80000, 80000
  FROM fnza_mensualidad WHERE run_apo = '14777888-0' AND agno = 2026 AND colegio = 'QRT001';
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota)
  SELECT '23888999-5', folio_mens, colegio, 'esco', fech_venc, 'impg', mes, agno, 110000, 110000
  FROM fnza_mensualidad WHERE run_apo = '14777888-0' AND agno = 2017;

-- The receipts: the amount each paid on each fee, by month, and how.
CREATE TEMPORARY TABLE pagos_demo (folio_fisico INT, fecha DATE, tipo_pago VARCHAR(4), mes SMALLINT, agno SMALLINT,
                                   monto INT, estado VARCHAR(4));
INSERT INTO pagos_demo VALUES
  (2101, '2026-01-14', 'ctdo', 1, 2026, 200000, 'aprb'),
  (2102, '2026-03-03', 'ctdo', 3, 2026, 136000, 'aprb'),
  (2103, '2026-04-02', 'chqe', 4, 2026, 140000, 'aprb'),
  (2104, '2026-05-06', 'ctdo', 5, 2026, 60000, 'aprb'),
  (1501, '2017-03-02', 'ctdo', 3, 2017, 110000, 'aprb'),
  (1501, '2017-03-02', 'ctdo', 4, 2017, 110000, 'aprb'),
  (1502, '2017-05-04', 'chqe', 5, 2017, 110000, 'prto'),
  (1503, '2017-06-08', 'ctdo', 5, 2017, 110000, 'aprb');
INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta,
                          fecha_pago, monto_blta)
  SELECT TIMESTAMP(fecha, '10:30:00'), 'ADMIN', folio_fisico, 'QRG001', '14777888-0', '23888999-5', fecha, fecha, SUM(monto)
  FROM pagos_demo GROUP BY folio_fisico, fecha;
INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          fech_venc_cptos, estado_pago)
  SELECT d.folio_dtll, p.fecha, 'caja', p.tipo_pago, p.monto, d.concepto, d.fech_venc, p.estado
  FROM pagos_demo p JOIN fnza_detalle_mensualidad d ON d.run_alu = '23888999-5' AND d.agno = p.agno AND d.mes = p.mes;
INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
  SELECT b.folio_blta, m.folio_dtll, m.folio_mvto FROM fnza_movimientos_mensualidad m
  JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll AND d.run_alu = '23888999-5'
  JOIN pagos_demo p ON p.agno = d.agno AND p.mes = d.mes AND p.fecha = m.fech_pago
  JOIN fnza_boletas b ON b.colegio = 'QRG001' AND b.folio_blta_fisico = p.folio_fisico;
DROP TEMPORARY TABLE pagos_demo;
INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, Fecha, Hora, ci_alu, run_apo, accion, accion_detalle,
                                folio_inicial, folio_final)
  SELECT usuario_ingreso, 'Administrador', fecha_blta, TIME(fecha_ingreso), run_alu, run_apo, 'Crear Boleta',
         CONCAT('Se ha creado la boleta ', folio_blta_fisico), folio_blta_fisico, folio_blta_fisico
  FROM fnza_boletas WHERE run_apo = '14777888-0';

-- The cheque of May 2017, protested from the collection list, and the blacklist's May.
INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, cta_cte, chq_serie, chq_numero, chq_fecha, run_titular,
                                    nom_titular, tel_titular, monto_chq, fec_ingreso, usuario_ingreso, estado_chq,
                                    cod_estado) VALUES
  ('14777888-0', 2017, '001', '00457788', 'VA', '0031', '2017-05-10', '14777888-0', 'VALDES ARAYA ROBERTO',
   '225550131', 110000, '2017-05-04 10:30:00', 'ADMIN', 'prto', 1);
INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto, estado_cobro)
  SELECT LAST_INSERT_ID(), folio_mvto, '14777888-0', '23888999-5', monto_pago, 'prto'
  FROM fnza_movimientos_mensualidad WHERE tipo_pago = 'chqe' AND fech_pago = '2017-05-04' AND monto_pago = 110000;
INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, Fecha, Hora, ci_alu, run_apo, accion, accion_detalle)
  VALUES ('ADMIN', 'Administrador', '2017-05-29', '12:00:00', '23888999-5', '14777888-0', 'Protesto de cheque',
          'Se protestó el cheque Serie: VA Numero: 0031 desde el listado de cobranza');
INSERT INTO fnza_lista_negra_apoderados (ci_apo, motivo, colegio, bloqueado, agno, mes) VALUES
  ('14777888-0', 'Cheque protestado', 'QRG001', 1, 2017, 5);

-- March's 10,000 over given back by a credit note on its receipt.
INSERT INTO fnza_ntcr (fecha_ingreso, usuario_ingreso, fecha_ntcr, run_apo, folio_fisico_ntcr, tipo_pago, colegio,
                       estado_ntcr, monto_ntcr) VALUES
  ('2026-03-16 09:00:00', 'ADMIN', '2026-03-16', '14777888-0', 211, 'ctdo', 'QRG001', 'aprb', 10000);
INSERT INTO fnza_detalle_ntcr (folio_ntcr, blta_rel, monto_pago, folio_dtll_rel)
  SELECT LAST_INSERT_ID(), v.folio_blta, 10000, v.folio_dtll FROM fnza_dtll_mvto v
  JOIN fnza_boletas b ON b.folio_blta = v.folio_blta WHERE b.colegio = 'QRG001' AND b.folio_blta_fisico = 2102;

-- What was paid, less what was given back, is each fee's credit; then the states, and each month row
-- (each holds one fee) its fee's amounts and state.
UPDATE fnza_detalle_mensualidad d
  JOIN (SELECT m.folio_dtll, SUM(IF(m.estado_pago = 'aprb', m.monto_pago, 0)) AS pagado, MAX(m.fech_pago) AS fecha
        FROM fnza_movimientos_mensualidad m GROUP BY m.folio_dtll) p ON p.folio_dtll = d.folio_dtll
  SET d.monto_abono = p.pagado - (SELECT COALESCE(SUM(n.monto_pago), 0) FROM fnza_detalle_ntcr n
                                  WHERE n.folio_dtll_rel = d.folio_dtll AND n.nulo = 'NO'),
      d.fech_pago = p.fecha
  WHERE d.run_alu = '23888999-5';
UPDATE fnza_detalle_mensualidad SET estado_dtll = CASE
    WHEN agno = 2026 AND mes = 6 THEN 'rpto' WHEN agno = 2026 AND mes = 7 THEN 'nula'
    WHEN agno = 2026 AND mes >= 11 THEN 'reti'
    WHEN monto_abono = monto_tot_cuota THEN 'clda' WHEN monto_abono > monto_tot_cuota THEN 'cred'
    WHEN monto_abono > 0 THEN 'abon' ELSE 'impg' END
  WHERE run_alu IN ('23888999-5', '24222111-7');
UPDATE fnza_mensualidad m
  JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens
  SET m.monto_mens = d.monto_tot_cuota, m.abono_mens = d.monto_abono, m.estado_mens = d.estado_dtll,
      m.fech_pago = d.fech_pago
  WHERE m.run_apo = '14777888-0';
