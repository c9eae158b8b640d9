#include "finance/cashdesk/cuotas_uf.h"
#include "finance/cashdesk/demo.h"
#include "finance/cashdesk/demo_caja.h"
#include "finance/cashdesk/descarga_pagos.h"
#include "finance/cashdesk/desglose_pagos.h"
#include "finance/cashdesk/libro_masivo.h"
#include "finance/finanzas_fixture.h"
#include "testkit/source_tree.h"

#include "common/conexion.h"
#include "common/impresoras.h"
#include "common/login_state.h"
#include "common/ui/archivo_log.h"
#include "finance/cashdesk/ui/form_boletasmasivo.h"
#include "platform/raw_port.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <QDir>
#include <QFile>

#include <utility>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

// A schema file of the source tree and its demo rows, into a database of its own.
void cargaBaseDemoMasiva(platform::Connection& cn, const QString& base, const QString& carpeta)
{
    cn.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(base));
    cn.execute(QStringLiteral("USE `%1`").arg(base));
    const QString raiz = kalmeo::test::sourceDir() + carpeta;
    for (const QString& archivo : QDir(raiz).entryList({"*.sql"}, QDir::Files, QDir::Name) +
                                      QDir(raiz + "/demo").entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        QFile f(QFile::exists(raiz + "/" + archivo) ? raiz + "/" + archivo : raiz + "/demo/" + archivo);
        f.open(QIODevice::ReadOnly);
        for (const QString& s : test::splitStatements(QString::fromUtf8(f.readAll())))
            cn.execute(s);
    }
}

// The demo campus with its finance and cash-desk rows, beside the external payments database and the
// 2004 year's database it reads (their names, in that order); the campus is the current database.
std::pair<QString, QString> cargaDemoConSusBases(kalmeo::test::TestDatabase& db, platform::Connection& cn)
{
    db.loadDemoData();
    CargaDemoFinanzas(cn);
    CargaDemoCaja(cn);
    const QString pagos = db.name() + "_pagos", legado = db.name() + "_2004";
    cargaBaseDemoMasiva(cn, pagos, "/db/externo");
    cargaBaseDemoMasiva(cn, legado, "/db/legado2004");
    cn.execute(QStringLiteral("USE `%1`").arg(db.name()));
    cn.execute("UPDATE cfg SET valor = ? WHERE param = 'BDLegado2004'", {legado});
    return {pagos, legado};
}

// The demo school's reported payments (agreement 7301) collected within `fechas`, downloaded for `colegio`.
ResultadoDescarga descargaDemo(const FechasDescarga& fechas, const QString& colegio, const PerfilMasivo& perfil,
                               platform::Connection& cn, platform::Connection& externa)
{
    CriteriosDescarga c;
    c.fechas = fechas;
    c.convenioColegio = "7301";
    c.convenioVQ = "7301";
    c.colegioTrabajo = colegio;
    return DescargaPagos(c, perfil, cn, externa);
}

// The demo's payments matched as the window matches them, folios from `folio`.
ResultadoDesglose desglosaDemo(const std::vector<PagoInformado>& pagos, const PerfilMasivo& perfil, qint64 folio,
                               platform::Connection& cn)
{
    ParametrosDesglose p;
    p.perfil = perfil;
    p.folioInicial = folio;
    p.banco = "016";
    p.tipoEmpresa = "VLM";
    LectorPlanBD lector(cn);
    return Desglosa(pagos, p, lector);
}

