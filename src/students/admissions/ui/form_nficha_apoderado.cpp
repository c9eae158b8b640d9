/*
 * Finds, assigns and saves the guardian of the applicant shown in the hub window, with
 * PanelApoderado holding the fields. The constructor copies the applicant's RUN and name from the
 * hub, loads the panel and searches straight away. Searches go through Command4_Click, also for
 * the two parent buttons, which first put the parent's RUN into the panel. Command1_Click
 * validates and stores, and the destructor lets the hub run its check through RevisaHub.
 */
#include "students/admissions/ui/form_nficha_apoderado.h"

#include "common/lookups.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/apoderado.h"
#include "students/admissions/ficha.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/form_nficha_docu.h"
#include "students/admissions/ui/form_nficha_inscripcion.h"
#include "students/admissions/ui/panel_apoderado.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

PerfilPanelApoderado perfilInscripcionApoderado()
{
    using C = CampoApoderado;
    PerfilPanelApoderado p;
    p.marca = QStringLiteral(" (*)");
    p.filas = {{C::Rut, "RUN.:", true},
               {C::ApellidoPaterno, "Apellido Paterno:", true},
               {C::ApellidoMaterno, "Apellido Materno:", true},
               {C::Nombres, "Nombres:", true},
               {C::Direccion, "Dirección:", true},
               {C::Comuna, "Comuna:", true},
               {C::NivelEducacional, "Nivel Educacional:"},
               {C::Ocupacion, "Ocupación:"},
               {C::Empresa, "Empresa donde Trabaja:"},
               {C::Fono, "Fono:"},
               {C::FonoTrabajo, "Fono Trabajo:"},
               {C::Celular, "Celular:", true},
               {C::Email, "Email:", true},
               {C::Adicional1, "Telefono adicional 1"},
               {C::Adicional2, "Telefono adicional 2"}};
    p.parentesco = {{C::Parentesco, "Apoderado:", true}, {C::Tipo, "Tipo Apoderado:"}, {C::Convenio, "Convenio:"}};
    // The order is tied to Command2_Click, which takes index 0 as the mother and index 1 as the
    // father.
    p.padres = {"&Madre", "&Padre"};
    p.mayusculas = {C::ApellidoPaterno, C::ApellidoMaterno, C::Nombres, C::Direccion, C::Empresa, C::Ocupacion};
    p.mensajesRut = EntradaRut::Mensajes{
        {QStringLiteral("ADVERTENCIA: EL RUT INGRESADO NO ES VALIDO!!"), QStringLiteral("ADVERTENCIA")}, std::nullopt, true};
    return p;
}

}  // namespace

Form_NFicha_Apoderado::Form_NFicha_Apoderado(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_NFicha_Apoderado"));
    setWindowTitle(QStringLiteral("Asignación o Ingreso de Apoderado"));
    panel = new PanelApoderado(perfilInscripcionApoderado(), this);
    const PieFicha pie = ArmaVentanaFicha(this, panel, QStringLiteral("El alumno debe tener apoderado. (*) Campos Obligatorios"),
                                          QStringLiteral("&Guardar"), "Command3");
    Command1 = pie.guardar;
    Command3 = pie.cancelar;
    connect(panel, &PanelApoderado::buscar, this, [this] { Atrapa(this, [this] { Command4_Click(); }); });
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended.
    for (int i = 0; i < 2; ++i)
        connect(panel->Command2[size_t(i)], &QPushButton::clicked, this,
                [this, i] { Atrapa(this, [this, i] { Command2_Click(i); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });

    if (auto* hub = qobject_cast<Form_NFicha_Inscripcion*>(common::findWindow(QStringLiteral("Form_NFicha_Inscripcion")))) {
        panel->ci_alu->setText(hub->ci_aluaca);
        panel->cl_nombre->setText(hub->cl_Nombre->text());
    }
    // Without a hub or an applicant there is nobody to assign a guardian to, so the window stays
    // open but its panel is not loaded.
    if (panel->ci_alu->text().isEmpty())
        return;
    // Loading and searching share one Atrapa: if the load throws, the search does not run on a
    // half-filled panel.
    Atrapa(this, [this] {
        panel->carga(common::mainConnection());
        Command4_Click();
    });
}

// Runs when the window is destroyed, whether the guardian was saved or the entry cancelled.
Form_NFicha_Apoderado::~Form_NFicha_Apoderado()
{
    RevisaHub();
}

void Form_NFicha_Apoderado::Command4_Click()
{
    PanelApoderado& p = *panel;
    platform::Connection& cn = common::mainConnection();
    // The panel does the lookup and gets the reading of the applicant's link as a function to
    // call. When it comes back with nothing, the phone and type fields below stay as they are.
    const auto a = p.busca([&] { return LeeVinculoInscripcion(p.ci_alu->text().trimmed(), cn); }, cn);
    if (!a)
        return;
    // The stored mobile number is split for the two boxes. If no prefix is recognised, the prefix
    // box keeps the text it had.
    const Telefono celular = SeparaCelular(a->celular);
    if (celular.prefijo)
        p.prefijo->setText(*celular.prefijo);
    p.cel_apo->setText(celular.numero);
    // A guardian shared with another applicant keeps the type stored for him.
    if (!a->tipoApoderado.trimmed().isEmpty())
        SeleccionaCodigo(*p.cmb_apotipo, a->tipoApoderado);
}

// Takes the parent's RUN from the applicant's stored data. If it is blank the button does nothing,
// and a guardian already on screen stays.
void Form_NFicha_Apoderado::Command2_Click(int indice)
{
    const RutsPadres padres = LeeRutsPadres(panel->ci_alu->text().trimmed(), common::mainConnection());
    const QString rut = indice == 0 ? padres.madre : padres.padre;
    if (rut.trimmed().isEmpty())
        return;
    // Must come before Command4_Click, which searches with the RUN in the panel. The relationship
    // is selected by its text, so these words have to match the combo's entries.
    panel->ponRut(rut);
    SeleccionaTexto(*panel->cmb_apoparen, indice == 0 ? QStringLiteral("Madre") : QStringLiteral("Padre"));
    Command4_Click();
}

void Form_NFicha_Apoderado::Command1_Click()
{
    FormularioApoderado f = panel->formulario();
    // The prefix is read from its own box, as Command4_Click filled it, and has to be in the form
    // before the validation.
    f.prefijoCelular = panel->prefijo->text();
    const auto falla = ValidaApoderado(f);
    // The number in f can differ from the box once ValidaApoderado has run. It is written back
    // even when the check fails, so the user sees the number that was judged and would be stored.
    if (f.celular != panel->cel_apo->text())
        panel->cel_apo->setText(f.celular);
    if (falla) {
        MuestraFalla(this, *falla);
        return;
    }
    // The store can still refuse, with a failure shown like those of the validation; the window
    // stays open and no success message appears.
    if (const auto largo = GuardaApoderado(f, common::mainConnection())) {
        MuestraFalla(this, *largo);
        return;
    }
    platform::msgBox(QStringLiteral("Apoderado guardado con éxito"), platform::Icon::Information, QStringLiteral("Apoderado"));
    close();
}

}  // namespace kalmeo::students
