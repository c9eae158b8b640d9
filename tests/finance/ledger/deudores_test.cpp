#include "finance/ledger/deudores.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "common/system_folder.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/mod_verificacion_pagos.h"
#include "testkit/source_tree.h"

#include <QDir>
#include <QFile>

#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

// The network's shared database, on the private server under its own name, made from its script.
class DeudoresTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        comunes_ = std::make_unique<test::TestDatabase>(test::TestDatabase::Comunes{});
        QDir dir(kalmeo::test::sourceDir() + QStringLiteral("/db/comunes"));
        for (const QString& nombre : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nombre));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            for (const QString& sentencia : test::splitStatements(QString::fromUtf8(f.readAll())))
                comunes().execute(sentencia);
        }
        common::loginState().ServidorBD = db.account().server;
        // The enrolment season of 2025, in November: what is due of the running year is read.
        common::loginState().AnnoActual = QStringLiteral("2025");
        reloj_ = std::make_unique<common::RelojFijo>(QDate(2025, 11, 20));
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('24917-3', 'COLEGIO ARDESSA BRISAL')");
    }
    void TearDown() override
    {
        reloj_.reset();
        common::loginState().AnnoActual.clear();
        FinanzasTest::TearDown();
    }

    platform::Connection& comunes() { return comunes_->connection(); }

    // A student of the guardian in each year of the details, placed in a course that year, and a
    // detail owing `saldo` per (year, month).
    void alumno(const QString& run, const QString& apo, std::initializer_list<std::tuple<int, int, qint64>> deudas)
    {
        cn.execute("INSERT IGNORE INTO postulantes (ci_alu) VALUES (?)", {run});
        cn.execute("INSERT IGNORE INTO apoderados (rut_apo) VALUES (?)", {apo});
        for (auto [agno, mes, saldo] : deudas) {
            if (numero("SELECT COUNT(*) FROM apo_x_alu WHERE ci_alu = ? AND agno = ?", {run, agno}) == 0) {
                cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {run, apo, agno});
                cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) VALUES (?, ?, 'SI')", {run, agno});
            }
            cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_total, "
                       "monto_tot_cuota, monto_abono) VALUES (?, ?, ?, ?, ?, ?, 1000)",
                       {run, mes == 1 ? "inco" : mes == 2 ? "ct00" : "esco", mes, agno, saldo + 1000, saldo + 1000});
        }
    }

    QString resultado(const ResultadoDeudor& r)
    {
        EXPECT_FALSE(common::ConexionCentral) << "the shared connection is closed";
        return r.deudor ? QStringList{r.titular.lugar, r.titular.quien, r.titular.motivo}.join('|') : "no";
    }

    test::SystemFolder sistema_;
    std::unique_ptr<common::RelojFijo> reloj_;

private:
    std::unique_ptr<test::TestDatabase> comunes_;
};

TEST_F(DeudoresTest, LaDeudaDelColegioSeSumaPorApoderadoEnSusVentanas)
{
    alumno("1-1", "A-1", {{2019, 5, 15000}});
    alumno("2-2", "A-2", {{2019, 5, 14999}});
    alumno("3-3", "A-3", {{2019, 5, 10000}, {2019, 6, 10000}});
    alumno("4-4", "A-4", {{2019, 5, 10001}, {2020, 6, 10001}});
    alumno("5-5", "A-5", {{2019, 5, 12000}});
    alumno("5-5", "B-5", {{2020, 5, 12000}});
    alumno("6-6", "A-6", {{2019, 5, 12000}, {2020, 5, 12000}});
    alumno("7-7", "A-7", {{2025, 12, 50000}, {2024, 1, 50000}, {2017, 5, 50000}, {2025, 11, 14000}});
    alumno("8-8", "A-8", {{2025, 11, 15000}});
    alumno("9-9", "A-9", {});
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('9-9', 'A-9', 2021)");
    alumno("10-10", "A-9", {{2020, 4, 20000}});
    alumno("11-11", "A-11", {{2019, 5, 12000}});
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) VALUES ('11-11', 2019, 'SI')");
    alumno("12-12", "A-12", {{2019, 5, 50000}});
    cn.execute("UPDATE alu_x_cur SET activo_alu = 'NO' WHERE ci_alu = '12-12'");

    struct Caso {
        const char* run;
        const char* esperado;
    };
    const Caso casos[] = {
        {"1-1", "COLEGIO ARDESSA BRISAL|alumno|"},     // exactly the threshold
        {"2-2", "no"},                                  // one peso less
        {"3-3", "no"},                                  // a detail owing exactly 10000 does not count
        {"4-4", "COLEGIO ARDESSA BRISAL|alumno|"},     // 10001 does, in both windows of the years
        {"5-5", "no"},                                  // 12000 under each of two guardians
        {"6-6", "COLEGIO ARDESSA BRISAL|alumno|"},     // 24000 under one
        {"7-7", "no"},                                  // December of 2025 not yet due, incorporation, before 2018
        {"8-8", "COLEGIO ARDESSA BRISAL|alumno|"},     // November of the running year, due
        {"9-9", "COLEGIO ARDESSA BRISAL|apoderado|"},  // a sibling's debt under the same guardian
        {"11-11", "no"},                                // two course places: the detail counts once
        {"12-12", "COLEGIO ARDESSA BRISAL|alumno|"},   // no active course place: his debt is his still
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.run);
        EXPECT_EQ(resultado(ValidaDeudor(k.run, cn)), k.esperado);
    }

    // December 2025 once due, in January.
    {
        common::RelojFijo enero(QDate(2026, 1, 10));
        EXPECT_EQ(resultado(ValidaDeudor("7-7", cn)), "COLEGIO ARDESSA BRISAL|alumno|");
    }

    // The lower threshold belongs to the campus the setting names; the years move with settings.
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('DeudorRBDUmbralBajo', '24917-3', '')");
    EXPECT_EQ(resultado(ValidaDeudor("11-11", cn)), "COLEGIO ARDESSA BRISAL|alumno|");
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('DeudorAnnoCurso', '2026', '')");
    EXPECT_EQ(resultado(ValidaDeudor("7-7", cn)), "COLEGIO ARDESSA BRISAL|alumno|");
    cn.execute("UPDATE cfg SET valor = 'dos mil' WHERE param = 'DeudorAnnoCurso'");
    EXPECT_THROW(ValidaDeudor("7-7", cn), ErrorFinanzas);
}

