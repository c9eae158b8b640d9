// The student record hub on the demo campus: the searches, the chain of steps, the personal record
// report per campus, and the editors it opens, each refreshing the hub as it closes.

#include "students/admision_ventanas.h"
#include "testkit/pdf_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

namespace kalmeo::students {
namespace {

using test::AdmisionVentanas;

// VICENTE ROJAS MUÑOZ (24777777-6) is a current student with a complete record; a copy of him
// without the documents of his file stands one step short.
class FichaAlu : public AdmisionVentanas {
protected:
    // The data must be in place before the menu opens the hub. gtest's ASSERT macros cannot be
    // used in a constructor, so a hub that failed to open shows up as the null pointer the first
    // test asserts on.
    FichaAlu()
    {
        // Going through a table of its own copies every column of the row without listing them, so
        // the new student differs only in what the UPDATE sets. A temporary table exists only on
        // the connection that created it, so these statements must share one.
        cn().execute("CREATE TEMPORARY TABLE molde_ficha SELECT * FROM postulantes WHERE ci_alu = '24777777-6'");
        // v_fotos = 0 is the one missing document that makes Doc_Estado read "FALTAN"; the
        // documents test later sets it back to 1.
        cn().execute("UPDATE molde_ficha SET ci_alu = '21999991-7', nom_alu = 'ROSA', v_fotos = 0, rut_mad_alu = '15111111-4'");
        cn().execute("INSERT INTO postulantes SELECT * FROM molde_ficha");
        // The date 1111-11-11 stands for "not withdrawn". Replacing it with a real date is how a
        // test turns this student into a withdrawn one.
        cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_retiro) VALUES ('21999991-7', 2026, 'SI', "
                     "'1111-11-11')");
        cn().execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) VALUES ('21999991-7', '15111111-4', 2026, "
                     "'Madre')");
        main.menuAction(QStringLiteral("Hrm_5"))->trigger();
        procesa();
        hub = ventana("Form_Ficha_Alu");
    }
    // A step of the chain counts as open when its button is enabled.
    bool abierto(const char* boton) { return control(hub, boton)->isEnabled(); }
    // Bypasses the searches: the change of text in ALU_RUN is enough for the hub to check the
    // student, with no button pressed.
    void muestra(const QString& run)
    {
        control<QLineEdit>(hub, "ALU_RUN")->setText(run);
        procesa();
    }

    QWidget* hub = nullptr;
};

