/*
 * Reads and corrects documents held in the accounting company's database, behind one store
 * interface with two implementations. ajustesCaja loads the settings, BaseContableCampus finds the
 * campus's company and checks it against the authorised list, and AlmacenDeAjustes picks the
 * store. The MariaDB store reads through the connection it is given, while the Softland store
 * opens the shared SQL Server connection for each call. Both pass their dialect to the same SQL
 * builders and row readers, so a change to a column list must be matched in the reader that takes
 * the columns by position.
 */
#include "finance/shared/contabilidad.h"

#include "common/conexion.h"
#include "common/lookups.h"
#include "data/caja_electronica.h"
#include "data/contabilidad.h"
#include "finance/shared/error_finanzas.h"
#include "platform/paths.h"
#include "platform/profile_file.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"

#include <QDir>

#include <utility>

namespace kalmeo::finance {

namespace {

// Holds the settings that replace the file's while a test has set them. It is a single value for
// the whole process, so it stays in force until setAjustesCajaParaPruebas is called with null.
std::optional<AjustesCaja>& paraPruebas()
{
    static std::optional<AjustesCaja> ajustes;
    return ajustes;
}

// A missing key and a blank one both come back as an empty string, so callers test isEmpty to
// decide whether to keep a default.
QString lee(const QString& path, const char* clave)
{
    return platform::readProfileString(path, QStringLiteral("Caja"), QString::fromLatin1(clave))
        .value_or(QString())
        .trimmed();
}

// Parts are trimmed and blank ones dropped: "A, ,B" split on a comma gives "A" and "B", and an
// empty text gives an empty list.
QStringList lista(const QString& texto, QChar separador)
{
    QStringList r;
    for (const QString& parte : texto.split(separador, Qt::SkipEmptyParts))
        if (!parte.trimmed().isEmpty())
            r << parte.trimmed();
    return r;
}

// Quotes a name as a SQL Server identifier. A closing bracket inside it is doubled so that it does
// not end the name: "a]b" becomes "[a]]b]".
QString sqlServerId(const QString& nombre)
{
    QString r = nombre;
    r.replace(QLatin1String("]"), QLatin1String("]]"));
    return QLatin1Char('[') + r + QLatin1Char(']');
}

// The MariaDB counterpart, where the backtick is the quote and is doubled inside the name.
QString mariaId(const QString& nombre)
{
    QString r = nombre;
    r.replace(QLatin1String("`"), QLatin1String("``"));
    return QLatin1Char('`') + r + QLatin1Char('`');
}

// tablasFechaBoleta gives iw_gsaen first and dte_doccab second, and they are passed on in that
// order. The transaction is created inside the retried function, so each attempt has its own, and
// the commit comes after the call that receives both tables.
void actualizaFechaContable(platform::Connection& cn, platform::Dialect dialecto, const QString& base, qint64 folio,
                            const QDate& fecha)
{
    const QStringList tablas = tablasFechaBoleta(dialecto, base);
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        data::ActualizaFechasDocumentoContable(tablas.at(0), tablas.at(1), folio, fecha, cn);
        tx.commit();
    });
}

QList<qint64> foliosEnUsoDe(platform::Connection& cn, platform::Dialect d, const QString& base, qint64 desde,
                            qint64 hasta)
{
    QList<qint64> r;
    const auto rs = cn.query(sqlFoliosEnUso(d, base), {desde, hasta});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toLongLong();
    return r;
}

// The day is bound twice, as both ends of the date range, and the warehouses follow in the order
// of the marks. The number of warehouses given to sqlBoletasDelDia must equal the number bound
// here.
std::vector<BoletaDelDia> boletasDelDiaDe(platform::Connection& cn, platform::Dialect d, const QString& base,
                                          const QDate& dia, const QList<int>& bodegas)
{
    platform::Params p{dia, dia};
    for (int b : bodegas)
        p << b;
    std::vector<BoletaDelDia> r;
    const auto rs = cn.query(sqlBoletasDelDia(d, base, bodegas.size()), p);
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // The exempt amount comes as the server's decimal text: its whole pesos.
        const QString neto = rs.at(i, 3).toString();
        // Cuts the text at the first point: "1500.75" gives 1500. A NULL or unreadable amount
        // gives 0 here, whereas boletasDelRangoDe refuses it.
        r.push_back({rs.at(i, 0).toLongLong(), rs.at(i, 1).toDate(), rs.at(i, 2).toString().trimmed(),
                     neto.section(QLatin1Char('.'), 0, 0).toLongLong()});
    }
    return r;
}

