/*
 * Tests the coupon-00 books of applicants, from the fee sum to the bank's file. The plain tests
 * call the sum, the course table and the grouping by guardian directly; the fixture tests seed
 * applications, debts and fees and run GeneraCupon00, which writes a book with one coupon per
 * guardian in state GE and then has the bank step turn both to PE. Books put straight into the
 * tables let GeneraArchivosBanco be tested alone. Later tests repeat the generation on two
 * connections, under a lost claim, with failing statements and with statements counted. The
 * fixture shares one connection, one folder and the logged-in user CAJA1, whose books the bank
 * step picks.
 */
#include "finance/coupons/cupon00_postulantes.h"

#include "data/cuponeras_postulantes.h"
#include "finance/coupons/man_cupon.h"
#include "finance/finanzas_fixture.h"
#include "platform/cp1252.h"
#include "testkit/corrida_ajena.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/source_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

// A book of coupon 00: its row and its coupon's; the commit ends the transaction without a statement.
constexpr int kSentenciasPorLibro00 = 2;

TEST(Cupon00, ElMontoDeVariosPostulantesCobraEnteroAlDeMayorEnsenanzaYGrado)
{
    // A second applicant of base fee b adds b * 0.75 + 0.5, a half going to the even peso.
    const struct {
        qint64 base;
        // What the second applicant adds to the first one's 1000. The halves are the telling rows:
        // 100 gives 75.5 and goes up to 76, while 104 gives 78.5 and goes down to 78, so rounding
        // halves upwards would fail on the last row.
        qint64 agrega;
    } segundos[] = {{100, 76}, {101, 76}, {102, 77}, {103, 78}, {104, 78}};
    for (const auto& c : segundos) {
        // The second applicant has the higher grade, 8 against 1, but the lower teaching order, 1
        // against 2. Order is compared first, so the 1000 is charged whole and the subtraction
        // below leaves just the reduced fee.
        const Pesos m = MontoCupon00({{"A", "1", 2, 1, Pesos(1000)}, {"A", "2", 1, 8, Pesos(c.base)}});
        EXPECT_EQ(m.valor() - 1000, c.agrega) << c.base;
    }
    // Three teaching types: the highest order and, within it, the highest grade pays in full,
    // whatever order the rows come in.
    const QList<PostulanteCupon00> tres = {{"A", "1", 1, 2, Pesos(200)}, {"A", "2", 3, 1, Pesos(300)},
                                           {"A", "3", 3, 4, Pesos(100)}};
    // Rank, not price, picks who pays in full: order 3 grade 4 pays its 100 although it is the
    // cheapest. The 300 becomes 225.5, rounded to 226, and the 200 becomes 150.5, rounded to 150;
    // each fee is rounded before adding, which gives 476.
    EXPECT_EQ(MontoCupon00(tres).valor(), 100 + 226 + 150);
    EXPECT_EQ(MontoCupon00({tres[2], tres[0], tres[1]}).valor(), 476);
}

TEST(Cupon00, CadaTextoDeCursoDeLaWebTieneSuCodigo)
{
    // The match is on the exact text: an accent (3 BÁSICO), lower case (kinder) or an empty text
    // falls through to 1111. That code needs a fee row of its own for such an applicant to be
    // charged, which the fixture below provides.
    const std::pair<const char*, const char*> casos[] = {
        {"1 BASICO", "1101"}, {"2 BASICO", "1102"}, {"3 BASICO", "1103"}, {"4 BASICO", "1104"}, {"5 BASICO", "1105"},
        {"6 BASICO", "1106"}, {"7 BASICO", "1107"}, {"8 BASICO", "1108"}, {"1 MEDIO", "3101"},  {"2 MEDIO", "3102"},
        {"3 MEDIO", "3103"},  {"4 MEDIO", "3104"},  {"PREKINDER", "9961"}, {"KINDER", "0101"}, {"3 BÁSICO", "1111"},
        {"kinder", "1111"},   {"", "1111"},
    };
    for (const auto& [texto, curso] : casos)
        EXPECT_EQ(CursoDePostulacionWeb(texto), curso) << texto;
}

TEST(Cupon00, UnApoderadoSinPostulantesQueCuentenNoTieneCuponera)
{
    // The last value of a row, when true, leaves that applicant out of the count and of the sum. A
    // has no other applicant and gets no book; B keeps its 300 whole, because the excluded 100
    // neither adds nor takes part in the ranking.
    const QList<LibroCupon00> libros = AgrupaCupon00({{"A", "1", 2, 1, Pesos(100), true},
                                                      {"B", "2", 2, 1, Pesos(100), true},
                                                      {"B", "3", 3, 1, Pesos(300), false},
                                                      {"C", "4", 2, 1, Pesos(100), false},
                                                      {"C", "5", 3, 1, Pesos(300), false}});
    ASSERT_EQ(libros.size(), 2);
    EXPECT_EQ(libros[0].rutApo, "B");
    EXPECT_EQ(libros[0].alumnos, 1);
    EXPECT_EQ(libros[0].monto.valor(), 300) << "one applicant counts: its own fee";
    // C has both applicants counted: order 3 pays 300 and the other 100 adds 75.5, rounded to 76.
    EXPECT_EQ(libros[1].monto.valor(), 300 + 76);
}

