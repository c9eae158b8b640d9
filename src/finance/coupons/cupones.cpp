/*
 * Looks up coupons, closes books that have nothing pending, logs coupon operations and writes the
 * bank's generation and removal files. A bank file is started by CrearArchBCI, which replaces its
 * content, and then grows one line per call of the two AgregarRegistro functions, so the creation
 * has to come first. Settings come from cfg, and a blank one raises ErrorFinanzas instead of
 * reaching a record. Coupon rows from both lookups pass through one positional reader, which ties
 * their column lists together.
 */
#include "finance/coupons/cupones.h"

#include "common/ini.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "data/campus.h"
#include "data/cupones.h"
#include "finance/shared/error_finanzas.h"
#include "platform/marcas_sql.h"
#include "platform/text_file.h"

#include <QDateTime>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

namespace {

// The first row of the setting (the yearless one first).
QString ajuste(const char* param, Connection& cn)
{
    // Trimmed before the test, so a value of spaces counts as missing and throws.
    const QString valor = common::TraeValorCampo(QStringLiteral("cfg"), QStringLiteral("valor"),
                                                 QStringLiteral("param = ? ORDER BY agno"),
                                                 {QLatin1String(param)}, cn)
                              .trimmed();
    if (valor.isEmpty())
        throw ErrorFinanzas(numeroError(errores::kFaltaAjuste),
                            QStringLiteral("Falta el parámetro %1 en la configuración del colegio (cfg).")
                                .arg(QLatin1String(param)));
    return valor;
}

// Several settings in one read, each as ajuste() reads it (its lowest year's value), and refused in
// the order asked when one is missing.
QStringList ajustes(std::initializer_list<const char*> params, Connection& cn)
{
    QStringList nombres;
    for (const char* p : params)
        nombres << QLatin1String(p);
    // The year order matters to the search below, which takes the first match for each name. Names
    // are bound as parameters, one mark per name, so the mark count has to follow the list's size.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT param, valor FROM cfg WHERE param IN (%1) ORDER BY agno")
            .arg(platform::marcasSql(nombres.size())),
        platform::Params(nombres.begin(), nombres.end()));
    QStringList valores;
    for (const QString& nombre : nombres) {
        QString valor;
        // The result holds the rows of all the names mixed by year, so each name scans it from the
        // top. Case and outer spaces are ignored in the comparison. The break keeps the lowest
        // year's row even when its value is blank: that is then refused, not replaced by a later
        // year's value.
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            if (rs.at(i, 0).toString().trimmed().compare(nombre, Qt::CaseInsensitive) == 0) {
                valor = rs.at(i, 1).toString();
                break;
            }
        if (valor.trimmed().isEmpty())
            throw ErrorFinanzas(numeroError(errores::kFaltaAjuste),
                                QStringLiteral("Falta el parámetro %1 en la configuración del colegio (cfg).").arg(nombre));
        valores << valor.trimmed();
    }
    return valores;
}

// A coupon from the columns folio_cuponera, esta_fin, folio_cupon, numero, mes, vcto, valor,
// estado, ubicacion.
Cupon cuponDeFila(const platform::RecordSet& rs, qsizetype i)
{
    // Columns are read by position, so a query that feeds this must keep the order listed above.
    // LeeCuponesDelMes selects '' in the second place, which leaves estadoCuponera empty in its
    // coupons.
    Cupon c;
    c.folioCuponera = rs.at(i, 0).toLongLong();
    c.estadoCuponera = rs.at(i, 1).toString();
    c.folioCupon = rs.at(i, 2).toLongLong();
    c.numero = rs.at(i, 3).toString();
    c.mes = rs.at(i, 4).toInt();
    c.vencimiento = rs.at(i, 5).toDate();
    c.valor = Pesos::deCampo(rs.at(i, 6));
    c.estado = rs.at(i, 7).toString();
    c.ubicacion = rs.at(i, 8).toInt();
    return c;
}

}  // namespace

// Finds a coupon of the month that is pending, paid or in state 'GC', in a book of the given year
// and bank. Both sides of the campus comparison are reduced to a campus code, so the caller may
// pass any form that data::CodigoCampus understands. No match returns an empty optional, not an
// error.
std::optional<Cupon> TraeCupon(const QString& rutApo, const QString& colegio, int agno, int mes, const QString& banco,
                               Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.folio_cuponera, c.esta_fin, d.folio_cupon, d.numero, d.mes, d.vcto, d.valor, d.estado, "
                       "d.ubicacion FROM fnza_cuponeras c JOIN fnza_deta_cupones d ON d.folio_cuponera = c.folio_cuponera "
                       "WHERE c.rut_apo = ? AND d.mes = ? AND %1 = ? AND UPPER(d.estado) IN ('PE', 'PA', 'GC') "
                       "AND c.agno = ? AND c.banco = ? LIMIT 1")
            .arg(data::sqlCodigoCampus(QStringLiteral("c.colegio"))),
        {rutApo, mes, data::CodigoCampus(colegio), agno, banco});
    if (rs.isEmpty())
        return std::nullopt;
    return cuponDeFila(rs, 0);
}

