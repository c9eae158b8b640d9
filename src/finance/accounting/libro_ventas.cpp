/*
 * Runs two checks over a range of receipts and then builds the sales book, with the connection's
 * work tables as the state the steps share. The cheque list drops those tables at its start, so it
 * has to run before the book is built, or the book would lose what its template reads. The
 * comparison loads the accounting system's receipts and the program's into a table each and lets
 * SQL joins find the differences. Both checks return their counts and an empty path when there is
 * nothing to list, and the message functions at the end rely on that empty path. The book itself
 * comes back as figures and texts that are turned into the template's formulas.
 */
#include "finance/accounting/libro_ventas.h"

#include <QDir>

#include "common/fechas.h"
#include "data/academias.h"
#include "data/libro_ventas.h"
#include "finance/cashdesk/academias.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/reglas_campus.h"
#include "platform/workbook.h"

#include <map>

namespace kalmeo::finance {

namespace {

// The cfg keys behind the warehouse filter of the comparison. Removing one would leave that
// warehouse's receipts out of the accounting side, and their folios would then be listed as
// existing only in the program.
const char* const kBodegasLibroVentas[] = {"Bodega_CAJA", "Bodega_BCI", "Bodega_ZUR", "Bodega_UPAGO"};

// The maximum is one more than the rows, so the bar stays a step short of full when the last row
// is written: 5 rows give a maximum of 6 and a last value of 5. The value is capped before it is
// narrowed to int.
void reiniciaBarraLibroVentas(const BarraLibroVentas& barra, qsizetype filas)
{
    if (barra.reinicia)
        barra.reinicia(int(qMin<qsizetype>(filas + 1, std::numeric_limits<int>::max())));
}

// An unset function is skipped, so a caller can run the checks with an empty bar.
void fijaBarraLibroVentas(const BarraLibroVentas& barra, qsizetype valor)
{
    if (barra.fija)
        barra.fija(int(qMin<qsizetype>(valor, std::numeric_limits<int>::max())));
}

// Row 1 of both workbooks: bold, size 12, the borders of A1 to F1 red.
void cabeceraLibroVentas(platform::Workbook& libro, const QStringList& textos)
{
    const platform::CellFormat cabecera{.bold = true, .size = 12, .border = 0xFF0000};
    // Six cells get the format whatever the number of titles: the cheque list passes five, and F1
    // is written as an empty cell that still has its border.
    for (int c = 0; c < 6; ++c)
        libro.writeText(0, c, c < textos.size() ? textos[c] : QString(), cabecera);
}

void anchosLibroVentas(platform::Workbook& libro, bool conDescripcion)
{
    // Columns count from 0, so these widths are those of A to E; F is set just for the comparison,
    // the one workbook with a description in it.
    libro.setColumns(0, 0, 10);
    libro.setColumns(1, 1, 15);
    libro.setColumns(2, 3, 40);
    libro.setColumns(4, 4, 15);
    if (conDescripcion)
        libro.setColumns(5, 5, 15);
}

// The four warehouses; a missing key or one that is not a whole number stops the comparison, named.
QList<qint64> bodegasLibroVentas(platform::Connection& cn)
{
    QStringList claves;
    for (const char* c : kBodegasLibroVentas)
        claves << QString::fromLatin1(c);
    const auto cfg = ValoresCfgFinanzas(claves, cn);
    QList<qint64> r;
    // The first bad key in the order of kBodegasLibroVentas is the one reported. A missing key and
    // a value such as "12a" raise different error codes, and the quoted value is cut to 40
    // characters to keep the message short.
    for (const QString& clave : claves) {
        if (!cfg.contains(clave))
            throw ErrorFinanzas(kErrorArgumento,
                                QStringLiteral("Falta el parámetro %1 en cfg: sin la bodega contable no se pueden "
                                               "comparar las boletas con Softland.")
                                    .arg(clave),
                                QStringLiteral("ComparaBoletasSoftland"));
        bool ok = false;
        const qint64 v = cfg.value(clave).toLongLong(&ok);
        if (!ok)
            throw ErrorFinanzas(kErrorTipos,
                                QStringLiteral("El parámetro %1 de cfg (\"%2\") no es un número de bodega: no se "
                                               "pueden comparar las boletas con Softland.")
                                    .arg(clave, cfg.value(clave).left(40)),
                                QStringLiteral("ComparaBoletasSoftland"));
        r << v;
    }
    return r;
}

// A money column of a work table, exact.
common::Pesos montoLibroVentas(const platform::Field& campo)
{
    return common::Pesos::deCampo(campo);
}

}  // namespace

int AnnoCorteChequesLibro(platform::Connection& cn)
{
    const auto cfg = ValoresCfgFinanzas({QStringLiteral("ChequesAnnoCorte")}, cn);
    // The constant is passed as the fallback for a campus that has no such row in cfg.
    return int(NumeroCfgFinanzas(cfg, QStringLiteral("ChequesAnnoCorte"), kAnnoCorteChequesLibro));
}

// The inner query finds the printed numbers with an unlinked cheque movement and the lowest
// internal folio of each; the outer one goes back to that receipt for its guardian and date, which
// the grouping alone could not give consistently.
ResultadoListaCheques ListaChequesNoVinculados(const RangoLibroVentas& rango, const QString& ruta,
                                               const BarraLibroVentas& barra, platform::Connection& cn)
{
    // Done before the query, so the tables of an earlier run are gone even when this list turns
    // out empty.
    data::BorraTablasLibroVentas(cn);
    // The year is compared with a strict "greater than": with a cut-off of 2017, a cheque dated 31
    // December 2017 does not count as a link and one dated 1 January 2018 does. A cheque without a
    // date fails the comparison too, so its receipt is listed.
    const int corte = AnnoCorteChequesLibro(cn);
    // A receipt without a student never matches a link; of several receipts of one number, the
    // lowest internal folio's guardian and date.
    const auto rs = cn.query(
        QStringLiteral(
            "SELECT k.folio, p.run_apo, p.fecha_blta FROM (SELECT b.folio_blta_fisico AS folio, "
            "MIN(b.folio_blta) AS primera FROM fnza_boletas b JOIN fnza_dtll_mvto n ON n.folio_blta = b.folio_blta "
            "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = n.folio_mvto "
            "JOIN fnza_cod_forma_pago fp ON fp.forma_pago = m.tipo_pago "
            "WHERE b.fecha_blta BETWEEN ? AND ? AND m.tipo_pago = ? AND NOT EXISTS (SELECT 1 FROM fnza_chq_mvto c "
            "JOIN fnza_cheques_recibidos r ON r.folio_chq = c.folio_chq WHERE c.folio_mvto = m.folio_mvto "
            "AND c.run_apo = b.run_apo AND c.run_alu = b.run_alu AND b.run_alu <> '' AND YEAR(r.chq_fecha) > ?) "
            "GROUP BY b.folio_blta_fisico) k JOIN fnza_boletas p ON p.folio_blta = k.primera ORDER BY k.folio"),
        {rango.inicio, rango.fin, QStringLiteral("chqe"), corte});
    ResultadoListaCheques r;
    r.filas = rs.recordCount();
    // Returns before the workbook is created, leaving the path empty, which is how
    // AvisoControlesLibro knows there is nothing to mention.
    if (rs.isEmpty())
        return r;
    platform::Workbook libro(ruta);
    cabeceraLibroVentas(libro, {QStringLiteral("N°"), QStringLiteral("Rut Apoderado"),
                                QStringLiteral("Cheque No Ingresado"), QStringLiteral("Fecha Boleta"),
                                QStringLiteral("Folio Boleta")});
    reiniciaBarraLibroVentas(barra, rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // Row 0 holds the header, so record 0 goes to row 1. The number written in the first
        // column is the row as the spreadsheet shows it, so that first record is numbered 2.
        const int fila = int(i) + 1;
        libro.writeNumber(fila, 0, fila + 1);
        libro.writeText(fila, 1, rs.at(i, 1).toString());
        libro.writeText(fila, 2, QStringLiteral("Cheque No Ingresado o No Vinculado"));
        libro.writeDate(fila, 3, rs.at(i, 2).toDate());
        libro.writeNumber(fila, 4, double(rs.at(i, 0).toLongLong()));
        fijaBarraLibroVentas(barra, i + 1);
    }
    anchosLibroVentas(libro, false);
    libro.close();
    r.ruta = ruta;
    return r;
}

// Puts both sides in work tables on the same connection, one row per folio on the accounting side,
// so that three joins can sort the folios into missing there, missing here and different in
// amount.
ResultadoComparaBoletas ComparaBoletasSoftland(const RangoLibroVentas& rango, const QString& ruta,
                                               AlmacenContable& almacen, const AjustesCaja& caja,
                                               const BarraLibroVentas& barra, platform::Connection& cn)
{
    ResultadoComparaBoletas r;
    r.base = BaseContableValidada(BaseLibroAcademias(CodigoCampus(cn), caja), caja.basesContables);
    // Read before the accounting system is queried, so a bad warehouse setting stops the run with
    // no work table loaded.
    const QList<qint64> bodegas = bodegasLibroVentas(cn);
    // A folio the accounting system holds twice is one row: the earliest document's date and
    // client (the lowest client of that day), the exempt amounts summed; so every run lists it alike.
    std::vector<data::BoletaContableDia> copia;
    // Maps a folio to its index in copia. An index stays valid when the vector grows, which a
    // pointer to the element would not.
    std::map<qint64, size_t> posicion;
    for (const BoletaDelDia& b : almacen.BoletasDelRango(r.base, rango.inicio, rango.fin, bodegas)) {
        // The size is taken before the push, so it is the index the new row will have. For a
        // repeated folio emplace changes nothing and returns the first position: amounts of 30000
        // and 20000 under one folio become a single row of 50000. The first document met keeps its
        // date and client, so the result depends on the order BoletasDelRango delivers.
        const auto [it, nueva] = posicion.emplace(b.folio, copia.size());
        if (nueva)
            copia.push_back({b.folio, b.fecha, b.codaux, b.netoExento});
        else
            copia[it->second].montoExento = (common::Pesos(copia[it->second].montoExento) + common::Pesos(b.netoExento)).valor();
    }
    data::CargaBoletasSoftland(copia, cn);
    data::ConstruyeBoletasKalmeo(rango.inicio, rango.fin, cn);

    // The left join keeps each receipt of the program, and the null test then leaves those that
    // found no partner. The next query does the same from the other side.
    const auto soloKalmeo = cn.query(QStringLiteral(
        "SELECT k.folio_blta_fisico, k.fecha_blta, k.run_apo, k.pago, k.descripcion FROM temp_boletas_kalmeo k "
        "LEFT JOIN temp_boletas_softland s ON s.folio = k.folio_blta_fisico WHERE s.folio IS NULL "
        "ORDER BY k.folio_blta_fisico"));
    const auto soloSoftland = cn.query(QStringLiteral(
        "SELECT s.folio, s.fecha, s.codaux, s.montoexento FROM temp_boletas_softland s LEFT JOIN temp_boletas_kalmeo k "
        "ON k.folio_blta_fisico = s.folio WHERE k.folio_blta_fisico IS NULL ORDER BY s.folio"));
    const auto distintos = cn.query(QStringLiteral(
        "SELECT k.folio_blta_fisico, k.fecha_blta, k.run_apo, k.pago, s.montoexento FROM temp_boletas_kalmeo k "
        "JOIN temp_boletas_softland s ON s.folio = k.folio_blta_fisico WHERE k.pago <> s.montoexento "
        "ORDER BY k.folio_blta_fisico"));
    r.soloKalmeo = soloKalmeo.recordCount();
    r.soloSoftland = soloSoftland.recordCount();
    r.montoDistinto = distintos.recordCount();
    // A folio is on one side or on both, so the three lists cannot overlap and their sum is the
    // number of rows the workbook will hold.
    if (r.soloKalmeo + r.soloSoftland + r.montoDistinto == 0)
        return r;

    platform::Workbook libro(ruta);
    cabeceraLibroVentas(libro, {QStringLiteral("N°"), QStringLiteral("Folio Boleta"), QStringLiteral("Fecha Boleta"),
                                QStringLiteral("Rut Apoderado"), QStringLiteral("Monto Boleta"),
                                QStringLiteral("Descripción")});
    int fila = 0;  // the header's; each listed row goes one further down
    // Captures the row counter by reference, so numbering runs on across the three lists: after 3
    // rows of the first list, the next list starts at row 4 with the number 5.
    const auto escribe = [&libro, &fila](qint64 folio, const QDate& fecha, const QString& rut, common::Pesos monto,
                                         const QString& descripcion) {
        ++fila;
        libro.writeNumber(fila, 0, fila + 1);
        libro.writeNumber(fila, 1, double(folio));
        libro.writeDate(fila, 2, fecha);
        libro.writeText(fila, 3, rut);
        libro.writeNumber(fila, 4, double(monto.valor()));
        libro.writeText(fila, 5, descripcion);
    };
    if (r.soloKalmeo > 0) {
        reiniciaBarraLibroVentas(barra, r.soloKalmeo);
        for (qsizetype i = 0; i < soloKalmeo.recordCount(); ++i) {
            escribe(soloKalmeo.at(i, 0).toLongLong(), soloKalmeo.at(i, 1).toDate(), soloKalmeo.at(i, 2).toString(),
                    montoLibroVentas(soloKalmeo.at(i, 3)), soloKalmeo.at(i, 4).toString());
            fijaBarraLibroVentas(barra, i + 1);
        }
    }
    if (r.soloSoftland > 0) {
        reiniciaBarraLibroVentas(barra, r.soloSoftland);
        for (qsizetype i = 0; i < soloSoftland.recordCount(); ++i)
            escribe(soloSoftland.at(i, 0).toLongLong(), soloSoftland.at(i, 1).toDate(),
                    soloSoftland.at(i, 2).toString(), montoLibroVentas(soloSoftland.at(i, 3)),
                    QStringLiteral("Boleta esta en Softland y No esta en Kalmeo"));
    }
    if (r.montoDistinto > 0) {
        reiniciaBarraLibroVentas(barra, r.montoDistinto);
        for (qsizetype i = 0; i < distintos.recordCount(); ++i) {
            // The date, guardian and amount columns show the program's side of the pair; the
            // accounting amount appears just in the description, beside the program's.
            const common::Pesos pago = montoLibroVentas(distintos.at(i, 3));
            const common::Pesos exento = montoLibroVentas(distintos.at(i, 4));
            escribe(distintos.at(i, 0).toLongLong(), distintos.at(i, 1).toDate(), distintos.at(i, 2).toString(), pago,
                    QStringLiteral("No coincide monto Kalmeo con Softland,Kalmeo: ") + pago.texto() +
                        QStringLiteral(" Softland: ") + exento.texto());
        }
    }
    anchosLibroVentas(libro, true);
    libro.close();
    r.ruta = ruta;
    return r;
}

// The steps depend on each other: the report table is built after the cash table, the folio check
// reads the result, and the credit notes are added once that check finds nothing.
ResultadoLibroVentas LibroVentas(const RangoLibroVentas& rango, platform::Connection& cn)
{
    ResultadoLibroVentas r;
    data::ConstruyeTempCaja(rango.inicio, rango.fin, cn);
    data::ConstruyeTempCajaReporte(cn);
    r.foliosFueraDeCajas = data::FoliosFueraDeCajas(cn);
    // The offending lines are deleted and the result goes back with its list of folios but without
    // title, notes or establishment, so the caller has to test the list before using the other
    // fields.
    if (!r.foliosFueraDeCajas.isEmpty()) {
        data::BorraLineasFueraDeCajas(cn);
        return r;
    }
    // The notes of the range in any state: the numbers of those that have one (a pending note has
    // none yet), the amount of those issued.
    const auto notas = cn.query(QStringLiteral(
                                    "SELECT MIN(NULLIF(folio_fisico_ntcr, 0)), MAX(NULLIF(folio_fisico_ntcr, 0)), "
                                    "SUM(CASE WHEN estado_ntcr = ? THEN monto_ntcr END) FROM fnza_ntcr "
                                    "WHERE fecha_ntcr BETWEEN ? AND ?"),
                                {QStringLiteral("aprb"), rango.inicio, rango.fin});
    // An aggregate without GROUP BY returns one row even when no note matches, so row 0 can be
    // read without a test.
    r.menorNtcr = notas.at(0, 0).toLongLong();
    r.mayorNtcr = notas.at(0, 1).toLongLong();
    // With no issued note in the range the CASE yields only nulls and so does the sum, which
    // becomes 0 pesos here.
    r.montoNtcr = common::Pesos::deCampoONulo(notas.at(0, 2)).value_or(common::Pesos());
    data::FijaNotasCreditoLibroVentas(r.menorNtcr, r.mayorNtcr, r.montoNtcr, cn);
    const auto nombre = cn.query(QStringLiteral("SELECT nom_est FROM establecimientos LIMIT 1"));
    r.establecimiento = nombre.isEmpty() ? QString() : nombre.at(0, 0).toString();
    // The month comes from the start date alone: a range from 15 March to 10 April is titled with
    // March.
    r.titulo = QStringLiteral("Libro de Ventas de ") + common::MesEnLetras(rango.inicio.month());
    return r;
}

QString AvisoFoliosFueraDeCajas(const QList<qint64>& folios)
{
    QStringList lineas;
    // Both limits matter: 25 folios give 20 lines and then "... y 5 más.", while 20 or fewer give
    // a line each and no closing count.
    for (int i = 0; i < folios.size() && i < kMostradosFueraDeCajas; ++i)
        lineas << AvisoFolioFueraDeCajas(folios[i]);
    if (folios.size() > kMostradosFueraDeCajas)
        lineas << QStringLiteral("... y %1 más.").arg(folios.size() - kMostradosFueraDeCajas);
    const QString cuantos = folios.size() == 1
                                ? QStringLiteral("Un grupo de folios está fuera de las cajas")
                                : QStringLiteral("%1 grupos de folios están fuera de las cajas").arg(folios.size());
    // The two texts are placed by a single arg call, so a percent sign followed by a digit inside
    // the lines would not be taken for a placeholder.
    return QStringLiteral("%1: el libro de ventas no se emite hasta que cada folio esté en el rango de una caja activa "
                          "(revise los rangos de folios de las cajas).\n\n%2")
        .arg(cuantos, lineas.join(QLatin1Char('\n')));
}

QString AvisoControlesLibro(const ResultadoListaCheques& cheques, const ResultadoComparaBoletas& compara)
{
    QStringList partes;
    // The path goes in with the last arg; placed earlier, a folder name containing something like
    // %1 could be replaced by the next one.
    if (!cheques.ruta.isEmpty())
        partes << QStringLiteral("Pagos con cheque sin su cheque ingresado (%1):\n%2")
                      .arg(cheques.filas)
                      .arg(QDir::toNativeSeparators(cheques.ruta));
    if (!compara.ruta.isEmpty())
        partes << QStringLiteral("Boletas que no coinciden con Softland (%1):\n%2")
                      .arg(compara.soloKalmeo + compara.soloSoftland + compara.montoDistinto)
                      .arg(QDir::toNativeSeparators(compara.ruta));
    if (partes.isEmpty())
        return {};
    return QStringLiteral("Las planillas de control quedaron en la carpeta de documentos.\n\n") +
           partes.join(QStringLiteral("\n\n"));
}

// The keys are the template's formula slots, and each value is a complete assignment with its text
// in single quotes, numbers included: a lowest note of 120 gives slot 4 the text menor_ntcr =
// '120'. Slots 7 to 9 are fixed at 0, since the result carries no such breakdown for credit notes.
QMap<int, QString> FormulasLibroVentas(const ResultadoLibroVentas& libro)
{
    const auto formula = [](const char* nombre, const QString& valor) {
        return QString::fromLatin1(nombre) + QStringLiteral(" = '") + valor + QLatin1Char('\'');
    };
    return {{3, formula("titulo", libro.titulo)},
            {4, formula("menor_ntcr", QString::number(libro.menorNtcr))},
            {5, formula("mayor_ntcr", QString::number(libro.mayorNtcr))},
            {6, formula("monto_ntcr", libro.montoNtcr.texto())},
            {7, formula("nobecado_ntcr", QStringLiteral("0"))},
            {8, formula("becado_ntcr", QStringLiteral("0"))},
            {9, formula("excencion", QStringLiteral("0"))},
            {10, formula("establecimiento", libro.establecimiento)}};
}

}  // namespace kalmeo::finance
