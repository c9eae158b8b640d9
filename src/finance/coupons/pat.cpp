/*
 * Reads, proposes and writes card-payment mandates, keyed by guardian RUT and school year. Add and
 * modify send the typed data through one shared validation, which either returns the refusal
 * message or fills the row to store, with the card number already enciphered. The three writes
 * then run their row change and its audit record inside one retried transaction, and report a
 * refusal, a success message or, for a delete that found nothing, no result at all. Reading a
 * mandate reverses the encipherment with the same workstation key, so both directions depend on
 * that key being configured.
 */
#include "finance/coupons/pat.h"

#include "common/ajustes_protegidos.h"
#include "common/login_state.h"
#include "common/patron_like.h"
#include "data/bitacoras.h"
#include "data/boletas_masivas.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/validaciones.h"
#include "platform/retry.h"

#include <QRegularExpression>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::MessageRequest;

namespace {

const QString kRutMandato = QStringLiteral("11111111-1");

MessageRequest infoPAT(const QString& texto)
{
    return MessageRequest{texto, {}, platform::Icon::Information, platform::Buttons::Ok, {}};
}

// What both saves check, in order; the mandate to store when it passes.
std::optional<MessageRequest> validaPAT(const MandatoTecleado& m, data::MandatoPAT& fila)
{
    // The amount is parsed once, and its blank and rejected states are told apart: blank counts as
    // missing data, while unreadable text gets its own message. A start date equal to the end date
    // passes; only a start after the end is refused, with the same missing-data message.
    const common::MontoTecleado<Pesos> monto = common::LeeMontoTecleado(m.monto);
    if (m.rutPat.trimmed().isEmpty() || m.rutApo.trimmed().isEmpty() || m.tarjeta.trimmed().isEmpty() || monto.vacio() ||
        m.inicio > m.termino)
        return infoPAT(QStringLiteral("Debe ingresar todos los datos"));
    if (monto.rechazado())
        return infoPAT(monto.mensaje(QStringLiteral("Monto")));
    QString rut = m.rutPat.trimmed();
    // The length test comes first, so a RUT of a single character never reaches ValidaRut.
    if (rut.size() < 2 || !ValidaRut(rut))
        return infoPAT(QStringLiteral("El Rut del P.A.T no es valido"));
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{8,19}$"));
    // Spaces and dashes are dropped before the digit test, so four groups of four digits typed
    // with separators become 16 digits and pass, while seven digits or any letter is refused. The
    // stripped text is also what gets enciphered, so the typed separators are not kept.
    const QString tarjeta = QString(m.tarjeta).remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    if (!digitos.match(tarjeta).hasMatch())
        return infoPAT(QStringLiteral("El número de tarjeta debe tener sólo dígitos (entre 8 y 19)."));
    // Without a key the save stops here, before anything is copied to the row, so a card number is
    // never handed on for storage unenciphered.
    const QByteArray clave = common::claveTarjetas();
    if (clave.isEmpty())
        return infoPAT(QStringLiteral("Esta estación no tiene la clave de tarjetas del colegio ([Claves] TarjetasPAT en "
                                      "KALMEO-CUENTAS.INI): no se puede guardar el número de tarjeta."));
    // The row is filled only once every check has passed; a refused call leaves it untouched.
    // Reading the amount through the optional relies on the blank and rejected cases having
    // returned above.
    fila.rutApo = m.rutApo.trimmed();
    fila.rutPat = m.rutPat.trimmed();
    fila.monto = *monto.monto;
    fila.inicio = m.inicio;
    fila.termino = m.termino;
    fila.tarjeta = common::CifraTexto(tarjeta, clave);
    fila.agno = m.agno;
    return std::nullopt;
}

// Builds the audit text from the two RUTs and the year. The card number is deliberately not a
// parameter, which keeps it out of the log. The three strings fill %1 to %3 in one call and the
// year then takes %4.
QString detallePAT(const QString& accion, const QString& rutApo, const QString& rutPat, int agno)
{
    return QStringLiteral("Se ha %1 P.A.T. al apoderado con Rut %2, Rut titular Pat %3 para el año %4")
        .arg(accion, rutApo, rutPat)
        .arg(agno);
}

}  // namespace

int AnnoInicialPAT(Connection& cn)
{
    const QString clave = QStringLiteral("PATAnnoInicial");
    return static_cast<int>(NumeroCfgFinanzas(ValoresCfgFinanzas({clave}, cn), clave, 2019));
}

QStringList ApoderadosPAT(const QString& prefijo, int agno, Connection& cn)
{
    // DISTINCT is needed because the joins give one row per enrolled student: a guardian with two
    // confirmed students would otherwise be listed twice. The ESCAPE character must stay the one
    // PatronLike uses to escape wildcards in the typed prefix.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT a.rut_apo FROM apoderados a JOIN apo_x_alu x ON x.rut_apo = a.rut_apo "
                       "JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
                       "WHERE a.rut_apo LIKE ? ESCAPE '!' AND x.agno = ? AND m.confirmado = 'SI' "
                       "AND m.fec_mat_r IS NOT NULL"),
        {common::PatronLike(prefijo, common::Coincidencia::Prefijo), agno});
    QStringList r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

