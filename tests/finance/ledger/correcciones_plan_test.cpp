/*
 * Tests the corrections a cashier's office makes to a ledger of school fees: splitting a year into
 * ten instalments, the five per cent discount, and editing, deleting, rebuilding or moving what
 * was booked. The first tests feed tables of cases to calculations that need no database. The
 * others run on a test database through fixtures stacked on each other: settings and students,
 * then a fee schedule, then a guardian entitled to the discount. They build fees and receipts, run
 * a correction, and compare detail rows, month rows and audit rows. Two rules recur: a month row
 * equals the sum of its details, and a refused or failed correction leaves the ledger as it was.
 */
#include "finance/ledger/correcciones_plan.h"

#include "data/bitacoras.h"
#include "data/boletas.h"
#include "data/correcciones_plan.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/demo.h"
#include "finance/cashdesk/demo_correcciones.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/edicion_mensualidad.h"
#include "finance/ledger/mover_pago.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/ledger/tipos_de_pago.h"
#include "finance/shared/codigos.h"
#include "finance/shared/contabilidad.h"
#include "finance/shared/error_finanzas.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Builds a detail in memory with the fields the split needs. The last three arguments are the
// total, the sibling exemption and the amount already credited, in that order, and all are plain
// integers, so swapping two of them compiles without complaint.
DetallePlan plan(Folio folio, int mes, qint64 total, qint64 hermano = 0, qint64 abono = 0)
{
    DetallePlan d;
    d.folio = folio;
    d.mes = mes;
    d.montos.total = Pesos(total);
    d.montos.exencionHermano = Pesos(hermano);
    d.abono = Pesos(abono);
    return d;
}

// The year of one student: enrolment fee in month 2 and ten monthly fees with a sibling exemption.
std::vector<DetallePlan> anno(qint64 matricula, qint64 mensual, qint64 hermano = 0, qint64 abonoMatricula = 0)
{
    // The folio is made equal to the month here and in the loop below. The expected texts can then
    // be read as months, and the second split can get a month back from a folio. The result has
    // eleven details, for months 2 to 12.
    std::vector<DetallePlan> r{plan(2, 2, matricula, 0, abonoMatricula)};
    for (int mes = 3; mes <= 12; ++mes)
        r.push_back(plan(mes, mes, mensual, hermano));
    return r;
}

// "mes:total/hermano" of each change, in order.
QString cambios(const PlanDiezCuotas& p)
{
    // A plan without changes gives an empty text. The split test uses that as its sign for a plan
    // that must be refused, so a valid plan with nothing to change could not be written in its
    // table.
    QStringList r;
    for (const auto& [folio, m] : p.cambios)
        r << QStringLiteral("%1:%2/%3").arg(folio).arg(m.total.valor()).arg(m.exencionHermano.valor());
    return r.join(QLatin1Char(' '));
}

}  // namespace

