// "Documentar con 10 cheques" as each payment window runs it: the students it takes, its test and
// refusal, the split of the year, one transaction per guardian, and what another desk changes
// between the choice and the lock.

#include "finance/ledger/correcciones_plan.h"

#include "finance/finanzas_fixture.h"
#include "finance/shared/contabilidad.h"
#include "jornada/revision_libros.h"
#include "testkit/source_tree.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// The detail is built in memory with no database row, so the month stands in as its folio. Only
// the gross, the payment-type exemption and the credit are set; the net is left as DetallePlan
// makes it, so a test that came to depend on the net would need it filled in here.
DetallePlan detalleDiez(int mes, qint64 tipoPago = 0, qint64 abono = 0)
{
    DetallePlan d;
    d.folio = mes;
    d.mes = mes;
    d.montos.total = Pesos(100000);
    d.montos.exencionTipoPago = Pesos(tipoPago);
    d.abono = Pesos(abono);
    return d;
}

}  // namespace

// The eligibility test is run on its own here, without a database: one student is put through the
// three profiles, and the three flags of a case say which of them take him. The cases differ from
// the full year in one thing at a time, so a failing trace points at the condition that changed.
TEST(DiezCheques, LaPruebaDeCadaVentana)
{
    struct Caso {
        const char* nombre;
        bool matriculado;
        const char* indCheq;
        std::vector<DetallePlan> detalles;
        bool electronica, impresa, quenal;
    };
    std::vector<DetallePlan> anno;
    // Months 2 to 12 go in order, so a month sits at index month minus 2: February is 0 and May is
    // 3. The variants below reach their month by that index and would alter another one if the
    // range or the order changed.
    for (int mes = 2; mes <= 12; ++mes)
        anno.push_back(detalleDiez(mes, 5000));
    std::vector<DetallePlan> sinMayo = anno;
    sinMayo.erase(sinMayo.begin() + 3);
    std::vector<DetallePlan> mayoSinExencion = anno;
    mayoSinExencion[3].montos.exencionTipoPago = Pesos();
    std::vector<DetallePlan> febreroPagado = anno;
    febreroPagado[0].abono = Pesos(1);
    std::vector<DetallePlan> soloMarzo{detalleDiez(3)};
    // The full year passes under the three profiles. Without a May exemption, or without May
    // itself, only the electronic one still passes, and a March detail alone is enough for it. One
    // peso of credit on February is refused by the quenal profile alone. A student with no details
    // fails under the three.
    const Caso casos[] = {
        {"paga con cheques", true, "1", anno, true, true, true},
        {"sin cheques", true, "0", anno, false, false, false},
        {"sin indicador", true, "", anno, false, false, false},
        {"sin matricula", false, "", anno, false, false, false},
        {"mayo sin exencion", true, "1", mayoSinExencion, true, false, false},
        {"sin mayo", true, "1", sinMayo, true, false, false},
        {"febrero abonado", true, "1", febreroPagado, true, true, false},
        {"solo marzo", true, "1", soloMarzo, true, false, false},
        {"sin detalles", true, "1", {}, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const AlumnoDiezCheques a{QStringLiteral("A1"), c.matriculado, QString::fromLatin1(c.indCheq), c.detalles};
        EXPECT_EQ(PasaPruebaDiezCheques(kDiezChequesElectronica, a), c.electronica);
        EXPECT_EQ(PasaPruebaDiezCheques(kDiezChequesImpresa, a), c.impresa);
        EXPECT_EQ(PasaPruebaDiezCheques(kDiezChequesQuenal, a), c.quenal);
    }
    // The month of the test is the setting's.
    AjustesCaja ajustes;
    // With the test month moved to June, the plan refused above for its bare May passes, because
    // its June carries the 5000 exemption.
    ajustes.mesPruebaDiezCheques = 6;
    setAjustesCajaParaPruebas(&ajustes);
    const AlumnoDiezCheques a{QStringLiteral("A1"), true, QStringLiteral("1"), mayoSinExencion};
    EXPECT_TRUE(PasaPruebaDiezCheques(kDiezChequesImpresa, a));
    // The settings were given by the address of a local, so they are withdrawn before it goes out
    // of scope. The check above is an EXPECT and not an ASSERT: a failed ASSERT would return from
    // the test and skip this line.
    setAjustesCajaParaPruebas(nullptr);
}

namespace {

// The students made by the fixture hang from this one guardian, so they share his month rows and
// are documented by the same call.
const QString kApoDiez = QStringLiteral("12345678-5");
constexpr int kAgnoDiez = 2026;

struct VentanaDiez {
    const char* nombre;
    PerfilDiezCheques perfil;
};
// These two profiles ask for a payment-type exemption in the test month, so one plan with
// exemptions serves both, and the tests on the split run once for each. The electronic profile is
// exercised in the tests on eligibility and refusals.
const VentanaDiez kVentanasImpresas[] = {{"impresa", kDiezChequesImpresa}, {"quenal", kDiezChequesQuenal}};

// Tests build a guardian's year with alumno and plan, run DocumentaDiezCheques on it, and read the
// result back from the tables with montos, bitacora, foto and mesesDescuadrados. The expectations
// thus rest on what was written, not only on what the call reports.
class DiezChequesTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, and TearDown undoes things in the reverse order: the
        // settings override is dropped before the base is torn down.
        FinanzasTest::SetUp();
        common::loginState().AccesoFinanzas = true;
        setAjustesCajaParaPruebas(&ajustes);
    }
    void TearDown() override
    {
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }
    // The guardian's student of the year; `cheque` empty: no enrolment, only the link.
    void alumno(const QString& ci, const QString& nombre, const char* cheque = "1")
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PEREZ', 'ROJAS', ?)",
                   {ci, nombre});
        // Only the first character is looked at: "0" still creates an enrolment, one that does not
        // pay with cheques, while the link to the guardian below is made in either case.
        if (*cheque)
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat, confirmado, ind_cheq) "
                       "VALUES (?, ?, 'SI', ?, 'SI', ?)",
                       {ci, kAgnoDiez, QDate(kAgnoDiez, 1, 10), QString::fromLatin1(cheque)});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {ci, kApoDiez, kAgnoDiez});
    }
    Folio detalleCon(const QString& ci, int mes, qint64 total, qint64 tipoPago, qint64 beca = 0)
    {
        // The detail is created first and its amounts are set by a second call, through the
        // ledger's own functions and not by a direct INSERT, so the guardian's month row comes
        // from the same code the program uses. February gets the concept ct00 and the other months
        // esco.
        const Folio f = crear_folio_dtll(ci, kApoDiez, mes == 2 ? "ct00" : "esco", "QRB001", mes, kAgnoDiez, cn);
        MontosDetalle m;
        m.total = Pesos(total);
        m.exencionTipoPago = Pesos(tipoPago);
        m.exencionBeca = Pesos(beca);
        // Google Test allows ASSERT only in functions that return void, and this one returns the
        // folio, so a failure is recorded and the test goes on.
        EXPECT_TRUE(fijar_montos_detalle(cn, f, m).valor);
        return f;
    }
    // An enrolment fee and ten monthly fees, each with the same exemptions; `sinMes` left out.
    void plan(const QString& ci, qint64 matricula, qint64 mensual, qint64 tipoPago, qint64 beca = 0, int sinMes = 0)
    {
        // February carries no exemption, so the year's payment-type total is ten times `tipoPago`,
        // not eleven. The default `sinMes` of 0 matches no month and leaves the plan complete.
        detalleCon(ci, 2, matricula, 0);
        for (int mes = 3; mes <= 12; ++mes)
            if (mes != sinMes)
                detalleCon(ci, mes, mensual, tipoPago, beca);
    }
    // "gross payment-type scholarship net credit state" of the student's detail of the month.
    QString montos(const char* ci, int mes)
    {
        // The fields are joined by single spaces, and callers compare the whole string or cut one
        // field out by position, so adding or moving a column here breaks the expected texts. The
        // query expects one detail per student and month.
        return texto("SELECT CONCAT_WS(' ', monto_total, monto_exen_tipo_pago, monto_exen_bca, monto_tot_cuota, "
                     "monto_abono, estado_dtll) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes = ? AND agno = ?",
                     {QString::fromLatin1(ci), mes, kAgnoDiez});
    }
    QString foto()
    {
        // Three parts are joined: the details, the month rows and the number of audit rows.
        // Ordering by folio makes two snapshots of the same data equal as text. Audit rows enter
        // by count only, so a rewritten one would not show.
        return texto("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(',', folio_dtll, monto_total, "
                     "monto_exen_tipo_pago, monto_exen_bca, monto_tot_cuota, monto_abono, estado_dtll) ORDER BY folio_dtll) "
                     "FROM fnza_detalle_mensualidad), (SELECT GROUP_CONCAT(CONCAT_WS(',', folio_mens, monto_mens, "
                     "abono_mens, estado_mens) ORDER BY folio_mens) FROM fnza_mensualidad), "
                     "(SELECT COUNT(*) FROM fnza_historico_log))");
    }
    qint64 bitacora(const char* ci)
    {
        // Student, guardian, action and the exact detail text must match for a row to count, so a
        // result of 1 also proves the wording of the audit entry, and a change of that wording
        // makes it 0.
        return numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Recalcular 10 cuotas' AND ci_alu = ? "
                      "AND run_apo = ? AND accion_detalle = 'Se ha cambiado la mensualidad de 11 cuotas a 10 cuotas'",
                      {QString::fromLatin1(ci), kApoDiez});
    }
    // Month rows whose amount is not the sum of their own details.
    qint64 mesesDescuadrados()
    {
        // SUM over no rows gives NULL, and a comparison with NULL would drop the month from the
        // count. COALESCE turns it into 0, so a month row left without details has to hold 0 to
        // pass.
        return numero("SELECT COUNT(*) FROM fnza_mensualidad m WHERE m.monto_mens <> (SELECT COALESCE(SUM(d.monto_tot_cuota), 0) "
                      "FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens)");
    }
    void vacia()
    {
        // Tests that loop over cases share one fixture and insert the same student ids each time,
        // so they clear these tables first. Details go before the month rows they point to. A
        // table name cannot be a bound parameter, hence the text substitution.
        for (const char* t : {"fnza_detalle_mensualidad", "fnza_mensualidad", "fnza_historico_log", "matriculas",
                              "apo_x_alu", "postulantes"})
            cn.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    static QStringList textos(const ResultadoCorreccion& r)
    {
        // Callers compare the whole list, so a message that is missing, extra or out of order
        // fails the test.
        QStringList t;
        for (const auto& m : r.avisos.mensajes)
            t << m.text;
        return t;
    }

    AjustesCaja ajustes;
};

}  // namespace

