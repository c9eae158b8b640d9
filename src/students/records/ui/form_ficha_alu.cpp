#include "students/records/ui/form_ficha_alu.h"

#include "common/lookups.h"
#include "common/ui/centrado.h"
#include "common/login_state.h"
#include "common/ui/anchos.h"
#include "common/ui/informes.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/proceso.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/records/ficha_alu.h"
#include "students/records/ficha_alu_editores.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

Form_Ficha_Alu* hubFicha()
{
    return qobject_cast<Form_Ficha_Alu*>(common::findWindow(QStringLiteral("Form_Ficha_Alu")));
}

}  // namespace

AlumnoFicha AlumnoDelHub()
{
    if (Form_Ficha_Alu* h = hubFicha())
        return {h->ci_aluaca, h->cl_Nombre->text()};
    return {};
}

void RefrescaHub()
{
    if (Form_Ficha_Alu* h = hubFicha())
        Atrapa(h, [h] { h->Command1_Click(); });
}

void EntregaAlumnoAlHub(const QString& run, const QString& nombre)
{
    if (Form_Ficha_Alu* h = hubFicha()) {
        h->ALU_RUN->setText(run);
        h->cl_Nombre->setText(nombre);
    }
}

HubFicha HubFichaAlumno(const char* ventana, const char* titulo, const char* grabar)
{
    HubFicha hub;
    hub.ventana = QString::fromLatin1(ventana);
    hub.titulo = QString::fromUtf8(titulo);
    hub.grabar = QString::fromUtf8(grabar);
    hub.alumno = [] {
        const AlumnoFicha a = AlumnoDelHub();
        return std::pair{a.run, a.nombre};
    };
    hub.alCerrar = [] {
        if (Form_Ficha_Alu* h = hubFicha()) {
            h->setEnabled(true);
            RefrescaHub();
            h->raise();
        }
    };
    hub.rechazaPerfil = true;
    hub.guardaPadres = [](const SolicitudPadres& s) {
        return GuardaPadresFicha(s, common::loginState().UsuarioActual, common::mainConnection());
    };
    return hub;
}

