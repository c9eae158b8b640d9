/*
 * Follows the month register from the database to the model and back: CargaMes joins calendar,
 * roll and stored rows into a MesRegistro, MarcaCelda changes that model in memory, and GrabaMes
 * writes a row per student and an audit row. What was saved is then read with plain SQL, so an
 * error shared by load and save can't hide itself. Days count from 1 in calls and from 0 in cells,
 * states, totals and day strings: day 19 is index 18. Lateness marks "A" in `atrasos`, attendance
 * marks "X" in `asistencia`. GrabaCalendario joins in where a calendar changes under a month
 * already loaded or saved.
 */
#include "attendance/registro_fixture.h"

#include "platform/database.h"

#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

using namespace kalmeo::attendance;
using kalmeo::platform::MessageRequest;
using kalmeo::test::RegistroTest;

namespace {

// Cells are strings while the stored mark is a single character, so the comparisons need it as a
// string.
const QString kPunto = QString(kPresente);

// Only March 2026 of 3º A gets a calendar here; a test that loads April or 2025 must put its own
// in place first, or the load is refused.
class RegistroMesTest : public RegistroTest {
protected:
    RegistroMesTest()
    {
        // March 2026: the 19th a holiday, the 3rd finished, the 4th with errors.
        calendario("110", 3, "A", "MAR", dias(3, 2026, {{19, '0'}, {3, '2'}, {4, '4'}}));
    }

    // A refused load is reported with EXPECT, since ASSERT can't be used in a function that
    // returns a value. The caller then gets an empty month, so a check on the number of students
    // should come before any indexing.
    MesRegistro carga(ModoRegistro modo = ModoRegistro::Atrasos, int agno = 2026)
    {
        ResultadoCarga r = CargaMes(modo, marzo3A(agno), c);
        EXPECT_FALSE(r.aviso.has_value()) << (r.aviso ? r.aviso->text.toStdString() : "");
        return r.mes.value_or(MesRegistro{});
    }

