/*
 * Shows enrolled or withdrawn students by name search, and withdraws one or annuls a withdrawal.
 * The option buttons choose the list; a search fills filas_ and the matching grid, whose row n
 * shows filas_[n - 1]. A double click passes through cargaFila, which keeps the student in alumno_
 * and the related data in ficha_, fills the boxes and suspends the search. The two action buttons
 * work from that kept student, never from the grid, and after a completed action Otro empties the
 * window for the next search. BusquedaActiva is 1 while searching and 0 while a student is loaded.
 */
#include "students/enrolment/ui/form_res_pos_ret.h"

#include "common/lookups.h"
#include "common/login_state.h"
#include "common/rut.h"
#include "common/ui/anchos.h"
#include "common/ui/apertura_observacion.h"
#include "common/ui/caja_busqueda.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <tuple>

namespace kalmeo::students {

namespace {

// The bars separate the columns. These nine must keep the order of the values Busca supplies for
// enrolled students.
const QString kCabeceraRetiro = QStringLiteral(
    "R.U.N          |Apellido Paterno  |Apellido Materno  |Nombres                              |Nivel |Letra|Enseñanza|"
    "Fecha Matrícula | Nº Matrícula");
// Heading of the withdrawn grid while it is empty: eleven columns, without the enrolment number.
const QString kCabeceraRetirados = QStringLiteral(
    "R.U.N          |Apellido Paterno  |Apellido Materno  |Nombres                              |Nivel |Letra|Enseñanza|"
    "Fecha Matrícula |Fecha Retiro | Causa                   |Siguió en        ");
// Heading once withdrawn students are found: twelve columns, with the enrolment number ahead of
// the dates. Busca returns twelve values for this list, so it must put this heading in place
// before filling.
const QString kCabeceraRetiradosLlena = QStringLiteral(
    "R.U.N          |Apellido Paterno  |Apellido Materno  |Nombres                              |Nivel |Letra|Enseñanza|"
    "Nº Matrícula| Fecha Matrícula| Fecha Retiro | Causa                   |Siguió en        ");

// The login year as a number; text that is not a number gives 0, which Opt_retiro_Click replaces
// with the current year for its date limit.
int annoRetiro()
{
    return common::loginState().AnnoActual.toInt();
}

// An invalid date becomes an empty cell or box. The text is year first, unlike the dd-MM-yyyy of
// the withdrawal date box.
QString fechaRetiroTexto(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

}  // namespace

Form_Res_Pos_Ret::Form_Res_Pos_Ret(QWidget* parent) : VentanaResPos(QStringLiteral("ret"), parent)
{
    setWindowTitle(QStringLiteral("Retiros de Alumnos"));
    auto* marco = new QGroupBox(QStringLiteral("Retiros de Alumnos"), this);
    marco->setObjectName(QStringLiteral("Frame_Ret"));
    Opt_retiro[0] = new QRadioButton(QStringLiteral("Alumnos del Colegio"), marco);
    Opt_retiro[1] = new QRadioButton(QStringLiteral("Alumnos Retirados"), marco);
    for (int i = 0; i < 2; ++i)
        Opt_retiro[i]->setObjectName(QStringLiteral("Opt_retiro_%1").arg(i));
    Txt_nom_alu_ret = crea<QLineEdit>(marco, "Txt_nom_alu_ret");
    chk_busqaprox_ret = crea<QCheckBox>(marco, "chk_busqaprox_ret", QStringLiteral("  Buscar por frase"));
    Txt_num_mat_ret = crea<QLineEdit>(marco, "Txt_num_mat_ret");
    Txt_rut_alu_ret = crea<QLineEdit>(marco, "Txt_rut_alu_ret");
    Txt_Dig_alu_ret = crea<QLineEdit>(marco, "Txt_Dig_alu_ret");
    txt_fec_mat = crea<QLineEdit>(marco, "txt_fec_mat");
    txt_cur_ret = crea<QLineEdit>(marco, "txt_cur_ret");
    Txt_jor_alu_ret = crea<QLineEdit>(marco, "Txt_jor_alu_ret");
    dtp_fec_ret = crea<platform::DateBox>(marco, "dtp_fec_ret");
    dtp_fec_ret->setCalendarPopup(true);
    dtp_fec_ret->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    txt_causa_ret = crea<QLineEdit>(marco, "txt_causa_ret");
    txt_seg_ret = crea<QLineEdit>(marco, "txt_seg_ret");
    platform::Connection& cn = common::mainConnection();
    common::LimitaCajas(QStringLiteral("matriculas"), {{txt_causa_ret, "obs_retiro"}, {txt_seg_ret, "destino_retiro"}}, cn);

    frame_noretirados = crea<QGroupBox>(marco, "frame_noretirados", QStringLiteral("Alumnos del Colegio"));
    grd_retiro = crea<platform::FlexGrid>(frame_noretirados, "grd_retiro");
    Btn_ace_ret = crea<QPushButton>(frame_noretirados, "Btn_ace_ret", QStringLiteral("Retirar Alumno"));
    Btn_Can_ret = crea<QPushButton>(frame_noretirados, "Btn_Can_ret", QStringLiteral("Cancelar"));
    Btn_otro_ret = crea<QPushButton>(frame_noretirados, "Btn_otro_ret", QStringLiteral("Otro Alumno"));
    Frame_retirados = crea<QGroupBox>(marco, "Frame_retirados", QStringLiteral("Alumnos Retirados"));
    grd_retirados = crea<platform::FlexGrid>(Frame_retirados, "grd_retirados");
    btn_anular_retiro = crea<QPushButton>(Frame_retirados, "btn_anular_retiro", QStringLiteral("Anular Retiro"));
    btn_can_retirados = crea<QPushButton>(Frame_retirados, "btn_can_retirados", QStringLiteral("Cancelar"));
    btn_otro_retirados = crea<QPushButton>(Frame_retirados, "btn_otro_retirados", QStringLiteral("Otro Alumno"));
    // Both lists get the same layout, grid above its row of three buttons, and no fixed column at
    // the left.
    for (auto [marcoLista, grilla, botones] :
         {std::tuple{frame_noretirados, grd_retiro, std::array{Btn_ace_ret, Btn_Can_ret, Btn_otro_ret}},
          std::tuple{Frame_retirados, grd_retirados, std::array{btn_anular_retiro, btn_can_retirados, btn_otro_retirados}}}) {
        auto* v = new QVBoxLayout(marcoLista);
        v->addWidget(grilla);
        auto* h = new QHBoxLayout;
        for (QPushButton* b : botones)
            h->addWidget(b);
        v->addLayout(h);
        grilla->setFixedCols(0);
    }

    auto* f = new QFormLayout;
    auto* opciones = new QHBoxLayout;
    opciones->addWidget(Opt_retiro[0]);
    opciones->addWidget(Opt_retiro[1]);
    f->addRow(opciones);
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(Txt_nom_alu_ret);
    nombre->addWidget(chk_busqaprox_ret);
    f->addRow(QStringLiteral("Nombre"), nombre);
    f->addRow(QStringLiteral("Nro.Matrícula"), Txt_num_mat_ret);
    auto* rut = new QHBoxLayout;
    rut->addWidget(Txt_rut_alu_ret);
    rut->addWidget(Txt_Dig_alu_ret);
    f->addRow(QStringLiteral("Rut"), rut);
    f->addRow(QStringLiteral("Fecha de matrícula"), txt_fec_mat);
    f->addRow(QStringLiteral("Curso"), txt_cur_ret);
    f->addRow(QStringLiteral("Jornada"), Txt_jor_alu_ret);
    f->addRow(QStringLiteral("Fecha de retiro"), dtp_fec_ret);
    f->addRow(QStringLiteral("Causa del retiro"), txt_causa_ret);
    f->addRow(QStringLiteral("Seguirá en"), txt_seg_ret);
    auto* v = new QVBoxLayout(marco);
    v->addLayout(f);
    v->addWidget(frame_noretirados);
    v->addWidget(Frame_retirados);
    (new QVBoxLayout(this))->addWidget(marco);

    // The search helper gets three actions: run the search, empty the grids, and set the withdraw
    // button according to whether the RUT box has text. It must exist before Opt_retiro_Click runs
    // below, because vaciaCampos writes the name box through it.
    busqueda_ = conectaBusquedaNombre(
        Txt_nom_alu_ret, chk_busqaprox_ret, [this] { Busca(); }, [this] { vaciaGrillas(); },
        [this] { Btn_ace_ret->setEnabled(!Txt_rut_alu_ret->text().trimmed().isEmpty()); });
    // clicked, unlike toggled, is not emitted by setChecked, so Opt_retiro_Click can check its own
    // button without being called again.
    for (int i = 0; i < 2; ++i)
        connect(Opt_retiro[i], &QRadioButton::clicked, this, [this, i] { Opt_retiro_Click(i); });
    connect(grd_retiro, &platform::FlexGrid::cellDoubleClicked, this,
            [this] { Atrapa(this, [this] { grd_retiro_DblClick(); }); });
    connect(grd_retirados, &platform::FlexGrid::cellDoubleClicked, this,
            [this] { Atrapa(this, [this] { grd_retirados_DblClick(); }); });
    dtp_fec_ret->installEventFilter(this);
    // Enter leads from cause to destination to the withdraw button, and each step goes on only if
    // its box is not blank.
    connect(txt_causa_ret, &QLineEdit::returnPressed, this, [this] {
        if (!txt_causa_ret->text().trimmed().isEmpty()) {
            txt_seg_ret->setEnabled(true);
            txt_seg_ret->setFocus();
        }
    });
    // This can enable the button with no student loaded, which is one reason Btn_ace_ret_Click
    // tests alumno_ first.
    connect(txt_seg_ret, &QLineEdit::returnPressed, this, [this] {
        if (!txt_seg_ret->text().trimmed().isEmpty()) {
            Btn_ace_ret->setEnabled(true);
            Btn_ace_ret->setFocus();
        }
    });
    connect(Btn_ace_ret, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Btn_ace_ret_Click(); }); });
    connect(btn_anular_retiro, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { btn_anular_retiro_Click(); }); });
    for (QPushButton* b : {Btn_otro_ret, btn_otro_retirados})
        connect(b, &QPushButton::clicked, this, &Form_Res_Pos_Ret::Otro);
    for (QPushButton* b : {Btn_Can_ret, btn_can_retirados})
        connect(b, &QPushButton::clicked, this, &QWidget::close);

    terminaArmado();
    resize(820, 600);
    // The window opens on the enrolled students, with the same reset a click on that option makes.
    Opt_retiro[0]->setChecked(true);
    Opt_retiro_Click(0);
}

