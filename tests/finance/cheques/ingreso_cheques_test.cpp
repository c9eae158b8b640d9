/*
 * Exercises cheque entry against a test database: checking the typed form, saving, editing and
 * deleting, and linking cheques to the monthly payments they cover. A typed cheque goes through
 * ValidaCheque, which also normalises it in place, and then GrabaCheque, whose folio feeds the
 * link, unlink and delete calls. Results are read back with plain SQL from the cheque, link and
 * audit tables, so a wrong row is caught as well as a wrong message. Later tests add a second
 * connection, a hook between read and lock, a statement counter and injected failures to pin down
 * the automatic run. The year list needs no database.
 */
#include "finance/cheques/ingreso_cheques.h"

#include "finance/shared/bloqueo_libro.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

const QString kAluCheques = QStringLiteral("22334455-0");
const QString kApoCheques = QStringLiteral("10987654-2");

// A guardian, a student with three cheque-paid movements of 2026 and two banks.
class IngresoChequesTest : public ::testing::Test {
protected:
    // Builds movements of 100000 pesos each, due on the 5th of March, April and May, so
    // movimientos[0], [1] and [2] stand for those months in that order. The sums expected by the
    // link tests rest on this amount.
    void SetUp() override
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), ('016', 'BCI')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'ROJAS', 'PIZARRO', 'PATRICIA')",
                   {kApoCheques});
        for (int mes = 3; mes <= 5; ++mes) {
            cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, fech_venc) "
                       "VALUES (?, 'QRB001', 'esco', ?, 2026, ?)",
                       {kAluCheques, mes, QDate(2026, mes, 5)});
            const qint64 dtll = cn.lastInsertId();
            cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, tipo_pago, monto_pago, fech_venc_cptos, "
                       "fech_pago, estado_pago) VALUES (?, 'chqe', 100000, ?, '2026-03-01', 'aprb')",
                       {dtll, QDate(2026, mes, 5)});
            const qint64 mvto = cn.lastInsertId();
            movimientos.push_back(mvto);
            cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (1, ?, ?)", {dtll, mvto});
        }
    }

    // Gives a form as a user would type it, with a lower-case name and a dotted RUN, which passes
    // for QRB001 when the amount is good. The dicom field is left unset, which is what makes the
    // QRA001 check fail, and the date of 30 April decides which movement VinculaTodos picks.
    ChequeEditado cheque(const QString& numero, const QString& monto)
    {
        ChequeEditado c;
        c.nomTitular = QStringLiteral("patricia rojas");
        c.runTitular = QStringLiteral("10.987.654-2");
        c.telTitular = QStringLiteral("222222");
        c.monto = monto;
        c.ctaCte = QStringLiteral("6300123");
        c.serie = QStringLiteral("A");
        c.numero = numero;
        c.banco = QStringLiteral("016");
        c.nombreBanco = QStringLiteral("BCI");
        c.fecha = QDate(2026, 4, 30);
        c.fechaInicio = QDate(2026, 3, 1);
        c.verificacion = QStringLiteral("V1");
        c.bancoPlaza = QStringLiteral("BCI SANTIAGO");
        c.runApoderado = kApoCheques;
        return c;
    }

    // Stores a new cheque and returns its folio. The same object is validated first because
    // ValidaCheque rewrites the holder's RUN in place. The checks are EXPECT and not ASSERT, since
    // a fatal assertion cannot be used in a function that returns a value.
    qint64 graba(const QString& numero, qint64 monto)
    {
        auto c = cheque(numero, QString::number(monto));
        EXPECT_FALSE(ValidaCheque(c, PerfilIngreso::Principal, QStringLiteral("QRB001")));
        auto r = GrabaCheque(ModoCheque::Nuevo, c, kAluCheques, 2026, PerfilIngreso::Principal, db.connection());
        EXPECT_TRUE(r.grabado);
        return r.folio;
    }

    qint64 logs(const QString& accion)
    {
        return db.connection().scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = ?", {accion}).toLongLong();
    }

    test::TestDatabase db;
    std::vector<qint64> movimientos;
};

