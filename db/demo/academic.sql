-- Demo campus "Ardessa Brisal": 1º A of basic education in 2026, ten students with their guardians,
-- four subjects of its head teacher (religion among them) and the grades of mathematics. The
-- averages of those grades are computed by kalmeo-demo, as the averages export does.

INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('modificarnotas', '1', 'Se pueden modificar las notas del primer semestre', ''),
  ('semestre', '1', 'Semestre que proponen las libretas', '');

INSERT INTO sectores (cod_sec, nom_sec) VALUES
  ('0010', 'LENGUAJE Y COMUNICACIÓN'),
  ('0020', 'MATEMÁTICA'),
  ('0030', 'HISTORIA, GEOGRAFÍA Y CIENCIAS SOCIALES'),
  ('0130', 'RELIGIÓN');

INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, pn, asi_elec) VALUES
  ('110', 1, '0010', 1, 'LENGUAJE Y COMUNICACIÓN', 0, 'N'),
  ('110', 1, '0020', 2, 'MATEMÁTICA', 0, 'N'),
  ('110', 1, '0030', 3, 'HISTORIA, GEOGRAFÍA Y CIENCIAS SOCIALES', 0, 'N'),
  ('110', 1, '0130', 13, 'RELIGIÓN', 0, 'N');

INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES
  ('13456789-9', '110', 1, 'A', 2026, '0010', 1),
  ('13456789-9', '110', 1, 'A', 2026, '0020', 2),
  ('13456789-9', '110', 1, 'A', 2026, '0030', 3),
  ('13456789-9', '110', 1, 'A', 2026, '0130', 13);

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         cod_geo, matriculado_alu) VALUES
  ('23456781-0', 'ARAYA', 'MUÑOZ', 'SOFÍA BELÉN', 'F', '2019-04-12', '110', 1, '1', '13201', 1),
  ('23456782-9', 'BRAVO', 'CÁCERES', 'TOMÁS IGNACIO', 'M', '2019-07-03', '110', 1, '1', '13201', 1),
  ('23456783-7', 'CONTRERAS', 'DÍAZ', 'ISIDORA', 'F', '2019-01-25', '110', 1, '1', '13110', 1),
  ('23456784-5', 'DE LA FUENTE', 'ECHEVERRÍA DEL SOLAR', 'MARÍA JOSEFINA DEL CARMEN', 'F', '2019-09-30', '110', 1, '1',
   '13201', 1),
  ('23456785-3', 'FERNÁNDEZ', 'GÓMEZ', 'BENJAMÍN', 'M', '2019-03-14', '110', 1, '1', '13202', 1),
  ('23456786-1', 'GONZÁLEZ', 'HERRERA', 'MATÍAS', 'M', '2019-05-22', '110', 1, '1', '13201', 1),
  ('23456787-K', 'GONZÁLEZ', 'HERRERA', 'MATÍAS', 'M', '2019-11-08', '110', 1, '1', '13201', 1),
  ('23456788-8', 'O''RYAN', 'PIZARRO', 'AGUSTINA', 'F', '2019-02-17', '110', 1, '1', '13123', 1),
  ('23456789-6', 'ROJAS', 'SALINAS', 'VICENTE', 'M', '2019-08-05', '110', 1, '1', '13201', 1),
  ('09876501-8', 'VERGARA', 'ZAMORA', 'EMILIA', 'F', '2019-06-29', '110', 1, '1', '13201', 1);

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, confirmado,
                        orden_libro, fec_retiro) VALUES
  ('23456781-0', 2026, 101, '110', 1, 'SI', '1', '2025-12-02', 'SI', 1, '1111-11-11'),
  ('23456782-9', 2026, 102, '110', 1, 'SI', '1', '2025-12-02', 'SI', 2, '1111-11-11'),
  ('23456783-7', 2026, 103, '110', 1, 'SI', '1', '2025-12-03', 'SI', 3, '1111-11-11'),
  ('23456784-5', 2026, 104, '110', 1, 'SI', '1', '2025-12-03', 'SI', 4, '1111-11-11'),
  ('23456785-3', 2026, 105, '110', 1, 'SI', '1', '2025-12-04', 'SI', 5, '1111-11-11'),
  ('23456786-1', 2026, 106, '110', 1, 'SI', '1', '2025-12-04', 'SI', 6, '1111-11-11'),
  ('23456787-K', 2026, 107, '110', 1, 'SI', '1', '2025-12-05', 'SI', 7, '1111-11-11'),
  ('23456788-8', 2026, 108, '110', 1, 'SI', '1', '2025-12-05', 'SI', 8, '1111-11-11'),
  ('23456789-6', 2026, 109, '110', 1, 'SI', '1', '2025-12-09', 'SI', 9, '1111-11-11'),
  ('09876501-8', 2026, 110, '110', 1, 'SI', '1', '2026-03-16', 'SI', 10, '1111-11-11');

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('23456781-0', 2026, '110', 1, 'A', '2025-12-02', '1111-11-11', '2026-03-02', 'SI'),
  ('23456782-9', 2026, '110', 1, 'A', '2025-12-02', '1111-11-11', '2026-03-02', 'SI'),
  ('23456783-7', 2026, '110', 1, 'A', '2025-12-03', '1111-11-11', '2026-03-02', 'SI'),
  ('23456784-5', 2026, '110', 1, 'A', '2025-12-03', '1111-11-11', '2026-03-02', 'SI'),
  ('23456785-3', 2026, '110', 1, 'A', '2025-12-04', '1111-11-11', '2026-03-02', 'SI'),
  ('23456786-1', 2026, '110', 1, 'A', '2025-12-04', '1111-11-11', '2026-03-02', 'SI'),
  ('23456787-K', 2026, '110', 1, 'A', '2025-12-05', '1111-11-11', '2026-03-02', 'SI'),
  ('23456788-8', 2026, '110', 1, 'A', '2025-12-05', '1111-11-11', '2026-03-02', 'SI'),
  ('23456789-6', 2026, '110', 1, 'A', '2025-12-09', '1111-11-11', '2026-03-02', 'SI'),
  ('09876501-8', 2026, '110', 1, 'A', '2026-03-16', '1111-11-11', '2026-03-16', 'SI');