// Campus QRB001 (pre-kinder company PKB001) with the 2027 fee values and its teaching types.
class Cupon00Test : public FinanzasTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: it readies the connection that the inserts below use.
        FinanzasTest::SetUp();
        for (auto [param, valor] : {std::pair{"CODVQ", "QRB001"}, {"CODPK", "PKB001"}, {"CodConvBCIVQ", "7301"},
                                    {"CodConvBCIPK", "7311"}, {"CtaCteVQ", "63000123"}, {"CtaCtePK", "63000456"}})
            cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES (?, ?, '', '')", {param, valor});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'Colegio Brisa'), "
                   "('PKB001', 'Brisa Prekínder')");
        // The gaps matter as much as the rows: no campus has fees for 2029 or 2030, which the
        // bank-step test relies on, and 1111 has its own 90000 so that an unrecognised web course
        // can be told from the others by its amount.
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base) VALUES ('QRB001', '1101', 2027, "
                   "100000), ('QRB001', '1102', 2027, 101000), ('QRB001', '3101', 2027, 250000), ('QRB001', '9961', "
                   "2027, 150000), ('QRB001', '1111', 2027, 90000), ('QRB001', '1101', 2028, 110000), "
                   "('PKB001', '9961', 2027, 150000), ('PKB001', '9961', 2028, 150000)");
        // These orders decide which brother pays in full, so the update on a duplicate key sets
        // them even where the teaching type is already in the table.
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Básica', 2), "
                   "('310', 'Media', 3), ('996', 'Prekínder', 0), ('010', 'Kínder', 1) "
                   "ON DUPLICATE KEY UPDATE ord_ens = VALUES(ord_ens)");
        ASSERT_TRUE(dir.isValid());
    }

    void apoderado(const QString& rut, const QString& ape1 = "ROJAS", const QString& ape2 = "PIZARRO",
                   const QString& noms = "PATRICIA")
    {
        // IGNORE lets one guardian be named by several applicants; the name given first is the one
        // that stays.
        cn.execute("INSERT IGNORE INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, ?, ?, ?)",
                   {rut, ape1, ape2, noms});
    }
    // An application registered in the program, `filas` application rows of it.
    void postulante(const QString& ci, const QString& apo, const QString& codEns, int grado, int agno = 2027,
                    int filas = 1)
    {
        apoderado(apo);
        // Just the application row is repeated. The applicant and the link to the guardian are
        // written once, so a fee charged twice would come from the repeated row being joined in.
        for (int i = 0; i < filas; ++i)
            cn.execute("INSERT INTO postulaciones (ci_alu, anno_pos_alu) VALUES (?, ?)", {ci, agno});
        cn.execute("INSERT INTO postulantes (ci_alu, agno_postulacion, cod_ens, num_gra) VALUES (?, ?, ?, ?)",
                   {ci, QString::number(agno), codEns, grado});
        cn.execute("INSERT INTO apo_x_ins (rut_apo, ci_alu) VALUES (?, ?)", {apo, ci});
    }
    void web(const QString& rutPos, const QString& apo, const QString& curso, int agno = 2027,
             const QStringList& nombre = {"soto", "vera", "maría josé"})
    {
        // No row goes into apoderados: the guardian's name exists here alone, so a bank file
        // naming him must have read it from the web application. The running number lets the same
        // applicant be entered twice. A short name list gives empty texts, since value() does not
        // fail past the end.
        cn.execute("INSERT INTO postulante_web (numero, rut_pos, rut_apo, curso_pos, anio, ape_pat_apo, ape_mat_apo, "
                   "nombres_apo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {++numeroWeb, rutPos, apo, curso, agno, nombre.value(0), nombre.value(1), nombre.value(2)});
    }
    // A guardian owing `monto` in 2012 for a student who is also in postulantes.
    void deudor(const QString& apo, const QString& alu, qint64 monto)
    {
        apoderado(apo);
        cn.execute("INSERT IGNORE INTO postulantes (ci_alu) VALUES (?)", {alu});
        // The debt reaches the guardian through three rows of 2012: the active placement, the link
        // between guardian and student, and the unpaid fee. Without the first two the fee would
        // belong to nobody.
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                   "VALUES (?, 2012, '110', 3, 'A', 'SI')",
                   {alu});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2012)", {alu, apo});
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, mes, agno, monto_tot_cuota, monto_abono) "
                   "VALUES (?, 3, 2012, ?, 0)",
                   {alu, monto});
    }
    // "rut valor estado/esta_fin" of every applicant book, by RUT.
    QString libros()
    {
        // The inner join drops a book that has no coupon, so this text cannot reveal one; the
        // tests that care count coupons per book instead. GROUP_CONCAT also cuts its result at the
        // server's length limit, so keep this for small sets.
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', c.rut_apo, c.agno, d.valor, d.estado, c.esta_fin) "
                     "ORDER BY c.rut_apo, c.agno SEPARATOR ' | ') FROM fnza_cuponeras_postulantes c "
                     "JOIN fnza_deta_cupones_postulantes d ON d.folio_cuponera = c.folio_cuponera");
    }
    QStringList textos(const QList<platform::MessageRequest>& avisos)
    {
        QStringList r;
        // Keeps the first line of each message and drops a carriage return left at its end.
        // Totals, years and file details on later lines are not compared here and need a check on
        // the message itself.
        for (const auto& a : avisos)
            r << a.text.section('\n', 0, 0).remove('\r');
        return r;
    }
    qint64 libroDirecto(const QString& rut, int agno, const QString& colegio = "QRB001", const QString& login = "CAJA1",
                        qint64 valor = 101000, const QString& estado = "GE")
    {
        // Skips the generation: no application, fee or guardian row is written, so a caller that
        // needs a name in the file must add it. The coupon number is the year followed by 00, for
        // example 202700.
        const qint64 folio = data::InsertaCuponeraPostulante({colegio, rut, agno, "16", {2026, 12, 1}, login}, cn);
        data::InsertaCuponPostulante({QString::number(agno) + "00", {agno, 3, 5}, valor, folio, login}, cn);
        // Book and coupon carry separate states. Both are set so that a test can start from any of
        // them, such as DE for a removal waiting to be sent.
        cn.execute("UPDATE fnza_cuponeras_postulantes SET esta_fin = ? WHERE folio_cuponera = ?", {estado, folio});
        cn.execute("UPDATE fnza_deta_cupones_postulantes SET estado = ? WHERE folio_cuponera = ?", {estado, folio});
        return folio;
    }

    QTemporaryDir dir;
    int numeroWeb = 0;
};

