// Record-selection formulas become SQL conditions with bound values; formula fields are data.

#include "platform/report/formula_fields.h"
#include "platform/report/selection_formula.h"
#include "platform/scratch_db.h"
#include "testkit/qt_printers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::platform;
using namespace kalmeo::platform::report;

namespace {

// The params stand in the order of the question marks in sql.
struct TranslationCase {
    const char* formula;
    const char* sql;
    QVariantList params;
};

// Literals leave the formula as bound values, names are back-quoted, and each operator gets its
// own parentheses, so a AND b AND c becomes ((a AND b) AND c). Date over the Year, Month and Day
// of one field folds into DATE(field). In patterns, startswith 'MU_%' escapes the user's own
// wildcards with "!" and then adds one, giving MU!_!%%, while like '12*-?' turns * into % and ?
// into _, giving 12%-_.
TEST(SelectionFormula, TranslatesTheFormulasWindowsWrite)
{
    const TranslationCase cases[] = {
        {"", "", {}},
        {"{informe_repro.rojos} <> 0 OR {informe_repro.morados} <> 0",
         "((`informe_repro`.`rojos` <> ?) OR (`informe_repro`.`morados` <> ?))", {0LL, 0LL}},
        {"{fnza_boletas.TIPO_DOC}='blta' AND {fnza_mensualidad.RUN_APO}='7654321-K' and {fnza_mensualidad.AGNO}=2024",
         "(((`fnza_boletas`.`TIPO_DOC` = ?) AND (`fnza_mensualidad`.`RUN_APO` = ?)) AND (`fnza_mensualidad`.`AGNO` = ?))",
         {QStringLiteral("blta"), QStringLiteral("7654321-K"), 2024LL}},
        {"({alu_x_cur.num_gra}  = '3') And  {alu_x_cur.AGNO}=2024",
         "((`alu_x_cur`.`num_gra` = ?) AND (`alu_x_cur`.`AGNO` = ?))", {QStringLiteral("3"), 2024LL}},
        {"not isnull({postulaciones.VIII_SIT_FIN_ALU}) and UpperCase({postulaciones.VIII_SIT_FIN_ALU}) = 'A'",
         "((NOT (`postulaciones`.`VIII_SIT_FIN_ALU` IS NULL)) AND (UPPER(`postulaciones`.`VIII_SIT_FIN_ALU`) = ?))",
         {QStringLiteral("A")}},
        {"(Date (Year({postulaciones.VII_HOR_EVAL}),Month({postulaciones.VII_HOR_EVAL}),Day({postulaciones.VII_HOR_EVAL})) >= (Date(2024,3,5)))",
         "(DATE(`postulaciones`.`VII_HOR_EVAL`) >= (?))", {QStringLiteral("2024-03-05")}},
        {"{t.nombre} = 'O''Higgins'", "(`t`.`nombre` = ?)", {QStringLiteral("O'Higgins")}},
        {"{t.x} = \"dos \"\"comillas\"\"\"", "(`t`.`x` = ?)", {QStringLiteral("dos \"comillas\"")}},
        {"{t.saldo} >= -1.5", "(`t`.`saldo` >= ?)", {-1.5}},
        {"{t.curso} in ['1A', '1B'] and {t.nota} in 4 to 7",
         "((`t`.`curso` IN (?, ?)) AND (`t`.`nota` BETWEEN ? AND ?))",
         {QStringLiteral("1A"), QStringLiteral("1B"), 4LL, 7LL}},
        {"{t.nombre} startswith 'MU_%' or {t.rut} like '12*-?'",
         "((`t`.`nombre` LIKE ? ESCAPE '!') OR (`t`.`rut` LIKE ? ESCAPE '!'))",
         {QStringLiteral("MU!_!%%"), QStringLiteral("12%-_")}},
        {"{t.fecha} >= CurrentDate - 30", "(`t`.`fecha` >= DATE_ADD(?, INTERVAL -(?) DAY))",
         {QStringLiteral("2024-03-05"), 30LL}},
        {"ToText({t.agno}) = '2024' and {t.monto} * 2 > {t.tope} + 1",
         "((CAST(`t`.`agno` AS CHAR) = ?) AND ((`t`.`monto` * ?) > (`t`.`tope` + ?)))",
         {QStringLiteral("2024"), 2LL, 1LL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        // The day is passed in, so CurrentDate binds 2024-03-05 whenever the test runs.
        const SqlCondition condition =
            translateSelectionFormula(QString::fromUtf8(c.formula), SqlDialect::MariaDB, QDate(2024, 3, 5));
        EXPECT_EQ(condition.sql, QString::fromUtf8(c.sql));
        EXPECT_EQ(condition.params, c.params);
    }
}

// An apostrophe inside 'O'Higgins' ends the string after O and leaves Higgins over, which is an
// error like any other trailing text. Also refused are unclosed strings, braces, brackets and
// parentheses, an empty list, unknown functions such as Sleep, a day that does not exist (30
// February), and a Date whose parts come from different fields, since it cannot fold into one
// DATE.
TEST(SelectionFormula, RefusesWhatItDoesNotUnderstand)
{
    // Among them the shape an unescaped apostrophe gives when a window pastes a value into a
    // formula: it must fail, never reach the server as text.
    const char* formulas[] = {
        "{postulantes.ci_alu}='O'Higgins'",
        "{postulantes.ci_alu}='x' or 1=1; drop table postulantes",
        "{t.a} = 'sin cerrar",
        "{t.a = 1",
        "{t} = 1",
        "{t.a b} = 1",
        "{t.a} == 1",
        "{t.a} = 1 and",
        "{t.a} in [1, 2",
        "{t.a} in []",
        "{t.a} startswith {t.b}",
        "{t.a} = {@formula}",
        "if {t.a} = 1 then true else false",
        "ToText({t.a}, 'dd/mm/yyyy') = '01/01/2024'",
        "{t.fecha} = Date(2024,1,1) * 2",
        "Sleep(5) = 0",
        "{t.a} = Date(2024,2,30)",
        "Date(Year({t.a}),Month({t.b}),Day({t.a})) = Date(2024,1,1)",
        "{t.a} = 1 {t.b} = 2",
        "({t.a} = 1",
        "{t.a} = 'x' + 'y'",
    };
    for (const char* f : formulas) {
        SCOPED_TRACE(f);
        EXPECT_THROW(translateSelectionFormula(QString::fromUtf8(f), SqlDialect::MariaDB), ReportError);
    }
}

// The translation run on real rows (SQLite) selects what the formula means, in both dialects'
// date handling.
TEST(SelectionFormula, SelectsTheRowsItMeans)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kaltemp.mdb"));
    // The empty database must exist at the path before ScratchDb opens it.
    ScratchDb::createEmpty(path);
    ScratchDb db(path);
    db.execute(QStringLiteral("create table t (id integer, nombre text, fecha text, rojos integer)"));
    // Each row holds an edge: a name with an apostrophe, a time one minute before midnight on the
    // 4th, and a NULL name.
    db.execute(QStringLiteral("insert into t values (1, 'O''Higgins', '2024-03-05 10:30:00', 0), "
                              "(2, 'Prat', '2024-03-04 23:59:00', 2), (3, NULL, '2024-04-01 08:00:00', 0)"));
    // Row 2 falls on the 4th, so it fails both ">= Date(2024,3,5)" and "> CurrentDate - 1", which
    // is also the 4th. Its rojos of 2 gives 2 * 2 + 1 = 5, above 4, and 2 * 1.5 = 3, which ToText
    // with two decimals writes as "3,00" with a comma. Pattern matching ignores case here: 'o''h'
    // finds O'Higgins.
    const std::pair<const char*, QList<qlonglong>> cases[] = {
        {"{t.nombre} = 'O''Higgins'", {1}},
        {"{t.rojos} <> 0 or isnull({t.nombre})", {2, 3}},
        {"Date(Year({t.fecha}),Month({t.fecha}),Day({t.fecha})) >= Date(2024,3,5) and Month({t.fecha}) = 3", {1}},
        {"UpperCase({t.nombre}) = 'PRAT' OR {t.id} = 3", {2, 3}},
        {"not ({t.id} = 1)", {2, 3}},
        {"{t.id} in [1, 3] and {t.rojos} in 0 to 1", {1, 3}},
        {"{t.nombre} startswith 'o''h' or {t.nombre} like '*r?t'", {1, 2}},
        {"Date(Year({t.fecha}),Month({t.fecha}),Day({t.fecha})) > CurrentDate - 1", {1, 3}},
        {"ToText({t.id}) = '2' or {t.rojos} * 2 + 1 > 4", {2}},
        {"ToText({t.rojos} * 1.5, 2, '') = '3,00'", {2}},
    };
    for (const auto& [formula, ids] : cases) {
        SCOPED_TRACE(formula);
        const SqlCondition c = translateSelectionFormula(QString::fromUtf8(formula), SqlDialect::SQLite, QDate(2024, 3, 5));
        // The condition comes without its WHERE. The order by is needed because the ids are
        // compared as an ordered list.
        const Rows rows = db.query(QStringLiteral("select id from t where ") + c.sql + QStringLiteral(" order by id"),
                                   c.params);
        QList<qlonglong> got;
        for (const auto& row : rows.rows)
            got << row.at(0).toLongLong();
        EXPECT_EQ(got, ids);
    }
}

// A slot is split at its first "=", so dir = 'a = b' keeps "a = b" as its value, and the name is
// folded to lower case.
TEST(FormulaFields, ValuesAreTakenAsData)
{
    struct Case {
        const char* slot;
        const char* name;
        bool isField;
        const char* value;  // text, or table.field
    };
    // Unlike in a selection formula, a lone apostrophe inside the quotes is accepted, because the
    // value is not run as part of a condition; a doubled one is reduced to one. Braces make a
    // field reference when they stand unquoted; inside quotes they stay text. An unquoted number
    // is kept as its digits.
    const Case cases[] = {
        {"nomcol = 'Colegio O'Higgins'", "nomcol", false, "Colegio O'Higgins"},
        {"NombreColegio='Liceo O''Higgins'", "nombrecolegio", false, "Liceo O'Higgins"},
        {"titulo = '{informe_repro.ci_alu} or 1=1'", "titulo", false, "{informe_repro.ci_alu} or 1=1"},
        {"hora = ''", "hora", false, ""},
        {"NombreAlumno = {DETALLE.NOMALU}", "nombrealumno", true, "DETALLE.NOMALU"},
        {"CodRel = 13", "codrel", false, "13"},
        {"dir = 'a = b'", "dir", false, "a = b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const auto v = parseFormulaField(QString::fromUtf8(c.slot));
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->name, QString::fromUtf8(c.name));
        EXPECT_EQ(v->isField, c.isField);
        // A field is joined as table.field so that both kinds of value compare with one expected
        // string.
        EXPECT_EQ(v->isField ? v->field.table + QLatin1Char('.') + v->field.field : v->text, QString::fromUtf8(c.value));
    }
    // An empty or blank slot means no formula field and gives no value, whereas text without "="
    // or a name containing a blank is an error.
    EXPECT_FALSE(parseFormulaField(QString()).has_value());
    EXPECT_FALSE(parseFormulaField(QStringLiteral("   ")).has_value());
    EXPECT_THROW(parseFormulaField(QStringLiteral("sin igual")), ReportError);
    EXPECT_THROW(parseFormulaField(QStringLiteral("a b = 'x'")), ReportError);
}

}  // namespace
