// The applicant file's student and guardian windows on the demo campus, opened from the hub: the
// refusal of an enrolled student, the checks of "&Guardar", an update an enrolment blocked after
// the search, a new applicant, and a guardian shared between applicants.

#include "common/ui/anchos.h"
#include "students/admision_ventanas.h"
#include "students/admissions/ui/form_nficha_alumno.h"
#include "students/admissions/ui/form_nficha_inscripcion.h"

#include <QTest>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

#include <functional>

namespace kalmeo::students {
namespace {

using platform::Answer;
using test::AdmisionVentanas;

// Drives the admission windows through their own widgets against a database, then checks boxes,
// messages, focus and table rows. The constructor opens the process window from the menu, hub()
// opens the hub from it, and alumno() opens the student window from the hub, so the tests follow
// the user's path. buscaRun() runs the search that fills the student window, and Command1 saves
// it. An expected message is queued before the step that raises it, and dialogs->verify() follows
// that step. The open hub is shared state: it keeps its applicant from one call to the next until
// a RUN is given or a save hands it one.
class Ficha : public AdmisionVentanas {
protected:
    // The window is looked up last, once the menu action has run; hub() needs the pointer to press
    // btnProcIns.
    Ficha()
    {
        main.menuAction(QStringLiteral("proc_1"))->trigger();
        procesa();
        proceso = ventana("Form_NFicha_PRoceso");
    }
    // The hub, holding the applicant when one is given (its check's box, if any, answered).
    QWidget* hub(const QString& run = {})
    {
        // An open hub is used again rather than replaced, so pointers a test took earlier still
        // name the same window.
        QWidget* h = ventana("Form_NFicha_Inscripcion");
        if (!h) {
            pulsa(proceso, "btnProcIns");
            h = ventana("Form_NFicha_Inscripcion");
        }
        // With no RUN given the box is left as it stands, which lets a test read what a save put
        // there, as in texto(hub(), "ALU_RUN").
        if (!run.isEmpty()) {
            // The guard covers the check that the new RUN sets off, including what procesa() runs,
            // and ends with this block so that it does not reach the messages the test expects
            // later.
            test::SinCajas sinCajas;
            control<QLineEdit>(h, "ALU_RUN")->setText(run);
            procesa();
        }
        return h;
    }
    // Gives a new student window each time. One left open by a refused save is closed first, so
    // edits from an earlier case in a loop cannot leak into the next.
    QWidget* alumno()
    {
        if (QWidget* w = ventana("Form_NFicha_Alumno")) {
            w->close();
            procesa();
        }
        // The hub is asked for without a RUN, so the applicant it holds stays as it was.
        pulsa(hub(), "btnAlu");
        return ventana("Form_NFicha_Alumno");
    }
    // The RUN typed and its check digit confirmed, as the user leaves the digit box.
    void buscaRun(QWidget* w, const QString& cuerpo, const QString& digito)
    {
        // The name given to sale() is the box that takes the focus, not the one being left: body,
        // move to the digit, digit, move on to ape_pat. The search needs both parts, so this order
        // matters.
        teclea(w, "txtRut", cuerpo);
        sale(w, "guion");
        teclea(w, "guion", digito);
        sale(w, "ape_pat");
    }

