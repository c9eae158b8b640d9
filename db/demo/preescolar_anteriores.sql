-- The earlier pre-school evaluations: each generation's catalogue (three ambits, a scale with
-- "Logrado" and "Excelente Desarrollo"), items for pre-kinder (996) and kinder (010), the formats of
-- 2012 and 2019 (first generation and semester variant) and 2016 (second generation, one of whose
-- item types has no nucleus), the start of those school years, and the formats of this year so
-- that every generation's sheet loads the demo's courses: the first generation's closed sheets of
-- pre-kinder 1º A, the semester variant's open ones of its second semester, and the second
-- generation's of kinder 1º B (three children).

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
