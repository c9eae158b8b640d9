#include "students/enrolment/reinscripcion.h"

#include "common/ajustes_protegidos.h"
#include "finance/finanzas_fixture.h"
#include "students/fallas_provocadas.h"

using namespace kalmeo;
using namespace kalmeo::students;
using FinReins = ResultadoReinscripcion::Fin;

namespace {

// Student A1 in 2nd basic of 2025 with guardian G1, re-enrolled for 2026 whose 3rd-grade schedule
// exists (and the 5th grade's does not).
class ReinscripcionTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::loginState().NombreUsuario = QStringLiteral("Secretaria Rojas");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
                   "cuota_cero, cuota_cero_d, matricula) VALUES "
                   "('QRB001', '1103', 2026, 100000, 100000, 15, 10, 200000, 200000, 150000)");
        cn.execute("INSERT INTO apoderados (rut_apo, cod_conv) VALUES ('11222333-9', 'N')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, fec_nacalu) VALUES ('A1', 'ROJAS', '2017-05-01')");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, cod_jor, activo_alu, fec_mat) "
                   "VALUES ('A1', 2025, '110', 2, '1', 'SI', '2025-01-10')");
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) VALUES ('A1', '11222333-9', 'PADRE', 2025)");
    }
    SolicitudReinscripcion solicitud()
    {
        SolicitudReinscripcion s;
        s.ciAlu = QStringLiteral("A1");
        s.agno = 2025;
        s.codEns = QStringLiteral("110");
        s.numGra = 2;
        s.codJor = QStringLiteral("1");
        s.matricular = true;
        s.cargos = true;
        s.fechaPanel = QDate(2025, 11, 20);
        s.pago = 1;
        s.beca = 2;
        return s;
    }
    ResultadoReinscripcion guarda(const SolicitudReinscripcion& s, platform::Connection& c)
    {
        AseguraVinculoProximo(s.ciAlu, s.agno, c);
        return GuardaReinscripcion(s, LeeEstadoReinscripcion(s.ciAlu, s.agno + 1, c), c);
    }
    // What the save writes for A1 in 2026, link aside.
    QString escrito()
    {
        return texto("SELECT CONCAT_WS(' ', (SELECT GROUP_CONCAT(CONCAT_WS(':', cod_ens, num_gra, num_mat, fec_mat, confirmado, "
                     "ind_cup, ind_mbeca, tercio)) FROM matriculas WHERE ci_alu = 'A1' AND anno_mat = 2026), "
                     "(SELECT COUNT(*) FROM fnza_log_edicion_maaa_matricula), (SELECT COUNT(*) FROM fnza_log_edicion_maaa_tpagos), "
                     "(SELECT COUNT(*) FROM hist_vitacora_alumno), (SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE agno = 2026), "
                     "(SELECT COUNT(*) FROM matriculas_contabilidad))");
    }
};

TEST_F(ReinscripcionTest, CreatesThenUpdatesKeepingTheNumberAndLogsBothSavesOfOneSecond)
{
    const ResultadoReinscripcion r = guarda(solicitud(), cn);
    ASSERT_EQ(r.fin, FinReins::Guardado);
    ASSERT_FALSE(r.mensajes.empty());
    EXPECT_EQ(r.mensajes.front().text, "Informacion del alumno guardada");
    EXPECT_EQ(r.mensajes.front().title, "LISTO");
    EXPECT_EQ(escrito(), "110:3:00000:2025-11-20:SI:1:1: 1 1 1 11 1");
    EXPECT_EQ(texto("SELECT ACCION FROM fnza_log_edicion_maaa_matricula"), "Matricula Creada - Accion:1 - Confirmada:SI");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', rut_apo, parent_apo) FROM apo_x_alu WHERE ci_alu = 'A1' AND agno = 2026"),
              "11222333-9 PADRE");

    // The number assigned meanwhile and a column the save does not list stay.
    cn.execute("UPDATE matriculas SET num_mat = '00777', tercio = 'SI' WHERE ci_alu = 'A1' AND anno_mat = 2026");
    SolicitudReinscripcion otra = solicitud();
    otra.pago = 0;
    otra.beca = 0;
    otra.matricular = false;
    otra.fechaPanel = QDate(2025, 11, 21);
    ASSERT_EQ(guarda(otra, cn).fin, FinReins::Guardado);
    EXPECT_EQ(escrito(), "110:3:00777:2025-11-21:NO:0:0:SI 2 2 2 11 2");
    EXPECT_EQ(texto("SELECT ACCION FROM fnza_log_edicion_maaa_matricula ORDER BY FOLIO_REGEDIT DESC LIMIT 1"),
              "Matricula Actualizada - Accion:1 - Confirmada:NO");
}

