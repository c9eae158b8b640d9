/*
 * Drives the curriculum window, where a teaching type and then a grade are chosen, which loads
 * that level's study plan and its ordered subjects for editing through a panel laid over the list.
 * The grid is painted from `filas_`, and the selected grid row is mapped back to that vector, so
 * the two have to change together. Reads and writes go through free functions that take the main
 * connection; the window gathers their input, shows the message they return and reloads the list.
 * A few flags carry state between events: whether a grade was chosen, whether the plan was typed
 * over, whether the panel adds or edits, and whether boxes are being filled by code. Slots that
 * reach the database run inside `AtrapaEnVentana`.
 */
#include "academic/courses/ui/form_res_pos_asi.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::academic {

using common::AtrapaEnVentana;

namespace {

// Eight titles closed by a final bar, so a split on the bar gives nine pieces.
// `muestraSubsectores` supplies nine texts per row in this same order; a column added or moved
// here must be added or moved there too.
const QString kCabeceraSectores = QStringLiteral(
    "Orden       |Cod Sector  |Sector Aprendizaje  |Cod Sub|Sub Sector      |Prueba Nivel |Asig Electiva        |"
    "Asig Produndización    |");

// Passes the parent last, as Qt constructors such as `QPushButton(text, parent)` expect, and the
// parent then owns the control. The object name matters beyond styling: `cmdAceptaSectores_Click`
// finds the box to focus by it.
template <typename W, typename... Args>
W* controlCurriculo(QWidget* padre, const QString& nombre, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., padre);
    w->setObjectName(nombre);
    return w;
}

// Decides which typed characters the two name boxes take. The percent sign is accepted only as the
// first character: it passes in an empty box and is refused once "mat" has been typed.
bool teclaNombreCurriculo(const QLineEdit* caja, QChar c)
{
    // The limit of 128 is needed because `isLetterOrNumber` is also true for accented letters: "n"
    // (110) passes, "ñ" (241) does not.
    if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char(' ')))
        return true;
    return c == QLatin1Char('%') && caja->text().isEmpty();
}

// Qt reports the main Enter key as `Key_Return` and the keypad one as `Key_Enter`, so both are
// tested.
bool esEnter(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

}  // namespace

