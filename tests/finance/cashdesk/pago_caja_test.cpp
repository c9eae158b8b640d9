// What the payment windows read: the guardian search (namesakes apart, each with its RUT), the
// documents of a fee detail and the student's discount breakdown, on the private MariaDB; and the
// statements a student pick sends, the same for a short and a long ledger.

#include "finance/cashdesk/pago_caja.h"

#include "common/anchos.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/plan_apoderado.h"
#include "finance/shared/error_finanzas.h"
#include "testkit/cuenta_sentencias.h"

#include <QDate>

namespace kalmeo::finance {
namespace {

using test::CuentaSentencias;

// Every fee detail and receipt the helpers write carries this campus and year, and the tests pass
// the same pair to the reads, so changing one value moves both sides together.
const QString kColegioLect = QStringLiteral("QRB001");
constexpr int kAnnoLect = 2025;

// The helpers write rows with plain SQL over `cn`, the connection the reads are then called on. A
// test builds guardian, fee detail, receipt and cheque or note in that order, because each step
// needs the folio returned by the one before.
class LecturasCajaTest : public test::FinanzasTest {
protected:
    void apoderado(const QString& rut, const QString& ape1, const QString& ape2, const QString& noms,
                   const QString& conv = QStringLiteral("N"))
    {
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cod_conv) VALUES (?, ?, ?, ?, ?)",
                   {rut, ape1, ape2, noms, conv});
    }
    // A fee detail of the year on the campus, with its month row: the guardian has a plan.
    Folio cuota(const QString& alu, const QString& apo, int mes = 3, const QString& concepto = QStringLiteral("esco"),
                qint64 neto = 100000)
    {
        return detalle(alu, apo, concepto, mes, neto, kColegioLect, kAnnoLect);
    }
    struct BoletaLect {
        qint64 folio;
        qint64 mvto;
    };
    // One receipt takes three rows: the receipt, its payment movement, and the link tying both to
    // the fee detail. `estado` sets only the receipt's state; the movement is 'aprb' in every
    // case, so a voided receipt here still has an approved payment behind it.
    BoletaLect boleta(Folio dtll, qint64 fisico, const QString& apo, const QString& tipoPago,
                      const QString& estado = QStringLiteral("aprb"), qint64 monto = 10000)
    {
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, fecha_pago, estado_blta, tipo_doc) "
                   "VALUES (?, ?, ?, '2025-03-05', ?, 'blta')",
                   {fisico, kColegioLect, apo, estado});
        // LAST_INSERT_ID() gives the latest generated key of this connection, so it has to be read
        // before the movement insert below replaces it.
        const qint64 b = numero("SELECT LAST_INSERT_ID()");
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, tipo_pago, monto_pago, estado_pago) "
                   "VALUES (?, '2025-03-05', ?, ?, 'aprb')",
                   {dtll, tipoPago, monto});
        const qint64 m = numero("SELECT LAST_INSERT_ID()");
        cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, ?)", {b, dtll, m});
        return {b, m};
    }
    // The cheque hangs from the payment movement, not from the receipt, so callers pass `mvto`.
    // The second insert takes the cheque's folio from LAST_INSERT_ID(), so no other insert may
    // come between the two.
    void cheque(qint64 mvto, const QString& estado)
    {
        cn.execute("INSERT INTO fnza_cheques_recibidos (estado_chq) VALUES (?)", {estado});
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto) VALUES (LAST_INSERT_ID(), ?)", {mvto});
    }
    // `blta` is the receipt's generated folio, while `fisico` is the number printed on the note
    // itself. `nulo` marks the note's detail line; the header stays 'aprb' even for a void note.
    void nota(Folio dtll, qint64 blta, qint64 fisico, const QString& apo, const QString& nulo = QStringLiteral("NO"))
    {
        cn.execute("INSERT INTO fnza_ntcr (fecha_ntcr, run_apo, folio_fisico_ntcr, tipo_pago, colegio, estado_ntcr) "
                   "VALUES ('2025-03-20', ?, ?, 'ctdo', ?, 'aprb')",
                   {apo, fisico, kColegioLect});
        cn.execute("INSERT INTO fnza_detalle_ntcr (folio_ntcr, blta_rel, monto_pago, folio_dtll_rel, nulo) "
                   "VALUES (LAST_INSERT_ID(), ?, 2000, ?, ?)",
                   {blta, dtll, nulo});
    }
    // One text per document, in the order returned, so a single comparison checks fields and
    // sorting together. A document without cheque state ends in a bare '|'. `codEstadoCheque` is
    // not included and needs its own check.
    static QStringList renglones(const DocumentosDetalleCaja& d)
    {
        QStringList r;
        for (const DocumentoCaja& x : d.filas)
            r << QStringList{x.tipo, x.folio, x.fecha.toString(Qt::ISODate), x.monto.texto(), x.formaPago, x.estado,
                             x.rutApo, x.estadoCheque}
                     .join(QLatin1Char('|'));
        return r;
    }
};

