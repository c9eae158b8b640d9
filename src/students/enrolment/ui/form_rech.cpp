/*
 * Builds the window that picks a school year and an output folder and runs the student registry
 * export with them. The constructor wires the combo and the tree so that each user choice lands in
 * agno_ and carpeta_, the two values the run receives. The run reports back through two callbacks,
 * one adding lines to the summary and one moving the bar, and its notices are shown once it has
 * ended. The year list and the first folder are set last, when the widgets and connections they
 * rely on exist.
 */
#include "students/enrolment/ui/form_rech.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/registro_estudiantes.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_Rech::Form_Rech(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Rech"));
    setWindowTitle(QStringLiteral("Registro de estudiantes de Chile"));

    auto* anho = new QGroupBox(QStringLiteral("Seleccione año escolar"), this);
    Cmb_anho = crea<QComboBox>(anho, "Cmb_anho");
    (new QVBoxLayout(anho))->addWidget(Cmb_anho);

    auto* ubicacion = new QGroupBox(QStringLiteral("Seleccione ubicación"), this);
    Dir1 = crea<QTreeView>(ubicacion, "Dir1");
    carpetas_ = new QFileSystemModel(this);
    carpetas_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The tree is rooted at the folder standing for the C: drive, so nothing above it can be
    // browsed.
    const QString unidad = platform::driveCFolder();
    carpetas_->setRootPath(unidad);
    Dir1->setModel(carpetas_);
    Dir1->setRootIndex(carpetas_->index(unidad));
    // Column 0 holds the name; the model's other columns are hidden.
    for (int c = 1; c < carpetas_->columnCount(); ++c)
        Dir1->hideColumn(c);
    // The folders' names whole, however deep they are opened: the column follows them as they load,
    // and a tree wider than its frame scrolls sideways. Its one heading says nothing a folder tree
    // does not. The tree is as wide as a name of forty letters beside its branch.
    Dir1->header()->setStretchLastSection(false);
    Dir1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Dir1->setHeaderHidden(true);
    Dir1->setMinimumWidth(Dir1->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('n'))) + 2 * Dir1->indentation() +
                          Dir1->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    Prg_Rech = crea<QProgressBar>(ubicacion, "Prg_Rech");
    // The run passes an absolute position, not an increment: a report of 3 puts the bar at 60
    // percent.
    Prg_Rech->setRange(0, 5);
    Prg_Rech->setValue(0);
    auto* u = new QVBoxLayout(ubicacion);
    u->addWidget(Dir1);
    u->addWidget(Prg_Rech);

    auto* marcoResumen = new QGroupBox(QStringLiteral("Resumen"), this);
    Resumen = crea<QPlainTextEdit>(marcoResumen, "Resumen");
    Resumen->setReadOnly(true);
    (new QVBoxLayout(marcoResumen))->addWidget(Resumen);

    Btn_Ace_rech = crea<QPushButton>(this, "Btn_Ace_rech", QStringLiteral("&Crear Archivos"));
    Command6 = crea<QPushButton>(this, "Command6", QStringLiteral("&Salir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Btn_Ace_rech);
    botones->addWidget(Command6);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(anho);
    izquierda->addWidget(ubicacion, 1);
    auto* arriba = new QHBoxLayout;
    // The folder tree and the summary share the width the window gains.
    arriba->addLayout(izquierda, 1);
    arriba->addWidget(marcoResumen, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba, 1);
    v->addLayout(botones);

    // activated fires on a user's choice only, so code that sets the index must write agno_
    // itself, as LlenaComboAnhos does.
    connect(Cmb_anho, &QComboBox::activated, this, [this](int i) { agno_ = Cmb_anho->itemText(i).trimmed(); });
    // This must follow setModel, which gives the view a new selection model; a connection made
    // earlier would watch the wrong one.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { carpeta_ = carpetas_->filePath(i); });
    connect(Btn_Ace_rech, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Btn_Ace_rech_Click(); }); });
    connect(Command6, &QPushButton::clicked, this, &QWidget::close);

    LlenaComboAnhos();
    // With 2024 as the login year the proposed folder is Rech2024, directly under the drive
    // folder.
    AbreCarpeta(QDir(unidad).filePath(QStringLiteral("Rech") + common::loginState().AnnoActual));
    resize(760, 480);
}

void Form_Rech::LlenaComboAnhos()
{
    Cmb_anho->clear();
    // The qualified name reaches the free function; unqualified, the member of the same name would
    // hide it.
    Cmb_anho->addItems(students::LlenaComboAnhos(QDate::currentDate().year(), PrimerAgnoRech(common::mainConnection())));
    Cmb_anho->setCurrentIndex(0);
    agno_ = Cmb_anho->itemText(0).trimmed();
}

// The path is kept before the lookup, so a folder that does not exist yet is still the output
// folder although the tree cannot show it. When it exists, selecting it also fires currentChanged,
// which writes carpeta_ from the model; the second assignment puts back the path as the caller
// gave it.
void Form_Rech::AbreCarpeta(const QString& carpeta)
{
    carpeta_ = carpeta;
    const QModelIndex i = carpetas_->index(carpeta);
    if (i.isValid()) {
        Dir1->setCurrentIndex(i);
        Dir1->scrollTo(i);
        carpeta_ = carpeta;
    }
}

// Rewrites the whole text with the new line at the end and scrolls down to it. The run blocks the
// event loop while it calls this, so repaint draws the line at once instead of after the run.
void Form_Rech::AgregaResumen(const QString& linea)
{
    Resumen->setPlainText(Resumen->toPlainText() + QStringLiteral("\n") + linea);
    Resumen->verticalScrollBar()->setValue(Resumen->verticalScrollBar()->maximum());
    Resumen->repaint();
}

void Form_Rech::LimpiaResumen()
{
    Resumen->clear();
    Resumen->repaint();
}

// An empty year list leaves the combo without text and stops here, before the earlier summary is
// wiped.
void Form_Rech::Btn_Ace_rech_Click()
{
    if (Cmb_anho->currentText().trimmed().isEmpty()) {
        platform::msgBox(QStringLiteral("Seleccione año escolar"));
        Cmb_anho->setFocus();
        return;
    }
    LimpiaResumen();
    const ResultadoRech r = CorreRegistroEstudiantes(
        agno_, carpeta_, common::mainConnection(), [this](const QString& l) { AgregaResumen(l); },
        [this](int k) { Prg_Rech->setValue(k); });
    for (const platform::MessageRequest& aviso : r.avisos)
        platform::dialogs().message(aviso);
}

}  // namespace kalmeo::students
