/*
 * Checks the sale of received cheques to a factoring company against a real database, from the
 * marked grid rows to the workbook for the buyer. Grid rows pass through ChequesParaVender, which
 * filters on the grid's text alone, then VendeChequesFactoring, which compares each choice with
 * the register and splits them into sold and left out; EscribePlanillaFactoring writes the sold
 * ones. The grid rows are a snapshot, so the database tests insert cheques that match it and then
 * change the register to imitate other workstations. The outcome is read back from the cheque
 * register and the audit table, which must agree: one audit row for each cheque sold, and none for
 * a cheque left out.
 */
#include "finance/cheques/venta_factoring.h"

#include "finance/finanzas_fixture.h"
#include "platform/workbook_reader.h"
#include "testkit/falla_sentencia.h"
#include "testkit/sesion_esperando.h"

#include <QTemporaryDir>

#include <future>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

// A grid row as the factoring window shows it, columns 0 to 14.
QStringList FilaGrilla(qint64 folio, const QString& rut, const QString& estado, const QString& marca,
                       const QString& numero = QStringLiteral("00123"), const QString& nombre = QStringLiteral("Ana Rojas"),
                       const QString& monto = QStringLiteral("150000"))
{
    // Positions matter here: the folio is column 1, the state column 11 and the mark column 14.
    // Columns 1 to 12 are what a chosen cheque carries on as its cells. "Null" in column 6 is the
    // grid's text for a verification that is NULL in the register.
    return {QStringLiteral("1"), QString::number(folio), rut, nombre, QStringLiteral("BANCO ESTADO"), numero,
            QStringLiteral("Null"), QStringLiteral("Santiago"), QStringLiteral("0044556"), QStringLiteral("10-marzo-2024"),
            monto, estado, QString(), QString(), marca};
}

TEST(ChequesParaVender, SoloLasFilasMarcadasVigentesODeFactoringEnSuOrden)
{
    struct Caso {
        const char* estado;
        const char* marca;
        bool vende;
    };
    // Both conditions must hold and both compare case: "vigente" with "SI" and "Vigente" with "si"
    // are refused. Of folios 101 to 108, only 101 and 103 are for sale.
    const Caso casos[] = {
        {"Vigente", "SI", true},  {"Vigente", "NO", false},   {"Factoring", "SI", true}, {"Factoring", "NO", false},
        {"Devuelto", "SI", false}, {"Vencido", "SI", false},  {"vigente", "SI", false},  {"Vigente", "si", false},
    };
    std::vector<QStringList> filas;
    std::vector<qint64> esperados;
    qint64 folio = 100;
    for (const Caso& c : casos) {
        filas.push_back(FilaGrilla(++folio, "1-9", c.estado, c.marca));
        if (c.vende)
            esperados.push_back(folio);
    }
    // Two cells reach neither the state nor the mark column, so the selection has to check the
    // length before reading them.
    filas.push_back({QStringLiteral("9"), QStringLiteral("999")});  // a short row is no cheque
    const auto elegidos = ChequesParaVender(filas);
    // The size is asserted, not just expected, because the loop indexes both lists by the same
    // position.
    ASSERT_EQ(elegidos.size(), esperados.size());
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(elegidos[i].folio, esperados[i]);
        ASSERT_EQ(elegidos[i].celdas.size(), 12);
        // The cells start at grid column 1, dropping column 0, so the folio comes first.
        EXPECT_EQ(elegidos[i].celdas.first(), QString::number(esperados[i]));
        EXPECT_EQ(elegidos[i].celdas.last(), QString()) << "column 12, the company";
    }
}

class VentaFactoringTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        // The codes have one, two and three digits, and 12 is also the start of 123. A code cut
        // short when taken from a label such as "123 - Ciento Veintitrés" would therefore land on
        // another existing company.
        cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'Banco Siete'), (12, 'Doce Capital'), "
                   "(123, 'Ciento Veintitrés')");
    }

    // A cheque of the register in follow-up state `codEstado`, sold to `codFactoring` when given.
    qint64 cheque(const QString& numero, int codEstado, std::optional<int> codFactoring = std::nullopt,
                  qint64 monto = 150000, const QString& rut = QStringLiteral("11111111-1"))
    {
        // These values are the register's side of FilaGrilla's defaults: 2024-03-10 is shown as
        // 10-marzo-2024, and the account, place, holder's name and amount are equal. Change one
        // without the other and the sale leaves the cheque out as edited since the listing. The
        // verification is not set, which matches the grid's "Null".
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq, chq_fecha, banco, cta_cte, chq_numero, "
                   "run_titular, nom_titular, banco_plaza, monto_chq, cod_estado, cod_factoring) "
                   "VALUES ('9-9', 2024, 'cart', '2024-03-10', '12', '0044556', ?, ?, 'Ana Rojas', 'Santiago', ?, ?, ?)",
                   {numero, rut, monto, codEstado, codFactoring ? QVariant(*codFactoring) : QVariant()});
        return cn.lastInsertId();
    }

    static EmpresaFactoring empresa(int codigo, const QString& nombre)
    {
        // The label, for example "7 - Banco Siete", is the text that ends up in the audit detail,
        // the workbook's last column and the message about a company that is gone.
        return {codigo, QStringLiteral("%1 - %2").arg(codigo).arg(nombre)};
    }

    QString estadoDe(qint64 folio)
    {
        // Gives state, company and whether a sale date is set: "5 123 1" is sold to 123, "1 - 0"
        // is unsold. CONCAT_WS skips NULL arguments, so without the IFNULL an unsold cheque would
        // lose its middle field.
        return texto("SELECT CONCAT_WS(' ', cod_estado, IFNULL(cod_factoring, '-'), fecha_factoring IS NOT NULL) "
                     "FROM fnza_cheques_recibidos WHERE folio_chq = ?",
                     {folio});
    }
    // Counts the whole table, so the expected numbers are totals for the test and not only for its
    // latest sale.
    qint64 auditorias() { return numero("SELECT COUNT(*) FROM fnza_historico_log"); }

    // Same order as grid columns 1 to 12, and so as the cells of a chosen cheque.
    const QStringList encabezados{"FOLIO CHEQUE", "RUT DEUDOR", "NOMBRE DEUDOR", "BANCO",  "# CHEQUE", "VERIF.",
                                  "B.Y PLAZA", "CUENTA CTE.", "FECHA",       "MONTO", "ESTADO",   "FACTORING"};
};