// Runs the split over whole years and compares the text of its changes. The unpaid fees of the
// year are added up and divided by ten, months before March drop to zero, and December takes what
// the division leaves over.
TEST(ReparteDiezCuotas, ElAnnoSeRepartePorIgualYElRestoVaADiciembre)
{
    // 134,567 of enrolment plus ten fees of 110,000 make 1,234,567. A tenth, cut to whole pesos,
    // is 123,456; ten of those make 1,234,560, and the 7 pesos left go to December, which becomes
    // 123,463.
    const QString nueve = QStringLiteral("3:123456/0 4:123456/0 5:123456/0 6:123456/0 7:123456/0 8:123456/0 "
                                         "9:123456/0 10:123456/0 11:123456/0 12:123463/0");
    struct Caso {
        const char* nombre;
        std::vector<DetallePlan> detalles;
        QString esperado;
    };
    // The enrolment fee is lowered to 84,567 so that the 50,000 added in month 1 brings the sum
    // back to 134,567. The ten instalments must therefore match the first case exactly, with both
    // early fees at zero.
    auto conIncorporacion = anno(84567, 110000);
    conIncorporacion.insert(conIncorporacion.begin(), plan(1, 1, 50000));
    // Two details in March leave no single row to carry that month's instalment, and a year
    // without December has nowhere to put the last one. Both must give an invalid plan with no
    // changes, not a partial split.
    auto dosEnMarzo = anno(0, 1000);
    dosEnMarzo.push_back(plan(99, 3, 1000));
    auto sinDiciembre = anno(0, 1000);
    sinDiciembre.pop_back();
    // The exemption is split beside the total and not subtracted from it: ten times 11,000 is
    // 110,000, a tenth of which is 11,000 again. In the negative case the sum is -20, and each fee
    // is expected at zero, not at -2.
    const Caso casos[] = {
        {"ejemplo", anno(134567, 110000), QStringLiteral("2:0/0 ") + nueve},
        {"hermanos", anno(134567, 110000, 11000),
         QStringLiteral("2:0/0 3:123456/11000 4:123456/11000 5:123456/11000 6:123456/11000 7:123456/11000 "
                        "8:123456/11000 9:123456/11000 10:123456/11000 11:123456/11000 12:123463/11000")},
        // A paid enrolment fee stays as it is and out of the sums.
        {"matricula pagada", anno(134567, 110000, 0, 134567),
         "3:110000/0 4:110000/0 5:110000/0 6:110000/0 7:110000/0 8:110000/0 9:110000/0 10:110000/0 11:110000/0 "
         "12:110000/0"},
        {"incorporacion", conIncorporacion, QStringLiteral("1:0/0 2:0/0 ") + nueve},
        {"sumas negativas", anno(-20, 0), "2:0/0 3:0/0 4:0/0 5:0/0 6:0/0 7:0/0 8:0/0 9:0/0 10:0/0 11:0/0 12:0/0"},
        {"dos en marzo", dosEnMarzo, ""},
        {"sin diciembre", sinDiciembre, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const PlanDiezCuotas p = ReparteDiezCuotas(c.detalles);
        // Validity is derived from the expected text: empty means refused. Checking it apart from
        // the changes catches a plan that is marked invalid but still carries changes, or the
        // reverse.
        EXPECT_EQ(p.valido, !c.esperado.isEmpty());
        EXPECT_EQ(cambios(p), c.esperado);
    }
    // A second split of the split plan changes nothing.
    std::vector<DetallePlan> segunda;
    // Binding to the member of the returned plan keeps the whole temporary alive until the loop
    // ends, so walking its changes here is sound.
    for (const auto& [folio, m] : ReparteDiezCuotas(anno(134567, 110000, 11000)).cambios) {
        // The total is passed as 0 because the next line replaces the amounts with those of the
        // first split. The cast from folio to month holds because anno() numbers its details by
        // month.
        DetallePlan d = plan(folio, static_cast<int>(folio), 0);
        d.montos = m;
        segunda.push_back(d);
    }
    // The second sum is 0 + 9 × 123,456 + 123,463 = 1,234,567, the same as the first, so the same
    // tenths and the same remainder come out. This is what lets a cashier run the split twice
    // without the fees drifting.
    EXPECT_EQ(cambios(ReparteDiezCuotas(segunda)), cambios(ReparteDiezCuotas(anno(134567, 110000, 11000))));
}

// The cases fit one formula: the ten monthly fees plus the enrolment fee, less 95 per cent of the
// given number of instalments, spread over ten months. For 10, 100,000 and 100,000 that is
// 1,100,000 - 950,000 = 150,000, or 15,000 a month.
TEST(CincoPorCiento, DescuentoExactoConMitadesAlPar)
{
    struct Caso {
        int cuotas;
        qint64 mensual, matricula, descuento;
    };
    // The halves are the delicate cases. With 11, 300 and 140 the year is 3,140, the target 3,135,
    // and a tenth of the 5 pesos between them is 0.5, which goes to the even 0. Rounding halves up
    // would give 1, and binary fractions could tip a half either way.
    const Caso casos[] = {
        {11, 100000, 100000, 5500},  // the year costs 1,045,000: five per cent off 1,100,000
        {10, 100000, 0, 5000},
        {10, 100000, 100000, 15000},
        {11, 100, 100, 6},           // 5.5 to the even 6
        {11, 300, 140, 0},           // 0.5 to the even 0
        {11, 123457, 98765, 4321},   // 4320.935
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DescuentoCincoPorCiento(c.cuotas, Pesos(c.mensual), Pesos(c.matricula)), Pesos(c.descuento))
            << c.cuotas << " " << c.mensual << " " << c.matricula;
}

// The dot is a thousands separator, so it must stand before groups of three digits: "1.234.567" is
// read, while "1.5" and "1.23.4" are refused and not taken as 15 or 1234. Blank text counts as
// zero and blanks inside a number are skipped.
TEST(EdicionMensualidad, MontosEnFormatoChileno)
{
    // The fee box through the program's reader of typed amounts, with the workstation's separators.
    struct Caso {
        const char* texto;
        std::optional<qint64> valor;
    };
    const Caso casos[] = {
        {"30.000", 30000}, {"", 0}, {"  ", 0}, {" 1 000 ", 1000}, {"1.234.567", 1234567}, {"150000", 150000},
        {"12,5", std::nullopt}, {"13,5", std::nullopt}, {"0,49", std::nullopt},  // a fraction of a peso is refused
        {"abc", std::nullopt}, {"12a", std::nullopt}, {"39512.34", std::nullopt}, {"1.5", std::nullopt},
        {"1,2,3", std::nullopt}, {"1.23.4", std::nullopt},
    };
    for (const Caso& c : casos) {
        EdicionDetalle e;
        e.valor = QString::fromUtf8(c.texto);
        // With no agreement and the other boxes left empty, the typed fee is the one input that
        // can be refused, so an error here must come from reading the amount.
        e.claveConvenio = QStringLiteral("none");
        MontosDetalle m;
        const auto f = ValidaEdicion(e, &m);
        // An empty optional in the table means the text must be refused. The parsed amount is
        // compared further down only when both sides agree that it was accepted, so a mismatch is
        // reported once and not dereferenced.
        EXPECT_EQ(!f.has_value(), c.valor.has_value()) << c.texto << (f ? f->mensaje.text.toStdString() : "");
        if (!f && c.valor) {
            EXPECT_EQ(m.total.valor(), *c.valor) << c.texto;
        }
        if (f) {
            EXPECT_TRUE(f->mensaje.text.startsWith("El monto de «Valor Mensualidad» no es válido")) << c.texto;
            // The focus names the control the window should return the user to, so it is part of
            // the result and has to match the box whose text was refused.
            EXPECT_EQ(f->foco, "Text3");
        }
    }
}

// Each refused row pairs a message with the box to return to. Where a row breaks more than one
// rule, the message it expects fixes which rule is tested first, so reordering the checks in
// ValidaEdicion shows up here.
TEST(EdicionMensualidad, ValidacionEnOrden)
{
    struct Caso {
        const char *valor, *hermano, *beca, *tipoPago, *convenio, *ajuste, *clave;
        const char* mensaje;  // empty: accepted
        const char* foco;
    };
    // The first row adds up to the fee itself: 10,000 + 20,000 + 5,000 + 15,000 + 50,000 =
    // 100,000, which is accepted. One peso more in the adjustment, 50,001, passes the fee and is
    // refused with the focus on the adjustment's box.
    const Caso casos[] = {
        {"100.000", "10.000", "20000", "5000", "15000", "50000", "cara", "", ""},   // exactly the fee
        {"100.000", "10.000", "20000", "5000", "15000", "50001", "cara", "El monto de las exenciones excede", "Text6"},
        {"100000", "", "", "", "", "-5.000", "none", "", ""},                       // an adjustment may be negative
        {"100000", "-1", "", "", "", "", "none", "«Exención Hermano» no puede ser negativo", "Text4"},
        {"100000", "", "diez", "", "", "", "none", "«Exención por Beca» no es válido", "Text5"},
        {"100000", "", "", "", "1000", "", "none", "Debe Ingresar el tipo de Convenio del alumno", "ImageCombo1"},
        {"100000", "", "", "", "0", "", "pend", "Debe Ingresar el monto del descuento por convenio", "Text7"},
        {"100000", "", "", "", "1000", "", "pend", "", ""},
        {"100000", "", "", "", "-1000", "", "none", "«Exención Convenio» no puede ser negativo", "Text7"},
    };
    // The last row of the table has two faults, a negative agreement amount and no agreement type.
    // The negative amount must be the one reported, so the sign is checked before amount and type
    // are compared with each other.
    for (const Caso& c : casos) {
        EdicionDetalle e;
        e.valor = QString::fromUtf8(c.valor);
        e.hermano = QString::fromUtf8(c.hermano);
        e.beca = QString::fromUtf8(c.beca);
        e.tipoPago = QString::fromUtf8(c.tipoPago);
        e.convenio = QString::fromUtf8(c.convenio);
        e.ajuste = QString::fromUtf8(c.ajuste);
        e.claveConvenio = QString::fromUtf8(c.clave);
        MontosDetalle m;
        const auto f = ValidaEdicion(e, &m);
        SCOPED_TRACE(std::string(c.valor) + "/" + c.ajuste + "/" + c.clave);
        // An empty message in the table stands for an accepted edit. The rest of the loop reads
        // the error, so it has to be skipped for such a row.
        if (*c.mensaje == 0) {
            EXPECT_FALSE(f.has_value()) << (f ? f->mensaje.text.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(f.has_value());
        EXPECT_TRUE(f->mensaje.text.contains(QString::fromUtf8(c.mensaje))) << f->mensaje.text.toStdString();
        EXPECT_EQ(f->mensaje.title, "ALERTA DE VALIDACIÓN");
        EXPECT_EQ(f->foco, QString::fromUtf8(c.foco));
    }
}

// The flags are stored as text and read by their leading number: "1abc" counts as 1, and text
// without a number as 0. 0.6 is set while 0.5 is not, which fits rounding to a whole number with
// halves going to the even one; a plain "not zero" test would let 0.5 through.
TEST(CorreccionesPlan, BanderasDeUsuario)
{
    for (const char* si : {"1", " 2 ", "0.6", "1abc", "-1"})
        EXPECT_TRUE(BanderaUsuario(QString::fromLatin1(si))) << si;
    for (const char* no : {"0", "", "0.5", "abc", "0.49", "."})
        EXPECT_FALSE(BanderaUsuario(QString::fromLatin1(no))) << no;
}

// --- On the database ------------------------------------------------------------------------------

namespace {

const QString kApoCorrecciones = QStringLiteral("12345678-5");

// Gives each database test a user with finance access and both correction rights, settings of its
// own, and helpers that write students and fees. The tests take rights away where they need a
// refusal.
class CorreccionesTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::loginState().AccesoFinanzas = true;
        // The year that the five per cent corrections work on is pinned to 2009, which is why the
        // discount tests build their enrolments around 2008 and 2009.
        ajustes.annoCincoPorCiento = 2009;
        // The program is handed a pointer to this fixture's member, not a copy made here, so the
        // member has to outlive each use of it. TearDown therefore clears the pointer before the
        // fixture goes away.
        setAjustesCajaParaPruebas(&ajustes);
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, borrar_mensualidades, ajustes) VALUES ('CAJA1', '1', '1')");
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so that the pointer to this fixture's settings
        // does not outlive the test.
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }
    // Writes the three rows that tie a student to a guardian for a year. The student row may exist
    // already from another year; the update of the name to itself then leaves it as it stands, so
    // a second call does not rename anyone.
    void alumno(const QString& ci, const QString& apo, int agno, int cheque = 0, const QString& nombre = "ANA")
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PEREZ', 'ROJAS', ?) "
                   "ON DUPLICATE KEY UPDATE nom_alu = nom_alu",
                   {ci, nombre});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat, confirmado, ind_cheq) "
                   "VALUES (?, ?, 'SI', ?, 'SI', ?)",
                   {ci, agno, QDate(agno, 1, 10), cheque});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {ci, apo, agno});
    }
    // Creates the fee through the ledger's own functions and then sets its amounts, so that its
    // month row is kept by the same code as in the program. The result is checked with EXPECT
    // because a fatal assertion cannot be used in a function that returns a value.
    Folio conExenciones(const QString& ci, const QString& concepto, int mes, qint64 total, qint64 hermano,
                        const QString& colegio, int agno)
    {
        const Folio f = crear_folio_dtll(ci, kApoCorrecciones, concepto, colegio, mes, agno, cn);
        MontosDetalle m;
        m.total = Pesos(total);
        m.exencionHermano = Pesos(hermano);
        EXPECT_TRUE(fijar_montos_detalle(cn, f, m).valor);
        return f;
    }
    // Every amount of the ledger and the audit rows: what a failed operation must leave as it found.
    QString foto()
    {
        return texto("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(',', folio_dtll, monto_total, monto_exen_hno, "
                     "monto_exen_desc, monto_tot_cuota, monto_abono, estado_dtll, motivo_ajuste) ORDER BY folio_dtll) "
                     "FROM fnza_detalle_mensualidad), (SELECT GROUP_CONCAT(CONCAT_WS(',', folio_mens, monto_mens, "
                     "abono_mens, estado_mens) ORDER BY folio_mens) FROM fnza_mensualidad), "
                     "(SELECT GROUP_CONCAT(CONCAT_WS(',', folio_mvto, folio_dtll, cod_concepto) ORDER BY folio_mvto) "
                     "FROM fnza_movimientos_mensualidad), (SELECT GROUP_CONCAT(CONCAT(folio_mvto, '>', folio_dtll) "
                     "ORDER BY folio_mvto) FROM fnza_dtll_mvto), (SELECT COUNT(*) FROM fnza_historico_log))");
    }
    qint64 auditoria(const char* accion)
    {
        return numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = ?", {QString::fromUtf8(accion)});
    }
    AjustesCaja ajustes;
};

}  // namespace

