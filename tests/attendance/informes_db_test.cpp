/*
 * Runs the attendance reports, leave and justification functions against a real database. The
 * fixtures' alumno and registro calls put students and monthly registers in the tables, the
 * function under test runs on connection c, and the outcome is read back by SQL or from the
 * workbook it wrote. ConstruyeAnno turns a year's registers into dated rows of
 * asistencia_informes, and its leaves into temp_licencias. Tests that need a second workstation
 * open another connection with db.openAnother(). Where speed matters, the tests count statements,
 * rows read or rows written instead of measuring time.
 */
#include "attendance/informes_anuales.h"
#include "attendance/informes_fixture.h"
#include "attendance/justificaciones.h"
#include "attendance/licencias.h"
#include "attendance/listados_diarios.h"
#include "students/records/reglas_acta.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/estadisticas_viejas.h"
#include "testkit/xlsx_lectura.h"

#include <QTemporaryDir>

#include <atomic>
#include <thread>

using namespace kalmeo::attendance;
using kalmeo::test::InformesTest;
using kalmeo::test::LeeHojaXlsx;
using kalmeo::test::LeeCombinadasXlsx;

namespace {

// Enrols two students before each build test. Registers are added per test as strings with one
// mark per day, where marcas(30, {{7, 'X'}}) puts the absence mark on the 7th. The settings are
// the defaults, so 2026 is the season and 2025 a past year.
class ConstruccionTest : public InformesTest {
protected:
    ConstruccionTest()
    {
        alumno({.run = "1-9", .apePat = "ALBA"});
        alumno({.run = "2-7", .apePat = "BRAVO"});
    }
    AjustesInformes ajustes;
};

TEST_F(ConstruccionTest, UnAnnoPasadoDaSusAusenciasYDejaIntactoLoDeFueraDeSuRango)
{
    // Two X marks become two dated rows, 7 and 14 April, while the blank on the 20th gives none: a
    // blank is neither an absence nor a date to store.
    registro({.run = "1-9", .mes = "ABR", .asis = marcas(30, {{7, 'X'}, {14, 'X'}, {20, ' '}}), .agno = 2025});
    registro({.run = "2-7", .mes = "SEP", .asis = marcas(31, {{31, 'X'}, {2, 'X'}}), .agno = 2025});  // no 31 Sep
    // January lies outside the February to December range of a past year, so this X gives no row.
    // The inactive May row below does count, because a past year does not filter on active rows.
    registro({.run = "2-7", .mes = "ENE", .asis = marcas(31, {{5, 'X'}}), .agno = 2025});
    registro({.run = "2-7", .mes = "MAY", .asis = marcas(31, {{5, 'X'}}), .agno = 2025, .activo = "NO"});
    // A register whose marks are null must add nothing and must not stop the build.
    registro({.run = "1-9", .mes = "JUN", .asis = QString(), .agno = 2025});
    // Rows placed by hand show what the build clears. 2025-03-03 lies within the year's range and
    // disappears; 2025-01-20 is the same year but before February and stays, as do the rows of
    // 2024 and 2026.
    c.execute("INSERT INTO asistencia_informes (agno, ci_alu, fecha, cod_ens, num_gra, let_cur) VALUES "
              "(2025, '9-9', '2025-01-20', '110', 3, 'A'), (2024, '9-9', '2024-05-05', '110', 3, 'A'), "
              "(2026, '9-9', '2026-04-01', '110', 3, 'A'), (2025, '9-9', '2025-03-03', '110', 3, 'A')");

    // The second run must give the same list as the first: a build replaces its range, so
    // repeating it neither doubles the absences nor loses any.
    for (int vez = 0; vez < 2; ++vez) {
        ConstruyeAnno(2025, ajustes, c);
        EXPECT_EQ(dias(), (QStringList{"9-9 2024-05-05 1103A -", "9-9 2025-01-20 1103A -", "1-9 2025-04-07 1103A -",
                                       "1-9 2025-04-14 1103A -", "2-7 2025-05-05 1103A -", "2-7 2025-09-02 1103A -",
                                       "9-9 2026-04-01 1103A -"}))
            << "run " << vez;
    }
}

TEST_F(ConstruccionTest, LaTemporadaTomaSusMesesActivosYLosDiasDeCadaLicenciaDelAnno)
{
    // The season starts on 1 March and takes active rows only, so of these three registers just
    // the absence of 3 March is stored. February falls before the range and May is inactive.
    registro({.run = "1-9", .mes = "FEB", .asis = marcas(28, {{10, 'X'}})});
    registro({.run = "1-9", .mes = "MAY", .asis = marcas(31, {{4, 'X'}}), .activo = "NO"});
    registro({.run = "1-9", .mes = "MAR", .asis = marcas(31, {{3, 'X'}})});
    // This row is dated before the season's first day, outside what the build clears, so it must
    // still be there afterwards. It has no course, which dias() prints as 0.
    c.execute("INSERT INTO asistencia_informes (agno, ci_alu, fecha) VALUES (2026, '9-9', '2026-02-11')");
    // Leaves are cut to the calendar year, not to the season: folio 2 keeps its February days
    // although the season opens in March. Folio 4 gives only 30 and 31 December, and folio 3,
    // whose range is empty, gives no day.
    c.execute("INSERT INTO fnza_licencias (agno, desde, hasta, ci_alu, motivo, folio) VALUES "
              "(2026, '2026-04-28', '2026-05-02', '1-9', 'GRIPE', 1), "
              "(2026, '2026-02-26', '2026-03-02', '2-7', 'GRIPE', 2), "
              "(2026, '2026-05-10', '2026-05-05', '2-7', 'FIEBRE', 3), "      // ends before it starts
              "(2026, '2026-12-30', '2027-01-05', '1-9', 'FRACTURA', 4), "    // across the year's end
              "(2026, '2026-06-01', '2026-06-02', '3-5', 'RESFRIO', 5), "
              "(2026, '2026-07-01', '2026-07-01', '3-5', 'RESFRIO', 6), "     // same reason, both count
              "(2025, '2025-05-01', '2025-05-02', '3-5', 'ASMA', 7)");         // another year's dates
    ConstruyeAnno(2026, ajustes, c);
    EXPECT_EQ(dias(), (QStringList{"9-9 2026-02-11 0 -", "1-9 2026-03-03 1103A -"}));
    QStringList licencias;
    // No two of the expected days share a date, so ordering by fecha alone gives a fixed sequence
    // to compare.
    for (auto rs = c.query("SELECT CONCAT(ci_alu, ' ', folio, ' ', fecha, ' ', agno) FROM temp_licencias ORDER BY fecha");
         !rs.eof(); rs.moveNext())
        licencias << rs.field(0).toString();
    EXPECT_EQ(licencias, (QStringList{"2-7 2 2026-02-26 2026", "2-7 2 2026-02-27 2026", "2-7 2 2026-02-28 2026",
                                      "2-7 2 2026-03-01 2026", "2-7 2 2026-03-02 2026", "1-9 1 2026-04-28 2026",
                                      "1-9 1 2026-04-29 2026", "1-9 1 2026-04-30 2026", "1-9 1 2026-05-01 2026",
                                      "1-9 1 2026-05-02 2026", "3-5 5 2026-06-01 2026", "3-5 5 2026-06-02 2026",
                                      "3-5 6 2026-07-01 2026", "1-9 4 2026-12-30 2026", "1-9 4 2026-12-31 2026"}));
}

// Leaves longer than a month, one from the year before, one over the whole year: every date of the
// year within each, once, and none outside it.
TEST_F(ConstruccionTest, UnaLicenciaLargaDaCadaDiaDelAnnoQueCubre)
{
    // Folio 1 covers 12 days of January, 28 of February and 5 of March, 45 in all; folio 2 is cut
    // to 31 + 10 = 41. Folio 3 has agno 2028 and still fills the 365 days of 2026, so the dates
    // decide which leaves belong to the year, not the agno column.
    c.execute("INSERT INTO fnza_licencias (agno, desde, hasta, ci_alu, motivo, folio) VALUES "
              "(2026, '2026-01-20', '2026-03-05', '1-9', 'FRACTURA', 1), "
              "(2026, '2025-11-15', '2026-02-10', '2-7', 'CIRUGIA', 2), "
              "(2028, '2024-02-29', '2028-02-29', '3-5', 'REPOSO', 3), "
              "(2026, '2026-01-31', '2026-02-01', '4-3', 'GRIPE', 4)");
    ConstruyeAnno(2026, ajustes, c);
    QStringList licencias;
    // Equal COUNT(*) and COUNT(DISTINCT fecha) show that no date came out twice, and MIN and MAX
    // show where the range was cut. Together they prove there are no gaps without listing hundreds
    // of dates.
    for (auto rs = c.query("SELECT CONCAT(folio, ' ', COUNT(*), ' ', COUNT(DISTINCT fecha), ' ', MIN(fecha), ' ', "
                           "MAX(fecha)) FROM temp_licencias GROUP BY folio ORDER BY folio");
         !rs.eof(); rs.moveNext())
        licencias << rs.field(0).toString();
    EXPECT_EQ(licencias, (QStringList{"1 45 45 2026-01-20 2026-03-05", "2 41 41 2026-01-01 2026-02-10",
                                      "3 365 365 2026-01-01 2026-12-31", "4 2 2 2026-01-31 2026-02-01"}));
}

TEST_F(ConstruccionTest, UnaConstruccionQueFallaDejaLasFilasAnteriores)
{
    registro({.run = "1-9", .mes = "MAR", .asis = marcas(31, {{3, 'X'}})});
    ConstruyeAnno(2026, ajustes, c);
    // The trigger below fires per inserted row, so the year needs at least one leave; without it
    // nothing would reach temp_licencias and the build would succeed.
    c.execute("INSERT INTO fnza_licencias (agno, desde, hasta, ci_alu, motivo, folio) VALUES "
              "(2026, '2026-04-01', '2026-04-01', '1-9', 'GRIPE', 1)");
    // A new absence the failed build would have added. If the build left its work half done, 8
    // April would show up in the final list, or the March row would be gone.
    registro({.run = "2-7", .mes = "ABR", .asis = marcas(30, {{8, 'X'}})});
    c.execute("CREATE TRIGGER licencias_falla BEFORE INSERT ON temp_licencias FOR EACH ROW "
              "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'");
    // The error must reach the caller as DbError, and the rows of the earlier build must survive
    // it: absences and leaves are replaced together or not at all.
    EXPECT_THROW(ConstruyeAnno(2026, ajustes, c), kalmeo::platform::DbError);
    c.execute("DROP TRIGGER licencias_falla");
    EXPECT_EQ(dias(), (QStringList{"1-9 2026-03-03 1103A -"}));
}

TEST_F(ConstruccionTest, DosEstacionesQueConstruyenALaVezNoDuplicanDias)
{
    // Six months with three absences for one student and two for the other make 6 × 5 = 30 rows,
    // the count each later rebuild must reproduce.
    for (const char* mes : {"MAR", "ABR", "MAY", "JUN", "JUL", "AGO"}) {
        registro({.run = "1-9", .mes = mes, .asis = marcas(30, {{2, 'X'}, {9, 'X'}, {16, 'X'}})});
        registro({.run = "2-7", .mes = mes, .asis = marcas(30, {{3, 'X'}, {10, 'X'}})});
    }
    ConstruyeAnno(2026, ajustes, c);
    const int solo = c.scalar("SELECT COUNT(*) FROM asistencia_informes").toInt();
    ASSERT_EQ(solo, 30);
    // Three threads rebuild the same year four times each, so their clearing and inserting
    // overlap. Without mutual exclusion the rows of two builds could add up to more than 30, or a
    // deadlock could surface as DbError.
    std::vector<std::thread> estaciones;
    std::atomic<int> fallas{0};
    for (int i = 0; i < 3; ++i)
        estaciones.emplace_back([&] {
            // Each thread opens its own connection, as a separate workstation would; sharing c
            // would mix the transactions of several builds.
            auto otra = db.openAnother();
            try {
                for (int vez = 0; vez < 4; ++vez)
                    ConstruyeAnno(2026, ajustes, *otra);
            } catch (const kalmeo::platform::DbError&) {
                // An exception that leaves a thread's function ends the whole program, so the
                // failure is counted here and checked after the join. The counter is atomic
                // because several threads may raise it.
                ++fallas;
            }
        });
    // The threads hold references to locals of this test, so they are joined before any result is
    // read and before those locals go out of scope.
    for (auto& t : estaciones)
        t.join();
    EXPECT_EQ(fallas.load(), 0);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM asistencia_informes").toInt(), solo);
}

// --- The day check and the status by course -------------------------------------------------

TEST_F(InformesTest, ElChequeoDelDiaDistingueSinRegistroDiaNoValidoYValido)
{
    alumno({.run = "1-9", .apePat = "ALBA"});
    registro({.run = "1-9", .mes = "ABR", .asis = marcas(30, {{4, ' '}, {5, 'X'}})});
    // This inactive student is present all month, yet days 4 and 5 must come out NoValido: only
    // active rows decide whether a day has attendance. On day 4 the active student's mark is blank
    // and on day 5 it is an absence.
    registro({.run = "2-7", .mes = "ABR", .asis = marcas(30), .activo = "NO"});
    struct Caso {
        QDate dia;
        EstadoDia estado;
    };
    const Caso casos[] = {
        {QDate(2026, 4, 6), EstadoDia::Valido},    {QDate(2026, 4, 4), EstadoDia::NoValido},
        {QDate(2026, 4, 5), EstadoDia::NoValido},  {QDate(2026, 5, 6), EstadoDia::SinRegistro},
        {QDate(2026, 1, 6), EstadoDia::SinRegistro},  // January has no month code
        {QDate(2025, 4, 6), EstadoDia::SinRegistro},  // another year's register
    };
    for (const Caso& k : casos)
        EXPECT_EQ(VerificaDia(RegistroDiario::Asistencia, DescomponeFecha(k.dia), c), k.estado)
            << k.dia.toString(Qt::ISODate).toStdString();
    // Only the attendance register was filled. Lateness has a register of its own, so the same day
    // that is Valido above has no record here.
    EXPECT_EQ(VerificaDia(RegistroDiario::Atrasos, DescomponeFecha(QDate(2026, 4, 6)), c), EstadoDia::SinRegistro);
}

TEST_F(InformesTest, ElEstadoPorCursoListaCadaCursoConSusCuentasYValidaciones)
{
    // 3A: two absent, one blank, one inactive, validated twice; 3B: no rows; 4A: rows, no
    // validation; 3C is no course of 2026, its rows are not listed.
    registro({.run = "1-9", .mes = "ABR", .asis = marcas(30, {{6, 'X'}})});
    registro({.run = "2-7", .mes = "ABR", .asis = marcas(30, {{6, 'X'}})});
    registro({.run = "3-5", .mes = "ABR", .asis = marcas(30, {{6, ' '}})});
    registro({.run = "4-3", .mes = "ABR", .asis = marcas(30)});
    registro({.run = "5-1", .mes = "ABR", .asis = marcas(30, {{6, 'X'}}), .activo = "NO"});
    registro({.run = "6-K", .mes = "ABR", .asis = marcas(30), .numGra = 4});
    registro({.run = "7-8", .mes = "ABR", .asis = marcas(30, {{6, 'X'}}), .letCur = "C"});
    // The two validations of 3A supply its first and last time, 08:05:09 and 11:40:00. The one for
    // 4A is dated the 7th, so on the 6th that course shows no validation.
    c.execute("INSERT INTO valida_asistencia (fecha, hora, cod_ens, num_gra, let_cur, nombre_usuario) VALUES "
              "('2026-04-06', '08:05:09', '110', 3, 'A', 'ANA'), ('2026-04-06', '11:40:00', '110', 3, 'A', 'ANA'), "
              "('2026-04-07', '09:00:00', '110', 4, 'A', 'LUIS')");
    const auto rs = ConsultaEstadoCursos(RegistroDiario::Asistencia, DescomponeFecha(QDate(2026, 4, 6)), c);
    QStringList filas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        QStringList celdas;
        // NULL is written out so that it cannot be mistaken for an empty text or a zero. That
        // separates 3B, which has no register rows, from 4A, which has rows and 0 absences.
        for (int col = 0; col < rs.columnCount(); ++col)
            celdas << (rs.at(i, col).isNull() ? QStringLiteral("Null") : rs.at(i, col).toString());
        filas << celdas.join('|');
    }
    // For 3A the counts are 2 absent and 1 present (4-3); the blank mark of 3-5 enters neither and
    // the inactive 5-1 is left out. The PLAY GROUP course comes after 4A although its grade is 1,
    // so the grade alone does not set the order.
    EXPECT_EQ(filas, (QStringList{"3|A|ENSEÑANZA BÁSICA|2|1|08:05:09|11:40:00|ANA",
                                  "3|B|ENSEÑANZA BÁSICA|Null|Null|Null|Null|Null",
                                  "4|A|ENSEÑANZA BÁSICA|0|1|Null|Null|Null",
                                  "1|A|PLAY GROUP|Null|Null|Null|Null|Null"}));
    EXPECT_EQ(rs.columnName(3), "inasistencias");
    // The last argument sends this row to the atrasos table, where an A on the 6th counts as one
    // late arrival. The query keeps its shape and only the name of column 3 changes.
    registro({.run = "1-9", .mes = "ABR", .asis = marcas(30, {{6, 'A'}})}, "atrasos");
    const auto atrasos = ConsultaEstadoCursos(RegistroDiario::Atrasos, DescomponeFecha(QDate(2026, 4, 6)), c);
    EXPECT_EQ(atrasos.columnName(3), "atrasos");
    EXPECT_EQ(atrasos.at(0, 3).toString(), "1");
    EXPECT_EQ(atrasos.at(0, 5).toString(), "08:05:09");  // the same validations for the lateness window
}

