#include "students/admissions/ui/form_nficha_alumno.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/alumno.h"
#include "students/admissions/ficha.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/form_nficha_inscripcion.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

Form_NFicha_Inscripcion* hub()
{
    return qobject_cast<Form_NFicha_Inscripcion*>(common::findWindow(QStringLiteral("Form_NFicha_Inscripcion")));
}

void opciones(QComboBox* combo, std::initializer_list<std::pair<const char*, int>> items, int elegido)
{
    for (const auto& [texto, dato] : items)
        combo->addItem(QString::fromUtf8(texto), dato);
    combo->setCurrentIndex(elegido);
}

}  // namespace

Form_NFicha_Alumno::Form_NFicha_Alumno(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_NFicha_Alumno"));
    setWindowTitle(QStringLiteral("Datos de Alumno"));
    txtRut = crea<QLineEdit>(this, "txtRut");
    common::LimitaCaja(txtRut, 9);
    guion = crea<QLineEdit>(this, "guion");
    ape_pat = crea<QLineEdit>(this, "ape_pat");
    ape_mat = crea<QLineEdit>(this, "ape_mat");
    nombre = crea<QLineEdit>(this, "nombre");
    fec_nac = crea<QDateEdit>(this, "fec_nac");
    fec_nac->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fec_nac->setMinimumDate(QDate(1985, 1, 1));
    fec_nac->setCalendarPopup(true);
    fec_nac->setDate(QDate(2006, 8, 31));
    edad = crea<QLineEdit>(this, "edad");
    // Only shown: whatever is typed there gives way to the computed age.
    edad->setReadOnly(true);
    sexo = crea<QComboBox>(this, "sexo");
    opciones(sexo, {{"MASCULINO", 1}, {"FEMENINO", 2}}, -1);
    extran = crea<QComboBox>(this, "extran");
    opciones(extran, {{"NO", 2}, {"SI", 1}}, 0);
    cbxAgno = crea<QComboBox>(this, "cbxAgno");
    cbxAgno->setEditable(true);
    for (int a = 2021; a <= QDate::currentDate().year() + 1; ++a)
        cbxAgno->addItem(QString::number(a));
    cbxAgno->setCurrentIndex(-1);
    DTPicker1 = crea<QDateEdit>(this, "DTPicker1");
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker1->setDate(QDate::currentDate());
    DTPicker1->setEnabled(false);
    cb_ext_pais = crea<QComboBox>(this, "cb_ext_pais");
    cb_ext_pais->setEditable(true);
    cb_ext_ciudad = crea<QComboBox>(this, "cb_ext_ciudad");
    cb_ext_ciudad->setEditable(true);
    txt_dni = crea<QLineEdit>(this, "txt_dni");
    Command3 = crea<QPushButton>(this, "Command3", QStringLiteral("&Buscar"));
    Command3->hide();
    direccion = crea<QLineEdit>(this, "direccion");
    cmbcomuna = crea<QComboBox>(this, "cmbcomuna");
    region = crea<QLineEdit>(this, "region");
    region->setText(QStringLiteral("SANTIAGO"));
    fono = crea<QLineEdit>(this, "fono");
    common::LimitaCaja(fono, 12);
    email = crea<QLineEdit>(this, "email");
    clprocede = crea<QLineEdit>(this, "clprocede");
    enfermedades = crea<QLineEdit>(this, "enfermedades");
    tratamiento = crea<QLineEdit>(this, "tratamiento");
    alergias = crea<QLineEdit>(this, "alergias");
    emegencia = crea<QLineEdit>(this, "emegencia");
    CboTipoF = crea<QComboBox>(this, "CboTipoF");
    CboTipoF->setEditable(true);
    CboTipoF->addItems({QStringLiteral("Fijo"), QStringLiteral("Movil")});
    CboTipoF->setCurrentIndex(-1);
    LblTipoT = crea<QLabel>(this, "LblTipoT");
    fono_eme = crea<QLineEdit>(this, "fono_eme");
    common::LimitaCaja(fono_eme, 8);
    cmb_alucar = crea<QComboBox>(this, "cmb_alucar");
    opciones(cmb_alucar, {{"SI", -1}, {"NO", 0}}, 1);
    cmb_eximreg = crea<QComboBox>(this, "cmb_eximreg");
    opciones(cmb_eximreg, {{"NO", -1}, {"SI", 0}}, 0);
    cmb_indi = crea<QComboBox>(this, "cmb_indi");
    opciones(cmb_indi, {{"NO", 2}, {"SI", 1}}, 0);
    cmb_embara = crea<QComboBox>(this, "cmb_embara");
    opciones(cmb_embara, {{"NO", 2}, {"SI", 1}}, 0);
    cmb_embara->hide();
    Command1 = crea<QPushButton>(this, "Command1", QStringLiteral("&Guardar"));
    Command2 = crea<QPushButton>(this, "Command2", QStringLiteral("&Cancelar"));
    for (QLineEdit* c : {ape_pat, ape_mat, nombre, direccion, region, clprocede, enfermedades, tratamiento, alergias, emegencia})
        Mayusculas(c);

    auto* personales = new QGroupBox(QStringLiteral("Datos Personales"), this);
    auto* fp = new QFormLayout(personales);
    auto* filaRut = new QHBoxLayout;
    filaRut->addWidget(txtRut);
    filaRut->addWidget(new QLabel(QStringLiteral("-"), personales));
    filaRut->addWidget(guion);
    filaRut->addStretch();
    fp->addRow(QStringLiteral("RUN: *"), filaRut);
    fp->addRow(QStringLiteral("Apellido Paterno: *"), ape_pat);
    fp->addRow(QStringLiteral("Apellido Materno: *"), ape_mat);
    fp->addRow(QStringLiteral("Nombres: *"), nombre);
    fp->addRow(QStringLiteral("Fecha de Nacimiento: *"), fec_nac);
    fp->addRow(QStringLiteral("Edad: (Al 30 de Junio)"), edad);
    fp->addRow(QStringLiteral("Sexo: *"), sexo);
    fp->addRow(QStringLiteral("Extranjero: *"), extran);
    fp->addRow(QStringLiteral("Año al que Postula: *"), cbxAgno);
    fp->addRow(QStringLiteral("Fecha de Postulaciòn: *"), DTPicker1);
    fp->addRow(QStringLiteral("Pais Origen:"), cb_ext_pais);
    fp->addRow(QStringLiteral("Ciudad Origen:"), cb_ext_ciudad);
    fp->addRow(QStringLiteral("Pasaporte o DNI:"), txt_dni);
    auto* dir = new QGroupBox(QStringLiteral("Dirección"), this);
    auto* fd = new QFormLayout(dir);
    fd->addRow(QStringLiteral("Dirección: *"), direccion);
    fd->addRow(QStringLiteral("Comuna: *"), cmbcomuna);
    fd->addRow(QStringLiteral("Provincia: *"), region);
    fd->addRow(QStringLiteral("Fono: *"), fono);
    fd->addRow(QStringLiteral("E-Mail:"), email);
    fd->addRow(QStringLiteral("Colegio de procedencia:"), clprocede);
    auto* salud = new QGroupBox(QStringLiteral("Enfermedades y Tratamientos"), this);
    auto* fs = new QFormLayout(salud);
    fs->addRow(QStringLiteral("Enfermedades que tiene o ha tenido:"), enfermedades);
    fs->addRow(QStringLiteral("Tratamiento a Seguir:"), tratamiento);
    fs->addRow(QStringLiteral("Alergias que Tiene:"), alergias);
    fs->addRow(QStringLiteral("En Caso de Emergencia llamar a: *"), emegencia);
    fs->addRow(QStringLiteral("Tipo de Fono: *"), CboTipoF);
    auto* filaEme = new QHBoxLayout;
    filaEme->addWidget(LblTipoT);
    filaEme->addWidget(fono_eme);
    fs->addRow(QStringLiteral("Fono: *"), filaEme);
    auto* otros = new QGroupBox(QStringLiteral("Otros Antecedentes"), this);
    auto* fo = new QFormLayout(otros);
    fo->addRow(QStringLiteral("Solicita Carné Escolar"), cmb_alucar);
    fo->addRow(QStringLiteral("Eximisión de Religión"), cmb_eximreg);
    fo->addRow(QStringLiteral("Alumno(a) Indígena"), cmb_indi);
    auto* rejilla = new QGridLayout;
    rejilla->addWidget(personales, 0, 0, 2, 1);
    rejilla->addWidget(dir, 0, 1);
    rejilla->addWidget(salud, 1, 1);
    rejilla->addWidget(otros, 2, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QStringLiteral("Recuerde que este es un proceso de inscripción, por lo que no tendrá acceso a "
                                             "alumnos ya matriculados en el año actual. (*) Campos Obligatorios"),
                              this));
    pie->addWidget(Command1);
    pie->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addLayout(pie);

    entradaRut = new EntradaRut(txtRut, guion,
                                {{QStringLiteral("El RUT ingresado no es válido."), QStringLiteral("Atención")},
                                 platform::MessageRequest{QStringLiteral("El dígito verificador no es válido."),
                                                          QStringLiteral("Atención")},
                                 false},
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
        cmbcomuna->setCurrentIndex(-1);
        CargaCombo(*cb_ext_pais, ListaPaises(cn));
        cb_ext_pais->setCurrentIndex(-1);
        common::LimitaCajas(QStringLiteral("postulantes"),
                            {{ape_pat, "ape_pat_alu"}, {ape_mat, "ape_mat_alu"}, {nombre, "nom_alu"},
                             {cbxAgno, "agno_postulacion"}, {txt_dni, "dni"}, {direccion, "dire_alu"},
                             {fono, "fon_alu"}, {email, "email_alu"}, {clprocede, "col_procedencia_alu"},
                             {enfermedades, "enfermedades_alu"}, {tratamiento, "tratamiento_Alu"},
                             {alergias, "alergico_a_alu"}, {emegencia, "contacto_emergencia_alu"}},
                            cn);
    });
    if (Form_NFicha_Inscripcion* h = hub(); h && h->ci_aluaca.size() > 9) {
        txtRut->setText(h->ci_aluaca.left(h->ci_aluaca.size() - 2));
        guion->setText(h->ci_aluaca.right(1));
        txtRut->setEnabled(false);
        guion->setEnabled(false);
        Atrapa(this, [this] { Command3_Click(); });
    }
}

