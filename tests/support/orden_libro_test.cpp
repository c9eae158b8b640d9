// The class-book order on a course of the test's own: the moves as the grid shows them afterwards,
// the course numbered at its first move (a place the list cannot show included), the audit rows, a
// second workstation changing the course between "Ver" and a move, and the window's own access check.

#include "support/orden_libro.h"
#include "support/ui/form_ordena_alumnos.h"
#include "support/listas_curso_ventanas.h"
#include "testkit/falla_sentencia.h"

#include <QCheckBox>

namespace kalmeo::support {
namespace {

class OrdenLibro : public test::ListasCursoVentanas {
protected:
    OrdenLibro()
    {
        cn().execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Enseñanza Básica', 2) "
                     "ON DUPLICATE KEY UPDATE des_ens = VALUES(des_ens)");
        // In the order "Ver" shows a course never numbered: joining date, enrolment number, names.
        alumno("11111111-1", "ALBA", 2026, "110", 3, "A", "SI", 30, "13101", QDate(2026, 3, 1));
        alumno("12222222-2", "BRAVO", 2026, "110", 3, "A", "SI", 10, "13101", QDate(2026, 3, 2));
        alumno("13333333-3", "CASTRO", 2026, "110", 3, "A", "NO", 20, "13101", QDate(2026, 3, 2));
        alumno("14444444-4", "DIAZ", 2026, "110", 3, "A", "SI", 40, "13101", QDate(2026, 3, 3));
        alumno("15555555-5", "OTRO", 2026, "110", 3, "B");
    }
    Form_ordena_alumnos* ordena()
    {
        auto* w = qobject_cast<Form_ordena_alumnos*>(desdeMenu("ordenar", "Form_ordena_alumnos"));
        if (w) {
            elige(w, "IC_Nivel", "3");
            elige(w, "IC_Letra", "A");
            pulsa(w, "btn_Ver");
        }
        return w;
    }
    static void selecciona(Form_ordena_alumnos* w, int fila) { w->MSFlexGrid1->setRow(fila); }
    // The students as the grid shows them, with their places: "ALBA 1".
    static QStringList lista(Form_ordena_alumnos* w)
    {
        QStringList l;
        for (int r = 1; r < w->MSFlexGrid1->rows(); ++r)
            l << w->MSFlexGrid1->textMatrix(r, 2) + QLatin1Char(' ') + w->MSFlexGrid1->textMatrix(r, 1);
        return l;
    }
    QStringList bitacora()
    {
        QStringList l;
        platform::RecordSet rs = cn().query("SELECT accion_realizada, login_usuario, nombre_usuario FROM "
                                            "hist_vitacora_alumno ORDER BY id");
        for (; !rs.eof(); rs.moveNext())
            l << rs.field(0).toString() + QStringLiteral(" / ") + rs.field(1).toString() + QStringLiteral(" / ") +
                     rs.field(2).toString();
        return l;
    }
    void fija(const char* run, int orden)
    {
        cn().execute("UPDATE alu_x_cur SET ordenlibro = ? WHERE ci_alu = ?", {orden, QString::fromLatin1(run)});
    }
};

TEST_F(OrdenLibro, TheFirstMoveNumbersTheCourseInTheOrderShownThenSwapsTheTwo)
{
    Form_ordena_alumnos* w = ordena();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Ordenar Alumnos En Cualquier Orden");
    ASSERT_EQ(w->MSFlexGrid1->cols(), 9);
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(0, 1), "ORDENLIBRO");
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(0, 5), "CI_ALU");
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(0, 7), "NUM_MATRICULA");
    EXPECT_EQ(w->MSFlexGrid1->colWidth(8), 0) << "the place's state is kept, not shown";
    EXPECT_EQ(lista(w), QStringList({"ALBA 0", "BRAVO 0", "CASTRO 0", "DIAZ 0"}));

    selecciona(w, 2);
    pulsa(w, "cmd_subir");
    EXPECT_EQ(lista(w), QStringList({"BRAVO 1", "ALBA 2", "CASTRO 3", "DIAZ 4"}));
    EXPECT_EQ(w->MSFlexGrid1->row(), 1) << "the selection follows the moved student";
    EXPECT_EQ(bitacora(), QStringList({"Se cambio de orden a alumno con rut 12222222-2 del curso 3º A EB / ADMIN / "
                                       "Administrador"}));
    EXPECT_EQ(uno("SELECT ordenlibro FROM alu_x_cur WHERE ci_alu = '15555555-5'"), "0") << "another course";

    // A withdrawn student moves as any; at the end nobody moves, and the press is still recorded.
    selecciona(w, 3);
    pulsa(w, "cmd_bajar");
    EXPECT_EQ(lista(w), QStringList({"BRAVO 1", "ALBA 2", "DIAZ 3", "CASTRO 4"}));
    pulsa(w, "cmd_bajar");
    EXPECT_EQ(lista(w), QStringList({"BRAVO 1", "ALBA 2", "DIAZ 3", "CASTRO 4"}));
    EXPECT_EQ(w->MSFlexGrid1->row(), 4);
    selecciona(w, 1);
    pulsa(w, "cmd_subir");
    EXPECT_EQ(lista(w), QStringList({"BRAVO 1", "ALBA 2", "DIAZ 3", "CASTRO 4"}));
    EXPECT_EQ(bitacora().size(), 4);
}

