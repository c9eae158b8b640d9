#include "students/records/ui/form_ficha_alu_datos.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ficha.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/records/ui/form_ficha_alu.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

void opcionesFicha(QComboBox* combo, std::initializer_list<std::pair<const char*, int>> items)
{
    for (const auto& [texto, dato] : items)
        combo->addItem(QString::fromUtf8(texto), dato);
}

const QDate kNacimientoInicial(2006, 8, 31);

}  // namespace

Form_Ficha_Alu_Datos::Form_Ficha_Alu_Datos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Ficha_Alu_Datos"));
    setWindowTitle(QStringLiteral("Formulario de Edicion Alumno"));
    txtRut = crea<QLineEdit>(this, "txtRut");
    common::LimitaCaja(txtRut, 9);
    guion = crea<QLineEdit>(this, "guion");
    common::LimitaCaja(guion, 1);
    Command3 = crea<QPushButton>(this, "Command3", QStringLiteral("&Buscar"));
    ape_pat = crea<QLineEdit>(this, "ape_pat");
    ape_mat = crea<QLineEdit>(this, "ape_mat");
    nombre = crea<QLineEdit>(this, "nombre");
    fec_nac = crea<QDateEdit>(this, "fec_nac");
    fec_nac->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fec_nac->setMinimumDate(QDate(1980, 1, 1));
    fec_nac->setCalendarPopup(true);
    sexo = crea<QComboBox>(this, "sexo");
    opcionesFicha(sexo, {{"MASCULINO", 1}, {"FEMENINO", 2}});
    edad = crea<QLineEdit>(this, "edad");
    edad->setReadOnly(true);
    extran = crea<QComboBox>(this, "extran");
    opcionesFicha(extran, {{"NO", 2}, {"SI", 1}});
    txt_dni = crea<QLineEdit>(this, "txt_dni");
    cb_ext_pais = crea<QComboBox>(this, "cb_ext_pais");
    cb_ext_pais->setEditable(true);
    cb_ext_ciudad = crea<QComboBox>(this, "cb_ext_ciudad");
    cb_ext_ciudad->setEditable(true);
    direccion = crea<QLineEdit>(this, "direccion");
    cmbcomuna = crea<QComboBox>(this, "cmbcomuna");
    fono = crea<QLineEdit>(this, "fono");
    common::LimitaCaja(fono, 12);
    clprocede = crea<QLineEdit>(this, "clprocede");
    email = crea<QLineEdit>(this, "email");
    enfermedades = crea<QLineEdit>(this, "enfermedades");
    tratamiento = crea<QLineEdit>(this, "tratamiento");
    alergias = crea<QLineEdit>(this, "alergias");
    emegencia = crea<QLineEdit>(this, "emegencia");
    CboTipoF = crea<QComboBox>(this, "CboTipoF");
    CboTipoF->setEditable(true);
    CboTipoF->addItems({QStringLiteral("Fijo"), QStringLiteral("Movil")});
    LblTipoT = crea<QLabel>(this, "LblTipoT");
    fono_eme = crea<QLineEdit>(this, "fono_eme");
    common::LimitaCaja(fono_eme, 8);
    cmb_alucar = crea<QComboBox>(this, "cmb_alucar");
    opcionesFicha(cmb_alucar, {{"SI", -1}, {"NO", 0}});
    cmb_eximreg = crea<QComboBox>(this, "cmb_eximreg");
    opcionesFicha(cmb_eximreg, {{"NO", -1}, {"SI", 0}});
    cmb_indi = crea<QComboBox>(this, "cmb_indi");
    opcionesFicha(cmb_indi, {{"NO", 2}, {"SI", 1}});
    cmb_embara = crea<QComboBox>(this, "cmb_embara");
    opcionesFicha(cmb_embara, {{"NO", 2}, {"SI", 1}});
    cmb_embara->hide();
    cb_solidario = crea<QComboBox>(this, "cb_solidario");
    cb_solidario->setEditable(true);
    cb_integrado = crea<QComboBox>(this, "cb_integrado");
    cb_junaeb = crea<QComboBox>(this, "cb_junaeb");
    cb_diferencial = crea<QComboBox>(this, "cb_diferencial");
    for (QComboBox* c : {cb_diferencial, cb_integrado, cb_junaeb, cb_solidario})
        c->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
    Command1 = crea<QPushButton>(this, "Command1", QStringLiteral("&Grabar"));
    Command2 = crea<QPushButton>(this, "Command2", QStringLiteral("&Cancelar"));
    for (QLineEdit* c : {nombre, ape_pat, ape_mat, direccion, clprocede, enfermedades, tratamiento, alergias, emegencia})
        Mayusculas(c);
    FiltraTeclas(txtRut, [](QChar c) { return c.isDigit() || c == QLatin1Char(' '); });
    Mayusculas(guion);

    auto* personales = new QGroupBox(QStringLiteral("Datos Personales"), this);
    auto* fp = new QFormLayout(personales);
    auto* filaRut = new QHBoxLayout;
    filaRut->addWidget(txtRut);
    filaRut->addWidget(new QLabel(QStringLiteral("-"), personales));
    filaRut->addWidget(guion);
    filaRut->addWidget(Command3);
    filaRut->addStretch();
    fp->addRow(QStringLiteral("RUN:"), filaRut);
    fp->addRow(QStringLiteral("Apellido Paterno:"), ape_pat);
    fp->addRow(QStringLiteral("Apellido Materno:"), ape_mat);
    fp->addRow(QStringLiteral("Nombres:"), nombre);
    fp->addRow(QStringLiteral("Fecha de Nacimiento:"), fec_nac);
    fp->addRow(QStringLiteral("Sexo:"), sexo);
    fp->addRow(QStringLiteral("Edad : (Al 30 de Junio)"), edad);
    fp->addRow(QStringLiteral("Extranjero:"), extran);
    fp->addRow(QStringLiteral("Pasaporte o DNI:"), txt_dni);
    fp->addRow(QStringLiteral("Pais Origen:"), cb_ext_pais);
    fp->addRow(QStringLiteral("Ciudad Origen:"), cb_ext_ciudad);
    auto* dir = new QGroupBox(QStringLiteral("Dirección"), this);
    auto* fd = new QFormLayout(dir);
    fd->addRow(QStringLiteral("Dirección:"), direccion);
    fd->addRow(QStringLiteral("Comuna:"), cmbcomuna);
    fd->addRow(QStringLiteral("Fono:"), fono);
    fd->addRow(QStringLiteral("Colegio de cual procede:"), clprocede);
    fd->addRow(QStringLiteral("E-Mail:"), email);
    auto* salud = new QGroupBox(QStringLiteral("Enfermedades, Tratamientos y Emergencia"), this);
    auto* fs = new QFormLayout(salud);
    fs->addRow(QStringLiteral("Enfermedades que tiene o ha tenido:"), enfermedades);
    fs->addRow(QStringLiteral("Tratamiento a seguir:"), tratamiento);
    fs->addRow(QStringLiteral("Especificar alergias si tiene:"), alergias);
    fs->addRow(QStringLiteral("En caso de emergencia:"), emegencia);
    fs->addRow(QStringLiteral("Tipo de Fono:"), CboTipoF);
    auto* filaEme = new QHBoxLayout;
    filaEme->addWidget(LblTipoT);
    filaEme->addWidget(fono_eme);
    fs->addRow(QStringLiteral("Fono:"), filaEme);
    auto* otros = new QGroupBox(QStringLiteral("Otros Antecedentes"), this);
    auto* fo = new QFormLayout(otros);
    fo->addRow(QStringLiteral("Solicita Carné Escolar"), cmb_alucar);
    fo->addRow(QStringLiteral(" Formulario de Eximisión de Religión"), cmb_eximreg);
    fo->addRow(QStringLiteral("Alumno(a) Indígena"), cmb_indi);
    fo->addRow(QStringLiteral("Chile Solidario"), cb_solidario);
    fo->addRow(QStringLiteral("Alumno Integrado"), cb_integrado);
    fo->addRow(QStringLiteral("JUNAEB"), cb_junaeb);
    fo->addRow(QStringLiteral("Grupo Diferencial"), cb_diferencial);
    auto* rejilla = new QGridLayout;
    rejilla->addWidget(personales, 0, 0, 2, 1);
    rejilla->addWidget(dir, 0, 1);
    rejilla->addWidget(salud, 1, 1);
    rejilla->addWidget(otros, 2, 0, 1, 2);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(Command1);
    pie->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addLayout(pie);

    entradaRut = new EntradaRut(
        txtRut, guion,
        {{QStringLiteral("ADVERTENCIA: EL RUT INGRESADO NO ES VALIDO!!"), QStringLiteral("ADVERTENCIA")}, std::nullopt, true},
        this);
    connect(entradaRut, &EntradaRut::confirmado, this, [this] { Atrapa(this, [this] { Command3_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command3_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(CboTipoF, &QComboBox::activated, this, [this] { CboTipoF_Click(); });
    connect(cb_ext_pais, &QComboBox::activated, this, [this] { Atrapa(this, [this] { cb_ext_pais_Click(); }); });
    connect(fec_nac, &QDateEdit::dateChanged, this, [this] { muestraEdad(); });

    Atrapa(this, [this] {
        platform::Connection& cn = common::mainConnection();
        CargaCombo(*cmbcomuna, ListaComunas(cn));
        CargaCombo(*cb_ext_pais, ListaPaises(cn));
        common::LimitaCajas(QStringLiteral("postulantes"),
                            {{ape_pat, "ape_pat_alu"}, {ape_mat, "ape_mat_alu"}, {nombre, "nom_alu"}, {txt_dni, "dni"},
                             {direccion, "dire_alu"}, {email, "email_alu"}, {clprocede, "col_procedencia_alu"},
                             {enfermedades, "enfermedades_alu"}, {tratamiento, "tratamiento_Alu"},
                             {alergias, "alergico_a_alu"}, {emegencia, "contacto_emergencia_alu"}},
                            cn);
    });
    limpia();

    const QString run = AlumnoDelHub().run;
    if (run.size() > 9) {
        txtRut->setText(run.left(run.size() == 11 ? 9 : 8));
        guion->setText(run.mid(run.size() == 10 ? 9 : 10, 1));
        txtRut->setEnabled(false);
        guion->setEnabled(false);
        Atrapa(this, [this] { Command3_Click(); });
    }
}

Form_Ficha_Alu_Datos::~Form_Ficha_Alu_Datos()
{
    RefrescaHub();
}

void Form_Ficha_Alu_Datos::limpia()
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
        c->setCurrentIndex(-1);
    edad->clear();
}

void Form_Ficha_Alu_Datos::muestraEdad()
{
    edad->setText(QString::number(EdadAdmision(fec_nac->date(), common::loginState().AnnoActual.toInt())));
}

void Form_Ficha_Alu_Datos::CboTipoF_Click()
{
    if (CboTipoF->currentIndex() < 0 || CboTipoF->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("Debe Seleccionar Tipo de Teléfono"), platform::Icon::Information, windowTitle());
        return;
    }
    fono_eme->clear();
    LblTipoT->setText(CboTipoF->currentText().startsWith(QLatin1Char('F')) ? QStringLiteral("+562") : QStringLiteral("+569"));
}

void Form_Ficha_Alu_Datos::cb_ext_pais_Click()
{
    platform::Connection& cn = common::mainConnection();
    const QString codigo = common::TraeDato(QStringLiteral("paises"), QStringLiteral("codigo"), QStringLiteral("pais = ?"),
                                            {cb_ext_pais->currentText()}, cn);
    cb_ext_ciudad->clear();
    CargaCombo(*cb_ext_ciudad, ListaCiudades(codigo, cn));
}

void Form_Ficha_Alu_Datos::Command3_Click()
{
    run_.clear();
    cargado_.reset();
    const QString run = ArmaRut(txtRut->text(), guion->text());
    platform::Connection& cn = common::mainConnection();
    const BusquedaFichaDatos b = BuscaFichaDatos(run, cn);
    if (b.resultado == BusquedaFichaDatos::NoVigente) {
        platform::dialogs().message(MensajeNoVigenteFicha());
        txtRut->clear();
        guion->clear();
        // Closing from inside the constructor would leave the opener a dead window: close once the
        // event loop runs.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    run_ = run;
    // A RUN without a record starts from an empty window: nothing of the student shown before may
    // go into the new row.
    limpia();
    if (b.resultado == BusquedaFichaDatos::Nuevo)
        return;
    const DatosFichaAlumno& d = b.datos;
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
    if (d.nacimiento.isValid())
        fec_nac->setDate(d.nacimiento);
    cb_diferencial->setCurrentText(d.diferencial);
    cb_integrado->setCurrentText(d.integrado);
    cb_junaeb->setCurrentText(d.junaeb);
    cb_solidario->setCurrentText(d.solidario);
    if (d.sexo == QLatin1String("1"))
        sexo->setCurrentIndex(0);
    else if (d.sexo == QLatin1String("2"))
        sexo->setCurrentIndex(1);
    extran->setCurrentIndex(d.extranjero == QLatin1String("2") ? 0 : 1);
    CargaCombo(*cb_ext_ciudad, ListaCiudades(d.paisExt, cn));
    cb_ext_pais->setCurrentText(b.nombrePais);
    cb_ext_ciudad->setCurrentText(b.nombreCiudad);
    const Telefono eme = SeparaTelefono(d.fonoEmergencia, {QStringLiteral("+562"), QStringLiteral("+569")});
    if (eme.prefijo) {
        LblTipoT->setText(*eme.prefijo);
        CboTipoF->setCurrentIndex(*eme.prefijo == QLatin1String("+569") ? 1 : 0);
        CboTipoF_Click();
    }
    fono_eme->setText(eme.numero);
    SeleccionaTexto(*cmbcomuna, b.nombreComuna);
    SeleccionaCodigo(*cmb_alucar, d.carneEscolar);
    SeleccionaCodigo(*cmb_eximreg, d.religion);
    SeleccionaCodigo(*cmb_indi, d.indigena);
    SeleccionaCodigo(*cmb_embara, d.embarazo);
    if (sexo->currentText() == QLatin1String("MASCULINO"))
        SeleccionaTexto(*cmb_embara, QStringLiteral("NO"));
    muestraEdad();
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

DatosFichaAlumno Form_Ficha_Alu_Datos::leeVentana()
{
    platform::Connection& cn = common::mainConnection();
    DatosFichaAlumno d;
    d.nombres = nombre->text();
    d.apellidoPaterno = ape_pat->text();
    d.apellidoMaterno = ape_mat->text();
    d.nacimiento = fec_nac->date();
    d.sexo = sexo->currentIndex() < 0 ? QString() : sexo->currentData().toString();
    d.extranjero = extran->currentIndex() < 0 ? QString() : extran->currentData().toString();
    d.dni = txt_dni->text();
    d.paisExt = common::TraeDato(QStringLiteral("paises"), QStringLiteral("codigo"), QStringLiteral("pais = ?"),
                                 {cb_ext_pais->currentText()}, cn);
    d.ciudadExt = common::TraeDato(QStringLiteral("ciudades"), QStringLiteral("idciudades"), QStringLiteral("ciudad = ?"),
                                   {cb_ext_ciudad->currentText()}, cn);
    d.direccion = direccion->text();
    d.codGeo = cmbcomuna->currentIndex() < 0 ? QString() : CodigoComuna(cmbcomuna->currentText(), cn);
    d.fono = fono->text();
    d.email = email->text();
    d.colegio = clprocede->text();
    d.enfermedades = enfermedades->text();
    d.tratamiento = tratamiento->text();
    d.alergias = alergias->text();
    d.contactoEmergencia = emegencia->text();
    d.fonoEmergencia = LblTipoT->text() + fono_eme->text();
    d.carneEscolar = cmb_alucar->currentData().toString();
    d.religion = cmb_eximreg->currentData().toString();
    d.indigena = cmb_indi->currentData().toString();
    d.embarazo = cmb_embara->currentData().toString();
    d.diferencial = cb_diferencial->currentText();
    d.integrado = cb_integrado->currentText();
    d.junaeb = cb_junaeb->currentText();
    d.solidario = cb_solidario->currentText();
    return d;
}

void Form_Ficha_Alu_Datos::Command1_Click()
{
    if (const auto rechazo = RechazoPerfilFicha(common::loginState().CargoUsuario)) {
        platform::dialogs().message(*rechazo);
        return;
    }
    if (sexo->currentText() == QLatin1String("MASCULINO"))
        SeleccionaTexto(*cmb_embara, QStringLiteral("NO"));
    FormularioFichaDatos f;
    f.cuerpo = txtRut->text();
    f.comuna = cmbcomuna->currentText();
    f.numeroEmergencia = fono_eme->text();
    f.datos = leeVentana();
    const auto falla = ValidaFichaDatos(f);
    if (f.datos.email != email->text())
        email->clear();
    if (falla) {
        MuestraFalla(this, *falla);
        return;
    }
    if (run_.isEmpty()) {
        platform::msgBox(QStringLiteral("Debe buscar el alumno antes de grabar"), platform::Icon::Information);
        txtRut->setFocus();
        return;
    }
    const ResultadoFichaDatos r =
        GuardaFichaDatos(run_, cargado_, f.datos, common::loginState().UsuarioActual, common::mainConnection());
    if (r.falla) {
        MuestraFalla(this, *r.falla);
        return;
    }
    EntregaAlumnoAlHub(run_, r.nombreHub);
    close();
}

}  // namespace kalmeo::students