TEST_F(FichaAlu, TheSearchesLeadToTheStudentAndTheChainShowsHisRecord)
{
    ASSERT_NE(hub, nullptr);
    // SOFÍA ANTONIA is an applicant, never enrolled: not listed.
    teclea(hub, "Text1", QString::fromUtf8("ROJAS MUÑOZ SOFÍA A"));
    procesa();
    auto* nombres = control<QListWidget>(hub, "List1");
    EXPECT_EQ(nombres->count(), 0);
    teclea(hub, "Text1", QString::fromUtf8("ROJAS MUÑOZ V"));
    procesa();
    ASSERT_FALSE(nombres->isHidden());
    ASSERT_EQ(nombres->count(), 1);
    EXPECT_EQ(nombres->item(0)->text(), QString::fromUtf8("ROJAS MUÑOZ VICENTE"));
    // The signal is emitted by hand in place of a real double click, so the row is made current
    // first, as a click would have done.
    nombres->setCurrentRow(0);
    emit nombres->itemDoubleClicked(nombres->item(0));
    procesa();
    EXPECT_EQ(texto(hub, "Text2"), "24777777-6");
    EXPECT_TRUE(nombres->isHidden());
    EXPECT_TRUE(control(hub, "List2")->isHidden()) << "the filled RUN box starts no search";

    // Choosing a name filled Text2; this button carries the RUN on to ALU_RUN, and that is what
    // loads the name, the state labels and the later steps.
    pulsa(hub, "Command3");
    EXPECT_EQ(texto(hub, "ALU_RUN"), "24777777-6");
    EXPECT_EQ(texto(hub, "cl_Nombre"), QString::fromUtf8("VICENTE ROJAS MUÑOZ"));
    EXPECT_EQ(control<QLabel>(hub, "Label2")->text(), "LISTO");
    EXPECT_EQ(control<QLabel>(hub, "Label5")->text(), QString::fromUtf8("Ficha Actualizada al Año 2026"));
    EXPECT_TRUE(abierto("btnPad") && abierto("btnApo") && abierto("btnDocumentos"));
    EXPECT_EQ(texto(hub, "Doc_Estado"), "TODOS OK");

    // A second student short of one document; then nine characters close the later steps.
    muestra("21999991-7");
    EXPECT_EQ(texto(hub, "Doc_Estado"), "FALTAN");
    // Eight digits and the hyphen make nine characters, a RUN still lacking its check digit, so
    // what the previous student left on the hub has to be cleared.
    muestra("21999991-");
    EXPECT_FALSE(abierto("btnPad") || abierto("btnApo") || abierto("btnDocumentos"));
    EXPECT_EQ(texto(hub, "cl_Nombre"), "");
    EXPECT_TRUE(control(hub, "Doc_Estado")->isHidden());

    // "Ver" takes only ten or eleven characters.
    control<QLineEdit>(hub, "Text2")->setText("24777777-");
    pulsa(hub, "Command3");
    // ALU_RUN still holds the earlier short text; had the button accepted Text2, it would read
    // "24777777-".
    EXPECT_EQ(texto(hub, "ALU_RUN"), "21999991-");

    // A withdrawn student with complete data: the error box, the later steps off.
    cn().execute("UPDATE matriculas SET fec_retiro = '2026-06-01' WHERE ci_alu = '21999991-7'");
    // The expected box is announced before the action, because it is shown and answered while the
    // action is still running.
    dialogs->expectMessageExact("El Alumno no Existe o es un inscrito");
    muestra("21999991-7");
    dialogs->verify();
    EXPECT_EQ(control<QLabel>(hub, "Label2")->text(), "FALTAN DATOS");
    EXPECT_FALSE(abierto("btnPad"));
}

TEST_F(FichaAlu, ThePersonalRecordPrintsTheLastLinkYearOnTheCampusTemplate)
{
    muestra("24777777-6");
    // An older link to a different guardian: the report has to pick the highest year, 2026, and
    // leave this one out.
    cn().execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) VALUES ('24777777-6', '15222222-K', 2025, 'Padre')");
    pulsa(hub, "Command2");
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_EQ(informes.titulos[0], "Ficha Personal de Alumno");
    // This first print uses the campus code the test database starts with; the loop below covers
    // two others.
    EXPECT_TRUE(informes.plantillas[0].endsWith("\\rpt\\fichaper_sub.rpt")) << informes.plantillas[0].toStdString();
    const QString pdf = test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("VICENTE ROJAS MUÑOZ"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Apoderado 2026")) << "the guardian of 2026";
    EXPECT_FALSE(pdf.contains("Apoderado 2025")) << "not the link of 2025";
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("Página 1 de 1")));

    const struct {
        const char* campus;
        const char* plantilla;
    } campus[] = {{"QRG001", "fichaper_subard.rpt"}, {"QRK001", "fichaper.rpt"}};
    for (const auto& c : campus) {
        // The code changes while the hub stays open, so the template has to be chosen at each
        // print and not once when the window opens.
        cn().execute("UPDATE cfg SET valor = ? WHERE param = 'CODVQ'", {QString::fromLatin1(c.campus)});
        pulsa(hub, "Command2");
        EXPECT_TRUE(informes.plantillas.back().endsWith(QString::fromLatin1(c.plantilla))) << c.campus;
    }
    // With no link left there is no year to print for, so the message appears and no report is
    // made.
    cn().execute("DELETE FROM apo_x_alu WHERE ci_alu = '24777777-6'");
    dialogs->expectMessageExact("No se encontro año de la ultima ficha de matricula.");
    pulsa(hub, "Command2");
    dialogs->verify();
    // One print on the starting campus and two in the loop; the refused one adds nothing.
    EXPECT_EQ(informes.archivos.size(), 3);
}