// --- The yearly absence lines -------------------------------------------------------------------

class InformeAnualTest : public InformesTest {
protected:
    // Prepares a season that is the current year, since the report corrects the month in progress
    // and fixed dates would stop exercising that. The cfg rows must be in place before
    // LeeAjustesInformes reads them.
    InformeAnualTest()
    {
        // The date comes from the database server, not from this machine, so both sides agree on
        // today even when their clocks or time zones differ.
        hoy = c.scalar("SELECT CURDATE()").toDate();
        anno = hoy.year();
        // The season is the server's year, so the current-month correction applies to it.
        c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('AsistenciaAnnosInformes', ?, '')",
                  {QStringLiteral("%1,%2,%3").arg(anno - 2).arg(anno - 1).arg(anno)});
        c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('PerEscIni', ?, ?)",
                  {QStringLiteral("%1-02-20").arg(anno), QString::number(anno)});
        ajustes = LeeAjustesInformes(c);
        // January has no daily month code, so the code is given by hand there. The month of the
        // absences must differ from the current one, or the two registers of a student would fall
        // in the same month: in April it moves to May.
        codigoHoy = hoy.month() == 1 ? QStringLiteral("ENE") : CodigoMesDiario(hoy.month());
        mesAusencia = hoy.month() == 4 ? QStringLiteral("MAY") : QStringLiteral("ABR");
        ruta = carpeta.filePath("inasistencias.xlsx");
    }

    QDate hoy;
    int anno = 0;
    AjustesInformes ajustes;
    QString codigoHoy, mesAusencia, ruta;
    QTemporaryDir carpeta;
};

