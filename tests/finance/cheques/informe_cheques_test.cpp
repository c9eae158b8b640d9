#include "finance/cheques/informe_cheques.h"

#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/test_database.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

const QString kG1 = QStringLiteral("12345678-5");
const QString kG2 = QStringLiteral("9876543-2");
const QString kA1 = QStringLiteral("11111111-1");
const QString kA2 = QStringLiteral("22222222-2");
const QString kA3 = QStringLiteral("33333333-3");

// A year's ledger of three students paid partly by cheque:
// A1 (guardian G1, 2 A EB, pays by cheque): March and April by cheque C1 (portfolio, dated
//   yesterday), May by two cheques C2 (protested yesterday) and C3 (portfolio, tomorrow), June by a
//   cheque payment with no linked cheque, July in cash, the enrolment fee by cheque C4;
// A2 (no applicant row, no guardian, enrolled without class, pays by coupons): March by C5, whose
//   holder shares C1's holder's name under another RUT;
// A3 (guardian G2, 2 B EB, `cont` this year and `cheq` the next): March by C7 of this year, April by
//   C6 dated in January of the next year.
// G1 also has a cheque C8 of the year before, which paid a movement of that year.
class InformeChequesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        agno = cn.scalar("SELECT YEAR(CURRENT_DATE)").toInt();
        fijaDia(cn);
        hoy = cn.scalar("SELECT CURRENT_DATE").toDate();
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), "
                   "('037', 'BANCO SANTANDER')");
        cn.execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens, des_ens, cod_des) "
                   "VALUES ('110', 'Educación General Básica', 'EB')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'ROJAS', 'SOTO', 'ANA'), "
                   "(?, 'DIAZ', '', 'LUIS')",
                   {kG1, kG2});
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                   "(?, 'PEREZ', 'ROJAS', 'TOMAS'), (?, 'DIAZ', 'MORA', 'EVA')",
                   {kA1, kA3});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?), (?, ?, ?)",
                   {kA1, kG1, agno, kA3, kG2, agno});
        matricula(kA1, agno, 2, "A", "ind_cheq");
        matricula(kA2, agno, 3, nullptr, "ind_cup");
        matricula(kA3, agno, 2, "B", "ind_cont");
        matricula(kA3, agno + 1, 3, "B", "ind_cheq");

        const QDate ayer = hoy.addDays(-1), manana = hoy.addDays(1);
        const qint64 c1 = cheque(kG1, "cart", ayer, 50000, "001", "100", "JUAN PEREZ", "5555555-5");
        const qint64 c2 = cheque(kG1, "prto", ayer, 30000, "001", "200", "JUAN PEREZ", "5555555-5");
        const qint64 c3 = cheque(kG1, "cart", manana, 10000, "037", "300", "MARIA SOTO", "7777777-7");
        const qint64 c4 = cheque(kG1, "cart", manana, 90000, "001", "400", "JUAN PEREZ", "5555555-5");
        const qint64 c5 = cheque(QString(), "cart", manana, 25000, "037", "500", "JUAN PEREZ", "6666666-6");
        const qint64 c6 = cheque(kG2, "cart", QDate(agno + 1, 1, 15), 40000, "001", "600", "LUIS DIAZ", "8888888-8");
        const qint64 c7 = cheque(kG2, "cart", manana, 40000, "001", "700", "LUIS DIAZ", "8888888-8");
        const qint64 c8 = cheque(kG1, "clda", QDate(agno - 1, 5, 1), 12000, "001", "800", "JUAN PEREZ", "5555555-5");

        enlaza(pago(kA1, "esco", 3, 25000, "chqe", agno), c1);
        enlaza(pago(kA1, "esco", 4, 25000, "chqe", agno), c1);
        const qint64 mayo = pago(kA1, "esco", 5, 40000, "chqe", agno);
        enlaza(mayo, c2);
        enlaza(mayo, c3);
        pago(kA1, "esco", 6, 35000, "chqe", agno);
        pago(kA1, "esco", 7, 35000, "efec", agno);
        enlaza(pago(kA1, "ct00", 3, 90000, "chqe", agno), c4);
        enlaza(pago(kA2, "esco", 3, 25000, "chqe", agno), c5);
        enlaza(pago(kA3, "esco", 3, 40000, "chqe", agno), c7);
        enlaza(pago(kA3, "esco", 4, 40000, "chqe", agno), c6);
        enlaza(pago(kA1, "esco", 3, 12000, "chqe", agno - 1), c8);
    }

    // The server's day for this session fixed inside the year, so the cheques of "yesterday" and
    // "tomorrow" are this year's whatever day the suite runs (on 31 December "tomorrow" was the next
    // year's, and the report rightly read it so).
    void fijaDia(platform::Connection& c) const
    {
        c.execute("SET timestamp = ?", {QDateTime(QDate(agno, 6, 15), QTime(12, 0)).toSecsSinceEpoch()});
    }

    void matricula(const QString& ci, int anno, int grado, const char* letra, const char* forma)
    {
        const QDate fecha(anno, 1, 10);
        cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, %1) "
                                  "VALUES (?, ?, '110', ?, 'SI', ?, 1)")
                       .arg(QLatin1String(forma)),
                   {ci, anno, grado, fecha});
        if (letra)
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu) "
                       "VALUES (?, ?, '110', ?, ?, ?, 'SI')",
                       {ci, anno, grado, QString::fromLatin1(letra), fecha});
    }
    qint64 cheque(const QString& apo, const char* estado, const QDate& fecha, qint64 monto, const char* banco,
                  const char* numero, const char* titular, const char* rutTitular)
    {
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq, chq_fecha, banco, cta_cte, chq_serie, "
                   "chq_numero, run_titular, nom_titular, tel_titular, monto_chq) "
                   "VALUES (?, ?, ?, ?, ?, '123456', 'A', ?, ?, ?, '2221111', ?)",
                   {apo, fecha.year(), QString::fromLatin1(estado), fecha, QString::fromLatin1(banco),
                    QString::fromLatin1(numero), QString::fromLatin1(rutTitular), QString::fromUtf8(titular), monto});
        return cn.lastInsertId();
    }
    // A fee detail of `mes` paid in full by one approved movement of `tipo`; answers the movement.
    qint64 pago(const QString& alumno, const char* concepto, int mes, qint64 monto, const char* tipo, int anno)
    {
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, fech_venc, monto_total, "
                   "monto_tot_cuota) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {alumno, QString::fromLatin1(concepto), mes, anno, QDate(anno, mes, 5), monto, monto});
        const qint64 dtll = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, tipo_pago, monto_pago, estado_pago) "
                   "VALUES (?, ?, ?, ?, 'aprb')",
                   {dtll, QDate(anno, mes, 1), QString::fromLatin1(tipo), monto});
        const qint64 mvto = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (1, ?, ?)", {dtll, mvto});
        return mvto;
    }
    void enlaza(qint64 mvto, qint64 chq)
    {
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto) SELECT ?, folio_mvto, monto_pago "
                   "FROM fnza_movimientos_mensualidad WHERE folio_mvto = ?",
                   {chq, mvto});
    }

    SeleccionInforme seleccion(OpcionInforme opcion, TipoCheque tipo = TipoCheque::Todos) const
    {
        SeleccionInforme s;
        s.opcion = opcion;
        s.tipo = tipo;
        s.agno = agno;
        return s;
    }
    // "student month cheque", one per row in the table's order.
    static QStringList filasDe(platform::Connection& c)
    {
        QStringList filas;
        const platform::RecordSet rs =
            c.query("SELECT CONCAT_WS(' ', ci_alu, mes, numero_cheque) FROM fnza_informecheques_temp ORDER BY correlativo");
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            filas.append(rs.at(i, 0).toString().trimmed());
        return filas;
    }
    QStringList filas() { return filasDe(cn); }
    QString columnas(const QString& lista, const QString& donde, const platform::Params& valores = {})
    {
        return cn.scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', %1) ORDER BY correlativo SEPARATOR ';') "
                                        "FROM fnza_informecheques_temp WHERE %2")
                             .arg(lista, donde),
                         valores)
            .toString();
    }

    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    QDate hoy;
    int agno = 0;
};

