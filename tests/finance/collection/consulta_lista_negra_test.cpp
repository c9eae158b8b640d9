/*
 * Runs the block-list queries against a seeded test database and checks what they return. The
 * fixture stores the guardian and student rows before each test body starts, and the tests read
 * them through the searches by name and RUT, the year and month view, the lookup by check digit
 * and the fillers of the selectors. Several expectations depend on the order in which the rows
 * were inserted, so reordering the seed changes results. Some tests also count SQL statements, to
 * hold a call to one query, a small maximum or none.
 */
#include "finance/collection/consulta_lista_negra.h"

#include "common/system_folder.h"
#include "students/comunes_prueba.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// The shared list: ROJAS PIZARRO ANA (11111111-1) blocked in March 2015 twice (two cheques) and in
// May 2014, her namesake of another RUT, a guardian whose surname holds "50%_\", and a student with
// rows of 2016 and 2015 (two months).
class ConsultaListaNegraTest : public ::testing::Test {
protected:
    ConsultaListaNegraTest()
    {
        auto& c = comunes_->connection();
        // Only the first row carries a bank, a holder and a real date. In the others banco_cheque
        // 0 and the date 1111-11-11 stand for nothing entered, and the boxes must come out blank
        // for them. 'primero' has to be stored before 'segundo', since they share year and month
        // and the view shows the one stored first.
        c.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, nom_apo, ape_apo_pat, ape_apo_mat, colegio, motivo, "
                  "ci_tit, nom_tit, ape_pat_tit, ape_mat_tit, agno, mes, bloqueado, autorizado, banco_cheque, "
                  "numero_cheque, monto_cheque, telefono_cheque, fecha_cheque) VALUES "
                  "('11111111-1', 'ANA', 'ROJAS', 'PIZARRO', 'QRA001', 'primero', '1234567-8', 'LUIS', 'VERA', 'DIAZ', 2015, 3, 1, 0, 6, '100', 150000, '2222', '2015-03-05'),"
                  "('11111111-1', 'ANA', 'ROJAS', 'PIZARRO', 'QRA001', 'segundo', '', '', '', '', 2015, 3, 1, 0, 0, '101', 0, '', '1111-11-11'),"
                  "('11111111-1', 'ANA', 'ROJAS', 'PIZARRO', 'QRA001', 'antes', '', '', '', '', 2014, 5, 0, 1, 0, '', 0, '', '1111-11-11'),"
                  "('22222222-2', 'ANA', 'ROJAS', 'PIZARRO', 'QRB001', 'otra', '', '', '', '', 2015, 3, 1, 0, 0, '', 0, '', '1111-11-11')");
        // The surname is bound as a parameter so that its backslash reaches the table as it is,
        // without passing through the escaping of an SQL literal.
        c.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, nom_apo, ape_apo_pat, ape_apo_mat, agno, mes, bloqueado) "
                  "VALUES ('33333333-3', 'JUAN', ?, 'SOTO', 2015, 4, 1)",
                  {QStringLiteral("50%_\\")});
        // Stored from latest to earliest on purpose: the row stored first (2016) and the earliest
        // one (March 2015) differ, so a test can tell which of the two a query picked.
        c.execute("INSERT INTO fnza_lista_negra_alumnos (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, colegio, motivo, agno, mes, "
                  "bloqueado, autorizado) VALUES "
                  "('20111222-3', 'PEDRO', 'ROJAS', 'SILVA', 'QRA001', 'tarde', 2016, 3, 1, 0),"
                  "('20111222-3', 'PEDRO', 'ROJAS', 'SILVA', 'QRA001', 'abril', 2015, 4, 1, 0),"
                  "('20111222-3', 'PEDRO', 'ROJAS', 'SILVA', 'QRA001', 'marzo', 2015, 3, 0, 1)");
    }
    platform::Connection& comunes() { return comunes_->connection(); }

    // Declared before the database, so it is built first and destroyed last.
    test::SystemFolder sistema_;
    std::unique_ptr<test::TestDatabase> comunes_ = test::CreaComunesPrueba();
};

