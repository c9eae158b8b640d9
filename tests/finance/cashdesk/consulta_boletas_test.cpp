/*
 * Exercises the search for receipts, first as pure rules without a database and then against the
 * campus database. Criteria become one SQL text with bound values in ArmaConsultaBoletas,
 * ConsultaBoletas returns the rows found, and RecorreFolios pairs such rows with a range of
 * physical folios so that gaps show. The database tests put receipts in through the fixture and
 * query them on the same connection cn. Criteria objects are reused within a test, so a later
 * search starts from what the earlier one left set. The last test covers the update that moves
 * receipts away from a retired campus code.
 */
#include "finance/cashdesk/consulta_boletas.h"

#include "consulta_boletas_fixture.h"
#include "finance/cashdesk/informes_fnza.h"
#include "testkit/cuenta_sentencias.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::ConsultaBoletasTest;

namespace {

// --- Pure rules ----------------------------------------------------------------------------------

TEST(ConsultaBoletasReglas, NumeroTecleadoLeeLosDigitosDelComienzo)
{
    // Blanks around the number are skipped and reading stops at the first character that is no
    // digit, so "12abc" gives 12, while "-5" gives 0 because the sign comes first. The last case
    // has 23 nines and comes back as 18: the result is capped at a value that fits in qint64
    // instead of overflowing.
    const std::pair<const char*, qint64> casos[] = {
        {"150", 150}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"  42 ", 42}, {"-5", 0}, {"99999999999999999999999", 999999999999999999},
    };
    for (const auto& [texto, numero] : casos)
        EXPECT_EQ(NumeroTecleado(QString::fromLatin1(texto)), numero) << texto;
}

