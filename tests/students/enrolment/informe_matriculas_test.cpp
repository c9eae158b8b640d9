// The enrolment reports' work table on a fresh campus database: for each selection which students
// are listed and with what (receipts, average, debt, blocked cheques, the applicants' progress),
// the report's own changes, the export's rows, and two workstations building at once.

#include "data/postulante_web.h"
#include "students/enrolment/informe_matriculas.h"

#include "testkit/estaciones.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Checks the enrolment report builds by seeding a small school by hand and comparing what the
// builds leave in their work tables. The fixture writes six continuing students with their fees,
// receipts, averages and cheques through one connection; the tests add applicants where needed,
// run the build on a second connection and read the table back through that same one. The expected
// texts depend on the seeded folios and amounts together, so changing one row in the set-up can
// move results in several tests.
class InformeMatriculasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ejecuta("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        // IGNORE keeps this from failing if the schema already brings a shift M. The shift must
        // exist because every applicant written by the helper below points to it.
        ejecuta("INSERT IGNORE INTO jornadas (cod_jor, des_jor) VALUES ('M', 'MAÑANA')");
        ejecuta("INSERT INTO establecimientos (nom_est) VALUES ('COLEGIO BRISA')");
        apoderado("10000001-9", "ALFA");
        apoderado("10000002-7", "BETA");
        apoderado("10000003-5", "GAMA");
        // Continuing students: enrolment of 2025 (type, grade), its course row, and of 2026.
        antiguo("11111111-1", "110", 3, "SI", true, "10000001-9");  // enrolled again
        antiguo("22222222-2", "310", 4, "SI", false, "10000002-7"); // left school: last year of secondary
        antiguo("33333333-3", "110", 2, "SI", false, "10000002-7"); // did not enrol again
        antiguo("44444444-4", "110", 3, "NO", true, "10000002-7");  // withdrawn during 2025
        antiguo("55555555-5", "110", 5, "SI", true, "10000003-5");  // siblings
        antiguo("66666666-6", "110", 6, "SI", true, "10000003-5");
        ejecuta("UPDATE matriculas SET ind_beca = '1' WHERE ci_alu = '33333333-3' AND anno_mat = 2025");
        // The enrolment fees of 2026 (concept ct00, month 2) and, at the campus of the month rule,
        // March and April details.
        detalle(101, "11111111-1", "ct00", 2, 2026, 100000, 0);
        detalle(102, "11111111-1", "esco", 3, 2026, 90000, 0);
        detalle(103, "11111111-1", "esco", 4, 2026, 90000, 0);
        detalle(105, "55555555-5", "ct00", 2, 2026, 100000, 0);
        detalle(106, "66666666-6", "ct00", 2, 2026, 100000, 0);
        detalle(107, "44444444-4", "ct00", 2, 2026, 100000, 0);
        // Charged and paid are equal, so these rows add nothing to any debt. Folio and student go
        // by position: 203 is the fee of 33333333-3, the one that receipt 5 pays.
        for (int i = 0; i < 6; ++i)  // the enrolment fees of 2025
            detalle(201 + i, kAlumnos[i], "ct00", 2, 2025, 100000, 100000);
        // Debts: 2017 never counts; a credit balance.
        detalle(301, "11111111-1", "esco", 5, 2017, 80000, 0);
        // Leaves 80000 - 30000 = 50000 owed. With the 2017 row counted it would be 130000, and the
        // unpaid 2026 details of this student must stay out of it too.
        detalle(302, "11111111-1", "esco", 5, 2024, 80000, 30000);
        detalle(303, "33333333-3", "esco", 5, 2024, 80000, 100000);
        // Two physical receipts for one fee; one receipt for two siblings; an annulled one.
        recibo(1, 500, "11111111-1", "aprb", {{101, 60000}}, "2026-02-28");
        recibo(2, 501, "11111111-1", "aprb", {{101, 40000}}, "2026-02-28");
        // The receipt's header names just the first sibling. The second, 66666666-6, can be
        // matched to it solely through the movement on detail 106.
        recibo(3, 600, "55555555-5", "aprb", {{105, 100000}, {106, 100000}}, "2026-02-28");
        recibo(4, 700, "44444444-4", "nula", {{107, 100000}}, "2026-02-28");
        recibo(5, 400, "33333333-3", "aprb", {{203, 100000}}, "2025-02-28");
        // The expected average is (6.0 + 5.0) / 2 = 5.50. Letting the 0.0 in would give 3.67, and
        // letting in the 2.0 of 2024 would give 4.33.
        ejecuta("INSERT INTO promedios (ci_alu, agno, cod_asi, nf) VALUES ('11111111-1', 2025, 1, 6.0), "
                "('11111111-1', 2025, 2, 5.0), ('11111111-1', 2025, 3, 0.0), ('11111111-1', 2024, 1, 2.0)");
        // Three blocked cheques make 60000; the released one of 99000 must not be added. Their
        // guardian's student also has two receipts, so a join that multiplied cheques by receipts
        // would show 6 cheques and 120000.
        ejecuta("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado, monto_cheque) VALUES "
                "('10000001-9', 1, 10000), ('10000001-9', 1, 20000), ('10000001-9', 1, 30000), "
                "('10000001-9', 0, 99000), ('10000002-7', 0, 5000)");
    }
    // The order matters: SetUp pairs the position in this list with the 2025 fee folios starting
    // at 201.
    static constexpr const char* kAlumnos[] = {"11111111-1", "22222222-2", "33333333-3",
                                               "44444444-4", "55555555-5", "66666666-6"};

    void ejecuta(const QString& sql, const platform::Params& p = {}) { db.connection().execute(sql, p); }
    void apoderado(const char* rut, const char* apellido)
    {
        ejecuta("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, fon_c_apo, cel_apo, email) "
                "VALUES (?, ?, 'ROJAS', 'ANA', '221234', '987654', 'apo@correo.cl')",
                {QString::fromLatin1(rut), QString::fromLatin1(apellido)});
    }
    void postulante(const QString& run, const QString& apellido, const QString& codEns = "110", int grado = 1)
    {
        ejecuta("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, email_alu, cod_ens, num_gra, "
                "cod_jor) VALUES (?, ?, 'PAZ', 'LUCAS', 'alu@correo.cl', ?, ?, 'M')",
                {run, apellido, codEns, grado});
    }
    // Writes the enrolment as active, dated in November of the year before, and links the guardian
    // for that same year. The confirmation is a separate mark: 77777777-7 is saved with NO and is
    // expected as registered but not enrolled.
    void matricula(const QString& run, int agno, const QString& codEns, int grado, const QString& rutApo,
                   const char* confirmado = "SI")
    {
        ejecuta("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat, "
                "fec_mat_r) VALUES (?, ?, ?, ?, 'SI', ?, ?, ?)",
                {run, agno, codEns, grado, QString::fromLatin1(confirmado), QDate(agno - 1, 11, 2),
                 QDate(agno - 1, 11, 3)});
        ejecuta("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {run, rutApo, agno});
    }
    // The withdrawal flag goes only into the 2025 course row; the enrolment itself stays active.
    // That is how 44444444-4 can be withdrawn during 2025 and still hold an enrolment for 2026.
    void antiguo(const char* run, const char* codEns, int grado, const char* cursoActivo, bool sigue, const char* rutApo)
    {
        const QString r = QString::fromLatin1(run);
        postulante(r, QStringLiteral("SOTO") + r.left(1), QString::fromLatin1(codEns), grado);
        matricula(r, 2025, QString::fromLatin1(codEns), grado, QString::fromLatin1(rutApo));
        ejecuta("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, 2025, ?, ?, "
                "'A', ?)",
                {r, QString::fromLatin1(codEns), grado, QString::fromLatin1(cursoActivo)});
        // The next enrolment keeps the teaching code and raises the grade by one, so 44444444-4
        // goes from grade 3 to 4 and later appears as "4 BASICO".
        if (sigue)
            matricula(r, 2026, QString::fromLatin1(codEns), grado + 1, QString::fromLatin1(rutApo));
    }
    void detalle(int folio, const char* run, const char* concepto, int mes, int agno, int monto, int abono)
    {
        ejecuta("INSERT INTO fnza_detalle_mensualidad (folio_dtll, run_alu, concepto, mes, agno, monto_tot_cuota, "
                "monto_abono) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {folio, QString::fromLatin1(run), QString::fromLatin1(concepto), mes, agno, monto, abono});
    }
    // Writes the receipt and then, for each payment, a movement and the link that ties receipt,
    // fee detail and movement together. The paid amount on the fee detail is not touched, so a
    // detail can have a receipt here and still show nothing paid.
    void recibo(int folio, int fisico, const char* run, const char* estado,
                std::initializer_list<std::pair<int, int>> pagos, const char* vence)
    {
        ejecuta("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, tipo_blta, run_alu, run_apo, estado_blta, "
                "fecha_blta) VALUES (?, ?, 3, ?, 'A-1', ?, ?)",
                {folio, fisico, QString::fromLatin1(run), QString::fromLatin1(estado), QString::fromLatin1(vence)});
        for (const auto& [dtll, monto] : pagos) {
            ejecuta("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, monto_pago, cod_concepto, fech_venc_cptos) "
                    "VALUES (?, ?, 'ct00', ?)",
                    {dtll, monto, QString::fromLatin1(vence)});
            // LAST_INSERT_ID() is the movement inserted just above, and it is kept per connection.
            // Another insert between the two statements, or a different connection, would link the
            // wrong movement.
            ejecuta("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, LAST_INSERT_ID())",
                    {folio, dtll});
        }
    }
    // The work table's rows as "column=value" joined, keyed by the student's RUN column.
    static std::map<QString, QString> filas(platform::Connection& cn, const QString& clave, const QStringList& columnas)
    {
        // Key and columns are spliced in as SQL text, not bound, so that callers can pass
        // expressions such as ROUND(...) or IF(...) as well as column names.
        const platform::RecordSet rs = cn.query(QStringLiteral("SELECT %1, %2 FROM tmp_reporte_matriculas ORDER BY "
                                                               "`ROW_NUMBER`")
                                                    .arg(clave, columnas.join(QStringLiteral(", "))));
        std::map<QString, QString> m;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            QStringList f;
            // NULL becomes "-" while an empty text stays empty, so the two can be told apart: an
            // applicant without a test has an empty mark and reads "NO||NO".
            for (int c = 1; c < rs.columnCount(); ++c)
                f << (rs.at(i, c).isNull() ? QStringLiteral("-") : rs.at(i, c).toString());
            // The map would silently keep the last of two rows with the same key, so a duplicate
            // has to be reported before the assignment. The check records the failure and lets the
            // reading go on.
            EXPECT_EQ(m.count(rs.at(i, 0).toString()), 0u) << "twice: " << rs.at(i, 0).toString().toStdString();
            m[rs.at(i, 0).toString()] = f.join(QLatin1Char('|'));
        }
        return m;
    }
    static SeleccionInformeMatriculas sel(const char* grupo, const char* estado, std::optional<int> mes = {})
    {
        return {2026, QString::fromLatin1(grupo), QString::fromLatin1(estado), mes};
    }

    // GoogleTest constructs a new fixture for each test, so changes made by one, such as another
    // campus code, do not reach the next. Connections opened inside a test body close before this
    // member is destroyed.
    test::TestDatabase db;
};