TEST_F(OrdenLibro, NeighboursApartSwapTheirNumbersAndEqualOnesRenumberTheCourseFirst)
{
    fija("11111111-1", 1);
    fija("12222222-2", 3);
    fija("13333333-3", 5);
    fija("14444444-4", 6);
    Form_ordena_alumnos* w = ordena();
    ASSERT_NE(w, nullptr);
    // 3 and 5 exchange their numbers instead of meeting at 4.
    selecciona(w, 2);
    pulsa(w, "cmd_bajar");
    EXPECT_EQ(lista(w), QStringList({"ALBA 1", "CASTRO 3", "BRAVO 5", "DIAZ 6"}));

    // 4 and 4: the course is numbered as shown, then the two swap.
    fija("13333333-3", 4);
    fija("12222222-2", 4);
    pulsa(w, "btn_Ver");
    EXPECT_EQ(lista(w), QStringList({"ALBA 1", "BRAVO 4", "CASTRO 4", "DIAZ 6"}));
    selecciona(w, 2);
    pulsa(w, "cmd_bajar");
    EXPECT_EQ(lista(w), QStringList({"ALBA 1", "CASTRO 2", "BRAVO 3", "DIAZ 4"}));

    // A place added after the numbering carries 0 and is listed first; moving it numbers the
    // course again in the order shown.
    alumno("10000000-8", "ZAMORA", 2026, "110", 3, "A", "SI", 50);
    pulsa(w, "btn_Ver");
    EXPECT_EQ(lista(w).first(), "ZAMORA 0");
    selecciona(w, 1);
    pulsa(w, "cmd_bajar");
    EXPECT_EQ(lista(w), QStringList({"ALBA 1", "ZAMORA 2", "CASTRO 3", "BRAVO 4", "DIAZ 5"}));

    // Moving the first numbered student up past a newcomer numbers the course too: the newcomer's
    // 0 never passes to a student of the numbered course.
    alumno("10000001-6", "YAÑEZ", 2026, "110", 3, "A", "SI", 60);
    pulsa(w, "btn_Ver");
    selecciona(w, 2);
    pulsa(w, "cmd_subir");
    EXPECT_EQ(lista(w), QStringList({"ALBA 1", "YAÑEZ 2", "ZAMORA 3", "CASTRO 4", "BRAVO 5", "DIAZ 6"}));
    EXPECT_EQ(w->MSFlexGrid1->row(), 1);
}

