#include "finance/collection/deuda_anual.h"

#include "common/reloj.h"
#include "finance/finanzas_fixture.h"
#include "platform/database_trace.h"
#include "platform/workbook_reader.h"

#include <QTemporaryDir>

#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

// The months, a campus of RBD 2222-2 and fee year 2026 with:
//   A1 (guardian G1), enrolled 15 Jan: receipt 501 of 20 Jan pays the enrolment fee and March
//      (its payment date stored as 19 Jan, the movements' and details' as 1 Jan); receipt 502 of
//      5 Mar pays May in part and the incorporation fee; April is unpaid.
//   A2 (guardian G2), enrolled 10 May: receipt 503 of 2 Apr pays a workshop only; August is unpaid.
//   A3, never enrolled (no date): listed nowhere.
// and receipt 600 of 1 Feb 2026 for a December 2025 fee.
class DeudaAnualTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO meses (num_mes, mes) VALUES (1, 'Enero'), (2, 'Febrero'), (3, 'Marzo'), (4, 'Abril'), "
                   "(5, 'Mayo'), (6, 'Junio'), (7, 'Julio'), (8, 'Agosto'), (9, 'Septiembre'), (10, 'Octubre'), "
                   "(11, 'Noviembre'), (12, 'Diciembre')");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('2222-2', 'Colegio Brisa')");
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES "
                   "('G1', 'Ana', 'Soto', 'Rojas'), ('G2', 'Luis', 'Vera', 'Paz')");
        alumno("A1", "G1", "2026-01-15");
        alumno("A2", "G2", "2026-05-10");
        alumno("A3", "G2", QString());

        const qint64 a1ct00 = detalle2("A1", "ct00", 2, 100000, 100000, "2026-01-01");
        const qint64 a1mar = detalle2("A1", "esco", 3, 100000, 100000, "2026-01-01");
        detalle2("A1", "esco", 4, 100000, 0, "0000-00-00");
        const qint64 a1may = detalle2("A1", "esco", 5, 100000, 50000, "0000-00-00");
        const qint64 a1inco = detalle2("A1", "inco", 1, 300000, 300000, "0000-00-00");
        const qint64 a2tall = detalle2("A2", "tall", 4, 20000, 20000, "0000-00-00");
        detalle2("A2", "esco", 8, 90000, 0, "0000-00-00");

        const qint64 r501 = boleta(501, "A1", "2026-01-20", "2026-01-19");
        movimiento(r501, a1ct00, "ct00", "2026-02-10", "2026-01-01", "ctdo", 100000);
        movimiento(r501, a1mar, "esco", "2026-03-10", "2026-01-01", "ctdo", 100000);
        const qint64 r502 = boleta(502, "A1", "2026-03-05", "2026-03-05");
        movimiento(r502, a1may, "esco", "2026-05-10", "0000-00-00", "chqe", 50000);
        movimiento(r502, a1inco, "inco", "2026-01-10", "0000-00-00", "chqe", 300000);
        const qint64 r503 = boleta(503, "A2", "2026-04-02", "2026-04-02");
        movimiento(r503, a2tall, "tall", "2026-04-10", "2026-04-02", "ctdo", 20000);
        const qint64 d2025 = cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, "
                                        "monto_tot_cuota, monto_abono, fech_pago) VALUES ('A1', 'esco', 12, 2025, "
                                        "80000, 80000, '2025-12-01')") > 0
                                 ? cn.lastInsertId()
                                 : 0;
        const qint64 r600 = boleta(600, "A1", "2026-02-01", "2025-12-01");
        movimiento(r600, d2025, "esco", "2025-12-10", "2025-12-01", "ctdo", 80000);
    }

    void alumno(const QString& ci, const QString& apo, const QString& fecMat)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'Pérez', 'Lagos', ?)",
                   {ci, QStringLiteral("Nombre ") + ci});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat_r) VALUES (?, 2026, ?)",
                   {ci, fecMat.isEmpty() ? QVariant() : QVariant(fecMat)});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {ci, apo});
    }
    qint64 detalle2(const QString& run, const QString& concepto, int mes, qint64 monto, qint64 abono,
                    const QString& fechaPago)
    {
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_tot_cuota, "
                   "monto_tot_cuota_UF, monto_abono, fech_pago) VALUES (?, ?, ?, 2026, ?, 2.5, ?, ?)",
                   {run, concepto, mes, monto, abono, fechaPago});
        return cn.lastInsertId();
    }
    qint64 boleta(int fisico, const QString& run, const QString& fecha, const QString& pago)
    {
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, run_alu, fecha_blta, fecha_pago) VALUES (?, ?, ?, ?)",
                   {fisico, run, fecha, pago});
        return cn.lastInsertId();
    }
    qint64 movimiento(qint64 boleta, qint64 detalle, const QString& concepto, const QString& vence,
                      const QString& pago, const QString& tipo, qint64 monto, const QString& estado = "aprb")
    {
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, tipo_pago, monto_pago, "
                   "cod_concepto, fech_venc_cptos, estado_pago) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {detalle, pago, tipo, monto, concepto, vence, estado});
        const qint64 folio = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, ?)",
                   {boleta, detalle, folio});
        return folio;
    }

    // Every stored payment date, to see that nothing moved.
    QString fechas()
    {
        return texto("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(fecha_pago ORDER BY folio_blta) FROM fnza_boletas), "
                     "(SELECT GROUP_CONCAT(fech_pago ORDER BY folio_mvto) FROM fnza_movimientos_mensualidad), "
                     "(SELECT GROUP_CONCAT(fech_pago ORDER BY folio_dtll) FROM fnza_detalle_mensualidad))");
    }
    qint64 bitacoras() { return numero("SELECT COUNT(*) FROM fnza_historico_log"); }

    static PedidoDeudaAnual acumulado(const QDate& corte)
    {
        PedidoDeudaAnual p;
        p.modo = ModoDeudaAnual::Acumulado;
        p.agno = QStringLiteral("2026");
        p.corte = corte;
        return p;
    }
    static PedidoDeudaAnual rango(const QString& desde, const QString& hasta, const QString& agno = "2026")
    {
        PedidoDeudaAnual p;
        p.modo = ModoDeudaAnual::Rango;
        p.agno = QStringLiteral("2026");
        p.agnoRango = agno;
        p.desde = desde;
        p.hasta = hasta;
        return p;
    }
    ResultadoDeudaAnual genera(const PedidoDeudaAnual& p, platform::Connection* otra = nullptr)
    {
        return GeneraDeudaAnual(p, ruta(), {}, {}, otra ? *otra : cn);
    }
    QString ruta() const { return carpeta.filePath("deuda.xlsx"); }
    // The sheet's rows, each row's cells joined by "|".
    QStringList hoja(const QString& archivo = {})
    {
        const auto h = platform::readSheet(archivo.isEmpty() ? ruta() : archivo, QString());
        EXPECT_TRUE(h.has_value());
        QStringList filas;
        if (!h)
            return filas;
        int columnas = 0;
        while (!h->cell(1, columnas + 1).isEmpty())
            ++columnas;
        for (int f = 1; f <= h->lastRow(); ++f) {
            QStringList celdas;
            for (int c = 1; c <= columnas; ++c)
                celdas << h->cell(f, c).text;
            filas << celdas.join('|');
        }
        return filas;
    }
    void campusUF(bool conValorHoy = true)
    {
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('RBDCampusUF', '2222-2', '')");
        if (conValorHoy)
            cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2026-06-15', 39000.50)");
    }

    common::RelojFijo reloj{QDate(2026, 6, 15)};
    QTemporaryDir carpeta;
};