bool Form_Res_Pos_Ret::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter on the withdrawal date goes on to the cause.
    if (objeto == dtp_fec_ret && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            txt_causa_ret->setEnabled(true);
            txt_causa_ret->setFocus();
            // Returning true consumes the key, so the date box never handles this Enter itself.
            return true;
        }
    }
    return VentanaResPos::eventFilter(objeto, evento);
}

// The checked button is the only record of which list is in use; Busca and cargaFila both ask
// here.
bool Form_Res_Pos_Ret::retirados() const
{
    return Opt_retiro[1]->isChecked();
}

// Drops the found students together with the rows that show them, so that no row can point at a
// student of an earlier search. Each grid is left with its heading and one blank row; a double
// click on that row is refused by cargaFila because filas_ is empty.
void Form_Res_Pos_Ret::vaciaGrillas()
{
    filas_.clear();
    for (auto [grilla, cabecera] : {std::pair{grd_retiro, kCabeceraRetiro}, std::pair{grd_retirados, kCabeceraRetirados}}) {
        grilla->clear();
        grilla->setRows(2);
        grilla->setFixedRows(1);
        grilla->setFormatString(cabecera);
    }
}

// Forgets the loaded student and empties the text boxes. The withdrawal date and ficha_ stay as
// they are; ficha_ is harmless then, since the action handlers read it only with a student in
// alumno_.
void Form_Res_Pos_Ret::vaciaCampos()
{
    for (QLineEdit* c : {Txt_rut_alu_ret, Txt_Dig_alu_ret, txt_fec_mat, txt_cur_ret, Txt_jor_alu_ret, Txt_num_mat_ret,
                         txt_causa_ret, txt_seg_ret})
        c->clear();
    // The name box goes through the search helper instead of clear(), so that emptying it does not
    // count as typing.
    busqueda_->escribeSinBuscar(QString());
    alumno_.reset();
}

