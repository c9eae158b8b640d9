#include "finance/accounting/libro_softland.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "data/libro_softland.h"
#include "finance/accounting/libro_softland_fixture.h"
#include "finance/shared/error_finanzas.h"
#include "testkit/estaciones.h"

#include <QFile>

using namespace kalmeo;
using finance::ResultadoLibroSoftland;
using finance::VistaLibroSoftland;
using kalmeo::test::LibroSoftlandTest;

namespace {

const QDate kMarzo1(2026, 3, 1);
const QDate kMarzo31(2026, 3, 31);

// What the run refused with, or "" when it ran.
template <typename Accion>
QString rechazo(Accion&& accion)
{
    // Just ErrorFinanzas turns into text; an exception of another type passes through and fails
    // the test. An action that completes gives an empty string, so a test can assert either the
    // wording or its absence.
    try {
        accion();
    } catch (const finance::ErrorFinanzas& e) {
        return e.descripcion();
    }
    return {};
}

TEST(EmpresaLibroSoftland, TheCampusAndTheRangesLastDateChooseTheCompany)
{
    finance::AjustesCaja caja;
    caja.baseContableTolvena = QStringLiteral("tol_sw");
    caja.baseContableCorporacion = QStringLiteral("corp_sw");
    // VORENA is not in this list, so QRB001 up to 30 June 2018 leads to a company name that
    // matches no entry. It must be refused, not sent to one of the listed companies.
    caja.basesContables = {QStringLiteral("tol_sw"), QStringLiteral("corp_sw"), QStringLiteral("CELDRA"),
                           QStringLiteral("quenal")};
    struct Caso {
        const char* campus;
        QDate hasta;
        const char* empresa;  // "" refused
        const char* dice;     // what the refusal names
    };
    // The change falls between 30 June and 1 July 2018: overnight QRC001 goes from CELDRA to
    // corp_sw and QRB001 from a refusal to corp_sw, while QRA001 stays at tol_sw on both its
    // dates. An unknown campus and an empty code are refused with different texts.
    const Caso casos[] = {
        {"QRC001", QDate(2018, 6, 30), "CELDRA", ""},
        {"QRC001", QDate(2018, 7, 1), "corp_sw", ""},
        {"QRA001", QDate(2010, 1, 1), "tol_sw", ""},
        {"QRA001", QDate(2026, 3, 31), "tol_sw", ""},
        {"QRK001", QDate(2026, 3, 31), "quenal", ""},  // the list's spelling, matched without regard to case
        {"QRB001", QDate(2018, 6, 30), "", "\"VORENA\" del colegio QRB001 no está en la lista"},
        {"QRB001", QDate(2018, 7, 1), "corp_sw", ""},
        {"QRZ001", QDate(2026, 3, 31), "", "El colegio QRZ001 no tiene base contable conocida"},
        {"", QDate(2026, 3, 31), "", "no tiene su código (CODVQ)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campus) + " " + c.hasta.toString().toStdString());
        // Declared outside the action because a refusal leaves before the assignment. It then
        // stays empty, which is what the "" in the table is compared with.
        QString empresa;
        const QString dice =
            rechazo([&] { empresa = finance::EmpresaLibroSoftland(QString::fromLatin1(c.campus), c.hasta, caja); });
        EXPECT_EQ(empresa, QString::fromLatin1(c.empresa));
        if (*c.dice)
            EXPECT_TRUE(dice.contains(QString::fromUtf8(c.dice))) << dice.toStdString();
        else
            EXPECT_TRUE(dice.isEmpty()) << dice.toStdString();
    }
}

// Softland's statements name the company's schema `softland`, the company quoted for its dialect.
TEST(EmpresaLibroSoftland, EachStoreNamesTheCompanysTablesInItsDialect)
{
    using platform::Dialect;
    // The company name carries a closing bracket, which bracket quoting doubles: EMP]RESA becomes
    // [EMP]]RESA]. Left single, it would end the quoted name after EMP.
    const QString sqlServer = finance::sqlDocumentosConCliente(Dialect::SqlServer, QStringLiteral("EMP]RESA"));
    // The fragments include the word after the table name, an alias or GROUP. Without it, the
    // check for iw_gsaen would also be met by iw_gsaen_tauxi.
    for (const char* tabla : {"iw_gsaen gs", "iw_gmovi gm", "iw_gsaen_tauxi GROUP", "cwtconv GROUP"})
        EXPECT_TRUE(sqlServer.contains(QStringLiteral("[EMP]]RESA].softland.") + QString::fromLatin1(tabla)))
            << tabla << " " << sqlServer.toStdString();
    // In MariaDB the backtick is the character to double, and the table follows the database name
    // directly, with no softland schema in between.
    EXPECT_TRUE(finance::sqlResumenLibro(Dialect::MariaDB, QStringLiteral("emp`x"), finance::ResumenContable::NotasUnaAUna)
                    .contains(QStringLiteral("FROM `emp``x`.iw_gsaen h WHERE h.folio = gs.folio")));
}

// Holds one set of documents on which the range view and the one-by-one view are both checked. The
// two tests expect the same totals row, so a change to marzo() has to be carried into both.
class LibroSoftlandDbTest : public LibroSoftlandTest {
protected:
    // Two days and two warehouses of receipts, with a void one, a receipt of two "B3" lines, one
    // without any, and two credit notes; one receipt falls outside March.
    void marzo()
    {
        // One "B3" line and one "B1" line: the receipt counts once under Emitidas, yet both lines
        // enter its amount, 10000 + 5000 = 15000.
        documento(tolvena, "B", 100, "2026-03-02", "1", {{"B3", 10000}, {"B1", 5000}});
        // The third number of a line is the exemption. With one, the 8000 goes to Becado and not
        // to NoBecado, and the 2000 to Exención.
        documento(tolvena, "B", 101, "2026-03-02", "1", {{"B3", 8000, 2000}});
        documento(tolvena, "B", 102, "2026-03-02", "1", {{"B3", 0}}, "N");
        // Emitidas counts "B3" lines and not receipts, so this single folio adds 2. Folio 103
        // below, with a "B1" line alone, adds 0 although its 4000 enters the amounts.
        documento(tolvena, "B", 200, "2026-03-02", "2", {{"B3", 7000}, {"B3", 3000}});
        documento(tolvena, "B", 103, "2026-03-03", "1", {{"B1", 4000}});
        // Dated the day before the range starts. If the lower bound let it in, Folio Desde would
        // drop to 99 and the totals would grow by 9999.
        documento(tolvena, "B", 99, "2026-02-28", "1", {{"B3", 9999}});
        documento(tolvena, "N", 50, "2026-03-02", "1", {{"B3", 1500}});
        documento(tolvena, "N", 51, "2026-03-02", "1", {{"B3", 0}}, "N");
    }
};

TEST_F(LibroSoftlandDbTest, TheRangeViewSumsEachDayAndWarehouseThenItsCreditNotesAndTheTotals)
{
    marzo();
    const ResultadoLibroSoftland r = corre(VistaLibroSoftland::PorRango, kMarzo1, kMarzo31);
    ASSERT_FALSE(r.ruta.isEmpty());
    // Warehouse 1 on the 2nd joins folios 100 to 102: 15000 + 8000 + 0 = 23000, two issued and one
    // void. The totals add the credit notes to Monto, 23000 + 10000 + 4000 + 1500 = 38500, but
    // NoBecado stays at 29000 because a note shows 0 there.
    EXPECT_EQ(filasHoja(r.ruta, 13),
              QStringList({"Tipo Doc.|Agno|Mes|Día|Bodega|Folio Desde|Folio Hasta|Emitidas|Nulas|Monto|NoBecado|Becado|"
                           "Exención",
                           "Boleta|2026|MARZO|2|1|100|102|2|1|23000|15000|8000|2000",
                           "Boleta|2026|MARZO|2|2|200|200|2|0|10000|10000|0|0",
                           "Boleta|2026|MARZO|3|1|103|103|0|0|4000|4000|0|0",
                           "Nota Crédito|2026|MARZO|2|1|50|51|1|1|1500|0|0|0",
                           "Totales|||||||5|2|38500|29000|8000|2000"}));
    // Cells are keyed by row and column, both from 1. Row 1 is the header, rows 2 to 4 the
    // receipts, row 5 the credit notes and row 6 the totals.
    const auto hoja = test::LeeHojaXlsx(r.ruta);
    EXPECT_TRUE(hoja.at({1, 13}).negrita);
    EXPECT_EQ(hoja.at({1, 13}).tamano, 12);
    EXPECT_EQ(hoja.at({2, 8}).formato, "#,##0");
    EXPECT_EQ(hoja.at({2, 8}).tipo, "n");
    EXPECT_NE(hoja.at({2, 5}).tipo, "n");  // the warehouse code as the server's text
    // The credit notes carry no number format; the totals are bold values, never formulas.
    EXPECT_EQ(hoja.at({5, 8}).formato, "");
    EXPECT_TRUE(hoja.at({6, 1}).negrita);
    EXPECT_TRUE(hoja.at({6, 10}).negrita);
    EXPECT_EQ(hoja.at({6, 10}).formato, "#,##0");
    for (const auto& [clave, celda] : hoja)
        EXPECT_FALSE(celda.formula) << clave.first << "," << clave.second;
    // The count takes in the three receipt rows and the credit note row, not the header or the
    // totals.
    EXPECT_EQ(r.filas, 4);
    EXPECT_EQ(r.totales.monto.valor(), 38500);
}

TEST_F(LibroSoftlandDbTest, TheOneByOneViewListsEachDocumentUnderItsTypeCode)
{
    marzo();
    const ResultadoLibroSoftland r = corre(VistaLibroSoftland::UnaAUna, kMarzo1, kMarzo31);
    // mid(1) drops the header. Each folio now stands alone, with the same number in Folio Desde
    // and Folio Hasta, and void documents keep a row with zero amounts. Emitidas still adds up to
    // 1 + 1 + 0 + 2 + 0 + 1 + 0 = 5.
    EXPECT_EQ(filasHoja(r.ruta, 13).mid(1),
              QStringList({"B|2026|MARZO|2|1|100|100|1|0|15000|15000|0|0",
                           "B|2026|MARZO|2|1|101|101|1|0|8000|0|8000|2000",
                           "B|2026|MARZO|2|1|102|102|0|1|0|0|0|0",
                           "B|2026|MARZO|2|2|200|200|2|0|10000|10000|0|0",
                           "B|2026|MARZO|3|1|103|103|0|0|4000|4000|0|0",
                           "N|2026|MARZO|2|1|50|50|1|0|1500|0|0|0",
                           "N|2026|MARZO|2|1|51|51|0|1|0|0|0|0",
                           "Totales|||||||5|2|38500|29000|8000|2000"}));
}

TEST_F(LibroSoftlandDbTest, RangesWithoutReceiptsListNothingAndOneReceiptIsABook)
{
    marzo();
    // The only document in April, and a credit note. Receipts decide whether there is a book, so
    // the April range below must give none in either view.
    documento(tolvena, "N", 60, "2026-04-10", "1", {{"B3", 1000}});
    for (const VistaLibroSoftland vista : {VistaLibroSoftland::PorRango, VistaLibroSoftland::UnaAUna}) {
        // Credit notes alone, and a first date after the last, give no workbook at all.
        for (const auto& [desde, hasta] : {std::pair{QDate(2026, 4, 1), QDate(2026, 4, 30)}, std::pair{kMarzo31, kMarzo1}}) {
            const ResultadoLibroSoftland r = corre(vista, desde, hasta);
            EXPECT_TRUE(r.ruta.isEmpty());
            EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("libro.xlsx"))));
        }
    }
    // One receipt row: the bar runs from 1 to 1, and the notes and totals follow it directly.
    finance::PedidoLibroSoftland p{VistaLibroSoftland::PorRango, QStringLiteral("QRA001"), QDate(2026, 3, 3),
                                   QDate(2026, 3, 3), carpeta.filePath(QStringLiteral("uno.xlsx"))};
    // Records both callbacks in one list, with the maximum stored as a negative number. The
    // expected {-1, 1} therefore proves the values and also that the maximum is set before the
    // first step.
    std::vector<int> barra;
    finance::AvanceLibroSoftland avance{[&](int maximo) { barra.push_back(-maximo); },
                                        [&](int filas) { barra.push_back(filas); }};
    // The empty sixth argument is the function that opens campus databases, which this view runs
    // without.
    const ResultadoLibroSoftland r = finance::LibroVentasSoftland(p, *almacen, caja, cn, avance, {}, ajustes);
    EXPECT_EQ(barra, std::vector<int>({-1, 1}));
    EXPECT_EQ(filasHoja(r.ruta, 13).mid(1),
              QStringList({"Boleta|2026|MARZO|3|1|103|103|0|0|4000|4000|0|0", "Totales|||||||0|0|4000|4000|0|0"}));
}

