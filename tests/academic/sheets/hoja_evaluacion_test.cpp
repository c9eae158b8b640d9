/*
 * Loads evaluation sheets from a test database, edits them in memory, saves them, and compares
 * both the sheet object and the stored rows with what is expected. A sheet shows the scale's
 * names, such as "No Logrado", while the tables keep its codes, such as "N/L", so the checks read
 * either side in its own spelling. Tests about concurrency, rollback and statement counts save
 * through extra connections and read the result on the fixture's own. The remaining tests cover
 * closing and reopening a course, the access refusals and the selection lists.
 */
#include "academic/sheets/hoja_evaluacion.h"

#include "academic/sheets/perfil_hoja.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/test_database.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// The demo's sheets (db/demo/evaluaciones.sql): basic 1º A of 2026, period 1, Sofía Araya's sheet 1
// open and Tomás Bravo's sheet 2 closed; kinder 1º B with Agustina Cornejo's sheet 1.
class HojaEvaluacionTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the demo load and these users are
    // set up again before every one of them.
    HojaEvaluacionTest()
    {
        db.loadDemoData({"common", "catalogs", "academic", "evaluaciones"});
        // The logins differ in what they may reach: JPSOTO has courses of his own, NADIE has none,
        // and ADMIN carries the #ADM# mark in the post. JPSOTO's and FSILVA's RUNs matter too,
        // since the refusal list is matched against them.
        db.connection().execute(
            "INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, cargo_usu, rut_usu, utp_personalidad, prebasica) "
            "VALUES ('ADMIN', 'ADMINISTRADOR', 'ADMINISTRADOR-#ADM#', '', '1', '0'), "
            "('JPSOTO', 'JUAN PABLO SOTO', 'DOCENTE', '13456789-9', '0', '0'), "
            "('FSILVA', 'FRANCISCA SILVA', 'DOCENTE', '14567890-0', '0', '0'), "
            "('NADIE', 'SIN CURSOS', 'DOCENTE', '16000000-1', '0', '0')");
    }

    static data::CursoPeriodo basico(int periodo = 1) { return {2026, "110", 1, "A", periodo}; }
    static data::CursoPeriodo kinder(int periodo = 1) { return {2026, "010", 1, "B", periodo}; }

    // Rows are looked up by RUN because a student's position depends on the roll loaded. A missing
    // student records a failure without stopping the test, which goes on with row 0, so later
    // mismatches may only be a consequence of "sin alumno".
    static int filaDe(const HojaEvaluacion& h, const QString& ciAlu)
    {
        for (int f = 0; f < h.filas(); ++f)
            if (h.alumnos()[static_cast<size_t>(f)].ciAlu == ciAlu)
                return f;
        ADD_FAILURE() << "sin alumno " << ciAlu.toStdString();
        return 0;
    }
    // The type and the number are both needed: FE and ACP each have an item 1. A missing item is
    // reported like a missing student, and the search falls back to column 0.
    static int itemDe(const HojaEvaluacion& h, const QString& tItem, int nItem)
    {
        for (int k = 0; k < static_cast<int>(h.items().size()); ++k)
            if (h.items()[static_cast<size_t>(k)].tItem == tItem && h.items()[static_cast<size_t>(k)].nItem == nItem)
                return k;
        ADD_FAILURE() << "sin ítem " << tItem.toStdString() << nItem;
        return 0;
    }
    // Returns the stored code, not the name on screen: a cell set to "No Logrado" is expected here
    // as "N/L". The prefix picks the pair of tables, "desaper_" giving desaper_item_deta and
    // desaper_cab; it goes into the SQL text because a table name cannot be a bound parameter,
    // while the other values are bound.
    QString valor(const QString& ciAlu, const QString& tItem, int nItem, int periodo = 1, const char* prefijo = "desaper_")
    {
        return db.connection()
            .scalar(QStringLiteral("SELECT d.valor FROM %1item_deta d JOIN %1cab c ON c.folio_persoc = d.folio_persoc "
                                   "WHERE c.ci_alu = ? AND c.periodo = ? AND d.t_item = ? AND d.n_item = ?")
                        .arg(QLatin1String(prefijo)),
                    {ciAlu, periodo, tItem, nItem})
            .toString();
    }
    // Runs on the fixture's connection, so after a save through another connection it counts what
    // that save left visible to others.
    qint64 cuenta(const QString& sql, const platform::Params& v = {})
    {
        return db.connection().scalar(sql, v).toLongLong();
    }

    test::TestDatabase db;
};

