-- Payments by course ("Pagos por Curso"): a year of fees and receipts of 2026 in three basic
-- courses of their own (6º P, 7º P, 8º P) and a pre-kinder course (1º P) whose fees are the
-- annex's (QRB001A). Enrolment fee 150,000, monthly fees 120,000 due on the 10th; receipts 88601
-- to 88626, all paid in cash at campus QRB001.
--   6º P  Sofía Araya (full scholarship): every month exempt; March's receipt 88601 carries a
--         movement of 0, so March shows it; May's exemption is 100,000 of 120,000 (20,000 paid with
--         88603), so May's exemption shows 0.
--         Diego Bustos: March to June paid one receipt each; July's first receipt 88609 was
--         annulled and paid again with 88610, together with August; September paid in part (88611).
--         Valentina Castro (half scholarship): her enrolment fee paid in part (88612); March to May
--         on one receipt (88613).
--   7º P  Matías Díaz (free third, 30%): May's receipt 88616 was refunded, so May shows no folio.
--         Isidora Espinoza, withdrawn on 15 June: July and August paid in advance (88620) but
--         not shown.
--         Tomás Fuentes, enrolled twice: first in 7º P (9 January), again in 8º P (2 April); the
--         report keeps his later enrolment.
--   8º P  Martina González: June wholly exempt (sibling), its receipt 88623 carries 0 for it.
--   1º P  Joaquín Herrera (pre-kinder, half scholarship): his fees are the annex's, left out of the
--         Ministry's reports.

INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2026, '110', 6, 'P', '', '', '1', 45, 'NO'),
  (2026, '110', 7, 'P', '', '', '1', 45, 'NO'),
  (2026, '110', 8, 'P', '', '', '1', 45, 'NO'),
  (2026, '996', 1, 'P', '', '', '2', 30, 'NO');

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo) VALUES
  ('15881001-8', 'ARAYA', 'MOLINA', 'CAROLINA ANDREA', 'PASAJE LOS OLIVOS 120', '13201'),
  ('15881002-6', 'BUSTOS', 'LEIVA', 'RODRIGO ANTONIO', 'AVENIDA CONCHA Y TORO 2210', '13201'),
  ('15881003-4', 'CASTRO', 'PINO', 'MARCELA IVONNE', 'CALLE EYZAGUIRRE 655', '13201'),
  ('15881004-2', 'DIAZ', 'SOTO', 'FRANCISCO JAVIER', 'PASAJE LAS ACACIAS 89', '13201'),
  ('15881005-0', 'ESPINOZA', 'ROJAS', 'PAULA ANDREA', 'AVENIDA GABRIELA 1430', '13201'),
  ('15881006-9', 'FUENTES', 'VERA', 'CLAUDIO ANDRES', 'CALLE SAN CARLOS 301', '13201'),
  ('15881007-7', 'GONZALEZ', 'TAPIA', 'LORENA BEATRIZ', 'PASAJE EL ROBLE 44', '13201'),
  ('15881008-5', 'HERRERA', 'MUÑOZ', 'JAVIERA PAZ', 'AVENIDA LOS AROMOS 1610', '13201');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu) VALUES
  ('25881001-5', 'ARAYA', 'MOLINA', 'SOFIA ANTONIA', 'F', '2014-04-02', '110', 6, '1', 1),
  ('25881002-3', 'BUSTOS', 'LEIVA', 'DIEGO ALONSO', 'M', '2014-07-19', '110', 6, '1', 1),
  ('25881003-1', 'CASTRO', 'PINO', 'VALENTINA BELEN', 'F', '2014-01-30', '110', 6, '1', 1),
  ('25881004-K', 'DIAZ', 'SOTO', 'MATIAS IGNACIO', 'M', '2013-09-11', '110', 7, '1', 1),
  ('25881005-8', 'ESPINOZA', 'ROJAS', 'ISIDORA JAVIERA', 'F', '2013-03-25', '110', 7, '1', 1),
  ('25881006-6', 'FUENTES', 'VERA', 'TOMAS BENJAMIN', 'M', '2012-11-08', '110', 8, '1', 1),
  ('25881007-4', 'GONZALEZ', 'TAPIA', 'MARTINA FERNANDA', 'F', '2012-06-14', '110', 8, '1', 1),
  ('25881008-2', 'HERRERA', 'MUÑOZ', 'JOAQUIN ALEJANDRO', 'M', '2021-08-03', '996', 1, '2', 1);

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('25881001-5', '15881001-8', 2026), ('25881002-3', '15881002-6', 2026), ('25881003-1', '15881003-4', 2026),
  ('25881004-K', '15881004-2', 2026), ('25881005-8', '15881005-0', 2026), ('25881006-6', '15881006-9', 2026),
  ('25881007-4', '15881007-7', 2026), ('25881008-2', '15881008-5', 2026);

INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por) VALUES
  ('25881001-5', 2026, '110', 6, 'SI', '1', '2026-01-07', '1111-11-11', 'SI', '1', '0', 'NO', 0),
  ('25881002-3', 2026, '110', 6, 'SI', '1', '2026-01-07', '1111-11-11', 'SI', '0', '0', 'NO', 0),
  ('25881003-1', 2026, '110', 6, 'SI', '1', '2026-01-08', '1111-11-11', 'SI', '0', '1', 'NO', 0),
  ('25881004-K', 2026, '110', 7, 'SI', '1', '2026-01-08', '1111-11-11', 'SI', '0', '0', 'SI', 30),
  ('25881005-8', 2026, '110', 7, 'NO', '1', '2026-01-08', '2026-06-15', 'SI', '0', '0', 'NO', 0),
  ('25881006-6', 2026, '110', 7, 'SI', '1', '2026-01-09', '1111-11-11', 'SI', '0', '0', 'NO', 0),
  ('25881006-6', 2026, '110', 8, 'SI', '1', '2026-04-02', '1111-11-11', 'SI', '0', '0', 'NO', 0),
  ('25881007-4', 2026, '110', 8, 'SI', '1', '2026-01-09', '1111-11-11', 'SI', '0', '0', 'NO', 0),
  ('25881008-2', 2026, '996', 1, 'SI', '2', '2026-01-12', '1111-11-11', 'SI', '0', '1', 'NO', 0);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES
  ('25881001-5', 2026, '110', 6, 'P', '2026-01-07', '1111-11-11', 'SI'),
  ('25881002-3', 2026, '110', 6, 'P', '2026-01-07', '1111-11-11', 'SI'),
  ('25881003-1', 2026, '110', 6, 'P', '2026-01-08', '1111-11-11', 'SI'),
  ('25881004-K', 2026, '110', 7, 'P', '2026-01-08', '1111-11-11', 'SI'),
  ('25881005-8', 2026, '110', 7, 'P', '2026-01-08', '1111-11-11', 'NO'),
  ('25881006-6', 2026, '110', 7, 'P', '2026-01-09', '1111-11-11', 'SI'),
  ('25881006-6', 2026, '110', 8, 'P', '2026-04-02', '1111-11-11', 'SI'),
  ('25881007-4', 2026, '110', 8, 'P', '2026-01-09', '1111-11-11', 'SI'),
  ('25881008-2', 2026, '996', 1, 'P', '2026-01-12', '1111-11-11', 'SI');

-- The fee details: what each month is, its exemptions and what was credited.
CREATE TEMPORARY TABLE demo_ppc_cuotas (run_alu VARCHAR(15), run_apo VARCHAR(15), colegio VARCHAR(15),
                                        concepto VARCHAR(10), mes SMALLINT, total INT, bca INT, hno INT, abono INT,
                                        pago DATE);
