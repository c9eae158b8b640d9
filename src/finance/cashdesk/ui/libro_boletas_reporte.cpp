/*
 * Fills the receipt book's year, month and campus pickers, and builds and launches its two
 * reports. The launch first has the month's rows built on the caller's connection, then sends the
 * annex and the book one after the other through the same report control. Refusals while filling
 * are shown and then thrown, whereas the launch throws its failures as ErrorFinanzas without a
 * box. The caller composes that box with the last function here.
 */
#include "finance/cashdesk/ui/libro_boletas_reporte.h"

#include "common/ui/informes.h"
#include "common/base_temporal.h"
#include "finance/cashdesk/libro_boletas.h"
#include "platform/report/report_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/report/report_control.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kalmeo::finance {

namespace {

// The refusal's box first, then the error that ends the window's load.
[[noreturn]] void libroBoletasRechaza(const ErrorFinanzas& e)
{
    if (e.tieneAviso())
        platform::dialogs().message(e.aviso());
    // Throws the object it was given instead of using a bare throw, because one caller passes a
    // fresh error outside any catch block, where a bare throw would end the program.
    throw e;
}

// One of the two reports, with the title value and the row selection of its own.
void libroBoletasLanza(platform::report::ReportControl& control, const QString& archivo, const QString& titulo,
                       const QString& tituloMesAgno, const QString& seleccion, DestinoLibroBoletas destino)
{
    control.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") + archivo);
    control.setWindowTitle(titulo);
    // Clearing has to precede setFormula, or the title value would be wiped with the rest.
    common::LimpiaFormulas(control, 20);
    control.setWindowState(platform::report::ReportControl::Maximized);
    // The value is data for the engine, never formula text: a quote in it cannot end it.
    control.setFormula(1, QStringLiteral("tit_mes_agno='") + tituloMesAgno + QStringLiteral("'"));
    // Set on each launch, even when empty: the annex's filter would otherwise stay on the control
    // and cut the book down to the same rows.
    control.setSelectionFormula(seleccion);
    control.setDestination(destino == DestinoLibroBoletas::Pantalla ? platform::report::ReportControl::ToWindow
                                                                     : platform::report::ReportControl::ToPrinter);
    control.setAction(1);
}

}  // namespace

void Load_Combos_Libro_boletas(QComboBox& IC1, QComboBox& IC2, QComboBox& IC3, platform::Connection& cn)
{
    // Clearing, filling and selecting would each emit index changes, so the pickers stay mute
    // until the function returns.
    const QSignalBlocker b1(IC1), b2(IC2), b3(IC3);
    CombosLibroBoletas c;
    try {
        // Read before any picker is touched, so a refusal here leaves all three as they were.
        c = LeeAgnosMesesLibroBoletas(cn);
    } catch (const ErrorFinanzas& e) {
        libroBoletasRechaza(e);
    }
    IC1.clear();
    for (const int agno : c.agnos)
        IC1.addItem(QString::number(agno));
    // If the current year is not in the list, indexOf gives -1 and the picker shows no selection.
    IC1.setCurrentIndex(static_cast<int>(c.agnos.indexOf(c.agnoActual)));
    IC2.clear();
    for (int i = 0; i < 12; ++i)
        IC2.addItem(NombresMesesLibroBoletas().at(i), ClavesMesesLibroBoletas().at(i));
    // Months count from 1 and rows from 0: March is 3 and selects row 2. The launch's caller adds
    // the 1 back.
    IC2.setCurrentIndex(c.mesActual - 1);

    const QList<ColegioLibroBoletas> colegios = LeeColegiosLibroBoletas(cn);
    IC3.clear();
    if (colegios.isEmpty())
        libroBoletasRechaza(ErrorSinColegiosLibroBoletas());
    for (const ColegioLibroBoletas& col : colegios)
        IC3.addItem(col.nombre, col.codigo);
    IC3.setCurrentIndex(0);
}

bool Libro_boletas_reporte(int mes, int agno, const QString& colegio, platform::Connection& cn,
                           platform::report::ReportControl& control, DestinoLibroBoletas destino)
{
    const QString origen = QStringLiteral("\r\nLibro_boletas_reporte");
    try {
        std::optional<platform::MessageRequest> aviso;
        // The notice comes back through the last argument and does not stop the launch; it is
        // shown and both reports follow.
        Libro_boletas(mes, agno, colegio, cn, &aviso);
        if (aviso)
            platform::dialogs().message(*aviso);
        const QString titulo = TituloMesAgnoLibroBoletas(mes, agno);
        // Refunds, credit notes and voids first, then the whole book.
        libroBoletasLanza(control, QStringLiteral("fnza_lista_ntcr_bltanulas.rpt"),
                          QStringLiteral("Anexo a Libro de Boletas"), titulo,
                          QStringLiteral("{fnza_libro_de_boletas.tipo_doc}<>'blta'"), destino);
        libroBoletasLanza(control, QStringLiteral("fnza_libro_de_boletas.rpt"), QStringLiteral("Libro de Boletas"),
                          titulo, QString(), destino);
    } catch (ErrorFinanzas& e) {
        // Caught by non-const reference so the same object travels on with its number and text,
        // and only its source grows by one line.
        e.setOrigen(e.origen() + origen);
        throw;
    } catch (const platform::DbError& e) {
        throw ErrorFinanzas(e.nativeCode(), e.message(), QStringLiteral("MariaDB") + origen);
    } catch (const platform::report::ReportError& e) {
        throw ErrorFinanzas(kErrorArgumento, e.message(), QStringLiteral("Informes") + origen);
    } catch (const std::exception& e) {
        // Handlers are tried in order, so this general one must stay last or it could take errors
        // that the ones above translate with more detail.
        throw ErrorFinanzas(kErrorArgumento, QString::fromUtf8(e.what()), QStringLiteral("Informes") + origen);
    }
    if (destino == DestinoLibroBoletas::Impresora)
        platform::msgBox(QStringLiteral("Impresion OK"), platform::Icon::Information, QStringLiteral("OK"));
    // There is no false result; a failure leaves as an exception.
    return true;
}

platform::MessageRequest AnomaliaLibroBoletas(const ErrorFinanzas& e)
{
    platform::MessageRequest r;
    r.text = e.descripcion() + QStringLiteral("\r\n") + e.origen() + QStringLiteral("\r\n") + QString::number(e.numero());
    r.title = QStringLiteral("ANOMALIA");
    r.icon = platform::Icon::Warning;
    r.kind = platform::MessageKind::Internal;
    return r;
}

}  // namespace kalmeo::finance
