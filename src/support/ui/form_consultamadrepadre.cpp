/*
 * Adds the choice between mother and father to the shared family enquiry: two radio buttons above
 * the inherited controls give the profile under which the parent's data and the children are read.
 * PerfilBuscado alone turns the buttons into a profile. PuedeVer refuses while there is none, and
 * both readers dereference it untested, so they count on that check having passed.
 */
#include "support/ui/form_consultamadrepadre.h"

#include "common/lookups.h"
#include "platform/ui/dialogs.h"
#include "support/consultas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace kalmeo::support {

Form_ConsultaMadrePadre::Form_ConsultaMadrePadre(QWidget* parent) : ConsultaFamiliar(VistaConsulta::MadrePadre, parent)
{
    auto* FraSeleccion = new QGroupBox(QStringLiteral("Seleccióne Consulta"));
    FraSeleccion->setObjectName(QStringLiteral("FraSeleccion"));
    OptMadre = new QRadioButton(QStringLiteral("Madre"));
    OptMadre->setObjectName(QStringLiteral("OptMadre"));
    OptPadre = new QRadioButton(QStringLiteral("Padre"));
    OptPadre->setObjectName(QStringLiteral("OptPadre"));
    auto* hs = new QHBoxLayout(FraSeleccion);
    hs->addWidget(OptMadre);
    hs->addWidget(OptPadre);
    hs->addStretch();
    AgregaArriba(FraSeleccion);
    // Kept after the buttons are made: PerfilBuscado reads both pointers, which hold nothing valid
    // before.
    IniciaConsulta();
}

std::optional<PerfilBusqueda> Form_ConsultaMadrePadre::PerfilBuscado() const
{
    if (OptMadre->isChecked())
        return PerfilBusqueda::Madre;
    if (OptPadre->isChecked())
        return PerfilBusqueda::Padre;
    // The constructor checks neither button, so this is the answer until one is picked.
    return std::nullopt;
}

bool Form_ConsultaMadrePadre::PuedeVer()
{
    // The base's conditions go first; when they refuse, the message below is not added.
    if (!ConsultaPersona::PuedeVer())
        return false;
    // Both boxes typed with the messages dismissed: there is no kind to look the person up as.
    if (!PerfilBuscado()) {
        platform::msgBox(QString::fromUtf8(perfil_.sinPerfil), platform::Icon::Information,
                         QString::fromUtf8(perfil_.titulo));
        return false;
    }
    return true;
}

void Form_ConsultaMadrePadre::LlenaDatos()
{
    datos_.Muestra(LeeMadrePadre(*PerfilBuscado(), txt_RutBusqueda->text(), common::mainConnection()));
}

platform::RecordSet Form_ConsultaMadrePadre::LeeAlumnos()
{
    return HijosMadrePadre(*PerfilBuscado(), txt_RutBusqueda->text(), common::mainConnection());
}

}  // namespace kalmeo::support
