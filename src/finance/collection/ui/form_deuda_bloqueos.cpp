#include "finance/collection/ui/form_deuda_bloqueos.h"

#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/cierre.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "finance/collection/deuda_bloqueos.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::finance {

namespace {

template <typename W>
W* conNombreBloqueos(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// The campus and remark columns once any reason is listed, in twips.
constexpr int kAnchoColegioBloqueos = 2500;
constexpr int kAnchoObservacionBloqueos = 5000;
// The export frames A1:X1 in red whatever the grid's width.
constexpr int kBordeCabeceraBloqueos = 24;

}  // namespace

Form_deuda_bloqueos::Form_deuda_bloqueos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_deuda_bloqueos"));
    setWindowTitle(QStringLiteral("Deuda bloqueos"));
    Frame1 = conNombreBloqueos(new QGroupBox(QStringLiteral("Listado de alumnos"), this), "Frame1");
    Frame3 = conNombreBloqueos(new QGroupBox(QStringLiteral("Ingrese rut alumno"), Frame1), "Frame3");
    Label3 = conNombreBloqueos(new QLabel(QStringLiteral("Rut."), Frame3), "Label3");
    txt_ci_alu = conNombreBloqueos(new QLineEdit(Frame3), "txt_ci_alu");
    Label3->setBuddy(txt_ci_alu);
    common::LimitaCaja(txt_ci_alu, 15, QStringLiteral("Rut"));
    Command1 = conNombreBloqueos(new QPushButton(QStringLiteral("Mostrar deuda"), Frame3), "Command1");
    Frame2 = conNombreBloqueos(new QGroupBox(Frame1), "Frame2");
    Label2 = conNombreBloqueos(new QLabel(QStringLiteral("En proceso"), Frame2), "Label2");
    (new QVBoxLayout(Frame2))->addWidget(Label2);
    Frame2->hide();
    MSFlexGrid1 = conNombreBloqueos(new platform::FlexGrid(Frame1), "MSFlexGrid1");
    MSFlexGrid1->setMinimumSize(640, 260);
    Command2 = conNombreBloqueos(new QPushButton(QStringLiteral("Exportar Excel"), this), "Command2");
    cmd_salir = conNombreBloqueos(new QPushButton(QStringLiteral("Salir"), this), "cmd_salir");
    pgbar = conNombreBloqueos(new QProgressBar(this), "pgbar");

    auto* rut = new QHBoxLayout(Frame3);
    rut->addWidget(Label3);
    rut->addWidget(txt_ci_alu);
    rut->addWidget(Command1);
    auto* fila = new QHBoxLayout;
    fila->addWidget(Frame3);
    fila->addWidget(Frame2);
    fila->addStretch();
    auto* marco = new QVBoxLayout(Frame1);
    marco->addLayout(fila);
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
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmd_salir, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
}

void Form_deuda_bloqueos::Command1_Click()
{
    const std::optional<QString> rut = RutDeudaBloqueos(txt_ci_alu->text());
    if (!rut) {
        common::AvisaYSelecciona(*txt_ci_alu, kRutInvalidoBloqueos);
        return;
    }
    Frame2->show();
    common::LlenaGrillaRecordset(*MSFlexGrid1, platform::RecordSet());
    QString falla;
    common::AtrapaEnVentana(this, [&] {
        const ResultadoDeudaBloqueos r = BuscaDeudaBloqueos(*rut, common::mainConnection());
        // The first reason found lays the grid out; the later ones go under its heading and widths.
        common::OpcionesGrillaRecordset opciones;
        opciones.anexar = true;
        for (const platform::RecordSet& motivo : r.motivos)
            common::LlenaGrillaRecordset(*MSFlexGrid1, motivo, opciones);
        if (!r.motivos.empty()) {
            MSFlexGrid1->setColWidth(5, kAnchoColegioBloqueos);
            MSFlexGrid1->setColWidth(6, kAnchoObservacionBloqueos);
            common::CreceHastaVerLaGrilla(this, MSFlexGrid1);
        }
        falla = r.falla;
    });
    Frame2->hide();
    if (!falla.isEmpty())
        platform::msgBox(falla, platform::Icon::Critical, QStringLiteral("Error de Conexión"));
}

void Form_deuda_bloqueos::Command2_Click()
{
    common::AtrapaEnVentana(this, [this] {
        common::FormatoExportacion formato;
        formato.bordeRojoCabecera = kBordeCabeceraBloqueos;
        common::ExportaGrillaConBarra(*MSFlexGrid1, *pgbar, rutaExportacion, QStringLiteral("Deuda bloqueos"), formato);
    });
}

}  // namespace kalmeo::finance
