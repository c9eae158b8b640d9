-- A 2004 family billed by both companies, for the credits-and-payments report's 2004 fee due: a
-- school child who changed course on 3 May (two course rows for May, owed once), a pre-kinder child
-- and a school child whose withdrawal date was never written (Null: not withdrawn). March onward
-- the guardian owed 42000 to the school and 25000 to pre-kinder.
INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, cod_conv) VALUES
  ('16472582-0', 'ROSA ELVIRA', 'QUINTEROS', 'LAGOS', 'N');
INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu) VALUES
  ('24971001-6', 'BENJAMÍN', 'ORTIZ', 'QUINTEROS', '1996-05-21'),
  ('24971002-4', 'AMANDA', 'ORTIZ', 'QUINTEROS', '2000-01-09'),
  ('24971003-2', 'JOAQUÍN', 'ORTIZ', 'QUINTEROS', '1998-10-30');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('24971001-6', '16472582-0', 2004), ('24971002-4', '16472582-0', 2004), ('24971003-2', '16472582-0', 2004);
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat, activo_alu, fec_retiro, ind_beca, ind_mbeca) VALUES
  ('24971001-6', '2004', '110', 2, '2004-01-15', 'SI', '1111-11-11', '0', '0'),
  ('24971002-4', '2004', '996', 1, '2004-01-15', 'SI', '1111-11-11', '0', '0'),
  ('24971003-2', '2004', '110', 1, '2004-01-15', 'SI', NULL, '0', '0');
INSERT INTO alu_x_cur (ci_alu, cod_ens, num_gra, let_cur, fec_cam, fec_mat, activo_alu) VALUES
  ('24971001-6', '110', 2, 'A', '2004-05-03', '2004-01-15', 'SI'),
  ('24971001-6', '110', 2, 'B', '1111-11-11', '2004-01-15', 'SI'),
  ('24971002-4', '996', 1, 'A', '1111-11-11', '2004-01-15', 'SI'),
  ('24971003-2', '110', 1, 'C', '1111-11-11', '2004-01-15', 'SI');
INSERT INTO cuotas_x_alu (ci_alu, rut_apo, mes_cuota, cuota_alu, exe_alu, cuota_sis) VALUES
  ('24971001-6', '16472582-0', '03', 23000, 0, 23000),
  ('24971002-4', '16472582-0', '03', 25000, 0, 25000),
  ('24971003-2', '16472582-0', '03', 19000, 2000, 21000);
