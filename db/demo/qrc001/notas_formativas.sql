-- The demo campus as QRC001, the campus that grades every subject twice, summative (tipo_eva 0) and
-- formative (tipo_eva 1): its grid of fifteen slots a period in one type (the last three of each
-- period the exam, the plain average and its 60 % part), 3º A of basic education in 2026 with
-- mathematics graded with a double grade (`pn`) and an elective art workshop, grades of both kinds,
-- and a teacher who may save grades. The first semester of the demo stays closed. Applied by
-- `KALMEO_CAMPUS=QRC001 scripts/run` over the demo campus, once.

UPDATE cfg SET valor = 'QRC001' WHERE param = 'CODVQ';

DELETE FROM evaluaciones;
INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva, color_fondo_eva, color_texto_eva) VALUES
  (1, 'PROMEDIO', 100, 15, 16777215, 0);

INSERT INTO sectores (cod_sec, nom_sec) VALUES
  ('0140', 'ELECTIVOS');

INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, pn, asi_elec) VALUES
  ('110', 3, '0010', 1, 'LENGUAJE Y COMUNICACIÓN', 0, 'N'),
  ('110', 3, '0020', 2, 'MATEMÁTICA', 1, 'N'),
  ('110', 3, '0140', 20, 'TALLER DE ARTE', 0, 'S');

UPDATE cursos SET rut_prof = '13456789-9' WHERE agno = 2026 AND cod_ens = '110' AND num_gra = 3 AND let_cur = 'A';

INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES
  ('13456789-9', '110', 3, 'A', 2026, '0010', 1),
  ('13456789-9', '110', 3, 'A', 2026, '0020', 2),
  ('13456789-9', '110', 3, 'A', 2026, '0140', 20);

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         cod_geo, matriculado_alu) VALUES
  ('24567801-2', 'ALARCÓN', 'BUSTOS', 'JOAQUÍN', 'M', '2017-04-02', '110', 3, '1', '13201', 1),
  ('24567802-0', 'CORTÉS', 'DÍAZ', 'ANTONIA', 'F', '2017-06-11', '110', 3, '1', '13201', 1),
  ('24567803-9', 'ESPINOZA', 'FUENTES', 'MARTINA', 'F', '2017-02-20', '110', 3, '1', '13110', 1),
  ('24567804-7', 'MUÑOZ', 'NAVARRO', 'LUCAS', 'M', '2017-09-09', '110', 3, '1', '13201', 1),
  ('24567805-5', 'ZÚÑIGA', 'ARAVENA', 'AMANDA', 'F', '2017-01-30', '110', 3, '1', '13201', 1);

-- The class book does not follow the alphabet: Amanda Zúñiga is its first.
INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, confirmado,
                        orden_libro, fec_retiro) VALUES
  ('24567805-5', 2026, 3901, '110', 3, 'SI', '1', '2025-12-02', 'SI', 1, '1111-11-11'),
  ('24567802-0', 2026, 3902, '110', 3, 'SI', '1', '2025-12-02', 'SI', 2, '1111-11-11'),
  ('24567801-2', 2026, 3903, '110', 3, 'SI', '1', '2025-12-03', 'SI', 3, '1111-11-11'),
  ('24567803-9', 2026, 3904, '110', 3, 'SI', '1', '2025-12-03', 'SI', 4, '1111-11-11'),
  ('24567804-7', 2026, 3905, '110', 3, 'SI', '1', '2025-12-04', 'SI', 5, '1111-11-11');

-- Lucas Muñoz left the course.
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('24567805-5', 2026, '110', 3, 'A', '2025-12-02', '1111-11-11', '2026-03-02', 'SI'),
  ('24567802-0', 2026, '110', 3, 'A', '2025-12-02', '1111-11-11', '2026-03-02', 'SI'),
  ('24567801-2', 2026, '110', 3, 'A', '2025-12-03', '1111-11-11', '2026-03-02', 'SI'),
  ('24567803-9', 2026, '110', 3, 'A', '2025-12-03', '1111-11-11', '2026-03-02', 'SI'),
  ('24567804-7', 2026, '110', 3, 'A', '2025-12-04', '1111-11-11', '2026-03-02', 'NO');

INSERT INTO asignaturas_electivas (ci_alu, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES
  ('24567805-5', '110', 3, 'A', 2026, '0140', 20),
  ('24567801-2', '110', 3, 'A', 2026, '0140', 20);

-- Mathematics. Amanda: summative 6,0 and 5,5 in the first semester (5,7), 6,5 in the second; formative
-- 7,0 and 7,0. Antonia: summative 6,0 and 5,5 with an exam of 6,0 (slot 13, column 14): 5,9.
INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, tipo_eva, nota) VALUES
  ('24567805-5', '110', 3, 'A', '0020', 2, 0, 0, 2026, 0, '6055                          '),
  ('24567805-5', '110', 3, 'A', '0020', 2, 1, 0, 2026, 0, '65                            '),
  ('24567805-5', '110', 3, 'A', '0020', 2, 0, 0, 2026, 1, '7070                          '),
  ('24567802-0', '110', 3, 'A', '0020', 2, 0, 0, 2026, 0, '6055                    60    ');

INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, cargo_usu, rut_usu, MODIFICAR_NOTAS) VALUES
  ('JPSOTO', 'JUAN PABLO SOTO', 'DOCENTE-#PRO#', '13456789-9', '1');
