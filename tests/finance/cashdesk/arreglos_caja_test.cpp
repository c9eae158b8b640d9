/*
 * Runs the corrections that a cash desk window makes to the finance book when it opens, and checks
 * the rows, the counts and the named anomalies that come out. The database tests seed through cn,
 * open a window on the session caja with ArreglaLibroAlAbrir or drive the data layer's steps
 * directly, then read the rows back. Several pass a callback, which gets a step's name between its
 * choosing and its writing, and use that moment to let a second session, otra, change, lock or
 * correct the same rows. An opening changes the book, so the loops over windows seed it again on
 * each pass. The last test needs no book: it checks where the years that bound the corrections
 * come from.
 */
#include "finance/cashdesk/arreglos_caja.h"

#include "common/conexion.h"
#include "data/arreglos_libro.h"
#include "finance/finanzas_fixture.h"
#include "platform/retry.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/env_scope.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <future>
#include <thread>

#include <map>
#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

// The loops over this array open one window after another on the same database. A further window
// would need an entry here, a branch in both switches below and a column of expected values in
// CasoLibro.
constexpr VarianteCaja kVariantes[] = {VarianteCaja::Tol, VarianteCaja::Base, VarianteCaja::Quenal,
                                       VarianteCaja::Electronica};

// Gives SCOPED_TRACE a short label, so that a failure inside a loop over windows tells which one
// was open.
const char* nombreVariante(VarianteCaja v)
{
    switch (v) {
    case VarianteCaja::Tol:
        return "tol";
    case VarianteCaja::Base:
        return "base";
    case VarianteCaja::Quenal:
        return "quenal";
    case VarianteCaja::Electronica:
        return "elec";
    }
    return "";
}

// What a case reads back from its row.
enum class Lee { Estado, EstadoMonto, Exenciones };

// One row of the book and what each window's opening leaves of it: "estado", "estado monto" or
// "tipo_pago/desc".
struct CasoLibro {
    const char* nombre;
    // Chooses the table as well as the kind of row: siembraCasos inserts through detalle() or
    // mes() by it, and lee() reads the same table back.
    bool detalle;  // a fee detail, else a month row
    int agno;
    int mes;
    // For a detail this fills both the total and the instalment's total; for a month it is what
    // the month is billed at, which closing can replace with the credit.
    qint64 monto;
    qint64 abono;
    const char* estado;
    // Decides whether the blacklist reaches the row. S16's paid detail of April 2016 ends as
    // "prot" under Base and Quenal, while T16 and H16 of May 2016 keep "clda", since apo_x_alu
    // links neither of them.
    const char* persona;  // the student or guardian; a blacklisted one is set up below
    // Sets the form of the four texts below, which must match what lee() builds. A partly paid
    // 2023 month reads "clda 50000" with EstadoMonto, so the lowered amount is checked along with
    // the state.
    Lee lee;
    const char* tol;
    const char* base;
    const char* quenal;
    const char* elec;
    // The two exemptions are seeded by a separate update and are read back the other way round,
    // payment type first. With 1500 here and 2000 below, the row reads "2000/1500" before the
    // opening and "3500/0" once the discount has been added to the payment type.
    qint64 exenDesc = 0;
    qint64 exenTipoPago = 0;
    // Tells apart details of one student and month: the three of S16 for April 2016 use "esco",
    // "ct00" and "inco". It comes last with a default, so a row that sets it must also spell out
    // the two zero exemptions.
    const char* concepto = "esco";
};

// Guardians G16, G17 and G18 are blacklisted for month 4 of 2016, 2017 and 2018, with students
// S16, S17 and S18; H16 is blacklisted for month 5 of 2016 with no student in apo_x_alu.
const CasoLibro kCasos[] = {
    {"2023 partly paid month closed at its credit", false, 2023, 5, 80000, 50000, "abon", "P1", Lee::EstadoMonto,
     "clda 50000", "abon 80000", "abon 80000", "abon 80000"},
    {"2023 month marked unpaid though partly paid closed at once", false, 2023, 6, 80000, 50000, "impg", "P1",
     Lee::EstadoMonto, "clda 50000", "abon 80000", "abon 80000", "abon 80000"},
    {"2021 month before the QRA001 years", false, 2021, 5, 80000, 50000, "impg", "P2", Lee::EstadoMonto,
     "impg 80000", "abon 80000", "abon 80000", "abon 80000"},
    {"2022 detail 0/0", true, 2022, 4, 0, 0, "impg", "A1", Lee::Estado, "clda", "impg", "impg", "clda"},
    {"2022 detail 0/1000 keeps its state", true, 2022, 5, 0, 1000, "abon", "A1", Lee::Estado, "abon", "abon", "abon",
     "abon"},
    {"2022 protested detail 0/1000", true, 2022, 6, 0, 1000, "prot", "A1", Lee::Estado, "prot", "cred", "cred", "prot"},
    {"2022 detail 30000/45000", true, 2022, 7, 30000, 45000, "abon", "A1", Lee::Estado, "cred", "abon", "abon", "cred"},
    {"annulled detail", true, 2023, 3, 50000, 50000, "nula", "A2", Lee::Estado, "nula", "nula", "nula", "nula"},
    {"withdrawn detail", true, 2023, 4, 50000, 0, "reti", "A2", Lee::Estado, "reti", "reti", "reti", "reti"},
    {"renegotiated detail", true, 2023, 5, 30000, 45000, "rpto", "A2", Lee::Estado, "rpto", "rpto", "rpto", "rpto"},
    {"annulled month", false, 2023, 6, 80000, 50000, "nula", "P3", Lee::EstadoMonto, "nula 80000", "nula 80000",
     "nula 80000", "nula 80000"},
    {"withdrawn month", false, 2023, 7, 80000, 0, "reti", "P3", Lee::EstadoMonto, "reti 80000", "reti 80000",
     "reti 80000", "reti 80000"},
    {"renegotiated month", false, 2023, 8, 30000, 45000, "rpto", "P3", Lee::EstadoMonto, "rpto 30000", "rpto 30000",
     "rpto 30000", "rpto 30000"},
    {"paid protested detail of a blacklisted 2016 month", true, 2016, 4, 50000, 50000, "prot", "S16", Lee::Estado,
     "prot", "prot", "prot", "prot"},
    {"paid detail of a blacklisted 2016 month", true, 2016, 4, 50000, 50000, "clda", "S16", Lee::Estado, "clda", "prot",
     "prot", "clda", 0, 0, "ct00"},
    {"annulled detail of a blacklisted 2016 month", true, 2016, 4, 50000, 50000, "nula", "S16", Lee::Estado, "nula",
     "nula", "nula", "nula", 0, 0, "inco"},
    {"paid month of a blacklisted 2016 month", false, 2016, 4, 50000, 50000, "clda", "G16", Lee::Estado, "clda", "prot",
     "prot", "clda"},
    {"paid protested 2019 detail", true, 2019, 3, 50000, 50000, "prot", "A3", Lee::Estado, "prot", "clda", "clda",
     "prot"},
    {"blacklisted guardian without a student: detail", true, 2016, 5, 50000, 50000, "clda", "T16", Lee::Estado, "clda",
     "clda", "clda", "clda"},
    {"blacklisted guardian without a student: month", false, 2016, 5, 50000, 50000, "clda", "H16", Lee::Estado, "clda",
     "clda", "clda", "clda"},
    {"2017 blacklisted detail", true, 2017, 4, 50000, 50000, "clda", "S17", Lee::Estado,
     "clda", "prot", "clda", "clda"},
    {"2017 blacklisted month", false, 2017, 4, 50000, 50000, "clda", "G17", Lee::Estado,
     "clda", "prot", "clda", "clda"},
    {"2018 blacklisted detail", true, 2018, 4, 50000, 50000, "clda", "S18", Lee::Estado,
     "clda", "clda", "prot", "clda"},
    {"2018 blacklisted month", false, 2018, 4, 50000, 50000, "clda", "G18", Lee::Estado,
     "clda", "clda", "prot", "clda"},
    {"2011 discount exemption moved", true, 2011, 3, 50000, 0, "impg", "A4", Lee::Exenciones, "0/1500", "1500/0",
     "0/1500", "1500/0", 1500, 0},
    {"2012 discount added to a payment-type exemption", true, 2012, 3, 50000, 0, "impg", "A4", Lee::Exenciones,
     "2000/1500", "3500/0", "2000/1500", "3500/0", 1500, 2000},
    {"2010 discount exemption kept", true, 2010, 3, 50000, 0, "impg", "A4", Lee::Exenciones, "0/1500", "0/1500",
     "0/1500", "0/1500", 1500, 0},
};

