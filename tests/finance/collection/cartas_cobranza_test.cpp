/*
 * Checks the collection letters from the text functions up to the runs that write them, along with
 * the formats, the debt statistics and the list of printed letters. A run has two steps:
 * SeleccionaCartas picks the guardians for a format and condition, and GeneraCartas checks that
 * choice again before it writes letters, statistics and log. Several tests change the data between
 * the steps, from a second connection, to see that the later state wins. Tests that depend on the
 * day fix the clock first, because it sets which months are overdue.
 */
#include "finance/collection/cartas_cobranza.h"
#include "finance/collection/estadisticas_deuda.h"

#include "common/reloj.h"
#include "finance/collection/cartas_cobranza_fixture.h"
#include "testkit/dorado.h"
#include "testkit/falla_sentencia.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::CartasCobranzaTest;

namespace {

// --- Texts of a letter ------------------------------------------------------------------------------

TEST(CartasCobranzaTextos, MesDeReferencia)
{
    // Up to day 10 the reference is the current month and from day 11 the next one. In December
    // that gives 13 and not 1, so that December itself still lies before the reference.
    struct Caso {
        QDate hoy;
        int referencia;
    } casos[] = {{QDate(2026, 5, 10), 5}, {QDate(2026, 5, 11), 6}, {QDate(2026, 12, 11), 13}, {QDate(2026, 1, 9), 1},
                 {QDate(2026, 12, 31), 13}};
    for (const Caso& c : casos)
        EXPECT_EQ(MesReferenciaCartas(c.hoy), c.referencia) << c.hoy.toString().toStdString();
}

// Covers the padding and cutting that keep the debt table's columns in place.
TEST(CartasCobranzaTextos, MesesMontosYNombres)
{
    EXPECT_EQ(TextoMesCarta(1), "Enero        ");
    EXPECT_EQ(TextoMesCarta(3).size(), 13);
    // The padding is not one common width: the names up to March take 13 characters here and
    // October 11, while September and November get no padding at all.
    EXPECT_EQ(TextoMesCarta(9), "Septiembre");
    EXPECT_EQ(TextoMesCarta(10).size(), 11);
    EXPECT_EQ(TextoMesCarta(11), "Noviembre");
    EXPECT_EQ(TextoMesCarta(12), "Diciembre  ");
    EXPECT_EQ(TextoMontoCarta(45000), "$45.000");
    // The minus sign goes before the currency sign.
    EXPECT_EQ(TextoMontoCarta(-1000), "-$1.000");
    EXPECT_EQ(TextoMontoCarta(0), "$0");
    EXPECT_EQ(TextoMontoCarta(1234567), "$1.234.567");
    const QString corto = TextoNombreCarta("PEREZ", "SOTO", "ANA MARIA");
    // The full name has 20 characters. It is cut to 16, "PEREZ SOTO ANA M", and five no-break
    // spaces bring it to 21.
    EXPECT_EQ(corto, QStringLiteral("PEREZ SOTO ANA M") + QString(5, QChar(0x00A0)));
    // A name of 25 characters comes out at the same 21, so the amounts to its right stay aligned.
    EXPECT_EQ(TextoNombreCarta("FERNANDEZ", "VALENZUELA", "JUAN").size(), 21);
}

// Covers the values that replace the labels of a format, and what happens to a label that has
// none.
TEST(CartasCobranzaTextos, EtiquetasDelApoderado)
{
    EXPECT_EQ(RutCarta("12345678-9"), "12.345.678-9");
    // A RUT of seven digits gets a space in front, so both forms take 12 characters.
    EXPECT_EQ(RutCarta("1234567-8"), " 1.234.567-8");
    EXPECT_EQ(FechaCarta(QDate(2026, 12, 15)), "martes,15 de diciembre de 2026");
    EXPECT_EQ(FechaCarta(QDate(2026, 3, 2)), "lunes,02 de marzo de 2026");
    // The level depends on the whole teaching code, not on how it starts: 110 is "Basico" but 111
    // falls to "Media".
    struct Nivel {
        const char* codEns;
        const char* nivel;
    } niveles[] = {{"996", "Pre-Kinder"}, {"010", "Kinder"}, {"110", "Basico"}, {"310", "Media"}, {"111", "Media"}};
    for (const Nivel& n : niveles)
        EXPECT_EQ(BloqueColegioCarta("COLEGIO ANDES", "ANA", "PEREZ", "SOTO", 3, "B", n.codEns),
                  QStringLiteral("COLEGIO ANDES\nAlumno(a) ANA PEREZ SOTO\nCurso 3° B ") + QLatin1String(n.nivel));

    // One pass: a guardian named "[rut]" prints as stored; a label of no known source stays typed.
    const std::vector<EtiquetaCarta> etiquetas{{"rut", "", "RUT_APO", "apoderados"},
                                               {"nombre", "", "NOMS_APO", "apoderados"},
                                               {"hoy", "", "", "fechagen"},
                                               {"otro", "", "x", "alumnos"}};
    DatosApoderadoCarta d;
    // The flag says that the guardian's data was found. The last check below passes a default
    // object instead and gets empty labels.
    d.hay = true;
    d.rut = "12345678-9";
    d.noms = "[rut]";
    // The source decides the value and the label's name is free: "hoy" is filled with the date
    // because its source is fechagen.
    const auto v = ValoresEtiquetasCarta(etiquetas, d, QDate(2026, 12, 15));
    EXPECT_EQ(common::LlenaEtiquetas("[nombre] [rut] [otro] [hoy]", v),
              "[rut] 12.345.678-9 [otro] martes,15 de diciembre de 2026");
    // Without the guardian's data the guardian's labels are empty.
    EXPECT_EQ(common::LlenaEtiquetas("<[rut]><[nombre]>", ValoresEtiquetasCarta(etiquetas, {}, QDate(2026, 12, 15))), "<><>");
}

// Checks the positions a reader would notice first and then the whole text against a stored copy.
TEST(CartasCobranzaTextos, TablaDeDeudaDorada)
{
    const std::vector<LineaTablaDeuda> lineas{
        {1, 2026, TextoNombreCarta("PEREZ", "SOTO", "ANA MARIA"), 0, 120000},
        {3, 2026, TextoNombreCarta("PEREZ", "SOTO", "ANA MARIA"), 15000, 145000},
        {9, 2026, TextoNombreCarta("FERNANDEZ", "VALENZUELA", "JUAN PABLO"), 0, 145000},
        {12, 2026, TextoNombreCarta("FERNANDEZ", "VALENZUELA", "JUAN PABLO"), 146000, 145000},
    };
    // The credits passed are 15000 + 146000 = 161000 and the totals 120000 + 3 x 145000 = 555000,
    // so the debt printed is 394000. The last month is credited 1000 more than its total, and that
    // excess is subtracted too.
    const QString t = TablaDeudaCarta(lineas, 161000, 555000);
    const QStringList filas = t.split(QStringLiteral("\r\n"));
    ASSERT_EQ(filas.size(), 10);
    EXPECT_EQ(filas[0].indexOf("MES"), 8);
    EXPECT_EQ(filas[0].indexOf(QStringLiteral("AÑO")), 25);
    EXPECT_EQ(filas[0].indexOf("APELLIDO"), 32);
    EXPECT_EQ(filas[0].indexOf("ABONO"), 55);
    EXPECT_EQ(filas[0].indexOf("TOTAL MES"), 69);
    EXPECT_TRUE(filas[6].startsWith(QString(7, ' ') + QString(59, QChar(0x00B7))));
    EXPECT_FALSE(t.endsWith("\n"));
    EXPECT_TRUE(filas[9].contains("TOTAL DEUDA  $394.000"));
    const QByteArray bytes = t.toUtf8();
    // Compared as UTF-8 bytes, which also catches a plain space put where a no-break space
    // belongs.
    EXPECT_EQ(bytes, test::dorado("tabla_deuda/tabla_deuda.txt", bytes));
}

// Runs five guardians through one generation, where two get a letter, and then tries the same
// condition again and a different one.
TEST_F(CartasCobranzaTest, UnaCartaPorApoderadoConExactamenteLaCondicion)
{
    common::RelojFijo dia(QDate(2026, 5, 11));  // reference month 6: March to May count
    alumno("11111111-1", "AAAAAAAA-1", "110", 3, "A");  // two overdue months
    cuota("AAAAAAAA-1", "11111111-1", 3, 100000);
    // 60000 of April is still owed, so the month counts as overdue and the letter claims 100000 +
    // 60000 = 160000.
    cuota("AAAAAAAA-1", "11111111-1", 4, 100000, 40000);
    alumno("22222222-2", "BBBBBBBB-2", "110", 3, "A");  // three: no letter of condition 2
    for (int m = 3; m <= 5; ++m)
        cuota("BBBBBBBB-2", "22222222-2", m, 90000);
    alumno("33333333-3", "CCCCCCCC-3", "310", 1, "B");  // June is not overdue yet
    // With May alone before the reference month this guardian has one overdue month, not the two
    // of the condition.
    cuota("CCCCCCCC-3", "33333333-3", 5, 80000);
    cuota("CCCCCCCC-3", "33333333-3", 6, 80000);
    // A family in two courses: the delivery course is the higher teaching type of the last month.
    alumno("44444444-4", "DDDDDDDD-4", "110", 5, "A");
    alumno("55555555-5", "DDDDDDDD-4", "310", 2, "C");
    // The family owes 50000 + 60000 in March and 50000 in April, 160000 in a single letter.
    cuota("DDDDDDDD-4", "44444444-4", 3, 50000);
    cuota("DDDDDDDD-4", "55555555-5", 3, 60000);
    cuota("DDDDDDDD-4", "44444444-4", 4, 50000);
    cuota("DDDDDDDD-4", "55555555-5", 4, 60000, 60000);  // paid: no line, no statistics
    // A cheque payer's details are left out: nothing is left to collect, no letter, the log says why.
    alumno("66666666-6", "EEEEEEEE-6", "110", 1, "A", true);
    // The month rows show two overdue months, so the guardian is selected; the amount comes from
    // the details, which are left out, and sums 0.
    cuota("EEEEEEEE-6", "66666666-6", 3, 70000);
    cuota("EEEEEEEE-6", "66666666-6", 4, 70000);

    const ResultadoCartas r = genera(1, 2);
    EXPECT_FALSE(r.repetida);
    EXPECT_EQ(r.cartas, 2);
    EXPECT_EQ(r.folioDesde, 1);
    // The folios start at 1 and have no gap: the guardian without a letter takes none.
    EXPECT_EQ(r.folioHasta, 2);
    EXPECT_EQ(r.anomalas, QStringList{"EEEEEEEE-6"});
    EXPECT_EQ(cartas(), (QStringList{"1|AAAAAAAA-1|1|160000|1103A", "2|DDDDDDDD-4|1|160000|1105A"}));
    EXPECT_TRUE(MensajeCartas(r, 2).text.contains("Sin carta, porque lo que deben suma cero o menos")) << "said, with the RUT";
    EXPECT_TRUE(MensajeCartas(r, 2).text.contains("EEEEEEEE-6"));
    // Month 4 of the family: the secondary student's detail is paid, so the basic one delivers.
    EXPECT_EQ(texto("SELECT txt_carta FROM hist_cobcarta WHERE fol_aut = 1 AND tpar = 'CAB'"), "Sr(a). LUIS " + RutCarta("AAAAAAAA-1"));
    EXPECT_EQ(texto("SELECT txt_carta FROM hist_cobcarta WHERE fol_aut = 1 AND tpar = 'CUE'"), "Formato 1 lunes,11 de mayo de 2026");
    EXPECT_EQ(texto("SELECT txt_carta FROM hist_cobcarta WHERE fol_aut = 1 AND tpar = 'FIN'"),
              QStringLiteral("COLEGIO ANDES\nAlumno(a) ANA AP111 SOTO\nCurso 3° A Basico"));
    const QString det = texto("SELECT txt_carta FROM hist_cobcarta WHERE fol_aut = 1 AND tpar = 'DET'");
    EXPECT_TRUE(det.startsWith("Su deuda:\r\n        MES"));
    EXPECT_TRUE(det.endsWith("TOTAL DEUDA  $160.000 "));
    // Two letters of five paragraphs each.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM hist_cobcarta"), 10);
    // The code joins teaching type, grade and letter, as in 110 + 3 + A. The family's debt is
    // split by course, 100000 for 1105A and 60000 for 3102C, though its one letter goes to 1105A.
    // The month stored is the calendar one, 5, not the reference month 6.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(':', codenl, mes, agno, deuda, atraso) ORDER BY codenl) FROM hist_deudaxcur"),
              "1103A:5:2026:160000:2,1105A:5:2026:100000:2,3102C:5:2026:60000:2");
    // The rows are read by id, which shows that the anomaly is logged before the summary of the
    // run.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(accion ORDER BY id SEPARATOR '#') FROM hist_cartaimpre"),
              "Deuda anomala en la generacion para el apoderado con rut EEEEEEEE-6 con el siguiente deuda  0, para los "
              "apoderados con 2 Mensualidades atrasadas en el Curso#Generacion de Cartas desde folio 1 hasta 2 para los "
              "apoderados con 2 Mensualidades atrasadas");

    // The same condition again this month, from this format or another of it: refused, nothing added.
    EXPECT_TRUE(HayCartasDelMes(2, 2026, QDate(2026, 5, 11), cn));
    formato(2, 2, "Otro de la misma condición");
    // Counted after adding the format, though its tables are not among the four that escrito()
    // adds up.
    const qint64 antes = escrito();
    EXPECT_TRUE(genera(2, 2).repetida);
    EXPECT_EQ(escrito(), antes);
    // The guardian with three months gets the letter of condition 3, with the next folio.
    formato(3, 3, "Tercer aviso");
    const ResultadoCartas tres = genera(3, 3);
    // The condition 2 letters of the same month do not block this one, because the refusal goes by
    // condition. The amount is 3 x 90000.
    EXPECT_EQ(tres.cartas, 1);
    EXPECT_EQ(cartas().last(), "3|BBBBBBBB-2|3|270000|1103A");
}

