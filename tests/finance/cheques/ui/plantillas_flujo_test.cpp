// The collection flow's seven templates, each rendered once as PDF text from work tables of the
// shape the flow leaves: the school header, the entries the window gives, the longest names whole
// and the money of a cheque that pays two students counted once.

#include "common/ui/informes.h"
#include "finance/cheques/informes_flujo.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "testkit/pdf_text.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// 50 characters, as the flow's student and bank columns hold them.
const QString kAlumnoLargoFlujo = QStringLiteral("DE LA FUENTE SANTIBAÑEZ MARIA JOSEFINA ALEJANDRA Z");
const QString kBancoLargoFlujo = QStringLiteral("BANCO INTERNACIONAL DE CREDITO E INVERSIONES S.A.X");
// The holder as the flow keeps it: its first 20 characters, an apostrophe among them.
const QString kTitularLargoFlujo = QStringLiteral("O'HIGGINS VALDIVIESO");

class PlantillasFlujo : public ::testing::Test {
protected:
    PlantillasFlujo()
    {
        // KALMEO_CAPTURAS keeps the PDFs to look at.
        if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
            carpeta.setAutoRemove(false);
        auto& cn = db.connection();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est) VALUES ('1-1', 'COLEGIO O''HIGGINS', "
                   "'AV. PRINCIPAL 123')");
        // The flow table as a search leaves it: a cheque of 90000 that pays two siblings (one row
        // marked), one of 40000 of the long names, one of 15000 of another day.
        cn.execute("CREATE TEMPORARY TABLE fnza_flujocheques_temp (dia_cobro DATE NOT NULL DEFAULT '0000-00-00', "
                   "monto_cheque BIGINT NOT NULL DEFAULT 0, folio_chq BIGINT NOT NULL DEFAULT 0, "
                   "folio_mvto BIGINT NOT NULL DEFAULT 0, banco VARCHAR(50) NOT NULL DEFAULT '', "
                   "numero_cheque VARCHAR(40) NOT NULL DEFAULT '', rut_titular VARCHAR(10) NOT NULL DEFAULT '', "
                   "nombre_titular VARCHAR(20) NOT NULL DEFAULT '', fono_titular VARCHAR(12) NOT NULL DEFAULT '', "
                   "run_alu VARCHAR(50) NOT NULL DEFAULT '', nom_alu VARCHAR(50) NOT NULL DEFAULT '', "
                   "marca BIGINT NOT NULL DEFAULT 0, cta_cte VARCHAR(50) NOT NULL DEFAULT '', "
                   "curso VARCHAR(6) NOT NULL DEFAULT '', cont_chq_dia BIGINT NOT NULL DEFAULT 0, "
                   "acum_chq_dia BIGINT NOT NULL DEFAULT 0, cont_chq_tot BIGINT NOT NULL DEFAULT 0, "
                   "acum_chq_tot BIGINT NOT NULL DEFAULT 0, cant_banco BIGINT NOT NULL DEFAULT 0, "
                   "monto_banco BIGINT NOT NULL DEFAULT 0, PRIMARY KEY (folio_chq, folio_mvto, dia_cobro)) ENGINE=InnoDB");
        const auto fila = [&](const QString& dia, qint64 monto, int folio, int mvto, const QString& banco,
                              const QString& numero, const QString& titular, const QString& run, const QString& alumno,
                              int marca, const QString& curso) {
            cn.execute("INSERT INTO fnza_flujocheques_temp (dia_cobro, monto_cheque, folio_chq, folio_mvto, banco, "
                       "numero_cheque, rut_titular, nombre_titular, fono_titular, run_alu, nom_alu, marca, cta_cte, curso) "
                       "VALUES (?, ?, ?, ?, ?, ?, '12345678-5', ?, '987654321', ?, ?, ?, '6300123', ?)",
                       {dia, monto, folio, mvto, banco, numero, titular, run, alumno, marca, curso});
        };
        fila("2026-03-05", 90000, 1, 11, "BCI", "A 7001", "ROJAS PATRICIA", "22334455-0", "SOTO ROJAS ANA", 1, "3 B EB");
        fila("2026-03-05", 90000, 1, 12, "BCI", "A 7001", "ROJAS PATRICIA", "22334466-K", "SOTO ROJAS LUIS", 0, "5 A EB");
        fila("2026-03-05", 40000, 2, 13, kBancoLargoFlujo, "ZX 8002", kTitularLargoFlujo, "23456789-1", kAlumnoLargoFlujo, 1, "3 B EB");
        fila("2026-04-10", 15000, 3, 14, "BCI", "A 7003", "ROJAS PATRICIA", "22334455-0", "SOTO ROJAS ANA", 1, "3 B EB");
        // The reduced table as "Reporte Reducido" leaves it: one row per day and bank, the counts
        // carried over counting rows.
        cn.execute("CREATE TEMPORARY TABLE fnza_reducido_temp ENGINE=InnoDB SELECT * FROM fnza_flujocheques_temp "
                   "WHERE folio_mvto IN (11, 13, 14)");
    }

    // Renders the choice as the window does and answers the PDF's text.
    QString imprime(const EleccionPlantilla& e)
    {
        if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
            qInfo("%s", qPrintable(carpeta.path()));
        common::LimpiaFormulas(cr, 30);
        cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\Rpt\\") + e.archivo);
        for (auto f = e.formulas.begin(); f != e.formulas.end(); ++f)
            cr.setFormula(f.key(), f.value());
        cr.setConnectionSource([this] { return db.shared(); });
        cr.setDestination(0);
        cr.setAction(1);
        EXPECT_FALSE(pdfs.archivos.isEmpty());
        return pdfs.archivos.isEmpty() ? QString() : test::pdfText(pdfs.archivos.back());
    }

    PedidoInformeFlujo pedido(OpcionFlujo opcion) const
    {
        PedidoInformeFlujo p;
        p.opcion = opcion;
        p.desde = QDate(2026, 3, 1);
        p.hasta = QDate(2026, 4, 30);
        p.nomEst = QStringLiteral("COLEGIO O'HIGGINS");
        p.dirEst = QStringLiteral("AV. PRINCIPAL 123");
        return p;
    }

    test::TestDatabase db;
    test::SesionCheques sesion{db};
    platform::report::ReportControl cr;
    QTemporaryDir carpeta;
    test::InformesAPdf pdfs{cr, carpeta.path()};
};