// The columns are taken by position in the order of sqlLineasTalleres, which is also the order of
// the fields being filled. Of the texts, the last, CondPago, is the one trimmed.
std::vector<LineaTallerContable> lineasTalleresDe(platform::Connection& cn, platform::Dialect d, const QString& base,
                                                  const QDate& desde, const QDate& hasta)
{
    std::vector<LineaTallerContable> r;
    const auto rs = cn.query(sqlLineasTalleres(d, base), {desde, hasta});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toDate(),
                     rs.at(i, 4).toString(), rs.at(i, 5).toLongLong(), rs.at(i, 6).toString(),
                     rs.at(i, 7).toString().trimmed()});
    return r;
}

// Binds the document type first, then the dates and the warehouses, as sqlBoletasDelRango orders
// its marks.
std::vector<BoletaDelDia> boletasDelRangoDe(platform::Connection& cn, platform::Dialect d, const QString& base,
                                            const QDate& desde, const QDate& hasta, const QList<qint64>& bodegas)
{
    platform::Params p{QStringLiteral("B"), desde, hasta};
    for (qint64 b : bodegas)
        p << b;
    std::vector<BoletaDelDia> r;
    const auto rs = cn.query(sqlBoletasDelRango(d, base, bodegas.size()), p);
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // An amount that is NULL or not a plain decimal stops the whole call, so the caller gets
        // no partial list. The message quotes at most 40 characters of the value, with the folio
        // to find the document by.
        const auto neto = ParteEnteraNetoExento(rs.at(i, 3));
        if (!neto)
            throw ErrorFinanzas(kErrorTipos,
                                QStringLiteral("El monto exento del documento %1 de la contabilidad no es un número: \"%2\".")
                                    .arg(rs.at(i, 0).toLongLong())
                                    .arg(rs.at(i, 3).toString().left(40)),
                                QStringLiteral("AlmacenContable.BoletasDelRango"));
        r.push_back({rs.at(i, 0).toLongLong(), rs.at(i, 1).toDate(), rs.at(i, 2).toString().trimmed(), *neto});
    }
    return r;
}

// Keeps a reference to the connection and does not own it, so the connection must outlive the
// store. The reads run in that same session.
class AlmacenMariaDB final : public AlmacenContable {
public:
    explicit AlmacenMariaDB(platform::Connection& cn) : cn_(cn) {}
    std::vector<FilaResumenContable> ResumenLibro(const QString& base, ResumenContable consulta, const QDate& desde,
                                                  const QDate& hasta) override
    {
        return ResumenLibroDe(cn_, base, consulta, desde, hasta);
    }
    std::vector<DocumentoContable> DocumentosConCliente(const QString& base, QChar tipo, const QDate& desde,
                                                        const QDate& hasta) override
    {
        return DocumentosConClienteDe(cn_, base, tipo, desde, hasta);
    }
    std::optional<qint64> UltimoFolioBoleta(const QString& base) override
    {
        // MAX over no rows still returns one row, holding NULL. That becomes nullopt, so a company
        // without receipts is not confused with a last folio of 0.
        const QVariant v = cn_.scalar(sqlUltimoFolio(platform::Dialect::MariaDB, base));
        if (v.isNull())
            return std::nullopt;
        return v.toLongLong();
    }
    bool ExisteBoleta(const QString& base, qint64 folio) override
    {
        return !cn_.query(sqlExisteBoleta(platform::Dialect::MariaDB, base), {folio}).isEmpty();
    }
    std::optional<qint64> UltimoFolioNotaCredito(const QString& base) override
    {
        const QVariant v = cn_.scalar(sqlUltimoFolioNotaCredito(platform::Dialect::MariaDB, base));
        if (v.isNull())
            return std::nullopt;
        return v.toLongLong();
    }
    void ActualizaFechaBoleta(const QString& base, qint64 folio, const QDate& fecha) override
    {
        // A session of its own: its commit must not be the campus's.
        const std::unique_ptr<platform::Connection> propia = cn_.another();
        actualizaFechaContable(*propia, platform::Dialect::MariaDB, base, folio, fecha);
    }
    QList<qint64> FoliosEnUso(const QString& base, qint64 desde, qint64 hasta) override
    {
        return foliosEnUsoDe(cn_, platform::Dialect::MariaDB, base, desde, hasta);
    }
    std::vector<BoletaDelDia> BoletasDelDia(const QString& base, const QDate& dia, const QList<int>& bodegas) override
    {
        return boletasDelDiaDe(cn_, platform::Dialect::MariaDB, base, dia, bodegas);
    }
    std::vector<LineaTallerContable> LineasTalleres(const QString& base, const QDate& desde, const QDate& hasta) override
    {
        return lineasTalleresDe(cn_, platform::Dialect::MariaDB, base, desde, hasta);
    }
    std::vector<BoletaDelDia> BoletasDelRango(const QString& base, const QDate& desde, const QDate& hasta,
                                              const QList<qint64>& bodegas) override
    {
        return boletasDelRangoDe(cn_, platform::Dialect::MariaDB, base, desde, hasta, bodegas);
    }

private:
    platform::Connection& cn_;
};

