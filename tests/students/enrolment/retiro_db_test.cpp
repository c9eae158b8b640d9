// Withdrawing a student and annulling the withdrawal on the private server: every table each one
// touches, the fee plan cut from the right month, the date's floor and ceiling, two workstations on
// one student, and a failure at any statement leaving nothing behind.

#include "students/enrolment/retiro_alumno.h"

#include "students/enrolment/cambio_curso.h"

#include "common/login_state.h"
#include "finance/finanzas_fixture.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"

#include <QStringList>

#include <functional>
#include <thread>

namespace kalmeo::students {
namespace {

using FinRetiro = ResultadoRetiro::Fin;

// A third-grade course of the morning shift with two students of 2026: SOTO, who entered the
// course on 1 March and has attendance, and SILVA, whose course row has no entry date and who has
// no attendance. Each has the ten monthly fees of 2026 on the plan.
class RetiroTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::LoginState& s = common::loginState();
        s.AnnoActual = QStringLiteral("2026");
        s.UsuarioActual = QStringLiteral("SECRE");
        s.UsuarioRegOpe = QStringLiteral("SECRE");
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max) VALUES ('110', 'Educación General Básica', '8')");
        cn.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('1', 'MAÑANA'), ('2', 'TARDE')");
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES (2026, '110', 3, 'A', '1')");
        cn.execute("INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, ocu_vac, dis_vac) "
                   "VALUES ('110', 3, '1', 2026, 30, 10, 20), ('110', 3, '2', 2026, 30, 5, 25)");
        alumno("11111111-1", "SOTO", "2026-03-01");
        alumno("22222222-2", "SILVA", QString());
        for (const char* mes : {"MAR", "ABR"})
            cn.execute("INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, FEC_MAT, agno) "
                       "VALUES ('11111111-1', 'SI', '110', 3, 'A', ?, '2026-01-10', 2026)",
                       {QString::fromLatin1(mes)});
        programa = db.openAnother();
    }

    void alumno(const QString& ci, const QString& apellido, const QString& ingreso)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, matriculado_alu) "
                   "VALUES (?, ?, 'ROJAS', 'ANA', 1)",
                   {ci, apellido});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, "
                   "fec_retiro) VALUES (?, 2026, '12', '110', 3, 'SI', '1', '2026-01-10', '1111-11-11')",
                   {ci});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) "
                   "VALUES (?, 2026, '110', 3, 'A', '2026-01-10', '1111-11-11', ?, 'SI')",
                   {ci, ingreso.isEmpty() ? QVariant() : QVariant(ingreso)});
        for (int mes = 3; mes <= 12; ++mes)
            detalle(ci, QStringLiteral("G-") + ci, QStringLiteral("CT%1").arg(mes, 2, 10, QLatin1Char('0')), mes, 100000,
                    QStringLiteral("QRB001"), 2026);
    }

    AlumnoRetiro delColegio(const QString& apellido)
    {
        const auto v = BuscaAlumnosDelColegio(apellido, 2026, *programa);
        EXPECT_EQ(v.size(), 1u) << apellido.toStdString();
        return v.empty() ? AlumnoRetiro{} : v.front();
    }

    SolicitudRetiro solicitud(const AlumnoRetiro& a, const QDate& fecha)
    {
        return {a, 2026, fecha, QStringLiteral("CAMBIO DE CIUDAD"), QStringLiteral("COLEGIO DEL SUR")};
    }

    QString vacantes(const char* jornada = "1")
    {
        return texto("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel WHERE cod_jor = ? AND agno = 2026",
                     {QString::fromLatin1(jornada)});
    }
    QString mesesDelPlan(const QString& ci)
    {
        return texto("SELECT GROUP_CONCAT(mes ORDER BY mes) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = 2026",
                     {ci});
    }
    // What a withdrawal or an annulment may touch, to compare before and after a failure: every
    // table's rows, every column (the hidden ones too), as one text per table, in one statement
    // built once from the tables' columns. (Not CHECKSUM TABLE: on a table with a stored generated
    // column it can change when a rolled-back write leaves every row as it was.)
    QString libros()
    {
        if (sqlLibros.isEmpty()) {
            const platform::RecordSet tablas = cn.query(
                "SELECT TABLE_NAME, GROUP_CONCAT(CONCAT('IFNULL(`', COLUMN_NAME, '`, ''~'')') ORDER BY ORDINAL_POSITION) "
                "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN ('matriculas', "
                "'alu_x_cur', 'asistencia', 'postulantes', 'vac_x_nivel', 'REG_OPE', 'hist_vitacora_alumno', "
                "'fnza_detalle_mensualidad', 'fnza_mensualidad') GROUP BY TABLE_NAME ORDER BY TABLE_NAME");
            EXPECT_EQ(tablas.recordCount(), 9) << "every table is in the comparison";
            QStringList partes;
            for (qsizetype i = 0; i < tablas.recordCount(); ++i)
                partes << QStringLiteral("SELECT '%1', COUNT(*), BIT_XOR(CRC32(f)), SUM(CRC32(f)) FROM (SELECT "
                                         "CONCAT_WS('|', %2) AS f FROM `%1`) x")
                              .arg(tablas.at(i, 0).toString(), tablas.at(i, 1).toString());
            sqlLibros = partes.join(QStringLiteral(" UNION ALL "));
        }
        const platform::RecordSet rs = cn.query(sqlLibros);
        QStringList partes;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            partes << QStringLiteral("%1=%2/%3/%4")
                          .arg(rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString(),
                               rs.at(i, 3).toString());
        return partes.join(QLatin1Char(' '));
    }

    QString sqlLibros;
    std::shared_ptr<platform::Connection> programa;
};

