/*
 * Builds the course picker and the buttons of the course list windows. SelectorCursoListas makes
 * the picker that CargaSelectorCursoListas later fills. Each does a database read inside the
 * window's error trap with a fallback set beforehand, so a failed read does not stop the window
 * from being built.
 */
#include "support/ui/selector_listas_ui.h"

#include "common/lookups.h"
#include "common/reloj.h"
#include "common/ui/avisos.h"
#include "common/ui/selector_curso_ui.h"
#include "support/listas_curso.h"

#include <QPushButton>

namespace kalmeo::support {

common::SelectorCursoUi* SelectorCursoListas(const QString& marco, QWidget* ventana)
{
    platform::Connection& cn = common::mainConnection();
    common::PerfilSelectorCursoUi perfil;
    perfil.marco = marco;
    perfil.letraVisible = true;
    // Stays as the first year when the read below fails.
    int primerAgno = 2005;
    common::AtrapaEnVentana(ventana, [&] { primerAgno = common::PrimerAgnoConsultas(cn); });
    perfil.textos = PerfilSelectorCursoListas(primerAgno);
    return new common::SelectorCursoUi(common::FuenteSelectorCursoBD(cn), perfil, ventana);
}

void CargaSelectorCursoListas(common::SelectorCursoUi& selector, QWidget* ventana)
{
    int agno = 0;
    common::AtrapaEnVentana(ventana, [&] { agno = common::Reloj::Hoy(common::mainConnection()).year(); });
    // A year of 0 means that the clock could not be read.
    if (agno > 0)
        selector.Carga(agno);
    else
        selector.Carga();
}

QPushButton* BotonListas(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

}  // namespace kalmeo::support
