// The plan corrections of the payment window: "Recalcular Mensualidad", "Documentar con 10
// cheques", key "b" in the detail grid, and the 2009 five-per-cent tools that administrators find
// under "Descuento 5%". The operations are in finance/ledger/correcciones_plan.h; here they are asked
// for, shown and followed by the reload.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/archivo_log.h"
#include "finance/cashdesk/ui/ventana_pago.h"
#include "finance/ledger/correcciones_plan.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace kalmeo::finance {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::MessageRequest;

namespace {

// True only when the operator presses OK, so the callers can treat every other answer as a refusal
// and return before they touch the database.
bool confirma(const QString& texto)
{
    return platform::dialogs().message(
               MessageRequest{texto, QStringLiteral("ADVERTENCIA"), Icon::Critical, Buttons::OkCancel, {}}) == Answer::Ok;
}

// Shows the messages one by one in their stored order, then writes the log lines. An empty log
// path skips the log lines only, since the messages have been shown by then.
void muestra(const Avisos& avisos)
{
    for (const auto& m : avisos.mensajes)
        platform::dialogs().message(m);
    if (common::logFilePath().isEmpty())
        return;
    for (const auto& l : avisos.lineasLog)
        common::Log_AddAnotacion(l, true);
}

// The rejection comes before the notices. Callers may pass a result that a failed operation never
// assigned; it is then shown as it was constructed.
void muestra(const ResultadoCorreccion& r)
{
    if (r.rechazo)
        platform::dialogs().message(*r.rechazo);
    muestra(r.avisos);
}

}  // namespace

// Wires the two existing buttons and builds the 5% menu. The buttons, the layout herramientas_ and
// perfil_ must be ready before this runs, because the visibility set at the end is read from
// perfil_ once, here.
void VentanaPago::conectaCorrecciones()
{
    connect(Btn_Recalcula, &QPushButton::clicked, this, [this] { Btn_Recalcula_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });

    Btn_CincoPorCiento = new QToolButton;
    Btn_CincoPorCiento->setObjectName(QStringLiteral("Btn_CincoPorCiento"));
    Btn_CincoPorCiento->setText(QStringLiteral("Descuento 5%"));
    Btn_CincoPorCiento->setPopupMode(QToolButton::InstantPopup);
    // As wide as the buttons above it, its text and arrow whole.
    Btn_CincoPorCiento->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* menu = new QMenu(Btn_CincoPorCiento);
    // The inner lambda copies the member pointer f, because it runs long after this helper has
    // returned. The outer one may capture by reference, as it is called only within this method.
    auto accion = [&](const char* nombre, const QString& texto, void (VentanaPago::*f)()) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nombre));
        connect(a, &QAction::triggered, this, [this, f] { (this->*f)(); });
    };
    accion("mnuAplicaCincoPorCiento", QStringLiteral("Aplicar 5% al apoderado"), &VentanaPago::AplicaCincoPorCiento);
    accion("mnuGeneraMasivoCincoPorCiento", QStringLiteral("Generación masiva de 5%"),
           &VentanaPago::GeneraMasivoCincoPorCiento);
    accion("mnuRevierteMasivoCincoPorCiento", QStringLiteral("Revertir 5%"), &VentanaPago::RevierteMasivoCincoPorCiento);
    Btn_CincoPorCiento->setMenu(menu);
    // Takes the place right after Command9. Were Command9 not in this layout, indexOf would give
    // -1 and the button would go to the front.
    herramientas_->insertWidget(herramientas_->indexOf(Command9) + 1, Btn_CincoPorCiento);
    // Only administrators are offered the tools; each one checks the finance right again.
    Btn_CincoPorCiento->setVisible(perfil_.herramientasPlan && common::loginState().CargoUsuario == QLatin1String("#ADM#"));
    Btn_Recalcula->setVisible(perfil_.herramientasPlan);
    Command9->setVisible(perfil_.herramientasPlan);
}

// Two conditions decide: no receipt on screen, and for the plan buttons a school other than "none"
// too. With "none" and no receipt, Btn_Recalcula and Command9 are off while the 5% menu stays on.
// isHidden() reads the frame's own flag, so the answer holds even while the window itself is not
// on screen.
void VentanaPago::habilitaHerramientasPlan()
{
    // A plan rewritten under a receipt being issued would leave the receipt charging what the plan
    // no longer holds.
    const bool sinBoleta = Frame_Emision->isHidden();
    const bool conPlan = sinBoleta && colegio() != QLatin1String("none");
    Btn_Recalcula->setEnabled(conPlan);
    Command9->setEnabled(conPlan);
    // The mass tools need no guardian.
    Btn_CincoPorCiento->setEnabled(sinBoleta);
}

