/*
 * Builds a list window's shared frame in two steps around the window's own work: abreMarco makes
 * Frame1, the window creates its filters inside it, and cierraMarco makes the remaining widgets
 * and lays everything out. Frame1 must exist before cierraMarco, which uses it as parent and
 * installs its layout. cierraMarco ends in agregaPie, so Command2, cmd_salir and pgbar stay null
 * until then and can be connected only afterwards.
 */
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
    cierraMarco(ventana, filtros, ExtrasMarco{.tituloProceso = tituloProceso});
}

void MarcoListado::cierraMarco(QWidget* ventana, std::initializer_list<QWidget*> filtros, const ExtrasMarco& extras)
{
    // "En proceso" laid over the grid is the grid's child, so the grid comes first then.
    if (extras.procesoSobreGrilla)
        MSFlexGrid1 = conNombre(new platform::FlexGrid(Frame1), "MSFlexGrid1");
    Frame2 = conNombre(new QGroupBox(extras.tituloProceso, extras.procesoSobreGrilla ? static_cast<QWidget*>(MSFlexGrid1) : Frame1),
                       "Frame2");
    Label2 = conNombre(new QLabel(QStringLiteral("En proceso"), Frame2), "Label2");
    (new QVBoxLayout(Frame2))->addWidget(Label2);
    Frame2->hide();
    if (!extras.procesoSobreGrilla)
        MSFlexGrid1 = conNombre(new platform::FlexGrid(Frame1), "MSFlexGrid1");

    auto* fila = new QHBoxLayout;
    for (QWidget* w : filtros)
        fila->addWidget(w);
    // Over the grid, Frame2 must stay out of this row: the layout would make it a child of Frame1
    // again.
    if (!extras.procesoSobreGrilla)
        fila->addWidget(Frame2);
    fila->addStretch();
    auto* marco = new QVBoxLayout(Frame1);
    marco->addLayout(fila);
    marco->addWidget(MSFlexGrid1);
    // The window must have no layout yet, as Qt does not replace an existing one.
    auto* todo = new QVBoxLayout(ventana);
    if (extras.encima)
        todo->addLayout(extras.encima);
    // Stretch 1 gives the frame the spare height; the footer keeps its own.
    todo->addWidget(Frame1, 1);
    agregaPie(ventana, todo, extras.botones);
}

void PieListado::agregaPie(QWidget* ventana, QVBoxLayout* todo, const std::vector<QWidget*>& botones)
{
    Command2 = conNombre(new QPushButton(QStringLiteral("Exportar Excel"), ventana), "Command2");
    cmd_salir = conNombre(new QPushButton(QStringLiteral("Salir"), ventana), "cmd_salir");
    pgbar = conNombre(new QProgressBar(ventana), "pgbar");
    auto* pie = new QHBoxLayout;
    pie->addWidget(pgbar);
    pie->addStretch();
    pie->addWidget(Command2);
    for (QWidget* b : botones)
        pie->addWidget(b);
    pie->addWidget(cmd_salir);
    todo->addLayout(pie);
    QObject::connect(cmd_salir, &QPushButton::clicked, ventana, [ventana] { CierraVentana(ventana); });
}

}  // namespace kalmeo::common