TEST_F(Cupon00Test, LaGeneracionDeAmbasFuentesYSuPasoAlBanco)
{
    postulante("30000001-1", "11111111-1", "110", 1);  // 100000
    postulante("30000002-2", "11111111-1", "310", 1);  // 250000: pays in full
    postulante("30000003-3", "22222222-2", "110", 2, 2027, 2);  // a repeated application row
    // The debt limit is inclusive: 13500 keeps this guardian without a book, while 13499 below
    // still gets one.
    deudor("33333333-3", "20000001-1", 13500);
    postulante("30000004-4", "33333333-3", "110", 1);
    deudor("44444444-4", "20000002-2", 13499);
    postulante("30000005-5", "44444444-4", "110", 1);
    libroDirecto("55555555-5", 2026, "QRB001", "OTRO", 90000, "PE");  // an earlier year's book
    postulante("30000006-6", "55555555-5", "110", 1);
    web("30000006-6", "55555555-5", "1 BASICO");
    web("30000007-7", "66666666-6", "PREKINDER");
    web("30000008-8", "66666666-6", "1 BASICO");
    web("30000008-8", "66666666-6", "1 BASICO");  // the applicant twice on the web
    web("30000009-9", "77777777-7", "3 BÁSICO");

    const ResultadoCupon00 r = GeneraCupon00(2027, cn, dir.path());
    // The three from the program are 11111111-1, 22222222-2 and 44444444-4. Guardian 55555555-5
    // gets none there because of the 2026 book, but does get one from the web, along with
    // 66666666-6 and 77777777-7.
    EXPECT_EQ(r.librosKalmeo, 3);
    EXPECT_EQ(r.librosWeb, 3);
    // Where the sums come from: 325000 is 250000 plus 100000 reduced to 75000.5, the half going
    // down to even. 212500 is the first grade's 100000 whole, its order being above pre-kinder's,
    // plus 150000 reduced to 112500; the applicant entered twice counts once. The 90000 is the fee
    // of 1111.
    EXPECT_EQ(libros(), "11111111-1 2027 325000 PE PE | 22222222-2 2027 101000 PE PE | 44444444-4 2027 100000 PE PE | "
                        "55555555-5 2026 90000 PE PE | 55555555-5 2027 100000 PE PE | "
                        "66666666-6 2027 212500 PE PE | 77777777-7 2027 90000 PE PE");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', c.mes_1, c.banco, c.can_cupon, c.concepto, c.loginusuario, d.numero, d.mes, "
                    "d.vcto, d.ubicacion, d.loginusuario) FROM fnza_cuponeras_postulantes c JOIN "
                    "fnza_deta_cupones_postulantes d ON d.folio_cuponera = c.folio_cuponera WHERE c.rut_apo = '11111111-1'"),
              "2 16 1 ct00 CAJA1 202700 2 2027-03-05 0 CAJA1");
    const QStringList esperados = {"Se generan 3 cupones postulados a traves de Kalmeo",
                                   "Se generan 3 cupones postulados por la WEB",
                                   "el sistema se dispondra a actualizar los datos de cuponeras, por favor espere un momento",
                                   "El archivo de Generacion de cuponeras colegio se ha creado exitosamente. "};
    EXPECT_EQ(textos(r.avisos), esperados);
    // One file holds both sources, because the files are split by company and year and the books
    // waiting here share both.
    ASSERT_EQ(r.banco.archivos.size(), 1);
    EXPECT_EQ(r.banco.registros, 6) << "the earlier year's book of another user is not this run's";

    // A second generation writes nothing and does not reach the bank step.
    const ResultadoCupon00 otra = GeneraCupon00(2027, cn, dir.path());
    EXPECT_EQ(textos(otra.avisos), (QStringList{"No hay postulantes nuevos por Kalmeo para generar generar cupon00",
                                               "No hay postulantes nuevos por la WEB para generar generar cupon00"}));
    // An empty list proves the bank step did not run: run with nothing waiting, it leaves a
    // message of its own.
    EXPECT_TRUE(otra.banco.avisos.isEmpty());
}