// On 9 January the reference month is 1 and no month of the year lies before it, so the two unpaid
// months do not count. The run is still logged, with folios 0 to 0.
TEST_F(CartasCobranzaTest, AntesDelOnceDeEneroNoHayCartasYLaCorridaQuedaEnLaBitacora)
{
    common::RelojFijo dia(QDate(2026, 1, 9));
    alumno("11111111-1", "AAAAAAAA-1", "110", 3, "A");
    cuota("AAAAAAAA-1", "11111111-1", 1, 100000);
    cuota("AAAAAAAA-1", "11111111-1", 2, 100000);
    const ResultadoCartas r = genera(1, 2);
    EXPECT_EQ(r.cartas, 0);
    EXPECT_EQ(texto("SELECT accion FROM hist_cartaimpre"),
              "Generacion de Cartas desde folio 0 hasta 0 para los apoderados con 2 Mensualidades atrasadas");
}

TEST_F(CartasCobranzaTest, UnaFallaEnCualquierSentenciaNoDejaNadaYLaCorridaSeRepite)
{
    common::RelojFijo dia(QDate(2026, 5, 11));
    for (int i = 1; i <= 3; ++i) {
        // The number is padded to eight characters, so i = 2 gives run 11111112-1 and guardian
        // 99999992-A; three families need no list of RUTs.
        const QString run = QStringLiteral("%1-1").arg(i, 8, 10, QLatin1Char('1'));
        const QString apo = QStringLiteral("%1-A").arg(i, 8, 10, QLatin1Char('9'));
        alumno(run, apo, "110", i, "A");
        cuota(apo, run, 3, 1000 * i);
        cuota(apo, run, 4, 1000 * i);
    }
    // Repeats the run with a failure at one statement after another. After a failure the four
    // tables must be empty, whichever statement it hit. The last lambda clears them, because
    // letters left by a complete run would have the next one refused as repeated.
    const int enviadas = test::enCadaSentencia(
        cn, [&] { genera(1, 2); },
        [&](int cual) { EXPECT_EQ(escrito(), 0) << "falla en la sentencia " << cual; },
        [&] {
            cn.execute("DELETE FROM hist_cobcartacab");
            cn.execute("DELETE FROM hist_cobcarta");
            cn.execute("DELETE FROM hist_deudaxcur");
            cn.execute("DELETE FROM hist_cartaimpre");
        });
    // A low count would mean that the failures had been tried at few points of the run.
    EXPECT_GT(enviadas, 8);
    EXPECT_EQ(cartas().size(), 3);  // the last run had no failure
}

