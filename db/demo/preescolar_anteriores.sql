-- The earlier pre-school evaluations: each generation's catalogue (three ambits, a scale with
-- "Logrado" and "Excelente Desarrollo"), items for pre-kinder (996) and kinder (010), the formats of
-- 2012 and 2019 (first generation and semester variant) and 2016 (second generation, one of whose
-- item types has no nucleus), the start of those school years, and the formats of this year so
-- that every generation's sheet loads the demo's courses: the first generation's closed sheets of
-- pre-kinder 1º A, the semester variant's open ones of its second semester, and the second
-- generation's of kinder 1º B (three children). Two courses of earlier school years with their own
-- sheets: kinder 1º A of 2019 (eight children, headed by Paulina Araya, whose account set-up opens)
-- and pre-kinder 1º A of 2016 (three children, headed by Rodrigo Fuentes).

INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('PerEscIni', '2012-03-05', 'Inicio del periodo escolar', '2012'),
  ('PerEscIni', '2016-03-02', 'Inicio del periodo escolar', '2016'),
  ('PerEscIni', '2019-03-04', 'Inicio del periodo escolar', '2019');

-- Primera generación.
INSERT INTO pre_eval_ambito (t_amb, descripcion, ordenimp) VALUES
  ('1', 'AMBITO FORMACIÓN PERSONAL Y SOCIAL', 1), ('2', 'AMBITO COMUNICACIÓN', 2),
  ('3', 'AMBITO RELACIÓN CON EL MEDIO NATURAL Y CULTURAL', 3);
INSERT INTO pre_eval_crit_eval (criterio, descripcion, orden) VALUES
  ('ED', 'Excelente Desarrollo', 1), ('L', 'Logrado', 2), ('VL', 'Vía de Logro', 3), ('NL', 'No Logrado', 4);
INSERT INTO pre_eval_crit_eval_nivel (cod_ens, num_gra, criterio) VALUES
  ('996', 1, 'ED'), ('996', 1, 'L'), ('996', 1, 'VL'), ('996', 1, 'NL'),
  ('010', 1, 'ED'), ('010', 1, 'L'), ('010', 1, 'VL'), ('010', 1, 'NL');
INSERT INTO pre_eval_titem_des (t_item, t_amb, descripcion, ordenimp) VALUES
  ('NA', '1', 'NÚCLEO AUTONOMÍA', 1), ('NI', '1', 'NÚCLEO IDENTIDAD', 2), ('NC', '1', 'NÚCLEO CONVIVENCIA', 3),
  ('LVC', '2', 'LENGUAJE VERBAL, NIVEL COMPRENSIVO', 4), ('LE', '2', 'LECTOESCRITURA', 5),
  ('NSV', '3', 'NÚCLEO SERES VIVOS Y SU ENTORNO', 6), ('GH', '3', 'GRUPOS HUMANOS', 7);
INSERT INTO pre_eval_item_des (cod_ens, t_item, n_item, descripcion) VALUES
  ('010', 'NA', 1, 'Se viste y desviste solo'), ('010', 'NA', 2, 'Ordena sus materiales al terminar'),
  ('010', 'NA', 3, 'Elige sus juegos y compañeros'), ('010', 'NI', 1, 'Reconoce su nombre escrito'),
  ('010', 'NI', 2, 'Expresa lo que siente'), ('010', 'NC', 1, 'Comparte con sus compañeros'),
  ('010', 'LVC', 1, 'Comprende relatos breves'), ('010', 'LE', 1, 'Reconoce las vocales'),
  ('010', 'NSV', 1, 'Cuida las plantas de la sala'), ('010', 'GH', 1, 'Nombra oficios de su comunidad'),
  ('996', 'NA', 1, 'Come sin ayuda'), ('996', 'NI', 1, 'Dice su nombre y edad'),
  ('996', 'LVC', 1, 'Sigue instrucciones simples');
INSERT INTO pre_eval_formato_inf_agno (cod_ens, num_gra, agno, n_item, t_item) VALUES
  ('010', 1, 2019, 1, 'NA'), ('010', 1, 2019, 2, 'NA'), ('010', 1, 2019, 3, 'NA'),
  ('010', 1, 2019, 1, 'NI'), ('010', 1, 2019, 2, 'NI'),
  ('010', 1, 2012, 1, 'NA'), ('010', 1, 2012, 1, 'NC'), ('010', 1, 2012, 1, 'LVC'), ('010', 1, 2012, 1, 'GH'),
  ('996', 1, 2012, 1, 'NA'), ('996', 1, 2012, 1, 'NI'), ('996', 1, 2012, 1, 'LVC');

-- Variante semestral.
INSERT INTO pre_sem_eval_ambito (t_amb, descripcion, ordenimp) VALUES
  ('1', 'AMBITO FORMACIÓN PERSONAL Y SOCIAL', 1), ('2', 'AMBITO COMUNICACIÓN', 2),
  ('3', 'AMBITO RELACIÓN CON EL MEDIO NATURAL Y CULTURAL', 3);
