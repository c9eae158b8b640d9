/*
 * Picks the marked rows of the factoring grid, sells them in one transaction and writes the
 * workbook of those sold. ChequesParaVender turns grid rows into ChequeMarcado,
 * VendeChequesFactoring compares their texts with the rows read under lock and splits them into
 * sold and left out, and EscribePlanillaFactoring takes the sold ones. The three share the column
 * numbers below and the grid's own texts, so a change in the grid's layout or formats reaches all
 * of them.
 */
#include "finance/cheques/venta_factoring.h"

#include "data/bitacoras.h"
#include "data/venta_factoring.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"
#include "platform/workbook.h"

#include <QHash>
#include <QSet>

#include <map>

namespace kalmeo::finance {

namespace {

// Grid columns as the factoring window lays them out; `celdas` starts at column 1.
constexpr int kVentaColumnaEstado = 11;
constexpr int kVentaCeldas = 12;
// From here on the numbers are indices in `celdas`, one less than the grid column: the amount,
// index 9, is grid column 10. kVentaColumnaEstado above counts from grid column 0, so the same
// state sits at index 10 of `celdas`.
constexpr int kVentaFolio = 0;
constexpr int kVentaRutTitular = 1;
constexpr int kVentaNombre = 2;
constexpr int kVentaNumero = 4;
constexpr int kVentaVerificacion = 5;
constexpr int kVentaPlaza = 6;
constexpr int kVentaCuenta = 7;
constexpr int kVentaFecha = 8;
constexpr int kVentaMonto = 9;
constexpr int kVentaColumnasGrilla = 10;  // grid columns 1 to 10 go to the workbook as they are

// The word the grid shows for a database null. It must match the grid's exactly, since it is
// compared with the cells and also marks those the workbook leaves blank.
const QString kVentaNulo = QStringLiteral("Null");

// Used twice, on the grid's text when rows are chosen and on the stored state under the lock, so
// both steps follow one rule. The match is exact, capitals included.
bool VentaEstadoVendible(const QString& nombre)
{
    return nombre == QLatin1String("Vigente") || nombre == QLatin1String("Factoring");
}

QString VentaCelda(const ChequeMarcado& c, int indice)
{
    // A row with fewer cells gives an empty text instead of an index out of range.
    return indice < c.celdas.size() ? c.celdas.at(indice) : QString();
}

// The amount as the grid shows it, whatever separators it carries; nullopt when it holds no digit.
std::optional<qint64> VentaMontoDeTexto(const QString& texto)
{
    // "$ 1.250.000" becomes 1250000. A minus sign counts only before the first digit, so "-500"
    // stays negative. "Null" leaves nothing to convert and gives nullopt, as does a number too
    // large for 64 bits.
    QString digitos;
    for (const QChar ch : texto)
        if (ch.isDigit() || (ch == QLatin1Char('-') && digitos.isEmpty()))
            digitos += ch;
    bool ok = false;
    const qint64 monto = digitos.toLongLong(&ok);
    return ok ? std::optional<qint64>(monto) : std::nullopt;
}

// "Cheque N° 00123, cuenta 4455, titular 11111111-1": how a cheque left out is named.
QString VentaNombraCheque(const ChequeMarcado& c)
{
    return QStringLiteral("Cheque N° %1, cuenta %2, titular %3")
        .arg(VentaCelda(c, kVentaNumero), VentaCelda(c, kVentaCuenta), VentaCelda(c, kVentaRutTitular));
}

QString VentaDetalleBitacora(const ChequeMarcado& c, const EmpresaFactoring& empresa)
{
    // The order here is holder, account, number, date, amount, not that of the column indices. All
    // are QString, so two swapped arguments would still compile and give a wrong audit text.
    return DetalleVentaFactoring(empresa.entrada, VentaCelda(c, kVentaRutTitular), VentaCelda(c, kVentaCuenta),
                                 VentaCelda(c, kVentaNumero), VentaCelda(c, kVentaFecha), VentaCelda(c, kVentaMonto));
}

// A cheque's row as stored now, to be set against the grid's texts. The texts are kept in the
// grid's format, with "Null" for nulls, so that they can be compared as they are.
struct VentaChequeGuardado {
    bool vendido = false;
    int codEstado = 0;
    qint64 monto = 0;
    // What the audit row and the company's workbook take from the grid, as the listing shows it.
    QString rutTitular, nombre, numero, verificacion, plaza, cuenta, fecha;
};

// The chosen cheques locked in folio order and read under the lock.
std::map<qint64, VentaChequeGuardado> VentaBloqueaCheques(const std::vector<qint64>& folios, platform::Connection& cn)
{
    platform::Params valores;
    for (const qint64 folio : folios)
        valores << folio;
    // The locks last until the caller's transaction ends, so what is read here still holds when
    // the sale is written. The fields are read by position below, so the SELECT's order matters.
    // `folios` must not be empty, or the IN list would have no marker. In the date, %M is MySQL's
    // full month name ("05-March-2024"); it must give the grid's text, or every cheque would seem
    // changed.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT folio_chq, cod_factoring IS NOT NULL, cod_estado, monto_chq, run_titular, "
                                "nom_titular, chq_numero, verificacion, banco_plaza, cta_cte, "
                                "DATE_FORMAT(chq_fecha, '%d-%M-%Y') "
                                "FROM fnza_cheques_recibidos WHERE folio_chq IN (%1) ORDER BY folio_chq FOR UPDATE")
                     .arg(platform::marcasSql(valores.size())),
                 valores);
    const auto comoGrilla = [&](qsizetype i, int col) {
        const platform::Field f = rs.at(i, col);
        return f.isNull() ? kVentaNulo : f.toString();
    };
    // Keyed by folio. A folio with no row gets no entry, which VentaMotivoOmision reads as a
    // cheque that no longer exists.
    std::map<qint64, VentaChequeGuardado> guardados;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        guardados[rs.at(i, 0).toLongLong()] = {rs.at(i, 1).toInt() != 0, rs.at(i, 2).toInt(), rs.at(i, 3).toLongLong(),
                                               comoGrilla(i, 4),          comoGrilla(i, 5),    comoGrilla(i, 6),
                                               comoGrilla(i, 7),          comoGrilla(i, 8),    comoGrilla(i, 9),
                                               comoGrilla(i, 10)};
    return guardados;
}

