// The admission statistics walked on the demo campus from their menus as its administrator walks
// them: the statistics previewed and printed and their bulletin written, which opens the mail
// settings; the register of applicants, a ranking and the older siblings printed; and from
// "Herramientas" the vacancy projection calculated in each scenario, a level's courses edited and
// the projection printed. The campus is the demo as set-up fills it (its Capac.dat too). With
// KALMEO_CAPTURAS naming a folder, each window and printed report is also kept there.

#include "common/ini.h"
#include "platform/paths.h"
#include "platform/ui/printing/recording_surface.h"
#include "students/admissions/demo_capacidades.h"
#include "students/admissions/ui/form_estadpost.h"
#include "students/admissions/ui/form_proyec_vac.h"
#include "students/admissions/ui/frames_estadpost.h"
#include "students/recorrido_demo.h"
#include "testkit/pdf_text.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStandardPaths>

namespace kalmeo::students {
namespace {

class RecorridoEstadisticas : public test::RecorridoDemo {
protected:
    RecorridoEstadisticas()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The workstation's folder of this test alone: the projection's Capac.dat and the
        // bulletin's settings live there.
        sistemaPrevio = qgetenv("KALMEO_SYSTEM_DIR");
        qputenv("KALMEO_SYSTEM_DIR", sistema.path().toLocal8Bit());
        EXPECT_TRUE(EscribeCapacDemo(platform::systemFolder()));
        common::EscribeIni(QStringLiteral("KALMEO.INI"), QStringLiteral("Estadisticas"),
                           QStringLiteral("CarpetaBoletin"), carpeta.path());
    }
    ~RecorridoEstadisticas() override
    {
        qputenv("KALMEO_SYSTEM_DIR", sistemaPrevio);
        QStandardPaths::setTestModeEnabled(false);
    }

    // The last report the windows started, as text, kept when pictures are asked for.
    QString ultimoInforme(const char* nombre)
    {
        if (informes.archivos.isEmpty())
            return {};
        guardaPdf(informes.archivos.last(), QString::fromLatin1(nombre));
        return test::pdfText(informes.archivos.last());
    }

    QTemporaryDir sistema;
    QByteArray sistemaPrevio;
};

TEST_F(RecorridoEstadisticas, LasEstadisticasSeVenSeImprimenYSuBoletinAbreElCorreo)
{
    auto* w = qobject_cast<Form_EstadPost*>(desdeMenu("informes_92", "Form_EstadPost"));
    ASSERT_NE(w, nullptr);
    w->cmb_mod_est->setCurrentText(QStringLiteral("ENSEÑANZA BÁSICA"));
    w->cmb_mod_est_Click();
    w->cmb_anho_est->setCurrentText(QStringLiteral("2026"));
    w->cmb_anho_est_Click();
    // "Todas" and the demo's exam days; the zero date is no day of its own.
    QStringList dias;
    for (int i = 0; i < w->cmb_fechaexa_est->count(); ++i)
        dias << w->cmb_fechaexa_est->itemText(i);
    EXPECT_GE(dias.size(), 3) << dias.join(' ').toStdString();
    for (const QString& d : dias)
        EXPECT_FALSE(d.startsWith(QStringLiteral("0000"))) << d.toStdString();
    w->cmb_fechaexa_est->setCurrentIndex(0);
    w->cmb_fechaexa_est_Click();

    // On screen: both sexes and both shifts of the demo's applications.
    w->Opt_destino[1]->click();
    w->btn_rep_cursos_Click();
    ASSERT_TRUE(w->vistaPrevia());
    const QStringList textos = w->vistaPrevia()->texts();
    EXPECT_TRUE(textos.contains(QStringLiteral("ESTADISTICAS DE INSCRITOS PARA EL AÑO 2026"))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("TOTALES :")));
    EXPECT_TRUE(textos.join('|').contains(QStringLiteral("MAÑANA")));
    EXPECT_TRUE(textos.join('|').contains(QStringLiteral("TARDE")));
    captura(w, "estadisticas");

