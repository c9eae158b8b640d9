/*
 * Shows the folio ranges of one desk in a grid and passes each change on to the range functions
 * with the connection common::ConexionBD. The desk comes from the combo's text, and the range
 * being changed comes from the grid's current row, so the grid is itself the working state. Insert
 * and change share one entry frame, whose title decides what accepting does. After an accepted
 * entry, and after a delete or switch that did not throw, the list is loaded again through
 * Command1_Click. Exceptions are caught in the handlers that reach the database and reported with
 * the name of the step.
 */
#include "finance/cashdesk/ui/form_cajas_mantencion.h"

#include "common/conexion.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "finance/cashdesk/cajas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::Icon;

namespace {

// Returns the same pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <typename W>
W* conNombreMantencion(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// The grid's columns as LlenaGrillaRecordset lays them out: "Nº" first.
constexpr int kColActivo = 4;
// The two folio columns identify a range for change, delete and switch; a different column order
// in the query behind the grid would make filaActual read other values.
constexpr int kColInicial = 2;
constexpr int kColFinal = 3;

}  // namespace

// Builds the window, connects the buttons and fills the desk combo. A database failure while
// filling it is reported and the window still opens.
Form_cajas_mantencion::Form_cajas_mantencion(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_cajas_mantencion"));
    setWindowTitle(QStringLiteral("Mantencion de cajas"));
    cb_cajas = conNombreMantencion(new QComboBox, "cb_cajas");
    // Editable, so a desk that is not in the list can be typed; caja() works from the text and not
    // from the selected index.
    cb_cajas->setEditable(true);
    Command1 = conNombreMantencion(new QPushButton(QStringLiteral("Ver")), "Command1");
    auto* fraCajas = new QGroupBox(QStringLiteral("Cajas"));
    auto* sel = new QHBoxLayout(fraCajas);
    sel->addWidget(new QLabel(QStringLiteral("Seleccione caja:")));
    sel->addWidget(cb_cajas);
    sel->addWidget(Command1);

    grid_cajas = conNombreMantencion(new platform::FlexGrid, "grid_cajas");
    cmd_insertar = conNombreMantencion(new QPushButton(QStringLiteral("Insertar")), "cmd_insertar");
    cmd_modificar = conNombreMantencion(new QPushButton(QStringLiteral("Modificar")), "cmd_modificar");
    cmd_eliminar = conNombreMantencion(new QPushButton(QStringLiteral("Eliminar")), "cmd_eliminar");
    Command5 = conNombreMantencion(new QPushButton(QStringLiteral("Salir")), "Command5");
    Frame_cajas = conNombreMantencion(new QGroupBox, "Frame_cajas");
    txt_folio_inicial = conNombreMantencion(new QLineEdit, "txt_folio_inicial");
    txt_folio_final = conNombreMantencion(new QLineEdit, "txt_folio_final");
    common::LimitaCaja(txt_folio_inicial, 9);
    common::LimitaCaja(txt_folio_final, 9);
    cmd_aceptar = conNombreMantencion(new QPushButton(QStringLiteral("Aceptar")), "cmd_aceptar");
    cmd_cancelar = conNombreMantencion(new QPushButton(QStringLiteral("Cancelar")), "cmd_cancelar");
    auto* entrada = new QFormLayout(Frame_cajas);
    entrada->addRow(QStringLiteral("Folio inicial"), txt_folio_inicial);
    entrada->addRow(QStringLiteral("Folio final"), txt_folio_final);
    entrada->addRow(cmd_aceptar, cmd_cancelar);
    // An explicit hide keeps the frame closed when the window itself is shown; inserting or
    // changing opens it.
    Frame_cajas->hide();

    auto* fraRangos = new QGroupBox(QStringLiteral("Rango de folios de cajas"));
    auto* rangos = new QVBoxLayout(fraRangos);
    rangos->addWidget(grid_cajas);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cmd_insertar, cmd_modificar, cmd_eliminar, Command5})
        botones->addWidget(b);
    rangos->addLayout(botones);
    rangos->addWidget(Frame_cajas);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(fraCajas);
    todo->addWidget(fraRangos);

    connect(Command1, &QPushButton::clicked, this, &Form_cajas_mantencion::Command1_Click);
    connect(cmd_insertar, &QPushButton::clicked, this, &Form_cajas_mantencion::cmd_insertar_Click);
    connect(cmd_modificar, &QPushButton::clicked, this, &Form_cajas_mantencion::cmd_modificar_Click);
    connect(cmd_aceptar, &QPushButton::clicked, this, &Form_cajas_mantencion::cmd_aceptar_Click);
    // Cancelling leaves the typed text in place, which does no harm because both ways of opening
    // the frame set the two boxes again.
    connect(cmd_cancelar, &QPushButton::clicked, Frame_cajas, &QWidget::hide);
    connect(cmd_eliminar, &QPushButton::clicked, this, &Form_cajas_mantencion::cmd_eliminar_Click);
    connect(grid_cajas, &platform::FlexGrid::cellDoubleClicked, this, &Form_cajas_mantencion::grid_cajas_DblClick);
    connect(Command5, &QPushButton::clicked, this, &QWidget::close);

    // With four columns, index kColActivo does not exist yet, so filaActual refuses each row until
    // a list has been loaded.
    grid_cajas->setCols(4);
    try {
        for (const qint64 n : CajasAntiguas(*common::ConexionBD))
            cb_cajas->addItem(QStringLiteral("Caja %1").arg(n));
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_cajas_mantencion.Form_Load"));
    }
    // Set after the try block, so it applies even when the desks could not be read: an editable
    // combo accepts text that is not among its items.
    cb_cajas->setCurrentText(QStringLiteral("Caja 1"));
}

