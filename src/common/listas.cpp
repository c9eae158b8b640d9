#include "common/listas.h"

#include "common/lookups.h"
#include "common/sql_partes.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace kalmeo::common {

using platform::Connection;

namespace {

platform::RecordSet consulta(const QString& inicio, const QString& columnas, const QString& tabla,
                             const QString& cola, const Params& valores, Connection& cn)
{
    QString sql = inicio + requireFragment(columnas, "column") + QStringLiteral(" FROM ") +
                  requireFragment(tabla, "table part");
    if (!cola.isEmpty())
        sql += QLatin1Char(' ') + requireFragment(cola, "tail");
    return cn.query(sql, valores);
}

// The first column's texts, rows holding NULL left out.
QStringList primeraColumna(const QString& columna, const QString& tabla, const QString& cola, const Params& valores,
                           Connection& cn)
{
    const platform::RecordSet rs = consulta(QStringLiteral(" SELECT "), columna, tabla, cola, valores, cn);
    QStringList textos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        if (!rs.at(i, 0).isNull())
            textos << textoCampo(rs.at(i, 0));
    return textos;
}

bool igualesSinCaso(const QString& a, const QString& b)
{
    return a.toUpper() == b.toUpper();
}

}  // namespace

void LlenaLista(QListWidget& lista, const QString& tabla, const QString& columna, const QString& cola,
                const Params& valores, Connection& cn)
{
    lista.addItems(primeraColumna(columna, tabla, cola, valores, cn));
}

void LlenaCombo(QComboBox& combo, const QString& tabla, const QString& columna, const QString& cola,
                const Params& valores, Connection& cn)
{
    combo.addItems(primeraColumna(columna, tabla, cola, valores, cn));
}

void LlenaComboCodigos(QComboBox& combo, const QString& tabla, const QString& columnaTexto,
                       const QString& columnaCodigo, QStringList& codigos, const Params& valores, Connection& cn)
{
    requireFragment(columnaCodigo, "column");
    platform::RecordSet rs =
        consulta(QStringLiteral(" SELECT "), columnaTexto + QLatin1Char(',') + columnaCodigo, tabla, {}, valores, cn);
    codigos.clear();
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        if (rs.at(i, 0).isNull())
            continue;
        const QString codigo = textoCampo(rs.at(i, 1));
        combo.addItem(textoCampo(rs.at(i, 0)), codigo);
        codigos << codigo;
    }
}

ArregloGrilla LlenaGrilla(platform::FlexGrid& grilla, const QString& titulos, const QString& tabla,
                          const QString& campos, const QString& condicion, const Params& valores, Connection& cn)
{
    const QStringList listaCampos = campos.split(QLatin1Char(';'));
    for (const QString& campo : listaCampos)
        requireFragment(campo, "field");
    requireFragment(tabla, "table part");
    requireFragment(condicion, "condition");

    grilla.clear();
    const QStringList captions = titulos.split(QLatin1Char(','));
    grilla.setFormatString(captions.join(QLatin1Char('|')));
    // No alignment mark was given: a caption that starts with one is still only text.
    for (int c = 0; c < captions.size(); ++c)
        grilla.setTextMatrix(0, c, captions[c]);
    grilla.setRows(2);
    grilla.setRow(0);

    ArregloGrilla filas;
    if (tabla.trimmed().isEmpty())
        return filas;

    QString sql = QStringLiteral(" SELECT ") + listaCampos.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + tabla;
    if (!condicion.trimmed().isEmpty())
        sql += QStringLiteral(" Where ") + condicion;
    const platform::RecordSet rs = cn.query(sql, valores);
    if (rs.isEmpty())
        return filas;

    const int mostrados = static_cast<int>(std::min<qsizetype>(captions.size(), rs.columnCount()));
    grilla.setRows(static_cast<int>(rs.recordCount()) + 1);
    filas.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype j = 0; j < rs.recordCount(); ++j) {
        QStringList fila;
        for (int i = 0; i < rs.columnCount(); ++i)
            fila << textoCampo(rs.at(j, i));
        const int filaGrilla = static_cast<int>(j) + 1;
        for (int i = 0; i < mostrados; ++i)
            grilla.setTextMatrix(filaGrilla, i, fila[i]);
        grilla.setRowData(filaGrilla, fila);
        filas.push_back(std::move(fila));
    }
    return filas;
}

QString ArrGrilla(const platform::FlexGrid& grilla, int fila, int campo)
{
    if (fila < 0 || fila >= grilla.rows())
        return {};
    return grilla.rowData(fila).toStringList().value(campo - 1);
}

bool ExisteEnLista(const QListWidget& lista, const QString& texto)
{
    return IndiceEnLista(lista, texto) >= 0;
}

int IndiceEnLista(const QListWidget& lista, const QString& texto)
{
    for (int i = 0; i < lista.count(); ++i)
        if (igualesSinCaso(lista.item(i)->text(), texto))
            return i;
    return -1;
}

int IndiceEnCombo(const QComboBox& combo, const QString& texto)
{
    for (int i = 0; i < combo.count(); ++i)
        if (igualesSinCaso(combo.itemText(i), texto))
            return i;
    return -1;
}

int IndiceEnArreglo(const QStringList& arreglo, const QString& texto)
{
    for (int i = 0; i < arreglo.size(); ++i)
        if (igualesSinCaso(arreglo[i], texto))
            return i;
    return -1;
}

void AvisaYSelecciona(QLineEdit& caja, const QString& mensaje)
{
    platform::msgBox(mensaje);
    caja.setEnabled(true);
    caja.setFocus();
    caja.selectAll();
}

}  // namespace kalmeo::common