TEST_F(InformeChequesTest, FillListsTheYearsChequePaymentsWithTheirCheques)
{
    crea_tabla_informe(cn);
    llena_tabla_informe(seleccion(OpcionInforme::Todos), {}, cn);
    // Never the enrolment fee nor cash, nor the year before; two rows for May's two cheques, one row
    // without cheque for June; in student and month order.
    EXPECT_EQ(filas(), (QStringList{kA1 + " Marzo A 100", kA1 + " Abril A 100", kA1 + " Mayo A 200", kA1 + " Mayo A 300",
                                    kA1 + " Junio", kA2 + " Marzo A 500", kA3 + " Marzo A 700",
                                    kA3 + " Abril A 600"}));
    EXPECT_EQ(columnas("correlativo", "1"), "1;2;3;4;5;6;7;8");
    // Yesterday's portfolio cheque reads collected; the protested one stays protested.
    EXPECT_EQ(columnas("numero_cheque, estado_chq", "ci_alu = ?", {kA1}),
              "A 100|clda;A 100|clda;A 200|prto;A 300|cart;|");
    // The row without cheque: empty cheque columns, dated by the due date.
    EXPECT_EQ(columnas("monto_chq, run_titular, cta_cte, banco, nom_titular, tel_titular, chq_fecha, asig",
                       "numero_cheque = ''"),
              QStringLiteral("0||||||%1|35000").arg(QDate(agno, 6, 5).toString(Qt::ISODate)));
    EXPECT_EQ(columnas("curso, rut_apo, apoderado, nombres, jornada, banco", "correlativo = 1"),
              "2 A EB|" + kG1 + "|ROJAS SOTO ANA|PEREZ ROJAS TOMAS|nada|BANCO DE CHILE");
    EXPECT_EQ(columnas("curso, rut_apo, apoderado, nombres", "ci_alu = ?", {kA2}), "|||");
    EXPECT_EQ(columnas("curso, apoderado", "correlativo = 7"), "2 B EB|DIAZ  LUIS");
    // The payment form of the cheque date's year: A3's January cheque takes next year's.
    EXPECT_EQ(columnas("tipo_pago", "1"), "cheq;cheq;cheq;cheq;cheq;cup;cont;cheq");
}