TEST_F(RetiroTest, AWithdrawalBringsEveryTableInLineAndCutsThePlan)
{
    const AlumnoRetiro a = delColegio("SOT");
    EXPECT_EQ(a.codJor, "1");
    EXPECT_EQ(LeeFichaRetiro(a, 2026, *programa).piso, QDate(2026, 3, 1));
    const ResultadoRetiro r = RetiraAlumno(solicitud(a, QDate(2026, 5, 15)), *programa);
    ASSERT_EQ(r.fin, FinRetiro::Hecho);

    EXPECT_EQ(texto("SELECT CONCAT_WS('|', activo_alu, fec_retiro, destino_retiro, obs_retiro) FROM matriculas "
                    "WHERE ci_alu = '11111111-1'"),
              "NO|2026-05-15|COLEGIO DEL SUR|CAMBIO DE CIUDAD");
    EXPECT_EQ(texto("SELECT activo_alu FROM alu_x_cur WHERE ci_alu = '11111111-1'"), "NO");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT ACTIVO_ALU) FROM asistencia WHERE ci_alu = '11111111-1'"), "NO");
    EXPECT_EQ(numero("SELECT matriculado_alu FROM postulantes WHERE ci_alu = '11111111-1'"), 0);
    EXPECT_EQ(vacantes("1"), "9/21");
    EXPECT_EQ(vacantes("2"), "5/25");  // the student's shift only
    EXPECT_EQ(texto("SELECT DES_OPE FROM REG_OPE WHERE COD_OPE = 'RET'"),
              "MATRICULAS-ALU_X_CUR-POSTULANTES-VAC_X_NIVEL@11111111-1@SOTO ROJAS ANA");
    EXPECT_EQ(texto("SELECT accion_realizada FROM hist_vitacora_alumno WHERE ci_alu = '11111111-1'"),
              "El alumno fue dado de baja, en el curso 3º A EB");
    EXPECT_EQ(mesesDelPlan("11111111-1"), "3,4");  // the 15th cuts from its own month
    EXPECT_EQ(mesesDelPlan("22222222-2"), "3,4,5,6,7,8,9,10,11,12");

    // Gone from the enrolled list, found among the withdrawn.
    EXPECT_TRUE(BuscaAlumnosDelColegio("SOT", 2026, *programa).empty());
    ASSERT_EQ(BuscaAlumnosRetirados("SOT", 2026, *programa).size(), 1u);
}