// Every operation opens common::ConexionSoftland through abre and closes it when its work is done.
// The connection is shared, so a caller must not keep it open for other work across a call to this
// store.
class AlmacenSoftland final : public AlmacenContable {
public:
    explicit AlmacenSoftland(AjustesCaja ajustes) : a_(std::move(ajustes)) {}
    std::vector<FilaResumenContable> ResumenLibro(const QString& base, ResumenContable consulta, const QDate& desde,
                                                  const QDate& hasta) override
    {
        // The rows are already copied into the result before the connection is closed, so nothing
        // returned depends on it. The other reads here follow the same order.
        auto r = ResumenLibroDe(abre(), base, consulta, desde, hasta);
        common::ConexionSoftland->close();
        return r;
    }
    std::vector<DocumentoContable> DocumentosConCliente(const QString& base, QChar tipo, const QDate& desde,
                                                        const QDate& hasta) override
    {
        auto r = DocumentosConClienteDe(abre(), base, tipo, desde, hasta);
        common::ConexionSoftland->close();
        return r;
    }
    std::optional<qint64> UltimoFolioBoleta(const QString& base) override
    {
        auto& cn = abre();
        const QVariant v = cn.scalar(sqlUltimoFolio(platform::Dialect::SqlServer, base));
        cn.close();
        if (v.isNull())
            return std::nullopt;
        return v.toLongLong();
    }
    bool ExisteBoleta(const QString& base, qint64 folio) override
    {
        auto& cn = abre();
        // The answer is reduced to a bool while the connection is still open; the record set does
        // not outlive this line.
        const bool hay = !cn.query(sqlExisteBoleta(platform::Dialect::SqlServer, base), {folio}).isEmpty();
        cn.close();
        return hay;
    }
    std::optional<qint64> UltimoFolioNotaCredito(const QString& base) override
    {
        auto& cn = abre();
        const QVariant v = cn.scalar(sqlUltimoFolioNotaCredito(platform::Dialect::SqlServer, base));
        cn.close();
        if (v.isNull())
            return std::nullopt;
        return v.toLongLong();
    }
    void ActualizaFechaBoleta(const QString& base, qint64 folio, const QDate& fecha) override
    {
        auto& cn = abre();
        // Here the transaction runs on the shared Softland connection, which is separate from the
        // campus's, so no further session is needed. It has finished by the time the connection is
        // closed.
        actualizaFechaContable(cn, platform::Dialect::SqlServer, base, folio, fecha);
        cn.close();
    }
    QList<qint64> FoliosEnUso(const QString& base, qint64 desde, qint64 hasta) override
    {
        auto r = foliosEnUsoDe(abre(), platform::Dialect::SqlServer, base, desde, hasta);
        common::ConexionSoftland->close();
        return r;
    }
    std::vector<BoletaDelDia> BoletasDelDia(const QString& base, const QDate& dia, const QList<int>& bodegas) override
    {
        auto r = boletasDelDiaDe(abre(), platform::Dialect::SqlServer, base, dia, bodegas);
        common::ConexionSoftland->close();
        return r;
    }
    std::vector<LineaTallerContable> LineasTalleres(const QString& base, const QDate& desde, const QDate& hasta) override
    {
        auto r = lineasTalleresDe(abre(), platform::Dialect::SqlServer, base, desde, hasta);
        common::ConexionSoftland->close();
        return r;
    }
    std::vector<BoletaDelDia> BoletasDelRango(const QString& base, const QDate& desde, const QDate& hasta,
                                              const QList<qint64>& bodegas) override
    {
        // Closed whether the rows come or an amount is refused.
        auto& cn = abre();
        // Its destructor closes the connection after the return value has been built, and also
        // when boletasDelRangoDe throws over an amount.
        struct Cierra {
            platform::Connection& cn;
            ~Cierra() { cn.close(); }
        } cierra{cn};
        return boletasDelRangoDe(cn, platform::Dialect::SqlServer, base, desde, hasta, bodegas);
    }

private:
    // Must be called at the start of each operation, since the previous one left the connection
    // closed. The reference returned is to the shared object, so closing it or
    // common::ConexionSoftland is the same act.
    platform::Connection& abre()
    {
        // The account's default database: the company is named in each statement.
        common::ConectarSQLServer(common::ConexionSoftland, a_.servidorContable, QString(), a_.usuarioContable,
                                  a_.claveContable);
        return *common::ConexionSoftland;
    }
    // A copy of the settings, so the store does not depend on the lifetime of the object it was
    // built from.
    AjustesCaja a_;
};

}  // namespace

