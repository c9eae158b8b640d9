/*
 * Lets the user search a set of applications and then edit scores and final situations directly in
 * the grid. A search reads the criteria, loads filas_ and paints it, so grid row n always stands
 * for filas_[n - 1], and bloqueadas_ runs parallel to it. Key presses reach teclaEnGrilla through
 * eventFilter and change the cell text; a situation or a deletion goes straight on to
 * Grabasituacion, while a score waits until cambioDeCelda sees the cursor leave its cell. For
 * that, ultimaFila_ and ultimaCol_ remember the cell being left, and moviendo_ mutes the handler
 * while the code itself moves the cursor or refills the grid.
 */
#include "students/admissions/ui/form_res_pos2.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::students {

using common::AtrapaEnVentana;

namespace {

// The nine headings fix the column order. The array in muestraFila and the two column constants
// below follow it, so moving a heading means changing all of them.
const QString kCabeceraMasivo = QStringLiteral(
    "R.U.N          |Apellido Paterno  |Apellido Materno  |Nombres                              |Nivel |Fecha evaluación|"
    "Fecha postulac.|^Calificación|^Situación final");
constexpr int kColNota = 7;
constexpr int kColSituacion = 8;

// Ninguno yields an invalid QColor, which callers pass on to the grid like any other value.
QColor colorDe(ColorNota c)
{
    switch (c) {
    case ColorNota::Rojo: return Qt::red;
    case ColorNota::Azul: return Qt::blue;
    case ColorNota::Ninguno: break;
    }
    return {};
}

}  // namespace

