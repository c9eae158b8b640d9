/*
 * Runs one window in two modes: enrolling an applicant, and undoing the enrolment of students who
 * have no course. The constructor builds the frames of both modes and opens one. When enrolling,
 * the typed name fills candidatos_, a pick goes through eligeDeLista to tomaCandidato, which fills
 * the boxes and runs the checks, and Btn_Ace_Mat_Click sends those boxes to Matricular and acts on
 * the outcome. When undoing, four combos form a filter, listados_ mirrors the grid's rows, and
 * com_des_Click turns selected rows back into records. Some widgets are created only for the
 * campus variant, so code touching them must test variante_ first.
 */
#include "students/enrolment/ui/form_proc_cursos.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "common/ui/anchos.h"
#include "common/ui/apertura_cheques.h"
#include "common/ui/centrado.h"
#include "common/ui/window_opener.h"
#include "data/bitacoras.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/proceso.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/desmatricula.h"

#include <QCheckBox>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace kalmeo::students {

using platform::Icon;

namespace {

// The bars separate five columns, and their order is the one the switch in cargaAlumnos fills:
// surnames, names, RUN, date. Moving a heading means moving its case there too.
const QString kCabeceraDesmat = QStringLiteral(
    "Apellido paterno     | Apellido materno     | Nombres                                 | R.U.N              | "
    "Fecha Matricula");

// A combo that takes no typed key: pick only.
QComboBox* soloEleccion(QWidget* padre, const char* nombre)
{
    auto* c = crea<QComboBox>(padre, nombre);
    c->setEditable(false);
    return c;
}

// A combo that also takes typed text, which NoInsert keeps out of its list. The difference from
// soloEleccion matters to setCurrentText: here it shows whatever text it is given, while on a
// pick-only combo a text missing from the list changes nothing.
QComboBox* editable(QWidget* padre, const char* nombre)
{
    auto* c = crea<QComboBox>(padre, nombre);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The answers are dropped, so this suits notices only. Questions asked during an enrolment go
// through the callback Btn_Ace_Mat_Click gives to Matricular.
void muestra(const std::vector<platform::MessageRequest>& mensajes)
{
    for (const platform::MessageRequest& m : mensajes)
        platform::dialogs().message(m);
}

// The working year moved by delta, as text: with AnnoActual at "2024", anno(1) gives "2025". A
// text that is not a number counts as 0.
QString anno(int delta)
{
    return QString::number(common::loginState().AnnoActual.toInt() + delta);
}

}  // namespace

// The window is created without a parent, so the caller takes charge of its lifetime. An empty
// mode means "mat", and the constructor opens the enrolment for any mode other than "proc_desmat".
QWidget* creaFormProcCursos(VarianteMatricula variante, const QString& modo)
{
    return new Form_proc_Cursos(variante, modo.isEmpty() ? QStringLiteral("mat") : modo);
}

Form_proc_Cursos::Form_proc_Cursos(VarianteMatricula variante, const QString& modo, QWidget* parent)
    : QWidget(parent), variante_(variante), modo_(modo)
{
    const bool campus = variante_ == VarianteMatricula::Campus;
    setObjectName(campus ? QStringLiteral("Form_proc_Cursos_tol") : QStringLiteral("Form_proc_Cursos"));
    setWindowTitle(campus ? QStringLiteral("Procesos") : QStringLiteral("Matriculas de Alumnos"));
    setProperty(common::kModoAbierto, modo_);
    auto* raiz = new QVBoxLayout(this);
    // All three builders run before a mode is opened, because the slots and opening methods reach
    // across frames: taking an applicant, for one, writes to the checks frame as well as to the
    // enrolment frame.
    construyeMatricula();
    construyeBloqueo();
    construyeDesmatricula();
    // The checks and the discounts open beside the enrolment, where the screen has room: below it
    // they would take the window past a 768-pixel screen.
    auto* matricula = new QHBoxLayout;
    matricula->addWidget(Frame_Mat, 0, Qt::AlignTop);
    auto* lado = new QVBoxLayout;
    lado->addWidget(Frame_Mat_OK);
    // The discounts, when shown, take the height the window gains; otherwise the checks stay on top.
    if (frm_Descuentos)
        lado->addWidget(frm_Descuentos, 1);
    lado->addStretch(0);
    matricula->addLayout(lado);
    raiz->addLayout(matricula);
    // The unenrolment frame, when it shows, takes the window's extra height for its grid.
    raiz->addWidget(fra_des_alu, 1);
    // Both frames start hidden; the mode shows its own.
    Frame_Mat->hide();
    fra_des_alu->hide();
    // The checks stay out of sight until MatriculaOK shows them for an applicant.
    Frame_Mat_OK->hide();
    // In the general window these appear once "Contado" is picked. The campus window creates them
    // too but gives them no row in its form, so they must stay hidden or they would be drawn over
    // the frame's other boxes.
    lbl_contado_con->hide();
    cmb_contado_con->hide();
    DTP_fec_mat->setDate(QDate::currentDate());
    if (modo_ == QStringLiteral("proc_desmat"))
        Atrapa(this, [this] { abreDesmat(); });
    else
        Atrapa(this, [this] { abreMat(); });
}

Form_proc_Cursos::~Form_proc_Cursos() = default;

// Creates the applicant's boxes and then lays them out by variant. The boxes common to both are
// made first; the campus branch adds its own payment, discount and fee widgets, and the general
// branch the "Contado con" pair.
void Form_proc_Cursos::construyeMatricula()
{
    const bool campus = variante_ == VarianteMatricula::Campus;
    Frame_Mat = crea<QGroupBox>(this, "Frame_Mat",
                                campus ? QStringLiteral("Matricular alumno") : QStringLiteral("Matricular Alumno Nuevo"));
    auto* f = new QFormLayout(Frame_Mat);
    Txt_nom_alu_mat = crea<QLineEdit>(Frame_Mat, "Txt_nom_alu_mat");
    common::LimitaCaja(Txt_nom_alu_mat, 95);
    Txt_nom_alu_mat->installEventFilter(this);
    Lst_nom_alu_mat = crea<QListWidget>(Frame_Mat, "Lst_nom_alu_mat");
    Lst_nom_alu_mat->hide();
    Lst_nom_alu_mat->installEventFilter(this);
    Txt_rut_alu_mat = crea<QLineEdit>(Frame_Mat, "Txt_rut_alu_mat");
    common::LimitaCaja(Txt_rut_alu_mat, 9);
    Txt_Dig_alu_mat = crea<QLineEdit>(Frame_Mat, "Txt_Dig_alu_mat");
    common::LimitaCaja(Txt_Dig_alu_mat, 1);
    Txt_Dig_alu_mat->setMaximumWidth(Txt_Dig_alu_mat->fontMetrics().horizontalAdvance(QStringLiteral("KK")) + 16);
    // The RUN is not typed here. tomaCandidato writes both boxes, and solicitud() and
    // Cmb_Docs_REc_Click read them back, so locking them keeps the RUN equal to that of the
    // applicant picked.
    Txt_rut_alu_mat->setEnabled(false);
    Txt_Dig_alu_mat->setEnabled(false);
    txt_fec_pos = crea<QLineEdit>(Frame_Mat, "txt_fec_pos");
    txt_fec_pos->setEnabled(false);
    cmb_AnhoPos = editable(Frame_Mat, "cmb_AnhoPos");
    txt_mod_nivel = crea<QLineEdit>(Frame_Mat, "txt_mod_nivel");
    txt_mod = crea<QLineEdit>(Frame_Mat, "txt_mod");
    Txt_jor_alu = crea<QLineEdit>(Frame_Mat, "Txt_jor_alu");
    for (QLineEdit* e : {txt_mod_nivel, txt_mod, Txt_jor_alu})
        e->setReadOnly(true);
    for (QLineEdit* e : {txt_mod, Txt_jor_alu})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("ENSEÑANZA BÁSICA")) + 16);
    txt_mod_nivel->setMaximumWidth(48);
    Txt_num_Mat = crea<QLineEdit>(Frame_Mat, "Txt_num_Mat");
    Txt_num_Mat->setEnabled(false);
    Cmb_Jor_mat = soloEleccion(Frame_Mat, "Cmb_Jor_mat");
    cmb_tipo_pago = soloEleccion(Frame_Mat, "cmb_tipo_pago");
    lbl_contado_con = crea<QLabel>(Frame_Mat, "lbl_contado_con", QStringLiteral("Contado con"));
    cmb_contado_con = soloEleccion(Frame_Mat, "cmb_contado_con");
    DTP_fec_mat = crea<platform::DateBox>(Frame_Mat, "DTP_fec_mat");
    DTP_fec_mat->setCalendarPopup(true);
    DTP_fec_mat->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Btn_Ace_Mat = crea<QPushButton>(Frame_Mat, "Btn_Ace_Mat", QStringLiteral("Matricular"));
    Btn_Can_Mat = crea<QPushButton>(Frame_Mat, "Btn_Can_Mat", QStringLiteral("Cancelar"));
    btnRechazar = crea<QPushButton>(Frame_Mat, "btnRechazar", QStringLiteral("&Renunciar"));

    f->addRow(QStringLiteral("Nombre"), Txt_nom_alu_mat);
    f->addRow(QString(), Lst_nom_alu_mat);
    auto* rut = new QHBoxLayout;
    rut->addWidget(Txt_rut_alu_mat);
    rut->addWidget(new QLabel(QStringLiteral("-"), Frame_Mat));
    rut->addWidget(Txt_Dig_alu_mat);
    f->addRow(QStringLiteral("Rut"), rut);
    f->addRow(QStringLiteral("Postuló el"), txt_fec_pos);
    f->addRow(QStringLiteral("Para el año"), cmb_AnhoPos);
    auto* postula = new QHBoxLayout;
    postula->addWidget(txt_mod_nivel);
    postula->addWidget(txt_mod);
    postula->addWidget(Txt_jor_alu);
    f->addRow(QStringLiteral("Postula a"), postula);
    f->addRow(QStringLiteral("Nro. de matrícula"), Txt_num_Mat);
    f->addRow(QStringLiteral("Matricular en"), Cmb_Jor_mat);
    if (campus) {
        cmb_tp_incorporacion = editable(Frame_Mat, "cmb_tp_incorporacion");
        cmb_tp_mensualidad = editable(Frame_Mat, "cmb_tp_mensualidad");
        cbx_descuentos = editable(Frame_Mat, "cbx_descuentos");
        btn_ver_descuentos = crea<QPushButton>(Frame_Mat, "btn_ver_descuentos", QStringLiteral("Ver"));
        btn_ver_descuentos->hide();
        cbx_cuota_incorporacion = editable(Frame_Mat, "cbx_cuota_incorporacion");
        cb_valor_mat = editable(Frame_Mat, "cb_valor_mat");
        f->addRow(QStringLiteral("T.P. Incorporación"), cmb_tp_incorporacion);
        // The same combo serves both variants under different labels: on campus it is the payment
        // of the enrolment fee alone, in the general window the only payment type.
        f->addRow(QStringLiteral("T.P. Matricula"), cmb_tipo_pago);
        f->addRow(QStringLiteral("T.P. Mensualidad"), cmb_tp_mensualidad);
        auto* desc = new QHBoxLayout;
        desc->addWidget(cbx_descuentos);
        desc->addWidget(btn_ver_descuentos);
        f->addRow(QStringLiteral("Descuentos"), desc);
        f->addRow(QStringLiteral("Cuota incorporación"), cbx_cuota_incorporacion);
        f->addRow(QStringLiteral("Fec. mat."), DTP_fec_mat);
        f->addRow(QStringLiteral("Valor mat."), cb_valor_mat);

        frm_Descuentos = crea<QGroupBox>(this, "frm_Descuentos", QStringLiteral("Descuentos"));
        auto* d = new QVBoxLayout(frm_Descuentos);
        lst_descuentos_nombre = crea<QListWidget>(frm_Descuentos, "lst_descuentos_nombre");
        d->addWidget(lst_descuentos_nombre);
        d->addWidget(new QLabel(QStringLiteral("Presionar CTRL para seleecionar multiples descuentos"), frm_Descuentos));
        btn_volver = crea<QPushButton>(frm_Descuentos, "btn_volver", QStringLiteral("< volver"));
        d->addWidget(btn_volver);
        frm_Descuentos->hide();
        // The signal activated fires for the user's choices and not for setCurrentText, so the
        // "NO" set when the window opens does not pass through here; the button is hidden at
        // creation for that reason. A typed text other than "SI" or "NO" leaves the button as it
        // was.
        connect(cbx_descuentos, qOverload<int>(&QComboBox::activated), this, [this](int) {
            const QString t = cbx_descuentos->currentText();
            if (t == QStringLiteral("SI"))
                btn_ver_descuentos->show();
            else if (t == QStringLiteral("NO"))
                btn_ver_descuentos->hide();
        });
        connect(btn_ver_descuentos, &QPushButton::clicked, frm_Descuentos, &QWidget::show);
        connect(btn_volver, &QPushButton::clicked, frm_Descuentos, &QWidget::hide);
        // itemChanged also fires for changes made by the program, such as storing an item's data
        // or unticking it. cambioDescuento tells them apart by marcandoDescuento_.
        connect(lst_descuentos_nombre, &QListWidget::itemChanged, this,
                [this](QListWidgetItem* item) { cambioDescuento(lst_descuentos_nombre->row(item)); });
    } else {
        f->addRow(QStringLiteral("Tipo de pago"), cmb_tipo_pago);
        f->addRow(lbl_contado_con, cmb_contado_con);
        f->addRow(QStringLiteral("Fecha de matrícula"), DTP_fec_mat);
        connect(cmb_tipo_pago, qOverload<int>(&QComboBox::activated), this, [this](int) {
            const bool contado = cmb_tipo_pago->currentText() == QStringLiteral("Contado");
            lbl_contado_con->setVisible(contado);
            cmb_contado_con->setVisible(contado);
            // Without this the hidden combo would keep its pick, and solicitud() would send a
            // "contado con" for a payment of another type.
            if (!contado)
                cmb_contado_con->setCurrentIndex(-1);
        });
    }
    auto* botones = new QHBoxLayout;
    botones->addWidget(Btn_Ace_Mat);
    botones->addWidget(Btn_Can_Mat);
    botones->addWidget(btnRechazar);
    f->addRow(botones);

    // textChanged fires for text set by the program as well as for typing. buscaPostulante
    // therefore checks busquedaActiva_ before it searches.
    connect(Txt_nom_alu_mat, &QLineEdit::textChanged, this, [this] { Atrapa(this, [this] { buscaPostulante(); }); });
    connect(Lst_nom_alu_mat, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        Atrapa(this, [this, item] { eligeDeLista(Lst_nom_alu_mat->row(item)); });
    });
    connect(Btn_Ace_Mat, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Btn_Ace_Mat_Click(); }); });
    connect(Btn_Can_Mat, &QPushButton::clicked, this, &QWidget::close);
    connect(btnRechazar, &QPushButton::clicked, this, [this] { btnRechazar_Click(); });
}

