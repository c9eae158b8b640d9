/*
 * Lets a user find a guardian, directly or through a student, list that guardian's coupon books,
 * open a book's coupons and students, and create, reprint, delete or edit them. The constructor
 * builds the widgets and connects them to the slots; modo_ holds the chosen way of searching and
 * decides which frame is visible. The chosen run is kept in the label lbl_Run, and the cursor row
 * of mshflex_cuponeras is the chosen book, so most actions read both from the widgets and then
 * reload the grids. Bulk runs, bank files and the collection run sit beside this and report
 * through PgBar. ModoTareas swaps the book grid for a pending list with different columns, so code
 * that reads that grid by column number must check it.
 */
#include "finance/coupons/ui/form_gestioncuponeras.h"

#include "finance/coupons/ui/form_man_cupon_show.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/listas.h"
#include "common/ui/informes.h"
#include "finance/coupons/archivos_cuponeras.h"
#include "finance/coupons/consulta_cuponeras.h"
#include "finance/coupons/cuponeras.h"
#include "finance/coupons/ui/listas_cuponeras.h"
#include "finance/ledger/plan_apoderado.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/ui/dialogs.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using grillas::nombrado;
using platform::Answer;
using platform::Icon;

namespace {

// Dereferences the shared connection pointer without a test, so ConexionBD must be set before this
// window is built: the constructor already queries through it.
platform::Connection& cn()
{
    return *common::ConexionBD;
}

// Shows the messages a business function returned, in list order. Those functions hand back their
// notices as data and the window displays them here.
void muestraAvisosCuponeras(const QList<platform::MessageRequest>& avisos)
{
    for (const platform::MessageRequest& m : avisos)
        platform::dialogs().message(m);
}

// Leaves a heading row and one blank row rather than no rows. Code here reads textMatrix(1, 1)
// straight after emptying a grid: the cell must exist, and its blank text is what means "no book".
void vacia(platform::FlexGrid* g)
{
    g->clear();
    g->setRows(2);
    g->setCols(2);
}

// The year combos are editable, so any text can arrive. 0 means "no valid year" and callers test
// for it: " 2024 " gives 2024, while "24", "2101" and "abc" give 0.
int agnoDe(const QString& texto)
{
    bool ok = false;
    const int agno = texto.trimmed().toInt(&ok);
    return ok && agno >= 2000 && agno <= 2100 ? agno : 0;
}

}  // namespace

