// The RUN correction: the new RUN from the two boxes, and its rewrite in every listed table in one
// transaction with both audit rows, on the private server.

#include "academic/courses/correccion_run.h"
#include "common/login_state.h"
#include "testkit/test_database.h"

#include <QSet>

#include <gtest/gtest.h>

#include <latch>
#include <stdexcept>
#include <thread>

namespace kalmeo::academic {
namespace {

TEST(ArmaNuevoRut, BlancosFueraCuerpoRellenadoADigitosYDigitoComprobado)
{
    const struct {
        const char* cuerpo;
        const char* digito;
        const char* rut;      // empty: refused
        const char* mensaje;
        bool enDigito;
    } casos[] = {
        {"12345678", "5", "12345678-5", "", false},
        {"1234567", "4", "01234567-4", "", false},        // seven digits: stored as eight
        {" 1234 567 ", " 4", "01234567-4", "", false},    // blanks anywhere go
        {"10000013", "k", "10000013-K", "", false},       // "k" and "K" are one digit
        {"10000013", "K", "10000013-K", "", false},
        {"12345678", "6", "", "Digito verificador erróneo", true},
        {"12.345.678", "5", "", "ADVERTENCIA: EL RUT INGRESADO NO ES VALIDO!!", false},
        {"", "5", "", "Complete rut nuevo", false},
        {"12345678", " ", "", "Complete rut nuevo", false},
    };
    for (const auto& c : casos) {
        const NuevoRut n = ArmaNuevoRut(c.cuerpo, c.digito);
        EXPECT_EQ(n.valido, QString(c.rut) != "") << c.cuerpo;
        EXPECT_EQ(n.rut, c.rut) << c.cuerpo;
        EXPECT_EQ(n.mensaje, c.mensaje) << c.cuerpo;
        EXPECT_EQ(n.enDigito, c.enDigito) << c.cuerpo;
    }
}

// The listed tables that no migration makes (other programs' tables of a campus), with a RUN column
// and nothing else. The legacy payments (pagos) and receipt lines (bol_apo_x_alu) come by migration
// where a campus lacks them.
const char* const kTablasSinMigracion[] = {"obserbaciones", "aux_men_apo_x_alu", "cuotas_x_alu", "devoluciones",
                                           "aux_pagos",     "aux_let_emi",       "hist_apo_alu", "acta_nom_lic"};

const QString kViejo = QStringLiteral("07654321-6");
const QString kNuevo = QStringLiteral("12345678-5");

class CorreccionRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior_ = common::loginState();
        common::loginState().UsuarioActual = QStringLiteral("SECRE");
        platform::Connection& s = db.connection();
        for (const char* t : kTablasSinMigracion) {
            const bool run = QString(t).startsWith("hist_") || QString(t).startsWith("acta_");
            s.execute(QStringLiteral("CREATE TABLE %1 (id INT AUTO_INCREMENT PRIMARY KEY, %2 VARCHAR(15) NOT NULL)")
                          .arg(t, run ? "Run_alu" : "Ci_alu"));
        }
        s.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, nom_alu) VALUES (?, 'PÉREZ', 'ANA')", {kViejo});
        s.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                  "VALUES (?, 2026, '110', 3, 'A', 'SI'), (?, 2025, '110', 2, 'A', 'NO')",
                  {kViejo, kViejo});
        s.execute("INSERT INTO acta_alumexi (run_alu, agno, cod_asi, razon_exim) VALUES (?, 2026, 13, '')", {kViejo});
        // The legacy payments keep their student's RUN.
        s.execute("INSERT INTO pagos (rut_apo, id_cuota, monto, ci_alu) VALUES ('22222222-2', 1, 1000, ?), "
                  "('22222222-2', 2, 1000, ?)",
                  {kViejo, kViejo});
        // Another student, whose rows nobody touches.
        s.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, nom_alu) VALUES ('11111111-1', 'SOTO', 'LUIS')");
        for (const char* t : kTablasSinMigracion) {
            const bool run = QString(t).startsWith("hist_") || QString(t).startsWith("acta_");
            s.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?), (?)").arg(t, run ? "Run_alu" : "Ci_alu"),
                      {kViejo, kViejo});
        }
    }
    void TearDown() override { common::loginState() = anterior_; }

    // Rows holding the RUN, over every listed table that exists.
    int filasCon(const QString& rut, const QString& salvo = {})
    {
        int n = 0;
        for (const TablaRun& t : TablasPresentes(db.connection()).presentes)
            if (t.tabla != salvo)
                n += db.connection()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE `%2` = ?").arg(t.tabla, t.campo), {rut})
                     .toInt();
        return n;
    }
    QString dato(const QString& sql) { return db.connection().scalar(sql).toString(); }

    test::TestDatabase db;
    std::shared_ptr<platform::Connection> cn = db.openAnother();
    common::LoginState anterior_;
    const int kFilas = 1 + 2 + 1 + 2 + 2 * int(std::size(kTablasSinMigracion));
};

