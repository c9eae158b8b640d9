// The demo campus walked through as its office would at the end of the year: BLANCA CARRASCO's
// record completed in the record hub (her mother, her missing photos) and printed; IGNACIO ULLOA
// re-enrolled for 2027 in the general window and JULIA VARGAS in the campus variant; the reserved
// students by the mass run, which also moves GASPAR GUZMÁN's excess enrolment fee to his sister;
// and IGNACIO's guardian's RUT changed. With KALMEO_CAPTURAS naming a folder, each window is also
// saved there as a picture after its use, to be looked at.

#include "common/ajustes_protegidos.h"
#include "students/admision_ventanas.h"
#include "students/comunes_prueba.h"
#include "students/enrolment/ui/form_begin_proc_mat_mas.h"
#include "students/enrolment/ui/form_matr_alu_act_prox_agno.h"
#include "students/records/ui/form_cambio_rut_apo.h"
#include "testkit/a_la_vista.h"
#include "testkit/capturas.h"
#include "testkit/pdf_text.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace kalmeo::students {
namespace {

using test::AdmisionVentanas;

class RecorridoFichas : public AdmisionVentanas {
protected:
    RecorridoFichas() : comunes(test::CreaComunesPrueba())
    {
        ajustes.ClaveMatriculaMasiva = common::hashCodigoAcceso(QStringLiteral("Masiva-2027"));
        common::setAjustesAccesosParaPruebas(&ajustes);
    }
    ~RecorridoFichas() override { common::setAjustesAccesosParaPruebas(nullptr); }

    // The window as it looks now, when pictures are asked for.
    static void captura(QWidget* ventana, const char* nombre)
    {
        const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS");
        if (carpeta.isEmpty() || !ventana)
            return;
        ventana->grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
    }
    // The student found by RUN in a re-enrolment window and his row selected.
    static void eligeAlumno(Form_Matr_Alu_Act_Prox_Agno& w, const QString& run)
    {
        w.Text2->setText(run);
        ASSERT_EQ(w.List2->count(), 1);
        w.List2->setCurrentRow(0);
        w.List2_DblClick();
        w.Btn_Ver_Alumno_Click();
        ASSERT_GE(w.Grid1->rows(), 2);
        ASSERT_EQ(w.Grid1->textMatrix(1, 2), run);
        w.Grid1->setRow(1);
        w.Grid1_SelChange();
        ASSERT_TRUE(w.Frame8->isEnabled());
    }
    QString matricula2027(const char* run)
    {
        return uno("SELECT CONCAT_WS(' ', m.cod_ens, m.num_gra, a.rut_apo) FROM matriculas m LEFT JOIN apo_x_alu a "
                   "ON a.ci_alu = m.ci_alu AND a.agno = 2027 WHERE m.ci_alu = ? AND m.anno_mat = 2027 AND m.activo_alu = 'SI'",
                   {QString::fromLatin1(run)});
    }

    std::unique_ptr<test::TestDatabase> comunes;
    common::AjustesAccesos ajustes;
};

TEST_F(RecorridoFichas, AStudentIsCompletedAndPrintedReEnrolledThreeWaysAndAGuardiansRutChanges)
{
    // The record hub: BLANCA has no parents recorded.
    main.menuAction(QStringLiteral("Hrm_5"))->trigger();
    procesa();
    QWidget* hub = ventana("Form_Ficha_Alu");
    ASSERT_NE(hub, nullptr);
    control<QLineEdit>(hub, "ALU_RUN")->setText("26700002-6");
    procesa();
    EXPECT_EQ(texto(hub, "cl_Nombre"), QString::fromUtf8("BLANCA CARRASCO LEÓN"));
    EXPECT_TRUE(control(hub, "btnPad")->isEnabled());
    EXPECT_FALSE(control(hub, "btnApo")->isEnabled());
    captura(hub, "01_ficha_sin_padres");

    // Her mother, found by her RUT, is recorded and the parents' window closes.
    pulsa(hub, "btnPad");
    QWidget* padres = ventana("Form_Ficha_Alu_Padres");
    ASSERT_NE(padres, nullptr);
    teclea(padres, "ci_mad", "18700001");
    sale(padres, "dig_mad");
    teclea(padres, "dig_mad", "7");
    sale(padres, "nom_mad");
    EXPECT_EQ(texto(padres, "nom_mad"), "LORENA");
    elige(padres, "cmb_famaluvive", "La Madre");
    captura(padres, "02_padres");
    pulsa(padres, "Command3");
    EXPECT_EQ(ventana("Form_Ficha_Alu_Padres"), nullptr);
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', rut_mad_alu, alu_viv_con) FROM postulantes WHERE ci_alu = '26700002-6'"),
              "18700001-7|La Madre");
    EXPECT_EQ(control<QLabel>(hub, "Label2")->text(), "LISTO");
    EXPECT_EQ(texto(hub, "Doc_Estado"), "FALTAN");