// Widgets and layouts come first, then the list contents, then the connections, and the first mode
// last, because vacia, MuestraOpcion and the loaders dereference the widgets. It also reads and
// updates through the database, so login state and connection must be ready.
Form_GestionCuponeras::Form_GestionCuponeras(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_GestionCuponeras"));
    setWindowTitle(QStringLiteral("Gestion Cuponeras"));

    Frame2 = nombrado(new QGroupBox(QStringLiteral("Seleccionar Opción"), this), "Frame2");
    const char* opciones[4] = {"Cuponeras Masivo", "Apoderado", "Alumno", "Cobranza Masivo"};
    auto* l2 = new QHBoxLayout(Frame2);
    auto* grupo = new QButtonGroup(this);
    // The loop order is the order on screen: Apoderado, Alumno, Cuponeras Masivo, Cobranza Masivo.
    // The index stays the button's id in the group, and the click handler uses that id to pick the
    // mode, so reordering the screen must not renumber the ids.
    for (int i : {1, 2, 0, 3}) {
        Option1[i] = new QRadioButton(QString::fromUtf8(opciones[i]), Frame2);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        grupo->addButton(Option1[i], i);
        l2->addWidget(Option1[i]);
    }
    // Must agree with the mode passed to MuestraOpcion at the end of the constructor; checking a
    // button in code does not emit idClicked, so the frames would not follow by themselves.
    Option1[1]->setChecked(true);

    Frame5 = nombrado(new QGroupBox(QStringLiteral("Selección por Apoderado"), this), "Frame5");
    Text3 = nombrado(new QLineEdit(Frame5), "Text3");
    Text4 = nombrado(new QLineEdit(Frame5), "Text4");
    Btn_Ver_Apoderado = nombrado(new QPushButton(QStringLiteral("Ver"), Frame5), "Btn_Ver_Apoderado");
    List3 = nombrado(new QListWidget(Frame5), "List3");
    List4 = nombrado(new QListWidget(Frame5), "List4");
    auto* l5 = new QGridLayout(Frame5);
    l5->addWidget(new QLabel(QStringLiteral("Nombre"), Frame5), 0, 0);
    l5->addWidget(Text3, 0, 1);
    l5->addWidget(new QLabel(QStringLiteral("Run"), Frame5), 0, 2);
    l5->addWidget(Text4, 0, 3);
    l5->addWidget(Btn_Ver_Apoderado, 0, 4);
    l5->addWidget(List3, 1, 1);
    l5->addWidget(List4, 1, 3);

    Frame4 = nombrado(new QGroupBox(QStringLiteral("Selección por Alumno"), this), "Frame4");
    Text1 = nombrado(new QLineEdit(Frame4), "Text1");
    Text2 = nombrado(new QLineEdit(Frame4), "Text2");
    Btn_Ver_Alumno = nombrado(new QPushButton(QStringLiteral("Ver"), Frame4), "Btn_Ver_Alumno");
    List1 = nombrado(new QListWidget(Frame4), "List1");
    List2 = nombrado(new QListWidget(Frame4), "List2");
    auto* l4 = new QGridLayout(Frame4);
    l4->addWidget(new QLabel(QStringLiteral("Nombre"), Frame4), 0, 0);
    l4->addWidget(Text1, 0, 1);
    l4->addWidget(new QLabel(QStringLiteral("Run"), Frame4), 0, 2);
    l4->addWidget(Text2, 0, 3);
    l4->addWidget(Btn_Ver_Alumno, 0, 4);
    l4->addWidget(List1, 1, 1);
    l4->addWidget(List2, 1, 3);
    // The suggestion lists stay hidden until busca has something to offer, and eligeLista hides
    // them again after a choice.
    for (QListWidget* l : {List1, List2, List3, List4}) {
        l->hide();
        l->setMaximumHeight(120);
    }
    // Besides showing the guardian in student mode, lbl_Run stores the run that refrescaLibros,
    // cancelar and actualizaApoderado work with, even while it is hidden. Its starting text "Run"
    // therefore counts as "nobody chosen".
    lbl_Apoderado = nombrado(new QLabel(QStringLiteral("Apoderado"), this), "lbl_Apoderado");
    lbl_Run = nombrado(new QLabel(QStringLiteral("Run"), this), "lbl_Run");
    lbl_Apoderado->hide();
    lbl_Run->hide();

    Frame_Cuponeras = nombrado(new QGroupBox(QStringLiteral("Cuponeras"), this), "Frame_Cuponeras");
    mshflex_cuponeras = nombrado(new platform::FlexGrid(Frame_Cuponeras), "mshflex_cuponeras");
    (new QVBoxLayout(Frame_Cuponeras))->addWidget(mshflex_cuponeras);
    Frame_Cupones = nombrado(new QGroupBox(QStringLiteral("Cupones de la Cuponera"), this), "Frame_Cupones");
    mshflex_detacuponera = nombrado(new platform::FlexGrid(Frame_Cupones), "mshflex_detacuponera");
    auto* lCupones = new QVBoxLayout(Frame_Cupones);
    lCupones->addWidget(mshflex_detacuponera);
    // An administrator's maintenance of the chosen coupons (the rows from the cursor to the selection's end).
    auto* accionesCupon = new QHBoxLayout;
    // The order matters: the position of each button here is matched with the ModoCupon at the
    // same position in the modos array further down, so both lists must change together.
    const std::pair<const char*, const char*> acciones[] = {{"Btn_VerCupon", "Ver cupón"},
                                                           {"Btn_EliminaCupon", "Eliminar cupón"},
                                                           {"Btn_ModificaCupon", "Modificar cupón"},
                                                           {"Btn_AnulaCupon", "Anular cupón"}};
    for (int i = 0; i < 4; ++i) {
        Btn_MantCupon[i] = nombrado(new QPushButton(QString::fromUtf8(acciones[i].second), Frame_Cupones),
                                    acciones[i].first);
        // Decided once, when the window is built. The buttons exist for everyone and are merely
        // hidden from other roles, so code may use the array without a null check.
        Btn_MantCupon[i]->setVisible(common::loginState().CargoUsuario == QLatin1String("#ADM#"));
        accionesCupon->addWidget(Btn_MantCupon[i]);
    }
    lCupones->addLayout(accionesCupon);
    auto* Frame6 = nombrado(new QGroupBox(QStringLiteral("Alumno(s)"), this), "Frame6");
    Grilla = nombrado(new platform::FlexGrid(Frame6), "Grilla");
    (new QVBoxLayout(Frame6))->addWidget(Grilla);
    Grilla->setMaximumHeight(170);  // a family's few students; the books and coupons take the room

    auto* Frame3 = nombrado(new QGroupBox(QStringLiteral("Acciones"), this), "Frame3");
    btn_crear = nombrado(new QPushButton(QStringLiteral("Crear archivo"), Frame3), "btn_crear");
    Btn_Generar = nombrado(new QPushButton(QStringLiteral("Generar"), Frame3), "Btn_Generar");
    cmd_EliminarCuponera = nombrado(new QPushButton(QStringLiteral("Eliminar"), Frame3), "cmd_EliminarCuponera");
    cmg_Reimprimir = nombrado(new QPushButton(QStringLiteral("Reimprimir"), Frame3), "cmg_Reimprimir");
    Cancelar = nombrado(new QPushButton(QStringLiteral("Cancelar"), Frame3), "Cancelar");
    Btn_Limpiar = nombrado(new QPushButton(QStringLiteral("Limpiar"), Frame3), "Btn_Limpiar");
    Btn_Salir = nombrado(new QPushButton(QStringLiteral("Salir"), Frame3), "Btn_Salir");
    cmd_ActualizarEstados =
        nombrado(new QPushButton(QStringLiteral("Actualizar estados"), Frame3), "cmd_ActualizarEstados");
    // Hidden, not missing, for users who are not administrators, like the coupon maintenance
    // buttons.
    cmd_ActualizarEstados->setVisible(common::loginState().CargoUsuario == QLatin1String("#ADM#"));
    auto* l3 = new QVBoxLayout(Frame3);
    for (QPushButton* b : {btn_crear, Btn_Generar, cmd_EliminarCuponera, cmg_Reimprimir, Cancelar, cmd_ActualizarEstados,
                           Btn_Limpiar, Btn_Salir})
        l3->addWidget(b);
    l3->addStretch(1);

    Frame_CrearCuponera = nombrado(new QGroupBox(QStringLiteral("Crear Cuponera"), this), "Frame_CrearCuponera");
    Cb_Empresa = nombrado(new QComboBox(Frame_CrearCuponera), "Cb_Empresa");
    cb_agnos = nombrado(new QComboBox(Frame_CrearCuponera), "cb_agnos");
    // Typed years are possible, which is why the value goes through agnoDe before use.
    cb_agnos->setEditable(true);
    cmdGenerarCuponera = nombrado(new QPushButton(QStringLiteral("Generar"), Frame_CrearCuponera), "cmdGenerarCuponera");
    Btn_CancelarCuponera = nombrado(new QPushButton(QStringLiteral("Cancelar"), Frame_CrearCuponera), "Btn_CancelarCuponera");
    auto* lc = new QHBoxLayout(Frame_CrearCuponera);
    lc->addWidget(new QLabel(QStringLiteral("Empresa:"), Frame_CrearCuponera));
    lc->addWidget(Cb_Empresa);
    lc->addWidget(new QLabel(QStringLiteral("Año"), Frame_CrearCuponera));
    lc->addWidget(cb_agnos);
    lc->addWidget(cmdGenerarCuponera);
    lc->addWidget(Btn_CancelarCuponera);
    lc->addStretch(1);
    Cb_Empresa->setMinimumContentsLength(12);
    Frame_CrearCuponera->hide();

    Frame_editar_cupon = nombrado(new QGroupBox(QStringLiteral("Editar Cupón"), this), "Frame_editar_cupon");
    Lbl_valor_cupon = nombrado(new QLabel(Frame_editar_cupon), "Lbl_valor_cupon");
    Lbl_Venc_Cupon = nombrado(new QLabel(Frame_editar_cupon), "Lbl_Venc_Cupon");
    txt_NuevoValor = nombrado(new QLineEdit(Frame_editar_cupon), "txt_NuevoValor");
    Btn_editar = nombrado(new QPushButton(QStringLiteral("Procesar"), Frame_editar_cupon), "Btn_editar");
    btn_eliminar = nombrado(new QPushButton(QStringLiteral("Eliminar"), Frame_editar_cupon), "btn_eliminar");
    Btn_CancelarEdicion = nombrado(new QPushButton(QStringLiteral("Cancelar"), Frame_editar_cupon), "Btn_CancelarEdicion");
    auto* le = new QGridLayout(Frame_editar_cupon);
    le->addWidget(new QLabel(QStringLiteral("Valor :"), Frame_editar_cupon), 0, 0);
    le->addWidget(Lbl_valor_cupon, 0, 1);
    le->addWidget(new QLabel(QStringLiteral("Vencimiento:"), Frame_editar_cupon), 1, 0);
    le->addWidget(Lbl_Venc_Cupon, 1, 1);
    le->addWidget(new QLabel(QStringLiteral("Nuevo Valor:"), Frame_editar_cupon), 2, 0);
    le->addWidget(txt_NuevoValor, 2, 1);
    // Wide enough for about 16 digits in the current font, which keeps the edit frame narrow
    // beside the coupon grid.
    txt_NuevoValor->setMaximumWidth(txt_NuevoValor->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 16);
    auto* botonesEdicion = new QHBoxLayout;
    for (QPushButton* b : {Btn_editar, btn_eliminar, Btn_CancelarEdicion})
        botonesEdicion->addWidget(b);
    le->addLayout(botonesEdicion, 3, 0, 1, 2);
    le->setRowStretch(4, 1);
    Frame_editar_cupon->hide();

    Frame1 = nombrado(new QGroupBox(QStringLiteral("Masivos"), this), "Frame1");
    // Neither option is checked at the start. masivos asks whether this first one is checked and
    // treats every other state as the coupon book run.
    opt_tipo[0] = nombrado(new QRadioButton(QStringLiteral("Cuota00"), Frame1), "opt_tipo_0");
    opt_tipo[1] = nombrado(new QRadioButton(QStringLiteral("Cuponeras"), Frame1), "opt_tipo_1");
    cb_institucion = nombrado(new QComboBox(Frame1), "cb_institucion");
    Combo_agno_general = nombrado(new QComboBox(Frame1), "Combo_agno_general");
    Combo_agno_general->setEditable(true);
    text_passwd = nombrado(new QLineEdit(Frame1), "text_passwd");
    text_passwd->setEchoMode(QLineEdit::Password);
    Btn_General = nombrado(new QPushButton(QStringLiteral("Procesar"), Frame1), "Btn_General");
    auto* l1 = new QHBoxLayout(Frame1);
    l1->addWidget(opt_tipo[0]);
    l1->addWidget(opt_tipo[1]);
    l1->addWidget(new QLabel(QStringLiteral("Institución"), Frame1));
    l1->addWidget(cb_institucion);
    l1->addWidget(new QLabel(QStringLiteral("Año"), Frame1));
    l1->addWidget(Combo_agno_general);
    l1->addWidget(new QLabel(QStringLiteral("Contraseña"), Frame1));
    l1->addWidget(text_passwd);
    l1->addWidget(Btn_General);
    l1->addStretch(1);
    text_passwd->setMaximumWidth(220);
    for (QComboBox* c : {cb_institucion, Combo_agno_general})
        c->setMinimumContentsLength(c == cb_institucion ? 10 : 5);

    Frame_EliminacionMasivos =
        nombrado(new QGroupBox(QStringLiteral("Generación de Cobranza"), this), "Frame_EliminacionMasivos");
    cb_agno_masivos = nombrado(new QComboBox(Frame_EliminacionMasivos), "cb_agno_masivos");
    cb_agno_masivos->setEditable(true);
    cb_mes_masivos = nombrado(new QComboBox(Frame_EliminacionMasivos), "cb_mes_masivos");
    Option2[0] = nombrado(new QRadioButton(QStringLiteral("Creación"), Frame_EliminacionMasivos), "Option2_0");
    Option2[1] = nombrado(new QRadioButton(QStringLiteral("Eliminación "), Frame_EliminacionMasivos), "Option2_1");
    // cobranza passes the state of this button as its creation flag, so creation is the default
    // and Option2[1] means the flag is false.
    Option2[0]->setChecked(true);
    txt_password = nombrado(new QLineEdit(Frame_EliminacionMasivos), "txt_password");
    txt_password->setEchoMode(QLineEdit::Password);
    cmd_ = nombrado(new QPushButton(QStringLiteral("Eliminación masivo"), Frame_EliminacionMasivos), "cmd_");
    Command1 = nombrado(new QPushButton(QStringLiteral("Generación de Cobranza"), Frame_EliminacionMasivos), "Command1");
    auto* lm = new QHBoxLayout(Frame_EliminacionMasivos);
    lm->addWidget(new QLabel(QStringLiteral("Año"), Frame_EliminacionMasivos));
    lm->addWidget(cb_agno_masivos);
    lm->addWidget(new QLabel(QStringLiteral("Mes"), Frame_EliminacionMasivos));
    lm->addWidget(cb_mes_masivos);
    lm->addWidget(Option2[0]);
    lm->addWidget(Option2[1]);
    lm->addWidget(new QLabel(QStringLiteral("Contraseña"), Frame_EliminacionMasivos));
    lm->addWidget(txt_password);
    lm->addWidget(cmd_);
    lm->addWidget(Command1);

    cmb_lista = nombrado(new QPushButton(QStringLiteral("Listar Tareas"), this), "cmb_lista");
    Command2 = nombrado(new QPushButton(QStringLiteral("Cuponeras Erroneas"), this), "Command2");
    cr_cupo.setConnectionSource([] { return common::conexionInformes(); });
    PgBar = nombrado(new QProgressBar(this), "PgBar");

    auto* arriba = new QVBoxLayout;
    arriba->addWidget(Frame2);
    arriba->addWidget(Frame5);
    arriba->addWidget(Frame4);
    arriba->addWidget(Frame1);
    arriba->addWidget(Frame_EliminacionMasivos);
    // The books beside their coupons, each the row's whole height (stacked, on a 768-line screen
    // they showed three rows each); the edit frame opens beside the coupons, so the coupon being
    // edited stays in sight.
    auto* filaCupones = new QHBoxLayout;
    filaCupones->addWidget(Frame_Cuponeras, 1);
    filaCupones->addWidget(Frame_Cupones, 1);
    filaCupones->addWidget(Frame_editar_cupon);
    arriba->addLayout(filaCupones, 1);
    arriba->addWidget(Frame_CrearCuponera);
    arriba->addWidget(Frame6);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(cmb_lista);
    abajo->addWidget(Command2);
    abajo->addWidget(PgBar, 1);
    arriba->addLayout(abajo);
    auto* todo = new QHBoxLayout(this);
    todo->addLayout(arriba, 1);
    todo->addWidget(Frame3);

    // Lists of the frames, filled in this order as the window always has.
    CargaAgnos(*cb_agnos, *cb_agno_masivos, common::loginState().AnnoActual);
    CargaAgnosGeneral(*Combo_agno_general);
    CargaMesesMasivos(*cb_mes_masivos);
    cb_institucion->addItems({QStringLiteral("Colegio"), QStringLiteral("Pre Kinder")});
    // The two Ver buttons are enabled by eligeLista once a suggestion is picked, and busca turns
    // them off again at each edit, so free text alone never loads books.
    Btn_Ver_Alumno->setEnabled(false);
    Btn_Ver_Apoderado->setEnabled(false);
    vacia(mshflex_cuponeras);
    vacia(mshflex_detacuponera);
    PreparaGrillaAlumnos(*Grilla);

    // textEdited fires for typing and not for setText. That keeps the upper-casing below from
    // calling itself, and lets eligeLista and limpiar change the boxes without starting a search.
    for (QLineEdit* t : {Text1, Text2, Text3, Text4})
        connect(t, &QLineEdit::textEdited, this, [this, t](const QString& s) {
            // setText moves the cursor to the end; saving and restoring it lets the user correct a
            // letter in the middle of a name without being thrown to the end after each key.
            const int pos = t->cursorPosition();
            t->setText(s.toUpper());
            t->setCursorPosition(pos);
            common::AtrapaEnVentana(this, [&] { busca(t); });
        });
    for (QListWidget* l : {List1, List2, List3, List4})
        connect(l, &QListWidget::itemClicked, this,
                [this, l](QListWidgetItem* i) { common::AtrapaEnVentana(this, [&] { eligeLista(l, i->text()); }); });
    // Changing the way of searching drops the previous search: boxes, suggestions and both grids
    // are emptied before the new frame appears, so no book found under the old mode stays on
    // screen.
    connect(grupo, &QButtonGroup::idClicked, this, [this](int i) {
        for (QLineEdit* t : {Text1, Text2, Text3, Text4})
            t->clear();
        for (QListWidget* l : {List1, List2, List3, List4})
            l->hide();
        lbl_Apoderado->hide();
        lbl_Run->hide();
        vacia(mshflex_cuponeras);
        vacia(mshflex_detacuponera);
        // Indexed by the button id, not by screen position: clicking "Alumno", the second button
        // shown, has id 2 and gives "alumno".
        static const char* modos[4] = {"curso", "apoderado", "alumno", "masivo_eliminacion"};
        MuestraOpcion(QLatin1String(modos[i]));
    });
    // Connects a button to a parameterless method run under AtrapaEnVentana, like the other slots.
    // The member pointer is captured by value because the local variable is gone by the time the
    // button is clicked.
    auto boton = [this](QPushButton* b, void (Form_GestionCuponeras::*accion)()) {
        connect(b, &QPushButton::clicked, this, [this, accion] { common::AtrapaEnVentana(this, [&] { (this->*accion)(); }); });
    };
    connect(Btn_Ver_Apoderado, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { verLibros(false); }); });
    connect(Btn_Ver_Alumno, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { verLibros(true); }); });
    boton(btn_crear, &Form_GestionCuponeras::crearArchivo);
    boton(Btn_Generar, &Form_GestionCuponeras::generar);
    boton(cmd_EliminarCuponera, &Form_GestionCuponeras::eliminarCuponera);
    boton(cmg_Reimprimir, &Form_GestionCuponeras::reimprimir);
    boton(Cancelar, &Form_GestionCuponeras::cancelar);
    boton(cmd_ActualizarEstados, &Form_GestionCuponeras::actualizaApoderado);
    boton(Btn_Limpiar, &Form_GestionCuponeras::limpiar);
    boton(Btn_editar, &Form_GestionCuponeras::procesarCupon);
    boton(btn_eliminar, &Form_GestionCuponeras::eliminarCupon);
    // Parallel to the acciones array above: position 0 is the "Ver cupón" button and
    // ModoCupon::Ver, position 3 is "Anular cupón" and ModoCupon::Anular.
    const ModoCupon modos[] = {ModoCupon::Ver, ModoCupon::Eliminar, ModoCupon::Modificar, ModoCupon::Anular};
    for (int i = 0; i < 4; ++i) {
        // A copy per turn of the loop, captured by value, so each button keeps its own mode after
        // the loop ends.
        const ModoCupon modo = modos[i];
        connect(Btn_MantCupon[i], &QPushButton::clicked, this,
                [this, modo] { common::AtrapaEnVentana(this, [&] { abreMantencionCupon(modo); }); });
    }
    boton(Btn_CancelarEdicion, &Form_GestionCuponeras::cierraEdicion);
    boton(Btn_General, &Form_GestionCuponeras::masivos);
    boton(cmd_, &Form_GestionCuponeras::eliminacionMasiva);
    boton(Command1, &Form_GestionCuponeras::cobranza);
    boton(cmb_lista, &Form_GestionCuponeras::listarTareas);
    boton(Command2, &Form_GestionCuponeras::cuponerasErroneas);
    // Goes through close(), so leaving by this button also reaches closeEvent and its question
    // about pending orders.
    connect(Btn_Salir, &QPushButton::clicked, this, &QWidget::close);
    // Undoes what generar did: the creation frame goes away and the actions it had switched off
    // come back. Nothing is written.
    connect(Btn_CancelarCuponera, &QPushButton::clicked, this, [this] {
        Frame_CrearCuponera->hide();
        habilitaAcciones(true);
    });
    // Completes the creation that generar opened. The early returns leave the frame open and the
    // other actions off, so the user can correct the entry and press again or cancel.
    connect(cmdGenerarCuponera, &QPushButton::clicked, this, [this] {
        common::AtrapaEnVentana(this, [this] {
            const int agno = agnoDe(cb_agnos->currentText());
            if (agno == 0) {
                platform::msgBox(QStringLiteral("Debe elegir un año válido."), Icon::Information);
                return;
            }
            // With a guardian chosen directly, the run is the one in the text box; with a student
            // it is the guardian's run that eligeLista put in the label. The other two modes have
            // no single guardian and are turned away by the next test.
            const QString rut = modo_ == QLatin1String("apoderado") ? Text4->text().trimmed() : lbl_Run->text();
            if (modo_ != QLatin1String("apoderado") && modo_ != QLatin1String("alumno")) {
                platform::msgBox(QStringLiteral("Error no esta seleccionado el tipo de busqueda"));
                return;
            }
            const ResultadoCuponera r =
                GeneraCuponera(rut, agno, Cb_Empresa->currentText() == QLatin1String("Pre Kinder"), cn());
            muestraAvisosCuponeras(r.avisos);
            platform::msgBox(r.escrito ? QStringLiteral("La cuponera fue creada con exito")
                                       : QStringLiteral("La cuponera No fue creada"),
                             Icon::Information);
            // Has to come before refrescaLibros, which takes the guardian from this label;
            // otherwise it would reload the books of whoever was there before.
            lbl_Run->setText(rut);
            refrescaLibros();
            PreparaGrillaAlumnos(*Grilla);
            Frame_CrearCuponera->hide();
            habilitaAcciones(true);
        });
    });
    // One click on a book loads its coupons and students; a coupon needs a double click, since
    // that opens the edit frame.
    connect(mshflex_cuponeras, &platform::FlexGrid::cellClicked, this, [this] { common::AtrapaEnVentana(this, [this] { clickLibro(); }); });
    connect(mshflex_detacuponera, &platform::FlexGrid::cellDoubleClicked, this,
            [this] { common::AtrapaEnVentana(this, [this] { abreEdicion(); }); });

    // Runs each time the window is built, before the user can search. Under AtrapaEnVentana like
    // the slots, and separate from the calls that follow.
    common::AtrapaEnVentana(this, [] { ConfirmaMatriculas(cn()); });
    MuestraOpcion(QStringLiteral("apoderado"));
    move(1, 7);  // 10 and 100 twips
    resize(1180, 800);
}

