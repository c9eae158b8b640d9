// The admission road on the private server: the demo campus's CRM counts, an application saved as
// one change, the test dates, the interested families' numbering and a withdrawal.

#include "common/conexion.h"
#include "common/login_state.h"
#include "students/admissions/alumno.h"
#include "students/admissions/apoderado.h"
#include "students/admissions/crm.h"
#include "students/admissions/interesados.h"
#include "students/admissions/padres.h"
#include "students/admissions/postulacion.h"
#include "students/admissions/proceso.h"
#include "students/admissions/renuncias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace kalmeo::students {
namespace {

// The tests call the admission functions directly, with no window in between, and then read the
// tables with plain SQL to see what was really written. The fixture fills a database with the demo
// campus, sets the login state to user ADMIN in year 2026 and publishes the connection as the
// program-wide one. A second connection from the same database plays the other workstation, and
// failures are provoked by a trigger or by an injected statement error. Expected counts depend on
// the demo rows plus what the test itself has written so far, so the order of the steps inside a
// test matters. The upgrade test at the end does without the fixture and builds its own older
// database.
class AdmisionDb : public ::testing::Test {
protected:
    AdmisionDb()
    {
        db.loadDemoData();
        auto& s = common::loginState();
        // The login state is shared by the whole process, so it is blanked before the two needed
        // fields are set; otherwise a value left by an earlier test would still be there.
        s = common::LoginState{};
        s.AnnoActual = QStringLiteral("2026");
        s.UsuarioActual = QStringLiteral("ADMIN");
        common::ConexionBD = db.shared();
    }
    // The body of the destructor runs before the members are destroyed, so the program-wide
    // connection is let go while the test database still exists.
    ~AdmisionDb() override { common::ConexionBD.reset(); }
    platform::Connection& cn() { return db.connection(); }