// The default for empty cells depends on campus and level together: QRB001 gives "Logrado" for 110
// but "Desarrollo Normal" for 310, and QRA001 gives none for 110.
TEST_F(HojaEvaluacionTest, LoadShowsStoredNamesAndTheCampusDefaultInTheScalesSpelling)
{
    struct Caso {
        const char* campus;
        const char* codEns;
        const char* esperado;  // an empty cell of a student without a sheet
    };
    // The 310 default is asked as "Desarrollo normal": the scale spells it "Desarrollo Normal".
    const Caso casos[] = {{"QRB001", "110", "Logrado"}, {"QRA001", "110", ""}, {"QRB001", "310", "Desarrollo Normal"},
                          {"QRC001", "310", "Logrado"}, {"QRD001", "310", ""}};
    // The same student is enrolled in 310 as well, so one RUN can be looked up in the sheets of
    // both levels.
    db.connection().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                            "VALUES ('23456783-7', 2026, '310', 1, 'A', 'SI')");
    for (const Caso& c : casos) {
        const data::CursoPeriodo curso{2026, c.codEns, 1, "A", 1};
        const HojaEvaluacion h = CargaHoja(PerfilDesarrollo(), curso, c.campus, db.connection());
        SCOPED_TRACE(std::string(c.campus) + " " + c.codEns);
        // Both guards must stop the test, since cell (f, 0) exists only if the sheet has a row and
        // an item.
        ASSERT_GT(h.filas(), 0);
        ASSERT_FALSE(h.items().empty());
        const int f = filaDe(h, "23456783-7");
        EXPECT_EQ(h.celda(f, 0), QString::fromUtf8(c.esperado));
        // A cell filled by the default counts as changed although nobody typed in it, which marks
        // it for the next save. With QRA001 and 110 there is no default, so the cell stays empty
        // and unchanged.
        EXPECT_EQ(h.celdaCambiada(f, 0), !QString::fromUtf8(c.esperado).isEmpty());
    }
    // Stored names show as stored; a stored empty value takes the default too.
    const HojaEvaluacion h = CargaHoja(PerfilDesarrollo(), basico(), "QRB001", db.connection());
    const int sofia = filaDe(h, "23456781-0");
    EXPECT_EQ(h.celda(sofia, itemDe(h, "ACP", 2)), "Via de Logro");
    EXPECT_EQ(h.celda(sofia, itemDe(h, "RPE", 2)), "Logrado");
    EXPECT_EQ(h.observacion(sofia), "Sofía participa con entusiasmo en las actividades del curso.");
    // The empty choice comes last in the editor's list; the statement-count test relies on that
    // position to leave it out.
    EXPECT_EQ(h.listaEditor(), (QStringList{"Logrado", "Via de Logro", "No Logrado", "No Observado", ""}));
    // Columns by type code, then number: ACP, CFC, FE, RPE.
    EXPECT_EQ(h.items().front().tItem, "ACP");
    EXPECT_EQ(h.items().back().tItem, "RPE");
}

