// The process window's application frame, the test dates window and the results window on the demo
// campus: an application as one change, repeaters by year, test dates unique per year whatever
// workstation defines them, and a withdrawal recorded from the results window.

#include "common/ui/anchos.h"
#include "students/admision_ventanas.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>

namespace kalmeo::students {
namespace {

using test::AdmisionVentanas;

class Postulacion : public AdmisionVentanas {};

// "Dará la prueba en" or "Dió la prueba hace", with the blank of the sign before the days.
QString plazo(const QDate& prueba)
{
    const qint64 n = QDate::currentDate().daysTo(prueba);
    return n >= 0 ? QStringLiteral(". Dará la prueba en  %1 días más").arg(n)
                  : QStringLiteral(". Dió la prueba hace  %1 días.").arg(-n);
}

TEST_F(Postulacion, AnApplicationIsSavedWholeOrNotAtAllAndItsRepeaterMarkIsOfItsYear)
{
    QWidget* p = procesoCon(QStringLiteral("24333333-4"));
    EXPECT_EQ(texto(p, "clEstado"), QStringLiteral("El alumno esta postulando para el 2027 y su resultado es Incierto") +
                                        plazo(QDate(2027, 1, 12)));
    EXPECT_TRUE(control(p, "Command4")->isEnabled());
    EXPECT_FALSE(control(p, "Command5")->isEnabled());

    // The frame opens on the stored application.
    pulsa(p, "btn_post");
    EXPECT_FALSE(control(p, "btnProcIns")->isEnabled());
    EXPECT_FALSE(control(p, "Command4")->isEnabled());
    EXPECT_EQ(control<QComboBox>(p, "cm_agno_pos")->currentText(), "2027");
    auto* tipos = control<QComboBox>(p, "cmb_ens");
    EXPECT_EQ(tipos->count(), 2) << "born 30/08/2021: five by June 2027";
    EXPECT_EQ(tipos->currentText(), "KINDER");
    EXPECT_EQ(control<QComboBox>(p, "cmb_numgra")->currentText(), "1");
    EXPECT_EQ(texto(p, "fec_prueba"), "12-01-2027");
    EXPECT_EQ(texto(p, "Fec_hora"), "09:00");
    EXPECT_EQ(texto(p, "Fec_Ins"), "06-10-2026");
    EXPECT_EQ(texto(p, "txt_enc_alu"), "ADMIN");
    EXPECT_FALSE(control<QCheckBox>(p, "checkrep")->isChecked());

    // Another test date of the year, and the repeater mark.
    pulsa(p, "Command1");
    auto* fechas = control<platform::FlexGrid>(p, "msfeceval");
    ASSERT_EQ(fechas->rows(), 4);
    EXPECT_EQ(fechas->textMatrix(3, 1), "19-01-2027");
    pulsaCelda(fechas, 3, 1);
    pulsa(p, "btn_Cerrar");
    EXPECT_EQ(texto(p, "fec_prueba"), "19-01-2027");
    EXPECT_EQ(texto(p, "Fec_hora"), "10:00");
    control<QCheckBox>(p, "checkrep")->setChecked(true);
    cn().execute("UPDATE postulantes SET matriculado_alu = '1' WHERE ci_alu = '24333333-4'");
    pulsa(p, "Command2");
    EXPECT_TRUE(control(p, "Frame_Postulacion")->isHidden());
    EXPECT_TRUE(control(p, "btnProcIns")->isEnabled());
    EXPECT_TRUE(control(p, "Command4")->isEnabled());
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT_WS('|', vii_hor_eval, vii_fec_eval, anno_pos_alu, cod_jor, fec_pos, "
                  "IFNULL(viii_res_eval, '-'))) FROM postulaciones WHERE ci_alu = '24333333-4'"),
              "2027-01-19 10:00:00|2027-01-19|2027|1|2026-10-06|-");
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', cod_ens, num_gra, matriculado_alu) FROM postulantes "
                  "WHERE ci_alu = '24333333-4'"),
              "010|1|0");
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', cod_ens, num_gra, anno_rep) FROM repitentes WHERE ci_alu = '24333333-4'"),
              "010|1|2027");

    // Cleared for 2027, the mark of 2026 stays.
    cn().execute("INSERT INTO repitentes (ci_alu, cod_ens, num_gra, anno_rep) VALUES ('24333333-4', '996', '1', 2026)");
    pulsa(p, "btn_post");
    EXPECT_TRUE(control<QCheckBox>(p, "checkrep")->isChecked());
    control<QCheckBox>(p, "checkrep")->setChecked(false);
    pulsa(p, "Command2");
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(anno_rep) FROM repitentes WHERE ci_alu = '24333333-4'"), "2026");

    // The insert fails: the old application stays, the applicant and the repeater rows too, and the
    // frame stays open with what was chosen.
    cn().execute("CREATE TRIGGER falla_postulacion BEFORE INSERT ON postulaciones FOR EACH ROW "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'");
    pulsa(p, "btn_post");
    elige(p, "cmb_ens", QStringLiteral("PRE-KINDER"));
    control<QCheckBox>(p, "checkrep")->setChecked(true);
    dialogs->expectMessage(QStringLiteral("disco lleno"));
    pulsa(p, "Command2");
    dialogs->verify();
    EXPECT_FALSE(control(p, "Frame_Postulacion")->isHidden());
    EXPECT_EQ(uno("SELECT COUNT(*) FROM postulaciones WHERE ci_alu = '24333333-4'"), "1");
    EXPECT_EQ(uno("SELECT cod_ens FROM postulantes WHERE ci_alu = '24333333-4'"), "010");
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(anno_rep) FROM repitentes WHERE ci_alu = '24333333-4'"), "2026");
    pulsa(p, "Command3");
    cn().execute("DROP TRIGGER falla_postulacion");

    // Under three by June of next year: the frame does not open.
    cn().execute("UPDATE postulantes SET fec_nacalu = '2024-07-01' WHERE ci_alu = '24333333-4'");
    dialogs->expectMessageExact(QStringLiteral("Edad (2 años al 2027) no valida para postulaciones."));
    pulsa(p, "btn_post");
    dialogs->verify();
    EXPECT_EQ(dialogs->messages().back().title, "ERROR DE VALIDACIÓN");
    EXPECT_TRUE(control(p, "Frame_Postulacion")->isHidden());
    EXPECT_TRUE(control(p, "btnProcIns")->isEnabled());
}

