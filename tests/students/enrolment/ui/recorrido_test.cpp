// The road of a new applicant as the administrator walks it on the demo campus: from "Inscripción
// de alumno" through the applicant file to "LISTO" and "TODOS OK", the application with a test
// date, the result, and "Matricular".

#include "students/admision_ventanas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>

namespace kalmeo::students {
namespace {

using platform::Answer;
using test::AdmisionVentanas;

class Recorrido : public AdmisionVentanas {
protected:
    void tecleaRut(QWidget* w, const char* cuerpo, const char* digito, const QString& rut, const char* siguiente)
    {
        teclea(w, cuerpo, rut.section(QLatin1Char('-'), 0, 0));
        sale(w, digito);
        teclea(w, digito, rut.section(QLatin1Char('-'), 1));
        sale(w, siguiente);
    }
};

TEST_F(Recorrido, ANewApplicantGoesFromInscriptionToEnrolment)
{
    const QString run = QStringLiteral("21000008-9");
    main.menuAction(QStringLiteral("proc_1"))->trigger();
    procesa();
    QWidget* proceso = ventana("Form_NFicha_PRoceso");
    ASSERT_NE(proceso, nullptr);
    EXPECT_EQ(proceso->windowTitle(), "Proceso de Inscripción, Postulación y Matrícula");
    EXPECT_FALSE(control(proceso, "btn_post")->isEnabled());

    // Inscription: the student data.
    pulsa(proceso, "btnProcIns");
    QWidget* hub = ventana("Form_NFicha_Inscripcion");
    ASSERT_NE(hub, nullptr);
    pulsa(hub, "btnAlu");
    QWidget* alumno = ventana("Form_NFicha_Alumno");
    tecleaRut(alumno, "txtRut", "guion", run, "ape_pat");
    teclea(alumno, "ape_pat", QStringLiteral("CORTÉS"));
    teclea(alumno, "ape_mat", QStringLiteral("LAGOS"));
    teclea(alumno, "nombre", QStringLiteral("JULIETA"));
    control<QDateEdit>(alumno, "fec_nac")->setDate(QDate(2020, 3, 9));
    elige(alumno, "sexo", QStringLiteral("FEMENINO"));
    elige(alumno, "cbxAgno", QStringLiteral("2027"));
    teclea(alumno, "direccion", QStringLiteral("EL ROBLE 10"));
    elige(alumno, "cmbcomuna", QStringLiteral("PUENTE ALTO"));
    teclea(alumno, "fono", QStringLiteral("228503030"));
    teclea(alumno, "emegencia", QStringLiteral("PAULA LAGOS"));
    elige(alumno, "CboTipoF", QStringLiteral("Movil"));
    teclea(alumno, "fono_eme", QStringLiteral("93030303"));
    dialogs->expectMessageExact(QStringLiteral("¿Desea ingresar mail?"), Answer::No);
    pulsa(alumno, "Command1");
    dialogs->verify();
    EXPECT_EQ(ventana("Form_NFicha_Alumno"), nullptr);
    EXPECT_EQ(texto(hub, "ALU_RUN"), run);
    EXPECT_TRUE(control(hub, "btnPad")->isEnabled());

    // The parents: the mother alone, and with whom the child lives.
    pulsa(hub, "btnPad");
    QWidget* padres = ventana("Form_NFicha_Padres");
    tecleaRut(padres, "ci_mad", "dig_mad", QStringLiteral("17222222-6"), "nom_mad");
    teclea(padres, "nom_mad", QStringLiteral("PAULA ANDREA"));
    teclea(padres, "apepat_mad", QStringLiteral("LAGOS"));
    teclea(padres, "apemat_mad", QStringLiteral("ROA"));
    teclea(padres, "dir_mad", QStringLiteral("EL ROBLE 10"));
    teclea(padres, "cel_mad", QStringLiteral("93030303"));
    teclea(padres, "correo_mama", QStringLiteral("paula.lagos@correo.cl"));
    elige(padres, "cmb_famaluvive", QStringLiteral("La Madre"));
    pulsa(padres, "Command3");
    EXPECT_EQ(ventana("Form_NFicha_Padres"), nullptr);
    EXPECT_EQ(control<QLabel>(hub, "Label2")->text(), "FALTAN DATOS");
    EXPECT_TRUE(control(hub, "btnApo")->isEnabled());

    // The guardian: the mother, by her button.
    pulsa(hub, "btnApo");
    QWidget* apoderado = ventana("Form_NFicha_Apoderado");
    pulsa(apoderado, "Command2(0)");
    EXPECT_EQ(texto(apoderado, "nom_apo"), "PAULA ANDREA");
    EXPECT_EQ(texto(apoderado, "cel_apo"), "93030303");
    elige(apoderado, "cmb_apotipo", QStringLiteral("MADRE"));
    dialogs->expectMessageExact(QStringLiteral("Apoderado guardado con éxito"));
    pulsa(apoderado, "Command1");
    dialogs->verify();
    EXPECT_EQ(control<QLabel>(hub, "Label2")->text(), "LISTO");
    EXPECT_EQ(texto(hub, "Doc_Estado"), "FALTAN");
    EXPECT_EQ(texto(proceso, "ci_alu"), run);

    // The documents: all four.
    pulsa(hub, "btnDocumentos");
    QWidget* documentos = ventana("Form_Nficha_Docu");
    for (const char* marca : {"che_cer_nac", "che_notas", "che_ult_cur", "che_fotos"})
        control<QCheckBox>(documentos, marca)->setChecked(true);
    dialogs->expectMessageExact(run + QStringLiteral("Inscripcion"));
    pulsa(documentos, "Command1");
    dialogs->verify();
    EXPECT_EQ(control<QLabel>(hub, "Label2")->text(), "LISTO");
    EXPECT_EQ(texto(hub, "Doc_Estado"), "TODOS OK");
    EXPECT_FALSE(control(hub, "btnRenunciar")->isHidden());
    hub->close();
    procesa();
    EXPECT_TRUE(proceso->isEnabled());
    EXPECT_EQ(texto(proceso, "cl_nombre"), "JULIETA CORTÉS LAGOS");
    EXPECT_EQ(texto(proceso, "clEstado"), "El Alumno nunca ha postulado anteriormente");
    EXPECT_FALSE(control(proceso, "Command4")->isEnabled());

    // The application, with a test date of next year.
    pulsa(proceso, "btn_post");
    EXPECT_EQ(control<QComboBox>(proceso, "cmb_ens")->currentText(), "ENSEÑANZA BÁSICA") << "seven by June 2027";
    EXPECT_EQ(control<QComboBox>(proceso, "cmb_numgra")->currentText(), "2");
    EXPECT_FALSE(control(proceso, "Command2")->isEnabled()) << "no test date yet";
    pulsa(proceso, "Command1");
    pulsaCelda(control<platform::FlexGrid>(proceso, "msfeceval"), 1, 1);
    pulsa(proceso, "btn_Cerrar");
    pulsa(proceso, "Command2");
    EXPECT_TRUE(control(proceso, "Command4")->isEnabled());
    EXPECT_FALSE(control(proceso, "Command5")->isEnabled());
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', anno_pos_alu, vii_hor_eval, fec_pos = CURDATE()) FROM postulaciones "
                  "WHERE ci_alu = ?",
                  {run}),
              "2027|2027-01-12 09:00:00|1");

