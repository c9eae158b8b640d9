/*
 * Lists the cheques that match an intake filter and writes them to workbooks. There are two
 * routes. The listing goes from a query to a record set, then to plain texts, and the workbook is
 * written from those texts without touching the database again. The factoring sheet runs its own
 * query and writes each row straight from the result, adding up totals as it goes. Both queries
 * take their FROM and WHERE text from the same data-layer function, so the order of the bound
 * values matters. The settings come from the profile file unless an override held for the whole
 * process replaces them.
 */
#include "finance/cheques/exportar_cheques.h"

#include "common/conexion.h"
#include "platform/paths.h"
#include "platform/profile_file.h"
#include "platform/workbook.h"

#include <QDir>

#include <optional>
#include <utility>

namespace kalmeo::finance {

namespace {

// Lives in a function so that it is built on first use; an empty optional means that the profile
// file is read.
std::optional<AjustesExportarCheques>& exportarChequesParaPruebas()
{
    static std::optional<AjustesExportarCheques> ajustes;
    return ajustes;
}

}  // namespace

// Reads the file again on each call, so an edited cut-off date takes effect without a restart.
AjustesExportarCheques ajustesExportarCheques()
{
    if (exportarChequesParaPruebas())
        return *exportarChequesParaPruebas();
    const QString path = QDir(platform::systemFolder()).filePath(common::connectionSettingsFileName());
    AjustesExportarCheques a;
    const QString corte = platform::readProfileString(path, QStringLiteral("Cheques"), QStringLiteral("FechaCorteFactoring"))
                              .value_or(QString())
                              .trimmed();
    // A missing, blank or malformed date leaves the default of the settings type in place; only
    // ISO text such as 2024-03-31 replaces it.
    if (const QDate d = QDate::fromString(corte, Qt::ISODate); d.isValid())
        a.corteFactoring = d;
    return a;
}

// Stores a copy, so the caller's object may go away afterwards; null drops the override and
// returns to the file.
void setAjustesExportarChequesParaPruebas(const AjustesExportarCheques* ajustes)
{
    if (ajustes)
        exportarChequesParaPruebas() = *ajustes;
    else
        exportarChequesParaPruebas().reset();
}

QStringList EncargadosCheques(platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT usuario_ingreso FROM fnza_cheques_recibidos WHERE usuario_ingreso <> ?"),
        {QString()});
    QStringList nombres;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        nombres << rs.at(i, 0).toString();
    return nombres;
}

platform::RecordSet ChequesIngresados(const FiltroIngresoCheques& filtro, platform::Connection& cn)
{
    // These three fill the SELECT's placeholders (name separator and two date formats) and must
    // come before whatever the filter adds, because values are bound by position.
    platform::Params valores{QStringLiteral(" "), QStringLiteral("%d-%M-%Y"), QStringLiteral("%d-%M-%Y")};
    const QString desde = data::DesdeChequesIngresados(filtro, valores);
    return cn.query(QStringLiteral("SELECT c.run_apo, CONCAT_WS(?, a.ape1_apo, a.ape2_apo, a.noms_apo) AS apoderado,"
                                   " c.run_titular, c.nom_titular, c.tel_titular, b.descripcion,"
                                   " c.cta_cte AS Cuenta_Corriente, c.chq_serie, c.chq_numero, c.monto_chq,"
                                   " c.verificacion, c.banco_plaza, DATE_FORMAT(c.chq_fecha, ?) AS Fec_Venc,"
                                   " DATE_FORMAT(c.fec_ingreso, ?) AS Fec_Ing, c.usuario_ingreso") +
                        desde + QStringLiteral(" ORDER BY c.fec_ingreso"),
                    valores);
}

platform::RecordSet ListarChequesIngreso(const FiltroIngresoCheques& filtro, platform::Connection& cn)
{
    // The report rows are built only when the listing found something; an empty result returns
    // without that step.
    platform::RecordSet rs = ChequesIngresados(filtro, cn);
    if (!rs.isEmpty())
        data::CreaChequesReporte(filtro, cn);
    return rs;
}

void PreparaReporteIngreso(platform::Connection& cn)
{
    data::AseguraChequesReporte(cn);
}

TextosGrilla TextosDeListado(const platform::RecordSet& rs)
{
    // Titles are upper-cased here, and the workbook writer later looks for MONTO_CHQ in that form;
    // changing the case would turn its amounts into text.
    TextosGrilla t;
    const int campos = rs.columnCount();
    for (int c = 0; c < campos; ++c)
        t.titulos << rs.columnName(c).toUpper();
    // The same literal is tested when the workbook is written, so both places must change
    // together.
    const QString nulo = QStringLiteral("Null");
    t.filas.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        QStringList fila;
        fila.reserve(campos);
        for (int c = 0; c < campos; ++c) {
            const platform::Field campo = rs.at(r, c);
            fila << (campo.isNull() ? nulo : campo.toString());
        }
        t.filas.push_back(std::move(fila));
    }
    return t;
}