TEST_F(CartasCobranzaTest, ElApoderadoQuePagaEntreLaSeleccionYLaEscrituraQuedaSinCartaYNombrado)
{
    common::RelojFijo dia(QDate(2026, 5, 11));
    alumno("11111111-1", "AAAAAAAA-1", "110", 3, "A");
    cuota("AAAAAAAA-1", "11111111-1", 3, 100000);
    cuota("AAAAAAAA-1", "11111111-1", 4, 100000);
    alumno("22222222-2", "BBBBBBBB-2", "110", 3, "A");
    cuota("BBBBBBBB-2", "22222222-2", 3, 100000);
    cuota("BBBBBBBB-2", "22222222-2", 4, 100000);
    // The selection keeps the list as it was at this moment; the payment below is made without it
    // knowing.
    const SeleccionCartas s = SeleccionaCartas({1, 2}, cn);
    ASSERT_EQ(s.apoderados, (QStringList{"AAAAAAAA-1", "BBBBBBBB-2"}));
    {
        std::unique_ptr<platform::Connection> otra = cn.another();
        // Paying March leaves one overdue month, which no longer meets the condition. The month
        // row and its detail are both updated, as they must agree.
        otra->execute("UPDATE fnza_mensualidad SET abono_mens = monto_mens WHERE run_apo = 'BBBBBBBB-2' AND mes = 3");
        otra->execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota WHERE run_alu = '22222222-2' AND mes = 3");
    }
    const ResultadoCartas r = GeneraCartas(s, cn);
    EXPECT_EQ(r.cartas, 1);
    // A guardian who stopped meeting the condition is reported in sinCarta, apart from those in
    // anomalas whose debt sums zero.
    EXPECT_EQ(r.sinCarta, QStringList{"BBBBBBBB-2"});
    EXPECT_TRUE(MensajeCartas(r, 2).text.contains("BBBBBBBB-2"));
    EXPECT_EQ(cartas(), QStringList{"1|AAAAAAAA-1|1|200000|1103A"});
}