// Starts the chosen list afresh: 0 is the enrolled students, 1 the withdrawn. Fields, student and
// both grids are emptied, because a student loaded from one list must not be acted on from the
// other.
void Form_Res_Pos_Ret::Opt_retiro_Click(int opcion)
{
    Opt_retiro[opcion]->setChecked(true);
    BusquedaActiva = 1;
    chk_busqaprox_ret->setEnabled(true);
    vaciaCampos();
    vaciaGrillas();
    const bool colegio = opcion == 0;
    Frame_retirados->setVisible(!colegio);
    frame_noretirados->setVisible(colegio);
    // Lifts the floor that a student loaded earlier may have put on the date.
    dtp_fec_ret->setMinimumDate(QDate(1900, 1, 1));
    if (colegio) {
        Btn_ace_ret->setEnabled(false);
        dtp_fec_ret->setEnabled(true);
        // The limit is set before today's date is written: with 2023 as the login year, the latest
        // date that can be chosen is 31-12-2023.
        dtp_fec_ret->setMaximumDate(QDate(annoRetiro() > 0 ? annoRetiro() : QDate::currentDate().year(), 12, 31));
        dtp_fec_ret->setDate(QDate::currentDate());
    } else {
        btn_anular_retiro->setEnabled(false);
        dtp_fec_ret->setEnabled(false);
    }
    // Cause and destination are typed only for a new withdrawal; for withdrawn students they show
    // what is recorded.
    txt_causa_ret->setEnabled(colegio);
    txt_seg_ret->setEnabled(colegio);
    // The explicit list type is needed because the pointers are of different widget classes and
    // share only the QWidget base.
    for (QWidget* w : std::initializer_list<QWidget*>{Txt_nom_alu_ret, Txt_rut_alu_ret, Txt_Dig_alu_ret, txt_fec_mat,
                                                      txt_cur_ret, Txt_jor_alu_ret, Txt_num_mat_ret})
        w->setEnabled(true);
    Txt_nom_alu_ret->setFocus();
}

