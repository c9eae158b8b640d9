/*
 * Edits the personal data of one student, found by RUN. Command3_Click searches and sets two
 * things the save depends on: run_, the RUN the search accepted, and cargado_, the base for
 * comparing, which stays empty for a new record. Command1_Click reads the window through
 * leeVentana, validates, saves under run_ and hands the student back to the hub. When the hub
 * already stands on a student, the constructor runs that search itself.
 */
#include "students/records/ui/form_ficha_alu_datos.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ficha.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/panel_alumno.h"
#include "students/records/ui/form_ficha_alu.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// Describes the shared student panel for this window: which fields go in each group, in what order
// and with which label, and the options of this variant.
PerfilPanelAlumno perfilFichaDatos()
{
    using C = CampoAlumno;
    PerfilPanelAlumno p;
    p.personales = {{C::Rut, "RUN:"},
                    {C::ApellidoPaterno, "Apellido Paterno:"},
                    {C::ApellidoMaterno, "Apellido Materno:"},
                    {C::Nombres, "Nombres:"},
                    {C::Nacimiento, "Fecha de Nacimiento:"},
                    {C::Sexo, "Sexo:"},
                    {C::Edad, "Edad : (Al 30 de Junio)"},
                    {C::Extranjero, "Extranjero:"},
                    {C::Dni, "Pasaporte o DNI:"},
                    {C::Pais, "Pais Origen:"},
                    {C::Ciudad, "Ciudad Origen:"}};
    p.direccion = {{C::Direccion, "Dirección:"},
                   {C::Comuna, "Comuna:"},
                   {C::Fono, "Fono:"},
                   {C::Colegio, "Colegio de cual procede:"},
                   {C::Email, "E-Mail:"}};
    p.tituloSalud = QStringLiteral("Enfermedades, Tratamientos y Emergencia");
    p.salud = {{C::Enfermedades, "Enfermedades que tiene o ha tenido:"},
               {C::Tratamiento, "Tratamiento a seguir:"},
               {C::Alergias, "Especificar alergias si tiene:"},
               {C::Emergencia, "En caso de emergencia:"},
               {C::TipoFono, "Tipo de Fono:"},
               {C::FonoEmergencia, "Fono:"}};
    p.otros = {{C::Carne, "Solicita Carné Escolar"},
               {C::Religion, " Formulario de Eximisión de Religión"},
               {C::Indigena, "Alumno(a) Indígena"},
               {C::Solidario, "Chile Solidario"},
               {C::Integrado, "Alumno Integrado"},
               {C::Junaeb, "JUNAEB"},
               {C::Diferencial, "Grupo Diferencial"}};
    // The earliest birth date given to the panel, 1 January 1980.
    p.nacimientoMinimo = QDate(1980, 1, 1);
    p.buscarJuntoAlRut = true;
    p.digitoEstricto = true;
    p.tipoVaciaNumero = true;
    p.otrosAlAncho = true;
    p.mensajesRut = {{QStringLiteral("ADVERTENCIA: EL RUT INGRESADO NO ES VALIDO!!"), QStringLiteral("ADVERTENCIA")},
                     std::nullopt,
                     true};
    return p;
}

}  // namespace

