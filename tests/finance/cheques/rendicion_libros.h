#pragma once
// The accounting rendition workbooks of the import's tests, written with the program's own writer:
// each case of tests/golden/rendicion_contable/ is its recipe here (KALMEO_GOLDEN_WRITE remakes
// the files), and the tests read the committed files.

#include "platform/workbook.h"
#include "testkit/source_tree.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <vector>

namespace kalmeo::test {

// A row of the workbook by column (from 1): a QString is a text cell, a number a number cell, a
// QDate a date cell.
using FilaRendicion = std::map<int, QVariant>;

inline FilaRendicion lineaRendicion(const QString& cuenta, const QString& numero, const QVariant& monto,
                                    const QString& vencimiento = QStringLiteral("05/03/2024"),
                                    const QString& banco = QStringLiteral("001"), const QVariant& codEstado = {},
                                    const QString& titular = QStringLiteral("11111111-1"))
{
    FilaRendicion f{{1, QStringLiteral("04/03/2024")},
                    {2, 1001},
                    {3, 1001},
                    {4, monto},
                    {5, QStringLiteral("PÉREZ SOTO ANA")},
                    {6, QStringLiteral("10987654-2")},
                    {7, QStringLiteral("PÉREZ ROJAS LUIS")},
                    {8, QStringLiteral("22334455-0")},
                    {9, QStringLiteral("1 A EB")},
                    {10, QStringLiteral("MENSUALIDAD MARZO")},
                    {15, monto},
                    {16, titular},
                    {17, QStringLiteral("=PÉREZ SOTO ANA")},
                    {18, QStringLiteral("BANCO DE CHILE")},
                    {19, banco},
                    {20, cuenta},
                    {21, numero},
                    {22, vencimiento},
                    {23, QStringLiteral("VIGENTE")}};
    if (codEstado.isValid())
        f[24] = codEstado;
    return f;
}

inline void escribeLibroRendicion(const QString& ruta, const QVariant& g1, const std::map<int, FilaRendicion>& filas,
                                  const QString& v4 = QStringLiteral("Vencimiento"))
{
    platform::Workbook libro(ruta, QStringLiteral("Rendicion"));
    const auto escribe = [&](int fila, int col, const QVariant& v) {
        if (v.typeId() == QMetaType::QString)
            libro.writeText(fila - 1, col - 1, v.toString());
        else if (v.typeId() == QMetaType::QDate)
            libro.writeDate(fila - 1, col - 1, v.toDate());
        else if (v.isValid())
            libro.writeNumber(fila - 1, col - 1, v.toDouble());
    };
    libro.writeText(0, 0, QStringLiteral("RENDICIÓN DE CAJA"));
    libro.writeText(0, 5, QStringLiteral("Folio"));
    escribe(1, 7, g1);
    const char* cabeceras[] = {"Fecha", "Desde", "Hasta", "Monto", "Apoderado", "Rut", "Alumno", "Run", "Curso",
                               "Concepto", "Efectivo", "PAT", "Transferencia", "Tarjeta", "Cheque", "Rut titular",
                               "Titular", "Banco", "Cod banco", "Cuenta", "Numero", "", "Estado", "Cod estado"};
    for (int c = 1; c <= 24; ++c)
        libro.writeText(3, c - 1, c == 22 ? v4 : QString::fromUtf8(cabeceras[c - 1]));
    for (const auto& [fila, celdas] : filas)
        for (const auto& [col, v] : celdas)
            escribe(fila, col, v);
    libro.close();
}

// Folio "123" as text: a normal cheque ("$45.000", no state), one with state 3 (numeric amount),
// a cash line, a due date too short, "12"+"345" beside a stored "123"+"45", a stored duplicate, a
// repeat of row 5, an amount of 0 and a repeat of a stored cheque under its key.
inline void libroChequesRendicion(const QString& ruta)
{
    FilaRendicion efectivo = lineaRendicion(QString(), QString(), QVariant());
    efectivo.erase(15);
    efectivo[11] = 20000;
    escribeLibroRendicion(ruta, QStringLiteral("123"),
                          {{5, lineaRendicion("63001", "1001", QStringLiteral("$45.000"))},
                           {6, lineaRendicion("63001", "1002", 30000, "10/04/2024", "016", 3)},
                           {7, efectivo},
                           {8, lineaRendicion("63001", "1003", QStringLiteral("$10.000"), "5/3/2024")},
                           {9, lineaRendicion("12", "345", 1000)},
                           {10, lineaRendicion("555", "77", 50000)},
                           {11, lineaRendicion("63001", "1001", QStringLiteral("$45.000"))},
                           {12, lineaRendicion("63001", "1004", QStringLiteral("$0"))},
                           {13, lineaRendicion("777", "88", 20000, "05/03/2024", "001", {},
                                               QStringLiteral("22222222-2"))}});
}

inline FilaRendicion conEfectivoRendicion(FilaRendicion f, double efectivo)
{
    f[11] = efectivo;
    return f;
}

// Folio 200: a due date that is no date, an amount with cents, an unknown bank, state 99, cash in
// thousandths of a peso; then a good line.
inline void libroErroresRendicion(const QString& ruta)
{
    escribeLibroRendicion(ruta, 200,
                          {{5, lineaRendicion("1", "1", 1000, "31/02/2024")},
                           {6, lineaRendicion("1", "2", 45000.5)},
                           {7, lineaRendicion("1", "3", 1000, "05/03/2024", "999")},
                           {8, lineaRendicion("1", "4", 1000, "05/03/2024", "001", 99)},
                           {9, conEfectivoRendicion(lineaRendicion("1", "5", 1000), 1.005)},
                           {10, lineaRendicion("1", "6", 1000)}});
}

// Folio 400: rows 5, 6 and 8 (row 7 a gap that does not end the data), then a line at row 40 below
// a block of empty due dates that does.
inline void libroFinDatosRendicion(const QString& ruta)
{
    FilaRendicion hueco{{1, QStringLiteral("sin cheque")}};
    escribeLibroRendicion(ruta, 400,
                          {{5, lineaRendicion("9", "1", 1000)},
                           {6, lineaRendicion("9", "2", 2000)},
                           {7, hueco},
                           {8, lineaRendicion("9", "3", 3000)},
                           {40, lineaRendicion("9", "4", 4000)}});
}

inline void libroUnaLineaRendicion(const QString& ruta, const QVariant& g1, const QString& v4 = "Vencimiento")
{
    escribeLibroRendicion(ruta, g1, {{5, lineaRendicion("8", "1", 1000)}}, v4);
}

// The demo's workbook to try (db/demo/archivos_rendicion/): folio 101, two new cheques of a demo
// guardian, a cash line, and a cheque the demo campus already holds.
inline void libroDemoRendicion(const QString& ruta)
{
    const auto linea = [](const QString& cuenta, const QString& numero, qint64 monto, const QString& vence,
                          const QString& banco, const QString& concepto) {
        // The cheques are the mother's, as the family's other cheques are.
        FilaRendicion f = lineaRendicion(cuenta, numero, double(monto), vence, banco, {}, "10987654-2");
        f[1] = QStringLiteral("15/03/2026");
        f[5] = QStringLiteral("MORALES TAPIA JORGE");
        f[17] = QStringLiteral("ROJAS PIZARRO PATRICIA");
        f[6] = QStringLiteral("13131313-1");
        f[7] = QStringLiteral("MORALES VERA CAMILA");
        f[9] = QStringLiteral("3 B EB");
        f[10] = concepto;
        f[15] = QStringLiteral("$%1").arg(QLocale(QLocale::Spanish, QLocale::Chile).toString(monto));
        f[18] = banco == QLatin1String("012") ? QStringLiteral("BANCO ESTADO") : QStringLiteral("BCI");
        return f;
    };
    FilaRendicion efectivo{{1, QStringLiteral("15/03/2026")}, {4, 35000}, {5, QStringLiteral("SOTO DIAZ ELENA")},
                           {10, QStringLiteral("MATRICULA")}, {11, 35000}, {22, QStringLiteral("15/03/2026")}};
    escribeLibroRendicion(ruta, 101,
                          {{5, linea("4455001", "100203", 120000, "05/06/2027", "012", "MENSUALIDAD JUNIO")},
                           {6, linea("4455001", "100204", 120000, "05/07/2027", "012", "MENSUALIDAD JULIO")},
                           {7, efectivo},
                           {8, linea("63001234", "4514", 185000, "27/02/2026", "016", "MENSUALIDAD MARZO")}});
}

// Every golden workbook by file name, with its recipe.
inline std::map<QString, std::function<void(const QString&)>> recetasRendicion()
{
    return {
        {"cheques.xlsx", libroChequesRendicion},
        {"errores.xlsx", libroErroresRendicion},
        {"fin_de_datos.xlsx", libroFinDatosRendicion},
        {"folio_cero.xlsx", [](const QString& r) { libroUnaLineaRendicion(r, 0); }},
        {"folio_palabra.xlsx", [](const QString& r) { libroUnaLineaRendicion(r, QStringLiteral("FOLIO")); }},
        {"folio_numero.xlsx", [](const QString& r) { libroUnaLineaRendicion(r, 123); }},
        {"vencimiento_mayusculas.xlsx",
         [](const QString& r) { libroUnaLineaRendicion(r, 300, QStringLiteral("VENCIMIENTO")); }},
    };
}

inline QString doradoRendicion(const QString& nombre)
{
    return sourceDir() + QStringLiteral("/tests/golden/rendicion_contable/") + nombre;
}

}  // namespace kalmeo::test
