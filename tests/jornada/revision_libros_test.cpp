// The book checks of the campus day, each on a small book written by the program's own operations,
// which passes them all, and then broken in one place: the check about that place must fail, so a
// run whose checks pass means something.

#include "academic/courses/correccion_run.h"
#include "academic/courses/correcciones_alumno.h"
#include "academic/grades/carga_notas.h"
#include "academic/grades/graba_notas.h"
#include "academic/grades/teclas_notas.h"
#include "academic/workshops/hoja_talleres.h"
#include "common/conexion.h"
#include "common/fechas.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "data/bitacoras.h"
#include "data/centralizacion.h"
#include "data/contratos.h"
#include "data/cuponeras.h"
#include "data/cuponeras_postulantes.h"
#include "data/letras.h"
#include "data/matriculas.h"
#include "finance/cashdesk/academias.h"
#include "finance/cashdesk/anulacion.h"
#include "finance/cashdesk/becas100.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/caja_2004.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/cambio_folio_boleta.h"
#include "finance/cashdesk/cargos_caja.h"
#include "finance/cashdesk/devoluciones.h"
#include "finance/cashdesk/edicion_boletas.h"
#include "finance/cashdesk/libro_masivo.h"
#include "finance/cashdesk/pago_caja.h"
#include "finance/cheques/estados_cheques.h"
#include "finance/cheques/protesta_listado.h"
#include "finance/cheques/venta_factoring.h"
#include "finance/collection/captura_upago.h"
#include "finance/collection/lista_negra.h"
#include "finance/contracts/form_contratocrea.h"
#include "finance/coupons/cuponeras.h"
#include "finance/coupons/man_cupon.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/correcciones_plan.h"
#include "finance/ledger/mover_pago.h"
#include "finance/ledger/notas_credito.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/ledger/tipos_de_pago.h"
#include "finance/scholarships/cambio_becas.h"
#include "finance/scholarships/informe_becas.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/contabilidad.h"
#include "jornada/arreglos_caja_jornada.h"
#include "jornada/borrado_jornada.h"
#include "jornada/caja_2004_jornada.h"
#include "jornada/captura_upago_jornada.h"
#include "jornada/cheques_jornada.h"
#include "jornada/diez_cheques_jornada.h"
#include "jornada/lista_negra_jornada.h"
#include "jornada/masivo_2004_jornada.h"
#include "jornada/recibos_caja_jornada.h"
#include "jornada/revision_libros.h"
#include "students/admissions/reservas.h"
#include "students/enrolment/cambio_curso.h"
#include "students/enrolment/matricula_masiva.h"
#include "students/enrolment/reinscripcion.h"
#include "students/enrolment/retiro_alumno.h"
#include "students/records/cambio_rut_apo.h"
#include "students/records/promocion.h"
#include "students/records/reglas_acta.h"
#include "students/records/valida_curso.h"
#include "testkit/pasarela_upago.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QTemporaryDir>

#include <functional>
#include <tuple>

using namespace kalmeo;
using common::Pesos;
using finance::Folio;

namespace {

const QDate kDiaRevision(2026, 4, 8);

std::string fallidas(const std::vector<test::Revision>& rs)
{
    std::string r;
    for (const test::Revision& x : rs)
        if (!x.ok())
            r += x.nombre.toStdString() + ": " + x.fallas.join(" | ").toStdString() + "\n";
    return r;
}

const test::Revision& revision(const std::vector<test::Revision>& rs, const QString& prefijo)
{
    for (const test::Revision& r : rs)
        if (r.nombre.startsWith(prefijo))
            return r;
    throw std::runtime_error("no check named " + prefijo.toStdString());
}

// A book broken in one place, and the start of the name of the check that must fail on it.
struct Rotura {
    const char* rotura;
    const char* revision;
    std::function<void()> rompe;
};

// Each break, rolled back once the checks have read it, fails its check.
void cadaRoturaFalla(const std::vector<Rotura>& roturas, platform::Connection& cn,
                     const std::function<std::vector<test::Revision>()>& revisa)
{
    for (const Rotura& c : roturas) {
        SCOPED_TRACE(c.rotura);
        platform::Transaction rotura(cn);
        c.rompe();
        const test::Revision r = revision(revisa(), QString::fromUtf8(c.revision));
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.fallas.isEmpty());
    }
}

// Two families' plans of 2026, two receipts (one annulled), a cheque linked to a payment, the
// enrolments with their snapshots and logs, and vacancies that count them.
class RevisionLibrosTest : public test::PlanFamiliaTest {
protected:
    void SetUp() override
    {
        PlanFamiliaTest::SetUp();
        ASSERT_TRUE(finance::RecalculaCuota_Apo("G1", 2026, cn).valor);
        ASSERT_TRUE(finance::RecalculaCuota_Apo("G2", 2026, cn).valor);
        cn.execute("UPDATE matriculas SET usuario_ingreso = 'Secretaria'");
        for (const char* ci : {"A1", "A2", "B1"}) {
            data::CopiaContabilidad(ci, 2026, cn);
            data::BitacoraAlumno(ci, "El alumno fue matriculado", cn);
        }
        cn.execute("INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, ocu_vac, dis_vac) "
                   "SELECT cod_ens, num_gra, cod_jor, 2026, 40, COUNT(*), 40 - COUNT(*) FROM matriculas "
                   "WHERE anno_mat = 2026 AND activo_alu = 'SI' GROUP BY cod_ens, num_gra, cod_jor");
        marzo = cuota("A2", 3);
        abril = cuota("A2", 4);
        pagada = paga(500, {{marzo, Pesos(20000)}});
        paga(501, {{abril, Pesos(30000)}});
        ASSERT_TRUE(finance::AnulaFolio({501, campus, "dete", kDiaRevision, "SI"}, cn).escrito);
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq, monto_chq, run_titular, cta_cte, "
                   "chq_serie, chq_numero) VALUES ('G1', 2026, 'cart', 20000, 'G1', '1', 'A', '1')");
        cheque = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto) VALUES (?, ?, 20000)",
                   {cheque, pagada.movimientos.at(0)});
        // May paid, and 5000 of it given back on a credit note that then went out under folio 70.
        const finance::BoletaRegistrada mayo = paga(502, {{cuota("A2", 5), Pesos(20000)}});
        ASSERT_TRUE(finance::CreaNTCR(mayo.folioBlta, mayo.movimientos.at(0), Pesos(5000), "G1", 1, cn).valor);
        cn.execute("UPDATE fnza_ntcr SET folio_fisico_ntcr = 70, estado_ntcr = 'aprb'");
        data::AnotaReversosNota(numero("SELECT folio_ntcr FROM fnza_ntcr"), kDiaRevision, cn);
    }
    Folio cuota(const QString& ci, int mes)
    {
        return numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes = ? AND agno = 2026",
                      {ci, mes});
    }
    // As the cash desk books one: the receipt and its audit row in one transaction.
    finance::BoletaRegistrada paga(qint64 folio, const std::vector<finance::FilaBoleta>& filas)
    {
        Pesos total;
        for (const auto& f : filas)
            total += f.monto;
        platform::Transaction tx(cn);
        auto b = finance::crear_boleta(folio, campus, "G1", "A2", kDiaRevision, kDiaRevision, total, "caja", "ctdo",
                                       filas, {}, {}, cn);
        data::BitacoraFinanzas("A2", "G1", "Crear Boleta", "boleta", folio, folio, cn);
        tx.commit();
        return b;
    }
    std::vector<test::Revision> revisa() { return test::RevisaLibros(cn, {2026, {}, {}}); }
    // G1's coupon book of 2026, an open coupon of it as the book window's grid shows it, and the
    // rest of what the book window hands to the maintenance window.
    qint64 cuponeraG1()
    {
        data::FilaCuponera libro;
        libro.colegio = campus;
        libro.rutApo = "G1";
        libro.agno = 2026;
        libro.mes1 = 3;
        libro.estado = "EN";
        return data::InsertaCuponera(libro, cn);
    }
    finance::FilaCuponGrilla cuponG1(qint64 cuponera, int mes, qint64 valor)
    {
        data::FilaCupon d;
        d.numero = QStringLiteral("20260300%1").arg(mes - 2, 2, 10, QLatin1Char('0'));
        d.mes = mes;
        d.vcto = QDate(2026, mes, 10);
        d.valor = valor;
        d.estado = "PE";
        d.ubicacion = mes - 2;
        d.folioCuponera = cuponera;
        finance::FilaCuponGrilla f;
        f.folioCupon = data::InsertaCuponDeta(d, cn);
        f.numero = d.numero;
        f.nombreMes = "MES";
        f.vencimiento = d.vcto;
        f.valor = Pesos(d.valor);
        f.estado = d.estado;
        f.folioCuponera = cuponera;
        f.ubicacion = d.ubicacion;
        f.mes = d.mes;
        return f;
    }
    static finance::ContextoCupon contextoCuponG1()
    {
        finance::ContextoCupon ctx;
        ctx.convenio = "123";
        ctx.nombreColegio = "Colegio Brisa";
        ctx.cuentaCorriente = "12345678";
        ctx.rutApo = "12345678-K";
        ctx.nombreApo = "ROJAS PAZ ANA";
        ctx.arancelBase = Pesos(150000);
        return ctx;
    }
    // The bank's payment of G1's coupon `f` for A1's fee `detalle` (the coupon's value, the whole
    // group), as the mass receipts' match lines it up to be booked under `folio`.
    static finance::LineaMasiva pagoBancoG1(qint64 folio, Folio detalle, const finance::FilaCuponGrilla& f)
    {
        finance::LineaMasiva l;
        l.ultimaDelGrupo = true;
        l.rutApo = "G1";
        l.rutAlu = "A1";
        l.folio = folio;
        l.folioDtll = detalle;
        l.totalAlumno = l.mensualidad = f.valor;
        l.totalGrupo = l.pagado = l.valorCupon = f.valor;
        l.recaudacion = kDiaRevision;
        l.vencimiento = f.vencimiento;
        l.anno = 2026;
        l.folioCuponera = f.folioCuponera;
        l.folioCupon = f.folioCupon;
        return l;
    }
    finance::ContextoLibroMasivo libroMasivo() const
    {
        finance::ContextoLibroMasivo masivo;
        masivo.colegioEmpresa = campus;
        masivo.convenioEmpresa = "600";
        masivo.tipoPago = "icup";
        masivo.formaPago = "depo";
        masivo.emision = kDiaRevision;
        return masivo;
    }
    // B1 (3rd basic) re-enrolled for 2027 one by one, as the re-enrolment window saves him.
    void reinscribeB1()
    {
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
                   "cuota_cero, cuota_cero_d, arancel_base_UF) VALUES (?, '1104', 2027, 100000, 100000, 15, 10, 200000, "
                   "200000, 3)",
                   {campus});
        students::SolicitudReinscripcion s;
        s.ciAlu = QStringLiteral("B1");
        s.agno = 2026;
        s.codEns = QStringLiteral("110");
        s.numGra = 3;
        s.codJor = QStringLiteral("1");
        s.matricular = s.cargos = true;
        s.fechaPanel = QDate(2026, 11, 20);
        s.pago = 1;
        s.beca = 0;
        students::AseguraVinculoProximo("B1", 2026, cn);
        ASSERT_EQ(students::GuardaReinscripcion(s, students::LeeEstadoReinscripcion("B1", 2027, cn), cn).fin,
                  students::ResultadoReinscripcion::Fin::Guardado);
    }

    Folio marzo = 0, abril = 0;
    // A cheque of G1 in portfolio for `monto`, linked to each of `movimientos` for `parte`.
    qint64 chequeDe(qint64 monto, const QString& numero, const std::vector<Folio>& movimientos, qint64 parte)
    {
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq, monto_chq, run_titular, cta_cte, "
                   "chq_serie, chq_numero, chq_fecha) VALUES ('G1', 2026, 'cart', ?, 'T1', '1', 'J', ?, '2026-07-10')",
                   {monto, numero});
        const qint64 folio = cn.lastInsertId();
        for (const Folio mvto : movimientos)
            cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES (?, ?, 'G1', 'A2', ?)",
                       {folio, mvto, parte});
        return folio;
    }
    // Protested by a change of state, never refused for a share its payments still hold. (The shared
    // list's server is not part of this fixture: its row waits to be sent.)
    bool protesta(qint64 folioChq)
    {
        const finance::ResultadoCambioEstado cambio = finance::CambiaEstadoCheque(
            {folioChq, "En Cartera", "Protestado"}, [](const platform::InputRequest&) { return QString(); }, cn);
        for (const auto& m : cambio.avisos)
            EXPECT_FALSE(m.text.contains("conserva solo")) << m.text.toStdString();
        return cambio.cambiado;
    }
    finance::BoletaRegistrada pagada;
    qint64 cheque = 0;
};

TEST_F(RevisionLibrosTest, CadaRevisionFallaSobreUnLibroQueLaRompe)
{
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_GT(revision(antes, "abono de cada cuota").revisadas, 20);
    EXPECT_EQ(revision(antes, "cada boleta anulada").revisadas, 1);

    {
        // A mass receipt's audit row names its folio in its text, not in its folio columns.
        platform::Transaction masiva(cn);
        cn.execute("UPDATE fnza_historico_log SET accion = 'Boletas masivo', folio_inicial = 0, accion_detalle = "
                   "'Se a generado la boleta con folio 500 con monto 20000 para el año 2026' WHERE folio_inicial = 500");
        EXPECT_TRUE(revision(revisa(), "cada boleta con sus").ok());
        cn.execute("UPDATE fnza_historico_log SET accion_detalle = 'Se a generado la boleta con folio 5000 con monto "
                   "20000 para el año 2026' WHERE accion = 'Boletas masivo'");
        EXPECT_FALSE(revision(revisa(), "cada boleta con sus").ok()) << "a mass receipt's row naming another folio";
    }

    {
        // A paid fee a withdrawal cut to nothing keeps its credit for the family, in whatever state
        // a later reversal on it derived; the same credit on a fee still priced is over its net.
        platform::Transaction retiro(cn);
        for (const char* estado : {"erro", "cred"}) {
            cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total = 0, monto_tot_cuota = 0, estado_dtll = ? "
                       "WHERE folio_dtll = ?",
                       {QString::fromLatin1(estado), marzo});
            EXPECT_TRUE(revision(revisa(), "ninguna cuota abonada").ok()) << estado;
        }
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total = 1 WHERE folio_dtll = ?", {marzo});
        EXPECT_FALSE(revision(revisa(), "ninguna cuota abonada").ok()) << "a gross left above 0";
    }

    // Each rolled back after its check (the folio cases, whose ALTER commits, come last).
    cadaRoturaFalla({
        {"un movimiento sin su abono", "abono de cada cuota",
         [&] {
             cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, "
                        "monto_pago, estado_pago) VALUES (?, '2026-04-08', 'caja', 'ctdo', 5000, 'aprb')",
                        {abril});
         }},
        {"una fila SAE con un año que no es número", "lista SAE",
         [&] { cn.execute("INSERT INTO fnza_sae (CI_ALU, AGNO) VALUES ('01234567-4', '20a5')"); }},
        {"una fila SAE con el RUN sin ceros", "lista SAE",
         [&] { cn.execute("INSERT INTO fnza_sae (CI_ALU, AGNO) VALUES ('1234567-4', '2027')"); }},
        {"un indicador del registro que no es 1 ni 2", "indicadores del registro",
         [&] {
             cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, ind_ben_junaeb) "
                        "VALUES ('Z4', 2026, '996', 1, 'A', 'SI', 'S')");
         }},
        {"un indicador de ficha que no es 1 ni 2", "indicadores del registro",
         [&] { cn.execute("INSERT INTO postulantes (ci_alu, indigena) VALUES ('Z5', 'N')"); }},
        {"un abono sin su movimiento", "abono de cada cuota",
         [&] { cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_abono + 1 WHERE folio_dtll = ?", {abril}); }},
        {"un movimiento protestado que sigue abonado", "abono de cada cuota",
         [&] {
             cn.execute("UPDATE fnza_movimientos_mensualidad SET estado_pago = 'prto' WHERE folio_mvto = ?",
                        {pagada.movimientos.at(0)});
         }},
        {"un movimiento protestado y además devuelto en nota", "nada devuelto dos veces",
         [&] {
             cn.execute("UPDATE fnza_movimientos_mensualidad SET estado_pago = 'prto' WHERE folio_mvto = ?",
                        {pagada.movimientos.at(0)});
             cn.execute("UPDATE fnza_detalle_ntcr SET blta_rel = ?, folio_dtll_rel = ?", {pagada.folioBlta, marzo});
         }},
        {"un mes que no suma sus cuotas", "cada mes = sus cuotas",
         [&] {
             cn.execute("UPDATE fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
                        "SET m.abono_mens = m.abono_mens + 1000 WHERE d.folio_dtll = ?",
                        {marzo});
         }},
        {"una cuota bajo un mes borrado", "cada cuota bajo un mes",
         [&] {
             cn.execute("DELETE m FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
                        "WHERE d.folio_dtll = ?",
                        {marzo});
         }},
        {"una cuota abonada sobre su neto", "ninguna cuota abonada",
         [&] { cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota = 100 WHERE folio_dtll = ?", {marzo}); }},
        {"una cuota con nota de crédito abonada sobre su neto", "ninguna cuota abonada",
         [&] {
             cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota = 1 WHERE folio_dtll IN "
                        "(SELECT folio_dtll_rel FROM fnza_detalle_ntcr) AND monto_abono > 1");
         }},
        {"una boleta sin su bitácora", "cada boleta con sus",
         [&] { cn.execute("DELETE FROM fnza_historico_log WHERE folio_inicial = 500"); }},
        {"una boleta sin sus vínculos", "cada boleta con sus",
         [&] { cn.execute("DELETE FROM fnza_dtll_mvto WHERE folio_blta = ?", {pagada.folioBlta}); }},
        {"una anulada con un movimiento vigente", "cada boleta anulada",
         [&] {
             cn.execute("UPDATE fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto v ON v.folio_mvto = m.folio_mvto "
                        "JOIN fnza_boletas b ON b.folio_blta = v.folio_blta SET m.estado_pago = 'aprb' "
                        "WHERE b.folio_blta_fisico = 501");
         }},
        {"una anulada sin su registro", "cada anulación con su",
         [&] { cn.execute("DELETE FROM fnza_log_anulacion_boletas"); }},
        {"una anulada sin su bitácora", "cada anulación con su",
         [&] { cn.execute("DELETE FROM fnza_historico_log WHERE accion = 'Anulación de Boleta'"); }},
        {"un cheque vinculado sobre su monto", "ningún cheque",
         [&] {
             cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto) VALUES (?, ?, 1)",
                        {cheque, pagada.movimientos.at(0)});
         }},
        {"un folio reclamado que la caja usó", "folios reclamados",
         [&] {
             cn.execute("INSERT INTO fnza_folios_electronicos (base_contable, folio, usuario, run_apo, colegio, fecha) "
                        "VALUES ('BRISA', 500, 'MASIVO', 'G1', ?, NOW())",
                        {campus});
         }},
        {"un folio reclamado en dos bases", "folios reclamados",
         [&] {
             cn.execute("INSERT INTO fnza_folios_electronicos (base_contable, folio, usuario, run_apo, colegio, fecha) "
                        "VALUES ('BRISA', 900, 'MASIVO', 'G1', ?, NOW()), ('OTRA', 900, 'MASIVO', 'G2', ?, NOW())",
                        {campus, campus});
         }},
        {"una nota que devuelve más de lo pagado", "notas de crédito",
         [&] { cn.execute("UPDATE fnza_detalle_ntcr SET monto_pago = 20001"); }},
        {"una nota cuyo total no es el de sus líneas", "notas de crédito",
         [&] { cn.execute("UPDATE fnza_ntcr SET monto_ntcr = monto_ntcr + 1"); }},
        {"una reserva sin su historia", "cada reserva con su historia",
         [&] { cn.execute("UPDATE matriculas SET reserva = 1 WHERE ci_alu = 'A1'"); }},
        {"una vacante de más", "vacantes ocupadas",
         [&] { cn.execute("UPDATE vac_x_nivel SET ocu_vac = ocu_vac + 1, dis_vac = dis_vac - 1 LIMIT 1"); }},
        {"una matrícula sin su plan", "cada matrícula",
         [&] { cn.execute("DELETE FROM fnza_detalle_mensualidad WHERE run_alu = 'B1' AND monto_abono = 0"); }},
        {"una matrícula sin su copia", "cada matrícula",
         [&] { cn.execute("DELETE FROM matriculas_contabilidad WHERE ci_alu = 'A1'"); }},
        {"dos cursos abiertos de un alumno", "nunca dos cursos abiertos",
         [&] {
             cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
                        "('Z1', 2026, '110', 3, 'A', 'SI'), ('Z1', 2026, '110', 3, 'B', 'SI')");
         }},
        {"una nota que se quedó en el curso dejado", "las notas siguen",
         [&] {
             cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam, cambio) "
                        "VALUES ('Z2', 2026, '110', 3, 'A', 'NO', '2026-04-01', 'NO'), "
                        "('Z2', 2026, '110', 3, 'B', 'SI', '1111-11-11', 'SI')");
             cn.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, "
                        "agno, nota) VALUES ('Z2', '110', 3, 'A', 'S1', 1, 0, 0, 2026, '60')");
         }},
        {"un promedio que se quedó en el curso dejado", "cada promedio = el de sus notas en el curso actual",
         [&] {
             cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam, cambio) "
                        "VALUES ('Z2', 2026, '110', 3, 'A', 'NO', '2026-04-01', 'NO'), "
                        "('Z2', 2026, '110', 3, 'B', 'SI', '1111-11-11', 'SI')");
             cn.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, pg) "
                        "VALUES ('Z2', 2026, '110', 3, 'A', 'S1', 1, 6.0)");
         }},
        {"un alumno activo en los atrasos de dos cursos en marzo", "ningún alumno activo en los registros",
         [&] {
             cn.execute("INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, FEC_MAT, AGNO) "
                        "VALUES ('Z2', 'SI', '110', 3, 'A', 'MAR', '2026-02-20', 2026), "
                        "('Z2', 'SI', '110', 3, 'B', 'MAR', '2026-02-20', 2026)");
         }},
        {"una inasistencia marcada en un día sin clases", "los días de cada registro",
         [&] {
             QString dias(30, u'1'), asis(32, u' ');
             dias[12] = u'0';
             asis[12] = u'X';
             cn.execute("INSERT INTO CAL_X_CUR (COD_ENS, NUM_GRA, LET_CUR, MES, agno, DIAS) VALUES ('110', 3, 'A', 'ABR', 2026, ?)",
                        {dias});
             cn.execute("INSERT INTO asistencia (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, "
                        "ASI_R, ASI_T, AGNO) VALUES ('Z2', 'SI', '110', 3, 'A', 'ABR', ?, '2026-02-20', 1, 0, 2026)",
                        {asis});
         }},
        {"un atraso cuyas cuentas no son las de sus marcas", "los días de cada registro",
         [&] {
             QString asis(32, u' ');
             asis[0] = QChar(0x00B7);
             asis[1] = u'A';
             cn.execute("INSERT INTO CAL_X_CUR (COD_ENS, NUM_GRA, LET_CUR, MES, agno, DIAS) VALUES ('110', 3, 'A', 'ABR', 2026, ?)",
                        {QString(30, u'1')});
             cn.execute("INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, ASI_R, "
                        "ASI_T, AGNO) VALUES ('Z2', 'SI', '110', 3, 'A', 'ABR', ?, '2026-02-20', 2, 2, 2026)",
                        {asis});
         }},
        {"un retirado que sigue abierto en el curso al que lo cambiaron", "ningún retirado en una lista",
         [&] {
             cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu) VALUES "
                        "('Z8', 2026, '00043', '110', 3, 'NO')");
             cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) VALUES "
                        "('Z8', 2026, '110', 3, 'A', 'NO', '2026-04-01'), ('Z8', 2026, '110', 3, 'B', 'SI', '1111-11-11')");
         }},
        {"un número de alta dado dos veces en la serie de kinder", "cada número de matrícula",
         [&] {
             cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu) VALUES "
                        "('Z6', 2026, '00042', '996', 1, 'SI'), ('Z7', 2026, '00042', '010', 1, 'SI')");
         }},
        {"un kinder a medio preparar", "niveles de registro",
         [&] {
             cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, ens, gra, pre) "
                        "VALUES ('Z3', 2026, '010', 1, 'A', 'SI', '010', '1', '1')");
         }},
        {"un folio de nota emitido dos veces", "notas de crédito",
         [&] {
             cn.execute("ALTER TABLE fnza_ntcr DROP INDEX fnza_ntcr_folio_emitido");
             cn.execute("INSERT INTO fnza_ntcr (run_apo, colegio, folio_fisico_ntcr, estado_ntcr) VALUES ('G2', ?, 70, 'aprb')",
                        {campus});
         }},
        {"un folio dos veces", "folios únicos",
         [&] {
             cn.execute("ALTER TABLE fnza_boletas DROP INDEX fnza_boletas_folio_fisico");
             cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, monto_blta) "
                        "VALUES (500, ?, 'G1', 0)",
                        {campus});
         }},
    }, cn, [&] { return revisa(); });
}