// Returns the chosen coupon and the one that now collects its month. With coupon 10 in 'DE' and
// its replacement 11 in 'PE', asking for 10 gives elegido 10 and vivo 11. An unknown folio leaves
// both empty. The row locks last until the transaction ends, so a caller that goes on to change
// these coupons needs one open around both steps.
CuponesDelMes LeeCuponesDelMes(qint64 folioCupon, Connection& cn)
{
    // The month and the book never change under a coupon; the books of the guardian's year, campus
    // and bank are where a replacement can be. One locking read, so the rows are read as they stand
    // now (not as the transaction first saw them): a book committed a moment ago is among them.
    const platform::RecordSet mes = cn.query(
        QStringLiteral("SELECT d.folio_cuponera, '', d.folio_cupon, d.numero, d.mes, d.vcto, d.valor, "
                       "UPPER(TRIM(d.estado)), d.ubicacion FROM fnza_deta_cupones e JOIN fnza_cuponeras c "
                       "ON c.folio_cuponera = e.folio_cuponera JOIN fnza_cuponeras o ON o.rut_apo = c.rut_apo "
                       "AND o.agno = c.agno AND o.colegio = c.colegio AND o.banco = c.banco "
                       "JOIN fnza_deta_cupones d ON d.folio_cuponera = o.folio_cuponera AND d.mes = e.mes "
                       "WHERE e.folio_cupon = ? ORDER BY d.folio_cupon FOR UPDATE"),
        {folioCupon}, Connection::Keeping::Always);
    CuponesDelMes r;
    for (qsizetype i = 0; i < mes.recordCount(); ++i) {
        // The query already trimmed and uppercased the state, so plain comparisons suffice here
        // and after the loop. Rows come by ascending folio, so of several other live coupons the
        // highest folio remains in vivo.
        const QString e = mes.at(i, 7).toString();
        if (mes.at(i, 2).toLongLong() == folioCupon)
            r.elegido = cuponDeFila(mes, i);
        else if (e != u"EL" && e != u"NU" && e != u"DE" && e != u"PA" && e != u"PD")
            r.vivo = cuponDeFila(mes, i);
    }
    // A coupon marked for removal at the bank ("DE") no longer collects the month, even while the
    // bank still holds it: its replacement does.
    if (r.elegido && r.elegido->estado != u"EL" && r.elegido->estado != u"NU" && r.elegido->estado != u"DE")
        r.vivo = r.elegido;
    return r;
}

// Closes a book once none of its coupons is 'PE'. States 'PA', 'NU' and 'GC' lead to closing; 'PA'
// and 'PE' leave the book as it is. Voided coupons are left out of the read, so a book holding
// only those, or none at all, is also left untouched and still counts as success.
bool Act_Estado_Cuponera(qint64 folioCuponera, Connection& cn)
{
    return conOrigen(QStringLiteral("Mod_Funciones_Fnzas.Act_Estado_Cuponera"), [&] {
        const platform::RecordSet rs =
            cn.query(QStringLiteral("SELECT estado FROM fnza_deta_cupones WHERE folio_cuponera = ? "
                                    "AND UPPER(estado) <> 'NU'"),
                     {folioCuponera});
        bool pendiente = false;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            pendiente = pendiente || rs.at(i, 0).toString().toUpper() == QLatin1String("PE");
        if (rs.isEmpty() || pendiente)
            return true;
        // Zero means no book was updated, which is raised as an error so the caller does not carry
        // on as if the book were closed.
        if (data::CierraCuponera(folioCuponera, cn) == 0)
            throw ErrorFinanzas(numeroError(errores::kCuponeraNoActualizada),
                                QStringLiteral("El estado del cupon de folio ") + QString::number(folioCuponera) +
                                    QStringLiteral(" no fue actualizado."));
        return true;
    });
}

// Builds the log row without writing it, which lets a caller hold rows and insert them later;
// Log_Operacion_Cuponera builds and inserts in one step.
data::LogCuponera FilaLogCuponera(const QString& codOperacion, qint64 folioCuponera, qint64 folioCupon)
{
    return data::LogCuponeraDelUsuario(codOperacion, folioCuponera, folioCupon);
}

void Log_Operacion_Cuponera(const QString& codOperacion, qint64 folioCuponera, qint64 folioCupon, Connection& cn)
{
    data::InsertaLogCuponera(FilaLogCuponera(codOperacion, folioCuponera, folioCupon), cn);
}

