// "Cambios de Apoderado" walked on the demo campus from the main menu: the ARAVENA family's younger
// child, LUCAS, goes to his mother, whose data the campus already holds. His part of the fee plan
// moves to her month rows, his bill is annulled, the father's cheques (linked to no fee, and he
// keeps MARTINA) stay with him, the closing box says so, and the books, the change log and the
// pupil's audit rows agree. With KALMEO_CAPTURAS naming a folder, the
// window is saved there as a picture before and after the save.

#include "menu/menu_tree.h"
#include "students/admision_ventanas.h"
#include "students/enrolment/demo_cambio_apoderado.h"
#include "testkit/capturas.h"

namespace kalmeo::students {
namespace {

using platform::Answer;

const QString kPadre = QStringLiteral("12700101-4");
const QString kMadre = QStringLiteral("12700102-2");
const QString kLucas = QStringLiteral("25700102-4");
const QString kMartina = QStringLiteral("25700101-6");

class RecorridoCambioApoderado : public test::AdmisionVentanas {
protected:
    RecorridoCambioApoderado()
    {
        CargaDemoCambioApoderado(cn());
        common::loginState().PrivilegiosUsuario = QString(menu::menuPositionCount(), QLatin1Char('1'));
    }
    // The guardian under whose month rows the pupil's 2026 details are ("" when they are spread),
    // and how many there are.
    QString planDe(const QString& ci)
    {
        return uno("SELECT CONCAT(IF(COUNT(DISTINCT m.run_apo) = 1, MIN(m.run_apo), ''), ' ', COUNT(*)) "
                   "FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                   "WHERE d.run_alu = ? AND d.agno = 2026",
                   {ci});
    }
};

TEST_F(RecorridoCambioApoderado, ElHijoMenorPasaASuMadreConSuPlanChequesYLetra)
{
    // The demo family as the tool leaves it: both plans under the father, his cheques and bill.
    EXPECT_EQ(planDe(kLucas), kPadre + " 11");
    EXPECT_EQ(planDe(kMartina), kPadre + " 11");
    const QString montos = QStringLiteral(
        "SELECT CONCAT(COALESCE(SUM(monto_mens), 0), '/', COUNT(*)) FROM fnza_mensualidad WHERE run_apo = ? AND agno = 2026");
    const QString montosPadreAntes = uno(montos, {kPadre});
    // Details under no month row (the demo's plain rows of other families hold some): the change
    // adds none.
    const QString huerfanos = QStringLiteral("SELECT COUNT(*) FROM fnza_detalle_mensualidad d WHERE NOT EXISTS "
                                             "(SELECT 1 FROM fnza_mensualidad m WHERE m.folio_mens = d.folio_mens)");
    const QString huerfanosAntes = uno(huerfanos);

    main.menuAction(QStringLiteral("cambio_apo"))->trigger();
    procesa();
    QWidget* w = ventana("Form_cambio_apo_prox");
    ASSERT_NE(w, nullptr);
    teclea(w, "txt_nombre", QStringLiteral("aravena m"));
    procesa();
    // The year list starts at next year, for which he has no guardian yet.
    dialogs->expectMessageExact(QStringLiteral("El Alumno no tiene matricula para el año seleccionado"));
    eligeEnLista(w, "list_nombre", QStringLiteral("ARAVENA MEDINA LUCAS"), true);
    dialogs->verify();
    EXPECT_EQ(texto(w, "txt_rut"), kLucas);
    EXPECT_EQ(control<QComboBox>(w, "Cmd_agno")->itemText(0), "2027");
    elige(w, "Cmd_agno", QStringLiteral("2026"));
    EXPECT_EQ(texto(w, "txt_rut_apo") + "-" + texto(w, "txt_dig_apo"), kPadre);
    EXPECT_EQ(texto(w, "txt_nom_Apo"), "CRISTIÁN");

    // "Cambiar Apoderado", the mother's RUT, and her stored data fill the form.
    pulsa(w, "cmb_cam_apo");
    teclea(w, "txt_rut_apo", QStringLiteral("12700102"));
    QTest::keyClick(control(w, "txt_rut_apo"), Qt::Key_Return);
    procesa();
    teclea(w, "txt_dig_apo", QStringLiteral("2"));
    QTest::keyClick(control(w, "txt_dig_apo"), Qt::Key_Return);
    procesa();
    EXPECT_EQ(texto(w, "txt_nom_Apo"), "CAROLINA");
    EXPECT_EQ(texto(w, "TXT_APP_APO"), "MEDINA");
    EXPECT_EQ(control<QComboBox>(w, "cmb_com_apo")->currentText(), "PUENTE ALTO");
    EXPECT_EQ(texto(w, "txt_fon_apo"), "228504545") << "her nine-digit phone whole";
    // She is his mother: the surname matches his maternal one, so nothing is asked.
    elige(w, "cmb_par_apo", QStringLiteral("Madre"));
    test::GuardaCaptura(*w, "1-cambio-apoderado");

    dialogs->expectMessage(QStringLiteral("¿Está seguro de que desea cambiar el apoderado del alumno ARAVENA MEDINA LUCAS"),
                           Answer::Yes);
    dialogs->expectMessageExact(QStringLiteral("Cambio Realizado\n\nSiguen con 12700101-4 los cheques sin cuotas "
                                               "vinculadas (tiene otros alumnos): CA 1101, CA 1102.\nLetras anuladas de "
                                               "12700101-4: folio %1; su monto cubría también las cuotas de sus otros "
                                               "alumnos: genérelas de nuevo.")
                                    .arg(uno("SELECT folio_interno FROM fnza_letra_cab WHERE run_apo = ?", {kPadre})));
    pulsa(w, "guardar");
    dialogs->verify();
    test::GuardaCaptura(*w, "2-cambio-realizado");
    EXPECT_FALSE(control(w, "guardar")->isEnabled());

    // The guardianship, the plan, the cheques and the bill.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(ci_alu, ' ', rut_apo, ' ', parent_apo) ORDER BY ci_alu) FROM apo_x_alu "
                  "WHERE agno = 2026 AND ci_alu IN (?, ?)",
                  {kMartina, kLucas}),
              kMartina + " " + kPadre + " Padre," + kLucas + " " + kMadre + " Madre");
    EXPECT_EQ(planDe(kLucas), kMadre + " 11");
    EXPECT_EQ(planDe(kMartina), kPadre + " 11");
    EXPECT_NE(uno(montos, {kPadre}), montosPadreAntes) << "the father's months hold one child now";
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(chq_numero, ' ', run_apo) ORDER BY chq_numero) FROM fnza_cheques_recibidos "
                  "WHERE chq_numero IN ('1101', '1102')"),
              "1101 " + kPadre + ",1102 " + kPadre);
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(estado_letra) FROM fnza_letra_cab WHERE run_apo = ?", {kPadre}), "A");
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', noms_apo, ape1_apo, fon_c_apo, empresa_fon) FROM apoderados WHERE rut_apo = ?",
                  {kMadre}),
              "CAROLINA|MEDINA|228504545|228504500");

    // The books: each month row holds the sum of its details, no detail hangs from a missing row,
    // one month row per guardian and month.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_mensualidad m LEFT JOIN (SELECT folio_mens, SUM(monto_tot_cuota) n, "
                  "SUM(monto_abono) a FROM fnza_detalle_mensualidad GROUP BY folio_mens) s ON s.folio_mens = m.folio_mens "
                  "WHERE m.run_apo IN (?, ?) AND (m.monto_mens <> COALESCE(s.n, 0) OR m.abono_mens <> COALESCE(s.a, 0))",
                  {kPadre, kMadre}),
              "0");
    EXPECT_EQ(uno(huerfanos), huerfanosAntes);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM (SELECT run_apo, agno, mes FROM fnza_mensualidad WHERE run_apo IN (?, ?) "
                  "GROUP BY run_apo, agno, mes HAVING COUNT(*) > 1) x",
                  {kPadre, kMadre}),
              "0");

    // The change log and the pupil's two audit rows.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM cambioapoderado_log"), "1");
    const QString bitacora = uno("SELECT GROUP_CONCAT(accion_realizada SEPARATOR '|') FROM hist_vitacora_alumno "
                                 "WHERE ci_alu = ?",
                                 {kLucas});
    EXPECT_TRUE(bitacora.contains("El alumno a dejado de tener a CRISTIÁN ARAVENA TAPIA Rut " + kPadre)) << bitacora.toStdString();
    EXPECT_TRUE(bitacora.contains("El nuevo apoderado del alumno es")) << bitacora.toStdString();
}

}  // namespace
}  // namespace kalmeo::students
