/*
 * Moves a guardian from one RUT to another through the family and finance records, joining two
 * guardians when the new RUT already belongs to someone. The searches and RevisaCambioRut read
 * without locks, to show the user what a change would mean. CambiaRutApoderado trusts none of that
 * earlier reading: it repeats the checks with the rows locked and makes all its changes in one
 * transaction. Its outcome comes back as a ResultadoCambioRut, whose mensaje() gives the text for
 * the user.
 */
#include "students/records/cambio_rut_apo.h"

#include "common/patron_like.h"
#include "common/rut.h"
#include "data/apoderados.h"
#include "data/bitacoras.h"
#include "data/boletas.h"
#include "data/caja_electronica.h"
#include "data/cheques.h"
#include "data/cuponeras.h"
#include "data/mensualidades.h"
#include "platform/retry.h"

#include <algorithm>

namespace kalmeo::students {

using platform::Connection;
using platform::Transaction;

namespace {

// The full name in SQL, in the same form as NombreCompletoApoderado.
const QString kNombreApoderadoCambio =
    QStringLiteral("CONCAT(COALESCE(ape1_apo, ''), ' ', COALESCE(ape2_apo, ''), ' ', COALESCE(noms_apo, ''))");

// donde and bloqueo join the SQL as they stand, so they must be fixed text from the code; what a
// user types goes in valor, bound to the one "?" in donde. When several guardians match, as with
// equal full names, the lowest rut_apo is returned.
std::optional<ApoderadoCambioRut> apoderadoCambioDe(const QString& donde, const QString& valor, const QString& bloqueo,
                                                    Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT rut_apo, ape1_apo, ape2_apo, noms_apo FROM apoderados WHERE ") +
                                 donde + QStringLiteral(" ORDER BY rut_apo LIMIT 1") + bloqueo,
                             {valor});
    if (rs.isEmpty())
        return std::nullopt;
    return ApoderadoCambioRut{rs.field("rut_apo").toString(),
                              NombreCompletoApoderado(rs.field("ape1_apo").toString(), rs.field("ape2_apo").toString(),
                                                      rs.field("noms_apo").toString())};
}

// Months of one year and school that both RUTs hold in the ledger.
QStringList mesesCompartidos(const QString& rutViejo, const QString& rutNuevo, Connection& cn)
{
    // The table is joined to itself: v holds the old RUT's months, n the new one's. DISTINCT names
    // a month once even when either side has several rows for it.
    const auto rs = cn.query(QStringLiteral("SELECT DISTINCT v.mes, v.agno FROM fnza_mensualidad v "
                                            "JOIN fnza_mensualidad n ON n.run_apo = ? AND n.colegio6 = v.colegio6 "
                                            "AND n.mes = v.mes AND n.agno = v.agno "
                                            "WHERE v.run_apo = ? ORDER BY v.agno, v.mes"),
                             {rutNuevo, rutViejo});
    QStringList meses;
    // The month is padded to two digits: month 3 of 2024 reads "03/2024".
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        meses << QStringLiteral("%1/%2").arg(rs.at(i, 0).toInt(), 2, 10, QLatin1Char('0')).arg(rs.at(i, 1).toInt());
    return meses;
}

}  // namespace

// Has to build exactly what kNombreApoderadoCambio builds in SQL, because LeeApoderadoPorNombre
// compares the whole text. An empty ape2 leaves two spaces in a row in both.
QString NombreCompletoApoderado(const QString& ape1, const QString& ape2, const QString& nombres)
{
    return ape1 + QLatin1Char(' ') + ape2 + QLatin1Char(' ') + nombres;
}

QStringList BuscaRutsApoderado(const QString& inicio, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT DISTINCT rut_apo FROM apoderados WHERE rut_apo LIKE ? ESCAPE '!' "
                                            "ORDER BY rut_apo"),
                             {common::PatronLike(inicio, common::Coincidencia::Prefijo)});
    QStringList ruts;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        ruts << rs.at(i, 0).toString();
    return ruts;
}

