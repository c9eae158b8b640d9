/*
 * Exercises the removal, annulment and modification of coupons, first as plain functions and then
 * as whole actions on a database and a temporary folder. The plain tests compare the records with
 * golden files and try the limits of the input. The fixture inserts a book of coupons and keeps
 * the same rows in ctx as the window's grid, which the tests pass to EjecutaAccionCupon; they then
 * read back coupon states, log and files. The grid is a snapshot, so a test that changes the table
 * by hand must also change ctx, unless the mismatch is what it tests.
 */
#include "finance/coupons/man_cupon.h"

#include "data/cuponeras.h"
#include "finance/finanzas_fixture.h"
#include "finance/shared/error_finanzas.h"
#include "platform/cp1252.h"
#include "platform/text_file.h"
#include "testkit/source_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <future>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

// A file that can't be opened gives a marker text instead of empty bytes, so a file that was never
// written is not taken for an empty one.
QByteArray bytesManCupon(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

// The text after the last CR LF is an empty piece, which removeLast drops: "a", CR LF, "b", CR LF
// gives two lines. A missing file gives an empty list, as its marker is the only piece.
QStringList lineasManCupon(const QString& ruta)
{
    QStringList r = platform::fromCp1252(bytesManCupon(ruta)).split("\r\n");
    r.removeLast();
    return r;
}

// The amount is fixed at 150000 and the state doubles as its own description. The default book
// number serves the tests that use no database.
FilaCuponGrilla filaGrilla(qint64 folio, const QString& numero, const QString& mes, const QDate& vcto,
                           const QString& estado, int ubicacion, int numMes, qint64 cuponera = 1)
{
    FilaCuponGrilla f;
    f.folioCupon = folio;
    f.numero = numero;
    f.nombreMes = mes;
    f.vencimiento = vcto;
    f.valor = Pesos(150000);
    f.estado = estado;
    f.descEstado = estado;
    f.folioCuponera = cuponera;
    f.ubicacion = ubicacion;
    f.mes = numMes;
    return f;
}

// The case of tests/golden/mantencion_cupon/entrada.txt.
ContextoCupon contextoDorado(ModoCupon modo)
{
    ContextoCupon c;
    c.modo = modo;
    c.convenio = "123";
    c.nombreColegio = "Colegio Brisa";
    c.cuentaCorriente = "12345678";
    c.rutApo = "12345678-K";
    c.nombreApo = "Ñuñez Pérez Juana María";
    c.arancelBase = Pesos(150000);
    c.filas = {filaGrilla(1, "2026030001", "MARZO", {2026, 3, 10}, "PE", 1, 3),
               filaGrilla(2, "2026030002", "ABRIL", {2026, 4, 10}, "NU", 2, 4),
               filaGrilla(3, "2026030003", "MAYO", {2026, 5, 10}, "PE", 3, 5)};
    return c;
}

QString goldenManCupon(const char* nombre)
{
    return kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/mantencion_cupon/") + QLatin1String(nombre);
}

TEST(MantencionCupon, LosRegistrosDeEliminacionYModificacionSonExactos)
{
    const ContextoCupon c = contextoDorado(ModoCupon::Modificar);
    const QList<FilaCuponGrilla> tratados = CuponesTratados(c);
    ASSERT_EQ(tratados.size(), 2) << "the annulled coupon is not listed";
    QTemporaryDir dir;
    platform::writeTextFile(dir.filePath("e.bci"), {TxtElimin(c, tratados)});
    platform::writeTextFile(dir.filePath("m.bci"), TxtGenerac(c, tratados, {Pesos(45000), 5, 12}));
    // Bytes are compared, not decoded text, so the code page and the line ends must match the
    // golden file too.
    EXPECT_EQ(bytesManCupon(dir.filePath("e.bci")), bytesManCupon(goldenManCupon("eliminacion.bci")));
    EXPECT_EQ(bytesManCupon(dir.filePath("m.bci")), bytesManCupon(goldenManCupon("modificacion.bci")));
}

TEST(MantencionCupon, LosNuevosDatosSeRevisanAntesDeModificar)
{
    struct Caso {
        const char* monto;
        int dia;
        const char* meses;
        qint64 esperado;  // 0: refused
    };
    // The limits on both sides: months 1 and 12 pass while 0 and 13 are refused, and day 28 passes
    // while 0 is refused. A space inside the amount is dropped, so "45 000" reads as 45000, but a
    // decimal comma, an empty text or a zero amount is refused.
    const Caso casos[] = {
        {"45000", 5, "1", 45000}, {"45 000", 5, "1", 45000}, {"45000", 28, "12", 45000}, {"45000", 5, "13", 0},
        {"45000", 5, "0", 0},     {"0", 5, "1", 0},          {"45000", 0, "1", 0},       {"", 5, "1", 0},
        {"45,5", 5, "1", 0},      {"45000", 5, "", 0},
    };
    for (const Caso& c : casos) {
        const auto v = ValidaNuevosDatosCupon({c.monto, c.dia, c.meses});
        // A refusal has no value and is mapped to 0, which can't be confused with an accepted
        // amount because zero is itself refused.
        EXPECT_EQ(v ? v->monto.valor() : 0, c.esperado) << c.monto << " dia " << c.dia << " meses " << c.meses;
    }
}

TEST(MantencionCupon, UnValorMasAnchoQueSuCampoRechazaLaAccionNombrandolo)
{
    ContextoCupon c = contextoDorado(ModoCupon::Eliminar);
    c.cuentaCorriente = "123456789012";
    try {
        TxtElimin(c, CuponesTratados(c));
        FAIL() << "a removal record with a shifted account";
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.es(errores::kCampoExcedido));
        EXPECT_TRUE(e.descripcion().contains("cuenta corriente")) << e.descripcion().toStdString();
    }
    // The context is built afresh because the long account left in it could cause the refusal by
    // itself. Here the amount has ten digits, one more than the nine that go before the three
    // decimals.
    c = contextoDorado(ModoCupon::Modificar);
    EXPECT_THROW(TxtGenerac(c, CuponesTratados(c), {Pesos(1'000'000'000), 5, 1}), ErrorFinanzas)
        << "an amount of twelve digits with its decimals";
}

// A book of guardian 12345678-K with five coupons: March to July, April removed and June annulled.
class ManCuponTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        data::FilaCuponera libro;
        libro.colegio = "QRB001";
        libro.rutApo = "12345678-K";
        libro.agno = 2026;
        libro.mes1 = 3;
        libro.estado = "PE";
        // The book goes in before its coupons because each of them carries the number returned
        // here.
        cuponera = data::InsertaCuponera(libro, cn);
        const char* meses[] = {"MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO"};
        const char* estados[] = {"PE", "EL", "PE", "NU", "PE"};
        // Number, month, due date and position all follow from i: for i = 2 they are 2026030003,
        // May, 2026-05-10 and 3. Tests rely on this when they name a coupon by its index.
        for (int i = 0; i < 5; ++i) {
            data::FilaCupon d;
            d.numero = QStringLiteral("20260300%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            d.mes = i + 3;
            d.vcto = QDate(2026, i + 3, 10);
            d.valor = 150000;
            d.estado = estados[i];
            d.ubicacion = i + 1;
            d.folioCuponera = cuponera;
            // A user other than the one who runs the action, so that replacements can be told from
            // the original rows by their CAJA1.
            d.login = "OTRO";
            const qint64 folio = data::InsertaCuponDeta(d, cn);
            // The grid row takes the folio the database gave, since the action finds its coupons
            // by it.
            ctx.filas << filaGrilla(folio, d.numero, meses[i], d.vcto, d.estado, i + 1, d.mes, cuponera);
        }
        ctx.convenio = "123";
        ctx.nombreColegio = "Colegio Brisa";
        ctx.cuentaCorriente = "12345678";
        ctx.rutApo = "12345678-K";
        ctx.nombreApo = "Ñuñez Pérez Juana María";
        ctx.arancelBase = Pesos(150000);
        ASSERT_TRUE(dir.isValid());
    }

    ResultadoAccionCupon accion(ModoCupon modo, const QString& archivo, NuevosDatosCupon nuevos = {})
    {
        // The mode stays in ctx after the call. The file name is taken inside the temporary
        // folder, and the date is the fixed hoy, which the name of the day's removal file depends
        // on.
        ctx.modo = modo;
        return EjecutaAccionCupon(ctx, nuevos, dir.filePath(archivo), hoy, cn);
    }
    // "estado" of each coupon of the book, in folio order.
    QString estados()
    {
        // The book starts as "PE EL PE NU PE". Replacements are new rows with higher folios, so
        // they appear after the five originals.
        return texto("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon SEPARATOR ' ') FROM fnza_deta_cupones "
                     "WHERE folio_cuponera = ?",
                     {cuponera});
    }
    QString bitacora()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(cod_operacion, folio_cupon) ORDER BY id SEPARATOR ' ') "
                     "FROM fnza_log_cuponeras");
    }
    QString eliminacion() { return dir.filePath("elimina_cupones_20260415.bci"); }
    // Indexes the grid, not the table: once a row is taken out of ctx.filas, the later indexes
    // move down by one.
    qint64 folio(int i) const { return ctx.filas[i].folioCupon; }

    qint64 cuponera = 0;
    ContextoCupon ctx;
    QTemporaryDir dir;
    const QDate hoy{2026, 4, 15};
};

