-- The collection letters: the labels a paragraph can carry, the five tabs' explanations, four
-- formats (condition 1, two of condition 2, condition 3), and 2026 fee plans of families behind on
-- their monthly fees from March on, in courses of letters K and L of their own:
--   Rosa Valdés (16570011-2): December unpaid (one month); her son Martín, 3° básico K.
--   Jorge Pizarro (16570022-8): November and December unpaid (two months); his daughter Catalina,
--     6° básico K, with October paid late (a paid detail: no line in the letter).
--   Carmen Fuentes (16570033-3): October to December unpaid (three months); her children Diego
--     (2° medio K) and Antonia (7° básico K), a family in two courses: the letter goes to 2° medio.
--   Luis Araya (16570044-9): September to December unpaid (four months); Tomás, 2° medio L.
--   Patricio Soto (16570055-4): two months unpaid, but his son pays by cheque: nothing is left to
--     collect, so he gets no letter of condition 2 and the run logs him as anomalous.
-- Last month's letters (November 2026, condition 1) for Jorge Pizarro and Carmen Fuentes, with their
-- paragraphs and statistics, so that "Administrar" shows a month with letters.

INSERT IGNORE INTO cob_labels (label, descripcion, campo, tabla) VALUES
  ('RUT_APO', 'RUT del apoderado', 'RUT_APO', 'apoderados'),
  ('APE1_APO', 'Apellido paterno del apoderado', 'APE1_APO', 'apoderados'),
  ('APE2_APO', 'Apellido materno del apoderado', 'APE2_APO', 'apoderados'),
  ('NOMS_APO', 'Nombres del apoderado', 'NOMS_APO', 'apoderados'),
  ('DIR_APO', 'Dirección del apoderado', 'DIR_APO', 'apoderados'),
  ('FECHA', 'Fecha de generación', 'fecha', 'fechagen'),
  ('COLEGIO', 'Colegio, alumno y curso', 'nom_est', 'establecimientos');

INSERT IGNORE INTO cob_tpar_descripcion (posicion, descripcion) VALUES
  (1, 'La cabecera lleva el destinatario de la carta: nombre, dirección y RUT del apoderado.'),
  (2, 'El cuerpo lleva el saludo y el texto principal de la carta.'),
  (3, 'El detalle presenta la deuda; la tabla de mensualidades atrasadas se agrega al generar la carta.'),
  (4, 'El texto posterior al detalle cierra la carta: plazos, formas de pago y despedida.'),
  (5, 'La post data va al pie de la carta, con el colegio, el alumno y su curso.');

INSERT IGNORE INTO cob_cartaformato (nformato, titulo, descripcion, cond_cuotas) VALUES
  (1, 'Aviso de mensualidad pendiente', 'Primer aviso: una mensualidad atrasada', 1),
  (2, 'Segundo aviso de atraso', 'Dos mensualidades atrasadas', 2),
  (3, 'Segundo aviso (citación)', 'Dos mensualidades atrasadas, con citación a finanzas', 2),
  (4, 'Aviso de cobranza', 'Tres mensualidades atrasadas', 3);

INSERT IGNORE INTO cob_cartacabdeta (nformato, tpar, texto)
SELECT f.nformato, t.tpar, REPLACE(t.texto, '#', f.cond_cuotas)
FROM cob_cartaformato f JOIN (
  SELECT 'CAB' AS tpar, 'Señor(a)\n[NOMS_APO] [APE1_APO] [APE2_APO]\n[DIR_APO]\nRUT [RUT_APO]' AS texto
  UNION ALL SELECT 'CUE', 'Santiago, [FECHA]\n\nEstimado(a) apoderado(a):\nNuestros registros muestran # mensualidad(es) pendiente(s) de pago.'
  UNION ALL SELECT 'DET', 'El detalle de su deuda es el siguiente:\n'
  UNION ALL SELECT 'POS', 'Le rogamos regularizar su situación en la oficina de finanzas. Si ya pagó, no considere esta carta.\n\nAtentamente,\nDepartamento de Finanzas'
  UNION ALL SELECT 'FIN', '[COLEGIO]'
) t ON f.nformato BETWEEN 1 AND 4;

INSERT IGNORE INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo) VALUES
  ('16570011-2', 'VALDÉS', 'ROJAS', 'ROSA ELENA', 'PASAJE LOS TILOS 221, PUENTE ALTO'),
  ('16570022-8', 'PIZARRO', 'MENA', 'JORGE ANDRÉS', 'AVENIDA CONCHA Y TORO 3380, PUENTE ALTO'),
  ('16570033-3', 'FUENTES', 'LAGOS', 'CARMEN GLORIA', 'CALLE O''HIGGINS 1045, PUENTE ALTO'),
  ('16570044-9', 'ARAYA', 'SILVA', 'LUIS ALBERTO', 'LOS AROMOS 1777, PUENTE ALTO'),
  ('16570055-4', 'SOTO', 'PARRA', 'PATRICIO', 'EL PEUMO 90, PUENTE ALTO');

INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                                matriculado_alu) VALUES
  ('26570011-5', 'RIVAS', 'VALDÉS', 'MARTÍN ANDRÉS', 'M', '2017-04-02', '110', 3, '1', 1),
  ('26570022-0', 'PIZARRO', 'CORTÉS', 'CATALINA ISIDORA', 'F', '2014-08-19', '110', 6, '1', 1),
  ('26570033-6', 'MUÑOZ', 'FUENTES', 'DIEGO ALONSO', 'M', '2010-01-30', '310', 2, '1', 1),
  ('26570034-4', 'MUÑOZ', 'FUENTES', 'ANTONIA BELÉN', 'F', '2013-11-11', '110', 7, '1', 1),
  ('26570044-1', 'ARAYA', 'GUZMÁN', 'TOMÁS IGNACIO', 'M', '2010-06-05', '310', 2, '1', 1),
  ('26570055-7', 'SOTO', 'VERA', 'BENJAMÍN', 'M', '2017-02-14', '110', 3, '1', 1);

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('26570011-5', '16570011-2', 2026), ('26570022-0', '16570022-8', 2026), ('26570033-6', '16570033-3', 2026),
  ('26570034-4', '16570033-3', 2026), ('26570044-1', '16570044-9', 2026), ('26570055-7', '16570055-4', 2026);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES
  ('26570011-5', 2026, '110', 3, 'K', '2026-01-08', '1111-11-11', 'SI'),
  ('26570022-0', 2026, '110', 6, 'K', '2026-01-08', '1111-11-11', 'SI'),
  ('26570033-6', 2026, '310', 2, 'K', '2026-01-09', '1111-11-11', 'SI'),
  ('26570034-4', 2026, '110', 7, 'K', '2026-01-09', '1111-11-11', 'SI'),
  ('26570044-1', 2026, '310', 2, 'L', '2026-01-12', '1111-11-11', 'SI'),
  ('26570055-7', 2026, '110', 3, 'L', '2026-01-12', '1111-11-11', 'SI');

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_cheq)
SELECT c.ci_alu, 2026, NULL, c.cod_ens, c.num_gra, 'SI', '1', c.fec_mat, '1111-11-11', 'SI', IF(c.ci_alu = '26570055-7', 1, 0)
FROM alu_x_cur c WHERE c.agno = 2026 AND c.ci_alu LIKE '2657%';

-- March to December: 98,000 a month for each student; paid up to the family's first unpaid month.
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens)
SELECT a.rut_apo, 'QRB001', m.seq, 2026, DATE(CONCAT('2026-', m.seq, '-10')), COUNT(*) * 98000,
       IF(m.seq < CASE a.rut_apo WHEN '16570011-2' THEN 12 WHEN '16570022-8' THEN 11 WHEN '16570033-3' THEN 10
                                 WHEN '16570044-9' THEN 9 ELSE 11 END, COUNT(*) * 98000, 0), 'clda'
FROM apo_x_alu a JOIN seq_3_to_12 m WHERE a.agno = 2026 AND a.rut_apo LIKE '1657%'
GROUP BY a.rut_apo, m.seq;

INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_tot_cuota, monto_abono, fech_pago, estado_dtll)
SELECT f.folio_mens, a.ci_alu, 'QRB001', 'esco', f.mes, 2026, f.fech_venc, 98000, 98000,
       IF(f.abono_mens > 0, 98000, 0), IF(f.abono_mens > 0, f.fech_venc, '0000-00-00'), IF(f.abono_mens > 0, 'cred', 'clda')
FROM fnza_mensualidad f JOIN apo_x_alu a ON a.rut_apo = f.run_apo AND a.agno = f.agno
WHERE f.agno = 2026 AND f.run_apo LIKE '1657%';

-- Last month's letters, already printed once.
INSERT IGNORE INTO hist_cobcartacab (fol_aut, rut_apo, fec_gen, nformato, total_deuda, cursoentrega) VALUES
  (1, '16570022-8', '2026-11-12 09:30:00', 1, 98000, '1106K'),
  (2, '16570033-3', '2026-11-12 09:30:00', 1, 196000, '3102K');
INSERT IGNORE INTO hist_cobcarta (fol_aut, tpar, txt_carta) VALUES
  (1, 'CAB', 'Señor(a)\nJORGE ANDRÉS PIZARRO MENA\nAVENIDA CONCHA Y TORO 3380, PUENTE ALTO\nRUT 16.570.022-8'),
  (1, 'CUE', 'Santiago, jueves,12 de noviembre de 2026\n\nEstimado(a) apoderado(a):\nNuestros registros muestran 1 mensualidad(es) pendiente(s) de pago.'),
  (1, 'DET', 'El detalle de su deuda es el siguiente:\n'),
  (1, 'POS', 'Le rogamos regularizar su situación en la oficina de finanzas.\n\nAtentamente,\nDepartamento de Finanzas'),
  (1, 'FIN', ''),
  (2, 'CAB', 'Señor(a)\nCARMEN GLORIA FUENTES LAGOS\nCALLE O''HIGGINS 1045, PUENTE ALTO\nRUT 16.570.033-3'),
  (2, 'CUE', 'Santiago, jueves,12 de noviembre de 2026\n\nEstimado(a) apoderado(a):\nNuestros registros muestran 1 mensualidad(es) pendiente(s) de pago.'),
  (2, 'DET', 'El detalle de su deuda es el siguiente:\n'),
  (2, 'POS', 'Le rogamos regularizar su situación en la oficina de finanzas.\n\nAtentamente,\nDepartamento de Finanzas'),
  (2, 'FIN', '');
INSERT IGNORE INTO hist_deudaxcur (codenl, mes, agno, deuda, atraso) VALUES
  ('1106K', 11, 2026, 98000, 1), ('3102K', 11, 2026, 98000, 1), ('1107K', 11, 2026, 98000, 1);
INSERT INTO hist_cartaimpre (fechahora, accion, responsable) VALUES
  ('2026-11-12 09:30:00', 'Generacion de Cartas desde folio 1 hasta 2 para los apoderados con 1 Mensualidades atrasadas', 'ADMIN');
