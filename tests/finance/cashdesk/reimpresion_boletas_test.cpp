// The reprint of the receipts a receipt query listed: the texts it prints, the receipt on the form
// byte for byte, and the run to LPT1 over the campus database.

#include "finance/cashdesk/reimpresion_boletas.h"

#include "common/ajustes_protegidos.h"
#include "common/impresoras.h"
#include "common/num2let.h"
#include "finance/finanzas_fixture.h"
#include "platform/cp1252.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/dorado.h"
#include "testkit/env_scope.h"
#include "testkit/falla_sentencia.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

TEST(BoletaDH, MesesConLaCuotaCero)
{
    struct Caso {
        int z;
        QDate ini, fin;
        const char* texto;
    } casos[] = {
        {3, {2024, 3, 5}, {2024, 3, 5}, "Abril 1/2"},
        {3, {2024, 4, 5}, {2024, 12, 5}, "Abril 2/2 a Diciembre"},
        {3, {2024, 5, 5}, {2024, 5, 5}, "Mayo"},
        {3, {2024, 6, 5}, {2024, 9, 5}, "Junio a Septiembre"},
        {0, {2024, 1, 5}, {2024, 1, 5}, "Enero 2/2"},
        {0, {2024, 3, 5}, {2024, 4, 5}, "Marzo a Abril"},
        // The zero-fee month in December names a thirteenth month: only its mark is left.
        {12, {2024, 12, 5}, {2024, 12, 5}, " 1/2"},
        {12, {2024, 12, 5}, {2025, 2, 5}, " 1/2 a Febrero"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoBoletaDH(c.z, c.ini, c.fin), QString::fromUtf8(c.texto)) << c.texto;
}

TEST(CursoBoleta, TextoDelCurso)
{
    EXPECT_EQ(TextoCursoBoleta("110", "3", "EB"), QStringLiteral("3º EB"));
    EXPECT_EQ(TextoCursoBoleta("310", "4", "EM"), QStringLiteral("4º EM"));
    EXPECT_EQ(TextoCursoBoleta("996", "0", "PK"), QStringLiteral("PKº "));
    EXPECT_EQ(TextoCursoBoleta("010", "0", "K"), QStringLiteral("Kº "));
}

DatosReimpresion datosComunesReimpresion()
{
    DatosReimpresion d;
    d.nombreApoderado = QStringLiteral("PEÑA\x07 SOTO MARÍA");
    d.runApo = QStringLiteral("11111111-1");
    d.nombreAlumno = QStringLiteral("JUAN PEÑA SOTO");
    d.meses = QStringLiteral("Abril 2/2 a Junio");
    d.curso = QStringLiteral("3º EB");
    d.monto = 1250;
    d.montoEnPalabras = QStringLiteral("Un mil doscientos cincuenta pesos");
    d.agno = 2024;
    d.exencion = 0;
    d.fechaBlta = QStringLiteral("05/04/2024");
    return d;
}

QList<QByteArray> lineasReimpresion(const QByteArray& b)
{
    return b.split('\n');
}

TEST(TextoReimpresion, ElFormulario)
{
    const QByteArray b = TextoReimpresion(datosComunesReimpresion());
    const QList<QByteArray> l = lineasReimpresion(b);
    ASSERT_EQ(l.size(), 52);  // 51 lines, each with its CR LF
    EXPECT_EQ(l[0], QByteArray("\x0f\r"));
    for (int i = 1; i < 18; ++i)
        EXPECT_EQ(l[i], "\r") << i;
    // The guardian on line 19 without the bell; "Ñ" in Windows-1252; the RUT 11 blanks later.
    EXPECT_EQ(l[18], QByteArray(21, ' ') + "PE\xd1" "A SOTO MAR\xcd" "A" + QByteArray(11, ' ') + "11111111-1\r");
    EXPECT_EQ(l[33].indexOf("1250"), 72);  // column 73
    for (int i : {35, 37, 39})
        EXPECT_EQ(l[i], QByteArray(72, ' ') + "0\r");
    EXPECT_EQ(l[41], QByteArray(72, ' ') + "1250\r");
    EXPECT_EQ(l[33], QByteArray(51, ' ') + "0" + QByteArray(20, ' ') + "1250\r");

    // A four-digit exemption leaves 17 blanks before the amount, still in column 73.
    DatosReimpresion d = datosComunesReimpresion();
    d.exencion = 1000;
    EXPECT_EQ(lineasReimpresion(TextoReimpresion(d))[33], QByteArray(51, ' ') + "1000" + QByteArray(17, ' ') + "1250\r");
    EXPECT_EQ(lineasReimpresion(TextoReimpresion(d))[31], QByteArray(50, ' ') + "2250\r");
}

// A name longer than its 31 columns is never cut: wrapped, then at the smaller pitch, the RUT kept
// in column 64; one that does not fit even so is refused.
TEST(TextoReimpresion, NombresLargos)
{
    DatosReimpresion d = datosComunesReimpresion();
    d.nombreApoderado = QStringLiteral("DE LA FUENTE SOTOMAYOR MARÍA JOSEFINA");  // 38: two lines
    QList<QByteArray> l = lineasReimpresion(TextoReimpresion(d));
    EXPECT_EQ(l[18], QByteArray(21, ' ') + "DE LA FUENTE SOTOMAYOR MAR\xcd" "A" + QByteArray(63 - 21 - 28, ' ') +
                         "11111111-1\r");
    EXPECT_EQ(l[19], QByteArray(21, ' ') + "JOSEFINA\r");

    d.nombreApoderado = QString(70, u'X');
    EXPECT_NO_THROW(TextoReimpresion(d));
    d.nombreApoderado = QString(80, u'X');
    EXPECT_THROW(TextoReimpresion(d), ErrorFinanzas);
}

// Two reprinted receipts as the port gets them (tests/golden/reimpresion_boletas/README.md).
TEST(TextoReimpresion, Dorado)
{
    DatosReimpresion largo = datosComunesReimpresion();
    largo.nombreApoderado = QStringLiteral("ECHEVERRÍA DE LA FUENTE SOTOMAYOR MARÍA JOSEFINA DEL CARMEN ALEJANDRAS");
    ASSERT_EQ(largo.nombreApoderado.size(), 70);
    largo.runApo = QStringLiteral("9876543-2");
    largo.monto = 1454454454;
    common::clsNum2Let n;
    n.setNumero(largo.monto);
    largo.montoEnPalabras = n.ALetra();
    largo.meses = QStringLiteral("Marzo");
    largo.curso = QStringLiteral("PKº ");
    const QByteArray b = TextoReimpresion(datosComunesReimpresion()) + TextoReimpresion(largo) + FinReimpresion();
    EXPECT_EQ(b, test::dorado(QStringLiteral("reimpresion_boletas/dos_boletas.prn"), b));
}

class ReimpresionBoletasTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRA001')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, cod_des) VALUES ('110', 'EB')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('11111111-1', 'PEÑA', 'SOTO', 'MARÍA')");
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES "
                   "('22222222-2', 'JUAN', 'PEÑA', 'SOTO')");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat) VALUES "
                   "('22222222-2', 2024, '110', 3, '2024-03-10')");
        codigo = common::AjustesAccesos{};
        codigo.CodigoReimpresion = common::hashCodigoAcceso(QStringLiteral("Reimprime-2024-AB"));
        common::setAjustesAccesosParaPruebas(&codigo);
        common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
    }
    void TearDown() override
    {
        common::setAjustesAccesosParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }
    FilaReimpresion boleta(qint64 fisico, const QString& estado = QStringLiteral("aprb"))
    {
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, monto_blta, "
                   "estado_blta) VALUES (?, 'QRA001', '11111111-1', '22222222-2', '2024-04-05', 30000, ?)",
                   {fisico, estado});
        return {QString::number(fisico), "Cancelada", "QRA001", "11111111-1", "22222222-2", "05/04/2024", "30000",
                "2024-04-05", "2024-06-05", QString::number(cn.lastInsertId())};
    }
    QByteArray impreso()
    {
        QFile f(dir.filePath("lpt1.prn"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    test::EnvScope sistema{"KALMEO_SYSTEM_DIR", dir.path()};
    common::AjustesAccesos codigo;
};

TEST_F(ReimpresionBoletasTest, ElCodigoExacto)
{
    EXPECT_EQ(RevisaCodigoReimpresion("Reimprime-2024-AB"), CodigoReimpresion::Valido);
    EXPECT_EQ(RevisaCodigoReimpresion("reimprime-2024-ab"), CodigoReimpresion::Erroneo);
    EXPECT_EQ(RevisaCodigoReimpresion(""), CodigoReimpresion::Erroneo);
    codigo.CodigoReimpresion.clear();
    common::setAjustesAccesosParaPruebas(&codigo);
    EXPECT_EQ(RevisaCodigoReimpresion(""), CodigoReimpresion::SinConfigurar);
}

TEST_F(ReimpresionBoletasTest, CursoYMesesDeLaMatricula)
{
    EXPECT_EQ(CursoBoleta("22222222-2", 2024, cn), QStringLiteral("3º EB"));
    EXPECT_EQ(CursoBoleta("22222222-2", 2023, cn), QString());
    // Enrolled on 10 March: the zero fee falls in February (the day is before the 16th).
    EXPECT_EQ(BoletaDH("22222222-2", {2024, 3, 5}, {2024, 3, 5}, cn), QStringLiteral("Marzo 2/2"));
}

// Only issued receipts print; the annulled one and the missing folio are left out and named, each
// printed receipt has its audit row.
TEST_F(ReimpresionBoletasTest, SoloLasEmitidas)
{
    std::vector<FilaReimpresion> filas{boleta(100), boleta(101, "nula"), boleta(102, "2004")};
    filas.insert(filas.begin() + 1, FilaReimpresion{"103", "No Emitida"});
    // From March, the month after the student's zero fee (enrolled on 10 March).
    filas.back().vencIni = QStringLiteral("05/03/2024");
    const CorridaReimpresion r = ReimprimeBoletas(filas, cn);
    EXPECT_FALSE(r.falla);
    EXPECT_EQ(r.impresas, 2);
    EXPECT_EQ(r.omitidas, QStringList({"Folio 101: la boleta está anulada.", "1 folio no emitido."}));
    const QByteArray b = impreso();
    EXPECT_EQ(b.count("\x0f"), 2);
    EXPECT_TRUE(b.endsWith("\x1b@\r\n"));
    EXPECT_TRUE(b.contains("3\xba EB"));
    EXPECT_TRUE(b.contains("Abril a Junio" + QByteArray(37, ' ') + "3\xba EB"));
    EXPECT_TRUE(b.contains("Marzo 2/2 a Junio" + QByteArray(37, ' ') + "3\xba EB"));
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(accion_detalle ORDER BY id SEPARATOR '|') FROM fnza_historico_log"),
              "La boleta con folio fisico 100 a sido reimpresa|La boleta con folio fisico 102 a sido reimpresa");
}

// A receipt annulled on another workstation after it was listed is not printed.
TEST_F(ReimpresionBoletasTest, AnuladaDespuesDeListada)
{
    const std::vector<FilaReimpresion> filas{boleta(100), boleta(101)};
    db.openAnother()->execute("UPDATE fnza_boletas SET estado_blta = 'nula' WHERE folio_blta_fisico = 101");
    const CorridaReimpresion r = ReimprimeBoletas(filas, cn);
    EXPECT_EQ(r.impresas, 1);
    EXPECT_EQ(r.omitidas, QStringList({"Folio 101: la boleta está anulada."}));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 1);
}