    // Her photos arrive.
    pulsa(hub, "btnDocumentos");
    QWidget* docu = ventana("Form_Ficha_Alu_Docu");
    ASSERT_NE(docu, nullptr);
    EXPECT_FALSE(control<QCheckBox>(docu, "che_fotos")->isChecked());
    control<QCheckBox>(docu, "che_fotos")->setChecked(true);
    captura(docu, "03_documentos");
    pulsa(docu, "Command1");
    EXPECT_EQ(texto(hub, "Doc_Estado"), "TODOS OK");
    captura(hub, "04_ficha_lista");

    // Her personal record.
    pulsa(hub, "Command2");
    ASSERT_EQ(informes.archivos.size(), 1);
    const QString ficha = test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(ficha.contains(QString::fromUtf8("BLANCA CARRASCO LEÓN"))) << ficha.toStdString();
    EXPECT_TRUE(ficha.contains(QString::fromUtf8("LORENA"))) << ficha.toStdString();
    if (const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS"); !carpeta.isEmpty())
        QFile::copy(informes.archivos[0], QDir(carpeta).filePath(QStringLiteral("05_ficha_personal.pdf")));

    // IGNACIO re-enrolled in the general window: 7º basic of 2027 under his guardian.
    {
        Form_Matr_Alu_Act_Prox_Agno w;
        eligeAlumno(w, "26700020-4");
        w.Check_confirma->setChecked(true);
        w.Check_confirma_Click();
        w.Option3[1]->setChecked(true);
        {
            test::ScriptedDialogs d;
            d.expectMessageExact("Informacion del alumno guardada");
            w.Btn_Guardar_Cambios_Click();
        }
        captura(&w, "06_reinscripcion");
    }
    EXPECT_EQ(matricula2027("26700020-4"), "110 7 18700020-3");
    EXPECT_NE(uno("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = '26700020-4' AND agno = 2027"), "0")
        << "his plan of 2027";

    // The reserved students by the mass run; GASPAR's excess goes to GRETA's enrolment fee.
    {
        Form_Begin_Proc_Mat_Mas w;
        w.Option1[0]->setChecked(true);
        test::ScriptedDialogs d;
        d.expectInput(QStringLiteral("Masiva-2027"));
        w.Command1_Click();
        w.esperaCorrida();
        captura(&w, "07_masiva");
        EXPECT_TRUE(w.Label2->text().endsWith(QString::fromUtf8("Verificación de cambios criticos finalizada.")))
            << w.Label2->text().toStdString();
    }
    EXPECT_EQ(matricula2027("23456781-0"), "110 2 12876543-4");
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT_WS(':', run_alu, monto_exen_desc, monto_tot_cuota, estado_dtll) "
                  "ORDER BY run_alu) FROM fnza_detalle_mensualidad WHERE agno = 2027 AND concepto = 'ct00' "
                  "AND run_alu IN ('26700021-2', '26700022-0')"),
              "26700021-2:-19500:250000:clda,26700022-0:19500:211000:impg");

    // JULIA in the campus variant, on the demo turned into QRA001.
    cn().execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    cn().execute("CREATE TEMPORARY TABLE valores_demo SELECT * FROM fnza_descuento WHERE colegio = 'QRB001'");
    cn().execute("UPDATE valores_demo SET colegio = 'QRA001'");
    cn().execute("INSERT IGNORE INTO fnza_descuento SELECT * FROM valores_demo");
    {
        Form_Matr_Alu_Act_Prox_Agno w(nullptr, VarianteReinscripcion::Campus);
        eligeAlumno(w, "26700023-9");
        w.Check_confirma->setChecked(true);
        w.Check_confirma_Click();
        w.cbx_forma_pago->setCurrentText("Efectivo");
        w.cmb_tp_mensualidad->setCurrentText("Cuponera");
        ASSERT_GT(w.cb_valor_matricula->count(), 0);
        w.cb_valor_matricula->setCurrentIndex(0);
        {
            test::ScriptedDialogs d;
            d.expectMessageExact("El alumno ha sido matriculado exitosamente");
            w.Btn_Guardar_Cambios_Click();
        }
        captura(&w, "08_reinscripcion_campus");
    }
    EXPECT_EQ(matricula2027("26700023-9"), "110 7 18700023-8");

    // IGNACIO's guardian takes his right RUT.
    {
        Form_cambio_rut_apo w;
        w.txt_RutBusqueda->setText("18700020");
        ASSERT_EQ(w.lst_Rut->count(), 1);
        w.lst_Rut->setCurrentRow(0);
        w.lst_Rut_Click();
        w.txt_rut_cambio->setText("18700024");
        w.txt_digito_cambio->setText("6");
        {
            test::ScriptedDialogs d;
            d.expectMessageExact("El cambio de Rut fue realizado exitosamente");
            w.Command3->click();
        }
        captura(&w, "09_cambio_rut");
    }
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(DISTINCT rut_apo) FROM apo_x_alu WHERE ci_alu = '26700020-4'"), "18700024-6");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM apoderados WHERE rut_apo = '18700020-3'"), "0");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_mensualidad WHERE run_apo = '18700020-3'"), "0");
}