TEST_F(VentaFactoringTest, VendeLoMarcadoQueSigueVendibleYNombraLoQueDeja)
{
    // Marked or not, by the state the grid shows; one cheque another workstation sold after the listing.
    const qint64 vigente = cheque("00123", 1);
    const qint64 sinMarca = cheque("200", 1);
    // State 5 with no company yet: the state alone does not make a cheque sold, so this one can
    // still be sold.
    const qint64 factoring = cheque("300", 5);
    const qint64 devuelto = cheque("400", 2);
    const qint64 vigente2 = cheque("500", 1);
    // State 1 but with company 7 already set. It must be refused for the company, since its state
    // would let it through.
    const qint64 vendidoAntes = cheque("600", 1, 7);
    // The register gets the same name as the grid row, or the sale would leave the cheque out as
    // changed. The name looks like a formula to test the workbook further down.
    cn.execute("UPDATE fnza_cheques_recibidos SET nom_titular = '=1+1' WHERE folio_chq = ?", {vigente});
    const std::vector<QStringList> grilla = {
        FilaGrilla(vigente, "11111111-1", "Vigente", "SI", "00123", "=1+1"),
        FilaGrilla(sinMarca, "11111111-1", "Vigente", "NO", "200"),
        FilaGrilla(factoring, "11111111-1", "Factoring", "SI", "300"),
        FilaGrilla(devuelto, "11111111-1", "Devuelto", "SI", "400"),
        FilaGrilla(vendidoAntes, "11111111-1", "Vigente", "SI", "600"),
        FilaGrilla(vigente2, "11111111-1", "Vigente", "SI", "500"),
        FilaGrilla(vigente, "11111111-1", "Vigente", "SI", "00123"),  // the holder listed again
    };
    const auto elegidos = ChequesParaVender(grilla);
    // Five of the seven rows: the unmarked and the returned cheque drop out. The repeated folio
    // and the one already sold are still here, because the selection neither removes duplicates
    // nor knows the register.
    ASSERT_EQ(elegidos.size(), 5u);

    const EmpresaFactoring e = empresa(123, "Ciento Veintitrés");
    const ResultadoVentaFactoring r = VendeChequesFactoring(elegidos, e, cn);

    ASSERT_EQ(r.vendidos.size(), 3u);
    EXPECT_EQ(r.vendidos[0].folio, vigente);
    EXPECT_EQ(r.vendidos[1].folio, factoring);
    EXPECT_EQ(r.vendidos[2].folio, vigente2);
    // Five chosen, three sold, one named: the second row of the same folio is dropped without a
    // message, so the user is not told that a cheque just sold was already sold.
    EXPECT_EQ(r.omitidos, QStringList{"Cheque N° 600, cuenta 0044556, titular 11111111-1: ya fue vendido a factoring."});
    for (const qint64 f : {vigente, factoring, vigente2})
        EXPECT_EQ(estadoDe(f), "5 123 1") << f;
    EXPECT_EQ(estadoDe(sinMarca), "1 - 0");
    EXPECT_EQ(estadoDe(devuelto), "2 - 0");
    EXPECT_EQ(estadoDe(vendidoAntes), "1 7 0");

    // One audit row per cheque sold, the holder in both fields, the folio first and last.
    const platform::RecordSet log =
        cn.query("SELECT ci_alu, run_apo, accion, accion_detalle, folio_inicial, folio_final, login_usuario "
                 "FROM fnza_historico_log ORDER BY id");
    ASSERT_EQ(log.recordCount(), 3);
    // The detail quotes the grid's text, so the date reads 10-marzo-2024 and not the stored
    // 2024-03-10. This is why the sale must first check that those cells still match the register.
    EXPECT_EQ(log.at(0, 3).toString(),
              "Se ha cambiado a factoring 123 - Ciento Veintitrés el cheque del titular con rut 11111111-1 CTA. CTE. "
              "0044556 N° cheque 00123 con fecha 10-marzo-2024 y monto 150000");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(log.at(i, 0).toString(), "11111111-1");
        EXPECT_EQ(log.at(i, 1).toString(), "11111111-1");
        EXPECT_EQ(log.at(i, 2).toString(), "Cambio de Estado");
        // Ordered by id, the audit rows follow the order of the cheques sold, so the same index
        // serves both.
        EXPECT_EQ(log.at(i, 4).toLongLong(), r.vendidos[i].folio);
        EXPECT_EQ(log.at(i, 5).toLongLong(), r.vendidos[i].folio);
        EXPECT_EQ(log.at(i, 6).toString(), "CAJA1");
    }

    // The company's workbook: exactly the cheques sold, rows 2 to 4 in grid order.
    QTemporaryDir dir;
    const QString ruta = dir.filePath("factoring.xlsx");
    EscribePlanillaFactoring(ruta, encabezados, r.vendidos, e);
    const auto hoja = platform::readSheet(ruta, "Sheet1");
    // The sheet is dereferenced from here on, so a missing one has to end the test.
    ASSERT_TRUE(hoja);
    EXPECT_EQ(hoja->lastRow(), 4);
    for (int col = 1; col <= 12; ++col)
        EXPECT_EQ(hoja->cell(1, col).text, encabezados.at(col - 1));
    using Kind = platform::SheetCell::Kind;
    for (int fila = 2; fila <= 4; ++fila) {
        EXPECT_EQ(hoja->cell(fila, 1).kind, Kind::Number);
        // Row 1 holds the headings and the cheques start at row 2, so row 4 is vendidos[2].
        EXPECT_EQ(hoja->cell(fila, 1).text, QString::number(r.vendidos[fila - 2].folio));
        EXPECT_EQ(hoja->cell(fila, 10).kind, Kind::Number);
        EXPECT_EQ(hoja->cell(fila, 10).text, "150000");
        EXPECT_EQ(hoja->cell(fila, 6).kind, Kind::Empty) << "Null";
        // Two of these cheques were listed as "Vigente" with an empty company column. The buyer's
        // workbook shows them as they are after the sale.
        EXPECT_EQ(hoja->cell(fila, 11).text, "Factoring");
        EXPECT_EQ(hoja->cell(fila, 12).text, "123 - Ciento Veintitrés");
        // RUT, cheque number and account stay text although they may be all digits: as a number,
        // 00123 would become 123.
        for (const int col : {2, 5, 8})
            EXPECT_EQ(hoja->cell(fila, col).kind, Kind::Text) << fila << "," << col;
    }
    EXPECT_EQ(hoja->cell(2, 3).text, "=1+1");
    // Stored as text, the name is shown as written; as a formula the cell would show 2.
    EXPECT_EQ(hoja->cell(2, 3).kind, Kind::Text);
    EXPECT_EQ(hoja->cell(2, 5).text, "00123");
    EXPECT_EQ(hoja->cell(2, 8).text, "0044556");
    EXPECT_EQ(hoja->cell(3, 5).text, "300");

    // The same rows again (they still read "Vigente" and "SI"): nothing sold twice, each named.
    const ResultadoVentaFactoring otra = VendeChequesFactoring(elegidos, empresa(7, "Banco Siete"), cn);
    EXPECT_TRUE(otra.vendidos.empty());
    // The three sold before plus the one company 7 already had. The repeated row again adds no
    // message of its own.
    EXPECT_EQ(otra.omitidos.size(), 4);
    EXPECT_EQ(estadoDe(vigente), "5 123 1");
    EXPECT_EQ(auditorias(), 3);
}

