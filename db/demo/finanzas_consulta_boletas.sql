-- The receipt query's demo (Finanzas > Consultas e Informes > Consulta de Boletas): physical folios
-- 98001 to 98012 of the campus (QRB001) and of its pre-kinder company (PKB001), in every state: issued
-- with one and with two movements, annulled, refunded, one folio issued by both, and the gaps 98005,
-- 98007 and 98008 that a walk lists as "No Emitida". The family is Ignacio Peñaloza's, whose long
-- name tests the reprint's places. The 2004 receipt with its legacy line is the 2004 desk's (folio
-- 1201, finanzas/cashdesk/demo_caja_2004), the live credit-note lines the credit notes' demo's.
-- The campus's receipt states read as its office names them: an issued receipt "Cancelada", an
-- annulled one "Anulada" (the query colours its rows by these texts and its report's "Emitidas" and
-- "Nulas" select them); the other states keep their texts.
INSERT INTO fnza_cod_estado_blta (estado_blta, descripcion) VALUES ('aprb', 'Cancelada'), ('nula', 'Anulada')
  ON DUPLICATE KEY UPDATE descripcion = VALUES(descripcion);

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo) VALUES
  ('15860001-3', 'PEÑALOZA', 'ÑANCULEF DE LA FUENTE', 'IGNACIO ALEJANDRO MAXIMILIANO', 'AVENIDA LAS ACACIAS 455', '13201');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu) VALUES
  ('25860001-0', 'PEÑALOZA', 'ÑANCULEF', 'SOFÍA ANTONIA', 'F', '2015-04-02', '110', 5, '1', 1),
  ('25860002-9', 'PEÑALOZA', 'ÑANCULEF', 'TOMÁS', 'M', '2021-09-30', '996', 1, '1', 1);

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('25860001-0', '15860001-3', 2026), ('25860002-9', '15860001-3', 2026);

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_cup, ind_cont) VALUES
  ('25860001-0', 2026, '26861', '110', 5, 'SI', '1', '2025-12-10', '1111-11-11', 'SI', 0, 1),
  ('25860002-9', 2026, '26862', '996', 1, 'SI', '1', '2025-12-10', '1111-11-11', 'SI', 0, 1);

INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, monto_blta, estado_blta,
                          tipo_doc, tipo_blta, fecha_ingreso, usuario_ingreso) VALUES
  (98001, 'QRB001', '15860001-3', '25860001-0', '2026-03-04', '2026-03-04', 370000, 'aprb', 'blta', 3, '2026-03-04 09:12:00', 'CAJA1'),
  (98002, 'PKB001', '15860001-3', '25860002-9', '2026-03-04', '2026-03-04', 150000, 'aprb', 'blta', 3, '2026-03-04 09:15:00', 'CAJA1'),
  (98003, 'QRB001', '15860001-3', '25860001-0', '2026-03-05', '2026-03-06', 185000, 'nula', 'blta', 3, '2026-03-05 10:01:00', 'CAJA1'),
  (98004, 'QRB001', '15860001-3', '25860001-0', '2026-03-09', '2026-03-09', 185000, 'devo', 'blta', 3, '2026-03-09 11:40:00', 'CAJA2'),
  (98006, 'QRB001', '15860001-3', '25860001-0', '2026-04-06', '2026-04-06', 185000, 'aprb', 'blta', 3, '2026-04-06 08:55:00', 'CAJA2'),
  (98006, 'PKB001', '15860001-3', '25860002-9', '2026-04-06', '2026-04-06', 150000, 'aprb', 'blta', 3, '2026-04-06 08:58:00', 'CAJA2'),
  (98009, 'QRB001', '15860001-3', '25860001-0', '2026-05-05', '2026-05-05', 185000, 'aprb', 'blta', 3, '2026-05-05 09:30:00', 'CAJA1'),
  (98010, 'PKB001', '15860001-3', '25860002-9', '2026-05-05', '2026-05-07', 150000, 'nula', 'blta', 3, '2026-05-05 09:31:00', 'CAJA1'),
  (98011, 'QRB001', '15860001-3', '25860001-0', '2026-06-08', '2026-06-08', 185000, 'aprb', 'blta', 3, '2026-06-08 16:20:00', 'WEB'),
  (98012, 'PKB001', '15860001-3', '25860002-9', '2026-06-08', '2026-06-08', 150000, 'aprb', 'blta', 3, '2026-06-08 16:21:00', 'WEB');

-- Each issued and refunded receipt's payments: March paid with the enrolment fee on 98001, a month a
-- receipt elsewhere, June through the collection agency.
CREATE TEMPORARY TABLE demo_consulta_boletas (fisico INT, colegio VARCHAR(15), monto INT, venc DATE, proc VARCHAR(4),
                                              tipo VARCHAR(4), estado VARCHAR(4));
INSERT INTO demo_consulta_boletas VALUES
  (98001, 'QRB001', 185000, '2026-02-10', 'caja', 'ctdo', 'aprb'),
  (98001, 'QRB001', 185000, '2026-03-10', 'caja', 'chqe', 'aprb'),
  (98002, 'PKB001', 150000, '2026-03-10', 'caja', 'ctdo', 'aprb'),
  (98004, 'QRB001', 185000, '2026-04-10', 'caja', 'ctdo', 'nula'),
  (98006, 'QRB001', 185000, '2026-04-10', 'caja', 'ctdo', 'aprb'),
  (98006, 'PKB001', 150000, '2026-04-10', 'caja', 'tcre', 'aprb'),
  (98009, 'QRB001', 185000, '2026-05-10', 'caja', 'ctdo', 'aprb'),
  (98011, 'QRB001', 185000, '2026-06-10', 'icup', 'ctdo', 'aprb'),
  (98012, 'PKB001', 150000, '2026-06-10', 'icup', 'ctdo', 'aprb');

INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          fech_venc_cptos, estado_pago)
  SELECT 0, b.fecha_blta, d.proc, d.tipo, d.monto, 'esco', d.venc, d.estado
  FROM demo_consulta_boletas d JOIN fnza_boletas b ON b.folio_blta_fisico = d.fisico AND b.colegio = d.colegio
  ORDER BY d.fisico, d.colegio, d.venc;

-- Each movement has one link: the movements just made, in the same order as the rows they came from.
INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
  SELECT b.folio_blta, 0, m.folio_mvto
  FROM fnza_movimientos_mensualidad m
  JOIN fnza_boletas b ON b.fecha_blta = m.fech_pago AND b.folio_blta_fisico BETWEEN 98001 AND 98012
   AND b.tipo_doc = 'blta' AND b.estado_blta IN ('aprb', 'devo')
  JOIN demo_consulta_boletas d ON d.fisico = b.folio_blta_fisico AND d.colegio = b.colegio AND d.venc = m.fech_venc_cptos
   AND d.monto = m.monto_pago AND d.proc = m.proc_pago AND d.tipo = m.tipo_pago
  WHERE m.folio_dtll = 0 AND m.cod_concepto = 'esco'
    AND NOT EXISTS (SELECT 1 FROM fnza_dtll_mvto x WHERE x.folio_mvto = m.folio_mvto);

DROP TEMPORARY TABLE demo_consulta_boletas;