TEST_F(LibroSoftlandDbTest, TheCorporateCampusesReadTheCorporateCompanyAfterJune2018)
{
    documento(tolvena, "B", 7, "2026-03-02", "1", {{"B3", 100}});
    documento(corporacion, "B", 8, "2026-03-02", "1", {{"B3", 200}});
    cn.execute("UPDATE cfg SET valor = 'QRB001' WHERE param = 'CODVQ'");
    // Reads CODVQ from cfg and also stores it in the shared login state, which is why both the
    // return value and CodColegio are checked after each change of the setting.
    const QString campus = finance::CampusLibroSoftland(cn);
    EXPECT_EQ(common::loginState().CodColegio, "QRB001");
    EXPECT_EQ(filasHoja(corre(VistaLibroSoftland::UnaAUna, kMarzo1, kMarzo31, campus).ruta, 13).value(1),
              "B|2026|MARZO|2|1|8|8|1|0|200|200|0|0");
    // Without the campus argument the run still lists folio 7 of the other company, although the
    // login now says QRB001. The company follows the campus passed in the request, not the login
    // state.
    EXPECT_EQ(filasHoja(corre(VistaLibroSoftland::UnaAUna, kMarzo1, kMarzo31).ruta, 13).value(1),
              "B|2026|MARZO|2|1|7|7|1|0|100|100|0|0");
    // Up to 30 June 2018 the campus reads its own company, which these settings do not list.
    EXPECT_TRUE(rechazo([&] { corre(VistaLibroSoftland::PorRango, QDate(2018, 6, 1), QDate(2018, 6, 30), campus); })
                    .contains(QStringLiteral("VORENA")));
    // A campus without its code empties the login's as well.
    cn.execute("DELETE FROM cfg WHERE param = 'CODVQ'");
    EXPECT_EQ(finance::CampusLibroSoftland(cn), "");
    EXPECT_EQ(common::loginState().CodColegio, "");
}

