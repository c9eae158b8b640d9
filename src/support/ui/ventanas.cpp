#include "support/ui/ventanas.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/window_opener.h"
#include "menu/comandos_menus.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/crm.h"
#include "support/perfiles_soporte.h"
#include "support/ui/form_consulta_excel.h"
#include "support/ui/form_consultaapoderados.h"
#include "support/ui/form_consultagral.h"
#include "support/ui/form_consultamadrepadre.h"
#include "support/ui/form_consulta_soporte.h"
#include "support/ui/form_consulta_solicitud.h"
#include "support/ui/form_lista_alerta.h"
#include "support/ui/form_ordena_alumnos.h"

namespace kalmeo::support {

namespace {

// The class-book order is for the users whose `ordenanmiento_alumnos` reads as a number other than
// 0, whatever opened the window.
bool ventanasOrdenaAlumnosPermitido()
{
    const QString valor = common::TraeValorCampo(QStringLiteral("usuarios"), QStringLiteral("ordenanmiento_alumnos"),
                                                 QStringLiteral("aut_nombre_usuario = ?"),
                                                 {common::loginState().UsuarioActual}, common::mainConnection());
    return menu::banderaUsuario(valor);
}

// A window opened by a menu item asks again, as it opens, whether the user reaches that item.
template <class Ventana>
common::WindowFactory consultaTrasSuMenu(const char* item)
{
    return common::guardedFactory([item](const common::OpenContext&) -> QWidget* {
        if (!menu::AlcanzaMenu(QString::fromLatin1(item))) {
            platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
            return nullptr;
        }
        return new Ventana;
    });
}

// The support head's console is an administrator's; the staff's also a support staff member's.
bool ventanasSoporteAdministrador()
{
    return common::loginState().CargoUsuario == QLatin1String("#ADM#");
}

bool ventanasSoporteFuncionario()
{
    return EsFuncionarioSoporte(common::loginState().UsuarioActual, common::mainConnection());
}

// Whether "Herramientas" shows the staff's console to a user who is no administrator. Without a
// database to ask, or when asking fails, the entry stays hidden: the console asks again as it opens.
bool ventanasSoporteFuncionarioEnMenu()
{
    if (!common::ConexionBD || !common::ConexionBD->isUsable())
        return false;
    try {
        return ventanasSoporteFuncionario();
    } catch (const platform::DbError&) {
        return false;
    }
}

// No menu item opens a support console: "Herramientas" offers each, and it asks again as it opens
// whether the user may see it.
common::WindowFactory ventanasConsolaSoporte(const PerfilConsolaSoporte& perfil, bool (*admitido)())
{
    return common::guardedFactory([&perfil, admitido](const common::OpenContext&) -> QWidget* {
        if (!ventanasSoporteAdministrador() && !(admitido && admitido())) {
            platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
            return nullptr;
        }
        return new Form_Consulta_Soporte(perfil);
    });
}

}  // namespace

void registraVentanas(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("Form_consulta_excel"), common::guardedFactory([](const common::OpenContext&) {
                                return static_cast<QWidget*>(new Form_consulta_excel);
                            }));
    ventanas.registerWindow(QStringLiteral("Form_ordena_alumnos"),
                            common::guardedFactory([](const common::OpenContext&) -> QWidget* {
                                if (!ventanasOrdenaAlumnosPermitido()) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                return new Form_ordena_alumnos;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_Lista_Alerta"),
                            common::guardedFactory([](const common::OpenContext&) -> QWidget* {
                                if (!students::TieneAccesoCrm(common::mainConnection())) {
                                    platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
                                    return nullptr;
                                }
                                return new Form_Lista_Alerta;
                            }));
    // The enquiry windows: "Consultas" > "Alumnos", "Apoderado" and "Madre - Padre", and each other's
    // entries with a chosen person.
    ventanas.registerWindow(QStringLiteral("Form_ConsultaGral"), consultaTrasSuMenu<Form_ConsultaGral>("Hrm_1"));
    ventanas.registerWindow(QStringLiteral("Form_ConsultaApoderados"),
                            consultaTrasSuMenu<Form_ConsultaApoderados>("Hrm_12"));
    ventanas.registerWindow(QStringLiteral("Form_ConsultaMadrePadre"),
                            consultaTrasSuMenu<Form_ConsultaMadrePadre>("MnuConsultaMadrePadre"));

    // A support request, as the support consoles (which re-check their own access) open it.
    ventanas.registerWindow(QStringLiteral("Form_Consulta_Solicitud"), common::guardedFactory([](const common::OpenContext&) {
                                return static_cast<QWidget*>(new Form_Consulta_Solicitud);
                            }));

    const PerfilConsolaSoporte& jefe = PerfilJefeSoporte();
    const PerfilConsolaSoporte& funcionario = PerfilFuncionarioSoporte();
    ventanas.registerWindow(jefe.ventana, ventanasConsolaSoporte(jefe, nullptr));
    ventanas.registerWindow(funcionario.ventana, ventanasConsolaSoporte(funcionario, &ventanasSoporteFuncionario));
    ventanas.registerToolWindow({QStringLiteral("Soporte"), jefe.titulo, jefe.ventana, QString()});
    ventanas.registerToolWindow(
            {QStringLiteral("Soporte"), funcionario.titulo, funcionario.ventana, QString(), &ventanasSoporteFuncionarioEnMenu});
}

}  // namespace kalmeo::support