// Reads the file again on each call, unless test settings are in force, which are returned whole.
// Some keys overwrite their field even when blank; those guarded by isEmpty, and the numbers
// below, keep the default that AjustesCaja starts with.
AjustesCaja ajustesCaja()
{
    if (paraPruebas())
        return *paraPruebas();
    const QString path = QDir(platform::systemFolder()).filePath(common::connectionSettingsFileName());
    AjustesCaja a;
    a.servidorContable = lee(path, "ServidorContable");
    a.usuarioContable = lee(path, "UsuarioContable");
    a.claveContable = lee(path, "ClaveContable");
    a.basesContables = lista(lee(path, "BasesContables"), QLatin1Char(','));
    // Any value other than "MariaDB", in whatever case, leaves this false, a missing key included,
    // and AlmacenDeAjustes then chooses Softland.
    a.sustitutoMariaDB = lee(path, "MotorContable").compare(QLatin1String("MariaDB"), Qt::CaseInsensitive) == 0;
    if (const QString r = lee(path, "RutSinIdentificar"); !r.isEmpty())
        a.rutSinIdentificar = r;
    if (const QString d = lee(path, "DetalleProductoB2"); !d.isEmpty())
        a.detalleProductoB2 = d;
    a.correoPorDefecto = lee(path, "CorreoPorDefecto");
    a.conector = lee(path, "Conector");
    // Split on a bar and not a comma, so an argument can contain commas: "a,b|c" gives the two
    // arguments "a,b" and "c".
    a.argumentosConector = lista(lee(path, "ArgumentosConector"), QLatin1Char('|'));
    if (const QString b = lee(path, "BaseContableTolvena"); !b.isEmpty())
        a.baseContableTolvena = b;
    if (const QString b = lee(path, "BaseContableCorporacion"); !b.isEmpty())
        a.baseContableCorporacion = b;
    // The pairs hold pointers into `a`, so the loop writes straight into the settings. The braced
    // list needs one common pair type, so a field added here must be an int like the rest.
    for (auto [clave, anno] : {std::pair{"AnnoCincoPorCiento", &a.annoCincoPorCiento},
                               std::pair{"AnnoArregloEstados", &a.annoArregloEstados},
                               std::pair{"AnnoArregloTol", &a.annoArregloTol},
                               std::pair{"AnnoArregloImpresas", &a.annoArregloImpresas},
                               std::pair{"AnnoArregloExenciones", &a.annoArregloExenciones},
                               std::pair{"AnnoMinimoUF", &a.annoMinimoUF},
                               std::pair{"UmbralAjusteUF", &a.umbralAjusteUF},
                               std::pair{"MesPruebaDiezCheques", &a.mesPruebaDiezCheques},
                               std::pair{"PisoFolioBoleta", &a.pisoFolioBoleta},
                               std::pair{"AnnoMinimoBitacoraUF", &a.annoMinimoBitacoraUF}}) {
        // toInt gives 0 for a missing key or a text that is not a number, so these, like 0 and
        // negative values, leave the default in place.
        if (const int valor = lee(path, clave).toInt(); valor > 0)
            *anno = valor;
    }
    for (auto [clave, annos] : {std::pair{"AnnosListaNegraBase", &a.annosListaNegraBase},
                                std::pair{"AnnosListaNegraQuenal", &a.annosListaNegraQuenal}}) {
        const QStringList partes = lista(lee(path, clave), QLatin1Char(','));
        if (partes.isEmpty())
            continue;
        // The defaults are cleared once the file is known to give at least one entry: the file's
        // list replaces them and is not added to them.
        annos->clear();
        for (const QString& p : partes)
            *annos << p.toInt();
    }
    return a;
}

