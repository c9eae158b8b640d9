// Users and profiles as data: the privilege tree behind the window's tree, and the statements that
// keep the rows.
#include "admin/usuarios_perfiles.h"
#include "menu/menu_tree.h"
#include "testkit/estaciones.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>

using namespace kalmeo;
using kalmeo::test::TestDatabase;

namespace {

// Privilege position (1-based) of a menu item.
int pos(const char* name)
{
    // EXPECT_NE records an unknown name but does not stop the helper, so it returns 0, which is no
    // valid position.
    const menu::MenuItem* item = menu::findMenuItem(name);
    EXPECT_NE(item, nullptr) << name;
    return item ? item->position : 0;
}

// Gives the 1-based positions of the ones in a privilege string: "0000011" gives 6 and 7.
std::set<int> ones(const QString& privilegios)
{
    std::set<int> result;
    for (int k = 0; k < privilegios.size(); ++k)
        if (privilegios.at(k) == QLatin1Char('1'))
            result.insert(k + 1);
    return result;
}

// --- The tree as data ----------------------------------------------------------------------------------

TEST(UsuariosPerfilesArbol, NodesStandForThePrivilegePositions)
{
    const auto& nodos = admin::nodosPrivilegio();
    ASSERT_EQ(int(nodos.size()), 205);
    // The nodes and the menu positions have to agree in number, because the loop below walks both
    // side by side.
    ASSERT_EQ(menu::menuPositionCount(), 205);
    int raices = 0;
    // Counts the menu items without the separators, so nodos[k] belongs to the item whose position
    // is k + 1.
    int k = 0;
    for (const menu::MenuItem& item : menu::menuTree()) {
        if (item.separator)
            continue;
        SCOPED_TRACE(item.name.toStdString());
        EXPECT_EQ(nodos[k].clave, item.name);
        EXPECT_EQ(nodos[k].esRaiz, item.level == 0);
        // In a menu text the ampersand marks the shortcut letter; a tree would show it as a plain
        // character.
        EXPECT_FALSE(nodos[k].texto.contains('&'));
        EXPECT_EQ(item.position, k + 1);
        raices += nodos[k].esRaiz ? 1 : 0;
        // Deeper items hang straight from their top-level menu.
        const menu::MenuItem* arriba = &item;
        // Climbs until an item has no parent, marked by a negative index. An item two levels down
        // thus ends at its top-level menu, and raiz must be the index of that menu's node.
        while (arriba->parent >= 0)
            arriba = &menu::menuTree()[arriba->parent];
        EXPECT_EQ(nodos[nodos[k].raiz].clave, arriba->name);
        ++k;
    }
    EXPECT_EQ(raices, 6);
    // Positions start at 1 and the vector at 0, hence the subtraction.
    EXPECT_EQ(nodos[pos("man_tab") - 1].texto, "Administración de Datos");

    // An empty tree still writes a string of the full length; a short stored one reads as unticked.
    EXPECT_EQ(admin::privilegiosDesdeMarcas({}), QString(205, '0'));
    // Seven stored characters set the marks at indexes 5 and 6; the other 198 beyond the string's
    // end are read as unticked.
    const auto marcas = admin::marcasDesdePrivilegios("0000011");
    ASSERT_EQ(int(marcas.size()), 205);
    EXPECT_EQ(ones(admin::privilegiosDesdeMarcas(marcas)), (std::set<int>{6, 7}));

    // The three permissions use one character each, in order. Missing characters read as false, so
    // "1" gives only the first permission and a null string gives none.
    EXPECT_EQ(admin::permisosDesdeMarcas({true, false, true}), "101");
    for (const auto& [stored, expected] : std::vector<std::pair<QString, std::array<bool, 3>>>{
             {QString(), {false, false, false}}, {"010", {false, true, false}}, {"1", {true, false, false}}})
        EXPECT_EQ(admin::marcasDesdePermisos(stored), expected) << stored.toStdString();
}

// --- The rows ----------------------------------------------------------------------------------------

class UsuariosPerfilesFilas : public ::testing::Test {
protected:
    void ejecuta(const QString& sql) { db.connection().execute(sql); }

