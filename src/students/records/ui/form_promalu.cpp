/*
 * Runs the promotion window from choice to save. Picking a teaching type lists its grades, the
 * selected grades go to RevisaPromocion, and the rows it returns fill the table; the user can then
 * change cells through the picker before GrabaPromocion receives the table's contents. The steps
 * are tied together by alumnos_, where entry r - 1 holds what table row r does not show, so table
 * and vector have to be resized together. Changing the type or the grades empties both, and a new
 * review must run before there is anything to save.
 */
#include "students/records/ui/form_promalu.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// The review table's header: each text padded with blanks to its column's width.
QString cabeceraPromocion()
{
    // The order here fixes the column numbers that the rest of the window uses as bare literals: 1
    // course, 2 RUN, 3 name, 4 situation, 5 observation, 6 deficient subjects, 7 criterion. Moving
    // a column means changing those reads and writes too.
    const std::pair<const char*, int> columnas[] = {{"Id", 7},          {"Curso", 6},        {"RUN", 15},
                                                    {"Nombre", 80},     {"Sit. Final", 12},  {"Observación", 64},
                                                    {"Deftes.", 7},     {"Criterio", 8}};
    QStringList textos;
    // Decoding from UTF-8 before padding makes an accented letter count as one character:
    // "Observación" is 11 characters long and gets 53 blanks to reach 64.
    for (const auto& [texto, ancho] : columnas)
        textos << QString::fromUtf8(texto).leftJustified(ancho, QLatin1Char(' '));
    return textos.join(QLatin1Char('|'));
}

const QColor kAzulPromocion(0, 0, 255);
const QColor kRojoPromocion(255, 0, 0);

}  // namespace

