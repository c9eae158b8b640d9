#pragma once
// A campus database with its legacy 2004 database beside it (from db/legado2004/), a cashier logged
// in, and the few rows the mass-receipt tests build on.

#include "finance/cashdesk/boletas_masivas.h"
#include "finance/finanzas_fixture.h"
#include "testkit/source_tree.h"

#include <QFile>

namespace kalmeo::test {

class MasivasTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        legado = db.name() + QStringLiteral("_2004");
        cargaEsquema(legado, QStringLiteral("/db/legado2004/legado2004.sql"));
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('BDLegado2004', ?, '', ''), "
                   "('BDBoletas2004', ?, '', '')",
                   {legado, db.name()});
    }
    void TearDown() override
    {
        for (const QString& base : bases)
            cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
        FinanzasTest::TearDown();
    }
    // A database of its own made from a schema file of the source tree.
    void cargaEsquema(const QString& base, const QString& archivo)
    {
        bases << base;
        cn.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(base));
        QFile f(kalmeo::test::sourceDir() + archivo);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("missing schema file");
        cn.execute(QStringLiteral("USE `%1`").arg(base));
        for (const QString& s : splitStatements(QString::fromUtf8(f.readAll())))
            cn.execute(s);
        cn.execute(QStringLiteral("USE `%1`").arg(db.name()));
    }
    // A coupon book of the guardian with one coupon of that value; returns the coupon's folio.
    qint64 cupon(const QString& rutApo, int mes, qint64 valor, const QString& estado = QStringLiteral("PE"),
                 int agno = 2024, const QString& colegio = QStringLiteral("QRA001"))
    {
        cn.execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, banco, esta_fin) VALUES (?, ?, ?, '16', 'PE')",
                   {rutApo, colegio, agno});
        const qint64 cuponera = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {QStringLiteral("%1%2").arg(agno).arg(mes - 2, 2, 10, QLatin1Char('0')), mes, QDate(agno, mes, 10),
                    valor, estado, cuponera});
        return cn.lastInsertId();
    }
    QString legado;
    QStringList bases;
};

}  // namespace kalmeo::test