TEST_F(ManCuponTest, EliminarYAnularTratanSoloLosCuponesListadosYDosEliminacionesDelDiaVanAlMismoArchivo)
{
    ResultadoAccionCupon r = accion(ModoCupon::Eliminar, "elimina_cupones_20260415.bci");
    ASSERT_TRUE(r.falla.isEmpty()) << r.falla.toStdString();
    EXPECT_EQ(r.cupones, 3);
    EXPECT_EQ(estados(), "EL EL EL NU EL") << "the annulled coupon stays annulled";
    EXPECT_EQ(bitacora(), QStringLiteral("ELI%1 ELI%2 ELI%3").arg(folio(0)).arg(folio(2)).arg(folio(4)));
    const QString esperada = QStringLiteral("000912345678 0012345678 K 026030001  ") +
                             QStringLiteral("026030005 ").leftJustified(42, ' ');
    EXPECT_EQ(lineasManCupon(eliminacion()), QStringList{esperada}) << "the first and the last listed coupon";

    // Nothing left to list: the second action refuses and writes nothing.
    EXPECT_FALSE(accion(ModoCupon::Eliminar, "x.bci").falla.isEmpty());
    EXPECT_EQ(lineasManCupon(eliminacion()).size(), 1);

    // An annulment the same day, with the file already there in capitals: it is appended to.
    ASSERT_TRUE(QFile::rename(eliminacion(), dir.filePath("ELIMINA_CUPONES_20260415.BCI")));
    // Table and grid are brought into step: May is pending again in both, and the other three
    // become EL in the grid, as the removal left them in the table. Only May can then be annulled.
    cn.execute("UPDATE fnza_deta_cupones SET estado = 'PE' WHERE folio_cupon = ?", {folio(2)});
    ctx.filas[2].estado = "PE";
    for (int i : {0, 1, 4})
        ctx.filas[i].estado = "EL";
    r = accion(ModoCupon::Anular, "elimina_cupones");
    ASSERT_TRUE(r.falla.isEmpty()) << r.falla.toStdString();
    EXPECT_EQ(estados(), "EL EL NU NU EL") << "the removed coupons are not annulled";
    const QStringList ahora = lineasManCupon(dir.filePath("ELIMINA_CUPONES_20260415.BCI"));
    ASSERT_EQ(ahora.size(), 2);
    // The first 26 characters hold the account and the guardian's RUT, so the rest is the coupon
    // range. With one coupon treated, its number is both the first and the last.
    EXPECT_EQ(ahora[1].mid(26), QStringLiteral("026030003  ") + QStringLiteral("026030003 ").leftJustified(42, ' '));
    EXPECT_FALSE(QFile::exists(eliminacion())) << "no second file in lower case";
}

