-- The Tolvena campus's own rows (scripts/run loads them once the demo campus is QRA001, with
-- KALMEO_CAMPUS=QRA001): a family paying in UF. Tomás Castro's monthly fee is 4.6560 UF, kept in UF
-- beside its pesos, which were priced at the UF of 1 March (39,950.41: 186,009). The bank reports
-- his May paid on 7 May (db/externo/demo/pagos_uf.sql, which the network's copy holds too) for
-- 186,706 pesos, the fee at that day's UF: the electronic mass receipts bring the open fees to that
-- value before they match the payment, so it meets its month.
INSERT IGNORE INTO fnza_valor_uf (fecha, valor) VALUES ('2026-05-07', 40100.00);

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo, email) VALUES
  ('14555666-K', 'CASTRO', 'LEIVA', 'MARCELA ANDREA', '+56987650011', 'marcela.castro@correo.cl');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('23456123-5', 'CASTRO', 'ROJAS', 'TOMÁS ANDRÉS', 'M', '2016-04-02', '110', 4, '1', 1, 'NO');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r) VALUES
  ('23456123-5', 2026, '110', 4, 'SI', '1', '2026-01-12', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-12');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('23456123-5', '14555666-K', 2026);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_cam, activo_alu) VALUES
  ('23456123-5', 2026, '110', 4, 'A', '2026-01-12', '2026-03-02', '1111-11-11', 'SI');

-- His 2026 plan at the campus, March to December, each month with its detail.
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  VALUES ('14555666-K', 'QRA001', 3, 2026, '2026-03-10', 186009, 0, 'impg');
SET @mes = LAST_INSERT_ID();
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  VALUES ('23456123-5', @mes, 'QRA001', 'esco', '2026-03-10', 'impg', 3, 2026, 186009, 186009, 4.6560, 4.6560);
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  VALUES ('14555666-K', 'QRA001', 4, 2026, '2026-04-10', 186009, 0, 'impg');
SET @mes = LAST_INSERT_ID();
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  VALUES ('23456123-5', @mes, 'QRA001', 'esco', '2026-04-10', 'impg', 4, 2026, 186009, 186009, 4.6560, 4.6560);
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  VALUES ('14555666-K', 'QRA001', 5, 2026, '2026-05-10', 186009, 0, 'impg');
SET @mes = LAST_INSERT_ID();
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  VALUES ('23456123-5', @mes, 'QRA001', 'esco', '2026-05-10', 'impg', 5, 2026, 186009, 186009, 4.6560, 4.6560);
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  VALUES ('14555666-K', 'QRA001', 6, 2026, '2026-06-10', 186009, 0, 'impg');
SET @mes = LAST_INSERT_ID();
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  VALUES ('23456123-5', @mes, 'QRA001', 'esco', '2026-06-10', 'impg', 6, 2026, 186009, 186009, 4.6560, 4.6560);
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  VALUES ('14555666-K', 'QRA001', 7, 2026, '2026-07-10', 186009, 0, 'impg');
SET @mes = LAST_INSERT_ID();
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  VALUES ('23456123-5', @mes, 'QRA001', 'esco', '2026-07-10', 'impg', 7, 2026, 186009, 186009, 4.6560, 4.6560);
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  VALUES ('14555666-K', 'QRA001', 8, 2026, '2026-08-10', 186009, 0, 'impg');
SET @mes = LAST_INSERT_ID();
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  VALUES ('23456123-5', @mes, 'QRA001', 'esco', '2026-08-10', 'impg', 8, 2026, 186009, 186009, 4.6560, 4.6560);
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  VALUES ('14555666-K', 'QRA001', 9, 2026, '2026-09-10', 186009, 0, 'impg');
SET @mes = LAST_INSERT_ID();
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  VALUES ('23456123-5', @mes, 'QRA001', 'esco', '2026-09-10', 'impg', 9, 2026, 186009, 186009, 4.6560, 4.6560);
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  VALUES ('14555666-K', 'QRA001', 10, 2026, '2026-10-10', 186009, 0, 'impg');
SET @mes = LAST_INSERT_ID();
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  VALUES ('23456123-5', @mes, 'QRA001', 'esco', '2026-10-10', 'impg', 10, 2026, 186009, 186009, 4.6560, 4.6560);
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  VALUES ('14555666-K', 'QRA001', 11, 2026, '2026-11-10', 186009, 0, 'impg');
SET @mes = LAST_INSERT_ID();
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  VALUES ('23456123-5', @mes, 'QRA001', 'esco', '2026-11-10', 'impg', 11, 2026, 186009, 186009, 4.6560, 4.6560);
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  VALUES ('14555666-K', 'QRA001', 12, 2026, '2026-12-10', 186009, 0, 'impg');
SET @mes = LAST_INSERT_ID();
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  VALUES ('23456123-5', @mes, 'QRA001', 'esco', '2026-12-10', 'impg', 12, 2026, 186009, 186009, 4.6560, 4.6560);

-- The payment window's repricing on a family of two: Paula Fuentes has Ignacio and Josefa at the
-- campus, each on 5.0000 UF a month from March, priced at the UF of 1 March (39,950.41: 199,752,
-- and 399,504 a month, which is the family's 10 UF at once). At the UF of 1 April (40,000.50) each
-- fee is 200,003 but the family's 10 UF are 400,005: the peso of rounding is taken off Josefa's
-- open fees, the last by RUN; at today's UF (40,318.27) it is added to them.
INSERT IGNORE INTO fnza_valor_uf (fecha, valor) VALUES ('2026-04-01', 40000.50);

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo, email) VALUES
  ('15888999-4', 'FUENTES', 'SOTO', 'PAULA ANDREA', '+56987650021', 'paula.fuentes@correo.cl');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('24919101-9', 'FUENTES', 'VERA', 'IGNACIO ANDRÉS', 'M', '2015-08-19', '110', 5, '1', 1, 'SI'),
  ('24929202-8', 'FUENTES', 'VERA', 'JOSEFA ISIDORA', 'F', '2017-02-03', '110', 3, '1', 1, 'SI');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r) VALUES
  ('24919101-9', 2026, '110', 5, 'SI', '1', '2026-01-14', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-14'),
  ('24929202-8', 2026, '110', 3, 'SI', '1', '2026-01-14', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-14');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('24919101-9', '15888999-4', 2026), ('24929202-8', '15888999-4', 2026);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_cam, activo_alu) VALUES
  ('24919101-9', 2026, '110', 5, 'A', '2026-01-14', '2026-03-02', '1111-11-11', 'SI'),
  ('24929202-8', 2026, '110', 3, 'A', '2026-01-14', '2026-03-02', '1111-11-11', 'SI');
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  SELECT '15888999-4', 'QRA001', seq, 2026, DATE(CONCAT('2026-', seq, '-10')), 399504, 0, 'impg' FROM seq_3_to_12;
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  SELECT a.ci_alu, m.folio_mens, 'QRA001', 'esco', m.fech_venc, 'impg', m.mes, 2026, 199752, 199752, 5.0000, 5.0000
  FROM fnza_mensualidad m JOIN apo_x_alu a ON a.rut_apo = m.run_apo AND a.agno = m.agno
  WHERE m.run_apo = '15888999-4' ORDER BY m.mes, a.ci_alu;
