-- What the accounting journal posts after a receipt was issued, in the month it happens and as its
-- own lines: a receipt annulled, a refund, a credit note issued (a line or a note annulled after
-- its issue gives its amount back), a cheque protested from the portfolio list. One row per payment
-- movement and document, written in the transaction that takes the money back: `monto` is what that
-- document took back of the movement's payment (negative when an annulled note gave it back), and a
-- month's journal reads its receipts as they were issued and these rows of its dates, so it is the
-- same whenever it is generated.
CREATE TABLE IF NOT EXISTS fnza_centralizacion_reversos (
  id_reverso BIGINT     NOT NULL AUTO_INCREMENT,
  fecha      DATE       NOT NULL,
  documento  VARCHAR(4) NOT NULL,
  folio_blta INT        NOT NULL,
  folio_mvto INT        NOT NULL,
  monto      INT        NOT NULL,
  folio_chq  INT        NULL DEFAULT NULL,
  folio_ntcr INT        NULL DEFAULT NULL,
  PRIMARY KEY (id_reverso),
  KEY fnza_centralizacion_reversos_fecha (fecha),
  KEY fnza_centralizacion_reversos_movimiento (folio_mvto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The journal used to leave out whole every receipt and movement no longer approved: what was
-- taken back before this change is posted on its receipt's own date, so that every month already
-- sent keeps its totals (the notes it never carried stay out).
INSERT INTO fnza_centralizacion_reversos (fecha, documento, folio_blta, folio_mvto, monto)
SELECT b.fecha_blta,
       CASE WHEN b.estado_blta = 'devo' THEN 'devo' WHEN b.estado_blta = 'aprb' AND m.estado_pago = 'prto' THEN 'prto'
            ELSE 'nula' END,
       b.folio_blta, m.folio_mvto, m.monto_pago
FROM fnza_boletas b
JOIN fnza_dtll_mvto dm ON dm.folio_blta = b.folio_blta
JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = dm.folio_mvto
WHERE b.estado_blta IN ('aprb', 'nula', 'devo') AND b.fecha_blta IS NOT NULL AND m.monto_pago <> 0
  AND NOT (b.estado_blta = 'aprb' AND m.estado_pago = 'aprb')
  AND NOT EXISTS (SELECT 1 FROM fnza_centralizacion_reversos r WHERE r.folio_mvto = m.folio_mvto);