// Follows the deletion from a month with two details, through a month with its last detail, to the
// refusals. The order matters: later steps reuse the folio deleted first and the fees left
// standing.
TEST_F(CorreccionesTest, EliminarDetalleBajaElMesYRespetaLoAbonado)
{
    alumno("A1", kApoCorrecciones, 2026);
    alumno("A2", kApoCorrecciones, 2026);
    // Both students share guardian, campus and month, so the two fees sit on one month row of
    // 50,000. Deleting the first must leave that row at 20,000.
    const Folio a = detalle("A1", kApoCorrecciones, "esco", 3, 30000, "QRB001", 2026);
    const Folio b = detalle("A2", kApoCorrecciones, "esco", 3, 20000, "QRB001", 2026);
    const Folio pagado = detalle("A1", kApoCorrecciones, "esco", 4, 30000, "QRB001", 2026);
    ASSERT_TRUE(abonar_detalle(pagado, Pesos(10000), QDate(2026, 4, 1), cn).valor);
    // Nothing credited, but the movement of an annulled receipt names it.
    const Folio anulado = detalle("A1", kApoCorrecciones, "esco", 5, 30000, "QRB001", 2026);
    cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, monto_pago, estado_pago) VALUES (?, 30000, 'nula')",
               {anulado});

    // One of two details of the month: the row is lowered and its state follows.
    ResultadoCorreccion r = EliminaMensualidad(a, kApoCorrecciones, cn);
    ASSERT_TRUE(r.hecho);
    ASSERT_EQ(r.avisos.mensajes.size(), 1u);
    EXPECT_EQ(r.avisos.mensajes[0].text, "Mensualidad fue eliminada satisfactoriamente");
    // The text holds the month row's state, its credited amount and its total, found through one
    // of its details. Detail b is used because a no longer exists.
    EXPECT_EQ(filaMes(b), "impg 0 20000");
    EXPECT_EQ(auditoria("Eliminar Mensualidad"), 1);

    // The last one takes its month row with it.
    const Folio mesB = numero("SELECT folio_mens FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {b});
    ASSERT_TRUE(EliminaMensualidad(b, kApoCorrecciones, cn).hecho);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad WHERE folio_mens = ?", {mesB}), 0);

    // Credited, gone, or a user without the right: refused, nothing written.
    const QString antes = foto();
    r = EliminaMensualidad(pagado, kApoCorrecciones, cn);
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(r.rechazo->text, "Mensualidad no se puede eliminar,porque ya esta cancelada");
    r = EliminaMensualidad(a, kApoCorrecciones, cn);
    ASSERT_TRUE(r.rechazo);
    EXPECT_TRUE(r.rechazo->text.contains("ya no existe"));
    // A zero credit is not enough to allow a deletion. The movement of the annulled receipt still
    // refers to this fee, and deleting the fee would leave it naming a row that is not there.
    r = EliminaMensualidad(anulado, kApoCorrecciones, cn);
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(r.rechazo->text, QStringLiteral("La mensualidad folio %1 tiene boletas que la nombran (anuladas, devueltas o de "
                                              "academia) y no se puede eliminar. No se ha eliminado nada.")
                                   .arg(anulado));
    // The same paid fee as before is now refused with a different message, so the user's right is
    // checked before the state of the fee. The change to the user is outside the snapshot and does
    // not disturb the last comparison.
    cn.execute("UPDATE usuarios SET borrar_mensualidades = '0'");
    r = EliminaMensualidad(pagado, kApoCorrecciones, cn);
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(r.rechazo->text, "Ud. no tiene privilegios para borrar las mensualidades");
    EXPECT_EQ(foto(), antes);
}

// Runs the ten-cheque split twice on one guardian with three students: A1 is split, C1 already has
// ten equal instalments because its enrolment fee is paid, and N1 does not pay by cheque. The
// results must be the same after both runs.
TEST_F(CorreccionesTest, DiezChequesDosVecesConMatriculaPagadaYDosColegios)
{
    alumno("A1", kApoCorrecciones, 2026, 1);
    alumno("C1", kApoCorrecciones, 2026, 1);
    alumno("N1", kApoCorrecciones, 2026, 0, "NICOLAS");
    conExenciones("A1", "ct00", 2, 134567, 0, "QRB001", 2026);
    conExenciones("C1", "ct00", 2, 134567, 0, "QRC001", 2026);
    for (int mes = 3; mes <= 12; ++mes) {
        conExenciones("A1", "esco", mes, 110000, 11000, "QRB001", 2026);
        conExenciones("C1", "esco", mes, 110000, 0, "QRC001", 2026);
        conExenciones("N1", "esco", mes, 110000, 0, "QRB001", 2026);
    }
    const Folio matriculaC = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'C1' AND mes = 2");
    ASSERT_TRUE(abonar_detalle(matriculaC, Pesos(134567), QDate(2026, 1, 10), cn).valor);

    // The expectations inside the loop are deliberately the same for both passes, except for the
    // wording of the second message. A split that charged again or rounded differently the second
    // time would fail on the second pass.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const ResultadoCorreccion r = DocumentaDiezCheques(kApoCorrecciones, 2026, cn);
        ASSERT_EQ(r.avisos.mensajes.size(), 2u);
        EXPECT_EQ(r.avisos.mensajes[0].text, "El alumno PEREZ ROJAS NICOLAS no cuenta con tipo de pago cheques");
        // A plan already in ten instalments is not written again, and the cashier reads so.
        EXPECT_TRUE(r.avisos.mensajes[1].text.contains(vez == 0 ? "El plan del alumno" : "Los planes de estos alumnos"))
            << r.avisos.mensajes[1].text.toStdString();
        EXPECT_TRUE(r.avisos.mensajes[1].text.contains("documentado"));
        auto montos = [&](const char* ci, int mes) {
            return texto("SELECT CONCAT_WS(' ', monto_total, monto_exen_hno, monto_tot_cuota, monto_abono, estado_dtll) "
                         "FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes = ? AND agno = 2026",
                         {QString::fromLatin1(ci), mes});
        };
        EXPECT_EQ(montos("A1", 2), "0 0 0 0 clda");
        // The net is the split total less the split exemption: 123,456 - 11,000 = 112,456 from
        // March on, and 123,463 - 11,000 = 112,463 in December.
        EXPECT_EQ(montos("A1", 3), "123456 11000 112456 0 impg");
        EXPECT_EQ(montos("A1", 12), "123463 11000 112463 0 impg");
        EXPECT_EQ(montos("C1", 2), "134567 0 134567 134567 clda");  // paid: kept, not charged again
        EXPECT_EQ(montos("C1", 7), "110000 0 110000 0 impg");
        EXPECT_EQ(montos("N1", 7), "110000 0 110000 0 impg");
        // Each campus's month row holds its own details.
        EXPECT_EQ(numero("SELECT monto_mens FROM fnza_mensualidad WHERE run_apo = ? AND mes = 12 AND colegio = 'QRB001'",
                         {kApoCorrecciones}),
                  112463 + 110000);
        EXPECT_EQ(numero("SELECT monto_mens FROM fnza_mensualidad WHERE run_apo = ? AND mes = 12 AND colegio = 'QRC001'",
                         {kApoCorrecciones}),
                  110000);
        // C1's plan is already ten equal instalments: neither C1 nor a second run writes anything.
        EXPECT_EQ(auditoria("Recalcular 10 cuotas"), 1);
    }
}