// Copies the settings, so the caller's object may go away afterwards. Null removes the copy and
// returns ajustesCaja to the file.
void setAjustesCajaParaPruebas(const AjustesCaja* ajustes)
{
    if (ajustes)
        paraPruebas() = *ajustes;
    else
        paraPruebas().reset();
}

// Returns the list's own spelling, not the text received: " empresa1 " with "EMPRESA1" in the list
// gives "EMPRESA1". The name is later written into statements as an identifier, so it must come
// from the authorised list. An empty text matches nothing, and an empty list refuses every
// company.
QString BaseContableValidada(const QString& sector, const QStringList& permitidas)
{
    const QString s = sector.trimmed();
    for (const QString& p : permitidas)
        if (!s.isEmpty() && p.compare(s, Qt::CaseInsensitive) == 0)
            return p;
    // Said as the one who mends the settings needs it: which company, and which setting lacks it.
    ErrorFinanzas falta(kErrorArgumento,
                        s.isEmpty() ? QStringLiteral("La configuración no indica la empresa contable del colegio; sin "
                                                     "ella no se pueden emitir boletas.")
                                    : QStringLiteral("La empresa contable \"%1\" no está en la lista de bases contables "
                                                     "autorizadas de la configuración (BasesContables); agréguela "
                                                     "para emitir sus boletas.")
                                          .arg(s.left(64)),
                        QStringLiteral("Caja.BaseContable"));
    // Shown by its text alone: the name of the procedure that raised it means nothing to the user.
    falta.setAviso(platform::MessageRequest{falta.descripcion(), {}, platform::Icon::Critical, platform::Buttons::Ok, {}});
    throw falta;
}

// Takes the row with the lowest id. A table without rows gives an empty name, which
// BaseContableValidada turns into the error for a company that is not configured.
QString BaseContableCampus(const AjustesCaja& ajustes, platform::Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT sector FROM fnza_temp_boleta_electronica ORDER BY id LIMIT 1"));
    const QString sector = rs.isEmpty() ? QString() : common::textoCampo(rs.field(0));
    return BaseContableValidada(sector, ajustes.basesContables);
}

// With the substitute, the store refers to `campus`, which must then outlive it. The Softland
// store does not use that connection.
std::unique_ptr<AlmacenContable> AlmacenDeAjustes(const AjustesCaja& ajustes, platform::Connection& campus)
{
    if (ajustes.sustitutoMariaDB)
        return std::make_unique<AlmacenMariaDB>(campus);
    return std::make_unique<AlmacenSoftland>(ajustes);
}

std::unique_ptr<AlmacenContable> AlmacenSustituto(platform::Connection& cn)
{
    return std::make_unique<AlmacenMariaDB>(cn);
}

