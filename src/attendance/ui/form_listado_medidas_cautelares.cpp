/*
 * Lists precautionary measures in one grid, either for everybody or for the student found in the
 * search frame. The two radio buttons just swap the frame on view; the grid changes when a list
 * button is pressed or another student is chosen. Both paths fill it through LlenaGrillaMedidas,
 * and the export works from that same grid, so it gives whichever listing was made last.
 */
#include "attendance/ui/form_listado_medidas_cautelares.h"

#include "attendance/disciplina.h"
#include "attendance/ui/medidas_comunes.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/cierre.h"
#include "platform/ui/grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::attendance {

namespace {

// Hands back the same pointer with its own type, so a control can be created, named and assigned
// in one expression.
template <typename W>
W* nombraListadoMedidas(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

}  // namespace

Form_listado_medidas_cautelares::Form_listado_medidas_cautelares(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_listado_medidas_cautelares"));
    setWindowTitle(QStringLiteral("Form listado de medidas cautelares"));
    opt_todos = nombraListadoMedidas(new QRadioButton(QStringLiteral("Todos"), this), "opt_todos");
    opt_alumno = nombraListadoMedidas(new QRadioButton(QStringLiteral("Por Alumno"), this), "opt_alumno");
    Frame_todos = nombraListadoMedidas(new QGroupBox(QStringLiteral("Todos"), this), "Frame_todos");
    Command1 = nombraListadoMedidas(new QPushButton(QStringLiteral("Listar medidas cautelares"), Frame_todos),
                                    "Command1");
    (new QVBoxLayout(Frame_todos))->addWidget(Command1);
    Frame_alumno = nombraListadoMedidas(new BusquedaAlumnoMedidas(QStringLiteral("Por Alumno"), this), "Frame_alumno");
    MSFlexGrid1 = nombraListadoMedidas(new platform::FlexGrid(this), "MSFlexGrid1");
    lbl_proceso = nombraListadoMedidas(new QLabel(QStringLiteral("En proceso"), this), "lbl_proceso");
    Command2 = nombraListadoMedidas(new QPushButton(QStringLiteral("Exportar Excel"), this), "Command2");
    cmd_salir = nombraListadoMedidas(new QPushButton(QStringLiteral("Salir"), this), "cmd_salir");
    pgbar = nombraListadoMedidas(new QProgressBar(this), "pgbar");

    auto* listado = new QGroupBox(QStringLiteral("Listado de medidas cautelares"), this);
    (new QVBoxLayout(listado))->addWidget(MSFlexGrid1);
    auto* modos = new QHBoxLayout;
    modos->addWidget(opt_todos);
    modos->addWidget(opt_alumno);
    auto* pie = new QHBoxLayout;
    pie->addWidget(Command2);
    pie->addWidget(pgbar);
    pie->addWidget(cmd_salir);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(modos);
    todo->addWidget(Frame_todos);
    todo->addWidget(Frame_alumno);
    todo->addWidget(lbl_proceso);
    todo->addWidget(listado);
    todo->addLayout(pie);
    // setChecked does not emit clicked, so the handlers below do not run for this first choice and
    // the student frame has to be hidden by hand.
    opt_todos->setChecked(true);
    Frame_alumno->hide();
    lbl_proceso->hide();
    // Two rows by two columns is the blank state of the grid, restored whenever the student
    // changes.
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(2);

    connect(opt_todos, &QRadioButton::clicked, this, [this] {
        Frame_todos->show();
        Frame_alumno->hide();
    });
    connect(opt_alumno, &QRadioButton::clicked, this, [this] {
        Frame_alumno->show();
        Frame_todos->hide();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Frame_alumno->btn_Ver, &QPushButton::clicked, this, [this] { btn_Ver_Click(); });
    // The measures on view belong to the student searched before, so they are wiped as soon as
    // another is chosen instead of standing under the wrong name until the next search.
    connect(Frame_alumno, &BusquedaAlumnoMedidas::otroAlumno, this, [this] {
        MSFlexGrid1->clear();
        MSFlexGrid1->setRows(2);
        MSFlexGrid1->setCols(2);
    });
    connect(Command2, &QPushButton::clicked, this, [this] { exporta(); });
    connect(cmd_salir, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
}

// The label is hidden outside the guarded block, so it also goes away when the query fails. The
// year and the listing are read over the same connection, the year first because the listing takes
// it as its argument.
void Form_listado_medidas_cautelares::Command1_Click()
{
    lbl_proceso->show();
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        LlenaGrillaMedidas(*MSFlexGrid1, ListadoMedidas(AgnoListadoMedidas(cn), cn));
    });
    lbl_proceso->hide();
}

// The student comes from the search frame at the moment of the click. The row ids that
// LlenaGrillaMedidas returns are dropped here, since nothing in this window acts on a single
// measure.
void Form_listado_medidas_cautelares::btn_Ver_Click()
{
    common::AtrapaEnVentana(this, [this] {
        LlenaGrillaMedidas(*MSFlexGrid1, MedidasAlumno(Frame_alumno->rut(), common::mainConnection()));
    });
}

// The path goes on unchanged, and the button's connection passes none, so the handling of an empty
// path is left to ExportaGrillaMedidas.
void Form_listado_medidas_cautelares::exporta(const QString& ruta)
{
    ExportaGrillaMedidas(this, *MSFlexGrid1, pgbar, ruta);
}

}  // namespace kalmeo::attendance
