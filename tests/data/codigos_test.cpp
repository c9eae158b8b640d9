/*
 * Takes five catalogues through the same insert, update and delete, and reads each result with
 * plain SQL rather than through the functions under test. Every pass works on a table of its own,
 * so one database serves them all.
 */
#include "data/codigos.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using data::Catalogo;

namespace {

class CodigosTest : public ::testing::Test {
protected:
    QString uno(const QString& sql) { return db.connection().scalar(sql).toString(); }

    test::TestDatabase db{{"common", "catalogs"}};
};

// Each catalogue writes its own table and columns only, and a description longer than its column is
// cut on a character boundary instead of being refused by the server.
TEST_F(CodigosTest, EachCatalogueWritesItsOwnRowAndCutsTheDescriptionToItsColumn)
{
    struct Case {
        Catalogo catalogo;
        const char* tabla;
        const char* codigo;
        const char* descripcion;
        // In characters, not bytes, as `QString::left` counts below.
        int ancho;
    };
    const Case cases[] = {
        {Catalogo::Convenios, "convenios", "cod_conv", "des_conv", 30},
        {Catalogo::LugaresAccidente, "lugar_accidente", "cod_lug", "lug_lug", 20},
        {Catalogo::Mobiliario, "mobiliario", "cod_mob", "des_mob", 20},
        {Catalogo::TiposDeuda, "tipo_deuda", "cod_tip_deu", "des_tip_deu", 15},
        {Catalogo::TiposApoderado, "tipo_apo", "cod_tipo_apo", "des_tipo_apo", 10},
    };
    // 46 characters, more than the widest column here (30). Ñ and Ú take two bytes each in UTF-8:
    // the 10 characters kept for `tipo_apo`, "ÑANDÚ XXXX", are 12 bytes, so a cut counted in bytes
    // would come out shorter.
    const QString larga = QStringLiteral("ÑANDÚ ") + QString(40, QLatin1Char('X'));
    auto& cn = db.connection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tabla);
        const auto des = [&](int codigo) {
            return uno(QString("SELECT %1 FROM %2 WHERE %3 = %4").arg(c.descripcion, c.tabla, c.codigo).arg(codigo));
        };
        data::InsertaCodigo(c.catalogo, 7, larga, cn);
        // Row 8 is the witness: an update or a delete that missed its condition on the code would
        // reach it too.
        data::InsertaCodigo(c.catalogo, 8, "OTRO", cn);
        EXPECT_EQ(des(7), larga.left(c.ancho));
        EXPECT_THROW(data::InsertaCodigo(c.catalogo, 7, "REPETIDO", cn), platform::DbError);

        data::ActualizaCodigo(c.catalogo, 7, "CAMBIADO", cn);
        EXPECT_EQ(des(7), "CAMBIADO");
        EXPECT_EQ(des(8), "OTRO");

        data::EliminaCodigo(c.catalogo, 7, cn);
        // Holds only if the table was empty before row 7 and row 8 went in.
        EXPECT_EQ(uno(QString("SELECT COUNT(*) FROM %1").arg(c.tabla)), "1");
        EXPECT_EQ(des(8), "OTRO");
    }
}

}  // namespace
