#pragma once
// The column headings of a table whose neighbouring headings with the same non-empty text show as
// one heading over all their columns (a subject's code and name under one "Asignatura"), as the
// grid does with a merged heading row (platform/ui/grid.h). A column, or the columns under one
// heading, narrower than the heading's text grows to show it whole; blanks after the text, which
// only padded it, need no room.
//
//   auto* tabla = new QTableWidget;
//   tabla->setHorizontalHeader(new MergingHeader(tabla));

#include <QHeaderView>

#include <utility>

namespace kalmeo::platform {

class MergingHeader final : public QHeaderView {
    Q_OBJECT
public:
    explicit MergingHeader(QWidget* parent = nullptr);

    // The first and last columns (logical sections) of the heading over `section`.
    std::pair<int, int> run(int section) const;

    void setModel(QAbstractItemModel* model) override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QString textOf(int section) const;
    void fitTexts();

    // Our own watch on the model's headings, apart from the header's.
    QMetaObject::Connection headingsChanged_;

    bool fitting_ = false;
};

}  // namespace kalmeo::platform
