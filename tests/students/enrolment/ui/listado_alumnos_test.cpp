// The student list by course on the demo campus: the cascading lists, and the printed list of a
// course whose teaching type is outside the fixed table, with a student who has no commune row.

#include "students/admision_ventanas.h"
#include "students/enrolment/ui/form_inscritos_y_matriculados.h"
#include "students/enrolment/ui/form_listado_alumnos.h"
#include "students/enrolment/ui/informes_propios.h"

#include <QCheckBox>

namespace kalmeo::students {
namespace {

using test::AdmisionVentanas;

class ListadoAlumnos : public AdmisionVentanas {};

TEST_F(ListadoAlumnos, ElCursoSeImprimeConLosAlumnosActivosAunSinComuna)
{
    const int anno = QDate::currentDate().year();
    cn().execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('777', 'Educación Especial', 99)");
    cn().execute("INSERT IGNORE INTO codigos__geograficos (cod_geo, comuna) VALUES ('13199', 'Comuna Prueba')");
    const struct {
        const char* run;
        const char* nombre;
        const char* codGeo;
        const char* activo;
        const char* letra;
    } alumnos[] = {
        {"13131313-6", "ALBA", "13199", "SI", "A"},
        {"14141414-1", "BRUNO", "ZZZ", "SI", "A"},   // no commune row: listed, commune empty
        {"15151515-7", "CARLA", "13199", "NO", "A"},  // withdrawn: not listed
        {"16161616-2", "DANIEL", "13199", "SI", "B"},  // the other course
    };
    for (const auto& a : alumnos) {
        cn().execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_geo, dire_alu) "
                     "VALUES (?, ?, 'PRUEBA', 'X', ?, 'Calle 1')",
                     {QString::fromLatin1(a.run), QString::fromLatin1(a.nombre), QString::fromLatin1(a.codGeo)});
        cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu) VALUES (?, ?, '777', 1, 'SI')",
                     {QString::fromLatin1(a.run), anno});
        cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                     "VALUES (?, ?, '777', 1, ?, ?)",
                     {QString::fromLatin1(a.run), anno, QString::fromLatin1(a.letra), QString::fromLatin1(a.activo)});
    }

    auto* w = qobject_cast<Form_Listado_Alumnos*>(abre("Form_Listado_Alumnos"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->IC_Agno->currentText(), QString::number(anno));
    EXPECT_EQ(w->IC_Agno->itemText(0), "2005");
    test::InformePropioEnPdf informe(w->cr, carpeta.path());
    elige(w, "IC_Ensenanza", QStringLiteral("Educación Especial"));
    EXPECT_EQ(w->IC_Nivel->currentText(), "1");
    EXPECT_EQ(w->IC_Letra->currentText(), "A");
    pulsa(w, "cmd_Imprimir");
    ASSERT_EQ(informe.textos.size(), 1);
    const QString& t = informe.textos[0];
    EXPECT_TRUE(t.contains("ALBA PRUEBA X")) << t.toStdString();
    EXPECT_TRUE(t.contains("Comuna Prueba"));
    EXPECT_TRUE(t.contains("BRUNO PRUEBA X")) << "a student without a commune row is listed";
    EXPECT_FALSE(t.contains("CARLA"));
    EXPECT_FALSE(t.contains("DANIEL"));
    EXPECT_EQ(w->cr.formula(5), "curso = '1 A '") << "a type outside the table has no abbreviation";

    // A grade without course rows unticks "Letra" and turns the letters off.
    cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu) VALUES ('17171717-8', ?, "
                 "'777', 2, 'SI')",
                 {anno});
    elige(w, "IC_Ensenanza", QStringLiteral("Educación Especial"));
    elige(w, "IC_Nivel", QStringLiteral("2"));
    EXPECT_FALSE(w->Check_Letra->isChecked());
    EXPECT_FALSE(w->IC_Letra->isEnabled());

    // The switch is the user's to tick again: a new type then loads the letters of its first grade.
    EXPECT_FALSE(w->Check_Letra->isHidden());
    w->Check_Letra->click();
    elige(w, "IC_Ensenanza", QStringLiteral("Educación Especial"));
    EXPECT_TRUE(w->Check_Letra->isChecked());
    EXPECT_TRUE(w->IC_Letra->isEnabled());
    EXPECT_EQ(w->IC_Letra->currentText(), "A");
}

// The registered and enrolled control prints from its template with the campus's name.
TEST_F(ListadoAlumnos, ElControlDeInscritosSeImprimeConElNombreDeLaSede)
{
    cn().execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRZ999', 'Sede de Prueba') "
                 "ON DUPLICATE KEY UPDATE nombre = 'Sede de Prueba'");
    cn().execute("DELETE FROM cfg WHERE param = 'CODVQ'");
    cn().execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRZ999')");
    auto* w = qobject_cast<Form_inscritos_y_matriculados*>(abre("Form_inscritos_y_matriculados"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cb_agno->currentText(), QString::number(QDate::currentDate().year()));
    test::InformePropioEnPdf informe(w->CrystalReport1, carpeta.path());
    w->cb_agno->setCurrentText(QStringLiteral("20a6"));
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessage(QStringLiteral("cuatro dígitos"));
        pulsa(w, "Command1");
    }
    EXPECT_TRUE(informe.textos.isEmpty());
    w->cb_agno->setCurrentText(QStringLiteral("2026"));
    pulsa(w, "Command1");
    ASSERT_EQ(informe.textos.size(), 1);
    EXPECT_TRUE(informe.textos[0].contains("Sede de Prueba")) << informe.textos[0].toStdString();
    EXPECT_TRUE(informe.textos[0].contains("Control de inscritos y matriculados"));
}

}  // namespace
}  // namespace kalmeo::students
