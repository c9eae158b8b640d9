#pragma once
// Small helpers the cash-desk windows share for their grids: the reset (header and one empty row),
// a row added in front of the empty last one, and a coloured range of cells.

#include "platform/ui/grid.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::finance::grillas {

template <typename T>
T* nombrado(T* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

template <typename T>
T* nombrado(T* w, const QString& nombre)
{
    w->setObjectName(nombre);
    return w;
}

inline void reinicia(platform::FlexGrid* g, const QString& formato, const std::vector<int>& anchos)
{
    g->setRedraw(false);
    g->clear();
    g->setRows(2);
    g->setFormatString(formato);
    for (size_t i = 0; i < anchos.size(); ++i)
        g->setColWidth(static_cast<int>(i), anchos[i]);
    g->setRedraw(true);
}

inline int agrega(platform::FlexGrid* g, const QStringList& celdas)
{
    g->addItem(celdas.join(QLatin1Char('\t')), g->rows() - 1);
    return g->rows() - 2;
}

inline void pinta(platform::FlexGrid* g, int fila, int desde, int hasta, const QColor& fondo)
{
    for (int c = desde; c <= hasta; ++c)
        g->setCellBackColor(fila, c, fondo);
}

inline QColor colorEstado(const QString& estado)
{
    if (estado == QLatin1String("clda"))
        return QColor(192, 255, 192);
    if (estado == QLatin1String("abon"))
        return QColor(255, 255, 192);
    if (estado == QLatin1String("cred"))
        return QColor(255, 192, 192);
    return QColor(255, 255, 255);
}

}  // namespace kalmeo::finance::grillas
