/*
 * Checks the period report card's cells, averages, titles and layout choice against literal
 * tables, then its crest copy on a disk that can be filled. Grades are whole tenths, and an empty
 * optional means no value. Where campuses differ, ReglasCampus turns the campus code into rules
 * that are handed to PromedioFinalPeriodo and ConCombinada, so a row can change the campus alone
 * and show the effect. The crest case is a sequence: each step depends on the copy left by the one
 * before.
 */
#include "academic/reportcards/boletin_periodo.h"
#include "testkit/full_disk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

TEST(BoletinTallerTextos, CellsOfTheGradeString)
{
    struct Caso {
        const char* ranura;
        bool admiteMarca;
        std::optional<const char*> texto;
    };
    // A pending mark passes through as typed, " p" staying lower case, and only where admiteMarca
    // allows it. "-5" and "6." are refused although a general number parser would accept them, and
    // a blank slot gives one space, not two.
    const Caso casos[] = {
            {"65", true, "6,5"}, {"70", true, "7,0"}, {"  ", true, " "},   {"45", true, "4,5"},
            {" P", true, " P"},  {" p", true, " p"},  {" P", false, {}},   {" 7", true, "0,7"},
            {"38", true, "3,8"}, {"00", false, "0,0"}, {"ab", true, {}},   {"6a", true, {}},
            {"-5", true, {}},    {"6.", true, {}},
    };
    for (const Caso& c : casos) {
        const auto t = CeldaTaller(QString::fromLatin1(c.ranura), c.admiteMarca);
        ASSERT_EQ(t.has_value(), c.texto.has_value()) << c.ranura;
        if (t)
            EXPECT_EQ(*t, QString::fromLatin1(*c.texto)) << c.ranura;
    }
    // Twelve cells of a subject's string however long it is; a leading pending mark reads 0.
    EXPECT_EQ(RanurasBoletin(QString(28, QLatin1Char('6')), 24).size(), 12);
    // A limit of 0 means no limit: 32 characters give all 16 cells, while 24 above stops 28
    // characters at 12.
    EXPECT_EQ(RanurasBoletin(QString(32, QLatin1Char('6')), 0).size(), 16);
    // The mark in the first slot settles the answer although 65 and 70 follow it; a blank first
    // slot is passed over and the 65 counts.
    EXPECT_FALSE(NotaConValor(" P6570"));
    EXPECT_TRUE(NotaConValor("  65 P"));
}

TEST(BoletinTallerTextos, ConceptLettersAtEveryBound)
{
    // Each letter is tried at both ends of its range, so a limit moved by one tenth breaks a row:
    // 39 is "I" and 40 is "S".
    const std::pair<int, const char*> casos[] = {{-1, nullptr}, {0, "EX"}, {9, "EX"}, {10, "I"}, {39, "I"},
                                                 {40, "S"},     {49, "S"}, {50, "B"}, {59, "B"}, {60, "MB"},
                                                 {70, "MB"},    {71, nullptr}};
    for (const auto& [d, letra] : casos) {
        const auto c = ConceptoAsignatura(d);
        const auto t = ConceptoTaller(d);
        ASSERT_EQ(c.has_value(), letra != nullptr) << d;
        if (!letra)
            continue;
        EXPECT_EQ(*c, QString::fromLatin1(letra)) << d;
        // Workshops print a blank where subjects print "EX".
        EXPECT_EQ(*t, d <= 9 ? QStringLiteral(" ") : QString::fromLatin1(letra)) << d;
    }
}

