#!/usr/bin/env python3
# Writes upago_academias.xls beside this script: a small gateway workbook in the older binary format
# (BIFF8), for the capture's .xls path. Made with Debian's python3-xlwt; the file is kept in the
# repository, so the tests need nothing of this.
import datetime
import os

import xlwt

libro = xlwt.Workbook(encoding="utf-8")
hoja = libro.add_sheet("transactions")
fecha = xlwt.easyxf(num_format_str="YYYY-MM-DD")
momento = xlwt.easyxf(num_format_str="YYYY-MM-DD HH:MM:SS")
cabecera = ["Id", "Cliente Id", "Cliente", "Rut", "Email", "Consumo", "Concepto", "Deuda Id", "Deuda",
            "Vencimiento", "Cobrado", "L", "M", "N", "O", "Pagado", "Pago cliente", "Pasarela", "Estado",
            "Fecha pago"]
for c, t in enumerate(cabecera):
    hoja.write(0, c, t)
# client, RUT, debt, amount (text or number), state
lineas = [
    ("JUAN PEÑA", "12345678-5", "22333444 - BÁSQUETBOL", "$25.000", "PAGADO"),
    ("ANA MUÑOZ", "9876543-2", "11222333 - FÚTBOL", 30000, "PAGADO"),
    ("LUIS ROJAS", "15111222-3", "15111222 - TENIS", "2,00UF", "PAGADO"),
    ("MARÍA SOTO", "16222333-4", "16222333 - TENIS", "$1.234.567", "CONCILIADO"),
]
for f, (cliente, rut, deuda, monto, estado) in enumerate(lineas, start=1):
    hoja.write(f, 0, 1000 + f)
    hoja.write(f, 1, "C%d" % f)
    hoja.write(f, 2, cliente)
    hoja.write(f, 3, rut)
    hoja.write(f, 4, "familia%d@correo.cl" % f)
    hoja.write(f, 5, "77")
    hoja.write(f, 6, "ACADEMIAS 2026")
    hoja.write(f, 7, "D%d" % f)
    hoja.write(f, 8, deuda)
    hoja.write(f, 9, datetime.date(2026, 4, 30), fecha)
    hoja.write(f, 10, monto)
    hoja.write(f, 15, monto)
    hoja.write(f, 16, datetime.datetime(2026, 4, 2, 10, 31, 45), momento)
    hoja.write(f, 17, "WEBPAY")
    hoja.write(f, 18, estado)
    hoja.write(f, 19, datetime.date(2026, 4, 2), fecha)
libro.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "upago_academias.xls"))
