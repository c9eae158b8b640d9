/*
 * Runs the window where workshop grades are typed, from choosing a course to saving its sheet.
 * Picking a type lists the workshops the user may grade, and picking one builds hoja_, draws it
 * and locks the selectors until the sheet is cleared. The grid is only a view: a text box laid
 * over a grade cell feeds editor_, a committed text goes into hoja_ and the grid together, and the
 * averages are then recomputed from hoja_. Saving works from hoja_ and never reads the grid, so a
 * change to a grade has to reach hoja_ to be kept.
 */
#include "academic/workshops/ui/form_notas_talleres.h"

#include "academic/workshops/catalogo_talleres.h"
#include "academic/workshops/ui/selector_talleres.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/selector_curso_ui.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kalmeo::academic {

namespace {

// Shows a number, a description and the window name on three lines. A database error supplies its
// native code and own message; any other exception is shown as number 0 with its what() text. The
// three values go to one arg() call, so a percent sign followed by a digit inside the description
// is not taken for a placeholder.
void alertaAnomaliaTaller(const std::exception& e)
{
    QString numero = QStringLiteral("0"), descripcion = QString::fromUtf8(e.what());
    if (const auto* db = dynamic_cast<const platform::DbError*>(&e)) {
        numero = QString::number(db->nativeCode());
        descripcion = db->message();
    }
    platform::msgBox(QStringLiteral("%1\n%2\n%3").arg(numero, descripcion, QStringLiteral("Form_Notas_Talleres")),
                     platform::Icon::Critical, QStringLiteral("ALERTA DE ANOMALÍA"));
}

// Shared by opening a workshop and by saving, and both callers clear the window right after it.
void faltanCamposTaller()
{
    platform::msgBox(QStringLiteral("Faltan campos por seleccionar."), platform::Icon::Critical,
                     QStringLiteral("Campos Vacios"));
}

}  // namespace

// Access is checked only here, so code that calls the constructor directly skips it. The window is
// returned without a parent and is not yet shown.
Form_Notas_Talleres* Form_Notas_Talleres::Abre()
{
    if (!AccesoNotasTalleres(common::mainConnection())) {
        platform::msgBox(QStringLiteral("No tiene acceso a las notas de los talleres."), platform::Icon::Warning);
        return nullptr;
    }
    return new Form_Notas_Talleres;
}

