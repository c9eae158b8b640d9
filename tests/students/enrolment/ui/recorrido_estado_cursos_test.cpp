// The course-status windows walked on the demo campus from the main menu, as the office walks them:
// pupils placed in a course after this year's initial registration, and in a course opened for next
// year before next year's registration; a pupil moved to the parallel course with his grades and
// attendance; a pupil's early end recorded and cancelled; last year's leavers of 6º A given their
// reasons and exported; a register remark stored; a pupil withdrawn with the withdrawal remarks
// opened on him; the withdrawal reports of both withdrawn pupils printed; and a level's vacancies
// edited. With KALMEO_CAPTURAS naming a folder, each window is saved there as a picture and each
// report as a PDF, to be looked at.

#include "catalogs/man_tab_cursos.h"
#include "catalogs/ui/form_vacantes.h"
#include "common/ui/documentos.h"
#include "menu/menu_tree.h"
#include "students/admision_ventanas.h"
#include "students/enrolment/ui/form_mant_alu_x_cur.h"
#include "students/enrolment/ui/form_observacion_retiro.h"
#include "students/enrolment/ui/frm_cam_cur.h"
#include "testkit/a_la_vista.h"
#include "testkit/capturas.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/xlsx_lectura.h"

#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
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
    // A click on a grid's data row (1 is the first), with the keys held down.
    static void pulsaFila(platform::FlexGrid* g, int fila, Qt::KeyboardModifiers teclas = {}, bool doble = false)
    {
        const QModelIndex celda = g->model()->index(fila - g->fixedRows(), 0);
        const QPoint p = g->visualRect(celda).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, teclas, p);
        if (doble)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, teclas, p);
        procesa();
    }
};