TEST_F(IngresoChequesTest, ValidationOrderAndNormalisedHolder)
{
    // Rows carry several errors at once to fix the order of the checks. The first has a wrong
    // check digit, a zero amount and no phone, and the RUN is reported; with the RUN right, the
    // amount comes before the missing phone. Zero and empty share one message, while text that is
    // not a whole number of pesos gets a message naming its defect.
    struct Caso {
        QString rut, monto, tel;
        QString mensaje, control;
    } casos[] = {
        {"10987654-3", "0", "", "El Rut del titular es incorrecto.", "Text4"},
        {"10987654-2", "0", "", "El monto del cheque es incorrecto.", "Text6"},
        {"10987654-2", "", "", "El monto del cheque es incorrecto.", "Text6"},
        {"10987654-2", "5-000", "",
         "El monto de «Monto Cheque» no es válido: \"5-000\" no es un número; escríbalo con dígitos, por ejemplo 30.000 "
         "o 30000.",
         "Text6"},
        {"10987654-2", "150.000,5", "",
         "El monto de «Monto Cheque» no es válido: \"150.000,5\" tiene una fracción de peso; los montos en pesos son "
         "enteros, sin decimales.",
         "Text6"},
        {"10987654-2", "1.50.000", "",
         "El monto de «Monto Cheque» no es válido: \"1.50.000\" tiene separadores de miles fuera de lugar; los miles "
         "se separan de a tres cifras, por ejemplo 30.000.",
         "Text6"},
        {"10987654-2", "5000", "", "Faltan información por ingresar.", "Text5"},
    };
    for (const auto& k : casos) {
        auto c = cheque("1", k.monto);
        c.runTitular = k.rut;
        c.telTitular = k.tel;
        auto f = ValidaCheque(c, PerfilIngreso::Principal, QStringLiteral("QRB001"));
        ASSERT_TRUE(f) << k.monto.toStdString();
        EXPECT_EQ(f->mensaje, k.mensaje);
        EXPECT_EQ(f->control, k.control);
    }
    // The same form passes for QRB001 a few lines down, so it is the school QRA001 that turns the
    // empty DICOM into an error.
    auto sinDicom = cheque("1", "5000");
    EXPECT_EQ(ValidaCheque(sinDicom, PerfilIngreso::Principal, QStringLiteral("QRA001"))->control, "txt_dicom");
    auto sinApoderado = cheque("1", "5000");
    sinApoderado.runApoderado.clear();
    EXPECT_EQ(ValidaCheque(sinApoderado, PerfilIngreso::Principal, QStringLiteral("QRB001"))->control, "Text14");
    auto bueno = cheque("1", "5000");
    EXPECT_FALSE(ValidaCheque(bueno, PerfilIngreso::Principal, QStringLiteral("QRB001")));
    EXPECT_EQ(bueno.runTitular, "10987654-2");

    // Typed with the thousands point it is the same amount.
    auto conPuntos = cheque("2", "150.000");
    EXPECT_FALSE(ValidaCheque(conPuntos, PerfilIngreso::Principal, QStringLiteral("QRB001")));
    const auto r = GrabaCheque(ModoCheque::Nuevo, conPuntos, kAluCheques, 2026, PerfilIngreso::Principal, db.connection());
    ASSERT_TRUE(r.grabado);
    EXPECT_EQ(db.connection().scalar("SELECT monto_chq FROM fnza_cheques_recibidos WHERE folio_chq = ?", {r.folio}).toLongLong(),
              150000);
}

