#include "students/records/ui/form_ficha_alu_apoderado.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ficha.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/records/ficha_alu_editores.h"
#include "students/records/ui/form_ficha_alu.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_Ficha_Alu_Apoderado::Form_Ficha_Alu_Apoderado(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Ficha_Alu_Apoderado"));
    setWindowTitle(QStringLiteral("Apoderado (NO se puede cambiar el RUT)"));
    auto caja = [this](const char* nombre, int largo) {
        auto* c = crea<QLineEdit>(this, nombre);
        if (largo > 0)
            common::LimitaCaja(c, largo);
        return c;
    };
    ci_alu = caja("ci_alu", 11);
    cl_nombre = caja("cl_nombre", 0);
    ci_alu->setReadOnly(true);
    cl_nombre->setReadOnly(true);
    ci_apo = caja("ci_apo", 9);
    dig_apo = caja("dig_apo", 1);
    ci_apo->setEnabled(false);
    dig_apo->setEnabled(false);
    nom_apo = caja("nom_apo", 30);
    apepat_apo = caja("apepat_apo", 20);
    apemat_apo = caja("apemat_apo", 20);
    dir_apo = caja("dir_apo", 100);
    fono_apo = caja("fono_apo", 12);
    cel_apo = caja("cel_apo", 0);
    fonotra_apo = caja("fonotra_apo", 12);
    empresa_apo = caja("empresa_apo", 25);
    ocu_apo = caja("ocu_apo", 25);
    email_apo = caja("email_apo", 40);
    txt_telefono_adicional_1 = caja("txt_telefono_adicional_1", 12);
    txt_telefono_adicional_2 = caja("txt_telefono_adicional_2", 12);
    for (QLineEdit* c : {nom_apo, apepat_apo, dir_apo, empresa_apo, ocu_apo})
        Mayusculas(c);
    LblTipoC = crea<QLabel>(this, "LblTipoC", QStringLiteral("+569"));
    cmbcomuna_apo = crea<QComboBox>(this, "cmbcomuna_apo");
    cmbeduca_apo = crea<QComboBox>(this, "cmbeduca_apo");
    cmb_apoparen = crea<QComboBox>(this, "cmb_apoparen");
    cmb_apotipo = crea<QComboBox>(this, "cmb_apotipo");
    cmb_apocon = crea<QComboBox>(this, "cmb_apocon");
    Command2 = crea<QPushButton>(this, "Command2(0)", QStringLiteral("&Madre"));
    Command4 = crea<QPushButton>(this, "Command4", QStringLiteral("&Buscar"));
    Command4->hide();
    Command1 = crea<QPushButton>(this, "Command1", QStringLiteral("&Aceptar"));
    Command3 = crea<QPushButton>(this, "Command3", QStringLiteral("&Cancelar"));

    auto* cabeza = new QFormLayout;
    cabeza->addRow(QStringLiteral("RUN:"), ci_alu);
    cabeza->addRow(QStringLiteral("Alumno :"), cl_nombre);
    auto* aviso = new QLabel(QStringLiteral("Recuerde que debe tener UN APODERADO"), this);
    aviso->setObjectName(QStringLiteral("Label1"));
    aviso->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* apoderado = new QGroupBox(QStringLiteral("Apoderado"), this);
    auto* fa = new QFormLayout(apoderado);
    auto* rut = new QHBoxLayout;
    rut->addWidget(ci_apo);
    rut->addWidget(new QLabel(QStringLiteral("-"), apoderado));
    rut->addWidget(dig_apo);
    rut->addWidget(Command2);
    rut->addStretch();
    fa->addRow(QStringLiteral("Rut"), rut);
    fa->addRow(QStringLiteral("Nombres"), nom_apo);
    fa->addRow(QStringLiteral("Apellido Paterno"), apepat_apo);
    fa->addRow(QStringLiteral("Apellido Materno"), apemat_apo);
    fa->addRow(QStringLiteral("Dirección"), dir_apo);
    fa->addRow(QStringLiteral("Comuna"), cmbcomuna_apo);
    fa->addRow(QStringLiteral("Fono"), fono_apo);
    auto* celular = new QHBoxLayout;
    celular->addWidget(LblTipoC);
    celular->addWidget(cel_apo);
    fa->addRow(QStringLiteral("Celular"), celular);
    fa->addRow(QStringLiteral("Fono Trabajo"), fonotra_apo);
    fa->addRow(QStringLiteral("Empresa Donde Trabaja"), empresa_apo);
    fa->addRow(QStringLiteral("Ocupación"), ocu_apo);
    fa->addRow(QStringLiteral("Nivel Educacional"), cmbeduca_apo);
    fa->addRow(QStringLiteral("Email"), email_apo);
    fa->addRow(QStringLiteral("Telefono adicional 1"), txt_telefono_adicional_1);
    fa->addRow(QStringLiteral("Telefono adicional 2"), txt_telefono_adicional_2);
    auto* parentesco = new QGroupBox(QStringLiteral("Parentesco"), this);
    auto* fp = new QGridLayout(parentesco);
    fp->addWidget(new QLabel(QStringLiteral("El Apoderado Es:"), parentesco), 0, 0);
    fp->addWidget(cmb_apoparen, 0, 1);
    fp->addWidget(new QLabel(QStringLiteral("Tipo Apoderado"), parentesco), 1, 0);
    fp->addWidget(cmb_apotipo, 1, 1);
    cmb_apocon->hide();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command3);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cabeza);
    todo->addWidget(aviso);
    todo->addWidget(apoderado);
    todo->addWidget(parentesco);
    todo->addLayout(botones);

    connect(Command4, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command4_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command2_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);

    const AlumnoFicha alumno = AlumnoDelHub();
    ci_alu->setText(alumno.run);
    cl_nombre->setText(alumno.nombre);
    if (ci_alu->text().isEmpty())
        return;
    Atrapa(this, [this] {
        platform::Connection& cn = common::mainConnection();
        CargaCombo(*cmbcomuna_apo, ListaComunas(cn));
        CargaCombo(*cmbeduca_apo, ListaNivelesEducacionales(cn));
        CargaCombo(*cmb_apoparen, ListaParentescos(cn));
        CargaCombo(*cmb_apotipo, ListaTiposApoderado(cn));
        CargaCombo(*cmb_apocon, ListaConvenios(cn));
        common::LimitaCajas(QStringLiteral("apoderados"),
                            {{nom_apo, "noms_apo"}, {apepat_apo, "ape1_apo"}, {apemat_apo, "ape2_apo"}, {dir_apo, "dir_apo"},
                             {fono_apo, "fon_c_apo"}, {fonotra_apo, "empresa_fon"}, {empresa_apo, "empresa"},
                             {ocu_apo, "profesio_apo"}, {email_apo, "email"},
                             {txt_telefono_adicional_1, "telefono_adicional_1"},
                             {txt_telefono_adicional_2, "telefono_adicional_2"}},
                            cn);
        limpia();
        Command4_Click();
    });
}

