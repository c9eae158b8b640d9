#include "finance/collection/deuda_bloqueos.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "common/system_folder.h"
#include "finance/finanzas_fixture.h"
#include "students/comunes_prueba.h"
#include "testkit/cuenta_sentencias.h"

#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

// A campus and the network's shared database, both private to the test.
class DeudaBloqueosTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        comunes_ = test::CreaComunesPrueba();
        common::LoginState& s = common::loginState();
        s.ServidorBD = db.account().server;
        s.NombreBD = db.name();
        s.BaseDatosConectada = db.name();
    }

    platform::Connection& comunes() { return comunes_->connection(); }

    // The student's place, guardian and applicant record for the year, and a detail of the month
    // owing `saldo`.
    void deuda(const QString& run, const QString& apo, int agno, int mes, qint64 saldo)
    {
        vinculo(run, apo, agno);
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_total, monto_tot_cuota, "
                   "monto_abono) VALUES (?, ?, ?, ?, ?, ?, 500)",
                   {run, mes == 1 ? "inco" : mes == 2 ? "ct00" : "esco", mes, agno, saldo + 500, saldo + 500});
    }
    void vinculo(const QString& run, const QString& apo, int agno)
    {
        cn.execute("INSERT IGNORE INTO postulantes (ci_alu) VALUES (?)", {run});
        cn.execute("INSERT IGNORE INTO apoderados (rut_apo) VALUES (?)", {apo});
        if (numero("SELECT COUNT(*) FROM apo_x_alu WHERE ci_alu = ? AND agno = ?", {run, agno}) == 0) {
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {run, apo, agno});
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) VALUES (?, ?, 'SI')", {run, agno});
        }
    }

    // The headings, then each row, its values joined by "|".
    QStringList lista(const QString& rut)
    {
        const ResultadoDeudaBloqueos r = BuscaDeudaBloqueos(rut, cn);
        EXPECT_EQ(r.falla, "");
        EXPECT_FALSE(common::ConexionComunes) << "the shared connection is closed";
        return filas(r);
    }
    static QStringList filas(const ResultadoDeudaBloqueos& r)
    {
        QStringList out;
        for (const platform::RecordSet& rs : r.motivos) {
            if (out.isEmpty()) {
                QStringList t;
                for (int c = 0; c < rs.columnCount(); ++c)
                    t << rs.columnName(c).toUpper();
                out << t.join('|');
            }
            for (qsizetype i = 0; i < rs.recordCount(); ++i) {
                QStringList v;
                for (int c = 0; c < rs.columnCount(); ++c)
                    v << (rs.at(i, c).isNull() ? QStringLiteral("Null") : rs.at(i, c).toString());
                out << v.join('|');
            }
        }
        return out;
    }

    test::SystemFolder sistema_;
    std::unique_ptr<test::TestDatabase> comunes_;
};

TEST(RutDeudaBloqueos, SeLeeComoLoGuardaValidaRut)
{
    const std::pair<const char*, std::optional<QString>> casos[] = {
        {"12.345.678-5", "12345678-5"},
        {" 12345678-5 ", "12345678-5"},
        {"1.234.567-4", "01234567-4"},
        {"20000003-k", "20000003-K"},
        {"12.345.678-6", std::nullopt},  // wrong check digit
        {"", std::nullopt},
        {"5", std::nullopt},
    };
    for (const auto& [tecleado, esperado] : casos) {
        SCOPED_TRACE(tecleado);
        EXPECT_EQ(RutDeudaBloqueos(tecleado), esperado);
    }
}

