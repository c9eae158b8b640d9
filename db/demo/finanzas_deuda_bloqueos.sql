-- The debt block lookup ("Bloqueo por deuda"): the Bustamante family, who left the campus after
-- 2015 and ask to come back.
--   Tomás Bustamante (25400011-6), under his mother Paula (15400011-9) from 2013 to 2015, left
--     April to June 2013 unpaid (45,000 each) and paid the rest; he is a repeater of 2016 and his
--     2016 enrolment was conditional.
--   Sofía Bustamante (25400022-1), his sister, under the same guardian in 2014, left October and
--     November 2014 unpaid (half of each paid, 21,000 owed in all, above the 13,500 that blocks);
--     her 2016 enrolment expired (an empty condition shows the expiry).
-- Looking up Tomás lists his own 2013 debt, his mother's years 2013 and 2014, the repeater row and
-- the conditional row; the network's lists add their own rows for whoever they name.

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo) VALUES
  ('15400011-9', 'CIFUENTES', 'BUSTAMANTE', 'PAULA ANDREA', 'LAS ACACIAS 455', '13201');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu) VALUES
  ('25400011-6', 'BUSTAMANTE', 'CIFUENTES', 'TOMAS IGNACIO', 'M', '2005-05-14', '310', 2, '1', 0),
  ('25400022-1', 'BUSTAMANTE', 'CIFUENTES', 'SOFIA MACARENA', 'F', '2007-09-02', '110', 8, '1', 0);

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('25400011-6', '15400011-9', 2013), ('25400011-6', '15400011-9', 2014), ('25400011-6', '15400011-9', 2015),
  ('25400022-1', '15400011-9', 2014);

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro,
                        confirmado) VALUES
  ('25400011-6', 2013, '13401', '110', 8, 'SI', '1', '2013-01-10', '1111-11-11', 'SI'),
  ('25400011-6', 2014, '14401', '310', 1, 'SI', '1', '2014-01-09', '1111-11-11', 'SI'),
  ('25400011-6', 2015, '15401', '310', 2, 'SI', '1', '2015-01-12', '1111-11-11', 'SI'),
  ('25400022-1', 2014, '14402', '110', 6, 'SI', '1', '2014-01-09', '1111-11-11', 'SI');

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu) VALUES
  ('25400011-6', 2013, '110', 8, 'A', '2013-01-10', 'SI'),
  ('25400011-6', 2014, '310', 1, 'A', '2014-01-09', 'SI'),
  ('25400011-6', 2015, '310', 2, 'A', '2015-01-12', 'SI'),
  ('25400022-1', 2014, '110', 6, 'B', '2014-01-09', 'SI');

-- The guardian's month rows of 2013 (Tomás) and 2014 (both), then one detail per student and month.
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  SELECT '15400011-9', 'QRB001', m.mes, f.agno, DATE(CONCAT(f.agno, '-', LPAD(m.mes, 2, '0'), '-10')), f.cuota,
         f.cuota - IF(f.agno = 2013 AND m.mes BETWEEN 4 AND 6, 45000,
                      IF(f.agno = 2014 AND m.mes IN (10, 11), 10500, 0)),
         IF(f.agno = 2013 AND m.mes BETWEEN 4 AND 6, 'impg', IF(f.agno = 2014 AND m.mes IN (10, 11), 'abon', 'clda'))
  FROM (SELECT 2013 AS agno, 45000 AS cuota UNION ALL SELECT 2014, 66000) f
  JOIN (SELECT 3 AS mes UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7
        UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10 UNION ALL SELECT 11 UNION ALL SELECT 12) m;

INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_tot_cuota, monto_tot_cuota_d, monto_abono, fech_pago, estado_dtll)
  SELECT m.folio_mens, a.alu, 'QRB001', 'esco', m.mes, m.agno, m.fech_venc, a.cuota, a.cuota, a.cuota,
         a.cuota - IF(a.alu = '25400011-6' AND m.agno = 2013 AND m.mes BETWEEN 4 AND 6, 45000,
                      IF(a.alu = '25400022-1' AND m.mes IN (10, 11), 10500, 0)),
         IF(a.alu = '25400011-6' AND m.agno = 2013 AND m.mes BETWEEN 4 AND 6, '0000-00-00',
            DATE_SUB(m.fech_venc, INTERVAL 3 DAY)),
         IF(a.alu = '25400011-6' AND m.agno = 2013 AND m.mes BETWEEN 4 AND 6, 'impg',
            IF(a.alu = '25400022-1' AND m.mes IN (10, 11), 'abon', 'clda'))
  FROM fnza_mensualidad m
  JOIN (SELECT 2013 AS agno, '25400011-6' AS alu, 45000 AS cuota UNION ALL SELECT 2014, '25400011-6', 45000
        UNION ALL SELECT 2014, '25400022-1', 21000) a ON a.agno = m.agno
  WHERE m.run_apo = '15400011-9';

INSERT INTO fnza_repitentes (ci_alu, agno) VALUES ('25400011-6', 2016);

INSERT INTO fnza_bloqueados_condicionales (rut, agno, condicional, caducidad) VALUES
  ('25400011-6', 2016, 'Matrícula condicional por rendimiento', ''),
  ('25400022-1', 2016, '', 'Matrícula caducada por no renovar en el plazo');
