/*
 * Checks the rules that the money reports share: reading a folio range typed as two texts, turning
 * codes into labels, spreading an amount over payment-form columns and finding the campus name.
 * The first three tests call plain functions and use no database. EtiquetasSqlTest then runs the
 * SQL built from the same label and column tables on the server and compares it with those
 * functions, so that the two ways of applying a rule cannot drift apart.
 */
#include "finance/accounting/rendiciones_comun.h"

#include "finance/accounting/rendiciones_fixture.h"

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

TEST(RangoFoliosRendicion, WholeNumbersFirstNotAboveSecond)
{
    struct Caso {
        const char* inicial;
        const char* final;
        qint64 desde, hasta;  // -1: refused
        // Index of the box the message is about, 0 or 1. A range in the wrong order points at the
        // first box.
        int caja;
        const char* mensaje;
    } casos[] = {
        {"100", "200", 100, 200, 0, ""},
        {" 7 ", "7", 7, 7, 0, ""},
        {"", "200", -1, -1, 0, "\"Folio inicial\" debe ser un número de folio entero."},
        {"12a", "200", -1, -1, 0, "\"Folio inicial\""},
        {"1.000", "2000", -1, -1, 0, "\"Folio inicial\""},
        {"100", "-5", -1, -1, 1, "\"Folio final\" debe ser un número de folio entero."},
        {"100", "99999999999999999999", -1, -1, 1, "\"Folio final\""},
        {"200", "100", -1, -1, 0, "\"Folio inicial\" no puede ser mayor que \"Folio final\"."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " / " + c.final);
        const auto r = LeeRangoFolios(QString::fromUtf8(c.inicial), QString::fromUtf8(c.final),
                                      QStringLiteral("Folio inicial"), QStringLiteral("Folio final"));
        // A negative number can mark a refusal here because a negative folio is itself refused, as
        // the -5 case shows. Messages are compared by their start, so the shorter entries check
        // just which box is named.
        if (c.desde < 0) {
            EXPECT_FALSE(r.rango);
            EXPECT_EQ(r.caja, c.caja);
            EXPECT_TRUE(r.mensaje.startsWith(QString::fromUtf8(c.mensaje))) << r.mensaje.toStdString();
        } else {
            // This has to be an ASSERT: the next lines dereference the optional and must not run
            // without a value.
            ASSERT_TRUE(r.rango);
            EXPECT_EQ(r.rango->inicial, c.desde);
            EXPECT_EQ(r.rango->final, c.hasta);
        }
    }
}

TEST(EtiquetasRendicion, CodesAndTheirLabels)
{
    struct Caso {
        const TablaEtiquetas* tabla;
        const char* codigo;
        const char* etiqueta;
    } casos[] = {
        {&kNivelPlanilla, "996", "PreKinder"},       {&kNivelPlanilla, "010", "Kinder"},
        {&kNivelPlanilla, "110", "Basica"},          {&kNivelPlanilla, "310", "Media"},
        {&kNivelPlanilla, "111", "PlayGroup"},       {&kFormaPagoPlanilla, "chqe", "Cheques"},
        {&kFormaPagoPlanilla, "cobr", "Cobranza"},   {&kFormaPagoPlanilla, "ctdo", "Contado"},
        {&kFormaPagoPlanilla, "depo", "Deposito"},   {&kFormaPagoPlanilla, "tcre", ""},
        {&kConceptoRendicion, "ct00", "1/11"},       {&kConceptoRendicion, "esco", "anualidad"},
        {&kConceptoRendicion, "inco", "cuota incorporacion"},
    };
    // A code may have no label: tcre gives an empty text in kFormaPagoPlanilla, not the code
    // itself.
    for (const Caso& c : casos)
        EXPECT_EQ(c.tabla->etiqueta(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.etiqueta)) << c.codigo;
    // The concept column is 19 characters wide: the longest label fills it.
    EXPECT_EQ(kConceptoRendicion.etiqueta(QStringLiteral("x")).size(), 19);

    EXPECT_EQ(CursoRendicion("1", "996"), "1 PK");
    EXPECT_EQ(CursoRendicion("2", "010"), "2 K");
    EXPECT_EQ(CursoRendicion("5", "110"), "5 B");
    EXPECT_EQ(CursoRendicion("3", "310"), "3 M");
    // Code 111 gets the same letter as 310 in the short course text, although kNivelPlanilla
    // labels them PlayGroup and Media.
    EXPECT_EQ(CursoRendicion("1", "111"), "1 M");
    EXPECT_EQ(CursoRendicion("", ""), "");  // no enrolment that year

    // For esco the instalment is the month less one, so July gives 6 and December 11. The first of
    // the eleven is ct00.
    EXPECT_EQ(CuotaRendicion("esco", 7), "6 de 11");
    EXPECT_EQ(CuotaRendicion("esco", 3), "2 de 11");
    EXPECT_EQ(CuotaRendicion("esco", 12), "11 de 11");
    EXPECT_EQ(CuotaRendicion("ct00", 2), "1 de 11");
    EXPECT_EQ(CuotaRendicion("inco", 1), "incorporacion");
}