    // Set by the constructor and pressed by hub() only when no hub is open.
    QWidget* proceso = nullptr;
};

// An enrolment refuses the RUN only if three things hold together: the year is 2026, the active
// flag is SI and the withdrawal date is 1111-11-11. Each of the next three rows breaks one of them
// and must load the applicant; the last has no row at all.
TEST_F(Ficha, OnlyAStudentEnrolledAndActiveInTheWorkingYearIsRefused)
{
    struct Caso {
        const char* nombre;
        // Holds three SQL values, in the order anno_mat, activo_alu, fec_retiro; a null pointer
        // skips the insert.
        const char* matricula;  // the enrolment row of 24333333-4, or none
        bool rechazado;
    } casos[] = {
        {"activo del año", "2026, 'SI', '1111-11-11'", true},
        {"retirado del año", "2026, 'SI', '2026-06-30'", false},
        {"inactivo del año", "2026, 'NO', '1111-11-11'", false},
        {"activo de otro año", "2027, 'SI', '1111-11-11'", false},
        {"sin matrícula", nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears the row of the case before, so that each case sees one enrolment at most.
        cn().execute("DELETE FROM matriculas WHERE ci_alu = '24333333-4'");
        // One placeholder takes all three values: the first case becomes VALUES ('24333333-4',
        // 2026, 'SI', '1111-11-11', '2026-03-01').
        if (c.matricula)
            cn().execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_retiro, fec_mat) "
                                        "VALUES ('24333333-4', %1, '2026-03-01')")
                             .arg(QString::fromLatin1(c.matricula)));
        QWidget* w = alumno();
        if (c.rechazado) {
            // Queued ahead of buscaRun() because the message comes up during the search, not at a
            // save.
            dialogs->expectMessageExact(QStringLiteral(
                "El alumno ya se encuentra en el sistema. Para modificar sus datos dirijase a Ficha de Alumno"));
        }
        buscaRun(w, QStringLiteral("24333333"), QStringLiteral("4"));
        dialogs->verify();
        if (c.rechazado) {
            EXPECT_EQ(dialogs->messages().back().title, "El alumno ya está ingresado en el sistema.");
            // A refusal empties the RUN as well as the name, so nothing of the enrolled student
            // stays in the window to be saved.
            EXPECT_EQ(texto(w, "txtRut"), "");
            EXPECT_EQ(texto(w, "guion"), "");
            EXPECT_EQ(texto(w, "nombre"), "");
        } else {
            EXPECT_EQ(texto(w, "nombre"), "MATEO");
            EXPECT_EQ(texto(w, "edad"), "4") << "completed by 30 June 2026";
            // The emergency phone is shown in two parts, the prefix in the label and the remaining
            // eight digits in the box.
            EXPECT_EQ(control<QLabel>(w, "LblTipoT")->text(), "+569");
            EXPECT_EQ(texto(w, "fono_eme"), "81112233");
        }
    }
}

// Each case loads the same applicant, changes one thing and presses save, so the message can be
// put down to that change. The window must stay open with the focus where the user has to correct.
TEST_F(Ficha, TheChecksOfTheSaveStopItWithTheirMessageAndFocus)
{
    struct Caso {
        const char* nombre;
        std::function<void(QWidget*)> cambia;
        QString mensaje;
        const char* foco;
        // Only the empty e-mail case asks a question. Answering Yes means the user wants to type
        // one, so the save stops there and the focus goes to the box.
        Answer respuesta = Answer::Ok;
    };
    const Caso casos[] = {
        {"sin tipo de fono", [](QWidget* w) { control<QComboBox>(w, "CboTipoF")->setCurrentIndex(-1); },
         "Debe ingresar Tipo de Teléfono Emergencia", "CboTipoF"},
        {"dirección y fono vacíos",
         [](QWidget* w) {
             // Both boxes are emptied at once, yet one general message is expected, and the focus
             // goes to the phone rather than the address.
             control<QLineEdit>(w, "direccion")->clear();
             control<QLineEdit>(w, "fono")->clear();
         },
         "Faltan Datos", "fono"},
        {"fono con letras", [](QWidget* w) { control<QLineEdit>(w, "fono")->setText("22A45678"); },
         "El número telefonico no puede contener caracteres", "fono"},
        {"fono corto", [](QWidget* w) { control<QLineEdit>(w, "fono")->setText("12345"); },
         "El número telefónico no puede tener menos de 6 caracteres", "fono"},
        {"emergencia corta", [](QWidget* w) { control<QLineEdit>(w, "fono_eme")->setText("12345"); },
         "El número telefónico de emergencia no puede tener menos de 6 caracteres", "fono_eme"},
        {"correo sin punto tras la arroba", [](QWidget* w) { control<QLineEdit>(w, "email")->setText("ana@correo"); },
         "El correo electrónico no es válido", "email"},
        {"correo vacío, se quiere ingresar", [](QWidget* w) { control<QLineEdit>(w, "email")->clear(); },
         "¿Desea ingresar mail?", "email", Answer::Yes},
    };
    // Taken before the loop and compared after it, to show that no refused save wrote to the row.
    // CONCAT_WS skips NULL columns, so one NULL would not turn the whole text into NULL.
    const QString antes = uno("SELECT CONCAT_WS('|', fon_alu, dire_alu, email_alu) FROM postulantes "
                              "WHERE ci_alu = '24333333-4'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget* w = alumno();
        buscaRun(w, QStringLiteral("24333333"), QStringLiteral("4"));
        // The change has to follow the search, which fills the boxes from the stored row and would
        // write over it.
        c.cambia(w);
        dialogs->expectMessageExact(c.mensaje, c.respuesta);
        pulsa(w, "Command1");
        dialogs->verify();
        // Compares pointers, so a window closed and opened again would not pass as one that stayed
        // open.
        EXPECT_EQ(ventana("Form_NFicha_Alumno"), w) << "the window stays open";
        EXPECT_EQ(QApplication::focusWidget(), control(w, c.foco));
    }
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', fon_alu, dire_alu, email_alu) FROM postulantes WHERE ci_alu = '24333333-4'"),
              antes);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM log_ins_nuevo"), "0");
}

