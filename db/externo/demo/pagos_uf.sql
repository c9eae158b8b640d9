-- The Tolvena family's May, paid at the bank on 7 May at that day's UF (db/demo/qra001/cuotas_uf.sql);
-- scripts/run copies it into the network's payments table too, where the UF conversion reads it.
INSERT INTO pagos_bci (rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, monto_tot, origen) VALUES
  ('14555666-K', '2026', '03', 7301, '2026-05-07', '2026-05-10', 186706, 186706, 'BCI');
