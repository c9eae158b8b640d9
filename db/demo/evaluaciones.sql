-- Personal development and pre-school evaluation: both scales, the pre-school ambits and item
-- types, the item catalogues and the 2026 formats of basic 1st grade, secondary 1st grade and kinder,
-- a kinder course 1º B headed by Juan Pablo Soto (who also heads basic 1º A), and first-period
-- sheets of both his courses, one of them closed.

INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('PerEscIni', '2026-03-02', 'Inicio del periodo escolar', '2026');

INSERT INTO desaper_crit_eval (criterio, descripcion, orden) VALUES
  ('L', 'Logrado', 1), ('V/L', 'Via de Logro', 2), ('N/L', 'No Logrado', 3), ('N/O', 'No Observado', 4),
  ('AD', 'Altamente Desarrollado', 5), ('DN', 'Desarrollo Normal', 6), ('PD', 'Por Desarrollar', 7);

INSERT INTO desaper_crit_eval_nivel (cod_ens, num_gra, criterio) VALUES
  ('110', 1, 'L'), ('110', 1, 'V/L'), ('110', 1, 'N/L'), ('110', 1, 'N/O'),
  ('110', 5, 'L'), ('110', 5, 'V/L'), ('110', 5, 'N/L'), ('110', 5, 'N/O'),
  ('310', 1, 'AD'), ('310', 1, 'DN'), ('310', 1, 'PD'), ('310', 1, 'N/O');

INSERT INTO desaper_item_des (t_item, n_item, descripcion) VALUES
  ('FE', 1, 'Respeta a sus compañeros y profesores'),
  ('FE', 2, 'Es honesto en su trabajo escolar'),
  ('FE', 3, 'Cuida los bienes comunes del colegio'),
  ('ACP', 1, 'Demuestra confianza en sí mismo'),
  ('ACP', 2, 'Acepta sus errores y aprende de ellos'),
  ('ACP', 3, 'Mantiene hábitos de higiene y presentación personal'),
  ('DP', 1, 'Formula preguntas y busca respuestas'),
  ('DP', 2, 'Organiza sus ideas antes de expresarlas'),
  ('RPE', 1, 'Trabaja en equipo con sus compañeros'),
  ('RPE', 2, 'Resuelve conflictos por medio del diálogo'),
  ('RPE', 3, 'Cumple las normas de convivencia del curso'),
  ('CFC', 1, 'Su familia asiste a reuniones y entrevistas'),
  ('CFC', 2, 'Participa en actividades de la comunidad escolar');

INSERT INTO desaper_formato_inf_agno (cod_ens, num_gra, agno, n_item, t_item) VALUES
  ('110', 1, 2026, 1, 'FE'), ('110', 1, 2026, 2, 'FE'), ('110', 1, 2026, 3, 'FE'),
  ('110', 1, 2026, 1, 'ACP'), ('110', 1, 2026, 2, 'ACP'),
  ('110', 1, 2026, 1, 'RPE'), ('110', 1, 2026, 2, 'RPE'),
  ('110', 1, 2026, 1, 'CFC'), ('110', 1, 2026, 2, 'CFC'),
  ('310', 1, 2026, 1, 'FE'), ('310', 1, 2026, 2, 'FE'),
  ('310', 1, 2026, 1, 'ACP'), ('310', 1, 2026, 3, 'ACP'),
  ('310', 1, 2026, 1, 'DP'), ('310', 1, 2026, 2, 'DP'),
  ('310', 1, 2026, 2, 'RPE'), ('310', 1, 2026, 3, 'RPE');

-- First-period sheets of basic 1º A: Sofía Araya's open, Tomás Bravo's closed.
INSERT INTO desaper_cab (folio_persoc, periodo, estado, ci_alu, rut_prof, cod_ens, num_gra, let_cur, agno, observaciones) VALUES
  (1, 1, 'A', '23456781-0', '13456789-9', '110', 1, 'A', 2026, 'Sofía participa con entusiasmo en las actividades del curso.'),
  (2, 1, 'C', '23456782-9', '13456789-9', '110', 1, 'A', 2026, 'Tomás ha mejorado su relación con sus compañeros.');