TEST_F(RetiroTest, ThePlanIsCutFromTheMonthTheDateGives)
{
    const struct {
        QDate fecha;
        const char* quedan;
    } casos[] = {
        {QDate(2026, 5, 16), "3,4,5"},
        {QDate(2026, 3, 1), ""},
        // A date of the year before (an enrolment-date floor allows it) cuts this year's plan from
        // its second month, not last year's.
        {QDate(2025, 12, 20), ""},
    };
    for (const auto& c : casos) {
        cn.execute("UPDATE matriculas SET fec_mat = '2025-12-01', activo_alu = 'SI' WHERE ci_alu = '22222222-2'");
        cn.execute("UPDATE alu_x_cur SET activo_alu = 'SI' WHERE ci_alu = '22222222-2'");
        cn.execute("DELETE FROM fnza_detalle_mensualidad WHERE run_alu = '22222222-2'");
        for (int mes = 3; mes <= 12; ++mes)
            detalle("22222222-2", "G-22222222-2", QStringLiteral("CT%1").arg(mes, 2, 10, QLatin1Char('0')), mes, 100000,
                    QStringLiteral("QRB001"), 2026);
        const AlumnoRetiro a = delColegio("SIL");
        EXPECT_EQ(LeeFichaRetiro(a, 2026, *programa).piso, QDate(2025, 12, 1));  // no entry date: the enrolment's
        ASSERT_EQ(RetiraAlumno(solicitud(a, c.fecha), *programa).fin, FinRetiro::Hecho);
        EXPECT_EQ(mesesDelPlan("22222222-2"), QString::fromLatin1(c.quedan)) << c.fecha.toString().toStdString();
    }
    // No attendance rows: the rest of the withdrawal still ran, and SOTO's attendance stays.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT ACTIVO_ALU) FROM asistencia"), "SI");
}

TEST_F(RetiroTest, TheChecksComeBeforeAnyQuestion)
{
    const AlumnoRetiro a = delColegio("SOT");
    const FichaRetiro ficha = LeeFichaRetiro(a, 2026, *programa);
    const struct {
        QDate fecha;
        const char* causa;
        const char* destino;
        const char* control;  // nullptr: accepted
    } casos[] = {
        {QDate(2026, 3, 1), "CAUSA", "", nullptr},        // the entry date itself; a cause alone
        {QDate(2026, 12, 31), "", "OTRO COLEGIO", nullptr},  // the last day of the year; a destination alone
        {QDate(2026, 2, 28), "CAUSA", "X", "dtp_fec_ret"},
        {QDate(2027, 1, 1), "CAUSA", "X", "dtp_fec_ret"},
        {QDate(2026, 5, 1), "  ", " ", "txt_causa_ret"},
    };
    for (const auto& c : casos) {
        SolicitudRetiro s{a, 2026, c.fecha, QString::fromLatin1(c.causa), QString::fromLatin1(c.destino)};
        const auto r = RevisaRetiro(s, ficha, *programa);
        if (c.control)
            ASSERT_TRUE(r && r->control == QLatin1String(c.control)) << c.fecha.toString().toStdString();
        else
            EXPECT_FALSE(r) << c.fecha.toString().toStdString();
    }
    EXPECT_EQ(RevisaRetiro({a, 2026, QDate(2026, 2, 1), "C", ""}, ficha, *programa)->mensaje.text,
              "la fecha de retiro es invalida, ya que se registra antes a la fecha de ingreso del alumno");
    // Typed text longer than its column is refused, naming the field.
    const auto largo = RevisaRetiro({a, 2026, QDate(2026, 5, 1), "C", QString(101, QLatin1Char('X'))}, ficha, *programa);
    ASSERT_TRUE(largo);
    EXPECT_EQ(largo->control, "txt_seg_ret");
    EXPECT_TRUE(largo->mensaje.text.contains(QStringLiteral("Seguirá en")));
}

