/*
 * Finds enrolled students by name or RUT, reads the kind of scholarship they hold and changes it.
 * The lookups are plain reads without locks, so what they return may be stale by the time the user
 * confirms. The change therefore locks and reads the enrolment again, compares it with the kind
 * that was shown, and then writes the new kind and its audit row in one transaction. Both the
 * reads and the change turn the stored `tercio` into a kind through the same function.
 */
#include "finance/scholarships/cambio_becas.h"

#include "common/patron_like.h"
#include "data/bitacoras.h"
#include "data/cambio_becas.h"
#include "platform/retry.h"

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

// An SQL expression that needs `postulantes` under the alias p. Selecting and filtering by the
// same expression means the user's text is matched against the very name shown.
const QString kNombreCompleto = QStringLiteral("CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu)");
const QString kAccion = QStringLiteral("Cambio de Becas");

// Just "SI", in capitals and with blanks around it ignored, means free disposal. Any other text,
// empty included, counts as socio-economic.
ClaseBeca tipoDe(const QString& tercio)
{
    return tercio.trimmed() == QLatin1String("SI") ? ClaseBeca::LibreDisponibilidad : ClaseBeca::Socioeconomica;
}

MessageRequest informa(const QString& texto)
{
    return MessageRequest{texto, QString(), Icon::Information};
}

}  // namespace

QString NombreTipoBeca(ClaseBeca tipo)
{
    return tipo == ClaseBeca::LibreDisponibilidad ? QStringLiteral("Beca Libre Disponibilidad")
                                                 : QStringLiteral("Beca Socioeconomica");
}

// EXISTS rather than a join keeps one entry per student, however many enrolments the year holds.
// The final order by ci_alu gives namesakes a fixed order. The escape character in the SQL has to
// agree with the one PatronLike uses.
std::vector<AlumnoBeca> AlumnosBecaPorNombre(const QString& inicio, int agno, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu, %1 FROM postulantes p WHERE %1 LIKE ? ESCAPE '!' "
                       "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu AND m.anno_mat = ?) "
                       "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu")
            .arg(kNombreCompleto),
        {common::PatronLike(inicio, common::Coincidencia::Prefijo), agno});
    std::vector<AlumnoBeca> r;
    r.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return r;
}

// DISTINCT folds several enrolments of one student into one RUT. The query sets no order, so
// callers can't count on one.
QStringList RutsAlumnosBeca(const QString& inicio, int agno, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT DISTINCT ci_alu FROM matriculas WHERE anno_mat = ? AND ci_alu LIKE ? ESCAPE '!'"),
                 {agno, common::PatronLike(inicio, common::Coincidencia::Prefijo)});
    QStringList r;
    r.reserve(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

QString NombreAlumnoBeca(const QString& rut, Connection& cn)
{
    return cn
        .scalar(QStringLiteral("SELECT %1 FROM postulantes p WHERE p.ci_alu = ? "
                               "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) LIMIT 1")
                    .arg(kNombreCompleto),
                {rut})
        .toString();
}

bool TieneCursoBeca(const QString& rut, int agno, Connection& cn)
{
    return !cn.query(QStringLiteral("SELECT 1 FROM alu_x_cur WHERE ci_alu = ? AND agno = ? LIMIT 1"), {rut, agno})
                .isEmpty();
}

std::optional<ClaseBeca> TipoBecaActual(const QString& rut, int agno, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT tercio FROM matriculas WHERE ci_alu = ? AND anno_mat = ? "
                                "ORDER BY fec_mat DESC LIMIT 1"),
                 {rut.trimmed(), agno});
    if (rs.isEmpty())
        return std::nullopt;
    return tipoDe(rs.at(0, 0).toString());
}

// The checks run in a fixed order: enrolment, kind shown, benefit held. Each refusal returns
// before the first write and without a commit, with its reason in `aviso`.
ResultadoCambioBeca CambiaTipoBeca(const CambioBeca& c, Connection& cn)
{
    const QString rut = c.rut.trimmed();
    return platform::retryTransaction(cn, [&] {
        // The result is created inside the lambda so that a repeated attempt starts clean, with
        // nothing left from the one that failed.
        ResultadoCambioBeca r;
        platform::Transaction tx(cn);
        const std::optional<data::BecaMatricula> m = data::BloqueaBecaMatricula(rut, c.agno, cn);
        if (!m) {
            r.aviso = MessageRequest{QStringLiteral("El alumno de R.u.t. \"%1\" no tiene matrícula del año %2: no se "
                                                    "puede cambiar su beca.")
                                         .arg(rut)
                                         .arg(c.agno),
                                     QString(), Icon::Warning};
            return r;
        }
        r.actual = tipoDe(m->tercio);
        // Compared after the lock is taken, so the kind can't change between this test and the
        // write. If the window showed no kind, the test is skipped.
        if (c.mostrado && *c.mostrado != *r.actual) {
            r.otroCambio = true;
            r.aviso = MessageRequest{QStringLiteral("La beca del alumno fue cambiada en otra estación desde que se "
                                                    "mostró: ahora es %1. No se cambió; revise el tipo y vuelva a "
                                                    "asignar.")
                                         .arg(NombreTipoBeca(*r.actual)),
                                     QString(), Icon::Warning};
            return r;
        }
        if (!m->indBeca && !m->indMbeca) {
            r.aviso = informa(QStringLiteral("No se puede cambiar la beca, porque el alumno no cuenta con este beneficio"));
            return r;
        }
        // The half scholarship wins when both flags are set: indMbeca gives 50, and indBeca alone
        // gives 100.
        const int porcentaje = m->indMbeca ? 50 : 100;
        const bool libre = c.elegido == ClaseBeca::LibreDisponibilidad;
        data::CambiaTercioBeca(rut, c.agno, libre, porcentaje, cn);
        // MIN reduces several guardians to one RUT, and gives empty text when the year has none.
        const QString apoderado =
            cn.scalar(QStringLiteral("SELECT MIN(rut_apo) FROM apo_x_alu WHERE ci_alu = ? AND agno = ?"), {rut, c.agno})
                .toString();
        // The audit row goes through the same connection before the commit, so it stands or falls
        // with the change. It reads, for example, "De Beca Socioeconomica a Beca Libre
        // Disponibilidad (beca 50%), año 2024".
        data::BitacoraFinanzas(rut, apoderado, kAccion,
                               QStringLiteral("De %1 a %2 (beca %3%), año %4")
                                   .arg(NombreTipoBeca(*r.actual), NombreTipoBeca(c.elegido))
                                   .arg(porcentaje)
                                   .arg(c.agno),
                               0, 0, cn);
        tx.commit();
        r.cambiado = true;
        // Until the commit `actual` holds the old kind, which the audit text above still needs.
        r.actual = c.elegido;
        r.aviso = informa(QStringLiteral("La Beca fue cambiada satisfactoriamente"));
        return r;
    });
}

}  // namespace kalmeo::finance
