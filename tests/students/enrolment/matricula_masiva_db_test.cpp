#include "students/enrolment/matricula_masiva.h"

#include "common/ajustes_protegidos.h"
#include "data/bloqueos.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/mensualidades.h"
#include "students/admissions/reservas.h"
#include "students/enrolment/reinscripcion.h"
#include "testkit/corrida_ajena.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"

using namespace kalmeo;
using namespace kalmeo::students;

namespace {

TEST(NivelSiguienteMasivo, EachLevelMovesAsTheTableSays)
{
    const struct {
        const char* ens;
        int gra;
        const char* sigEns;
        int sigGra;
        const char* bitacora;
    } casos[] = {
        {"996", 2, "010", 1, "El alumno fue procesado en 1º K, para el período 2026"},
        {"010", 1, "110", 1, "El alumno fue procesado en 1º EB, para el período 2026"},
        {"110", 8, "310", 1, "El alumno fue procesado en 1º EM, para el período 2026"},
        {"110", 3, "110", 4, "El alumno fue procesado en 4º EB, para el período 2026"},
        {"310", 3, "310", 4, "El alumno fue procesado en 4º EM, para el período 2026"},
        {"310", 4, "310", 4, "El alumno fue procesado en 4º EM, para el período 2026"},
        {"111", 1, "111", 2, "El alumno fue procesado en 2º , para el período 2026"},
    };
    for (const auto& c : casos) {
        const NivelSiguiente n = NivelSiguienteMasivo(QString::fromLatin1(c.ens), c.gra);
        EXPECT_EQ(n.codEns, c.sigEns) << c.ens << " " << c.gra;
        EXPECT_EQ(n.numGra, c.sigGra) << c.ens << " " << c.gra;
        EXPECT_EQ(TextoBitacoraMasiva(n, 2026), c.bitacora);
    }
}

// A campus in 2025 whose students are re-enrolled for 2026, with the 2026 fee schedule of the levels
// they move to and guardian G1 of two of them.
class MatriculaMasivaTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
                   "cuota_cero, cuota_cero_d, matricula) VALUES "
                   "('QRB001', '1103', 2026, 100000, 100000, 15, 10, 200000, 200000, 150000), "
                   "('QRB001', '1105', 2026, 100000, 100000, 15, 10, 200000, 200000, 150000)");
        cn.execute("INSERT INTO apoderados (rut_apo, cod_conv) VALUES ('G1', 'N')");
    }
    void alumno(const QString& ci, const QString& curso, int reserva, const QString& apo, const QString& beca = "0",
                const QString& mbeca = "0", bool enCurso = true)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, fec_nacalu) VALUES (?, 'ROJAS', '2015-05-01')", {ci});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, cod_jor, activo_alu, fec_mat, fec_retiro, "
                   "reserva, ind_beca, ind_mbeca) VALUES (?, 2025, ?, ?, '1', 'SI', '2025-01-10', '1111-11-11', ?, ?, ?)",
                   {ci, curso.left(3), curso.mid(3).toInt(), reserva, beca, mbeca});
        if (enCurso)
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, 2025, ?, ?, 'A', 'SI')",
                       {ci, curso.left(3), curso.mid(3).toInt()});
        if (!apo.isEmpty())
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) VALUES (?, ?, 'MADRE', 2025)", {ci, apo});
    }
    QString matricula2026(const QString& ci)
    {
        return texto("SELECT CONCAT_WS(' ', cod_ens, num_gra, activo_alu, num_mat, fec_mat, ind_beca, ind_mbeca, ind_cup) "
                     "FROM matriculas WHERE ci_alu = ? AND anno_mat = 2026",
                     {ci});
    }
    // The rows a student has for 2026: enrolment, link, plan details, audit lines.
    QString huella(const QString& ci)
    {
        return texto("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM matriculas WHERE ci_alu = ? AND anno_mat = 2026), "
                     "(SELECT COUNT(*) FROM apo_x_alu WHERE ci_alu = ? AND agno = 2026), "
                     "(SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = 2026), "
                     "(SELECT COUNT(*) FROM hist_vitacora_alumno WHERE ci_alu = ?))",
                     {ci, ci, ci, ci});
    }
    std::vector<QString> ruts(const std::vector<AlumnoMasivo>& v)
    {
        std::vector<QString> r;
        for (const AlumnoMasivo& a : v)
            r.push_back(a.ciAlu + QLatin1Char(' ') + a.siguiente.codEns + QLatin1Char(' ') + QString::number(a.siguiente.numGra) +
                        QLatin1Char(' ') + QString::number(a.indBeca) + QString::number(a.indMbeca) + QString::number(a.indCup));
        return r;
    }
};

