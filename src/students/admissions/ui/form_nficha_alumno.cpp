/*
 * Finds, edits and saves the student data of an applicant, with PanelAlumno holding the fields.
 * Command3_Click searches the RUN on screen and leaves two results for the save: ci_busqueda, the
 * key, and existe_postulante, which tells GuardaAlumno whether the applicant was found.
 * Command1_Click repeats the search if the RUN has changed, then validates, stores and passes the
 * name on to the hub window. The hub is looked up by object name at each use and may be absent.
 */
#include "students/admissions/ui/form_nficha_alumno.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/alumno.h"
#include "students/admissions/ficha.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/form_nficha_inscripcion.h"
#include "students/admissions/ui/panel_alumno.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// Gives null when no such window is found or it is of another type, so callers test the result
// before using it.
Form_NFicha_Inscripcion* hub()
{
    return qobject_cast<Form_NFicha_Inscripcion*>(common::findWindow(QStringLiteral("Form_NFicha_Inscripcion")));
}

// Describes the panel: which fields it has, in what order and with which labels. Command1_Click
// validates through ValidaAlumno, which is not given this profile, so changing a flag here does
// not by itself change what a save demands.
PerfilPanelAlumno perfilInscripcionAlumno()
{
    using C = CampoAlumno;
    PerfilPanelAlumno p;
    p.marca = QStringLiteral(" *");
    p.personales = {{C::Rut, "RUN:", true},
                    {C::ApellidoPaterno, "Apellido Paterno:", true},
                    {C::ApellidoMaterno, "Apellido Materno:", true},
                    {C::Nombres, "Nombres:", true},
                    {C::Nacimiento, "Fecha de Nacimiento:", true},
                    {C::Edad, "Edad: (Al 30 de Junio)"},
                    {C::Sexo, "Sexo:", true},
                    {C::Extranjero, "Extranjero:", true},
                    {C::AgnoPostulacion, "Año al que Postula:", true},
                    {C::FechaPostulacion, "Fecha de Postulaciòn:", true},
                    {C::Pais, "Pais Origen:"},
                    {C::Ciudad, "Ciudad Origen:"},
                    {C::Dni, "Pasaporte o DNI:"}};
    p.direccion = {{C::Direccion, "Dirección:", true}, {C::Comuna, "Comuna:", true}, {C::Provincia, "Provincia:", true},
                   {C::Fono, "Fono:", true},           {C::Email, "E-Mail:"},        {C::Colegio, "Colegio de procedencia:"}};
    p.tituloSalud = QStringLiteral("Enfermedades y Tratamientos");
    p.salud = {{C::Enfermedades, "Enfermedades que tiene o ha tenido:"},
               {C::Tratamiento, "Tratamiento a Seguir:"},
               {C::Alergias, "Alergias que Tiene:"},
               {C::Emergencia, "En Caso de Emergencia llamar a:", true},
               {C::TipoFono, "Tipo de Fono:", true},
               {C::FonoEmergencia, "Fono:", true}};
    p.otros = {{C::Carne, "Solicita Carné Escolar"}, {C::Religion, "Eximisión de Religión"}, {C::Indigena, "Alumno(a) Indígena"}};
    p.nacimientoMinimo = QDate(1985, 1, 1);
    p.mensajesRut = {{QStringLiteral("El RUT ingresado no es válido."), QStringLiteral("Atención")},
                     platform::MessageRequest{QStringLiteral("El dígito verificador no es válido."), QStringLiteral("Atención")},
                     false};
    return p;
}

}  // namespace