TEST_F(FinanzasTest, OnTheDemoCampusAMonthIsDownloadedMatchedAndBookedAndItsCouponsPaid)
{
    const auto [pagos, legado] = cargaDemoConSusBases(db, cn);
    auto externa = db.openAnother();
    externa->execute(QStringLiteral("USE `%1`").arg(pagos));

    const PerfilMasivo perfil = PerfilMasivo::De(VarianteMasivo::Electronica, ajustesMasivo(cn));
    const ResultadoDescarga d = descargaDemo(*FechasDeDescarga(2026, 4, 1, 30), "QRB001", perfil, cn, *externa);
    EXPECT_EQ(d.pagos.size(), 5u);
    EXPECT_EQ(d.eliminaciones, 1);

    const ResultadoDesglose r = desglosaDemo(d.pagos, perfil, 5001, cn);
    ASSERT_EQ(r.lineas.size(), 3u);
    // The family's two children on one coupon: two receipts, the coupon on the second line.
    EXPECT_EQ(r.lineas[0].rutApo, "10987654-2");
    EXPECT_EQ(r.lineas[1].rutApo, "10987654-2");
    EXPECT_TRUE(r.lineas[1].ultimaDelGrupo);
    EXPECT_TRUE(r.anomalias.join("\n").contains("99887766-5"));
    // The 2004 payment, matched against the legacy year's tables.
    EXPECT_TRUE(r.lineas[2].legado);
    EXPECT_EQ(r.lineas[2].totalAlumno, common::Pesos(21000));

    ContextoLibroMasivo contexto;
    contexto.colegioEmpresa = "QRB001";
    contexto.convenioEmpresa = "7301";
    contexto.tipoPago = "icup";
    contexto.formaPago = "depo";
    contexto.emision = QDate(2026, 4, 30);
    const RangoMasivo rango{0, 1};
    for (int f = 0; f <= 1; ++f)
        EXPECT_EQ(AgregaLineaAlLibro(r.lineas, f, rango, contexto, cn).estado, EstadoLineaLibro::Agregada);
    EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cuponera = 1 AND mes = 4"), "PA");
    cn.execute(QStringLiteral("DROP DATABASE `%1`").arg(pagos));
    cn.execute(QStringLiteral("DROP DATABASE `%1`").arg(legado));
}

// The Tolvena demo campus (QRA001): the family's UF fees are brought to the UF of the day the bank
// collected May, so the download finds the month of the amount paid and the matching meets it.
TEST_F(FinanzasTest, OnTheTolvenaDemoCampusTheUFFeesMeetTheBanksMayPayment)
{
    db.loadDemoData();
    test::runSqlFile(cn, kalmeo::test::sourceDir() + "/db/demo/qra001/cuotas_uf.sql");
    const QString red = db.name() + "_red", pagos = db.name() + "_pagos";
    // The network's copy of the payments table holds the same rows as the external database.
    cargaBaseDemoMasiva(cn, red, "/db/externo");
    cargaBaseDemoMasiva(cn, pagos, "/db/externo");
    cn.execute(QStringLiteral("USE `%1`").arg(db.name()));
    auto enRed = db.openAnother();
    enRed->execute(QStringLiteral("USE `%1`").arg(red));
    auto externa = db.openAnother();
    externa->execute(QStringLiteral("USE `%1`").arg(pagos));
    const QString castro = "14555666-K";
    const auto cuotas = [&] {
        return texto("SELECT GROUP_CONCAT(DISTINCT CONCAT(monto_total, '/', monto_tot_cuota)) "
                     "FROM fnza_detalle_mensualidad WHERE run_alu = '23456123-5'");
    };
    EXPECT_EQ(cuotas(), "186009/186009");

    // 4.6560 UF at 40,100.00 pesos: 186,705.6.
    EXPECT_EQ(ConvierteUFDescarga("7301", QDate(2026, 5, 1), QDate(2026, 5, 31), *enRed, cn), QStringList());
    EXPECT_EQ(cuotas(), "186706/186706");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT monto_mens) FROM fnza_mensualidad WHERE run_apo = ?", {castro}),
              "186706");

    const PerfilMasivo perfil = PerfilMasivo::De(VarianteMasivo::Electronica, ajustesMasivo(cn));
    const ResultadoDescarga d = descargaDemo(*FechasDeDescarga(2026, 5, 1, 31), "QRA001", perfil, cn, *externa);
    ASSERT_EQ(d.pagos.size(), 1u);
    EXPECT_EQ(d.pagos[0].colegio, "QRA001");

    const ResultadoDesglose r = desglosaDemo(d.pagos, perfil, 7001, cn);
    ASSERT_EQ(r.lineas.size(), 1u);
    EXPECT_EQ(r.lineas[0].rutApo, castro);
    EXPECT_EQ(r.lineas[0].folio, 7001);
    EXPECT_EQ(r.lineas[0].totalAlumno, common::Pesos(186706));
    EXPECT_FALSE(r.lineas[0].diferencia);
    EXPECT_EQ(r.anomalias, QStringList());
    cn.execute(QStringLiteral("DROP DATABASE `%1`").arg(red));
    cn.execute(QStringLiteral("DROP DATABASE `%1`").arg(pagos));
}

