// Teachers: the RUT check, the account a new teacher gets (a random password shown once, stored
// hashed), renaming, and the deletion that blocks the account of a teacher who is gone.
#include "catalogs/ui/edit_cycle.h"
#include "catalogs/man_tab_profesores.h"
#include "common/claves.h"
#include "man_tab_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>
#include <utility>

using namespace kalmeo;
using namespace kalmeo::catalogs;
using kalmeo::platform::Answer;
using kalmeo::test::ScriptedDialogs;

namespace {

// Drives the teachers tab offscreen with typed keys and clicks, then reads the tables back to see
// what was stored. The fixture adds places and profiles and opens the window. Two helpers type a
// teacher in two halves, so a test can choose how the check digit is left before it goes on with
// the address. Messages are scripted before the click or Enter that raises them. A dialog wrapper
// slips a foreign insert between the create question and the save.
class ProfesoresTest : public test::ManTabTest {
protected:
    void SetUp() override
    {
        // The base step comes first because it points the main connection at the test database,
        // before the window is opened. The rows go in before the window too, so they are there
        // whenever it reads them.
        ManTabTest::SetUp();
        ejecuta("INSERT INTO codigos__geograficos (cod_geo, region, provincia, comuna) VALUES "
                "('13101', 'METROPOLITANA', 'SANTIAGO', 'SANTIAGO'), ('13119', 'METROPOLITANA', 'SANTIAGO', 'MAIPU')");
        // Index 0 in resto() picks the profile that is read back as cod_perfil 1.
        ejecuta("INSERT INTO perfiles (cod_perfil, perfil) VALUES (1, 'PROFESOR'), (2, 'JEFE UTP')");
        abre<Form_man_tab>("prof");
    }