TEST_F(ReinscripcionTest, RefusalsWriteNothingButTheCommittedLink)
{
    SolicitudReinscripcion sinDatos = solicitud();
    sinDatos.beca = -1;
    EXPECT_EQ(guarda(sinDatos, cn).fin, FinReins::FaltanDatos);

    SolicitudReinscripcion sinCargos = solicitud();
    sinCargos.cargos = false;
    const ResultadoReinscripcion nada = guarda(sinCargos, cn);
    EXPECT_EQ(nada.fin, FinReins::SinCambios);
    EXPECT_TRUE(nada.mensajes.empty());

    SolicitudReinscripcion otraClase = solicitud();
    otraClase.codEns = QStringLiteral("111");
    EXPECT_EQ(guarda(otraClase, cn).fin, FinReins::NivelInvalido);

    SolicitudReinscripcion sinPlan = solicitud();
    sinPlan.numGra = 4;
    EXPECT_EQ(guarda(sinPlan, cn).fin, FinReins::PlanFallido);

    cn.execute("INSERT INTO fnza_protestados (rut, digito) VALUES ('11222333', '9')");
    const ResultadoReinscripcion protestos = guarda(solicitud(), cn);
    EXPECT_EQ(protestos.fin, FinReins::Protestos);
    EXPECT_EQ(protestos.mensajes.at(0).text, "El alumno tiene cheques protestados.");

    EXPECT_EQ(escrito(), "0 0 0 0 0");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM apo_x_alu WHERE ci_alu = 'A1' AND agno = 2026"), 1);

    cn.execute("DELETE FROM apo_x_alu WHERE ci_alu = 'A1'");
    EXPECT_EQ(AseguraVinculoProximo("A1", 2025, cn), VinculoProximo::SinVinculo);
    EXPECT_EQ(GuardaReinscripcion(solicitud(), {}, cn).fin, FinReins::SinApoderado);
}

// A failure at any write after the link leaves nothing of the save.
TEST_F(ReinscripcionTest, AFailureAfterEachWriteLeavesNothing)
{
    test::conCadaFalla(cn,
                       {{"matriculas", "INSERT"}, {"fnza_log_edicion_maaa_matricula", "INSERT"},
                        {"hist_vitacora_alumno", "INSERT"}, {"matriculas", "UPDATE"},
                        {"fnza_log_edicion_maaa_tpagos", "INSERT"}, {"fnza_detalle_mensualidad", "INSERT"},
                        {"matriculas_contabilidad", "INSERT"}},
                       [&](const QString& disparador) {
                           EXPECT_THROW(guarda(solicitud(), cn), platform::DbError) << disparador.toStdString();
                           EXPECT_EQ(escrito(), "0 0 0 0 0") << disparador.toStdString();
                       });
}

// Two desks read the student without a 2026 enrolment; the one that saves second is refused instead
// of enrolling him twice.
TEST_F(ReinscripcionTest, TwoDesksOnOneStudentEnrolHimOnce)
{
    auto otra = db.openAnother();
    AseguraVinculoProximo("A1", 2025, cn);
    const EstadoReinscripcion visto1 = LeeEstadoReinscripcion("A1", 2026, cn);
    const EstadoReinscripcion visto2 = LeeEstadoReinscripcion("A1", 2026, *otra);
    EXPECT_EQ(GuardaReinscripcion(solicitud(), visto1, cn).fin, FinReins::Guardado);
    EXPECT_EQ(GuardaReinscripcion(solicitud(), visto2, *otra).fin, FinReins::CambiadoPorOtro);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM matriculas WHERE ci_alu = 'A1' AND anno_mat = 2026"), 1);

    // The removal asked from the state seen; the enrolment is then gone with its fees.
    SolicitudReinscripcion quita = solicitud();
    quita.cargos = false;
    const ResultadoReinscripcion r = GuardaReinscripcion(quita, LeeEstadoReinscripcion("A1", 2026, cn), cn);
    ASSERT_EQ(r.fin, FinReins::Eliminado);
    EXPECT_EQ(r.mensajes.front().text, "Matricula del alumno eliminada");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM matriculas WHERE ci_alu = 'A1' AND anno_mat = 2026"), 0);
    EXPECT_EQ(texto("SELECT ACCION FROM fnza_log_edicion_maaa_matricula ORDER BY FOLIO_REGEDIT DESC LIMIT 1"),
              "Matricula Eliminada");
}

