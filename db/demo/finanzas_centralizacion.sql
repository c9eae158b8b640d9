-- "Provisión Softland": the accounts of the payment forms the journal posts, and next
-- year's enrolments recorded in the last days (two brothers of one guardian and a student whose
-- accounting copy of the guardian names the other parent), with their fee plans, for the provision
-- and auxiliaries files. The journal reads the month's receipts of the sales-book demo.

INSERT IGNORE INTO fnza_cod_forma_pago (forma_pago, descripcion) VALUES
  ('ctdo', 'Efectivo'), ('chqe', 'Cheques'), ('tran', 'Transferencia'), ('tcre', 'Tarjeta de crédito'),
  ('tdeb', 'Tarjeta de débito');
UPDATE fnza_cod_forma_pago f
  JOIN (SELECT 'ctdo' AS forma, '1-01-01-01' AS h, '1-10-40-01' AS d, 'INGRESO CAJA EFECTIVO' AS texto,
               'EF' AS tipo, NULL AS nro
        UNION ALL SELECT 'chqe', '1-01-05-01', '1-10-40-01', 'INGRESO CAJA CHEQUE', 'CH', NULL
        UNION ALL SELECT 'tran', '1-01-02-04', '1-10-40-01', 'TRANSFERENCIA BANCO DE CHILE', 'TR', '1020'
        UNION ALL SELECT 'tcre', '1-01-02-05', '1-10-40-01', 'TARJETA DE CRÉDITO TRANSBANK', 'TC', '1021'
        UNION ALL SELECT 'tdeb', '1-01-02-05', '1-10-40-01', 'TARJETA DE DÉBITO TRANSBANK', 'TD', '1022') c
    ON c.forma = f.forma_pago
  SET f.cta_h = c.h, f.cta_d = c.d, f.descripcion_movimiento = c.texto, f.tipo_conciliacion = c.tipo,
      f.nro_conciliacion = c.nro;

-- Today's UF, which the provision of QRA001 reads, is the QRA001 campus demo's (qra001/pago_mensualidades.sql).

INSERT IGNORE INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo) VALUES
  ('16400201-2', 'MUÑOZ', 'ARAYA', 'PATRICIA ELENA', 'Av. Ñuble 1450, depto 32'),
  ('16400202-0', 'CÁCERES', 'TORO', 'JORGE LUIS', 'Los Aromos 77');
INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra,
                                cod_jor, matriculado_alu, ind_hermano) VALUES
  ('24500301-3', 'CÁCERES', 'MUÑOZ', 'IGNACIO', 'M', '2014-05-14', '110', 6, '1', 1, 'SI'),
  ('24500302-1', 'CÁCERES', 'MUÑOZ', 'FLORENCIA', 'F', '2018-09-02', '110', 2, '1', 1, 'SI'),
  ('24500303-K', 'PEÑA', 'SOTO', 'AGUSTÍN', 'M', '2016-01-20', '110', 4, '1', 1, 'NO');
INSERT IGNORE INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro,
                               confirmado, ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r) VALUES
  ('24500301-3', YEAR(CURDATE()) + 1, '110', 6, 'SI', '1', CURDATE(), '1111-11-11', 'SI', '0', '0', 'NO', 0, CURDATE()),
  ('24500302-1', YEAR(CURDATE()) + 1, '110', 2, 'SI', '1', CURDATE() - INTERVAL 2 DAY, '1111-11-11', 'SI', '0', '0',
   'NO', 0, CURDATE() - INTERVAL 2 DAY),
  ('24500303-K', YEAR(CURDATE()) + 1, '110', 4, 'SI', '1', CURDATE() - INTERVAL 5 DAY, '1111-11-11', 'SI', '0', '0',
   'NO', 0, CURDATE() - INTERVAL 5 DAY);
INSERT IGNORE INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('24500301-3', '16400201-2', YEAR(CURDATE()) + 1),
  ('24500302-1', '16400201-2', YEAR(CURDATE()) + 1),
  ('24500303-K', '16400201-2', YEAR(CURDATE()) + 1);
INSERT IGNORE INTO apo_x_alu_contabilidad (ci_alu, rut_apo, agno) VALUES
  ('24500301-3', '16400201-2', YEAR(CURDATE()) + 1),
  ('24500302-1', '16400201-2', YEAR(CURDATE()) + 1),
  ('24500303-K', '16400202-0', YEAR(CURDATE()) + 1);

-- The guardian's plan: the enrolment fee (month 2) and the ten monthly fees of 4.25 UF each child.
INSERT IGNORE INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  SELECT '16400201-2', 'QRB001', m.mes, YEAR(CURDATE()) + 1,
         MAKEDATE(YEAR(CURDATE()) + 1, 1) + INTERVAL (m.mes - 1) MONTH + INTERVAL 9 DAY,
         IF(m.mes = 2, 3 * 250000, 3 * 169203), 0, 'impg'
  FROM (SELECT 2 AS mes UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7
        UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10 UNION ALL SELECT 11 UNION ALL SELECT 12) m;
INSERT IGNORE INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                             monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  SELECT a.ci_alu, fm.folio_mens, 'QRB001', IF(fm.mes = 2, 'ct00', 'esco'), fm.fech_venc, 'impg', fm.mes, fm.agno,
         IF(fm.mes = 2, 250000, 169203), IF(fm.mes = 2, 250000, 169203), IF(fm.mes = 2, 0, 4.25),
         IF(fm.mes = 2, 0, 4.25)
  FROM fnza_mensualidad fm
  JOIN apo_x_alu a ON a.rut_apo = fm.run_apo AND a.agno = fm.agno
  WHERE fm.run_apo = '16400201-2' AND fm.agno = YEAR(CURDATE()) + 1
    AND a.ci_alu IN ('24500301-3', '24500302-1', '24500303-K');
