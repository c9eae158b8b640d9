#include "attendance/ui/ventanas.h"

#include "attendance/herramientas.h"
#include "attendance/ui/form_asist_sub.h"
#include "attendance/ui/form_asistencia.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"

#include <memory>

namespace kalmeo::attendance {

using common::guardedFactory;
using common::OpenContext;

namespace {

const QString kGrupo = QStringLiteral("Asistencia");

bool conAcceso()
{
    if (AccesoHerramientas())
        return true;
    platform::dialogs().message(AvisoSinAcceso());
    return false;
}

}  // namespace

void registraVentanas(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_asistencia2"), guardedFactory([](const OpenContext& c) -> QWidget* {
        if (c.mode == QLatin1String(kModoCalendario)) {
            if (!conAcceso())
                return nullptr;
            auto ventana = std::make_unique<Form_asistencia>(ModoRegistro::Atrasos);
            ventana->abreCalendario();
            return ventana.release();
        }
        auto ventana = std::make_unique<Form_asistencia>(ModoRegistro::Atrasos);
        ventana->abreRegistro();
        return ventana.release();
    }));
    ventanas.registerWindow(QStringLiteral("Form_asistencia"), guardedFactory([](const OpenContext&) -> QWidget* {
        if (!conAcceso())
            return nullptr;
        auto ventana = std::make_unique<Form_asistencia>(ModoRegistro::Asistencia);
        ventana->abreTotales();
        return ventana.release();
    }));
    ventanas.registerWindow(QStringLiteral("Form_asist_sub"), guardedFactory([](const OpenContext&) -> QWidget* {
        if (!conAcceso())
            return nullptr;
        auto ventana = std::make_unique<Form_asist_sub>();
        ventana->abre();
        return ventana.release();
    }));

    ventanas.registerToolWindow({kGrupo, QStringLiteral("Calendario de cursos"), QStringLiteral("Form_asistencia2"),
                                 QString::fromLatin1(kModoCalendario)});
    ventanas.registerToolWindow({kGrupo, QStringLiteral("Valores anuales"), QStringLiteral("Form_asistencia"), {}});
    ventanas.registerToolWindow({kGrupo, QStringLiteral("Revisión de asistencia"), QStringLiteral("Form_asist_sub"), {}});
}

}  // namespace kalmeo::attendance