// The accounting system holding the academy run's two receipts of the day.
class ContabilidadAcademiasRevision final : public finance::AlmacenContable {
public:
    std::optional<qint64> UltimoFolioBoleta(const QString&) override { return std::nullopt; }
    bool ExisteBoleta(const QString&, qint64) override { return true; }
    void ActualizaFechaBoleta(const QString&, qint64, const QDate&) override {}
    std::vector<finance::BoletaDelDia> BoletasDelDia(const QString&, const QDate& dia, const QList<int>&) override
    {
        return {{900, dia, "G1", 0}, {901, dia, "G2", 0}};
    }
};

// An academy booking hangs its receipts on fee details without crediting them and logs one row for
// the run: the books still add up, and fail where an inscription and its receipt part.
TEST_F(RevisionLibrosTest, LasBoletasDeAcademiaCuadranYFallanSiSeSeparanDeSuInscripcion)
{
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('Bodega_CAJA', '1'), ('Bodega_BCI', '2'), ('Bodega_ZUR', '3'), "
               "('Bodega_UPAGO', '4')");
    cn.execute("INSERT INTO academias (id, nombre, agno) VALUES (1, 'FUTBOL', 2026)");
    cn.execute("INSERT INTO inscripciones_academias (id, rut, agno, academia_id, fecha_inscripcion, pagado) VALUES "
               "(1, 'A1', 2026, 1, '2026-03-01', 0), (2, 'B1', 2026, 1, '2026-03-01', 0)");
    std::vector<data::BoletaAcademia> run(2);
    run[0].folio = 900, run[0].rutApo = "G1", run[0].ciAlu = "A1", run[0].idAcademia = 1;
    run[1].folio = 901, run[1].rutApo = "G2", run[1].ciAlu = "B1", run[1].idAcademia = 2;
    for (auto& b : run) {
        b.fechaPago = kDiaRevision;
        b.vencimiento = QDate(2026, 4, 30);
        b.monto = Pesos(25000);
    }
    data::ReemplazaBoletasAcademia(run, "CAJA1", cn);
    finance::AjustesCaja caja;
    caja.basesContables = {"BRISA"};
    caja.baseContableCorporacion = caja.baseContableTolvena = "BRISA";
    ContabilidadAcademiasRevision contabilidad;
    const auto libro = finance::AgregaLibroAcademias(contabilidad, caja, cn);
    ASSERT_TRUE(libro.agregado) << libro.mensaje.text.toStdString();

    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "cada inscripción pagada").revisadas, 2);

    struct Caso {
        const char* rotura;
        const char* revision;
        const char* sql;
    };
    const Caso casos[] = {
        {"una inscripción sin su marca de pagada", "cada inscripción pagada",
         "UPDATE inscripciones_academias SET pagado = 0 WHERE id = 2"},
        {"una inscripción marcada sin boleta", "cada inscripción pagada",
         "INSERT INTO inscripciones_academias (id, rut, agno, academia_id, pagado) VALUES (3, 'A2', 2026, 1, 130000)"},
        {"la corrida sin su bitácora", "cada boleta con sus",
         "DELETE FROM fnza_historico_log WHERE accion = 'Agregar Boletas Academias'"},
        {"un movimiento de academia que abona su cuota", "abono de cada cuota",
         "UPDATE fnza_movimientos_mensualidad SET cod_concepto = 'esco' WHERE cod_concepto = 'aca0'"},
    };
    for (const Caso& c : casos) {
        platform::Transaction rotura(cn);
        cn.execute(c.sql);
        EXPECT_FALSE(revision(revisa(), c.revision).ok()) << c.rotura;
    }
    EXPECT_EQ(fallidas(revisa()), "");

    // One of them refunded by the program: the money given back, the inscription left as it was.
    common::RelojFijo reloj(kDiaRevision);
    const qint64 devuelta = numero("SELECT folio_blta FROM fnza_boletas WHERE folio_blta_fisico = 900");
    ASSERT_TRUE(finance::Devolver({devuelta, campus, 1, kDiaRevision}, cn).hecha);
    const auto despues = revisa();
    EXPECT_EQ(fallidas(despues), "");
    EXPECT_EQ(revision(despues, "cada devolución revertida").revisadas, 1);
}

// A receipt the desk issued ("Imprimir Boleta": the folio claimed for the guardian with the issue's
// audit row) and then booked ("Agregar al Libro") is its folio's one document: the claim is the
// desk's own and the books add up. The folio claimed by another user, for another guardian, or with
// no issue of the desk behind it, is a receipt booked at the desk under a folio sent for another.
TEST_F(RevisionLibrosTest, UnaBoletaEmitidaYAgregadaEnLaCajaEsLaDuenaDeSuFolio)
{
    QTemporaryDir dir;
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('mes_trabajo', '202604'), ('Bodega_CAJA', '1')");
    cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland, numero_coordinador) VALUES (?, ?, '1')",
               {common::loginState().UsuarioActual, dir.filePath("importacion.txt")});
    common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", dir.path());
    cn.execute("UPDATE fnza_temp_boleta_electronica SET sector = 'BRISA'");
    finance::AjustesCaja ajustes;
    ajustes.basesContables = {"BRISA"};
    ajustes.correoPorDefecto = "boletas@colegio.cl";
    ajustes.conector.clear();
    // A2's first month still owed, as the cashier loads and ticks it.
    const std::vector<finance::FilaDetalleCaja> filas = finance::DetallesAlumno("A2", 2026, campus, cn);
    finance::SeleccionCaja seleccion = finance::SeleccionCaja::De(filas);
    for (size_t i = 0; i < filas.size() && seleccion.vacia(); ++i)
        if (seleccion.seleccionable[i] && filas[i].aPagar > Pesos())
            finance::MarcaDetalles(seleccion, static_cast<int>(i));
    ASSERT_FALSE(seleccion.vacia());
    const finance::TotalesCaja totales = finance::CalculaTotales(filas, seleccion);

    finance::EmisionBoleta e;
    e.textoFolio = "510";
    e.fecha = kDiaRevision;
    e.formaPago1 = 0;
    e.runApo = "G1";
    e.nombreApo = "PEREZ ROJAS ANA";
    e.runAlu = "A2";
    e.nombreAlu = "PEREZ SOTO LUIS";
    e.colegio = campus;
    e.agno = 2026;
    e.totales = totales;
    e.filas = filas;
    e.seleccion = seleccion;
    const finance::ResultadoEmision emitida = finance::EmiteBoleta(e, finance::PerfilReciboElectronica(), ajustes, cn);
    ASSERT_TRUE(emitida.emitida) << (emitida.rechazo ? emitida.rechazo->text.toStdString() : "");
    finance::LibroBoleta l;
    l.textoFolio = e.textoFolio;
    l.fecha = e.fecha;
    l.formaPago1 = 0;
    l.textoMonto1 = totales.aPagar.texto();
    l.runApo = e.runApo;
    l.runAlu = e.runAlu;
    l.colegio = campus;
    l.agno = 2026;
    l.aPagar = totales.aPagar;
    l.filas = filas;
    l.seleccion = seleccion;
    ContabilidadAcademiasRevision contabilidad;
    const finance::ResultadoLibro libro = finance::AgregaAlLibro(l, finance::PerfilReciboElectronica(), contabilidad, ajustes, cn);
    ASSERT_TRUE(libro.registrada) << (libro.rechazo ? libro.rechazo->text.toStdString() : "");

    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "folios reclamados").revisadas, 1);
    cadaRoturaFalla({
        {"el folio reclamado por otro usuario", "folios reclamados",
         [&] { cn.execute("UPDATE fnza_folios_electronicos SET usuario = 'MASIVO' WHERE folio = 510"); }},
        {"el folio reclamado para otro apoderado", "folios reclamados",
         [&] { cn.execute("UPDATE fnza_folios_electronicos SET run_apo = 'G2' WHERE folio = 510"); }},
        {"el folio reclamado sin la emisión de la caja", "folios reclamados",
         [&] { cn.execute("DELETE FROM fnza_historico_log WHERE accion_detalle LIKE 'Se a impreso la boleta%'"); }},
    }, cn, [&] { return revisa(); });
}

// A2's unpaid fees from June priced in UF at 40,000.00 (three of them known to stand at that value,
// the others by their own amounts), an inscription paid at the desk with its receipt: the book
// passes. A price lowered in pesos alone, a second receipt for the inscription or one not marked paid,
// and a month settled over a fee still owed each fail their check.
TEST_F(RevisionLibrosTest, LosPreciosUFLasInscripcionesYLosMesesCerradosFallanSobreUnLibroQueLosRompe)
{
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total_UF = monto_total / 40000, monto_tot_cuota_UF = "
               "monto_tot_cuota / 40000, monto_exen_UF = (monto_total - monto_tot_cuota) / 40000, valor_uf_cuota = "
               "IF(mes <= 8, 40000, 0) WHERE run_alu = 'A2' AND concepto = 'esco' AND mes >= 6");
    cn.execute("INSERT INTO academias (id, nombre, agno) VALUES (1, 'FUTBOL', 2026)");
    cn.execute("INSERT INTO inscripciones_academias (id, rut, agno, academia_id, pagado) VALUES (1, 'A2', 2026, 1, 20000)");
    cn.execute("INSERT INTO fnza_academias_boletas (id_inscripcion, folio_blta, origen) VALUES (1, ?, 'caja')",
               {pagada.folioBlta});
    // The years the QRA001 openings close months of.
    const auto revisa = [&] {
        test::AlcanceRevision alcance{2026, {}, {}};
        alcance.annoCierreMeses = 2022;
        return test::RevisaLibros(cn, alcance);
    };
    ASSERT_EQ(fallidas(revisa()), "");
    EXPECT_EQ(revision(revisa(), "cada cuota UF").revisadas, 7);

    const Folio junio = cuota("A2", 6), octubre = cuota("A2", 10);
    const qint64 mayo = numero("SELECT folio_blta FROM fnza_boletas WHERE folio_blta_fisico = 502");
    cadaRoturaFalla(
        {
            {"a rebate in pesos alone, at a known value", "cada cuota UF",
             [&] {
                 cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota = monto_tot_cuota - 20000, "
                            "monto_exen_desc = monto_exen_desc + 20000 WHERE folio_dtll = ?",
                            {junio});
             }},
            {"a rebate in pesos alone, its value told by its amounts", "cada cuota UF",
             [&] {
                 cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota = monto_tot_cuota - 20000, "
                            "monto_exen_desc = monto_exen_desc + 20000 WHERE folio_dtll = ?",
                            {octubre});
             }},
            {"a second receipt for the inscription", "cada inscripción con una sola boleta",
             [&] {
                 cn.execute("INSERT INTO fnza_academias_boletas (id_inscripcion, folio_blta, origen, fila_pago) "
                            "VALUES (1, ?, 'pasarela', 7)",
                            {mayo});
             }},
            {"an inscription with its receipt not marked paid", "cada inscripción con una sola boleta",
             [&] { cn.execute("UPDATE inscripciones_academias SET pagado = 0"); }},
            {"a month settled over a fee still owed", "ningún mes cerrado sobre una cuota impaga",
             [&] {
                 cn.execute("UPDATE fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
                            "SET m.monto_mens = m.abono_mens, m.estado_mens = 'clda' WHERE d.folio_dtll = ?",
                            {junio});
             }},
        },
        cn, [&] { return revisa(); });
}

// The annulled receipt's folio released and the paid one edited (payment form, then date) by the
// program's own operations pass; a release or an edit broken in one place fails its check.
TEST_F(RevisionLibrosTest, LasLiberacionesYEdicionesDeBoletasFallanSobreUnLibroQueLasRompe)
{
    cn.execute("INSERT INTO usuarios (aut_nombre_usuario, liberacion_folios, edicion_boletas) VALUES (?, '1', '1')",
               {common::loginState().UsuarioActual});
    cn.execute("INSERT IGNORE INTO fnza_cod_forma_pago (forma_pago, descripcion) VALUES ('ctdo', 'Efectivo'), "
               "('tran', 'Transferencia')");
    test::AlcanceRevision alcance{2026, {}, {}};
    test::FolioLiberado liberado{501, {}};
    const auto movimientos = cn.query("SELECT v.folio_mvto FROM fnza_dtll_mvto v JOIN fnza_boletas b "
                                      "ON b.folio_blta = v.folio_blta WHERE b.folio_blta_fisico = 501");
    for (qsizetype i = 0; i < movimientos.recordCount(); ++i)
        liberado.movimientos.push_back(movimientos.at(i, 0).toLongLong());
    ASSERT_FALSE(liberado.movimientos.empty());
    alcance.liberados.push_back(liberado);
    ASSERT_TRUE(finance::LiberaFolios("501", "501", cn).liberados);
    ASSERT_TRUE(finance::CambiaFormaPago("500", "Efectivo", cn).guardado);
    ASSERT_TRUE(finance::CambiaFormaPago("500", "Transferencia", cn).guardado);
    ContabilidadAcademiasRevision contabilidad;
    finance::AjustesCaja ajustes;
    ajustes.basesContables = {ajustes.baseContableCorporacion, ajustes.baseContableTolvena};
    for (const QDate& fecha : {kDiaRevision.addDays(-3), kDiaRevision.addDays(1)})
        ASSERT_TRUE(finance::CambiaFechaBoletaEditada(finance::BuscaBoletaEdicion("500", cn).boleta, fecha, contabilidad,
                                                      ajustes, cn)
                        .guardado);
    const auto revisaTodo = [&] { return test::RevisaLibros(cn, alcance); };
    const auto antes = revisaTodo();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "cada folio liberado").revisadas, 1);
    EXPECT_EQ(revision(antes, "cada boleta editada").revisadas, 1);

    cadaRoturaFalla({
        {"un movimiento de la boleta liberada que quedó", "cada folio liberado",
         [&] {
             cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, fech_pago, proc_pago, tipo_pago, "
                        "monto_pago, estado_pago) VALUES (?, ?, '2026-04-08', 'caja', 'ctdo', 30000, 'nula')",
                        {liberado.movimientos.at(0), abril});
         }},
        {"la boleta nula que sigue en el folio liberado", "cada folio liberado",
         [&] {
             cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, monto_blta, estado_blta) "
                        "VALUES (501, ?, 'G1', 0, 'nula')",
                        {campus});
         }},
        {"una liberación sin su bitácora", "cada folio liberado",
         [&] { cn.execute("DELETE FROM fnza_historico_log WHERE accion = 'Liberación de folios'"); }},
        {"un movimiento con la forma de pago de la edición anterior", "cada boleta editada",
         [&] {
             cn.execute("UPDATE fnza_movimientos_mensualidad SET tipo_pago = 'ctdo' WHERE folio_mvto = ?",
                        {pagada.movimientos.at(0)});
         }},
        {"una boleta con la fecha de la edición anterior", "cada boleta editada",
         [&] {
             cn.execute("UPDATE fnza_boletas SET fecha_blta = ? WHERE folio_blta = ?",
                        {kDiaRevision.addDays(-3), pagada.folioBlta});
         }},
        {"una boleta con la fecha de pago de antes de editarla", "cada boleta editada",
         [&] { cn.execute("UPDATE fnza_boletas SET fecha_pago = ? WHERE folio_blta = ?", {kDiaRevision, pagada.folioBlta}); }},
    }, cn, revisaTodo);
}