Form_Ficha_Alu_Apoderado::~Form_Ficha_Alu_Apoderado()
{
    RefrescaHub();
}

void Form_Ficha_Alu_Apoderado::limpia()
{
    for (QLineEdit* c : {nom_apo, apepat_apo, apemat_apo, dir_apo, fono_apo, cel_apo, fonotra_apo, empresa_apo, ocu_apo,
                         email_apo, txt_telefono_adicional_1, txt_telefono_adicional_2})
        c->clear();
    cmbcomuna_apo->setCurrentIndex(cmbcomuna_apo->count() > 0 ? 0 : -1);
    cmb_apotipo->setCurrentIndex(cmb_apotipo->count() > 0 ? 0 : -1);
    SeleccionaTexto(*cmb_apocon, QStringLiteral("NINGUNO"));
    cmbeduca_apo->setCurrentIndex(cmbeduca_apo->count() > 3 ? 3 : cmbeduca_apo->count() - 1);
    cargado_.reset();
}

void Form_Ficha_Alu_Apoderado::Command4_Click()
{
    platform::Connection& cn = common::mainConnection();
    QString rut = ArmaRut(ci_apo->text(), dig_apo->text());
    if (ci_apo->text().trimmed().isEmpty() && dig_apo->text().trimmed().isEmpty()) {
        const auto vinculo = UltimoVinculoFicha(ci_alu->text().trimmed(), cn);
        if (!vinculo)
            return;
        rut = vinculo->rutApo;
        ci_apo->setText(rut.left(rut.size() - 2));
        dig_apo->setText(rut.right(1));
        SeleccionaTexto(*cmb_apoparen, vinculo->parentesco);
    }
    const auto a = BuscaApoderado(rut, cn);
    if (!a) {
        // A RUT without a record starts from the defaults: another person's data shown before
        // must not go into the new row.
        limpia();
        return;
    }
    nom_apo->setText(a->nombres);
    apepat_apo->setText(a->apellido1);
    apemat_apo->setText(a->apellido2);
    dir_apo->setText(a->direccion);
    SeleccionaCodigo(*cmbcomuna_apo, a->comuna);
    fono_apo->setText(a->fono);
    cel_apo->setText(SeparaTelefono(a->celular, {QStringLiteral("+569"), QStringLiteral("+562")}).numero);
    fonotra_apo->setText(a->fonoTrabajo);
    empresa_apo->setText(a->empresa);
    ocu_apo->setText(a->profesion);
    SeleccionaTexto(*cmbeduca_apo, a->nivelEducacional);
    email_apo->setText(a->email);
    txt_telefono_adicional_1->setText(a->telefonoAdicional1);
    txt_telefono_adicional_2->setText(a->telefonoAdicional2);
    SeleccionaCodigo(*cmb_apocon, QString::number(CodigoConvenio(a->convenio)));
    SeleccionaTexto(*cmb_apotipo, a->tipoApoderado.trimmed() == QLatin1String("1") ? QStringLiteral("ECONOMICO")
                                                                                    : QStringLiteral("ACADEMICO"));
    cargado_ = a;
}

