/*
 * Turns a legacy family's debt for one month of 2004 into a bank payment, matches it against the
 * legacy tables and books the resulting lines. BoletaMasiva2004Jornada draws the family, month and
 * folio and hands them to BoletasMasivas2004Jornada, which does the work. The last folio given out
 * comes back through a pointer, and the caller's shared counter moves past it.
 */
#include "jornada/masivo_2004_jornada.h"

#include "finance/cashdesk/desglose_pagos.h"
#include "finance/cashdesk/libro_masivo.h"
#include "finance/shared/ajustes_finanzas.h"
#include "jornada/caja_2004_jornada.h"
#include "platform/ui/dialogs.h"

#include <algorithm>

namespace kalmeo::test {

using platform::Connection;

int BoletasMasivas2004Jornada(int familia, int mes, qint64 folioInicial, const QString& colegio, Connection& cn,
                              qint64* ultimoFolio)
{
    using namespace kalmeo::finance;
    const QString apo = RutApoderado2004Jornada(familia);
    // The family's agreement, which its coupon header carries and the company's code names.
    const QString convenio = cn.scalar(QStringLiteral("SELECT cod_bci FROM %1 WHERE rut_apo = ? LIMIT 1")
                                           .arg(TablaLegado2004(BaseDatosLegado2004(cn), QStringLiteral("cuotas_x_alu"))),
                                       {apo})
                                 .toString();
    LectorPlanBD lector(cn);
    PagoInformado pago;
    pago.rutCli = apo;
    pago.cabBol = convenio + QStringLiteral("2004");
    // Coupons count from March: month 3 gives 01 and month 12 gives 10.
    pago.numCup = QStringLiteral("%1").arg(mes - 2, 2, 10, QLatin1Char('0'));
    pago.vencimiento = QDate(2004, mes, 10);
    pago.recaudacion = QDate(2004, mes, 5);
    for (const FilaGrupo2004& f : lector.Grupo2004(apo, mes, QStringLiteral("VLM")))
        pago.monto = pago.monto + f.aPagar;
    // Taken after the loop, so that both amounts equal the sum owed by all the family's rows; set
    // earlier, it would miss them.
    pago.montoTotal = pago.monto;
    pago.convenio = convenio;
    pago.origen = OrigenFuente(FuentePagos::BCI);
    ParametrosDesglose parametros;
    parametros.perfil = PerfilMasivo::De(VarianteMasivo::Impresa, AjustesMasivo());
    parametros.folioInicial = folioInicial;
    parametros.banco = QStringLiteral("16");
    parametros.tipoEmpresa = QStringLiteral("VLM");
    const ResultadoDesglose d = Desglosa({pago}, parametros, lector);
    if (ultimoFolio)
        *ultimoFolio = d.ultimoFolio;
    // Both ends are inclusive. With no lines matched, hasta is -1 and the range is empty.
    const RangoMasivo rango{0, static_cast<int>(d.lineas.size()) - 1};
    if (FoliosDelRango(d.lineas, rango).empty()) {
        platform::dialogs().message({QStringLiteral("Nada que emitir"), {}, platform::Icon::None, platform::Buttons::Ok, {}});
        return 0;
    }
    ContextoLibroMasivo contexto;
    contexto.colegioEmpresa = colegio;
    contexto.convenioEmpresa = convenio;
    contexto.tipoPago = QStringLiteral("icup");
    contexto.formaPago = FormaPagoMasivo(VarianteMasivo::Impresa, FuentePagos::BCI, colegio);
    contexto.emision = QDate(2004, mes, 12);
    int agregadas = 0;
    for (int fila = rango.desde; fila <= rango.hasta; ++fila) {
        const ResultadoLineaLibro r = AgregaLineaAlLibro(d.lineas, fila, rango, contexto, cn);
        if (r.estado == EstadoLineaLibro::Agregada) {
            ++agregadas;
        } else if (r.estado == EstadoLineaLibro::YaExiste2004) {
            // A folio already held is not counted. Yes goes on with the next line, while any other
            // answer ends the loop and keeps the lines booked so far.
            const platform::MessageRequest pregunta{
                QStringLiteral("FOLIO Nº %1 YA EXISTE NO SE AGREGARÁ \r¿ Desea seguir ?").arg(r.folio), {},
                platform::Icon::None, platform::Buttons::YesNo, {}};
            if (platform::dialogs().message(pregunta) != platform::Answer::Yes)
                break;
        }
    }
    return agregadas;
}

bool BoletaMasiva2004Jornada(QRandomGenerator& azar, int familias, qint64& siguienteFolio, const QString& colegio,
                             Connection& cn)
{
    const int familia = static_cast<int>(azar.bounded(familias));
    // Months 3 to 12, which keeps the coupon number above at 1 or more.
    const int mes = 3 + static_cast<int>(azar.bounded(10));
    // Now and then the folio booked last, by this path or the desk: the legacy book refuses it.
    const bool repite = azar.bounded(10) == 0 && siguienteFolio > 1;
    qint64 ultimo = 0;
    const int agregadas = BoletasMasivas2004Jornada(familia, mes, repite ? siguienteFolio - 1 : siguienteFolio, colegio,
                                                    cn, &ultimo);
    // The counter never goes back. With 50 as the next folio, a repeated run on 49 that gives out
    // just that one leaves 50, while a run from 50 that ends on 52 leaves 53. It advances even
    // when no line was booked.
    siguienteFolio = std::max(siguienteFolio, ultimo + 1);
    return agregadas > 0;
}

}  // namespace kalmeo::test