// A pupil found by her name in the record hub, on the workstation's screen, and her own data
// edited and saved from it.
TEST_F(RecorridoFichas, APupilFoundByNameHasHerOwnDataEditedAndSaved)
{
    main.showMaximized();
    procesa();
    main.menuAction(QStringLiteral("Hrm_5"))->trigger();
    procesa();
    QWidget* hub = ventana("Form_Ficha_Alu");
    ASSERT_NE(hub, nullptr);
    escribe(control(hub, "Text1"), QStringLiteral("CARRASCO"));
    procesa();
    test::GuardaCapturaComoSeVe(*hub, "10_ficha_busca_nombre");
    // The list of names found takes room of its own: the steps below it keep theirs.
    for (const char* paso : {"btnAlu", "btnPad", "btnApo", "btnDocumentos"})
        EXPECT_GE(control(hub, paso)->height(), control(hub, paso)->sizeHint().height()) << paso;
    eligeEnLista(hub, "List1", QStringLiteral("CARRASCO LEIVA ISIDORA"), true);
    EXPECT_EQ(texto(hub, "Text2"), "21301003-2");
    pulsa(hub, "Command3");
    EXPECT_EQ(control<QLabel>(hub, "Label2")->text(), "FALTAN DATOS");
    EXPECT_FALSE(control(hub, "btnPad")->isEnabled());
    test::GuardaCapturaComoSeVe(*hub, "11_ficha_elegida");

    pulsa(hub, "btnAlu");
    QWidget* datos = ventana("Form_Ficha_Alu_Datos");
    ASSERT_NE(datos, nullptr);
    EXPECT_EQ(texto(datos, "nombre"), "ISIDORA");
    test::GuardaCapturaComoSeVe(*datos, "12_datos_alumno");
    elige(datos, "sexo", QStringLiteral("FEMENINO"));
    teclea(datos, "direccion", QStringLiteral("LOS AROMOS 455"));
    teclea(datos, "fono", QStringLiteral("228765432"));
    teclea(datos, "emegencia", QStringLiteral("MARTA LEIVA"));
    elige(datos, "CboTipoF", QStringLiteral("Movil"));
    teclea(datos, "fono_eme", QStringLiteral("987654321"));
    test::GuardaCapturaComoSeVe(*datos, "13_datos_editados");
    pulsa(datos, "Command1");
    dialogs->verify();
    test::GuardaCapturaComoSeVe(*hub, "14_ficha_grabada");
    EXPECT_EQ(ventana("Form_Ficha_Alu_Datos"), nullptr);
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', sex_alu, dire_alu, fon_alu, contacto_emergencia_alu, fon_emergencia_alu) "
                  "FROM postulantes WHERE ci_alu = '21301003-2'"),
              "2|LOS AROMOS 455|228765432|MARTA LEIVA|+56998765432");
    // Her data complete, the hub names her and opens the parents' step.
    EXPECT_EQ(texto(hub, "cl_Nombre"), "ISIDORA CARRASCO LEIVA");
    EXPECT_TRUE(control(hub, "btnPad")->isEnabled());
}

