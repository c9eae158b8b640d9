-- A month of the bank's coupon payments for the credits-and-payments query ("Créditos y Abonos", in
-- Herramientas) on the demo campus (QRB001, agreement 7301), June 2026. The Valenzuela family
-- (15850011-6) owes 210,000 a month (Matías 120,000 at the campus, Emilia 90,000 under the annex):
--   May's coupon paid exactly, June's 10,000 over, July 10,000 short; August paid twice (150,000 on the 3rd,
--   the whole 210,000 on the 9th: the later one counts); a RUT the campus does not know; a coupon
--   of the 2004 school year, set against the legacy year's instalments; and a coupon of the annex
--   (QRB001A, the same agreement, a coupon book under the campus's code), which has no month row of
--   its own.
INSERT INTO pagos_bci (rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, monto_tot, origen) VALUES
  ('15850011-6', '73012026', '03', 7301, '2026-06-06', '2026-05-05', 210000, 210000, 'BCI'),
  ('15850011-6', '73012026', '04', 7301, '2026-06-07', '2026-06-05', 220000, 220000, 'BCI'),
  ('15850011-6', '73012026', '05', 7301, '2026-06-08', '2026-07-05', 200000, 200000, 'BCI'),
  ('15850011-6', '73012026', '06', 7301, '2026-06-03', '2026-08-05', 150000, 150000, 'BCI'),
  ('15850011-6', '73012026', '06', 7301, '2026-06-09', '2026-08-05', 210000, 210000, 'BCI'),
  ('99887766-5', '73012026', '03', 7301, '2026-06-10', '2026-05-05', 185000, 185000, 'BCI'),
  ('10987654-2', '73012004', '04', 7301, '2026-06-12', '2004-06-10', 21000, 21000, 'BCI'),
  ('15850011-6', '73012026', '07', 7301, '2026-06-14', '2026-09-05', 90000, 90000, 'BCI');