// Another desk corrects A1's RUN between the panel's read and "Guardar": the save says so and
// writes nothing, where it told the secretary the student had no guardian.
TEST_F(ReinscripcionTest, ARunCorrectedSinceThePanelReadRefusesTheEnrolmentSayingSo)
{
    AseguraVinculoProximo("A1", 2025, cn);
    const EstadoReinscripcion visto = LeeEstadoReinscripcion("A1", 2026, cn);
    const QString antes = escrito();
    auto otra = db.openAnother();
    for (const char* tabla : {"postulantes", "matriculas", "apo_x_alu"})
        otra->execute(QStringLiteral("UPDATE %1 SET ci_alu = 'A2' WHERE ci_alu = 'A1'").arg(tabla));
    const ResultadoReinscripcion r = GuardaReinscripcion(solicitud(), visto, cn);
    EXPECT_EQ(r.fin, FinReins::CambiadoPorOtro);
    ASSERT_FALSE(r.mensajes.empty());
    EXPECT_NE(r.mensajes.front().text.indexOf(QString::fromUtf8("otro puesto lo corrigió")), -1)
        << r.mensajes.front().text.toStdString();
    EXPECT_EQ(escrito(), antes);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM matriculas WHERE anno_mat = 2026"), 0);
}

// A1's repeater check read no "R" for 2025 and the panel goes on to 3rd grade; before "Guardar" the
// promotion saves him "R" at another desk. The save reads it again under lock and refuses, naming
// it, and writes nothing; checked again as he stands now, it goes through.
TEST_F(ReinscripcionTest, ASituationSavedSinceTheRepeaterCheckRefusesTheEnrolment)
{
    SolicitudReinscripcion s = solicitud();
    s.repitenteVisto = RepitenteRegistradoReins("A1", 2025, cn);
    ASSERT_FALSE(*s.repitenteVisto);
    const QString antes = escrito();
    db.openAnother()->execute("UPDATE matriculas SET cod_sit = 'R' WHERE ci_alu = 'A1' AND anno_mat = 2025");
    const ResultadoReinscripcion r = guarda(s, cn);
    ASSERT_EQ(r.fin, FinReins::CambiadoPorOtro);
    ASSERT_FALSE(r.mensajes.empty());
    EXPECT_NE(r.mensajes.front().text.indexOf(QString::fromUtf8("ahora está registrado como REPITENTE")), -1)
        << r.mensajes.front().text.toStdString();
    EXPECT_EQ(escrito(), antes);
    // Asked again (the window's question answered "go on" without "Repitente"), it is saved.
    s.repitenteVisto = RepitenteRegistradoReins("A1", 2025, cn);
    EXPECT_EQ(guarda(s, cn).fin, FinReins::Guardado);
    EXPECT_EQ(texto("SELECT CONCAT(cod_ens, num_gra) FROM matriculas WHERE ci_alu = 'A1' AND anno_mat = 2026"), "1103");
}

// The removal gives back a place only when the enrolment took one (the enrolment window's); the
// re-enrolment's own takes none.
TEST_F(ReinscripcionTest, TheRemovalGivesBackOnlyAPlaceTheEnrolmentTook)
{
    cn.execute("INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, ocu_vac, dis_vac) "
               "VALUES ('110', 3, '1', 2026, 30, 10, 20)");
    SolicitudReinscripcion quita = solicitud();
    quita.cargos = false;
    const auto plazas = [this] { return texto("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel"); };

    ASSERT_EQ(guarda(solicitud(), cn).fin, FinReins::Guardado);
    EXPECT_EQ(plazas(), "10/20");
    ASSERT_EQ(GuardaReinscripcion(quita, LeeEstadoReinscripcion("A1", 2026, cn), cn).fin, FinReins::Eliminado);
    EXPECT_EQ(plazas(), "10/20");

    // An enrolment of the window, which took its place.
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, cod_jor, activo_alu, fec_mat, vacante_tomada) "
               "VALUES ('A1', 2026, '110', 3, '1', 'SI', '2026-01-05', 1)");
    cn.execute("UPDATE vac_x_nivel SET ocu_vac = 11, dis_vac = 19");
    ASSERT_EQ(GuardaReinscripcion(quita, LeeEstadoReinscripcion("A1", 2026, cn), cn).fin, FinReins::Eliminado);
    EXPECT_EQ(plazas(), "10/20");
}

}  // namespace