    // On the printer the workstation has (the PDF file where it has none).
    w->Opt_destino[0]->click();
    ASSERT_GT(w->cmb_printers->count(), 0);
    const int pdf = w->cmb_printers->findText(QString::fromLatin1(kImpresoraPdf));
    ASSERT_GE(pdf, 0) << "the PDF file is offered where the workstation has no printer";
    w->cmb_printers->setCurrentIndex(pdf);
    dialogs->expectMessageExact(QStringLiteral("Proceso de impresión OK"));
    w->btn_rep_cursos_Click();
    dialogs->verify();
    const QString impreso = QDir(carpeta.path()).filePath(QStringLiteral("Estadisticas_postulacion.pdf"));
    ASSERT_TRUE(QFile::exists(impreso));
    EXPECT_TRUE(test::pdfText(impreso).contains(QStringLiteral("ESTADISTICAS DE INSCRITOS")));
    guardaPdf(impreso, QStringLiteral("estadisticas-impresas"));

    // The bulletin: written, said where, and the mail settings open.
    ASSERT_TRUE(w->btn_EnviarxMail->isEnabled());
    dialogs->expectMessage(QStringLiteral("El boletín quedó en"));
    w->btn_EnviarxMail_Click();
    dialogs->verify();
    QFile boletin(QDir(carpeta.path()).filePath(QStringLiteral("Bol_EstIns.htm")));
    ASSERT_TRUE(boletin.open(QIODevice::ReadOnly));
    EXPECT_TRUE(boletin.readAll().contains("COLEGIO ARDESSA BRISAL"));
    procesa();
    EXPECT_NE(ventana("Config"), nullptr);
    captura(ventana("Config"), "configuracion-correo");
}

