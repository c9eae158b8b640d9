// Opening both maintenance windows in each mode: the one frame shown, caption, size and place,
// the combos filled at load and the course-head role given by the courses mode.
#include "catalogs/ui/edit_cycle.h"
#include "man_tab_fixture.h"

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace kalmeo;
using namespace kalmeo::catalogs;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own. They open a window
// with abre and then reach it through window, or its controls by object name through w.
class ManTabWindowsTest : public test::ManTabTest {};

TEST_F(ManTabWindowsTest, EachModeShowsItsOneFrameSizedAndPlaced)
{
    // The four measures are in the unit that twips() converts to pixels, height before width and
    // left before top. A null foco leaves the focus unchecked, as in the usu row.
    struct Case {
        bool segunda;
        const char* modo;
        const char* frame;
        const char* caption;
        int alto, ancho, izquierda, arriba;
        const char* foco;
    };
    const Case cases[] = {
        {false, "mod", "Frame_Modalidades", "Tipos de Enseñanza", 3030, 8100, 80, 20, "txt_des_mod"},
        {false, "cur", "Frame_cur", "Cursos", 4600, 9080, 80, 20, "Cmb_mod_cur"},
        {false, "prof", "frame_pro", "Administración de Profesor", 4400, 9200, 80, 20, "txt_ape_pro"},
        {false, "sal", "FRAME_SAL", " ", 3200, 8100, 80, 20, "txt_num_sal"},
        {false, "com", "frame_com", " ", 3050, 8150, 80, 20, "txt_com_com"},
        {false, "tip_deu", "Frame_Tip_Deu", "Tipos de Deuda", 2700, 6400, 100, 100, "Txt_Des_deu"},
        {false, "tip_apo", "Frame_Tip_Apo", "Tipos de Apoderados", 3050, 8100, 80, 20, "Txt_des_tipoapo"},
        {false, "mob", "frame_mov", " ", 3040, 8100, 80, 20, "txt_des_mov"},
        {false, "lug_acc", "frame_acci", "Lugares de Accidente", 3050, 8100, 80, 20, "txt_lug_lug"},
        {false, "conv", "Frame_conv", " ", 3050, 8120, 80, 20, "Txt_Des_Conv"},
        {false, "usu", "Frame_Usuarios", "Perfiles y Usuarios", 6200, 6570, 120, 60, nullptr},
        {true, "jor", "Frame_Jornadas", "Mantención de Tablas", 3140, 8400, 80, 20, "txt_des_jor"},
        {true, "per", "Frame_periodo", "Mantención de Tablas", 3450, 8400, 80, 20, "Txt_des_periodo"},
        {true, "eva", "Frame_Evaluaciones", "Mantención de Tablas", 3520, 8430, 80, 20, "Txt_des_eva"},
        {true, "vac", "Frame_Vac", "Mantención de Tablas", 4700, 9800, 80, 20, "Cmb_mod_vac"},
        {true, "gra", "Frame_grados", "Mantención de Tablas", 3166, 8520, 120, 60, "cmb_mod_gra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modo);
        if (c.segunda)
            abre<Form_man_tab2>(c.modo);
        else
            abre<Form_man_tab>(c.modo);
        const QList<TabFrame*> frames = window->findChildren<TabFrame*>();
        // findChildren returns hidden children too, so a count of 1 means the frames of the other
        // modes were not created at all, not merely hidden. ASSERT is needed because front() on an
        // empty list is undefined; it ends the whole test, so the modes after a failing one are
        // not tried.
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(frames.front()->objectName(), c.frame);
        EXPECT_TRUE(frames.front()->isVisible());
        EXPECT_EQ(frames.front()->pos(), QPoint(twips(c.izquierda), twips(c.arriba)));
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        // The mode's size, grown only where the frame's boxes need more room for their font.
        EXPECT_NEAR(window->width(), twips(c.ancho), 10);
        // The height may fall up to 35 pixels short of the table's. Upwards the limit is the
        // larger of the table's height and the frame's minimum hint plus 60, so a taller font
        // raises only the upper limit.
        EXPECT_GE(window->height(), twips(c.alto) - 35);
        EXPECT_LE(window->height(), std::max(twips(c.alto), frames.front()->minimumSizeHint().height() + 60));
        // focusWidget() belongs to the whole application and is null while no window of it has the
        // focus, hence the ASSERT before its name is read.
        if (c.foco) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.foco);
        }
        // A frame may have no remove button. Where there is one it starts disabled, since no row
        // has been loaded yet.
        if (frames.front()->removeButton()) {
            EXPECT_FALSE(frames.front()->removeButton()->isEnabled());
        }
    }
}

