/*
 * Builds the window that finds applicants by name, loads the evaluation result of one and saves a
 * new mark and final situation, and decides which window a given mode opens. Control runs from the
 * name box through `Busca` to the grid, from a double click to `muestraPostulacion`, and from the
 * accept button to the save. `filas_` backs the grid rows, `ciAlu_` says whose result is in hand,
 * `cargado_` holds it as it was read, and `BusquedaActiva` keeps the name box from searching while
 * it shows a loaded name. Opened from the process window, it skips the search, loads the applicant
 * in hand and closes after saving.
 */
#include "students/admissions/ui/form_res_pos.h"

#include "common/lookups.h"
#include "common/rut.h"
#include "common/ui/anchos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/centrado.h"
#include "common/ui/mayusculas.h"
#include "common/ui/placeholder_window.h"
#include "menu/comandos_menus.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/proceso.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/form_nficha_proceso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// The map lives inside the function so that it is built on the first call; a registration made
// during another source file's static initialisation still finds it ready.
QHash<QString, FabricaModoResPos>& modosResPos()
{
    static QHash<QString, FabricaModoResPos> modos;
    return modos;
}

// Six columns, in the same order as `valores` in `Busca`; a column added or moved here must change
// there too.
const QString kCabeceraPostulantes = QStringLiteral(
    "R.U.N          |Apellido Paterno  |Apellido Materno  |Nombres                              |Nivel |Tipo de Enseñanza");

// Letters, digits and blanks; "%" only as the first character.
bool teclaDeNombre(const QLineEdit* caja, QChar c)
{
    // The limit of 128 keeps to ASCII, so "ñ" (241) is refused although it counts as a letter.
    if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char(' ')))
        return true;
    // The test is on the whole text, not on the cursor: with "PEREZ" already typed, "%" is refused
    // even at the front.
    return c == QLatin1Char('%') && caja->text().isEmpty();
}

}  // namespace

// All the modes share one object name, so the mode property is what tells their windows apart.
VentanaResPos::VentanaResPos(const QString& modo, QWidget* parent) : QWidget(parent), modo_(modo)
{
    setObjectName(QStringLiteral("Form_Res_Pos"));
    setProperty(common::kModoAbierto, modo);
}

void VentanaResPos::terminaArmado()
{
    common::EscribeEnMayusculasTodas(this);
    common::centraAlAbrir(this);
}

// Both lambdas copy the callbacks, since they run long after this call has returned. The returned
// box lets the caller write a name without starting a search.
common::CajaBusqueda* VentanaResPos::conectaBusquedaNombre(QLineEdit* caja, QCheckBox* porFrase,
                                                          std::function<void()> busca, std::function<void()> vacia,
                                                          std::function<void()> alCambiar)
{
    auto* busqueda = new common::CajaBusqueda(caja, {.mayusculas = true, .buscaVacio = true, .pausaMs = 0});
    connect(busqueda, &common::CajaBusqueda::buscar, this, [=, this](const QString& texto) {
        // Runs before the switch is looked at, so the caller hears of a change even while
        // searching is off.
        if (alCambiar)
            alCambiar();
        if (BusquedaActiva != 1)
            return;
        // Emptiness is tested before the phrase box, so clearing the text empties the list in both
        // search styles. Blanks alone count as empty.
        if (texto.trimmed().isEmpty())
            vacia();
        else if (!porFrase->isChecked())
            Atrapa(this, busca);
    });
    // The counterpart of the search while typing: it acts just when the phrase box is checked, so
    // one keystroke never starts both searches. An empty text is ignored here because the change
    // handler has already emptied the list.
    connect(caja, &QLineEdit::returnPressed, this, [=, this] {
        if (porFrase->isChecked() && BusquedaActiva == 1 && !caja->text().trimmed().isEmpty())
            Atrapa(this, busca);
    });
    connect(porFrase, &QCheckBox::clicked, caja, qOverload<>(&QWidget::setFocus));
    return busqueda;
}

void registraModoResPos(const QString& modo, FabricaModoResPos fabrica)
{
    // A second registration of the same mode replaces the first. It has to happen before the mode
    // is opened, or `creaFormResPos` falls through to the placeholder.
    modosResPos().insert(modo, std::move(fabrica));
}