TEST_F(LibroSoftlandDbTest, AFractionOfAPesoIsRefusedNamingItsDocument)
{
    // Header and line are tied by the number 77 and the type 'B'. The line's 100.5 is the
    // fraction; the book works in whole pesos and must refuse it, not round it.
    cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio, codbode, fecha, nroint, estado) VALUES "
                              "('B', 321, '1', '2026-03-02', 77, 'V')")
                   .arg(tolvena));
    cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gmovi (nroint, tipo, codprod, TotLinea) VALUES (77, 'B', 'B3', 100.5)")
                   .arg(tolvena));
    // Both views read the document on its own, so the message can name its folio. The refusal also
    // has to come before a workbook is left in the folder.
    for (const VistaLibroSoftland vista : {VistaLibroSoftland::UnaAUna, VistaLibroSoftland::Contabilidad}) {
        const QString dice = rechazo([&] { corre(vista, kMarzo1, kMarzo31); });
        EXPECT_TRUE(dice.contains(QStringLiteral("folio 321"))) << dice.toStdString();
        EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("libro.xlsx"))));
    }
}

// Sets up the accounting view: documents in the company database, and receipts and notes in two
// campus databases that supply the area and the payment form. The folios are chosen so that a
// wrong match, a doubled client or a date outside the range changes a row of kLibroContableMarzo.
class VistaContabilidadTest : public LibroSoftlandTest {
protected:
    void SetUp() override
    {
        // Has to run first: the calls below use the databases and the connection inherited from
        // the base class.
        LibroSoftlandTest::SetUp();
        cliente(tolvena, QStringLiteral("10111222-3"), QStringLiteral("PÉREZ SOTO JUAN"));
        // A plain join on the client code would now list that client's documents twice. The book
        // must show them once, under PÉREZ SOTO JUAN, with folio 100 still at 15000.
        cliente(tolvena, QStringLiteral("10111222-3"), QStringLiteral("ZAPATA ROJAS ANA"));  // the code twice
        condicion(tolvena, QStringLiteral("101"), QStringLiteral("CONTADO"));
        condicion(tolvena, QStringLiteral("102"), QStringLiteral("CHEQUE"));
        documento(tolvena, "B", 100, "2026-03-02", "1", {{"B3", 10000}, {"B1", 5000}});
        // A client without its row.
        documento(tolvena, "B", 101, "2026-03-02", "1", {{"B3", 8000, 2000}}, "V", "9888777-6", "102");
        // A condition without its row, labelled by the campus.
        documento(tolvena, "B", 103, "2026-03-03", "2", {{"B1", 4000}}, "V", "10111222-3", "999");
        // Found in no campus, and with no condition either.
        documento(tolvena, "B", 500, "2026-03-04", "1", {{"B3", 3000}}, "V", "10111222-3", "999");
        // A credit note under a receipt's number, and one of its own.
        documento(tolvena, "N", 100, "2026-03-05", "1", {{"B3", 1500, 300}});
        documento(tolvena, "N", 51, "2026-03-05", "1", {{"B3", 700}});
        // One peso on the day after the range, enough to turn the total of 32200 into 32201 if the
        // upper bound let it in.
        documento(tolvena, "B", 104, "2026-04-01", "1", {{"B3", 1}});

        localidad(centrales[0], QStringLiteral("VORENA"));
        boletaCentral(centrales[0], 100, "2026-03-02", "ctdo");
        boletaCentral(centrales[0], 101, "2026-03-02", "chqe");
        // The document is of 4 March but the campus receipt of 1 April. Campus rows are taken by
        // the range's dates too, so folio 500 finds none and its area stays empty.
        boletaCentral(centrales[0], 500, "2026-04-01", "ctdo");
        notaCentral(centrales[0], 51, "2026-03-05");
        localidad(centrales[1], QStringLiteral("MARQUEL"));
        boletaCentral(centrales[1], 103, "2026-03-03", "tran");
        // Another type: its payment form counts, its locality does not.
        boletaCentral(centrales[1], 101, "2026-03-02", "tdeb", 5);
        // Dated the 20th while the document is of the 5th, and still matched, because the number
        // decides within the range. Being matched by number alone, it also gives its area to
        // receipt 100, which therefore shows MARQUEL and not VORENA.
        notaCentral(centrales[1], 100, "2026-03-20");
    }
};

