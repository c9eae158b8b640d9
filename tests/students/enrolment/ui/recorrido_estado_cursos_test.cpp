// The course-status windows walked on the demo campus from the main menu, as the office walks them:
// a pupil's early end recorded and cancelled, last year's leavers of 6º A given their reasons and
// exported, a register remark stored, a pupil withdrawn with the withdrawal remarks opened on him,
// and the withdrawal reports of both withdrawn pupils printed. With KALMEO_CAPTURAS naming a folder,
// each window is saved there as a picture and each report as a PDF, to be looked at.

#include "common/ui/documentos.h"
#include "menu/menu_tree.h"
#include "students/admision_ventanas.h"
#include "students/enrolment/ui/form_observacion_retiro.h"
#include "support/capturas.h"
#include "support/informe_en_pdf.h"
#include "support/pdf_text.h"
#include "support/xlsx_lectura.h"

#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace kalmeo::students {
namespace {

using platform::Answer;

class RecorridoEstadoCursos : public test::AdmisionVentanas {
protected:
    RecorridoEstadoCursos()
    {
        // The administrator reaches every item, those of "&Finanzas" too (his login gives him the
        // cash desk).
        common::loginState().PrivilegiosUsuario = QString(menu::menuPositionCount(), QLatin1Char('1'));
        common::loginState().AccesoFinanzas = true;
    }
    ~RecorridoEstadoCursos() override { common::setAbreDocumento({}); }

