/*
 * Reprints the receipts listed in a query grid. Control runs through a chain of early exits: the
 * user confirms, the workstation proves to have a printer and a reprint code, and the typed code
 * is accepted. Then the grid is turned into plain rows and the run gets them with the shared
 * connection. The run's result decides which boxes end the operation.
 */
#include "finance/cashdesk/ui/reimprime_boletas.h"

#include "common/conexion.h"
#include "common/dinero.h"
#include "common/impresoras.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QCursor>

namespace kalmeo::finance {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

std::vector<FilaReimpresion> FilasReimpresionDeGrilla(const platform::FlexGrid& grilla)
{
    std::vector<FilaReimpresion> filas;
    // Row 0 holds the headings and the last row is left out, so a grid of 12 rows gives rows 1 to
    // 10. With no rows at all this is -2: the reserve is clamped to 0 and the loop does not run.
    const int ultima = grilla.rows() - 2;
    filas.reserve(static_cast<size_t>(std::max(ultima, 0)));
    for (int r = 1; r <= ultima; ++r) {
        // A column the grid does not have reads as empty text, so a narrower grid still yields a
        // full set of values for each row.
        const auto celda = [&](int c) { return c < grilla.cols() ? grilla.textMatrix(r, c) : QString(); };
        // The grid shows the amount with its thousands; the receipt prints the number.
        const std::optional<common::Pesos> monto = common::LeeMontoTecleado(celda(8)).monto;
        // The values go in by position, with column 6 skipped, so their order must follow that of
        // FilaReimpresion. An amount that cannot be read goes through as the cell shows it.
        filas.push_back({celda(1), celda(2), celda(3), celda(4), celda(5), celda(7), monto ? monto->texto() : celda(8),
                         celda(9), celda(10), celda(11)});
    }
    return filas;
}

void ReimprimeBoletasConsulta(const platform::FlexGrid& grilla)
{
    if (platform::msgBox(QStringLiteral("¿Desea imprimir estas boletas?"), Icon::Question,
                         QStringLiteral("Reimprimir?"), Buttons::YesNo) != Answer::Yes)
        return;
    // A workstation without a receipt printer or without the code says so before anything is asked.
    if (common::lpt1Target().kind == platform::RawTarget::Kind::None) {
        platform::msgBox(QStringLiteral("La impresora de boletas (LPT1) no está configurada en este equipo. "
                                        "No se puede reimprimir."),
                         Icon::Warning, QStringLiteral("Reimprimir boletas"));
        return;
    }
    if (!CodigoReimpresionConfigurado()) {
        platform::msgBox(QStringLiteral("Este equipo no tiene configurado el código de reimpresión de boletas "
                                        "([Accesos] CodigoReimpresion): no se pueden reimprimir."),
                         Icon::Warning, QStringLiteral("Reimprimir boletas"));
        return;
    }
    platform::InputRequest pedido;
    pedido.prompt = QStringLiteral("Ingrese Código de reimpresión");
    pedido.title = QStringLiteral("Reimprimir boletas");
    pedido.masked = true;
    const std::optional<QString> codigo = platform::dialogs().input(pedido);
    // A cancelled box and a code other than Valido both end here without a message; the empty case
    // is tested first because the code is dereferenced next.
    if (!codigo || RevisaCodigoReimpresion(*codigo) != CodigoReimpresion::Valido)
        return;

    CorridaReimpresion r;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        r = ReimprimeBoletas(FilasReimpresionDeGrilla(grilla), *common::ConexionBD);
        QApplication::restoreOverrideCursor();
    }
    if (r.sinPuerto) {
        platform::msgBox(QStringLiteral("La impresora de boletas (LPT1) no está configurada en este equipo. "
                                        "No se imprimió nada."),
                         Icon::Warning, QStringLiteral("Reimprimir boletas"));
        return;
    }
    // A failure after some receipts came out does not end the function: the summary below still
    // tells how many were printed. With none printed, the failure box is the last one.
    if (r.falla) {
        platform::msgBox(*r.falla, Icon::Critical, QStringLiteral("ALERTA DE ANOMALIA"));
        if (r.impresas == 0)
            return;
    }
    QString texto = QStringLiteral("Fin de la impresión.");
    if (!r.omitidas.isEmpty()) {
        // The first ones named, the rest counted: a box of hundreds of lines would leave its button
        // below the screen.
        constexpr qsizetype kReimprimeNombradas = 15;
        texto += QStringLiteral("\r\n\r\nBoletas impresas: %1. No se imprimieron:\r\n").arg(r.impresas) +
                 r.omitidas.mid(0, kReimprimeNombradas).join(QStringLiteral("\r\n"));
        // With 18 receipts skipped, 15 are named and the last line reads "... y 3 más."
        if (r.omitidas.size() > kReimprimeNombradas)
            texto += QStringLiteral("\r\n... y %1 más.").arg(r.omitidas.size() - kReimprimeNombradas);
    }
    platform::msgBox(texto, Icon::Information, QStringLiteral("Fin"));
}

}  // namespace kalmeo::finance