TEST_F(RetiroTest, TwoWorkstationsWithdrawingOneStudentMoveOnePlace)
{
    const AlumnoRetiro a = delColegio("SOT");
    auto otra = db.openAnother();
    ResultadoRetiro r1, r2;
    std::thread t1([&] { r1 = RetiraAlumno(solicitud(a, QDate(2026, 5, 15)), *programa); });
    std::thread t2([&] { r2 = RetiraAlumno(solicitud(a, QDate(2026, 6, 20)), *otra); });
    t1.join();
    t2.join();
    EXPECT_EQ((r1.fin == FinRetiro::Hecho) + (r2.fin == FinRetiro::Hecho), 1);
    const ResultadoRetiro& perdio = r1.fin == FinRetiro::Hecho ? r2 : r1;
    EXPECT_EQ(perdio.fin, FinRetiro::YaNoExiste);
    ASSERT_EQ(perdio.mensajes.size(), 1u);
    EXPECT_EQ(perdio.mensajes.front().text, "El registro ya no existe. Búsquelo de nuevo.");
    EXPECT_EQ(vacantes(), "9/21");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM REG_OPE WHERE COD_OPE = 'RET'"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM hist_vitacora_alumno"), 1);
}

TEST_F(RetiroTest, AFailureAtAnyStatementLeavesNothingAndIsTold)
{
    const AlumnoRetiro a = delColegio("SOT");
    const char* tablas[][2] = {{"matriculas", "UPDATE"},     {"alu_x_cur", "UPDATE"},
                               {"asistencia", "UPDATE"},     {"postulantes", "UPDATE"},
                               {"vac_x_nivel", "UPDATE"},    {"REG_OPE", "INSERT"},
                               {"hist_vitacora_alumno", "INSERT"}, {"fnza_detalle_mensualidad", "DELETE"}};
    const QString antes = libros();
    for (const auto& t : tablas) {
        cn.execute(QStringLiteral("CREATE TRIGGER falla_retiro BEFORE %1 ON %2 FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'")
                       .arg(QLatin1String(t[1]), QLatin1String(t[0])));
        const ResultadoRetiro r = RetiraAlumno(solicitud(a, QDate(2026, 5, 15)), *programa);
        cn.execute("DROP TRIGGER falla_retiro");
        EXPECT_EQ(r.fin, FinRetiro::Fallo) << t[0];
        ASSERT_EQ(r.mensajes.size(), 1u) << t[0];
        EXPECT_TRUE(r.mensajes.front().text.startsWith(QStringLiteral("No se pudo retirar al alumno"))) << t[0];
        EXPECT_EQ(libros(), antes) << t[0];
    }
    EXPECT_EQ(RetiraAlumno(solicitud(a, QDate(2026, 5, 15)), *programa).fin, FinRetiro::Hecho);
    EXPECT_NE(libros(), antes) << "the comparison sees what a withdrawal writes";
}

// The same, whichever statement fails, the locking reads among them: a failed withdrawal is told and
// leaves every table as it was.
TEST_F(RetiroTest, AFailureAtAnyOfItsStatementsLeavesNothingAndIsTold)
{
    const AlumnoRetiro a = delColegio("SOT");
    const QString antes = libros();
    ResultadoRetiro r;
    const int enviadas = test::enCadaSentencia(
        *programa, [&] { r = RetiraAlumno(solicitud(a, QDate(2026, 5, 15)), *programa); },
        [&](int cual) {
            EXPECT_EQ(r.fin, FinRetiro::Fallo) << "statement " << cual;
            ASSERT_EQ(r.mensajes.size(), 1u) << "statement " << cual;
            EXPECT_TRUE(r.mensajes.front().text.startsWith(QStringLiteral("No se pudo retirar al alumno"))) << cual;
            EXPECT_EQ(libros(), antes) << "statement " << cual;
        });
    EXPECT_EQ(r.fin, FinRetiro::Hecho);
    EXPECT_GT(enviadas, 0);
}