INSERT INTO pre_sem_eval_crit_eval (criterio, descripcion, orden) VALUES
  ('ED', 'Excelente Desarrollo', 1), ('L', 'Logrado', 2), ('VL', 'Vía de Logro', 3), ('NL', 'No Logrado', 4);
INSERT INTO pre_sem_eval_crit_eval_nivel (cod_ens, num_gra, criterio) VALUES
  ('996', 1, 'ED'), ('996', 1, 'L'), ('996', 1, 'VL'), ('996', 1, 'NL'),
  ('010', 1, 'ED'), ('010', 1, 'L'), ('010', 1, 'VL'), ('010', 1, 'NL');
INSERT INTO pre_sem_eval_titem_des (t_item, t_amb, descripcion, ordenimp) VALUES
  ('NA', '1', 'NÚCLEO AUTONOMÍA', 1), ('NI', '1', 'NÚCLEO IDENTIDAD', 2), ('NC', '1', 'NÚCLEO CONVIVENCIA', 3),
  ('LVC', '2', 'LENGUAJE VERBAL, NIVEL COMPRENSIVO', 4), ('LE', '2', 'LECTOESCRITURA', 5),
  ('NSV', '3', 'NÚCLEO SERES VIVOS Y SU ENTORNO', 6), ('GH', '3', 'GRUPOS HUMANOS', 7);
INSERT INTO pre_sem_eval_item_des (cod_ens, t_item, n_item, descripcion) VALUES
  ('010', 'NA', 1, 'Se viste y desviste solo'), ('010', 'NA', 2, 'Ordena sus materiales al terminar'),
  ('010', 'NA', 3, 'Elige sus juegos y compañeros'), ('010', 'NI', 1, 'Reconoce su nombre escrito'),
  ('010', 'NI', 2, 'Expresa lo que siente'), ('010', 'NC', 1, 'Comparte con sus compañeros'),
  ('010', 'LVC', 1, 'Comprende relatos breves'), ('010', 'LE', 1, 'Reconoce las vocales'),
  ('010', 'NSV', 1, 'Cuida las plantas de la sala'), ('010', 'GH', 1, 'Nombra oficios de su comunidad'),
  ('996', 'NA', 1, 'Come sin ayuda'), ('996', 'NI', 1, 'Dice su nombre y edad'),
  ('996', 'LVC', 1, 'Sigue instrucciones simples');
INSERT INTO pre_sem_eval_formato_inf_agno (cod_ens, num_gra, agno, n_item, t_item) VALUES
  ('010', 1, 2019, 1, 'NA'), ('010', 1, 2019, 2, 'NA'), ('010', 1, 2019, 3, 'NA'),
  ('010', 1, 2019, 1, 'NI'), ('010', 1, 2019, 2, 'NI'),
  ('010', 1, 2012, 1, 'NA'), ('010', 1, 2012, 1, 'NC'), ('010', 1, 2012, 1, 'LVC'), ('010', 1, 2012, 1, 'GH'),
  ('996', 1, 2012, 1, 'NA'), ('996', 1, 2012, 1, 'NI'), ('996', 1, 2012, 1, 'LVC');

-- Segunda generación.
INSERT INTO pre_eval_2_ambito (t_amb, descripcion, ordenimp) VALUES
  ('1', 'AMBITO FORMACIÓN PERSONAL Y SOCIAL', 1), ('2', 'AMBITO COMUNICACIÓN', 2),
  ('3', 'AMBITO RELACIÓN CON EL MEDIO NATURAL Y CULTURAL', 3);
INSERT INTO pre_eval_2_crit_eval (criterio, descripcion, orden) VALUES
  ('ED', 'Excelente Desarrollo', 1), ('L', 'Logrado', 2), ('VL', 'Vía de Logro', 3), ('NL', 'No Logrado', 4);
INSERT INTO pre_eval_2_crit_eval_nivel (cod_ens, num_gra, criterio) VALUES
  ('996', 1, 'ED'), ('996', 1, 'L'), ('996', 1, 'VL'), ('996', 1, 'NL'),
  ('010', 1, 'ED'), ('010', 1, 'L'), ('010', 1, 'VL'), ('010', 1, 'NL');
INSERT INTO pre_eval_2_nucleo (t_amb, t_cod_nuc, nucleo) VALUES
  ('1', 'A', 'AUTONOMÍA'), ('1', 'I', 'IDENTIDAD'), ('2', 'LV', 'LENGUAJE VERBAL');
