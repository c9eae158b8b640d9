/*
 * Maps names to the mode strings that commands and windows share. A caller can pass a window's
 * name to modeGlobalOf and hand the answer to slot, which returns a pointer into the object it is
 * called on; on modos() that is the one shared instance, so later readers of the field see the new
 * value. Each global named in the window table is also a key in slot's table, and the two have to
 * stay in step.
 */
#include "menu/modos.h"

#include <QHash>

namespace kalmeo::menu {

// Writing through the result changes this object's own field, and the pointer lasts as long as the
// object. Names match exactly, case included. BusquedaActiva is an int and has no entry, so its
// name gives nullptr.
QString* Modos::slot(const QString& global)
{
    static const QHash<QString, QString Modos::*> members = {
        {QStringLiteral("ModoFormulario"), &Modos::ModoFormulario},
        {QStringLiteral("ModoTablas2"), &Modos::ModoTablas2},
        {QStringLiteral("InformeFechas"), &Modos::InformeFechas},
        {QStringLiteral("ModoEstadPost"), &Modos::ModoEstadPost},
        {QStringLiteral("ModoRendimiento"), &Modos::ModoRendimiento},
        {QStringLiteral("ModoComparativo"), &Modos::ModoComparativo},
        {QStringLiteral("ModoCorrec"), &Modos::ModoCorrec},
        {QStringLiteral("ModoBecados"), &Modos::ModoBecados},
        {QStringLiteral("ModoResPos2"), &Modos::ModoResPos2},
        {QStringLiteral("ModoInformesFnza"), &Modos::ModoInformesFnza},
        {QStringLiteral("ModoInformes2Fnza"), &Modos::ModoInformes2Fnza},
        {QStringLiteral("ModoMantencionFnza"), &Modos::ModoMantencionFnza},
        {QStringLiteral("ModoLetras"), &Modos::ModoLetras},
    };
    const auto member = members.value(global, nullptr);
    // An unknown name leaves a null member pointer, which must be tested before it is applied to
    // this.
    return member ? &(this->*member) : nullptr;
}

Modos& modos()
{
    static Modos instance;
    return instance;
}

// Windows can share a global: Form_man_tab and Form_Res_Pos both give ModoFormulario, so a value
// set for one is still there for the other.
QString modeGlobalOf(const QString& window)
{
    static const QHash<QString, QString> globals = {
        {QStringLiteral("Form_man_tab"), QStringLiteral("ModoFormulario")},
        {QStringLiteral("Form_Res_Pos"), QStringLiteral("ModoFormulario")},
        {QStringLiteral("Form_proc_Cursos"), QStringLiteral("ModoFormulario")},
        {QStringLiteral("Form_proc_Cursos_tol"), QStringLiteral("ModoFormulario")},
        {QStringLiteral("Form_fichabeca"), QStringLiteral("ModoFormulario")},
        {QStringLiteral("Form_listafichabecas"), QStringLiteral("ModoFormulario")},
        {QStringLiteral("Form_man_tab2"), QStringLiteral("ModoTablas2")},
        {QStringLiteral("FormFechas"), QStringLiteral("InformeFechas")},
        {QStringLiteral("Form_EstadPost"), QStringLiteral("ModoEstadPost")},
        {QStringLiteral("Form_EstadUTP"), QStringLiteral("ModoRendimiento")},
        {QStringLiteral("Form_Estpnivel"), QStringLiteral("ModoRendimiento")},
        {QStringLiteral("Form_EstadUTP2"), QStringLiteral("ModoComparativo")},
        {QStringLiteral("Form_correc"), QStringLiteral("ModoCorrec")},
        {QStringLiteral("Form_InformeBecas"), QStringLiteral("ModoBecados")},
        {QStringLiteral("Form_Res_Pos2"), QStringLiteral("ModoResPos2")},
        {QStringLiteral("Form_InformesFnza"), QStringLiteral("ModoInformesFnza")},
        {QStringLiteral("Form_Informes2Fnza"), QStringLiteral("ModoInformes2Fnza")},
        {QStringLiteral("Form_MantencionFnza"), QStringLiteral("ModoMantencionFnza")},
        {QStringLiteral("Form_Letras_Principal"), QStringLiteral("ModoLetras")},
    };
    return globals.value(window);
}

}  // namespace kalmeo::menu