    // Both ends are included and count from 1: `celdas(a, 9, 11)` reads indexes 8, 9 and 10.
    QStringList celdas(const AlumnoMes& a, int desde, int hasta)
    {
        QStringList out;
        for (int dia = desde; dia <= hasta; ++dia)
            out << a.celdas[static_cast<size_t>(dia - 1)];
        return out;
    }
};

// Guards against a query per student: the cost of a load with three students must equal that with
// forty-five.
TEST_F(RegistroMesTest, LoadingSendsTwoStatementsWhateverTheNumberOfStudents)
{
    for (int i = 0; i < 3; ++i)
        alumno({QStringLiteral("1000%1-1").arg(i), "ROJAS", i + 1});
    // The counter only ever grows, so a load's cost is the difference between two readings.
    quint64 antes = kalmeo::platform::statementsExecuted();
    EXPECT_EQ(carga().alumnos.size(), 3u);
    const quint64 pocos = kalmeo::platform::statementsExecuted() - antes;

    // Goes on from 3, so the RUNs and enrolment numbers of the first three are not used twice.
    for (int i = 3; i < 45; ++i)
        alumno({QStringLiteral("1000%1-1").arg(i), "ROJAS", i + 1});
    // Stored records for the whole roll: without them the second load would not show whether
    // reading records costs a statement per student.
    c.execute("INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, AGNO) "
              "SELECT ci_alu, 'SI', '110', 3, 'A', 'MAR', '', fec_mat, 2026 FROM alu_x_cur");
    // Read again after the inserts above, which would otherwise count as part of the load.
    antes = kalmeo::platform::statementsExecuted();
    EXPECT_EQ(carga().alumnos.size(), 45u);
    EXPECT_EQ(kalmeo::platform::statementsExecuted() - antes, pocos);
    EXPECT_EQ(pocos, 2u) << "the calendar, and the roll with the month's records";
}

// A save sends the same statements for three students as for forty-five: the user's RUT, the roll
// re-checked under lock (its RUNs, then its places in the course), the month's calendar read under
// lock, the records' upsert and the audit row.
TEST_F(RegistroMesTest, SavingSendsSixStatementsWhateverTheNumberOfStudents)
{
    // Kept outside the loop so that the second pass adds only students 3 to 44. That pass
    // therefore saves a mix: three records already stored by the first pass and 42 new ones, still
    // in one upsert.
    int siguiente = 0;
    for (const int alumnos : {3, 45}) {
        SCOPED_TRACE(alumnos);
        for (; siguiente < alumnos; ++siguiente)
            alumno({QStringLiteral("1000%1-1").arg(siguiente), "ROJAS", siguiente + 1});
        // Loaded and marked before the counter exists, so that only the save is counted.
        MesRegistro mes = carga();
        ASSERT_EQ(mes.alumnos.size(), static_cast<size_t>(alumnos));
        ASSERT_EQ(MarcaCelda(mes, 0, 2, Tecla::Marca, true), ResultadoMarca::Cambio);
        kalmeo::test::CuentaSentencias cuenta(&c);
        ASSERT_TRUE(GrabaMes(mes, c));
        EXPECT_EQ(cuenta.cuantas(), 6) << cuenta.textos().join(QLatin1Char('\n')).toStdString();
    }
}

// One roll with each kind of standing: an ordinary student, a late entry, a change of course, a
// withdrawal, and one whose rows disagree. It checks who is listed, in what order, and which text
// and state each day gets.
TEST_F(RegistroMesTest, RollOrderStandingAndStoredMarks)
{
    alumno({"20000001-1", "ZAPATA", 9});                                          // an ordinary student
    // Enrolment number 1, yet the last of the list, because the date of entry into the course is
    // compared first.
    alumno({"20000002-2", "ALVAREZ", 1, "2026-02-20", "2026-03-12"});              // entered on the 12th
    Alumno movido{"20000003-3", "BRAVO", 3};
    // Moved to another course: only the course row turns inactive, the enrolment stays "SI".
    movido.fecCam = "2026-03-20";
    movido.activoCurso = "NO";
    alumno(movido);
    Alumno retirado{"20000004-4", "CASTRO", 4};
    retirado.fecRetiro = "2026-03-10";
    // Withdrawn: here both the course row and the enrolment are inactive, unlike a change of
    // course.
    retirado.activoCurso = retirado.activoMat = "NO";
    alumno(retirado);
    // A course row and an enrolment that disagree (withdrawn while in another course) are not listed.
    Alumno otro{"20000005-5", "DIAZ", 5};
    // The enrolment keeps its default "SI" although it has a withdrawal date, which is the
    // disagreement meant.
    otro.activoCurso = "NO";
    otro.fecRetiro = "2026-01-10";
    alumno(otro);

    // Thirty-one days and one spacer character at the end, the length of a stored day string.
    QString asis(32, u' ');
    asis[1] = u'A';     // day 2
    asis[2] = u'A';     // day 3, finished: stays
    asis[18] = u'A';    // day 19, holiday: dropped
    asis[22] = u'c';    // a stored change reads back as "Cc"
    c.execute("INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, AGNO) "
              "VALUES ('20000001-1', 'SI', '110', 3, 'A', 'MAR', ?, '2026-02-20', 2026)",
              {asis});
    // A dot on all 32 positions, weekends and days after the withdrawal included, so the checks
    // below show that the load puts calendar and standing above what is stored.
    c.execute("INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, AGNO) "
              "VALUES ('20000004-4', 'NO', '110', 3, 'A', 'MAR', ?, '2026-02-20', 2026)",
              {QString(32, kPresente)});

    const MesRegistro mes = carga();
    ASSERT_EQ(mes.alumnos.size(), 4u);
    QStringList orden;
    for (const AlumnoMes& a : mes.alumnos)
        orden << a.nombre;
    // The first three entered on 20 February and follow their enrolment numbers 3, 4 and 9. The
    // number shown in front of the name is the place in the list, not the enrolment number.
    EXPECT_EQ(orden, (QStringList{"01 BRAVO SOTO ANA MARÍA", "02 CASTRO SOTO ANA MARÍA", "03 ZAPATA SOTO ANA MARÍA",
                                  "04 ALVAREZ SOTO ANA MARÍA"}))
        << "by entry into the course, then enrolment number";

    const AlumnoMes& movidoMes = mes.alumnos[0];
    // The 19th stays empty because the calendar comes first; "Cc" starts on the 20th, the very day
    // of the change.
    EXPECT_EQ(celdas(movidoMes, 19, 20), (QStringList{"", "Cc"}));
    EXPECT_EQ(movidoMes.estados[19], EstadoCelda::NoVigente);
    const AlumnoMes& retiradoMes = mes.alumnos[1];
    // The day before the withdrawal on the 10th still counts as present; "R" begins on the day
    // itself.
    EXPECT_EQ(celdas(retiradoMes, 9, 11), (QStringList{kPunto, "R", "R"}));
    EXPECT_EQ(celdas(retiradoMes, 14, 14), (QStringList{""})) << "a Saturday stays empty";
    const AlumnoMes& zapata = mes.alumnos[2];
    // Day 1 is a Sunday. Days 4 and 5 were stored as blanks, and a blank on a school day reads as
    // present.
    EXPECT_EQ(celdas(zapata, 1, 5), (QStringList{"", "A", "A", kPunto, kPunto}));
    EXPECT_EQ(zapata.estados[0], EstadoCelda::SinClases);
    EXPECT_EQ(celdas(zapata, 19, 19), (QStringList{""}));
    EXPECT_EQ(celdas(zapata, 23, 23), (QStringList{"Cc"}));
    const AlumnoMes& tardio = mes.alumnos[3];
    // The two kinds of empty differ: a single space is a school day on which the student was not
    // yet in the course, an empty string is a day without classes.
    EXPECT_EQ(celdas(tardio, 11, 12), (QStringList{" ", kPunto}));
    EXPECT_EQ(tardio.estados[10], EstadoCelda::NoVigente);

    // March 2026 has 22 weekdays; the 19th is a holiday: 21 school days.
    EXPECT_EQ(zapata.cuentas.ausencias, 2);
    EXPECT_EQ(zapata.cuentas.presentes, 21 - 2 - 1) << "the stored Cc counts in neither";
    // School days from the 12th on: two in that week, four in the next without the 19th, five, and
    // then the 30th and 31st.
    EXPECT_EQ(tardio.cuentas.ideal(), 13);
    ASSERT_TRUE(mes.totalesDia[1].has_value());
    EXPECT_EQ(mes.totalesDia[1]->ausencias, 1);
    // BRAVO and CASTRO; ALVAREZ had not entered yet and is in neither count.
    EXPECT_EQ(mes.totalesDia[1]->presentes, 2) << "the moved and the withdrawn student count on the 2nd";
    EXPECT_FALSE(mes.totalesDia[18].has_value()) << "a day without classes has no totals";
}

// Each case lacks just one thing, so that its refusal can have only that cause.
TEST_F(RegistroMesTest, ACourseMonthWithoutCalendarOrStudentsIsRefused)
{
    // The calendar of March is there, from the fixture, but nobody is enrolled.
    ResultadoCarga r = CargaMes(ModoRegistro::Atrasos, marzo3A(), c);
    ASSERT_TRUE(r.aviso.has_value());
    EXPECT_EQ(r.aviso->text, "El Curso que selecciono NO tiene alumnos");
    EXPECT_EQ(r.aviso->title, "Curso sin alumnos...");

    alumno({"20000001-1", "ZAPATA", 1});
    // Now there is a student, and April has no calendar.
    CursoMes abril = marzo3A();
    abril.mesNombre = "Abril";
    r = CargaMes(ModoRegistro::Atrasos, abril, c);
    EXPECT_FALSE(r.mes.has_value());
    ASSERT_TRUE(r.aviso.has_value());
    EXPECT_EQ(r.aviso->title, "Curso sin calendario");

    CursoMes sinLetra = marzo3A();
    // Student and calendar of March both exist, so only the empty letter can be what is refused.
    sinLetra.letCur.clear();
    r = CargaMes(ModoRegistro::Atrasos, sinLetra, c);
    ASSERT_TRUE(r.aviso.has_value());
    EXPECT_EQ(r.aviso->title, "Error de Seleccion");
}

// April has 30 days, yet a calendar may hold a code for the 31st (typed by hand, or left from a longer
// month): no key marks the 31st or the spacer, a new record stays blank there, a stored one is
// cleared there by the save (a withdrawn student's too), and none counts it.
TEST_F(RegistroMesTest, NoMarkAfterTheLastDayOfTheMonth)
{
    // The default string has 30 characters, so the added "1" lands on index 30 and claims classes
    // on a 31st of April.
    calendario("110", 3, "A", "ABR", dias(4, 2026) + "1");
    alumno({"20000001-1", "ZAPATA", 1});
    alumno({"20000002-2", "ALVAREZ", 2});
    Alumno retirado{"20000003-3", "BRAVO", 3};
    retirado.fecRetiro = QStringLiteral("2026-04-15");
    retirado.activoMat = retirado.activoCurso = QStringLiteral("NO");
    alumno(retirado);
    // Marks already stored on the 31st, one for an active student and one for a withdrawn one.
    // ZAPATA has no record, which covers the new row.
    const struct {
        const char* run;
        const char* activo;
        QChar marca;
    } guardados[] = {{"20000002-2", "SI", u'A'}, {"20000003-3", "NO", kPresente}};
    for (const auto& g : guardados) {
        QString guardado(32, u' ');
        // Index 30 is the 31st; the remaining positions are blank.
        guardado[30] = g.marca;
        c.execute("INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, AGNO) "
                  "VALUES (?, ?, '110', 3, 'A', 'ABR', ?, '2026-02-20', 2026)",
                  {QString::fromLatin1(g.run), QString::fromLatin1(g.activo), guardado});
    }
    CursoMes abril = marzo3A();
    abril.mesNombre = "Abril";
    ResultadoCarga r = CargaMes(ModoRegistro::Atrasos, abril, c);
    ASSERT_TRUE(r.mes.has_value());
    MesRegistro& mes = *r.mes;
    ASSERT_EQ(mes.alumnos.size(), 3u);
    // All three students, the withdrawn one included, against the 31st and the spacer with each of
    // the four keys: 24 attempts that must change nothing.
    for (int alumno : {0, 1, 2})
        for (int dia : {31, 32})
            for (Tecla tecla : {Tecla::Espacio, Tecla::Presente, Tecla::Marca, Tecla::Otra})
                EXPECT_EQ(MarcaCelda(mes, alumno, dia, tecla, true), ResultadoMarca::Ignorada) << alumno << " " << dia;
    // The whole-column action has its own way in, so it is tried apart from the single cells; no
    // totals may appear for that day.
    MarcaColumnaDia(mes, 31);
    EXPECT_FALSE(mes.totalesDia[30].has_value());
    ASSERT_TRUE(GrabaMes(mes, c));

    // April 2026: 22 weekdays, every one present.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM atrasos").toInt(), 3) << "each stored record rewritten in place";
    const auto asis = [&](const char* run) {
        return c.scalar("SELECT ASIS FROM atrasos WHERE CI_ALU = ?", {run}).toString();
    };
    // From index 30 on there are two characters, the 31st and the spacer, and both must be blank.
    EXPECT_EQ(asis("20000001-1").mid(30), "  ");
    EXPECT_EQ(asis("20000002-2").mid(30), "  ");
    EXPECT_EQ(asis("20000003-3").mid(30), "  ");
    EXPECT_EQ(asis("20000003-3").mid(14, 1), "R") << "withdrawn on the 15th";
    // ASI_R holds the school days that count for the student and ASI_T those present, so their
    // difference is the number of absences.
    EXPECT_EQ(c.scalar("SELECT CONCAT(ASI_R, ' ', ASI_T) FROM atrasos WHERE CI_ALU = '20000001-1'").toString(), "22 22");
    // Her stored blanks on the school days became dots, and the "A" on the 31st counts as no
    // absence.
    EXPECT_EQ(c.scalar("SELECT CONCAT(ASI_R, ' ', ASI_T) FROM atrasos WHERE CI_ALU = '20000002-2'").toString(), "22 22");
    // April 1 to 14 of 2026: ten weekdays.
    EXPECT_EQ(c.scalar("SELECT CONCAT(ASI_R, ' ', ASI_T) FROM atrasos WHERE CI_ALU = '20000003-3'").toString(), "10 10");
}

// Looks at a saved row character by character, then loads and saves again to show that the row is
// replaced and the audit trail grows.
TEST_F(RegistroMesTest, SaveInsertsThenUpdatesOneRecordPerStudentWithItsAuditRow)
{
    alumno({"20000001-1", "ZAPATA", 1});
    alumno({"20000002-2", "ALVAREZ", 2});
    MesRegistro mes = carga();
    ASSERT_EQ(MarcaCelda(mes, 0, 2, Tecla::Marca, true), ResultadoMarca::Cambio);
    ASSERT_TRUE(GrabaMes(mes, c));

    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM atrasos").toInt(), 2);
    auto rs = c.query("SELECT ASIS, CHAR_LENGTH(ASIS), HEX(LEFT(ASIS, 1)), ASI_R, ASI_T, FEC_MAT, ACTIVO_ALU "
                      "FROM atrasos WHERE CI_ALU = '20000001-1'");
    ASSERT_EQ(rs.recordCount(), 1);
    // Counted in characters, not bytes: the middle dot takes two bytes in UTF-8, so a byte length
    // would be larger and vary with the marks.
    EXPECT_EQ(rs.field(1).toInt(), 32);
    EXPECT_EQ(rs.field(2).toString(), "20") << "day 1 is a Sunday";
    const QString asis = rs.field(0).toString();
    // Index 1 is the 2nd, marked above; index 4 is the 5th, an ordinary Thursday; index 31 is the
    // spacer.
    EXPECT_EQ(asis.at(1), u'A');
    EXPECT_EQ(asis.at(4), kPresente);
    EXPECT_EQ(asis.at(31), u' ');
    // 22 weekdays less the holiday give 21; with the absence on the 2nd, 20 present.
    EXPECT_EQ(rs.field(3).toInt(), 21);
    EXPECT_EQ(rs.field(4).toInt(), 20);
    EXPECT_EQ(rs.field(5).toString(), "2026-02-20");
    EXPECT_EQ(c.scalar("SELECT HEX(SUBSTRING(ASIS, 5, 1)) FROM atrasos WHERE CI_ALU = '20000001-1'").toString(), "C2B7")
        << "the middle dot is one character, U+00B7";

    auto log = c.query("SELECT login_usuario, rut_usu, accion, accion_detalle FROM hist_vitacora_atrasos");
    // One audit row for the save, although two students were written.
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.field(1).toString(), "11111111-1");
    EXPECT_EQ(log.field(2).toString(), "Ingreso de Atrasos");
    EXPECT_EQ(log.field(3).toString(), "Se ha modificado los atrasos al curso 3º A EB para el año 2026");

