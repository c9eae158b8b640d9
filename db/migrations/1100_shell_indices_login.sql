-- The repairs a login runs find the rows they change through these indexes, so they read and lock
-- only those rows and never a whole table (fnza_cheques_recibidos already has cheques_estado).
ALTER TABLE matriculas ADD INDEX IF NOT EXISTS matriculas_confirmacion (anno_mat, confirmado, fec_mat_r);
ALTER TABLE postulantes ADD INDEX IF NOT EXISTS postulantes_familia (est_pad, grupo_viv_en, sit_cas);
ALTER TABLE postulantes ADD INDEX IF NOT EXISTS postulantes_ciudad_ext (ciudad_ext);
ALTER TABLE postulantes ADD INDEX IF NOT EXISTS postulantes_pais_ext (pais_ext);
