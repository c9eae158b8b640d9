-- Admissions of the demo campus: the minimum ages, next year's test dates, applicants at each point
-- of the road (incomplete, complete, applied, accepted with 55, rejected, without a situation,
-- withdrawn), enrolled students of both years, web applicants with their follow-ups, and the
-- campaign settings of the CRM board at the demo's years, so that every tile has a count.

INSERT INTO conf_edad (cod_ens, num_gra, edad_minima) VALUES
  ('996', 1, 4), ('010', 1, 5),
  ('110', 1, 6), ('110', 2, 7), ('110', 3, 8), ('110', 4, 9), ('110', 5, 10), ('110', 6, 11), ('110', 7, 12),
  ('110', 8, 13), ('310', 1, 14), ('310', 2, 15), ('310', 3, 16), ('310', 4, 17);

INSERT INTO fechasevaluacion (eval_fechora, agno_postulacion, cupos) VALUES
  ('2027-01-12 09:00:00', 2027, 120),
  ('2027-01-12 15:00:00', 2027, 60),
  ('2027-01-19 10:00:00', 2027, 120),
  ('2026-11-10 09:00:00', 2026, 80);

INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('CRM_AGNO_POSTULACION', '2027', 'CRM: año al que postula la campaña', ''),
  ('CRM_AGNO_ACTUAL', '2026', 'CRM: año escolar de la campaña', ''),
  ('CRM_APERTURA', '2026-04-27', 'CRM: apertura de la campaña de admisión', ''),
  ('CRM_SEGUIMIENTO_DESDE', '2026', 'CRM: seguimientos desde el año', ''),
  ('CRM_SEGUIMIENTO_RENUNCIAS_DESDE', '2025', 'CRM: seguimientos de renuncias desde el año', '');

-- Parents and guardians.
INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, fon_c_apo, cel_apo, empresa_fon, empresa, profesio_apo,
                        dir_apo, nivel_educ_apo, comuna_apo, cod_conv, cod_tipo_apo, email) VALUES
  ('15111111-4', 'CAROLINA ANDREA', 'MUÑOZ', 'SOTO', '228501234', '+56991234567', '', 'CLÍNICA ALEMANA', 'ENFERMERA',
   'PASAJE LOS ALERCES 233', 'UNIVERSITARIA', '13201', 'N', '2', 'carolina.munoz@correo.cl'),
  ('15222222-K', 'JUAN PABLO', 'ROJAS', 'PIZARRO', '', '+56998765432', '', 'CONSTRUCTORA ANDES', 'INGENIERO',
   'PASAJE LOS ALERCES 233', 'UNIVERSITARIA', '13201', 'N', '1', 'juanpablo.rojas@correo.cl'),
  ('15333333-5', 'MARÍA JOSÉ', 'O''RYAN', 'LAGOS', '', '+56981112233', '', '', 'PROFESORA',
   'AVENIDA CONCHA Y TORO 1200', 'UNIVERSITARIA', '13201', 'N', '2', 'mj.oryan@correo.cl'),
  ('15444444-0', 'PEDRO', 'SALINAS', 'VERA', '', '+56982223344', '', 'BANCO ESTADO', 'CAJERO',
   'CALLE NUEVA 45', 'MEDIA COMPLETA', '13110', ' 3', '1', 'pedro.salinas@correo.cl'),
  ('16111111-2', 'ANDREA', 'CASTRO', 'DÍAZ', '', '+56983334455', '', '', 'CONTADORA',
   'LOS PIDÉNES 88', 'TÉCNICO PROFESIONAL', '13201', 'N', '2', 'andrea.castro@correo.cl'),
  ('16222222-8', 'ROBERTO', 'FUENTES', 'ARAYA', '', '+56984445566', '', '', 'CHOFER',
   'EL PEUMO 701', 'MEDIA COMPLETA', '13201', 'N', '1', 'roberto.fuentes@correo.cl'),
  ('16333333-3', 'PAULINA', 'TAPIA', 'MORALES', '', '+56985556677', '', '', 'DISEÑADORA',
   'LAS ACACIAS 19', 'UNIVERSITARIA', '13110', 'N', '2', 'paulina.tapia@correo.cl'),
  ('16444444-9', 'CLAUDIO', 'HERRERA', 'NAVARRO', '', '+56986667788', '', '', 'ABOGADO',
   'SANTA ROSA 3301', 'POSTGRADO', '13201', 'N', '1', 'claudio.herrera@correo.cl');

