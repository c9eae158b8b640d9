#include "finance/cashdesk/academias.h"
#include "common/ini.h"
#include "finance/cashdesk/academias_fixture.h"
#include "finance/cashdesk/demo.h"
#include "finance/coupons/captura_academias.h"
#include "finance/coupons/demo_academias.h"

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

TEST_F(FinanzasTest, OnTheDemoCampusTheAcademyPaymentsAreCapturedRunBookedAndReported)
{
    db.loadDemoData();
    CargaDemoFinanzas(cn);
    const QString base = db.name() + QStringLiteral("_sw");
    cn.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
    test::CargaSustitutoContable(cn, base, QStringLiteral("/db/contabilidad/softland_iw_gsaen.sql"));
    test::CargaSustitutoContable(cn, base, QStringLiteral("/db/contabilidad/demo/iw_gsaen_academias.sql"));
    cn.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {base});
    AjustesCaja caja;
    caja.basesContables = {base};
    caja.sustitutoMariaDB = true;
    caja.baseContableTolvena = base;
    caja.baseContableCorporacion = base;
    const auto almacen = AlmacenSustituto(cn);
    QTemporaryDir carpeta;
    cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland) VALUES ('CAJA1', ?)",
               {carpeta.filePath("ventas.txt")});
    kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", carpeta.path());

    const QString libro = carpeta.filePath("upago_academias.xlsx");
    EscribeLibroDemoAcademias(libro);
    const ResultadoCaptura captura = CapturaAcademias(libro, cn);
    ASSERT_TRUE(captura.capturado) << captura.mensaje.text.toStdString();
    EXPECT_EQ(captura.nuevos, 4);
    EXPECT_TRUE(captura.mensaje.text.contains("Fila 6")) << captura.mensaje.text.toStdString();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_upago_recaudado_academias WHERE rut = '09300003-2'"), 1);

    const PreparacionAcademias prep = PreparaAcademias(*almacen, caja, cn);
    ASSERT_FALSE(prep.rechazo);
    // The proposed folio goes in as text because the request carries what the user would type.
    PedidoAcademias pedido{QDate(2026, 4, 1), QDate(2026, 4, 30), QDate(2026, 4, 15), QString::number(prep.propuesta)};
    const ResultadoAcademias corrida = CorreAcademias(pedido, prep, *almacen, caja, cn);
    ASSERT_EQ(corrida.estado, ResultadoAcademias::Estado::Hecha) << corrida.mensaje.text.toStdString();
    ASSERT_EQ(corrida.boletas.size(), 2u);
    EXPECT_EQ(corrida.total, Pesos(45000));
    // The previous season's payment, on its rule's date.
    PedidoAcademias anterior{QDate(2025, 4, 1), QDate(2025, 4, 2), QDate(2025, 4, 2), QStringLiteral("700"), true};
    // The selection is called directly, without a run, so the receipts of April 2026 stay the ones
    // booked below.
    EXPECT_EQ(SeleccionAcademias(anterior.desde, anterior.hasta, anterior.impresion, ajustesAcademias(cn), cn).size(), 1u);

    // Takes the place of the import into the accounting system. The booking looks for each receipt
    // by folio, date, warehouse and client, so the rows carry the run's print date of 15 April and
    // the guardian's RUT.
    for (const auto& b : corrida.boletas)
        cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio, codbode, fecha, codaux) VALUES ('B', ?, '03', "
                                  "'2026-04-15', ?)")
                       .arg(base),
                   {b.folio, b.rutApo});
    const ResultadoLibroAcademias libroAgregado = AgregaLibroAcademias(*almacen, caja, cn);
    EXPECT_TRUE(libroAgregado.agregado) << libroAgregado.mensaje.text.toStdString();
    // The booking marks an inscription with 130000 and not with the money collected, which is
    // 45,000 for both receipts together.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM inscripciones_academias WHERE pagado = 130000"), 2);

    // The workshop receipts on both sides of 30 June 2018, read from the corporate company.
    const ResultadoInformeTalleres informe = InformeTalleres(QDate(2018, 6, 1), QDate(2018, 12, 31),
                                                             carpeta.filePath("talleres.xlsx"), *almacen, caja, cn);
    EXPECT_EQ(informe.filas, 4);
    EXPECT_EQ(informe.total, Pesos(100000));
    cn.execute(QStringLiteral("DROP DATABASE `%1`").arg(base));
}

}  // namespace