TEST_F(MatriculaMasivaTest, DeadlineAndStartCodeRefuseBeforeAnything)
{
    const QDate plazo(2025, 12, 15);
    EXPECT_TRUE(RevisaPlazoMasivo(2025, plazo, cn).value_or("").contains("GEN_RES_MAT_READY"));
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('GEN_RES_MAT_READY', 'pronto', '2025')");
    EXPECT_TRUE(RevisaPlazoMasivo(2025, plazo, cn).value_or("").contains("no es una fecha"));
    cn.execute("UPDATE cfg SET valor = '2025-12-15' WHERE param = 'GEN_RES_MAT_READY'");
    EXPECT_FALSE(RevisaPlazoMasivo(2025, plazo, cn));
    EXPECT_EQ(RevisaPlazoMasivo(2025, plazo.addDays(1), cn).value_or(""),
              "No se puede ejecutar el proceso de matriculas masivas, el plazo termino el 2025-12-15");

    common::AjustesAccesos ajustes;
    common::setAjustesAccesosParaPruebas(&ajustes);
    EXPECT_TRUE(RevisaClaveMasiva("").value_or("").contains("ClaveMatriculaMasiva"));
    ajustes.ClaveMatriculaMasiva = common::hashCodigoAcceso("Inicio-2026");
    common::setAjustesAccesosParaPruebas(&ajustes);
    EXPECT_EQ(RevisaClaveMasiva("inicio-2026").value_or(""), "Clave Errónea");
    EXPECT_EQ(RevisaClaveMasiva("").value_or(""), "Clave Errónea");
    EXPECT_FALSE(RevisaClaveMasiva("Inicio-2026"));
    common::setAjustesAccesosParaPruebas(nullptr);
}

TEST_F(MatriculaMasivaTest, SelectionsTakeLevelsAndFlagsInOneStatement)
{
    alumno("PK", "9962", 0, "G1");
    alumno("KI", "0101", 0, "G1");
    alumno("B8", "1108", 0, "G1", "0", "1");
    alumno("M3", "3103", 0, "G1", "1");
    alumno("M4", "3104", 0, "G1");       // last year without a reservation: out
    alumno("M4R", "3104", 1, "G1");      // with one: 4th again
    alumno("REN", "1103", 2, "G1");      // renounced: out
    alumno("SC", "1103", 1, "G1", "0", "0", false);  // no course place: out of "all", in "reservations"
    alumno("PG", "1111", 0, "G1");
    alumno("YA", "1102", 1, "G1");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES "
               "('YA', 2026, '110', 3, 'SI', '2025-11-01')");
    // A student has one application; PG's is of another year and grants nothing for 2026.
    cn.execute("INSERT INTO becas_fichas (ci_alumno, agno, asignada) VALUES ('M4R', 2026, 50), ('SC', 2026, 100), "
               "('PG', 2025, 50)");

    EXPECT_EQ(ruts(SeleccionaMasivos(SeleccionMasiva::TodosMenosRenuncia, 2025, cn)),
              std::vector<QString>({"KI 110 1 001", "B8 310 1 010", "PG 111 2 001", "M3 310 4 100", "M4R 310 4 001",
                                    "PK 010 1 001"}));
    EXPECT_EQ(ruts(SeleccionaMasivos(SeleccionMasiva::ConReservas, 2025, cn)),
              std::vector<QString>({"SC 110 4 100", "M4R 310 4 011"}));
}