TEST_F(FichaAlu, ThePersonalDataEditorSavesChangesAndHandsTheStudentBack)
{
    muestra("24777777-6");
    pulsa(hub, "btnAlu");
    QWidget* datos = ventana("Form_Ficha_Alu_Datos");
    ASSERT_NE(datos, nullptr);
    EXPECT_EQ(texto(datos, "nombre"), "VICENTE");
    // Opened for a student already shown on the hub, the editor locks the RUN, so the save cannot
    // land on somebody else.
    EXPECT_FALSE(control(datos, "txtRut")->isEnabled());
    // The stored mobile is split for editing: "+569" goes to the label and the eight digits to the
    // box. The save joins them again, which gives the +56991234567 checked below.
    EXPECT_EQ(texto(datos, "fono_eme"), "91234567");
    EXPECT_EQ(control<QLabel>(datos, "LblTipoT")->text(), "+569");

    // A "#PJE#" profile looks but does not save.
    common::loginState().CargoUsuario = QStringLiteral("#PJE#");
    teclea(datos, "direccion", "CAMINO REAL 5");
    dialogs->expectMessageExact(QString::fromUtf8("Su perfil no tiene la autorización para modificar datos"));
    pulsa(datos, "Command1");
    dialogs->verify();
    // The refused save leaves no log line, which also lets the later query read log_accion without
    // a filter.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM log_ins_nuevo"), "0");

    // The refusal keeps what was typed: the address entered under the other profile is stored by
    // this save together with the new name.
    common::loginState().CargoUsuario = QStringLiteral("#ADM#");
    teclea(datos, "nombre", "VICENTE ANDRES");
    pulsa(datos, "Command1");
    EXPECT_EQ(ventana("Form_Ficha_Alu_Datos"), nullptr) << "closed after the save";
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', nom_alu, dire_alu, fon_emergencia_alu) FROM postulantes WHERE ci_alu = '24777777-6'"),
              QString::fromUtf8("VICENTE ANDRES|CAMINO REAL 5|+56991234567"));
    EXPECT_EQ(uno("SELECT log_accion FROM log_ins_nuevo"),
              QString::fromUtf8("Se actualizaron los datos de 24777777-6 para su postulación"));
    EXPECT_EQ(texto(hub, "cl_Nombre"), QString::fromUtf8("VICENTE ANDRES ROJAS MUÑOZ")) << "the hub checked again";
}

TEST_F(FichaAlu, AnEditorOpenedEmptySearchesAndStartsANewRecordFromAnEmptyWindow)
{
    // The hub stands on no one: the editor waits for a RUN.
    pulsa(hub, "btnAlu");
    QWidget* datos = ventana("Form_Ficha_Alu_Datos");
    ASSERT_NE(datos, nullptr);
    // Unlike the editor opened with a student, this one leaves the RUN open to typing, since it
    // has nobody to edit yet.
    EXPECT_TRUE(control(datos, "txtRut")->isEnabled());
    // A RUN put in its boxes but never confirmed (leaving the check digit would search it).
    dialogs->expectMessageExact("Debe buscar el alumno antes de grabar");
    control<QLineEdit>(datos, "txtRut")->setText("24777777");
    control<QLineEdit>(datos, "guion")->setText("6");
    // The boxes and both lists are filled so that the refusal concerns the missing search and not
    // an empty field.
    for (const char* caja : {"nombre", "ape_pat", "ape_mat", "direccion", "fono", "emegencia", "fono_eme"})
        control<QLineEdit>(datos, caja)->setText("1");
    control<QComboBox>(datos, "sexo")->setCurrentIndex(0);
    control<QComboBox>(datos, "cmbcomuna")->setCurrentIndex(0);
    pulsa(datos, "Command1");
    dialogs->verify();

    // Searched: his data shows. Then a current pupil without a record: nothing of his stays.
    pulsa(datos, "Command3");
    EXPECT_EQ(texto(datos, "nombre"), "VICENTE");
    // This pupil has an enrolment but no row in postulantes. The enrolment is active and not
    // withdrawn, which is enough to be accepted as current even though its year is 2024.
    cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_retiro) VALUES ('21999992-5', 2024, 'SI', "
                 "'1111-11-11')");
    control<QLineEdit>(datos, "txtRut")->setText("21999992");
    control<QLineEdit>(datos, "guion")->setText("5");
    pulsa(datos, "Command3");
    // Empty boxes matter here because the previous student's data was on screen a moment ago;
    // anything left over could be saved under the new RUN.
    EXPECT_EQ(texto(datos, "nombre"), "");
    EXPECT_EQ(texto(datos, "direccion"), "");

    // Not a current pupil: refused, and the window closes.
    control<QLineEdit>(datos, "txtRut")->setText("24222222");
    control<QLineEdit>(datos, "guion")->setText("9");
    // The person searched is not a current pupil, so the editor does not stay open for another
    // try: it closes after the box.
    dialogs->expectMessageExact("Usted NO puede editar a un inscrito, solo Alumnos actuales");
    pulsa(datos, "Command3");
    dialogs->verify();
    EXPECT_EQ(ventana("Form_Ficha_Alu_Datos"), nullptr);
}