    test::TestDatabase db;
};

TEST_F(AdmisionDb, TheBoardCountsTheDemoCampaignAndARebuildElsewhereChangesNothing)
{
    const CampanaCrm campana = LeeCampana(cn());
    EXPECT_EQ(campana.agnoPostulacion, 2027);
    // The campus code is an argument because the same rows are judged differently by campus:
    // QRB001 gives 2 approved and 1 not approved here, QRA001 gives 0 and 3 below. The total of
    // three stays the same, and only the split moves.
    const ConteosCrm c = CargaTablero(campana, QStringLiteral("QRB001"), cn());
    EXPECT_EQ(c.interesados, 1);            // registered today, no follow-up
    EXPECT_EQ(c.sinContactar, 1);           // registered before today, no follow-up
    EXPECT_EQ(c.noInscritos, 1);            // latest follow-up still interested
    EXPECT_EQ(c.inscritosNoPostulados, 1);  // complete file, no application
    EXPECT_EQ(c.postuladosSinNota, 1);      // the withdrawn applicant is left out
    EXPECT_EQ(c.aprobadosSinMatricular, 2); // any recorded situation outside QRA001/QRK001
    EXPECT_EQ(c.noAprobados, 1);            // a score without a situation
    EXPECT_EQ(c.matriculadosActual, 1);
    EXPECT_EQ(c.matriculadosPostulacion, 1);
    EXPECT_EQ(c.noVigentes, 2);             // one web family gave up, one office withdrawal

    // At a campus whose results are percentages, 55, 30 and 38 are not accepted.
    const ConteosCrm tol = CargaTablero(campana, QStringLiteral("QRA001"), cn());
    EXPECT_EQ(tol.aprobadosSinMatricular, 0);
    EXPECT_EQ(tol.noAprobados, 3);

    // Another workstation rebuilding its own follow-up tables with other years changes nothing here.
    auto otra = db.openAnother();
    // Only this copy gets the late starting year. The first connection's follow-up tables were
    // last built with the unchanged campaign, so the 2 rows read from them afterwards show that
    // the rebuild over the second connection did not reach them.
    CampanaCrm antigua = campana;
    antigua.seguimientoDesde = 2030;
    CargaTablero(antigua, QStringLiteral("QRB001"), *otra);
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM temp_postulante_web_seguimiento_2").toInt(), 2);
    EXPECT_TRUE(HayRenuncias(campana, cn()));
    const platform::RecordSet renuncias = ListaRenuncias(campana, cn());
    // The same two withdrawals that the board counted as noVigentes.
    EXPECT_EQ(renuncias.recordCount(), 2);
}

TEST_F(AdmisionDb, AnApplicationIsOneChangeAndAFailedInsertKeepsTheOldRow)
{
    // The education code and the shift are given as the form has them, not as they are stored:
    // "10" is read back as "010" and "MAÑANA" as code "2".
    SolicitudPostulacion s;
    s.ciAlu = QStringLiteral("24333333-4");
    s.anno = 2027;
    s.codEns = QStringLiteral("10");
    s.numGra = QStringLiteral("1");
    s.desJornada = QStringLiteral("MAÑANA");
    s.fechaPrueba = QDate(2027, 1, 19);
    s.horaPrueba = QTime(10, 0);
    s.fechaPostulacion = QDate(2026, 12, 1);
    s.repitente = true;
    // A false result means the save was accepted; what comes back otherwise is the refusal.
    EXPECT_FALSE(GuardaPostulacion(s, cn()));
    EXPECT_EQ(cn().scalar("SELECT cod_ens FROM postulantes WHERE ci_alu = '24333333-4'").toString(), "010");
    EXPECT_EQ(cn().scalar("SELECT cod_jor FROM postulaciones WHERE ci_alu = '24333333-4'").toString(), "2");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM repitentes WHERE ci_alu = '24333333-4' AND anno_rep = 2027").toInt(), 1);

    // A repeater row of another year stays when the mark is cleared for this one.
    cn().execute("INSERT INTO repitentes (ci_alu, cod_ens, num_gra, anno_rep) VALUES ('24333333-4', '010', '1', 2026)");
    s.repitente = false;
    EXPECT_FALSE(GuardaPostulacion(s, cn()));
    // GROUP_CONCAT joins all the years left for the applicant, so "2026" alone proves two things
    // at once: the 2027 row went and the 2026 one stayed. Had nothing been removed, both years
    // would be in the text.
    EXPECT_EQ(cn().scalar("SELECT GROUP_CONCAT(anno_rep) FROM repitentes WHERE ci_alu = '24333333-4'").toString(), "2026");

    // The insert fails: the old application, the applicant and the repeater rows are as they were.
    cn().execute("CREATE TRIGGER falla_postulacion BEFORE INSERT ON postulaciones FOR EACH ROW "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sin espacio'");
    // Both values differ from what is stored, so that a partial save would show: an applicant row
    // left changed would read "110" instead of "010", and an added repeater row would make the
    // count 2.
    s.codEns = QStringLiteral("110");
    s.repitente = true;
    EXPECT_THROW(GuardaPostulacion(s, cn()), platform::DbError);
    // A save that removed the old application and then failed to insert the new one would leave 0
    // here unless the removal was undone with the rest.
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM postulaciones WHERE ci_alu = '24333333-4'").toInt(), 1);
    EXPECT_EQ(cn().scalar("SELECT cod_ens FROM postulantes WHERE ci_alu = '24333333-4'").toString(), "010");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM repitentes WHERE ci_alu = '24333333-4'").toInt(), 1);
}

TEST_F(AdmisionDb, TestDatesAreUniquePerYearAndKeptWhileAnApplicationUsesThem)
{
    auto otra = db.openAnother();
    // The first definition has to succeed, since the next call repeats its date, hour and year
    // over the other connection and must find it already there.
    EXPECT_FALSE(DefineFechaEvaluacion(QDate(2027, 2, 2), QTime(9, 0), 2027, 10, cn()));
    // The same date and hour from a second workstation, and again here: refused.
    const auto repetida = DefineFechaEvaluacion(QDate(2027, 2, 2), QTime(9, 0), 2027, 10, *otra);
    ASSERT_TRUE(repetida);
    EXPECT_EQ(repetida->text, "La Fecha programada ya existe para el año asignado");
    // The year is part of what makes a date unique: the same day and hour are accepted again for
    // 2026.
    EXPECT_FALSE(DefineFechaEvaluacion(QDate(2027, 2, 2), QTime(9, 0), 2026, 10, cn()));

    // January 12 is held by an application and must stay, while January 19 further down is free
    // and can go. The two calls differ in nothing else that matters, so the refusal comes from the
    // use of the date.
    const auto enUso = EliminaFechaEvaluacion(QDateTime(QDate(2027, 1, 12), QTime(9, 0), Qt::UTC), 2027, cn());
    ASSERT_TRUE(enUso);
    EXPECT_EQ(enUso->title, "Eliminacion de Fechas");
    EXPECT_FALSE(EliminaFechaEvaluacion(QDateTime(QDate(2027, 1, 19), QTime(10, 0), Qt::UTC), 2027, cn()));
    // One 2027 date was added (February 2) and one removed (January 19), so the count is back at
    // the three of the demo data. The refused repeat and the date defined for 2026 do not add to
    // it.
    EXPECT_EQ(FechasDelAnno(2027, cn()).size(), 3u);
}

// An interested family as the office types it, every field filled.
FormularioInteresado interesadoDePrueba()
{
    FormularioInteresado f;
    f.rut = QStringLiteral("25999999");
    f.digito = QStringLiteral("k");
    f.nombres = QStringLiteral("AMANDA");
    // This surname carries an equals sign and double quotes, and the next one an apostrophe.
    // Pasted as they are into the text of a statement, the apostrophe would end the literal and
    // break the save.
    f.paterno = QStringLiteral("=HYPERLINK(\"x\")");
    f.materno = QStringLiteral("O'NEILL");
    f.direccion = QStringLiteral("LOS OLMOS 5");
    f.telefono = QStringLiteral("22850000");
    f.comuna = QStringLiteral("PUENTE ALTO");
    f.colegioProcedencia = QStringLiteral("JARDÍN");
    f.nacimiento = QDate(2021, 4, 4);
    f.fechaPostulacion = QDate(2026, 12, 17);
    f.curso = QStringLiteral(" K");
    f.medio = QStringLiteral("Teléfono");
    f.agno = QStringLiteral("2027");
    f.rutApo = QStringLiteral("17111111");
    f.digitoApo = QStringLiteral("0");
    f.nombresApo = QStringLiteral("ANA");
    f.paternoApo = QStringLiteral("PÉREZ");
    f.maternoApo = QStringLiteral("SOTO");
    f.celular = QStringLiteral("91234567");
    f.correo = QStringLiteral("ana.perez@correo.cl");
    f.encuesta1 = QStringLiteral("Otros");
    f.encuesta2 = QStringLiteral("Por Valores");
    return f;
}

TEST_F(AdmisionDb, InterestedFamiliesAreNumberedAfterEveryRowAndNeverTwiceAYear)
{
    // Every field starts out filled, and each one spoiled below is put right before the next, so
    // each refusal has a single cause.
    FormularioInteresado f = interesadoDePrueba();
    f.correo = QStringLiteral("a@b.cl");
    EXPECT_EQ(GuardaInteresado(f, 2026, cn()).rechazo->text, "Correo no valido o no ingresado");
    f.correo = QStringLiteral("ana.perez@correo.cl");
    f.agno.clear();
    EXPECT_EQ(GuardaInteresado(f, 2026, cn()).rechazo->text, "Hay Campos Vacios");
    f.agno = QStringLiteral("2027");

    // The web form took number 7 meanwhile.
    cn().execute("INSERT INTO postulante_web (numero, rut_pos, anio) VALUES (7, '1-9', 2027)");
    // The row with number 7 did not come through this function, yet it counts: the next number is
    // the highest in the table plus one, 7 + 1 = 8.
    const ResultadoInteresado r = GuardaInteresado(f, 2026, cn());
    ASSERT_FALSE(r.rechazo);
    EXPECT_EQ(r.numero, 8);
    // Four columns are checked in one comparison. CONCAT gives NULL as soon as one of them is
    // NULL, so a column left unset fails the test too.
    EXPECT_EQ(cn().scalar("SELECT CONCAT(rut_pos, '|', oficina, '|', eliminado, '|', colegio) FROM postulante_web "
                          "WHERE numero = 8").toString(),
              "25999999-k|4|NO|QRB001");
    EXPECT_EQ(GuardaInteresado(f, 2026, cn()).rechazo->text,
              "El Interesado tiene Postulacion Vigente para el año seleccionado");

    // Two workstations saving at once get different numbers.
    auto otra = db.openAnother();
    // The family already has an application for 2027, so another year is needed for the save to be
    // accepted. The copy for the second family is taken after this change and carries 2026 as
    // well.
    f.agno = QStringLiteral("2026");
    FormularioInteresado g = f;
    g.rut = QStringLiteral("25888888");
    g.digito = QStringLiteral("4");
    ResultadoInteresado a, b;
    // Each thread has a connection of its own, as two workstations would, and writes to a result
    // of its own. The results are read only after both joins.
    std::thread t1([&] { a = GuardaInteresado(f, 2026, cn()); });
    std::thread t2([&] { b = GuardaInteresado(g, 2026, *otra); });
    t1.join();
    t2.join();
    EXPECT_NE(a.numero, b.numero);
    // The comparison gives 1 only when no number is repeated in the whole table. A row without a
    // number would fail it as well, because COUNT(DISTINCT) skips NULL and COUNT(*) does not.
    EXPECT_EQ(cn().scalar("SELECT COUNT(DISTINCT numero) = COUNT(*) FROM postulante_web").toInt(), 1);
}

// The applicant's father as her guardian, every field the form asks for.
FormularioApoderado apoderadoJuan()
{
    // The body and the check digit of the RUT are separate fields, as typed; the tables hold them
    // joined, so the queries look for '9999999-3'.
    FormularioApoderado apoderado;
    apoderado.ciAlu = QStringLiteral("24333333-4");
    apoderado.cuerpo = QStringLiteral("9999999");
    apoderado.digito = QStringLiteral("3");
    apoderado.nombres = QStringLiteral("JUAN");
    apoderado.apellidoPaterno = QStringLiteral("ROJAS");
    apoderado.apellidoMaterno = QStringLiteral("PIZARRO");
    apoderado.direccion = QStringLiteral("PASAJE 1");
    apoderado.comuna = QStringLiteral("PUENTE ALTO");
    apoderado.nivelEducacional = QStringLiteral("UNIVERSITARIA");
    apoderado.parentesco = QStringLiteral("PADRE");
    apoderado.celular = QStringLiteral("91234567");
    apoderado.email = QStringLiteral("juan@correo.cl");
    return apoderado;
}

// A new applicant with every field the form asks for.
data::FilaAlumno postulanteAna()
{
    // The tests expect exactly one row for this RUT after a save, so it must not be one the demo
    // data already uses.
    data::FilaAlumno alumno;
    alumno.ciAlu = QStringLiteral("21000002-K");
    alumno.nombres = QStringLiteral("ANA");
    alumno.apellidoPaterno = QStringLiteral("PÉREZ");
    alumno.apellidoMaterno = QStringLiteral("SOTO");
    alumno.nacimiento = QDate(2021, 6, 30);
    alumno.sexo = 2;
    alumno.direccion = QStringLiteral("LOS OLMOS 5");
    alumno.fono = QStringLiteral("228501111");
    alumno.email = QStringLiteral("ana@correo.cl");
    alumno.contactoEmergencia = QStringLiteral("ANA");
    alumno.fonoEmergencia = QStringLiteral("+56228501111");
    alumno.agnoPostulacion = QStringLiteral("2027");
    alumno.fechaInscripcion = QDate(2026, 12, 1);
    return alumno;
}

TEST_F(AdmisionDb, TypedTextLongerThanItsColumnIsRefusedNamingItsFieldAndNothingIsWritten)
{
    data::FilaAlumno alumno = postulanteAna();
    // The save functions report a refusal in different shapes. This wrapper and the ones below
    // reduce each to an optional message, so that one loop can check them all; where a list of
    // messages comes back, the first is taken.
    auto guardaAlumno = [&](const data::FilaAlumno& f) -> std::optional<platform::MessageRequest> {
        return GuardaAlumno(f, false, 2026, QStringLiteral("ADMIN"), QStringLiteral("PUENTE ALTO"), QString(), QString(),
                            cn())
            .rechazo;
    };

    FormularioApoderado apoderado = apoderadoJuan();
    auto guardaApoderado = [&](const FormularioApoderado& f) -> std::optional<platform::MessageRequest> {
        const auto falla = GuardaApoderado(f, cn());
        return falla ? std::optional(falla->mensajes.at(0)) : std::nullopt;
    };

    FormularioPadre madre;
    madre.cuerpo = QStringLiteral("9999999");
    madre.digito = QStringLiteral("3");
    madre.nombres = QStringLiteral("ROSA");
    madre.apellidoPaterno = QStringLiteral("MUÑOZ");
    madre.apellidoMaterno = QStringLiteral("VERA");
    madre.direccion = QStringLiteral("PASAJE 1");
    madre.codigoComuna = QStringLiteral("13201");
    madre.nivelEducacional = QStringLiteral("UNIVERSITARIA");
    madre.email = QStringLiteral("rosa@correo.cl");
    auto guardaMadre = [&](const FormularioPadre& f) -> std::optional<platform::MessageRequest> {
        const auto falla = GuardaPadre(QStringLiteral("24333333-4"), f, Progenitor::Madre, cn());
        return falla ? std::optional(falla->mensajes.at(0)) : std::nullopt;
    };

    const FormularioInteresado interesado = interesadoDePrueba();

    // 95 characters before "@correo.cl": an address of 105.
    const QString correo105 = QString(95, QLatin1Char('x')) + QStringLiteral("@correo.cl");
    // The applicant's row and the log row are added up, so a save that wrote either one before
    // refusing would change the total.
    const QString alumnoEscrito = QStringLiteral("SELECT (SELECT COUNT(*) FROM postulantes WHERE ci_alu = '21000002-K') + "
                                                 "(SELECT COUNT(*) FROM log_ins_nuevo)");
    // The mother in this test has the same RUT as the guardian, and the third subquery looks for
    // it among the applicants' mothers. That is why this one count serves the guardian cases and
    // the mother's case.
    const QString apoderadoEscrito = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM apoderados WHERE rut_apo = '9999999-3') + "
        "(SELECT COUNT(*) FROM apo_x_ins WHERE rut_apo = '9999999-3') + "
        "(SELECT COUNT(*) FROM postulantes WHERE rut_mad_alu = '9999999-3')");
    struct Caso {
        const char* nombre;
        std::function<std::optional<platform::MessageRequest>()> guarda;
        const char* campo;
        QString escrito;  // counts the rows a save would have written
    };
    // Each case copies a valid form and makes one field too long, so the refusal can only be about
    // that field. For the guardian's address, 141 letters and the 10 characters of "@correo.cl"
    // make 151, one more than the 150 stored whole at the end of the test.
    const Caso casos[] = {
        {"apellido de 120", [&] { auto f = alumno; f.apellidoPaterno = QString(120, u'P'); return guardaAlumno(f); },
         "Apellido Paterno", alumnoEscrito},
        {"nombre de 300", [&] { auto f = alumno; f.nombres = QString(300, u'N'); return guardaAlumno(f); }, "Nombres",
         alumnoEscrito},
        {"correo de 105", [&] { auto f = alumno; f.email = correo105; return guardaAlumno(f); }, "E-Mail", alumnoEscrito},
        {"dirección del apoderado de 151",
         [&] { auto f = apoderado; f.direccion = QString(151, u'D'); return guardaApoderado(f); }, "Dirección",
         apoderadoEscrito},
        {"correo del apoderado de 151",
         [&] { auto f = apoderado; f.email = QString(141, u'x') + QStringLiteral("@correo.cl"); return guardaApoderado(f); },
         "Email", apoderadoEscrito},
        {"empresa de la madre de 51", [&] { auto f = madre; f.empresa = QString(51, u'E'); return guardaMadre(f); },
         "Empresa donde Trabaja de la madre", apoderadoEscrito},
        {"hermano de 61",
         [&] {
             // The surname "P" passed here is also what the count of this case filters on, so
             // changing one means changing the other.
             const AltaHermano a = AgregaHermano(QStringLiteral("24333333-4"), QString(61, u'H'), QStringLiteral("P"),
                                                 QStringLiteral("M"), QDate(2019, 1, 1), cn());
             return a.falla ? std::optional(a.falla->mensajes.at(0)) : std::nullopt;
         },
         "Nombre del hermano", QStringLiteral("SELECT COUNT(*) FROM hermanos WHERE ci_alu = '24333333-4' AND ape_pat_her = 'P'")},
        {"correo del interesado de 105",
         [&] { auto f = interesado; f.correo = correo105; return GuardaInteresado(f, 2026, cn()).rechazo; },
         "Correo Electrónico", QStringLiteral("SELECT COUNT(*) FROM postulante_web WHERE rut_pos = '25999999-k'")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The count is compared with its value just before the call and not with zero, so rows
        // that were already there do not disturb the check.
        const qint64 antes = cn().scalar(c.escrito).toLongLong();
        const auto rechazo = c.guarda();
        ASSERT_TRUE(rechazo.has_value());
        // Only the two ends of the text are compared: the field named with its accents, and the
        // assurance that nothing was saved. The limit in the middle is left out of the check.
        EXPECT_TRUE(rechazo->text.startsWith(QStringLiteral("El campo \"%1\" admite hasta ").arg(QString::fromUtf8(c.campo))))
            << qPrintable(rechazo->text);
        EXPECT_TRUE(rechazo->text.endsWith(QStringLiteral("no se guardó nada."))) << qPrintable(rechazo->text);
        EXPECT_EQ(cn().scalar(c.escrito).toLongLong(), antes);
    }

    // What fits is stored whole: an address of 100 characters, a surname of 50, the guardian's 150.
    const QString correo100 = QString(90, QLatin1Char('x')) + QStringLiteral("@correo.cl");
    auto f = alumno;
    f.email = correo100;
    f.apellidoPaterno = QString(50, u'P');
    // The same RUT can still be saved as a new applicant because the refused cases above wrote
    // nothing. Reading the values back in full would reveal one that was cut short.
    ASSERT_FALSE(guardaAlumno(f));
    EXPECT_EQ(cn().scalar("SELECT email_alu FROM postulantes WHERE ci_alu = '21000002-K'").toString(), correo100);
    EXPECT_EQ(cn().scalar("SELECT ape_pat_alu FROM postulantes WHERE ci_alu = '21000002-K'").toString(), QString(50, u'P'));
    auto a = apoderado;
    a.email = QString(140, QLatin1Char('x')) + QStringLiteral("@correo.cl");
    ASSERT_FALSE(guardaApoderado(a));
    EXPECT_EQ(cn().scalar("SELECT email FROM apoderados WHERE rut_apo = '9999999-3'").toString(), a.email);
}

// A new applicant's file and a guardian's save that lose a deadlock at their last row run again
// unseen: each row is written once, and no refusal comes back.
TEST_F(AdmisionDb, ASaveThatLosesADeadlockRunsAgainAndWritesOnce)
{
    // SQLSTATE 40001 with error 1213 is how MySQL reports a deadlock, after rolling back the whole
    // transaction. A rerun therefore has to start from the first statement, not from the one that
    // failed.
    const auto interbloqueo = [] {
        return platform::DbError(QStringLiteral("40001"), 1213, QStringLiteral("Deadlock found when trying to get lock"));
    };
    const auto contiene = [](const char* texto) {
        return [texto](const QString& sql) { return sql.contains(QLatin1String(texto)); };
    };

    data::FilaAlumno alumno = postulanteAna();
    {
        // The error hits the log insert, when the applicant's row has already been written, so the
        // rerun has earlier work to repeat. The object lives only in this block, which keeps it
        // away from the counts and from the guardian's save.
        test::FallaSentencia falla(cn(), 1, contiene("INSERT INTO log_ins_nuevo"), interbloqueo());
        ResultadoGuardaAlumno r;
        ASSERT_NO_THROW(r = GuardaAlumno(alumno, false, 2026, QStringLiteral("ADMIN"), QStringLiteral("PUENTE ALTO"),
                                         QString(), QString(), cn()));
        EXPECT_FALSE(r.rechazo.has_value());
        // Without this check the test would also pass if the chosen statement never ran and no
        // deadlock was raised.
        EXPECT_TRUE(falla.fallo());
    }
    // Zero rows would mean the save was given up after the deadlock, and two that the work of the
    // failed run had survived beside the second.
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM postulantes WHERE ci_alu = '21000002-K'").toInt(), 1);
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM log_ins_nuevo WHERE log_accion LIKE '%21000002-K%'").toInt(), 1);

    FormularioApoderado apoderado = apoderadoJuan();
    {
        test::FallaSentencia falla(cn(), 1, contiene("INSERT INTO apo_x_ins"), interbloqueo());
        std::optional<FallaValidacion> f;
        ASSERT_NO_THROW(f = GuardaApoderado(apoderado, cn()));
        EXPECT_FALSE(f.has_value());
        EXPECT_TRUE(falla.fallo());
        EXPECT_EQ(falla.vistas(), 2) << "the link again, by the run that commits";
    }
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM apoderados WHERE rut_apo = '9999999-3'").toInt(), 1);
    EXPECT_EQ(cn().scalar("SELECT CONCAT(COUNT(*), ' ', MAX(parent_apo)) FROM apo_x_ins WHERE rut_apo = '9999999-3'")
                  .toString(),
              "1 PADRE");
    // A transaction left open by the failed run would show as a depth above 0, and later writes on
    // this connection would silently become part of it.
    EXPECT_EQ(cn().transactionDepth(), 0);
}

TEST_F(AdmisionDb, AWithdrawalNeedsAnApplicantAndTheAnnulmentRemovesEveryRow)
{
    // With no RUT the withdrawal is refused, which is a true result here; the two calls after it
    // give false because they are accepted. An empty comment is no obstacle, and a second
    // withdrawal of the same applicant adds another row.
    EXPECT_TRUE(RegistraRenuncia({QString(), QStringLiteral("Asignacion de Notas")}, QStringLiteral("x"), cn()));
    EXPECT_FALSE(RegistraRenuncia({QStringLiteral("24444444-K"), QStringLiteral("Asignacion de Notas")},
                                  QStringLiteral("Dijo: 'no'"), cn()));
    EXPECT_FALSE(RegistraRenuncia({QStringLiteral("24444444-K"), QStringLiteral("Matricular")}, QString(), cn()));
    // The earliest row is the one with the quoted comment, and its apostrophes must come back
    // unchanged.
    EXPECT_EQ(cn().scalar("SELECT comentario FROM form_renuncias WHERE ci_alumno = '24444444-K' ORDER BY id LIMIT 1")
                  .toString(),
              "Dijo: 'no'");
    // Here a message is not always a refusal. A RUT without its check digit gets one, an applicant
    // with nothing to annul gets none, and a completed annulment gets one too, so callers have to
    // read the text.
    EXPECT_EQ(AnulaRenuncia(QStringLiteral("24444444-"), cn())->text, "Rut Mal Ingresado");
    EXPECT_FALSE(AnulaRenuncia(QStringLiteral("24333333-4"), cn()));
    EXPECT_EQ(AnulaRenuncia(QStringLiteral("24444444-K"), cn())->text, "Postulante Activado Satisfactoriamente1");
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM form_renuncias WHERE ci_alumno = '24444444-K'").toInt(), 0);
}

}  // namespace
}  // namespace kalmeo::students