void Form_proc_Cursos::construyeBloqueo()
{
    const bool campus = variante_ == VarianteMatricula::Campus;
    Frame_Mat_OK = crea<QGroupBox>(this, "Frame_Mat_OK",
                                   campus ? QStringLiteral("NO ES POSIBLE CONTINUAR CON LA MATRICULA")
                                          : QStringLiteral("No es posible continuar con la matricula"));
    auto* g = new QGridLayout(Frame_Mat_OK);
    Btn_show_Doc = crea<QPushButton>(Frame_Mat_OK, "Btn_show_Doc", QStringLiteral("Faltan documentos"));
    Btn_show_Conducta = crea<QPushButton>(Frame_Mat_OK, "Btn_show_Conducta", QStringLiteral("Conducta"));
    Btn_show_Morosidad = crea<QPushButton>(Frame_Mat_OK, "Btn_show_Morosidad", QStringLiteral("Morosidad"));
    // Each button starts disabled; MatriculaOK and DocsOk enable those for documents and conduct
    // according to what they find on the applicant.
    for (QPushButton* b : {Btn_show_Doc, Btn_show_Conducta, Btn_show_Morosidad})
        b->setEnabled(false);
    Frame_Mat_Ok_Doc = crea<QGroupBox>(Frame_Mat_OK, "Frame_Mat_Ok_Doc", QStringLiteral("Faltan  documentos"));
    auto* d = new QVBoxLayout(Frame_Mat_Ok_Doc);
    Chk_Doc_1 = crea<QCheckBox>(Frame_Mat_Ok_Doc, "Chk_Doc_1", QStringLiteral("Cert.de nacimiento"));
    Chk_Doc_2 = crea<QCheckBox>(Frame_Mat_Ok_Doc, "Chk_Doc_2", QStringLiteral("Informe de notas parciales"));
    Chk_Doc_3 = crea<QCheckBox>(Frame_Mat_Ok_Doc, "Chk_Doc_3", QStringLiteral("Cert. de estudi - Ultimo año cursado"));
    Chk_Doc_4 = crea<QCheckBox>(Frame_Mat_Ok_Doc, "Chk_Doc_4", QStringLiteral("Fotos"));
    for (QCheckBox* c : {Chk_Doc_1, Chk_Doc_2, Chk_Doc_3, Chk_Doc_4}) {
        d->addWidget(c);
        // Receiving needs all four ticks, and those already on record count. If the first two
        // papers were received before, DocsOk has ticked and locked them, and the button comes
        // alive once the user has ticked the other two. The signal clicked ignores ticks set by
        // the program, so loading an applicant does not enable the button by itself.
        connect(c, &QCheckBox::clicked, this, [this] {
            Cmb_Docs_REc->setEnabled(Chk_Doc_1->isChecked() && Chk_Doc_2->isChecked() && Chk_Doc_3->isChecked() &&
                                     Chk_Doc_4->isChecked());
        });
    }
    Frame_Mat_Ok_Doc->hide();
    Frame_Mat_Ok_Conducta = crea<QGroupBox>(Frame_Mat_OK, "Frame_Mat_Ok_Conducta", QStringLiteral("Problemas de conducta"));
    Txt_obs = crea<QLineEdit>(Frame_Mat_Ok_Conducta, "Txt_obs");
    Txt_obs->setReadOnly(true);
    (new QVBoxLayout(Frame_Mat_Ok_Conducta))->addWidget(Txt_obs);
    Frame_Mat_Ok_Conducta->hide();
    Cmb_Docs_REc = crea<QPushButton>(Frame_Mat_OK, "Cmb_Docs_REc", QStringLiteral("Recibir Documentos"));
    Cmb_Docs_REc->hide();
    Cmb_Docs_REc->setEnabled(false);
    g->addWidget(Btn_show_Doc, 0, 0);
    g->addWidget(Btn_show_Conducta, 1, 0);
    g->addWidget(Btn_show_Morosidad, 2, 0);
    g->addWidget(Frame_Mat_Ok_Doc, 0, 1, 3, 1);
    g->addWidget(Frame_Mat_Ok_Conducta, 0, 2, 3, 1);
    g->addWidget(Cmb_Docs_REc, 3, 1);
    connect(Btn_show_Doc, &QPushButton::clicked, this, [this] {
        Frame_Mat_Ok_Doc->show();
        Cmb_Docs_REc->show();
        Frame_Mat_Ok_Conducta->hide();
    });
    connect(Btn_show_Conducta, &QPushButton::clicked, this, [this] {
        Frame_Mat_Ok_Doc->hide();
        Frame_Mat_Ok_Conducta->show();
    });
    connect(Cmb_Docs_REc, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Cmb_Docs_REc_Click(); }); });
}