TEST_F(InformeAnualTest, ElMesEnCursoCuentaLosDiasDeCadaFilaHastaHoy)
{
    alumno({.run = "1-9", .apePat = "ALBA", .fecIngCurso = QStringLiteral("%1-02-20").arg(anno), .agno = anno});
    alumno({.run = "2-7", .apePat = "BRAVO", .fecIngCurso = QStringLiteral("%1-02-20").arg(anno), .letCur = "B",
            .agno = anno});
    // The expected totals are built from today's day number. With d = 10, 3A stores 15 days held
    // and 14 attended, five of them past today; corrected, that is 10 and 9, and with the other
    // month's 20 and 18 the sheet shows 30 and 27.
    const int d = hoy.day();
    // Two course calendars: 3A has a class every day so far, 3B two days without class.
    QString a = marcas(d) + QString(5, QChar(0x00B7));
    QString b = marcas(d) + QString(3, QChar(0x00B7));
    // Days 2 and 3 become blank only when both have already passed. With d = 10, 3B has held 8
    // days and stores 11, three of them past today, so it must lose 3 while 3A loses 5: the
    // correction is taken from each row's own marks.
    if (d >= 3) {
        b[1] = QLatin1Char(' ');
        b[2] = QLatin1Char(' ');
    }
    const int heldB = d >= 3 ? d - 2 : d;
    registro({.run = "1-9", .mes = codigoHoy, .asis = a, .asiR = d + 5, .asiT = d - 1 + 5, .agno = anno});
    registro({.run = "2-7", .mes = codigoHoy, .asis = b, .asiR = heldB + 3, .asiT = heldB + 3, .agno = anno,
              .letCur = "B"});
    registro({.run = "1-9", .mes = mesAusencia, .asis = marcas(30, {{7, 'X'}, {9, 'X'}}), .asiR = 20, .asiT = 18,
              .agno = anno});
    registro({.run = "2-7", .mes = mesAusencia, .asis = marcas(30, {{8, 'X'}}), .asiR = 20, .asiT = 19, .agno = anno,
              .letCur = "B"});
    // ALBA's average is (5.5 + 6.0 + 6.2) / 3 = 5.9, so neither the 2.0 under code 13 nor the 0.0
    // enters it. With the 2.0 counted it would be 4.9.
    c.execute("INSERT INTO promedios (ci_alu, agno, cod_asi, nf) VALUES (?, ?, 1, 5.5), (?, ?, 2, 6.0), (?, ?, 3, 6.2), "
              "(?, ?, 13, 2.0), (?, ?, 4, 0.0), (?, ?, 1, 6.0), (?, ?, 2, 6.5)",
              {"1-9", anno, "1-9", anno, "1-9", anno, "1-9", anno, "1-9", anno, "2-7", anno, "2-7", anno});

    // No build is run beforehand: for the season the report has to bring the year's absences up to
    // date by itself.
    ASSERT_EQ(InformeInasistencias(anno, ajustes, ruta, c), ResultadoAnual::Hecho);
    const auto hoja = LeeHojaXlsx(ruta);
    // Row 1 holds the headings and the three absences take rows 2 to 4. This is an ASSERT because
    // at() throws on a missing cell, which would hide the reason for the failure.
    ASSERT_TRUE(hoja.count({4, 1}));
    EXPECT_FALSE(hoja.count({5, 1}));
    const int mes = mesAusencia == "ABR" ? 4 : 5;
    // Both lines of ALBA in date order, then BRAVO; totals corrected to today.
    EXPECT_EQ(hoja.at({2, 4}).valor, "ALBA SOTO ANA MARÍA");
    EXPECT_EQ(hoja.at({2, 5}).valor, QString::number(d + 20));
    EXPECT_EQ(hoja.at({2, 6}).valor, QString::number(d - 1 + 18));
    EXPECT_EQ(hoja.at({2, 11}).valor, "5.9");
    EXPECT_EQ(hoja.at({2, 9}).tipo, "n");  // a date cell
    EXPECT_EQ(hoja.at({2, 9}).formato, "yyyy/mm/dd");
    EXPECT_EQ(hoja.at({3, 3}).valor, "1-9");
    EXPECT_EQ(hoja.at({4, 4}).valor, "BRAVO SOTO ANA MARÍA");
    EXPECT_EQ(hoja.at({4, 5}).valor, QString::number(heldB + 20));
    EXPECT_EQ(hoja.at({4, 6}).valor, QString::number(heldB + 19));
    EXPECT_EQ(hoja.at({4, 11}).valor, "6.3");  // 6.25 half up
    // Day names are written without accents, as the sheet has them. dayOfWeek() starts at 1 for
    // Monday, hence the - 1.
    const char* const semana[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
    EXPECT_EQ(hoja.at({4, 10}).valor, semana[QDate(anno, mes, 8).dayOfWeek() - 1]);
    // A spreadsheet stores a date as the days since 30 December 1899, so 8 April 2026 is 46120.
    EXPECT_EQ(hoja.at({4, 9}).valor, QString::number(QDate(1899, 12, 30).daysTo(QDate(anno, mes, 8))));
    // The red border covers headings 1 to 11 and stops there, while the bold style reaches column
    // 12.
    EXPECT_EQ(hoja.at({1, 1}).borde, "FF0000");
    EXPECT_EQ(hoja.at({1, 11}).borde, "FF0000");
    EXPECT_TRUE(hoja.at({1, 12}).borde.isEmpty());
    EXPECT_TRUE(hoja.at({1, 12}).negrita);
}

TEST_F(InformeAnualTest, UnAnnoPasadoNoSeCorrigeYSinSondaNoHayLibro)
{
    alumno({.run = "1-9", .apePat = "ALBA", .agno = anno - 1});
    // The register holds only ten marks but totals of 22 and 20. A past year takes the totals as
    // stored, so the sheet shows 22 + 20 = 42 and 20 + 19 = 39 even though the month's code is
    // today's.
    registro({.run = "1-9", .mes = codigoHoy, .asis = marcas(10), .asiR = 22, .asiT = 20, .agno = anno - 1});
    registro({.run = "1-9", .mes = "ABR", .asis = marcas(30, {{7, 'X'}}), .asiR = 20, .asiT = 19, .agno = anno - 1});
    // A past year's absences are built explicitly before its report is requested.
    ConstruyeAnno(anno - 1, ajustes, c);
    ASSERT_EQ(InformeInasistencias(anno - 1, ajustes, ruta, c), ResultadoAnual::Hecho);
    const auto hoja = LeeHojaXlsx(ruta);
    EXPECT_EQ(hoja.at({2, 5}).valor, "42");
    EXPECT_EQ(hoja.at({2, 6}).valor, "39");

    // The season's report without a register row of the current month: the message, no workbook.
    const QString otra = carpeta.filePath("temporada.xlsx");
    EXPECT_EQ(InformeInasistencias(anno, ajustes, otra, c), ResultadoAnual::SinAsistenciaMes);
    EXPECT_FALSE(QFile::exists(otra));
}

// --- Attendance between dates -------------------------------------------------------------------

class EntreFechasTest : public InformesTest {
protected:
    // Fixes the school year's start and the two output paths, one workbook per student and one per
    // course. The paths are set in the body, when the temporary folder already exists.
    EntreFechasTest()
    {
        c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('PerEscIni', '2026-02-20', '2026')");
        rutas = {carpeta.filePath("alumnos.xlsx"), carpeta.filePath("cursos.xlsx")};
    }
    RutasEntre rutas;
    QTemporaryDir carpeta;
};

TEST_F(EntreFechasTest, CategoriasColoresYResumenEnElLibroPorAlumnoYCursosPorAusencia)
{
    alumno({.run = "1-9", .apePat = "ALBA"});
    alumno({.run = "2-7", .apePat = "BRAVO"});
    // The enrolment of the previous year is what makes CRUZ Antiguo in column 11; BRAVO, with only
    // 2026, is Nuevo.
    alumno({.run = "3-5", .apePat = "CRUZ", .agno = 2025});  // returning student
    alumno({.run = "3-5", .apePat = "CRUZ", .letCur = "B"});
    // ALBA absent 10 of 20 days, BRAVO and CRUZ present every day.
    QString mitad = marcas(20);
    // Ten absences in twenty days give exactly 50 %, the highest share that is still Crítico.
    for (int i = 0; i < 10; ++i)
        mitad[i] = QLatin1Char('X');
    registro({.run = "1-9", .mes = "ABR", .asis = mitad});
    registro({.run = "2-7", .mes = "ABR", .asis = marcas(20)});
    registro({.run = "3-5", .mes = "ABR", .asis = marcas(20), .letCur = "B"});

    ASSERT_EQ(InformeEntreFechas(QDate(2026, 4, 1), QDate(2026, 4, 30), AjustesInformes{}, rutas, c), ResultadoEntre::Hecho);
    const auto hoja = LeeHojaXlsx(rutas.alumnos);
    EXPECT_EQ(hoja.at({1, 1}).valor, "Año 2026");
    EXPECT_EQ(hoja.at({4, 5}).valor, "ALBA SOTO ANA MARÍA");
    EXPECT_EQ(hoja.at({4, 10}).valor, "Crítico");
    EXPECT_EQ(hoja.at({4, 10}).relleno, "FF0000");
    EXPECT_EQ(hoja.at({5, 10}).relleno, "90EE90");
    EXPECT_EQ(hoja.at({6, 10}).valor, "Óptimo");
    EXPECT_EQ(hoja.at({6, 11}).valor, "Antiguo");
    EXPECT_EQ(hoja.at({5, 11}).valor, "Nuevo");
    EXPECT_EQ(hoja.at({4, 9}).valor, "50");
    // The summary has one row per band, from Crítico in row 13 to Óptimo in row 17, with the total
    // in row 18. One and two students out of three give 33,33 % and 66,67 %, and an empty band
    // shows 0 % instead of being left out.
    EXPECT_EQ(hoja.at({13, 13}).valor, "1");
    EXPECT_EQ(hoja.at({17, 13}).valor, "2");
    EXPECT_EQ(hoja.at({18, 13}).valor, "3");
    EXPECT_EQ(hoja.at({13, 14}).valor, "33,33 %");
    EXPECT_EQ(hoja.at({17, 14}).valor, "66,67 %");
    EXPECT_EQ(hoja.at({14, 14}).valor, "0 %");
    EXPECT_EQ(hoja.at({6, 13}).valor, QString::fromUtf8("51% \u2013 69% --- Riesgo"));
    EXPECT_EQ(hoja.at({18, 14}).borde, "000000");
    EXPECT_EQ(hoja.at({3, 11}).borde, "000000");
    EXPECT_TRUE(hoja.at({3, 11}).negrita);
    const auto combinadas = LeeCombinadasXlsx(rutas.alumnos);
    EXPECT_EQ(combinadas, (std::vector<QString>{"A1:K1", "F2:H2"}));
    EXPECT_TRUE(hoja.at({1, 1}).centrado);

    const auto cursos = LeeHojaXlsx(rutas.cursos);
    EXPECT_EQ(cursos.at({4, 3}).valor, "3 A");  // the most absent course first
    // 3 A adds up two students of 20 days each: 40 days held, 30 attended, 10 absent, and 10 / 40
    // = 25 %. 3 B has no absence and comes second.
    EXPECT_EQ(cursos.at({4, 4}).valor, "40");
    EXPECT_EQ(cursos.at({4, 5}).valor, "30");
    EXPECT_EQ(cursos.at({4, 6}).valor, "10");
    EXPECT_EQ(cursos.at({4, 7}).valor, "25");
    EXPECT_EQ(cursos.at({4, 8}).valor, "2");
    EXPECT_EQ(cursos.at({5, 7}).valor, "0");
    EXPECT_EQ(LeeCombinadasXlsx(rutas.cursos), (std::vector<QString>{"A1:H1", "D2:F2"}));

    // The present days stayed on this connection: the shared day table holds none.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM asistencia_informes").toInt(), 0);
}

TEST_F(EntreFechasTest, GenerarCuentaEnLosRegistrosSinEscribirUnaFilaPorDia)
{
    // Students with nine months of register, each absent one day a month.
    const auto alumnos = [&](int desde, int cuantos) {
        for (int i = desde; i < desde + cuantos; ++i) {
            const QString run = QStringLiteral("%1-0").arg(100 + i);
            alumno({.run = run, .apePat = "ZAPATA"});
            for (const char* mes : {"MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV"})
                registro({.run = run, .mes = mes, .asis = marcas(20, {{i % 20, 'X'}})});
        }
    };
    // Handler_write is the server's count of rows inserted by this session. The difference between
    // two readings shows whether the report stored day rows, even in a table that is gone
    // afterwards.
    const auto escritas = [&] { return c.query("SHOW SESSION STATUS LIKE 'Handler_write'").at(0, 1).toLongLong(); };
    QStringList textos;
    const auto genera = [&] {
        const qint64 antes = escritas();
        kalmeo::test::CuentaSentencias cuenta(&c);
        EXPECT_EQ(InformeEntreFechas(QDate(2026, 3, 2), QDate(2026, 11, 30), AjustesInformes{}, rutas, c),
                  ResultadoEntre::Hecho);
        textos = cuenta.textos();
        // The number of statements is taken before escritas() runs again, so the measuring query
        // is not counted as part of the report.
        const int sentencias = cuenta.cuantas();
        EXPECT_EQ(escritas() - antes, 0) << "rows written for the report";
        return sentencias;
    };
    alumnos(0, 1);
    const int uno = genera();
    alumnos(1, 40);
    // One student and 41 students must cost the same number of statements; a query per student
    // would make the second count grow. The statement texts are printed on failure to show which
    // one repeats.
    EXPECT_EQ(genera(), uno) << textos.join('\n').toStdString();
    // Three heading rows and 41 students put the last one in row 44, so the larger report did list
    // everybody.
    EXPECT_EQ(LeeHojaXlsx(rutas.alumnos).at({44, 5}).valor, "ZAPATA SOTO ANA MARÍA");
}

TEST_F(InformesTest, UnaTeclaDelNombreLeeLosApellidosQueEmpiezanAsiYNoTodosLosPostulantes)
{
    alumno({.run = "1-9", .apePat = "BRAVO"});
    alumno({.run = "2-7", .apePat = "BRAVOS"});
    // The seq_1000_to_2999 table is generated by MariaDB's sequence engine and yields 2,000
    // numbers, enough to make a full read of the applicants stand out.
    c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) "
              "SELECT CONCAT(seq, '-0'), 'ZUÑIGA', 'SOTO', 'ANA' FROM seq_1000_to_2999");
    c.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat) "
              "SELECT CONCAT(seq, '-0'), 2026, seq, '110', 3, 'SI', '2026-02-20' FROM seq_1000_to_2999");
    // The server's statistics of the two thousand, as its own pass over them leaves them: when that
    // pass comes depends on what the tables went through before, and one table counted at two rows
    // beside the other at two thousand made the server read every applicant.
    c.execute("ANALYZE TABLE postulantes, matriculas");
    struct Caso {
        const char* tecleado;
        int encontrados;
    };
    // "BRAVO S" runs on into the second surname and so excludes BRAVOS, while lower case finds
    // both. In "BRAVO_" the underscore is an ordinary character; as a LIKE wildcard it would match
    // both students.
    for (const Caso& caso : {Caso{"BRAVO S", 1}, Caso{"bravo", 2}, Caso{"BRAVOS SOTO ANA", 1}, Caso{"BRAVO_", 0}}) {
        SCOPED_TRACE(caso.tecleado);
        // The counter accumulates, so the cost of one search is the difference around it. The
        // bound of 100 leaves room for index reads but not for a pass over the 2,000 others.
        const quint64 antes = kalmeo::test::FilasLeidas(c);
        const auto encontrados = BuscaPorNombre(QString::fromUtf8(caso.tecleado), c);
        const quint64 leidas = kalmeo::test::FilasLeidas(c) - antes;
        EXPECT_EQ(static_cast<int>(encontrados.size()), caso.encontrados);
        EXPECT_LT(leidas, 100u) << "rows read for a name among 2,000 others";
    }
}

