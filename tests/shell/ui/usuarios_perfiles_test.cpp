// The users and profiles tabs of Form_man_tab ("usu"): the privilege tree and its ticking rule,
// profiles kept on the first tab, accounts made from them on the second, and an account so made
// logging in to see exactly the menus ticked for it.
#include "admin/ui/usuarios_perfiles_ventana.h"
#include "admin/usuarios_perfiles.h"
#include "common/claves.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/anchos.h"
#include "menu/menu_tree.h"
#include "shell/login.h"
#include "shell/ui/form_main.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace kalmeo;
using kalmeo::platform::Answer;
using kalmeo::test::ScriptedDialogs;
using kalmeo::test::TestDatabase;

namespace {

// The dialogs are matched by their exact text, so these strings must agree with the window's
// messages down to accents and punctuation; a wording change there has to be made here as well.
const QString kCamposVacios = "No deben haber campos vacíos";
const QString kUsuarioExiste = "Nombre de Usuario ya existe";
const QString kPreguntaCrear = "El registro no existe. ¿Desea crearlo?";
const QString kPreguntaEliminar =
    "El registro y TODOS los datos asociados en otras tablas serán eliminados. ¿Desea continuar?";
const QString kNoEliminar = "No es posible eliminar registro. Existen registros asociados";

// Privilege position (1-based) of a menu item.
int pos(const char* name)
{
    // An unknown name is reported but does not stop the test, and 0 comes back, which is no valid
    // position: the first item is 1.
    const menu::MenuItem* item = menu::findMenuItem(name);
    EXPECT_NE(item, nullptr) << name;
    return item ? item->position : 0;
}

// Builds a privilege string of full length with '1' at the given positions. onlyOnes({5, 6}) sets
// indexes 4 and 5 and leaves the rest '0'. Each position must lie between 1 and
// menuPositionCount(), since k - 1 indexes the string directly.
QString onlyOnes(std::initializer_list<int> ones)
{
    QString s(menu::menuPositionCount(), QLatin1Char('0'));
    for (int k : ones)
        s[k - 1] = QLatin1Char('1');
    return s;
}

// The inverse of onlyOnes, for a string of any length: "0000011" gives {6, 7} and an empty string
// gives the empty set. Comparing sets makes a failure list positions rather than two long rows of
// digits.
std::set<int> ones(const QString& privilegios)
{
    std::set<int> result;
    for (int k = 0; k < privilegios.size(); ++k)
        if (privilegios.at(k) == QLatin1Char('1'))
            result.insert(k + 1);
    return result;
}

// --- The window --------------------------------------------------------------------------------------

class UsuariosPerfilesTest : public ::testing::Test {
protected:
    // Delegates so that a derived fixture can bring a database with more table groups; the tests
    // of this class need just "common".
    UsuariosPerfilesTest() : UsuariosPerfilesTest(std::make_unique<TestDatabase>(QStringList{"common"})) {}
    // db refers to *base_ and not to the parameter, which is empty after the move. This relies on
    // base_ being declared before db, because members are initialised in the order of their
    // declaration.
    explicit UsuariosPerfilesTest(std::unique_ptr<TestDatabase> base) : base_(std::move(base)), db(*base_) {}

    void SetUp() override
    {
        // The login state is shared by the whole process, so what an earlier test left in it is
        // wiped before the administrator's role is set. The window checks that role while it is
        // being built, hence before any abre().
        common::loginState() = common::LoginState{};
        common::loginState().CargoUsuario = "#ADM#";
        common::ConexionBD = db.shared();
        // This account is the one row the tests start with, so every count from filas() includes
        // it. Its privilege string grants all 205 positions, the number of nodes of a filled tree.
        ejecuta("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, cargo_usu, priv_usu, "
                "Permiso_usu) VALUES ('ADMIN', ?, 'ADMINISTRADOR', 'ADMINISTRADOR-#ADM#', ?, '111')",
                {common::hashPassword("SECRETO"), QString(205, '1')});
    }
    void TearDown() override
    {
        // The window is destroyed while the shared connection still exists; the connection is let
        // go afterwards.
        ventana.reset();
        common::ConexionBD.reset();
    }

    void ejecuta(const QString& sql, const platform::Params& valores = {}) { db.connection().execute(sql, valores); }
    QString uno(const QString& sql, const platform::Params& valores = {})
    {
        return db.connection().scalar(sql, valores).toString();
    }
    int filas() { return uno("SELECT COUNT(*) FROM usuarios").toInt(); }

    // Builds the window anew. The new one is created before reset() deletes the previous one, and
    // pointers taken from the old window are then dead. The ASSERTs leave this helper only, not
    // the test that called it.
    void abre()
    {
        // Stands in for the dialogs while the window is built and shown, with no message expected;
        // the tests that need answers script them with an object of their own.
        ScriptedDialogs sinAvisos;
        ventana.reset(admin::creaFormManTab("usu"));
        ASSERT_NE(ventana, nullptr);
        ventana->show();
        pagina = ventana->findChild<admin::UsuariosPerfiles*>();
        ASSERT_NE(pagina, nullptr);
    }

    // Finds a control by object name and type. A wrong name or type is reported and gives nullptr,
    // which the callers use without a check, so the name must exist in the window.
    template <typename T = QWidget>
    T* w(const char* nombre)
    {
        T* x = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(x, nullptr) << nombre;
        return x;
    }
    QCheckBox* casilla(int i)
    {
        // The permission boxes share one object name and are told apart by their "Index" property.
        // The index is also the place in Permiso_usu: box 1 alone is stored as "010", boxes 0 and
        // 2 as "101".
        for (QCheckBox* c : ventana->findChildren<QCheckBox*>("Check_Perm"))
            if (c->property("Index").toInt() == i)
                return c;
        ADD_FAILURE() << "Check_Perm " << i;
        return nullptr;
    }
    QTabWidget* tabs() { return w<QTabWidget>("SSTab1"); }
    QTreeWidget* arbol() { return w<QTreeWidget>("Trv_Menu"); }
    QString estado() { return w<QLabel>("Label20")->text(); }