INSERT INTO desaper_item_deta (folio_persoc, t_item, n_item, valor) VALUES
  (1, 'ACP', 1, 'L'), (1, 'ACP', 2, 'V/L'), (1, 'CFC', 1, 'L'), (1, 'CFC', 2, ''),
  (1, 'FE', 1, 'L'), (1, 'FE', 2, 'L'), (1, 'FE', 3, 'V/L'), (1, 'RPE', 1, 'L'), (1, 'RPE', 2, ''),
  (2, 'ACP', 1, 'L'), (2, 'ACP', 2, 'L'), (2, 'CFC', 1, 'L'), (2, 'CFC', 2, 'L'),
  (2, 'FE', 1, 'V/L'), (2, 'FE', 2, 'L'), (2, 'FE', 3, 'L'), (2, 'RPE', 1, 'L'), (2, 'RPE', 2, 'L');

INSERT INTO inspector_general (nombre, num_gra, cod_ens, agno) VALUES
  ('Hernán Ortiz Vega', 1, '110', 2026), ('Hernán Ortiz Vega', 1, '310', 2026);

INSERT INTO desaper_item (cod_ens, num_gra, agno, posicion_grupo, posicion_item, detalle) VALUES
  ('310', 3, 2005, 1, 1, 'Responsabilidad'), ('310', 3, 2005, 1, 2, 'Respeto'), ('310', 3, 2005, 2, 1, 'Autonomía');

-- The pre-school catalogue.
INSERT INTO preeval_ambito (t_amb, descripcion, ordenimp) VALUES
  ('DPS', 'DESARROLLO PERSONAL Y SOCIAL', 1),
  ('CI', 'COMUNICACIÓN INTEGRAL', 2),
  ('ICE', 'INTERACCIÓN Y COMPRENSIÓN DEL ENTORNO', 3);
INSERT INTO preeval_titem_des (t_item, t_amb, descripcion, ordenimp) VALUES
  ('IA', 'DPS', 'Identidad y Autonomía', 1), ('CC', 'DPS', 'Convivencia y Ciudadanía', 2),
  ('CM', 'DPS', 'Corporalidad y Movimiento', 3), ('LV', 'CI', 'Lenguaje Verbal', 1),
  ('LA', 'CI', 'Lenguajes Artísticos', 2), ('EEN', 'ICE', 'Exploración del Entorno Natural', 1),
  ('CES', 'ICE', 'Comprensión del Entorno Sociocultural', 2), ('PM', 'ICE', 'Pensamiento Matemático', 3);
INSERT INTO preeval_crit_eval (criterio, descripcion) VALUES
  ('L', 'Logrado'), ('ED', 'Excelente Desarrollo'), ('ML', 'Medianamente Logrado'), ('PL', 'Por Lograr'), ('NO', 'No Observado');
INSERT INTO preeval_crit_eval_nivel (cod_ens, num_gra, criterio, orden) VALUES
  ('010', 1, 'ED', 1), ('010', 1, 'L', 2), ('010', 1, 'ML', 3), ('010', 1, 'PL', 4),
  ('996', 1, 'ED', 1), ('996', 1, 'L', 2), ('996', 1, 'ML', 3), ('996', 1, 'PL', 4);