void Form_Ficha_Alu_Apoderado::Command2_Click()
{
    const auto madre = RutMadreFicha(ci_alu->text().trimmed(), common::mainConnection());
    if (!madre)
        return;
    ci_apo->setText(madre->left(8));
    dig_apo->setText(madre->mid(9, 1));
    SeleccionaTexto(*cmb_apoparen, QStringLiteral("Madre"));
    Command4_Click();
}

void Form_Ficha_Alu_Apoderado::Command1_Click()
{
    if (const auto rechazo = RechazoPerfilFicha(common::loginState().CargoUsuario)) {
        platform::dialogs().message(*rechazo);
        return;
    }
    FormularioApoderado f;
    f.ciAlu = ci_alu->text().trimmed();
    f.cuerpo = ci_apo->text();
    f.digito = dig_apo->text();
    f.nombres = nom_apo->text();
    f.apellidoPaterno = apepat_apo->text();
    f.apellidoMaterno = apemat_apo->text();
    f.direccion = dir_apo->text();
    f.empresa = empresa_apo->text();
    f.ocupacion = ocu_apo->text();
    f.comuna = cmbcomuna_apo->currentText();
    f.nivelEducacional = cmbeduca_apo->currentText();
    f.parentesco = cmb_apoparen->currentText();
    f.fono = fono_apo->text();
    f.fonoTrabajo = fonotra_apo->text();
    f.celular = cel_apo->text();
    f.email = email_apo->text();
    f.telefonoAdicional1 = txt_telefono_adicional_1->text();
    f.telefonoAdicional2 = txt_telefono_adicional_2->text();
    f.tipoApoderado = CodigoElegido(*cmb_apotipo).toInt();
    f.convenio = CodigoElegido(*cmb_apocon).toInt();
    const auto falla = ValidaApoderadoFicha(f);
    dig_apo->setText(f.digito);
    if (f.email != email_apo->text())
        email_apo->setText(f.email);
    if (f.celular != cel_apo->text())
        cel_apo->setText(f.celular);
    if (falla) {
        MuestraFalla(this, *falla);
        return;
    }
    if (const auto otra = GuardaApoderadoFicha(f, cargado_, common::mainConnection())) {
        MuestraFalla(this, *otra);
        return;
    }
    close();
}

}  // namespace kalmeo::students
