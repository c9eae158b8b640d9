/*
 * Tests how folio ranges are given to cash desks, against a real database connection and then
 * through the windows. Two separate models are covered: fnza_caja_folios, where no two ranges may
 * share a folio whichever desk holds them, and the older fnza_cajas_folios, where ranges may
 * overlap until they are active. The write functions return a Rechazo that is empty on success, so
 * EXPECT_FALSE means the change was accepted. The window tests call the click handlers directly
 * and read back both the grids and the tables; they need common::ConexionBD set before a form is
 * built.
 */
#include "finance/cashdesk/cajas.h"

#include "common/conexion.h"
#include "finance/cashdesk/ui/form_boletas_anular.h"
#include "finance/cashdesk/ui/form_cajas_mantencion.h"
#include "finance/cashdesk/ui/form_manejocajas.h"
#include "finance/finanzas_fixture.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <atomic>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

// Starts from two campus codes, QRB001 and QRB001PK, with no desks or ranges; the tests add those
// through the helpers below.
class CajasTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRB001', '', ''), "
                   "('CODPK', 'QRB001PK', '', '')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'Colegio Brisa'), "
                   "('QRB001PK', 'Jardín Brisa')");
    }
    // The empty second argument means no former name, so this creates a desk. GuardaCaja's result
    // isn't used; the folio is read back by name and campus.
    qint64 caja(const QString& nombre, const QString& colegio = QStringLiteral("QRB001"))
    {
        GuardaCaja(colegio, {}, nombre, "Ana", "Hall", cn);
        return LeeCaja(nombre, colegio, cn).folioCaja;
    }
    // The nullopt marks a new range, as opposed to an edit of an existing one. The bounds travel
    // as text, the way a form supplies them.
    Rechazo rango(qint64 folioCaja, qint64 ini, qint64 fin)
    {
        return GuardaRango({folioCaja, std::nullopt, QString::number(ini), QString::number(fin)}, cn);
    }
    // The range of the desk that begins at `ini`.
    RangoCaja rangoDe(qint64 folioCaja, qint64 ini, const QString& colegio = QStringLiteral("QRB001"))
    {
        for (const RangoCaja& r : CargaFoliosCaja(folioCaja, colegio, cn))
            if (r.folioIni == ini)
                return r;
        // A missing range is reported without stopping the test, and the caller goes on with an
        // empty RangoCaja.
        ADD_FAILURE() << "no range at " << ini;
        return {};
    }
    // Turns the optional refusal into text, so accepted and refused cases can share one table of
    // expected strings.
    QString textoRechazo(const Rechazo& r) { return r ? r->text : QStringLiteral("acepta"); }
};

