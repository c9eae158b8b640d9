/*
 * Applies a grant or a deletion to one scholarship application, but only while the stored rows
 * still agree with what the list showed. Both writes hand their statement as a lambda to
 * bajoBloqueo, which locks and rereads the rows, compares them with `ficha`, and either returns
 * the reason for skipping or runs the lambda and commits. The state bits it tests come from the
 * same SQL text that BitsMatricula gives out, so a list built on it judges an enrolment alike.
 */
#include "data/becas_asignacion.h"

#include "data/bitacoras.h"
#include "platform/retry.h"

#include <functional>

namespace kalmeo::data {

using platform::Connection;

namespace {

// The bits of an enrolment row `m`.
const QString kBitsMatricula = QStringLiteral(
    "(COALESCE(m.reserva, 0) = 2) + 2 * (m.fec_retiro IS NOT NULL AND m.fec_retiro NOT IN ('1111-11-11', '0000-00-00'))");

// Locks the application and its student's enrolment rows of the year before, reads both again and
// says whether the row is still the one the list showed; `escribe` runs only when it is, and gives
// the rows it matched.
ResultadoFichaBeca bajoBloqueo(const FichaBecaListada& ficha, Connection& cn,
                               const std::function<qint64()>& escribe)
{
    // The body can run more than once, so `r` is created inside it and no outcome of an abandoned
    // attempt carries over.
    return platform::retryTransaction(cn, [&] {
        ResultadoFichaBeca r;
        platform::Transaction tx(cn);
        const platform::RecordSet fila =
            cn.query(QStringLiteral("SELECT asignada FROM becas_fichas WHERE ci_alumno = ? AND agno = ? FOR UPDATE"),
                     {ficha.run, ficha.agno});
        if (fila.isEmpty()) {
            r.omitida = FichaNoCalifica::NoEsta;
            return r;
        }
        if (fila.field(0).toInt() != ficha.asignada) {
            r.omitida = FichaNoCalifica::OtraAsignada;
            return r;
        }
        const platform::RecordSet matricula =
            cn.query(EstadoMatriculaAnterior(QStringLiteral("?")) + QStringLiteral(" FOR UPDATE"),
                     {ficha.run, ficha.agno - 1});
        // A student with no enrolment row the year before gets 0, which passes both checks below.
        const qint64 bits = matricula.isEmpty() ? 0 : matricula.field(0).toLongLong();
        // Only a state that is new since the listing stops the write: bit 1 with `renuncia`
        // already true goes on, with `renuncia` false it ends here. The withdrawal check works the
        // same way.
        if ((bits & kMatriculaRenunciada) && !ficha.renuncia) {
            r.omitida = FichaNoCalifica::Renuncio;
            return r;
        }
        if ((bits & kMatriculaRetirada) && !ficha.retirado) {
            r.omitida = FichaNoCalifica::Retirado;
            return r;
        }
        r.filas = escribe();
        tx.commit();
        return r;
    });
}

}  // namespace

QString EstadoMatriculaAnterior(const QString& runSql)
{
    // With "?" as `runSql` the statement has two marks, bound as the RUN first and then the year.
    return QStringLiteral("SELECT %1 FROM matriculas m WHERE m.ci_alu = %2 AND m.anno_mat = ? "
                          "ORDER BY m.fec_mat DESC LIMIT 1")
        .arg(kBitsMatricula, runSql);
}

QString BitsMatricula()
{
    return kBitsMatricula;
}

ResultadoFichaBeca AsignaBecaFicha(const FichaBecaListada& ficha, int porcentaje, Connection& cn)
{
    return bajoBloqueo(ficha, cn, [&] {
        const qint64 filas =
            cn.execute(QStringLiteral("UPDATE becas_fichas SET asignada = ? WHERE ci_alumno = ? AND agno = ?"),
                       {porcentaje, ficha.run, ficha.agno});
        // Logged before bajoBloqueo commits, so the share and its log row are stored together or
        // not at all.
        if (filas > 0)
            BitacoraBecas(ficha.run, ficha.agno, porcentaje, QStringLiteral("ASIGNAR"), cn);
        return filas;
    });
}

ResultadoFichaBeca EliminaFichaBeca(const FichaBecaListada& ficha, Connection& cn)
{
    return bajoBloqueo(ficha, cn, [&] {
        const qint64 filas = cn.execute(QStringLiteral("DELETE FROM becas_fichas WHERE ci_alumno = ? AND agno = ?"),
                                        {ficha.run, ficha.agno});
        if (filas > 0)
            BitacoraBecas(ficha.run, ficha.agno, 0, QStringLiteral("ELIMINAR"), cn);
        return filas;
    });
}

}  // namespace kalmeo::data
