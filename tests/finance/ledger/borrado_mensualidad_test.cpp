// The deletion of a fee detail with the key "b" and the 2009 discount, on the database: who may
// delete, what the month row keeps, and what another desk did meanwhile.

#include "finance/ledger/correcciones_plan.h"

#include "finance/cashdesk/arreglos_caja.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/cargos_caja.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/contabilidad.h"
#include "testkit/sesion_esperando.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <optional>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

const QString kApoBorrado = QStringLiteral("12345678-5");

class BorradoTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::loginState().AccesoFinanzas = true;
        ajustes.annoCincoPorCiento = 2009;
        setAjustesCajaParaPruebas(&ajustes);
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, borrar_mensualidades, ajustes) VALUES ('CAJA1', '1', '1')");
    }
    void TearDown() override
    {
        setEntreLecturaYBloqueoParaPruebas({});
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }
    // A student of the guardian in 2026; without `matriculado` only linked to him, as a student whose
    // enrolment was taken back.
    void alumno(const QString& ci, bool matriculado = true)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PEREZ', 'ROJAS', 'ANA')",
                   {ci});
        if (matriculado)
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat, confirmado) "
                       "VALUES (?, 2026, 'SI', '2026-01-10', 'SI')",
                       {ci});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {ci, kApoBorrado});
    }
    Folio cuota(const QString& ci, int mes, qint64 monto) { return detalle(ci, kApoBorrado, "esco", mes, monto, "QRB001", 2026); }
    Folio mesDe(Folio folioDtll)
    {
        return numero("SELECT folio_mens FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {folioDtll});
    }
    QString filaDelMes(Folio folioMens)
    {
        return texto("SELECT CONCAT_WS(' ', estado_mens, abono_mens, monto_mens) FROM fnza_mensualidad WHERE folio_mens = ?",
                     {folioMens});
    }
    // The ledger and the audit rows, for what a refusal must leave as it was.
    QString foto()
    {
        return texto("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(',', folio_dtll, folio_mens, monto_tot_cuota, "
                     "monto_abono, estado_dtll) ORDER BY folio_dtll) FROM fnza_detalle_mensualidad), "
                     "(SELECT GROUP_CONCAT(CONCAT_WS(',', folio_mens, monto_mens, abono_mens, estado_mens) ORDER BY folio_mens) "
                     "FROM fnza_mensualidad), (SELECT COUNT(*) FROM fnza_historico_log))");
    }
    qint64 auditoria() { return numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Eliminar Mensualidad'"); }
    AjustesCaja ajustes;
};

}  // namespace

TEST_F(BorradoTest, SinDerechoDeBorrarNadaSeTocaAunqueElDetalleNoTengaAbonos)
{
    alumno("A1");
    const Folio f = cuota("A1", 3, 30000);
    const QString antes = foto();
    const struct {
        const char* nombre;
        const char* sentencia;  // leaves CAJA1 without the right
    } casos[] = {
        {"sin derecho", "UPDATE usuarios SET borrar_mensualidades = '0'"},
        {"derecho vacío", "UPDATE usuarios SET borrar_mensualidades = ''"},
        {"derecho en blanco", "UPDATE usuarios SET borrar_mensualidades = '  '"},
        {"sin fila de usuario", "DELETE FROM usuarios"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        cn.execute("DELETE FROM usuarios");
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, borrar_mensualidades, ajustes) VALUES ('CAJA1', '1', '1')");
        cn.execute(QString::fromUtf8(c.sentencia));
        EXPECT_FALSE(PuedeBorrarMensualidades(cn));
        const ResultadoCorreccion r = EliminaMensualidad(f, kApoBorrado, cn);
        EXPECT_FALSE(r.hecho);
        ASSERT_TRUE(r.rechazo);
        EXPECT_EQ(r.rechazo->text, "Ud. no tiene privilegios para borrar las mensualidades");
        EXPECT_TRUE(r.avisos.mensajes.empty());
        EXPECT_EQ(foto(), antes);
    }
}

