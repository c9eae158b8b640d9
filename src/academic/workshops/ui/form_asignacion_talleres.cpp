/*
 * Shows a course's students as rows and its workshops or electives as columns, and lets the user
 * toggle marks that are written only on saving. Choosing a letter builds `grilla_`, the model, and
 * `muestra` paints it into `grilla`, the widget. A double click changes the model first and then
 * repaints that student's row. Saving and exporting read the model, never the widget's cells. The
 * policy given at construction decides titles, column layout and whether there is an export
 * button.
 */
#include "academic/workshops/ui/form_asignacion_talleres.h"

#include "academic/workshops/catalogo_talleres.h"
#include "academic/workshops/ui/selector_talleres.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/documentos.h"
#include "common/ui/selector_curso_ui.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QDateTime>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace kalmeo::academic {

namespace {

const QColor kVerdeMarca(0, 255, 0);
const QColor kBlancoMarca(255, 255, 255);

// The name serves both as the window's object name and as the key handed to SelectorTalleres, so
// each policy has its own.
QString ventanaDe(PoliticaAsignacion p)
{
    return p == PoliticaAsignacion::Talleres ? QStringLiteral("Form_Asignacion_Talleres")
                                             : QStringLiteral("Form_Asignacion_AsigElectivas");
}

}  // namespace

// Each policy is checked against its own menu entry. The result is null when access is denied, so
// callers must test it; otherwise it is a new window without a parent.
Form_Asignacion_Talleres* Form_Asignacion_Talleres::Abre(PoliticaAsignacion politica)
{
    const QString item = politica == PoliticaAsignacion::Talleres ? QStringLiteral("mnu_asignacion")
                                                                  : QStringLiteral("MnuAsignaturasElectivas");
    if (!AccesoVentanaTalleres(item)) {
        platform::msgBox(QStringLiteral("No tiene acceso a esta asignación."), platform::Icon::Warning);
        return nullptr;
    }
    return new Form_Asignacion_Talleres(politica);
}

