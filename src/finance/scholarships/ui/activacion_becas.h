#pragma once
// The application form and the applications list hand the student over through the mode string
// whenever one of them becomes the window the user works in: as a window of its own (its
// activation) or inside the main window (its frame about to activate). Called from changeEvent.

#include <functional>

class QEvent;
class QMdiSubWindow;
class QWidget;

namespace kalmeo::finance {

// Runs `alActivarse` when the event activates the window; on a change of parent, follows the new
// frame (`marco` keeps the one followed).
void SigueActivacion(QWidget* ventana, QEvent* evento, QMdiSubWindow*& marco, const std::function<void()>& alActivarse);

}  // namespace kalmeo::finance
