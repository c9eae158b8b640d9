#pragma once
// Closing the main window must never cut an operation in half: a poll tick or a click can arrive
// while an operation lets pending events through, or while a modal box runs its own loop. A close
// asked for then waits until the program is back in its outermost event loop with nothing modal
// open and no transaction running on any of the program's connections, and only then happens.

#include <QMetaObject>
#include <QObject>

#include <functional>

namespace kalmeo::shell {

class IdleCloser : public QObject {
    Q_OBJECT
public:
    explicit IdleCloser(std::function<void()> close, QObject* parent = nullptr);
    ~IdleCloser() override;

    // Runs the close at the next point where the outermost event loop is about to wait. Asking
    // again while one is pending changes nothing.
    void request();
    bool pending() const { return bool(hook_); }

    // Whether nothing is running that a close could cut: the outermost loop, no modal window, no
    // open transaction on any connection of the program.
    static bool idle();

private:
    void check();

    std::function<void()> close_;
    QMetaObject::Connection hook_;
};

}  // namespace kalmeo::shell
