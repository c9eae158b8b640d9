#include "common/ui/listas.h"

#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QListWidget>

namespace kalmeo::common {

void LlenaLista(QListWidget& lista, const QStringList& textos)
{
    lista.addItems(textos);
}

void LlenaCombo(QComboBox& combo, const QStringList& textos)
{
    combo.addItems(textos);
}

void LlenaComboCodigos(QComboBox& combo, const std::vector<ItemCodigo>& items, QStringList& codigos)
{
    codigos.clear();
    for (const ItemCodigo& item : items) {
        combo.addItem(item.texto, item.codigo);
        codigos << item.codigo;
    }
}

void LlenaGrilla(platform::FlexGrid& grilla, const QString& titulos, const ArregloGrilla& filas)
{
    grilla.clear();
    const QStringList captions = titulos.split(QLatin1Char(','));
    grilla.setFormatString(captions.join(QLatin1Char('|')));
    // No alignment mark was given: a caption that starts with one is still only text.
    for (int c = 0; c < captions.size(); ++c)
        grilla.setTextMatrix(0, c, captions[c]);
    grilla.setRows(2);
    grilla.setRow(0);
    if (filas.empty())
        return;

    grilla.setRows(static_cast<int>(filas.size()) + 1);
    for (size_t j = 0; j < filas.size(); ++j) {
        const QStringList& fila = filas[j];
        const int mostrados = static_cast<int>(std::min<qsizetype>(captions.size(), fila.size()));
        const int filaGrilla = static_cast<int>(j) + 1;
        for (int i = 0; i < mostrados; ++i)
            grilla.setTextMatrix(filaGrilla, i, fila[i]);
        grilla.setRowData(filaGrilla, fila);
    }
}

void LlenaGrillaRecordset(platform::FlexGrid& grilla, const platform::RecordSet& filas, bool numerar)
{
    using platform::FlexGrid;
    grilla.clear();
    grilla.setFixedCols(0);
    grilla.setRows(2);
    grilla.setCols(2);
    if (filas.isEmpty())
        return;

    const int campos = filas.columnCount();
    const int registros = static_cast<int>(filas.recordCount());
    grilla.setCols(campos + 1);
    grilla.setRows(registros + 1);
    grilla.setFixedRows(1);
    grilla.setFixedCols(1);

    const QFontMetrics medida(grilla.font());
    const int dpi = grilla.logicalDpiX();
    const int anchoMaximoLetra = std::max(1, medida.maxWidth());
    // Widths in pixels as they grow; a text that cannot be wider than the column is not measured.
    std::vector<int> anchos(static_cast<size_t>(campos) + 1, 0);
    auto ensancha = [&](int col, const QString& texto) {
        int& ancho = anchos[static_cast<size_t>(col)];
        if (texto.size() * anchoMaximoLetra > ancho)
            ancho = std::max(ancho, medida.horizontalAdvance(texto));
    };

    // The view is told once, when the whole set is in, rather than cell by cell.
    {
    const QSignalBlocker sinAvisos(grilla.model());
    grilla.setTextMatrix(0, 0, QStringLiteral("Nº"));
    ensancha(0, QStringLiteral("Nº"));
    for (int i = 0; i < campos; ++i) {
        const QString titulo = filas.columnName(i).toUpper();
        grilla.setTextMatrix(0, i + 1, titulo);
        ensancha(i + 1, titulo);
    }
    const QString nulo = QStringLiteral("Null");
    for (int r = 0; r < registros; ++r) {
        const QString numero = QString::number(r + 1);
        grilla.setTextMatrix(r + 1, 0, numero);
        ensancha(0, numero);
        for (int i = 0; i < campos; ++i) {
            const platform::Field campo = filas.at(r, i);
            const QString texto = campo.isNull() ? nulo : campo.toString();
            grilla.setTextMatrix(r + 1, i + 1, texto);
            ensancha(i + 1, texto);
        }
    }
    }
    grilla.setRows(registros + 1);
    for (int c = 0; c <= campos; ++c) {
        const int twips = FlexGrid::pixelsToTwips(anchos[static_cast<size_t>(c)], dpi) + 100;
        grilla.setColWidth(c, c == 0 && !numerar ? 0 : twips);
    }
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
        if (lista.item(i)->text().toUpper() == texto.toUpper())
            return i;
    return -1;
}

int IndiceEnCombo(const QComboBox& combo, const QString& texto)
{
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemText(i).toUpper() == texto.toUpper())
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