TEST_F(RecorridoEstadoCursos, SeColocanAlumnosDespuesDelRegistroDeEsteAnnoYAntesDelDelProximo)
{
    // The school year is 2026, whose initial registration is done; the one of 2027 is not yet.
    cn().execute("SET timestamp = UNIX_TIMESTAMP('2026-11-20 09:00:00')");
    auto* w = qobject_cast<Form_mant_alu_x_cur*>(menu("proc_4", "Form_mant_alu_x_cur"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmb_ano->currentText(), "2026");
    EXPECT_TRUE(w->Btn_Alta_Alu->isEnabled());
    EXPECT_FALSE(w->Btn_agrega_alu->isEnabled());
    EXPECT_FALSE(w->Btn_quita_alu->isEnabled());

    // 6º: the three confirmed pupils without a course; ALVARADO and BUSTOS (who repeats) join 6º B
    // from 20 November with "Alta", each with the next enrolment number of the series.
    elige(w, "Cmb_mod_alu", QStringLiteral("ENSEÑANZA BÁSICA"));
    elige(w, "Cmb_niv_alu", QStringLiteral("6"));
    elige(w, "cmb_jor_alu", QStringLiteral("JORNADA COMPLETA"));
    ASSERT_EQ(columna(w->Grd_alu_sincurso, 0), (QStringList{"ALVARADO", "BUSTOS", "CÁCERES"}));
    elige(w, "Cmb_Let_Cur", QStringLiteral("B"));
    EXPECT_EQ(columna(w->Grd_alu_concurso, 0), QStringList{"HIDALGO"});
    EXPECT_EQ(texto(w, "txt_vac_cur"), "44");
    const QString numeroAntes = uno("SELECT MAX(num_mat) FROM matriculas WHERE anno_mat = 2026 AND cod_ens = '110' "
                                     "AND num_mat REGEXP '^[0-9]+$'");
    w->DTP_FechaAlta->setDate(QDate(2026, 11, 20));
    pulsaFila(w->Grd_alu_sincurso, 1);
    pulsaFila(w->Grd_alu_sincurso, 2, Qt::ShiftModifier);
    // The block is placed from its bottom row up, so BUSTOS takes the first number.
    dialogs->expectMessageExact(QStringLiteral("Alumnos asignados al curso 6º B EB: 2.\nBUSTOS ORELLANA IGNACIO, ALVARADO NÚÑEZ RENATA"));
    pulsa(w, "Btn_Alta_Alu");
    dialogs->verify();
    test::GuardaCaptura(*w, "0a-alta-6b");
    EXPECT_EQ(columna(w->Grd_alu_sincurso, 0), QStringList{"CÁCERES"});
    EXPECT_EQ(columna(w->Grd_alu_concurso, 0), (QStringList{"ALVARADO", "BUSTOS", "HIDALGO"}));
    EXPECT_EQ(texto(w, "txt_vac_cur"), "42");
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT_WS(' ', a.ci_alu, a.let_cur, a.fec_alta, a.fec_ing_curso, a.ind_rep, "
                  "a.fec_cam) ORDER BY a.ci_alu) FROM alu_x_cur a WHERE a.agno = 2026 AND a.ci_alu IN "
                  "('25600101-6', '25600102-4', '25600103-2')"),
              "25600101-6 B 2026-11-20 2026-11-20 2 1111-11-11,25600102-4 B 2026-11-20 2026-11-20 1 1111-11-11")
        << "the repeater is marked so";
    const QStringList numeros = uno("SELECT GROUP_CONCAT(num_mat ORDER BY num_mat) FROM matriculas WHERE anno_mat = 2026 "
                                    "AND ci_alu IN ('25600101-6', '25600102-4')")
                                    .split(QLatin1Char(','));
    ASSERT_EQ(numeros.size(), 2);
    EXPECT_EQ(numeros[0].toInt(), numeroAntes.toInt() + 1);
    EXPECT_EQ(numeros[1].toInt(), numeroAntes.toInt() + 2);
    EXPECT_EQ(numeros[0].size(), 5);
    EXPECT_EQ(uno("SELECT num_mat FROM matriculas WHERE anno_mat = 2026 AND ci_alu = '25600102-4'"), numeros[0]);

    // 2027: before its registration pupils are added to a course. The office opens next year's
    // 5º A in the courses tab (its save), and ARANCIBIA, enrolled for 2027, waits for it.
    data::Curso quinto;
    quinto.clave = {2027, QStringLiteral("110"), 5, QStringLiteral("A")};
    quinto.numSal = QStringLiteral("105");
    quinto.codJor = QStringLiteral("1");
    quinto.vacantes = 45;
    catalogs::AgregaCurso(quinto, QString(), QStringLiteral("JORNADA COMPLETA"), cn());
    elige(w, "cmb_ano", QStringLiteral("2027"));
    EXPECT_TRUE(w->Btn_agrega_alu->isEnabled());
    EXPECT_FALSE(w->Btn_Alta_Alu->isEnabled());
    EXPECT_TRUE(w->Btn_quita_alu->isEnabled());
    elige(w, "Cmb_mod_alu", QStringLiteral("ENSEÑANZA BÁSICA"));
    elige(w, "Cmb_niv_alu", QStringLiteral("5"));
    elige(w, "cmb_jor_alu", QStringLiteral("JORNADA COMPLETA"));
    ASSERT_EQ(columna(w->Grd_alu_sincurso, 3), QStringList{"26410001-1"});
    elige(w, "Cmb_Let_Cur", QStringLiteral("A"));
    EXPECT_EQ(texto(w, "Txt_Alu_Concurso"), "0");
    pulsaFila(w->Grd_alu_sincurso, 1);
    dialogs->expectMessageExact(QStringLiteral("Alumnos asignados al curso 5º A EB: 1.\nARANCIBIA LEÓN ANTONIA"));
    pulsa(w, "Btn_agrega_alu");
    dialogs->verify();
    test::GuardaCaptura(*w, "0b-agregar-5a-2027");
    EXPECT_EQ(texto(w, "Txt_Alu_sincurso"), "0");
    EXPECT_EQ(columna(w->Grd_alu_concurso, 3), QStringList{"26410001-1"});
    EXPECT_EQ(uno("SELECT CONCAT_WS(' ', let_cur, activo_alu, fec_cam) FROM alu_x_cur WHERE ci_alu = '26410001-1' "
                  "AND agno = 2027"),
              "A SI 1111-11-11");
    EXPECT_EQ(uno("SELECT num_mat FROM matriculas WHERE ci_alu = '26410001-1' AND anno_mat = 2027"), "00962")
        << "before the registration no number is drawn";
}