// Gathers what the header record of a generation file needs. It throws if a setting, the campus
// name or the year's fee valuations are missing, so a returned header has all of them.
CabeceraBCI LeeCabeceraBCI(bool prekinder, int agno, Connection& cn)
{
    // The order of the names fixes the indexes used below: 0 the campus, 1 the agreement code, 2
    // the current account. Both lists must keep it.
    const QStringList valores = prekinder ? ajustes({"CODPK", "CodConvBCIPK", "CtaCtePK"}, cn)
                                          : ajustes({"CODVQ", "CodConvBCIVQ", "CtaCteVQ"}, cn);
    const QString campus = data::CodigoCampus(valores[0]);
    CabeceraBCI c;
    c.codigoConvenio = valores[1];
    c.cuentaCorriente = valores[2];
    c.nombreColegio = common::TraeValorCampo(QStringLiteral("hist_cod_colegio"), QStringLiteral("nombre"),
                                             QStringLiteral("colegio = ?"), {campus}, cn)
                          .trimmed();
    if (c.nombreColegio.isEmpty())
        throw ErrorFinanzas(numeroError(errores::kFaltaAjuste),
                            QStringLiteral("El colegio %1 no tiene nombre en hist_cod_colegio.").arg(campus));

    const platform::RecordSet base = cn.query(
        QStringLiteral("SELECT COUNT(*), SUM(arancel_base) FROM fnza_descuento WHERE colegio = ? AND agno = ?"),
        {campus, agno});
    // An aggregate without GROUP BY returns one row even when nothing matches, so the absence of
    // valuations shows as a count of 0. It has to be caught before the count is used as the
    // divisor.
    const qint64 filas = base.field(0).toLongLong();
    if (filas == 0) {
        ErrorFinanzas e(numeroError(errores::kSinValorizaciones),
                        QStringLiteral("No exiten valorizaciones para el año ") + QString::number(agno));
        // The text also travels as a message request attached to the error, for whoever catches it
        // to show.
        platform::MessageRequest aviso;
        aviso.text = e.descripcion();
        e.setAviso(aviso);
        throw e;
    }
    // The base fee is the mean over the valuation rows, in whole pesos with halves going to the
    // even one: 2500001 over 2 rows is 1250000.5 and gives 1250000, while 2500003 gives 1250002.
    c.arancelBase = Pesos(common::Redondea(Pesos::deCampo(base.field(1)).valor(), filas, common::Redondeo::MitadPar));
    return c;
}

QString CuentaCorrienteBCI(bool prekinder, Connection& cn)
{
    return ajuste(prekinder ? "CtaCtePK" : "CtaCteVQ", cn);
}

// The name goes surnames first. CONCAT returns NULL if any part is NULL, hence the COALESCE on
// each; a missing second surname therefore leaves two spaces in a row. An unregistered guardian
// throws.
QString NombreApoderadoBCI(const QString& rutApo, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT CONCAT(COALESCE(ape1_apo, ''), ' ', COALESCE(ape2_apo, ''), ' ', COALESCE(noms_apo, '')) "
                       "FROM apoderados WHERE rut_apo = ? LIMIT 1"),
        {rutApo});
    if (rs.isEmpty())
        throw ErrorFinanzas(kErrorArgumento, QStringLiteral("El apoderado %1 no está registrado.").arg(rutApo));
    return rs.field(0).toString();
}

bool CrearArchBCI(bool prekinder, bool eliminacion, const QString& ruta, int agno, Connection& cn)
{
    return conOrigenPrevio(QStringLiteral("CrearArchBCI->"), [&] {
        if (eliminacion) {
            // A removal file has no header: it starts empty and receives only removal records.
            platform::writeTextFile(ruta, {});
            return true;
        }
        // The header is read and built before the file is written, so a missing setting throws
        // with the earlier file still intact. The date is this computer's, not the database's.
        platform::writeTextFile(ruta, {RegistroCabeceraBCI(LeeCabeceraBCI(prekinder, agno, cn), QDate::currentDate())});
        return true;
    });
}

bool AgregarRegistroArchivoGeneracion(const QString& ruta, const QString& rutApo, Pesos valor, const QString& numero,
                                      const QDate& vencimiento, Connection& cn)
{
    // A RUT of fewer than two characters, such as "5", writes nothing and returns false; other
    // failures arrive as exceptions, so callers have both to handle.
    if (rutApo.size() < 2)
        return false;
    return conOrigenPrevio(QStringLiteral("AgregarRegistroArchivoGeneracion->"), [&] {
        // The whole record is built first, so an unregistered guardian throws before any line is
        // added to the file.
        const QString registro =
            RegistroGeneracionBCI(rutApo, NombreApoderadoBCI(rutApo, cn), valor, numero, vencimiento);
        common::EscribeLineaArchivo(registro, ruta);
        return true;
    });
}

// Appends one removal record, with the same RUT rule as the generation records. The account
// setting is read again on each call, and a missing one throws before the file is touched.
bool AgregarRegistroArchivoEliminacion(const QString& ruta, bool prekinder, const QString& rutApo,
                                       const QString& numero, Connection& cn)
{
    if (rutApo.size() < 2)
        return false;
    common::EscribeLineaArchivo(RegistroEliminacionBCI(CuentaCorrienteBCI(prekinder, cn), rutApo, numero), ruta);
    return true;
}

}  // namespace kalmeo::finance
