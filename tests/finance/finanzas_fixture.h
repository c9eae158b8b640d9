#pragma once
// A fresh campus database with a cashier logged in, and the few rows the finance tests build on:
// fee details priced through the ledger, and reads of what the ledger stored.

#include "common/dinero.h"
#include "common/login_state.h"
#include "finance/ledger/mensualidades.h"
#include "testkit/test_database.h"

#include <QDate>
#include <QString>

#include <vector>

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

    // A guardian's coupon book of the year with the bank (bank 16), a coupon for each month given:
    // numbered as the book window numbers them (the year, then the month − 2 in two digits), due on
    // the 10th. Answers the book's folio.
    struct CuponDePrueba {
        int mes = 0;
        const char* estado = "PE";
        qint64 valor = 0;
    };
    qint64 cuponeraDePrueba(const QString& rutApo, const QString& colegio, int agno,
                            const std::vector<CuponDePrueba>& cupones, const QString& login = {})
    {
        cn.execute("INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, banco, esta_fin, loginusuario) "
                   "VALUES (?, ?, ?, '16', 'PE', ?)",
                   {rutApo, colegio, agno, login});
        const qint64 libro = numero("SELECT MAX(folio_cuponera) FROM fnza_cuponeras");
        for (const CuponDePrueba& c : cupones)
            cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera, loginusuario) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {QStringLiteral("%1%2").arg(agno).arg(c.mes - 2, 2, 10, QLatin1Char('0')), c.mes,
                        QDate(agno, c.mes, 10), c.valor, QString::fromLatin1(c.estado), libro, login});
        return libro;
    }

    TestDatabase db;
    platform::Connection& cn = db.connection();

private:
    common::LoginState previo_;
};

// A campus with the fee values of two courses for 2026 and two families: guardian G1 with two
// brothers (A1 in a higher grade than A2), guardian G2 with one child (B1).
class PlanFamiliaTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES (?, '1111-1')", {campus});
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', ?)", {campus});
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
                   "cuota_cero, cuota_cero_d) VALUES (?, '1105', 2026, 100000, 100000, 15, 10, 200000, 200000), "
                   "(?, '1103', 2026, 100000, 100000, 15, 10, 200000, 200000)",
                   {campus, campus});
        cn.execute("INSERT INTO apoderados (rut_apo, cod_conv) VALUES ('G1', 'N'), ('G2', 'N')");
        alumno("A1", "Pérez", "1105", "2014-05-01", "G1");
        alumno("A2", "Pérez", "1103", "2016-05-01", "G1");
        alumno("B1", "Soto", "1103", "2016-02-01", "G2");
    }
    void alumno(const QString& ci, const QString& apellido, const QString& curso, const QString& nacimiento,
                const QString& apo, const QString& fecMat = QStringLiteral("2026-01-10"))
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, fec_nacalu) VALUES (?, ?, ?)", {ci, apellido, nacimiento});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) "
                   "VALUES (?, 2026, ?, ?, 'SI', ?, '1111-11-11')",
                   {ci, curso.left(3), curso.mid(3).toInt(), fecMat});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {ci, apo});
    }
    QString campus = QStringLiteral("QRB001");
};

}  // namespace kalmeo::test