void Form_proc_Cursos::construyeDesmatricula()
{
    fra_des_alu = crea<QGroupBox>(this, "fra_des_alu", QStringLiteral("Desmatricular Alumnos sin Curso"));
    auto* v = new QVBoxLayout(fra_des_alu);
    auto* datos = crea<QGroupBox>(fra_des_alu, "frm_dat_alu", QStringLiteral("Datos a Buscar"));
    auto* f = new QFormLayout(datos);
    cmb_ano = soloEleccion(datos, "cmb_ano");
    cmb_mod = soloEleccion(datos, "cmb_mod");
    cmb_niv = soloEleccion(datos, "cmb_niv");
    cmb_jor_alu = soloEleccion(datos, "cmb_jor_alu");
    f->addRow(QStringLiteral("Año"), cmb_ano);
    f->addRow(QStringLiteral("Modalidad"), cmb_mod);
    f->addRow(QStringLiteral("Nivel"), cmb_niv);
    f->addRow(QStringLiteral("Jornada"), cmb_jor_alu);
    auto* info = crea<QGroupBox>(fra_des_alu, "frm_inf_con", QStringLiteral("Información Consultada"));
    auto* g = new QGridLayout(info);
    grd_alu = crea<platform::FlexGrid>(info, "grd_alu");
    // Whole rows in one unbroken block can be selected; com_des_Click turns the block into records
    // through its row numbers.
    grd_alu->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grd_alu->setSelectionBehavior(QAbstractItemView::SelectRows);
    Txt_Alu = crea<QLineEdit>(info, "Txt_Alu");
    com_des = crea<QPushButton>(info, "com_des", QStringLiteral("Desmatricular"));
    com_salir = crea<QPushButton>(info, "com_salir", QStringLiteral("Salir"));
    btn_car = crea<QPushButton>(info, "btn_car", QStringLiteral("Cargar Alumnos"));
    btn_car->hide();
    g->addWidget(grd_alu, 0, 0, 1, 4);
    g->addWidget(crea<QLabel>(info, "lbl_alu", QStringLiteral("Total Alumnos")), 1, 0);
    g->addWidget(Txt_Alu, 1, 1);
    g->addWidget(com_des, 1, 2);
    g->addWidget(com_salir, 1, 3);
    v->addWidget(datos);
    v->addWidget(info, 1);

    // A new year or level empties the grid and the shift, so picking the shift is the last step
    // and the one that loads. This keeps the rows on show in step with the combos, from which
    // com_des_Click builds its filter again.
    connect(cmb_ano, qOverload<int>(&QComboBox::activated), this, [this](int) { limpia_form_proc_cursos1(); });
    connect(cmb_niv, qOverload<int>(&QComboBox::activated), this, [this](int) { limpia_form_proc_cursos1(); });
    connect(cmb_mod, qOverload<int>(&QComboBox::activated), this, [this](int) {
        Atrapa(this, [this] {
            limpia_form_proc_cursos1();
            if (cmb_mod->currentText().isEmpty())
                return;
            // Levels belong to a modality, so they are read again at each change and left
            // unpicked. Until a modality is chosen the level combo stays disabled, as abreDesmat
            // leaves it.
            cmb_niv->setEnabled(true);
            cmb_niv->clear();
            cmb_niv->addItems(GradosDe(cmb_mod->currentText(), common::mainConnection()));
            cmb_niv->setCurrentIndex(-1);
        });
    });
    // activated fires even when the same shift is picked again, which serves to reload the list.
    connect(cmb_jor_alu, qOverload<int>(&QComboBox::activated), this, [this](int) { Atrapa(this, [this] { cargaAlumnos(); }); });
    connect(btn_car, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { cargaAlumnos(); }); });
    connect(com_des, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { com_des_Click(); }); });
    connect(com_salir, &QPushButton::clicked, this, &QWidget::close);
}

