// The enrolment lists that only "Herramientas" opens, on the demo campus: who may open them, the
// SAE block list kept from its window, and the lost students' search.

#include "students/admision_ventanas.h"

namespace kalmeo::students {
namespace {

using platform::Answer;
using test::AdmisionVentanas;

class ListasMatricula : public AdmisionVentanas {
protected:
    platform::FlexGrid* grilla(QWidget* w, const char* nombre) { return control<platform::FlexGrid>(w, nombre); }
    // The year box's name is not Latin-1 plain.
    static QLineEdit* cajaAnno(QWidget* w) { return w->findChild<QLineEdit*>(QStringLiteral("TxtAño")); }
};

TEST_F(ListasMatricula, SoloLosAdministradoresLasAbren)
{
    for (const char* nombre : {"Form_AluPer", "Form_IngresoSae", "Form_inscritos_y_matriculados"}) {
        SCOPED_TRACE(nombre);
        common::loginState().CargoUsuario = QStringLiteral("#SEC#");
        {
            test::ScriptedDialogs cajas;
            cajas.expectMessage(QStringLiteral("solo para administradores"));
            EXPECT_EQ(abre(nombre), nullptr);
        }
        common::loginState().CargoUsuario = QStringLiteral("#ADM#");
        EXPECT_NE(abre(nombre), nullptr);
    }
}

TEST_F(ListasMatricula, LaListaSaeSeMantieneDesdeSuVentana)
{
    cn().execute("DELETE FROM fnza_sae");
    cn().execute("INSERT INTO fnza_sae (CI_ALU, NOM_ALU, AGNO, CUR_ALU) VALUES ('12345678-5', 'EVA SOTO', '2027', NULL)");
    QWidget* w = abre("Form_IngresoSae");
    ASSERT_NE(w, nullptr);
    platform::FlexGrid* g = grilla(w, "grid_talleres");
    ASSERT_EQ(g->rows(), 3) << "heading, the row and an empty row";
    EXPECT_EQ(g->textMatrix(1, 0), "12345678-5");
    EXPECT_EQ(g->textMatrix(1, 2), "") << "a null course is an empty cell";
    EXPECT_TRUE(g->textMatrix(2, 0).isEmpty());
    EXPECT_FALSE(control<QPushButton>(w, "btn_grabar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, "btn_eliminar")->isEnabled());

    // Typing a listed RUN brings its row into the boxes.
    teclea(w, "TxtRutAlumno", QStringLiteral("12345678-5"));
    procesa();
    EXPECT_EQ(control<QLineEdit>(w, "cl_nombre")->text(), "EVA SOTO");
    EXPECT_EQ(control<QLineEdit>(w, "TxtCurso")->text(), "0");
    EXPECT_EQ(cajaAnno(w)->text(), "2027");

    // A year that is no number is refused and nothing changes.
    control<QLineEdit>(w, "TxtCurso")->setText(QStringLiteral("3 MEDIO"));
    cajaAnno(w)->setText(QStringLiteral("20a5"));
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessage(QStringLiteral("cuatro dígitos"));
        pulsa(w, "btn_grabar");
    }
    EXPECT_EQ(uno("SELECT AGNO FROM fnza_sae WHERE CI_ALU = '12345678-5'"), "2027");

    // Answering No to the removal leaves the row, the boxes and the list.
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessageExact(QStringLiteral("Esta seguro que desea eliminar Alumno 12345678-5, Nombre EVA SOTO"),
                                 Answer::No);
        pulsa(w, "btn_eliminar");
    }
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_sae"), "1");
    EXPECT_EQ(control<QLineEdit>(w, "cl_nombre")->text(), "EVA SOTO");

    // A new student typed with seven digits is stored padded, and listed.
    pulsa(w, "btn_nuevo");
    teclea(w, "TxtRutAlumno", QStringLiteral("1234567-4"));
    control<QLineEdit>(w, "cl_nombre")->setText(QStringLiteral("ANA LUNA"));
    control<QLineEdit>(w, "TxtCurso")->setText(QStringLiteral("1 BASICO"));
    cajaAnno(w)->setText(QStringLiteral("2027"));
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessageExact(QStringLiteral("Registro ingresado  con exito"));
        pulsa(w, "btn_grabar");
    }
    EXPECT_EQ(uno("SELECT NOM_ALU FROM fnza_sae WHERE CI_ALU = '01234567-4'"), "ANA LUNA");
    EXPECT_EQ(g->rows(), 4);
    EXPECT_TRUE(control<QLineEdit>(w, "TxtRutAlumno")->text().isEmpty());
}

TEST_F(ListasMatricula, LosPerdidosSeListanYSinPerdidosSeDiceElAnno)
{
    // Everyone of last year sits in a course of the working year.
    cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) SELECT DISTINCT m.ci_alu, 2026, 'SI' "
                 "FROM matriculas m WHERE NOT EXISTS (SELECT 1 FROM alu_x_cur a WHERE a.ci_alu = m.ci_alu "
                 "AND a.agno = 2026)");
    cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu) "
                 "VALUES ('13131313-6', 2025, '110', 4, 'SI')");
    cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) VALUES ('13131313-6', 2026, 'SI')");
    QWidget* w = abre("Form_AluPer");
    ASSERT_NE(w, nullptr);
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessageExact(QStringLiteral("Todos los alumnos del año anterior se encuentran en el año 2026"));
        pulsa(w, "BtnBusPer");
    }
    platform::FlexGrid* g = grilla(w, "MSFlexGrid1");
    EXPECT_EQ(g->rows(), 2);

    cn().execute("DELETE FROM alu_x_cur WHERE ci_alu = '13131313-6'");
    pulsa(w, "BtnBusPer");
    ASSERT_EQ(g->rows(), 3) << "the lost student and an empty row";
    EXPECT_EQ(g->textMatrix(1, 0), "1");
    EXPECT_EQ(g->textMatrix(1, 1), "110");
    EXPECT_EQ(g->textMatrix(1, 2), "13131313-6");
    EXPECT_EQ(g->textMatrix(1, 5), "2025");
    EXPECT_TRUE(g->textMatrix(1, 4).isEmpty());
    EXPECT_TRUE(control<QPushButton>(w, "BtnBusPer")->isEnabled());
}

}  // namespace
}  // namespace kalmeo::students