Form_PromALu::Form_PromALu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_PromALu"));
    setWindowTitle(QStringLiteral("Promoción de alumnos"));

    FrmNiveles = crea<QGroupBox>(this, "FrmNiveles", QStringLiteral("Niveles"));
    cmb_cod_ens = crea<QComboBox>(FrmNiveles, "cmb_cod_ens");
    lst_niveles = crea<QListWidget>(FrmNiveles, "lst_niveles");
    lst_niveles->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_niveles = crea<QCheckBox>(FrmNiveles, "chk_todos_niveles", QStringLiteral("Todos los niveles"));
    auto* fn = new QVBoxLayout(FrmNiveles);
    fn->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), FrmNiveles));
    fn->addWidget(cmb_cod_ens);
    fn->addWidget(lst_niveles);
    fn->addWidget(chk_todos_niveles);

    MSFlexGrid1 = crea<platform::FlexGrid>(this, "MSFlexGrid1");
    MSFlexGrid1->setCols(8);
    // Runs before the signals are connected further down. MSFlexGrid1_Click uses labels and the
    // picker, whose pointers are not set yet at this point.
    cabecera(1);

    BtnVerMod_Prom = crea<QPushButton>(this, "BtnVerMod_Prom", QStringLiteral("Ver/Modif. Promoción"));
    BtnGraProm = crea<QPushButton>(this, "BtnGraProm", QStringLiteral("Grabar"));
    BtnCritProm = crea<QPushButton>(this, "BtnCritProm", QStringLiteral("Ver/Modif. Crit. de Promoción"));
    BtnCan_Prom = crea<QPushButton>(this, "BtnCan_Prom", QStringLiteral("Cancelar"));
    ProgBar1 = crea<QProgressBar>(this, "ProgBar1");
    ProgBar1->setFormat(QStringLiteral("%p%"));
    LblAsis_P = crea<QLabel>(this, "LblAsis_P");
    LblPG = crea<QLabel>(this, "LblPG");
    LblCur = crea<QLabel>(this, "LblCur");
    LblAlu = crea<QLabel>(this, "LblAlu");

    PicValoresCrit = crea<QWidget>(this, "PicValoresCrit");
    FrmValoresCrit = crea<QGroupBox>(PicValoresCrit, "FrmValoresCrit");
    CmdValoresCrit = crea<QComboBox>(FrmValoresCrit, "CmdValoresCrit");
    BtnAceValoresCrit = crea<QPushButton>(FrmValoresCrit, "BtnAceValoresCrit", QStringLiteral("Aceptar"));
    BtnCanValoresCrit = crea<QPushButton>(FrmValoresCrit, "BtnCanValoresCrit", QStringLiteral("Cerrar"));
    auto* fv = new QHBoxLayout(FrmValoresCrit);
    fv->addWidget(CmdValoresCrit, 1);
    fv->addWidget(BtnAceValoresCrit);
    fv->addWidget(BtnCanValoresCrit);
    (new QVBoxLayout(PicValoresCrit))->addWidget(FrmValoresCrit);
    PicValoresCrit->hide();

    auto* figuras = new QGroupBox(QStringLiteral("Alumno"), this);
    auto* ff = new QGridLayout(figuras);
    ff->addWidget(new QLabel(QStringLiteral("Curso"), figuras), 0, 0);
    ff->addWidget(LblCur, 0, 1);
    ff->addWidget(new QLabel(QStringLiteral("Nombre"), figuras), 1, 0);
    ff->addWidget(LblAlu, 1, 1);
    ff->addWidget(new QLabel(QStringLiteral("% Asistencia"), figuras), 2, 0);
    ff->addWidget(LblAsis_P, 2, 1);
    ff->addWidget(new QLabel(QStringLiteral("Promedio General"), figuras), 3, 0);
    ff->addWidget(LblPG, 3, 1);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(FrmNiveles);
    izquierda->addWidget(figuras);
    izquierda->addStretch();
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(PicValoresCrit);
    derecha->addWidget(MSFlexGrid1, 1);
    derecha->addWidget(ProgBar1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BtnVerMod_Prom);
    botones->addWidget(BtnGraProm);
    botones->addWidget(BtnCritProm);
    botones->addStretch();
    botones->addWidget(BtnCan_Prom);
    derecha->addLayout(botones);
    auto* h = new QHBoxLayout(this);
    h->addLayout(izquierda);
    h->addLayout(derecha, 1);

    // The activated signal comes only from a choice by the user, so filling the combo or resetting
    // its index in code does not start the handler.
    connect(cmb_cod_ens, qOverload<int>(&QComboBox::activated), this, [this] { cmb_cod_ens_Click(); });
    connect(lst_niveles, &QListWidget::itemClicked, this, [this] { lst_niveles_Click(); });
    connect(chk_todos_niveles, &QCheckBox::clicked, this, [this] { chk_todos_niveles_Click(); });
    connect(BtnVerMod_Prom, &QPushButton::clicked, this, [this] { BtnVerMod_Prom_Click(); });
    connect(BtnGraProm, &QPushButton::clicked, this, [this] { BtnGraProm_Click(); });
    connect(BtnCritProm, &QPushButton::clicked, this, [] {
        common::openWindow(QStringLiteral("FormDecProm"), common::OpenOptions{std::nullopt, true});
    });
    connect(BtnCan_Prom, &QPushButton::clicked, this, [this] { close(); });
    connect(MSFlexGrid1, &platform::FlexGrid::cellClicked, this, [this] { MSFlexGrid1_Click(); });
    // Following the current cell as well as the clicks keeps the figures and the picker in step
    // when the selection moves without the mouse.
    connect(MSFlexGrid1, &platform::FlexGrid::currentCellChanged, this, [this] { MSFlexGrid1_Click(); });
    connect(BtnAceValoresCrit, &QPushButton::clicked, this, [this] { BtnAceValoresCrit_Click(); });
    connect(BtnCanValoresCrit, &QPushButton::clicked, PicValoresCrit, &QWidget::hide);

    // Nothing can be reviewed until a grade is selected. Grabar and the criteria button are
    // switched on by habilita(true), at the end of a first review.
    BtnVerMod_Prom->setEnabled(false);
    BtnGraProm->setEnabled(false);
    BtnCritProm->setEnabled(false);
    Atrapa(this, [this] {
        platform::Connection& cn = common::mainConnection();
        tipos_ = LeeTiposEnsenanza(cn);
        tablas_ = LeeTablasPromocion(cn);
        cmb_cod_ens->addItems(tipos_.descripciones);
    });
    // Adding items to an empty combo selects the first one. Clearing the index makes the user pick
    // a type, which is what sets codEns_ and codDes_.
    cmb_cod_ens->setCurrentIndex(-1);
    resize(1100, 620);
}