// G1's contract of 2026 printed as the printing window prints it, with its folio, then broken.
TEST_F(RevisionLibrosTest, LosContratosFallanSobreUnLibroQueLosRompe)
{
    cn.execute("UPDATE matriculas SET confirmado = 'SI', fec_mat_r = fec_mat");
    cn.execute("INSERT INTO cont_formato_cab (agno, txt) VALUES (2026, 'Entre [NOM_COL] y [NOM_APODERADO]')");
    cn.execute("INSERT INTO cont_formato_linea (agno, orden, txt) VALUES (2026, 1, 'Primera'), (2026, 2, 'Opción [OPCIONPAGO]')");
    cn.execute("INSERT INTO cont_camposlabel (tabla, label) VALUES ('buscado', '[NOM_COL]'), "
               "('apoderados', '[NOM_APODERADO]'), ('traspasadoprg', '[OPCIONPAGO]')");
    finance::OpcionesContrato o;
    o.borraTodosLosAnnos = true;
    o.pregunta = [](const platform::InputRequest& q) { return std::optional<QString>(q.preset); };
    const auto contrato = finance::GeneraContrato_Apo("G1", "2026", "A", false, QString(), cn, o);
    ASSERT_TRUE(contrato && contrato->generado);
    ASSERT_EQ(data::AsignaFolioContrato("G1", 2026, cn), 1);
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "cada contrato con").revisadas, 1);
    EXPECT_EQ(revision(antes, "folios de contrato").revisadas, 1);

    const std::pair<const char*, std::function<void()>> roturas[] = {
        {"una cláusula perdida", [&] { cn.execute("DELETE FROM tmp_contrato WHERE CI_APO = 'G1' AND ORDEN = 2"); }},
        {"una cláusula de más, de otra generación",
         [&] { cn.execute("INSERT INTO tmp_contrato (CI_APO, ORDEN, TXT, AGNO) VALUES ('G1', 3, 'Vieja', '2026')"); }},
        {"cláusulas sin su cabecera", [&] { cn.execute("DELETE FROM tmp_contratocab WHERE CI_APO = 'G1'"); }},
        {"un contrato sin los datos del apoderado", [&] { cn.execute("DELETE FROM cont_datos WHERE ci_apo = 'G1'"); }},
        {"la cabecera de otro apoderado, sola",
         [&] {
             cn.execute("INSERT INTO tmp_contratocab (CI_APO, TXT, ENCARGADO, AGNO) VALUES ('G2', 'x', 'x', '2026')");
         }},
    };
    for (const auto& [rotura, rompe] : roturas) {
        SCOPED_TRACE(rotura);
        platform::Transaction t(cn);
        rompe();
        const test::Revision r = revision(revisa(), "cada contrato con");
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.fallas.isEmpty());
    }

    struct FolioRoto {
        const char* rotura;
        const char* filas;
    };
    const FolioRoto folios[] = {{"un folio saltado", "(3, 'G2', 2026)"}, {"un año que no empieza en 1", "(2, 'G2', 2027)"}};
    for (const FolioRoto& f : folios) {
        SCOPED_TRACE(f.rotura);
        platform::Transaction t(cn);
        cn.execute(QStringLiteral("INSERT INTO fnza_contrato (folio, rut_apo, agno) VALUES ") + QLatin1String(f.filas));
        EXPECT_FALSE(revision(revisa(), "folios de contrato").ok());
    }
}

// G1's June and September bills printed, June annulled from the bills list and September reprinted
// under another folio; G2's June bill annulled from the annulment window and his December bill by a
// change of guardian, whose log tells it.
TEST_F(RevisionLibrosTest, LasLetrasFallanSobreUnLibroQueLasRompe)
{
    const auto imprime = [&](const QString& apo, qint64 folio, int mes) {
        // Each family's bills on its own student's account.
        const QString alu = apo == QLatin1String("G1") ? QStringLiteral("A1") : QStringLiteral("B1");
        data::LetraNueva l{folio, 2026, campus, apo, QDate(2026, mes, 10), 300000, alu, apo, mes - 3, mes,
                           QDate(2026, 3, 2)};
        const data::LetraGuardada g = data::GuardaLetra(
            l, {alu, apo, "Generación de letra", QStringLiteral("Se ha generado la letra con folio %1").arg(folio), 0, 0}, cn);
        EXPECT_EQ(g.resultado, data::ResultadoGuardaLetra::Guardada);
        return g.folioInterno;
    };
    ASSERT_TRUE(data::AnulaLetra(imprime("G1", 700, 6),
                                 {"A1", "G1", "Generación de letra", "Se ha anulado la letra con folio 700", 700, 700}, cn));
    ASSERT_EQ(data::CambiaFolioFisico(imprime("G1", 701, 9), 705, cn), data::ResultadoCambioFolio::Cambiado);
    ASSERT_TRUE(data::AnulaLetra(imprime("G2", 702, 6),
                                 {"B1", "G2", "Anular Boleta", "La letra con folio físico 702 a sido anulada", 0, 0}, cn));
    imprime("G2", 703, 12);
    data::AnulaLetrasApoderado("G2", 2026, cn);
    data::Log_CambioApoderado("Cambio apoderado alumno rut : B1\nApoderado Antiguo : G2\n Nuevo Apoderado : G1\n "
                              "Para el año : 2026",
                              cn);
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "cada letra guardada").revisadas, 4);
    EXPECT_EQ(revision(antes, "cada letra anulada").revisadas, 3);
    EXPECT_EQ(revision(antes, "cada folio físico de letra").revisadas, 4);

    const QString otra = QStringLiteral("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, "
                                        "run_apo, estado_letra, letra_repetida) VALUES (?, 2026, ?, 'G1', '2026-09-10', 'G1', "
                                        "?, 1)");
    const QString auditoria = QStringLiteral("INSERT INTO fnza_historico_log (Fecha, Hora, accion, accion_detalle, "
                                             "folio_inicial, folio_final) VALUES (CURDATE(), CURTIME(), ?, ?, ?, ?)");
    cadaRoturaFalla(
        {
            {"a second live bill of a due date, a repeat from before the key", "una letra vigente",
             [&] {
                 cn.execute(otra, {706, campus, "V"});
                 cn.execute(auditoria, {"Generación de letra", "Se ha generado la letra con folio 706", 706, 706});
             }},
            {"a bill stored without its audit row", "cada letra guardada",
             [&] { cn.execute("DELETE FROM fnza_historico_log WHERE accion_detalle = 'Se ha generado la letra con folio 703'"); }},
            {"an audit row of a bill never stored", "cada letra guardada",
             [&] { cn.execute(auditoria, {"Generación de letra", "Se ha generado la letra con folio 799", 799, 799}); }},
            {"a folio change without its audit row", "cada letra guardada",
             [&] { cn.execute("DELETE FROM fnza_historico_log WHERE accion_detalle LIKE 'Se ha cambiado el folio%'"); }},
            {"a bill annulled without its audit row", "cada letra anulada",
             [&] { cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'A' WHERE folio_fisico = 705"); }},
            {"an annulment told twice", "cada letra anulada",
             [&] {
                 cn.execute(auditoria, {"Anular Boleta", "La letra con folio físico 700 a sido anulada", 0, 0});
             }},
            {"an annulment of a bill still live", "cada letra anulada",
             [&] { cn.execute(auditoria, {"Generación de letra", "Se ha anulado la letra con folio 705", 705, 705}); }},
            {"a live bill of a guardian the student left that year", "cada letra vigente de un apoderado",
             [&] { cn.execute("UPDATE apo_x_alu SET rut_apo = 'G2' WHERE ci_alu = 'A1' AND agno = 2026"); }},
            {"a second live bill of the guardian's due date, on another campus and by another acceptor",
             "una letra vigente",
             [&] {
                 cn.execute("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, run_apo, "
                            "estado_letra, letra_repetida) VALUES (707, 2026, 'QRZ001', 'A9', '2026-09-10', 'G1', 'V', 1)");
                 cn.execute(auditoria, {"Generación de letra", "Se ha generado la letra con folio 707", 707, 707});
             }},
            {"a form used twice, by another campus's bill", "cada folio físico de letra",
             [&] {
                 cn.execute("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, run_apo, "
                            "estado_letra) VALUES (703, 2026, 'QRZ001', 'G3', '2026-06-10', 'G3', 'V')");
                 cn.execute(auditoria, {"Generación de letra", "Se ha generado la letra con folio 703", 703, 703});
             }},
            {"a form used twice, by another guardian's bill of the campus", "cada folio físico de letra",
             [&] {
                 cn.execute("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, run_apo, "
                            "estado_letra) VALUES (703, 2026, ?, 'G1', '2026-06-10', 'G1', 'V')",
                            {campus});
                 cn.execute(auditoria, {"Generación de letra", "Se ha generado la letra con folio 703", 703, 703});
             }},
        },
        cn, [&] { return revisa(); });
}

TEST_F(RevisionLibrosTest, LasBoletasDeBecaCompletaFallanSobreUnLibroQueLasRompe)
{
    // A1's June, covered whole by a scholarship, receipted as the full-scholarship window books it.
    const Folio junio = cuota("A1", 6);
    finance::MontosDetalle m;
    m.total = m.exencionBeca = Pesos(numero("SELECT monto_total FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {junio}));
    ASSERT_TRUE(finance::fijar_montos_detalle(cn, junio, m).valor);
    finance::FilaBeca100 f;
    f.rutApo = "G1";
    f.rutAlu = "A1";
    f.mensualidad = f.exencion = m.total;
    f.folio = 800;
    f.vencimiento = QDate(2026, 6, 10);
    f.colegio = campus;
    f.agno = 2026;
    f.folioDtll = junio;
    ASSERT_EQ(finance::AgregaBoletaBeca100(f, kDiaRevision, cn).estado, finance::EstadoLineaLibro::Agregada);
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "una boleta de beca completa").revisadas, 1);

    cadaRoturaFalla(
        {
            {"a second zero receipt of the same fee", "una boleta de beca completa",
             [&] {
                 finance::crear_boleta(801, campus, "G1", "A1", kDiaRevision, kDiaRevision, Pesos(), "", "",
                                       {{junio, Pesos()}}, {}, {}, cn);
                 data::BitacoraFinanzas("A1", "G1", "Boletas masivo",
                                        "Se a generado la boleta con folio 801 con monto 0 para el año 2026", 0, 0, cn);
             }},
            {"a receipt without its audit row", "una boleta de beca completa",
             [&] { cn.execute("DELETE FROM fnza_historico_log WHERE accion = 'Boletas masivo'"); }},
        },
        cn, [&] { return revisa(); });
}

TEST_F(RevisionLibrosTest, LosBecadosFallanSobreUnLibroQueLosRompe)
{
    // A1 with a full scholarship and B1 with a half one, as the holders report rebuilt them; A2's
    // half one unconfirmed, so with no row; B1 also a holder of the third, its row at the half
    // scholarship's 50.
    cn.execute("UPDATE matriculas SET confirmado = IF(ci_alu = 'A2', 'NO', 'SI'), ind_beca = IF(ci_alu = 'A1', '1', '0'), "
               "ind_mbeca = IF(ci_alu = 'A1', '0', '1'), tercio = IF(ci_alu = 'B1', 'SI', 'NO'), tercio_por = 7.5 "
               "WHERE anno_mat = 2026");
    finance::ReconstruyeBecados(2026, false, cn);
    test::AlcanceRevision alcance;
    alcance.anno = alcance.annoBecados = 2026;
    const auto revisaBecados = [&] { return test::RevisaLibros(cn, alcance); };
    const auto antes = revisaBecados();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "una fila de becas por becado y año, con el porcentaje de su beca").revisadas, 2);
    // A holder of the third alone whose row the payment-type window deleted is no fault.
    cn.execute("UPDATE matriculas SET ind_mbeca = '0' WHERE ci_alu = 'B1'");
    cn.execute("DELETE FROM becas WHERE run_alu = 'B1'");
    ASSERT_EQ(fallidas(revisaBecados()), "");

    cadaRoturaFalla(
        {
            {"a holder whose row a failed rebuild took away", "una fila de becas por becado y año",
             [&] { cn.execute("DELETE FROM becas WHERE run_alu = 'A1'"); }},
            {"a row at another percentage than the flags", "una fila de becas por becado y año",
             [&] { cn.execute("UPDATE becas SET monto_excencion = '50' WHERE run_alu = 'A1'"); }},
            {"a third's row at another percentage than the third's", "una fila de becas por becado y año",
             [&] { cn.execute("INSERT INTO becas (run_alu, agno, tipo_beca, monto_excencion) VALUES ('B1', 2026, '2', '50')"); }},
        },
        cn, revisaBecados);
}

TEST_F(RevisionLibrosTest, LasExencionesDeBecaFallanSiNoLlevanElTipoDeSuMatricula)
{
    // A1 on a half scholarship, his plan priced again, then moved to free disposal as "Cambio de
    // Becas" moves him.
    cn.execute("UPDATE matriculas SET ind_mbeca = '1' WHERE ci_alu = 'A1' AND anno_mat = 2026");
    ASSERT_TRUE(finance::RecalculaCuota_Apo("G1", 2026, cn).valor);
    ASSERT_TRUE(
        finance::CambiaTipoBeca({"A1", 2026, finance::ClaseBeca::LibreDisponibilidad, std::nullopt}, cn).cambiado);
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_GE(revision(antes, "exenciones de beca con el tipo").revisadas, 10);

    cadaRoturaFalla(
        {
            {"a fee detail left socio-economic", "exenciones de beca con el tipo",
             [&] {
                 cn.execute("UPDATE fnza_detalle_mensualidad SET tercio = 'NO' WHERE run_alu = 'A1' AND agno = 2026 "
                            "AND mes = 7");
             }},
            {"the enrolment moved back alone", "exenciones de beca con el tipo",
             [&] { cn.execute("UPDATE matriculas SET tercio = 'NO', tercio_por = 0 WHERE ci_alu = 'A1'"); }},
        },
        cn, [&] { return revisa(); });
}

TEST_F(RevisionLibrosTest, LasReinscripcionesFallanSobreUnLibroQueLasRompe)
{
    ASSERT_NO_FATAL_FAILURE(reinscribeB1());
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "cada reinscripción").revisadas, 1);

    const std::pair<const char*, std::function<void()>> roturas[] = {
        {"sin el vínculo del año", [&] { cn.execute("DELETE FROM apo_x_alu WHERE ci_alu = 'B1' AND agno = 2027"); }},
        {"sin plan", [&] { cn.execute("DELETE FROM fnza_detalle_mensualidad WHERE run_alu = 'B1' AND agno = 2027"); }},
        {"sin bitácora", [&] { cn.execute("DELETE FROM hist_vitacora_alumno WHERE ci_alu = 'B1' AND accion_realizada LIKE '%2027'"); }},
        {"dos matrículas",
         [&] {
             cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) "
                        "VALUES ('B1', 2027, '110', 4, 'SI', '2026-11-21')");
         }},
    };
    for (const auto& [rotura, rompe] : roturas) {
        SCOPED_TRACE(rotura);
        platform::Transaction t(cn);
        rompe();
        EXPECT_FALSE(revision(revisa(), "cada reinscripción").ok());
    }
}

// A1 was withdrawn early in the year and enrolled again: two enrolments of 2026. His family renounces
// for 2027 on the enrolment the list shows, the active one; the withdrawn one keeps no state, and the
// books add up. A state with no enrolment of the year holding it, or one its history does not name,
// does not.
TEST_F(RevisionLibrosTest, LaReservaDeUnAlumnoConDosMatriculasDelAnoVaEnLaQueSeListo)
{
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat, fec_retiro) "
               "VALUES ('A1', 2026, '110', 2, 'NO', 'SI', '2026-01-02', '2026-01-05')");
    students::FilaReserva f;
    f.ciAlu = f.nombre = QStringLiteral("A1");
    f.fecMat = QDate(2026, 1, 10);
    ASSERT_TRUE(students::GuardaReserva({f, "110", 2, 2026, "R", ""}, cn).grabado);
    const auto despues = revisa();
    ASSERT_EQ(fallidas(despues), "");
    EXPECT_EQ(revision(despues, "cada reserva con su historia").revisadas, 1);
    cadaRoturaFalla(
        {
            {"la renuncia en ninguna matrícula del año", "cada reserva con su historia",
             [&] { cn.execute("UPDATE matriculas SET reserva = 0 WHERE ci_alu = 'A1'"); }},
            {"la matrícula retirada reservada sin su historia", "cada reserva con su historia",
             [&] { cn.execute("UPDATE matriculas SET reserva = 1 WHERE ci_alu = 'A1' AND activo_alu = 'NO'"); }},
            {"la historia de otro estado", "cada reserva con su historia",
             [&] { cn.execute("UPDATE hist_reservas SET estado = 'S' WHERE run_alu = 'A1'"); }},
        },
        cn, [&] { return revisa(); });
}

// B1 re-enrolled one by one and A1's family renounced for 2027: the mass run's line after either
// breaks the check; after B1's removal, or after A1 reserved again, it does not.
TEST_F(RevisionLibrosTest, LaMasivaSobreUnaReinscripcionGuardadaOUnaRenunciaRompeElLibro)
{
    ASSERT_NO_FATAL_FAILURE(reinscribeB1());
    auto reserva = [&](const char* letra) {
        students::FilaReserva f;
        f.ciAlu = f.nombre = QStringLiteral("A1");
        f.fecMat = QDate(2026, 1, 10);
        ASSERT_TRUE(students::GuardaReserva({f, "110", 2, 2026, letra, ""}, cn).grabado);
    };
    ASSERT_NO_FATAL_FAILURE(reserva("R"));
    const QString kRevision = QStringLiteral("toda reinscripción guardada");
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, kRevision).revisadas, 2);

    auto masiva = [&](const char* ci) {
        data::BitacoraAlumno(ci, "El alumno fue procesado en 2º EB, para el período 2027", cn);
    };
    const struct {
        const char* caso;
        bool rompe;
        std::function<void()> hace;
    } casos[] = {
        {"la masiva reescribe la reinscripción de B1", true,
         [&] {
             cn.execute("UPDATE matriculas SET fec_mat = '2026-12-31', ind_beca = '0', ind_mbeca = '0' WHERE ci_alu = 'B1' "
                        "AND anno_mat = 2027");
             masiva("B1");
         }},
        {"la masiva matricula a A1, que renunció", true,
         [&] {
             cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) "
                        "VALUES ('A1', 2027, '110', 2, 'SI', '2026-12-31')");
             masiva("A1");
         }},
        {"la masiva tras quitar la matrícula de B1", false,
         [&] {
             data::BitacoraAlumno("B1", "El alumno fue DESMATRICULADO para el período 2027", cn);
             masiva("B1");
         }},
        {"la masiva tras una nueva reserva de A1", false,
         [&] {
             reserva("S");
             masiva("A1");
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        platform::Transaction t(cn);
        c.hace();
        EXPECT_EQ(revision(revisa(), kRevision).ok(), !c.rompe);
    }
}

// The 2004 desk's book with folio 1 booked in both series, by two families: each receipt needs its
// own mirror; the other series' mirror of the same number does not stand in for it.
TEST_F(RevisionLibrosTest, ElLibro2004PideElEspejoDeCadaSerie)
{
    test::SiembraCaja2004Jornada(cn, db.name(), campus, 2);
    const finance::InicioCaja2004 inicio = finance::LeeInicioCaja2004(cn);
    for (const int i : {0, 1}) {
        const QString apo = QStringLiteral("6000000%1-5").arg(i);
        const std::vector<finance::AlumnoCaja2004> alumnos = finance::AlumnosCaja2004(apo, inicio, cn);
        ASSERT_EQ(alumnos.size(), 1u);
        const finance::CuotasAlumno2004 plan = finance::TraeCuotasAlumno2004(alumnos.front(), cn);
        ASSERT_FALSE(plan.meses.empty());
        finance::ReservaCaja2004 r = finance::ReservaDeAlumno2004(QStringLiteral("APODERADO"), apo, alumnos.front(), plan);
        r.meses = {plan.meses.front()};
        r.monto = QString::number(plan.meses.front().saldo());
        r.folio = QStringLiteral("1");
        r.emision = QDate(2004, 4, 8);
        if (i == 1)
            r.convenio = QStringLiteral("777");
        ASSERT_EQ(finance::AgregaAlLibro2004(r, cn).estado, finance::EstadoReserva2004::Agregada);
    }
    EXPECT_EQ(test::RevisaCaja2004(cn).fallas.join("; "), "");
    cn.execute("DELETE FROM fnza_boletas WHERE espejo_2004 = 1 AND run_alu = '80000001-5'");
    EXPECT_EQ(test::RevisaCaja2004(cn).fallas.join("; "), "boleta 00000001 777: 21000 pagos 21000 espejos 0");
}

