// The returning students' bills run on the private server: the folio range checked once for the
// whole run, the bills of every marked guardian numbered on across guardians, and their print,
// which stores each guardian's bills together after checking again, under the bills' lock, that
// the student is still enrolled and that nothing stored meanwhile stands in the way; LPT1 on a file.

#include "finance/bills/procesa_antiguos.h"

#include "common/impresoras.h"
#include "data/letras.h"
#include "data/matriculas.h"
#include "data/reservas.h"
#include "finance/bills/genera_letras.h"
#include "finance/bills/impresion_letras.h"

#include "finance/bills/letras_fixture.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/env_scope.h"
#include "testkit/falla_sentencia.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

const QDate kEmision(2026, 3, 2);

class ListaAntiguos : public DestinoLetras {
public:
    void IniciaCorrida() override
    {
        nuevas.clear();
        guardadas.clear();
    }
    void Lista_Letra(const FilaLetra& f) override { nuevas.push_back(f); }
    void Lista_LetraRep(const FilaLetra& f) override { guardadas.push_back(f); }
    std::vector<FilaLetra> nuevas, guardadas;
};

class ProcesaAntiguosTest : public test::LetrasTest {
protected:
    void SetUp() override
    {
        LetrasTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        sistema = std::make_unique<test::EnvScope>("KALMEO_SYSTEM_DIR", dir.path());
        common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
        corrida.ColegioLetras = QStringLiteral("QRB001");
        seleccion.tipo = TipoSeleccionMasiva::Antiguos;
        seleccion.AnnoBusqueda = QStringLiteral("2025");
    }

    static QString rutApo(int k) { return QStringLiteral("%1-K").arg(30000000 + k); }
    static QString runAlu(int k) { return QStringLiteral("%1-5").arg(40000000 + k); }

    // Guardian k with a son placed in 2025 and enrolled for 2026 by coupon book, whose plan of March
    // to December at `mensual` gives three bills (June four months, September and December three),
    // as a row of the grid marked eldest or not.
    void familia(int k, qint64 mensual = 100000, bool esMayor = true)
    {
        apoderado(rutApo(k), QStringLiteral("APODERADO %1").arg(k), "SOTO", "DÍAZ");
        alumnoLetras(runAlu(k), QStringLiteral("ALUMNO %1").arg(k), "310", 2, "2010-04-01", rutApo(k));
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, ind_cup) "
                   "VALUES (?, 2025, '310', 1, 'SI', '2025-01-10', '1111-11-11', 1)",
                   {runAlu(k)});
        for (int mes = 3; mes <= 12; ++mes)
            mesPlan(mes, {{runAlu(k), mensual}}, QStringLiteral("esco"), rutApo(k));
        AlumnoAntiguoLetras a;
        a.nombreApoderado = QStringLiteral("SOTO DÍAZ APODERADO %1").arg(k);
        a.rutAlumno = runAlu(k);
        a.nombreAlumno = QStringLiteral("PÉREZ ROJAS ALUMNO %1").arg(k);
        a.rutApoderado = rutApo(k);
        a.direccion = QStringLiteral("LOS AROMOS 123");
        a.comuna = QStringLiteral("SANTIAGO");
        a.provincia = QStringLiteral("SANTIAGO");
        a.esMayor = esMayor;
        a.indCup = QStringLiteral("1");
        a.curso = QStringLiteral("3101A");
        seleccion.antiguos.push_back(a);
        seleccion.ApoderadosAProcesar += esMayor;
    }

    ResultadoCorridaMasiva procesa(qint64 primerFolio = 1000)
    {
        folio = primerFolio - 1;
        avances.clear();
        return ProcesaAntiguos(seleccion, 2026, folio, kEmision, seleccion.ApoderadosAProcesar, corrida, lista, cn,
                               [&](int i) { avances.push_back(i); });
    }

    // "physical folio:guardian" of the stored bills, in folio order.
    QString guardadas()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(folio_fisico, ':', run_apo) ORDER BY folio_fisico SEPARATOR ', ') "
                     "FROM fnza_letra_cab WHERE estado_letra = 'V'");
    }

    QTemporaryDir dir;
    std::unique_ptr<test::EnvScope> sistema;
    SeleccionMasiva seleccion;
    CorridaLetras corrida;
    ListaAntiguos lista;
    qint64 folio = 0;
    std::vector<int> avances;
};