    // The next load shows the stored mark; a second save rewrites the record in place.
    MesRegistro otra = carga();
    EXPECT_EQ(otra.alumnos[0].celdas[1], "A");
    // Space toggles: the "A" read back from the database returns to the dot.
    ASSERT_EQ(MarcaCelda(otra, 0, 2, Tecla::Espacio, true), ResultadoMarca::Cambio);
    EXPECT_EQ(otra.alumnos[0].celdas[1], kPunto);
    ASSERT_TRUE(GrabaMes(otra, c));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM atrasos").toInt(), 2);
    // No mark is left, so the days present go back up to all 21.
    EXPECT_EQ(c.scalar("SELECT ASI_T FROM atrasos WHERE CI_ALU = '20000001-1'").toInt(), 21);
    // Unlike the records, audit rows add up, one for each save.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM hist_vitacora_atrasos").toInt(), 2);
}

// The active flag may change between two saves, and another connection may hold the same month.
// Either way the student must keep a single record for that course, month and year.
TEST_F(RegistroMesTest, AFlagThatFlipsOrASecondWorkstationNeverMakeASecondRecord)
{
    alumno({"20000001-1", "ZAPATA", 1});
    MesRegistro mes = carga();
    ASSERT_TRUE(GrabaMes(mes, c));
    // Changed in the model alone and saved over a second connection, without loading again, as a
    // second workstation would do.
    mes.alumnos[0].activo = "NO";
    auto otra = db.openAnother();
    ASSERT_TRUE(GrabaMes(mes, *otra));
    auto rs = c.query("SELECT ACTIVO_ALU FROM atrasos");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(0).toString(), "NO");
    // Goes round GrabaMes. The stored row now says "NO" and this one "SI", so its rejection shows
    // that the flag is not part of the unique key.
    EXPECT_THROW(c.execute("INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, "
                           "FEC_MAT, AGNO) VALUES ('20000001-1', 'SI', '110', 3, 'A', 'MAR', '', '2026-02-20', 2026)"),
                 kalmeo::platform::DbError)
        << "the key backs the upsert against any writer";
}

