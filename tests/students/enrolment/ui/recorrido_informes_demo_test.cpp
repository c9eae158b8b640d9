// The enrolment reports and returns walked on the demo campus as its administrator walks them from
// the menus and "Herramientas": the five enrolment reports printed and exported, the rolls listed,
// printed and exported, the lost students found, the five registry files and the sworn declaration
// written, a certificate printed and the SAE list kept. The campus is the demo as set-up fills it:
// its rows and every area's demo step. With KALMEO_CAPTURAS naming a folder, each window and
// printed report is also kept there, to be looked at.

#include "students/enrolment/ui/form_alumnos_patriculados_por_fecha.h"
#include "students/enrolment/ui/form_declaracion_jurada.h"
#include "students/enrolment/ui/form_informes_mat_prox_agno.h"
#include "students/enrolment/ui/form_inscritos_y_matriculados.h"
#include "students/enrolment/ui/form_listado_alumnos.h"
#include "students/enrolment/ui/form_nomina_matriculados.h"
#include "students/enrolment/ui/form_rech.h"
#include "students/enrolment/ui/informes_propios.h"
#include "students/recorrido_demo.h"
#include "testkit/capturas.h"
#include "testkit/pdf_text.h"
#include "testkit/xlsx_lectura.h"

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardPaths>

namespace kalmeo::students {
namespace {

class RecorridoInformesMatricula : public test::RecorridoDemo {
protected:
    RecorridoInformesMatricula()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("KALMEO_UNIDAD_C", unidad.path().toUtf8());
    }
    ~RecorridoInformesMatricula() override
    {
        qunsetenv("KALMEO_UNIDAD_C");
        QStandardPaths::setTestModeEnabled(false);
    }

    // The printed line of a student, its blanks folded ("" when he is not listed).
    static QString filaDe(const QString& texto, const QString& alumno)
    {
        for (const QString& linea : texto.split(QLatin1Char('\n')))
            if (linea.contains(alumno))
                return linea.simplified() + QLatin1Char(' ');
        return {};
    }
    static QStringList cabeceras(const std::map<std::pair<int, int>, test::CeldaXlsx>& hoja)
    {
        QStringList c;
        for (int col = 1; hoja.count({1, col}); ++col)
            c << hoja.at({1, col}).valor;
        return c;
    }
    static QStringList columna(const std::map<std::pair<int, int>, test::CeldaXlsx>& hoja, int col)
    {
        QStringList c;
        for (int fila = 2; hoja.count({fila, 1}); ++fila)
            c << (hoja.count({fila, col}) ? hoja.at({fila, col}).valor : QString());
        return c;
    }

