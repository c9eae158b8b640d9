// The physical-folio correction of the receipt query: the receipt and, for a 2004 receipt, its
// guardian's legacy rows change together with their audit row, or nothing changes.

#include "finance/cashdesk/cambio_folio_boleta.h"

#include "finance/cashdesk/masivas_fixture.h"
#include "testkit/falla_sentencia.h"

#include <QDate>

#include <future>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

TEST(LeeFolioTecleado, SoloEnterosDeUnoAlMaximo)
{
    const std::pair<const char*, std::optional<qint64>> casos[] = {
        {"152", 152},           {" 152 ", 152}, {"1", 1}, {"2147483647", 2147483647LL}, {"2147483648", std::nullopt},
        {"0", std::nullopt},    {"", std::nullopt},     {"abc", std::nullopt},          {"12abc", std::nullopt},
        {"15.2", std::nullopt}, {"-5", std::nullopt},   {"99999999999", std::nullopt},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(LeeFolioTecleado(QString::fromUtf8(texto)), esperado) << texto;
}

class CambioFolioTest : public test::MasivasTest {
protected:
    qint64 boleta(qint64 fisico, const QString& estado = QStringLiteral("aprb"),
                  const QString& colegio = QStringLiteral("QRA001"), const QString& apo = QStringLiteral("11111111-1"))
    {
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, "
                   "monto_blta, estado_blta) VALUES (?, ?, ?, '22222222-2', '2024-03-05', '2024-03-05', 30000, ?)",
                   {fisico, colegio, apo, estado});
        return cn.lastInsertId();
    }
    void legado(const char* tabla, const QString& apo, const QString& folio, const QString& convenio = "600")
    {
        if (QLatin1String(tabla) == QLatin1String("pagos"))
            cn.execute(QStringLiteral("INSERT INTO `%1`.pagos (RUT_APO, COD_CONV_BCI, FOLIO, CI_ALU, MONTO) "
                                      "VALUES (?, ?, ?, '22222222-2', 30000)")
                           .arg(MasivasTest::legado),
                       {apo, convenio, folio});
        else
            cn.execute(QStringLiteral("INSERT INTO `%1`.bol_apo_x_alu (RUT_APO, CI_ALU, FOLIO, FEC_EMISION, MONTO_TOTAL, "
                                      "COD_CONV_BCI) VALUES (?, '22222222-2', ?, '2004-03-05', 30000, ?)")
                           .arg(MasivasTest::legado),
                       {apo, folio, convenio});
    }
    QStringList folios(const char* tabla)
    {
        QStringList r;
        const auto rs = cn.query(QStringLiteral("SELECT CONCAT(RUT_APO, ' ', FOLIO) FROM `%1`.%2 ORDER BY id")
                                     .arg(MasivasTest::legado, QLatin1String(tabla)));
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r << rs.at(i, 0).toString();
        return r;
    }
    QString foto()
    {
        return texto("SELECT CONCAT((SELECT GROUP_CONCAT(folio_blta, ':', folio_blta_fisico ORDER BY folio_blta) "
                     "FROM fnza_boletas), '|', (SELECT COUNT(*) FROM fnza_historico_log))") +
               folios("pagos").join(u',') + u'|' + folios("bol_apo_x_alu").join(u',');
    }
    ResultadoCambioFolio cambia(qint64 interno, const QString& viejo, const QString& tecleado)
    {
        return CambiaFolioBoleta({QString::number(interno), viejo, tecleado, "22222222-2", "11111111-1"}, cn);
    }
};

TEST_F(CambioFolioTest, CambiaElFolioYLoRegistra)
{
    const qint64 b = boleta(150);
    const ResultadoCambioFolio r = cambia(b, "150", "152");
    EXPECT_TRUE(r.cambiado);
    EXPECT_EQ(r.nuevo, 152);
    EXPECT_FALSE(r.mensaje);
    EXPECT_EQ(numero("SELECT folio_blta_fisico FROM fnza_boletas WHERE folio_blta = ?", {b}), 152);
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', ci_alu, run_apo, accion, accion_detalle, folio_inicial, folio_final) "
                    "FROM fnza_historico_log"),
              "22222222-2|11111111-1|Consulta boletas cambio de folio físico|La boleta con folio 150 a cambiado a "
              "152|0|0");
}