-- Applicants, from an incomplete file to an accepted one.
INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu, sex_alu, ind_ext_alu, dire_alu,
                         fon_alu, email_alu, col_procedencia_alu, contacto_emergencia_alu, fon_emergencia_alu, cod_geo,
                         agno_postulacion, VII_FEC_INS, rut_mad_alu, rut_pad_alu, v_cer_nac, v_inf_not_par,
                         v_cer_est_ult_cur, v_fotos, ind_hermano, cod_ens, num_gra, matriculado_alu, est_pad,
                         alu_viv_con, grupo_viv_en, sit_cas, ing_fam, ciudad_ext, pais_ext) VALUES
  -- Student data without an address: "FALTAN DATOS".
  ('24111111-3', 'TOMÁS IGNACIO', 'ROJAS', 'MUÑOZ', '2021-03-14', '1', 2, '', '228501234', '', 'JARDÍN LOS PATITOS',
   'CAROLINA MUÑOZ', '+56991234567', '13201', '2027', '2026-11-20', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '', 0,
   0, '', '', '', '', '0', '', ''),
  -- Complete file, all documents, not yet applied.
  ('24222222-9', 'SOFÍA ANTONIA', 'ROJAS', 'MUÑOZ', '2021-05-02', '2', 2, 'PASAJE LOS ALERCES 233', '228501234',
   'carolina.munoz@correo.cl', 'JARDÍN LOS PATITOS', 'CAROLINA MUÑOZ', '+56991234567', '13201', '2027', '2026-11-20',
   '15111111-4', '15222222-K', 1, 1, 1, 1, 'NO', '', 0, 0, 'Casados', 'Los Padres', 'Casa', 'Propia', '0', '269413',
   'B9'),
  -- Applied for kinder 2027, no result yet.
  ('24333333-4', 'MATEO', 'SALINAS', 'O''RYAN', '2021-08-30', '1', 2, 'AVENIDA CONCHA Y TORO 1200', '228507777',
   'mj.oryan@correo.cl', 'JARDÍN ARCOÍRIS', 'MARÍA JOSÉ O''RYAN', '+56981112233', '13201', '2027', '2026-10-05',
   '15333333-5', '15444444-0', 1, 1, 1, 1, 'NO', '010', 1, 0, 'Casados', 'Los Padres', 'Departamento', 'Arrendada',
   '0', '269413', 'B9'),
  -- Result 55, accepted: "Matricular" offered.
  ('24444444-K', 'AGUSTINA', 'FUENTES', 'CASTRO', '2020-02-11', '2', 2, 'LOS PIDÉNES 88', '228509999',
   'andrea.castro@correo.cl', 'ESCUELA SAN PEDRO', 'ANDREA CASTRO', '+56983334455', '13201', '2027', '2026-09-15',
   '16111111-2', '16222222-8', 1, 1, 1, 1, 'NO', '110', 1, 0, 'Casados', 'Los Padres', 'Casa', 'Propia', '0',
   '269413', 'B9'),
  -- Result 30, rejected.
  ('24555555-5', 'BENJAMÍN', 'HERRERA', 'TAPIA', '2019-12-01', '1', 2, 'LAS ACACIAS 19', '228504444',
   'paulina.tapia@correo.cl', 'ESCUELA LAS ACACIAS', 'PAULINA TAPIA', '+56985556677', '13110', '2027', '2026-09-20',
   '16333333-3', '16444444-9', 1, 1, 1, 1, 'NO', '110', 2, 0, 'Separados', 'La Madre', 'Casa', 'Arrendada', '0',
   '269413', 'B9'),
  -- Withdrawn at the office.
  ('24666666-0', 'ISIDORA', 'SALINAS', 'O''RYAN', '2019-04-22', '2', 2, 'AVENIDA CONCHA Y TORO 1200', '228507777',
   'mj.oryan@correo.cl', 'ESCUELA SAN PEDRO', 'MARÍA JOSÉ O''RYAN', '+56981112233', '13201', '2027', '2026-10-01',
   '15333333-5', '15444444-0', 1, 1, 1, 1, 'NO', '110', 2, 0, 'Casados', 'Los Padres', 'Departamento', 'Arrendada',
   '0', '269413', 'B9'),
  -- Enrolled for 2026 and for 2027.
  ('24777777-6', 'VICENTE', 'ROJAS', 'MUÑOZ', '2018-07-07', '1', 2, 'PASAJE LOS ALERCES 233', '228501234',
   'carolina.munoz@correo.cl', 'ESCUELA SAN PEDRO', 'CAROLINA MUÑOZ', '+56991234567', '13201', '2026', '2026-05-10',
   '15111111-4', '15222222-K', 1, 1, 1, 1, 'NO', '110', 2, 1, 'Casados', 'Los Padres', 'Casa', 'Propia', '0',
   '269413', 'B9'),
  ('24888888-1', 'EMILIA', 'HERRERA', 'TAPIA', '2021-01-15', '2', 2, 'LAS ACACIAS 19', '228504444',
   'paulina.tapia@correo.cl', 'JARDÍN ARCOÍRIS', 'PAULINA TAPIA', '+56985556677', '13110', '2027', '2026-10-12',
   '16333333-3', '16444444-9', 1, 1, 1, 1, 'SI', '010', 1, 1, 'Separados', 'La Madre', 'Casa', 'Arrendada', '0',
   '269413', 'B9'),
  -- Result 38 recorded without a final situation yet: not accepted.
  ('24999999-7', 'MAXIMILIANO', 'SALINAS', 'VERA', '2020-06-18', '1', 2, 'CALLE NUEVA 45', '228506666',
   'pedro.salinas@correo.cl', 'ESCUELA SAN PEDRO', 'PEDRO SALINAS', '+56982223344', '13110', '2027', '2026-09-25',
   NULL, '15444444-0', 1, 1, 1, 1, 'NO', '110', 1, 0, 'Otros', 'El Padre', 'Casa', 'Propia', '0', '269413', 'B9');

INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES
  ('15111111-4', '24222222-9', 'MADRE'),
  ('15333333-5', '24333333-4', 'MADRE'),
  ('16111111-2', '24444444-K', 'MADRE'),
  ('16333333-3', '24555555-5', 'MADRE'),
  ('15333333-5', '24666666-0', 'MADRE'),
  ('15444444-0', '24999999-7', 'PADRE');

INSERT INTO postulaciones (ci_alu, vii_fec_eval, vii_hor_eval, anno_pos_alu, cod_jor, fec_pos, viii_res_eval,
                           viii_sit_fin_alu) VALUES
  ('24333333-4', '2027-01-12', '2027-01-12 09:00:00', 2027, '1', '2026-10-06', NULL, NULL),
  ('24444444-K', '2026-11-10', '2026-11-10 09:00:00', 2027, '1', '2026-09-16', 55, 'A'),
  ('24555555-5', '2026-11-10', '2026-11-10 09:00:00', 2027, '2', '2026-09-21', 30, 'R'),
  ('24666666-0', '2027-01-12', '2027-01-12 15:00:00', 2027, '1', '2026-10-02', NULL, NULL),
  ('24999999-7', '2026-11-10', '2026-11-10 09:00:00', 2027, '1', '2026-09-26', 38, '');

INSERT INTO hermanos (ci_alu, serial_her, nom_her, ape_pat_her, ape_mat_her, fec_nac_her) VALUES
  ('24222222-9', '1', 'VICENTE', 'ROJAS', 'MUÑOZ', '2018-07-07');

