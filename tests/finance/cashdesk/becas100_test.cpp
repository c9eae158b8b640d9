/*
 * Checks the full-scholarship receipts of one month from the query's validation, through the
 * listing and the printed job, to the booking in the ledger. The first tests need no database:
 * they build rows by hand and compare the job's bytes. The later ones price fees through the
 * fixture, list them with ConsultaBecas100 and pass those rows to AgregaBoletaBeca100, which books
 * one row a call. Since a listed row can be out of date when it is booked, several tests change
 * the tables between the two steps, from the same session or another, and check which rows are
 * refused and what remains stored.
 */
#include "finance/cashdesk/becas100.h"

#include "finance/cashdesk/becas100_fixture.h"
#include "finance/cashdesk/boletas.h"
#include "testkit/dorado.h"
#include "testkit/falla_sentencia.h"
#include "testkit/sesion_esperando.h"

#include <QStringList>

#include <future>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::Becas100Test;

namespace {

TEST(Becas100, TheCourseTextFollowsTheTeachingTypesLeadingNumber)
{
    // "010" and "10" must give the same text, so leading zeros do not count, and "PK", which has
    // no digits, reads like "0". "111" shares two digits with "110" and still gives an empty text,
    // so a matching beginning is not enough.
    const struct {
        const char* codEns;
        const char* esperado;
    } casos[] = {{"110", "3 A  EB"}, {"310", "3 A  EM"}, {"010", "3 A  K"}, {"10", "3 A  K"},
                 {"0", "3 A  PK"},   {"PK", "3 A  PK"},  {"996", ""},       {"111", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(TextoCursoBeca100(QString::fromLatin1(c.codEns), "3", "A"), QString::fromLatin1(c.esperado)) << c.codEns;
}

TEST(Becas100, AQueryWithoutAMonthOrAWholeYearIsRefusedInSpanish)
{
    // A result that tests true is a refusal carrying its message; an empty one means the query may
    // run. That is why the accepted case below is an EXPECT_FALSE.
    EXPECT_TRUE(ValidaConsultaBeca100("2026", 0));
    EXPECT_TRUE(ValidaConsultaBeca100("", 3));
    EXPECT_TRUE(ValidaConsultaBeca100("20x6", 3));
    EXPECT_TRUE(ValidaConsultaBeca100("2026.5", 3));
    EXPECT_TRUE(ValidaConsultaBeca100("2026", 0)->text.contains("Mes de Pago"));
    EXPECT_TRUE(ValidaConsultaBeca100("20x6", 3)->text.contains("número entero"));
    // A year outside the box's list is queried as typed.
    EXPECT_FALSE(ValidaConsultaBeca100(" 2008 ", 12));
}

// Fee and exemption are the same amount, so the net to pay is zero as on a listed row. The detail
// folio stays unset because these rows are printed and never booked.
FilaBeca100 filaImpresa(const QString& apoderado, const QString& curso, qint64 folio)
{
    FilaBeca100 f;
    f.rutApo = "12345678-5";
    f.nombreApo = apoderado;
    f.rutAlu = "22222222-2";
    f.nombreAlu = "ANA ROJAS PAZ";
    f.mensualidad = f.exencion = Pesos(185000);
    f.folio = folio;
    f.vencimiento = QDate(2026, 3, 10);
    f.curso = curso;
    f.colegio = "QRB001";
    f.agno = 2026;
    return f;
}

// Takes off one carriage return at the end of each line and leaves any inside it, which the
// longest-names test needs to tell two rows printed on the same line. A job ending in a line break
// gives one last empty element.
QList<QByteArray> lineasDe(const QByteArray& bytes)
{
    QList<QByteArray> l = bytes.split('\n');
    for (QByteArray& x : l)
        x.chop(x.endsWith('\r') ? 1 : 0);
    return l;
}

TEST(Becas100, ThreeReceiptsPrintFiftyLinesEachALongNameWithinItsPlace)
{
    // Two lines of 31 columns hold 62 characters at the normal pitch, so these 70 fit the name's
    // place only at the smaller one.
    const QString largo = QStringLiteral("MARIA JOSEFINA DEL CARMEN ARANCIBIA VALDIVIESO DE LA FUENTE SOTOMAYORE");
    ASSERT_EQ(largo.size(), 70);
    const std::vector<FilaBeca100> filas{filaImpresa("JUAN SOTO DIAZ", "3 A  EB", 1500),
                                         filaImpresa(largo, "12 B  EM", 1501),
                                         filaImpresa(QStringLiteral("JOSÉ PEÑA"), "", 1502)};
    // The pair gives the first and last row to print, both included and counted from zero: {0, 2}
    // prints three receipts and {0, 0} one.
    const QByteArray job = ImpresionBecas100(filas, {0, 2}, QDate(2026, 3, 20));
    EXPECT_EQ(job, test::dorado("becas100/tres_boletas.prn", job));

    // Three receipts of 50 lines make 150, and the line that resets the printer at the end of the
    // job is the 151st. A line more or less in one receipt would shift all those after it on the
    // continuous form.
    EXPECT_EQ(job.count("\r\n"), 3 * 50 + 1);
    EXPECT_TRUE(job.endsWith("\x1b@\r\n"));
    const QList<QByteArray> l = lineasDe(job);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(l.at(r * 50), QByteArray("\x0f")) << r;
    // A short name as the form always had it: its 31 columns, 11 blanks, the RUT from column 66.
    EXPECT_EQ(l.at(18), QByteArray(23, ' ') + QByteArray("JUAN SOTO DIAZ").leftJustified(31, ' ') +
                            QByteArray(11, ' ') + "12345678-5");
    // The course starts after 23 + 11 + 34 = 68 characters, so it prints from column 69.
    EXPECT_EQ(l.at(22), QByteArray(23, ' ') + " 10/03/2026" + QByteArray(34, ' ') + "3 A  EB");
    EXPECT_EQ(l.at(24).mid(25), QByteArray("185000") + QByteArray(15, ' ') + "pesos");
    EXPECT_EQ(l.at(33).mid(51), QByteArray("185000") + QByteArray(20, ' ') + "0");
    EXPECT_EQ(l.at(43), QByteArray(76, ' ') + "0");
    EXPECT_EQ(l.at(48), QByteArray(20, ' ') + "20/03/2026");
    // The long name: whole, over its two lines at the smaller pitch, the RUT after the same 31
    // columns and 11 blanks.
    const QByteArray n1 = l.at(50 + 18), n2 = l.at(50 + 19);
    EXPECT_TRUE(n1.startsWith(QByteArray(23, ' ') + "\x1bM"));
    EXPECT_TRUE(n1.endsWith(QByteArray("\x1bP") + QByteArray(11, ' ') + "12345678-5"));
    EXPECT_TRUE(n2.startsWith(QByteArray(23, ' ') + "\x1bM"));
    // Trims twice because the name may be padded inside the pitch commands: those blanks reach the
    // ends of the text once the commands are gone.
    const auto texto = [](QByteArray x) {
        x = x.trimmed();
        x.replace("\x1bM", "");
        x.replace("\x1bP", "");
        return x.trimmed();
    };
    // The first line is cut just after its closing pitch command, which leaves the RUT out.
    // Joining both halves with one blank must give the original name, so the break fell between
    // words and no letter was lost.
    EXPECT_EQ(texto(n1.left(n1.indexOf("\x1bP") + 2)) + ' ' + texto(n2), largo.toLatin1());
}

// The longest names the guardian's and the student's columns hold (noms_apo 60, ape1_apo 50,
// ape2_apo 50; nom_alu 100, ape_pat_alu 50, ape_mat_alu 50) print whole within their places.
TEST(Becas100, NamesAsLongAsTheirColumnsAllowPrintWholeInTheirPlaces)
{
    // Builds each part to its exact length from words of eight letters, with a blank at every
    // ninth place so that the text can be broken. The last place is never a blank, which would be
    // lost in the comparison.
    const auto nombre = [](std::initializer_list<std::pair<int, char>> partes) {
        QStringList l;
        for (auto [largo, letra] : partes) {
            QString p;
            for (int i = 0; i < largo; ++i)
                p += i % 9 == 8 && i + 1 < largo ? QChar(u' ') : QChar(QLatin1Char(letra));
            l << p;
        }
        return l.join(u' ');
    };
    const QString apoderado = nombre({{60, 'N'}, {50, 'P'}, {50, 'M'}});
    const QString alumno = nombre({{100, 'A'}, {50, 'B'}, {50, 'C'}});
    // The three parts and the two blanks that join them: 60 + 50 + 50 + 2 = 162, and for the
    // student 100 + 50 + 50 + 2 = 202.
    ASSERT_EQ(apoderado.size(), 162);
    ASSERT_EQ(alumno.size(), 202);
    FilaBeca100 f = filaImpresa(apoderado, "12 B  EM", 1500);
    f.nombreAlu = alumno;
    const QByteArray job = ImpresionBecas100({f}, {0, 0}, QDate(2026, 3, 20));
    // Still 50 lines and the reset. The extra rows of a long name go on the same line after a bare
    // carriage return, which does not advance the paper.
    EXPECT_EQ(job.count("\r\n"), 51);
    const QList<QByteArray> l = lineasDe(job);
    // What a line prints, its rows in the order they read, the printer's commands left out.
    const auto visto = [](const QByteArray& linea) {
        QByteArray x = linea;
        // The length is given because the first command contains a zero byte, where a plain C
        // string would end. Each command becomes a blank, not nothing, so that the words on either
        // side do not run together; simplified() then reduces the blanks to one.
        for (const QByteArray& orden : {QByteArray("\x1bS\0", 3), QByteArray("\x1bS\x01", 3), QByteArray("\x1bT"),
                                        QByteArray("\x1bM"), QByteArray("\x1bP")})
            x.replace(orden, " ");
        x.replace('\r', ' ');
        return QString::fromLatin1(x).simplified();
    };
    // The RUT keeps its column after the name's 31 columns and 11 blanks.
    const QByteArray antesDelRetorno = l.at(18).left(l.at(18).indexOf('\r'));
    // The RUT belongs to the first pass over the line, before the carriage return.
    EXPECT_TRUE(antesDelRetorno.endsWith(QByteArray(11, ' ') + "12345678-5")) << antesDelRetorno.toStdString();
    // The RUT sits between the name's first and second rows, so it is taken out before the rows
    // are joined and compared with the whole name.
    EXPECT_EQ(visto(l.at(18)).remove(QStringLiteral(" 12345678-5")) + ' ' + visto(l.at(19)),
              apoderado);
    EXPECT_EQ(visto(l.at(20)) + ' ' + visto(l.at(21)), alumno);
    // The line after the names is laid out as with short ones.
    EXPECT_EQ(l.at(22), QByteArray(23, ' ') + " 10/03/2026" + QByteArray(34, ' ') + "12 B  EM");
    for (int n : {18, 19, 20, 21})
        EXPECT_TRUE(l.at(n).startsWith(QByteArray(23, ' ') + QByteArray("\x1bS\0", 3) + "\x1bM")) << n;
}

// A name of 300 letters without a blank offers no place to break it. The job must throw before
// giving any bytes, and the exception names the field so the user knows which one to shorten.
TEST(Becas100, AFieldThatFitsNowhereIsRefusedNamingItNeverCut)
{
    const std::vector<FilaBeca100> filas{filaImpresa(QString(300, u'A'), "3 A  EB", 1500)};
    try {
        ImpresionBecas100(filas, {0, 0}, QDate(2026, 3, 20));
        FAIL();
    } catch (const BoletaBecaNoCabe& e) {
        EXPECT_EQ(e.campo(), "Nombre del apoderado");
    }
}

class ConsultaBecas100Test : public Becas100Test {};

// Of the five fees, the half scholarship, the receipted one and the April one must stay out. The
// two that remain give three rows, because one student has two guardians.
TEST_F(ConsultaBecas100Test, TheQueryListsFullScholarshipsNotReceiptedOnceAGuardian)
{
    alumno("22222222-2", "12345678-5");
    alumno("33333333-3", "12345678-5", "87654321-4");  // two guardians this year
    alumno("44444444-4", "12345678-5");
    alumno("55555555-5", "12345678-5");
    const Folio completa = cuotaBeca("22222222-2", "12345678-5", 185000, 185000);
    const Folio dosApoderados = cuotaBeca("33333333-3", "12345678-5", 185000, 185000);
    cuotaBeca("44444444-4", "12345678-5", 185000, 92500);  // half scholarship
    const Folio recibida = cuotaBeca("55555555-5", "12345678-5", 185000, 185000);
    cuotaBeca("22222222-2", "12345678-5", 185000, 185000, 4);  // another month
    // A receipt for zero pesos still leaves a movement against the fee's detail, and that is
    // enough to take the fee off the list.
    crear_boleta(900, "QRB001", "12345678-5", "55555555-5", QDate(2026, 3, 5), QDate(2026, 3, 5), Pesos(), "", "",
                 {{recibida, Pesos()}}, {}, {}, cn);
    // A zero movement without a detail folio, as a campus table of older making allows.
    cn.execute("ALTER TABLE fnza_movimientos_mensualidad MODIFY folio_dtll INT NULL");
    // In SQL a NOT IN over a list that holds a NULL is never true, so a query excluding receipted
    // fees that way would come back empty because of this row.
    cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, monto_pago) VALUES (NULL, 0)");

    // Folios are numbered from 1500 by row and not by fee, so the fee with two guardians takes two
    // of them, 1501 and 1502.
    const std::vector<FilaBeca100> filas = ConsultaBecas100(2026, 3, 1500, cn);
    QStringList vistas;
    for (const FilaBeca100& f : filas)
        vistas << QStringLiteral("%1 %2 %3 %4").arg(f.rutApo).arg(f.folioDtll).arg(f.folio).arg(f.curso);
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("12345678-5 %1 1500 3 A  EB").arg(completa),
                                   QStringLiteral("12345678-5 %1 1501 3 A  EB").arg(dosApoderados),
                                   QStringLiteral("87654321-4 %1 1502 3 A  EB").arg(dosApoderados)}));
    EXPECT_EQ(filas[0].nombreApo, "JUAN SOTO DIAZ");
    EXPECT_EQ(filas[0].nombreAlu, "ANA ROJAS PAZ");
    EXPECT_EQ(filas[0].vencimiento.isValid(), true);
    const TotalesBeca100 t = TotalizaBecas100(filas);
    EXPECT_EQ(t.boletas, 3);
    // 3 x 185000: the totals add up rows, so the fee with two guardians counts twice.
    EXPECT_EQ(t.mensualidades, Pesos(555000));
    EXPECT_EQ(t.exenciones, Pesos(555000));
    // Asked again, the same folios for the same rows.
    EXPECT_EQ(ConsultaBecas100(2026, 3, 1500, cn)[2].folio, 1502);
}

