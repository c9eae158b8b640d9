-- The Quenal campus's families for the plan changes of its payment window (scripts/run loads these
-- rows once the demo campus is QRK001, with KALMEO_CAMPUS=QRK001).
--
-- Marcela Alvear's four children pay their 2026 fees by cheque, an enrolment fee of 185,007 and ten
-- monthly fees of 150,000 with a payment-type exemption of 7,500, except that Catalina has no
-- payment-type exemption, Diego's March is already paid and Emilia carries a half scholarship of
-- 75,000 a month: "Documentar con 10 cheques" splits Benjamín's and Emilia's years into ten cheques
-- and refuses Catalina and Diego.
--
-- Rodrigo Ibaceta's Tomás enrolled early for 2009: his 2009 enrolment fee was paid in December 2008
-- with his December fee of 2008, so he belongs to the 2009 early-enrolment group of the five-per-cent
-- tools and of "Recalcular Mensualidad".

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo, email) VALUES
  ('17333444-3', 'ALVEAR', 'SOTO', 'MARCELA ANDREA', '+56987650041', 'marcela.alvear@correo.cl'),
  ('16444555-0', 'IBACETA', 'LEIVA', 'RODRIGO ANTONIO', '+56987650042', 'rodrigo.ibaceta@correo.cl');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('24555001-4', 'RIQUELME', 'ALVEAR', 'BENJAMÍN ANDRÉS', 'M', '2012-03-11', '310', 1, '1', 1, 'SI'),
  ('24555002-2', 'RIQUELME', 'ALVEAR', 'CATALINA PAZ', 'F', '2014-07-21', '110', 6, '1', 1, 'SI'),
  ('24555003-0', 'RIQUELME', 'ALVEAR', 'DIEGO ALONSO', 'M', '2016-01-30', '110', 4, '1', 1, 'SI'),
  ('24555004-9', 'RIQUELME', 'ALVEAR', 'EMILIA JESÚS', 'F', '2018-10-05', '110', 2, '1', 1, 'SI'),
  ('23555666-9', 'IBACETA', 'MORA', 'TOMÁS IGNACIO', 'M', '2001-04-17', '310', 1, '1', 1, 'NO');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r, ind_cheq, ind_cup) VALUES
  ('24555001-4', 2026, '310', 1, 'SI', '1', '2026-01-12', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-12', '1', 0),
  ('24555002-2', 2026, '110', 6, 'SI', '1', '2026-01-12', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-12', '1', 0),
  ('24555003-0', 2026, '110', 4, 'SI', '1', '2026-01-12', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-12', '1', 0),
  ('24555004-9', 2026, '110', 2, 'SI', '1', '2026-01-12', '1111-11-11', 'SI', '0', '1', 'NO', 0, '2026-01-12', '1', 0),
  ('23555666-9', 2008, '110', 8, 'SI', '1', '2008-01-09', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2008-01-09', '0', 1),
  ('23555666-9', 2009, '310', 1, 'SI', '1', '2008-12-05', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2008-12-05', '0', 1);
INSERT INTO becas (run_alu, agno, tipo_beca, monto_excencion) VALUES ('24555004-9', 2026, 'SOC', '50');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('24555001-4', '17333444-3', 2026), ('24555002-2', '17333444-3', 2026), ('24555003-0', '17333444-3', 2026),
  ('24555004-9', '17333444-3', 2026), ('23555666-9', '16444555-0', 2008), ('23555666-9', '16444555-0', 2009);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_cam, activo_alu) VALUES
  ('24555001-4', 2026, '310', 1, 'A', '2026-01-12', '2026-03-02', '1111-11-11', 'SI'),
  ('24555002-2', 2026, '110', 6, 'A', '2026-01-12', '2026-03-02', '1111-11-11', 'SI'),
  ('24555003-0', 2026, '110', 4, 'A', '2026-01-12', '2026-03-02', '1111-11-11', 'SI'),
  ('24555004-9', 2026, '110', 2, 'A', '2026-01-12', '2026-03-02', '1111-11-11', 'SI'),
  ('23555666-9', 2008, '110', 8, 'A', '2008-01-09', '2008-03-03', '1111-11-11', 'SI'),
  ('23555666-9', 2009, '310', 1, 'A', '2008-12-05', '2009-03-02', '1111-11-11', 'SI');

-- Each student's fees of each year: gross, payment-type and scholarship exemptions.
CREATE TEMPORARY TABLE planes_demo (ci_alu VARCHAR(12), agno SMALLINT, mes SMALLINT, bruto INT, tipo_pago INT, beca INT);
INSERT INTO planes_demo
  SELECT x.ci_alu, 2026, m.seq, IF(m.seq = 2, 185007, 150000), IF(m.seq = 2 OR x.ci_alu = '24555002-2', 0, 7500),
         IF(m.seq > 2 AND x.ci_alu = '24555004-9', 75000, 0)
  FROM apo_x_alu x JOIN seq_2_to_12 m WHERE x.rut_apo = '17333444-3' AND x.agno = 2026;
INSERT INTO planes_demo SELECT '23555666-9', 2008, seq, 95000, 0, 0 FROM seq_3_to_12;
INSERT INTO planes_demo SELECT '23555666-9', 2009, seq, IF(seq = 2, 120000, 100000), 0, 0 FROM seq_2_to_12;
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, estado_mens)
  SELECT DISTINCT x.rut_apo, 'QRK001', p.mes, p.agno, MAKEDATE(p.agno, 1) + INTERVAL (p.mes - 1) MONTH + INTERVAL 9 DAY, 'impg'
  FROM planes_demo p JOIN apo_x_alu x ON x.ci_alu = p.ci_alu AND x.agno = p.agno;
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_exen_tipo_pago, monto_exen_bca, monto_tot_cuota, monto_tot_cuota_d)
  SELECT p.ci_alu, m.folio_mens, m.colegio, IF(p.mes = 2, 'ct00', 'esco'), m.fech_venc, 'impg', p.mes, p.agno, p.bruto,
         p.tipo_pago, p.beca, p.bruto - p.tipo_pago - p.beca, p.bruto - p.tipo_pago - p.beca
  FROM planes_demo p JOIN apo_x_alu x ON x.ci_alu = p.ci_alu AND x.agno = p.agno
  JOIN fnza_mensualidad m ON m.run_apo = x.rut_apo AND m.colegio = 'QRK001' AND m.agno = p.agno AND m.mes = p.mes;
DROP TEMPORARY TABLE planes_demo;

-- The receipts: Diego's March in cash; Tomás's December of 2008 with his 2009 enrolment fee.
CREATE TEMPORARY TABLE pagos_demo (folio_fisico INT, fecha DATE, ci_alu VARCHAR(12), rut_apo VARCHAR(12), agno SMALLINT,
                                   mes SMALLINT, monto INT);
INSERT INTO pagos_demo VALUES
  (3201, '2026-03-04', '24555003-0', '17333444-3', 2026, 3, 142500),
  (3202, '2008-12-05', '23555666-9', '16444555-0', 2008, 12, 95000),
  (3202, '2008-12-05', '23555666-9', '16444555-0', 2009, 2, 120000);
INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta,
                          fecha_pago, monto_blta)
  SELECT TIMESTAMP(fecha, '11:00:00'), 'ADMIN', folio_fisico, 'QRK001', rut_apo, ci_alu, fecha, fecha, SUM(monto)
  FROM pagos_demo GROUP BY folio_fisico, fecha, rut_apo, ci_alu ORDER BY folio_fisico;
INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          fech_venc_cptos, estado_pago)
  SELECT d.folio_dtll, p.fecha, 'caja', 'ctdo', p.monto, d.concepto, d.fech_venc, 'aprb'
  FROM pagos_demo p JOIN fnza_detalle_mensualidad d ON d.run_alu = p.ci_alu AND d.agno = p.agno AND d.mes = p.mes
  ORDER BY p.folio_fisico, p.agno, p.mes;
INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
  SELECT b.folio_blta, m.folio_dtll, m.folio_mvto FROM pagos_demo p
  JOIN fnza_boletas b ON b.colegio = 'QRK001' AND b.folio_blta_fisico = p.folio_fisico
  JOIN fnza_detalle_mensualidad d ON d.run_alu = p.ci_alu AND d.agno = p.agno AND d.mes = p.mes
  JOIN fnza_movimientos_mensualidad m ON m.folio_dtll = d.folio_dtll AND m.fech_pago = p.fecha;
INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, Fecha, Hora, ci_alu, run_apo, accion, accion_detalle,
                                folio_inicial, folio_final)
  SELECT DISTINCT 'ADMIN', 'Administrador', fecha, '11:00:00', ci_alu, rut_apo, 'Crear Boleta',
         CONCAT('Se ha creado la boleta ', folio_fisico), folio_fisico, folio_fisico
  FROM pagos_demo;
UPDATE fnza_detalle_mensualidad d JOIN pagos_demo p ON p.ci_alu = d.run_alu AND p.agno = d.agno AND p.mes = d.mes
  SET d.monto_abono = p.monto, d.fech_pago = p.fecha, d.estado_dtll = 'clda';
DROP TEMPORARY TABLE pagos_demo;

-- Each month row holds the sum of its fees, in the state their amounts give.
UPDATE fnza_mensualidad m
  JOIN (SELECT folio_mens, SUM(monto_tot_cuota) AS neto, SUM(monto_abono) AS abono FROM fnza_detalle_mensualidad
        GROUP BY folio_mens) s ON s.folio_mens = m.folio_mens
  SET m.monto_mens = s.neto, m.monto_mens_d = s.neto, m.abono_mens = s.abono,
      m.estado_mens = CASE WHEN s.abono = s.neto THEN 'clda' WHEN s.abono > 0 THEN 'abon' ELSE 'impg' END
  WHERE m.run_apo IN ('17333444-3', '16444555-0');