// Builds the widgets first, then the layouts and connections, and reads the database last, so the
// lists are filled into a window that is already wired.
Form_Notas_Talleres::Form_Notas_Talleres()
{
    setObjectName(QStringLiteral("Form_Notas_Talleres"));
    setWindowTitle(QStringLiteral("Notas de los Talleres"));
    selector_ = new SelectorTalleres(QStringLiteral("Form_Notas_Talleres"), this);

    Frame_Taller = new QGroupBox(QStringLiteral("Taller"));
    Frame_Taller->setObjectName(QStringLiteral("Frame_Taller"));
    cb_tipo = new QComboBox;
    cb_tipo->setObjectName(QStringLiteral("cb_tipo"));
    cb_taller = new QComboBox;
    cb_taller->setObjectName(QStringLiteral("cb_taller"));
    auto* ft = new QGridLayout(Frame_Taller);
    ft->addWidget(new QLabel(QStringLiteral("Tipo de Taller")), 0, 0);
    ft->addWidget(cb_tipo, 0, 1);
    ft->addWidget(new QLabel(QStringLiteral("Taller")), 1, 0);
    ft->addWidget(cb_taller, 1, 1);

    MSFlexGrid1 = new platform::FlexGrid;
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(2);
    // The filter sees the grid's keys before the grid does, which is how typing on a cell opens
    // the box.
    MSFlexGrid1->installEventFilter(this);
    // The box is a child of the viewport, not of the grid, because visualRect() gives viewport
    // coordinates; with another parent it would sit displaced from its cell.
    Text1 = new QLineEdit(MSFlexGrid1->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    Text1->installEventFilter(this);

    Btn_Ace_Not = new QPushButton(QStringLiteral("Guardar"));
    Btn_Ace_Not->setObjectName(QStringLiteral("Btn_Ace_Not"));
    Btn_Can_Not = new QPushButton(QStringLiteral("Cancelar"));
    Btn_Can_Not->setObjectName(QStringLiteral("Btn_Can_Not"));
    cmd_limpiar = new QPushButton(QStringLiteral("Limpiar"));
    cmd_limpiar->setObjectName(QStringLiteral("cmd_limpiar"));
    // Placed as the window always had them; nothing fills or reads them.
    Cmd_Per = new QComboBox;
    Cmd_Per->setObjectName(QStringLiteral("Cmd_Per"));
    const auto valor = [](const char* nombre) {
        auto* l = new QLabel(QStringLiteral("0,0"));
        l->setObjectName(QString::fromLatin1(nombre));
        return l;
    };
    LbPromH = valor("LbPromH");
    LbPromL = valor("LbPromL");
    LbPromG = valor("LbPromG");

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(selector_->ui());
    arriba->addWidget(Frame_Taller);
    auto* resumen = new QHBoxLayout;
    resumen->addWidget(new QLabel(QStringLiteral("Período")));
    resumen->addWidget(Cmd_Per);
    resumen->addWidget(new QLabel(QStringLiteral("Promedio más alto :")));
    resumen->addWidget(LbPromH);
    resumen->addWidget(new QLabel(QStringLiteral("Promedio más bajo :")));
    resumen->addWidget(LbPromL);
    resumen->addWidget(new QLabel(QStringLiteral("Promedio general :")));
    resumen->addWidget(LbPromG);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Btn_Ace_Not);
    botones->addWidget(cmd_limpiar);
    botones->addWidget(Btn_Can_Not);
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(MSFlexGrid1, 1);
    v->addLayout(resumen);
    v->addLayout(botones);

    // activated fires only when the user picks an entry, so filling, clearing or deselecting these
    // lists from code does not run the handlers.
    connect(cb_tipo, &QComboBox::activated, this, &Form_Notas_Talleres::cb_tipo_Click);
    connect(cb_taller, &QComboBox::activated, this, &Form_Notas_Talleres::cb_taller_Click);
    connect(cmd_limpiar, &QPushButton::clicked, this, &Form_Notas_Talleres::cmd_limpiar_Click);
    connect(Btn_Ace_Not, &QPushButton::clicked, this, &Form_Notas_Talleres::Btn_Ace_Not_Click);
    connect(Btn_Can_Not, &QPushButton::clicked, this, &QWidget::close);
    connect(MSFlexGrid1, &platform::FlexGrid::cellClicked, this, [this] { MSFlexGrid1_Click(); });
    // Moving to another cell by any means commits the open box. By then the grid already points to
    // the new cell, which is why the edited one is remembered separately.
    connect(MSFlexGrid1, &platform::FlexGrid::currentCellChanged, this, [this] { Text1_Commit(); });
    // textEdited, unlike textChanged, is not emitted by setText(), so the correction made in
    // Text1_Change does not call it again.
    connect(Text1, &QLineEdit::textEdited, this, &Form_Notas_Talleres::Text1_Change);
    // The box would no longer cover its cell: dropped, as Escape does.
    for (QScrollBar* barra : {MSFlexGrid1->verticalScrollBar(), MSFlexGrid1->horizontalScrollBar()})
        connect(barra, &QScrollBar::valueChanged, this, [this] {
            if (editor_.abierto()) {
                editor_.descarta();
                Text1->hide();
            }
        });

    common::AtrapaEnVentana(this, [this] {
        selector_->Carga();
        for (const TipoTaller& t : TiposTaller(common::mainConnection()))
            cb_tipo->addItem(t.descTipo);
        // A combo box selects its first entry when items are added to an empty list; -1 leaves the
        // type unchosen until the user picks one.
        cb_tipo->setCurrentIndex(-1);
    });
}

data::CursoTaller Form_Notas_Talleres::cursoElegido() const
{
    const common::CursoSelector c = selector_->curso();
    return {c.agno, c.codEns, c.numGra, c.letra};
}