TEST_F(LecturasCajaTest, NamesakesWithAPlanAreListedEachWithItsRutAndPercentMatchesItself)
{
    // Three guardians of one name: the lowest RUT has no plan, so picking "the first guardian of
    // that name" would load him.
    apoderado("10000000-1", "PEREZ", "SOTO", "JUAN");
    // Inserted before the lower RUT 20000000-2, so the expected ascending order of the namesakes
    // cannot come from insertion order.
    apoderado("30000000-3", "PEREZ", "SOTO", "JUAN");
    apoderado("20000000-2", "PEREZ", "SOTO", "JUAN");
    // These two surnames hold the LIKE wildcards as real characters. If the typed text were not
    // escaped, "PE%" would also bring PEREZ and "PE_" would bring all the surnames beginning with
    // PE.
    apoderado("40000000-4", "PE%EZ", "LARA", "ANA");
    apoderado("50000000-5", "PE_EZ", "LARA", "EVA");
    // Blanks inside a surname, and a name whose surnames together read the same.
    apoderado("60000000-6", "DE LA FUENTE", "ROJAS", "IVAN");
    apoderado("70000000-7", "DE", "LA FUENTE", "OLGA");
    // The fee detail is what gives a guardian a plan. 10000000-1 is left out on purpose, and each
    // of the others gets a student of its own.
    for (const char* apo : {"30000000-3", "20000000-2", "40000000-4", "50000000-5", "60000000-6", "70000000-7"})
        cuota(QStringLiteral("A-") + QLatin1String(apo), QLatin1String(apo));

    const auto texto = [](const ApoderadosHallados& h) {
        QStringList r;
        for (const ApoderadoHallado& a : h)
            r << a.nombre + QLatin1Char('=') + a.rut;
        return r;
    };
    struct Caso {
        const char* tecleado;
        bool porRut;
        QStringList esperado;
    };
    // Name searches match from the start of the joined name: "DE LA F" finds both "DE LA FUENTE" +
    // "ROJAS" and "DE" + "LA FUENTE", while adding " R" leaves only the first. RUT "1" is empty
    // because the only RUT with that digit has no plan, and an empty RUT lists everyone with a
    // plan in RUT order.
    const Caso casos[] = {
        {"PEREZ S", false, {"PEREZ SOTO JUAN=20000000-2", "PEREZ SOTO JUAN=30000000-3"}},
        {"PE%", false, {"PE%EZ LARA ANA=40000000-4"}},
        {"PE_", false, {"PE_EZ LARA EVA=50000000-5"}},
        {"PE", false,
         {"PE%EZ LARA ANA=40000000-4", "PEREZ SOTO JUAN=20000000-2", "PEREZ SOTO JUAN=30000000-3",
          "PE_EZ LARA EVA=50000000-5"}},
        {"DE LA F", false, {"DE LA FUENTE OLGA=70000000-7", "DE LA FUENTE ROJAS IVAN=60000000-6"}},
        {"DE LA FUENTE R", false, {"DE LA FUENTE ROJAS IVAN=60000000-6"}},
        {"1", true, {}},
        {"%", true, {}},
        {"", true,
         {"PEREZ SOTO JUAN=20000000-2", "PEREZ SOTO JUAN=30000000-3", "PE%EZ LARA ANA=40000000-4",
          "PE_EZ LARA EVA=50000000-5", "DE LA FUENTE ROJAS IVAN=60000000-6", "DE LA FUENTE OLGA=70000000-7"}},
    };
    for (const Caso& c : casos) {
        const QString t = QString::fromUtf8(c.tecleado);
        EXPECT_EQ(texto(c.porRut ? BuscaApoderadosPorRut(t, cn) : BuscaApoderadosPorNombre(t, cn)), c.esperado)
            << c.tecleado;
    }
}

TEST_F(LecturasCajaTest, TheSearchBoxesTakeWhatTheGuardiansColumnsHold)
{
    const auto ancho = [&](const char* columna) {
        return common::AnchoColumna(QStringLiteral("apoderados"), QLatin1String(columna), cn).caracteres;
    };
    // The two added ones are the blanks that join surnames and names, as in "PEREZ SOTO JUAN".
    // Widening one of the columns without the constant makes this fail.
    EXPECT_EQ(kLargoNombreApoderado, ancho("ape1_apo") + 1 + ancho("ape2_apo") + 1 + ancho("noms_apo"));
    EXPECT_EQ(kLargoRutApoderado, ancho("rut_apo"));
}