TEST_F(ConsultaListaNegraTest, LasBusquedasTomanElTextoLiteralYCadaNombreSuPropioRut)
{
    struct Caso {
        const char* texto;
        // One RUT per matching row, not per person: 11111111-1 has three rows and appears three
        // times. The vectors are compared whole, so order and repeats count.
        std::vector<QString> ruts;
    };
    // The empty cases would match if the text worked as a LIKE pattern: "5%" would find the
    // surname starting with 50, "ROJAS_" would take the space after ROJAS, and "%" would find
    // everybody.
    const Caso casos[] = {
        {"ROJAS PI", {"11111111-1", "11111111-1", "11111111-1", "22222222-2"}},
        {"rojas pizarro ana", {"11111111-1", "11111111-1", "11111111-1", "22222222-2"}},
        {"50%_\\", {"33333333-3"}},
        {"5%", {}},
        {"ROJAS_", {}},
        {"%", {}},
        {"PIZARRO", {}},  // from the start of the name only
    };
    for (const Caso& c : casos) {
        // Created anew for each search, so that the count covers that search alone.
        test::CuentaSentencias cuenta(&comunes());
        const auto personas = BuscaNombresListaNegra(ListaBloqueo::Apoderados, QString::fromUtf8(c.texto), comunes());
        EXPECT_EQ(cuenta.cuantas(), 1) << c.texto;
        std::vector<QString> ruts;
        for (const PersonaBloqueada& p : personas)
            ruts.push_back(p.rut);
        EXPECT_EQ(ruts, c.ruts) << c.texto;
    }
    const auto alumnos = BuscaNombresListaNegra(ListaBloqueo::Alumnos, QStringLiteral("ROJAS S"), comunes());
    ASSERT_EQ(alumnos.size(), 3u);
    EXPECT_EQ(alumnos[0].nombre, QStringLiteral("ROJAS SILVA PEDRO"));

    // Unlike the search by name, this one gives a RUT once, though three rows hold it.
    EXPECT_EQ(BuscaRutsListaNegra(ListaBloqueo::Apoderados, QStringLiteral("1111"), comunes()),
              QStringList{QStringLiteral("11111111-1")});
    // A guardian's RUT also starts with 2; its absence shows that the two lists are not mixed.
    EXPECT_EQ(BuscaRutsListaNegra(ListaBloqueo::Alumnos, QStringLiteral("2"), comunes()),
              QStringList{QStringLiteral("20111222-3")});
    EXPECT_TRUE(BuscaRutsListaNegra(ListaBloqueo::Apoderados, QStringLiteral("_"), comunes()).isEmpty());
    EXPECT_EQ(NombreListaNegra(ListaBloqueo::Apoderados, QStringLiteral("22222222-2"), comunes()),
              QStringLiteral("ROJAS PIZARRO ANA"));
    // QString compares null and empty as equal, so this accepts either for an unknown RUT.
    EXPECT_EQ(NombreListaNegra(ListaBloqueo::Apoderados, QStringLiteral("99999999-9"), comunes()), QString());
}

TEST_F(ConsultaListaNegraTest, VerUnApoderadoLeeSuAnnoYMesYLasCajasVaciasNoEncuentranNada)
{
    {
        test::CuentaSentencias cuenta(&comunes());
        const VistaApoderado v = VerApoderado(QStringLiteral("11111111-1"), QStringLiteral("2015"), QStringLiteral("3"), comunes());
        EXPECT_LE(cuenta.cuantas(), 3);
        ASSERT_TRUE(v.carga.mostrada);
        // Of the month's two cheques, the first stored.
        EXPECT_EQ(v.carga.mostrada->motivo, QStringLiteral("primero"));
        // The view brings the person's whole history, 2014 included, besides the row picked for
        // the month.
        EXPECT_EQ(v.carga.filas.size(), 3u);
    }
    const VistaApoderado sinAgno = VerApoderado(QStringLiteral("11111111-1"), QString(), QStringLiteral("3"), comunes());
    // An empty year box is read as 2030, a year with no seeded row, so nothing is shown.
    EXPECT_EQ(sinAgno.agno, 2030);
    EXPECT_FALSE(sinAgno.carga.mostrada);
    const VistaApoderado sinMes = VerApoderado(QStringLiteral("11111111-1"), QStringLiteral("2015"), QString(), comunes());
    // An empty month box becomes 15, which no calendar month can match.
    EXPECT_EQ(sinMes.mes, 15);
    EXPECT_FALSE(sinMes.carga.mostrada);

    const VistaApoderado v = VerApoderado(QStringLiteral("11111111-1"), QStringLiteral("2015"), QStringLiteral("3"), comunes());
    const CajasApoderado c = CajasDeFila(*v.carga.mostrada, true);
    EXPECT_EQ(c.rut, QStringLiteral("11111111"));
    EXPECT_EQ(c.digito, QStringLiteral("1"));
    // Seven digits before the hyphen, against eight in the guardian's RUT: the split cannot count
    // on a fixed width.
    EXPECT_EQ(c.rutTitular, QStringLiteral("1234567"));  // a nine-character holder RUT
    EXPECT_EQ(c.digitoTitular, QStringLiteral("8"));
    EXPECT_EQ(c.mes, QStringLiteral("Marzo"));
    EXPECT_EQ(c.agno, QStringLiteral("2015"));
    // Bank 6 takes the same key form that BancosListaNegra gives its entries, so the two can be
    // matched.
    EXPECT_EQ(c.banco, QStringLiteral("B6"));
    EXPECT_EQ(c.monto, QStringLiteral("150000"));
    EXPECT_EQ(c.fechaCheque, QDate(2015, 3, 5));
    EXPECT_TRUE(c.bloqueado);
    EXPECT_EQ(c.colegio, QStringLiteral("QRA001"));

    // The second cheque: no bank, no date (the picker keeps its own).
    const CajasApoderado sinCheque = CajasDeFila(v.carga.filas[1].motivo == QStringLiteral("segundo") ? v.carga.filas[1]
                                                                                                     : v.carga.filas[2],
                                                 true);
    EXPECT_EQ(sinCheque.banco, QString());
    EXPECT_FALSE(sinCheque.fechaCheque.isValid());
    // The lookup shows no cheque data.
    const CajasApoderado busqueda = CajasDeFila(*v.carga.mostrada, false);
    // This row does have bank 6 and cheque number 100, so the blanks come from the false argument
    // and not from missing data.
    EXPECT_EQ(busqueda.banco, QString());
    EXPECT_EQ(busqueda.numeroCheque, QString());
    EXPECT_FALSE(busqueda.fechaCheque.isValid());
}