// Returns nullptr after a message when access is refused, so callers must allow for no window.
QWidget* creaFormResPos(const common::OpenContext& contexto)
{
    // The process window counts as the opener for "res_pos" alone; for other modes the access
    // check receives false.
    const bool desdeProceso = contexto.mode == QLatin1String("res_pos") && abiertoDesdeProceso();
    if (!AccesoModoResPos(contexto.mode, desdeProceso)) {
        platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
        return nullptr;
    }
    if (contexto.mode == QLatin1String("res_pos"))
        return new Form_Res_Pos(desdeProceso);
    // An unregistered mode yields an empty function, which tests false and leads to the
    // placeholder. "res_pos" has been handled above, so a factory registered under that name would
    // not be reached.
    if (const auto fabrica = modosResPos().value(contexto.mode))
        return fabrica(contexto);
    return new common::PlaceholderWindow(contexto);
}

Form_Res_Pos::Form_Res_Pos(bool desdeProceso, QWidget* parent)
    : VentanaResPos(QStringLiteral("res_pos"), parent), desdeProceso_(desdeProceso)
{
    setWindowTitle(QStringLiteral("Resultados de postulaciones"));
    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Frame_res_pos"));
    // Boxes made here show loaded data and cannot be typed in; the save later reads the
    // application date and the course back from them.
    auto caja = [marco](const char* nombre) {
        auto* c = crea<QLineEdit>(marco, nombre);
        c->setReadOnly(true);
        return c;
    };
    txt_nom_alu = crea<QLineEdit>(marco, "txt_nom_alu");
    common::LimitaCaja(txt_nom_alu, 95);
    FiltraTeclas(txt_nom_alu, [this](QChar c) { return teclaDeNombre(txt_nom_alu, c); });
    chk_busqaprox_respos = crea<QCheckBox>(marco, "chk_busqaprox_respos", QStringLiteral("Buscar por frase"));
    Txt_rut_alu_res_pos = caja("Txt_rut_alu_res_pos");
    common::LimitaCaja(Txt_rut_alu_res_pos, 8);
    Txt_Dig_alu_res_pos = caja("Txt_Dig_alu_res_pos");
    common::LimitaCaja(Txt_Dig_alu_res_pos, 1);
    txt_curso_res_pos = caja("txt_curso_res_pos");
    txt_fec_pos = caja("txt_fec_pos");
    txt_fecha_eval = caja("txt_fecha_eval");
    txt_hora_eval = caja("txt_hora_eval");
    Txt_res_eval = crea<QLineEdit>(marco, "Txt_res_eval");
    FiltraTeclas(Txt_res_eval, [](QChar c) { return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char(' '); });
    lbl_porcentaje = crea<QLabel>(marco, "lbl_porcentaje");
    Combo_sit_fin_alu = crea<QComboBox>(marco, "Combo_sit_fin_alu");
    // The first letter of each item is the code that gets saved, and the order must match the
    // "ARPF" string in `muestraPostulacion`.
    Combo_sit_fin_alu->addItems({QStringLiteral("A - Aceptado"), QStringLiteral("R - Reprobado"),
                                 QStringLiteral("P - Pendiente"), QStringLiteral("F - Falto a examen")});
    // Qt selects the first item when an empty combo is filled; without this the window would open
    // showing "A - Aceptado" for nobody.
    Combo_sit_fin_alu->setCurrentIndex(-1);
    Btn_Ace_res_pos = crea<QPushButton>(marco, "Btn_Ace_res_pos", QStringLiteral("Aceptar"));
    Btn_Can_Res_Pos = crea<QPushButton>(marco, "Btn_Can_Res_Pos", QStringLiteral("Cancelar"));
    btnRechazar = crea<QPushButton>(marco, "btnRechazar", QStringLiteral("&Renunciar"));
    Grd_res_pos = crea<platform::FlexGrid>(marco, "Grd_res_pos");

    auto* f = new QFormLayout;
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(txt_nom_alu);
    nombre->addWidget(chk_busqaprox_respos);
    f->addRow(QStringLiteral("Nombre"), nombre);
    auto* rut = new QHBoxLayout;
    rut->addWidget(Txt_rut_alu_res_pos);
    rut->addWidget(new QLabel(QStringLiteral("-"), marco));
    rut->addWidget(Txt_Dig_alu_res_pos);
    f->addRow(QStringLiteral("Rut"), rut);
    f->addRow(QStringLiteral("Postulando a"), txt_curso_res_pos);
    f->addRow(QStringLiteral("Fecha postulación"), txt_fec_pos);
    f->addRow(QStringLiteral("Fecha evaluación"), txt_fecha_eval);
    f->addRow(QStringLiteral("Hora evaluación"), txt_hora_eval);
    auto* nota = new QHBoxLayout;
    nota->addWidget(Txt_res_eval);
    nota->addWidget(lbl_porcentaje);
    f->addRow(QStringLiteral("Resultado Evaluación"), nota);
    f->addRow(QStringLiteral("Estado final alumno"), Combo_sit_fin_alu);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Btn_Ace_res_pos);
    botones->addWidget(Btn_Can_Res_Pos);
    botones->addWidget(btnRechazar);
    f->addRow(botones);
    auto* v = new QVBoxLayout(marco);
    v->addLayout(f);
    v->addWidget(Grd_res_pos);
    (new QVBoxLayout(this))->addWidget(marco);

    Grd_res_pos->setFixedCols(0);
    vaciaGrilla();
    Grd_res_pos->setVisible(!desdeProceso_);
    // Accept and the mark stay disabled until `muestraPostulacion` has an applicant to work on.
    Btn_Ace_res_pos->setEnabled(false);
    Txt_res_eval->setEnabled(false);

    busqueda_ = conectaBusquedaNombre(txt_nom_alu, chk_busqaprox_respos, [this] { Busca(); }, [this] { vaciaGrilla(); });
    connect(Grd_res_pos, &platform::FlexGrid::cellDoubleClicked, this,
            [this] { Atrapa(this, [this] { Grd_res_pos_DblClick(); }); });
    // Enter on a mark opens the way to the situation, which `muestraPostulacion` leaves disabled
    // for an applicant without a stored mark.
    connect(Txt_res_eval, &QLineEdit::returnPressed, this, [this] {
        if (!Txt_res_eval->text().trimmed().isEmpty()) {
            Combo_sit_fin_alu->setEnabled(true);
            Combo_sit_fin_alu->setFocus();
        }
    });
    connect(Btn_Ace_res_pos, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Btn_Ace_res_pos_Click(); }); });
    connect(Btn_Can_Res_Pos, &QPushButton::clicked, this, &QWidget::close);
    // The renunciation records the applicant in hand at the results step; without one it refuses.
    connect(btnRechazar, &QPushButton::clicked, this,
            [this] { AbreRenuncia(ciAlu_, QStringLiteral("Asignacion de Notas")); });
    Combo_sit_fin_alu->installEventFilter(this);

    // The scale depends on the campus: it sets how many characters the mark may have and the sign
    // shown beside it.
    const EscalaResultado escala = escalaResultado(CodigoCampus(common::mainConnection()));
    common::LimitaCaja(Txt_res_eval, escala.digitos);
    lbl_porcentaje->setText(escala.signo);
    terminaArmado();
    // Loading comes last because it writes through `busqueda_` and fills boxes that must already
    // exist.
    if (desdeProceso_) {
        resize(575, 270);
        Atrapa(this, [this] { cargaProceso(); });
    } else {
        resize(575, 520);
    }
}

