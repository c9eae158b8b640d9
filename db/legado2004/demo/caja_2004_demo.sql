-- The 2004 cash desk's demo family: a guardian with a student withdrawn on 20 June (his plan ends in
-- June; he has no April row of his own) and a student on a half scholarship, whose March instalment
-- kalmeo-demo books at the desk on receipt 00001201 of the school's own series
-- (src/finance/cashdesk/demo_caja_2004.cpp).
INSERT INTO establecimientos (cod_conv_bci) VALUES ('7301');
INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, cod_conv, fon_c_apo) VALUES
  ('11223345-8', 'MARCELA ISABEL', 'SOTO', 'FUENTES', 'N', '22 2851 4410');
INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu) VALUES
  ('17445567-8', 'TOMÁS IGNACIO', 'VERA', 'SOTO', '1995-08-14'),
  ('17889900-7', 'CONSTANZA', 'VERA', 'SOTO', '1998-02-02');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('17445567-8', '11223345-8', 2004), ('17889900-7', '11223345-8', 2004);
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat, activo_alu, fec_retiro, ind_beca, ind_mbeca, reserva) VALUES
  ('17445567-8', '2004', '110', 4, '2004-01-12', 'NO', '2004-06-20', '0', '0', '1'),
  ('17889900-7', '2004', '110', 1, '2004-01-12', 'SI', '1111-11-11', '0', '1', '0');
INSERT INTO alu_x_cur (ci_alu, cod_ens, num_gra, let_cur, fec_cam, fec_mat, activo_alu) VALUES
  ('17445567-8', '110', 4, 'A', '1111-11-11', '2004-01-12', 'NO'),
  ('17889900-7', '110', 1, 'B', '1111-11-11', '2004-01-12', 'SI');
INSERT INTO cuotas_x_alu (ci_alu, rut_apo, mes_cuota, cuota_alu, exe_alu, cuota_sis, cod_bci, activo_alu, fec_mov) VALUES
  ('17445567-8', '11223345-8', '03', NULL, 0, 21000, '7301', 'SI', '1111-11-11'),
  ('17445567-8', '11223345-8', '05', NULL, 0, 21000, '7301', 'SI', '1111-11-11'),
  ('17445567-8', '11223345-8', '06', NULL, 0, 21000, '7301', 'NO', '2004-06-20'),
  ('17889900-7', '11223345-8', '03', 10500, 10500, 21000, '7301', 'SI', '1111-11-11'),
  ('17889900-7', '11223345-8', '04', 10500, 10500, 21000, '7301', 'SI', '1111-11-11'),
  ('17889900-7', '11223345-8', '05', 10500, 10500, 21000, '7301', 'SI', '1111-11-11');
INSERT INTO anualidad_x_apo (rut_apo, id_cuota, fecha_venc, pagado) VALUES
  ('11223345-8', 1, '2004-03-10', 0), ('11223345-8', 2, '2004-04-10', 0), ('11223345-8', 3, '2004-05-10', 0),
  ('11223345-8', 4, '2004-06-10', 0), ('11223345-8', 5, '2004-07-10', 0), ('11223345-8', 6, '2004-08-10', 0),
  ('11223345-8', 7, '2004-09-10', 0), ('11223345-8', 8, '2004-10-10', 0), ('11223345-8', 9, '2004-11-10', 0),
  ('11223345-8', 10, '2004-12-10', 0);
