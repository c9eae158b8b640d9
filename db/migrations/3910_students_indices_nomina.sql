-- The roll of enrolled students reads each student's fee details of a year.
ALTER TABLE fnza_detalle_mensualidad ADD INDEX IF NOT EXISTS fnza_detalle_alumno_agno (run_alu, agno, mes);
