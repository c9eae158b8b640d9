#pragma once
// The bills' walks on the demo: the main window maximised on the workstation's 1366 by 768 screen,
// LPT1 led to a file in the walk's folder, which is read back as the printer would have it.

#include "common/impresoras.h"
#include "platform/raw_port.h"
#include "students/recorrido_demo.h"

#include <QFile>

namespace kalmeo::test {

class RecorridoLetras : public RecorridoDemo {
protected:
    RecorridoLetras() : anterior_(common::lpt1Target())
    {
        common::setLpt1Target(*platform::RawTarget::parse("file:" + puerto()));
        main.showMaximized();
        procesa();
    }
    ~RecorridoLetras() override { common::setLpt1Target(anterior_); }

    QString puerto() const { return programa.filePath(QStringLiteral("lpt1.prn")); }
    QByteArray impreso() const
    {
        QFile f(puerto());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    platform::RawTarget anterior_;
};

}  // namespace kalmeo::test