TEST_F(ManCuponTest, ModificarReemplazaLosListadosYEscribeCabeceraYDetalleSegunElArchivo)
{
    const NuevosDatosCupon nuevos{"45000", 5, "12"};
    ResultadoAccionCupon r = accion(ModoCupon::Modificar, "nuevo.bci", nuevos);
    ASSERT_TRUE(r.falla.isEmpty()) << r.falla.toStdString();
    EXPECT_EQ(estados(), "EL EL EL NU EL PE PE PE");
    // A replacement keeps the number, month and position of its original; the due day moves from
    // 10 to 5, the amount from 150000 to 45000, and the user becomes CAJA1.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', numero, mes, vcto, valor, ubicacion, loginusuario) "
                    "ORDER BY folio_cupon SEPARATOR '|') FROM fnza_deta_cupones WHERE estado = 'PE'"),
              "2026030001 3 2026-03-05 45000 1 CAJA1|2026030003 5 2026-05-05 45000 3 CAJA1|"
              "2026030005 7 2026-07-05 45000 5 CAJA1");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_log_cuponeras WHERE cod_operacion = 'GEN'"), 3);
    const QStringList mod = lineasManCupon(dir.filePath("nuevo.bci"));
    ASSERT_EQ(mod.size(), 2) << "header and detail; the removal record is in its own file";
    EXPECT_EQ(lineasManCupon(eliminacion()).size(), 1);
    EXPECT_EQ(mod[0].mid(46, 2), "03");
    // 45000 is written as nine digits, 000045000, followed by three decimals.
    EXPECT_EQ(mod[1].mid(32, 12), "000045000000");

    // Into a file that begins with the same header: header and detail again.
    cn.execute("UPDATE fnza_deta_cupones SET estado = 'PE' WHERE folio_cupon IN (?, ?, ?)",
               {folio(0), folio(2), folio(4)});
    // Deleting the rows above the last original folio removes the replacements, so the table
    // agrees with the unchanged grid again. The files stay, which lets the next action append to
    // nuevo.bci.
    cn.execute("DELETE FROM fnza_deta_cupones WHERE folio_cupon > ?", {folio(4)});
    r = accion(ModoCupon::Modificar, "nuevo.bci", nuevos);
    ASSERT_TRUE(r.falla.isEmpty()) << r.falla.toStdString();
    const QStringList otra = lineasManCupon(dir.filePath("nuevo.bci"));
    ASSERT_EQ(otra.size(), 4);
    EXPECT_EQ(otra[2], otra[0]);

    // A file that begins with another line is refused: nothing written, nothing moved.
    cn.execute("UPDATE fnza_deta_cupones SET estado = 'PE' WHERE folio_cupon IN (?, ?, ?)",
               {folio(0), folio(2), folio(4)});
    platform::writeTextFile(dir.filePath("ajeno.bci"), {"1CONV BCI 999 OTRO"});
    // Taken just before the action, because a modification also writes to the day's removal file:
    // refusing the chosen file must leave that one untouched as well.
    const QByteArray antes = bytesManCupon(eliminacion());
    const qint64 cupones = filas("fnza_deta_cupones");
    r = accion(ModoCupon::Modificar, "ajeno.bci", nuevos);
    EXPECT_FALSE(r.falla.isEmpty());
    EXPECT_EQ(bytesManCupon(eliminacion()), antes);
    EXPECT_EQ(lineasManCupon(dir.filePath("ajeno.bci")), QStringList{"1CONV BCI 999 OTRO"});
    EXPECT_EQ(filas("fnza_deta_cupones"), cupones);
    EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cupon = ?", {folio(0)}), "PE");
}