TEST_F(ReimpresionBoletasTest, SinPuertoNadaSeRegistra)
{
    const std::vector<FilaReimpresion> filas{boleta(100)};
    common::setLpt1Target({});
    EXPECT_TRUE(ReimprimeBoletas(filas, cn).sinPuerto);
    common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("no-hay/lpt1.prn")));
    const CorridaReimpresion r = ReimprimeBoletas(filas, cn);
    EXPECT_TRUE(r.sinPuerto || r.falla);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 0);
}

TEST_F(ReimpresionBoletasTest, UnaGrillaVaciaSoloReinicia)
{
    const CorridaReimpresion r = ReimprimeBoletas({}, cn);
    EXPECT_EQ(r.impresas, 0);
    EXPECT_EQ(impreso(), QByteArray("\x1b@\r\n"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 0);
}

// The statements of a run do not grow with its receipts.
TEST_F(ReimpresionBoletasTest, SentenciasFijas)
{
    std::vector<FilaReimpresion> pocas, muchas;
    for (int i = 0; i < 3; ++i)
        pocas.push_back(boleta(200 + i));
    for (int i = 0; i < 30; ++i)
        muchas.push_back(boleta(300 + i));
    const int a = test::sentenciasDe([&] { ReimprimeBoletas(pocas, cn); }, &cn);
    const int b = test::sentenciasDe([&] { ReimprimeBoletas(muchas, cn); }, &cn);
    EXPECT_EQ(a, b);
}

// What another workstation did after the listing: a receipt refunded, one moved to another folio,
// one whose student's RUN was corrected; each left out and named, the rest printed.
TEST_F(ReimpresionBoletasTest, CambiosDeOtraEstacion)
{
    const std::vector<FilaReimpresion> filas{boleta(100), boleta(101), boleta(102), boleta(103)};
    auto otra = db.openAnother();
    otra->execute("UPDATE fnza_boletas SET estado_blta = 'devo' WHERE folio_blta_fisico = 101");
    otra->execute("UPDATE fnza_boletas SET folio_blta_fisico = 109 WHERE folio_blta_fisico = 102");
    otra->execute("UPDATE fnza_boletas SET run_alu = '33333333-3' WHERE folio_blta_fisico = 103");
    const CorridaReimpresion r = ReimprimeBoletas(filas, cn);
    EXPECT_EQ(r.impresas, 1);
    EXPECT_EQ(r.omitidas, QStringList({"Folio 101: la boleta fue devuelta.", "Folio 102: la boleta tiene ahora el folio 109.",
                                       "Folio 103: la boleta es ahora del apoderado 11111111-1 y el alumno 33333333-3."}));
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(accion_detalle) FROM fnza_historico_log"),
              "La boleta con folio fisico 100 a sido reimpresa");
}

