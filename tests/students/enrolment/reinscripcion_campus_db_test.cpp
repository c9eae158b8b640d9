#include "students/enrolment/reinscripcion.h"
#include "students/enrolment/reinscripcion_busqueda.h"

#include "common/login_state.h"
#include "finance/finanzas_fixture.h"
#include "students/fallas_provocadas.h"

#include <functional>

using namespace kalmeo;
using namespace kalmeo::students;
using FinReinsCampus = ResultadoReinscripcion::Fin;

namespace {

// Student C1 in 2nd basic of 2025 with guardian G1, re-enrolled for 2026 on a campus of the variant:
// the 3rd grade's schedule has its UF base; two 10 % enrolment-fee discounts of different conflict
// values and a third that excludes the first.
class ReinsCampusTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::loginState().NombreUsuario = QStringLiteral("Secretaria Rojas");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('2222-2', 'Colegio Toledo')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRA001', '2222-2')");
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRA001')");
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
                   "cuota_cero, cuota_cero_d, matricula, arancel_base_UF) VALUES "
                   "('QRA001', '1103', 2026, 100000, 100000, 15, 10, 200000, 200000, 150000, 3.2500), "
                   "('QRA001', '9961', 2026, 80000, 80000, 15, 10, 200000, 200000, 150000, 2.5000)");
        cn.execute("INSERT INTO descuentos (id_descuento, descuento, porciento_matricula, porciento_mensualidad, conflicto) "
                   "VALUES (1, 'Ex alumno', 10, 0, 'A'), (2, 'Pronto pago', 10, 0, 'B'), (3, 'Funcionario', 0, 20, 'A')");
        cn.execute("INSERT INTO apoderados (rut_apo, cod_conv) VALUES ('11222333-9', 'N')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, fec_nacalu) VALUES ('C1', 'ROJAS', '2017-05-01')");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, cod_jor, activo_alu, fec_mat) "
                   "VALUES ('C1', 2025, '110', 2, '1', 'SI', '2025-01-10')");
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) VALUES ('C1', '11222333-9', 'PADRE', 2025)");
    }
    SolicitudReinscripcion solicitud()
    {
        SolicitudReinscripcion s;
        s.ciAlu = QStringLiteral("C1");
        s.agno = 2025;
        s.codEns = QStringLiteral("110");
        s.numGra = 2;
        s.codJor = QStringLiteral("1");
        s.matricular = true;
        s.cargos = true;
        s.fechaPanel = QDate(2025, 11, 20);
        s.formaPago = QStringLiteral("Efectivo");
        s.tpMensualidad = QStringLiteral("Cuponera");
        s.valorMatricula = QStringLiteral("307.000");
        s.descuentos = {1, 2};
        s.rutApo = QStringLiteral("11222333-9");
        return s;
    }
    ResultadoReinscripcion guarda(const SolicitudReinscripcion& s, platform::Connection& c)
    {
        AseguraVinculoProximo(s.ciAlu, s.agno, c);
        return GuardaReinscripcionCampus(s, LeeEstadoReinscripcion(s.ciAlu, s.agno + 1, c), c);
    }
    // The enrolment fee of 2026: gross, sibling and discount exemptions, net.
    QString cuotaMatricula()
    {
        return texto("SELECT CONCAT_WS(':', monto_total, monto_exen_hno, monto_exen_desc, monto_tot_cuota) "
                     "FROM fnza_detalle_mensualidad WHERE run_alu = 'C1' AND agno = 2026 AND concepto = 'ct00'");
    }
    // Every 2026 detail of C1 whose net is not its gross less the five exemptions, and every month row
    // of G1 whose amount is not the sum of its details.
    qint64 descuadres()
    {
        return numero("SELECT (SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = 'C1' AND agno = 2026 AND "
                      "monto_tot_cuota <> GREATEST(0, monto_total - monto_exen_hno - monto_exen_bca - monto_exen_desc - "
                      "monto_exen_conv - monto_exen_tipo_pago)) + (SELECT COUNT(*) FROM fnza_mensualidad m WHERE "
                      "m.run_apo = '11222333-9' AND m.agno = 2026 AND m.monto_mens <> (SELECT COALESCE(SUM(d.monto_tot_cuota), 0) "
                      "FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens))");
    }
    // What the save writes for C1 in 2026, link aside.
    QString escrito()
    {
        return texto("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM matriculas WHERE ci_alu = 'C1' AND anno_mat = 2026), "
                     "(SELECT COUNT(*) FROM fnza_log_edicion_maaa_matricula), (SELECT COUNT(*) FROM fnza_log_edicion_maaa_tpagos), "
                     "(SELECT COUNT(*) FROM hist_vitacora_alumno), (SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE agno = 2026), "
                     "(SELECT COUNT(*) FROM fnza_valor_matricula), (SELECT COUNT(*) FROM fnza_historico_log), "
                     "(SELECT COUNT(*) FROM matriculas_contabilidad))");
    }
};

