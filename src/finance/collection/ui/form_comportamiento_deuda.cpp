/*
 * Runs one of two debt behaviour lists into MSFlexGrid1 and exports that grid. The two list
 * buttons meet in lista, which blocks the form's buttons, shows Frame2, runs the query on the main
 * connection in the interface thread and puts everything back before any refusal is told. The
 * export works from whatever the grid holds at that moment, so it follows the last list that
 * returned rows.
 */
#include "finance/collection/ui/form_comportamiento_deuda.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "finance/collection/comportamiento_deuda.h"
#include "finance/collection/ui/listas_deuda.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>


namespace kalmeo::finance {

namespace {

// The export frames A1:X1 in red, the guardian list's headings, whatever the grid's width.
constexpr int kBordeCabeceraComportamiento = 24;

}  // namespace

Form_comportamiento_deuda::Form_comportamiento_deuda(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_comportamiento_deuda"));
    setWindowTitle(QStringLiteral("Comportamiento deuda"));
    // abreMarco comes first because the two list buttons take Frame1 as their parent. cierraMarco
    // then receives them, and the grid and the remaining buttons used below belong to the shared
    // frame.
    abreMarco(this, QStringLiteral("Listado de alumnos"));
    Command1 = conNombre(new QPushButton(QStringLiteral("Listar por alumnos"), Frame1), "Command1");
    Command3 = conNombre(new QPushButton(QStringLiteral("Listar por apoderados"), Frame1), "Command3");
    cierraMarco(this, {Command1, Command3}, QStringLiteral("Frame2"));
    MSFlexGrid1->setMinimumSize(720, 320);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form_comportamiento_deuda::Command1_Click()
{
    lista(ListaComportamiento::Alumnos);
}

void Form_comportamiento_deuda::Command3_Click()
{
    lista(ListaComportamiento::Apoderados);
}

void Form_comportamiento_deuda::lista(ListaComportamiento cual)
{
    // A second click while a list runs would start it again over the same work tables.
    const QList<QPushButton*> botones{Command1, Command3, Command2, cmd_salir};
    for (QPushButton* b : botones)
        b->setEnabled(false);
    Frame2->show();
    // The query below holds the interface thread, so without this pass Frame2 would not be painted
    // before the list ran. User input is left out, so no click is handled halfway through.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Declared outside the guarded block so that the message waits until Frame2 is hidden and the
    // buttons work again.
    QString rechazo;
    common::AtrapaEnVentana(this, [&] {
        const ResultadoComportamiento r = ListaComportamientoDeuda(cual, common::mainConnection());
        rechazo = r.rechazo;
        if (!r.filas.isEmpty()) {
            common::LlenaGrillaRecordset(*MSFlexGrid1, r.filas, OpcionesListaDeuda(r.filas));
            common::CreceHastaVerLaGrilla(this, MSFlexGrid1);
        }
    });
    Frame2->hide();
    for (QPushButton* b : botones)
        b->setEnabled(true);
    if (!rechazo.isEmpty())
        platform::msgBox(rechazo, platform::Icon::Warning);
}

void Form_comportamiento_deuda::Command2_Click()
{
    common::AtrapaEnVentana(this, [this] {
        // The UF sums keep their decimals as numbers; every other column not an amount is text.
        common::FormatoExportacion formato = FormatoListaDeuda(*MSFlexGrid1);
        formato.bordeRojoCabecera = kBordeCabeceraComportamiento;
        common::ExportaGrillaConBarra(*MSFlexGrid1, *pgbar, rutaExportacion, QStringLiteral("Comportamiento deuda"), formato,
                                      windowTitle());
    });
}

}  // namespace kalmeo::finance