TEST_F(VentaFactoringTest, ElCodigoEsElDeLaEmpresaElegida)
{
    for (const int codigo : {7, 12, 123}) {
        const qint64 folio = cheque(QStringLiteral("N%1").arg(codigo), 1);
        // The label's name, "X", matches no company in the table and the sale still goes through:
        // the code decides, not the name.
        const auto r = VendeChequesFactoring(
            ChequesParaVender({FilaGrilla(folio, "11111111-1", "Vigente", "SI", QStringLiteral("N%1").arg(codigo))}),
                                             empresa(codigo, "X"), cn);
        EXPECT_EQ(r.vendidos.size(), 1u) << codigo;
        EXPECT_EQ(estadoDe(folio), QStringLiteral("5 %1 1").arg(codigo));
    }
}

TEST_F(VentaFactoringTest, LoQueOtroCambioDesdeElListadoQuedaFueraNombrado)
{
    const qint64 devuelto = cheque("700", 1);
    const qint64 otroMonto = cheque("701", 1);
    const qint64 borrado = cheque("702", 1);
    const qint64 sigue = cheque("703", 1);
    // The cheque edited meanwhile: what the audit row and the company's workbook would take from the grid.
    const qint64 otroRut = cheque("704", 1);
    const qint64 otraCuenta = cheque("705", 1);
    const qint64 otroNumero = cheque("706", 1);
    const qint64 otraFecha = cheque("707", 1);
    const qint64 otroNombre = cheque("708", 1);
    const qint64 otraVerificacion = cheque("709", 1);
    const qint64 otraPlaza = cheque("710", 1);
    // The choices are made before the register changes, and each of the ten edits below touches
    // one cheque in one way, so each message can be tied to a single cause.
    const auto elegidos = ChequesParaVender({
        FilaGrilla(devuelto, "11111111-1", "Vigente", "SI", "700"),
        FilaGrilla(otroMonto, "11111111-1", "Vigente", "SI", "701"),
        FilaGrilla(borrado, "11111111-1", "Vigente", "SI", "702"),
        FilaGrilla(sigue, "11111111-1", "Vigente", "SI", "703"),
        FilaGrilla(otroRut, "11111111-1", "Vigente", "SI", "704"),
        FilaGrilla(otraCuenta, "11111111-1", "Vigente", "SI", "705"),
        FilaGrilla(otroNumero, "11111111-1", "Vigente", "SI", "706"),
        FilaGrilla(otraFecha, "11111111-1", "Vigente", "SI", "707"),
        FilaGrilla(otroNombre, "11111111-1", "Vigente", "SI", "708"),
        FilaGrilla(otraVerificacion, "11111111-1", "Vigente", "SI", "709"),
        FilaGrilla(otraPlaza, "11111111-1", "Vigente", "SI", "710"),
    });
    // Another workstation, between the listing and the sale.
    const auto otra = db.openAnother();
    otra->execute("UPDATE fnza_cheques_recibidos SET cod_estado = 2 WHERE folio_chq = ?", {devuelto});
    otra->execute("UPDATE fnza_cheques_recibidos SET monto_chq = 99000 WHERE folio_chq = ?", {otroMonto});
    otra->execute("DELETE FROM fnza_cheques_recibidos WHERE folio_chq = ?", {borrado});
    otra->execute("UPDATE fnza_cheques_recibidos SET run_titular = '22222222-2' WHERE folio_chq = ?", {otroRut});
    otra->execute("UPDATE fnza_cheques_recibidos SET cta_cte = '0099' WHERE folio_chq = ?", {otraCuenta});
    otra->execute("UPDATE fnza_cheques_recibidos SET chq_numero = '7060' WHERE folio_chq = ?", {otroNumero});
    otra->execute("UPDATE fnza_cheques_recibidos SET chq_fecha = '2024-04-10' WHERE folio_chq = ?", {otraFecha});
    otra->execute("UPDATE fnza_cheques_recibidos SET nom_titular = 'Ana Rojas Soto' WHERE folio_chq = ?", {otroNombre});
    otra->execute("UPDATE fnza_cheques_recibidos SET verificacion = 'V9' WHERE folio_chq = ?", {otraVerificacion});
    // Covers a value that becomes NULL: it must count as a change and be named "Null" in the
    // message, as the grid would show it.
    otra->execute("UPDATE fnza_cheques_recibidos SET banco_plaza = NULL WHERE folio_chq = ?", {otraPlaza});

    const auto r = VendeChequesFactoring(elegidos, empresa(12, "Doce Capital"), cn);
    ASSERT_EQ(r.vendidos.size(), 1u);
    EXPECT_EQ(r.vendidos[0].folio, sigue);
    // Messages keep the grid's order and identify the cheque by what the user saw: 704 is still
    // named with holder 11111111-1 and 706 with its old number, the new value coming only in the
    // reason.
    EXPECT_EQ(r.omitidos,
              QStringList({"Cheque N° 700, cuenta 0044556, titular 11111111-1: su estado ya no es Vigente ni Factoring "
                           "(ahora es Devuelto).",
                           "Cheque N° 701, cuenta 0044556, titular 11111111-1: su monto cambió de 150000 a 99000 desde "
                           "que se listó.",
                           "Cheque N° 702, cuenta 0044556, titular 11111111-1: ya no existe.",
                           "Cheque N° 704, cuenta 0044556, titular 11111111-1: su RUT de titular cambió de 11111111-1 "
                           "a 22222222-2 desde que se listó.",
                           "Cheque N° 705, cuenta 0044556, titular 11111111-1: su cuenta corriente cambió de 0044556 "
                           "a 0099 desde que se listó.",
                           "Cheque N° 706, cuenta 0044556, titular 11111111-1: su número cambió de 706 a 7060 desde "
                           "que se listó.",
                           "Cheque N° 707, cuenta 0044556, titular 11111111-1: su fecha cambió de 10-marzo-2024 a "
                           "10-abril-2024 desde que se listó.",
                           "Cheque N° 708, cuenta 0044556, titular 11111111-1: su nombre de titular cambió de Ana Rojas "
                           "a Ana Rojas Soto desde que se listó.",
                           "Cheque N° 709, cuenta 0044556, titular 11111111-1: su verificación cambió de Null a V9 "
                           "desde que se listó.",
                           "Cheque N° 710, cuenta 0044556, titular 11111111-1: su banco y plaza cambió de Santiago a "
                           "Null desde que se listó."}));
    EXPECT_EQ(estadoDe(devuelto), "2 - 0");
    // The deleted cheque is not in this list, having no row left to read.
    for (const qint64 f : {otroMonto, otroRut, otraCuenta, otroNumero, otraFecha, otroNombre, otraVerificacion, otraPlaza})
        EXPECT_EQ(estadoDe(f), "1 - 0") << f;
    EXPECT_EQ(auditorias(), 1);
}