TEST_F(CajasTest, UnRangoNuevoNoCompartePorNingunFolioConOtroDeCualquierCaja)
{
    const qint64 a = caja("C1");
    const qint64 pk = caja("P1", "QRB001PK");
    ASSERT_FALSE(rango(a, 100, 199));
    ASSERT_FALSE(rango(pk, 300, 399));
    const QString iniciales = "Folios Iniciales están siendo ocupados";
    // Bounds are inclusive and the check crosses desks and campuses: 199-210 clashes on the last
    // folio of C1, 290-300 on the first folio of P1, and 50-500 encloses both ranges. The cases
    // run in order on the same tables, so an accepted range stays for those after it.
    struct Caso {
        const char* ini;
        const char* fin;
        QString esperado;
    } casos[] = {
        {"150", "250", iniciales}, {"199", "210", iniciales}, {"290", "300", iniciales},
        {"50", "500", iniciales},  {"0", "5", "Error en el valor de los folios.\r\nReviselos por favor."},
        {"-3", "5", "Error en el valor de los folios.\r\nReviselos por favor."},
        {"", "", "Error en el valor de los folios.\r\nReviselos por favor."},
        {"9", "8", "Error en el valor de los folios.\r\nReviselos por favor."},
        {"abc", "8", "Error en el valor de los folios.\r\nReviselos por favor."},
        {"200", "299", "acepta"}, {"500", "500", "acepta"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(textoRechazo(GuardaRango({a, std::nullopt, c.ini, c.fin}, cn)), c.esperado) << c.ini << "-" << c.fin;
    // The two ranges from the start plus 200-299, which exactly fills the gap, and the one-folio
    // 500-500. No refused case left a row behind.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_caja_folios"), 4);
}

TEST_F(CajasTest, EditarDejaFueraElPropioRangoYRechazaElQueEncierraAOtro)
{
    const qint64 a = caja("C1");
    ASSERT_FALSE(rango(a, 100, 199));
    ASSERT_FALSE(rango(a, 300, 399));
    ASSERT_FALSE(rango(a, 600, 610));
    RangoCaja r = rangoDe(a, 100);
    // The range passed as g is the stored one being edited; it is left out of the clash check, and
    // its old bounds tell which end has moved.
    const auto edita = [&](const RangoCaja& g, const char* ini, const char* fin) {
        return textoRechazo(GuardaRango({a, g, ini, fin}, cn));
    };
    EXPECT_EQ(edita(r, "150", "199"), "acepta");  // its own former folios
    // Read again because the first folio is now 150; the earlier copy still holds 100-199.
    r = rangoDe(a, 150);
    // The end at 350 falls inside 300-399, so the message names the final folios rather than the
    // initial ones.
    EXPECT_EQ(edita(r, "150", "350"), "Folios finales están siendo ocupados");
    // Only the last folio moves, past a whole range: refused as well, or the ranges would nest.
    const RangoCaja alto = rangoDe(a, 300);
    EXPECT_EQ(edita(alto, "300", "700"), "Folios finales están siendo ocupados");
    EXPECT_EQ(edita(alto, "250", "450"), "acepta");
    // Unchanged bounds: only the date of the change.
    cn.execute("UPDATE fnza_caja_folios SET fecha_mod = '2020-01-01 00:00:00'");
    EXPECT_EQ(edita(rangoDe(a, 150), "150", "199"), "acepta");
    // All dates were just set to 2020, so a count of one shows that saving the same bounds touched
    // that row and no other.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_caja_folios WHERE fecha_mod > '2020-01-01'"), 1);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(folio_ini, '-', folio_fin) ORDER BY folio_ini) FROM fnza_caja_folios"),
              "150-199,250-450,600-610");
}

TEST_F(CajasTest, LosDisponiblesCuentanSoloLasBoletasDelCodigoYCerradoSeReescribe)
{
    const qint64 a = caja("C1");
    ASSERT_FALSE(rango(a, 1, 100));
    ASSERT_FALSE(rango(a, 101, 102));
    // 30 receipts of the campus code in the range, null ones among them; the pre-kinder unit's do not count.
    for (int f = 1; f <= 30; ++f)
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, estado_blta) VALUES (?, 'QRB001', ?)",
                   {f, f % 3 == 0 ? "nula" : "aprb"});
    // Folio 40 lies inside 1-100 but belongs to another code, so it must not lower the count.
    // Folios 101 and 102 use up the second range entirely.
    cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio) VALUES (40, 'QRB00P'), (101, 'QRB001'), "
               "(102, 'QRB001')");
    const std::vector<RangoCaja> rangos = CargaFoliosCaja(a, "QRB001", cn);
    ASSERT_EQ(rangos.size(), 2u);
    EXPECT_EQ(rangos[0].folioIni, 101);  // the highest first
    EXPECT_EQ(rangos[0].disponibles, 0);
    // 100 folios less the 30 receipts of QRB001; the ten annulled ones have used their folio too.
    EXPECT_EQ(rangos[1].disponibles, 70);
    // Read after CargaFoliosCaja, whose load also brings the stored flag up to date: 1-100 still
    // has folios and stays NO, 101-102 has none and becomes SI.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(cerrado ORDER BY folio_ini) FROM fnza_caja_folios"), "NO,SI");
}

