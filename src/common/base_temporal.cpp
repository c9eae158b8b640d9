/*
 * Builds SQLite scratch databases and fills them with staged rows, in two ways. Step by step,
 * CreaBaseTemporal empties a file, CreaTablaTemporal adds a table and CopiaFilasTemporal inserts
 * rows by the same C1..Cn names; the first two take a full path while the last joins a relative
 * one to rutaAplicacion(), so the two must lead to the same file. CreaBaseConTablas does the whole
 * job in one call, on a local handle. BDTemporal is the shared handle that CopiaFilasTemporal
 * replaces and clears and CierraBasesDatos closes at the end.
 */
#include "common/base_temporal.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/paths.h"
#include "platform/report/report_error.h"

#include <QFile>
#include <QStringList>

namespace kalmeo::common {

using platform::ScratchDb;
using platform::ScratchError;

std::unique_ptr<ScratchDb> BDTemporal;

namespace {

// Several codes share one SQLite type. The path only names the file in the error, and an unknown
// code throws before CreaTablaTemporal has run its CREATE TABLE.
QString columnType(int code, const QString& path)
{
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
        return QStringLiteral("INTEGER");
    case 5:
        return QStringLiteral("NUMERIC");
    case 6:
    case 7:
        return QStringLiteral("REAL");
    case 8:
    case 10:
    case 12:
        return QStringLiteral("TEXT");
    default:
        throw ScratchError(path, QStringLiteral("tipo de campo desconocido: %1").arg(code));
    }
}

}  // namespace

QString rutaAplicacion()
{
    const QString& ruta = loginState().RutaApp;
    return ruta.isEmpty() ? platform::programFolder() : ruta;
}

void CreaBaseTemporal(const QString& ruta)
{
    ScratchDb::createEmpty(ruta);
}

void CreaTablaTemporal(const QString& ruta, const QString& tabla, const QString& especificacion)
{
    ScratchDb db(ruta);
    if (!platform::report::isPlainIdentifier(tabla))
        throw ScratchError(db.path(), QStringLiteral("nombre de tabla no válido: %1").arg(tabla));
    QStringList columns;
    // "1,10-45,6" splits into "1,10" and "45,6": C1 TEXT, then C2 to C46 REAL, because numbering
    // goes on from the columns already listed. An empty text or a trailing "-" yields a group
    // without a comma and is refused.
    for (const QString& group : especificacion.split(QLatin1Char('-'))) {
        const int comma = group.indexOf(QLatin1Char(','));
        bool countOk = false, typeOk = false;
        const int count = group.left(comma).trimmed().toInt(&countOk);
        const int type = group.mid(comma + 1).trimmed().toInt(&typeOk);
        if (comma < 0 || !countOk || !typeOk || count < 0)
            throw ScratchError(db.path(), QStringLiteral("especificación de columnas no válida: %1").arg(especificacion));
        const QString sqlType = columnType(type, db.path());
        for (int i = 0; i < count; ++i)
            columns << QStringLiteral("C%1 %2").arg(columns.size() + 1).arg(sqlType);
    }
    // Still reachable with a well-formed list: "0,10" passes the checks above and adds no column.
    if (columns.isEmpty())
        throw ScratchError(db.path(), QStringLiteral("la tabla %1 no tiene columnas").arg(tabla));
    db.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(platform::report::quoteIdentifier(tabla),
                                                          columns.join(QStringLiteral(", "))));
}