// A course's sheet loads in kCargaHoja statements (the roll with each student's sheet, the items
// with the criteria and the level's list, the stored values) and saves in kGrabacionHoja (the roll
// checked under its RUNs and in its course, the teacher, the sheets and their values read under lock, their headers, and the values
// in one INSERT within its savepoint, the course's cells being fewer than a thousand), whether it
// holds a few students or many; the texts are printed when a count is off.
TEST_F(HojaEvaluacionTest, ACoursesSheetLoadsAndSavesInTheSameStatementsWhateverItsSize)
{
    constexpr int kCargaHoja = 3;
    constexpr int kGrabacionHoja = 9;
    struct Caso {
        const PerfilHoja* perfil;
        data::CursoPeriodo curso;
    };
    // Both profiles are held to the same two counts, so a statement added for just one of them
    // fails here too.
    const Caso casos[] = {{&PerfilDesarrollo(), basico()}, {&PerfilPreescolar(), kinder()}};
    // The counters watch this connection alone; the enrolments below go through the fixture's
    // connection and stay out of the counts.
    auto estacion = db.openAnother();
    // Declared outside the loops so that no RUN repeats: the first course takes 30000000 to
    // 30000005 and the second 30000006 to 30000011.
    int siguiente = 30000000;
    for (const Caso& c : casos) {
        // The course is measured first as the demo has it and then with six more students; a
        // statement issued per student would raise the second count.
        for (const int mas : {0, 6}) {
            SCOPED_TRACE(c.curso.codEns.toStdString() + " con " + std::to_string(mas) + " alumnos más");
            for (int i = 0; i < mas; ++i, ++siguiente) {
                const QString rut = QStringLiteral("%1-5").arg(siguiente);
                db.connection().execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, nom_alu) VALUES (?, 'NUEVO', 'ALUMNO')",
                                        {rut});
                db.connection().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                                        "VALUES (?, ?, ?, ?, ?, 'SI')",
                                        {rut, c.curso.agno, c.curso.codEns, c.curso.numGra, c.curso.letra});
            }
            // Every student's sheet stored first, so that each save below writes the same kinds of rows.
            HojaEvaluacion h = CargaHoja(*c.perfil, c.curso, "QRA001", *estacion);
            GrabaHoja(h, false, {}, *estacion);
            test::CuentaSentencias carga(estacion.get());
            h = CargaHoja(*c.perfil, c.curso, "QRA001", *estacion);
            EXPECT_EQ(carga.cuantas(), kCargaHoja) << carga.textos().join(QLatin1Char('\n')).toStdString();
            // Requires more rows than were added, so the demo's own students are still on the
            // roll.
            ASSERT_GT(h.filas(), mas);
            const QStringList lista = h.listaEditor();
            // Spreads the scale's values over the grid without ever picking the last entry, the
            // empty one. With the five-entry list of 110 the modulus is 4: row 0, column 0 takes
            // entry 1 and row 0, column 3 takes entry 0.
            for (int f = 0; f < h.filas(); ++f)
                for (int k = 0; k < static_cast<int>(h.items().size()); ++k)
                    h.setCelda(f, k, lista[(f + k + 1) % (lista.size() - 1)]);
            // Counting starts after the edits, so the load and the first save do not enter the
            // figure.
            test::CuentaSentencias grabacion(estacion.get());
            GrabaHoja(h, false, {}, *estacion);
            EXPECT_EQ(grabacion.cuantas(), kGrabacionHoja) << grabacion.textos().join(QLatin1Char('\n')).toStdString();
        }
    }
}