// Two ways a save leaves no trace: a month of another year is turned down with false, and a
// failure in the database is thrown as DbError after undoing the whole save.
TEST_F(RegistroMesTest, AnotherYearIsNeverWrittenAndAFailingRowLeavesNothing)
{
    alumno({"20000001-1", "ZAPATA", 1});
    alumno({"20000002-2", "ALVAREZ", 2});
    // 2025 needs its own calendar and student rows, so that the load succeeds and the refusal
    // comes from the save.
    calendario("110", 3, "A", "MAR", dias(3, 2025), 2025);
    Alumno viejo{"20000001-1", "ZAPATA", 1, "2025-02-20", "2025-02-20"};
    viejo.agno = 2025;
    alumno(viejo);
    const MesRegistro anterior = carga(ModoRegistro::Atrasos, 2025);
    ASSERT_EQ(anterior.alumnos.size(), 1u);
    EXPECT_FALSE(GrabaMes(anterior, c));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM atrasos").toInt(), 0);

    // Fails on the second student only, so the row of the first, good in itself, must vanish with
    // it.
    c.execute("CREATE TRIGGER atrasos_falla BEFORE INSERT ON atrasos FOR EACH ROW "
              "BEGIN IF NEW.CI_ALU = '20000002-2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'; "
              "END IF; END");
    EXPECT_THROW(GrabaMes(carga(), c), kalmeo::platform::DbError);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM atrasos").toInt(), 0);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM hist_vitacora_atrasos").toInt(), 0);
    // No transaction may stay open after the exception, or later work on this connection would
    // fall inside it.
    EXPECT_EQ(c.transactionDepth(), 0);
}