TEST(BoletinTallerTextos, CombinedMeanAndFinalAverageAreExact)
{
    // The mean plus 0,04 cut: 5,666 -> 5,7; 5,65 -> 5,6; 5,66 -> 5,7; nothing pooled -> none.
    EXPECT_EQ(MediaCombinada(170, 3), 57);
    EXPECT_EQ(MediaCombinada(113, 2), 56);
    EXPECT_EQ(MediaCombinada(283, 5), 57);
    EXPECT_EQ(MediaCombinada(60, 1), 60);
    // A sum of 0 gives no mean even with a count of 2, so it never prints as a 0,0.
    EXPECT_FALSE(MediaCombinada(0, 2).has_value());

    struct Caso {
        const char* campus;
        int suma, cuenta;
        std::optional<int> combinada;
        bool conCombinada;
        std::optional<int> esperado;
    };
    // The combined mean raises both sum and count: (100 + 70) / 3 is 56,67 tenths, cut to 56,
    // against 100 / 2 = 50 without it. The rows with 110 and 57 come to 55 either way, since 167 /
    // 3 is 55,67 before the cut. A count of 0 gives no average, even with a sum of 50.
    const Caso casos[] = {
            {"QRB001", 164, 3, {}, false, 54},  // 6,0 5,5 4,9 cut
            {"QRX001", 164, 3, {}, false, 54},
            {"QRH001", 164, 3, {}, false, 55},  // + 0,05
            {"QRG001", 164, 3, {}, false, 55},
            {"QRX001", 153, 3, {}, false, 51},  // 5,1 three times: a binary cut would give 5,0
            {"QRH001", 149, 2, {}, false, 75},  // 7,45 + 0,05: exactly 7,5
            {"QRX001", 110, 2, 57, true, 55},   // the combined mean counts as one more subject
            {"QRX001", 110, 2, 57, false, 55},
            {"QRX001", 100, 2, 70, true, 56},
            {"QRX001", 100, 2, 70, false, 50},
            {"QRG001", 100, 2, 70, true, 50},   // QRG001 takes no combined mean
            {"QRX001", 0, 0, {}, false, {}},
            {"QRX001", 50, 0, {}, false, {}},
    };
    // 164 / 3 is 54,67 tenths: cut, it is 54; with the half tenth that QRH001 and QRG001 add,
    // 55,17 is cut to 55.
    for (const Caso& c : casos)
        EXPECT_EQ(PromedioFinalPeriodo(c.suma, c.cuenta, c.combinada, c.conCombinada, ReglasCampus(c.campus)),
                  c.esperado)
                << c.campus << " " << c.suma << "/" << c.cuenta;
}

TEST(BoletinTallerTextos, CampusRulesAndPeriodColumns)
{
    struct Caso {
        const char* campus;
        const char* ens;
        const char* grado;
        bool combinada;
    };
    // The answer depends on campus, teaching code and grade together: in 310, QRX001 combines in
    // grade 1 but not 2, and QRH001 in grade 2 but not 3.
    const Caso casos[] = {{"QRX001", "310", "1", true},  {"QRX001", "310", "2", false}, {"QRH001", "310", "2", true},
                          {"QRB001", "310", "2", true},  {"QRF001", "310", "2", true},  {"QRJ001", "310", "2", true},
                          {"QRG001", "310", "2", false}, {"QRH001", "310", "3", false}, {"QRX001", "110", "1", false}};
    for (const Caso& c : casos)
        EXPECT_EQ(ConCombinada(c.ens, c.grado, ReglasCampus(c.campus)), c.combinada) << c.campus << c.grado;
    // Both arguments decide: "4" is a component with 7 and not with 3.
    EXPECT_TRUE(EsComponente("11", 3));
    EXPECT_TRUE(EsComponente("4", 7));
    EXPECT_FALSE(EsComponente("4", 3));
    EXPECT_TRUE(ComponentePorPromedio(3));
    EXPECT_FALSE(ComponentePorPromedio(6));

    // The period index counts from zero, so "0" is p1. With the flag off, "2" gives p2 instead of
    // p3.
    EXPECT_EQ(ColumnaPromedio("0", true), "p1");
    EXPECT_EQ(ColumnaPromedio("1", true), "p2");
    EXPECT_EQ(ColumnaPromedio("2", true), "p3");
    EXPECT_EQ(ColumnaPromedio("2", false), "p2");

    EXPECT_EQ(TituloBoletinTaller("QRH001", "PRIMER TRIMESTRE", "2021", 2021), "INFORME DE NOTAS PRIMER TRIMESTRE 2021");
    // For QRH001 the card's year is compared with the last argument: 2020 against 2021 turns
    // TRIMESTRE into SEMESTRE, and equal years keep the word.
    EXPECT_EQ(TituloBoletinTaller("QRH001", "SEGUNDO TRIMESTRE", "2020", 2021),
              "INFORME DE NOTAS SEGUNDO SEMESTRE 2020");
    EXPECT_EQ(TituloBoletinTaller("QRH001", "PRIMER TRIMESTRE", "2020", 2021), "INFORME DE NOTAS PRIMER SEMESTRE 2020");
    EXPECT_EQ(TituloBoletinTaller("QRH001", "TERCER TRIMESTRE", "2023", 2023), "INFORME DE NOTAS TERCER TRIMESTRE 2023");
    EXPECT_EQ(TituloBoletinTaller("QRX001", "PRIMER TRIMESTRE", "2021", 2021), "INFORME DE NOTAS PRIMER TRIMESTRE 2021");
    EXPECT_TRUE(ReglasCampus("QRG001").insignia);
    EXPECT_FALSE(ReglasCampus("QRH001").insignia);

    // The run's layout table reads the trimester year from the setting.
    const CasoBoletin trimestre{Corrida::General, true, "QRH001", "110", "1", 2023, 2023};
    EXPECT_EQ(EligeFormatoBoletin(trimestre).familia, FamiliaBoletin::FinalTrimestre);
    // Only the year differs from the case before, so the change of familia comes from 2021 not
    // matching 2023.
    const CasoBoletin otro{Corrida::General, true, "QRH001", "110", "1", 2021, 2023};
    EXPECT_EQ(EligeFormatoBoletin(otro).familia, FamiliaBoletin::Final);
}