// Files the documents found in the transfer tables of coordinators 1 to 5 as rows of the
// substitute's iw_gsaen. The company is checked first, so a refused one stops the work before any
// table is read. Texts that do not have the expected form are skipped, and the folios returned mix
// receipts and credit notes.
QList<qint64> ArchivaTraspasosEnSustituto(const AjustesCaja& ajustes, platform::Connection& campus)
{
    const QString base = BaseContableCampus(ajustes, campus);
    QList<qint64> folios;
    for (int coordinador = 1; coordinador <= 5; ++coordinador) {
        const QString tabla = data::TablaTraspaso(coordinador);
        const auto rs = campus.query(QStringLiteral("SELECT boleta FROM %1 WHERE boleta IS NOT NULL").arg(tabla));
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            // The document's own fields repeat on every line: the last one serves.
            const QStringList lineas = rs.at(i, 0).toString().split(QStringLiteral("\r\n"));
            // Fields are separated by semicolons: a last line "B;x;y;12;4501;03/05/2024" gives
            // type "B", warehouse "12", folio 4501 and the date 3 May 2024. Splitting always
            // yields at least one part, so last() is valid even for an empty text, which the next
            // check then skips.
            const QStringList campos = lineas.last().split(QLatin1Char(';'));
            if (lineas.size() < 2 || campos.size() < 6)
                continue;
            bool ok = false;
            const qint64 folio = campos[4].toLongLong(&ok);
            if (!ok)
                continue;
            const QDate fecha = QDate::fromString(campos[5], QStringLiteral("dd/MM/yyyy"));
            // A credit note ("N") is filed as one, so the receipts' folios and the notes' stay apart.
            const QString tipo = campos[0] == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("B");
            // IGNORE lets a row that repeats an existing key pass without an error and without
            // changing the stored row. The folio joins the result in that case too. A date that
            // cannot be read is stored as NULL.
            campus.execute(QStringLiteral("INSERT IGNORE INTO %1.iw_gsaen (tipo, folio, codbode, fecha) VALUES (?, ?, ?, ?)")
                               .arg(mariaId(base)),
                           {tipo, folio, campos[3].left(10), fecha.isValid() ? QVariant(fecha) : QVariant()});
            folios << folio;
        }
    }
    return folios;
}

// SQL Server names the table by database, schema and table, while MariaDB has no schema level, so
// there the company is the database itself. The name is quoted for its dialect because an
// identifier cannot be bound as a parameter.
QString sqlUltimoFolio(platform::Dialect dialecto, const QString& base)
{
    if (dialecto == platform::Dialect::SqlServer)
        return QStringLiteral("SELECT MAX(folio) FROM %1.softland.iw_gsaen WHERE tipo = 'B'").arg(sqlServerId(base));
    return QStringLiteral("SELECT MAX(folio) FROM %1.iw_gsaen WHERE tipo = 'B'").arg(mariaId(base));
}

// Receipts ('B') and credit notes ('N') share the table, so the type filter keeps one series from
// setting the other's highest folio.
QString sqlUltimoFolioNotaCredito(platform::Dialect dialecto, const QString& base)
{
    if (dialecto == platform::Dialect::SqlServer)
        return QStringLiteral("SELECT MAX(folio) FROM %1.softland.iw_gsaen WHERE tipo = 'N'").arg(sqlServerId(base));
    return QStringLiteral("SELECT MAX(folio) FROM %1.iw_gsaen WHERE tipo = 'N'").arg(mariaId(base));
}

QString sqlExisteBoleta(platform::Dialect dialecto, const QString& base)
{
    if (dialecto == platform::Dialect::SqlServer)
        return QStringLiteral("SELECT folio, codbode FROM %1.softland.iw_gsaen WHERE tipo = 'B' AND folio = ?")
            .arg(sqlServerId(base));
    return QStringLiteral("SELECT folio, codbode FROM %1.iw_gsaen WHERE tipo = 'B' AND folio = ?").arg(mariaId(base));
}

// The order is part of the contract: actualizaFechaContable takes the two names by position.
QStringList tablasFechaBoleta(platform::Dialect dialecto, const QString& base)
{
    if (dialecto == platform::Dialect::SqlServer)
        return {QStringLiteral("%1.softland.iw_gsaen").arg(sqlServerId(base)),
                QStringLiteral("%1.softland.dte_doccab").arg(sqlServerId(base))};
    return {QStringLiteral("%1.iw_gsaen").arg(mariaId(base)), QStringLiteral("%1.dte_doccab").arg(mariaId(base))};
}

namespace {

// Only the company is quoted; the table name is inserted as it is, so callers pass fixed names.
QString tablaContable(platform::Dialect dialecto, const QString& base, const char* tabla)
{
    if (dialecto == platform::Dialect::SqlServer)
        return QStringLiteral("%1.softland.%2").arg(sqlServerId(base), QLatin1String(tabla));
    return QStringLiteral("%1.%2").arg(mariaId(base), QLatin1String(tabla));
}

}  // namespace

