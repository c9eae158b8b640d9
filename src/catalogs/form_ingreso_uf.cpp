#include "catalogs/form_ingreso_uf.h"

#include "common/lookups.h"
#include "data/valores_uf.h"
#include "platform/values.h"

#include <QRegularExpression>

#include <algorithm>

namespace kalmeo::catalogs {

namespace {

// Whole pesos with thousands points, or plain digits; then a decimal comma and its digits.
const QRegularExpression kNumeroChileno(QStringLiteral("^(\\d+|\\d{1,3}(\\.\\d{3})+)(,\\d+)?$"));

// What the column holds: DECIMAL(12,2).
constexpr double kMayorValorUF = 9999999999.99;

}  // namespace

std::optional<QString> LeeValorUF(const QString& texto)
{
    const QString t = texto.trimmed();
    if (!kNumeroChileno.match(t).hasMatch())
        return std::nullopt;
    const std::optional<double> numero = platform::readNumber(t);
    if (!numero || *numero < 0)
        return std::nullopt;
    const double valor = platform::roundHalfAwayFromZero(*numero, 2);
    if (valor > kMayorValorUF)
        return std::nullopt;
    return QString::number(valor, 'f', 2);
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