// Each criterion adds its condition (and its values) where it belongs: inside every sub-query or
// over their union.
TEST(ConsultaBoletasReglas, CadaCriterioSuCondicion)
{
    const CriteriosConsulta base;
    const QString legadoTabla = QStringLiteral("`k2004`.bol_apo_x_alu");
    // The statement without criteria is the baseline. Its text and values are subtracted below, so
    // a condition or value that is there anyway does not count as added by a criterion.
    const SentenciaConsulta sin = ArmaConsultaBoletas(base, legadoTabla);
    struct Caso {
        const char* nombre;
        std::function<void(CriteriosConsulta&)> pone;
        const char* condicion;
        int vecesCondicion;   // 3: once per sub-query; 1: over the union
        platform::Params valores;  // the values it adds, once per place
    };
    const QDate d1(2024, 3, 1), d2(2024, 3, 31);
    // With the legacy table there are three sub-queries, so the folio range adds its condition
    // three times and six values. Due dates and annulment are tested once, over the union; the
    // annulment adds its two dates plus the state nula, three values in all. A due range matches
    // by overlap, hence venc_ini against one end and venc_fin against the other. The picker's key
    // 2oo4 is bound as the state 2004.
    const std::vector<Caso> casos = {
        {"folio", [](CriteriosConsulta& c) { c.porFolio = true; c.folioDesde = 100; c.folioHasta = 105; },
         "fb.folio_blta_fisico BETWEEN ? AND ?", 3, {100, 105}},
        {"monto", [](CriteriosConsulta& c) { c.porMonto = true; c.montoDesde = 1000; c.montoHasta = 2000; },
         "fb.monto_blta BETWEEN ? AND ?", 3, {1000, 2000}},
        {"emision", [&](CriteriosConsulta& c) { c.porFecha = true; c.tipoFecha = FechaConsulta::Emision; c.fechaDesde = d1; c.fechaHasta = d2; },
         "fb.fecha_blta BETWEEN ? AND ?", 3, {d1, d2}},
        {"pago", [&](CriteriosConsulta& c) { c.porFecha = true; c.tipoFecha = FechaConsulta::PagoCuota; c.fechaDesde = d1; c.fechaHasta = d2; },
         "fb.fecha_pago BETWEEN ? AND ?", 3, {d1, d2}},
        {"vencimiento", [&](CriteriosConsulta& c) { c.porFecha = true; c.tipoFecha = FechaConsulta::VencimientoCuota; c.fechaDesde = d1; c.fechaHasta = d2; },
         "b.venc_ini <= ? AND b.venc_fin >= ?", 1, {d1, d2}},
        {"anulacion", [&](CriteriosConsulta& c) { c.porFecha = true; c.tipoFecha = FechaConsulta::Anulacion; c.fechaDesde = d1; c.fechaHasta = d2; },
         "b.fecha_blta BETWEEN ? AND ?", 1, {d1, d2, QStringLiteral("nula")}},
        {"alumno", [](CriteriosConsulta& c) { c.porRut = true; c.rutDe = RutConsulta::Alumno; c.rut = "1-9' OR '1'='1"; },
         "fb.run_alu = ?", 3, {QStringLiteral("1-9' OR '1'='1")}},
        {"apoderado", [](CriteriosConsulta& c) { c.porRut = true; c.rutDe = RutConsulta::Apoderado; c.rut = "5-5"; },
         "fb.run_apo = ?", 3, {QStringLiteral("5-5")}},
        {"colegio", [](CriteriosConsulta& c) { c.colegio = "QRB001"; }, "fb.colegio = ?", 3, {QStringLiteral("QRB001")}},
        {"estado", [](CriteriosConsulta& c) { c.estado = "nula"; }, "fb.estado_blta = ?", 3, {QStringLiteral("nula")}},
        {"estado 2004", [](CriteriosConsulta& c) { c.estado = "2oo4"; }, "fb.estado_blta = ?", 3, {QStringLiteral("2004")}},
        {"procedencia", [](CriteriosConsulta& c) { c.procedencia = "icup"; }, "b.proc_pago", 1, {QStringLiteral("icup")}},
    };
    for (const Caso& caso : casos) {
        // Fresh criteria for each case, so that a difference from the baseline comes from this one
        // criterion.
        CriteriosConsulta c;
        caso.pone(c);
        const SentenciaConsulta s = ArmaConsultaBoletas(c, legadoTabla);
        EXPECT_EQ(s.sql.count(QLatin1String(caso.condicion)) - sin.sql.count(QLatin1String(caso.condicion)),
                  caso.vecesCondicion)
            << caso.nombre;
        EXPECT_EQ(s.valores.size(), sin.valores.size() + caso.vecesCondicion * caso.valores.size()) << caso.nombre;
        for (const QVariant& v : caso.valores)
            EXPECT_TRUE(s.valores.contains(v)) << caso.nombre;
        // The RUT of the alumno case contains quotes and SQL words. They must travel as a bound
        // value and the text may hold nothing but the placeholder, or the RUT would change what
        // the statement means.
        EXPECT_FALSE(s.sql.contains(QLatin1String("OR '1'"))) << caso.nombre;
    }
    // "all" keys and a RUT with neither option add nothing.
    CriteriosConsulta c;
    // porRut without rutDe and porFecha without tipoFecha are switched on but incomplete. The list
    // of values must equal the baseline's item by item, not just in length.
    c.porRut = true;
    c.rut = "5-5";
    c.porFecha = true;
    EXPECT_EQ(ArmaConsultaBoletas(c, legadoTabla).valores, sin.valores);
    // Without the legacy table the 2004 sub-query is left out.
    EXPECT_FALSE(ArmaConsultaBoletas(c).sql.contains(QLatin1String("bol_apo_x_alu")));
    // Two sub-queries remain, so a single UNION ALL joins them.
    EXPECT_EQ(ArmaConsultaBoletas(c).sql.count(QLatin1String("UNION ALL")), 1);
}

