#include "students/admissions/ui/form_nficha_apoderado.h"

#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/apoderado.h"
#include "students/admissions/ficha.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/form_nficha_docu.h"
#include "students/admissions/ui/form_nficha_inscripcion.h"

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

Form_NFicha_Apoderado::Form_NFicha_Apoderado(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_NFicha_Apoderado"));
    setWindowTitle(QStringLiteral("Asignación o Ingreso de Apoderado"));
    auto caja = [this](const char* nombre, int largo) {
        auto* c = crea<QLineEdit>(this, nombre);
        if (largo > 0)
            common::LimitaCaja(c, largo);
        return c;
    };
    ci_alu = caja("ci_alu", 0);
    cl_nombre = caja("cl_nombre", 0);
    ci_alu->setReadOnly(true);
    cl_nombre->setReadOnly(true);
    ci_apo = caja("ci_apo", 8);
    dig_apo = caja("dig_apo", 1);
    apepat_apo = caja("apepat_apo", 20);
    apemat_apo = caja("apemat_apo", 20);
    nom_apo = caja("nom_apo", 30);
    dir_apo = caja("dir_apo", 100);
    ocu_apo = caja("ocu_apo", 25);
    empresa_apo = caja("empresa_apo", 25);
    fono_apo = caja("fono_apo", 10);
    fonotra_apo = caja("fonotra_apo", 12);
    cel_apo = caja("cel_apo", 9);
    email_apo = caja("email_apo", 40);
    txt_telefono_adicional_1 = caja("txt_telefono_adicional_1", 12);
    txt_telefono_adicional_2 = caja("txt_telefono_adicional_2", 12);
    for (QLineEdit* c : {apepat_apo, apemat_apo, nom_apo, dir_apo, empresa_apo, ocu_apo})
        Mayusculas(c);
    LblTipoF = crea<QLabel>(this, "LblTipoF", QStringLiteral("+569"));
    cmbcomuna_apo = crea<QComboBox>(this, "cmbcomuna_apo");
    cmbeduca_apo = crea<QComboBox>(this, "cmbeduca_apo");
    cmb_apoparen = crea<QComboBox>(this, "cmb_apoparen");
    cmb_apotipo = crea<QComboBox>(this, "cmb_apotipo");
    cmb_apocon = crea<QComboBox>(this, "cmb_apocon");
    Command4 = crea<QPushButton>(this, "Command4", QStringLiteral("&Buscar"));
    Command2[0] = crea<QPushButton>(this, "Command2(0)", QStringLiteral("&Madre"));
    Command2[1] = crea<QPushButton>(this, "Command2(1)", QStringLiteral("&Padre"));
    Command1 = crea<QPushButton>(this, "Command1", QStringLiteral("&Guardar"));
    Command3 = crea<QPushButton>(this, "Command3", QStringLiteral("&Cancelar"));

    auto* r = new QFormLayout;
    auto fila = [this](QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr, QWidget* d = nullptr) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : {a, b, c, d})
            if (w)
                h->addWidget(w);
        return h;
    };
    r->addRow(QStringLiteral("RUN:"), ci_alu);
    r->addRow(QStringLiteral("Alumno:"), cl_nombre);
    auto* rut = fila(ci_apo, new QLabel(QStringLiteral("-"), this), dig_apo, Command4);
    rut->addSpacing(24);
    rut->addWidget(Command2[0]);
    rut->addWidget(Command2[1]);
    rut->addStretch();
    r->addRow(QStringLiteral("RUN.: (*)"), rut);
    r->addRow(QStringLiteral("Apellido Paterno: (*)"), apepat_apo);
    r->addRow(QStringLiteral("Apellido Materno: (*)"), apemat_apo);
    r->addRow(QStringLiteral("Nombres: (*)"), nom_apo);
    r->addRow(QStringLiteral("Dirección: (*)"), dir_apo);
    r->addRow(QStringLiteral("Comuna: (*)"), cmbcomuna_apo);
    r->addRow(QStringLiteral("Nivel Educacional:"), cmbeduca_apo);
    r->addRow(QStringLiteral("Ocupación:"), ocu_apo);
    r->addRow(QStringLiteral("Empresa donde Trabaja:"), empresa_apo);
    r->addRow(QStringLiteral("Fono:"), fono_apo);
    r->addRow(QStringLiteral("Fono Trabajo:"), fonotra_apo);
    auto* celular = fila(LblTipoF, cel_apo);
    celular->addStretch();
    r->addRow(QStringLiteral("Celular: (*)"), celular);
    r->addRow(QStringLiteral("Email: (*)"), email_apo);
    r->addRow(QStringLiteral("Telefono adicional 1"), txt_telefono_adicional_1);
    r->addRow(QStringLiteral("Telefono adicional 2"), txt_telefono_adicional_2);
    auto* parentesco = new QGroupBox(QStringLiteral("Parentesco"), this);
    auto* rp = new QGridLayout(parentesco);
    rp->addWidget(new QLabel(QStringLiteral("Apoderado: (*)"), parentesco), 0, 0);
    rp->addWidget(cmb_apoparen, 0, 1);
    rp->addWidget(new QLabel(QStringLiteral("Tipo Apoderado:"), parentesco), 1, 0);
    rp->addWidget(cmb_apotipo, 1, 1);
    rp->addWidget(new QLabel(QStringLiteral("Convenio:"), parentesco), 2, 0);
    rp->addWidget(cmb_apocon, 2, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(new QLabel(QStringLiteral("El alumno debe tener apoderado. (*) Campos Obligatorios"), this));
    botones->addWidget(Command1);
    botones->addWidget(Command3);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(r);
    todo->addWidget(parentesco);
    todo->addLayout(botones);

    entradaRut = new EntradaRut(
        ci_apo, dig_apo,
        {{QStringLiteral("ADVERTENCIA: EL RUT INGRESADO NO ES VALIDO!!"), QStringLiteral("ADVERTENCIA")}, std::nullopt, true},
        this);
    connect(entradaRut, &EntradaRut::confirmado, this, [this] { Atrapa(this, [this] { Command4_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command4_Click(); }); });
    connect(Command2[0], &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command2_Click(0); }); });
    connect(Command2[1], &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command2_Click(1); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);

    if (auto* hub = qobject_cast<Form_NFicha_Inscripcion*>(common::findWindow(QStringLiteral("Form_NFicha_Inscripcion")))) {
        ci_alu->setText(hub->ci_aluaca);
        cl_nombre->setText(hub->cl_Nombre->text());
    }
    if (ci_alu->text().isEmpty())
        return;
    Atrapa(this, [this] {
        platform::Connection& cn = common::mainConnection();
        CargaCombo(*cmbcomuna_apo, ListaComunas(cn));
        CargaCombo(*cmbeduca_apo, ListaNivelesEducacionales(cn));
        CargaCombo(*cmb_apoparen, ListaParentescos(cn));
        CargaCombo(*cmb_apotipo, ListaTiposApoderado(cn));
        CargaCombo(*cmb_apocon, ListaConvenios(cn));
        cmbcomuna_apo->setCurrentIndex(cmbcomuna_apo->count() > 0 ? 0 : -1);
        cmb_apotipo->setCurrentIndex(cmb_apotipo->count() > 0 ? 0 : -1);
        SeleccionaTexto(*cmb_apocon, QStringLiteral("NINGUNO"));
        cmbeduca_apo->setCurrentIndex(cmbeduca_apo->count() > 3 ? 3 : cmbeduca_apo->count() - 1);
        common::LimitaCajas(QStringLiteral("apoderados"),
                            {{nom_apo, "noms_apo"}, {apepat_apo, "ape1_apo"}, {apemat_apo, "ape2_apo"},
                             {dir_apo, "dir_apo"}, {fono_apo, "fon_c_apo"}, {fonotra_apo, "empresa_fon"},
                             {empresa_apo, "empresa"}, {ocu_apo, "profesio_apo"}, {email_apo, "email"},
                             {txt_telefono_adicional_1, "telefono_adicional_1"},
                             {txt_telefono_adicional_2, "telefono_adicional_2"}},
                            cn);
        Command4_Click();
    });
}