TEST_F(VentaFactoringTest, DosEstacionesVendenUnChequeUnaVez)
{
    const qint64 folio = cheque("800", 1);
    const auto elegidos = ChequesParaVender({FilaGrilla(folio, "11111111-1", "Vigente", "SI", "800")});
    // Three connections are needed: one holds the row lock, one waits for it, and the third
    // watches, since the waiting one is busy.
    const auto otra = db.openAnother();
    const auto estaEstacion = db.openAnother();
    const auto mirador = db.openAnother();
    // The other workstation's sale holds the cheque while this one's starts.
    platform::Transaction suya(*otra);
    // Runs inside the transaction opened just above, so the sale is done but its row lock lasts
    // until that transaction commits.
    const auto r1 = VendeChequesFactoring(elegidos, empresa(7, "Banco Siete"), *otra);
    ASSERT_EQ(r1.vendidos.size(), 1u);
    // The async policy is needed: a deferred task would not start before get(), and the wait below
    // would look for a statement nobody had sent.
    auto esta = std::async(std::launch::async, [&] { return VendeChequesFactoring(elegidos, empresa(12, "Doce"), *estaEstacion); });
    // Commits only once the second sale is seen at its locking read. Without this wait the commit
    // could come first, and the test would pass without the two sales ever meeting.
    ASSERT_TRUE(test::OtraSesionEjecuta(*mirador, "%FROM fnza_cheques_recibidos%FOR UPDATE%"));
    suya.commit();
    const auto r2 = esta.get();
    EXPECT_TRUE(r2.vendidos.empty());
    EXPECT_EQ(r2.omitidos.size(), 1);
    // Company 7, the first to sell, stays: the second sale read the row after the commit and left
    // it out.
    EXPECT_EQ(estadoDe(folio), "5 7 1");
    EXPECT_EQ(auditorias(), 1);
}

