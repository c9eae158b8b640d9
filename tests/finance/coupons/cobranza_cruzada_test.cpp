// A coupon's place in collection where the ledger (a month paid or owed again at a desk) meets the
// coupon-book operations of another workstation: a coupon changed or cancelled by hand, the bank's
// order run. What must hold whichever commits first: a coupon in collection exactly when its month
// owes something, nothing sent to the bank twice nor a removal lost, and a coupon a user changed
// by hand left as the user left it.

#include "finance/coupons/archivos_cuponeras.h"
#include "finance/coupons/cuponeras.h"
#include "finance/coupons/man_cupon.h"

#include "data/pagos_por_devolver.h"
#include "finance/finanzas_fixture.h"
#include "platform/cp1252.h"
#include "platform/database_trace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <future>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

class CobranzaCruzadaTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        for (auto [param, valor] : {std::pair{"CODVQ", "QRA001"}, {"CodConvBCIVQ", "7301"}, {"CtaCteVQ", "63000123"}})
            cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES (?, ?, '', '')", {param, valor});
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base) VALUES ('QRA001', '1101', 2024, 100000)");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'Colegio Brisa')");
    }

    // A guardian with March and April owed (100,000 each) and a book of the year whose two coupons
    // are in `estado`, owned by this desk's user (or no book).
    struct Familia {
        QString apo;
        Folio marzo = 0, abril = 0;
        qint64 libro = 0, cuponMarzo = 0, cuponAbril = 0;
    };
    Familia familia(const char* estado = "PE", bool conLibro = true)
    {
        Familia f;
        ++familias_;
        f.apo = QStringLiteral("1%1-5").arg(familias_, 7, 10, QLatin1Char('0'));
        const QString alu = QStringLiteral("2%1-2").arg(familias_, 7, 10, QLatin1Char('0'));
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'ROJAS', 'PIZARRO', 'ANA')",
                   {f.apo});
        f.marzo = detalle(alu, f.apo, "esco", 3, 100000);
        f.abril = detalle(alu, f.apo, "esco", 4, 100000);
        if (!conLibro)
            return f;
        f.libro = cuponeraDePrueba(f.apo, "QRA001", 2024, {{3, estado, 100000}, {4, estado, 100000}}, "CAJA1");
        f.cuponMarzo = numero("SELECT MIN(folio_cupon) FROM fnza_deta_cupones WHERE folio_cuponera = ?", {f.libro});
        f.cuponAbril = numero("SELECT MAX(folio_cupon) FROM fnza_deta_cupones WHERE folio_cuponera = ?", {f.libro});
        return f;
    }
    // The family's student enrolled for the year in a course, paying by coupon book.
    void matricula(const Familia& f)
    {
        const QString alu = texto("SELECT run_alu FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {f.marzo});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat, "
                   "fec_mat_r, ind_cup) VALUES (?, 2024, '110', 3, 'SI', 'SI', '2023-12-01', '2023-12-01', 1)",
                   {alu});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2024)", {alu, f.apo});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                   "VALUES (?, 2024, '110', 3, 'A', '2023-12-01', '1111-11-11', 'SI')",
                   {alu});
    }
    QString estado(qint64 cupon) { return texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {cupon}); }
    // The month's coupons that the bank or the agency could still collect.
    qint64 enCobranza(const Familia& f, int mes)
    {
        return numero("SELECT COUNT(*) FROM fnza_deta_cupones k JOIN fnza_cuponeras c ON c.folio_cuponera = "
                      "k.folio_cuponera WHERE c.rut_apo = ? AND k.mes = ? AND k.estado IN ('GE', 'PE', 'GC', 'RE', "
                      "'ME', 'MC', 'EC')",
                      {f.apo, mes});
    }
    qint64 restituciones(qint64 cupon)
    {
        return numero("SELECT COUNT(*) FROM fnza_log_cuponeras WHERE folio_cupon = ? AND cod_operacion = 'RES'", {cupon});
    }

    // `primera` runs in a transaction of another workstation that stays open while `accion` runs on
    // this one; it commits once `accion` finished or waits on a lock (seen from a third session).
    // What `accion` answered.
    template <typename R>
    R mientrasOtraEstacionTiene(const std::function<void(platform::Connection&)>& primera,
                                const std::function<R()>& accion)
    {
        auto otra = db.openAnother();
        auto mirador = db.openAnother();
        platform::Transaction tx(*otra);
        primera(*otra);
        auto hecho = std::async(std::launch::async, accion);
        terminaOEspera(hecho, *mirador);
        tx.commit();
        return hecho.get();
    }
    // The same, `primera` a desk paying March whole.
    template <typename R>
    R mientrasOtraCajaPaga(Folio detalle, const std::function<R()>& accion)
    {
        return mientrasOtraEstacionTiene<R>(
            [&](platform::Connection& c) {
                EXPECT_TRUE(finance::abonar_detalle(detalle, Pesos(100000), QDate(2024, 3, 8), c).valor);
            },
            accion);
    }

    // Returns once `tarea` finished or another session waits on a lock in a locking read.
    template <typename R>
    static void terminaOEspera(std::future<R>& tarea, platform::Connection& mirador)
    {
        for (int i = 0; i < 1000; ++i) {
            if (tarea.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready)
                return;
            if (mirador.scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND "
                               "INFO LIKE '%FOR UPDATE%'")
                    .toInt() > 0)
                return;
        }
    }

    // Runs `operacion` on this workstation; before the first statement it sends that starts with
    // `sentencia` (after what it read, before what it writes), another workstation runs `otra` on a
    // connection of its own until it finished or waits on a lock. True when that statement came.
    bool conOtraEstacionAntesDe(const char* sentencia, const std::function<void(platform::Connection&)>& otra,
                                const std::function<void()>& operacion)
    {
        auto conexion = db.openAnother();
        auto mirador = db.openAnother();
        std::future<void> estacion;
        platform::setStatementFault([&](const platform::Connection& c, const QString& sql) -> std::optional<platform::DbError> {
            if (&c != &cn || estacion.valid() || !sql.startsWith(QLatin1String(sentencia)))
                return std::nullopt;
            estacion = std::async(std::launch::async, [&] { otra(*conexion); });
            terminaOEspera(estacion, *mirador);
            return std::nullopt;
        });
        try {
            operacion();
        } catch (...) {
            platform::setStatementFault({});
            if (estacion.valid())
                estacion.wait();
            throw;
        }
        platform::setStatementFault({});
        if (!estacion.valid())
            return false;
        estacion.get();
        return true;
    }

    int familias_ = 0;
};