    // Types a new teacher along the Enter path up to the phone.
    void nuevo(const QString& rut, const QString& digito)
    {
        escribe(w<QLineEdit>("txt_ape_pro"), "ROJAS");
        enter(w<QLineEdit>("txt_ape_pro"));
        escribe(w<QLineEdit>("txt_ape2_pro"), "PEREZ");
        enter(w<QLineEdit>("txt_ape2_pro"));
        // Typed in lower case and read back as ANA MARIA by the account test.
        escribe(w<QLineEdit>("txt_nom_pro"), "ana maria");
        enter(w<QLineEdit>("txt_nom_pro"));
        escribe(w<QLineEdit>("txt_rut_pro"), rut);
        enter(w<QLineEdit>("txt_rut_pro"));
        // No Enter follows the digit. Enter in this box runs the check, so the caller decides
        // whether it runs; without it the test enables the address box itself before resto().
        escribe(w<QLineEdit>("txt_dig_pro"), digito);
    }
    // Fills in the rest but does not save. The address box has to be enabled already, because Qt
    // widgets ignore key events while disabled and the text would be missing.
    void resto()
    {
        escribe(w<QLineEdit>("txt_dir_pro"), "LAS ROSAS 12");
        enter(w<QLineEdit>("txt_dir_pro"));
        auto* comuna = w<QComboBox>("cmb_comuna_pro");
        comuna->setCurrentIndex(comuna->findText("MAIPU"));
        // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand.
        emit comuna->activated(comuna->currentIndex());
        enter(comuna);
        escribe(w<QLineEdit>("txt_fon_pro"), "22334455");
        enter(w<QLineEdit>("txt_fon_pro"));
        w<QComboBox>("cmb_perfiles")->setCurrentIndex(0);
    }
};

// Another workstation stores a row while this one asks the user whether to create it.
class EntretantoOtraEstacion final : public platform::Dialogs {
public:
    // Takes the place of the current dialogs and remembers them. Create it after the
    // ScriptedDialogs and let it go first, so that previous_ is alive while calls are passed on to
    // it.
    explicit EntretantoOtraEstacion(std::function<void()> entretanto)
        : entretanto_(std::move(entretanto)), previous_(platform::setDialogs(this))
    {
    }
    ~EntretantoOtraEstacion() override { platform::setDialogs(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        // The callback is moved out of the member before it runs, so it runs once at most, even if
        // the question comes again.
        if (r.text == kPreguntaCrear && entretanto_)
            std::exchange(entretanto_, {})();
        // The answer still comes from the wrapped dialogs, so the foreign row is already in the
        // table when the window gets its Yes.
        return previous_->message(r);
    }
    std::optional<QString> input(const platform::InputRequest& r) override { return previous_->input(r); }
    std::optional<QString> file(const platform::FileRequest& r) override { return previous_->file(r); }

private:
    std::function<void()> entretanto_;
    platform::Dialogs* previous_;
};

// Saves 1111111-4 with a seven-figure body, repeats it, then loses a race for 2222222-8. The save
// itself pads the key to eight figures, so lookup, teacher and account all use 01111111-4.
TEST_F(ProfesoresTest, TheRutIsStoredAsItIsWhateverKeyEndedItAndADuplicateIsToldInSpanish)
{
    ScriptedDialogs dialogs;
    // The body typed without Enter, which would have padded it.
    const auto teclea = [this](const char* cuerpo, const char* digito) {
        escribe(w<QLineEdit>("txt_ape_pro"), "ROJAS");
        enter(w<QLineEdit>("txt_ape_pro"));
        escribe(w<QLineEdit>("txt_ape2_pro"), "PEREZ");
        enter(w<QLineEdit>("txt_ape2_pro"));
        escribe(w<QLineEdit>("txt_nom_pro"), "ANA");
        enter(w<QLineEdit>("txt_nom_pro"));
        escribe(w<QLineEdit>("txt_rut_pro"), cuerpo);
        // Enter in the RUT box was left out, so this box and the address are enabled by hand.
        w<QLineEdit>("txt_dig_pro")->setEnabled(true);
        escribe(w<QLineEdit>("txt_dig_pro"), digito);
        w<QLineEdit>("txt_dir_pro")->setEnabled(true);
        resto();
    };
    teclea("1111111", "4");
    EXPECT_EQ(w<QLineEdit>("txt_rut_pro")->text(), "1111111");
    // The password is random, so its message is expected by its fixed words, the other two by
    // their full text.
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes)
        .expectMessageExact("Registro Agregado")
        .expectMessage("Clave inicial: ");
    click(w<QPushButton>("btn_ace_pro"));
    dialogs.verify();
    EXPECT_EQ(uno("SELECT rut_prof FROM profesores"), "01111111-4");
    // GROUP_CONCAT joins the names of all accounts, so a second account would add a comma and its
    // name and fail the comparison.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(aut_nombre_usuario) FROM usuarios"), "01111111-4");

    // The same teacher typed the same way again is found, not entered twice.
    abre<Form_man_tab>("prof");
    // The lambda finds its controls by name on each call. Pointers kept from the first window
    // would dangle, since abre() destroyed it.
    teclea("1111111", "4");
    click(w<QPushButton>("btn_ace_pro"));
    dialogs.verify();
    EXPECT_EQ(w<TabFrame>("frame_pro")->status()->text(), "Editando Profesor Existente");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM profesores"), "1");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM usuarios"), "1");

    // Another workstation enters the RUT while this one asks: the usual message, nothing stored here.
    abre<Form_man_tab>("prof");
    teclea("2222222", "8");
    {
        EntretantoOtraEstacion otra([this] {
            // A second connection plays the other workstation. The row arrives after this window
            // has taken the teacher as new, so the duplicate is met only when it tries to store
            // its own.
            db.openAnother()->execute("INSERT INTO profesores (rut_prof, ape1_prof) VALUES ('02222222-8', 'OTRO')");
        });
        dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes)
            .expectMessageExact("El rut del alumno ya existe en el sistema");
        click(w<QPushButton>("btn_ace_pro"));
    }
    dialogs.verify();
    EXPECT_EQ(uno("SELECT ape1_prof FROM profesores WHERE rut_prof = '02222222-8'"), "OTRO");
    // The refused save must leave neither an account nor an audit row for a teacher this window
    // did not store.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM usuarios WHERE aut_nombre_usuario = '02222222-8'"), "0");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM hist_vitacora_profesores WHERE rut_prof = '02222222-8'"), "0");
}