// Empties the table and sets it to the given number of rows, header included. The header and
// widths are set again each time because the table has just been cleared.
void Form_PromALu::cabecera(int filas)
{
    MSFlexGrid1->clear();
    MSFlexGrid1->setRows(filas);
    MSFlexGrid1->setFormatString(cabeceraPromocion());
    const int anchos[] = {600, 700, 1300, 4200, 1000, 3600, 700, 800};
    for (int c = 0; c < 8; ++c)
        MSFlexGrid1->setColWidth(c, anchos[c]);
    // One blank entry for each data row: cabecera(1) leaves none and cabecera(2) leaves one. The
    // max keeps a count of 0 from turning into a huge size in the cast.
    alumnos_.assign(static_cast<size_t>(std::max(0, filas - 1)), {});
}

// Locks or unlocks the window around a long operation, Cancelar included. It does not remember
// earlier states: habilita(true) turns on everything listed. The picker is not in the list, so
// callers hide it themselves.
void Form_PromALu::habilita(bool si)
{
    for (QWidget* w : std::initializer_list<QWidget*>{FrmNiveles, MSFlexGrid1, BtnVerMod_Prom, BtnGraProm, BtnCritProm,
                                                      BtnCan_Prom})
        w->setEnabled(si);
}

void Form_PromALu::cmb_cod_ens_Click()
{
    const int i = cmb_cod_ens->currentIndex();
    if (i < 0)
        return;
    // The combo index is also the index into both code lists, so the combo has to keep the order
    // in which tipos_ was read.
    codEns_ = tipos_.codigos.value(i);
    codDes_ = tipos_.codDes.value(i);
    lst_niveles->clear();
    Atrapa(this, [this] { lst_niveles->addItems(NivelesEnsenanza(codEns_, common::mainConnection())); });
    // A new teaching type starts with no grade chosen.
    grados_.clear();
    BtnVerMod_Prom->setEnabled(false);
    // Drops the students of the previous type, so a save pressed now finds no rows and returns.
    cabecera(1);
}

void Form_PromALu::lst_niveles_Click()
{
    // Any click in the list discards the reviewed rows, along with cell changes not yet saved. The
    // one data row left is blank; with no RUN in it, both the click handler and the save pass over
    // it.
    cabecera(2);
    grados_.clear();
    for (int i = 0; i < lst_niveles->count(); ++i)
        if (lst_niveles->item(i)->isSelected())
            grados_ << lst_niveles->item(i)->text();
    const bool alguno = !grados_.isEmpty();
    BtnVerMod_Prom->setEnabled(alguno);
    if (!alguno) {
        // Only the empty selection is handled for Grabar. With grades selected it keeps its state,
        // since turning it on is left to the review.
        BtnGraProm->setEnabled(false);
        MSFlexGrid1->setEnabled(false);
    } else {
        MSFlexGrid1->setEnabled(true);
    }
}

void Form_PromALu::chk_todos_niveles_Click()
{
    const bool todos = chk_todos_niveles->isChecked();
    for (int i = 0; i < lst_niveles->count(); ++i)
        lst_niveles->item(i)->setSelected(todos);
    // Moves the current row to the top without selecting it; a plain setCurrentRow would select
    // the first grade again just after all were cleared.
    if (!todos && lst_niveles->count() > 0)
        lst_niveles->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // Selecting items in code does not emit itemClicked, so the handler is called by hand to
    // rebuild grados_ and reset the table.
    lst_niveles_Click();
}