// Makes the database itself fail at a chosen write by means of a trigger, for three of the
// corrections, and expects the error to reach the caller with nothing left written. Afterwards the
// same calls run without a trigger, which shows that the faults and not the data stopped them.
TEST_F(CorreccionesTest, UnaFallaEnCualquierSentenciaNoDejaNada)
{
    alumno("A1", kApoCorrecciones, 2026, 1);
    conExenciones("A1", "ct00", 2, 134567, 0, "QRB001", 2026);
    std::vector<Folio> meses;
    for (int mes = 3; mes <= 12; ++mes)
        meses.push_back(conExenciones("A1", "esco", mes, 110000, 0, "QRB001", 2026));
    alumno("B1", kApoCorrecciones, 2026);
    const Folio origen = detalle("B1", kApoCorrecciones, "esco", 3, 30000, "QRC001", 2026);
    const Folio destino = detalle("B1", kApoCorrecciones, "esco", 4, 30000, "QRC001", 2026);
    // The receipt gives the source fee a payment to move. The destination has the same amount and
    // is unpaid, so the move is one that succeeds once no trigger stands in its way.
    crear_boleta(700, "QRC001", kApoCorrecciones, "B1", QDate(2026, 3, 1), QDate(2026, 3, 1), Pesos(30000), "caja", "ctdo",
                 {{origen, Pesos(30000), 1}}, "", "", cn);
    // Nothing is paid on this fee and no receipt names it, so it may be deleted. It is alone in
    // its month, so the deletion has to remove the month row as well, which gives the triggers on
    // that table something to catch.
    const Folio suelto = detalle("B1", kApoCorrecciones, "esco", 5, 30000, "QRC001", 2026);

    // The operations are kept as callables because each runs several times on the same folios.
    // That works as long as each failed run is rolled back in full, which the snapshot confirms
    // after each case.
    auto diez = [&] { return DocumentaDiezCheques(kApoCorrecciones, 2026, cn); };
    auto elimina = [&] { return EliminaMensualidad(suelto, kApoCorrecciones, cn); };
    auto mueve = [&] { return MuevePago({origen, destino, "B1", kApoCorrecciones, "Marzo", "Abril", "2026"}, cn); };
    auto falla = [](const char* cuando) {
        return QStringLiteral("%1 FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'").arg(QLatin1String(cuando));
    };
    // The condition lets the same statement pass for other rows and fail at a chosen month. With
    // month 12, changes to other months may already have been made when the error comes, and those
    // have to be undone too.
    auto fallaSi = [](const char* cuando, const char* condicion) {
        return QStringLiteral("%1 FOR EACH ROW BEGIN IF %2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; "
                              "END IF; END")
            .arg(QLatin1String(cuando), QLatin1String(condicion));
    };
    // The cases pair a table and kind of write with an operation that reaches it. For the
    // deletion, both the update and the delete of the month row must throw, so the row is lowered
    // before it is removed. Its month, 5, and the move's source month, 3, match the fees built
    // above.
    const std::vector<std::pair<QString, std::function<ResultadoCorreccion()>>> casos = {
        {fallaSi("BEFORE UPDATE ON fnza_detalle_mensualidad", "NEW.mes = 12"), diez},
        {fallaSi("BEFORE UPDATE ON fnza_mensualidad", "NEW.mes = 7"), diez},
        {falla("BEFORE INSERT ON fnza_historico_log"), diez},
        {falla("BEFORE DELETE ON fnza_detalle_mensualidad"), elimina},
        {fallaSi("BEFORE UPDATE ON fnza_mensualidad", "NEW.mes = 5"), elimina},
        {falla("BEFORE DELETE ON fnza_mensualidad"), elimina},
        {falla("BEFORE INSERT ON fnza_historico_log"), elimina},
        {fallaSi("BEFORE UPDATE ON fnza_detalle_mensualidad", "NEW.mes = 3"), mueve},
        {falla("BEFORE UPDATE ON fnza_movimientos_mensualidad"), mueve},
        {falla("BEFORE UPDATE ON fnza_dtll_mvto"), mueve},
        {falla("BEFORE INSERT ON fnza_historico_log"), mueve},
    };
    const QString antes = foto();
    for (const auto& [disparador, operacion] : casos) {
        SCOPED_TRACE(disparador.toStdString());
        // The trigger has one fixed name, so it must be dropped before the next case. The check on
        // the throw is non-fatal for that reason: a case that fails still reaches the DROP below.
        cn.execute("CREATE TRIGGER falla " + disparador);
        EXPECT_THROW(operacion(), platform::DbError);
        cn.execute("DROP TRIGGER falla");
        EXPECT_EQ(foto(), antes);
    }
    // Without a fault each of them goes through.
    EXPECT_TRUE(diez().hecho);
    EXPECT_TRUE(elimina().hecho);
    EXPECT_TRUE(mueve().hecho);
    EXPECT_NE(foto(), antes);
    // The failed runs must have closed their transactions as well. One left open would hold its
    // locks and would draw later statements on this connection into it.
    EXPECT_EQ(platform::openTransactionCount(), 0);
}

// Two guardians priced from the 2026 fee schedule, as the fee-schedule tests build them.
class RecalculoTest : public CorreccionesTest {
protected:
    void SetUp() override
    {
        CorreccionesTest::SetUp();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        cn.execute("INSERT INTO apoderados (rut_apo, cod_conv) VALUES ('G1', 'N'), ('G2', 'N')");
    }
    // The course 1105 has to match what matricula() stores, teaching code 110 and grade 5;
    // otherwise a student would find no price. Base fee and enrolment fee are both 100,000, which
    // makes percentages easy to follow: the 15 for siblings takes 15,000 off.
    void arancel(int agno)
    {
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
                   "cuota_cero, cuota_cero_d) VALUES ('QRB001', '1105', ?, 100000, 100000, 15, 10, 100000, 100000)",
                   {agno});
    }
    // Writes an enrolment that can be priced. The withdrawal date 1111-11-11 stands for a student
    // who has not withdrawn, and the birth date is the same for each student, so siblings built
    // here do not differ by age or grade.
    void matricula(const QString& ci, const QString& apo, int agno, const QDate& fecMat, const char* confirmado = "SI",
                   int cupon = 0)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, fec_nacalu) VALUES (?, 'PEREZ', '2014-05-01') "
                   "ON DUPLICATE KEY UPDATE ape_pat_alu = ape_pat_alu",
                   {ci});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, "
                   "confirmado, ind_cup) VALUES (?, ?, '110', 5, 'SI', ?, '1111-11-11', ?, ?)",
                   {ci, agno, fecMat, QString::fromLatin1(confirmado), cupon});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {ci, apo, agno});
    }
    // Gives total, discount and net of one month as a text. The concept 'jard' is left out so that
    // another fee in the same month does not give a second row.
    QString fila(const QString& ci, int mes, int agno)
    {
        return texto("SELECT CONCAT_WS(' ', monto_total, monto_exen_desc, monto_tot_cuota) FROM fnza_detalle_mensualidad "
                     "WHERE run_alu = ? AND mes = ? AND agno = ? AND concepto <> 'jard'",
                     {ci, mes, agno});
    }
};

// Rebuilds one guardian's plan beside another's that has been altered by hand, then tries a
// guardian without students and a user without access. The last two must leave the ledger and the
// audit log untouched.
TEST_F(RecalculoTest, RecalcularSoloTocaAlApoderadoYSinAlumnosNoDejaNada)
{
    arancel(2026);
    matricula("A1", "G1", 2026, QDate(2026, 1, 10));
    matricula("B1", "G2", 2026, QDate(2026, 1, 10));
    ASSERT_TRUE(RecalculaCuota_Apo("G2", 2026, cn).valor);
    const Folio otro = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'B1' AND mes = 5");
    // A total of 1 is a price the schedule would not give. If the rebuild for G1 reached G2's
    // student as well, this fee would return to 100,000 and the comparison below would fail.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total = 1 WHERE folio_dtll = ?", {otro});
    const QString ajeno = texto("SELECT GROUP_CONCAT(CONCAT_WS(',', monto_total, monto_tot_cuota) ORDER BY folio_dtll) "
                                "FROM fnza_detalle_mensualidad WHERE run_alu = 'B1'");

    const ResultadoCorreccion r = RecalculaMensualidad("G1", 2026, cn);
    ASSERT_TRUE(r.hecho);
    EXPECT_EQ(fila("A1", 4, 2026), "100000 0 100000");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(',', monto_total, monto_tot_cuota) ORDER BY folio_dtll) "
                    "FROM fnza_detalle_mensualidad WHERE run_alu = 'B1'"),
              ajeno);
    EXPECT_EQ(auditoria("Recalcular Mensualidad"), 1);

    const QString antes = foto();
    const ResultadoCorreccion sin = RecalculaMensualidad("G9", 2026, cn);
    // A guardian without students is neither done nor an error: the message comes among the
    // notices. A missing right, below, comes back as a refusal instead.
    EXPECT_FALSE(sin.hecho);
    ASSERT_EQ(sin.avisos.mensajes.size(), 1u);
    EXPECT_EQ(sin.avisos.mensajes[0].text, "Apoderado G9 sin Alumno(s)");
    EXPECT_EQ(foto(), antes);

    common::loginState().AccesoFinanzas = false;
    EXPECT_TRUE(RecalculaMensualidad("G1", 2026, cn).rechazo);
    EXPECT_EQ(foto(), antes);
}