// The debtors' table sums each guardian's debt over every student and fee year of the span: the
// students' yearly sums joined to their placements and guardians give the same rows as detail by
// detail.
TEST_F(Cupon00Test, LosDeudoresSumanLaDeudaDeCadaApoderadoEnLosAgnosDelTramo)
{
    const auto deuda = [&](const QString& apo, const QString& alu, int agno, int mes, qint64 cuota, qint64 abono,
                           const char* activo = "SI") {
        apoderado(apo);
        cn.execute("INSERT IGNORE INTO postulantes (ci_alu) VALUES (?)", {alu});
        // A placement and its guardian link are written once per student and year, so a second fee
        // of that year adds no rows that would double the debt in a join. The guardian and the
        // active mark of the first call for that year therefore hold for the later ones.
        if (numero("SELECT COUNT(*) FROM alu_x_cur WHERE ci_alu = ? AND agno = ?", {alu, agno}) == 0) {
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                       "VALUES (?, ?, '110', 3, 'A', ?)",
                       {alu, agno, activo});
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {alu, apo, agno});
        }
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, mes, agno, monto_tot_cuota, monto_abono) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {alu, mes, agno, cuota, abono});
    };
    // Two students, two years: 7,000 and 6,500.
    deuda("10000001-1", "20000012-2", 2013, 3, 6500, 0);
    // The two debts add up to exactly 13500, the limit, so the guardian is listed. The row names
    // this student although the other one was inserted first.
    deuda("10000001-1", "20000011-1", 2011, 3, 7000, 0);
    // Two fees of one year, 6,750 each.
    deuda("10000002-2", "20000021-1", 2012, 3, 6750, 0);
    deuda("10000002-2", "20000021-1", 2012, 4, 6750, 0);
    // 20,000 owed, 7,000 paid over another fee: 13,000.
    deuda("10000003-3", "20000031-1", 2012, 3, 20000, 0);
    // The second fee is overpaid by 7000, and that counts against the 20000 of the first. Summing
    // just the unpaid fees would give 20000 and list the guardian wrongly.
    deuda("10000003-3", "20000031-1", 2012, 4, 10000, 17000);
    // Owed outside the span only.
    deuda("10000004-4", "20000041-1", 2009, 3, 14000, 0);
    // 2009 and 2015 lie one year outside either end of the span; either debt alone would pass the
    // limit if its year were let in.
    deuda("10000004-4", "20000042-2", 2015, 3, 14000, 0);
    // Owed by a student not active that year.
    deuda("10000005-5", "20000051-1", 2012, 3, 14000, 0, "NO");
    // A guardian of one year only: the other year's debt is not his.
    deuda("10000006-6", "20000061-1", 2010, 3, 7000, 0);
    // The years are the two ends of the span and both count, but each belongs to another guardian.
    // Joining on the student without the year would give each of them 14000 and list both.
    deuda("10000007-7", "20000061-1", 2014, 3, 7000, 0);

    data::CreaTablasDeudoresCupon00(2010, 2014, 13500, cn);
    for (const char* tabla : {"temp_d_alu", "temp_d_apo"}) {
        // A table name cannot be a bound parameter, so it is put into the text. Both tables must
        // hold the same two rows.
        EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', rut_apo, run_alu, monto_total) ORDER BY rut_apo "
                                       "SEPARATOR ' | ') FROM %1")
                            .arg(QLatin1String(tabla))),
                  "10000001-1 20000011-1 13500 | 10000002-2 20000021-1 13500")
            << tabla;
    }
}

TEST_F(Cupon00Test, LasPostulacionesDelProgramaSolasTambienVanAlBanco)
{
    // With no web application at all the run must still go on to the bank: it stops short of it
    // when neither source gave a book, not when one is empty.
    postulante("30000001-1", "11111111-1", "110", 1);
    const ResultadoCupon00 r = GeneraCupon00(2027, cn, dir.path());
    EXPECT_EQ(r.librosKalmeo, 1);
    EXPECT_EQ(r.banco.archivos.size(), 1);
    EXPECT_EQ(libros(), "11111111-1 2027 100000 PE PE");
}