// Names read from the database with control characters (a tab, an escape, a form feed) send the
// printer none of them: the only control bytes of the job are the line ends, SI, and the pitch and
// reset commands the reprint writes itself.
TEST_F(ReimpresionBoletasTest, LosDatosNoMandanComandos)
{
    cn.execute("UPDATE apoderados SET noms_apo = CONCAT('MAR', CHAR(27), 'xÍA', CHAR(9), CHAR(12))");
    cn.execute("UPDATE postulantes SET nom_alu = CONCAT('JU', CHAR(27), '@AN', CHAR(13), CHAR(10), CHAR(14))");
    cn.execute("UPDATE codigos_ensenanza SET cod_des = CONCAT('E', CHAR(27), 'B')");
    const CorridaReimpresion r = ReimprimeBoletas({boleta(100)}, cn);
    ASSERT_EQ(r.impresas, 1);
    const QByteArray b = impreso();
    EXPECT_TRUE(b.contains("PE\xd1" "A SOTO MAR" "x\xcd" "A" + QByteArray(11, ' ') + "11111111-1\r\n"));
    EXPECT_TRUE(b.contains(QByteArray(21, ' ') + "JU@AN PE\xd1" "A SOTO\r\n"));
    QByteArray resto = b;
    resto.replace("\r\n", "").replace("\x1b@", "").replace("\x1bM", "").replace("\x1bP", "").replace("\x0f", "");
    for (const char c : resto)
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << int(c);
    EXPECT_EQ(b.count("\x1b@"), 1);
}