TEST(EtiquetasRendicion, EachAmountReachesItsOwnColumn)
{
    // Columns: cheques, cobranza, efectivo, deposito, pat, tcre.
    struct Caso {
        const char* tipo;
        QList<qint64> montos;
    } casos[] = {
        {"chqe", {500, 0, 0, 0, 0, 0}}, {"cobr", {0, 500, 0, 0, 0, 0}}, {"ctdo", {0, 0, 500, 0, 0, 0}},
        {"depo", {0, 0, 0, 500, 0, 0}}, {"pat", {0, 0, 0, 0, 500, 0}},  {"tcre", {0, 0, 0, 0, 0, 500}},
        {"tdeb", {0, 0, 0, 0, 0, 0}},   {"tran", {0, 0, 0, 0, 0, 0}},   {"", {0, 0, 0, 0, 0, 0}},
    };
    // A type without a column, such as tdeb or an empty text, gives six zeros; its amount is not
    // moved into another column.
    for (const Caso& c : casos)
        EXPECT_EQ(RepartePorFormaPago(kFormasPagoRendicion, QString::fromLatin1(c.tipo), 500), c.montos) << c.tipo;
}

class EtiquetasSqlTest : public test::RendicionesTest {};

// The SQL of each table gives, on the server, the label the rule gives.
TEST_F(EtiquetasSqlTest, TheServerLabelsAsTheRules)
{
    const std::pair<const TablaEtiquetas*, QStringList> tablas[] = {
        {&kNivelPlanilla, {"996", "010", "110", "310", "111", ""}},
        {&kFormaPagoPlanilla, {"chqe", "cobr", "ctdo", "depo", "tcre", "upag"}},
        {&kConceptoRendicion, {"ct00", "esco", "inco", "otro"}},
        {&kLetraEnsenanzaRendicion, {"996", "010", "110", "310", "111"}},
    };
    for (const auto& [tabla, codigos] : tablas) {
        for (const QString& codigo : codigos) {
            // CasoSql appends its values after the code already in v. In the statement the
            // placeholders of the CASE come before the one in the subselect, so the code has to
            // move from first to last when the values are bound.
            platform::Params v{codigo};
            const QString caso = CasoSql(QStringLiteral("x.c"), *tabla, v);
            EXPECT_EQ(cn.scalar(QStringLiteral("SELECT ") + caso + QStringLiteral(" FROM (SELECT ? AS c) x"),
                                platform::Params(v.mid(1)) << v.first())
                          .toString(),
                      tabla->etiqueta(codigo))
                << codigo.toStdString();
        }
    }
    platform::Params v;
    const QString reparte = ReparteSql(kFormasPagoRendicion, QStringLiteral("x.t"), QStringLiteral("x.m"), v, true);
    // Here v started empty, so adding the row's type and amount after the values of ReparteSql
    // already follows the order of the placeholders.
    v << QStringLiteral("pat") << 700;
    const auto fila = cn.query(QStringLiteral("SELECT ") + reparte + QStringLiteral(" FROM (SELECT ? AS t, ? AS m) x"), v);
    ASSERT_FALSE(fila.eof());
    QList<qint64> montos;
    // The fields are read by name in the order of the column table, which is the order of the list
    // they are compared with.
    for (const ColumnaFormaPago& c : kFormasPagoRendicion)
        montos << fila.field(QString::fromLatin1(c.columna)).toLongLong();
    EXPECT_EQ(montos, RepartePorFormaPago(kFormasPagoRendicion, QStringLiteral("pat"), 700));
}

TEST_F(EtiquetasSqlTest, TheCampusNameOfTheReports)
{
    EXPECT_EQ(NombreCampusRendicion(cn), "Colegio Brisa");
    // Of this name the reports keep the last word, while Colegio Brisa above stays whole.
    cn.execute("UPDATE hist_cod_colegio SET nombre = 'Velmor College Tolvena'");
    EXPECT_EQ(NombreCampusRendicion(cn), "Tolvena");
    // Without its row the code QRB001 has no name and the result is empty. The table stays empty
    // for the next check, so the name found for QRA001 cannot come from it.
    cn.execute("DELETE FROM hist_cod_colegio");
    EXPECT_EQ(NombreCampusRendicion(cn), "");
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    EXPECT_EQ(NombreCampusRendicion(cn), "Tolvena");
    EXPECT_EQ(FormulaEstablo("Colegio Brisa"), "establo = 'Colegio Brisa'");
}

}  // namespace