    // The result: 55, accepted.
    pulsa(proceso, "Command4");
    QWidget* resultados = ventana("Form_Res_Pos");
    ASSERT_NE(resultados, nullptr);
    EXPECT_EQ(texto(resultados, "txt_nom_alu"), "JULIETA CORTÉS LAGOS");
    teclea(resultados, "Txt_res_eval", QStringLiteral("55"));
    elige(resultados, "Combo_sit_fin_alu", QStringLiteral("A - Aceptado"));
    dialogs->expectMessageExact(QStringLiteral("Se ha asignado nota de exámen a alumno"));
    pulsa(resultados, "Btn_Ace_res_pos");
    dialogs->verify();
    EXPECT_EQ(ventana("Form_Res_Pos"), nullptr);
    EXPECT_TRUE(proceso->isEnabled());
    EXPECT_TRUE(texto(proceso, "clEstado").startsWith("El alumno esta postulando para el 2027 y fue ACEPTADO"));
    EXPECT_TRUE(control(proceso, "Command5")->isEnabled());

    // "Matricular": the campus's enrolment window, handed the applicant.
    pulsa(proceso, "Command5");
    EXPECT_NE(ventana("Form_proc_Cursos"), nullptr);
    EXPECT_EQ(contextoProceso().run_actual, run);
    EXPECT_EQ(contextoProceso().proceso, 1);
    EXPECT_FALSE(proceso->isEnabled());
    ventana("Form_proc_Cursos")->close();
    procesa();
    EXPECT_TRUE(proceso->isEnabled());
}

}  // namespace
}  // namespace kalmeo::students