// Applies the discount twice, takes it off in two steps, then applies it again and removes it with
// an ordinary rebuild. The two guardians differ in the day they paid the enrolment fee, which
// decides who receives the discount.
TEST_F(RecalculoTest, CincoPorCientoUnaSolaVezYSuReversion)
{
    arancel(2009);
    // G1's student enrolled early for 2009 and paid the enrolment fee in December 2008; G2's paid
    // it in January.
    for (const auto& [ci, apo, pago] : {std::tuple{"A1", "G1", QDate(2008, 12, 31)}, std::tuple{"B1", "G2", QDate(2009, 1, 1)}}) {
        matricula(ci, apo, 2008, QDate(2008, 3, 1));
        detalle(ci, apo, "esco", 12, 90000, "QRB001", 2008);
        matricula(ci, apo, 2009, QDate(2008, 12, 20), "SI", 1);
        // The plan has to be built first, because the receipt that follows needs the folio of the
        // enrolment fee that this call creates.
        ASSERT_TRUE(RecalculaCuota_Apo(apo, 2009, cn).valor);
        const Folio ct00 = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = 2009 "
                                  "AND concepto = 'ct00'",
                                  {QString::fromLatin1(ci)});
        crear_boleta(ci == QLatin1String("A1") ? 901 : 902, "QRB001", apo, ci, pago, pago, Pesos(100000), "caja", "ctdo",
                     {{ct00, Pesos(100000), 1}}, "", "", cn);
    }
    EXPECT_EQ(ApoderadosGeneraCincoPorCiento(cn), QStringList{"G1"});
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        // Running it for G2 also ends as done although that student gets nothing off. Being left
        // out of the list is therefore not the sole guard: the discount checks for itself who is
        // entitled.
        for (const QString& apo : {QStringLiteral("G1"), QStringLiteral("G2")})
            ASSERT_TRUE(GeneraCincoPorCientoApoderado(apo, cn).hecho);
        // F = 11, M = 100,000, E = 100,000: D = 5,500 on every month but the enrolment fee's.
        EXPECT_EQ(fila("A1", 3, 2009), "100000 5500 94500");
        EXPECT_EQ(fila("A1", 12, 2009), "100000 5500 94500");
        EXPECT_EQ(fila("A1", 2, 2009), "100000 0 100000");
        EXPECT_EQ(fila("B1", 3, 2009), "100000 0 100000");
        EXPECT_EQ(numero("SELECT monto_mens FROM fnza_mensualidad WHERE run_apo = 'G1' AND agno = 2009 AND mes = 7"), 94500);
    }
    // Two guardians in each of two passes make four rows. The run is logged for G2 as well, and
    // for a repeat that changes no amount.
    EXPECT_EQ(auditoria("Descuento 5%"), 4);

    // The reversal: the first step stands alone; the guardians left are found again until rebuilt.
    EXPECT_GT(QuitaCincoPorCiento(cn), 0);
    EXPECT_EQ(ApoderadosRevierteCincoPorCiento(cn), QStringList{"G1"});
    ASSERT_TRUE(RevierteCincoPorCientoApoderado("G1", cn).hecho);
    EXPECT_EQ(fila("A1", 3, 2009), "100000 0 100000");
    EXPECT_TRUE(ApoderadosRevierteCincoPorCiento(cn).isEmpty());

    // The rebuild of the desk takes the discount off the group again.
    ASSERT_TRUE(AplicaCincoPorCiento("G1", 2009, cn).hecho);
    EXPECT_EQ(fila("A1", 5, 2009), "100000 5500 94500");
    // A rebuild prices the plan from the schedule again and does not carry the five per cent over,
    // so the discount has to be applied after a rebuild, not before it.
    ASSERT_TRUE(RecalculaMensualidad("G1", 2009, cn).hecho);
    EXPECT_EQ(fila("A1", 5, 2009), "100000 0 100000");
}

// G1 as above: an early-enrolled student of 2009 whose enrolment fee was paid in December 2008.
class CincoPorCientoTest : public RecalculoTest {
protected:
    void SetUp() override
    {
        RecalculoTest::SetUp();
        arancel(2009);
        matricula("A1", "G1", 2008, QDate(2008, 3, 1));
        detalle("A1", "G1", "esco", 12, 90000, "QRB001", 2008);
        matricula("A1", "G1", 2009, QDate(2008, 12, 20), "SI", 1);
        // A fatal assertion in SetUp keeps the test body from running, so a plan that could not be
        // built does not show up as a string of misleading failures later.
        ASSERT_TRUE(RecalculaCuota_Apo("G1", 2009, cn).valor);
        const Folio ct00 = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' AND agno = 2009 "
                                  "AND concepto = 'ct00'");
        crear_boleta(901, "QRB001", "G1", "A1", QDate(2008, 12, 31), QDate(2008, 12, 31), Pesos(100000), "caja", "ctdo",
                     {{ct00, Pesos(100000), 1}}, "", "", cn);
    }
};

// Counts the statements of one discount run for ten, five and one month rows and expects the same
// number each time. A loop that sends a statement per month would pass at one size and fail at the
// others.
TEST_F(CincoPorCientoTest, SusSentenciasNoCrecenConLosMesesDelApoderado)
{
    // However many month rows the guardian has, the run sends the same statements: the group with
    // December's fee and the campus code, its student's two (March under lock, the discount), the
    // month rows' totals, the rows read under their lock, their amounts and states written together.
    constexpr int kSentencias = 6;
    const struct {
        int hasta;  // the month rows after it are taken out of the year
        int meses;
    } casos[] = {{12, 10}, {7, 5}, {3, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.meses);
        // Takes the previous round's discount off the details, so that the run has something to
        // write each time and cannot save statements by finding its work done.
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 0, monto_tot_cuota = monto_total WHERE agno = 2009");
        // Month rows and details are moved to 1999 in a single statement, so that no detail of
        // 2009 is left hanging on a month row of another year.
        cn.execute("UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                   "SET m.agno = 1999, d.agno = 1999 WHERE m.agno = 2009 AND m.mes > ?",
                   {c.hasta});
        ASSERT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad WHERE run_apo = 'G1' AND agno = 2009 AND mes >= 3"), c.meses);
        // Created after the preparation, so the updates and the check above are not counted. The
        // verification queries come after the count has been read.
        test::CuentaSentencias cuenta(&cn);
        {
            platform::Transaction tx(cn);
            EXPECT_EQ(Cinco_por_cierto("G1", cn).descontados, 1);
            tx.commit();
        }
        EXPECT_EQ(cuenta.cuantas(), kSentencias) << cuenta.textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(fila("A1", c.hasta, 2009), "100000 5500 94500");
        EXPECT_EQ(numero("SELECT monto_mens FROM fnza_mensualidad WHERE run_apo = 'G1' AND agno = 2009 AND mes = ?",
                         {c.hasta}),
                  94500);
        EXPECT_EQ(texto("SELECT estado_mens FROM fnza_mensualidad WHERE run_apo = 'G1' AND agno = 2009 AND mes = ?",
                        {c.hasta}),
                  "impg");
    }
}