// Creates the controls, lays them out, connects them and only then fills the teaching types and
// sets the starting state. The handlers use the member pointers directly, so a control has to
// exist before a signal that reaches it can fire.
Form_Res_Pos_Asi::Form_Res_Pos_Asi(QWidget* parent) : VentanaResPos(QStringLiteral("asi"), parent)
{
    setWindowTitle(QStringLiteral("Mantención de Sub Sectores"));
    auto* marco = controlCurriculo<QGroupBox>(this, QStringLiteral("frame_PlanEstudio"));
    cmb_des_ens_subsec = controlCurriculo<QComboBox>(marco, QStringLiteral("cmb_des_ens_subsec"));
    cmb_num_gra_subsec = controlCurriculo<QComboBox>(marco, QStringLiteral("cmb_num_gra_subsec"));
    for (int i = 0; i < 4; ++i)
        txtPlan_Est[i] = controlCurriculo<QLineEdit>(marco, QStringLiteral("txtPlan_Est_%1").arg(i));
    cmdPlanEst[0] = controlCurriculo<QPushButton>(marco, QStringLiteral("cmdPlanEst_0"), QStringLiteral("&Aceptar"));
    cmdPlanEst[1] = controlCurriculo<QPushButton>(marco, QStringLiteral("cmdPlanEst_1"), QStringLiteral("&Cancelar"));
    grSectores = controlCurriculo<platform::FlexGrid>(marco, QStringLiteral("grSectores"));
    // The position here is the index `cmdEdSectores_Click` switches on: 0 moves down, 1 edits, 2
    // moves up, 3 adds, 4 deletes. The order on screen is set separately in the button bar, so
    // rearranging the buttons must not touch this array.
    const char* botones[] = {"Bajar", "&Editar", "Subir", "Nuevo", "Eliminar"};
    for (int i = 0; i < 5; ++i)
        cmdEdSectores[i] = controlCurriculo<QPushButton>(marco, QStringLiteral("cmdEdSectores_%1").arg(i), QString::fromLatin1(botones[i]));

    Frame_Sectores = controlCurriculo<QGroupBox>(marco, QStringLiteral("Frame_Sectores"));
    auto* sector = new QGroupBox(QStringLiteral("Informacion de Sector"), Frame_Sectores);
    txt_cod_sec = controlCurriculo<QLineEdit>(sector, QStringLiteral("txt_cod_sec"));
    txt_nom_sec = controlCurriculo<QLineEdit>(sector, QStringLiteral("txt_nom_sec"));
    lst_nom_sec = controlCurriculo<QListWidget>(sector, QStringLiteral("lst_nom_sec"));
    auto* subsector = controlCurriculo<QGroupBox>(Frame_Sectores, QStringLiteral("Subsector"), QStringLiteral("Informacion de SubSector"));
    txt_cod_subsec = controlCurriculo<QLineEdit>(subsector, QStringLiteral("txt_cod_subsec"));
    txt_nom_subsec = controlCurriculo<QLineEdit>(subsector, QStringLiteral("txt_nom_subsec"));
    lst_sub_sec = controlCurriculo<QListWidget>(subsector, QStringLiteral("lst_sub_sec"));
    ChkPnivel = controlCurriculo<QCheckBox>(subsector, QStringLiteral("ChkPnivel"), QStringLiteral("Prueba Coeficiente 2"));
    // Both radio buttons share the parent `subsector`, which makes Qt treat them as an exclusive
    // pair. That is why the save reads `OptSi` alone.
    OptSi = controlCurriculo<QRadioButton>(subsector, QStringLiteral("OptSi"), QStringLiteral("Si "));
    OptNo = controlCurriculo<QRadioButton>(subsector, QStringLiteral("OptNo"), QStringLiteral("No "));
    cmdAceptaSectores = controlCurriculo<QPushButton>(Frame_Sectores, QStringLiteral("cmdAceptaSectores"), QStringLiteral("Ace&ptar"));
    Command1 = controlCurriculo<QPushButton>(Frame_Sectores, QStringLiteral("Command1"), QStringLiteral("Cancelar"));
    Command2 = controlCurriculo<QPushButton>(Frame_Sectores, QStringLiteral("Command2"), QStringLiteral("Cerrar Ventana"));
    lblCerrar = controlCurriculo<QPushButton>(Frame_Sectores, QStringLiteral("lblCerrar"), QStringLiteral("X"));
    lblCerrar->setFlat(true);

    // Layout: the level and its plan, the five buttons, the list with the panel over it.
    auto* nivelPlan = new QGridLayout;
    nivelPlan->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), marco), 0, 0);
    nivelPlan->addWidget(cmb_des_ens_subsec, 0, 1);
    nivelPlan->addWidget(new QLabel(QStringLiteral("Nivel"), marco), 0, 2);
    nivelPlan->addWidget(cmb_num_gra_subsec, 0, 3);
    nivelPlan->addWidget(new QLabel(QStringLiteral("Nº de Decreto Resolución"), marco), 1, 0);
    nivelPlan->addWidget(txtPlan_Est[0], 1, 1);
    nivelPlan->addWidget(new QLabel(QStringLiteral("Año de Promulgación"), marco), 1, 2);
    nivelPlan->addWidget(txtPlan_Est[1], 1, 3);
    nivelPlan->addWidget(new QLabel(QStringLiteral("Plan de Estudio"), marco), 2, 0);
    nivelPlan->addWidget(txtPlan_Est[2], 2, 1);
    nivelPlan->addWidget(new QLabel(QStringLiteral("Año de Promulgación"), marco), 2, 2);
    nivelPlan->addWidget(txtPlan_Est[3], 2, 3);
    nivelPlan->addWidget(cmdPlanEst[0], 3, 2);
    nivelPlan->addWidget(cmdPlanEst[1], 3, 3);
    auto* fs = new QFormLayout(sector);
    fs->addRow(QStringLiteral("Código"), txt_cod_sec);
    fs->addRow(QStringLiteral("Nombre"), txt_nom_sec);
    fs->addRow(lst_nom_sec);
    auto* fsub = new QFormLayout(subsector);
    fsub->addRow(QStringLiteral("Código Sub-Sector"), txt_cod_subsec);
    fsub->addRow(QStringLiteral("Nombre"), txt_nom_subsec);
    fsub->addRow(lst_sub_sec);
    fsub->addRow(ChkPnivel);
    auto* electiva = new QHBoxLayout;
    electiva->addWidget(new QLabel(QStringLiteral("Asig. Electiva"), subsector));
    electiva->addWidget(OptSi);
    electiva->addWidget(OptNo);
    fsub->addRow(electiva);
    auto* panel = new QVBoxLayout(Frame_Sectores);
    panel->addWidget(lblCerrar, 0, Qt::AlignRight);
    panel->addWidget(sector);
    panel->addWidget(subsector);
    auto* pie = new QHBoxLayout;
    for (QPushButton* b : {cmdAceptaSectores, Command1, Command2})
        pie->addWidget(b);
    panel->addLayout(pie);
    auto* barra = new QHBoxLayout;
    for (int i : {2, 0, 1, 3, 4})  // as the window shows them: Subir, Bajar, Editar, Nuevo, Eliminar
        barra->addWidget(cmdEdSectores[i]);
    auto* v = new QVBoxLayout(marco);
    v->addLayout(nivelPlan);
    v->addLayout(barra);
    v->addWidget(grSectores);
    v->addWidget(Frame_Sectores);
    (new QVBoxLayout(this))->addWidget(marco);

    mnuManejaGrilla = new QMenu(QStringLiteral("Maneja Grilla"), this);
    mnuManejaGrilla->setObjectName(QStringLiteral("mnuManejaGrilla"));
    // `mensaje` is captured by value because the parameter is a reference to a temporary that is
    // gone by the time the menu item is triggered.
    const auto soloMensaje = [this](const QString& item, const QString& mensaje) {
        connect(mnuManejaGrilla->addAction(item), &QAction::triggered, this, [mensaje] { platform::msgBox(mensaje); });
    };
    soloMensaje(QStringLiteral("Ag&rega Sector"), QStringLiteral("Agrega Sector"));
    soloMensaje(QStringLiteral("Agreg&a Sub Sector"), QStringLiteral("Agrega sub sector"));
    mnuManejaGrilla->addSeparator();
    connect(mnuManejaGrilla->addAction(QStringLiteral("&Modificar Sector")), &QAction::triggered, this,
            [this] { AtrapaEnVentana(this, [this] { modificaSector(); }); });
    connect(mnuManejaGrilla->addAction(QStringLiteral("Mo&dificar Sub Sector")), &QAction::triggered, this,
            [this] { AtrapaEnVentana(this, [this] { modificaSubsector(); }); });
    mnuManejaGrilla->addSeparator();
    soloMensaje(QStringLiteral("&Quita Sector"), QStringLiteral("Quita Sector"));
    soloMensaje(QStringLiteral("Qui&ta Sub Sector"), QStringLiteral("Quita sub Sector"));
    // The menu is opened by the lambda below, which maps the point from the grid's viewport to the
    // screen before the popup.
    grSectores->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grSectores, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { mnuManejaGrilla->popup(grSectores->viewport()->mapToGlobal(p)); });

    platform::Connection& cn = common::mainConnection();
    common::LimitaCaja(txt_cod_sec, 6);
    common::LimitaCaja(txt_cod_subsec, 6);
    common::LimitaCaja(txt_nom_sec, 35);
    common::LimitaCaja(txt_nom_subsec, 35);
    // Box order is decree, decree year, plan, plan year. Loading in `cmb_num_gra_subsec_Click` and
    // saving in `cmdPlanEst_Click` rely on the same indexes, so the three places change together.
    common::LimitaCajas(QStringLiteral("plan_estudio"),
                        {{txtPlan_Est[0], "decres_plan"}, {txtPlan_Est[1], "agno_decres"}, {txtPlan_Est[2], "plan_est"},
                         {txtPlan_Est[3], "agno_plan"}},
                        cn);
    // The filter handles Enter, Escape and the allowed characters in both name boxes; installed on
    // the sector list as well, it lets Enter choose the current name.
    for (QLineEdit* caja : {txt_nom_sec, txt_nom_subsec})
        caja->installEventFilter(this);
    lst_nom_sec->installEventFilter(this);
    // `textChanged` also fires when code sets the text, so filling the panel would start a search;
    // `CargandoSector` is the switch that holds it back.
    connect(txt_nom_sec, &QLineEdit::textChanged, this, [this] { AtrapaEnVentana(this, [this] { buscaSector(); }); });
    connect(txt_nom_subsec, &QLineEdit::textChanged, this, [this] { AtrapaEnVentana(this, [this] { buscaSubsector(); }); });
    connect(lst_nom_sec, &QListWidget::itemDoubleClicked, this, [this] { AtrapaEnVentana(this, [this] { eligeSector(); }); });
    connect(lst_sub_sec, &QListWidget::itemDoubleClicked, this, [this] { AtrapaEnVentana(this, [this] { eligeSubsector(); }); });
    // `activated` fires only for a choice made by the user, so filling or resetting the combos in
    // code does not run these handlers.
    connect(cmb_des_ens_subsec, qOverload<int>(&QComboBox::activated), this,
            [this] { AtrapaEnVentana(this, [this] { cmb_des_ens_subsec_Click(); }); });
    connect(cmb_num_gra_subsec, qOverload<int>(&QComboBox::activated), this,
            [this] { AtrapaEnVentana(this, [this] { cmb_num_gra_subsec_Click(); }); });
    for (int i = 0; i < 5; ++i)
        connect(cmdEdSectores[i], &QPushButton::clicked, this,
                [this, i] { AtrapaEnVentana(this, [this, i] { cmdEdSectores_Click(i); }); });
    for (int i = 0; i < 2; ++i)
        connect(cmdPlanEst[i], &QPushButton::clicked, this, [this, i] { AtrapaEnVentana(this, [this, i] { cmdPlanEst_Click(i); }); });
    // `textEdited`, unlike `textChanged`, ignores `setText`: loading a plan leaves
    // `PlanModificado` alone and only typing sets it.
    for (int i = 0; i < 4; ++i)
        connect(txtPlan_Est[i], &QLineEdit::textEdited, this, [this] { PlanModificado = true; });
    connect(cmdAceptaSectores, &QPushButton::clicked, this, [this] { AtrapaEnVentana(this, [this] { cmdAceptaSectores_Click(); }); });
    for (QPushButton* b : {Command1, Command2, lblCerrar})
        connect(b, &QPushButton::clicked, this, &Form_Res_Pos_Asi::cerrarPanel);

    cmb_des_ens_subsec->addItems(TiposEnsenanzaCurriculo(cn));
    // Adding items to an empty combo selects the first one; -1 takes that back so that no level
    // appears chosen at the start.
    cmb_des_ens_subsec->setCurrentIndex(-1);
    vaciaGrilla();
    Frame_Sectores->hide();
    lst_nom_sec->hide();
    lst_sub_sec->hide();
    // The sector code starts locked. It is unlocked by Enter on a name the list does not hold, or
    // after a sector has been accepted.
    txt_cod_sec->setEnabled(false);
    terminaArmado();
    resize(860, 620);
}

