/*
 * Runs the attendance review window, where a chain of choices narrows down to one course whose
 * absences fill the grid. The chain goes from mode and month to day, teaching type, shift, grade
 * and letter, and a handler typically fills the next list and empties what depended on the old
 * choice. The widgets themselves hold the selection: modo(), dia(), jornada() and seleccionado()
 * read it back when a query needs it, and only the year is kept apart, in anno_. abre() must run
 * before the window is used. The arrow buttons mark a course's review and then reload both review
 * lists.
 */
#include "attendance/ui/form_asist_sub.h"

#include "attendance/ui/asistencia_calendario.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <initializer_list>

namespace kalmeo::attendance {

namespace {

// Sizes here are given in twips at a fixed 15 to the pixel, so 3600 becomes 240 pixels whatever
// the screen's dpi.
int pxSub(int twips) { return twips / 15; }

QLabel* etiquetaSub(QWidget* padre, const QString& nombre, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

QListWidget* listaSimple(QWidget* padre, const char* nombre)
{
    auto* l = new QListWidget(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// A label over its list, the list taking the height.
QVBoxLayout* conTitulo(QLabel* titulo, QListWidget* lista)
{
    // Built without a parent; the addLayout call that receives it takes ownership.
    auto* columna = new QVBoxLayout;
    columna->addWidget(titulo);
    columna->addWidget(lista, 1);
    return columna;
}

// A column of the review's buttons, beside a list and level with its top.
QVBoxLayout* columnaDeBotones(int sobre, std::initializer_list<QPushButton*> botones)
{
    auto* columna = new QVBoxLayout;
    // The space stands for the height of the label over the neighbouring list, so that the first
    // button starts where the list does.
    columna->addSpacing(sobre);
    for (QPushButton* b : botones) {
        b->setFixedSize(pxSub(900), pxSub(450));
        columna->addWidget(b);
    }
    columna->addStretch(1);
    return columna;
}

// The current item can remain after its selection is gone, so both are checked; with nothing
// selected the result is an empty string.
QString seleccionado(const QListWidget* lista)
{
    const QListWidgetItem* item = lista->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

platform::Connection& cnSub() { return common::mainConnection(); }

}  // namespace

// Runs accion at once and turns a platform::DbError into a notice naming the handler, such as
// "Form_asist_sub.lstGrado_Click". Other exceptions pass through. The caller carries on after the
// call, so whatever must not happen after a failed query belongs inside the lambda.
template <typename F>
void Form_asist_sub::atrapa(const char* origen, F&& accion)
{
    try {
        accion();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, QStringLiteral("Form_asist_sub.") + QString::fromLatin1(origen));
    }
}

Form_asist_sub::Form_asist_sub(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form1"));

    // The choices in a column of the first design's width on the left, the grid and the review
    // lists taking the rest; the grid and the lists grow with the window.
    fraModo = new QGroupBox(QStringLiteral("Modo de Revisión"), this);
    fraModo->setObjectName(QStringLiteral("fraModo"));
    fraModo->setFixedWidth(pxSub(3600));
    fraModo->setMinimumHeight(pxSub(2400));
    auto* modoRejilla = new QGridLayout(fraModo);
    // The three modes side by side fill the frame's width, as in the first design.
    modoRejilla->setContentsMargins(pxSub(120), modoRejilla->contentsMargins().top(), pxSub(60),
                                    modoRejilla->contentsMargins().bottom());
    Label7[0] = etiquetaSub(fraModo, QStringLiteral("Label7_0"), QStringLiteral("Mes"));
    cmbListaMeses = new QComboBox(fraModo);
    cmbListaMeses->setObjectName(QStringLiteral("cmbListaMeses"));
    modoRejilla->addWidget(Label7[0], 0, 0);
    modoRejilla->addWidget(cmbListaMeses, 0, 1, 1, 2);
    const char* modos[] = {"Mensual", "Semana", "Diario"};
    // The group belongs to the window and only handles exclusivity; the handler gets its index
    // from the lambda's captured i, not from a button id.
    auto* grupoModos = new QButtonGroup(this);
    auto* filaModos = new QHBoxLayout;
    filaModos->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        optModoVer[i] = new QRadioButton(QString::fromLatin1(modos[i]), fraModo);
        optModoVer[i]->setObjectName(QStringLiteral("optModoVer_%1").arg(i));
        filaModos->addWidget(optModoVer[i]);
        grupoModos->addButton(optModoVer[i]);
        connect(optModoVer[i], &QRadioButton::clicked, this, [this, i] { optModoVer_Click(i); });
    }
    modoRejilla->addLayout(filaModos, 1, 0, 1, 3);
    // The object name does not follow the array index: this label is Label7_6, while Label7_1 is
    // the name of lblModal below. Code that finds widgets by name depends on these strings.
    Label7[1] = etiquetaSub(fraModo, QStringLiteral("Label7_6"), QStringLiteral("Dia"));
    cmbSelVision = new QComboBox(fraModo);
    cmbSelVision->setObjectName(QStringLiteral("cmbSelVision"));
    cmbSelVision->setMinimumWidth(pxSub(1500));
    modoRejilla->addWidget(Label7[1], 2, 0);
    modoRejilla->addWidget(cmbSelVision, 2, 1);
    modoRejilla->setColumnStretch(2, 1);
    modoRejilla->setRowStretch(3, 1);

    lblModal = etiquetaSub(this, QStringLiteral("Label7_1"), QStringLiteral("Modalidad de Enseñanza"));
    cmbListaModal = new QComboBox(this);
    cmbListaModal->setObjectName(QStringLiteral("cmbListaModal"));
    cmbListaModal->setFixedWidth(pxSub(3600));
    // Stays disabled until the earlier choices are made: cmbListaMeses_Click enables it in the
    // monthly mode, cmbSelVision_Click once a day is accepted.
    cmbListaModal->setEnabled(false);

    const char* jornadas[] = {"Mañana", "Tarde", "Todos"};
    // An explicit group is needed here because desmarcaJornadas lifts its exclusivity to clear the
    // three buttons.
    auto* grupoJornadas = new QButtonGroup(this);
    auto* filaJornadas = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(jornadas[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // Enabled by cmbListaModal_Click, since the grades of a shift are looked up by teaching
        // type.
        Option1[i]->setEnabled(false);
        filaJornadas->addWidget(Option1[i]);
        grupoJornadas->addButton(Option1[i]);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }

    QLabel* lblGrado = etiquetaSub(this, QStringLiteral("lblGrado"), QStringLiteral("Grado"));
    QLabel* lblLetra = etiquetaSub(this, QStringLiteral("lblLetra"), QStringLiteral("Letra"));
    lstGrado = listaSimple(this, "lstGrado");
    lstLetra = listaSimple(this, "lstLetra");
    lstGrado->setFixedWidth(pxSub(1680));
    lstLetra->setFixedWidth(pxSub(1800));

    GrillaAlumnos = new platform::FlexGrid(this);
    GrillaAlumnos->setObjectName(QStringLiteral("GrillaAlumnos"));
    // Rows are 17 pixels high. The header's minimum is set as well, because a row cannot be
    // resized below it.
    GrillaAlumnos->verticalHeader()->setMinimumSectionSize(pxSub(255));
    GrillaAlumnos->verticalHeader()->setDefaultSectionSize(pxSub(255));

    QLabel* lblTerminado = etiquetaSub(this, QStringLiteral("lblTerminado"), QStringLiteral("Terminado"));
    QLabel* lblConErrores = etiquetaSub(this, QStringLiteral("lblConErrores"), QStringLiteral("Con Errores"));
    List3 = listaSimple(this, "List3");
    List4 = listaSimple(this, "List4");
    for (QListWidget* l : {List3, List4})
        l->setMinimumHeight(pxSub(1600));
    // The index captured here is later cast to Flecha, so it fixes what a button does: 0 marks as
    // finished, 1 as having errors and 2 takes the finished mark away. The layout below places
    // them in the order 0, 2, 1.
    for (int i = 0; i < 3; ++i) {
        cmdTermina[i] = new QPushButton(this);
        cmdTermina[i]->setObjectName(QStringLiteral("cmdTermina_%1").arg(i));
        connect(cmdTermina[i], &QPushButton::clicked, this, [this, i] { cmdTermina_Click(i); });
    }
    cmdTermina[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdTermina[0]->setToolTip(QStringLiteral("Terminado"));
    cmdTermina[2]->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    cmdTermina[2]->setToolTip(QStringLiteral("Quitar de Terminado"));
    cmdTermina[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    cmdTermina[1]->setToolTip(QStringLiteral("Con Errores"));
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    Command7 = new QPushButton(QStringLiteral("&Cerrar"), this);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setMinimumWidth(pxSub(1455));
    connect(Command7, &QPushButton::clicked, this, [this] { close(); });

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(fraModo);
    izquierda->addWidget(lblModal);
    izquierda->addWidget(cmbListaModal);
    izquierda->addLayout(filaJornadas);
    auto* curso = new QGridLayout;
    curso->addWidget(lblGrado, 0, 0);
    curso->addWidget(lblLetra, 0, 1);
    curso->addWidget(lstGrado, 1, 0);
    curso->addWidget(lstLetra, 1, 1);
    curso->setRowStretch(1, 1);
    izquierda->addLayout(curso, 1);

    // Label height plus 8 pixels, the offset that brings the button columns level with the lists.
    const int sobreLista = lblTerminado->sizeHint().height() + pxSub(120);
    auto* revision = new QHBoxLayout;
    revision->addLayout(conTitulo(lblTerminado, List3), 1);
    revision->addLayout(columnaDeBotones(sobreLista, {cmdTermina[0], cmdTermina[2]}));
    revision->addLayout(conTitulo(lblConErrores, List4), 1);
    revision->addLayout(columnaDeBotones(sobreLista, {cmdTermina[1], Command1}));
    auto* cerrar = new QVBoxLayout;
    cerrar->addStretch(1);
    cerrar->addWidget(Command7);
    revision->addLayout(cerrar);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(GrillaAlumnos, 3);
    derecha->addLayout(revision, 1);

    auto* ventana = new QHBoxLayout(this);
    ventana->setContentsMargins(pxSub(120), pxSub(120), pxSub(120), pxSub(120));
    ventana->addLayout(izquierda);
    ventana->addLayout(derecha, 1);

    // activated and itemClicked come from the user's action alone, so the handlers can clear lists
    // and reset indexes without setting each other off.
    connect(cmbListaMeses, &QComboBox::activated, this, [this] { cmbListaMeses_Click(); });
    connect(cmbSelVision, &QComboBox::activated, this, [this] { cmbSelVision_Click(); });
    connect(cmbListaModal, &QComboBox::activated, this, [this] { cmbListaModal_Click(); });
    connect(lstGrado, &QListWidget::itemClicked, this, [this] { lstGrado_Click(); });
    connect(lstLetra, &QListWidget::itemClicked, this, [this] { lstLetra_Click(); });

    // setChecked does not emit clicked, so this only marks the daily mode; abre() calls
    // optModoVer_Click(2) to prepare the controls for it.
    optModoVer[2]->setChecked(true);
    common::centraAlAbrir(this, QSize(15100, 8200));
}

// Fixes the year that the later queries use and brings the window to its starting state: months
// listed but none chosen, daily mode with its 31 days. The index is reset because filling the
// combo selects its first month.
void Form_asist_sub::abre()
{
    anno_ = common::loginState().AnnoActual.trimmed().toInt();
    LlenaComboMeses(*cmbListaMeses, QString::number(anno_), cnSub());
    cmbListaMeses->setCurrentIndex(-1);
    optModoVer_Click(2);
}

ModoRevision Form_asist_sub::modo() const
{
    if (optModoVer[0]->isChecked())
        return ModoRevision::Mensual;
    if (optModoVer[1]->isChecked())
        return ModoRevision::Semana;
    return ModoRevision::Diario;
}

// The day is recovered from the item's text, the reverse of the ItemDia call that filled the list,
// so both functions must agree on the format.
int Form_asist_sub::dia() const
{
    return DiaDeItem(cmbSelVision->currentText());
}

int Form_asist_sub::jornada() const
{
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked())
            return i;
    return 2;
}

void Form_asist_sub::desmarcaJornadas()
{
    for (QRadioButton* o : Option1) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // the change and restored straight after it.
        if (auto* g = o->group())
            g->setExclusive(false);
        o->setChecked(false);
        if (auto* g = o->group())
            g->setExclusive(true);
    }
}

// Drops the student rows but keeps row 0 with the day headings, which MuestraColumnaDia and
// lstLetra_Click search. The fixed rows and columns go first, as a single row is left.
void Form_asist_sub::grillaVacia()
{
    GrillaAlumnos->setFixedRows(0);
    GrillaAlumnos->setFixedCols(0);
    GrillaAlumnos->setRows(1);
}

// Lays out 35 columns: 0 for the running number, 1 for the student's key, 2 for the name, 3 to 33
// for days 1 to 31 and 34 as a spare for the totals. Day widths are not set here, because
// lstLetra_Click also rebuilds the grid and the choice made by MuestraColumnaDia has to last.
void Form_asist_sub::rehaceGrilla()
{
    platform::FlexGrid& g = *GrillaAlumnos;
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setCols(35);
    g.setRows(1);
    g.clear();
    g.setColWidth(0, 250);
    // Zero width hides the key while leaving it readable in the row.
    g.setColWidth(1, 0);
    g.setColWidth(2, 3000);
    for (int c = 3; c <= 33; ++c) {
        g.setColAlignment(c, Qt::AlignCenter);
        g.setTextMatrix(0, c, QString::number(c - 2));
    }
}

void Form_asist_sub::optModoVer_Click(int indice)
{
    cmbSelVision->clear();
    Label7[0]->show();
    Label7[0]->setEnabled(true);
    cmbListaMeses->show();
    rehaceGrilla();
    // Brings back day columns that an earlier daily choice had narrowed to nothing.
    for (int c = 3; c <= 33; ++c)
        GrillaAlumnos->setColWidth(c, 350);
    switch (indice) {
    case 0:
        Label7[1]->show();
        Label7[1]->setEnabled(false);
        Label7[1]->setText(QStringLiteral("Mes Completo"));
        cmbSelVision->setEnabled(false);
        break;
    case 1:
        Label7[1]->setText(QStringLiteral("Semana"));
        Label7[1]->setEnabled(true);
        cmbSelVision->setEnabled(false);
        break;
    case 2:
        Label7[1]->setText(QStringLiteral("Dia"));
        Label7[1]->setEnabled(true);
        cmbSelVision->show();
        cmbSelVision->setEnabled(true);
        // Every day is listed; a day on which no course has classes is refused when chosen.
        for (int d = 1; d <= 31; ++d)
            cmbSelVision->addItem(ItemDia(d));
        break;
    default:
        break;
    }
    // Adding items to the empty combo selected the first one; without this the window would open
    // with day 1 chosen.
    cmbSelVision->setCurrentIndex(-1);
}

void Form_asist_sub::cmbListaMeses_Click()
{
    atrapa("cmbListaMeses_Click", [&] {
        // Queried before the clear, so a failed read leaves the previous teaching types listed.
        const QStringList tipos = EnsenanzasDelMes(cmbListaMeses->currentText(), anno_, cnSub());
        cmbListaModal->clear();
        cmbListaModal->addItems(tipos);
        cmbListaModal->setCurrentIndex(-1);
    });
    // A whole month needs no further choice, so the teaching type opens at once; in the other
    // modes it waits for cmbSelVision_Click.
    cmbListaModal->setEnabled(modo() == ModoRevision::Mensual);
    // What follows depended on the previous month, so shift, day, grid, grades and letters are all
    // emptied.
    desmarcaJornadas();
    cmbSelVision->setCurrentIndex(-1);
    grillaVacia();
    lstGrado->clear();
    lstLetra->clear();
}

void Form_asist_sub::cmbSelVision_Click()
{
    if (modo() == ModoRevision::Diario) {
        // Starts as true so that a failed check, already reported by atrapa, is not also announced
        // as a day without courses.
        bool conClases = true;
        atrapa("cmbSelVision_Click", [&] { conClases = DiaConClases(cmbListaMeses->currentText(), dia(), anno_, cnSub()); });
        if (!conClases) {
            platform::msgBox(QStringLiteral("El dia seleccionado no tiene cursos con asistencia"),
                             platform::Icon::Information, QStringLiteral("Dia sin Asistencia..."));
            // Leaves before anything is emptied: the grid, the lists and the teaching type stay as
            // they were.
            return;
        }
        MuestraColumnaDia();
    }
    cmbListaModal->setEnabled(true);
    grillaVacia();
    lstGrado->clear();
    lstLetra->clear();
    cmbListaModal->setCurrentIndex(-1);
    desmarcaJornadas();
}

// The review lists depend on the type, month and day but not on the shift, so they are filled
// before one is picked.
void Form_asist_sub::cmbListaModal_Click()
{
    LlenaListasRevision();
    for (QRadioButton* o : Option1)
        o->setEnabled(true);
    desmarcaJornadas();
}

void Form_asist_sub::Option1_Click(int indice)
{
    atrapa("Option1_Click", [&] {
        // The first three characters are the type's code: "110 - ENSEÑANZA BÁSICA" gives "110".
        const QStringList grados = GradosDeJornada(cmbListaModal->currentText().left(3), indice, anno_, cnSub());
        lstGrado->clear();
        lstGrado->addItems(grados);
    });
}

void Form_asist_sub::lstGrado_Click()
{
    atrapa("lstGrado_Click", [&] {
        const QStringList letras = LetrasDeGrado(cmbListaModal->currentText().left(3), seleccionado(lstGrado),
                                                 jornada(), cmbListaMeses->currentText(), modo(), dia(), anno_, cnSub());
        lstLetra->clear();
        lstLetra->addItems(letras);
    });
    // The absences on show belonged to the letter chosen before, so they go even if the query
    // failed.
    grillaVacia();
}

// Fills the grid with one row per listed student, then the three totals. The list is read before
// the grid is touched, so a failed query leaves the old contents in place.
void Form_asist_sub::lstLetra_Click()
{
    const CursoRevision curso{cmbListaModal->currentText().left(3), seleccionado(lstGrado), seleccionado(lstLetra)};
    atrapa("lstLetra_Click", [&] {
        const ListaAusentes lista = ListaDeAusentes(curso, cmbListaMeses->currentText(), modo(), dia(), anno_, cnSub());
        platform::FlexGrid& g = *GrillaAlumnos;
        rehaceGrilla();
        g.setRedraw(false);
        int k = 0;
        for (const Ausente& a : lista.alumnos) {
            const int r = g.rows();
            g.setRows(r + 1);
            g.setTextMatrix(r, 0, QString::number(++k));
            g.setTextMatrix(r, 1, a.ciAlu);
            g.setTextMatrix(r, 2, a.nombre);
            // Character j - 1 of the string is day j and goes to column j + 2, so day 5 is the
            // fifth character, in column 7. A string shorter than 31 leaves the remaining days
            // blank.
            for (int j = 1; j <= 31 && j <= a.asis.size(); ++j)
                g.setTextMatrix(r, j + 2, QString(a.asis.at(j - 1)));
        }
        // The day's column holds the numbers; with no day, the column after the days.
        int columna = 34;
        for (int c = 3; c <= 34; ++c)
            if (g.textMatrix(0, c).trimmed().toInt() == dia()) {
                columna = c;
                break;
            }
        // With 20 students the rows end at 20 and base is 21; five rows are added, 21 and 22 stay
        // blank as a gap, and the totals take 23 to 25.
        const int base = g.rows();
        g.setRows(base + 5);
        const std::pair<const char*, int> totales[] = {
            {"Presentes", lista.presentes()}, {"Ausentes", lista.ausentes()}, {"Matrícula", lista.matricula}};
        for (int i = 0; i < 3; ++i) {
            g.setTextMatrix(base + 2 + i, 2, QString::fromUtf8(totales[i].first));
            g.setTextMatrix(base + 2 + i, columna, QString::number(totales[i].second));
        }
        // Fixed only now that the rows exist, since rehaceGrilla sets both counts to 0 before it
        // shrinks the grid.
        g.setFixedRows(1);
        g.setFixedCols(3);
        g.setRedraw(true);
    });
}

// Taking a mark away works on the course selected in the finished list, and the other two arrows
// on the grade and letter chosen at the left. The range check protects the cast to Flecha.
void Form_asist_sub::cmdTermina_Click(int indice)
{
    if (indice < 0 || indice > 2)
        return;
    const CursoRevision curso =
        indice == 2 ? CursoDeItem(seleccionado(List3))
                    : CursoRevision{cmbListaModal->currentText().left(3), seleccionado(lstGrado), seleccionado(lstLetra)};
    atrapa("cmdTermina_Click", [&] {
        if (const auto aviso = MarcaRevision(curso, cmbListaMeses->currentText(), dia(), static_cast<Flecha>(indice),
                                             anno_, cnSub()))
            platform::dialogs().message(*aviso);
    });
    // Outside atrapa, so the lists are read again from the database even when the marking failed.
    LlenaListasRevision();
    grillaVacia();
}

void Form_asist_sub::LlenaListasRevision()
{
    atrapa("LlenaListasRevision", [&] {
        // The qualification is required: inside this method the plain name finds the member
        // itself, which hides the namespace function.
        const ListasRevision listas = attendance::LlenaListasRevision(cmbListaModal->currentText().left(3),
                                                                      cmbListaMeses->currentText(), modo(), dia(),
                                                                      anno_, cnSub());
        List3->clear();
        List4->clear();
        List3->addItems(listas.terminados);
        List4->addItems(listas.conErrores);
    });
}

void Form_asist_sub::MuestraColumnaDia()
{
    // Compares the headings with the chosen day: for day 5 only column 7 keeps its 350 and the
    // other thirty shrink to 0. The columns are hidden, not removed, so lstLetra_Click can still
    // write the whole month.
    for (int c = 3; c <= 33; ++c)
        GrillaAlumnos->setColWidth(c, GrillaAlumnos->textMatrix(0, c).trimmed().toInt() == dia() ? 350 : 0);
}

}  // namespace kalmeo::attendance
