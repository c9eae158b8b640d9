// The attendance reports walked on the demo campus from "&Informes" > "Asistencia" as its
// administrator walks them on the workstation's screen: a day's listing by course and its workbook,
// and the month's attendance percentages to their workbook. With KALMEO_CAPTURAS naming a folder,
// each window is also kept there as a picture, and each workbook as the file opened.

#include "common/ui/centrado.h"
#include "common/ui/documentos.h"
#include "platform/ui/grid.h"
#include "students/recorrido_demo.h"
#include "testkit/a_la_vista.h"
#include "testkit/capturas.h"
#include "testkit/env_scope.h"
#include "testkit/xlsx_lectura.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace kalmeo::attendance {
namespace {

class RecorridoAsistencia : public test::RecorridoDemo {
protected:
    RecorridoAsistencia()
    {
        common::setAbreDocumento([this](const QString& ruta) {
            abiertos << ruta;
            return true;
        });
        main.showMaximized();  // on the workstation's screen
        procesa();
    }
    ~RecorridoAsistencia() override
    {
        common::setAbreDocumento({});
    }
    static void foto(QWidget* w, const char* nombre)
    {
        if (w)
            test::GuardaCapturaComoSeVe(*w, nombre);
    }
    QTemporaryDir casa;
    test::EnvScope documentos{"HOME", casa.path()};  // the workbooks go to the user's documents folder
    QStringList abiertos;
};

TEST_F(RecorridoAsistencia, ElListadoDeUnDiaYSuLibro)
{
    QWidget* w = desdeMenu("asistencia", "Form_alumnos_asistencia");
    ASSERT_NE(w, nullptr);
    foto(w, "asistencia-dia-abierto");
    control<QDateEdit>(w, "DTP_fecha")->setDate(QDate(2026, 3, 10));
    pulsa(w, "Command1");
    foto(w, "asistencia-dia-listado");
    auto* g = control<platform::FlexGrid>(w, "MSFlexGrid1");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->rows(), 36) << "the heading and the year's 35 courses (the enquiry windows' pupil's 6º Q and the "
                               "payments-by-course P courses among them)";
    EXPECT_EQ(g->textMatrix(4, 3), QString::fromUtf8("ENSEÑANZA BÁSICA"));
    EXPECT_EQ(g->textMatrix(4, 4), "1");  // 1º A: one absent, three present
    EXPECT_EQ(g->textMatrix(4, 5), "3");
    // The listing is in sight: every column, and every row the work area has room for.
    EXPECT_EQ(test::ColumnasFuera(g), 0);
    QWidget* marco = w->parentWidget();
    if (test::FilasFuera(g) > 0)
        EXPECT_GE(marco->height(), marco->parentWidget()->height()) << "rows hidden while the work area has room";

    pulsa(w, "Command2");
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(QFileInfo(abiertos[0]).fileName().startsWith("Informe Asistencia ")) << abiertos[0].toStdString();
    const auto hoja = test::LeeHojaXlsx(abiertos[0]);
    EXPECT_EQ(hoja.at({1, 1}).valor, "GRADO");
    EXPECT_EQ(hoja.at({5, 3}).valor, QString::fromUtf8("ENSEÑANZA BÁSICA"));
    EXPECT_EQ(hoja.at({5, 4}).valor, "1");
}