TEST(DeudaAnualPuro, MesesFinDeMesYValidaciones)
{
    EXPECT_EQ(MesDeudaAnual("FEBRERO"), 2);
    EXPECT_EQ(MesDeudaAnual("diciembre"), 12);
    EXPECT_EQ(MesDeudaAnual("Febr"), 0);
    EXPECT_EQ(FinDeMesDeudaAnual(2, 2027), QDate(2027, 2, 28));
    EXPECT_EQ(FinDeMesDeudaAnual(2, 2028), QDate(2028, 2, 29));
    EXPECT_EQ(FinDeMesDeudaAnual(4, 2028), QDate(2028, 4, 30));
    EXPECT_EQ(FinDeMesDeudaAnual(12, 2028), QDate(2028, 12, 31));

    struct Caso {
        ModoDeudaAnual modo;
        const char *agno, *agnoRango, *desde, *hasta, *control;
    };
    const Caso casos[] = {
        {ModoDeudaAnual::Acumulado, "2026", "", "", "", nullptr},
        {ModoDeudaAnual::Rango, "2026", "2027", "MARZO", "FEBRERO", nullptr},
        {ModoDeudaAnual::Ninguno, "2026", "", "", "", "opt_acumulado"},
        {ModoDeudaAnual::Acumulado, "20x6", "", "", "", "cb_agno"},
        {ModoDeudaAnual::Acumulado, "", "", "", "", "cb_agno"},
        {ModoDeudaAnual::Rango, "2026", "", "MARZO", "ABRIL", "cb_agno_rango"},
        {ModoDeudaAnual::Rango, "2026", "2026", "", "ABRIL", "cb_desde"},
        {ModoDeudaAnual::Rango, "2026", "2026", "MARZO", "ABRILL", "cb_hasta"},
    };
    for (const Caso& c : casos) {
        PedidoDeudaAnual p;
        p.modo = c.modo;
        p.agno = c.agno;
        p.corte = QDate(2026, 6, 1);
        p.agnoRango = c.agnoRango;
        p.desde = c.desde;
        p.hasta = c.hasta;
        const auto falla = ValidaDeudaAnual(p);
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.agno, c.agnoRango, c.desde, c.hasta).toStdString());
        if (!c.control)
            EXPECT_FALSE(falla.has_value());
        else {
            ASSERT_TRUE(falla.has_value());
            EXPECT_EQ(falla->control, c.control);
            EXPECT_FALSE(falla->mensaje.isEmpty());
        }
    }
}

