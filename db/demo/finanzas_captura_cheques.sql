-- Two cheque renditions captured this year by two users: 101 by MARIA SOTO (three cheques) and 102
-- by PEDRO ROJAS (two), both holding the Valenzuela cheque 1001 of account 00012345. Its mark for
-- factoring company 12 is set by finanzas_marca_captura_cheques.sql, once the companies are in.
-- db/demo/archivos_rendicion/rendicion_cheques.xls is a rendition for a user to capture.

INSERT INTO fnza_captura_cheques (run_apo, apoderado, run_tit, nom_tit, tel_tit, banco, cta_cte, serie, numero, fecha,
                                  monto, verificacion, banco_plaza, fec_venc, fec_ingreso, usuario_ingreso,
                                  num_rendicion, fecha_rendicion, agno, rendicion)
SELECT r.run_apo, r.apoderado, r.run_tit, r.nom_tit, r.tel_tit, 'BANCO ESTADO', r.cta_cte, 'A', r.numero,
       CONCAT(r.dia, '-', YEAR(CURDATE())), r.monto, r.verificacion, 'SANTIAGO',
       CONCAT(r.vence, '-', YEAR(CURDATE())), CONCAT(r.ingreso, '-', YEAR(CURDATE())), r.usuario, r.num_rendicion,
       CONCAT(r.fecha_rendicion, '-', YEAR(CURDATE())), YEAR(CURDATE()), r.rendicion
FROM (
  SELECT '15300011-5' AS run_apo, 'VALENZUELA OSORIO CAROLINA ANDREA' AS apoderado, '15300011-5' AS run_tit,
         'VALENZUELA OSORIO CAROLINA' AS nom_tit, '225550101' AS tel_tit, '00012345' AS cta_cte, '1001' AS numero,
         '10-03' AS dia, '150000' AS monto, 'V1001' AS verificacion, '10-04' AS vence, '05-03' AS ingreso,
         'MARIA SOTO' AS usuario, 101 AS num_rendicion, '06-03' AS fecha_rendicion,
         'Rendición 101 Marzo' AS rendicion
  UNION ALL SELECT '15300022-0', 'GONZALEZ PEREZ JUAN PABLO', '15300022-0', 'GONZALEZ PEREZ JUAN', '225550202',
         '00067890', '2001', '12-03', '95000', 'V2001', '12-04', '05-03', 'MARIA SOTO', 101, '06-03',
         'Rendición 101 Marzo'
  UNION ALL SELECT '15300033-6', 'MARDONES SOTO LUIS ALBERTO', '9876543-3', 'D''ALESSANDRO ZUÑIGA MARIA',
         '225550303', '00011122', '3001', '15-03', '120.000', 'V3001', '15-04', '05-03', 'MARIA SOTO', 101,
         '06-03', 'Rendición 101 Marzo'
  UNION ALL SELECT '15300011-5', 'VALENZUELA OSORIO CAROLINA ANDREA', '15300011-5', 'VALENZUELA OSORIO CAROLINA',
         '225550101', '00012345', '1001', '10-03', '150000', 'V1001', '10-04', '05-03', 'PEDRO ROJAS', 102,
         '08-03', 'Rendición 102 Marzo'
  UNION ALL SELECT '15300022-0', 'GONZALEZ PEREZ JUAN PABLO', '15300022-0', 'GONZALEZ PEREZ JUAN', '225550202',
         '00067890', '2002', '20-03', '95000', 'V2002', '20-04', '07-03', 'PEDRO ROJAS', 102, '08-03',
         'Rendición 102 Marzo'
) r;

INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, run_apo, accion,
                                accion_detalle, folio_inicial, folio_final) VALUES
  ('MSOTO', 'MARIA SOTO', '10.0.0.21', 'CAJA2', CONCAT(YEAR(CURDATE()), '-03-06'), '10:15:00', '11111111-1',
   '15300011-5', 'Captura de cheques rendicion 101', 'Se ha capturado rendicion Rendición 101 Marzo', 0, 0),
  ('PROJAS', 'PEDRO ROJAS', '10.0.0.22', 'CAJA3', CONCAT(YEAR(CURDATE()), '-03-08'), '16:40:00', '11111111-1',
   '15300011-5', 'Captura de cheques rendicion 102', 'Se ha capturado rendicion Rendición 102 Marzo', 0, 0);