    QWidget* menu(const char* item, const char* ventanaAbierta)
    {
        main.menuAction(QString::fromLatin1(item))->trigger();
        procesa();
        return ventana(ventanaAbierta);
    }
    static QStringList lineas(QWidget* w, const char* lista)
    {
        QStringList r;
        if (auto* l = control<QListWidget>(w, lista))
            for (int i = 0; i < l->count(); ++i)
                r << l->item(i)->text();
        return r;
    }
    static QStringList columna(platform::FlexGrid* g, int col)
    {
        QStringList l;
        for (int f = g->fixedRows(); f < g->rows(); ++f)
            l << g->textMatrix(f, col);
        return l;
    }
};

TEST_F(RecorridoEstadoCursos, UnTerminoAnticipadoSeRegistraYSeAnula)
{
    // The search lists the pupils of the server's year: the demo's school year is 2026, so this
    // connection's clock stands on a day of it.
    cn().execute("SET timestamp = UNIX_TIMESTAMP('2026-11-20 09:00:00')");
    QWidget* w = menu("Proc_2_1", "Form_terminoant");
    ASSERT_NE(w, nullptr);
    teclea(w, "txt_nombre", QStringLiteral("DONOSO Q"));
    procesa();
    ASSERT_EQ(lineas(w, "list_nombre"), QStringList{"DONOSO QUIROZ TOMÁS"});
    eligeEnLista(w, "list_nombre", QStringLiteral("DONOSO QUIROZ TOMÁS"));
    EXPECT_EQ(texto(w, "txt_rut"), "25600104-0");
    EXPECT_EQ(texto(w, "txt_nivel_alu") + texto(w, "txt_letra_alu"), "6A");
    EXPECT_EQ(texto(w, "txt_mod_alu"), "ENSEÑANZA BÁSICA");
    EXPECT_EQ(texto(w, "txt_estado_alu"), "ACTIVO");

    control<QDateEdit>(w, "cb_fecha")->setDate(QDate(2026, 11, 20));
    teclea(w, "txt_motivo", QStringLiteral("VIAJE AL EXTRANJERO"));
    dialogs->expectMessageExact(QStringLiteral("¿Está seguro de dar término anticipado al alumno tradato?"), Answer::Yes);
    pulsa(w, "cmb_aceptar");
    dialogs->verify();
    test::GuardaCaptura(*w, "1-termino-anticipado");
    const QString fila = QStringLiteral("SELECT CONCAT_WS('|', term_anticipado, razon_termino, activo_alu, fec_cam) "
                                        "FROM alu_x_cur WHERE ci_alu = '25600104-0' AND agno = 2026");
    EXPECT_EQ(uno(fila), "2026-11-20|VIAJE AL EXTRANJERO|SI|1111-11-11") << "the pupil keeps his place";

    // Found again by his RUN, the record shows back; then it is cancelled.
    pulsa(w, "cmb_cambia");
    EXPECT_EQ(texto(w, "txt_motivo"), "");
    teclea(w, "txt_rut", QStringLiteral("25600104"));
    procesa();
    eligeEnLista(w, "list_rut", QStringLiteral("25600104-0"));
    EXPECT_EQ(texto(w, "txt_motivo"), "VIAJE AL EXTRANJERO");
    EXPECT_EQ(control<QDateEdit>(w, "cb_fecha")->date(), QDate(2026, 11, 20));
    dialogs->expectMessageExact(QStringLiteral("Esta seguro que desea anular el retiro anticipado del alumno tratado?"),
                                Answer::Yes);
    pulsa(w, "cmb_cancelar");
    dialogs->verify();
    EXPECT_EQ(uno(fila), "1111-11-11||SI|1111-11-11");
    EXPECT_EQ(texto(w, "txt_motivo"), "");
}

TEST_F(RecorridoEstadoCursos, LosQueNoVolvieronRecibenSuMotivoYSeExportan)
{
    QStringList abiertos;
    common::setAbreDocumento([&](const QString& ruta) {
        abiertos << ruta;
        return true;
    });
    QWidget* w = menu("deserciones", "Form_ingreso_deserciones");
    ASSERT_NE(w, nullptr);
    elige(w, "IC_Agno", QStringLiteral("2026"));
    elige(w, "IC_Ensenanza", QStringLiteral("ENSEÑANZA BÁSICA"));
    elige(w, "IC_Nivel", QStringLiteral("6"));
    elige(w, "IC_Letra", QStringLiteral("A"));
    pulsa(w, "Command1");
    auto* g = control<platform::FlexGrid>(w, "MSFlexGrid1");
    ASSERT_NE(g, nullptr);
    // Last year's 6º A: FARÍAS once per guardian, GALLARDO; the pupils who stayed are not listed.
    ASSERT_EQ(columna(g, 4), (QStringList{"FARÍAS SALINAS BRUNO", "FARÍAS SALINAS BRUNO", "GALLARDO TRONCOSO PAZ"}));
    EXPECT_EQ(columna(g, 7), (QStringList{"FARÍAS MONTT PATRICIA", "SALINAS VERA RODRIGO", "GALLARDO URRA MARCELA"}));
    EXPECT_EQ(columna(g, 1), (QStringList{"2025", "2025", "2025"}));

    // FARÍAS's reason, saved from his second line, shows on both; GALLARDO's is too short to count.
    const std::pair<int, const char*> motivos[] = {{2, "se cambió de ciudad"}, {3, "caro"}};
    for (const auto& [filaGrilla, motivo] : motivos) {
        g->setRow(filaGrilla);
        pulsa(w, "cmdEdSectores");
        ASSERT_TRUE(control(w, "Frame_agregar")->isVisible());
        EXPECT_EQ(texto(w, "txt_rut"), g->textMatrix(filaGrilla, 3));
        auto* caja = control<QPlainTextEdit>(w, "txt_motivo");
        caja->clear();
        escribe(caja, QString::fromUtf8(motivo));
        pulsa(w, "cmd_grabar");
        EXPECT_FALSE(control(w, "Frame_agregar")->isVisible());
    }
    test::GuardaCaptura(*w, "2-deserciones");
    EXPECT_EQ(columna(g, 5), (QStringList{"SE CAMBIÓ DE CIUDAD", "SE CAMBIÓ DE CIUDAD", "SIN REGISTRAR"}));
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(ci_alu, ' ', anno_mat, ' ', motivo_desercion) ORDER BY ci_alu) "
                  "FROM matriculas WHERE motivo_desercion IS NOT NULL AND motivo_desercion <> ''"),
              "25600106-7 2025 SE CAMBIÓ DE CIUDAD,25600107-5 2025 SIN REGISTRAR");

    // The workbook: the header and the three lines as the grid shows them.
    pulsa(w, "Command2");
    ASSERT_EQ(abiertos.size(), 1);
    const auto celdas = test::LeeHojaXlsx(abiertos[0]);
    EXPECT_EQ(celdas.at({1, 4}).valor, "ALUMNO");
    EXPECT_EQ(celdas.at({1, 5}).valor, "MOTIVO_DESERCION");
    for (int f = 1; f < g->rows(); ++f)
        for (int c = 1; c < g->cols(); ++c)
            EXPECT_EQ(celdas.count({f + 1, c}) ? celdas.at({f + 1, c}).valor : QString(), g->textMatrix(f, c))
                << "cell " << f + 1 << "," << c;
    EXPECT_EQ(celdas.count({5, 1}), 0u) << "three lines";
    QFile::remove(abiertos[0]);
}