// Picks the window's column from the case, which lets one table serve each pass of the loops.
const char* esperado(const CasoLibro& c, VarianteCaja v)
{
    switch (v) {
    case VarianteCaja::Tol:
        return c.tol;
    case VarianteCaja::Base:
        return c.base;
    case VarianteCaja::Quenal:
        return c.quenal;
    case VarianteCaja::Electronica:
        return c.elec;
    }
    return "";
}

// Keeps three sessions on one database: the fixture's cn to seed and read, caja for the opening
// under test, and otra for the other desk. They must be separate connections, because row locks
// held by a session never block that same session.
class ArreglosCajaTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        caja = db.openAnother();
        otra = db.openAnother();
    }

    // Inserts one month row and returns its folio. The year comes before the month in the
    // arguments but after it in the column list, so the bound values swap them; keep the two
    // orders in step when adding a column.
    Folio mes(const QString& apo, int agno, int m, qint64 monto, qint64 abono, const QString& estado)
    {
        cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens, abono_mens, estado_mens) "
                   "VALUES (?, 'QRA001', ?, ?, ?, ?, ?)",
                   {apo, m, agno, monto, abono, estado});
        return cn.lastInsertId();
    }
    // Inserts one fee detail and returns its folio. The same amount goes into monto_total and
    // monto_tot_cuota, and folio_mens is not set: a test that needs the fee under a month links
    // the two with an update of its own.
    Folio detalle(const QString& alu, int agno, int m, qint64 monto, qint64 abono, const QString& estado,
                  const QString& concepto = QStringLiteral("esco"))
    {
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, monto_total, "
                   "monto_tot_cuota, monto_abono, estado_dtll) VALUES (?, 'QRA001', ?, ?, ?, ?, ?, ?, ?)",
                   {alu, concepto, m, agno, monto, monto, abono, estado});
        return cn.lastInsertId();
    }

    // The cases' rows, the blacklist and the guardians' students; one folio per case.
    std::vector<Folio> siembraCasos()
    {
        // The four tables are emptied first, so rows of an earlier pass or test cannot add to the
        // counts. The IOU tables are not touched here; the tests that use them clear them on their
        // own.
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        cn.execute("DELETE FROM fnza_lista_negra_apoderados");
        cn.execute("DELETE FROM apo_x_alu");
        // The last two digits of the year make the names: 2016 gives guardian G16 and student S16,
        // the ones the cases use. The link in apo_x_alu carries the year too.
        for (int anno : {2016, 2017, 2018}) {
            cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, agno, mes, bloqueado) VALUES (?, ?, 4, 1)",
                       {QStringLiteral("G%1").arg(anno % 100), anno});
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)",
                       {QStringLiteral("S%1").arg(anno % 100), QStringLiteral("G%1").arg(anno % 100), anno});
        }
        // Not blocked: no mark.
        cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, agno, mes, bloqueado) VALUES ('G16', 2016, 6, 0)");
        // H16 is blocked but gets no row in apo_x_alu. The cases expect its month to stay "clda",
        // so being on the list is not enough for a mark, even on the guardian's own month row.
        cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, agno, mes, bloqueado) VALUES ('H16', 2016, 5, 1)");
        // Filled in the order of kCasos, so folios[i] belongs to kCasos[i]; the tests rely on that
        // pairing when they walk both by one index.
        std::vector<Folio> folios;
        for (const CasoLibro& c : kCasos) {
            const Folio f = c.detalle ? detalle(c.persona, c.agno, c.mes, c.monto, c.abono, c.estado, c.concepto)
                                      : mes(c.persona, c.agno, c.mes, c.monto, c.abono, c.estado);
            // Cases with no exemption skip this update and keep the columns' defaults. Only detail
            // rows carry exemptions, so the folio is looked up in the detail table without testing
            // c.detalle.
            if (c.exenDesc || c.exenTipoPago)
                cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = ?, monto_exen_tipo_pago = ? "
                           "WHERE folio_dtll = ?",
                           {c.exenDesc, c.exenTipoPago, f});
            folios.push_back(f);
        }
        return folios;
    }

    // Reads the row back in the same form as the case's expected text, so the two can be compared
    // as plain strings.
    QString lee(const CasoLibro& c, Folio f)
    {
        // This test must come before the one on c.detalle: the exemption cases are details as
        // well, and would otherwise be read as a state such as "impg".
        if (c.lee == Lee::Exenciones)
            return texto("SELECT CONCAT(monto_exen_tipo_pago, '/', monto_exen_desc) FROM fnza_detalle_mensualidad "
                         "WHERE folio_dtll = ?",
                         {f});
        if (c.detalle)
            return texto("SELECT estado_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {f});
        // The amount is read along with the state when the case asks for it, because closing a
        // month changes both: 80000 billed with 50000 credited becomes "clda 50000".
        return texto(c.lee == Lee::Estado ? "SELECT estado_mens FROM fnza_mensualidad WHERE folio_mens = ?"
                                          : "SELECT CONCAT_WS(' ', estado_mens, monto_mens) FROM fnza_mensualidad "
                                            "WHERE folio_mens = ?",
                     {f});
    }

    // Every row of the book and the IOUs, by natural key.
    QString libro()
    {
        // Folios are left out because each seeding inserts new rows with new ones, and a snapshot
        // must compare equal across two seedings. The fixed ordering inside each group keeps the
        // text independent of the order in which the server returns rows. A table with no rows
        // yields NULL, which CONCAT_WS skips.
        return texto("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(',', run_alu, concepto, mes, agno, "
                     "estado_dtll, monto_exen_desc, monto_exen_tipo_pago) ORDER BY run_alu, concepto, agno, mes "
                     "SEPARATOR ';') FROM fnza_detalle_mensualidad), (SELECT GROUP_CONCAT(CONCAT_WS(',', run_apo, "
                     "mes, agno, estado_mens, monto_mens) ORDER BY run_apo, agno, mes SEPARATOR ';') FROM "
                     "fnza_mensualidad), (SELECT GROUP_CONCAT(CONCAT_WS(',', run_apo, fech_venc, monto_pagare, "
                     "pagare_pagado) ORDER BY run_apo, fech_venc SEPARATOR ';') FROM fnza_mensualidad_pagare))");
    }

    // Default values, handed to each opening, so these tests do not depend on a settings file; the
    // last test covers the reading of one.
    AjustesCaja ajustes;
    std::shared_ptr<platform::Connection> caja;
    std::shared_ptr<platform::Connection> otra;
};

