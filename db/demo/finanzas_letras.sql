-- A family for the bills of exchange: RODRIGO FUENTEALBA SEPÚLVEDA pays the year by coupon book for
-- his two children, MATÍAS (5º A of basic) and FLORENCIA (1º A), both admitted for 2026 ("Matriculados
-- Nuevos"). The demo tool builds their fee plan (months 1 and 3 to 12 beside the enrolment fee)
-- through the ledger, registers their grandmother CARMEN GLORIA ORTIZ VEGA as another acceptor, and
-- stores his June bill twice: a first one annulled and the live one that replaced it.

INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, fon_c_apo, cel_apo, cod_conv,
                        cod_tipo_apo, email) VALUES
  ('13750201-1', 'RODRIGO ANDRÉS', 'FUENTEALBA', 'SEPÚLVEDA', 'PASAJE LOS CASTAÑOS 455', '13201', '228502455',
   '987502011', 'N', '1', 'rfuentealba@correo.cl');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         cod_geo, matriculado_alu, ind_hermano) VALUES
  ('25750201-5', 'FUENTEALBA', 'ORTIZ', 'MATÍAS', 'M', '2015-07-19', '110', 5, '1', '13201', 1, 'SI'),
  ('25750202-3', 'FUENTEALBA', 'ORTIZ', 'FLORENCIA', 'F', '2019-11-02', '110', 1, '1', '13201', 1, 'SI');

INSERT INTO postulaciones (ci_alu, cod_jor, anno_pos_alu, fec_pos, vii_fec_eval, vii_hor_eval, viii_sit_fin_alu) VALUES
  ('25750201-5', '1', 2026, '2025-09-15', '2025-10-20', '2025-10-20 09:30:00', 'A'),
  ('25750202-3', '1', 2026, '2025-09-15', '2025-10-20', '2025-10-20 10:00:00', 'A');

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_mat_r, confirmado,
                        fec_retiro, ind_beca, ind_mbeca, ind_cup, tercio, tercio_por) VALUES
  ('25750201-5', 2026, '00093', '110', 5, 'SI', '1', '2026-01-14', '2026-01-14', 'SI', '1111-11-11', '0', '0', 1, 'NO', 0),
  ('25750202-3', 2026, '00094', '110', 1, 'SI', '1', '2026-01-14', '2026-01-14', 'SI', '1111-11-11', '0', '0', 1, 'NO', 0);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_alta, activo_alu, ind_rep,
                       fec_cam) VALUES
  ('25750201-5', 2026, '110', 5, 'A', '2026-01-14', '2026-03-02', '2026-01-14', 'SI', '2', '1111-11-11'),
  ('25750202-3', 2026, '110', 1, 'A', '2026-01-14', '2026-03-02', '2026-01-14', 'SI', '2', '1111-11-11');

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) VALUES
  ('25750201-5', '13750201-1', 2026, 'Padre'),
  ('25750202-3', '13750201-1', 2026, 'Padre');