// Before any change: a year without dated enrolments, a refused request, and at the UF campus a day
// without its UF value each end the run with every payment date as it was and no audit row.
TEST_F(DeudaAnualTest, NadaCambiaAntesDeLasValidaciones)
{
    const QString antes = fechas();
    PedidoDeudaAnual otroAnno = acumulado(QDate(2026, 6, 1));
    otroAnno.agno = "2027";
    ResultadoDeudaAnual r = genera(otroAnno);
    EXPECT_EQ(r.fin, ResultadoDeudaAnual::Fin::SinInformacion);
    EXPECT_EQ(r.mensaje, "Sin Información");

    PedidoDeudaAnual ninguno = acumulado(QDate(2026, 6, 1));
    ninguno.modo = ModoDeudaAnual::Ninguno;
    EXPECT_EQ(genera(ninguno).fin, ResultadoDeudaAnual::Fin::Rechazado);
    EXPECT_EQ(genera(rango("MARZO", "")).fin, ResultadoDeudaAnual::Fin::Rechazado);

    campusUF(false);
    r = genera(acumulado(QDate(2026, 6, 1)));
    EXPECT_EQ(r.fin, ResultadoDeudaAnual::Fin::Rechazado);
    EXPECT_TRUE(r.mensaje.contains("15/06/2026")) << r.mensaje.toStdString();

    EXPECT_EQ(fechas(), antes);
    EXPECT_EQ(bitacoras(), 0);
    EXPECT_FALSE(QFile::exists(ruta()));
}

// The fix-ups: year 2026's standard receipts take their date as payment date (600 too, though its fee
// is of 2025); the movements due in 2026 the date of their receipt (the 2025 movement keeps its
// own); the details of 2026 the latest date of their movements not annulled. One audit row.
TEST_F(DeudaAnualTest, CorrigeLasFechasDelAnnoEnUnaTransaccion)
{
    // A detail paid, annulled later: it keeps the date of the payment that stands. One paid only by
    // an annulled movement keeps its own date.
    const qint64 jun = detalle2("A2", "esco", 6, 90000, 90000, "2026-01-01");
    const qint64 r504 = boleta(504, "A2", "2026-05-20", "2026-05-20");
    movimiento(r504, jun, "esco", "2026-06-10", "2026-05-20", "ctdo", 90000);
    const qint64 r505 = boleta(505, "A2", "2026-05-28", "2026-05-28");
    movimiento(r505, jun, "esco", "2026-06-10", "2026-05-28", "ctdo", -90000, "NULA");
    const qint64 jul = detalle2("A2", "esco", 7, 90000, 0, "2026-01-01");
    const qint64 r506 = boleta(506, "A2", "2026-06-01", "2026-06-01");
    movimiento(r506, jul, "esco", "2026-07-10", "2026-06-01", "ctdo", 90000, "nula");
    // Another kind of receipt keeps its payment date, but its movements take its date.
    cn.execute("UPDATE fnza_boletas SET tipo_blta = 5, fecha_pago = '2026-03-01' WHERE folio_blta_fisico = 502");

    const ResultadoDeudaAnual r = genera(acumulado(QDate(2026, 12, 31)));
    ASSERT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado) << r.mensaje.toStdString();
    EXPECT_EQ(r.corregidas.boletas, 2);  // 501, 600
    EXPECT_EQ(r.corregidas.movimientos, 4);  // 501's two, 502's two
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(folio_blta_fisico, ' ', fecha_pago ORDER BY folio_blta_fisico) FROM fnza_boletas"),
              "501 2026-01-20,502 2026-03-01,503 2026-04-02,504 2026-05-20,505 2026-05-28,506 2026-06-01,"
              "600 2026-02-01");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(cod_concepto, ' ', fech_pago ORDER BY folio_mvto) FROM "
                    "fnza_movimientos_mensualidad"),
              "ct00 2026-01-20,esco 2026-01-20,esco 2026-03-05,inco 2026-03-05,tall 2026-04-02,esco 2025-12-01,"
              "esco 2026-05-20,esco 2026-05-28,esco 2026-06-01");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(concepto, mes, ' ', fech_pago ORDER BY folio_dtll) FROM "
                    "fnza_detalle_mensualidad"),
              "ct002 2026-01-20,esco3 2026-01-20,esco4 0000-00-00,esco5 2026-03-05,inco1 2026-03-05,"
              "tall4 2026-04-02,esco8 0000-00-00,esco12 2025-12-01,esco6 2026-05-20,esco7 2026-01-01");
    EXPECT_EQ(bitacoras(), 1);
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', ci_alu, accion, login_usuario) FROM fnza_historico_log"),
              "11111111-1|Deuda anual: fechas de pago|CAJA1");

    // A second run finds nothing to change and still leaves its row.
    const ResultadoDeudaAnual otra = genera(acumulado(QDate(2026, 12, 31)));
    EXPECT_EQ(otra.corregidas.boletas + otra.corregidas.movimientos + otra.corregidas.detalles, 0);
    EXPECT_EQ(bitacoras(), 2);
}

