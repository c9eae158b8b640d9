/*
 * Searches pre-school and basic-school students, reads a student's guardian and kindergarten
 * agreement, and saves or removes that agreement. Saving and removing follow one path: change the
 * agreement row, write the student's audit entry, rebuild the fee plan, write the agreement log
 * and commit. The rebuild decides the outcome, for when it fails everything before it is undone.
 * Results travel back as a flag and a list of messages, so nothing is shown while the transaction
 * is open.
 */
#include "finance/ledger/convenio_jardin.h"

#include "common/anchos.h"
#include "common/login_state.h"
#include "common/patron_like.h"
#include "data/bitacoras.h"
#include "data/tipos_pago.h"
#include "finance/ledger/recalcula_cuota.h"
#include "platform/retry.h"

namespace kalmeo::finance {

using platform::Connection;

namespace {

// Shared tail of both searches. Its single placeholder is the year, so the year must be bound
// ahead of whatever the caller appends, and it ends inside the WHERE, ready for another AND.
// EXISTS keeps a student with several enrolments from being repeated.
const QString kAlumnosJardin = QStringLiteral(
    "FROM postulantes p WHERE EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu AND m.anno_mat = ? "
    "AND (m.cod_ens IN ('996', '010') OR (m.cod_ens = '110' AND m.num_gra <= 8)))");

// Takes the first column and ignores the rest; the name search relies on this, as its other
// columns are there for sorting.
QStringList columnaConvenio(const platform::RecordSet& rs)
{
    QStringList r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

// The rebuild's stop rolls the whole operation back; its messages go to the user either way.
bool recalcula(const QString& ciAlu, int agno, Connection& cn, Avisos& avisos)
{
    // A failed rebuild can arrive as a false value or as an ErrorFinanzas, and both become false
    // with their messages kept. Other exceptions pass through to the retry around the transaction.
    try {
        const Resultado<bool> r = RecalculaCuota_Alu(ciAlu, agno, cn);
        avisos.agrega(r.avisos);
        return r.valor;
    } catch (const ErrorFinanzas& e) {
        avisos.mensajes.push_back(e.aviso());
        return false;
    }
}

}  // namespace

QStringList AgnosMatricula(Connection& cn)
{
    return columnaConvenio(cn.query(QStringLiteral("SELECT DISTINCT anno_mat FROM matriculas WHERE anno_mat IS NOT NULL "
                                           "ORDER BY anno_mat DESC")));
}

QStringList BuscaAlumnosJardinPorNombre(const QString& texto, int agno, Connection& cn)
{
    // With DISTINCT, the sort columns have to be in the select list, so the surnames and the name
    // are selected again as columns 2 to 4. Sorting by them separately orders by first surname,
    // then second, then name.
    return columnaConvenio(cn.query(QStringLiteral("SELECT DISTINCT CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), "
                                           "p.ape_pat_alu, p.ape_mat_alu, p.nom_alu ") +
                                kAlumnosJardin +
                                QStringLiteral(" AND CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) LIKE ? "
                                               "ESCAPE '!' ORDER BY 2, 3, 4"),
                            {agno, common::PatronLike(texto, common::Coincidencia::Prefijo)}));
}

QStringList BuscaAlumnosJardinPorRun(const QString& texto, int agno, Connection& cn)
{
    return columnaConvenio(cn.query(QStringLiteral("SELECT DISTINCT p.ci_alu ") + kAlumnosJardin +
                                QStringLiteral(" AND p.ci_alu LIKE ? ESCAPE '!' ORDER BY 1"),
                            {agno, common::PatronLike(texto, common::Coincidencia::Prefijo)}));
}

ConvenioAlumno LeeConvenioAlumno(const QString& ciAlu, int agno, Connection& cn)
{
    ConvenioAlumno c;
    c.rutApo = cn.scalar(QStringLiteral("SELECT rut_apo FROM apo_x_alu WHERE ci_alu = ? AND agno = ? LIMIT 1"),
                         {ciAlu, agno})
                   .toString();
    const auto apo = cn.query(QStringLiteral("SELECT CONCAT_WS(' ', noms_apo, ape1_apo, ape2_apo), dir_apo "
                                             "FROM apoderados WHERE rut_apo = ?"),
                              {c.rutApo});
    // When no guardian matches, the name and the address stay empty and the agreement is still
    // read.
    if (!apo.isEmpty()) {
        c.nombreApo = apo.at(0, 0).toString();
        c.direccion = apo.at(0, 1).toString();
    }
    const auto convenio = cn.query(QStringLiteral("SELECT jardin FROM fnza_convenio_jardin WHERE run_alu = ? AND agno = ?"),
                                   {ciAlu, agno});
    // Kept apart from the name, so that an agreement stored with an empty name is not taken for no
    // agreement.
    c.tieneConvenio = !convenio.isEmpty();
    if (c.tieneConvenio)
        c.jardin = convenio.at(0, 0).toString();
    return c;
}

ResultadoConvenio GuardaConvenio(const QString& ciAlu, int agno, const QString& rutApo, const QString& jardin,
                                 const QDate& hoy, Connection& cn)
{
    // Upper case comes before the length check because it can lengthen a text ("ß" becomes "SS"),
    // and what is measured must be what is stored.
    const QString nombre = jardin.toUpper();
    if (const auto largo = common::BuscaTextoLargo(QStringLiteral("fnza_convenio_jardin"),
                                                   {{"jardin", nombre, "Jardín", "txt_jardin"}}, cn)) {
        ResultadoConvenio r;
        r.avisos.mensajes.push_back(largo->mensaje);
        return r;
    }
    // The body may run again after a failed attempt, so the result is created inside it; messages
    // from an abandoned attempt do not pile up.
    return platform::retryTransaction(cn, [&] {
        ResultadoConvenio r;
        platform::Transaction tx(cn);
        // The agreement row is written before the rebuild, which runs on the same connection and
        // so finds it in place. If no row was written, the return leaves the transaction
        // uncommitted.
        if (data::GuardaConvenioJardin(ciAlu, agno, rutApo, nombre, hoy, common::loginState().NombreUsuario, cn) < 1) {
            r.avisos.agrega(QStringLiteral("Ocurrio un problema durante el guardado de los datos"));
            return r;
        }
        data::BitacoraAlumno(ciAlu, QStringLiteral("Se ha agregado convenio de jardin al alumno con rut :") + ciAlu, cn);
        if (!recalcula(ciAlu, agno, cn, r.avisos)) {
            tx.rollback();
            r.avisos.agrega(QStringLiteral("No se pudo recalcular el plan de cuotas del alumno; el convenio no se guardó."));
            return r;
        }
        // The log row is written only once the rebuild has succeeded, and inside the transaction,
        // so it never records an agreement that was rolled back.
        data::RegistraLogConvenio(ciAlu, QStringLiteral("INSERTA/MODIFICA CONVENIO"), agno, nombre, cn);
        tx.commit();
        r.hecho = true;
        r.avisos.agrega(QStringLiteral("Datos Guardados"));
        return r;
    });
}

ResultadoConvenio QuitaConvenio(const QString& ciAlu, int agno, const QString& jardin, Connection& cn)
{
    // Mirror of the save: the row goes first, so the plan is rebuilt without the agreement. The
    // name passed in plays no part in finding the row; it is used for the log.
    return platform::retryTransaction(cn, [&] {
        ResultadoConvenio r;
        platform::Transaction tx(cn);
        if (data::EliminaConvenioJardin(ciAlu, agno, cn) < 1) {
            r.avisos.agrega(QStringLiteral("Ocurrio un problema durante la eliminacion de los datos"));
            return r;
        }
        data::BitacoraAlumno(ciAlu, QStringLiteral("Se ha eliminado el convenio de jardin al alumno con rut :") + ciAlu, cn);
        if (!recalcula(ciAlu, agno, cn, r.avisos)) {
            tx.rollback();
            r.avisos.agrega(QStringLiteral("No se pudo recalcular el plan de cuotas del alumno; el convenio no se quitó."));
            return r;
        }
        data::RegistraLogConvenio(ciAlu, QStringLiteral("ELIMINA CONVENIO"), agno, jardin.toUpper(), cn);
        tx.commit();
        r.hecho = true;
        r.avisos.agrega(QStringLiteral("Datos Eliminados"));
        return r;
    });
}

}  // namespace kalmeo::finance