namespace {

// Each block met alone, and the first in the save's order when several are: one row of the table
// each, the student's own rows reset between them.
TEST_F(ReinscripcionTest, TheBlockingChecksStopAtTheFirstInTheSavesOrder)
{
    struct Caso {
        const char* nombre;
        std::function<void(SolicitudReinscripcion&)> prepara;
        int paso;  // 0: no block
    };
    const std::vector<Caso> casos = {
        {"nada", [](SolicitudReinscripcion&) {}, 0},
        {"contado sin instrumento", [](SolicitudReinscripcion& s) { s.pago = 2; }, 1},
        {"contado con transferencia", [](SolicitudReinscripcion& s) { s.pago = 2; s.contadoTransferencia = true; }, 0},
        {"4 medio sin repetir", [](SolicitudReinscripcion& s) { s.codEns = "310"; s.numGra = 4; s.matricular = false; }, 2},
        {"4 medio repitente", [](SolicitudReinscripcion& s) { s.codEns = "310"; s.numGra = 4; s.repite = true; }, 0},
        {"condicional", [&](SolicitudReinscripcion&) {
             cn.execute("INSERT INTO fnza_bloqueados_condicionales (rut, condicional) VALUES ('A1', 'SI')"); }, 4},
        {"condicional antes que repitente", [&](SolicitudReinscripcion&) {
             cn.execute("INSERT INTO fnza_bloqueados_condicionales (rut, condicional) VALUES ('A1', 'S')");
             cn.execute("INSERT INTO fnza_repitentes (ci_alu) VALUES ('A1')"); }, 4},
        {"repitente sin matricular no bloquea", [&](SolicitudReinscripcion& s) {
             s.matricular = false;
             cn.execute("INSERT INTO fnza_repitentes (ci_alu) VALUES ('A1')"); }, 0},
        {"SAE del año en curso no bloquea", [&](SolicitudReinscripcion&) {
             cn.execute("INSERT INTO fnza_sae (CI_ALU, AGNO) VALUES ('A1', '2025')"); }, 0},
        {"SAE del año siguiente", [&](SolicitudReinscripcion&) {
             cn.execute("INSERT INTO fnza_sae (CI_ALU, AGNO) VALUES ('A1', '2026')"); }, 6},
        {"enmendados antes que rescatados", [&](SolicitudReinscripcion& s) {
             s.matricular = false;
             cn.execute("INSERT INTO fnza_enmendados (rut) VALUES ('11222333-9')");
             cn.execute("INSERT INTO fnza_cheques_rescatados (rut_apo) VALUES ('11222333-9')"); }, 11},
        {"rescatados", [&](SolicitudReinscripcion&) {
             cn.execute("INSERT INTO fnza_cheques_rescatados (rut_apo) VALUES ('11222333-9')"); }, 12},
        {"lista negra del colegio", [&](SolicitudReinscripcion&) {
             cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado) VALUES ('11222333-9', 1)"); }, 15},
        {"lista negra levantada", [&](SolicitudReinscripcion&) {
             cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado) VALUES ('11222333-9', 0)"); }, 0},
    };
    for (const Caso& c : casos) {
        for (const char* t : {"fnza_bloqueados_condicionales", "fnza_repitentes", "fnza_sae", "fnza_enmendados",
                              "fnza_cheques_rescatados", "fnza_lista_negra_apoderados"})
            cn.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        SolicitudReinscripcion s = solicitud();
        c.prepara(s);
        const auto b = RevisaBloqueosReinscripcion(s, "11222333-9", cn);
        EXPECT_EQ(b ? b->paso : 0, c.paso) << c.nombre;
    }

    common::AjustesAccesos ajustes;
    common::setAjustesAccesosParaPruebas(&ajustes);
    EXPECT_TRUE(RevisaCodigoRepitencia("").has_value());
    ajustes.CodRepitencia = common::hashCodigoAcceso("Rep-77");
    common::setAjustesAccesosParaPruebas(&ajustes);
    EXPECT_EQ(RevisaCodigoRepitencia("rep-77").value_or(platform::MessageRequest{}).text,
              "Código de autorización incorrecto.\n\nInformación no guardada.");
    EXPECT_FALSE(RevisaCodigoRepitencia("Rep-77"));
    common::setAjustesAccesosParaPruebas(nullptr);
}

}  // namespace

#include "common/conexion.h"
#include "students/comunes_prueba.h"

namespace {

// The window runs the campus checks in three stretches around the debt, the contact and the network's
// lists: each stretch meets only its own blocks.
TEST_F(ReinscripcionTest, EachStretchOfTheChecksMeetsOnlyItsOwnBlocks)
{
    cn.execute("INSERT INTO fnza_sae (CI_ALU, AGNO) VALUES ('A1', '2026')");
    cn.execute("INSERT INTO fnza_enmendados (rut) VALUES ('11222333-9')");
    cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado) VALUES ('11222333-9', 1)");
    auto paso = [&](TramoBloqueos t) {
        const auto b = RevisaBloqueosReinscripcion(solicitud(), "11222333-9", cn, t);
        return b ? b->paso : 0;
    };
    EXPECT_EQ(paso(TramoBloqueos::Todos), 6);
    EXPECT_EQ(paso(TramoBloqueos::Alumno), 6);
    EXPECT_EQ(paso(TramoBloqueos::ChequesApoderado), 11);
    EXPECT_EQ(paso(TramoBloqueos::ListaColegio), 15);
    cn.execute("DELETE FROM fnza_sae");
    cn.execute("DELETE FROM fnza_enmendados");
    EXPECT_EQ(paso(TramoBloqueos::Alumno), 0);
    EXPECT_EQ(paso(TramoBloqueos::ChequesApoderado), 0);
}

TEST(ReinscripcionContacto, TheMobileAndEMailAreTestedAsTheSaveReadsThem)
{
    struct Caso {
        const char* texto;
        bool celular, email;
    };
    const Caso casos[] = {
        {"", false, false},
        {"9876543", false, false},                 // seven digits
        {"98765432", true, false},
        {"+56 9 8765 4321", true, false},          // read as its digits
        {"9876abc54321", false, false},            // reading stops at the letter
        {"12345678901234567", false, false},       // longer than the column
        {"ana@b.cl", false, true},
        {"anab.cl", false, false},
        {"ana@bcl", false, false},
        {"a@b.c", false, false},                   // shorter than 8
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CelularValidoReins(c.texto), c.celular) << c.texto;
        EXPECT_EQ(EmailValidoReins(c.texto), c.email) << c.texto;
    }
}

// The checks that read more than the campus: the debt, the network's lists and the registered
// repeater, against the shared database on the private server.
class ReinscripcionRedTest : public ReinscripcionTest {
protected:
    void SetUp() override
    {
        ReinscripcionTest::SetUp();
        comunes_ = test::CreaComunesPrueba();
        common::loginState().ServidorBD = db.account().server;
        common::loginState().UsuarioActual = QStringLiteral("SECRE1");
        comunes().execute("INSERT INTO colegios (colegio, nombre) VALUES ('QRA001', 'Colegio Ardessa')");
    }
    platform::Connection& comunes() { return comunes_->connection(); }
    std::unique_ptr<test::TestDatabase> comunes_;
};

TEST_F(ReinscripcionRedTest, TheNetworksListsNameTheCampusOnlyForChequeReasons)
{
    const QString cola = ", si desea matricular necesita autorizacion de la Dirección de Administración y Finanzas, "
                         "comunicarse al fono (2) 2222 2222";
    struct Caso {
        const char* tabla;
        const char* motivo;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {"fnza_lista_negra_apoderados", "Apoderado con cheque(s) protestado(s) sin regularizar",
         "El apoderado no puede matricular por Apoderado con cheque(s) protestado(s) sin regularizar en Colegio Ardessa" + cola},
        {"fnza_lista_negra_apoderados", "Deuda de arancel", "El apoderado no puede matricular por Deuda de arancel" + cola},
        {"fnza_lista_negra_alumnos", "Deuda de arancel",
         "El alumno no puede ser matriculado porque el Deuda de arancel en Colegio Ardessa" + cola},
    };
    EXPECT_FALSE(RevisaListasComunesReinscripcion("11222333-9", "A1", cn));
    for (const Caso& c : casos) {
        const bool apoderado = QString(c.tabla).contains("apoderados");
        comunes().execute(QString("INSERT INTO %1 (%2, bloqueado, motivo, colegio) VALUES (?, 1, ?, 'QRA001')")
                              .arg(c.tabla, apoderado ? "ci_apo" : "ci_alu"),
                          {apoderado ? "11222333-9" : "A1", c.motivo});
        const auto m = RevisaListasComunesReinscripcion("11222333-9", "A1", cn);
        ASSERT_TRUE(m) << c.motivo;
        EXPECT_EQ(m->text, c.esperado);
        comunes().execute(QString("DELETE FROM %1").arg(c.tabla));
    }
    EXPECT_FALSE(common::ConexionComunes);  // closed after each check

    // The shared database down: refused, naming server and database.
    const QString base = comunes_->name();
    comunes_.reset();
    const auto caido = RevisaListasComunesReinscripcion("11222333-9", "A1", cn);
    ASSERT_TRUE(caido);
    EXPECT_TRUE(caido->text.contains(base)) << caido->text.toStdString();
    EXPECT_TRUE(caido->text.contains(db.account().server));
}

// The campus variant finds the guardian also as holder of blacklisted cheques, and names the campus
// whatever the reason; the general save knows neither.
TEST_F(ReinscripcionRedTest, TheCampusVariantFindsTheChequeHolderAndAlwaysNamesTheCampus)
{
    comunes().execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, ci_tit, bloqueado, motivo, colegio) "
                      "VALUES ('99888777-6', '11222333-9', 1, 'Deuda de arancel', 'QRA001')");
    EXPECT_FALSE(RevisaListasComunesReinscripcion("11222333-9", "A1", cn));
    const auto m = RevisaListasComunesReinscripcion("11222333-9", "A1", cn, true);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "El apoderado no puede matricular por Deuda de arancel en Colegio Ardessa, si desea matricular "
                       "necesita autorizacion de la Dirección de Administración y Finanzas, comunicarse al fono (2) 2222 2222");
}

