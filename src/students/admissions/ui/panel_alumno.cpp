/*
 * Builds the student's data-entry panel from a profile that lists its rows, and moves records in
 * and out of it. The constructor turns the rows into controls through agregaFila, which stores
 * each in its member, and connects signals afterwards, because the senders do not exist earlier.
 * carga fills the lists and has to run before muestra, which selects entries in them. muestra and
 * lee mirror each other, so a field added to one usually needs its pair in the other. Several
 * methods use boxes without a null test, so the profile has to include their rows.
 */
#include "students/admissions/ui/panel_alumno.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalmeo::students {

namespace {

// Used both when the date box is created and when the panel is cleared, so a new record starts
// from the same date either way.
const QDate kNacimientoInicial(2006, 8, 31);

// The choices by their codes, the first code shown.
QComboBox* opciones(QWidget* padre, const char* nombre, std::initializer_list<std::pair<const char*, int>> items)
{
    // The number travels as item data, which is what lee reads back with currentData; the caption
    // can therefore be reworded without changing what is stored, except where code compares the
    // text, as embarazoSegunSexo does.
    auto* combo = crea<QComboBox>(padre, nombre);
    for (const auto& [texto, dato] : items)
        combo->addItem(QString::fromUtf8(texto), dato);
    return combo;
}

// Unlike opciones, these items carry no code: the text itself is the value that lee returns. Index
// -1 leaves the question unanswered, and lee then gives an empty string rather than NO.
QComboBox* siNo(QWidget* padre, const char* nombre)
{
    auto* combo = crea<QComboBox>(padre, nombre);
    combo->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
    combo->setCurrentIndex(-1);
    return combo;
}

// A box made here gets the Mayusculas treatment; rows that must keep what is typed, such as the
// e-mail, create their QLineEdit directly instead.
QLineEdit* caja(QWidget* padre, const char* nombre)
{
    auto* c = crea<QLineEdit>(padre, nombre);
    Mayusculas(c);
    return c;
}

QDateEdit* fecha(QWidget* padre, const char* nombre)
{
    auto* f = crea<platform::DateBox>(padre, nombre);
    f->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return f;
}

}  // namespace

// The profile is copied into perfil_, so the caller's object need not outlive the call. The window
// is both the Qt parent and the source of the title for messages.
PanelAlumno::PanelAlumno(const PerfilPanelAlumno& perfil, QWidget* ventana)
    : QWidget(ventana), ventana_(ventana), perfil_(perfil)
{
    // Makes one titled box and adds its rows in the profile's order. A field should appear once
    // across the four lists, since a second row would replace the pointer stored by the first.
    auto grupo = [this](const QString& titulo, const std::vector<FilaPanelAlumno>& filas) {
        auto* g = new QGroupBox(titulo, this);
        auto* forma = new QFormLayout(g);
        for (const FilaPanelAlumno& f : filas)
            agregaFila(*forma, g, f);
        return g;
    };
    auto* personales = grupo(QStringLiteral("Datos Personales"), perfil_.personales);
    auto* dir = grupo(QStringLiteral("Dirección"), perfil_.direccion);
    auto* salud = grupo(perfil_.tituloSalud, perfil_.salud);
    auto* otros = grupo(QStringLiteral("Otros Antecedentes"), perfil_.otros);
    // Kept by name for the pregnancy the save forces, never shown.
    cmb_embara = opciones(this, "cmb_embara", {{"NO", 2}, {"SI", 1}});
    cmb_embara->hide();
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    // The personal data fill the left column over two rows, with address and health stacked on the
    // right. The last group goes below them, over both columns or under the right one only.
    rejilla->addWidget(personales, 0, 0, 2, 1);
    rejilla->addWidget(dir, 0, 1);
    rejilla->addWidget(salud, 1, 1);
    if (perfil_.otrosAlAncho)
        rejilla->addWidget(otros, 2, 0, 1, 2);
    else
        rejilla->addWidget(otros, 2, 1);

    // The school card list opens with SI, so without this it would start on SI; the other lists
    // already open with NO. The null test covers rows that the profile leaves out.
    for (QComboBox* c : {cmb_alucar, cmb_eximreg, cmb_indi, cmb_embara})
        if (c)
            SeleccionaTexto(*c, QStringLiteral("NO"));
    // These limits go on the boxes the Rut row created, so this has to follow the groups. Blanks
    // are let through in the body along with digits.
    if (perfil_.digitoEstricto) {
        common::LimitaCaja(guion, 1);
        FiltraTeclas(txtRut, [](QChar c) { return c.isDigit() || c == QLatin1Char(' '); });
        Mayusculas(guion);
    }
    entradaRut = new EntradaRut(txtRut, guion, perfil_.mensajesRut, this);
    connect(entradaRut, &EntradaRut::confirmado, this, &PanelAlumno::buscar);
    // Command3 exists even when the profile hides it, so this connection is valid in both cases.
    // Both routes only emit buscar; the panel itself looks nothing up.
    connect(Command3, &QPushButton::clicked, this, &PanelAlumno::buscar);
    // Qt emits activated for a choice made by the user, not for an index set in code. Code that
    // sets the type must therefore call the handler itself, as muestra does.
    connect(CboTipoF, &QComboBox::activated, this, [this] { CboTipoF_Click(); });
    // This handler queries the database, so it runs inside Atrapa with the window, unlike the
    // phone type handler, which only touches controls.
    connect(cb_ext_pais, &QComboBox::activated, this, [this] { Atrapa(ventana_, [this] { cb_ext_pais_Click(); }); });
    // dateChanged also fires when code sets a different date, so limpia and muestra pass through
    // here too. It is connected after the rows are built, when the age box already exists.
    connect(fec_nac, &QDateEdit::dateChanged, this, [this] { muestraEdad(); });
}

