// The sworn declaration and its certificate on a fresh campus database: the file against its golden
// copy, the workbook of the same rows, the flags kept per tax year, the certificate numbers drawn
// by the server, and a full disk.

#include "students/enrolment/declaracion_jurada.h"

#include "platform/paths.h"
#include "testkit/estaciones.h"
#include "testkit/full_disk.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"
#include "testkit/xlsx_lectura.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace kalmeo::students {
namespace {

QString carpetaOroDj() { return kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/declaracion_jurada"); }

QByteArray bytesDj(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sin archivo)");
}

class DeclaracionJuradaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile entrada(carpetaOroDj() + "/entrada.sql");
        ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
        for (const QString& s : test::splitStatements(QString::fromUtf8(entrada.readAll())))
            db.connection().execute(s);
    }
    // A student enrolled in the year (active, with the date it took effect) with a record.
    void matricula(const char* run, int anno, const char* activo = "SI", bool conFecha = true)
    {
        db.connection().execute(
            "INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'SOTO', 'PAZ', 'EVA')",
            {QString::fromLatin1(run)});
        db.connection().execute(
            "INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, confirmado, fec_mat, fec_mat_r) "
            "VALUES (?, ?, ?, 'SI', ?, ?)",
            {QString::fromLatin1(run), anno, QString::fromLatin1(activo), QDate(anno, 1, 5),
             conFecha ? QVariant(QDate(anno, 1, 5)) : QVariant()});
    }
    qint64 certificados() { return db.connection().scalar("SELECT COUNT(*) FROM fnza_dj").toLongLong(); }

    test::TestDatabase db;
    std::shared_ptr<platform::Connection> puesto = db.openAnother();
};

TEST_F(DeclaracionJuradaTest, ElArchivoCoincideConSuCopiaYElLibroTieneLasMismasFilas)
{
    const std::vector<LineaDeclaracion> lineas = GeneraDeclaracion(2026, *puesto);
    QTemporaryDir carpeta;
    const QString nombre = NombreDeclaracion(NombreEstablecimientoDj(*puesto), QDateTime({2026, 4, 30}, {9, 5, 7}));
    EXPECT_EQ(nombre, QStringLiteral("dj_NAL_ÑUBLE_SUR_30-04-2026_090507"));
    const ArchivosDeclaracion a = EscribeDeclaracion(lineas, carpeta.path(), nombre);
    EXPECT_EQ(bytesDj(a.texto), bytesDj(carpetaOroDj() + "/esperado.csv"));
    const auto hoja = test::LeeHojaXlsx(a.libro);
    ASSERT_EQ(hoja.size(), lineas.size() * 3);
    for (int i = 0; i < static_cast<int>(lineas.size()); ++i) {
        EXPECT_EQ(hoja.at({i + 1, 1}).valor, lineas[i].rbd);
        EXPECT_EQ(hoja.at({i + 1, 2}).valor, lineas[i].run) << "the leading zero stays";
        EXPECT_EQ(hoja.at({i + 1, 3}).valor, lineas[i].marca);
    }
    // A second run of the same second replaces the files.
    EscribeDeclaracion(lineas, carpeta.path(), nombre);
    EXPECT_EQ(bytesDj(a.texto), bytesDj(carpetaOroDj() + "/esperado.csv"));
    // A year without course places gives an empty file.
    const ArchivosDeclaracion vacio = EscribeDeclaracion(GeneraDeclaracion(2030, *puesto), carpeta.path(), "vacio");
    EXPECT_EQ(QFileInfo(vacio.texto).size(), 0);
}

TEST_F(DeclaracionJuradaTest, ElNombreDelArchivoLlevaSoloLetrasDigitosYGuiones)
{
    const QDateTime momento({2026, 12, 1}, {23, 59, 0});
    const struct {
        const char* nombre;
        const char* archivo;
    } casos[] = {
        {"COLEGIO CORTO", "dj__01-12-2026_235900"},
        {"CENTRO EDUCACIONAL A/B: \"SUR\"*", "dj_NAL_AB_SUR_01-12-2026_235900"},
        {"CENTRO EDUCACIONAL LOS-ANDES_2", "dj_NAL_LOS-ANDES_2_01-12-2026_235900"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NombreDeclaracion(QString::fromUtf8(c.nombre), momento), QString::fromUtf8(c.archivo)) << c.nombre;
}

// Each tax year keeps its flags: a declaration of another year later does not change what a
// certificate of the first year says.
TEST_F(DeclaracionJuradaTest, ElCertificadoLeeLasMarcasDeSuAnno)
{
    db.connection().execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) VALUES ('11111111-1', 2027, 'SI')");
    db.connection().execute("INSERT INTO asistencia (ci_alu, agno, ASI_R, ASI_T) VALUES ('11111111-1', 2027, 10, 1)");
    matricula("11111111-1", 2026);
    matricula("11111111-1", 2027);
    GeneraDeclaracion(2026, *puesto);
    GeneraDeclaracion(2027, *puesto);
    const CertificadoImpreso de2026 = ImprimeCertificadoDj("11111111-1", "SOTO PAZ EVA", 2026, *puesto);
    ASSERT_FALSE(de2026.aviso) << de2026.aviso->toStdString();
    EXPECT_EQ(de2026.formulas.at(8), "porcentaje = 'SI'");
    EXPECT_EQ(de2026.formulas.at(7), "anomatricula = '2027'") << "the latest enrolment, not the tax year";
    EXPECT_EQ(de2026.formulas.at(6), "alumno = 'EVA SOTO PAZ'");
    EXPECT_EQ(de2026.formulas.at(1), "establecimiento = 'SOC. EDUC. CENTRO EDUCACIONAL ÑUBLE SUR LTDA.'");
    const CertificadoImpreso de2027 = ImprimeCertificadoDj("11111111-1", "SOTO PAZ EVA", 2027, *puesto);
    ASSERT_FALSE(de2027.aviso);
    EXPECT_EQ(de2027.formulas.at(8), "porcentaje = 'NO'");
}