Form_NFicha_Apoderado::~Form_NFicha_Apoderado()
{
    RevisaHub();
}

void Form_NFicha_Apoderado::Command4_Click()
{
    platform::Connection& cn = common::mainConnection();
    QString rut = ArmaRut(ci_apo->text(), dig_apo->text());
    if (ci_apo->text().trimmed().isEmpty() && dig_apo->text().trimmed().isEmpty()) {
        const auto vinculo = LeeVinculoInscripcion(ci_alu->text().trimmed(), cn);
        if (!vinculo)
            return;
        rut = vinculo->rutApo;
        entradaRut->carga(rut);
        SeleccionaTexto(*cmb_apoparen, vinculo->parentesco);
    }
    const auto a = BuscaApoderado(rut, cn);
    if (!a)
        return;
    nom_apo->setText(a->nombres);
    apepat_apo->setText(a->apellido1);
    apemat_apo->setText(a->apellido2);
    dir_apo->setText(a->direccion);
    SeleccionaCodigo(*cmbcomuna_apo, a->comuna);
    fono_apo->setText(a->fono);
    const Telefono celular = SeparaCelular(a->celular);
    if (celular.prefijo)
        LblTipoF->setText(*celular.prefijo);
    cel_apo->setText(celular.numero);
    fonotra_apo->setText(a->fonoTrabajo);
    empresa_apo->setText(a->empresa);
    ocu_apo->setText(a->profesion);
    SeleccionaTexto(*cmbeduca_apo, a->nivelEducacional);
    txt_telefono_adicional_1->setText(a->telefonoAdicional1);
    txt_telefono_adicional_2->setText(a->telefonoAdicional2);
    email_apo->setText(a->email);
    SeleccionaCodigo(*cmb_apocon, QString::number(CodigoConvenio(a->convenio)));
    // A guardian shared with another applicant keeps the type stored for him.
    if (!a->tipoApoderado.trimmed().isEmpty())
        SeleccionaCodigo(*cmb_apotipo, a->tipoApoderado);
}

