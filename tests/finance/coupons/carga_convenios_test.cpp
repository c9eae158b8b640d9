/*
 * Checks the loading of the three tab-separated files of agreements, payments and coupon
 * instalments into the shared database. The fixture creates that database from the scripts in
 * db/comunes, archivo writes the lines of a case to a new file, and CargaArchivoConvenios loads it
 * over the connection given. Each test then reads the tables with filasDe, since the notice alone
 * does not prove what was stored. The last test goes through CargaArchivoConveniosCentral, which
 * finds the database by itself from the configuration.
 */
#include "finance/coupons/carga_convenios.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "common/system_folder.h"
#include "finance/finanzas_fixture.h"
#include "platform/cp1252.h"
#include "testkit/source_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// The shared database on the private server under its own name, made from its scripts.
class CargaConveniosTest : public test::FinanzasTest {
protected:
    // The base fixture goes first because db, used at the end for the server name, comes from it.
    // The campus tables must be dropped before the scripts run, and the scripts run in name order,
    // so a new one that depends on another has to sort after it. The local dir hides the temporary
    // folder of the same name.
    void SetUp() override
    {
        FinanzasTest::SetUp();
        comunes_ = std::make_unique<test::TestDatabase>(test::TestDatabase::Comunes{});
        // The stand-in is made by the campus migrations: their tables of the same names go first.
        comunes().execute("DROP TABLE IF EXISTS convenios, pagos, pagos_cuotas_cuponeras");
        QDir dir(kalmeo::test::sourceDir() + QStringLiteral("/db/comunes"));
        for (const QString& nombre : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nombre));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            for (const QString& sentencia : test::splitStatements(QString::fromUtf8(f.readAll())))
                comunes().execute(sentencia);
        }
        // Tells the central loader which server to use; the tests that pass comunes() do not
        // depend on it.
        common::loginState().ServidorBD = db.account().server;
    }
    platform::Connection& comunes() { return comunes_->connection(); }

    // Each call writes a file of its own (carga1.txt, carga2.txt), in Windows-1252 with CRLF line
    // ends, so the Ñ and accents of the names go through the loader's decoding. The file is closed
    // when f goes out of scope on return. EXPECT is used because ASSERT cannot appear in a
    // function that returns a value.
    QString archivo(const QStringList& lineas)
    {
        const QString ruta = dir.filePath(QStringLiteral("carga%1.txt").arg(++n_));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::toCp1252(lineas.join("\r\n") + "\r\n"));
        return ruta;
    }
    QString filasDe(const char* sql) { return comunes().scalar(QLatin1String(sql)).toString(); }

    QTemporaryDir dir;
    test::SystemFolder sistema_;

private:
    std::unique_ptr<test::TestDatabase> comunes_;
    int n_ = 0;
};

// An agreement line of 13 fields. The two gaps are the instalment number and its due date, filled
// by chained arg calls in that order.
const QString kConvenio =
    "10987654-2\tROJAS PIZARRO PATRICIA\t5501\t15/03/2026\t3\t0\t300000\t%1\t%2\t100000\t8000\tX99\t77";

TEST_F(CargaConveniosTest, LosTresArchivosSeCarganYUnaRecargaReemplaza)
{
    // The three lines cover both layouts. With 13 fields the twelfth, X99, is not kept: cod_id_col
    // is expected empty and id_col is 77. With 12 fields the last one, 88, is id_col. The decimal
    // comma of 5000,5 is stored as 5000.50.
    ResultadoCargaConvenio r = CargaArchivoConvenios(
        CargaConvenio::Convenios,
        archivo({kConvenio.arg(1).arg("10/04/2026"), kConvenio.arg(2).arg("10/05/2026"),
                 // a line of 12 fields: its last is id_col
                 "9876123-K\tNÚÑEZ MUÑOZ JOSÉ\t5502\t01/03/2026\t1\t0\t5000,5\t1\t01/04/2026\t5000,5\t0\t88"}),
        comunes());
    EXPECT_TRUE(r.cargado);
    EXPECT_EQ(r.aviso.text, "Se han insertado 3 registros");
    EXPECT_EQ(filasDe("SELECT GROUP_CONCAT(CONCAT_WS(' ', nro_conv, nro_cta_conv, fecha_venc_conv_cta, monto_conv, "
                      "cod_id_col = '', id_col) ORDER BY nro_conv, nro_cta_conv) FROM convenios"),
              "5501 1 2026-04-10 300000.00 1 77,5501 2 2026-05-10 300000.00 1 77,5502 1 2026-04-01 5000.50 1 88");
    // The same file again, with a changed due date: replaced, not added.
    r = CargaArchivoConvenios(CargaConvenio::Convenios, archivo({kConvenio.arg(1).arg("20/04/2026")}), comunes());
    // Agreement number and instalment together identify a row. The second file brings only
    // instalment 1 of 5501, so that row gets the new date and the other two stay: a reload does
    // not empty the table first.
    EXPECT_EQ(filasDe("SELECT COUNT(*) FROM convenios"), "3");
    EXPECT_EQ(filasDe("SELECT fecha_venc_conv_cta FROM convenios WHERE nro_conv = '5501' AND nro_cta_conv = 1"),
              "2026-04-20");

    // Payments: five fields, or six with the fifth dropped.
    r = CargaArchivoConvenios(CargaConvenio::Pagos,
                              archivo({"10987654-2\t5501\t1\t100000\t12/04/2026", "10987654-2\t5501\t2\t100000\tXX\t12/05/2026"}),
                              comunes());
    EXPECT_TRUE(r.cargado);
    EXPECT_EQ(filasDe("SELECT GROUP_CONCAT(fecha_canc ORDER BY fecha_canc) FROM pagos"), "2026-04-12,2026-05-12");
    r = CargaArchivoConvenios(CargaConvenio::Cuotas, archivo({"10987654-2\tROJAS\t5501\t202601\t1"}), comunes());
    EXPECT_EQ(filasDe("SELECT CONCAT_WS(' ', nro_conv, nro_cupon, nro_cta_cup) FROM pagos_cuotas_cuponeras"),
              "5501 202601 1");
}