TEST_F(RecorridoEstadoCursos, LasObservacionesYLosInformesDeRetiro)
{
    // A remark of the enrolment register for HIDALGO of 6º B; the demo campus shows no site.
    QWidget* registro = menu("observacion", "Form_observacion_registro");
    ASSERT_NE(registro, nullptr);
    EXPECT_FALSE(control(registro, "cb_ubicacion")->isVisible());
    teclea(registro, "txt_NombreCompleto", QStringLiteral("hidal"));
    procesa();
    EXPECT_EQ(texto(registro, "txt_NombreCompleto"), "HIDAL");
    eligeEnLista(registro, "lst_Alumnos", QStringLiteral("HIDALGO URZÚA SIMÓN"), true);
    EXPECT_EQ(texto(registro, "txt_RutBusqueda"), "25600108-3");
    escribe(control<QPlainTextEdit>(registro, "txt_observacion"), QStringLiteral("Viene de Rancagua"));
    dialogs->expectMessageExact(QStringLiteral("La observación fue agregada satisfactoriamente."));
    pulsa(registro, "Command1");
    dialogs->verify();
    test::GuardaCaptura(*registro, "3-observacion-registro");
    EXPECT_EQ(uno("SELECT observaciones FROM alu_x_cur WHERE ci_alu = '25600108-3' AND agno = 2026"), "Viene de Rancagua");
    registro->close();
    procesa();

    // HIDALGO withdrawn on 15 June; the withdrawal remarks open on him and print his report.
    QWidget* retiro = menu("retirar", "Form_Res_Pos");
    ASSERT_NE(retiro, nullptr);
    teclea(retiro, "Txt_nom_alu_ret", QStringLiteral("HIDAL"));
    procesa();
    auto* lista = control<platform::FlexGrid>(retiro, "grd_retiro");
    const int simon = columna(lista, 3).indexOf(QStringLiteral("SIMÓN"));
    ASSERT_GE(simon, 0);
    const QModelIndex celda = lista->model()->index(simon, 0);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(celda).center());
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(celda).center());
    procesa();
    EXPECT_EQ(texto(retiro, "txt_cur_ret"), "6-B ENSEÑANZA BÁSICA");
    control<QDateEdit>(retiro, "dtp_fec_ret")->setDate(QDate(2026, 6, 15));
    teclea(retiro, "txt_causa_ret", QStringLiteral("traslado a rancagua"));
    dialogs->expectMessage(QStringLiteral("Nombre Alumno : HIDALGO URZÚA SIMÓN"), Answer::Yes);
    dialogs->expectMessageExact(QStringLiteral("¿Desea agregar la observación del retiro?"), Answer::Yes);
    pulsa(retiro, "Btn_ace_ret");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', activo_alu, fec_retiro, obs_retiro) FROM matriculas WHERE ci_alu = '25600108-3' "
                  "AND anno_mat = 2026"),
              "NO|2026-06-15|TRASLADO A RANCAGUA");
    auto* observacion = qobject_cast<Form_observacion_retiro*>(ventana("Form_observacion_retiro"));
    ASSERT_NE(observacion, nullptr);
    EXPECT_EQ(texto(observacion, "txt_NombreCompleto"), "HIDALGO URZÚA SIMÓN");
    EXPECT_EQ(texto(observacion, "txt_RutBusqueda"), "25600108-3");
    EXPECT_EQ(lineas(observacion, "lst_Rut"), QStringList{"25600108-3"}) << "he is among the withdrawn now";
    // The window prints on a report control of its own.
    test::InformeEnPdf impreso(observacion->cr_obs, carpeta.path(), QStringLiteral("retiro"));
    pulsa(observacion, "Command1");
    test::GuardaCaptura(*observacion, "4-observacion-retiro");

    // ESCOBAR, withdrawn in May, found by name in the same window after "Otro Alumno".
    pulsa(observacion, "btnOtroProfesor");
    teclea(observacion, "txt_NombreCompleto", QStringLiteral("ESCO"));
    procesa();
    eligeEnLista(observacion, "lst_Alumnos", QStringLiteral("ESCOBAR RIQUELME JULIETA"), true);
    EXPECT_EQ(texto(observacion, "txt_RutBusqueda"), "25600105-9");
    pulsa(observacion, "Command1");

    ASSERT_EQ(impreso.archivos.size(), 2);
    struct Informe {
        const char* alumno;
        const char* curso;
        const char* fecha;
    };
    const Informe esperados[] = {{"SIMÓN HIDALGO URZÚA", "6 B", "15/06/2026"}, {"JULIETA ESCOBAR RIQUELME", "6 A", "29/05/2026"}};
    for (int i = 0; i < 2; ++i) {
        // The text as the PDF gives it back, whose spacing follows the layout: compared without blanks.
        const QString pdf = test::pdfText(impreso.archivos[i]);
        const QString seguido = QString(pdf).remove(QRegularExpression(QStringLiteral("\\s")));
        for (const char* parte : {esperados[i].alumno, esperados[i].curso, esperados[i].fecha, "Educación General Básica"})
            EXPECT_TRUE(seguido.contains(QString::fromUtf8(parte).remove(QLatin1Char(' '))))
                << parte << " not in\n" << pdf.toStdString();
        test::GuardaPdfCaptura(impreso.archivos[i], i == 0 ? "5-retiro-hidalgo" : "6-retiro-escobar");
    }
}

}  // namespace
}  // namespace kalmeo::students