bool Form_Res_Pos::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter on a chosen situation saves, while an applicant is loaded.
    if (objeto == Combo_sit_fin_alu && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // The enabled button stands for "an applicant is loaded", as it is switched together with
        // `cargado_`.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && Btn_Ace_res_pos->isEnabled() &&
            Combo_sit_fin_alu->currentIndex() >= 0) {
            Atrapa(this, [this] { Btn_Ace_res_pos_Click(); });
            // The key is consumed here, so the combo does not handle it as well; other keys go on
            // to the base class.
            return true;
        }
    }
    return VentanaResPos::eventFilter(objeto, evento);
}

// Leaves the header and one blank row. It also clears `filas_`, so rows and data cannot disagree;
// a caller that wants to keep the list must hold a copy.
void Form_Res_Pos::vaciaGrilla()
{
    filas_.clear();
    Grd_res_pos->clear();
    Grd_res_pos->setRows(2);
    Grd_res_pos->setFixedRows(1);
    Grd_res_pos->setFormatString(kCabeceraPostulantes);
}

// Clears what is shown and `cargado_`, but not `ciAlu_`, the name box or the situation combo;
// callers deal with those.
void Form_Res_Pos::vaciaPostulante()
{
    for (QLineEdit* c : {Txt_rut_alu_res_pos, Txt_Dig_alu_res_pos, txt_curso_res_pos, txt_fec_pos, txt_fecha_eval,
                         txt_hora_eval, Txt_res_eval})
        c->clear();
    cargado_.reset();
    Btn_Ace_res_pos->setEnabled(false);
    Txt_res_eval->setEnabled(false);
}