// Searches the list in use by the text of the name box and the login year, then shows the result
// in its grid. With no match the grid stays as vaciaGrillas left it.
void Form_Res_Pos_Ret::Busca()
{
    platform::Connection& cn = common::mainConnection();
    const bool lista = retirados();
    std::vector<AlumnoRetiro> filas = lista ? BuscaAlumnosRetirados(Txt_nom_alu_ret->text(), annoRetiro(), cn)
                                            : BuscaAlumnosDelColegio(Txt_nom_alu_ret->text(), annoRetiro(), cn);
    // The query has already ended here, so one that throws leaves the former list and its grid in
    // agreement. The new rows are stored after this call because it clears filas_.
    vaciaGrillas();
    filas_ = std::move(filas);
    if (filas_.empty())
        return;
    platform::FlexGrid* grilla = lista ? grd_retirados : grd_retiro;
    if (lista)
        grilla->setFormatString(kCabeceraRetiradosLlena);
    // One row more than the students, for the heading: three students take rows 1 to 3 of four.
    grilla->setRows(static_cast<int>(filas_.size()) + 1);
    // The callback's i counts students from 0 while the grid's rows start at 1. The arrays below
    // are indexed by column, so they need as many values, in the same order, as the heading in
    // force.
    grilla->fillRows(1, static_cast<int>(filas_.size()), [this, lista](int i, int col) {
        const AlumnoRetiro& a = filas_[static_cast<size_t>(i)];
        const QString fecMat = fechaRetiroTexto(a.fecMat);
        if (lista) {
            const QString v[] = {a.ciAlu, a.apePat, a.apeMat, a.nombres, a.numGra, a.letCur, a.codEns, a.numMat,
                                 fecMat, fechaRetiroTexto(a.fecRetiro), a.causa, a.destino};
            return v[col];
        }
        const QString v[] = {a.ciAlu, a.apePat, a.apeMat, a.nombres, a.numGra, a.letCur, a.codEns, fecMat, a.numMat};
        return v[col];
    });
}