// Each demo candidate is stopped by the check the demo put him there for, in the window whose save
// has that check, and nothing of 2027 is written for him.
TEST_F(RecorridoFichas, EachDemoCandidateIsStoppedByItsCheck)
{
    for (const char* archivo : {"deudores.sql", "reinscripcion.sql"})
        test::runSqlFile(comunes->connection(), test::sourceDir() + QStringLiteral("/db/comunes/demo/") + archivo);
    enum Paso { Aviso, Responde, Pregunta };
    const struct {
        const char* run;
        bool campus;
        std::vector<std::pair<Paso, const char*>> cajas;  // the boxes in order; the last one stops the save
    } casos[] = {
        {"26700007-7", false, {{Aviso, "se encuentra CONDICIONAL"}}},
        {"26700008-5", false, {{Aviso, "tiene CANCELACIÓN de matricula"}}},
        {"26700008-5", true, {{Aviso, "tiene CADUCIDAD de matricula"}}},
        {"26700009-3", false, {{Aviso, "con posible repitencia."}}},
        {"26700010-7", false, {{Aviso, "Alumno bloqueado por SAE"}}},
        {"26700024-7", false, {{Aviso, "tiene deuda"}}},
        {"26700024-7", true, {{Aviso, "tiene deuda"}}},
        {"26700011-5", false, {{Aviso, "si no se ha ingresado el email"}, {Responde, ""}, {Aviso, "Email ingresado no es valido"}}},
        {"26700011-5", true, {{Aviso, "si no se ha ingresado el email"}}},
        {"26700012-3", false, {{Aviso, "Apoderado con cheques enmendados"}}},
        {"26700013-1", false, {{Aviso, "Apoderado con cheques rescatados"}}},
        {"26700014-K", false, {{Aviso, "sin regularizar en ARDESSA TOLVENA"}}},
        {"26700015-8", false, {{Aviso, "porque el alumno tiene deuda de arancel 2025 en ARDESSA TOLVENA"}}},
        {"23456784-5", false,
         {{Aviso, "si no se ha ingresado el celular"}, {Responde, "+56 9 7111 2233"},
          {Aviso, "si no se ha ingresado el email"}, {Responde, "pilar.echeverria@correo.cl"},
          {Aviso, "Apoderado o Alumnos con cheques protestados"}}},
        {"26700016-6", false, {{Pregunta, "está registrado como REPITENTE el año 2026"}}},
        {"26700017-4", true, {{Aviso, "DICOM"}}},
        {"26700018-2", true, {{Aviso, "el Titular tiene cheques protestados"}}},
        {"26700019-0", true, {{Aviso, "el Apoderado tiene PAT"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.run) + (c.campus ? " campus" : ""));
        Form_Matr_Alu_Act_Prox_Agno w(nullptr, c.campus ? VarianteReinscripcion::Campus : VarianteReinscripcion::General);
        eligeAlumno(w, QString::fromLatin1(c.run));
        w.Check_confirma->setChecked(true);
        w.Check_confirma_Click();
        if (c.campus) {
            w.cbx_forma_pago->setCurrentText("Efectivo");
            w.cmb_tp_mensualidad->setCurrentText("Cuponera");
            if (w.cb_valor_matricula->count() > 0)
                w.cb_valor_matricula->setCurrentIndex(0);
        } else {
            w.Option3[1]->setChecked(true);
        }
        test::ScriptedDialogs d;
        for (const auto& [paso, texto] : c.cajas) {
            if (paso == Responde)
                d.expectInput(QString::fromUtf8(texto));
            else
                d.expectMessage(QString::fromUtf8(texto), paso == Pregunta ? platform::Answer::Yes : platform::Answer::Ok);
        }
        w.Btn_Guardar_Cambios_Click();
        d.verify();
        EXPECT_EQ(matricula2027(c.run), "");
    }
}

}  // namespace
}  // namespace kalmeo::students
