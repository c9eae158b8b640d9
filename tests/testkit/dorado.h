#pragma once
// A golden file of tests/golden/: its bytes, to compare with what the program made; or, when
// KALMEO_GOLDEN_WRITE is set (to make or remake one), the bytes made, written there.
//
//   EXPECT_EQ(bytes, test::dorado("nota_credito/papel_3_lineas.prn", bytes));

#include "testkit/source_tree.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace kalmeo::test {

inline QByteArray dorado(const QString& ruta, const QByteArray& obtenido)
{
    QFile f(sourceDir() + QStringLiteral("/tests/golden/") + ruta);
    if (qEnvironmentVariableIsSet("KALMEO_GOLDEN_WRITE")) {
        f.open(QIODevice::WriteOnly);
        f.write(obtenido);
        return obtenido;
    }
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    return f.readAll();
}

}  // namespace kalmeo::test
