-- Every table gets a primary key, so that a network can run on a cluster of servers (which may hold
-- a table without one differently on each node, and cannot delete from it reliably). A table with a
-- unique key of NOT NULL columns has its key made the primary one; any other table gets an
-- invisible auto-increment `kalmeo_fila` that no statement names (not `id`, which would make the
-- program's unqualified `id` of a join ambiguous): `SELECT *` and an insert without a column list
-- see the columns they saw before. On a cluster its values step by the number of nodes.
--
-- Each change rebuilds its table (and pauses every node of a cluster while it does): upgrade out of
-- hours. Every statement may run again after a failure half way.

ALTER TABLE apo_x_alu DROP INDEX IF EXISTS apo_x_alu_clave, DROP INDEX IF EXISTS `PRIMARY`,
  ADD PRIMARY KEY (ci_alu, rut_apo, agno);
ALTER TABLE apo_x_ins DROP INDEX IF EXISTS apo_x_ins_alumno, DROP INDEX IF EXISTS `PRIMARY`,
  ADD PRIMARY KEY (ci_alu);
ALTER TABLE asistencia_temp DROP INDEX IF EXISTS asistencia_temp_alumno, DROP INDEX IF EXISTS `PRIMARY`,
  ADD PRIMARY KEY (CI_ALU, COD_ENS, NUM_GRA, LET_CUR);
ALTER TABLE atrasos DROP INDEX IF EXISTS atrasos_registro, DROP INDEX IF EXISTS `PRIMARY`,
  ADD PRIMARY KEY (CI_ALU, COD_ENS, NUM_GRA, LET_CUR, FEC_MAT, MES_ASIS, AGNO);
ALTER TABLE cheques_x_apo DROP INDEX IF EXISTS cheques_x_apo_cheque, DROP INDEX IF EXISTS `PRIMARY`,
  ADD PRIMARY KEY (folio, cod_conv_bci, cod_banco, num_cuenta, num_cheque);
ALTER TABLE establecimientos DROP INDEX IF EXISTS establecimientos_rdb, DROP INDEX IF EXISTS `PRIMARY`,
  ADD PRIMARY KEY (rdb);
ALTER TABLE fechasevaluacion DROP INDEX IF EXISTS fechasevaluacion_fecha_agno, DROP INDEX IF EXISTS `PRIMARY`,
  ADD PRIMARY KEY (eval_fechora, agno_postulacion);
-- A contract is numbered within its year; its guardian's key stays unique beside it.
ALTER TABLE fnza_contrato DROP INDEX IF EXISTS fnza_contrato_folio, DROP INDEX IF EXISTS `PRIMARY`,
  ADD PRIMARY KEY (agno, folio);
ALTER TABLE fnza_convenio_jardin DROP INDEX IF EXISTS fnza_convenio_jardin_alumno, DROP INDEX IF EXISTS `PRIMARY`,
  ADD PRIMARY KEY (run_alu, agno);
ALTER TABLE fnza_pagare_historial DROP INDEX IF EXISTS fnza_pagare_historial_folio, DROP INDEX IF EXISTS `PRIMARY`,
  ADD PRIMARY KEY (folio, cardinal);
ALTER TABLE fnza_valor_matricula DROP INDEX IF EXISTS fnza_valor_matricula_alumno, DROP INDEX IF EXISTS `PRIMARY`,
  ADD PRIMARY KEY (ci_alu, agno);
ALTER TABLE postulante_web DROP INDEX IF EXISTS postulante_web_numero, DROP INDEX IF EXISTS `PRIMARY`,
  ADD PRIMARY KEY (numero);
ALTER TABLE repitentes DROP INDEX IF EXISTS repitentes_alumno_agno, DROP INDEX IF EXISTS `PRIMARY`,
  ADD PRIMARY KEY (ci_alu, anno_rep);

-- No unique key, or one over a column that may be NULL (an enrolment's date).
ALTER TABLE asistencia ADD COLUMN IF NOT EXISTS
  kalmeo_fila BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
ALTER TABLE boletas_auxiliar ADD COLUMN IF NOT EXISTS
  kalmeo_fila BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
ALTER TABLE enfermeria ADD COLUMN IF NOT EXISTS
  kalmeo_fila BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
ALTER TABLE fnza_bloqueados_condicionales ADD COLUMN IF NOT EXISTS
  kalmeo_fila BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
ALTER TABLE fnza_chq_mvto ADD COLUMN IF NOT EXISTS
  kalmeo_fila BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
ALTER TABLE fnza_convenios ADD COLUMN IF NOT EXISTS
  kalmeo_fila BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
ALTER TABLE matriculas ADD COLUMN IF NOT EXISTS
  kalmeo_fila BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
ALTER TABLE matriculas_prox ADD COLUMN IF NOT EXISTS
  kalmeo_fila BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
ALTER TABLE postulaciones ADD COLUMN IF NOT EXISTS
  kalmeo_fila BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
ALTER TABLE principal ADD COLUMN IF NOT EXISTS
  kalmeo_fila BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
ALTER TABLE usuario_desbloqueo_matricula ADD COLUMN IF NOT EXISTS
  kalmeo_fila BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