// BETWEEN includes both ends, so 100 and 105 cover six folios. DISTINCT gives a folio once even if
// several rows carry it.
QString sqlFoliosEnUso(platform::Dialect dialecto, const QString& base)
{
    return QStringLiteral("SELECT DISTINCT folio FROM %1 WHERE tipo = 'B' AND folio BETWEEN ? AND ? ORDER BY folio")
        .arg(tablaContable(dialecto, base, "iw_gsaen"));
}

// Writes one mark for each warehouse, so 3 give "IN (?,?,?)". With none it writes "IN (NULL)",
// which is valid SQL and matches no row, where an empty pair of brackets would be a syntax error.
QString sqlBoletasDelDia(platform::Dialect dialecto, const QString& base, qsizetype bodegas)
{
    QStringList marcas;
    for (qsizetype i = 0; i < bodegas; ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("SELECT folio, fecha, codaux, netoexento FROM %1 WHERE tipo = 'B' AND fecha >= ? AND "
                          "fecha <= ? AND codbode IN (%2) ORDER BY folio")
        .arg(tablaContable(dialecto, base, "iw_gsaen"), marcas.isEmpty() ? QStringLiteral("NULL") : marcas.join(u','));
}

// The join compares the type as well as nroint, so a line joins a document of its own type. A
// document with two matching lines comes back twice, each time with the same document total.
QString sqlLineasTalleres(platform::Dialect dialecto, const QString& base)
{
    return QStringLiteral("SELECT gs.solicitadopor, gs.glosa, gs.codaux, gs.fecha, gs.codbode, gs.folio, gs.total, "
                          "gs.CondPago FROM %1 gs JOIN %2 gm ON gm.nroint = gs.nroint AND gm.tipo = gs.tipo "
                          "WHERE gs.fecha >= ? AND gs.fecha <= ? AND gs.tipo = 'B' AND gm.codprod = 'B4' "
                          "AND gm.preUniMB > 0 ORDER BY gs.fecha, gs.folio")
        .arg(tablaContable(dialecto, base, "iw_gsaen"), tablaContable(dialecto, base, "iw_gmovi"));
}

// Unlike the query for one day, the type is a parameter and comes before the dates. Ordering by
// date and codaux after the folio keeps the order steady when a folio repeats.
QString sqlBoletasDelRango(platform::Dialect dialecto, const QString& base, qsizetype bodegas)
{
    return QStringLiteral("SELECT folio, fecha, codaux, netoexento FROM %1 WHERE tipo = ? AND fecha >= ? AND "
                          "fecha <= ? AND codbode IN (%2) ORDER BY folio, fecha, codaux")
        .arg(tablaContable(dialecto, base, "iw_gsaen"),
             bodegas > 0 ? platform::marcasSql(bodegas) : QStringLiteral("NULL"));
}

// Drops the decimals without rounding, so "-1500.75" gives -1500 and "12." gives 12. NULL, an
// empty text, a sign alone, "1,500" and "1e3" give nullopt, which lets the caller tell a bad
// amount from a real 0.
std::optional<qint64> ParteEnteraNetoExento(const platform::Field& campo)
{
    if (campo.isNull())
        return std::nullopt;
    const QString t = campo.toString().trimmed();
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    const QString entera = punto < 0 ? t : t.left(punto);
    const QString fraccion = punto < 0 ? QString() : t.mid(punto + 1);
    // The fraction is discarded but still checked, so "12.x" and "1.5.2" are refused and not read
    // as 12 and 1.
    for (QChar c : fraccion)
        if (!c.isDigit())
            return std::nullopt;
    // Counts the sign so that the digit check starts after it; a size equal to this count means
    // there are no digits before the point.
    const qsizetype signo = entera.startsWith(QLatin1Char('-')) || entera.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (entera.size() == signo) {
        // ".5" and "-.5": a fraction alone has a whole part of 0.
        if (fraccion.isEmpty())
            return std::nullopt;
        return 0;
    }
    for (qsizetype i = signo; i < entera.size(); ++i)
        if (!entera[i].isDigit())
            return std::nullopt;
    bool ok = false;
    const qint64 v = entera.toLongLong(&ok);
    // The characters are already checked, so this catches a number too large for 64 bits.
    if (!ok)
        return std::nullopt;
    return v;
}

}  // namespace kalmeo::finance
