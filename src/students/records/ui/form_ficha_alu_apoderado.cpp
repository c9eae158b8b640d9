/*
 * Shows and saves the guardian of the student the hub stands on. The constructor takes the student
 * from the hub, loads the panel and runs Command4_Click, which fills the boxes and keeps the row
 * found in cargado_. Command1_Click validates the form and hands it to the save together with that
 * row, so cargado_ must match what the window last loaded. On destruction the hub runs its check
 * again.
 */
#include "students/records/ui/form_ficha_alu_apoderado.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ficha.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/panel_apoderado.h"
#include "students/records/ficha_alu_editores.h"
#include "students/records/ui/form_ficha_alu.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// Describes the shared guardian panel for this window: the rows with their labels, the lengths and
// the options that set this variant apart.
PerfilPanelApoderado perfilFichaApoderado()
{
    using C = CampoApoderado;
    PerfilPanelApoderado p;
    p.rotuloAlumno = "Alumno :";
    p.largoRunAlumno = 11;
    p.aviso = QStringLiteral("Recuerde que debe tener UN APODERADO");
    p.grupo = QStringLiteral("Apoderado");
    p.filas = {{C::Rut, "Rut"},
               {C::Nombres, "Nombres"},
               {C::ApellidoPaterno, "Apellido Paterno"},
               {C::ApellidoMaterno, "Apellido Materno"},
               {C::Direccion, "Dirección"},
               {C::Comuna, "Comuna"},
               {C::Fono, "Fono"},
               {C::Celular, "Celular"},
               {C::FonoTrabajo, "Fono Trabajo"},
               {C::Empresa, "Empresa Donde Trabaja"},
               {C::Ocupacion, "Ocupación"},
               {C::NivelEducacional, "Nivel Educacional"},
               {C::Email, "Email"},
               {C::Adicional1, "Telefono adicional 1"},
               {C::Adicional2, "Telefono adicional 2"}};
    p.parentesco = {{C::Parentesco, "El Apoderado Es:"}, {C::Tipo, "Tipo Apoderado"}};
    p.prefijoCelular = "LblTipoC";
    p.largoRut = 9;
    p.largoFono = 12;
    p.largoCelular = 0;
    p.rutFijo = true;
    p.buscarJuntoAlRut = false;
    p.celularALaIzquierda = false;
    // Goes with Command2[0] in the constructor: with this list empty there would be no button to
    // connect there.
    p.padres = {"&Madre"};
    p.mayusculas = {C::Nombres, C::ApellidoPaterno, C::Direccion, C::Empresa, C::Ocupacion};
    return p;
}

}  // namespace

Form_Ficha_Alu_Apoderado::Form_Ficha_Alu_Apoderado(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Ficha_Alu_Apoderado"));
    setWindowTitle(QStringLiteral("Apoderado (NO se puede cambiar el RUT)"));
    panel = new PanelApoderado(perfilFichaApoderado(), this);
    const PieFicha pie = ArmaVentanaFicha(this, panel, QString(), QStringLiteral("&Aceptar"), "Command3");
    Command1 = pie.guardar;
    Command3 = pie.cancelar;
    connect(panel, &PanelApoderado::buscar, this, [this] { Atrapa(this, [this] { Command4_Click(); }); });
    connect(panel->Command2[0], &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command2_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });

    const AlumnoFicha alumno = AlumnoDelHub();
    panel->ci_alu->setText(alumno.run);
    panel->cl_nombre->setText(alumno.nombre);
    // Without a student on the hub there is no link to look up, so the panel is left unloaded.
    if (panel->ci_alu->text().isEmpty())
        return;
    // Both calls share one Atrapa on purpose: if carga throws, the search that relies on the
    // loaded panel is skipped.
    Atrapa(this, [this] {
        panel->carga(common::mainConnection());
        Command4_Click();
    });
}

Form_Ficha_Alu_Apoderado::~Form_Ficha_Alu_Apoderado()
{
    RefrescaHub();
}

// Boxes and cargado_ are emptied together; a row left behind would be passed to the save as the
// base of another person's data.
void Form_Ficha_Alu_Apoderado::limpia()
{
    panel->limpia();
    cargado_.reset();
}

void Form_Ficha_Alu_Apoderado::Command4_Click()
{
    PanelApoderado& p = *panel;
    platform::Connection& cn = common::mainConnection();
    // The lambda finds the student's latest guardian link, and the panel decides whether to call
    // it.
    const auto a = p.busca([&] { return UltimoVinculoFicha(p.ci_alu->text().trimmed(), cn); }, cn);
    if (!a) {
        // A RUT without a record starts from the defaults: another person's data shown before
        // must not go into the new row. Without a link nothing was shown yet: the boxes are on them.
        limpia();
        return;
    }
    // The box takes just the number, without the prefix split off here.
    p.cel_apo->setText(SeparaTelefono(a->celular, {QStringLiteral("+569"), QStringLiteral("+562")}).numero);
    // A stored type of 1, blanks trimmed, selects ECONOMICO; any other value, an empty one
    // included, selects ACADEMICO.
    SeleccionaTexto(*p.cmb_apotipo, a->tipoApoderado.trimmed() == QLatin1String("1") ? QStringLiteral("ECONOMICO")
                                                                                      : QStringLiteral("ACADEMICO"));
    // Kept last, so a failure while filling the boxes does not leave this row as the base of a
    // save.
    cargado_ = a;
}

void Form_Ficha_Alu_Apoderado::Command2_Click()
{
    const auto madre = RutMadreFicha(panel->ci_alu->text().trimmed(), common::mainConnection());
    if (!madre)
        return;
    // In a ten-character RUT such as 12345678-5, left(8) gives 12345678 and mid(9, 1) gives 5;
    // position 8 is the separator. With no mother's RUT found, the method has returned and the
    // boxes keep their content.
    panel->ci_apo->setText(madre->left(8));
    panel->dig_apo->setText(madre->mid(9, 1));
    SeleccionaTexto(*panel->cmb_apoparen, QStringLiteral("Madre"));
    Command4_Click();
}

void Form_Ficha_Alu_Apoderado::Command1_Click()
{
    if (const auto rechazo = RechazoPerfilFicha(common::loginState().CargoUsuario)) {
        platform::dialogs().message(*rechazo);
        return;
    }
    FormularioApoderado f = panel->formulario();
    // Validation may alter the form, so its digit, email and mobile go back to the boxes before a
    // failure is shown: the user sees the values that were judged. Email and mobile are written
    // just when they differ, as setText resets the cursor and the undo history.
    const auto falla = ValidaApoderadoFicha(f);
    panel->dig_apo->setText(f.digito);
    if (f.email != panel->email_apo->text())
        panel->email_apo->setText(f.email);
    if (f.celular != panel->cel_apo->text())
        panel->cel_apo->setText(f.celular);
    if (falla) {
        MuestraFalla(this, *falla);
        return;
    }
    // An empty cargado_ tells the save that no row was loaded. A failure returned here keeps the
    // window open with its data; close() is reached after a successful save alone.
    if (const auto otra = GuardaApoderadoFicha(f, cargado_, common::mainConnection())) {
        MuestraFalla(this, *otra);
        return;
    }
    close();
}

}  // namespace kalmeo::students
