-- A month of reported payments for the demo campus (QRB001, agreement 7301): April 2026 from the
-- bank (BCI), the collection company (RECSA, "ZUR") and the payment gateway (UPAGO).
INSERT INTO pagos_bci (rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, monto_tot, origen) VALUES
  -- Two children on one coupon: Tomás's April is paid at the desk already, Sofía's gets a receipt.
  ('10987654-2', '2026', '02', 7301, '2026-04-08', '2026-04-10', 357800, 357800, 'BCI'),
  -- A short payment: the group's total differs from what the bank reports.
  ('11765432-K', '2026', '02', 7301, '2026-04-09', '2026-04-10', 300000, 300000, 'BCI'),
  -- A guardian the campus does not know.
  ('99887766-5', '2026', '02', 7301, '2026-04-09', '2026-04-10', 150000, 150000, 'BCI'),
  -- A coupon the collection agency holds, paid at the bank: it goes to the withdrawal list.
  ('11765432-K', '2026', '04', 7301, '2026-04-20', '2026-06-10', 185000, 185000, 'BCI'),
  -- A payment of the 2004 school year, matched against the legacy year's tables.
  ('10987654-2', '73012004', '03', 7301, '2026-04-15', '2004-05-10', 21000, 21000, 'BCI'),
  -- The collection company and the payment gateway.
  ('10987654-2', '2026', '03', 8820, '2026-04-22', '2026-05-10', 357800, 357800, 'RECSA'),
  ('11765432-K', '2026', '03', 7331, '2026-04-23', '2026-05-10', 369500, 369500, 'UPAGO');
INSERT INTO pagos_pac (rut_cli, fech_rec, fech_ven, convenio, monto, estado, mes_abonado) VALUES
  ('10987654-2', '2026-04-05', '2026-04-05', 5501, 357800, '021', '4');
