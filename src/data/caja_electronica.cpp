#include "data/caja_electronica.h"

#include "data/columnas.h"

namespace kalmeo::data {

bool MarcaCuponEliminacion(const QString& rutApo, const QString& cabBol, const QString& numCup, const QDate& fechVen,
                           common::Pesos monto, platform::Connection& cn)
{
    if (cn.scalar(QStringLiteral("SELECT 1 FROM fnza_elimina_cobranza WHERE rut_apo = ? AND cab_bol = ? AND num_cup = ? "
                                 "AND fech_ven = ?"),
                  {cortaAColumna(rutApo, 10), cortaAColumna(cabBol, 100), cortaAColumna(numCup, 100), fechVen})
            .isValid())
        return false;
    const qint64 n = cn.execute(
        QStringLiteral("INSERT INTO fnza_elimina_cobranza (rut_apo, cab_bol, num_cup, fech_ven, monto, estado) "
                       "VALUES (?, ?, ?, ?, ?, 'eliminar') ON DUPLICATE KEY UPDATE rut_apo = rut_apo"),
        {cortaAColumna(rutApo, 10), cortaAColumna(cabBol, 100), cortaAColumna(numCup, 100), fechVen, monto.valor()});
    return n == 1;
}

void MarcaCuponesEliminacion(const QString& rutApo, const std::vector<CuponAEliminar>& cupones, platform::Connection& cn)
{
    if (cupones.empty())
        return;
    platform::BatchInsert lote(cn,
                               QStringLiteral("INSERT INTO fnza_elimina_cobranza (rut_apo, cab_bol, num_cup, fech_ven, "
                                              "monto, estado)"),
                               QStringLiteral("ON DUPLICATE KEY UPDATE rut_apo = rut_apo"),
                               platform::BatchInsert::OwnTransaction::ForSeveralStatements);
    for (const CuponAEliminar& c : cupones)
        lote.add({cortaAColumna(rutApo, 10), cortaAColumna(c.cabBol, 100), cortaAColumna(c.numCup, 100), c.fechVen,
                  c.monto.valor(), QStringLiteral("eliminar")});
    lote.finish();
}

QString TablaTraspaso(int coordinador)
{
    switch (coordinador) {
    case 1: return QStringLiteral("fnza_temp_boleta_electronica");
    case 2: return QStringLiteral("fnza_temp_boleta_electronica_2");
    case 3: return QStringLiteral("fnza_temp_boleta_electronica_3");
    case 4: return QStringLiteral("fnza_temp_boleta_electronica_4");
    case 5: return QStringLiteral("fnza_temp_boleta_electronica_5");
    default: return {};
    }
}

qint64 EscribeTraspaso(int coordinador, const QString& boleta, const QString& boleta64, const QString& certificado,
                       platform::Connection& cn)
{
    const QString tabla = TablaTraspaso(coordinador);
    if (tabla.isEmpty())
        return 0;
    return cn.execute(QStringLiteral("UPDATE %1 SET boleta = ?, boleta_64 = ?, certificado_digital = ?").arg(tabla),
                      {boleta, boleta64, cortaAColumna(certificado, 255)});
}

std::optional<FolioReclamado> LeeFolioReclamado(const QString& base, qint64 folio, platform::Connection& cn)
{
    auto rs = cn.query(QStringLiteral("SELECT usuario, run_apo FROM fnza_folios_electronicos "
                                      "WHERE base_contable = ? AND tipo_doc = 'B' AND folio = ? FOR UPDATE"),
                       {base, folio});
    if (rs.isEmpty())
        return std::nullopt;
    return FolioReclamado{rs.field(0).toString(), rs.field(1).toString()};
}

qint64 UltimoFolioReclamado(const QString& base, platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT MAX(folio) FROM fnza_folios_electronicos WHERE base_contable = ? AND tipo_doc = 'B'"), {base})
        .toLongLong();
}

void InsertaFolioReclamado(const QString& base, qint64 folio, const QString& usuario, const QString& runApo,
                           const QString& colegio, platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_folios_electronicos (base_contable, folio, usuario, run_apo, colegio, "
                              "fecha) VALUES (?, ?, ?, ?, ?, NOW())"),
               {cortaAColumna(base, 64), folio, cortaAColumna(usuario, 50), cortaAColumna(runApo, 15),
                cortaAColumna(colegio, 15)});
}

void InsertaFoliosReclamados(const QString& base, const std::vector<FolioAReclamar>& folios, const QString& usuario,
                             const QString& colegio, const QDateTime& momento, platform::Connection& cn)
{
    platform::BatchInsert lote(cn,
                               QStringLiteral("INSERT INTO fnza_folios_electronicos (base_contable, folio, usuario, run_apo, "
                                              "colegio, fecha)"),
                               {}, platform::BatchInsert::OwnTransaction::ForSeveralStatements);
    for (const FolioAReclamar& f : folios)
        lote.add({cortaAColumna(base, 64), f.folio, cortaAColumna(usuario, 50), cortaAColumna(f.runApo, 15),
                  cortaAColumna(colegio, 15), momento});
    lote.finish();
}

qint64 CambiaRunApoderadoFoliosReclamados(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_folios_electronicos SET run_apo = ? WHERE run_apo = ? AND tipo_doc = 'B'"),
                      {rutNuevo, rutViejo});
}

}  // namespace kalmeo::data