TEST_F(InformeChequesTest, SelectionKeepsTheChosenRows)
{
    const auto con = [&](OpcionInforme o, TipoCheque t, const std::function<void(SeleccionInforme&)>& campos = {}) {
        SeleccionInforme s = seleccion(o, t);
        if (campos)
            campos(s);
        return s;
    };
    struct Caso {
        const char* nombre;
        SeleccionInforme s;
        QStringList filas;
    };
    const QString m100 = kA1 + " Marzo A 100", a100 = kA1 + " Abril A 100", m200 = kA1 + " Mayo A 200",
                  m300 = kA1 + " Mayo A 300", junio = kA1 + " Junio", m700 = kA3 + " Marzo A 700",
                  a600 = kA3 + " Abril A 600";
    const Caso casos[] = {
        // Every row but the coupon payer's.
        {"todos", con(OpcionInforme::Todos, TipoCheque::Todos), {m100, a100, m200, m300, junio, m700, a600}},
        {"todos cobrados", con(OpcionInforme::Todos, TipoCheque::Cobrados), {m100, a100}},
        {"todos protestados", con(OpcionInforme::Todos, TipoCheque::Protestados), {m200}},
        {"todos sin cobrar", con(OpcionInforme::Todos, TipoCheque::SinCobrar), {m300, m700, a600}},
        {"alumno", con(OpcionInforme::Alumno, TipoCheque::Todos,
                       [](SeleccionInforme& s) { s.alumno = "PEREZ ROJAS TOMAS", s.rutAlumno = kA3; }),
         {m700, a600}},
        // The name decides whether the condition applies, the RUT box gives the value.
        {"rut sin nombre", con(OpcionInforme::Alumno, TipoCheque::SinCobrar, [](SeleccionInforme& s) { s.rutAlumno = kA3; }),
         {m300, m700, a600}},
        {"apoderado", con(OpcionInforme::Apoderado, TipoCheque::Todos,
                          [](SeleccionInforme& s) { s.apoderado = "ROJAS SOTO ANA", s.rutApoderado = kG1; }),
         {m100, a100, m200, m300, junio}},
        // A ticked box skips the selection whatever the cheque type; "Todos los bancos" drops the
        // rows without cheque.
        {"todos los bancos protestados", con(OpcionInforme::Banco, TipoCheque::Protestados,
                                             [](SeleccionInforme& s) { s.todosBancos = true; }),
         {m100, a100, m200, m300, m700, a600}},
        {"todos los alumnos cobrados", con(OpcionInforme::Alumno, TipoCheque::Cobrados,
                                           [](SeleccionInforme& s) { s.todosAlumnos = true; }),
         {m100, a100, m200, m300, junio, m700, a600}},
        {"un banco", con(OpcionInforme::Banco, TipoCheque::Todos, [](SeleccionInforme& s) { s.banco = "BANCO SANTANDER"; }),
         {m300}},
        {"banco TODOS", con(OpcionInforme::Banco, TipoCheque::Cobrados, [](SeleccionInforme& s) { s.banco = "TODOS"; }),
         {m100, a100}},
        // The holder is the RUT of the first cheque under that name: not the namesake's.
        {"titular", con(OpcionInforme::Banco, TipoCheque::Todos, [](SeleccionInforme& s) { s.titular = "JUAN PEREZ"; }),
         {m100, a100, m200}},
        {"titular y banco", con(OpcionInforme::Banco, TipoCheque::Todos,
                                [](SeleccionInforme& s) { s.titular = "JUAN PEREZ", s.banco = "BANCO SANTANDER"; }),
         {}},
        {"titular que nadie tiene", con(OpcionInforme::Banco, TipoCheque::Todos,
                                        [](SeleccionInforme& s) { s.titular = "NADIE"; }),
         {}},
        // A grade of a teaching type, with or without its letter; the course boxes count only
        // under "Por Curso".
        {"curso sin letra", con(OpcionInforme::Curso, TipoCheque::Todos,
                                [](SeleccionInforme& s) { s.ensenanza = "Educación General Básica", s.nivel = " 2"; }),
         {m100, a100, m200, m300, junio, m700, a600}},
        {"curso con letra", con(OpcionInforme::Curso, TipoCheque::Todos,
                                [](SeleccionInforme& s) {
                                    s.ensenanza = "Educación General Básica", s.nivel = " 2", s.letra = "B";
                                    s.checkLetra = true;
                                }),
         {m700, a600}},
        {"otra ensenanza con letra", con(OpcionInforme::Curso, TipoCheque::Todos,
                                         [](SeleccionInforme& s) {
                                             s.ensenanza = "Educación Media H/C niños y jóvenes", s.nivel = " 2";
                                             s.letra = "B", s.checkLetra = true;
                                         }),
         {}},
        {"curso fuera de Por Curso", con(OpcionInforme::Todos, TipoCheque::Protestados,
                                         [](SeleccionInforme& s) { s.nivel = " 5", s.checkLetra = true; }),
         {m200}},
    };
    for (const Caso& c : casos) {
        BuscaInforme(c.s, {}, cn);
        EXPECT_EQ(filas(), c.filas) << c.nombre;
    }
}