// A new folio must exceed the highest one in the headers and in the item rows. Looking at the item
// rows alone would give 3 here and run on towards 40, which already belongs to a header.
TEST_F(HojaEvaluacionTest, NewSheetsTakeFoliosAboveBothTablesAndNeverReissueAHeaderWithoutItems)
{
    platform::Connection& cn = db.connection();
    // A header without item rows (its items purged) holds folio 40; the item rows end at 2.
    cn.execute("INSERT INTO desaper_cab (folio_persoc, periodo, estado, ci_alu, cod_ens, num_gra, let_cur, agno) "
               "VALUES (40, 2, 'A', '23456789-6', '110', 1, 'A', 2026)");
    HojaEvaluacion h = CargaHoja(PerfilDesarrollo(), basico(), "QRB001", cn);
    const ResultadoHoja r = GrabaHoja(h, false, {}, cn);
    // Sofía and Tomás already have sheets for this period, so every other row starts one.
    EXPECT_EQ(r.hojasNuevas, h.filas() - 2);
    // The highest header folio is 40 and the highest item folio is 2, so the first new sheet gets
    // 41.
    EXPECT_EQ(cuenta("SELECT MIN(folio_persoc) FROM desaper_cab WHERE periodo = 1 AND folio_persoc > 2"), 41);
    // One header per student of the course for period 1, plus the period 2 header with folio 40.
    EXPECT_EQ(cuenta("SELECT COUNT(DISTINCT folio_persoc) FROM desaper_cab"), h.filas() + 1);
    // Sofía's and Tomás's sheets kept their folios; the other sheet of folio 40 is untouched.
    EXPECT_EQ(cuenta("SELECT folio_persoc FROM desaper_cab WHERE ci_alu = '23456782-9' AND periodo = 1"), 2);
    // Had folio 40 been issued again, the new values would hang from another student's period 2
    // header.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM desaper_item_deta WHERE folio_persoc = 40"), 0);

    // Pre-school, both tables empty: the first folio is 1, the next 2.
    cn.execute("DELETE FROM preeval_item_deta");
    cn.execute("DELETE FROM preeval_cab");
    HojaEvaluacion k = CargaHoja(PerfilPreescolar(), kinder(), "QRB001", cn);
    GrabaHoja(k, false, {}, cn);
    // The three kinder students are numbered without gaps once both tables are empty.
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(folio_persoc ORDER BY folio_persoc) FROM preeval_cab").toString(), "1,2,3");
}

TEST_F(HojaEvaluacionTest, ARemarkLongerThanItsColumnIsRefusedNamingTheStudentBeforeAnythingIsWritten)
{
    platform::Connection& cn = db.connection();
    const qint64 hojas = cuenta("SELECT COUNT(*) FROM desaper_cab");
    const QString antes = cn.scalar("SELECT observaciones FROM desaper_cab WHERE folio_persoc = 1").toString();
    HojaEvaluacion h = CargaHoja(PerfilDesarrollo(), basico(), "QRB001", cn);
    const int sofia = filaDe(h, "23456781-0");
    // One character over the limit; the same sheet is saved again below with exactly 1000, which
    // must pass.
    h.setObservacion(sofia, QString(1001, u'x'));
    const ResultadoHoja r = GrabaHoja(h, false, {}, cn);
    // Stops the test when there is no refusal, because the next lines read the text inside the
    // optional.
    ASSERT_TRUE(r.rechazo);
    EXPECT_TRUE(r.rechazo->text.contains("\"Observación de ")) << r.rechazo->text.toStdString();
    EXPECT_TRUE(r.rechazo->text.contains("admite hasta 1000 caracteres")) << r.rechazo->text.toStdString();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM desaper_cab"), hojas) << "no sheet started for the others either";
    EXPECT_EQ(cn.scalar("SELECT observaciones FROM desaper_cab WHERE folio_persoc = 1").toString(), antes);

    // The refused sheet is reused without reloading, so a refusal must leave it in a state that
    // can still be corrected and saved.
    h.setObservacion(sofia, QString(1000, u'x'));
    EXPECT_FALSE(GrabaHoja(h, false, {}, cn).rechazo);
    EXPECT_EQ(cn.scalar("SELECT observaciones FROM desaper_cab WHERE folio_persoc = 1").toString(), QString(1000, u'x'));
}

