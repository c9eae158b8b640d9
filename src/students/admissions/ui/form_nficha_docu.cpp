#include "students/admissions/ui/form_nficha_docu.h"

#include "common/lookups.h"
#include "common/ui/window_opener.h"
#include "students/admissions/inscripcion.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/form_nficha_inscripcion.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

void RevisaHub()
{
    if (auto* hub = qobject_cast<Form_NFicha_Inscripcion*>(common::findWindow(QStringLiteral("Form_NFicha_Inscripcion"))))
        Atrapa(hub, [hub] { hub->Command1_Click(); });
}

Form_Nficha_Docu::Form_Nficha_Docu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Nficha_Docu"));
    setWindowTitle(QStringLiteral("Recepción de Documentos"));
    ci_alu = crea<QLineEdit>(this, "ci_alu");
    cl_nombre = crea<QLineEdit>(this, "cl_nombre");
    ci_alu->setReadOnly(true);
    cl_nombre->setReadOnly(true);
    auto* recibir = new QGroupBox(QStringLiteral("Documentos a Recibir"), this);
    che_cer_nac = crea<QCheckBox>(recibir, "che_cer_nac", QStringLiteral(" Certificado de Nacimiento"));
    che_notas = crea<QCheckBox>(recibir, "che_notas", QStringLiteral("Informe de Notas Parciales"));
    che_ult_cur = crea<QCheckBox>(recibir, "che_ult_cur", QStringLiteral("Certificado de Estudio Ultimo Curso Realizado"));
    che_fotos = crea<QCheckBox>(recibir, "che_fotos", QStringLiteral("Fotos"));
    auto* cajaRecibir = new QVBoxLayout(recibir);
    for (QCheckBox* c : {che_cer_nac, che_notas, che_ult_cur, che_fotos})
        cajaRecibir->addWidget(c);
    auto* otros = new QGroupBox(QStringLiteral("Otros Documentos"), this);
    che_doc_her = crea<QCheckBox>(otros, "che_doc_her",
                                  QStringLiteral("Documentos de Certificación de Descuento por Hermano"));
    (new QVBoxLayout(otros))->addWidget(che_doc_her);
    Command1 = crea<QPushButton>(this, "Command1", QStringLiteral("&Recibir y Guardar"));
    auto* datos = new QFormLayout;
    datos->addRow(QStringLiteral("RUN:"), ci_alu);
    datos->addRow(QStringLiteral("Alumno:"), cl_nombre);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(datos);
    todo->addWidget(recibir);
    todo->addWidget(otros);
    todo->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });

    if (auto* hub = qobject_cast<Form_NFicha_Inscripcion*>(common::findWindow(QStringLiteral("Form_NFicha_Inscripcion")))) {
        ci_alu->setText(hub->ci_aluaca);
        cl_nombre->setText(hub->cl_Nombre->text());
    }
    if (!ci_alu->text().isEmpty()) {
        Atrapa(this, [this] {
            if (const auto marcas = LeeDocumentos(ci_alu->text(), common::mainConnection())) {
                che_cer_nac->setChecked(marcas->nacimiento);
                che_notas->setChecked(marcas->notas);
                che_ult_cur->setChecked(marcas->ultimoCurso);
                che_fotos->setChecked(marcas->fotos);
                che_doc_her->setChecked(marcas->hermano);
            }
        });
    }
}

Form_Nficha_Docu::~Form_Nficha_Docu()
{
    RevisaHub();
    if (QWidget* hub = common::findWindow(QStringLiteral("Form_NFicha_Inscripcion"))) {
        hub->setEnabled(true);
        hub->raise();
    }
}

void Form_Nficha_Docu::Command1_Click()
{
    data::MarcasDocumentos m;
    m.nacimiento = che_cer_nac->isChecked();
    m.notas = che_notas->isChecked();
    m.ultimoCurso = che_ult_cur->isChecked();
    m.fotos = che_fotos->isChecked();
    m.hermano = che_doc_her->isChecked();
    students::GuardaDocumentos(ci_alu->text(), m, common::mainConnection());
    close();
}

}  // namespace kalmeo::students
