/*
 * Exports the guardian blacklist with a single query, written row by row to a one-sheet workbook.
 * The query's columns come in the order of the headings, so one column index serves the result,
 * the heading and the cell, and the index constants pick out the columns that need other than
 * plain text. Progress is reported after each row, and the return value is the number of rows.
 */
#include "finance/collection/planilla_lista_negra.h"

#include "platform/workbook.h"

#include <QDate>

namespace kalmeo::finance {

namespace {

// These are positions in the select list as well as in the sheet. Adding or moving a column means
// changing the query, the headings and these indexes together.
constexpr int kPlanillaListaNegraColumnas = 15;
// The sheet's number columns: year, month, cheque amount.
constexpr int kPlanillaListaNegraAgno = 6;
constexpr int kPlanillaListaNegraMes = 7;
constexpr int kPlanillaListaNegraBloqueado = 8;
constexpr int kPlanillaListaNegraMonto = 12;

}  // namespace

qint64 ExportaListaNegraApoderados(const QString& ruta, const std::function<void(qint64, qint64)>& avance,
                                   platform::Connection& campus)
{
    // Left joins: a row without a bank (0) or of a campus the table lacks is listed with an empty
    // name. The bank code is text in its table: the cast lets the join use its key.
    const QString formato = QStringLiteral("%d-%M-%Y");
    // The three placeholders are filled in order of appearance: the format of the entry date, the
    // cheque date that counts as none, and the format of the cheque date. A cheque dated
    // 1111-11-11 thus comes back as NULL instead of as a printed date.
    const platform::RecordSet rs = campus.query(
        QStringLiteral(
            "SELECT c.nombre, CONCAT(a.ape_apo_pat, ' ', a.ape_apo_mat, ' ', a.nom_apo), a.ci_apo, "
            "  CONCAT(a.ape_pat_tit, ' ', a.ape_mat_tit, ' ', a.nom_tit), a.ci_tit, a.motivo, a.agno, a.mes, "
            "  a.bloqueado, DATE_FORMAT(a.fecha, ?), b.descripcion, a.numero_cheque, a.monto_cheque, "
            "  a.telefono_cheque, CASE WHEN a.fecha_cheque = ? THEN NULL ELSE DATE_FORMAT(a.fecha_cheque, ?) END "
            "FROM fnza_lista_negra_apoderados a "
            "LEFT JOIN colegios c ON c.colegio = a.colegio "
            "LEFT JOIN fnza_cod_banco b ON b.banco = CAST(a.banco_cheque AS CHAR) "
            "ORDER BY a.id"),
        {formato, QDate(1111, 11, 11), formato});

    platform::Workbook libro(ruta);
    // The array's size is fixed by the column count: an extra heading would not compile, while a
    // missing one would leave a null pointer at the end.
    const char* const titulos[kPlanillaListaNegraColumnas] = {
        "Colegio", "Apoderado", "Rut. Apo.", "Titular", "Rut. Tit.", "Motivo", "Año", "Mes", "Bloqueado",
        "Fecha Ingreso", "Banco", "Numero Cheque", "Monto Cheque", "Telefono Cheque", "Fecha Cheque"};
    const platform::CellFormat titulo{.bold = true, .size = 12, .border = 0xFF0000};
    for (int col = 0; col < kPlanillaListaNegraColumnas; ++col)
        libro.writeText(0, col, QString::fromUtf8(titulos[col]), titulo);

    const qint64 total = rs.recordCount();
    for (qsizetype i = 0; i < total; ++i) {
        // Row 0 holds the headings, so record 0 goes to row 1. The same number is the count of
        // rows written that the callback receives.
        const int fila = static_cast<int>(i) + 1;
        for (int col = 0; col < kPlanillaListaNegraColumnas; ++col) {
            const platform::Field campo = rs.at(i, col);
            // Only the value 1 reads as blocked; any other number gives "NO bloqueado".
            if (col == kPlanillaListaNegraBloqueado)
                libro.writeText(fila, col, campo.toLongLong() == 1 ? QStringLiteral("Bloqueado")
                                                                    : QStringLiteral("NO bloqueado"));
            else if (col == kPlanillaListaNegraAgno || col == kPlanillaListaNegraMes || col == kPlanillaListaNegraMonto) {
                // A NULL leaves the cell empty, so that a missing amount is not mistaken for an
                // amount of 0.
                if (!campo.isNull())
                    libro.writeNumber(fila, col, static_cast<double>(campo.toLongLong()));
            } else
                libro.writeText(fila, col, campo.toString());
        }
        if (avance)
            avance(fila, total);
    }
    // With no records the loop does not run: the workbook has just its headings, and 0 is
    // returned.
    libro.close();
    return total;
}

}  // namespace kalmeo::finance