    QTemporaryDir unidad;
};

TEST_F(RecorridoInformesMatricula, CadaInformeDeMatriculasSeImprimeYSeExporta)
{
    auto* w = qobject_cast<Form_Informes_mat_prox_agno*>(desdeMenu("fnza_188", "Form_Informes_mat_prox_agno"));
    ASSERT_NE(w, nullptr);
    // Of each report, a student the demo lists there and what his row shows, and one it leaves out.
    struct Caso {
        const char* agno;
        const char* grupo;
        const char* estado;
        const char* plantilla;
        const char* alumno;
        const char* enFila;
        const char* ausente;
    };
    const Caso casos[] = {
        // The siblings' enrolment fees, both on receipt 1001.
        {"2026", "Nuevos", "Matriculados", "alumnos_nuevos_matriculados.rpt", "ROJAS MUÑOZ TOMÁS IGNACIO", " 1001 ",
         "MORALES RIVAS JOSEFA"},
        {"2026", "Nuevos", "Matriculados", "alumnos_nuevos_matriculados.rpt", "ROJAS MUÑOZ SOFÍA BELÉN", " 1001 ",
         "MORALES RIVAS JOSEFA"},
        // The web applicant whose latest follow-up renounced is no longer current.
        {"2027", "Nuevos", "Postulados", "reporte_matriculas_postulados.rpt", "MORALES RIVAS JOSEFA", "22853333 NO ",
         "ROJAS MUÑOZ"},
        {"2027", "Antiguos", "Matriculados", "reporte_matriculas.rpt", "ARANCIBIA LEÓN ANTONIA", "16410001-4",
         "ROJAS MUÑOZ"},
        {"2027", "Antiguos", "No Matriculados", "reporte_matriculas_nomatriculados.rpt", "ROJAS MUÑOZ TOMÁS IGNACIO",
         "10987654-2", "ARANCIBIA"},
        // The credit balance printed as no debt, the mother's blocked cheque, enrolled again.
        {"2027", "Antiguos", "Todos", "reporte_matriculados_todos_alumnos.rpt", "ARANCIBIA LEÓN ANTONIA",
         " 0 180.000 1 SI", "MORALES RIVAS JOSEFA"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.alumno);
        elige(w, "Cmb_Agno", QString::fromLatin1(c.agno));
        elige(w, "Cmb_who", QString::fromLatin1(c.grupo));
        elige(w, "Cmb_Matr", QString::fromLatin1(c.estado));
        const qsizetype antes = informes.archivos.size();
        pulsa(w, "Command2");
        ASSERT_EQ(informes.archivos.size(), antes + 1);
        EXPECT_TRUE(informes.plantillas.last().endsWith(QString::fromLatin1(c.plantilla)));
        const QString texto = test::pdfText(informes.archivos.last());
        EXPECT_TRUE(filaDe(texto, QString::fromUtf8(c.alumno)).contains(QString::fromUtf8(c.enFila))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QString::fromUtf8(c.ausente)));
        guardaPdf(informes.archivos.last(), QStringLiteral("informe-matriculas-%1").arg(++n));
    }
    captura(w, "informes-matriculas");

    // The continuing students' workbook in both layouts: everyone who owes at least nothing.
    for (const char* estado : {"Todos", "No Matriculados"}) {
        SCOPED_TRACE(estado);
        elige(w, "Cmb_Matr", QString::fromLatin1(estado));
        pulsa(w, "Command2");
        ASSERT_TRUE(w->cmd_exportar_excel->isVisible());
        w->txt_monto->setText(QStringLiteral("0"));
        const QString ruta = carpeta.filePath(QStringLiteral("matriculas-%1.xlsx").arg(QString::fromLatin1(estado)));
        w->cmd_exportar_excel_Click(ruta);
        const auto hoja = test::LeeHojaXlsx(ruta);
        EXPECT_EQ(cabeceras(hoja).size(), QString::fromLatin1(estado) == "Todos" ? 17 : 15);
        const QStringList runs = columna(hoja, 1);
        EXPECT_TRUE(runs.contains(QStringLiteral("22334455-0"))) << runs.join(' ').toStdString();
        EXPECT_EQ(runs.contains(QStringLiteral("26410001-1")), QString::fromLatin1(estado) == "Todos");
        if (QString::fromLatin1(estado) != "Todos")
            continue;
        // The credit balance reads as no debt; the guardian's blocked cheque is hers.
        const int credito = static_cast<int>(runs.indexOf(QStringLiteral("26410001-1")));
        ASSERT_GE(credito, 0) << runs.join(' ').toStdString();
        EXPECT_EQ(columna(hoja, 14).at(credito), "0");
        EXPECT_EQ(columna(hoja, 16).at(credito), "180000");
        EXPECT_EQ(columna(hoja, 17).at(credito), "1");
    }
}

