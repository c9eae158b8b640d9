#pragma once
// The two table-maintenance windows. Each shows the one frame of the mode it was opened in
// (ModoFormulario / ModoTablas2), sized and placed for it, and keeps that mode until it closes.
// Every character typed in the window is upper-cased and filtered before the focused control sees
// it. The opener disables the main window's menus while the window is open.

#include <QHash>
#include <QString>
#include <QWidget>

#include <memory>

class QFrame;

namespace kalmeo::catalogs {

class KeyPreview;
class TabFrame;

// What both windows share: the frames, the mode's frame on show, the key preview, the centring.
class ManTabWindow : public QWidget {
public:
    const QString& mode() const { return mode_; }
    // The frame of the mode; nullptr when the mode names none.
    TabFrame* currentFrame() const { return current_; }

protected:
    ManTabWindow(const QString& mode, const QString& extraKeys, QWidget* parent);
    // Shows the mode's frame in a window of that outer size (twips), the frame at left, top.
    void showFrame(TabFrame* frame, const QString& caption, int height, int width, int left, int top);
    // Closes the window (its MDI frame, when it has one).
    void closeWindow();
    void adopt(TabFrame* frame);
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The size the mode gives the window, grown where the frame's boxes need more for their font
    // (or the match list is showing): boxes are never squeezed below their height.
    void fitToFrame();

    QString mode_;
    TabFrame* current_ = nullptr;
    QSize partSize_;
    QPoint frameAt_;
    QString extraKeys_;
    bool opened_ = false;
};

class Form_man_tab : public ManTabWindow {
public:
    // modo: the value of ModoFormulario at opening ("mod", "cur", "prof", "sal", "com", "tip_deu",
    // "tip_apo", "mob", "lug_acc", "conv", "usu").
    explicit Form_man_tab(const QString& modo, QWidget* parent = nullptr);

    // The users and profiles frame, empty: the shell builds its page into it.
    QFrame* frameUsuarios() const { return usuarios_; }

private:
    QFrame* usuarios_ = nullptr;
};

class Form_man_tab2 : public ManTabWindow {
public:
    // modo: the value of ModoTablas2 at opening ("per", "eva", "gra", "jor", "vac").
    explicit Form_man_tab2(const QString& modo, QWidget* parent = nullptr);
};

}  // namespace kalmeo::catalogs