// Worked out anew on each call from the login and the course now selected, so the user's rights
// are looked up again when listing, opening and saving.
UsuarioTaller Form_Notas_Talleres::usuario() const
{
    const common::LoginState& l = common::loginState();
    return LeeUsuarioTaller(l.UsuarioActual, l.CargoUsuario, cursoElegido(), common::mainConnection());
}

// Keeps talleres_ and cb_taller in step: entry i of the list is talleres_[i], which
// cb_taller_Click relies on. Sorting or filtering one without the other would open the wrong
// workshop.
void Form_Notas_Talleres::cb_tipo_Click()
{
    common::AtrapaEnVentana(this, [this] {
        talleres_ = TalleresQuePuedeCalificar(usuario(), cursoElegido(), cb_tipo->currentText(), common::mainConnection());
        cb_taller->clear();
        for (const TallerItem& t : talleres_)
            cb_taller->addItem(t.nomTall);
        cb_taller->setCurrentIndex(-1);
    });
}

void Form_Notas_Talleres::cb_taller_Click()
{
    const int i = cb_taller->currentIndex();
    if (i < 0 || i >= int(talleres_.size()))
        return;
    try {
        FallaHojaTaller falla;
        // The type is kept with the sheet because saving needs the one it was built with.
        tipoHoja_ = cb_tipo->currentText();
        std::optional<HojaTaller> h =
                ConstruyeHojaTaller(usuario(), cursoElegido(), tipoHoja_, talleres_[size_t(i)], common::mainConnection(), falla);
        // No sheet means the selection was not enough to build one; the window goes back to its
        // starting state so nothing half chosen remains.
        if (!h) {
            faltanCamposTaller();
            cmd_limpiar_Click();
            return;
        }
        hoja_ = std::move(h);
        muestraHoja();
        // Locked while the sheet is open, since usuario() reads the course from the selector at
        // save time and must find the one the sheet belongs to. cmd_limpiar_Click unlocks both.
        selector_->ui()->setEnabled(false);
        Frame_Taller->setEnabled(false);
    } catch (const std::exception& e) {
        alertaAnomaliaTaller(e);
    }
}

// Draws hoja_ with n grade columns per period. With n = 4 there are 15 columns: 0 the hidden
// ciAlu, 1 the name, 2 a gap, 3 to 6 the first period, 7 its average, 8 a gap, 9 to 12 the second
// period, 13 its average and 14 the general one. celdaNota and recalcula repeat this arithmetic,
// so a column added here must be added there too.
void Form_Notas_Talleres::muestraHoja()
{
    const HojaTaller& h = *hoja_;
    const int n = h.n;
    platform::FlexGrid& g = *MSFlexGrid1;
    g.clear();
    g.setRows(int(h.filas.size()) + 1);
    g.setCols(2 * n + 7);
    g.setFixedRows(1);
    g.setFixedCols(0);
    // Zero width keeps ciAlu in the row without showing it.
    g.setColWidth(0, 0);
    g.setColWidth(1, 4000);
    g.setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c : {2, n + 4})
        g.setColWidth(c, 100);
    for (int c : {n + 3, 2 * n + 5, 2 * n + 6})
        g.setColWidth(c, 650);
    g.setTextMatrix(0, 1, QStringLiteral("Alumnos"));
    g.setTextMatrix(0, n + 3, QStringLiteral("Prom."));
    g.setTextMatrix(0, 2 * n + 5, QStringLiteral("Prom."));
    g.setTextMatrix(0, 2 * n + 6, QStringLiteral("P. Gen."));
    for (int k = 1; k <= n; ++k) {
        // Grade k of both periods gets the same heading: with n = 4, k = 1 fills columns 3 and 9.
        for (int c : {k + 2, n + 4 + k}) {
            g.setTextMatrix(0, c, QString::number(k));
            g.setColWidth(c, 450);
        }
    }
    for (size_t i = 0; i < h.filas.size(); ++i) {
        const FilaHojaTaller& f = h.filas[i];
        // Row 0 holds the headings, so filas[i] is drawn on row i + 1.
        const int r = int(i) + 1;
        g.setTextMatrix(r, 0, f.ciAlu);
        g.setTextMatrix(r, 1, f.texto);
        for (int k = 0; k < n; ++k) {
            g.setTextMatrix(r, k + 3, f.notas[0].value(k));
            g.setTextMatrix(r, n + 5 + k, f.notas[1].value(k));
        }
        g.setTextMatrix(r, n + 3, f.promedio[0]);
        g.setTextMatrix(r, 2 * n + 5, f.promedio[1]);
        g.setTextMatrix(r, 2 * n + 6, f.general);
    }
}