-- The guardians: the two namesake brothers share their mother.
INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, comuna_apo, cod_conv, cod_tipo_apo) VALUES
  ('12876543-4', 'MUÑOZ', 'TAPIA', 'CLAUDIA ANDREA', '13201', '1', '2'),
  ('10987654-3', 'BRAVO', 'LEIVA', 'RICARDO ANTONIO', '13201', '1', '1'),
  ('15234567-1', 'DÍAZ', 'SOTO', 'VERÓNICA', '13110', '2', '2'),
  ('13345678-6', 'ECHEVERRÍA DEL SOLAR', 'URRUTIA', 'MARÍA DEL PILAR', '13201', '1', '2'),
  ('11456789-5', 'FERNÁNDEZ', 'ROJAS', 'JUAN CARLOS', '13202', '3', '1'),
  ('14567123-8', 'HERRERA', 'CAMPOS', 'LORENA PATRICIA', '13201', '1', '2'),
  ('16678234-2', 'PIZARRO', 'GÁLVEZ', 'ANDREA', '13123', '1', '2'),
  ('12789345-4', 'ROJAS', 'MOLINA', 'PEDRO PABLO', '13201', '2', '1'),
  ('17890456-3', 'ZAMORA', 'PERALTA', 'CAROLINA', '13201', '1', '2');

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('23456781-0', '12876543-4', 2026),
  ('23456782-9', '10987654-3', 2026),
  ('23456783-7', '15234567-1', 2026),
  ('23456784-5', '13345678-6', 2026),
  ('23456785-3', '11456789-5', 2026),
  ('23456786-1', '14567123-8', 2026),
  ('23456787-K', '14567123-8', 2026),
  ('23456788-8', '16678234-2', 2026),
  ('23456789-6', '12789345-4', 2026),
  ('09876501-8', '17890456-3', 2026);