TEST_F(CargaConveniosTest, UnArchivoDefectuosoNoCargaNada)
{
    struct Caso {
        CargaConvenio tipo;
        QStringList lineas;
        QString mensaje;
    };
    // In the last three cases the first line is good and the second is not, so they also prove
    // that the lines before the fault are not left stored. The message gives the line, and for a
    // bad value the field, both counted from 1.
    const Caso casos[] = {
        {CargaConvenio::Convenios, {"234567-8\tX\t5501\t15/03/2026\t3\t0\t300000\t1\t10/04/2026\t1\t0\tX\t77"},
         "Formato de archivo no es valido"},  // a RUT of 8 characters
        {CargaConvenio::Pagos, {"10987654-2\t0\t1\t100\t12/04/2026"}, "Formato de archivo no es valido"},
        {CargaConvenio::Pagos, {"10987654-2\t5501\t1\t100\t12/04/2026", "10987654-2\t5501\t2"}, "línea 2"},
        {CargaConvenio::Pagos, {"10987654-2\t5501\t1\t100\t12/04/2026", "10987654-2\t5501\t2\t100\t31/02/2026"},
         "campo 5 no es una fecha en la línea 2"},
        {CargaConvenio::Cuotas, {"10987654-2\tROJAS\t5501\t202601\t1", "10987654-2\tROJAS\t5501\t20A601\t1"},
         "campo 4 no es un número entero en la línea 2"},
    };
    for (const Caso& c : casos) {
        const ResultadoCargaConvenio r = CargaArchivoConvenios(c.tipo, archivo(c.lineas), comunes());
        EXPECT_FALSE(r.cargado);
        EXPECT_TRUE(r.aviso.text.contains(c.mensaje)) << r.aviso.text.toStdString();
    }
    // The three counts are added, so a single row left in any of the tables by any case shows
    // here.
    EXPECT_EQ(filasDe("SELECT (SELECT COUNT(*) FROM convenios) + (SELECT COUNT(*) FROM pagos) + "
                      "(SELECT COUNT(*) FROM pagos_cuotas_cuponeras)"),
              "0");
    // An empty file loads nothing and says so.
    QFile vacio(dir.filePath("vacio.txt"));
    // Opening for writing and closing at once creates a file of zero bytes.
    ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
    vacio.close();
    EXPECT_EQ(CargaArchivoConvenios(CargaConvenio::Pagos, vacio.fileName(), comunes()).aviso.text,
              "Se han insertado 0 registros");
}

// A file of 40 MB (another file chosen by mistake) is refused by its size before it is read, naming
// it, and loads nothing.
TEST_F(CargaConveniosTest, UnArchivoMasGrandeQueCualquierCargaSeRechazaSinLeerlo)
{
    const QString ruta = dir.filePath("respaldo.txt");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Starts with a valid line, so the refusal can only come from the size and not from the format
    // of the first line.
    f.write(platform::toCp1252(kConvenio.arg(1).arg("20/04/2026") + "\r\n"));
    ASSERT_TRUE(f.resize(40LL * 1024 * 1024));
    f.close();
    const ResultadoCargaConvenio r = CargaArchivoConvenios(CargaConvenio::Convenios, ruta, comunes());
    EXPECT_FALSE(r.cargado);
    EXPECT_TRUE(r.aviso.text.contains(ruta)) << r.aviso.text.toStdString();
    EXPECT_TRUE(r.aviso.text.contains("pesa 40 MB")) << r.aviso.text.toStdString();
    EXPECT_EQ(filasDe("SELECT COUNT(*) FROM convenios"), "0");
}

TEST_F(CargaConveniosTest, SinBaseCompartidaNoSeCargaNada)
{
    // The server is the real one and only the database name is wrong. The notice must name that
    // database, and ConexionCentral must be left unset after the failure.
    common::EscribeIni("KALMEO.INI", "Comunes", "Base de Datos", "comunes_que_no_existe");
    const ResultadoCargaConvenio r =
        CargaArchivoConveniosCentral(CargaConvenio::Pagos, archivo({"10987654-2\t5501\t1\t100000\t12/04/2026"}));
    EXPECT_FALSE(r.cargado);
    EXPECT_TRUE(r.aviso.text.contains("comunes_que_no_existe"));
    EXPECT_FALSE(common::ConexionCentral);
    EXPECT_EQ(filasDe("SELECT COUNT(*) FROM pagos"), "0");
}

}  // namespace