TEST_F(RecorridoAsistencia, ElInformeDelMesLlegaASuLibro)
{
    QWidget* w = desdeMenu("informe_asistencia", "Form_informe_asistencia");
    ASSERT_NE(w, nullptr);
    foto(w, "asistencia-mes-abierto");
    EXPECT_EQ(common::TituloSinSitio(qobject_cast<QMdiSubWindow*>(w->parentWidget())), 0) << "a small window shows its title";
    elige(w, "cb_agno", QStringLiteral("2026"));
    elige(w, "cb_mes", QStringLiteral("MARZO"));
    pulsa(w, "Command1");
    foto(w, "asistencia-mes-exportado");
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(QFileInfo(abiertos[0]).fileName().startsWith("Informe de asistencia ")) << abiertos[0].toStdString();
    const auto hoja = test::LeeHojaXlsx(abiertos[0]);
    QStringList cabecera, matias;
    for (int c = 1; c <= 7; ++c)
        cabecera << (hoja.count({1, c}) ? hoja.at({1, c}).valor : QString());
    EXPECT_EQ(cabecera, (QStringList{"Nivel", "Curso", "Rut. Alu.", "Alumno", "Dias Trabajados", "Dias Asistidos",
                                     "Porcentaje"}));
    for (int f = 2; hoja.count({f, 1}); ++f)
        if (hoja.count({f, 3}) && hoja.at({f, 3}).valor == "25220100-9")
            for (int c = 1; c <= 6; ++c)
                matias << hoja.at({f, c}).valor;
    EXPECT_EQ(matias, (QStringList{"Basico", "1 A", "25220100-9", QString::fromUtf8("GONZÁLEZ MUÑOZ MATÍAS IGNACIO"),
                                   "22", "20"}));
}

// A negative annotation for a pupil of 1º A, from "Registrar Anotaciones y Situaciones
// Disciplinarias": the course listed with its counts, the pupil's row picked, "Nueva", the type and
// the comment, "Grabar"; the list counts it.
TEST_F(RecorridoAsistencia, UnaAnotacionSeRegistraYElListadoLaCuenta)
{
    QWidget* w = desdeMenu("anotaciones", "Form_observaciones");
    ASSERT_NE(w, nullptr);
    foto(w, "anotacion-abierta");
    elige(w, "IC_Agno", QStringLiteral("2026"));
    elige(w, "IC_Ensenanza", QString::fromUtf8("ENSEÑANZA BÁSICA"));
    elige(w, "IC_Nivel", QStringLiteral("1"));
    elige(w, "IC_Letra", QStringLiteral("A"));
    pulsa(w, "Command1");
    foto(w, "anotacion-listado");
    auto* g = control<platform::FlexGrid>(w, "MSFlexGrid1");
    ASSERT_NE(g, nullptr);
    ASSERT_GE(g->rows(), 2);
    ASSERT_EQ(g->textMatrix(1, 2), "24100648-4");
    // The counts of each kind are in sight beside the names.
    EXPECT_EQ(test::ColumnasFuera(g), 0);

    pulsaCelda(g, 1, 1);
    pulsa(w, "cmdEdSectores");  // Nueva
    foto(w, "anotacion-entrada");
    // The entry shows the pupil whole and its own labels, and leaves the listing rows of its own.
    for (const char* caja : {"txt_rut", "txt_nombre"})
        EXPECT_EQ(test::TextoCortado(control<QLineEdit>(w, caja)), 0) << caja;
    for (QLabel* l : control(w, "Frame_agregar")->findChildren<QLabel*>())
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
    EXPECT_GE(g->viewport()->height(), 3 * g->verticalHeader()->sectionSize(0)) << "three rows of the listing";
    elige(w, "cb_observacion", QStringLiteral("1 - Anotaciones Negativas"));
    escribe(control(w, "txt_observacion"), QStringLiteral("Interrumpe la clase de lenguaje"));
    foto(w, "anotacion-escrita");
    pulsa(w, "cmd_grabar");
    dialogs->verify();
    foto(w, "anotacion-grabada");
    EXPECT_TRUE(control(w, "Frame_agregar")->isHidden());
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', agno, cod_tip_obs, observacion) FROM observaciones WHERE ci_alu = '24100648-4'"),
              "2026|1|Interrumpe la clase de lenguaje");
    EXPECT_EQ(g->textMatrix(1, 4), "1") << "A. NEG.";
}

}  // namespace
}  // namespace kalmeo::attendance
