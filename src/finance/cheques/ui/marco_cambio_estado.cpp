/*
 * Changes the state of one cheque picked in a window's grid. Opening the frame copies the row into
 * labels and keeps its index; choosing another state enables the change button; confirming calls
 * the change function of the profile and writes the outcome into the same row. That row must
 * therefore keep its place in the grid while the frame is open. The abierto signal tells the
 * window when to lock and unlock the rest of its controls.
 */
#include "finance/cheques/ui/marco_cambio_estado.h"

#include "common/lookups.h"
#include "common/ui/centrado.h"
#include "finance/cheques/estados_cheques.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace kalmeo::finance {

namespace {

// Returns the pointer with its own type, so a control can be created, named and stored in one
// expression.
template <typename T>
T* conNombreMarco(T* w, const char* nombre)
{
    w->setObjectName(QLatin1String(nombre));
    return w;
}

void muestraFallaMarco(const platform::DbError& e)
{
    platform::msgBox(QStringLiteral("Anomalía: %1\nMotivo : %2").arg(e.nativeCode()).arg(e.message()),
                     platform::Icon::Critical, QStringLiteral("ANOMALÍA"));
}

}  // namespace

// Builds the controls without touching the database; the state box stays empty until llenaEstados
// runs.
MarcoCambioEstado::MarcoCambioEstado(PerfilCambioEstado perfil, platform::FlexGrid* grilla, QWidget* parent,
                                     ColumnasCambioEstado columnas)
    : QGroupBox(parent), perfil_(perfil), grilla_(grilla), col_(columnas)
{
    setObjectName(QStringLiteral("frame_cheques"));
    lbl_cta_cte = conNombreMarco(new QLabel(this), "lbl_cta_cte");
    lbl_numero_cheque = conNombreMarco(new QLabel(this), "lbl_numero_cheque");
    lbl_monto = conNombreMarco(new QLabel(this), "lbl_monto");
    lbl_fecha = conNombreMarco(new QLabel(this), "lbl_fecha");
    lbl_estado = conNombreMarco(new QLabel(this), "lbl_estado");
    lbl_datos = conNombreMarco(new QLabel(this), "lbl_datos");
    cb_estado = conNombreMarco(new QComboBox(this), "cb_estado");
    cb_datos = conNombreMarco(new QComboBox(this), "cb_datos");
    cmd_CambiarEstado = conNombreMarco(new QPushButton(QStringLiteral("Cambiar"), this), "cmd_CambiarEstado");
    cmd_Salir = conNombreMarco(new QPushButton(QStringLiteral("Salir"), this), "cmd_Salir");
    // Editable, so a company or reason that is not in the list can be typed.
    cb_datos->setEditable(true);
    // The states are read after the frame is built; the boxes follow their longest entry.
    for (QComboBox* c : {cb_estado, cb_datos})
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // Two pairs a row, so that the frame, below its window's grid, leaves the grid its rows.
    auto* l = new QGridLayout(this);
    const char* etiquetas[] = {"Cuenta Corriente:", "Nro Cheque:", "Monto:", "Fecha:", "Estado:"};
    QLabel* valores[] = {lbl_cta_cte, lbl_numero_cheque, lbl_monto, lbl_fecha, lbl_estado};
    // Row i / 2, with the label in column 0 or 2 and the value to its right: "Fecha:" (i = 3) goes
    // to row 1, columns 2 and 3, and "Estado:" (i = 4) to row 2, columns 0 and 1.
    for (int i = 0; i < 5; ++i) {
        l->addWidget(new QLabel(QString::fromUtf8(etiquetas[i]), this), i / 2, (i % 2) * 2);
        l->addWidget(valores[i], i / 2, (i % 2) * 2 + 1);
    }
    l->addWidget(new QLabel(QStringLiteral("Cambiar estado a:"), this), 3, 0);
    l->addWidget(cb_estado, 3, 1);
    l->addWidget(lbl_datos, 3, 2);
    l->addWidget(cb_datos, 3, 3);
    l->addWidget(cmd_CambiarEstado, 4, 1);
    l->addWidget(cmd_Salir, 4, 3);
    lbl_datos->hide();
    cb_datos->hide();
    // An explicit hide keeps the frame out of sight when its window is shown; only abre brings it
    // up.
    hide();

    // activated fires for the user's choices only, so llenaEstados and abre can fill or move the
    // box without running the handler.
    connect(cb_estado, &QComboBox::activated, this, [this] { cb_estado_Click(); });
    connect(cmd_CambiarEstado, &QPushButton::clicked, this, [this] { cmd_CambiarEstado_Click(); });
    connect(cmd_Salir, &QPushButton::clicked, this, [this] { cmd_Salir_Click(); });
}

