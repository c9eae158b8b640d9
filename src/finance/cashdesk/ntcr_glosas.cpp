/*
 * Reads the glosses with SQL of its own, while both writes first turn away unusable text and then
 * leave the statement to the data layer.
 */
#include "finance/cashdesk/ntcr_glosas.h"

#include "data/notas_credito.h"

namespace kalmeo::finance {

std::vector<GlosaNota> GlosasMantencion(platform::Connection& cn)
{
    std::vector<GlosaNota> r;
    auto rs = cn.query(QStringLiteral("SELECT cod_glosa, descripcion, valido FROM fnza_glosa WHERE cod_glosa > 1 "
                                      "ORDER BY cod_glosa"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toInt(), rs.field(1).toString(), rs.field(2).toString()});
    return r;
}

bool AgregaGlosa(const QString& descripcion, platform::Connection& cn)
{
    if (descripcion.trimmed().isEmpty())
        return false;
    data::InsertaGlosa(descripcion, cn);
    return true;
}

bool EditaGlosa(int codGlosa, const QString& descripcion, platform::Connection& cn)
{
    // Only a text of length zero stops here; one made of blanks goes through, unlike in
    // AgregaGlosa.
    if (descripcion.isEmpty())
        return false;
    data::ActualizaGlosa(codGlosa, descripcion, cn);
    return true;
}

}  // namespace kalmeo::finance