// Two workstations generate at once: each guardian gets one book, each coupon lands in its own book.
TEST_F(Cupon00Test, DosEquiposALaVezNoDuplicanNiCruzanCuponeras)
{
    for (int i = 0; i < 30; ++i) {
        // The number is padded to seven digits, so i = 3 gives 30000003-1. Program guardians start
        // with 1 and web guardians with 2, which keeps the two sources from competing for the same
        // person and makes the expected total 30 + 30.
        postulante(QStringLiteral("3%1-1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("1%1-1").arg(i, 7, 10, QLatin1Char('0')),
                   "110", 1 + i % 2);
        web(QStringLiteral("4%1-1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("2%1-1").arg(i, 7, 10, QLatin1Char('0')),
            "1 BASICO");
    }
    // Each thread works on a connection of its own, as two workstations would; the fixture's
    // connection is used again once both have ended.
    auto otro = db.openAnother();
    auto otroMas = db.openAnother();
    ResultadoCupon00 a, b;
    std::thread t1([&] { a = GeneraCupon00(2027, *otro, dir.path()); });
    std::thread t2([&] { b = GeneraCupon00(2027, *otroMas, dir.path()); });
    t1.join();
    t2.join();
    // How the books split between the two runs depends on timing, so the sums are checked. A
    // guardian served by both runs would push a sum over 30.
    EXPECT_EQ(a.librosKalmeo + b.librosKalmeo, 30);
    EXPECT_EQ(a.librosWeb + b.librosWeb, 30);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cuponeras_postulantes"), 60);
    // Catches coupons that landed in the wrong book even when the totals agree: one book would
    // have none and another two.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cuponeras_postulantes c WHERE (SELECT COUNT(*) FROM "
                     "fnza_deta_cupones_postulantes d WHERE d.folio_cuponera = c.folio_cuponera) <> 1"),
              0);
}

// A run whose claim another workstation took over while it was between two books stops there,
// saying so, before the bank step: the book it wrote stays, and a later run writes the one left and
// sends both.
TEST_F(Cupon00Test, UnaCorridaQueOtroEquipoTomoSeDetieneEntreDosCuponeras)
{
    postulante("30000001-1", "11111111-1", "110", 1);
    postulante("30000003-3", "22222222-2", "110", 2);
    test::PlazoCortoCorridas corto;
    auto otra = db.openAnother();
    std::unique_ptr<data::CandadoCorrida> ajena;
    const ResultadoCupon00 r = GeneraCupon00(2027, cn, dir.path(), [&](int hecho, int) {
        if (hecho == 1 && !ajena)
            ajena = test::TomaCorridaAjena("cupon00_QRB001", *otra);
    });
    // Without this a callback that never ran would leave the checks below judging a run nobody
    // interrupted.
    ASSERT_TRUE(ajena);
    ASSERT_FALSE(r.avisos.isEmpty());
    EXPECT_EQ(r.avisos.last().text, data::CandadoCorrida::perdido());
    EXPECT_EQ(libros(), "11111111-1 2027 100000 GE GE") << "written, not yet sent to the bank";
    EXPECT_TRUE(r.banco.archivos.empty());

    // The other session must give the claim up before this workstation can run again.
    ajena.reset();
    // One book is new, yet both end as PE: the bank step takes every waiting book of the user,
    // including the one left behind by the stopped run.
    EXPECT_EQ(GeneraCupon00(2027, cn, dir.path()).librosKalmeo, 1);
    EXPECT_EQ(libros(), "11111111-1 2027 100000 PE PE | 22222222-2 2027 101000 PE PE");
}

TEST_F(Cupon00Test, ElArchivoDeGeneracionDePostulantesEsExacto)
{
    // The name has letters outside ASCII, so the comparison below also covers how the file encodes
    // them.
    apoderado("12345678-K", "ÑANCUPIL", "CARRASCO", "JUAN ANDRÉS");
    libroDirecto("12345678-K", 2027, "QRB001", "CAJA1", 325000);
    libroDirecto("7654321-6", 2027, "QRB001", "CAJA1", 101000);
    // This guardian has no row in apoderados; the name in the file comes from this web
    // application.
    web("30000001-1", "7654321-6", "1 BASICO");
    const ResultadoArchivos r = GeneraArchivosBanco(cn, dir.path(), QDateTime({2026, 12, 17}, {10, 30}), {},
                                                    data::LibrosCupones::Postulantes);
    ASSERT_EQ(r.archivos.size(), 1);
    // The stamp is the time passed in, 17 December 2026 at 10:30:00. A fixed time is needed for
    // the name to match the stored file.
    const QString nombre = "QRB001_20261217103000_2027_GEN.bci";
    EXPECT_EQ(QFileInfo(r.archivos[0]).fileName(), nombre);
    QFile escrito(r.archivos[0]), dorado(kalmeo::test::sourceDir() + "/tests/golden/cupon00/" + nombre);
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly) && dorado.open(QIODevice::ReadOnly));
    // Compared as raw bytes, so line ends, padding and encoding count too. A wanted change of the
    // record format needs the stored file replaced with it.
    EXPECT_EQ(escrito.readAll(), dorado.readAll());
}