// What the month row keeps when one of its details goes: it goes only when no detail of any student
// is left under it and nothing is credited on it; otherwise it is lowered and its state follows.
TEST_F(BorradoTest, ElMesSeVaSoloCuandoNoLeQuedanDetallesNiAbonos)
{
    struct Caso {
        const char* nombre;
        // Builds the month and answers the detail to delete.
        std::function<Folio()> prepara;
        const char* mes;  // the month row after the deletion, "" when deleted
    };
    // A2's fee of 20,000 credited with `abono` beside A1's, which goes.
    const auto conOtroAbonado = [&](qint64 abono) {
        EXPECT_TRUE(abonar_detalle(cuota("A2", 3, 20000), Pesos(abono), QDate(2026, 3, 5), cn).valor);
        return cuota("A1", 3, 30000);
    };
    const Caso casos[] = {
        {"el único detalle", [&] { return cuota("A1", 3, 30000); }, ""},
        {"uno de dos",
         [&] {
             cuota("A2", 3, 20000);
             return cuota("A1", 3, 30000);
         },
         "impg 0 20000"},
        // A student linked to the guardian without an enrolment still has his fee under the row.
        {"queda el de un alumno sin matrícula",
         [&] {
             cuota("X1", 3, 25000);
             return cuota("A1", 3, 30000);
         },
         "impg 0 25000"},
        {"queda uno pagado", [&] { return conOtroAbonado(20000); }, "clda 20000 20000"},
        {"queda uno abonado", [&] { return conOtroAbonado(5000); }, "abon 5000 20000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        cn.execute("DELETE FROM fnza_movimientos_mensualidad");
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        cn.execute("DELETE FROM fnza_historico_log");
        cn.execute("DELETE FROM apo_x_alu");
        cn.execute("DELETE FROM matriculas");
        cn.execute("DELETE FROM postulantes");
        alumno("A1");
        alumno("A2");
        alumno("X1", false);
        const Folio f = c.prepara();
        const Folio mes = mesDe(f);
        const ResultadoCorreccion r = EliminaMensualidad(f, kApoBorrado, cn);
        ASSERT_TRUE(r.hecho);
        ASSERT_EQ(r.avisos.mensajes.size(), 1u);
        EXPECT_EQ(r.avisos.mensajes[0].text, "Mensualidad fue eliminada satisfactoriamente");
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {f}), 0);
        EXPECT_EQ(filaDelMes(mes), QString::fromUtf8(c.mes));
        EXPECT_EQ(auditoria(), 1);
    }
}

// Deleting the last unpaid fee of a month leaves the month with nothing to pay, or with no row at all:
// its coupon leaves collection, and the deletion says so; April, still owed, keeps its coupon.
TEST_F(BorradoTest, BorrarLaUltimaCuotaImpagaDeUnMesSacaSuCuponDeLaCobranza)
{
    alumno("A1");
    alumno("A2");
    ASSERT_TRUE(abonar_detalle(cuota("A2", 3, 20000), Pesos(20000), QDate(2026, 3, 5), cn).valor);
    const Folio marzo = cuota("A1", 3, 30000), mayo = cuota("A1", 5, 30000);
    cuota("A1", 4, 30000);
    cuponeraDePrueba(kApoBorrado, "QRB001", 2026, {{3, "PE", 50000}, {4, "PE", 50000}, {5, "PE", 50000}});
    const auto estados = [&] { return texto("SELECT GROUP_CONCAT(estado ORDER BY mes) FROM fnza_deta_cupones"); };

    ResultadoCorreccion r = EliminaMensualidad(marzo, kApoBorrado, cn);
    ASSERT_TRUE(r.hecho);
    EXPECT_EQ(estados(), "DE,PE,PE");
    ASSERT_EQ(r.avisos.mensajes.size(), 2u);
    EXPECT_TRUE(r.avisos.mensajes[1].text.startsWith("El cupón 202601 de Marzo 2026")) << r.avisos.mensajes[1].text.toStdString();

    // May's only fee: the month row goes with it, and so does its coupon from collection.
    r = EliminaMensualidad(mayo, kApoBorrado, cn);
    ASSERT_TRUE(r.hecho);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad WHERE mes = 5"), 0);
    EXPECT_EQ(estados(), "DE,PE,DE");
    EXPECT_EQ(filas("fnza_elimina_cobranza"), 2);
}

