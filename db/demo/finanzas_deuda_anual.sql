-- The annual debt report ("Deuda anual"): the VERA GALLARDO family, enrolled for 2026, with receipts
-- whose movements are due in 2026. Receipt 97001 pays the enrolment fee and March together; 97002
-- pays April to June, and its stored payment date (2026-04-30) differs from its date, as do its
-- movements' and details', so that a run mends them. The younger sister enrolled in April and paid
-- her enrolment fee with receipt 97003. A cut-off before 28 April shows what was owed then.

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES
  ('15900001-K', 'VERA', 'GALLARDO', 'MARCELA INÉS');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('21900001-4', 'VERA', 'GALLARDO', 'MATÍAS ANDRÉS', 'M', '2009-03-21', '310', 4, '1', 1, 'SI'),
  ('21900002-2', 'VERA', 'GALLARDO', 'JOSEFA ANTONIA', 'F', '2010-08-11', '310', 3, '1', 1, 'SI');

INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        fec_mat_r) VALUES
  ('21900001-4', 2026, '310', 4, 'SI', '1', '2026-01-09', '1111-11-11', 'SI', '2026-01-09'),
  ('21900002-2', 2026, '310', 3, 'SI', '1', '2026-04-06', '1111-11-11', 'SI', '2026-04-06');

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('21900001-4', '15900001-K', 2026),
  ('21900002-2', '15900001-K', 2026);

INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, fech_venc, monto_total, monto_tot_cuota,
                                      monto_tot_cuota_d, monto_tot_cuota_UF, monto_abono, fech_pago, estado_dtll) VALUES
  ('21900001-4', 'QRB001', 'ct00', 2, 2026, '2026-02-10', 210000, 210000, 210000, 5.4, 210000, '2026-01-09', 'clda'),
  ('21900001-4', 'QRB001', 'esco', 3, 2026, '2026-03-10', 185000, 185000, 185000, 4.8, 185000, '2026-01-09', 'clda'),
  ('21900001-4', 'QRB001', 'esco', 4, 2026, '2026-04-10', 185000, 185000, 185000, 4.8, 185000, '2026-04-30', 'clda'),
  ('21900001-4', 'QRB001', 'esco', 5, 2026, '2026-05-10', 185000, 185000, 185000, 4.8, 185000, '2026-04-30', 'clda'),
  ('21900001-4', 'QRB001', 'esco', 6, 2026, '2026-06-10', 185000, 185000, 185000, 4.8, 185000, '2026-04-30', 'clda'),
  ('21900002-2', 'QRB001', 'ct00', 2, 2026, '2026-02-10', 210000, 210000, 210000, 5.4, 210000, '2026-04-06', 'clda');

INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, monto_blta, tipo_doc,
                          tipo_blta) VALUES
  (97001, 'QRB001', '15900001-K', '21900001-4', '2026-01-09', '2026-01-09', 395000, 'blta', 3),
  (97002, 'QRB001', '15900001-K', '21900001-4', '2026-04-28', '2026-04-30', 555000, 'blta', 3),
  (97003, 'QRB001', '15900001-K', '21900002-2', '2026-04-06', '2026-04-06', 210000, 'blta', 3);

INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          fech_venc_cptos, estado_pago)
  SELECT folio_dtll, fech_pago, 'caja', IF(mes < 4, 'ctdo', 'tarj'), monto_abono, concepto, fech_venc, 'aprb'
  FROM fnza_detalle_mensualidad WHERE run_alu IN ('21900001-4', '21900002-2') AND agno = 2026;

INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
  SELECT b.folio_blta, m.folio_dtll, m.folio_mvto
  FROM fnza_movimientos_mensualidad m
  JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll
  JOIN fnza_boletas b ON b.colegio6 = 'QRB001' AND b.tipo_doc = 'blta' AND b.tipo_blta = 3
   AND b.folio_blta_fisico = IF(d.run_alu = '21900002-2', 97003, IF(d.mes < 4, 97001, 97002))
  WHERE d.run_alu IN ('21900001-4', '21900002-2') AND d.agno = 2026;