// Switches the grids and main actions off and on around a step that must not be disturbed. Because
// the coupon grid is frozen too, its cursor still points at the same coupon when procesarCupon or
// eliminarCupon reads it. Passing true enables every button in the list whatever the mode or the
// state before, so it does not restore earlier settings.
void Form_GestionCuponeras::habilitaAcciones(bool si)
{
    Frame_Cuponeras->setEnabled(si);
    Frame_Cupones->setEnabled(si);
    for (QPushButton* b : {Btn_Generar, cmd_EliminarCuponera, cmg_Reimprimir, Btn_Limpiar, Btn_Salir, Cancelar, btn_crear})
        b->setEnabled(si);
}

// Sets the mode that later code compares with modo_ and shows the matching frame. The four names
// must stay as spelled here and in the click handler, as an unknown name would hide all the
// frames.
void Form_GestionCuponeras::MuestraOpcion(const QString& modo)
{
    modo_ = modo;
    // The "curso" mode works on whole institutions, with no book chosen, so the actions on a
    // single book are off there.
    for (QPushButton* b : {Btn_Generar, cmg_Reimprimir, cmd_EliminarCuponera, Cancelar})
        b->setEnabled(modo != QLatin1String("curso"));
    Frame1->setVisible(modo == QLatin1String("curso"));
    Frame5->setVisible(modo == QLatin1String("apoderado"));
    Frame4->setVisible(modo == QLatin1String("alumno"));
    Frame_EliminacionMasivos->setVisible(modo == QLatin1String("masivo_eliminacion"));
    // Besides following the visibility, this undoes cobranza, which leaves the frame disabled
    // after a run; choosing the option again makes it usable.
    Frame_EliminacionMasivos->setEnabled(modo == QLatin1String("masivo_eliminacion"));
}

