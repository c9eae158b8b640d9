-- The student enquiry's history reads a student's academic audit rows by RUT; campus databases
-- made before the log had its index get it here.
ALTER TABLE hist_vitacora_alumno ADD INDEX IF NOT EXISTS hist_vitacora_alumno_alumno (ci_alu, Fecha);