QStringList BuscaNombresApoderado(const QString& inicio, Connection& cn)
{
    // rut_apo takes part in the DISTINCT, so two guardians with the same name give two entries in
    // the list.
    const auto rs = cn.query(QStringLiteral("SELECT DISTINCT rut_apo, ape1_apo, ape2_apo, noms_apo FROM apoderados WHERE ") +
                                 kNombreApoderadoCambio +
                                 QStringLiteral(" LIKE ? ESCAPE '!' ORDER BY ape1_apo, ape2_apo, noms_apo"),
                             {common::PatronLike(inicio, common::Coincidencia::Prefijo)});
    QStringList nombres;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        nombres << NombreCompletoApoderado(rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toString());
    return nombres;
}

std::optional<ApoderadoCambioRut> LeeApoderadoPorRut(const QString& rut, Connection& cn)
{
    return apoderadoCambioDe(QStringLiteral("rut_apo = ?"), rut, {}, cn);
}

std::optional<ApoderadoCambioRut> LeeApoderadoPorNombre(const QString& nombreCompleto, Connection& cn)
{
    return apoderadoCambioDe(kNombreApoderadoCambio + QStringLiteral(" = ?"), nombreCompleto, {}, cn);
}

// nullopt means that the RUT is accepted; otherwise the text is the message to show.
std::optional<QString> ValidaRutCambio(const QString& numero, const QString& digito)
{
    if (digito.isEmpty() || numero.size() < 7)
        return QStringLiteral("Debe ingresar el rut correcto para poder realizar el cambio de apoderado");
    // Compares with '0' to '9' because QChar::isDigit would also accept the digits of other
    // scripts.
    const bool soloDigitos = std::all_of(numero.begin(), numero.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // The digits are tested first, so DigitoVerificador is not called with letters. For 12345678
    // the check digit is 5, and another one is turned down.
    if (!soloDigitos || common::DigitoVerificador(numero) != digito)
        return QStringLiteral("Rut erroneo, debe ingresar un rut correcto");
    return std::nullopt;
}

QString RutNuevoApoderado(const QString& numero, const QString& digito)
{
    return common::RutGuardado(numero, digito);
}

RevisionCambioRut RevisaCambioRut(const QString& rutViejo, const QString& rutNuevo, Connection& cn)
{
    RevisionCambioRut r;
    // Equal RUTs stop here: the search below would find the guardian as the other one, and each of
    // the months would clash with itself.
    r.mismoRut = rutViejo == rutNuevo;
    if (r.mismoRut)
        return r;
    // A value in otro tells the caller that the change would join two guardians, which
    // CambiaRutApoderado does only with fusionAceptada.
    r.otro = LeeApoderadoPorRut(rutNuevo, cn);
    r.mesesEnConflicto = mesesCompartidos(rutViejo, rutNuevo, cn);
    return r;
}

QString ResultadoCambioRut::mensaje() const
{
    switch (fin) {
    case Fin::Hecho:
        return QStringLiteral("El cambio de Rut fue realizado exitosamente");
    case Fin::MismoRut:
        return QStringLiteral("El RUT nuevo es el mismo que el actual: no hay nada que cambiar");
    case Fin::SinApoderado:
        return QStringLiteral("El apoderado ya no existe con ese RUT; búsquelo nuevamente");
    case Fin::FusionNoAutorizada:
        return QStringLiteral("Otro apoderado quedó registrado con el RUT nuevo mientras se hacía el cambio; "
                              "búsquelo nuevamente y vuelva a intentarlo");
    case Fin::MesesEnConflicto:
        // Only this outcome uses meses, joined as "03/2024, 04/2024".
        return QStringLiteral("No se puede cambiar el RUT: ambos apoderados tienen mensualidades de %1. "
                              "Corrija esas mensualidades antes de unir a los apoderados")
            .arg(meses.join(QStringLiteral(", ")));
    }
    return {};
}

ResultadoCambioRut CambiaRutApoderado(const QString& rutViejo, const QString& rutNuevo, bool fusionAceptada,
                                      Connection& cn)
{
    using Fin = ResultadoCambioRut::Fin;
    if (rutViejo == rutNuevo)
        return ResultadoCambioRut{Fin::MismoRut};
    // Result and transaction are created inside the lambda, so a repeated attempt starts with no
    // counts or flags from the one before.
    return platform::retryTransaction(cn, [&] {
        ResultadoCambioRut r;
        Transaction tx(cn);
        // Both guardians' records, then their month rows, each in key order.
        const auto personas = cn.query(
            QStringLiteral("SELECT rut_apo FROM apoderados WHERE rut_apo IN (?, ?) ORDER BY rut_apo FOR UPDATE"),
            {rutViejo, rutNuevo});
        // The query asks for two RUTs at most, so a row that is not the old one is the new one,
        // and its presence makes the change a merger.
        bool viejo = false;
        for (qsizetype i = 0; i < personas.recordCount(); ++i) {
            if (personas.at(i, 0).toString() == rutViejo)
                viejo = true;
            else
                r.fusion = true;
        }
        // The guardian may have been renamed or deleted since the user's search. This return and
        // the next two come before the first change to the data.
        if (!viejo)
            return ResultadoCambioRut{Fin::SinApoderado};
        // Covers a guardian who took the new RUT after the user was told that it was free.
        if (r.fusion && !fusionAceptada)
            return ResultadoCambioRut{Fin::FusionNoAutorizada};
        // The rows are not read; the query is there to lock the months of both guardians, so that
        // the conflict check and the updates below see the same ones.
        cn.query(QStringLiteral("SELECT folio_mens FROM fnza_mensualidad WHERE run_apo IN (?, ?) ORDER BY folio_mens "
                                "FOR UPDATE"),
                 {rutViejo, rutNuevo});
        // The same check as in RevisaCambioRut, now decisive: joining the guardians would leave
        // one RUT with two sets of rows for the same month and school.
        r.meses = mesesCompartidos(rutViejo, rutNuevo, cn);
        if (!r.meses.isEmpty()) {
            r.fin = Fin::MesesEnConflicto;
            return r;
        }
        // From here on the changes share the connection of tx; an exception in one of them leaves
        // before the commit, so none is kept alone. The values returned go into r for the caller.
        r.vinculos = data::CambiaRutVinculosApoderado(rutViejo, rutNuevo, cn);
        data::RenombraApoderado(rutViejo, rutNuevo, cn);
        r.mensualidades = data::CambiaRunApoderadoMensualidades(rutViejo, rutNuevo, cn);
        r.cuponeras = data::CambiaRutApoderadoCuponeras(rutViejo, rutNuevo, cn);
        r.cheques = data::CambiaRunApoderadoCheques(rutViejo, rutNuevo, cn);
        r.boletas = data::CambiaRunApoderadoBoletas(rutViejo, rutNuevo, cn);
        r.folios = data::CambiaRunApoderadoFoliosReclamados(rutViejo, rutNuevo, cn);
        // The log entry belongs to the same transaction, so it exists only if the change does. It
        // is filed under the new RUT and keeps the old one in its text, with a note when two
        // guardians were joined.
        data::BitacoraFinanzas(QString(), rutNuevo, QStringLiteral("CAMBIO RUT APODERADO"),
                               QStringLiteral("RUT anterior %1, RUT nuevo %2%3")
                                   .arg(rutViejo, rutNuevo,
                                        r.fusion ? QStringLiteral(", unido al apoderado que ya tenía el RUT nuevo")
                                                 : QString()),
                               0, 0, cn);
        tx.commit();
        return r;
    });
}

}  // namespace kalmeo::students
