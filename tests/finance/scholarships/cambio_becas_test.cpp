/*
 * Runs CambiaTipoBeca on the test database: alumno() lays down a student, the change is asked for,
 * and the outcome is read back through marcas() and the audit log. The tests go from changes that
 * succeed, through refusals, to statements made to fail halfway. A student's 2025 marks start at
 * "SI 100 SI,SI,SI", so a change that reached beyond its year would show there. Audit rows are
 * counted over the whole log, so one too many fails just as one missing does.
 */
#include "finance/scholarships/cambio_becas.h"

#include "finance/scholarships/becas_fixture.h"
#include "testkit/falla_sentencia.h"

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

class CambioTipoBeca : public test::CambioBecasTest {};

TEST_F(CambioTipoBeca, MarksTheEnrolmentAndEveryFeeDetailOfTheYearWithTheShareHeld)
{
    struct Caso {
        const char *indBeca, *indMbeca, *tercio;
        ClaseBeca elegido;
        const char* esperado;  // marcas() of 2026 after the change
        const char* detalle;   // of the audit row
    };
    // The share is read from the stored flags: ind_mbeca at 1 gives 50, and ind_beca alone gives
    // 100. An empty tercio, as in the second case, counts as the socioeconomic kind. The way back
    // to that kind stores 0 as the percentage, while the audit text still names the 100% held.
    const Caso casos[] = {
        {"0", "1", "NO", ClaseBeca::LibreDisponibilidad, "SI 50 SI,SI,SI",
         "De Beca Socioeconomica a Beca Libre Disponibilidad (beca 50%), año 2026"},
        {"1", "0", "", ClaseBeca::LibreDisponibilidad, "SI 100 SI,SI,SI",
         "De Beca Socioeconomica a Beca Libre Disponibilidad (beca 100%), año 2026"},
        {"1", "1", "NO", ClaseBeca::LibreDisponibilidad, "SI 50 SI,SI,SI",  // the half share first
         "De Beca Socioeconomica a Beca Libre Disponibilidad (beca 50%), año 2026"},
        {"1", "0", "SI", ClaseBeca::Socioeconomica, "NO 0 NO,NO,NO",
         "De Beca Libre Disponibilidad a Beca Socioeconomica (beca 100%), año 2026"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(n);
        // Each case has a student of its own: n at 0 gives 20000000-1, the next 20000001-1. The
        // increment comes after the trace line, so a failure names the index of its own case.
        const QString rut = QStringLiteral("2000000%1-1").arg(n++);
        alumno(rut, "PEREZ", "JUAN", c.indBeca, c.indMbeca, c.tercio);
        const ResultadoCambioBeca r = CambiaTipoBeca({rut, 2026, c.elegido, std::nullopt}, cn);
        EXPECT_TRUE(r.cambiado);
        EXPECT_EQ(r.aviso.text, "La Beca fue cambiada satisfactoriamente");
        EXPECT_EQ(marcas(rut, 2026), c.esperado);
        EXPECT_EQ(marcas(rut, 2025), "SI 100 SI,SI,SI");  // another year keeps its marks
        // One audit row, on the student and guardian, naming both kinds.
        EXPECT_EQ(texto("SELECT CONCAT_WS('|', ci_alu, run_apo, accion, accion_detalle, login_usuario, folio_inicial) "
                        "FROM fnza_historico_log ORDER BY id DESC LIMIT 1"),
                  QStringLiteral("%1|A%1|Cambio de Becas|%2|CAJA1|0").arg(rut, QString::fromUtf8(c.detalle)));
    }
    EXPECT_EQ(auditorias(), 4);
}

TEST_F(CambioTipoBeca, RefusesWithoutTheBenefitOrAnEnrolmentOfTheYearAndWritesNothing)
{
    alumno("20000001-1", "PEREZ", "JUAN", "0", "0", "NO");
    // The blanks around the RUT must not hide the enrolment: the notice expected is that of the
    // missing benefit, not that of a missing enrolment.
    const ResultadoCambioBeca sinBeneficio =
        CambiaTipoBeca({" 20000001-1 ", 2026, ClaseBeca::LibreDisponibilidad, std::nullopt}, cn);
    EXPECT_FALSE(sinBeneficio.cambiado);
    EXPECT_EQ(sinBeneficio.aviso.text, "No se puede cambiar la beca, porque el alumno no cuenta con este beneficio");
    EXPECT_EQ(marcas("20000001-1", 2026), "NO 0 NO,NO,NO");

    // A RUT typed by hand, half typed, or of a student enrolled only another year.
    for (const char* rut : {"20000001", "", "19999999-9"}) {
        const ResultadoCambioBeca r = CambiaTipoBeca({rut, 2026, ClaseBeca::LibreDisponibilidad, std::nullopt}, cn);
        EXPECT_FALSE(r.cambiado);
        EXPECT_FALSE(r.actual);
        EXPECT_TRUE(r.aviso.text.contains("no tiene matrícula del año 2026")) << r.aviso.text.toStdString();
    }
    // Now the student keeps an enrolment of 2025 alone, which must not stand in for that of 2026.
    cn.execute("DELETE FROM matriculas WHERE anno_mat = 2026");
    EXPECT_TRUE(CambiaTipoBeca({"20000001-1", 2026, ClaseBeca::Socioeconomica, std::nullopt}, cn)
                    .aviso.text.contains("año 2026"));
    EXPECT_EQ(marcas("20000001-1", 2025), "SI 100 SI,SI,SI");
    EXPECT_EQ(auditorias(), 0);
}

TEST_F(CambioTipoBeca, ADeadlockRunsTheChangeAgainWholeAndAnyOtherFailureLeavesNothing)
{
    alumno("20000001-1", "PEREZ", "JUAN", "0", "1", "NO");
    {
        // The audit row loses to another session once: the whole change runs again, once written.
        test::FallaSentencia f(cn, 1, [](const QString& sql) { return sql.contains("fnza_historico_log"); },
                               platform::DbError::fromDriver(QStringLiteral("40001"), 1213,
                                                             QStringLiteral("Deadlock found when trying to get lock"), {}));
        const ResultadoCambioBeca r =
            CambiaTipoBeca({"20000001-1", 2026, ClaseBeca::LibreDisponibilidad, std::nullopt}, cn);
        // Without this check the test would also pass if no statement had matched and the retry
        // had never been exercised.
        EXPECT_TRUE(f.fallo());
        EXPECT_TRUE(r.cambiado);
    }
    EXPECT_EQ(marcas("20000001-1", 2026), "SI 50 SI,SI,SI");
    EXPECT_EQ(auditorias(), 1);

    // A failure at any statement of the change back leaves the kind, the details and the log as
    // they were.
    const int sentencias = test::enCadaSentencia(
        cn,
        [&] { CambiaTipoBeca({"20000001-1", 2026, ClaseBeca::Socioeconomica, std::nullopt}, cn); },
        [&](int) {
            EXPECT_EQ(marcas("20000001-1", 2026), "SI 50 SI,SI,SI");
            EXPECT_EQ(auditorias(), 1);
        });
    // A floor on the statements tried, so that the checks above cannot pass by hardly running.
    EXPECT_GE(sentencias, 5);
}

}  // namespace
