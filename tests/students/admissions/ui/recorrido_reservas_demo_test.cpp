// Next year's reservations and the notices to guardians walked on the demo campus as its
// administrator walks them. From "Herramientas", "Reserva de Matrículas": a pupil of 1º A reserved
// from the panel (a brother who owes a fee of last year warns first), the year's reservations
// listed, the course's list, the statistics and the letters to the families that have not
// confirmed printed. From the menu, the notice template for guardians who have not enrolled for
// next year edited; from "Herramientas", the notices of 4º C listed and printed with that text.
// With KALMEO_CAPTURAS naming a folder, the windows and reports are also kept there.

#include "finance/contracts/ui/form_avisos.h"
#include "finance/contracts/ui/form_listado_cartas.h"
#include "menu/menu_tree.h"
#include "platform/values.h"
#include "students/admissions/ui/form_reserva.h"
#include "students/recorrido_demo.h"
#include "testkit/capturas.h"
#include "testkit/pdf_text.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace kalmeo::students {
namespace {

using platform::Answer;

class RecorridoReservas : public test::RecorridoDemo {
protected:
    RecorridoReservas()
    {
        common::loginState().PrivilegiosUsuario = QString(menu::menuPositionCount(), QLatin1Char('1'));
        // The demo's school year is 2026, with reservations open until its last day: this
        // connection's clock stands on a day of it.
        cn().execute("SET timestamp = UNIX_TIMESTAMP('2026-11-20 09:00:00')");
    }
    // The grid row (1 the first) whose first column holds the text; 0 when none does.
    static int filaDe(platform::FlexGrid* g, const QString& run)
    {
        for (int f = g->fixedRows(); f < g->rows(); ++f)
            if (g->textMatrix(f, 0) == run)
                return f;
        return 0;
    }
    void dobleClic(platform::FlexGrid* g, int fila)
    {
        const QModelIndex celda = g->model()->index(fila - g->fixedRows(), 1);
        const QPoint p = g->visualRect(celda).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
        procesa();
    }
    // The last report printed, as text without blanks (the PDF's spacing follows the layout).
    QString ultimoSeguido(const char* nombre)
    {
        if (informes.archivos.isEmpty())
            return {};
        test::GuardaPdfCaptura(informes.archivos.last(), nombre);
        return test::pdfText(informes.archivos.last()).remove(QRegularExpression(QStringLiteral("\\s")));
    }
    static QString sinBlancos(const char* texto) { return QString::fromUtf8(texto).remove(QLatin1Char(' ')); }
};

TEST_F(RecorridoReservas, UnaReservaSeGuardaYSeImprimenSuListaSuEstadisticaYLasCartas)
{
    auto* w = qobject_cast<Form_Reserva*>(desdeMenu("Abre_Form_Reserva", "Form_Reserva"));
    ASSERT_NE(w, nullptr);
    w->Option1_0->click();
    procesa();
    elige(w, "Cmb_Cod_ens", QStringLiteral("ENSEÑANZA BÁSICA"));
    elige(w, "Cmb_Grado", QStringLiteral("1"));
    elige(w, "Cmb_Let_Cur", QStringLiteral("A"));
    platform::FlexGrid* g = w->MSHFlexGrid1;
    // 1º A as the demo leaves it: ARAYA reserved, BRAVO renounced, the rest not confirmed.
    const std::pair<const char*, const char*> estados[] = {
        {"23456781-0", "S"}, {"23456782-9", "R"}, {"23456783-7", "N"}, {"23456786-1", "N"}};
    for (const auto& [run, estado] : estados) {
        const int f = filaDe(g, QString::fromLatin1(run));
        ASSERT_GT(f, 0) << run;
        EXPECT_EQ(g->textMatrix(f, 3), QString::fromLatin1(estado)) << run;
    }

    // GONZÁLEZ's brother owes a fee of last year: his panel warns first, and is left.
    dialogs->expectMessageExact(QStringLiteral("Alumno con deuda en el sistema."));
    dobleClic(g, filaDe(g, QStringLiteral("23456786-1")));
    dialogs->verify();
    ASSERT_TRUE(w->Frame5->isVisible());
    pulsa(w, "Command4");
    EXPECT_FALSE(w->Frame5->isVisible());

    // CONTRERAS is reserved for next year.
    const int contreras = filaDe(g, QStringLiteral("23456783-7"));
    dobleClic(g, contreras);
    ASSERT_TRUE(w->Frame5->isVisible());
    EXPECT_EQ(texto(w, "Text3"), "23456783-7");
    elige(w, "ImageCombo1", QStringLiteral("Si Reserva"));
    teclea(w, "Text1", QStringLiteral("Confirmado por la madre en reunión"));
    test::GuardaCaptura(*w, "1-panel-reserva");
    dialogs->expectMessageExact(QStringLiteral("Los datos han sido grabados satisfactoriamente"));
    pulsa(w, "Command3");
    dialogs->verify();
    EXPECT_EQ(g->textMatrix(contreras, 3), "S");
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', reserva, obs_res) FROM matriculas WHERE ci_alu = '23456783-7' AND anno_mat = 2026"),
              "1|Confirmado por la madre en reunión");
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', agno, agno_reserva, estado, cod_ens_reserva, num_gra_reserva, observacion) "
                  "FROM hist_reservas WHERE run_alu = '23456783-7'"),
              "2026|2027|S|110|2|Confirmado por la madre en reunión");
    EXPECT_EQ(uno("SELECT accion_realizada FROM hist_vitacora_alumno WHERE ci_alu = '23456783-7'"),
              "Se ha realizado una reserva para el alumno " + g->textMatrix(contreras, 1) + ", para el año 2027");

    // "Reportes": the year's reservations, with CONTRERAS beside ARAYA.
    w->Option1_1->click();
    procesa();
    w->opt_Cres->click();
    pulsa(w, "cmd_Ver");
    QStringList reservados;
    for (int f = 1; f < g->rows(); ++f)
        reservados << g->textMatrix(f, 1);
    EXPECT_EQ(reservados, (QStringList{"23456781-0", "23456783-7"}));
    test::GuardaCaptura(*w, "2-reservas-del-anno");

    // The course's list with every state, printed.
    w->OptOptUno->click();
    procesa();
    w->opt_Todos->click();
    elige(w, "Cmb_Cod_ens", QStringLiteral("ENSEÑANZA BÁSICA"));
    elige(w, "Cmb_Grado", QStringLiteral("1"));
    elige(w, "Cmb_Let_Cur", QStringLiteral("A"));
    const int enCurso = uno("SELECT COUNT(*) FROM alu_x_cur a JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.anno_mat = a.agno "
                            "WHERE a.agno = 2026 AND a.cod_ens = '110' AND a.num_gra = 1 AND a.let_cur = 'A' "
                            "AND a.activo_alu = 'SI' AND a.fec_cam = '1111-11-11' AND m.activo_alu = 'SI'")
                            .toInt();
    EXPECT_EQ(w->lbl_Num_Alu->text(), QStringLiteral("Total de resultados :%1").arg(enCurso));
    pulsa(w, "BtnGenRep");
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_TRUE(informes.plantillas.last().endsWith(QStringLiteral("reservas.rpt")));
    const QString lista = ultimoSeguido("3-reservas-1a");
    for (const char* nombre : {"CONTRERAS DÍAZ ISIDORA", "ARAYA MUÑOZ SOFÍA BELÉN", "BRAVO CÁCERES TOMÁS IGNACIO",
                               "Confirmado por la madre en reunión", "Se cambia de ciudad"})
        EXPECT_TRUE(lista.contains(sinBlancos(nombre))) << nombre;

    // The statistics: 1º A counts three with a reservation and one renouncing.
    w->OptOptEst->click();
    procesa();
    int fila1A = 0;
    for (int f = 1; f < g->rows(); ++f)
        if (g->textMatrix(f, 0).simplified() == QStringLiteral("1 A - EB"))
            fila1A = f;
    ASSERT_GT(fila1A, 0);
    EXPECT_EQ(g->textMatrix(fila1A, 1), QString::number(enCurso));
    EXPECT_EQ(g->textMatrix(fila1A, 2), QString::number(enCurso - 3));
    EXPECT_EQ(g->textMatrix(fila1A, 3), "2");
    EXPECT_EQ(g->textMatrix(fila1A, 4), "1");
    test::GuardaCaptura(*w, "4-estadistica-reservas");
    pulsa(w, "BtnGenRep");
    ASSERT_EQ(informes.archivos.size(), 2);
    EXPECT_TRUE(informes.plantillas.last().endsWith(QStringLiteral("reservas_est.rpt")));
    EXPECT_TRUE(ultimoSeguido("5-estadistica-reservas").contains(QStringLiteral("1A-EB%1%2")
                                                                    .arg(enCurso)
                                                                    .arg(QString::number(enCurso - 3) + "21")));

    // The letters to the families of 1º A that have not confirmed: none to the reserved, the
    // renouncing, nor CONTRERAS now.
    w->Option1_0->click();
    procesa();
    elige(w, "Cmb_Cod_ens", QStringLiteral("ENSEÑANZA BÁSICA"));
    elige(w, "Cmb_Grado", QStringLiteral("1"));
    elige(w, "Cmb_Let_Cur", QStringLiteral("A"));
    pulsa(w, "Command2");
    ASSERT_EQ(informes.archivos.size(), 3);
    EXPECT_TRUE(informes.plantillas.last().endsWith(QStringLiteral("cartasinreserva.rpt")));
    const QString cartas = ultimoSeguido("6-cartas-sin-reserva");
    for (const char* alumno : {"VICENTE ROJAS SALINAS", "MATÍAS GONZÁLEZ HERRERA", "AGUSTINA O'RYAN PIZARRO"})
        EXPECT_TRUE(cartas.contains(sinBlancos(alumno))) << alumno;
    EXPECT_TRUE(cartas.contains(platform::formatDate(QDate::currentDate(), QStringLiteral("dd \\de mmmm \\de yyyy"))
                                    .remove(QLatin1Char(' '))))
        << "the letter's date written out";
    for (const char* alumno : {"ISIDORA CONTRERAS DÍAZ", "SOFÍA BELÉN ARAYA MUÑOZ", "TOMÁS IGNACIO BRAVO CÁCERES"})
        EXPECT_FALSE(cartas.contains(sinBlancos(alumno))) << alumno;
}

