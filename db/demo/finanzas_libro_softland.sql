-- The campus databases of the network whose receipts and credit notes label the accounting view of
-- "Libro de ventas Sofland" (db/sedes_demo/ stands in for two of them on the demo server).
INSERT IGNORE INTO cfg (param, valor, descripcion, agno) VALUES
  ('LibroSoftlandBases', 'voren_01,marqe_01', 'Bases de los colegios del libro de ventas Softland', '');