Form_Asignacion_Talleres::Form_Asignacion_Talleres(PoliticaAsignacion politica) : politica_(politica)
{
    const bool electivas = politica == PoliticaAsignacion::Electivas;
    setObjectName(ventanaDe(politica));
    setWindowTitle(electivas ? QStringLiteral("Asignación de Asignaturas Electivas")
                             : QStringLiteral("Asignación de Talleres de Libre Elección"));
    grilla = new platform::FlexGrid;
    grilla->setObjectName(QStringLiteral("grilla"));
    grilla->setRows(1);
    grilla->setCols(electivas ? 3 : 2);
    grilla->setFixedCols(electivas ? 2 : 1);
    cmd_Grabar = new QPushButton(QStringLiteral("Grabar"));
    cmd_Grabar->setObjectName(QStringLiteral("cmd_Grabar"));
    cmd_salir = new QPushButton(QStringLiteral("Salir"));
    cmd_salir->setObjectName(QStringLiteral("cmd_salir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmd_Grabar);
    // Command1 stays null under the workshops policy, so code that touches it has to check first.
    if (electivas) {
        Command1 = new QPushButton(QStringLiteral("Exportar Excel"));
        Command1->setObjectName(QStringLiteral("Command1"));
        botones->addWidget(Command1);
        connect(Command1, &QPushButton::clicked, this, &Form_Asignacion_Talleres::Command1_Click);
    }
    botones->addWidget(cmd_salir);
    selector_ = new SelectorTalleres(ventanaDe(politica), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(selector_->ui());
    v->addWidget(grilla, 1);
    v->addLayout(botones);

    connect(selector_, &SelectorTalleres::letraElegida, this, &Form_Asignacion_Talleres::IC_Letra_Click);
    connect(grilla, &platform::FlexGrid::cellDoubleClicked, this, [this] { grilla_DblClick(); });
    connect(cmd_Grabar, &QPushButton::clicked, this, &Form_Asignacion_Talleres::cmd_Grabar_Click);
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
    // Loading comes after the connections, so a letter signalled during it would already reach
    // IC_Letra_Click.
    common::AtrapaEnVentana(this, [this] { selector_->Carga(); });
}

void Form_Asignacion_Talleres::IC_Letra_Click()
{
    common::AtrapaEnVentana(this, [this] {
        const common::CursoSelector c = selector_->curso();
        // If building fails with an exception the assignment does not happen, and the previous
        // model stays along with what is on screen.
        grilla_ = ConstruyeAsignacion(politica_, {c.agno, c.codEns, c.numGra, c.letra}, c.desEns, common::mainConnection());
        muestra();
    });
}

// Needs `grilla_` to be set, as it is dereferenced without a check.
void Form_Asignacion_Talleres::muestra()
{
    const GrillaAsignacion& g = *grilla_;
    const bool electivas = politica_ == PoliticaAsignacion::Electivas;
    // Two leading columns (the student's identifier and name), one per workshop or subject, and
    // for electives a trailing one of zero width. With 4 electives that makes 7 columns: titles in
    // 2 to 5 and the hidden one at 6; with 4 workshops it makes 6.
    const int columnas = 2 + int(g.columnas.size()) + (electivas ? 1 : 0);
    grilla->clear();
    grilla->setRows(int(g.alumnos.size()) + 1);
    grilla->setCols(columnas);
    grilla->setFixedRows(1);
    grilla->setFixedCols(electivas ? 2 : 1);
    // Column 0 keeps the student's identifier in the grid without showing it.
    grilla->setColWidth(0, 0);
    grilla->setColWidth(1, 4800);
    grilla->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    grilla->setTextMatrix(0, 1, QStringLiteral("ALUMNOS"));
    const QFontMetrics fm(font());
    for (size_t j = 0; j < g.columnas.size(); ++j) {
        const int c = 2 + int(j);
        grilla->setTextMatrix(0, c, g.columnas[j].titulo);
        // The title is measured in pixels but the grid takes twips, hence the conversion; the 100
        // added is margin in twips.
        grilla->setColWidth(c, platform::FlexGrid::pixelsToTwips(fm.horizontalAdvance(g.columnas[j].titulo), logicalDpiX()) + 100);
        grilla->setColAlignment(c, Qt::AlignCenter);
    }
    if (electivas)
        grilla->setColWidth(columnas - 1, 0);
    for (size_t i = 0; i < g.alumnos.size(); ++i) {
        grilla->setTextMatrix(int(i) + 1, 0, g.alumnos[i].ciAlu);
        grilla->setTextMatrix(int(i) + 1, 1, g.alumnos[i].texto);
        muestraFila(int(i));
    }
}

// Model indexes become cells by adding 1 to the row for the header and 2 to the column. Unmarked
// cells are painted too, so that a mark taken away loses its text and colour.
void Form_Asignacion_Talleres::muestraFila(int alumno)
{
    const GrillaAsignacion& g = *grilla_;
    for (size_t j = 0; j < g.columnas.size(); ++j) {
        const bool marca = g.marcas[size_t(alumno)][j];
        grilla->setTextMatrix(alumno + 1, 2 + int(j), marca ? QStringLiteral("OK") : QString());
        grilla->setCellBackColor(alumno + 1, 2 + int(j), marca ? kVerdeMarca : kBlancoMarca);
    }
}

void Form_Asignacion_Talleres::grilla_DblClick()
{
    if (!grilla_)
        return;
    // Undoes the offsets of `muestraFila`: cell (3, 4) is student 2, column 2. The header row
    // gives -1, as do clicks on the name, and the electives' hidden last column gives an index
    // equal to the number of columns; all are ignored.
    const int alumno = grilla->row() - 1, columna = grilla->col() - 2;
    if (alumno < 0 || columna < 0 || columna >= int(grilla_->columnas.size()))
        return;
    // A returned text means the change was refused, so nothing is repainted. An accepted change
    // lives only in memory until "Grabar".
    if (const std::optional<QString> m = AlternaMarca(*grilla_, alumno, columna)) {
        platform::msgBox(*m, platform::Icon::Information);
        return;
    }
    muestraFila(alumno);
}

void Form_Asignacion_Talleres::cmd_Grabar_Click()
{
    common::AtrapaEnVentana(this, [this] {
        if (!grilla_) {
            const common::CursoSelector c = selector_->curso();
            // Before any letter has been chosen, GuardaAsignacion still gets a model, with the
            // course, a blank letter and the rest empty, so the answer comes from the same place.
            // This model remains in `grilla_` until a letter is chosen; having no columns, it lets
            // no double click through.
            grilla_ = GrillaAsignacion{politica_, {c.agno, c.codEns, c.numGra, QString()}, {}, {}, {}, {}};
        }
        // What is saved is the course stored in the model when its letter was chosen, not whatever
        // the selector shows now.
        const ResultadoAsignacionCurso r = GuardaAsignacion(*grilla_, common::mainConnection());
        // A failure is shown even if its message is empty; a success is shown only when it has
        // something to say.
        if (!r.hecho)
            platform::msgBox(r.mensaje, platform::Icon::Warning);
        else if (!r.mensaje.isEmpty())
            platform::msgBox(r.mensaje, platform::Icon::Information, QStringLiteral("Kalmeo"));
    });
}

void Form_Asignacion_Talleres::Command1_Click()
{
    if (!grilla_)
        return;
    common::AtrapaEnVentana(this, [this] {
        QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Qt returns an empty path when it cannot determine the documents folder.
        if (carpeta.isEmpty())
            carpeta = QDir::homePath();
        QDir().mkpath(carpeta);
        const QString ruta = QDir(carpeta).filePath(
                QStringLiteral("Asignaturas_Electivas_%1.xlsx").arg(QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss")));
        // Exports the model as it stands, including marks not yet saved.
        ExportaAsignacion(*grilla_, ruta);
        common::AbreDocumento(ruta);
    });
}

}  // namespace kalmeo::academic
