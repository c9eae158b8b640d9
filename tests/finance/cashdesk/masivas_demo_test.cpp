#include "finance/cashdesk/demo.h"
#include "finance/cashdesk/demo_caja.h"
#include "finance/cashdesk/descarga_pagos.h"
#include "finance/cashdesk/desglose_pagos.h"
#include "finance/cashdesk/libro_masivo.h"
#include "finance/finanzas_fixture.h"
#include "support/source_tree.h"

#include <QDir>
#include <QFile>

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

TEST_F(FinanzasTest, OnTheDemoCampusAMonthIsDownloadedMatchedAndBookedAndItsCouponsPaid)
{
    db.loadDemoData();
    CargaDemoFinanzas(cn);
    CargaDemoCaja(cn);
    const QString pagos = db.name() + "_pagos", legado = db.name() + "_2004";
    cargaBaseDemoMasiva(cn, pagos, "/db/externo");
    cargaBaseDemoMasiva(cn, legado, "/db/legado2004");
    cn.execute(QStringLiteral("USE `%1`").arg(db.name()));
    cn.execute("UPDATE cfg SET valor = ? WHERE param = 'BDLegado2004'", {legado});
    auto externa = db.openAnother();
    externa->execute(QStringLiteral("USE `%1`").arg(pagos));

    CriteriosDescarga c;
    c.fechas = *FechasDeDescarga(2026, 4, 1, 30);
    c.convenioColegio = "7301";
    c.convenioVQ = "7301";
    c.colegioTrabajo = "QRB001";
    const PerfilMasivo perfil = PerfilMasivo::De(VarianteMasivo::Electronica, ajustesMasivo(cn));
    const ResultadoDescarga d = DescargaPagos(c, perfil, cn, *externa);
    EXPECT_EQ(d.pagos.size(), 5u);
    EXPECT_EQ(d.eliminaciones, 1);

    ParametrosDesglose p;
    p.perfil = perfil;
    p.folioInicial = 5001;
    p.banco = "016";
    p.tipoEmpresa = "VLM";
    LectorPlanBD lector(cn);
    const ResultadoDesglose r = Desglosa(d.pagos, p, lector);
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

}  // namespace