// A replacement would put back into collection a month that has nothing left to pay (paid at the desk
// while the window was open on its coupon): the modification is refused, naming the coupon, and
// nothing is written. A month still owed, or a coupon of no month row, is replaced as before.
TEST_F(ManCuponTest, ModificarNoDevuelveALaCobranzaUnMesSinDeuda)
{
    // March has 40000 paid of 150000 and still owes 110000, May is paid in full, and July gets no
    // row at all. May alone must cause the refusal.
    for (int mes : {3, 5})
        cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens, abono_mens, estado_mens) "
                   "VALUES ('12345678-K', 'QRB001', ?, 2026, 150000, ?, ?)",
                   {mes, mes == 5 ? 150000 : 40000, QString::fromLatin1(mes == 5 ? "clda" : "abon")});
    const NuevosDatosCupon nuevos{"45000", 5, "12"};
    const QString antes = estados();
    const ResultadoAccionCupon r = accion(ModoCupon::Modificar, "nuevo.bci", nuevos);
    EXPECT_EQ(r.falla.toStdString(), "El cupón 2026030003 (MAYO) no se puede reemplazar: la mensualidad de ese mes ya "
                                     "no tiene nada que pagar, y su cupón sale de la cobranza. No se trató ningún cupón.");
    EXPECT_EQ(estados(), antes);
    EXPECT_FALSE(QFile::exists(dir.filePath("nuevo.bci")));
    EXPECT_EQ(filas("fnza_log_cuponeras"), 0);

    // Without May in the grid, the same request goes through for March and July.
    ctx.filas.removeAt(2);
    const ResultadoAccionCupon otra = accion(ModoCupon::Modificar, "nuevo.bci", nuevos);
    ASSERT_TRUE(otra.falla.isEmpty()) << otra.falla.toStdString();
    EXPECT_EQ(otra.cupones, 2);
}

