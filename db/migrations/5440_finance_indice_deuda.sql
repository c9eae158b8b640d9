-- The applicants' coupon-00 generation sums each student's fee debt of a span of years: an index
-- of year, student and the two amounts lets that sum read the index alone, in year order.
ALTER TABLE fnza_detalle_mensualidad ADD INDEX IF NOT EXISTS fnza_detalle_deuda_anno (agno, run_alu, monto_tot_cuota, monto_abono);