// Creates the control for one field, stores it in its member and adds it to the form under its
// caption. Most cases leave the control in a local variable for the shared addRow at the end; the
// RUN and the emergency phone put several widgets on one line, so they add their own row and
// return.
void PanelAlumno::agregaFila(QFormLayout& forma, QWidget* grupo, const FilaPanelAlumno& fila)
{
    const QString rotulo = QString::fromUtf8(fila.rotulo) + (fila.obligatorio ? perfil_.marca : QString());
    QWidget* control = nullptr;
    switch (fila.campo) {
    case CampoAlumno::Rut: {
        txtRut = crea<QLineEdit>(grupo, "txtRut");
        common::LimitaCaja(txtRut, 9);
        guion = crea<QLineEdit>(grupo, "guion");
        Command3 = crea<QPushButton>(grupo, "Command3", QStringLiteral("&Buscar"));
        auto* filaRut = new QHBoxLayout;
        filaRut->addWidget(txtRut);
        filaRut->addWidget(new QLabel(QStringLiteral("-"), grupo));
        filaRut->addWidget(guion);
        // When hidden, the button is left out of the line but stays a child of the group, so it
        // can still be connected.
        if (perfil_.buscarJuntoAlRut)
            filaRut->addWidget(Command3);
        else
            Command3->hide();
        filaRut->addStretch();
        forma.addRow(rotulo, filaRut);
        return;
    }
    case CampoAlumno::ApellidoPaterno: control = ape_pat = caja(grupo, "ape_pat"); break;
    case CampoAlumno::ApellidoMaterno: control = ape_mat = caja(grupo, "ape_mat"); break;
    case CampoAlumno::Nombres: control = nombre = caja(grupo, "nombre"); break;
    case CampoAlumno::Nacimiento:
        control = fec_nac = fecha(grupo, "fec_nac");
        fec_nac->setMinimumDate(perfil_.nacimientoMinimo);
        fec_nac->setCalendarPopup(true);
        fec_nac->setDate(kNacimientoInicial);
        break;
    case CampoAlumno::Edad:
        control = edad = crea<QLineEdit>(grupo, "edad");
        // Only shown: whatever is typed there gives way to the computed age.
        edad->setReadOnly(true);
        break;
    case CampoAlumno::Sexo:
        control = sexo = opciones(grupo, "sexo", {{"MASCULINO", 1}, {"FEMENINO", 2}});
        sexo->setCurrentIndex(-1);
        break;
    // NO comes first, so a new record starts as not foreign; limpia relies on that order when it
    // selects index 0, and so does muestra.
    case CampoAlumno::Extranjero: control = extran = opciones(grupo, "extran", {{"NO", 2}, {"SI", 1}}); break;
    case CampoAlumno::AgnoPostulacion:
        control = cbxAgno = crea<QComboBox>(grupo, "cbxAgno");
        cbxAgno->setEditable(true);
        // The list runs from 2021 to next year: during 2024 it would hold 2021 to 2025. The combo
        // is editable, so another year can be typed.
        for (int a = 2021; a <= QDate::currentDate().year() + 1; ++a)
            cbxAgno->addItem(QString::number(a));
        cbxAgno->setCurrentIndex(-1);
        break;
    case CampoAlumno::FechaPostulacion:
        control = DTPicker1 = fecha(grupo, "DTPicker1");
        DTPicker1->setDate(QDate::currentDate());
        // Shows today's date for information; the user cannot change it.
        DTPicker1->setEnabled(false);
        break;
    case CampoAlumno::Pais:
        control = cb_ext_pais = crea<QComboBox>(grupo, "cb_ext_pais");
        cb_ext_pais->setEditable(true);
        break;
    case CampoAlumno::Ciudad:
        control = cb_ext_ciudad = crea<QComboBox>(grupo, "cb_ext_ciudad");
        cb_ext_ciudad->setEditable(true);
        break;
    case CampoAlumno::Dni: control = txt_dni = crea<QLineEdit>(grupo, "txt_dni"); break;
    case CampoAlumno::Direccion: control = direccion = caja(grupo, "direccion"); break;
    case CampoAlumno::Comuna: control = cmbcomuna = crea<QComboBox>(grupo, "cmbcomuna"); break;
    case CampoAlumno::Provincia:
        control = region = caja(grupo, "region");
        region->setText(QStringLiteral("SANTIAGO"));
        break;
    case CampoAlumno::Fono:
        control = fono = crea<QLineEdit>(grupo, "fono");
        common::LimitaCaja(fono, 12);
        break;
    case CampoAlumno::Email: control = email = crea<QLineEdit>(grupo, "email"); break;
    case CampoAlumno::Colegio: control = clprocede = caja(grupo, "clprocede"); break;
    case CampoAlumno::Enfermedades: control = enfermedades = caja(grupo, "enfermedades"); break;
    case CampoAlumno::Tratamiento: control = tratamiento = caja(grupo, "tratamiento"); break;
    case CampoAlumno::Alergias: control = alergias = caja(grupo, "alergias"); break;
    case CampoAlumno::Emergencia: control = emegencia = caja(grupo, "emegencia"); break;
    case CampoAlumno::TipoFono:
        control = CboTipoF = crea<QComboBox>(grupo, "CboTipoF");
        CboTipoF->setEditable(true);
        // Index 0 is the landline and index 1 the mobile. muestra selects by these positions and
        // CboTipoF_Click looks at the first letter, so both depend on this order and wording.
        CboTipoF->addItems({QStringLiteral("Fijo"), QStringLiteral("Movil")});
        CboTipoF->setCurrentIndex(-1);
        break;
    case CampoAlumno::FonoEmergencia: {
        LblTipoT = crea<QLabel>(grupo, "LblTipoT");
        fono_eme = crea<QLineEdit>(grupo, "fono_eme");
        // Eight digits without the prefix, which stands in the label beside the box and is joined
        // to the number by lee.
        common::LimitaCaja(fono_eme, 8);
        auto* filaEme = new QHBoxLayout;
        filaEme->addWidget(LblTipoT);
        filaEme->addWidget(fono_eme);
        forma.addRow(rotulo, filaEme);
        return;
    }
    case CampoAlumno::Carne: control = cmb_alucar = opciones(grupo, "cmb_alucar", {{"SI", -1}, {"NO", 0}}); break;
    // The codes run opposite to those of the school card above: here NO is -1 and SI is 0, while
    // there SI is -1 and NO is 0. Do not share one list between the two.
    case CampoAlumno::Religion: control = cmb_eximreg = opciones(grupo, "cmb_eximreg", {{"NO", -1}, {"SI", 0}}); break;
    case CampoAlumno::Indigena: control = cmb_indi = opciones(grupo, "cmb_indi", {{"NO", 2}, {"SI", 1}}); break;
    case CampoAlumno::Solidario:
        control = cb_solidario = siNo(grupo, "cb_solidario");
        // Being editable, this combo can show a stored text that is not in its list; the other
        // three yes/no combos can only select SI or NO.
        cb_solidario->setEditable(true);
        break;
    case CampoAlumno::Integrado: control = cb_integrado = siNo(grupo, "cb_integrado"); break;
    case CampoAlumno::Junaeb: control = cb_junaeb = siNo(grupo, "cb_junaeb"); break;
    case CampoAlumno::Diferencial: control = cb_diferencial = siNo(grupo, "cb_diferencial"); break;
    }
    forma.addRow(rotulo, control);
}

