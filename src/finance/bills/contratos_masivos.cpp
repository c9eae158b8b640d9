/*
 * Goes over the rows selected in the mass panel and prepares a contract or a notice letter for the
 * guardian of each marked one. `RecorreMarcados` is the common loop: both public runs give it
 * their own preparing function, and it sorts the outcomes into done, left out or failed. After a
 * loop without failure, the course of the first row is requested for printing. Everything gathers
 * in one `ResultadoContratosLetras`, which `ResumenContratosLetras` turns into text.
 */
#include "finance/bills/contratos_masivos.h"

#include "data/contratos.h"

#include <algorithm>

namespace kalmeo::finance {

namespace {

const QString kPagoContratoMasivo = QStringLiteral("_____");

QString NombraAlumnoMasivo(const AlumnoAntiguoLetras& a)
{
    return a.rutAlumno + QLatin1Char(' ') + a.nombreAlumno + QStringLiteral(" (apoderado ") + a.rutApoderado +
           QLatin1Char(')');
}

// The marked student still stands for his guardian in the contract year: the enrolment active, not
// withdrawn and not renounced (on it, or on the year before's), the guardian still his. Read under
// lock, so that a renunciation or a withdrawal saved meanwhile is either seen here or waits for this
// contract's commit.
std::optional<QString> SigueVigenteParaContrato(const AlumnoAntiguoLetras& a, int agno, platform::Connection& cn)
{
    // The locks below last only as long as the caller's transaction, so this has to run inside the
    // one that writes the contract. An empty result means the student still qualifies; otherwise
    // it carries the reason, worded to follow the student's name.
    const QString anno = QString::number(agno);
    // The reservations window saves a renunciation of the contract year on the year before's
    // enrolment; read first, in the order the enrolment runs lock a student's two years.
    const bool renunciaAnterior =
        cn.scalar(QStringLiteral("SELECT 1 FROM matriculas WHERE ci_alu = ? AND anno_mat = ? AND reserva = 2 LIMIT 1 "
                                 "LOCK IN SHARE MODE"),
                  {a.rutAlumno, agno - 1})
            .isValid();
    // The three conditions come back as 1 or 0. `COALESCE` makes a null reservation count as not
    // renounced.
    platform::RecordSet m = cn.query(
        QStringLiteral("SELECT activo_alu = 'SI', fec_retiro = '1111-11-11', COALESCE(reserva, 0) = 2 FROM matriculas "
                       "WHERE ci_alu = ? AND anno_mat = ? FOR UPDATE"),
        {a.rutAlumno, agno});
    if (m.eof())
        return QStringLiteral("ya no tiene matrícula para ") + anno;
    // There may be several enrolment rows, and one that passes all the tests is enough. The other
    // two flags remember how far the best row got, which selects the reason: an active but
    // withdrawn row sets `activa` alone and gives "se retiró", while one that is neither inactive
    // nor withdrawn leads to "renunció".
    bool vigente = false, activa = false, sinRetiro = false;
    for (; !m.eof(); m.moveNext()) {
        const bool esActiva = m.field(0).toInt() == 1;
        const bool esSinRetiro = esActiva && m.field(1).toInt() == 1;
        vigente |= esSinRetiro && m.field(2).toInt() != 1;
        activa |= esActiva;
        sinRetiro |= esSinRetiro;
    }
    // A renunciation kept on the year before overrides a good row. `sinRetiro` is left as it was,
    // so the reason given is still the renunciation.
    if (renunciaAnterior)
        vigente = false;
    if (!vigente) {
        if (sinRetiro)
            return QStringLiteral("renunció a su matrícula de ") + anno;
        if (activa)
            return QStringLiteral("se retiró de su matrícula de ") + anno;
        return QStringLiteral("su matrícula de ") + anno + QStringLiteral(" ya no está activa");
    }
    if (!cn.scalar(QStringLiteral("SELECT 1 FROM apo_x_alu WHERE ci_alu = ? AND rut_apo = ? AND agno = ? LIMIT 1 "
                                  "LOCK IN SHARE MODE"),
                   {a.rutAlumno, a.rutApoderado, agno})
             .isValid())
        return QStringLiteral("ya no tiene a ese apoderado en ") + anno;
    return std::nullopt;
}

void AgregaAvisos(ResultadoContratosLetras& r, const std::vector<platform::MessageRequest>& avisos)
{
    for (const platform::MessageRequest& m : avisos) {
        // Only the text is compared: a second notice with the same words is dropped even if it
        // differs in something else, and the first one keeps its place.
        const bool visto = std::any_of(r.avisos.begin(), r.avisos.end(),
                                       [&](const platform::MessageRequest& v) { return v.text == m.text; });
        if (!visto)
            r.avisos.push_back(m);
    }
}

// One guardian's contract or letter, for each marked row in grid order; one not prepared is named
// with the check's reason, else with `sinHacer`. A failure stops the run, the rows done kept.
using PreparaApoderado = std::function<std::optional<ResultadoContrato>(const AlumnoAntiguoLetras&)>;

void RecorreMarcados(const SeleccionMasiva& s, ResultadoContratosLetras& r, const PreparaApoderado& prepara,
                     const QString& sinHacer, const std::function<void(int)>& avance)
{
    for (std::size_t i = 0; i < s.antiguos.size(); ++i) {
        const AlumnoAntiguoLetras& a = s.antiguos[i];
        if (MarcadoParaContrato(a)) {
            try {
                // Three outcomes are possible. A generated result is counted, a result that was
                // not generated is listed with its own reason or `sinHacer`, and an empty one is
                // listed as lacking a guardian RUT. Notices are collected whenever there is a
                // result, generated or not.
                const std::optional<ResultadoContrato> hecho = prepara(a);
                if (hecho)
                    AgregaAvisos(r, hecho->avisos);
                if (hecho && hecho->generado)
                    ++r.apoderados;
                else
                    r.omitidos << NombraAlumnoMasivo(a) + QStringLiteral(": ") +
                                      (hecho ? hecho->rechazo.value_or(sinHacer) : QStringLiteral("no tiene RUT de apoderado"));
            } catch (const std::exception&) {
                // The exception is stored rather than rethrown, so the counts and names gathered
                // so far still reach the caller together with the guardian who stopped the run.
                r.fallo = std::current_exception();
                r.apoderadoFallido = a.rutApoderado;
                return;
            }
        }
        // Called outside the `try`, so an exception thrown by the callback itself is not recorded
        // as a guardian's failure.
        if (avance)
            avance(static_cast<int>(i) + 1);
    }
}

// The course print of the first row's course; False when it gave nothing to show.
void ImprimeCursoMasivo(ResultadoContratosLetras& r, const std::optional<ResultadoContrato>& curso)
{
    if (curso) {
        AgregaAvisos(r, curso->avisos);
        r.informes = curso->informes;
    }
    // Both an empty answer and an answer without reports count as a failed print.
    r.impresionFallida = r.informes.empty();
}

}  // namespace

bool MarcadoParaContrato(const AlumnoAntiguoLetras& fila)
{
    // In the rows `BuscaAntiguosMasiva` returns, `mayorBeca` implies `esMayor`, so for them the
    // first test already decides.
    return fila.esMayor || fila.mayorBeca;
}

ResultadoContratosLetras GeneraContratosMasivos(const SeleccionMasiva& s, int agnoContrato, platform::Connection& cn,
                                                const std::function<void(int)>& avance)
{
    ResultadoContratosLetras r;
    const QString agno = QString::number(agnoContrato);
    RecorreMarcados(
        s, r,
        [&](const AlumnoAntiguoLetras& a) {
            OpcionesContrato o;
            o.regla = ReglaMatriculas::Todas;
            // Capturing `a` by reference is sound because it refers to a row of `s`, which
            // outlives the call that uses the callback. The check receives its connection as an
            // argument instead of capturing `cn`.
            o.revisa = [&a, agnoContrato](platform::Connection& c) { return SigueVigenteParaContrato(a, agnoContrato, c); };
            return GeneraContrato_Apo(a.rutApoderado, agno, kPagoContratoMasivo, true, a.curso, cn, o);
        },
        QStringLiteral("no tiene alumnos con matrícula vigente para ") + agno, avance);
    // The test for an empty selection also guards the `front()` below, which needs at least one
    // row. That first row sets the printed course whether or not it is marked.
    if (r.fallo || s.antiguos.empty())
        return r;
    ImprimeCursoMasivo(r, GeneraContrato_Curso(s.antiguos.front().curso, agno, cn));
    return r;
}

ResultadoContratosLetras CartasValorizacion(const SeleccionMasiva& s, int agnoContrato, platform::Connection& cn,
                                            const std::function<void(int)>& avance)
{
    ResultadoContratosLetras r;
    const QString agno = QString::number(agnoContrato);
    // Courses of marked rows only, each once: rows in 1103A, 1103A and 1103B give two entries.
    QStringList cursos;
    for (const AlumnoAntiguoLetras& a : s.antiguos)
        if (MarcadoParaContrato(a) && !cursos.contains(a.curso))
            cursos << a.curso;
    try {
        // Has to come before the loop, or it would delete the letters just staged. If it fails, no
        // guardian has been reached and `apoderadoFallido` stays empty.
        data::BorraCartasAvisoCursos(cursos, agno, cn);
    } catch (const std::exception&) {
        r.fallo = std::current_exception();
        return r;
    }
    RecorreMarcados(
        s, r, [&](const AlumnoAntiguoLetras& a) { return CartaAviso_Apo(a.rutApoderado, agno, a.curso, cn); },
        QStringLiteral("no se preparó su carta de ") + agno, avance);
    if (r.fallo || s.antiguos.empty())
        return r;
    ImprimeCursoMasivo(r, CartaAviso_Curso(agno, s.antiguos.front().curso, cn));
    return r;
}

QString ResumenContratosLetras(const ResultadoContratosLetras& r, bool cartas)
{
    QString t = (cartas ? QStringLiteral("Cartas preparadas: ") : QStringLiteral("Contratos preparados: ")) +
                QString::number(r.apoderados) + QLatin1Char('.');
    if (!r.omitidos.isEmpty())
        t += (cartas ? QStringLiteral("\n\nSin carta:\n") : QStringLiteral("\n\nSin contrato:\n")) +
             r.omitidos.join(QLatin1Char('\n'));
    // The guardian is mentioned only when one is known; a failure while clearing the old letters
    // gives the sentence without that part.
    if (r.fallo)
        t += QStringLiteral("\n\nEl proceso se detuvo") +
             (r.apoderadoFallido.isEmpty() ? QString() : QStringLiteral(" en el apoderado ") + r.apoderadoFallido) +
             QStringLiteral(" por un error; lo preparado antes se conserva.");
    return t;
}

}  // namespace kalmeo::finance