// Builds the level from what the combos show now, not from a stored choice. The teaching code is
// the first three characters of the text, so "110 Basica" gives "110"; an empty or non-numeric
// grade gives 0.
Nivel Form_Res_Pos_Asi::nivel() const
{
    return {cmb_des_ens_subsec->currentText().left(3), cmb_num_gra_subsec->currentText().toInt()};
}

// Empties the vector and the grid together, so that no grid row points at a subject that is gone.
// What stays is row 0, the fixed header; subjects start at row 1.
void Form_Res_Pos_Asi::vaciaGrilla()
{
    filas_.clear();
    grSectores->clear();
    grSectores->setRows(1);
    grSectores->setFixedRows(1);
    grSectores->setFormatString(kCabeceraSectores);
}

// Replaces the whole list. The argument must not be `filas_` itself, because `vaciaGrilla` empties
// that vector before the copy is taken.
void Form_Res_Pos_Asi::muestraSubsectores(const std::vector<Subsector>& filas)
{
    vaciaGrilla();
    filas_ = filas;
    if (filas_.empty())
        return;
    // One extra row for the header: 12 subjects need 13 rows, and the subject at index 0 sits in
    // grid row 1.
    grSectores->setRows(static_cast<int>(filas_.size()) + 1);
    grSectores->fillRows(1, static_cast<int>(filas_.size()), [this](int i, int col) {
        const Subsector& s = filas_[static_cast<size_t>(i)];
        const QString si = QStringLiteral("Si"), no = QStringLiteral("No");
        // The column number indexes this array directly, so it needs one entry for each grid
        // column. The last two columns are left blank.
        const QString v[] = {QString::number(s.ordAsi), s.codSec, s.nomSec, QString::number(s.codAsi), s.nomAsi,
                             s.pn ? si : no, s.electiva ? si : no, QString(), QString()};
        return v[col];
    });
}

