/*
 * Keeps two flows over `fnza_captura_cheques`, both working through temporary tables of the
 * caller's connection. A listing is first gathered into a scratch table, and then either becomes
 * the work table or is thrown away. A marking pass loads its keys into another temporary table,
 * finds and locks the rows they match, and finally updates `factoring` through the same join, so
 * the rows found and the rows marked follow one rule. The steps of a pass must run on one
 * connection and in that order, inside a transaction the caller opened.
 */
#include "data/listado_factoring.h"

#include "platform/marcas_sql.h"
#include "platform/por_tandas.h"

#include <QStringList>

namespace kalmeo::data {

namespace {

using platform::Params;

// Every column of the captured rows in table order, then their key (invisible in the table, so it
// is named to be copied).
const QString kColumnasListadoFactoring = QStringLiteral(
    "run_apo, apoderado, run_tit, nom_tit, tel_tit, banco, cta_cte, serie, numero, fecha, monto, verificacion, "
    "banco_plaza, fec_venc, fec_ingreso, usuario_ingreso, num_rendicion, fecha_rendicion, agno, rendicion, "
    "factoring, id_captura");

// A cheque number as a number when its text is one (blanks around it allowed), else NULL; the CASE
// keeps the server from ever converting a text that is not a number.
QString cifraListadoFactoring(const QString& columna)
{
    // The digit limits of the pattern, 30 before the point and 10 after, are those of
    // DECIMAL(40,10), so a text that passes cannot overflow the cast. ' 00123 ' gives 123, while
    // '12A' and an empty text give NULL.
    return QStringLiteral("CASE WHEN %1 REGEXP '^[[:space:]]*[-+]?[0-9]{1,30}([.][0-9]{0,10})?[[:space:]]*$' "
                          "THEN CAST(TRIM(%1) AS DECIMAL(40,10)) END")
        .arg(columna);
}

// The captured rows of the keys of temp_marca_factoring. Both numbers read as numbers: compared so
// ("00123" is 123); otherwise as the same text.
QString unionMarcaListadoFactoring()
{
    // When either side is no number the comparison is NULL, and COALESCE falls through to
    // comparing the texts: 'A17' matches 'A17' but not '17'.
    return QStringLiteral("JOIN temp_marca_factoring t ON c.run_tit = t.run_tit AND c.banco = t.banco "
                          "AND c.cta_cte = t.cta_cte AND COALESCE(%1 = %2, c.numero = t.numero)")
        .arg(cifraListadoFactoring(QStringLiteral("c.numero")), cifraListadoFactoring(QStringLiteral("t.numero")));
}

// Keeps a NULL column apart from an empty text, which a plain toString() would blur.
std::optional<QString> opcionalListadoFactoring(const platform::Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<QString>(f.toString());
}

}  // namespace

qint64 ArmaListadoCapturados(const FiltroCapturados& filtro, platform::Connection& cn)
{
    QString condicion;
    Params valores;
    if (filtro.por == FiltroCapturados::Por::Fecha) {
        // Turns '05-03-2024' into '20240305', whose text order is the order of the dates, so
        // BETWEEN works on it with both bounds included.
        condicion = QStringLiteral("CONCAT(SUBSTRING(fec_ingreso, 7, 4), SUBSTRING(fec_ingreso, 4, 2), "
                                   "SUBSTRING(fec_ingreso, 1, 2)) BETWEEN ? AND ?");
        valores = {filtro.fechaDesde, filtro.fechaHasta};
    } else {
        condicion = QStringLiteral("num_rendicion >= ? AND num_rendicion <= ?");
        valores = {filtro.rendicionDesde, filtro.rendicionHasta};
    }
    // The binary cast makes case and accents count whatever the column's collation. The value is
    // appended last because its ? is the last one in the condition.
    if (!filtro.encargado.isEmpty()) {
        condicion += QStringLiteral(" AND CAST(usuario_ingreso AS BINARY) = CAST(? AS BINARY)");
        valores << filtro.encargado;
    }
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_cheques_listados"));
    // The key has to be in the selected list, since the PRIMARY KEY clause refers to that column
    // of the new table.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_cheques_listados (PRIMARY KEY (id_captura)) ENGINE=InnoDB "
                              "SELECT %1 FROM fnza_captura_cheques WHERE %2")
                   .arg(kColumnasListadoFactoring, condicion),
               valores);
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM temp_cheques_listados")).toLongLong();
}

void TomaListadoCapturados(platform::Connection& cn, bool descarta)
{
    // The copy must come before the scratch table is dropped below. SELECT * is enough here
    // because the scratch table was built from the named list, key included.
    if (!descarta) {
        cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_cheques_capturados"));
        cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_cheques_capturados (PRIMARY KEY (id_captura)) "
                                  "ENGINE=InnoDB SELECT * FROM temp_cheques_listados"));
    }
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_cheques_listados"));
}

