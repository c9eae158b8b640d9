-- One link per inscription and receipt: a desk receipt that paid two fees of one academy linked the
-- student's inscription to it twice. The repeated links say nothing the first does not (a desk
-- link keeps no payment line; a gateway run's receipt pays one line), so only the first is kept,
-- or the one with its payment line, before the key that refuses another.
DELETE d FROM fnza_academias_boletas d JOIN fnza_academias_boletas e
  ON e.id_inscripcion = d.id_inscripcion AND e.folio_blta = d.folio_blta AND e.fila <> d.fila
  WHERE d.fila_pago IS NULL AND (e.fila_pago IS NOT NULL OR e.fila < d.fila);

ALTER TABLE fnza_academias_boletas ADD UNIQUE INDEX IF NOT EXISTS fnza_academias_boletas_inscripcion_boleta
  (id_inscripcion, folio_blta);
