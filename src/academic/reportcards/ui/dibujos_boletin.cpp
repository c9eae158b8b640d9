/*
 * Holds what a report-card run has read while its pages are drawn, and draws the footer pieces the
 * layouts share. preparaCorrida keeps a family's students for the whole run; preparaCurso then
 * reads one course with them at hand and replaces the previous course's students, which the pages
 * look up by RUT. Cards that did not fit gather through anotaLarga until termina turns them into
 * one message and empties the run's state.
 */
#include "academic/reportcards/ui/dibujos_boletin.h"

#include "platform/ui/printing/drawing_surface.h"

namespace kalmeo::academic {

AlumnoBoletin& EstadoCorridaBoletin::alumno(const QString& rut)
{
    auto it = alumnos_.find(rut);
    if (it == alumnos_.end()) {
        // The empty record stays in the map, because pagina hands out its address to the drawing.
        it = alumnos_.emplace(rut, AlumnoBoletin{}).first;
        it->second.rut = rut;
    }
    return it->second;
}

void EstadoCorridaBoletin::preparaCorrida(const CursoBoletin& curso, const QStringList& ruts, platform::Connection& cn)
{
    deCorrida_[curso.familia] = LeeAlumnosBoletin(curso, ruts, cn);
}

void EstadoCorridaBoletin::preparaCurso(const CursoBoletin& curso, const QStringList& ruts, platform::Connection& cn)
{
    CursoLeido leido =
        LeeBoletinesCurso(curso, ruts, PromedioCurso::SoloActivos, cn, LecturaDeCorrida(deCorrida_, curso, ruts));
    // Addresses given out for the previous course end here, so its cards must be drawn before the
    // next course is prepared.
    alumnos_.clear();
    for (AlumnoBoletin& a : leido.alumnos)
        alumnos_[a.rut] = std::move(a);
    pie = leido.pie;
    if (!conEstablecimiento_) {
        establecimiento = common::LeeDatosEstablecimiento(cn);
        alLeerEstablecimiento(cn);
        conEstablecimiento_ = true;
    }
}

void EstadoCorridaBoletin::anotaLarga(const TarjetaBoletin& t)
{
    const AlumnoBoletin& a = alumno(t.rut);
    const QString nombre =
        (a.nombres + QLatin1Char(' ') + a.apellidoPaterno + QLatin1Char(' ') + a.apellidoMaterno).simplified();
    const QString linea = t.rut + QLatin1Char(' ') + nombre + QStringLiteral(" (") + t.curso.grado + QLatin1Char(' ') +
                          t.curso.letra + QLatin1Char(')');
    // A two-page card that overflows on both pages is still listed once.
    if (!largas_.contains(linea))
        largas_ << linea;
}

QString EstadoCorridaBoletin::termina()
{
    QString aviso;
    if (!largas_.isEmpty())
        aviso = QStringLiteral("Estos informes no caben en la hoja y quedaron cortados:\n") + largas_.join(QLatin1Char('\n'));
    largas_.clear();
    conEstablecimiento_ = false;
    deCorrida_.clear();
    alTerminar();
    return aviso;
}

void ObservacionesBoletin(double y, double fin)
{
    platform::DrawingSurface& s = platform::printer();
    const QString obs = QStringLiteral("OBSERVACIONES");
    s.moveTo(200, y);
    s.printInline(obs);
    s.line(200 + s.textWidth(obs) + 100, y + 150, fin, y + 150);
    s.line(200, y + 450, fin, y + 450);
}

void FirmaBoletin(double centro, double y, const QString& nombre, const QString& cargo)
{
    platform::DrawingSurface& s = platform::printer();
    const double ancho = s.textWidth(nombre);
    // With centro 3000 and a name 1000 wide, the line runs from 2500 to 3500.
    const double x = centro - ancho / 2;
    s.line(x, y, x + ancho, y);
    s.moveTo(x, y + 50);
    s.printInline(nombre);
    s.moveTo(centro - s.textWidth(cargo) / 2, y + 200);
    s.printInline(cargo);
}

}  // namespace kalmeo::academic