// Locks the combos along with the buttons while the panel is open. Saving calls `nivel()`, which
// reads the combos at that moment, so a level changed under the panel would send the edit to
// another level.
void Form_Res_Pos_Asi::habilitaEdicion(bool si)
{
    for (QWidget* w : {static_cast<QWidget*>(cmdPlanEst[0]), static_cast<QWidget*>(cmdPlanEst[1]),
                       static_cast<QWidget*>(cmb_des_ens_subsec), static_cast<QWidget*>(cmb_num_gra_subsec)})
        w->setEnabled(si);
    for (QPushButton* b : cmdEdSectores)
        b->setEnabled(si);
}

// Maps the grid row to its subject, so row 3 is `filas_[2]`; the header or a row past the end
// gives null. The pointer aims inside `filas_` and dies at the next reload, so callers that reload
// and still need the subject copy it first.
const Subsector* Form_Res_Pos_Asi::filaActual() const
{
    const int r = grSectores->row();
    if (r < 1 || r > static_cast<int>(filas_.size()))
        return nullptr;
    return &filas_[static_cast<size_t>(r - 1)];
}

// A result without a message shows nothing, so callers can pass on any result.
void Form_Res_Pos_Asi::muestra(const ResultadoCurriculo& r)
{
    if (r.mensaje)
        platform::dialogs().message(*r.mensaje);
}