// A withdrawal sends the same statements whether it cuts ten months of the plan or one: the
// applicant locked, the enrolment and the course rows locked together, the six updates (attendance
// and lateness closed apart), both audit
// rows, and the fee cut (its savepoint, one read of the plan's rows, their locks, the cut details and
// their month rows written, the coupons of the months left with nothing to pay read to take them out
// of collection, the guardian's agency debts read under lock to take theirs out too, the empty ones
// tidied away).
TEST_F(RetiroTest, AWithdrawalSendsTheSameStatementsWhateverItCuts)
{
    constexpr int kSentencias = 23;
    const struct {
        const char* apellido;
        QDate fecha;
        const char* quedan;
    } casos[] = {{"SOT", QDate(2026, 3, 1), ""}, {"SIL", QDate(2026, 12, 1), "3,4,5,6,7,8,9,10,11"}};
    for (const auto& c : casos) {
        const AlumnoRetiro a = delColegio(QString::fromLatin1(c.apellido));
        test::CuentaSentencias cuenta(programa.get());
        ASSERT_EQ(RetiraAlumno(solicitud(a, c.fecha), *programa).fin, FinRetiro::Hecho) << c.apellido;
        EXPECT_EQ(mesesDelPlan(a.ciAlu), QString::fromLatin1(c.quedan)) << c.apellido;
        EXPECT_EQ(cuenta.cuantas(), kSentencias) << c.apellido << ":\n" << cuenta.textos().join("\n").toStdString();
    }
}

// The failure's box says what kind of failure it tells, so the load run counts a lost race or the
// driver's own words as what no user should meet on an ordinary day, whatever the box's words.
TEST_F(RetiroTest, AFailedWithdrawalsBoxSaysWhatKindOfFailureItTells)
{
    const AlumnoRetiro a = delColegio("SOT");
    struct Caso {
        const char* que;
        std::optional<platform::DbError> error;
        platform::MessageKind clase;
    };
    const Caso casos[] = {
        {"a deadlock every run", platform::DbError(QStringLiteral("40001"), 1213, QStringLiteral("Deadlock found")),
         platform::MessageKind::Conflict},
        {"a full disk, in the driver's words", std::nullopt, platform::MessageKind::DriverText},
    };
    const QString antes = libros();
    for (const Caso& c : casos) {
        ResultadoRetiro r;
        {
            test::FallaSentencia falla(*programa, 0, [](const QString& sql) { return sql.startsWith(QLatin1String("UPDATE")); },
                                       c.error);
            r = RetiraAlumno(solicitud(a, QDate(2026, 5, 15)), *programa);
        }
        EXPECT_EQ(r.fin, FinRetiro::Fallo) << c.que;
        ASSERT_EQ(r.mensajes.size(), 1u) << c.que;
        EXPECT_EQ(r.mensajes.front().kind, c.clase) << c.que;
        EXPECT_EQ(libros(), antes) << c.que;
    }
}

TEST_F(RetiroTest, AnAnnulmentRestoresTheEnrolmentButNotAttendanceOrFees)
{
    const AlumnoRetiro a = delColegio("SOT");
    ASSERT_EQ(RetiraAlumno(solicitud(a, QDate(2026, 5, 15)), *programa).fin, FinRetiro::Hecho);
    const auto retirados = BuscaAlumnosRetirados("%OT", 2026, *programa);  // a leading "%" looks anywhere
    ASSERT_EQ(retirados.size(), 1u);
    const AlumnoRetiro r = retirados.front();
    EXPECT_EQ(r.fecRetiro, QDate(2026, 5, 15));
    EXPECT_EQ(r.causa, "CAMBIO DE CIUDAD");
    EXPECT_EQ(r.destino, "COLEGIO DEL SUR");

    ASSERT_EQ(AnulaRetiro(r, 2026, r.fecRetiro, *programa).fin, FinRetiro::Hecho);
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', activo_alu, fec_retiro, destino_retiro, obs_retiro, num_mat, fec_mat) "
                    "FROM matriculas WHERE ci_alu = '11111111-1'"),
              "SI|1111-11-11|||00012|2026-01-10");
    EXPECT_EQ(texto("SELECT activo_alu FROM alu_x_cur WHERE ci_alu = '11111111-1'"), "SI");
    EXPECT_EQ(numero("SELECT matriculado_alu FROM postulantes WHERE ci_alu = '11111111-1'"), 1);
    EXPECT_EQ(vacantes(), "10/20");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT ACTIVO_ALU) FROM asistencia WHERE ci_alu = '11111111-1'"), "NO");
    EXPECT_EQ(mesesDelPlan("11111111-1"), "3,4");
    EXPECT_EQ(texto("SELECT accion_realizada FROM hist_vitacora_alumno WHERE accion_realizada LIKE 'La baja%'"),
              "La baja realizada para el alumno el 15-05-2026 desde el 3º A EB, fue anulada");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM REG_OPE WHERE COD_OPE <> 'RET'"), 0);
    EXPECT_EQ(delColegio("SOT").numMat, "00012");

    // A second annulment of the same withdrawal finds it gone and writes nothing.
    EXPECT_EQ(AnulaRetiro(r, 2026, r.fecRetiro, *programa).fin, FinRetiro::YaNoExiste);
    EXPECT_EQ(vacantes(), "10/20");
}