void Form_NFicha_Alumno::muestraEdad()
{
    edad->setText(QString::number(EdadAl(fec_nac->date(), QDate(common::loginState().AnnoActual.toInt(), 6, 30))));
}

void Form_NFicha_Alumno::CboTipoF_Click()
{
    if (CboTipoF->currentIndex() < 0 || CboTipoF->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("Debe Seleccionar Tipo de Teléfono"), platform::Icon::Information, windowTitle());
        return;
    }
    // The number typed stays: the type only gives its prefix.
    LblTipoT->setText(CboTipoF->currentText().startsWith(QLatin1Char('F')) ? QStringLiteral("+562") : QStringLiteral("+569"));
}

void Form_NFicha_Alumno::cb_ext_pais_Click()
{
    platform::Connection& cn = common::mainConnection();
    const QString codigo = common::TraeDato(QStringLiteral("paises"), QStringLiteral("codigo"), QStringLiteral("pais = ?"),
                                            {cb_ext_pais->currentText()}, cn);
    cb_ext_ciudad->clear();
    CargaCombo(*cb_ext_ciudad, ListaCiudades(codigo, cn));
}

void Form_NFicha_Alumno::Command3_Click()
{
    ci_busqueda = ArmaRut(txtRut->text(), guion->text());
    existe_postulante = false;
    platform::Connection& cn = common::mainConnection();
    const BusquedaAlumno b = BuscaAlumno(ci_busqueda, common::loginState().AnnoActual.toInt(), cn);
    if (b.resultado == BusquedaAlumno::Matriculado) {
        platform::dialogs().message(MensajeMatriculado());
        txtRut->clear();
        guion->clear();
        return;
    }
    if (b.resultado == BusquedaAlumno::Nuevo)
        return;
    existe_postulante = true;
    const data::FilaAlumno& f = b.fila;
    nombre->setText(f.nombres);
    ape_pat->setText(f.apellidoPaterno);
    ape_mat->setText(f.apellidoMaterno);
    if (f.nacimiento.isValid())
        fec_nac->setDate(f.nacimiento);
    if (f.sexo == 1)
        sexo->setCurrentIndex(0);
    else if (f.sexo == 2)
        sexo->setCurrentIndex(1);
    extran->setCurrentIndex(f.extranjero == 2 ? 0 : 1);
    cb_ext_ciudad->clear();
    CargaCombo(*cb_ext_ciudad, ListaCiudades(f.paisExt, cn));
    cb_ext_pais->setCurrentText(b.nombrePais);
    cb_ext_ciudad->setCurrentText(b.nombreCiudad);
    txt_dni->setText(f.dni);
    direccion->setText(f.direccion);
    fono->setText(f.fono);
    email->setText(f.email);
    clprocede->setText(f.colegioProcedencia);
    enfermedades->setText(f.enfermedades);
    tratamiento->setText(f.tratamiento);
    alergias->setText(f.alergias);
    emegencia->setText(f.contactoEmergencia);
    const Telefono eme = SeparaTelefono(f.fonoEmergencia, {QStringLiteral("+562"), QStringLiteral("+569")});
    if (eme.prefijo) {
        CboTipoF->setCurrentIndex(*eme.prefijo == QLatin1String("+569") ? 1 : 0);
        CboTipoF_Click();
    }
    fono_eme->setText(eme.numero);
    cbxAgno->setCurrentText(f.agnoPostulacion);
    SeleccionaTexto(*cmbcomuna, b.nombreComuna);
    SeleccionaCodigo(*cmb_alucar, QString::number(f.carneEscolar));
    SeleccionaCodigo(*cmb_eximreg, QString::number(f.religion));
    SeleccionaCodigo(*cmb_indi, f.indigena);
    SeleccionaCodigo(*cmb_embara, f.embarazo);
    if (sexo->currentText() == QLatin1String("MASCULINO"))
        SeleccionaCodigo(*cmb_embara, QStringLiteral("2"));
    muestraEdad();
}

