#pragma once
// The main window's helpers that hide every mode frame of a shared window, as data: the window's
// load step calls its helper and then shows the frame of its mode.

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace kalmeo::shell {

struct FrameHelper {
    QString helper;   // the main window's member that runs it
    QString window;
    QStringList frames;  // hidden in this order
};

const std::vector<FrameHelper>& frameHelpers();
const FrameHelper* findFrameHelper(const QString& helper);

// Hides each named frame found among the window's children; shows nothing, moves nothing.
void hideFrames(QWidget* window, const QStringList& frames);

}  // namespace kalmeo::shell