// The mass receipts on the 2004 book: the bank's March of two families, one of which the desk had
// half paid by then (the mass receipt's row stays alone), and a folio the book holds refused. Each
// mass receipt needs its payment and mirror, or another receipt's payment of its month.
TEST_F(RevisionLibrosTest, ElLibro2004PideAlasBoletasMasivasSusPagosYEspejos)
{
    test::SiembraCaja2004Jornada(cn, db.name(), campus, 2);
    const QString apo0 = test::RutApoderado2004Jornada(0);
    const std::vector<finance::AlumnoCaja2004> alumnos =
        finance::AlumnosCaja2004(apo0, finance::LeeInicioCaja2004(cn), cn);
    ASSERT_EQ(alumnos.size(), 1u);
    const finance::CuotasAlumno2004 plan = finance::TraeCuotasAlumno2004(alumnos.front(), cn);
    ASSERT_FALSE(plan.meses.empty());
    finance::ReservaCaja2004 r = finance::ReservaDeAlumno2004(QStringLiteral("APODERADO"), apo0, alumnos.front(), plan);
    r.meses = {plan.meses.front()};
    r.monto = QString::number(plan.meses.front().saldo() / 2);
    r.folio = QStringLiteral("1");
    r.emision = QDate(2004, 3, 4);
    ASSERT_EQ(finance::AgregaAlLibro2004(r, cn).estado, finance::EstadoReserva2004::Agregada);

    test::ScriptedDialogs dialogos;
    EXPECT_EQ(test::BoletasMasivas2004Jornada(1, 3, 5, campus, cn), 1);
    EXPECT_EQ(test::BoletasMasivas2004Jornada(0, 3, 6, campus, cn), 1);
    dialogos.expectMessage("FOLIO Nº 5 YA EXISTE", platform::Answer::No);
    EXPECT_EQ(test::BoletasMasivas2004Jornada(1, 4, 5, campus, cn), 0);
    dialogos.verify();
    const test::Revision bien = test::RevisaCaja2004(cn);
    EXPECT_EQ(bien.fallas.join("; "), "");
    EXPECT_EQ(bien.revisadas, 3);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM fnza_boletas WHERE espejo_2004 = 1"), "2");

    const QString pagos = finance::TablaLegado2004(db.name() + "_2004", QStringLiteral("pagos"));
    const auto borraPagosDe = [&](const char* folio) {
        cn.execute("DELETE FROM " + pagos + " WHERE FOLIO = ?", {QString::fromLatin1(folio)});
    };
    const std::tuple<const char*, const char*, std::function<void()>> roturas[] = {
        {"sin espejo", "boleta 00000005",
         [&] { cn.execute("DELETE FROM fnza_boletas WHERE espejo_2004 = 1 AND folio_blta_fisico = 5"); }},
        {"sin pago", "boleta 00000005", [&] { borraPagosDe("00000005"); }},
        {"el mes pagado en caja, sin su pago", "boleta 00000006",
         [&] { borraPagosDe("00000001"); }},
    };
    for (const auto& [rotura, falla, rompe] : roturas) {
        SCOPED_TRACE(rotura);
        platform::Transaction t(cn);
        rompe();
        const QString fallas = test::RevisaCaja2004(cn).fallas.join("; ");
        EXPECT_TRUE(fallas.contains(QString::fromUtf8(falla))) << fallas.toStdString();
    }
}

// B1 re-enrolled by the mass run, and G1's RUT changed (his months, receipt, cheque and links move).
TEST_F(RevisionLibrosTest, LaMatriculaMasivaYElCambioDeRutFallanSobreUnLibroQueLosRompen)
{
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
               "cuota_cero, cuota_cero_d, arancel_base_UF) VALUES (?, '1104', 2027, 100000, 100000, 15, 10, 200000, 200000, 3)",
               {campus});
    cn.execute("UPDATE matriculas SET reserva = 1 WHERE ci_alu = 'B1'");
    cn.execute("INSERT INTO hist_reservas (run_alu, agno, agno_reserva, estado, fecha_estado, cod_ens_reserva, "
               "num_gra_reserva, observacion) VALUES ('B1', 2026, 2027, 'S', CURRENT_DATE, '110', 4, '')");
    const students::ResultadoMasivo masiva =
        students::CorreMatriculaMasiva(students::SeleccionMasiva::ConReservas, 2026, {}, cn);
    ASSERT_EQ(masiva.procesados, 1);
    ASSERT_EQ(students::CambiaRutApoderado("G1", "G9", false, cn).fin, students::ResultadoCambioRut::Fin::Hecho);
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "cada alumno de la matrícula masiva").revisadas, 1);
    EXPECT_EQ(revision(antes, "nada queda bajo un RUT").revisadas, 1);

    struct Rotura {
        const char* nombre;
        const char* revision;
        const char* sql;
    };
    const Rotura roturas[] = {
        {"sin el vínculo del año", "cada alumno de la matrícula masiva",
         "DELETE FROM apo_x_alu WHERE ci_alu = 'B1' AND agno = 2027"},
        {"sin plan", "cada alumno de la matrícula masiva",
         "DELETE FROM fnza_detalle_mensualidad WHERE run_alu = 'B1' AND agno = 2027"},
        {"dos matrículas", "cada alumno de la matrícula masiva",
         "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) "
         "VALUES ('B1', 2027, '110', 5, 'SI', '2026-12-30')"},
        {"un vínculo con el RUT viejo", "nada queda bajo un RUT",
         "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('A1', 'G1', 2025)"},
        {"un cheque con el RUT viejo", "nada queda bajo un RUT", "UPDATE fnza_cheques_recibidos SET run_apo = 'G1'"},
        {"una boleta con el RUT viejo", "nada queda bajo un RUT", "UPDATE fnza_boletas SET run_apo = 'G1'"},
        {"un folio reclamado con el RUT viejo", "nada queda bajo un RUT",
         "INSERT INTO fnza_folios_electronicos (base_contable, folio, usuario, run_apo, colegio, fecha) "
         "VALUES ('BRISA', 900, 'MASIVO', 'G1', '', NOW())"},
        {"meses con el RUT viejo", "nada queda bajo un RUT", "UPDATE fnza_mensualidad SET run_apo = 'G1' WHERE run_apo = 'G9'"},
        {"la ficha vieja de vuelta", "nada queda bajo un RUT", "INSERT INTO apoderados (rut_apo, cod_conv) VALUES ('G1', 'N')"},
        {"sin ficha nueva", "nada queda bajo un RUT", "UPDATE apoderados SET rut_apo = 'G8' WHERE rut_apo = 'G9'"},
        // The receipts' audit rows stay under the old RUT, which only the change's own row names.
        {"sin la fila del cambio de RUT", "cada boleta con sus movimientos",
         "DELETE FROM fnza_historico_log WHERE accion = 'CAMBIO RUT APODERADO'"},
        {"la bitácora de las boletas bajo un tercer RUT", "cada boleta con sus movimientos",
         "UPDATE fnza_historico_log SET run_apo = 'G7' WHERE accion = 'Crear Boleta'"},
    };
    for (const Rotura& r : roturas) {
        SCOPED_TRACE(r.nombre);
        platform::Transaction t(cn);
        cn.execute(QString::fromUtf8(r.sql));
        EXPECT_FALSE(revision(revisa(), QString::fromUtf8(r.revision)).ok());
    }
}

// The book's courses numbered as the class-book order leaves them: 1..n each; a repeated number or
// a gap breaks the course.
TEST_F(RevisionLibrosTest, ElOrdenDelLibroDeClasesFallaSobreUnCursoQueLoRompe)
{
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_ing_curso) "
               "SELECT ci_alu, anno_mat, cod_ens, num_gra, 'A', 'SI', fec_mat, fec_mat FROM matriculas "
               "WHERE anno_mat = 2026 AND activo_alu = 'SI' AND NOT EXISTS (SELECT 1 FROM alu_x_cur x "
               "WHERE x.ci_alu = matriculas.ci_alu AND x.agno = 2026)");
    cn.execute("UPDATE alu_x_cur x JOIN (SELECT id, ROW_NUMBER() OVER (PARTITION BY agno, cod_ens, num_gra, let_cur "
               "ORDER BY ci_alu) AS lugar FROM alu_x_cur) n ON n.id = x.id SET x.ordenlibro = n.lugar");
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    ASSERT_GT(revision(antes, "cada curso numerado").revisadas, 0);
    cadaRoturaFalla({{"a number past the course's size", "cada curso numerado",
                      [&] { cn.execute("UPDATE alu_x_cur SET ordenlibro = ordenlibro + 50 ORDER BY id LIMIT 1"); }},
                     {"a number twice", "cada curso numerado",
                      [&] {
                          cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, "
                                     "ordenlibro) SELECT 'OTRO', agno, cod_ens, num_gra, let_cur, 'NO', ordenlibro "
                                     "FROM alu_x_cur WHERE ordenlibro = 1 ORDER BY id LIMIT 1");
                      }}},
                    cn, [&] { return revisa(); });
}

TEST_F(RevisionLibrosTest, UnChequeProtestadoDesdeElListadoDejaLosLibrosCuadrados)
{
    // The list's protest takes the credit back and marks the movement: no longer a live payment.
    const finance::ProtestoListado p = finance::ProtestaChequeListado(cheque, cn);
    ASSERT_FALSE(p.falla.has_value());
    ASSERT_TRUE(p.protestado);
    EXPECT_EQ(fallidas(revisa()), "");
    EXPECT_EQ(revision(revisa(), "nada devuelto dos veces").revisadas, 1);
}

// June paid by two cheques of 10000: one protested from the list, the other by a change of state.
// Each took back its own half once, and the books add up; a book where a cheque took back more than
// its share, or another cheque's link was marked, does not.
TEST_F(RevisionLibrosTest, DosChequesDeUnPagoDevuelvenCadaUnoSuParte)
{
    const finance::BoletaRegistrada junio = paga(505, {{cuota("A2", 6), Pesos(20000)}});
    std::vector<qint64> cheques;
    for (const char* numero : {"61", "62"}) {
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq, monto_chq, run_titular, cta_cte, "
                   "chq_serie, chq_numero, chq_fecha) VALUES ('G1', 2026, 'cart', 10000, 'T1', '1', 'J', ?, '2026-06-10')",
                   {QString::fromLatin1(numero)});
        cheques.push_back(cn.lastInsertId());
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES (?, ?, 'G1', 'A2', 10000)",
                   {cheques.back(), junio.movimientos.at(0)});
    }
    ASSERT_TRUE(finance::ProtestaChequeListado(cheques[0], cn).protestado);
    const finance::ResultadoCambioEstado cambio = finance::CambiaEstadoCheque(
        {cheques[1], "En Cartera", "Protestado"}, [](const platform::InputRequest&) { return QString(); }, cn);
    ASSERT_TRUE(cambio.cambiado);
    const auto despues = revisa();
    ASSERT_EQ(fallidas(despues), "");
    EXPECT_EQ(revision(despues, "cada cheque devuelve").revisadas, 3);
    cadaRoturaFalla(
        {
            {"un cheque del listado que devolvió el pago entero", "cada cheque devuelve",
             [&] { cn.execute("UPDATE fnza_chq_mvto SET monto_devuelto = 20000 WHERE folio_chq = ?", {cheques[0]}); }},
            {"la nota de un cheque por el pago entero", "cada cheque devuelve",
             [&] { cn.execute("UPDATE fnza_detalle_ntcr SET monto_pago = 20000 WHERE folio_chq = ?", {cheques[1]}); }},
            {"el vínculo de un cheque en cartera marcado protestado", "cada cheque devuelve",
             [&] { cn.execute("UPDATE fnza_chq_mvto SET estado_cobro = 'prto' WHERE folio_chq = ?", {cheque}); }},
            {"un vínculo sin marca que devolvió su parte", "cada cheque devuelve",
             [&] { cn.execute("UPDATE fnza_chq_mvto SET estado_cobro = '' WHERE folio_chq = ?", {cheques[0]}); }},
            {"los dos cheques y la nota sobre lo pagado", "nada devuelto dos veces",
             [&] { cn.execute("UPDATE fnza_chq_mvto SET monto_devuelto = 15000 WHERE folio_chq = ?", {cheques[0]}); }},
            {"una parte devuelta que la cuota sigue teniendo abonada", "abono de cada cuota",
             [&] { cn.execute("UPDATE fnza_chq_mvto SET monto_devuelto = 5000 WHERE folio_chq = ?", {cheques[0]}); }},
        },
        cn, [&] { return revisa(); });
}

// July paid on one receipt in two payments of 10000, both by one cheque of 20000 (one link each):
// its protest by a change of state gives back each payment's 10000 by a line naming the cheque, the
// fee's 20000 in all, and the books add up. A line on the fee above the cheque's share of it does not.
TEST_F(RevisionLibrosTest, UnChequeDeDosPagosDeUnaCuotaDevuelveSuParteDeCadaUno)
{
    const Folio julio = cuota("A2", 7);
    const finance::BoletaRegistrada b = paga(506, {{julio, Pesos(10000)}, {julio, Pesos(10000)}});
    ASSERT_EQ(b.movimientos.size(), 2u);
    const qint64 doble = chequeDe(20000, "71", b.movimientos, 10000);
    ASSERT_TRUE(protesta(doble));
    EXPECT_EQ(numero("SELECT SUM(monto_pago) FROM fnza_detalle_ntcr WHERE folio_chq = ?", {doble}), 20000);
    EXPECT_EQ(numero("SELECT monto_abono FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {julio}), 0);
    const auto despues = revisa();
    ASSERT_EQ(fallidas(despues), "");
    cadaRoturaFalla(
        {
            {"una nota del cheque sobre su parte de la cuota", "cada cheque devuelve",
             [&] {
                 cn.execute("UPDATE fnza_detalle_ntcr SET monto_pago = monto_pago + 5000 WHERE folio_chq = ? "
                            "ORDER BY folio_dtll_ntcr LIMIT 1",
                            {doble});
             }},
            {"la cuota entera devuelta en cada pago", "cada cheque devuelve",
             [&] { cn.execute("UPDATE fnza_detalle_ntcr SET monto_pago = 20000 WHERE folio_chq = ?", {doble}); }},
        },
        cn, [&] { return revisa(); });
}

// July paid on one receipt in two payments of 10000, each by a cheque of its own. The second
// payment's cheque bounces first: its line names it, so the first payment still holds its 10000
// when its own cheque bounces, whichever order the protests come in.
TEST_F(RevisionLibrosTest, LosChequesDeDosPagosDeUnaCuotaSeProtestanEnCualquierOrden)
{
    const Folio julio = cuota("A2", 7);
    const finance::BoletaRegistrada b = paga(506, {{julio, Pesos(10000)}, {julio, Pesos(10000)}});
    ASSERT_EQ(b.movimientos.size(), 2u);
    const qint64 primero = chequeDe(10000, "72", {b.movimientos[0]}, 10000);
    const qint64 segundo = chequeDe(10000, "73", {b.movimientos[1]}, 10000);
    EXPECT_TRUE(protesta(segundo));
    EXPECT_TRUE(protesta(primero));
    EXPECT_EQ(numero("SELECT monto_abono FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {julio}), 0);
    EXPECT_EQ(fallidas(revisa()), "");
}

// A family's book of four coupons, one deleted, one annulled and one modified by the maintenance
// window's action, and an applicant's coupon-00 book: the books add up; each broken in one place
// does not.
TEST_F(RevisionLibrosTest, LosCuponesTratadosFallanSobreUnLibroQueLosRompe)
{
    const qint64 cuponera = cuponeraG1();
    finance::ContextoCupon ctx = contextoCuponG1();
    QList<finance::FilaCuponGrilla> filas;
    for (int i = 0; i < 4; ++i)
        filas << cuponG1(cuponera, i + 3, 150000);
    QTemporaryDir dir;
    const struct {
        finance::ModoCupon modo;
        int fila;
        const char* archivo;
    } acciones[] = {{finance::ModoCupon::Eliminar, 0, "elimina_cupones_20260408.bci"},
                    {finance::ModoCupon::Anular, 1, "elimina_cupones"},
                    {finance::ModoCupon::Modificar, 2, "nuevos.bci"}};
    for (const auto& a : acciones) {
        ctx.modo = a.modo;
        ctx.filas = {filas[a.fila]};
        const auto r = finance::EjecutaAccionCupon(ctx, {"45000", 5, "1"}, dir.filePath(a.archivo), kDiaRevision, cn);
        ASSERT_TRUE(r.falla.isEmpty()) << r.falla.toStdString();
    }
    {
        platform::Transaction tx(cn);
        const qint64 libro00 = data::InsertaCuponeraPostulante({campus, "G2", 2027, "16", kDiaRevision, "CAJA1"}, cn);
        data::InsertaCuponPostulante({"202700", {2027, 3, 5}, 180000, libro00, "CAJA1"}, cn);
        tx.commit();
    }
    ASSERT_EQ(fallidas(revisa()), "");
    EXPECT_EQ(revision(revisa(), "cada cupón tratado").revisadas, 5);

    const qint64 eliminado = filas[0].folioCupon, anulado = filas[1].folioCupon, modificado = filas[2].folioCupon;
    cadaRoturaFalla({
        {"un cupón eliminado que otra acción anula", "cada cupón tratado",
         [&] { cn.execute("UPDATE fnza_deta_cupones SET estado = 'NU' WHERE folio_cupon = ?", {eliminado}); }},
        {"un cupón anulado sin su bitácora", "cada cupón tratado",
         [&] { cn.execute("DELETE FROM fnza_log_cuponeras WHERE folio_cupon = ?", {anulado}); }},
        {"un cupón vigente con bitácora de eliminación", "cada cupón tratado",
         [&] { cn.execute("UPDATE fnza_deta_cupones SET estado = 'PE' WHERE folio_cupon = ?", {eliminado}); }},
        {"un reemplazo hecho dos veces", "cada cupón tratado",
         [&] {
             cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, valor, estado, folio_cuponera) SELECT numero, mes, "
                        "45000, 'PE', folio_cuponera FROM fnza_deta_cupones WHERE folio_cupon = ?",
                        {modificado});
         }},
        {"una cuponera 00 con dos cupones", "cada cuponera 00",
         [&] {
             cn.execute("INSERT INTO fnza_deta_cupones_postulantes (numero, valor, estado, folio_cuponera) "
                        "SELECT numero, valor, estado, folio_cuponera FROM fnza_deta_cupones_postulantes");
         }},
        {"una cuponera 00 esperando con su cupón enviado", "cada cuponera 00",
         [&] { cn.execute("UPDATE fnza_deta_cupones_postulantes SET estado = 'PE'"); }},
        {"una cuponera 00 sin monto", "cada cuponera 00",
         [&] { cn.execute("UPDATE fnza_deta_cupones_postulantes SET valor = 0"); }},
    }, cn, [&] { return revisa(); });
}

// G1's June paid through the bank: the coupon window was open on its coupon when the mass booking
// paid it at another desk, and its modification was refused. The book adds up; a paid month that
// keeps a live coupon, as the two orders of that crossing left it before, does not.
TEST_F(RevisionLibrosTest, UnMesPagadoConUnCuponVivoFallaSobreUnLibroQueLoRompe)
{
    const Folio junio = cuota("A1", 6);
    const qint64 monto = numero("SELECT monto_tot_cuota FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {junio});
    const qint64 cuponera = cuponeraG1();
    const finance::FilaCuponGrilla f = cuponG1(cuponera, 6, monto);
    const qint64 cupon = f.folioCupon;
    finance::ContextoCupon ctx = contextoCuponG1();
    ctx.modo = finance::ModoCupon::Modificar;
    ctx.filas = {f};

    auto otraCaja = db.openAnother();
    ASSERT_EQ(finance::AgregaLineaAlLibro({pagoBancoG1(600, junio, f)}, 0, {0, 0}, libroMasivo(), *otraCaja).estado,
              finance::EstadoLineaLibro::Agregada);
    QTemporaryDir dir;
    EXPECT_FALSE(finance::EjecutaAccionCupon(ctx, {"45000", 5, "1"}, dir.filePath("nuevos.bci"), kDiaRevision, cn)
                     .falla.isEmpty());
    ASSERT_EQ(fallidas(revisa()), "");
    EXPECT_EQ(revision(revisa(), "ningún mes pagado").revisadas, 1);

    const auto reemplazo = [&](const char* estado) {
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, valor, estado, folio_cuponera) VALUES (?, 6, 45000, ?, ?)",
                   {f.numero, QString::fromLatin1(estado), cuponera});
    };
    cadaRoturaFalla({
        {"el cupón pagado reemplazado por uno vivo", "ningún mes pagado",
         [&] {
             cn.execute("UPDATE fnza_deta_cupones SET estado = 'EL' WHERE folio_cupon = ?", {cupon});
             reemplazo("PE");
         }},
        {"el pago marcado en el cupón reemplazado y el reemplazo vivo", "ningún mes pagado", [&] { reemplazo("GE"); }},
        {"otra cuponera del año con el mes vivo", "ningún mes pagado",
         [&] {
             cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, valor, estado, folio_cuponera) "
                        "VALUES (?, 6, 45000, 'MC', ?)",
                        {f.numero, cuponeraG1()});
         }},
    }, cn, [&] { return revisa(); });
}

