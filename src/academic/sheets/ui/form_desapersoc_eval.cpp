/*
 * Takes the user from a course to a student, then to that student's sheets, and on to the item
 * tabs of one sheet. Panels are shown, hidden or disabled to keep these steps in order: Frame3
 * lists the sheets, Frame4 edits one, Frame_pregunta takes an answer and Frame_Obs takes the
 * remark after a save. The open sheet lives in hoja_; the tab grids only mirror it, and a save
 * sends hoja_. Data rows in the grids are one ahead of the vectors behind them, because row 0
 * holds the titles.
 */
#include "academic/sheets/ui/form_desapersoc_eval.h"

#include "academic/sheets/hoja_evaluacion.h"
#include "academic/sheets/perfil_hoja.h"
#include "academic/grades/seleccion_notas.h"
#include "academic/sheets/ui/lanza_informe.h"
#include "common/conexion.h"
#include "common/lookups.h"
#include "common/login_state.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalmeo::academic {

using common::loginState;
using platform::Icon;

namespace {

// Names the widget and hands the same pointer back, so construye can create, name and store a
// control in one expression.
template <typename W>
W* nombradoAlumno(W* w, const QString& nombre)
{
    w->setObjectName(nombre);
    return w;
}

// Lays out a grid without fixed columns, titles in row 0. anchos needs at least as many entries as
// titulos, since it is indexed by the title's column without a range check. Columns given width 0
// carry data for the code rather than for the user.
void cabecera(platform::FlexGrid* g, const QStringList& titulos, const std::vector<int>& anchos)
{
    g->setFixedCols(0);
    g->setCols(static_cast<int>(titulos.size()));
    for (int c = 0; c < titulos.size(); ++c) {
        g->setTextMatrix(0, c, titulos[c]);
        g->setColWidth(c, anchos[static_cast<size_t>(c)]);
    }
}

}  // namespace

// The permission test happens here, before the window exists; the constructor does not repeat it.
// The window is made without a parent, so whoever receives the pointer has to look after its
// lifetime.
Form_DesaPerSoc_Eval* Form_DesaPerSoc_Eval::Abre()
{
    if (const auto r = RechazoHoja(PerfilDesarrollo(), OperacionHoja::Abrir, loginState().UsuarioActual,
                                   loginState().CargoUsuario, nullptr, common::mainConnection())) {
        platform::dialogs().message(*r);
        return nullptr;
    }
    return new Form_DesaPerSoc_Eval;
}

// The widgets are built first, so leaving early for a user without RUT still gives a complete
// window with its pointers set and its lists empty. Otherwise the first course is opened as if it
// had been clicked.
Form_DesaPerSoc_Eval::Form_DesaPerSoc_Eval(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_DesaPerSoc_Eval"));
    setWindowTitle(QStringLiteral("Evaluacion del Alumno"));
    construye();
    auto& cn = common::mainConnection();
    const QString rut = RutUsuario(loginState().UsuarioActual, cn);
    if (rut.isEmpty()) {
        platform::msgBox(QStringLiteral("El usuario no tiene RUT definido, consulte al administrador de Bases de Datos"),
                         Icon::None, QStringLiteral("Sistema Kalmeo"));
        return;
    }
    cursos_ = CursosEvaluacionAlumno(anno(), loginState().CargoUsuario, rut, cn);
    // One row more than there are courses, for the titles: 3 courses need 4 rows, and cursos_[0]
    // lands in row 1.
    MSFlexGrid1->setRows(static_cast<int>(cursos_.size()) + 1);
    for (int i = 0; i < static_cast<int>(cursos_.size()); ++i) {
        const CursoAlumno& c = cursos_[static_cast<size_t>(i)];
        // The order must match the headings set in construye. Columns 0 and 2 hold the grade and
        // letter that column 3 joins, so grade 4 and letter A read 4ºA.
        const QStringList fila{QString::number(c.numGra), c.codEns, c.letra,
                               QString::number(c.numGra) + QStringLiteral("º") + c.letra, c.rutProf, c.nombreProf};
        for (int col = 0; col < fila.size(); ++col)
            MSFlexGrid1->setTextMatrix(i + 1, col, fila[col]);
    }
    if (!cursos_.empty())
        MSFlexGrid1_Click(1);
}

