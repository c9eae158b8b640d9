/*
 * Plays the gateway's side of a payment round trip on workbooks. LeeCargaUpago() checks and reads
 * the debts, CobraDeudasUpago() turns each into a payment in the same order, and
 * EscribePagosPasarela() writes those out for the program to import. CreaBasePagosRed() stands
 * apart: it prepares the database and settings for payments sent over the network.
 */
#include "testkit/pasarela_upago.h"

#include "common/ini.h"
#include "platform/workbook.h"
#include "platform/workbook_reader.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <stdexcept>

namespace kalmeo::test {

namespace {

// Builds the exception and leaves the throw to the caller. The column counts from 1 and becomes a
// single letter, so it must stay within 1 to 26: row 3, column 9 gives "I3".
std::runtime_error faltaPasarela(int fila, int col, const QString& que)
{
    return std::runtime_error(QStringLiteral("La carga de Upago rechaza la celda %1%2: %3")
                                  .arg(QChar(QLatin1Char('A' + col - 1)))
                                  .arg(fila)
                                  .arg(que)
                                  .toStdString());
}

}  // namespace

std::vector<DeudaCargaUpago> LeeCargaUpago(const QString& ruta)
{
    const auto hoja = platform::readSheet(ruta, QString());
    if (!hoja)
        throw std::runtime_error("La carga de Upago no encuentra una hoja");
    const QStringList grupos = {QStringLiteral("Cliente"), QStringLiteral("Consumo"), QStringLiteral("Deuda")};
    // Columns A, E and H, where each group of headings begins.
    const int columnasGrupo[] = {1, 5, 8};
    for (int i = 0; i < 3; ++i)
        if (hoja->cell(1, columnasGrupo[i]).text.trimmed() != grupos[i])
            throw faltaPasarela(1, columnasGrupo[i], QStringLiteral("se esperaba \"%1\"").arg(grupos[i]));
    // Row 2 only has to be filled; its wording is not compared, unlike the group titles above.
    for (int col = 1; col <= 13; ++col)
        if (hoja->cell(2, col).isEmpty())
            throw faltaPasarela(2, col, QStringLiteral("falta el encabezado"));
    std::vector<DeudaCargaUpago> r;
    for (int fila = 3; fila <= hoja->lastRow(); ++fila) {
        const auto celda = [&](int col) -> const platform::SheetCell& { return hoja->cell(fila, col); };
        // A row blank in all 13 columns is skipped and does not end the reading, so debts below it
        // still count and fila keeps the real row of the sheet.
        bool vacia = true;
        for (int col = 1; col <= 13; ++col)
            vacia = vacia && celda(col).isEmpty();
        if (vacia)
            continue;
        DeudaCargaUpago d;
        d.fila = fila;
        d.rut = celda(1).text.trimmed();
        d.nombre = celda(2).text.trimmed();
        d.email = celda(3).text.trimmed();
        d.celular = celda(4).text.trimmed();
        d.concepto = celda(5).text.trimmed();
        d.descripcion = celda(6).text.trimmed();
        d.moneda = celda(7).text.trimmed();
        d.etiqueta = celda(8).text.trimmed();
        d.montoCapital = celda(9).text.trimmed();
        // Number and text cells are both accepted; this flag lets a test tell which one the
        // workbook held.
        d.montoNumerico = celda(9).kind == platform::SheetCell::Kind::Number;
        if (d.rut.isEmpty())
            throw faltaPasarela(fila, 1, QStringLiteral("falta el RUT"));
        if (d.etiqueta.isEmpty())
            throw faltaPasarela(fila, 8, QStringLiteral("falta la descripción de la deuda"));
        if (d.montoCapital.isEmpty())
            throw faltaPasarela(fila, 9, QStringLiteral("falta el monto"));
        // A date typed as text is refused. A cell with a time passes, and only its date is kept.
        const auto tipo = celda(13).kind;
        if (tipo != platform::SheetCell::Kind::Date && tipo != platform::SheetCell::Kind::DateTime)
            throw faltaPasarela(fila, 13, QStringLiteral("el vencimiento no es una fecha"));
        d.vencimiento = celda(13).moment.date();
        r.push_back(std::move(d));
    }
    return r;
}

QString MontoTextoPasarela(qint64 valor, bool uf)
{
    // UF takes fixed decimals and no thousands dots: 3 becomes "3,00UF".
    if (uf)
        return QStringLiteral("%1,00UF").arg(valor);
    // The sign is set aside so that only digits are grouped. Dots go in from the right: 1234567
    // gets one at 4 and then at 1, giving "1.234.567", while 150 gets none.
    QString digitos = QString::number(valor < 0 ? -valor : valor);
    for (int i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, QLatin1Char('.'));
    return (valor < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + digitos;
}

std::vector<PagoPasarelaUpago> CobraDeudasUpago(const std::vector<DeudaCargaUpago>& deudas, const QDate& dia)
{
    std::vector<PagoPasarelaUpago> r;
    // Ids follow the position in the list: the first debt gets 90001, 70001 and 50001. Numbering
    // starts over on each call, so two calls repeat the same ids.
    int n = 0;
    for (const DeudaCargaUpago& d : deudas) {
        ++n;
        PagoPasarelaUpago p;
        p.id = QString::number(90000 + n);
        // Derived from the RUT alone, so debts of the same RUT share one customer id.
        p.clienteId = QStringLiteral("C") + d.rut;
        p.cliente = d.nombre;
        p.rut = d.rut;
        p.email = d.email;
        p.consumoId = QString::number(70000 + n);
        p.concepto = d.concepto;
        p.deudaId = QString::number(50000 + n);
        p.deuda = d.etiqueta;
        p.vencimiento = d.vencimiento;
        // Whatever is not UF, in upper or lower case, is charged as pesos.
        const bool uf = d.moneda.compare(QLatin1String("UF"), Qt::CaseInsensitive) == 0;
        // The gateway collects whole units; a UF debt is charged in whole UF.
        const qint64 valor = qRound64(d.montoCapital.toDouble());
        // Both amounts carry the same text because the debt is collected in full: "2.6" in UF
        // rounds to 3 and reads "3,00UF".
        p.cobrado = p.monto = MontoTextoPasarela(valor, uf);
        p.pagoCliente = QDateTime(dia, QTime(10, 31));
        // The gateway settles the next day.
        p.fechaPago = dia.addDays(1);
        r.push_back(std::move(p));
    }
    return r;
}

void EscribePagosPasarela(const QString& ruta, const std::vector<PagoPasarelaUpago>& pagos, const QString& hoja)
{
    platform::Workbook libro(ruta, hoja);
    // The order here fixes the columns; the numbers used below are positions in this list, counted
    // from 0, whereas the reader above counts from 1.
    const char* cab[] = {"id", "cliente_id", "cliente", "rut", "email", "consumo_id", "concepto", "deuda_id", "deuda",
                         "vencimiento", "cobrado", "descuento", "interes", "comision", "neto", "monto", "pago_cliente",
                         "pasarela_pago", "estado", "fecha_pago"};
    for (int c = 0; c < 20; ++c)
        libro.writeText(0, c, QString::fromLatin1(cab[c]));
    int f = 1;
    for (const PagoPasarelaUpago& p : pagos) {
        // In the order of the first nine headings, so the index serves as the column.
        const QString textos[] = {p.id, p.clienteId, p.cliente, p.rut, p.email, p.consumoId, p.concepto, p.deudaId,
                                  p.deuda};
        for (int c = 0; c < 9; ++c)
            libro.writeText(f, c, textos[c]);
        if (p.vencimiento.isValid())
            libro.writeDate(f, 9, p.vencimiento);
        // Columns 11 to 14, from "descuento" to "neto", get a heading but no value.
        libro.writeText(f, 10, p.cobrado);
        libro.writeText(f, 15, p.monto);
        if (p.pagoCliente.isValid())
            libro.writeDateTime(f, 16, p.pagoCliente);
        libro.writeText(f, 17, p.pasarela);
        libro.writeText(f, 18, p.estado);
        if (p.fechaPago.isValid())
            libro.writeDate(f, 19, p.fechaPago);
        ++f;
    }
    libro.close();
}

void CreaBasePagosRed(platform::Connection& cn, const QString& nombre, const QString& servidor)
{
    // NULL when no database is selected, which reads as empty; the connection then stays in the
    // new one, having none to go back to.
    const QString actual = cn.scalar(QStringLiteral("SELECT DATABASE()")).toString();
    cn.execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4").arg(nombre));
    // The script's statements run in the selected database, so this must come before it.
    cn.execute(QStringLiteral("USE `%1`").arg(nombre));
    runSqlFile(cn, sourceDir() + QStringLiteral("/db/externo/pagos_externos.sql"));
    if (!actual.isEmpty())
        cn.execute(QStringLiteral("USE `%1`").arg(actual));
    common::EscribeIni(QStringLiteral("KALMEO.INI"), QStringLiteral("Comunes"), QStringLiteral("IP"), servidor);
    common::EscribeIni(QStringLiteral("KALMEO.INI"), QStringLiteral("Comunes"), QStringLiteral("Base de Pagos"), nombre);
}

}  // namespace kalmeo::test