    TestDatabase db{{"common"}};
};

TEST_F(UsuariosPerfilesFilas, ADeleteNeverLeavesTheLogPointingAtNoOneAndAStaleUpdateSaysSo)
{
    ejecuta("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu) VALUES ('PEDRO', 'X', 'Pedro')");
    // The log gets a row after the window's check: the delete itself still refuses.
    ejecuta("INSERT INTO REG_OPE (aut_nombre_usuario, FEC_OPE, HOR_OPE) VALUES ('PEDRO', '2026-01-01', '10:00')");
    // The account is still named in REG_OPE, so the deletion reports false and its row must
    // remain. Once the log is emptied, the same call succeeds.
    EXPECT_FALSE(admin::eliminaCuenta("PEDRO", db.connection()));
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM usuarios WHERE aut_nombre_usuario = 'PEDRO'").toInt(), 1);
    ejecuta("DELETE FROM REG_OPE");
    EXPECT_TRUE(admin::eliminaCuenta("PEDRO", db.connection()));

    // PEDRO was deleted just above, so this record stands for a window that still shows an account
    // already gone.
    admin::RegistroUsuario ido;
    ido.codigo = "PEDRO";
    EXPECT_FALSE(admin::modificaCuenta(ido, ido, QString(), db.connection())) << "a row gone meanwhile is not 'modified'";
    EXPECT_FALSE(admin::modificaPerfil("0000000099", "Nadie", "1", "000", db.connection()));
}

TEST_F(UsuariosPerfilesFilas, ASearchTakesTheTypedTextAsItIsWithTheWindowsPercentSign)
{
    // The four backslashes reach the database as two, which its string literal reads as one, so
    // the stored name is JOSE\LUIS. The names with X in the same place would match if _ or the
    // backslash were taken as a pattern sign.
    ejecuta("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu) VALUES "
            "('A1', 'X', 'ANA_MARIA'), ('A2', 'X', 'ANAXMARIA'), ('A3', 'X', 'JOSE\\\\LUIS'), ('A4', 'X', 'JOSEXLUIS')");
    // The typed text is taken as the beginning of the name, so ANA_ is enough to find ANA_MARIA.
    EXPECT_EQ(admin::buscaCuentas("ANA_", db.connection()), QStringList{"ANA_MARIA"}) << "_ is no wildcard";
    EXPECT_EQ(admin::buscaCuentas("JOSE\\", db.connection()), QStringList{"JOSE\\LUIS"}) << "a backslash is found";
    QStringList ambas = admin::buscaCuentas("%MARIA", db.connection());
    // After sorting, X comes before the underscore by character code, which gives the expected
    // order.
    ambas.sort();
    EXPECT_EQ(ambas, (QStringList{"ANAXMARIA", "ANA_MARIA"})) << "the window's own % still matches anything";
}

// Four workstations creating forty profiles each at the same moment: every profile is created, each
// under a code of its own, however often their draws meet.
TEST_F(UsuariosPerfilesFilas, WorkstationsCreatingProfilesAtOnceAllGetTheirOwnCodes)
{
    constexpr int kEstaciones = 4, kPerfiles = 40;
    std::mutex m;
    QStringList codigos;
    std::vector<std::function<void()>> estaciones;
    for (int i = 0; i < kEstaciones; ++i) {
        // Each workstation has its own connection, opened before the work starts. The number i is
        // copied because the loop variable has moved on by the time the function runs.
        estaciones.push_back([&, i, cn = db.openAnother()] {
            for (int j = 0; j < kPerfiles; ++j) {
                const QString codigo = admin::creaPerfil(QString("Perfil %1-%2").arg(i).arg(j), "1", "000", *cn);
                // The lock covers just the shared list. The creation stays outside it, so that the
                // four workstations really do overlap in the database.
                std::lock_guard l(m);
                codigos << codigo;
            }
        });
    }
    const QStringList errores = kalmeo::test::aLaVez(estaciones);
    EXPECT_TRUE(errores.isEmpty()) << errores.value(0).toStdString();
    // Four times forty gives 160 codes. A repeated code would leave fewer after this line.
    codigos.removeDuplicates();
    EXPECT_EQ(codigos.size(), kEstaciones * kPerfiles);
    // Counts the stored names as well: the names differ by i and j, so 160 of them show that no
    // profile overwrote another.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(DISTINCT nombre_completo_usu) FROM usuarios").toInt(),
              kEstaciones * kPerfiles);
}

}  // namespace