TEST_F(ProcesaAntiguosTest, TheWholeRunsFolioRangeIsCheckedOnceAndABlockedRunListsNothing)
{
    for (int k = 1; k <= 4; ++k)
        familia(k);
    // Four guardians from folio 1000 take 1000 to 1011 at most; a folio stored in that range, of any
    // campus, year or state, blocks the run.
    const struct {
        qint64 almacenado;
        bool bloquea;
    } casos[] = {{1000, true}, {1011, true}, {1005, true}, {1012, false}, {999, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.almacenado);
        cn.execute("DELETE FROM fnza_letra_cab");
        cn.execute("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, monto_letra, "
                   "run_alu, run_apo, periodo_ini, periodo_fin, fecha_emision, estado_letra, factoring) "
                   "VALUES (?, 2019, 'QRC001', '1-9', '2019-06-10', 1, '1-9', '1-9', 3, 6, '2019-03-01', 'A', 'N')",
                   {c.almacenado});
        lista.nuevas.clear();
        corrida.NumLetrasNuevas = 7;
        const ResultadoCorridaMasiva r = procesa();
        EXPECT_EQ(r.folioOcupado, c.bloquea);
        EXPECT_EQ(lista.nuevas.size(), c.bloquea ? 0u : 12u);
        EXPECT_EQ(folio, c.bloquea ? 999 : 1011);
        if (!c.bloquea) {
            EXPECT_EQ(lista.nuevas.front().folio, 1000);
            EXPECT_EQ(lista.nuevas.back().folio, 1011);
            EXPECT_EQ(corrida.NumLetrasNuevas, 12);
        }
    }
}

TEST_F(ProcesaAntiguosTest, FoliosRunOnAcrossGuardiansInGridOrderSkippingUnmarkedRowsAndZeroFamilies)
{
    familia(1);
    familia(2, 100000, false);  // not the eldest: no bills, but the bar moves
    familia(3, 0);              // a full scholarship: a plan of 0, no bill and no folio
    familia(4);
    familia(5);
    // Guardian 4's June bill is stored already: listed as stored, it takes no folio.
    cn.execute("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, monto_letra, "
               "run_alu, run_apo, periodo_ini, periodo_fin, fecha_emision, estado_letra, factoring) "
               "VALUES (77, 2026, 'QRB001', ?, '2026-06-10', 400000, ?, ?, 3, 6, '2026-02-01', 'V', 'N')",
               {rutApo(4), runAlu(4), rutApo(4)});

    const ResultadoCorridaMasiva r = procesa();
    ASSERT_FALSE(r.folioOcupado);
    QStringList nuevas;
    for (const FilaLetra& f : lista.nuevas) {
        nuevas << QStringLiteral("%1:%2:%3").arg(f.folio).arg(f.rutApoderado).arg(f.valor);
        EXPECT_TRUE(f.masiva);
        EXPECT_EQ(f.rutAceptante, f.rutApoderado);
        EXPECT_TRUE(f.nombreAceptante.startsWith(QStringLiteral("SOTO DÍAZ APODERADO"))) << f.nombreAceptante.toStdString();
        EXPECT_EQ(f.fechaEmision, kEmision);
        EXPECT_EQ(f.colegio, "QRB001");
    }
    EXPECT_EQ(nuevas.join(u' '),
              QStringLiteral("1000:%1:400000 1001:%1:300000 1002:%1:300000 1003:%2:300000 1004:%2:300000 "
                             "1005:%3:400000 1006:%3:300000 1007:%3:300000")
                  .arg(rutApo(1), rutApo(4), rutApo(5)));
    ASSERT_EQ(lista.guardadas.size(), 1u);
    EXPECT_EQ(lista.guardadas[0].folio, 77);
    EXPECT_EQ(folio, 1007);
    EXPECT_EQ(corrida.NumLetrasNuevas, 8);
    EXPECT_EQ(corrida.NumLetrasExistentes, 1);
    EXPECT_EQ(r.apoderados, 3);
    ASSERT_EQ(r.omitidos.size(), 1);
    EXPECT_TRUE(r.omitidos[0].contains(rutApo(3))) << r.omitidos[0].toStdString();
    EXPECT_EQ(avances, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ProcesaAntiguosTest, RunAndPrintStoreEveryGuardiansBillsWithinTwelveStatementsAGuardian)
{
    for (int guardianes : {2, 12}) {
        SCOPED_TRACE(guardianes);
        cn.execute("DELETE FROM fnza_letra_cab");
        const qint64 primero = 1000 + 100 * guardianes;
        seleccion.antiguos.clear();
        seleccion.ApoderadosAProcesar = 0;
        for (int k = 0; k < guardianes; ++k)
            familia(10 * guardianes + k);
        test::CuentaSentencias cuenta(&cn);
        ASSERT_FALSE(procesa(primero).folioOcupado);
        const CorridaImpresion impresa = ImprimeLetras(lista.nuevas, cn);
        EXPECT_FALSE(impresa.fallo) << impresa.fallaDescripcion.toStdString();
        EXPECT_EQ(impresa.guardadas, 3 * guardianes);
        EXPECT_LE(double(cuenta.cuantas()) / guardianes, 12.0) << cuenta.textos().join(u'\n').toStdString();
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE folio_inicial BETWEEN ? AND ?",
                         {primero, primero + 3 * guardianes - 1}),
                  3 * guardianes);
    }
}

