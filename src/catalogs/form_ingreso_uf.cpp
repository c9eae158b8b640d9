/*
 * Turns a typed UF amount into the decimal text the database takes, and reads, stores and deletes
 * the values kept by day. The text LeeValorUF returns is what GrabaValorUF expects, so a caller
 * parses first and saves only when a value came back.
 */
#include "catalogs/form_ingreso_uf.h"

#include "common/dinero.h"
#include "common/lookups.h"
#include "data/valores_uf.h"

#include <algorithm>

namespace kalmeo::catalogs {

namespace {

// What the column holds: DECIMAL(12,2), in hundredths.
constexpr qint64 kMayorValorUF = 999999999999;

}  // namespace

std::optional<QString> LeeValorUF(const QString& texto, QString* rechazo)
{
    const common::MontoTecleado<common::UF> m = common::LeeUFTecleada(texto, 2);
    // Written before the early return below, so an empty or negative amount clears any message
    // left from an earlier attempt.
    if (rechazo)
        *rechazo = m.rechazado() ? m.mensaje(QStringLiteral("Valor U.F.")) : QString();
    if (!m.monto || *m.monto < common::UF())
        return std::nullopt;
    // Ten-thousandths become hundredths: 39512,05 is 395120500, then 3951205, which the last line
    // splits into 39512 and 5 and pads to "39512.05".
    const qint64 centesimas = m.monto->diezmilesimas() / 100;
    if (centesimas > kMayorValorUF) {
        if (rechazo)
            *rechazo = common::MensajeMontoTecleado(QStringLiteral("Valor U.F."), m.texto,
                                                    QStringLiteral("es demasiado grande"));
        return std::nullopt;
    }
    return QStringLiteral("%1.%2").arg(centesimas / 100).arg(centesimas % 100, 2, 10, QLatin1Char('0'));
}

void GrabaValorUF(platform::Connection& cn, const QDate& fecha, const QString& valor)
{
    data::GuardaValorUF(fecha, valor, cn);
}

void BorraValorUF(platform::Connection& cn, const QDate& fecha)
{
    data::EliminaValorUF(fecha, cn);
}

std::vector<ValorUF> ValoresUFDelMes(platform::Connection& cn, int anno, int mes)
{
    const QDate desde(anno, mes, 1);
    // The range is half open: December runs up to but not including 1 January of the next year, so
    // no month length is needed.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT fecha, valor FROM fnza_valor_uf WHERE fecha >= ? AND fecha < ? ORDER BY fecha"),
        {desde, desde.addMonths(1)});
    std::vector<ValorUF> valores;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        valores.push_back({rs["fecha"].toDate(), rs["valor"].toString()});  // the exact decimal, as stored
    return valores;
}

QStringList AnnosUF(const QDate& hoy)
{
    QStringList annos;
    for (int anno = 2005; anno <= std::max(2005, hoy.year()); ++anno)
        annos << QString::number(anno);
    return annos;
}

}  // namespace kalmeo::catalogs