// A coupon whose month has nothing left to pay (the ledger took it out of collection, its
// removal pending at the bank) is never put back into collection by hand: a new value ("Procesar")
// or a reprint of it is refused, naming it, and the cancellation of its book's removal leaves it
// out while it puts back the months still owed. Whether the desk paid before the user acted, or
// while the user's action waited on the desk's lock.
TEST_F(CobranzaCruzadaTest, UnCuponDeUnMesSinDeudaNoVuelveALaCobranzaAMano)
{
    struct Caso {
        const char* nombre;
        std::function<ResultadoCuponera(const Familia&, platform::Connection&)> accion;
        bool libroEliminado;  // the user had ordered the whole book removed before
        const char* aviso;
    };
    const Caso casos[] = {
        {"nuevo valor", [](const Familia& f, platform::Connection& c) { return CambiaValorCupon(f.cuponMarzo, Pesos(98000), c); },
         false, "El cupón 202401 (Marzo) no se puede reemplazar: la mensualidad de ese mes ya no tiene nada que pagar"},
        {"reimpresión", [](const Familia& f, platform::Connection& c) { return ReimprimeCupon(f.cuponMarzo, c); }, false,
         "El cupón 202401 (Marzo) no se puede reimprimir: la mensualidad de ese mes ya no tiene nada que pagar"},
        {"cancelar la eliminación del libro",
         [](const Familia& f, platform::Connection& c) { return CancelaCuponera(f.libro, f.apo, 2024, "Por Eliminar", c); },
         true, "El cupón 202401 (Marzo) sigue por eliminar: la mensualidad de ese mes ya no tiene nada que pagar"},
    };
    for (const Caso& k : casos) {
        for (const bool cruce : {false, true}) {
            SCOPED_TRACE(std::string(k.nombre) + (cruce ? ", mientras la caja paga" : ", después del pago"));
            const Familia f = familia();
            if (k.libroEliminado) {
                ASSERT_TRUE(EliminaCuponera(f.libro, cn).escrito);
            }
            ResultadoCuponera r;
            if (cruce) {
                auto esta = db.openAnother();
                r = mientrasOtraCajaPaga<ResultadoCuponera>(f.marzo, [&] { return k.accion(f, *esta); });
            } else {
                ASSERT_TRUE(finance::abonar_detalle(f.marzo, Pesos(100000), QDate(2024, 3, 8), cn).valor);
                r = k.accion(f, cn);
            }
            EXPECT_EQ(enCobranza(f, 3), 0) << "March is paid: the bank must not collect it again";
            EXPECT_EQ(estado(f.cuponMarzo), "DE");
            EXPECT_EQ(enCobranza(f, 4), 1) << "April still owes";
            QStringList textos;
            for (const auto& m : r.avisos)
                textos << m.text;
            EXPECT_TRUE(textos.join('\n').contains(QString::fromUtf8(k.aviso))) << textos.join('\n').toStdString();
        }
    }
}