// The enrolment register of the working year, from "Registro de matrículas" > "Informe" on the
// workstation's screen, to its preview.
TEST_F(RecorridoInformesMatricula, ElRegistroDeMatriculaLlegaASuVistaPrevia)
{
    main.showMaximized();
    procesa();
    QWidget* w = desdeMenu("informe", "FormFechas");
    ASSERT_NE(w, nullptr);
    test::GuardaCapturaComoSeVe(*w, "registro-matricula-abierto");
    elige(w, "cmb_mod_reg", QString::fromUtf8("ENSEÑANZA BÁSICA"));
    control<QDateEdit>(w, "dtp_reg_matriculas")->setDate(QDate(2026, 4, 30));
    test::GuardaCapturaComoSeVe(*w, "registro-matricula-elegido");
    pulsa(w, "btn_rep_regmatriculas");
    dialogs->verify();
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_EQ(informes.titulos[0], QString::fromUtf8("Registro de Matrículas"));
    guardaPdf(informes.archivos[0], QStringLiteral("registro-matricula"));
    const QString texto = test::pdfText(informes.archivos[0]);
    // A sex stored as its code reads as the letters the other rows show.
    EXPECT_TRUE(filaDe(texto, QString::fromUtf8("CARRASCO LEÓN AMARO")).contains(QString::fromUtf8("AMARO M 02/05/2014")))
        << texto.toStdString();
    // The longest name stays in its column, on its row.
    EXPECT_TRUE(filaDe(texto, QString::fromUtf8("DE LA FUENTE ECHEVERRÍA"))
                    .contains(QString::fromUtf8("MARÍA JOSEFINA DEL CARMEN F 30/09/2019")))
        << texto.toStdString();
}

TEST_F(RecorridoInformesMatricula, LasNominasSeListanImprimenYExportan)
{
    // The lost student of 2025, from "Herramientas".
    QWidget* perdidos = desdeMenu("Herramienta_Form_AluPer", "Form_AluPer");
    ASSERT_NE(perdidos, nullptr);
    pulsa(perdidos, "BtnBusPer");
    platform::FlexGrid* g = control<platform::FlexGrid>(perdidos, "MSFlexGrid1");
    ASSERT_GE(g->rows(), 3);
    QStringList runs;
    for (int r = 1; r < g->rows(); ++r)
        runs << g->textMatrix(r, 2);
    EXPECT_TRUE(runs.contains(QStringLiteral("25390001-6"))) << runs.join(' ').toStdString();
    captura(perdidos, "alumnos-perdidos");

    // The registered and enrolled control, from "Herramientas".
    auto* inscritos = qobject_cast<Form_inscritos_y_matriculados*>(
        desdeMenu("Abre_Form_inscritos_y_matriculados", "Form_inscritos_y_matriculados"));
    ASSERT_NE(inscritos, nullptr);
    {
        test::InformePropioEnPdf informe(inscritos->CrystalReport1, carpeta.path());
        inscritos->cb_agno->setCurrentText(QStringLiteral("2026"));
        pulsa(inscritos, "Command1");
        ASSERT_EQ(informe.textos.size(), 1);
        EXPECT_TRUE(informe.textos[0].contains(QStringLiteral("Control de inscritos y matriculados")));
    }

    // A course's list.
    auto* lista = qobject_cast<Form_Listado_Alumnos*>(desdeMenu("informes_13", "Form_Listado_Alumnos"));
    ASSERT_NE(lista, nullptr);
    {
        test::InformePropioEnPdf informe(lista->cr, carpeta.path());
        elige(lista, "IC_Agno", QStringLiteral("2026"));
        elige(lista, "IC_Ensenanza", QStringLiteral("ENSEÑANZA BÁSICA"));
        elige(lista, "IC_Nivel", QStringLiteral("1"));
        elige(lista, "IC_Letra", QStringLiteral("A"));
        pulsa(lista, "cmd_Imprimir");
        ASSERT_EQ(informe.textos.size(), 1);
        EXPECT_TRUE(informe.textos[0].contains(QStringLiteral("ROJAS MUÑOZ TOMÁS IGNACIO"))) << informe.textos[0].toStdString();
    }

    // The students enrolled over the demo's enrolment season, listed and exported.
    auto* porFecha =
        qobject_cast<Form_alumnos_patriculados_por_fecha*>(desdeMenu("alumnos_matriculados", "Form_alumnos_patriculados_por_fecha"));
    ASSERT_NE(porFecha, nullptr);
    porFecha->dtp_desde->setDate({2025, 10, 1});
    porFecha->dtp_hasta->setDate({2026, 4, 30});
    pulsa(porFecha, "Command1");
    platform::FlexGrid* fechas = control<platform::FlexGrid>(porFecha, "MSFlexGrid1");
    ASSERT_GE(fechas->rows(), 2);
    EXPECT_FALSE(fechas->textMatrix(1, 1).isEmpty());
    captura(porFecha, "matriculados-por-fecha");
    const QString rutaFechas = carpeta.filePath(QStringLiteral("por_fecha.xlsx"));
    porFecha->Command2_Click(rutaFechas);
    EXPECT_EQ(test::LeeHojaXlsx(rutaFechas).at({1, 1}).valor, "CI_ALU");

    // The roll of enrolled students with what each guardian pays.
    auto* nomina = qobject_cast<Form_nomina_matriculados*>(desdeMenu("fnza_nomina", "Form_nomina_matriculados"));
    ASSERT_NE(nomina, nullptr);
    nomina->cb_agno->setCurrentText(QStringLiteral("2026"));
    pulsa(nomina, "cmd_listar");
    platform::FlexGrid* filas = control<platform::FlexGrid>(nomina, "MSFlexGrid1");
    ASSERT_GE(filas->rows(), 3);
    QStringList alumnos;
    for (int r = 1; r < filas->rows(); ++r)
        alumnos << filas->textMatrix(r, 3);
    EXPECT_TRUE(alumnos.contains(QStringLiteral("22334466-6"))) << alumnos.join(' ').toStdString();
    captura(nomina, "nomina-matriculados");
    const QString rutaNomina = carpeta.filePath(QStringLiteral("nomina.xlsx"));
    nomina->Exportar_Click(rutaNomina);
    const auto hoja = test::LeeHojaXlsx(rutaNomina);
    EXPECT_EQ(hoja.at({1, 1}).valor, "RUT_APO");
    EXPECT_EQ(hoja.at({2, 8}).tipo, "n") << "the date column holds dates";
}