void Form_NFicha_Apoderado::Command2_Click(int indice)
{
    const RutsPadres padres = LeeRutsPadres(ci_alu->text().trimmed(), common::mainConnection());
    const QString rut = indice == 0 ? padres.madre : padres.padre;
    if (rut.trimmed().isEmpty())
        return;
    entradaRut->carga(rut);
    SeleccionaTexto(*cmb_apoparen, indice == 0 ? QStringLiteral("Madre") : QStringLiteral("Padre"));
    Command4_Click();
}

void Form_NFicha_Apoderado::Command1_Click()
{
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
    f.prefijoCelular = LblTipoF->text();
    f.celular = cel_apo->text();
    f.email = email_apo->text();
    f.telefonoAdicional1 = txt_telefono_adicional_1->text();
    f.telefonoAdicional2 = txt_telefono_adicional_2->text();
    f.tipoApoderado = CodigoElegido(*cmb_apotipo).toInt();
    f.convenio = CodigoElegido(*cmb_apocon).toInt();
    const auto falla = ValidaApoderado(f);
    if (f.celular != cel_apo->text())
        cel_apo->setText(f.celular);
    if (falla) {
        MuestraFalla(this, *falla);
        return;
    }
    if (const auto largo = GuardaApoderado(f, common::mainConnection())) {
        MuestraFalla(this, *largo);
        return;
    }
    platform::msgBox(QStringLiteral("Apoderado guardado con éxito"), platform::Icon::Information, QStringLiteral("Apoderado"));
    close();
}

}  // namespace kalmeo::students