void Form_PromALu::BtnVerMod_Prom_Click()
{
    if (grados_.isEmpty())
        return;
    habilita(false);
    PicValoresCrit->hide();
    // Stays empty if the review does not complete. The table then keeps its rows, the messages are
    // skipped, and the window is still unlocked at the end.
    std::optional<Revision> revision;
    Atrapa(this, [&] {
        revision = RevisaPromocion({codEns_, codDes_, grados_, common::loginState().AnnoActual}, common::mainConnection());
    });
    if (revision && !revision->filas.empty()) {
        const int n = static_cast<int>(revision->filas.size());
        ProgBar1->setRange(0, n);
        // The extra row is the header: 30 students need 31 rows, and student 0 goes to row 1. The
        // table grows before alumnos_ does, which is why MSFlexGrid1_Click checks its row against
        // both sizes.
        MSFlexGrid1->setRows(n + 1);
        alumnos_.resize(static_cast<size_t>(n));
        const QColor fondo = QApplication::palette().color(QPalette::Window);
        for (int r = 1; r <= n; ++r) {
            const FilaRevision& f = revision->filas[static_cast<size_t>(r - 1)];
            MSFlexGrid1->setTextMatrix(r, 0, QString::number(r));
            MSFlexGrid1->setTextMatrix(r, 1, f.curso);
            MSFlexGrid1->setTextMatrix(r, 2, f.run);
            MSFlexGrid1->setTextMatrix(r, 3, f.nombre);
            // Written only when a code is stored, so repeating the review with the same grades
            // does not blank an observation picked but not yet saved.
            if (!f.guardado.codObsFin.trimmed().isEmpty())
                MSFlexGrid1->setTextMatrix(r, 5, tablas_.celdaObservacion(f.guardado.codObsFin));
            if (f.conCriterios)
                MSFlexGrid1->setCellBackColor(r, 4, fondo);
            // A decided result overwrites the situation cell, even one the user had changed, so
            // repeating the review brings the proposal back. Blue marks a promoted student, red
            // any other decision.
            if (f.resultado != ResultadoPromocion::Ninguno) {
                MSFlexGrid1->setTextMatrix(r, 4, f.situacion);
                MSFlexGrid1->setCellForeColor(r, 4, f.resultado == ResultadoPromocion::Promovido ? kAzulPromocion
                                                                                                 : kRojoPromocion);
                if (f.resultado == ResultadoPromocion::Promovido)
                    MSFlexGrid1->setTextMatrix(r, 7, f.criterio);
            } else {
                // An undecided student keeps what he holds: a value picked before, or what is stored.
                if (MSFlexGrid1->textMatrix(r, 4).trimmed().isEmpty())
                    MSFlexGrid1->setTextMatrix(r, 4, f.guardado.codSit);
                if (MSFlexGrid1->textMatrix(r, 7).trimmed().isEmpty())
                    MSFlexGrid1->setTextMatrix(r, 7, f.guardado.codCrit);
            }
            MSFlexGrid1->setTextMatrix(r, 6, QString::number(f.deficientes));
            MSFlexGrid1->setCellForeColor(r, 6, f.deficientes == 0 ? kAzulPromocion : kRojoPromocion);
            // Keeps the stored values as read, not as proposed or edited, because the save sends
            // them beside the cells as the basis for comparison. Course keys are kept here since
            // the table shows only the joined course text.
            alumnos_[static_cast<size_t>(r - 1)] = {f.codEns, f.numGra, f.letCur, f.guardado, f.promedios, f.asistencia};
            ProgBar1->setValue(r);
        }
    }
    if (revision && !revision->cursosFuera.isEmpty())
        platform::msgBox(revision->mensajeCursosFuera());
    if (revision && !revision->mensajePorRevisar().isEmpty())
        platform::msgBox(revision->mensajePorRevisar(), platform::Icon::Warning, QStringLiteral("Situación por revisar"));
    habilita(true);
}

