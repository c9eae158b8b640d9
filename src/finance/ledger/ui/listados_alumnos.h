#pragma once
// What the pupil listings of the finance staff share: a frame whose "Listar" button fills a grid
// from the core's rows while "En proceso" shows, and the foot under it with the progress bar,
// "Exportar Excel" (the grid to an .xlsx in the documents folder, opened) and "Salir".

#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "finance/shared/ui/atrapa.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QObject>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::finance::listados {

// The foot under the listing's frame: the progress bar, "Exportar Excel" and "Salir", with the
// search and export buttons caught at the window. `V` has Command1 (the search), Command2,
// cmd_salir, pgbar and the handlers Command1_Click and Command2_Click.
template <typename V>
void armaPie(V* v, QWidget* marco)
{
    using grillas::nombrado;
    v->Command2 = nombrado(new QPushButton(QStringLiteral("Exportar Excel"), v), QStringLiteral("Command2"));
    v->cmd_salir = nombrado(new QPushButton(QStringLiteral("Salir"), v), QStringLiteral("cmd_salir"));
    v->pgbar = nombrado(new QProgressBar(v), QStringLiteral("pgbar"));
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(v->pgbar, 1);
    abajo->addWidget(v->Command2);
    abajo->addWidget(v->cmd_salir);
    auto* todo = new QVBoxLayout(v);
    todo->addWidget(marco, 1);
    todo->addLayout(abajo);
    QObject::connect(v->Command1, &QPushButton::clicked, v, [v] { atrapaEnVentana(v, [v] { v->Command1_Click(); }); });
    QObject::connect(v->Command2, &QPushButton::clicked, v, [v] { atrapaEnVentana(v, [v] { v->Command2_Click(); }); });
    QObject::connect(v->cmd_salir, &QPushButton::clicked, v, &QWidget::close);
}

inline QFrame* marcoEnProceso(QWidget* padre)
{
    auto* f = grillas::nombrado(new QFrame(padre), QStringLiteral("Frame2"));
    auto* l = new QHBoxLayout(f);
    l->addWidget(grillas::nombrado(new QLabel(QStringLiteral("En proceso"), f), QStringLiteral("Label2")));
    f->hide();
    return f;
}

// The window of a listing: the frame "Listado de alumnos" with `antes` (a year list, say; or
// none), "Listar alumnos", "En proceso" and the grid, and the foot under it. `V` has, besides what
// armaPie asks, Frame2 and MSFlexGrid1.
template <typename V>
void armaListado(V* v, QWidget* antes = nullptr)
{
    using grillas::nombrado;
    auto* marco = nombrado(new QGroupBox(QStringLiteral("Listado de alumnos"), v), QStringLiteral("Frame1"));
    v->Command1 = nombrado(new QPushButton(QStringLiteral("Listar alumnos"), marco), QStringLiteral("Command1"));
    v->Frame2 = marcoEnProceso(marco);
    v->MSFlexGrid1 = nombrado(new platform::FlexGrid(marco), QStringLiteral("MSFlexGrid1"));
    auto* arriba = new QHBoxLayout;
    if (antes)
        arriba->addWidget(antes);
    arriba->addWidget(v->Command1);
    arriba->addWidget(v->Frame2);
    arriba->addStretch();
    auto* lm = new QVBoxLayout(marco);
    lm->addLayout(arriba);
    lm->addWidget(v->MSFlexGrid1, 1);
    armaPie(v, marco);
    v->resize(1000, 600);
}

// The grid filled from the core's rows, the progress bar following the rows.
inline void llenaGrilla(platform::FlexGrid& grilla, const platform::RecordSet& filas, QProgressBar* barra)
{
    const int n = static_cast<int>(filas.recordCount());
    barra->setRange(1, std::max(2, n));
    barra->setValue(1);
    common::LlenaGrillaRecordset(grilla, filas);
    barra->setValue(std::max(2, n));
}

// The grid to `pedida`, or to a new file named after `base` in the documents folder, opened.
inline void exportaListado(QWidget* ventana, const platform::FlexGrid& g, QProgressBar* barra, const QString& base,
                           const common::FormatoExportacion& formato, const QString& pedida)
{
    const QString ruta = pedida.isEmpty() ? common::RutaExportacion(base) : pedida;
    barra->setRange(1, std::max(2, g.rows() - 1));
    barra->setValue(1);
    common::ExportaGrillaConsulta(g, ruta, formato, [barra](int fila, int) { barra->setValue(std::max(1, fila)); });
    if (pedida.isEmpty() && !common::AbreDocumento(ruta))
        platform::msgBox(QStringLiteral("La planilla quedó en ") + ruta, platform::Icon::Information,
                         ventana->windowTitle());
}

}  // namespace kalmeo::finance::listados