TEST_F(RetiroTest, AStudentWhoChangedCourseAfterTheWithdrawalIsNotListed)
{
    ASSERT_EQ(RetiraAlumno(solicitud(delColegio("SIL"), QDate(2026, 5, 15)), *programa).fin, FinRetiro::Hecho);
    cn.execute("UPDATE alu_x_cur SET fec_cam = '2026-05-10' WHERE ci_alu = '22222222-2'");
    EXPECT_TRUE(BuscaAlumnosRetirados("SIL", 2026, *programa).empty());
    EXPECT_TRUE(BuscaAlumnosRetirados("SIL", 2025, *programa).empty());
}

// Desk 1 loads SOTO of 3º A and is asked to confirm; meanwhile desk 2 moves him to 3º B, or takes him
// out of his course. Desk 1's "Sí" then finds him no longer in the course it showed and records
// nothing: no withdrawal naming 3º A, and no 3º B place left open for a withdrawn student.
TEST_F(RetiroTest, AWithdrawalRefusesAStudentMovedOutOfTheLoadedCourseMeanwhile)
{
    cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES (2026, '110', 3, 'B', '1')");
    struct Caso {
        const char* nombre;
        std::function<void(platform::Connection&)> otroPuesto;
        const char* dice;
    };
    const Caso casos[] = {
        {"moved to 3º B",
         [](platform::Connection& otro) {
             const auto v = BuscaAlumnosCambio(2026, QStringLiteral("SOT"), otro);
             ASSERT_EQ(v.size(), 1u);
             SolicitudCambio c{v.front(), 2026, CursoOfrecido{3, QStringLiteral("B")}, QDate(2026, 4, 20)};
             ASSERT_EQ(CambiaCurso(c, otro).fin, ResultadoCambioCurso::Fin::Hecho);
         },
         "ya no está en el 3º A EB: otro usuario lo cambió al 3º B EB mientras tanto"},
        {"taken out of his course",
         [](platform::Connection& otro) { otro.execute("DELETE FROM alu_x_cur WHERE ci_alu = '11111111-1'"); },
         "ya no está en el 3º A EB: otro usuario lo sacó de ese curso mientras tanto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        cn.execute("DELETE FROM alu_x_cur WHERE ci_alu = '11111111-1'");
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, "
                   "activo_alu) VALUES ('11111111-1', 2026, '110', 3, 'A', '2026-01-10', '1111-11-11', '2026-03-01', 'SI')");
        const AlumnoRetiro a = delColegio("SOT");
        const FichaRetiro ficha = LeeFichaRetiro(a, 2026, *programa);
        const SolicitudRetiro s = solicitud(a, QDate(2026, 5, 15));
        ASSERT_FALSE(RevisaRetiro(s, ficha, *programa));

        auto otro = db.openAnother();
        c.otroPuesto(*otro);
        const QString antes = libros();

        const ResultadoRetiro r = RetiraAlumno(s, *programa);
        EXPECT_EQ(r.fin, FinRetiro::CursoCambiado);
        ASSERT_EQ(r.mensajes.size(), 1u);
        EXPECT_TRUE(r.mensajes.front().text.contains(QString::fromUtf8(c.dice))) << r.mensajes.front().text.toStdString();
        EXPECT_TRUE(r.mensajes.front().text.contains(QStringLiteral("SOTO ROJAS ANA (RUN 11111111-1)")));
        EXPECT_EQ(libros(), antes);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM matriculas m JOIN alu_x_cur a ON a.ci_alu = m.ci_alu AND a.agno = m.anno_mat "
                         "WHERE m.activo_alu = 'NO' AND a.activo_alu = 'SI' AND a.fec_cam = '1111-11-11'"),
                  0);
    }
}

}  // namespace
}  // namespace kalmeo::students
