-- The Tolvena campus's debtor list for the gateway (scripts/run loads these rows once the demo
-- campus is QRA001): Rosa Fuentes (14600011-8) pays Benjamín's (24600011-5) fees in UF by coupon
-- book. His March 2025 (4.2150 UF) is unpaid: listed in UF. His May 2024 went into the 2024
-- rescheduling, whose IOU of 2.5 UF (due 5 June 2024) is still open: the list gives the IOU with
-- " REPAC" and its due date a year on, and leaves his other 2024 fees out.

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, email, cel_apo) VALUES
  ('14600011-8', 'FUENTES', 'LAGOS', 'ROSA MARIA', 'rosa.fuentes@correo.cl', '+56987651234');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu) VALUES
  ('24600011-5', 'PEREZ', 'FUENTES', 'BENJAMIN ANDRES', 'M', '2015-03-11', '110', 4, '1', 1);
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('24600011-5', '14600011-8', 2024), ('24600011-5', '14600011-8', 2025);
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_mat_r, fec_retiro,
                        confirmado, ind_cup, fp_mensualidad) VALUES
  ('24600011-5', 2024, '110', 3, 'SI', '1', '2023-11-08', '2023-11-08', '1111-11-11', 'SI', 1, 'Cuponera'),
  ('24600011-5', 2025, '110', 4, 'SI', '1', '2024-11-08', '2024-11-08', '1111-11-11', 'SI', 1, 'Cuponera');
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens) VALUES
  ('14600011-8', 'QRA001', 3, 2025, '2025-03-05', 161000, 0, 'impg'),
  ('14600011-8', 'QRA001', 6, 2024, '2024-06-05', 152000, 0, 'impg');
INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, estado_dtll, mes, agno,
                                      monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF)
  SELECT '24600011-5', folio_mens, 'QRA001', 'esco', fech_venc, 'impg', mes, agno, monto_mens, monto_mens,
         IF(agno = 2025, 4.2150, 4.0000), IF(agno = 2025, 4.2150, 4.0000)
  FROM fnza_mensualidad WHERE run_apo = '14600011-8' AND mes IN (3, 6) AND agno IN (2024, 2025);
INSERT INTO fnza_mensualidad_pagare_2024 (run_apo, agno, mes, fech_venc, colegio, monto_pagare, pagare_pagado) VALUES
  ('14600011-8', 2024, 6, '2024-06-05', 'QRA001', 2.5, 'NO');

-- The campus charges in UF: the annual debt report takes its UF layout here, named by the campus's RBD.
DELETE FROM cfg WHERE param = 'RBDCampusUF' AND agno = '';
INSERT INTO cfg (param, valor, descripcion, agno)
  SELECT 'RBDCampusUF', rdb, 'RBD del campus que cobra en UF', '' FROM establecimientos WHERE rdb <> '' LIMIT 1;