class LibroBecas100Test : public Becas100Test {
protected:
    // Five students of one guardian, each with a full-scholarship March.
    std::vector<FilaBeca100> cinco()
    {
        // Gives the students 20000001-0 to 20000005-0, whose rows are listed with folios 1500 to
        // 1504.
        for (int i = 1; i <= 5; ++i) {
            const QString ci = QStringLiteral("2000000%1-0").arg(i);
            alumno(ci, "12345678-5");
            cuotaBeca(ci, "12345678-5", 185000, 185000);
        }
        return ConsultaBecas100(2026, 3, 1500, cn);
    }
    // Books the rows in order with a separate call for each, so a refused row does not stop those
    // after it. Result i belongs to row i.
    std::vector<ResultadoLineaLibro> agrega(const std::vector<FilaBeca100>& filas, platform::Connection& con)
    {
        std::vector<ResultadoLineaLibro> r;
        for (const FilaBeca100& f : filas)
            r.push_back(AgregaBoletaBeca100(f, QDate(2026, 3, 20), con));
        return r;
    }
    const QDate emision{2026, 3, 20};
};

TEST_F(LibroBecas100Test, FiveRowsWithTheThirdFolioBookedGiveFourReceiptsAndOneRefusal)
{
    const std::vector<FilaBeca100> filas = cinco();
    ASSERT_EQ(filas.size(), 5u);
    // Folio 1502 was booked at the campus for another fee.
    alumno("99999999-9", "12345678-5");
    // A May fee without scholarship: it occupies folio 1502 without appearing in the March list,
    // so the third row is refused for its folio while its own fee is still free.
    const Folio otra = cuotaBeca("99999999-9", "12345678-5", 50000, 0, 5);
    crear_boleta(1502, "QRB001", "12345678-5", "99999999-9", emision, emision, Pesos(50000), "caja", "ctdo",
                 {{otra, Pesos(50000)}}, {}, {}, cn);

    const std::vector<ResultadoLineaLibro> r = agrega(filas, cn);
    std::vector<EstadoLineaLibro> estados;
    for (const auto& x : r)
        estados.push_back(x.estado);
    EXPECT_EQ(estados, (std::vector<EstadoLineaLibro>{EstadoLineaLibro::Agregada, EstadoLineaLibro::Agregada,
                                                      EstadoLineaLibro::YaIngresada, EstadoLineaLibro::Agregada,
                                                      EstadoLineaLibro::Agregada}));
    EXPECT_TRUE(r[2].descripcion.contains("1502"));
    EXPECT_TRUE(r[2].logTexto.contains("(Error)"));
    // The rows after the refused one keep the folios they were listed with; none moves up to fill
    // the gap.
    EXPECT_EQ(r[4].folio, 1504);
    EXPECT_EQ(r[0].logTexto, QStringLiteral("Boleta creada con el folio detalle %1 para el alumno 20000001-0 , apoderado "
                                            "12345678-5 por $0")
                                 .arg(filas[0].folioDtll));
    // The campus receipt for 1502 is of 50000 pesos, so the zero amount leaves it out and counts
    // just the four booked here.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE monto_blta = 0 AND fecha_blta = '2026-03-20'"), 4);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_movimientos_mensualidad WHERE monto_pago = 0"), 4);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Boletas masivo'"), 4);
    // The audit text carries the fee's 185000 although the receipt is for zero. It is compared
    // letter by letter, spelling included.
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log WHERE accion = 'Boletas masivo' ORDER BY id LIMIT 1"),
              "Se a generado la boleta con folio 1500 con monto 185000 para el año 2026");
    // The payment date stored is the 10th, not the 20th on which the receipt is issued.
    EXPECT_EQ(texto("SELECT fecha_pago FROM fnza_boletas WHERE folio_blta_fisico = 1500"), "2026-03-10");
    // Listed again, only the refused row's fee is left.
    const std::vector<FilaBeca100> quedan = ConsultaBecas100(2026, 3, 1502, cn);
    ASSERT_EQ(quedan.size(), 1u);
    EXPECT_EQ(quedan[0].folioDtll, filas[2].folioDtll);
}