// Another desk saves a discount of A1's brother B1 while "Aplicar 5% al apoderado" runs, after its
// first read of the year: the month rows the 5% writes hold B1's fees as that desk left them, with
// the window on the discount's year or on another.
TEST_F(CincoPorCientoTest, LosMesesQueEscribeSumanLasCuotasQueOtraCajaCambioEntretanto)
{
    cn.execute("INSERT INTO descuentos (id_descuento, descuento, porciento_matricula, porciento_mensualidad) "
               "VALUES (7, 'Funcionario', 0, 20)");
    matricula("B1", "G1", 2009, QDate(2009, 1, 10));
    arancel(2026);
    matricula("A1", "G1", 2026, QDate(2026, 1, 10));
    auto otra = db.openAnother();
    for (int ventana : {2009, 2026}) {
        SCOPED_TRACE(ventana);
        // Each round has to start without discounts: A1's is taken off, B1's saved list is
        // emptied, and the plan is rebuilt. Without this the second round would find the first
        // one's result and prove nothing.
        data::QuitaDescuentoAlumnos({QStringLiteral("A1")}, 2009, cn);
        ASSERT_TRUE(GrabaDescuentos({"B1", 2009, {}, "NO"}, cn).valor);
        ASSERT_TRUE(RecalculaCuota_Apo("G1", 2009, cn).valor);
        bool otraGrabo = false;
        // The hook runs in the middle of the call below, between its read and its lock, and saves
        // through the second connection. It keeps the outcome so that the test can later tell that
        // the hook ran and the save went through.
        setEntreLecturaYBloqueoParaPruebas([&] { otraGrabo = GrabaDescuentos({"B1", 2009, {7}, "NO"}, *otra).valor; });
        ASSERT_TRUE(AplicaCincoPorCiento("G1", ventana, cn).hecho);
        // The hook refers to a variable of this round by reference, so it is removed before that
        // variable goes out of scope and before another call could trigger it.
        setEntreLecturaYBloqueoParaPruebas({});
        ASSERT_TRUE(otraGrabo);
        // Both discounts must survive: the five per cent on A1 and the brother's own on B1. Losing
        // the second would mean that the run wrote B1's fees back from its early read.
        for (const char* hermano : {"A1", "B1"})
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = 2009 AND mes = 5 "
                             "AND monto_exen_desc > 0",
                             {QString::fromLatin1(hermano)}),
                      1)
                << hermano;
        // Counts the month rows of 2009 that differ from the sum of their details, with a row
        // without details counted as zero. A stale sum for B1 would show here even if the details
        // themselves were right.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad m WHERE m.agno = 2009 AND m.monto_mens <> (SELECT "
                         "COALESCE(SUM(d.monto_tot_cuota), 0) FROM fnza_detalle_mensualidad d WHERE d.folio_mens = "
                         "m.folio_mens)"),
                  0);
    }
}

// Lets each statement of the discount run fail in turn and compares the ledger after each failure,
// then expects a run that completes. This reaches statements that no trigger covers, such as reads
// and locks.
TEST_F(CincoPorCientoTest, UnaSentenciaQueFallaNoDejaNadaAMedias)
{
    const QString antes = foto();
    bool hecho = false;
    const int enviadas = test::enCadaSentencia(
        cn,
        [&] {
            // Reset at the start of each attempt, because the assignment below is skipped when a
            // statement throws and an earlier result would otherwise remain.
            hecho = false;
            hecho = GeneraCincoPorCientoApoderado("G1", cn).hecho;
        },
        [&](int cual) {
            EXPECT_FALSE(hecho) << "statement " << cual << " failed, yet the run said it was done";
            EXPECT_EQ(foto(), antes) << "statement " << cual;
        });
    // Guards the test itself: had the run ended early, few statements would have been tried and
    // the checks above would have passed with little to look at.
    EXPECT_GT(enviadas, 10);
    EXPECT_TRUE(hecho);
    EXPECT_EQ(fila("A1", 7, 2009), "100000 5500 94500");
}

TEST_F(RecalculoTest, ElRecalculoNoRebajaLoYaPagadoNiElPagoQueLlegaMientrasEspera)
{
    // Two siblings of one level and birth date: A2 ranks first and pays full, A1 has the sibling
    // exemption (15 %). While A2 stands withdrawn from April A1 ranks first and is priced in full.
    arancel(2026);
    matricula("A1", "G1", 2026, QDate(2026, 1, 10));
    matricula("A2", "G1", 2026, QDate(2026, 1, 10));
    cn.execute("UPDATE matriculas SET fec_retiro = '2026-03-20' WHERE ci_alu = 'A2'");
    // With A2 withdrawn from 20 March, this first plan charges A1 the full 100,000 from April. The
    // payments below are made at that price, so two of them exceed the 85,000 that a later rebuild
    // arrives at.
    ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
    const auto cuota = [&](int mes) {
        return numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' AND agno = 2026 AND mes = ? "
                      "AND concepto = 'esco'",
                      {mes});
    };
    // The connection is a parameter so that July can be paid from another desk. The fee's folio is
    // still looked up through the main connection, so this must not run while the other thread is
    // using that one.
    const auto paga = [&](qint64 folio, int mes, qint64 monto, platform::Connection& caja) {
        crear_boleta(folio, "QRB001", "G1", "A1", QDate(2026, 4, 8), QDate(2026, 4, 8), Pesos(monto), "caja", "ctdo",
                     {{cuota(mes), Pesos(monto), 1}}, "", "", caja);
    };
    ASSERT_EQ(filaDetalle(cuota(4)), "impg 0 100000");
    paga(951, 4, 100000, cn);
    paga(952, 5, 50000, cn);
    // The withdrawal annulled: the exemption comes back with the next rebuild, which another desk's
    // payment of July reaches first.
    cn.execute("UPDATE matriculas SET fec_retiro = '1111-11-11' WHERE ci_alu = 'A2'");
    auto otra = db.openAnother();
    ResultadoCorreccion r;
    {
        platform::Transaction tx(*otra);
        paga(953, 7, 100000, *otra);
        std::thread oficina([&] { r = RecalculaMensualidad("G1", 2026, cn); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the rebuild now waits on the plan's lock
        tx.commit();
        // The join comes before the result is read and before the main connection is used again,
        // since both belong to the other thread until then.
        oficina.join();
    }
    ASSERT_TRUE(r.hecho);

    // Paid months keep their price; a part payment and an unpaid month take the exemption.
    EXPECT_EQ(filaDetalle(cuota(4)), "clda 100000 100000");
    EXPECT_EQ(filaDetalle(cuota(7)), "clda 100000 100000");
    EXPECT_EQ(filaDetalle(cuota(5)), "abon 50000 85000");
    EXPECT_EQ(filaDetalle(cuota(6)), "impg 0 85000");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE monto_abono > monto_tot_cuota"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad m WHERE m.monto_mens <> (SELECT SUM(d.monto_tot_cuota) "
                     "FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens)"),
              0);
    QStringList textos;
    for (const auto& m : r.avisos.mensajes)
        textos << m.text;
    const QString dicho = textos.join(u'|');
    EXPECT_TRUE(dicho.contains(QStringLiteral("nº%1 (vencimiento 10/04/2026) tiene abonados $100000; el plan recalculado "
                                              "la dejaría en $85000")
                                   .arg(cuota(4))))
        << qPrintable(dicho);
    // The blank after the number belongs to the search: without it folio 12 would also be found
    // inside 123. May must not be mentioned, because its part payment fits under the new price.
    EXPECT_TRUE(dicho.contains(QStringLiteral("nº%1 ").arg(cuota(7)))) << qPrintable(dicho);
    EXPECT_FALSE(dicho.contains(QStringLiteral("nº%1 ").arg(cuota(5)))) << qPrintable(dicho);
}

// Saves an adjustment, checks the detail, its month row and the audit text, and then saves the
// same window again. The second save must be refused because the row no longer matches what the
// window was opened with, and so must a third one after the row is deleted.
TEST_F(CorreccionesTest, EdicionRecalculaElMesYRechazaUnDetalleCambiado)
{
    alumno("A1", kApoCorrecciones, 2026);
    const Folio f = detalle("A1", kApoCorrecciones, "esco", 3, 30000, "QRB001", 2026);
    detalle("A2", kApoCorrecciones, "esco", 3, 20000, "QRB001", 2026);
    // The columns ending in _d are given leftovers that match no amount. Saving must clear the
    // edited detail's to zero and add the month row's up afresh, which leaves the 20,000 of the
    // other student.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota_d = 1.5 WHERE folio_dtll = ?", {f});
    cn.execute("UPDATE fnza_mensualidad SET monto_mens_d = 3.5");
    std::vector<FilaEdicion> filas = DetallesEdicion("A1", 2026, "QRB001", cn);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].codConvenio, "none");

    EdicionDetalle e;
    // The row as it was read travels with the edit. On saving it is compared with the row in the
    // database, which is how a change by another desk is noticed.
    e.original = filas[0];
    e.valor = "30.000";
    e.ajuste = "2.500";
    e.motivo = "Acuerdo con dirección";
    e.runAlu = "A1";
    e.rutApo = kApoCorrecciones;
    e.captionConcepto = "Concepto: Escolaridad";
    e.textoVencimiento = "10/03/2026";
    ASSERT_TRUE(GuardaEdicion(e, cn).hecho);
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', monto_exen_desc, monto_tot_cuota, monto_tot_cuota_d + 0, motivo_ajuste) "
                    "FROM fnza_detalle_mensualidad WHERE folio_dtll = ?",
                    {f}),
              "2500 27500 0.0000 Acuerdo con dirección");
    // The edited fee is now 30,000 - 2,500 = 27,500, and with A2's 20,000 the month row comes to
    // 47,500.
    EXPECT_EQ(filaMes(f), "impg 0 47500");
    EXPECT_EQ(texto("SELECT monto_mens_d FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON "
                    "d.folio_mens = m.folio_mens WHERE d.folio_dtll = ?",
                    {f}),
              "20000.0000");  // the other detail's decimal amount alone
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log WHERE accion = 'Edición de Mensualidad'"),
              "Se a modificado el ajuste a 2.500 para Concepto: Escolaridad del 10/03/2026");

    // The frame still shows the old row: another desk's change is not overwritten.
    const QString antes = foto();
    const ResultadoCorreccion r = GuardaEdicion(e, cn);
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(r.rechazo->text, "La cuota del 10/03/2026 cambió en otra estación desde que se abrió: no se ha "
                               "modificado. Búsquela de nuevo.");
    // Another desk's work is an ordinary refusal, never an anomaly alert.
    EXPECT_EQ(r.rechazo->title, "Advertencia");
    EXPECT_EQ(foto(), antes);

    // Nor is a fee another desk deleted meanwhile.
    cn.execute("DELETE FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {f});
    const ResultadoCorreccion borrada = GuardaEdicion(e, cn);
    ASSERT_TRUE(borrada.rechazo);
    EXPECT_EQ(borrada.rechazo->text, "El registro ya no existe. Búsquelo de nuevo.");
    EXPECT_EQ(borrada.rechazo->title, "Advertencia");
}