// G1's July coupon given a new value with "Procesar" of the coupon-book window (the old coupon's
// removal ordered, "DE", beside its replacement), then the bank's payment of July, read from the
// bank's file before the change, booked by the mass receipts: the replacement is the coupon marked
// paid, and the books add up. The old coupon back at the bank, or the replacement made twice, is
// two live coupons of one number.
TEST_F(RevisionLibrosTest, UnCuponCambiadoEnLaCuponeraYPagadoPorElBancoDejaUnoVigente)
{
    const Folio julio = cuota("A1", 7);
    const qint64 monto = numero("SELECT monto_tot_cuota FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {julio});
    const qint64 cuponera = cuponeraG1();
    const finance::FilaCuponGrilla f = cuponG1(cuponera, 7, monto);

    const finance::LineaMasiva l = pagoBancoG1(700, julio, f);
    ASSERT_TRUE(finance::CambiaValorCupon(f.folioCupon, Pesos(monto + 5000), cn).ok);
    ASSERT_EQ(finance::AgregaLineaAlLibro({l}, 0, {0, 0}, libroMasivo(), cn).estado, finance::EstadoLineaLibro::Agregada);
    ASSERT_EQ(texto("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones WHERE folio_cuponera = ?",
                    {cuponera}),
              "DE,PA");
    ASSERT_EQ(fallidas(revisa()), "");

    cadaRoturaFalla({
        {"el cupón cambiado de vuelta en el banco junto a su reemplazo", "cada cupón tratado",
         [&] { cn.execute("UPDATE fnza_deta_cupones SET estado = 'PE' WHERE folio_cupon = ?", {f.folioCupon}); }},
        {"el reemplazo hecho dos veces", "cada cupón tratado",
         [&] {
             cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
                        "VALUES (?, 7, ?, ?, 'GE', ?)",
                        {f.numero, f.vencimiento, monto + 5000, cuponera});
         }},
    }, cn, [&] { return revisa(); });
}

// G2's B1 moves from the coupon book to a full scholarship: his months have nothing left to pay, and
// their coupons left collection (March's with the bank marked for removal there, April's not yet
// sent removed); G1's coupon of a month still owed, and one replaced at the book window ("Procesar":
// the old one marked for removal, the new one live under its number), stay in it. The book adds up;
// a coupon of a month with nothing to pay put back in collection does not.
TEST_F(RevisionLibrosTest, UnCuponEnCobranzaDeUnMesSinDeudaFallaSobreUnLibroQueLoRompe)
{
    const auto cuponera = [&](const char* rut) {
        data::FilaCuponera libro;
        libro.colegio = campus;
        libro.rutApo = QString::fromLatin1(rut);
        libro.agno = 2026;
        libro.mes1 = 3;
        libro.estado = "PE";
        return data::InsertaCuponera(libro, cn);
    };
    const qint64 deG2 = cuponera("G2"), deG1 = cuponera("G1");
    const auto cupon = [&](qint64 libro, int mes, const char* estado) {
        data::FilaCupon d;
        d.numero = QStringLiteral("2026%1").arg(mes - 2, 2, 10, QLatin1Char('0'));
        d.mes = mes;
        d.vcto = QDate(2026, mes, 10);
        d.valor = 85000;
        d.estado = QString::fromLatin1(estado);
        d.folioCuponera = libro;
        return data::InsertaCuponDeta(d, cn);
    };
    cupon(deG2, 3, "PE");
    cupon(deG2, 4, "GE");
    cupon(deG1, 6, "PE");
    const qint64 reemplazado = cupon(deG1, 7, "PE");
    ASSERT_TRUE(finance::EliminaCupon(reemplazado, cn).ok);
    ASSERT_TRUE(finance::InsertaCupon("202605", 7, QDate(2026, 7, 10), Pesos(85000), deG1, cn));

    finance::EdicionTipoPago e;
    e.ciAlu = "B1";
    e.fecMat = QDate(2026, 1, 10);
    e.annoMat = 2026;
    e.forma = finance::FormaPagoElegida::NoPaga;
    e.beca = finance::BecaElegida::Completa;
    ASSERT_TRUE(finance::GuardaTipoPago(e, cn).guardado);
    ASSERT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(mes, estado) ORDER BY folio_cupon) FROM fnza_deta_cupones"),
              "3DE,4EL,6PE,7DE,7GE");
    ASSERT_EQ(fallidas(revisa()), "");
    EXPECT_EQ(revision(revisa(), "ningún cupón en cobranza").revisadas, 2);

    cadaRoturaFalla({
        {"el cupón de marzo devuelto al banco", "ningún cupón en cobranza",
         [&] { cn.execute("UPDATE fnza_deta_cupones SET estado = 'PE' WHERE folio_cuponera = ? AND mes = 3", {deG2}); }},
        {"el cupón de abril por enviar al banco", "ningún cupón en cobranza",
         [&] { cn.execute("UPDATE fnza_deta_cupones SET estado = 'GE' WHERE folio_cuponera = ? AND mes = 4", {deG2}); }},
        {"un reemplazo de mayo en cobranza", "ningún cupón en cobranza", [&] { cupon(deG2, 5, "RE"); }},
        {"el cupón de marzo marcado para la cobranza externa", "ningún cupón en cobranza",
         [&] { cn.execute("UPDATE fnza_deta_cupones SET estado = 'MC' WHERE folio_cuponera = ? AND mes = 3", {deG2}); }},
        {"el cupón de abril en la cobranza externa", "ningún cupón en cobranza",
         [&] { cn.execute("UPDATE fnza_deta_cupones SET estado = 'EC' WHERE folio_cuponera = ? AND mes = 4", {deG2}); }},
        {"el mes de junio pagado con su cupón en el banco", "ningún cupón en cobranza",
         [&] { cn.execute("UPDATE fnza_mensualidad SET abono_mens = monto_mens WHERE run_apo = 'G1' AND mes = 6"); }},
        {"el cupón reemplazado vivo otra vez", "cada cupón tratado",
         [&] { cn.execute("UPDATE fnza_deta_cupones SET estado = 'PE' WHERE folio_cupon = ?", {reemplazado}); }},
    }, cn, [&] { return revisa(); });
}

// G2's B1 gets a full scholarship and loses it again: his months owe again, and the coupons their
// scholarship took out are back in collection as they were (March's, whose removal the bank was
// never sent, with the bank; April's, never sent, to be sent), each with its return in the coupon
// log. The book adds up; a coupon put back without that row, or put back twice, does not.
TEST_F(RevisionLibrosTest, UnCuponDeVueltaEnCobranzaFallaSobreUnLibroQueLoRompe)
{
    data::FilaCuponera libro;
    libro.colegio = campus;
    libro.rutApo = "G2";
    libro.agno = 2026;
    libro.mes1 = 3;
    libro.estado = "PE";
    const qint64 deG2 = data::InsertaCuponera(libro, cn);
    for (const auto& [mes, estado] : {std::pair{3, "PE"}, std::pair{4, "GE"}}) {
        data::FilaCupon d;
        d.numero = QStringLiteral("2026%1").arg(mes - 2, 2, 10, QLatin1Char('0'));
        d.mes = mes;
        d.vcto = QDate(2026, mes, 10);
        d.valor = 85000;
        d.estado = QString::fromLatin1(estado);
        d.folioCuponera = deG2;
        data::InsertaCuponDeta(d, cn);
    }
    finance::EdicionTipoPago e;
    e.ciAlu = "B1";
    e.fecMat = QDate(2026, 1, 10);
    e.annoMat = 2026;
    e.forma = finance::FormaPagoElegida::NoPaga;
    e.beca = finance::BecaElegida::Completa;
    ASSERT_TRUE(finance::GuardaTipoPago(e, cn).guardado);
    ASSERT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(mes, estado) ORDER BY folio_cupon) FROM fnza_deta_cupones"), "3DE,4EL");
    e.forma = finance::FormaPagoElegida::Cuponera;
    e.beca = finance::BecaElegida::SinBeca;
    ASSERT_TRUE(finance::GuardaTipoPago(e, cn).guardado);
    ASSERT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(mes, estado) ORDER BY folio_cupon) FROM fnza_deta_cupones"), "3PE,4GE");
    ASSERT_EQ(fallidas(revisa()), "");
    // Removed, returned, removed again: its last removal is what stands.
    e.forma = finance::FormaPagoElegida::NoPaga;
    e.beca = finance::BecaElegida::Completa;
    ASSERT_TRUE(finance::GuardaTipoPago(e, cn).guardado);
    ASSERT_EQ(fallidas(revisa()), "");
    e.forma = finance::FormaPagoElegida::Cuponera;
    e.beca = finance::BecaElegida::SinBeca;
    ASSERT_TRUE(finance::GuardaTipoPago(e, cn).guardado);

    cadaRoturaFalla({
        {"un cupón de vuelta sin su bitácora", "cada cupón tratado",
         [&] { cn.execute("DELETE FROM fnza_log_cuponeras WHERE cod_operacion = 'RES' AND folio_cupon = "
                          "(SELECT MIN(folio_cupon) FROM fnza_deta_cupones)"); }},
        {"un cupón puesto de vuelta dos veces", "cada cupón tratado",
         [&] {
             cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) SELECT numero, "
                        "mes, vcto, valor, 'PE', folio_cuponera FROM fnza_deta_cupones WHERE mes = 3");
         }},
    }, cn, [&] { return revisa(); });
}

TEST_F(RevisionLibrosTest, LaPromocionFallaCuandoLaMatriculaNoGuardaLoUltimoGrabado)
{
    cn.execute("UPDATE matriculas SET cod_sit = '1', cod_obs_fin = '02', cod_crit = '001' WHERE ci_alu = 'A1'");
    test::AlcanceRevision alcance{2026, {}, {}};
    alcance.ultimasPromociones[{"A1", 2026}] = {"1", "02", "001"};
    EXPECT_TRUE(revision(test::RevisaLibros(cn, alcance), "cada situación final").ok());

    struct Caso {
        const char* rotura;
        QString run;
        int anno;
        students::FinalGuardado grabado;
    } const casos[] = {
        {"otra situación", "A1", 2026, {"2", "02", "001"}},
        {"otra observación", "A1", 2026, {"1", "03", "001"}},
        {"otro criterio", "A1", 2026, {"1", "02", ""}},
        {"sin matrícula del año", "A1", 2025, {"1", "02", "001"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotura);
        test::AlcanceRevision otro{2026, {}, {}};
        otro.ultimasPromociones[{c.run, c.anno}] = c.grabado;
        const test::Revision r = revision(test::RevisaLibros(cn, otro), "cada situación final");
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.revisadas, 1);
    }
}

}  // namespace

namespace kalmeo::academic {
namespace {

// The demo's mathematics of 1º A, its averages computed afresh by a save: a grade cell and the
// averages checked against the stored grades.
class RevisionNotasTest : public ::testing::Test {
protected:
    RevisionNotasTest() { db.loadDemoData({"common", "catalogs", "academic", "evaluaciones", "registros_finales"}); }