// Searches as the user types in one of four boxes. They form two pairs, name and run, for students
// (Text1, Text2) and for guardians (Text3, Text4); each box has its own suggestion list, and the
// list of its partner is hidden when the new one is shown.
void Form_GestionCuponeras::busca(QLineEdit* caja)
{
    const bool alumno = caja == Text1 || caja == Text2;
    const bool porNombre = caja == Text1 || caja == Text3;
    QLineEdit* otra = caja == Text1 ? Text2 : caja == Text2 ? Text1 : caja == Text3 ? Text4 : Text3;
    QListWidget* lista = caja == Text1 ? List1 : caja == Text2 ? List2 : caja == Text3 ? List3 : List4;
    QListWidget* otraLista = caja == Text1 ? List2 : caja == Text2 ? List1 : caja == Text3 ? List4 : List3;
    (alumno ? Btn_Ver_Alumno : Btn_Ver_Apoderado)->setEnabled(false);
    // A search needs the partner box empty. After a choice both boxes are filled, so editing Text3
    // while Text4 still holds a run turns Ver off but lists nothing until Text4 is cleared.
    if (caja->text().isEmpty() || !otra->text().isEmpty())
        return;
    const QStringList items = alumno ? BuscaAlumnosCuponera(porNombre, caja->text(), cn())
                                     : BuscaApoderadosCuponera(porNombre, caja->text(), cn());
    lista->clear();
    lista->addItems(items);
    // The two searches differ when nothing matches: the guardian list is shown empty, while for
    // students the lists keep the visibility they had.
    if (!items.isEmpty() || !alumno) {
        lista->show();
        otraLista->hide();
    }
}