TEST_F(LecturasCajaTest, TheMonthInformationListsTheDetailsLiveDocumentsWithTheirCheques)
{
    apoderado("12345678-5", "PEREZ", "SOTO", "JUAN");
    const Folio f = cuota("22222222-2", "12345678-5");
    // Same student and guardian, but April: receipt 128 is hung from it and must not show among
    // March's documents.
    const Folio otra = cuota("22222222-2", "12345678-5", 4);
    const BoletaLect efectivo = boleta(f, 123, "12345678-5", "ctdo", "aprb", 15000);
    const BoletaLect protestado = boleta(f, 124, "12345678-5", "chqe");
    cheque(protestado.mvto, "prto");
    boleta(f, 125, " 12345678-5 ", "chqe");  // no cheque linked; the RUT with blanks is the same guardian
    // This receipt and the next are not live: neither 'nula' nor 'devo' may reach the list,
    // although their payments are approved.
    boleta(f, 126, "12345678-5", "ctdo", "nula");
    boleta(f, 127, "12345678-5", "ctdo", "devo");
    boleta(otra, 128, "12345678-5", "ctdo");
    // Tied to receipt 123, so it is expected right after it, ahead of receipt 124, despite its
    // later date. Note 8 below differs only in being void and must be missing.
    nota(f, efectivo.folio, 7, "12345678-5");
    nota(f, efectivo.folio, 8, "12345678-5", "SI");

    const DocumentosDetalleCaja propios = DocumentosDetalle(f, "12345678-5", cn);
    // Folios are padded to seven digits, 123 becoming 0000123. A cheque payment with no cheque
    // linked reads "Sin Reg.", whereas a cash one leaves that field empty. The RUT comes out as
    // stored, blanks included.
    EXPECT_EQ(renglones(propios),
              (QStringList{"Boleta|0000123|2025-03-05|15000|Contado|Aprobado|12345678-5|",
                           "N. Crédito|0000007|2025-03-20|2000|Contado|Aprobado|12345678-5|",
                           "Boleta|0000124|2025-03-05|10000|Cheques|Aprobado|12345678-5|Protestado",
                           "Boleta|0000125|2025-03-05|10000|Cheques|Aprobado| 12345678-5 |Sin Reg."}));
    EXPECT_FALSE(propios.otroApoderado);
    EXPECT_EQ(propios.filas[2].codEstadoCheque, "prto");

    // A receipt of another guardian, its folio longer than seven digits.
    boleta(f, 12345678, "99999999-9", "ctdo");
    const DocumentosDetalleCaja conOtro = DocumentosDetalle(f, "12345678-5", cn);
    // An assertion that stops the test, since back() on an empty list below would be undefined.
    // Five is the four earlier documents plus the new receipt.
    ASSERT_EQ(conOtro.filas.size(), 5u);
    EXPECT_EQ(conOtro.filas.back().folio, "12345678");
    EXPECT_TRUE(conOtro.otroApoderado);
    EXPECT_TRUE(DocumentosDetalle(0, "12345678-5", cn).filas.empty());
}

TEST_F(LecturasCajaTest, JoinedDescriptionsKeepTheTranslatorsRule)
{
    // A code without a row in its table shows as itself; a NULL description is the translator's
    // error 94, as one look-up a row gave it.
    const Folio f = cuota("22222222-2", "12345678-5");
    // 'zzzz' has no row in the state table, so the join must keep the detail and fall back to the
    // code; an inner join would drop the line.
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'zzzz' WHERE folio_dtll = ?", {f});
    const auto filas = DetallesAlumno("22222222-2", kAnnoLect, kColegioLect, cn);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].descEstado, "zzzz");
    EXPECT_EQ(filas[0].descConcepto, "Mensualidad");
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'impg' WHERE folio_dtll = ?", {f});
    EXPECT_EQ(DetallesAlumno("22222222-2", kAnnoLect, kColegioLect, cn)[0].descEstado, "Impaga");
    cn.execute("UPDATE fnza_cod_concepto_dtll SET descripcion = NULL WHERE concepto = 'esco'");
    // Caught by hand rather than with EXPECT_THROW because the number and origin of the error
    // matter too: the origin has to name the concept translator, not the state one.
    try {
        DetallesAlumno("22222222-2", kAnnoLect, kColegioLect, cn);
        ADD_FAILURE() << "a NULL description was shown";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.numero(), kErrorNulo);
        EXPECT_EQ(e.origen(), "Mod_Funciones_Fnzas.TraduceConceptoDtll");
    }
}