TEST_F(EntreFechasTest, OtraEstacionSoloVeAusenciasMientrasSeGeneraEntreFechas)
{
    alumno({.run = "1-9", .apePat = "ALBA"});
    registro({.run = "1-9", .mes = "ABR", .asis = marcas(20, {{3, 'X'}})});
    auto otra = db.openAnother();
    AjustesInformes ajustes;
    // The other connection builds the year first, which leaves one row for 3 April. The report
    // then runs on c, and whatever it needs about the 19 present days must not become visible
    // here.
    ConstruyeAnno(2026, ajustes, *otra);
    ASSERT_EQ(InformeEntreFechas(QDate(2026, 4, 1), QDate(2026, 4, 30), ajustes, rutas, c), ResultadoEntre::Hecho);
    // What the other workstation's yearly report reads: its own build's one absence, no present day.
    EXPECT_EQ(otra->scalar("SELECT COUNT(*) FROM asistencia_informes WHERE agno = 2026").toInt(), 1);
    EXPECT_EQ(otra->scalar("SELECT COUNT(*) FROM asistencia_informes WHERE estado IS NOT NULL").toInt(), 0);
}

TEST_F(EntreFechasTest, FechasInvertidasYRangosSinRegistro)
{
    alumno({.run = "1-9", .apePat = "ALBA"});
    registro({.run = "1-9", .mes = "ABR", .asis = marcas(20)});
    const AjustesInformes a;
    EXPECT_EQ(InformeEntreFechas(QDate(2026, 4, 2), QDate(2026, 4, 1), a, rutas, c), ResultadoEntre::FechasInvertidas);
    EXPECT_EQ(InformeEntreFechas(QDate(2025, 12, 1), QDate(2026, 1, 10), a, rutas, c), ResultadoEntre::SinAsistencia);
    // April has a register but May has none, and that is enough to refuse the whole range.
    EXPECT_EQ(InformeEntreFechas(QDate(2026, 4, 1), QDate(2026, 5, 10), a, rutas, c), ResultadoEntre::SinAsistencia);
    // Checked before the last call, because that one succeeds and writes the workbook. Its range
    // of a single day shows that equal dates are not taken as inverted.
    EXPECT_FALSE(QFile::exists(rutas.alumnos));
    EXPECT_EQ(InformeEntreFechas(QDate(2026, 4, 6), QDate(2026, 4, 6), a, rutas, c), ResultadoEntre::Hecho);
}

