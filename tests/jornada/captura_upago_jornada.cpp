#include "jornada/captura_upago_jornada.h"

#include "common/fechas.h"
#include "finance/collection/captura_upago.h"
#include "platform/ui/dialogs.h"
#include "testkit/pasarela_upago.h"

#include <vector>

namespace kalmeo::test {

qint64 ConvenioUpagoJornada(const QString& colegio)
{
    return colegio == QLatin1String("QRA001") ? 7002 : 7001;
}

CapturaUpagoJornada::CapturaUpagoJornada(int indice, quint32 semilla) : azar_(semilla), indice_(indice) {}

bool CapturaUpagoJornada::toca()
{
    return azar_.bounded(60) == 0;
}

bool CapturaUpagoJornada::opera(const QString& rutApo, const QString& colegio, int agno, platform::Connection& cn)
{
    // Now and then the last workbook again, as a desk that is not sure it was taken: the capture
    // stores none of it twice, and says so.
    QString ruta = ultimo_;
    const bool otraVez = !ruta.isEmpty() && azar_.bounded(4) == 0;
    if (!otraVez) {
        const platform::RecordSet rs =
            cn.query("SELECT m.mes, SUM(d.monto_tot_cuota - d.monto_abono) FROM fnza_mensualidad m "
                     "JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens AND d.mes = m.mes "
                     "WHERE m.run_apo = ? AND m.agno = ? AND m.mes BETWEEN 3 AND 12 GROUP BY m.mes "
                     "HAVING SUM(d.monto_tot_cuota - d.monto_abono) > 0 ORDER BY m.mes LIMIT 3",
                     {rutApo, agno});
        if (rs.isEmpty()) {
            platform::dialogs().message({QStringLiteral("Nada que cobrar por la pasarela"), {}, platform::Icon::Information,
                                         platform::Buttons::Ok, {}});
            return false;
        }
        std::vector<PagoPasarelaUpago> pagos;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const int mes = rs.at(i, 0).toInt();
            PagoPasarelaUpago p;
            p.id = QStringLiteral("%1-%2-%3").arg(indice_).arg(libros_).arg(i);
            p.clienteId = rutApo;
            p.cliente = QStringLiteral("APODERADO ") + rutApo;
            p.rut = rutApo.startsWith(QLatin1Char('0')) ? rutApo.mid(1) : rutApo;
            p.consumoId = QString::number(mes);
            p.concepto = QStringLiteral("Colegiatura");
            p.deudaId = p.id;
            p.deuda = QStringLiteral("%1 Cuota %2 %3").arg(colegio.left(3), common::NombreMes(mes)).arg(agno);
            p.vencimiento = QDate(agno, mes, 5);
            // A part of what is owed, so that the cash desk's payments of the day still fit.
            p.cobrado = p.monto = MontoTextoPasarela(1000 + indice_ * 10 + libros_ % 10);
            p.pagoCliente = QDateTime(QDate(agno, 4, 20), QTime(10, 31));
            p.fechaPago = QDate(agno, 4, 21);
            pagos.push_back(p);
        }
        ruta = carpeta_.filePath(QStringLiteral("upago_%1.xlsx").arg(++libros_));
        EscribePagosPasarela(ruta, pagos);
        ultimo_ = ruta;
    }
    const finance::ResultadoCapturaUpago r = finance::CapturaUpago(ruta, cn);
    for (const auto& m : r.mensajes)
        platform::dialogs().message(m);
    // A new workbook goes through when its lines are stored; the same one again, when the capture
    // ran and told what it had already.
    return otraVez ? r.capturado : r.nuevos > 0;
}

}  // namespace kalmeo::test