void AseguraTempChequesCapturados(platform::Connection& cn)
{
    // WHERE FALSE takes the column definitions and no rows. IF NOT EXISTS leaves a table from an
    // earlier listing as it is, rows included.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS temp_cheques_capturados (PRIMARY KEY (id_captura)) "
                              "ENGINE=InnoDB SELECT %1 FROM fnza_captura_cheques WHERE FALSE")
                   .arg(kColumnasListadoFactoring));
}

// The row locks last until the caller's transaction ends, so without an open one they would
// protect nothing afterwards. 1,200 keys are read as 500, 500 and 200; the keys must arrive
// ascending, because ORDER BY sorts only within a slice.
std::vector<CapturaBloqueada> BloqueaCapturas(const std::vector<qint64>& ids, platform::Connection& cn)
{
    std::vector<CapturaBloqueada> filas;
    // In slices, each in the order of the keys, so that the whole run locks in that order.
    constexpr std::size_t kTrozo = 500;
    platform::porTandas(ids, kTrozo, [&](std::span<const qint64> parte) {
        Params valores;
        for (qint64 id : parte)
            valores << id;
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT id_captura, agno, num_rendicion, run_tit, banco, numero, cta_cte "
                           "FROM fnza_captura_cheques WHERE id_captura IN (%1) ORDER BY id_captura FOR UPDATE")
                .arg(platform::marcasSql(valores.size())),
            valores);
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            filas.push_back({rs.at(i, 0).toLongLong(), rs.at(i, 1).toInt(), rs.at(i, 2).toInt(),
                             opcionalListadoFactoring(rs.at(i, 3)), opcionalListadoFactoring(rs.at(i, 4)),
                             opcionalListadoFactoring(rs.at(i, 5)), opcionalListadoFactoring(rs.at(i, 6))});
    });
    return filas;
}

// `orden` is the primary key, so two keys with the same place make the insert fail. An empty list
// still leaves an empty table, which the later joins need to exist.
void PreparaMarcaFactoring(const std::vector<ClaveMarca>& claves, platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_marca_factoring"));
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_marca_factoring ("
                              "  orden INT NOT NULL PRIMARY KEY, run_tit VARCHAR(15) NOT NULL, banco VARCHAR(60) NOT NULL,"
                              "  numero VARCHAR(30) NOT NULL, cta_cte VARCHAR(30) NOT NULL) "
                              "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
    std::vector<Params> filas;
    filas.reserve(claves.size());
    for (const ClaveMarca& c : claves)
        filas.push_back({c.orden, c.runTit, c.banco, c.numero, c.ctaCte});
    if (!filas.empty())
        cn.insertRows(QStringLiteral("INSERT INTO temp_marca_factoring (orden, run_tit, banco, numero, cta_cte)"), filas);
}

// Needs the table made by PreparaMarcaFactoring. DISTINCT matters because two keys, such as
// numbers '123' and '00123' of one account, can match the same row, and the caller should lock it
// once.
std::vector<qint64> CapturasDeLasClaves(platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT c.id_captura FROM fnza_captura_cheques c ") +
                                            unionMarcaListadoFactoring() + QStringLiteral(" ORDER BY c.id_captura"));
    std::vector<qint64> ids;
    ids.reserve(static_cast<std::size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        ids.push_back(rs.at(i, 0).toLongLong());
    return ids;
}

qint64 MarcaCapturasFactoring(const std::vector<int>& descartadas, const QString& factoring, platform::Connection& cn)
{
    // The discarded places leave the key table before the update, so the join no longer reaches
    // their rows. A row that a remaining key also matches is still marked. An empty list skips
    // this, as IN () is not valid SQL.
    if (!descartadas.empty()) {
        Params valores;
        for (const int orden : descartadas)
            valores << orden;
        cn.execute(QStringLiteral("DELETE FROM temp_marca_factoring WHERE orden IN (%1)").arg(platform::marcasSql(valores.size())),
                   valores);
    }
    const qint64 marcadas = cn.execute(QStringLiteral("UPDATE fnza_captura_cheques c ") + unionMarcaListadoFactoring() +
                                           QStringLiteral(" SET c.factoring = ?"),
                                       {factoring});
    // TEMPORARY matters here: dropping an ordinary table would commit the open transaction. The
    // next pass has to call PreparaMarcaFactoring again.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_marca_factoring"));
    return marcadas;
}

}  // namespace kalmeo::data
