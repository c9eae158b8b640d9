/*
 * Carries a captured cheque rendition through a temporary work table into `fnza_captura_cheques`.
 * The order is prepare, fill, delete the old rendition, delete copies, copy; the last two steps
 * read the work table, so it must be filled by then, and on the same connection, since a temporary
 * table is visible to no other. One shared column list serves both the fill and the final copy.
 */
#include "data/captura_cheques.h"

#include <algorithm>

namespace kalmeo::data {

// These widths repeat the VARCHAR sizes of the work table below, so change both together.
// `num_rendicion` and `agno` are absent because they are numbers, which makes the position here
// differ from the column's after the sixteen cells.
const std::array<ColumnaCapturaCheques, kCeldasChequeCapturado + 2> kColumnasCapturaCheques = {{
    {"run_apo", 15},      {"apoderado", 100},    {"run_tit", 15},      {"nom_tit", 100},     {"tel_tit", 30},
    {"banco", 60},        {"cta_cte", 30},       {"serie", 20},        {"numero", 30},       {"fecha", 20},
    {"monto", 30},        {"verificacion", 50},  {"banco_plaza", 100}, {"fec_venc", 20},     {"fec_ingreso", 20},
    {"usuario_ingreso", 100}, {"fecha_rendicion", 60}, {"rendicion", 100},
}};

namespace {

// The order is also the binding order of InsertaTemporalCapturaCheques: sixteen cells, then
// number, date, year and title.
const char* const kCamposCapturaCheques =
    "run_apo, apoderado, run_tit, nom_tit, tel_tit, banco, cta_cte, serie, numero, fecha, monto, verificacion, "
    "banco_plaza, fec_venc, fec_ingreso, usuario_ingreso, num_rendicion, fecha_rendicion, agno, rendicion";

}  // namespace

void PreparaTemporalCapturaCheques(platform::Connection& cn)
{
    // The store's first twenty columns; the key no statement names.
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE IF NOT EXISTS temp_captura_cheques ("
        "run_apo VARCHAR(15) NULL, apoderado VARCHAR(100) NULL, run_tit VARCHAR(15) NULL, "
        "nom_tit VARCHAR(100) NULL, tel_tit VARCHAR(30) NULL, banco VARCHAR(60) NULL, cta_cte VARCHAR(30) NULL, "
        "serie VARCHAR(20) NULL, numero VARCHAR(30) NULL, fecha VARCHAR(20) NULL, monto VARCHAR(30) NULL, "
        "verificacion VARCHAR(50) NULL, banco_plaza VARCHAR(100) NULL, fec_venc VARCHAR(20) NULL, "
        "fec_ingreso VARCHAR(20) NULL, usuario_ingreso VARCHAR(100) NULL, num_rendicion SMALLINT NOT NULL, "
        "fecha_rendicion VARCHAR(60) NULL, agno INT NOT NULL, rendicion VARCHAR(100) NULL, "
        "id_temp BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, PRIMARY KEY (id_temp)"
        ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
    // The table outlives a capture while the connection stays open; rows left from an earlier one
    // would be copied into the store again.
    cn.execute(QStringLiteral("DELETE FROM temp_captura_cheques"));
}

void InsertaTemporalCapturaCheques(const std::vector<ChequeCapturado>& cheques, const RendicionCapturada& r,
                                   platform::Connection& cn)
{
    if (cheques.empty())
        return;
    std::vector<platform::Params> filas;
    filas.reserve(cheques.size());
    for (const ChequeCapturado& c : cheques) {
        platform::Params p;
        for (const QString& celda : c)
            p << celda;
        p << r.numero << r.fecha << r.agno << r.rendicion;
        filas.push_back(std::move(p));
    }
    cn.insertRows(QStringLiteral("INSERT INTO temp_captura_cheques (%1)").arg(QLatin1String(kCamposCapturaCheques)),
                  filas);
}

qint64 BorraRendicionCapturada(int agno, int numero, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_captura_cheques WHERE agno = ? AND num_rendicion = ?"),
                      {agno, numero});
}

qint64 BorraCopiasDeLaCaptura(platform::Connection& cn)
{
    // This catches cheques stored under another rendition: one held by rendition 4 and captured
    // again in 5 loses its old row here, and the copy then stores it under 5.
    return cn.execute(QStringLiteral(
        "DELETE f FROM fnza_captura_cheques f JOIN temp_captura_cheques t ON f.agno = t.agno "
        "AND f.run_apo = t.run_apo AND f.banco = t.banco AND f.cta_cte = t.cta_cte AND f.serie = t.serie "
        "AND f.numero = t.numero AND f.fecha = t.fecha"));
}

qint64 CopiaTemporalCapturaCheques(platform::Connection& cn)
{
    // arg() replaces both %1 marks with the same list, so source and target columns line up and
    // `id_temp` stays out.
    return cn.execute(QStringLiteral("INSERT INTO fnza_captura_cheques (%1) SELECT %1 FROM temp_captura_cheques")
                          .arg(QLatin1String(kCamposCapturaCheques)));
}

}  // namespace kalmeo::data
