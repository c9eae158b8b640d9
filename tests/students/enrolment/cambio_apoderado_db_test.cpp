// The save of a change of guardian on a real campus database, with the two families of the
// fixture, cheques and bills of exchange.

#include "students/enrolment/cambio_apoderado_fixture.h"

#include "finance/shared/bloqueo_libro.h"

#include <gtest/gtest.h>

#include <functional>

namespace kalmeo::students {
namespace {

using finance::CasoTraspaso;

class CambioApoderadoCasos;

struct CasoMovimiento {
    const char* nombre;
    const char* alumno;
    QString desde, hacia;
    std::function<void(CambioApoderadoCasos&)> antes;
    CasoTraspaso caso;
    std::function<void(CambioApoderadoCasos&)> revisa;
};

void PrintTo(const CasoMovimiento& c, std::ostream* os)
{
    *os << c.nombre;
}

class CambioApoderadoCasos : public CambioApoderadoTest, public ::testing::WithParamInterface<CasoMovimiento> {
public:
    // The cases' own checks use the fixture's helpers.
    using CambioApoderadoTest::apoderadoDe;
    using CambioApoderadoTest::detalleAjeno;
    using CambioApoderadoTest::meses;
    using CambioApoderadoTest::numero;
};

TEST_P(CambioApoderadoCasos, ElPlanPasaSinFolioCeroNiFilasHuerfanas)
{
    const CasoMovimiento& c = GetParam();
    if (c.antes)
        c.antes(*this);
    const QString ci = QString::fromLatin1(c.alumno);
    const QString otros = texto("SELECT GROUP_CONCAT(folio_dtll, ':', folio_mens ORDER BY folio_dtll) FROM "
                                "fnza_detalle_mensualidad WHERE run_alu NOT IN (?, 'X1', 'Y1')",
                                {ci});
    const ResultadoCambio r = GuardaCambioApoderado(cambio(ci, c.desde, c.hacia), cn);
    ASSERT_TRUE(r.hecho);
    EXPECT_EQ(r.traspaso.caso, c.caso);
    EXPECT_EQ(r.mensajes.back().text, "Cambio Realizado");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(rut_apo) FROM apo_x_alu WHERE ci_alu = ? AND agno = 2026", {ci}), c.hacia);
    revisaLibro();
    // The details of students who keep their guardian stay under the month rows they had (the
    // month row that passes whole keeps its folio).
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(folio_dtll, ':', folio_mens ORDER BY folio_dtll) FROM fnza_detalle_mensualidad "
                    "WHERE run_alu NOT IN (?, 'X1', 'Y1')",
                    {ci}),
              otros);
    c.revisa(*this);
}

const CasoMovimiento kCasosMovimiento[] = {
    {"NuevoConDosAntiguoConUno", "A2", kG1, kG2, nullptr, CasoTraspaso::MueveDetalles,
     [](CambioApoderadoCasos& c) {
         EXPECT_EQ(c.apoderadoDe("A2"), kG2);
         EXPECT_EQ(c.apoderadoDe("A1"), kG1);
         EXPECT_EQ(c.meses(kG1), 11);
         EXPECT_EQ(c.meses(kG2), 11);
     }},
    {"NuevoConUnoAntiguoConUno", "A2", kG1, kG3, nullptr, CasoTraspaso::MueveDetalles,
     [](CambioApoderadoCasos& c) {
         EXPECT_EQ(c.apoderadoDe("A2"), kG3);
         EXPECT_EQ(c.meses(kG3), 11);
         EXPECT_EQ(c.meses(kG1), 11);
     }},
    {"NuevoConUnoAntiguoSinPupilos", "B1", kG2, kG3, nullptr, CasoTraspaso::PasaMes,
     [](CambioApoderadoCasos& c) {
         EXPECT_EQ(c.apoderadoDe("B1"), kG3);
         EXPECT_EQ(c.meses(kG2), 0);
         EXPECT_EQ(c.meses(kG3), 11);
     }},
    // He already holds May (a detail of a student enrolled nowhere): B1's May joins that row.
    {"NuevoConUnoQueYaTieneElMes", "B1", kG2, kG3,
     [](CambioApoderadoCasos& c) { c.detalleAjeno("X1", kG3, 0); },
     CasoTraspaso::PasaMes,
     [](CambioApoderadoCasos& c) {
         EXPECT_EQ(c.apoderadoDe("B1"), kG3);
         EXPECT_EQ(c.apoderadoDe("X1"), kG3);
         EXPECT_EQ(c.meses(kG3), 11);
         EXPECT_EQ(c.meses(kG2), 0);
     }},
    {"NuevoConVariosAntiguoSinPupilos", "B1", kG2, kG1, nullptr, CasoTraspaso::MueveYBorraVacio,
     [](CambioApoderadoCasos& c) {
         EXPECT_EQ(c.apoderadoDe("B1"), kG1);
         EXPECT_EQ(c.meses(kG2), 0);
         EXPECT_EQ(c.meses(kG1), 11);
     }},
    // A paid detail of another student stays under the old May row, which therefore stays.
    {"LaFilaConDetallesAjenosQueda", "B1", kG2, kG1,
     [](CambioApoderadoCasos& c) { c.detalleAjeno("Y1", kG2, 30000); },
     CasoTraspaso::MueveYBorraVacio,
     [](CambioApoderadoCasos& c) {
         EXPECT_EQ(c.apoderadoDe("B1"), kG1);
         EXPECT_EQ(c.apoderadoDe("Y1"), kG2);
         EXPECT_EQ(c.meses(kG2), 1);
         EXPECT_EQ(c.numero("SELECT monto_abono FROM fnza_detalle_mensualidad WHERE run_alu = 'Y1'"), 30000);
     }},
};