// The earlier debt of the student and of the 2015 guardian: per guardian and year, from the
// threshold on, only the debt years and the monthly fees, a detail once however many course places
// repeat it, and only where the course place, the guardian that year, the applicant and the
// guardian's record are there.
TEST_F(DeudaBloqueosTest, LaDeudaAnteriorSeSumaPorApoderadoYAnno)
{
    const QString a = "10000001-6", hermano = "10000002-4", inactivo = "10000003-2", sinFicha = "10000004-0",
                  sinApoderadoFicha = "10000005-9", sinApoderadoAnno = "10000006-7";
    const QString g1 = "15000001-7", g2 = "15000002-5", g9 = "15000009-2";
    vinculo(a, g1, 2015);
    deuda(a, g1, 2014, 3, 10000);
    deuda(a, g1, 2014, 12, 3500);                                  // 13500: listed
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) VALUES (?, 2014, 'SI')", {a});  // counted once
    deuda(a, g2, 2013, 4, 13499);                                  // one peso short, under another guardian
    deuda(a, g1, 2009, 5, 50000);                                  // before the debt years
    deuda(a, g1, 2015, 5, 14000);                                  // the last debt year
    deuda(a, g1, 2016, 5, 50000);                                  // after them
    deuda(a, g1, 2012, 1, 30000);                                  // incorporation and enrolment fees
    deuda(a, g1, 2012, 2, 30000);
    deuda(hermano, g1, 2011, 6, 20000);                            // a sibling's, under the 2015 guardian
    deuda(hermano, g2, 2010, 6, 20000);                            // ... not while under another one
    deuda(inactivo, g1, 2010, 7, 50000);
    cn.execute("UPDATE alu_x_cur SET activo_alu = 'NO' WHERE ci_alu = ?", {inactivo});
    deuda(sinFicha, g1, 2010, 8, 50000);
    cn.execute("DELETE FROM postulantes WHERE ci_alu = ?", {sinFicha});
    deuda(sinApoderadoFicha, g9, 2010, 8, 50000);
    cn.execute("DELETE FROM apoderados WHERE rut_apo = ?", {g9});
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2011)", {sinApoderadoFicha, g1});
    deuda(sinApoderadoAnno, g1, 2012, 9, 50000);
    cn.execute("DELETE FROM apo_x_alu WHERE ci_alu = ? AND agno = 2012", {sinApoderadoAnno});

    EXPECT_EQ(lista(a), (QStringList{
                            "AGNO|RUN_ALU|RUT_APO|DEUDA|COLEGIO|OBSERVACION",
                            "2014|10000001-6|15000001-7|13500||Deuda del alumno",
                            "2015|10000001-6|15000001-7|14000||Deuda del alumno",
                            "2011|10000002-4|15000001-7|20000||Deuda del apoderado",
                            "2014|10000001-6|15000001-7|13500||Deuda del apoderado",
                            "2015|10000001-6|15000001-7|14000||Deuda del apoderado",
                        }));
    EXPECT_EQ(lista(sinApoderadoFicha), QStringList{});

    // The years and the threshold are the campus's settings.
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('BloqueoDeudaUmbral', '13499', ''), "
               "('BloqueoDeudaAnnoDesde', '2013', ''), ('BloqueoDeudaAnnoHasta', '2016', '')");
    EXPECT_EQ(lista(a).mid(0, 5), (QStringList{
                                      "AGNO|RUN_ALU|RUT_APO|DEUDA|COLEGIO|OBSERVACION",
                                      "2013|10000001-6|15000002-5|13499||Deuda del alumno",
                                      "2014|10000001-6|15000001-7|13500||Deuda del alumno",
                                      "2015|10000001-6|15000001-7|14000||Deuda del alumno",
                                      "2016|10000001-6|15000001-7|50000||Deuda del alumno",
                                  }));
    cn.execute("UPDATE cfg SET valor = 'trece mil' WHERE param = 'BloqueoDeudaUmbral'");
    EXPECT_THROW(BuscaDeudaBloqueos(a, cn), ErrorFinanzas);
}

// A student whose reasons lie on the shared lists and in the enrolment year's lists: each list's
// rows in the order looked up, under the later reasons' headings, every blacklist row with its own
// campus and reason.
TEST_F(DeudaBloqueosTest, LasListasDeLaRedYLasDelAnnoDeMatricula)
{
    const QString s = "20000001-3", g2 = "15000002-5", otro = "20000002-1";
    vinculo(s, g2, 2015);
    comunes().execute("INSERT INTO colegios (colegio, nombre) VALUES ('QRA001', 'SEDE ARDESSA'), "
                      "('QRA001NQX', 'ANEXO NORTE'), ('QRG001', 'SEDE GALVARINO')");
    comunes().execute("INSERT INTO alumnos_deudores (ci_alu, colegio) VALUES (?, 'SEDE ARDESSA'), (?, 'X')", {s, otro});
    comunes().execute("INSERT INTO apoderados_deudores (ci_apo, colegio) VALUES (?, 'SEDE GALVARINO')", {g2});
    comunes().execute("INSERT INTO apoderados_cheques_protestados (ci_apo, colegio) VALUES (?, 'SEDE ARDESSA')", {g2});
    comunes().execute("INSERT INTO fnza_lista_negra_alumnos (ci_alu, colegio, motivo, bloqueado) VALUES "
                      "(?, 'QRA001', 'Deuda de colegiatura', 1), (?, 'QRG001', 'Conducta', 0), "
                      "(?, 'QRA001NQX', 'Cheque protestado', 1), (?, 'ZZZ999', 'Sin sede conocida', 1)",
                      {s, s, s, s});
    comunes().execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, colegio, motivo) VALUES (?, 'QRG001', "
                      "'Cheques sin fondos')",
                      {g2});
    cn.execute("INSERT INTO fnza_repitentes (ci_alu, agno) VALUES (?, 2016), (?, 2015), (?, 2016)", {s, s, otro});
    cn.execute("INSERT INTO fnza_bloqueados_condicionales (rut, agno, condicional, caducidad) VALUES "
               "(?, 2016, 'Matrícula condicional', 'Caduca en marzo'), (?, 2016, '', 'Caducada por deuda'), "
               "(?, 2016, NULL, 'Caducada'), (?, 2017, 'Condicional 2017', '')",
               {s, s, s, s});

    EXPECT_EQ(lista(s), (QStringList{
                            "AGNO|CI_ALU|CI_APO|DEUDA|COLEGIO|OBSERVACION",
                            "|20000001-3|||SEDE ARDESSA|Colegio de la deuda por alumno",
                            "||15000002-5||SEDE GALVARINO|Colegio de la deuda por apoderado",
                            "||15000002-5||SEDE ARDESSA|cheques protestados",
                            "|20000001-3|||SEDE ARDESSA|Deuda de colegiatura",
                            "|20000001-3|||SEDE GALVARINO|Conducta",
                            "|20000001-3|||ANEXO NORTE|Cheque protestado",
                            "|20000001-3||||Sin sede conocida",
                            "||15000002-5||SEDE GALVARINO|Cheques sin fondos",
                            "2016|20000001-3||||Repitente",
                            "2016|20000001-3||||Matrícula condicional",
                            "2016|20000001-3||||Caducada por deuda",
                            "2016|20000001-3||||Null",
                        }));

    // Another enrolment year, by setting.
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('BloqueoDeudaAnnoMatricula', '2017', '')");
    EXPECT_EQ(lista(s).mid(9), QStringList{"2017|20000001-3||||Condicional 2017"});
}

