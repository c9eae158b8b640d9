#pragma once
// A long list of values sent to the server a slice at a time, since a statement binds a limited
// number of them:
//
//     const qint64 filas = porTandas(ruts, kRutsPorSentencia, [&](std::span<const QString> parte) {
//         Params valores{anno};
//         for (const QString& r : parte)
//             valores << r;
//         return cn.execute(QStringLiteral("... WHERE ci_alu IN (%1)").arg(marcasSql(parte.size())), valores);
//     });

#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <span>
#include <type_traits>

namespace kalmeo::platform {

// `tanda` called on each consecutive slice of `valores` (a std::vector or a QList) of at most `n`,
// in order, and never for no values. What the calls return (rows changed) is summed; a `tanda` that
// returns nothing makes porTandas return nothing.
template <typename Valores, typename Tanda>
auto porTandas(const Valores& valores, qsizetype n, Tanda&& tanda)
{
    Q_ASSERT(n > 0);
    using Parte = std::span<std::remove_reference_t<decltype(*std::data(valores))>>;
    const auto total = static_cast<qsizetype>(std::size(valores));
    const auto parte = [&](qsizetype desde) {
        return Parte(std::data(valores) + desde, static_cast<std::size_t>(std::min(n, total - desde)));
    };
    using Resultado = std::invoke_result_t<Tanda&, Parte>;
    if constexpr (std::is_void_v<Resultado>) {
        for (qsizetype desde = 0; desde < total; desde += n)
            tanda(parte(desde));
    } else {
        Resultado suma{};
        for (qsizetype desde = 0; desde < total; desde += n)
            suma += tanda(parte(desde));
        return suma;
    }
}

}  // namespace kalmeo::platform