// Both guardians' rows point to the same detail with different folios, 1500 and 1501. The second
// is refused because the fee already has its receipt, though its folio is free, so the message
// names the detail and the student.
TEST_F(LibroBecas100Test, ADetailListedTwiceIsBookedOnceTheSecondRowRefused)
{
    alumno("33333333-3", "12345678-5", "87654321-4");
    const Folio d = cuotaBeca("33333333-3", "12345678-5", 185000, 185000);
    const std::vector<FilaBeca100> filas = ConsultaBecas100(2026, 3, 1500, cn);
    ASSERT_EQ(filas.size(), 2u);
    const std::vector<ResultadoLineaLibro> r = agrega(filas, cn);
    EXPECT_EQ(r[0].estado, EstadoLineaLibro::Agregada);
    EXPECT_EQ(r[1].estado, EstadoLineaLibro::YaIngresada);
    EXPECT_TRUE(r[1].descripcion.contains(QString::number(d)));
    EXPECT_TRUE(r[1].descripcion.contains("33333333-3"));
    // The class name is needed because the local variable filas hides the fixture's function of
    // the same name.
    EXPECT_EQ(Becas100Test::filas("fnza_boletas"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_movimientos_mensualidad WHERE folio_dtll = ?", {d}), 1);
}

// Another workstation acts on a listed row after the query: it receipts one fee and takes the
// scholarship off another. The booking re-reads each under its lock.
TEST_F(LibroBecas100Test, ARowChangedAtAnotherWorkstationSinceTheQueryIsSkippedAndNamed)
{
    const std::vector<FilaBeca100> filas = cinco();
    auto otra = db.openAnother();
    FilaBeca100 enOtra = filas[1];
    // With another folio, 1501 stays free, so the refusal of this row can come only from its fee
    // being receipted.
    enOtra.folio = 3000;
    ASSERT_EQ(AgregaBoletaBeca100(enOtra, emision, *otra).estado, EstadoLineaLibro::Agregada);
    otra->execute("UPDATE fnza_detalle_mensualidad SET monto_exen_bca = 92500, monto_tot_cuota = 92500 "
                  "WHERE folio_dtll = ?",
                  {filas[3].folioDtll});
    otra->execute("DELETE FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {filas[4].folioDtll});

    // These are the rows as first listed, which know nothing of the other session's changes.
    const std::vector<ResultadoLineaLibro> r = agrega(filas, cn);
    EXPECT_EQ(r[0].estado, EstadoLineaLibro::Agregada);
    EXPECT_EQ(r[1].estado, EstadoLineaLibro::YaIngresada);
    EXPECT_TRUE(r[1].descripcion.contains(filas[1].rutAlu));
    EXPECT_EQ(r[3].estado, EstadoLineaLibro::YaNoCalifica);
    EXPECT_TRUE(r[3].descripcion.contains("beca completa"));
    EXPECT_TRUE(r[3].descripcion.contains(filas[3].rutAlu));
    EXPECT_EQ(r[4].estado, EstadoLineaLibro::YaNoCalifica);
    EXPECT_TRUE(r[4].descripcion.contains("ya no existe"));
    // Folio 3000 from the other session and the first and third rows from this one.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas"), 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Boletas masivo'"), 3);
}

TEST_F(LibroBecas100Test, AFailureAtAnyStatementOfARowLeavesNothingOfIt)
{
    const std::vector<FilaBeca100> filas = cinco();
    const QString antes = filaDetalle(filas[0].folioDtll);
    auto otra = db.openAnother();
    // The booking runs on the other connection and the checks read through cn, so they see what a
    // failed row left stored and not what its own session had pending.
    const int sentencias = test::enCadaSentencia(
        *otra, [&] { AgregaBoletaBeca100(filas[0], emision, *otra); },
        [&](int cual) {
            EXPECT_EQ(Becas100Test::filas("fnza_boletas"), 0) << cual;
            EXPECT_EQ(Becas100Test::filas("fnza_movimientos_mensualidad"), 0) << cual;
            EXPECT_EQ(Becas100Test::filas("fnza_dtll_mvto"), 0) << cual;
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Boletas masivo'"), 0) << cual;
            EXPECT_EQ(filaDetalle(filas[0].folioDtll), antes) << cual;
        });
    // Guards against a run that failed at too few statements to prove anything.
    EXPECT_GE(sentencias, 8);
    // Four of the five fees are left, so the first row did get booked once no statement failed:
    // the earlier failures did not block it.
    EXPECT_EQ(ConsultaBecas100(2026, 3, 1500, cn).size(), 4u);
}

// A deadlock at the audit row runs the row's transaction again whole: one receipt, not two.
TEST_F(LibroBecas100Test, ADeadlockInsideARowRunsItAgainWhole)
{
    const std::vector<FilaBeca100> filas = cinco();
    {
        // Fails the audit insert with MySQL's deadlock error, 1213 under SQLSTATE 40001, which
        // rolls back the whole transaction. Repeating just the failed statement would therefore
        // lose the receipt and its movement.
        test::FallaSentencia falla(cn, 1, [](const QString& sql) { return sql.contains("INSERT INTO fnza_historico_log"); },
                                   platform::DbError(QStringLiteral("40001"), 1213,
                                                     QStringLiteral("Deadlock found when trying to get lock")));
        EXPECT_EQ(AgregaBoletaBeca100(filas[0], emision, cn).estado, EstadoLineaLibro::Agregada);
        // Without this the test would also pass if the failure had never been raised.
        EXPECT_TRUE(falla.fallo());
    }
    EXPECT_EQ(Becas100Test::filas("fnza_boletas"), 1);
    EXPECT_EQ(Becas100Test::filas("fnza_movimientos_mensualidad"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Boletas masivo'"), 1);
}

// Another workstation is receipting a listed fee when the booking reaches it: the booking waits
// for the fee's lock and, once the other commits, finds the receipt there and refuses the row.
TEST_F(LibroBecas100Test, ARowWaitingForAReceiptInProgressSeesItOnceCommitted)
{
    const std::vector<FilaBeca100> filas = cinco();
    // Three further sessions are needed: one holds the lock, one watches the server, and one books
    // and stays blocked until the lock is released.
    auto otra = db.openAnother();
    auto mirador = db.openAnother();
    otra->execute("START TRANSACTION");
    otra->execute("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll = ? FOR UPDATE", {filas[0].folioDtll});
    otra->execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, monto_pago) VALUES (?, ?, 0)",
                  {filas[0].folioDtll, emision});
    auto esta = db.openAnother();
    // launch::async starts the booking at once on its own thread. A deferred one would not run
    // until get(), and the wait below would never see its statement.
    auto reservada = std::async(std::launch::async, [&] { return AgregaBoletaBeca100(filas[0], emision, *esta); });
    // The booking is in its locking read of the fee, which cannot end while the other holds it.
    ASSERT_TRUE(test::OtraSesionEjecuta(*mirador, QStringLiteral("%FROM fnza_detalle_mensualidad%FOR UPDATE%")));
    otra->execute("COMMIT");
    const ResultadoLineaLibro r = reservada.get();
    EXPECT_EQ(r.estado, EstadoLineaLibro::YaIngresada);
    // The other session added a movement and no receipt, so zero receipts shows that the refused
    // booking created none.
    EXPECT_EQ(Becas100Test::filas("fnza_boletas"), 0);
}

}  // namespace