// Without a guardian in 2015 the guardian's reasons are not looked up: the lists' rows of an empty
// guardian RUT and the debt of the guardian of another year stay out.
TEST_F(DeudaBloqueosTest, SinApoderadoEseAnnoNoSeBuscanLosMotivosDelApoderado)
{
    const QString s = "20000003-K", g1 = "15000001-7";
    deuda(s, g1, 2014, 3, 20000);
    deuda("20000004-8", g1, 2014, 3, 20000);
    comunes().execute("INSERT INTO apoderados_deudores (ci_apo, colegio) VALUES ('', 'SEDE ARDESSA'), (?, 'X')", {g1});
    comunes().execute("INSERT INTO apoderados_cheques_protestados (ci_apo, colegio) VALUES ('', 'SEDE ARDESSA')");
    comunes().execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, colegio, motivo) VALUES ('', 'QRA001', 'x')");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, '', 2015)", {s});

    test::CuentaSentencias sentencias;
    EXPECT_EQ(lista(s), (QStringList{
                            "AGNO|RUN_ALU|RUT_APO|DEUDA|COLEGIO|OBSERVACION",
                            "2014|20000003-K|15000001-7|20000||Deuda del alumno",
                        }));
    for (const QString& sql : sentencias.textos())
        EXPECT_FALSE(sql.contains("apoderados_deudores") || sql.contains("cheques_protestados") ||
                     sql.contains("lista_negra_apoderados"))
            << sql.toStdString();
}