// The selection carries the format's number and condition, and GeneraCartas has to find both
// unchanged when it writes.
TEST_F(CartasCobranzaTest, ElFormatoBorradoOCambiadoEntreLaSeleccionYLaEscrituraNoDaCartas)
{
    common::RelojFijo dia(QDate(2026, 5, 11));
    alumno("11111111-1", "AAAAAAAA-1", "110", 3, "A");
    cuota("AAAAAAAA-1", "11111111-1", 3, 100000);
    cuota("AAAAAAAA-1", "11111111-1", 4, 100000);
    std::unique_ptr<platform::Connection> otra = cn.another();

    // Deleted on another workstation (it had no letters yet) after the list was read.
    const SeleccionCartas borrado = SeleccionaCartas({1, 2}, cn);
    // What follows makes sense only if the format is gone, hence ASSERT.
    ASSERT_TRUE(EliminaFormatoCobranza(1, *otra).eliminado);
    const ResultadoCartas r = GeneraCartas(borrado, cn);
    EXPECT_TRUE(r.formatoCambiado);
    EXPECT_EQ(escrito(), 0);
    EXPECT_TRUE(MensajeCartas(r, 2).text.contains("eliminado"));

    // Its condition changed meanwhile: the guardians were chosen for the old one.
    formato(2, 2, "Segundo aviso");
    const SeleccionCartas cambiado = SeleccionaCartas({2, 2}, cn);
    otra->execute("UPDATE cob_cartaformato SET cond_cuotas = 3 WHERE nformato = 2");
    EXPECT_TRUE(GeneraCartas(cambiado, cn).formatoCambiado);
    EXPECT_EQ(escrito(), 0);

    otra->execute("UPDATE cob_cartaformato SET cond_cuotas = 2 WHERE nformato = 2");
    // With the condition restored the same selection is accepted, which shows that the refusal
    // left nothing behind that would block the month.
    EXPECT_EQ(GeneraCartas(cambiado, cn).cartas, 1);
    EXPECT_EQ(cartas(), QStringList{"1|AAAAAAAA-1|2|200000|1103A"});
}