TEST(ConsultaBoletasReglas, ElRecorridoSoloConFoliosYTodos)
{
    // The walk also lists folios that have no row. That makes sense while nothing but the folio
    // range and the campus narrows the search: under a state or amount filter, a folio hidden by
    // the filter would look like a gap.
    CriteriosConsulta c;
    c.porFolio = true;
    EXPECT_TRUE(UsaRecorrido(c));
    c.colegio = "QRB001";
    EXPECT_TRUE(UsaRecorrido(c));  // the campus does not matter
    // Each change is applied alone to a copy of criteria that do qualify, so one extra filter, or
    // the loss of the folio range, is enough to turn the walk off.
    for (const auto& cambia : std::vector<std::function<void(CriteriosConsulta&)>>{
             [](CriteriosConsulta& x) { x.estado = "aprb"; }, [](CriteriosConsulta& x) { x.procedencia = "caja"; },
             [](CriteriosConsulta& x) { x.porMonto = true; }, [](CriteriosConsulta& x) { x.porFecha = true; },
             [](CriteriosConsulta& x) { x.porRut = true; }, [](CriteriosConsulta& x) { x.porFolio = false; }}) {
        CriteriosConsulta otro = c;
        cambia(otro);
        EXPECT_FALSE(UsaRecorrido(otro));
    }
}

// Builds rows that carry just a physical folio, in the order given, which is ascending in the
// cases below.
std::vector<FilaConsulta> consultaBoletasFolios(std::initializer_list<qint64> folios)
{
    std::vector<FilaConsulta> v;
    for (qint64 f : folios) {
        FilaConsulta fila;
        fila.folioFisico = f;
        v.push_back(fila);
    }
    return v;
}