// Fills the lists and leaves them with nothing selected, so a commune or country is there only if
// someone chose it. Cities are not loaded here, because they depend on the country.
void PanelAlumno::carga(platform::Connection& cn)
{
    CargaCombo(*cmbcomuna, ListaComunas(cn));
    cmbcomuna->setCurrentIndex(-1);
    CargaCombo(*cb_ext_pais, ListaPaises(cn));
    cb_ext_pais->setCurrentIndex(-1);
    // Pairs each box with its column in postulantes. The emergency number is not among them, since
    // its column also holds the prefix; it keeps the limit set when its row was built.
    common::LimitaCajas(QStringLiteral("postulantes"),
                        {{ape_pat, "ape_pat_alu"}, {ape_mat, "ape_mat_alu"}, {nombre, "nom_alu"},
                         {cbxAgno, "agno_postulacion"}, {txt_dni, "dni"}, {direccion, "dire_alu"}, {fono, "fon_alu"},
                         {email, "email_alu"}, {clprocede, "col_procedencia_alu"}, {enfermedades, "enfermedades_alu"},
                         {tratamiento, "tratamiento_Alu"}, {alergias, "alergico_a_alu"},
                         {emegencia, "contacto_emergencia_alu"}},
                        cn);
}

// Resets the boxes for another record but leaves the RUN, the application year, the application
// date and the province as they are.
void PanelAlumno::limpia()
{
    for (QLineEdit* c : {ape_pat, ape_mat, nombre, txt_dni, direccion, fono, clprocede, email, enfermedades, tratamiento,
                         alergias, emegencia, fono_eme})
        c->clear();
    fec_nac->setDate(kNacimientoInicial);
    sexo->setCurrentIndex(-1);
    extran->setCurrentIndex(0);
    cb_ext_pais->setCurrentIndex(-1);
    cb_ext_ciudad->clear();
    cmbcomuna->setCurrentIndex(-1);
    CboTipoF->setCurrentIndex(-1);
    LblTipoT->clear();
    for (QComboBox* c : {cmb_alucar, cmb_eximreg, cmb_indi, cmb_embara})
        SeleccionaTexto(*c, QStringLiteral("NO"));
    for (QComboBox* c : {cb_diferencial, cb_integrado, cb_junaeb, cb_solidario})
        if (c)
            c->setCurrentIndex(-1);
    // Has to come last: resetting the birth date above can fire dateChanged, which writes an age
    // into this box.
    edad->clear();
}