// Two 10 % discounts on 307,000 compound (30,700 then 27,630); a second save with the same discounts
// gives the same amounts, and one with none keeps them.
TEST_F(ReinsCampusTest, TheValueAndDiscountsAgreeHoweverOftenTheStudentIsSaved)
{
    const ResultadoReinscripcion r = guarda(solicitud(), cn);
    ASSERT_EQ(r.fin, FinReinsCampus::Guardado);
    EXPECT_EQ(r.mensajes.front().text, "El alumno ha sido matriculado exitosamente");
    EXPECT_EQ(r.mensajes.front().title, "LISTO");
    EXPECT_EQ(cuotaMatricula(), "307000:0:58330:248670");
    EXPECT_EQ(descuadres(), 0);
    EXPECT_EQ(texto("SELECT CONCAT_WS(':', cod_ens, num_gra, forma_pago, fp_matricula, fp_mensualidad, usuario_ingreso, "
                    "ind_cup) FROM matriculas WHERE ci_alu = 'C1' AND anno_mat = 2026"),
              "110:3:Efectivo:Efectivo:Cuponera:Secretaria Rojas:0");
    EXPECT_EQ(texto("SELECT CONCAT_WS(':', valor, usuario) FROM fnza_valor_matricula WHERE ci_alu = 'C1' AND agno = 2026"),
              "307000:Secretaria Rojas");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = 'C1' AND agno = 2026 AND "
                     "concepto = 'esco' AND (monto_total_UF <> 3.25 OR monto_tot_cuota_UF <> 3.25)"),
              0);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(accion, ': ', accion_detalle) ORDER BY id SEPARATOR ' | ') FROM fnza_historico_log"),
              "Forma de Pago: El usuario selecciono para el año 2026 para matricula: Efectivo, mensualidad: Cuponera | "
              "Descuentos: El usuario selecciono para el año 2026 los siguientes descuentos: Ex alumno, Pronto pago");

    // A sibling exemption written on the fee meanwhile: the second save takes the fee again from the
    // rebuilt plan and its net before discounts, so the discounts are taken once, never compounded on
    // the first save's.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_hno = 7000 WHERE run_alu = 'C1' AND agno = 2026 AND concepto = 'ct00'");
    SolicitudReinscripcion otra = solicitud();
    otra.formaPago = QStringLiteral("Transferencia");
    ASSERT_EQ(guarda(otra, cn).fin, FinReinsCampus::Guardado);
    const QString segunda = cuotaMatricula();
    ASSERT_EQ(guarda(otra, cn).fin, FinReinsCampus::Guardado);
    EXPECT_EQ(cuotaMatricula(), segunda);
    EXPECT_EQ(descuadres(), 0);
    // An update writes no "Forma de Pago" row.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Forma de Pago'"), 1);
    EXPECT_EQ(texto("SELECT fp_matricula FROM matriculas WHERE ci_alu = 'C1' AND anno_mat = 2026"), "Transferencia");

    SolicitudReinscripcion sinDescuentos = solicitud();
    sinDescuentos.descuentos.clear();
    ASSERT_EQ(guarda(sinDescuentos, cn).fin, FinReinsCampus::Guardado);
    EXPECT_EQ(cuotaMatricula(), segunda);
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log ORDER BY id DESC LIMIT 1"),
              "El usuario selecciono para el año 2026 los siguientes descuentos: ");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_valor_matricula"), 1);
}