TEST_F(MatriculaMasivaTest, EachStudentIsOneTransactionAndAFailingOneIsListed)
{
    alumno("A1", "1102", 1, "G1");
    alumno("A2", "1104", 1, "G1");
    alumno("SINAPO", "1102", 1, "");
    alumno("SINPLAN", "1106", 1, "G1");  // no 2026 schedule of 7th grade
    cn.execute("INSERT INTO becas_fichas (ci_alumno, agno, asignada) VALUES ('A2', 2026, 50)");
    // An inactive 2026 row with an assigned number is taken and updated in place; the place its
    // enrolment once took went back at its withdrawal, and the run's enrolment takes none.
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, num_mat, fec_mat, usuario_ingreso, "
               "vacante_tomada) VALUES ('A1', 2026, '110', 9, 'NO', '00123', '2025-10-01', 'SECRE', 1)");

    std::vector<qint64> avance;
    AvanceMasivo a;
    a.alumno = [&](qint64 i, qint64 n) { avance.push_back(i * 100 + n); };
    const ResultadoMasivo r = CorreMatriculaMasiva(SeleccionMasiva::ConReservas, 2025, a, cn);
    EXPECT_FALSE(r.corridaEnCurso);
    EXPECT_EQ(r.seleccionados, 4);
    EXPECT_EQ(r.procesados, 2);
    ASSERT_EQ(r.fallidos.size(), 2u);
    EXPECT_EQ(r.fallidos[0].ciAlu, "SINAPO");
    EXPECT_EQ(r.fallidos[0].motivo, "No tiene apoderado en 2025");
    EXPECT_EQ(r.fallidos[1].ciAlu, "SINPLAN");
    EXPECT_EQ(avance, std::vector<qint64>({104, 204, 304, 404}));

    EXPECT_EQ(matricula2026("A1"), "110 3 SI 00123 2025-12-31 0 0 1");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', usuario_ingreso, vacante_tomada) FROM matriculas WHERE ci_alu = 'A1' "
                    "AND anno_mat = 2026"),
              "SECRE 0");
    EXPECT_EQ(matricula2026("A2"), "110 5 SI 00000 2025-12-31 0 1 1");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', rut_apo, parent_apo) FROM apo_x_alu WHERE ci_alu = 'A2' AND agno = 2026"), "G1 MADRE");
    EXPECT_EQ(huella("A2"), "1 1 11 1");
    EXPECT_EQ(huella("SINAPO"), "0 0 0 0");
    EXPECT_EQ(huella("SINPLAN"), "0 0 0 0");
    // The accounting side's copy of each enrolment written, as the one-by-one re-enrolment takes it.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', ci_alu, num_gra, fec_mat) ORDER BY ci_alu) FROM "
                    "matriculas_contabilidad WHERE anno_mat = 2026"),
              "A1 3 2025-12-31,A2 5 2025-12-31");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(ci_alu ORDER BY ci_alu) FROM apo_x_alu_contabilidad WHERE agno = 2026"), "A1,A2");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', AGNO_PROCESADO, NUM_REG_PROCESADOS, LOGIN_USUARIO) FROM "
                    "fnza_log_proceso_matricula_masiva"),
              "2026 4 CAJA1");

    // A second run finds nobody new but the failed ones, and logs itself.
    const ResultadoMasivo otra = CorreMatriculaMasiva(SeleccionMasiva::ConReservas, 2025, {}, cn);
    EXPECT_EQ(otra.seleccionados, 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_log_proceso_matricula_masiva"), 2);
}

TEST_F(MatriculaMasivaTest, ASecondWorkstationIsRefusedWhileARunHoldsTheLock)
{
    alumno("A1", "1102", 1, "G1");
    auto otra = db.openAnother();
    data::CandadoCorrida enCurso(QStringLiteral("matricula_masiva"), *otra);
    ASSERT_TRUE(enCurso.tomado());
    const ResultadoMasivo r = CorreMatriculaMasiva(SeleccionMasiva::ConReservas, 2025, {}, cn);
    EXPECT_TRUE(r.corridaEnCurso);
    EXPECT_TRUE(r.quienLoTiene.startsWith(QStringLiteral("Lo está ejecutando "))) << qPrintable(r.quienLoTiene);
    EXPECT_EQ(huella("A1"), "0 0 0 0");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_log_proceso_matricula_masiva"), 0);
}