// A coupon a user changed by hand after the ledger took it out (removed it, or ordered its whole
// book removed) is the user's: the month owed again later does not put it back into collection,
// and its drop order stays pending.
TEST_F(CobranzaCruzadaTest, UnCuponQueElUsuarioCambioNoVuelveConLaMensualidad)
{
    struct Caso {
        const char* nombre;
        std::function<void(const Familia&)> aMano;
        const char* despues;  // March's coupon once the month owes again
    };
    QTemporaryDir dir;
    const Caso casos[] = {
        {"orden de eliminar el cupón", [&](const Familia& f) { EXPECT_TRUE(EliminaCupon(f.cuponMarzo, cn).escrito); }, "DE"},
        {"eliminado en la mantención de cupones",
         [&](const Familia& f) {
             ContextoCupon ctx;
             ctx.modo = ModoCupon::Eliminar;
             ctx.convenio = "7301";
             ctx.nombreColegio = "Colegio Brisa";
             ctx.cuentaCorriente = "63000123";
             ctx.rutApo = f.apo;
             ctx.arancelBase = Pesos(100000);
             FilaCuponGrilla g;
             g.folioCupon = f.cuponMarzo;
             g.numero = "202401";
             g.nombreMes = "MARZO";
             g.vencimiento = QDate(2024, 3, 10);
             g.valor = Pesos(100000);
             g.estado = g.descEstado = "DE";
             g.folioCuponera = f.libro;
             g.ubicacion = 1;
             g.mes = 3;
             ctx.filas = {g};
             const ResultadoAccionCupon r = EjecutaAccionCupon(ctx, {}, dir.filePath("x.txt"), QDate(2024, 3, 9), cn);
             EXPECT_TRUE(r.falla.isEmpty()) << r.falla.toStdString();
         },
         "EL"},
        {"orden de eliminar el libro", [&](const Familia& f) { EXPECT_TRUE(EliminaCuponera(f.libro, cn).escrito); }, "DE"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const Familia f = familia();
        ASSERT_TRUE(finance::abonar_detalle(f.marzo, Pesos(100000), QDate(2024, 3, 8), cn).valor);
        ASSERT_EQ(estado(f.cuponMarzo), "DE");
        k.aMano(f);
        ASSERT_TRUE(finance::abonar_detalle(f.marzo, Pesos(-100000), QDate(2024, 3, 20), cn).valor);
        EXPECT_EQ(estado(f.cuponMarzo), k.despues);
        EXPECT_EQ(restituciones(f.cuponMarzo), 0);
        EXPECT_EQ(texto("SELECT estado FROM fnza_elimina_cobranza WHERE rut_apo = ? AND cab_bol = '202401'", {f.apo}),
                  "eliminar");
    }
}

// The bank's order run reads the user's coupons of a pass under lock, writes their file and moves
// them; a desk of another workstation pays or reverses a month in between. Whichever commits first,
// every coupon the run moved is in its file and every one it did not move waits, in the state its
// month calls for, for the next run: a removal at the bank is never marked sent without being in the
// file, and a coupon generated for the bank is never taken for one the bank does not hold.
TEST_F(CobranzaCruzadaTest, LaCorridaDeOrdenesYUnaCajaQueCambiaUnMesEntreSuLecturaYSuCambio)
{
    struct Caso {
        const char* nombre;
        const char* estado;  // the coupons' state before (their month unpaid)
        bool marzoFuera;     // March paid and its coupon taken out before the run
        std::function<void(const Familia&, platform::Connection&)> entremedio;
        const char* archivo;  // the run's file
    };
    const Caso casos[] = {
        {"eliminaciones; la caja paga abril", "PE", true,
         [](const Familia& f, platform::Connection& c) { EXPECT_TRUE(abonar_detalle(f.abril, Pesos(100000), QDate(2024, 3, 8), c).valor); },
         "_ELI.bci"},
        {"eliminaciones; la caja devuelve marzo", "PE", true,
         [](const Familia& f, platform::Connection& c) { EXPECT_TRUE(abonar_detalle(f.marzo, Pesos(-100000), QDate(2024, 3, 20), c).valor); },
         "_ELI.bci"},
        {"generación; la caja paga abril", "GE", false,
         [](const Familia& f, platform::Connection& c) { EXPECT_TRUE(abonar_detalle(f.abril, Pesos(100000), QDate(2024, 3, 8), c).valor); },
         "_GEN.bci"},
        {"generación; la caja devuelve marzo", "GE", true,
         [](const Familia& f, platform::Connection& c) { EXPECT_TRUE(abonar_detalle(f.marzo, Pesos(-100000), QDate(2024, 3, 20), c).valor); },
         "_GEN.bci"},
    };
    int corrida = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const Familia f = familia(k.estado);
        if (k.marzoFuera) {
            ASSERT_TRUE(finance::abonar_detalle(f.marzo, Pesos(100000), QDate(2024, 3, 8), cn).valor);
        }
        if (QString::fromLatin1(k.estado) == "GE" && k.marzoFuera) {
            // Another coupon of the user's still to be generated, so the run has a file to write.
            cuponeraDePrueba("9876123-K", "QRA001", 2024, {{5, "GE", 100000}}, "CAJA1");
            cn.execute("INSERT IGNORE INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ('9876123-K', 'NÚÑEZ', "
                       "'MUÑOZ', 'JOSÉ')");
        }
        const QString antesMarzo = estado(f.cuponMarzo), antesAbril = estado(f.cuponAbril);

        QTemporaryDir dir;
        ResultadoArchivos r;
        ASSERT_TRUE(conOtraEstacionAntesDe("UPDATE fnza_deta_cupones", [&](platform::Connection& c) { k.entremedio(f, c); }, [&] {
            r = GeneraArchivosBanco(cn, dir.path(), QDateTime(QDate(2026, 12, 15), QTime(19, 30, 5)).addSecs(++corrida));
        })) << "the run moved no coupon";

        QString contenido;
        for (const QString& a : r.archivos)
            if (a.endsWith(QLatin1String(k.archivo))) {
                QFile archivo(a);
                ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
                contenido += platform::fromCp1252(archivo.readAll());
            }
        const QString rut = f.apo.left(f.apo.indexOf('-'));
        // A coupon is in the file by its number and its guardian's RUT.
        const auto enArchivo = [&](const char* numero) {
            for (const QString& linea : contenido.split("\r\n"))
                if (linea.contains(rut) && linea.contains(QLatin1String(numero)))
                    return true;
            return false;
        };
        const bool eliminacion = QString::fromLatin1(k.archivo) == "_ELI.bci";
        for (const auto& [cupon, numeroCupon, mes, antes] :
             {std::tuple{f.cuponMarzo, "202401", 3, antesMarzo}, std::tuple{f.cuponAbril, "202402", 4, antesAbril}}) {
            SCOPED_TRACE(numeroCupon);
            const QString ahora = estado(cupon);
            const bool adeuda = numero("SELECT COUNT(*) FROM fnza_mensualidad WHERE run_apo = ? AND mes = ? AND "
                                       "abono_mens < monto_mens",
                                       {f.apo, mes}) > 0;
            const QString pendiente = eliminacion ? "DE" : "GE";
            if (enArchivo(numeroCupon)) {
                // Sent: the bank holds it (generated) or dropped it (removed); a month paid since
                // generated has its removal pending, a month owed again after its removal was
                // sent is generated again.
                if (eliminacion)
                    EXPECT_EQ(ahora, adeuda ? "GE" : "EL");
                else
                    EXPECT_EQ(ahora, adeuda ? "PE" : "DE");
            } else if (antes == pendiente) {
                // Not sent: still to send, or no longer to send by what the desk did.
                if (eliminacion)
                    EXPECT_EQ(ahora, adeuda ? "PE" : "DE");
                else
                    EXPECT_EQ(ahora, adeuda ? "GE" : "EL");
            } else {
                // Never the run's: only the desk moved it.
                EXPECT_NE(ahora, eliminacion ? "EL" : "PE");
            }
        }
    }
}

