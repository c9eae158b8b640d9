-- Each try to send the queue's rows to the network's payments table is marked on its rows before
-- anything is sent: the try's first row (its id) and how many rows with all of that row's values
-- the network's table held then. A try whose commit here failed after the network's table took the
-- rows leaves them queued; the next try finds the table holding more rows with that row's values
-- than then, and takes the try's rows as sent instead of sending them twice. NULL: never tried.
-- Hidden, so no SELECT * sees them.
ALTER TABLE fnza_upago_por_enviar
  ADD COLUMN IF NOT EXISTS envio_intento BIGINT NULL INVISIBLE,
  ADD COLUMN IF NOT EXISTS envio_en_red_antes INT NULL INVISIBLE;