QHash<int, QString> VentaNombresEstados(platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT cod_est, estado FROM fnza_estados_cheques"));
    QHash<int, QString> nombres;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        nombres.insert(rs.at(i, 0).toInt(), rs.at(i, 1).toString());
    return nombres;
}

// Why a cheque chosen no longer goes, read under its lock; empty: it is sold.
QString VentaMotivoOmision(const ChequeMarcado& c, const std::map<qint64, VentaChequeGuardado>& guardados,
                           const QHash<int, QString>& estados)
{
    // The tests run from the broadest to the finest and the first that fails gives the reason: a
    // cheque both sold and changed is reported as sold.
    const auto it = guardados.find(c.folio);
    if (it == guardados.end())
        return QStringLiteral("ya no existe.");
    const VentaChequeGuardado& g = it->second;
    if (g.vendido)
        return QStringLiteral("ya fue vendido a factoring.");
    // A code without a name gives an empty text, which is not a state that can be sold; the
    // message then shows the code number.
    const QString estado = estados.value(g.codEstado);
    if (!VentaEstadoVendible(estado))
        return QStringLiteral("su estado ya no es Vigente ni Factoring (ahora es %1).")
            .arg(estado.isEmpty() ? QString::number(g.codEstado) : estado);
    // The holder the listing was made for, and what the company's workbook and the audit row take from the grid.
    const std::pair<int, std::pair<const char*, const QString*>> textos[] = {
        {kVentaRutTitular, {"su RUT de titular", &g.rutTitular}},
        {kVentaNombre, {"su nombre de titular", &g.nombre}},
        {kVentaNumero, {"su número", &g.numero}},
        {kVentaVerificacion, {"su verificación", &g.verificacion}},
        {kVentaPlaza, {"su banco y plaza", &g.plaza}},
        {kVentaCuenta, {"su cuenta corriente", &g.cuenta}},
        {kVentaFecha, {"su fecha", &g.fecha}},
    };
    // Texts are compared exactly, so even a change of spacing leaves the cheque out. Only the
    // first difference is told.
    for (const auto& [col, campo] : textos)
        if (VentaCelda(c, col) != *campo.second)
            return QStringLiteral("%1 cambió de %2 a %3 desde que se listó.")
                .arg(QString::fromUtf8(campo.first), VentaCelda(c, col), *campo.second);
    // The amount is compared as a number, since the grid may show separators: "1.250.000" matches
    // a stored 1250000.
    const std::optional<qint64> visto = VentaMontoDeTexto(VentaCelda(c, kVentaMonto));
    if (visto && *visto != g.monto)
        return QStringLiteral("su monto cambió de %1 a %2 desde que se listó.").arg(*visto).arg(g.monto);
    return {};
}

}  // namespace