TEST_F(FichaAlu, TheGuardianEditorShowsTheLatestLinkAndTheMotherStartsFromDefaults)
{
    // The guardian's number carries a four-character prefix, "+562", that the box does not show:
    // "+56211112222" appears as "11112222".
    cn().execute("UPDATE apoderados SET cel_apo = '+56211112222' WHERE rut_apo = '15111111-4'");
    muestra("24777777-6");
    pulsa(hub, "btnApo");
    QWidget* apo = ventana("Form_Ficha_Alu_Apoderado");
    ASSERT_NE(apo, nullptr);
    EXPECT_EQ(texto(apo, "ci_alu"), "24777777-6");
    // The RUT is split at its hyphen, number and check digit in separate boxes, so 15111111-4
    // fills them with 15111111 and 4.
    EXPECT_EQ(texto(apo, "ci_apo"), "15111111");
    EXPECT_EQ(texto(apo, "dig_apo"), "4");
    EXPECT_EQ(texto(apo, "cel_apo"), "11112222");
    EXPECT_FALSE(texto(apo, "nom_apo").isEmpty());

    // The mother recorded on the student has no guardian row: the other person's data goes.
    cn().execute("UPDATE postulantes SET rut_mad_alu = '21999993-3' WHERE ci_alu = '24777777-6'");
    pulsa(apo, "Command2(0)");
    EXPECT_EQ(texto(apo, "ci_apo"), "21999993");
    EXPECT_EQ(texto(apo, "dig_apo"), "3");
    EXPECT_EQ(texto(apo, "nom_apo"), "");
    EXPECT_EQ(texto(apo, "email_apo"), "");
    // The kinship is preset to mother; the comparison ignores how the list capitalises it.
    EXPECT_EQ(control<QComboBox>(apo, "cmb_apoparen")->currentText().toUpper(), "MADRE");

    // Naming std::pair on the first entry fixes the element type, so the others can be bare
    // braces. The lower-case "ruiz" is there to show that the save puts surnames in capitals while
    // the e-mail keeps its case.
    for (const auto& [caja, valor] : {std::pair{"nom_apo", "ROSA"}, {"apepat_apo", "PAZ"}, {"apemat_apo", "ruiz"},
                                      {"dir_apo", "CALLE 1"}, {"cel_apo", "98765432"}, {"email_apo", "rosa@correo.cl"}})
        teclea(apo, caja, QString::fromLatin1(valor));
    pulsa(apo, "Command1");
    EXPECT_EQ(ventana("Form_Ficha_Alu_Apoderado"), nullptr);
    // A RUT without a guardian row is inserted by the save. The eight digits typed for the mobile
    // are stored with "+569" in front.
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', noms_apo, ape2_apo, cel_apo, email) FROM apoderados WHERE rut_apo = '21999993-3'"),
              "ROSA|RUIZ|+56998765432|rosa@correo.cl");
}