TEST_F(Cupon00Test, ElPasoAlBancoPorAgnoEmpresaYUsuario)
{
    // Nothing waiting: only the message, no file.
    ResultadoArchivos r = GeneraArchivosBanco(cn, dir.path(), {}, {}, data::LibrosCupones::Postulantes);
    EXPECT_EQ(textos(r.avisos), QStringList{"NO se a generado ningun archivo, ya que no hay postulantes nuevos"});
    EXPECT_EQ(r.avisos[0].icon, platform::Icon::Information);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    apoderado("11111111-1");
    apoderado("22222222-2");
    // 2028 is inserted before 2027 on purpose: insertion order would put the messages the other
    // way round.
    const qint64 l2028 = libroDirecto("11111111-1", 2028);
    const qint64 l2027 = libroDirecto("22222222-2", 2027);
    // This guardian has no name in any table. Were another user's book picked up, the run would
    // also stop for the missing name.
    const qint64 ajeno = libroDirecto("33333333-3", 2027, "QRB001", "OTRO");
    const qint64 corto = libroDirecto("5", 2027);
    // No fee row exists for 2029, so the book cannot be written and must be reported as left
    // pending.
    const qint64 sinArancel = libroDirecto("11111111-1", 2029);
    const qint64 prekinder = libroDirecto("22222222-2", 2028, "PKB001");
    // State DE makes this a removal, which goes to an ELI file. 2030 has no fee row either, yet
    // the removal is sent.
    const qint64 baja = libroDirecto("11111111-1", 2030, "QRB001", "CAJA1", 1000, "DE");
    r = GeneraArchivosBanco(cn, dir.path(), QDateTime({2026, 12, 17}, {10, 30}), {}, data::LibrosCupones::Postulantes);
    QStringList esperados = {"el sistema se dispondra a actualizar los datos de cuponeras, por favor espere un momento",
                             "El archivo de Generacion de cuponeras colegio se ha creado exitosamente. ",
                             "El archivo de Generacion de cuponeras colegio se ha creado exitosamente. ",
                             "El archivo de Generacion de cuponeras Elena Rivas se ha creado exitosamente. ",
                             "El archivo de Eliminacion de cuponeras colegio se ha creado exitosamente. ",
                             "Quedaron pendientes, sin registro en los archivos:"};
    EXPECT_EQ(textos(r.avisos), esperados);
    EXPECT_TRUE(r.avisos[1].text.endsWith("Para el año : 2027")) << "the years in ascending order";
    EXPECT_TRUE(r.avisos[2].text.endsWith("Para el año : 2028"));
    EXPECT_TRUE(r.avisos[3].text.contains("Se han creado un total de 1 cuponeras."));
    EXPECT_TRUE(r.sinRegistro.join('\n').contains("(5)")) << r.sinRegistro.join('\n').toStdString();
    EXPECT_TRUE(r.sinRegistro.join('\n').contains("2029")) << "the year without fee values is named";
    const auto estado = [&](qint64 folio) {
        return texto("SELECT CONCAT(c.esta_fin, '/', d.estado) FROM fnza_cuponeras_postulantes c JOIN "
                     "fnza_deta_cupones_postulantes d ON d.folio_cuponera = c.folio_cuponera WHERE c.folio_cuponera = ?",
                     {folio});
    };
    EXPECT_EQ(estado(l2027), "PE/PE");
    EXPECT_EQ(estado(l2028), "PE/PE");
    EXPECT_EQ(estado(prekinder), "PE/PE");
    EXPECT_EQ(estado(baja), "EL/EL");
    EXPECT_EQ(estado(ajeno), "GE/GE") << "another user's coupons wait for their owner";
    EXPECT_EQ(estado(corto), "PE/GE") << "the coupon without its record keeps its state";
    EXPECT_EQ(estado(sinArancel), "GE/GE");
    const QStringList archivos = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    // The four files share one stamp; the company, the year and the GEN or ELI ending are what
    // keep them from overwriting each other.
    EXPECT_EQ(archivos, (QStringList{"PKB001_20261217103000_2028_GEN.bci", "QRB001_20261217103000_2027_GEN.bci",
                                     "QRB001_20261217103000_2028_GEN.bci", "QRB001_20261217103000_2030_ELI.bci"}));
}

TEST_F(Cupon00Test, UnApoderadoSinNombreEnNingunaTablaDetieneElPasoAlBanco)
{
    apoderado("11111111-1");
    // The years are handled in ascending order, so this book of 2027 is finished before the
    // nameless one of 2028 stops the run. With the years swapped nothing would have been sent.
    const qint64 primero = libroDirecto("11111111-1", 2027);
    const qint64 sinNombre = libroDirecto("99999999-9", 2028);
    const ResultadoArchivos r = GeneraArchivosBanco(cn, dir.path(), QDateTime({2026, 12, 17}, {10, 30}), {},
                                                    data::LibrosCupones::Postulantes);
    ASSERT_FALSE(r.avisos.isEmpty());
    EXPECT_TRUE(r.avisos.last().text.contains("AgregarRegistroArchivoGeneracion->")) << r.avisos.last().text.toStdString();
    EXPECT_EQ(r.archivos.size(), 1) << "the year committed before stays";
    EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones_postulantes WHERE folio_cuponera = ?", {primero}), "PE");
    EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones_postulantes WHERE folio_cuponera = ?", {sinNombre}), "GE");
    // The stopped year leaves no file behind, so no file exists for coupons that still read GE.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

}  // namespace

