#pragma once
// Headings over runs of columns, as the grid (platform/ui/grid.h) and the merging header
// (platform/ui/merging_header.h) show them: where a run lies, and the room its text needs.

#include <QRect>
#include <QString>
#include <Qt>

class QHeaderView;

namespace kalmeo::platform {

// `rect` grown over the shown sections from `first` to `last`, where they lie now.
QRect runRect(const QHeaderView& header, QRect rect, int first, int last);

// The alignment the header draws the section's heading with, left and right as on the screen.
Qt::Alignment headingAlignment(const QHeaderView& header, int section);

// A line of a heading as far as it must show: Qt places the whole line, blanks too, by the
// heading's alignment and cuts what falls outside its room. Blanks on the side the line starts
// from (after a line to the left, before one to the right) take no room; a centred line's blanks
// push its text to the other side, so only as many as it has on both sides are left out.
QString headingLineShown(const QString& line, Qt::Alignment alignment);

// Grows the last shown section from `first` to `last` until the run shows `text` whole, placed as
// the header places the first section's heading. Qt cuts a heading wider than its room by any
// fraction of a pixel, and draws the headings over a selection in bold when the header highlights
// them.
void fitRunToText(QHeaderView& header, int first, int last, const QString& text);

}  // namespace kalmeo::platform