TEST_F(CartasCobranzaTest, DosEstacionesALaVezEscribenLaCondicionUnaVez)
{
    common::RelojFijo dia(QDate(2026, 5, 11));
    alumno("11111111-1", "AAAAAAAA-1", "110", 3, "A");
    cuota("AAAAAAAA-1", "11111111-1", 3, 100000);
    cuota("AAAAAAAA-1", "11111111-1", 4, 100000);
    std::unique_ptr<platform::Connection> otra = cn.another();
    const SeleccionCartas a = SeleccionaCartas({1, 2}, cn);
    // Both selections are made before either writes, so neither could have seen the other's
    // letters. The refusal has to come from GeneraCartas.
    const SeleccionCartas b = SeleccionaCartas({1, 2}, *otra);
    EXPECT_FALSE(GeneraCartas(a, cn).repetida);
    EXPECT_TRUE(GeneraCartas(b, *otra).repetida);
    EXPECT_EQ(cartas().size(), 1);
}

TEST_F(CartasCobranzaTest, DosEstacionesQueGeneranAlMismoTiempoNoRepitenCartasNiFolios)
{
    common::RelojFijo dia(QDate(2026, 5, 11));
    alumno("11111111-1", "AAAAAAAA-1", "110", 3, "A");  // two overdue months
    cuota("AAAAAAAA-1", "11111111-1", 3, 100000);
    cuota("AAAAAAAA-1", "11111111-1", 4, 100000);
    alumno("22222222-2", "BBBBBBBB-2", "110", 3, "A");  // three
    for (int m = 3; m <= 5; ++m)
        cuota("BBBBBBBB-2", "22222222-2", m, 90000);
    formato(3, 3, "Tercer aviso");
    // Two workstations on condition 2 and a third on condition 3, all at once: condition 2 is
    // written once, and the letters take folios 1 and 2 without meeting on one.
    const PedidoCartas pedidos[3] = {{1, 2}, {1, 2}, {3, 3}};
    // Counted from three threads at once, hence atomic.
    std::atomic<int> hechas{0}, repetidas{0}, fallas{0};
    std::vector<std::thread> hilos;
    // A thread takes a copy of its request and opens a connection of its own, as a separate
    // workstation would.
    for (const PedidoCartas& p : pedidos)
        hilos.emplace_back([&, p] {
            try {
                auto otra = db.openAnother();
                const ResultadoCartas r = GeneraCartas(SeleccionaCartas(p, *otra), *otra);
                r.repetida ? ++repetidas : ++hechas;
            } catch (...) {
                // An exception that left the thread's function would end the whole program, so it
                // is counted and checked after the join.
                ++fallas;
            }
        });
    // The threads use the counters and the database by reference, so they must finish before
    // anything is read or goes out of scope.
    for (auto& h : hilos)
        h.join();
    EXPECT_EQ(fallas, 0);
    // One of the two requests for condition 2 and the one for condition 3.
    EXPECT_EQ(hechas, 2);
    EXPECT_EQ(repetidas, 1);
    const QStringList escritas = cartas();
    ASSERT_EQ(escritas.size(), 2);
    // Which guardian gets folio 1 depends on the thread that writes first, so the test checks the
    // folios and not whose they are.
    EXPECT_TRUE(escritas[0].startsWith("1|") && escritas[1].startsWith("2|")) << escritas.join(' ').toStdString();
    // The refused run leaves no line in the log.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM hist_cartaimpre"), 2);
}

