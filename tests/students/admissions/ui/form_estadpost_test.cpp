// The statistics frame of Form_EstadPost, offscreen on the private server: the selection as the
// user makes it, the page in the preview (and a second page when the rows do not fit), the bulletin
// written from the run's staging, and a selection left incomplete.

#include "common/conexion.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "platform/ui/printing/recording_surface.h"
#include "students/admissions/ui/form_estadpost.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QGroupBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

class VentanaEstadPost : public ::testing::Test {
protected:
    VentanaEstadPost()
    {
        for (const char* sql : {
                 "INSERT INTO establecimientos (nom_est) VALUES ('Colegio Brisa & Mar')",
                 "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES"
                 " ('110', 'Enseñanza Básica', '2', 3, 'EB')",
                 "INSERT INTO jornadas (cod_jor, des_jor) VALUES ('M', 'MAÑANA'), ('T', 'TARDE')",
                 "INSERT INTO postulantes (ci_alu, nom_alu, sex_alu, cod_ens, num_gra) VALUES"
                 " ('A1', 'Uno', '1', '110', 1), ('A2', 'Dos', '2', '110', 2)",
                 "INSERT INTO postulaciones (ci_alu, cod_jor, vii_hor_eval, anno_pos_alu, viii_sit_fin_alu) VALUES"
                 " ('A1', 'M', '2024-03-04 09:00:00', 2024, 'A'), ('A2', 'T', '2024-03-15 09:00:00', 2024, 'R')",
             })
            db.connection().execute(QString::fromUtf8(sql));
        guardado = common::loginState();
        common::loginState().RutaApp = carpeta.path() + QLatin1Char('/');
        common::ConexionBD = db.shared();
        // The workstation's INI of this test alone: the tests of this suite run at once, and each
        // points the bulletin at its own folder, which goes when its test ends.
        sistemaPrevio = qgetenv("KALMEO_SYSTEM_DIR");
        qputenv("KALMEO_SYSTEM_DIR", carpeta.path().toLocal8Bit());
        common::EscribeIni(QStringLiteral("KALMEO.INI"), QStringLiteral("Estadisticas"), QStringLiteral("CarpetaBoletin"),
                           carpeta.path());
    }
    ~VentanaEstadPost() override
    {
        common::ConexionBD.reset();
        common::loginState() = guardado;
        qputenv("KALMEO_SYSTEM_DIR", sistemaPrevio);
    }

    // Picks year, teaching type and "Todas", and asks for the preview.
    void eligeTodo(Form_EstadPost& w)
    {
        w.cmb_mod_est->setCurrentText(QStringLiteral("Enseñanza Básica"));
        w.cmb_mod_est_Click();
        w.cmb_anho_est->setCurrentText(QStringLiteral("2024"));
        w.cmb_anho_est_Click();
        w.cmb_fechaexa_est->setCurrentIndex(0);
        w.cmb_fechaexa_est_Click();
        w.Opt_destino[1]->click();
    }

    test::TestDatabase db;
    QTemporaryDir carpeta;
    common::LoginState guardado;
    QByteArray sistemaPrevio;
};

TEST_F(VentanaEstadPost, TheRunShowsThePageAndTheBulletinIsWrittenFromItsStaging)
{
    test::ScriptedDialogs cajas;
    Form_EstadPost w;
    w.abreEstadisticas();
    EXPECT_FALSE(w.btn_EnviarxMail->isEnabled());
    EXPECT_FALSE(w.Frame_tipobusqueda->isEnabled());
    ASSERT_GT(w.cmb_printers->count(), 0);  // the PDF file when the system has no printer
    eligeTodo(w);
    EXPECT_EQ(w.cmb_fechaexa_est->count(), 3);  // "Todas" and the two days
    EXPECT_FALSE(w.cmb_printers->isEnabled());
    w.btn_rep_cursos_Click();
    ASSERT_TRUE(w.vistaPrevia());
    const QStringList textos = w.vistaPrevia()->texts();
    EXPECT_TRUE(textos.contains(QStringLiteral("ESTADISTICAS DE INSCRITOS PARA EL AÑO 2024")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Fecha de examen    : 04/03/2024 al 15/03/2024")));
    EXPECT_TRUE(textos.contains(QStringLiteral("TOTALES :")));
    EXPECT_EQ(textos.count(QStringLiteral("Subtotales")), 2);
    EXPECT_TRUE(w.btn_EnviarxMail->isEnabled());

    cajas.expectMessage(QStringLiteral("El boletín quedó en"));
    w.btn_EnviarxMail_Click();
    QFile boletin(QDir(carpeta.path()).filePath(QStringLiteral("Bol_EstIns.htm")));
    ASSERT_TRUE(boletin.open(QIODevice::ReadOnly));
    const QByteArray html = boletin.readAll();
    EXPECT_TRUE(html.contains("Colegio Brisa &amp; Mar"));
    EXPECT_TRUE(html.contains("<p align='left'><font color='#800000'>1 MA\xd1" "ANA</font></td>"));
    EXPECT_TRUE(QFile::exists(QDir(carpeta.path()).filePath(QStringLiteral("correo.cfg"))));

    // Another report recreated the staging file: the bulletin asks for the report again.
    QFile::remove(QDir(carpeta.path()).filePath(QStringLiteral("KalTemp.mdb")));
    cajas.expectMessage(QStringLiteral("Genere el informe nuevamente"));
    w.btn_EnviarxMail_Click();
}

TEST_F(VentanaEstadPost, ANewTeachingTypeAsksForTheYearAgain)
{
    test::ScriptedDialogs cajas;
    Form_EstadPost w;
    w.abreEstadisticas();
    eligeTodo(w);
    w.cmb_mod_est_Click();
    EXPECT_TRUE(w.cmb_anho_est->currentText().isEmpty());
    cajas.expectMessageExact(QStringLiteral("Faltan opciones por seleccionar"));
    w.btn_rep_cursos_Click();
    EXPECT_FALSE(w.btn_EnviarxMail->isEnabled());
}

TEST_F(VentanaEstadPost, RowsThatDoNotFitGoOnToANewPageWithTheirHeads)
{
    db.connection().execute(QStringLiteral("UPDATE codigos_ensenanza SET num_gra_max = '8'"));
    db.connection().execute(QStringLiteral("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('V', 'VESPERTINA'), ('N', 'NOCHE')"));
    test::ScriptedDialogs cajas;
    Form_EstadPost w;
    w.abreEstadisticas();
    eligeTodo(w);
    w.btn_rep_cursos_Click();
    ASSERT_TRUE(w.vistaPrevia());
    EXPECT_EQ(w.vistaPrevia()->pageCount(), 2);
    EXPECT_EQ(w.vistaPrevia()->texts().count(QStringLiteral("ESTADISTICAS DE INSCRITOS PARA EL AÑO 2024")), 2);
    EXPECT_EQ(w.vistaPrevia()->texts().count(QStringLiteral("MATRICULADOS")), 2);
    EXPECT_EQ(w.vistaPrevia()->texts().count(QStringLiteral("Subtotales")), 8);
}

}  // namespace
}  // namespace kalmeo::students