-- Mathematics: the first semester (positions: period 0, evaluation types 0 and 1) complete, the
-- second one begun. Two characters a grade, two blanks an empty slot, " P" a pending mark.
INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota) VALUES
  ('23456781-0', '110', 1, 'A', '0020', 2, 0, 0, 2026, '656870626967'),
  ('23456781-0', '110', 1, 'A', '0020', 2, 0, 1, 2026, '6670'),
  ('23456781-0', '110', 1, 'A', '0020', 2, 1, 0, 2026, '6469        '),
  ('23456782-9', '110', 1, 'A', '0020', 2, 0, 0, 2026, '455038424446'),
  ('23456782-9', '110', 1, 'A', '0020', 2, 0, 1, 2026, '3945'),
  ('23456782-9', '110', 1, 'A', '0020', 2, 1, 0, 2026, '41 P        '),
  ('23456783-7', '110', 1, 'A', '0020', 2, 0, 0, 2026, '707068707069'),
  ('23456783-7', '110', 1, 'A', '0020', 2, 0, 1, 2026, '7068'),
  ('23456783-7', '110', 1, 'A', '0020', 2, 1, 0, 2026, '7070        '),
  ('23456784-5', '110', 1, 'A', '0020', 2, 0, 0, 2026, '5955616058  '),
  ('23456784-5', '110', 1, 'A', '0020', 2, 0, 1, 2026, '5760'),
  ('23456785-3', '110', 1, 'A', '0020', 2, 0, 0, 2026, '323836402935'),
  ('23456785-3', '110', 1, 'A', '0020', 2, 0, 1, 2026, '3438'),
  ('23456785-3', '110', 1, 'A', '0020', 2, 1, 0, 2026, '40          '),
  ('23456786-1', '110', 1, 'A', '0020', 2, 0, 0, 2026, '505254495153'),
  ('23456786-1', '110', 1, 'A', '0020', 2, 0, 1, 2026, '5055'),
  ('23456787-K', '110', 1, 'A', '0020', 2, 0, 0, 2026, '626065636164'),
  ('23456787-K', '110', 1, 'A', '0020', 2, 0, 1, 2026, '6062'),
  ('23456788-8', '110', 1, 'A', '0020', 2, 0, 0, 2026, '414141414140'),
  ('23456788-8', '110', 1, 'A', '0020', 2, 0, 1, 2026, '4040'),
  ('23456789-6', '110', 1, 'A', '0020', 2, 0, 0, 2026, '54 P5853    '),
  ('23456789-6', '110', 1, 'A', '0020', 2, 0, 1, 2026, '5552'),
  ('09876501-8', '110', 1, 'A', '0020', 2, 0, 0, 2026, '    60625866'),
  ('09876501-8', '110', 1, 'A', '0020', 2, 0, 1, 2026, '  63');

-- Workshops of 1º basic: a curricular one for the whole course and a free-choice one two students
-- take; averages in whole tenths. The coordinator who signs the grade's report cards.
INSERT INTO talleres (cod_ens, num_gra, tipo_tall, cod_tall, nom_tall) VALUES
  ('110', 1, 1, 5, 'AJEDREZ'),
  ('110', 1, 2, 9, 'TEATRO');
INSERT INTO alumnos_talleres (ci_alu, cod_ens, numgra, let_cur, tipo_tall, cod_tall, agno) VALUES
  ('23456781-0', '110', 1, 'A', 2, 9, 2026),
  ('23456782-9', '110', 1, 'A', 2, 9, 2026);
INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, num_per, agno, nota) VALUES
  ('23456781-0', '110', 1, 'A', 1, 5, 1, 2026, '6570'),
  ('23456782-9', '110', 1, 'A', 1, 5, 1, 2026, '5548'),
  ('23456781-0', '110', 1, 'A', 2, 9, 1, 2026, '70'),
  ('23456782-9', '110', 1, 'A', 2, 9, 1, 2026, '38');
INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, agno, p1, p2) VALUES
  ('23456781-0', '110', 1, 'A', 1, 5, 2026, 68, 0),
  ('23456782-9', '110', 1, 'A', 1, 5, 2026, 52, 0),
  ('23456781-0', '110', 1, 'A', 2, 9, 2026, 70, 0),
  ('23456782-9', '110', 1, 'A', 2, 9, 2026, 38, 0);
INSERT INTO principal (nivel, codigo_ensenanza, nombre) VALUES
  (1, '110', 'MARÍA ELENA SOTO VALDÉS');