INSTANTIATE_TEST_SUITE_P(Casos, CambioApoderadoCasos, ::testing::ValuesIn(kCasosMovimiento),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CambioApoderadoTest, UnNuevoApoderadoSinPupilosNoMueveNadaYLoDiceTrasGuardar)
{
    // C1 has a guardianship of the year but no enrolment: nobody counts him.
    alumno("C1", "ROJAS", "1103", kG2, false);
    const QString antes = texto("SELECT GROUP_CONCAT(folio_dtll, ':', folio_mens) FROM fnza_detalle_mensualidad");
    const ResultadoCambio r = GuardaCambioApoderado(cambio("C1", kG2, kG3), cn);
    ASSERT_TRUE(r.hecho);
    EXPECT_EQ(r.traspaso.caso, CasoTraspaso::Ninguno);
    ASSERT_EQ(r.mensajes.size(), 2u);
    EXPECT_EQ(r.mensajes[0].text, "Apoderado 33333333-3 sin Alumno(s)");
    EXPECT_EQ(r.mensajes[1].text, "Cambio Realizado");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(folio_dtll, ':', folio_mens) FROM fnza_detalle_mensualidad"), antes);
}

TEST_F(CambioApoderadoTest, ElGuardadoEscribeApoderadoVinculoRegistrosYNoTocaElCorreo)
{
    const ResultadoCambio r = GuardaCambioApoderado(cambio("B1", kG2, kG2), cn);
    ASSERT_TRUE(r.hecho);
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', noms_apo, ape1_apo, comuna_apo, cod_conv, cod_tipo_apo, cel_apo, email) FROM "
                    "apoderados WHERE rut_apo = ?",
                    {kG2}),
              "ANA|ROJAS|13123|3|2||rosa@correo.cl");
    EXPECT_EQ(texto("SELECT CONCAT(rut_apo, ' ', parent_apo, ' ', cambio_apo) FROM apo_x_alu WHERE ci_alu = 'B1'"),
              "22222222-2 Abuelo(a) NO");
    EXPECT_EQ(texto("SELECT ACCION FROM cambioapoderado_log"),
              "Cambio apoderado alumno rut : B1\nApoderado Antiguo : 22222222-2\n Nuevo Apoderado : 22222222-2\n "
              "Para el año : 2026");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(accion_realizada ORDER BY id SEPARATOR '|') FROM hist_vitacora_alumno "
                    "WHERE ci_alu = 'B1'"),
              "El alumno a dejado de tener a ANTERIOR Rut 22222222-2 como apoderado|El nuevo apoderado del alumno es "
              "ana ROJAS DIAZ Rut 22222222-2");
}

