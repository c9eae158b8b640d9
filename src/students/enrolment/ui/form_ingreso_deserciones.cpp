/*
 * Shows a course's list of dropouts in a grid, edits the reason held for one student, adds
 * annotations and writes the grid to a workbook. Control runs from the course picker to
 * Command1_Click, which fills the grid, then to Nueva, which copies the current row into a side
 * panel that starts hidden. From that panel cmd_grabar_Click stores the reason and runs the
 * listing again, while cmdPlanEst_Click stores an annotation on its own. The flag listado_ links
 * these steps: until a listing has filled the grid, opening the panel, saving a reason and
 * exporting do nothing.
 */
#include "students/enrolment/ui/form_ingreso_deserciones.h"

#include "common/fecha_servidor.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "common/ui/selector_curso_ui.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/estadisticas.h"
#include "students/enrolment/deserciones.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// The course the picker shows, none while its types or grades are empty.
std::optional<CursoDesercion> cursoDesercionElegido(const common::SelectorCursoUi& selector)
{
    const common::CursoSelector c = selector.curso();
    if (c.codEns.isEmpty() || c.numGra == 0)
        return std::nullopt;
    // The year is carried along but not tested above; an empty type code or a grade of 0 is what
    // makes the choice incomplete.
    return CursoDesercion{c.agno, c.codEns, c.numGra, c.letra};
}

}  // namespace