TEST_F(OrdenLibro, AStudentListedTwiceTakesOneNumberAndLeavesNoGap)
{
    // BRAVO left the numbered course and came back on the same enrolment: his old place closed with
    // its number, his new one open with 0, both listed.
    fija("11111111-1", 1);
    fija("12222222-2", 2);
    fija("13333333-3", 3);
    fija("14444444-4", 4);
    cn().execute("UPDATE alu_x_cur SET activo_alu = 'NO', fec_cam = '2026-03-20' WHERE ci_alu = '12222222-2'");
    cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_ing_curso) "
                 "VALUES ('12222222-2', 2026, '110', 3, 'A', 'SI', '2026-01-10', '2026-04-01')");
    Form_ordena_alumnos* w = ordena();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(lista(w), QStringList({"BRAVO 0", "ALBA 1", "BRAVO 2", "CASTRO 3", "DIAZ 4"}));
    const auto numeros = [&] {
        return uno("SELECT GROUP_CONCAT(DISTINCT ordenlibro ORDER BY ordenlibro) FROM alu_x_cur WHERE let_cur = 'A'");
    };

    // His 0 numbers the course in the order shown, one number a student; then he and ALBA swap.
    selecciona(w, 1);
    pulsa(w, "cmd_bajar");
    EXPECT_EQ(lista(w), QStringList({"ALBA 1", "BRAVO 2", "BRAVO 2", "CASTRO 3", "DIAZ 4"}));
    EXPECT_EQ(numeros(), "1,2,3,4");

    // A move past either of his rows moves both.
    selecciona(w, 4);
    pulsa(w, "cmd_subir");
    EXPECT_EQ(lista(w), QStringList({"ALBA 1", "CASTRO 2", "BRAVO 3", "BRAVO 3", "DIAZ 4"}));
    selecciona(w, 4);
    pulsa(w, "cmd_bajar");
    EXPECT_EQ(lista(w), QStringList({"ALBA 1", "CASTRO 2", "DIAZ 3", "BRAVO 4", "BRAVO 4"}));
    EXPECT_EQ(numeros(), "1,2,3,4");
}

TEST_F(OrdenLibro, AMovePastTheLaterRowOfAStudentListedTwiceSwapsTheStudentsWhileNumbering)
{
    // A course never numbered, BRAVO listed twice: his place, then the one he left the course from
    // and came back to, which joined later and so is listed last. "Ver" shows
    // ALBA, BRAVO, CASTRO, DIAZ, BRAVO (all 0); the numbering gives one number a student, 1..4.
    cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_cam, "
                 "fec_ing_curso) VALUES ('12222222-2', 2026, '110', 3, 'A', 'NO', '2026-01-10', '2026-04-05', "
                 "'2026-04-01')");
    const CursoLista curso{2026, QStringLiteral("110"), 3, QStringLiteral("A")};
    const struct {
        int fila;
        bool subir;
        const char* lugares;
    } casos[] = {
        // His later row up past DIAZ, and DIAZ down past it: the two students swap, his rows together.
        {5, true, "ALBA 1,DIAZ 2,CASTRO 3,BRAVO 4"},
        {4, false, "ALBA 1,DIAZ 2,CASTRO 3,BRAVO 4"},
        // His first row down past CASTRO.
        {2, false, "ALBA 1,CASTRO 2,BRAVO 3,DIAZ 4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fila);
        cn().execute("UPDATE alu_x_cur SET ordenlibro = 0");
        const std::vector<FilaOrdenLibro> vista = FilasOrdenLibro(ListaOrdenLibro(curso, cn()));
        ASSERT_EQ(vista.size(), 5u);
        ASSERT_EQ(vista[4].ciAlu, "12222222-2");
        const MovimientoOrdenLibro m = MueveOrdenLibro(curso, vista, c.fila, c.subir, cn());
        EXPECT_TRUE(m.hecho);
        EXPECT_TRUE(m.numerado);
        EXPECT_EQ(uno("SELECT GROUP_CONCAT(DISTINCT CONCAT(p.ape_pat_alu, ' ', x.ordenlibro) ORDER BY x.ordenlibro, "
                      "p.ape_pat_alu) FROM alu_x_cur x JOIN postulantes p ON p.ci_alu = x.ci_alu "
                      "WHERE x.let_cur = 'A'"),
                  QString::fromLatin1(c.lugares));
    }
}

