-- The demo guardian's family as it stood in 2004: one student, his monthly fee rows and the
-- guardian's instalments.
INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, cod_conv) VALUES
  ('10987654-2', 'PATRICIA ANDREA', 'ROJAS', 'PIZARRO', 'N');
INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu) VALUES
  ('16543210-7', 'MATÍAS', 'ROJAS', 'MUÑOZ', '1996-03-04');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('16543210-7', '10987654-2', 2004);
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat, activo_alu, fec_retiro, ind_beca, ind_mbeca) VALUES
  ('16543210-7', '2004', '110', 2, '2004-01-10', 'SI', '1111-11-11', '0', '0');
INSERT INTO codigos_ensenanza (cod_ens, cod_des, ord_ens) VALUES ('110', 'EB', 2), ('996', 'PK', 1);
INSERT INTO alu_x_cur (ci_alu, cod_ens, num_gra, let_cur, fec_cam, fec_mat, activo_alu) VALUES
  ('16543210-7', '110', 2, 'B', '1111-11-11', '2004-01-10', 'SI');
INSERT INTO arancel (cod_ens, mensual) VALUES ('110', 21000), ('996', 25000);
INSERT INTO cuotas_x_alu (ci_alu, rut_apo, mes_cuota, cuota_alu, exe_alu, cuota_sis) VALUES
  ('16543210-7', '10987654-2', '03', 21000, 0, 21000);
INSERT INTO anualidad_x_apo (rut_apo, id_cuota, fecha_venc, pagado) VALUES
  ('10987654-2', 3, '2004-03-10', 21000), ('10987654-2', 4, '2004-04-10', 0), ('10987654-2', 5, '2004-05-10', 0);