TEST_F(FichaAlu, TheDocumentsEditorStoresTheFlagsAndTheHubFollows)
{
    muestra("21999991-7");
    pulsa(hub, "btnDocumentos");
    QWidget* docu = ventana("Form_Ficha_Alu_Docu");
    ASSERT_NE(docu, nullptr);
    EXPECT_EQ(docu->windowTitle(), "Documentos Entregados");
    // The box mirrors v_fotos, which the fixture set to 0 for this student.
    EXPECT_FALSE(control<QCheckBox>(docu, "che_fotos")->isChecked());
    control<QCheckBox>(docu, "che_fotos")->setChecked(true);

    common::loginState().CargoUsuario = QStringLiteral("#PJE#");
    dialogs->expectMessageExact(QString::fromUtf8("Su perfil no tiene la autorización para modificar datos"));
    pulsa(docu, "Command1");
    dialogs->verify();
    // Staying open also keeps the tick: the second save stores 1 without the box being ticked
    // again.
    ASSERT_NE(ventana("Form_Ficha_Alu_Docu"), nullptr) << "stays open";

    common::loginState().CargoUsuario = QStringLiteral("#ADM#");
    pulsa(docu, "Command1");
    EXPECT_EQ(ventana("Form_Ficha_Alu_Docu"), nullptr);
    EXPECT_EQ(uno("SELECT v_fotos FROM postulantes WHERE ci_alu = '21999991-7'"), "1");
    EXPECT_EQ(texto(hub, "Doc_Estado"), "TODOS OK");
}

// What another workstation sees of the parents and the family at each box the parents' window
// shows: a box told after the commit finds the save's rows already there.
class VistaAlAvisar final : public platform::Dialogs {
public:
    // Installs itself as the program's dialogs for as long as it lives and remembers the ones it
    // replaced. previo_ is initialised last, so the connection and both lists exist before any box
    // can arrive.
    explicit VistaAlAvisar(const test::TestDatabase& db) : otra_(db.openAnother()), previo_(platform::setDialogs(this)) {}
    // Puts the earlier dialogs back, so an instance belongs in a block that ends before the test
    // needs its scripted dialogs again.
    ~VistaAlAvisar() override { platform::setDialogs(previo_); }
    // Keeps the text of each box and, at the same index, what the database holds at that moment,
    // then answers Ok so that the save goes on.
    platform::Answer message(const platform::MessageRequest& m) override
    {
        textos << m.text;
        // Read through a second connection, which does not see rows the window's own connection
        // has yet to commit. The result is mother's occupation, father's occupation and whom the
        // student lives with.
        vistas << otra_->scalar("SELECT CONCAT_WS('|', (SELECT profesio_apo FROM apoderados WHERE rut_apo = '15111111-4'), "
                                "(SELECT profesio_apo FROM apoderados WHERE rut_apo = '15222222-K'), "
                                "(SELECT alu_viv_con FROM postulantes WHERE ci_alu = '24777777-6'))")
                      .toString();
        return platform::Answer::Ok;
    }
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<QString> file(const platform::FileRequest&) override { return std::nullopt; }
    QStringList textos, vistas;

private:
    std::shared_ptr<platform::Connection> otra_;
    // Borrowed, not owned: it is only handed back in the destructor.
    platform::Dialogs* previo_;
};