// The mass panel's campus list names the campus a run stores its bills under. Two runs under its two
// entries bill each guardian once: one after the other, the second lists the first's bills as
// stored and proposes none; both listed before either prints, the second print stores none of them
// and names each.
TEST_F(ProcesaAntiguosTest, TwoRunsUnderTheListsTwoCampusesBillEachGuardianOnce)
{
    familia(1);
    familia(2);
    const auto corre = [&](const char* colegio, qint64 primerFolio) {
        corrida = CorridaLetras{QString::fromLatin1(colegio)};
        EXPECT_FALSE(procesa(primerFolio).folioOcupado);
        return lista.nuevas;
    };
    // One after the other.
    std::vector<FilaLetra> primera = corre("QRB001", 1000);
    ASSERT_EQ(primera.size(), 6u);
    ASSERT_EQ(ImprimeLetras(primera, cn).guardadas, 6);
    EXPECT_TRUE(corre("QRC001", 2000).empty());
    ASSERT_EQ(lista.guardadas.size(), 6u);
    for (const FilaLetra& f : lista.guardadas)
        EXPECT_EQ(f.colegio, "QRB001") << "the stored bill shows the campus it was stored under";
    EXPECT_EQ(folio, 1999) << "no folio taken";
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE estado_letra = 'V'"), 6);

    // Both listed before either prints.
    cn.execute("DELETE FROM fnza_letra_cab");
    std::vector<FilaLetra> deUno = corre("QRB001", 3000);
    std::vector<FilaLetra> deOtro = corre("QRC001", 4000);
    ASSERT_EQ(deOtro.size(), 6u);
    ASSERT_EQ(ImprimeLetras(deUno, cn).guardadas, 6);
    const CorridaImpresion segunda = ImprimeLetras(deOtro, cn);
    EXPECT_EQ(segunda.guardadas, 0);
    ASSERT_EQ(segunda.omitidas.size(), 6);
    for (const QString& o : segunda.omitidas)
        EXPECT_TRUE(o.contains("ya hay una letra vigente del apoderado")) << o.toStdString();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE estado_letra = 'V'"), 6);
    EXPECT_EQ(numero("SELECT SUM(monto_letra) FROM fnza_letra_cab WHERE estado_letra = 'V'"), 2 * 1000000);
}

// A guardian whose March to June were paid at the desk gets no June bill and is named after the run;
// the other guardian's bills are as the plan gives them.
TEST_F(ProcesaAntiguosTest, AGuardianWhoseMonthsArePaidIsBilledWhatHeOwesAndNamed)
{
    familia(1);
    familia(2);
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota, estado_dtll = 'pgda' "
               "WHERE run_alu = ? AND mes BETWEEN 3 AND 6",
               {runAlu(2)});
    ASSERT_FALSE(procesa().folioOcupado);
    ASSERT_EQ(lista.nuevas.size(), 5u);
    EXPECT_EQ(lista.nuevas[3].rutApoderado, rutApo(2));
    EXPECT_EQ(lista.nuevas[3].vencimiento, QDate(2026, 9, 10));
    EXPECT_EQ(lista.nuevas[3].folio, 1003);
    ASSERT_EQ(corrida.pagados.size(), 1);
    EXPECT_TRUE(corrida.pagados[0].contains(rutApo(2)) && corrida.pagados[0].contains("la letra de junio no se propone"))
        << corrida.pagados[0].toStdString();
}