-- EDM names a nucleus that does not exist: its items are on the sheet and not in the report.
INSERT INTO pre_eval_2_titem_des (t_item, t_amb, t_cod_nuc, descripcion, ordenimp) VALUES
  ('EM', '1', 'A', 'EJE MOTRICIDAD', 1), ('ECM', '1', 'A', 'EJE CUIDADO DE SI MISMO', 2),
  ('ERA', '1', 'I', 'EJE RECONOCIMIENTO Y APRECIO DE SI MISMO', 3), ('ECO', '2', 'LV', 'EJE COMUNICACION ORAL', 4),
  ('EDM', '3', 'SVE', 'EJE DESCUBRIMIENTO DEL MUNDO NATURAL', 5);
INSERT INTO pre_eval_2_item_des (cod_ens, t_item, n_item, descripcion) VALUES
  ('996', 'EM', 1, 'Salta con los pies juntos'), ('996', 'ECM', 1, 'Se lava las manos solo'),
  ('996', 'ERA', 1, 'Reconoce sus logros'), ('996', 'ECO', 1, 'Relata lo que hizo en el día'),
  ('996', 'EDM', 1, 'Observa los cambios del tiempo'),
  ('010', 'EM', 1, 'Corre esquivando obstáculos'), ('010', 'ECO', 1, 'Pregunta lo que no entiende');
INSERT INTO pre_eval_2_formato_inf_agno (cod_ens, num_gra, agno, n_item, t_item) VALUES
  ('996', 1, 2016, 1, 'EM'), ('996', 1, 2016, 1, 'ECM'), ('996', 1, 2016, 1, 'ERA'), ('996', 1, 2016, 1, 'ECO'),
  ('996', 1, 2016, 1, 'EDM'), ('010', 1, 2016, 1, 'EM'), ('010', 1, 2016, 1, 'ECO');


-- This year's formats, so that the demo's courses load in every generation's sheet.
INSERT INTO pre_eval_formato_inf_agno (cod_ens, num_gra, agno, n_item, t_item) VALUES
  ('996', 1, 2026, 1, 'NA'), ('996', 1, 2026, 1, 'NI'), ('996', 1, 2026, 1, 'LVC'),
  ('010', 1, 2026, 1, 'NA'), ('010', 1, 2026, 2, 'NA'), ('010', 1, 2026, 1, 'LVC');
INSERT INTO pre_sem_eval_formato_inf_agno (cod_ens, num_gra, agno, n_item, t_item) VALUES
  ('996', 1, 2026, 1, 'NA'), ('996', 1, 2026, 1, 'NI'), ('996', 1, 2026, 1, 'LVC'),
  ('010', 1, 2026, 1, 'NA'), ('010', 1, 2026, 2, 'NA'), ('010', 1, 2026, 1, 'LVC');
INSERT INTO pre_eval_2_formato_inf_agno (cod_ens, num_gra, agno, n_item, t_item) VALUES
  ('010', 1, 2026, 1, 'EM'), ('010', 1, 2026, 1, 'ECO');

-- Pre-kinder 1º A: the first generation's first semester saved and closed.
INSERT INTO pre_eval_cab (folio_persoc, periodo, estado, ci_alu, rut_prof, cod_ens, num_gra, let_cur, agno, observaciones) VALUES
  (101, 1, 'C', '24100100-8', '12345678-5', '996', 1, 'A', 2026, 'Se integra con alegría a las rutinas.'),
  (102, 1, 'C', '24100237-3', '12345678-5', '996', 1, 'A', 2026, 'Participa en los juegos del grupo.');
INSERT INTO pre_eval_item_deta (folio_persoc, t_item, n_item, valor) VALUES
  (101, 'LVC', 1, 'L'), (101, 'NA', 1, 'ED'), (101, 'NI', 1, 'L'),
  (102, 'LVC', 1, 'VL'), (102, 'NA', 1, 'L'), (102, 'NI', 1, 'L');
-- The semester variant's second semester, open.
INSERT INTO pre_sem_eval_cab (folio_persoc, periodo, estado, ci_alu, rut_prof, cod_ens, num_gra, let_cur, agno, observaciones) VALUES
  (101, 2, 'A', '24100100-8', '12345678-5', '996', 1, 'A', 2026, 'Avanza en su autonomía.');
INSERT INTO pre_sem_eval_item_deta (folio_persoc, t_item, n_item, valor) VALUES
  (101, 'NA', 1, 'L'), (101, 'NI', 1, 'ED');
-- Kinder 1º B, the second generation's first semester saved.
INSERT INTO pre_eval_2_cab (folio_persoc, periodo, estado, ci_alu, rut_prof, cod_ens, num_gra, let_cur, agno, observaciones) VALUES
  (101, 1, 'A', '24330101-4', '13456789-9', '010', 1, 'B', 2026, 'Relata con detalle sus experiencias.');
INSERT INTO pre_eval_2_item_deta (folio_persoc, t_item, n_item, valor) VALUES
  (101, 'EM', 1, 'L'), (101, 'ECO', 1, 'ED');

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