QString DetalleVentaFactoring(const QString& entrada, const QString& rutTitular, const QString& cuenta,
                              const QString& numero, const QString& fecha, const QString& monto)
{
    return QStringLiteral("Se ha cambiado a factoring ") + entrada + QStringLiteral(" el cheque del titular con rut ") +
           rutTitular + QStringLiteral(" CTA. CTE. ") + cuenta + QStringLiteral(" N° cheque ") + numero +
           QStringLiteral(" con fecha ") + fecha + QStringLiteral(" y monto ") + monto;
}

std::vector<ChequeMarcado> ChequesParaVender(const std::vector<QStringList>& filas)
{
    std::vector<ChequeMarcado> elegidos;
    for (const QStringList& fila : filas) {
        // More than 12 texts means that columns 0 to 12 are there, which the state at column 11
        // and the twelve cells copied below rely on.
        if (fila.size() <= kVentaColumnaEstado + 1 || !VentaEstadoVendible(fila.at(kVentaColumnaEstado)) ||
            fila.last() != QLatin1String("SI"))
            continue;
        ChequeMarcado c;
        c.celdas = fila.mid(1, kVentaCeldas);
        c.folio = c.celdas.at(kVentaFolio).trimmed().toLongLong();
        elegidos.push_back(std::move(c));
    }
    return elegidos;
}

