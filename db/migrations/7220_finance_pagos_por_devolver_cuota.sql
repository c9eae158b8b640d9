-- A bank or gateway line the mass booking refused because its fee owed less than it paid (a desk
-- took the month after the match) is kept as the guardian's money to return too, one row per fee
-- of the payment: two students' lines of one payment may bring the same amount. `folio_dtll` is the
-- fee of such a line; 0 on a row that holds a whole payment (the match's, the capture's).

ALTER TABLE fnza_pagos_por_devolver
  ADD COLUMN folio_dtll BIGINT NOT NULL DEFAULT 0 AFTER folio_cupon,
  DROP INDEX fnza_pagos_por_devolver_pago,
  ADD UNIQUE KEY fnza_pagos_por_devolver_pago (origen, rut_apo, cab_bol, num_cup, fech_ven, fech_rec, monto, folio_dtll);