TEST_F(RecorridoEstadisticas, ElRegistroUnRankingYLosHermanosMayoresSeImprimen)
{
    // The register: the accepted of 2026, then the enrolled.
    auto* registro = qobject_cast<frame_postulantes*>(desdeMenu("informes_91", "Form_EstadPost"));
    ASSERT_NE(registro, nullptr);
    registro->cmb_mod_reg->setCurrentText(QStringLiteral("ENSEÑANZA BÁSICA"));
    registro->cmb_mod_reg_Click();
    registro->cmb_anho_reg->setCurrentText(QStringLiteral("2026"));
    registro->cmb_anho_reg_Click();
    registro->chk_todos_niveles_reg->click();
    registro->cmb_jor_reg->setCurrentText(QStringLiteral("Todas"));
    registro->cmb_fechaexa_reg->setCurrentIndex(0);
    registro->Opt_tipopostulante[0]->click();
    registro->btn_gen_reporte_Click();
    procesa();
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_TRUE(informes.plantillas.last().endsWith(QStringLiteral("postulantes.rpt")));
    QString texto = ultimoInforme("registro-aceptados");
    EXPECT_TRUE(texto.contains(QStringLiteral("26380001-K"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("26380004-4"))) << "failed";
    registro->Opt_tipopostulante[6]->click();
    registro->btn_gen_reporte_Click();
    procesa();
    ASSERT_EQ(informes.archivos.size(), 2);
    EXPECT_TRUE(informes.plantillas.last().endsWith(QStringLiteral("postulantesmat.rpt")));
    texto = ultimoInforme("registro-matriculados");
    EXPECT_TRUE(texto.contains(QStringLiteral("26380010-9"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("26380007-9"))) << "accepted, not enrolled";
    captura(registro, "registro-postulantes");
    registro->close();
    procesa();

    // The ranking of 2026's averages, every course of secondary, on screen.
    auto* ranking = qobject_cast<Frame_ranking*>(desdeMenu("informes_22", "Form_EstadPost"));
    ASSERT_NE(ranking, nullptr);
    ranking->cb_agno->setCurrentText(QStringLiteral("2026"));
    ranking->cmd_mod_rank->setCurrentText(QStringLiteral("ENSEÑANZA MEDIA H-C"));
    ranking->cmd_mod_rank_Click();
    ASSERT_GT(ranking->lst_cursos_rank->count(), 0);
    ranking->chk_todos_rank->click();
    ranking->cmb_per_rank->setCurrentIndex(0);
    const qsizetype antes = informes.archivos.size();
    ranking->btn_gen_rep_rank_Click();
    procesa();
    ASSERT_GT(informes.archivos.size(), antes);
    EXPECT_TRUE(informes.plantillas.last().endsWith(QStringLiteral("SelRanking.rpt")));
    texto = ultimoInforme("ranking");
    EXPECT_TRUE(texto.contains(QLatin1Char(','))) << "averages with the decimal comma: " << texto.toStdString();
    captura(ranking, "ranking");
    ranking->close();
    procesa();

    // The older siblings of every course of basic.
    auto* hermanos = qobject_cast<Frame_HMayores*>(desdeMenu("informes_129", "Form_EstadPost"));
    ASSERT_NE(hermanos, nullptr);
    hermanos->cmb_mod_cob->setCurrentText(QStringLiteral("ENSEÑANZA BÁSICA"));
    hermanos->cmb_mod_cob_Click();
    hermanos->chk_todos_cob->click();
    hermanos->Btn_Generar_Listado_Click();
    EXPECT_FALSE(hermanos->Grd_Apod_Cob->textMatrix(1, 2).isEmpty()) << "a family with siblings";
    captura(hermanos, "hermanos-mayores");
    ASSERT_TRUE(hermanos->btn_impri_HM->isEnabled());
    hermanos->btn_impri_HM_Click();
    procesa();
    EXPECT_TRUE(informes.plantillas.last().endsWith(QStringLiteral("hmnosmay.rpt")));
    texto = ultimoInforme("hermanos-mayores");
    EXPECT_TRUE(texto.contains(hermanos->Grd_Apod_Cob->textMatrix(1, 2).simplified().section(QLatin1Char(' '), 0, 0)))
        << texto.toStdString();
}

TEST_F(RecorridoEstadisticas, LaProyeccionCalculaCadaEscenarioTomaUnaEdicionEImprime)
{
    QWidget* fechas = desdeMenu("Herramienta_FormFechas_vacantes", "FormFechas");
    ASSERT_NE(fechas, nullptr);
    const QString titulos[] = {QStringLiteral("Vacantes Proyectadas"), QStringLiteral("Vacantes Reales"),
                               QStringLiteral("Vacantes Finales")};
    for (int escenario = 0; escenario < 3; ++escenario) {
        SCOPED_TRACE(escenario + 1);
        control<QRadioButton>(fechas, QStringLiteral("Opt_vacantes_%1").arg(escenario).toLatin1().constData())->click();
        pulsa(fechas, "btn_acep_vacantes");
        auto* w = qobject_cast<Form_Proyec_Vac*>(ventana("Form_Proyec_Vac"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Frame_proyec->title(), titulos[escenario]);
        w->cmb_mod_proy->setCurrentText(QStringLiteral("ENSEÑANZA BÁSICA"));
        w->cmb_mod_proy_Click();
        EXPECT_EQ(w->txt_autoriz[0]->text(), QStringLiteral("23")) << "the demo's Capac.dat";
        EXPECT_EQ(w->txt_autoriz[1]->text(), QStringLiteral("22"));
        w->cmb_jor_proy->setCurrentIndex(w->cmb_jor_proy->findText(QStringLiteral("JORNADA COMPLETA")));
        w->txt_alu_cur->setText(QStringLiteral("45"));
        w->btn_calc_proy_Click();
        procesa();
        ASSERT_TRUE(w->btn_gen_rep->isEnabled());
        EXPECT_FALSE(w->txt_actuales[0]->text().isEmpty());
        captura(w, QStringLiteral("proyeccion-%1").arg(escenario + 1).toLatin1().constData());

        if (escenario == 0) {
            // First grade's courses edited to three, then printed.
            w->Grd_proyec_Click(2, 12);
            ASSERT_FALSE(w->frame_ncursos->isHidden());
            w->txt_ncursos->setText(QStringLiteral("3"));
            w->btn_acep_cursos_Click();
            EXPECT_EQ(w->Grd_proyec->textMatrix(2, 12), QStringLiteral("3  Editado"));
            EXPECT_EQ(w->Grd_proyec->textMatrix(2, 13), QStringLiteral("135"));
        }
        const qsizetype antes = informes.archivos.size();
        w->btn_gen_rep_Click();
        procesa();
        ASSERT_EQ(informes.archivos.size(), antes + 1);
        EXPECT_TRUE(informes.plantillas.last().endsWith(QStringLiteral("Proyec_vac.rpt")));
        const QString texto = ultimoInforme(QStringLiteral("proyeccion-%1").arg(escenario + 1).toLatin1().constData());
        EXPECT_TRUE(texto.contains(QStringLiteral("2027"))) << texto.toStdString();
        if (escenario == 0) {
            EXPECT_TRUE(texto.contains(QStringLiteral("Editado"))) << texto.toStdString();
        }
    }
}

}  // namespace
}  // namespace kalmeo::students