TEST_F(InformeChequesTest, TotalsCountEachChequeOnce)
{
    int barra = -1;
    const common::Avance avance{[&] { return barra; }, [&](int v) { barra = v; }};
    BuscaInforme(seleccion(OpcionInforme::Todos), avance, cn);
    // Eight rows read (a step of 0): only the totals' 25.
    EXPECT_EQ(barra, 25);
    BuscaInforme(seleccion(OpcionInforme::Curso), avance, cn);
    EXPECT_EQ(barra, 60);
    BuscaInforme(seleccion(OpcionInforme::Todos), {}, cn);

    // A1: four rows with a cheque, May's instalment twice among the instalments, C1 once.
    EXPECT_EQ(columnas("cont_chq_alu, monto_alu_mens, monto_alu_chq", "correlativo = 1"), "4|165000|90000");
    // Course totals count the coupon payer's rows, which then go; A2 was in no course.
    EXPECT_EQ(columnas("cont_alu, acum_mens, acum_chq", "ci_alu = ? AND mes = 'Marzo'", {kA1}), "1|165000|90000");
    EXPECT_EQ(columnas("cont_alu, acum_mens, acum_chq", "ci_alu = ? AND mes = 'Marzo'", {kA3}), "1|80000|80000");
    // Whole table: C1, C2, C3, the empty pair, C5, C7 and C6, their sum exact.
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(DISTINCT CONCAT(cont_chq_total, '|', acum_chq_total)) "
                        "FROM fnza_informecheques_temp")
                  .toString(),
              "7|195000");
    // G1: its cheques here (90000) less every payment linked to its cheques, of any year
    // (25000 + 25000 + 40000 twice + 90000 + 12000).
    EXPECT_EQ(columnas("monto_asig", "rut_apo = ? AND correlativo = 1", {kG1}), "-142000");
    EXPECT_EQ(columnas("monto_asig", "rut_apo = ? AND mes = 'Marzo'", {kG2}), "0");
    // The states read as their descriptions; A3's first row is `cont` and marked.
    EXPECT_EQ(columnas("estado_chq, marca", "ci_alu = ?", {kA1}),
              "Cobrado|0;Cobrado|0;Protestado|0;En Cartera|0;|0");
    EXPECT_EQ(columnas("tipo_pago, marca", "ci_alu = ?", {kA3}), "cont|1;cheq|0");

    // Narrowed first, then totalled: the collected cheque alone.
    SeleccionInforme cobrados = seleccion(OpcionInforme::Alumno, TipoCheque::Cobrados);
    cobrados.alumno = QStringLiteral("PEREZ ROJAS TOMAS");
    cobrados.rutAlumno = kA1;
    BuscaInforme(cobrados, {}, cn);
    EXPECT_EQ(columnas("cont_chq_alu, monto_alu_mens, monto_alu_chq, cont_chq_total, acum_chq_total", "1"),
              "2|50000|50000|1|50000;2|50000|50000|1|50000");
}