TEST_F(Ficha, AnUpdateBlockedByAnEnrolmentSinceTheSearchIsRefusedAndAPlainResaveIsNot)
{
    QWidget* w = alumno();
    buscaRun(w, QStringLiteral("24333333"), QStringLiteral("4"));
    // The rest depends on the save being an update of a row already found; if the search had
    // missed the applicant, the test would exercise an insert instead.
    ASSERT_TRUE(qobject_cast<Form_NFicha_Alumno*>(w)->existe_postulante);
    // Another workstation enrols the applicant meanwhile.
    auto otra = db.openAnother();
    // Written through a second connection after the search has accepted the RUN, so only a check
    // made at save time can notice it.
    otra->execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_retiro, fec_mat) "
                  "VALUES ('24333333-4', 2026, 'SI', '1111-11-11', '2026-12-01')");
    // A new address is typed so that the old one, read back below, proves the update did not go
    // through.
    teclea(w, "direccion", QStringLiteral("NUEVA DIRECCIÓN 1"));
    dialogs->expectMessageExact(
        QStringLiteral("El alumno ya se encuentra en el sistema. Para modificar sus datos dirijase a Ficha de Alumno"));
    pulsa(w, "Command1");
    dialogs->verify();
    EXPECT_EQ(ventana("Form_NFicha_Alumno"), w);
    EXPECT_EQ(uno("SELECT dire_alu FROM postulantes WHERE ci_alu = '24333333-4'"), "AVENIDA CONCHA Y TORO 1200");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM log_ins_nuevo"), "0");

    // Without the enrolment, saving the same data again matches the row: a save, not a refusal.
    otra->execute("DELETE FROM matriculas WHERE ci_alu = '24333333-4'");
    control<QLineEdit>(w, "direccion")->setText(QStringLiteral("AVENIDA CONCHA Y TORO 1200"));
    // The address is back to its stored text, and the registration date is set to today so that it
    // too equals what a save made today writes. An UPDATE that finds its row but changes nothing
    // may report zero affected rows, and the save must not take that for an enrolment block.
    cn().execute("UPDATE postulantes SET VII_FEC_INS = CURDATE() WHERE ci_alu = '24333333-4'");
    dialogs->expectMessageExact(QStringLiteral("24333333-4Inscripcion"));  // the hub's check of the file
    pulsa(w, "Command1");
    dialogs->verify();
    EXPECT_EQ(ventana("Form_NFicha_Alumno"), nullptr);
    // Read without a WHERE: the refused attempt left the log empty, so the one row is that of this
    // save.
    EXPECT_EQ(uno("SELECT log_accion FROM log_ins_nuevo"), "Se actualizaron los datos de 24333333-4 para su postulación");
    EXPECT_EQ(uno("SELECT quien FROM log_ins_nuevo"), "ADMIN");
    EXPECT_EQ(texto(hub(), "ALU_RUN"), "24333333-4");
}

