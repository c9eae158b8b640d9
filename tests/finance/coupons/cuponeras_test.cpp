#include "finance/coupons/archivos_cuponeras.h"
#include "finance/coupons/cuponeras.h"

#include "data/matriculas.h"
#include "finance/ledger/mensualidades.h"

#include "finance/finanzas_fixture.h"
#include "jornada/revision_libros.h"
#include "platform/cp1252.h"
#include "testkit/commit_fault.h"
#include "testkit/corrida_ajena.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/full_disk.h"
#include "testkit/source_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

QByteArray leeArchivo(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

// Writes the golden file when KALMEO_GOLDEN_ESCRIBE is set (to make a new one), else compares.
void comparaConDorado(const QString& ruta, const QString& dorado)
{
    const QString esperado = kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/") + dorado;
    if (qEnvironmentVariableIsSet("KALMEO_GOLDEN_ESCRIBE")) {
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(leeArchivo(ruta));
    }
    EXPECT_EQ(leeArchivo(ruta), leeArchivo(esperado)) << dorado.toStdString();
}

class CuponerasTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::loginState().AnnoActual = QStringLiteral("2026");
        for (auto [param, valor] : {std::pair{"CODVQ", "QRA001"}, {"CODPK", "PKA001"}, {"CodConvBCIVQ", "7301"},
                                    {"CodConvBCIPK", "7311"}, {"CtaCteVQ", "63000123"}, {"CtaCtePK", "63000456"},
                                    {"CCVQ", "CV77"}})
            cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES (?, ?, '', '')", {param, valor});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'Colegio Brisa'), "
                   "('PKA001', 'Brisa Prekínder')");
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base) VALUES "
                   "('QRA001', '1101', 2026, 185000), ('QRA001', '1101', 2025, 170000), ('PKA001', '9961', 2026, 150000)");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('10987654-2', 'ROJAS', 'PIZARRO', 'PATRICIA'), ('9876123-K', 'NÚÑEZ', 'MUÑOZ', 'JOSÉ')");
    }

    void alumno(const QString& run, const QString& apo, int agno = 2026, const QString& confirmado = "SI",
                const QString& activo = "SI")
    {
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat, "
                   "fec_mat_r, ind_cup) VALUES (?, ?, '110', 3, ?, ?, ?, ?, 1)",
                   {run, agno, activo, confirmado, QDate(agno - 1, 12, 1), QDate(agno - 1, 12, 1)});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {run, apo, agno});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                   "VALUES (?, ?, '110', 3, 'A', ?, '1111-11-11', ?)",
                   {run, agno, QDate(agno - 1, 12, 1), activo});
    }
    void abona(Folio folio, qint64 monto)
    {
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = ? WHERE folio_dtll = ?", {monto, folio});
    }
    // "numero mes valor estado ubicacion" of the book's coupons, by folio.
    QString cupones(qint64 folioCuponera)
    {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', numero, mes, valor, estado, ubicacion) ORDER BY folio_cupon "
                     "SEPARATOR ' | ') FROM fnza_deta_cupones WHERE folio_cuponera = ?",
                     {folioCuponera});
    }
    QString libro(qint64 folio)
    {
        return texto("SELECT CONCAT_WS(' ', colegio, agno, mes_1, can_cupon, esta_fin, concepto, loginusuario) "
                     "FROM fnza_cuponeras WHERE folio_cuponera = ?",
                     {folio});
    }
    qint64 nuevoLibro(const QString& rut, int agno, const QString& estado, const QString& colegio = "QRA001",
                      const QString& concepto = "esco", const QString& login = "CAJA1")
    {
        cn.execute("INSERT INTO fnza_cuponeras (colegio, rut_apo, agno, mes_1, banco, fecha_gen, can_cupon, esta_fin, "
                   "loginusuario, concepto) VALUES (?, ?, ?, 3, '16', '2026-01-05', 0, ?, ?, ?)",
                   {colegio, rut, agno, estado, login, concepto});
        return cn.lastInsertId();
    }
    qint64 nuevoCupon(qint64 libro, const QString& numero, int mes, qint64 valor, const QString& estado,
                      const QDate& vcto = QDate(2026, 3, 10), const QString& login = "CAJA1")
    {
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, "
                   "loginusuario) VALUES (?, ?, ?, ?, ?, 1, ?, ?)",
                   {numero, mes, vcto, valor, estado, libro, login});
        return cn.lastInsertId();
    }
};

TEST_F(CuponerasTest, ElLibroDelAnoSaleDeLasCuotasSinAbono)
{
    alumno("20111111-1", "10987654-2");
    alumno("20222222-2", "10987654-2");
    detalle("20111111-1", "10987654-2", "ct00", 2, 90000, "QRA001", 2026);  // the enrolment fee has a book of its own
    for (int mes = 3; mes <= 6; ++mes) {
        detalle("20111111-1", "10987654-2", "esco", mes, 100000, "QRA001", 2026);
        detalle("20222222-2", "10987654-2", "esco", mes, 80000, "QRA001", 2026);
    }
    abona(detalle("20111111-1", "10987654-2", "esco", 3, 100000, "QRA001", 2026), 100000);
    abona(detalle("20222222-2", "10987654-2", "esco", 5, 80000, "QRA001", 2026), 1000);  // part paid: no coupon

    const ResultadoCuponera r = GeneraCuponera("10987654-2", 2026, true, cn);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.escrito);
    EXPECT_EQ(r.cupones, 2);
    EXPECT_EQ(libro(r.folioCuponera), "QRA001 2026 4 2 GE esco CAJA1");
    // Pre-kinder numbers carry the agreement code; the two students' fees go in one coupon.
    EXPECT_EQ(cupones(r.folioCuponera), "7301202602 4 180000 GE 1 | 7301202604 6 180000 GE 2");

    // A live book: refused, nothing written.
    const ResultadoCuponera otra = GeneraCuponera("10987654-2", 2026, false, cn);
    EXPECT_FALSE(otra.ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cuponeras"), 1);
}

TEST_F(CuponerasTest, SinCuponQueHacerNoSeEscribeNadaYElApoderadoSinCuponeraSeExplica)
{
    alumno("20111111-1", "10987654-2");
    abona(detalle("20111111-1", "10987654-2", "esco", 3, 100000, "QRA001", 2026), 100000);
    const ResultadoCuponera r = GeneraCuponera("10987654-2", 2026, false, cn);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.escrito);
    EXPECT_EQ(filas("fnza_cuponeras"), 0);

    alumno("20333333-3", "9876123-K", 2026, "NO");
    detalle("20333333-3", "9876123-K", "ct00", 2, 90000, "QRA001", 2026);
    const ResultadoCuponera n = GeneraCuponera("9876123-K", 2026, false, cn);
    EXPECT_FALSE(n.ok);
    ASSERT_EQ(n.avisos.size(), 1);
    EXPECT_EQ(n.avisos[0].text, "El apoderado cuenta con alumnos con matricula NO confirmada\nRut : 9876123-K");
}

TEST_F(CuponerasTest, EliminarUnLibroSegunSusCupones)
{
    struct Caso {
        QStringList estados;
        bool escrito;
        QString libroDespues;   // empty: the book is gone
        QString estadosDespues;
    };
    const Caso casos[] = {
        {{"GE", "GE"}, true, "", ""},
        {{"PE", "GE", "ME"}, true, "DE", "DE,DE"},
        {{"PE", "RE"}, true, "DE", "DE,RE"},
        {{"GE", "RE"}, false, "PE", "GE,RE"},   // a pending reprint: refused as a whole
        {{"PA", "PA"}, false, "PE", "PA,PA"},
    };
    for (const Caso& c : casos) {
        const qint64 folio = nuevoLibro("10987654-2", 2026, "PE");
        int mes = 3;
        for (const QString& e : c.estados)
            nuevoCupon(folio, "2026" + QString::number(mes), mes, 1000, e), ++mes;
        const ResultadoCuponera r = EliminaCuponera(folio, cn);
        EXPECT_EQ(r.escrito, c.escrito) << c.estados.join(',').toStdString();
        EXPECT_EQ(texto("SELECT esta_fin FROM fnza_cuponeras WHERE folio_cuponera = ?", {folio}), c.libroDespues);
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones WHERE folio_cuponera = ?",
                        {folio}),
                  c.estadosDespues);
        if (c.estados == QStringList{"GE", "RE"}) {
            EXPECT_EQ(r.avisos.size(), 1);
        }
    }
}