TEST_F(ReinscripcionRedTest, ADebtorIsRefusedByRightAndWorkstation)
{
    EXPECT_FALSE(LeeDeudaReinscripcion("A1", cn).deudor);
    comunes().execute("INSERT INTO alumnos_deudores (ci_alu, colegio) VALUES ('A1', 'QRA001')");
    const DeudaReinscripcion sinDerecho = LeeDeudaReinscripcion("A1", cn);
    ASSERT_TRUE(sinDerecho.deudor);
    EXPECT_EQ(sinDerecho.permiso, 0);
    EXPECT_EQ(sinDerecho.rechazo.text, "Alumno No puede ser matriculado porque el alumno tiene deuda, en QRA001");

    cn.execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, matricular_con_deuda) VALUES ('SECRE1', 'S', '1')");
    cn.execute("INSERT INTO usuario_desbloqueo_matricula (usuario, equipo) VALUES ('SECRE1', 'PC-SECRE')");
    const DeudaReinscripcion conDerecho = LeeDeudaReinscripcion("A1", cn);
    EXPECT_EQ(conDerecho.permiso, 1);
    EXPECT_FALSE(RevisaEquipoDeudaReins(conDerecho, "PC-SECRE"));
    EXPECT_TRUE(RevisaEquipoDeudaReins(conDerecho, "PC-CAJA"));
    cn.execute("UPDATE usuario_desbloqueo_matricula SET equipo = 'TODOS'");
    EXPECT_FALSE(RevisaEquipoDeudaReins(LeeDeudaReinscripcion("A1", cn), "PC-CAJA"));
}

TEST_F(ReinscripcionRedTest, TheContactCompletedIsKeptAndTheRepeaterReadsTheRowsYear)
{
    GuardaCelularReinscripcion("11222333-9", "+56 9 8765 4321", cn);
    GuardaEmailReinscripcion("11222333-9", "gloria@correo.cl", cn);
    const ContactoReinscripcion c = LeeContactoReinscripcion("11222333-9", cn);
    EXPECT_EQ(c.celular, "56987654321");
    EXPECT_EQ(c.email, "gloria@correo.cl");

    EXPECT_FALSE(RepitenteRegistradoReins("A1", 2025, cn));
    cn.execute("UPDATE matriculas SET cod_sit = 'R' WHERE ci_alu = 'A1' AND anno_mat = 2025");
    EXPECT_TRUE(RepitenteRegistradoReins("A1", 2025, cn));
    EXPECT_FALSE(RepitenteRegistradoReins("A1", 2024, cn));
}

}  // namespace