TEST(BoletinTallerTextos, ExamColumnsAndAttendance)
{
    // Tenths times a percentage, over 1000: 60 × 20 = 1200 prints "1,20".
    EXPECT_EQ(TextoPonderado(60, 20), "1,20");
    EXPECT_EQ(TextoPonderado(55, 80), "4,40");
    EXPECT_EQ(TextoPonderado(5, 20), "0,10");
    EXPECT_EQ(TextoPonderado(70, 80), "5,60");

    const QString cierre = QStringLiteral("PROMEDIO FINAL DEL PERIODO");
    struct Caso {
        std::optional<SumaAsistencia> suma;
        QString texto;
    };
    // The gap before the closing words is a fixed number of spaces for each case, not padding up
    // to a column: 134 with no sum, 124 after "100,0%", 126 otherwise. Zero days print a bare "%"
    // and avoid the division.
    const Caso casos[] = {
            {{}, QStringLiteral("Porcentaje de Asistencia:") + QString(134, ' ') + cierre},
            {SumaAsistencia{40, 40}, QStringLiteral("Porcentaje de Asistencia: 100,0%") + QString(124, ' ') + cierre},
            {SumaAsistencia{150, 143}, QStringLiteral("Porcentaje de Asistencia: 95,3%") + QString(126, ' ') + cierre},
            {SumaAsistencia{3, 2}, QStringLiteral("Porcentaje de Asistencia: 66,7%") + QString(126, ' ') + cierre},
            {SumaAsistencia{0, 0}, QStringLiteral("Porcentaje de Asistencia: %") + QString(126, ' ') + cierre},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoAsistencia(c.suma), c.texto);
}

QByteArray leeArchivoBoletin(const QString& ruta)
{
    QFile f(ruta);
    // An unreadable file comes back empty, so the comparison with its expected bytes fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribeArchivoBoletin(const QString& ruta, const QByteArray& bytes)
{
    // The file is flushed and closed when f goes out of scope, so the bytes can be read once this
    // returns.
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The crest's local copy follows the share, and stays as it was when the share cannot be read or
// the copy cannot be written (a full disk).
TEST(BoletinTallerTextos, CrestCopyKeepsTheOldOneWhenItCannotBeRefreshed)
{
    const auto disco = test::FullDisk::enter();
    // Without a disk to fill, the case ends here.
    if (!disco)
        return;
    QTemporaryDir recurso;
    const QString origen = recurso.filePath("aguilita.gif");
    const QString local = disco->filePath("aguilita.gif");
    EXPECT_EQ(CopiaLogoLocal("", disco->path()), QString());  // no share and no copy: none
    escribeArchivoBoletin(origen, "VIEJO");
    EXPECT_EQ(CopiaLogoLocal(recurso.path(), disco->path()), local);
    EXPECT_EQ(leeArchivoBoletin(local), "VIEJO");
    escribeArchivoBoletin(origen, "NUEVO");
    // The local copy already exists now, and it must be replaced; QFile::copy alone refuses an
    // existing target.
    EXPECT_EQ(CopiaLogoLocal(recurso.path(), disco->path()), local);
    EXPECT_EQ(leeArchivoBoletin(local), "NUEVO");
    // The path is still returned because an earlier copy is there to print, unlike the first call,
    // which had none.
    EXPECT_EQ(CopiaLogoLocal(recurso.filePath("no-existe"), disco->path()), local);  // share unreadable
    EXPECT_EQ(leeArchivoBoletin(local), "NUEVO");
    // The new crest is written before the disk is filled, and at 65536 bytes it cannot fit in the
    // room taken by the five bytes of the old copy.
    escribeArchivoBoletin(origen, QByteArray(64 * 1024, 'x'));
    disco->fill();
    EXPECT_EQ(CopiaLogoLocal(recurso.path(), disco->path()), local);
    EXPECT_EQ(leeArchivoBoletin(local), "NUEVO");
    // A partial or temporary file left by the failed copy would appear here as a second name.
    EXPECT_EQ(disco->files(), QStringList{"aguilita.gif"});  // nothing left beside it
}

}  // namespace
}  // namespace kalmeo::academic
