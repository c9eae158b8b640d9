-- Loaded by the tests only, after db/demo/preescolar_anteriores.sql: courses of earlier school
-- years (the demo campus holds the working year's courses alone), a kinder of eight children of 2019
-- headed by Paulina Araya and a pre-kinder of three of 2016 headed by Rodrigo Fuentes, with their
-- accounts, and saved and closed sheets of both.

-- Kinder 1º A of 2019 (eight children) and pre-kinder 1º A of 2016 (three).
INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2019, '010', 1, 'A', '2', '16789012-1', '3', 30, 'NO'),
  (2016, '996', 1, 'A', '1', '15678901-1', '2', 30, 'NO');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         cod_geo, matriculado_alu) VALUES
  ('22110101-6', 'ARANCIBIA', 'LEIVA', 'TOMÁS IGNACIO', 'M', '2013-04-15', '010', 1, '3', '13201', 1),
  ('22110102-4', 'BUSTOS', 'MORA', 'ISIDORA', 'F', '2013-03-04', '010', 1, '3', '13201', 1),
  ('22110103-2', 'CARRASCO', 'PEÑA', 'MATEO', 'M', '2013-08-21', '010', 1, '3', '13201', 1),
  ('22110104-0', 'DONOSO', 'VERA', 'EMILIA', 'F', '2013-11-02', '010', 1, '3', '13201', 1),
  ('22110105-9', 'ESCOBAR', 'NÚÑEZ', 'VICENTE', 'M', '2013-01-30', '010', 1, '3', '13201', 1),
  ('22110106-7', 'FIGUEROA', 'SALAS', 'JOSEFA', 'F', '2013-06-12', '010', 1, '3', '13201', 1),
  ('22110107-5', 'GALLARDO', 'RÍOS', 'LUCAS', 'M', '2013-09-09', '010', 1, '3', '13201', 1),
  ('22110108-3', 'HENRÍQUEZ', 'TORO', 'ANTONELLA', 'F', '2013-02-27', '010', 1, '3', '13201', 1),
  ('21990101-8', 'IBÁÑEZ', 'URRUTIA', 'GASPAR', 'M', '2012-05-05', '996', 1, '2', '13201', 1),
  ('21990102-6', 'JARA', 'VALDÉS', 'FLORENCIA', 'F', '2012-03-02', '996', 1, '2', '13201', 1),
  ('21990103-4', 'KRAUSE', 'WILSON', 'BRUNO', 'M', '2012-10-19', '996', 1, '2', '13201', 1);
INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, confirmado,
                        orden_libro, fec_retiro) VALUES
  ('22110101-6', 2019, '07101', '010', 1, 'SI', '3', '2018-12-10', 'SI', 7101, '1111-11-11'),
  ('22110102-4', 2019, '07102', '010', 1, 'SI', '3', '2018-12-10', 'SI', 7102, '1111-11-11'),
  ('22110103-2', 2019, '07103', '010', 1, 'SI', '3', '2018-12-10', 'SI', 7103, '1111-11-11'),
  ('22110104-0', 2019, '07104', '010', 1, 'SI', '3', '2018-12-10', 'SI', 7104, '1111-11-11'),
  ('22110105-9', 2019, '07105', '010', 1, 'SI', '3', '2018-12-10', 'SI', 7105, '1111-11-11'),
  ('22110106-7', 2019, '07106', '010', 1, 'SI', '3', '2018-12-10', 'SI', 7106, '1111-11-11'),
  ('22110107-5', 2019, '07107', '010', 1, 'SI', '3', '2018-12-10', 'SI', 7107, '1111-11-11'),
  ('22110108-3', 2019, '07108', '010', 1, 'SI', '3', '2018-12-10', 'SI', 7108, '1111-11-11'),
  ('21990101-8', 2016, '06101', '996', 1, 'SI', '2', '2015-12-10', 'SI', 6101, '1111-11-11'),
  ('21990102-6', 2016, '06102', '996', 1, 'SI', '2', '2015-12-10', 'SI', 6102, '1111-11-11'),
  ('21990103-4', 2016, '06103', '996', 1, 'SI', '2', '2015-12-10', 'SI', 6103, '1111-11-11');
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('22110101-6', 2019, '010', 1, 'A', '2018-12-10', '1111-11-11', '2019-03-04', 'SI'),
  ('22110102-4', 2019, '010', 1, 'A', '2018-12-10', '1111-11-11', '2019-03-04', 'SI'),
  ('22110103-2', 2019, '010', 1, 'A', '2018-12-10', '1111-11-11', '2019-03-04', 'SI'),
  ('22110104-0', 2019, '010', 1, 'A', '2018-12-10', '1111-11-11', '2019-03-04', 'SI'),
  ('22110105-9', 2019, '010', 1, 'A', '2018-12-10', '1111-11-11', '2019-03-04', 'SI'),
  ('22110106-7', 2019, '010', 1, 'A', '2018-12-10', '1111-11-11', '2019-03-04', 'SI'),
  ('22110107-5', 2019, '010', 1, 'A', '2018-12-10', '1111-11-11', '2019-03-04', 'SI'),
  ('22110108-3', 2019, '010', 1, 'A', '2018-12-10', '1111-11-11', '2019-03-04', 'SI'),
  ('21990101-8', 2016, '996', 1, 'A', '2015-12-10', '1111-11-11', '2016-03-02', 'SI'),
  ('21990102-6', 2016, '996', 1, 'A', '2015-12-10', '1111-11-11', '2016-03-02', 'SI'),
  ('21990103-4', 2016, '996', 1, 'A', '2015-12-10', '1111-11-11', '2016-03-02', 'SI');
INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, cargo_usu, rut_usu, utp_personalidad, prebasica) VALUES
  ('PARAYA', 'PAULINA ARAYA CASTILLO', 'DOCENTE', '16789012-1', '0', '0'),
  ('RFUENTES', 'RODRIGO ANTONIO FUENTES VALENZUELA', 'DOCENTE', '15678901-1', '0', '0');

-- First generation, 2019 first semester: every child's sheet saved and the course closed.
INSERT INTO pre_eval_cab (folio_persoc, periodo, estado, ci_alu, rut_prof, cod_ens, num_gra, let_cur, agno, observaciones) VALUES
  (1, 1, 'C', '22110101-6', '16789012-1', '010', 1, 'A', 2019, 'Participa con alegría en las actividades del grupo.'),
  (2, 1, 'C', '22110102-4', '16789012-1', '010', 1, 'A', 2019, 'Participa con alegría en las actividades del grupo.'),
  (3, 1, 'C', '22110103-2', '16789012-1', '010', 1, 'A', 2019, 'Participa con alegría en las actividades del grupo.'),
  (4, 1, 'C', '22110104-0', '16789012-1', '010', 1, 'A', 2019, 'Participa con alegría en las actividades del grupo.'),
  (5, 1, 'C', '22110105-9', '16789012-1', '010', 1, 'A', 2019, 'Participa con alegría en las actividades del grupo.'),
  (6, 1, 'C', '22110106-7', '16789012-1', '010', 1, 'A', 2019, 'Participa con alegría en las actividades del grupo.'),
  (7, 1, 'C', '22110107-5', '16789012-1', '010', 1, 'A', 2019, 'Participa con alegría en las actividades del grupo.'),
  (8, 1, 'C', '22110108-3', '16789012-1', '010', 1, 'A', 2019, 'Participa con alegría en las actividades del grupo.');
INSERT INTO pre_eval_item_deta (folio_persoc, t_item, n_item, valor) VALUES
  (1, 'NA', 1, 'L'), (1, 'NA', 2, 'L'), (1, 'NA', 3, 'ED'), (1, 'NI', 1, 'L'), (1, 'NI', 2, 'L'),
  (2, 'NA', 1, 'L'), (2, 'NA', 2, 'ED'), (2, 'NA', 3, 'L'), (2, 'NI', 1, 'L'), (2, 'NI', 2, 'ED'),
  (3, 'NA', 1, 'ED'), (3, 'NA', 2, 'L'), (3, 'NA', 3, 'L'), (3, 'NI', 1, 'ED'), (3, 'NI', 2, 'L'),
  (4, 'NA', 1, 'L'), (4, 'NA', 2, 'L'), (4, 'NA', 3, 'ED'), (4, 'NI', 1, 'L'), (4, 'NI', 2, 'L'),
  (5, 'NA', 1, 'L'), (5, 'NA', 2, 'ED'), (5, 'NA', 3, 'L'), (5, 'NI', 1, 'L'), (5, 'NI', 2, 'ED'),
  (6, 'NA', 1, 'ED'), (6, 'NA', 2, 'L'), (6, 'NA', 3, 'L'), (6, 'NI', 1, 'ED'), (6, 'NI', 2, 'L'),
  (7, 'NA', 1, 'L'), (7, 'NA', 2, 'L'), (7, 'NA', 3, 'ED'), (7, 'NI', 1, 'L'), (7, 'NI', 2, 'L'),
  (8, 'NA', 1, 'L'), (8, 'NA', 2, 'ED'), (8, 'NA', 3, 'L'), (8, 'NI', 1, 'L'), (8, 'NI', 2, 'ED');

-- Semester variant, 2019 second semester: two children saved, open.
INSERT INTO pre_sem_eval_cab (folio_persoc, periodo, estado, ci_alu, rut_prof, cod_ens, num_gra, let_cur, agno, observaciones) VALUES
  (1, 2, 'A', '22110101-6', '16789012-1', '010', 1, 'A', 2019, 'Avanza en su autonomía.'),
  (2, 2, 'A', '22110102-4', '16789012-1', '010', 1, 'A', 2019, '');
INSERT INTO pre_sem_eval_item_deta (folio_persoc, t_item, n_item, valor) VALUES
  (1, 'NA', 1, 'L'), (1, 'NA', 2, 'VL'), (1, 'NI', 1, 'ED'), (2, 'NA', 1, 'L');

-- Second generation, 2016 first semester: the three children saved and closed.
INSERT INTO pre_eval_2_cab (folio_persoc, periodo, estado, ci_alu, rut_prof, cod_ens, num_gra, let_cur, agno, observaciones) VALUES
  (1, 1, 'C', '21990101-8', '15678901-1', '996', 1, 'A', 2016, 'Se relaciona bien con sus compañeros.'),
  (2, 1, 'C', '21990102-6', '15678901-1', '996', 1, 'A', 2016, 'Se relaciona bien con sus compañeros.'),
  (3, 1, 'C', '21990103-4', '15678901-1', '996', 1, 'A', 2016, 'Se relaciona bien con sus compañeros.');
INSERT INTO pre_eval_2_item_deta (folio_persoc, t_item, n_item, valor) VALUES
  (1, 'EM', 1, 'L'), (1, 'ECM', 1, 'ED'), (1, 'ERA', 1, 'L'), (1, 'ECO', 1, 'VL'), (1, 'EDM', 1, 'L'),
  (2, 'EM', 1, 'L'), (2, 'ECM', 1, 'ED'), (2, 'ERA', 1, 'L'), (2, 'ECO', 1, 'VL'), (2, 'EDM', 1, 'L'),
  (3, 'EM', 1, 'L'), (3, 'ECM', 1, 'ED'), (3, 'ERA', 1, 'L'), (3, 'ECO', 1, 'VL'), (3, 'EDM', 1, 'L');