// Ranges an older installation left crossing each other, within the desk and with another desk's,
// a folio booked twice (a receipt and a credit note), receipts on the bounds and just outside, and
// another campus code's: each range's free folios and `cerrado` are what a count of its own
// receipts gives.
TEST_F(CajasTest, LosDisponiblesDeRangosQueSeCruzanCuentanCadaBoletaDeCadaRango)
{
    const qint64 a = caja("C1");
    const qint64 b = caja("C2");
    // Inserted by SQL because GuardaRango would refuse ranges that cross.
    cn.execute("INSERT INTO fnza_caja_folios (folio_caja, folio_ini, folio_fin, fecha_asig, fecha_mod) VALUES "
               "(?, 10, 20, NOW(), NOW()), (?, 15, 15, NOW(), NOW()), (?, 18, 30, NOW(), NOW()), "
               "(?, 21, 22, NOW(), NOW()), (?, 500, 600, NOW(), NOW()), (?, 12, 25, NOW(), NOW())",
               {a, a, a, a, a, b});
    for (int f : {9, 10, 12, 15, 20, 21, 22, 31})
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio) VALUES (?, 'QRB001')", {f});
    cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, tipo_doc) VALUES (15, 'QRB001', 'ntcr'), "
               "(20, 'QRB001', 'ntcr')");
    cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio) VALUES (11, 'QRB001PK'), (16, 'QRC001')");
    const auto cuenta = [&](qint64 desk) {
        QStringList filas;
        for (const RangoCaja& r : CargaFoliosCaja(desk, "QRB001", cn))
            filas << QStringLiteral("%1-%2:%3").arg(r.folioIni).arg(r.folioFin).arg(r.disponibles);
        return filas.join(QLatin1Char(' '));
    };
    // Receipts are counted, not distinct folios. In 10-20 there are 11 folios and six documents
    // (10, 12, 15 twice, 20 twice), leaving 5. In 15-15 two documents share one folio, so the
    // result is -1 and is not raised to zero.
    EXPECT_EQ(cuenta(a), "500-600:101 21-22:0 18-30:9 15-15:-1 10-20:5");
    EXPECT_EQ(cuenta(b), "12-25:7");
    // A range counts as closed at zero or below, which covers both 21-22 with 0 and 15-15 with -1.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(folio_ini, cerrado) ORDER BY folio_ini) FROM fnza_caja_folios"),
              "10NO,12NO,15SI,18NO,21SI,500NO");
    // The pre-kinder unit's code counts its own receipt only.
    const qint64 pk = caja("P1", "QRB001PK");
    cn.execute("INSERT INTO fnza_caja_folios (folio_caja, folio_ini, folio_fin, fecha_asig, fecha_mod) VALUES "
               "(?, 11, 11, NOW(), NOW()), (?, 1, 5, NOW(), NOW())",
               {pk, pk});
    EXPECT_EQ(CargaFoliosCaja(pk, "QRB001PK", cn).size(), 2u);
    QStringList pkFilas;
    for (const RangoCaja& r : CargaFoliosCaja(pk, "QRB001PK", cn))
        pkFilas << QStringLiteral("%1:%2").arg(r.folioIni).arg(r.disponibles);
    // Folio 11 is taken by the receipt of QRB001PK, the same receipt that was left out of the
    // QRB001 counts above.
    EXPECT_EQ(pkFilas.join(QLatin1Char(' ')), "11:0 1:5");
}

TEST_F(CajasTest, DosPuestosAsignanRangosQueSeCruzanYSoloUnoLoLogra)
{
    const qint64 a = caja("C1");
    const qint64 b = caja("C2");
    // Repeated because the outcome depends on thread timing, and a single round could pass by
    // luck. Each round starts with no ranges.
    for (int vuelta = 0; vuelta < 6; ++vuelta) {
        cn.execute("DELETE FROM fnza_caja_folios");
        std::atomic<int> aceptados{0};
        std::atomic<bool> listo{false};
        const auto puesto = [&](qint64 folioCaja, qint64 ini, qint64 fin) {
            // Each thread opens its own connection, as two workstations would, and does so before
            // waiting, so the connection time does not separate the two attempts.
            auto otra = db.openAnother();
            // Holds the threads until the flag is raised, so that both calls start as close
            // together as possible.
            while (!listo.load()) {
            }
            if (!GuardaRango({folioCaja, std::nullopt, QString::number(ini), QString::number(fin)}, *otra))
                ++aceptados;
        };
        std::thread t1(puesto, a, 100, 200);
        std::thread t2(puesto, b, 150, 300);
        listo = true;
        t1.join();
        t2.join();
        // 100-200 and 150-300 share folios 150 to 200. Exactly one may win: two would break the
        // no-sharing rule, and none would mean that both gave way.
        EXPECT_EQ(aceptados.load(), 1);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_caja_folios"), 1);
    }
}

