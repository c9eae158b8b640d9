-- Stand-in for the Marquel campus's database, which the listings across campuses read: its
-- establishment and one student absent and late on Monday 6 April 2026.

INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des, des_ens_abrev) VALUES
  ('110', 'ENSEÑANZA BÁSICA', '8', 3, 'EB', 'Básica');
INSERT INTO establecimientos (rdb, nom_est) VALUES ('24002', 'Colegio Vorena Marquel');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('25310100-4', 'DÍAZ', 'OSORIO', 'TOMÁS');
INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo) VALUES
  ('13310100-5', 'DÍAZ', 'ROJAS', 'FERNANDO', '+56 9 5555 0000');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('25310100-4', '13310100-5', 2026);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('25310100-4', 2026, '110', 3, 'C', '1111-11-11', '2026-03-02', 'SI');
INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, agno, ASI_R, ASI_T) VALUES
  ('25310100-4', 'SI', '110', 3, 'C', 'ABR', '··   X····  ·····  ·····  ····  ', '2026-02-16', 2026, 21, 20);
INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, ASI_R, ASI_T, AGNO) VALUES
  ('25310100-4', 'SI', '110', 3, 'C', 'ABR', '··   A····  ·····  ·····  ····  ', '2026-02-16', 21, 20, 2026);