// The discounts reprice fees that may sit under another guardian's month rows than the one the
// link of 2026 names first (one linked before him holds none of them; the link handed to another
// guardian since the plan was made), as a part-paid fee does: every month row holding them takes
// their new total.
TEST_F(ReinsCampusTest, EveryMonthRowHoldingHisFeesSumsThemWhateverGuardianHisLinkNamesFirst)
{
    const struct {
        const char* caso;
        const char* vinculo;
    } casos[] = {{"another guardian linked first", "INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) "
                                                    "VALUES ('C1', '10000000-8', 'MADRE', 2026)"},
                 {"the link handed to another guardian",
                  "UPDATE apo_x_alu SET rut_apo = '10000000-8' WHERE ci_alu = 'C1' AND agno = 2026"}};
    cn.execute("INSERT INTO apoderados (rut_apo, cod_conv) VALUES ('10000000-8', 'N')");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        cn.execute("DELETE FROM apo_x_alu WHERE agno = 2026");
        SolicitudReinscripcion s = solicitud();
        s.descuentos = {1};
        ASSERT_EQ(guarda(s, cn).fin, FinReinsCampus::Guardado);
        // April part paid: its fee outlives the rewrite's cut, under the month row it had.
        const qint64 abril = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'C1' AND agno = 2026 "
                                    "AND concepto = 'esco' AND mes = 4");
        ASSERT_TRUE(finance::abonar_detalle(abril, common::Pesos(30000), QDate(2026, 3, 30), cn).valor);
        cn.execute(c.vinculo);
        s.descuentos = {3};
        ASSERT_EQ(guarda(s, cn).fin, FinReinsCampus::Guardado);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = 'C1' AND agno = 2026 AND "
                         "concepto = 'esco' AND monto_exen_desc = 0"),
                  0);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad m WHERE m.agno = 2026 AND m.monto_mens <> (SELECT "
                         "COALESCE(SUM(d.monto_tot_cuota), 0) FROM fnza_detalle_mensualidad d WHERE d.folio_mens = "
                         "m.folio_mens)"),
                  0);
    }
}

// A discount that leaves a month of 2026 owing nothing takes its coupon out of collection, and a
// save that makes it owe again puts the coupon back; a save that changes nothing leaves it live.
TEST_F(ReinsCampusTest, AMonthTheDiscountsLeaveOwingNothingTakesItsCouponOut)
{
    cn.execute("INSERT INTO descuentos (id_descuento, descuento, porciento_matricula, porciento_mensualidad, conflicto) "
               "VALUES (4, 'Beca total', 0, 100, 'C')");
    SolicitudReinscripcion s = solicitud();
    ASSERT_EQ(guarda(s, cn).fin, FinReinsCampus::Guardado);
    cuponeraDePrueba("11222333-9", "QRA001", 2026, {{4, "GE", 100000}, {5, "PE", 100000}});
    const QString cupones = "SELECT GROUP_CONCAT(CONCAT(k.mes, k.estado) ORDER BY k.folio_cupon) FROM fnza_deta_cupones k";

    // Saved again as it stands: the rewrite takes his fees off and puts them back, his months still
    // owe, and their coupons stay in collection.
    ASSERT_EQ(guarda(s, cn).fin, FinReinsCampus::Guardado);
    EXPECT_EQ(texto(cupones), "4GE,5PE");

    s.descuentos = {4};
    ResultadoReinscripcion r = guarda(s, cn);
    ASSERT_EQ(r.fin, FinReinsCampus::Guardado);
    ASSERT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad WHERE agno = 2026 AND mes IN (4, 5) AND monto_mens = 0"), 2);
    EXPECT_EQ(texto(cupones), "4EL,5DE");
    EXPECT_EQ(filas("fnza_elimina_cobranza"), 2);
    QStringList dicho;
    for (const auto& m : r.mensajes)
        dicho << m.text;
    EXPECT_TRUE(dicho.join('\n').contains("de Mayo 2026 del apoderado 11222333-9 ($100.000) salió de la cobranza"))
        << dicho.join('\n').toStdString();

    s.descuentos = {3};
    ASSERT_EQ(guarda(s, cn).fin, FinReinsCampus::Guardado);
    EXPECT_EQ(texto(cupones), "4GE,5PE");
    EXPECT_EQ(descuadres(), 0);
}