TEST_F(CuponerasTest, ElValorTecleadoSeLeeALaChilena)
{
    const std::pair<const char*, qint64> casos[] = {
        {"12.500", 12500}, {" 1.234.567 ", 1234567}, {"12500", 12500}, {"1", 1},
    };
    for (auto [texto, valor] : casos) {
        Pesos v;
        const auto rechazo = ValidaNuevoValorCupon(texto, v);
        ASSERT_FALSE(rechazo.has_value()) << texto << rechazo->toStdString();
        EXPECT_EQ(v.valor(), valor) << texto;
    }
    // A fraction of a peso is refused, never rounded.
    for (const char* malo : {"12.50", "1.2345", "12500.5", "abc", "", "0", "-5", "0,4", "12,500.5", "1e3", "12500,5",
                             "0,6", "1.23.4"}) {
        Pesos v;
        const auto rechazo = ValidaNuevoValorCupon(malo, v);
        ASSERT_TRUE(rechazo.has_value()) << malo;
        EXPECT_TRUE(rechazo->contains("escriba pesos enteros mayores que cero (por ejemplo 12.500 o 12500)")) << malo;
    }
    Pesos v;
    EXPECT_TRUE(ValidaNuevoValorCupon("12500,5", v)->startsWith("El monto de «Nuevo valor» no es válido: \"12500,5\" "
                                                                "tiene una fracción de peso"));
}

TEST_F(CuponerasTest, CambiarElValorDejaElViejoPorEliminarYUnReemplazoYUnPagadoNoSeToca)
{
    const qint64 folio = nuevoLibro("10987654-2", 2026, "PE");
    const qint64 cupon = nuevoCupon(folio, "202601", 3, 100000, "PE");
    EXPECT_TRUE(CambiaValorCupon(cupon, Pesos(98000), cn).escrito);
    EXPECT_EQ(cupones(folio), "202601 3 100000 DE 1 | 202601 3 98000 GE 0");

    // Paid in full or with a difference: neither a new value, nor a reprint, nor a removal order.
    for (const char* estado : {"PA", "PD"}) {
        const qint64 libro = nuevoLibro("9876123-K", 2026, "PE");
        const qint64 pagado = nuevoCupon(libro, "202602", 4, 100000, estado);
        for (const ResultadoCuponera& r : {CambiaValorCupon(pagado, Pesos(5), cn), ReimprimeCupon(pagado, cn),
                                           EliminaCupon(pagado, cn)}) {
            EXPECT_FALSE(r.escrito) << estado;
            ASSERT_EQ(r.avisos.size(), 1) << estado;
            EXPECT_EQ(r.avisos[0].text, "El cupón está pagado: no se puede reimprimir, cambiar ni eliminar.");
        }
        EXPECT_EQ(cupones(libro), QStringLiteral("202602 4 100000 %1 1").arg(estado)) << "nothing billed again";
    }
}

TEST_F(CuponerasTest, CancelarVuelveAtrasSoloLaOrdenPropia)
{
    const qint64 re = nuevoLibro("10987654-2", 2025, "RE");
    nuevoCupon(re, "202501", 3, 1000, "RE");
    const qint64 ajeno = nuevoLibro("10987654-2", 2024, "RE", "QRA001", "esco", "OTRA");
    nuevoCupon(ajeno, "202401", 3, 1000, "RE", QDate(2024, 3, 10), "OTRA");
    EXPECT_TRUE(CancelaCuponera(re, "10987654-2", 2025, "Reimpresión", cn).escrito);
    EXPECT_EQ(libro(re), "QRA001 2025 3 0 PE esco CAJA1");
    EXPECT_FALSE(CancelaCuponera(ajeno, "10987654-2", 2024, "Reimpresión", cn).escrito);

    // A removal can't be taken back while the guardian has a live book of the year.
    const qint64 de = nuevoLibro("10987654-2", 2026, "DE");
    nuevoCupon(de, "202601", 3, 1000, "DE");
    const qint64 ge = nuevoLibro("10987654-2", 2026, "GE");
    nuevoCupon(ge, "202601", 3, 1100, "GE");
    const ResultadoCuponera r = CancelaCuponera(de, "10987654-2", 2026, "Por Eliminar", cn);
    EXPECT_FALSE(r.escrito);
    EXPECT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(CancelaCuponera(ge, "10987654-2", 2026, "Generado", cn).escrito);
    EXPECT_EQ(filas("fnza_cuponeras"), 3);
    EXPECT_TRUE(CancelaCuponera(de, "10987654-2", 2026, "Por Eliminar", cn).escrito);
    EXPECT_EQ(cupones(de), "202601 3 1000 PE 1");
}

// Every order of the book window that takes a coupon out of collection logs its removal ("ELI", with
// its book), as the ledger's and the maintenance window's removals do, in the transaction that
// orders it; one that takes a removal back logs the coupon's return ("RES"). A coupon already out
// logs nothing again, and a coupon left in collection logs nothing at all: the coupons add up as the
// campus day's check reads them.
TEST_F(CuponerasTest, CadaOrdenDeLaCuponeraQueSacaOVuelveUnCuponDejaSuBitacora)
{
    struct Caso {
        const char* nombre;
        QStringList estados;  // the book's coupons, from March on
        std::function<void(qint64 libro, const QString& rut, const QList<qint64>& cupones)> accion;
        const char* despues;   // the book's coupons' states after, by folio
        const char* bitacora;  // the log, as code and month of each row, in order
    };
    const Caso casos[] = {
        {"Eliminar", {"PE", "PE"},
         [&](qint64, const QString&, const QList<qint64>& c) { EXPECT_TRUE(EliminaCupon(c[0], cn).escrito); }, "DE,PE",
         "ELI3"},
        {"Eliminar un cupón ya por eliminar", {"DE"},
         [&](qint64, const QString&, const QList<qint64>& c) { EXPECT_TRUE(EliminaCupon(c[0], cn).escrito); }, "DE", ""},
        {"Procesar con otro valor", {"PE"},
         [&](qint64, const QString&, const QList<qint64>& c) { EXPECT_TRUE(CambiaValorCupon(c[0], Pesos(98000), cn).ok); },
         "DE,GE", "ELI3"},
        {"Procesar con el mismo valor", {"PE"},
         [&](qint64, const QString&, const QList<qint64>& c) { EXPECT_TRUE(ReimprimeCupon(c[0], cn).ok); }, "GE", ""},
        {"Eliminar y luego reimprimir", {"PE"},
         [&](qint64, const QString&, const QList<qint64>& c) {
             EXPECT_TRUE(EliminaCupon(c[0], cn).escrito);
             EXPECT_TRUE(ReimprimeCupon(c[0], cn).ok);
         },
         "GE", "ELI3 RES3"},
        {"Eliminar la cuponera", {"PE", "ME", "GE", "RE"},
         [&](qint64 libro, const QString&, const QList<qint64>&) { EXPECT_TRUE(EliminaCuponera(libro, cn).escrito); },
         "DE,DE,RE", "ELI3 ELI4"},
        {"Eliminar la cuponera y cancelar su eliminación", {"PE", "PE"},
         [&](qint64 libro, const QString& rut, const QList<qint64>&) {
             EXPECT_TRUE(EliminaCuponera(libro, cn).escrito);
             EXPECT_TRUE(CancelaCuponera(libro, rut, 2026, "Por Eliminar", cn).escrito);
         },
         "PE,PE", "ELI3 ELI4 RES3 RES4"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString rut = QStringLiteral("1%1-5").arg(++n, 7, 10, QLatin1Char('0'));
        const qint64 libro = nuevoLibro(rut, 2026, "PE");
        QList<qint64> folios;
        int mes = 3;
        for (const QString& e : c.estados) {
            folios << nuevoCupon(libro, QStringLiteral("2026%1").arg(mes - 2, 2, 10, QLatin1Char('0')), mes, 100000, e);
            ++mes;
        }
        c.accion(libro, rut, folios);
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones WHERE folio_cuponera = ?",
                        {libro}),
                  QString::fromUtf8(c.despues));
        // Each row names the coupon's own book and the user who ordered it.
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(l.cod_operacion, d.mes, IF(l.folio_cuponera = d.folio_cuponera AND "
                        "l.usuario = 'Cajera Muñoz' AND l.ip = '10.0.0.9', '', '?')) ORDER BY l.id SEPARATOR ' ') "
                        "FROM fnza_log_cuponeras l JOIN fnza_deta_cupones d ON d.folio_cupon = l.folio_cupon "
                        "WHERE d.folio_cuponera = ?",
                        {libro}),
                  QString::fromUtf8(c.bitacora));
        const test::Revision r = test::RevisaCuponesTratados(cn);
        EXPECT_TRUE(r.ok()) << r.fallas.join(" | ").toStdString();
    }
}

