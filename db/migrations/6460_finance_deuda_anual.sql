-- The annual debt report: the payment-date fix-ups of a fee year pick the movements by due date and
-- the receipts by kind and date; the receipt lists follow the movements of each receipt.
ALTER TABLE fnza_movimientos_mensualidad ADD INDEX IF NOT EXISTS fnza_movimientos_vencimiento (fech_venc_cptos);
ALTER TABLE fnza_boletas ADD INDEX IF NOT EXISTS fnza_boletas_tipo_fecha (tipo_blta, fecha_blta);