// Rows go by date and then folio. Receipt and note 100 share their labels, and folio 51 takes
// CONTADO from its condition as no campus form exists for it. Note 100 was stored with an
// exemption of 300 but prints 0, as notes carry just Monto: 15000 + 8000 + 4000 + 3000 + 700 +
// 1500 = 32200. Another test picks rows of this list by index, so a row added in the middle shifts
// those.
const QStringList kLibroContableMarzo{
    "Area|Fecha|Folio|Rut|Apoderado|Monto|NoBecado|Becado|Exención|FormaPago",
    "MARQUEL|2026-03-02|100|10111222-3|PÉREZ SOTO JUAN|15000|15000|0|0|FORMA CTDO",
    "VORENA|2026-03-02|101|9888777-6||8000|0|8000|2000|FORMA CHQE",
    "MARQUEL|2026-03-03|103|10111222-3|PÉREZ SOTO JUAN|4000|4000|0|0|FORMA TRAN",
    "|2026-03-04|500|10111222-3|PÉREZ SOTO JUAN|3000|3000|0|0|",
    "VORENA|2026-03-05|51|10111222-3|PÉREZ SOTO JUAN|700|0|0|0|CONTADO",
    "MARQUEL|2026-03-05|100|10111222-3|PÉREZ SOTO JUAN|1500|0|0|0|FORMA CTDO",
    "Totales|||||32200|22000|8000|2000|",
};