// A coupon removed with "Eliminar", the old coupon of a new value and a whole book removed, sent to
// the bank by the order run: each coupon taken out of the bank has its removal in the log, and the
// coupons add up as the campus day's check reads them.
TEST_F(CuponerasTest, LosCuponesEliminadosEnLaCuponeraSalenDelBancoConSuBitacora)
{
    const qint64 libro = nuevoLibro("10987654-2", 2026, "PE");
    const qint64 eliminado = nuevoCupon(libro, "202601", 3, 185000, "PE", QDate(2026, 3, 10));
    const qint64 cambiado = nuevoCupon(libro, "202602", 4, 185000, "PE", QDate(2026, 4, 10));
    nuevoCupon(libro, "202603", 5, 185000, "PE", QDate(2026, 5, 10));
    const qint64 anterior = nuevoLibro("10987654-2", 2025, "PE");
    nuevoCupon(anterior, "202501", 3, 170000, "PE", QDate(2025, 3, 10));
    nuevoCupon(anterior, "202502", 4, 170000, "ME", QDate(2025, 4, 10));
    ASSERT_TRUE(EliminaCupon(eliminado, cn).escrito);
    ASSERT_TRUE(CambiaValorCupon(cambiado, Pesos(180000), cn).ok);
    ASSERT_TRUE(EliminaCuponera(anterior, cn).escrito);

    QTemporaryDir dir;
    const ResultadoArchivos r = GeneraArchivosBanco(cn, dir.path(), QDateTime(QDate(2026, 4, 20), QTime(9, 0)));
    ASSERT_TRUE(r.sinRegistro.isEmpty()) << r.sinRegistro.join('\n').toStdString();
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(d.mes, d.estado, ' ', COALESCE((SELECT GROUP_CONCAT(l.cod_operacion "
                    "ORDER BY l.id) FROM fnza_log_cuponeras l WHERE l.folio_cupon = d.folio_cupon), '-')) "
                    "ORDER BY d.folio_cupon SEPARATOR ' | ') FROM fnza_deta_cupones d"),
              "3EL ELI | 4EL ELI | 5PE - | 3EL ELI | 4EL ELI | 4PE -");
    const test::Revision revision = test::RevisaCuponesTratados(cn);
    EXPECT_TRUE(revision.ok()) << revision.fallas.join(" | ").toStdString();
    EXPECT_EQ(revision.revisadas, 6);
}

// The log row goes with the coupon's change: when it cannot be written, the coupon, its book and its
// replacement stay as they were.
TEST_F(CuponerasTest, SinSuBitacoraNingunaOrdenCambiaElCupon)
{
    const struct {
        const char* nombre;
        std::function<void(qint64 libro, qint64 cupon)> accion;
    } casos[] = {
        {"Eliminar", [&](qint64, qint64 cupon) { EliminaCupon(cupon, cn); }},
        {"Procesar con otro valor", [&](qint64, qint64 cupon) { CambiaValorCupon(cupon, Pesos(98000), cn); }},
        {"Eliminar la cuponera", [&](qint64 libro, qint64) { EliminaCuponera(libro, cn); }},
    };
    cn.execute("CREATE TRIGGER bitacora_cupon_falla BEFORE INSERT ON fnza_log_cuponeras FOR EACH ROW "
               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const qint64 libro = nuevoLibro("10987654-2", 2026, "PE");
        const qint64 cupon = nuevoCupon(libro, "202601", 3, 100000, "PE");
        EXPECT_THROW(c.accion(libro, cupon), platform::DbError);
        EXPECT_EQ(cupones(libro), "202601 3 100000 PE 1");
        EXPECT_EQ(libro, numero("SELECT folio_cuponera FROM fnza_cuponeras WHERE folio_cuponera = ? AND esta_fin = 'PE'",
                                {libro}));
        cn.execute("DELETE FROM fnza_deta_cupones WHERE folio_cuponera = ?", {libro});
    }
}

TEST_F(CuponerasTest, LaCuotaDeMatriculaSePagaCuponACuponYLaPasadaNoRepite)
{
    alumno("20111111-1", "10987654-2", 2026, "NO");
    const Folio ct00 = detalle("20111111-1", "10987654-2", "ct00", 2, 300000, "QRA001", 2026);
    ResultadoMasivo m = GeneraCuotas00("Colegio", 2026, cn);
    EXPECT_EQ(m.apoderados, 1);
    const qint64 folio = numero("SELECT folio_cuponera FROM fnza_cuponeras WHERE concepto = 'ct00'");
    EXPECT_EQ(cupones(folio), "202600 2 300000 GE 0");
    // A second pass finds the book matching the balance and leaves it.
    m = GeneraCuotas00("Colegio", 2026, cn);
    EXPECT_EQ(filas("fnza_deta_cupones"), 1);

    // Split in two coupons of 150,000 at the bank, 200,000 paid: the first is paid, the second not.
    cn.execute("UPDATE fnza_deta_cupones SET valor = 150000, estado = 'PE'");
    nuevoCupon(folio, "202600", 2, 150000, "PE");
    abona(ct00, 200000);
    actualiza_cuponeras_detalle_cuotas00("10987654-2", cn);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones"), "PA,PE");
    EXPECT_EQ(texto("SELECT esta_fin FROM fnza_cuponeras"), "PE");
}

TEST_F(CuponerasTest, LaSincronizacionMasivaCompara6CaracteresAlMarcarBajas)
{
    alumno("20111111-1", "10987654-2");
    // The fees carry the annex's longer code; the monthly book keeps the campus's six characters.
    detalle("20111111-1", "10987654-2", "esco", 3, 100000, "QRA001NQX", 2026);
    const qint64 folio = nuevoLibro("10987654-2", 2026, "PE");
    nuevoCupon(folio, "202601", 3, 100000, "PE");
    nuevoCupon(folio, "202602", 4, 100000, "GC");  // no fee at all for April any more
    actualiza_cuponeras_masivo(cn);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones"), "PE,DE");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', cab_bol, num_cup, monto, estado) FROM fnza_elimina_cobranza"),
              "202602 2 100000 eliminar");
}

TEST_F(CuponerasTest, LaPasadaDeVencidosTomaLosMesesDeMasDe22Dias)
{
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CUP_AGNO_VENCIDAS', '2026', '', '')");
    alumno("20111111-1", "10987654-2");
    detalle("20111111-1", "10987654-2", "esco", 3, 100000, "QRA001", 2026);  // due 2026-03-10
    detalle("20111111-1", "10987654-2", "esco", 4, 100000, "QRA001", 2026);  // due 2026-04-10
    const qint64 de = nuevoLibro("10987654-2", 2026, "DE");
    nuevoCupon(de, "202601", 3, 100000, "DE");

    // 22 days after the March due date: nothing; 23: the month goes to collection in a new book.
    actualiza_cuponeras_vencidas(cn, QDate(2026, 4, 1));
    EXPECT_EQ(filas("fnza_cuponeras"), 1);
    actualiza_cuponeras_vencidas(cn, QDate(2026, 4, 2));
    const qint64 nuevo = numero("SELECT MAX(folio_cuponera) FROM fnza_cuponeras");
    EXPECT_EQ(libro(nuevo), "QRA001 2026 3 1 PE esco CAJA1");
    EXPECT_EQ(cupones(nuevo), "202601 3 100000 EC 1");
}