// A run whose claim another workstation took over while it was between two students stops there
// with the message: the student it enrolled stays enrolled whole, the other is untouched and the run
// is not logged; a later run enrols the one left.
TEST_F(MatriculaMasivaTest, ARunWhoseClaimWasTakenOverStopsBetweenStudentsKeepingThoseDone)
{
    alumno("A1", "1102", 1, "G1");
    alumno("A2", "1104", 1, "G1");
    test::PlazoCortoCorridas corto;
    auto otra = db.openAnother();
    std::unique_ptr<data::CandadoCorrida> ajena;
    AvanceMasivo avance;
    avance.alumno = [&](qint64 hecho, qint64) {
        if (hecho == 1 && !ajena)
            ajena = test::TomaCorridaAjena(QStringLiteral("matricula_masiva"), *otra);
    };
    try {
        CorreMatriculaMasiva(SeleccionMasiva::ConReservas, 2025, avance, cn);
        ADD_FAILURE() << "the run went on after losing its claim";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), data::CandadoCorrida::perdido());
    }
    ASSERT_TRUE(ajena);
    const QStringList huellas = {huella("A1"), huella("A2")};
    EXPECT_EQ(huellas.count("1 1 11 1"), 1) << qPrintable(huellas.join(" / "));
    EXPECT_EQ(huellas.count("0 0 0 0"), 1) << qPrintable(huellas.join(" / "));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_log_proceso_matricula_masiva"), 0);

    ajena.reset();
    const ResultadoMasivo resto = CorreMatriculaMasiva(SeleccionMasiva::ConReservas, 2025, {}, cn);
    EXPECT_EQ(resto.seleccionados, 1);
    EXPECT_EQ(resto.procesados, 1);
    EXPECT_EQ(huella("A1"), "1 1 11 1");
    EXPECT_EQ(huella("A2"), "1 1 11 1");
}

// Between the run's selection and its turn at the second student, another workstation saves him:
// re-enrolled one by one (a repeater staying in 4th, half scholarship, coupon book, dated 20/11) or
// renounced. The run, choosing him again under lock, leaves him as that save left him and names
// him; the first student is enrolled as usual. Under both selections.
TEST_F(MatriculaMasivaTest, AStudentSavedElsewhereDuringTheRunIsLeftAsSavedAndNamed)
{
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
               "cuota_cero, cuota_cero_d, matricula) VALUES ('QRB001', '1104', 2026, 100000, 100000, 15, 10, 200000, "
               "200000, 150000)");
    const struct {
        SeleccionMasiva seleccion;
        bool renuncia;
        const char* motivo;
    } casos[] = {
        {SeleccionMasiva::ConReservas, false, "Otro equipo lo matriculó para 2026"},
        {SeleccionMasiva::ConReservas, true, "Renunció a su matrícula para 2026"},
        {SeleccionMasiva::TodosMenosRenuncia, false, "Otro equipo lo matriculó para 2026"},
        {SeleccionMasiva::TodosMenosRenuncia, true, "Renunció a su matrícula para 2026"},
    };
    auto otra = db.openAnother();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.motivo) + (c.seleccion == SeleccionMasiva::ConReservas ? " (reservas)" : " (todos)"));
        for (const char* tabla : {"postulantes", "matriculas", "alu_x_cur", "apo_x_alu", "fnza_mensualidad",
                                  "fnza_detalle_mensualidad", "hist_reservas"})
            cn.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        alumno("A1", "1102", 1, "G1");
        alumno("R", "1104", 1, "G1");
        QString guardado, plan;
        auto planDe = [&](const QString& ci) {
            return texto("SELECT GROUP_CONCAT(CONCAT_WS(':', concepto, monto_exen_bca, monto_tot_cuota) ORDER BY concepto) "
                         "FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = 2026",
                         {ci});
        };
        AvanceMasivo avance;
        avance.alumno = [&](qint64 hecho, qint64) {
            if (hecho != 1)
                return;
            if (c.renuncia) {
                FilaReserva f;
                f.ciAlu = f.nombre = QStringLiteral("R");
                f.fecMat = QDate(2025, 1, 10);
                ASSERT_TRUE(GuardaReserva({f, "110", 4, 2025, "R", "se va"}, *otra).grabado);
                return;
            }
            SolicitudReinscripcion s;
            s.ciAlu = QStringLiteral("R");
            s.agno = 2025;
            s.codEns = QStringLiteral("110");
            s.numGra = 4;
            s.codJor = QStringLiteral("1");
            s.matricular = s.cargos = s.repite = true;
            s.fechaPanel = QDate(2025, 11, 20);
            s.pago = 1;  // coupon book
            s.beca = 2;  // half
            ASSERT_EQ(AseguraVinculoProximo(s.ciAlu, 2025, *otra), VinculoProximo::Copiado);
            const ResultadoReinscripcion r =
                GuardaReinscripcion(s, LeeEstadoReinscripcion(s.ciAlu, 2026, *otra), *otra);
            ASSERT_EQ(r.fin, ResultadoReinscripcion::Fin::Guardado);
            guardado = matricula2026("R");
            plan = planDe("R");
        };
        const ResultadoMasivo r = CorreMatriculaMasiva(c.seleccion, 2025, avance, cn);
        EXPECT_EQ(r.seleccionados, 2);
        EXPECT_EQ(r.procesados, 1);
        EXPECT_TRUE(r.fallidos.empty());
        EXPECT_EQ(r.omitidos.size(), 1u);
        const FallaMasiva omitido = r.omitidos.empty() ? FallaMasiva{} : r.omitidos.front();
        EXPECT_EQ(omitido.ciAlu, "R");
        EXPECT_TRUE(omitido.motivo.startsWith(QString::fromUtf8(c.motivo))) << qPrintable(omitido.motivo);
        EXPECT_EQ(matricula2026("A1"), "110 3 SI 00000 2025-12-31 0 0 1");
        if (c.renuncia) {
            EXPECT_EQ(numero("SELECT COUNT(*) FROM matriculas WHERE ci_alu = 'R' AND anno_mat = 2026"), 0);
            EXPECT_EQ(numero("SELECT COUNT(*) FROM apo_x_alu WHERE ci_alu = 'R' AND agno = 2026"), 0);
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = 'R' AND agno = 2026"), 0);
        } else {
            EXPECT_EQ(guardado, "110 4 SI 00000 2025-11-20 0 1 1");
            EXPECT_EQ(matricula2026("R"), guardado);
            EXPECT_EQ(planDe("R"), plan);
        }
    }
}