    QTreeWidgetItem* nodo(const char* clave)
    {
        // The iterator visits every node at every depth, so submenu items are found as well as
        // roots. The key kept in Qt::UserRole is compared, not the caption the user reads.
        for (QTreeWidgetItemIterator it(arbol()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(clave))
                return *it;
        ADD_FAILURE() << "no node " << clave;
        return nullptr;
    }
    bool marcado(const char* clave) { return nodo(clave)->checkState(0) == Qt::Checked; }
    // A tick or a clear as the user makes it: the tree reports the change.
    void marca(const char* clave, bool si) { nodo(clave)->setCheckState(0, si ? Qt::Checked : Qt::Unchecked); }
    // Reads the marks back through the page's own conversion from tree to string, so a test
    // compares menu positions, as it would for a stored priv_usu.
    std::set<int> marcados() { return ones(pagina->PrivilegiosDesdeArbol()); }
    // Counts nodes of all levels, open or closed. Zero means the tree has been emptied, which is
    // how the tests tell that no record is being edited.
    int nodos()
    {
        int n = 0;
        for (QTreeWidgetItemIterator it(arbol()); *it; ++it)
            ++n;
        return n;
    }

    // Sends real key presses, so the window's key filter and its search lists react as for a user.
    // The keys add to whatever the box already holds; where a test needs the box replaced, it
    // calls setText, which sends no keys.
    void teclea(const char* caja, const QString& texto)
    {
        auto* c = w<QLineEdit>(caja);
        c->setFocus();
        QTest::keyClicks(c, texto);
    }
    void tecla(const char* control, Qt::Key k) { QTest::keyClick(w(control), k); }
    void click(const char* boton) { QTest::mouseClick(w<QPushButton>(boton), Qt::LeftButton); }
    // Chooses a profile by its full entry, "code - name". setCurrentIndex alone does not emit
    // activated, which Qt keeps for a choice by the user, so the signal is sent by hand. It also
    // goes out when the same entry is chosen again.
    void eligePerfil(const QString& entrada)
    {
        auto* combo = w<QComboBox>("CmdPer");
        const int i = combo->findText(entrada);
        ASSERT_GE(i, 0) << entrada.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    // Inserts a profile straight into usuarios. Profiles and accounts share the table and its key
    // column, and '#P#' in pas_usu is the mark of a profile, the same one the window writes.
    // permisos is a QVariant so that a test can store NULL.
    void perfil(const char* codigo, const char* nombre, const QString& privilegios, const QVariant& permisos = "000")
    {
        ejecuta("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, priv_usu, Permiso_usu) "
                "VALUES (?, '#P#', ?, ?, ?)",
                {codigo, nombre, privilegios, permisos});
    }

    std::unique_ptr<TestDatabase> base_;
    // A reference to the database owned by base_, kept so that the tests can write db without a
    // dereference.
    TestDatabase& db;
    // Declared after the database, so it would be destroyed before it even without TearDown.
    std::unique_ptr<QWidget> ventana;
    // Not owned: the page is a child of the window and goes with it, so it is valid from one
    // abre() until the window is replaced or reset.
    admin::UsuariosPerfiles* pagina = nullptr;
};

TEST_F(UsuariosPerfilesTest, OnlyAnAdministratorOpensTheWindow)
{
    shell::Form_main main;
    common::loginState().CargoUsuario = "#PRO#";
    {
        // The window checks the role as it is built, whichever command asks for it.
        ScriptedDialogs dialogs;
        dialogs.expectMessageExact("Usted no posee los privilegios necesarios para esta opción");
        // A refused window must leave nothing behind: no result, no entry in the registry, and the
        // main menus still enabled. A lock taken before the role check and not released would show
        // here.
        EXPECT_EQ(main.registry().open("Form_man_tab", "usu"), nullptr);
        EXPECT_EQ(main.registry().find("Form_man_tab"), nullptr);
        EXPECT_EQ(dialogs.messages().at(0).title, "Acceso Denegado");
        EXPECT_TRUE(main.menuLock().enabled());
    }

    common::loginState().CargoUsuario = "#ADM#";
    // The second opening runs under a new script with no message expected, now that the role is
    // the administrator's.
    ScriptedDialogs dialogs;
    ASSERT_NE(main.registry().open("Form_man_tab", "usu"), nullptr);
    QWidget* form = main.registry().widget("Form_man_tab");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Perfiles y Usuarios");
    auto* sstab = form->findChild<QTabWidget*>("SSTab1");
    ASSERT_NE(sstab, nullptr);
    EXPECT_TRUE(form->findChild<QWidget*>("Frame_Usuarios")->isAncestorOf(sstab));
    EXPECT_EQ(sstab->currentIndex(), 0);
    EXPECT_EQ(sstab->tabText(0), "Perfiles");
    EXPECT_EQ(sstab->tabText(1), "Usuarios");
    EXPECT_FALSE(form->findChild<QPushButton*>("Btn_Usu_Eliminar")->isEnabled());
    EXPECT_EQ(form->findChild<QTreeWidget*>("Trv_Menu")->topLevelItemCount(), 0);
    EXPECT_FALSE(main.menuLock().enabled()) << "the main menus are off while the window is open";
    QTest::mouseClick(form->findChild<QPushButton*>("BtnCanPer"), Qt::LeftButton);
    // No event loop is running in the test, so the deletion the close has posted is delivered
    // explicitly. Without it the registry could still hold the window when the next lines look for
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(main.registry().find("Form_man_tab"), nullptr);
    EXPECT_TRUE(main.menuLock().enabled());
}

TEST_F(UsuariosPerfilesTest, ThePrivilegeTreeShowsWholeCaptionsAndGrowsWithTheWindow)
{
    shell::Form_main main;
    main.show();
    ScriptedDialogs dialogs;
    QMdiSubWindow* marco = main.registry().open("Form_man_tab", "usu");
    ASSERT_NE(marco, nullptr);
    QWidget* form = marco->widget();
    auto* arbol = form->findChild<QTreeWidget*>("Trv_Menu");
    // The tree is empty when the window opens. It is filled and fully expanded so that the
    // deepest, most indented captions count in the width measured below.
    form->findChild<admin::UsuariosPerfiles*>()->LlenaArbolMenu();
    arbol->expandAll();
    QCoreApplication::processEvents();
    // What the tree needs to draw every caption whole, every branch open, against what it has.
    const auto necesita = [&] { return static_cast<const QAbstractItemView*>(arbol)->sizeHintForColumn(0); };
    EXPECT_LE(necesita(), arbol->viewport()->width());
    EXPECT_LE(marco->width(), main.mdiArea()->viewport()->width()) << "the window fits the work area";
    auto* sstab = form->findChild<QTabWidget*>("SSTab1");
    // isVisible() is false for controls on the tab that is not current, so each tab is brought
    // forward in turn; otherwise the boxes of the second would be skipped without a failure.
    for (int pagina : {0, 1}) {
        sstab->setCurrentIndex(pagina);
        QCoreApplication::processEvents();
        for (QWidget* caja : form->findChildren<QWidget*>()) {
            if (caja->isVisible() && (qobject_cast<QLineEdit*>(caja) || qobject_cast<QComboBox*>(caja))) {
                EXPECT_GE(caja->height(), caja->minimumSizeHint().height()) << caja->objectName().toStdString();
            }
        }
    }
    sstab->setCurrentIndex(0);

    // The frame grows by 200 by 120 pixels and the tree must take at least 100 of each, which
    // leaves room for other parts of the layout to share the growth.
    const QSize antes = arbol->size();
    marco->resize(marco->width() + 200, marco->height() + 120);
    QCoreApplication::processEvents();
    EXPECT_GE(arbol->width(), antes.width() + 100);
    EXPECT_GE(arbol->height(), antes.height() + 100);
    EXPECT_LE(necesita(), arbol->viewport()->width());
    // Closes the window and delivers its deletion here, while the main window and the connection
    // still exist.
    main.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(UsuariosPerfilesTest, TickingAnItemTakesItsRootAlongButNeverTheOtherWay)
{
    abre();
    teclea("TxtNomPer", "NUEVO");
    tecla("TxtNomPer", Qt::Key_Return);
    // Return on a name that matches no profile starts a new record and fills the tree with every
    // menu item, all clear.
    EXPECT_EQ(nodos(), 205);
    EXPECT_EQ(arbol()->topLevelItemCount(), 6);
    EXPECT_TRUE(marcados().empty());

    marca("man_tab_8", true);  // "Salas"
    EXPECT_TRUE(marcado("man_tab"));
    marca("man_tab_12", true);  // "Cursos"
    marca("man_tab_8", false);
    // The root goes clear although man_tab_12 below it is still ticked, so a root's mark is not a
    // summary of its items.
    EXPECT_FALSE(marcado("man_tab")) << "clearing an item clears its root too";
    EXPECT_TRUE(marcado("man_tab_12")) << "the other items keep their marks";
    // The root is ticked and then cleared, so both directions are tried: neither may reach the
    // items below it.
    marca("man_tab", true);
    marca("man_tab", false);
    EXPECT_TRUE(marcado("man_tab_12")) << "a root changes no item";
    // A deep item (under a submenu) also takes its top-level root.
    marca("retirar", true);
    EXPECT_TRUE(marcado("Proc"));
    // The tick goes to the top-level root and does not mark everything in between: proc_9 stays
    // clear.
    EXPECT_FALSE(marcado("proc_9"));

    // Marks set from a stored string follow no rule.
    pagina->MarcaArbolPrivilegios(onlyOnes({pos("man_tab_8")}));
    // The stored string replaces all marks: man_tab_12, retirar and Proc, ticked above, are gone,
    // and man_tab stays clear although its item is marked. A stored string is thus shown as it is,
    // even when ticking by hand would not have produced it.
    EXPECT_EQ(marcados(), (std::set<int>{pos("man_tab_8")}));
}

TEST_F(UsuariosPerfilesTest, ProfileIsCreatedFromATypedNameThenLoadedAndUpdated)
{
    abre();
    ScriptedDialogs dialogs;
    teclea("TxtNomPer", "docentes");
    EXPECT_EQ(w<QLineEdit>("TxtNomPer")->text(), "DOCENTES") << "the window's key filter upper-cases";
    EXPECT_EQ(estado(), "Ingresando Nuevo Registro");
    tecla("TxtNomPer", Qt::Key_Return);
    marca("man_tab_1", true);  // "Tipos de Enseñanza"
    casilla(1)->setChecked(true);
    // The expectations are queued in the order in which the boxes must appear: the question first,
    // then the confirmation. verify() below checks that the script was used up.
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    click("BtnAcePer");
    dialogs.verify();

    // The first profile gets the code 0000000001: the administrator's login, already in the same
    // key column, does not disturb the numbering.
    EXPECT_EQ(uno("SELECT aut_nombre_usuario FROM usuarios WHERE nombre_completo_usu = 'DOCENTES'"), "0000000001");
    // The empty part between the bars is cargo_usu: a profile has no role of its own. "010" comes
    // from box 1 alone.
    EXPECT_EQ(uno("SELECT CONCAT(pas_usu, '|', cargo_usu, '|', Permiso_usu) FROM usuarios "
                  "WHERE aut_nombre_usuario = '0000000001'"),
              "#P#||010");
    // One tick gives two stored positions: man_tab_1 is position 6 and its root man_tab, taken
    // along by the ticking rule, is 5.
    EXPECT_EQ(uno("SELECT priv_usu FROM usuarios WHERE aut_nombre_usuario = '0000000001'"), onlyOnes({5, 6}));
    EXPECT_EQ(w<QLineEdit>("TxtNomPer")->text(), "");
    EXPECT_EQ(nodos(), 0);
    EXPECT_FALSE(casilla(1)->isChecked());
    EXPECT_EQ(estado(), "");

    // Aceptar on the name of an existing profile loads it and stores nothing.
    teclea("TxtNomPer", "DOCENTES");
    // isVisibleTo asks whether the list would show within its window, so the answer does not
    // depend on the state of the desktop.
    EXPECT_TRUE(w<QListWidget>("LstPer")->isVisibleTo(ventana.get()));
    click("BtnAcePer");
    EXPECT_EQ(estado(), "Editando Registro Existente");
    EXPECT_EQ(w<QLineEdit>("TxtCodPer")->text(), "0000000001");
    EXPECT_EQ(marcados(), (std::set<int>{5, 6}));
    EXPECT_TRUE(casilla(1)->isChecked());
    // While a record is loaded the other tab is locked and BusquedaActiva() is 0; both return to
    // normal once the record is saved, as checked further down.
    EXPECT_FALSE(tabs()->isTabEnabled(1));
    EXPECT_EQ(pagina->BusquedaActiva(), 0);

    // The second Aceptar updates it, under its new name too.
    marca("man_tab_8", true);
    // Set without key presses, so the new name does not start another search and the loaded record
    // stays the one being edited.
    w<QLineEdit>("TxtNomPer")->setText("DOCENTES BASICA");
    dialogs.expectMessageExact("Perfil modificado exitosamente");
    click("BtnAcePer");
    dialogs.verify();
    EXPECT_EQ(uno("SELECT priv_usu FROM usuarios WHERE aut_nombre_usuario = '0000000001'"),
              onlyOnes({5, 6, pos("man_tab_8")}));
    EXPECT_EQ(uno("SELECT nombre_completo_usu FROM usuarios WHERE aut_nombre_usuario = '0000000001'"),
              "DOCENTES BASICA");
    EXPECT_TRUE(tabs()->isTabEnabled(1));
    EXPECT_EQ(pagina->BusquedaActiva(), 1);
    // The administrator and the one profile: the renaming changed the row with its code and added
    // no second profile.
    EXPECT_EQ(filas(), 2);
}

TEST_F(UsuariosPerfilesTest, ShortStoredProfileIsWrittenBackWholeAndDeletionRespectsTheLog)
{
    // A string of seven characters where a full one has one per menu position, and NULL flags:
    // both have to load without an error.
    perfil("0000000007", "CORTO", "0000011", QVariant());
    perfil("0000000008", "CON HISTORIA", onlyOnes({1}));
    ejecuta("INSERT INTO REG_OPE (aut_nombre_usuario, FEC_OPE, HOR_OPE) VALUES ('0000000008', '2026-01-01', '10:00')");
    abre();
    ScriptedDialogs dialogs;
    teclea("TxtNomPer", "CO");
    auto* lista = w<QListWidget>("LstPer");
    // Both profiles begin with "CO" and the list is ordered by name, not by code, so CON HISTORIA
    // (code 8) comes before CORTO (code 7) and item 1 is the short one.
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(0)->text(), "CON HISTORIA");
    // Item views receive the mouse on their viewport, so the click is aimed at the centre of the
    // item's rectangle there. One click loads a profile, whereas the accounts' list on the other
    // tab needs a double click.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
    EXPECT_EQ(estado(), "Editando Registro Existente...");
    EXPECT_EQ(marcados(), (std::set<int>{6, 7}));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(casilla(i)->isChecked()) << "a NULL Permiso_usu reads as 000";
    EXPECT_TRUE(w<QPushButton>("BtnEliPer")->isEnabled());
    dialogs.expectMessageExact("Perfil modificado exitosamente");
    click("BtnAcePer");
    dialogs.verify();
    // Positions 6 and 7 survive and the string now has its full length, with '0' in every position
    // the short one lacked.
    EXPECT_EQ(uno("SELECT priv_usu FROM usuarios WHERE aut_nombre_usuario = '0000000007'"), onlyOnes({6, 7}));

    // A profile the log names is never deleted.
    teclea("TxtNomPer", "CON");
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    // The refusal comes in place of the deletion question, so no answer is scripted.
    dialogs.expectMessageExact(kNoEliminar);
    click("BtnEliPer");
    dialogs.verify();
    EXPECT_EQ(filas(), 3);
    EXPECT_FALSE(w<QPushButton>("BtnEliPer")->isEnabled());
    EXPECT_EQ(nodos(), 0);

    // Another is, after the question, and alone.
    abre();
    // abre() has replaced the window, so the list is looked up again below; the earlier pointer
    // belonged to the deleted one.
    teclea("TxtNomPer", "CORT");
    lista = w<QListWidget>("LstPer");
    ASSERT_EQ(lista->count(), 1);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    dialogs.expectMessageExact(kPreguntaEliminar, Answer::Yes);
    click("BtnEliPer");
    dialogs.verify();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM usuarios WHERE aut_nombre_usuario = '0000000007'").toInt(), 0);
    // What remains is the administrator and the profile that the log names.
    EXPECT_EQ(filas(), 2);
    EXPECT_EQ(w<QLineEdit>("TxtNomPer")->text(), "");
    EXPECT_EQ(pagina->BusquedaActiva(), 1);
}

TEST_F(UsuariosPerfilesTest, UsersTabListsAccountsOnlyAndRefusesWhatItMustNotStore)
{
    perfil("0000000001", "ADMINISTRATIVOS", onlyOnes({5, 6}));
    abre();
    ScriptedDialogs dialogs;
    tabs()->setCurrentIndex(1);
    EXPECT_EQ(w<QComboBox>("CmdPer")->count(), 1);
    EXPECT_EQ(w<QComboBox>("CmdPer")->itemText(0), "0000000001 - ADMINISTRATIVOS");
    // No profile is preselected, so a choice has to be made before an account can be saved.
    EXPECT_EQ(w<QComboBox>("CmdPer")->currentText(), "");

    // The search lists accounts only, never a profile of the same beginning.
    teclea("Txt_Usu_Desc", "ADMIN");
    auto* lista = w<QListWidget>("lst_usu_desc");
    // "ADMIN" also begins the profile ADMINISTRATIVOS inserted above, so a single result shows
    // that profiles are filtered out.
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), "ADMINISTRADOR");
    EXPECT_TRUE(lista->isVisibleTo(ventana.get()));
    // A search by name locks the login box until it ends; Escape empties the name, hides the list
    // and unlocks the box.
    EXPECT_FALSE(w("Txt_Usu_Cod")->isEnabled());
    tecla("Txt_Usu_Desc", Qt::Key_Escape);
    EXPECT_EQ(w<QLineEdit>("Txt_Usu_Desc")->text(), "");
    EXPECT_FALSE(lista->isVisibleTo(ventana.get()));
    EXPECT_TRUE(w("Txt_Usu_Cod")->isEnabled());

