/*
 * Writes the commune table and five small code catalogues, each statement run on the caller's
 * connection. Communes have their own fixed SQL; the catalogues share one insert, one update and
 * one delete, whose table and column names come from DefinicionCatalogo. Texts being stored are
 * cut to their column's width first, while values that only pick a row are bound as given. Nothing
 * here opens a transaction or catches an error.
 */
#include "data/codigos.h"

#include "data/columnas.h"

namespace kalmeo::data {

using platform::Connection;

// --- codigos__geograficos ---------------------------------------------------------------------------

void InsertaComuna(const Comuna& f, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO codigos__geograficos (cod_geo, region, provincia, comuna) VALUES (?, ?, ?, ?)"),
               {cortaAColumna(f.codGeo, 5), cortaAColumna(f.region, 50), cortaAColumna(f.provincia, 17),
                cortaAColumna(f.comuna, 20)});
}

// The name picks the row and is never rewritten, so the geographic code can change here, whereas
// EliminaComuna goes by that code. False means execute counted no row.
bool ActualizaComunaPorNombre(const Comuna& f, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE codigos__geograficos SET region = ?, provincia = ?, cod_geo = ? WHERE comuna = ?"),
               {cortaAColumna(f.region, 50), cortaAColumna(f.provincia, 17), cortaAColumna(f.codGeo, 5), f.comuna}) > 0;
}

void EliminaComuna(const QString& codGeo, Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM codigos__geograficos WHERE cod_geo = ?"), {codGeo});
}

// --- The code catalogues ------------------------------------------------------------------------------

const TablaCatalogo& DefinicionCatalogo(Catalogo catalogo)
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The number is the width the description is cut to.
    static const TablaCatalogo convenios{QStringLiteral("convenios"), QStringLiteral("cod_conv"),
                                         QStringLiteral("des_conv"), 30};
    static const TablaCatalogo lugares{QStringLiteral("lugar_accidente"), QStringLiteral("cod_lug"),
                                       QStringLiteral("lug_lug"), 20};
    static const TablaCatalogo mobiliario{QStringLiteral("mobiliario"), QStringLiteral("cod_mob"),
                                          QStringLiteral("des_mob"), 20};
    static const TablaCatalogo deudas{QStringLiteral("tipo_deuda"), QStringLiteral("cod_tip_deu"),
                                      QStringLiteral("des_tip_deu"), 15};
    static const TablaCatalogo apoderados{QStringLiteral("tipo_apo"), QStringLiteral("cod_tipo_apo"),
                                          QStringLiteral("des_tipo_apo"), 10};
    switch (catalogo) {
    case Catalogo::Convenios: return convenios;
    case Catalogo::LugaresAccidente: return lugares;
    case Catalogo::Mobiliario: return mobiliario;
    case Catalogo::TiposDeuda: return deudas;
    case Catalogo::TiposApoderado: return apoderados;
    }
    // Reached only by a value without a case above; a new catalogue needs its own case, or its
    // writes would go to convenios.
    return convenios;
}

void InsertaCodigo(Catalogo catalogo, qint64 codigo, const QString& descripcion, Connection& cn)
{
    const TablaCatalogo& t = DefinicionCatalogo(catalogo);
    // Table and column names can't be bound as parameters, so they are put into the text; the
    // values stay bound. TiposApoderado gives "INSERT INTO tipo_apo (cod_tipo_apo, des_tipo_apo)
    // VALUES (?, ?)", its description cut to 10.
    cn.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(t.tabla, t.columnaCodigo, t.columnaDescripcion),
               {codigo, cortaAColumna(descripcion, t.ancho)});
}

bool ActualizaCodigo(Catalogo catalogo, qint64 codigo, const QString& descripcion, Connection& cn)
{
    const TablaCatalogo& t = DefinicionCatalogo(catalogo);
    // %3 stands before %2 in the text, so the description is bound first and the code second, the
    // reverse of InsertaCodigo.
    return cn.execute(QStringLiteral("UPDATE %1 SET %3 = ? WHERE %2 = ?").arg(t.tabla, t.columnaCodigo, t.columnaDescripcion),
               {cortaAColumna(descripcion, t.ancho), codigo}) > 0;
}

void EliminaCodigo(Catalogo catalogo, qint64 codigo, Connection& cn)
{
    const TablaCatalogo& t = DefinicionCatalogo(catalogo);
    // A code with no row deletes nothing, and the caller isn't told.
    cn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.tabla, t.columnaCodigo), {codigo});
}

}  // namespace kalmeo::data