TEST_F(ArreglosCajaTest, CadaVentanaDejaElLibroComoDicenSusReglas)
{
    for (VarianteCaja v : kVariantes) {
        SCOPED_TRACE(nombreVariante(v));
        // Seeded inside the loop: the previous window has already changed these rows by its own
        // rules, and this one must start from the cases as written.
        const std::vector<Folio> folios = siembraCasos();
        const ResultadoArreglos r = ArreglaLibroAlAbrir(v, ajustes, *caja);
        EXPECT_TRUE(r.anomalias.isEmpty()) << r.anomalias.join('\n').toStdString();
        // Counts the cases whose expected text differs from what was seeded, which gives the total
        // the opening should report. For Tol that is 4: the two 2023 months closed at 50000, the
        // 2022 detail with 0/0 and the one with 30000/45000.
        qint64 cambiadas = 0;
        for (size_t i = 0; i < folios.size(); ++i) {
            const CasoLibro& c = kCasos[i];
            // Builds the seeded row's text in the form lee() returns, with the payment-type
            // exemption first. A different form would count unchanged rows as changed.
            const QString antes = c.lee == Lee::Exenciones ? QStringLiteral("%1/%2").arg(c.exenTipoPago).arg(c.exenDesc)
                                  : c.lee == Lee::Estado   ? QString::fromLatin1(c.estado)
                                                           : QStringLiteral("%1 %2").arg(c.estado).arg(c.monto);
            cambiadas += antes != QLatin1String(esperado(c, v));
            EXPECT_EQ(lee(c, folios[i]), esperado(c, v)) << c.nombre;
        }
        // The reported total must match the rows that end up different. A row written with the
        // value it already had, or written by two steps, would push it above the expected count.
        EXPECT_EQ(r.filas, cambiadas);

        // A second opening finds nothing to change.
        const QString antes = libro();
        const ResultadoArreglos otraVez = ArreglaLibroAlAbrir(v, ajustes, *caja);
        EXPECT_EQ(otraVez.filas, 0);
        EXPECT_EQ(libro(), antes);
        // The number of statements is the same whether or not there is something to correct: an
        // opening with no work left still runs the same queries.
        EXPECT_EQ(otraVez.sentencias, r.sentencias);
        // The session is given back as it was.
        EXPECT_EQ(caja->scalar("SELECT @@SESSION.tx_isolation").toString(), "REPEATABLE-READ");
        // The opening may change the isolation level and the lock wait for its own use, but the
        // window goes on working with this connection, so the wait must be back at the
        // connection's configured limit.
        EXPECT_EQ(caja->scalar("SELECT @@SESSION.innodb_lock_wait_timeout").toInt(), caja->limits().lockWaitSeconds);
    }
}

// Only the Tol window settles IOUs, and the two tables follow different date rules. With a
// collection due on 2024-03-05, the general table settles the IOU due on 2023-03-05, one year
// earlier, while the 2023 table settles the one due on 2024-03-05 itself.
TEST_F(ArreglosCajaTest, LosPagaresSeSaldanPorRutYFecha)
{
    struct Pagare {
        const char* nombre;
        // Selects the table, and with it the name of the due date column: vencimiento in the 2023
        // table, fech_venc in the other.
        bool de2023;
        const char* rut;
        const char* vence;
        // Amount and paid flag after the Tol opening. "0 SI" is a settled IOU: the amount drops to
        // zero and the flag turns. The other windows must leave "50000 NO" in each row.
        const char* queda;
    };
    const Pagare pagares[] = {
        {"IOU due a year before the collection", false, "R1", "2023-03-05", "0 SI"},
        {"IOU due on the collection's own date", false, "R1", "2024-03-05", "50000 NO"},
        {"IOU of another guardian", false, "R9", "2023-03-05", "50000 NO"},
        {"IOU collected under another concept", false, "R2", "2023-03-05", "50000 NO"},
        {"2023 IOU due on the collection's date", true, "R1", "2024-03-05", "0 SI"},
        {"2023 IOU due a year before", true, "R1", "2023-03-05", "50000 NO"},
        {"2023 IOU collected under another concept", true, "R2", "2024-03-05", "50000 NO"},
    };
    // R1 has a collection under the concept that settles IOUs, R2 one under another concept on the
    // same date, and R9 none. Inserted once, since both collections serve each window's pass.
    cn.execute("INSERT INTO fnza_upago_recaudado (rut, vencimiento, concepto) VALUES "
               "('R1', '2024-03-05', 'Repactacion'), ('R2', '2024-03-05', 'Colegiatura')");
    // Refills both tables and returns the row ids in the order of the array. Ids from the two
    // tables can coincide, so an id means something only together with its IOU's de2023.
    auto siembra = [&] {
        std::vector<qint64> filas;
        cn.execute("DELETE FROM fnza_mensualidad_pagare");
        cn.execute("DELETE FROM fnza_mensualidad_pagare_2023");
        for (const Pagare& p : pagares) {
            // Table and column names cannot be bound as parameters, so they are put into the text
            // from fixed literals; the values still go through placeholders.
            cn.execute(QStringLiteral("INSERT INTO %1 (run_apo, %2, monto_pagare, pagare_pagado) "
                                      "VALUES (?, ?, 50000, 'NO')")
                           .arg(p.de2023 ? "fnza_mensualidad_pagare_2023" : "fnza_mensualidad_pagare",
                                p.de2023 ? "vencimiento" : "fech_venc"),
                       {p.rut, p.vence});
            filas.push_back(cn.lastInsertId());
        }
        return filas;
    };
    auto queda = [&](const Pagare& p, qint64 fila) {
        return texto(QStringLiteral("SELECT CONCAT_WS(' ', monto_pagare, pagare_pagado) FROM %1 WHERE fila = ?")
                         .arg(p.de2023 ? "fnza_mensualidad_pagare_2023" : "fnza_mensualidad_pagare"),
                     {fila});
    };
    for (VarianteCaja v : kVariantes) {
        SCOPED_TRACE(nombreVariante(v));
        const std::vector<qint64> filas = siembra();
        const ResultadoArreglos r = ArreglaLibroAlAbrir(v, ajustes, *caja);
        // Two for Tol: R1's IOU of 2023-03-05 in the general table and R1's of 2024-03-05 in the
        // 2023 table.
        EXPECT_EQ(r.filas, v == VarianteCaja::Tol ? 2 : 0);
        for (size_t i = 0; i < filas.size(); ++i)
            EXPECT_EQ(queda(pagares[i], filas[i]), v == VarianteCaja::Tol ? pagares[i].queda : "50000 NO")
                << pagares[i].nombre;
        // A settled IOU is not chosen again, although the collection that settled it is still
        // there.
        EXPECT_EQ(ArreglaLibroAlAbrir(v, ajustes, *caja).filas, 0);
    }
}