void MarcoCambioEstado::llenaEstados()
{
    cb_estado->clear();
    auto& cn = common::mainConnection();
    if (perfil_ == PerfilCambioEstado::Cobro) {
        for (const EstadoCobro& e : EstadosCobro(cn))
            cb_estado->addItem(e.descripcion);
        // Adding items to an empty box selects the first one; this undoes it, so that no
        // collection state looks chosen. The follow-up box needs no such step because abre selects
        // the state of the row.
        cb_estado->setCurrentIndex(-1);
    } else {
        cb_estado->addItems(EstadosSeguimiento(cn));
    }
}

void MarcoCambioEstado::abre(int fila)
{
    // Row 0 is not accepted, nor is a row without a folio in column 1. The range is tested first,
    // so the cell is read only for a row the grid has.
    if (fila < 1 || fila >= grilla_->rows() || grilla_->textMatrix(fila, 1).trimmed().isEmpty())
        return;
    fila_ = fila;
    const std::pair<QLabel*, int> valores[] = {
        {lbl_cta_cte, col_.ctaCte}, {lbl_numero_cheque, col_.numero}, {lbl_monto, col_.monto}, {lbl_fecha, col_.fecha}};
    for (const auto& [etiqueta, col] : valores)
        etiqueta->setText(grilla_->textMatrix(fila, col));
    lbl_estado->setText(grilla_->textMatrix(fila, col_.estado));
    if (perfil_ == PerfilCambioEstado::Seguimiento) {
        // A state that is not in the list gives -1 and leaves the box without a selection.
        cb_estado->setCurrentIndex(cb_estado->findText(lbl_estado->text()));
        lbl_datos->hide();
        cb_datos->hide();
    }
    // Stays disabled until cb_estado_Click sees a state other than the one in lbl_estado.
    cmd_CambiarEstado->setEnabled(false);
    show();
    emit abierto(true);
    creceVentana();
}

void MarcoCambioEstado::creceVentana()
{
    // The window was sized without the frame: it grows, within its work area, to show it whole.
    if (QWidget* ventana = parentWidget())
        common::CreceDentroDelArea(ventana);
}

void MarcoCambioEstado::cb_estado_Click()
{
    const QString elegido = cb_estado->currentText();
    if (elegido == lbl_estado->text())
        return;
    if (perfil_ == PerfilCambioEstado::Seguimiento) {
        const bool factoring = elegido == QLatin1String("Factoring");
        const bool devuelto = elegido == QLatin1String("Devuelto");
        lbl_datos->setVisible(factoring || devuelto);
        cb_datos->setVisible(factoring || devuelto);
        if (factoring || devuelto) {
            lbl_datos->setText(factoring ? QStringLiteral("Factoring") : QStringLiteral("Motivo"));
            cb_datos->clear();
            try {
                auto& cn = common::mainConnection();
                cb_datos->addItems(factoring ? EmpresasFactoring(cn) : MotivosDevolucion(cn));
            } catch (const platform::DbError& e) {
                // A failed read is told and the frame goes on: the list stays empty, but the box
                // still accepts typed text.
                muestraFallaMarco(e);
            }
            // The first item would otherwise be selected, and the user could confirm a company or
            // reason never chosen.
            cb_datos->setCurrentIndex(-1);
            cb_datos->setEditText(QString());
        }
        // The picker may have just appeared or become wider, so the window is measured again.
        creceVentana();
    }
    cmd_CambiarEstado->setEnabled(true);
}