TEST_F(ReinsCampusTest, PlayGroupMovesToPreKinderAndTheMonthlyDiscountTakesTheUF)
{
    cn.execute("UPDATE matriculas SET cod_ens = '111', num_gra = 3 WHERE ci_alu = 'C1'");
    SolicitudReinscripcion s = solicitud();
    s.codEns = QStringLiteral("111");
    s.numGra = 3;
    s.descuentos = {3};
    ASSERT_EQ(guarda(s, cn).fin, FinReinsCampus::Guardado);
    EXPECT_EQ(texto("SELECT CONCAT(cod_ens, ':', num_gra) FROM matriculas WHERE ci_alu = 'C1' AND anno_mat = 2026"), "996:1");
    EXPECT_EQ(texto("SELECT accion_realizada FROM hist_vitacora_alumno ORDER BY id DESC LIMIT 1"),
              "El alumno fue matriculado en 1º PK, para el período 2026");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = 'C1' AND agno = 2026 AND concepto = 'esco' "
                     "AND (monto_total_UF <> 2.5 OR monto_exen_UF <> 0.5 OR monto_tot_cuota_UF <> 2.0)"),
              0);
    EXPECT_EQ(descuadres(), 0);
}

// Each refusal comes before any write; only the link of 2026, committed alone, stays.
TEST_F(ReinsCampusTest, RefusalsWriteNothing)
{
    struct Caso {
        const char* nombre;
        std::function<void(SolicitudReinscripcion&)> prepara;
        FinReinsCampus fin;
    };
    const std::vector<Caso> casos = {
        {"no payment type", [](SolicitudReinscripcion& s) { s.formaPago.clear(); }, FinReinsCampus::FaltanDatos},
        {"value not typed", [](SolicitudReinscripcion& s) { s.valorMatricula.clear(); }, FinReinsCampus::FaltanDatos},
        {"value of 0", [](SolicitudReinscripcion& s) { s.valorMatricula = "0"; }, FinReinsCampus::FaltanDatos},
        {"value with a fraction", [](SolicitudReinscripcion& s) { s.valorMatricula = "307000,5"; }, FinReinsCampus::FaltanDatos},
        {"value not a number", [](SolicitudReinscripcion& s) { s.valorMatricula = "abc"; }, FinReinsCampus::FaltanDatos},
        {"unknown teaching type", [](SolicitudReinscripcion& s) { s.codEns = "999"; }, FinReinsCampus::NivelInvalido},
        {"no UF base for the course",
         [this](SolicitudReinscripcion&) { cn.execute("DELETE FROM fnza_descuento WHERE curso = '1103'"); },
         FinReinsCampus::SinArancelUF},
    };
    for (const Caso& c : casos) {
        SolicitudReinscripcion s = solicitud();
        c.prepara(s);
        const ResultadoReinscripcion r = guarda(s, cn);
        EXPECT_EQ(r.fin, c.fin) << c.nombre;
        EXPECT_FALSE(r.mensajes.empty()) << c.nombre;
        EXPECT_EQ(escrito(), "0 0 0 0 0 0 0 0") << c.nombre;
    }

    // Two enrolments of 2026 met by the save: refused, neither touched.
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, cod_jor, activo_alu, fec_mat) VALUES "
               "('C1', 2026, '110', 3, '1', 'SI', '2025-11-01'), ('C1', 2026, '110', 3, '1', 'SI', '2025-11-02')");
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base_UF) VALUES ('QRA001', '1103', 2026, 3.25)");
    EXPECT_EQ(guarda(solicitud(), cn).fin, FinReinsCampus::MatriculaDoble);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_log_edicion_maaa_matricula"), 0);
}

TEST_F(ReinsCampusTest, AFailureAfterEachWriteLeavesNothing)
{
    test::conCadaFalla(cn,
                       {{"matriculas", "INSERT"}, {"fnza_log_edicion_maaa_matricula", "INSERT"},
                        {"hist_vitacora_alumno", "INSERT"}, {"fnza_historico_log", "INSERT"}, {"matriculas", "UPDATE"},
                        {"fnza_log_edicion_maaa_tpagos", "INSERT"}, {"fnza_detalle_mensualidad", "INSERT"},
                        {"fnza_detalle_mensualidad", "UPDATE"}, {"fnza_valor_matricula", "INSERT"},
                        {"fnza_mensualidad", "UPDATE"}, {"matriculas_contabilidad", "INSERT"}},
                       [&](const QString& disparador) {
                           EXPECT_ANY_THROW(guarda(solicitud(), cn)) << disparador.toStdString();
                           EXPECT_EQ(escrito(), "0 0 0 0 0 0 0 0") << disparador.toStdString();
                       });
}

