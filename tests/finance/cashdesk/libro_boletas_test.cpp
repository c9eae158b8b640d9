// The receipt book of a month built into the session's table: each kind of document with its
// amounts, exemptions and desk, the legacy receipts where the campus reads them, and the pickers.
#include "finance/cashdesk/libro_boletas.h"

#include "common/reloj.h"
#include "masivas_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace kalmeo::finance {
namespace {

using test::MasivasTest;

// Seeds receipts directly by SQL, without the cash desk functions, so a test can give a receipt
// any state, amount or campus. Typical use is boleta, then paga with the folio it returned, then
// libro to build the month and read it back as text.
class LibroBoletasTest : public MasivasTest {
protected:
    void SetUp() override
    {
        MasivasTest::SetUp();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('12345', 'COLEGIO DEL VALLE')");
        // Three cases for the campus picker: QRA001 carries the code of the school above,
        // QRA001NQX has an empty one, and QRB001 has a different one.
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd) VALUES ('QRA001', 'Colegio del Valle', "
                   "'12345'), ('QRA001NQX', 'Pre-Kinder del Valle', ''), ('QRB001', 'Otro Colegio', '999')");
        campus(QStringLiteral("QRA001"));
    }
    void campus(const QString& codigo)
    {
        // Deleting first leaves one CODVQ row, so a test can switch campus halfway through.
        cn.execute("DELETE FROM cfg WHERE param = 'CODVQ'");
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', ?, '', '')", {codigo});
    }
    // A receipt of the campus; returns its internal folio.
    qint64 boleta(qint64 fisico, const QDate& fecha, qint64 monto, const QString& estado = QStringLiteral("aprb"),
                  const QString& colegio = QStringLiteral("QRA001"), int espejo = 0)
    {
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, monto_blta, "
                   "estado_blta, espejo_2004) VALUES (?, ?, '10-8', '20-1', ?, ?, ?, ?)",
                   {fisico, colegio, fecha, monto, estado, espejo});
        return cn.lastInsertId();
    }
    // A fee detail with these exemptions linked to the receipt by `movimientos` movements.
    void paga(qint64 folioBlta, qint64 becas, int movimientos = 1)
    {
        // The growing counter gives each detail a year of its own (2001, 2002...), so no two share
        // student, concept, month and year. The exemption is split over both columns, with the
        // remainder in the second, so their sum is exactly `becas`: 3000 becomes 1500 and 1500.
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_exen_hno, monto_exen_bca) "
                   "VALUES ('20-1', 'esco', 3, ?, ?, ?)",
                   {2000 + ++detalles_, becas / 2, becas - becas / 2});
        // Kept before the loop, because each movement inserted there replaces the last id.
        const qint64 detalle = cn.lastInsertId();
        for (int i = 0; i < movimientos; ++i) {
            cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, monto_pago) VALUES (?, 100)", {detalle});
            cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, ?)",
                       {folioBlta, detalle, cn.lastInsertId()});
        }
    }
    // Builds the book on the fixture's connection and returns one line per row, ordered by folio,
    // kind and incoming amount rather than by date.
    QStringList libro(int mes, int agno = 2024, const QString& colegio = QStringLiteral("QRA001"))
    {
        EXPECT_TRUE(Libro_boletas(mes, agno, colegio, cn));
        QStringList filas;
        // CONCAT_WS skips NULL columns, so an unknown exemption is spelled out as 'null' to tell
        // it apart from 0. Empty strings would leave double spaces, which simplified() removes
        // below.
        const platform::RecordSet rs = cn.query(
            "SELECT CONCAT_WS(' ', fecha, tipo_doc, folio_doc, tipo_afec, folio_afec, entrada, salida, "
            "IFNULL(beca, 'null'), nombre_caja) FROM fnza_libro_de_boletas ORDER BY folio_doc, tipo_doc, entrada");
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            filas << rs.at(i, 0).toString().simplified();
        return filas;
    }
    int detalles_ = 0;
};

TEST_F(LibroBoletasTest, CadaDocumentoDelMesConSusMontosYBecas)
{
    const QDate d(2024, 3, 12);
    paga(boleta(100, d, 50000), 3000);
    boleta(101, d, 40000);                                   // no fee detail: exemptions unknown
    paga(boleta(102, d, 1000, QStringLiteral("nula")), 200);  // void that carried an amount
    boleta(103, d, 0, QStringLiteral("nula"));                // spoiled form, no amount
    // Cash and cheque on one receipt: the detail has two links and counts once.
    paga(boleta(104, d, 60000), 5000, 2);
    boleta(105, d, 70000, QStringLiteral("pend"));            // neither issued nor void
    boleta(106, QDate(2024, 4, 1), 9000);                     // next month
    boleta(107, d, 8000, QStringLiteral("aprb"), QStringLiteral("QRB001"));
    cn.execute("INSERT INTO fnza_ntcr (fecha_ntcr, colegio, folio_fisico_ntcr, estado_ntcr, monto_ntcr) "
               "VALUES ('2024-03-20', 'QRA001', 900, 'aprb', 4500), ('2024-03-20', 'QRA001', 901, 'pend', 100)");

    // Void 102 gives two rows that cancel out, 1000 in and -1000 out with exemptions 200 and -200,
    // while 103, with no amount, gives only its zero row. Receipt 104 keeps 5000, not 10000,
    // despite its two links. Pending 105 and 901, April's 106 and the other campus's 107 are
    // absent.
    EXPECT_EQ(libro(3), (QStringList{
                            "2024-03-12 blta 100 50000 0 3000",
                            "2024-03-12 blta 101 40000 0 null",
                            "2024-03-12 blta 102 1000 0 200",
                            "2024-03-12 nula 102 0 -1000 -200",
                            "2024-03-12 nula 103 0 0 0",
                            "2024-03-12 blta 104 60000 0 5000",
                            "2024-03-20 ntcr 900 0 -4500 0",
                        }));
}