TEST_F(InformeChequesTest, EachConnectionSearchesItsOwnTable)
{
    auto otra = db.openAnother();
    fijaDia(*otra);
    SeleccionInforme protestados = seleccion(OpcionInforme::Todos, TipoCheque::Protestados);
    crea_tabla_informe(cn);
    crea_tabla_informe(*otra);
    llena_tabla_informe(seleccion(OpcionInforme::Todos), {}, cn);
    llena_tabla_informe(protestados, {}, *otra);
    filtra_tabla_informe(protestados, {}, *otra);
    filtra_tabla_informe(seleccion(OpcionInforme::Todos), {}, cn);
    EXPECT_EQ(filas().size(), 7);
    EXPECT_EQ(filasDe(*otra), QStringList{kA1 + " Mayo A 200"});
    EXPECT_EQ(LeeGrillaInforme(*otra).recordCount(), 1);
}

TEST_F(InformeChequesTest, AFailingStatementEndsTheSearchAndTheNextOneIsWhole)
{
    const SeleccionInforme s = seleccion(OpcionInforme::Todos);
    BuscaInforme(s, {}, cn);
    const QStringList entero = filas();
    const int sentencias = test::enCadaSentencia(
        cn, [&] { BuscaInforme(s, {}, cn); },
        [&](int cual) {
            BuscaInforme(s, {}, cn);
            EXPECT_EQ(filas(), entero) << "after failing statement " << cual;
        });
    EXPECT_GE(sentencias, 6);
}

TEST_F(InformeChequesTest, StatementsAFixedFew)
{
    // The grid's read included; the same count on a bigger year.
    const auto cuenta = [&](const SeleccionInforme& s) {
        return test::sentenciasDe(
            [&] {
                BuscaInforme(s, {}, cn);
                LeeGrillaInforme(cn);
            },
            &cn);
    };
    SeleccionInforme banco = seleccion(OpcionInforme::Banco);
    banco.todosBancos = true;
    SeleccionInforme titular = seleccion(OpcionInforme::Banco, TipoCheque::SinCobrar);
    titular.titular = QStringLiteral("JUAN PEREZ");
    const int antes = cuenta(titular);
    EXPECT_LE(antes, 15);
    EXPECT_LE(cuenta(banco), 15);
    for (int mes = 8; mes <= 12; ++mes)
        enlaza(pago(kA3, "esco", mes, 1000, "chqe", agno), 1);
    EXPECT_EQ(cuenta(titular), antes);
}

}  // namespace
