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

-- The mass bills of 2027. New students: the CASTRO MENA family's three accepted applicants (one of
-- them for pre-kinder, whose fees stand under the campus code followed by "NQX"), not enrolled yet;
-- the TAPIA ROJO family, with an agreement, whose applicant MARTINA is enrolled by coupon book and
-- whose son LUCAS, enrolled in 2026 and again in 2027 on a half scholarship, joins them as a sibling.
-- Returning students of 2026 enrolled for 2027: the LEIVA ORTEGA family's two (FERNANDA, in
-- secondary, carries the account), IGNACIO MÁRQUEZ, whose reservation was renounced, and ANTONIA
-- SALINAS, the only child on a full scholarship; placed in the letter C of their grades, which no
-- other class list of the demo holds.
INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, cod_conv) VALUES
  ('14750301-6', 'VALENTINA ANDREA', 'CASTRO', 'MENA', 'AVENIDA EJÉRCITO LIBERTADOR 1020', '13201', 'N'),
  ('14750302-4', 'JORGE LUIS', 'TAPIA', 'ROJO', 'PASAJE LOS ALERCES 77', '13201', 'CV01'),
  ('14750401-2', 'PATRICIO', 'LEIVA', 'ORTEGA', 'CALLE GABRIELA 3310', '13201', 'N'),
  ('14750402-0', 'ROSA', 'MÁRQUEZ', 'PINO', 'AVENIDA CONCHA Y TORO 1850', '13201', 'N'),
  ('14750403-9', 'HUGO', 'SALINAS', 'VEGA', 'PASAJE EL TRANQUE 12', '13201', 'N');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         cod_geo, matriculado_alu, ind_hermano) VALUES
  ('28750301-6', 'CASTRO', 'VALDÉS', 'BASTIÁN', 'M', '2016-04-11', '110', 5, '1', '13201', 0, 'SI'),
  ('28750302-4', 'CASTRO', 'VALDÉS', 'EMILIA', 'F', '2017-07-30', '110', 4, '1', '13201', 0, 'SI'),
  ('28750303-2', 'CASTRO', 'VALDÉS', 'AGUSTINA', 'F', '2022-12-02', '996', 1, '2', '13201', 0, 'SI'),
  ('28750311-3', 'TAPIA', 'SALAS', 'MARTINA', 'F', '2017-05-08', '110', 4, '1', '13201', 1, 'SI'),
  ('28750312-1', 'TAPIA', 'SALAS', 'LUCAS', 'M', '2014-10-21', '110', 6, '1', '13201', 1, 'SI'),
  ('28750401-2', 'LEIVA', 'SOTO', 'FERNANDA', 'F', '2010-03-15', '310', 2, '1', '13201', 1, 'SI'),
  ('28750402-0', 'LEIVA', 'SOTO', 'BENJAMÍN', 'M', '2017-08-09', '110', 3, '1', '13201', 1, 'SI'),
  ('28750411-K', 'MÁRQUEZ', 'PINO', 'IGNACIO', 'M', '2012-01-27', '110', 8, '1', '13201', 1, 'NO'),
  ('28750421-7', 'SALINAS', 'FUENTES', 'ANTONIA', 'F', '2015-06-19', '110', 5, '1', '13201', 1, 'NO');

