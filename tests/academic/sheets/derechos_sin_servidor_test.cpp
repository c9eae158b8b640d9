// The access checks of the evaluation sheets and of the grades, asked while the campus server is
// down: each tells the lost connection (it throws, and the window tells it), never "no privileges",
// and no sheet is written.

#include "academic/grades/seleccion_notas.h"
#include "academic/sheets/evaluacion_alumno.h"
#include "academic/sheets/hoja_evaluacion.h"
#include "academic/sheets/perfil_hoja.h"
#include "testkit/servidor_caido.h"

#include <functional>

namespace kalmeo::academic {
namespace {

TEST(DerechosSinServidor, CadaControlDeAccesoDiceConexionPerdidaYNoDejaSeguir)
{
    test::ServidorCaido caido;
    platform::Connection& cn = caido.connection();
    const data::CursoPeriodo curso{2026, "110", 1, "A", 1};
    const CursoAlumno cursoAlumno{"110", 1, "A", "13456789-9", "SOTO, JUAN PABLO"};
    HojaAlumno hoja;
    hoja.anno = 2026;
    hoja.periodo = 1;
    hoja.ciAlu = QStringLiteral("22222222-2");
    hoja.curso = cursoAlumno;
    const auto rechazo = [](const std::optional<platform::MessageRequest>& r) {
        return r ? r->text : QStringLiteral("admitido");
    };
    struct Caso {
        const char* control;
        std::function<QString()> corre;  // the answer, when the check answered
    };
    const Caso casos[] = {
        {"abrir una hoja",
         [&] { return rechazo(RechazoHoja(PerfilDesarrollo(), OperacionHoja::Abrir, "JPSOTO", "", nullptr, cn)); }},
        {"cargar un curso",
         [&] { return rechazo(RechazoHoja(PerfilPreescolar(), OperacionHoja::Cargar, "JPSOTO", "", &curso, cn)); }},
        {"grabar la hoja de un curso",
         [&] { return rechazo(RechazoHoja(PerfilPreescolar(), OperacionHoja::Grabar, "JPSOTO", "#ADM#", &curso, cn)); }},
        {"grabar la hoja de un alumno", [&] { return rechazo(GrabaHojaAlumno(hoja, "JPSOTO", "", cn).rechazo); }},
        {"aprobar la hoja de un alumno", [&] { return ApruebaHojaAlumno(7, 2026, cursoAlumno, "JPSOTO", "", cn).text; }},
        {"entrar a las notas", [&] { return rechazo(RechazoAccesoNotas("JPSOTO", cn)); }},
        {"modificar notas",
         [&] { return PuedeModificarNotas("JPSOTO", cn) ? QStringLiteral("puede") : QStringLiteral("no puede"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.control);
        test::ServidorCaido::exigeConexionPerdida(c.corre);
    }
}

}  // namespace
}  // namespace kalmeo::academic
