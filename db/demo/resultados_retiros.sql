-- Results, withdrawals and the curriculum of the demo campus.

-- Applicants of this year's admission (2026, outside next year's campaign): one without a result,
-- one each accepted, failed, pending and absent, and one with the 100-point score a campus of
-- percentages (cfg CODVQ QRA001) stores, which the mass grid shows and leaves alone.
INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, sex_alu, cod_ens, num_gra, matriculado_alu,
                         agno_postulacion) VALUES
  ('26100001-6', 'TOMÁS', 'QUEZADA', 'ROJAS', 'M', '110', 3, 0, '2026'),
  ('26100002-4', 'ISIDORA', 'QUEZADA', 'MUÑOZ', 'F', '110', 3, 0, '2026'),
  ('26100003-2', 'BENJAMÍN', 'QUIROGA', 'SOTO', 'M', '110', 3, 0, '2026'),
  ('26100004-0', 'FLORENCIA', 'QUIROGA', 'PÉREZ', 'F', '110', 3, 0, '2026'),
  ('26100005-9', 'AGUSTÍN', 'QUINTANA', 'LÓPEZ', 'M', '110', 4, 0, '2026'),
  ('26100006-7', 'EMILIA', 'QUINTANA', 'DÍAZ', 'F', '110', 4, 0, '2026');

INSERT INTO postulaciones (ci_alu, cod_jor, anno_pos_alu, fec_pos, vii_fec_eval, vii_hor_eval, viii_res_eval,
                           viii_sit_fin_alu) VALUES
  ('26100001-6', '1', 2026, '2026-01-05', '2026-01-12', '2026-01-12 09:00:00', NULL, NULL),
  ('26100002-4', '1', 2026, '2026-01-05', '2026-01-12', '2026-01-12 09:30:00', 55, 'A'),
  ('26100003-2', '1', 2026, '2026-01-06', '2026-01-12', '2026-01-12 10:00:00', 32, 'R'),
  ('26100004-0', '1', 2026, '2026-01-06', '2026-01-12', '2026-01-12 10:30:00', 45, 'P'),
  ('26100005-9', '1', 2026, '2026-01-07', '2026-01-13', '2026-01-13 09:00:00', 0, 'F'),
  ('26100006-7', '1', 2026, '2026-01-07', '2026-01-13', '2026-01-13 09:30:00', 100, 'A');

-- Sixth grade: three students to withdraw (with attendance, without it, and one whose course row
-- has no entry date) and one withdrawn in April, whose withdrawal can be annulled.
INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, sex_alu, cod_ens, num_gra, matriculado_alu,
                         agno_postulacion) VALUES
  ('26200001-K', 'MATEO', 'RIQUELME', 'VERA', 'M', '110', 6, 1, '2025'),
  ('26200002-8', 'JOSEFA', 'RIQUELME', 'TAPIA', 'F', '110', 6, 1, '2025'),
  ('26200003-6', 'LUCAS', 'RETAMAL', 'CORTÉS', 'M', '110', 6, 1, '2025'),
  ('26200004-4', 'AMANDA', 'RETAMAL', 'NÚÑEZ', 'F', '110', 6, 0, '2025');

-- Each enrolled through the enrolment window, which took a place of the level (the withdrawn one's
-- went back at the withdrawal).
INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro,
                        destino_retiro, obs_retiro, vacante_tomada) VALUES
  ('26200001-K', 2026, '601', '110', 6, 'SI', '1', '2025-12-10', '1111-11-11', '', '', 1),
  ('26200002-8', 2026, '602', '110', 6, 'SI', '1', '2025-12-10', '1111-11-11', '', '', 1),
  ('26200003-6', 2026, '603', '110', 6, 'SI', '1', '2025-12-11', '1111-11-11', '', '', 1),
  ('26200004-4', 2026, '604', '110', 6, 'NO', '1', '2025-12-11', '2026-04-20', 'COLEGIO SAN JOSÉ', 'CAMBIO DE DOMICILIO', 1);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('26200001-K', 2026, '110', 6, 'A', '2025-12-10', '1111-11-11', '2026-03-02', 'SI'),
  ('26200002-8', 2026, '110', 6, 'A', '2025-12-10', '1111-11-11', '2026-03-02', 'SI'),
  ('26200003-6', 2026, '110', 6, 'A', '2025-12-11', '1111-11-11', NULL, 'SI'),
  ('26200004-4', 2026, '110', 6, 'A', '2025-12-11', '1111-11-11', '2026-03-02', 'NO');

INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, agno, ASI_R, ASI_T) VALUES
  ('26200001-K', 'SI', '110', 6, 'A', 'MAR', '', '2025-12-10', 2026, 20, 21),
  ('26200001-K', 'SI', '110', 6, 'A', 'ABR', '', '2025-12-10', 2026, 19, 21),
  ('26200004-4', 'NO', '110', 6, 'A', 'MAR', '', '2025-12-11', 2026, 21, 21);

INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, ocu_vac, dis_vac, total_vac_prox, ocu_vac_prox,
                         dis_vac_prox) VALUES ('110', 6, '1', 2026, 45, 3, 42, 45, 0, 45)
  ON DUPLICATE KEY UPDATE ocu_vac = ocu_vac + 3, dis_vac = total_vac - ocu_vac;

-- Fifth grade's subjects, their positions out of order (2, 5, 5, 9) until the editor lists them,
-- and its study plan of the year.
INSERT INTO sectores (cod_sec, nom_sec) VALUES ('0040', 'CIENCIAS NATURALES'), ('0050', 'ARTES VISUALES')
  ON DUPLICATE KEY UPDATE nom_sec = nom_sec;
INSERT INTO subsectores (cod_sec, cod_asi, cod_ens, nom_asi, num_gra, ord_asi, pn, asi_elec) VALUES
  ('0010', 1, '110', 'LENGUAJE Y COMUNICACIÓN', 5, 2, 1, 'N'),
  ('0020', 2, '110', 'MATEMÁTICA', 5, 5, 1, 'N'),
  ('0040', 4, '110', 'CIENCIAS NATURALES', 5, 5, 0, 'N'),
  ('0050', 5, '110', 'ARTES VISUALES', 5, 9, 0, 'S');
INSERT INTO plan_estudio (agno, cod_ens, num_gra, decres_plan, agno_decres, plan_est, agno_plan) VALUES
  (2026, '110', 5, 'DECRETO 2960', '2012', 'PLAN DE ESTUDIO 2960', '2012');
