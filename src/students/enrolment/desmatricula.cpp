/*
 * Cancels the enrolments of students who have no course yet. FiltroDe turns the window's texts
 * into codes, ListaSinCurso lists the matching enrolments, and Desmatricula undoes them one by
 * one. Each student has his own transaction covering enrolment, vacancies, scholarship and fees,
 * so he is cancelled whole or not at all. An error ends the run, but the students already
 * committed stay cancelled and the result still counts them.
 */
#include "students/enrolment/desmatricula.h"

#include "common/lookups.h"
#include "data/bitacoras.h"
#include "data/matriculas.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/shared/error_finanzas.h"
#include "platform/retry.h"

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

FiltroDesmatricula FiltroDe(const QString& anno, const QString& desEns, const QString& nivel, const QString& desJor,
                            Connection& cn)
{
    FiltroDesmatricula f;
    // Text that is no number gives year 0. The grade stays as text here and is converted in
    // ListaSinCurso.
    f.anno = anno.trimmed().toInt();
    f.codEns = common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"),
                                QStringLiteral("des_ens = ?"), {desEns}, cn);
    f.codJor = common::TraeDato(QStringLiteral("jornadas"), QStringLiteral("cod_jor"), QStringLiteral("des_jor = ?"),
                                {desJor}, cn);
    f.numGra = nivel;
    return f;
}

std::vector<FilaDesmatricula> ListaSinCurso(const FiltroDesmatricula& f, Connection& cn)
{
    // The year and active state of the course place stand in the join, not in WHERE: a student
    // without such a place keeps his row with NULLs, and `a.ci_alu IS NULL` then picks exactly
    // those. A place of another year or one no longer active does not keep him off the list.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu, m.fec_mat FROM matriculas m "
                       "JOIN postulantes p ON p.ci_alu = m.ci_alu "
                       "LEFT JOIN alu_x_cur a ON a.ci_alu = m.ci_alu AND a.activo_alu = 'SI' AND a.agno = ? "
                       "WHERE m.activo_alu = 'SI' AND m.cod_ens = ? AND m.num_gra = ? AND m.cod_jor = ? "
                       "AND m.anno_mat = ? AND a.ci_alu IS NULL "
                       "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu, m.fec_mat"),
        {f.anno, f.codEns, f.numGra.toInt(), f.codJor, f.anno});
    std::vector<FilaDesmatricula> v;
    v.reserve(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toString(),
                     rs.at(i, 4).toDate()});
    return v;
}

// Example with three rows: the first is cancelled, the second was already gone, the third fails.
// The result counts 1 and holds the first student's messages followed by the error of the third.
ResultadoDesmatricula Desmatricula(const FiltroDesmatricula& f, const std::vector<FilaDesmatricula>& filas,
                                   Connection& cn, const QDate& hoy)
{
    ResultadoDesmatricula r;
    for (const FilaDesmatricula& fila : filas) {
        // Collected per student and handed to the result after his commit, so a failed student
        // leaves no message about a scholarship or refund that did not happen.
        std::vector<MessageRequest> mensajes;
        try {
            const bool hecha = platform::retryTransaction(cn, [&] {
                // A retry runs the block from the top; without this the messages of the abandoned
                // attempt would show twice.
                mensajes.clear();
                platform::Transaction tx(cn);
                // Taken before the delete and kept for DevuelvePlazas, which runs once the
                // enrolment row is gone.
                const std::vector<data::PlazaTomada> plazas =
                    data::BloqueaPlazasTomadas(fila.ciAlu, f.anno, fila.fecMat, cn);
                // The list may be older than the data. When no active enrolment with this RUN,
                // year and date remains, the other steps must not run: they would return places
                // and recalculate fees for a cancellation that did not take place here.
                if (data::BorraMatriculaActiva(fila.ciAlu, f.anno, fila.fecMat, cn) <= 0)
                    return false;
                data::MarcaMatriculado(fila.ciAlu, false, cn);
                data::BitacoraAlumno(fila.ciAlu,
                                     QStringLiteral("La matricula del alumno para el periodo ") + QString::number(f.anno) +
                                         QStringLiteral(" fue anulada"),
                                     cn);
                // A place the enrolment took goes back to its vacancy row; a re-enrolment took none.
                data::DevuelvePlazas(plazas, f.anno, cn);
                if (data::ApartaBeca(fila.ciAlu, f.anno, hoy, cn))
                    mensajes.push_back({QStringLiteral("Alumno Selecionado Tenia Beca Se guardara para ser Reasignada"),
                                        QStringLiteral("ALERTA DE VALIDACIÓN"), Icon::Critical, platform::Buttons::Ok,
                                        std::nullopt});
                // The student's CT00 fee line of the year, the one of the earliest month if there
                // are several. It is looked up before the recalculation below, so the answer
                // concerns the plan as it stood while he was enrolled.
                const QVariant folio = cn.scalar(
                    QStringLiteral("SELECT d.folio_dtll FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m "
                                   "ON m.folio_mens = d.folio_mens WHERE d.run_alu = ? AND d.agno = ? "
                                   "AND UPPER(d.concepto) = 'CT00' ORDER BY d.mes LIMIT 1"),
                    {fila.ciAlu, f.anno});
                // A null folio means he had no such fee and nothing to refund; the notice appears
                // when the line exists and is not unpaid.
                if (!folio.isNull() && !finance::dtll_impago(folio.toLongLong(), cn))
                    mensajes.push_back({QStringLiteral("Alumno Desmatriculado Canceló Cuota 00. Se debe realizar una "
                                                       "devolución de dinero"),
                                        QStringLiteral("ATENCIÓN"), Icon::Information, platform::Buttons::Ok, std::nullopt});
                // Part of the same transaction: if the recalculation throws, the enrolment is not
                // cancelled either. Its notices follow the ones above.
                const finance::Avisos avisos = finance::RecalculaCuota_Alu_Retiro(fila.ciAlu, fila.fecMat, cn, f.anno);
                mensajes.insert(mensajes.end(), avisos.mensajes.begin(), avisos.mensajes.end());
                tx.commit();
                return true;
            });
            // An enrolment already gone is passed over without a message and is not counted.
            if (!hecha)
                continue;
        } catch (const finance::ErrorFinanzas& e) {
            // The fee rules' own error is shown with its number, description and origin. Returning
            // here leaves the remaining rows untried.
            r.mensajes.push_back({QString::number(e.numero()) + QStringLiteral("\n\n") + e.descripcion() +
                                      QStringLiteral("\n\n") + e.origen(),
                                  QStringLiteral("ALERTA DE ANOMALÍA"), Icon::Warning, platform::Buttons::Ok,
                                  std::nullopt});
            return r;
        } catch (const platform::DbError& e) {
            // A database failure names the student it stopped at, so the user can tell where to
            // resume.
            r.mensajes.push_back(platform::toldWithKindOf({QStringLiteral("No se pudo desmatricular al alumno ") + fila.ciAlu +
                                                               QStringLiteral(": nada de su matrícula cambió.\n\n") +
                                                               e.message(),
                                                           QStringLiteral("ALERTA DE ANOMALÍA"), Icon::Warning,
                                                           platform::Buttons::Ok, std::nullopt},
                                                          e));
            return r;
        }
        // Reached after the commit, so the count covers completed cancellations.
        ++r.desmatriculados;
        r.mensajes.insert(r.mensajes.end(), mensajes.begin(), mensajes.end());
    }
    return r;
}

}  // namespace kalmeo::students