// May of a family of two: A1's fee of 127,500 paid on a receipt (in full or in part), A2's of
// 150,000 unpaid. The QRA001 window's opening of earlier releases closed a partly paid month at what
// it was credited, so its total no longer carries A2's fee; A2's fee deleted then takes off the total
// only what it still carries of it. The receipt annulled afterwards takes its credit back from a
// month whose amounts give it a state (taken off whole, the total fell below 0 and the annulment
// failed). Today's opening leaves such a month open: it still owes its fees.
TEST_F(BorradoTest, BorrarUnaCuotaDeUnMesCerradoAlAbonoNoLoDejaBajoCero)
{
    enum class Antes { Nada, CerradoAlAbono, Apertura };
    const struct {
        const char* nombre;
        qint64 pagado;  // of A1's 127,500
        Antes antes;    // between the payment and the deletion
        const char* borrado;
        const char* anulado;
    } casos[] = {
        {"sin apertura", 127500, Antes::Nada, "clda 127500 127500", "impg 0 127500"},
        {"cerrado al abono", 127500, Antes::CerradoAlAbono, "clda 127500 127500", "impg 0 127500"},
        {"cerrado con la cuota abonada", 100000, Antes::CerradoAlAbono, "clda 100000 100000", "impg 0 100000"},
        {"abierto por la apertura, la cuota abonada", 100000, Antes::Apertura, "abon 100000 127500", "impg 0 127500"},
        {"abierto por la apertura, la cuota pagada", 127500, Antes::Apertura, "clda 127500 127500", "impg 0 127500"},
    };
    int fisico = 900;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        cn.execute("DELETE FROM fnza_dtll_mvto");
        cn.execute("DELETE FROM fnza_movimientos_mensualidad");
        cn.execute("DELETE FROM fnza_boletas");
        cn.execute("DELETE FROM fnza_detalle_mensualidad");
        cn.execute("DELETE FROM fnza_mensualidad");
        cn.execute("DELETE FROM apo_x_alu");
        cn.execute("DELETE FROM matriculas");
        cn.execute("DELETE FROM postulantes");
        alumno("A1");
        alumno("A2");
        const Folio a1 = cuota("A1", 5, 127500);
        const Folio a2 = cuota("A2", 5, 150000);
        const Folio mes = mesDe(a1);
        ++fisico;
        crear_boleta(fisico, "QRB001", kApoBorrado, "A1", QDate(2026, 5, 4), QDate(2026, 5, 4), Pesos(c.pagado), "caja",
                     "ctdo", {{a1, Pesos(c.pagado), 1}}, {}, {}, cn);
        if (c.antes == Antes::CerradoAlAbono)
            cn.execute("UPDATE fnza_mensualidad SET monto_mens = abono_mens, estado_mens = 'clda' WHERE folio_mens = ?",
                       {mes});
        else if (c.antes == Antes::Apertura)
            ArreglaLibroAlAbrir(VarianteCaja::Tol, ajustes, cn);
        ASSERT_TRUE(EliminaMensualidad(a2, kApoBorrado, cn).hecho);
        EXPECT_EQ(filaDelMes(mes), QString::fromLatin1(c.borrado));
        Resultado<bool> anulada;
        try {
            anulada = AnularBoleta(fisico, QDate(2026, 5, 6), cn, "dupl", "QRB001");
        } catch (const ErrorFinanzas& e) {
            ADD_FAILURE() << e.numero() << " " << e.descripcion().toStdString();
        }
        EXPECT_TRUE(anulada.valor);
        EXPECT_EQ(filaDelMes(mes), QString::fromLatin1(c.anulado));
    }
}

TEST_F(BorradoTest, UnDetalleConAbonosOUnMesAbonadoNoSeBorran)
{
    alumno("A1");
    const Folio abonado = cuota("A1", 3, 30000);
    ASSERT_TRUE(abonar_detalle(abonado, Pesos(1), QDate(2026, 3, 5), cn).valor);
    const QString antes = foto();
    const ResultadoCorreccion r = EliminaMensualidad(abonado, kApoBorrado, cn);
    ASSERT_TRUE(r.rechazo);
    EXPECT_EQ(r.rechazo->text, "Mensualidad no se puede eliminar,porque ya esta cancelada");
    EXPECT_EQ(foto(), antes);

    // A month row holding a credit of its own keeps it when its last detail goes: lowered, not deleted.
    const Folio solo = cuota("A1", 4, 30000);
    cn.execute("UPDATE fnza_mensualidad SET abono_mens = 5000 WHERE folio_mens = ?", {mesDe(solo)});
    const Folio mes = mesDe(solo);
    ASSERT_TRUE(EliminaMensualidad(solo, kApoBorrado, cn).hecho);
    EXPECT_EQ(numero("SELECT monto_mens FROM fnza_mensualidad WHERE folio_mens = ?", {mes}), 0);
    EXPECT_EQ(numero("SELECT abono_mens FROM fnza_mensualidad WHERE folio_mens = ?", {mes}), 5000);
}

