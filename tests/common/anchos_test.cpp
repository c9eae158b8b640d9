// The widths of text columns as the server describes them, and what fits: characters for CHAR and
// VARCHAR (a character of two UTF-16 units counts once), UTF-8 bytes for the TEXT types.

#include "common/anchos.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo::common;
using kalmeo::test::TestDatabase;

namespace {

TEST(Anchos, WidthsComeFromTheServerAndTextFitsByCharactersOrBytes)
{
    TestDatabase db;
    auto& cn = db.connection();
    cn.execute("CREATE TABLE kt_anchos_prueba (id INT PRIMARY KEY, corto VARCHAR(3), letra CHAR(2), nota TINYTEXT) "
               "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");

    EXPECT_EQ(AnchoColumna("kt_anchos_prueba", "corto", cn).caracteres, 3);
    EXPECT_EQ(AnchoColumna("KT_ANCHOS_PRUEBA", "Letra", cn).caracteres, 2);
    EXPECT_EQ(AnchoColumna("kt_anchos_prueba", "nota", cn).bytes, 255);
    EXPECT_EQ(AnchoColumna("kt_anchos_prueba", "id", cn).caracteres, 0) << "not a text column";
    EXPECT_EQ(AnchoColumna("kt_anchos_prueba", "no_hay", cn).caracteres, 0);
    EXPECT_TRUE(CabeEnColumna(QString(500, QLatin1Char('9')), AnchoColumna("kt_anchos_prueba", "id", cn)));

    struct Caso {
        const char* columna;
        QString texto;
        bool cabe;
    };
    const Caso casos[] = {
        {"corto", "abc", true},
        {"corto", "abcd", false},
        {"corto", QStringLiteral("ñáé"), true},
        {"corto", QStringLiteral("😀😀😀"), true},    // three characters, six UTF-16 units
        {"corto", QStringLiteral("😀😀😀😀"), false},
        {"letra", "", true},
        {"nota", QString(255, QLatin1Char('a')), true},
        {"nota", QString(128, QChar(u'ñ')), false},  // 128 characters, 256 bytes
    };
    for (const Caso& c : casos) {
        const AnchoTexto ancho = AnchoColumna("kt_anchos_prueba", c.columna, cn);
        EXPECT_EQ(CabeEnColumna(c.texto, ancho), c.cabe) << c.columna << " " << c.texto.size();
        // What the server says about the same value, in strict mode.
        bool guardado = true;
        try {
            cn.execute(QStringLiteral("INSERT INTO kt_anchos_prueba (id, %1) VALUES (1, ?)").arg(QLatin1String(c.columna)),
                       {c.texto});
        } catch (const kalmeo::platform::DbError&) {
            guardado = false;
        }
        EXPECT_EQ(guardado, c.cabe) << c.columna << " " << c.texto.size();
        cn.execute("DELETE FROM kt_anchos_prueba");
    }

    // The first value that does not fit, in the order given, names its field and its box.
    const auto largo = BuscaTextoLargo("kt_anchos_prueba",
                                       {{"letra", "ab", "Letra", "txt_letra"},
                                        {"corto", "abcdef", "Código corto", "txt_corto"},
                                        {"nota", QString(300, QLatin1Char('x')), "Nota", "txt_nota"}},
                                       cn);
    ASSERT_TRUE(largo.has_value());
    EXPECT_EQ(largo->control, "txt_corto");
    EXPECT_EQ(largo->mensaje.text, QStringLiteral("El campo \"Código corto\" admite hasta 3 caracteres y el texto "
                                                  "ingresado tiene 6. Acórtelo antes de guardar: no se guardó nada."));
    EXPECT_EQ(largo->mensaje.title, QStringLiteral("Texto demasiado largo"));
    EXPECT_FALSE(BuscaTextoLargo("kt_anchos_prueba", {{"corto", "abc", "Código corto", "txt_corto"}}, cn));
}

}  // namespace