// A conflict needs two things at once: this window changed the cell, and the stored value is no
// longer the one it loaded. The test has one cell of each kind: FE 1 changed by both, ACP 1 by the
// colleague alone, FE 2 by this window alone.
TEST_F(HojaEvaluacionTest, TwoWorkstationsOnOneCourseLoseNoUpdateAndShareNoFolio)
{
    auto otra = db.openAnother();
    auto mia = db.openAnother();
    // Both sheets are loaded before either is saved, so both start from the same values. Loading
    // the second after the first save would leave nothing to conflict.
    HojaEvaluacion a = CargaHoja(PerfilDesarrollo(), basico(), "QRA001", *mia);
    HojaEvaluacion b = CargaHoja(PerfilDesarrollo(), basico(), "QRA001", *otra);
    const int sofiaA = filaDe(a, "23456781-0");
    const int fe1 = itemDe(a, "FE", 1), fe2 = itemDe(a, "FE", 2), acp1 = itemDe(a, "ACP", 1);
    // The colleague changes two of Sofía's values and starts every other sheet.
    b.setCelda(filaDe(b, "23456781-0"), fe1, "No Logrado");
    b.setCelda(filaDe(b, "23456781-0"), acp1, "No Observado");
    GrabaHoja(b, false, {}, *otra);
    // This workstation changes one of those and another one, and writes a remark.
    a.setCelda(sofiaA, fe1, "Via de Logro");
    a.setCelda(sofiaA, fe2, "No Observado");
    a.setObservacion(sofiaA, "Nueva observación");
    const ResultadoHoja r = GrabaHoja(a, false, {}, *mia);

    // FE 1 is the one conflict; the rest of the save goes through, so a conflict does not reject
    // the whole sheet.
    ASSERT_EQ(r.conflictos.size(), 1);
    EXPECT_TRUE(r.conflictos.front().contains("ARAYA")) << r.conflictos.front().toStdString();
    EXPECT_EQ(valor("23456781-0", "FE", 1), "N/L");   // the colleague's, told
    EXPECT_EQ(valor("23456781-0", "ACP", 1), "N/O");  // the colleague's, untouched here
    EXPECT_EQ(valor("23456781-0", "FE", 2), "N/O");   // this one's
    EXPECT_EQ(db.connection().scalar("SELECT observaciones FROM desaper_cab WHERE folio_persoc = 1").toString(),
              "Nueva observación");
    // After the conflict the window shows the colleague's value instead of the rejected "Via de
    // Logro".
    EXPECT_EQ(a.celda(sofiaA, fe1), "No Logrado");
    // One sheet per student and period, whoever started it.
    EXPECT_EQ(cuenta("SELECT COUNT(*) - COUNT(DISTINCT ci_alu) FROM desaper_cab WHERE periodo = 1"), 0);
    // The colleague's save had already started the missing sheets, so this one adds its values to
    // them rather than creating second headers.
    EXPECT_EQ(r.hojasNuevas, 0);
    // A second save of the same window finds nothing of its own to refuse.
    a.setCelda(sofiaA, fe1, "Logrado");
    // The first save also renewed the value this window compares against, so a new change to FE 1
    // is accepted and stored as "L".
    EXPECT_TRUE(GrabaHoja(a, false, {}, *mia).conflictos.isEmpty());
    EXPECT_EQ(valor("23456781-0", "FE", 1), "L");
}