    // A profile's code typed as a login name is taken, and is not loaded as an account.
    teclea("Txt_Usu_Cod", "0000000001");
    // Profile codes and login names live in the same key column, aut_nombre_usuario, so a login
    // equal to a profile's code would clash with its row.
    dialogs.expectMessageExact(kUsuarioExiste);
    tecla("Txt_Usu_Cod", Qt::Key_Return);
    dialogs.verify();
    EXPECT_EQ(nodos(), 0);
    EXPECT_EQ(pagina->BusquedaActiva(), 1);
    w<QLineEdit>("Txt_Usu_Cod")->clear();

    // A new name, then a login name that exists.
    teclea("Txt_Usu_Desc", "PEDRO SOTO");
    EXPECT_EQ(estado(), "Ingresando Nuevo Registro");
    tecla("Txt_Usu_Desc", Qt::Key_Return);
    EXPECT_EQ(nodos(), 205);
    teclea("Txt_Usu_Cod", "ADMIN");
    // The same refusal on the other path: here a new account is already under way and the login
    // typed for it belongs to an existing one.
    dialogs.expectMessageExact(kUsuarioExiste);
    tecla("Txt_Usu_Cod", Qt::Key_Return);
    dialogs.verify();
    w<QLineEdit>("Txt_Usu_Cod")->setText("PSOTO");
    tecla("Txt_Usu_Cod", Qt::Key_Return);
    teclea("Txt_Usu_Pas", "x1");
    tecla("Txt_Usu_Pas", Qt::Key_Return);
    teclea("Txt_Usu_Cargo", "SECRETARIO");