TEST_F(IngresoChequesTest, SaveDuplicateEditKeepsStoredValuesAndRefusesBelowAssigned)
{
    const qint64 folio = graba("100", 150000);
    auto& cn = db.connection();
    EXPECT_EQ(cn.scalar("SELECT nom_titular FROM fnza_cheques_recibidos WHERE folio_chq = ?", {folio}).toString(),
              "PATRICIA ROJAS");
    EXPECT_EQ(logs("Inserción de cheque"), 1);

    // Same bank, account, series and number as the stored cheque. The refusal comes back as a
    // notice in the result, and the audit count staying at 1 shows that a refused save logs
    // nothing.
    auto repetido = cheque("100", "150000");
    ValidaCheque(repetido, PerfilIngreso::Principal, "QRB001");
    auto r = GrabaCheque(ModoCheque::Nuevo, repetido, kAluCheques, 2026, PerfilIngreso::Principal, cn);
    EXPECT_FALSE(r.grabado);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->text, "Este cheque ya esta ingresado.");
    EXPECT_EQ(logs("Inserción de cheque"), 1);

    // Loading brings the stored issue date and DICOM, so an edit writes them back unchanged.
    cn.execute("UPDATE fnza_cheques_recibidos SET dicom = 'SIN DEUDA' WHERE folio_chq = ?", {folio});
    auto cargado = CargaChequeEdicion(folio, cn);
    ASSERT_TRUE(cargado);
    EXPECT_EQ(cargado->fechaInicio, QDate(2026, 3, 1));
    EXPECT_EQ(cargado->dicom, "SIN DEUDA");

    // The link takes 100000, the whole of movimientos[0], out of the cheque's 150000. An edit may
    // not go below what is assigned: 90000 is refused and the row keeps 150000, then 120000 is
    // accepted.
    ASSERT_EQ(VinculaCheque(folio, movimientos[0], kAluCheques, kApoCheques, cn).vinculos, 1);
    cargado->monto = "90000";
    ValidaCheque(*cargado, PerfilIngreso::Principal, "QRB001");
    r = GrabaCheque(ModoCheque::Edicion, *cargado, kAluCheques, 2026, PerfilIngreso::Principal, cn);
    EXPECT_FALSE(r.grabado);
    EXPECT_EQ(cn.scalar("SELECT monto_chq FROM fnza_cheques_recibidos WHERE folio_chq = ?", {folio}).toLongLong(), 150000);

    cargado->monto = "120000";
    r = GrabaCheque(ModoCheque::Edicion, *cargado, kAluCheques, 2026, PerfilIngreso::Principal, cn);
    EXPECT_TRUE(r.grabado);
    auto fila = cn.query("SELECT monto_chq, dicom, chq_fecha_inicio FROM fnza_cheques_recibidos WHERE folio_chq = ?", {folio});
    EXPECT_EQ(fila.field(0).toLongLong(), 120000);
    EXPECT_EQ(fila.field(1).toString(), "SIN DEUDA");
    EXPECT_EQ(fila.field(2).toDate(), QDate(2026, 3, 1));
}

