// A row loaded in a maintenance tab and deleted by another workstation before "Aceptar": every tab
// says so in Spanish, never "Registro Modificado", and writes nothing back.
#include "catalogs/ui/edit_cycle.h"
#include "man_tab_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>

using namespace kalmeo;
using namespace kalmeo::catalogs;
using kalmeo::test::ScriptedDialogs;

namespace {

// The helpers act on the window opened last, so abre must come before them.
class YaNoExisteTest : public test::ManTabTest {
protected:
    // Types the start of a description and picks the first match.
    void busca(const char* caja, const char* lista, const char* texto)
    {
        escribe(w<QLineEdit>(caja), texto);
        // Row 0 exists only once the typed text has filled the list, so the typing has to come
        // first. Enter on the list then takes that row.
        w<QListWidget>(lista)->setCurrentRow(0);
        enter(w<QListWidget>(lista));
    }
    void elige(const char* combo, const QString& texto)
    {
        // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the
        // user, so it is emitted by hand to run what hangs on it. texto must equal an item's text:
        // findText gives -1 otherwise and the combo is left without a choice.
        auto* c = w<QComboBox>(combo);
        c->setEnabled(true);
        c->setCurrentIndex(c->findText(texto));
        emit c->activated(c->currentIndex());
    }
};

TEST_F(YaNoExisteTest, ARowDeletedMeanwhileIsToldEverywhereTheCycleSaves)
{
    // These rows serve several cases and are not stored again between them. The salas case deletes
    // room 12, so the cursos case, whose row names that room, has to come before it. For the same
    // reason the first case deletes only code 310 and leaves 110 for the later ones.
    ejecuta("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES ('110', 'BASICA', '8', 1)");
    ejecuta("INSERT INTO jornadas (cod_jor, des_jor, cod_jor_interno) VALUES ('2', 'MAÑANA', 'M')");
    ejecuta("INSERT INTO salas (num_sal, piso_sal, capacidad_sal) VALUES ('12', '1', 40)");
    ejecuta("INSERT INTO matriculas (ci_alu, anno_mat) VALUES ('1', 2025)");

    // tabla is pasted after FROM in both the DELETE and the COUNT, so it may carry a WHERE. carga
    // is a function because its controls exist only once the case's window is open.
    struct Caso {
        const char* nombre;
        bool segunda;  // Form_man_tab2
        const char* modo;
        const char* fila;    // the row as stored
        const char* tabla;
        std::function<void()> carga;
        const char* aceptar;
    };
    const Caso casos[] = {
        {"tipos de enseñanza", false, "mod", "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max) VALUES "
         "('310', 'MEDIA', '4')", "codigos_ensenanza WHERE cod_ens = '310'",
         [this] { busca("txt_des_mod", "lst_des_mod", "MED"); }, "btn_ace_mod"},
        {"convenios", false, "conv", "INSERT INTO convenios VALUES (1, 'EMPRESA')", "convenios",
         [this] { busca("Txt_Des_Conv", "Lst_conv", "EMP"); }, "Btn_Ace_conv"},
        {"cursos", false, "cur", "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, cod_jor, vacantes_cur) "
         "VALUES (2025, '110', 3, 'A', '12', '2', 30)", "cursos",
         [this] {
             // The first year listed is 2025, the only one with an enrolment.
             w<QComboBox>("cmb_agno")->setCurrentIndex(0);
             elige("Cmb_mod_cur", "BASICA");
             // Grades count from 1 and indexes from 0, so index 2 is the stored grade 3. In the
             // same way, index 1 is grade 2 in the grados and vacantes cases.
             w<QComboBox>("Cmb_num_gra_cur")->setCurrentIndex(2);
             escribe(w<QLineEdit>("txt_let_cur"), "A");
             enter(w<QLineEdit>("txt_let_cur"));
         },
         "Btn_Ace_cur"},
        {"salas", false, "sal", "", "salas",
         [this] {
             // Room 12 was stored at the start of the test, which is why this case's fila is
             // empty.
             escribe(w<QLineEdit>("txt_num_sal"), "12");
             enter(w<QLineEdit>("txt_num_sal"));
         },
         "btn_ace_sal"},
        {"grados", true, "gra", "INSERT INTO grados (cod_ens, num_gra, des_gra) VALUES ('110', 2, 'SEGUNDO')",
         "grados",
         [this] {
             elige("cmb_mod_gra", "BASICA");
             w<QComboBox>("cmb_num_gra")->setCurrentIndex(1);
             enter(w<QComboBox>("cmb_num_gra"));
         },
         "btn_gra_aceptar"},
        {"evaluaciones", true, "eva", "INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva) VALUES "
         "(1, 'CONTROL', 40, 2)", "evaluaciones",
         [this] { busca("Txt_des_eva", "lst_des_eva", "CON"); }, "btn_eva_aceptar"},
        {"periodos", true, "per", "INSERT INTO periodos (num_per, des_per, fec_ini_per, fec_ter_per) VALUES "
         "(1, 'PRIMERO', '2025-03-01', '2025-07-01')", "periodos",
         [this] { busca("Txt_des_periodo", "Lst_des_periodo", "PRI"); }, "Btn_Per_Aceptar"},
        {"vacantes", true, "vac", "INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac) VALUES "
         "('110', 2, '2', 2025, 30)", "vac_x_nivel",
         [this] {
             elige("Cmb_mod_vac", "BASICA");
             w<QComboBox>("Cmb_num_gra_vac")->setCurrentIndex(1);
             elige("Cmb_jor_vac", "MAÑANA");
             enter(w<QComboBox>("Cmb_jor_vac"));
         },
         "Btn_vac_aceptar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Looks at the first character: an empty text means there is no row to insert.
        if (*c.fila)
            ejecuta(c.fila);
        if (c.segunda)
            abre<Form_man_tab2>(c.modo);
        else
            abre<Form_man_tab>(c.modo);
        // Created before the row is loaded, so a message during the loading, when none is
        // expected, fails the case.
        ScriptedDialogs dialogs;
        c.carga();
        // Text in the status label shows that a row was loaded. Without this check, a search that
        // found nothing would look like a fault in the save.
        ASSERT_FALSE(window->findChild<TabFrame*>()->status()->text().isEmpty()) << "the row did not load";
        // Deleted through a second connection, as another workstation would do it, so the window
        // still holds the row it loaded.
        db.openAnother()->execute(QStringLiteral("DELETE FROM ") + c.tabla);
        dialogs.expectMessageExact(kYaNoExiste);
        click(w<QPushButton>(c.aceptar));
        dialogs.verify();
        // A save that inserted the row anew would leave a count of 1 here.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM ") + c.tabla), "0") << "nothing written back";
        // The window goes while dialogs still exists, so a message shown on closing is caught as
        // well, and the next case starts with no window open.
        window.reset();
    }
}

}  // namespace