// Completes the pair of boxes from the suggestion picked and leaves the guardian's run in lbl_Run,
// which is what the rest of the window works with. The fill uses setText, so it starts no new
// search.
void Form_GestionCuponeras::eligeLista(QListWidget* lista, const QString& texto)
{
    for (QListWidget* l : {List1, List2, List3, List4})
        l->hide();
    if (lista == List1 || lista == List2) {
        QString run = texto;
        // From the name list the run has to be looked up, and from the run list the name. Either
        // way the variable run ends up holding the student's run, needed to find the guardian.
        if (lista == List1) {
            Text1->setText(texto);
            run = AlumnoPorNombre(texto, cn()).first;
            Text2->setText(run);
        } else {
            Text2->setText(texto);
            Text1->setText(NombreAlumno(texto, cn()));
        }
        Btn_Ver_Alumno->setEnabled(true);
        // Books belong to guardians, so a student is only a way to reach one: first is the
        // guardian's run and second the name.
        const auto apo = ApoderadoDeAlumno(run, cn());
        // A student without a guardian shows no books, never the guardian chosen before.
        lbl_Run->setText(apo.first);
        lbl_Apoderado->setText(apo.second);
        lbl_Run->show();
        lbl_Apoderado->show();
        return;
    }
    if (lista == List3) {
        Text3->setText(texto);
        const auto apo = ApoderadoPorNombre(texto, cn());
        Text4->setText(apo.first);
        // The label is not shown in this mode but must be filled all the same, because
        // refrescaLibros and actualizaApoderado read the run from it and not from Text4.
        lbl_Run->setText(apo.first.toUpper());
    } else {
        Text4->setText(texto);
        const QString nombre = NombreApoderado(texto, cn());
        Text3->setText(nombre);
        lbl_Apoderado->setText(nombre);
        lbl_Run->setText(texto);
    }
    Btn_Ver_Apoderado->setEnabled(true);
}

// Loads one guardian's books into the upper grid. The code relies on these columns: 1 the book's
// folio, 3 the year, 8 the state and 9 the school, so a change in the query's column order has to
// be followed here and in the methods that read them.
void Form_GestionCuponeras::LlenaCuponerasApoderado(const QString& rut)
{
    common::LlenaGrillaRecordset(*mshflex_cuponeras, LeeCuponerasApoderado(rut, cn()));
    // Columns 1 and 9 get width 0 rather than being removed: they are keys that libroElegido and
    // LlenaGrillaAlumnos read later. The test makes sure that column 9 exists before it is
    // touched.
    if (mshflex_cuponeras->cols() > 9) {
        mshflex_cuponeras->setColWidth(1, 0);
        mshflex_cuponeras->setColWidth(9, 0);
    }
    // Beside the coupons, the books take half the row: the window widens, within its work area,
    // towards their columns.
    common::CreceHastaVerLaGrilla(this, mshflex_cuponeras);
}

// Paints rows according to the state text in the given column: 8 for books, 7 for coupons. The
// comparison is exact, so "Pagado con Diferencia" is not taken for "Pagado", and a row with any
// other state keeps its colour.
void Form_GestionCuponeras::marca_grilla(platform::FlexGrid* g, int col)
{
    // A grid just emptied by vacia has two columns and no state column, so there is nothing to
    // paint.
    if (g->cols() <= col)
        return;
    // Row 0 holds the headings; the inner loop likewise leaves column 0 alone.
    for (int r = 1; r < g->rows(); ++r) {
        const QString t = g->textMatrix(r, col);
        QColor color;
        if (t == QLatin1String("Pagado"))
            color = QColor(0, 255, 0);
        else if (t == QLatin1String("Eliminado"))
            color = QColor(255, 192, 192);
        else if (t == QLatin1String("Pagado con Diferencia"))
            color = QColor(255, 255, 128);
        else
            continue;
        for (int c = 1; c < g->cols(); ++c)
            g->setCellBackColor(r, c, color);
    }
}

// Called after an operation that may have changed the books. It reloads them for the run in
// lbl_Run, puts the cursor back on the first one and empties the coupon grid, whose rows belonged
// to the book selected before.
void Form_GestionCuponeras::refrescaLibros()
{
    LlenaCuponerasApoderado(lbl_Run->text());
    marca_grilla(mshflex_cuponeras, 8);
    mshflex_cuponeras->setRow(1);
    mshflex_cuponeras->setCol(1);
    vacia(mshflex_detacuponera);
}

// Shows the books of the guardian found and locks the search: the options and the pair of boxes
// stay fixed so that what they show matches the grid. limpiar releases both, and
// LlenaGrillaAlumnos releases the options once students are listed.
void Form_GestionCuponeras::verLibros(bool alumno)
{
    Frame2->setEnabled(false);
    (alumno ? Text1 : Text3)->setReadOnly(true);
    (alumno ? Text2 : Text4)->setReadOnly(true);
    LlenaCuponerasApoderado(alumno ? lbl_Run->text() : Text4->text());
    // No first folio means no books. The search stays locked until limpiar, and the action buttons
    // keep the state they had, so Generar remains available to create a first book.
    if (mshflex_cuponeras->textMatrix(1, 1).isEmpty())
        return;
    marca_grilla(mshflex_cuponeras, 8);
    mshflex_cuponeras->setRow(1);
    // Books reached through a student leave these three actions off; reached through the guardian,
    // they are on.
    for (QPushButton* b : {Btn_Generar, cmg_Reimprimir, cmd_EliminarCuponera})
        b->setEnabled(!alumno);
}

// Opens the maintenance window for one or several coupons of the chosen book. This window is
// disabled meanwhile, so neither book nor selection can change under it, and the coupon grid is
// reloaded when the other reports completion.
void Form_GestionCuponeras::abreMantencionCupon(ModoCupon modo)
{
    const qint64 libro = libroElegido();
    // Not available on the pending list, nor without a chosen book.
    if (ModoTareas || libro == 0 || mshflex_detacuponera->rows() < 2)
        return;
    // The selection can be dragged either way, so the smaller of cursor and end comes first:
    // cursor at 5 and end at 3 gives rows 3 to 5. The limits keep out the heading row and anything
    // past the last row.
    const int desde = qMax(1, qMin(mshflex_detacuponera->row(), mshflex_detacuponera->rowSel()));
    const int hasta = qMin(mshflex_detacuponera->rows() - 1, qMax(mshflex_detacuponera->row(), mshflex_detacuponera->rowSel()));
    QList<qint64> folios;
    // Column 2, hidden on screen, holds the coupon's number.
    for (int f = desde; f <= hasta; ++f)
        folios << mshflex_detacuponera->textMatrix(f, 2).toLongLong();
    // Created with no parent, so that disabling this window does not disable it as well. The
    // context is read before setEnabled(false) below: if reading it throws, this window is still
    // usable.
    auto* ventana = new Form_man_cupon_show(LeeContextoCupon(modo, libro, folios, cn()));
    // The book's folio is captured by value, so the reload is for the book that was open when the
    // button was pressed.
    connect(ventana, &Form_man_cupon_show::completado, this, [this, libro] { llena_grilla_fnzafoliodetacupones(libro); });
    // Tied to the destruction of the other window, not to its result, so this one comes back
    // however it was closed, provided the window is destroyed and not just hidden.
    connect(ventana, &QObject::destroyed, this, [this] { setEnabled(true); });
    setEnabled(false);
    ventana->show();
}