// The same operations with the other mode: its own table, mark and audit log, with nothing
// crossing over in either direction.
TEST_F(RegistroMesTest, TheAttendanceModeKeepsItsRecordsInAsistencia)
{
    alumno({"20000001-1", "ZAPATA", 1});
    c.execute("INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, AGNO) "
              "VALUES ('20000001-1', 'SI', '110', 3, 'A', 'MAR', ?, '2026-02-20', 2026)",
              {QString(31, u'A')});
    // Loaded while only `atrasos` has a row, full of "A"; were the load to read that table, the
    // 2nd would not show a dot.
    MesRegistro mes = carga(ModoRegistro::Asistencia);
    EXPECT_EQ(mes.alumnos[0].celdas[1], kPunto) << "lateness marks are not attendance";
    ASSERT_EQ(MarcaCelda(mes, 0, 2, Tecla::Marca, true), ResultadoMarca::Cambio);
    EXPECT_EQ(mes.alumnos[0].celdas[1], "X");
    ASSERT_TRUE(GrabaMes(mes, c));
    // A second save of the same model must update the row, not add another.
    ASSERT_TRUE(GrabaMes(mes, c));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM asistencia").toInt(), 1);
    // Counted days less days present: the one absence marked on the 2nd.
    EXPECT_EQ(c.scalar("SELECT ASI_R - ASI_T FROM asistencia").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT ASIS FROM atrasos").toString(), QString(31, u'A')) << "lateness records untouched";
    EXPECT_EQ(c.scalar("SELECT accion FROM hist_vitacora_asistencia").toString(), "Ingreso de Asistencia");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM hist_vitacora_atrasos").toInt(), 0);
}

// Two days of April taken out of the course's calendar (a strike) between the load and the save,
// at another workstation: the save refuses, naming the days, and writes nothing; the month loaded
// again knows them and saves without a mark on them.
TEST_F(RegistroMesTest, ACalendarChangedSinceTheLoadRefusesTheSaveNamingItsDays)
{
    calendario("110", 3, "A", "ABR", dias(4, 2026));
    alumno({"20000001-1", "ZAPATA", 1});
    CursoMes abril = marzo3A();
    abril.mesNombre = "Abril";
    // Loads afresh at each call, so the calendar used is the one stored at that moment.
    const auto cargaAbril = [&] { return *CargaMes(ModoRegistro::Asistencia, abril, c).mes; };
    MesRegistro mes = cargaAbril();
    // The 15th keeps its classes, which lets the refusal show that it names only the days that
    // changed.
    for (const int dia : {13, 14, 15})
        ASSERT_EQ(MarcaCelda(mes, 0, dia, Tecla::Marca, true), ResultadoMarca::Cambio);

    std::vector<bool> huelga = MarcasPorDefecto(4, 2026);
    // Indexes 12 and 13 are the 13th and the 14th.
    huelga[12] = huelga[13] = false;
    auto otra = db.openAnother();
    // Done over the other connection, with a callback that says Yes to whatever is asked; the
    // model in `mes` knows nothing of it.
    GrabaCalendario({QStringLiteral("ENSEÑANZA BÁSICA"), "3", "A", "Abril", huelga, true}, *otra,
                    [](const MessageRequest&) { return kalmeo::platform::Answer::Yes; });
    ASSERT_EQ(c.scalar("SELECT SUBSTRING(DIAS, 13, 2) FROM CAL_X_CUR WHERE MES = 'ABR'").toString(), "00");

    QString rechazo;
    // The reason comes back through the last argument, and the result is false rather than an
    // exception.
    EXPECT_FALSE(GrabaMes(mes, c, &rechazo));
    EXPECT_EQ(rechazo, QString::fromUtf8("El calendario de Abril de 2026 del 3º A EB cambió después de que usted cargó "
                                         "el mes: el día 13 ya no tiene clases, el día 14 ya no tiene clases. No se "
                                         "grabó nada; vuelva a cargar el mes y registre de nuevo lo que falte."));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM asistencia").toInt(), 0);
    // Filtered by action because calendar changes are logged in this same table.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM hist_vitacora_asistencia WHERE accion = 'Ingreso de Asistencia'").toInt(), 0);

    mes = cargaAbril();
    // The reloaded month has the 13th without classes, so the key is refused at the cell, before
    // any save.
    ASSERT_EQ(MarcaCelda(mes, 0, 13, Tecla::Marca, true), ResultadoMarca::SinClases);
    ASSERT_EQ(MarcaCelda(mes, 0, 15, Tecla::Marca, true), ResultadoMarca::Cambio);
    ASSERT_TRUE(GrabaMes(mes, c, &rechazo));
    // April 2026 has 22 weekdays: 20 with classes now, one of them absent.
    EXPECT_EQ(c.scalar("SELECT CONCAT(SUBSTRING(ASIS, 13, 3), '|', ASI_R, ' ', ASI_T) FROM asistencia").toString(),
              "  X|20 19");
}

// April's register saved (ZAPATA absent the 13th to the 16th: 18 of 22 days), then two days taken
// out of its calendar (a strike): the one-course change asks first, naming the days and how many
// students, and on Yes the month's records of attendance and of lateness are recounted without
// them (18 of 20: the 90 % she had, never 81.8 %). On No nothing changes.
TEST_F(RegistroMesTest, ACalendarChangedAfterTheMonthWasSavedRecountsItsRecords)
{
    CursoMes abril = marzo3A();
    abril.mesNombre = "Abril";
    std::vector<bool> huelga = MarcasPorDefecto(4, 2026);
    huelga[12] = huelga[13] = false;
    alumno({"20000001-1", "ZAPATA", 1});
    // "No" goes first, so the Yes pass can also show that the refused change left no audit row
    // behind.
    for (const bool acepta : {false, true}) {
        SCOPED_TRACE(acepta ? "Yes" : "No");
        // Both passes start from the same full calendar and no records; the audit log is not
        // emptied.
        c.execute("DELETE FROM CAL_X_CUR WHERE MES = 'ABR'");
        c.execute("DELETE FROM asistencia");
        c.execute("DELETE FROM atrasos");
        calendario("110", 3, "A", "ABR", dias(4, 2026));
        // Both registers are saved with the same four days, since a calendar change has to reach
        // the two tables.
        for (const ModoRegistro modo : {ModoRegistro::Asistencia, ModoRegistro::Atrasos}) {
            MesRegistro mes = *CargaMes(modo, abril, c).mes;
            for (const int dia : {13, 14, 15, 16})
                ASSERT_EQ(MarcaCelda(mes, 0, dia, Tecla::Marca, true), ResultadoMarca::Cambio);
            ASSERT_TRUE(GrabaMes(mes, c));
        }
        // 22 weekdays less the four absences give 18.
        ASSERT_EQ(c.scalar("SELECT CONCAT(ASI_R, ' ', ASI_T) FROM asistencia").toString(), "22 18");

        QStringList preguntas;
        GrabaCalendario({QStringLiteral("ENSEÑANZA BÁSICA"), "3", "A", "Abril", huelga, true}, c,
                        [&](const MessageRequest& m) {
                            preguntas << m.text;
                            return acepta ? kalmeo::platform::Answer::Yes : kalmeo::platform::Answer::No;
                        });
        // A single question covers both registers.
        ASSERT_EQ(preguntas.size(), 1);
        EXPECT_TRUE(preguntas[0].contains(QString::fromUtf8("deja sin clases los días 13 y 14"))) << preguntas[0].toStdString();
        // She has a record in each register but is counted once.
        EXPECT_TRUE(preguntas[0].contains("de 1 alumno(s)")) << preguntas[0].toStdString();
        const QString calendario =
            c.scalar("SELECT SUBSTRING(DIAS, 13, 2) FROM CAL_X_CUR WHERE MES = 'ABR'").toString();
        const QString asistencia =
            c.scalar("SELECT CONCAT(SUBSTRING(ASIS, 13, 4), '|', ASI_R, ' ', ASI_T) FROM asistencia").toString();
        const QString atrasos =
            c.scalar("SELECT CONCAT(SUBSTRING(ASIS, 13, 4), '|', ASI_R, ' ', ASI_T) FROM atrasos").toString();
        if (acepta) {
            EXPECT_EQ(calendario, "00");
            // The marks of the 13th and 14th are gone and those of the 15th and 16th remain.
            // Counted days fall from 22 to 20, absences from 4 to 2, so the 18 days present don't
            // move.
            EXPECT_EQ(asistencia, "  XX|20 18");
            EXPECT_EQ(atrasos, "  AA|20 18");
            // One row in the attendance log for the change, and none from the earlier "No" pass,
            // as the log was never emptied.
            EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM hist_vitacora_asistencia WHERE accion = 'Modificación de feriados'")
                          .toInt(),
                      1);
        } else {
            // Calendar, marks and counts are all as saved: the question comes before anything is
            // written.
            EXPECT_EQ(calendario, "11");
            EXPECT_EQ(asistencia, "XXXX|22 18");
            EXPECT_EQ(atrasos, "AAAA|22 18");
        }
    }
}