// One student per case, with the rows that decide the breakdown.
struct CasoDescuento {
    // The cases use designated initializers, so they must name these fields in the order declared
    // here.
    const char* nombre;
    int beca = 0, mbeca = 0;        // enrolment flags
    qint64 abrilTotal = 100000;     // April's gross
    qint64 hermano = 0, tipoPago = 0;  // April's exemptions
    qint64 becaMarzo = 0;           // March's scholarship exemption (gross 100,000)
    const char* codConv = "N";
    // Zero and -1 differ: 0 still writes the enrolment fee row, with no exemption on it, while -1
    // writes no row at all.
    qint64 ct00Conv = -1;           // the enrolment fee's agreement exemption (gross 100,000); -1 none
    const char* jardin = nullptr;
    const char* motivo = nullptr;   // an adjustment of 1,000 on March with this reason
    QStringList esperado;
};

TEST_F(LecturasCajaTest, TheDiscountBreakdownShowsTheRowsItsConditionsGive)
{
    cn.execute("INSERT INTO convenios (cod_conv, des_conv) VALUES (4, 'CONVENIO EMPRESA'), (3, 'CONVENIO MUNICIPAL')");
    // Halves round to the even number: 23.5 gives 24, 26.5 gives 26 and 22.5 gives 22. The first
    // two still show as 25%, the last shows nothing. Agreement lines print a percentage that goes
    // with the code, not the share exempted: 5,000 of 100,000 is 5%, yet "04" shows 20% and "3"
    // shows 30%.
    const CasoDescuento casos[] = {
        {.nombre = "sibling 23.5 % rounds to 24", .hermano = 23500, .esperado = {"HERMANO|25%|"}},
        {.nombre = "sibling 26.5 % rounds to 26", .hermano = 26500, .esperado = {"HERMANO|25%|"}},
        {.nombre = "sibling 22.5 % rounds to 22", .hermano = 22500, .esperado = {}},
        {.nombre = "sibling 50 %", .hermano = 50000, .esperado = {}},
        {.nombre = "April without gross", .abrilTotal = 0, .hermano = 25000, .tipoPago = 1000, .codConv = "04",
         .esperado = {}},
        {.nombre = "agreement 04", .tipoPago = 5000, .codConv = "04", .esperado = {"CONVENIO EMPRESA|20%|"}},
        {.nombre = "agreement 3", .tipoPago = 5000, .codConv = "3", .esperado = {"CONVENIO MUNICIPAL|30%|"}},
        {.nombre = "agreement without payment-type exemption", .codConv = "04", .esperado = {}},
        {.nombre = "both flags, 100 %", .beca = 1, .mbeca = 1, .becaMarzo = 100000,
         .esperado = {"BECA|100%|", "BECA|50%|"}},
        {.nombre = "half flag, 50 %", .mbeca = 1, .becaMarzo = 50000, .esperado = {"BECA|50%|"}},
        {.nombre = "half flag, 47 %", .mbeca = 1, .becaMarzo = 47000, .esperado = {}},
        {.nombre = "full flag, 99.4 % is not 100", .beca = 1, .becaMarzo = 99400, .esperado = {}},
        {.nombre = "kindergarten, a small agreement share", .ct00Conv = 400, .jardin = "JARDIN LOS PECES",
         .esperado = {"CONVENIO JARDIN|100%|En cuota cero"}},
        {.nombre = "kindergarten without agreement share", .ct00Conv = 0, .jardin = "JARDIN LOS PECES", .esperado = {}},
        {.nombre = "agreement share without kindergarten", .ct00Conv = 50000, .esperado = {}},
        {.nombre = "adjustment", .motivo = "ERROR DE DIGITACION", .esperado = {"AJUSTE||ERROR DE DIGITACION"}},
    };
    int n = 0;
    for (const CasoDescuento& c : casos) {
        // A fresh student and guardian per case, D1 with P1 and so on, keeps one case's rows out
        // of the next one's breakdown.
        const QString alu = QStringLiteral("D%1").arg(++n);
        const QString apo = QStringLiteral("P%1").arg(n);
        apoderado(apo, "APE", "APE", alu, QString::fromLatin1(c.codConv));
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, ind_beca, ind_mbeca, activo_alu, fec_mat) "
                   "VALUES (?, ?, ?, ?, 'SI', '2025-01-10')",
                   {alu, kAnnoLect, QString::number(c.beca), QString::number(c.mbeca)});
        const Folio marzo = cuota(alu, apo, 3);
        const Folio abril = cuota(alu, apo, 4);
        // Sibling and agreement lines are read from April. With `abrilTotal` 0 there is no gross
        // to take a share of, and neither line may appear.
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total = ?, monto_exen_hno = ?, monto_exen_tipo_pago = ? "
                   "WHERE folio_dtll = ?",
                   {c.abrilTotal, c.hermano, c.tipoPago, abril});
        // Scholarship and adjustment sit on March. The scholarship share must reach its flag's
        // figure: 99,400 of 100,000 gives no 100% line, and 47,000 gives no 50% line.
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_bca = ?, monto_exen_desc = ?, motivo_ajuste = ? "
                   "WHERE folio_dtll = ?",
                   {c.becaMarzo, c.motivo ? 1000 : 0, QString::fromUtf8(c.motivo ? c.motivo : ""), marzo});
        // The kindergarten line needs both this exemption and the row inserted below. Its size
        // does not matter: 400 of 100,000 is 0.4%, and the line still reads 100%.
        if (c.ct00Conv >= 0) {
            const Folio ct00 = cuota(alu, apo, 2, QStringLiteral("ct00"));
            cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_conv = ? WHERE folio_dtll = ?", {c.ct00Conv, ct00});
        }
        if (c.jardin)
            cn.execute("INSERT INTO fnza_convenio_jardin (run_alu, agno, jardin) VALUES (?, ?, ?)",
                       {alu, kAnnoLect, QString::fromUtf8(c.jardin)});
        QStringList filas;
        for (const DescuentoCaja& d : DescuentosAlumno(alu, apo, kAnnoLect, cn))
            filas << d.nombre + QLatin1Char('|') + d.porcentaje + QLatin1Char('|') + d.nota;
        EXPECT_EQ(filas, c.esperado) << c.nombre;
    }
    EXPECT_TRUE(DescuentosAlumno(QString(), "P1", kAnnoLect, cn).empty());
}