// D's enrolment fee paid 50,000 beyond its due (paid in full, its price lowered afterwards): C1 (due
// 30,000, below the excess) takes all its due, C2 the remaining 20,000; a sibling with a sibling
// exemption, another guardian's student and D itself take nothing.
TEST_F(MatriculaMasivaTest, ExcessOfAnEnrolmentFeeMovesToSiblingsUpToTheirDue)
{
    for (const char* ci : {"D", "C1", "C2", "H", "OTRO"})
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)",
                   {QString::fromLatin1(ci), QString::fromLatin1(ci) == QLatin1String("OTRO") ? "G2" : "G1"});
    const test::Folio d = detalle("D", "G1", "ct00", 2, 150000, "QRB001", 2026);
    ASSERT_TRUE(finance::abonar_detalle(d, common::Pesos(150000), QDate(2026, 1, 5), cn).valor);
    ASSERT_EQ(detalle("D", "G1", "ct00", 2, 100000, "QRB001", 2026), d);
    const test::Folio c1 = detalle("C1", "G1", "ct00", 2, 30000, "QRB001", 2026);
    const test::Folio c2 = detalle("C2", "G1", "ct00", 2, 100000, "QRB001", 2026);
    const test::Folio h = detalle("H", "G1", "ct00", 2, 100000, "QRB001", 2026);
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_hno = 1 WHERE folio_dtll = ?", {h});
    const test::Folio otro = detalle("OTRO", "G2", "ct00", 2, 100000, "QRB001", 2026);
    auto montos = [&](test::Folio f) {
        return texto("SELECT CONCAT_WS(' ', monto_exen_desc, monto_tot_cuota, monto_abono, estado_dtll) FROM "
                     "fnza_detalle_mensualidad WHERE folio_dtll = ?",
                     {f});
    };
    const QString antesH = montos(h), antesOtro = montos(otro);

    qint64 revisados = 0;
    EXPECT_EQ(TraspasaExcesosMatricula(2026, {}, &revisados, cn), 2);
    EXPECT_EQ(revisados, 1);
    EXPECT_EQ(montos(d), "-50000 150000 150000 clda");
    EXPECT_EQ(montos(c1), "30000 0 0 clda");
    EXPECT_EQ(montos(c2), "20000 80000 0 impg");
    EXPECT_EQ(montos(h), antesH);
    EXPECT_EQ(montos(otro), antesOtro);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'TRASPASO EXCESO MATRICULA'"), 2);
    // Nothing is left to move: a second check changes nothing.
    EXPECT_EQ(TraspasaExcesosMatricula(2026, {}, nullptr, cn), 0);
}