// A cashier takes April's fee at the desk between the run and the print: June's bill, priced with
// April unpaid, is left unstored and named; September's and December's are stored. So for the
// window's one guardian (each bill stored alone) and for a mass run (the guardian's bills together).
TEST_F(ProcesaAntiguosTest, AMonthPaidBetweenTheRunAndThePrintLeavesItsBillUnstoredAndNamed)
{
    familia(1);
    const auto caja = db.openAnother();
    for (const bool masiva : {false, true}) {
        SCOPED_TRACE(masiva ? "mass run" : "one guardian");
        cn.execute("DELETE FROM fnza_letra_cab");
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = 0, estado_dtll = 'impg'");
        std::vector<FilaLetra> filas;
        if (masiva) {
            ASSERT_FALSE(procesa().folioOcupado);
            filas = lista.nuevas;
        } else {
            PedidoLetras p;
            p.Fecha_emision = kEmision;
            p.Rut_acep_letra = p.rut_apo = rutApo(1);
            p.Noms_Apo = QStringLiteral("APODERADO 1 SOTO DÍAZ");
            p.dir_apo = QStringLiteral("LOS AROMOS 123");
            p.comuna_apo = p.provincia_apo = QStringLiteral("SANTIAGO");
            p.Agnoletraproc = 2026;
            p.Rut_Alumno_Titular = runAlu(1);
            p.Nom_alumno_titular = QStringLiteral("ALUMNO 1 PÉREZ ROJAS");
            folio = 999;
            ListaAntiguos uno;
            GeneraLetras(p, folio, corrida, uno, cn);
            filas = uno.nuevas;
        }
        ASSERT_EQ(filas.size(), 3u);
        caja->execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota, estado_dtll = 'pgda' "
                      "WHERE run_alu = ? AND agno = 2026 AND mes = 4",
                      {runAlu(1)});
        const CorridaImpresion r = ImprimeLetras(filas, cn);
        EXPECT_FALSE(r.fallo) << r.fallaDescripcion.toStdString();
        EXPECT_EQ(r.guardadas, 2);
        ASSERT_EQ(r.omitidas.size(), 1);
        EXPECT_TRUE(r.omitidas[0].contains("10/06/2026") && r.omitidas[0].contains(QString::fromUtf8("se registró un pago")))
            << r.omitidas[0].toStdString();
        EXPECT_EQ(guardadas(), QStringLiteral("1001:%1, 1002:%1").arg(rutApo(1)));
    }
}

TEST_F(ProcesaAntiguosTest, AStudentNoLongerEnrolledWhenThePrintComesKeepsHisGuardiansBillsUnstoredAndNamed)
{
    // Another desk, between the run and the print: each way a marked student stops qualifying.
    const struct {
        const char* caso;
        std::function<void(platform::Connection&)> cambia;
        const char* motivo;
    } casos[] = {
        {"a renunciation saved from the reservations window",
         [](platform::Connection& c) { data::FijaReservaMatricula(runAlu(2), 2025, QDate(2025, 1, 10), 2, "Se cambia", c); },
         "renunció"},
        {"the year's enrolment renounced",
         [](platform::Connection& c) { c.execute("UPDATE matriculas SET reserva = 2 WHERE ci_alu = ? AND anno_mat = 2026", {runAlu(2)}); },
         "renunció"},
        {"withdrawn",
         [](platform::Connection& c) {
             c.execute("UPDATE matriculas SET activo_alu = 'NO', fec_retiro = '2026-03-01' WHERE ci_alu = ? AND anno_mat = 2026",
                       {runAlu(2)});
         },
         "fue retirado"},
        {"the next year's enrolment removed",
         [](platform::Connection& c) { data::BorraMatriculaProxima(runAlu(2), 2026, QDate(2026, 1, 10), c); },
         "ya no tiene una matrícula activa"},
    };
    for (int k = 1; k <= 3; ++k)
        familia(k);
    std::unique_ptr<platform::Connection> otra = cn.another();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        cn.execute("DELETE FROM fnza_letra_cab");
        cn.execute("DELETE FROM fnza_historico_log");
        cn.execute("UPDATE matriculas SET reserva = 0, activo_alu = 'SI', fec_retiro = '1111-11-11'");
        if (numero("SELECT COUNT(*) FROM matriculas WHERE ci_alu = ? AND anno_mat = 2026", {runAlu(2)}) == 0)
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, ind_cup) "
                       "VALUES (?, 2026, '310', 2, 'SI', '2026-01-10', '1111-11-11', 1)",
                       {runAlu(2)});
        ASSERT_FALSE(procesa().folioOcupado);
        ASSERT_EQ(lista.nuevas.size(), 9u);
        c.cambia(*otra);
        const CorridaImpresion r = ImprimeLetras(lista.nuevas, cn);
        EXPECT_FALSE(r.fallo) << r.fallaDescripcion.toStdString();
        EXPECT_EQ(r.guardadas, 6);
        EXPECT_EQ(guardadas(), QStringLiteral("1000:%1, 1001:%1, 1002:%1, 1006:%2, 1007:%2, 1008:%2").arg(rutApo(1), rutApo(3)));
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 6);
        ASSERT_EQ(r.omitidas.size(), 3) << r.omitidas.join(u'\n').toStdString();
        for (const QString& o : r.omitidas) {
            EXPECT_TRUE(o.contains(rutApo(2))) << o.toStdString();
            EXPECT_TRUE(o.contains(QString::fromUtf8(c.motivo))) << o.toStdString();
        }
    }
}