TEST_F(HojaEvaluacionTest, TwoCoursesSavedAtOnceDrawDifferentFolios)
{
    platform::Connection& cn = db.connection();
    cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2026, '110', 1, 'B', '')");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
               "('23456783-7', 2026, '110', 1, 'B', 'SI'), ('23456784-5', 2026, '110', 1, 'B', 'SI'), "
               "('23456785-3', 2026, '110', 1, 'B', 'SI')");
    // A clash over folios depends on timing, so the race is run four times.
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        // The values go before the headers, because the join finds them through their header.
        // Folios 1 and 2 stay, and in each round both courses have new sheets to start.
        cn.execute("DELETE d FROM desaper_item_deta d JOIN desaper_cab c ON c.folio_persoc = d.folio_persoc "
                   "WHERE c.folio_persoc > 2");
        cn.execute("DELETE FROM desaper_cab WHERE folio_persoc > 2");
        auto una = db.openAnother();
        auto otra = db.openAnother();
        HojaEvaluacion a = CargaHoja(PerfilDesarrollo(), basico(), "QRB001", *una);
        HojaEvaluacion b = CargaHoja(PerfilDesarrollo(), {2026, "110", 1, "B", 1}, "QRB001", *otra);
        // Acts as a starting gate: each thread adds itself and spins until both have arrived, so
        // the two saves begin almost together.
        std::atomic<int> listos{0};
        const auto graba = [&](HojaEvaluacion& h, platform::Connection& c) {
            ++listos;
            while (listos < 2) {
            }
            // An exception leaving a std::thread's function would end the whole test program, so a
            // database error, such as a deadlock, becomes an ordinary failure here.
            try {
                GrabaHoja(h, false, {}, c);
            } catch (const platform::DbError& e) {
                ADD_FAILURE() << e.message().toStdString();
            }
        };
        // Each thread works with its own sheet and its own connection. The join must come before
        // the counts, and before the connections go out of scope.
        std::thread t([&] { graba(b, *otra); });
        graba(a, *una);
        t.join();
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM desaper_cab"), a.filas() + b.filas());
        // Two sheets sharing a folio would make this number smaller than the sum of both rolls.
        EXPECT_EQ(cuenta("SELECT COUNT(DISTINCT folio_persoc) FROM desaper_item_deta"), a.filas() + b.filas());
    }
}

// The second argument of GrabaHoja, false in the tests above, here makes the save fill empty
// stored values with "L", including those of the period that is not on screen.
TEST_F(HojaEvaluacionTest, GrabarKeepsClosedSheetsClosedAndDefaultsEmptyValuesOfBothPeriods)
{
    platform::Connection& cn = db.connection();
    // A period-2 sheet with an empty value.
    cn.execute("INSERT INTO desaper_cab (folio_persoc, periodo, estado, ci_alu, cod_ens, num_gra, let_cur, agno) "
               "VALUES (3, 2, 'A', '23456781-0', '110', 1, 'A', 2026)");
    cn.execute("INSERT INTO desaper_item_deta (folio_persoc, t_item, n_item, valor) VALUES (3, 'FE', 1, ' ')");
    HojaEvaluacion h = CargaHoja(PerfilDesarrollo(), basico(), "QRA001", cn);
    // This student's sheet is the closed one; saving with an edit on it must not reopen it.
    h.setCelda(filaDe(h, "23456782-9"), itemDe(h, "FE", 1), "No Logrado");
    GrabaHoja(h, true, {}, cn);
    EXPECT_EQ(cn.scalar("SELECT estado FROM desaper_cab WHERE folio_persoc = 2").toString(), "C");
    EXPECT_EQ(cn.scalar("SELECT estado FROM desaper_cab WHERE folio_persoc = 1").toString(), "A");
    // The period 2 value was a single blank, and it is filled although the sheet was loaded for
    // period 1.
    EXPECT_EQ(valor("23456781-0", "FE", 1, 2), "L");
    EXPECT_EQ(valor("23456781-0", "RPE", 2), "L");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM desaper_item_deta WHERE TRIM(valor) = ''"), 0);
    // The cells the default filled stay empty on screen, and a later change of one is not a conflict.
    const int otro = filaDe(h, "23456783-7");
    // Screen and table differ on purpose at this point: the cell is empty while "L" is stored. The
    // next save must not take that "L" for a colleague's change.
    EXPECT_EQ(h.celda(otro, 0), "");
    h.setCelda(otro, 0, "No Logrado");
    EXPECT_TRUE(GrabaHoja(h, true, {}, cn).conflictos.isEmpty());
    EXPECT_EQ(valor("23456783-7", h.items()[0].tItem, h.items()[0].nItem), "N/L");
}

