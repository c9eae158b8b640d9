-- The receipt query and the finance reports window's campus fix-up pick receipts by campus, state
-- and date; the physical folio's key begins with the campus's first six characters only.
ALTER TABLE fnza_boletas ADD INDEX IF NOT EXISTS fnza_boletas_colegio_estado (colegio, estado_blta, fecha_blta);