void Form_PromALu::MSFlexGrid1_Click()
{
    const int r = MSFlexGrid1->row();
    // Turns away the header, rows that alumnos_ does not cover yet, and the blank row left by a
    // change of grades. The later indexing by r - 1 relies on this check.
    if (r < 1 || r >= MSFlexGrid1->rows() || static_cast<size_t>(r - 1) >= alumnos_.size() ||
        MSFlexGrid1->textMatrix(r, 2).isEmpty()) {
        PicValoresCrit->hide();
        return;
    }
    const AlumnoFila& a = alumnos_[static_cast<size_t>(r - 1)];
    const QString run = MSFlexGrid1->textMatrix(r, 2);
    Atrapa(this, [&] {
        const FigurasAlumno f = LeeFigurasAlumno(run, a.codEns, a.numGra, a.letCur, common::loginState().AnnoActual,
                                                 common::mainConnection());
        LblAsis_P->setText(f.asistencia);
        LblPG->setText(f.promedio);
    });
    LblCur->setText(MSFlexGrid1->textMatrix(r, 1));
    LblAlu->setText(MSFlexGrid1->textMatrix(r, 3));
    const int c = MSFlexGrid1->col();
    // Only situation, observation and deficient subjects have a list to offer. Moving to any other
    // column closes a picker opened for an earlier cell.
    if (c >= 4 && c <= 6)
        MuestraPicValoresCrit();
    else
        PicValoresCrit->hide();
}

// Refills the single picker for the current column. It indexes alumnos_ without a check of its
// own, so it must be called only after MSFlexGrid1_Click has accepted the row.
void Form_PromALu::MuestraPicValoresCrit()
{
    const int r = MSFlexGrid1->row();
    const int c = MSFlexGrid1->col();
    CmdValoresCrit->hide();
    PicValoresCrit->show();
    CmdValoresCrit->clear();
    if (c == 4) {
        FrmValoresCrit->setTitle(QStringLiteral("Situación final"));
        for (const CodigoDescripcion& s : tablas_.situaciones)
            CmdValoresCrit->addItem(s.codigo + QStringLiteral(" - ") + s.descripcion);
    } else if (c == 5) {
        FrmValoresCrit->setTitle(QStringLiteral("Observación"));
        CmdValoresCrit->addItem(QStringLiteral("BORRAR ITEM"));
        for (const CodigoDescripcion& o : tablas_.observaciones)
            CmdValoresCrit->addItem(o.descripcion);
    } else if (c == 6) {
        // This list is for reading only: the accept handler has no branch for column 6, so
        // accepting just closes the picker.
        FrmValoresCrit->setTitle(QStringLiteral("Subsectores deficientes"));
        const AlumnoFila& a = alumnos_[static_cast<size_t>(r - 1)];
        Atrapa(this, [&] {
            CmdValoresCrit->addItems(
                SubsectoresDeficientes(MSFlexGrid1->textMatrix(r, 2), a.codEns, a.numGra, common::mainConnection()));
        });
        // Filling the combo selects its first entry. With several subjects the selection is
        // removed so that one does not pass for the whole list; a lone subject stays visible.
        if (CmdValoresCrit->count() != 1)
            CmdValoresCrit->setCurrentIndex(-1);
    }
    if (c != 6 && CmdValoresCrit->count() > 0)
        CmdValoresCrit->setCurrentIndex(0);
    CmdValoresCrit->show();
}