TEST_F(ConsultaListaNegraTest, VerUnAlumnoYLaBusquedaPorDigito)
{
    const CargaAlumno alumno = VerAlumno(QStringLiteral("20111222-3"), comunes());
    ASSERT_TRUE(alumno.mostrada);
    // The earliest year and, within it, the earliest month.
    EXPECT_EQ(alumno.mostrada->motivo, QStringLiteral("marzo"));
    EXPECT_FALSE(VerAlumno(QStringLiteral("99999999-9"), comunes()).mostrada);

    // The guardian's lookup: the earliest row; the student's: the row stored first.
    const CargaApoderado apo = BuscaApoderadoPorDigito(QStringLiteral("11111111"), QStringLiteral("1"), comunes());
    ASSERT_TRUE(apo.mostrada);
    EXPECT_EQ(apo.mostrada->motivo, QStringLiteral("antes"));
    const CargaAlumno alu = BuscaAlumnoPorDigito(QStringLiteral("20111222"), QStringLiteral("3"), comunes());
    ASSERT_TRUE(alu.mostrada);
    // The same student gives 'marzo' through VerAlumno; the two calls choose differently among his
    // rows.
    EXPECT_EQ(alu.mostrada->motivo, QStringLiteral("tarde"));
    {
        test::CuentaSentencias cuenta(&comunes());
        EXPECT_FALSE(BuscaApoderadoPorDigito(QStringLiteral("11111111"), QString(), comunes()).mostrada);
        EXPECT_FALSE(BuscaAlumnoPorDigito(QString(), QStringLiteral("3"), comunes()).mostrada);
        // With either half of the RUT empty the lookup returns before sending any statement.
        EXPECT_EQ(cuenta.cuantas(), 0);
    }
    // The number exists but with another check digit, so both parts must match.
    EXPECT_FALSE(BuscaApoderadoPorDigito(QStringLiteral("11111111"), QStringLiteral("2"), comunes()).mostrada);
}

TEST_F(ConsultaListaNegraTest, SelectoresYAnnos)
{
    comunes().execute("INSERT INTO colegios (colegio, nombre) VALUES ('QRA001', 'Colegio Alba'), ('QRA001ANX', 'Anexo Alba')");
    // The banks are read from a database of their own, apart from the shared one that holds the
    // schools and the lists.
    test::TestDatabase campus;
    campus.connection().execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('1', 'Chile'), ('6', 'Estado')");
    const auto colegios = ColegiosListaNegra(comunes());
    ASSERT_EQ(colegios.size(), 2u);
    EXPECT_EQ(colegios[0].texto, QStringLiteral("Colegio Alba"));
    EXPECT_EQ(colegios[1].clave, QStringLiteral("QRA001ANX"));
    // The longer code QRA001ANX gets its first three characters after the name, while QRA001 shows
    // its name alone.
    EXPECT_EQ(colegios[1].texto, QStringLiteral("Anexo Alba - QRA"));
    const auto bancos = BancosListaNegra(campus.connection());
    ASSERT_EQ(bancos.size(), 2u);
    EXPECT_EQ(bancos[1].clave, QStringLiteral("B6"));
    EXPECT_EQ(bancos[1].texto, QStringLiteral("Estado"));
    EXPECT_EQ(ClaveBanco(0), QString());

    const QStringList agnos = AgnosListaNegra(2025);
    EXPECT_EQ(agnos.first(), QStringLiteral("2014"));
    EXPECT_EQ(agnos.last(), QStringLiteral("2026"));
    // From 2014 to the year after the one given, both included: 2026 - 2014 + 1 = 13.
    EXPECT_EQ(agnos.size(), 13);
}

}  // namespace
