#pragma once
// The stand-in for a window that is not built yet: under the window's caption (as the menu names
// it, in its mode), a line that says the window is not available yet. Every window opener and
// every area that has a layout of a window still to build shows this one, never a window's
// internal name.

#include "common/ui/window_opener.h"

#include <QWidget>

namespace kalmeo::common {

class PlaceholderWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderWindow(const OpenContext& context, QWidget* parent = nullptr);
    QString mode() const { return mode_; }

private:
    QString mode_;
};

}  // namespace kalmeo::common