TEST_F(VentaFactoringTest, UnaFallaEnElSegundoChequeNoVendeNinguno)
{
    const qint64 primero = cheque("900", 1);
    const qint64 segundo = cheque("901", 1);
    const qint64 tercero = cheque("902", 1);
    // Raises an error only when the second cheque is updated, in the middle of the sale, so work
    // on the first has to be undone as well.
    cn.execute(QStringLiteral("CREATE TRIGGER venta_falla BEFORE UPDATE ON fnza_cheques_recibidos FOR EACH ROW "
                              "BEGIN IF OLD.folio_chq = %1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'; "
                              "END IF; END")
                   .arg(segundo));
    const auto elegidos = ChequesParaVender({FilaGrilla(primero, "11111111-1", "Vigente", "SI", "900"),
                                             FilaGrilla(segundo, "11111111-1", "Vigente", "SI", "901"),
                                             FilaGrilla(tercero, "11111111-1", "Vigente", "SI", "902")});
    // A database error reaches the caller as an exception; it is not reported as a cheque left
    // out.
    EXPECT_THROW(VendeChequesFactoring(elegidos, empresa(7, "Banco Siete"), cn), platform::DbError);
    for (const qint64 f : {primero, segundo, tercero})
        EXPECT_EQ(estadoDe(f), "1 - 0") << f;
    EXPECT_EQ(auditorias(), 0);

    // Any of its statements failing leaves nothing sold and nothing audited.
    cn.execute("DROP TRIGGER venta_falla");
    const int enviadas = test::enCadaSentencia(
        cn, [&] { VendeChequesFactoring(elegidos, empresa(7, "Banco Siete"), cn); },
        [&](int cual) {
            // Counts over the whole register, which works because the three cheques were created
            // without a company.
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE cod_factoring IS NOT NULL"), 0) << cual;
            EXPECT_EQ(auditorias(), 0) << cual;
        });
    // A lower bound on the statements tried, so that the check cannot pass by having exercised
    // almost nothing.
    EXPECT_GE(enviadas, 5);
    EXPECT_EQ(estadoDe(segundo), "5 7 1");
}

