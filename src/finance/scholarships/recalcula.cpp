/*
 * Scores a year's applications again in three stages that stay apart: all are read, each is scored
 * against tables loaded once, and the results go to a single write call, so nothing is written
 * before each application has been tried. One that raises ErrorPuntaje is set aside with its
 * reason and never reaches the write; the write in turn reports those it skipped.
 * ResultadoRecalculo gathers both groups, and its mensaje turns them into the closing text.
 */
#include "finance/scholarships/recalcula.h"

#include "data/becas_recalculo.h"
#include "finance/scholarships/puntajes.h"

#include <QHash>

namespace kalmeo::finance {

namespace {

// The stored enfcatotro fills enfAlumno, the member that RecalculaFicha scores under "otros".
RespuestasFicha respuestasDe(const data::RespuestasFichaGuardada& g)
{
    RespuestasFicha r;
    r.jefeHogar = g.jefehogar;
    r.situacion = g.situacionlab;
    r.vivienda = g.vivienda;
    r.promedioGeneral = g.promediog;
    r.ingreso = g.ingresofamiliar;
    r.integrantes = int(g.cantidadfamilia);
    r.montoVivienda = g.montoarriendodiv;
    r.gastoEnfermedad = g.valorenfcat;
    r.gastoEstudio = g.valorestuherma;
    r.enfPadre = g.enfcatpad;
    r.enfMadre = g.enfcatmad;
    r.enfHermanos = g.enfcather;
    r.enfAlumno = g.enfcatotro;
    return r;
}

data::PuntajesRecalculados aGrabar(const data::FichaGuardada& f, const PuntajesFicha& p)
{
    data::PuntajesRecalculados g;
    g.run = f.run;
    // The answers the scores came from travel with them, so that the write can compare them with
    // what is stored by then.
    g.leidas = f.respuestas;
    g.ptjPromedio = p.promedio;
    g.ptjJefehogar = p.jefeHogar;
    g.ptjSituacionlab = p.situacion;
    g.ptjEsthermano = p.estudioHermanos;
    g.ptjIngresofam = p.ingresoPerCapita;
    g.ptjAntvivienda = p.vivienda;
    g.ptjEnfcat = p.enfermedad;
    g.puntaje = p.total;
    return g;
}

QString alumno(const QString& run, const QString& nombre)
{
    return nombre.trimmed().isEmpty() ? run : run + QLatin1Char(' ') + nombre.trimmed();
}

}  // namespace

QString ResultadoRecalculo::mensaje() const
{
    QString texto = QStringLiteral("proceso Terminado");
    if (!sinPuntaje.isEmpty())
        texto += QStringLiteral("\n\nNo se pudieron calcular los puntajes de estas fichas, que conservan los que "
                                "tenían:\n") +
                 sinPuntaje.join(QLatin1Char('\n'));
    if (!omitidas.isEmpty())
        texto += QStringLiteral("\n\nEstas fichas cambiaron mientras se recalculaba y no se modificaron:\n") +
                 omitidas.join(QLatin1Char('\n'));
    return texto;
}

ResultadoRecalculo RecalculaPuntajes(int agno, platform::Connection& cn, const OpcionesRecalculo& opciones)
{
    ResultadoRecalculo r;
    const std::vector<data::FichaGuardada> fichas = data::LeeFichasParaRecalcular(agno, cn);
    r.fichas = int(fichas.size());
    if (fichas.empty())
        return r;
    if (opciones.avance)
        opciones.avance(0, r.fichas);

    // Loaded after the empty check, so a year without applications reads no score tables.
    const std::unique_ptr<FuentePuntajes> tablas = TablasPuntajeDelAgno(agno, cn);
    std::vector<data::PuntajesRecalculados> nuevos;
    nuevos.reserve(fichas.size());
    QHash<QString, QString> nombres;
    int hechas = 0;
    for (const data::FichaGuardada& f : fichas) {
        nombres.insert(f.run, f.nombre);
        try {
            // When scoring throws, push_back is not reached, so nuevos holds only complete scores.
            // An exception other than ErrorPuntaje leaves the function before the write.
            nuevos.push_back(aGrabar(f, RecalculaFicha(respuestasDe(f.respuestas), *tablas)));
        } catch (const ErrorPuntaje& e) {
            r.sinPuntaje << alumno(f.run, f.nombre) + QStringLiteral(": ") + e.mensaje();
        }
        // Failed applications count as done too, so the progress ends at the total.
        if (opciones.avance)
            opciones.avance(++hechas, r.fichas);
    }

    if (opciones.antesDeGrabar)
        opciones.antesDeGrabar();
    const data::GrabacionRecalculo g = data::GrabaPuntajesRecalculados(agno, nuevos, cn);
    r.grabadas = g.grabadas;
    // The write names its skipped applications by RUN alone; the student's name comes from the map
    // filled while scoring.
    for (const QString& run : g.yaNoEstan)
        r.omitidas << alumno(run, nombres.value(run)) +
                          QStringLiteral(": la ficha fue eliminada o pasó a otro año");
    for (const QString& run : g.cambiaron)
        r.omitidas << alumno(run, nombres.value(run)) + QStringLiteral(": las respuestas de la ficha cambiaron");
    return r;
}

}  // namespace kalmeo::finance