TEST_F(OrdenLibro, APlaceTheListCannotShowNeitherStopsTheNumberingNorTakesANumber)
{
    // A place whose enrolment date matches no enrolment of the year: in the course, never listed.
    alumno("16666666-6", "ESPINOZA", 2026, "110", 3, "A");
    cn().execute("UPDATE alu_x_cur SET fec_mat = '2026-02-01' WHERE ci_alu = '16666666-6'");
    Form_ordena_alumnos* w = ordena();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(lista(w), QStringList({"ALBA 0", "BRAVO 0", "CASTRO 0", "DIAZ 0"}));
    selecciona(w, 2);
    pulsa(w, "cmd_subir");
    dialogs->verify();
    EXPECT_EQ(lista(w), QStringList({"BRAVO 1", "ALBA 2", "CASTRO 3", "DIAZ 4"}));
    EXPECT_EQ(uno("SELECT ordenlibro FROM alu_x_cur WHERE ci_alu = '16666666-6'"), "0");

    // A student another workstation puts into the course after "Ver" still stops a numbering.
    fija("11111111-1", 0);
    fija("12222222-2", 0);
    pulsa(w, "btn_Ver");
    auto otra = db.openAnother();
    otra->execute("UPDATE alu_x_cur SET fec_mat = '2026-01-10' WHERE ci_alu = '16666666-6'");
    selecciona(w, 2);
    dialogs->expectMessage("La lista del curso cambió");
    pulsa(w, "cmd_subir");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(ordenlibro ORDER BY ci_alu) FROM alu_x_cur WHERE let_cur = 'A'"), "0,0,3,4,0");
}

TEST_F(OrdenLibro, ANumberedPlaceTheListCannotShowIsNumberedAfterTheListedOnes)
{
    fija("11111111-1", 1);
    fija("12222222-2", 2);
    fija("13333333-3", 3);
    fija("14444444-4", 4);
    // Another workstation changes the withdrawn CASTRO's enrolment date: his place, numbered 3, no
    // longer meets its enrolment and drops out of the list; then a newcomer joins the course.
    auto otra = db.openAnother();
    otra->execute("UPDATE matriculas SET fec_mat = '2026-02-01' WHERE ci_alu = '13333333-3'");
    alumno("10000000-8", "ZAMORA", 2026, "110", 3, "A", "SI", 50);
    Form_ordena_alumnos* w = ordena();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(lista(w), QStringList({"ZAMORA 0", "ALBA 1", "BRAVO 2", "DIAZ 4"}));
    // The newcomer's move numbers the course: the unlisted place must not keep the 3 the list
    // now gives to BRAVO.
    selecciona(w, 1);
    pulsa(w, "cmd_bajar");
    dialogs->verify();
    EXPECT_EQ(lista(w), QStringList({"ALBA 1", "ZAMORA 2", "BRAVO 3", "DIAZ 4"}));
    const char* lugares = "SELECT CONCAT(COUNT(DISTINCT ci_alu), ' alumnos, ', COUNT(DISTINCT ordenlibro), ' lugares, "
                          "el último ', MAX(ordenlibro)) FROM alu_x_cur WHERE let_cur = 'A' AND ordenlibro > 0";
    EXPECT_EQ(uno(lugares), "5 alumnos, 5 lugares, el último 5");

    // His enrolment date put back, he is listed last, and the course still holds 1..5.
    otra->execute("UPDATE matriculas SET fec_mat = '2026-01-10' WHERE ci_alu = '13333333-3'");
    pulsa(w, "btn_Ver");
    EXPECT_EQ(lista(w), QStringList({"ALBA 1", "ZAMORA 2", "BRAVO 3", "DIAZ 4", "CASTRO 5"}));
    selecciona(w, 5);
    pulsa(w, "cmd_subir");
    EXPECT_EQ(lista(w), QStringList({"ALBA 1", "ZAMORA 2", "BRAVO 3", "CASTRO 4", "DIAZ 5"}));
    EXPECT_EQ(uno(lugares), "5 alumnos, 5 lugares, el último 5");
}

TEST_F(OrdenLibro, AStudentChangedByAnotherWorkstationSinceVerStopsTheMoveAndIsNamed)
{
    Form_ordena_alumnos* w = ordena();
    ASSERT_NE(w, nullptr);
    // Another workstation withdraws a student of the list shown.
    auto otra = db.openAnother();
    otra->execute("UPDATE alu_x_cur SET activo_alu = 'NO' WHERE ci_alu = '14444444-4'");
    selecciona(w, 2);
    dialogs->expectMessage("La lista del curso cambió");
    pulsa(w, "cmd_subir");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT SUM(ordenlibro) FROM alu_x_cur"), "0") << "a half-numbered course is never left";
    EXPECT_TRUE(bitacora().isEmpty());

    // Once numbered, a move checks its own two students.
    pulsa(w, "btn_Ver");
    selecciona(w, 2);
    pulsa(w, "cmd_subir");
    otra->execute("UPDATE alu_x_cur SET ordenlibro = 9 WHERE ci_alu = '11111111-1'");
    selecciona(w, 3);
    dialogs->expectMessage("El alumno con RUT 11111111-1 cambió de curso o de lugar");
    pulsa(w, "cmd_subir");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(ordenlibro ORDER BY ci_alu) FROM alu_x_cur WHERE let_cur = 'A'"), "9,1,3,4");

    // Before any "Ver" nothing happens.
    w->close();
    procesa();
    w = qobject_cast<Form_ordena_alumnos*>(desdeMenu("ordenar", "Form_ordena_alumnos"));
    ASSERT_NE(w, nullptr);
    pulsa(w, "cmd_subir");
    EXPECT_EQ(bitacora().size(), 1);
}

