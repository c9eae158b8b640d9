/*
 * Loads a coupon book into a window context, then hands that context to the action that writes the
 * order file. Loading and acting are kept as separate steps so that a bank payment can be booked
 * between them. Books and coupons are drawn from the caller's generator, so the same seed over the
 * same data gives the same picks. The seeding has to come first, since without books of the year
 * the load finds nothing to act on. Refusals and notices go to the dialogs, and the caller gets
 * only a bool.
 */
#include "jornada/cupones_jornada.h"

#include "finance/coupons/archivos_cuponeras.h"
#include "finance/coupons/cupon00_postulantes.h"
#include "platform/ui/dialogs.h"

#include <QDir>

#include <algorithm>
#include <optional>

namespace kalmeo::test {

using platform::Connection;

namespace {

void muestraCuponesJornada(const QList<platform::MessageRequest>& avisos)
{
    for (const platform::MessageRequest& m : avisos)
        platform::dialogs().message(m);
}

}  // namespace

// Run it after the year's families and fees are loaded: the books come from apo_x_alu and the
// coupons from the unpaid rows of fnza_mensualidad. Only the settings are checked for being there
// already, so call it once for a year.
void SiembraCuponesJornada(Connection& cn, int agno)
{
    // A setting that exists under any year is kept as it is, because the check looks at param
    // alone. DUAL supplies the single row that the WHERE lets through or drops.
    for (const auto& [param, valor] : {std::pair{"CodConvBCIVQ", "7301"}, std::pair{"CtaCteVQ", "63000123"}})
        cn.execute(QStringLiteral("INSERT INTO cfg (param, valor, descripcion, agno) SELECT ?, ?, '', '' FROM DUAL "
                                  "WHERE NOT EXISTS (SELECT 1 FROM cfg WHERE param = ?)"),
                   {QString::fromLatin1(param), QString::fromLatin1(valor), QString::fromLatin1(param)});
    // CODVQ is read, not seeded, so it must already be in cfg. With rows for several years the
    // earliest one wins.
    const QString colegio = cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CODVQ' ORDER BY agno LIMIT 1"))
                                .toString()
                                .trimmed();
    // GROUP BY gives one book to a guardian with several students: three rows of the same rut_apo
    // make one book.
    cn.execute(QStringLiteral("INSERT INTO fnza_cuponeras (colegio, rut_apo, agno, mes_1, banco, can_cupon, esta_fin, "
                              "loginusuario, concepto, fecha_gen) SELECT ?, rut_apo, ?, 3, '16', 10, 'EN', 'SIEMBRA', "
                              "'esco', ? FROM apo_x_alu WHERE agno = ? GROUP BY rut_apo ORDER BY rut_apo"),
               {colegio, agno, QDate(agno, 2, 15), agno});
    // The number is the folio padded to eight digits plus the month in two: folio 123 in March
    // gives 0000012303. The due date counts from January 1, so month 3 adds two months and nine
    // days and falls on March 10. The position runs from 1 in March to 10 in December, and a month
    // already paid leaves a gap in it. The join on fnza_mensualidad is what drops the paid months,
    // so a book can hold fewer than ten coupons.
    cn.execute(QStringLiteral(
                   "INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, "
                   "loginusuario) SELECT CONCAT(LPAD(c.folio_cuponera, 8, '0'), LPAD(m.mes, 2, '0')), m.mes, "
                   "MAKEDATE(?, 1) + INTERVAL (m.mes - 1) MONTH + INTERVAL 9 DAY, 150000, 'PE', m.mes - 2, "
                   "c.folio_cuponera, 'SIEMBRA' FROM fnza_cuponeras c JOIN (SELECT 3 mes UNION ALL SELECT 4 UNION ALL "
                   "SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL "
                   "SELECT 10 UNION ALL SELECT 11 UNION ALL SELECT 12) m JOIN fnza_mensualidad f ON f.run_apo = "
                   "c.rut_apo AND f.agno = c.agno AND f.mes = m.mes AND f.colegio6 = LEFT(c.colegio, 6) "
                   "AND f.monto_mens > f.abono_mens WHERE c.agno = ? ORDER BY c.folio_cuponera, m.mes"),
               {agno, agno});
}

namespace {

// The book window's picture of a book of the year (the guardian's, or a random one when `rutApo` is
// empty) and one to three consecutive open coupons of it, from the month `desdeMes` on when given: the
// coupons a person acts on, neither removed nor annulled nor paid. Nullopt, said, when there is none.
std::optional<finance::ContextoCupon> cargaVentanaCupones(finance::ModoCupon modo, int agno, const QString& rutApo,
                                                          int desdeMes, QRandomGenerator& azar, Connection& cn)
{
    // Zero stands for no book found in both branches below.
    qint64 folio = 0;
    if (rutApo.isEmpty()) {
        const qint64 libros =
            cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_cuponeras WHERE agno = ?"), {agno}).toLongLong();
        // The offset is drawn from 0 to libros - 1, so with 5 books it is 0 to 4 and each book has
        // the same chance.
        if (libros > 0)
            folio = cn.scalar(QStringLiteral("SELECT folio_cuponera FROM fnza_cuponeras WHERE agno = ? "
                                             "ORDER BY folio_cuponera LIMIT 1 OFFSET ?"),
                              {agno, static_cast<qint64>(azar.bounded(static_cast<quint32>(libros)))})
                        .toLongLong();
    } else {
        folio = cn.scalar(QStringLiteral("SELECT folio_cuponera FROM fnza_cuponeras WHERE agno = ? AND rut_apo = ? "
                                         "ORDER BY folio_cuponera LIMIT 1"),
                          {agno, rutApo})
                    .toLongLong();
    }
    if (folio == 0) {
        platform::dialogs().message({QStringLiteral("Sin cuponeras"), {}, platform::Icon::Information});
        return std::nullopt;
    }
    // The coupons in the grid, a run of rows chosen.
    const platform::RecordSet grilla = cn.query(QStringLiteral("SELECT folio_cupon, estado, mes FROM fnza_deta_cupones "
                                                               "WHERE folio_cuponera = ? ORDER BY ubicacion, folio_cupon"),
                                                {folio});
    QList<qint64> abiertos;
    // An index into abiertos, not into the grid, and -1 until a start is found. The two differ as
    // soon as a closed coupon is skipped.
    int desde = -1;
    for (qsizetype i = 0; i < grilla.recordCount(); ++i) {
        const QString e = grilla.at(i, 1).toString().trimmed().toUpper();
        if (e == QLatin1String("EL") || e == QLatin1String("NU") || e == QLatin1String("PA") || e == QLatin1String("PD"))
            continue;
        // Taken before the coupon is appended, so the current size is the index it is about to
        // get. With a paid March and open April and May, asking from month 5 gives 1, although May
        // is row 2 of the grid.
        if (desde < 0 && desdeMes > 0 && grilla.at(i, 2).toInt() >= desdeMes)
            desde = static_cast<int>(abiertos.size());
        abiertos << grilla.at(i, 0).toLongLong();
    }
    // A book with open coupons is still refused when all of them fall before desdeMes.
    if (abiertos.isEmpty() || (desdeMes > 0 && desde < 0)) {
        platform::dialogs().message({QStringLiteral("La cuponera no tiene cupones por cobrar"), {}, platform::Icon::Information});
        return std::nullopt;
    }
    // Reached with -1 only when no month was asked for, since the check above has turned back the
    // other case.
    if (desde < 0)
        desde = static_cast<int>(azar.bounded(static_cast<quint32>(abiertos.size())));
    // The run is cut at the end of the list: with 4 open coupons, a start at 3 and a draw of 3,
    // one coupon is taken. As desde is below the size, at least one always is.
    const int cuantos = std::min(static_cast<int>(abiertos.size()) - desde, 1 + static_cast<int>(azar.bounded(3)));
    return finance::LeeContextoCupon(modo, folio, abiertos.mid(desde, cuantos), cn);
}

// The window's action on the coupons it shows, as its button runs it.
bool actuaVentanaCupones(const finance::ContextoCupon& ctx, const QDate& hoy, const QString& carpeta, Connection& cn)
{
    using namespace kalmeo::finance;
    QDir().mkpath(carpeta);
    // Each modification goes to a new file the cashier names: one file holds one header's coupons.
    static int modificaciones = 0;
    // The counter is raised before use, so the first name ends in 1. It belongs to the process and
    // not to the folder, so numbers go on across calls with different folders and start over in a
    // new process.
    const QString archivo = ctx.modo == ModoCupon::Modificar
                                ? QStringLiteral("nuevos_cupones_%1.bci").arg(++modificaciones)
                                : NombrePropuestoCupon(ctx.modo, hoy);
    // Passed in every mode, not just for a modification.
    const NuevosDatosCupon nuevos{QStringLiteral("45000"), 5, QStringLiteral("1")};
    const ResultadoAccionCupon r = EjecutaAccionCupon(ctx, nuevos, QDir(carpeta).filePath(archivo), hoy, cn);
    if (!r.falla.isEmpty()) {
        platform::dialogs().message({r.falla, QStringLiteral("Atención"), platform::Icon::Warning});
        return false;
    }
    // An action that reports no failure but touched no coupon counts as not done, and no message
    // is shown for it here.
    return r.cupones > 0;
}

}  // namespace

bool AccionCuponJornada(finance::ModoCupon modo, int agno, const QDate& hoy, const QString& carpeta,
                        QRandomGenerator& azar, Connection& cn)
{
    // The empty guardian asks for a random book and month 0 for a random start among its open
    // coupons.
    const std::optional<finance::ContextoCupon> ctx = cargaVentanaCupones(modo, agno, {}, 0, azar, cn);
    return ctx && actuaVentanaCupones(*ctx, hoy, carpeta, cn);
}

bool AccionCuponJuntoAlMasivoJornada(finance::ModoCupon modo, const QString& rutApo, int mes, int agno, const QDate& hoy,
                                     const QString& carpeta, QRandomGenerator& azar, Connection& cn,
                                     const std::function<bool(const std::function<void()>&)>& masivo)
{
    // An even draw decides which desk gets in first.
    if (azar.bounded(2) == 0) {
        // The window is open on the month when the payment is booked.
        const std::optional<finance::ContextoCupon> ctx = cargaVentanaCupones(modo, agno, rutApo, mes, azar, cn);
        // In this order a window that cannot load ends the call before masivo runs, so the payment
        // is not booked here either.
        if (!ctx)
            return false;
        // The function passed is empty, so masivo has to test it before calling it: calling an
        // empty std::function throws. Its answer is not used, and the window acts whether or not a
        // payment was booked.
        masivo({});
        return actuaVentanaCupones(*ctx, hoy, carpeta, cn);
    }
    // The payment was matched with its coupon when the window acts on it (or, when the download
    // found nothing to book, the window acts all the same).
    bool actuo = false, hecho = false;
    // The flag is raised before the load, so a callback that found no book still counts as having
    // run and the action is not tried a second time after masivo.
    const auto actua = [&] {
        actuo = true;
        if (const std::optional<finance::ContextoCupon> ctx = cargaVentanaCupones(modo, agno, rutApo, mes, azar, cn))
            hecho = actuaVentanaCupones(*ctx, hoy, carpeta, cn);
    };
    masivo(actua);
    if (!actuo)
        actua();
    return hecho;
}

bool Cupon00Jornada(int agno, const QString& carpeta, Connection& cn)
{
    QDir().mkpath(carpeta);
    const finance::ResultadoCupon00 r = finance::GeneraCupon00(agno, cn, carpeta);
    // Shown before the answer is worked out, so the notices of a run that found the process busy
    // are seen too.
    muestraCuponesJornada(r.avisos);
    return !r.ocupado;
}

bool BancoCupon00Jornada(const QString& carpeta, Connection& cn)
{
    QDir().mkpath(carpeta);
    const finance::ResultadoArchivos r =
        finance::GeneraArchivosBanco(cn, carpeta, {}, {}, data::LibrosCupones::Postulantes);
    muestraCuponesJornada(r.avisos);
    // The answer rests on sinRegistro alone; notices in avisos do not turn it to false.
    return r.sinRegistro.isEmpty();
}

}  // namespace kalmeo::test