#include "common/migraciones.h"

namespace kalmeo::students {
namespace {

// The database is built only as far as 1401, which leaves the upgrade work to do. The table is
// created by hand without a key on its number, so repeated numbers can get in: 5 and 9 occur twice
// and must be named, 1 occurs once and must not.
TEST(AdmisionMigracion, ACampusTableWithRepeatedNumbersStopsTheUpgradeAndNamesThem)
{
    test::TestDatabase db(test::TestDatabase::Version{1401});
    auto& cn = db.connection();
    cn.execute("CREATE TABLE postulante_web (numero SMALLINT, rut_pos VARCHAR(12), anio INT) ENGINE=InnoDB");
    cn.execute("INSERT INTO postulante_web VALUES (1, 'a', 2026), (5, 'b', 2026), (5, 'c', 2026), (9, 'd', 2026), "
               "(9, 'e', 2026)");
    try {
        common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
        // FAIL records the failure and returns from the test, so an upgrade that wrongly goes
        // through does not end up in the catch below.
        FAIL() << "the upgrade went on";
    } catch (const common::ErrorMigracion& e) {
        EXPECT_TRUE(e.mensaje().contains("números 5, 9")) << e.mensaje().toStdString();
    }
    // The stopped upgrade has removed none of the five rows, so the repeated numbers can still be
    // told apart and corrected by hand.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM postulante_web").toInt(), 5);
    // Mended by hand, the upgrade completes and the table keeps its rows and numbers.
    cn.execute("UPDATE postulante_web SET numero = 6 WHERE rut_pos = 'c'");
    cn.execute("UPDATE postulante_web SET numero = 10 WHERE rut_pos = 'e'");
    // The same call is made again on the same database: a stopped upgrade must leave it in a state
    // from which it can go on. The numbers are now 1, 5, 6, 9 and 10, with none repeated.
    common::AplicaMigraciones(cn, common::MigracionesDelPrograma());
    // The table was created without this column, so the upgrade has added it and given the
    // existing rows the value "NO".
    EXPECT_EQ(cn.scalar("SELECT eliminado FROM postulante_web WHERE numero = 10").toString(), "NO");
    // Number 6 now belongs to row 'c', so a second row with it is refused by the database itself,
    // whichever program sends the insert.
    EXPECT_THROW(cn.execute("INSERT INTO postulante_web (numero, rut_pos) VALUES (6, 'z')"), platform::DbError);
}

}  // namespace
}  // namespace kalmeo::students