// Loads the student of a grid row for the two double-click handlers and returns false, with
// nothing loaded, if the row holds none. On success the search boxes are locked until Otro or an
// option button opens them again.
bool Form_Res_Pos_Ret::cargaFila(const std::vector<AlumnoRetiro>& filas, int fila)
{
    platform::FlexGrid* grilla = retirados() ? grd_retirados : grd_retiro;
    // Row 0 is the heading, so valid rows run from 1 to the number of students; a blank text from
    // the grid is refused too.
    if (fila < 1 || fila > static_cast<int>(filas.size()) || grilla->text().trimmed().isEmpty()) {
        platform::msgBox(QStringLiteral("Selección incorrecta"));
        // Focus returns to the name box only while searching, since a loaded student leaves that
        // box disabled.
        if (BusquedaActiva == 1)
            Txt_nom_alu_ret->setFocus();
        return false;
    }
    BusquedaActiva = 0;
    // The row is kept: a later click elsewhere in the list changes nothing of the student loaded.
    const AlumnoRetiro a = filas[static_cast<size_t>(fila - 1)];
    alumno_ = a;
    ficha_ = LeeFichaRetiro(a, annoRetiro(), common::mainConnection());
    busqueda_->escribeSinBuscar(a.nombreCompleto());
    Txt_rut_alu_ret->setText(common::RutSinDigito(a.ciAlu));
    Txt_Dig_alu_ret->setText(common::DigitoDeRut(a.ciAlu));
    txt_fec_mat->setText(fechaRetiroTexto(a.fecMat));
    // For example, level 3, letter B and the description Básica read as "3-B Básica".
    txt_cur_ret->setText(a.numGra.trimmed() + QLatin1Char('-') + a.letCur.trimmed() + QLatin1Char(' ') + ficha_.desEns);
    Txt_jor_alu_ret->setText(ficha_.desJor);
    Txt_num_mat_ret->setText(a.numMat);
    for (QWidget* w : std::initializer_list<QWidget*>{chk_busqaprox_ret, Txt_nom_alu_ret, Txt_rut_alu_ret, Txt_Dig_alu_ret,
                                                      txt_fec_mat, txt_cur_ret, Txt_jor_alu_ret, Txt_num_mat_ret})
        w->setEnabled(false);
    return true;
}

// Prepares a new withdrawal for the student of the row: empty cause and destination, everything it
// needs enabled, and focus on the date.
void Form_Res_Pos_Ret::grd_retiro_DblClick()
{
    if (!cargaFila(filas_, grd_retiro->row()))
        return;
    // The floor comes from the ficha_ that cargaFila has just read; without a valid one it falls
    // back to 1900, so a former student's floor does not remain.
    dtp_fec_ret->setMinimumDate(ficha_.piso.isValid() ? ficha_.piso : QDate(1900, 1, 1));
    txt_causa_ret->clear();
    txt_seg_ret->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{dtp_fec_ret, txt_causa_ret, txt_seg_ret, Btn_ace_ret})
        w->setEnabled(true);
    dtp_fec_ret->setFocus();
}

// Shows the recorded withdrawal read-only and leaves annulling it as the action on offer.
void Form_Res_Pos_Ret::grd_retirados_DblClick()
{
    if (!cargaFila(filas_, grd_retirados->row()))
        return;
    // The recorded date is shown whatever floor the last enrolled student set.
    dtp_fec_ret->setMinimumDate(QDate(1900, 1, 1));
    // A student without a valid withdrawal date leaves the box on the date it already had.
    if (alumno_->fecRetiro.isValid())
        dtp_fec_ret->setDate(alumno_->fecRetiro);
    txt_causa_ret->setText(alumno_->causa);
    txt_seg_ret->setText(alumno_->destino);
    for (QWidget* w : std::initializer_list<QWidget*>{dtp_fec_ret, txt_causa_ret, txt_seg_ret})
        w->setEnabled(false);
    btn_anular_retiro->setEnabled(true);
    btn_anular_retiro->setFocus();
}