// --- Formats ------------------------------------------------------------------------------------------

EdicionFormato edicionCartas(const QString& codigo, const QString& titulo, const QString& cond)
{
    EdicionFormato e;
    e.codigo = codigo;
    e.titulo = titulo;
    e.descripcion = "Descripción";
    e.condicion = cond;
    for (int i = 0; i < 5; ++i)
        e.parrafos[i] = QStringLiteral("texto %1").arg(i);
    return e;
}

TEST_F(CartasCobranzaTest, CodigosPropuestosYGuardaDelBorrado)
{
    formato(2, 1, "b");
    formato(5, 1, "c");
    // The proposal is the greatest code plus one, so the gap at 3 and 4 is not filled.
    EXPECT_EQ(ProponeCodigoFormato(cn), 6);
    const ResultadoEliminaFormato borra = EliminaFormatoCobranza(5, cn);
    EXPECT_TRUE(borra.eliminado);
    EXPECT_EQ(borra.mensaje.text, "El formato de carta 5 se ha borrado");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM cob_cartacabdeta WHERE nformato = 5"), 0);
    // A deleted code comes back only when it was the greatest.
    EXPECT_EQ(ProponeCodigoFormato(cn), 3);
    // One letter in the history that names the format is enough to keep it from being deleted.
    cn.execute("INSERT INTO hist_cobcartacab (fol_aut, rut_apo, fec_gen, nformato) VALUES (1, 'X', NOW(), 2)");
    const ResultadoEliminaFormato guarda = EliminaFormatoCobranza(2, cn);
    EXPECT_FALSE(guarda.eliminado);
    EXPECT_EQ(guarda.mensaje.title, "Imposible");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM cob_cartaformato WHERE nformato = 2"), 1);
}