// A fee of 30,000 with 20,000 paid can take an adjustment of up to 10,000. The test tries one peso
// more, exactly that, and a negative adjustment, which raises the net to 35,000.
TEST_F(CorreccionesTest, EdicionNoDejaElNetoBajoLoAbonado)
{
    alumno("A1", kApoCorrecciones, 2026);
    const Folio f = detalle("A1", kApoCorrecciones, "esco", 3, 30000, "QRB001", 2026);
    crear_boleta(811, "QRB001", kApoCorrecciones, "A1", QDate(2026, 3, 2), QDate(2026, 3, 2), Pesos(20000), "caja", "ctdo",
                 {{f, Pesos(20000), 1}}, "", "", cn);
    struct Caso {
        const char* ajuste;
        bool guarda;
        const char* neto;  // the stored net afterwards
    };
    // A net at the credit or above is saved; one a peso below is refused and changes nothing.
    for (const Caso& c : {Caso{"10.001", false, "30000"}, Caso{"10.000", true, "20000"}, Caso{"-5.000", true, "35000"}}) {
        SCOPED_TRACE(c.ajuste);
        EdicionDetalle e;
        // Read again in each round, since a successful save changes the row and an older copy
        // would be refused as changed elsewhere.
        e.original = DetallesEdicion("A1", 2026, "QRB001", cn).at(0);
        e.valor = "30.000";
        e.ajuste = QString::fromLatin1(c.ajuste);
        e.motivo = "Acuerdo";
        e.runAlu = "A1";
        e.rutApo = kApoCorrecciones;
        e.textoVencimiento = "10/03/2026";
        const QString antes = foto();
        const ResultadoCorreccion r = GuardaEdicion(e, cn);
        EXPECT_EQ(r.hecho, c.guarda);
        if (!c.guarda) {
            ASSERT_TRUE(r.rechazo);
            EXPECT_EQ(r.rechazo->text, "La cuota de " + e.original.descConcepto +
                                           " del 10/03/2026 ya tiene abonados $20000: su valor a pagar no puede quedar en "
                                           "$19999, bajo lo ya pagado. No se ha modificado.");
            EXPECT_EQ(foto(), antes);
        }
        EXPECT_EQ(texto("SELECT CONCAT(monto_tot_cuota) FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {f}),
                  c.neto);
        EXPECT_EQ(numero("SELECT monto_abono FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {f}), 20000);
    }
}

// Covers a move to an annulled fee, two desks moving the same payment at once, and a source whose
// receipts are annulled. What moves is the link and the movement of each receipt; the receipts
// themselves must stay as they were.
TEST_F(CorreccionesTest, MoverUnPagoDeDosBoletasYSusRechazos)
{
    alumno("A1", kApoCorrecciones, 2026);
    const Folio origen = detalle("A1", kApoCorrecciones, "ct00", 2, 30000, "QRB001", 2026);
    const Folio destino = detalle("A1", kApoCorrecciones, "esco", 4, 30000, "QRB001", 2026);
    const Folio nulo = detalle("A1", kApoCorrecciones, "esco", 5, 30000, "QRB001", 2026);
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'nula' WHERE folio_dtll = ?", {nulo});
    const auto b1 = crear_boleta(801, "QRB001", kApoCorrecciones, "A1", QDate(2026, 2, 3), QDate(2026, 2, 3), Pesos(10000), "caja",
                                 "ctdo", {{origen, Pesos(10000), 1}}, "", "", cn);
    const auto b2 = crear_boleta(802, "QRB001", kApoCorrecciones, "A1", QDate(2026, 2, 9), QDate(2026, 2, 9), Pesos(20000), "caja",
                                 "ctdo", {{origen, Pesos(20000), 1}}, "", "", cn);
    EXPECT_EQ(BoletasOrigen(origen, cn).size(), 2u);
    const QString boletas = texto("SELECT GROUP_CONCAT(CONCAT_WS(',', folio_blta, monto_blta, estado_blta)) FROM fnza_boletas");

    const QString antesNulo = foto();
    ResultadoCorreccion r = MuevePago({origen, nulo, "A1", kApoCorrecciones, "Febrero", "Mayo", "2026"}, cn);
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(foto(), antesNulo);

    // Two desks move the same payment at once: the one that locks first wins, the other waits for
    // it and is told.
    auto otra = db.openAnother();
    const MovimientoPago mueve{origen, destino, "A1", kApoCorrecciones, "Febrero", "Abril", "2026"};
    ResultadoCorreccion primera, segunda;
    {
        platform::Transaction tx(*otra);
        primera = MuevePago(mueve, *otra);
        std::thread caja([&] { segunda = MuevePago(mueve, cn); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the second desk now waits on the lock
        tx.commit();
        // Joined before either result is checked, because the thread writes one of them and uses
        // the main connection until it ends.
        caja.join();
    }
    ASSERT_TRUE(primera.hecho);
    ASSERT_TRUE(segunda.rechazo);
    EXPECT_TRUE(segunda.rechazo->text.contains("otra estación"));

    // Both receipts move together: 10,000 + 20,000 settle the destination, and the source goes
    // back to unpaid. The payment date of the destination is that of the later receipt, 9
    // February.
    EXPECT_EQ(filaDetalle(destino), "clda 30000 30000");
    EXPECT_EQ(filaDetalle(origen), "impg 0 30000");
    EXPECT_EQ(texto("SELECT DATE_FORMAT(fech_pago, '%Y-%m-%d') FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {destino}),
              "2026-02-09");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_dtll_mvto WHERE folio_dtll = ?", {destino}), 2);
    // The movements take over the concept and the due date of the fee they now pay. Left as they
    // were, they would still describe the enrolment fee of February.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_movimientos_mensualidad WHERE folio_dtll = ? AND cod_concepto = 'esco' "
                     "AND fech_venc_cptos = '2026-04-10'",
                     {destino}),
              2);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(',', folio_blta, monto_blta, estado_blta)) FROM fnza_boletas"), boletas);
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log WHERE accion = 'Mover pagos'"),
              "El pago para el mes de Febrero a sido cambiado para el mes de Abril del año 2026");
    EXPECT_EQ(auditoria("Mover pagos"), 1);

    // A source whose receipts are all annulled is refused before anything is written.
    cn.execute("UPDATE fnza_boletas SET estado_blta = 'nula'");
    const QString antes = foto();
    // The move is asked for in the other direction, since the payment now sits on the April fee.
    // Its receipts were just annulled, so none is left that can be moved, although the fee still
    // shows a credit.
    r = MuevePago({destino, origen, "A1", kApoCorrecciones, "Abril", "Febrero", "2026"}, cn);
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(r.rechazo->text, "No se encontró una boleta de origen válida");
    EXPECT_EQ(foto(), antes);
    (void)b1;
    (void)b2;
}

// A fee can carry movements that are not payments of it. The move has to choose by concept and not
// simply take each movement linked to the fee.
TEST_F(CorreccionesTest, MoverUnPagoDejaEnSuCuotaLaBoletaDeAcademia)
{
    // An academy receipt hangs its movement on the student's fee as the academy booking does:
    // linked, concept "aca0", nothing credited. Moving the fee's payment takes the fee's own
    // receipt only; the academy's stays as it was, still an academy payment.
    alumno("A1", kApoCorrecciones, 2026);
    const Folio origen = detalle("A1", kApoCorrecciones, "esco", 3, 30000, "QRB001", 2026);
    const Folio destino = detalle("A1", kApoCorrecciones, "esco", 4, 30000, "QRB001", 2026);
    const auto cuota = crear_boleta(811, "QRB001", kApoCorrecciones, "A1", QDate(2026, 3, 3), QDate(2026, 3, 3),
                                    Pesos(30000), "caja", "ctdo", {{origen, Pesos(30000), 1}}, "", "", cn);
    const data::Folio academia =
        data::InsertaBoleta({18023, "QRB001", kApoCorrecciones, "A1", QDate(2026, 3, 5), QDate(2026, 3, 5), Pesos(25000), "X"}, cn);
    const data::Folio movimiento = data::InsertaMovimiento(
        {origen, QDate(2026, 3, 5), "caja", "upag", Pesos(25000), "aca0", QDate(2026, 3, 10)}, cn);
    ASSERT_TRUE(data::InsertaRelacion(academia, origen, movimiento, cn));

    const std::vector<BoletaOrigen> boletas = BoletasOrigen(origen, cn);
    ASSERT_EQ(boletas.size(), 1u);
    EXPECT_EQ(boletas.front().folioBlta, cuota.folioBlta);
    ASSERT_TRUE(MuevePago({origen, destino, "A1", kApoCorrecciones, "Marzo", "Abril", "2026"}, cn).hecho);

    EXPECT_EQ(filaDetalle(destino), "clda 30000 30000");
    // The source returns to zero credit although the academy's 25,000 still hangs on it, so the
    // credit counts the fee's own payments and leaves out those with concept aca0.
    EXPECT_EQ(filaDetalle(origen), "impg 0 30000");
    EXPECT_EQ(texto("SELECT CONCAT_WS(',', m.folio_dtll, m.cod_concepto, l.folio_dtll) FROM fnza_movimientos_mensualidad m "
                    "JOIN fnza_dtll_mvto l ON l.folio_mvto = m.folio_mvto WHERE m.folio_mvto = ?",
                    {movimiento}),
              QStringLiteral("%1,aca0,%1").arg(origen));
    EXPECT_EQ(numero("SELECT COALESCE(SUM(m.monto_pago), 0) FROM fnza_movimientos_mensualidad m WHERE m.folio_dtll = ? "
                     "AND m.cod_concepto <> 'aca0'",
                     {destino}),
              30000);
}

// Runs four corrections in a row on the demonstration data and then compares the ledger with
// itself, with the receipts and with the audit log. Each step starts from what the one before it
// left.
TEST_F(CorreccionesTest, EnLaDemostracionLasCorreccionesDejanLibroBoletasYBitacoraDeAcuerdo)
{
    db.loadDemoData();
    CargaDemoFinanzas(cn);
    CargaDemoCorrecciones(cn);
    const QString apo = QStringLiteral("13579246-2");
    const QString alumna = QStringLiteral("24681357-4");
    // Looks the folio up on each call, so the steps do not depend on the numbers that the
    // demonstration data happened to receive.
    auto folio = [&](int mes) {
        return numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes = ? AND agno = 2026",
                      {alumna, mes});
    };
    // The adjuster moves the misapplied payment; the cashier splits the plan into ten cheques and
    // deletes the emptied enrolment fee; the adjuster gives December an adjustment.
    ASSERT_TRUE(MuevePago({folio(4), folio(3), alumna, apo, "Abril", "Marzo", "2026"}, cn).hecho);
    ASSERT_TRUE(DocumentaDiezCheques(apo, 2026, cn).hecho);
    // Eleven fees of 185,000 make 2,035,000, and the split must keep that sum. The enrolment fee
    // is deleted after this; deleting it before the split would have taken its 185,000 out of the
    // year.
    EXPECT_EQ(numero("SELECT SUM(monto_total) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = 2026", {alumna}),
              11 * 185000);
    ASSERT_TRUE(EliminaMensualidad(folio(2), apo, cn).hecho);
    const auto filas = DetallesEdicion(alumna, 2026, "QRB001", cn);
    ASSERT_EQ(filas.size(), 10u);
    EdicionDetalle e;
    // The last row is December's. Its total is typed back as it stands, so the edit changes the
    // adjustment alone: 203,500 - 10,000 = 193,500.
    e.original = filas.back();
    e.valor = e.original.total.texto();
    e.ajuste = "10.000";
    e.runAlu = alumna;
    e.rutApo = apo;
    ASSERT_TRUE(GuardaEdicion(e, cn).hecho);

    // The ledger agrees with itself and with the receipts.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad m WHERE m.run_apo = ? AND (m.monto_mens <> (SELECT "
                     "SUM(d.monto_tot_cuota) FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens) OR "
                     "m.abono_mens <> (SELECT SUM(d.monto_abono) FROM fnza_detalle_mensualidad d WHERE d.folio_mens = "
                     "m.folio_mens))",
                     {apo}),
              0);
    // Compares each detail's credit with the payments linked to it through approved receipts. It
    // goes through the link table and not the movement's own folio, so a move that changed one and
    // forgot the other would show.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad d WHERE d.run_alu = ? AND d.monto_abono <> (SELECT "
                     "COALESCE(SUM(v.monto_pago), 0) FROM fnza_movimientos_mensualidad v JOIN fnza_dtll_mvto l ON "
                     "l.folio_mvto = v.folio_mvto JOIN fnza_boletas b ON b.folio_blta = l.folio_blta AND "
                     "b.estado_blta = 'aprb' WHERE l.folio_dtll = d.folio_dtll)",
                     {alumna}),
              0);
    // The year of 2,035,000 in ten cheques of 203,500; March holds the moved payment.
    EXPECT_EQ(filaDetalle(folio(3)), "abon 185000 203500");
    EXPECT_EQ(filaDetalle(folio(12)), "impg 0 193500");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE run_apo = ?", {apo}), 4);
}