// While the fix-ups run, the year's rows they leave as they are stay free: another workstation
// writes an unpaid detail and a movement whose date already agrees, within a second, in the middle
// of the run. (On a cluster of servers a row held is a run ended by any payment another node
// commits on it.)
TEST_F(DeudaAnualTest, LasCorreccionesSoloTomanLasFilasQueCambian)
{
    auto otra = db.openAnother();
    otra->execute("SET SESSION innodb_lock_wait_timeout = 1");
    const qint64 agosto = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A2' AND mes = 8");
    const qint64 taller = numero("SELECT m.folio_mvto FROM fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto l ON "
                                 "l.folio_mvto = m.folio_mvto JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
                                 "WHERE b.folio_blta_fisico = 503");
    bool escribio = false;
    std::optional<std::string> falla;
    platform::setTraceObserver([&](const platform::TraceEvent& e) {
        if (escribio || e.connection != &cn || e.kind != platform::TraceEvent::Kind::Statement ||
            !e.sql.startsWith(QLatin1String("UPDATE fnza_boletas SET fecha_pago")))
            return;
        escribio = true;
        try {
            otra->execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_abono + 1000 WHERE folio_dtll = ?",
                          {agosto});
            otra->execute("UPDATE fnza_movimientos_mensualidad SET tipo_pago = 'chqe' WHERE folio_mvto = ?", {taller});
        } catch (const platform::DbError& error) {
            falla = error.message().toStdString();
        }
    });
    const ResultadoDeudaAnual r = genera(acumulado(QDate(2026, 12, 31)));
    platform::setTraceObserver({});
    ASSERT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado) << r.mensaje.toStdString();
    EXPECT_TRUE(escribio);
    EXPECT_FALSE(falla) << *falla;
    EXPECT_GT(r.corregidas.boletas + r.corregidas.movimientos + r.corregidas.detalles, 0);
    EXPECT_EQ(numero("SELECT monto_abono FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {agosto}), 1000);
    const ResultadoDeudaAnual otraVez = genera(acumulado(QDate(2026, 12, 31)));
    EXPECT_EQ(otraVez.corregidas.boletas + otraVez.corregidas.movimientos + otraVez.corregidas.detalles, 0);
}

// Between the reads that choose the rows and their locks, another workstation sets receipt 501's
// payment date itself and moves receipt 502 to another day: 501 is no longer counted as changed, and
// 502's movements and their details take its date as it stands under the lock, not as read.
TEST_F(DeudaAnualTest, LasFilasElegidasSeReleenBajoSuBloqueo)
{
    auto otra = db.openAnother();
    bool cambio = false;
    platform::setTraceObserver([&](const platform::TraceEvent& e) {
        if (cambio || e.connection != &cn || e.kind != platform::TraceEvent::Kind::Statement ||
            !e.sql.startsWith(QLatin1String("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll IN")))
            return;
        cambio = true;
        otra->execute("UPDATE fnza_boletas SET fecha_pago = fecha_blta WHERE folio_blta_fisico = 501");
        otra->execute("UPDATE fnza_boletas SET fecha_blta = '2026-03-07', fecha_pago = '2026-03-07' "
                      "WHERE folio_blta_fisico = 502");
    });
    const ResultadoDeudaAnual r = genera(acumulado(QDate(2026, 12, 31)));
    platform::setTraceObserver({});
    ASSERT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado) << r.mensaje.toStdString();
    EXPECT_TRUE(cambio);
    EXPECT_EQ(r.corregidas.boletas, 1);  // 600
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(m.cod_concepto, ' ', m.fech_pago ORDER BY m.folio_mvto) FROM "
                    "fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto l ON l.folio_mvto = m.folio_mvto "
                    "JOIN fnza_boletas b ON b.folio_blta = l.folio_blta WHERE b.folio_blta_fisico = 502"),
              "esco 2026-03-07,inco 2026-03-07");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(concepto, mes, ' ', fech_pago ORDER BY folio_dtll) FROM "
                    "fnza_detalle_mensualidad WHERE concepto IN ('inco') OR (concepto = 'esco' AND mes = 5)"),
              "esco5 2026-03-07,inco1 2026-03-07");
    const ResultadoDeudaAnual otraVez = genera(acumulado(QDate(2026, 12, 31)));
    EXPECT_EQ(otraVez.corregidas.boletas + otraVez.corregidas.movimientos + otraVez.corregidas.detalles, 0);
}