TEST_F(Ficha, ANewApplicantIsInsertedUnderTheRunOnScreenAndHandedToTheHub)
{
    // The hub holds the demo's complete file; the student window is opened for a new RUN.
    test::SinCajas sinCajas;
    QWidget* w = alumno();
    buscaRun(w, QStringLiteral("26111111"), QStringLiteral("k"));
    // The digit was typed in lower case; the box turns it into a capital, the form in which the
    // RUN is stored.
    EXPECT_EQ(texto(w, "guion"), "K");
    EXPECT_FALSE(qobject_cast<Form_NFicha_Alumno*>(w)->existe_postulante);
    teclea(w, "ape_pat", QStringLiteral("pérez"));
    // The apostrophe must reach the table intact, which the O'NEILL read back below confirms.
    teclea(w, "ape_mat", QStringLiteral("o'neill"));
    teclea(w, "nombre", QStringLiteral("ana maría"));
    EXPECT_EQ(texto(w, "nombre"), "ANA MARÍA");
    // An edge of the age rule: born on 30 June 2021, the applicant completes five years on 30 June
    // 2026 itself, and that birthday counts.
    control<QDateEdit>(w, "fec_nac")->setDate(QDate(2021, 6, 30));
    EXPECT_EQ(texto(w, "edad"), "5");
    elige(w, "sexo", QStringLiteral("FEMENINO"));
    elige(w, "cbxAgno", QStringLiteral("2027"));
    teclea(w, "direccion", QStringLiteral("los olmos 5"));
    elige(w, "cmbcomuna", QStringLiteral("PUENTE ALTO"));
    teclea(w, "fono", QStringLiteral("228501111"));
    teclea(w, "emegencia", QStringLiteral("ana pérez"));
    elige(w, "CboTipoF", QStringLiteral("Fijo"));
    teclea(w, "fono_eme", QStringLiteral("28501111"));
    teclea(w, "email", QStringLiteral("ana.perez@correo.cl"));
    // The body changed and left without its digit being typed again: the new RUN is searched first.
    teclea(w, "txtRut", QStringLiteral("21000002"));
    sale(w, "nombre");
    pulsa(w, "Command1");
    EXPECT_EQ(ventana("Form_NFicha_Alumno"), nullptr);
    // Nothing may be left under the RUN searched first; the data typed for it goes in under the
    // one on screen at the save.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM postulantes WHERE ci_alu = '26111111-K'"), "0");
    // The date comparison yields 1 when the row carries today's date. The landline 28501111 is
    // stored as +56228501111, FEMENINO as 2 and PUENTE ALTO as 13201.
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu, sex_alu, cod_geo, "
                  "fon_emergencia_alu, agno_postulacion, VII_FEC_INS = CURDATE(), ind_embarazo) "
                  "FROM postulantes WHERE ci_alu = '21000002-K'"),
              "ANA MARÍA|PÉREZ|O'NEILL|2021-06-30|2|13201|+56228501111|2027|1|2");
    EXPECT_EQ(uno("SELECT log_accion FROM log_ins_nuevo"), "Se ingreso un nuevo inscrito 21000002-K para su postulación");
    QWidget* h = hub();
    EXPECT_EQ(texto(h, "ALU_RUN"), "21000002-K");
    EXPECT_EQ(texto(h, "cl_Nombre"), "ANA MARÍA PÉREZ O'NEILL") << "names first, as the hub's own check writes it";
    EXPECT_TRUE(control(h, "btnPad")->isEnabled()) << "the parents come next";
}

