#include "jornada/cupones_jornada.h"

#include "finance/coupons/archivos_cuponeras.h"
#include "finance/coupons/cupon00_postulantes.h"
#include "platform/ui/dialogs.h"

#include <QDir>

#include <algorithm>

namespace kalmeo::test {

using platform::Connection;

namespace {

void muestraCuponesJornada(const QList<platform::MessageRequest>& avisos)
{
    for (const platform::MessageRequest& m : avisos)
        platform::dialogs().message(m);
}

}  // namespace

void SiembraCuponesJornada(Connection& cn, int agno)
{
    for (const auto& [param, valor] : {std::pair{"CodConvBCIVQ", "7301"}, std::pair{"CtaCteVQ", "63000123"}})
        cn.execute(QStringLiteral("INSERT INTO cfg (param, valor, descripcion, agno) SELECT ?, ?, '', '' FROM DUAL "
                                  "WHERE NOT EXISTS (SELECT 1 FROM cfg WHERE param = ?)"),
                   {QString::fromLatin1(param), QString::fromLatin1(valor), QString::fromLatin1(param)});
    const QString colegio = cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CODVQ' ORDER BY agno LIMIT 1"))
                                .toString()
                                .trimmed();
    cn.execute(QStringLiteral("INSERT INTO fnza_cuponeras (colegio, rut_apo, agno, mes_1, banco, can_cupon, esta_fin, "
                              "loginusuario, concepto, fecha_gen) SELECT ?, rut_apo, ?, 3, '16', 10, 'EN', 'SIEMBRA', "
                              "'esco', ? FROM apo_x_alu WHERE agno = ? GROUP BY rut_apo ORDER BY rut_apo"),
               {colegio, agno, QDate(agno, 2, 15), agno});
    cn.execute(QStringLiteral(
                   "INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, "
                   "loginusuario) SELECT CONCAT(LPAD(c.folio_cuponera, 8, '0'), LPAD(m.mes, 2, '0')), m.mes, "
                   "MAKEDATE(?, 1) + INTERVAL (m.mes - 1) MONTH + INTERVAL 9 DAY, 150000, 'PE', m.mes - 2, "
                   "c.folio_cuponera, 'SIEMBRA' FROM fnza_cuponeras c JOIN (SELECT 3 mes UNION ALL SELECT 4 UNION ALL "
                   "SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL "
                   "SELECT 10 UNION ALL SELECT 11 UNION ALL SELECT 12) m WHERE c.agno = ? "
                   "ORDER BY c.folio_cuponera, m.mes"),
               {agno, agno});
}

bool AccionCuponJornada(finance::ModoCupon modo, int agno, const QDate& hoy, const QString& carpeta,
                        QRandomGenerator& azar, Connection& cn)
{
    using namespace kalmeo::finance;
    const qint64 libros =
        cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_cuponeras WHERE agno = ?"), {agno}).toLongLong();
    if (libros == 0) {
        platform::dialogs().message({QStringLiteral("Sin cuponeras"), {}, platform::Icon::Information});
        return false;
    }
    // The book window: the guardian's book, its coupons in the grid, a run of rows chosen.
    const qint64 folio = cn.scalar(QStringLiteral("SELECT folio_cuponera FROM fnza_cuponeras WHERE agno = ? "
                                                  "ORDER BY folio_cuponera LIMIT 1 OFFSET ?"),
                                   {agno, static_cast<qint64>(azar.bounded(static_cast<quint32>(libros)))})
                             .toLongLong();
    const platform::RecordSet grilla = cn.query(QStringLiteral("SELECT folio_cupon, estado FROM fnza_deta_cupones "
                                                               "WHERE folio_cuponera = ? ORDER BY ubicacion, folio_cupon"),
                                                {folio});
    QList<qint64> vivos;
    for (qsizetype i = 0; i < grilla.recordCount(); ++i) {
        const QString e = grilla.at(i, 1).toString().trimmed().toUpper();
        if (e != QLatin1String("EL") && e != QLatin1String("NU"))
            vivos << grilla.at(i, 0).toLongLong();
    }
    if (vivos.isEmpty()) {
        platform::dialogs().message({QStringLiteral("La cuponera no tiene cupones vigentes"), {}, platform::Icon::Information});
        return false;
    }
    const int desde = static_cast<int>(azar.bounded(static_cast<quint32>(vivos.size())));
    const int cuantos = std::min(static_cast<int>(vivos.size()) - desde, 1 + static_cast<int>(azar.bounded(3)));
    const ContextoCupon ctx = LeeContextoCupon(modo, folio, vivos.mid(desde, cuantos), cn);
    QDir().mkpath(carpeta);
    const QString archivo = modo == ModoCupon::Modificar ? QStringLiteral("nuevos_cupones.bci")
                                                         : NombrePropuestoCupon(modo, hoy);
    const NuevosDatosCupon nuevos{QStringLiteral("45000"), 5, QStringLiteral("1")};
    const ResultadoAccionCupon r = EjecutaAccionCupon(ctx, nuevos, QDir(carpeta).filePath(archivo), hoy, cn);
    if (!r.falla.isEmpty()) {
        platform::dialogs().message({r.falla, QStringLiteral("Atención"), platform::Icon::Warning});
        return false;
    }
    return r.cupones > 0;
}

bool Cupon00Jornada(int agno, const QString& carpeta, Connection& cn)
{
    QDir().mkpath(carpeta);
    const finance::ResultadoCupon00 r = finance::GeneraCupon00(agno, cn, carpeta);
    muestraCuponesJornada(r.avisos);
    return !r.ocupado;
}

bool BancoCupon00Jornada(const QString& carpeta, Connection& cn)
{
    QDir().mkpath(carpeta);
    const finance::ResultadoArchivos r =
        finance::GeneraArchivosBanco(cn, carpeta, {}, {}, data::LibrosCupones::Postulantes);
    muestraCuponesJornada(r.avisos);
    return r.sinRegistro.isEmpty();
}

}  // namespace kalmeo::test
