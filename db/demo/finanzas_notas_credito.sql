-- The credit notes' glosses (protest and rescue of cheques first, as the windows expect, one more,
-- and an old one no longer offered), where the electronic notes of the demo campus go (the
-- accounting stand-in) and the electronic issue's floor, below the stand-in's notes. The notes
-- themselves are made by the finance core (src/finance/cashdesk/demo_ntcr.cpp).
INSERT INTO fnza_glosa (cod_glosa, descripcion, valido) VALUES
  (1, 'PROTESTO DE CHEQUE', 'SI'),
  (2, 'RESCATE DE CHEQUE', 'SI'),
  (3, 'DEVOLUCIÓN POR RETIRO DEL ALUMNO', 'SI'),
  (4, 'COBRO DUPLICADO (SISTEMA ANTERIOR)', 'NO');

INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('NtcrBaseContable', 'softland_brisa', 'Base contable de las notas de crédito electrónicas', ''),
  ('NtcrFolioMinimoEmision', '4864', 'Primer folio vigente de las notas de crédito electrónicas', '');
