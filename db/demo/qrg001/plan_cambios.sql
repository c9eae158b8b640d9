-- The families for the plan changes of QRG001's payment window of printed receipts (scripts/run
-- loads these rows once the demo campus is QRG001, with KALMEO_CAMPUS=QRG001).
--
-- Lorena Barraza's three children pay their 2026 fees by cheque, an enrolment fee of 175,003 and ten
-- monthly fees of 140,000 with a payment-type exemption of 6,000, except that Isidora has no
-- payment-type exemption and Amanda carries a half scholarship of 70,000 a month; Matías's March is
-- already paid. "Documentar con 10 cheques" splits Matías's year into ten cheques (his March keeping
-- what was paid on it) and Amanda's, and refuses Isidora.
--
-- Hugo Carrasco's Fernanda enrolled early for 2009: her 2009 enrolment fee was paid in December 2008
-- with her December fee of 2008, so she belongs to the 2009 early-enrolment group of the five-per-cent
-- tools and of "Recalcular Mensualidad".

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo, email) VALUES
  ('17555666-4', 'BARRAZA', 'FUENTES', 'LORENA BEATRIZ', '+56987650051', 'lorena.barraza@correo.cl'),
  ('16999000-K', 'CARRASCO', 'PINO', 'HUGO ESTEBAN', '+56987650052', 'hugo.carrasco@correo.cl');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('24777001-1', 'SOLAR', 'BARRAZA', 'MATÍAS ANDRÉS', 'M', '2011-08-19', '310', 2, '1', 1, 'SI'),
  ('24777002-K', 'SOLAR', 'BARRAZA', 'ISIDORA BELÉN', 'F', '2014-02-03', '110', 6, '1', 1, 'SI'),
  ('24777003-8', 'SOLAR', 'BARRAZA', 'AMANDA SOFÍA', 'F', '2017-11-27', '110', 3, '1', 1, 'SI'),
  ('23777888-K', 'CARRASCO', 'VIDAL', 'FERNANDA ISABEL', 'F', '2001-09-08', '310', 1, '1', 1, 'NO');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r, ind_cheq, ind_cup) VALUES
  ('24777001-1', 2026, '310', 2, 'SI', '1', '2026-01-15', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-15', '1', 0),
  ('24777002-K', 2026, '110', 6, 'SI', '1', '2026-01-15', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-15', '1', 0),
  ('24777003-8', 2026, '110', 3, 'SI', '1', '2026-01-15', '1111-11-11', 'SI', '0', '1', 'NO', 0, '2026-01-15', '1', 0),
  ('23777888-K', 2008, '110', 8, 'SI', '1', '2008-01-14', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2008-01-14', '0', 1),
  ('23777888-K', 2009, '310', 1, 'SI', '1', '2008-12-04', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2008-12-04', '0', 1);
INSERT INTO becas (run_alu, agno, tipo_beca, monto_excencion) VALUES ('24777003-8', 2026, 'SOC', '50');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('24777001-1', '17555666-4', 2026), ('24777002-K', '17555666-4', 2026), ('24777003-8', '17555666-4', 2026),
  ('23777888-K', '16999000-K', 2008), ('23777888-K', '16999000-K', 2009);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_cam, activo_alu) VALUES
  ('24777001-1', 2026, '310', 2, 'B', '2026-01-15', '2026-03-02', '1111-11-11', 'SI'),
  ('24777002-K', 2026, '110', 6, 'B', '2026-01-15', '2026-03-02', '1111-11-11', 'SI'),
  ('24777003-8', 2026, '110', 3, 'B', '2026-01-15', '2026-03-02', '1111-11-11', 'SI'),
  ('23777888-K', 2008, '110', 8, 'B', '2008-01-14', '2008-03-03', '1111-11-11', 'SI'),
  ('23777888-K', 2009, '310', 1, 'B', '2008-12-04', '2009-03-02', '1111-11-11', 'SI');

-- Each student's fees of each year: gross, payment-type and scholarship exemptions.
CREATE TEMPORARY TABLE planes_demo (ci_alu VARCHAR(12), agno SMALLINT, mes SMALLINT, bruto INT, tipo_pago INT, beca INT);
INSERT INTO planes_demo
  SELECT x.ci_alu, 2026, m.seq, IF(m.seq = 2, 175003, 140000), IF(m.seq = 2 OR x.ci_alu = '24777002-K', 0, 6000),
         IF(m.seq > 2 AND x.ci_alu = '24777003-8', 70000, 0)
  FROM apo_x_alu x JOIN seq_2_to_12 m WHERE x.rut_apo = '17555666-4' AND x.agno = 2026;
INSERT INTO planes_demo SELECT '23777888-K', 2008, seq, 90000, 0, 0 FROM seq_3_to_12;
INSERT INTO planes_demo SELECT '23777888-K', 2009, seq, IF(seq = 2, 110000, 95000), 0, 0 FROM seq_2_to_12;
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, estado_mens)
  SELECT DISTINCT x.rut_apo, 'QRG001', p.mes, p.agno, MAKEDATE(p.agno, 1) + INTERVAL (p.mes - 1) MONTH + INTERVAL 9 DAY, 'impg'
  FROM planes_demo p JOIN apo_x_alu x ON x.ci_alu = p.ci_alu AND x.agno = p.agno;
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_exen_tipo_pago, monto_exen_bca, monto_tot_cuota, monto_tot_cuota_d)
  SELECT p.ci_alu, m.folio_mens, m.colegio, IF(p.mes = 2, 'ct00', 'esco'), m.fech_venc, 'impg', p.mes, p.agno, p.bruto,
         p.tipo_pago, p.beca, p.bruto - p.tipo_pago - p.beca, p.bruto - p.tipo_pago - p.beca
  FROM planes_demo p JOIN apo_x_alu x ON x.ci_alu = p.ci_alu AND x.agno = p.agno
  JOIN fnza_mensualidad m ON m.run_apo = x.rut_apo AND m.colegio = 'QRG001' AND m.agno = p.agno AND m.mes = p.mes;
DROP TEMPORARY TABLE planes_demo;

-- The receipts: Matías's March in cash; Fernanda's December of 2008 with her 2009 enrolment fee.
CREATE TEMPORARY TABLE pagos_demo (folio_fisico INT, fecha DATE, ci_alu VARCHAR(12), rut_apo VARCHAR(12), agno SMALLINT,
                                   mes SMALLINT, monto INT);
INSERT INTO pagos_demo VALUES
  (2201, '2026-03-05', '24777001-1', '17555666-4', 2026, 3, 134000),
  (2202, '2008-12-04', '23777888-K', '16999000-K', 2008, 12, 90000),
  (2202, '2008-12-04', '23777888-K', '16999000-K', 2009, 2, 110000);
INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta,
                          fecha_pago, monto_blta)
  SELECT TIMESTAMP(fecha, '11:00:00'), 'ADMIN', folio_fisico, 'QRG001', rut_apo, ci_alu, fecha, fecha, SUM(monto)
  FROM pagos_demo GROUP BY folio_fisico, fecha, rut_apo, ci_alu ORDER BY folio_fisico;
INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          fech_venc_cptos, estado_pago)
  SELECT d.folio_dtll, p.fecha, 'caja', 'ctdo', p.monto, d.concepto, d.fech_venc, 'aprb'
  FROM pagos_demo p JOIN fnza_detalle_mensualidad d ON d.run_alu = p.ci_alu AND d.agno = p.agno AND d.mes = p.mes
  ORDER BY p.folio_fisico, p.agno, p.mes;
INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
  SELECT b.folio_blta, m.folio_dtll, m.folio_mvto FROM pagos_demo p
  JOIN fnza_boletas b ON b.colegio = 'QRG001' AND b.folio_blta_fisico = p.folio_fisico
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
  WHERE m.run_apo IN ('17555666-4', '16999000-K');