    test::TestDatabase db;
};

TEST_F(RevisionNotasTest, LasNotasYPromediosFallanSobreUnLibroQueLosRompe)
{
    platform::Connection& cn = db.connection();
    cn.execute("DELETE FROM promedios");
    const QString alumno = QStringLiteral("23456784-5");
    const test::AsignaturaCurso asignatura{"110", "1", "A", "2026", "0020", 2};
    {
        auto conexion = db.openAnother();
        GrillaNotas grilla(LeeDiseno(*conexion));
        AsignaturaCargada cargada =
            CargaAsignatura(grilla, {"110", "1", "A", "2026"}, LeeAsignatura("110", "1", "0020", 2, *conexion),
                            "MATEMÁTICA", "QRB001", ReglaGeneral::Nueva, {}, *conexion);
        TeclasNotas teclas(grilla, cargada.contexto);
        const ReglasTeclas reglas{"QRB001", 1, false};
        teclas.Tecla(kTeclaEscape, 4, 16, reglas);
        for (QChar k : QStringLiteral("65"))
            teclas.Tecla(k.unicode(), 4, 16, reglas);
        teclas.SaleDeCelda(4, 16);
        ASSERT_EQ(grilla.alumno(4).ciAlu, alumno);
        GrabaCalificaciones(grilla, cargada, "13456789-9", {}, *conexion);
    }
    test::AlcanceRevision alcance;
    alcance.ultimasNotas[{"110", "1", "A", "2026", "0020", 2, alumno, 16}] = QStringLiteral("6,5");
    alcance.asignaturas = {asignatura};
    ASSERT_TRUE(test::RevisaUltimasNotas(alcance, cn).ok()) << test::RevisaUltimasNotas(alcance, cn).fallas.join("\n").toStdString();
    const test::Revision promedios = test::RevisaPromedios(alcance, cn);
    ASSERT_TRUE(promedios.ok()) << promedios.fallas.join("\n").toStdString();
    EXPECT_GT(promedios.revisadas, 3);

    {
    platform::Transaction rotura(cn);
    cn.execute("UPDATE promedios SET p2 = p2 + 0.5 WHERE ci_alu = ? AND cod_asi = 2", {alumno});
    EXPECT_TRUE(test::RevisaUltimasNotas(alcance, cn).ok());
    EXPECT_FALSE(test::RevisaPromedios(alcance, cn).ok()) << "an average that disagrees with its grades";
    }
    platform::Transaction rotura(cn);
    cn.execute("UPDATE notas SET nota = CONCAT('40', SUBSTRING(nota, 3)) WHERE ci_alu = ? AND num_per = 1 "
               "AND cod_asi = 2 AND nota LIKE '65%'",
               {alumno});
    EXPECT_FALSE(test::RevisaUltimasNotas(alcance, cn).ok()) << "a grade other than the last one saved";
    EXPECT_FALSE(test::RevisaPromedios(alcance, cn).ok()) << "the averages of the grade it replaced";
}

// DE LA FUENTE moved from 1º A to 1º B with her grades and averages: the book holds her there; an
// average that disagrees with her grades in 1º B, or one left in 1º A, breaks it. Back in 1º A and
// then withdrawn from it, her grades and averages there are hers, not left behind.
TEST_F(RevisionNotasTest, LosPromediosDeUnAlumnoCambiadoSonLosDeSuCursoActual)
{
    platform::Connection& cn = db.connection();
    common::LoginState anterior = common::loginState();
    common::loginState().UsuarioActual = QStringLiteral("SECRE");
    const QString alumno = QStringLiteral("23456784-5");
    cn.execute("DELETE FROM promedios");
    cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES (2026, '110', 1, 'B', '1')");
    {
        GrillaNotas grilla(LeeDiseno(cn));
        AsignaturaCargada cargada = CargaAsignatura(grilla, {"110", "1", "A", "2026"}, LeeAsignatura("110", "1", "0020", 2, cn),
                                                    "MATEMÁTICA", "QRB001", ReglaGeneral::Nueva, {}, cn);
        GrabaCalificaciones(grilla, cargada, "13456789-9", {}, cn);
    }
    const auto cambia = [&](const char* letra) {
        for (const students::AlumnoCambio& a : students::BuscaAlumnosCambio(2026, "DE LA FUENTE", cn))
            if (a.ciAlu == alumno)
                return students::CambiaCurso({a, 2026, students::CursoOfrecido{1, letra}, QDate(2026, 4, 20)}, cn).fin ==
                       students::ResultadoCambioCurso::Fin::Hecho;
        return false;
    };
    ASSERT_TRUE(cambia("B"));
    const test::AlcanceRevision alcance;
    const test::Revision r = test::RevisaPromediosEnCursoActual(alcance, cn);
    ASSERT_TRUE(r.ok()) << r.fallas.join("\n").toStdString();
    EXPECT_GT(r.revisadas, 0);
    {
        platform::Transaction rotura(cn);
        cn.execute("UPDATE promedios SET pg = pg + 0.5 WHERE ci_alu = ?", {alumno});
        EXPECT_FALSE(test::RevisaPromediosEnCursoActual(alcance, cn).ok()) << "an average that disagrees with her grades";
    }
    {
        platform::Transaction rotura(cn);
        cn.execute("UPDATE promedios SET letra_curso = 'A' WHERE ci_alu = ?", {alumno});
        EXPECT_FALSE(test::RevisaPromediosEnCursoActual(alcance, cn).ok()) << "an average left in the course she left";
    }

    ASSERT_TRUE(cambia("A"));
    std::optional<students::AlumnoRetiro> retirada;
    for (const students::AlumnoRetiro& a : students::BuscaAlumnosDelColegio("DE LA FUENTE", 2026, cn))
        if (a.ciAlu == alumno)
            retirada = a;
    ASSERT_TRUE(retirada.has_value());
    ASSERT_EQ(students::RetiraAlumno({*retirada, 2026, QDate(2026, 5, 4), "CAMBIO DE CIUDAD", ""}, cn).fin,
              students::ResultadoRetiro::Fin::Hecho);
    EXPECT_TRUE(test::RevisaPromediosEnCursoActual(alcance, cn).ok())
        << test::RevisaPromediosEnCursoActual(alcance, cn).fallas.join("\n").toStdString();
    EXPECT_TRUE(test::RevisaNotasMovidas(cn).ok()) << test::RevisaNotasMovidas(cn).fallas.join("\n").toStdString();
    common::loginState() = anterior;
}

// Sofía moved from 1º A to 1º B with her workshop grades, averages and free-choice tick: the book
// holds her there; any of them left in 1º A breaks it.
TEST_F(RevisionNotasTest, LosTalleresDeUnAlumnoCambiadoQuedanEnSuCursoActual)
{
    platform::Connection& cn = db.connection();
    common::LoginState anterior = common::loginState();
    common::loginState().UsuarioActual = QStringLiteral("SECRE");
    const QString alumna = QStringLiteral("23456781-0");
    cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES (2026, '110', 1, 'B', '1')");
    bool cambiada = false;
    for (const students::AlumnoCambio& a : students::BuscaAlumnosCambio(2026, "ARAYA", cn))
        if (a.ciAlu == alumna)
            cambiada = students::CambiaCurso({a, 2026, students::CursoOfrecido{1, "B"}, QDate(2026, 4, 20)}, cn).fin ==
                       students::ResultadoCambioCurso::Fin::Hecho;
    common::loginState() = anterior;
    ASSERT_TRUE(cambiada);
    const test::Revision r = test::RevisaTalleresMovidos(cn);
    ASSERT_TRUE(r.ok()) << r.fallas.join("\n").toStdString();
    EXPECT_GE(r.revisadas, 5);
    for (const char* tabla : {"notas_talleres", "promedios_talleres", "alumnos_talleres"}) {
        platform::Transaction rotura(cn);
        cn.execute(QStringLiteral("UPDATE %1 SET let_cur = 'A' WHERE ci_alu = ? LIMIT 1").arg(QLatin1String(tabla)), {alumna});
        EXPECT_FALSE(test::RevisaTalleresMovidos(cn).ok()) << tabla << " left in the course she left";
    }
}

// A student's RUN corrected twice and an exemption saved twice, as the load run reports them: the
// books hold them; a row left with an old RUN, a lost audit row, a correction reported that moved
// nothing and an exemption whose reason nobody saved each break their check.
TEST_F(RevisionNotasTest, LasCorreccionesDeRunYLasExencionesFallanSobreUnLibroQueLasRompe)
{
    platform::Connection& cn = db.connection();
    cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('70000001-5', 'CORRIGE', "
               "'M', 'N')");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES ('70000001-5', 2025, "
               "'110', 1, 'Z', 'SI')");
    const academic::TablasRun tablas = academic::TablasPresentes(cn);
    ASSERT_EQ(academic::CorrigeRunAlumno("70000001-5", "60000001-1", tablas, cn).estado,
              academic::ResultadoCorreccionRun::Estado::Corregido);
    ASSERT_EQ(academic::CorrigeRunAlumno("60000001-1", "60000002-2", tablas, cn).estado,
              academic::ResultadoCorreccionRun::Estado::Corregido);
    const QString alumno = QStringLiteral("23456784-5");
    for (const char* razon : {"VIAJE", "REPOSO"})
        academic::GuardaExencionAlumno({alumno, "2026", true, 2, razon}, cn);
    test::AlcanceRevision alcance;
    alcance.runsCorregidos = {{"70000001-5", "60000001-1"}, {"60000001-1", "60000002-2"}};
    alcance.exenciones[{alumno, 2026, 2}] = {"VIAJE", "REPOSO"};
    const test::Revision runs = test::RevisaRunsCorregidos(alcance, cn);
    ASSERT_TRUE(runs.ok()) << runs.fallas.join("\n").toStdString();
    EXPECT_EQ(runs.revisadas, 2);
    ASSERT_TRUE(test::RevisaExenciones(alcance, cn).ok());

    const struct {
        const char* rotura;
        const char* sql;
    } roturas[] = {
        {"a row left with an old RUN",
         "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES ('60000001-1', 2026, '110', "
         "2, 'Z', 'SI')"},
        {"an audit row lost", "DELETE FROM hist_vitacora_alumno WHERE ci_alu = '60000002-2'"},
        {"the student left without his last RUN", "UPDATE postulantes SET ci_alu = '60000009-9' WHERE ci_alu = '60000002-2'"},
    };
    for (const auto& r : roturas) {
        platform::Transaction rotura(cn);
        cn.execute(QString::fromLatin1(r.sql));
        EXPECT_FALSE(test::RevisaRunsCorregidos(alcance, cn).ok()) << r.rotura;
    }
    {
        // A correction reported, with its audit rows, that moved nothing.
        platform::Transaction rotura(cn);
        data::BitacoraAlumno("60000002-2", "El alumno a cambiado rut de 60000002-2 a 60000003-3", cn);
        data::BitacoraAlumno("60000003-3", "El alumno tenía anteriormente el rut 60000002-2", cn);
        test::AlcanceRevision falsa = alcance;
        falsa.runsCorregidos.emplace_back("60000002-2", "60000003-3");
        EXPECT_FALSE(test::RevisaRunsCorregidos(falsa, cn).ok());
    }
    platform::Transaction rotura(cn);
    cn.execute("UPDATE acta_alumexi SET razon_exim = 'OTRO'");
    EXPECT_FALSE(test::RevisaExenciones(alcance, cn).ok()) << "a reason nobody saved";
    test::AlcanceRevision sinFila;
    sinFila.exenciones[{alumno, 2026, 3}] = {"VIAJE"};
    EXPECT_FALSE(test::RevisaExenciones(sinFila, cn).ok()) << "an exemption saved and missing";
}

// A graded student of 1º A whose RUN is corrected: the correction carries his grades, workshop
// grades and places along, and the book holds; a row of any of those tables written under the RUN
// he had (as a save that did not see the correction would write it) breaks the check.
TEST_F(RevisionNotasTest, UnaNotaBajoUnRunQueYaNoEsDeNingunAlumnoRompeElLibro)
{
    platform::Connection& cn = db.connection();
    const QString viejo = QStringLiteral("23456781-0");  // with grades, workshop grades and a free-choice workshop
    ASSERT_TRUE(test::RevisaNotasSinAlumno(cn).ok()) << test::RevisaNotasSinAlumno(cn).fallas.join("\n").toStdString();
    common::loginState().UsuarioActual = QStringLiteral("SECRE");
    ASSERT_EQ(academic::CorrigeRunAlumno(viejo, "60000001-1", academic::TablasPresentes(cn), cn).estado,
              academic::ResultadoCorreccionRun::Estado::Corregido);
    const test::Revision bien = test::RevisaNotasSinAlumno(cn);
    ASSERT_TRUE(bien.ok()) << bien.fallas.join("\n").toStdString();
    EXPECT_GT(bien.revisadas, 20);

    const char* const roturas[] = {
        "INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota) "
        "VALUES ('23456781-0', '110', 1, 'A', '0020', 2, 1, 0, 2026, '65')",
        "INSERT INTO promedios (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno) "
        "VALUES ('23456781-0', '110', 1, 'A', '0020', 2, 2026)",
        "INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, num_per, agno, nota) "
        "VALUES ('23456781-0', '110', 1, 'A', 1, 5, 2, 2026, '60')",
        "INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, agno, p1, p2) "
        "VALUES ('23456781-0', '110', 1, 'A', 1, 5, 2026, 60, 0)",
        "INSERT INTO alumnos_talleres (ci_alu, cod_ens, numgra, let_cur, tipo_tall, cod_tall, agno) "
        "VALUES ('23456781-0', '110', 1, 'A', 2, 9, 2026)",
    };
    for (const char* sql : roturas) {
        SCOPED_TRACE(sql);
        platform::Transaction rotura(cn);
        cn.execute(QString::fromLatin1(sql));
        const test::Revision r = test::RevisaNotasSinAlumno(cn);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.fallas.front().contains(viejo)) << r.fallas.front().toStdString();
    }
}

// What the load run reported under a RUN corrected since is checked under the student's last RUN;
// of two saves of one cell, the one under the later RUN is the later one.
TEST(ConRunsFinales, LoInformadoBajoUnRunCorregidoSeRevisaBajoElUltimo)
{
    test::AlcanceRevision a;
    a.runsCorregidos = {{"1-9", "2-7"}, {"5-1", "6-K"}, {"2-7", "3-5"}};
    a.ultimasNotas[{"110", "1", "A", "2026", "0020", 2, "1-9", 16}] = "5,0";
    a.ultimasNotas[{"110", "1", "A", "2026", "0020", 2, "2-7", 16}] = "6,0";
    a.ultimasNotas[{"110", "1", "A", "2026", "0020", 2, "1-9", 17}] = "4,0";
    a.ultimasNotas[{"110", "1", "A", "2026", "0020", 2, "9-9", 16}] = "7,0";
    a.exenciones[{"1-9", 2026, 2}] = {"VIAJE"};
    a.exenciones[{"3-5", 2026, 2}] = {"REPOSO"};
    const test::AlcanceRevision f = test::ConRunsFinales(a);
    const std::map<test::CeldaNota, QString> esperadas = {
        {{"110", "1", "A", "2026", "0020", 2, "3-5", 16}, "6,0"},
        {{"110", "1", "A", "2026", "0020", 2, "3-5", 17}, "4,0"},
        {{"110", "1", "A", "2026", "0020", 2, "9-9", 16}, "7,0"},
    };
    ASSERT_EQ(f.ultimasNotas.size(), esperadas.size());
    for (const auto& [celda, valor] : esperadas)
        EXPECT_EQ(f.ultimasNotas.count(celda) ? f.ultimasNotas.at(celda) : QString(), valor) << celda.ciAlu.toStdString();
    ASSERT_EQ(f.exenciones.size(), 1u);
    EXPECT_EQ(f.exenciones.begin()->second, (std::set<QString>{"VIAJE", "REPOSO"}));
    EXPECT_EQ(std::get<0>(f.exenciones.begin()->first), "3-5");
}

// The same checks on the formative grades of the subject: a formative save is held against the
// formative rows only, and its averages against its own grades.
TEST_F(RevisionNotasTest, LosPromediosDeTalleresFallanSobreUnLibroQueLosRompe)
{
    platform::Connection& cn = db.connection();
    cn.execute("INSERT INTO talleres (cod_tall, cod_ens, num_gra, tipo_tall, nom_tall) VALUES (7, '110', 1, 1, 'HUERTO')");
    const data::CursoTaller curso{2026, "110", 1, "A"};
    const UsuarioTaller oficina{"#ADM#", true, "1-9", "", false};
    {
        auto conexion = db.openAnother();
        FallaHojaTaller falla;
        std::optional<HojaTaller> h = ConstruyeHojaTaller(oficina, curso, kTipoCurricular, {7, 1, "HUERTO"}, *conexion, falla);
        ASSERT_TRUE(h && h->filas.size() > 2);
        h->filas[0].notas[0][0] = "6.5";
        h->filas[0].notas[0][1] = "6.8";
        h->filas[1].notas[1][2] = "5.0";
        ASSERT_FALSE(GuardaHojaTaller(oficina, kTipoCurricular, *h, *conexion).has_value());
    }
    test::AlcanceRevision alcance;
    alcance.talleres = {{"110", 1, "A", 2026, 7, 1}};
    const test::Revision bien = test::RevisaPromediosTalleres(alcance, cn);
    ASSERT_TRUE(bien.ok()) << bien.fallas.join("\n").toStdString();
    EXPECT_GT(bien.revisadas, 2);
    cn.execute("UPDATE promedios_talleres SET p1 = 67 WHERE p1 = 66 AND cod_tall = 7");
    EXPECT_FALSE(test::RevisaPromediosTalleres(alcance, cn).ok()) << "an average rounded, not cut";
    cn.execute("UPDATE promedios_talleres SET p1 = 66 WHERE p1 = 67 AND cod_tall = 7");
    cn.execute("UPDATE notas_talleres SET nota = '65' WHERE nota LIKE '6568%' AND cod_tall = 7");
    EXPECT_FALSE(test::RevisaPromediosTalleres(alcance, cn).ok()) << "a grade text without its slots";
}

TEST_F(RevisionNotasTest, LasNotasFormativasFallanSobreUnLibroQueLasRompe)
{
    platform::Connection& cn = db.connection();
    cn.execute("DELETE FROM promedios");
    const QString alumno = QStringLiteral("23456784-5");
    {
        auto conexion = db.openAnother();
        GrillaNotas grilla(LeeDiseno(*conexion));
        AsignaturaCargada cargada =
            CargaAsignatura(grilla, {"110", "1", "A", "2026"}, LeeAsignatura("110", "1", "0020", 2, *conexion),
                            "MATEMÁTICA", "QRB001", ReglaGeneral::Nueva, {}, *conexion, 1);
        TeclasNotas teclas(grilla, cargada.contexto);
        const ReglasTeclas reglas{"QRB001", 1, false};
        for (QChar k : QStringLiteral("55"))
            teclas.Tecla(k.unicode(), 4, 16, reglas);
        teclas.SaleDeCelda(4, 16);
        GrabaCalificaciones(grilla, cargada, "13456789-9", {}, *conexion);
    }
    test::AlcanceRevision alcance;
    alcance.ultimasNotas[{"110", "1", "A", "2026", "0020", 2, alumno, 16, 1}] = QStringLiteral("5,5");
    alcance.asignaturas = {{"110", "1", "A", "2026", "0020", 2, 1}};
    ASSERT_TRUE(test::RevisaUltimasNotas(alcance, cn).ok());
    ASSERT_TRUE(test::RevisaPromedios(alcance, cn).ok()) << test::RevisaPromedios(alcance, cn).fallas.join("\n").toStdString();
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM promedios WHERE tipo_eva = 0").toLongLong(), 0);

    {
        platform::Transaction rotura(cn);
        cn.execute("UPDATE promedios SET p2 = p2 + 0.5 WHERE ci_alu = ? AND tipo_eva = 1", {alumno});
        EXPECT_FALSE(test::RevisaPromedios(alcance, cn).ok()) << "a formative average that disagrees with its grades";
    }
    // The summative grades of the same cell are another book: the formative check reads its own.
    platform::Transaction rotura(cn);
    cn.execute("UPDATE notas SET nota = CONCAT('40', SUBSTRING(nota, 3)) WHERE ci_alu = ? AND num_per = 1 "
               "AND cod_asi = 2 AND tipo_eva = 1",
               {alumno});
    EXPECT_FALSE(test::RevisaUltimasNotas(alcance, cn).ok()) << "a formative grade other than the last one saved";
}

// The demo's 1º A with its final record built, then a subject validated "NO" and the record built
// again: both checks pass, and fail once a grade changes after the build or comes back to the
// removed subject.
TEST_F(RevisionNotasTest, LasActasYValidacionesFallanSobreUnLibroQueLasRompe)
{
    platform::Connection& cn = db.connection();
    const students::CursoActa curso{"110", "1", "A", "2026"};
    const auto construye = [&] {
        auto lectura = db.openAnother();
        auto escritura = db.openAnother();
        return students::GeneraActaCurso({curso, {}, {}}, students::LeeAjustesActa(cn), *lectura, *escritura).fin;
    };
    ASSERT_EQ(construye(), students::ResultadoActa::Fin::Construida);
    test::AlcanceRevision alcance;
    alcance.actas = {curso};
    ASSERT_TRUE(test::RevisaActas(alcance, cn).ok()) << test::RevisaActas(alcance, cn).fallas.join("\n").toStdString();
    {
        platform::Transaction rotura(cn);
        // A save after the build: a final average the record does not hold.
        cn.execute("INSERT INTO promedios (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno, nf) "
                   "VALUES ('23456784-5', '110', 1, 'A', '0020', 2, 2026, 6.5)");
        EXPECT_FALSE(test::RevisaActas(alcance, cn).ok()) << "a grade saved after the build";
    }

    const students::CursoValidacion validado{"110", 1, "A", 2026};
    std::vector<students::AsignaturaValidacion> asignaturas = students::CargaAsignaturas(validado, cn).asignaturas;
    ASSERT_FALSE(asignaturas.empty());
    for (auto& a : asignaturas)
        a.aprobada = "SI";
    asignaturas.front().aprobada = "NO";
    students::ValidaCurso(validado, asignaturas, "", cn);
    const students::AsignaturaValidacion& no = asignaturas.front();
    alcance.eliminadas = {{"110", "1", "A", "2026", no.codSec, no.codAsi}};
    EXPECT_FALSE(test::RevisaActas(alcance, cn).ok()) << "the validation removed grades the record still holds";
    ASSERT_NE(construye(), students::ResultadoActa::Fin::Cerrada);
    ASSERT_TRUE(test::RevisaActas(alcance, cn).ok()) << test::RevisaActas(alcance, cn).fallas.join("\n").toStdString();
    ASSERT_TRUE(test::RevisaValidaciones(alcance, cn).ok())
        << test::RevisaValidaciones(alcance, cn).fallas.join("\n").toStdString();

    platform::Transaction rotura(cn);
    cn.execute("INSERT INTO notas (cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno, ci_alu, num_per, nota) "
               "VALUES ('110', 1, 'A', ?, ?, 2026, '23456784-5', 1, '65')",
               {no.codSec, no.codAsi});
    EXPECT_FALSE(test::RevisaValidaciones(alcance, cn).ok()) << "a grade of a subject validated NO";
}

// The demo's 1º A promoted and its record built: both checks pass. A grade corrected after the
// promotion marks its situation: the record's check names it until the promotion is saved again
// (its certificate too), and a mark taken away by hand breaks the check of unmarked situations.
// A situation changed by hand after the build, which the record still holds, breaks the record's
// and certificate's check.
TEST_F(RevisionNotasTest, LasSituacionesContradichasYLosCertificadosFallanSobreUnLibroQueLosRompe)
{
    platform::Connection& cn = db.connection();
    cn.execute("UPDATE cursos SET valida = 'SI' WHERE agno = 2026 AND cod_ens = '110' AND num_gra = 1 AND let_cur = 'A'");
    const students::CursoActa curso{"110", "1", "A", "2026"};
    const QString alumno = QStringLiteral("23456784-5");
    cn.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf, pg, tipo_eva) "
               "VALUES (?, 2026, '110', 1, 'A', '0020', 2, 6.0, 6.0, 0)",
               {alumno});
    // Every student of 1º A promoted by hand, as the window's picker does.
    const auto promueve = [&] {
        const students::Revision r = students::RevisaPromocion({"110", "EB", {"1"}, "2026"}, cn);
        std::vector<students::FilaGrabar> filas;
        for (const students::FilaRevision& f : r.filas)
            if (f.letCur == "A")
                filas.push_back({f.run, f.nombre, f.curso, "P", f.guardado.codObsFin, f.guardado.codCrit, f.guardado,
                                 f.promedios, f.asistencia});
        ASSERT_FALSE(filas.empty());
        ASSERT_TRUE(students::GrabaPromocion(filas, 2026, cn).grabado);
    };
    const auto construye = [&] {
        auto lectura = db.openAnother();
        auto escritura = db.openAnother();
        return students::GeneraActaCurso({curso, {}, {}}, students::LeeAjustesActa(cn), *lectura, *escritura).fin;
    };
    promueve();
    ASSERT_EQ(construye(), students::ResultadoActa::Fin::Construida);
    test::AlcanceRevision alcance;
    alcance.actas = {curso};
    const test::Revision actas = test::RevisaActas(alcance, cn);
    ASSERT_TRUE(actas.ok()) << actas.fallas.join("\n").toStdString();
    EXPECT_GT(actas.revisadas, 1) << "the certificates were looked at";
    const test::Revision situaciones = test::RevisaSituacionesContradichas(cn);
    ASSERT_TRUE(situaciones.ok()) << situaciones.fallas.join("\n").toStdString();
    EXPECT_GT(situaciones.revisadas, 0);

    db.openAnother()->execute("UPDATE promedios SET nf = 2.1, pg = 2.1 WHERE ci_alu = ? AND agno = 2026 AND tipo_eva = 0",
                              {alumno});
    EXPECT_TRUE(test::RevisaSituacionesContradichas(cn).ok()) << "marked";
    const test::Revision porRevisar = test::RevisaActas(alcance, cn);
    EXPECT_FALSE(porRevisar.ok()) << "a grade corrected after the promotion";
    EXPECT_TRUE(std::any_of(porRevisar.fallas.begin(), porRevisar.fallas.end(),
                            [&](const QString& f) { return f.contains(alumno) && f.contains("por revisar"); }))
        << porRevisar.fallas.join("\n").toStdString();
    EXPECT_EQ(construye(), students::ResultadoActa::Fin::PorRevisar);
    {
        platform::Transaction rotura(cn);
        cn.execute("UPDATE promocion_grabada SET contradicha = 'NO' WHERE ci_alu = ?", {alumno});
        EXPECT_FALSE(test::RevisaSituacionesContradichas(cn).ok()) << "a situation its grades contradict, unmarked";
    }

    promueve();
    ASSERT_EQ(construye(), students::ResultadoActa::Fin::Construida);
    ASSERT_TRUE(test::RevisaActas(alcance, cn).ok()) << test::RevisaActas(alcance, cn).fallas.join("\n").toStdString();
    platform::Transaction rotura(cn);
    cn.execute("UPDATE matriculas SET cod_sit = IF(cod_sit = 'P', 'R', 'P') WHERE ci_alu = ? AND anno_mat = 2026", {alumno});
    const test::Revision cambiada = test::RevisaActas(alcance, cn);
    EXPECT_FALSE(cambiada.ok()) << "a situation the record no longer holds";
    EXPECT_TRUE(std::any_of(cambiada.fallas.begin(), cambiada.fallas.end(),
                            [&](const QString& f) { return f.contains("certificado de " + alumno); }))
        << cambiada.fallas.join("\n").toStdString();
}

}  // namespace
}  // namespace kalmeo::academic

// What the cashiers were told against the book: a receipt booked at another amount fails, even when
// its movements agree with it, and so does one that is not there; one released since is rightly gone.
TEST_F(RevisionLibrosTest, LasBoletasInformadasFallanSiElLibroGuardaOtroMonto)
{
    test::AlcanceRevision alcance{2026, {}, {}};
    alcance.informadas = {{campus, 500, 20000}, {campus, 501, 30000}, {campus, 502, 20000}, {campus, 900, 10000}};
    alcance.liberados = {{900, {}}};
    const auto revisa = [&] { return test::RevisaLibros(cn, alcance); };
    const test::Revision antes = revision(revisa(), "cada boleta informada");
    EXPECT_TRUE(antes.ok()) << antes.fallas.join(" | ").toStdString();
    EXPECT_EQ(antes.revisadas, 3);

    const qint64 movimiento = pagada.movimientos.at(0);
    cadaRoturaFalla(
        {
            {"booked at another amount, its movement with it", "cada boleta informada",
             [&] {
                 cn.execute("UPDATE fnza_boletas SET monto_blta = 25000 WHERE folio_blta_fisico = 500");
                 cn.execute("UPDATE fnza_movimientos_mensualidad SET monto_pago = 25000 WHERE folio_mvto = ?", {movimiento});
             }},
            {"its movement at another amount", "cada boleta informada",
             [&] { cn.execute("UPDATE fnza_movimientos_mensualidad SET monto_pago = 1 WHERE folio_mvto = ?", {movimiento}); }},
            {"its movement's link gone", "cada boleta informada",
             [&] { cn.execute("DELETE FROM fnza_dtll_mvto WHERE folio_mvto = ?", {movimiento}); }},
            {"the receipt gone", "cada boleta informada",
             [&] { cn.execute("DELETE FROM fnza_boletas WHERE folio_blta_fisico = 502"); }},
        },
        cn, revisa);
}