// Follows a format through refused saves, a new code and changes made by someone else. Passing
// nullopt means a new format; a loaded one is passed along so that the save can tell what has
// changed since.
TEST_F(CartasCobranzaTest, FormatoNuevoYCambiosAjenos)
{
    // Refusals before anything is written.
    struct Falta {
        const char* titulo;
        const char* cond;
        const char* control;
    } faltas[] = {{"   ", "2", "Text3"}, {"Aviso", "", "IMCcuotas"}};
    for (const Falta& f : faltas) {
        const ResultadoFormato r = GrabaFormatoCarta(edicionCartas("2", f.titulo, f.cond), std::nullopt, cn);
        EXPECT_FALSE(r.grabado);
        EXPECT_EQ(r.mensajes.at(0).text, "Faltan Datos antes de guardar");
        EXPECT_EQ(r.control, f.control);
    }
    EXPECT_EQ(ListaFormatosCarta(cn).size(), 1u);

    // Two workstations propose 2: the later takes 3 and says so.
    EdicionFormato e = edicionCartas("2", "  Aviso  ", "4");
    // Quotes and a backslash must come back from the table exactly as typed.
    e.parrafos[1] = "Comillas ' \" y \\ barra";
    const ResultadoFormato primera = GrabaFormatoCarta(e, std::nullopt, cn);
    ASSERT_TRUE(primera.grabado);
    const ResultadoFormato segunda = GrabaFormatoCarta(edicionCartas("2", "Otro", "1"), std::nullopt, cn);
    ASSERT_TRUE(segunda.grabado);
    // The code asked for is a proposal: the second save gets 3 and does not overwrite format 2.
    EXPECT_EQ(segunda.nformato, 3);
    EXPECT_TRUE(segunda.mensajes.at(0).text.contains("código 3"));
    EXPECT_EQ(texto("SELECT titulo FROM cob_cartaformato WHERE nformato = 2"), "  Aviso  ");
    EXPECT_EQ(texto("SELECT texto FROM cob_cartacabdeta WHERE nformato = 2 AND tpar = 'CUE'"), "Comillas ' \" y \\ barra");

    // A second save of the same format keeps five rows and writes what changed.
    EdicionFormato otra = primera.cargado->mostrado;
    otra.parrafos[4] = "posdata nueva";
    const ResultadoFormato tercera = GrabaFormatoCarta(otra, primera.cargado, cn);
    ASSERT_TRUE(tercera.grabado);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM cob_cartacabdeta WHERE nformato = 2"), 5);
    EXPECT_EQ(texto("SELECT texto FROM cob_cartacabdeta WHERE nformato = 2 AND tpar = 'FIN'"), "posdata nueva");

    // Someone else changes the body meanwhile: a save that changes the body too is refused, naming it;
    // one that leaves the body alone goes through and keeps the other's body.
    cn.execute("UPDATE cob_cartacabdeta SET texto = 'de otro' WHERE nformato = 2 AND tpar = 'CUE'");
    EdicionFormato choca = tercera.cargado->mostrado;
    choca.parrafos[1] = "mío";
    // Compares three bodies: the one loaded, the one in the table and the one being saved. Both of
    // the latter differ from the first, so the save cannot pick one.
    const ResultadoFormato refusada = GrabaFormatoCarta(choca, tercera.cargado, cn);
    EXPECT_FALSE(refusada.grabado);
    EXPECT_TRUE(refusada.mensajes.at(0).text.contains("Cuerpo"));
    EdicionFormato aparte = tercera.cargado->mostrado;
    aparte.titulo = "Nuevo título";
    // Uses the same loaded copy as the refused save. Its body is out of date, but it was not
    // edited, so the one in the table is kept.
    ASSERT_TRUE(GrabaFormatoCarta(aparte, tercera.cargado, cn).grabado);
    EXPECT_EQ(texto("SELECT CONCAT(f.titulo, '/', d.texto) FROM cob_cartaformato f JOIN cob_cartacabdeta d ON "
                    "d.nformato = f.nformato AND d.tpar = 'CUE' WHERE f.nformato = 2"),
              "Nuevo título/de otro");
}

// --- Statistics and printed letters -------------------------------------------------------------------