// Every box of every mode is as tall as its font needs (capitals with accents are not clipped) and
// every button lies inside the window. With KALMEO_CAPTURAS set, each window is saved there as PNG.
void compruebaCajasYBotones(QWidget* ventana, const QString& nombre)
{
    // The search goes through all levels of children, so boxes inside a frame are found as well as
    // those directly in the window. Hidden ones are passed over.
    for (QWidget* caja : ventana->findChildren<QWidget*>()) {
        if (!caja->isVisible() || !(qobject_cast<QLineEdit*>(caja) || qobject_cast<QComboBox*>(caja) ||
                                    qobject_cast<QPushButton*>(caja)))
            continue;
        // Qt gives inner widgets of its own names with this prefix, such as qt_spinbox_lineedit.
        // The line edit of an editable combo is recognised by its parent instead.
        if (caja->objectName().startsWith(QLatin1String("qt_")) ||
            (qobject_cast<QLineEdit*>(caja) && qobject_cast<QComboBox*>(caja->parentWidget())))
            continue;  // the edit box inside a list or a date box is that control's
        SCOPED_TRACE(caja->objectName().toStdString());
        EXPECT_GE(caja->height(), caja->sizeHint().height());
        // A box's own position is relative to its parent, so it is translated to window
        // coordinates before the comparison. contains() on a rectangle asks for the whole box to
        // be inside, not just a corner.
        const QRect donde(caja->mapTo(ventana, QPoint(0, 0)), caja->size());
        EXPECT_TRUE(ventana->rect().contains(donde)) << "outside the window";
    }
    // An unset variable reads as empty, so no image is made by default. The folder must already
    // exist, because save() does not create it.
    if (const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS"); !carpeta.isEmpty())
        ventana->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

TEST_F(ManTabWindowsTest, BoxesTakeTheHeightOfTheirFontAndButtonsStayInView)
{
    // The modes of the previous test without usu.
    const std::pair<bool, const char*> modos[] = {
        {false, "mod"}, {false, "cur"},     {false, "prof"},    {false, "sal"},    {false, "com"},
        {false, "tip_deu"}, {false, "tip_apo"}, {false, "mob"}, {false, "lug_acc"}, {false, "conv"},
        {true, "jor"},  {true, "per"},      {true, "eva"},      {true, "vac"},     {true, "gra"},
    };
    for (const auto& [segunda, modo] : modos) {
        SCOPED_TRACE(modo);
        if (segunda)
            abre<Form_man_tab2>(modo);
        else
            abre<Form_man_tab>(modo);
        // The name becomes the image's file name, for instance man_tab_mod.png.
        compruebaCajasYBotones(window.get(), QStringLiteral("man_tab_") + QString::fromLatin1(modo));
    }
}

// The teacher search shows its matches a few lines at a time: the window grows to hold the list
// while it shows, and back when it hides.
TEST_F(ManTabWindowsTest, TheTeacherSearchListShowsSeveralNames)
{
    // seq_1_to_8 is a table of MariaDB's sequence engine with the rows 1 to 8. It gives eight
    // teachers, ROJAS 1 to ROJAS 8, all starting with the text typed below, so there are more
    // matches than the five lines asked for.
    ejecuta("INSERT INTO profesores (rut_prof, ape1_prof, ape2_prof, noms_prof) SELECT CONCAT(seq, '-1'), "
            "CONCAT('ROJAS ', seq), 'PEREZ', 'ANA' FROM seq_1_to_8");
    abre<Form_man_tab>("prof");
    // Taken before anything is typed, while the list is not yet showing.
    const QSize antes = window->size();
    escribe(w<QLineEdit>("txt_ape_pro"), "ROJ");
    auto* lista = w<QListWidget>("lst_ape_pro");
    ASSERT_TRUE(lista->isVisible());
    // Qt posts layout requests instead of running them at once. Delivering them here makes the
    // sizes read below those of the window with its list open.
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(lista->height(), 5 * lista->fontMetrics().lineSpacing());
    EXPECT_GE(window->height(), antes.height());
    // Checked again with the list open, since making room for it can move the boxes and buttons
    // around it.
    compruebaCajasYBotones(window.get(), QStringLiteral("man_tab_prof_lista"));
}

TEST_F(ManTabWindowsTest, CoursesModeGivesTheYearsCourseHeadsTheirRoleAndFillsTheLists)
{
    // Three cases for the role change in the working year, 2025: 11111111-1 heads a 2025 course
    // and goes from #PRO# to #PJE#; 22222222-2 heads only a 2024 course and stays as it is;
    // 33333333-3 heads a 2025 course but holds #ADM#, which is kept.
    ejecuta("INSERT INTO usuarios (aut_nombre_usuario, rut_usu, cargo_usu) VALUES "
            "('11111111-1', '11111111-1', 'DOCENTE-#PRO#'), ('22222222-2', '22222222-2', 'DOCENTE-#PRO#'), "
            "('33333333-3', '33333333-3', 'ADMIN-#ADM#')");
    ejecuta("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES "
            "(2025, '110', 1, 'A', '11111111-1'), (2024, '110', 1, 'A', '22222222-2'), "
            "(2025, '110', 2, 'A', '33333333-3')");
    // Inserted against their ord_ens, so BASICA coming first in the combo shows that the list is
    // sorted and not left in insertion order. The teachers below are reversed for the same reason.
    ejecuta("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('310', 'MEDIA', 2), ('110', 'BASICA', 1)");
    ejecuta("INSERT INTO salas (num_sal, capacidad_sal) VALUES ('12', 40), ('3', 30)");
    ejecuta("INSERT INTO profesores (rut_prof, ape1_prof, ape2_prof, noms_prof) VALUES "
            "('22222222-2', 'ROJAS', 'PEREZ', 'ANA'), ('11111111-1', 'DIAZ', 'SOTO', 'LUIS')");
    ejecuta("INSERT INTO matriculas (ci_alu, anno_mat) VALUES ('1', 2024), ('2', 2025), ('3', 2025)");
    // Every row must be stored before this call, because opening the window is what changes the
    // roles and fills the combos.
    abre<Form_man_tab>("cur");

    EXPECT_EQ(uno("SELECT cargo_usu FROM usuarios WHERE aut_nombre_usuario = '11111111-1'"), "DOCENTE-#PJE#");
    EXPECT_EQ(uno("SELECT cargo_usu FROM usuarios WHERE aut_nombre_usuario = '22222222-2'"), "DOCENTE-#PRO#");
    EXPECT_EQ(uno("SELECT cargo_usu FROM usuarios WHERE aut_nombre_usuario = '33333333-3'"), "ADMIN-#ADM#");

    const auto items = [](QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    EXPECT_EQ(items(w<QComboBox>("Cmb_mod_cur")), (QStringList{"BASICA", "MEDIA"}));
    // 2025 has two enrolments but is listed once, and the newest year comes first.
    EXPECT_EQ(items(w<QComboBox>("cmb_agno")), (QStringList{"2025", "2024"}));
    // 12 before 3 is not ascending numeric order. The capacities match the rooms position by
    // position: 40 for room 12 and 30 for room 3.
    EXPECT_EQ(items(w<QComboBox>("cmb_numsal_cur")), (QStringList{"12", "3"}));
    EXPECT_EQ(items(w<QComboBox>("cmb_cap_sala")), (QStringList{"40", "30"}));
    EXPECT_EQ(items(w<QComboBox>("Cmb_prof_cur")), (QStringList{"DIAZ SOTO LUIS", "ROJAS PEREZ ANA"}));
    EXPECT_EQ(w<QLineEdit>("txt_vac_cur")->text(), "0");
    // Nothing has been chosen yet, and until then the grade list stays disabled.
    EXPECT_FALSE(w<QComboBox>("Cmb_num_gra_cur")->isEnabled());
}

TEST_F(ManTabWindowsTest, VacanciesOfferTheWorkingYearAndTheNext)
{
    abre<Form_man_tab2>("vac");
    auto* agno = w<QComboBox>("cmb_agno");
    // Exactly two years are offered, and the working one is already selected at load.
    ASSERT_EQ(agno->count(), 2);
    EXPECT_EQ(agno->itemText(0), "2025");
    EXPECT_EQ(agno->itemText(1), "2026");
    EXPECT_EQ(agno->currentText(), "2025");
}

TEST_F(ManTabWindowsTest, SecondWindowDropsDashAndHash)
{
    abre<Form_man_tab2>("jor");
    auto* des = w<QLineEdit>("txt_des_jor");
    // Seven characters are typed and three remain: the dash, hash, quote and slash are dropped,
    // and the letters are raised to capitals, ñ included.
    escribe(des, "ma-ñ#'/");
    EXPECT_EQ(des->text(), "MAÑ");
}

}  // namespace