TEST_F(CajasTest, UnNombreEnUsoNoCreaOtraCajaYRenombrarSobreElSeRechaza)
{
    caja("C1");
    caja("C2");
    // With no former name but a name already taken, the existing desk is updated, so the count
    // stays at two and the cashier changes.
    GuardaCaja("QRB001", {}, "C1", "Berta", "Patio", cn);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_caja"), 2);
    EXPECT_EQ(LeeCaja("C1", "QRB001", cn).cajero, "Berta");
    // Here C2 is the former name, so this is a rename onto another desk and is refused instead of
    // merging the two.
    const ResultadoCaja r = GuardaCaja("QRB001", "C2", "C1", "Carla", "Hall", cn);
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(r.rechazo->text, "Ya existe una caja de nombre \"C1\" en este colegio.");
    // A cashier made of blanks counts as missing, and nothing is written.
    EXPECT_FALSE(GuardaCaja("QRB001", {}, "C3", "  ", "Hall", cn).escrita);
    EXPECT_EQ(ListaCajas("QRB001PK", cn), QStringList());
}

// --- The older desks ---------------------------------------------------------------------------------

class CajasAntiguasTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO fnza_cajas (folio, caja) VALUES (1, 1), (2, 2)");
    }
    // One string for the whole table, each range as desk:first-last:active:number, ordered so that
    // tests can compare it directly.
    QString rangos()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(folio, ':', folio_inicial, '-', folio_final, ':', activo, ':', "
                     "correlativo_caja) ORDER BY folio, folio_inicial) FROM fnza_cajas_folios");
    }
};

TEST_F(CajasAntiguasTest, RangosPorCajaYLimitesExactos)
{
    EXPECT_FALSE(InsertaRangoAntiguo(1, "100", "200", cn));
    EXPECT_FALSE(InsertaRangoAntiguo(1, "120", "150", cn));  // nested, inactive
    EXPECT_FALSE(InsertaRangoAntiguo(2, "100", "200", cn));
    // The number restarts at 1 for each desk, and new ranges begin inactive. That is why 120-150
    // may lie inside 100-200 and both desks may hold the same folios.
    EXPECT_EQ(rangos(), "1:100-200:NO:1,1:120-150:NO:2,2:100-200:NO:1");
    // The first pair spells out its type so that the bare pairs after it can be deduced. The cases
    // are zero, a reversed range, letters, a decimal and empty bounds.
    for (const auto& [ini, fin] : {std::pair{"0", "5"}, {"7", "6"}, {"abc", "9"}, {"1.5", "9"}, {"", ""}})
        EXPECT_TRUE(InsertaRangoAntiguo(1, ini, fin, cn)) << ini;
    EXPECT_EQ(InsertaRangoAntiguo(9, "1", "2", cn)->text, "No existe la Caja 9.");
    // Nesting is allowed, but an exact repeat within a desk is not: the later calls find a range
    // by its desk and two bounds.
    EXPECT_EQ(InsertaRangoAntiguo(1, "100", "200", cn)->text, "La caja ya tiene un rango con esos folios.");

    // Deleting the outer range leaves the nested one.
    EXPECT_FALSE(EliminaRangoAntiguo(1, {100, 200}, cn));
    EXPECT_EQ(rangos(), "1:120-150:NO:2,2:100-200:NO:1");
    EXPECT_FALSE(ModificaRangoAntiguo(1, {120, 150}, "120", "160", cn));
    EXPECT_FALSE(InsertaRangoAntiguo(1, "300", "400", cn));
    // The edited range keeps number 2, and the new one gets 3 although desk 1 had just one range
    // left, so the number is not a count of rows.
    EXPECT_EQ(rangos(), "1:120-160:NO:2,1:300-400:NO:3,2:100-200:NO:1");
}