Form_NFicha_Alumno::Form_NFicha_Alumno(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_NFicha_Alumno"));
    setWindowTitle(QStringLiteral("Datos de Alumno"));
    panel = new PanelAlumno(perfilInscripcionAlumno(), this);
    const PieFicha pie =
        ArmaVentanaFicha(this, panel,
                         QStringLiteral("Recuerde que este es un proceso de inscripción, por lo que no tendrá acceso a "
                                        "alumnos ya matriculados en el año actual. (*) Campos Obligatorios"),
                         QStringLiteral("&Guardar"), "Command2");
    Command1 = pie.guardar;
    Command2 = pie.cancelar;
    connect(panel, &PanelAlumno::buscar, this, [this] { Atrapa(this, [this] { Command3_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });

    // The panel is loaded before a RUN is set, because the search below may fill it at once with a
    // stored applicant.
    Atrapa(this, [this] { panel->carga(common::mainConnection()); });
    // The hub's RUN is split by position: the last character is the check digit and the one before
    // it is dropped, so "11111111-1", 10 characters long, gives "11111111" and "1". A value of 9
    // characters or fewer opens the window without a search.
    if (Form_NFicha_Inscripcion* h = hub(); h && h->ci_aluaca.size() > 9) {
        panel->fijaRun(h->ci_aluaca.left(h->ci_aluaca.size() - 2), h->ci_aluaca.right(1));
        Atrapa(this, [this] { Command3_Click(); });
    }
}

void Form_NFicha_Alumno::Command3_Click()
{
    PanelAlumno& p = *panel;
    // Both results are set before the lookup. The key stays even when nobody is found, since a new
    // applicant is saved under it, and the flag is false if the lookup throws.
    ci_busqueda = ArmaRut(p.txtRut->text(), p.guion->text());
    existe_postulante = false;
    const BusquedaAlumno b = BuscaAlumno(ci_busqueda, common::loginState().AnnoActual.toInt(), common::mainConnection());
    // An enrolled student cannot be edited here. The emptied RUN box is also a signal:
    // Command1_Click checks it after its own search and gives up the save.
    if (b.resultado == BusquedaAlumno::Matriculado) {
        platform::dialogs().message(MensajeMatriculado());
        p.txtRut->clear();
        p.guion->clear();
        return;
    }
    // For a new RUN the other fields are left alone, so data typed before the search are not lost.
    if (b.resultado == BusquedaAlumno::Nuevo)
        return;
    existe_postulante = true;
    p.muestra(DatosDeFila(b.fila), b.nombrePais, b.nombreCiudad, b.nombreComuna);
    p.cbxAgno->setCurrentText(b.fila.agnoPostulacion);
}

void Form_NFicha_Alumno::Command1_Click()
{
    PanelAlumno& p = *panel;
    // A RUN changed without its check digit being confirmed again was never searched: search it now,
    // and save only when it is new, so nothing is written under a RUN that is not the one on screen.
    if (!p.txtRut->text().trimmed().isEmpty() && ArmaRut(p.txtRut->text(), p.guion->text()) != ci_busqueda) {
        // A wrong check digit ends the save before any lookup, and the panel's own RUN entry is
        // left to deal with it.
        if (!DigitoCorrecto(p.txtRut->text(), p.guion->text())) {
            p.entradaRut->saleDeDigito();
            return;
        }
        Command3_Click();
        // Command3_Click returns nothing, so its outcome is read from the state it leaves. A found
        // applicant has just replaced the fields on screen, which the user should see before
        // saving; an empty RUN means an enrolled student.
        if (existe_postulante || p.txtRut->text().isEmpty())
            return;
    }
    // Has to run before p.lee() takes the values from the panel, so that the row is built from
    // fields already brought in line with the chosen sex.
    p.embarazoSegunSexo();
    FormularioAlumno v;
    v.cuerpo = p.txtRut->text();
    // A type counts as chosen when an item is selected, its text is not blank and the label beside
    // it is filled; a blank item in the list is therefore no choice.
    v.tipoFonoElegido =
        p.CboTipoF->currentIndex() >= 0 && !p.CboTipoF->currentText().isEmpty() && !p.LblTipoT->text().isEmpty();
    v.nombres = p.nombre->text();
    v.apellidoPaterno = p.ape_pat->text();
    v.apellidoMaterno = p.ape_mat->text();
    v.direccion = p.direccion->text();
    v.fono = p.fono->text();
    v.sexo = p.sexo->currentText();
    v.extranjero = p.extran->currentText();
    v.comuna = p.cmbcomuna->currentText();
    v.contacto = p.emegencia->text();
    v.fonoEmergencia = p.fono_eme->text();
    v.agno = p.cbxAgno->currentText();
    v.email = p.email->text();
    const RevisionAlumno r = ValidaAlumno(v);
    if (r.falla) {
        MuestraFalla(this, *r.falla);
        return;
    }
    // Asked after the checks have passed. Yes takes the user back to the e-mail field, and any
    // other answer goes on with the save.
    if (r.preguntaCorreo && platform::dialogs().message(PreguntaCorreo()) == platform::Answer::Yes) {
        p.email->setFocus();
        return;
    }
    data::FilaAlumno f;
    // The key comes from the search and not from the screen; for a RUN that is filled in, the test
    // at the top has made sure the two agree.
    f.ciAlu = ci_busqueda;
    PonDatosEnFila(p.lee(), f);
    f.agnoPostulacion = p.cbxAgno->currentText();
    // The row carries today's date for a found applicant as well as for a new one.
    f.fechaInscripcion = QDate::currentDate();
    const ResultadoGuardaAlumno resultado =
        GuardaAlumno(f, existe_postulante, common::loginState().AnnoActual.toInt(), common::loginState().UsuarioActual,
                     p.cmbcomuna->currentText(), p.cb_ext_ciudad->currentText(), p.cb_ext_pais->currentText(),
                     common::mainConnection());
    // A refusal leaves the window open with the entries in place and names the control concerned.
    if (resultado.rechazo) {
        MuestraFalla(this, {{*resultado.rechazo}, resultado.control});
        return;
    }
    // Looked up again because the hub may have been closed while this window was open; the
    // applicant is stored by now in either case.
    if (Form_NFicha_Inscripcion* h = hub())
        h->muestraAlumno(ci_busqueda,
                         p.nombre->text() + QLatin1Char(' ') + p.ape_pat->text() + QLatin1Char(' ') + p.ape_mat->text());
    close();
}

}  // namespace kalmeo::students