// The checks go from cheapest to final: a state chosen, its company or reason present, the user's
// yes, and only then the change itself. The grid is written after the change function returns, so
// an exception thrown there leaves the row as it was.
void MarcoCambioEstado::cmd_CambiarEstado_Click()
{
    const QString destino = cb_estado->currentText();
    if (destino.isEmpty()) {
        platform::dialogs().message(SinEstadoElegido());
        cmd_Salir_Click();
        return;
    }
    // A company or a reason missing is said before the question, not after the user said yes.
    if (perfil_ == PerfilCambioEstado::Seguimiento) {
        if (const auto falta = FaltaDatoSeguimiento(destino, cb_datos->currentText())) {
            platform::dialogs().message(*falta);
            // The frame stays open here, so the missing company or reason can be filled in and the
            // change tried again.
            return;
        }
    }
    // An answer other than Yes closes the frame and changes nothing.
    if (platform::dialogs().message(PreguntaCambioEstado(destino)) != platform::Answer::Yes) {
        cmd_Salir_Click();
        return;
    }
    // The folio comes from the grid and not from a label; column 1 has to hold it even when the
    // window does not show that column.
    const qint64 folio = grilla_->textMatrix(fila_, 1).toLongLong();
    auto& cn = common::mainConnection();
    if (perfil_ == PerfilCambioEstado::Cobro) {
        // The change function asks its own questions through this callback; a cancelled input
        // reaches it as an empty string.
        const ResultadoCambioEstado r = CambiaEstadoCheque(
            {folio, lbl_estado->text(), destino},
            [](const platform::InputRequest& pregunta) { return platform::dialogs().input(pregunta).value_or(QString()); },
            cn);
        for (const platform::MessageRequest& m : r.avisos)
            platform::dialogs().message(m);
        // Without a change the frame stays open, with the label and the row untouched.
        if (!r.cambiado)
            return;
        lbl_estado->setText(destino);
        grilla_->setTextMatrix(fila_, col_.estado, destino);
        cmd_Salir_Click();
        platform::dialogs().message(CambioDeEstadoHecho(lbl_numero_cheque->text(), lbl_cta_cte->text(), destino, {}));
        return;
    }
    // The three values as the grid shows them now go along with the request, so the change starts
    // from what the user was looking at.
    const SeguimientoVisto visto{grilla_->textMatrix(fila_, col_.estado), grilla_->textMatrix(fila_, col_.factoring),
                                 grilla_->textMatrix(fila_, col_.devuelto)};
    const ResultadoSeguimiento r = CambiaSeguimientoCheque({folio, destino, cb_datos->currentText(), visto}, cn);
    if (r.aviso)
        platform::dialogs().message(*r.aviso);
    if (r.cambiado || r.ahora) {
        // Values returned in r.ahora win over the requested ones, and they refresh the row even
        // when nothing was changed. Without them the row takes the chosen state and the company
        // and reason of the result.
        const SeguimientoVisto ahora = r.ahora.value_or(SeguimientoVisto{destino, r.factoring, r.devuelto});
        lbl_estado->setText(ahora.estado);
        grilla_->setTextMatrix(fila_, col_.estado, ahora.estado);
        grilla_->setTextMatrix(fila_, col_.factoring, ahora.factoring);
        grilla_->setTextMatrix(fila_, col_.devuelto, ahora.devuelto);
    }
    if (r.cierraMarco)
        cmd_Salir_Click();
    // The detail of the message is the company, or the return reason when there is no company.
    if (r.cambiado)
        platform::dialogs().message(CambioDeEstadoHecho(lbl_numero_cheque->text(), lbl_cta_cte->text(), destino,
                                                        r.factoring.isEmpty() ? r.devuelto : r.factoring));
}

// The common way out, after a change as well as after a refusal: besides hiding the frame, the
// signal gives the window its controls back.
void MarcoCambioEstado::cmd_Salir_Click()
{
    hide();
    emit abierto(false);
}

}  // namespace kalmeo::finance