TEST_F(LecturasCajaTest, AStudentPickSendsTheSameFewStatementsForAShortAndALongLedgerWithTheFolioBound)
{
    apoderado("12345678-5", "PEREZ", "SOTO", "JUAN");
    // Starts the folios at a long, distinctive number. With a folio such as 1, the search for it
    // in the statement texts could match an unrelated digit.
    cn.execute("ALTER TABLE fnza_detalle_mensualidad AUTO_INCREMENT = 7340033");
    // Runs the three reads of a student pick under one counter, which is created first so that the
    // inserts preparing the ledger are not counted.
    const auto pick = [&](const QString& alu, Folio actual) {
        CuentaSentencias cuenta(&cn);
        const auto filas = DetallesAlumno(alu, kAnnoLect, kColegioLect, cn);
        DocumentosDetalle(actual, "12345678-5", cn);
        DescuentosAlumno(alu, "12345678-5", kAnnoLect, cn);
        for (const QString& t : cuenta.textos())
            EXPECT_FALSE(t.contains(QString::number(actual))) << "the folio is written into " << t.toStdString();
        return std::pair{cuenta.cuantas(), filas.size()};
    };
    const Folio corto = cuota("C1", "12345678-5");
    boleta(corto, 1, "12345678-5", "ctdo");
    Folio largo = 0;
    for (int mes = 1; mes <= 12; ++mes) {
        const Folio f = cuota("L1", "12345678-5", mes, mes == 1 ? QStringLiteral("ct00") : QStringLiteral("esco"));
        // Keeps the first folio, the 'ct00' detail of month 1; 0 means none taken yet.
        largo = largo ? largo : f;
    }
    for (int i = 0; i < 8; ++i) {
        // Mixes the rows that could tempt a look-up per document: over the eight receipts, 0, 3
        // and 6 are 'tcre' and the other five carry a cheque, with the guardian alternating.
        const BoletaLect b = boleta(largo, 100 + i, i % 2 ? "12345678-5" : "99999999-9", i % 3 ? "chqe" : "tcre");
        if (i % 3)
            cheque(b.mvto, i % 2 ? "prto" : "acla");
        nota(largo, b.folio, 200 + i, "12345678-5");
    }
    const auto [enCorto, detallesCorto] = pick("C1", corto);
    const auto [enLargo, detallesLargo] = pick("L1", largo);
    EXPECT_EQ(detallesCorto, 1u);
    EXPECT_EQ(detallesLargo, 12u);
    // One detail against twelve, and one receipt against eight with eight notes: a query per row
    // would make these counts differ. The ceiling below also catches statements added equally to
    // both.
    EXPECT_EQ(enCorto, enLargo);
    EXPECT_LE(enLargo, 10);
}

}  // namespace
}  // namespace kalmeo::finance