// A fee paid in two parts by two receipts (each movement has its one receipt): each movement takes
// its receipt's date, and the detail the later of the two, whichever movement came first; both
// receipts are entries of the monthly-fee list.
TEST_F(DeudaAnualTest, DetallePagadoEnDosPartesTomaLaUltimaFecha)
{
    const qint64 sep = detalle2("A2", "esco", 9, 90000, 90000, "2026-01-01");
    const qint64 r507 = boleta(507, "A2", "2026-08-20", "2026-08-20");
    const qint64 r508 = boleta(508, "A2", "2026-08-05", "2026-08-05");
    const qint64 tarde = movimiento(r507, sep, "esco", "2026-09-10", "2026-01-01", "ctdo", 40000);
    const qint64 temprano = movimiento(r508, sep, "esco", "2026-09-10", "2026-01-01", "tarj", 50000);

    const ResultadoDeudaAnual r = genera(acumulado(QDate(2026, 12, 31)));
    ASSERT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado) << r.mensaje.toStdString();
    auto fecha = [&](const char* tabla, const char* clave, qint64 folio) {
        return texto(QStringLiteral("SELECT CAST(fech_pago AS CHAR) FROM %1 WHERE %2 = ?")
                         .arg(QLatin1String(tabla), QLatin1String(clave)),
                     {folio});
    };
    EXPECT_EQ(fecha("fnza_movimientos_mensualidad", "folio_mvto", tarde), "2026-08-20");
    EXPECT_EQ(fecha("fnza_movimientos_mensualidad", "folio_mvto", temprano), "2026-08-05");
    EXPECT_EQ(fecha("fnza_detalle_mensualidad", "folio_dtll", sep), "2026-08-20");
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', folio_esco, tipo_esco, fecha_esco) FROM temp_boletas_informe "
                    "WHERE run_alu = 'A2'"),
              "507-508|ctdo-tarj|2026-08-20<>2026-08-05");
}