// What the run sends for each student besides his plan rebuild: his choice again under the
// applicant's lock with his rows of the next year locked and counted (one statement), the guardian
// link copied, the enrolment, the audit line and the accounting side's three copies.
constexpr int kSentenciasPropiasPorAlumno = 7;
// What his plan rebuild sends for a guardian of one student, whose plan it creates (see
// recalcula_cuota_test.cpp), within the student's transaction.
constexpr int kSentenciasReconstruccionPorAlumno = 4;

// The statements of a run cut by student: each student's from his applicant's lock to his last
// accounting copy, and of those the plan rebuild's (after his audit line, before his first copy).
struct SentenciasAlumno {
    int propias = 0, reconstruccion = 0;
};
std::vector<SentenciasAlumno> sentenciasPorAlumno(const QStringList& textos, int* deLaCorrida)
{
    std::vector<SentenciasAlumno> alumnos;
    enum { Fuera, Propia, Reconstruccion } donde = Fuera;
    *deLaCorrida = 0;
    for (const QString& t : textos) {
        if (t == "SELECT @@max_allowed_packet")
            continue;  // the connection's, asked once
        if (t.startsWith("(SELECT 'p', ci_alu") && t.contains("FROM postulantes WHERE ci_alu = ? FOR UPDATE")) {
            alumnos.emplace_back();
            donde = Propia;
        } else if (donde == Propia && t.startsWith("INSERT INTO hist_vitacora_alumno")) {
            ++alumnos.back().propias;
            donde = Reconstruccion;
            continue;
        } else if (donde == Reconstruccion && t.contains("_contabilidad")) {
            donde = Propia;
        }
        if (donde == Fuera)
            ++*deLaCorrida;
        else
            ++(donde == Propia ? alumnos.back().propias : alumnos.back().reconstruccion);
        if (t.startsWith("INSERT INTO fnza_detalle_mensualidad_contabilidad"))
            donde = Fuera;
    }
    return alumnos;
}

// A run of one reserved student and a run of three (each with his own guardian, so no plan is
// shared): each student costs the run the same statements of its own, and the run's own beyond
// its students are the same whatever their number.
TEST_F(MatriculaMasivaTest, EachStudentSendsTheSameStatementsWhateverTheRunsSize)
{
    cn.execute("INSERT INTO apoderados (rut_apo, cod_conv) VALUES ('G2', 'N'), ('G3', 'N'), ('G4', 'N')");
    alumno("A1", "1102", 1, "G1");
    // The session the run's claim borrows is made at the connection's first claim and kept: made
    // here, before the counts, as a workstation has it after its first run.
    { const platform::LentConnection antes = cn.lendAnother(); }
    std::vector<int> fijas;
    for (const QStringList& lote : {QStringList{"A1"}, QStringList{"B2", "B3", "B4"}}) {
        for (const QString& ci : lote)
            if (ci != "A1")
                alumno(ci, "1104", 1, "G" + ci.right(1));
        test::CuentaSentencias cuenta(&cn);
        const ResultadoMasivo r = CorreMatriculaMasiva(SeleccionMasiva::ConReservas, 2025, {}, cn);
        ASSERT_EQ(r.procesados, lote.size());
        int deLaCorrida = 0;
        const std::vector<SentenciasAlumno> alumnos = sentenciasPorAlumno(cuenta.textos(), &deLaCorrida);
        ASSERT_EQ(alumnos.size(), size_t(lote.size())) << qPrintable(cuenta.textos().join("\n"));
        for (const SentenciasAlumno& a : alumnos) {
            EXPECT_EQ(a.propias, kSentenciasPropiasPorAlumno) << qPrintable(cuenta.textos().join("\n"));
            EXPECT_EQ(a.reconstruccion, alumnos.front().reconstruccion) << "the plan rebuild of a student";
        }
        EXPECT_EQ(alumnos.front().reconstruccion, kSentenciasReconstruccionPorAlumno)
            << qPrintable(cuenta.textos().join("\n"));
        std::printf("students %lld: %d statements of the run, %d each of its own and %d each of the plan rebuild\n",
                    static_cast<long long>(lote.size()), deLaCorrida, alumnos.front().propias,
                    alumnos.front().reconstruccion);
        fijas.push_back(deLaCorrida);
        for (const QString& ci : lote)
            EXPECT_EQ(huella(ci), "1 1 11 1") << qPrintable(ci);
    }
    EXPECT_EQ(fijas[0], fijas[1]);
}