// Five students: a cheque payer, one whose May carries no payment-type exemption, one with a March
// partly paid, one without a May detail and one without an enrolment. Each window takes, documents
// and refuses its own, with its text.
TEST_F(DiezChequesTest, CadaVentanaTomaYRechazaASusAlumnos)
{
    struct Caso {
        const char* nombre;
        PerfilDiezCheques perfil;
        QStringList mensajes;
        QStringList documentados;
    };
    const QString corto = QStringLiteral("El alumno PEREZ ROJAS %1 no cuenta con tipo de pago cheques");
    const QString largo = corto + QStringLiteral(" o tiene cancelado febrero o algun mes del arancel");
    // The student without an enrolment is named by the quenal window only; the other two leave her
    // out without a message. The one with no May detail passes the electronic test, which looks at
    // March, but is then stopped because the split needs a detail for every month from March to
    // December, and that refusal has its own text.
    const Caso casos[] = {
        {"impresa", kDiezChequesImpresa, {corto.arg("BETO"), corto.arg("DORA")}, {"A1", "C1"}},
        {"quenal", kDiezChequesQuenal, {largo.arg("BETO"), largo.arg("CAROLA"), largo.arg("DORA"), largo.arg("EMA")}, {"A1"}},
        // The electronic window asks a March detail and no exemption.
        {"electronica",
         kDiezChequesElectronica,
         {"El alumno PEREZ ROJAS DORA no tiene una cuota por mes de marzo a diciembre del año 2026: su plan no se "
          "documentó con 10 cheques."},
         {"A1", "B1", "C1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vacia();
        alumno("A1", "ANA");
        alumno("B1", "BETO");
        alumno("C1", "CAROLA");
        alumno("D1", "DORA");
        alumno("E1", "EMA", "");
        plan("A1", 100000, 100000, 5000);
        plan("B1", 100000, 100000, 0);
        plan("C1", 100000, 100000, 5000);
        plan("D1", 100000, 100000, 5000, 0, 5);
        plan("E1", 100000, 100000, 5000);
        // A part payment of 50,000 on March separates the windows: the printed and electronic ones
        // still document this student, and the quenal one refuses her.
        ASSERT_TRUE(abonar_detalle(numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'C1' AND mes = 3"),
                                   Pesos(50000), QDate(kAgnoDiez, 3, 1), cn)
                        .valor);
        const ResultadoCorreccion r = DocumentaDiezCheques(kApoDiez, kAgnoDiez, cn, c.perfil);
        EXPECT_EQ(textos(r), c.mensajes);
        for (const auto& m : r.avisos.mensajes) {
            EXPECT_EQ(m.icon, platform::Icon::Information);
            EXPECT_TRUE(m.title.isEmpty());
        }
        // The student without a May detail is not in this list: no case documents her, and her
        // refusal is checked by the messages. For the others, 100,000 of February plus ten months
        // of 100,000 make 1,100,000, so a documented April reads 110,000 and an untouched one
        // 100,000.
        for (const char* ci : {"A1", "B1", "C1", "E1"}) {
            const bool documentado = c.documentados.contains(QLatin1String(ci));
            EXPECT_EQ(bitacora(ci), documentado ? 1 : 0) << ci;
            EXPECT_EQ(montos(ci, 4).section(' ', 0, 0), documentado ? "110000" : "100000") << ci;
        }
        EXPECT_EQ(mesesDescuadrados(), 0);
    }
}

// The year of gross 1,650,007 with a payment-type exemption of 99,003 in ten cheques, beside a
// scholarship student whose exemption is spread too; a second run leaves the plan as it is.
TEST_F(DiezChequesTest, ElEjemploYUnBecadoEnDiezChequesYUnaSegundaVezNoCambiaNada)
{
    for (const VentanaDiez& v : kVentanasImpresas) {
        SCOPED_TRACE(v.nombre);
        vacia();
        alumno("A1", "ANA");
        alumno("S1", "SOFIA");
        detalleCon("A1", 2, 150007, 9003);
        for (int mes = 3; mes <= 12; ++mes)
            detalleCon("A1", mes, 150000, 9000);
        ASSERT_EQ(numero("SELECT SUM(monto_tot_cuota) FROM fnza_detalle_mensualidad WHERE run_alu = 'A1'"), 1551004);
        plan("S1", 50000, 100000, 5000, 50000);

        ResultadoCorreccion r = DocumentaDiezCheques(kApoDiez, kAgnoDiez, cn, v.perfil);
        EXPECT_TRUE(r.hecho);
        EXPECT_EQ(textos(r), QStringList());
        // February is emptied and closed, its amounts moving into the ten months. 1,650,007 over
        // ten is 165,000 with 7 left, and 99,003 is 9,900 with 3 left. December takes both
        // remainders, 165,007 less 9,903, which is 155,104, so the year still costs 1,551,004.
        EXPECT_EQ(montos("A1", 2), "0 0 0 0 0 clda");
        for (int mes = 3; mes <= 11; ++mes)
            EXPECT_EQ(montos("A1", mes), "165000 9900 0 155100 0 impg") << mes;
        EXPECT_EQ(montos("A1", 12), "165007 9903 0 155104 0 impg");
        EXPECT_EQ(numero("SELECT SUM(monto_tot_cuota) FROM fnza_detalle_mensualidad WHERE run_alu = 'A1'"), 1551004);
        // 1,050,000 gross, 500,000 scholarship and 50,000 payment type over ten months.
        EXPECT_EQ(montos("S1", 7), "105000 5000 50000 50000 0 impg");
        EXPECT_EQ(montos("S1", 12), "105000 5000 50000 50000 0 impg");
        EXPECT_EQ(mesesDescuadrados(), 0);
        // The month row belongs to the guardian, not to a student, so December adds the nets of
        // both plans: 155,104 and 50,000.
        EXPECT_EQ(numero("SELECT monto_mens FROM fnza_mensualidad WHERE run_apo = ? AND mes = 12", {kApoDiez}),
                  155104 + 50000);
        EXPECT_EQ(bitacora("A1"), 1);
        EXPECT_EQ(bitacora("S1"), 1);

        const QString antes = foto();
        // Pressed again: nothing to write, and the cashier is told so.
        r = DocumentaDiezCheques(kApoDiez, kAgnoDiez, cn, v.perfil);
        EXPECT_FALSE(r.hecho);
        EXPECT_EQ(textos(r), QStringList({"Los planes de estos alumnos ya estaban documentados con 10 cheques y no se "
                                          "modificaron:\nPEREZ ROJAS ANA\nPEREZ ROJAS SOFIA"}));
        // The snapshot includes the number of audit rows, so the repeated run must not log
        // anything either.
        EXPECT_EQ(foto(), antes);
    }
}

// A year of eleven instalments of 145,000 with a discount of 10,000 each and a payment-type exemption
// (1,485,000): in ten cheques the discount is spread with the rest and the year still costs 1,485,000.
// A year whose February carries more exemption than fee cannot be spread without changing what it
// costs: the student is named with both sums and his plan is left as it is.
TEST_F(DiezChequesTest, LosDescuentosSeRepartenYUnAnnoQueNoCuadraSeRechaza)
{
    // Same steps as detalleCon, with a discount added and the payment-type exemption fixed at 5000
    // for the months from March and 0 for February.
    const auto conDescuento = [&](const QString& ci, int mes, qint64 total, qint64 descuento) {
        const Folio f = crear_folio_dtll(ci, kApoDiez, mes == 2 ? "ct00" : "esco", "QRB001", mes, kAgnoDiez, cn);
        MontosDetalle m;
        m.total = Pesos(total);
        m.exencionDescuento = Pesos(descuento);
        m.exencionTipoPago = Pesos(mes == 2 ? 0 : 5000);
        EXPECT_TRUE(fijar_montos_detalle(cn, f, m).valor);
    };
    const auto anno = [&](const char* ci) {
        return numero("SELECT SUM(monto_tot_cuota) FROM fnza_detalle_mensualidad WHERE run_alu = ?",
                      {QString::fromLatin1(ci)});
    };
    const auto descuento = [&](const char* ci, int mes) {
        return texto("SELECT CONCAT_WS(' ', monto_total, monto_exen_desc, monto_tot_cuota) FROM fnza_detalle_mensualidad "
                     "WHERE run_alu = ? AND mes = ?",
                     {QString::fromLatin1(ci), mes});
    };
    for (const VentanaDiez& v : kVentanasImpresas) {
        SCOPED_TRACE(v.nombre);
        vacia();
        alumno("A1", "ANA");
        alumno("B1", "BETO");
        conDescuento("A1", 2, 145000, 10000);
        // February nets 0, not minus 50,000, so the year costs ten times 135,000: 1,350,000.
        // Spread in ten, the gross of 1,600,000 less 250,000 of discount and 50,000 of payment
        // type gives 1,300,000. The sums differ, and the plan is refused.
        conDescuento("B1", 2, 100000, 150000);  // its net stays 0: the exemption above its fee
        for (int mes = 3; mes <= 12; ++mes) {
            conDescuento("A1", mes, 150000, 10000);
            conDescuento("B1", mes, 150000, 10000);
        }
        ASSERT_EQ(anno("A1"), 1485000);
        const qint64 beto = anno("B1");
        const QString betoAntes = descuento("B1", 7);

        const ResultadoCorreccion r = DocumentaDiezCheques(kApoDiez, kAgnoDiez, cn, v.perfil);
        // Refusing one student does not stop the guardian's run: the other is documented in the
        // same call, and the result still counts as done.
        EXPECT_TRUE(r.hecho);
        EXPECT_EQ(anno("A1"), 1485000);
        EXPECT_EQ(descuento("A1", 2), "0 0 0");
        // The gross of 1,645,000 gives 164,500 a month and the discount of 110,000 gives 11,000;
        // with 5,000 of payment type the net is 148,500, ten times which is 1,485,000.
        EXPECT_EQ(descuento("A1", 7), "164500 11000 148500");
        EXPECT_EQ(bitacora("A1"), 1);

        EXPECT_EQ(anno("B1"), beto);
        EXPECT_EQ(descuento("B1", 7), betoAntes);
        EXPECT_EQ(bitacora("B1"), 0);
        EXPECT_EQ(textos(r), QStringList({QStringLiteral("El plan del alumno PEREZ ROJAS BETO no se documentó con 10 "
                                                         "cheques: las diez cuotas sumarían 1.300.000 y el año suma "
                                                         "1.350.000 (sus exenciones no se pueden repartir en diez sin "
                                                         "cambiar lo que paga).")}));
        EXPECT_EQ(mesesDescuadrados(), 0);
    }
}

// Two cheque payers: a failure at any write, the second student's audit row included, leaves the
// guardian as he was, the first student too.
TEST_F(DiezChequesTest, UnaFallaAMitadDelApoderadoNoDejaNada)
{
    alumno("A1", "ANA");
    alumno("B1", "BETO");
    plan("A1", 134567, 110000, 5000);
    plan("B1", 134567, 110000, 5000);
    const QString antes = foto();
    // The triggers fail at three kinds of write: the second student's last detail, a month row,
    // and his audit row. By the last of them the first student's writes are expected to have been
    // made already, which is what gives the rollback something to undo.
    const char* disparadores[] = {
        "BEFORE UPDATE ON fnza_detalle_mensualidad FOR EACH ROW BEGIN IF NEW.run_alu = 'B1' AND NEW.mes = 12 THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END",
        "BEFORE UPDATE ON fnza_mensualidad FOR EACH ROW BEGIN IF NEW.mes = 9 THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END",
        "BEFORE INSERT ON fnza_historico_log FOR EACH ROW BEGIN IF NEW.ci_alu = 'B1' THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END",
    };
    for (const VentanaDiez& v : kVentanasImpresas) {
        for (const char* d : disparadores) {
            SCOPED_TRACE(std::string(v.nombre) + ": " + d);
            cn.execute(QStringLiteral("CREATE TRIGGER falla ") + QLatin1String(d));
            EXPECT_THROW(DocumentaDiezCheques(kApoDiez, kAgnoDiez, cn, v.perfil), platform::DbError);
            // In MySQL and MariaDB, DROP TRIGGER commits any open transaction. Had the failed call
            // left partial writes open, they would be kept here and the snapshot below would show
            // them.
            cn.execute("DROP TRIGGER falla");
            EXPECT_EQ(foto(), antes);
        }
    }
    // With the triggers gone the same call succeeds on the same data, which was never refilled
    // between rounds. This shows that the failures came from the triggers and left nothing behind
    // that blocks a later run.
    EXPECT_TRUE(DocumentaDiezCheques(kApoDiez, kAgnoDiez, cn, kDiezChequesImpresa).hecho);
    EXPECT_EQ(bitacora("A1") + bitacora("B1"), 2);
}

// Another desk acts on the first student between the choice and the lock: he is left as the other
// desk left him and named once the run ends; the second student is documented.
TEST_F(DiezChequesTest, LoQueOtraEstacionCambiaAntesDelBloqueoSeOmiteYSeNombra)
{
    struct Caso {
        const char* nombre;
        PerfilDiezCheques perfil;
        std::function<void(platform::Connection&)> otra;
        const char* motivo;
        const char* marzoA1;  // A1's March afterwards
    };
    // Folios are looked up when the other desk acts and not beforehand, because each case clears
    // the tables and creates new details.
    const auto folio = [this](int mes) {
        return numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' AND mes = ?", {mes});
    };
    // A part-paid March does not bar a student from the printed window when it is there from the
    // start. Here it does, because his plan no longer matches what was read before the lock. The
    // other cases break the window's own test or the link to the guardian, and each gives its own
    // reason.
    const Caso casos[] = {
        {"marzo abonado", kDiezChequesImpresa,
         [&](platform::Connection& o) { ASSERT_TRUE(abonar_detalle(folio(3), Pesos(50000), QDate(kAgnoDiez, 3, 1), o).valor); },
         "fue modificado o abonado", "110000 5000 0 105000 50000 abon"},
        {"febrero abonado", kDiezChequesQuenal,
         [&](platform::Connection& o) { ASSERT_TRUE(abonar_detalle(folio(2), Pesos(1000), QDate(kAgnoDiez, 2, 1), o).valor); },
         "ya no cumple las condiciones", "110000 5000 0 105000 0 impg"},
        {"ya no paga con cheques", kDiezChequesImpresa,
         [](platform::Connection& o) { o.execute("UPDATE matriculas SET ind_cheq = '0' WHERE ci_alu = 'A1'"); },
         "ya no cumple las condiciones", "110000 5000 0 105000 0 impg"},
        {"ya no es del apoderado", kDiezChequesImpresa,
         [](platform::Connection& o) { o.execute("UPDATE apo_x_alu SET rut_apo = '9999999-9' WHERE ci_alu = 'A1'"); },
         "ya no figura como alumno del apoderado", "110000 5000 0 105000 0 impg"},
        {"mayo sin exencion", kDiezChequesQuenal,
         [](platform::Connection& o) {
             // Exemption and net change together so that the detail stays consistent in itself.
             // The month row is not touched here, yet the check at the end of the case expects it
             // to agree with its details once the run is over.
             o.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_tipo_pago = 0, monto_tot_cuota = 110000 "
                       "WHERE run_alu = 'A1' AND mes = 5");
         },
         "ya no cumple las condiciones", "110000 5000 0 105000 0 impg"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vacia();
        alumno("A1", "ANA");
        alumno("B1", "BETO");
        plan("A1", 134567, 110000, 5000);
        plan("B1", 134567, 110000, 5000);
        auto otra = db.openAnother();
        bool actuo = false;
        // The hook runs the other desk's change on its own connection, after the students are
        // chosen and before their rows are locked. It captures the loop's variables by reference,
        // so it is removed straight after the call, ahead of the ASSERTs that could leave the test
        // early.
        setEntreLecturaYBloqueoParaPruebas([&] {
            c.otra(*otra);
            actuo = true;
        });
        const ResultadoCorreccion r = DocumentaDiezCheques(kApoDiez, kAgnoDiez, cn, c.perfil);
        setEntreLecturaYBloqueoParaPruebas(nullptr);
        // If the hook had not run, the case would prove nothing about the gap between choice and
        // lock. The size is asserted below for a similar reason: the first message is indexed
        // right after.
        ASSERT_TRUE(actuo);
        EXPECT_TRUE(r.hecho);
        ASSERT_EQ(r.avisos.mensajes.size(), 1u);
        EXPECT_TRUE(r.avisos.mensajes[0].text.startsWith("No se documentaron con 10 cheques")) << r.avisos.mensajes[0].text.toStdString();
        EXPECT_TRUE(r.avisos.mensajes[0].text.contains("PEREZ ROJAS ANA")) << r.avisos.mensajes[0].text.toStdString();
        EXPECT_TRUE(r.avisos.mensajes[0].text.contains(QLatin1String(c.motivo))) << r.avisos.mensajes[0].text.toStdString();
        EXPECT_FALSE(r.avisos.mensajes[0].text.contains("BETO"));
        EXPECT_EQ(montos("A1", 3), c.marzoA1);
        EXPECT_EQ(montos("A1", 2).section(' ', 0, 0), "134567");
        EXPECT_EQ(bitacora("A1"), 0);
        // 134,567 plus 1,100,000 is 1,234,567, so each month gets 123,456 gross; less 5,000 of
        // payment type that is 118,456, and the 7 left over goes to December.
        EXPECT_EQ(montos("B1", 3), "123456 5000 0 118456 0 impg");
        EXPECT_EQ(bitacora("B1"), 1);
        EXPECT_EQ(mesesDescuadrados(), 0);
    }
}

// The demo's families at QRK001 and QRG001, switched in as scripts/run does: each window documents
// its cheque payers and refuses the others, the books still add up, and both 2009 guardians are in
// the early-enrolment group.
TEST(DiezChequesDemo, LasFamiliasDeQuenalYDeLaVentanaImpresa)
{
    test::TestDatabase db;
    db.loadDemoData({"common", "catalogs"});
    platform::Connection& cn = db.connection();
    for (const char* campus : {"QRK001", "QRG001"}) {
        // The campus travels to the script in a session variable, so it must be set on the same
        // connection and before the script runs. Both campuses are loaded into one database, and
        // the checks at the end read them together.
        cn.execute("SET @campus = ?", {QString::fromLatin1(campus)});
        test::runSqlFile(cn, test::sourceDir() + "/db/demo/campus/cambio.sql");
        for (const char* archivo : {"pago_mensualidades.sql", "plan_cambios.sql"})
            test::runSqlFile(cn, test::sourceDir() + "/db/demo/" + QString::fromLatin1(campus).toLower() + "/" + archivo);
    }
    // The login state is global and this test has no fixture to restore it, so a copy is kept and
    // put back once the windows have run.
    const common::LoginState previo = common::loginState();
    common::loginState().AccesoFinanzas = true;
    struct Caso {
        const char* rutApo;
        PerfilDiezCheques perfil;
        QStringList documentados, rechazos;
    };
    const QString largo = QStringLiteral(" no cuenta con tipo de pago cheques o tiene cancelado febrero o algun mes del arancel");
    const Caso casos[] = {
        {"17333444-3", kDiezChequesQuenal, {"24555001-4", "24555004-9"},
         {"El alumno RIQUELME ALVEAR CATALINA PAZ" + largo, "El alumno RIQUELME ALVEAR DIEGO ALONSO" + largo}},
        {"17555666-4", kDiezChequesImpresa, {"24777001-1", "24777003-8"},
         {"El alumno SOLAR BARRAZA ISIDORA BELÉN no cuenta con tipo de pago cheques"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rutApo);
        const ResultadoCorreccion r = DocumentaDiezCheques(QString::fromLatin1(c.rutApo), 2026, cn, c.perfil);
        EXPECT_TRUE(r.hecho);
        QStringList textos;
        for (const auto& m : r.avisos.mensajes)
            textos << m.text;
        EXPECT_EQ(textos, c.rechazos);
        // The ids are joined in ascending order, so the lists in the cases must be written in that
        // order too.
        EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(ci_alu ORDER BY ci_alu) FROM fnza_historico_log WHERE run_apo = ? "
                            "AND accion = 'Recalcular 10 cuotas'",
                            {QString::fromLatin1(c.rutApo)})
                      .toString(),
                  c.documentados.join(QLatin1Char(',')));
    }
    // Benjamín: 1,685,007 and 75,000 in ten; Amanda's scholarship spread; Matías's March keeps its payment.
    const auto detalle = [&](const char* ci, int mes) {
        return cn.scalar("SELECT CONCAT_WS(' ', monto_total, monto_exen_tipo_pago, monto_exen_bca, monto_tot_cuota, "
                         "monto_abono, estado_dtll) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = 2026 "
                         "AND mes = ?",
                         {QString::fromLatin1(ci), mes})
            .toString();
    };
    // 1,685,007 over ten leaves 7 for December, while 75,000 divides evenly into 7,500, so only
    // the gross and the net differ between March and December.
    EXPECT_EQ(detalle("24555001-4", 3), "168500 7500 0 161000 0 impg");
    EXPECT_EQ(detalle("24555001-4", 12), "168507 7500 0 161007 0 impg");
    EXPECT_EQ(detalle("24777003-8", 7), "157500 6000 70000 81500 0 impg");
    // The net of the part-paid March becomes 151,500 and its 134,000 stays credited, so 17,500 is
    // still owed and the state remains abon.
    EXPECT_EQ(detalle("24777001-1", 3), "157500 6000 0 151500 134000 abon");
    common::loginState() = previo;

    using namespace test;
    for (const Revision& r : {RevisaAbonosContraMovimientos(cn), RevisaMesesContraDetalles(cn), RevisaDetallesConSuMes(cn),
                              RevisaBoletasCompletas(cn), RevisaFoliosUnicos(cn)})
        EXPECT_TRUE(r.ok()) << r.nombre.toStdString() << ": " << r.fallas.join("; ").toStdString();
    EXPECT_EQ(GrupoMatriculaAnticipada("16444555-0", true, cn).size(), 1u);
    EXPECT_EQ(GrupoMatriculaAnticipada("16999000-K", true, cn).size(), 1u);
    const QStringList generables = ApoderadosGeneraCincoPorCiento(cn);
    // Only membership is checked, so further guardians in the demo data do not break this.
    EXPECT_TRUE(generables.contains("16444555-0") && generables.contains("16999000-K")) << generables.join(' ').toStdString();
}
