-- The cheque export by intake date: cheques taken in on two days by two users, dated 2018-12-30
-- (in the factoring workbook) and 2018-12-31 (after its cutoff); one account begins with zeros.
INSERT IGNORE INTO fnza_cod_banco (banco, descripcion) VALUES
  ('001', 'BANCO DE CHILE'), ('016', 'BANCO DE CREDITO E INVERSIONES');
INSERT IGNORE INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES
  ('15151515-0', 'FUENZALIDA', 'ORTEGA', 'CAROLINA'), ('16161616-8', 'MUÑOZ', 'ARAYA', 'RODRIGO');

INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, cta_cte, chq_serie, chq_numero, chq_fecha, run_titular,
                                    nom_titular, tel_titular, monto_chq, verificacion, banco_plaza, fec_ingreso,
                                    usuario_ingreso, estado_chq, cod_estado) VALUES
  ('15151515-0', 2018, '001', '00123456', 'EX', '9101', '2018-12-30', '15151515-0', 'FUENZALIDA ORTEGA CAROLINA',
   '225550201', 210000, 'V01', 'SANTIAGO', '2018-11-05 09:15:00', 'CAJA1', 'clda', 1),
  ('15151515-0', 2018, '001', '00123456', 'EX', '9102', '2018-12-31', '15151515-0', 'FUENZALIDA ORTEGA CAROLINA',
   '225550201', 210000, 'V02', 'SANTIAGO', '2018-11-05 17:40:00', 'CAJA1', 'clda', 1),
  ('16161616-8', 2018, '016', '7002001', 'EX', '311', '2018-12-30', '09876543-3', 'INVERSIONES ARAYA Y COMPAÑIA LIMITADA',
   '225550202', 185500, NULL, 'PUENTE ALTO', '2018-11-06 08:05:00', 'TESORERIA', 'clda', 1),
  ('16161616-8', 2018, '016', '7002001', 'EX', '312', '2018-12-31', '09876543-3', 'INVERSIONES ARAYA Y COMPAÑIA LIMITADA',
   '225550202', 185500, NULL, 'PUENTE ALTO', '2018-11-06 23:59:59', 'TESORERIA', 'clda', 1);