TEST_F(RecorridoInformesMatricula, LosArchivosDelRegistroYLaDeclaracionSeEscribenYElCertificadoSeImprime)
{
    // The registry's five files, into the year's folder the command opens.
    auto* rech = [&] {
        QAction* a = main.findChild<QAction*>(QStringLiteral("AbreRegistroEstudiantes"));
        EXPECT_NE(a, nullptr);
        if (a)
            a->trigger();
        procesa();
        return qobject_cast<Form_Rech*>(ventana("Form_Rech"));
    }();
    ASSERT_NE(rech, nullptr);
    elige(rech, "Cmb_anho", QStringLiteral("2026"));
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessageExact(QStringLiteral("Fin del Proceso"));
        pulsa(rech, "Btn_Ace_rech");
    }
    const QString resumen = control<QPlainTextEdit>(rech, "Resumen")->toPlainText();
    EXPECT_FALSE(resumen.contains(QStringLiteral("Fallo"))) << resumen.toStdString();
    const QStringList archivos = QDir(rech->carpetaSalida()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(archivos.size(), 5) << archivos.join(' ').toStdString() << "\n" << resumen.toStdString();
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(archivos[k].endsWith(QStringLiteral("_%1.txt").arg(21 + k))) << archivos[k].toStdString();
    captura(rech, "registro-estudiantes");

    // The sworn declaration of the year, whose attendance edge the demo holds.
    auto* dj = qobject_cast<Frm_declaracion_jurada*>(desdeMenu("fnza_51", "Frm_declaracion_jurada"));
    ASSERT_NE(dj, nullptr);
    dj->cmb_agno->setCurrentText(QStringLiteral("2026"));
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessageExact(QStringLiteral("El archivo fue generado exitosamente"));
        pulsa(dj, "cmd_generar");
    }
    QFile declaracion(dj->ultimoArchivo);
    ASSERT_TRUE(declaracion.open(QIODevice::ReadOnly)) << dj->ultimoArchivo.toStdString();
    const QByteArray lineas = declaracion.readAll();
    EXPECT_TRUE(lineas.contains(";253900024;S\r\n")) << "85 % attends";
    EXPECT_TRUE(lineas.contains(";253900032;N\r\n")) << "84.99 % does not";
    EXPECT_TRUE(QFileInfo::exists(dj->ultimoArchivo.chopped(4) + QStringLiteral(".xlsx")));

    // A certificate of that year, found by RUN, numbered as stored.
    auto* certificado = qobject_cast<Form_dj*>(desdeMenu("fnza_52", "Form_dj"));
    ASSERT_NE(certificado, nullptr);
    test::InformePropioEnPdf impreso(certificado->cr_dj, carpeta.path());
    certificado->cb_agno->setCurrentText(QStringLiteral("2026"));
    teclea(certificado, "txt_RutBusqueda", QStringLiteral("25390002"));
    (void)QTest::qWaitFor([&] { return certificado->lst_Rut->count() > 0; }, 5000);  // the search runs when the typing pauses
    procesa();
    ASSERT_EQ(certificado->lst_Rut->count(), 1);
    emit certificado->lst_Rut->itemDoubleClicked(certificado->lst_Rut->item(0));
    procesa();
    EXPECT_EQ(certificado->txt_NombreCompleto->text(), "IBÁÑEZ SOTO RENATA");
    pulsa(certificado, "cmd_imprimir");
    ASSERT_EQ(impreso.textos.size(), 1);
    const QString numero = uno("SELECT MAX(nro_certificado) FROM fnza_dj WHERE nombre = 'IBÁÑEZ SOTO RENATA'");
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_TRUE(impreso.textos[0].contains(QStringLiteral("Certificado Nº ") + numero)) << impreso.textos[0].toStdString();
    captura(certificado, "certificado");
}

