-- A third family of the demo campus for the kindergarten agreements: the guardian's daughter came
-- from a partner kindergarten, so her enrolment fee is covered by the agreement ("Convenio jardín
-- infantil", "Convenios"). The agreement and the fee plan it shapes are made by the finance core
-- (src/finance/ledger/demo_convenio_jardin.cpp).

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cod_conv) VALUES
  ('14725836-4', 'SEPÚLVEDA', 'OYARZÚN', 'CAROLINA ISABEL', 'N');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('25836914-9', 'TAPIA', 'SEPÚLVEDA', 'EMILIA FERNANDA', 'F', '2019-10-08', '110', 1, '1', 1, 'NO');

INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r) VALUES
  ('25836914-9', 2026, '110', 1, 'SI', '1', '2026-01-20', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-20');

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('25836914-9', '14725836-4', 2026);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, activo_alu) VALUES
  ('25836914-9', 2026, '110', 1, 'B', '2026-01-20', '2026-03-02', 'SI');