INSERT INTO preeval_item_des (cod_ens, t_item, n_item, descripcion) VALUES
  ('010', 'IA', 1, 'Reconoce sus características personales'),
  ('010', 'IA', 2, 'Realiza solo acciones de cuidado personal'),
  ('010', 'CC', 1, 'Comparte juegos y materiales con sus pares'),
  ('010', 'CM', 1, 'Coordina movimientos al saltar y correr'),
  ('010', 'LV', 1, 'Comunica ideas con oraciones completas'),
  ('010', 'LV', 2, 'Reconoce las vocales en palabras'),
  ('010', 'LA', 1, 'Expresa emociones a través del dibujo'),
  ('010', 'EEN', 1, 'Describe cambios de la naturaleza'),
  ('010', 'CES', 1, 'Reconoce oficios de su comunidad'),
  ('010', 'PM', 1, 'Cuenta hasta veinte'),
  ('010', 'PM', 2, 'Reconoce figuras geométricas'),
  ('996', 'IA', 1, 'Dice su nombre y su edad'),
  ('996', 'LV', 1, 'Escucha cuentos con atención'),
  ('996', 'PM', 1, 'Cuenta hasta diez');
INSERT INTO preeval_formato_inf_agno (cod_ens, num_gra, agno, n_item, t_item) VALUES
  ('010', 1, 2026, 1, 'IA'), ('010', 1, 2026, 2, 'IA'), ('010', 1, 2026, 1, 'CC'), ('010', 1, 2026, 1, 'CM'),
  ('010', 1, 2026, 1, 'LV'), ('010', 1, 2026, 2, 'LV'), ('010', 1, 2026, 1, 'LA'), ('010', 1, 2026, 1, 'EEN'),
  ('010', 1, 2026, 1, 'CES'), ('010', 1, 2026, 1, 'PM'), ('010', 1, 2026, 2, 'PM'),
  ('996', 1, 2026, 1, 'IA'), ('996', 1, 2026, 1, 'LV'), ('996', 1, 2026, 1, 'PM');

-- Kinder 1º B and its three students.
INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2026, '010', 1, 'B', '3', '13456789-9', '3', 30, 'NO');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         cod_geo, matriculado_alu) VALUES
  ('24330101-4', 'CORNEJO', 'LAGOS', 'AGUSTINA PAZ', 'F', '2020-05-14', '010', 1, '3', '13201', 1),
  ('24330102-2', 'DÍAZ', 'PIZARRO', 'BENJAMÍN ANDRÉS', 'M', '2020-03-02', '010', 1, '3', '13201', 1),
  ('24330103-0', 'ESPINOZA', 'ROJAS', 'MARTINA', 'F', '2020-09-30', '010', 1, '3', '13201', 1);
INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, confirmado,
                        orden_libro, fec_retiro) VALUES
  ('24330101-4', 2026, '09501', '010', 1, 'SI', '3', '2025-12-10', 'SI', 9501, '1111-11-11'),
  ('24330102-2', 2026, '09502', '010', 1, 'SI', '3', '2025-12-10', 'SI', 9502, '1111-11-11'),
  ('24330103-0', 2026, '09503', '010', 1, 'SI', '3', '2025-12-11', 'SI', 9503, '1111-11-11');
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('24330101-4', 2026, '010', 1, 'B', '2025-12-10', '1111-11-11', '2026-03-02', 'SI'),
  ('24330102-2', 2026, '010', 1, 'B', '2025-12-10', '1111-11-11', '2026-03-02', 'SI'),
  ('24330103-0', 2026, '010', 1, 'B', '2025-12-11', '1111-11-11', '2026-03-02', 'SI');
INSERT INTO preeval_cab (folio_persoc, periodo, estado, ci_alu, rut_prof, cod_ens, num_gra, let_cur, agno, observaciones) VALUES
  (1, 1, 'A', '24330101-4', '13456789-9', '010', 1, 'B', 2026, 'Agustina se integra muy bien al grupo.');
INSERT INTO preeval_item_deta (folio_persoc, t_item, n_item, valor) VALUES
  (1, 'CC', 1, 'L'), (1, 'CES', 1, 'ED'), (1, 'CM', 1, 'L'), (1, 'EEN', 1, 'ML'), (1, 'IA', 1, 'L'), (1, 'IA', 2, 'L'),
  (1, 'LA', 1, 'ED'), (1, 'LV', 1, 'L'), (1, 'LV', 2, 'ML'), (1, 'PM', 1, 'L'), (1, 'PM', 2, '');
