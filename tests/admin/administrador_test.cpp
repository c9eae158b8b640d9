/*
 * Checks that the administrator account is created once, with a random password that is returned
 * in clear on that first run and stored as a hash, and that a repeated run returns an empty text.
 */
#include "admin/administrador.h"
#include "common/claves.h"
#include "menu/menu_tree.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;

TEST(Administrador, CreatedOnceWithAHashedRandomPasswordAndEveryMenu)
{
    test::TestDatabase db({"common"});
    auto& c = db.connection();
    const QString password = admin::CreaAdministrador(c, "ADMIN", "Administrador");
    ASSERT_EQ(password.size(), 12);
    auto rs = c.query("SELECT pas_usu, priv_usu, cargo_usu, Finanzas FROM usuarios WHERE aut_nombre_usuario = 'ADMIN'");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_TRUE(common::isPasswordHash(rs["pas_usu"].toString()));
    EXPECT_EQ(common::checkPassword(password, rs["pas_usu"].toString()), common::PasswordCheck::Matches);
    // The expected value is built from the menu's own count, so adding a menu position does not
    // break this test.
    EXPECT_EQ(rs["priv_usu"].toString(), QString(menu::menuPositionCount(), '1'));
    EXPECT_EQ(rs["cargo_usu"].toString().right(5), "#ADM#");
    EXPECT_EQ(rs["Finanzas"].toInt(), 1);

    // A second run leaves the account and its password alone.
    EXPECT_TRUE(admin::CreaAdministrador(c, "ADMIN", "Otro").isEmpty());
    // An empty result alone would not show that the stored hash still matches the first password.
    EXPECT_EQ(common::checkPassword(password, c.scalar("SELECT pas_usu FROM usuarios").toString()),
              common::PasswordCheck::Matches);
    EXPECT_NE(common::randomPassword(), common::randomPassword());
}