TEST_F(InformeMatriculasTest, CadaSeleccionDeAntiguosListaASusAlumnosConRecibosPromedioDeudaYCheques)
{
    auto cn = db.openAnother();
    struct Caso {
        const char* estado;
        const char* run;
        const char* esperado;  // nullptr: not listed
    };
    const QStringList cols = {"folio_matricula", "folio_boleta_fisico", "monto_pago", "monto_cheques", "cantidad_cheques"};
    const QStringList colsPrevio = {"nivel", "letra", "Becado", "folio_boleta_fisico", "ROUND(primer_semestre, 2)",
                                    "deuda", "matriculado", "monto_cheques", "cantidad_cheques"};
    // The fields of each expected text follow the column list of its selection:
    // "101|500|60000|60000|3" is fee folio, physical receipt, payment, cheque total and cheque
    // count.
    const Caso casos[] = {
        // The lowest of two physical receipts; three blocked cheques of the guardian.
        {"Matriculados", "11111111-1", "101|500|60000|60000|3"},
        {"Matriculados", "22222222-2", nullptr},  // did not enrol again
        {"Matriculados", "44444444-4", nullptr},  // withdrawn during 2025
        // One receipt for two siblings is each one's.
        {"Matriculados", "55555555-5", "105|600|100000|-|-"},
        {"Matriculados", "66666666-6", "106|600|100000|-|-"},
        // 2017 never counts: the debt is 2024's; the average leaves out 0.0 and other years.
        {"Todos", "11111111-1", "B|A|Sin Beca|-|5.50|50000|SI|60000|3"},
        {"Todos", "22222222-2", "M|A|Sin Beca|-|-|0|NO|-|-"},
        // A credit balance is negative in the table; the receipt of 2025.
        {"Todos", "33333333-3", "B|A|Con Beca|400|-|-20000|NO|-|-"},
        {"Todos", "44444444-4", nullptr},
    };
    for (const char* estado : {"Matriculados", "Todos"}) {
        // Both selections are built on the same connection, so the second build also checks that
        // nothing of the first one's table is left over.
        CreaTablaInformeMatrProxAgno(sel("Antiguos", estado), *cn);
        const auto f = filas(*cn, "CI_ALU", QString::fromLatin1(estado) == "Todos" ? colsPrevio : cols);
        for (const Caso& c : casos) {
            // One operand is a QString, so this compares the text and not the two pointers.
            if (QString::fromLatin1(c.estado) != estado)
                continue;
            SCOPED_TRACE(std::string(estado) + " " + c.run);
            const auto it = f.find(QString::fromLatin1(c.run));
            // A missing student is settled before the row is read, because dereferencing the end
            // iterator is undefined. ADD_FAILURE keeps the loop running, so one run shows all the
            // wrong cases.
            if (!c.esperado)
                EXPECT_TRUE(it == f.end());
            else if (it == f.end())
                ADD_FAILURE() << "not listed";
            else
                EXPECT_EQ(it->second, c.esperado);
        }
    }
    // Not enrolled again: the last year of secondary school and those who enrolled are left out.
    CreaTablaInformeMatrProxAgno(sel("Antiguos", "No Matriculados"), *cn);
    // Comparing the whole map also proves who is absent: 22222222-2 finished secondary school,
    // 44444444-4 was withdrawn, and the other three have an enrolment for 2026.
    EXPECT_EQ(filas(*cn, "CI_ALU", {"deuda"}), (std::map<QString, QString>{{"33333333-3", "-20000"}}));
    // "Generar Informe" shows a credit balance as no debt, and offers the export.
    const InformeMatriculas inf = PreparaInformeMatriculas(sel("Antiguos", "No Matriculados"), *cn);
    EXPECT_EQ(inf.plantilla, "reporte_matriculas_nomatriculados.rpt");
    EXPECT_EQ(inf.colegioInfo, "COLEGIO BRISA");
    EXPECT_EQ(inf.titulo, "Todos los Alumnos Antiguos para el 2026");
    EXPECT_TRUE(inf.filtroMonto);
    // The same row read -20000 after the bare build. The change to 0 belongs to the preparation of
    // the report, not to the build of the table.
    EXPECT_EQ(filas(*cn, "CI_ALU", {"deuda"}), (std::map<QString, QString>{{"33333333-3", "0"}}));
}