// Turns a grid cell into the period and slot of its grade, or nothing for headings, names, gaps
// and averages, or when no sheet is loaded. With n = 4, column 6 gives (0, 3) and column 10 gives
// (1, 1), while 7 and 8 give nothing. It decides which cells can be edited.
std::optional<std::pair<int, int>> Form_Notas_Talleres::celdaNota(int fila, int col) const
{
    if (!hoja_ || fila < 1 || fila > int(hoja_->filas.size()))
        return std::nullopt;
    const int n = hoja_->n;
    if (col >= 3 && col <= n + 2)
        return std::make_pair(0, col - 3);
    if (col >= n + 5 && col <= 2 * n + 4)
        return std::make_pair(1, col - n - 5);
    return std::nullopt;
}

// Common path for clicks and typed keys; cells that hold no grade are ignored.
void Form_Notas_Talleres::abreEditor(QChar tecla)
{
    const int fila = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    if (!celdaNota(fila, col))
        return;
    // The cell is remembered because the commit may run after the grid's current cell has moved.
    filaEditor_ = fila;
    colEditor_ = col;
    editor_.abre(MSFlexGrid1->textMatrix(fila, col), tecla);
    Text1->setFont(MSFlexGrid1->font());
    // The text comes from editor_, which has already taken the cell's content and the key into
    // account.
    Text1->setText(editor_.texto());
    Text1->setGeometry(MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(fila, col)));
    Text1->show();
    Text1->setFocus();
    muestraMensajesEditor();
}

// A click has no key of its own, so it passes a space to the same opening path.
void Form_Notas_Talleres::MSFlexGrid1_Click()
{
    abreEditor(QChar(u' '));
}

void Form_Notas_Talleres::MSFlexGrid1_KeyPress(QChar tecla)
{
    abreEditor(tecla);
}

void Form_Notas_Talleres::Text1_Change(const QString& texto)
{
    editor_.cambia(texto);
    // The editor may keep something other than what was typed; the box is rewritten only then,
    // since setText() moves the cursor to the end.
    if (Text1->text() != editor_.texto())
        Text1->setText(editor_.texto());
    muestraMensajesEditor();
}

// The editor only collects messages; they are taken from it and shown here, after opening,
// changing or committing.
void Form_Notas_Talleres::muestraMensajesEditor()
{
    for (const QString& m : editor_.tomaMensajes())
        platform::msgBox(m);
}

// Runs on Enter, on the up and down arrows, on each change of cell and before saving. When the
// editor returns no text, the sheet and the grid stay as they were.
void Form_Notas_Talleres::Text1_Commit()
{
    const std::optional<QString> escrito = editor_.confirma();
    Text1->hide();
    muestraMensajesEditor();
    if (!escrito)
        return;
    // Uses the remembered cell, not the current one. With n = 4, row 3 and column 10 write
    // filas[2].notas[1][1].
    if (const auto celda = celdaNota(filaEditor_, colEditor_)) {
        hoja_->filas[size_t(filaEditor_ - 1)].notas[celda->first][celda->second] = *escrito;
        MSFlexGrid1->setTextMatrix(filaEditor_, colEditor_, *escrito);
        recalcula();
    }
}

void Form_Notas_Talleres::Text1_Escape()
{
    editor_.descarta();
    Text1->hide();
    MSFlexGrid1->setFocus();
}