// The printed variant on the demo campus, as a user walks it: April's payments downloaded, the
// family's two lines printed to the workstation's printer file and booked, their coupon paid.
TEST_F(FinanzasTest, OnTheDemoCampusThePrintedWindowDownloadsPrintsToItsFileAndBooksARange)
{
    const auto [pagos, legado] = cargaDemoConSusBases(db, cn);
    QTemporaryDir dir;
    const QString sistemaPrevio = qEnvironmentVariable("KALMEO_SYSTEM_DIR");
    qputenv("KALMEO_SYSTEM_DIR", dir.filePath("sys").toUtf8());
    QDir().mkpath(dir.filePath("sys"));
    QString log = QStringLiteral("Kalmeo-Info.log");
    common::Log_SetArchivo(log, dir.path());
    common::ConexionBD = db.shared();
    common::LoginState& s = common::loginState();
    s.AnnoActual = "2026";
    s.CodColegio = "QRB001";
    s.AccesoFinanzas = true;
    const platform::RawTarget anterior = common::lpt1Target();
    common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
    {
        Form_BoletasMasivo v(VarianteMasivo::Impresa);
        v.show();
        const int brisa = v.Cmb_Colegio_Cup->findText("ARDESSA BRISAL");
        ASSERT_GE(brisa, 0);
        v.Cmb_Colegio_Cup->setCurrentIndex(brisa);
        emit v.Cmb_Colegio_Cup->activated(brisa);
        v.Option1->click();
        EXPECT_EQ(v.Txt_CodConvBci->text(), "7301");
        // The demo's banks have three-digit codes, so the window selects none by itself ("16"):
        // the user picks the coupon books' bank.
        const int bci = v.Cmb_Banco->findText("BCI");
        ASSERT_GE(bci, 0);
        v.Cmb_Banco->setCurrentIndex(bci);
        emit v.Cmb_Banco->activated(bci);
        v.Cmb_anho->setCurrentText("2026");
        v.Cmb_Mes->setCurrentIndex(3);
        v.Cmb_del_dia->setCurrentIndex(0);
        v.Cmb_al_dia->setCurrentIndex(29);
        {
            test::ScriptedDialogs d;
            d.expectInput(db.account().server).expectInput(db.account().user).expectInput(db.account().password)
                .expectInput(pagos).expectInput(QStringLiteral("5001"));
            v.Btn_Consultar_Click();
        }
        ASSERT_EQ(v.lineas().size(), 3u);
        if (v.dialogo())
            v.dialogo()->Btn_Ocultar->click();
        EXPECT_EQ(v.Grd_pagos_bci->textMatrix(1, 6), "00005001");
        EXPECT_EQ(v.Grd_pagos_bci->textMatrix(2, 6), "00005002");
        // Every line shows its own fee and exemption: no cell of the lines is drawn under another.
        for (int f = 1; f <= 3; ++f)
            for (int c = 2; c <= 7; ++c)
                EXPECT_EQ(v.Grd_pagos_bci->mergedRows(f, c), 1) << f << " " << c;
        EXPECT_EQ(v.Grd_pagos_bci->textMatrix(3, 4), "21000");
        test::GuardaCaptura(v, "masivas_demo_descarga");
        v.Grd_pagos_bci_DblClick(1, 6);
        v.Btn_Folio_Sel_Click(0);
        v.Grd_pagos_bci_DblClick(2, 6);
        v.Btn_Folio_Sel_Click(1);
        {
            test::ScriptedDialogs d;
            d.expectMessage("Fecha de emisión es correcta", platform::Answer::Yes)
                .expectMessage("Desea Agregar al libro", platform::Answer::Yes)
                .expectMessage("Se encuentran impresas", platform::Answer::Yes);
            v.Btn_Imprimir_Click();
        }
        EXPECT_EQ(v.Lbl_Ult_Fola->text(), "5002");
        test::GuardaCaptura(v, "masivas_demo_libro");
    }
    common::setLpt1Target(anterior);
    QFile impreso(dir.filePath("lpt1.prn"));
    ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
    EXPECT_EQ(impreso.readAll().count("\r\n"), 2 * 51 + 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico IN (5001, 5002) AND colegio = 'QRB001'"), 2);
    EXPECT_EQ(texto("SELECT estado FROM fnza_deta_cupones WHERE folio_cuponera = 1 AND mes = 4"), "PA");
    common::ConexionBD.reset();
    common::resetLogFile();
    qputenv("KALMEO_SYSTEM_DIR", sistemaPrevio.toUtf8());
    cn.execute(QStringLiteral("DROP DATABASE `%1`").arg(pagos));
    cn.execute(QStringLiteral("DROP DATABASE `%1`").arg(legado));
}

}  // namespace