// Gives the folio of the book under the cursor, or 0 when there is none, because a blank cell
// converts to 0. With the cursor on the heading row it falls back to the first book. Callers use 0
// as "nothing chosen".
qint64 Form_GestionCuponeras::libroElegido() const
{
    const int fila = mshflex_cuponeras->row() > 0 ? mshflex_cuponeras->row() : 1;
    return mshflex_cuponeras->textMatrix(fila, 1).toLongLong();
}

// Loads the coupons and then the students of the book clicked. The student grid is reset first, so
// the students of the previous book do not remain if the new one yields none.
void Form_GestionCuponeras::clickLibro()
{
    const qint64 folio = libroElegido();
    if (folio == 0 || mshflex_cuponeras->textMatrix(1, 1).isEmpty())
        return;
    llena_grilla_fnzafoliodetacupones(folio);
    PreparaGrillaAlumnos(*Grilla);
    LlenaGrillaAlumnos();
}

// Fills the lower grid with a book's coupons. Elsewhere the code relies on column 2 as the
// coupon's number, 5 as the due date, 6 as the value and 7 as the state. The cursor returns to the
// first coupon, so any earlier selection is lost at each reload.
void Form_GestionCuponeras::llena_grilla_fnzafoliodetacupones(qint64 folio)
{
    common::LlenaGrillaRecordset(*mshflex_detacuponera, LeeCuponesCuponera(folio, cn()));
    // Hidden by width, so the cells can still be read by number; the test guards access to column
    // 9.
    if (mshflex_detacuponera->cols() > 9)
        for (int c : {1, 2, 8, 9})
            mshflex_detacuponera->setColWidth(c, 0);
    marca_grilla(mshflex_detacuponera, 7);
    mshflex_detacuponera->setRow(1);
}

// Lists the students covered by the chosen book, found by guardian, school and year. The pending
// list carries the run in column 2, which moves year and school one place to the right: 4 and 10
// there, 3 and 9 in a guardian's list.
void Form_GestionCuponeras::LlenaGrillaAlumnos()
{
    const int fila = mshflex_cuponeras->row() > 0 ? mshflex_cuponeras->row() : 1;
    // The pending list mixes guardians, so the run comes from the row itself; otherwise all the
    // rows belong to the guardian in lbl_Run.
    const QString rut = ModoTareas ? mshflex_cuponeras->textMatrix(fila, 2) : lbl_Run->text();
    const QString colegio = mshflex_cuponeras->textMatrix(fila, ModoTareas ? 10 : 9);
    const int agno = mshflex_cuponeras->textMatrix(fila, ModoTareas ? 4 : 3).toInt();
    // The finance:: prefix is needed: this method has the same name as the free function and would
    // hide it.
    if (finance::LlenaGrillaAlumnos(*Grilla, LeeAlumnosCuponera(rut, colegio, agno, cn()))) {
        Frame2->setEnabled(true);
        Grilla->setFocus();
    }
}

// Opens the edit frame for the coupon double-clicked. The current value goes both to the label,
// which procesarCupon later uses as the original to compare with, and to the input box, so
// pressing Procesar without typing means "no change".
void Form_GestionCuponeras::abreEdicion()
{
    if (ModoTareas)
        return;
    const int f = mshflex_detacuponera->row();
    Lbl_valor_cupon->setText(mshflex_detacuponera->textMatrix(f, 6));
    Lbl_Venc_Cupon->setText(mshflex_detacuponera->textMatrix(f, 5));
    txt_NuevoValor->setText(mshflex_detacuponera->textMatrix(f, 6));
    // Freezes the coupon grid until cierraEdicion, so its cursor keeps identifying the coupon
    // being edited.
    habilitaAcciones(false);
    Frame_editar_cupon->show();
}

// The common end of an edit, whether cancelled, processed or deleted. It reloads the coupons and
// students every time, so the grids show the stored data and the cursor goes back to the first
// coupon.
void Form_GestionCuponeras::cierraEdicion()
{
    habilitaAcciones(true);
    Frame_editar_cupon->hide();
    const qint64 folio = libroElegido();
    if (folio != 0) {
        llena_grilla_fnzafoliodetacupones(folio);
        PreparaGrillaAlumnos(*Grilla);
        LlenaGrillaAlumnos();
    }
}

// Applies the edit frame to the coupon under the cursor: an unchanged value offers a reprint, a
// different one is saved. A rejected value is the one path that keeps the frame open.
void Form_GestionCuponeras::procesarCupon()
{
    const qint64 cupon = mshflex_detacuponera->textMatrix(mshflex_detacuponera->row(), 2).toLongLong();
    if (cupon != 0) {
        common::Pesos valor;
        // Returns the reason when the text is not acceptable and otherwise leaves the amount in
        // valor, so valor must not be used before this test has passed.
        if (const auto rechazo = ValidaNuevoValorCupon(txt_NuevoValor->text(), valor)) {
            platform::msgBox(*rechazo, Icon::Information, QStringLiteral("ALERTA DE VALIDACIÓN"));
            txt_NuevoValor->setFocus();
            return;
        }
        // With 45000 in the label, an entry of 45000 leads to the reprint question, and 40000 goes
        // to CambiaValorCupon.
        if (valor.valor() == Lbl_valor_cupon->text().toLongLong()) {
            if (platform::msgBox(QStringLiteral("Desea Reimprimir el cupon?"), Icon::Question, {},
                                 platform::Buttons::YesNo) == Answer::Yes)
                muestraAvisosCuponeras(ReimprimeCupon(cupon, cn()).avisos);
        } else {
            const ResultadoCuponera r = CambiaValorCupon(cupon, valor, cn());
            muestraAvisosCuponeras(r.avisos);
            if (!r.escrito && r.avisos.isEmpty())
                platform::msgBox(QStringLiteral("Cupon no pudo ser eliminado"));
        }
    }
    cierraEdicion();
}

// Asks first, then deletes the coupon under the cursor. The frame closes and the grids reload in
// every case, including a No.
void Form_GestionCuponeras::eliminarCupon()
{
    const qint64 cupon = mshflex_detacuponera->textMatrix(mshflex_detacuponera->row(), 2).toLongLong();
    if (cupon != 0 && platform::msgBox(QStringLiteral("Esta a punto de eliminar el cupon, desea continuar?"),
                                       Icon::Question, {}, platform::Buttons::YesNo) == Answer::Yes) {
        const ResultadoCuponera r = EliminaCupon(cupon, cn());
        muestraAvisosCuponeras(r.avisos);
        // The general failure text is used when the operation gave no notice of its own, so the
        // user never gets two messages for the same refusal.
        if (r.escrito)
            platform::msgBox(QStringLiteral("Cupon Eliminado"));
        else if (r.avisos.isEmpty())
            platform::msgBox(QStringLiteral("Cupon no pudo ser eliminado"));
    }
    cierraEdicion();
}

