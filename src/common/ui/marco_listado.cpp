#include "common/ui/marco_listado.h"

#include "common/ui/cierre.h"
#include "platform/ui/grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::common {

void MarcoListado::abreMarco(QWidget* ventana, const QString& titulo)
{
    Frame1 = conNombre(new QGroupBox(titulo, ventana), "Frame1");
}

void MarcoListado::cierraMarco(QWidget* ventana, std::initializer_list<QWidget*> filtros, const QString& tituloProceso)
{
    Frame2 = conNombre(new QGroupBox(tituloProceso, Frame1), "Frame2");
    Label2 = conNombre(new QLabel(QStringLiteral("En proceso"), Frame2), "Label2");
    (new QVBoxLayout(Frame2))->addWidget(Label2);
    Frame2->hide();
    MSFlexGrid1 = conNombre(new platform::FlexGrid(Frame1), "MSFlexGrid1");

    auto* fila = new QHBoxLayout;
    for (QWidget* w : filtros)
        fila->addWidget(w);
    fila->addWidget(Frame2);
    fila->addStretch();
    auto* marco = new QVBoxLayout(Frame1);
    marco->addLayout(fila);
    marco->addWidget(MSFlexGrid1);
    auto* todo = new QVBoxLayout(ventana);
    todo->addWidget(Frame1);
    agregaPie(ventana, todo);
}

void PieListado::agregaPie(QWidget* ventana, QVBoxLayout* todo)
{
    Command2 = conNombre(new QPushButton(QStringLiteral("Exportar Excel"), ventana), "Command2");
    cmd_salir = conNombre(new QPushButton(QStringLiteral("Salir"), ventana), "cmd_salir");
    pgbar = conNombre(new QProgressBar(ventana), "pgbar");
    auto* pie = new QHBoxLayout;
    pie->addWidget(pgbar);
    pie->addStretch();
    pie->addWidget(Command2);
    pie->addWidget(cmd_salir);
    todo->addLayout(pie);
    QObject::connect(cmd_salir, &QPushButton::clicked, ventana, [ventana] { CierraVentana(ventana); });
}

}  // namespace kalmeo::common
