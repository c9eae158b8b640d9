#pragma once
// Headings over runs of columns, as the grid (platform/ui/grid.h) and the merging header
// (platform/ui/merging_header.h) show them: where a run lies, and the room its text needs.

#include <QRect>
#include <QString>

class QHeaderView;

namespace kalmeo::platform {

// `rect` grown over the shown sections from `first` to `last`, where they lie now.
QRect runRect(const QHeaderView& header, QRect rect, int first, int last);

// Grows the last shown section from `first` to `last` until the run shows `text` whole. Qt cuts a
// heading wider than its room by any fraction of a pixel, and draws the headings over a selection
// in bold when the header highlights them; blanks after a line of the text only padded it.
void fitRunToText(QHeaderView& header, int first, int last, const QString& text);

}  // namespace kalmeo::platform