    // No profile chosen: refused, and the ticks stay.
    marca("proc_1", true);
    // With the profile missing the refusal comes at once, before the question whether to create
    // the record.
    dialogs.expectMessageExact(kCamposVacios);
    click("Btn_Usu_Aceptar");
    dialogs.verify();
    // Two positions from one tick: proc_1 and the root it took along. The refusal must not cost
    // the user this work.
    EXPECT_EQ(marcados(), (std::set<int>{pos("Proc"), pos("proc_1")}));

    // No password: refused at creation.
    eligePerfil("0000000001 - ADMINISTRATIVOS");
    // Choosing a profile replaces the marks instead of adding to them: Proc and proc_1 are gone.
    EXPECT_EQ(marcados(), (std::set<int>{5, 6}));
    w<QLineEdit>("Txt_Usu_Pas")->clear();
    // Here the question comes first and the missing password is noticed after the Yes, so both
    // boxes are scripted, in that order.
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact(kCamposVacios);
    click("Btn_Usu_Aceptar");
    dialogs.verify();
    EXPECT_EQ(filas(), 2);

    // With everything in place the typed name is created after the question.
    w<QLineEdit>("Txt_Usu_Desc")->setText("PEDRO SOTO");
    w<QLineEdit>("Txt_Usu_Cod")->setText("PSOTO");
    w<QLineEdit>("Txt_Usu_Pas")->setText("X1");
    w<QLineEdit>("Txt_Usu_Cargo")->setText("SECRETARIO");
    // The boxes were filled with setText, with no Return to fill the tree, so it is filled
    // directly; the profile chosen next then has nodes to mark.
    pagina->LlenaArbolMenu();
    eligePerfil("0000000001 - ADMINISTRATIVOS");
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    click("Btn_Usu_Aceptar");
    dialogs.verify();
    EXPECT_EQ(uno("SELECT CONCAT(nombre_completo_usu, '|', cargo_usu, '|', priv_usu) FROM usuarios "
                  "WHERE aut_nombre_usuario = 'PSOTO'"),
              "PEDRO SOTO|SECRETARIO|" + onlyOnes({5, 6}));
    // The password went in as a capital and is checked in lower case, so the comparison must not
    // depend on case.
    EXPECT_EQ(common::checkPassword("x1", uno("SELECT pas_usu FROM usuarios WHERE aut_nombre_usuario = 'PSOTO'")),
              common::PasswordCheck::Matches);
    EXPECT_EQ(w<QLineEdit>("Txt_Usu_Cod")->text(), "");
    EXPECT_EQ(nodos(), 0);

