-- The payment forms by name, as the receipts' movements and the credit notes code them, and the
-- discount catalogue that the payment-types window offers at the campuses that assign discounts.

INSERT IGNORE INTO fnza_cod_forma_pago (forma_pago, descripcion) VALUES
  ('ctdo', 'Efectivo'),
  ('chqe', 'Cheques'),
  ('cred', 'Credito'),
  ('debi', 'Debito'),
  ('tran', 'Transferencia'),
  ('upag', 'Upago'),
  ('depo', 'Deposito'),
  ('cobr', 'Cobranza'),
  ('pgre', 'Pagare'),
  ('pat', 'PAT');

INSERT INTO descuentos (id_descuento, descuento, porciento_matricula, porciento_mensualidad,
                        porciento_cuota_incorporacion) VALUES
  (1, 'Hijo de funcionario', 50, 50, 100),
  (2, 'Excelencia académica', NULL, 10, NULL),
  (3, 'Caja de compensación Los Andes', 10, 5, 10),
  (4, 'Tercer hermano', NULL, 15, NULL);