TEST_F(CartasCobranzaTest, RecalcularEnMarzoReemplazaElAgno)
{
    // After day 10 the letters would take 4 as the reference month. The statistics go by the
    // calendar month, 3, and leave March's 90000 out.
    common::RelojFijo dia(QDate(2026, 3, 20));
    alumno("11111111-1", "AAAAAAAA-1", "110", 3, "A");
    alumno("22222222-2", "BBBBBBBB-2", "110", 3, "A");
    alumno("66666666-6", "EEEEEEEE-6", "110", 3, "A", true);  // cheque payer: left out
    cuota("AAAAAAAA-1", "11111111-1", 1, 30000);
    cuota("AAAAAAAA-1", "11111111-1", 2, 50000, 20000);
    cuota("BBBBBBBB-2", "22222222-2", 2, 50000, 50000);  // paid: counts 0
    cuota("BBBBBBBB-2", "22222222-2", 3, 90000);         // month 3: not before March
    cuota("EEEEEEEE-6", "66666666-6", 2, 50000);
    // A leftover row of the year, for a course that has no debts. It has to go, since the
    // recalculation replaces the year and does not merge into it.
    cn.execute("INSERT INTO hist_deudaxcurxmes (codenl, mes, agno, mesata, deuda) VALUES ('9999Z', 11, 2026, 4, 7)");
    const ResultadoRecalculoDeuda r = RecalculaEstadisticasDeuda(cn);
    EXPECT_EQ(r.mes, 3);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(':', codenl, mes, agno, mesata, deuda) ORDER BY mesata) FROM hist_deudaxcurxmes"),
              "1103A:3:2026:1:30000,1103A:3:2026:2:30000");
    // A second run writes the same two rows in place of the first ones, so it can be repeated.
    EXPECT_EQ(RecalculaEstadisticasDeuda(cn).filas, 2);
    EXPECT_EQ(filas("hist_deudaxcurxmes"), 2);

    // Left blank, the period is the month before the given day: 5 January 2026 gives month 12 of
    // 2025.
    EXPECT_EQ(InformeResumenContable("", "", QDate(2026, 1, 5)).filtros[0].second.toInt(), 12);
    EXPECT_EQ(InformeResumenContable("", "", QDate(2026, 1, 5)).filtros[1].second.toInt(), 2025);
    EXPECT_EQ(InformeResumenContable("4", "2025", QDate(2026, 1, 5)).filtros[0].second.toInt(), 4);
    // Here a blank year gives no report instead of a default period.
    EXPECT_FALSE(InformeEstimacionMorosidad("4", ""));
}

TEST_F(CartasCobranzaTest, CartasImpresasPorCurso)
{
    cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, noms_apo) VALUES ('A', 'ROJAS', 'LUIS'), ('B', 'DIAZ', 'ANA')");
    // The rows cover a letter without a course, 106, one whose guardian does not exist, 107, and
    // one from another month, 108.
    cn.execute("INSERT INTO hist_cobcartacab (fol_aut, rut_apo, fec_gen, nformato, total_deuda, cursoentrega) VALUES "
               "(101, 'A', '2026-05-11 10:00:00', 1, 5000, '1103A'), (102, 'B', '2026-05-11 10:00:00', 1, 6000, '1103A'), "
               "(105, 'A', '2026-05-12 10:00:00', 1, 7000, '1103A'), (106, 'B', '2026-05-12 10:00:00', 1, 1, ''), "
               "(107, 'SIN', '2026-05-12 10:00:00', 1, 1, '1103A'), (108, 'A', '2026-04-01 10:00:00', 1, 1, '9991Z')");
    const auto cursos = CursosConCartas(5, 2026, cn);
    ASSERT_EQ(cursos.size(), 2u);
    // Letters without a course are gathered under a group of their own, which comes first.
    EXPECT_EQ(cursos[0].codEns, "NODEF");
    EXPECT_EQ(cursos[0].ensenanza, "INDEFINIDO");
    EXPECT_EQ(cursos[1].curso, QStringLiteral("3ºA"));
    EXPECT_EQ(NombreEnsenanzaCartas("999"), "");
    // The stored course 1103A is asked for in two parts, the teaching code 110 and the grade with
    // its letter, 3A.
    const auto lista = CartasDelCurso(5, 2026, "110", "3A", cn);
    std::vector<qint64> folios;
    for (const auto& c : lista)
        folios.push_back(c.folio);
    EXPECT_EQ(folios, (std::vector<qint64>{101, 102, 105}));  // 107's guardian has no row
    EXPECT_EQ(lista[0].nombre, "ROJAS LUIS");
    EXPECT_EQ(lista[0].fecha, "11-05-2026");
    // Two blank values ask for the group without a course, which holds letter 106.
    EXPECT_EQ(CartasDelCurso(5, 2026, "", "", cn).size(), 1u);
    EXPECT_EQ(MesesConCartas(2026, cn), (QStringList{"4", "5"}));
    // With no folios chosen there is no report to open.
    EXPECT_FALSE(InformeCartas({}, 1, cn));
    const auto informe = InformeCartas(folios, 1, cn);
    ASSERT_TRUE(informe);
    EXPECT_EQ(informe->folios.size(), 3);
    // The spaces around the campus code do not keep it from matching.
    EXPECT_EQ(PlantillaCartaCobranza(" QRG001 "), "cob_cartadecobranza_aq.rpt");
    EXPECT_EQ(PlantillaCartaCobranza("QRA001"), "cob_cartadecobranza.rpt");
}

}  // namespace