// The digit follows the modulo 11 rule: figures are multiplied from the right by 2 to 7, then from
// 2 again, and the remainder of the sum is taken from 11. For 12345678 the sum is 138, remainder
// 6, digit 5. For 10000013 it is 12, remainder 1, and the resulting 10 is written K. For 1111111
// it is 29, remainder 7, digit 4.
TEST_F(ProfesoresTest, CheckDigitOfTheRutIsVerified)
{
    ScriptedDialogs dialogs;
    struct Case {
        const char* cuerpo;
        const char* digito;
        bool valido;
    };
    // 12.345.678-5, 10.000.013-K (typed lower-case), 1.111.111-4.
    const Case cases[] = {{"12345678", "5", true}, {"12345678", "4", false}, {"10000013", "k", true},
                          {"1111111", "4", true},  {"1111111", "0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cuerpo);
        auto* rut = w<QLineEdit>("txt_rut_pro");
        auto* dig = w<QLineEdit>("txt_dig_pro");
        rut->setEnabled(true);
        rut->clear();
        dig->clear();
        escribe(rut, c.cuerpo);
        enter(rut);
        // Enter pads on the left: 1111111 becomes 01111111. The zero adds nothing to the sum, so
        // the check digit stays the same.
        EXPECT_EQ(rut->text(), QString::fromLatin1(c.cuerpo).rightJustified(8, '0'));
        escribe(dig, c.digito);
        if (!c.valido)
            dialogs.expectMessageExact("El rut ingresado no es válido");
        enter(dig);
        dialogs.verify();
        EXPECT_EQ(w<QLineEdit>("txt_dir_pro")->isEnabled(), c.valido);
        // Closed again for the next round. 12345678-4 follows a valid case, and an address box
        // left open by that one would look like an accepted digit.
        w<QLineEdit>("txt_dir_pro")->setEnabled(false);
    }
    const auto m = dialogs.messages();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.front().title, "Atención");

    // A body that is not a number: short ones are refused and emptied, long ones do nothing.
    auto* rut = w<QLineEdit>("txt_rut_pro");
    // setText() sends no key events, so the space gets in. These five characters are refused,
    // while the eight of the next text stay without a message.
    rut->setText("12 34");
    dialogs.expectMessageExact("El rut ingresado no es válido");
    enter(rut);
    EXPECT_TRUE(rut->text().isEmpty());
    rut->setText("1234 567");
    enter(rut);
    EXPECT_EQ(rut->text(), "1234 567");
}