// A new teaching type makes the loaded grade meaningless: the grades are read again, and the plan,
// the list and the row buttons stay empty or disabled until a grade is picked.
void Form_Res_Pos_Asi::cmb_des_ens_subsec_Click()
{
    if (PlanModificado)
        platform::msgBox(QStringLiteral("No Guardo los cambios"));
    if (!cmb_des_ens_subsec->currentText().isEmpty()) {
        cmb_num_gra_subsec->setEnabled(true);
        cmb_num_gra_subsec->clear();
        cmb_num_gra_subsec->addItems(GradosDeEnsenanza(nivel().codEns, common::mainConnection()));
        // Undoes the automatic selection of the first grade. Data is loaded by the user's choice,
        // so a preselected grade would show over an empty list.
        cmb_num_gra_subsec->setCurrentIndex(-1);
    }
    for (QPushButton* b : cmdEdSectores)
        b->setEnabled(false);
    for (QLineEdit* t : txtPlan_Est) {
        t->clear();
        t->setEnabled(false);
    }
    vaciaGrilla();
}

// Loads everything that hangs from the level: the plan for the working year and the subjects. Only
// after this do the plan boxes and row buttons become usable.
void Form_Res_Pos_Asi::cmb_num_gra_subsec_Click()
{
    if (PlanModificado) {
        platform::msgBox(QStringLiteral("No se guardo"));
        PlanModificado = false;
    }
    platform::Connection& cn = common::mainConnection();
    const PlanEstudio plan = LeePlanEstudio(common::loginState().AnnoActual.toInt(), nivel(), cn);
    const QString textos[] = {plan.decresPlan, plan.agnoDecres, plan.planEst, plan.agnoPlan};
    for (int i = 0; i < 4; ++i) {
        txtPlan_Est[i]->setText(textos[i]);
        txtPlan_Est[i]->setEnabled(true);
    }
    muestraSubsectores(LlenaSubsectores(nivel(), cn));
    for (QPushButton* b : cmdEdSectores)
        b->setEnabled(true);
    grSectores->setEnabled(true);
    // From here on Cancel clears the window instead of closing it, and saving the plan uses the
    // chosen grade.
    NivelElegido = true;
}

