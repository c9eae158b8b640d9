#include "shell/ui/idle_close.h"

#include "common/conexion.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>

namespace kalmeo::shell {

IdleCloser::IdleCloser(std::function<void()> close, QObject* parent) : QObject(parent), close_(std::move(close)) {}

IdleCloser::~IdleCloser()
{
    disconnect(hook_);
}

bool IdleCloser::idle()
{
    // An operation that lets events through calls processEvents, which never waits, so a loop
    // that is about to wait at level 1 is the outermost one with no handler below it.
    if (QThread::currentThread()->loopLevel() > 1)
        return false;
    if (QApplication::activeModalWidget())
        return false;
    for (const common::ConnectionPtr* conexion :
         {&common::ConexionBD, &common::ConexionAnnoAnterior, &common::ConexionExterna, &common::ConexionCentral,
          &common::ConexionComunes, &common::ConexionSoftland})
        if (*conexion && (*conexion)->transactionDepth() > 0)
            return false;
    return true;
}

void IdleCloser::request()
{
    if (pending())
        return;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    hook_ = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleCloser::check);
}

void IdleCloser::check()
{
    if (!idle())
        return;
    disconnect(hook_);
    hook_ = {};
    close_();
}

}  // namespace kalmeo::shell