TEST_F(CuponerasTest, ElArchivoDeOrdenesDelBanco)
{
    qputenv("KALMEO_UNIDAD_C", "");
    const qint64 a = nuevoLibro("10987654-2", 2026, "GE");
    nuevoCupon(a, "202601", 3, 185000, "GE", QDate(2026, 3, 10));
    nuevoCupon(a, "202602", 4, 185000, "GE", QDate(2026, 4, 10));
    const qint64 b = nuevoLibro("9876123-K", 2025, "GE");
    nuevoCupon(b, "202501", 3, 170000, "GE", QDate(2025, 3, 10));
    const qint64 c = nuevoLibro("10987654-2", 2025, "RE");
    nuevoCupon(c, "202508", 10, 170000, "RE", QDate(2025, 10, 10));
    const qint64 corto = nuevoLibro("1", 2026, "DE");  // a RUT too short for the bank's record
    nuevoCupon(corto, "202603", 5, 1000, "DE");
    const qint64 d = nuevoLibro("9876123-K", 2026, "PE");
    nuevoCupon(d, "202609", 11, 185000, "MC", QDate(2026, 11, 10));
    const qint64 ajeno = nuevoLibro("9876123-K", 2024, "GE", "QRA001", "esco", "OTRA");
    nuevoCupon(ajeno, "202401", 3, 1000, "GE", QDate(2024, 3, 10), "OTRA");

    QTemporaryDir dir;
    const QDateTime momento(QDate(2026, 12, 15), QTime(19, 30, 5));
    const ResultadoArchivos r = GeneraArchivosBanco(cn, dir.path(), momento);
    QStringList nombres;
    for (const QString& f : r.archivos)
        nombres << QDir(dir.path()).relativeFilePath(f);
    // Generation before reprint, the years ascending, overdue removals in the day's collection folder.
    EXPECT_EQ(nombres, (QStringList{"QRA001_20261215193005_2025_GEN.bci", "QRA001_20261215193005_2026_GEN.bci",
                                    "Reg_Cobranza_20261215/QRA001_20261215193005_2026_ELI.bci",
                                    "QRA001_20261215193005_2025_REI.bci"}));
    comparaConDorado(r.archivos[0], "cuponeras/2025_GEN.bci");
    comparaConDorado(r.archivos[1], "cuponeras/2026_GEN.bci");
    comparaConDorado(r.archivos[2], "cuponeras/2026_ELI_MC.bci");
    comparaConDorado(r.archivos[3], "cuponeras/2025_REI.bci");
    EXPECT_EQ(r.registros, 5);
    ASSERT_EQ(r.sinRegistro.size(), 1);
    EXPECT_TRUE(r.sinRegistro[0].contains("202603"));
    EXPECT_EQ(r.avisos[1].text, "El archivo de Generacion de cuponeras colegio se ha creado exitosamente. \r\n"
                                "Se han creado un total de 1 cuponeras.\r\nY su hubicacion es : " +
                                    QDir::toNativeSeparators(r.archivos[0]) + "\r\nPara el año : 2025");

    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(folio_cuponera, esta_fin) ORDER BY folio_cuponera)FROM fnza_cuponeras"),
              QStringLiteral("%1PE,%2PE,%3PE,%4DE,%5PE,%6GE").arg(a).arg(b).arg(c).arg(corto).arg(d).arg(ajeno));
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones"), "PE,PE,PE,PE,DE,EC,GE");
    EXPECT_EQ(CuentaOrdenesPendientes(cn), 1);  // the short RUT's removal waits

    // Nothing left of the user's but the coupon without a record: no file.
    const ResultadoArchivos otra = GeneraArchivosBanco(cn, dir.path(), momento.addSecs(1));
    EXPECT_TRUE(otra.archivos.isEmpty());
}

// The order run's statements do not grow with the books, nor with the passes that find nothing:
// the pending coupons of every pass and the two companies in one read, the bank header's three
// reads, the year's coupons under lock and their two moves.
TEST_F(CuponerasTest, LaCorridaDeOrdenesNoEnviaSentenciasPorLibroNiPorPasada)
{
    constexpr int kSentenciasOrdenes = 7;
    QTemporaryDir dir;
    int corrida = 0;
    for (int libros : {1, 5}) {
        for (int i = 0; i < libros; ++i)
            nuevoCupon(nuevoLibro("10987654-2", 2026, "GE"), "202601", 3, 185000, "GE");
        test::CuentaSentencias cuenta(&cn);
        const ResultadoArchivos r =
            GeneraArchivosBanco(cn, dir.path(), QDateTime(QDate(2026, 12, 15), QTime(19, 30, 5)).addSecs(++corrida));
        EXPECT_EQ(r.registros, libros);
        EXPECT_EQ(cuenta.cuantas(), kSentenciasOrdenes) << libros << " books:\n"
                                                        << cuenta.textos().join('\n').toStdString();
    }
}

// On a full disk no order or debtor file appears, nothing moves, the files already there stay as
// they were, and the run says which file it could not write.
TEST_F(CuponerasTest, UnDiscoLlenoNoMueveNiUnCuponYLoDice)
{
    const auto disco = test::FullDisk::enter();
    if (!disco)
        return;
    const qint64 ge = nuevoLibro("10987654-2", 2026, "GE");
    const qint64 cuponGe = nuevoCupon(ge, "202601", 3, 185000, "GE");
    const qint64 pe = nuevoLibro("9876123-K", 2026, "PE");
    const qint64 cuponMc = nuevoCupon(pe, "202609", 11, 185000, "MC", QDate(2026, 11, 10));
    cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13119', 'MAIPU')");
    alumno("20111111-1", "10987654-2");
    detalle("20111111-1", "10987654-2", "esco", 3, 14000, "QRA001", 2026);
    // The bank's file of an earlier run, still waiting to be sent.
    const QString anterior = disco->filePath("QRA001_20261214100000_2026_GEN.bci");
    const QByteArray enviado = leeArchivo(kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/cuponeras/2026_GEN.bci"));
    {
        QFile f(anterior);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(enviado), enviado.size());
    }
    disco->fill();

    auto estado = [&](qint64 folio) {
        return texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {folio});
    };
    auto diceQueNoEscribio = [](const ResultadoArchivos& r, const QString& queda) {
        ASSERT_FALSE(r.avisos.isEmpty());
        const platform::MessageRequest& m = r.avisos.last();
        EXPECT_EQ(m.icon, platform::Icon::Critical);
        // The file, the system's reason, and what became of the orders.
        const QStringList partes = m.text.split("\r\n");
        ASSERT_EQ(partes.size(), 3) << m.text.toStdString();
        EXPECT_TRUE(partes[0].startsWith("No fue posible escribir el archivo ")) << m.text.toStdString();
        EXPECT_FALSE(partes[1].trimmed().isEmpty());
        EXPECT_EQ(partes[2], queda);
        EXPECT_TRUE(r.archivos.isEmpty());
        EXPECT_EQ(r.registros, 0);
    };
    const QString cuponesQuedan =
        "Los cupones de ese archivo y los que faltaban por enviar siguen pendientes, sin cambio de estado.";
    const QDateTime momento(QDate(2026, 12, 15), QTime(19, 30, 5));

    // Generation first: the run stops at the file it cannot write, the overdue removal waits too.
    ResultadoArchivos r = GeneraArchivosBanco(cn, disco->path(), momento);
    diceQueNoEscribio(r, cuponesQuedan);
    EXPECT_TRUE(r.avisos.last().text.contains(QDir::toNativeSeparators(
        disco->filePath("QRA001_20261215193005_2026_GEN.bci"))));
    EXPECT_EQ(estado(cuponGe), "GE");
    EXPECT_EQ(libro(ge), "QRA001 2026 3 0 GE esco CAJA1");
    EXPECT_EQ(estado(cuponMc), "MC");

    // The overdue removal alone: it waits as well.
    cn.execute("UPDATE fnza_deta_cupones SET loginusuario = 'OTRA' WHERE folio_cupon = ?", {cuponGe});
    r = GeneraArchivosBanco(cn, disco->path(), momento.addSecs(1));
    diceQueNoEscribio(r, cuponesQuedan);
    EXPECT_EQ(estado(cuponMc), "MC");
    EXPECT_EQ(libro(pe), "QRA001 2026 3 0 PE esco CAJA1");

    // The collection agency's debtors stay to be sent: no debt entered, the next run reckons them
    // again.
    r = GeneraCobranza(2026, 3, true, cn, disco->path(), QDate(2026, 5, 4));
    diceQueNoEscribio(r, "Las deudas de ese archivo siguen pendientes, sin cambio de estado: la próxima corrida "
                         "calcula de nuevo lo que se deba.");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cobranza"), 0);

    EXPECT_EQ(leeArchivo(anterior), enviado);
    EXPECT_EQ(disco->files(), QStringList{"QRA001_20261214100000_2026_GEN.bci"});
    for (const QString& carpeta : QDir(disco->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(QDir(disco->filePath(carpeta)).isEmpty()) << carpeta.toStdString();
}

TEST(Cobranza, LosRegistrosDeLaEmpresaDeCobranza)
{
    FilaCobranza f;
    f.rutCli = "9876123-K";
    f.nombre = "NÚÑEZ MUÑOZ JOSÉ";
    f.convenio = "CV77";
    f.nroCli = "202601";
    f.monto = 14000;
    f.numCuota = 1;
    f.vencimiento = QDate(2026, 3, 10);
    f.colegio = "QRA001";
    f.direccion = "Av. Los Aromos 1234";
    f.comuna = "Ñuñoa";
    f.fono = "(2) 2345-6789";
    f.celular = "+56 9 8765 4321 0000 99";
    f.email = "jose@uno@correo.cl";
    QStringList campos = RegistroDeudorCobranza(f).split('\t');
    ASSERT_EQ(campos.size(), 21);
    EXPECT_EQ(campos[0], "009876123-K");
    EXPECT_EQ(campos[6], "01");
    EXPECT_EQ(campos[7], "10/03/2026");
    EXPECT_EQ(campos[11], "223456789");
    EXPECT_EQ(campos[12], "569876543210000");
    EXPECT_EQ(campos[17], "jose@uno");
    EXPECT_EQ(campos[18], "correo.cl");
    EXPECT_EQ(campos[20], "C");
    for (const char* sinArroba : {"a@", "ab", "sinarroba.cl"}) {
        f.email = sinArroba;
        campos = RegistroDeudorCobranza(f).split('\t');
        EXPECT_EQ(campos[17] + "|" + campos[18], "|") << sinArroba;
    }
    f.email = "abc@";
    EXPECT_EQ(RegistroDeudorCobranza(f).split('\t')[17], "abc");
    f.numCuota = 10;
    campos = RegistroRetiroCobranza(f).split('\t');
    ASSERT_EQ(campos.size(), 21);
    EXPECT_EQ(campos[6], "10");
    EXPECT_EQ(campos[1], "");
    EXPECT_EQ(campos[20], "E");
}

TEST_F(CuponerasTest, LosArchivosDeCobranza)
{
    cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13119', 'MAIPU'), ('13101', 'SANTIAGO')");
    cn.execute("UPDATE apoderados SET comuna_apo = '', dir_apo = 'Pasaje Uno 12', fon_c_apo = '(2) 555-1234', "
               "email = 'pati@correo.cl' WHERE rut_apo = '10987654-2'");
    cn.execute("UPDATE apoderados SET comuna_apo = '13101', cel_apo = '+56 9 1111 2222' WHERE rut_apo = '9876123-K'");
    // 13,500 owed for March: a debtor; 13,499: not yet.
    alumno("20111111-1", "10987654-2");
    alumno("20222222-2", "10987654-2");
    detalle("20111111-1", "10987654-2", "esco", 3, 7000, "QRA001", 2026);
    detalle("20222222-2", "10987654-2", "esco", 3, 6500, "QRA001", 2026);
    alumno("20333333-3", "9876123-K");
    detalle("20333333-3", "9876123-K", "esco", 3, 13499, "QRA001", 2026);
    // A course change leaves a second class-list row: the fee still counts once.
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
               "VALUES ('20111111-1', 2026, '110', 3, 'B', '2026-04-01', '1111-11-11', 'SI')");

    QTemporaryDir dir;
    const QDate hoy(2026, 5, 4);
    ResultadoArchivos r = GeneraCobranza(2026, 3, true, cn, dir.path(), hoy);
    ASSERT_EQ(r.archivos.size(), 1);
    EXPECT_EQ(QDir(dir.path()).relativeFilePath(r.archivos[0]), "Reg_Cobranza_20260504/deuda_CV77_20260504.txt");
    comparaConDorado(r.archivos[0], "cobranza/deuda.txt");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', rut_cli, monto_total, estado)) FROM fnza_cobranza"),
              "10987654-2 13500 GC");

    // Again the same day: a new file, nothing to write, the first file intact.
    r = GeneraCobranza(2026, 3, true, cn, dir.path(), hoy);
    EXPECT_EQ(QDir(dir.path()).relativeFilePath(r.archivos[0]), "Reg_Cobranza_20260504/deuda_CV77_20260504_2.txt");
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_EQ(r.avisos[0].text, "No hay registros para generar archivo de Cobranza");
    comparaConDorado(dir.filePath("Reg_Cobranza_20260504/deuda_CV77_20260504.txt"), "cobranza/deuda.txt");

    // Paid in full: withdrawn.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota WHERE run_alu IN ('20111111-1', "
               "'20222222-2')");
    r = GeneraCobranza(2026, 3, false, cn, dir.path(), hoy);
    comparaConDorado(r.archivos[0], "cobranza/eliminacion.txt");
    EXPECT_EQ(texto("SELECT estado FROM fnza_cobranza"), "EL");
}

