/*
 * Checks how a string of ones and zeros, read by position, and a separate finance flag decide
 * which menu items show. The first tests work on the decisions alone and take what they expect
 * from the items' rules and positions in the menu tree, so they need no window. The form tests
 * apply such strings to a real main window and read back the state of its actions and toolbars.
 * The last tests cover the lock that tracks who has turned the menus off.
 */
#include "menu/privilegios.h"
#include "shell/ui/form_main.h"
#include "testkit/scripted_dialogs.h"

#include <QAction>
#include <QToolBar>
#include <gtest/gtest.h>

namespace kalmeo::menu {
namespace {

// Positions count from 1 and string indexes from 0, so only({25, 26}) sets indexes 24 and 25 and
// leaves the rest '0'. Each position must lie between 1 and length.
QString only(std::initializer_list<int> ones, int length = 205)
{
    QString s(length, QLatin1Char('0'));
    for (int k : ones)
        s[k - 1] = QLatin1Char('1');
    return s;
}

Visibility decided(const std::vector<Visibility>& decisions, const char* name)
{
    return decisions[menuIndex(name)];
}

TEST(Privilegios, AWindowReachesItsItemOnlyThroughEveryMenuAboveIt)
{
    const std::vector<MenuItem>& tree = menuTree();
    const MenuItem& item = tree[menuIndex("proc_5")];
    // An item's parent is an index into the same tree; taking both positions from there keeps the
    // test valid if items are renumbered.
    const int padre = tree[item.parent].position;
    EXPECT_TRUE(alcanzaItemMenu("proc_5", only({item.position, padre}), true));
    EXPECT_FALSE(alcanzaItemMenu("proc_5", only({item.position}), true)) << "its menu hidden";
    EXPECT_FALSE(alcanzaItemMenu("proc_5", only({padre}), true));
    EXPECT_FALSE(alcanzaItemMenu("proc_5", QString(), true));
    EXPECT_FALSE(alcanzaItemMenu("no_such_item", QString(205, '1'), true));
}

// The S items of one case can differ, so their expectation is a function of the position; fnza
// needs a single value because it follows the flag and not the string.
struct VisibilityCase {
    const char* label;
    QString privilegios;
    bool finanzas;
    // Expected decision for each rule-S item, by position; and for fnza.
    std::function<Visibility(int position)> forS;
    Visibility forFnza;
};

TEST(Privilegios, DecisionsByRule)
{
    const Visibility show = Visibility::Show, hide = Visibility::Hide, keep = Visibility::Keep;
    // In the case of the Finanzas position, the first replace turns the whole string to ones and
    // the second puts a zero at index 141, which is position 142; fnza must still show, since the
    // flag alone decides it. In the "2x" case those two characters fill positions 1 and 2, hence k
    // <= 2.
    const VisibilityCase cases[] = {
        {"all ones", QString(205, '1'), true, [=](int) { return show; }, show},
        {"all zeros still shows Finanzas by the flag", QString(205, '0'), true, [=](int) { return hide; }, show},
        {"no finance flag hides Finanzas whatever the string", QString(205, '1'), false,
         [=](int) { return show; }, hide},
        {"ones at 25 and 26 only", only({25, 26}), true,
         [=](int k) { return k == 25 || k == 26 ? show : hide; }, show},
        {"a zero at the Finanzas position has no effect", only({142}, 205).replace('0', '1').replace(141, 1, "0"),
         true, [=](int) { return show; }, show},
        {"a teacher's 42-character default hides the rest", QString("000000000000000000000000000000000100000000"),
         false, [=](int k) { return k == 34 ? show : hide; }, hide},
        {"digits other than 1 and other characters hide", QString("2x") + QString(203, '1'), true,
         [=](int k) { return k <= 2 ? hide : show; }, show},
        {"empty string", QString(), true, [=](int) { return hide; }, show},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto decisions = privilegeVisibility(menuTree(), c.privilegios, c.finanzas);
        for (size_t i = 0; i < menuTree().size(); ++i) {
            const MenuItem& item = menuTree()[i];
            // Every item of the tree is checked in every case, by its rule; a rule with no branch
            // here would pass unchecked.
            switch (item.rule) {
            case PrivilegeRule::None:
            case PrivilegeRule::D:
                EXPECT_EQ(decisions[i], keep) << item.name.toStdString();
                break;
            case PrivilegeRule::F:
                EXPECT_EQ(decisions[i], c.forFnza);
                break;
            case PrivilegeRule::S:
                EXPECT_EQ(decisions[i], c.forS(item.position)) << item.name.toStdString();
                break;
            }
        }
    }
}

TEST(Privilegios, ItemsUnderFinanzasFollowTheirNameNotTheirPlace)
{
    // Two opposite strings with the same flag separate the rules: an item that follows the string
    // flips from Show to Hide, while one that gives Keep for both does not depend on it.
    const auto ones = privilegeVisibility(menuTree(), QString(205, '1'), true);
    const auto zeros = privilegeVisibility(menuTree(), QString(205, '0'), true);
    EXPECT_EQ(decided(ones, "Proc_2"), Visibility::Show);
    EXPECT_EQ(decided(zeros, "Proc_2"), Visibility::Hide);
    EXPECT_EQ(decided(zeros, "seguimiento_chueques"), Visibility::Hide);
    for (const char* name : {"fnza_188", "Fnza_25", "fnza_circular", "Fnza_9"}) {
        EXPECT_EQ(decided(ones, name), Visibility::Keep) << name;
        EXPECT_EQ(decided(zeros, name), Visibility::Keep) << name;
    }
}

class FormMainTest : public ::testing::Test {
protected:
    // Declared before window, so it is built first and destroyed last, and is in place while the
    // form is constructed and torn down.
    test::ScriptedDialogs dialogs;  // no dialog is expected: an unexpected one fails the test
    shell::Form_main window;