// Puts a record in the boxes. Country, city and commune arrive as names because the record holds
// codes, and the setters here do not fire activated, so the dependent steps are carried out
// explicitly.
void PanelAlumno::muestra(const DatosFichaAlumno& d, const QString& pais, const QString& ciudad, const QString& comuna)
{
    nombre->setText(d.nombres);
    ape_pat->setText(d.apellidoPaterno);
    ape_mat->setText(d.apellidoMaterno);
    txt_dni->setText(d.dni);
    direccion->setText(d.direccion);
    fono->setText(d.fono);
    email->setText(d.email);
    clprocede->setText(d.colegio);
    enfermedades->setText(d.enfermedades);
    tratamiento->setText(d.tratamiento);
    alergias->setText(d.alergias);
    emegencia->setText(d.contactoEmergencia);
    // A record without a valid birth date leaves the date box as it was.
    if (d.nacimiento.isValid())
        fec_nac->setDate(d.nacimiento);
    const std::pair<QComboBox*, const QString*> siNo[] = {
        {cb_diferencial, &d.diferencial}, {cb_integrado, &d.integrado}, {cb_junaeb, &d.junaeb}, {cb_solidario, &d.solidario}};
    for (const auto& [combo, valor] : siNo)
        if (combo)
            combo->setCurrentText(*valor);
    if (d.sexo == QLatin1String("1"))
        sexo->setCurrentIndex(0);
    else if (d.sexo == QLatin1String("2"))
        sexo->setCurrentIndex(1);
    extran->setCurrentIndex(d.extranjero == QLatin1String("2") ? 0 : 1);
    cb_ext_ciudad->clear();
    // The cities come from the country code in the record, not from the country combo. The city
    // name is set after this, once its list is in place.
    CargaCombo(*cb_ext_ciudad, ListaCiudades(d.paisExt, common::mainConnection()));
    cb_ext_pais->setCurrentText(pais);
    cb_ext_ciudad->setCurrentText(ciudad);
    // Takes apart what lee joins: +56912345678 should give the prefix +569 and the number
    // 12345678. The prefix then selects Movil, and CboTipoF_Click puts +569 back in the label.
    const Telefono eme = SeparaTelefono(d.fonoEmergencia, {QStringLiteral("+562"), QStringLiteral("+569")});
    if (eme.prefijo) {
        CboTipoF->setCurrentIndex(*eme.prefijo == QLatin1String("+569") ? 1 : 0);
        CboTipoF_Click();
    }
    // Must follow CboTipoF_Click, which empties this box when the profile has tipoVaciaNumero set.
    fono_eme->setText(eme.numero);
    SeleccionaTexto(*cmbcomuna, comuna);
    SeleccionaCodigo(*cmb_alucar, d.carneEscolar);
    SeleccionaCodigo(*cmb_eximreg, d.religion);
    SeleccionaCodigo(*cmb_indi, d.indigena);
    SeleccionaCodigo(*cmb_embara, d.embarazo);
    // Runs after the stored code is selected, so that a male student ends on NO whatever the
    // record says.
    embarazoSegunSexo();
    // Needed even though dateChanged updates the age: a student born on the date already shown
    // changes nothing in the box, so no signal fires.
    muestraEdad();
}