TEST_F(RecorridoReservas, UnaPlantillaDeAvisoEditadaYLosAvisosDeUnCurso)
{
    // The template of the notices to guardians who have not enrolled for next year: its body
    // written again, the guardian's names put in from the list.
    main.menuAction(QStringLiteral("Def_avi_apo"))->trigger();
    procesa();
    auto* plantilla = qobject_cast<finance::Form_avisos*>(ventana("Form_avisos"));
    ASSERT_NE(plantilla, nullptr);
    plantilla->Option2->click();
    pulsa(plantilla, "Command3");
    plantilla->SSTab1->setCurrentIndex(1);  // "Texto"
    QPlainTextEdit* cuerpo = plantilla->textbox[1];
    EXPECT_TRUE(cuerpo->toPlainText().startsWith(QStringLiteral("Señor(a) [NOMAPO] [PATAPO]:")));
    const QString piePrevio = plantilla->textbox[3]->toPlainText();
    cuerpo->setFocus();
    cuerpo->selectAll();
    QTest::keyClick(cuerpo, Qt::Key_Delete);
    QTest::keyClicks(cuerpo, "Estimado(a) ");
    elige(plantilla, "IMC_1", QStringLiteral("Nombres del Apoderado"));
    QTest::keyClick(cuerpo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(cuerpo, Qt::Key_Space);
    elige(plantilla, "IMC_1", QStringLiteral("Apellido Paterno"));
    QTest::keyClick(cuerpo, Qt::Key_End, Qt::ControlModifier);
    escribe(cuerpo, QStringLiteral(": la matrícula 2027 de estos alumnos sigue pendiente; el plazo vence el 30 de diciembre."));
    const QString nuevo = QStringLiteral(
        "Estimado(a) [NOMAPO] [PATAPO]: la matrícula 2027 de estos alumnos sigue pendiente; el plazo vence el 30 de diciembre.");
    EXPECT_EQ(cuerpo->toPlainText(), nuevo);
    test::GuardaCaptura(*plantilla, "7-plantilla-aviso");
    const QString reservaAntes = uno("SELECT GROUP_CONCAT(texto ORDER BY orden SEPARATOR '|') FROM aviso_formato");
    pulsa(plantilla, "Command1");
    EXPECT_EQ(uno("SELECT texto FROM avisotros_formato WHERE tipo = 'TEXTO'"), nuevo);
    EXPECT_EQ(uno("SELECT texto FROM avisotros_formato WHERE tipo = 'PIE'"), piePrevio);
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(texto ORDER BY orden SEPARATOR '|') FROM aviso_formato"), reservaAntes)
        << "the reservations' template is untouched";
    plantilla->close();
    procesa();

    // 4º C: ARANCIBIA is enrolled for 2027 and her mother has not paid its enrolment fee.
    auto* w = qobject_cast<finance::Form_Listado_cartas*>(desdeMenu("Abre_Form_Listado_cartas", "Form_Listado_cartas"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmbagno->currentText(), "2026");
    elige(w, "imcense", QStringLiteral("ENSEÑANZA BÁSICA"));
    elige(w, "imcgra", QStringLiteral("4"));
    elige(w, "imclet", QStringLiteral("C"));
    pulsa(w, "Command1");
    ASSERT_EQ(w->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, 1), "ARANCIBIA LEÓN ANTONIA");
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, 2), "LEÓN FARÍAS CAROLINA");
    EXPECT_EQ(w->Label6->text(), "1");
    test::GuardaCaptura(*w, "8-avisos-4c");
    pulsa(w, "Command2");
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_TRUE(informes.plantillas.last().endsWith(QStringLiteral("cartaaviso2.rpt")));
    const QString carta = ultimoSeguido("9-aviso-4c");
    EXPECT_TRUE(carta.contains(sinBlancos("Estimado(a) CAROLINA LEÓN: la matrícula 2027 de estos alumnos sigue pendiente")))
        << carta.toStdString();
    EXPECT_TRUE(carta.contains(sinBlancos("ANTONIA ARANCIBIA"))) << carta.toStdString();
}

}  // namespace
}  // namespace kalmeo::students
