-- Demo campus, what the enrolment report shows of a continuing student's money: Antonia Arancibia
-- (4º C of 2026, enrolled and confirmed) has a credit balance, her March fee having been lowered by
-- a 15,000-peso scholarship after her mother had paid it whole, and her mother has a blocked cheque
-- of 180,000 pesos. Antonia is enrolled again for 2027 (5º basic, its enrolment fee still unpaid),
-- the demo's continuing student who re-enrolled. The debts the report shows are the cash family's unpaid months and the
-- December 2025 fee of the reservations' rows. RUTs 2641xxxx and 1641xxxx are this file's own.

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         email_alu) VALUES
  ('26410001-1', 'ARANCIBIA', 'LEÓN', 'ANTONIA', '2', '2016-07-19', '110', 4, '1', 'antonia.arancibia@correo.cl');

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, fon_c_apo, cel_apo, email) VALUES
  ('16410001-4', 'LEÓN', 'FARÍAS', 'CAROLINA', '228504141', '94141414', 'carolina.leon@correo.cl');

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_mat_r, confirmado,
                        fec_retiro) VALUES
  ('26410001-1', 2026, '00961', '110', 4, 'SI', '1', '2025-12-09', '2025-12-09', 'SI', '1111-11-11');
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, fec_cam, activo_alu) VALUES
  ('26410001-1', 2026, '110', 4, 'C', '2025-12-09', '2026-03-02', '1111-11-11', 'SI');
INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_mat_r, confirmado,
                        fec_retiro) VALUES
  ('26410001-1', 2027, '00962', '110', 5, 'SI', '1', '2026-11-20', '2026-11-20', 'SI', '1111-11-11');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('26410001-1', '16410001-4', 2026), ('26410001-1', '16410001-4', 2027);

INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens) VALUES
  ('16410001-4', 'QRB001', 2, 2026, '2025-12-09', 185000, 185000, 'clda'),
  ('16410001-4', 'QRB001', 3, 2026, '2026-03-05', 80000, 95000, 'clda'),
  ('16410001-4', 'QRB001', 2, 2027, '2026-11-20', 190000, 0, 'impg');
INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_tot_cuota, monto_abono, estado_dtll)
  SELECT folio_mens, '26410001-1', 'QRB001', IF(mes = 2, 'ct00', 'esco'), mes, agno, fech_venc,
         IF(mes = 3, 95000, monto_mens), monto_mens, abono_mens, estado_mens
  FROM fnza_mensualidad WHERE run_apo = '16410001-4';

INSERT INTO fnza_lista_negra_apoderados (ci_apo, motivo, colegio, bloqueado, agno, mes, monto_cheque) VALUES
  ('16410001-4', 'Cheque protestado', 'QRB001', 1, 2026, 4, 180000);