// A second enrolment of the year without its date (a re-enrolment left half made) does not take the
// place of the dated one: the course and the zero-fee month stay those of the first enrolment.
TEST_F(ReimpresionBoletasTest, LaPrimeraMatriculaConFecha)
{
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat) VALUES "
               "('22222222-2', 2024, '110', 4, NULL)");
    FilaReimpresion f = boleta(100);
    f.vencIni = QStringLiteral("05/03/2024");
    ASSERT_EQ(ReimprimeBoletas({f}, cn).impresas, 1);
    EXPECT_TRUE(impreso().contains("Marzo 2/2 a Junio" + QByteArray(37, ' ') + "3\xba EB"));
}

// A statement that fails anywhere in the run leaves no audit row and sends the port nothing: the
// job goes out only after its audit rows are written, and the failure is told.
TEST_F(ReimpresionBoletasTest, UnaFallaNoImprimeNiRegistra)
{
    const std::vector<FilaReimpresion> filas{boleta(100), boleta(101)};
    const int sentencias = test::enCadaSentencia(
        cn,
        [&] {
            const CorridaReimpresion r = ReimprimeBoletas(filas, cn);
            EXPECT_TRUE(r.falla || r.impresas == 2);
        },
        [&](int cual) {
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 0) << cual;
            EXPECT_EQ(impreso(), QByteArray()) << cual;
        });
    EXPECT_GE(sentencias, 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 2);
    EXPECT_EQ(impreso().count("\x0f"), 2);
}

}  // namespace