TEST_F(InformeMatriculasTest, EnLaSedeDelMesLaMatriculaEsElDetalleDelMesConMarzoAntes)
{
    ejecuta("UPDATE cfg SET valor = 'QRG001' WHERE param = 'CODVQ'");
    auto cn = db.openAnother();
    // Month 2 must give folio 102, the March detail, and not 101, which is the enrolment fee of
    // month 2. Month 4 gives that month's own detail, 103.
    for (const auto& [mes, folio] : {std::pair{2, "102"}, std::pair{4, "103"}}) {
        CreaTablaInformeMatrProxAgno(sel("Antiguos", "Matriculados", mes), *cn);
        EXPECT_EQ(filas(*cn, "CI_ALU", {"folio_matricula"}).at("11111111-1"), folio) << "month " << mes;
    }
}

TEST_F(InformeMatriculasTest, LosPostulantesWebYDeOficinaConSuAvance)
{
    // The date is typed text, day first, and runs backwards: number 1 becomes 29-10-2025 and
    // number 8 becomes 22-10-2025. Numbers must stay below 30 for the day to be valid.
    auto web = [this](int numero, const char* rut, const char* paterno, const char* curso, int oficina = 0,
                      int renuncia = 0) {
        ejecuta("INSERT INTO postulante_web (numero, rut_pos, nombres_pos, ape_pat_pos, ape_mat_pos, curso_pos, fecha, "
                "anio, rut_apo, telefono, oficina, renuncia, origen) VALUES (?, ?, 'ANA', ?, 'PAZ', ?, ?, 2026, "
                "'10000001-9', '5551', ?, ?, 'Feria')",
                {numero, QString::fromLatin1(rut), QString::fromLatin1(paterno), QString::fromLatin1(curso),
                 QStringLiteral("%1-10-2025").arg(30 - numero, 2, 10, QLatin1Char('0')), oficina, renuncia});
    };
    // Enrolled, tested: the enrolment's course replaces the one typed.
    web(1, "77777777-7", "MORA", "KINDER");
    postulante("77777777-7", "MORA", "996", 1);
    // The evaluation hour and the result 6 are what the expected row shows as test assigned "SI"
    // and mark "6".
    ejecuta("INSERT INTO postulaciones (ci_alu, anno_pos_alu, fec_pos, vii_hor_eval, viii_res_eval) VALUES "
            "('77777777-7', 2026, '2025-09-01', '2025-09-10 10:00:00', 6)");
    matricula("77777777-7", 2026, "996", 1, "10000001-9", "NO");
    ejecuta("INSERT INTO fnza_detalle_mensualidad (folio_dtll, run_alu, concepto, mes, agno, monto_tot_cuota) "
            "VALUES (900, '77777777-7', 'ct00', 2, 2026, 100000)");
    // Without RUN, one row per name; namesakes with their RUNs, one each.
    web(2, "", "PEREZ", "1 BASICO");
    // Both rows are keyed "SIN RUN", so if they were not merged by name the duplicate check in
    // filas would fail.
    web(3, "", "PEREZ", "1 BASICO");
    web(4, "88888888-8", "LUNA", "2 BASICO");
    web(5, "99999999-9", "LUNA", "2 BASICO", 1);
    web(6, "88888888-8", "LUNA", "2 BASICO");  // the same RUN again
    // Follow-ups of 2025: one renounced last; one renounced and then took it back; one before 2015.
    web(7, "12121212-1", "ROCA", "3 BASICO");
    web(8, "13131313-1", "RIOS", "3 BASICO");
    ejecuta("INSERT INTO postulante_web_seguimiento (rut_pos, fecha, hora, renuncia) VALUES "
            "('12121212-1', '01/10/2025', '09:00', 0), ('12121212-1', '02/10/2025', '09:00', 1), "
            "('13131313-1', '01/10/2025', '09:00', 1), ('13131313-1', '02/10/2025', '09:00', 0), "
            "('88888888-8', '02/10/2014', '09:00', 1)");
    // Office applicants: one enrolled, one not.
    postulante("14141414-1", "OFIC", "110", 2);
    ejecuta("INSERT INTO postulaciones (ci_alu, anno_pos_alu, fec_pos) VALUES ('14141414-1', 2026, '2025-08-01'), "
            "('15151515-1', 2026, '2025-08-02')");
    matricula("14141414-1", 2026, "110", 2, "10000002-7");
    postulante("15151515-1", "OTRO", "310", 1);
    // This applicant has no enrolment, and so no guardian link by year; the guardian is attached
    // through the registration table instead.
    ejecuta("INSERT INTO apo_x_ins (ci_alu, rut_apo) VALUES ('15151515-1', '10000003-5')");

    auto cn = db.openAnother();
    // The registration date is reduced to "f" or "-", since what matters is whether there is one:
    // the office applicants have it, the web ones do not.
    const QStringList cols = {"vigente", "nombre", "curso_pos", "postulado", "inscrito", "prueba_asignada", "nota",
                              "matriculado", "oficina", "nivel", "ordenar", "IF(fec_ins IS NULL, '-', 'f')"};
    CreaTablaInformeMatrProxAgno(sel("Nuevos", "Postulados"), *cn);
    // The last two numbers before the date mark follow the course: B1, B2 and B3 sort as 4, 5 and
    // 6, and M1 as 12. For the office applicants the applied mark is NULL, hence "-".
    const std::map<QString, QString> construida = {
        {"77777777-7", "SI|MORA PAZ ANA|PREKINDER|SI|SI|SI|6|SI|WEB|1P|2|-"},
        {"SIN RUN", "SI|PEREZ PAZ ANA|1 BASICO|SI|NO|NO||NO|WEB|B1|4|-"},
        {"88888888-8", "SI|LUNA PAZ ANA|2 BASICO|SI|NO|NO||NO|WEB|B2|5|-"},
        {"99999999-9", "SI|LUNA PAZ ANA|2 BASICO|SI|NO|NO||NO|OFICINA|B2|5|-"},
        // Any renunciation of 2025 makes the build's row not current.
        {"12121212-1", "NO|ROCA PAZ ANA|3 BASICO|SI|NO|NO||NO|WEB|B3|6|-"},
        {"13131313-1", "NO|RIOS PAZ ANA|3 BASICO|SI|NO|NO||NO|WEB|B3|6|-"},
        {"14141414-1", "SI|OFIC PAZ LUCAS|2 BASICO|-|SI|NO||SI|OFICINA|B2|5|f"},
        {"15151515-1", "SI|OTRO PAZ LUCAS|1 MEDIO|-|SI|NO||NO|OFICINA|M1|12|f"},
    };
    EXPECT_EQ(filas(*cn, "run", cols), construida);
    // New: no active course of 2025 (an inactive one does not count), with the enrolment fee's detail.
    EXPECT_EQ(cn->scalar("SELECT GROUP_CONCAT(ci_alu, ':', curso ORDER BY `ROW_NUMBER`) FROM temp_nuevos").toString(),
              "44444444-4:4 BASICO,77777777-7:PREKINDER");

    // The report: the latest follow-up of 2025 decides; the web origin in capitals.
    const InformeMatriculas inf = PreparaInformeMatriculas(sel("Nuevos", "Postulados"), *cn);
    EXPECT_EQ(inf.plantilla, "reporte_matriculas_postulados.rpt");
    EXPECT_EQ(inf.titulo, "Alumnos Nuevos Postulados para el 2026");
    const auto f = filas(*cn, "run", {"vigente", "oficina", "nombre"});
    // at() throws if the RUN is missing, so a lost row ends the test as a failure instead of
    // comparing an empty text.
    EXPECT_EQ(f.at("12121212-1"), "NO|FERIA|ROCA PAZ ANA");
    EXPECT_EQ(f.at("13131313-1"), "SI|FERIA|RIOS PAZ ANA");
    EXPECT_EQ(f.at("88888888-8"), "SI|FERIA|LUNA PAZ ANA") << "a follow-up before 2015 is ignored";
    EXPECT_EQ(f.at("14141414-1"), "SI|OFICINA|OFIC PAZ LUCAS");
}