TEST_F(ProfesoresTest, ANewTeacherGetsAnAccountWithARandomHashedPasswordShownOnce)
{
    ScriptedDialogs dialogs;
    nuevo("1111111", "4");
    enter(w<QLineEdit>("txt_dig_pro"));
    resto();
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes)
        .expectMessageExact("Registro Agregado")
        .expectMessage("Clave inicial: ");
    // Enter in this last box saves, just as the button does in the other tests.
    enter(w<QLineEdit>("txt_hor_ate_pro"));

    // The comuna is stored by its code: MAIPU was picked and 13119 is read back. CONCAT_WS skips
    // NULL, so a column left NULL would shorten the string and fail the comparison.
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', rut_prof, noms_prof, ape1_prof, ape2_prof, dir_prof, comuna_prof, fon_prof, "
                  "cod_perfil) FROM profesores"),
              "01111111-4|ANA MARIA|ROJAS|PEREZ|LAS ROSAS 12|13119|22334455|1");
    platform::RecordSet u = db.connection().query(
        "SELECT pas_usu, nombre_completo_usu, cargo_usu, priv_usu, rut_usu FROM usuarios "
        "WHERE aut_nombre_usuario = '01111111-4'");
    ASSERT_EQ(u.recordCount(), 1);
    u.moveFirst();
    const QString guardada = u.field(0).toString();
    const QString mensaje = dialogs.messages().back().text;
    // The table holds a hash, so the plain password is taken from the message: the run of
    // characters up to the next space.
    const QString clave = QRegularExpression("Clave inicial: (\\S+)").match(mensaje).captured(1);
    EXPECT_EQ(clave.size(), 10);
    EXPECT_TRUE(common::isPasswordHash(guardada));
    EXPECT_EQ(common::checkPassword(clave, guardada), common::PasswordCheck::Matches);
    EXPECT_EQ(common::checkPassword("01111111-4", guardada), common::PasswordCheck::Wrong)
        << "the RUT is no password";
    EXPECT_EQ(u.field(1).toString(), "ROJAS PEREZ ANA MARIA");
    EXPECT_EQ(u.field(2).toString(), "DOCENTE");
    EXPECT_EQ(u.field(3).toString(), kPrivilegiosDocente);
    EXPECT_EQ(u.field(4).toString(), "01111111-4");
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', accion, accion_detalle) FROM hist_vitacora_profesores"),
              "Ingreso de profesor|Se ha ingresado el profesor ROJAS PEREZ ANA MARIA con rut 01111111-4");

    EXPECT_TRUE(w<QLineEdit>("txt_ape_pro")->text().isEmpty());
    EXPECT_FALSE(w<QLineEdit>("txt_nom_pro")->isEnabled());
    EXPECT_EQ(w<QComboBox>("cmb_comuna_pro")->currentText(), "MAIPU") << "kept for the next teacher";
}

// nuevo() leaves the digit 4 where 12345678 needs 5. While the phone is empty too, the message on
// empty fields comes first; once it is filled, the same button reports the RUT. Aceptar therefore
// checks the digit itself.
TEST_F(ProfesoresTest, AceptarRequiresTheEssentialsAndAValidRut)
{
    ScriptedDialogs dialogs;
    nuevo("12345678", "4");
    for (const char* c : {"txt_dir_pro", "cmb_comuna_pro", "txt_fon_pro", "txt_hor_ate_pro"})
        w(c)->setEnabled(true);  // as if the check digit had been skipped with the mouse
    resto();
    w<QLineEdit>("txt_fon_pro")->clear();
    dialogs.expectMessageExact("Debe llenar campos esenciales");
    click(w<QPushButton>("btn_ace_pro"));

    escribe(w<QLineEdit>("txt_fon_pro"), "2233");
    dialogs.expectMessageExact("El rut ingresado no es válido");
    click(w<QPushButton>("btn_ace_pro"));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM profesores"), "0");
}