// Handles the five row buttons by index. The adding flag is dropped on each click, so only "Nuevo"
// leaves it set for the panel's save.
void Form_Res_Pos_Asi::cmdEdSectores_Click(int indice)
{
    AgregandoSubsector = false;
    platform::Connection& cn = common::mainConnection();
    switch (indice) {
    case 0:
    case 2: {
        const int r = grSectores->row();
        const bool abajo = indice == 0;
        // With 3 subjects the grid has 4 rows: moving down is refused from row 3 and moving up
        // from row 1, since neither has a neighbour to swap with.
        if ((abajo && r >= grSectores->rows() - 1) || (!abajo && r < 2) || !filaActual())
            return;
        const int vecino = abajo ? r + 1 : r - 1;
        // Both rows are copies because the reload below replaces `filas_`.
        const Subsector fila = filas_[static_cast<size_t>(r - 1)];
        const Subsector otra = filas_[static_cast<size_t>(vecino - 1)];
        const ResultadoCurriculo res = MueveSubsector(nivel(), fila, otra, abajo, cn);
        // The list is reread even if the move failed, and before the message, so the user sees the
        // stored order behind it.
        muestraSubsectores(RefrescaSubsectores(nivel(), cn));
        muestra(res);
        // The selection follows the moved subject, so repeated clicks keep moving the same one.
        if (res.hecho) {
            grSectores->setRow(vecino);
            grSectores->setRowSel(vecino);
            grSectores->setCol(0);
            grSectores->setColSel(grSectores->cols() - 1);
        }
        return;
    }
    case 1:
        if (!filaActual())
            return;
        lst_nom_sec->hide();
        lst_sub_sec->hide();
        for (QLineEdit* c : {txt_cod_sec, txt_cod_subsec, txt_nom_sec, txt_nom_subsec})
            c->clear();
        // Must come before `modificaSector`, which ends by enabling everything again if the panel
        // did not open. In the other order the window would stay locked with no panel to close.
        habilitaEdicion(false);
        modificaSector();
        return;
    case 3:
        Frame_Sectores->show();
        lst_nom_sec->hide();
        lst_sub_sec->hide();
        // Travels to `GuardaPanel` inside the panel data and tells it to add. The grid selection
        // is kept, as its order number goes along as the position.
        AgregandoSubsector = true;
        for (QLineEdit* c : {txt_cod_sec, txt_cod_subsec, txt_nom_sec, txt_nom_subsec})
            c->clear();
        habilitaEdicion(false);
        return;
    case 4: {
        const Subsector* fila = filaActual();
        if (!fila)
            return;
        // Copied because `fila` points into the vector that the reload below replaces.
        const Subsector elegido = *fila;
        if (platform::dialogs().message(PreguntaEliminar()) == platform::Answer::Yes)
            muestra(EliminaSubsector(nivel(), elegido, cn));
        muestraSubsectores(LlenaSubsectores(nivel(), cn));
        return;
    }
    }
}

// Fills the sector half of the panel and then hands over to `modificaSubsector` for the other
// half. The loading flag is raised here and lowered there, which is why that call is made even
// when the sector's name is not found.
void Form_Res_Pos_Asi::modificaSector()
{
    const Subsector* fila = filaActual();
    if (!fila)
        return;
    CargandoSector = true;
    if (const auto nombre = NombreSector(fila->codSec, common::mainConnection())) {
        // With 0, Enter in the sector name box submits the sector through `btn_ace_sec_Click`;
        // with 1 it first checks whether the name is listed.
        BusquedaActiva = 0;
        txt_cod_sec->setText(fila->codSec);
        txt_nom_sec->setText(*nombre);
        Frame_Sectores->show();
    }
    modificaSubsector();
}

// Also reached on its own from the context menu. The subject is read from the database again
// instead of being taken from the list, so the panel shows its stored values.
void Form_Res_Pos_Asi::modificaSubsector()
{
    const Subsector* fila = filaActual();
    if (fila) {
        if (const auto s = LeeSubsector(nivel(), fila->codSec, fila->codAsi, common::mainConnection())) {
            txt_cod_subsec->setText(QString::number(s->codAsi));
            txt_nom_subsec->setText(s->nomAsi);
            ChkPnivel->setChecked(s->pn);
            (s->electiva ? OptSi : OptNo)->setChecked(true);
            Frame_Sectores->show();
        }
    }
    CargandoSector = false;
    // Neither the sector nor the subject is there any more: the panel does not open, and the
    // buttons "&Editar" disabled come back.
    if (Frame_Sectores->isHidden())
        habilitaEdicion(true);
}

// Saves the panel in strict order: check the fields, ask for confirmation, write, reload. Leaving
// at either of the first two steps keeps the panel open with what was typed.
void Form_Res_Pos_Asi::cmdAceptaSectores_Click()
{
    platform::Connection& cn = common::mainConnection();
    PanelSubsector p;
    p.codSec = txt_cod_sec->text();
    p.nomSec = txt_nom_sec->text();
    p.codAsi = txt_cod_subsec->text();
    p.nomAsi = txt_nom_subsec->text();
    p.pn = ChkPnivel->isChecked();
    p.electiva = OptSi->isChecked();
    p.agregando = AgregandoSubsector;
    // The selected row gives the position; with no row selected the field keeps its default.
    if (const Subsector* fila = filaActual())
        p.posicion = fila->ordAsi;
    if (const auto falta = RevisaPanel(p, cn)) {
        platform::dialogs().message(falta->mensaje);
        // `control` is an object name given in the constructor; if the two stop matching, the
        // message still appears but the focus does not move.
        if (auto* c = findChild<QWidget*>(falta->control))
            c->setFocus();
        return;
    }
    if (platform::dialogs().message(PreguntaPanel(p)) != platform::Answer::Yes)
        return;
    const ResultadoCurriculo r = GuardaPanel(nivel(), p, cn);
    // On failure the panel stays open and the rest of the window locked, so the entry can be
    // corrected and sent again.
    if (r.hecho)
        Frame_Sectores->hide();
    muestraSubsectores(LlenaSubsectores(nivel(), cn));
    muestra(r);
    if (r.hecho)
        habilitaEdicion(true);
}