// A student whose next year already holds a link to another guardian, of a lower RUT than his
// guardian of this year: his plan is rebuilt for the lowest of the next year once his link is
// copied, and his guardian of this year gets none.
TEST_F(MatriculaMasivaTest, ThePlanGoesToTheLowestGuardianOfTheNextYear)
{
    cn.execute("INSERT INTO apoderados (rut_apo, cod_conv) VALUES ('G0', 'N')");
    alumno("A1", "1102", 1, "G1");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) VALUES ('A1', 'G0', 'PADRE', 2026)");
    const ResultadoMasivo r = CorreMatriculaMasiva(SeleccionMasiva::ConReservas, 2025, {}, cn);
    ASSERT_EQ(r.procesados, 1) << (r.fallidos.empty() ? "" : qPrintable(r.fallidos.front().motivo));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM apo_x_alu WHERE ci_alu = 'A1' AND agno = 2026"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad WHERE run_apo = 'G0' AND agno = 2026"), 11);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad WHERE run_apo = 'G1' AND agno = 2026"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = "
                     "d.folio_mens WHERE d.run_alu = 'A1' AND d.agno = 2026 AND m.run_apo = 'G0'"),
              11);
}

// A statement of the student's transaction refused (as a full disk refuses a write), each in turn:
// the student is left whole or untouched, never half written, and a student left untouched is
// listed as failed, never counted as done; a refusal after his commit keeps him whole.
TEST_F(MatriculaMasivaTest, AStatementRefusedAnywhereLeavesTheStudentWholeOrUntouched)
{
    alumno("A1", "1102", 1, "G1");
    std::optional<ResultadoMasivo> r;
    const int enviadas = test::enCadaSentencia(
        cn, [&] { r = CorreMatriculaMasiva(SeleccionMasiva::ConReservas, 2025, {}, cn); },
        [&](int cual) {
            SCOPED_TRACE(cual);
            const QString h = huella("A1");
            EXPECT_TRUE(h == "0 0 0 0" || h == "1 1 11 1") << qPrintable(h);
            EXPECT_EQ(numero("SELECT COUNT(*) FROM matriculas_contabilidad WHERE anno_mat = 2026"), h == "0 0 0 0" ? 0 : 1);
            EXPECT_EQ(numero("SELECT COUNT(*) FROM apo_x_alu_contabilidad WHERE agno = 2026"), h == "0 0 0 0" ? 0 : 1);
            if (r) {
                EXPECT_EQ(r->procesados, h == "0 0 0 0" ? 0 : 1);
                EXPECT_EQ(r->fallidos.size(), h == "0 0 0 0" ? 1u : 0u);
            }
        },
        [&] {
            r.reset();
            for (const char* borra : {"DELETE FROM matriculas WHERE anno_mat = 2026", "DELETE FROM apo_x_alu WHERE agno = 2026",
                                      "DELETE FROM fnza_detalle_mensualidad WHERE agno = 2026",
                                      "DELETE FROM fnza_mensualidad WHERE agno = 2026", "DELETE FROM hist_vitacora_alumno",
                                      "DELETE FROM matriculas_contabilidad", "DELETE FROM apo_x_alu_contabilidad",
                                      "DELETE FROM fnza_detalle_mensualidad_contabilidad"})
                cn.execute(borra);
        });
    EXPECT_GT(enviadas, kSentenciasPropiasPorAlumno);
    EXPECT_EQ(huella("A1"), "1 1 11 1");
}

}  // namespace