// A save that loses a deadlock to another workstation at its audit row, after its records went in,
// runs again whole: each record and the audit row are there once, and nothing is told.
TEST_F(RegistroMesTest, ASaveThatLosesADeadlockRunsAgainUnseenAndWritesOnce)
{
    // Two students, so that a retry which repeated its inserts would show as more than two rows.
    alumno({"20000001-1", "ZAPATA", 1});
    alumno({"20000002-2", "ALVAREZ", 2});
    const struct {
        ModoRegistro modo;
        const char* registros;
        const char* bitacora;
    } casos[] = {
        {ModoRegistro::Atrasos, "atrasos", "hist_vitacora_atrasos"},
        {ModoRegistro::Asistencia, "asistencia", "hist_vitacora_asistencia"},
    };
    // Run for each register, as each has its own record table and audit log.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.registros);
        MesRegistro mes = carga(caso.modo);
        ASSERT_EQ(MarcaCelda(mes, 0, 2, Tecla::Marca, true), ResultadoMarca::Cambio);
        {
            const QString bitacora = QStringLiteral("INSERT INTO ") + QLatin1String(caso.bitacora);
            // Makes the first statement that matches fail with MySQL's deadlock error, 1213 with
            // state 40001. The audit insert is chosen because the records have been written by
            // then. The block ends its life before the tables are counted.
            kalmeo::test::FallaSentencia falla(
                c, 1, [&](const QString& sql) { return sql.contains(bitacora); },
                kalmeo::platform::DbError(QStringLiteral("40001"), 1213,
                                          QStringLiteral("Deadlock found when trying to get lock")));
            bool grabado = false;
            // The caller must see neither the exception nor a false result, only a save that
            // worked.
            ASSERT_NO_THROW(grabado = GrabaMes(mes, c));
            EXPECT_TRUE(grabado);
            EXPECT_TRUE(falla.fallo());
            // Seen once when it failed and once in the run that succeeded; a third would mean one
            // retry too many.
            EXPECT_EQ(falla.vistas(), 2) << "the audit row again, by the run that commits";
        }
        EXPECT_EQ(c.transactionDepth(), 0);
        const QString tabla = QLatin1String(caso.registros);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(), 2);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT ASI_R - ASI_T FROM ") + tabla +
                           QStringLiteral(" WHERE CI_ALU = '20000001-1'"))
                      .toInt(),
                  1)
            << "the day marked";
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(caso.bitacora)).toInt(), 1);
    }
}