TEST_F(Ficha, TypedAndPastedTextStopsAtWhatItsColumnHolds)
{
    test::SinCajas sinCajas;
    QWidget* w = alumno();
    buscaRun(w, QStringLiteral("26111111"), QStringLiteral("k"));
    // Typed key by key, each box stops at its column (50); pasted, a text past it (100) is refused
    // whole and the box keeps what it had; one that fits goes in whole.
    teclea(w, "ape_pat", QString(120, u'p'));
    EXPECT_EQ(texto(w, "ape_pat"), QString(50, u'P'));
    QApplication::clipboard()->setText(QString(300, u'N'));
    control<QLineEdit>(w, "nombre")->setFocus();
    QTest::keyClick(control<QLineEdit>(w, "nombre"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(texto(w, "nombre"), QString());
    // The domain part adds 10 characters to the 95, giving 105, five over the column. Cut to 100
    // below, the text sits exactly on the limit and must be accepted.
    const QString correo = QString(95, u'x') + QStringLiteral("@correo.cl");
    QApplication::clipboard()->setText(correo);
    QTest::keyClick(control<QLineEdit>(w, "email"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(texto(w, "email"), QString());
    QApplication::clipboard()->setText(correo.left(100));
    QTest::keyClick(control<QLineEdit>(w, "email"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(texto(w, "email"), correo.left(100));
    // From here the limit is read from the box itself rather than tried by typing.
    EXPECT_EQ(common::LargoCaja(control<QLineEdit>(w, "enfermedades")), 255);
    EXPECT_EQ(common::LargoCaja(control<QLineEdit>(w, "fono")), 12) << "the window's own limit is kept";
    EXPECT_EQ(common::LargoCaja(control<QComboBox>(w, "cbxAgno")->lineEdit()), 4);

    // The guardian's e-mail box keeps its own 40; the siblings' boxes take what their columns hold.
    pulsa(hub(QStringLiteral("24222222-9")), "btnApo");
    QWidget* g = ventana("Form_NFicha_Apoderado");
    EXPECT_EQ(common::LargoCaja(control<QLineEdit>(g, "email_apo")), 40);
    EXPECT_EQ(common::LargoCaja(control<QLineEdit>(g, "dir_apo")), 100);
    pulsa(hub(), "btnPad");
    QWidget* p = ventana("Form_NFicha_Padres");
    pulsa(p, "Command6");
    // Of the 70 letters typed into the sibling's name, 60 stay.
    teclea(p, "hmNom", QString(70, u'h'));
    EXPECT_EQ(texto(p, "hmNom"), QString(60, u'H'));
    EXPECT_EQ(common::LargoCaja(control<QLineEdit>(p, "correo_mama")), 150);
}

// The hub holds a RUN without student data; the student window, opened from it, saves that same
// RUN: the hub checks the file again at once (the parents come next) and both write the name in
// one order. The phone type is marked required and choosing it keeps the number.
TEST_F(Ficha, SavingTheRunTheHubAlreadyHoldsMovesTheHubOn)
{
    test::SinCajas sinCajas;
    // The pointer is kept to the end of the test: the save must move on this very hub, not one
    // opened afterwards.
    QWidget* h = hub(QStringLiteral("26111111-K"));
    EXPECT_EQ(control<QLabel>(h, "Label2")->text(), "FALTAN DATOS");
    EXPECT_FALSE(control(h, "btnPad")->isEnabled());
    QWidget* w = alumno();
    buscaRun(w, QStringLiteral("26111111"), QStringLiteral("K"));
    teclea(w, "ape_pat", QStringLiteral("soto"));
    teclea(w, "ape_mat", QStringLiteral("vera"));
    teclea(w, "nombre", QStringLiteral("luis"));
    control<QDateEdit>(w, "fec_nac")->setDate(QDate(2020, 5, 1));
    elige(w, "sexo", QStringLiteral("MASCULINO"));
    elige(w, "cbxAgno", QStringLiteral("2027"));
    teclea(w, "direccion", QStringLiteral("los olmos 7"));
    elige(w, "cmbcomuna", QStringLiteral("PUENTE ALTO"));
    teclea(w, "fono", QStringLiteral("228501111"));
    teclea(w, "emegencia", QStringLiteral("ana vera"));
    // The number goes in before the type on purpose, the reverse of the new applicant test,
    // because choosing the type could otherwise wipe it.
    teclea(w, "fono_eme", QStringLiteral("81234567"));
    elige(w, "CboTipoF", QStringLiteral("Movil"));
    EXPECT_EQ(texto(w, "fono_eme"), "81234567");
    EXPECT_EQ(control<QLabel>(w, "LblTipoT")->text(), "+569");
    bool tipoMarcado = false;
    // The label is found through its buddy, the box it stands for, so the test needs no name for
    // the label.
    for (QLabel* l : w->findChildren<QLabel*>())
        tipoMarcado |= l->buddy() == control(w, "CboTipoF") && l->text() == "Tipo de Fono: *";
    EXPECT_TRUE(tipoMarcado) << "the phone type is required, and marked so";
    // Saves a picture of the window only when the variable names a folder; no check depends on it.
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        w->grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + "/datos_alumno.png");
    teclea(w, "email", QStringLiteral("luis@correo.cl"));
    pulsa(w, "Command1");
    EXPECT_EQ(ventana("Form_NFicha_Alumno"), nullptr);
    // The prefix of the label and the number of the box are joined again: +569 and 81234567.
    EXPECT_EQ(uno("SELECT fon_emergencia_alu FROM postulantes WHERE ci_alu = '26111111-K'"), "+56981234567");
    EXPECT_EQ(texto(h, "ALU_RUN"), "26111111-K");
    EXPECT_EQ(texto(h, "cl_Nombre"), "LUIS SOTO VERA");
    EXPECT_TRUE(control(h, "btnPad")->isEnabled()) << "the parents come next, without pressing Buscar";
    // The hub's own check writes the name in the same order.
    pulsa(h, "Command1");
    EXPECT_EQ(texto(h, "cl_Nombre"), "LUIS SOTO VERA");
}

TEST_F(Ficha, TheGuardianKeepsHisStoredTypeAndTheApplicantsLinkIsReplaced)
{
    // The father's RUT has a seven-digit body; his row holds a mobile without prefix and agreement 3.
    cn().execute("UPDATE postulantes SET rut_pad_alu = '1234567-4' WHERE ci_alu = '24222222-9'");
    // The mobile is stored with its leading 9 but no country code, and the agreement code with a
    // leading space; both forms must be understood when the row is loaded.
    cn().execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, cel_apo, dir_apo, nivel_educ_apo, "
                 "comuna_apo, cod_conv, cod_tipo_apo, email) VALUES ('1234567-4', 'JUAN', 'ROJAS', 'PIZARRO', "
                 "'912345678', 'PASAJE LOS ALERCES 233', 'UNIVERSITARIA', '13201', ' 3', '1', 'juan.rojas@correo.cl')");
    pulsa(hub(QStringLiteral("24222222-9")), "btnApo");
    QWidget* w = ventana("Form_NFicha_Apoderado");
    ASSERT_NE(w, nullptr);
    // The guardian named at registration, with his stored type (not the list's first) and no agreement.
    EXPECT_EQ(texto(w, "ci_apo"), "15111111");
    EXPECT_EQ(texto(w, "dig_apo"), "4");
    EXPECT_EQ(control<QComboBox>(w, "cmb_apoparen")->currentText(), "MADRE");
    EXPECT_EQ(control<QComboBox>(w, "cmb_apotipo")->currentText(), "MADRE");
    EXPECT_EQ(control<QComboBox>(w, "cmb_apocon")->currentText(), "NINGUNO");
    EXPECT_EQ(texto(w, "nom_apo"), "CAROLINA ANDREA");

    // Brings in the father named in the applicant's row, replacing the mother on screen; nothing
    // is written until the save.
    pulsa(w, "Command2(1)");
    EXPECT_EQ(texto(w, "ci_apo"), "1234567") << "split before the dash";
    EXPECT_EQ(texto(w, "dig_apo"), "4");
    EXPECT_EQ(control<QComboBox>(w, "cmb_apoparen")->currentText(), "PADRE");
    EXPECT_EQ(control<QComboBox>(w, "cmb_apotipo")->currentText(), "PADRE");
    EXPECT_EQ(control<QComboBox>(w, "cmb_apocon")->currentText(), "FUNCIONARIOS");
    // The 9 of 912345678 is already part of the +569 in the label, so the box shows the other
    // eight digits.
    EXPECT_EQ(texto(w, "cel_apo"), "12345678");
    EXPECT_EQ(control<QLabel>(w, "LblTipoF")->text(), "+569");

    // A mobile of a zero and six digits is refused; one of a zero and eight is taken without it.
    teclea(w, "cel_apo", QStringLiteral("0123456"));
    dialogs->expectMessageExact(QStringLiteral("Celular no valido o no ingresado"));
    pulsa(w, "Command1");
    dialogs->verify();
    EXPECT_EQ(texto(w, "cel_apo"), "123456");
    // The refused save must leave the link to the mother as it was.
    EXPECT_EQ(uno("SELECT rut_apo FROM apo_x_ins WHERE ci_alu = '24222222-9'"), "15111111-4");
    teclea(w, "cel_apo", QStringLiteral("012345678"));
    // Two messages are queued, the guardian's save and then the check the hub makes because of it.
    dialogs->expectMessageExact(QStringLiteral("Apoderado guardado con éxito"));
    dialogs->expectMessageExact(QStringLiteral("24222222-9Inscripcion"));  // the hub checks the file again
    pulsa(w, "Command1");
    dialogs->verify();
    EXPECT_EQ(ventana("Form_NFicha_Apoderado"), nullptr);
    // GROUP_CONCAT joins every link of the applicant, so an old link left beside the new one would
    // show up here as a second entry.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(rut_apo, ' ', parent_apo)) FROM apo_x_ins WHERE ci_alu = '24222222-9'"),
              "1234567-4 PADRE");
    // The zero of 012345678 is gone and the full prefix is stored. The agreement goes back as it
    // was, leading space included.
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', cod_tipo_apo, cel_apo, cod_conv) FROM apoderados WHERE rut_apo = '1234567-4'"),
              "1|+56912345678| 3");

    // Back to the mother: she keeps her type and "no agreement".
    pulsa(hub(), "btnApo");
    w = ventana("Form_NFicha_Apoderado");
    EXPECT_EQ(texto(w, "ci_apo"), "1234567");
    pulsa(w, "Command2(0)");
    EXPECT_EQ(control<QComboBox>(w, "cmb_apotipo")->currentText(), "MADRE");
    dialogs->expectMessageExact(QStringLiteral("Apoderado guardado con éxito"));
    dialogs->expectMessageExact(QStringLiteral("24222222-9Inscripcion"));
    pulsa(w, "Command1");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(rut_apo, ' ', parent_apo)) FROM apo_x_ins WHERE ci_alu = '24222222-9'"),
              "15111111-4 MADRE");
    // Choosing no agreement is stored as N, and her type stays 2 rather than becoming the father's
    // 1.
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', cod_tipo_apo, cel_apo, cod_conv) FROM apoderados WHERE rut_apo = '15111111-4'"),
              "2|+56991234567|N");
}