namespace {

// The demo campus: next year's coupon-00 books of both sources and their bank files, and the
// coupons of the demo's book removed, replaced and annulled as the book window hands them over.
TEST(Cupon00Demo, ElCampusDeDemostracionGeneraYMantieneSusCupones)
{
    test::TestDatabase db;
    db.loadDemoData();
    auto& cn = db.connection();
    // The login state outlives the test, so it is kept here and put back at the end; the user set
    // below becomes the owner of the books that the bank step looks for.
    const common::LoginState previo = common::loginState();
    common::loginState().UsuarioActual = "ADMIN";
    common::loginState().NombreUsuario = "Administrador";
    QTemporaryDir dir;

    const ResultadoCupon00 r = GeneraCupon00(2027, cn, dir.path());
    EXPECT_GT(r.librosKalmeo, 0);
    EXPECT_GT(r.librosWeb, 0);
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_cuponeras_postulantes WHERE rut_apo = '15555555-9'").toLongLong(), 0)
        << "the guardian who owes 2012's fees";
    // A 0 means that no such book was found: the value is read from a missing row.
    EXPECT_EQ(cn.scalar("SELECT d.valor FROM fnza_cuponeras_postulantes c JOIN fnza_deta_cupones_postulantes d "
                        "ON d.folio_cuponera = c.folio_cuponera WHERE c.rut_apo = '15444444-2' AND c.agno = 2027")
                  .toLongLong(),
              0)
        << "a guardian with an applicant book of an earlier year gets none from the program's applications";
    // The second brother's 142500 is 190000 reduced: 142500.5, the half going down to even. The
    // one registered twice is charged once.
    EXPECT_EQ(cn.scalar("SELECT d.valor FROM fnza_cuponeras_postulantes c JOIN fnza_deta_cupones_postulantes d "
                        "ON d.folio_cuponera = c.folio_cuponera WHERE c.rut_apo = '15666666-5'")
                  .toLongLong(),
              250000 + 142500)
        << "brothers, one registered twice";
    // One child pays 190000 whole, the next adds 142500 and each of the two in kinder 120000, the
    // reduced form of 160000: 572500 in all.
    EXPECT_EQ(cn.scalar("SELECT d.valor FROM fnza_cuponeras_postulantes c JOIN fnza_deta_cupones_postulantes d "
                        "ON d.folio_cuponera = c.folio_cuponera WHERE c.rut_apo = '17111111-0'")
                  .toLongLong(),
              190000 + 142500 + 120000 + 120000)
        << "the web family of four: 3rd and 1st grade, two in kinder";
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_deta_cupones_postulantes WHERE estado = 'GE'").toLongLong(), 0)
        << "every waiting coupon went to the bank, the pre-kinder one too";
    EXPECT_GE(r.banco.archivos.size(), 2);

    const qint64 libro =
        cn.scalar("SELECT folio_cuponera FROM fnza_cuponeras WHERE rut_apo = '14725836-K'").toLongLong();
    QList<qint64> folios;
    const platform::RecordSet rs =
        cn.query("SELECT folio_cupon FROM fnza_deta_cupones WHERE folio_cuponera = ? ORDER BY folio_cupon", {libro});
    // The order by folio matters: the calls below pick coupons by their place in this list.
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        folios << rs.at(i, 0).toLongLong();
    const QDate hoy(2026, 4, 15);
    const ContextoCupon ctx = LeeContextoCupon(ModoCupon::Modificar, libro, folios.mid(0, 3), cn);
    // Three coupons are passed and two are treated, since one was already removed in the demo
    // data.
    ASSERT_EQ(CuponesTratados(ctx).size(), 2) << "the removed coupon is not listed";
    ResultadoAccionCupon a = EjecutaAccionCupon(ctx, {"190.000", 12, "1"}, dir.filePath("modifica.bci"), hoy, cn);
    ASSERT_TRUE(a.falla.isEmpty()) << a.falla.toStdString();
    // The list was read before the change above, so mid(4) starts at the fifth original coupon and
    // cannot take in one written by that change. The fourth is passed to neither call.
    a = EjecutaAccionCupon(LeeContextoCupon(ModoCupon::Anular, libro, folios.mid(4), cn), {}, dir.filePath("x"), hoy, cn);
    ASSERT_TRUE(a.falla.isEmpty()) << a.falla.toStdString();
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon SEPARATOR ' ') FROM fnza_deta_cupones "
                        "WHERE folio_cuponera = ?",
                        {libro})
                  .toString(),
              "EL EL EL NU NU PE PE");
    QFile eliminados(dir.filePath("elimina_cupones_20260415.bci"));
    ASSERT_TRUE(eliminados.open(QIODevice::ReadOnly));
    // One line per coupon treated by the change; the one already removed adds none.
    EXPECT_EQ(eliminados.readAll().count("\r\n"), 2);
    common::loginState() = previo;
}

}  // namespace