// A shared server out of reach or a statement that fails: the rows found before stay, the message
// names the server and the database and the reasons not looked up, and the shared connection is
// closed.
TEST_F(DeudaBloqueosTest, UnaFallaNombraLaBaseYLosMotivosQueNoSeBuscaron)
{
    const QString a = "10000001-6", g1 = "15000001-7";
    deuda(a, g1, 2014, 3, 20000);
    vinculo(a, g1, 2015);
    comunes().execute("INSERT INTO alumnos_deudores (ci_alu, colegio) VALUES (?, 'SEDE ARDESSA')", {a});
    cn.execute("INSERT INTO fnza_repitentes (ci_alu, agno) VALUES (?, 2016)", {a});
    const QString servidor = db.account().server;

    {
        // A shared statement fails: the lists read before it stay.
        platform::setStatementFault([](const platform::Connection&, const QString& sql) -> std::optional<platform::DbError> {
            if (!sql.contains("fnza_lista_negra_alumnos"))
                return std::nullopt;
            return platform::DbError::fromDriver("42S02", 1146, "Table 'fnza_lista_negra_alumnos' doesn't exist", sql);
        });
        const ResultadoDeudaBloqueos r = BuscaDeudaBloqueos(a, cn);
        platform::setStatementFault({});
        EXPECT_EQ(filas(r).size(), 4);  // the headings, the student's debt, the guardian's, the debtor list's
        EXPECT_EQ(filas(r).last(), "|10000001-6|||SEDE ARDESSA|Colegio de la deuda por alumno");
        EXPECT_TRUE(r.falla.contains(comunes_->name())) << r.falla.toStdString();
        EXPECT_TRUE(r.falla.contains(servidor));
        EXPECT_TRUE(r.falla.contains("No se buscaron: lista negra de alumnos, lista negra de apoderados, repitentes de "
                                     "2016, matrículas condicionales o caducadas de 2016."))
            << r.falla.toStdString();
        EXPECT_FALSE(common::ConexionComunes);
    }
    {
        // A campus statement fails: named with the campus's database.
        platform::setStatementFault([](const platform::Connection&, const QString& sql) -> std::optional<platform::DbError> {
            if (!sql.contains("fnza_repitentes"))
                return std::nullopt;
            return platform::DbError::fromDriver("HY000", 1021, "Disk full", sql);
        });
        const ResultadoDeudaBloqueos r = BuscaDeudaBloqueos(a, cn);
        platform::setStatementFault({});
        EXPECT_EQ(filas(r).size(), 4);
        EXPECT_TRUE(r.falla.contains(db.name())) << r.falla.toStdString();
        EXPECT_TRUE(r.falla.endsWith("No se buscaron: repitentes de 2016, matrículas condicionales o caducadas de 2016."))
            << r.falla.toStdString();
    }
    {
        // The shared database is gone: the campus's debt stays, nothing after it is looked up.
        common::EscribeIni("KALMEO.INI", "Comunes", "Base de Datos", "comunes_que_no_existe");
        const ResultadoDeudaBloqueos r = BuscaDeudaBloqueos(a, cn);
        EXPECT_EQ(filas(r).size(), 3);
        EXPECT_EQ(r.falla, QStringLiteral("No se pudo conectar con la base de datos compartida comunes_que_no_existe del "
                                          "servidor %1.\nNo se buscaron: alumnos deudores de la red, apoderados deudores "
                                          "de la red, cheques protestados, lista negra de alumnos, lista negra de "
                                          "apoderados, repitentes de 2016, matrículas condicionales o caducadas de 2016.")
                               .arg(servidor));
        EXPECT_FALSE(common::ConexionComunes);
    }
}

// One statement per reason whatever the rows, and the shared lists on their own connection.
TEST_F(DeudaBloqueosTest, UnaSentenciaPorMotivo)
{
    const QString a = "10000001-6", g1 = "15000001-7";
    vinculo(a, g1, 2015);
    for (int agno = 2010; agno <= 2015; ++agno)
        for (int mes = 3; mes <= 12; ++mes)
            deuda(a, g1, agno, mes, 5000);
    test::CuentaSentencias campus(&cn);
    const ResultadoDeudaBloqueos r = BuscaDeudaBloqueos(a, cn);
    EXPECT_EQ(filas(r).size(), 13);
    // The settings, the student's debt, the guardian, the guardian's debt, the repeaters, the conditionals.
    EXPECT_EQ(campus.cuantas(), 6);
}

}  // namespace

namespace {

// The demo's family: the student's own 2013 debt, the guardian's 2013 and 2014 (the sister's),
// the repeater and the conditional rows; the sister, without a guardian in 2015, her own 2014 debt
// and her expired enrolment.
TEST_F(DeudaBloqueosTest, LaFamiliaDelDemo)
{
    db.loadDemoData({"finanzas_deuda_bloqueos"});
    EXPECT_EQ(lista("25400011-6"), (QStringList{
                                       "AGNO|RUN_ALU|RUT_APO|DEUDA|COLEGIO|OBSERVACION",
                                       "2013|25400011-6|15400011-9|135000||Deuda del alumno",
                                       "2013|25400011-6|15400011-9|135000||Deuda del apoderado",
                                       "2014|25400011-6|15400011-9|21000||Deuda del apoderado",
                                       "2016|25400011-6||||Repitente",
                                       "2016|25400011-6||||Matrícula condicional por rendimiento",
                                   }));
    EXPECT_EQ(lista("25400022-1"), (QStringList{
                                       "AGNO|RUN_ALU|RUT_APO|DEUDA|COLEGIO|OBSERVACION",
                                       "2014|25400022-1|15400011-9|21000||Deuda del alumno",
                                       "2016|25400022-1||||Matrícula caducada por no renovar en el plazo",
                                   }));
    // The month rows agree with their details.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad m WHERE run_apo = '15400011-9' AND (monto_mens, abono_mens) "
                     "<> (SELECT SUM(monto_tot_cuota), SUM(monto_abono) FROM fnza_detalle_mensualidad d "
                     "WHERE d.folio_mens = m.folio_mens)"),
              0);
}

}  // namespace
