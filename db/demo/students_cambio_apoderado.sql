-- A family for "Cambios de Apoderado": CRISTIÁN ARAVENA TAPIA is the 2026 guardian of his two
-- children, MARTINA (4º A of basic) and LUCAS (7º A), whose fee plan the demo tool builds from the
-- fee schedule; he has handed in two cheques of the year, not yet linked to a fee, and signed LUCAS's
-- bill. Their mother, CAROLINA
-- MEDINA ROJO, is on file as a guardian of no student, so her RUT fills the guardian form when a
-- child is moved to her.

INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, fon_c_apo, cel_apo, nivel_educ_apo,
                        profesio_apo, empresa, empresa_fon, cod_conv, cod_tipo_apo, email) VALUES
  ('12700101-4', 'CRISTIÁN', 'ARAVENA', 'TAPIA', 'LOS CASTAÑOS 781', '13201', '228507781', '987001014',
   'Universitarios Completos', 'ARQUITECTO', 'ESTUDIO ARAVENA', '228507700', '1', '1', 'caravena@correo.cl'),
  ('12700102-2', 'CAROLINA', 'MEDINA', 'ROJO', 'LAS ACACIAS 45', '13201', '228504545', '987001022',
   'Universitarios Completos', 'PROFESORA', 'LICEO PUENTE ALTO', '228504500', '1', '2', 'cmedina@correo.cl');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         cod_geo, matriculado_alu, ind_hermano) VALUES
  ('25700101-6', 'ARAVENA', 'MEDINA', 'MARTINA', 'F', '2016-08-11', '110', 4, '1', '13201', 1, 'SI'),
  ('25700102-4', 'ARAVENA', 'MEDINA', 'LUCAS', 'M', '2013-04-27', '110', 7, '1', '13201', 1, 'SI');

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_mat_r, confirmado,
                        fec_retiro, ind_beca, ind_mbeca, tercio, tercio_por) VALUES
  ('25700101-6', 2026, '00091', '110', 4, 'SI', '1', '2026-01-15', '2026-01-15', 'SI', '1111-11-11', '0', '0', 'NO', 0),
  ('25700102-4', 2026, '00092', '110', 7, 'SI', '1', '2026-01-15', '2026-01-15', 'SI', '1111-11-11', '0', '0', 'NO', 0);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_alta, activo_alu, ind_rep) VALUES
  ('25700101-6', 2026, '110', 4, 'A', '2026-01-15', '2026-03-02', '2026-01-15', 'SI', '2'),
  ('25700102-4', 2026, '110', 7, 'A', '2026-01-15', '2026-03-02', '2026-01-15', 'SI', '2');

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) VALUES
  ('25700101-6', '12700101-4', 2026, 'Padre'),
  ('25700102-4', '12700101-4', 2026, 'Padre');

INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, cta_cte, chq_serie, chq_numero, chq_fecha, run_titular,
                                    nom_titular, tel_titular, monto_chq, fec_ingreso, usuario_ingreso, estado_chq,
                                    cod_estado, cod_devuelto) VALUES
  ('12700101-4', 2026, '037', '71207781', 'CA', '1101', '2026-09-10', '12700101-4', 'ARAVENA TAPIA CRISTIÁN',
   '228507781', 377000, '2026-01-15 11:00:00', 'ADMIN', 'cart', 1, NULL),
  ('12700101-4', 2026, '037', '71207781', 'CA', '1102', '2026-10-10', '12700101-4', 'ARAVENA TAPIA CRISTIÁN',
   '228507781', 377000, '2026-01-15 11:00:00', 'ADMIN', 'cart', 1, NULL);

INSERT INTO fnza_letra_cab (run_apo, run_alu, agno, estado_letra) VALUES ('12700101-4', '25700102-4', 2026, 'P');

-- Their places taken in the levels' vacancies, as the enrolment window takes them.
UPDATE matriculas m JOIN vac_x_nivel v ON v.agno = m.anno_mat AND v.cod_ens = m.cod_ens AND v.num_gra = m.num_gra
                                      AND v.cod_jor = m.cod_jor
  SET m.vacante_tomada = 1
WHERE m.anno_mat = 2026 AND m.cod_ens = '110' AND m.num_gra IN (4, 7) AND m.cod_jor = '1';
UPDATE vac_x_nivel v SET
  ocu_vac = (SELECT COUNT(*) FROM matriculas m WHERE m.anno_mat = v.agno AND m.cod_ens = v.cod_ens
             AND m.num_gra = v.num_gra AND m.cod_jor = v.cod_jor AND m.activo_alu = 'SI'),
  dis_vac = total_vac - (SELECT COUNT(*) FROM matriculas m WHERE m.anno_mat = v.agno AND m.cod_ens = v.cod_ens
             AND m.num_gra = v.num_gra AND m.cod_jor = v.cod_jor AND m.activo_alu = 'SI')
WHERE v.agno = 2026 AND v.cod_ens = '110' AND v.num_gra IN (4, 7) AND v.cod_jor = '1';