// Read from the login state at every call rather than stored. Text that is not a number gives 0,
// as toInt does.
int Form_DesaPerSoc_Eval::anno() const
{
    return loginState().AnnoActual.toInt();
}

// Creates the panels, then the outer layout, then the remaining connections. Frame1 and Frame2
// start visible and the other five panels hidden until a handler shows them. Every widget gets a
// parent, on creation or through addTab, so Qt deletes them with the window.
void Form_DesaPerSoc_Eval::construye()
{
    auto* frame1 = Frame1 = nombradoAlumno(new QGroupBox(QStringLiteral("Cursos Activos del Profesor"), this),
                                           QStringLiteral("Frame1"));
    MSFlexGrid1 = nombradoAlumno(new platform::FlexGrid(frame1), QStringLiteral("MSFlexGrid1"));
    cabecera(MSFlexGrid1, {"", "Enseñanza", "", "Curso", "Rut Profesor", "Apellido, Nombre Profesor"},
             {0, 1300, 0, 700, 1500, 3600});
    (new QVBoxLayout(frame1))->addWidget(MSFlexGrid1);
    auto* frame2 = Frame2 = nombradoAlumno(new QGroupBox(QStringLiteral("Alumnos del Curso Actual"), this),
                                           QStringLiteral("Frame2"));
    MSFlexGrid2 = nombradoAlumno(new platform::FlexGrid(frame2), QStringLiteral("MSFlexGrid2"));
    cabecera(MSFlexGrid2, {"", "", "", "", "", "Curso", "Nº", "Nombre Completo Alumno"}, {0, 0, 0, 0, 0, 600, 0, 7000});
    auto* imprimirCurso = nombradoAlumno(new QPushButton(QStringLiteral("&Imprimir Curso"), frame2), QStringLiteral("Command1"));
    auto* ir = nombradoAlumno(new QPushButton(QStringLiteral("&Ir alumno"), frame2), QStringLiteral("Command2"));
    auto* v2 = new QVBoxLayout(frame2);
    v2->addWidget(MSFlexGrid2);
    auto* b2 = new QHBoxLayout;
    b2->addWidget(imprimirCurso);
    b2->addWidget(ir);
    v2->addLayout(b2);

    frmpregunta = nombradoAlumno(new QGroupBox(QStringLiteral("Periodos"), this), QStringLiteral("frmpregunta"));
    Combo1 = nombradoAlumno(new QComboBox(frmpregunta), QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("1º Semestre"), QStringLiteral("2º Semestre")});
    // Adding items to an empty combo box selects the first one; this undoes it, so the index is -1
    // until the user picks a semester.
    Combo1->setCurrentIndex(-1);
    auto* vista = nombradoAlumno(new QPushButton(QStringLiteral("Vista Preliminar"), frmpregunta), QStringLiteral("Command11"));
    auto* cancelar = nombradoAlumno(new QPushButton(QStringLiteral("&Cancelar"), frmpregunta), QStringLiteral("Command12"));
    auto* hp = new QHBoxLayout(frmpregunta);
    hp->addWidget(Combo1);
    hp->addWidget(vista);
    hp->addWidget(cancelar);
    frmpregunta->hide();

    Frame3 = nombradoAlumno(new QGroupBox(QStringLiteral("Datos del Informe de Desarrollo Personal y Social"), this),
                            QStringLiteral("Frame3"));
    auto* g3 = new QGridLayout(Frame3);
    const char* etiquetas[] = {"Nombre Alumno:", "RUT  Alumno:", "Curso:", "Nombre Profesor:", "RUT  Profesor:",
                               "Año:", "Codigo:", "", ""};
    // Box i goes to row i / 2, its label in column (i % 2) * 2: box 5 has its label in row 2,
    // column 2, and its field in column 3. Box 6 sits in row 3 and leaves columns 2 and 3 to the
    // folio. Boxes 7 and 8 carry the grade and letter and stay hidden.
    for (int i = 0; i < 9; ++i) {
        Text1[static_cast<size_t>(i)] = nombradoAlumno(new QLineEdit(Frame3), QStringLiteral("Text1_%1").arg(i));
        // Read-only because these boxes are also state: the student's RUT is read back from
        // Text1[1] and the teacher's from Text1[4], so typing over them would send the queries to
        // someone else.
        Text1[static_cast<size_t>(i)]->setReadOnly(true);
        if (i < 7) {
            g3->addWidget(new QLabel(QString::fromUtf8(etiquetas[i]), Frame3), i / 2, (i % 2) * 2);
            g3->addWidget(Text1[static_cast<size_t>(i)], i / 2, (i % 2) * 2 + 1);
        } else {
            Text1[static_cast<size_t>(i)]->hide();
        }
    }
    Label_NFolio = nombradoAlumno(new QLabel(Frame3), QStringLiteral("Label_NFolio"));
    g3->addWidget(new QLabel(QStringLiteral("Folio:"), Frame3), 3, 2);
    g3->addWidget(Label_NFolio, 3, 3);
    MSFlexGrid3 = nombradoAlumno(new platform::FlexGrid(Frame3), QStringLiteral("MSFlexGrid3"));
    cabecera(MSFlexGrid3, {"Número Folio", "Periodo", "Estado", "Observaciones", ""}, {1500, 1000, 1000, 5000, 0});
    g3->addWidget(MSFlexGrid3, 4, 0, 1, 4);
    auto* b3 = new QHBoxLayout;
    const char* botones[] = {"&Informe", "&Modificar", "&Imprimir", "&Volver", "A&probar"};
    // A caption's position in botones is the case number in Command3_Click and the index
    // cargaInformes uses to enable buttons. Reordering the captions means changing both.
    for (int i = 0; i < 5; ++i) {
        Command3[static_cast<size_t>(i)] =
            nombradoAlumno(new QPushButton(QString::fromUtf8(botones[i]), Frame3), QStringLiteral("Command3_%1").arg(i));
        connect(Command3[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
        b3->addWidget(Command3[static_cast<size_t>(i)]);
    }
    comimpre2 = nombradoAlumno(new QPushButton(QStringLiteral("&Imprimir Juntos"), Frame3), QStringLiteral("comimpre2"));
    b3->addWidget(comimpre2);
    g3->addLayout(b3, 5, 0, 1, 4);
    Frame3->hide();

    Frame4 = nombradoAlumno(new QGroupBox(QStringLiteral("Evaluación"), this), QStringLiteral("Frame4"));
    SSTab1 = nombradoAlumno(new QTabWidget(Frame4), QStringLiteral("SSTab1"));
    // The tabs share the save, cancel and back handlers, which act on the whole sheet whichever
    // tab is in front. Only the double-click needs the tab number, captured by value because k is
    // gone by the time it fires.
    for (int k = 0; k < 4; ++k) {
        auto* pagina = new QWidget;
        auto* g = nombradoAlumno(new platform::FlexGrid(pagina), QStringLiteral("msflexpre_%1").arg(k));
        // Columns 1 and 2 identify the item for Command4_Click. Column 4 shows the name of the
        // answer, column 5 keeps the value as it was read and column 6 the code now chosen.
        cabecera(g, {"Numero Folio", "Tipo Item", "N item", "Pregunta", "Valor", "", ""}, {0, 0, 0, 6000, 2500, 0, 0});
        g->setRows(1);
        connect(g, &platform::FlexGrid::cellDoubleClicked, this, [this, k](int f, int) { msflexpre_DblClick(k, f); });
        msflexpre[static_cast<size_t>(k)] = g;
        auto* guardar = nombradoAlumno(new QPushButton(k == 0 ? QStringLiteral("&Guardar Informe")
                                                              : QStringLiteral("&Guardar Informe del Alumno"),
                                                       pagina),
                                       QStringLiteral("Command6_%1").arg(k));
        auto* cancela = nombradoAlumno(new QPushButton(k == 0 ? QStringLiteral("&Cancelar Todo")
                                                              : QStringLiteral("&Cancelar Todo los Datos Ingresados"),
                                                       pagina),
                                       QStringLiteral("Command7_%1").arg(k));
        auto* volver = nombradoAlumno(new QPushButton(QStringLiteral("Volver"), pagina), QStringLiteral("Command8_%1").arg(k));
        connect(guardar, &QPushButton::clicked, this, [this] { Command6_Click(); });
        connect(cancela, &QPushButton::clicked, this, [this] { Command7_Click(); });
        connect(volver, &QPushButton::clicked, this, [this] { Command8_Click(); });
        auto* v = new QVBoxLayout(pagina);
        v->addWidget(g);
        auto* b = new QHBoxLayout;
        for (QPushButton* p : {guardar, cancela, volver})
            b->addWidget(p);
        v->addLayout(b);
        // addTab takes ownership of the page, which was created without a parent. The caption
        // stays blank until llenaTabs knows the item types of the course.
        SSTab1->addTab(pagina, QString());
    }
    (new QVBoxLayout(Frame4))->addWidget(SSTab1);
    Frame4->hide();

    Frame_pregunta = nombradoAlumno(new QGroupBox(QStringLiteral("Pregunta Item"), this), QStringLiteral("Frame_pregunta"));
    ICRes = nombradoAlumno(new QComboBox(Frame_pregunta), QStringLiteral("ICRes"));
    auto* aceptar = nombradoAlumno(new QPushButton(QStringLiteral("Aceptar"), Frame_pregunta), QStringLiteral("Command4"));
    auto* cancelaResp = nombradoAlumno(new QPushButton(QStringLiteral("Cancelar"), Frame_pregunta), QStringLiteral("Command5"));
    auto* hr = new QHBoxLayout(Frame_pregunta);
    hr->addWidget(new QLabel(QStringLiteral("Respuesta:"), Frame_pregunta));
    hr->addWidget(ICRes, 1);
    hr->addWidget(aceptar);
    hr->addWidget(cancelaResp);
    connect(aceptar, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // Drops the choice: hoja_ and the grid keep their values, and the tabs that msflexpre_DblClick
    // disabled can be used again.
    connect(cancelaResp, &QPushButton::clicked, this, [this] {
        Frame_pregunta->hide();
        Frame4->setEnabled(true);
    });
    Frame_pregunta->hide();

    Frame_Obs = nombradoAlumno(new QGroupBox(QStringLiteral("Observaciones Para el Alumno"), this), QStringLiteral("Frame_Obs"));
    text_Obs = nombradoAlumno(new QPlainTextEdit(Frame_Obs), QStringLiteral("text_Obs"));
    // The box holds what the remark's column holds.
    common::LimitaCaja(text_Obs, kLargoObservacionAlumno, QStringLiteral("Observaciones Para el Alumno"));
    auto* aceptaObs = nombradoAlumno(new QPushButton(QStringLiteral("&Aceptar"), Frame_Obs), QStringLiteral("Command9"));
    connect(aceptaObs, &QPushButton::clicked, this, [this] { Command9_Click(); });
    auto* vo = new QVBoxLayout(Frame_Obs);
    vo->addWidget(text_Obs);
    vo->addWidget(aceptaObs);
    Frame_Obs->hide();

    auto* todo = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(frame1), static_cast<QWidget*>(frame2), static_cast<QWidget*>(frmpregunta),
                       static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame4),
                       static_cast<QWidget*>(Frame_pregunta), static_cast<QWidget*>(Frame_Obs)})
        todo->addWidget(w);
    resize(900, 680);

    connect(MSFlexGrid1, &platform::FlexGrid::cellClicked, this, [this](int f, int) { MSFlexGrid1_Click(f); });
    connect(MSFlexGrid2, &platform::FlexGrid::cellDoubleClicked, this, [this](int, int) { Command2_Click(); });
    connect(ir, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Locking both lists keeps curso_ fixed while the period is chosen. Command11_Click does not
    // close this panel, so both semesters can be previewed in turn before "&Cancelar" unlocks the
    // lists.
    connect(imprimirCurso, &QPushButton::clicked, this, [this] {
        Frame1->setEnabled(false);
        Frame2->setEnabled(false);
        frmpregunta->show();
    });
    connect(vista, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(cancelar, &QPushButton::clicked, this, [this] {
        frmpregunta->hide();
        Frame1->setEnabled(true);
        Frame2->setEnabled(true);
    });
    // QGroupBox has no double-click signal, so the frame's events are watched through eventFilter.
    Frame3->installEventFilter(this);
    connect(comimpre2, &QPushButton::clicked, this, [this] { comimpre2_Click(); });
}

// The enabled test matters because Command3_Click disables Frame3 while a sheet is open: a
// double-click then must not replace the sheet in hoja_. Returning true uses the event up.
bool Form_DesaPerSoc_Eval::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on the sheet frame is "&Modificar".
    if (watched == Frame3 && event->type() == QEvent::MouseButtonDblClick && Frame3->isEnabled()) {
        Command3_Click(1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Row 0, the titles, and rows past the list are ignored. The course is copied into curso_, which
// the later steps read instead of going back to the grid.
void Form_DesaPerSoc_Eval::MSFlexGrid1_Click(int fila)
{
    if (fila < 1 || fila > static_cast<int>(cursos_.size()))
        return;
    MSFlexGrid1->setRow(fila);
    curso_ = cursos_[static_cast<size_t>(fila - 1)];
    try {
        alumnos_ = AlumnosEvaluacion(anno(), *curso_, common::mainConnection());
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Alumnos"));
        return;
    }
    MSFlexGrid2->setRows(static_cast<int>(alumnos_.size()) + 1);
    for (int i = 0; i < static_cast<int>(alumnos_.size()); ++i) {
        // Same order as the headings of MSFlexGrid2. Only column 5, the course label, and column
        // 7, the name, were given a width; column 6 numbers the students from 1.
        const QStringList f{curso_->codEns, QString::number(curso_->numGra), curso_->letra,
                            alumnos_[static_cast<size_t>(i)].ciAlu, curso_->rutProf,
                            QString::number(curso_->numGra) + QStringLiteral("º") + curso_->letra,
                            QString::number(i + 1), alumnos_[static_cast<size_t>(i)].nombre};
        for (int c = 0; c < f.size(); ++c)
            MSFlexGrid2->setTextMatrix(i + 1, c, f[c]);
    }
    // Puts the current row on the first student, so "&Ir alumno" works without a click on the
    // list.
    if (!alumnos_.empty())
        MSFlexGrid2->setRow(1);
}

// Works on the current row of the grid, which lets the button and the double-click share it. The
// texts follow the index order of Text1 and have to be set before cargaInformes, which reads both
// RUTs from those boxes.
void Form_DesaPerSoc_Eval::Command2_Click()
{
    const int fila = MSFlexGrid2->row();
    if (!curso_ || fila < 1 || fila > static_cast<int>(alumnos_.size()))
        return;
    const AlumnoCurso& a = alumnos_[static_cast<size_t>(fila - 1)];
    const QStringList textos{a.nombre,
                             a.ciAlu,
                             QString::number(curso_->numGra) + QStringLiteral("º") + curso_->letra,
                             curso_->nombreProf,
                             curso_->rutProf,
                             loginState().AnnoActual,
                             curso_->codEns,
                             QString::number(curso_->numGra),
                             curso_->letra};
    for (int i = 0; i < 9; ++i)
        Text1[static_cast<size_t>(i)]->setText(textos[i]);
    Frame3->show();
    Frame3->setEnabled(true);
    cargaInformes();
}

// Fills the sheet list and enables the buttons to match. It needs curso_ to be set, since it
// dereferences it without a test; its callers check that first.
void Form_DesaPerSoc_Eval::cargaInformes()
{
    auto& cn = common::mainConnection();
    try {
        hojas_ = HojasDelAlumno(anno(), Text1[1]->text(), Text1[4]->text(), cn);
        siguiente_ = SiguientePeriodo(anno(), Text1[1]->text(), *curso_, cn);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Informes"));
        return;
    }
    MSFlexGrid3->setRows(static_cast<int>(hojas_.size()) + 1);
    for (int i = 0; i < static_cast<int>(hojas_.size()); ++i) {
        const HojaListada& h = hojas_[static_cast<size_t>(i)];
        MSFlexGrid3->setTextMatrix(i + 1, 0, QString::number(h.folio));
        MSFlexGrid3->setTextMatrix(i + 1, 1, QString::number(h.periodo));
        // Any state other than "A" shows as closed, the same test Command3_Click applies before it
        // lets a sheet be modified.
        MSFlexGrid3->setTextMatrix(i + 1, 2, h.estado == QLatin1String("A") ? QStringLiteral("Abierto")
                                                                            : QStringLiteral("Cerrado"));
        MSFlexGrid3->setTextMatrix(i + 1, 3, h.observaciones);
    }
    // Selects the last sheet listed: with 3 sheets the grid has 4 rows, and row 3 stands for
    // hojas_[2].
    if (!hojas_.empty())
        MSFlexGrid3->setRow(static_cast<int>(hojas_.size()));
    // A new sheet needs a period to go to, so an empty siguiente_ disables button 0. Buttons 1, 2
    // and 4 need a listed sheet. Button 3, "&Volver", is left out so the panel can be closed even
    // when the list is empty.
    Command3[0]->setEnabled(siguiente_.has_value());
    Command3[1]->setEnabled(!hojas_.empty());
    Command3[2]->setEnabled(!hojas_.empty());
    Command3[4]->setEnabled(!hojas_.empty());
    comimpre2->setEnabled(!hojas_.empty());
}

// Spreads the items of hoja_ over the tabs, one item type to a tab. Both curso_ and hoja_ must be
// set, and TiposAlumno must give at least four types, because tipos is indexed from 0 to 3.
void Form_DesaPerSoc_Eval::llenaTabs()
{
    const QStringList tipos = TiposAlumno(curso_->codEns);
    for (int k = 0; k < 4; ++k) {
        for (const TipoItem& t : TiposDesarrollo())
            if (t.codigo == tipos[k])
                SSTab1->setTabText(k, t.corto);
        platform::FlexGrid* g = msflexpre[static_cast<size_t>(k)];
        // Counted first because the grid is sized before its cells are written: 5 matching items
        // give 6 rows. The second pass must use the same test, or f would run past those rows.
        int filas = 0;
        for (const ItemAlumno& it : hoja_->items)
            if (it.tItem == tipos[k])
                ++filas;
        g->setRows(filas + 1);
        int f = 1;
        for (const ItemAlumno& it : hoja_->items) {
            if (it.tItem != tipos[k])
                continue;
            const QStringList celdas{Label_NFolio->text(), it.tItem, QString::number(it.nItem), it.descripcion,
                                     NombreValorDesarrollo(it.actual), it.leido, it.actual};
            for (int c = 0; c < celdas.size(); ++c)
                g->setTextMatrix(f, c, celdas[c]);
            ++f;
        }
    }
    SSTab1->setCurrentIndex(0);
}

// Buttons 0 and 1 fill hoja_ and leave the switch to open the tabs; the other cases return from
// inside it. The selected row is checked against hojas_ once, and h stays null when it matches no
// sheet.
void Form_DesaPerSoc_Eval::Command3_Click(int indice)
{
    auto& cn = common::mainConnection();
    const int fila = MSFlexGrid3->row();
    const HojaListada* h = fila >= 1 && fila <= static_cast<int>(hojas_.size()) ? &hojas_[static_cast<size_t>(fila - 1)]
                                                                               : nullptr;
    try {
        switch (indice) {
        case 0: {  // a new sheet
            if (!curso_ || !siguiente_)
                return;
            // Assembled in a local and copied to hoja_ only after the items have been read, so an
            // exception halfway leaves no partly filled sheet open.
            HojaAlumno nueva;
            nueva.anno = anno();
            nueva.periodo = *siguiente_;
            nueva.ciAlu = Text1[1]->text();
            nueva.curso = *curso_;
            for (const QString& t : TiposAlumno(curso_->codEns))
                for (const ItemAlumno& it : ItemsNuevos(anno(), *curso_, t, cn))
                    nueva.items.push_back(it);
            hoja_ = nueva;
            obsHoja_.clear();
            // This folio is provisional. It goes to the label and not into nueva.folio, and
            // Command6_Click replaces it with the number the save returns.
            Label_NFolio->setText(QString::number(FolioProvisional(anno(), cn)));
            break;
        }
        case 1: {  // a stored sheet
            if (!h)
                return;
            if (h->estado != QLatin1String("A")) {
                platform::msgBox(QStringLiteral("Informe Cerrado, imposible de modificar"), Icon::Critical,
                                 QStringLiteral("Imposible"));
                return;
            }
            HojaAlumno guardada;
            guardada.folio = h->folio;
            guardada.periodo = h->periodo;
            guardada.anno = anno();
            guardada.ciAlu = Text1[1]->text();
            guardada.curso = *curso_;
            for (const QString& t : TiposAlumno(curso_->codEns))
                for (const ItemAlumno& it : ItemsGuardados(h->folio, t, cn))
                    guardada.items.push_back(it);
            hoja_ = guardada;
            // Kept until after the save, when Command6_Click puts it in text_Obs so the stored
            // remark can be edited instead of typed again.
            obsHoja_ = h->observaciones;
            Label_NFolio->setText(QString::number(h->folio));
            break;
        }
        case 2:
            if (h && curso_)
                if (const auto p = InformeHojaAlumno(h->folio, *curso_))
                    LanzaInforme(*p);
            return;
        case 3:
            // Empties the student's panel but leaves curso_ and alumnos_ alone, so another student
            // of the same course can be opened at once.
            Frame3->hide();
            hoja_.reset();
            for (QLineEdit* t : Text1)
                t->clear();
            MSFlexGrid3->setRows(1);
            return;
        case 4: {
            if (!h || !curso_)
                return;
            if (platform::msgBox(QStringLiteral("La aprobación final hará que el informe no pueda ser modicado "
                                                "posteriormente \r\n¿Esta Seguro de Aprobar el Informe ? "),
                                 Icon::Question, QStringLiteral("Aprobacion Final y Cierre"),
                                 platform::Buttons::OkCancel) != platform::Answer::Ok)
                return;
            const platform::MessageRequest m =
                ApruebaHojaAlumno(h->folio, anno(), *curso_, loginState().UsuarioActual, loginState().CargoUsuario, cn);
            platform::dialogs().message(m);
            // The message is shown either way, but only an accepted approval needs the list read
            // again. h points into hojas_, which the reload replaces, so h must not be used after
            // this call.
            if (AprobacionAceptada(m))
                cargaInformes();
            return;
        }
        default:
            return;
        }
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Command3_Click"));
        return;
    }
    // Reached from cases 0 and 1 only. Disabling the sheet list stops a second sheet from being
    // opened over the one in the tabs; Command7_Click enables it again.
    Frame3->setEnabled(false);
    Frame4->show();
    Frame4->setEnabled(true);
    llenaTabs();
}

// Remembers the tab and row, because Command4_Click gets no arguments to tell it which item the
// answer belongs to. Row 0 holds the titles and is ignored.
void Form_DesaPerSoc_Eval::msflexpre_DblClick(int tab, int fila)
{
    if (!hoja_ || fila < 1 || fila >= msflexpre[static_cast<size_t>(tab)]->rows())
        return;
    tabPregunta_ = tab;
    filaPregunta_ = fila;
    Frame_pregunta->setTitle(msflexpre[static_cast<size_t>(tab)]->textMatrix(fila, 3));
    ICRes->clear();
    try {
        // The user sees the name, while the code travels as item data that Command4_Click reads
        // with currentData().
        for (const auto& [codigo, nombre] : RespuestasAlumno(curso_->codEns, common::mainConnection()))
            ICRes->addItem(nombre, codigo);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Respuestas"));
        return;
    }
    ICRes->setCurrentIndex(ICRes->count() > 0 ? 0 : -1);
    // Left until the answers have loaded, so a failed read returns with the tabs still enabled.
    Frame4->setEnabled(false);
    Frame_pregunta->show();
}

// Puts the answer in hoja_, which is what gets saved, and in the grid, which is what the user
// sees; writing the grid alone would lose it on saving. With nothing selected the panel simply
// closes.
void Form_DesaPerSoc_Eval::Command4_Click()
{
    platform::FlexGrid* g = msflexpre[static_cast<size_t>(tabPregunta_)];
    if (hoja_ && ICRes->currentIndex() >= 0) {
        // The row counts within one tab, so it is no index into hoja_->items, which mixes the four
        // types. The pair of type and number finds the item instead.
        const QString tItem = g->textMatrix(filaPregunta_, 1);
        const int nItem = g->textMatrix(filaPregunta_, 2).toInt();
        for (ItemAlumno& it : hoja_->items)
            if (it.tItem == tItem && it.nItem == nItem)
                it.actual = ICRes->currentData().toString();
        g->setTextMatrix(filaPregunta_, 4, ICRes->currentText());
        g->setTextMatrix(filaPregunta_, 6, ICRes->currentData().toString());
    }
    Frame_pregunta->hide();
    Frame4->setEnabled(true);
}

// A refusal or an exception returns early, with the tabs enabled and the answers still in hoja_.
// After a successful save hoja_ is kept as well, since Command9_Click looks at its folio.
void Form_DesaPerSoc_Eval::Command6_Click()
{
    if (!hoja_)
        return;
    ResultadoAlumno r;
    try {
        r = GrabaHojaAlumno(*hoja_, loginState().UsuarioActual, loginState().CargoUsuario, common::mainConnection());
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Guardar"));
        return;
    }
    if (r.rechazo) {
        platform::dialogs().message(*r.rechazo);
        return;
    }
    // Conflicts do not stop the sequence: the user is told which items kept another user's value
    // and then goes on to the remark.
    if (!r.conflictos.isEmpty())
        platform::msgBox(QStringLiteral("Otro usuario grabó estos ítems después de que usted abrió el informe; se "
                                        "mantienen sus valores:\n\n") +
                             r.conflictos.join(QLatin1Char('\n')),
                         Icon::Warning);
    Label_NFolio->setText(QString::number(r.folio));
    // The tabs are locked while the remark is written. Frame3 has been disabled since the sheet
    // was opened and stays so until Command7_Click.
    Frame4->setEnabled(false);
    Frame3->show();
    Frame_Obs->show();
    text_Obs->setPlainText(obsHoja_);
    text_Obs->setFocus();
}

// A refused remark keeps the panel open with its text and returns the focus to it; an exception
// also leaves the text in place. When the sheet's folio is 0 nothing is stored and the panel
// closes.
void Form_DesaPerSoc_Eval::Command9_Click()
{
    if (hoja_ && hoja_->folio != 0) {
        try {
            if (const auto rechazo =
                    AceptaObservacionAlumno(hoja_->folio, text_Obs->toPlainText(), common::mainConnection())) {
                platform::dialogs().message(*rechazo);
                text_Obs->setFocus();
                return;
            }
        } catch (const std::exception& e) {
            common::AvisaExcepcion(e, objectName() + QStringLiteral(".Observaciones"));
            return;
        }
    }
    text_Obs->clear();
    Frame_Obs->hide();
    // Leaving through Command8_Click lists the sheets again, which brings the remark just stored
    // into column 3.
    Command8_Click();
}

// Works on the window only and stores nothing. With hoja_ reset, a save or an item double-click
// has no effect until Command3_Click opens another sheet.
void Form_DesaPerSoc_Eval::Command7_Click()
{
    // What was entered since the last save is dropped with the tabs.
    Frame4->hide();
    Frame3->setEnabled(true);
    Frame3->show();
    for (platform::FlexGrid* g : msflexpre)
        g->setRows(1);
    ICRes->clear();
    hoja_.reset();
}

// The second reading picks up a sheet saved for the first time and works out the next period
// again, which may change whether "&Informe" is enabled.
void Form_DesaPerSoc_Eval::Command8_Click()
{
    Command7_Click();
    if (curso_)
        cargaInformes();
}

// Passes the whole of hojas_, not the selected row. A result without a value launches nothing.
void Form_DesaPerSoc_Eval::comimpre2_Click()
{
    if (!curso_ || hojas_.empty())
        return;
    try {
        if (const auto p = PreparaJuntos(Text1[1]->text(), *curso_, anno(), hojas_, common::mainConnection()))
            LanzaInforme(*p);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".comimpre2_Click"));
    }
}

// The combo index starts at 0 and the period at 1: "2º Semestre" is index 1 and gives period 2.
// With nothing chosen the index is -1, so InformeVistaCurso receives period 0.
void Form_DesaPerSoc_Eval::Command11_Click()
{
    if (!curso_)
        return;
    try {
        if (const auto p = InformeVistaCurso(*curso_, anno(), Combo1->currentIndex() + 1))
            LanzaInforme(*p);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Command11_Click"));
    }
}

}  // namespace kalmeo::academic