// The grid row of a date, hour and year; 0 when there is none.
int filaDe(platform::FlexGrid* g, const QString& fecha, const QString& hora, const QString& anno)
{
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, 1) == fecha && g->textMatrix(r, 2) == hora && g->textMatrix(r, 3) == anno)
            return r;
    return 0;
}

TEST_F(Postulacion, TestDatesAreUniquePerYearFromAnyWorkstationAndKeptWhileAnApplicationUsesThem)
{
    main.menuAction(QStringLiteral("Def_fec_eval"))->trigger();
    procesa();
    QWidget* w = ventana("Form_Ficha_DefEval");
    ASSERT_NE(w, nullptr);
    auto* grilla = control<platform::FlexGrid>(w, "msfgfeceval");
    ASSERT_EQ(grilla->rows(), 5);
    EXPECT_EQ(grilla->textMatrix(1, 1), "19-01-2027") << "newest year, newest date first";
    EXPECT_EQ(grilla->textMatrix(4, 3), "2026");
    EXPECT_EQ(grilla->row(), 4) << "the last row is current";
    EXPECT_TRUE(control(w, "picBOX")->isHidden());

    auto* calendario = control<QCalendarWidget>(w, "fechaevalfinal");
    auto define = [&](const QDate& fecha, const char* hora, const char* anno) {
        if (control(w, "frmFecha")->isHidden())
            pulsa(w, "Command1");
        calendario->setSelectedDate(fecha);
        emit calendario->clicked(fecha);
        procesa();
        elige(w, "cmbHora", QString::fromLatin1(hora));
        elige(w, "cmbagno", QString::fromLatin1(anno));
        pulsa(w, "btn_aceptar");
    };
    const QDate dia = QDate::currentDate().addDays(40);
    const QString diaTexto = dia.toString(QStringLiteral("dd-MM-yyyy"));

    // The labels follow the calendar; an emptied places box holds 1 and takes digits only.
    pulsa(w, "Command1");
    calendario->setSelectedDate(dia);
    emit calendario->clicked(dia);
    procesa();
    EXPECT_EQ(control<QLabel>(w, "lblFecha(0)")->text(), diaTexto);
    EXPECT_FALSE(control<QLabel>(w, "lblFecha(1)")->text().isEmpty());
    EXPECT_EQ(control<QComboBox>(w, "cmbHora")->currentText(), "08:00");
    teclea(w, "Text1", QStringLiteral("x"));
    EXPECT_EQ(texto(w, "Text1"), "1");
    define(dia, "09:00", "2027");
    EXPECT_TRUE(control(w, "frmFecha")->isHidden());
    const int nueva = filaDe(grilla, diaTexto, "09:00", "2027");
    ASSERT_GT(nueva, 0);
    EXPECT_EQ(grilla->textMatrix(nueva, 4), "1");

    // The same date, hour and year again: refused, the frame stays open. Another year: accepted.
    dialogs->expectMessageExact(QStringLiteral("La Fecha programada ya existe para el año asignado"));
    define(dia, "09:00", "2027");
    dialogs->verify();
    EXPECT_EQ(dialogs->messages().back().title, "Monitor de Fechas");
    EXPECT_FALSE(control(w, "frmFecha")->isHidden());
    define(dia, "09:00", "2026");
    EXPECT_GT(filaDe(grilla, diaTexto, "09:00", "2026"), 0);

    // Another workstation defined a date this grid does not show yet: refused all the same.
    auto otra = db.openAnother();
    otra->execute("INSERT INTO fechasevaluacion (eval_fechora, agno_postulacion, cupos) VALUES (?, 2027, 30)",
                  {QDateTime(dia.addDays(1), QTime(10, 0))});
    dialogs->expectMessageExact(QStringLiteral("La Fecha programada ya existe para el año asignado"));
    define(dia.addDays(1), "10:00", "2027");
    dialogs->verify();
    pulsa(w, "btn_cancelar");
    EXPECT_EQ(grilla->rows(), 8);
    EXPECT_EQ(uno("SELECT cupos FROM fechasevaluacion WHERE eval_fechora = ?", {QDateTime(dia.addDays(1), QTime(10, 0))}),
              "30");

    // A date an application of its year uses stays; one used only by applications of another year goes.
    pulsaCelda(grilla, filaDe(grilla, "12-01-2027", "09:00", "2027"), 1);
    dialogs->expectMessageExact(
        QStringLiteral("No se puede borra dicha fecha ya que existen alumnos con esa fecha de evaluación"));
    pulsa(w, "Command3");
    dialogs->verify();
    EXPECT_EQ(dialogs->messages().back().title, "Eliminacion de Fechas");
    EXPECT_GT(filaDe(grilla, "12-01-2027", "09:00", "2027"), 0);
    pulsaCelda(grilla, filaDe(grilla, "10-11-2026", "09:00", "2026"), 1);
    pulsa(w, "Command3");
    EXPECT_EQ(filaDe(grilla, "10-11-2026", "09:00", "2026"), 0);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fechasevaluacion WHERE agno_postulacion = 2026 AND DATE(eval_fechora) = "
                  "'2026-11-10'"),
              "0");

    // With no application left, "&Eliminar" empties the list from its last row on.
    cn().execute("DELETE FROM postulaciones");
    for (int vueltas = 0; grilla->rows() > 1 && vueltas < 10; ++vueltas)
        pulsa(w, "Command3");
    EXPECT_EQ(grilla->rows(), 1);
    EXPECT_FALSE(control(w, "picBOX")->isHidden());
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fechasevaluacion"), "0");
}

