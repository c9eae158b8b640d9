#pragma once
// The network's shared database (`comunes_kalmeo`) on the private server, made from db/comunes/ as
// the demo makes it, for the checks that read its blacklists.

#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace kalmeo::test {

inline std::unique_ptr<TestDatabase> CreaComunesPrueba()
{
    auto comunes = std::make_unique<TestDatabase>(TestDatabase::Comunes{});
    QDir dir(sourceDir() + QStringLiteral("/db/comunes"));
    for (const QString& nombre : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
        for (const QString& sentencia : splitStatements(QString::fromUtf8(f.readAll())))
            comunes->connection().execute(sentencia);
    }
    return comunes;
}

}  // namespace kalmeo::test
