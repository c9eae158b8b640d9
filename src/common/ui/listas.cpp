#include "common/ui/listas.h"

#include "platform/ui/dialogs.h"

#include <QComboBox>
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