// --- Opening ---------------------------------------------------------------------------------------

void Form_proc_Cursos::abreMat()
{
    // Fills the combos for the variant, locks what needs an applicant, and takes the applicant at
    // once when the window was opened from the application process. Without one the window is left
    // ready for a search by name.
    platform::Connection& cn = common::mainConnection();
    const bool campus = variante_ == VarianteMatricula::Campus;
    Frame_Mat->show();
    Cmb_Jor_mat->clear();
    if (campus) {
        cmb_tipo_pago->addItems({"Cheques", "Credito", "Debito", "Transferencia"});
        cmb_tp_incorporacion->addItems({"Cheques", "Credito", "Debito", "Transferencia"});
        cmb_tp_mensualidad->addItems({"Cheques", "Cuponera", "Credito", "Debito", "Transferencia", "Pagare"});
        for (QComboBox* c : {cmb_tipo_pago, cmb_tp_incorporacion, cmb_tp_mensualidad})
            c->setCurrentIndex(-1);
        // These two combos accept typed text, so their length is limited by the columns of
        // "matriculas" that go with them.
        common::LimitaCajas(QStringLiteral("matriculas"),
                            {{cmb_tp_incorporacion, "fp_incorporacion"}, {cmb_tp_mensualidad, "fp_mensualidad"}}, cn);
        cbx_descuentos->addItems({"NO", "SI"});
        cbx_descuentos->setCurrentText(QStringLiteral("NO"));
        cbx_cuota_incorporacion->addItems(CuotasIncorporacion(CodigoCampus(cn), cn));
        cbx_cuota_incorporacion->setCurrentText(QStringLiteral("NO"));
        cmb_AnhoPos->addItems({anno(0), anno(1)});
        cmb_AnhoPos->setCurrentText(AnnoInicialCampus(cn));
        // "Matricular en" holds the application's shift only: nothing to pick.
    } else {
        Cmb_Jor_mat->addItems(Jornadas(cn));
        cmb_tipo_pago->addItems({"Cuponera", "Cheques", "P.A.C.", "Contado"});
        cmb_contado_con->addItems({"Cheques", "Transferencia"});
        cmb_AnhoPos->addItems({anno(0), anno(1)});
        // Nothing can be enrolled before an applicant is in. buscaPostulante and tomaCandidato
        // enable the button once the RUN box is filled.
        Btn_Ace_Mat->setEnabled(false);
    }
    // Qt selects the first item when an empty combo is filled. Index -1 takes that back, so a
    // shift or payment type is sent only if someone chose it or the application supplied it.
    for (QComboBox* c : {Cmb_Jor_mat, cmb_tipo_pago, cmb_contado_con})
        c->setCurrentIndex(-1);
    DTP_fec_mat->setEnabled(false);
    Cmb_Jor_mat->setEnabled(false);
    resize(campus ? 600 : 560, campus ? 560 : 420);
    // This comes last because tomaCandidato writes into combos filled above and unlocks the date
    // and shift that were just disabled. If the process's RUN yields no candidate, the search
    // stays open.
    if (abiertoDesdeProceso()) {
        if (const auto c = CandidatoDeProceso(contextoProceso().run_actual, cn))
            tomaCandidato(*c);
    }
}