TEST_F(Ficha, DocumentMarksOtherThanZeroLoadReceivedAndTheHubFollowsTheSave)
{
    // A 2 is neither of the values the save writes, and NULL stands for a mark never set. They
    // must load as checked and unchecked.
    cn().execute("UPDATE postulantes SET v_cer_nac = 2, ind_hermano = NULL WHERE ci_alu = '24222222-9'");
    QWidget* h = hub(QStringLiteral("24222222-9"));
    pulsa(h, "btnDocumentos");
    QWidget* w = ventana("Form_Nficha_Docu");
    for (const char* marca : {"che_cer_nac", "che_notas", "che_ult_cur", "che_fotos"})
        EXPECT_TRUE(control<QCheckBox>(w, marca)->isChecked()) << marca;
    EXPECT_FALSE(control<QCheckBox>(w, "che_doc_her")->isChecked());
    // One mark is taken off and another put on, so the save is tested in both directions.
    control<QCheckBox>(w, "che_fotos")->setChecked(false);
    control<QCheckBox>(w, "che_doc_her")->setChecked(true);
    pulsa(w, "Command1");
    EXPECT_EQ(ventana("Form_Nficha_Docu"), nullptr);
    // Read from the hub opened before the save, with no new search: one document is now missing,
    // and the hub must say so by itself.
    EXPECT_EQ(texto(h, "Doc_Estado"), "FALTAN");
    // The 2 comes back as 1, since the save writes the state of the box. The sibling mark is
    // stored as SI, not as a number.
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', v_cer_nac, v_inf_not_par, v_cer_est_ult_cur, v_fotos, ind_hermano) "
                  "FROM postulantes WHERE ci_alu = '24222222-9'"),
              "1|1|1|0|SI");
}