Form_Ficha_Alu::Form_Ficha_Alu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Ficha_Alu"));
    setWindowTitle(QStringLiteral("Ficha de Alumno"));

    auto* buscar = new QGroupBox(QStringLiteral("Buscar Alumno"), this);
    Text1 = crea<QLineEdit>(buscar, "Text1");
    common::LimitaCaja(Text1, 100);
    Mayusculas(Text1);
    Text2 = crea<QLineEdit>(buscar, "Text2");
    common::LimitaCaja(Text2, 11);
    Mayusculas(Text2);
    Command3 = crea<QPushButton>(buscar, "Command3", QStringLiteral("Ver"));
    auto* rb = new QGridLayout(buscar);
    rb->addWidget(new QLabel(QStringLiteral("Nombre"), buscar), 0, 0);
    rb->addWidget(Text1, 0, 1);
    rb->addWidget(new QLabel(QStringLiteral("RUT"), buscar), 1, 0);
    rb->addWidget(Text2, 1, 1);
    rb->addWidget(Command3, 1, 2);
    List1 = crea<QListWidget>(this, "List1");
    List2 = crea<QListWidget>(this, "List2");

    auto* actual = new QGroupBox(QStringLiteral("Alumno Actual"), this);
    ALU_RUN = crea<QLineEdit>(actual, "ALU_RUN");
    common::LimitaCaja(ALU_RUN, 11);
    cl_Nombre = crea<QLineEdit>(actual, "cl_Nombre");
    Command2 = crea<QPushButton>(actual, "Command2", QStringLiteral("&Ver Ficha"));
    Command1 = crea<QPushButton>(actual, "Command1", QStringLiteral("&Buscar"));
    Command1->hide();
    auto* estado = new QGroupBox(QStringLiteral("Estado Alumno"), actual);
    Label2 = crea<QLabel>(estado, "Label2");
    Label2->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    (new QVBoxLayout(estado))->addWidget(Label2);
    auto* ra = new QGridLayout(actual);
    ra->addWidget(new QLabel(QStringLiteral("RUN:"), actual), 0, 0);
    ra->addWidget(ALU_RUN, 0, 1);
    ra->addWidget(Command2, 0, 2);
    ra->addWidget(new QLabel(QStringLiteral("Nombre:"), actual), 1, 0);
    ra->addWidget(cl_Nombre, 1, 1, 1, 2);
    ra->addWidget(estado, 0, 3, 2, 1);

    auto* proceso = new QGroupBox(QStringLiteral("Proceso de Inscripción"), this);
    btnAlu = crea<QPushButton>(proceso, "btnAlu", QStringLiteral("Datos del Alumno"));
    btnPad = crea<QPushButton>(proceso, "btnPad", QStringLiteral("Padres"));
    btnApo = crea<QPushButton>(proceso, "btnApo", QStringLiteral("Apoderado"));
    btnDocumentos = crea<QPushButton>(proceso, "btnDocumentos", QStringLiteral("Documentos"));
    for (int i = 0; i < 2; ++i) {
        lnPad1[size_t(i)] = LineaPaso(proceso, QStringLiteral("lnPad1(%1)").arg(i));
        lnApo[size_t(i)] = LineaPaso(proceso, QStringLiteral("lnApo(%1)").arg(i));
        lnDoc[size_t(i)] = LineaPaso(proceso, QStringLiteral("lnDoc(%1)").arg(i));
    }
    Doc_Estado = crea<QLineEdit>(proceso, "Doc_Estado");
    Doc_Estado->setReadOnly(true);
    Doc_Estado->setText(QStringLiteral("Desconocido"));
    ReservaLugar(Doc_Estado);
    Label5 = crea<QLabel>(proceso, "Label5");
    auto* pasos = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(btnAlu), static_cast<QWidget*>(lnPad1[0]), static_cast<QWidget*>(lnPad1[1]),
                       static_cast<QWidget*>(btnPad), static_cast<QWidget*>(lnApo[0]), static_cast<QWidget*>(lnApo[1]),
                       static_cast<QWidget*>(btnApo), static_cast<QWidget*>(lnDoc[0]), static_cast<QWidget*>(lnDoc[1]),
                       static_cast<QWidget*>(btnDocumentos)})
        pasos->addWidget(w);
    auto* rp = new QVBoxLayout(proceso);
    rp->addLayout(pasos);
    rp->addWidget(Doc_Estado);
    rp->addWidget(Label5);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(buscar);
    todo->addWidget(List1);
    todo->addWidget(List2);
    todo->addWidget(actual);
    todo->addWidget(proceso);
    todo->addStretch(1);  // a window grown by a list keeps its groups together once the list hides

    List1->hide();
    List2->hide();
    cierraPasos();
    Doc_Estado->hide();
    // The lists of names and RUNs found show above the steps, which keep their room.
    common::CreceConSuContenido(this);

    auto atrapa = [this](void (Form_Ficha_Alu::*paso)()) {
        return [this, paso] { Atrapa(this, [this, paso] { (this->*paso)(); }); };
    };
    connect(Text1, &QLineEdit::textChanged, this, atrapa(&Form_Ficha_Alu::Text1_Change));
    connect(Text2, &QLineEdit::textChanged, this, atrapa(&Form_Ficha_Alu::Text2_Change));
    connect(List1, &QListWidget::itemDoubleClicked, this, atrapa(&Form_Ficha_Alu::List1_DblClick));
    connect(List2, &QListWidget::itemClicked, this, atrapa(&Form_Ficha_Alu::List2_Click));
    connect(Command3, &QPushButton::clicked, this, atrapa(&Form_Ficha_Alu::Command3_Click));
    connect(ALU_RUN, &QLineEdit::textChanged, this, atrapa(&Form_Ficha_Alu::ALU_RUN_Change));
    connect(Command1, &QPushButton::clicked, this, atrapa(&Form_Ficha_Alu::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, atrapa(&Form_Ficha_Alu::Command2_Click));
    connect(btnAlu, &QPushButton::clicked, this, [] { common::openWindow(QStringLiteral("Form_Ficha_Alu_Datos")); });
    connect(btnPad, &QPushButton::clicked, this, [] { common::openWindow(QStringLiteral("Form_Ficha_Alu_Padres")); });
    connect(btnApo, &QPushButton::clicked, this, [] { common::openWindow(QStringLiteral("Form_Ficha_Alu_Apoderado")); });
    connect(btnDocumentos, &QPushButton::clicked, this, [] { common::openWindow(QStringLiteral("Form_Ficha_Alu_Docu")); });
    resize(760, 480);
}

void Form_Ficha_Alu::abrePaso(Paso paso, bool abierto)
{
    auto& lineas = paso == Padres ? lnPad1 : paso == Apoderado ? lnApo : lnDoc;
    for (QFrame* l : lineas)
        l->setVisible(abierto);
    (paso == Padres ? btnPad : paso == Apoderado ? btnApo : btnDocumentos)->setEnabled(abierto);
}

void Form_Ficha_Alu::cierraPasos()
{
    for (Paso p : {Padres, Apoderado, Documentos})
        abrePaso(p, false);
}