TEST_F(VistaContabilidadTest, EveryDocumentWithItsClientAmountsAndTheCampusLabelsByNumber)
{
    const ResultadoLibroSoftland r = corre(VistaLibroSoftland::Contabilidad, kMarzo1, kMarzo31);
    ASSERT_FALSE(r.ruta.isEmpty());
    EXPECT_EQ(filasHoja(r.ruta, 10), kLibroContableMarzo);
    const auto hoja = test::LeeHojaXlsx(r.ruta);
    EXPECT_TRUE(hoja.at({1, 10}).negrita);
    EXPECT_EQ(hoja.at({1, 10}).tamano, 12);
    EXPECT_NE(hoja.at({2, 2}).tipo, "n");  // the date as text
    EXPECT_EQ(hoja.at({2, 3}).tipo, "n");
    // Row 7 is a credit note; in this view its amounts do carry the number format, unlike those of
    // the range view.
    EXPECT_EQ(hoja.at({7, 9}).formato, "#,##0");
    EXPECT_TRUE(hoja.at({8, 1}).negrita);
    EXPECT_TRUE(hoja.at({8, 6}).negrita);
    EXPECT_EQ(r.filas, 6);
    // A second run at the same connection gives the same book.
    EXPECT_EQ(filasHoja(corre(VistaLibroSoftland::Contabilidad, kMarzo1, kMarzo31).ruta, 10), kLibroContableMarzo);
    // Six and not twelve: the second run has to start from an emptied staging table, or the
    // documents of both runs would pile up on this connection.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM temp_boletas_libro"), 6);
}