// The campus's own checks, each alone: conditional marks of the next year, the DICOM code of the
// cheque-check year, the lists loaded from outside, and the guardian's cheques for the payment types.
TEST_F(ReinsCampusTest, TheCampusChecksReadTheirOwnTables)
{
    cn.execute("INSERT INTO fnza_bloqueados_condicionales (rut, agno, condicional, caducidad) VALUES ('C1', 2025, 'SI', '')");
    EXPECT_FALSE(RevisaCondicionalCampus("C1", 2026, cn));
    const struct {
        const char* condicional;
        const char* caducidad;
        const char* texto;
    } marcas[] = {{"SI", "", "El alumno no puede ser matriculado porque se encuentra CONDICIONAL"},
                  {"S", "2026-03", "El alumno no puede ser matriculado porque tiene CADUCIDAD de matricula"},
                  {"S", "", "El alumno no puede ser matriculado porque esta en estado de Repitencia"}};
    for (const auto& m : marcas) {
        cn.execute("DELETE FROM fnza_bloqueados_condicionales WHERE agno = 2026");
        cn.execute("INSERT INTO fnza_bloqueados_condicionales (rut, agno, condicional, caducidad) VALUES ('C1', 2026, ?, ?)",
                   {m.condicional, m.caducidad});
        const auto r = RevisaCondicionalCampus("C1", 2026, cn);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, m.texto);
    }

    EXPECT_FALSE(RevisaDicomCampus("11222333-9", cn));
    for (const char* dicom : {"ABC", ""}) {
        cn.execute("DELETE FROM fnza_cheques_recibidos");
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, dicom, monto_chq) VALUES ('11222333-9', 2020, ?, 1)",
                   {dicom});
        EXPECT_TRUE(RevisaDicomCampus("11222333-9", cn)) << dicom;
    }
    cn.execute("UPDATE fnza_cheques_recibidos SET dicom = 'ABCD'");
    EXPECT_FALSE(RevisaDicomCampus("11222333-9", cn));

    EXPECT_EQ(ListaTemporalApoderado("11222333-9", cn), ListaTemporalCampus::Ninguna);
    cn.execute("INSERT INTO temp_pat (rut) VALUES ('11222333-9')");
    EXPECT_EQ(ListaTemporalApoderado("11222333-9", cn), ListaTemporalCampus::Pat);
    EXPECT_TRUE(RechazoListaTemporal(ListaTemporalCampus::Pat, cn).text.startsWith(
        "Alumno No puede ser matriculado porque el Apoderado tiene PAT, si desea matricular necesita autorizacion de "));
    cn.execute("INSERT INTO temp_protestados (rut) VALUES ('11222333-9')");
    EXPECT_EQ(ListaTemporalApoderado("11222333-9", cn), ListaTemporalCampus::Protestados);

    // The cheques of 2026: 89,899 and 898,999 fall short, 89,900 and 899,000 do not.
    const struct {
        const char* matricula;
        const char* mensualidad;
        qint64 suma;
        bool faltan;
    } cheques[] = {{"Cheques", "Cuponera", 89899, true},   {"Cheques", "Cuponera", 89900, false},
                   {"Efectivo", "Cheques", 898999, true},  {"Efectivo", "Cheques", 899000, false},
                   {"cheques", "CHEQUES", 0, false},       {"Cheques", "Cheques", 100000, true}};
    for (const auto& c : cheques) {
        cn.execute("DELETE FROM fnza_cheques_recibidos WHERE agno = 2026");
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, monto_chq) VALUES ('11222333-9', 2026, ?)", {c.suma});
        SolicitudReinscripcion s = solicitud();
        s.formaPago = c.matricula;
        s.tpMensualidad = c.mensualidad;
        EXPECT_EQ(FaltanChequesCampus(s, cn), c.faltan) << c.matricula << " " << c.mensualidad << " " << c.suma;
    }
}

TEST(ReinsCampusDescuentos, OneDiscountOfEachConflictValue)
{
    const std::vector<QString> conflictos{"A", "B", "A", "", ""};
    EXPECT_EQ(ConflictoDescuentoReins(conflictos, {true, false, true, false, false}, 2), 0);
    EXPECT_EQ(ConflictoDescuentoReins(conflictos, {true, true, false, false, false}, 1), -1);
    EXPECT_EQ(ConflictoDescuentoReins(conflictos, {false, true, false, true, true}, 4), 3);  // both empty
    EXPECT_EQ(NivelSiguienteCampus("111", 3)->codEns, "996");
    EXPECT_FALSE(NivelSiguienteCampus("999", 1));
}

}  // namespace