TEST_F(IngresoChequesTest, ATypedTextLongerThanItsColumnIsRefusedNamingItAndNothingIsWritten)
{
    auto& cn = db.connection();
    const qint64 folio = graba("100", 150000);
    struct Caso {
        const char* nombre;
        std::function<void(ChequeEditado&)> cambia;
        ModoCheque modo;
        const char* campo;
        const char* control;
    };
    // GrabaCheque is called here without ValidaCheque, so the length check has to be its own.
    // Lengths of 101 and 21 are refused, while the holder of exactly 100 at the end goes in.
    const Caso casos[] = {
        {"titular de 101", [](ChequeEditado& c) { c.nomTitular = QString(101, u'p'); }, ModoCheque::Nuevo, "Nombre Titular",
         "Text3"},
        {"cuenta de 21", [](ChequeEditado& c) { c.ctaCte = QString(21, u'6'); }, ModoCheque::Nuevo, "Cta. Corriente", "Text7"},
        {"banco y plaza de 101 al editar", [](ChequeEditado& c) { c.bancoPlaza = QString(101, u'B'); }, ModoCheque::Edicion,
         "Banco y Plaza", "txt_banco_plaza"},
    };
    // One string holds the row count and the largest value of three text columns. With a single
    // cheque stored, MAX simply reads that row, so an added row and an edited one would both
    // change the string.
    const QString antes = cn.scalar("SELECT CONCAT_WS('|', COUNT(*), MAX(nom_titular), MAX(cta_cte), MAX(banco_plaza)) "
                                    "FROM fnza_cheques_recibidos").toString();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        auto c = cheque("200", "5000");
        // An edit carries the folio of the stored cheque and a new one carries 0. Number 200 is
        // not stored, so the duplicate check cannot be what refuses the new ones.
        c.folio = k.modo == ModoCheque::Edicion ? folio : 0;
        k.cambia(c);
        const ResultadoCheque r = GrabaCheque(k.modo, c, kAluCheques, 2026, PerfilIngreso::Principal, cn);
        EXPECT_FALSE(r.grabado);
        ASSERT_TRUE(r.aviso);
        EXPECT_TRUE(r.aviso->text.startsWith(QStringLiteral("El campo \"%1\"").arg(QString::fromUtf8(k.campo))))
            << qPrintable(r.aviso->text);
        EXPECT_EQ(r.control, k.control);
    }
    EXPECT_EQ(cn.scalar("SELECT CONCAT_WS('|', COUNT(*), MAX(nom_titular), MAX(cta_cte), MAX(banco_plaza)) "
                        "FROM fnza_cheques_recibidos").toString(),
              antes);
    EXPECT_EQ(logs("Inserción de cheque"), 1);

    // A holder of exactly 100 characters is stored whole.
    auto lleno = cheque("300", "5000");
    lleno.nomTitular = QString(100, u'P');
    const ResultadoCheque r = GrabaCheque(ModoCheque::Nuevo, lleno, kAluCheques, 2026, PerfilIngreso::Principal, cn);
    ASSERT_TRUE(r.grabado);
    EXPECT_EQ(cn.scalar("SELECT nom_titular FROM fnza_cheques_recibidos WHERE folio_chq = ?", {r.folio}).toString(),
              QString(100, u'P'));
}

TEST_F(IngresoChequesTest, DeletionWaitsForLinksAndIsLogged)
{
    const qint64 folio = graba("200", 100000);
    auto& cn = db.connection();
    // While the link exists the delete is refused and the row stays. Once the one link is removed
    // (vinculos counts the links taken away here) the same call succeeds, so unlinking has to come
    // before deleting.
    ASSERT_EQ(VinculaCheque(folio, movimientos[0], kAluCheques, kApoCheques, cn).vinculos, 1);
    auto r = EliminaChequeIngresado(folio, kAluCheques, cn);
    EXPECT_FALSE(r.grabado);
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_cheques_recibidos").toLongLong(), 1);

    ASSERT_EQ(DesvinculaCheque(folio, movimientos[0], kAluCheques, cn).vinculos, 1);
    EXPECT_EQ(logs("Desvinculación de cheques"), 1);
    r = EliminaChequeIngresado(folio, kAluCheques, cn);
    EXPECT_TRUE(r.grabado);
    EXPECT_EQ(cn.scalar("SELECT accion_detalle FROM fnza_historico_log WHERE accion = 'Eliminación de cheque'").toString(),
              "Se ha eliminado el cheque Serie: A Número: 200 del banco BCI");
}