// A debtor or withdrawal file takes seconds on a campus. Meanwhile another workstation enrols an
// applicant (his guardians linked for the year, his class-list row) and a desk credits a fee of the
// run's month: none of them waits for the run, which reads the family's links, classes and fees
// without holding them.
TEST_F(CuponerasTest, LaCobranzaNoDetieneLaMatriculaNiLaCaja)
{
    cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13119', 'MAIPU')");
    alumno("20111111-1", "10987654-2");
    const Folio marzo = detalle("20111111-1", "10987654-2", "esco", 3, 100000, "QRA001", 2026);
    alumno("20333333-3", "9876123-K");
    const Folio otroMarzo = detalle("20333333-3", "9876123-K", "esco", 3, 100000, "QRA001", 2026);
    // Applicants whose RUNs fall between and after the enrolled ones, registered with a guardian.
    cn.execute("INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES ('9876123-K', '20222222-2', 'Padre'), "
               "('10987654-2', '20444444-4', 'Madre')");
    const auto otra = db.openAnother();
    otra->execute("SET SESSION innodb_lock_wait_timeout = 1");

    struct Corrida {
        bool creacion;
        const char* postulante;
        Folio abonada;
    } corridas[] = {{true, "20222222-2", marzo}, {false, "20444444-4", otroMarzo}};
    QTemporaryDir dir;
    for (const Corrida& c : corridas) {
        QStringList esperas;
        int enMedio = 0;
        const auto otroPuesto = [&](int, int) {
            if (enMedio++ > 0)
                return;
            const QString run = QString::fromLatin1(c.postulante);
            const std::pair<const char*, std::function<void()>> pasos[] = {
                {"vínculo de la matrícula", [&] { data::VinculaApoderadosInscripcion(run, 2027, *otra); }},
                {"vínculo del año", [&] {
                     otra->execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT ci_alu, rut_apo, 2026 "
                                   "FROM apo_x_ins WHERE ci_alu = ?",
                                   {run});
                 }},
                {"lista de curso", [&] {
                     otra->execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, "
                                   "activo_alu) VALUES (?, 2026, '110', 3, 'A', '2026-04-01', '1111-11-11', 'SI')",
                                   {run});
                 }},
                {"abono de la cuota", [&] {
                     otra->execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota WHERE folio_dtll = ?",
                                   {c.abonada});
                 }},
            };
            for (const auto& [que, paso] : pasos) {
                try {
                    paso();
                } catch (const platform::DbError& e) {
                    esperas << QString::fromUtf8(que) + QStringLiteral(": ") + e.message();
                }
            }
        };
        const ResultadoArchivos r = GeneraCobranza(2026, 3, c.creacion, cn, dir.path(), QDate(2026, 5, 4), otroPuesto);
        EXPECT_EQ(r.archivos.size(), 1) << c.creacion;
        EXPECT_GT(enMedio, 0) << c.creacion;
        EXPECT_TRUE(esperas.isEmpty()) << c.creacion << ": " << esperas.join('\n').toStdString();
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM apo_x_alu WHERE ci_alu IN ('20222222-2', '20444444-4')"), 4);
}