// Compares the number of statements for a student with one fee and a student with eleven, and then
// checks how unknown and NULL descriptions are treated.
TEST_F(CorreccionesTest, LosDetallesDelAlumnoTraenSusDescripcionesEnLaMismaLectura)
{
    // The plan windows' rows: the descriptions come with the read, so a year of many details costs
    // what one does; a code without a row shows as itself, a NULL description is error 94.
    alumno("A1", kApoCorrecciones, 2026);
    alumno("A2", kApoCorrecciones, 2026);
    const Folio uno = detalle("A1", kApoCorrecciones, "esco", 3, 30000, "QRB001", 2026);
    for (int mes = 2; mes <= 12; ++mes)
        detalle("A2", kApoCorrecciones, mes == 2 ? "ct00" : "esco", mes, 30000, "QRB001", 2026);
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'zzzz' WHERE folio_dtll = ?", {uno});
    // Counts the statements of both windows' reads together. Looking descriptions up row by row
    // would make the count grow with the number of fees, and the two students would differ.
    const auto lee = [&](const QString& alu) {
        return test::sentenciasDe([&] {
            DetallesMover(alu, 2026, "QRB001", cn);
            DetallesEdicion(alu, 2026, "QRB001", cn);
        }, &cn);
    };
    EXPECT_EQ(lee("A2"), lee("A1"));
    const auto mover = DetallesMover("A1", 2026, "QRB001", cn);
    ASSERT_EQ(mover.size(), 1u);
    EXPECT_EQ(mover[0].descEstado, "zzzz");
    EXPECT_EQ(mover[0].descConcepto, TraduceConceptoDtll("esco", cn));
    const auto anno = DetallesEdicion("A2", 2026, "QRB001", cn);
    ASSERT_EQ(anno.size(), 11u);
    EXPECT_EQ(anno[0].descConcepto, TraduceConceptoDtll("ct00", cn));
    EXPECT_EQ(anno[1].descEstado, TraduceEstadoDtll(anno[1].estado, cn));
    cn.execute("UPDATE fnza_cod_estado_dtll SET descripcion = NULL");
    cn.execute("UPDATE fnza_cod_concepto_dtll SET descripcion = NULL WHERE concepto = 'esco'");
    try {
        DetallesMover("A2", 2026, "QRB001", cn);
        // Reached only when the read did not throw, so the test cannot pass by the catch block
        // being skipped.
        ADD_FAILURE() << "a NULL description was shown";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.numero(), kErrorNulo);
        EXPECT_EQ(e.origen(), "Mod_Funciones_Fnzas.TraduceEstadoDtll");  // ct00's state comes before March's concept
    }
}
