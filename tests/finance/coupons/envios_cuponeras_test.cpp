/*
 * Checks how the window's choices become the WHERE clause of a report. Each case goes through
 * CondicionesEnvios and buildReportQuery over a template read from the source tree, and no
 * statement is run. The text of the clause and the list of bound values are compared apart, so a
 * value written into the SQL, or bound in another order than its placeholders, fails the case.
 */
#include "finance/coupons/envios_cuponeras.h"

#include "platform/report/report_template.h"
#include "testkit/source_tree.h"

#include <gtest/gtest.h>

using namespace kalmeo::finance;
namespace report = kalmeo::platform::report;

namespace {

// The window's choices as the report's statement gets them: its conditions, and their bound values.
TEST(EnviosCuponeras, LasEleccionesSonCondicionesConValoresLigados)
{
    const report::ReportTemplate tpl =
        report::loadTemplate(kalmeo::test::sourceDir() + QStringLiteral("/rpt/informe_banco_detalladop.krpt"));
    using Modo = SeleccionEnvios::Modo;
    const QString unidad = QStringLiteral("`fnza_cuponeras`.`colegio` = ?");
    const QString cursos = QStringLiteral(
        "((`alu_x_cur`.`num_gra` = ? AND `alu_x_cur`.`let_cur` = ? AND `alu_x_cur`.`cod_ens` = ?) OR "
        "(`alu_x_cur`.`num_gra` = ? AND `alu_x_cur`.`let_cur` = ? AND `alu_x_cur`.`cod_ens` = ?))");
    // Two courses give one OR group inside outer parentheses; without them the AND before the
    // school's condition would bind to the second course alone. codEns is bound once per course:
    // 1, A, 110, then 2, B, 110.
    const QList<CursoEnvio> dos = {{1, QStringLiteral("A")}, {2, QStringLiteral("B")}};
    const std::pair fechas{QDate(2026, 2, 1), QDate(2026, 3, 5)};
    const std::pair cupones{QStringLiteral("7301202602"), QStringLiteral("7301202604")};
    // Fields that a case leaves out keep their defaults. An incomplete choice adds no condition,
    // except Personalizado with no guardian: it binds an empty rut_apo, since dropping the
    // condition would widen the report to the whole school.
    struct Caso {
        const char* que;
        SeleccionEnvios s;
        QStringList condiciones;
        QVariantList valores;
    } const casos[] = {
        {"colegio", {.colegio = "QRA001"}, {unidad}, {"QRA001"}},
        {"dos cursos, un grupo",
         {.modo = Modo::Curso, .codEns = "110", .cursos = dos, .colegio = "QRA001"},
         {cursos, unidad},
         {1, "A", "110", 2, "B", "110", "QRA001"}},
        {"curso sin cursos elegidos", {.modo = Modo::Curso, .codEns = "110", .colegio = "QRA001"}, {unidad}, {"QRA001"}},
        {"curso sin tipo de enseñanza", {.modo = Modo::Curso, .cursos = dos, .colegio = "QRA001"}, {unidad}, {"QRA001"}},
        {"los cursos fuera del modo curso", {.modo = Modo::Colegio, .codEns = "110", .cursos = dos, .colegio = "QRA001"},
         {unidad}, {"QRA001"}},
        {"personalizado sin apoderado elegido",
         {.modo = Modo::Personalizado, .colegio = "QRA001"},
         {"`apoderados`.`rut_apo` = ?", unidad},
         {"", "QRA001"}},
        {"banco y fechas",
         {.banco = "BANCO O'HIGGINS", .fechas = fechas, .colegio = "QRA001A"},
         {"`fnza_cod_banco`.`descripcion` = ?", "(`fnza_cuponeras`.`fecha_gen` >= ? AND `fnza_cuponeras`.`fecha_gen` <= ?)",
          unidad},
         {"BANCO O'HIGGINS", fechas.first, fechas.second, "QRA001A"}},
        {"cuotas sin detalle", {.cupones = cupones, .colegio = "QRA001"}, {unidad}, {"QRA001"}},
        {"cuotas con detalle, apoderado",
         {.modo = Modo::Personalizado, .rutApo = "10987654-K", .detallado = true, .cupones = cupones, .colegio = "QRA001"},
         {"`apoderados`.`rut_apo` = ?",
          "(`fnza_deta_cupones`.`numero` >= ? AND `fnza_deta_cupones`.`numero` <= ?)", unidad},
         {"10987654-K", cupones.first, cupones.second, "QRA001"}},
    };
    for (const Caso& c : casos) {
        const report::ReportQuery q = report::buildReportQuery(tpl, QString(), {}, CondicionesEnvios(c.s));
        // Takes all that follows the first WHERE up to ORDER BY, so a condition coming from the
        // template itself would also show as a difference.
        const QString where = q.sql.section(QStringLiteral(" WHERE "), 1).section(QStringLiteral(" ORDER BY "), 0, 0);
        EXPECT_EQ(where, c.condiciones.join(QStringLiteral(" AND "))) << c.que;
        EXPECT_EQ(q.params, c.valores) << c.que;
    }
}

}  // namespace