// Only opens the creation frame; the book is made by the button inside it. The other actions stay
// off until that button succeeds or its Cancelar is pressed.
void Form_GestionCuponeras::generar()
{
    habilitaAcciones(false);
    Frame_CrearCuponera->show();
    // The frame can be opened many times, so the combo is emptied before it is filled; otherwise
    // the two entries would be repeated at each opening.
    Cb_Empresa->clear();
    Cb_Empresa->addItems({QStringLiteral("Colegio"), QStringLiteral("Pre Kinder")});
    // Adding items to an empty combo selects the first, so the selection is removed afterwards to
    // start with none.
    Cb_Empresa->setCurrentIndex(-1);
}

// Deletes the chosen book and reloads the list whether or not it succeeded, so the screen follows
// what is stored.
void Form_GestionCuponeras::eliminarCuponera()
{
    const qint64 folio = libroElegido();
    if (folio == 0) {
        platform::msgBox(QStringLiteral("Debe Seleccionar una cuponera"));
        return;
    }
    const ResultadoCuponera r = EliminaCuponera(folio, cn());
    muestraAvisosCuponeras(r.avisos);
    if (r.escrito)
        platform::msgBox(QStringLiteral("La cuponera fue eliminada exitosamente"), Icon::Information);
    refrescaLibros();
}

// The books are reloaded after the reprint, so a state it may have changed shows at once; the
// coupon grid is left empty until a book is clicked again.
void Form_GestionCuponeras::reimprimir()
{
    const qint64 folio = libroElegido();
    if (folio == 0) {
        platform::msgBox(QStringLiteral("Debe Seleccionar una cuponera"));
        return;
    }
    muestraAvisosCuponeras(ReimprimeCuponera(folio, cn()).avisos);
    refrescaLibros();
}

// Calls off the operations in progress on the chosen book, after a question. Besides the folio it
// needs the guardian's run, the year (column 3) and the state shown (column 8).
void Form_GestionCuponeras::cancelar()
{
    const qint64 folio = libroElegido();
    if (folio == 0) {
        platform::msgBox(QStringLiteral("Debe Seleccionar una cuponera"));
        return;
    }
    if (platform::msgBox(QStringLiteral("Desea cancelar todas las operaciones que se estan efectuando?"), Icon::Question,
                         {}, platform::Buttons::YesNo) != Answer::Yes)
        return;
    // The same fallback to row 1 as in libroElegido, so that year and state come from the same row
    // as the folio.
    const int fila = mshflex_cuponeras->row() > 0 ? mshflex_cuponeras->row() : 1;
    muestraAvisosCuponeras(CancelaCuponera(folio, lbl_Run->text(), mshflex_cuponeras->textMatrix(fila, 3).toInt(),
                            mshflex_cuponeras->textMatrix(fila, 8), cn())
                .avisos);
    refrescaLibros();
}

// Recalculates one guardian's book states from the payments, ordinary coupons first and then the
// "cuotas00", and reloads the grid to show the result.
void Form_GestionCuponeras::actualizaApoderado()
{
    const QString rut = lbl_Run->text();
    // "Run" is the label's starting text, so it means that no guardian has been picked yet.
    if (rut.isEmpty() || rut == QLatin1String("Run"))
        return;
    if (platform::msgBox(QStringLiteral("¿Actualizar los estados de las cuponeras del apoderado %1 según sus pagos?").arg(rut),
                         Icon::Question, {}, platform::Buttons::YesNo) != Answer::Yes)
        return;
    actualiza_cuponeras_detalle(rut, cn());
    actualiza_cuponeras_detalle_cuotas00(rut, cn());
    refrescaLibros();
}

// Writes the bank files, with the actions off while it runs. It is called by its button, and also
// by closeEvent when the user agrees to do it before leaving.
void Form_GestionCuponeras::crearArchivo()
{
    habilitaAcciones(false);
    // The destructor turns the actions back on at any way out of the method, including an
    // exception from GeneraArchivosBanco, which would otherwise leave the window with its buttons
    // dead.
    struct Rehabilita {
        Form_GestionCuponeras* f;
        ~Rehabilita() { f->habilitaAcciones(true); }
    } rehabilita{this};
    // The callback moves the progress bar; the range is set at each step because the total is
    // known only to the function doing the work.
    const ResultadoArchivos r = GeneraArchivosBanco(cn(), CarpetaArchivosBanco(), {}, [this](int hecho, int total) {
        PgBar->setRange(0, total);
        PgBar->setValue(hecho);
    });
    for (const QString& f : r.archivos)
        if (f.endsWith(QLatin1String("_GEN.bci"))) {
            // Drops the 8 characters of the ending and then the last part after an underscore:
            // "/tmp/AB_12_GEN.bci" becomes "/tmp/AB_12" and then "/tmp/AB". With several such
            // files the last one stays, and masivos passes it on to GeneraCuponerasMasivo.
            const QString sinFin = f.chopped(8);  // "_GEN.bci"
            rutaGenUltima_ = QDir::toNativeSeparators(sinFin.left(sinFin.lastIndexOf(QLatin1Char('_'))));
        }
    muestraAvisosCuponeras(r.avisos);
    // The file run can change the books' states, so the list is read again in the two modes that
    // show a guardian's books. The coupon grid is emptied in all of them.
    if (modo_ == QLatin1String("alumno") || modo_ == QLatin1String("apoderado"))
        LlenaCuponerasApoderado(lbl_Run->text());
    vacia(mshflex_detacuponera);
}

// A switch with two positions: the first press replaces the books with the pending ones of all
// guardians and the button becomes "Limpiar"; the second empties everything and returns to normal
// searching.
void Form_GestionCuponeras::listarTareas()
{
    if (!ModoTareas) {
        common::LlenaGrillaRecordset(*mshflex_cuponeras, LeeCuponerasPendientes(cn()));
        // One column more than in a guardian's list, so the hidden keys are here 1 and 10 instead
        // of 1 and 9.
        if (mshflex_cuponeras->cols() > 10) {
            mshflex_cuponeras->setColWidth(1, 0);
            mshflex_cuponeras->setColWidth(10, 0);
        }
        mshflex_cuponeras->setRow(1);
        cmb_lista->setText(QStringLiteral("Limpiar"));
        // From here on LlenaGrillaAlumnos reads the shifted columns, and the coupon editing and
        // maintenance methods return without acting.
        ModoTareas = true;
        // The list type is written out because buttons, options and text boxes are different
        // pointer types, from which the compiler could not deduce a common one.
        for (QWidget* w : std::initializer_list<QWidget*>{Btn_Generar, cmg_Reimprimir, cmd_EliminarCuponera, Cancelar,
                                                          Btn_Limpiar, btn_crear, Option1[0], Option1[1], Option1[2],
                                                          Text1, Text2, Text3, Text4})
            w->setEnabled(false);
        return;
    }
    cmb_lista->setText(QStringLiteral("Listar Tareas"));
    limpiar();
    ModoTareas = false;
    // Everything is switched on without regard to modo_, so this does not bring back the exact
    // state from before the pending list.
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_Generar, cmg_Reimprimir, cmd_EliminarCuponera, Cancelar,
                                                      Btn_Limpiar, btn_crear, Option1[0], Option1[1], Option1[2], Text1,
                                                      Text2, Text3, Text4, Btn_Salir})
        w->setEnabled(true);
    PreparaGrillaAlumnos(*Grilla);
}