// January holding an academy fee and a larger negative collection charge (a charge the cash desk
// takes below 0): the academy fee deleted leaves the month owing less than nothing, unpaid as the
// cash desk leaves such a month, instead of failing on a total the state rule has no state for.
TEST_F(BorradoTest, BorrarDejaEneroBajoCeroComoLoDejaLaCaja)
{
    alumno("A1");
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
    PedidoCargoCaja p;
    p.runApo = kApoBorrado;
    p.runAlu = QStringLiteral("A1");
    p.agno = 2026;
    p.monto = QStringLiteral("15000");
    p.taller = QStringLiteral("FUTBOL");
    p.tipoTaller = QStringLiteral("ACADEMIA");
    p.tipoCliente = QStringLiteral("ALUMNO");
    const ResultadoCargoCaja academia = AgregaCargoCaja(p, cn);
    ASSERT_TRUE(academia.agregado);
    p.clase = ClaseCargoCaja::Cobranza;
    p.monto = QStringLiteral("-20000");
    ASSERT_TRUE(AgregaCargoCaja(p, cn).agregado);
    ASSERT_EQ(filaDelMes(academia.folioMens), "impg 0 -5000");
    const ResultadoCorreccion r = EliminaMensualidad(academia.folioDtll, kApoBorrado, cn);
    EXPECT_TRUE(r.hecho);
    EXPECT_EQ(filaDelMes(academia.folioMens), "impg 0 -20000");
    EXPECT_EQ(auditoria(), 1);
}

TEST_F(BorradoTest, UnDetalleBorradoEntretantoEnOtraCajaNoSeDaPorBorrado)
{
    alumno("A1");
    alumno("A2");
    const Folio f = cuota("A1", 3, 30000);
    const Folio otro = cuota("A2", 3, 20000);
    // The other desk deletes it after this one's grid showed it.
    auto otra = db.openAnother();
    ASSERT_TRUE(EliminaMensualidad(f, kApoBorrado, *otra).hecho);
    const QString antes = foto();
    const ResultadoCorreccion r = EliminaMensualidad(f, kApoBorrado, cn);
    EXPECT_FALSE(r.hecho);
    ASSERT_TRUE(r.rechazo);
    EXPECT_TRUE(r.rechazo->text.contains("ya no existe"));
    EXPECT_TRUE(r.avisos.mensajes.empty());  // no success text
    EXPECT_EQ(foto(), antes);
    EXPECT_EQ(filaMes(otro), "impg 0 20000");  // lowered once
    EXPECT_EQ(auditoria(), 1);
}

// A deletion that meets another desk's receipt on the same month: it waits for the receipt's locks
// and, once it is committed, takes its fee off the month row as the receipt left it.
TEST_F(BorradoTest, UnBorradoQueEsperaAUnPagoDelMismoMesLoVeAlTerminar)
{
    alumno("A1");
    alumno("A2");
    const Folio borrada = cuota("A1", 3, 30000);
    const Folio pagada = cuota("A2", 3, 20000);
    auto otra = db.openAnother();
    auto esta = db.openAnother();
    auto mirador = db.openAnother();
    std::optional<platform::Transaction> recibo(std::in_place, *otra);
    crear_boleta(700, "QRB001", kApoBorrado, "A2", QDate(2026, 3, 5), QDate(2026, 3, 5), Pesos(20000), "caja", "ctdo",
                 {{pagada, Pesos(20000), 1}}, "", "", *otra);
    auto borrado = std::async(std::launch::async, [&] { return EliminaMensualidad(borrada, kApoBorrado, *esta); });
    // The deletion is in its locking read of the month's details, which waits for the receipt.
    ASSERT_TRUE(test::OtraSesionEjecuta(*mirador, QStringLiteral("%FROM fnza_detalle_mensualidad%FOR UPDATE%")));
    recibo->commit();
    recibo.reset();
    const ResultadoCorreccion r = borrado.get();
    ASSERT_TRUE(r.hecho);
    EXPECT_EQ(filaMes(pagada), "clda 20000 20000");
    EXPECT_EQ(filaDetalle(pagada), "clda 20000 20000");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {borrada}), 0);
}

