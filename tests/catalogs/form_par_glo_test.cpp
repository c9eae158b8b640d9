// The school window's key filter.
#include "catalogs/form_par_glo.h"

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

using namespace kalmeo;

TEST(FiltraTeclaColegio, LettersTurnCapitalAndSignsAreSwallowed)
{
    const struct {
        QChar tecla;
        std::optional<QChar> resultado;
    } casos[] = {
        {u'a', u'A'}, {u'Z', u'Z'}, {u'ñ', u'Ñ'}, {u'é', u'É'}, {u'Ú', u'Ú'}, {u'7', u'7'}, {u' ', u' '},
        {u'%', u'%'}, {u'@', std::nullopt}, {u'.', std::nullopt}, {u'-', std::nullopt}, {u'#', std::nullopt},
        {u'/', std::nullopt}, {u',', std::nullopt}, {u'ü', std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(catalogs::FiltraTeclaColegio(c.tecla), c.resultado) << QString(c.tecla).toStdString();
}