// A RUN without a guardian row empties what the lookup of the stored mother filled, so a save
// cannot write her data under another person's RUN; her RUN brings it back.
TEST_F(Ficha, AParentsRunWithoutARowClearsWhatTheLookupFilled)
{
    pulsa(hub(QStringLiteral("24222222-9")), "btnPad");
    QWidget* w = ventana("Form_NFicha_Padres");
    EXPECT_EQ(texto(w, "nom_mad"), "CAROLINA ANDREA");
    const auto tecleaRun = [&](const QString& cuerpo, const QString& digito) {
        // The old digit is emptied before the new body is typed, so the two never stand together
        // as one RUN.
        control<QLineEdit>(w, "dig_mad")->clear();
        teclea(w, "ci_mad", cuerpo);
        sale(w, "dig_mad");
        teclea(w, "dig_mad", digito);
        sale(w, "nom_mad");
    };
    // The 6 is the right check digit for 16999999, so the test is about a RUN with no row, not one
    // with a wrong digit.
    tecleaRun(QStringLiteral("16999999"), QStringLiteral("6"));
    EXPECT_EQ(texto(w, "ci_mad"), "16999999");
    for (const char* caja : {"nom_mad", "apepat_mad", "apemat_mad", "fono_mad", "cel_mad", "empresa_mad", "correo_mama"})
        EXPECT_TRUE(texto(w, caja).isEmpty()) << caja;
    // No commune may stay selected either, or hers would be saved with the new RUN.
    EXPECT_EQ(control<QComboBox>(w, "cmbcomuna_mad")->currentIndex(), -1);

    tecleaRun(QStringLiteral("15111111"), QStringLiteral("4"));
    EXPECT_EQ(texto(w, "nom_mad"), "CAROLINA ANDREA");
    EXPECT_EQ(texto(w, "apepat_mad"), "MUÑOZ");
}