ResultadoVentaFactoring VendeChequesFactoring(const std::vector<ChequeMarcado>& cheques, const EmpresaFactoring& empresa,
                                              platform::Connection& cn)
{
    // Besides saving a transaction, this keeps the IN list of the lock query from being empty.
    if (cheques.empty())
        return {};
    // A cheque listed twice (a holder listed again, the refill after a sale) is sold once, where the
    // grid first shows it.
    std::vector<ChequeMarcado> unicos;
    QSet<qint64> vistos;
    for (const ChequeMarcado& c : cheques)
        if (!vistos.contains(c.folio)) {
            vistos.insert(c.folio);
            unicos.push_back(c);
        }
    // A QSet has no order, hence the sort. Folios 8, 5, 8 give `unicos` 8, 5 for the results and
    // `folios` 5, 8 for the locks. Sales that share cheques then ask for them in the same order,
    // which makes a deadlock less likely.
    std::vector<qint64> folios(vistos.begin(), vistos.end());
    std::sort(folios.begin(), folios.end());

    // This body may run more than once. The result and the working lists are made inside it, so a
    // new run starts empty; what comes from outside is only read.
    return platform::retryTransaction(cn, [&] {
        ResultadoVentaFactoring r;
        platform::Transaction tx(cn);
        // The company is held while its cheques are sold, so its deletion waits for the sale and
        // then finds them.
        const bool existe =
            !cn.query(QStringLiteral("SELECT cod_fac FROM fnza_factoring WHERE cod_fac = ? LOCK IN SHARE MODE"),
                      {empresa.codigo})
                 .isEmpty();
        if (!existe) {
            for (const ChequeMarcado& c : unicos)
                r.omitidos << VentaNombraCheque(c) + QStringLiteral(": la empresa de factoring %1 ya no existe.")
                                                         .arg(empresa.entrada);
            // Nothing has been written at this point, so there is nothing to commit.
            return r;
        }
        const std::map<qint64, VentaChequeGuardado> guardados = VentaBloqueaCheques(folios, cn);
        const QHash<int, QString> estados = VentaNombresEstados(cn);
        std::vector<qint64> aVender;
        std::vector<data::FilaBitacoraFinanzas> bitacora;
        // Goes through `unicos`, not the map, so that both result lists keep the grid's order.
        for (const ChequeMarcado& c : unicos) {
            const QString motivo = VentaMotivoOmision(c, guardados, estados);
            if (!motivo.isEmpty()) {
                r.omitidos << VentaNombraCheque(c) + QStringLiteral(": ") + motivo;
                continue;
            }
            aVender.push_back(c.folio);
            // The grid's text can be used for the audit row because VentaMotivoOmision has just
            // found it equal to the stored one.
            const QString rut = VentaCelda(c, kVentaRutTitular);
            bitacora.push_back({rut, rut, QStringLiteral("Cambio de Estado"), VentaDetalleBitacora(c, empresa), c.folio,
                                c.folio});
            r.vendidos.push_back(c);
        }
        // The sale and its audit rows are written before the one commit, so neither is kept
        // without the other.
        data::VendeChequesAFactoring(aVender, empresa.codigo, cn);
        data::BitacorasFinanzas(bitacora, cn);
        tx.commit();
        return r;
    });
}

void EscribePlanillaFactoring(const QString& ruta, const QStringList& encabezados,
                              const std::vector<ChequeMarcado>& vendidos, const EmpresaFactoring& empresa)
{
    platform::Workbook libro(ruta);
    const platform::CellFormat titulo{.bold = true, .size = 12};
    for (int col = 0; col < kVentaCeldas && col < encabezados.size(); ++col)
        libro.writeText(0, col, encabezados.at(col), titulo);
    const platform::CellFormat comoTexto{.text = true};
    int fila = 1;
    for (const ChequeMarcado& c : vendidos) {
        for (int col = 0; col < kVentaColumnasGrilla; ++col) {
            const QString valor = VentaCelda(c, col);
            // The cell is left unwritten, so a null shows as blank in the workbook.
            if (valor == kVentaNulo || valor.isEmpty())
                continue;
            // Only a plain whole number goes in as a number. Text with separators, such as
            // "1.250.000", fails the conversion and is written as text further down.
            if (col == kVentaFolio || col == kVentaMonto) {
                bool ok = false;
                const qint64 numero = valor.trimmed().toLongLong(&ok);
                if (ok) {
                    libro.writeNumber(fila, col, static_cast<double>(numero));
                    continue;
                }
            }
            // As text these keep their leading zeros: cheque "00123" would show as 123 if it were
            // taken for a number.
            const bool texto = col == kVentaRutTitular || col == kVentaCuenta || col == kVentaNumero;
            libro.writeText(fila, col, valor, texto ? comoTexto : platform::CellFormat{});
        }
        // Grid columns 11 and 12 are not copied: the listed state may still read "Vigente", and
        // the sale has changed it.
        libro.writeText(fila, kVentaColumnasGrilla, QStringLiteral("Factoring"));
        libro.writeText(fila, kVentaColumnasGrilla + 1, empresa.entrada);
        ++fila;
    }
    libro.close();
}

}  // namespace kalmeo::finance