TEST_F(RecorridoInformesMatricula, LaListaSaeSeMantiene)
{
    QWidget* w = desdeMenu("Herramienta_Form_IngresoSae", "Form_IngresoSae");
    ASSERT_NE(w, nullptr);
    platform::FlexGrid* g = control<platform::FlexGrid>(w, "grid_talleres");
    ASSERT_GE(g->rows(), 2);
    EXPECT_EQ(g->textMatrix(1, 0), "25390001-6") << "the demo's blocked student";
    auto* anno = w->findChild<QLineEdit*>(QStringLiteral("TxtAño"));
    ASSERT_NE(anno, nullptr);

    // A new student added, then his year changed, then removed.
    pulsa(w, "btn_nuevo");
    teclea(w, "TxtRutAlumno", QStringLiteral("25390003-2"));
    control<QLineEdit>(w, "cl_nombre")->setText(QStringLiteral("QUINTANA ÑANCO SOFÍA"));
    control<QLineEdit>(w, "TxtCurso")->setText(QStringLiteral("4 BASICO"));
    anno->setText(QStringLiteral("2027"));
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessageExact(QStringLiteral("Registro ingresado  con exito"));
        pulsa(w, "btn_grabar");
    }
    EXPECT_EQ(uno("SELECT AGNO FROM fnza_sae WHERE CI_ALU = '25390003-2'"), "2027");
    teclea(w, "TxtRutAlumno", QStringLiteral("25390003-2"));
    procesa();
    EXPECT_EQ(control<QLineEdit>(w, "cl_nombre")->text(), "QUINTANA ÑANCO SOFÍA");
    anno->setText(QStringLiteral("2028"));
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessage(QStringLiteral("con exito"));
        pulsa(w, "btn_grabar");
    }
    EXPECT_EQ(uno("SELECT AGNO FROM fnza_sae WHERE CI_ALU = '25390003-2'"), "2028");
    captura(w, "lista-sae");
    teclea(w, "TxtRutAlumno", QStringLiteral("25390003-2"));
    procesa();
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessage(QStringLiteral("Esta seguro que desea eliminar Alumno 25390003-2"), platform::Answer::Yes);
        cajas.expectMessage(QString());
        pulsa(w, "btn_eliminar");
    }
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_sae WHERE CI_ALU = '25390003-2'"), "0");
}

}  // namespace
}  // namespace kalmeo::students