// Another desk pays or annuls a row a step has chosen, before the step writes: the row stays as that
// desk left it and is named; the step's other rows are written.
TEST_F(ArreglosCajaTest, UnaFilaCambiadaEnOtraCajaQuedaComoLaDejoYSeNombra)
{
    // Each case names a window, the step to interrupt and the statement the other desk runs at
    // that point. The step has by then chosen the row on amounts or a state that no longer hold.
    struct Caso {
        const char* nombre;
        VarianteCaja variante;
        const char* paso;
        bool detalle;
        int agno;
        const char* estado;  // chosen because its amounts, 80000 and 50000, say otherwise
        const char* accion;  // the other desk's, on the row ?
        // State, credit and amount as the other desk left them. A step that wrote what it had
        // first decided would turn "nula 50000 80000" into a closed or partly paid month.
        const char* queda;
    };
    const Caso casos[] = {
        {"month annulled while being closed", VarianteCaja::Tol, "Cierre de las mensualidades abonadas", false, 2023,
         "abon", "UPDATE fnza_mensualidad SET estado_mens = 'nula' WHERE folio_mens = ?", "nula 50000 80000"},
        // (The QRA001 window closes such a month in its first step: the electronic one derives it.)
        {"month paid while its state is derived", VarianteCaja::Electronica, "Estados de las mensualidades", false, 2023,
         "impg",
         "UPDATE fnza_mensualidad SET abono_mens = 80000, estado_mens = 'clda' WHERE folio_mens = ?",
         "clda 80000 80000"},
        {"month annulled while its state is derived", VarianteCaja::Base, "Estados de las mensualidades", false, 2019,
         "impg", "UPDATE fnza_mensualidad SET estado_mens = 'nula' WHERE folio_mens = ?", "nula 50000 80000"},
        {"detail paid while its state is derived", VarianteCaja::Electronica, "Estados de las cuotas", true, 2021,
         "impg",
         "UPDATE fnza_detalle_mensualidad SET monto_abono = 80000, estado_dtll = 'clda' WHERE folio_dtll = ?",
         "clda 80000 80000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        // Both rows fit the same step and differ only in the month. The other desk touches the
        // first, so the second shows that one lost row does not make the step drop the rest.
        const Folio elegida = c.detalle ? detalle("A1", c.agno, 5, 80000, 50000, c.estado)
                                        : mes("P1", c.agno, 5, 80000, 50000, c.estado);
        const Folio vecina = c.detalle ? detalle("A1", c.agno, 6, 80000, 50000, c.estado)
                                       : mes("P1", c.agno, 6, 80000, 50000, c.estado);
        int veces = 0;
        // The callback runs inside the opening, after the choosing. The other desk's update must
        // go through at once here, which it can do only if choosing leaves the row unlocked.
        const ResultadoArreglos r = ArreglaLibroAlAbrir(c.variante, ajustes, *caja, [&](const QString& paso) {
            if (paso == QLatin1String(c.paso)) {
                ++veces;
                otra->execute(c.accion, {elegida});
            }
        });
        // Without this, a step name that matches nothing would leave the other desk idle, and the
        // failures below would point at the wrong cause.
        EXPECT_EQ(veces, 1);
        const auto fila = [&](Folio f) {
            return c.detalle ? filaDetalle(f)
                             : texto("SELECT CONCAT_WS(' ', estado_mens, abono_mens, monto_mens) FROM fnza_mensualidad "
                                     "WHERE folio_mens = ?",
                                     {f});
        };
        EXPECT_EQ(fila(elegida), c.queda);
        // States are four letters long, so the first four characters are the state. The neighbour
        // starts from the same figures, 80000 billed and 50000 credited, and must have left its
        // seeded state.
        EXPECT_NE(fila(vecina).left(4), c.estado) << "the step's other row is written";
        ASSERT_EQ(r.anomalias.size(), 1) << r.anomalias.join('\n').toStdString();
        EXPECT_TRUE(r.anomalias[0].startsWith(QLatin1String(c.paso))) << r.anomalias[0].toStdString();
        // The spaces around the folio make it match as a whole number: folio 12 is not found
        // inside 112.
        EXPECT_TRUE(r.anomalias[0].contains(QStringLiteral(" %1 ").arg(elegida))) << r.anomalias[0].toStdString();
    }
}

// The QRA001 opening closes a month at its credit only when every fee under it is paid: the April of
// two brothers, Ana's paid and Pedro's not, stays owed, and closes when Pedro pays; a fee annulled or
// withdrawn is no debt that keeps it open.
TEST_F(ArreglosCajaTest, UnMesSeCierraSoloConTodasSusCuotasPagadas)
{
    // The month's own figures are given apart from the fees', so a case can make them disagree, as
    // the last one does.
    struct Caso {
        const char* nombre;
        qint64 monto, abono;          // the month row
        qint64 netoPedro, abonoPedro;  // Ana's is 185000 paid
        const char* estadoPedro;
        // State, credit and amount of the month. Closing sets the amount to the credit in either
        // direction: 370000 comes down to 185000 when Pedro's fee is annulled, and 300000 goes up
        // to 370000 when both fees are paid.
        const char* queda;
    } casos[] = {
        {"Pedro's April unpaid", 370000, 185000, 185000, 0, "impg", "abon 185000 370000"},
        {"Pedro's April partly paid", 370000, 285000, 185000, 100000, "abon", "abon 285000 370000"},
        {"Pedro's April annulled", 370000, 185000, 185000, 0, "nula", "clda 185000 185000"},
        {"both paid, the month's total behind its fees", 300000, 370000, 185000, 185000, "clda", "clda 370000 370000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        const Folio abril = mes("P1", 2026, 4, c.monto, c.abono, "abon");
        const Folio ana = detalle("ANA", 2026, 4, 185000, 185000, "clda");
        const Folio pedro = detalle("PEDRO", 2026, 4, c.netoPedro, c.abonoPedro, c.estadoPedro);
        // Puts both fees under the month, since detalle() leaves the link unset. Without it the
        // month would have no fee to hold it open and would close at its credit, as the 2023
        // months of kCasos do.
        cn.execute("UPDATE fnza_detalle_mensualidad SET folio_mens = ? WHERE folio_dtll IN (?, ?)", {abril, ana, pedro});
        ArreglaLibroAlAbrir(VarianteCaja::Tol, ajustes, *caja);
        EXPECT_EQ(texto("SELECT CONCAT_WS(' ', estado_mens, abono_mens, monto_mens) FROM fnza_mensualidad "
                        "WHERE folio_mens = ?",
                        {abril}),
                  c.queda);
        // The fee itself keeps its state: only the month row is in question here, and an annulled
        // fee is not brought back by the derivation of states.
        EXPECT_EQ(filaDetalle(pedro).left(4), c.estadoPedro);
    }

    // Pedro pays: the month is settled by his payment, with no credit in the family's favour.
    cn.execute("DELETE FROM fnza_detalle_mensualidad");
    cn.execute("DELETE FROM fnza_mensualidad");
    const Folio abril = mes("P1", 2026, 4, 370000, 185000, "abon");
    const Folio ana = detalle("ANA", 2026, 4, 185000, 185000, "clda");
    const Folio pedro = detalle("PEDRO", 2026, 4, 185000, 0, "impg");
    cn.execute("UPDATE fnza_detalle_mensualidad SET folio_mens = ? WHERE folio_dtll IN (?, ?)", {abril, ana, pedro});
    // This first opening must leave the month owed at 370000. Had it closed the month at 185000,
    // Pedro's later payment would take the credit to 370000 against 185000, which is the credit in
    // the family's favour that must not appear.
    ArreglaLibroAlAbrir(VarianteCaja::Tol, ajustes, *caja);
    ASSERT_TRUE(abonar_detalle(pedro, common::Pesos(185000), QDate(2026, 4, 20), cn).valor);
    ArreglaLibroAlAbrir(VarianteCaja::Tol, ajustes, *caja);
    // filaMes gets Pedro's fee and reads the month that fee hangs from, so the link is exercised
    // along with the figures.
    EXPECT_EQ(filaMes(pedro), "clda 370000 370000");

    // Chosen with every fee paid, Pedro's is priced again at another desk before the write: judged
    // again under its lock, the month stays open and is named.
    cn.execute("DELETE FROM fnza_detalle_mensualidad");
    cn.execute("DELETE FROM fnza_mensualidad");
    const Folio otraAbril = mes("P1", 2026, 4, 370000, 185000, "abon");
    const Folio otraAna = detalle("ANA", 2026, 4, 185000, 185000, "clda");
    // A fee of 0 with nothing paid and state "clda" counts as paid, so the month qualifies for
    // closing at 185000 when the step chooses it.
    const Folio becado = detalle("PEDRO", 2026, 4, 0, 0, "clda");
    cn.execute("UPDATE fnza_detalle_mensualidad SET folio_mens = ? WHERE folio_dtll IN (?, ?)",
               {otraAbril, otraAna, becado});
    // The other desk changes only the fee, and the month row keeps the figures it was chosen with.
    // A second look at the month row alone would not notice; the fees under it have to be judged
    // again as well.
    const ResultadoArreglos r = ArreglaLibroAlAbrir(VarianteCaja::Tol, ajustes, *caja, [&](const QString& paso) {
        if (paso == QLatin1String("Cierre de las mensualidades abonadas"))
            otra->execute("UPDATE fnza_detalle_mensualidad SET monto_total = 185000, monto_tot_cuota = 185000, "
                          "estado_dtll = 'impg' WHERE folio_dtll = ?",
                          {becado});
    });
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', estado_mens, abono_mens, monto_mens) FROM fnza_mensualidad "
                    "WHERE folio_mens = ?",
                    {otraAbril}),
              "abon 185000 370000");
    // Just one anomaly, for the month left open. The fee that the other desk priced again is
    // consistent with its new state and is not named.
    ASSERT_EQ(r.anomalias.size(), 1) << r.anomalias.join('\n').toStdString();
    EXPECT_TRUE(r.anomalias[0].contains(QStringLiteral(" %1 ").arg(otraAbril))) << r.anomalias[0].toStdString();
}