// A failure at the last fix-up undoes the first two and writes no audit row.
TEST_F(DeudaAnualTest, UnaFallaAMitadNoCambiaNada)
{
    cn.execute("CREATE TRIGGER deuda_anual_falla BEFORE UPDATE ON fnza_detalle_mensualidad FOR EACH ROW "
               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    const QString antes = fechas();
    EXPECT_THROW(genera(acumulado(QDate(2026, 12, 31))), platform::DbError);
    EXPECT_EQ(fechas(), antes);
    EXPECT_EQ(bitacoras(), 0);
    EXPECT_FALSE(QFile::exists(ruta()));
}

// The lists: one entry per receipt and concept in folio order; a receipt of the enrolment fee and
// March in both lists; a student whose receipts are of other concepts has empty lists; the 2025
// fee's receipt is listed nowhere.
TEST_F(DeudaAnualTest, ListasDeBoletasExactas)
{
    const qint64 a1abr = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' AND mes = 4");
    const qint64 r499 = boleta(499, "A1", "2026-04-01", "2026-04-01");
    // Two movements of one receipt and concept: one entry.
    movimiento(r499, a1abr, "esco", "2026-04-10", "2026-04-01", "tarj", 30000);
    movimiento(r499, a1abr, "esco", "2026-04-10", "2026-04-01", "tarj", 20000);

    const ResultadoDeudaAnual r = genera(acumulado(QDate(2026, 12, 31)));
    ASSERT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado) << r.mensaje.toStdString();
    EXPECT_EQ(r.alumnos, 2);
    const platform::RecordSet rs = cn.query(
        "SELECT CONCAT_WS('/', run_alu, fecha_inco, tipo_inco, folio_inco, monto_inco, fecha_matri, tipo_matri, "
        "folio_matri, monto_matri, fecha_esco, tipo_esco, folio_esco, monto_esco) FROM temp_boletas_informe "
        "ORDER BY run_alu");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.at(0, 0).toString(),
              "A1/2026-03-05/chqe/502/300000/2026-01-20/ctdo/501/100000/"
              "2026-04-01<>2026-01-20<>2026-03-05/tarj-ctdo-chqe/499-501-502/30000-100000-50000");
    EXPECT_EQ(rs.at(1, 0).toString(), "A2////////////");
}

// Both layouts in both modes: 21 or 26 columns; the range's zeros for a student enrolled before it
// starts; the plain layout's range keeps only students with receipts in it.
TEST_F(DeudaAnualTest, LayoutsYModos)
{
    const QString cabeceraPlana =
        "Rut Apo|Apoderado|Rut Alu|Alumno|Colegiatura|Mes matricula|Matricula|Mensualidades|Total a pagar|Desde|"
        "Hasta|Fecha matricula|Tp matricula|Folio matricula|Pagado matricula|Fechas mensualidades|Tp mensualidades|"
        "Folio mensualidades|Pagado mensualidades|Total pagado|Saldo por pagar";
    // Cumulative to 30 June: every enrolled student; A1's March (paid 20 Jan after the fix-up) and
    // May in part; A2 without receipts of these concepts, owing August.
    ResultadoDeudaAnual r = genera(acumulado(QDate(2026, 6, 30)));
    ASSERT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado) << r.mensaje.toStdString();
    EXPECT_FALSE(r.uf);
    EXPECT_EQ(r.mensaje, "Informe generado");
    QStringList filas = hoja();
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0], cabeceraPlana);
    EXPECT_EQ(filas[0].count('|'), 20);
    EXPECT_EQ(filas[1], "G1|Ana Soto Rojas|A1|Pérez Lagos Nombre A1|2026|1|100000|300000|400000|Marzo|Mayo|"
                        "2026-01-20|ctdo|501|100000|2026-01-20<>2026-03-05|ctdo-chqe|501-502|150000|250000|150000");
    EXPECT_EQ(filas[2], "G2|Luis Vera Paz|A2|Pérez Lagos Nombre A2|2026|5|0|90000|90000|Marzo|Agosto||||0|||"
                        "|0|0|90000");

    // Range March to June: A1 enrolled before it shows 0 due, paid 0 of the enrolment fee (paid in
    // January) and May's 50000; A2 (its workshop receipt of April) kept with empty lists.
    r = genera(rango("MARZO", "JUNIO"));
    ASSERT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado) << r.mensaje.toStdString();
    filas = hoja();
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[1], "G1|Ana Soto Rojas|A1|Pérez Lagos Nombre A1|2026|1|0|0|0|Marzo|Mayo||||0|2026-03-05|chqe|"
                        "502|50000|0|0");
    EXPECT_EQ(filas[2], "G2|Luis Vera Paz|A2|Pérez Lagos Nombre A2|2026|5|0|90000|90000|Marzo|Agosto||||0|||"
                        "|0|0|90000");

    // Range January: only A1's receipt 501 falls in it; A2, enrolled later, is out of the plain list.
    r = genera(rango("ENERO", "ENERO"));
    filas = hoja();
    ASSERT_EQ(filas.size(), 2);
    EXPECT_TRUE(filas[1].startsWith("G1|")) << filas[1].toStdString();

    // The UF campus: 26 columns, the incorporation fee, April unpaid at today's 39000.50 (2.5 UF is
    // 97501.25, rounded 97501).
    campusUF();
    r = genera(acumulado(QDate(2026, 6, 30)));
    ASSERT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado) << r.mensaje.toStdString();
    EXPECT_TRUE(r.uf);
    filas = hoja();
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0].count('|'), 25);
    EXPECT_EQ(filas[0].section('|', 6, 6), "Incorporacion");
    EXPECT_EQ(filas[0].section('|', 12, 15), "Fecha incorporacion|Tp incorporacion|Folio incorporacion|"
                                             "Pagado incorporacion");
    EXPECT_EQ(filas[1], "G1|Ana Soto Rojas|A1|Pérez Lagos Nombre A1|2026|1|300000|100000|297501|697501|Marzo|Mayo|"
                        "2026-03-05|chqe|502|300000|2026-01-20|ctdo|501|100000|2026-01-20<>2026-03-05|ctdo-chqe|"
                        "501-502|150000|550000|147501");
    // Range at the UF campus: no filter, so A2, without receipts from March to June once its workshop
    // receipt is gone, keeps its row; A1, enrolled before March, shows the range's zeros.
    cn.execute("DELETE FROM fnza_dtll_mvto WHERE folio_blta = (SELECT folio_blta FROM fnza_boletas WHERE "
               "folio_blta_fisico = 503)");
    r = genera(rango("MARZO", "JUNIO"));
    filas = hoja();
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[1].section('|', 6, 9), "0|0|0|0");
    EXPECT_EQ(filas[1].section('|', 15, 15), "300000") << "paid on 5 March: the paid columns keep no zeros";
    EXPECT_EQ(filas[1].section('|', 24, 25), "0|0");
    EXPECT_EQ(filas[2].section('|', 6, 9), "0|0|97501|97501");
}