// --- Medical leave ----------------------------------------------------------------------------

TEST_F(InformesTest, LasRevisionesDeUnaLicenciaEnSuOrden)
{
    alumno({.run = "1-9", .apePat = "ALBA"});
    // The valid panel starts in 2026 and ends in 2027: only the start has to fall in the year
    // typed.
    const PanelLicencia buena{"2026", "1-9", QDate(2026, 12, 28), QDate(2027, 1, 5), "gripe", "12"};
    struct Caso {
        PanelLicencia panel;
        const char* mensaje;
    };
    // Copies the valid panel and applies one change to it, so each case differs from it only in
    // the fields it names.
    auto con = [&](auto cambia) {
        PanelLicencia p = buena;
        cambia(p);
        return p;
    };
    // Several cases carry two faults to fix the order of the checks: a short reason with an empty
    // folio reports the missing data, and a short reason with a wrong year reports the reason. The
    // year " 2026" is refused for its leading space, before the folio "x" is looked at.
    const Caso casos[] = {
        {con([](PanelLicencia& p) { p.motivo.clear(); }), "Debe completar todos los datos"},
        {con([](PanelLicencia& p) { p.motivo = "abc"; p.folio.clear(); }), "Debe completar todos los datos"},
        {con([](PanelLicencia& p) { p.motivo = "abc"; p.anno = "2025"; }), "Motivo debe tener un largo de 4 como minimo"},
        {con([](PanelLicencia& p) { p.anno = " 2026"; p.folio = "x"; }),
         "El año debe ser igual al de la vigencia de la licencia"},
        {con([](PanelLicencia& p) { p.desde = QDate(2027, 1, 2); }), "El año debe ser igual al de la vigencia de la licencia"},
        {con([](PanelLicencia& p) { p.folio = "1,5"; p.ciAlu = "9-9"; }), "El folio debe ser un número entero"},
        {con([](PanelLicencia& p) { p.ciAlu = "9-9"; }), "Rut de alumno invalido, el rut debe ser de un alumno del colegio"},
    };
    for (const Caso& k : casos) {
        const auto falla = ValidaLicencia(k.panel, c);
        // Without a result the next line would read an empty optional, so the test stops here.
        ASSERT_TRUE(falla.has_value()) << k.mensaje;
        EXPECT_EQ(falla->mensaje, QString::fromUtf8(k.mensaje));
    }
    EXPECT_FALSE(ValidaLicencia(buena, c).has_value());
    // Four letters is the shortest reason accepted. The dates are not compared with each other, so
    // an end before the start also passes.
    EXPECT_FALSE(ValidaLicencia(con([](PanelLicencia& p) { p.motivo = "abcd"; p.hasta = QDate(2026, 1, 1); }), c));
}

