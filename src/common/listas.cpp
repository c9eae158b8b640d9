/*
 * Turns query results into plain texts for lists and grids. Each reader passes its SQL pieces
 * through requireFragment, joins them into one SELECT, runs it on the caller's connection and
 * converts the fields with textoCampo. The two list readers share one helper for the statement;
 * the grid reader builds its own, as it splits its fields and adds the condition's keyword. The
 * text search works in memory, without a connection.
 */
#include "common/listas.h"

#include "common/lookups.h"
#include "common/sql_partes.h"

namespace kalmeo::common {

using platform::Connection;

namespace {

// The tail goes in as given after one blank, so it must bring its own WHERE or ORDER BY.
platform::RecordSet consulta(const QString& columnas, const QString& tabla, const QString& cola,
                             const Params& valores, Connection& cn)
{
    QString sql = QStringLiteral(" SELECT ") + requireFragment(columnas, "column") + QStringLiteral(" FROM ") +
                  requireFragment(tabla, "table part");
    if (!cola.isEmpty())
        sql += QLatin1Char(' ') + requireFragment(cola, "tail");
    return cn.query(sql, valores);
}

}  // namespace

QStringList ValoresColumna(const QString& tabla, const QString& columna, const QString& cola, const Params& valores,
                           Connection& cn)
{
    const platform::RecordSet rs = consulta(columna, tabla, cola, valores, cn);
    QStringList textos;
    // A skipped NULL shifts what follows: rows A, NULL, B leave B at index 1, so a position here
    // is no row number.
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        if (!rs.at(i, 0).isNull())
            textos << textoCampo(rs.at(i, 0));
    return textos;
}

std::vector<ItemCodigo> ItemsConCodigo(const QString& tabla, const QString& columnaTexto,
                                       const QString& columnaCodigo, const Params& valores, Connection& cn)
{
    // Checked alone, because consulta sees the two columns already joined by the comma.
    requireFragment(columnaCodigo, "column");
    const platform::RecordSet rs = consulta(columnaTexto + QLatin1Char(',') + columnaCodigo, tabla, {}, valores, cn);
    std::vector<ItemCodigo> items;
    items.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        if (rs.at(i, 0).isNull())
            continue;
        items.push_back({textoCampo(rs.at(i, 0)), textoCampo(rs.at(i, 1))});
    }
    return items;
}

ArregloGrilla FilasGrilla(const QString& tabla, const QString& campos, const QString& condicion,
                          const Params& valores, Connection& cn)
{
    const QStringList listaCampos = campos.split(QLatin1Char(';'));
    for (const QString& campo : listaCampos)
        requireFragment(campo, "field");
    // These come ahead of the empty-table return, so the condition is checked even when nothing is
    // read.
    requireFragment(tabla, "table part");
    requireFragment(condicion, "condition");

    ArregloGrilla filas;
    if (tabla.trimmed().isEmpty())
        return filas;
    QString sql = QStringLiteral(" SELECT ") + listaCampos.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + tabla;
    if (!condicion.trimmed().isEmpty())
        sql += QStringLiteral(" Where ") + condicion;
    const platform::RecordSet rs = cn.query(sql, valores);
    filas.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype j = 0; j < rs.recordCount(); ++j) {
        QStringList fila;
        fila.reserve(rs.columnCount());
        for (int i = 0; i < rs.columnCount(); ++i)
            fila << textoCampo(rs.at(j, i));
        filas.push_back(std::move(fila));
    }
    return filas;
}

int IndiceEnArreglo(const QStringList& arreglo, const QString& texto)
{
    // The first of equal entries wins: "uno" looked up in {"Uno", "UNO"} gives 0.
    for (int i = 0; i < arreglo.size(); ++i)
        if (arreglo[i].toUpper() == texto.toUpper())
            return i;
    return -1;
}

}  // namespace kalmeo::common
