/*
 * Builds the sales book of one accounting database as a workbook, in one of two shapes.
 * LibroVentasSoftland first settles which database to read, then sends the summary views to
 * resumenSoftland, which writes totals per row straight from the accounting store, and the
 * Contabilidad view to contabilidadSoftland. The latter loads the documents into work tables on
 * `cn`, adds the folios read from each listed campus database, has the documents labelled there
 * and writes the labelled rows. Database failures are turned into a single kind of error by
 * etapaLibroSoftland and fallaLibroSoftland. The run shares two globals with the rest of the
 * program: common::ConexionCentral, which is reset after each campus it was opened for, and the
 * login state's CodColegio.
 */
#include "finance/accounting/libro_softland.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "common/login_state.h"
#include "data/libro_softland.h"
#include "finance/cashdesk/academias.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/reglas_campus.h"
#include "platform/workbook.h"

namespace kalmeo::finance {

namespace {

const QString kOrigenLibroSoftland = QStringLiteral("Form_libro_de_ventas_softland.Command1_Click");

// Joins stage and detail into one sentence and raises it: stage "No se pudo leer X" with detail
// "timeout" gives "No se pudo leer X: timeout. No se generó el libro de ventas." A blank detail
// adds no colon. Being noreturn, it may end a function or a catch block that owes a value.
[[noreturn]] void fallaLibroSoftland(const QString& etapa, const QString& detalle)
{
    QString texto = etapa;
    if (!detalle.trimmed().isEmpty())
        texto += QStringLiteral(": ") + detalle.trimmed();
    // A server message may already end in a full stop; a second one is not added.
    if (!texto.endsWith(u'.'))
        texto += u'.';
    ErrorFinanzas falla(kErrorArgumento, texto + QStringLiteral(" No se generó el libro de ventas."),
                        kOrigenLibroSoftland);
    // Told by its text alone, under the window's caption: the procedure's name means nothing here.
    falla.setAviso(platform::MessageRequest{falla.descripcion(), QStringLiteral("Libro de ventas Sofland"),
                                            platform::Icon::Critical, platform::Buttons::Ok, {}});
    throw falla;
}

// A stage of the run; a database failure in it is told by the stage's name and the server's words.
template <typename Accion>
auto etapaLibroSoftland(const QString& etapa, Accion&& accion)
{
    // Only platform::DbError is translated; any other exception leaves the stage unchanged. The
    // action's own result is passed through, so a read can be wrapped where its value is assigned.
    try {
        return accion();
    } catch (const platform::DbError& e) {
        fallaLibroSoftland(etapa, e.message());
    }
}

// Adds one row to the running totals with the sign it was read with. Receipts and credit notes
// both pass through here, so a note lowers a total only if its row arrives negative.
void sumaLibroSoftland(TotalesLibroSoftland& t, const FilaResumenContable& f)
{
    t.emitidas += f.emitidas;
    t.nulas += f.nulas;
    t.monto += f.monto;
    t.noBecado += f.noBecado;
    t.becado += f.becado;
    t.exencion += f.exencion;
}

const platform::CellFormat kCabeceraLibroSoftland{.bold = true, .size = 12};
const platform::CellFormat kMilesLibroSoftland{.numbers = QStringLiteral("#,##0")};
const platform::CellFormat kTotalLibroSoftland{.bold = true, .numbers = QStringLiteral("#,##0")};

// Writes one summary row in columns 0 to 12, in the order of the headings in resumenSoftland; the
// two must change together. `conFormato` puts the thousands format on columns 7 to 12 and is set
// for receipts but not for notes. Year, day and folios stay plain, so folio 12345 is not shown as
// 12,345.
void filaResumenSoftland(platform::Workbook& libro, int fila, const FilaResumenContable& f, bool conFormato)
{
    const platform::CellFormat formato = conFormato ? kMilesLibroSoftland : platform::CellFormat{};
    libro.writeText(fila, 0, f.tipoDoc);
    libro.writeNumber(fila, 1, f.fecha.year());
    libro.writeText(fila, 2, common::NombreMes(f.fecha.month()).toUpper());
    libro.writeNumber(fila, 3, f.fecha.day());
    libro.writeText(fila, 4, f.bodega);
    libro.writeNumber(fila, 5, double(f.folioDesde));
    libro.writeNumber(fila, 6, double(f.folioHasta));
    libro.writeNumber(fila, 7, double(f.emitidas), formato);
    libro.writeNumber(fila, 8, double(f.nulas), formato);
    libro.writeNumber(fila, 9, double(f.monto.valor()), formato);
    libro.writeNumber(fila, 10, double(f.noBecado.valor()), formato);
    libro.writeNumber(fila, 11, double(f.becado.valor()), formato);
    libro.writeNumber(fila, 12, double(f.exencion.valor()), formato);
}

// Reads receipts and notes before creating the workbook, so a failed read or a range without
// receipts never gets as far as the file. In the empty case the result comes back with its default
// values, which is how a caller can tell that nothing was written.
ResultadoLibroSoftland resumenSoftland(const PedidoLibroSoftland& p, const QString& base, AlmacenContable& almacen,
                                       const AvanceLibroSoftland& avance)
{
    // A view other than PorRango is read one by one here; LibroVentasSoftland has already sent
    // Contabilidad elsewhere.
    const bool porRango = p.vista == VistaLibroSoftland::PorRango;
    const QString etapaBoletas =
        QStringLiteral("No se pudieron leer las boletas de la base contable %1").arg(base);
    const auto boletas = etapaLibroSoftland(etapaBoletas, [&] {
        return almacen.ResumenLibro(base, porRango ? ResumenContable::BoletasPorRango : ResumenContable::BoletasUnaAUna,
                                    p.desde, p.hasta);
    });
    ResultadoLibroSoftland r;
    // Credit notes are listed under the receipts only: a range without receipts lists nothing.
    if (boletas.empty())
        return r;
    const auto notas = etapaLibroSoftland(
        QStringLiteral("No se pudieron leer las notas de crédito de la base contable %1").arg(base), [&] {
            return almacen.ResumenLibro(base, porRango ? ResumenContable::NotasPorRango : ResumenContable::NotasUnaAUna,
                                        p.desde, p.hasta);
        });
    // The total announced is the receipts alone, and the loop over the notes below reports no
    // progress, so the count ends exactly at its total.
    if (avance.inicia)
        avance.inicia(int(boletas.size()));
    platform::Workbook libro(p.ruta, platform::Workbook::Memory::Streamed);
    const char* const cabeceras[] = {"Tipo Doc.",   "Agno",    "Mes",   "Día",   "Bodega",
                                     "Folio Desde", "Folio Hasta", "Emitidas", "Nulas", "Monto",
                                     "NoBecado",    "Becado",  "Exención"};
    for (int c = 0; c < 13; ++c)
        libro.writeText(0, c, QString::fromUtf8(cabeceras[c]), kCabeceraLibroSoftland);
    // `fila` is the next free row, row 0 being the headings. With 3 receipts and 2 notes the data
    // fill rows 1 to 5, the totals go in row 6 and `filas` is 6 - 1 = 5.
    int fila = 1;
    for (const FilaResumenContable& f : boletas) {
        filaResumenSoftland(libro, fila++, f, true);
        sumaLibroSoftland(r.totales, f);
        // `fila` has already moved on, so `fila - 1` is the number of receipts written: 1 after
        // the first.
        if (avance.avanza)
            avance.avanza(fila - 1);
    }
    for (const FilaResumenContable& f : notas) {
        filaResumenSoftland(libro, fila++, f, false);
        sumaLibroSoftland(r.totales, f);
    }
    const TotalesLibroSoftland& t = r.totales;
    libro.writeText(fila, 0, QStringLiteral("Totales"), {.bold = true});
    // Totals start under Emitidas, column 7, and the list below must keep the order of columns 7
    // to 12. Folios have no total.
    int c = 7;
    for (double v : {double(t.emitidas), double(t.nulas), double(t.monto.valor()), double(t.noBecado.valor()),
                     double(t.becado.valor()), double(t.exencion.valor())})
        libro.writeNumber(fila, c++, v, kTotalLibroSoftland);
    libro.close();
    r.ruta = libro.path();
    r.filas = fila - 1;
    return r;
}

// Opens the campus database on the shared common::ConexionCentral and returns it, or null if it
// can't be opened. It leaves the global set; clearing it is left to the caller's Cierre.
std::shared_ptr<platform::Connection> abreCentralSoftland(const AjustesLibroSoftland& a, const QString& base)
{
    if (!common::ConectarBDSinAviso(common::ConexionCentral, a.servidor, base, a.usuario, a.clave))
        return nullptr;
    return common::ConexionCentral;
}

// The order of the stages matters: work tables prepared, documents inserted, folios of all the
// campuses added, labels applied, rows read back. All of the work-table steps run on `cn`, while
// the campus databases are only read, on their own connections. An error at any stage ends the run
// before the workbook is created.
ResultadoLibroSoftland contabilidadSoftland(const PedidoLibroSoftland& p, const QString& base,
                                            AlmacenContable& almacen, platform::Connection& cn,
                                            const AvanceLibroSoftland& avance, const AbreBaseCentral& abre,
                                            const AjustesLibroSoftland& ajustes)
{
    std::vector<DocumentoContable> documentos;
    // Receipts ('B') and credit notes ('N') are read separately so that a failure names the right
    // kind, then gathered in one list.
    for (const QChar tipo : {QLatin1Char('B'), QLatin1Char('N')}) {
        const QString etapa =
            QStringLiteral("No se pudieron leer %1 de la base contable %2")
                .arg(tipo == QLatin1Char('B') ? QStringLiteral("las boletas") : QStringLiteral("las notas de crédito"),
                     base);
        auto leidos = etapaLibroSoftland(etapa, [&] { return almacen.DocumentosConCliente(base, tipo, p.desde, p.hasta); });
        documentos.insert(documentos.end(), std::make_move_iterator(leidos.begin()),
                          std::make_move_iterator(leidos.end()));
    }
    // Done once, before the loop over the campuses, because the folio inserts inside it add to
    // these tables campus after campus.
    etapaLibroSoftland(QStringLiteral("No se pudieron preparar las tablas de trabajo del libro"), [&] {
        data::PreparaLibroContable(cn);
        data::InsertaDocumentosLibro(documentos, cn);
        return 0;
    });

    // Every listed campus database is read at every run, whatever the campus of the login.
    for (const QString& nombre : ajustes.bases) {
        // The name comes from a setting, so it is checked before it is used to open anything. One
        // bad name stops the whole run, even when earlier campuses have been copied; the message
        // quotes at most 64 characters of it.
        if (!common::NombreBaseValido(nombre))
            fallaLibroSoftland(QStringLiteral("La lista de bases de los colegios (LibroSoftlandBases) nombra \"%1\", "
                                              "que no es un nombre de base de datos")
                                   .arg(nombre.left(64)),
                               {});
        // Resets the shared connection at the end of each turn of the loop, also when an exception
        // leaves it. It acts only when `abre` is empty; a connection supplied by `abre` is not
        // ours to reset. It is declared before `central`, so `central` lets go of its reference
        // first and the global's goes after it.
        struct Cierre {
            bool propia;
            ~Cierre()
            {
                if (propia)
                    common::ConexionCentral.reset();
            }
        } cierre{!abre};
        const std::shared_ptr<platform::Connection> central = abre ? abre(nombre) : abreCentralSoftland(ajustes, nombre);
        // A campus that can't be opened stops the run; the book is not written with that campus's
        // folios left out.
        if (!central)
            fallaLibroSoftland(QStringLiteral("No se pudo abrir la base de datos del colegio %1 en el servidor %2")
                                   .arg(nombre, ajustes.servidor),
                               {});
        const FoliosCentrales folios = etapaLibroSoftland(
            QStringLiteral("No se pudieron leer las boletas y notas de crédito de la base %1").arg(nombre),
            [&] { return LeeFoliosCentrales(p.desde, p.hasta, *central); });
        // Folios were read on the campus connection and are written on `cn`, where the documents
        // are.
        etapaLibroSoftland(QStringLiteral("No se pudieron copiar los folios de la base %1").arg(nombre), [&] {
            data::InsertaFoliosColegio(data::TablaColegio::Boletas, folios.boletas, cn);
            data::InsertaFoliosColegio(data::TablaColegio::FormasPago, folios.formasPago, cn);
            data::InsertaFoliosColegio(data::TablaColegio::Notas, folios.notas, cn);
            return 0;
        });
    }

    // Labelling waits until the folios of all the campuses are in. The loop below reads the
    // columns by position, so the SELECT list, the headings and the indexes 0 to 9 must stay in
    // step.
    const platform::RecordSet filas =
        etapaLibroSoftland(QStringLiteral("No se pudieron marcar los documentos con su colegio y forma de pago"), [&] {
            data::EtiquetaLibroContable(cn);
            return cn.query(QStringLiteral("SELECT area, fecha, folio, rut, apoderado, monto, nobecado, becado, "
                                           "exencion, forma_pago FROM temp_boletas_libro ORDER BY tipo, fecha, folio"));
        });
    ResultadoLibroSoftland r;
    if (filas.isEmpty())
        return r;
    // Here the total covers every row, notes included, unlike the summary views.
    if (avance.inicia)
        avance.inicia(int(filas.recordCount()));
    platform::Workbook libro(p.ruta, platform::Workbook::Memory::Streamed);
    const char* const cabeceras[] = {"Area",  "Fecha",    "Folio",  "Rut",      "Apoderado",
                                     "Monto", "NoBecado", "Becado", "Exención", "FormaPago"};
    for (int c = 0; c < 10; ++c)
        libro.writeText(0, c, QString::fromUtf8(cabeceras[c]), kCabeceraLibroSoftland);
    TotalesLibroSoftland& t = r.totales;
    int fila = 1;
    // Record `i` goes to row `i + 1`, under the headings, so `fila` is also the number of rows
    // done that is passed to `avanza`.
    for (qsizetype i = 0; i < filas.recordCount(); ++i, ++fila) {
        libro.writeText(fila, 0, filas.at(i, 0).toString());
        // The date is written as text, such as 2024-03-05, not as a spreadsheet date; an invalid
        // date leaves an empty string.
        libro.writeText(fila, 1, filas.at(i, 1).toDate().toString(QStringLiteral("yyyy-MM-dd")));
        libro.writeNumber(fila, 2, double(filas.at(i, 2).toLongLong()));
        libro.writeText(fila, 3, filas.at(i, 3).toString());
        libro.writeText(fila, 4, filas.at(i, 4).toString());
        // Record columns 5 to 8 are monto, nobecado, becado and exencion; they keep the same
        // column numbers in the sheet and feed the totals in that order.
        common::Pesos montos[4];
        for (int k = 0; k < 4; ++k) {
            montos[k] = common::Pesos::deCampo(filas.at(i, 5 + k));
            libro.writeNumber(fila, 5 + k, double(montos[k].valor()), kMilesLibroSoftland);
        }
        libro.writeText(fila, 9, filas.at(i, 9).toString());
        t.monto += montos[0];
        t.noBecado += montos[1];
        t.becado += montos[2];
        t.exencion += montos[3];
        if (avance.avanza)
            avance.avanza(fila);
    }
    libro.writeText(fila, 0, QStringLiteral("Totales"), {.bold = true});
    // Totals go under Monto to Exención, columns 5 to 8. With 120 records they are in row 121 and
    // `filas` is 120.
    int c = 5;
    for (const common::Pesos& v : {t.monto, t.noBecado, t.becado, t.exencion})
        libro.writeNumber(fila, c++, double(v.valor()), kTotalLibroSoftland);
    libro.close();
    r.ruta = libro.path();
    r.filas = fila - 1;
    return r;
}

}  // namespace

// Reads the campus code and also stores it in the login state, so a call changes what the rest of
// the program sees as the current campus. If the read fails, the stored code is left as it was.
QString CampusLibroSoftland(platform::Connection& cn)
{
    const QString campus = etapaLibroSoftland(QStringLiteral("No se pudo leer el código del colegio (CODVQ)"),
                                              [&] { return CodigoCampus(cn); });
    common::loginState().CodColegio = campus;
    return campus;
}

// Finds the accounting database for a campus. The range's last day is what is passed to the
// lookup, so a range has a single database even if its first day would give another. No known
// database, or one that is not in caja.basesContables, raises an error instead of returning an
// empty name.
QString EmpresaLibroSoftland(const QString& campus, const QDate& hasta, const AjustesCaja& caja)
{
    const std::optional<QString> nombre = BaseInformeTalleres(campus, hasta);
    if (!nombre)
        fallaLibroSoftland(campus.isEmpty()
                               ? QStringLiteral("La configuración del colegio no tiene su código (CODVQ); sin él no se "
                                                "sabe cuál es su base contable")
                               : QStringLiteral("El colegio %1 no tiene base contable conocida").arg(campus.left(20)),
                           {});
    // The two companies the program already names in its settings are read under those names.
    QString empresa = *nombre;
    if (empresa == QLatin1String("TOLVENA"))
        empresa = caja.baseContableTolvena;
    else if (empresa == QLatin1String("CORPORACIONVQ"))
        empresa = caja.baseContableCorporacion;
    // The comparison ignores case and the spaces around `empresa`, and the name returned is the
    // list's own: a setting " abc " against the entry "ABC" gives "ABC". An empty setting matches
    // nothing and falls through to the error.
    for (const QString& permitida : caja.basesContables)
        if (!empresa.isEmpty() && permitida.compare(empresa.trimmed(), Qt::CaseInsensitive) == 0)
            return permitida;
    fallaLibroSoftland(QStringLiteral("La base contable \"%1\" del colegio %2 no está en la lista de bases contables "
                                      "autorizadas de la configuración (BasesContables)")
                           .arg(empresa.left(64), campus),
                       {});
}

// Gathers server, account and campus list for the Contabilidad view. The campus databases are
// opened with the program's own MariaDB account.
AjustesLibroSoftland ajustesLibroSoftland(platform::Connection& cn)
{
    AjustesLibroSoftland a;
    a.servidor = ajustesComunes().servidor;
    const common::ConnectionSettings& cuentas = common::connectionSettings();
    a.usuario = cuentas.mariadb.user;
    a.clave = cuentas.mariadb.password;
    // This `clave` is the name of the setting, not the password held in `a.clave`.
    const QString clave = QStringLiteral("LibroSoftlandBases");
    const QString lista = ValoresCfgFinanzas({clave}, cn).value(clave);
    QStringList bases;
    // SkipEmptyParts drops "" but keeps " ", hence the trimmed test: "a1, ,b2 " gives a1 and b2.
    for (const QString& b : lista.split(u',', Qt::SkipEmptyParts))
        if (!b.trimmed().isEmpty())
            bases << b.trimmed();
    // A missing or blank setting keeps the list that AjustesLibroSoftland starts with, rather than
    // leaving no campus to read.
    if (!bases.isEmpty())
        a.bases = bases;
    return a;
}

// Reads three lists of pairs keyed by physical folio from one campus database: receipts and notes
// paired with the campus's locality, and receipts paired with their payment form.
FoliosCentrales LeeFoliosCentrales(const QDate& desde, const QDate& hasta, platform::Connection& central)
{
    FoliosCentrales f;
    f.localidad = central.scalar(QStringLiteral("SELECT localidad_est FROM establecimientos LIMIT 1")).toString();
    // Turns a result into pairs of folio and text. The text is the second column when the query
    // has one, otherwise `fijo`: a one-column row 501 with the locality "Norte" becomes (501,
    // "Norte").
    const auto pares = [](const platform::RecordSet& rs, const QString& fijo) {
        std::vector<std::pair<qint64, QString>> r;
        r.reserve(size_t(rs.recordCount()));
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r.emplace_back(rs.at(i, 0).toLongLong(), rs.columnCount() > 1 ? rs.at(i, 1).toString() : fijo);
        return r;
    };
    f.boletas = pares(central.query(QStringLiteral("SELECT folio_blta_fisico FROM fnza_boletas WHERE fecha_blta >= ? "
                                                   "AND fecha_blta <= ? AND tipo_blta = 3"),
                                    {desde, hasta}),
                      f.localidad);
    // Grouping with MIN leaves one payment form per physical folio: a folio paid by "Cheque" and
    // "Efectivo" gets "Cheque", the first in the column's sort order. The joins are inner, so a
    // receipt without movements has no row here. `fijo` is empty because the second column is
    // always present.
    f.formasPago = pares(central.query(QStringLiteral("SELECT b.folio_blta_fisico, MIN(fp.descripcion) FROM fnza_boletas b "
                                                      "JOIN fnza_dtll_mvto dm ON dm.folio_blta = b.folio_blta "
                                                      "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = dm.folio_mvto "
                                                      "JOIN fnza_cod_forma_pago fp ON fp.forma_pago = m.tipo_pago "
                                                      "WHERE b.fecha_blta >= ? AND b.fecha_blta <= ? "
                                                      "GROUP BY b.folio_blta_fisico"),
                                       {desde, hasta}),
                         {});
    f.notas = pares(central.query(QStringLiteral("SELECT folio_fisico_ntcr FROM fnza_ntcr WHERE fecha_ntcr >= ? AND "
                                                 "fecha_ntcr <= ? AND tipo_ntcr = 3"),
                                  {desde, hasta}),
                    f.localidad);
    return f;
}

// Settles the database before reading any document, so a campus without an authorised one fails at
// once. `cn`, `abre` and `ajustes` matter only to the Contabilidad view.
ResultadoLibroSoftland LibroVentasSoftland(const PedidoLibroSoftland& pedido, AlmacenContable& almacen,
                                           const AjustesCaja& caja, platform::Connection& cn,
                                           const AvanceLibroSoftland& avance, const AbreBaseCentral& abre,
                                           const std::optional<AjustesLibroSoftland>& ajustes)
{
    const QString base = EmpresaLibroSoftland(pedido.campus, pedido.hasta, caja);
    if (pedido.vista != VistaLibroSoftland::Contabilidad)
        return resumenSoftland(pedido, base, almacen, avance);
    // Settings passed in replace the stored ones entirely, and the configuration is then not read.
    const AjustesLibroSoftland a = ajustes ? *ajustes : etapaLibroSoftland(
        QStringLiteral("No se pudo leer la lista de bases de los colegios"), [&] { return ajustesLibroSoftland(cn); });
    return contabilidadSoftland(pedido, base, almacen, cn, avance, abre, a);
}

}  // namespace kalmeo::finance
