#pragma once
// The one way the program talks to the user through a modal box: message boxes, Yes/No questions,
// input boxes and file dialogs. Windows and helpers never build a QMessageBox themselves; they call
// these functions, and tests install a scripted responder in place of the real boxes.

#include "platform/messages.h"

#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QInputDialog;
class QMessageBox;
class QWidget;

namespace kalmeo::platform {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // nullopt when the user cancelled.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    virtual std::optional<QString> file(const FileRequest& request) = 0;
};

// The responder in use: the Qt boxes unless something else was installed.
Dialogs& dialogs();
// Installs a responder (not owned) and returns the previous one; nullptr restores the Qt boxes.
Dialogs* setDialogs(Dialogs* responder);

// Shorthands in the shape the windows use most.
Answer msgBox(const QString& text, Icon icon = Icon::None, const QString& title = {},
              Buttons buttons = Buttons::Ok);
// An input box as the program knows it: Cancel gives empty text.
QString inputBox(const QString& prompt, const QString& title = {}, const QString& preset = {});

// A box's text as a box shows it: a value quoted in it takes at most a line's worth, however long
// it is. A run of more than kLineWorth characters without a blank (a name, a path, a number pasted
// whole) keeps its start and its end around "…"; a paragraph past kParagraphMost characters (a long
// value with blanks) keeps its beginning and its end around a note of how much was left out; a
// text of more than kLinesMost lines (a value full of line breaks, or a list of thousands of
// findings) keeps its first lines and its last around a note of how many were left out, so that a
// box is never more than kLinesMost lines of kParagraphMost characters. The request keeps its
// whole text (what a log or a test reads); only the box is bounded.
inline constexpr int kLineWorth = 100;
inline constexpr int kParagraphMost = 1000;
inline constexpr int kLinesMost = 200;
QString boxText(const QString& text);

// The window a box, dialog or preview opened now belongs in front of: the modal dialog waiting for
// the user, else the active window, else the program's main window (nothing active: the program
// behind another, or offscreen). A window of its own with no parent is stacked wherever the window
// manager puts it, behind the main window too; one given this parent stays in front of it.
QWidget* frontWindow();
// Shows a window of its own (a preview) in front of frontWindow(), answered over a modal dialog
// when that is what waits: it is modal then too, and the dialog waits until it is closed.
void showInFront(QWidget* window);

// The Qt boxes the default responder runs, built but not shown, so that their set-up can be checked
// without a modal loop.
// A box is at least as wide as its title needs in the title bar, beside the window's icon and
// its close button (kTitleBarRoom pixels), so a short text does not cut the title to "…".
// A text that would make the box taller than its screen shows in a part of the box that scrolls,
// leaving kBoxRoomBesideText pixels of the screen for the box's title, margins and buttons.
std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest& request, QWidget* parent = nullptr);
inline constexpr int kTitleBarRoom = 110;
inline constexpr int kBoxRoomBesideText = 160;
// The answer of a box that has been closed: its clicked button, Cancel when none was.
Answer answerOf(const QMessageBox& box);
std::unique_ptr<QInputDialog> makeInputDialog(const InputRequest& request, QWidget* parent = nullptr);
std::unique_ptr<QFileDialog> makeFileDialog(const FileRequest& request, QWidget* parent = nullptr);

}  // namespace kalmeo::platform