    // An account that the log does not name is deleted after the question, and only it.
    teclea("Txt_Usu_Cod", "PSOTO");
    tecla("Txt_Usu_Cod", Qt::Key_Return);
    EXPECT_EQ(w<QLineEdit>("Txt_Usu_Desc")->text(), "PEDRO SOTO");
    dialogs.expectMessageExact(kPreguntaEliminar, Answer::Yes);
    click("Btn_Usu_Eliminar");
    dialogs.verify();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM usuarios WHERE aut_nombre_usuario = 'PSOTO'").toInt(), 0);
    // Back to the administrator and the profile: the deletion took just the account.
    EXPECT_EQ(filas(), 2);
    EXPECT_EQ(w<QLineEdit>("Txt_Usu_Desc")->text(), "");
    EXPECT_FALSE(w("Btn_Usu_Eliminar")->isEnabled());
    EXPECT_EQ(pagina->BusquedaActiva(), 1);
}

TEST_F(UsuariosPerfilesTest, LoadedUserKeepsItsPasswordAndRestoresItsStoredMarks)
{
    // Kept in a variable so that the stored value can be compared afterwards, character for
    // character.
    const QString clave = common::hashPassword("CLAVE");
    ejecuta("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, cargo_usu, priv_usu, Permiso_usu) "
            "VALUES ('JUAN', ?, 'JUAN ROJAS', 'DOCENTE-#PRO#', ?, '100')",
            {clave, onlyOnes({5, 6, pos("man_tab_8")})});
    // One log entry with this login is enough to make the later deletion be refused.
    ejecuta("INSERT INTO REG_OPE (aut_nombre_usuario, FEC_OPE, HOR_OPE) VALUES ('JUAN', '2026-01-01', '10:00')");
    perfil("0000000001", "BASE", onlyOnes({5, 6}));
    abre();
    ScriptedDialogs dialogs;
    tabs()->setCurrentIndex(1);
    teclea("Txt_Usu_Desc", "JUAN");
    auto* lista = w<QListWidget>("lst_usu_desc");
    ASSERT_EQ(lista->count(), 1);
    const QPoint centro = lista->visualItemRect(lista->item(0)).center();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_EQ(estado(), "") << "one click loads nothing";
    // The second press must fall on the same entry, hence the point computed once. Only this
    // double click loads the account.
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_EQ(estado(), "Editando Registro Existente...");
    EXPECT_EQ(w<QLineEdit>("Txt_Usu_Cod")->text(), "JUAN");
    EXPECT_EQ(w<QLineEdit>("Txt_Usu_Cargo")->text(), "DOCENTE-#PRO#");
    EXPECT_EQ(w<QLineEdit>("Txt_Usu_Pas")->text(), "") << "the stored password is never shown";
    EXPECT_TRUE(casilla(0)->isChecked());
    EXPECT_FALSE(tabs()->isTabEnabled(0));
    // The button is enabled even though the log names this account; the log is looked at when the
    // deletion is asked for.
    EXPECT_TRUE(w("Btn_Usu_Eliminar")->isEnabled());

    eligePerfil("0000000001 - BASE");
    EXPECT_EQ(marcados(), (std::set<int>{5, 6}));
    click("BtnRstPriv");
    // The button brings back the marks of the account as stored, man_tab_8 included, and drops
    // those of the profile just chosen.
    EXPECT_EQ(marcados(), (std::set<int>{5, 6, pos("man_tab_8")}));

    // Clearing an item also clears the root of its menu in the stored string.
    marca("man_tab_1", false);
    dialogs.expectMessageExact("Registro Modificado");
    click("Btn_Usu_Aceptar");
    dialogs.verify();
    // Clearing man_tab_1 (6) also cleared man_tab (5), so of the three positions restored just
    // man_tab_8 is stored, without its root.
    EXPECT_EQ(uno("SELECT priv_usu FROM usuarios WHERE aut_nombre_usuario = 'JUAN'"), onlyOnes({pos("man_tab_8")}));
    // The password box was left empty, which for a loaded account means no change; for a new
    // account it is refused.
    EXPECT_EQ(uno("SELECT pas_usu FROM usuarios WHERE aut_nombre_usuario = 'JUAN'"), clave);
    EXPECT_TRUE(tabs()->isTabEnabled(0));
    EXPECT_EQ(pagina->BusquedaActiva(), 1);

    // Found again by its login name (after one that has no row), a user the log names is not deleted.
    teclea("Txt_Usu_Cod", "NADIE");
    tecla("Txt_Usu_Cod", Qt::Key_Return);
    EXPECT_EQ(estado(), "Ingresando Nuevo Registro");
    // Replaces the unknown login in the box, so that the same Return that announced a new record
    // now finds the stored one.
    w<QLineEdit>("Txt_Usu_Cod")->setText("JUAN");
    tecla("Txt_Usu_Cod", Qt::Key_Return);
    EXPECT_EQ(estado(), "Editando Registro Existente");
    EXPECT_EQ(w<QLineEdit>("Txt_Usu_Desc")->text(), "JUAN ROJAS");
    dialogs.expectMessageExact(kNoEliminar);
    click("Btn_Usu_Eliminar");
    dialogs.verify();
    EXPECT_EQ(filas(), 3);

    // A typed new password replaces the stored one.
    eligePerfil("0000000001 - BASE");
    w<QLineEdit>("Txt_Usu_Pas")->setText("OTRA");
    dialogs.expectMessageExact("Registro Modificado");
    click("Btn_Usu_Aceptar");
    dialogs.verify();
    // The password is checked through checkPassword rather than by comparing text, since the
    // column holds a hash.
    EXPECT_EQ(common::checkPassword("OTRA", uno("SELECT pas_usu FROM usuarios WHERE aut_nombre_usuario = 'JUAN'")),
              common::PasswordCheck::Matches);
}

TEST_F(UsuariosPerfilesTest, ALoadedAccountIsSavedWholeUnderItsOwnLoginWritingOnlyWhatChanged)
{
    const QString nombre = "MARIA JOSEFINA DE LAS MERCEDES RO";        // 33 characters
    const QString cargo = "ASISTENTE DE DIRECCION ACADEM-#UTP#";     // 35 characters, the tag at the end
    ASSERT_EQ(nombre.size(), 33);
    ASSERT_EQ(cargo.size(), 35);
    // The two logins are chosen so that the first equals the first ten characters of the second: a
    // login cut to ten on loading or saving would reach the wrong row.
    ejecuta("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, cargo_usu, priv_usu, Permiso_usu) "
            "VALUES ('SECRETARIA', 'X', 'SECRETARIA UNO', 'SECRETARIA', ?, '000'), "
            "('SECRETARIA01', 'Y', ?, ?, ?, '100')",
            {onlyOnes({5, 6}), nombre, cargo, onlyOnes({5, 6})});
    perfil("0000000001", "BASE", onlyOnes({5, 6}));
    abre();
    ScriptedDialogs dialogs;
    tabs()->setCurrentIndex(1);
    // Loads the account by its login. The name box is cleared and the login box enabled first,
    // because a search by name may have left it locked. The ASSERT leaves the lambda only, so the
    // test goes on after a failed load.
    const auto carga = [&] {
        w<QLineEdit>("Txt_Usu_Desc")->clear();
        w<QLineEdit>("Txt_Usu_Cod")->setEnabled(true);
        w<QLineEdit>("Txt_Usu_Cod")->setText("SECRETARIA01");
        tecla("Txt_Usu_Cod", Qt::Key_Return);
        ASSERT_EQ(estado(), "Editando Registro Existente");
    };
    carga();
    // The boxes hold the row whole: nothing is cut to fit them.
    EXPECT_EQ(w<QLineEdit>("Txt_Usu_Cod")->text(), "SECRETARIA01");
    EXPECT_EQ(w<QLineEdit>("Txt_Usu_Desc")->text(), nombre);
    EXPECT_EQ(w<QLineEdit>("Txt_Usu_Cargo")->text(), cargo);
    // The boxes must take at least 100 characters of name and 50 of role and of login, well beyond
    // the 33 and 35 of this row, so that longer values are not cut either.
    EXPECT_GE(common::LargoCaja(w<QLineEdit>("Txt_Usu_Desc")), 100);
    EXPECT_GE(common::LargoCaja(w<QLineEdit>("Txt_Usu_Cargo")), 50);
    EXPECT_GE(common::LargoCaja(w<QLineEdit>("Txt_Usu_Cod")), 50);

    // Meanwhile another workstation renames the account; here only the flags change.
    db.openAnother()->execute("UPDATE usuarios SET nombre_completo_usu = 'RENOMBRADA' WHERE aut_nombre_usuario = "
                              "'SECRETARIA01'");
    eligePerfil("0000000001 - BASE");  // the same privileges the account has
    // The account was stored with "100"; ticking box 2 makes it "101", the one change this save
    // has to write.
    casilla(2)->setChecked(true);
    dialogs.expectMessageExact("Registro Modificado");
    click("Btn_Usu_Aceptar");
    dialogs.verify();
    // Reads the row afresh on each call, so it shows what is stored and not what the window holds.
    // The fields are taken by number below, in the order of the SELECT: name, role, privileges,
    // flags, password.
    const auto fila = [&](const char* login) {
        return db.connection().query("SELECT nombre_completo_usu, cargo_usu, priv_usu, Permiso_usu, pas_usu FROM usuarios "
                                     "WHERE aut_nombre_usuario = ?",
                                     {login});
    };
    auto rs = fila("SECRETARIA01");
    // The window still held the old name when it saved. Writing all its boxes back would have
    // undone the other workstation's change.
    EXPECT_EQ(rs.field(0).toString(), "RENOMBRADA") << "a column the user did not change is not written";
    EXPECT_EQ(rs.field(1).toString(), cargo) << "the role keeps its tag";
    EXPECT_EQ(rs.field(2).toString(), onlyOnes({5, 6}));
    EXPECT_EQ(rs.field(3).toString(), "101");
    EXPECT_EQ(rs.field(4).toString(), "Y");
    rs = fila("SECRETARIA");
    EXPECT_EQ(rs.field(0).toString(), "SECRETARIA UNO") << "never the account whose login is the cut one";
    EXPECT_EQ(rs.field(3).toString(), "000");

    // Text pasted into a box is held to what typing it allows: capitals, none of the refused marks.
    carga();
    auto* caja = w<QLineEdit>("Txt_Usu_Cargo");
    caja->selectAll();
    // insert() replaces the selection without key presses, as pasting does, so the key filter
    // never sees this text and the check has to come at saving.
    caja->insert("docente o'higgins-#pro#");
    eligePerfil("0000000001 - BASE");
    dialogs.expectMessageExact("Este campo no admite el carácter «'».");
    click("Btn_Usu_Aceptar");
    dialogs.verify();
    EXPECT_EQ(fila("SECRETARIA01").field(1).toString(), cargo) << "nothing stored";
    // The refusal keeps the account loaded, so the role is corrected in place and saved without
    // another search.
    caja->selectAll();
    caja->insert("docente-#pro#");
    dialogs.expectMessageExact("Registro Modificado");
    click("Btn_Usu_Aceptar");
    dialogs.verify();
    // Pasted in small letters, stored in capitals.
    EXPECT_EQ(fila("SECRETARIA01").field(1).toString(), "DOCENTE-#PRO#");

    // Deleted by another workstation while loaded: told, and nothing else is touched.
    carga();
    db.openAnother()->execute("DELETE FROM usuarios WHERE aut_nombre_usuario = 'SECRETARIA01'");
    eligePerfil("0000000001 - BASE");
    // A real change, "101" to "001", so that the save has something to write and meets the missing
    // row.
    casilla(0)->setChecked(false);
    dialogs.expectMessageExact("El registro ya no existe. Búsquelo de nuevo.");
    click("Btn_Usu_Aceptar");
    dialogs.verify();
    // The similar login is again the one that a wrong match would hit; its flags are as inserted.
    EXPECT_EQ(fila("SECRETARIA").field(3).toString(), "000");
}

// The whole way: a profile, a user made from it, and that user's login showing exactly the ticks.
class UsuariosPerfilesLoginTest : public UsuariosPerfilesTest {
protected:
    // The login at the end needs more tables than the window does, so this fixture asks for three
    // groups. The database name is the one the test later puts in NombreBDIni.
    UsuariosPerfilesLoginTest()
        : UsuariosPerfilesTest(std::make_unique<TestDatabase>(QStringList{"common", "students", "finance"}, "brisa_02"))
    {
    }
};

TEST_F(UsuariosPerfilesLoginTest, UserMadeFromAProfileLogsInAndSeesExactlyItsTickedMenus)
{
    ejecuta("INSERT INTO cfg (param, valor, agno) VALUES ('ANNO', '2026', ''), ('CODVQ', 'QRB001', '')");
    ejecuta("INSERT INTO instalacion (NUM_INSTAL) VALUES ('57')");
    abre();
    ScriptedDialogs dialogs;

    teclea("TxtNomPer", "SECRETARIA");
    tecla("TxtNomPer", Qt::Key_Return);
    // Three ticks mark five positions: man_tab comes along with the first two items and Proc with
    // the last.
    for (const char* item : {"man_tab_8", "man_tab_12", "proc_1"})
        marca(item, true);
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    click("BtnAcePer");
    dialogs.verify();

    tabs()->setCurrentIndex(1);
    // Typed in small letters; the key filter turns it into MLOPEZ, the login the account is stored
    // and later looked up under.
    teclea("Txt_Usu_Cod", "mlopez");
    tecla("Txt_Usu_Cod", Qt::Key_Return);
    EXPECT_EQ(estado(), "Ingresando Nuevo Registro");
    teclea("Txt_Usu_Desc", "MARIA LOPEZ");
    // The account was begun from its login, so typing the name does not open the search list.
    EXPECT_FALSE(w("lst_usu_desc")->isVisibleTo(ventana.get()));
    tecla("Txt_Usu_Desc", Qt::Key_Return);
    teclea("Txt_Usu_Pas", "clave7");
    tecla("Txt_Usu_Pas", Qt::Key_Return);
    teclea("Txt_Usu_Cargo", "SECRETARIA-#SBD#");
    eligePerfil("0000000001 - SECRETARIA");
    // Adjusted by hand: "Cursos" off (its root goes with it), then the root on again.
    marca("man_tab_12", false);
    marca("man_tab", true);
    // No question is scripted: here the login was entered first and found to be new, whereas an
    // account begun from a typed name asks before creating it.
    dialogs.expectMessageExact("Registro Agregado");
    click("Btn_Usu_Aceptar");
    dialogs.verify();
    EXPECT_EQ(uno("SELECT cargo_usu FROM usuarios WHERE aut_nombre_usuario = 'MLOPEZ'"), "SECRETARIA-#SBD#");
    EXPECT_EQ(w<QLineEdit>("Txt_Usu_Cod")->text(), "");
    EXPECT_EQ(pagina->BusquedaActiva(), 1);
    ventana.reset();

    // The administrator's session is wiped, so that everything checked from here on comes from the
    // login itself.
    common::loginState() = common::LoginState{};
    common::loginState().NombreBDIni = "brisa_02";
    ASSERT_EQ(shell::IntentaLogin(db.account().server, "Prueba de BD", "MLOPEZ", "CLAVE7").result,
              shell::LoginOutcome::Result::Accepted);
    // The role was saved as SECRETARIA-#SBD#; the session keeps just the tag at its end.
    EXPECT_EQ(common::loginState().CargoUsuario, "#SBD#");
    EXPECT_FALSE(common::loginState().AccesoFinanzas);

    shell::Form_main main;
    main.AplicaPrivilegios(common::loginState().PrivilegiosUsuario);
    // The marks as adjusted by hand: man_tab_12 was cleared after the profile had set it, and
    // ticking the root again did not bring it back.
    const std::set<QString> vistos = {"man_tab", "man_tab_8", "Proc", "proc_1"};
    for (const menu::MenuItem& item : menu::menuTree()) {
        // Items under another rule are passed over, so the comparison covers exactly those
        // governed by rule S.
        if (item.rule != menu::PrivilegeRule::S)
            continue;
        QAction* accion = main.menuAction(item.name);
        ASSERT_NE(accion, nullptr) << item.name.toStdString();
        // Checked both ways: a ticked item that is hidden fails, and so does an item that shows
        // without a tick.
        EXPECT_EQ(accion->isVisible(), vistos.count(item.name) == 1) << item.name.toStdString();
    }
    // Checked by itself: this menu must stay hidden for an account whose session has no
    // AccesoFinanzas.
    EXPECT_FALSE(main.menuAction("fnza")->isVisible());
}

}  // namespace