// A month paid at a desk while the agency's file is being written: the desk waits for the run's
// debts, then takes out the debt the file sent (on the next withdrawal file), so the agency never
// keeps a debt of a family that owes nothing; a month paid in part stays with the agency.
TEST_F(CuponerasTest, UnMesPagadoMientrasSeEscribeLaCobranzaSaleDeElla)
{
    cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13119', 'MAIPU')");
    alumno("20111111-1", "10987654-2");
    const Folio marzo = detalle("20111111-1", "10987654-2", "esco", 3, 100000, "QRA001", 2026);
    alumno("20333333-3", "9876123-K");
    const Folio otroMarzo = detalle("20333333-3", "9876123-K", "esco", 3, 100000, "QRA001", 2026);
    const auto otra = db.openAnother();
    QString fallaCaja;
    std::thread caja;
    const auto otroPuesto = [&](int, int) {
        if (caja.joinable())
            return;
        caja = std::thread([&] {
            try {
                for (const auto& [folio, monto] : {std::pair{marzo, 100000}, {otroMarzo, 30000}})
                    if (!abonar_detalle(folio, Pesos(monto), QDate(2026, 5, 4), *otra).valor)
                        fallaCaja += QStringLiteral("abono rechazado ");
            } catch (const std::exception& e) {
                fallaCaja += QString::fromUtf8(e.what());
            }
        });
    };
    QTemporaryDir dir;
    ResultadoArchivos r = GeneraCobranza(2026, 3, true, cn, dir.path(), QDate(2026, 5, 4), otroPuesto);
    ASSERT_TRUE(caja.joinable());
    caja.join();
    EXPECT_TRUE(fallaCaja.isEmpty()) << fallaCaja.toStdString();
    EXPECT_EQ(r.registros, 2);
    const QString deudas =
        "SELECT GROUP_CONCAT(CONCAT_WS(' ', rut_cli, monto_total, estado) ORDER BY rut_cli) FROM fnza_cobranza";
    EXPECT_EQ(texto(deudas), "10987654-2 100000 DE,9876123-K 100000 GC");

    r = GeneraCobranza(2026, 3, false, cn, dir.path(), QDate(2026, 5, 4));
    EXPECT_EQ(r.registros, 1);
    EXPECT_EQ(texto(deudas), "10987654-2 100000 EL,9876123-K 100000 GC");

    // A debt not yet sent of a month paid at a desk owes 0, and the next file sends nothing.
    alumno("20444444-4", "11222333-4");
    const Folio abril = detalle("20444444-4", "11222333-4", "esco", 4, 80000, "QRA001", 2026);
    cn.execute("INSERT INTO fnza_cobranza (rut_cli, monto_total, moneda, producto, num_cuota, fech_venc, colegio, "
               "nro_cli, estado, agno, mes) VALUES ('11222333-4', 80000, 1, 'CUP', 2, '2026-04-10', 'QRA001', '202602', "
               "'EC', 2026, 4)");
    ASSERT_TRUE(abonar_detalle(abril, Pesos(80000), QDate(2026, 5, 4), cn).valor);
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', monto_total, estado) FROM fnza_cobranza WHERE rut_cli = '11222333-4'"),
              "0 EC");
}

// What the agency is sent is what the family owes when the file is written. A run whose file could
// not be written leaves nothing for the next to send at its old amount: a family that paid since is
// not sent, one that paid part is sent for the rest. A debt is withdrawn once nothing is owed, also
// when more than the debt was credited, and a withdrawal not yet sent whose family owes again (its
// payment annulled) goes back to the agency's hands.
TEST_F(CuponerasTest, LaCobranzaCuentaLoQueSeDebeAlEscribirSuArchivo)
{
    const auto disco = test::FullDisk::enter();
    if (!disco)
        return;
    cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13119', 'MAIPU')");
    alumno("20111111-1", "10987654-2");
    const Folio marzo = detalle("20111111-1", "10987654-2", "esco", 3, 100000, "QRA001", 2026);
    alumno("20333333-3", "9876123-K");
    const Folio otroMarzo = detalle("20333333-3", "9876123-K", "esco", 3, 100000, "QRA001", 2026);
    disco->fill();
    const QDate hoy(2026, 5, 4);
    const ResultadoArchivos fallida = GeneraCobranza(2026, 3, true, cn, disco->path(), hoy);
    ASSERT_TRUE(fallida.archivos.isEmpty());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cobranza"), 0);

    // Meanwhile one family pays in full and the other 30,000.
    abona(marzo, 100000);
    abona(otroMarzo, 30000);
    QTemporaryDir dir;
    ResultadoArchivos r = GeneraCobranza(2026, 3, true, cn, dir.path(), hoy);
    ASSERT_EQ(r.archivos.size(), 1);
    ASSERT_EQ(r.registros, 1);
    const QStringList campos = platform::fromCp1252(leeArchivo(r.archivos[0])).trimmed().split('\t');
    EXPECT_EQ(campos[0], "009876123-K");
    EXPECT_EQ(campos[4], "70000");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', rut_cli, monto_total, estado)) FROM fnza_cobranza"),
              "9876123-K 70000 GC");

    // Paid beyond the debt (a price lowered after the payment): 105,000 on 100,000 owes nothing.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = 105000 WHERE folio_dtll = ?", {otroMarzo});
    r = GeneraCobranza(2026, 3, false, cn, dir.path(), hoy);
    ASSERT_EQ(r.registros, 1);
    EXPECT_TRUE(platform::fromCp1252(leeArchivo(r.archivos[0])).startsWith("009876123-K\t\tCV77\t202601\t70000\t"));
    EXPECT_EQ(texto("SELECT estado FROM fnza_cobranza"), "EL");

    // A withdrawal an earlier run left unsent whose family owes again is not sent.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = 0 WHERE folio_dtll = ?", {marzo});
    cn.execute("INSERT INTO fnza_cobranza (rut_cli, monto_total, moneda, producto, num_cuota, fech_venc, colegio, nro_cli, "
               "estado, agno, mes) VALUES ('10987654-2', 100000, 1, 'CUP', 1, '2026-03-10', 'QRA001', '202601', 'DE', "
               "2026, 3)");
    r = GeneraCobranza(2026, 4, false, cn, dir.path(), hoy);
    EXPECT_EQ(r.registros, 0);
    EXPECT_EQ(texto("SELECT estado FROM fnza_cobranza WHERE rut_cli = '10987654-2'"), "GC");
}

// Withdrawals left unsent of several months go back to the agency's hands each by what its family
// owes in its own month: a family owing March again but not April has only March back; a family
// that owes nothing keeps its withdrawal, which this file sends.
TEST_F(CuponerasTest, LasEliminacionesSinEnviarVuelvenPorLoQueSeDebeEnSuMes)
{
    cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13119', 'MAIPU')");
    alumno("20111111-1", "10987654-2");
    detalle("20111111-1", "10987654-2", "esco", 3, 100000, "QRA001", 2026);
    abona(detalle("20111111-1", "10987654-2", "esco", 4, 100000, "QRA001", 2026), 100000);
    alumno("20333333-3", "9876123-K");
    abona(detalle("20333333-3", "9876123-K", "esco", 3, 50000, "QRA001", 2026), 50000);
    for (const auto& [rut, mes] : {std::pair{"10987654-2", 3}, std::pair{"10987654-2", 4}, std::pair{"9876123-K", 3}})
        cn.execute("INSERT INTO fnza_cobranza (rut_cli, monto_total, moneda, producto, num_cuota, fech_venc, colegio, "
                   "nro_cli, estado, agno, mes) VALUES (?, 100000, 1, 'CUP', ?, ?, 'QRA001', ?, 'DE', 2026, ?)",
                   {QString::fromLatin1(rut), mes - 2, QDate(2026, mes, 10), QStringLiteral("2026%1").arg(mes - 2, 2, 10, QLatin1Char('0')),
                    mes});
    QTemporaryDir dir;
    const ResultadoArchivos r = GeneraCobranza(2026, 4, false, cn, dir.path(), QDate(2026, 5, 4));
    EXPECT_EQ(r.registros, 2);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', rut_cli, mes, estado) ORDER BY rut_cli, mes SEPARATOR ', ') "
                    "FROM fnza_cobranza"),
              "10987654-2 3 GC, 10987654-2 4 EL, 9876123-K 3 EL");
}

// Debts an earlier run entered and never sent take what each family owes when the file is written,
// each fee once whatever guardian links and class-list rows it has: a family that paid part is sent
// the rest, one that paid all is sent nothing and owes 0, one whose student left the course too.
TEST_F(CuponerasTest, UnaDeudaSinEnviarTomaLoQueSuFamiliaDebeAlEscribirElArchivo)
{
    cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13119', 'MAIPU')");
    alumno("20111111-1", "10987654-2");
    alumno("20222222-2", "10987654-2");
    abona(detalle("20111111-1", "10987654-2", "esco", 3, 100000, "QRA001", 2026), 40000);
    detalle("20222222-2", "10987654-2", "esco", 3, 30000, "QRA001", 2026);
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
               "VALUES ('20111111-1', 2026, '110', 3, 'B', '2026-04-01', '1111-11-11', 'SI')");
    alumno("20333333-3", "9876123-K");
    abona(detalle("20333333-3", "9876123-K", "esco", 3, 50000, "QRA001", 2026), 50000);
    alumno("20444444-4", "11222333-4");
    detalle("20444444-4", "11222333-4", "esco", 3, 80000, "QRA001", 2026);
    cn.execute("UPDATE alu_x_cur SET activo_alu = 'NO' WHERE ci_alu = '20444444-4'");
    for (const char* rut : {"10987654-2", "9876123-K", "11222333-4"})
        cn.execute("INSERT INTO fnza_cobranza (rut_cli, monto_total, moneda, producto, num_cuota, fech_venc, colegio, "
                   "nro_cli, estado, agno, mes) VALUES (?, 99999, 1, 'CUP', 1, '2026-03-10', 'QRA001', '202601', 'EC', "
                   "2026, 3)",
                   {QString::fromLatin1(rut)});
    QTemporaryDir dir;
    const ResultadoArchivos r = GeneraCobranza(2026, 3, true, cn, dir.path(), QDate(2026, 5, 4));
    EXPECT_EQ(r.registros, 1);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', rut_cli, monto_total, estado) ORDER BY rut_cli) FROM fnza_cobranza"),
              "10987654-2 90000 GC,11222333-4 0 EC,9876123-K 0 EC");
}

