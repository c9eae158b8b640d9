/*
 * Fills a temporary table with the bank's coupon payments. The table must be created first and
 * then filled on the same connection, since no other connection sees it. Filling has two passes:
 * every row is first turned into statement values, with the caller's callback running in between,
 * and only then is the batch opened and sent.
 */
#include "data/pagos_banco.h"

#include "data/columnas.h"

namespace kalmeo::data {

void CreaPagosBanco(platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS TMP_PAGOS_BANCO"));
    // The primary key is what the copy's ON DUPLICATE KEY clause relies on to keep one row per
    // guardian, year and coupon.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE TMP_PAGOS_BANCO ("
                              "RUT_CLI VARCHAR(10) NOT NULL, AGNO NUMERIC(4) NOT NULL, FECH_REC DATE NOT NULL, "
                              "FECH_VEN DATE NULL, NUM_CUP NUMERIC(2) NOT NULL, CONV_BCI VARCHAR(10) NOT NULL, "
                              "MONTO BIGINT NOT NULL, PRIMARY KEY (RUT_CLI, AGNO, NUM_CUP)) ENGINE=InnoDB"));
}

void CopiaPagosBanco(const std::vector<FilaPagoBanco>& filas, platform::Connection& cn,
                       const std::function<void(int)>& paso)
{
    // The rows are made ready first, `paso` after each: what the caller does there (the window
    // handles its events) never runs inside the copy's transaction, on a connection that other
    // windows share.
    std::vector<platform::Params> valores;
    valores.reserve(filas.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaPagoBanco& f = filas[i];
        // The values follow the column order of the INSERT below; an invalid due date becomes
        // NULL, which only FECH_VEN allows.
        valores.push_back({cortaAColumna(f.rutCli, 10), f.agno, f.fechRec,
                           f.fechVen.isValid() ? QVariant(f.fechVen) : QVariant(), f.numCup,
                           cortaAColumna(f.convenio, 10), f.monto.valor()});
        if (paso)
            paso(static_cast<int>(i));
    }
    // Only the columns outside the key are replaced. If the same guardian, year and coupon come
    // first with 50000 and later with 45000, the row ends with 45000.
    platform::BatchInsert lote(cn,
                               QStringLiteral("INSERT INTO TMP_PAGOS_BANCO (RUT_CLI, AGNO, FECH_REC, FECH_VEN, NUM_CUP, "
                                              "CONV_BCI, MONTO)"),
                               QStringLiteral(" ON DUPLICATE KEY UPDATE FECH_REC = VALUES(FECH_REC), "
                                              "FECH_VEN = VALUES(FECH_VEN), CONV_BCI = VALUES(CONV_BCI), "
                                              "MONTO = VALUES(MONTO)"));
    // The prepared rows are moved out, so `valores` must not be read after this loop.
    for (platform::Params& v : valores)
        lote.add(std::move(v));
    lote.finish();
}

}  // namespace kalmeo::data