TEST_F(InformesTest, CambiarOQuitarUnaLicenciaCambiadaEnOtraEstacionNoTocaNada)
{
    alumno({.run = "1-9", .apePat = "ALBA"});
    const PanelLicencia panel{"2026", "1-9", QDate(2026, 4, 1), QDate(2026, 4, 3), "gripe", "12"};
    // Without a picked leave the panel is inserted, and with one it updates. Nothing prevents a
    // second identical row, which is the case the next steps rely on.
    GuardaLicencia(panel, std::nullopt, c);
    GuardaLicencia(panel, std::nullopt, c);  // two identical leaves
    auto lista = ListaLicencias(2026, c);
    ASSERT_EQ(lista.recordCount(), 2);
    // The picked leave keeps the values as they were read, and those values identify it later. The
    // reason was typed in lower case and is stored in capitals.
    const kalmeo::data::Licencia tomada = LicenciaDeFila(lista, 0);
    EXPECT_EQ(tomada.motivo, "GRIPE");

    PanelLicencia cambio = panel;
    cambio.hasta = QDate(2026, 4, 5);
    EXPECT_EQ(GuardaLicencia(cambio, tomada, c), ResultadoLicencia::Hecho);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM fnza_licencias WHERE hasta = '2026-04-05'").toInt(), 2);  // both changed

    // Another workstation changed them meanwhile: the stale pick matches nothing.
    auto otra = db.openAnother();
    otra->execute("UPDATE fnza_licencias SET folio = 13");
    // A fresh pick carries folio 13 and matches, so both rows go back to folio 12 ending on 3
    // April.
    EXPECT_EQ(GuardaLicencia(panel, LicenciaDeFila(ListaLicencias(2026, c), 0), c), ResultadoLicencia::Hecho);
    // The stale copy has folio 12 but ends on 5 April, which no row does any more. Change and
    // removal must both answer YaNoExiste and leave the two rows alone.
    kalmeo::data::Licencia vieja = tomada;
    vieja.hasta = QDate(2026, 4, 5);
    EXPECT_EQ(GuardaLicencia(panel, vieja, c), ResultadoLicencia::YaNoExiste);
    EXPECT_EQ(QuitaLicencia(vieja, c), ResultadoLicencia::YaNoExiste);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM fnza_licencias").toInt(), 2);
}