// Disabling a frame disables all the widgets inside it, so this blocks the window's working area
// while a correction runs. Recarga switches the frames back on.
void VentanaPago::marcosTrabajo(bool habilitados)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Frame_Apoderado, Frame_Alumnos, Frame_Detalle, Frame_Colegio,
                                                      Frame_Anno, Frame_Info, Frame_Botones})
        w->setEnabled(habilitados);
}

// Rebuilds the window from the database after a correction, keeping the selected student. The
// student is read first because the grid that holds the selection is refilled further down, and
// the row is restored before the detail is loaded.
void VentanaPago::Recarga()
{
    const QString alumno = runAlumno();
    RellenaColegios();
    ImageCombo2->update();
    IniciaGrillaMens();
    CargaMensualidades();
    IniciaGrillaAlumnos();
    CargaAlumnos();
    // Skips the header row and the last row: with 5 rows, rows 1 to 3 are compared. If the student
    // is no longer listed, the row stays where the load left it.
    for (int fila = 1; fila < Grilla->rows() - 1; ++fila)
        if (Grilla->textMatrix(fila, 0) == alumno)
            Grilla->setRow(fila);
    IniciaGrillaDtll();
    IniciaGrillaBlta();
    CargaDetalleMensualidad();
    ReiniciaSeleccion();
    CargaDescuentos();
    // An exception in any step above skips this line, which is why handlers that disabled the
    // frames enable them again themselves.
    marcosTrabajo(true);
}

void VentanaPago::Btn_Recalcula_Click()
{
    if (!confirma(QStringLiteral("¿Esta seguro que desea recalcular la mensualidad del apoderado?")))
        return;
    marcosTrabajo(false);
    ResultadoCorreccion r;
    // A failure inside atrapa leaves r as constructed and execution goes on, so the reload below
    // happens whether or not the recalculation worked.
    atrapa("Btn_Recalcula_Click", [&] { r = RecalculaMensualidad(Text2->text().trimmed(), anno(), *common::ConexionBD); });
    muestra(r);
    atrapa("Btn_Recalcula_Click", [this] { Recarga(); });
    // Repeats what a complete Recarga has done; it matters when the reload failed halfway and
    // would otherwise leave the window disabled.
    marcosTrabajo(true);
}

void VentanaPago::Command9_Click()
{
    if (!confirma(QStringLiteral("¿Esta seguro que desea documentar con 10 cheques?")))
        return;
    ResultadoCorreccion r;
    atrapa("Command9_Click", [&] { r = DocumentaDiezCheques(Text2->text().trimmed(), anno(), *common::ConexionBD, perfil_.diezCheques);
    });
    muestra(r);
    atrapa("Command9_Click", [this] { Recarga(); });
}

// Deletes the instalment of the current detail row. The right is checked first, then the row, then
// the folio, and each test returns before anything is written.
void VentanaPago::EliminaMensualidad()
{
    // A right that could not be read was told as the failure it was: not as a missing right too.
    std::optional<bool> puede;
    // Three outcomes: no value when the query failed, false when the right is missing, true when
    // it is held. Only false brings up the privilege message.
    atrapa("EliminaMensualidad", [&] { puede = PuedeBorrarMensualidades(*common::ConexionBD); });
    if (!puede)
        return;
    if (!*puede) {
        platform::dialogs().message(MessageRequest{QStringLiteral("Ud. no tiene privilegios para borrar las mensualidades"),
                                                   {}, Icon::Information, Buttons::Ok, {}});
        return;
    }
    // Row 0 is the header and rows past the loaded details hold no instalment: with 3 details,
    // only rows 1 to 3 pass.
    const int fila = GrillaDtll->row();
    if (fila < 1 || fila > static_cast<int>(detalles_.size()))
        return;
    // toLongLong gives 0 for an empty or non-numeric cell, so the zero test below stops those as
    // well.
    const Folio folio = GrillaDtll->textMatrix(fila, 0).toLongLong();
    if (folio == 0)
        return;
    ResultadoCorreccion r;
    // The finance:: prefix is required: inside the class the plain name finds this method, which
    // hides the free function.
    atrapa("EliminaMensualidad", [&] { r = finance::EliminaMensualidad(folio, Text2->text().trimmed(), *common::ConexionBD); });
    muestra(r);
    atrapa("EliminaMensualidad", [this] { Recarga(); });
}

void VentanaPago::AplicaCincoPorCiento()
{
    if (!confirma(QStringLiteral("¿Esta seguro que desea aplicar el 5% a la mensualidad del apoderado?")))
        return;
    marcosTrabajo(false);
    ResultadoCorreccion r;
    atrapa("AplicaCincoPorCiento",
           [&] { r = finance::AplicaCincoPorCiento(Text2->text().trimmed(), anno(), *common::ConexionBD); });
    muestra(r);
    atrapa("AplicaCincoPorCiento", [this] { Recarga(); });
    marcosTrabajo(true);
}

