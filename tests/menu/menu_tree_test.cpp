/*
 * Compares the menu tree with fixed expectations for its size, order, nesting, texts, privilege
 * rules and windows. The tree is one flat list in which an item refers to its parent by index and
 * a submenu's first child comes right after it, so the tests either walk the list from the front
 * or climb it through the parents. Indexes count separators and positions do not, so the two must
 * not be mixed. Adding, removing or moving an item can therefore change several literals here at
 * once: the totals, the positions after it and the rule counts.
 */
#include "menu/menu_tree.h"
#include "shell/ui/window_registry.h"

#include <QSet>
#include <gtest/gtest.h>

namespace kalmeo::menu {
namespace {

// Turns indexes into names, so that a failed comparison prints menu items instead of bare numbers.
// The indexes must lie within the tree.
QStringList names(const std::vector<int>& indexes)
{
    QStringList result;
    for (int i : indexes)
        result << menuTree()[i].name;
    return result;
}

TEST(MenuTree, HasTheItemsOfTheListing)
{
    const auto& tree = menuTree();
    int topLevel = 0, separators = 0, deepest = 0;
    QSet<QString> seen;
    for (const MenuItem& item : tree) {
        topLevel += item.level == 0;
        separators += item.separator;
        deepest = std::max(deepest, item.level);
        // Items are looked up by name, so two with the same name could not be told apart. The set
        // respects letter case.
        EXPECT_FALSE(seen.contains(item.name)) << item.name.toStdString();
        seen.insert(item.name);
    }
    // These totals hold together: 232 items less 27 separators leave the 205 positions. An added
    // item changes the first and one of the other two.
    EXPECT_EQ(tree.size(), 232u);
    EXPECT_EQ(topLevel, 6);
    EXPECT_EQ(separators, 27);
    EXPECT_EQ(menuPositionCount(), 205);
    // Levels start at 0, so 3 is the fourth, as in informes, proc_29, eva_preb, def_for.
    EXPECT_EQ(deepest, 3);
}

TEST(MenuTree, TopLevelMenusInOrder)
{
    std::vector<int> top;
    for (int i = 0; i < int(menuTree().size()); ++i)
        if (menuTree()[i].level == 0)
            top.push_back(i);
    EXPECT_EQ(names(top), QStringList({"configuracion", "man_tab", "Proc", "informes", "Hrm", "fnza"}));
}

TEST(MenuTree, PositionsCountOnlyItemsThatAreNotSeparators)
{
    // Samples from across the tree. man_tab is 5 and mnu_talleres 8, although the separator
    // man_tab_l4 stands between them, because a separator uses up no number.
    const std::pair<const char*, int> cases[] = {
        {"configuracion", 1}, {"impresora_predeterminada", 4}, {"man_tab", 5}, {"mnu_talleres", 8},
        {"Proc", 25}, {"proc_1", 26}, {"informes", 68}, {"Hrm", 130}, {"mnu_consultanotas", 132},
        {"Hrm_4", 141}, {"fnza", 142}, {"Proc_2", 143}, {"fnza_188", 154}, {"Fnza_25", 184},
        {"fnza_5", 205},
    };
    for (const auto& [name, position] : cases) {
        const MenuItem* item = findMenuItem(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->position, position) << name;
    }
    // Covers the items between the samples. The counter advances only when the item is not a
    // separator, so positions must run 1, 2, 3 and on without a gap, while separators hold 0.
    int expected = 0;
    for (const MenuItem& item : menuTree())
        EXPECT_EQ(item.position, item.separator ? 0 : ++expected) << item.name.toStdString();
}

TEST(MenuTree, SeparatorsWhereTheListingHasThem)
{
    std::vector<int> separators;
    for (int i = 0; i < int(menuTree().size()); ++i)
        if (menuTree()[i].separator)
            separators.push_back(i);
    EXPECT_EQ(names(separators),
              QStringList({"man_tab_l4", "man_tab_l7", "man_tab_l5", "man_tab_l3", "aaa", "licen", "seperador",
                           "proc_l1", "proc_l2", "proc_l3", "proc_l4", "proc_l5", "proc_l6", "proc_l7", "proc_l8",
                           "proc_l9", "Hrm_11", "Hrm_13", "raya1023", "raya103", "Fnza_l2", "mnu_separador",
                           "mnuseparador", "Fnza_l3", "raya25", "separacion", "Fnza_l1"}));
    for (int i : separators) {
        EXPECT_EQ(menuTree()[i].caption, "-");
        EXPECT_EQ(menuTree()[i].rule, PrivilegeRule::None);
    }
    // Separators sit between their neighbours, inside submenus too.
    EXPECT_EQ(menuTree()[menuIndex("man_tab_l4") - 1].name, "man_tab_22");
    EXPECT_EQ(menuTree()[menuIndex("man_tab_l4") + 1].name, "mnu_talleres");
    EXPECT_EQ(menuTree()[menuTree()[menuIndex("raya1023")].parent].name, "Proc_2");
    EXPECT_EQ(menuTree()[menuTree()[menuIndex("Fnza_l1")].parent].name, "fnza");
}

TEST(MenuTree, NestingFollowsTheListing)
{
    // Climbs from the item to its top-level menu, whose negative parent ends the loop. Prepending
    // makes the result read from the top down.
    auto chain = [](const char* name) {
        QStringList result;
        for (int i = menuIndex(name); i >= 0; i = menuTree()[i].parent)
            result.prepend(menuTree()[i].name);
        return result;
    };
    EXPECT_EQ(chain("def_for"), QStringList({"informes", "proc_29", "eva_preb", "def_for"}));
    EXPECT_EQ(chain("mnu_evaluar_curso"), QStringList({"informes", "proc_29", "eva_bm", "mnu_evaluar_curso"}));
    EXPECT_EQ(chain("Fnza_22"), QStringList({"fnza", "Fnza_19", "Fnza_21", "Fnza_22"}));
    EXPECT_EQ(chain("fnza_5"), QStringList({"fnza", "fnza_1", "fnza_2", "fnza_5"}));
    EXPECT_EQ(chain("fnza_circular"), QStringList({"fnza", "Proc_2", "proc101", "fnza_circular"}));
    EXPECT_EQ(chain("fnza_188"), QStringList({"fnza", "Proc_2", "fnza_188"}));
    EXPECT_EQ(chain("facto"), QStringList({"fnza", "fnza_8", "Fnza_10", "facto"}));
    EXPECT_EQ(chain("impresora_usb"), QStringList({"configuracion", "configuracion_de_impresora", "impresora_usb"}));
    EXPECT_EQ(chain("informes_129"), QStringList({"informes", "informes_129"}));
    EXPECT_EQ(chain("retirar"), QStringList({"Proc", "proc_9", "retirar"}));
    // An item with a submenu has children, and only those do.
    for (int i = 0; i < int(menuTree().size()); ++i) {
        // Looking at the next item is enough only because a first child directly follows its
        // parent. The bound is tested first, since the last item has no next one and counts as
        // childless.
        const bool hasChildren = i + 1 < int(menuTree().size()) && menuTree()[i + 1].parent == i;
        EXPECT_EQ(menuTree()[i].submenu, hasChildren) << menuTree()[i].name.toStdString();
    }
}

TEST(MenuTree, CaptionsAreExact)
{
    // The ampersands, the double spaces in Fnza_9 and Fnza_16 and the missing accents are all part
    // of the comparison, so tidying a caption in the tree fails here.
    const std::pair<const char*, const char*> cases[] = {
        {"man_tab", "&Administración de Datos"},
        {"informes", "&Informes"},
        {"Hrm", "&Consultas"},
        {"fnza", "&Finanzas"},
        {"Proc", "Procesos"},
        {"Fnza_9", "Emisión Boletas  por Caja"},
        {"Fnza_16", "Anulación de  Boletas"},
        {"situacion_academica", "Situación Académica - Disciplinaria VQZN"},
        {"proc_22", "Iniciar Proceso de Matriculas Masivas Para el Proximo Año"},
        {"fnza_70", "Ingreso P.A.T."},
        {"Hrm_4", "Calculadora"},
        {"assitencia_al_dia", "Asistencia al dia de hoy"},
    };
    for (const auto& [name, caption] : cases)
        EXPECT_EQ(findMenuItem(name)->caption, QString::fromUtf8(caption)) << name;
}

TEST(MenuTree, RulesFollowTheFnzaPrefixInAnyCase)
{
    // The tree's own rule column: the finance menu follows the finance flag, and these items keep
    // their design state whatever the privilege string holds. Every other item follows its character.
    const QStringList reglaD = {
        "fnza_circular", "fnza_188", "fnza_8", "Fnza_9", "Fnza_11", "fnza_boletas_becados", "fnza_emi_ntcr",
        "fnza_70", "Fnza_10", "fnza_85", "fnza_86", "fnza_38", "fnza_73", "fnza_72", "fnza_74", "fnza_7", "fnza_3",
        "fnza_75", "Fnza_17", "fnza_nomina", "fnza_41", "Fnza_40", "fnza_37", "fnza_50", "fnza_51", "fnza_52",
        "Fnza_27", "fnza_18", "Fnza_26", "Fnza_25", "Fnza_13", "fnza_28", "Fnza_16", "fnza_manejocajas",
        "fnza_list_bloqueo", "fnza_29", "Fnza_14", "fnza_mndc", "fnza_mant_let", "fnza_ingr_protestos", "Fnza_19",
        "Fnza_21", "Fnza_22", "fnza_1", "fnza_2", "fnza_5",
    };
    // Gathers the listed items found in the tree, while s counts those that follow the general
    // rule.
    QStringList d;
    int s = 0;
    for (const MenuItem& item : menuTree()) {
        if (item.separator)
            continue;
        SCOPED_TRACE(item.name.toStdString());
        // Tested apart because fnza is not in reglaD and would otherwise be expected to carry rule
        // S.
        if (item.name == "fnza") {
            EXPECT_EQ(item.rule, PrivilegeRule::F);
            EXPECT_EQ(item.position, 142);
        } else if (reglaD.contains(item.name)) {
            EXPECT_EQ(item.rule, PrivilegeRule::D);
            d << item.name;
        } else {
            EXPECT_EQ(item.rule, PrivilegeRule::S);
            ++s;
        }
    }
    // The loop cannot notice a listed name that the tree lacks; comparing the sizes does, as names
    // in the tree are unique.
    EXPECT_EQ(d.size(), reglaD.size()) << "every item of the column is in the tree";
    // From the 205 positions come off fnza itself and the 46 names of reglaD, which leaves 158. A
    // change to that list has to change this number too.
    EXPECT_EQ(s, 205 - 1 - 46);
    // The rule ignores case; Proc_2, under the finance menu, is no finance item.
    EXPECT_EQ(findMenuItem("Proc_2")->rule, PrivilegeRule::S);
    EXPECT_EQ(findMenuItem("Fnza_9")->rule, PrivilegeRule::D);
    EXPECT_EQ(findMenuItem("fnza_3")->rule, PrivilegeRule::D);
}

// "Morosidades y Cobranza" opens the collection letters for whoever has the Finanzas menu; the
// untreated folios have no window.
TEST(MenuTree, OnlyTheUntreatedFoliosItemIsSwitchedOff)
{
    // Compares the whole list of names, so another item switched off shows up by name in the
    // failure.
    QStringList off;
    for (const MenuItem& item : menuTree())
        if (item.off)
            off << item.name;
    EXPECT_EQ(off, QStringList({"Fnza_26"}));
}

TEST(MenuTree, EveryCommandOpensAWindowTheRegistryKnows)
{
    for (const MenuItem& item : menuTree()) {
        // A window is named by text that the compiler cannot check, so a misspelt name would
        // otherwise surface only when somebody picks the item. Other commands must leave the name
        // empty.
        if (item.command == Command::Open || item.command == Command::Dispatch) {
            EXPECT_TRUE(shell::WindowRegistry::isKnown(item.window)) << item.name.toStdString();
        } else {
            EXPECT_TRUE(item.window.isEmpty()) << item.name.toStdString();
        }
        // Separators and items that open a submenu carry no command, and by the check above no
        // window either.
        if (item.separator || item.submenu) {
            EXPECT_EQ(item.command, Command::None) << item.name.toStdString();
        }
    }
}

}  // namespace
}  // namespace kalmeo::menu