TEST(ConsultaBoletasReglas, RecorridoDeFolios)
{
    using P = PasoRecorrido;
    struct Caso {
        const char* nombre;
        qint64 desde, hasta;
        std::vector<FilaConsulta> filas;
        // A step is a folio and the index of its row in filas, with -1 for a folio that has no
        // row.
        std::vector<P> pasos;
    };
    // For 100 to 105 the rows 100, 101 and 104 sit at indexes 0, 1 and 2, so 102, 103 and 105 get
    // -1. A folio with two rows takes two steps: with 101 twice, 102 still finds its row at index
    // 3. A range whose end lies below its start gives no steps, even if a row lies between the
    // two.
    const std::vector<Caso> casos = {
        {"100 a 105 con 100, 101 y 104", 100, 105, consultaBoletasFolios({100, 101, 104}),
         {{100, 0}, {101, 1}, {102, -1}, {103, -1}, {104, 2}, {105, -1}}},
        // A folio booked by two campuses lists both and shifts nothing after it.
        {"folio repetido", 100, 103, consultaBoletasFolios({100, 101, 101, 102}),
         {{100, 0}, {101, 1}, {101, 2}, {102, 3}, {103, -1}}},
        {"ninguna", 7, 9, {}, {{7, -1}, {8, -1}, {9, -1}}},
        {"hasta bajo desde", 9, 7, consultaBoletasFolios({8}), {}},
        {"un folio", 5, 5, consultaBoletasFolios({5}), {{5, 0}}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RecorreFolios(c.desde, c.hasta, c.filas), c.pasos) << c.nombre;
    // Both ends count: 105 - 100 + 1 = 6. A reversed range has length 0 rather than a negative
    // one.
    EXPECT_EQ(LargoRecorrido(100, 105), 6);
    EXPECT_EQ(LargoRecorrido(105, 100), 0);
}

TEST(ConsultaBoletasReglas, ColoresAnchosYAgnos)
{
    // The colour is looked up by the state's description, so the text must match letter by letter.
    // A state without a colour gives nullopt.
    EXPECT_EQ(ColorEstadoBoleta("Cancelada"), (ColorFila{192, 255, 192}));
    EXPECT_EQ(ColorEstadoBoleta("Anulada"), (ColorFila{255, 192, 255}));
    EXPECT_EQ(ColorEstadoBoleta("Pandiente"), (ColorFila{192, 255, 255}));
    EXPECT_EQ(ColorEstadoBoleta("No Emitida"), std::nullopt);
    EXPECT_EQ(ColorEstadoBoleta("Vigente"), std::nullopt);

    // Column 0 has no tick of its own, so the array is one shorter than the columns and column n
    // is governed by marcadas[n - 1]: index 12 decides column 13. An unticked column gets width 0,
    // while column 0 keeps its 500 with every tick off.
    std::array<bool, kColumnasConsulta - 1> marcadas{};
    marcadas.fill(true);
    EXPECT_EQ(AnchoColumnaConsulta(0, marcadas), 500);
    EXPECT_EQ(AnchoColumnaConsulta(13, marcadas), 2000);
    marcadas[12] = false;  // "Usuario Ingreso"
    EXPECT_EQ(AnchoColumnaConsulta(13, marcadas), 0);
    marcadas.fill(false);
    EXPECT_EQ(AnchoColumnaConsulta(0, marcadas), 500);

    // The two year lists run in opposite directions. Load_Combo_Agno counts up from 2004 to 2024,
    // both included, which makes 2024 - 2004 + 1 = 21 entries; LlenaComboAgnos counts down to
    // 2005. When the given year is below that floor, the floor alone is listed, so the list is not
    // empty.
    const QStringList agnos = Load_Combo_Agno(2024, 2004);
    EXPECT_EQ(agnos.size(), 21);
    EXPECT_EQ(agnos.first(), "2004");
    EXPECT_EQ(agnos.at(1), "2005");
    EXPECT_EQ(LlenaComboAgnos(2026, 2005).first(), "2026");
    EXPECT_EQ(LlenaComboAgnos(2026, 2005).last(), "2005");
    EXPECT_EQ(LlenaComboAgnos(2004, 2005), QStringList{"2005"});
}

// --- On the campus database ------------------------------------------------------------------------

TEST_F(ConsultaBoletasTest, LosSelectoresDeLaConsulta)
{
    // With campuses present the list holds just them, although the flag is true. The flag decides
    // which single entry appears when there are none, as checked further down.
    EXPECT_EQ(Load_Combo_Colegios(true, cn),
              (std::vector<EntradaSelector>{{"QRA001", "Sede Alameda"}, {"QRB001", "Sede Bosque"}}));
    EXPECT_EQ(Load_Combo_Estado_Bol(cn), (std::vector<EntradaSelector>{
                                             {"2oo4", "Boleta 2004"}, {"aprb", "Cancelada"}, {"nula", "Anulada"}, {"all", "Todos"}}));
    EXPECT_EQ(Load_Combo_Procedencia(cn).back(), (EntradaSelector{"all", "Todas"}));
    // Emptying both tables shows the fallbacks: true gives an all entry and false a none entry, so
    // the campus list still has one item. The origin list keeps its all entry, which stands last
    // when there are others.
    cn.execute("DELETE FROM hist_cod_colegio WHERE CHAR_LENGTH(colegio) = 6");
    cn.execute("DELETE FROM fnza_cod_proc_pago");
    EXPECT_EQ(Load_Combo_Colegios(true, cn), (std::vector<EntradaSelector>{{"all", "Todos"}}));
    EXPECT_EQ(Load_Combo_Colegios(false, cn), (std::vector<EntradaSelector>{{"none", "No se encontraron Colegios"}}));
    EXPECT_EQ(Load_Combo_Procedencia(cn), (std::vector<EntradaSelector>{{"all", "Todas"}}));
}

// Current, annulled and legacy receipts in one list, by physical folio, with their descriptions.
TEST_F(ConsultaBoletasTest, LaConsultaUneVigentesNulasY2004)
{
    // The instalments are given with the later due date first. The row must show their sum, 70000
    // + 30000 = 100000, and the earliest and latest due dates, 10 March and 10 April, whatever the
    // order.
    const qint64 b100 = emitida(100, QDate(2024, 3, 5),
                                {{70000, QDate(2024, 4, 10)}, {30000, QDate(2024, 3, 10), "icup"}});
    const qint64 b101 = anulada(101, QDate(2024, 2, 1), QDate(2024, 3, 20));
    const qint64 b104 = boleta2004(104, QDate(2004, 5, 2), {{20000, QDate(2004, 5, 5), "2"}, {15000, QDate(2004, 6, 5), "2"}});
    // The same physical folio at another campus is a receipt of its own, which is why three folios
    // give four rows.
    emitida(100, QDate(2024, 3, 6), {{1000, QDate(2024, 3, 10)}}, "QRB001");

    CriteriosConsulta c;
    c.porFolio = true;
    c.folioDesde = 100;
    c.folioHasta = 105;
    const ResultadoConsulta r = ConsultaBoletas(c, cn);
    ASSERT_EQ(r.filas.size(), 4u);
    const auto& f0 = r.filas[0].celdas;
    // Cell 0 is left out of the comparison, so the expected list starts with the folio at index 1.
    EXPECT_EQ(QStringList(f0.begin() + 1, f0.end()),
              (QStringList{"100", "Cancelada", "QRA001", "11111111-1", "22222222-2", "Caja", "05/03/2024", "100000",
                           "2024-03-10", "2024-04-10", QString::number(b100), "ctdo", "CAJA1", "01/03/2024"}));
    EXPECT_EQ(r.filas[1].celdas[3], "QRB001");
    const auto& f2 = r.filas[2].celdas;
    EXPECT_EQ(f2[2], "Anulada");
    EXPECT_EQ(f2[7], "20/03/2024");  // the annulment's date
    // No instalments were given for the annulled receipt, so its amount falls to 0 and its first
    // due date to the filler 0001-01-01 instead of an empty cell.
    EXPECT_EQ(f2[8], "0");
    EXPECT_EQ(f2[9], "0001-01-01");
    EXPECT_EQ(f2[12], "Null");
    EXPECT_EQ(f2[11], QString::number(b101));
    const auto& f3 = r.filas[3].celdas;
    // The legacy receipt fills the same columns: 20000 + 15000 = 35000, and its origin 2 is shown
    // as Cupón. The text "S/I " has a trailing blank, so a trimmed value would fail here.
    EXPECT_EQ(QStringList(f3.begin() + 1, f3.end()),
              (QStringList{"104", "Boleta 2004", "QRA001", "33333333-3", "44444444-4", QString::fromUtf8("Cupón"),
                           "02/05/2004", "35000", "2004-05-05", "2004-06-05", QString::number(b104), "S/I ", "CAJA1",
                           "01/03/2024"}));

    // The state picker's "2oo4" lists the legacy receipt alone; an origin filters over the union.
    c.estado = "2oo4";
    ASSERT_EQ(ConsultaBoletas(c, cn).filas.size(), 1u);
    // The state goes back to all first, since criteria add up. The origin icup then matches 104,
    // whose instalments carry 2, but not 100: one of its instalments was given icup, yet the
    // receipt's row shows Caja.
    c.estado = "all";
    c.procedencia = "icup";
    ASSERT_EQ(ConsultaBoletas(c, cn).filas.size(), 1u);
    EXPECT_EQ(ConsultaBoletas(c, cn).filas[0].celdas[1], "104");
}

TEST_F(ConsultaBoletasTest, FechasDeVencimientoYDeAnulacion)
{
    emitida(200, QDate(2024, 3, 1), {{1, QDate(2024, 3, 10)}, {1, QDate(2024, 6, 10)}});  // covers 5 April
    emitida(201, QDate(2024, 3, 1), {{1, QDate(2024, 4, 10)}});                            // starts after it
    anulada(202, QDate(2024, 1, 15), QDate(2024, 3, 31));                                  // annulled in March
    anulada(203, QDate(2024, 3, 15), QDate(2024, 4, 1));                                   // issued in March
    CriteriosConsulta c;
    c.porFecha = true;
    c.tipoFecha = FechaConsulta::VencimientoCuota;
    // One day serves as both ends: a receipt matches when its first due date is not after 5 April
    // and its last is not before it. 200 spans 10 March to 10 June and matches although no
    // instalment falls on that day.
    c.fechaDesde = c.fechaHasta = QDate(2024, 4, 5);
    ResultadoConsulta r = ConsultaBoletas(c, cn);
    ASSERT_EQ(r.filas.size(), 1u);
    EXPECT_EQ(r.filas[0].celdas[1], "200");
    c.tipoFecha = FechaConsulta::Anulacion;
    c.fechaDesde = QDate(2024, 3, 1);
    c.fechaHasta = QDate(2024, 3, 31);
    // 31 March is the last day of the range and counts, so 202 is in, while 203, annulled on 1
    // April, is out. 200 and 201 were issued in March too, but the state nula that this kind of
    // date adds keeps them out.
    r = ConsultaBoletas(c, cn);
    ASSERT_EQ(r.filas.size(), 1u);
    EXPECT_EQ(r.filas[0].celdas[1], "202");
}

// The query reads its settings and the code tables once, a fixed five statements whatever the rows; the
// connection keeps its collation, so later statements keep their characters.
TEST_F(ConsultaBoletasTest, TresSentenciasYLaConexionQuedaComoEstaba)
{
    // Thirty receipts with two instalments each, so one extra statement per receipt or instalment
    // would push the count far above five.
    for (int i = 0; i < 30; ++i)
        emitida(300 + i, QDate(2024, 3, 1), {{1000, QDate(2024, 3, 10)}, {500, QDate(2024, 4, 10)}});
    const QString antes = texto("SELECT @@collation_connection");
    CriteriosConsulta c;
    c.porMonto = true;
    c.montoDesde = 0;
    c.montoHasta = 100000;
    // The counter is created after the receipts are in and read before the next query runs, so it
    // counts the statements of ConsultaBoletas alone.
    test::CuentaSentencias cuenta(&cn);
    const ResultadoConsulta r = ConsultaBoletas(c, cn);
    EXPECT_EQ(r.filas.size(), 30u);
    EXPECT_EQ(cuenta.cuantas(), 5) << cuenta.textos().join("\n").toStdString();
    EXPECT_EQ(texto("SELECT @@collation_connection"), antes);
    EXPECT_EQ(texto("SELECT ?", {QString::fromUtf8("Ñuñoa €")}), QString::fromUtf8("Ñuñoa €"));
}

TEST_F(ConsultaBoletasTest, ElArregloDeColegioDeLasBoletas)
{
    // One receipt under the code to be moved, QRM001, and one under another campus's code, which
    // must stay put in the first runs.
    const qint64 vieja = inserta(500, QDate(2024, 3, 1), QDate(2024, 3, 1), 1, "aprb", "QRM001", "1-9", "2-7");
    const qint64 otra = inserta(501, QDate(2024, 3, 1), QDate(2024, 3, 1), 1, "aprb", "QRB001", "1-9", "2-7");
    AjustesInformesFnza a = ajustesInformesFnza(cn);
    EXPECT_EQ(a.colegioReasignado, "QRM001");
    // Without CODVQ nothing changes.
    EXPECT_EQ(ArreglaColegioBoletas(a, cn), 0);
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRA001')");
    // The result is the number of receipts changed. The settings in a were read before CODVQ
    // existed and still serve, so the target campus is looked up during the call and not kept in
    // a.
    EXPECT_EQ(ArreglaColegioBoletas(a, cn), 1);
    EXPECT_EQ(texto("SELECT colegio FROM fnza_boletas WHERE folio_blta = ?", {vieja}), "QRA001");
    EXPECT_EQ(texto("SELECT colegio FROM fnza_boletas WHERE folio_blta = ?", {otra}), "QRB001");
    // A second run finds nothing left under the old code and changes nothing, so the update can be
    // repeated.
    EXPECT_EQ(ArreglaColegioBoletas(a, cn), 0);
    // The retired code is a setting.
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('InformesColegioReasignado', 'QRB001'), "
               "('ConsultaBoletasMaxFolios', '10')");
    // The settings are a snapshot, so they are read again to pick up the inserted rows. QRB001 is
    // now the code to move, and otra goes to QRA001 this time.
    a = ajustesInformesFnza(cn);
    EXPECT_EQ(a.maxFoliosRecorrido, 10);
    EXPECT_EQ(ArreglaColegioBoletas(a, cn), 1);
    EXPECT_EQ(texto("SELECT colegio FROM fnza_boletas WHERE folio_blta = ?", {otra}), "QRA001");
}

}  // namespace
