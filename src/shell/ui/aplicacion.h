#pragma once
// The program's application object. An exception that escapes the handler of a window's event (a
// statement that failed where nobody caught it) is told through the common failure report, and the
// program goes on with the user's work instead of ending there.

#include <QApplication>

#include <functional>

namespace kalmeo::shell {

class Aplicacion : public QApplication {
public:
    Aplicacion(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

// One delivery of an event, as notify makes it: a failure that escapes it is reported (named after
// the receiving window) and the event counts as not handled.
bool entregaProtegida(QObject* receptor, const std::function<bool()>& entrega);

}  // namespace kalmeo::shell
