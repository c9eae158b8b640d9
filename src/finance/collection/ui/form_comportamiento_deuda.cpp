#include "finance/collection/ui/form_comportamiento_deuda.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/cierre.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "finance/collection/comportamiento_deuda.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>


namespace kalmeo::finance {

namespace {

template <typename W>
W* conNombreComportamiento(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// The export frames A1:X1 in red, the guardian list's headings, whatever the grid's width.
constexpr int kBordeCabeceraComportamiento = 24;

}  // namespace

Form_comportamiento_deuda::Form_comportamiento_deuda(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_comportamiento_deuda"));
    setWindowTitle(QStringLiteral("Comportamiento deuda"));
    Frame1 = conNombreComportamiento(new QGroupBox(QStringLiteral("Listado de alumnos"), this), "Frame1");
    Command1 = conNombreComportamiento(new QPushButton(QStringLiteral("Listar por alumnos"), Frame1), "Command1");
    Command3 = conNombreComportamiento(new QPushButton(QStringLiteral("Listar por apoderados"), Frame1), "Command3");
    Frame2 = conNombreComportamiento(new QGroupBox(Frame1), "Frame2");
    Label2 = conNombreComportamiento(new QLabel(QStringLiteral("En proceso"), Frame2), "Label2");
    (new QVBoxLayout(Frame2))->addWidget(Label2);
    Frame2->hide();
    MSFlexGrid1 = conNombreComportamiento(new platform::FlexGrid(Frame1), "MSFlexGrid1");
    MSFlexGrid1->setMinimumSize(720, 320);
    Command2 = conNombreComportamiento(new QPushButton(QStringLiteral("Exportar Excel"), this), "Command2");
    pgbar = conNombreComportamiento(new QProgressBar(this), "pgbar");
    cmd_salir = conNombreComportamiento(new QPushButton(QStringLiteral("Salir"), this), "cmd_salir");

    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(Command3);
    botones->addWidget(Frame2);
    botones->addStretch();
    auto* marco = new QVBoxLayout(Frame1);
    marco->addLayout(botones);
    marco->addWidget(MSFlexGrid1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(pgbar);
    pie->addStretch();
    pie->addWidget(Command2);
    pie->addWidget(cmd_salir);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addLayout(pie);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmd_salir, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
}

void Form_comportamiento_deuda::Command1_Click()
{
    lista(ListaComportamiento::Alumnos);
}

void Form_comportamiento_deuda::Command3_Click()
{
    lista(ListaComportamiento::Apoderados);
}

void Form_comportamiento_deuda::lista(ListaComportamiento cual)
{
    // A second click while a list runs would start it again over the same work tables.
    const QList<QPushButton*> botones{Command1, Command3, Command2, cmd_salir};
    for (QPushButton* b : botones)
        b->setEnabled(false);
    Frame2->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QString rechazo;
    common::AtrapaEnVentana(this, [&] {
        const ResultadoComportamiento r = ListaComportamientoDeuda(cual, common::mainConnection());
        rechazo = r.rechazo;
        if (!r.filas.isEmpty()) {
            common::LlenaGrillaRecordset(*MSFlexGrid1, r.filas);
            common::CreceHastaVerLaGrilla(this, MSFlexGrid1);
        }
    });
    Frame2->hide();
    for (QPushButton* b : botones)
        b->setEnabled(true);
    if (!rechazo.isEmpty())
        platform::msgBox(rechazo, platform::Icon::Warning);
}

void Form_comportamiento_deuda::Command2_Click()
{
    common::AtrapaEnVentana(this, [this] {
        common::FormatoExportacion formato;
        formato.bordeRojoCabecera = kBordeCabeceraComportamiento;
        for (int c = 1; c < MSFlexGrid1->cols(); ++c)
            if (!ColumnaNumericaDeuda(MSFlexGrid1->textMatrix(0, c)))
                formato.columnasTexto << c - 1;
        common::ExportaGrillaConBarra(*MSFlexGrid1, *pgbar, rutaExportacion, QStringLiteral("Comportamiento deuda"), formato);
    });
}

}  // namespace kalmeo::finance