TEST_F(CorreccionRunTest, ConTodasLasTablasReescribeCadaUnaYDejaLasDosFilasDeAuditoria)
{
    const TablasRun tablas = TablasPresentes(*cn);
    ASSERT_TRUE(tablas.faltantes.isEmpty()) << tablas.faltantes.join(",").toStdString();
    ASSERT_EQ(filasCon(kViejo), kFilas);
    const ResultadoCorreccionRun r = CorrigeRunAlumno(kViejo, kNuevo, tablas, *cn);
    EXPECT_EQ(r.estado, ResultadoCorreccionRun::Estado::Corregido);
    ASSERT_EQ(r.lineasLog.size(), static_cast<qsizetype>(TablasCorreccionRun().size()));
    EXPECT_EQ(r.lineasLog.first(), "Tabla.Campo alu_x_cur.Ci_alu ");
    EXPECT_EQ(r.lineasLog[30], "Tabla.Campo fnza_boletas.Run_alu ") << "the program's 31 first, in its order";
    EXPECT_EQ(filasCon(kViejo), 0);
    EXPECT_EQ(filasCon(kNuevo), kFilas);
    EXPECT_EQ(dato("SELECT COUNT(*) FROM postulantes WHERE ci_alu = '11111111-1'"), "1");
    EXPECT_EQ(dato("SELECT GROUP_CONCAT(CONCAT(ci_alu, ': ', accion_realizada) ORDER BY id SEPARATOR ' | ') "
                   "FROM hist_vitacora_alumno"),
              "07654321-6: El alumno a cambiado rut de 07654321-6 a 12345678-5 | "
              "12345678-5: El alumno tenía anteriormente el rut 07654321-6");
    EXPECT_EQ(LineaInicioCorreccion(kViejo, kNuevo),
              "Correción de Run Alumno en Tablas.- Reemplazar el Rut -> 07654321-6 por -> 12345678-5");
}

TEST_F(CorreccionRunTest, UnaTablaQueFaltaSeNombraYLasDemasSeCorrigen)
{
    db.connection().execute("DROP TABLE aux_pagos");
    const TablasRun tablas = TablasPresentes(*cn);
    EXPECT_EQ(tablas.faltantes, QStringList{"aux_pagos"});
    const ResultadoCorreccionRun r = CorrigeRunAlumno(kViejo, kNuevo, tablas, *cn);
    EXPECT_EQ(r.lineasLog.size(), static_cast<qsizetype>(TablasCorreccionRun().size()) - 1);
    EXPECT_FALSE(r.lineasLog.contains("Tabla.Campo aux_pagos.Ci_alu "));
    EXPECT_EQ(filasCon(kViejo), 0);
    EXPECT_EQ(filasCon(kNuevo), kFilas - 2);
}

