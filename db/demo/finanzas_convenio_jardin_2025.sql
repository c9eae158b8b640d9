-- Last year's fee plan of the kindergarten family, paid in full: the guardian's older records, which
-- the payment windows show for an earlier year and never change. (Her daughter was then at the
-- partner kindergarten; the plan is the guardian's.)
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
  SELECT '14725836-4', 'QRB001', m.mes, 2025, DATE(CONCAT('2025-', LPAD(m.mes, 2, '0'), '-10')), 165000, 165000, 'cred'
  FROM (SELECT 3 AS mes UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7
        UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10 UNION ALL SELECT 11 UNION ALL SELECT 12) m;
INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_tot_cuota, monto_tot_cuota_d, monto_abono, fech_pago, estado_dtll)
  SELECT m.folio_mens, '25836914-9', 'QRB001', 'esco', m.mes, 2025, m.fech_venc, m.monto_mens, m.monto_mens,
         m.monto_mens, m.abono_mens, DATE_SUB(m.fech_venc, INTERVAL 3 DAY), m.estado_mens
  FROM fnza_mensualidad m WHERE m.run_apo = '14725836-4' AND m.agno = 2025;