void Form_proc_Cursos::abreDesmat()
{
    // Fills the filter combos and leaves them unpicked. limpia_form_proc_cursos1 then gives the
    // grid its headings, a total of zero and its disabled state, so nothing is listed until all
    // four choices are made.
    platform::Connection& cn = common::mainConnection();
    cmb_ano->addItems({anno(0), anno(1)});
    cmb_ano->setCurrentIndex(-1);
    cmb_mod->addItems(Ensenanzas(cn));
    cmb_jor_alu->addItems(Jornadas(cn));
    for (QComboBox* c : {cmb_mod, cmb_jor_alu})
        c->setCurrentIndex(-1);
    fra_des_alu->show();
    Txt_Alu->setReadOnly(true);
    Txt_Alu->setEnabled(false);
    cmb_niv->setEnabled(false);
    limpia_form_proc_cursos1();
    resize(640, 500);
}

// --- The applicant panel -----------------------------------------------------------------------------

bool Form_proc_Cursos::event(QEvent* evento)
{
    // The base class handles the event first, so that the layout has taken in the change before
    // creceAlContenido measures it.
    const bool hecho = QWidget::event(evento);
    // A frame or the applicant list shown: the window grows to give every box its height rather
    // than crushing them.
    if (evento->type() == QEvent::LayoutRequest)
        creceAlContenido();
    return hecho;
}

// Fits the window's height to its content and keeps in crecido_ how much it has grown. Say a frame
// adds 120 to a height of 560: crecido_ is 120 and the height 680. If the content then needs 500,
// the surplus is 180 but only 120 is given back, which returns to 560. If it needs 620, then 60 is
// given back and 60 stays in crecido_.
void Form_proc_Cursos::creceAlContenido()
{
    const QSize quiere = sizeHint().expandedTo(minimumSizeHint());
    // What it grew for a frame or list now hidden again it gives back, never more than that.
    if (quiere.height() < height() && crecido_ > 0) {
        const int vuelta = std::min(crecido_, height() - quiere.height());
        crecido_ -= vuelta;
        // Inside an MDI area the subwindow around this widget holds the title bar and sets the
        // size, so that is the one to resize; elsewhere it is the widget itself.
        QWidget* marco = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        marco->resize(marco->size() - QSize(0, vuelta));
        return;
    }
    crecido_ += common::CreceDentroDelArea(this).height();
}