// --- The 2009 discount ------------------------------------------------------------------------------

namespace {

// G1's student A1 enrolled early for 2009, priced from the 2009 fee schedule, his enrolment fee paid
// on 31 December 2008.
class CincoBorradoTest : public BorradoTest {
protected:
    void SetUp() override
    {
        BorradoTest::SetUp();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        cn.execute("INSERT INTO apoderados (rut_apo, cod_conv) VALUES ('G1', 'N')");
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
                   "cuota_cero, cuota_cero_d) VALUES ('QRB001', '1105', 2009, 100000, 100000, 15, 10, 100000, 100000)");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu) "
                   "VALUES ('A1', 'PEREZ', 'ROJAS', 'ANA', '2014-05-01')");
        for (const auto& [agno, fecha, cupon] : {std::tuple{2008, QDate(2008, 3, 1), 0}, std::tuple{2009, QDate(2008, 12, 20), 1}}) {
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, "
                       "confirmado, ind_cup) VALUES ('A1', ?, '110', 5, 'SI', ?, '1111-11-11', 'SI', ?)",
                       {agno, fecha, cupon});
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('A1', 'G1', ?)", {agno});
        }
        detalle("A1", "G1", "esco", 12, 90000, "QRB001", 2008);
        ASSERT_TRUE(RecalculaCuota_Apo("G1", 2009, cn).valor);
        crear_boleta(901, "QRB001", "G1", "A1", QDate(2008, 12, 31), QDate(2008, 12, 31), Pesos(100000), "caja", "ctdo",
                     {{folio2009(2), Pesos(100000), 1}}, "", "", cn);
    }
    Folio folio2009(int mes)
    {
        return numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' AND agno = 2009 AND mes = ? "
                      "AND concepto <> 'jard' ORDER BY folio_dtll LIMIT 1",
                      {mes});
    }
    QString fila(int mes)
    {
        return texto("SELECT CONCAT_WS(' ', monto_total, monto_exen_desc, monto_tot_cuota, monto_abono) "
                     "FROM fnza_detalle_mensualidad WHERE folio_dtll = ?",
                     {folio2009(mes)});
    }
    CincoPorCientoEscrito cinco()
    {
        platform::Transaction tx(cn);
        const CincoPorCientoEscrito e = Cinco_por_cierto("G1", cn);
        tx.commit();
        return e;
    }
};

}  // namespace

// Without an enrolment fee to subtract (E = 0) the discount comes out below 0 and would raise the
// fees: the student is passed over and named.
TEST_F(CincoBorradoTest, SinMatriculaQueRestarElAlumnoQuedaSinDescuentoYNombrado)
{
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total = 0, monto_tot_cuota = 0 WHERE folio_dtll = ?", {folio2009(2)});
    const CincoPorCientoEscrito e = cinco();
    EXPECT_EQ(e.descontados, 0);
    ASSERT_EQ(e.omitidos.size(), 1);
    EXPECT_EQ(e.omitidos[0], "PEREZ ROJAS ANA (A1): el descuento resulta de $-4500, que no rebaja sus cuotas");
    EXPECT_EQ(fila(3), "100000 0 100000 0");
    EXPECT_EQ(fila(12), "100000 0 100000 0");
}