TEST_F(InformeMatriculasTest, LosNuevosMatriculadosYLosCursosEscritosEnLaWeb)
{
    postulante("77777777-7", "MORA", "996", 1);
    matricula("77777777-7", 2026, "996", 1, "10000001-9");
    detalle(900, "77777777-7", "ct00", 2, 2026, 100000, 0);
    detalle(901, "77777777-7", "esco", 3, 2026, 90000, 0);
    recibo(9, 800, "77777777-7", "aprb", {{900, 100000}}, "2026-02-28");
    auto cn = db.openAnother();
    InformeMatriculas inf = PreparaInformeMatriculas(sel("Nuevos", "Matriculados"), *cn);
    EXPECT_EQ(inf.plantilla, "alumnos_nuevos_matriculados.rpt");
    // The title already carries the school's name, as the next check shows.
    EXPECT_FALSE(inf.conColegio);
    EXPECT_EQ(inf.titulo, "ALUMNOS NUEVOS MATRICULADOS 2026 COLEGIO BRISA");
    // Students with an active course of 2025 are not new; an inactive one does not count.
    EXPECT_EQ(cn->scalar("SELECT GROUP_CONCAT(CONCAT_WS('/', `ROW_NUMBER`, ci_alu, curso, folio_dtll, folio_boleta_fisico) "
                         "ORDER BY `ROW_NUMBER` SEPARATOR ',') FROM temp_mat_nuevos").toString(),
              "1/44444444-4/4 Basico/107,2/77777777-7/PreKinder/900/800");
    // The establishment of the March rule takes the March detail.
    ejecuta("UPDATE establecimientos SET nom_est = 'CENTRO EDUCACIONAL ARDESSA COLLEGE'");
    inf = PreparaInformeMatriculas(sel("Nuevos", "Matriculados"), *cn);
    // Reads as RUN 77777777-7 followed by folio 901, the March detail, in place of 900.
    // GROUP_CONCAT drops rows where a part is NULL, so 44444444-4, which has no March detail,
    // cannot show up here.
    EXPECT_EQ(cn->scalar("SELECT GROUP_CONCAT(ci_alu, folio_dtll) FROM temp_mat_nuevos").toString(), "77777777-7901");

    // The leading space decides: " Pre Kinder" is rewritten, while row 4, the same words without
    // it, must come out unchanged.
    ejecuta("INSERT INTO postulante_web (numero, curso_pos, anio) VALUES (1, ' Pre Kinder', 2026), (2, '3º Básico', 2026), "
            "(3, '4º Medio', 2026), (4, 'Pre Kinder', 2026), (5, ' Parvularia', 2026)");
    NormalizaCursosWeb(*cn);
    EXPECT_EQ(cn->scalar("SELECT GROUP_CONCAT(curso_pos ORDER BY numero SEPARATOR '|') FROM postulante_web").toString(),
              "PREKINDER|3 BASICO|4 MEDIO|Pre Kinder|KINDER");
}