// The steps that find their rows through another table (the blacklist, the gateway's collections)
// judge each again under its lock too: a row another desk annuls, or an IOU it moves, between the
// choosing and the writing, stays as that desk left it and is named; the step's other row is written.
TEST_F(ArreglosCajaTest, LasMarcasYLosPagaresJuzganOtraVezLasFilasQueEligieron)
{
    struct Caso {
        const char* nombre;
        VarianteCaja variante;
        const char* paso;
        // Run twice with its single placeholder filled from valores. For details that value is the
        // concept and for months the school, both different from those siembraCasos uses; for IOUs
        // it is the unpaid flag, so the two rows are alike except for their id.
        const char* fila;    // a row the step chooses, made with each of the two values
        const char* valores[2];
        const char* accion;  // the other desk's, on the first (?)
        const char* lee;     // a row (?) read back
        const char* queda;   // the first
        const char* escrita; // the second
    };
    const Caso casos[] = {
        {"blacklisted detail annulled while being marked", VarianteCaja::Base, "Cuotas de la lista negra",
         "INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, monto_total, monto_tot_cuota, "
         "monto_abono, estado_dtll) VALUES ('S16', 'QRA001', ?, 4, 2016, 50000, 50000, 50000, 'clda')",
         {"aca1", "gco1"},
         "UPDATE fnza_detalle_mensualidad SET estado_dtll = 'nula' WHERE folio_dtll = ?",
         "SELECT estado_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", "nula", "prot"},
        {"blacklisted month withdrawn while being marked", VarianteCaja::Quenal, "Mensualidades de la lista negra",
         "INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens, abono_mens, estado_mens) "
         "VALUES ('G16', ?, 4, 2016, 50000, 50000, 'clda')",
         {"QRB001", "QRC001"},
         "UPDATE fnza_mensualidad SET estado_mens = 'reti' WHERE folio_mens = ?",
         "SELECT estado_mens FROM fnza_mensualidad WHERE folio_mens = ?", "reti", "prot"},
        {"IOU moved to another date while being settled", VarianteCaja::Tol, "Pagarés de repactación",
         "INSERT INTO fnza_mensualidad_pagare (run_apo, fech_venc, monto_pagare, pagare_pagado) "
         "VALUES ('R1', '2023-03-05', 50000, ?)",
         {"NO", "NO"},
         "UPDATE fnza_mensualidad_pagare SET fech_venc = '2022-03-05' WHERE fila = ?",
         "SELECT CONCAT_WS(' ', monto_pagare, pagare_pagado) FROM fnza_mensualidad_pagare WHERE fila = ?",
         "50000 NO", "0 SI"},
    };
    // The collection that makes both IOUs due for settlement: it falls on 2024-03-05, one year
    // after their date. Moving one to 2022-03-05 breaks that match between the choosing and the
    // writing.
    cn.execute("INSERT INTO fnza_upago_recaudado (rut, vencimiento, concepto) VALUES ('R1', '2024-03-05', 'Repactacion')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Called here for the blacklist and the student links that the marking steps look through.
        // Its own rows are also processed by the opening, and must add no anomaly to the one
        // expected.
        siembraCasos();
        cn.execute("DELETE FROM fnza_mensualidad_pagare");
        cn.execute(c.fila, {c.valores[0]});
        const Folio elegida = cn.lastInsertId();
        cn.execute(c.fila, {c.valores[1]});
        const Folio vecina = cn.lastInsertId();
        int veces = 0;
        const ResultadoArreglos r = ArreglaLibroAlAbrir(c.variante, ajustes, *caja, [&](const QString& paso) {
            // One of these step names has accents, so the comparison decodes the literal as UTF-8;
            // read as Latin-1 it would not match and the other desk would never act.
            if (paso == QString::fromUtf8(c.paso)) {
                ++veces;
                otra->execute(c.accion, {elegida});
            }
        });
        EXPECT_EQ(veces, 1);
        EXPECT_EQ(texto(c.lee, {elegida}), c.queda);
        // The row nobody touched gets the step's result, "prot" for the blacklist and "0 SI" for
        // the IOU, in the same opening that skipped its neighbour.
        EXPECT_EQ(texto(c.lee, {vecina}), c.escrita);
        ASSERT_EQ(r.anomalias.size(), 1) << r.anomalias.join('\n').toStdString();
        EXPECT_TRUE(r.anomalias[0].startsWith(QString::fromUtf8(c.paso))) << r.anomalias[0].toStdString();
        EXPECT_TRUE(r.anomalias[0].contains(QStringLiteral(" %1 ").arg(elegida))) << r.anomalias[0].toStdString();
    }
}