// The overdue months' run ("Cuponeras vencidas a cobranza externa") picks the months of the year
// with nothing credited more than 22 days after their due date and hands each to the collection
// agency in a coupon ('EC'); a desk of another workstation pays one of them after the run read the
// months: before the run wrote anything, or as it writes the coupons. The agency never gets a
// coupon of a month that owes nothing: the run reads again, under the fees' locks, that each month
// still owes what it read (one paid before is left out, named), and a desk that pays once the
// coupon is in takes it out again, on the drop list.
TEST_F(CobranzaCruzadaTest, LaPasadaDeVencidosYUnaCajaQuePagaElMesTrasSuLectura)
{
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CUP_AGNO_VENCIDAS', '2024', '', '')");
    struct Caso {
        const char* nombre;
        const char* sentencia;  // the run's statement before which the desk pays
        bool nombrado;          // the month is named as left out
    };
    const Caso casos[] = {
        {"antes de escribir", "SELECT t.run_apo", true},
        {"al escribir los cupones", "INSERT INTO fnza_", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const Familia f = familia("DE");  // a book the user removed: the months have no coupon in collection
        matricula(f);

        ResultadoMasivo r;
        ASSERT_TRUE(conOtraEstacionAntesDe(
            k.sentencia,
            [&](platform::Connection& c) { EXPECT_TRUE(abonar_detalle(f.marzo, Pesos(100000), QDate(2024, 4, 1), c).valor); },
            [&] { r = actualiza_cuponeras_vencidas(cn, QDate(2024, 5, 5)); }));

        EXPECT_EQ(enCobranza(f, 3), 0) << "March was paid at the desk: the agency must not collect it";
        EXPECT_EQ(enCobranza(f, 4), 1) << "April is overdue";
        const QString marzo = texto("SELECT GROUP_CONCAT(k.estado ORDER BY k.folio_cupon) FROM fnza_deta_cupones k JOIN "
                                    "fnza_cuponeras c ON c.folio_cuponera = k.folio_cuponera WHERE c.rut_apo = ? AND "
                                    "k.mes = 3",
                                    {f.apo});
        if (marzo != "DE")
            EXPECT_EQ(texto("SELECT estado FROM fnza_elimina_cobranza WHERE rut_apo = ? AND cab_bol = '202401'", {f.apo}),
                      "eliminar")
                << marzo.toStdString();
        QStringList textos;
        for (const auto& m : r.avisos)
            textos << m.text;
        EXPECT_EQ(textos.join('\n').contains(QStringLiteral("%1: Marzo 2024").arg(f.apo)), k.nombrado)
            << textos.join('\n').toStdString();
    }
}

// "Actualizar" in the coupon-book window brings a guardian's coupons in line with what each month
// has credited; a desk of another workstation pays or reverses a month while it runs. The coupons
// end as the months stand once both committed: a month paid meanwhile keeps its coupon out of
// collection (its removal pending), never "Pendiente" again from what the run read before.
TEST_F(CobranzaCruzadaTest, ActualizarLosCuponesDelApoderadoMientrasUnaCajaCambiaElMes)
{
    common::loginState().AnnoActual = QStringLiteral("2024");
    struct Caso {
        const char* nombre;
        bool pagadoAntes;
        qint64 abono;          // what the desk credits March meanwhile
        const char* despues;   // March's coupon then
    };
    const Caso casos[] = {
        {"la caja paga marzo", false, 100000, "DE"},
        {"la caja devuelve el pago de marzo", true, -100000, "PE"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const Familia f = familia();
        matricula(f);
        if (k.pagadoAntes) {
            ASSERT_TRUE(finance::abonar_detalle(f.marzo, Pesos(100000), QDate(2024, 3, 8), cn).valor);
        }
        ASSERT_TRUE(conOtraEstacionAntesDe(
            "SELECT d.folio_cupon FROM fnza_deta_cupones",
            [&](platform::Connection& c) { EXPECT_TRUE(abonar_detalle(f.marzo, Pesos(k.abono), QDate(2024, 3, 20), c).valor); },
            [&] { actualiza_cuponeras_detalle(f.apo, cn); }));
        EXPECT_EQ(estado(f.cuponMarzo), k.despues);
        EXPECT_EQ(estado(f.cuponAbril), "PE");
    }
}

// A guardian's new coupon book is made from the months of his plan with nothing credited; a desk of
// another workstation pays March as the book is written. March gets no coupon in collection: the
// desk paid before the months were read, or it waits for the book and then takes March's coupon out.
TEST_F(CobranzaCruzadaTest, UnLibroNuevoMientrasUnaCajaPagaUnMes)
{
    const Familia f = familia("PE", false);
    matricula(f);
    ResultadoCuponera r;
    ASSERT_TRUE(conOtraEstacionAntesDe(
        "INSERT INTO fnza_cuponeras",
        [&](platform::Connection& c) { EXPECT_TRUE(abonar_detalle(f.marzo, Pesos(100000), QDate(2024, 3, 8), c).valor); },
        [&] { r = GeneraCuponera(f.apo, 2024, false, cn); }));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(enCobranza(f, 3), 0) << "March was paid at the desk";
    EXPECT_EQ(enCobranza(f, 4), 1);
}

// Two desks on one month: one takes back a payment of March (the month owed again, its coupon back
// in collection) while the other pays March, or pays what March still owes while the other takes
// back an earlier part. The ledger's month lock puts one after the other, and the coupon follows the
// month as the second leaves it, each move in the coupon log and the drop order pending exactly when
// the coupon is out; taken out last, it can come back again later.
TEST_F(CobranzaCruzadaTest, DosCajasSobreElMismoMesDejanElCuponComoQuedaElMes)
{
    struct Caso {
        const char* nombre;
        qint64 antes, primera, segunda;  // March credited before; by the first desk; by the second, meanwhile
        const char* cupon;
        const char* drop;
        const char* bitacora;
        qint64 retirado;  // kept to come back when the month owes again
    };
    const Caso casos[] = {
        {"una devuelve el pago, la otra paga", 100000, -100000, 100000, "DE", "eliminar", "ELI,RES,ELI", 1},
        {"una paga lo que falta, la otra devuelve un abono", 50000, 50000, -50000, "PE", "restituido", "ELI,RES", 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const Familia f = familia();
        ASSERT_TRUE(finance::abonar_detalle(f.marzo, Pesos(k.antes), QDate(2024, 3, 8), cn).valor);
        auto esta = db.openAnother();
        const bool hecho = mientrasOtraEstacionTiene<bool>(
            [&](platform::Connection& c) {
                EXPECT_TRUE(finance::abonar_detalle(f.marzo, Pesos(k.primera), QDate(2024, 3, 9), c).valor);
            },
            [&] { return finance::abonar_detalle(f.marzo, Pesos(k.segunda), QDate(2024, 3, 10), *esta).valor; });
        EXPECT_TRUE(hecho);
        EXPECT_EQ(estado(f.cuponMarzo), k.cupon);
        EXPECT_EQ(texto("SELECT estado FROM fnza_elimina_cobranza WHERE rut_apo = ? AND cab_bol = '202401'", {f.apo}), k.drop);
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(cod_operacion ORDER BY id) FROM fnza_log_cuponeras WHERE folio_cupon = ?",
                        {f.cuponMarzo}),
                  k.bitacora);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cupones_retirados WHERE folio_cupon = ?", {f.cuponMarzo}), k.retirado);
        EXPECT_EQ(enCobranza(f, 4), 1);
    }
}

// March paid at a desk while its coupon was at the bank, and the bank collected the coupon all the
// same: the booking of the bank's file kept that payment as the guardian's money to return. When
// the desk's payment is taken back later, the month owes again, but the coupon does not go back to
// collection: the bank has it paid (generated again it would collect it twice). It stays out, named,
// and the money to return stays as it was.
TEST_F(CobranzaCruzadaTest, UnCuponQueElBancoYaCobroNoVuelveALaCobranza)
{
    struct Caso {
        const char* nombre;
        const char* enviado;  // what the order run made of its removal before the payment was taken back
        const char* despues;
    };
    const Caso casos[] = {
        {"su eliminación sin enviar", "", "DE"},
        {"su eliminación ya enviada", "EL", "EL"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const Familia f = familia();
        ASSERT_TRUE(finance::abonar_detalle(f.marzo, Pesos(100000), QDate(2024, 3, 8), cn).valor);
        ASSERT_EQ(estado(f.cuponMarzo), "DE");
        data::PagoPorDevolver pago;
        pago.origen = "BCI";
        pago.rutApo = f.apo;
        pago.colegio = "QRA001";
        pago.agno = 2024;
        pago.mes = 3;
        pago.monto = Pesos(100000);
        pago.recaudacion = QDate(2024, 3, 9);
        pago.vencimiento = QDate(2024, 3, 10);
        pago.cabBol = "202401";
        pago.numCup = "1";
        pago.folioDtll = f.marzo;
        pago.detalle = "Boleta nº1500 del alumno no agregada al libro";
        data::GuardaPagosPorDevolver({pago}, cn);
        if (*k.enviado)
            cn.execute("UPDATE fnza_deta_cupones SET estado = ? WHERE folio_cupon = ?", {k.enviado, f.cuponMarzo});

        const Resultado<bool> r = finance::abonar_detalle(f.marzo, Pesos(-100000), QDate(2024, 3, 20), cn);
        ASSERT_TRUE(r.valor);
        EXPECT_EQ(estado(f.cuponMarzo), k.despues);
        EXPECT_EQ(restituciones(f.cuponMarzo), 0);
        EXPECT_EQ(enCobranza(f, 3), 0) << "the bank has March's coupon paid";
        QStringList textos;
        for (const auto& m : r.avisos.mensajes)
            textos << m.text;
        EXPECT_TRUE(textos.join('\n').contains("no volvió a la cobranza, porque el banco ya lo cobró")) << textos.join('\n').toStdString();
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_pagos_por_devolver WHERE rut_apo = ?", {f.apo}), 1);
    }
}

}  // namespace

