/*
 * Gathers the reasons why a student or guardian is held as blocked and hands back one record set
 * per reason that found rows. BuscaDeudaBloqueos reads the campus settings first, then runs the
 * statements in the order of MotivoBloqueo: earlier debt on the campus connection, the shared
 * lists on ConexionComunes, and the enrolment-year reasons on the campus again. Its local lambdas
 * share the result and the flag conApoderado, which is settled between the first and second
 * reason. The first failing statement ends the search; what was found before it stays in the
 * result, and the message names the reasons left over.
 */
#include "finance/collection/deuda_bloqueos.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/validaciones.h"

#include <functional>

namespace kalmeo::finance {

using platform::Connection;
using platform::RecordSet;

namespace {

// Earlier debt, per guardian and year. DISTINCT: a detail counts once per guardian and year,
// however many course places or links of that year repeat it; course, applicant and guardian
// records are tests of existence only. %1 chooses the details: the student's, or those whose year's
// guardian is the one asked for; the student shown is one of the year's.
const char* const kDeudaBloqueosAnterior =
    "SELECT x.agno AS agno, MIN(x.run_alu) AS run_alu, x.rut_apo AS rut_apo, SUM(x.saldo) AS deuda, '' AS colegio, "
    "? AS observacion FROM ("
    "SELECT DISTINCT d.folio_dtll, d.run_alu, aa.rut_apo, d.agno, d.monto_tot_cuota - d.monto_abono AS saldo "
    "FROM fnza_detalle_mensualidad d JOIN apo_x_alu aa ON aa.ci_alu = d.run_alu AND aa.agno = d.agno "
    "WHERE %1 = ? AND d.agno BETWEEN ? AND ? AND d.mes BETWEEN 3 AND 12 "
    "AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = d.run_alu AND c.agno = d.agno AND c.activo_alu = 'SI') "
    "AND EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = d.run_alu) "
    "AND EXISTS (SELECT 1 FROM apoderados ap WHERE ap.rut_apo = aa.rut_apo)) x "
    "GROUP BY x.rut_apo, x.agno HAVING SUM(x.saldo) >= ? ORDER BY x.agno, x.rut_apo";

// A shared list's rows of one RUT, shown as the student's or as the guardian's.
RecordSet listaComunBloqueos(Connection& comunes, const char* tabla, const char* columnaRut, bool deAlumno,
                             const QString& rut, const QString& observacion)
{
    // The table and column names are pasted into the statement, so they must stay literals of this
    // program; the RUT and the remark are bound. With "alumnos_deudores", "ci_alu" and deAlumno
    // true, %2 and %3 become ci_alu and %4 becomes '', so the guardian column comes out empty.
    const QString rutCampo = QString::fromLatin1(columnaRut);
    // The remark is bound before the RUT because its question mark stands first, in the select
    // list.
    return comunes.query(QStringLiteral("SELECT '' AS agno, %3 AS ci_alu, %4 AS ci_apo, '' AS deuda, colegio, "
                                        "? AS observacion FROM %1 WHERE %2 = ? ORDER BY id")
                             .arg(QLatin1String(tabla), rutCampo, deAlumno ? rutCampo : QStringLiteral("''"),
                                  deAlumno ? QStringLiteral("''") : rutCampo),
                         {observacion, rut});
}

// A blacklist's rows of one RUT with the campus's name. Every row of the RUT counts: one whose
// campus `colegios` does not know shows an empty name rather than being left out.
RecordSet listaNegraBloqueos(Connection& comunes, const char* tabla, const char* columnaRut, bool deAlumno,
                             const QString& rut)
{
    // The column is qualified with the alias n because the statement joins a second table. The
    // same text serves as the filter and as whichever of the two person columns is filled.
    const QString rutCampo = QStringLiteral("n.%1").arg(QLatin1String(columnaRut));
    return comunes.query(QStringLiteral("SELECT '' AS agno, %3 AS ci_alu, %4 AS ci_apo, '' AS deuda, "
                                        "COALESCE(c.nombre, '') AS colegio, n.motivo AS observacion FROM %1 n "
                                        "LEFT JOIN colegios c ON c.colegio = n.colegio WHERE %2 = ? ORDER BY n.id")
                             .arg(QLatin1String(tabla), rutCampo, deAlumno ? rutCampo : QStringLiteral("''"),
                                  deAlumno ? QStringLiteral("''") : rutCampo),
                         {rut});
}

// The reasons in the order they are looked up.
enum MotivoBloqueo {
    // The order is a rule: it must match the order of the motivo calls and of the texts in
    // nombres, because a failure reports its own reason and those numbered after it as not looked
    // up.
    kDeudaAlumnoBloqueo,
    kDeudaApoderadoBloqueo,
    kAlumnoDeudorBloqueo,
    kApoderadoDeudorBloqueo,
    kProtestadosBloqueo,
    kNegraAlumnoBloqueo,
    kNegraApoderadoBloqueo,
    kRepitenteBloqueo,
    kCondicionalBloqueo,
    // Not a reason but the count of them (9): it sizes nombres and ends the loop over pending
    // reasons.
    kMotivosBloqueo
};

// Marks the reasons that search by the guardian's RUT. A new reason that uses rutApo must be added
// here, or it would run with an empty RUT for a student without a guardian.
bool deApoderadoBloqueo(int motivo)
{
    return motivo == kDeudaApoderadoBloqueo || motivo == kApoderadoDeudorBloqueo || motivo == kProtestadosBloqueo ||
           motivo == kNegraApoderadoBloqueo;
}

}  // namespace

// ValidaRut rewrites its argument to the stored form, so it works on a copy. Its exception and its
// false answer both end as nullopt, and the caller needs only one test.
std::optional<QString> RutDeudaBloqueos(const QString& tecleado)
{
    QString rut = tecleado;
    try {
        if (!ValidaRut(rut))
            return std::nullopt;
    } catch (const ErrorFinanzas&) {
        return std::nullopt;
    }
    return rut;
}

ResultadoDeudaBloqueos BuscaDeudaBloqueos(const QString& rut, Connection& cn)
{
    // A result with an empty falla and no motivos means that the lookup finished and found
    // nothing; the two fields must be read together.
    ResultadoDeudaBloqueos r;
    const common::LoginState& sesion = common::loginState();
    // Used only to name the campus database in the failure text: the connected one, or NombreBD
    // when no connected name is recorded.
    const QString baseCampus = sesion.BaseDatosConectada.isEmpty() ? sesion.NombreBD : sesion.BaseDatosConectada;
    const AjustesComunes destino = ajustesComunes();
    const QString enCampus = QStringLiteral("No se pudo leer la base de datos %1 del servidor %2")
                                 .arg(baseCampus, sesion.ServidorBD);
    const QString enComunes = QStringLiteral("No se pudo leer la base de datos compartida %1 del servidor %2")
                                  .arg(destino.baseDatos, destino.servidor);

    // The settings come first because they give the years and the threshold that the statements
    // bind. If they can't be read, the names of the reasons can't be built either, so this failure
    // has its own text instead of going through falla.
    AjustesDeudaBloqueos a;
    try {
        a = ajustesDeudaBloqueos(cn);
    } catch (const platform::DbError& e) {
        r.falla = QStringLiteral("%1: %2\nNo se buscó ningún motivo.").arg(enCampus, e.message());
        return r;
    }
    const QString anteriores = QStringLiteral("%1 a %2").arg(a.annoDesde).arg(a.annoHasta);
    // Indexed by MotivoBloqueo, so the texts must stand in the order of the enum.
    const QString nombres[kMotivosBloqueo] = {
        QStringLiteral("deuda del alumno de %1").arg(anteriores),
        QStringLiteral("deuda del apoderado de %1").arg(anteriores),
        QStringLiteral("alumnos deudores de la red"),
        QStringLiteral("apoderados deudores de la red"),
        QStringLiteral("cheques protestados"),
        QStringLiteral("lista negra de alumnos"),
        QStringLiteral("lista negra de apoderados"),
        QStringLiteral("repitentes de %1").arg(a.annoMatricula),
        QStringLiteral("matrículas condicionales o caducadas de %1").arg(a.annoMatricula),
    };

    // Without a guardian that year the guardian's reasons are not looked up: they would find the
    // rows of an empty RUT.
    bool conApoderado = true;
    // Lists the reasons from `desde` on, the failing one included. A failure at
    // kNegraAlumnoBloqueo (5) names reasons 5 to 8; without a guardian, 6 is left out, because it
    // would not have been run anyway.
    auto falla = [&](const QString& que, int desde) {
        QStringList pendientes;
        for (int m = desde; m < kMotivosBloqueo; ++m)
            if (conApoderado || !deApoderadoBloqueo(m))
                pendientes << nombres[m];
        r.falla = QStringLiteral("%1\nNo se buscaron: %2.").arg(que, pendientes.join(QStringLiteral(", ")));
    };
    // Runs one reason; false (the failure told) when its statement fails.
    auto motivo = [&](int m, Connection& c, const QString& donde, const std::function<RecordSet(Connection&)>& consulta) {
        // A skipped guardian reason counts as done, so that the && chains below carry on to the
        // next reason.
        if (deApoderadoBloqueo(m) && !conApoderado)
            return true;
        try {
            RecordSet rs = consulta(c);
            // An empty set is not kept, so a position in motivos does not tell which reason it
            // came from.
            if (!rs.isEmpty())
                r.motivos.push_back(std::move(rs));
            return true;
        } catch (const platform::DbError& e) {
            falla(QStringLiteral("%1: %2").arg(donde, e.message()), m);
            return false;
        }
    };
    // Builds the statement for reason 1 or 2 without running it. The capture is by value, so the
    // returned function holds its own copies of the RUT, the remark and the settings after this
    // call has ended.
    auto deuda = [&](const char* clave, const QString& valor, const QString& observacion) {
        return [=](Connection& c) {
            // The values follow the question marks of kDeudaBloqueosAnterior: remark, RUT, first
            // year, last year, threshold.
            return c.query(QString::fromLatin1(kDeudaBloqueosAnterior).arg(QLatin1String(clave)),
                           {observacion, valor, a.annoDesde, a.annoHasta, a.umbral.valor()});
        };
    };

    if (!motivo(kDeudaAlumnoBloqueo, cn, enCampus, deuda("d.run_alu", rut, QStringLiteral("Deuda del alumno"))))
        return r;
    // The guardian is looked up for annoApoderado, not for the debt years. If the student has
    // several links that year, the lowest rut_apo is taken, so repeated lookups on the same data
    // agree; blank links are passed over.
    QString rutApo;
    try {
        rutApo = cn.scalar(QStringLiteral("SELECT rut_apo FROM apo_x_alu WHERE agno = ? AND ci_alu = ? AND rut_apo <> '' "
                                          "ORDER BY rut_apo LIMIT 1"),
                           {a.annoApoderado, rut})
                     .toString();
    } catch (const platform::DbError& e) {
        // At this point conApoderado is still true, so the message lists the guardian's reasons
        // among those not looked up: whether the student has a guardian is not known yet.
        falla(QStringLiteral("%1: %2").arg(enCampus, e.message()), kDeudaApoderadoBloqueo);
        return r;
    }
    // From here on the flag is final; motivo and falla both read it by reference.
    conApoderado = !rutApo.isEmpty();
    if (!motivo(kDeudaApoderadoBloqueo, cn, enCampus,
                deuda("aa.rut_apo", rutApo, QStringLiteral("Deuda del apoderado"))))
        return r;

    {
        // Open while the shared lists are read, closed when they are done or fail.
        struct CierreComunes {
            // The destructor closes the shared connection on each way out of the block, the early
            // returns included, and on success before the last two campus reasons run.
            ~CierreComunes() { common::ConexionComunes.reset(); }
        } cierre;
        const common::ConnectionSettings& cuentas = common::connectionSettings();
        if (!common::ConectarBDSinAviso(common::ConexionComunes, destino.servidor, destino.baseDatos,
                                        cuentas.mariadb.user, cuentas.mariadb.password)) {
            // Reported from kAlumnoDeudorBloqueo, the first shared reason, so the two campus
            // reasons at the end are named as pending too.
            falla(QStringLiteral("No se pudo conectar con la base de datos compartida %1 del servidor %2.")
                      .arg(destino.baseDatos, destino.servidor),
                  kAlumnoDeudorBloqueo);
            return r;
        }
        // Valid only inside this block: cierre destroys the connection at its end.
        Connection& comunes = *common::ConexionComunes;
        // The && stops at the first failing reason, whose message is already in r.falla; the rows
        // of the reasons before it stay in r.motivos.
        const bool leidas =
            motivo(kAlumnoDeudorBloqueo, comunes, enComunes,
                   [&](Connection& c) {
                       return listaComunBloqueos(c, "alumnos_deudores", "ci_alu", true, rut,
                                                 QStringLiteral("Colegio de la deuda por alumno"));
                   }) &&
            motivo(kApoderadoDeudorBloqueo, comunes, enComunes,
                   [&](Connection& c) {
                       return listaComunBloqueos(c, "apoderados_deudores", "ci_apo", false, rutApo,
                                                 QStringLiteral("Colegio de la deuda por apoderado"));
                   }) &&
            motivo(kProtestadosBloqueo, comunes, enComunes,
                   [&](Connection& c) {
                       return listaComunBloqueos(c, "apoderados_cheques_protestados", "ci_apo", false, rutApo,
                                                 QStringLiteral("cheques protestados"));
                   }) &&
            motivo(kNegraAlumnoBloqueo, comunes, enComunes,
                   [&](Connection& c) { return listaNegraBloqueos(c, "fnza_lista_negra_alumnos", "ci_alu", true, rut); }) &&
            motivo(kNegraApoderadoBloqueo, comunes, enComunes, [&](Connection& c) {
                return listaNegraBloqueos(c, "fnza_lista_negra_apoderados", "ci_apo", false, rutApo);
            });
        if (!leidas)
            return r;
    }

    // The value of the chain is not needed: motivo has already recorded any failure in r.falla,
    // and the function returns either way. The && only keeps the last reason from running after
    // the repeater lookup failed.
    motivo(kRepitenteBloqueo, cn, enCampus, [&](Connection& c) {
        return c.query(QStringLiteral("SELECT agno, ci_alu, '' AS ci_apo, '' AS deuda, '' AS colegio, ? AS observacion "
                                      "FROM fnza_repitentes WHERE ci_alu = ? AND agno = ? ORDER BY id"),
                       {QStringLiteral("Repitente"), rut, a.annoMatricula});
    }) && motivo(kCondicionalBloqueo, cn, enCampus, [&](Connection& c) {
        // A null condition is shown as such; only an empty one gives way to the expiry.
        return c.query(QStringLiteral("SELECT agno, rut AS ci_alu, '' AS ci_apo, '' AS deuda, '' AS colegio, "
                                      "CASE WHEN condicional = '' THEN caducidad ELSE condicional END AS observacion "
                                      "FROM fnza_bloqueados_condicionales WHERE rut = ? AND agno = ?"),
                       {rut, a.annoMatricula});
    });
    return r;
}

}  // namespace kalmeo::finance