TEST_F(ProfesoresTest, RenamingRenamesTheAccountAndDeletionBlocksIt)
{
    ejecuta("INSERT INTO profesores (rut_prof, ape1_prof, ape2_prof, noms_prof, dir_prof, comuna_prof, fon_prof) "
            "VALUES ('12345678-5', 'ROJAS', 'PEREZ', 'ANA', 'CALLE 1', '13101', '2233'), "
            "('11111111-1', 'ROJO', 'DIAZ', 'LUIS', 'CALLE 2', '13101', '2233')");
    // This is the only account, so later queries on usuarios can do without a WHERE. Its password
    // is known, so the end of the test can show that it no longer works.
    ejecuta("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, cargo_usu, priv_usu) VALUES "
            "('12345678-5', ?, 'ROJAS PEREZ ANA', 'DOCENTE-#PRO#', '0001')",
            {common::hashPassword("SECRETA")});
    ejecuta("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2019, '110', 1, 'A', '11111111-1')");
    ScriptedDialogs dialogs;
    auto* ape = w<QLineEdit>("txt_ape_pro");
    auto* lista = w<QListWidget>("lst_ape_pro");
    escribe(ape, "ROJ");
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(0)->text(), "ROJAS PEREZ ANA");
    lista->setCurrentRow(0);
    enter(lista);
    EXPECT_EQ(w<QLineEdit>("txt_rut_pro")->text(), "12345678");
    EXPECT_EQ(w<QLineEdit>("txt_dig_pro")->text(), "5");
    // The RUT is the key of a loaded teacher, so it is locked while the names stay open to change.
    EXPECT_FALSE(w<QLineEdit>("txt_rut_pro")->isEnabled());
    EXPECT_EQ(w<QComboBox>("cmb_ciu_pro")->currentText(), "SANTIAGO");

    reescribe(w<QLineEdit>("txt_ape2_pro"), "PINO");
    dialogs.expectMessageExact("Registro Modificado");
    click(w<QPushButton>("btn_ace_pro"));
    EXPECT_EQ(uno("SELECT ape2_prof FROM profesores WHERE rut_prof = '12345678-5'"), "PINO");
    EXPECT_EQ(uno("SELECT nombre_completo_usu FROM usuarios"), "ROJAS PINO ANA");

    // One who headed a course in an earlier year stays.
    escribe(ape, "ROJO");
    lista->setCurrentRow(0);
    enter(lista);
    dialogs.expectMessageExact(kNoEliminar);
    click(w<QPushButton>("btn_eli_pro"));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM profesores"), "2");
    // The teacher is still loaded after the refusal. Saving the row unchanged brings the window
    // back to its start, so the next surname goes into an empty box.
    dialogs.expectMessageExact("Registro Modificado");
    click(w<QPushButton>("btn_ace_pro"));

    escribe(ape, "ROJAS");
    lista->setCurrentRow(0);
    enter(lista);
    dialogs.expectMessageExact(kPreguntaEliminar, Answer::Yes);
    click(w<QPushButton>("btn_eli_pro"));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM profesores WHERE rut_prof = '12345678-5'"), "0");
    const QString guardada = uno("SELECT pas_usu FROM usuarios WHERE aut_nombre_usuario = '12345678-5'");
    EXPECT_EQ(common::checkPassword("SECRETA", guardada), common::PasswordCheck::Wrong) << "the account is blocked";
    // Reading 0000 also shows that the row is still there: the account is shut, not removed.
    EXPECT_EQ(uno("SELECT priv_usu FROM usuarios"), "0000");
    EXPECT_EQ(uno("SELECT accion FROM hist_vitacora_profesores ORDER BY id DESC LIMIT 1"), "Eliminación de profesor");
}

TEST_F(ProfesoresTest, AceptarOnAKnownRutSwitchesToEditingThatTeacher)
{
    ejecuta("INSERT INTO profesores (rut_prof, ape1_prof, noms_prof) VALUES ('12345678-5', 'ROJAS', 'ANA')");
    ScriptedDialogs dialogs;
    nuevo("12345678", "5");
    dialogs.expectMessageExact("El rut del alumno ya existe en el sistema");  // leaving the check digit
    enter(w<QLineEdit>("txt_dig_pro"));
    EXPECT_TRUE(w<QLineEdit>("txt_rut_pro")->hasFocus());
    // The known RUT kept the window from moving on, so the address is opened by hand to reach
    // Aceptar with it.
    w<QLineEdit>("txt_dir_pro")->setEnabled(true);
    resto();
    // No create question is scripted, because the stored row is loaded instead. ANA then replaces
    // the typed ANA MARIA, so the typed data does not overwrite the teacher.
    click(w<QPushButton>("btn_ace_pro"));
    EXPECT_EQ(w<QLineEdit>("txt_nom_pro")->text(), "ANA");
    EXPECT_EQ(w<TabFrame>("frame_pro")->status()->text(), "Editando Profesor Existente");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM profesores"), "1");
    dialogs.verify();
}

}  // namespace