INSERT INTO postulaciones (ci_alu, cod_jor, anno_pos_alu, fec_pos, vii_fec_eval, vii_hor_eval, viii_sit_fin_alu) VALUES
  ('28750301-6', '1', 2027, '2026-09-14', '2026-10-19', '2026-10-19 09:00:00', 'A'),
  ('28750302-4', '1', 2027, '2026-09-14', '2026-10-19', '2026-10-19 10:00:00', 'A'),
  ('28750303-2', '2', 2027, '2026-09-14', '2026-10-19', '2026-10-19 11:00:00', 'A'),
  ('28750311-3', '1', 2027, '2026-09-21', '2026-10-26', '2026-10-26 09:30:00', 'A');

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_mat_r, confirmado,
                        fec_retiro, ind_beca, ind_mbeca, ind_cup, reserva, tercio, tercio_por) VALUES
  ('28750311-3', 2027, '00000', '110', 4, 'SI', '1', '2026-12-01', '2026-12-01', 'SI', '1111-11-11', '0', '0', 1, 0, 'NO', 0),
  ('28750312-1', 2026, '00121', '110', 6, 'SI', '1', '2026-01-12', '2026-01-12', 'SI', '1111-11-11', '0', '1', 1, 1, 'NO', 0),
  ('28750312-1', 2027, '00000', '110', 7, 'SI', '1', '2026-11-20', '2026-11-20', 'SI', '1111-11-11', '0', '1', 1, 0, 'NO', 0),
  ('28750401-2', 2026, '00122', '310', 2, 'SI', '1', '2026-01-12', '2026-01-12', 'SI', '1111-11-11', '0', '0', 1, 1, 'NO', 0),
  ('28750401-2', 2027, '00000', '310', 3, 'SI', '1', '2026-11-20', '2026-11-20', 'SI', '1111-11-11', '0', '0', 1, 0, 'NO', 0),
  ('28750402-0', 2026, '00123', '110', 3, 'SI', '1', '2026-01-12', '2026-01-12', 'SI', '1111-11-11', '0', '0', 1, 1, 'NO', 0),
  ('28750402-0', 2027, '00000', '110', 4, 'SI', '1', '2026-11-20', '2026-11-20', 'SI', '1111-11-11', '0', '0', 1, 0, 'NO', 0),
  ('28750411-K', 2026, '00124', '110', 8, 'SI', '1', '2026-01-12', '2026-01-12', 'SI', '1111-11-11', '0', '0', 1, 1, 'NO', 0),
  ('28750411-K', 2027, '00000', '310', 1, 'SI', '1', '2026-11-20', '2026-11-20', 'NO', '1111-11-11', '0', '0', 1, 2, 'NO', 0),
  ('28750421-7', 2026, '00125', '110', 5, 'SI', '1', '2026-01-12', '2026-01-12', 'SI', '1111-11-11', '1', '0', 1, 1, 'NO', 0),
  ('28750421-7', 2027, '00000', '110', 6, 'SI', '1', '2026-11-20', '2026-11-20', 'SI', '1111-11-11', '1', '0', 1, 0, 'NO', 0);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_alta, activo_alu, ind_rep,
                       fec_cam) VALUES
  ('28750312-1', 2026, '110', 6, 'C', '2026-01-12', '2026-03-02', '2026-01-12', 'SI', '2', '1111-11-11'),
  ('28750401-2', 2026, '310', 2, 'C', '2026-01-12', '2026-03-02', '2026-01-12', 'SI', '2', '1111-11-11'),
  ('28750402-0', 2026, '110', 3, 'C', '2026-01-12', '2026-03-02', '2026-01-12', 'SI', '2', '1111-11-11'),
  ('28750411-K', 2026, '110', 8, 'C', '2026-01-12', '2026-03-02', '2026-01-12', 'SI', '2', '1111-11-11'),
  ('28750421-7', 2026, '110', 5, 'C', '2026-01-12', '2026-03-02', '2026-01-12', 'SI', '2', '1111-11-11');

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) VALUES
  ('28750301-6', '14750301-6', 2027, 'Madre'),
  ('28750302-4', '14750301-6', 2027, 'Madre'),
  ('28750303-2', '14750301-6', 2027, 'Madre'),
  ('28750311-3', '14750302-4', 2027, 'Padre'),
  ('28750312-1', '14750302-4', 2026, 'Padre'),
  ('28750312-1', '14750302-4', 2027, 'Padre'),
  ('28750401-2', '14750401-2', 2026, 'Padre'),
  ('28750401-2', '14750401-2', 2027, 'Padre'),
  ('28750402-0', '14750401-2', 2026, 'Padre'),
  ('28750402-0', '14750401-2', 2027, 'Padre'),
  ('28750411-K', '14750402-0', 2026, 'Madre'),
  ('28750411-K', '14750402-0', 2027, 'Madre'),
  ('28750421-7', '14750403-9', 2026, 'Padre'),
  ('28750421-7', '14750403-9', 2027, 'Padre');

-- The fee base of 2027 the valuation of new students reads (4th basic up; the lower grades' rows are
-- the enrolment demo's): a tenth off for a second child, a twentieth for an agreement; pre-kinder
-- under the campus code with "NQX".
INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_UF, cuota_incorporacion, matricula,
                            matricula_nuevos, hermanos, convenio1) VALUES
  ('QRB001', '1104', 2027, 192500, 4.7870, 260000, 192500, 192500, 10, 5),
  ('QRB001', '1105', 2027, 199700, 4.9660, 260000, 199700, 199700, 10, 5),
  ('QRB001', '1106', 2027, 199700, 4.9660, 260000, 199700, 199700, 10, 5),
  ('QRB001', '1107', 2027, 199700, 4.9660, 260000, 199700, 199700, 10, 5),
  ('QRB001', '1108', 2027, 199700, 4.9660, 260000, 199700, 199700, 10, 5),
  ('QRB001NQX', '9961', 2027, 171600, 4.2670, 210000, 171600, 171600, 10, 5);