// Two desks opening at once: the second opens whole at each step of the first, between its choosing
// and its writing. The book ends as one opening leaves it, and neither names a row.
TEST_F(ArreglosCajaTest, DosAperturasALaVezDejanLasMismasMarcas)
{
    for (VarianteCaja v : {VarianteCaja::Base, VarianteCaja::Quenal, VarianteCaja::Tol}) {
        SCOPED_TRACE(nombreVariante(v));
        siembraCasos();
        ArreglaLibroAlAbrir(v, ajustes, *caja);
        // The book after one undisturbed opening, kept as the reference. The rows are seeded anew
        // afterwards, which is why the snapshot holds no folios.
        const QString unaSola = libro();

        siembraCasos();
        qint64 filasOtra = 0;
        // The callback ignores the step's name, so a complete opening runs on the other session at
        // each step of this one. The inner call passes no callback, so it does not nest further.
        const ResultadoArreglos r = ArreglaLibroAlAbrir(v, ajustes, *caja, [&](const QString&) {
            const ResultadoArreglos o = ArreglaLibroAlAbrir(v, ajustes, *otra);
            EXPECT_TRUE(o.anomalias.isEmpty()) << o.anomalias.join('\n').toStdString();
            filasOtra += o.filas;
        });
        // The first desk finds its chosen rows already holding the value it meant to write. That
        // is not a conflict to report, unlike a row changed to something else.
        EXPECT_TRUE(r.anomalias.isEmpty()) << r.anomalias.join('\n').toStdString();
        EXPECT_EQ(r.filas, 0) << "the other desk had made every change first";
        // Shows that the changes were really made by the other desk; with nothing to correct, the
        // zero above would prove nothing.
        EXPECT_GT(filasOtra, 0);
        EXPECT_EQ(libro(), unaSola);
    }
}

TEST_F(ArreglosCajaTest, LasSentenciasNoCrecenConLasFilas)
{
    // Fills the book with n families, one month and one detail each, in bulk inserts. Each of them
    // uses its own guardian and student, so no two rows share a key.
    auto siembra = [&](int n) {
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        cn.execute("DELETE FROM fnza_lista_negra_apoderados");
        cn.execute("DELETE FROM apo_x_alu");
        std::vector<platform::Params> meses, detalles, negra, familias;
        for (int i = 0; i < n; ++i) {
            const QString apo = QStringLiteral("G%1").arg(i), alu = QStringLiteral("S%1").arg(i);
            // Years run from 2016 to 2023 and months from 3 to 12. Even with n = 10 the rows i = 6
            // and i = 7 fall in 2022 and 2023, so the window that corrects only recent years also
            // has work.
            const int agno = 2016 + i % 8;
            meses.push_back({apo, agno, 3 + i % 10, 80000, 50000, "impg"});
            // One detail in three is protested, the others unpaid, and each has 50000 credited of
            // 80000 and a discount exemption of 1000. That gives the state, blacklist and
            // exemption steps rows to look at.
            detalles.push_back({alu, agno, 3 + i % 10, 80000, 50000, i % 3 ? "impg" : "prot", 1000});
            negra.push_back({apo, agno, 3 + i % 10});
            familias.push_back({alu, apo, agno});
        }
        cn.insertRows("INSERT INTO fnza_mensualidad (run_apo, agno, mes, monto_mens, abono_mens, estado_mens)", meses);
        cn.insertRows("INSERT INTO fnza_detalle_mensualidad (run_alu, agno, mes, monto_tot_cuota, monto_abono, "
                      "estado_dtll, monto_exen_desc)",
                      detalles);
        cn.insertRows("INSERT INTO fnza_lista_negra_apoderados (ci_apo, agno, mes)", negra);
        // Blocks just the three years the blacklist cases use; the later guardians stay on the
        // list unblocked.
        cn.execute("UPDATE fnza_lista_negra_apoderados SET bloqueado = 1 WHERE agno IN (2016, 2017, 2018)");
        cn.insertRows("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno)", familias);
    };
    for (VarianteCaja v : kVariantes) {
        SCOPED_TRACE(nombreVariante(v));
        std::map<int, int> sentencias;
        for (int n : {10, 1000}) {
            siembra(n);
            // Counts on caja from here until the end of the pass, so the seeding on cn stays out
            // of the figure.
            test::CuentaSentencias cuenta(caja.get());
            const ResultadoArreglos r = ArreglaLibroAlAbrir(v, ajustes, *caja);
            EXPECT_GT(r.filas, 0) << n;
            // The opening's own count is checked against the statements seen on the connection, so
            // a query it forgot to add would show up.
            EXPECT_EQ(r.sentencias, cuenta.cuantas()) << cuenta.textos().join('\n').toStdString();
            EXPECT_LE(r.sentencias, 20);
            sentencias[n] = cuenta.cuantas();
        }
        // Equal counts for 10 and 1000 rows rule out a query per row. The limit of 20 alone would
        // not show growth that stayed under it.
        EXPECT_EQ(sentencias[10], sentencias[1000]);
    }
}

