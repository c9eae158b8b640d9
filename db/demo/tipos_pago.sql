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

-- By name, numbered by the table: the enrolment demo (students_matricula.sql) may already have
-- given some of them, and its numbers come first.
INSERT INTO descuentos (descuento, porciento_matricula, porciento_mensualidad, porciento_cuota_incorporacion)
  SELECT v.descuento, v.matricula, v.mensualidad, v.incorporacion FROM (
    SELECT 'Hijo de funcionario' AS descuento, 50 AS matricula, 50 AS mensualidad, 100 AS incorporacion
    UNION ALL SELECT 'Excelencia académica', NULL, 10, NULL
    UNION ALL SELECT 'Caja de compensación Los Andes', 10, 5, 10
    UNION ALL SELECT 'Tercer hermano', NULL, 15, NULL) v
  WHERE NOT EXISTS (SELECT 1 FROM descuentos d WHERE d.descuento = v.descuento);