TEST_F(VistaContabilidadTest, NoDocumentNoBookAndACampusDatabaseThatWillNotOpenStopsTheRun)
{
    // April's campus receipts make no book without the accounting system's documents.
    EXPECT_TRUE(corre(VistaLibroSoftland::Contabilidad, QDate(2026, 5, 1), QDate(2026, 5, 31)).ruta.isEmpty());
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("libro.xlsx"))));

    // The first database opens and the second does not exist. A book with half the campus labels
    // would look complete, so the run must stop and write nothing.
    ajustes.bases = {centrales[0], db.name() + QStringLiteral("_ausente")};
    QString dice = rechazo([&] { corre(VistaLibroSoftland::Contabilidad, kMarzo1, kMarzo31); });
    EXPECT_TRUE(dice.contains(QStringLiteral("No se pudo abrir la base de datos del colegio %1_ausente").arg(db.name())))
        << dice.toStdString();
    EXPECT_TRUE(dice.endsWith(QStringLiteral("No se generó el libro de ventas."))) << dice.toStdString();
    // The text is shown to the user, so it may name the database but not carry the connection's
    // password.
    EXPECT_FALSE(dice.contains(ajustes.clave));
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("libro.xlsx"))));
    EXPECT_FALSE(common::ConexionCentral) << "closed after each database";

    // A backtick cannot be part of a campus database name. The entry gets a message of its own
    // that quotes it, not the one for a database that fails to open.
    ajustes.bases = {QStringLiteral("voren_01`; DROP")};
    dice = rechazo([&] { corre(VistaLibroSoftland::Contabilidad, kMarzo1, kMarzo31); });
    EXPECT_TRUE(dice.contains(QStringLiteral("nombra \"voren_01`; DROP\", que no es un nombre de base de datos")))
        << dice.toStdString();
}

TEST_F(VistaContabilidadTest, TheListOfCampusDatabasesIsASettingWithFiveByDefaultInOrder)
{
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('LibroSoftlandBases', ' marqe_01 , voren_01,', "
               "'', '')");
    // Blanks around a name are trimmed and the empty entry after the last comma is dropped. The
    // order written in the setting is kept, here marqe_01 first, the reverse of the default.
    EXPECT_EQ(finance::ajustesLibroSoftland(cn).bases, QStringList({"marqe_01", "voren_01"}));
    cn.execute("DELETE FROM cfg WHERE param = 'LibroSoftlandBases'");
    EXPECT_EQ(finance::ajustesLibroSoftland(cn).bases,
              QStringList({"voren_01", "marqe_01", "celdra_01", "brisa_01", "tolve_01"}));
}