// Recomputes the whole sheet after a committed grade and copies only the three average columns to
// the grid. A grade lacking its decimals brings up a message, and the averages held by hoja_ are
// still copied afterwards.
void Form_Notas_Talleres::recalcula()
{
    try {
        RecalculaHojaTaller(*hoja_);
    } catch (const NotaTallerSinDecimales&) {
        platform::msgBox(QStringLiteral("Hay notas no válidas en la grilla. Revise y agregue los decimales que "
                                        "correspondan para continuar."),
                         platform::Icon::Critical, QStringLiteral("Faltan Decimales"));
    }
    const int n = hoja_->n;
    for (size_t i = 0; i < hoja_->filas.size(); ++i) {
        const FilaHojaTaller& f = hoja_->filas[i];
        MSFlexGrid1->setTextMatrix(int(i) + 1, n + 3, f.promedio[0]);
        MSFlexGrid1->setTextMatrix(int(i) + 1, 2 * n + 5, f.promedio[1]);
        MSFlexGrid1->setTextMatrix(int(i) + 1, 2 * n + 6, f.general);
    }
}

// Ends work on the sheet without saving: unlocks the selectors, blanks the grid, drops the box and
// discards hoja_. The course stays chosen, but type and workshop must be picked again.
void Form_Notas_Talleres::cmd_limpiar_Click()
{
    selector_->ui()->setEnabled(true);
    Frame_Taller->setEnabled(true);
    MSFlexGrid1->setRows(2);
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setTextMatrix(1, c, QString()), MSFlexGrid1->setTextMatrix(0, c, QString());
    // A name left in the list would name a workshop of whatever course is chosen next.
    cb_taller->clear();
    talleres_.clear();
    cb_tipo->setCurrentIndex(-1);
    editor_.descarta();
    Text1->hide();
    // With no sheet, celdaNota finds no grade cell, so clicks and keys on the blank grid open
    // nothing.
    hoja_.reset();
}

// Saves hoja_ and leaves the window locked on it, so the user can go on typing after a successful
// save.
void Form_Notas_Talleres::Btn_Ace_Not_Click()
{
    // A grade still in the box is the user's too.
    if (editor_.abierto())
        Text1_Commit();
    if (!hoja_) {
        faltanCamposTaller();
        cmd_limpiar_Click();
        return;
    }
    try {
        QString fuera;
        const std::optional<FallaHojaTaller> falla =
            GuardaHojaTaller(usuario(), tipoHoja_, *hoja_, common::mainConnection(), &fuera);
        // Missing fields clear the window, while any other failure shows its message and keeps the
        // sheet, so the typed grades can be corrected and saved again.
        if (falla && falla->faltanCampos) {
            faltanCamposTaller();
            cmd_limpiar_Click();
            return;
        }
        if (falla) {
            platform::msgBox(falla->mensaje, platform::Icon::Warning);
            return;
        }
        // Drawn again from hoja_, so the grid shows the sheet as it stands after the save. The
        // text in fuera is a notice about a save that went through, not a failure.
        muestraHoja();
        if (!fuera.isEmpty())
            platform::msgBox(fuera, platform::Icon::Warning);
    } catch (const std::exception& e) {
        alertaAnomaliaTaller(e);
    }
}

// Returning true consumes a key and returning false lets the box handle it, as ordinary characters
// must. Other events, and keys not handled here, go on to QWidget.
bool Form_Notas_Talleres::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    if (objeto == Text1) {
        switch (k->key()) {
        case Qt::Key_Escape:
            Text1_Escape();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Text1_Commit();
            MSFlexGrid1->setFocus();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up: {
            // Committed before the row changes, so the grade goes to the cell it was typed in.
            Text1_Commit();
            MSFlexGrid1->setFocus();
            const int fila = MSFlexGrid1->row() + (k->key() == Qt::Key_Down ? 1 : -1);
            // Row 0 is the heading: with three students rows() is 4 and the arrows stay within 1
            // to 3.
            if (fila >= 1 && fila < MSFlexGrid1->rows())
                MSFlexGrid1->setRow(fila);
            return true;
        }
        default:
            return false;
        }
    }
    // Only printable characters open the box; arrows, Tab and the like carry no printable text and
    // keep their usual effect on the grid.
    if (objeto == MSFlexGrid1 && !k->text().isEmpty() && k->text()[0].isPrint()) {
        MSFlexGrid1_KeyPress(k->text()[0]);
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace kalmeo::academic