// Starts a new search: it empties the three grids and the boxes and undoes the locks set by
// verLibros. Clearing by code does not emit textEdited, so no search runs.
void Form_GestionCuponeras::limpiar()
{
    Frame2->setEnabled(true);
    vacia(mshflex_cuponeras);
    vacia(mshflex_detacuponera);
    PreparaGrillaAlumnos(*Grilla);
    for (QPushButton* b : {Btn_Generar, cmg_Reimprimir, cmd_EliminarCuponera})
        b->setEnabled(true);
    for (QLineEdit* t : {Text1, Text2, Text3, Text4}) {
        t->clear();
        t->setReadOnly(false);
    }
}

// Starts one of three bulk runs for an institution and a year. The Cuota00 option has its own
// code; without it, the code typed decides between generating the books and verifying them.
void Form_GestionCuponeras::masivos()
{
    const int agno = agnoDe(Combo_agno_general->currentText());
    if (opt_tipo[0]->isChecked()) {
        // An optional message: present when no code is set up on this workstation, which is
        // reported apart from a wrong code. The check comes first, since no entry could match
        // then.
        if (const auto falta = ClaveCuponerasSinConfigurar(ClaveCuponeras::Cuota00)) {
            platform::msgBox(*falta, Icon::Warning);
            return;
        }
        // A wrong code ends the run without a message, here and in the branch below.
        if (!ClaveCuponerasValida(ClaveCuponeras::Cuota00, text_passwd->text()))
            return;
        if (agno == 0) {
            platform::msgBox(QStringLiteral("Debe elegir un año válido."), Icon::Information);
            return;
        }
        const ResultadoMasivo r = GeneraCuotas00(cb_institucion->currentText(), agno, cn(), [this](int h, int t) {
            PgBar->setRange(0, t);
            PgBar->setValue(h);
        });
        muestraAvisosCuponeras(r.avisos);
        // Guardians that the run left unchanged are listed one per line, after the run's own
        // notices.
        if (!r.omitidos.isEmpty())
            platform::msgBox(QStringLiteral("Apoderados sin cambios:\n") + r.omitidos.join(QLatin1Char('\n')),
                             Icon::Information);
        return;
    }
    // Either code opens its run; a workstation with neither is told so.
    if (const auto falta = ClaveCuponerasSinConfigurar(ClaveCuponeras::Masivo);
        falta && ClaveCuponerasSinConfigurar(ClaveCuponeras::Verificacion)) {
        platform::msgBox(*falta, Icon::Warning);
        return;
    }
    // The generating code is tried first, and the verification one when that fails; if both were
    // the same, generation would win.
    const bool masivo = ClaveCuponerasValida(ClaveCuponeras::Masivo, text_passwd->text());
    if (!masivo && !ClaveCuponerasValida(ClaveCuponeras::Verificacion, text_passwd->text()))
        return;
    if (agno == 0) {
        platform::msgBox(QStringLiteral("Debe elegir un año válido."), Icon::Information);
        return;
    }
    // Shared by both runs below, of which exactly one is executed.
    const Avance avance = [this](int h, int t) {
        PgBar->setRange(0, t);
        PgBar->setValue(h);
    };
    // Generation takes the path remembered by crearArchivo. Verification receives a function
    // instead, through which it can ask yes or no questions without knowing about the window; any
    // answer other than Yes counts as no.
    const ResultadoMasivo r =
        masivo ? GeneraCuponerasMasivo(cb_institucion->currentText(), agno, rutaGenUltima_, cn(), avance)
               : VerificaCuponeras(
                     cb_institucion->currentText(), agno, cn(),
                     [](const QString& pregunta) {
                         return platform::msgBox(pregunta, Icon::Question, {}, platform::Buttons::YesNo) == Answer::Yes;
                     },
                     avance);
    muestraAvisosCuponeras(r.avisos);
}

// Works on a whole year: the month in the frame is not used, and a year that is not valid does
// nothing and gives no message.
void Form_GestionCuponeras::eliminacionMasiva()
{
    const int agno = agnoDe(cb_agno_masivos->currentText());
    if (agno != 0)
        MarcaCuponesCobranza(agno, cn());
}

// Creates or removes the collection for one month, according to Option2. The code is checked
// before year and month, so nothing about the period is reported until it is right.
void Form_GestionCuponeras::cobranza()
{
    if (const auto falta = ClaveCuponerasSinConfigurar(ClaveCuponeras::Cobranza)) {
        platform::msgBox(*falta, Icon::Warning);
        return;
    }
    if (!ClaveCuponerasValida(ClaveCuponeras::Cobranza, txt_password->text())) {
        platform::msgBox(QStringLiteral("Contraseña Incorrecta"), Icon::Information, QStringLiteral("Password"));
        return;
    }
    const int agno = agnoDe(cb_agno_masivos->currentText());
    const int mes = cb_mes_masivos->currentText().toInt();
    // Months run from 3 to 12, and text that is not a number converts to 0, so "2" and an empty
    // choice are both rejected.
    if (agno == 0 || mes < 3 || mes > 12) {
        platform::msgBox(QStringLiteral("Debe elegir un año y un mes válidos."), Icon::Information);
        return;
    }
    // Stays disabled after the run, so a second one cannot be started by pressing again;
    // MuestraOpcion enables it when the option is chosen anew.
    Frame_EliminacionMasivos->setEnabled(false);
    const ResultadoArchivos r =
        GeneraCobranza(agno, mes, Option2[0]->isChecked(), cn(), CarpetaArchivosBanco(), {}, [this](int h, int t) {
            PgBar->setRange(0, t);
            PgBar->setValue(h);
        });
    muestraAvisosCuponeras(r.avisos);
}

// Prepares the data first and then shows the report of faulty books in a window, with the school's
// name and address that the preparation returned in its heading.
void Form_GestionCuponeras::cuponerasErroneas()
{
    const EncabezadoCuponerasErroneas e = PreparaCuponerasErroneas(common::mainConnection());
    // The report control is a member and is used again at each press, so formulas from an earlier
    // print are cleared before the new ones are set.
    common::LimpiaFormulas(cr_cupo, 30);
    cr_cupo.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\Rpt\\cuponeras_erroneas.rpt"));
    cr_cupo.setWindowState(platform::report::ReportControl::Maximized);
    // Each formula is a text of the form name = 'value': a name of ABC gives est = 'ABC'.
    cr_cupo.setFormula(3, QStringLiteral("est = '") + e.nombre + QLatin1Char('\''));
    cr_cupo.setFormula(4, QStringLiteral("dir = '") + e.direccion + QLatin1Char('\''));
    cr_cupo.setDestination(platform::report::ReportControl::ToWindow);
    // Must be last, once file, formulas and destination are in place.
    cr_cupo.setAction(1);
}

// Offers to write the bank files when orders are still pending. The work is done before the event
// is accepted, so the window and its progress bar still exist while it runs.
void Form_GestionCuponeras::closeEvent(QCloseEvent* e)
{
    common::AtrapaEnVentana(this, [this] {
        if (CuentaOrdenesPendientes(cn()) > 0 &&
            platform::msgBox(QStringLiteral("Hay Cambios en las cuponeras sin traspasar a los archivos, Generar los "
                                            "archivos ahora?"),
                             Icon::Question, {}, platform::Buttons::YesNo) == Answer::Yes)
            crearArchivo();
    });
    // Outside the guarded block and without conditions: a No answer, or notices from the file run,
    // do not keep the window open.
    e->accept();
}

}  // namespace kalmeo::finance