void Form_NFicha_Alumno::Command1_Click()
{
    // A RUN changed without its check digit being confirmed again was never searched: search it now,
    // and save only when it is new, so nothing is written under a RUN that is not the one on screen.
    if (!txtRut->text().trimmed().isEmpty() && ArmaRut(txtRut->text(), guion->text()) != ci_busqueda) {
        if (!DigitoCorrecto(txtRut->text(), guion->text())) {
            entradaRut->saleDeDigito();
            return;
        }
        Command3_Click();
        if (existe_postulante || txtRut->text().isEmpty())
            return;
    }
    if (sexo->currentText() == QLatin1String("MASCULINO"))
        SeleccionaCodigo(*cmb_embara, QStringLiteral("2"));
    FormularioAlumno v;
    v.cuerpo = txtRut->text();
    v.tipoFonoElegido = CboTipoF->currentIndex() >= 0 && !CboTipoF->currentText().isEmpty() && !LblTipoT->text().isEmpty();
    v.nombres = nombre->text();
    v.apellidoPaterno = ape_pat->text();
    v.apellidoMaterno = ape_mat->text();
    v.direccion = direccion->text();
    v.fono = fono->text();
    v.sexo = sexo->currentText();
    v.extranjero = extran->currentText();
    v.comuna = cmbcomuna->currentText();
    v.contacto = emegencia->text();
    v.fonoEmergencia = fono_eme->text();
    v.agno = cbxAgno->currentText();
    v.email = email->text();
    const RevisionAlumno r = ValidaAlumno(v);
    if (r.falla) {
        MuestraFalla(this, *r.falla);
        return;
    }
    if (r.preguntaCorreo && platform::dialogs().message(PreguntaCorreo()) == platform::Answer::Yes) {
        email->setFocus();
        return;
    }
    data::FilaAlumno f;
    f.ciAlu = ci_busqueda;
    f.nombres = nombre->text();
    f.apellidoPaterno = ape_pat->text();
    f.apellidoMaterno = ape_mat->text();
    f.nacimiento = fec_nac->date();
    f.sexo = sexo->currentData().toInt();
    f.extranjero = extran->currentData().toInt();
    f.direccion = direccion->text();
    f.fono = fono->text();
    f.email = email->text();
    f.colegioProcedencia = clprocede->text();
    f.enfermedades = enfermedades->text();
    f.tratamiento = tratamiento->text();
    f.alergias = alergias->text();
    f.contactoEmergencia = emegencia->text();
    f.fonoEmergencia = LblTipoT->text() + fono_eme->text();
    f.carneEscolar = cmb_alucar->currentData().toInt();
    f.indigena = cmb_indi->currentData().toString();
    f.religion = cmb_eximreg->currentData().toInt();
    f.agnoPostulacion = cbxAgno->currentText();
    f.fechaInscripcion = QDate::currentDate();
    f.embarazo = cmb_embara->currentData().toString();
    f.dni = txt_dni->text();
    const ResultadoGuardaAlumno resultado =
        GuardaAlumno(f, existe_postulante, common::loginState().AnnoActual.toInt(), common::loginState().UsuarioActual,
                     cmbcomuna->currentText(), cb_ext_ciudad->currentText(), cb_ext_pais->currentText(),
                     common::mainConnection());
    if (resultado.rechazo) {
        MuestraFalla(this, {{*resultado.rechazo}, resultado.control});
        return;
    }
    if (Form_NFicha_Inscripcion* h = hub())
        h->muestraAlumno(ci_busqueda, nombre->text() + QLatin1Char(' ') + ape_pat->text() + QLatin1Char(' ') + ape_mat->text());
    close();
}

}  // namespace kalmeo::students