// Gathers the record as the panel shows it, without validating or trimming. Coded combos give
// their item data as text, for example 2 for FEMENINO, while the yes/no combos give their caption.
DatosFichaAlumno PanelAlumno::lee() const
{
    DatosFichaAlumno d;
    d.nombres = nombre->text();
    d.apellidoPaterno = ape_pat->text();
    d.apellidoMaterno = ape_mat->text();
    d.nacimiento = fec_nac->date();
    d.sexo = sexo->currentIndex() < 0 ? QString() : sexo->currentData().toString();
    d.extranjero = extran->currentIndex() < 0 ? QString() : extran->currentData().toString();
    d.dni = txt_dni->text();
    d.direccion = direccion->text();
    d.fono = fono->text();
    d.email = email->text();
    d.colegio = clprocede->text();
    d.enfermedades = enfermedades->text();
    d.tratamiento = tratamiento->text();
    d.alergias = alergias->text();
    d.contactoEmergencia = emegencia->text();
    // Label and number are stored as one text: +562 and 21234567 become +56221234567. With no type
    // chosen the label is empty and the number goes alone.
    d.fonoEmergencia = LblTipoT->text() + fono_eme->text();
    d.carneEscolar = cmb_alucar->currentData().toString();
    d.religion = cmb_eximreg->currentData().toString();
    d.indigena = cmb_indi->currentData().toString();
    d.embarazo = cmb_embara->currentData().toString();
    const std::pair<QComboBox*, QString*> siNo[] = {
        {cb_diferencial, &d.diferencial}, {cb_integrado, &d.integrado}, {cb_junaeb, &d.junaeb}, {cb_solidario, &d.solidario}};
    // A yes/no combo missing from the profile leaves its field empty in the result.
    for (const auto& [combo, valor] : siNo)
        if (combo)
            *valor = combo->currentText();
    return d;
}

// Disables both boxes after filling them; no method here enables them again, and limpia does not
// clear them.
void PanelAlumno::fijaRun(const QString& cuerpo, const QString& digito)
{
    txtRut->setText(cuerpo);
    guion->setText(digito);
    txtRut->setEnabled(false);
    guion->setEnabled(false);
}

// Only forces NO for a male student and otherwise leaves the choice alone. The test is on the
// caption, so it must match the text given to the sexo list.
void PanelAlumno::embarazoSegunSexo()
{
    if (sexo->currentText() == QLatin1String("MASCULINO"))
        SeleccionaTexto(*cmb_embara, QStringLiteral("NO"));
}

// The age is worked out against the year of the login session, not today's date, so it changes
// with the year being worked on.
void PanelAlumno::muestraEdad()
{
    edad->setText(QString::number(EdadAdmision(fec_nac->date(), common::loginState().AnnoActual.toInt())));
}

void PanelAlumno::CboTipoF_Click()
{
    // The combo is editable, so its text can be blank even while an index is still selected; both
    // are tested before a prefix is chosen.
    if (CboTipoF->currentIndex() < 0 || CboTipoF->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("Debe Seleccionar Tipo de Teléfono"), platform::Icon::Information,
                         ventana_->windowTitle());
        return;
    }
    // Otherwise the number typed stays: the type only gives its prefix.
    if (perfil_.tipoVaciaNumero)
        fono_eme->clear();
    LblTipoT->setText(CboTipoF->currentText().startsWith(QLatin1Char('F')) ? QStringLiteral("+562") : QStringLiteral("+569"));
}

// Finds the country's code by the name shown, passed as a query parameter because the box accepts
// free text, and lists that country's cities.
void PanelAlumno::cb_ext_pais_Click()
{
    platform::Connection& cn = common::mainConnection();
    const QString codigo = common::TraeDato(QStringLiteral("paises"), QStringLiteral("codigo"), QStringLiteral("pais = ?"),
                                            {cb_ext_pais->currentText()}, cn);
    // Drops the previous country's cities along with any city typed, which would not belong to the
    // new choice.
    cb_ext_ciudad->clear();
    CargaCombo(*cb_ext_ciudad, ListaCiudades(codigo, cn));
}

}  // namespace kalmeo::students
