-- Factoring: three companies beside the two of the cheque intake (codes of one, two and three
-- digits), and two holders' cheques dated from the day the demo is loaded: some in state 1
-- ("Vigente"), one of them 62 days old (the factoring window's opening moves it to state 3), one
-- already in state 3 with a return reason, and one of each holder sold earlier (state 5, with its
-- company, so the window does not list it). Holder one's cheques are of guardian 15111111-4, whose
-- child of the year is found by the student search; holder two's of guardian 15222222-K. The
-- cheques still in portfolio fall due beyond the collection flow's next thirty days.
INSERT IGNORE INTO fnza_factoring (cod_fac, factoring) VALUES
  (7, 'FACTORING CORDILLERA'), (12, 'FACTOTAL SERVICIOS FINANCIEROS'), (123, 'INVERSIONES DEL SUR FACTORING');

INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, cta_cte, chq_serie, chq_numero, chq_fecha, run_titular,
                                    nom_titular, tel_titular, monto_chq, fec_ingreso, usuario_ingreso, estado_chq,
                                    cod_estado, cod_devuelto, cod_factoring, fecha_factoring) VALUES
  ('15111111-4', YEAR(CURDATE()), '016', '00123', 'FA', '000811', DATE_ADD(CURDATE(), INTERVAL 40 DAY), '16500011-0',
   'SALAS VIDAL ANDREA', '225550101', 210000, NOW(), 'ADMIN', 'cart', 1, NULL, NULL, NULL),
  ('15111111-4', YEAR(CURDATE()), '016', '00123', 'FA', '000812', DATE_ADD(CURDATE(), INTERVAL 55 DAY), '16500011-0',
   'SALAS VIDAL ANDREA', '225550101', 210000, NOW(), 'ADMIN', 'cart', 1, NULL, NULL, NULL),
  ('15111111-4', YEAR(CURDATE()), '016', '00123', 'FA', '000809', DATE_SUB(CURDATE(), INTERVAL 62 DAY), '16500011-0',
   'SALAS VIDAL ANDREA', '225550101', 210000, NOW(), 'ADMIN', 'clda', 1, NULL, NULL, NULL),
  ('15111111-4', YEAR(CURDATE()), '016', '00123', 'FA', '000805', DATE_SUB(CURDATE(), INTERVAL 95 DAY), '16500011-0',
   'SALAS VIDAL ANDREA', '225550101', 210000, NOW(), 'ADMIN', 'clda', 3, 1, NULL, NULL),
  ('15111111-4', YEAR(CURDATE()), '016', '00123', 'FA', '000801', DATE_SUB(CURDATE(), INTERVAL 10 DAY), '16500011-0',
   'SALAS VIDAL ANDREA', '225550101', 210000, NOW(), 'ADMIN', 'clda', 5, NULL, 7, NOW()),
  ('15222222-K', YEAR(CURDATE()), '001', '0044556', '1', '7001', DATE_ADD(CURDATE(), INTERVAL 35 DAY), '17600033-3',
   'MUNOZ SOTO CAROLINA', '228501234', 145500, NOW(), 'ADMIN', 'cart', 1, NULL, NULL, NULL),
  ('15222222-K', YEAR(CURDATE()), '001', '0044556', '1', '7002', DATE_ADD(CURDATE(), INTERVAL 65 DAY), '17600033-3',
   'MUNOZ SOTO CAROLINA', '228501234', 145500, NOW(), 'ADMIN', 'cart', 1, NULL, NULL, NULL),
  ('15222222-K', YEAR(CURDATE()), '001', '0044556', '1', '6990', DATE_SUB(CURDATE(), INTERVAL 5 DAY), '17600033-3',
   'MUNOZ SOTO CAROLINA', '228501234', 145500, NOW(), 'ADMIN', 'clda', 5, NULL, 12, NOW());
