// The registration hub on the demo campus, driven from the process window: how far each file is
// complete, what the process window is handed, the withdrawn applicant, and the applicant file.

#include "students/admision_ventanas.h"
#include "students/admissions/ui/form_nficha_inscripcion.h"
#include "testkit/pdf_text.h"

#include <QLabel>

namespace kalmeo::students {
namespace {

using test::AdmisionVentanas;

class Inscripcion : public AdmisionVentanas {
protected:
    Inscripcion()
    {
        // Files at each step, made from the complete file of the demo.
        cn().execute("CREATE TEMPORARY TABLE molde SELECT * FROM postulantes WHERE ci_alu = '24222222-9'");
        const struct {
            const char* run;
            const char* madre;
            const char* padre;
            int fotos, nacimiento;
            bool vinculo;
        } fichas[] = {
            {"21000002-k", "15111111-4", "15222222-K", 1, 1, true},  // stored with a lower-case k
            {"21000003-8", nullptr, nullptr, 1, 1, true},            // no parent recorded
            {"21000004-6", "17222222-6", nullptr, 1, 1, true},       // a parent without a guardian row
            {"21000005-4", "15111111-4", "15222222-K", 1, 1, false}, // no guardian named
            {"21000006-2", "15111111-4", "15222222-K", 1, 2, true},  // a birth certificate marked 2
            {"21000007-0", "15111111-4", "15222222-K", 0, 1, true},  // photographs missing
            {"1234567-4", "15111111-4", "15222222-K", 1, 1, true},   // a body of seven digits
        };
        for (const auto& f : fichas) {
            cn().execute("UPDATE molde SET ci_alu = ?, nom_alu = ?, rut_mad_alu = ?, rut_pad_alu = ?, v_fotos = ?, "
                         "v_cer_nac = ?",
                         {f.run, QStringLiteral("NIÑO ") + QString::fromLatin1(f.run),
                          f.madre ? QVariant(f.madre) : QVariant(), f.padre ? QVariant(f.padre) : QVariant(), f.fotos,
                          f.nacimiento});
            cn().execute("INSERT INTO postulantes SELECT * FROM molde");
            if (f.vinculo)
                cn().execute("INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES ('15111111-4', ?, 'MADRE')",
                             {f.run});
        }
        main.menuAction(QStringLiteral("proc_1"))->trigger();
        procesa();
        proceso = ventana("Form_NFicha_PRoceso");
    }

    // The hub opened from the process window with no applicant in hand.
    QWidget* abreHub()
    {
        if (QWidget* h = ventana("Form_NFicha_Inscripcion")) {
            h->close();
            procesa();
        }
        control<QLineEdit>(proceso, "ci_alu")->clear();
        pulsa(proceso, "btnProcIns");
        EXPECT_FALSE(proceso->isEnabled()) << "the process window waits for the hub";
        return ventana("Form_NFicha_Inscripcion");
    }
    static bool abierto(QWidget* hub, const char* boton, const char* linea)
    {
        const bool lineas = !control(hub, (QString::fromLatin1(linea) + "(0)").toLatin1())->isHidden() &&
                            !control(hub, (QString::fromLatin1(linea) + "(1)").toLatin1())->isHidden();
        return control(hub, boton)->isEnabled() && lineas;
    }