// The rows' hidden flags (their indexes are how the steps find the rows out of line) leave out none
// that a step's own rules would change: over every state, odd ones too, every sign of amount and
// credit and a month on each side of March, each step chooses with its flag exactly the rows, and
// the values, it chooses without it.
TEST_F(ArreglosCajaTest, LasMarcasDeLasFilasNoDejanFueraNingunaQueUnPasoCambiaria)
{
    cn.execute("DELETE FROM fnza_detalle_mensualidad");
    cn.execute("DELETE FROM fnza_mensualidad");
    // With 11 states, 4 amounts, 4 credits and 2 months the grid has 352 months and as many
    // details. "CLDA" checks that the flag and the step agree on letter case, and "xx" is a state
    // that neither knows.
    const char* const estadosGrilla[] = {"clda", "abon", "impg", "cred", "prot", "nula",
                                         "reti", "rpto", "CLDA", "",     "xx"};
    const qint64 montos[] = {-500, 0, 30000, 45000};
    std::vector<platform::Params> meses, detalles;
    for (const char* e : estadosGrilla)
        for (qint64 monto : montos)
            for (qint64 abono : montos)
                for (int m : {2, 3}) {
                    // Taken from the size before the insertion, so each combination gets its own
                    // guardian and student number.
                    const QString n = QString::number(meses.size());
                    meses.push_back({QStringLiteral("P") + n, 2024, m, monto, abono, e});
                    detalles.push_back({QStringLiteral("A") + n, 2024, m, monto, abono, e});
                }
    cn.insertRows("INSERT INTO fnza_mensualidad (run_apo, agno, mes, monto_mens, abono_mens, estado_mens)", meses);
    cn.insertRows("INSERT INTO fnza_detalle_mensualidad (run_alu, agno, mes, monto_tot_cuota, monto_abono, "
                  "estado_dtll)",
                  detalles);
    using data::CreditoDetalle;
    // The four ways of deriving a detail's state are all listed because they share one flag: it
    // has to cover the rows of each, not just those of one rule.
    const data::PasoArregloLibro pasos[] = {
        data::DerivaEstadosDetalles(2020, CreditoDetalle::ConTotal, false),
        data::DerivaEstadosDetalles(2020, CreditoDetalle::SinTotal, false),
        data::DerivaEstadosDetalles(2020, CreditoDetalle::ConTotal, true),
        data::DerivaEstadosDetalles(2020, CreditoDetalle::SinTotal, true),
        data::DerivaEstadosMensualidades(2020),
        data::CierraMensualidadesAbonadas(2020),
    };
    // Turns the rows a step chose, with the value it would give each, into one text ordered by
    // folio. Two steps agree when their texts are equal.
    const auto elegidas = [&](int paso) {
        return texto("SELECT GROUP_CONCAT(CONCAT(folio, '=', esperado) ORDER BY folio) FROM arreglos_libro_filas "
                     "WHERE paso = ?",
                     {paso});
    };
    int numero = 0;
    for (const data::PasoArregloLibro& conMarca : pasos) {
        SCOPED_TRACE(conMarca.elige.toStdString());
        data::PasoArregloLibro sinMarca = conMarca;
        // Removes the flag's condition from the choosing query and leaves the step's own rules,
        // which then look at the whole grid. The text must match the step's SQL exactly, including
        // the trailing AND.
        sinMarca.elige.replace(QLatin1String("t.arreglo_estado = 1 AND "), QString())
            .replace(QLatin1String("t.arreglo_cierre = 1 AND "), QString());
        // If the wording of the condition changes, the replacements do nothing and the step would
        // be compared with itself; this stops the test before that.
        ASSERT_NE(sinMarca.elige, conMarca.elige) << "the step finds its rows through a flag";
        data::AbreArreglosLibro(cn);
        // Both versions choose before anything is written, so they judge the same rows. The
        // running number keeps their results apart: in each pass numero - 1 is the one with the
        // flag and numero the one without.
        data::EligeFilasArreglo(conMarca, ++numero, cn);
        data::EligeFilasArreglo(sinMarca, ++numero, cn);
        // Two empty choices would also be equal, so the step must have chosen something for the
        // comparison below to count.
        EXPECT_FALSE(elegidas(numero).isEmpty()) << "the grid holds rows the step changes";
        EXPECT_EQ(elegidas(numero - 1), elegidas(numero));
        data::CierraArreglosLibro(cn);
    }
}

// A row another desk holds longer than the fix-ups wait: the step gives up after a bounded wait and
// one run again, the steps before it stay, and the session is given back as it was.
TEST_F(ArreglosCajaTest, UnaFilaRetenidaDetieneElPasoSinEsperarSinFin)
{
    // Corrected by a step that runs before the one that gets stuck, to show that its result is
    // already committed when the opening fails.
    const Folio mesAbonado = mes("P1", 2023, 5, 80000, 50000, "abon");
    const Folio detalleRetenido = detalle("A1", 2023, 5, 80000, 80000, "impg");
    platform::Transaction tx(*otra);
    // The other desk locks the very detail that needs correcting: it is paid in full, 80000 of
    // 80000, yet still marked "impg".
    otra->query("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll = ? FOR UPDATE", {detalleRetenido});
    QElapsedTimer reloj;
    reloj.start();
    try {
        ArreglaLibroAlAbrir(VarianteCaja::Tol, ajustes, *caja);
        ADD_FAILURE() << "the held row stopped nothing";
    } catch (const platform::DbError& e) {
        EXPECT_TRUE(e.isLockWaitTimeout()) << e.what();
    }
    // Covers the bounded wait and the single repetition together; a session left with a long lock
    // wait would go well past it.
    EXPECT_LT(reloj.elapsed(), 8000);
    // Releases the row, so that the opening further down can write it.
    tx.rollback();
    // Closed at its credit although the opening ended in an exception, so each step commits by
    // itself and a later failure does not undo it.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', estado_mens, monto_mens) FROM fnza_mensualidad WHERE folio_mens = ?",
                    {mesAbonado}),
              "clda 50000");
    EXPECT_EQ(filaDetalle(detalleRetenido), "impg 80000 80000");
    // The session's isolation level must be restored on the way out by exception too, not just
    // after a normal return.
    EXPECT_EQ(caja->scalar("SELECT @@SESSION.tx_isolation").toString(), "REPEATABLE-READ");
    // One row and not two: the month was settled by the failed opening, and only the detail is
    // still to be done.
    EXPECT_EQ(ArreglaLibroAlAbrir(VarianteCaja::Tol, ajustes, *caja).filas, 1);
    EXPECT_EQ(filaDetalle(detalleRetenido), "clda 80000 80000");
}

// A receipt being booked at another desk holds its rows: the fix-ups, which change none of them,
// neither wait for them nor stop.
TEST_F(ArreglosCajaTest, LasFilasQueOtraCajaTieneTomadasNoDetienenLosArreglosQueNoLasCambian)
{
    for (VarianteCaja v : kVariantes) {
        SCOPED_TRACE(nombreVariante(v));
        const std::vector<Folio> folios = siembraCasos();
        // Both held rows are already right, 50000 paid of 50000 with state "clda", so no step has
        // a reason to write them. A step that locked the rows it merely examines would have to
        // wait here.
        const Folio detalleTomado = detalle("A9", 2023, 3, 50000, 50000, "clda");
        const Folio mesTomado = mes("P9", 2023, 3, 50000, 50000, "clda");
        platform::Transaction tx(*otra);
        otra->query("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll = ? FOR UPDATE", {detalleTomado});
        otra->query("SELECT folio_mens FROM fnza_mensualidad WHERE folio_mens = ? FOR UPDATE", {mesTomado});
        QElapsedTimer reloj;
        reloj.start();
        const ResultadoArreglos r = ArreglaLibroAlAbrir(v, ajustes, *caja);
        EXPECT_LT(reloj.elapsed(), 1500) << "waited for rows it does not change";
        EXPECT_GT(r.filas, 0);
        // The other rows get their usual corrections while the two are held; finishing quickly by
        // doing nothing would not pass.
        for (size_t i = 0; i < folios.size(); ++i)
            EXPECT_EQ(lee(kCasos[i], folios[i]), esperado(kCasos[i], v)) << kCasos[i].nombre;
        // Must happen before the next pass, whose seeding deletes from both tables and would wait
        // for these locks.
        tx.rollback();
    }
}

