-- Payments by course: a student's receipt folios are looked up by the fee details due on given days
-- of the year, whatever the detail's year or concept.
ALTER TABLE fnza_detalle_mensualidad ADD INDEX IF NOT EXISTS fnza_detalle_alumno_vencimiento (run_alu, fech_venc);