void Form_Res_Pos::Busca()
{
    filas_ = BuscaPostulantesResultado(txt_nom_alu->text(), common::mainConnection());
    // `vaciaGrilla` clears `filas_` too, so the new result is set aside and put back afterwards.
    const std::vector<PostulanteResultado> filas = filas_;
    vaciaGrilla();
    filas_ = filas;
    // With no matches the grid keeps its header and blank row, and a double click there is turned
    // away by the range check.
    if (filas_.empty())
        return;
    // One row more than the results, for the header: three applicants need four rows, and
    // `filas_[0]` lands in grid row 1.
    Grd_res_pos->setRows(static_cast<int>(filas_.size()) + 1);
    Grd_res_pos->fillRows(1, static_cast<int>(filas_.size()), [this](int i, int col) {
        const PostulanteResultado& p = filas_[static_cast<size_t>(i)];
        const QString valores[] = {p.ciAlu, p.apePat, p.apeMat, p.nombres, p.numGra, p.codEns};
        return valores[col];
    });
}

// Expects the mark box to be empty on entry: an applicant without a mark leaves its text
// untouched. That is why the double click calls `vaciaPostulante` first.
void Form_Res_Pos::muestraPostulacion(const ResultadoPostulante& r, const QString& curso)
{
    cargado_ = r;
    Txt_rut_alu_res_pos->setText(common::RutSinDigito(r.ciAlu));
    Txt_Dig_alu_res_pos->setText(common::DigitoDeRut(r.ciAlu));
    txt_curso_res_pos->setText(curso);
    txt_fec_pos->setText(r.fechaPostulacion);
    txt_fecha_eval->setText(r.fechaEvaluacion);
    txt_hora_eval->setText(r.horaEvaluacion);
    if (r.resultado)
        Txt_res_eval->setText(QString::number(*r.resultado));
    Txt_res_eval->setEnabled(true);
    Combo_sit_fin_alu->setEnabled(r.resultado.has_value());
    // The position in "ARPF" is the combo index, so "P" gives 2, "P - Pendiente". An unknown
    // letter gives -1, no selection.
    const int i = QStringLiteral("ARPF").indexOf(r.situacion);
    // Searching for an empty string returns 0, which would select "A - Aceptado"; the length test
    // turns that case into no selection.
    Combo_sit_fin_alu->setCurrentIndex(r.situacion.size() == 1 ? i : -1);
    Txt_res_eval->setCursorPosition(Txt_res_eval->text().size());
    Txt_res_eval->setFocus();
    Btn_Ace_res_pos->setEnabled(true);
}

void Form_Res_Pos::cargaProceso()
{
    // Kept even if no result is found below; the accept button then stays disabled, while the
    // renunciation button still has its applicant.
    ciAlu_ = contextoProceso().run_actual;
    // The name is taken from the process window when it is open; otherwise the box stays blank and
    // the result loads all the same.
    if (auto* proceso = qobject_cast<Form_NFicha_PRoceso*>(common::findWindow(QStringLiteral("Form_NFicha_PRoceso")))) {
        busqueda_->escribeSinBuscar(proceso->cl_nombre->text());
    }
    BusquedaActiva = 0;
    txt_nom_alu->setReadOnly(true);
    if (const auto r = LeeResultadoPostulante(ciAlu_, common::mainConnection()))
        muestraPostulacion(*r, r->curso);
}