TEST_F(DeclaracionJuradaTest, SinMatriculaOSinRunNoSeImprimeNiSeGuarda)
{
    matricula("22222222-2", 2026, "NO");
    matricula("33333333-3", 2026, "SI", false);
    matricula("77777777-7", 2026);  // enrolled, but not in the year's declaration
    matricula("44444444-4", 2026);  // in the declaration, and not asked for it
    GeneraDeclaracion(2026, *puesto);
    for (const char* run : {"", "22222222-2", "33333333-3", "77777777-7"}) {
        const CertificadoImpreso c = ImprimeCertificadoDj(QString::fromLatin1(run), "", 2026, *puesto);
        ASSERT_TRUE(c.aviso) << run;
        EXPECT_EQ(*c.aviso, "Este alumno no se encuentra matriculado en el año tributado");
    }
    EXPECT_EQ(certificados(), 0);
    // The searches find the withdrawn students too; "%" typed is no wildcard.
    EXPECT_EQ(BuscaRunsDj("2", 2026, *puesto), QStringList{"22222222-2"});
    EXPECT_EQ(BuscaNombresDj("SOTO PAZ", 2026, *puesto).size(), 1) << "one name, distinct";
    EXPECT_TRUE(BuscaNombresDj("%", 2026, *puesto).isEmpty());
    EXPECT_TRUE(BuscaRunsDj("_", 2026, *puesto).isEmpty());
    EXPECT_EQ(RunDeNombreDj("SOTO PAZ EVA", 2026, *puesto), "22222222-2") << "the first of the namesakes";
}

// The number printed is the stored row's, drawn by the server: two prints give two rows, and
// two workstations printing at once never share a number.
TEST_F(DeclaracionJuradaTest, CadaCertificadoLlevaElNumeroDeSuFilaYNingunoSeRepite)
{
    matricula("11111111-1", 2026);
    matricula("05555555-K", 2026);
    GeneraDeclaracion(2026, *puesto);
    // A number from an earlier certificate, of another year.
    db.connection().execute("INSERT INTO fnza_dj (nro_certificado, run_alu, agno) VALUES (41, '99999999-9', 2019)");
    const CertificadoImpreso uno = ImprimeCertificadoDj("11111111-1", "SOTO PAZ EVA", 2026, *puesto);
    const CertificadoImpreso otro = ImprimeCertificadoDj("11111111-1", "SOTO PAZ EVA", 2026, *puesto);
    EXPECT_EQ(uno.numero, 42);
    EXPECT_EQ(otro.numero, 43);
    EXPECT_EQ(uno.formulas.at(4), "numerocertificado = 42");

    const int porPuesto = 15;
    std::vector<std::vector<qint64>> numeros(2);
    std::vector<std::shared_ptr<platform::Connection>> puestos{db.openAnother(), db.openAnother()};
    std::vector<std::function<void()>> tareas;
    for (int p = 0; p < 2; ++p)
        tareas.push_back([&, p] {
            for (int i = 0; i < porPuesto; ++i)
                numeros[p].push_back(
                    ImprimeCertificadoDj(p ? "05555555-K" : "11111111-1", "X", 2026, *puestos[p]).numero);
        });
    EXPECT_TRUE(test::aLaVez(tareas).isEmpty());
    std::set<qint64> todos;
    for (int p = 0; p < 2; ++p)
        for (qint64 n : numeros[p]) {
            todos.insert(n);
            EXPECT_EQ(db.connection()
                          .scalar("SELECT run_alu FROM fnza_dj WHERE nro_certificado = ?", {n})
                          .toString(),
                      p ? "05555555-K" : "11111111-1")
                << "number " << n << " printed is the row stored";
        }
    EXPECT_EQ(todos.size(), 2u * porPuesto);
    EXPECT_EQ(certificados(), 3 + 2 * porPuesto);
}

TEST_F(DeclaracionJuradaTest, UnDiscoLlenoDejaElArchivoAnterior)
{
    const auto disco = test::FullDisk::enter();
    if (!disco)
        return;
    const std::vector<LineaDeclaracion> lineas = GeneraDeclaracion(2026, *puesto);
    const QString nombre = QStringLiteral("dj_x");
    QFile viejo(disco->filePath(nombre + ".csv"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("anterior\r\n");
    viejo.close();
    disco->fill();
    EXPECT_THROW(EscribeDeclaracion(lineas, disco->path(), nombre), platform::FileError);
    EXPECT_EQ(bytesDj(disco->filePath(nombre + ".csv")), "anterior\r\n");
}

}  // namespace
}  // namespace kalmeo::students