// Leaves without saving. The typed texts stay in the hidden boxes, and the edit and add buttons
// clear them before the next use.
void Form_Res_Pos_Asi::cerrarPanel()
{
    Frame_Sectores->hide();
    habilitaEdicion(true);
}

// Accepts a sector name for the code shown and reads the outcome from the returned message, since
// there is no separate status.
void Form_Res_Pos_Asi::btn_ace_sec_Click()
{
    const platform::MessageRequest m = AceptaSector(txt_cod_sec->text(), txt_nom_sec->text(), common::mainConnection());
    platform::dialogs().message(m);
    // The comparison is with the exact text built by `AceptaSector`; rewording it there would stop
    // the focus from returning to the name box.
    if (m.text == QLatin1String("No deben haber campos vacíos")) {
        txt_nom_sec->setFocus();
        return;
    }
    // A warning leaves both boxes as they are; any other icon goes on to prepare them for another
    // sector.
    if (m.icon == platform::Icon::Warning)
        return;
    txt_cod_sec->setEnabled(true);
    txt_cod_sec->clear();
    CargandoSector = true;
    txt_nom_sec->clear();
    CargandoSector = false;
    txt_nom_sec->setFocus();
    BusquedaActiva = 1;
}

// Returns the window to having no level chosen. Both flags are lowered, so the next Cancel closes
// the window and the next choice does not warn about unsaved changes.
void Form_Res_Pos_Asi::limpiaMarco()
{
    for (QLineEdit* t : txtPlan_Est) {
        t->clear();
        t->setEnabled(true);
    }
    cmb_des_ens_subsec->setCurrentIndex(-1);
    cmb_num_gra_subsec->clear();
    vaciaGrilla();
    NivelElegido = false;
    PlanModificado = false;
}

// Index 0 saves the plan and 1 cancels. Cancel works in two steps: with a level chosen the first
// press clears the window, and the second, finding none chosen, closes it.
void Form_Res_Pos_Asi::cmdPlanEst_Click(int indice)
{
    if (indice == 1) {
        if (!NivelElegido) {
            close();
            return;
        }
        limpiaMarco();
        return;
    }
    // Filled by position, so the order of the fields in `PlanEstudio` must stay decree, decree
    // year, plan, plan year.
    const PlanEstudio plan{txtPlan_Est[0]->text(), txtPlan_Est[1]->text(), txtPlan_Est[2]->text(), txtPlan_Est[3]->text()};
    const Nivel n = NivelElegido ? nivel() : Nivel{cmb_des_ens_subsec->currentText().left(3), 0};
    const ResultadoCurriculo r = GuardaPlanEstudio(common::loginState().AnnoActual.toInt(), n, plan, common::mainConnection());
    // A failed save keeps the texts on screen; a successful one clears the window without showing
    // a message.
    if (!r.hecho) {
        muestra(r);
        return;
    }
    limpiaMarco();
}

// Runs at each change of the sector name. Empty text is skipped, so clearing the box starts no
// query, and the list is shown only when something matches.
void Form_Res_Pos_Asi::buscaSector()
{
    if (CargandoSector || txt_nom_sec->text().isEmpty())
        return;
    const QStringList nombres = BuscaNombresSector(txt_nom_sec->text(), common::mainConnection());
    lst_nom_sec->clear();
    lst_nom_sec->addItems(nombres);
    if (!nombres.isEmpty()) {
        lst_nom_sec->show();
        lst_sub_sec->hide();
    }
}