// A4, withdrawn in April and enrolled again in June, has two enrolments of the year: his row reads
// what the ledger holds (the enrolment fee and March paid, nine months owed), at the cut-off and in a
// range, as a student enrolled once does.
TEST_F(DeudaAnualTest, UnAlumnoMatriculadoDosVecesEnElAnnoSeSumaUnaVez)
{
    alumno("A4", "G1", "2026-01-10");
    cn.execute("UPDATE matriculas SET activo_alu = 'NO', fec_retiro = '2026-04-30' WHERE ci_alu = 'A4'");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat_r, activo_alu) VALUES ('A4', 2026, '2026-06-01', 'SI')");
    detalle2("A4", "ct00", 2, 100000, 100000, "2026-01-10");
    for (int mes = 3; mes <= 12; ++mes)
        detalle2("A4", "esco", mes, 100000, mes == 3 ? 100000 : 0, mes == 3 ? "2026-03-05" : "0000-00-00");
    const auto filaA4 = [&] {
        for (const QString& f : hoja())
            if (f.section('|', 2, 2) == QLatin1String("A4"))
                return f;
        return QString();
    };
    ResultadoDeudaAnual r = genera(acumulado(QDate(2026, 6, 30)));
    ASSERT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado) << r.mensaje.toStdString();
    QString a4 = filaA4();
    EXPECT_EQ(a4.section('|', 5, 8), "1|100000|1000000|1100000") << a4.toStdString();
    EXPECT_EQ(a4.section('|', 19, 20), "200000|900000") << a4.toStdString();
    // Before his second enrolment he is counted by the first one alone, once too.
    r = genera(acumulado(QDate(2026, 5, 31)));
    ASSERT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado) << r.mensaje.toStdString();
    a4 = filaA4();
    EXPECT_EQ(a4.section('|', 5, 8), "1|100000|1000000|1100000") << a4.toStdString();
}

// A range after which every student with receipts in it enrolled: the headings alone, "Informe
// generado". A range without receipts, or one that ends before it starts: "Sin Información" after
// the fix-ups.
TEST_F(DeudaAnualTest, SoloCabeceraYRangosVacios)
{
    cn.execute("UPDATE matriculas SET fec_mat_r = '2026-04-20' WHERE ci_alu = 'A1'");
    // Receipts of A1 in January only by now.
    cn.execute("UPDATE fnza_boletas SET fecha_blta = '2026-01-20' WHERE folio_blta_fisico = 502");
    ResultadoDeudaAnual r = genera(rango("ENERO", "MARZO"));
    EXPECT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado);
    EXPECT_EQ(r.mensaje, "Informe generado");
    EXPECT_EQ(r.filas, 0);
    EXPECT_EQ(hoja().size(), 1);

    QFile::remove(ruta());
    r = genera(rango("OCTUBRE", "DICIEMBRE"));
    EXPECT_EQ(r.fin, ResultadoDeudaAnual::Fin::SinInformacion);
    EXPECT_EQ(r.mensaje, "Sin Información");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM temp_boletas_informe"), 0);
    EXPECT_EQ(genera(rango("JUNIO", "MARZO")).fin, ResultadoDeudaAnual::Fin::SinInformacion);
    EXPECT_EQ(bitacoras(), 3) << "the fix-ups ran each time";
    EXPECT_FALSE(QFile::exists(ruta()));
}

