/*
 * Carries out the two actions on a listed application and words their questions, warnings and
 * refusals. An action packs the row as it was shown, hands it to the data layer, and passes the
 * answer to one shared function that turns it into success or a message. The data layer reports a
 * refusal as a reason code, and the Spanish text for it is chosen here.
 */
#include "finance/scholarships/asignacion.h"

#include "data/becas_asignacion.h"

namespace kalmeo::finance {

namespace {

// Copies what the list showed without reading the row again, since the data layer needs the old
// state to notice a change. The values are matched by position, so their order must follow the
// fields of FichaBecaListada.
data::FichaBecaListada comoSeListo(const FichaListada& f)
{
    return {f.run, f.agno, f.asignada, f.renuncia, f.retirado};
}

// A student without a `postulantes` row has no name to show: his RUT names him.
QString nombrado(const FichaListada& f)
{
    return f.conPostulante() ? f.nombre + QStringLiteral(" (Rut: ") + f.run + QLatin1Char(')') : QStringLiteral("Rut: ") + f.run;
}

// The name the questions give: a student without a `postulantes` row (an empty grid row) by his RUT.
QString nombreDe(const FichaListada& f)
{
    return f.conPostulante() ? f.nombre : f.run;
}

AccionFicha resultado(const data::ResultadoFichaBeca& r, const FichaListada& f, const QString& accion)
{
    AccionFicha a;
    QString porque;
    // Each refusal reason needs its own case: there is no default, and a value without one would
    // leave `porque` empty in the message.
    switch (r.omitida) {
    case data::FichaNoCalifica::Ninguna: a.hecha = true; return a;
    case data::FichaNoCalifica::NoEsta:
        porque = QStringLiteral("su postulación del año %1 ya no está registrada").arg(f.agno);
        break;
    case data::FichaNoCalifica::OtraAsignada:
        porque = QStringLiteral("su beca fue cambiada en otro equipo");
        break;
    case data::FichaNoCalifica::Renuncio:
        porque = QStringLiteral("se registró la renuncia a su reserva de matrícula");
        break;
    case data::FichaNoCalifica::Retirado:
        porque = QStringLiteral("se registró su retiro");
        break;
    }
    // `accion` is a verb with its object, so the pieces read "No se asignó la beca a Rut: 1-9: se
    // registró su retiro desde que se mostró la lista." The three texts go in with one arg call,
    // so a "%1" inside a name is not replaced again.
    a.omitida = QStringLiteral("No se %1 a %2: %3 desde que se mostró la lista. La lista se ha actualizado.")
                    .arg(accion, nombrado(f), porque);
    return a;
}

}  // namespace

// The match is exact, with no trimming. 0 is a valid share, so callers must test the optional and
// not the number.
std::optional<int> PorcentajeBeca(const QString& texto)
{
    if (texto == QLatin1String("100%"))
        return 100;
    if (texto == QLatin1String("50%"))
        return 50;
    if (texto == QLatin1String("0"))
        return 0;
    return std::nullopt;
}

QString MensajeBecaConRenuncia(const FichaListada& f)
{
    return QStringLiteral("El Alumno ") + f.nombre + QStringLiteral(", Rut :") + f.run + QStringLiteral(" Tiene una beca por ")
           + QString::number(f.asignada) + QStringLiteral("% y se encuentra en estado de renuncia de matricula");
}

QString AvisoRenunciaAsignacion(const FichaListada& f)
{
    return QStringLiteral("El Alumno ") + f.nombre + QStringLiteral(", Rut :") + f.run
           + QStringLiteral(", se encuentra en estado de renuncia de matricula");
}

// The share goes in as the list's own text, sign included: "50%" reads "cubriendo el 50% de la
// totalidad".
QString PreguntaAsignacion(const FichaListada& f, const QString& textoCmbBeca)
{
    return QStringLiteral("Esta seguro que desea asignar una beca a ") + nombreDe(f) + QStringLiteral(", cubriendo el ")
           + textoCmbBeca + QStringLiteral(" de la totalidad de la mensualidad??");
}

QString PreguntaEliminacion(const FichaListada& f)
{
    return QStringLiteral("Esta seguro que desea eliminar a ") + nombreDe(f)
           + QStringLiteral(", de la lista de postulantes a beca?");
}

AccionFicha AsignaBecaListada(const FichaListada& f, int porcentaje, platform::Connection& cn)
{
    return resultado(data::AsignaBecaFicha(comoSeListo(f), porcentaje, cn), f, QStringLiteral("asignó la beca"));
}

AccionFicha EliminaFichaListada(const FichaListada& f, platform::Connection& cn)
{
    return resultado(data::EliminaFichaBeca(comoSeListo(f), cn), f, QStringLiteral("eliminó la postulación"));
}

}  // namespace kalmeo::finance