TEST_F(LibroBoletasTest, UnaDevolucionSaleEnElMesEnQueSeHizo)
{
    const qint64 folio = boleta(300, QDate(2024, 3, 28), 52000, QStringLiteral("devo"));
    paga(folio, 2000);
    cn.execute("INSERT INTO fnza_devoluciones (monto, folio_blta, colegio, fecha) VALUES (52000, ?, 'QRA001', "
               "'2024-04-03')",
               {folio});
    // March keeps the full receipt although its state is already devo. The refund appears only in
    // April, under its own date, with negative amounts and the kind and printed folio of the
    // receipt it affects.
    EXPECT_EQ(libro(3), QStringList{"2024-03-28 blta 300 52000 0 2000"});
    EXPECT_EQ(libro(4), QStringList{"2024-04-03 devo 300 blta 300 0 -52000 -2000"});
}

TEST_F(LibroBoletasTest, LasBoletasDelLegadoSalvoDondeElCampusNoLasLee)
{
    const QDate d(2024, 3, 5);
    // The legacy mirror and a current receipt share kind, folio, date and campus: both rows stay.
    boleta(555, d, 21000, QStringLiteral("2004"), QStringLiteral("QRA001"), 1);
    boleta(555, d, 30000);
    cn.execute(QStringLiteral("INSERT INTO `%1`.bol_apo_x_alu (COD_CONV_BCI, FOLIO, MONTO_EXENCION) VALUES "
                              "('600', '00555', 700), ('601', '555', 300), ('600', 'X12', 50)")
                   .arg(legado));
    // Legacy folios match by number, so '00555' and '555' both belong to 555 and their exemptions
    // add up across agreements: 700 + 300 = 1000. The non-numeric 'X12' adds nothing, and the
    // current receipt takes none of it.
    EXPECT_EQ(libro(3), (QStringList{"2024-03-05 blta 555 21000 0 1000", "2024-03-05 blta 555 30000 0 null"}));

    // Only the configured campus changes; libro still asks for QRA001. The legacy row therefore
    // depends on CODVQ, not on the campus requested.
    campus(QStringLiteral("QRD001"));
    EXPECT_EQ(libro(3), QStringList{"2024-03-05 blta 555 30000 0 null"});
}

TEST_F(LibroBoletasTest, LaCajaDelRangoQueTieneElFolio)
{
    cn.execute("INSERT INTO fnza_caja (folio_caja, colegio, nombre) VALUES (1, 'QRA001', 'CAJA 1'), "
               "(2, 'QRB001', 'AJENA')");
    cn.execute("INSERT INTO fnza_caja_folios (folio_caja, folio_ini, folio_fin, fecha_asig, fecha_mod) VALUES "
               "(1, 1000, 1999, NOW(), NOW()), (2, 2000, 2999, NOW(), NOW())");
    const QDate d(2024, 3, 5);
    boleta(1500, d, 10);
    boleta(2500, d, 20);  // inside another campus's desk only
    cn.execute("INSERT INTO fnza_ntcr (fecha_ntcr, colegio, folio_fisico_ntcr, estado_ntcr, monto_ntcr) "
               "VALUES ('2024-03-06', 'QRA001', 1999, 'aprb', 5)");
    // Folio 1999 is the last of its range and still gets CAJA 1, so the upper end is inclusive.
    // 2500 falls only in a range of QRB001, so its line ends without a desk name.
    EXPECT_EQ(libro(3), (QStringList{"2024-03-05 blta 1500 10 0 null CAJA 1", "2024-03-06 ntcr 1999 0 -5 0 CAJA 1",
                                     "2024-03-05 blta 2500 20 0 null"}));
}

TEST_F(LibroBoletasTest, CadaSesionTieneSuLibro)
{
    boleta(10, QDate(2024, 3, 5), 100);
    boleta(11, QDate(2024, 4, 5), 200);
    auto otra = db.openAnother();
    ASSERT_TRUE(Libro_boletas(4, 2024, QStringLiteral("QRA001"), *otra));
    EXPECT_EQ(libro(3), QStringList{"2024-03-05 blta 10 100 0 null"});
    // Read last on purpose: by now the fixture's connection has built March, which would have
    // replaced April's 11 if both sessions shared one table.
    EXPECT_EQ(otra->scalar("SELECT GROUP_CONCAT(folio_doc) FROM fnza_libro_de_boletas").toString(), "11");
}