TEST_F(CambioApoderadoTest, ElMismoApoderadoNoMueveNiAnulaNada)
{
    cn.execute("INSERT INTO fnza_letra_cab (run_apo, agno, estado_letra) VALUES (?, 2026, 'P')", {kG2});
    // "k" typed for "K" is the same guardian too.
    cn.execute("UPDATE apo_x_alu SET rut_apo = '10000013-K' WHERE ci_alu = 'B1'");
    cn.execute("UPDATE fnza_mensualidad SET run_apo = '10000013-K' WHERE run_apo = ?", {kG2});
    cn.execute("UPDATE fnza_letra_cab SET run_apo = '10000013-K'");
    CambioApoderado c = cambio("B1", "10000013-K", "10000013-k");
    const ResultadoCambio r = GuardaCambioApoderado(c, cn);
    ASSERT_TRUE(r.hecho);
    EXPECT_EQ(r.traspaso.caso, CasoTraspaso::Ninguno);
    EXPECT_EQ(texto("SELECT estado_letra FROM fnza_letra_cab"), "P");
    EXPECT_EQ(meses("10000013-K"), 11);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM cambioapoderado_log"), 1);
}

// A2 moves from G1, who keeps his brother A1: only what covers A2 goes with him. His cheque (its
// links pay his fees alone) passes to G2, and his bill is annulled; A1's cheque and bill stay, as
// does the cheque that pays both brothers' fees and the one linked to no fee, and the closing box
// says what moved, what was annulled and what stays. Other years and guardians are untouched.
TEST_F(CambioApoderadoTest, SoloPasanLosChequesYLetrasDelAlumnoQueCambia)
{
    cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, chq_numero, run_titular, cta_cte, chq_serie) VALUES "
               "(?, 2026, '1', 'T', '1', 'A'), (?, 2026, '2', 'T', '1', 'A'), (?, 2026, '3', 'T', '1', 'A'), "
               "(?, 2026, '4', 'T', '1', 'A'), (?, 2025, '5', 'T', '1', 'A'), (?, 2026, '6', 'T', '1', 'A')",
               {kG1, kG1, kG1, kG1, kG1, kG2});
    // 1 pays A2 alone (twice), 2 A1 alone, 3 both brothers; 4 is linked to no fee.
    cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto, run_apo, run_alu) SELECT c.folio_chq, 0, 1, ?, "
               "x.alu FROM fnza_cheques_recibidos c JOIN (SELECT '1' AS n, 'A2' AS alu UNION ALL SELECT '1', 'A2' "
               "UNION ALL SELECT '2', 'A1' UNION ALL SELECT '3', 'A1' UNION ALL SELECT '3', 'A2') x "
               "ON x.n = c.chq_numero",
               {kG1});
    cn.execute("INSERT INTO fnza_letra_cab (folio_fisico, run_apo, run_alu, agno, fecha_letra, estado_letra) VALUES "
               "(71, ?, 'A2', 2026, '2026-06-10', 'V'), (72, ?, 'A1', 2026, '2026-09-10', 'V'), "
               "(73, ?, 'A2', 2026, '2026-12-10', 'A'), (74, ?, 'A2', 2025, '2025-06-10', 'V'), "
               "(75, ?, 'B1', 2026, '2026-06-10', 'V')",
               {kG1, kG1, kG1, kG1, kG2});
    // B1, his guardian's only student, takes all of G2's papers of the year, a cheque linked to
    // no fee among them, and his bill is annulled.
    const ResultadoCambio solo = GuardaCambioApoderado(cambio("B1", kG2, kG3), cn);
    ASSERT_TRUE(solo.hecho);
    EXPECT_EQ(solo.mensajes.back().text,
              "Cambio Realizado\n\nCheques traspasados a 33333333-3: A 6.\nLetras anuladas de 22222222-2: folio 75.");

    const ResultadoCambio r = GuardaCambioApoderado(cambio("A2", kG1, kG2), cn);
    ASSERT_TRUE(r.hecho);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(chq_numero, ' ', run_apo) ORDER BY chq_numero) FROM fnza_cheques_recibidos"),
              "1 22222222-2,2 11111111-1,3 11111111-1,4 11111111-1,5 11111111-1,6 33333333-3");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(folio_fisico, estado_letra) ORDER BY folio_fisico) FROM fnza_letra_cab"),
              "71A,72V,73A,74V,75A");
    EXPECT_EQ(r.mensajes.back().text,
              "Cambio Realizado\n\n"
              "Cheques traspasados a 22222222-2: A 1.\n"
              "Siguen con 11111111-1 los cheques que pagan también cuotas de otro alumno: A 3.\n"
              "Siguen con 11111111-1 los cheques sin cuotas vinculadas (tiene otros alumnos): A 4.\n"
              "Letras anuladas de 11111111-1: folio 71; su monto cubría también las cuotas de sus otros alumnos: "
              "genérelas de nuevo.\n"
              "Siguen vigentes las letras de 11111111-1 de sus otros alumnos: folio 72 (alumno A1); su monto cubría "
              "también las cuotas de A2: genérelas de nuevo.");
}

