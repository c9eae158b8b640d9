/*
 * Turns the texts of a debtor grid into a workbook with typed cells. The work takes two passes
 * over the rows: the first refuses the whole export at the first bad due date or amount, the
 * second writes. Both passes use the same two parsers, so a due date accepted by the first is
 * certain to parse again in the second. The caller learns the outcome from the returned message
 * and row count, and follows progress through an optional callback.
 */
#include "finance/collection/planilla_carga_upago.h"

#include "platform/workbook.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

namespace kalmeo::finance {

namespace {

constexpr int kPlanillaUpagoColumnas = 13;
constexpr int kPlanillaUpagoMonto = 8;          // I, from 0
constexpr int kPlanillaUpagoVencimiento = 12;   // M
// The grid's text for a missing value; it is compared exactly, capitals included.
const QString kPlanillaUpagoNulo = QStringLiteral("Null");

// The separators fall at different places in the two formats, so a text can fit only one of them:
// "05-03-2025" is 5 March. An impossible day such as "31-02-2025" fits neither and gives nullopt.
std::optional<QDate> fechaPlanillaUpago(const QString& texto)
{
    for (const QString& formato : {QStringLiteral("dd-MM-yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(texto, formato);
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> NumeroComoTecleadoUpago(const QString& texto)
{
    // Digits with an optional sign and decimals; a longer figure than the sheet keeps exactly stays text.
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    // Blanks, commas and exponents do not match, so "1e5" or "1,5" stays text.
    if (!numero.match(texto).hasMatch()) return std::nullopt;
    qsizetype cifras = 0;
    for (const QChar c : texto) cifras += c.isDigit() ? 1 : 0;
    // A double keeps any 15 decimal digits exactly but not any 16. Leading zeros and decimals
    // count towards the limit; the sign and the point do not.
    if (cifras > 15) return std::nullopt;
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString RutaPlanillaCargaUpago(const QString& carpeta, const QDateTime& momento)
{
    return QDir(carpeta).filePath(QStringLiteral("PlanillaCargaUpago-%1.xlsx")
                                      .arg(momento.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

ResultadoPlanillaUpago PlanillaCargaUpago(const QString& ruta, const QStringList& encabezados,
                                          const std::vector<QStringList>& filas, bool campusUF,
                                          const std::function<void(int)>& avance)
{
    ResultadoPlanillaUpago r;
    // A shorter heading list narrows the sheet: values beyond the last heading are not written.
    const int columnas = std::min<int>(kPlanillaUpagoColumnas, static_cast<int>(encabezados.size()));
    // Checked before the file is begun: a refused row leaves no workbook behind.
    for (size_t i = 0; i < filas.size(); ++i) {
        const QStringList& f = filas[i];
        // "Null" and empty due dates pass, as they become empty cells. The row number in the
        // message counts from 1 in the list, not in the sheet, where the first debt stands on row
        // 3.
        if (f.size() > kPlanillaUpagoVencimiento && f[kPlanillaUpagoVencimiento] != kPlanillaUpagoNulo
            && !f[kPlanillaUpagoVencimiento].isEmpty() && !fechaPlanillaUpago(f[kPlanillaUpagoVencimiento])) {
            r.falla = QStringLiteral("La fila %1 tiene un vencimiento que no es una fecha: \"%2\".")
                          .arg(i + 1).arg(f[kPlanillaUpagoVencimiento]);
            return r;
        }
        // There is no exception for "Null" or empty here: at the UF campus such an amount refuses
        // the export.
        if (campusUF && f.size() > kPlanillaUpagoMonto && !NumeroComoTecleadoUpago(f[kPlanillaUpagoMonto])) {
            r.falla = QStringLiteral("La fila %1 tiene un monto que no es un número: \"%2\".")
                          .arg(i + 1).arg(f[kPlanillaUpagoMonto]);
            return r;
        }
    }

    platform::Workbook libro(ruta);
    const platform::CellFormat grupo{.bold = true, .size = 12, .border = 0xFF0000, .centre = true};
    // Rows and columns count from 0. The three groups span 4, 3 and 6 columns, which add up to the
    // thirteen of the sheet.
    libro.mergeRange(0, 0, 0, 3, QStringLiteral("Cliente"), grupo);
    libro.mergeRange(0, 4, 0, 6, QStringLiteral("Consumo"), grupo);
    libro.mergeRange(0, 7, 0, 12, QStringLiteral("Deuda"), grupo);
    const platform::CellFormat titulo{.bold = true, .size = 12};
    for (int k = 0; k < columnas; ++k)
        libro.writeText(1, k, encabezados[k], titulo);
    for (size_t i = 0; i < filas.size(); ++i) {
        // Rows 0 and 1 hold the groups and the headings, so the first debt goes to row 2.
        const int fila = static_cast<int>(i) + 2;
        const QStringList& f = filas[i];
        for (int k = 0; k < columnas && k < f.size(); ++k) {
            const QString& t = f[k];
            if (t == kPlanillaUpagoNulo || t.isEmpty()) continue;
            if (k == kPlanillaUpagoVencimiento) {
                // Dereferenced without a test because the first pass has already refused the rows
                // whose date does not parse. Changing the check above means changing this line
                // too.
                libro.writeDate(fila, k, *fechaPlanillaUpago(t));
            } else if (const std::optional<double> n = NumeroComoTecleadoUpago(t)) {
                // The cell holds the value and not the text, so leading zeros are lost: "0912" is
                // written as 912.
                libro.writeNumber(fila, k, *n);
            } else {
                libro.writeText(fila, k, t);
            }
        }
        if (avance) avance(static_cast<int>(i) + 1);
    }
    libro.close();
    r.filas = static_cast<int>(filas.size());
    return r;
}

}  // namespace kalmeo::finance