TEST_F(Ficha, SiblingsAreWrittenAtOnceAndTwinRowsGoTogether)
{
    pulsa(hub(QStringLiteral("24222222-9")), "btnPad");
    QWidget* w = ventana("Form_NFicha_Padres");
    pulsa(w, "Command6");
    EXPECT_FALSE(control(w, "PanelHermanos")->isHidden());
    for (const char* marco : {"Frame_Madre", "Frame_Padre", "Familia", "FrameHermanos", "Command3"})
        EXPECT_FALSE(control(w, marco)->isEnabled()) << marco;
    EXPECT_EQ(texto(w, "hmPAT"), "ROJAS") << "the father's first surname";
    EXPECT_EQ(texto(w, "hmMAT"), "MUÑOZ") << "the mother's";
    auto* g = control<platform::FlexGrid>(w, "gridHem");
    // The count includes the heading row, so 2 means one sibling.
    ASSERT_EQ(g->rows(), 2);
    EXPECT_EQ(g->textMatrix(0, 3), "Fecha Nac.");
    EXPECT_EQ(g->textMatrix(1, 0), "VICENTE");
    EXPECT_EQ(g->textMatrix(1, 3), "07-07-2018");

    // Without a name nothing is added; the same sibling twice gives two rows, and one "&Borrar"
    // takes both.
    pulsa(w, "Command7");
    EXPECT_EQ(g->rows(), 2);
    teclea(w, "hmNom", QStringLiteral("pía"));
    // Counted back from today, so the expected age of 3 holds on whatever day the test runs.
    const QDate nacimiento = QDate::currentDate().addYears(-3);
    control<QDateEdit>(w, "hmodate")->setDate(nacimiento);
    pulsa(w, "Command7");
    // The second press works only because the first leaves the name in its box; with an empty name
    // no row would be added.
    pulsa(w, "Command7");
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(g->textMatrix(3, 0), "PÍA");
    EXPECT_EQ(g->textMatrix(3, 4), "3") << "born on this day three years ago";
    // The rows are in the table before the parents window has been saved, numbered on from the
    // sibling already there.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(serial_her ORDER BY id) FROM hermanos WHERE ci_alu = '24222222-9'"), "1,2,3");
    // Only the first of the twin rows is selected; the deletion goes by the sibling's data and so
    // takes the other as well, leaving VICENTE.
    pulsaCelda(g, 2, 0);
    pulsa(w, "Command8");
    EXPECT_EQ(g->rows(), 2);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM hermanos WHERE ci_alu = '24222222-9'"), "1");
    // Closing the panel must also undo the lock put on the rest of the window, or the parents
    // could not be saved.
    pulsa(w, "Command9");
    EXPECT_TRUE(control(w, "PanelHermanos")->isHidden());
    EXPECT_TRUE(control(w, "Command3")->isEnabled());
}

}  // namespace
}  // namespace kalmeo::students
