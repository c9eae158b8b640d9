-- The cash desk's opening moves positive discount exemptions into the payment-type exemption over the
-- whole book; after the first opening hardly any row has one, and this index finds them without
-- reading every fee detail.
ALTER TABLE fnza_detalle_mensualidad ADD INDEX IF NOT EXISTS fnza_detalle_exen_desc_caja (monto_exen_desc);
