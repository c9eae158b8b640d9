// The demo campus's grade reports: the seven-digit-RUT teacher finds 1º B, its overview merges the
// sciences, and 4º B loads its four years.

#include "academic/courses/demo.h"
#include "catalogs/demo_cuentas.h"
#include "common/claves.h"
#include "reports/panorama_curso.h"
#include "reports/promedios_cuartos.h"
#include "reports/selectores_notas.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace kalmeo::reports {
namespace {

TEST(DemoNotas, TeacherOverviewAndFourYears)
{
    kalmeo::test::TestDatabase db;
    db.loadDemoData();
    auto& cn = db.connection();
    const RolSelectores profesora{QStringLiteral("#PRO#"), QStringLiteral("9876543")};
    EXPECT_EQ(letras(profesora, QStringLiteral("310"), 1, 2026, cn), QStringList{QStringLiteral("B")});

    const MatrizPanorama m = ConstruyeMatriz({2026, "310", 1, "B", "p1", "QRB001"}, cn);
    const qsizetype ciencias = m.asignaturas.indexOf(QStringLiteral("CIENCIAS NATURALES"));
    ASSERT_GE(ciencias, 0);
    ASSERT_EQ(m.filas.size(), 2u);
    EXPECT_EQ(m.filas[0].celdas[static_cast<size_t>(ciencias)].texto, QStringLiteral("6,2"));  // merged, not the stored 6,1

    auto programa = db.openAnother();
    const platform::RecordSet cuartos = CargaPromediosCuartos({2026, "310", 4, "B"}, QStringLiteral("ANUAL"), *programa);
    ASSERT_EQ(cuartos.recordCount(), 3);
    EXPECT_TRUE(cuartos.at(2, 5).isNull());  // came in 2024: no 2025
    EXPECT_FALSE(cuartos.at(0, 10).isNull());
}

// Set-up computes the demo's averages again from its grades ("Exp. Prom."): the stored averages of
// 1º B (the course overview's), 4º B (the four-year averages') and 2º A of basic (the period card's
// and the mathematics performance statistics'), and the finals of 1º A and 4º A (the final
// records'), are already what their grades give, so the windows show the grades' own averages, and
// none of 1º B fails where every grade of the subject and period passes.
TEST(DemoNotas, TheAveragesExportOfSetUpLeavesTheReportsCoursesAsTheirGradesGiveThem)
{
    kalmeo::test::TestDatabase db;
    db.loadDemoData();
    auto& cn = db.connection();
    const auto promedios = [&cn] {
        const platform::RecordSet rs = cn.query(QStringLiteral(
            "SELECT CONCAT_WS(' ', cod_ens, num_gra, letra_curso, ci_alu, cod_sec, cod_asi, "
            "IF(letra_curso = 'B', CONCAT_WS(' ', p1, p2, p3), IF(cod_ens = '110', CONCAT_WS(' ', p1, p2, pg), '-')), "
            "nf) FROM promedios "
            "WHERE agno = 2026 AND tipo_eva = 0 AND ((cod_ens = '310' AND num_gra IN (1, 4) AND letra_curso IN "
            "('A', 'B')) OR (cod_ens = '110' AND num_gra = 2 AND letra_curso = 'A')) "
            "ORDER BY cod_ens, num_gra, letra_curso, ci_alu, cod_sec, cod_asi"));
        QStringList filas;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            filas << rs.at(i, 0).toString();
        return filas;
    };
    const QStringList antes = promedios();
    ASSERT_EQ(antes.size(), 16 + 6 + 8 + 11 + 11 * 5);  // 2º A: eleven students, five subjects
    academic::CargaDemoAcademica(cn);
    EXPECT_EQ(promedios(), antes);

    // The lowest grade of each student, subject and period (and of the year, period -1).
    using Clave = std::tuple<QString, QString, int, int>;
    std::map<Clave, int> menor;
    const platform::RecordSet notas = cn.query(QStringLiteral(
        "SELECT ci_alu, cod_sec, cod_asi, num_per, nota FROM notas WHERE agno = 2026 AND cod_ens = '310' "
        "AND num_gra = 1 AND letra_curso = 'B' AND tipo_eva = 0"));
    for (qsizetype i = 0; i < notas.recordCount(); ++i) {
        const QString nota = notas.at(i, 4).toString();
        for (qsizetype k = 0; k + 1 < nota.size(); k += 2) {
            bool ok = false;
            const int d = nota.mid(k, 2).toInt(&ok);
            if (!ok)
                continue;
            for (int per : {notas.at(i, 3).toInt(), -1}) {
                const Clave c{notas.at(i, 0).toString(), notas.at(i, 1).toString(), notas.at(i, 2).toInt(), per};
                menor[c] = menor.count(c) ? std::min(menor[c], d) : d;
            }
        }
    }
    ASSERT_FALSE(menor.empty());
    const platform::RecordSet guardados = cn.query(QStringLiteral(
        "SELECT ci_alu, cod_sec, cod_asi, ROUND(p1 * 10), ROUND(p2 * 10), ROUND(nf * 10) FROM promedios "
        "WHERE agno = 2026 AND cod_ens = '310' AND num_gra = 1 AND letra_curso = 'B' AND tipo_eva = 0"));
    int vistos = 0;
    for (qsizetype i = 0; i < guardados.recordCount(); ++i)
        for (int per : {0, 1, -1}) {
            const auto m = menor.find({guardados.at(i, 0).toString(), guardados.at(i, 1).toString(),
                                       guardados.at(i, 2).toInt(), per});
            if (m == menor.end() || m->second < 40)
                continue;
            ++vistos;
            EXPECT_GE(guardados.at(i, per < 0 ? 5 : 3 + per).toInt(), 40)
                << guardados.at(i, 0).toString().toStdString() << " " << guardados.at(i, 2).toInt() << " " << per;
        }
    EXPECT_GT(vistos, 20);

    // Constanza passes every grade: no red in her row of the overview, by period and final.
    for (const char* columna : {"p1", "p2", "nf"}) {
        const MatrizPanorama m = ConstruyeMatriz({2026, "310", 1, "B", columna, "QRB001"}, cn);
        ASSERT_EQ(m.filas.size(), 2u);
        ASSERT_EQ(m.filas[0].run, QStringLiteral("22333444-1"));
        for (size_t c = 0; c < m.filas[0].celdas.size(); ++c)
            EXPECT_NE(m.filas[0].celdas[c].color, ColorCelda::Rojo)
                << columna << " " << (c < size_t(m.asignaturas.size()) ? m.asignaturas[qsizetype(c)] : "Prom.").toStdString();
    }
}

// The demo teacher's own account: her password works, the login takes the role from the account, and
// the grade reports' lists by that role and her RUT hold her course alone. A second set-up keeps it.
TEST(DemoNotas, TheTeacherLogsInAndSeesHerCourse)
{
    kalmeo::test::TestDatabase db;
    db.loadDemoData();
    auto& cn = db.connection();
    const QString clave = catalogs::CreaCuentaProfesoraDemo(cn);
    ASSERT_FALSE(clave.isEmpty());
    const auto cuenta = [&] {
        return cn.query(QStringLiteral("SELECT pas_usu, cargo_usu FROM usuarios WHERE aut_nombre_usuario = ?"),
                        {QString::fromLatin1(catalogs::kRutProfesoraDemo)});
    };
    platform::RecordSet rs = cuenta();
    ASSERT_EQ(rs.recordCount(), 1);
    const QString guardada = rs.at(0, 0).toString();
    EXPECT_NE(guardada, clave);
    EXPECT_EQ(common::checkPassword(clave, guardada), common::PasswordCheck::Matches);

    // As the login reads the role: the last five characters of the account's.
    const RolSelectores rol =
        leeRolSelectores(QString::fromLatin1(catalogs::kRutProfesoraDemo), rs.at(0, 1).toString().right(5), cn);
    EXPECT_FALSE(rol.veTodos());
    EXPECT_EQ(rol.numeroRut, QStringLiteral("9876543"));
    // Her 1º B, and the 4º B of basic education she held in 2021 (the trimester card's course).
    EXPECT_EQ(tiposEnsenanza(perfilSelectores(VentanaNotas::Panorama), rol, cn),
              (QStringList{QStringLiteral("ENSEÑANZA BÁSICA"), QStringLiteral("ENSEÑANZA MEDIA H-C")}));
    EXPECT_EQ(letras(rol, QStringLiteral("310"), 1, 2026, cn), QStringList{QStringLiteral("B")});

    EXPECT_EQ(catalogs::CreaCuentaProfesoraDemo(cn), QString());
    rs = cuenta();
    EXPECT_EQ(rs.at(0, 0).toString(), guardada);
}

}  // namespace
}  // namespace kalmeo::reports