TEST_F(IngresoChequesTest, SingleLinkTakesTheSmallerRemainderReadUnderLock)
{
    auto& cn = db.connection();
    const qint64 folio = graba("300", 100000);
    // Covers 30000 of the 100000 of movimientos[0] and leaves 70000 open. No cheque is stored
    // under folio 999; the link row alone counts against the movement.
    cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES (999, ?, ?, ?, 30000)",
               {movimientos[0], kApoCheques, kAluCheques});
    // A second desk links the same cheque first: this desk's grid is stale, the lock makes it see that.
    auto otra = db.openAnother();
    ASSERT_EQ(VinculaCheque(folio, movimientos[1], kAluCheques, kApoCheques, *otra).vinculos, 1);
    auto r = VinculaCheque(folio, movimientos[0], kAluCheques, kApoCheques, cn);
    EXPECT_EQ(r.vinculos, 0);  // the cheque is spent: 100000 went to the second movement
    EXPECT_EQ(cn.scalar("SELECT SUM(monto) FROM fnza_chq_mvto WHERE folio_chq = ?", {folio}).toLongLong(), 100000);

    // Now the movement has the smaller remainder: 100000 left on the cheque against 70000 on the
    // movement gives a link of 70000. Movement 0 is then full with 30000 + 70000 and movement 1
    // already took 100000, so movimientos[2] is the one still listed.
    const qint64 otro = graba("301", 100000);
    ASSERT_EQ(VinculaCheque(otro, movimientos[0], kAluCheques, kApoCheques, cn).vinculos, 1);
    EXPECT_EQ(cn.scalar("SELECT monto FROM fnza_chq_mvto WHERE folio_chq = ?", {otro}).toLongLong(), 70000);
    auto sin = MovimientosSinCheques(kAluCheques, 2026, PerfilIngreso::Principal, cn);
    ASSERT_EQ(sin.size(), 1u);
    EXPECT_EQ(sin[0].folioMvto, movimientos[2]);
    // The spent cheque 300 has dropped out, while 301 stays listed because 30000 of its 100000 is
    // unassigned.
    auto libres = ChequesSinMovimientos(kApoCheques, 2026, PerfilIngreso::Principal, cn);
    ASSERT_EQ(libres.size(), 1u);
    EXPECT_EQ(libres[0].asignado, 70000);
}

TEST_F(IngresoChequesTest, AutomaticRunsSpreadCoverAndSkipProtested)
{
    auto& cn = db.connection();
    // One cheque pays three movements: 300000 is split into 100000 for each, giving three link
    // rows and one audit row per link.
    const qint64 grande = graba("400", 300000);
    auto r = VinculacionContado(kAluCheques, 2026, kApoCheques, cn);
    EXPECT_EQ(r.vinculos, 3);
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_chq_mvto WHERE folio_chq = ? AND monto = 100000", {grande}).toLongLong(), 3);
    EXPECT_EQ(logs("Vinculación de cheques"), 3);
    EXPECT_TRUE(MovimientosSinCheques(kAluCheques, 2026, PerfilIngreso::Principal, cn).empty());

    // A cheque in state prto is frozen: its links cannot be removed and it gives nothing to a new
    // run. The links are therefore cleared with SQL, which leaves three open movements and no
    // usable cheque, hence 0.
    cn.execute("UPDATE fnza_cheques_recibidos SET estado_chq = 'prto' WHERE folio_chq = ?", {grande});
    EXPECT_EQ(DesvinculaCheque(grande, movimientos[0], kAluCheques, cn).vinculos, 0);
    cn.execute("DELETE FROM fnza_chq_mvto");
    EXPECT_EQ(VinculacionContado(kAluCheques, 2026, kApoCheques, cn).vinculos, 0);

    // "Vincular Todos": one cheque per movement, dated in its due month.
    const qint64 abril = graba("401", 100000);
    r = VinculaTodos(kAluCheques, 2026, kApoCheques, cn);
    EXPECT_EQ(r.vinculos, 1);
    EXPECT_EQ(cn.scalar("SELECT folio_mvto FROM fnza_chq_mvto WHERE folio_chq = ?", {abril}).toLongLong(), movimientos[1]);
}

// The automatic run sends as many statements for one movement and cheque as for ten: its first
// read, one statement that locks and reads again what it decides on, then the links and their audit
// rows written together.
constexpr int kSentenciasContado = 4;