// Statements per family written, held by a bound: what a book costs (its transaction: the book, its
// coupon, the commit, the claim renewed) and what its bank step adds, the same for one family as
// for ten, each source alike.
TEST_F(Cupon00Test, LasSentenciasPorFamiliaNoCrecen)
{
    struct Caso {
        const char* fuente;
        std::function<void(int)> familia;
    };
    const Caso casos[] = {
        {"Kalmeo", [&](int i) { postulante(QStringLiteral("3%1-1").arg(i, 7, 10, QLatin1Char('0')),
                                           QStringLiteral("1%1-1").arg(i, 7, 10, QLatin1Char('0')), "110", 1 + i % 2); }},
        {"WEB", [&](int i) { web(QStringLiteral("4%1-1").arg(i, 7, 10, QLatin1Char('0')),
                                 QStringLiteral("2%1-1").arg(i, 7, 10, QLatin1Char('0')), "1 BASICO"); }},
    };
    // The session the run's claim borrows is made at the connection's first claim and kept: made
    // here, before the counts, as a workstation has it after its first run.
    { const platform::LentConnection antes = cn.lendAnother(); }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fuente);
        int porTamano[2] = {};
        QStringList textos[2];
        for (int t = 0; t < 2; ++t) {
            const int familias = t == 0 ? 1 : 10;
            // The second round starts at 100, so its families are new. Reusing number 0 would meet
            // a guardian who already has a book, and the run would write fewer than ten.
            for (int i = 0; i < familias; ++i)
                c.familia(100 * t + i);
            QTemporaryDir carpeta;  // the bank's file is named to the second
            // Counting starts after the families are inserted, so the seeding is left out of the
            // figures.
            test::CuentaSentencias cuenta(&cn);
            const ResultadoCupon00 r = GeneraCupon00(2027, cn, carpeta.path());
            // Each round feeds one source, so the sum is that source's count. Had fewer books been
            // written, the division below would give a cost too low.
            ASSERT_EQ(r.librosKalmeo + r.librosWeb, familias);
            porTamano[t] = cuenta.cuantas();
            textos[t] = cuenta.textos();
        }
        // Subtracting the run of one family from the run of ten cancels the fixed cost of a run
        // and leaves that of nine more families.
        const int porFamilia = (porTamano[1] - porTamano[0]) / 9;
        EXPECT_LE(porFamilia, kSentenciasPorLibro00) << textos[1].join("\n").toStdString();
        // Catches what the integer division hides: a difference of 20 gives 2 per family and
        // passes the bound, but 9 * 2 is 18, so the two extra statements fail here.
        EXPECT_EQ(porTamano[1] - porTamano[0], 9 * porFamilia) << textos[1].join("\n").toStdString();
    }
}

// A statement refused anywhere in a generation (a full disk) stops it with the error: each book
// written is whole, with its one coupon, and the next run writes the rest.
TEST_F(Cupon00Test, UnaSentenciaFallidaNoDejaCuponeraSinSuCupon)
{
    // Three books from both sources, so the failing statement falls in turn within each source's
    // writing and within the bank step.
    postulante("30000001-1", "11111111-1", "110", 1);
    postulante("30000002-2", "22222222-2", "110", 2);
    web("30000003-3", "33333333-3", "1 BASICO");
    bool termino = false;
    const int sentencias = test::enCadaSentencia(
        cn,
        [&] {
            // Cleared on each attempt, because a value left true by an earlier one would hide a
            // run that stopped. It turns true just when the generation returns without throwing.
            termino = false;
            QTemporaryDir carpeta;
            GeneraCupon00(2027, cn, carpeta.path());
            termino = true;
        },
        [&](int cual) {
            SCOPED_TRACE(cual);
            EXPECT_FALSE(termino) << "a failed statement reported as a finished run";
            // The two counts look both ways: this one for a book without its single coupon, the
            // next for a coupon whose book is missing.
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cuponeras_postulantes c WHERE (SELECT COUNT(*) FROM "
                             "fnza_deta_cupones_postulantes d WHERE d.folio_cuponera = c.folio_cuponera) <> 1"),
                      0);
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_deta_cupones_postulantes d WHERE NOT EXISTS (SELECT 1 FROM "
                             "fnza_cuponeras_postulantes c WHERE c.folio_cuponera = d.folio_cuponera)"),
                      0);
            QTemporaryDir carpeta;
            // The repeat run must complete the same three books wherever the first one broke off,
            // neither skipping nor doubling those already written. It gets a fresh folder because
            // file names repeat within a second.
            GeneraCupon00(2027, cn, carpeta.path());
            // A failure in the bank step leaves the books to the next one: only the books are checked.
            EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', c.rut_apo, d.valor) ORDER BY c.rut_apo SEPARATOR ' | ') "
                            "FROM fnza_cuponeras_postulantes c JOIN fnza_deta_cupones_postulantes d "
                            "ON d.folio_cuponera = c.folio_cuponera"),
                      "11111111-1 100000 | 22222222-2 101000 | 33333333-3 100000");
        },
        [&] {
            // Books and coupons go, the applications stay, so each attempt starts from the same
            // three guardians with nothing written.
            cn.execute("DELETE FROM fnza_deta_cupones_postulantes");
            cn.execute("DELETE FROM fnza_cuponeras_postulantes");
        });
    // Three books take two inserts each; more than six shows that failures were also tried outside
    // those inserts.
    EXPECT_GT(sentencias, 6);
}