Form_ingreso_deserciones::Form_ingreso_deserciones(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_ingreso_deserciones"));
    setWindowTitle(QStringLiteral("Ingreso Deserciones"));
    // The years run from the statistics' first year to the server's, written without a blank.
    int primerAnno = 2005;
    // primerAnno is overwritten only once the query has returned, so a failure before that leaves
    // 2005 as the first year offered.
    Atrapa(this, [&] { primerAnno = PrimerAnnoEstadisticas(common::mainConnection()); });
    cascada = new common::SelectorCursoUi(common::FuenteSelectorCursoBD(common::mainConnection()),
                                          {.textos = {.primerAgno = primerAnno, .prefijoNumero = QString()}}, this);
    Command1 = crea<QPushButton>(this, "Command1", QStringLiteral("Ver"));
    auto* marcoLista = crea<QGroupBox>(this, "Frame2", QStringLiteral("Listado de alumnos"));
    MSFlexGrid1 = crea<platform::FlexGrid>(marcoLista, "MSFlexGrid1");
    cmdEdSectores = crea<QPushButton>(marcoLista, "cmdEdSectores", QStringLiteral("Nueva"));
    auto* vl = new QVBoxLayout(marcoLista);
    vl->addWidget(MSFlexGrid1, 1);
    vl->addWidget(cmdEdSectores, 0, Qt::AlignLeft);
    Command2 = crea<QPushButton>(this, "Command2", QStringLiteral("Exportar Excel"));
    pgBar = crea<QProgressBar>(this, "pgBar");
    cmd_salir = crea<QPushButton>(this, "cmd_salir", QStringLiteral("Salir"));

    Frame_agregar = crea<QGroupBox>(this, "Frame_agregar", QStringLiteral("Ingrese motivo deserción"));
    txt_rut = crea<QLineEdit>(Frame_agregar, "txt_rut");
    txt_nombre = crea<QLineEdit>(Frame_agregar, "txt_nombre");
    txt_rut->setReadOnly(true);
    txt_nombre->setReadOnly(true);
    txt_curso = crea<QLineEdit>(Frame_agregar, "txt_curso");
    txt_motivo = crea<QPlainTextEdit>(Frame_agregar, "txt_motivo");
    // The length limit is the same constant for typing; cmd_grabar_Click still handles a refusal,
    // since text can also arrive here from the grid.
    common::LimitaCaja(txt_motivo, kLargoMotivoDesercion);
    cmd_grabar = crea<QPushButton>(Frame_agregar, "cmd_grabar", QStringLiteral("Grabar"));
    cmd_cerrar = crea<QPushButton>(Frame_agregar, "cmd_cerrar", QStringLiteral("&Cancelar"));
    // The annotation beside the reason: its type and text, and its own two buttons.
    cb_observacion = crea<QComboBox>(Frame_agregar, "cb_observacion");
    cb_observacion->addItems(TiposObservacion());
    txt_observacion = crea<QPlainTextEdit>(Frame_agregar, "txt_observacion");
    cmdPlanEst_0 = crea<QPushButton>(Frame_agregar, "cmdPlanEst_0", QStringLiteral("&Aceptar"));
    cmdPlanEst_1 = crea<QPushButton>(Frame_agregar, "cmdPlanEst_1", QStringLiteral("&Cancelar"));
    auto* fa = new QFormLayout(Frame_agregar);
    fa->addRow(QStringLiteral("Rut."), txt_rut);
    fa->addRow(QStringLiteral("Nombre"), txt_nombre);
    fa->addRow(QStringLiteral("Curso"), txt_curso);
    fa->addRow(QStringLiteral("Motivo"), txt_motivo);
    auto* ba = new QHBoxLayout;
    ba->addWidget(cmd_grabar);
    ba->addWidget(cmd_cerrar);
    fa->addRow(QString(), ba);
    fa->addRow(QStringLiteral("Tipo Observacion"), cb_observacion);
    fa->addRow(QStringLiteral("Comentario"), txt_observacion);
    auto* bo = new QHBoxLayout;
    bo->addWidget(cmdPlanEst_0);
    bo->addWidget(cmdPlanEst_1);
    fa->addRow(QString(), bo);
    // The panel takes no space until Nueva shows it for a chosen row.
    Frame_agregar->hide();

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(cascada);
    arriba->addWidget(Command1, 0, Qt::AlignBottom);
    arriba->addWidget(Frame_agregar, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Command2);
    abajo->addWidget(pgBar, 1);
    abajo->addWidget(cmd_salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(marcoLista, 1);
    v->addLayout(abajo);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Double click and the button share one handler. Nueva takes no cell argument and works from
    // the grid's current row.
    connect(MSFlexGrid1, &platform::FlexGrid::cellDoubleClicked, this, [this] { Nueva(); });
    connect(cmdEdSectores, &QPushButton::clicked, this, [this] { Nueva(); });
    connect(cmd_grabar, &QPushButton::clicked, this, [this] { cmd_grabar_Click(); });
    // Closing the panel only hides it. The boxes keep their text until Nueva fills the student's
    // data and reason again.
    connect(cmd_cerrar, &QPushButton::clicked, Frame_agregar, &QWidget::hide);
    connect(cmdPlanEst_0, &QPushButton::clicked, this, [this] { cmdPlanEst_Click(); });
    // This second cancel button empties just the annotation. The panel stays open and the reason
    // being typed is untouched.
    connect(cmdPlanEst_1, &QPushButton::clicked, this, [this] {
        cb_observacion->setCurrentIndex(0);
        txt_observacion->clear();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
    resize(1100, 700);
    // The picker is loaded last, with the widgets and connections in place, and starts at the
    // server's year rather than the workstation's.
    Atrapa(this, [&] { cascada->Carga(common::FechaServidor(common::mainConnection()).year()); });
}

void Form_ingreso_deserciones::Command1_Click()
{
    const std::optional<CursoDesercion> curso = cursoDesercionElegido(*cascada);
    if (!curso)
        return;
    Atrapa(this, [&] {
        const platform::RecordSet filas = ListaDesercion(*curso, common::mainConnection());
        if (filas.isEmpty())
            return;  // the grid keeps what it showed
        common::LlenaGrillaRecordset(*MSFlexGrid1, filas);
        // Set only after the grid has been filled, and not reset later: an empty result returns
        // earlier, so the previous list stays usable.
        listado_ = true;
    });
}

void Form_ingreso_deserciones::Nueva()
{
    // Row 0 holds the headings, so a valid student row lies between 1 and rows() - 1. With four
    // grid rows, 1 to 3 are accepted.
    const int fila = MSFlexGrid1->row();
    if (!listado_ || fila < 1 || fila >= MSFlexGrid1->rows())
        return;
    // The column numbers follow the field order that ListaDesercion delivers: 2 is the course, 3
    // the RUT, 4 the name and 5 the reason. Changing that query's order means changing these
    // numbers, the one read in cmd_grabar_Click and the exported columns.
    txt_rut->setText(MSFlexGrid1->textMatrix(fila, 3));
    txt_nombre->setText(MSFlexGrid1->textMatrix(fila, 4));
    txt_curso->setText(MSFlexGrid1->textMatrix(fila, 2));
    txt_motivo->setPlainText(MSFlexGrid1->textMatrix(fila, 5));
    Frame_agregar->show();
}

void Form_ingreso_deserciones::cmd_grabar_Click()
{
    const int fila = MSFlexGrid1->row();
    if (!listado_ || txt_rut->text().isEmpty() || fila < 1 || fila >= MSFlexGrid1->rows())
        return;
    // The write, the hiding of the panel and the reload share one guarded block, so a failed write
    // leaves the panel open with the typed reason.
    Atrapa(this, [&] {
        // A reason the column cannot hold (one the box showed whole) is refused and nothing is written.
        if (const auto rechazo = GrabaMotivoDesercion(txt_rut->text(), MSFlexGrid1->textMatrix(fila, 1).toInt(),
                                                      txt_motivo->toPlainText(), common::mainConnection())
                                     .rechazo) {
            platform::dialogs().message(*rechazo);
            txt_motivo->setFocus();
            return;
        }
        // Reached only when the reason was accepted. The listing is run again so that the grid
        // shows the reason as stored.
        Frame_agregar->hide();
        Command1_Click();
    });
}

void Form_ingreso_deserciones::cmdPlanEst_Click()
{
    // The annotation takes its year from the picker and its student from the panel, so both must
    // be present.
    const std::optional<CursoDesercion> curso = cursoDesercionElegido(*cascada);
    if (!curso || txt_rut->text().isEmpty())
        return;
    Atrapa(this, [&] {
        // The type travels as its position in the combo, not as text. The order of
        // TiposObservacion is therefore part of what AgregaObservacionDesercion receives: the
        // first entry is sent as 0, the second as 1.
        AgregaObservacionDesercion(txt_rut->text(), curso->agno, cb_observacion->currentIndex(),
                                   txt_observacion->toPlainText(), common::mainConnection());
        // The boxes are emptied only after the call has returned, so a failure keeps the text for
        // another try.
        cb_observacion->setCurrentIndex(0);
        txt_observacion->clear();
    });
}

void Form_ingreso_deserciones::Command2_Click()
{
    if (!listado_)
        return;
    QStringList titulos;
    // Column 0 is left out of the titles and of the rows below, which keeps both aligned. A grid
    // of six columns gives five titles and five values per row.
    for (int c = 1; c < MSFlexGrid1->cols(); ++c)
        titulos << MSFlexGrid1->textMatrix(0, c);
    // The grid is copied into plain string lists first, so the export works on what the user sees
    // and does not query the database again.
    std::vector<QStringList> filas;
    pgBar->setRange(0, MSFlexGrid1->rows());
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        QStringList fila;
        for (int c = 1; c < MSFlexGrid1->cols(); ++c)
            fila << MSFlexGrid1->textMatrix(r, c);
        filas.push_back(fila);
        pgBar->setValue(r - 1);
    }
    Atrapa(this, [&] {
        // The same path serves both calls, and the workbook has to be written before it can be
        // opened.
        const QString ruta = common::RutaExportacion(QStringLiteral("Deserciones"));
        ExportaDesercion(titulos, filas, ruta);
        common::AbreDocumento(ruta);
    });
}

}  // namespace kalmeo::students