// A fee credited above its amount is the family's money to return, never set against another fee:
// the family still owes the other student's fee whole, and a family whose only fee of the month was
// annulled owes nothing, and is sent nothing also with no threshold set.
TEST_F(CuponerasTest, LaDeudaDeLaFamiliaCuentaCadaCuotaVivaSinRestarSaldosAFavor)
{
    cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13119', 'MAIPU')");
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('COB_UMBRAL', '0', 'Umbral de cobranza', '')");
    alumno("20111111-1", "10987654-2");
    alumno("20222222-2", "10987654-2");
    abona(detalle("20111111-1", "10987654-2", "esco", 3, 95000, "QRA001", 2026), 100000);
    detalle("20222222-2", "10987654-2", "esco", 3, 14000, "QRA001", 2026);
    alumno("20333333-3", "9876123-K");
    const Folio anulada = detalle("20333333-3", "9876123-K", "esco", 3, 50000, "QRA001", 2026);
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'nula' WHERE folio_dtll = ?", {anulada});
    QTemporaryDir dir;
    const ResultadoArchivos r = GeneraCobranza(2026, 3, true, cn, dir.path(), QDate(2026, 5, 4));
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', rut_cli, monto_total, estado)) FROM fnza_cobranza"),
              "10987654-2 14000 GC");
    EXPECT_EQ(r.registros, 1);
}

// Every transaction of the runs loses its first commit to another node (a certification failure):
// each runs again from its start, unseen, and the outcome is that of a single run: one file with
// each record once, each coupon without a record listed once, one replacement coupon.
TEST_F(CuponerasTest, UnaConfirmacionPerdidaCorreDeNuevoYDejaLoDeUnaSolaCorrida)
{
    qputenv("KALMEO_UNIDAD_C", "");
    test::FirstCommitsLost perdidas(cn);

    const qint64 b = nuevoLibro("9876123-K", 2025, "GE");
    nuevoCupon(b, "202501", 3, 170000, "GE", QDate(2025, 3, 10));
    const qint64 corto = nuevoLibro("1", 2026, "DE");  // a RUT too short for the bank's record
    nuevoCupon(corto, "202603", 5, 1000, "DE");
    QTemporaryDir dir;
    int avance = 0;
    const ResultadoArchivos r =
        GeneraArchivosBanco(cn, dir.path(), QDateTime(QDate(2026, 12, 15), QTime(19, 30, 5)), [&](int hechos, int) {
            avance = hechos;
        });
    ASSERT_EQ(r.archivos.size(), 1);
    comparaConDorado(r.archivos[0], "cuponeras/2025_GEN.bci");
    EXPECT_EQ(r.registros, 1);
    EXPECT_EQ(avance, 1);
    EXPECT_EQ(r.sinRegistro.size(), 1);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones"), "PE,DE");

    const qint64 pe = nuevoLibro("10987654-2", 2026, "PE");
    const qint64 cupon = nuevoCupon(pe, "202601", 3, 100000, "PE");
    EXPECT_TRUE(CambiaValorCupon(cupon, Pesos(98000), cn).escrito);
    EXPECT_EQ(cupones(pe), "202601 3 100000 DE 1 | 202601 3 98000 GE 0");
    EXPECT_EQ(perdidas.commits(), 4) << "two transactions, each committed at its second run";
}

}  // namespace

namespace {

TEST_F(CuponerasTest, LaGeneracionMasivaCorreUnaVezPorEmpresaYAno)
{
    alumno("20111111-1", "10987654-2");
    detalle("20111111-1", "10987654-2", "esco", 3, 100000, "QRA001", 2026);
    alumno("20333333-3", "9876123-K");
    detalle("20333333-3", "9876123-K", "esco", 3, 90000, "QRA001", 2026);
    const qint64 re = nuevoLibro("9876123-K", 2026, "RE");  // a book being reprinted: no candidate
    nuevoCupon(re, "202601", 3, 90000, "RE");

    ResultadoMasivo r = GeneraCuponerasMasivo("Pre Kinder", 2026, "/x/QRA001_1", cn);
    EXPECT_EQ(r.apoderados, 1);
    // Pre-kinder chosen, yet the books are the school company's, as the program always made them.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', c.rut_apo, d.numero)) FROM fnza_cuponeras c "
                    "JOIN fnza_deta_cupones d ON d.folio_cuponera = c.folio_cuponera WHERE c.esta_fin = 'GE'"),
              "10987654-2 202601");
    EXPECT_EQ(texto("SELECT valor FROM cfg WHERE param = 'GENPK_READY' AND agno = '2026'"), "SI");
    r = GeneraCuponerasMasivo("Pre Kinder", 2026, {}, cn);
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_EQ(r.avisos[0].text, "Este proceso ya fue generado");
    // The school company's lock is its own.
    EXPECT_EQ(GeneraCuponerasMasivo("Colegio", 2026, {}, cn).apoderados, 0);
    EXPECT_EQ(filas("fnza_cuponeras"), 2);
}

// A run whose claim another workstation took over while it was between two guardians stops there,
// saying so: the book it made stays, the company's year is not marked generated, and a later run
// makes the books that were left.
TEST_F(CuponerasTest, LaGeneracionMasivaSeDetieneSiOtroEquipoTomoLaCorrida)
{
    alumno("20111111-1", "10987654-2");
    detalle("20111111-1", "10987654-2", "esco", 3, 100000, "QRA001", 2026);
    alumno("20333333-3", "9876123-K");
    detalle("20333333-3", "9876123-K", "esco", 3, 90000, "QRA001", 2026);
    const auto generados = [&] {
        return texto("SELECT GROUP_CONCAT(rut_apo ORDER BY rut_apo) FROM fnza_cuponeras WHERE esta_fin = 'GE'");
    };
    test::PlazoCortoCorridas corto;
    auto otra = db.openAnother();
    std::unique_ptr<data::CandadoCorrida> ajena;
    const ResultadoMasivo r = GeneraCuponerasMasivo("Colegio", 2026, "/x/QRA001_1", cn, [&](int hecho, int) {
        if (hecho == 1 && !ajena)
            ajena = test::TomaCorridaAjena("gencup_GENVQ_READY_2026", *otra);
    });
    ASSERT_TRUE(ajena);
    EXPECT_EQ(r.apoderados, 2);
    ASSERT_FALSE(r.avisos.isEmpty());
    EXPECT_EQ(r.avisos.last().text, data::CandadoCorrida::perdido());
    EXPECT_EQ(generados(), "10987654-2");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM cfg WHERE param = 'GENVQ_READY' AND valor = 'SI'"), "0");

    const ResultadoMasivo ocupada = GeneraCuponerasMasivo("Colegio", 2026, {}, cn);
    ASSERT_EQ(ocupada.avisos.size(), 1);
    EXPECT_TRUE(ocupada.avisos[0].text.startsWith("Otro equipo está ejecutando este proceso.")) << qPrintable(ocupada.avisos[0].text);
    ajena.reset();
    EXPECT_EQ(GeneraCuponerasMasivo("Colegio", 2026, {}, cn).apoderados, 1);
    EXPECT_EQ(generados(), "10987654-2,9876123-K");
    EXPECT_EQ(texto("SELECT valor FROM cfg WHERE param = 'GENVQ_READY' AND agno = '2026'"), "SI");
}

TEST_F(CuponerasTest, LaVerificacionReemplazaLosLibrosDePrecioErroneo)
{
    alumno("20111111-1", "10987654-2");
    detalle("20111111-1", "10987654-2", "esco", 3, 100000, "QRA001", 2026);
    const qint64 malo = nuevoLibro("10987654-2", 2026, "PE");
    nuevoCupon(malo, "202601", 3, 95000, "PE");
    int preguntas = 0;
    VerificaCuponeras("Colegio", 2026, cn, [&](const QString& p) {
        ++preguntas;
        EXPECT_TRUE(p.startsWith("Hay un total de 1 cuponeras"));
        return true;
    });
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(libro(malo), "QRA001 2026 3 0 DE esco CAJA1");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', valor, estado) ORDER BY folio_cupon) FROM fnza_deta_cupones"),
              "95000 DE,100000 GE");
}

