-- The coupons taken out of collection because their month stopped being owed, each with the state it
-- had then ('GE' never sent; 'PE', 'GC', 'RE', 'ME' held by the bank), so that a month owed again
-- (its receipt annulled or refunded, a cheque protested, a scholarship removed, a price raised)
-- puts them back as they were. A coupon a user removed or replaced is never here.
CREATE TABLE IF NOT EXISTS fnza_cupones_retirados (
  folio_cupon     INT        NOT NULL,
  estado_anterior VARCHAR(2) NOT NULL,
  fecha_retiro    DATETIME   NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (folio_cupon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