TEST_F(DeudoresTest, LaVarianteTolCuentaOtrosMesesYUmbrales)
{
    // Early November: the running year's November is not due yet.
    common::RelojFijo noviembre(QDate(2025, 11, 5));
    alumno("1-1", "A-1", {{2020, 1, 90000}});
    alumno("2-2", "A-2", {{2025, 10, 99999}});
    alumno("3-3", "A-3", {{2025, 10, 100000}});
    alumno("4-4", "A-4", {{2012, 4, 95000}, {2013, 4, -10000}});
    alumno("5-5", "A-5", {{2025, 11, 500000}});
    alumno("6-6", "A-6", {});
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('6-6', 'A-6', 2025)");
    alumno("7-7", "A-6", {{2025, 3, 90000}});
    const std::pair<const char*, const char*> casos[] = {
        {"1-1", "COLEGIO ARDESSA BRISAL|alumno|"},     // incorporation counts
        {"2-2", "COLEGIO ARDESSA BRISAL|apoderado|"},  // the student's running year asks 100000, the guardian's 90000
        {"3-3", "COLEGIO ARDESSA BRISAL|alumno|"},
        {"4-4", "no"},                                  // a credit balance lowers the sum
        {"5-5", "no"},                                  // November of the running year, not yet due
        {"6-6", "COLEGIO ARDESSA BRISAL|apoderado|"},  // a sibling's 90000 in the guardian's running year
    };
    for (const auto& [run, esperado] : casos) {
        SCOPED_TRACE(run);
        EXPECT_EQ(resultado(ValidaDeudor_tol(run, cn)), esperado);
    }
}

// On 10 January 2027, re-enrolling for 2027 (the working year still 2026, or already 2027), with
// the running year's setting left at 2025: every year before is read whole, the running year as far
// as it is due, and every student of the guardian, a withdrawn one too; a debt before the earliest
// year, or a month not yet due, makes no debtor.
TEST_F(DeudoresTest, LaRevisionDeFinDeAnnoLeeTodoLoVencidoDeCadaAlumnoDelApoderado)
{
    common::RelojFijo enero(QDate(2027, 1, 10));
    alumno("1-1", "A-1", {{2026, 3, 100000}, {2026, 4, 100000}, {2026, 5, 100000}, {2026, 6, 100000},
                          {2026, 7, 100000}, {2026, 8, 100000}, {2026, 9, 100000}, {2026, 10, 100000},
                          {2026, 11, 100000}});
    alumno("2-2", "A-2", {{2026, 12, 100000}});
    alumno("3-3", "A-3", {{2026, 3, 0}});
    alumno("4-4", "A-3", {{2026, 3, 350000}, {2026, 4, 350000}});
    cn.execute("UPDATE alu_x_cur SET activo_alu = 'NO' WHERE ci_alu = '4-4'");
    alumno("5-5", "A-5", {{2026, 4, 100000}});
    alumno("6-6", "A-6", {{2027, 3, 100000}});
    alumno("7-7", "A-7", {{2011, 4, 100000}});
    const struct {
        const char* run;
        const char* esperado;
    } casos[] = {
        {"1-1", "COLEGIO ARDESSA BRISAL|alumno|"},     // 900,000 of 2026
        {"2-2", "COLEGIO ARDESSA BRISAL|alumno|"},     // December 2026, due and unpaid
        {"3-3", "COLEGIO ARDESSA BRISAL|apoderado|"},  // his withdrawn brother's 700,000
        {"5-5", "COLEGIO ARDESSA BRISAL|alumno|"},     // April 2026
        {"6-6", "no"},                                  // March 2027, not due yet
        {"7-7", "no"},                                  // 2011, before the earliest year either check reads
    };
    for (const char* trabajo : {"2026", "2027"}) {
        common::loginState().AnnoActual = QString::fromLatin1(trabajo);
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(trabajo) + " " + c.run);
            EXPECT_EQ(resultado(ValidaDeudor(c.run, cn)), c.esperado);
            EXPECT_EQ(resultado(ValidaDeudor_tol(c.run, cn)) != "no", QString::fromLatin1(c.esperado) != "no");
        }
    }
    EXPECT_EQ(AnnoEnCursoDeudor(0, 2025, QDate(2027, 1, 10)), 2027);
    EXPECT_EQ(AnnoEnCursoDeudor(2024, 2025, QDate(2027, 1, 10)), 2025) << "the setting stays as the least";
}

