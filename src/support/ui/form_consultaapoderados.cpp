#include "support/ui/form_consultaapoderados.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "platform/ui/grid.h"
#include "support/consultas.h"

#include <QLineEdit>
#include <QTabWidget>

namespace kalmeo::support {

Form_ConsultaApoderados::Form_ConsultaApoderados(QWidget* parent)
    : ConsultaFamiliar(VistaConsulta::Apoderados, parent)
{
    msflex_matriculas = GrillaConsulta("msflex_matriculas");
    sst_Busqueda->addTab(PaginaGrillaConsulta(QStringLiteral("Listado de Matriculas"), msflex_matriculas),
                         QStringLiteral("Matrícula"));
    IniciaConsulta();
}

void Form_ConsultaApoderados::MuestraPersona()
{
    ConsultaFamiliar::MuestraPersona();
    common::AtrapaEnVentana(this, [&] { llenar_matriculas(); });
}

void Form_ConsultaApoderados::LlenaDatos()
{
    if (const std::optional<DatosApoderado> a = LeeApoderado(txt_RutBusqueda->text(), {}, common::mainConnection()))
        datos_.Muestra(*a);
}

platform::RecordSet Form_ConsultaApoderados::LeeAlumnos()
{
    return AlumnosApoderado(txt_RutBusqueda->text(), common::mainConnection());
}

void Form_ConsultaApoderados::llenar_matriculas()
{
    const platform::RecordSet rs = MatriculasApoderado(txt_RutBusqueda->text(), common::mainConnection());
    if (rs.isEmpty())
        return;
    common::LlenaGrillaRecordset(*msflex_matriculas, rs);
    SeleccionaFilaConsulta(*msflex_matriculas, 9);
    LimpiaMatriculasConsulta(*msflex_matriculas, 3, 9);
}

void Form_ConsultaApoderados::Limpia()
{
    ConsultaFamiliar::Limpia();
    VaciaGrillaConsulta(*msflex_matriculas, 2);
}

}  // namespace kalmeo::support