// Each statement of the action failing in turn leaves the coupons, the log and the files as they
// were, and no temporary file behind.
TEST_F(ManCuponTest, UnaFallaEnCualquierSentenciaDejaFilasYArchivosComoEstaban)
{
    platform::writeTextFile(eliminacion(), {"registro anterior"});
    const struct {
        const char* disparador;
    } casos[] = {
        {"BEFORE UPDATE ON fnza_deta_cupones"},
        {"BEFORE INSERT ON fnza_log_cuponeras"},
        {"BEFORE INSERT ON fnza_deta_cupones"},
    };
    const QString estadosAntes = estados();
    for (const auto& c : casos) {
        cn.execute(QStringLiteral("CREATE TRIGGER man_cupon_falla %1 FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'")
                       .arg(QLatin1String(c.disparador)));
        // A database error leaves the action as an exception, unlike a refusal, which comes back
        // in falla.
        EXPECT_THROW(accion(ModoCupon::Modificar, "nuevo.bci", {"45000", 5, "1"}), platform::DbError) << c.disparador;
        // The trigger has the same name in each round, so it must go before the next one is
        // created.
        cn.execute("DROP TRIGGER man_cupon_falla");
        EXPECT_EQ(estados(), estadosAntes) << c.disparador;
        EXPECT_EQ(filas("fnza_log_cuponeras"), 0) << c.disparador;
        EXPECT_EQ(lineasManCupon(eliminacion()), QStringList{"registro anterior"}) << c.disparador;
        EXPECT_FALSE(QFile::exists(dir.filePath("nuevo.bci"))) << c.disparador;
        // The one file left is the removal file written at the start.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << c.disparador;
    }
}

TEST_F(ManCuponTest, UnCuponEliminadoEnOtroEquipoDetieneLaAccion)
{
    auto otro = db.openAnother();
    // The change is made through another connection while the grid still shows the coupon as PE.
    // One stale row stops the whole action, so March and July stay pending too.
    otro->execute("UPDATE fnza_deta_cupones SET estado = 'NU' WHERE folio_cupon = ?", {folio(2)});
    const ResultadoAccionCupon r = accion(ModoCupon::Eliminar, "elimina_cupones_20260415.bci");
    EXPECT_TRUE(r.falla.contains("2026030003")) << r.falla.toStdString();
    EXPECT_EQ(estados(), "PE EL NU NU PE");
    EXPECT_FALSE(QFile::exists(eliminacion()));
}

// Two administrators remove a coupon each into the same folder the same day, the second while the
// first has read the day's file and not yet put its own in place: both records end in the file.
TEST_F(ManCuponTest, DosEliminacionesALaVezDejanAmbosRegistrosEnElArchivoDelDia)
{
    platform::writeTextFile(eliminacion(), {"registro anterior"});
    // Separate copies, so the two threads share no context; the second also has its own
    // connection.
    ContextoCupon primera = ctx, segunda = ctx;
    primera.modo = segunda.modo = ModoCupon::Eliminar;
    primera.filas = {ctx.filas[0]};
    segunda.filas = {ctx.filas[4]};
    auto otra = db.openAnother();
    // Declared outside the callback because a future from std::async waits for its task when
    // destroyed. Inside it, the callback could not return until the second action ended, and if
    // that one were waiting for the first action's file, neither would finish.
    std::future<ResultadoAccionCupon> otroEquipo;
    const ResultadoAccionCupon r = EjecutaAccionCupon(primera, {}, eliminacion(), hoy, cn, [&] {
        otroEquipo = std::async(std::launch::async, [&] { return EjecutaAccionCupon(segunda, {}, eliminacion(), hoy, *otra); });
        // The other workstation either ends its action here or waits for this one's file.
        otroEquipo.wait_for(std::chrono::seconds(3));
    });
    // An invalid future means the callback was never called, and get() must not be used on it.
    ASSERT_TRUE(otroEquipo.valid());
    const ResultadoAccionCupon r2 = otroEquipo.get();
    EXPECT_TRUE(r.falla.isEmpty()) << r.falla.toStdString();
    EXPECT_TRUE(r2.falla.isEmpty()) << r2.falla.toStdString();
    EXPECT_EQ(estados(), "EL EL PE NU EL");
    const QStringList lineas = lineasManCupon(eliminacion());
    ASSERT_EQ(lineas.size(), 3) << lineas.join(" | ").toStdString();
    EXPECT_EQ(lineas[0], "registro anterior");
    EXPECT_EQ(lineas[1].mid(26, 10), "026030001 ") << "the first action's record";
    EXPECT_EQ(lineas[2].mid(26, 10), "026030005 ") << "the second action's, after it";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"elimina_cupones_20260415.bci"})
        << "no temporary file left";
}

}  // namespace