TEST_F(VentaFactoringTest, UnaEmpresaBorradaEntreTantoNoCompraNada)
{
    const qint64 folio = cheque("950", 1);
    // Removes the company from the table while the caller still holds its code and label, as a
    // window opened earlier would.
    cn.execute("DELETE FROM fnza_factoring WHERE cod_fac = 12");
    const auto r = VendeChequesFactoring(ChequesParaVender({FilaGrilla(folio, "11111111-1", "Vigente", "SI", "950")}),
                                         empresa(12, "Doce Capital"), cn);
    EXPECT_TRUE(r.vendidos.empty());
    // The reason is the company's, yet it is given for the cheque, so the caller finds it in the
    // same list as the other omissions.
    EXPECT_EQ(r.omitidos, QStringList{"Cheque N° 950, cuenta 0044556, titular 11111111-1: la empresa de factoring "
                                      "12 - Doce Capital ya no existe."});
    EXPECT_EQ(estadoDe(folio), "1 - 0");
    EXPECT_EQ(auditorias(), 0);
}

}  // namespace

namespace {

// A sale that lost a deadlock at its audit rows runs again whole: each cheque sold once, one row each.
TEST_F(VentaFactoringTest, UnaVentaQuePierdeUnInterbloqueoSeHaceDeNuevoEntera)
{
    const qint64 uno = cheque("960", 1);
    const qint64 dos = cheque("961", 5);
    const auto elegidos = ChequesParaVender({FilaGrilla(uno, "11111111-1", "Vigente", "SI", "960"),
                                             FilaGrilla(dos, "11111111-1", "Factoring", "SI", "961")});
    ResultadoVentaFactoring r;
    {
        // SQLSTATE 40001 with error 1213 is the server's deadlock report. InnoDB rolls back the
        // whole transaction then, so repeating only the failed insert would lose the cheque
        // updates made before it. The inner block ends the interception before the checks below
        // run their own statements.
        test::FallaSentencia falla(
            cn, 1, [](const QString& sql) { return sql.contains(QLatin1String("INSERT INTO fnza_historico_log")); },
            platform::DbError(QStringLiteral("40001"), 1213, QStringLiteral("Deadlock found when trying to get lock")));
        ASSERT_NO_THROW(r = VendeChequesFactoring(elegidos, empresa(7, "Banco Siete"), cn));
        // Proves that the failure was really raised; otherwise a sale that met no deadlock would
        // pass as well.
        EXPECT_TRUE(falla.fallo());
    }
    EXPECT_EQ(r.vendidos.size(), 2u);
    // The second run must not find the first run's updates, or it would report both cheques as
    // already sold.
    EXPECT_TRUE(r.omitidos.isEmpty());
    EXPECT_EQ(estadoDe(uno), "5 7 1");
    EXPECT_EQ(estadoDe(dos), "5 7 1");
    EXPECT_EQ(auditorias(), 2);
}

}  // namespace