// --- Justified absences -----------------------------------------------------------------------

TEST_F(InformesTest, LaJustificacionSeQuitaPorSuClaveAunqueElAlumnoCambieDeCursoYLaLeenLasActas)
{
    alumno({.run = "1-9", .apePat = "ALBA"});
    // 157 of 200 days is 78.5 %, under 85 and not yet justified, hence state 1.
    registro({.run = "1-9", .mes = "ABR", .asis = marcas(20), .asiR = 200, .asiT = 157});
    auto lista = AlumnoPorRut("1-9", 2026, c);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].curso, "3A EB");
    EXPECT_EQ(lista[0].estado(), 1);
    // With false and a number, the concept is stored as "Decreto 511". The number lives only in
    // that text: numero_decreto stays 0.
    Justifica(lista[0], 2026, false, "511", c);
    const auto fila = c.query("SELECT curso, porcentaje_inasistencias, concepto, numero_decreto FROM elimina_asistencia_actas "
                              "WHERE ci_alu = '1-9' AND agno = 2026");
    ASSERT_EQ(fila.recordCount(), 1);
    EXPECT_EQ(fila.field(1).toString(), "78,5%");
    EXPECT_EQ(fila.field(2).toString(), "Decreto 511");
    EXPECT_EQ(fila.field(3).toDouble(), 0);
    // The final records read the stored percentage's leading number.
    const kalmeo::students::ExcusaAsistencia excusa{fila.field(2).toString(), fila.field(1).toString()};
    // The stored text is "78,5%" with a decimal comma, so the leading number ends at 78 and the
    // half is dropped.
    EXPECT_EQ(kalmeo::students::AsistenciaConExcusa("78.5", excusa, kalmeo::students::UsoExcusa::Construccion), "78");
    EXPECT_EQ(AlumnoPorRut("1-9", 2026, c)[0].estado(), 2);

    // The student moves to 3B: the justification is still removed by its key, once.
    c.execute("UPDATE alu_x_cur SET let_cur = 'B' WHERE ci_alu = '1-9'");
    // Justifying again after the move replaces the first row instead of adding one: a single
    // removal further down empties the table. With true and no number the concept is one space,
    // which the closing bar in the next query makes visible.
    Justifica(AlumnoPorRut("1-9", 2026, c)[0], 2026, true, {}, c);
    EXPECT_EQ(c.scalar("SELECT CONCAT(curso, '|', concepto, '|') FROM elimina_asistencia_actas").toString(), "3B EB| |");
    // The student is back in 3A while the stored row still says 3B. Removal goes by student and
    // year, so it finds the row anyway, and the second call returns false because nothing is left.
    c.execute("UPDATE alu_x_cur SET let_cur = 'A' WHERE ci_alu = '1-9'");
    EXPECT_TRUE(QuitaJustificacion("1-9", 2026, c));
    EXPECT_FALSE(QuitaJustificacion("1-9", 2026, c));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM elimina_asistencia_actas").toInt(), 0);
}

