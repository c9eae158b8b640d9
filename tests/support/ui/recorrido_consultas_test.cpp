// The enquiry windows walked on the demo campus from "&Consultas" at the workstation's 1366 by 768,
// as the office walks them: a student found by name and by RUN and her record read page by page, her
// guardian opened from her record and her back from the guardian, and her mother found in the parents'
// window with her children. Each page is read as it shows: no text cut, no grid wider than its page.
// With KALMEO_CAPTURAS naming a folder, the screen is kept there at each step.

#include "finance/recorrido_en_pantalla.h"
#include "platform/ui/grid.h"
#include "testkit/a_la_vista.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace kalmeo::support {
namespace {

class RecorridoConsultas : public test::RecorridoEnPantalla {
protected:
    // The page shown, read as the user reads it: its texts and its grids' cells whole.
    void leePagina(QWidget* w, int pagina, const char* foto)
    {
        auto* paginas = control<QTabWidget>(w, "sst_Busqueda");
        ASSERT_NE(paginas, nullptr);
        paginas->setCurrentIndex(pagina);
        pantalla(foto);
        SCOPED_TRACE(foto);
        EXPECT_EQ(cortados(w), QStringList());
        EXPECT_EQ(columnasCortadas(w), QStringList());
        // Every column of the page's grids without scrolling sideways: the screen has the room.
        for (auto* g : paginas->currentWidget()->findChildren<platform::FlexGrid*>())
            EXPECT_EQ(test::ColumnasFuera(g), 0) << g->objectName().toStdString();
    }
    // Typed key by key, as the search runs at each one; the drop list opens just under its box.
    static void busca(QWidget* w, const char* caja, const char* lista, const char* texto)
    {
        auto* c = control<QLineEdit>(w, caja);
        auto* l = control<QListWidget>(w, lista);
        ASSERT_TRUE(c && l);
        c->setFocus(Qt::MouseFocusReason);
        escribe(c, QString::fromUtf8(texto));
        procesa();
        ASSERT_TRUE(l->isVisible()) << lista;
        EXPECT_EQ(l->geometry().topLeft(), c->mapTo(w, QPoint(0, c->height()))) << lista;
    }
    // An entry of a drop list double-clicked where it shows.
    static void eligeFila(QWidget* w, const char* lista, int fila)
    {
        auto* l = control<QListWidget>(w, lista);
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(l->isVisible()) << lista;
        ASSERT_LT(fila, l->count()) << lista;
        const QPoint p = l->visualItemRect(l->item(fila)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
        procesa();
    }
    // What the windows said along the way, to be read with the shots.
    void mensajes() const
    {
        for (const auto& m : dialogs->messages())
            std::cerr << "MENSAJE: " << m.text.toStdString() << "\n";
    }
    static void dobleCelda(platform::FlexGrid* g, int fila, int columna)
    {
        const QModelIndex i = g->model()->index(fila - g->fixedRows(), columna - g->fixedCols());
        const QPoint p = g->visualRect(i).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
        procesa();
    }
};

// "Consultas" > "Alumnos": the student by name, then by RUN, her record page by page; "Ver
// Apoderado" to her mother's window, and from the mother's students back to her.
TEST_F(RecorridoConsultas, ElAlumnoPorNombreYPorRunSuFichaYSuApoderado)
{
    QWidget* w = desdeMenu("Hrm_1", "Form_ConsultaGral");
    ASSERT_NE(w, nullptr);
    pantalla("consultas-alumno-abierta");
    EXPECT_EQ(cortados(w), QStringList());

    busca(w, "txt_NombreCompleto", "lst_Alumnos", "fuentes ortiz");
    auto* nombres = control<QListWidget>(w, "lst_Alumnos");
    ASSERT_NE(nombres, nullptr);
    ASSERT_EQ(nombres->count(), 2) << "the demo's namesakes";
    pantalla("consultas-alumno-por-nombre");
    EXPECT_EQ(cortados(w), QStringList());
    eligeFila(w, "lst_Alumnos", 0);
    const QString primera = texto(w, "txt_RutBusqueda");
    EXPECT_TRUE(primera == "21345678-4" || primera == "22456789-8") << primera.toStdString();
    pulsa(w, "btn_Ver");
    EXPECT_EQ(texto(w, "txt_ApePat"), "FUENTES");
    leePagina(w, 0, "consultas-alumno-nombre-personal");

    // The other namesake by her RUN.
    pulsa(w, "btnOtroAlumno");
    busca(w, "txt_RutBusqueda", "lst_Rut", "2134");
    eligeFila(w, "lst_Rut", 0);
    EXPECT_EQ(texto(w, "txt_RutBusqueda"), "21345678-4");
    EXPECT_EQ(texto(w, "txt_NombreCompleto"), "FUENTES ORTIZ CAMILA");
    pulsa(w, "btn_Ver");
    EXPECT_EQ(texto(w, "txt_Curso"), "6 Q EB");
    EXPECT_EQ(texto(w, "txt_Jornada"), QString::fromUtf8("MAÑANA"));
    leePagina(w, 0, "consultas-alumno-run-personal");

    auto* apoderados = control<platform::FlexGrid>(w, "mshflex_Apoderados");
    ASSERT_NE(apoderados, nullptr);
    control<QTabWidget>(w, "sst_Busqueda")->setCurrentIndex(1);
    procesa();
    ASSERT_EQ(apoderados->rows(), 4) << "mother in 2025 and 2026, father in 2026";
    pulsaCelda(apoderados, 1, 1);
    EXPECT_EQ(texto(w, "txt_RutApo"), "12345678-5");
    EXPECT_EQ(texto(w, "txt_ParentescoApo"), "MADRE");
    leePagina(w, 1, "consultas-alumno-apoderado");

    leePagina(w, 2, "consultas-alumno-matriculas");
    EXPECT_EQ(control<platform::FlexGrid>(w, "msflex_matriculas")->rows(), 4);

    control<QTabWidget>(w, "sst_Busqueda")->setCurrentIndex(3);
    control<QComboBox>(w, "cb_agno")->setCurrentText("2026");
    pulsa(w, "cmd_VerNotas");
    EXPECT_EQ(control<platform::FlexGrid>(w, "grid_asig")->textMatrix(1, 1), "LENGUAJE Y COMUNICACION");
    leePagina(w, 3, "consultas-alumno-notas");

    control<QTabWidget>(w, "sst_Busqueda")->setCurrentIndex(4);
    control<QComboBox>(w, "cb_agno_asistencia")->setCurrentText("2026");
    pulsa(w, "cmd_ver_asistencia");
    EXPECT_FALSE(control<QLabel>(w, "lbl_total")->text().isEmpty());
    leePagina(w, 4, "consultas-alumno-asistencia");

    control<QTabWidget>(w, "sst_Busqueda")->setCurrentIndex(5);
    control<QRadioButton>(w, "OptFinanciera")->click();
    pulsa(w, "CmdConsultar");
    auto* historia = control<platform::FlexGrid>(w, "Grilla_Historica");
    ASSERT_EQ(historia->rows(), 2);
    EXPECT_EQ(historia->textMatrix(1, 0), "cajero");
    leePagina(w, 5, "consultas-alumno-historico");

    // Her mother's own window from the record.
    control<QTabWidget>(w, "sst_Busqueda")->setCurrentIndex(1);
    pulsa(w, "cmd_VerApoderado");
    QWidget* apo = ventana("Form_ConsultaApoderados");
    ASSERT_NE(apo, nullptr);
    EXPECT_EQ(main.mdiArea()->activeSubWindow()->widget(), apo);
    EXPECT_EQ(texto(apo, "txt_ApePatApo"), "ORTIZ");
    EXPECT_EQ(texto(apo, "txt_CelularApo"), "987650102");
    leePagina(apo, 0, "consultas-apoderado-personal");
    auto* alumnos = control<platform::FlexGrid>(apo, "msflex_alumnos");
    control<QTabWidget>(apo, "sst_Busqueda")->setCurrentIndex(1);
    procesa();
    ASSERT_EQ(alumnos->rows(), 3);
    dobleCelda(alumnos, 1, 1);
    EXPECT_EQ(texto(apo, "txt_Curso"), "6 Q EB");
    leePagina(apo, 1, "consultas-apoderado-alumnos");
    leePagina(apo, 2, "consultas-apoderado-matriculas");

    pulsa(apo, "cmd_VerAlumno");
    EXPECT_EQ(ventana("Form_ConsultaGral"), w);
    EXPECT_EQ(main.mdiArea()->activeSubWindow()->widget(), w);
    EXPECT_EQ(texto(w, "txt_RutBusqueda"), "21345678-4");
    pantalla("consultas-alumno-de-vuelta");
    mensajes();
}

// "Consultas" > "Madre - Padre": the mother by name, her data and her children; one child's summary
// and that child opened in the student's window.
TEST_F(RecorridoConsultas, LaMadrePorNombreSusDatosYSusHijos)
{
    QWidget* w = desdeMenu("MnuConsultaMadrePadre", "Form_ConsultaMadrePadre");
    ASSERT_NE(w, nullptr);
    pantalla("consultas-padres-abierta");
    EXPECT_EQ(cortados(w), QStringList());
    control<QRadioButton>(w, "OptMadre")->click();
    busca(w, "txt_NombreCompleto", "lst_Nombre", "PAULA");
    auto* nombres = control<QListWidget>(w, "lst_Nombre");
    ASSERT_NE(nombres, nullptr);
    ASSERT_GE(nombres->count(), 1);
    pantalla("consultas-padres-por-nombre");
    const auto paula = nombres->findItems("PAULA ORTIZ LAGOS", Qt::MatchExactly);
    ASSERT_EQ(paula.size(), 1);
    eligeFila(w, "lst_Nombre", nombres->row(paula[0]));
    EXPECT_EQ(texto(w, "txt_RutBusqueda"), "12345678-5");
    pulsa(w, "btn_Ver_Apo");
    EXPECT_EQ(texto(w, "txt_TelefonoApo"), "225550102");
    leePagina(w, 0, "consultas-padres-personal");
    auto* hijos = control<platform::FlexGrid>(w, "msflex_alumnos");
    control<QTabWidget>(w, "sst_Busqueda")->setCurrentIndex(1);
    procesa();
    ASSERT_EQ(hijos->rows(), 2);
    dobleCelda(hijos, 1, 1);
    EXPECT_EQ(texto(w, "txt_Rut"), "21345678-4");
    leePagina(w, 1, "consultas-padres-hijos");
    pulsa(w, "cmd_VerAlumno");
    QWidget* alumno = ventana("Form_ConsultaGral");
    ASSERT_NE(alumno, nullptr);
    EXPECT_EQ(main.mdiArea()->activeSubWindow()->widget(), alumno);
    EXPECT_EQ(texto(alumno, "txt_Curso"), "6 Q EB");
    pantalla("consultas-padres-al-alumno");
    mensajes();
}

}  // namespace
}  // namespace kalmeo::support