INSERT INTO form_renuncias (ci_alumno, proceso, comentario, fecha) VALUES
  ('24666666-0', 'Postulacion', 'La familia se cambia de ciudad.', '2026-11-02 11:30:00');

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro,
                        confirmado, fec_mat_r) VALUES
  ('24777777-6', 2026, 0, '110', 2, 'SI', '1', '2026-05-12', '1111-11-11', 'SI', '2026-05-12'),
  ('24888888-1', 2027, 0, '010', 1, 'SI', '1', '2026-11-03', '1111-11-11', 'SI', '2026-11-03');

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('24777777-6', '15111111-4', 2026),
  ('24888888-1', '16333333-3', 2027);

-- Interested families of the web form and of the office, and their follow-ups.
INSERT INTO postulante_web (numero, rut_pos, nombres_pos, ape_pat_pos, ape_mat_pos, fecha_nac, direccion, comuna,
                            telefono, curso_pos, colegio_pos, nombres_apo, ape_pat_apo, ape_mat_apo, mail, preg1, preg2,
                            fecha, anio, col_pro, rut_apo, telefono_celular, oficina, renuncia, colegio) VALUES
  (1, '25111111-1', 'MARTINA', 'LÓPEZ', 'REYES', '03-04-2021', 'LOS ROBLES 12', 'PUENTE ALTO', '22851111', 'KINDER',
   'BRISAL', 'CAMILA', 'REYES', 'SOTO', 'camila.reyes@correo.cl', 'Sitio Web', 'Por Cercania',
   DATE_FORMAT(CURDATE(), '%d-%m-%Y'), 2027, 'JARDÍN LOS ROBLES', '17111111-0', '91112222', 1, 0, 'QRB001'),
  (2, '25222222-7', 'LUCAS', 'GONZÁLEZ', 'PÉREZ', '20-09-2019', 'SAN CARLOS 400', 'PUENTE ALTO', '22852222',
   '1 BASICO', 'BRISAL', 'FRANCISCA', 'PÉREZ', 'LEIVA', 'francisca.perez@correo.cl', 'Mailing', 'Por Valores',
   '02-12-2026', 2027, 'ESCUELA SAN CARLOS', '17111111-0', '93334444', 1, 0, 'QRB001'),
  (3, '25333333-2', 'JOSEFA', 'MORALES', 'RIVAS', '11-02-2020', 'EL SAUCE 77', 'LA FLORIDA', '22853333', 'KINDER',
   'BRISAL', 'VALENTINA', 'RIVAS', 'CÁCERES', 'valentina.rivas@correo.cl', 'Publicidad en Colegio',
   'Por Calidad Educativa', '15-11-2026', 2027, 'JARDÍN EL SAUCE', '17111111-0', '95556666', 3, 0, 'QRB001'),
  (4, '23111111-5', 'DIEGO', 'ARAYA', 'SILVA', '30-06-2018', 'LA PAZ 101', 'PUENTE ALTO', '22854444', '3 BASICO',
   'BRISAL', 'ROCÍO', 'SILVA', 'MENA', 'rocio.silva@correo.cl', 'Otros', 'Por el Deporte', '20-10-2026', 2027,
   'ESCUELA LA PAZ', '17111111-0', '97778888', 4, 0, 'QRB001');

INSERT INTO postulante_web_seguimiento (rut_pos, comentario, usuario, fecha, hora, renuncia) VALUES
  ('25333333-2', 'Se envió información de aranceles.', 'ADMIN', '20-11-2026', '10:15', 1),
  ('25333333-2', 'Agendará visita al colegio en enero.', 'ADMIN', '01-12-2026', '16:40', 1),
  ('23111111-5', 'Interesado en el taller de fútbol.', 'ADMIN', '25-10-2026', '09:30', 1),
  ('23111111-5', 'La familia eligió otro colegio.', 'ADMIN', '05-11-2026', '12:00', 0);