    QWidget* proceso = nullptr;
};

TEST_F(Inscripcion, TheFileCheckStopsAtTheFirstMissingPartAndHandsOverOnlyAFileWithItsGuardian)
{
    ASSERT_NE(proceso, nullptr);
    const QString centinela = QStringLiteral("CENTINELA");
    struct Caso {
        const char* nombre;
        QString run;
        bool padres, apoderado, documentos;
        const char* estado;     // Label2
        QString rutProceso;     // what the process window holds after the check
        const char* documentosEstado;  // Doc_Estado when shown, nullptr when hidden
        QString mensaje;        // the check's own box, if any
    } casos[] = {
        {"datos del alumno incompletos", "24111111-3", false, false, false, "FALTAN DATOS", "", nullptr, {}},
        {"RUN guardado en minúsculas", "21000002-K", false, false, false, "FALTAN DATOS", "", nullptr, {}},
        {"sin padres", "21000003-8", true, false, false, "", centinela, nullptr, {}},
        {"padre sin ficha de apoderado", "21000004-6", true, true, false, "FALTAN DATOS", "", nullptr, {}},
        {"sin apoderado inscrito", "21000005-4", true, true, false, "FALTAN DATOS", centinela, nullptr, {}},
        {"certificado marcado 2", "21000006-2", true, true, true, "LISTO", "21000006-2", "TODOS OK",
         "21000006-2Inscripcion"},
        {"faltan las fotos", "21000007-0", true, true, true, "LISTO", "21000007-0", "FALTAN", {}},
        {"RUN entre blancos", " 24222222-9", true, true, true, "LISTO", "24222222-9", "TODOS OK",
         "24222222-9Inscripcion"},
        {"apóstrofo", "24222222'9", false, false, false, "", centinela, nullptr, "Rut no válido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget* hub = abreHub();
        ASSERT_NE(hub, nullptr);
        control<QLineEdit>(proceso, "ci_alu")->setText(centinela);
        if (!c.mensaje.isEmpty())
            dialogs->expectMessageExact(c.mensaje);
        // As the student window writes it: the whole RUN at once.
        control<QLineEdit>(hub, "ALU_RUN")->setText(c.run);
        procesa();
        dialogs->verify();
        EXPECT_EQ(abierto(hub, "btnPad", "lnPad1"), c.padres);
        EXPECT_EQ(abierto(hub, "btnApo", "lnApo"), c.apoderado);
        EXPECT_EQ(abierto(hub, "btnDocumentos", "lnDoc"), c.documentos);
        EXPECT_TRUE(control(hub, "btnAlu")->isEnabled());
        EXPECT_EQ(control<QLabel>(hub, "Label2")->text(), QString::fromLatin1(c.estado));
        EXPECT_EQ(texto(proceso, "ci_alu"), c.rutProceso);
        auto* documentos = control<QLineEdit>(hub, "Doc_Estado");
        EXPECT_EQ(!documentos->isHidden(), c.documentosEstado != nullptr);
        if (c.documentosEstado) {
            EXPECT_EQ(documentos->text(), QString::fromLatin1(c.documentosEstado));
        }
        EXPECT_EQ(!control(hub, "btnRenunciar")->isHidden(), !c.mensaje.isEmpty() && c.documentosEstado);
        // The step windows take the applicant whose student data is complete.
        EXPECT_EQ(qobject_cast<Form_NFicha_Inscripcion*>(hub)->ci_aluaca, c.padres ? c.run.trimmed() : QString());
        EXPECT_EQ(texto(hub, "cl_Nombre").isEmpty(), !c.padres);
    }
}

TEST_F(Inscripcion, ShortRunsAreOnlyCheckedByTheSearchButtonAndAWithdrawnApplicantClosesTheHub)
{
    // Typed key by key: nothing is checked before the tenth character.
    QWidget* hub = abreHub();
    control<QLineEdit>(proceso, "ci_alu")->setText(QStringLiteral("CENTINELA"));
    teclea(hub, "ALU_RUN", QStringLiteral("24222222-"));
    EXPECT_EQ(texto(proceso, "ci_alu"), "") << "a short RUN empties the process window's";
    EXPECT_TRUE(control(hub, "Doc_Estado")->isHidden());
    dialogs->expectMessageExact(QStringLiteral("24222222-9Inscripcion"));
    QTest::keyClicks(control(hub, "ALU_RUN"), QStringLiteral("9"));
    procesa();
    dialogs->verify();
    EXPECT_EQ(texto(proceso, "ci_alu"), "24222222-9");
    // One character less closes every step but the student's and empties what was handed over.
    QTest::keyClick(control(hub, "ALU_RUN"), Qt::Key_Backspace);
    procesa();
    EXPECT_FALSE(abierto(hub, "btnPad", "lnPad1"));
    EXPECT_TRUE(qobject_cast<Form_NFicha_Inscripcion*>(hub)->ci_aluaca.isEmpty());
    EXPECT_TRUE(texto(hub, "cl_Nombre").isEmpty());
    EXPECT_EQ(texto(proceso, "ci_alu"), "");
    EXPECT_TRUE(control(hub, "Doc_Estado")->isHidden());
    EXPECT_EQ(texto(hub, "Doc_Estado"), "Desconocido");
    EXPECT_FALSE(control(hub, "btnRenunciar")->isHidden()) << "once shown it stays";

    // A nine-character RUN (a seven-digit body) typed: no check; "&Buscar" checks it.
    teclea(hub, "ALU_RUN", QStringLiteral("1234567-4"));
    procesa();
    EXPECT_EQ(control<QLabel>(hub, "Label2")->text(), "LISTO") << "what the last check showed";
    EXPECT_FALSE(abierto(hub, "btnPad", "lnPad1"));
    dialogs->expectMessageExact(QStringLiteral("1234567-4Inscripcion"));
    pulsa(hub, "Command1");
    dialogs->verify();
    EXPECT_EQ(control<QLabel>(hub, "Label2")->text(), "LISTO");
    EXPECT_EQ(texto(proceso, "ci_alu"), "1234567-4");
    // Handed over by the process window at opening it is not taken.
    hub->close();
    procesa();
    pulsa(proceso, "btnProcIns");
    hub = ventana("Form_NFicha_Inscripcion");
    EXPECT_EQ(texto(hub, "ALU_RUN"), "1234567-4");
    EXPECT_EQ(texto(proceso, "ci_alu"), "");
    EXPECT_TRUE(proceso->isEnabled()) << "a hub opened with an applicant leaves the process window alone";

    // The withdrawn applicant: the check's own box, then the hub closes and "Postulación" stays off.
    hub = abreHub();
    dialogs->expectMessageExact(QStringLiteral("24666666-0Inscripcion"));
    control<QLineEdit>(hub, "ALU_RUN")->setText(QStringLiteral("24666666-0"));
    procesa();
    dialogs->verify();
    EXPECT_EQ(ventana("Form_NFicha_Inscripcion"), nullptr);
    EXPECT_TRUE(proceso->isEnabled());
    EXPECT_FALSE(control(proceso, "btn_post")->isEnabled());
}

TEST_F(Inscripcion, TheApplicantFileReportShowsTheApplicantOfTheRunAndNeedsAGuardian)
{
    QWidget* hub = abreHub();
    // No guardian named: refused.
    control<QLineEdit>(hub, "ALU_RUN")->setText(QStringLiteral("21000005-4"));
    procesa();
    dialogs->expectMessageExact(QStringLiteral("No se encontro la ultima ficha de postulacion."));
    pulsa(hub, "Command2");
    dialogs->verify();
    EXPECT_EQ(dialogs->messages().back().title, "Alumno no disponible.");
    EXPECT_TRUE(informes.archivos.isEmpty());

    // A RUN among blanks, with an apostrophe in the family name: the bound filter finds it alone.
    cn().execute("UPDATE postulantes SET ape_pat_alu = 'O''HIGGINS' WHERE ci_alu = '24222222-9'");
    dialogs->expectMessageExact(QStringLiteral("24222222-9Inscripcion"));
    control<QLineEdit>(hub, "ALU_RUN")->setText(QStringLiteral(" 24222222-9"));
    procesa();
    pulsa(hub, "Command2");
    dialogs->verify();
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_EQ(informes.titulos[0], "Ficha Postulación de Alumno");
    EXPECT_TRUE(informes.plantillas[0].endsWith("\\rpt\\fichapos_sub.rpt")) << informes.plantillas[0].toStdString();
    const QString pdf = test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(pdf.contains("COLEGIO ARDESSA BRISAL")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("SOFÍA ANTONIA O'HIGGINS MUÑOZ"));
    EXPECT_TRUE(pdf.contains("CAROLINA ANDREA MUÑOZ SOTO"));
    EXPECT_FALSE(pdf.contains("21000006-2")) << "one applicant";
    EXPECT_TRUE(pdf.contains("Página 1 de 1"));

    // Campus QRG001 prints its own template.
    cn().execute("UPDATE cfg SET valor = 'QRG001' WHERE param = 'CODVQ'");
    pulsa(hub, "Command2");
    ASSERT_EQ(informes.archivos.size(), 2);
    EXPECT_TRUE(informes.plantillas[1].endsWith("fichapos_subard.rpt"));
    EXPECT_TRUE(test::pdfText(informes.archivos[1]).contains("Ficha de Postulación - Ardessa"));
}

}  // namespace
}  // namespace kalmeo::students