qint64 Form_cajas_mantencion::caja() const
{
    return NumeroCajaAntigua(cb_cajas->currentText());
}

// Reads the range of the current row and returns false when there is none to act on: the header
// row 0, a row past the end, a grid without the loaded columns, or a folio that is not a whole
// number. A row with "100" and "250" gives inicial 100 and final_ 250. The outputs may be
// overwritten even when the result is false, so callers must check it first.
bool Form_cajas_mantencion::filaActual(qint64& inicial, qint64& final_) const
{
    const int fila = grid_cajas->row();
    if (fila < 1 || fila >= grid_cajas->rows() || grid_cajas->cols() <= kColActivo)
        return false;
    bool ok1 = false, ok2 = false;
    inicial = grid_cajas->textMatrix(fila, kColInicial).toLongLong(&ok1);
    final_ = grid_cajas->textMatrix(fila, kColFinal).toLongLong(&ok2);
    return ok1 && ok2;
}

void Form_cajas_mantencion::Command1_Click()
{
    try {
        // The query runs before the grid is cleared, so a failure here leaves the previous list on
        // screen.
        const platform::RecordSet rs = RangosCajaAntigua(caja(), *common::ConexionBD);
        grid_cajas->clear();
        grid_cajas->setRows(2);
        // Two columns are fewer than filaActual requires, so a desk without ranges leaves nothing
        // that can be changed, deleted or switched.
        grid_cajas->setCols(2);
        if (rs.isEmpty())
            return;
        common::LlenaGrillaRecordset(*grid_cajas, rs);
        // The last column is hidden by its zero width but still filled: grid_cajas_DblClick reads
        // the row's desk number from it.
        grid_cajas->setColWidth(grid_cajas->cols() - 1, 0);
        // Paints the active ranges green, leaving out the header row and the "Nº" column.
        for (int f = 1; f < grid_cajas->rows(); ++f)
            if (grid_cajas->textMatrix(f, kColActivo) == QLatin1String("SI"))
                for (int c = 1; c < grid_cajas->cols(); ++c)
                    grid_cajas->setCellBackColor(f, c, QColor(0, 255, 0));
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_cajas_mantencion.Command1_Click"));
    }
}

