-- The mass receipts' settings of the demo campus: the collection company's and the payment
-- gateway's agreements (the school's with the collection company is CCVQ), the bank's warehouse
-- and the 2004 school year's database.
INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('CCPK', '7311', 'Convenio de la empresa de cobranza de prekínder', ''),
  ('CodConvUPAGOVQ', '7331', 'Convenio de la pasarela de pagos', ''),
  ('Bodega_BCI', '11', 'Bodega contable de los pagos BCI', ''),
  ('BDLegado2004', 'brisa_01_2004', 'Base de datos del año escolar 2004', '');
