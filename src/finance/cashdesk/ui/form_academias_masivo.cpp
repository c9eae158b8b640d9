/*
 * Builds the window for the academy receipts and drives its two actions, printing the run and
 * adding it to the book. Printing goes from a preparation to a folio question and then the run,
 * which may ask to be confirmed and repeated before the receipts are listed in the grid. Each
 * action reads the cash settings and opens its store afresh, so neither relies on state left by
 * the other. Exceptions from both end in a notice that names the handler.
 */
#include "finance/cashdesk/ui/form_academias_masivo.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "finance/cashdesk/academias.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// Starts at today's date. It is created without a parent; the layout it is added to gives it one,
// and with it an owner.
QDateEdit* fechaAcademias(const char* nombre)
{
    auto* d = new QDateEdit(QDate::currentDate());
    d->setObjectName(QString::fromLatin1(nombre));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    return d;
}

}  // namespace

Form_academias_masivo::Form_academias_masivo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_academias_masivo"));
    setWindowTitle(QStringLiteral("Masivo Academias"));
    dtp_desde = fechaAcademias("dtp_desde");
    dtp_hasta = fechaAcademias("dtp_hasta");
    dtp_impresion = fechaAcademias("dtp_impresion");
    grid_academias = new platform::FlexGrid;
    grid_academias->setObjectName(QStringLiteral("grid_academias"));
    Command1 = new QPushButton(QStringLiteral("Imprimir"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Agregar al Libro"));
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* marco = new QGroupBox(QStringLiteral("Masivo Academias"));
    auto* fechas = new QFormLayout;
    fechas->addRow(QStringLiteral("Desde"), dtp_desde);
    fechas->addRow(QStringLiteral("Hasta"), dtp_hasta);
    fechas->addRow(QStringLiteral("Fecha Impresion"), dtp_impresion);
    auto* dentro = new QVBoxLayout(marco);
    dentro->addLayout(fechas);
    dentro->addWidget(grid_academias);
    dentro->addWidget(Command1);
    // Installing this layout on the window makes marco and Command2 its children, and marco
    // already owns the dates, the grid and Command1, so everything is freed with the window.
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addWidget(Command2);
    connect(Command1, &QPushButton::clicked, this, &Form_academias_masivo::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form_academias_masivo::Command2_Click);
}

// Each early return leaves the grid as it was: a rejected preparation, a cancelled folio question,
// or a refused confirmation.
void Form_academias_masivo::Command1_Click()
{
    try {
        auto& cn = *common::ConexionBD;
        const AjustesCaja caja = ajustesCaja();
        const auto almacen = AlmacenDeAjustes(caja, cn);
        const PreparacionAcademias prep = PreparaAcademias(*almacen, caja, cn);
        if (prep.rechazo) {
            platform::dialogs().message(*prep.rechazo);
            return;
        }
        const auto folio = platform::dialogs().input(PreguntaFolioAcademias(prep));
        if (!folio)
            return;  // Cancel: nothing was written
        PedidoAcademias pedido;
        pedido.desde = dtp_desde->date();
        pedido.hasta = dtp_hasta->date();
        pedido.impresion = dtp_impresion->date();
        // The folio travels as the text typed, with no check here; CorreAcademias receives it
        // together with the preparation that the question was built from.
        pedido.textoFolio = *folio;
        ResultadoAcademias r = CorreAcademias(pedido, prep, *almacen, caja, cn);
        // The first call may stop to ask. On Yes the same request is sent again with only the
        // confirmation flag changed, so dates and folio are those the operator was asked about.
        if (r.estado == ResultadoAcademias::Estado::Confirmar) {
            if (platform::dialogs().message(r.mensaje) != platform::Answer::Yes)
                return;
            pedido.reemplazoConfirmado = true;
            r = CorreAcademias(pedido, prep, *almacen, caja, cn);
        }
        if (r.estado == ResultadoAcademias::Estado::Hecha) {
            const platform::RecordSet filas = LeeBoletasAcademia(cn);
            common::LlenaGrillaRecordset(*grid_academias, filas);
            // Data column c stands in grid column c + 1, since grid column 0 is not used for data:
            // three columns get their headings in 1 to 3 of row 0.
            for (int c = 0; c < filas.columnCount(); ++c)
                grid_academias->setTextMatrix(0, c + 1, EncabezadoGrillaAcademias(filas.columnName(c)));
        }
        // Reached in whatever state the last run ended, so a run that was not done also tells its
        // reason here.
        platform::dialogs().message(r.mensaje);
        if (r.devoluciones)
            platform::dialogs().message(*r.devoluciones);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_academias_masivo.Command1_Click"));
    }
}

// Uses none of the dates or the grid above: the booking works from the store and the settings
// alone, and its message is shown whatever the outcome.
void Form_academias_masivo::Command2_Click()
{
    try {
        auto& cn = *common::ConexionBD;
        const AjustesCaja caja = ajustesCaja();
        const auto almacen = AlmacenDeAjustes(caja, cn);
        platform::dialogs().message(AgregaLibroAcademias(*almacen, caja, cn).mensaje);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("Form_academias_masivo.Command2_Click"));
    }
}

}  // namespace kalmeo::finance
