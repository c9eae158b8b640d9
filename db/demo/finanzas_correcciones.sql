-- A second family of the demo campus for the plan corrections of the cash desk: the guardian pays by
-- cheque, so "Documentar con 10 cheques" splits the child's plan; March's fee was booked against
-- April by mistake, for "Mover Pagos de Mensualidades". The plan and the receipt are made by the
-- finance core (src/finance/cashdesk/demo_correcciones.cpp).

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES
  ('13579246-2', 'VALDÉS', 'ARAYA', 'CRISTIÁN ANDRÉS');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('24681357-4', 'VALDÉS', 'CORTÉS', 'MARTINA JESÚS', 'F', '2016-03-21', '110', 4, '1', 1, 'NO');

INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r, ind_cheq) VALUES
  ('24681357-4', 2026, '110', 4, 'SI', '1', '2026-01-15', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-15', 1);

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('24681357-4', '13579246-2', 2026);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_cam, activo_alu) VALUES
  ('24681357-4', 2026, '110', 4, 'B', '2026-01-15', '2026-03-02', '1111-11-11', 'SI');