// The verification loses its claim after its first book: it stops before the next one with the
// lost-claim message, keeping the book it made; while the other workstation holds the run it is
// refused, and once that one lets go a later run does the rest.
class VerificacionPerdidaTest : public CuponerasTest {
protected:
    void SetUp() override
    {
        CuponerasTest::SetUp();
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CUP_AGNO_VERIFICA', '2026', '', '')");
        alumno("20111111-1", "10987654-2");
        detalle("20111111-1", "10987654-2", "esco", 3, 100000, "QRA001", 2026);
        alumno("20333333-3", "9876123-K");
        detalle("20333333-3", "9876123-K", "esco", 3, 90000, "QRA001", 2026);
    }
    // "guardian state" of every book, in the order they were made.
    QString libros() { return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', rut_apo, esta_fin) ORDER BY folio_cuponera) FROM fnza_cuponeras"); }

    void pierdeLaCorridaTrasElPrimero(const QString& trasPerder, const QString& alFinal)
    {
        const auto siempre = [](const QString&) { return true; };
        test::PlazoCortoCorridas corto;
        auto otra = db.openAnother();
        std::unique_ptr<data::CandadoCorrida> ajena;
        const ResultadoMasivo r = VerificaCuponeras("Colegio", 2026, cn, siempre, [&](int hecho, int) {
            if (hecho == 1 && !ajena)
                ajena = test::TomaCorridaAjena("vercup_2026", *otra);
        });
        ASSERT_TRUE(ajena);
        ASSERT_FALSE(r.avisos.isEmpty());
        EXPECT_EQ(r.avisos.last().text, data::CandadoCorrida::perdido());
        EXPECT_EQ(libros(), trasPerder);

        const ResultadoMasivo ocupada = VerificaCuponeras("Colegio", 2026, cn, siempre);
        ASSERT_EQ(ocupada.avisos.size(), 2);
        EXPECT_TRUE(ocupada.avisos[1].text.startsWith("Otro equipo está ejecutando este proceso."))
            << qPrintable(ocupada.avisos[1].text);
        EXPECT_EQ(libros(), trasPerder);

        ajena.reset();
        const ResultadoMasivo resto = VerificaCuponeras("Colegio", 2026, cn, siempre);
        for (const auto& aviso : resto.avisos)
            EXPECT_NE(aviso.text, data::CandadoCorrida::perdido());
        EXPECT_EQ(libros(), alFinal);
    }
};

TEST_F(VerificacionPerdidaTest, AlCrearLosLibrosQueFaltan)
{
    pierdeLaCorridaTrasElPrimero("10987654-2 GE", "10987654-2 GE,9876123-K GE");
}

TEST_F(VerificacionPerdidaTest, AlReemplazarLosLibrosDePrecioErroneo)
{
    nuevoCupon(nuevoLibro("10987654-2", 2026, "PE"), "202601", 3, 95000, "PE");
    nuevoCupon(nuevoLibro("9876123-K", 2026, "PE"), "202602", 3, 85000, "PE");
    pierdeLaCorridaTrasElPrimero("10987654-2 DE,9876123-K PE,10987654-2 GE",
                                 "10987654-2 DE,9876123-K DE,10987654-2 GE,9876123-K GE");
}

}  // namespace

namespace {

TEST(CuponerasDemo, LaFamiliaDeCuponesDeLaDemostracion)
{
    test::TestDatabase db;
    db.loadDemoData({"common", "catalogs", "finanzas", "finanzas_cuponeras"});
    platform::Connection& cn = db.connection();
    common::LoginState previo = common::loginState();
    common::loginState().UsuarioActual = "ADMIN";
    // The book at the bank: a paid coupon, one whose value is wrong, and May unpaid.
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(d.estado ORDER BY d.mes) FROM fnza_deta_cupones d JOIN fnza_cuponeras c "
                        "ON c.folio_cuponera = d.folio_cuponera WHERE c.rut_apo = '13579248-9'")
                  .toString(),
              "PA,ME,PE");
    // May is owed: the debtor file names the family, with the commune given to guardians without one.
    QTemporaryDir dir;
    const ResultadoArchivos r = GeneraCobranza(2026, 5, true, cn, dir.path(), QDate(2026, 6, 20));
    ASSERT_EQ(r.registros, 1);
    QFile f(r.archivos[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList campos = platform::fromCp1252(f.readAll()).split('\t');
    EXPECT_EQ(campos[0], "013579248-9");
    EXPECT_EQ(campos[2], "8820");
    EXPECT_EQ(campos[4], "190000");
    common::loginState() = previo;
}

}  // namespace

namespace {

TEST_F(CuponerasTest, UnApoderadoSusCuponesSegunLoPagadoDeCadaMes)
{
    alumno("20111111-1", "10987654-2");
    struct Caso {
        int mes;
        qint64 abono;
        QString antes, despues;
    };
    const Caso casos[] = {
        {3, 100000, "PE", "PA"},  // paid in full
        {4, 40000, "PE", "PD"},   // in part
        {5, 0, "PA", "PE"},       // nothing
        {6, 120000, "PE", "PE"},  // overpaid: left as it was
        {7, 100000, "ME", "PA"},  // a wrong-value coupon can still be found paid
    };
    const qint64 folio = nuevoLibro("10987654-2", 2026, "PE");
    for (const Caso& c : casos) {
        abona(detalle("20111111-1", "10987654-2", "esco", c.mes, 100000, "QRA001", 2026), c.abono);
        nuevoCupon(folio, "2026" + QString::number(c.mes), c.mes, 100000, c.antes);
    }
    // Of two live coupons of a month only the newest changes.
    const qint64 viejo = nuevoCupon(folio, "20268", 8, 100000, "PE");
    abona(detalle("20111111-1", "10987654-2", "esco", 8, 100000, "QRA001", 2026), 100000);
    nuevoCupon(folio, "20268", 8, 100000, "PE");
    actualiza_cuponeras_detalle("10987654-2", cn);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones"), "PA,PD,PE,PE,PA,PE,PA");
    EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {viejo}), "PE");
    EXPECT_EQ(texto("SELECT esta_fin FROM fnza_cuponeras"), "PE");

    // A book not yet at the bank keeps its state though none of its coupons is pending or paid.
    const qint64 nuevo = nuevoLibro("10987654-2", 2025, "GE");
    nuevoCupon(nuevo, "202501", 3, 1000, "GE");
    actualiza_cuponeras_detalle("10987654-2", cn);
    EXPECT_EQ(texto("SELECT esta_fin FROM fnza_cuponeras WHERE folio_cuponera = ?", {nuevo}), "GE");
}

TEST_F(CuponerasTest, LaCuotaDeMatriculaSeCompletaOSeReemplazaSegunElSaldo)
{
    alumno("20111111-1", "10987654-2", 2026, "NO");
    const Folio ct00 = detalle("20111111-1", "10987654-2", "ct00", 2, 200000, "QRA001", 2026);
    ASSERT_TRUE(GeneraCuponera00("10987654-2", 2026, false, cn).escrito);
    const qint64 primero = numero("SELECT MAX(folio_cuponera) FROM fnza_cuponeras");
    cn.execute("UPDATE fnza_deta_cupones SET estado = 'PE'");
    cn.execute("UPDATE fnza_cuponeras SET esta_fin = 'PE'");

    // The fee grew: a second coupon for the difference, due 5 March.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota = 230000 WHERE folio_dtll = ?", {ct00});
    ASSERT_TRUE(GeneraCuponera00("10987654-2", 2026, false, cn).escrito);
    EXPECT_EQ(cupones(primero), "202600 2 200000 PE 0 | 202600 2 30000 GE 0");
    EXPECT_EQ(libro(primero).section(' ', 3, 3), "2");

    // A reprint pending on the oversized book: the guardian is left as is, listed, no second live book.
    abona(ct00, 50000);
    cn.execute("UPDATE fnza_deta_cupones SET estado = 'RE'");
    const ResultadoMasivo m = GeneraCuotas00("Colegio", 2026, cn);
    ASSERT_EQ(m.omitidos.size(), 1);
    EXPECT_EQ(filas("fnza_cuponeras"), 1);

    // Without the reprint the old book goes and a new one carries the balance.
    cn.execute("UPDATE fnza_deta_cupones SET estado = 'PE'");
    const ResultadoCuponera r = GeneraCuponera00("10987654-2", 2026, false, cn);
    EXPECT_TRUE(r.escrito);
    EXPECT_EQ(libro(primero).section(' ', 4, 4), "DE");
    EXPECT_EQ(cupones(r.folioCuponera), "202600 2 180000 GE 0");
}

}  // namespace