std::optional<MandatoGuardado> MandatoPAT(const QString& rutApo, Connection& cn)
{
    // With mandates for 2023 and 2024, the descending order and LIMIT 1 return the one for 2024.
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT rut_pat, fec_inicio, fec_termino, nro_tarjeta, monto, agno "
                                                           "FROM fnza_pat WHERE rut_apo = ? ORDER BY agno DESC LIMIT 1"),
                                            {rutApo});
    if (rs.recordCount() == 0)
        return std::nullopt;
    MandatoGuardado m;
    m.rutPat = rs.at(0, 0).toString();
    m.inicio = rs.at(0, 1).toDate();
    m.termino = rs.at(0, 2).toDate();
    // A number that cannot be deciphered does not fail the read: the card comes back empty with
    // tarjetaIlegible set, and the other fields are still filled.
    const std::optional<QString> tarjeta = common::DescifraTexto(rs.at(0, 3).toString(), common::claveTarjetas());
    m.tarjeta = tarjeta.value_or(QString());
    m.tarjetaIlegible = !tarjeta;
    m.monto = Pesos::deCampo(rs.at(0, 4));
    m.agno = rs.at(0, 5).toInt();
    return m;
}

std::optional<Pesos> MontoPropuestoPAT(const QString& rutApo, int agno, Connection& cn)
{
    // SUM without GROUP BY gives exactly one row even when nothing matches, so reading row 0 needs
    // no count check; its NULL becomes nullopt. The students are chosen with IN rather than a
    // join, so a repeated match in the subquery cannot count a fee twice. The year is bound twice,
    // around the RUT, following the order of the placeholders.
    return Pesos::deCampoONulo(
        cn.query(QStringLiteral("SELECT SUM(d.monto_tot_cuota) FROM fnza_detalle_mensualidad d "
                                "WHERE d.agno = ? AND d.run_alu IN (SELECT x.ci_alu FROM apo_x_alu x JOIN matriculas m "
                                "ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno WHERE x.rut_apo = ? AND x.agno = ? "
                                "AND m.confirmado = 'SI' AND m.fec_mat_r IS NOT NULL)"),
                 {agno, rutApo, agno})
            .at(0, 0));
}

bool ExisteMandatoPAT(const QString& rutApo, int agno, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT 1 FROM fnza_pat WHERE rut_apo = ? AND agno = ? LIMIT 1"), {rutApo, agno})
        .isValid();
}

ResultadoPAT AgregaPAT(const MandatoTecleado& m, Connection& cn)
{
    ResultadoPAT r;
    // Checked before validation, so an existing mandate is reported even when other fields are
    // incomplete. It runs outside the transaction and therefore cannot replace the duplicate-key
    // handling further down.
    if (ExisteMandatoPAT(m.rutApo.trimmed(), m.agno, cn)) {
        r.rechazo = infoPAT(QStringLiteral("Registro P.A.T para el año %1 para este apoderado ya fue registrado").arg(m.agno));
        return r;
    }
    data::MandatoPAT fila;
    if ((r.rechazo = validaPAT(m, fila)))
        return r;
    try {
        // The transaction object is created inside the retried body, so each run has its own. The
        // insert and its audit row share the commit: neither stays without the other.
        platform::retryTransaction(cn, [&] {
            platform::Transaction tx(cn);
            data::InsertaMandatoPAT(fila, common::loginState().NombreUsuario, cn);
            data::BitacoraFinanzas(kRutMandato, fila.rutApo, QStringLiteral("Ingreso de P.A.T."),
                                   detallePAT(QStringLiteral("ingresado"), fila.rutApo, fila.rutPat, fila.agno), 0, 0, cn);
            tx.commit();
            return 0;
        });
    } catch (const platform::DbError& e) {
        // Another workstation registered it a moment earlier.
        if (!e.isDuplicateKey())
            throw;
        r.rechazo = infoPAT(QStringLiteral("Registro P.A.T para el año %1 para este apoderado ya fue registrado").arg(m.agno));
        return r;
    }
    r.aviso = infoPAT(QStringLiteral("Registro de P.A.T. fue grabado exitosamente"));
    return r;
}

ResultadoPAT ModificaPAT(const MandatoTecleado& m, Connection& cn)
{
    ResultadoPAT r;
    data::MandatoPAT fila;
    if ((r.rechazo = validaPAT(m, fila)))
        return r;
    const bool cambiado = platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // The validated guardian and year select the row to change, so neither can be altered
        // here. Zero rows changed leaves before the audit row and the commit, and the false result
        // becomes the refusal below.
        if (data::ActualizaMandatoPAT(fila.rutApo, fila.agno, fila, cn) == 0)
            return false;
        data::BitacoraFinanzas(kRutMandato, fila.rutApo, QStringLiteral("Modificación de P.A.T."),
                               detallePAT(QStringLiteral("modificado"), fila.rutApo, fila.rutPat, fila.agno), 0, 0, cn);
        tx.commit();
        return true;
    });
    if (!cambiado) {
        r.rechazo = infoPAT(QStringLiteral("El apoderado no tiene P.A.T. registrado para el año %1: use Agregar.").arg(m.agno));
        return r;
    }
    r.aviso = infoPAT(QStringLiteral("Registro de P.A.T fue modificado exitosamente"));
    return r;
}

// Guardian and year alone select the mandate to delete; rutPat only goes into the audit text. The
// RUTs are trimmed as in the saves, so they match the stored form.
std::optional<ResultadoPAT> EliminaPAT(const QString& rutApo, const QString& rutPat, int agno, Connection& cn)
{
    const bool eliminado = platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        if (data::EliminaMandatoPAT(rutApo.trimmed(), agno, cn) == 0)
            return false;
        data::BitacoraFinanzas(kRutMandato, rutApo.trimmed(), QStringLiteral("Eliminación de P.A.T."),
                               detallePAT(QStringLiteral("eliminado"), rutApo.trimmed(), rutPat.trimmed(), agno), 0, 0, cn);
        tx.commit();
        return true;
    });
    if (!eliminado)
        return std::nullopt;
    ResultadoPAT r;
    r.aviso = infoPAT(QStringLiteral("Registro de P.A.T. fue eliminado exitosamente"));
    return r;
}

}  // namespace kalmeo::finance