// A step's write that loses a deadlock to another desk runs again whole and writes its rows. The
// other desk has changed many rows in its transaction, so the server rolls the step back.
TEST_F(ArreglosCajaTest, UnPasoQuePierdeUnInterbloqueoCorreOtraVezEntero)
{
    // Both need the same correction and go in one write. The order of their folios matters: the
    // step is expected to lock this one first and the second one after it.
    const Folio primera = detalle("A1", 2023, 5, 80000, 80000, "impg");
    const Folio segunda = detalle("A1", 2023, 6, 80000, 80000, "impg");
    // Extra months for the other desk to update inside its transaction. InnoDB tends to roll back
    // the transaction that has changed fewer rows, so 40 changed rows against the step's two make
    // the step the loser. Their year, 2010, lies outside what this window corrects.
    for (int i = 0; i < 40; ++i)
        mes(QStringLiteral("P%1").arg(i), 2010, 3, 1000, 0, "impg");
    // A third session, used only to look at the first row's lock. Probing through otra would take
    // that lock inside its open transaction and spoil the order of the deadlock.
    const auto sonda = db.openAnother();
    // An opening without interference gives the base number of statements. It also corrects the
    // two details, which is why they are set back to "impg" right after.
    const int sinInterbloqueo = ArreglaLibroAlAbrir(VarianteCaja::Tol, ajustes, *caja).sentencias;
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'impg'");

    std::thread otraCaja;
    bool otraPerdio = false;
    // The counter covers the whole process, so only the difference from this value says anything
    // about this opening.
    const quint64 antes = platform::retriesRun();
    const ResultadoArreglos r = ArreglaLibroAlAbrir(VarianteCaja::Tol, ajustes, *caja, [&](const QString& paso) {
        if (paso != QLatin1String("Estados de las cuotas"))
            return;
        std::promise<void> tomada;
        // The callback has to return for the step to go on and write, so the other desk works in
        // its own thread. Assigning over a thread that is still joinable would end the program, so
        // this may happen just once per opening.
        otraCaja = std::thread([&] {
            try {
                platform::Transaction tx(*otra);
                otra->execute("UPDATE fnza_mensualidad SET monto_mens = monto_mens + 1 WHERE agno = 2010");
                // The other desk takes the second row, while the step will hold the first and wait
                // for this one: half of the cycle.
                otra->query("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll = ? FOR UPDATE",
                            {segunda});
                tomada.set_value();
                // Once the step holds the first row and waits for the second, ask for the first.
                QElapsedTimer reloj;
                reloj.start();
                // SKIP LOCKED returns the row while it is free and nothing once the step has it,
                // so an empty result ends the loop. The 5000 ms bound keeps the test from waiting
                // for ever if the step never takes the lock.
                while (!sonda->query("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll = ? "
                                     "FOR UPDATE SKIP LOCKED",
                                     {primera})
                            .isEmpty() &&
                       reloj.elapsed() < 5000)
                    QThread::msleep(2);
                // Closes the cycle: this session holds the second row and asks for the first, the
                // step the reverse. Once the server has rolled the step back, the request is
                // granted and the transaction commits.
                otra->query("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll = ? FOR UPDATE",
                            {primera});
                tx.commit();
            } catch (const platform::DbError&) {
                otraPerdio = true;
            }
        });
        // Holds the step back until the other desk has the second row. Without this wait the step
        // could write both rows first and no deadlock would occur.
        tomada.get_future().wait();
    });
    // The thread must be joined before otraPerdio is read, since it writes that flag, and before
    // its std::thread object is destroyed.
    otraCaja.join();
    EXPECT_FALSE(otraPerdio);
    EXPECT_EQ(platform::retriesRun(), antes + 1);
    // Exactly one more than without the deadlock: the write that ran again is counted, and the
    // choosing is not repeated.
    EXPECT_EQ(r.sentencias, sinInterbloqueo + 1);
    EXPECT_EQ(r.filas, 2);
    EXPECT_TRUE(r.anomalias.isEmpty()) << r.anomalias.join('\n').toStdString();
    EXPECT_EQ(filaDetalle(primera), "clda 80000 80000");
    EXPECT_EQ(filaDetalle(segunda), "clda 80000 80000");
}

// The fix-ups' years come from the settings file, the program's own where it names none.
TEST(AjustesArreglosCaja, LosAnnosSeLeenDeLosAjustes)
{
    QTemporaryDir dir;
    test::EnvScope sistema("KALMEO_SYSTEM_DIR", dir.path());
    // Removes any settings that a test has put in place, so that ajustesCaja() reads from the
    // directory set above, which is still empty.
    setAjustesCajaParaPruebas(nullptr);
    const AjustesCaja porDefecto = ajustesCaja();
    EXPECT_EQ(porDefecto.annoArregloTol, 2022);
    EXPECT_EQ(porDefecto.annoArregloImpresas, 2015);
    EXPECT_EQ(porDefecto.annoArregloExenciones, 2010);
    // The lists are compared with their order, both here and after the file has been read.
    EXPECT_EQ(porDefecto.annosListaNegraBase, QList<int>({2017, 2016, 2015}));
    EXPECT_EQ(porDefecto.annosListaNegraQuenal, QList<int>({2018, 2016, 2015}));

    QFile f(QDir(dir.path()).filePath(common::connectionSettingsFileName()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Access is limited to the owner before any content is written.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The file uses CRLF line ends and has a space after a comma in one list; neither may end up
    // in the parsed years.
    f.write("[Caja]\r\nAnnoArregloTol=2024\r\nAnnoArregloImpresas=2019\r\nAnnoArregloExenciones=2012\r\n"
            "AnnosListaNegraBase=2021, 2020\r\nAnnosListaNegraQuenal=2022\r\n");
    // Closing flushes the text to disk. The next call must read it from there, and a value kept
    // from the first call would show the defaults again.
    f.close();
    const AjustesCaja leidos = ajustesCaja();
    EXPECT_EQ(leidos.annoArregloTol, 2024);
    EXPECT_EQ(leidos.annoArregloImpresas, 2019);
    EXPECT_EQ(leidos.annoArregloExenciones, 2012);
    EXPECT_EQ(leidos.annosListaNegraBase, QList<int>({2021, 2020}));
    EXPECT_EQ(leidos.annosListaNegraQuenal, QList<int>({2022}));
    // The file has no entry for this year, so the program's own value stays, even though the
    // section and its other keys are present.
    EXPECT_EQ(leidos.annoArregloEstados, 2020);
}

}  // namespace