TEST_F(CambioApoderadoTest, UnCambioHechoDesdeOtraEstacionNoSeRepite)
{
    auto otra = db.openAnother();
    ASSERT_TRUE(GuardaCambioApoderado(cambio("A2", kG1, kG3), *otra).hecho);
    const QString antes = fotografia();
    const ResultadoCambio r = GuardaCambioApoderado(cambio("A2", kG1, kG2), cn);
    EXPECT_FALSE(r.hecho);
    ASSERT_EQ(r.mensajes.size(), 1u);
    EXPECT_TRUE(r.mensajes[0].text.contains("otra estación")) << r.mensajes[0].text.toStdString();
    EXPECT_EQ(fotografia(), antes);
    EXPECT_EQ(apoderadoDe("A2"), kG3);
}

TEST_F(CambioApoderadoTest, UnaFallaEnCualquierTablaNoDejaNada)
{
    cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, chq_numero, run_titular, cta_cte, chq_serie) "
               "VALUES (?, 2026, '1', 'T', '1', 'A')",
               {kG1});
    cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto, run_apo, run_alu) SELECT folio_chq, 0, 1, "
               "run_apo, 'A2' FROM fnza_cheques_recibidos");
    cn.execute("INSERT INTO fnza_letra_cab (run_apo, run_alu, agno, estado_letra) VALUES (?, 'A2', 2026, 'P')", {kG1});
    const char* fallas[][2] = {
        {"apoderados", "INSERT"},          {"apo_x_alu", "DELETE"},         {"apo_x_alu", "INSERT"},
        {"fnza_cheques_recibidos", "UPDATE"}, {"fnza_detalle_mensualidad", "UPDATE"}, {"fnza_mensualidad", "UPDATE"},
        {"fnza_mensualidad", "DELETE"},    {"fnza_letra_cab", "UPDATE"},    {"cambioapoderado_log", "INSERT"},
        {"hist_vitacora_alumno", "INSERT"},
    };
    const QString antes = fotografia();
    for (const auto& f : fallas) {
        cn.execute(QStringLiteral("CREATE TRIGGER cambio_falla BEFORE %1 ON %2 FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'")
                       .arg(QLatin1String(f[1]), QLatin1String(f[0])));
        // B1 to the first guardian deletes the second's month rows; A2 the other way updates.
        const bool borra = QLatin1String(f[1]) == QLatin1String("DELETE") && QLatin1String(f[0]) == QLatin1String("fnza_mensualidad");
        EXPECT_THROW(GuardaCambioApoderado(borra ? cambio("B1", kG2, kG1) : cambio("A2", kG1, kG2), cn), platform::DbError)
            << f[0] << " " << f[1];
        cn.execute("DROP TRIGGER cambio_falla");
        EXPECT_EQ(fotografia(), antes) << f[0] << " " << f[1];
    }
}

TEST_F(CambioApoderadoTest, UnRecalculoQueSeDetieneNoDejaNada)
{
    // The grade of A2 and B1 has no fee values: the second guardian's rebuild stops.
    cn.execute("DELETE FROM fnza_descuento WHERE curso = '1103'");
    const QString antes = fotografia();
    const ResultadoCambio r = GuardaCambioApoderado(cambio("A2", kG1, kG2), cn);
    EXPECT_FALSE(r.hecho);
    ASSERT_FALSE(r.mensajes.empty());
    EXPECT_TRUE(r.mensajes.back().text.contains("no se guardó ningún cambio"));
    EXPECT_EQ(fotografia(), antes);
}