void CopiaFilasTemporal(const std::vector<QStringList>& filas, int columnas, const QString& rutaRelativa,
                        const QString& tabla)
{
    // The new file is opened before the old handle is destroyed, so a pointer a window kept to the
    // previous BDTemporal is no longer valid after this line.
    BDTemporal = std::make_unique<ScratchDb>(rutaAplicacion() + rutaRelativa);
    struct Closer {
        // Being declared outside the try, it runs after the handler below, so the rollback still
        // has its database, and BDTemporal ends up null on success and failure alike.
        ~Closer() { BDTemporal.reset(); }
    } closer;
    if (!platform::report::isPlainIdentifier(tabla))
        throw ScratchError(BDTemporal->path(), QStringLiteral("nombre de tabla no válido: %1").arg(tabla));
    QStringList names, marks;
    for (int c = 1; c <= columnas; ++c) {
        names << QStringLiteral("C%1").arg(c);
        marks << QStringLiteral("?");
    }
    // One prepared statement in one transaction: thousands of rows in a fraction of a second, and
    // a failure half-way leaves the table as it was.
    BDTemporal->begin();
    try {
        ScratchDb::Prepared insert(*BDTemporal, QStringLiteral("insert into %1 (%2) values (%3)")
                                                    .arg(platform::report::quoteIdentifier(tabla),
                                                         names.join(QStringLiteral(", ")),
                                                         marks.join(QStringLiteral(", "))));
        QVariantList values;
        for (const QStringList& fila : filas) {
            values.clear();
            for (int c = 0; c < columnas; ++c) {
                // value(c) gives an empty string past the end of a short row: with three columns,
                // {"a", ""} goes in as "a", NULL, NULL. Cells beyond `columnas` are ignored.
                const QString cell = fila.value(c);
                values << (cell.isEmpty() ? QVariant() : QVariant(cell));
            }
            insert.run(values);
        }
    } catch (...) {
        BDTemporal->rollback();
        throw;
    }
    BDTemporal->commit();
}

void CreaBaseConTablas(const QString& ruta, const std::vector<TablaTemporal>& tablas)
{
    ScratchDb::createEmpty(ruta);
    try {
        // Declared inside the try so that the handle is gone before the handler deletes the file.
        ScratchDb db(ruta);
        db.begin();
        for (const TablaTemporal& t : tablas) {
            if (!platform::report::isPlainIdentifier(t.nombre))
                throw ScratchError(db.path(), QStringLiteral("nombre de tabla no válido: %1").arg(t.nombre));
            QStringList nombres, marcas;
            for (const QString& c : t.columnas) {
                // The first word is the column name: "NOMALU TEXT(60)" puts NOMALU in the INSERT.
                // The values of each row must follow the order of `columnas`.
                nombres << c.section(QLatin1Char(' '), 0, 0);
                marcas << QStringLiteral("?");
            }
            db.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.nombre, t.columnas.join(QStringLiteral(", "))));
            for (const QString& indice : t.indices) {
                // For a table T, "!CODIGO" gives CREATE UNIQUE INDEX T_CODIGO ON T (CODIGO).
                // Indexes exist before the rows go in, so a duplicate under a unique one fails its
                // insert and the file is removed.
                const bool unico = indice.startsWith(QLatin1Char('!'));
                const QString columna = unico ? indice.mid(1) : indice;
                db.execute(QStringLiteral("CREATE %1INDEX %2_%3 ON %2 (%3)")
                               .arg(unico ? QStringLiteral("UNIQUE ") : QString(), t.nombre, columna));
            }
            ScratchDb::Prepared insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                               .arg(t.nombre, nombres.join(QStringLiteral(", ")),
                                                    marcas.join(QStringLiteral(", "))));
            for (const QVariantList& fila : t.filas)
                insert.run(fila);
        }
        db.commit();
    } catch (...) {
        QFile::remove(platform::resolveLocalPath(ruta));
        throw;
    }
}

// Each step has its own try so that one failed close does not stop the next, and ConexionBD is
// dropped even when its close throws.
void CierraBasesDatos()
{
    try {
        BDTemporal.reset();
    } catch (...) {
    }
    try {
        cierraConexionInformes();
    } catch (...) {
    }
    try {
        if (ConexionBD)
            ConexionBD->close();
    } catch (...) {
    }
    ConexionBD.reset();
}

}  // namespace kalmeo::common