// One valid change and one that the database rejects go into the same save, to show that it is all
// or nothing.
TEST_F(HojaEvaluacionTest, AFailedSaveLeavesNothingBehind)
{
    platform::Connection& cn = db.connection();
    // Rejects the code "N/O" alone, so the save fails when it writes the values. QRA001 has no
    // default for 110, so the rejected code comes from the edit below.
    cn.execute("CREATE TRIGGER falla_valor BEFORE INSERT ON desaper_item_deta FOR EACH ROW "
               "BEGIN IF NEW.valor = 'N/O' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'; END IF; END");
    auto estacion = db.openAnother();
    HojaEvaluacion h = CargaHoja(PerfilDesarrollo(), basico(), "QRA001", *estacion);
    const qint64 antes = cuenta("SELECT COUNT(*) FROM desaper_cab");
    h.setCelda(filaDe(h, "23456781-0"), itemDe(h, "FE", 1), "No Logrado");
    h.setCelda(filaDe(h, "23456789-6"), 0, "No Observado");
    EXPECT_THROW(GrabaHoja(h, true, {}, *estacion), platform::DbError);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM desaper_cab"), antes);
    // This change was valid in itself and is still undone, because it shared the save with the
    // rejected one.
    EXPECT_EQ(valor("23456781-0", "FE", 1), "L");
    // The rollback concerns the database only: the sheet in memory keeps the edit, so the user
    // does not have to type it again.
    EXPECT_EQ(h.celda(filaDe(h, "23456781-0"), itemDe(h, "FE", 1)), "No Logrado");
}

// Both calls return how many sheets changed state, not how many the course has.
TEST_F(HojaEvaluacionTest, CloseAndReopenActOnTheCourseAndPeriodOnly)
{
    platform::Connection& cn = db.connection();
    cn.execute("INSERT INTO desaper_cab (folio_persoc, periodo, estado, ci_alu, cod_ens, num_gra, let_cur, agno) "
               "VALUES (3, 2, 'A', '23456781-0', '110', 1, 'A', 2026)");
    // Tomás's sheet is already closed, so Sofía's is the one that changes; reopening then counts
    // both.
    EXPECT_EQ(CierraCurso(data::Familia::Desarrollo, basico(), cn), 1);
    EXPECT_TRUE(HojaCerrada(data::Familia::Desarrollo, basico(), "23456781-0", cn));
    EXPECT_FALSE(HojaCerrada(data::Familia::Desarrollo, basico(2), "23456781-0", cn));
    EXPECT_EQ(AbreCurso(data::Familia::Desarrollo, basico(), cn), 2);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM desaper_cab WHERE estado = 'C'"), 0);
    // The kinder sheet is open already, so there is nothing to reopen.
    EXPECT_EQ(AbreCurso(data::Familia::Preescolar, kinder(), cn), 0);
}