TEST_F(FichaAlu, AParentShortOfDataIsLeftOutWhileTheOtherParentAndTheFamilyAreWritten)
{
    // Each row gives what is typed, the boxes expected in order, and which of mother, father and
    // family end up written. A missing address leaves out that parent alone, while a phone with
    // letters stops the whole save.
    const struct {
        const char* caso;
        const char *dirMadre, *dirPadre, *fonoMadre;
        QStringList avisos;
        const char* foco;  // where the last box leaves the focus
        bool madre, padre, familia;
    } casos[] = {
        {"both complete", "CALLE 1", "CALLE 2", "228501234", {}, nullptr, true, true, true},
        {"mother without address", "", "CALLE 2", "228501234", {"Faltan Datos"}, "dir_mad", false, true, true},
        {"father without address", "CALLE 1", "", "228501234", {"Faltan Datos"}, "dir_pad", true, false, true},
        {"neither has an address", "", "", "228501234", {"Faltan Datos", "Faltan Datos"}, "dir_pad", false, false, true},
        {"a phone with letters", "CALLE 1", "CALLE 2", "22850A",
         {QString::fromUtf8("Teléfono madre no puede tener caracteres")}, "fono_mad", false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // All cases share one database and the same people, so each pass starts by undoing the
        // last. "ANTES" marks an occupation the save did not touch.
        cn().execute("UPDATE apoderados SET profesio_apo = 'ANTES', cel_apo = '+56991234567' "
                     "WHERE rut_apo IN ('15111111-4', '15222222-K')");
        cn().execute("UPDATE postulantes SET alu_viv_con = 'Los Padres' WHERE ci_alu = '24777777-6'");
        // Log lines pile up from pass to pass, so the check below compares against the count taken
        // here.
        const QString logs = uno("SELECT COUNT(*) FROM log_ins_nuevo");
        muestra("24777777-6");
        pulsa(hub, "btnPad");
        QWidget* padres = ventana("Form_Ficha_Alu_Padres");
        ASSERT_NE(padres, nullptr);
        // The rest of the pass types over these two people, so it stops here if the window did not
        // load them.
        ASSERT_EQ(texto(padres, "ci_mad"), "15111111");
        ASSERT_EQ(texto(padres, "ci_pad"), "15222222");
        teclea(padres, "ocu_mad", "MADRE");
        teclea(padres, "ocu_pad", "PADRE");
        teclea(padres, "dir_mad", QString::fromLatin1(c.dirMadre));
        teclea(padres, "dir_pad", QString::fromLatin1(c.dirPadre));
        teclea(padres, "fono_mad", QString::fromLatin1(c.fonoMadre));
        elige(padres, "cmb_famaluvive", "La Madre");

        QStringList vistas;
        {
            // The block limits the recording dialogs to this one press. The lists die with the
            // object, so the readings are copied out before it ends.
            VistaAlAvisar vista(db);
            pulsa(padres, "Command3");
            EXPECT_EQ(vista.textos, c.avisos);
            vistas = vista.vistas;
        }
        // Builds the expected state from the three flags. For the mother without address it is
        // "ANTES|PADRE|La Madre", for the phone with letters "ANTES|ANTES|Los Padres".
        const QString escrito = QString::fromLatin1(c.madre ? "MADRE" : "ANTES") + QLatin1Char('|') +
                                QString::fromLatin1(c.padre ? "PADRE" : "ANTES") + QLatin1Char('|') +
                                QString::fromLatin1(c.familia ? "La Madre" : "Los Padres");
        EXPECT_EQ(uno("SELECT CONCAT_WS('|', (SELECT profesio_apo FROM apoderados WHERE rut_apo = '15111111-4'), "
                      "(SELECT profesio_apo FROM apoderados WHERE rut_apo = '15222222-K'), "
                      "(SELECT alu_viv_con FROM postulantes WHERE ci_alu = '24777777-6'))"),
                  escrito);
        // A box shown halfway through the save would have read the old values, so equality with
        // the final state proves the commit came first. The case without boxes skips the loop.
        for (const QString& v : vistas)
            EXPECT_EQ(v, escrito) << "a box shown before the commit";
        // The log follows the family and not the parents: even when neither parent can be written,
        // the save leaves its one line.
        EXPECT_EQ(uno("SELECT COUNT(*) FROM log_ins_nuevo").toInt(), logs.toInt() + (c.familia ? 1 : 0));
        if (c.madre) {
            EXPECT_EQ(uno("SELECT CONCAT_WS('|', dir_apo, cel_apo, email) FROM apoderados WHERE rut_apo = '15111111-4'"),
                      "CALLE 1|91234567|carolina.munoz@correo.cl")
                << "the mobile without its prefix, the e-mail kept";
        }
        QWidget* sigue = ventana("Form_Ficha_Alu_Padres");
        EXPECT_EQ(sigue == nullptr, c.foco == nullptr) << "closes once both parents are written";
        if (sigue) {
            // With both addresses empty, two boxes appear and the focus ends on the father's, the
            // last one reported.
            EXPECT_EQ(sigue->focusWidget() ? sigue->focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco));
            // Closed by hand so that the next pass finds the window it opens itself and not this
            // one.
            sigue->close();
            procesa();
        }
    }
}