// February's end: a receipt of 29 February 2028 is in a range ending in February 2028; one of
// 1 March 2027 is not in one ending in February 2027.
TEST_F(DeudaAnualTest, FebreroDe2027Y2028)
{
    cn.execute("UPDATE fnza_boletas SET fecha_blta = '2028-02-29' WHERE folio_blta_fisico = 501");
    cn.execute("UPDATE fnza_boletas SET fecha_blta = '2027-03-01' WHERE folio_blta_fisico = 502");
    ResultadoDeudaAnual r = genera(rango("FEBRERO", "FEBRERO", "2028"));
    ASSERT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM temp_boletas_informe WHERE folio_matri = '501'"), 1);
    r = genera(rango("FEBRERO", "FEBRERO", "2027"));
    EXPECT_EQ(r.fin, ResultadoDeudaAnual::Fin::SinInformacion);
}

// Two workstations at once, each with its own lists and amounts: one cumulative, one the January
// range, twice over; neither sees the other's rows.
TEST_F(DeudaAnualTest, DosConexionesALaVez)
{
    auto primera = db.openAnother();
    auto segunda = db.openAnother();
    const QString rutaA = carpeta.filePath("a.xlsx");
    const QString rutaB = carpeta.filePath("b.xlsx");
    ResultadoDeudaAnual ra, rb;
    std::thread a([&] {
        for (int i = 0; i < 3; ++i)
            ra = GeneraDeudaAnual(acumulado(QDate(2026, 6, 30)), rutaA, {}, {}, *primera);
    });
    std::thread b([&] {
        for (int i = 0; i < 3; ++i)
            rb = GeneraDeudaAnual(rango("ENERO", "ENERO"), rutaB, {}, {}, *segunda);
    });
    a.join();
    b.join();
    EXPECT_EQ(ra.fin, ResultadoDeudaAnual::Fin::Generado);
    EXPECT_EQ(rb.fin, ResultadoDeudaAnual::Fin::Generado);
    EXPECT_EQ(hoja(rutaA).size(), 3);
    EXPECT_EQ(hoja(rutaB).size(), 2);
    EXPECT_EQ(bitacoras(), 6);
}

}  // namespace

namespace {

// The demo campus's 2026: its workbook in both modes, receipt 97002's dates mended.
TEST(DeudaAnualDemo, GeneraEnAmbosModos)
{
    test::TestDatabase db;
    db.loadDemoData();
    platform::Connection& cn = db.connection();
    const int agno = 2026;
    QTemporaryDir carpeta;
    PedidoDeudaAnual p;
    p.agno = QString::number(agno);
    p.modo = ModoDeudaAnual::Acumulado;
    p.corte = QDate(agno, 12, 31);
    ResultadoDeudaAnual r = GeneraDeudaAnual(p, carpeta.filePath("a.xlsx"), {}, {}, cn);
    ASSERT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado) << r.mensaje.toStdString();
    EXPECT_GT(r.filas, 0);
    EXPECT_EQ(cn.scalar("SELECT fecha_pago FROM fnza_boletas WHERE folio_blta_fisico = 97002").toDate(),
              QDate(2026, 4, 28));
    EXPECT_EQ(cn.scalar("SELECT fech_pago FROM fnza_detalle_mensualidad WHERE run_alu = '21900001-4' AND mes = 5 "
                        "AND agno = 2026").toDate(),
              QDate(2026, 4, 28));
    EXPECT_EQ(cn.scalar("SELECT CONCAT_WS('/', fecha_matri, folio_matri, fecha_esco, folio_esco) FROM "
                        "temp_boletas_informe WHERE run_alu = '21900001-4'").toString(),
              "2026-01-09/97001/2026-01-09<>2026-04-28/97001-97002");
    p.modo = ModoDeudaAnual::Rango;
    p.agnoRango = QString::number(agno);
    p.desde = "ENERO";
    p.hasta = "DICIEMBRE";
    r = GeneraDeudaAnual(p, carpeta.filePath("b.xlsx"), {}, {}, cn);
    ASSERT_EQ(r.fin, ResultadoDeudaAnual::Fin::Generado) << r.mensaje.toStdString();
    EXPECT_GT(r.filas, 0);
    std::printf("demo %d: %lld students with receipts, %lld rows\n", agno, static_cast<long long>(r.alumnos),
                static_cast<long long>(r.filas));
}

}  // namespace