// Blanks and line ends of the PDF's text taken as one blank.
QString planoFlujo(const QString& texto)
{
    return QString(texto).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// Every word of a name, in its order: a name wrapped in its column shows whole, with the lines of
// the columns beside it between its lines in the text.
bool enteroEnFlujo(const QString& texto, const QString& nombre)
{
    QStringList palabras;
    for (const QString& p : nombre.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        palabras << QRegularExpression::escape(p);
    return texto.contains(QRegularExpression(palabras.join(QStringLiteral(" (.* )?"))));
}

TEST_F(PlantillasFlujo, TheGeneralReportsCarryTheHeaderTheLongNamesWholeAndEachChequeOnce)
{
    struct Caso {
        const char* nombre;
        OpcionFlujo opcion;
        bool todos;
        QString titular, banco;
        const char* titulo;
    };
    const std::vector<Caso> casos = {
        {"general", OpcionFlujo::Todos, false, {}, {}, "Flujo de Cheques a Cobranza"},
        {"general con filtro", OpcionFlujo::Banco, true, {}, {}, "Flujo de Cheques a Cobranza"},
        {"alumno", OpcionFlujo::Alumno, false, {}, {}, "Flujo de Cheques a Cobranza por Alumno"},
        {"banco", OpcionFlujo::Banco, false, {}, "BCI", "Flujo de Cheques a Cobranza por Banco"},
        {"titular", OpcionFlujo::Banco, false, "ROJAS", "BCI", "Flujo de Cheques a Cobranza por Titular"},
        {"curso", OpcionFlujo::Curso, false, {}, {}, "Flujo de Cheques a Cobranza por Curso"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PedidoInformeFlujo p = pedido(c.opcion);
        p.todosBancos = c.todos;
        p.titular = c.titular;
        p.banco = c.banco;
        const auto e = EligeInformeGeneralFlujo(p);
        ASSERT_TRUE(e.has_value());
        const QString texto = planoFlujo(imprime(*e));
        EXPECT_TRUE(texto.contains("COLEGIO O'HIGGINS")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("AV. PRINCIPAL 123"));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo)));
        EXPECT_TRUE(texto.contains("Desde 01/03/2026 hasta 30/04/2026"));
        EXPECT_TRUE(texto.contains(QString::fromUtf8("Año consultado: 2026")));
        EXPECT_EQ(texto.contains("Filtro: Todos los Bancos"), c.todos);
        EXPECT_TRUE(texto.contains("05/03/2026"));
        EXPECT_TRUE(texto.contains("10/04/2026"));
        // Whole, whether in a column or in the heading.
        EXPECT_TRUE(enteroEnFlujo(texto, kAlumnoLargoFlujo)) << texto.toStdString();
        EXPECT_TRUE(enteroEnFlujo(texto, kTitularLargoFlujo));
        EXPECT_TRUE(enteroEnFlujo(texto, kBancoLargoFlujo));
        // The two students' cheque counts once: three cheques, 145.000.
        EXPECT_TRUE(texto.contains("Total de cheques: 3 145.000")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8("Página 1 de 1")));
    }
}