TEST_F(InformeMatriculasTest, ElAnnoDePartidaNoOfrecePostuladosYCadaPuestoLeeSuPropiaTabla)
{
    // The list runs downwards, from the year after the working one to the starting year, both ends
    // included.
    EXPECT_EQ(AgnosInformeMatriculas(2026, 2011).front(), "2027");
    EXPECT_EQ(AgnosInformeMatriculas(2026, 2011).back(), "2011");
    EXPECT_EQ(EstadosInformeMatriculas("Nuevos", "2011", 2011), QStringList{"Matriculados"});
    EXPECT_EQ(EstadosInformeMatriculas("Nuevos", "2012", 2011), (QStringList{"Matriculados", "Postulados"}));
    EXPECT_EQ(EstadosInformeMatriculas("Antiguos", "2012", 2011),
              (QStringList{"Matriculados", "No Matriculados", "Todos"}));
    EXPECT_TRUE(EstadosInformeMatriculas("", "2012", 2011).isEmpty());
    auto a = db.openAnother();
    // An empty group gives an empty list of states above, but here it must be refused with an
    // exception. The same connection is then used for a valid build.
    EXPECT_THROW(CreaTablaInformeMatrProxAgno(sel("", "Todos"), *a), std::invalid_argument);

    auto b = db.openAnother();
    // Each task has a connection of its own and builds a different selection. The counts are read
    // after both have finished, so a shared table would show the same number on both sides.
    std::vector<std::function<void()>> tareas{[&] { CreaTablaInformeMatrProxAgno(sel("Antiguos", "Todos"), *a); },
                                              [&] { CreaTablaInformeMatrProxAgno(sel("Antiguos", "No Matriculados"), *b); }};
    EXPECT_TRUE(test::aLaVez(tareas).isEmpty());
    // The six students of 2025 less the withdrawn one; the other workstation keeps just
    // 33333333-3.
    EXPECT_EQ(filas(*a, "CI_ALU", {"deuda"}).size(), 5u);
    EXPECT_EQ(filas(*b, "CI_ALU", {"deuda"}).size(), 1u);
    // The export reads this workstation's build: debts of at least the amount, none without a debt.
    const common::ListaLibro todos = ListaExportacionMatriculas("Todos", 0, *a);
    // ASSERT stops the test here if the count is wrong, since the next lines index up to position
    // 14.
    ASSERT_EQ(todos.columnas.size(), 17u);
    EXPECT_EQ(todos.columnas[4].titulo, "Letra");
    EXPECT_EQ(todos.columnas[14].titulo, "Matriculado");
    EXPECT_EQ(todos.filas.size(), 4u) << "the credit balance is below 0 until the report sets it to 0";
    // The limit itself is included: the debts are 50000, -20000 and three zeros, so -20000 lets
    // all five through, 0 lets four and 50001 none.
    EXPECT_EQ(ListaExportacionMatriculas("Todos", -20000, *a).filas.size(), 5u);
    EXPECT_EQ(ListaExportacionMatriculas("Todos", 50001, *a).filas.size(), 0u);
    EXPECT_EQ(ListaExportacionMatriculas("No Matriculados", -100000, *b).columnas.size(), 15u);
}

}  // namespace
}  // namespace kalmeo::students
