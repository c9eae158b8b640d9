/*
 * Loads accounting documents and folio labels into temporary tables of one connection, then copies
 * the labels onto the documents. The order of calls is PreparaLibroContable, the two loads in
 * either order, and EtiquetaLibroContable last, because labelling updates just the rows present
 * when it runs.
 */
#include "data/libro_softland.h"

#include <tuple>

namespace kalmeo::data {

namespace {

// Both arrays are indexed by the value of TablaColegio, so their order must follow that enum: 0 is
// temp_colegio with AREA, 1 temp_colegio_fp with forma_pago, 2 temp_colegio_nc with area.
constexpr const char* kTablasColegioLibro[] = {"temp_colegio", "temp_colegio_fp", "temp_colegio_nc"};
constexpr const char* kColumnasColegioLibro[] = {"AREA", "forma_pago", "area"};

// `ancho` has to match the VARCHAR width of the target column, as a longer text would make a
// strict server refuse the insert.
QVariant libroTextoONulo(const QString& texto, qsizetype ancho)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto.left(ancho));
}

}  // namespace

void PreparaLibroContable(platform::Connection& cn)
{
    // TEMPORARY alone: a shared table of the same name from older versions stays as it is.
    cn.execute(QStringLiteral(
        "DROP TEMPORARY TABLE IF EXISTS temp_boletas_libro, temp_colegio, temp_colegio_fp, temp_colegio_nc"));
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE temp_boletas_libro (area VARCHAR(30) NULL DEFAULT NULL, fecha DATE NULL DEFAULT NULL, "
        "folio BIGINT NOT NULL DEFAULT 0, rut VARCHAR(10) NULL DEFAULT NULL, apoderado VARCHAR(50) NULL DEFAULT NULL, "
        "monto BIGINT NULL DEFAULT NULL, nobecado BIGINT NULL DEFAULT NULL, becado BIGINT NULL DEFAULT NULL, "
        "exencion BIGINT NULL DEFAULT NULL, forma_pago VARCHAR(30) NULL DEFAULT NULL, tipo CHAR(1) NOT NULL, "
        "PRIMARY KEY (tipo, folio)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci"));
    for (int i = 0; i < 3; ++i)
        cn.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 (id BIGINT NOT NULL AUTO_INCREMENT, folio BIGINT UNSIGNED "
                                  "NOT NULL DEFAULT 0, %2 VARCHAR(30) NULL DEFAULT NULL, PRIMARY KEY (id), KEY (folio)) "
                                  "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci")
                       .arg(QLatin1String(kTablasColegioLibro[i]), QLatin1String(kColumnasColegioLibro[i])));
}

void InsertaDocumentosLibro(const std::vector<DocumentoLibroContable>& documentos, platform::Connection& cn)
{
    // The key is type and folio: 'B' 120 with 30000 and again with 20000 becomes one row of 50000,
    // while 'N' 120 stays apart.
    platform::BatchInsert lote(cn,
                               QStringLiteral("INSERT INTO temp_boletas_libro (tipo, fecha, folio, rut, apoderado, monto, "
                                              "nobecado, becado, exencion, forma_pago)"),
                               QStringLiteral(" ON DUPLICATE KEY UPDATE monto = monto + VALUES(monto), nobecado = "
                                              "nobecado + VALUES(nobecado), becado = becado + VALUES(becado), "
                                              "exencion = exencion + VALUES(exencion)"));
    for (const DocumentoLibroContable& d : documentos)
        lote.add({QString(d.tipo), d.fecha.isValid() ? QVariant(d.fecha) : QVariant(), d.folio,
                  libroTextoONulo(d.rut, 10), libroTextoONulo(d.apoderado, 50), d.monto.valor(), d.noBecado.valor(),
                  d.becado.valor(), d.exencion.valor(), libroTextoONulo(d.formaPago, 30)});
    lote.finish();
}

void InsertaFoliosColegio(TablaColegio tabla, const std::vector<std::pair<qint64, QString>>& filas,
                          platform::Connection& cn)
{
    const int i = int(tabla);
    platform::BatchInsert lote(cn, QStringLiteral("INSERT INTO %1 (folio, %2)")
                                       .arg(QLatin1String(kTablasColegioLibro[i]),
                                            QLatin1String(kColumnasColegioLibro[i])));
    for (const auto& [folio, valor] : filas)
        lote.add({folio, libroTextoONulo(valor, 30)});
    lote.finish();
}

void EtiquetaLibroContable(platform::Connection& cn)
{
    // The order matters, as the last table overwrites `area`: with folio 120 as 'Norte' in
    // temp_colegio and 'Sur' in temp_colegio_nc, receipt and note 120 both end as 'Sur'. A folio
    // absent from a label table keeps what it had, but one whose labels are all NULL is set to
    // NULL.
    for (const auto& [tabla, columna, destino] :
         {std::tuple{"temp_colegio", "AREA", "area"}, std::tuple{"temp_colegio_fp", "forma_pago", "forma_pago"},
          std::tuple{"temp_colegio_nc", "area", "area"}})
        cn.execute(QStringLiteral("UPDATE temp_boletas_libro b JOIN (SELECT folio, MIN(%2) AS valor FROM %1 GROUP BY "
                                  "folio) c ON c.folio = b.folio SET b.%3 = c.valor")
                       .arg(QLatin1String(tabla), QLatin1String(columna), QLatin1String(destino)));
}

}  // namespace kalmeo::data