void Form_Res_Pos_Ret::muestraMensajes(const std::vector<platform::MessageRequest>& mensajes)
{
    for (const platform::MessageRequest& m : mensajes)
        platform::dialogs().message(m);
}

// Withdraws the loaded student in three steps: check the request, ask for confirmation, then
// write. A rejected check or a failed write returns with the student still loaded, so the user can
// correct and try again.
void Form_Res_Pos_Ret::Btn_ace_ret_Click()
{
    if (!alumno_)
        return;
    platform::Connection& cn = common::mainConnection();
    // A copy, because Otro resets alumno_ and the student is still needed for the remark at the
    // end.
    const AlumnoRetiro a = *alumno_;
    const SolicitudRetiro s{a, annoRetiro(), dtp_fec_ret->date(), txt_causa_ret->text(), txt_seg_ret->text()};
    if (const auto rechazo = RevisaRetiro(s, ficha_, cn)) {
        platform::dialogs().message(rechazo->mensaje);
        // The check names the control at fault by its object name. It is enabled first, since a
        // disabled widget cannot take the focus; an unknown name only skips this step.
        if (auto* control = findChild<QWidget*>(rechazo->control)) {
            control->setEnabled(true);
            control->setFocus();
        }
        return;
    }
    if (platform::dialogs().message(PreguntaRetiro(a, ficha_)) == platform::Answer::Yes) {
        const ResultadoRetiro r = RetiraAlumno(s, cn);
        muestraMensajes(r.mensajes);
        if (r.fin == ResultadoRetiro::Fin::Fallo)
            return;
        Otro();
        if (r.fin == ResultadoRetiro::Fin::CursoCambiado)
            return;  // nothing was withdrawn: there is no withdrawal to remark on
    } else {
        Btn_Can_ret->setFocus();
    }
    if (platform::dialogs().message({QStringLiteral("¿Desea agregar la observación del retiro?"), {},
                                     platform::Icon::Question, platform::Buttons::YesNo}) == platform::Answer::Yes) {
        common::AbreObservacionRetiro({a.nombreCompleto(), a.ciAlu});
        close();
    }
}

// Annuls the withdrawal of the loaded student after a confirmation. Declining moves the focus to
// the cancel button and changes nothing.
void Form_Res_Pos_Ret::btn_anular_retiro_Click()
{
    if (!alumno_)
        return;
    // Refuses only when both boxes are blank; a cause without a destination, or the reverse, goes
    // on.
    if (txt_causa_ret->text().trimmed().isEmpty() && txt_seg_ret->text().trimmed().isEmpty()) {
        platform::msgBox(QStringLiteral("Faltan campos esenciales por llenar"));
        txt_causa_ret->setEnabled(true);
        txt_causa_ret->setFocus();
        return;
    }
    if (platform::dialogs().message(PreguntaAnulacion(*alumno_, ficha_)) != platform::Answer::Yes) {
        btn_can_retirados->setFocus();
        return;
    }
    const ResultadoRetiro r = AnulaRetiro(*alumno_, annoRetiro(), dtp_fec_ret->date(), common::mainConnection());
    muestraMensajes(r.mensajes);
    // Any ending but a failure clears the window; after a failure the student stays loaded.
    if (r.fin != ResultadoRetiro::Fin::Fallo)
        Otro();
}

// Returns to searching within the same list, with the boxes cargaFila locked open again. It does
// not touch the action buttons, so one may stay enabled with no student loaded; the test of
// alumno_ in its handler covers that case.
void Form_Res_Pos_Ret::Otro()
{
    BusquedaActiva = 1;
    chk_busqaprox_ret->setEnabled(true);
    vaciaCampos();
    vaciaGrillas();
    Txt_nom_alu_ret->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Txt_rut_alu_ret, Txt_Dig_alu_ret, txt_fec_mat, txt_cur_ret,
                                                      Txt_jor_alu_ret, Txt_num_mat_ret})
        w->setEnabled(true);
    Txt_nom_alu_ret->setFocus();
}

}  // namespace kalmeo::students