Form_Ficha_Alu_Datos::Form_Ficha_Alu_Datos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Ficha_Alu_Datos"));
    setWindowTitle(QStringLiteral("Formulario de Edicion Alumno"));
    panel = new PanelAlumno(perfilFichaDatos(), this);
    const PieFicha pie = ArmaVentanaFicha(this, panel, QString(), QStringLiteral("&Grabar"), "Command2");
    Command1 = pie.guardar;
    Command2 = pie.cancelar;
    connect(panel, &PanelAlumno::buscar, this, [this] { Atrapa(this, [this] { Command3_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });

    Atrapa(this, [this] { panel->carga(common::mainConnection()); });
    // Kept outside the Atrapa above, so it does not depend on carga having run to its end.
    panel->limpia();

    const QString run = AlumnoDelHub().run;
    // Shorter texts, the empty one included, leave the window blank for a search by hand.
    if (run.size() > 9) {
        // Splits the RUN by its length. 12345678-5 has 10 characters: body left(8), digit at
        // position 9. 123456789-5 has 11: body left(9), digit at position 10. The separator in
        // between is dropped.
        panel->fijaRun(run.left(run.size() == 11 ? 9 : 8), run.mid(run.size() == 10 ? 9 : 10, 1));
        Atrapa(this, [this] { Command3_Click(); });
    }
}

Form_Ficha_Alu_Datos::~Form_Ficha_Alu_Datos()
{
    RefrescaHub();
}

void Form_Ficha_Alu_Datos::Command3_Click()
{
    // Forgotten before the search, so one that throws or finds no valid student leaves run_ empty
    // and Command1_Click refuses to save.
    run_.clear();
    cargado_.reset();
    const QString run = ArmaRut(panel->txtRut->text(), panel->guion->text());
    const BusquedaFichaDatos b = BuscaFichaDatos(run, common::mainConnection());
    if (b.resultado == BusquedaFichaDatos::NoVigente) {
        platform::dialogs().message(MensajeNoVigenteFicha());
        panel->txtRut->clear();
        panel->guion->clear();
        // Closing from inside the constructor would leave the opener a dead window: close once the
        // event loop runs.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // Set before the return for a new record: run_ filled with cargado_ empty is how the save
    // learns there is no earlier row.
    run_ = run;
    // A RUN without a record starts from an empty window: nothing of the student shown before may
    // go into the new row.
    panel->limpia();
    if (b.resultado == BusquedaFichaDatos::Nuevo)
        return;
    const DatosFichaAlumno& d = b.datos;
    panel->muestra(d, b.nombrePais, b.nombreCiudad, b.nombreComuna);
    // What the window shows is the base its save compares with: a value shown differently than
    // stored (a NULL list, a commune that names none) counts as changed when saved.
    cargado_ = leeVentana();
    cargado_->sexo = d.sexo;
    cargado_->extranjero = d.extranjero;
    cargado_->carneEscolar = d.carneEscolar;
    cargado_->religion = d.religion;
    cargado_->indigena = d.indigena;
    cargado_->embarazo = d.embarazo;
    cargado_->codGeo = d.codGeo;
    cargado_->paisExt = d.paisExt;
    cargado_->ciudadExt = d.ciudadExt;
    cargado_->diferencial = d.diferencial;
    cargado_->integrado = d.integrado;
    cargado_->junaeb = d.junaeb;
    cargado_->solidario = d.solidario;
    cargado_->fonoEmergencia = d.fonoEmergencia;
    cargado_->nacimiento = d.nacimiento;
}

// Serves both the base taken after a load and the data to save, so the two pass through the same
// conversions and can be compared field by field.
DatosFichaAlumno Form_Ficha_Alu_Datos::leeVentana()
{
    platform::Connection& cn = common::mainConnection();
    DatosFichaAlumno d = panel->lee();
    // The panel shows names while the record stores codes, so country, city and commune are looked
    // up by the text shown; with no commune selected the code stays empty and no query is made.
    d.paisExt = common::TraeDato(QStringLiteral("paises"), QStringLiteral("codigo"), QStringLiteral("pais = ?"),
                                 {panel->cb_ext_pais->currentText()}, cn);
    d.ciudadExt = common::TraeDato(QStringLiteral("ciudades"), QStringLiteral("idciudades"), QStringLiteral("ciudad = ?"),
                                   {panel->cb_ext_ciudad->currentText()}, cn);
    d.codGeo = panel->cmbcomuna->currentIndex() < 0 ? QString() : CodigoComuna(panel->cmbcomuna->currentText(), cn);
    return d;
}

void Form_Ficha_Alu_Datos::Command1_Click()
{
    if (const auto rechazo = RechazoPerfilFicha(common::loginState().CargoUsuario)) {
        platform::dialogs().message(*rechazo);
        return;
    }
    // Runs before leeVentana, so the reading takes in whatever it changes in the panel.
    panel->embarazoSegunSexo();
    FormularioFichaDatos f;
    f.cuerpo = panel->txtRut->text();
    f.comuna = panel->cmbcomuna->currentText();
    f.numeroEmergencia = panel->fono_eme->text();
    f.datos = leeVentana();
    const auto falla = ValidaFichaDatos(f);
    // Validation works on f and may change the email. The box is then emptied, even when another
    // failure stops the save.
    if (f.datos.email != panel->email->text())
        panel->email->clear();
    if (falla) {
        MuestraFalla(this, *falla);
        return;
    }
    // Nothing is saved without an accepted search. Being after the validation, this message
    // appears once the fields themselves pass.
    if (run_.isEmpty()) {
        platform::msgBox(QStringLiteral("Debe buscar el alumno antes de grabar"), platform::Icon::Information);
        panel->txtRut->setFocus();
        return;
    }
    // Saves under the RUN that was searched, not the text now in the box, so typing another RUN
    // without searching does not move this data to another student.
    const ResultadoFichaDatos r =
        GuardaFichaDatos(run_, cargado_, f.datos, common::loginState().UsuarioActual, common::mainConnection());
    if (r.falla) {
        MuestraFalla(this, *r.falla);
        return;
    }
    // The hub takes the student before the window closes, so the check run by the destructor falls
    // on the one just saved, also when the hub stood on somebody else.
    EntregaAlumnoAlHub(run_, r.nombreHub);
    close();
}

}  // namespace kalmeo::students