TEST_F(LibroSoftlandTest, AStagedTypeAndFolioThatComesTwiceStandsOnceWithBothAmounts)
{
    // Comes before the insert and on the same connection, because the rows go into a staging table
    // that belongs to that connection.
    data::PreparaLibroContable(cn);
    using common::Pesos;
    const QDate d(2026, 3, 2);
    // The amounts are total, NoBecado, Becado and exemption. The two 'B' rows with folio 7 merge
    // into 100 + 50 = 150, 100, 50 and 5, keeping the first row's date, client and form; the 'N'
    // row stays apart because the type is part of the key.
    data::InsertaDocumentosLibro({{QLatin1Char('B'), d, 7, "1-9", "ANA", Pesos(100), Pesos(100), Pesos(0), Pesos(0), "CONTADO"},
                                  {QLatin1Char('B'), d.addDays(1), 7, "2-7", "LUIS", Pesos(50), Pesos(0), Pesos(50), Pesos(5), "CHEQUE"},
                                  {QLatin1Char('N'), d, 7, "1-9", QString(80, QLatin1Char('X')), Pesos(30), Pesos(0), Pesos(0), Pesos(0), ""}},
                                 cn);
    // The name of 80 letters comes back with 50. CONCAT_WS skips NULL but not empty text, so the
    // single blank before that 50 also shows that an empty payment form is stored as NULL.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', tipo, fecha, folio, rut, monto, nobecado, becado, exencion, "
                    "forma_pago, LENGTH(apoderado)) ORDER BY tipo) FROM temp_boletas_libro"),
              "B 2026-03-02 7 1-9 150 100 50 5 CONTADO 3,N 2026-03-02 7 1-9 30 0 0 0 50");
}

// Each workstation's work tables are its connection's own: two runs at once each list their range.
TEST_F(VistaContabilidadTest, TwoConnectionsBuildTheirBooksAtOnce)
{
    (void)common::connectionSettings();
    // Opens a campus database into a pointer of its own, so the two threads do not share one
    // campus connection. Null tells the run that the database could not be opened.
    const auto abre = [this](const QString& base) -> std::shared_ptr<platform::Connection> {
        common::ConnectionPtr c;
        if (!common::ConectarBDSinAviso(c, ajustes.servidor, base, ajustes.usuario, ajustes.clave))
            return nullptr;
        return c;
    };
    struct Estacion {
        std::shared_ptr<platform::Connection> cn;
        QDate hasta;
        ResultadoLibroSoftland r;
    };
    Estacion estaciones[] = {{db.openAnother(), kMarzo31, {}}, {db.openAnother(), QDate(2026, 3, 2), {}}};
    std::vector<std::function<void()>> tareas;
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value because the loop variable changes before the task runs. A
        // task writes to its own Estacion and its own file, and builds its store on its own
        // connection; the array outlives the tasks.
        tareas.push_back([this, &estaciones, i, abre] {
            Estacion& e = estaciones[i];
            const auto propio = finance::AlmacenSustituto(*e.cn);
            for (int vuelta = 0; vuelta < 3; ++vuelta)
                e.r = finance::LibroVentasSoftland({VistaLibroSoftland::Contabilidad, QStringLiteral("QRA001"), kMarzo1,
                                                    e.hasta, carpeta.filePath(QStringLiteral("libro%1.xlsx").arg(i))},
                                                   *propio, caja, *e.cn, {}, abre, ajustes);
        });
    }
    // The results are read once both tasks have ended, and an empty return means that neither
    // failed.
    EXPECT_TRUE(test::aLaVez(tareas).isEmpty());
    EXPECT_EQ(filasHoja(estaciones[0].r.ruta, 10), kLibroContableMarzo);
    EXPECT_EQ(filasHoja(estaciones[1].r.ruta, 10),
              QStringList({kLibroContableMarzo[0],
                           // The credit note of that number falls after the shorter range.
                           "VORENA|2026-03-02|100|10111222-3|PÉREZ SOTO JUAN|15000|15000|0|0|FORMA CTDO",
                           kLibroContableMarzo[2], "Totales|||||23000|15000|8000|2000|"}));
}