    bool visible(const char* name) { return window.menuAction(name)->isVisible(); }
    bool enabled(const char* name) { return window.menuAction(name)->isEnabled(); }
};

TEST_F(FormMainTest, AppliesThePrivilegeStringToTheMenuActions)
{
    window.AplicaPrivilegios(only({25, 26}), true);
    EXPECT_TRUE(visible("Proc"));
    EXPECT_TRUE(visible("proc_1"));
    EXPECT_FALSE(visible("proc_9"));
    EXPECT_FALSE(visible("configuracion"));
    EXPECT_FALSE(visible("man_tab"));
    EXPECT_FALSE(visible("informes"));
    EXPECT_FALSE(visible("Hrm"));
    EXPECT_TRUE(visible("fnza"));
    EXPECT_FALSE(visible("Proc_2"));
    // Items of the D rule keep their design state.
    EXPECT_TRUE(visible("fnza_8"));
    EXPECT_TRUE(visible("Fnza_25"));

    // Applied to the same window: man_tab, hidden by the first call, must come back, and fnza must
    // go although every character is now a one.
    window.AplicaPrivilegios(QString(205, '1'), false);
    EXPECT_FALSE(visible("fnza"));
    EXPECT_TRUE(visible("man_tab"));
    EXPECT_TRUE(visible("retirar"));
}

TEST_F(FormMainTest, AShortStringHidesTheLaterItemsSilently)
{
    // All ones first, so that an item found hidden below was hidden by the second call and not
    // from the start.
    window.AplicaPrivilegios(QString(205, '1'), true);
    window.AplicaPrivilegios("000000000000000000000000000000000100000000", true);
    EXPECT_FALSE(visible("configuracion"));
    EXPECT_FALSE(visible("atrasos"));              // position 32
    EXPECT_TRUE(visible("situacion_academica"));   // position 34, the one "1"
    EXPECT_FALSE(visible("anotaciones"));          // position 35
    EXPECT_FALSE(visible("man_tab_1"));            // position 6
    EXPECT_FALSE(visible("interesados"));          // position 38
    EXPECT_FALSE(visible("informes"));  // position 68, past the end: hidden, not left as it was
    EXPECT_FALSE(visible("Hrm_4"));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(FormMainTest, SwitchedOffItemsCannotBeChosen)
{
    window.AplicaPrivilegios(QString(205, '1'), true);
    EXPECT_TRUE(enabled("Fnza_25")) << "the collection letters, with the Finanzas menu";
    EXPECT_FALSE(enabled("Fnza_26"));
    EXPECT_TRUE(enabled("cuotas_vencidas"));
}

TEST_F(FormMainTest, HabilitaMenusSwitchesOnlyItsMenusAndToolbars)
{
    window.HabilitaMenus(false);
    for (const char* name : {"man_tab", "Proc", "informes", "Hrm"})
        EXPECT_FALSE(enabled(name)) << name;
    for (const char* name : {"configuracion", "fnza"})
        EXPECT_TRUE(enabled(name)) << name;
    for (const char* name : {"Toolbar2", "Toolbar3", "Toolbar4"})
        EXPECT_FALSE(window.toolbar(name)->isEnabled()) << name;
    EXPECT_TRUE(window.toolbar("Toolbar5")->isEnabled());

    window.HabilitaMenus(true);
    for (const char* name : {"man_tab", "Proc", "informes", "Hrm"})
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_TRUE(window.toolbar("Toolbar3")->isEnabled());
}

TEST(MenuLock, MenusComeBackWhenTheLastHolderLetsGo)
{
    MenuLock lock;
    std::vector<bool> changes;
    lock.setOnChange([&](bool enabled) { changes.push_back(enabled); });
    // Only the addresses of these ints matter: each stands for a different window holding the
    // lock.
    int a = 0, b = 0, c = 0;

    lock.HabilitaMenus(false, &a);
    lock.HabilitaMenus(false, &b);
    lock.HabilitaMenus(false, &a);  // a second hold by the same window is still one hold
    lock.HabilitaMenus(true, &c);   // a window that never turned them off changes nothing
    lock.HabilitaMenus(true);       // nor does an anonymous call with nothing anonymous held
    EXPECT_FALSE(lock.enabled());
    lock.HabilitaMenus(true, &a);
    EXPECT_FALSE(lock.enabled());
    lock.HabilitaMenus(true, &b);
    EXPECT_TRUE(lock.enabled());
    // Seven calls give two notifications: false at the first hold, and true when b, the last
    // holder, lets go.
    EXPECT_EQ(changes, std::vector<bool>({false, true}));
}

TEST(MenuLock, AnonymousCallsCount)
{
    MenuLock lock;
    int window = 0;
    lock.HabilitaMenus(false);
    lock.HabilitaMenus(false);
    lock.HabilitaMenus(false, &window);
    lock.HabilitaMenus(true);
    lock.HabilitaMenus(true);
    // Two anonymous holds were taken, so this third release has none left to undo.
    lock.HabilitaMenus(true);
    EXPECT_FALSE(lock.enabled()) << "anonymous calls must not lift a window's hold";
    lock.HabilitaMenus(true, &window);
    EXPECT_TRUE(lock.enabled());
}

}  // namespace
}  // namespace kalmeo::menu