TEST_F(PlantillasFlujo, TheReducedReportListsADayAndBankPerLineWithItsCheques)
{
    PedidoInformeFlujo p = pedido(OpcionFlujo::Banco);
    p.rutTitular = QStringLiteral("12345678-5");
    p.titular = kTitularLargoFlujo;
    const QString texto = planoFlujo(imprime(EligeInformeReducido(p)));
    EXPECT_TRUE(texto.contains("COLEGIO O'HIGGINS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("AV. PRINCIPAL 123"));
    EXPECT_TRUE(texto.contains("Desde 01/03/2026 hasta 30/04/2026"));
    EXPECT_TRUE(texto.contains("Titular Rut: 12345678-5 Titular: " + kTitularLargoFlujo));
    EXPECT_TRUE(texto.contains("05/03/2026 BCI 1 90.000")) << texto.toStdString();
    EXPECT_TRUE(enteroEnFlujo(texto, "05/03/2026 " + kBancoLargoFlujo));
    EXPECT_TRUE(texto.contains(" 1 40.000"));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Total del día 2 130.000")));
    EXPECT_TRUE(texto.contains("10/04/2026 BCI 1 15.000"));
    EXPECT_TRUE(texto.contains("Total general 3 145.000"));
}

TEST_F(PlantillasFlujo, TheFactoringListingShowsItsTableWithThePeriod)
{
    auto& cn = db.connection();
    cn.execute("CREATE TEMPORARY TABLE fnza_rpt_cheques_factoring ENGINE=InnoDB "
               "SELECT '12345678-5' AS run_titular, CAST(? AS CHAR(100)) AS nom_titular, CAST(? AS CHAR(60)) AS banco, "
               "'6300123' AS cta_cte, 'A' AS chq_serie, '7001' AS chq_numero, DATE('2026-03-05') AS chq_fecha, "
               "90000 AS monto_chq, '03' AS mes, '2026' AS agno",
               {QStringLiteral("O'HIGGINS VALDIVIESO DE LA FUENTE MARIA"), kBancoLargoFlujo});
    const QString texto = planoFlujo(imprime(EligeInformeFactoring(pedido(OpcionFlujo::Factoring), false)));
    EXPECT_TRUE(texto.contains("COLEGIO O'HIGGINS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("AV. PRINCIPAL 123"));
    EXPECT_TRUE(texto.contains("NO VINCULADOS desde 01/03/2026 hasta 30/04/2026"));
    EXPECT_TRUE(enteroEnFlujo(texto, "O'HIGGINS VALDIVIESO DE LA FUENTE MARIA"));
    EXPECT_TRUE(enteroEnFlujo(texto, kBancoLargoFlujo));
    EXPECT_TRUE(texto.contains("05/03/2026"));
    EXPECT_TRUE(texto.contains("Total de cheques: 1 90.000"));
}

}  // namespace