// Marking on the model: keys per mode, and the refusals.
TEST_F(RegistroMesTest, MarkingKeysAndRefusals)
{
    // The second student enters on the 12th, which gives a school day, the 11th, on which she
    // can't be marked.
    alumno({"20000001-1", "ZAPATA", 1});
    alumno({"20000002-2", "ALVAREZ", 2, "2026-02-20", "2026-03-12"});
    MesRegistro mes = carga();
    // `texto` is what the cell must show after the key, also when the key was refused.
    struct Caso {
        const char* que;
        int alumno, dia;
        Tecla tecla;
        ResultadoMarca resultado;
        QString texto;
    };
    // The rows run in order on one model, so each starts from what the previous ones left: the
    // second undoes the first, and the rows for the 5th end on a dot, which the checks after the
    // loop count on.
    const Caso casos[] = {
        {"space turns a dot into the mark", 0, 2, Tecla::Espacio, ResultadoMarca::Cambio, "A"},
        {"and back", 0, 2, Tecla::Espacio, ResultadoMarca::Cambio, kPunto},
        {"X sets the lateness mark", 0, 5, Tecla::Marca, ResultadoMarca::Cambio, "A"},
        {"the dot key sets the dot", 0, 5, Tecla::Presente, ResultadoMarca::Cambio, kPunto},
        {"other keys are swallowed", 0, 5, Tecla::Otra, ResultadoMarca::Tragada, kPunto},
        {"a finished day is closed", 0, 3, Tecla::Espacio, ResultadoMarca::Cerrada, kPunto},
        {"a day with errors is closed", 0, 4, Tecla::Marca, ResultadoMarca::Cerrada, kPunto},
        {"a holiday", 0, 19, Tecla::Espacio, ResultadoMarca::SinClases, ""},
        {"before entering the course", 1, 11, Tecla::Espacio, ResultadoMarca::NoVigente, " "},
        {"the blank row", 2, 5, Tecla::Espacio, ResultadoMarca::Ignorada, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        EXPECT_EQ(MarcaCelda(mes, k.alumno, k.dia, k.tecla, true), k.resultado);
        // Row 2 is past the two students and has no cell to compare.
        if (k.alumno < 2) {
            EXPECT_EQ(mes.alumnos[static_cast<size_t>(k.alumno)].celdas[static_cast<size_t>(k.dia - 1)], k.texto);
        }
    }
    // Still flagged although the second press brought the dot back, while the 5th, changed with
    // the other keys, is not.
    EXPECT_TRUE(mes.alumnos[0].cambiadas[1]) << "space paints the cell";
    EXPECT_FALSE(mes.alumnos[0].cambiadas[4]);
    // The last argument says whether the month may be edited; with false even an ordinary school
    // day ignores the key.
    EXPECT_EQ(MarcaCelda(mes, 0, 5, Tecla::Marca, false), ResultadoMarca::Ignorada) << "another year";
    EXPECT_EQ(mes.alumnos[0].celdas[4], kPunto);

    // Dates are shown as day/month/year, and the two left at 1111-11-11 turn into words.
    const MessageRequest detalle = DetalleNoVigente(mes.alumnos[1]);
    EXPECT_EQ(detalle.text, "Alumno 02 ALVAREZ SOTO ANA MARÍA no esta vigente el día seleccionado \n"
                            "Fecha  Matrícula: 20/02/2026\nFecha Inc Curso : 12/03/2026\n"
                            "Fecha de Retiro :  Sin Retiro\nFecha de Cambio :  Sin Cambio ");
    EXPECT_EQ(AvisoSinClases(mes, 19, 2026).text, "El curso no tiene clases el 19 de Marzo de 2026");
}

}  // namespace