// The window left open by a father short of data saves again once he is completed: what its first
// save wrote is found stored as the window holds it, so nothing is refused, the father is written
// and the mother's row stays as it was, with a phone another workstation changed in between.
TEST_F(FichaAlu, AfterAParentIsCompletedTheOpenWindowSavesAgainWithoutRefusalAndCloses)
{
    cn().execute("UPDATE apoderados SET profesio_apo = 'ANTES', cel_apo = '+56991234567' "
                 "WHERE rut_apo IN ('15111111-4', '15222222-K')");
    cn().execute("UPDATE postulantes SET alu_viv_con = 'Los Padres' WHERE ci_alu = '24777777-6'");
    const int logs = uno("SELECT COUNT(*) FROM log_ins_nuevo").toInt();
    // Joins each parent's columns with "|" and the rows with "#". Ordering by RUT keeps the mother
    // (15111111-4) in section 0 and the father (15222222-K) in section 1, which the checks below
    // rely on.
    const auto personas = [this] {
        return uno("SELECT GROUP_CONCAT(CONCAT_WS('|', rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, "
                   "fon_c_apo, cel_apo, empresa_fon, empresa, profesio_apo, nivel_educ_apo, email) ORDER BY rut_apo "
                   "SEPARATOR '#') FROM apoderados WHERE rut_apo IN ('15111111-4', '15222222-K')");
    };
    muestra("24777777-6");
    pulsa(hub, "btnPad");
    QWidget* padres = ventana("Form_Ficha_Alu_Padres");
    ASSERT_NE(padres, nullptr);
    teclea(padres, "ocu_mad", "MADRE");
    teclea(padres, "dir_mad", "CALLE 1");
    teclea(padres, "ocu_pad", "PADRE");
    // Only the father lacks his address, so the first save writes the mother and the family and
    // leaves him out.
    teclea(padres, "dir_pad", "");
    elige(padres, "cmb_famaluvive", "La Madre");
    {
        VistaAlAvisar vista(db);
        pulsa(padres, "Command3");
        EXPECT_EQ(vista.textos, QStringList{"Faltan Datos"});
    }
    // The pointer is compared, not just checked for null: it must be the same window, still
    // holding what was typed.
    ASSERT_EQ(ventana("Form_Ficha_Alu_Padres"), padres) << "stays open with what was typed for the father";
    EXPECT_EQ(padres->focusWidget() ? padres->focusWidget()->objectName() : QString(), "dir_pad");
    EXPECT_EQ(texto(padres, "ocu_pad"), "PADRE");
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', (SELECT profesio_apo FROM apoderados WHERE rut_apo = '15111111-4'), "
                  "(SELECT profesio_apo FROM apoderados WHERE rut_apo = '15222222-K'), "
                  "(SELECT alu_viv_con FROM postulantes WHERE ci_alu = '24777777-6'))"),
              "MADRE|ANTES|La Madre");

    // Another workstation edits the mother between the two saves. The open window still holds her
    // old phone, so writing her row again would undo this change.
    db.openAnother()->execute("UPDATE apoderados SET fon_c_apo = '227770000' WHERE rut_apo = '15111111-4'");
    // Taken after the other workstation's update, so it holds both the first save's address and
    // the new phone.
    const QString madre = personas().section('#', 0, 0);
    teclea(padres, "dir_pad", "CALLE 2");
    {
        VistaAlAvisar vista(db);
        pulsa(padres, "Command3");
        // The window loaded "ANTES" and "Los Padres", but its first save replaced them. The second
        // save must accept those stored values as its own and not report them as changed by
        // somebody else.
        EXPECT_EQ(vista.textos, QStringList()) << "no refusal of the window's own values";
    }
    EXPECT_EQ(ventana("Form_Ficha_Alu_Padres"), nullptr) << "closes once both parents are written";
    const QString ahora = personas();
    EXPECT_EQ(ahora.section('#', 0, 0), madre) << "the mother's row as the first save and the other left it";
    EXPECT_TRUE(madre.contains("|CALLE 1|") && madre.contains("|227770000|")) << madre.toStdString();
    const QString padre = ahora.section('#', 1, 1);
    EXPECT_TRUE(padre.contains("|CALLE 2|") && padre.contains("|PADRE|")) << padre.toStdString();
    EXPECT_EQ(uno("SELECT alu_viv_con FROM postulantes WHERE ci_alu = '24777777-6'"), "La Madre");
    // The partial first save and the completing second one each add a line.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM log_ins_nuevo").toInt(), logs + 2) << "one line for each save";
}

}  // namespace
}  // namespace kalmeo::students
