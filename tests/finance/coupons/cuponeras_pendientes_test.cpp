/*
 * Checks how pending coupon-book revisions become printed rows, first in memory and then from the
 * database. One test fills RevisionCuponera values by hand and compares the cells from
 * CeldasPendiente. The other two insert monthly fees, review marks and coupons through the fixture
 * helpers, then read them back with CasosPendientes. A review mark needs the id of its fee row, so
 * mes runs before revisar.
 */
#include "finance/coupons/cuponeras_pendientes.h"

#include "finance/finanzas_fixture.h"
#include "testkit/cuenta_sentencias.h"

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

TEST(CuponerasPendientes, LaFilaDeCadaApoderado)
{
    struct Caso {
        const char* formaPago;
        std::optional<qint64> actual;
        QDate fecha;
        int hasta;
        const char* accion;
        const char* montoActual;
        const char* desde;
        const char* nombreHasta;
    };
    // The day of the change moves desde: 15 May gives 5, while 16 May gives 6. The ends of the
    // year stand apart: 10 January gives 0, and 20 December gives 13 with no wrap to January. The
    // lowercase "sinalumno" must still give ELIMINAR, and that action leaves the current amount
    // blank even when 150000 is set.
    const Caso casos[] = {
        {"SinAlumno", 150000, {2026, 5, 15}, 12, "ELIMINAR", "", "5", "Diciembre"},
        {"sinalumno", std::nullopt, {2026, 5, 16}, 11, "ELIMINAR", "", "6", "Noviembre"},
        {"Cuponera", std::nullopt, {2026, 1, 10}, 3, "GENERAR", "No Existe", "0", "Marzo"},
        {"Cuponera", 185000, {2026, 12, 20}, 12, "MODIFICAR", "185000", "13", "Diciembre"},
    };
    for (const Caso& c : casos) {
        RevisionCuponera r;
        r.rutApo = "10987654-K";
        r.nombre = "PATRICIA ROJAS PIZARRO";
        r.formaPago = c.formaPago;
        r.empresa = "Colegio Brisa";
        r.fechaModificacion = c.fecha;
        r.hasta = c.hasta;
        r.folioMens = 77;
        r.montoMens = Pesos(190000);
        // Left unset, actual means there is no live coupon, which turns a "Cuponera" row from
        // MODIFICAR into GENERAR with "No Existe".
        if (c.actual)
            r.actual = Pesos(*c.actual);
        const QStringList celdas = CeldasPendiente(3, r);
        // The parentheses around the QStringList keep the macro from splitting its braces at the
        // commas.
        EXPECT_EQ(celdas, (QStringList{"3", "Colegio Brisa", c.fecha.toString("dd/MM/yyyy"), c.accion, c.desde,
                                       c.nombreHasta, "10987654-K", "PATRICIA ROJAS PIZARRO", c.montoActual, "190000",
                                       "77"}))
            << c.formaPago << " " << c.fecha.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(FilasDetallesPendientes({}).size(), 1u) << "an empty list prints its empty row";
}

class CuponerasPendientesTest : public FinanzasTest {
protected:
    qint64 mes(const QString& apo, int m, qint64 monto, int agno = 2026, const QString& colegio = "QRA001")
    {
        cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES (?, ?, ?, ?, ?)",
                   {apo, colegio, m, agno, monto});
        // Must be read right after the insert, before another one on cn replaces the id.
        return cn.lastInsertId();
    }
    void revisar(const QString& apo, qint64 folioMens, const QString& forma, const QDate& fecha)
    {
        cn.execute("INSERT INTO fnza_apoderado_revisar (run_apo, folio_mens, forma_pago, fech_modificacion) "
                   "VALUES (?, ?, ?, ?)",
                   {apo, folioMens, forma, fecha});
    }
    void cupon(const QString& apo, int m, qint64 valor, const QString& estado, int agno = 2026)
    {
        cn.execute("INSERT INTO fnza_cuponeras (colegio, rut_apo, agno, esta_fin) VALUES ('QRA001', ?, ?, 'PE')",
                   {apo, agno});
        // lastInsertId is evaluated before this insert runs, so it still names the book just
        // created. Each call opens a new book, so two coupons of one guardian sit in separate
        // books.
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, valor, estado, folio_cuponera) VALUES ('1', ?, ?, ?, ?)",
                   {m, valor, estado, cn.lastInsertId()});
    }
};