TEST_F(CambioFolioTest, LoQueNoSeCambia)
{
    const qint64 b = boleta(150);
    boleta(152, "nula", "QRG001");  // another campus's receipt holds 152
    const QString antes = foto();
    struct Caso {
        const char* nombre;
        QString interno, viejo, tecleado;
        const char* titulo;  // nullptr: silent
    } casos[] = {
        {"el mismo folio", QString::number(b), "150", "150", nullptr},
        {"un folio de otro colegio", QString::number(b), "150", "152", "FOLIO REPETIDO"},
        {"una fila No Emitida", "", "151", "160", nullptr},
        {"la grilla muestra un folio que ya no es el suyo", QString::number(b), "149", "160", "BOLETA CAMBIADA"},
        {"una boleta que ya no existe", "999999", "150", "160", "BOLETA CAMBIADA"},
        {"un folio que no es número", QString::number(b), "150", "12abc", "FOLIO NO VÁLIDO"},
        {"un folio fuera de rango", QString::number(b), "150", "2147483648", "FOLIO NO VÁLIDO"},
    };
    for (const Caso& c : casos) {
        const ResultadoCambioFolio r = CambiaFolioBoleta({c.interno, c.viejo, c.tecleado, "", ""}, cn);
        EXPECT_FALSE(r.cambiado) << c.nombre;
        EXPECT_EQ(r.mensaje ? r.mensaje->title : QString(), c.titulo ? QString::fromUtf8(c.titulo) : QString())
            << c.nombre;
        EXPECT_EQ(foto(), antes) << c.nombre;
    }
}

// A 2004 receipt changes its guardian's legacy rows only: another guardian's receipt of the same
// number (the other folio series) keeps its folio.
TEST_F(CambioFolioTest, BoletaDe2004SoloDeSuApoderado)
{
    const qint64 b = boleta(150, "2004");
    legado("pagos", "11111111-1", "00000150");
    legado("bol_apo_x_alu", "11111111-1", "00000150");
    legado("pagos", "33333333-3", "150", "700");
    legado("bol_apo_x_alu", "33333333-3", "150", "700");
    const ResultadoCambioFolio r = cambia(b, "150", "1520");
    ASSERT_TRUE(r.cambiado) << (r.mensaje ? r.mensaje->text.toStdString() : "");
    EXPECT_EQ(folios("pagos"), QStringList({"11111111-1 00001520", "33333333-3 150"}));
    EXPECT_EQ(folios("bol_apo_x_alu"), QStringList({"11111111-1 00001520", "33333333-3 150"}));
    EXPECT_EQ(numero("SELECT folio_blta_fisico FROM fnza_boletas WHERE folio_blta = ?", {b}), 1520);

    // Without its legacy receipt the change is refused whole, the legacy payments included.
    const qint64 otra = boleta(170, "2004");
    legado("pagos", "11111111-1", "170");
    const QString antes = foto();
    const ResultadoCambioFolio f = cambia(otra, "170", "171");
    EXPECT_FALSE(f.cambiado);
    ASSERT_TRUE(f.mensaje);
    EXPECT_EQ(f.mensaje->title, "FALLO DE ACTUALIZACION");
    EXPECT_EQ(foto(), antes);

    // A folio beyond the legacy tables' eight digits is refused before anything is written.
    const ResultadoCambioFolio largo = cambia(b, "1520", "123456789");
    EXPECT_FALSE(largo.cambiado);
    EXPECT_EQ(foto(), antes);
}

TEST_F(CambioFolioTest, UnaFallaEnCualquierSentenciaNoDejaNada)
{
    const qint64 b = boleta(150, "2004");
    legado("pagos", "11111111-1", "150");
    legado("bol_apo_x_alu", "11111111-1", "150");
    const QString antes = foto();
    const int sentencias = test::enCadaSentencia(
        cn, [&] { cambia(b, "150", "152"); },
        [&](int cual) { EXPECT_EQ(foto(), antes) << "falla en la sentencia " << cual; });
    EXPECT_GE(sentencias, 6);
    // The last run, which no failure reached, made the change.
    EXPECT_EQ(numero("SELECT folio_blta_fisico FROM fnza_boletas WHERE folio_blta = ?", {b}), 152);
    EXPECT_EQ(folios("bol_apo_x_alu"), QStringList({"11111111-1 152"}));
}