// Watches the name box and the applicant list. Returning true swallows a key and returning false
// lets the box handle it, so the order of the tests below decides what can be typed.
bool Form_proc_Cursos::eventFilter(QObject* objeto, QEvent* evento)
{
    // The general window's list taking the focus disables "Matricular"; the campus list leaving it
    // enables it again.
    if (objeto == Lst_nom_alu_mat && evento->type() == QEvent::FocusIn && variante_ == VarianteMatricula::General)
        Btn_Ace_Mat->setEnabled(false);
    if (objeto == Lst_nom_alu_mat && evento->type() == QEvent::FocusOut && variante_ == VarianteMatricula::Campus)
        Btn_Ace_Mat->setEnabled(true);
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (objeto == Txt_nom_alu_mat) {
        if (tecla->key() == Qt::Key_Escape) {
            // Emptying the box fires textChanged, and buscaPostulante then drops the candidates
            // and the RUN.
            Txt_nom_alu_mat->clear();
            Lst_nom_alu_mat->hide();
            return true;
        }
        // Enter does nothing in the name box; an applicant is taken from the list, by Enter or a
        // double click.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            return true;
        // These keys must pass before the character test: Backspace and Tab carry a control
        // character as their text, which that test would swallow.
        if (tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab ||
            tecla->key() == Qt::Key_Left || tecla->key() == Qt::Key_Right || tecla->key() == Qt::Key_Delete)
            return false;
        const QString t = tecla->text();
        // Keys that produce no text, such as Home or End, go through untouched.
        if (t.size() != 1)
            return false;
        const QChar c = t.at(0);
        const bool ascii = c.unicode() < 128 && (c.isLetterOrNumber() || c == u' ');
        // A "%" is accepted only while the box is empty. Later it falls to the next test and is
        // swallowed, being neither a letter, a digit nor a blank.
        if (c == u'%' && Txt_nom_alu_mat->text().isEmpty())
            return false;
        if (!ascii)
            return true;
        if (c.isLower()) {
            // Typed letters go in upper case.
            common::TecleaEnCaja(Txt_nom_alu_mat, QString(c.toUpper()));
            return true;
        }
        return false;
    }
    if (objeto == Lst_nom_alu_mat && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
        // With no current row currentRow() is -1, which eligeDeLista ignores.
        Atrapa(this, [this] { eligeDeLista(Lst_nom_alu_mat->currentRow()); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Searches again at each change of the name and keeps the list, candidatos_ and the RUN boxes in
// step with it.
void Form_proc_Cursos::buscaPostulante()
{
    // This stands before the busquedaActiva_ test, so it also runs when tomaCandidato writes the
    // name. That method fills the RUN first, so the button comes out enabled; while a name is
    // being typed with no RUN it stays disabled.
    if (variante_ == VarianteMatricula::General)
        Btn_Ace_Mat->setEnabled(!Txt_rut_alu_mat->text().trimmed().isEmpty());
    // The search is off from tomaCandidato until limpiaTrasMatricula. Otherwise writing the chosen
    // applicant's full name would search for it and open the list again.
    if (!busquedaActiva_)
        return;
    // The visible list and candidatos_ are emptied and filled together in the same order, because
    // eligeDeLista uses the row number as the index into candidatos_.
    Lst_nom_alu_mat->clear();
    candidatos_.clear();
    if (Txt_nom_alu_mat->text().isEmpty()) {
        Lst_nom_alu_mat->hide();
        Txt_rut_alu_mat->clear();
        Txt_Dig_alu_mat->clear();
        return;
    }
    candidatos_ = BuscaPostulantes(Txt_nom_alu_mat->text(), common::mainConnection());
    Lst_nom_alu_mat->setVisible(!candidatos_.empty());
    for (const CandidatoMatricula& c : candidatos_)
        Lst_nom_alu_mat->addItem(c.apePat + QLatin1Char(' ') + c.apeMat + QLatin1Char(' ') + c.nombres);
    // As tall as its lines, up to eight namesakes at a glance; more scroll.
    if (!candidatos_.empty())
        Lst_nom_alu_mat->setFixedHeight(Lst_nom_alu_mat->sizeHintForRow(0) *
                                            std::min<int>(8, static_cast<int>(candidatos_.size())) +
                                        2 * Lst_nom_alu_mat->frameWidth() + 2);
}

// Takes the applicant of a list row. Rows outside candidatos_, -1 included, are ignored.
void Form_proc_Cursos::eligeDeLista(int fila)
{
    if (fila < 0 || fila >= static_cast<int>(candidatos_.size()))
        return;
    // This is a copy, so the record stays valid even if candidatos_ is filled again while the
    // boxes are being written.
    const CandidatoMatricula c = candidatos_[fila];
    // The year tested is the one in the combo, not the applicant's own. The test comes before
    // tomaCandidato, so a refusal leaves the search open and another year or applicant can be
    // tried. An applicant brought by the process does not pass through here.
    if (variante_ == VarianteMatricula::Campus && !HayValoresDelAnno(cmb_AnhoPos->currentText(), common::mainConnection())) {
        platform::msgBox(QStringLiteral("No hay valores definidos para el año seleccionado"));
        return;
    }
    tomaCandidato(c);
}

// Puts one applicant into the window, from the list or from the process, and closes the search
// until limpiaTrasMatricula. The codes kept in members are what solicitud() sends, since the boxes
// show descriptions.
void Form_proc_Cursos::tomaCandidato(const CandidatoMatricula& c)
{
    platform::Connection& cn = common::mainConnection();
    const bool campus = variante_ == VarianteMatricula::Campus;
    // This must precede the setText on the name below, which would otherwise start a search.
    busquedaActiva_ = false;
    desJorActual_ = DescripcionJornada(c.codJor, cn);
    codEnsActual_ = c.codEns;
    numGraActual_ = c.numGra;
    runElegido_ = c.ciAlu;
    Txt_rut_alu_mat->setText(common::RutSinDigito(c.ciAlu));
    Txt_Dig_alu_mat->setText(common::DigitoDeRut(c.ciAlu));
    Txt_nom_alu_mat->setText(c.nombreCompleto());
    txt_fec_pos->setText(c.fechaPostulacion);
    // The combo is editable, so the application's year shows even when it is not one of the two
    // listed.
    cmb_AnhoPos->setCurrentText(c.annoPostulacion);
    txt_mod_nivel->setText(c.numGra);
    txt_mod->setText(DescripcionEnsenanza(c.codEns, cn));
    Txt_jor_alu->setText(desJorActual_);
    // A text longer than its box shows its beginning, and whole as a tip.
    for (QLineEdit* e : {Txt_nom_alu_mat, txt_mod, Txt_jor_alu}) {
        e->setCursorPosition(0);
        e->setToolTip(e->text());
    }
    if (campus) {
        // The list is rebuilt with the application's shift alone, so no earlier applicant's shift
        // remains. A shift without a description leaves it empty and unpicked.
        Cmb_Jor_mat->clear();
        if (!desJorActual_.isEmpty())
            Cmb_Jor_mat->addItem(desJorActual_);
        Cmb_Jor_mat->setCurrentIndex(desJorActual_.isEmpty() ? -1 : 0);
        cbx_cuota_incorporacion->clear();
        cbx_cuota_incorporacion->addItems(CuotasIncorporacion(CodigoCampus(cn), cn));
        cbx_cuota_incorporacion->setCurrentText(QStringLiteral("NO"));
        cb_valor_mat->clear();
        // The applicant brought by the process is offered the fee values of his year. Another one,
        // picked by name in the same window, gets the single value found for his RUN and year.
        if (abiertoDesdeProceso() && c.ciAlu == contextoProceso().run_actual)
            cb_valor_mat->addItems(ValoresMatriculaProceso(c.annoPostulacion, cn));
        else
            cb_valor_mat->addItem(ValorMatriculaCurso(c.ciAlu, c.annoPostulacion, cn));
        // The fee is left blank even when only one value is offered, so the user has to pick or
        // type it before solicitud() carries one.
        cb_valor_mat->setCurrentIndex(-1);
        lst_descuentos_nombre->clear();
        // Each setData, setFlags or setCheckState on an item already in the list can fire
        // itemChanged. The flag keeps cambioDescuento out while the items are half built.
        marcandoDescuento_ = true;
        for (const Descuento& d : Descuentos(cn)) {
            auto* item = new QListWidgetItem(d.nombre, lst_descuentos_nombre);
            // The item carries its discount's id, which solicitud() sends, and next to it the
            // value cambioDescuento compares to find clashes.
            item->setData(Qt::UserRole, d.id);
            item->setData(Qt::UserRole + 1, d.conflicto);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        marcandoDescuento_ = false;
        cbx_descuentos->setEnabled(true);
    } else if (!desJorActual_.isEmpty()) {
        Cmb_Jor_mat->setCurrentText(desJorActual_);
    }
    Txt_nom_alu_mat->setEnabled(false);
    Txt_rut_alu_mat->setEnabled(false);
    Txt_Dig_alu_mat->setEnabled(false);
    Lst_nom_alu_mat->hide();
    DTP_fec_mat->setEnabled(true);
    Cmb_Jor_mat->setEnabled(true);
    Txt_num_Mat->setEnabled(false);
    // The button must be enabled before MatriculaOK runs, because DocsOk, called from there,
    // disables it when the first document is missing. In the opposite order this line would undo
    // that block.
    Btn_Ace_Mat->setEnabled(true);
    // The number is a proposal for the screen; solicitud() does not include it.
    Txt_num_Mat->setText(NumeroPropuesto(codEnsActual_, cn));
    MatriculaOK(c.ciAlu);
}

// Runs the conduct and document checks and shows the checks frame where needed. In the general
// window both must pass, and the frame appears only on a failure.
bool Form_proc_Cursos::MatriculaOK(const QString& run)
{
    const Conducta conducta = RevisaConducta(run, common::mainConnection());
    Btn_show_Conducta->setEnabled(conducta.problema);
    Txt_obs->setText(conducta.observacion);
    // DocsOk is called for both variants because it also sets the tick boxes and their button. On
    // campus its result is not part of the answer.
    const bool docs = DocsOk(run);
    if (variante_ == VarianteMatricula::Campus) {
        // The campus shows the checks frame for every applicant; only conduct fails the check.
        Frame_Mat_OK->show();
        common::CreceDentroDelArea(this);
        return !conducta.problema;
    }
    if (docs && !conducta.problema)
        return true;
    Frame_Mat_OK->show();
    common::CreceDentroDelArea(this);
    return false;
}

// Loads the received documents into the tick boxes and answers on the first one alone. Marks of
// true, false, false, false give true; false, true, true, true give false and disable
// "Matricular". It never enables that button itself, so its callers do.
bool Form_proc_Cursos::DocsOk(const QString& run)
{
    const auto marcas = DocumentosRecibidos(run, common::mainConnection());
    if (!marcas) {
        if (variante_ == VarianteMatricula::Campus)
            Btn_show_Doc->setEnabled(false);
        return false;
    }
    QCheckBox* cajas[] = {Chk_Doc_1, Chk_Doc_2, Chk_Doc_3, Chk_Doc_4};
    for (int i = 0; i < 4; ++i) {
        cajas[i]->setChecked((*marcas)[i]);
        // A document already received is locked, so its tick cannot be taken back here.
        cajas[i]->setEnabled(!(*marcas)[i]);
    }
    Btn_show_Doc->setEnabled(true);
    if (!(*marcas)[0])
        Btn_Ace_Mat->setEnabled(false);
    return (*marcas)[0];
}

void Form_proc_Cursos::Cmb_Docs_REc_Click()
{
    // The RUN is put together again from its two boxes, as tomaCandidato split it.
    const QString run = Txt_rut_alu_mat->text() + QLatin1Char('-') + Txt_Dig_alu_mat->text();
    RecibeDocumentos(run, {Chk_Doc_1->isChecked(), Chk_Doc_2->isChecked(), Chk_Doc_3->isChecked(), Chk_Doc_4->isChecked()},
                     common::mainConnection());
    platform::msgBox(QStringLiteral("El o los documentos fueron recibidos exitosamente"));
    // DocsOk reads the marks back from the database instead of relying on the ticks, and locks the
    // boxes now on record. "Matricular" is freed only if the first document is among them.
    if (DocsOk(run)) {
        Btn_Ace_Mat->setEnabled(true);
        Frame_Mat_OK->hide();
        adjustSize();
    }
}

// Keeps clashing discounts from being ticked together: the one ticked last loses its tick and the
// earlier one stays.
void Form_proc_Cursos::cambioDescuento(int fila)
{
    if (marcandoDescuento_ || fila < 0)
        return;
    QListWidgetItem* actual = lst_descuentos_nombre->item(fila);
    // Removing a tick cannot create a clash, so only new ticks are compared.
    if (actual->checkState() != Qt::Checked)
        return;
    // Two discounts clash when they carry the same value here: "2" and "2" exclude each other, "2"
    // and "3" can go together.
    const QString conflicto = actual->data(Qt::UserRole + 1).toString();
    for (int i = 0; i < lst_descuentos_nombre->count(); ++i) {
        QListWidgetItem* otro = lst_descuentos_nombre->item(i);
        if (i != fila && otro->checkState() == Qt::Checked && otro->data(Qt::UserRole + 1).toString() == conflicto) {
            platform::msgBox(QStringLiteral("Existe descompatibilidad entre los descuentos seleccionador. Vuelva a "
                                            "intentar"),
                             Icon::Warning, QStringLiteral(" "));
            // Unticking fires itemChanged again; the flag sends that nested call straight back.
            marcandoDescuento_ = true;
            actual->setCheckState(Qt::Unchecked);
            marcandoDescuento_ = false;
            return;
        }
    }
}

// Gathers the boxes as they stand, without validating them. Unpicked combos give an empty text,
// and posTipoPago is then -1. The campus fields are filled only for that variant, whose widgets
// they need.
SolicitudMatricula Form_proc_Cursos::solicitud() const
{
    SolicitudMatricula s;
    s.variante = variante_;
    s.jornada = Cmb_Jor_mat->currentText();
    s.tipoPago = cmb_tipo_pago->currentText();
    s.posTipoPago = cmb_tipo_pago->currentIndex();
    s.contadoCon = cmb_contado_con->currentText();
    s.anno = cmb_AnhoPos->currentText();
    s.rut = Txt_rut_alu_mat->text();
    s.digito = Txt_Dig_alu_mat->text();
    s.nombre = Txt_nom_alu_mat->text();
    s.fechaPostulacion = txt_fec_pos->text();
    s.fechaMatricula = DTP_fec_mat->date();
    // The codes come from tomaCandidato, because the box on screen holds the teaching's
    // description and not its code.
    s.codEns = codEnsActual_;
    s.numGra = numGraActual_;
    if (variante_ == VarianteMatricula::Campus) {
        s.tpMensualidad = cmb_tp_mensualidad->currentText();
        s.tpIncorporacion = cmb_tp_incorporacion->currentText();
        s.cuotaIncorporacion = cbx_cuota_incorporacion->currentText();
        s.valorMatricula = cb_valor_mat->currentText();
        for (int i = 0; i < lst_descuentos_nombre->count(); ++i)
            if (lst_descuentos_nombre->item(i)->checkState() == Qt::Checked)
                s.descuentos.push_back(lst_descuentos_nombre->item(i)->data(Qt::UserRole).toInt());
    }
    return s;
}

// Sends the request to Matricular and acts on how it ended. Outcomes not handled below leave the
// boxes filled, so the user can correct them and try again.
void Form_proc_Cursos::Btn_Ace_Mat_Click()
{
    EntornoMatricula entorno;
    entorno.equipo = data::NombreEquipo();
    const ResultadoMatricula r =
        Matricular(solicitud(), common::mainConnection(),
                   [](const platform::MessageRequest& m) { return platform::dialogs().message(m); }, entorno);
    using Fin = ResultadoMatricula::Fin;
    const bool desdeProceso = abiertoDesdeProceso();
    muestra(r.mensajes);
    // foco is the object name of the widget to correct, so the names given to the widgets must
    // match the ones used there. A name that is not found is ignored.
    if (!r.foco.isEmpty())
        if (auto* w = findChild<QWidget*>(r.foco))
            w->setFocus();
    // Cheques have to be entered first, so their window opens with the student's and guardian's
    // data. This window keeps its boxes, ready for another press of "Matricular".
    if (r.fin == Fin::Cheques && r.cheques) {
        common::AperturaCheques a;
        a.nombreAlumno = r.cheques->nombreAlumno;
        a.runAlumno = r.cheques->runAlumno;
        a.nombreApoderado = r.cheques->nombreApoderado;
        a.rutApoderado = r.cheques->rutApoderado;
        common::AbreIngresoCheques(a);
        return;
    }
    // A general window opened from the process is done after its one applicant and closes. The
    // campus window stays open and is cleared below.
    if (r.fin == Fin::Matriculado && desdeProceso && variante_ == VarianteMatricula::General) {
        close();
        return;
    }
    if (r.fin == Fin::Matriculado || r.fin == Fin::YaMatriculado) {
        DTP_fec_mat->setEnabled(false);
        Cmb_Jor_mat->setEnabled(false);
        limpiaTrasMatricula();
    }
}

// Empties the applicant's data and opens the search again. Clearing the name near the end fires
// buscaPostulante, which empties the candidates; since the RUN is already blank by then, it also
// disables "Matricular" in the general window.
void Form_proc_Cursos::limpiaTrasMatricula()
{
    // Must be set before the name is cleared, or buscaPostulante would return early and keep the
    // old candidates.
    busquedaActiva_ = true;
    Txt_rut_alu_mat->clear();
    Txt_Dig_alu_mat->clear();
    Txt_jor_alu->clear();
    Txt_num_Mat->clear();
    txt_fec_pos->clear();
    DTP_fec_mat->setDate(QDate::currentDate());
    cmb_AnhoPos->setCurrentText(QString());
    Cmb_Jor_mat->setCurrentIndex(-1);
    cmb_tipo_pago->setCurrentIndex(-1);
    if (variante_ == VarianteMatricula::Campus) {
        // These combos accept typed text, so both the pick and the text are emptied.
        cmb_tp_incorporacion->setCurrentIndex(-1);
        cmb_tp_incorporacion->setCurrentText(QString());
        cmb_tp_mensualidad->setCurrentIndex(-1);
        cmb_tp_mensualidad->setCurrentText(QString());
        lst_descuentos_nombre->clear();
        frm_Descuentos->hide();
    }
    // From here "Renunciar" asks for a new applicant instead of using the one just handled.
    runElegido_.clear();
    Txt_nom_alu_mat->setEnabled(true);
    Txt_nom_alu_mat->clear();
    Txt_nom_alu_mat->setFocus();
}

void Form_proc_Cursos::btnRechazar_Click()
{
    // The test uses the RUN kept by tomaCandidato, so a name that is typed but not picked does not
    // count as a selection.
    if (runElegido_.isEmpty()) {
        platform::msgBox(QStringLiteral("Debe seleccionar un alumno para registrar su renuncia."), Icon::Information);
        return;
    }
    // The stage goes into the shared process context before the resignation window opens, and is
    // passed to it as well.
    contextoProceso().EtapaProceso = QStringLiteral("Matricular");
    AbreRenuncia(runElegido_, QStringLiteral("Matricular"));
}

// --- The unenrolment frame --------------------------------------------------------------------------

void Form_proc_Cursos::limpia_form_proc_cursos1()
{
    // Returns the grid to its empty look, which is the heading row and one blank line, and drops
    // the records behind it.
    Txt_Alu->setText(QStringLiteral("0"));
    grd_alu->setRows(2);
    grd_alu->clear();
    grd_alu->setFormatString(kCabeceraDesmat);
    grd_alu->setRows(2);
    // Every column in sight, the RUN included, without scrolling sideways.
    grd_alu->setMinimumWidth(grd_alu->widthShowingAllColumns());
    // Clearing the shift makes the user pick it again, and that pick loads the list. Being done by
    // the program, it does not fire activated and loads nothing now.
    cmb_jor_alu->setCurrentIndex(-1);
    grd_alu->setEnabled(false);
    // With the records gone, com_des_Click returns before asking anything.
    listados_.clear();
}

void Form_proc_Cursos::cargaAlumnos()
{
    // All four choices are needed to build the filter. Picking the shift too early ends here with
    // a notice and leaves the grid as it was.
    if (cmb_niv->currentText().isEmpty() || cmb_mod->currentText().isEmpty() || cmb_jor_alu->currentText().isEmpty() ||
        cmb_ano->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("Faltan opciones por seleccionar"));
        return;
    }
    platform::Connection& cn = common::mainConnection();
    Txt_Alu->setText(QStringLiteral("0"));
    grd_alu->clear();
    grd_alu->setFormatString(kCabeceraDesmat);
    const FiltroDesmatricula f =
        FiltroDe(cmb_ano->currentText(), cmb_mod->currentText(), cmb_niv->currentText(), cmb_jor_alu->currentText(), cn);
    // The records are kept in the order shown: grid row 1, just below the heading, is
    // listados_[0], and row n is listados_[n - 1]. com_des_Click relies on this.
    listados_ = ListaSinCurso(f, cn);
    grd_alu->setRows(2);
    grd_alu->setEnabled(false);
    if (!listados_.empty()) {
        grd_alu->fillRows(1, static_cast<int>(listados_.size()), [this](int fila, int col) {
            const FilaDesmatricula& x = listados_[fila];
            switch (col) {
            case 0: return x.apePat;
            case 1: return x.apeMat;
            case 2: return x.nombres;
            case 3: return x.ciAlu;
            default: return x.fecMat.toString(QStringLiteral("dd/MM/yyyy"));
            }
        });
        grd_alu->setEnabled(true);
    }
    // The total comes from the records, so it reads 0 when the grid shows only its blank line.
    Txt_Alu->setText(QString::number(listados_.size()));
}

void Form_proc_Cursos::com_des_Click()
{
    // With nobody listed there is nothing to undo, and nothing to ask.
    if (listados_.empty())
        return;
    if (platform::msgBox(QStringLiteral("¿ Está seguro que Desea Desmatricular?"), Icon::Question, {},
                         platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // Selected indexes come one per cell, so a row of five columns would appear five times; the
    // set keeps it once and in order. The model does not count the heading: with one fixed row,
    // model row 0 becomes grid row 1.
    std::set<int> filas;
    if (auto* sel = grd_alu->selectionModel())
        for (const QModelIndex& i : sel->selectedIndexes())
            filas.insert(i.row() + grd_alu->fixedRows());
    // With nothing selected, the grid's current row is taken.
    if (filas.empty())
        filas.insert(grd_alu->row());
    std::vector<FilaDesmatricula> elegidas;
    // Rows are taken from the bottom up: 2, 3 and 4 give listados_[3], [2] and [1]. The range test
    // drops the heading and any row without a record behind it.
    for (auto it = filas.rbegin(); it != filas.rend(); ++it)
        if (*it >= 1 && *it <= static_cast<int>(listados_.size()))
            elegidas.push_back(listados_[*it - 1]);
    if (elegidas.empty())
        return;
    platform::Connection& cn = common::mainConnection();
    // The filter is built again from the combos, and still describes the rows listed because a
    // change to the other three empties listados_ and a pick of the shift reloads it.
    const FiltroDesmatricula f =
        FiltroDe(cmb_ano->currentText(), cmb_mod->currentText(), cmb_niv->currentText(), cmb_jor_alu->currentText(), cn);
    const ResultadoDesmatricula r = Desmatricula(f, elegidas, cn);
    muestra(r.mensajes);
    const QString jornada = cmb_jor_alu->currentText();
    // The list is read again whatever the outcome, so the grid shows what the database now holds.
    // Setting the shift afterwards does not fire activated, so there is no second load.
    cargaAlumnos();
    cmb_jor_alu->setCurrentText(jornada);
}

}  // namespace kalmeo::students