TEST_F(CuponerasPendientesTest, ElMontoActualEsElCuponVivoDelMesListado)
{
    cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'Colegio Brisa')");
    for (const char* rut : {"1-9", "2-7", "3-5", "4-3"})
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES (?, 'ANA', 'PAZ', 'SOTO')", {rut});
    // 1-9: months 4 and 6 changed; the April coupon is live, the June one is not listed.
    revisar("1-9", mes("1-9", 6, 200000), "Cuponera", {2026, 3, 20});
    // April goes in after June, so insertion order and month order disagree. The single row
    // expected for 1-9 takes its amounts from April, 185000 and 190000, but its last month from
    // June.
    revisar("1-9", mes("1-9", 4, 190000), "Cuponera", {2026, 3, 20});
    cupon("1-9", 4, 185000, "PE");
    cupon("1-9", 6, 999, "PE");
    // 2-7: only removed and annulled coupons, and a live one of last year.
    revisar("2-7", mes("2-7", 5, 150000), "Cuponera", {2026, 4, 2});
    cupon("2-7", 5, 140000, "EL");
    cupon("2-7", 5, 140000, "NU");
    cupon("2-7", 5, 140000, "PE", 2025);
    // 3-5: no book. 4-3: left without students.
    revisar("3-5", mes("3-5", 3, 120000), "Cheque", {2026, 2, 1});
    revisar("4-3", mes("4-3", 3, 0), "SinAlumno", {2026, 2, 1});
    // This live coupon must not show: the ELIMINAR row keeps its current amount empty.
    cupon("4-3", 3, 120000, "PE");

    QStringList filas;
    const QList<RevisionCuponera> casos = CasosPendientes(cn);
    // mid(3, 7) keeps the cells from the action to the monthly amount, dropping position, school,
    // date and folio.
    for (qsizetype i = 0; i < casos.size(); ++i)
        filas << CeldasPendiente(static_cast<int>(i + 1), casos[i]).mid(3, 7).join('|');
    // Rows follow the modification date: two from 1 February, then 20 March, then 2 April.
    EXPECT_EQ(filas, (QStringList{"GENERAR|2|Marzo|3-5|ANA PAZ SOTO|No Existe|120000",
                                  "ELIMINAR|2|Marzo|4-3|ANA PAZ SOTO||0",
                                  "MODIFICAR|4|Junio|1-9|ANA PAZ SOTO|185000|190000",
                                  "GENERAR|4|Mayo|2-7|ANA PAZ SOTO|No Existe|150000"}));
}

// The fill is one statement, for one guardian to review as for five.
TEST_F(CuponerasPendientesTest, LaListaEsUnaSentenciaConUnoOCincoApoderados)
{
    // Keeps counting across both rounds, so the second uses 2-9 to 6-9 and does not repeat the 1-9
    // already inserted.
    int siguiente = 0;
    for (int apoderados : {1, 5}) {
        // Only the review marks are cleared; the first guardian and coupon stay, yet must not add
        // a sixth case.
        cn.execute("DELETE FROM fnza_apoderado_revisar");
        for (int i = 0; i < apoderados; ++i, ++siguiente) {
            const QString rut = QStringLiteral("%1-9").arg(siguiente + 1);
            cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES (?, 'ANA', 'PAZ', 'SOTO')",
                       {rut});
            revisar(rut, mes(rut, 4, 190000), "Cuponera", {2026, 3, 20});
            cupon(rut, 4, 185000, "PE");
        }
        // Created after the inserts so that the count covers only the CasosPendientes call.
        test::CuentaSentencias cuenta(&cn);
        EXPECT_EQ(CasosPendientes(cn).size(), apoderados);
        EXPECT_EQ(cuenta.cuantas(), 1) << cuenta.textos().join('\n').toStdString();
    }
}

}  // namespace