TEST_F(RecorridoEstadoCursos, UnCambioDeCursoSeLlevaLasNotasYCierraLaAsistencia)
{
    cn().execute("SET timestamp = UNIX_TIMESTAMP('2026-11-20 09:00:00')");
    main.showMaximized();  // on the workstation's screen
    procesa();
    auto* w = qobject_cast<frm_cam_cur*>(menu("proc_5", "frm_cam_cur"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmb_agno->currentText(), "2026");
    teclea(w, "txt_ape_cur", QStringLiteral("donoso"));
    procesa();
    ASSERT_EQ(columna(w->Grd_cambiocurso, 0), QStringList{"25600104-0"});
    pulsaFila(w->Grd_cambiocurso, 1, {}, true);
    EXPECT_EQ(texto(w, "txt_ape_cur"), "DONOSO QUIROZ TOMÁS");
    EXPECT_EQ(texto(w, "txt_cur_alu"), "6 A");
    EXPECT_FALSE(w->cmb_agno->isEnabled());
    elige(w, "cmb_nue_cur", QStringLiteral("6 B"));
    EXPECT_EQ(w->dtp_fec_cur->minimumDate(), QDate(2026, 3, 2)) << "the day he entered 6º A";
    w->dtp_fec_cur->setDate(QDate(2026, 5, 4));
    test::GuardaCapturaComoSeVe(*w, "0c-cambio-curso");
    // As the window opens on the screen, the pupil's columns are all in sight and his name whole.
    EXPECT_EQ(test::ColumnasFuera(w->Grd_cambiocurso), 0);
    EXPECT_EQ(test::TextoCortado(w->txt_ape_cur), 0);
    dialogs->expectMessageExact(QStringLiteral("Cambio de curso realizado con éxito\n\nCurso anterior : 6 A ENSEÑANZA BÁSICA\n"
                                               "Curso nuevo    : 6 B ENSEÑANZA BÁSICA"));
    pulsa(w, "Btn_Ace_cur");
    dialogs->verify();
    EXPECT_TRUE(w->cmb_agno->isEnabled());

    // His 6º A row closed on the change's date pointing at 6º B, and one open row there.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT_WS(' ', let_cur, fec_cam, COALESCE(NULLIF(let_cur_new, ''), '-'), fec_ing_curso) "
                  "ORDER BY fec_cam) FROM alu_x_cur WHERE ci_alu = '25600104-0' AND agno = 2026"),
              "B 1111-11-11 - 2026-05-04,A 2026-05-04 B 2026-03-02");
    // Both kinds of grades go with him, each keeping its kind.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT_WS(' ', letra_curso, tipo_eva, cod_eva, TRIM(nota)) ORDER BY tipo_eva, cod_eva) "
                  "FROM notas WHERE ci_alu = '25600104-0' AND agno = 2026"),
              "B 0 0 6558,B 0 1 60,B 1 0 MBB");
    // The attendance of 6º A stays there, no longer active.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT_WS(' ', let_cur, MES_ASIS, ACTIVO_ALU) ORDER BY MES_ASIS) FROM asistencia "
                  "WHERE ci_alu = '25600104-0' AND agno = 2026"),
              "A ABR NO,A MAR NO");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM hist_vitacora_alumno WHERE ci_alu = '25600104-0' AND accion_realizada LIKE "
                  "'%6%A%6%B%'"),
              "1");
}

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
    eligeEnLista(w, "list_nombre", QStringLiteral("DONOSO QUIROZ TOMÁS"), true);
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
    eligeEnLista(w, "list_rut", QStringLiteral("25600104-0"), true);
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

TEST_F(RecorridoEstadoCursos, LasVacantesDeUnNivelSeEditan)
{
    cn().execute("SET timestamp = UNIX_TIMESTAMP('2026-11-20 09:00:00')");
    // Set-up gives the demo administrator the right to edit the vacancies.
    cn().execute("UPDATE usuarios SET permisos_vacantes = '1' WHERE aut_nombre_usuario = 'ADMIN'");
    auto* w = qobject_cast<catalogs::Form_Vacantes*>(menu("vacantes", "Form_Vacantes"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Combo1->currentText(), "2026");
    QStringList niveles;
    for (QLabel* l : w->lbl_lista)
        niveles << l->text();
    const int medio = static_cast<int>(niveles.indexOf(QStringLiteral("1° MEDIO")));
    ASSERT_GE(medio, 0) << niveles.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->txt_lista[medio]->text(), "40");
    w->txt_lista[medio]->setFocus();
    w->txt_lista[medio]->selectAll();
    QTest::keyClicks(w->txt_lista[medio], "42");
    test::GuardaCaptura(*w, "7-vacantes");
    // The save closes the window.
    dialogs->expectMessageExact(QStringLiteral("Vacantes Editadas Satisfactoriamente"));
    pulsa(w, "btnGuardar");
    dialogs->verify();
    EXPECT_EQ(ventana("Form_Vacantes"), nullptr);
    EXPECT_EQ(uno("SELECT vacantes FROM vacantes WHERE cod_ens = '310' AND num_gra = 1 AND agno = 2026"), "42");
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(accion_realizada) FROM hist_vitacora_alumno WHERE accion_realizada LIKE 'El nivel:%'"),
              "El nivel: 1° MEDIO, Año 2026, constaba con: 40 vacantes fueron remplazadas por: 42 vacantes");

    // Opened again, the level shows its new figure.
    auto* otra = qobject_cast<catalogs::Form_Vacantes*>(menu("vacantes", "Form_Vacantes"));
    ASSERT_NE(otra, nullptr);
    EXPECT_EQ(otra->txt_lista[medio]->text(), "42");
}

}  // namespace
}  // namespace kalmeo::students
