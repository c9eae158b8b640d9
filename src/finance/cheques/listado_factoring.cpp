/*
 * Lists captured cheques by intake date or rendition through work tables, then marks the listed
 * cheques for a company and writes workbooks. One query yields both the grid and the ChequeListado
 * records, so row i of one is record i of the other. That index also ties a cheque to its marking
 * key, its skip flag and its number in the company's workbook. Marking locks the rows and compares
 * them with the records again, since time may have passed since the listing. The plain export
 * reads temp_cheques_capturados instead, so it has to run on the connection that made the listing.
 */
#include "finance/cheques/listado_factoring.h"

#include "data/bitacoras.h"
#include "data/listado_factoring.h"
#include "platform/retry.h"
#include "platform/workbook.h"

#include <algorithm>
#include <map>

namespace kalmeo::finance {

namespace {

using platform::Connection;

// The grid's columns under their headings, then what the grid does not show.
const QString kSeleccionListadoFactoring = QStringLiteral(
    "SELECT run_tit AS `Rut Deudor`, nom_tit AS `Nombre Deudor`, banco AS `BANCO`, numero AS `# Cheque`, "
    "  verificacion AS `VERIFICACION`, banco_plaza AS `Banco y Plaza`, cta_cte AS `Cuenta Cte.`, "
    "  fec_venc AS `Vencimiento`, CONCAT('$ ', monto) AS `Monto Docto.`, ? AS `FACTORING`, "
    "  id_captura, agno, num_rendicion "
    "FROM temp_cheques_listados ORDER BY id_captura");

// The filter alone decides which cheques are found. The company is bound as a constant column, so
// it neither narrows the listing nor shows what a row has stored.
ListadoCapturados listaListadoFactoring(const data::FiltroCapturados& filtro, const QString& factoring, Connection& cn)
{
    ListadoCapturados l;
    // Nothing found returns before the query, which leaves both the grid and the cheques empty for
    // the caller.
    if (data::ArmaListadoCapturados(filtro, cn) == 0) {
        data::TomaListadoCapturados(cn, true);
        return l;
    }
    l.grilla = cn.query(kSeleccionListadoFactoring, {factoring});
    data::TomaListadoCapturados(cn);
    l.cheques.reserve(static_cast<std::size_t>(l.grilla.recordCount()));
    for (qsizetype i = 0; i < l.grilla.recordCount(); ++i) {
        ChequeListado c;
        for (int col = 0; col < kColumnasListado; ++col) {
            const platform::Field f = l.grilla.at(i, col);
            // NULL stays nullopt instead of becoming an empty string, because conClaveListado and
            // texto tell the two apart.
            c.valores.push_back(f.isNull() ? std::nullopt : std::optional<QString>(f.toString()));
        }
        // Positions 10, 11 and 12 follow the ten visible columns and hold id_captura, agno and
        // num_rendicion. A column inserted earlier in the query would shift these reads and the
        // ColListado positions together.
        c.id = l.grilla.at(i, kColumnasListado).toLongLong();
        c.agno = l.grilla.at(i, kColumnasListado + 1).toInt();
        c.numRendicion = l.grilla.at(i, kColumnasListado + 2).toInt();
        l.cheques.push_back(std::move(c));
    }
    return l;
}

QString nombreChequeListado(const ChequeListado& c)
{
    return QStringLiteral("cheque %1 de la cuenta %2 del banco %3 (rendición %4 de %5)")
        .arg(c.texto(ColListado::NumeroCheque), c.texto(ColListado::CuentaCte), c.texto(ColListado::Banco))
        .arg(c.numRendicion)
        .arg(c.agno);
}

// Only NULL counts as missing; an empty string passes. ListadoChequesFactoring makes this check
// before it dereferences the four values, so a new key column has to be tested here too.
bool conClaveListado(const ChequeListado& c)
{
    return c.valores[ColListado::RutDeudor] && c.valores[ColListado::Banco] && c.valores[ColListado::NumeroCheque] && c.valores[ColListado::CuentaCte];
}

// The listed row, read again under its lock, is the one listed: the same rendition and year, the
// same key (a recapture deletes it and stores a new row; a deletion leaves none).
bool sigueListado(const ChequeListado& c, const data::CapturaBloqueada& b)
{
    // The four listed values are known to be present, since the caller has already applied
    // conClaveListado. The id alone would not be enough: a row can keep its id and have had its
    // account or number corrected.
    return b.agno == c.agno && b.numRendicion == c.numRendicion && b.runTit == c.valores[ColListado::RutDeudor] &&
           b.banco == c.valores[ColListado::Banco] && b.numero == c.valores[ColListado::NumeroCheque] && b.ctaCte == c.valores[ColListado::CuentaCte];
}

// Needs one entry of omitido for each cheque, as both are read with the same index. A skipped
// cheque leaves no blank row, but its number is missing: with the second of three skipped, sheet
// rows 1 and 2 are numbered 1 and 3.
void escribeListadoFactoring(const std::vector<ChequeListado>& cheques, const std::vector<bool>& omitido,
                             const QString& factoring, const QString& ruta,
                             const std::function<void(qint64, qint64)>& avance)
{
    platform::Workbook libro(ruta);
    const platform::CellFormat titulo{.bold = true, .size = 12};
    const char* titulos[] = {"Nº", "RUT DEUDOR", "NOMBRE DEUDOR", "BANCO", "# CHEQUE", "VERIFICACION",
                             "BANCO Y PLAZA", "CUENTA CTE.", "VENCIMIENTO", "MONTO DOCTO.", "FACTORING"};
    for (int col = 0; col < 11; ++col)
        libro.writeText(0, col, QString::fromUtf8(titulos[col]), titulo);
    libro.setColumns(0, 0, 5);
    libro.setColumns(1, 1, 14);
    libro.setColumns(2, 3, 38);
    libro.setColumns(4, 4, 10);
    libro.setColumns(5, 5, 15);
    libro.setColumns(6, 6, 15, {.text = true});
    libro.setColumns(7, 9, 15);
    libro.setColumns(11, 11, 15);
    const qint64 total = static_cast<qint64>(cheques.size());
    int fila = 0;
    for (std::size_t i = 0; i < cheques.size(); ++i) {
        if (!omitido[i]) {
            ++fila;
            const ChequeListado& c = cheques[i];
            libro.writeNumber(fila, 0, static_cast<double>(i + 1));
            for (int col = 0; col < kColumnasListado; ++col) {
                // A chosen company replaces the listed FACTORING value, and without one the listed
                // value stays. A NULL becomes an empty cell here, not the "Null" that texto gives.
                const QString valor = col == ColListado::Factoring && !factoring.isEmpty() ? factoring : c.valores[col].value_or(QString());
                libro.writeText(fila, col + 1, valor, col + 1 == 6 ? platform::CellFormat{.text = true} : platform::CellFormat{});
            }
        }
        // Skipped cheques are reported as well, so the progress reaches the total even when fewer
        // rows are written. An empty callback is allowed.
        if (avance)
            avance(static_cast<qint64>(i) + 1, total);
    }
    libro.close();
}

}  // namespace

QStringList EmpresasListadoFactoring(Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT factoring FROM fnza_factoring ORDER BY cod_fac"));
    QStringList nombres;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        nombres << rs.at(i, 0).toString();
    return nombres;
}

QStringList EncargadosListadoFactoring(Connection& cn)
{
    // The comparison with the empty string also drops NULL users, because NULL <> '' is not true
    // in SQL.
    const platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT DISTINCT usuario_ingreso FROM fnza_cheques_recibidos WHERE usuario_ingreso <> '' ORDER BY usuario_ingreso"));
    QStringList usuarios;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        usuarios << rs.at(i, 0).toString();
    return usuarios;
}

QString LimiteFechaIngreso(const QDate& fecha)
{
    // Year first and zero-padded, so comparing the texts compares the dates: 5 March 2024 gives
    // "20240305", which sorts before "20240401".
    return fecha.toString(QStringLiteral("yyyyMMdd"));
}

double NumeroRendicionListado(const QString& texto)
{
    QString limpio;
    // Blanks go wherever they stand, not just at the ends, so "1 5" is read as 15.
    for (const QChar ch : texto)
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t') && ch != QLatin1Char('\n') && ch != QLatin1Char('\r'))
            limpio += ch;
    qsizetype i = 0;
    QString numero;
    if (i < limpio.size() && (limpio[i] == QLatin1Char('-') || limpio[i] == QLatin1Char('+')))
        numero += limpio[i++];
    bool punto = false, cifra = false;
    for (; i < limpio.size(); ++i) {
        // isDigit also accepts the digits of other scripts, so the code point is limited to ASCII
        // as well.
        if (limpio[i].isDigit() && limpio[i].unicode() < 128) {
            cifra = true;
            numero += limpio[i];
        } else if (limpio[i] == QLatin1Char('.') && !punto) {
            punto = true;
            numero += limpio[i];
        } else {
            // The first character that does not fit ends the number and the rest is ignored:
            // "12-14" gives 12, and "1.5.2" gives 1.5 because a second point stops the scan.
            break;
        }
    }
    // A sign or a point without a digit, such as "-" or ".", counts as no number and gives 0.
    return cifra ? numero.toDouble() : 0;
}

QString ChequeListado::texto(int columna) const
{
    // The column is not range-checked: it must be a ColListado position and valores must already
    // be filled. The names in the skip messages pass through here too, so a missing account reads
    // "Null" there.
    return valores[columna].value_or(QStringLiteral("Null"));
}

ListadoCapturados ListaChequesPorFecha(const QDate& desde, const QDate& hasta, const QString& encargado,
                                       const QString& factoring, Connection& cn)
{
    data::FiltroCapturados f;
    f.por = data::FiltroCapturados::Por::Fecha;
    f.fechaDesde = LimiteFechaIngreso(desde);
    f.fechaHasta = LimiteFechaIngreso(hasta);
    f.encargado = encargado;
    return listaListadoFactoring(f, factoring, cn);
}

ListadoCapturados ListaChequesPorRendicion(double desde, double hasta, const QString& encargado,
                                           const QString& factoring, Connection& cn)
{
    data::FiltroCapturados f;
    f.por = data::FiltroCapturados::Por::Rendicion;
    f.rendicionDesde = desde;
    f.rendicionHasta = hasta;
    f.encargado = encargado;
    return listaListadoFactoring(f, factoring, cn);
}

std::optional<qint64> ExportaChequesCapturados(const QString& ruta, const std::function<void(qint64, qint64)>& avance,
                                               Connection& cn, bool listado)
{
    // Made empty only when nothing was listed: after a listing a missing table is a lost session.
    if (!listado)
        data::AseguraTempChequesCapturados(cn);
    platform::RecordSet rs;
    try {
        rs = cn.query(QStringLiteral(
            "SELECT run_apo, apoderado, run_tit, nom_tit, tel_tit, banco, cta_cte, serie, numero, fecha, monto, "
            "  verificacion, banco_plaza, fec_venc, fec_ingreso, usuario_ingreso, num_rendicion, fecha_rendicion, "
            "  agno, rendicion FROM temp_cheques_capturados ORDER BY id_captura"));
    } catch (const platform::DbError& e) {
        constexpr int kTablaInexistente = 1146;
        // Without a listing the table was ensured just above, so its absence is then a real
        // failure and is rethrown, like every other database error.
        if (listado && e.nativeCode() == kTablaInexistente)
            return std::nullopt;
        throw;
    }
    // Opened only after the query has succeeded, so the lost-session return above comes before any
    // workbook exists.
    platform::Workbook libro(ruta);
    const platform::CellFormat titulo{.bold = true, .size = 12};
    const char* titulos[] = {"run_apo", "apoderado", "rut", "titular", "telefono", "banco", "cta_cte",
                             "serie", "numero", "fecha", "monto", "verificacion", "banco plaza", "fecha Venc.",
                             "Fecha ingreso", "usuario_ingreso", "N° rendicion", "fecha rendicion", "Año", "rendicion"};
    for (int col = 0; col < 20; ++col)
        libro.writeText(0, col, QString::fromUtf8(titulos[col]).toUpper(), titulo);
    libro.setColumns(6, 6, 8.43, {.text = true});
    const qint64 total = rs.recordCount();
    for (qsizetype i = 0; i < total; ++i) {
        const int fila = static_cast<int>(i) + 1;
        for (int col = 0; col < 20; ++col) {
            const platform::Field campo = rs.at(i, col);
            // Only num_rendicion (16) and agno (18) are written as numbers; the amount goes out as
            // text like the rest. These positions and the heading array follow the query's column
            // order, so all three change together.
            if (col == 16 || col == 18)
                libro.writeNumber(fila, col, static_cast<double>(campo.toLongLong()));
            else
                libro.writeText(fila, col, campo.toString(), col == 6 ? platform::CellFormat{.text = true} : platform::CellFormat{});
        }
        if (avance)
            avance(fila, total);
    }
    libro.close();
    return total;
}

QString ResultadoListadoFactoring::mensaje() const
{
    // Each non-empty list makes one paragraph and a blank line separates them, so with both lists
    // empty the join gives an empty text.
    QStringList partes;
    if (!omitidos.isEmpty())
        partes << QStringLiteral("No se marcaron estos cheques porque su rendición se capturó de nuevo o se borró "
                                 "después de listarlos:\n- ") +
                      omitidos.join(QStringLiteral("\n- "));
    if (!sinClave.isEmpty())
        partes << QStringLiteral("No se marcaron estos cheques porque no tienen rut del titular, banco, número o "
                                 "cuenta corriente:\n- ") +
                      sinClave.join(QStringLiteral("\n- "));
    return partes.join(QStringLiteral("\n\n"));
}

ResultadoListadoFactoring ListadoChequesFactoring(const std::vector<ChequeListado>& cheques,
                                                  const PedidoListadoFactoring& pedido, const QString& ruta,
                                                  const std::function<void(qint64, qint64)>& avance, Connection& cn)
{
    ResultadoListadoFactoring r;
    if (cheques.empty()) {
        r.sinCheques = true;
        return r;
    }
    // On route Ninguna the company is dropped whatever the request holds. No audit row is then
    // added for each cheque, and the workbook keeps the listed FACTORING values.
    const QString factoring = pedido.ruta == RutaFactoring::Ninguna ? QString() : pedido.factoring;
    std::vector<data::ClaveMarca> claves;
    for (std::size_t i = 0; i < cheques.size(); ++i) {
        const ChequeListado& c = cheques[i];
        // The first member is the cheque's index in the list, not its position among the keys. If
        // cheque 1 of 0 to 2 has no key, the two keys carry 0 and 2, and the lock step and
        // descartadas use those same numbers.
        if (conClaveListado(c))
            claves.push_back({static_cast<int>(i), *c.valores[ColListado::RutDeudor], *c.valores[ColListado::Banco],
                              *c.valores[ColListado::NumeroCheque], *c.valores[ColListado::CuentaCte]});
    }

    // Everything a pass counts or collects lives in this object, created anew each time the body
    // runs. Kept outside, a repeated pass would count its cheques twice and name the skipped ones
    // twice.
    struct Pasada {
        ResultadoListadoFactoring r;
        std::vector<bool> omitido;
    };
    const Pasada hecha = platform::retryTransaction(cn, [&] {
        Pasada p;
        p.omitido.assign(cheques.size(), false);
        platform::Transaction tx(cn);
        // Every row the pass reads or marks, the listed ones and the others of their keys, locked in
        // one ascending pass over their key.
        data::PreparaMarcaFactoring(claves, cn);
        std::vector<qint64> ids = data::CapturasDeLasClaves(cn);
        // The listed rows are added by id because one whose key has changed since the listing may
        // no longer be found through that key, yet it still has to be read and compared.
        for (const data::ClaveMarca& c : claves)
            ids.push_back(cheques[static_cast<std::size_t>(c.orden)].id);
        std::sort(ids.begin(), ids.end());
        // unique removes only neighbouring duplicates, so it depends on the sort: 9, 4 from the
        // keys and 4, 7 from the list become 4, 7, 9.
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        std::map<qint64, data::CapturaBloqueada> bloqueadas;
        for (data::CapturaBloqueada& b : data::BloqueaCapturas(ids, cn))
            bloqueadas.emplace(b.id, std::move(b));
        std::vector<int> descartadas;
        std::vector<data::FilaBitacoraFinanzas> bitacora;
        const QString accion = QStringLiteral("Impresion a Factoring");
        // The rendition route gets one summary row ahead of the cheques' own. It quotes the limits
        // as typed and is written even when every cheque ends up skipped.
        if (pedido.ruta == RutaFactoring::Rendicion)
            bitacora.push_back({QStringLiteral("11111111-1"), QStringLiteral("11111111-1"), accion,
                                QStringLiteral("Se han impreso a factoring las rendiciones desde la ") + pedido.desde +
                                    QStringLiteral(" a la ") + pedido.hasta,
                                0, 0});
        for (std::size_t i = 0; i < cheques.size(); ++i) {
            const ChequeListado& c = cheques[i];
            if (!conClaveListado(c)) {
                // A cheque without a full key is named but not flagged in omitido, so it is left
                // unmarked and still appears in the workbook. It needs no entry in descartadas,
                // having given no key.
                p.r.sinClave << nombreChequeListado(c);
                continue;
            }
            const auto b = bloqueadas.find(c.id);
            // A deleted row is missing from the map, and a changed one fails the comparison. Both
            // are left out of the workbook, and their index tells the marking step which key to
            // pass over.
            if (b == bloqueadas.end() || !sigueListado(c, b->second)) {
                p.omitido[i] = true;
                p.r.omitidos << nombreChequeListado(c);
                descartadas.push_back(static_cast<int>(i));
                continue;
            }
            // Counts listed cheques, not table rows: one key may mark several captured rows and
            // still adds one here.
            ++p.r.marcados;
            if (!factoring.isEmpty())
                bitacora.push_back({c.texto(ColListado::RutDeudor), c.texto(ColListado::RutDeudor), accion,
                                    QStringLiteral("Se han impreso al factoring ") + factoring +
                                        QStringLiteral(" el cheque numero ") + c.texto(ColListado::NumeroCheque) +
                                        QStringLiteral(", con Cta Cte ") + c.texto(ColListado::CuentaCte) +
                                        QStringLiteral(", con Banco ") + c.texto(ColListado::Banco) +
                                        QStringLiteral(" y fecha vencimiento ") + c.texto(ColListado::Vencimiento) +
                                        QStringLiteral("."),
                                    0, 0});
        }
        // Marks and audit rows go in before the one commit, so neither is stored without the
        // other.
        data::MarcaCapturasFactoring(descartadas, factoring, cn);
        data::BitacorasFinanzas(bitacora, cn);
        tx.commit();
        return p;
    });
    // Written from the flags of the pass that committed, and outside the retried body so that a
    // repeated pass does not write it again. If writing fails here, the marks and audit rows are
    // already stored and stay.
    escribeListadoFactoring(cheques, hecha.omitido, factoring, ruta, avance);
    return hecha.r;
}

}  // namespace kalmeo::finance