TEST_F(InformesTest, UnCursoSeLeeEnUnaSentenciaConSusEstados)
{
    alumno({.run = "1-9", .apePat = "ALBA"});
    alumno({.run = "2-7", .apePat = "BRAVO"});
    alumno({.run = "3-5", .apePat = "CRUZ", .fecCam = "2026-05-05"});  // changed course: not listed
    registro({.run = "1-9", .mes = "ABR", .asis = marcas(20), .asiR = 200, .asiT = 170});
    const quint64 antes = kalmeo::platform::statementsExecuted();
    const auto alumnos = AlumnosDeCurso("110", 3, "A", 2026, c);
    // The whole course must come from one statement; reading totals or justifications student by
    // student would raise the count.
    EXPECT_EQ(kalmeo::platform::statementsExecuted() - antes, 1u);
    ASSERT_EQ(alumnos.size(), 2u);
    QStringList vistos;
    for (const auto& a : alumnos)
        vistos << a.ciAlu + ':' + a.asistencia.textoPorcentaje() + ':' + QString::number(a.estado());
    // Sorted here, so the order in which the course is returned is not part of this check. BRAVO
    // has no register and shows 100% with state 0.
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{"1-9:85,0%:0", "2-7:100%:0"}));
}

}  // namespace

namespace {

// --- Percentage per student ---------------------------------------------------------------------

TEST_F(InformesTest, ElPorcentajePorAlumnoSegunElMesYSusTotales)
{
    alumno({.run = "1-9", .apePat = "ALBA"});
    alumno({.run = "2-7", .apePat = "BRAVO"});
    alumno({.run = "3-5", .apePat = "CRUZ", .letCur = "B"});
    // ALBA in two courses of the year, one row inactive; BRAVO without rows in September.
    registro({.run = "1-9", .mes = "SEP", .asis = marcas(30), .asiR = 20, .asiT = 15});
    // The inactive attendance row counts: 20 + 10 held and 15 + 10 attended give 25 / 30 =
    // 83.3333. In the lateness register the inactive row is skipped, leaving 16 / 20 = 80.
    registro({.run = "1-9", .mes = "SEP", .asis = marcas(30), .asiR = 10, .asiT = 10, .activo = "NO", .letCur = "B"});
    registro({.run = "2-7", .mes = "OCT", .asis = marcas(30), .asiR = 20, .asiT = 20});
    registro({.run = "3-5", .mes = "SEP", .asis = marcas(30), .asiR = 0, .asiT = 0, .letCur = "B"});
    registro({.run = "1-9", .mes = "SEP", .asis = marcas(30), .asiR = 20, .asiT = 16}, "atrasos");
    registro({.run = "1-9", .mes = "SEP", .asis = marcas(30), .asiR = 10, .asiT = 1, .activo = "NO", .letCur = "B"},
             "atrasos");
    struct Caso {
        RegistroPorcentaje registro;
        QString mes;
        QStringList filas;
    };
    const Caso casos[] = {
        {RegistroPorcentaje::Asistencia, "SEPTIEMBRE",
         {"Basico|3 A|1-9|30|25|83.3333", "Basico|3 A|2-7|||", "Basico|3 B|3-5|0|0|"}},
        {RegistroPorcentaje::Asistencia, "TODOS",
         {"Basico|3 A|1-9|30|25|83.3333", "Basico|3 A|2-7|20|20|100.0000", "Basico|3 B|3-5|0|0|"}},
        {RegistroPorcentaje::Asistencia, "todos", {"Basico|3 A|1-9|||", "Basico|3 A|2-7|||", "Basico|3 B|3-5|||"}},
        {RegistroPorcentaje::Asistencia, "", {"Basico|3 A|1-9|||", "Basico|3 A|2-7|||", "Basico|3 B|3-5|||"}},
        {RegistroPorcentaje::Atrasos, "SEPTIEMBRE", {"Basico|3 A|1-9|20|16|80.0000", "Basico|3 A|2-7|||", "Basico|3 B|3-5|||"}},
    };
    for (const Caso& k : casos) {
        const auto rs = ListaPorcentajes(k.registro, "2026", k.mes, c);
        QStringList filas;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            QStringList celdas;
            // Column 3 is left out of the comparison.
            for (int col : {0, 1, 2, 4, 5, 6})
                celdas << rs.at(i, col).toString();
            filas << celdas.join('|');
        }
        EXPECT_EQ(filas, k.filas) << k.mes.toStdString();
    }

    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("p.xlsx");
    EscribePorcentajes(RegistroPorcentaje::Asistencia, ListaPorcentajes(RegistroPorcentaje::Asistencia, "2026", "TODOS", c),
                       ruta);
    const auto hoja = LeeHojaXlsx(ruta);
    EXPECT_EQ(hoja.at({1, 6}).valor, "Dias Asistidos");
    EXPECT_EQ(hoja.at({1, 7}).borde, "FF0000");
    EXPECT_EQ(hoja.at({2, 3}).valor, "1-9");
    // The student's number must stay text, not a numeric cell.
    EXPECT_NE(hoja.at({2, 3}).tipo, "n");
    EXPECT_EQ(hoja.at({5, 4}).valor, "Total");
    EXPECT_EQ(hoja.at({5, 5}).valor, "50");
    EXPECT_EQ(hoja.at({5, 6}).valor, "45");
    // The total is worked out from the summed days, 45 / 50 = 90, not as the mean of the students'
    // percentages, which would give 91.67.
    EXPECT_EQ(hoja.at({5, 7}).valor, "90");
    EXPECT_TRUE(hoja.at({5, 7}).negrita);

    // A month without school days anywhere: the total's percentage stays empty.
    const QString vacio = carpeta.filePath("v.xlsx");
    EscribePorcentajes(RegistroPorcentaje::Asistencia, ListaPorcentajes(RegistroPorcentaje::Asistencia, "2026", "", c),
                       vacio);
    const auto sinDias = LeeHojaXlsx(vacio);
    // With no days at all the sums are still written as 0, and only the division is left out.
    EXPECT_EQ(sinDias.at({5, 5}).valor, "0");
    EXPECT_TRUE(sinDias.at({5, 7}).valor.isEmpty());
}

}  // namespace
