#!/usr/bin/env python3
# Writes the cheque rendition workbooks of the capture's tests beside this script, in the older
# binary format (BIFF8) the renditions come in. Made with Debian's python3-xlwt; the files are kept
# in the repository, so the tests need nothing of this.
#
#   normal.xls        three cheques of one user, amounts as a number, "150.000" and " 1 500"
#   hueco.xls         an empty A on row 8 with two filled rows below it
#   dos_usuarios.xls  column P names two users
#   pagina_web.xls    an HTML page saved under the workbook's name
import datetime
import os
import sys

import xlwt

carpeta = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
fecha = xlwt.easyxf(num_format_str="DD-MM-YYYY")

USUARIO = "Cajera Muñoz"


def cheque(n, monto, usuario=USUARIO):
    return [
        "1234567%d-%d" % (n, n), "APODERADO %d" % n, "9876543%d-K" % n, "TITULAR %d" % n, "22%07d" % n,
        "BANCO ESTADO", "00%06d" % (1000 + n), "A", 500 + n, datetime.date(2024, 3, n + 1), monto, "V%d" % n,
        "SANTIAGO", datetime.date(2024, 4, n + 1), "0%d-03-2024" % (n + 4), usuario,
    ]


def libro(nombre, filas, hoja="Hoja1"):
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet(hoja)
    ws.write(0, 0, "RENDICION DE CHEQUES")
    ws.write(1, 0, "Rendición 15 Marzo")
    ws.write(2, 0, "Fecha")
    ws.write(3, 0, datetime.date(2024, 3, 5), fecha)
    for c, t in enumerate("RUT Apoderado RUT Titular Telefono Banco Cuenta Serie Numero Fecha Monto "
                          "Verificacion Plaza Vencimiento Ingreso Usuario".split()):
        ws.write(4, c, t)
    for f, fila in enumerate(filas, start=5):
        if fila is None:
            continue
        for c, v in enumerate(fila):
            if v is None:
                continue
            if isinstance(v, datetime.date):
                ws.write(f, c, v, fecha)
            else:
                ws.write(f, c, v)
    wb.save(os.path.join(carpeta, nombre))


libro("normal.xls", [cheque(1, 150000), cheque(2, "150.000"), cheque(3, " 1 500")])
hueco = [cheque(1, 20000), cheque(2, 30000), None, cheque(4, 40000), cheque(5, 50000)]
libro("hueco.xls", hueco)
libro("dos_usuarios.xls", [cheque(1, 20000), cheque(2, 30000, "Otro Usuario")])
with open(os.path.join(carpeta, "pagina_web.xls"), "w", encoding="utf-8") as f:
    f.write("<html><body><table><tr><td>Rendición</td></tr></table></body></html>\n")

# The demo's sample, for a user to capture (db/demo/archivos_rendicion/): four cheques of the demo's
# guardians entered by MARIA SOTO.
muestra = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "db", "demo",
                       "archivos_rendicion")
if len(sys.argv) == 1 and os.path.isdir(muestra):
    hoy = datetime.date.today().year
    filas = [
        ["15300011-5", "VALENZUELA OSORIO CAROLINA ANDREA", "15300011-5", "VALENZUELA OSORIO CAROLINA", "225550101",
         "BANCO ESTADO", "00012345", "A", 1002, datetime.date(hoy, 4, 10), 150000, "V1002", "SANTIAGO",
         datetime.date(hoy, 5, 10), "20-03-%d" % hoy, "MARIA SOTO"],
        ["15300022-0", "GONZALEZ PEREZ JUAN PABLO", "15300022-0", "GONZALEZ PEREZ JUAN", "225550202",
         "BANCO DE CHILE", "00067890", "A", 2003, datetime.date(hoy, 4, 12), "95.000", "V2003", "SANTIAGO",
         datetime.date(hoy, 5, 12), "20-03-%d" % hoy, "MARIA SOTO"],
        ["15300033-6", "MARDONES SOTO LUIS ALBERTO", "9876543-3", "D'ALESSANDRO ZUÑIGA MARIA", "225550303",
         "BANCO SANTANDER", "00011122", "B", 3002, datetime.date(hoy, 4, 15), 120000, "V3002", "PUENTE ALTO",
         datetime.date(hoy, 5, 15), "21-03-%d" % hoy, "MARIA SOTO"],
        ["15300033-6", "MARDONES SOTO LUIS ALBERTO", "15300033-6", "MARDONES SOTO LUIS", "225550304",
         "BANCO SANTANDER", "00011133", "B", 3003, datetime.date(hoy, 4, 30), 85500, "V3003", "PUENTE ALTO",
         datetime.date(hoy, 5, 30), "21-03-%d" % hoy, "MARIA SOTO"],
    ]
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet("Hoja1")
    ws.write(0, 0, "RENDICION DE CHEQUES")
    ws.write(1, 0, "Rendición 103 Marzo")
    ws.write(2, 0, "Fecha")
    ws.write(3, 0, datetime.date(hoy, 3, 22), fecha)
    for c, t in enumerate("RUT Apoderado RUT Titular Telefono Banco Cuenta Serie Numero Fecha Monto "
                          "Verificacion Plaza Vencimiento Ingreso Usuario".split()):
        ws.write(4, c, t)
    for f, fila in enumerate(filas, start=5):
        for c, v in enumerate(fila):
            ws.write(f, c, v, fecha) if isinstance(v, datetime.date) else ws.write(f, c, v)
    wb.save(os.path.join(muestra, "rendicion_cheques.xls"))
