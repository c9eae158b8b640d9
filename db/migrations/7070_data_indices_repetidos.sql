-- Five indexes held the same columns, in the same order, as another index of their table: every
-- insert and every change of those columns kept both, and no read gained from the second. Each goes
-- where the one kept has those very columns (a campus whose own older index of that name holds others
-- keeps both).
IF (SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS
    WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'apoderados' AND INDEX_NAME = 'apoderados_nombre')
   = 'ape1_apo,ape2_apo,noms_apo' THEN
  ALTER TABLE apoderados DROP INDEX IF EXISTS apoderados_nombre_caja;
END IF;

IF (SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS
    WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'apo_x_alu' AND INDEX_NAME = 'apo_x_alu_alumno')
   = 'ci_alu,agno' THEN
  ALTER TABLE apo_x_alu DROP INDEX IF EXISTS apo_x_alu_alumno_agno;
END IF;

IF (SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS
    WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'fnza_cheques_recibidos' AND INDEX_NAME = 'cheques_apoderado_agno')
   = 'run_apo,agno' THEN
  ALTER TABLE fnza_cheques_recibidos DROP INDEX IF EXISTS fnza_cheques_recibidos_apo_agno;
END IF;

IF (SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS
    WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'fnza_detalle_mensualidad' AND INDEX_NAME = 'fnza_detalle_alumno')
   = 'run_alu,agno,mes' THEN
  ALTER TABLE fnza_detalle_mensualidad DROP INDEX IF EXISTS fnza_detalle_alumno_agno;
END IF;

IF (SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS
    WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'fnza_detalle_mensualidad' AND INDEX_NAME = 'fnza_detalle_mensualidad_mes')
   = 'folio_mens' THEN
  ALTER TABLE fnza_detalle_mensualidad DROP INDEX IF EXISTS fnza_detalle_mes_caja;
END IF;