TEST_F(RevisionLibrosTest, LasAperturasDeCajaFallanSobreUnLibroQueLasRompe)
{
    // A1's July withdrawn and its month row annulled before the day; then the campus day's own
    // families, and each window opened twice.
    const Folio julio = cuota("A1", 7);
    const qint64 mesJulio = numero("SELECT folio_mens FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {julio});
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'reti' WHERE folio_dtll = ?", {julio});
    cn.execute("UPDATE fnza_mensualidad SET estado_mens = 'nula' WHERE folio_mens = ?", {mesJulio});
    test::SiembraArreglosCajaJornada(cn, campus);
    for (finance::VarianteCaja v : {finance::VarianteCaja::Tol, finance::VarianteCaja::Base,
                                    finance::VarianteCaja::Quenal, finance::VarianteCaja::Electronica})
        ASSERT_TRUE(test::AbreCajaJornada(v, cn));
    // The QRA001 window's openings close partly paid months at their credit.
    test::AlcanceRevision alcance{2026, {}, {}};
    alcance.annoCierreMeses = test::AnnoCierreMesesJornada("QRA001");
    const auto revisa = [&] { return test::RevisaLibros(cn, alcance); };
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_GT(revision(antes, "ninguna cuota ni mes congelado").revisadas, 100);
    EXPECT_EQ(revision(antes, "una segunda apertura").revisadas, 4);

    const qint64 mesMarzo = numero("SELECT folio_mens FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {marzo});
    cadaRoturaFalla(
        {
            {"a withdrawn fee brought back as due", "ninguna cuota ni mes congelado",
             [&] { cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'impg' WHERE folio_dtll = ?", {julio}); }},
            {"an annulled month row derived again", "ninguna cuota ni mes congelado",
             [&] { cn.execute("UPDATE fnza_mensualidad SET estado_mens = 'abon' WHERE folio_mens = ?", {mesJulio}); }},
            {"a second opening that changed rows", "una segunda apertura",
             [&] {
                 cn.execute("INSERT INTO jornada_aperturas_caja (variante, puesto, filas_primera, filas_segunda, "
                            "anomalias) VALUES ('base', 'PUESTO-1', 12, 3, '')");
             }},
            {"a month closed at its credit whose credit is not its details'", "cada mes = sus cuotas",
             [&] {
                 cn.execute("UPDATE fnza_mensualidad SET abono_mens = abono_mens + 1, monto_mens = abono_mens "
                            "WHERE folio_mens = ?",
                            {mesMarzo});
             }},
        },
        cn, revisa);

    // A partly paid month closed at its credit keeps the rule only where the openings close months.
    platform::Transaction cierre(cn);
    cn.execute("UPDATE fnza_mensualidad SET monto_mens = abono_mens, estado_mens = 'clda' WHERE folio_mens = ?",
               {mesMarzo});
    EXPECT_TRUE(revision(revisa(), "cada mes = sus cuotas").ok());
    EXPECT_FALSE(revision(test::RevisaLibros(cn, {2026, {}, {}}), "cada mes = sus cuotas").ok());
}

// The logs' picture before an opening keeps what they held then, whatever another workstation
// commits after it (the count after the opening is compared with it), and a picture taken again
// sees the new rows; each log counts. A picture whose session was lost fails rather than count now.
TEST_F(RevisionLibrosTest, LaFotoDeLasBitacorasGuardaLoQueHabiaAntesDeLaApertura)
{
    const auto filasAhora = [&] {
        return numero("SELECT (SELECT COUNT(*) FROM fnza_historico_log) + (SELECT COUNT(*) FROM hist_vitacora_alumno)");
    };
    test::BitacorasAntesJornada antes;
    const qint64 alTomarla = filasAhora();
    antes.toma(cn);
    auto otraEstacion = db.openAnother();
    ASSERT_TRUE(data::BitacoraAlumno("A1", "Otra estación escribió", *otraEstacion));
    ASSERT_TRUE(data::BitacoraFinanzas("A1", "G1", "OTRA ESTACION", "durante la apertura", 0, 0, *otraEstacion));
    EXPECT_EQ(filasAhora(), alTomarla + 2);
    EXPECT_EQ(antes.filas(), alTomarla);
    antes.toma(cn);
    EXPECT_EQ(antes.filas(), alTomarla + 2);
    antes.suelta();

    // The picture's session lost (the server restarted, say) is no picture: it is not read again on
    // a new session, where it would count the logs as they are now.
    test::BitacorasAntesJornada perdida;
    perdida.toma(cn);
    const qint64 sesion = numero("SELECT MAX(ID) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                                 "AND ID <> CONNECTION_ID()");
    ASSERT_TRUE(data::BitacoraAlumno("A1", "Otra estación escribió otra vez", *otraEstacion));
    cn.execute(QStringLiteral("KILL %1").arg(sesion));
    EXPECT_THROW(perdida.filas(), platform::DbError);
}

// The cash desk's academy fees and fines: the book balances with them, an academy paid at the desk
// among them (its movement is of concept aca0, as an academy receipt's is, but credits it); a charge
// without its audit row or with two, and a month row left below its charges, break it.
TEST_F(RevisionLibrosTest, LosCargosDeCajaFallanSobreUnLibroQueLosRompe)
{
    const auto cargo = [&](finance::ClaseCargoCaja clase, const char* alumno, const char* monto) {
        finance::PedidoCargoCaja p;
        p.clase = clase;
        p.runApo = "G1";
        p.runAlu = alumno;
        p.agno = 2026;
        p.monto = monto;
        p.taller = "FUTBOL";
        p.tipoTaller = "ACADEMIA";
        p.tipoCliente = "ALUMNO";
        const finance::ResultadoCargoCaja r = finance::AgregaCargoCaja(p, cn);
        EXPECT_TRUE(r.agregado) << r.mensaje.text.toStdString();
        return r;
    };
    const auto academia = cargo(finance::ClaseCargoCaja::Academia, "A2", "15000");
    cargo(finance::ClaseCargoCaja::Academia, "A1", "12000");
    const auto multa = cargo(finance::ClaseCargoCaja::Cobranza, "A2", "3000");
    paga(901, {{academia.folioDtll, Pesos(15000)}});
    ASSERT_EQ(texto("SELECT cod_concepto FROM fnza_movimientos_mensualidad WHERE folio_dtll = ?", {academia.folioDtll}),
              "aca0");
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "cada cargo de caja con su bitácora").revisadas, 3);

    cadaRoturaFalla({
        {"a charge without its audit row", "cada cargo de caja con su bitácora",
         [&] { cn.execute("DELETE FROM fnza_historico_log WHERE folio_inicial = ? AND accion = 'Multas'", {multa.folioDtll}); }},
        {"a charge audited twice", "cada cargo de caja con su bitácora",
         [&] { data::BitacoraFinanzas("A2", "G1", "Agregar Taller", "otra vez", academia.folioDtll, academia.folioDtll, cn); }},
        {"a month row not raised by its last charge", "cada mes = sus cuotas",
         [&] { cn.execute("UPDATE fnza_mensualidad SET monto_mens = monto_mens - 3000 WHERE folio_mens = ?", {multa.folioMens}); }},
    }, cn, [&] { return revisa(); });
}

TEST_F(RevisionLibrosTest, LosDiezChequesFallanSobreUnLibroQueLosRompe)
{
    // The day's ten-cheque families, each documented in one of the three windows' ways: some
    // students documented, some refused.
    common::loginState().AccesoFinanzas = true;
    test::SiembraDiezChequesJornada(cn, campus, 2026);
    const finance::PerfilDiezCheques perfiles[] = {finance::kDiezChequesImpresa, finance::kDiezChequesQuenal,
                                                   finance::kDiezChequesElectronica};
    for (int f = 1; f <= test::kFamiliasDiezCheques; ++f)
        finance::DocumentaDiezCheques(QStringLiteral("24%1-5").arg(f, 6, 10, QLatin1Char('0')), 2026, cn, perfiles[f % 3]);
    const QString documentado = QStringLiteral("250000010-5");
    const QString sinCheques = QStringLiteral("250000031-5");
    ASSERT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Recalcular 10 cuotas'"), 9);
    ASSERT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Recalcular 10 cuotas' AND ci_alu = ?",
                     {sinCheques}),
              0);
    const auto revisa = [&] { return test::RevisaLibros(cn, {2026, {}, {}}); };
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "cada alumno en 10 cheques").revisadas, 2 * test::kFamiliasDiezCheques);

    const auto bitacora = [&](const QString& ci) {
        data::BitacoraFinanzas(ci, QStringLiteral("24%1-5").arg(ci.mid(2, 6)), "Recalcular 10 cuotas",
                               "Se ha cambiado la mensualidad de 11 cuotas a 10 cuotas", 0, 0, cn);
    };
    cadaRoturaFalla(
        {
            {"a documented student without his audit row", "cada alumno en 10 cheques",
             [&] {
                 cn.execute("DELETE FROM fnza_historico_log WHERE accion = 'Recalcular 10 cuotas' AND ci_alu = ?",
                            {documentado});
             }},
            {"a documented student with two audit rows", "cada alumno en 10 cheques", [&] { bitacora(documentado); }},
            {"an audit row of a student left as he was", "cada alumno en 10 cheques", [&] { bitacora(sinCheques); }},
            {"a December that lost a peso", "cada alumno en 10 cheques",
             [&] {
                 cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total = monto_total - 1 WHERE run_alu = ? AND mes = 12",
                            {documentado});
             }},
            {"two months of a split moved apart", "cada alumno en 10 cheques",
             [&] {
                 cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total = monto_total + IF(mes = 4, 1, -1) "
                            "WHERE run_alu = ? AND mes IN (4, 5)",
                            {documentado});
             }},
        },
        cn, revisa);
}

// Fee details deleted with the key "b": each one recorded is gone with its audit row once, and no
// deletion's audit row names a detail still in the book.
TEST_F(RevisionLibrosTest, LosBorradosDeCuotasFallanSobreUnLibroQueLosRompe)
{
    cn.execute("INSERT INTO usuarios (aut_nombre_usuario, borrar_mensualidades) VALUES (?, '1')",
               {common::loginState().UsuarioActual});
    test::PreparaBorradosJornada(cn);
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Mensualidad fue eliminada satisfactoriamente");
        ASSERT_TRUE(test::BorradosJornada(7).borra("G1", campus, 2026, cn));
    }
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "cada cuota borrada").revisadas, 1);

    const Folio borrada = numero("SELECT folio_dtll FROM jornada_borrados");
    const Folio viva = cuota("B1", 6);
    const auto audita = [&](Folio f) { data::BitacoraFinanzas("B1", "G2", "Eliminar Mensualidad", "borrado", f, f, cn); };
    cadaRoturaFalla(
        {
            {"a deletion without its audit row", "cada cuota borrada",
             [&] { cn.execute("DELETE FROM fnza_historico_log WHERE accion = 'Eliminar Mensualidad'"); }},
            {"a deletion audited twice", "cada cuota borrada", [&] { audita(borrada); }},
            {"a deletion recorded whose detail is still there", "cada cuota borrada",
             [&] {
                 cn.execute("INSERT INTO jornada_borrados (folio_dtll, run_apo) VALUES (?, 'G2')", {viva});
                 audita(viva);
             }},
            {"a deletion's audit row for a detail still there", "cada cuota borrada", [&] { audita(viva); }},
        },
        cn, [&] { return revisa(); });
}

// Receipts booked at the printed-receipt, QRA001 and QRK001 windows: each one receipt of its folio
// at the amount booked, its movements adding up to it in its payment forms, its audit rows, and the
// coupons at collection of the months it paid marked for removal.
TEST_F(RevisionLibrosTest, LosRecibosDeLasCajasFallanSobreUnLibroQueLosRompe)
{
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('mes_trabajo', '202604')");
    test::PreparaRecibosCajaJornada(cn, campus, 2026);
    // G1's pending book, A1's monthly fees at collection under the numbers the desk computes.
    cn.execute("INSERT INTO fnza_cuponeras (colegio, rut_apo, agno, esta_fin) VALUES (?, 'G1', 2026, 'PE')", {campus});
    const qint64 libro = cn.lastInsertId();
    cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) SELECT CONCAT(YEAR("
               "fech_venc), LPAD(MONTH(fech_venc) - 2, 2, '0')), mes, fech_venc, monto_tot_cuota, 'GC', ? FROM "
               "fnza_detalle_mensualidad WHERE run_alu = 'A1' AND agno = 2026 AND concepto = 'esco'",
               {libro});
    finance::AjustesCaja ajustes;
    auto almacen = finance::AlmacenSustituto(cn);
    test::RecibosCajaJornada desk(0, 5, 9000);
    // Each window in turn on A1's monthly fees as the grid loads them, from March on; QRA001's of
    // more than a month paid two ways.
    for (test::VarianteReciboJornada v : {test::VarianteReciboJornada::Tol, test::VarianteReciboJornada::Base,
                                          test::VarianteReciboJornada::Quenal, test::VarianteReciboJornada::Tol}) {
        SCOPED_TRACE(test::NombreDe(v));
        std::vector<finance::FilaDetalleCaja> filas;
        for (const auto& f : finance::DetallesAlumno("A1", 2026, campus, cn))
            if (f.mes >= 3)
                filas.push_back(f);
        test::ScriptedDialogs d;
        ASSERT_TRUE(desk.registra(v, "G1", "A1", filas, campus, 2026, kDiaRevision, *almacen, ajustes, cn));
    }
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "cada boleta de caja").revisadas, 4);
    ASSERT_GT(numero("SELECT COUNT(*) FROM fnza_elimina_cobranza WHERE rut_apo = 'G1'"), 0);
    ASSERT_EQ(numero("SELECT COUNT(*) FROM jornada_recibos_caja WHERE filas_uf = 1"), 2);
    ASSERT_GT(numero("SELECT COUNT(*) FROM jornada_recibos_caja WHERE formas = 2"), 0);

    const qint64 tol = 9000, base = 9001;
    const QString folioTol = QString::number(tol);
    // A payment of a receipt moved afterwards to a month not paid, whose coupon at collection the
    // move leaves unmarked: the receipt's links now reach it, and it is no month the booking paid.
    {
        const Folio origen = numero("SELECT l.folio_dtll FROM fnza_dtll_mvto l JOIN fnza_boletas b ON b.folio_blta = "
                                    "l.folio_blta WHERE b.folio_blta_fisico = ? ORDER BY l.folio_dtll LIMIT 1",
                                    {base});
        const Folio destino = numero("SELECT d.folio_dtll FROM fnza_detalle_mensualidad d WHERE d.run_alu = 'A1' AND "
                                     "d.agno = 2026 AND d.concepto = 'esco' AND d.mes >= 3 AND d.monto_abono = 0 "
                                     "ORDER BY d.mes DESC LIMIT 1");
        ASSERT_GT(destino, 0);
        const int mesOrigen = static_cast<int>(numero("SELECT mes FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {origen}));
        const int mesDestino = static_cast<int>(numero("SELECT mes FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {destino}));
        const finance::MovimientoPago m{origen, destino, "A1", "G1", common::NombreMes(mesOrigen),
                                        common::NombreMes(mesDestino), "2026"};
        common::loginState().AccesoFinanzas = true;
        const finance::ResultadoCorreccion movido = finance::MuevePago(m, cn);
        ASSERT_TRUE(movido.hecho) << (movido.rechazo ? movido.rechazo->text.toStdString() : std::string());
        ASSERT_EQ(numero("SELECT COUNT(*) FROM fnza_elimina_cobranza e JOIN fnza_detalle_mensualidad d ON "
                         "d.fech_venc = e.fech_ven WHERE d.folio_dtll = ? AND e.rut_apo = 'G1'",
                         {destino}),
                  0);
        EXPECT_EQ(fallidas(revisa()), "");
    }
    cadaRoturaFalla(
        {
            {"a receipt gone from the book", "cada boleta de caja",
             [&] { cn.execute("DELETE FROM fnza_boletas WHERE folio_blta_fisico = ?", {base}); }},
            {"a receipt at another amount than booked", "cada boleta de caja",
             [&] { cn.execute("UPDATE fnza_boletas SET monto_blta = monto_blta + 1 WHERE folio_blta_fisico = ?", {base}); }},
            {"a movement that lost a peso", "cada boleta de caja",
             [&] {
                 cn.execute("UPDATE fnza_movimientos_mensualidad v JOIN fnza_dtll_mvto l ON l.folio_mvto = v.folio_mvto "
                            "JOIN fnza_boletas b ON b.folio_blta = l.folio_blta SET v.monto_pago = v.monto_pago - 1 "
                            "WHERE b.folio_blta_fisico = ?",
                            {tol});
             }},
            {"two payment forms booked as one", "cada boleta de caja",
             [&] { cn.execute("UPDATE fnza_movimientos_mensualidad SET tipo_pago = 'ctdo'"); }},
            {"a receipt without its audit row", "cada boleta de caja",
             [&] {
                 cn.execute("DELETE FROM fnza_historico_log WHERE folio_inicial = ? AND accion_detalle LIKE "
                            "'Se a AGREGADO AL LIBRO%con monto%'",
                            {base});
             }},
            {"a receipt audited twice", "cada boleta de caja",
             [&] {
                 cn.execute("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
                            "run_apo, accion, accion_detalle, folio_inicial, folio_final) SELECT login_usuario, "
                            "nombre_usuario, IP, PC, Fecha, Hora, ci_alu, run_apo, accion, accion_detalle, folio_inicial, "
                            "folio_final FROM fnza_historico_log WHERE folio_inicial = ? AND accion_detalle LIKE "
                            "'%con monto%' LIMIT 1",
                            {base});
             }},
            {"QRA001's receipt without its UF row", "cada boleta de caja",
             [&] {
                 cn.execute("DELETE FROM fnza_historico_log WHERE folio_inicial = ? AND accion_detalle LIKE "
                            "'%fecha de UF%'",
                            {folioTol});
             }},
            {"a paid month's coupon at collection left unmarked", "cada boleta de caja",
             [&] { cn.execute("DELETE FROM fnza_elimina_cobranza WHERE rut_apo = 'G1' LIMIT 1"); }},
        },
        cn, [&] { return revisa(); });
}

// Two renditions imported by the cheque office's operation (one repeating a cheque within its
// file): the books add up; an import without its audit row, one audited twice or a line whose cheque
// is gone does not.
TEST_F(RevisionLibrosTest, LasRendicionesContablesFallanSobreUnLibroQueLasRompe)
{
    cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), ('012', 'BANCO ESTADO')");
    QRandomGenerator azar(11);
    QTemporaryDir carpeta;
    int guardadas = 0;
    for (int i = 0; i < 2; ++i) {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessage("La cantidad de cheques ingresados es", platform::Answer::Yes)
            .expectMessage("¿Esta seguro", platform::Answer::Yes)
            .expectMessage("");
        guardadas += test::ImportaRendicionJornada(azar, carpeta.path(), 1 + i, kDiaRevision, cn);
    }
    ASSERT_EQ(guardadas, 2);
    EXPECT_EQ(fallidas(revisa()), "");
    EXPECT_EQ(revision(revisa(), "cada rendición contable importada una vez, con su bitácora").revisadas, 2);
    struct Rotura {
        const char* nombre;
        const char* revision;
        const char* sql;
    };
    const Rotura roturas[] = {
        {"an import without its audit row", "cada rendición contable importada una vez, con su bitácora",
         "DELETE FROM fnza_historico_log WHERE accion LIKE 'Importacion rendicion contable %' LIMIT 1"},
        {"an import audited twice", "cada rendición contable importada una vez, con su bitácora",
         "INSERT INTO fnza_historico_log (Fecha, Hora, accion, folio_inicial, folio_final) SELECT Fecha, Hora, accion, "
         "folio_inicial, folio_final FROM fnza_historico_log WHERE accion LIKE 'Importacion rendicion contable %' "
         "LIMIT 1"},
        {"a line whose cheque is gone", "cada línea de rendición con su cheque en el registro",
         "DELETE FROM fnza_cheques_recibidos WHERE chq_serie = 'SIN-SERIE' LIMIT 1"},
    };
    for (const Rotura& r : roturas) {
        SCOPED_TRACE(r.nombre);
        platform::Transaction t(cn);
        cn.execute(QString::fromUtf8(r.sql));
        EXPECT_FALSE(revision(revisa(), QString::fromUtf8(r.revision)).ok());
    }
}

// Cheques sold to a factoring company: each sold once with its audit row naming the company it
// holds; no sale's audit row for a cheque not sold.
TEST_F(RevisionLibrosTest, LasVentasAFactoringFallanSobreUnLibroQueLasRompe)
{
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'Siete'), (123, 'Ciento Veintitrés')");
    cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq, chq_fecha, monto_chq, run_titular, cta_cte, "
               "chq_serie, chq_numero, cod_estado) VALUES ('G2', 2026, 'cart', '2026-04-08', 30000, 'T1', '2', 'A', '2', 1), "
               "('G2', 2026, 'cart', '2026-04-08', 40000, 'T1', '2', 'A', '3', 1)");
    const qint64 vendido = cn.lastInsertId();
    const qint64 otro = vendido + 1;
    finance::ChequeMarcado c;
    c.folio = vendido;
    c.celdas = QStringList{QString::number(vendido), "T1", "", "", "2", "Null", "Null", "2", "08-abril-2026", "30000", "Vigente", ""};
    ASSERT_EQ(finance::VendeChequesFactoring({c}, {123, "123 - Ciento Veintitrés"}, cn).vendidos.size(), 1u);
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "cada cheque vendido a factoring").revisadas, 1);

    const auto auditaVenta = [&](qint64 folio) {
        data::BitacoraFinanzas("T1", "T1", "Cambio de Estado", "Se ha cambiado a factoring 123 - Ciento Veintitrés el cheque",
                               folio, folio, cn);
    };
    cadaRoturaFalla(
        {
            {"a sale without its audit row", "cada cheque vendido a factoring",
             [&] { cn.execute("DELETE FROM fnza_historico_log WHERE accion_detalle LIKE 'Se ha cambiado a factoring%'"); }},
            {"a cheque sold twice", "cada cheque vendido a factoring", [&] { auditaVenta(vendido); }},
            {"a sale's audit row for a cheque not sold", "cada cheque vendido a factoring", [&] { auditaVenta(otro); }},
            {"a cheque sold again to another company without its row", "cada cheque vendido a factoring",
             [&] { cn.execute("UPDATE fnza_cheques_recibidos SET cod_factoring = 7 WHERE folio_chq = ?", {vendido}); }},
            {"a cheque sold with no row at all", "cada cheque vendido a factoring",
             [&] {
                 cn.execute("UPDATE fnza_cheques_recibidos SET cod_estado = 5, cod_factoring = 7, fecha_factoring = NOW() "
                            "WHERE folio_chq = ?",
                            {otro});
             }},
        },
        cn, [&] { return revisa(); });
}