// The demo's company database, its two campus databases of the central server and its campus give
// the accounting system's April week in the three views.
TEST_F(LibroSoftlandTest, TheDemoListsItsAprilWeekInTheThreeViews)
{
    // Clears the fixture's settings first, so that the campus code and the list of databases come
    // from the demo data.
    cn.execute("DELETE FROM cfg");
    db.loadDemoData({"common", "finanzas_libro_softland"});
    for (const char* archivo : {"/db/contabilidad/demo/iw_gsaen.sql", "/db/contabilidad/demo/iw_gsaen_academias.sql",
                                "/db/contabilidad/demo/iw_gsaen_notas.sql",
                                "/db/contabilidad/demo/iw_gsaen_libro_softland.sql"})
        cargaContable(corporacion, QString::fromLatin1(archivo));
    // Each campus database with the program's schema, filled as the demo fills voren_01 and marqe_01.
    test::TestDatabase vorena, marquel;
    test::runSqlFile(vorena.connection(), test::sourceDir() + QStringLiteral("/db/sedes_demo/voren_01.sql"));
    test::runSqlFile(marquel.connection(), test::sourceDir() + QStringLiteral("/db/sedes_demo/marqe_01.sql"));
    EXPECT_EQ(finance::ajustesLibroSoftland(cn).bases, QStringList({"voren_01", "marqe_01"}));
    // The demo's setting names fixed databases, which was just checked. The run itself has to read
    // the temporary ones filled above, so their names replace the list.
    ajustes.bases = {vorena.name(), marquel.name()};

    const QString campus = finance::CampusLibroSoftland(cn);
    const QDate desde(2026, 4, 6), hasta(2026, 4, 8);
    EXPECT_EQ(filasHoja(corre(finance::VistaLibroSoftland::Contabilidad, desde, hasta, campus).ruta, 10).mid(1),
              QStringList({"VORENA|2026-04-06|3101|13300100-2|ARANCIBIA PAZ RODRIGO|85000|85000|0|0|Efectivo",
                           "VORENA|2026-04-06|3102|13300102-9|CORNEJO SAEZ PATRICIA|76500|0|76500|8500|Cheques",
                           "MARQUEL|2026-04-06|3103|13310100-5|DÍAZ ROJAS FERNANDO|97000|97000|0|0|Debito",
                           "|2026-04-07|3104|13300101-0|LEIVA MORA CAROLINA|0|0|0|0|CONTADO",
                           "MARQUEL|2026-04-07|3105|15999888-7||60000|60000|0|0|Transferencia",
                           "|2026-04-08|3106|13300101-0|LEIVA MORA CAROLINA|45000|45000|0|0|UPAGO",
                           "VORENA|2026-04-08|4901|13300100-2|ARANCIBIA PAZ RODRIGO|20000|0|0|0|CONTADO",
                           "Totales|||||383500|287000|76500|8500|"}));
    EXPECT_EQ(filasHoja(corre(finance::VistaLibroSoftland::PorRango, desde, hasta, campus).ruta, 13).mid(1),
              QStringList({"Boleta|2026|ABRIL|6|1|3101|3102|2|0|161500|85000|76500|8500",
                           "Boleta|2026|ABRIL|6|2|3103|3103|1|0|97000|97000|0|0",
                           "Boleta|2026|ABRIL|7|1|3104|3105|1|1|60000|60000|0|0",
                           "Boleta|2026|ABRIL|8|4|3106|3106|1|0|45000|45000|0|0",
                           "Nota Crédito|2026|ABRIL|8|1|4901|4901|1|0|20000|0|0|0",
                           "Totales|||||||6|1|383500|287000|76500|8500"}));
    // Nine lines: the header, receipts 3101 to 3106, credit note 4901 and the totals.
    EXPECT_EQ(filasHoja(corre(finance::VistaLibroSoftland::UnaAUna, desde, hasta, campus).ruta, 13).size(), 9);
}

}  // namespace