// The refusal has two levels with their own texts: a teacher without courses is turned away from
// the module, and one with courses from a course that is not theirs. The texts also vary by
// profile: for NADIE saving, one says "revisar" and the other "realizar cambios".
TEST_F(HojaEvaluacionTest, AccessFollowsTheRefusalListAndTheOwnCourses)
{
    platform::Connection& cn = db.connection();
    const data::CursoPeriodo propio = basico();
    const data::CursoPeriodo ajeno{2026, "110", 2, "A", 1};
    struct Caso {
        const PerfilHoja* perfil;
        OperacionHoja op;
        const char* login;
        const char* cargo;
        const data::CursoPeriodo* curso;
        const char* mensaje;  // empty: admitted
    };
    const Caso casos[] = {
        {&PerfilDesarrollo(), OperacionHoja::Cargar, "JPSOTO", "", &propio, ""},
        {&PerfilDesarrollo(), OperacionHoja::Cargar, "JPSOTO", "", &ajeno, "Ud. no tiene privilegios para revisar este curso"},
        {&PerfilDesarrollo(), OperacionHoja::Grabar, "NADIE", "", &propio, "Ud. no tiene privilegios para revisar este modulo"},
        {&PerfilPreescolar(), OperacionHoja::Grabar, "NADIE", "", &propio,
         "Ud. no tiene privilegios para realizar cambios en este modulo"},
        {&PerfilPreescolar(), OperacionHoja::Grabar, "JPSOTO", "", &ajeno,
         "Ud. no tiene privilegios para realizar cambios en este Curso"},
        {&PerfilPreescolar(), OperacionHoja::Grabar, "ADMIN", "#ADM#", &ajeno, ""},
        {&PerfilDesarrollo(), OperacionHoja::Abrir, "NADIE", "", nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.login);
        // Opening is checked before a course is chosen, so those cases pass a null course, and
        // even NADIE is admitted.
        const auto r = RechazoHoja(*c.perfil, c.op, c.login, c.cargo, c.curso, cn);
        EXPECT_EQ(r ? r->text : QString(), QString::fromUtf8(c.mensaje));
    }
    // On the list, or without the campus's list: refused, whatever the role.
    cn.execute("UPDATE cfg SET valor = '99, 13456789' WHERE param = 'RutsSinAccesoEvaluacion'");
    // The list holds RUNs without the check digit, separated by commas: "13456789" matches
    // JPSOTO's 13456789-9, and his #ADM# post does not lift the refusal.
    EXPECT_TRUE(RechazoHoja(PerfilDesarrollo(), OperacionHoja::Abrir, "JPSOTO", "#ADM#", nullptr, cn));
    EXPECT_FALSE(RechazoHoja(PerfilDesarrollo(), OperacionHoja::Abrir, "FSILVA", "", nullptr, cn));
    cn.execute("DELETE FROM cfg WHERE param = 'RutsSinAccesoEvaluacion'");
    // With the parameter gone the check refuses instead of admitting: FSILVA, admitted two lines
    // earlier, is now turned away even with #UTP#.
    EXPECT_TRUE(RechazoHoja(PerfilPreescolar(), OperacionHoja::Abrir, "FSILVA", "#UTP#", nullptr, cn));
}

// For the same teacher the development profile offers 110 alone, while the pre-school one offers
// 010 and 110 until the user's pre-school flag is set.
TEST_F(HojaEvaluacionTest, SelectionListsFollowEachProfilesRule)
{
    platform::Connection& cn = db.connection();
    UsuarioHoja soto = LeeUsuarioHoja("JPSOTO", cn);
    const auto codigos = [](const std::vector<common::ItemCodigo>& items) {
        QStringList c;
        for (const auto& i : items)
            c << i.codigo;
        return c;
    };
    EXPECT_EQ(codigos(EnsenanzasHoja(PerfilDesarrollo(), soto, "", 2026, cn)), QStringList{"110"});
    EXPECT_EQ(codigos(EnsenanzasHoja(PerfilPreescolar(), soto, "", 2026, cn)), (QStringList{"010", "110"}));
    EXPECT_EQ(LetrasHoja(PerfilPreescolar(), soto, 2026, "010", 1, cn), QStringList{"B"});
    // Changes the user in memory only; the stored row keeps '0', and the next call goes by the
    // object it receives.
    soto.prebasica = true;
    EXPECT_FALSE(codigos(EnsenanzasHoja(PerfilPreescolar(), soto, "", 2026, cn)).contains("110"));
    // The years begin at 2005 even for an earlier date, and reach the year after the given one:
    // 2026 ends in 2027.
    EXPECT_EQ(AnnosHoja(QDate(2003, 5, 1)), (QStringList{"2005", "2006"}));
    EXPECT_EQ(AnnosHoja(QDate(2026, 5, 1)).last(), "2027");
}

}  // namespace
}  // namespace kalmeo::academic