namespace {

// The blacklist's two copies: the guardians' the same in both, the students' in the campus copy
// beyond the shared list only where a deletion copied them to the deleted-rows table first.
TEST(RevisionListaNegra, LasDosCopiasFallanSobreUnLibroQueLasSepara)
{
    test::TestDatabase campus;
    test::TestDatabase comunes{test::TestDatabase::Comunes{}};
    test::runSqlFile(comunes.connection(), test::sourceDir() + "/db/comunes/comunes_kalmeo.sql");
    common::loginState().UsuarioActual = "revision";
    auto sc = comunes.openAnother();
    auto cc = campus.openAnother();
    const QString motivo = test::MotivoListaNegraJornada("QRB001");
    finance::CajasApoderado a;
    a.rut = "12345678";
    a.digito = "5";
    a.nombres = "Ana";
    a.apellidoPaterno = "Soto";
    a.apellidoMaterno = "Rojas";
    a.textoColegio = a.colegio = "QRB001";
    a.agno = "2026";
    a.mes = "Marzo";
    a.motivo = motivo;
    a.bloqueado = true;
    a.numeroCheque = "1";
    a.fechaCheque = QDate(2026, 3, 5);
    ASSERT_TRUE(finance::InsertaApoderado(a, *sc, *cc).hecho());
    finance::CajasAlumno b;
    b.rut = "11111111";
    b.digito = "1";
    b.textoColegio = b.colegio = "QRB001";
    b.agno = "2026";
    b.mes = "Marzo";
    b.motivo = motivo;
    b.bloqueado = true;
    ASSERT_TRUE(finance::InsertaAlumno(b, *sc, *cc).hecho());
    b.mes = "Abril";
    ASSERT_TRUE(finance::InsertaAlumno(b, *sc, *cc).hecho());
    finance::CargaAlumno carga = finance::CargaListaAlumno("11111111-1", *sc);
    ASSERT_TRUE(finance::EliminaAlumno("11111111-1", "Abril", carga, *sc, *cc).hecho());

    platform::Connection& cn = campus.connection();
    test::AlcanceRevision alcance;
    alcance.baseComunes = comunes.name();
    alcance.motivoListaNegra = motivo;
    const auto revisa = [&] {
        return std::vector<test::Revision>{test::RevisaListaNegraApoderados(alcance.baseComunes, motivo, cn),
                                           test::RevisaListaNegraAlumnos(alcance.baseComunes, motivo, cn)};
    };
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "Lista negra de apoderados").revisadas, 2);
    EXPECT_EQ(revision(antes, "Lista negra de alumnos").revisadas, 3);  // the campus keeps April
    const QString compartida = "`" + comunes.name() + "`.";
    cadaRoturaFalla(
        {
            {"a guardian's row missing from the campus copy", "Lista negra de apoderados",
             [&] { cn.execute("DELETE FROM fnza_lista_negra_apoderados"); }},
            {"a guardian's row released in the shared list only", "Lista negra de apoderados",
             [&] { cn.execute("UPDATE " + compartida + "fnza_lista_negra_apoderados SET bloqueado = 0"); }},
            {"a student's row missing from the campus copy", "Lista negra de alumnos",
             [&] { cn.execute("DELETE FROM fnza_lista_negra_alumnos WHERE mes = 3"); }},
            {"a student's row kept by the campus with no copy of its deletion", "Lista negra de alumnos",
             [&] { cn.execute("DELETE FROM " + compartida + "fnza_lista_negra_alumnos_eliminados"); }},
        },
        cn, revisa);
}

// Every protested cheque on the network's list: sent, or still queued to be.
TEST(RevisionProtestos, CadaProtestoEstaEnLaListaCompartidaOEnLaCola)
{
    test::TestDatabase campus;
    test::TestDatabase comunes{test::TestDatabase::Comunes{}};
    test::runSqlFile(comunes.connection(), test::sourceDir() + "/db/comunes/comunes_kalmeo.sql");
    platform::Connection& cn = campus.connection();
    cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'COLEGIO BRISA')");
    cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, estado_chq, run_titular, chq_numero) VALUES "
               "('G1', 'prto', 'T1', '1'), ('G1', 'prto', 'T1', '2'), ('G2', 'prto', 'T2', '3'), ('G3', 'cart', 'T3', '4')");
    comunes.connection().execute("INSERT INTO apoderados_cheques_protestados (ci_apo, ci_tit, colegio) VALUES "
                                 "('G1', 'T1', 'COLEGIO BRISA'), ('G1', 'T1', 'COLEGIO BRISA'), ('G3', 'T3', 'OTRO COLEGIO')");
    cn.execute("INSERT INTO fnza_protestados_por_enviar (folio_chq, ci_apo, ci_tit, colegio, creado) "
               "VALUES (3, 'G2', 'T2', 'COLEGIO BRISA', NOW())");
    const auto revisa = [&] { return std::vector<test::Revision>{test::RevisaProtestosEnListaCompartida(comunes.name(), cn)}; };
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "cada protesto").revisadas, 3);
    const QString compartida = "`" + comunes.name() + "`.";
    cadaRoturaFalla(
        {
            {"a protest never queued", "cada protesto",
             [&] { cn.execute("DELETE FROM fnza_protestados_por_enviar"); }},
            {"a protest sent under another school's name", "cada protesto",
             [&] { cn.execute("UPDATE " + compartida + "apoderados_cheques_protestados SET colegio = 'OTRO' "
                                        "WHERE ci_tit = 'T1' LIMIT 1"); }},
            {"a cheque protested with no row of its holder", "cada protesto",
             [&] { cn.execute("UPDATE fnza_cheques_recibidos SET estado_chq = 'prto' WHERE chq_numero = '4'"); }},
        },
        cn, revisa);
}

// The fee captures: one row of the network's payments table per line the campus stored, whether
// sent or still queued, and none more.
TEST(RevisionPagosUpago, UnaFilaDeLaRedPorLineaCapturada)
{
    test::TestDatabase campus;
    test::TestDatabase pagos;
    test::CreaBasePagosRed(pagos.connection(), pagos.name(), campus.account().server);
    common::loginState().UsuarioActual = "revision";
    platform::Connection& cn = campus.connection();
    const qint64 convenio = test::ConvenioUpagoJornada("QRB001");
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRB001', '', ''), "
               "('CodConvUPAGOVQ', ?, '', '')",
               {QString::number(convenio)});
    for (int mes : {3, 4}) {
        cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) "
                   "VALUES ('12345678-5', 'QRB001', ?, 2026, 90000)",
                   {mes});
        cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, monto_total, "
                   "monto_tot_cuota) VALUES (?, '11111111-1', 'QRB001', 'esco', ?, 2026, 90000, 90000)",
                   {cn.lastInsertId(), mes});
    }
    QTemporaryDir carpeta;
    std::vector<test::PagoPasarelaUpago> lineas;
    for (const char* mes : {"Marzo", "Abril"}) {
        test::PagoPasarelaUpago p;
        p.cliente = "ANA SOTO";
        p.rut = "12345678-5";
        p.concepto = "Colegiatura";
        p.deuda = QStringLiteral("QRB Cuota %1 2026").arg(QLatin1String(mes));
        p.vencimiento = QDate(2026, QByteArray(mes) == "Marzo" ? 3 : 4, 5);
        p.cobrado = p.monto = test::MontoTextoPasarela(90000);
        p.pagoCliente = QDateTime(QDate(2026, 4, 20), QTime(10, 31));
        p.fechaPago = QDate(2026, 4, 21);
        lineas.push_back(p);
    }
    const QString ruta = carpeta.filePath("upago.xlsx");
    test::EscribePagosPasarela(ruta, lineas);
    auto cc = campus.openAnother();
    ASSERT_TRUE(finance::CapturaUpago(ruta, *cc).capturado);
    common::ConexionCentral.reset();
    const auto revisa = [&] {
        return std::vector<test::Revision>{test::RevisaPagosUpagoUnaVez(pagos.name(), convenio, cn)};
    };
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "Un pago de Upago").revisadas, 4);
    const QString red = "`" + pagos.name() + "`.pagos_bci";
    cadaRoturaFalla(
        {
            {"a stored line never sent", "Un pago de Upago", [&] { cn.execute("DELETE FROM " + red + " WHERE num_cup = '1'"); }},
            {"a line sent twice", "Un pago de Upago",
             [&] { cn.execute("INSERT INTO " + red + " (rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, "
                              "monto_tot, origen) SELECT rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, "
                              "monto_tot, origen FROM " + red + " WHERE num_cup = '2'"); }},
            {"a line both sent and queued", "Un pago de Upago",
             [&] { cn.execute("INSERT INTO fnza_upago_por_enviar (rut_cli, cab_bol, num_cup, convenio, fech_ven, monto, "
                              "monto_tot) SELECT rut_cli, cab_bol, num_cup, convenio, fech_ven, monto, monto_tot FROM " +
                              red + " WHERE num_cup = '1'"); }},
        },
        cn, revisa);
}

}  // namespace

namespace kalmeo {
namespace {

TEST_F(RevisionLibrosTest, UnaDevolucionFallaSiNoSeRevirtioUnaVezYEntera)
{
    common::RelojFijo reloj(kDiaRevision);
    const finance::BoletaRegistrada junio = paga(503, {{cuota("A2", 6), Pesos(20000)}});
    ASSERT_TRUE(finance::Devolver({junio.folioBlta, campus, 1, kDiaRevision}, cn).hecha);
    // A second refund alike in guardian, campus, amount, reason and date.
    const finance::BoletaRegistrada julio = paga(504, {{cuota("A2", 7), Pesos(20000)}});
    ASSERT_TRUE(finance::Devolver({julio.folioBlta, campus, 1, kDiaRevision}, cn).hecha);
    const auto despues = revisa();
    ASSERT_EQ(fallidas(despues), "");
    EXPECT_EQ(revision(despues, "cada devolución revertida").revisadas, 2);
    {
        // The refunded receipt's folio changed afterwards: its log row still names the old one.
        platform::Transaction cambia(cn);
        ASSERT_TRUE(finance::CambiaFolioBoleta({QString::number(junio.folioBlta), "503", "9503", "A2", "G1"}, cn).cambiado);
        EXPECT_TRUE(revision(revisa(), "cada devolución revertida").ok());
    }

    const struct {
        const char* rompe;
        const char* revision;
    } casos[] = {
        {"UPDATE fnza_movimientos_mensualidad SET estado_pago = 'aprb' WHERE folio_mvto = ?", "cada devolución revertida"},
        {"INSERT INTO fnza_devoluciones (monto, folio_blta, colegio, fecha) SELECT monto, folio_blta + 1000, colegio, "
         "fecha FROM fnza_devoluciones WHERE ? > 0",
         "cada devolución revertida"},
        {"DELETE FROM fnza_historico_log WHERE accion = 'Devolución de boleta' AND ? > 0", "cada devolución revertida"},
        {"DELETE FROM fnza_historico_log WHERE accion = 'Devolución de boleta' AND ? > 0 LIMIT 1",
         "cada devolución revertida"},
        {"UPDATE fnza_historico_log SET folio_inicial = 9504, accion_detalle = REPLACE(accion_detalle, 'Nº 504 ', "
         "'Nº 9504 ') WHERE accion = 'Devolución de boleta' AND folio_inicial = 504 AND ? > 0",
         "cada devolución revertida"},
        {"UPDATE fnza_detalle_mensualidad d JOIN fnza_movimientos_mensualidad m ON m.folio_dtll = d.folio_dtll SET "
         "d.monto_abono = d.monto_abono + 20000 WHERE m.folio_mvto = ?",
         "abono de cada cuota"},
    };
    for (const auto& c : casos) {
        platform::Transaction rompe(cn);
        cn.execute(QString::fromUtf8(c.rompe), {junio.movimientos.at(0)});
        EXPECT_FALSE(revision(revisa(), QString::fromUtf8(c.revision)).ok()) << c.rompe;
    }
}

// The month's journal after a refund and a protest from the list: its receipts less what its
// annulment, credit note, refund and protest took back, and each of those posted as its document
// says; a book where one was posted otherwise, or not at all, or a payment the journal cannot place,
// fails the check.
TEST_F(RevisionLibrosTest, LaCentralizacionDeCadaMesFallaSobreUnLibroQueLaRompe)
{
    common::RelojFijo reloj(kDiaRevision);
    const finance::BoletaRegistrada junio = paga(503, {{cuota("A2", 6), Pesos(20000)}});
    ASSERT_TRUE(finance::Devolver({junio.folioBlta, campus, 1, kDiaRevision}, cn).hecha);
    ASSERT_TRUE(finance::ProtestaChequeListado(cheque, cn).protestado);
    cn.execute("INSERT INTO fnza_cod_forma_pago (forma_pago, descripcion, cta_h, cta_d) VALUES "
               "('ctdo', 'Efectivo', '1-01-01-01', '1-01-05-02') ON DUPLICATE KEY UPDATE cta_h = VALUES(cta_h)");
    const auto despues = revisa();
    ASSERT_EQ(fallidas(despues), "");
    // April, and the refund, the note and the protest against what they posted.
    EXPECT_EQ(revision(despues, "cada mes de la centralización").revisadas, 4);
    const qint64 nota = numero("SELECT folio_ntcr FROM fnza_ntcr");
    cadaRoturaFalla(
        {{"la devolución sin asiento", "cada mes de la centralización",
          [&] { cn.execute("DELETE FROM fnza_centralizacion_reversos WHERE documento = 'devo'"); }},
         {"la nota asentada por otro monto", "cada mes de la centralización",
          [&] { cn.execute("UPDATE fnza_centralizacion_reversos SET monto = monto + 1 WHERE documento = 'ntcr'"); }},
         {"una línea anulada sin devolver su asiento", "cada mes de la centralización",
          [&] { cn.execute("UPDATE fnza_detalle_ntcr SET nulo = 'SI' WHERE folio_ntcr = ?", {nota}); }},
         {"una nota pendiente asentada", "cada mes de la centralización",
          [&] { cn.execute("UPDATE fnza_ntcr SET folio_fisico_ntcr = 0, estado_ntcr = 'pend' WHERE folio_ntcr = ?", {nota}); }},
         {"el protesto asentado dos veces", "cada mes de la centralización",
          [&] {
              cn.execute("INSERT INTO fnza_centralizacion_reversos (fecha, documento, folio_blta, folio_mvto, monto, "
                         "folio_chq) SELECT fecha, documento, folio_blta, folio_mvto, monto, folio_chq FROM "
                         "fnza_centralizacion_reversos WHERE documento = 'prto'");
          }},
         {"un pago devuelto que la centralización no ubica", "cada mes de la centralización",
          [&] { cn.execute("DELETE FROM fnza_dtll_mvto WHERE folio_mvto = ?", {junio.movimientos.at(0)}); }}},
        cn, [&] { return revisa(); });
}

// A2, withdrawn in January and enrolled again, has two enrolments of 2026: the annual debt report
// sums his fees once, as the ledger does; a book whose paid March was priced again below what was
// paid fails the check.
TEST_F(RevisionLibrosTest, UnAlumnoMatriculadoDosVecesFallaSiElLibroLoSumaDosVeces)
{
    cn.execute("INSERT INTO meses (num_mes, mes) VALUES (1, 'Enero'), (2, 'Febrero'), (3, 'Marzo'), (4, 'Abril'), "
               "(5, 'Mayo'), (6, 'Junio'), (7, 'Julio'), (8, 'Agosto'), (9, 'Septiembre'), (10, 'Octubre'), "
               "(11, 'Noviembre'), (12, 'Diciembre') ON DUPLICATE KEY UPDATE mes = VALUES(mes)");
    cn.execute("UPDATE matriculas SET fec_mat_r = fec_mat WHERE ci_alu = 'A2'");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_mat_r, fec_retiro) "
               "VALUES ('A2', 2026, '110', 3, 'NO', '2026-01-02', '2026-01-02', '2026-01-05')");
    const auto despues = revisa();
    ASSERT_EQ(fallidas(despues), "");
    EXPECT_EQ(revision(despues, "un alumno matriculado dos veces").revisadas, 1);
    cadaRoturaFalla({{"su marzo pagado repreciado", "un alumno matriculado dos veces",
                      [&] {
                          cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota = monto_abono - 2000 "
                                     "WHERE folio_dtll = ?",
                                     {marzo});
                      }}},
                    cn, [&] { return revisa(); });
}

}  // namespace
}  // namespace kalmeo

#include "finance/coupons/archivos_cuponeras.h"
#include "jornada/cobranza_jornada.h"

namespace kalmeo {
namespace {

// The family's current account, for the family and for each student, holds every balance of the
// ledger over a receipt, an annulment, a credit note and a cheque's protest from the list; the
// agency's files leave in its hands only families that owe. A fee credited without a document, a
// movement given back twice, or a debt kept for a family that paid, each fails its check.
TEST_F(RevisionLibrosTest, LasCartolasYLaCobranzaFallanSobreUnLibroQueLasRompe)
{
    ASSERT_TRUE(finance::ProtestaChequeListado(cheque, cn).protestado);
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat) "
               "SELECT ci_alu, anno_mat, cod_ens, num_gra, 'A', 'SI', fec_mat FROM matriculas WHERE anno_mat = 2026");
    test::SiembraCobranzaJornada(cn);
    QTemporaryDir carpeta;
    const auto corre = [&](bool creacion, int mes) {
        return !finance::GeneraCobranza(2026, mes, creacion, cn, carpeta.path(), kDiaRevision).archivos.isEmpty();
    };
    ASSERT_TRUE(corre(true, 4));
    ASSERT_EQ(numero("SELECT COUNT(*) FROM fnza_cobranza WHERE estado = 'GC'"), 2);
    // G2 pays April in full at the desk and is withdrawn.
    {
        const Folio b1 = cuota("B1", 4);
        const Pesos neto(numero("SELECT monto_tot_cuota FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {b1}));
        platform::Transaction tx(cn);
        finance::crear_boleta(510, campus, "G2", "B1", kDiaRevision, kDiaRevision, neto, "caja", "ctdo", {{b1, neto}}, {},
                              {}, cn);
        data::BitacoraFinanzas("B1", "G2", "Crear Boleta", "boleta", 510, 510, cn);
        tx.commit();
    }
    ASSERT_TRUE(corre(false, 4));
    ASSERT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(rut_cli, estado) ORDER BY rut_cli) FROM fnza_cobranza"), "G1GC,G2EL");
    const auto antes = revisa();
    ASSERT_EQ(fallidas(antes), "");
    EXPECT_EQ(revision(antes, "cada cartola con los saldos").revisadas, 4)
        << "G1 and A2, G2 and B1: the students with movements";
    EXPECT_EQ(revision(antes, "ninguna deuda en cobranza").revisadas, 1);
    cadaRoturaFalla(
        {
            {"a fee credited without a document", "cada cartola con los saldos",
             [&] { cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_abono + 1000 WHERE folio_dtll = ?",
                              {marzo}); }},
            {"a note's line given back twice", "cada cartola con los saldos",
             [&] { cn.execute("INSERT INTO fnza_detalle_ntcr (folio_ntcr, blta_rel, cod_glosa, monto_pago, folio_dtll_rel) "
                              "SELECT folio_ntcr, blta_rel, cod_glosa, monto_pago, folio_dtll_rel FROM fnza_detalle_ntcr"); }},
            {"a debt kept at the agency for a family that paid", "ninguna deuda en cobranza",
             [&] { cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota WHERE agno = 2026 "
                              "AND mes = 4 AND run_alu IN ('A1', 'A2')"); }},
            {"a withdrawal due never sent", "ninguna deuda en cobranza",
             [&] { cn.execute("UPDATE fnza_cobranza SET estado = 'DE' WHERE rut_cli = 'G2'"); }},
        },
        cn, [&] { return revisa(); });
}

}  // namespace
}  // namespace kalmeo