TEST_F(DeudoresTest, LasListasCompartidasSeConsultanSoloSinDeudaLocal)
{
    alumno("1-1", "A-1", {{2019, 5, 50000}});
    alumno("2-2", "A-2", {{2019, 5, 0}});
    alumno("3-3", "A-3", {{2019, 5, 0}});
    alumno("4-4", "A-4", {{2019, 5, 0}});
    alumno("5-5", "A-5", {{2019, 5, 0}});
    cn.execute("INSERT INTO postulantes (ci_alu) VALUES ('6-6')");
    comunes().execute("INSERT INTO alumnos_deudores (ci_alu, colegio) VALUES ('1-1', 'ARDESSA VORENA'), "
                      "('2-2', 'ARDESSA TOLVENA')");
    comunes().execute("INSERT INTO apoderados_deudores (ci_apo, colegio) VALUES ('A-2', 'ARDESSA CELDRA'), "
                      "('A-3', 'ARDESSA MARQUEL'), ('', 'SIN RUT')");
    comunes().execute("INSERT INTO apoderados_cheques_protestados (ci_apo, ci_tit, colegio) VALUES "
                      "('A-4', 'X-1', 'ARDESSA CELDRA'), ('X-2', 'A-4', 'ARDESSA VORENA'), ('A-5', 'X-3', 'ARDESSA TOLVENA')");
    const std::pair<const char*, const char*> casos[] = {
        {"1-1", "COLEGIO ARDESSA BRISAL|alumno|"},      // local debt decides
        {"2-2", "ARDESSA TOLVENA|alumno|"},              // the student's row before the guardian's
        {"3-3", "ARDESSA MARQUEL|apoderado|"},
        {"4-4", "ARDESSA VORENA|titular|cheques protestados"},  // drawer and holder: holder
        {"5-5", "ARDESSA TOLVENA|apoderado|cheques protestados"},
        {"6-6", "SIN RUT|apoderado|"},                   // no guardian: the lists are searched with none
    };
    for (const auto& [run, esperado] : casos) {
        SCOPED_TRACE(run);
        EXPECT_EQ(resultado(ValidaDeudor(run, cn)), esperado);
    }
    comunes().execute("DELETE FROM apoderados_deudores");
    EXPECT_EQ(resultado(ValidaDeudor("7-7", cn)), "no");
}

TEST_F(DeudoresTest, SinServidorCompartidoLaConsultaFallaYNoPasaComoSinDeuda)
{
    alumno("1-1", "A-1", {{2019, 5, 0}});
    common::EscribeIni("KALMEO.INI", "Comunes", "Base de Datos", "comunes_que_no_existe");
    try {
        ValidaDeudor("1-1", cn);
        FAIL() << "no error";
    } catch (const platform::DbError& e) {
        EXPECT_EQ(e.sqlState(), "08001");
        EXPECT_TRUE(e.message().contains("comunes_que_no_existe"));
    }
    EXPECT_FALSE(common::ConexionCentral);
}

TEST_F(FinanzasTest, TieneChequesAclaradosMiraAlApoderadoDelAnno)
{
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('1-1', 'A-2024', 2024), ('1-1', 'A-2025', 2025)");
    cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq) VALUES ('A-2024', 2024, 'acla'), "
               "('A-2025', 2019, 'prto')");
    EXPECT_FALSE(TieneChequesAclarados("1-1", 2025, cn));
    cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq) VALUES ('A-2025', 2019, 'acla')");
    EXPECT_TRUE(TieneChequesAclarados("1-1", 2025, cn));
    EXPECT_TRUE(TieneChequesAclarados("1-1", 2024, cn));
    EXPECT_FALSE(TieneChequesAclarados("2-2", 2025, cn));
}

}  // namespace