TEST_F(IngresoChequesTest, TheAutomaticRunsStatementsDoNotGrowWithItsLinks)
{
    auto& cn = db.connection();
    int sentencias[2] = {};
    // Two sizes tell a fixed cost from a cost per link. Ten is as far as the months reach, since k
    // runs to 9 and 3 + 9 is month 12.
    const int tamanos[2] = {1, 10};
    for (int t = 0; t < 2; ++t) {
        const int n = tamanos[t];
        // Each size has its own student and guardian, so the run of ten cannot pick up rows left
        // by the run of one.
        const QString alu = QStringLiteral("3000000%1-1").arg(t), apo = QStringLiteral("4000000%1-2").arg(t);
        for (int k = 0; k < n; ++k) {
            cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, fech_venc) "
                       "VALUES (?, 'QRB001', 'esco', ?, 2026, '2026-03-05')",
                       {alu, 3 + k});
            const qint64 dtll = cn.lastInsertId();
            cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, tipo_pago, monto_pago, fech_venc_cptos, "
                       "fech_pago, estado_pago) VALUES (?, 'chqe', 100000, '2026-03-05', '2026-03-01', 'aprb')",
                       {dtll});
            cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (1, ?, LAST_INSERT_ID())",
                       {dtll});
            cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                       "monto_chq, fec_ingreso, agno) VALUES (?, '016', '63', 'A', ?, '2026-04-30', 100000, "
                       "'2026-03-01 10:00:00', 2026)",
                       {apo, QString::number(k)});
        }
        // Counting starts once the rows are in place, which keeps the inserts above out of the
        // figure. Cheques and movements are all of 100000, so n of each give exactly n links.
        test::CuentaSentencias cuenta(&cn);
        EXPECT_EQ(VinculacionContado(alu, 2026, apo, cn).vinculos, n);
        sentencias[t] = cuenta.cuantas();
        EXPECT_LE(sentencias[t], kSentenciasContado) << cuenta.textos().join("\n").toStdString();
    }
    // One extra statement per link would make the second count nine higher. The 11 audit rows (1 +
    // 10) show that writing them together loses none.
    EXPECT_EQ(sentencias[1], sentencias[0]);
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Vinculación de cheques'").toLongLong(), 11);
}

// What another desk does between the run's first read and its locks is what the run decides on:
// a movement it linked meanwhile, or one annulled, takes nothing more; a cheque it spent gives
// nothing; a cheque handed to another guardian drops out.
TEST_F(IngresoChequesTest, TheAutomaticRunDecidesOnWhatItsLocksFind)
{
    auto& cn = db.connection();
    struct Caso {
        const char* que;
        std::function<void(platform::Connection&, qint64 grande)> otraEstacion;
        qint64 enlazado;  // what the run links in all
    };
    // Each round starts with a cheque of 300000 facing three movements of 100000. A movement
    // filled or annulled elsewhere leaves two, so 200000; a cheque with 250000 already spent has
    // 300000 - 250000 = 50000 to give; a cheque that now belongs to another guardian gives 0.
    const Caso casos[] = {
        {"a movement linked by another desk",
         [&](platform::Connection& o, qint64) {
             o.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES (999, ?, ?, ?, "
                       "100000)",
                       {movimientos[0], kApoCheques, kAluCheques});
         },
         200000},
        {"a movement annulled",
         [&](platform::Connection& o, qint64) {
             o.execute("UPDATE fnza_movimientos_mensualidad SET estado_pago = 'nula' WHERE folio_mvto = ?",
                       {movimientos[1]});
         },
         200000},
        {"the cheque spent elsewhere",
         [&](platform::Connection& o, qint64 grande) {
             o.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES (?, 1, ?, "
                       "'otro', 250000)",
                       {grande, kApoCheques});
         },
         50000},
        {"the cheque handed to another guardian",
         [&](platform::Connection& o, qint64 grande) {
             o.execute("UPDATE fnza_cheques_recibidos SET run_apo = '11111111-1' WHERE folio_chq = ?", {grande});
         },
         0},
    };
    auto otra = db.openAnother();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Undoes the previous round. The cheque has to go because number 400 would otherwise be
        // refused as a duplicate, and the update brings back the annulled movement.
        cn.execute("DELETE FROM fnza_chq_mvto");
        cn.execute("DELETE FROM fnza_cheques_recibidos");
        cn.execute("UPDATE fnza_movimientos_mensualidad SET estado_pago = 'aprb'");
        const qint64 grande = graba("400", 300000);
        // The hook makes the other desk write on its own connection after the first read and
        // before the locks. It holds references to grande and c, which end with this round, so it
        // is cleared right after the run.
        setEntreLecturaYBloqueoParaPruebas([&] { c.otraEstacion(*otra, grande); });
        VinculacionContado(kAluCheques, 2026, kApoCheques, cn);
        setEntreLecturaYBloqueoParaPruebas({});
        // The student filter leaves out the 250000 linked to 'otro' and the cheque filter leaves
        // out the link of folio 999, so the sum is what this run wrote.
        EXPECT_EQ(cn.scalar("SELECT COALESCE(SUM(monto), 0) FROM fnza_chq_mvto WHERE folio_chq = ? AND run_alu = ?",
                            {grande, kAluCheques})
                      .toLongLong(),
                  c.enlazado);
        // Each movement paid 100000, so a larger sum means the run trusted its first read; in the
        // first case that would put 200000 on movimientos[0].
        EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM (SELECT folio_mvto FROM fnza_chq_mvto WHERE run_alu = ? "
                            "GROUP BY folio_mvto HAVING SUM(monto) > 100000) x",
                            {kAluCheques})
                      .toLongLong(),
                  0)
            << "no movement linked beyond what it paid";
    }
}