INSERT INTO demo_ppc_cuotas VALUES
  ('25881001-5', '15881001-8', 'QRB001', 'ct00', 2, 150000, 0, 0, 150000, '2026-01-07'),
  ('25881001-5', '15881001-8', 'QRB001', 'esco', 3, 120000, 120000, 0, 0, '2026-03-04'),
  ('25881001-5', '15881001-8', 'QRB001', 'esco', 4, 120000, 120000, 0, 0, '0000-00-00'),
  ('25881001-5', '15881001-8', 'QRB001', 'esco', 5, 120000, 100000, 0, 20000, '2026-05-06'),
  ('25881001-5', '15881001-8', 'QRB001', 'esco', 6, 120000, 120000, 0, 0, '0000-00-00'),
  ('25881001-5', '15881001-8', 'QRB001', 'esco', 7, 120000, 120000, 0, 0, '0000-00-00'),
  ('25881001-5', '15881001-8', 'QRB001', 'esco', 8, 120000, 120000, 0, 0, '0000-00-00'),
  ('25881001-5', '15881001-8', 'QRB001', 'esco', 9, 120000, 120000, 0, 0, '0000-00-00'),
  ('25881001-5', '15881001-8', 'QRB001', 'esco', 10, 120000, 120000, 0, 0, '0000-00-00'),
  ('25881001-5', '15881001-8', 'QRB001', 'esco', 11, 120000, 120000, 0, 0, '0000-00-00'),
  ('25881001-5', '15881001-8', 'QRB001', 'esco', 12, 120000, 120000, 0, 0, '0000-00-00'),
  ('25881002-3', '15881002-6', 'QRB001', 'ct00', 2, 150000, 0, 0, 150000, '2026-01-07'),
  ('25881002-3', '15881002-6', 'QRB001', 'esco', 3, 120000, 0, 0, 120000, '2026-03-06'),
  ('25881002-3', '15881002-6', 'QRB001', 'esco', 4, 120000, 0, 0, 120000, '2026-04-08'),
  ('25881002-3', '15881002-6', 'QRB001', 'esco', 5, 120000, 0, 0, 120000, '2026-05-07'),
  ('25881002-3', '15881002-6', 'QRB001', 'esco', 6, 120000, 0, 0, 120000, '2026-06-09'),
  ('25881002-3', '15881002-6', 'QRB001', 'esco', 7, 120000, 0, 0, 120000, '2026-07-14'),
  ('25881002-3', '15881002-6', 'QRB001', 'esco', 8, 120000, 0, 0, 120000, '2026-07-14'),
  ('25881002-3', '15881002-6', 'QRB001', 'esco', 9, 120000, 0, 0, 60000, '2026-09-10'),
  ('25881002-3', '15881002-6', 'QRB001', 'esco', 10, 120000, 0, 0, 0, '0000-00-00'),
  ('25881002-3', '15881002-6', 'QRB001', 'esco', 11, 120000, 0, 0, 0, '0000-00-00'),
  ('25881002-3', '15881002-6', 'QRB001', 'esco', 12, 120000, 0, 0, 0, '0000-00-00'),
  ('25881003-1', '15881003-4', 'QRB001', 'ct00', 2, 150000, 0, 0, 75000, '2026-01-08'),
  ('25881003-1', '15881003-4', 'QRB001', 'esco', 3, 120000, 60000, 0, 60000, '2026-03-09'),
  ('25881003-1', '15881003-4', 'QRB001', 'esco', 4, 120000, 60000, 0, 60000, '2026-03-09'),
  ('25881003-1', '15881003-4', 'QRB001', 'esco', 5, 120000, 60000, 0, 60000, '2026-03-09'),
  ('25881003-1', '15881003-4', 'QRB001', 'esco', 6, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881003-1', '15881003-4', 'QRB001', 'esco', 7, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881003-1', '15881003-4', 'QRB001', 'esco', 8, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881003-1', '15881003-4', 'QRB001', 'esco', 9, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881003-1', '15881003-4', 'QRB001', 'esco', 10, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881003-1', '15881003-4', 'QRB001', 'esco', 11, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881003-1', '15881003-4', 'QRB001', 'esco', 12, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881004-K', '15881004-2', 'QRB001', 'ct00', 2, 150000, 0, 0, 150000, '2026-01-08'),
  ('25881004-K', '15881004-2', 'QRB001', 'esco', 3, 120000, 36000, 0, 84000, '2026-03-05'),
  ('25881004-K', '15881004-2', 'QRB001', 'esco', 4, 120000, 36000, 0, 84000, '2026-03-05'),
  ('25881004-K', '15881004-2', 'QRB001', 'esco', 5, 120000, 36000, 0, 0, '0000-00-00'),
  ('25881004-K', '15881004-2', 'QRB001', 'esco', 6, 120000, 36000, 0, 84000, '2026-06-08'),
  ('25881004-K', '15881004-2', 'QRB001', 'esco', 7, 120000, 36000, 0, 0, '0000-00-00'),
  ('25881004-K', '15881004-2', 'QRB001', 'esco', 8, 120000, 36000, 0, 0, '0000-00-00'),
  ('25881004-K', '15881004-2', 'QRB001', 'esco', 9, 120000, 36000, 0, 0, '0000-00-00'),
  ('25881004-K', '15881004-2', 'QRB001', 'esco', 10, 120000, 36000, 0, 0, '0000-00-00'),
  ('25881004-K', '15881004-2', 'QRB001', 'esco', 11, 120000, 36000, 0, 0, '0000-00-00'),
  ('25881004-K', '15881004-2', 'QRB001', 'esco', 12, 120000, 36000, 0, 0, '0000-00-00'),
  ('25881005-8', '15881005-0', 'QRB001', 'ct00', 2, 150000, 0, 0, 150000, '2026-01-08'),
  ('25881005-8', '15881005-0', 'QRB001', 'esco', 3, 120000, 0, 0, 120000, '2026-03-10'),
  ('25881005-8', '15881005-0', 'QRB001', 'esco', 4, 120000, 0, 0, 120000, '2026-03-10'),
  ('25881005-8', '15881005-0', 'QRB001', 'esco', 5, 120000, 0, 0, 120000, '2026-03-10'),
  ('25881005-8', '15881005-0', 'QRB001', 'esco', 6, 120000, 0, 0, 120000, '2026-03-10'),
  ('25881005-8', '15881005-0', 'QRB001', 'esco', 7, 120000, 0, 0, 120000, '2026-05-12'),
  ('25881005-8', '15881005-0', 'QRB001', 'esco', 8, 120000, 0, 0, 120000, '2026-05-12'),
  ('25881006-6', '15881006-9', 'QRB001', 'ct00', 2, 150000, 0, 0, 150000, '2026-01-09'),
  ('25881006-6', '15881006-9', 'QRB001', 'esco', 3, 120000, 0, 0, 120000, '2026-03-09'),
  ('25881006-6', '15881006-9', 'QRB001', 'esco', 4, 120000, 0, 0, 120000, '2026-03-09'),
  ('25881006-6', '15881006-9', 'QRB001', 'esco', 5, 120000, 0, 0, 0, '0000-00-00'),
  ('25881006-6', '15881006-9', 'QRB001', 'esco', 6, 120000, 0, 0, 0, '0000-00-00'),
  ('25881006-6', '15881006-9', 'QRB001', 'esco', 7, 120000, 0, 0, 0, '0000-00-00'),
  ('25881006-6', '15881006-9', 'QRB001', 'esco', 8, 120000, 0, 0, 0, '0000-00-00'),
  ('25881006-6', '15881006-9', 'QRB001', 'esco', 9, 120000, 0, 0, 0, '0000-00-00'),
  ('25881006-6', '15881006-9', 'QRB001', 'esco', 10, 120000, 0, 0, 0, '0000-00-00'),
  ('25881006-6', '15881006-9', 'QRB001', 'esco', 11, 120000, 0, 0, 0, '0000-00-00'),
  ('25881006-6', '15881006-9', 'QRB001', 'esco', 12, 120000, 0, 0, 0, '0000-00-00'),
  ('25881007-4', '15881007-7', 'QRB001', 'ct00', 2, 150000, 0, 0, 150000, '2026-01-09'),
  ('25881007-4', '15881007-7', 'QRB001', 'esco', 3, 120000, 0, 0, 120000, '2026-03-11'),
  ('25881007-4', '15881007-7', 'QRB001', 'esco', 4, 120000, 0, 0, 120000, '2026-03-11'),
  ('25881007-4', '15881007-7', 'QRB001', 'esco', 5, 120000, 0, 0, 120000, '2026-05-08'),
  ('25881007-4', '15881007-7', 'QRB001', 'esco', 6, 120000, 0, 120000, 0, '2026-05-08'),
  ('25881007-4', '15881007-7', 'QRB001', 'esco', 7, 120000, 0, 0, 120000, '2026-07-09'),
  ('25881007-4', '15881007-7', 'QRB001', 'esco', 8, 120000, 0, 0, 120000, '2026-08-10'),
  ('25881007-4', '15881007-7', 'QRB001', 'esco', 9, 120000, 0, 0, 120000, '2026-09-09'),
  ('25881007-4', '15881007-7', 'QRB001', 'esco', 10, 120000, 0, 0, 120000, '2026-10-08'),
  ('25881007-4', '15881007-7', 'QRB001', 'esco', 11, 120000, 0, 0, 0, '0000-00-00'),
  ('25881007-4', '15881007-7', 'QRB001', 'esco', 12, 120000, 0, 0, 0, '0000-00-00'),
  ('25881008-2', '15881008-5', 'QRB001A', 'ct00', 2, 150000, 0, 0, 150000, '2026-01-12'),
  ('25881008-2', '15881008-5', 'QRB001A', 'esco', 3, 120000, 60000, 0, 60000, '2026-03-10'),
  ('25881008-2', '15881008-5', 'QRB001A', 'esco', 4, 120000, 60000, 0, 60000, '2026-03-10'),
  ('25881008-2', '15881008-5', 'QRB001A', 'esco', 5, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881008-2', '15881008-5', 'QRB001A', 'esco', 6, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881008-2', '15881008-5', 'QRB001A', 'esco', 7, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881008-2', '15881008-5', 'QRB001A', 'esco', 8, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881008-2', '15881008-5', 'QRB001A', 'esco', 9, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881008-2', '15881008-5', 'QRB001A', 'esco', 10, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881008-2', '15881008-5', 'QRB001A', 'esco', 11, 120000, 60000, 0, 0, '0000-00-00'),
  ('25881008-2', '15881008-5', 'QRB001A', 'esco', 12, 120000, 60000, 0, 0, '0000-00-00');

-- The enrolment fee falls due in January, the monthly fees on the 10th of their month.
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, monto_mens_d, abono_mens, estado_mens,
                              fech_pago)
  SELECT run_apo, colegio, mes, 2026, IF(mes = 2, '2026-01-10', MAKEDATE(2026, 1) + INTERVAL (mes - 1) MONTH + INTERVAL 9 DAY),
         SUM(total - bca - hno), SUM(total - bca - hno), SUM(abono),
         IF(SUM(abono) >= SUM(total - bca - hno), 'clda', IF(SUM(abono) > 0, 'abon', 'impg')), MAX(pago)
  FROM demo_ppc_cuotas GROUP BY run_apo, colegio, mes;

INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_exen_bca, monto_exen_hno, monto_tot_cuota, monto_tot_cuota_d, monto_abono,
                                      fech_pago, estado_dtll)
  SELECT m.folio_mens, c.run_alu, c.colegio, c.concepto, c.mes, 2026, m.fech_venc, c.total, c.bca, c.hno,
         c.total - c.bca - c.hno, c.total - c.bca - c.hno, c.abono, c.pago,
         IF(c.abono >= c.total - c.bca - c.hno, 'clda', IF(c.abono > 0, 'abon', 'impg'))
  FROM demo_ppc_cuotas c
  JOIN fnza_mensualidad m ON m.run_apo = c.run_apo AND m.colegio = c.colegio AND m.mes = c.mes AND m.agno = 2026;

-- The receipts: what each paid of each fee detail, in the receipt's state.
CREATE TEMPORARY TABLE demo_ppc_pagos (fisico INT, run_alu VARCHAR(15), concepto VARCHAR(10), mes SMALLINT, monto INT,
                                       fecha DATE, estado VARCHAR(4));
INSERT INTO demo_ppc_pagos VALUES
  (88601, '25881001-5', 'esco', 3, 0, '2026-03-04', 'aprb'),
  (88602, '25881001-5', 'ct00', 2, 150000, '2026-01-07', 'aprb'),
  (88603, '25881001-5', 'esco', 5, 20000, '2026-05-06', 'aprb'),
  (88604, '25881002-3', 'ct00', 2, 150000, '2026-01-07', 'aprb'),
  (88605, '25881002-3', 'esco', 3, 120000, '2026-03-06', 'aprb'),
  (88606, '25881002-3', 'esco', 4, 120000, '2026-04-08', 'aprb'),
  (88607, '25881002-3', 'esco', 5, 120000, '2026-05-07', 'aprb'),
  (88608, '25881002-3', 'esco', 6, 120000, '2026-06-09', 'aprb'),
  (88609, '25881002-3', 'esco', 7, 120000, '2026-07-08', 'nula'),
  (88610, '25881002-3', 'esco', 7, 120000, '2026-07-14', 'aprb'),
  (88610, '25881002-3', 'esco', 8, 120000, '2026-07-14', 'aprb'),
  (88611, '25881002-3', 'esco', 9, 60000, '2026-09-10', 'aprb'),
  (88612, '25881003-1', 'ct00', 2, 75000, '2026-01-08', 'aprb'),
  (88613, '25881003-1', 'esco', 3, 60000, '2026-03-09', 'aprb'),
  (88613, '25881003-1', 'esco', 4, 60000, '2026-03-09', 'aprb'),
  (88613, '25881003-1', 'esco', 5, 60000, '2026-03-09', 'aprb'),
  (88614, '25881004-K', 'ct00', 2, 150000, '2026-01-08', 'aprb'),
  (88615, '25881004-K', 'esco', 3, 84000, '2026-03-05', 'aprb'),
  (88615, '25881004-K', 'esco', 4, 84000, '2026-03-05', 'aprb'),
  (88616, '25881004-K', 'esco', 5, 84000, '2026-05-06', 'devo'),
  (88617, '25881004-K', 'esco', 6, 84000, '2026-06-08', 'aprb'),
  (88618, '25881005-8', 'ct00', 2, 150000, '2026-01-08', 'aprb'),
  (88619, '25881005-8', 'esco', 3, 120000, '2026-03-10', 'aprb'),
  (88619, '25881005-8', 'esco', 4, 120000, '2026-03-10', 'aprb'),
  (88619, '25881005-8', 'esco', 5, 120000, '2026-03-10', 'aprb'),
  (88619, '25881005-8', 'esco', 6, 120000, '2026-03-10', 'aprb'),
  (88620, '25881005-8', 'esco', 7, 120000, '2026-05-12', 'aprb'),
  (88620, '25881005-8', 'esco', 8, 120000, '2026-05-12', 'aprb'),
  (88621, '25881006-6', 'ct00', 2, 150000, '2026-01-09', 'aprb'),
  (88622, '25881006-6', 'esco', 3, 120000, '2026-03-09', 'aprb'),
  (88622, '25881006-6', 'esco', 4, 120000, '2026-03-09', 'aprb'),
  (88624, '25881007-4', 'ct00', 2, 150000, '2026-01-09', 'aprb'),
  (88624, '25881007-4', 'esco', 3, 120000, '2026-01-09', 'aprb'),
  (88624, '25881007-4', 'esco', 4, 120000, '2026-01-09', 'aprb'),
  (88623, '25881007-4', 'esco', 5, 120000, '2026-05-08', 'aprb'),
  (88623, '25881007-4', 'esco', 6, 0, '2026-05-08', 'aprb'),
  (88625, '25881007-4', 'esco', 7, 120000, '2026-07-09', 'aprb'),
  (88625, '25881007-4', 'esco', 8, 120000, '2026-08-10', 'aprb'),
  (88625, '25881007-4', 'esco', 9, 120000, '2026-09-09', 'aprb'),
  (88625, '25881007-4', 'esco', 10, 120000, '2026-10-08', 'aprb'),
  (88626, '25881008-2', 'ct00', 2, 150000, '2026-01-12', 'aprb'),
  (88626, '25881008-2', 'esco', 3, 60000, '2026-03-10', 'aprb'),
  (88626, '25881008-2', 'esco', 4, 60000, '2026-03-10', 'aprb');

INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, monto_blta, estado_blta,
                          tipo_doc, tipo_blta, usuario_ingreso, fecha_ingreso)
  SELECT p.fisico, MIN(c.colegio), MIN(c.run_apo), p.run_alu, MIN(p.fecha), MIN(p.fecha), SUM(p.monto), MIN(p.estado),
         'blta', 3, 'CAJA1', MIN(p.fecha)
  FROM demo_ppc_pagos p
  JOIN demo_ppc_cuotas c ON c.run_alu = p.run_alu AND c.concepto = p.concepto AND c.mes = p.mes
  GROUP BY p.fisico, p.run_alu;

INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
                                          fech_venc_cptos, estado_pago)
  SELECT d.folio_dtll, p.fecha, 'caja', 'ctdo', p.monto, p.concepto, d.fech_venc, IF(p.estado = 'aprb', 'aprb', 'nula')
  FROM demo_ppc_pagos p
  JOIN fnza_detalle_mensualidad d ON d.run_alu = p.run_alu AND d.concepto = p.concepto AND d.mes = p.mes AND d.agno = 2026
  ORDER BY p.fisico, p.mes;

-- Each payment of these details is one movement: a detail paid twice was paid on two dates.
INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)
  SELECT b.folio_blta, d.folio_dtll, mv.folio_mvto
  FROM demo_ppc_pagos p
  JOIN fnza_detalle_mensualidad d ON d.run_alu = p.run_alu AND d.concepto = p.concepto AND d.mes = p.mes AND d.agno = 2026
  JOIN fnza_movimientos_mensualidad mv ON mv.folio_dtll = d.folio_dtll AND mv.fech_pago = p.fecha
  JOIN fnza_boletas b ON b.colegio6 = 'QRB001' AND b.tipo_doc = 'blta' AND b.tipo_blta = 3 AND b.folio_blta_fisico = p.fisico;

INSERT INTO fnza_devoluciones (monto, run_apo, glosa, run_alu, folio_blta, colegio, usuario, usuario_nombre, fecha)
  SELECT 84000, '15881004-2', 4, '25881004-K', folio_blta, 'QRB001', 'CAJA1', 'Cajera de la demostración', '2026-05-20'
  FROM fnza_boletas WHERE colegio6 = 'QRB001' AND tipo_doc = 'blta' AND folio_blta_fisico = 88616;

DROP TEMPORARY TABLE demo_ppc_pagos;
DROP TEMPORARY TABLE demo_ppc_cuotas;