// Another desk acts on the student between the discount's read of the group and its write: what
// chose him is read again under the lock of his details, and he is passed over, named.
TEST_F(CincoBorradoTest, LoQueOtraCajaHizoEntreLaLecturaYLaEscrituraSeRespetaYSeNombra)
{
    auto otra = db.openAnother();
    // The other desk's receipt for the whole fee of `mes`.
    const auto paga = [&](qint64 folio, int mes) {
        platform::Transaction tx(*otra);
        crear_boleta(folio, "QRB001", "G1", "A1", QDate(2009, 3, 2), QDate(2009, 3, 2), Pesos(100000), "caja", "ctdo",
                     {{folio2009(mes), Pesos(100000), 1}}, "", "", *otra);
        tx.commit();
    };
    const struct {
        const char* nombre;
        std::function<void()> otraCaja;
        const char* porque;
        const char* marzo;  // the March detail after the run
    } casos[] = {
        {"paga marzo", [&] { paga(902, 3); }, "su cuota de marzo ya tiene pagos o abonos", "100000 0 100000 100000"},
        {"paga julio", [&] { paga(903, 7); }, "su cuota de julio ya tiene pagos o abonos", "100000 0 100000 0"},
        {"descuenta marzo",
         [&] {
             otra->execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 5500, monto_tot_cuota = 94500 "
                           "WHERE folio_dtll = ?",
                           {folio2009(3)});
         },
         "su cuota de marzo fue descontada desde otra estación", "100000 5500 94500 0"},
        {"deja al apoderado",
         [&] { otra->execute("DELETE FROM apo_x_alu WHERE ci_alu = 'A1' AND agno = 2009"); },
         "ya no cumple las condiciones del descuento", "100000 0 100000 0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        setEntreLecturaYBloqueoParaPruebas(c.otraCaja);
        const CincoPorCientoEscrito e = cinco();
        EXPECT_EQ(e.descontados, 0);
        ASSERT_EQ(e.omitidos.size(), 1);
        EXPECT_TRUE(e.omitidos[0].startsWith("PEREZ ROJAS ANA (A1): ")) << qPrintable(e.omitidos[0]);
        EXPECT_TRUE(e.omitidos[0].contains(QString::fromUtf8(c.porque))) << qPrintable(e.omitidos[0]);
        EXPECT_EQ(fila(3), QString::fromUtf8(c.marzo));
        EXPECT_EQ(fila(8), "100000 0 100000 0");  // his other months as they were
        // Back to the start for the next desk.
        cn.execute("DELETE l FROM fnza_dtll_mvto l JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll "
                   "WHERE d.agno = 2009 AND d.mes >= 3");
        cn.execute("DELETE v FROM fnza_movimientos_mensualidad v JOIN fnza_detalle_mensualidad d ON d.folio_dtll = v.folio_dtll "
                   "WHERE d.agno = 2009 AND d.mes >= 3");
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 0, monto_tot_cuota = 100000, monto_abono = 0, "
                   "estado_dtll = 'impg' WHERE agno = 2009 AND mes >= 3 AND concepto = 'esco'");
        cn.execute("UPDATE fnza_mensualidad SET abono_mens = 0, monto_mens = 100000, estado_mens = 'impg' "
                   "WHERE agno = 2009 AND mes >= 3");
        cn.execute("INSERT IGNORE INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('A1', 'G1', 2009)");
    }
    // Left alone, the same run discounts him.
    const CincoPorCientoEscrito e = cinco();
    EXPECT_EQ(e.descontados, 1);
    EXPECT_TRUE(e.omitidos.isEmpty());
    EXPECT_EQ(fila(3), "100000 5500 94500 0");
}

// The mass generation lists its guardians first; a March fee paid at a desk before the guardian's
// turn comes is passed over and named in the messages of the run's end.
TEST_F(CincoBorradoTest, LaGeneracionMasivaNombraAlAlumnoPagadoTrasElListado)
{
    ASSERT_EQ(ApoderadosGeneraCincoPorCiento(cn), QStringList{"G1"});
    {
        auto otra = db.openAnother();
        platform::Transaction tx(*otra);
        crear_boleta(902, "QRB001", "G1", "A1", QDate(2009, 3, 2), QDate(2009, 3, 2), Pesos(100000), "caja", "ctdo",
                     {{folio2009(3), Pesos(100000), 1}}, "", "", *otra);
        tx.commit();
    }
    const ResultadoCorreccion r = GeneraCincoPorCientoApoderado("G1", cn);
    ASSERT_TRUE(r.hecho);
    QStringList textos;
    for (const auto& m : r.avisos.mensajes)
        textos << m.text;
    EXPECT_TRUE(textos.join(u'|').contains(
        "No se aplicó el 5% a estos alumnos del apoderado G1:\nPEREZ ROJAS ANA (A1): su cuota de marzo ya tiene pagos o abonos"))
        << qPrintable(textos.join(u'|'));
    EXPECT_EQ(fila(3), "100000 0 100000 100000");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE monto_abono > monto_tot_cuota"), 0);
}