void ExportaChequesIngreso(const TextosGrilla& grilla, const QString& ruta, const std::function<void(int, int)>& avance)
{
    // Fixed position of Cuenta_Corriente in the listing's SELECT, counting from 0; reordering
    // those columns means changing this too. The text format keeps leading zeros and long account
    // numbers as typed.
    constexpr int kCuenta = 6;  // column G
    platform::Workbook libro(ruta, platform::Workbook::Memory::Streamed);
    libro.setColumns(kCuenta, kCuenta, 20, {.text = true});
    const platform::CellFormat titulo{.bold = true, .size = 12};
    const platform::CellFormat comoTexto{.text = true};
    // Gives -1 when the title is absent; no column then matches and every cell is written as text.
    const int monto = static_cast<int>(grilla.titulos.indexOf(QStringLiteral("MONTO_CHQ")));
    for (int c = 0; c < grilla.titulos.size(); ++c)
        if (!grilla.titulos[c].isEmpty())
            libro.writeText(0, c, grilla.titulos[c], titulo);
    const QString nulo = QStringLiteral("Null");
    const int filas = static_cast<int>(grilla.filas.size());
    for (int r = 0; r < filas; ++r) {
        const QStringList& fila = grilla.filas[static_cast<size_t>(r)];
        for (int c = 0; c < fila.size(); ++c) {
            const QString& texto = fila[c];
            // Nulls and empty texts leave the cell unwritten instead of showing the word.
            if (texto == nulo || texto.isEmpty())
                continue;
            bool esNumero = false;
            // Only a whole number converts: "150000" becomes a numeric cell, while "150.000" fails
            // and is kept as text.
            const qint64 valor = c == monto ? texto.toLongLong(&esNumero) : 0;
            if (esNumero)
                libro.writeNumber(r + 1, c, static_cast<double>(valor));
            else
                libro.writeText(r + 1, c, texto, c == kCuenta ? comoTexto : platform::CellFormat{});
        }
        if (avance)
            avance(r + 1, filas);
    }
    libro.close();
}

ResumenPlanillaFactoring PlanillaFactoringIngreso(const QDate& desde, const QDate& hasta, const QString& ruta,
                                                  const std::function<void(qint64, qint64)>& avance,
                                                  platform::Connection& cn, const QDate& corte)
{
    platform::Params valores{QString()};
    // Binding order follows the SQL text: the FACTORING value, then the filter's own values, then
    // the cut-off date, which must therefore be appended after this call.
    const QString donde = data::DesdeChequesIngresados({desde, hasta, QString()}, valores);
    valores.append(corte);
    // The cut-off is strict: with 2024-03-31, a cheque due on the 30th is included and one due on
    // the 31st is not. The loop below reads fields by position in this SELECT.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.run_titular, c.nom_titular, b.descripcion AS banco, c.chq_numero, c.verificacion,"
                       " c.banco_plaza, c.chq_fecha, c.cta_cte AS Cuenta_Corriente, c.monto_chq, ? AS FACTORING") +
            donde + QStringLiteral(" AND c.chq_fecha < ? ORDER BY c.fec_ingreso"),
        valores);

    // Columns A to K.
    static const char* const kTitulos[] = {"N°",           "Rut Deudor",  "Nombre Deudor", "Banco",
                                           "# Cheque",     "Verificación", "Banco y Plaza", "Cuenta Cte.",
                                           "Vencimiento",  "Monto Docto", "FACTORING"};
    constexpr int kColumnas = 11, kVencimiento = 8, kMonto = 9;
    platform::Workbook libro(ruta, platform::Workbook::Memory::Streamed);
    libro.setColumns(0, 0, 10);
    libro.setColumns(1, 1, 15);
    libro.setColumns(2, 3, 40);
    libro.setColumns(4, kColumnas - 1, 15);
    platform::CellFormat titulo{.bold = true, .size = 12};
    platform::CellFormat conBorde = titulo;
    conBorde.border = 0xFF0000;
    for (int c = 0; c < kColumnas; ++c)
        libro.writeText(0, c, QString::fromUtf8(kTitulos[c]), c <= 5 ? conBorde : titulo);

    const platform::CellFormat fecha{.numbers = QStringLiteral("yyyy/mm/dd")};
    const platform::CellFormat miles{.numbers = QStringLiteral("#,##0")};
    ResumenPlanillaFactoring r;
    const qint64 n = rs.recordCount();
    int fila = 0;
    for (qsizetype i = 0; i < n; ++i) {
        ++fila;
        // Row 0 holds the titles, so `fila` is already 1 for the first cheque.
        libro.writeNumber(fila, 0, fila + 1);
        // B to H: holder, name, bank, number, verification, bank and place, account.
        for (const auto [campo, col] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 4},
                                        std::pair{4, 5}, std::pair{5, 6}, std::pair{7, 7}})
            libro.writeText(fila, col, rs.at(i, campo).toString());
        // Due date and account swap places between query and sheet: field 6 goes to column 8 and
        // field 7 to column 7. An invalid date leaves its cell blank.
        if (const QDate vence = rs.at(i, 6).toDate(); vence.isValid())
            libro.writeDate(fila, kVencimiento, vence, fecha);
        const qint64 monto = rs.at(i, 8).toLongLong();
        libro.writeNumber(fila, kMonto, static_cast<double>(monto), miles);
        // Summed as a 64-bit integer and converted to double only when written, so the total
        // gathers no rounding.
        r.total += monto;
        ++r.cheques;
        if (avance)
            avance(r.cheques, n);
    }

    // The totals go directly under the last cheque: row 4 after three cheques, or row 1 with zeros
    // when none matched.
    ++fila;
    const platform::CellFormat negrita{.bold = true};
    platform::CellFormat cuenta = negrita;
    cuenta.left = true;
    platform::CellFormat suma = miles;
    suma.bold = true;
    for (int c = 0; c < kColumnas; ++c) {
        switch (c) {
        case 5: libro.writeText(fila, c, QStringLiteral("Tot. cheques"), negrita); break;
        case 6: libro.writeNumber(fila, c, static_cast<double>(r.cheques), cuenta); break;
        case 8: libro.writeText(fila, c, QStringLiteral("Tot. monto"), negrita); break;
        case 9: libro.writeNumber(fila, c, static_cast<double>(r.total), suma); break;
        default: libro.writeText(fila, c, QString(), negrita);
        }
    }
    libro.close();
    return r;
}

}  // namespace kalmeo::finance