// Writes the choice into the cell that is current now, not one remembered from when the picker
// opened. That works because moving to another cell refills or hides the picker. Only the table
// changes; the database waits for Grabar.
void Form_PromALu::BtnAceValoresCrit_Click()
{
    const int r = MSFlexGrid1->row();
    const int c = MSFlexGrid1->col();
    const QString elegido = CmdValoresCrit->currentText();
    if (r >= 1 && r < MSFlexGrid1->rows()) {
        if (elegido == QLatin1String("BORRAR ITEM")) {
            MSFlexGrid1->setTextMatrix(r, c, QString());
        } else if (c == 4 && !elegido.trimmed().isEmpty()) {
            // Entries read "code - description", and only the first character is kept: "X - Some
            // text" becomes "X". A situation code longer than one character would be cut short.
            MSFlexGrid1->setTextMatrix(r, 4, elegido.trimmed().left(1));
        } else if (c == 5 && !elegido.isEmpty()) {
            // The combo holds descriptions alone, so the code is found again by exact text; if two
            // were equal, the first would win. The cell gets "code-description", from which the
            // save takes the code back.
            for (const CodigoDescripcion& o : tablas_.observaciones)
                if (o.descripcion == elegido) {
                    MSFlexGrid1->setTextMatrix(r, 5, o.codigo + QLatin1Char('-') + o.descripcion);
                    break;
                }
        }
    }
    MSFlexGrid1->setFocus();
    PicValoresCrit->hide();
}

void Form_PromALu::BtnGraProm_Click()
{
    std::vector<FilaGrabar> filas;
    // Table row of each entry in filas. Rows without a RUN are skipped, so positions can differ:
    // if row 2 is blank, filas[1] comes from row 3, deFila[1] is 3 and its data is alumnos_[2].
    std::vector<int> deFila;
    for (int r = 1; r < MSFlexGrid1->rows() && static_cast<size_t>(r - 1) < alumnos_.size(); ++r) {
        if (MSFlexGrid1->textMatrix(r, 2).isEmpty())
            continue;
        // The values are matched to FilaGrabar's fields by position, so their order must follow
        // that struct. Several are plain strings, and swapping two of them would still compile.
        filas.push_back({MSFlexGrid1->textMatrix(r, 2), MSFlexGrid1->textMatrix(r, 3), MSFlexGrid1->textMatrix(r, 1),
                         MSFlexGrid1->textMatrix(r, 4).trimmed(),
                         tablas_.codigoObservacion(MSFlexGrid1->textMatrix(r, 5)),
                         MSFlexGrid1->textMatrix(r, 7).trimmed(), alumnos_[static_cast<size_t>(r - 1)].leido,
                         alumnos_[static_cast<size_t>(r - 1)].promedios, alumnos_[static_cast<size_t>(r - 1)].asistencia});
        deFila.push_back(r);
    }
    if (filas.empty())
        return;
    habilita(false);
    PicValoresCrit->hide();
    ProgBar1->setRange(0, static_cast<int>(filas.size()));
    ProgBar1->setValue(0);
    std::optional<ResultadoGrabacion> g;
    Atrapa(this, [&] { g = GrabaPromocion(filas, common::loginState().AnnoActual.toInt(), common::mainConnection()); });
    // The baseline moves only after a successful save. After a failed one leido still holds the
    // values read earlier, so a retry is compared with those.
    if (g && g->grabado) {
        // What is stored now is what the next save is compared with.
        for (size_t i = 0; i < filas.size(); ++i)
            alumnos_[static_cast<size_t>(deFila[i] - 1)].leido = {filas[i].codSit, filas[i].codObsFin, filas[i].codCrit};
        ProgBar1->setValue(ProgBar1->maximum());
    }
    habilita(true);
    if (g && !g->grabado)
        platform::msgBox(g->mensaje, platform::Icon::Critical);
    if (g && g->grabado && !g->avisoProximo.isEmpty())
        platform::msgBox(g->avisoProximo, platform::Icon::Warning, QStringLiteral("Matrículas del próximo año"));
}

}  // namespace kalmeo::students