// A statement refused anywhere in the automatic run (a full disk) leaves no link and no audit row,
// and the run says it failed.
TEST_F(IngresoChequesTest, AFailedStatementLeavesNoLinkOfTheAutomaticRun)
{
    auto& cn = db.connection();
    graba("400", 300000);
    ResultadoVinculo r;
    // The run is repeated with a failure at one statement after another, and the second lambda
    // checks the database after each failure. Both lambdas share r, which ends up holding the last
    // run, the one without a failure; that is why three links are expected afterwards.
    const int sentencias = test::enCadaSentencia(
        cn, [&] { r = VinculacionContado(kAluCheques, 2026, kApoCheques, cn); },
        [&](int cual) {
            SCOPED_TRACE(cual);
            EXPECT_EQ(r.vinculos, 0);
            EXPECT_TRUE(r.aviso) << "a failure told as nothing";
            EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_chq_mvto").toLongLong(), 0);
            EXPECT_EQ(logs("Vinculación de cheques"), 0);
        });
    // Guards against an empty pass: had no statement been made to fail, the checks in the lambda
    // would not have run.
    EXPECT_GE(sentencias, 3);
    EXPECT_EQ(r.vinculos, 3) << "the run with no failure links all three";
}

TEST(AgnosChequesTest, YearListRunsPastTheSelectedYear)
{
    // The list ends one year after the selected one: 2027 selected gives 2028 last, and 2026 gives
    // 2027. Principal on 1 January 2026 already selects 2027, while Campus on 31 December 2026
    // still selects 2026. A date in 2003, before the first year listed, yields 2005 and 2006 with
    // index 0, so seleccionado stays a valid index.
    auto a = AgnosCheques(QDate(2026, 1, 1), PerfilIngreso::Principal);
    EXPECT_EQ(a.agnos.last(), "2028");
    EXPECT_EQ(a.agnos[a.seleccionado], "2027");
    auto b = AgnosCheques(QDate(2026, 12, 31), PerfilIngreso::Campus);
    EXPECT_EQ(b.agnos.last(), "2027");
    EXPECT_EQ(b.agnos[b.seleccionado], "2026");
    auto c = AgnosCheques(QDate(2003, 6, 1), PerfilIngreso::Principal);
    EXPECT_EQ(c.agnos, QStringList({"2005", "2006"}));
    EXPECT_EQ(c.seleccionado, 0);
}

}  // namespace
