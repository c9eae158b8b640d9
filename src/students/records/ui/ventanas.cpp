#include "students/records/ui/ventanas.h"

#include "common/ui/window_opener.h"
#include "students/records/ui/form_dec_prom.h"
#include "students/records/ui/form_promalu.h"
#include "students/records/ui/form_valida_curso.h"
#include "students/records/ui/frm_acta_final.h"

namespace kalmeo::students {

void registraVentanasActas(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(QStringLiteral("frmActaFinal"),
                            common::guardedFactory([](const common::OpenContext&) -> QWidget* { return new frmActaFinal; }));
    ventanas.registerWindow(QStringLiteral("Form_valida_curso"), common::guardedFactory([](const common::OpenContext&) -> QWidget* {
                                return new Form_valida_curso;
                            }));
    ventanas.registerWindow(QStringLiteral("Form_PromALu"),
                            common::guardedFactory([](const common::OpenContext&) -> QWidget* { return new Form_PromALu; }));
    ventanas.registerWindow(QStringLiteral("FormDecProm"),
                            common::guardedFactory([](const common::OpenContext&) -> QWidget* { return new FormDecProm; }));
}

}  // namespace kalmeo::students