// A table that fails its update, at several places of the list: every table before it is left as it
// was, and no audit row stays.
TEST_F(CorreccionRunTest, UnFalloEnCualquierTablaDejaTodoComoEstaba)
{
    for (const char* rota : {"obserbaciones", "devoluciones", "acta_nom_lic"}) {
        platform::Connection& s = db.connection();
        s.execute(QStringLiteral("RENAME TABLE %1 TO %1_bien").arg(rota));
        s.execute(QStringLiteral("CREATE TABLE %1 (id INT AUTO_INCREMENT PRIMARY KEY, otro VARCHAR(15))").arg(rota));
        EXPECT_THROW(CorrigeRunAlumno(kViejo, kNuevo, TablasPresentes(*cn), *cn), platform::DbError) << rota;
        EXPECT_EQ(filasCon(kNuevo, rota), 0) << rota;
        EXPECT_EQ(dato("SELECT COUNT(*) FROM hist_vitacora_alumno"), "0") << rota;
        s.execute(QStringLiteral("DROP TABLE %1").arg(rota));
        s.execute(QStringLiteral("RENAME TABLE %1_bien TO %1").arg(rota));
        EXPECT_EQ(filasCon(kViejo), kFilas) << rota;
    }
}

TEST_F(CorreccionRunTest, UnRutNuevoQueTieneCualquierTablaSeRechaza)
{
    // Only a table of the list other than the student master holds it.
    db.connection().execute("INSERT INTO bol_apo_x_alu (Ci_alu) VALUES (?)", {kNuevo});
    const TablasRun tablas = TablasPresentes(*cn);
    EXPECT_TRUE(ExisteRutenBD(kNuevo, tablas.presentes, *cn));
    EXPECT_FALSE(ExisteRutenBD("22222222-2", tablas.presentes, *cn));
    const ResultadoCorreccionRun r = CorrigeRunAlumno(kViejo, kNuevo, tablas, *cn);
    EXPECT_EQ(r.estado, ResultadoCorreccionRun::Estado::RutExiste);
    EXPECT_EQ(filasCon(kViejo), kFilas);
    EXPECT_EQ(dato("SELECT COUNT(*) FROM hist_vitacora_alumno"), "0");
    // Without a current RUN nothing runs at all.
    EXPECT_THROW(CorrigeRunAlumno("", "22222222-2", tablas, *cn), std::invalid_argument);
    EXPECT_EQ(LineaRutExiste(kViejo, kNuevo), "Correción de Run .- No fue posible reemplazar el rut -> 07654321-6 "
                                              "por -> 12345678-5 Rut existe en el sistema.");
}

// A second workstation that found the student before the first corrected him: its correction of a
// RUN no table holds any more is refused and writes nothing, not even audit rows; two at once take
// turns on the student, and one of them wins.
TEST_F(CorreccionRunTest, UnRutActualQueOtroPuestoYaCorrigioSeRechazaSinEscribir)
{
    const TablasRun tablas = TablasPresentes(*cn);
    ASSERT_EQ(CorrigeRunAlumno(kViejo, kNuevo, tablas, *cn).estado, ResultadoCorreccionRun::Estado::Corregido);
    std::shared_ptr<platform::Connection> otra = db.openAnother();
    EXPECT_EQ(CorrigeRunAlumno(kViejo, "22222222-2", tablas, *otra).estado,
              ResultadoCorreccionRun::Estado::SinRutActual);
    EXPECT_EQ(filasCon(kNuevo), kFilas);
    EXPECT_EQ(filasCon("22222222-2"), 0);
    EXPECT_EQ(dato("SELECT COUNT(*) FROM hist_vitacora_alumno"), "2");
    EXPECT_EQ(MensajeSinRutActual(kViejo), "El rut 07654321-6 ya no está en la base de datos: otro puesto corrigió al "
                                           "alumno. Búsquelo de nuevo.");

    QString actual = kNuevo;
    int auditoria = 2;
    const char* pares[][2] = {{"33333333-3", "44444444-4"}, {"55555555-5", "66666666-6"}, {"77777777-7", "88888888-8"}};
    for (const auto& par : pares) {
        ResultadoCorreccionRun r1, r2;
        std::latch partida(2);
        std::thread t1([&] { partida.arrive_and_wait(); r1 = CorrigeRunAlumno(actual, par[0], tablas, *cn); });
        std::thread t2([&] { partida.arrive_and_wait(); r2 = CorrigeRunAlumno(actual, par[1], tablas, *otra); });
        t1.join();
        t2.join();
        const bool gana1 = r1.estado == ResultadoCorreccionRun::Estado::Corregido;
        ASSERT_EQ((gana1 ? r2 : r1).estado, ResultadoCorreccionRun::Estado::SinRutActual) << par[0];
        ASSERT_EQ((gana1 ? r1 : r2).estado, ResultadoCorreccionRun::Estado::Corregido) << par[0];
        const QString ganador = QString::fromLatin1(gana1 ? par[0] : par[1]);
        EXPECT_EQ(filasCon(actual), 0);
        EXPECT_EQ(filasCon(ganador), kFilas);
        EXPECT_EQ(filasCon(QString::fromLatin1(gana1 ? par[1] : par[0])), 0);
        auditoria += 2;
        EXPECT_EQ(dato("SELECT COUNT(*) FROM hist_vitacora_alumno").toInt(), auditoria);
        actual = ganador;
    }
}

