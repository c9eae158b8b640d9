// The code catalogues and the communes: what each tab does differently from the shared cycle.
#include "catalogs/ui/edit_cycle.h"
#include "man_tab_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace kalmeo;
using namespace kalmeo::catalogs;
using kalmeo::platform::Answer;
using kalmeo::test::ScriptedDialogs;

namespace {

// The fixture adds no rows of its own: each test fills the catalogue it needs and then opens the
// window on that tab by its key.
class CatalogosTest : public test::ManTabTest {};

TEST_F(CatalogosTest, NewRowsTakeTheLowestFreeCodeShownWhileAdding)
{
    // The gap at 3 is what the new row must take. Counting on from the highest code would give 5.
    ejecuta("INSERT INTO tipo_apo (cod_tipo_apo, des_tipo_apo) VALUES (1, 'PADRE'), (2, 'MADRE'), (4, 'TIO')");
    abre<Form_man_tab>("tip_apo");
    ScriptedDialogs dialogs;
    auto* des = w<QLineEdit>("Txt_des_tipoapo");
    auto* cod = w<QLineEdit>("Txt_cod_TipoApo");
    escribe(des, "abuelo");
    EXPECT_EQ(w<TabFrame>("Frame_Tip_Apo")->status()->text(), "Ingresando Nuevo Tipo de Apoderado");
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    enter(des);
    EXPECT_EQ(uno("SELECT des_tipo_apo FROM tipo_apo WHERE cod_tipo_apo = 3"), "ABUELO");
    EXPECT_TRUE(cod->text().isEmpty());

    // Plain text is matched from the start, so "MA" finds MADRE alone; a leading % searches
    // anywhere in the description.
    escribe(des, "ma");
    auto* lista = w<QListWidget>("Lst_des_tipoapo");
    ASSERT_EQ(lista->count(), 1);
    reescribe(des, "%DR");
    EXPECT_EQ(lista->count(), 2) << "PADRE and MADRE contain DR";

    // The draw and the insert are one transaction holding the rows read: another workstation
    // saving meanwhile waits (here it gives up after a second) instead of taking the drawn code,
    // and once the row is committed it draws the next one.
    auto otra = db.openAnother();
    // The other connection's insert runs inside the callback, on the same thread as the
    // transaction that blocks it. That transaction cannot finish until the insert returns, so the
    // short limit turns the wait into a DbError after a second.
    otra->execute("SET SESSION innodb_lock_wait_timeout = 1");
    int intentos = 0;
    bool otraEspero = false;
    // Codes 1 to 4 are taken after the row added above, so the draw gives 5.
    const qint64 codigo = insertaConCodigoLibre(
        "tipo_apo", "cod_tipo_apo",
        [&](qint64 c) {
            ++intentos;
            try {
                otra->execute("INSERT INTO tipo_apo VALUES (?, 'OTRA')", {c});
            } catch (const platform::DbError&) {
                otraEspero = true;
            }
            // The other connection has given up by now, so the drawn code is still free, and a
            // single attempt is enough.
            ejecuta("INSERT INTO tipo_apo VALUES (?, 'MIA')", {c});
        },
        db.connection());
    EXPECT_TRUE(otraEspero) << "the other workstation inserted while the code was being drawn";
    EXPECT_EQ(intentos, 1);
    EXPECT_EQ(codigo, 5);
    // Depth 0 means the helper has closed its transaction, which releases the rows for the other
    // connection's draw below.
    EXPECT_EQ(db.connection().transactionDepth(), 0);
    const qint64 siguiente = insertaConCodigoLibre(
        "tipo_apo", "cod_tipo_apo",
        [&](qint64 c) { otra->execute("INSERT INTO tipo_apo VALUES (?, 'OTRA')", {c}); }, *otra);
    EXPECT_EQ(siguiente, 6);
    EXPECT_EQ(uno("SELECT des_tipo_apo FROM tipo_apo WHERE cod_tipo_apo = 5"), "MIA");

    // An attempt refused by the key is rolled back whole before the code is drawn again.
    intentos = 0;
    const qint64 otroCodigo = insertaConCodigoLibre(
        "tipo_apo", "cod_tipo_apo",
        [&](qint64 c) {
            // On the first attempt two rows with the same code are inserted, so the second breaks
            // the key. If PARCIAL were not rolled back, code 7 would be taken and the next draw
            // would give 8.
            if (++intentos == 1)
                ejecuta("INSERT INTO tipo_apo VALUES (?, 'PARCIAL')", {c});
            ejecuta("INSERT INTO tipo_apo VALUES (?, 'NUEVA')", {c});
        },
        db.connection());
    EXPECT_EQ(intentos, 2);
    EXPECT_EQ(otroCodigo, 7);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM tipo_apo WHERE des_tipo_apo = 'PARCIAL'"), "0");
    EXPECT_EQ(uno("SELECT des_tipo_apo FROM tipo_apo WHERE cod_tipo_apo = 7"), "NUEVA");
}

TEST_F(CatalogosTest, ChangingADescriptionToOneThatExistsIsRefusedExceptOnAgreements)
{
    // One catalogue tab per row: its key, its table and its controls. The flag tells whether a
    // repeated description is refused when a row is edited.
    struct Case {
        const char* modo;
        const char* tabla;
        const char* des;
        const char* lista;
        const char* aceptar;
        bool refusa;
    };
    const Case cases[] = {
        {"tip_apo", "tipo_apo", "Txt_des_tipoapo", "Lst_des_tipoapo", "Btn_Tip_Aceptar", true},
        {"conv", "convenios", "Txt_Des_Conv", "Lst_conv", "Btn_Ace_conv", false},
        {"mob", "mobiliario", "txt_des_mov", "lst_des_mov", "btn_ace_mov", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modo);
        // The values go in by position, so one statement serves the three tables although their
        // columns have different names.
        ejecuta(QString("INSERT INTO %1 VALUES (1, 'SILLA'), (2, 'MESA')").arg(c.tabla));
        abre<Form_man_tab>(c.modo);
        ScriptedDialogs dialogs;
        auto* des = w<QLineEdit>(c.des);
        // "MES" leads to MESA, code 2, which is then renamed to the description that code 1
        // already has.
        escribe(des, "MES");
        auto* lista = w<QListWidget>(c.lista);
        lista->setCurrentRow(0);
        enter(lista);
        EXPECT_TRUE(window->findChildren<QPushButton*>().size() > 0);
        reescribe(des, "SILLA");
        if (c.refusa)
            dialogs.expectMessageExact("Descripción ya existe");
        else
            dialogs.expectMessageExact("Registro Modificado");
        click(w<QPushButton>(c.aceptar));
        // The condition 2 IN (SELECT 2) is always true, so the count depends on the description
        // alone: 1 if the change was refused, 2 if it was saved. The key is compared through
        // std::string because two const char* would be compared by address.
        EXPECT_EQ(uno(QString("SELECT COUNT(*) FROM %1 WHERE 2 IN (SELECT 2) AND %2 = 'SILLA'")
                          .arg(c.tabla, c.modo == std::string("conv") ? "des_conv"
                                        : c.modo == std::string("mob")  ? "des_mob"
                                                                        : "des_tipo_apo")),
                  c.refusa ? "1" : "2");
        dialogs.verify();
        window.reset();
    }
}

TEST_F(CatalogosTest, EachCatalogueRefusesToDeleteACodeInUse)
{
    // Besides the controls, each case holds in hijo the statement that adds a row using code 1 of
    // that catalogue. Code 2 has no user and must be deletable.
    struct Case {
        const char* modo;
        const char* tabla;
        const char* hijo;
        const char* des;
        const char* lista;
        const char* eliminar;
    };
    const Case cases[] = {
        // Guardians keep the code as text, as other programs wrote it: "01" is agreement 1.
        {"conv", "convenios", "INSERT INTO apoderados (rut_apo, cod_conv) VALUES ('1-9', '01')", "Txt_Des_Conv",
         "Lst_conv", "Btn_Eli_conv"},
        {"tip_apo", "tipo_apo", "INSERT INTO apoderados (rut_apo, cod_tipo_apo) VALUES ('2-7', ' 1')",
         "Txt_des_tipoapo", "Lst_des_tipoapo", "Btn_Tip_Eliminar"},
        {"lug_acc", "lugar_accidente", "INSERT INTO enfermeria (ci_alu, cod_lug) VALUES ('1-9', 1)", "txt_lug_lug",
         "lst_lug_lug", "btn_eli_lug"},
        {"mob", "mobiliario", "INSERT INTO salas (num_sal, cod_mob) VALUES ('1', 1)", "txt_des_mov", "lst_des_mov",
         "btn_eli_mov"},
        {"tip_deu", "tipo_deuda", "INSERT INTO deudas (cod_tip_deu) VALUES (1)", "Txt_Des_deu", "lst_des_deu",
         "Btn_Deu_Eliminar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modo);
        ejecuta(QString("INSERT INTO %1 VALUES (1, 'USADO'), (2, 'LIBRE')").arg(c.tabla));
        ejecuta(c.hijo);
        abre<Form_man_tab>(c.modo);
        ScriptedDialogs dialogs;
        // Search and pick in one step: the text replaces what was typed before, the first match is
        // selected, and Enter loads it.
        const auto elige = [&](const char* texto) {
            reescribe(w<QLineEdit>(c.des), texto);
            w<QListWidget>(c.lista)->setCurrentRow(0);
            enter(w<QListWidget>(c.lista));
        };
        elige("USA");
        dialogs.expectMessageExact(kNoEliminar);
        click(w<QPushButton>(c.eliminar));
        dialogs.verify();
        abre<Form_man_tab>(c.modo);  // a refused row stays loaded: start afresh
        elige("LIB");
        dialogs.expectMessageExact(kPreguntaEliminar, Answer::Yes);
        click(w<QPushButton>(c.eliminar));
        // USADO was refused and LIBRE deleted, so one of the two rows is left.
        EXPECT_EQ(uno(QString("SELECT COUNT(*) FROM %1").arg(c.tabla)), "1");
        dialogs.verify();
        window.reset();
    }
}

TEST_F(CatalogosTest, AgreementAndDebtDescriptionsKeepOnlyPlainCharacters)
{
    abre<Form_man_tab>("tip_deu");
    auto* des = w<QLineEdit>("Txt_Des_deu");
    // The leading % is kept as the search mark, letters become capitals, and ñ, the hyphen, # and
    // the second % are dropped, which leaves "%AO1".
    escribe(des, "%añ-#o%1");
    EXPECT_EQ(des->text(), "%AO1");
}

TEST_F(CatalogosTest, CommunesAreFoundByNameAndGuardedByGuardiansAndApplicants)
{
    // The two communes differ in who uses them: an applicant has 13101, which blocks its deletion,
    // while 13119 appears only with a teacher.
    ejecuta("INSERT INTO codigos__geograficos VALUES ('13101', 'METROPOLITANA', 'SANTIAGO', 'SANTIAGO'), "
            "('13119', 'METROPOLITANA', 'SANTIAGO', 'MAIPU')");
    ejecuta("INSERT INTO postulantes (ci_alu, cod_geo) VALUES ('1-9', '13101')");
    ejecuta("INSERT INTO profesores (rut_prof, comuna_prof) VALUES ('1-9', '13119')");
    abre<Form_man_tab>("com");
    ScriptedDialogs dialogs;
    auto* nom = w<QLineEdit>("txt_com_com");
    // "IA" occurs in SANTIAGO but not in MAIPU, so the search leaves one entry.
    escribe(nom, "%IA");
    auto* lista = w<QListWidget>("lst_com_com");
    ASSERT_EQ(lista->count(), 1);
    lista->setCurrentRow(0);
    enter(lista);
    EXPECT_EQ(w<QLineEdit>("txt_cod_com")->text(), "13101");
    // The code is the key of the commune, so it is locked while a stored one is being edited.
    EXPECT_FALSE(w<QLineEdit>("txt_cod_com")->isEnabled());
    dialogs.expectMessageExact(kNoEliminar);
    click(w<QPushButton>("BTN_ELI_COM"));

    // A new commune along the Enter path; then a name that exists switches to editing it.
    dialogs.expectMessageExact("Registro Modificado");
    click(w<QPushButton>("btn_ace_com"));  // the loaded row saved as it was: back to searching
    EXPECT_EQ(nom->text(), "SANTIAGO") << "the name stays after an update";
    EXPECT_TRUE(w<QLineEdit>("txt_reg_com")->text().isEmpty());
    reescribe(nom, "PUENTE ALTO");
    EXPECT_TRUE(lista->isHidden()) << "typing searches again";
    // Enter leads from the name through province and region to the code, and on the code it asks
    // whether to create the row.
    enter(nom);
    escribe(w<QLineEdit>("txt_pro_com"), "CORDILLERA");
    enter(w<QLineEdit>("txt_pro_com"));
    escribe(w<QLineEdit>("txt_reg_com"), "METROPOLITANA");
    enter(w<QLineEdit>("txt_reg_com"));
    escribe(w<QLineEdit>("txt_cod_com"), "13201");
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    enter(w<QLineEdit>("txt_cod_com"));
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', cod_geo, region, provincia) FROM codigos__geograficos "
                  "WHERE comuna = 'PUENTE ALTO'"),
              "13201|METROPOLITANA|CORDILLERA");

    // Only teachers use MAIPU: it may go, after the commune's own question.
    escribe(nom, "MAI");
    lista->setCurrentRow(0);
    enter(lista);
    // The text is compared exactly, so the two spaces after "registro" have to stay.
    dialogs.expectMessageExact("El registro  será eliminado. ¿Desea continuar?", Answer::Yes);
    click(w<QPushButton>("BTN_ELI_COM"));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM codigos__geograficos WHERE comuna = 'MAIPU'"), "0");
}

}  // namespace
