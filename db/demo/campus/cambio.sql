-- The campus switch (KALMEO_CAMPUS of scripts/run): the demo campus becomes the campus @campus, so the
-- windows of its variant open. The campus takes the school's ministry number and the demo's fee
-- values, which is how the program finds its own campus's values. Run with @campus set, before the
-- campus's own rows of db/demo/<campus>/.
UPDATE cfg SET valor = @campus WHERE param = 'CODVQ';
INSERT INTO hist_cod_colegio (colegio, nombre, direccion, cod_rbd, cod_conv_bci, cod_pac)
  SELECT @campus, nombre, direccion, cod_rbd, cod_conv_bci, cod_pac FROM hist_cod_colegio
  WHERE colegio = 'QRB001' ON DUPLICATE KEY UPDATE cod_rbd = VALUES(cod_rbd);
CREATE TEMPORARY TABLE valores_demo SELECT * FROM fnza_descuento WHERE colegio = 'QRB001';
UPDATE valores_demo SET colegio = @campus;
INSERT IGNORE INTO fnza_descuento SELECT * FROM valores_demo;
DROP TEMPORARY TABLE valores_demo;
-- The demo's administrator also works the campus's cash desk, where "b" deletes an unpaid fee.
UPDATE usuarios SET borrar_mensualidades = '1' WHERE aut_nombre_usuario = 'ADMIN';