void Form_Res_Pos::Grd_res_pos_DblClick()
{
    const int fila = Grd_res_pos->row();
    // Row 0 is the header, and with an empty list row 1 is the blank one (1 > 0), so neither loads
    // anything.
    if (fila < 1 || fila > static_cast<int>(filas_.size()))
        return;
    const PostulanteResultado p = filas_[static_cast<size_t>(fila - 1)];
    platform::Connection& cn = common::mainConnection();
    const EscalaResultado escala = escalaResultado(CodigoCampus(cn));
    common::LimitaCaja(Txt_res_eval, escala.digitos);
    lbl_porcentaje->setText(escala.signo);
    // Switched off before the name is written, so the box's change handler cannot launch a search
    // or empty the grid.
    BusquedaActiva = 0;
    // Nothing of the applicant before stays on screen while this one loads.
    vaciaPostulante();
    ciAlu_ = p.ciAlu;
    busqueda_->escribeSinBuscar(p.nombreCompleto());
    txt_nom_alu->setReadOnly(true);
    if (const auto r = LeeResultadoPostulante(ciAlu_, cn))
        muestraPostulacion(*r, CursoPostulante(p.numGra, p.codEns, cn));
}

void Form_Res_Pos::Btn_Ace_res_pos_Click()
{
    if (!cargado_)
        return;
    platform::Connection& cn = common::mainConnection();
    // "R - Reprobado" gives "R"; with nothing selected the situation is empty and
    // `RevisaResultado` receives it that way.
    const QString situacion = Combo_sit_fin_alu->currentIndex() >= 0 ? Combo_sit_fin_alu->currentText().left(1) : QString();
    const RevisionResultado r = RevisaResultado(Txt_res_eval->text(), situacion, escalaResultado(CodigoCampus(cn)));
    // Puts the user back on the mark with its text selected, ready to be typed over; nothing has
    // been saved and the applicant stays loaded.
    auto rechazada = [this] {
        Txt_res_eval->setEnabled(true);
        Txt_res_eval->setFocus();
        Txt_res_eval->selectAll();
    };
    if (r.rechazo) {
        platform::dialogs().message(*r.rechazo);
        rechazada();
        return;
    }
    // Any answer other than Yes counts as a no and returns to the mark.
    if (r.pregunta && platform::dialogs().message(*r.pregunta) != platform::Answer::Yes) {
        rechazada();
        return;
    }
    GuardadoResultado g;
    g.ciAlu = ciAlu_;
    g.fechaPostulacion = txt_fec_pos->text();
    // The mark and situation as they were read travel beside the new ones, so `cargado_` must not
    // be altered between loading and saving.
    g.notaCargada = cargado_->resultado;
    g.situacionCargada = cargado_->situacion;
    g.nota = r.nota;
    g.situacion = situacion;
    g.nombre = txt_nom_alu->text();
    g.curso = txt_curso_res_pos->text();
    const FinGuardado fin = GuardaResultadoPostulante(g, cn);
    // On failure the window keeps the applicant and what was typed, so accepting can be tried
    // again.
    if (fin != FinGuardado::Guardado) {
        platform::dialogs().message(MensajeGuardadoFallido(fin, g.nombre));
        return;
    }
    platform::msgBox(QStringLiteral("Se ha asignado nota de exámen a alumno"), platform::Icon::Information);
    if (desdeProceso_) {
        close();
        return;
    }
    // Back to searching, with the list as it was.
    ciAlu_.clear();
    busqueda_->escribeSinBuscar(QString());
    vaciaPostulante();
    txt_nom_alu->setReadOnly(false);
    txt_nom_alu->setFocus();
    // Set back to 1 last: while it is 0, clearing the name above cannot reach the handler that
    // empties the list.
    BusquedaActiva = 1;
}

}  // namespace kalmeo::students