TEST_F(LibroBoletasTest, UnFalloLlevaElNombreDelProcedimiento)
{
    cn.execute("UPDATE cfg SET valor = 'no_existe_2004' WHERE param = 'BDLegado2004'");
    try {
        Libro_boletas(3, 2024, QStringLiteral("QRA001"), cn);
        FAIL() << "sin error";
    } catch (const ErrorFinanzas& e) {
        // The procedure's name is the last line of the origin, so whatever was recorded before it
        // is kept.
        EXPECT_TRUE(e.origen().endsWith(QStringLiteral("\r\nLibro_boletas"))) << e.origen().toStdString();
        EXPECT_NE(e.numero(), 0);
        EXPECT_EQ(e.descripcion(), "La base de datos de 2004 \"no_existe_2004\" que indica el parámetro BDLegado2004 de la "
                                   "configuración del colegio no existe o no se puede leer (tabla bol_apo_x_alu).");
    }
}

// A campus without the 2004 databases' settings, whose default databases are not there: the book
// of what there is, and a word naming the settings missing; with one of them set, the other alone.
TEST_F(LibroBoletasTest, SinLosAjustesDe2004ElLibroSaleConLoQueHayYDiceQueFalta)
{
    const QDate d(2024, 3, 5);
    boleta(555, d, 30000);
    cn.execute("DELETE FROM cfg WHERE param IN ('BDBoletas2004', 'BDLegado2004')");
    std::optional<platform::MessageRequest> aviso;
    // Missing settings are not an error: the call still returns true and the notice arrives
    // through the optional argument.
    ASSERT_TRUE(Libro_boletas(3, 2024, QStringLiteral("QRA001"), cn, &aviso));
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(folio_doc) FROM fnza_libro_de_boletas"), "555");
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->text, "El libro se generó sin las boletas de 2004: falta en la configuración del colegio (tabla cfg) "
                           "los parámetros BDBoletas2004 y BDLegado2004, la base de datos de 2004 que las guarda.");
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('BDLegado2004', ?, '', '')", {legado});
    // Emptied so that the next check proves the second call wrote its own notice. With only one
    // setting missing, the wording turns singular.
    aviso.reset();
    ASSERT_TRUE(Libro_boletas(3, 2024, QStringLiteral("QRA001"), cn, &aviso));
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(aviso->text.contains("el parámetro BDBoletas2004, la base")) << aviso->text.toStdString();
}

TEST_F(LibroBoletasTest, LosSelectoresDelMarco)
{
    {
        // The fixed clock lives in this inner block, so it is gone before the second one is
        // created further down.
        common::RelojFijo enero(QDate(2026, 1, 9));
        const CombosLibroBoletas c = LeeAgnosMesesLibroBoletas(cn);
        // With no LibroBoletasAgnoDesde in cfg the list starts at 2005 and runs to the clock's
        // year.
        EXPECT_EQ(c.agnos.front(), 2005);
        EXPECT_EQ(c.agnos.back(), 2026);
        EXPECT_EQ(c.agnoActual, 2026);
        EXPECT_EQ(c.mesActual, 1);
    }
    const QList<ColegioLibroBoletas> colegios = LeeColegiosLibroBoletas(cn);
    ASSERT_EQ(colegios.size(), 2);
    EXPECT_EQ(colegios[0].codigo, "QRA001");
    EXPECT_EQ(colegios[1].codigo, "QRA001NQX");
    EXPECT_EQ(colegios[1].nombre, "Pre-Kinder del Valle");

    common::RelojFijo antes(QDate(2004, 12, 31));
    try {
        // 2004 falls before the default first year, 2005, so there is no year to offer and the
        // system date is reported as wrong.
        LeeAgnosMesesLibroBoletas(cn);
        FAIL() << "sin error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.numero(), -2147220504);
        EXPECT_EQ(e.aviso().text, "Fecha de Sistema Errónea.");
    }
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('LibroBoletasAgnoDesde', '2003', '', '')");
    // Under the same 2004 clock, a configured start of 2003 makes the range valid again: 2003 and
    // 2004.
    EXPECT_EQ(LeeAgnosMesesLibroBoletas(cn).agnos, (QList<int>{2003, 2004}));
}

TEST(LibroBoletasTitulo, ElMesEnMayusculas)
{
    EXPECT_EQ(TituloMesAgnoLibroBoletas(9, 2023), "SEPTIEMBRE de 2023");
    EXPECT_EQ(TituloMesAgnoLibroBoletas(1, 2024), "ENERO de 2024");
    // One away from the wrong-date error's number, so the two failures can be told apart.
    EXPECT_EQ(ErrorSinColegiosLibroBoletas().numero(), -2147220503);
}

}  // namespace
}  // namespace kalmeo::finance
