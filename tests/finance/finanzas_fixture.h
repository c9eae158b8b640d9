#pragma once
// A fresh campus database with a cashier logged in, and the few rows the finance tests build on:
// fee details priced through the ledger, and reads of what the ledger stored.

#include "common/dinero.h"
#include "common/login_state.h"
#include "finance/ledger/mensualidades.h"
#include "support/test_database.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

namespace kalmeo::test {

using common::Pesos;
using finance::Folio;

class FinanzasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previo_ = common::loginState();
        common::LoginState& s = common::loginState();
        s.NombreUsuario = QStringLiteral("Cajera Muñoz");
        s.UsuarioActual = QStringLiteral("CAJA1");
        s.IPLocal = QStringLiteral("10.0.0.9");
    }
    void TearDown() override { common::loginState() = previo_; }

    // A priced detail: gross `neto`, no exemptions.
    Folio detalle(const QString& runAlu, const QString& runApo, const QString& concepto, int mes, qint64 neto,
                  const QString& colegio = QStringLiteral("QRA001"), int agno = 2024)
    {
        const Folio folio = finance::crear_folio_dtll(runAlu, runApo, concepto, colegio, mes, agno, cn);
        finance::MontosDetalle m;
        m.total = Pesos(neto);
        m.netoDecimal = common::UF::DesdeDiezmilesimas(neto * common::UF::kEscala);
        EXPECT_TRUE(finance::fijar_montos_detalle(cn, folio, m).valor);
        return folio;
    }

    QString texto(const QString& sql, const platform::Params& valores = {})
    {
        return cn.scalar(sql, valores).toString();
    }
    qint64 numero(const QString& sql, const platform::Params& valores = {})
    {
        return cn.scalar(sql, valores).toLongLong();
    }

    // "estado abono monto" of a detail or its month row.
    QString filaDetalle(Folio folio)
    {
        return texto("SELECT CONCAT_WS(' ', estado_dtll, monto_abono, monto_tot_cuota) FROM fnza_detalle_mensualidad "
                     "WHERE folio_dtll = ?",
                     {folio});
    }
    QString filaMes(Folio folioDtll)
    {
        return texto("SELECT CONCAT_WS(' ', m.estado_mens, m.abono_mens, m.monto_mens) FROM fnza_mensualidad m "
                     "JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens WHERE d.folio_dtll = ?",
                     {folioDtll});
    }
    qint64 filas(const char* tabla) { return numero(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))); }

    TestDatabase db;
    platform::Connection& cn = db.connection();

private:
    common::LoginState previo_;
};

}  // namespace kalmeo::test