TEST_F(Postulacion, TheResultsWindowTakesTheCampusScaleAndAWithdrawalFromItRecordsItsApplicant)
{
    // A campus whose results are percentages.
    cn().execute("UPDATE cfg SET valor = 'QRK001' WHERE param = 'CODVQ'");
    QWidget* p = procesoCon(QStringLiteral("24444444-K"));
    EXPECT_TRUE(control(p, "Command5")->isEnabled()) << "55 offers the enrolment";
    pulsa(p, "Command4");
    QWidget* r = ventana("Form_Res_Pos");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), "Resultados de postulaciones");
    EXPECT_FALSE(p->isEnabled());
    EXPECT_EQ(texto(r, "txt_nom_alu"), "AGUSTINA FUENTES CASTRO");
    EXPECT_EQ(texto(r, "Txt_res_eval"), "55");
    EXPECT_EQ(common::LargoCaja(control<QLineEdit>(r, "Txt_res_eval")), 3);
    EXPECT_EQ(control<QLabel>(r, "lbl_porcentaje")->text(), "%");
    EXPECT_EQ(contextoProceso().run_actual, "24444444-K");
    r->close();
    procesa();
    EXPECT_TRUE(p->isEnabled()) << "the results window gives the process window back";

    // Elsewhere two digits and no sign.
    cn().execute("UPDATE cfg SET valor = 'QRB001' WHERE param = 'CODVQ'");
    pulsa(p, "Command4");
    r = ventana("Form_Res_Pos");
    EXPECT_EQ(common::LargoCaja(control<QLineEdit>(r, "Txt_res_eval")), 2);
    EXPECT_EQ(control<QLabel>(r, "lbl_porcentaje")->text(), "");

    // "Cancelar" of the withdrawal writes nothing.
    pulsa(r, "btnRechazar");
    QWidget* renuncia = ventana("Form_NFicha_Rechazar");
    ASSERT_NE(renuncia, nullptr);
    EXPECT_EQ(renuncia->windowTitle(), "Comentarios de Renuncia");
    pulsa(renuncia, "btnCancelar");
    EXPECT_EQ(ventana("Form_NFicha_Rechazar"), nullptr);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM form_renuncias WHERE ci_alumno = '24444444-K'"), "0");

    // Recorded: the applicant of the results window at its step, the comment as typed; the admission
    // windows close.
    pulsa(r, "btnRechazar");
    renuncia = ventana("Form_NFicha_Rechazar");
    teclea(renuncia, "txtComentario", QStringLiteral("Dijo: 'prefiere otro colegio'"));
    pulsa(renuncia, "btnRenunciar");
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', ci_alumno, proceso, comentario) FROM form_renuncias "
                  "WHERE ci_alumno = '24444444-K'"),
              "24444444-K|Asignacion de Notas|Dijo: 'prefiere otro colegio'");
    for (const char* nombre : {"Form_NFicha_Rechazar", "Form_Res_Pos", "Form_NFicha_PRoceso"})
        EXPECT_EQ(ventana(nombre), nullptr) << nombre;
    EXPECT_EQ(uno("SELECT viii_sit_fin_alu FROM postulaciones WHERE ci_alu = '24444444-K'"), "A")
        << "a withdrawal changes nothing else";

    // The process window, opened again, annuls the withdrawal of a RUN of ten characters.
    main.menuAction(QStringLiteral("proc_1"))->trigger();
    procesa();
    p = ventana("Form_NFicha_PRoceso");
    teclea(p, "txtRun", QStringLiteral("24444444-"));
    dialogs->expectMessageExact(QStringLiteral("Rut Mal Ingresado"));
    pulsa(p, "txtAnularRenuncia");
    dialogs->verify();
    teclea(p, "txtRun", QStringLiteral("24444444-K"));
    dialogs->expectMessageExact(QStringLiteral("Postulante Activado Satisfactoriamente1"));
    pulsa(p, "txtAnularRenuncia");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM form_renuncias WHERE ci_alumno = '24444444-K'"), "0");
    pulsa(p, "txtAnularRenuncia");  // nothing left to annul: nothing said

    // Opened with no applicant handed over, it records nothing.
    abre("Form_NFicha_Rechazar");
    dialogs->expectMessageExact(QStringLiteral("No hay un postulante para registrar la renuncia."));
    pulsa(ventana("Form_NFicha_Rechazar"), "btnRenunciar");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM form_renuncias"), "1");
}

}  // namespace
}  // namespace kalmeo::students