// Like `buscaSector`, but the search also takes the sector code and the level, so a different
// sector code in the panel can change what is offered.
void Form_Res_Pos_Asi::buscaSubsector()
{
    if (CargandoSector || txt_nom_subsec->text().isEmpty())
        return;
    const QStringList nombres =
        BuscaNombresSubsector(txt_nom_subsec->text(), txt_cod_sec->text(), nivel(), common::mainConnection());
    lst_sub_sec->clear();
    lst_sub_sec->addItems(nombres);
    if (!nombres.isEmpty()) {
        lst_nom_sec->hide();
        lst_sub_sec->show();
    }
}

void Form_Res_Pos_Asi::eligeSector()
{
    if (!lst_nom_sec->currentItem())
        return;
    BusquedaActiva = 0;
    // This `setText` can trigger `buscaSector`, which refills the list and destroys the chosen
    // item. The item's text is already copied by then, and the lines below read the box instead of
    // the item.
    txt_nom_sec->setText(lst_nom_sec->currentItem()->text());
    if (const auto codigo = CodigoSectorDeNombre(txt_nom_sec->text(), common::mainConnection())) {
        txt_cod_sec->setText(*codigo);
        // Hidden after the text is set, because the search it triggers may have just shown the
        // list again. If no code is found, the list stays as it is.
        lst_nom_sec->hide();
        lst_sub_sec->hide();
        txt_nom_sec->setFocus();
        txt_nom_sec->setCursorPosition(txt_nom_sec->text().size());
    }
}

// Same steps as for a sector, except that both lists are hidden at the end whether or not a code
// was found.
void Form_Res_Pos_Asi::eligeSubsector()
{
    if (lst_sub_sec->currentItem()) {
        BusquedaActiva = 0;
        txt_nom_subsec->setText(lst_sub_sec->currentItem()->text());
        if (const auto codigo = CodigoSubsectorDeNombre(txt_nom_subsec->text(), common::mainConnection())) {
            txt_cod_subsec->setText(QString::number(*codigo));
            txt_nom_subsec->setFocus();
            txt_nom_subsec->setCursorPosition(txt_nom_subsec->text().size());
        }
    }
    lst_nom_sec->hide();
    lst_sub_sec->hide();
}

// Returning true swallows the key, so neither the box nor the window sees it; the rest goes to the
// base class.
bool Form_Res_Pos_Asi::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return VentanaResPos::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (objeto == lst_nom_sec && esEnter(tecla->key())) {
        AtrapaEnVentana(this, [this] { eligeSector(); });
        return true;
    }
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    // The cast gives null for anything that is not a line edit, and null differs from both boxes,
    // so other objects fall through to the base class here.
    if (caja != txt_nom_sec && caja != txt_nom_subsec)
        return VentanaResPos::eventFilter(objeto, evento);
    QListWidget* lista = caja == txt_nom_sec ? lst_nom_sec : lst_sub_sec;
    if (tecla->key() == Qt::Key_Escape) {
        caja->clear();
        lista->hide();
        return true;
    }
    if (esEnter(tecla->key())) {
        const QString texto = caja->text().trimmed();
        if (texto.isEmpty())
            return true;
        if (caja == txt_nom_sec) {
            if (BusquedaActiva == 0) {
                lst_nom_sec->hide();
                AtrapaEnVentana(this, [this] { btn_ace_sec_Click(); });
            } else {
                // A name missing from the list is taken as a new sector, and its code box is
                // unlocked to be typed. Case is ignored, so "lenguaje" matches "Lenguaje" and
                // nothing is unlocked.
                bool enLista = false;
                for (int i = 0; i < lst_nom_sec->count(); ++i)
                    enLista = enLista || lst_nom_sec->item(i)->text().compare(texto, Qt::CaseInsensitive) == 0;
                if (!enLista) {
                    txt_cod_sec->setEnabled(true);
                    txt_cod_sec->setFocus();
                    lst_nom_sec->hide();
                }
            }
        } else if (BusquedaActiva == 1) {
            txt_cod_subsec->setEnabled(true);
            txt_cod_subsec->setFocus();
        }
        return true;
    }
    const QString t = tecla->text();
    // Keys that carry no text, such as the arrows, pass through. Backspace is exempted by key
    // because its text is a control character that `teclaNombreCurriculo` would refuse.
    if (!t.isEmpty() && tecla->key() != Qt::Key_Backspace && !teclaNombreCurriculo(caja, t.at(0)))
        return true;
    return VentanaResPos::eventFilter(objeto, evento);
}

}  // namespace kalmeo::academic
