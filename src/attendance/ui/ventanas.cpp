/*
 * Registers a factory for each attendance window under the name other code opens it by; no window
 * is built until its factory runs. Access is therefore judged at each opening, not at
 * registration. Most factories go through registraInforme, which checks a menu item first, while
 * the others ask conAcceso or the user's own flag, or open directly. A refused factory shows a
 * message and returns null. The tool entries at the end refer back to names registered before
 * them.
 */
#include "attendance/ui/ventanas.h"

#include "attendance/herramientas.h"
#include "attendance/ui/form_asist_sub.h"
#include "attendance/ui/form_asistencia.h"
#include "attendance/ui/form_aut_inasis.h"
#include "attendance/ui/form_informe_asis_entre.h"
#include "attendance/ui/form_informe_asistencia.h"
#include "attendance/ui/form_informes_asistencia.h"
#include "attendance/ui/form_licencias.h"
#include "attendance/ui/form_listado_diario.h"
#include "attendance/ui/form_listado_medidas_cautelares.h"
#include "attendance/ui/form_medidas_cautelares.h"
#include "attendance/ui/form_observaciones.h"
#include "attendance/disciplina.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"

#include <memory>
#include <tuple>

namespace kalmeo::attendance {

using common::guardedFactory;
using common::OpenContext;

namespace {

const QString kGrupo = QStringLiteral("Asistencia");

// Gate for the windows offered as tools. It tells the user about the refusal itself, so callers
// just return null.
bool conAcceso()
{
    if (AccesoHerramientas())
        return true;
    platform::dialogs().message(AvisoSinAcceso());
    return false;
}

// The attendance reports open from their menu items and ask again, as they open, whether the user
// reaches that item.
bool alcanzaMenuAsistencia(const QString& item)
{
    if (menu::AlcanzaMenu(item))
        return true;
    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
    return false;
}

// Crea is any callable that returns a new window. The factory outlives this call, so item and crea
// are captured by value; references to the parameters would dangle.
template <typename Crea>
void registraInforme(common::WindowOpener& ventanas, const QString& nombre, const QString& item, Crea crea)
{
    ventanas.registerWindow(nombre, guardedFactory([item, crea](const OpenContext&) -> QWidget* {
        // Checked before crea runs, so a refused user never causes a window to be built or its
        // data to be read.
        if (!alcanzaMenuAsistencia(item))
            return nullptr;
        return crea();
    }));
}

}  // namespace

void registraVentanas(common::WindowOpener& ventanas)
{
    // Each factory keeps a reference to its profile, not a copy, so the profiles must live as long
    // as the registered factories.
    for (const PerfilDiario& perfil : PerfilesDiarios())
        registraInforme(ventanas, perfil.ventana, perfil.menu, [&perfil] { return new Form_listado_diario(perfil); });
    // This entry and the next share one class; the RegistroPorcentaje value decides whether it
    // reports attendance or lateness, and each has its own menu item.
    registraInforme(ventanas, QStringLiteral("Form_informe_asistencia"), QStringLiteral("informe_asistencia"),
                    [] { return new Form_informe_asistencia(RegistroPorcentaje::Asistencia); });
    registraInforme(ventanas, QStringLiteral("Form_informe_atrasos"), QStringLiteral("infatra"),
                    [] { return new Form_informe_asistencia(RegistroPorcentaje::Atrasos); });
    registraInforme(ventanas, QStringLiteral("Form_informes_asistencia"), QStringLiteral("asistenciainfo"),
                    [] { return new Form_informes_asistencia; });
    registraInforme(ventanas, QStringLiteral("Form_informe_asis_entre"), QStringLiteral("assitencia_al_dia"),
                    [] { return new Form_informe_asis_entre; });
    registraInforme(ventanas, QStringLiteral("Form_licencias"), QStringLiteral("licencia"), [] {
        // The unique_ptr owns the window while abre() runs, so an exception there destroys it
        // instead of leaking it. release() then hands the bare pointer to the opener. The
        // factories below that call an opening method follow the same pattern.
        auto ventana = std::make_unique<Form_licencias>();
        ventana->abre();
        return ventana.release();
    });
    registraInforme(ventanas, QStringLiteral("Form_aut_inasis"), QStringLiteral("proc_8_1"), [] {
        auto ventana = std::make_unique<Form_aut_inasis>();
        ventana->abre();
        return ventana.release();
    });

    ventanas.registerWindow(QStringLiteral("Form_asistencia2"), guardedFactory([](const OpenContext& c) -> QWidget* {
        // One name serves two uses. Mode "calendario" asks conAcceso and opens the calendar; any
        // other mode, an empty one included, opens the lateness register without that question.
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

    // Both names open the same class, told apart by the mode, and each is tied to its own menu
    // item.
    for (const auto& [nombre, item, modo] :
         {std::tuple{"Form_observaciones", "anotaciones", ModoObservaciones::Registrar},
          std::tuple{"Form_observacion_borrar", "borrar_anotaciones", ModoObservaciones::Modificar}}) {
        // The tuples live only as long as the loop, so the factory captures this copy of the mode
        // instead of the loop's binding.
        const ModoObservaciones m = modo;
        registraInforme(ventanas, QString::fromLatin1(nombre), QString::fromLatin1(item), [m] {
            auto ventana = std::make_unique<Form_observaciones>(m);
            ventana->abre();
            return ventana.release();
        });
    }
    // The register asks the user's own flag again as it opens; the listing its menu item.
    ventanas.registerWindow(QStringLiteral("Form_medidas_cautelares"), guardedFactory([](const OpenContext&) -> QWidget* {
        // The current user is read when the window opens, so a login made after registration is
        // the one that counts.
        if (!PuedeIngresarMedidas(common::loginState().UsuarioActual, common::mainConnection())) {
            platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
            return nullptr;
        }
        auto ventana = std::make_unique<Form_medidas_cautelares>();
        ventana->abre();
        return ventana.release();
    }));
    registraInforme(ventanas, QStringLiteral("Form_listado_medidas_cautelares"), QStringLiteral("vizualizar"),
                    [] { return new Form_listado_medidas_cautelares; });

    // The last field is the mode handed to the factory, and it must equal kModoCalendario: without
    // it this entry would open the lateness register. The two entries after it leave the mode
    // empty because their factories ignore the context.
    ventanas.registerToolWindow({kGrupo, QStringLiteral("Calendario de cursos"), QStringLiteral("Form_asistencia2"),
                                 QString::fromLatin1(kModoCalendario)});
    ventanas.registerToolWindow({kGrupo, QStringLiteral("Valores anuales"), QStringLiteral("Form_asistencia"), {}});
    ventanas.registerToolWindow({kGrupo, QStringLiteral("Revisión de asistencia"), QStringLiteral("Form_asist_sub"), {}});
}

}  // namespace kalmeo::attendance
