#include "finance/collection/ui/form_bloqueo_deuda_cupon.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "finance/collection/bloqueo_deuda_cupon.h"
#include "platform/ui/grid.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::finance {

namespace {

template <typename W>
W* conNombreBloqueoCupon(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// The export frames the fifteen headings in red.
constexpr int kBordeCabeceraBloqueoCupon = 15;

}  // namespace

Form_bloqueo_deuda_cupon::Form_bloqueo_deuda_cupon(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_bloqueo_deuda_cupon"));
    setWindowTitle(QStringLiteral("Motivos de Bloqueo por Deuda"));
    Command1 = conNombreBloqueoCupon(new QPushButton(QStringLiteral("Listar"), this), "Command1");
    MSFlexGrid1 = conNombreBloqueoCupon(new platform::FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid1->setMinimumSize(760, 320);
    Command2 = conNombreBloqueoCupon(new QPushButton(QStringLiteral("Exportar Excel"), this), "Command2");
    pgbar = conNombreBloqueoCupon(new QProgressBar(this), "pgbar");
    cmd_salir = conNombreBloqueoCupon(new QPushButton(QStringLiteral("Salir"), this), "cmd_salir");
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Command1);
    arriba->addStretch();
    auto* pie = new QHBoxLayout;
    pie->addWidget(pgbar);
    pie->addStretch();
    pie->addWidget(Command2);
    pie->addWidget(cmd_salir);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(MSFlexGrid1);
    todo->addLayout(pie);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmd_salir, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
}

void Form_bloqueo_deuda_cupon::Command1_Click()
{
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        common::LlenaGrillaRecordset(*MSFlexGrid1, bloqueo_deuda_cupon(ajustesBloqueoDeudaCupon(cn), cn));
    });
}

void Form_bloqueo_deuda_cupon::Command2_Click()
{
    common::AtrapaEnVentana(this, [this] {
        common::FormatoExportacion formato;
        formato.bordeRojoCabecera = kBordeCabeceraBloqueoCupon;
        // RUTs, telephones and dates as the grid shows them.
        formato.columnasTexto = {0, 6, 8, 9, 10, 11, 12};
        formato.columnasFecha = {5};
        common::ExportaGrillaConBarra(*MSFlexGrid1, *pgbar, rutaExportacion,
                                      QStringLiteral("Motivos de Bloqueo por Deuda"), formato);
    });
}

}  // namespace kalmeo::finance