void Form_Ficha_Alu::Text1_Change()
{
    if (CargandoBusqueda)
        return;
    List1->clear();
    if (Text1->text().isEmpty()) {
        List1->hide();
        return;
    }
    List1->addItems(BuscaNombresFicha(Text1->text(), common::mainConnection()));
    List1->show();
    List2->hide();
}

void Form_Ficha_Alu::List1_DblClick()
{
    if (!List1->currentItem())
        return;
    const QString nombre = List1->currentItem()->text();
    Text1->setText(nombre);
    List1->hide();
    List2->hide();
    const QString run = RunDeNombreFicha(nombre, common::mainConnection());
    CargandoBusqueda = true;
    Text2->setText(run);
    CargandoBusqueda = false;
}

void Form_Ficha_Alu::Text2_Change()
{
    if (CargandoBusqueda)
        return;
    List2->clear();
    if (Text2->text().isEmpty()) {
        List2->hide();
        return;
    }
    List2->addItems(BuscaRunsFicha(Text2->text(), common::mainConnection()));
    List2->show();
    List1->hide();
}

void Form_Ficha_Alu::List2_Click()
{
    if (!List2->currentItem())
        return;
    const QString run = List2->currentItem()->text();
    Text2->setText(run);
    List1->hide();
    List2->hide();
    const QString nombre = NombreDeRunFicha(run, common::mainConnection());
    CargandoBusqueda = true;
    Text1->setText(nombre);
    CargandoBusqueda = false;
}

void Form_Ficha_Alu::Command3_Click()
{
    const QString run = Text2->text();
    if (run.size() != 10 && run.size() != 11)
        return;
    List1->hide();
    List2->hide();
    ALU_RUN->setText(run);
    ci_aluaca = run;
}

void Form_Ficha_Alu::ALU_RUN_Change()
{
    if (ALU_RUN->text().size() >= 10) {
        if (!ALU_RUN->text().trimmed().isEmpty())
            Command1_Click();
        return;
    }
    cierraPasos();
    ci_aluaca.clear();
    cl_Nombre->clear();
    Doc_Estado->hide();
    Doc_Estado->setText(QStringLiteral("Desconocido"));
}

void Form_Ficha_Alu::Command1_Click()
{
    Label5->clear();
    cierraPasos();
    Doc_Estado->hide();
    const RevisionFichaAlumno r = RevisaFichaAlumno(ALU_RUN->text(), common::mainConnection());
    Label2->setText(r.listo() ? QStringLiteral("LISTO") : QStringLiteral("FALTAN DATOS"));
    if (r.paso == RevisionFichaAlumno::NoVigente) {
        platform::msgBox(QStringLiteral("El Alumno no Existe o es un inscrito"), platform::Icon::Critical,
                         QStringLiteral("Alumno no valido"));
        return;
    }
    if (!r.padresAbierto())
        return;
    Label5->setText(QStringLiteral("Ficha Actualizada al Año %1").arg(r.anno));
    cl_Nombre->setText(r.nombre);
    ci_aluaca = r.ciAlu;
    abrePaso(Padres, true);
    abrePaso(Apoderado, r.apoderadoAbierto());
    abrePaso(Documentos, r.documentosAbierto());
    if (!r.documentosAbierto())
        return;
    Doc_Estado->setText(r.documentosCompletos ? QStringLiteral("TODOS OK") : QStringLiteral("FALTAN"));
    Doc_Estado->setStyleSheet(r.documentosCompletos ? QStringLiteral("color: rgb(0, 128, 0);")
                                                    : QStringLiteral("color: rgb(255, 0, 0);"));
    Doc_Estado->show();
}

void Form_Ficha_Alu::Command2_Click()
{
    platform::Connection& cn = common::mainConnection();
    const QString run = ALU_RUN->text().trimmed();
    const auto agno = AgnoUltimaFicha(run, cn);
    if (!agno) {
        platform::msgBox(QStringLiteral("No se encontro año de la ultima ficha de matricula."), platform::Icon::Information,
                         QStringLiteral("Alumno no disponible."));
        return;
    }
    auto& cr = common::CrystalReport();
    common::LimpiaFormulas(cr, 30);
    cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\rpt\\") + PlantillaFichaPersonal(CodigoCampus(cn)));
    cr.setWindowState(platform::report::ReportControl::Maximized);
    cr.setWindowTitle(QStringLiteral("Ficha Personal de Alumno"));
    cr.setSelectionFormula(QString());
    cr.addSelectionFilter(QStringLiteral("{apo_x_alu.agno}"), *agno);
    cr.addSelectionFilter(QStringLiteral("{postulantes.ci_alu}"), run);
    cr.setDestination(platform::report::ReportControl::ToWindow);
    cr.setAction(1);
}

}  // namespace kalmeo::students