TEST_F(CajasAntiguasTest, DosRangosActivosNoCompartenFolio)
{
    ASSERT_FALSE(InsertaRangoAntiguo(1, "100", "200", cn));
    ASSERT_FALSE(InsertaRangoAntiguo(1, "300", "400", cn));
    ASSERT_FALSE(InsertaRangoAntiguo(2, "150", "250", cn));
    bool activado = false;
    // The same call switches a range on or off, and reports the new state through activado.
    EXPECT_FALSE(CambiaActivoRangoAntiguo(1, {100, 200}, activado, cn));
    EXPECT_TRUE(activado);
    EXPECT_FALSE(CambiaActivoRangoAntiguo(1, {300, 400}, activado, cn));  // two of one desk: fine
    const Rechazo r = CambiaActivoRangoAntiguo(2, {150, 250}, activado, cn);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "Los folios de 150 a 250 ya están en el rango activo de 100 a 200 de la Caja 1.");
    // An active range moved onto another active one is refused; an inactive one may be.
    EXPECT_TRUE(ModificaRangoAntiguo(1, {300, 400}, "190", "400", cn));
    // Still inactive, so it may move to 150-260 even though that crosses the active 100-200.
    EXPECT_FALSE(ModificaRangoAntiguo(2, {150, 250}, "150", "260", cn));
    // A second call on the same range switches it off again; afterwards 300-400 is the one active
    // range, with its bounds unchanged by the refused edit.
    EXPECT_FALSE(CambiaActivoRangoAntiguo(1, {100, 200}, activado, cn));
    EXPECT_FALSE(activado);
    EXPECT_EQ(rangos(), "1:100-200:NO:1,1:300-400:SI:2,2:150-260:NO:1");
}

// --- The windows -------------------------------------------------------------------------------------

class VentanasCajasTest : public CajasTest {
protected:
    void SetUp() override
    {
        CajasTest::SetUp();
        // The forms take no connection argument, so they work on this shared one, the same test
        // database that the direct queries read.
        common::ConexionBD = db.shared();
    }
    void TearDown() override
    {
        // Released before the base class tears down the database. TearDown also runs when an
        // ASSERT ends a test early, so the global does not carry over to the next test.
        common::ConexionBD.reset();
        CajasTest::TearDown();
    }
};

TEST_F(VentanasCajasTest, ManejoDeCajasAgregaCajaAsignaYEditaRango)
{
    // Declared before the form, so it is destroyed after it and is there for every dialog the form
    // raises.
    test::ScriptedDialogs dialogos;
    Form_ManejoCajas w;
    ASSERT_EQ(w.Combo1->count(), 1);
    w.Combo1->setCurrentIndex(0);  // "Agregar Caja"
    w.Command2_Click();
    EXPECT_TRUE(w.fraDatos->isVisibleTo(&w));
    EXPECT_EQ(w.Text4->text(), "Colegio Brisa");
    w.Text5->setText("CAJA 1");
    w.Text6->setText("Ana");
    w.Text7->setText("Hall");
    w.Command5_Click();
    // The list is refilled after saving, and the new desk takes the first place, ahead of the
    // entry that adds one.
    ASSERT_EQ(w.Combo1->itemText(0), "CAJA 1");
    w.Combo1->setCurrentIndex(0);
    w.Command2_Click();
    EXPECT_EQ(w.Text1->text(), "Ana");
    EXPECT_EQ(w.Grilla->rows(), 2);  // heading and one empty row
    w.Grilla_DblClick();             // on no range: nothing
    EXPECT_FALSE(w.fraFolios->isVisibleTo(&w));

    w.Command4_Click();
    w.Text8->setText("150");
    // Typing the first folio copies it to the last, so a one-folio range needs no second entry.
    // The last folio must therefore be set after the first.
    EXPECT_EQ(w.Text9->text(), "150");
    w.Text9->setText("160");
    w.Command8_Click();
    ASSERT_EQ(w.Grilla->rows(), 3);
    EXPECT_EQ(w.Grilla->textMatrix(1, 1), "150");
    // Free folios with both bounds included: 160 - 150 + 1 = 11.
    EXPECT_EQ(w.Grilla->textMatrix(1, 4), "11");

    w.Command4_Click();
    w.Text8->setText("155");
    // An expected message has to be queued before the click, since the handler raises it while it
    // runs. The range panel stays open after the refusal so the bounds can be corrected.
    dialogos.expectMessageExact("Folios Iniciales están siendo ocupados");
    w.Command8_Click();
    EXPECT_TRUE(w.fraFolios->isVisibleTo(&w));

    // The double-click handler works on the current row, so the row is chosen first.
    w.Grilla->setRow(1);
    w.Grilla_DblClick();
    EXPECT_EQ(w.Label10->text(), "SI");
    w.Text9->setText("170");
    w.Command8_Click();
    EXPECT_EQ(w.Grilla->textMatrix(1, 2), "170");
    // Still one row: extending 150-160 to 170 updated the range, and the refused 155 stored
    // nothing.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_caja_folios"), 1);
}