TEST_F(OrdenLibro, TwoWorkstationsPressingAtOnceBothLandWithoutRepeats)
{
    // The core on two connections, each from the list it was shown.
    const CursoLista curso{2026, QStringLiteral("110"), 3, QStringLiteral("A")};
    auto otra = db.openAnother();
    const std::vector<FilaOrdenLibro> vista = FilasOrdenLibro(ListaOrdenLibro(curso, cn()));
    const MovimientoOrdenLibro a = MueveOrdenLibro(curso, vista, 2, true, *otra);
    EXPECT_TRUE(a.hecho);
    EXPECT_TRUE(a.numerado);
    // The second still holds the list from before the first move: refused, nothing written.
    const MovimientoOrdenLibro b = MueveOrdenLibro(curso, vista, 3, true, cn());
    EXPECT_FALSE(b.hecho);
    EXPECT_FALSE(b.aviso.isEmpty());
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(ordenlibro ORDER BY ordenlibro) FROM alu_x_cur WHERE let_cur = 'A'"), "1,2,3,4");
}

TEST_F(OrdenLibro, AFailureAtAnyStatementOfAPressLeavesTheCourseAsItWas)
{
    const CursoLista curso{2026, QStringLiteral("110"), 3, QStringLiteral("A")};
    const std::vector<FilaOrdenLibro> vista = FilasOrdenLibro(ListaOrdenLibro(curso, cn()));
    const int enviadas = test::enCadaSentencia(
        cn(), [&] { MueveOrdenLibro(curso, vista, 2, true, cn()); },
        [&](int cual) {
            SCOPED_TRACE(cual);
            EXPECT_EQ(uno("SELECT SUM(ordenlibro) FROM alu_x_cur"), "0") << "never half numbered";
            EXPECT_EQ(uno("SELECT COUNT(*) FROM hist_vitacora_alumno"), "0");
        });
    EXPECT_GE(enviadas, 3) << "the locks, the numbers and the audit row";
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(ordenlibro ORDER BY ci_alu) FROM alu_x_cur WHERE let_cur = 'A'"), "2,1,3,4");
}

TEST_F(OrdenLibro, TheWindowChecksTheUsersRightWhenItOpens)
{
    cn().execute("UPDATE usuarios SET ordenanmiento_alumnos = '0' WHERE aut_nombre_usuario = 'ADMIN'");
    dialogs->expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
    EXPECT_EQ(abre("Form_ordena_alumnos"), nullptr);
    dialogs->verify();
}

TEST_F(OrdenLibro, TheAuditTextNamesTheCourseWithItsTypesAbbreviation)
{
    const struct {
        const char* codigo;
        const char* fin;
    } casos[] = {{"996", "del curso 3º A PK"}, {"010", "del curso 3º A K"}, {"110", "del curso 3º A EB"},
                 {"310", "del curso 3º A EM"}, {"111", "del curso 3º A "}};
    for (const auto& c : casos)
        EXPECT_TRUE(TextoBitacoraOrdenLibro("111", {2026, QString::fromLatin1(c.codigo), 3, QStringLiteral("A")})
                        .endsWith(QString::fromUtf8(c.fin)))
            << c.codigo;
    EXPECT_EQ(TextoBitacoraOrdenLibro("111", {2026, QStringLiteral("110"), 3, QStringLiteral("A")}),
              QString::fromUtf8("Se cambio de orden a alumno con rut 111 del curso 3º A EB"));
}

}  // namespace
}  // namespace kalmeo::support