// Two workstations move two receipts to one free folio at once: one gets it, the other is told.
// With receipts of two campuses the campus's key does not back the test (another campus may book
// the same number); the lock on the folio's place in the index does.
TEST_F(CambioFolioTest, DosEstacionesAlMismoFolio)
{
    const std::pair<const char*, const char*> colegios[] = {{"QRA001", "QRA001"}, {"QRA001", "QRG001"}};
    qint64 nuevo = 300;
    for (const auto& [colegioA, colegioB] : colegios) {
        const qint64 a = boleta(150, "aprb", colegioA);
        const qint64 b = boleta(151, "aprb", colegioB);
        for (int vuelta = 0; vuelta < 5; ++vuelta, ++nuevo) {
            auto otra1 = db.openAnother();
            auto otra2 = db.openAnother();
            const auto fisico = [&](qint64 interno) {
                return QString::number(numero("SELECT folio_blta_fisico FROM fnza_boletas WHERE folio_blta = ?", {interno}));
            };
            const QString viejoA = fisico(a);
            const QString viejoB = fisico(b);
            auto f1 = std::async(std::launch::async, [&] {
                return CambiaFolioBoleta({QString::number(a), viejoA, QString::number(nuevo), "", ""}, *otra1);
            });
            auto f2 = std::async(std::launch::async, [&] {
                return CambiaFolioBoleta({QString::number(b), viejoB, QString::number(nuevo), "", ""}, *otra2);
            });
            const ResultadoCambioFolio r1 = f1.get();
            const ResultadoCambioFolio r2 = f2.get();
            EXPECT_NE(r1.cambiado, r2.cambiado) << colegioB << vuelta;
            const ResultadoCambioFolio& perdio = r1.cambiado ? r2 : r1;
            ASSERT_TRUE(perdio.mensaje) << colegioB << vuelta;
            EXPECT_EQ(perdio.mensaje->title, "FOLIO REPETIDO") << perdio.mensaje->text.toStdString();
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ?", {nuevo}), 1);
        }
        cn.execute("DELETE FROM fnza_boletas");
    }
}

// Another workstation corrected the same receipt after this one listed it: nothing is written and
// the user is told the folio it has now, not left to think the change was made.
TEST_F(CambioFolioTest, OtraEstacionLoCambioAntes)
{
    const qint64 b = boleta(150);
    ASSERT_TRUE(CambiaFolioBoleta({QString::number(b), "150", "160", "", ""}, *db.openAnother()).cambiado);
    const QString antes = foto();
    const ResultadoCambioFolio r = cambia(b, "150", "170");
    EXPECT_FALSE(r.cambiado);
    ASSERT_TRUE(r.mensaje);
    EXPECT_TRUE(r.mensaje->text.contains("160")) << r.mensaje->text.toStdString();
    EXPECT_EQ(foto(), antes);
}

// What the user typed is quoted back within reason: a long paste does not make a box taller than
// the screen; "150.000" (a folio written with its thousands point) is refused, not read as 150.
TEST_F(CambioFolioTest, TecleadoNoValidoSeCitaCorto)
{
    const qint64 b = boleta(150);
    const ResultadoCambioFolio r = cambia(b, "150", QString(5000, u'9'));
    ASSERT_TRUE(r.mensaje);
    EXPECT_LT(r.mensaje->text.size(), 300);
    const ResultadoCambioFolio punto = cambia(b, "150", "150.000");
    EXPECT_FALSE(punto.cambiado);
    ASSERT_TRUE(punto.mensaje);
    EXPECT_TRUE(punto.mensaje->text.contains("150.000"));
    EXPECT_EQ(numero("SELECT folio_blta_fisico FROM fnza_boletas WHERE folio_blta = ?", {b}), 150);
}

}  // namespace