TEST_F(CambioApoderadoTest, DosFamiliasQueCruzanUnHijoALaVezGuardanAmbas)
{
    // The second change takes its first look at the two plans; before it locks them, the first
    // change (another workstation) moves a child between the same two families and commits.
    struct Cruce {
        const char* alumno;
        QString desde, hacia;
        const char* otroAlumno;
        QString otroDesde, otroHacia;
    };
    const Cruce cruces[] = {
        {"B1", kG2, kG1, "A2", kG1, kG2},
        {"A2", kG1, kG2, "B1", kG2, kG1},
    };
    for (const Cruce& c : cruces) {
        auto otra = db.openAnother();
        bool otroHecho = false;
        finance::setEntreLecturaYBloqueoParaPruebas(
            [&] { otroHecho = GuardaCambioApoderado(cambio(c.otroAlumno, c.otroDesde, c.otroHacia), *otra).hecho; });
        const ResultadoCambio r = GuardaCambioApoderado(cambio(c.alumno, c.desde, c.hacia), cn);
        finance::setEntreLecturaYBloqueoParaPruebas(nullptr);
        EXPECT_TRUE(otroHecho) << c.alumno;
        ASSERT_TRUE(r.hecho) << c.alumno << ": " << (r.mensajes.empty() ? "" : r.mensajes.back().text.toStdString());
        EXPECT_EQ(apoderadoDe(c.alumno), c.hacia);
        EXPECT_EQ(apoderadoDe(c.otroAlumno), c.otroHacia);
        EXPECT_EQ(apoderadoDe("A1"), kG1);
        EXPECT_EQ(meses(kG1), 11);
        EXPECT_EQ(meses(kG2), 11);
        revisaLibro();
        // Back as the fixture had them, for the other order.
        ASSERT_TRUE(GuardaCambioApoderado(cambio(c.alumno, c.hacia, c.desde), cn).hecho);
        ASSERT_TRUE(GuardaCambioApoderado(cambio(c.otroAlumno, c.otroHacia, c.otroDesde), cn).hecho);
    }
}

// The two plans are rebuilt from one read of both families; a family that shares a student or a fee
// row with the plan rebuilt first must be read after that rebuild. Each plan ends as its own rebuild
// leaves it: rebuilding it again changes nothing. In turn, each case on what the one before left.
TEST_F(CambioApoderadoTest, CadaPlanQuedaComoLoDejaSuPropioRecalculoAunqueLasFamiliasCompartanFilas)
{
    struct Caso {
        const char* nombre;
        std::function<void()> antes;
        const char* alumno;
        QString desde, hacia;
    };
    const Caso casos[] = {
        // B1's May fee under A1's guardian's May row: the first rebuild (B1 gains an elder sibling)
        // lowers it, and the second rewrites that row's total.
        {"a fee of one family under the other's month row",
         [&] {
             cn.execute("UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.run_apo = ? AND m.mes = 5 "
                        "AND m.agno = 2026 SET d.folio_mens = m.folio_mens WHERE d.run_alu = 'B1' AND d.mes = 5",
                        {kG1});
             cn.execute("UPDATE fnza_mensualidad m SET monto_mens = (SELECT COALESCE(SUM(d.monto_tot_cuota), 0) FROM "
                        "fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens), abono_mens = (SELECT "
                        "COALESCE(SUM(d.monto_abono), 0) FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens)");
             revisaLibro();
         },
         "A1", kG1, kG2},
        // C1 is a student of both guardians of the year.
        {"a student of both",
         [&] {
             alumno("C1", "PEREZ", "1105", kG1);
             cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) VALUES ('C1', ?, 2026, 'Madre')", {kG2});
             ASSERT_TRUE(finance::RecalculaCuota_Apo(kG1, 2026, cn).valor);
             ASSERT_TRUE(finance::RecalculaCuota_Apo(kG2, 2026, cn).valor);
         },
         "A2", kG1, kG2},
        {"families apart",
         [&] {
             cn.execute("DELETE FROM apo_x_alu WHERE ci_alu = 'C1' AND rut_apo = ?", {kG2});
             ASSERT_TRUE(finance::RecalculaCuota_Apo(kG2, 2026, cn).valor);
         },
         "A1", kG2, kG1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.antes();
        const ResultadoCambio r = GuardaCambioApoderado(cambio(c.alumno, c.desde, c.hacia), cn);
        ASSERT_TRUE(r.hecho) << (r.mensajes.empty() ? "" : r.mensajes.back().text.toStdString());
        revisaLibro();
        const QString guardado = fotografia();
        for (const QString& rut : {c.hacia, c.desde})
            ASSERT_TRUE(finance::RecalculaCuota_Apo(rut, 2026, cn).valor) << rut.toStdString();
        EXPECT_EQ(fotografia(), guardado);
    }
}

TEST_F(CambioApoderadoTest, DosCambiosDelMismoUsuarioEnUnSegundo)
{
    ASSERT_TRUE(GuardaCambioApoderado(cambio("A2", kG1, kG2), cn).hecho);
    ASSERT_TRUE(GuardaCambioApoderado(cambio("A2", kG2, kG1), cn).hecho);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM cambioapoderado_log"), 2);
    EXPECT_EQ(apoderadoDe("A2"), kG1);
    revisaLibro();
}

}  // namespace
}  // namespace kalmeo::students