TEST_F(ProcesaAntiguosTest, AFailureInsideAGuardianLeavesNothingOfHimAndASecondPressStoresHimOnce)
{
    for (int k = 1; k <= 3; ++k)
        familia(k);
    // The second guardian fails at his bills' insert or at their audit rows.
    for (const char* sentencia : {"INSERT INTO fnza_letra_cab", "INSERT INTO fnza_historico_log"}) {
        SCOPED_TRACE(sentencia);
        cn.execute("DELETE FROM fnza_letra_cab");
        cn.execute("DELETE FROM fnza_historico_log");
        ASSERT_FALSE(procesa().folioOcupado);
        CorridaImpresion r;
        {
            test::FallaSentencia falla(cn, 2, [&](const QString& sql) { return sql.contains(QLatin1String(sentencia)); });
            r = ImprimeLetras(lista.nuevas, cn);
        }
        EXPECT_TRUE(r.fallo);
        EXPECT_EQ(r.fallaNumero, "1021");
        EXPECT_EQ(r.guardadas, 3);
        EXPECT_EQ(guardadas(), QStringLiteral("1000:%1, 1001:%1, 1002:%1").arg(rutApo(1)));
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 3);
        for (size_t i = 3; i < lista.nuevas.size(); ++i)
            EXPECT_FALSE(lista.nuevas[i].guardada()) << i;

        const CorridaImpresion segunda = ImprimeLetras(lista.nuevas, cn);
        EXPECT_FALSE(segunda.fallo) << segunda.fallaDescripcion.toStdString();
        EXPECT_EQ(segunda.guardadas, 6);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab"), 9);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 9);
    }
}

}  // namespace

namespace {

// The print re-checks each guardian in his own transaction: a renunciation another desk saves while
// the print is busy with the first guardian keeps the second's bills unstored.
TEST_F(ProcesaAntiguosTest, ARenunciationSavedWhileThePrintRunsKeepsTheNextGuardianUnstored)
{
    for (int k = 1; k <= 3; ++k)
        familia(k);
    ASSERT_FALSE(procesa().folioOcupado);
    std::unique_ptr<platform::Connection> otra = cn.another();
    const CorridaImpresion r = ImprimeLetras(lista.nuevas, cn, [&](int filas) {
        if (filas == 3)  // the first guardian's three bills gone through
            data::FijaReservaMatricula(runAlu(2), 2025, QDate(2025, 1, 10), 2, "Se cambia", *otra);
    });
    EXPECT_FALSE(r.fallo) << r.fallaDescripcion.toStdString();
    EXPECT_EQ(guardadas(), QStringLiteral("1000:%1, 1001:%1, 1002:%1, 1006:%2, 1007:%2, 1008:%2").arg(rutApo(1), rutApo(3)));
    ASSERT_EQ(r.omitidas.size(), 3) << r.omitidas.join(u'\n').toStdString();
    EXPECT_TRUE(r.omitidas[0].contains(QStringLiteral("renunció a su matrícula de 2026"))) << r.omitidas[0].toStdString();
}

}  // namespace