// Every column of a freshly migrated campus database named as a student's RUN is named (or one of
// the names anyone's RUT takes) is either rewritten by the correction or left on purpose with its
// reason; a new table that holds a student's RUN fails here until the correction knows it.
TEST(TablasCorreccionRun, CadaColumnaDeRunDelEsquemaSeCorrigeOSeDejaConSuRazon)
{
    test::TestDatabase db;
    QSet<QString> corregidas, dejadas;
    for (const TablaRun& t : TablasCorreccionRun())
        corregidas.insert(t.tabla.toLower() + '.' + t.campo.toLower());
    for (const TablaRunDejada& t : TablasRunDejadas()) {
        const QString clave = t.tabla.toLower() + '.' + t.campo.toLower();
        EXPECT_FALSE(t.razon.trimmed().isEmpty()) << clave.toStdString();
        EXPECT_FALSE(corregidas.contains(clave)) << clave.toStdString() << " both corrected and left";
        dejadas.insert(clave);
    }
    EXPECT_EQ(corregidas.size(), static_cast<qsizetype>(TablasCorreccionRun().size())) << "a table listed twice";

    platform::RecordSet rs = db.connection().query(
        "SELECT LOWER(table_name), LOWER(column_name) FROM information_schema.columns WHERE table_schema = DATABASE() "
        "AND LOWER(column_name) IN ('ci_alu', 'ci_alumno', 'run_alu', 'rut_alu', 'run_alu_mc', 'rut', 'run', 'rut_pos') "
        "ORDER BY 1, 2");
    QSet<QString> esquema;
    QStringList desconocidas;
    for (; !rs.eof(); rs.moveNext()) {
        const QString clave = rs.field(0).toString() + '.' + rs.field(1).toString();
        esquema.insert(clave);
        if (!corregidas.contains(clave) && !dejadas.contains(clave))
            desconocidas << clave;
    }
    EXPECT_TRUE(desconocidas.isEmpty()) << "holding a RUN, neither corrected nor left on purpose: "
                                        << desconocidas.join(", ").toStdString();
    ASSERT_GT(esquema.size(), 60);
    // What is left on purpose is there to be left.
    for (const QString& clave : dejadas)
        EXPECT_TRUE(esquema.contains(clave)) << clave.toStdString() << " is not in the schema";
    // Of the correction's tables, those without a migration are the program's own ones that other
    // programs of a campus make.
    QStringList sinMigracion;
    for (const QString& clave : corregidas)
        if (!esquema.contains(clave))
            sinMigracion << clave.section('.', 0, 0);
    sinMigracion.sort();
    QStringList esperadas;
    for (const char* t : kTablasSinMigracion)
        esperadas << QString::fromLatin1(t);
    esperadas.sort();
    EXPECT_EQ(sinMigracion, esperadas);
}

}  // namespace
}  // namespace kalmeo::academic