TEST_F(VentanasCajasTest, MantencionDeCajasActivaYAvisa)
{
    cn.execute("INSERT INTO fnza_cajas (folio, caja) VALUES (1, 1)");
    test::ScriptedDialogs dialogos;
    Form_cajas_mantencion w;
    w.Command1_Click();  // desk 1 without a pick
    EXPECT_EQ(w.grid_cajas->rows(), 2);
    w.cmd_insertar_Click();
    w.txt_folio_inicial->setText("10");
    w.txt_folio_final->setText("20");
    dialogos.expectMessageExact("La caja ha sido agregada satisfactoriamente");
    w.cmd_aceptar_Click();
    // The count is 2 both before and after the insert, because the empty row gives way to the
    // range. The cell below is what proves that the range is listed.
    ASSERT_EQ(w.grid_cajas->rows(), 2);
    EXPECT_EQ(w.grid_cajas->textMatrix(1, 4), "NO");
    w.grid_cajas->setRow(1);
    // Only switching a range on announces itself. The later switch back to NO queues no message.
    dialogos.expectMessageExact("La caja Caja 1 con rango de folios de 10 hasta 20 a sido activada");
    w.grid_cajas_DblClick();
    EXPECT_EQ(w.grid_cajas->textMatrix(1, 4), "SI");
    // An active range is painted green in the grid.
    EXPECT_EQ(w.grid_cajas->cellBackColor(1, 2), QColor(0, 255, 0));
    w.grid_cajas->setRow(1);
    w.grid_cajas_DblClick();  // back to inactive, no message
    EXPECT_EQ(w.grid_cajas->textMatrix(1, 4), "NO");
    dialogos.expectMessageExact("La caja a sido eliminada satisfactoriamente");
    // Deleting also acts on the current row, so the row is set once more before the click.
    w.grid_cajas->setRow(1);
    w.cmd_eliminar_Click();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cajas_folios"), 0);
}

}  // namespace

namespace {

// The demo campus as scripts/run makes it: desks with ranges over its receipts, the reasons of the
// annulment window and the in-person payments.
class DemoCajasTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        // Loaded before the connection is shared, so the forms find the desks, reasons and
        // payments from the start.
        db.loadDemoData();
        common::ConexionBD = db.shared();
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }
};

TEST_F(DemoCajasTest, LaDemostracionTieneCajasMotivosYPagosPresenciales)
{
    // The flag picks the campus code: false gives the one with two desks, true the one that holds
    // CAJA PK.
    const QString colegio = CampusDeCajas(false, cn);
    EXPECT_EQ(ListaCajas(colegio, cn), QStringList({"CAJA 1", "CAJA 2"}));
    EXPECT_EQ(ListaCajas(CampusDeCajas(true, cn), cn), QStringList({"CAJA PK"}));
    const std::vector<RangoCaja> rangos = CargaFoliosCaja(LeeCaja("CAJA 1", colegio, cn).folioCaja, colegio, cn);
    ASSERT_EQ(rangos.size(), 1u);
    // Range 1001-1100 has 100 folios. The receipts are counted by query rather than written as a
    // number, so the check holds if the demo data gains or loses receipts.
    EXPECT_EQ(rangos[0].disponibles, 100 - numero("SELECT COUNT(*) FROM fnza_boletas WHERE colegio = ? "
                                                  "AND folio_blta_fisico BETWEEN 1001 AND 1100",
                                                  {colegio}));
    test::ScriptedDialogs dialogos;
    Form_Boletas_Anular anular;
    EXPECT_TRUE(anular.carga());
    // A lower bound, so further annulment reasons can be added to the demo data without breaking
    // the test.
    EXPECT_GE(anular.Combo_Anulacion->count(), 4);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_pagos_manuales"), 2);
    // The older desks 1 and 2: their three ranges active, as the sales book needs them.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cajas_folios WHERE activo = 'SI' AND folio IN (1, 2)"), 3);
}

}  // namespace