// The finance right is checked before the guardians are listed, and the list is read before the
// question so that the question can state how many will be affected.
void VentanaPago::GeneraMasivoCincoPorCiento()
{
    if (auto r = RechazoSinAccesoFinanzas()) {
        platform::dialogs().message(*r);
        return;
    }
    QStringList apoderados;
    atrapa("GeneraMasivoCincoPorCiento", [&] { apoderados = ApoderadosGeneraCincoPorCiento(*common::ConexionBD); });
    if (!confirma(QStringLiteral("Se aplicará el 5% del año %1 a %2 apoderado(s). ¿Desea continuar?")
                      .arg(AnnoCincoPorCiento())
                      .arg(apoderados.size())))
        return;
    RecorreCincoPorCiento("GeneraMasivoCincoPorCiento", QStringLiteral("Generación de Masivo de 5%"), apoderados,
                          GeneraCincoPorCientoApoderado);
}

void VentanaPago::RevierteMasivoCincoPorCiento()
{
    if (auto r = RechazoSinAccesoFinanzas()) {
        platform::dialogs().message(*r);
        return;
    }
    QStringList apoderados;
    atrapa("RevierteMasivoCincoPorCiento", [&] { apoderados = ApoderadosRevierteCincoPorCiento(*common::ConexionBD); });
    if (!confirma(QStringLiteral("Se quitará el 5% del año %1 a todos los alumnos y se recalculará el plan de %2 "
                                 "apoderado(s). ¿Desea continuar?")
                      .arg(AnnoCincoPorCiento())
                      .arg(apoderados.size())))
        return;
    // Set last in the lambda, so it is true only if both the removal and the second listing
    // succeeded. Otherwise no plan is recalculated.
    bool quitado = false;
    atrapa("RevierteMasivoCincoPorCiento", [&] {
        QuitaCincoPorCiento(*common::ConexionBD);
        // The first list served only for the count in the question; the run uses the one read
        // after the removal.
        apoderados = ApoderadosRevierteCincoPorCiento(*common::ConexionBD);
        quitado = true;
    });
    if (!quitado)
        return;
    RecorreCincoPorCiento("RevierteMasivoCincoPorCiento", QStringLiteral("Revertir 5%"), apoderados,
                          RevierteCincoPorCientoApoderado);
}

// Shared loop of both mass tools: porApoderado does the work for one guardian, and origen labels
// the errors that atrapa reports.
void VentanaPago::RecorreCincoPorCiento(const char* origen, const QString& titulo, const QStringList& apoderados,
                                        ResultadoCorreccion (*porApoderado)(const QString&, platform::Connection&))
{
    progreso->setMinimum(0);
    progreso->setValue(0);
    // At least 1, because a QProgressBar with minimum and maximum both 0 shows a busy animation.
    // With no guardians the range is 0 to 1 and the bar stays at 0.
    progreso->setMaximum(std::max<qsizetype>(apoderados.size(), 1));
    Label12->setText(QString::number(apoderados.size()));
    Label13->setText(QStringLiteral("0"));
    Label4->setText(QStringLiteral("Descuento 5%"));
    Frame_Actualizacion_Masivo->setTitle(titulo);
    Frame_Actualizacion_Masivo->show();
    // Each guardian is its own transaction; the messages of all come once at the end.
    Avisos avisos;
    bool completo = true;
    for (const QString& rut : apoderados) {
        bool hecho = false;
        atrapa(origen, [&] {
            const ResultadoCorreccion r = porApoderado(rut, *common::ConexionBD);
            // A rejected guardian still counts as done: the reason is kept for the end and the run
            // moves on. Only an exception leaves hecho false.
            if (r.rechazo)
                avisos.mensajes.push_back(*r.rechazo);
            avisos.agrega(r.avisos);
            hecho = true;
        });
        if (!hecho) {
            // A database failure (already shown) ends the run; the guardians done so far stay done
            // and a new run takes the rest.
            completo = false;
            break;
        }
        progreso->setValue(progreso->value() + 1);
        Label13->setText(QString::number(progreso->value()));
        Frame_Actualizacion_Masivo->repaint();
        // Lets the window repaint during the loop while clicks and keys are held back, so the
        // operator cannot start another operation in the middle of the run.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Shown after an interrupted run too, so the notices of the guardians already done are not
    // lost; the closing message needs a complete run.
    muestra(avisos);
    if (completo)
        platform::dialogs().message(
            MessageRequest{QStringLiteral("Proceso a finalizado exitosamente"), {}, Icon::Information, Buttons::Ok, {}});
}

}  // namespace kalmeo::finance