void Form_cajas_mantencion::cmd_insertar_Click()
{
    txt_folio_inicial->clear();
    txt_folio_final->clear();
    // The title is also the mode: cmd_aceptar_Click compares it with this exact text, so both
    // places must change together or an insert would be handled as a change.
    Frame_cajas->setTitle(QStringLiteral("Ingresar Caja"));
    Frame_cajas->show();
}

void Form_cajas_mantencion::cmd_modificar_Click()
{
    qint64 ini = 0, fin = 0;
    if (!filaActual(ini, fin))
        return;
    txt_folio_inicial->setText(QString::number(ini));
    txt_folio_final->setText(QString::number(fin));
    Frame_cajas->setTitle(QStringLiteral("Modificar Caja"));
    Frame_cajas->show();
}

// Saves the entry frame as an insert or a change. A rejection or an exception leaves the frame
// open with the typed text, so the user can correct it and accept again.
void Form_cajas_mantencion::cmd_aceptar_Click()
{
    const bool ingreso = Frame_cajas->title() == QLatin1String("Ingresar Caja");
    Rechazo rechazo;
    try {
        if (ingreso) {
            rechazo = InsertaRangoAntiguo(caja(), txt_folio_inicial->text(), txt_folio_final->text(),
                                          *common::ConexionBD);
        } else {
            qint64 ini = 0, fin = 0;
            if (!filaActual(ini, fin))
                return;
            // The grid still shows the stored values, so {ini, fin} tells which range to change
            // while the two boxes carry the new limits.
            rechazo = ModificaRangoAntiguo(caja(), {ini, fin}, txt_folio_inicial->text(), txt_folio_final->text(),
                                           *common::ConexionBD);
        }
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_cajas_mantencion.cmd_aceptar_Click"));
        return;
    }
    if (rechazo) {
        platform::dialogs().message(*rechazo);
        return;
    }
    Frame_cajas->hide();
    // Reloads before the message, so the list behind it already shows the saved range.
    Command1_Click();
    platform::msgBox(ingreso ? QStringLiteral("La caja ha sido agregada satisfactoriamente")
                             : QStringLiteral("La caja ha sido modificada satisfactoriamente"),
                     Icon::Information);
}

void Form_cajas_mantencion::cmd_eliminar_Click()
{
    qint64 ini = 0, fin = 0;
    if (!filaActual(ini, fin))
        return;
    Rechazo rechazo;
    try {
        rechazo = EliminaRangoAntiguo(caja(), {ini, fin}, *common::ConexionBD);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_cajas_mantencion.cmd_eliminar_Click"));
        return;
    }
    // Reloads even after a rejection, so the grid shows what is stored now.
    Command1_Click();
    if (rechazo)
        platform::dialogs().message(*rechazo);
    else
        platform::msgBox(QStringLiteral("La caja a sido eliminada satisfactoriamente"), Icon::Information);
}

// Switches the active state of the double-clicked range. The new state comes back in activado, and
// only an activation is announced; after a deactivation the missing green is the sign.
void Form_cajas_mantencion::grid_cajas_DblClick()
{
    qint64 ini = 0, fin = 0;
    if (!filaActual(ini, fin))
        return;
    // Taken from the row and not from the combo, whose text may have changed since the list was
    // loaded. It must be read before Command1_Click rebuilds the grid, as must ini and fin, which
    // the final message still uses.
    const qint64 deLaFila = grid_cajas->textMatrix(grid_cajas->row(), grid_cajas->cols() - 1).toLongLong();
    bool activado = false;
    Rechazo rechazo;
    try {
        rechazo = CambiaActivoRangoAntiguo(deLaFila, {ini, fin}, activado, *common::ConexionBD);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_cajas_mantencion.grid_cajas_DblClick"));
        return;
    }
    Command1_Click();
    if (rechazo)
        platform::dialogs().message(*rechazo);
    else if (activado)
        platform::msgBox(QStringLiteral("La caja %1 con rango de folios de %2 hasta %3 a sido activada")
                             .arg(cb_cajas->currentText())
                             .arg(ini)
                             .arg(fin));
}

}  // namespace kalmeo::finance
