#pragma once

// The bare Qt model a hand-written fill puts its rows in: the texts of each row as read, a row's
// background colour where it has one, set in one reset. No item per cell: what a person writing the
// fill to be fast would hold a grid's texts in.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <utility>
#include <vector>

namespace kalmeo::bench {

class ModeloTextos final : public QAbstractTableModel {
public:
    struct Fila {
        std::vector<QString> textos;
        QColor fondo;  // invalid: none
    };

    int rowCount(const QModelIndex& padre = {}) const override
    {
        return padre.isValid() ? 0 : static_cast<int>(filas_.size());
    }
    int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : columnas_; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        const Fila& f = filas_[static_cast<size_t>(i.row())];
        if (rol == Qt::DisplayRole)
            return static_cast<size_t>(i.column()) < f.textos.size() ? f.textos[static_cast<size_t>(i.column())]
                                                                     : QString();
        if (rol == Qt::BackgroundRole && f.fondo.isValid())
            return f.fondo;
        return {};
    }
    void pon(std::vector<Fila> filas, int columnas)
    {
        beginResetModel();
        filas_ = std::move(filas);
        columnas_ = columnas;
        endResetModel();
    }

private:
    std::vector<Fila> filas_;
    int columnas_ = 0;
};

}  // namespace kalmeo::bench