Form_Res_Pos2::Form_Res_Pos2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Res_Pos2"));
    setWindowTitle(QStringLiteral("Resultado de postulaciones"));
    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Frame_postulantes"));
    auto* criterios = new QGroupBox(QStringLiteral("Criterios"), marco);
    // Each object name repeats the member's own name, so a widget can be found by it with
    // findChild.
    auto nombra = [](QWidget* w, const QString& n) {
        w->setObjectName(n);
        return w;
    };
    cmb_anho_reg = new QComboBox(criterios);
    cmb_mod_reg = new QComboBox(criterios);
    cmb_jor_reg = new QComboBox(criterios);
    lst_niveles_reg = new QListWidget(criterios);
    // In MultiSelection a plain click toggles one level and leaves the others as they were.
    lst_niveles_reg->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_niveles_reg = new QCheckBox(QStringLiteral("Todos los niveles"), criterios);
    nombra(cmb_anho_reg, QStringLiteral("cmb_anho_reg"));
    nombra(cmb_mod_reg, QStringLiteral("cmb_mod_reg"));
    nombra(cmb_jor_reg, QStringLiteral("cmb_jor_reg"));
    nombra(lst_niveles_reg, QStringLiteral("lst_niveles_reg"));
    nombra(chk_todos_niveles_reg, QStringLiteral("chk_todos_niveles_reg"));
    auto* orden = new QGroupBox(QStringLiteral("Ordenar por"), criterios);
    opt_orden[0] = new QRadioButton(QStringLiteral("Apellidos"), orden);
    opt_orden[1] = new QRadioButton(QStringLiteral("Fecha Evaluación"), orden);
    auto* ho = new QHBoxLayout(orden);
    for (int i = 0; i < 2; ++i) {
        nombra(opt_orden[i], QStringLiteral("opt_orden_%1").arg(i));
        ho->addWidget(opt_orden[i]);
    }
    auto* gc = new QGridLayout(criterios);
    gc->addWidget(new QLabel(QStringLiteral("Año Postulación"), criterios), 0, 0);
    gc->addWidget(cmb_anho_reg, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), criterios), 1, 0);
    gc->addWidget(cmb_mod_reg, 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("Niveles"), criterios), 2, 0);
    gc->addWidget(lst_niveles_reg, 2, 1);
    gc->addWidget(chk_todos_niveles_reg, 3, 1);
    gc->addWidget(new QLabel(QStringLiteral("Jornada"), criterios), 4, 0);
    gc->addWidget(cmb_jor_reg, 4, 1);
    gc->addWidget(orden, 5, 0, 1, 2);

    auto* situacion = new QGroupBox(QStringLiteral("Situación Final"), marco);
    auto* vs = new QVBoxLayout(situacion);
    // The position of each text is cast to FiltroSituacion in btn_carga_grilla_Click, so the order
    // here must follow that enumeration.
    const char* filtros[] = {"Aceptados", "Reprobados", "Pendientes", "Ausentes", "Todos los inscritos", "Sin situación final",
                             "Matriculados"};
    for (int i = 0; i < 7; ++i) {
        Opt_tipopostulante[i] = new QRadioButton(QString::fromUtf8(filtros[i]), situacion);
        nombra(Opt_tipopostulante[i], QStringLiteral("Opt_tipopostulante_%1").arg(i));
        vs->addWidget(Opt_tipopostulante[i]);
    }
    auto* leyenda = new QGroupBox(QStringLiteral("Evaluación"), marco);
    auto* vl = new QVBoxLayout(leyenda);
    vl->addWidget(new QLabel(QStringLiteral("REPROBADOS  Nota menor a 4,0"), leyenda));
    vl->addWidget(new QLabel(QStringLiteral("APROBADOS  Nota mayor a 4,0"), leyenda));
    auto* valores = new QGroupBox(QStringLiteral("Situación Final"), marco);
    valores->setObjectName(QStringLiteral("Frame_valores"));
    auto* vv = new QVBoxLayout(valores);
    for (const char* l : {"A = Aceptado", "R = Reprobado", "P = Pendiente", "F = Ausente (Faltó al exámen)"})
        vv->addWidget(new QLabel(QString::fromUtf8(l), valores));
    btn_carga_grilla = new QPushButton(QStringLiteral("Buscar"), marco);
    Command1 = new QPushButton(QStringLiteral("Cancelar"), marco);
    lbl_totalalumnos = new QLabel(marco);
    nombra(btn_carga_grilla, QStringLiteral("btn_carga_grilla"));
    nombra(Command1, QStringLiteral("Command1"));
    nombra(lbl_totalalumnos, QStringLiteral("lbl_totalalumnos"));
    Grd_res_pos = new platform::FlexGrid(marco);
    nombra(Grd_res_pos, QStringLiteral("Grd_res_pos"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(criterios);
    arriba->addWidget(situacion);
    auto* ley = new QVBoxLayout;
    ley->addWidget(leyenda);
    ley->addWidget(valores);
    arriba->addLayout(ley);
    auto* pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QStringLiteral("Total alumnos :"), marco));
    pie->addWidget(lbl_totalalumnos);
    pie->addStretch();
    pie->addWidget(btn_carga_grilla);
    pie->addWidget(Command1);
    auto* v = new QVBoxLayout(marco);
    v->addLayout(arriba);
    v->addWidget(Grd_res_pos);
    v->addLayout(pie);
    (new QVBoxLayout(this))->addWidget(marco);

    Grd_res_pos->setFixedCols(0);
    Grd_res_pos->setRows(1);
    Grd_res_pos->setFixedRows(1);
    Grd_res_pos->setFormatString(kCabeceraMasivo);
    // As event filter the window sees each key before the grid does, which is what lets it handle
    // the typing itself.
    Grd_res_pos->installEventFilter(this);

    const OpcionesMasivo o = LeeOpcionesMasivo(common::mainConnection());
    cmb_anho_reg->addItems(o.annos);
    cmb_mod_reg->addItems(o.ensenanzas);
    cmb_jor_reg->addItems(o.jornadas);
    for (QComboBox* c : {cmb_anho_reg, cmb_mod_reg, cmb_jor_reg}) {
        // Qt selects the first item added to an empty combo box. Going back to -1 leaves the text
        // empty, and the search refuses to run until the user has made a choice.
        c->setCurrentIndex(-1);
        c->installEventFilter(this);
    }
    Opt_tipopostulante[5]->setChecked(true);
    opt_orden[0]->setChecked(true);
    // Stays disabled until a teaching type has supplied levels to select.
    chk_todos_niveles_reg->setEnabled(false);

    // activated comes from a user's choice and not from setCurrentIndex, so resetting the lists in
    // code runs no query.
    connect(cmb_mod_reg, qOverload<int>(&QComboBox::activated), this,
            [this] { AtrapaEnVentana(this, [this] { cmb_mod_reg_Click(); }); });
    // clicked, unlike toggled, is not emitted by setChecked, so the reset in cmb_mod_reg_Click
    // does not run this handler.
    connect(chk_todos_niveles_reg, &QCheckBox::clicked, this, [this](bool todos) {
        if (todos)
            lst_niveles_reg->selectAll();
        else {
            lst_niveles_reg->clearSelection();
            // NoUpdate makes the first row current without selecting it, so the list really ends
            // with no level selected.
            lst_niveles_reg->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        }
    });
    connect(btn_carga_grilla, &QPushButton::clicked, this, [this] { AtrapaEnVentana(this, [this] { btn_carga_grilla_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(Grd_res_pos, &platform::FlexGrid::currentCellChanged, this,
            [this](int fila, int col) { AtrapaEnVentana(this, [this, fila, col] { cambioDeCelda(fila, col); }); });
    common::centraAlAbrir(this);
    resize(980, 640);
}

void Form_Res_Pos2::cmb_mod_reg_Click()
{
    chk_todos_niveles_reg->setEnabled(true);
    chk_todos_niveles_reg->setChecked(false);
    const auto niveles = NivelesMasivo(cmb_mod_reg->currentText(), common::mainConnection());
    if (!niveles) {
        chk_todos_niveles_reg->setEnabled(false);
        return;
    }
    // Refilling drops the old selection, so levels have to be picked again after a change of
    // teaching type.
    lst_niveles_reg->clear();
    lst_niveles_reg->addItems(*niveles);
}

void Form_Res_Pos2::btn_carga_grilla_Click()
{
    platform::Connection& cn = common::mainConnection();
    // The four criteria without a default are checked before any code is looked up; order and
    // situation start with an option already marked.
    if (cmb_anho_reg->currentText().isEmpty() || cmb_mod_reg->currentText().isEmpty() ||
        cmb_jor_reg->currentText().isEmpty() || lst_niveles_reg->selectedItems().isEmpty()) {
        platform::msgBox(QStringLiteral("Faltan opciones por seleccionar"));
        return;
    }
    CriteriosMasivo c;
    c.anno = cmb_anho_reg->currentText().toInt();
    c.codEns = CodigoEnsenanzaMasivo(cmb_mod_reg->currentText(), cn);
    c.codJor = CodigoJornadaMasivo(cmb_jor_reg->currentText(), cn);
    // Walking the list by index gives the levels in list order, which selectedItems does not
    // promise.
    for (int i = 0; i < lst_niveles_reg->count(); ++i)
        if (lst_niveles_reg->item(i)->isSelected())
            c.niveles << lst_niveles_reg->item(i)->text();
    // Index 5 is the option marked at start, and it also serves as the fallback if no button is
    // checked.
    int filtro = 5;
    for (int i = 0; i < 7; ++i)
        if (Opt_tipopostulante[i]->isChecked())
            filtro = i;
    c.filtro = static_cast<FiltroSituacion>(filtro);
    c.porFechaEvaluacion = opt_orden[1]->isChecked();

    // The query runs before the grid is touched, so an exception in it leaves the previous search
    // on screen.
    filas_ = Llenagrillapos(c, cn);
    // Clearing, resizing and placing the cursor can all report cell changes. Without the flag
    // cambioDeCelda could take one of them for the user leaving a score.
    moviendo_ = true;
    Grd_res_pos->clear();
    Grd_res_pos->setRows(2);
    Grd_res_pos->setFormatString(kCabeceraMasivo);
    // Must be sized before the loop below, because muestraFila writes its lock by index.
    bloqueadas_.assign(filas_.size(), false);
    const int n = static_cast<int>(filas_.size());
    // Both markers take the same number: 12 rows read "12 de 12".
    lbl_totalalumnos->setText(n == 0 ? QStringLiteral("0") : QStringLiteral("%1 de %1").arg(n));
    if (n == 0) {
        Grd_res_pos->setEnabled(false);
        moviendo_ = false;
        return;
    }
    Grd_res_pos->setRows(n + 1);
    for (int f = 1; f <= n; ++f)
        muestraFila(f);
    // Enrolled applicants are listed for reading; with edicion_ false, typed keys and cell changes
    // are ignored.
    edicion_ = c.filtro != FiltroSituacion::Matriculados;
    Grd_res_pos->setEnabled(true);
    Grd_res_pos->setFocus();
    Grd_res_pos->setRow(1);
    Grd_res_pos->setCol(kColNota);
    // The moves above were muted, so the starting cell is recorded by hand. Leaving row 1's score
    // then counts as leaving a score cell.
    ultimaFila_ = 1;
    ultimaCol_ = kColNota;
    moviendo_ = false;
}

// Paints one applicant and recomputes the row's lock from the stored score, so a row read again
// after a failed save may become locked or unlocked. Row 0 is the heading: row 1 shows filas_[0].
void Form_Res_Pos2::muestraFila(int fila)
{
    const FilaMasivo& f = filas_[static_cast<size_t>(fila - 1)];
    const CeldaNota nota = MuestraNota(f.nota);
    bloqueadas_[static_cast<size_t>(fila - 1)] = nota.bloqueada;
    const QString fecha = QStringLiteral("dd/MM/yyyy");
    // Same order as the headings. An invalid Qt date turns into an empty text.
    const QString v[] = {f.ciAlu, f.apePat, f.apeMat, f.nombres, f.numGra, f.fechaEvaluacion.toString(fecha),
                         f.fecPos.toString(fecha), nota.texto, f.situacion};
    for (int c = 0; c < 9; ++c)
        Grd_res_pos->setTextMatrix(fila, c, v[c]);
    Grd_res_pos->setCellForeColor(fila, kColNota, colorDe(nota.color));
}

// Setting row and column separately passes through an intermediate cell, which must not be handled
// as a move. The remembered last cell is left alone here; a caller that wants the move processed
// calls cambioDeCelda itself.
void Form_Res_Pos2::mueveA(int fila, int col)
{
    moviendo_ = true;
    Grd_res_pos->setRow(fila);
    Grd_res_pos->setCol(col);
    moviendo_ = false;
}

// Saves what the grid row shows, so callers must write both cells first. After a success filas_
// takes over the saved values; after any other outcome the user is told and the row is read again.
void Form_Res_Pos2::Grabasituacion(int fila)
{
    FilaMasivo& f = filas_[static_cast<size_t>(fila - 1)];
    const NotaParaGrabar nota = NotaDeCelda(Grd_res_pos->textMatrix(fila, kColNota));
    const QString situacion = Grd_res_pos->textMatrix(fila, kColSituacion).trimmed();
    // The qualifier is needed: inside the class the plain name would find this method and hide the
    // free function.
    const FinGuardado fin = students::Grabasituacion(f, nota, situacion, common::mainConnection());
    if (fin == FinGuardado::Guardado) {
        // With conserva set, the score in memory is left as it was and just the situation changes.
        if (!nota.conserva)
            f.nota = nota.nota;
        f.situacion = situacion;
        return;
    }
    // Told, and the row shows what is stored now.
    platform::dialogs().message(MensajeGuardadoFallido(fin, f.apePat.trimmed() + QLatin1Char(' ') + f.apeMat.trimmed() +
                                                                QLatin1Char(' ') + f.nombres.trimmed()));
    // If the row can't be read again, filas_ and the typed text both stay as they are.
    if (const auto actual = ReleeFilaMasivo(f, common::mainConnection())) {
        f = *actual;
        muestraFila(fila);
    }
}

// Confirms a score once the cursor has left it. When the cell left was not a score, it returns
// without recording the new one; the next key handled by eventFilter or teclaEnGrilla records the
// current cell anyway.
void Form_Res_Pos2::cambioDeCelda(int fila, int col)
{
    if (moviendo_ || !edicion_ || ultimaCol_ != kColNota || ultimaFila_ < 1)
        return;
    const int confirmada = ultimaFila_;
    // Recorded before the save, so a further cell change during it does not confirm the same cell
    // twice. Going from row 3 to row 4 in the score column, confirmada is 3 and the remembered row
    // is already 4.
    ultimaFila_ = fila;
    ultimaCol_ = col;
    if (!ConfirmaAlSalir(true, confirmada, kColNota, fila, col) || bloqueadas_[static_cast<size_t>(confirmada - 1)])
        return;
    const auto r = ConfirmaNota(Grd_res_pos->textMatrix(confirmada, kColNota));
    if (!r)
        return;
    // ConfirmaNota decides the situation along with the score. Both go into the grid first because
    // Grabasituacion reads them back from there.
    Grd_res_pos->setTextMatrix(confirmada, kColSituacion, r->situacion);
    Grd_res_pos->setTextMatrix(confirmada, kColNota, r->nota);
    Grd_res_pos->setCellForeColor(confirmada, kColNota, colorDe(r->color));
    Grabasituacion(confirmada);
    Grd_res_pos->setFocus();
}

// Handles the keys that eventFilter keeps from the grid. The current cell is noted first, so a
// score typed here is confirmed when the cursor leaves it, however the cursor got there.
void Form_Res_Pos2::teclaEnGrilla(int tecla, const QString& texto)
{
    const int fila = Grd_res_pos->row();
    const int col = Grd_res_pos->col();
    ultimaFila_ = fila;
    ultimaCol_ = col;
    // Rejects the heading, rows without an applicant and the columns that aren't edited.
    if (!edicion_ || fila < 1 || fila > static_cast<int>(filas_.size()) || (col != kColNota && col != kColSituacion))
        return;
    if (bloqueadas_[static_cast<size_t>(fila - 1)])
        return;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // With three applicants rows() is 4: Enter on row 2 goes down to row 3, and on row 3 it
        // stays.
        if (fila < Grd_res_pos->rows() - 1) {
            // The grid tells no move the window makes: the cell change is processed here.
            mueveA(fila + 1, col);
            cambioDeCelda(fila + 1, col);
        }
        return;
    }
    const CeldasFila antes{Grd_res_pos->textMatrix(fila, kColNota), Grd_res_pos->textMatrix(fila, kColSituacion)};
    if (tecla == Qt::Key_Delete || tecla == Qt::Key_Backspace) {
        // The rule sees both cells and may change both. An empty result means the key does
        // nothing, and nothing is stored.
        if (const auto r = TeclaBorrado(antes, col == kColSituacion, tecla)) {
            Grd_res_pos->setTextMatrix(fila, kColNota, r->nota);
            Grd_res_pos->setTextMatrix(fila, kColSituacion, r->situacion);
            Grabasituacion(fila);
        }
        return;
    }
    if (texto.isEmpty())
        return;
    const QChar c = texto.at(0).toUpper();
    // A half-typed score must not reach the database, so it just changes the cell text here.
    if (col == kColNota) {
        if (const auto nueva = TeclaNota(antes.nota, c))
            Grd_res_pos->setTextMatrix(fila, kColNota, *nueva);
        return;
    }
    const TeclaSituacionResultado r = TeclaSituacion(antes.nota, c);
    if (!r.letra)
        return;
    // The question comes before the cell is written, so any answer but Yes leaves grid and
    // database untouched.
    if (r.pregunta && platform::dialogs().message(*r.pregunta) != platform::Answer::Yes)
        return;
    Grd_res_pos->setTextMatrix(fila, kColSituacion, *r.letra);
    Grabasituacion(fila);
    // A dialog may have taken the focus, so focus and cursor return to the situation cell.
    Grd_res_pos->setFocus();
    mueveA(fila, kColSituacion);
}

bool Form_Res_Pos2::eventFilter(QObject* objeto, QEvent* evento)
{
    // The criteria lists are picked from, never typed into.
    if ((objeto == cmb_anho_reg || objeto == cmb_mod_reg || objeto == cmb_jor_reg) && evento->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(evento)->text().isEmpty())
        return true;
    if (objeto == Grd_res_pos && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const int tecla = k->key();
        // Enter, Delete and Backspace are named because their text is not printable. Tab and the
        // arrows match nothing here and go on to the grid.
        const bool propia = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Delete ||
                            tecla == Qt::Key_Backspace || (!k->text().isEmpty() && k->text().at(0).isPrint());
        if (propia) {
            // Returning true also for keys that teclaEnGrilla rejects keeps the grid from acting
            // on them.
            AtrapaEnVentana(this, [this, tecla, texto = k->text()] { teclaEnGrilla(tecla, texto); });
            return true;
        }
        // Arrow keys move the cursor as usual; the last cell is the one they leave.
        ultimaFila_ = Grd_res_pos->row();
        ultimaCol_ = Grd_res_pos->col();
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace kalmeo::students
