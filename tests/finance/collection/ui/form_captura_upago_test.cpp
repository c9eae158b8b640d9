/*
 * Drives the payment capture window from a gateway workbook to the rows it leaves in two
 * databases, the campus one (cn) and the network's payments one (pagosRed). The main path writes a
 * load workbook, reads its debts, turns them into a payments workbook and feeds that to the window
 * through a scripted file dialog. The other tests cover the queue fnza_upago_por_enviar, which
 * holds payments while the network database can't be reached, and a cancelled file choice. Dialog
 * answers are scripted before the click or opening that uses them.
 */
#include "finance/collection/ui/form_captura_upago.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "finance/collection/captura_upago.h"
#include "finance/finanzas_fixture.h"
#include "platform/workbook.h"
#include "testkit/dorado.h"
#include "testkit/pasarela_upago.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace kalmeo;
using kalmeo::test::ScriptedDialogs;

namespace {

// A campus QRA001 (payments received on the customer's payment day) with two guardians owing
// March 2026, one of them in UF, and the network's payments database beside it.
class FormCapturaUpagoTest : public test::FinanzasTest {
protected:
    // The base fixture comes first because cn and db are used right after it. The window finds its
    // database through the global ConexionBD, so that must be set before a test opens it.
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::ConexionBD = db.shared();
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRA001', '', ''), "
                   "('CodConvUPAGOVQ', '915', '', '')");
        // The second RUT is the one the load workbook carries, there without its leading zero:
        // 09876543-3 becomes 9876543-3. The amount 4 is in UF, the other two are in pesos.
        detalle("22222222-2", "12345678-5", "esco", 3, 185000, "QRA001", 2026);
        detalle("33333333-3", "09876543-3", "esco", 3, 4, "QRA001", 2026);
        detalle("33333333-3", "09876543-3", "ct00", 2, 150000, "QRA001", 2026);
        // The name is derived from the test database's own, so the two stay paired and TearDown
        // can drop the right one.
        pagosRed = db.name() + QStringLiteral("_pagos");
        test::CreaBasePagosRed(cn, pagosRed, db.account().server);
    }
    // The global connections are let go before the payments database is dropped, and the drop runs
    // through cn, so it has to come before the base TearDown.
    void TearDown() override
    {
        common::ConexionBD.reset();
        common::ConexionCentral.reset();
        cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(pagosRed));
        FinanzasTest::TearDown();
    }
    // Joins the first column of every row, one per line in UTF-8, for comparison with a golden
    // file. The query must give a fixed order, hence the ORDER BY id in both callers; an empty
    // result gives an empty array.
    QByteArray filasTexto(platform::Connection& c, const QString& sql)
    {
        const auto rs = c.query(sql);
        QByteArray r;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r += rs.at(i, 0).toString().toUtf8() + "\n";
        return r;
    }
    // The load workbook of the three debts, laid out as the gateway's import takes it.
    void cargaUpago(const QString& ruta)
    {
        // Rows and columns count from 0 here: row 0 holds the merged group titles, row 1 the
        // headings, and debts start at row 2.
        platform::Workbook libro(ruta);
        libro.mergeRange(0, 0, 0, 3, "Cliente");
        libro.mergeRange(0, 4, 0, 6, "Consumo");
        libro.mergeRange(0, 7, 0, 12, "Deuda");
        const char* cab[] = {"Rut o Pasaporte(*)", "Nombre(*)", "Email(*)", "Celular", "Concepto", "Descripcion(*)",
                             "Moneda(*)", "Descripcion2(*)", "MontoCapital(*)", "InteresMora", "DiasMora",
                             "DetalleMora", "Vencimiento(*)"};
        for (int c = 0; c < 13; ++c)
            libro.writeText(1, c, cab[c]);
        struct Deuda {
            const char *rut, *nombre, *moneda, *etiqueta;
            double monto;
            QDate vence;
        } deudas[] = {{"12345678-5", "ANA ROJAS", "CLP", "QRA Cuota Marzo 2026", 185000, {2026, 3, 5}},
                      {"9876543-3", "LUIS PEÑA", "UF", "QRA Cuota Marzo 2026", 4, {2026, 3, 5}},
                      {"9876543-3", "LUIS PEÑA", "CLP", "QRA Cuota 1 de 11 2026", 150000, {2026, 2, 28}}};
        int f = 2;
        // Columns 3, 9, 10 and 11 (mobile, late interest, days late and its detail) are left
        // unwritten; their headings lack the (*) mark.
        for (const Deuda& d : deudas) {
            libro.writeText(f, 0, d.rut);
            libro.writeText(f, 1, d.nombre);
            libro.writeText(f, 2, "apoderado@correo.cl");
            libro.writeText(f, 4, "Colegiatura");
            libro.writeText(f, 5, d.etiqueta);
            libro.writeText(f, 6, d.moneda);
            libro.writeText(f, 7, d.etiqueta);
            // Written as a number, not text, which is what montoNumerico checks when the workbook
            // is read back.
            libro.writeNumber(f, 8, d.monto);
            libro.writeDate(f, 12, d.vence);
            ++f;
        }
        // The workbook must be closed before the test reads the same path.
        libro.close();
    }
    QString pagosRed;
    QTemporaryDir carpeta;
};

TEST_F(FormCapturaUpagoTest, TheGatewaysWorkbookOfALoadWorkbookCapturedAsTheGoldenFilesSay)
{
    const QString carga = carpeta.filePath("carga.xlsx");
    cargaUpago(carga);
    const auto deudas = test::LeeCargaUpago(carga);
    ASSERT_EQ(deudas.size(), 3u);
    EXPECT_TRUE(deudas[0].montoNumerico);
    const QString pagados = carpeta.filePath("pagos.xlsx");
    // The payments are built from the debts just read back, not from the literals above, so the
    // load layout and the capture are tested as one chain.
    test::EscribePagosPasarela(pagados, test::CobraDeudasUpago(deudas, QDate(2026, 3, 2)));

    std::unique_ptr<finance::Form_captura_upago> w(finance::Form_captura_upago::Abre());
    EXPECT_EQ(w->windowTitle(), "Captura Upago");
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame2")->title(), "Capturar Pagos");
    {
        ScriptedDialogs d;
        // The total adds the amounts as they stand, without converting the UF debt: 185000 + 4 +
        // 150000 = 335004.
        d.expectFile(pagados).expectMessageExact(
            "Carga fue realizada con exito. Se han insertado 3 pagos, con un monto de 335004");
        w->Command1->click();
    }
    // A connection of its own reads the network database, since cn belongs to the campus one.
    auto red = std::make_shared<platform::Connection>();
    red->open(test::mariadbConnectionString(db.account(), pagosRed));
    const QByteArray bci = filasTexto(
        *red, "SELECT CONCAT_WS('|', rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, monto_tot, "
              "tipo_pago, origen, colegio) FROM pagos_bci ORDER BY id");
    EXPECT_EQ(bci, test::dorado("captura_upago/pagos_bci.txt", bci));
    // CONCAT_WS skips NULL values, so monto_adeudado is spelled out as 'NULL'; otherwise a missing
    // amount would vanish from the line and shift the fields after it.
    const QByteArray guardadas = filasTexto(
        cn, "SELECT CONCAT_WS('|', concepto, cuenta, cliente, rut, deuda, monto, IFNULL(monto_adeudado, 'NULL'), "
            "vencimiento, estado, fecha_pago, deuda_id, id, cliente_id, email, consumo_id, cobrado, pasarela_pago, "
            "pago_cliente) FROM fnza_upago_recaudado ORDER BY id");
    EXPECT_EQ(guardadas, test::dorado("captura_upago/fnza_upago_recaudado.txt", guardadas));
}

// What a capture left queued goes when the window opens; a payments database still down says so
// and the window opens all the same.
TEST_F(FormCapturaUpagoTest, OpeningSendsWhatAnEarlierCaptureLeftQueued)
{
    cn.execute("INSERT INTO fnza_upago_por_enviar (rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, "
               "monto_tot, tipo_pago, origen, colegio) VALUES ('12345678-5', '2026', '1', 915, '2026-03-02', "
               "'2026-03-05', 185000, 185000, 'E', 'UPAGO', '0')");
    // Pointing the INI at a database that does not exist makes the first opening's send fail.
    common::EscribeIni("KALMEO.INI", "Comunes", "Base de Pagos", "pagos_que_no_existe");
    {
        ScriptedDialogs d;
        d.expectMessage("No se pudieron enviar a la base de pagos de la red 1 pagos de Upago");
        std::unique_ptr<QWidget> w(finance::Form_captura_upago::Abre());
        EXPECT_TRUE(w);
    }
    // A failed send must keep the payment queued, or it would be lost before it reached the
    // network.
    EXPECT_EQ(filas("fnza_upago_por_enviar"), 1);
    common::EscribeIni("KALMEO.INI", "Comunes", "Base de Pagos", pagosRed);
    {
        // No dialog is scripted for the second opening: with the database reachable, the queued
        // payment goes without a message.
        ScriptedDialogs d;
        std::unique_ptr<QWidget> w(finance::Form_captura_upago::Abre());
    }
    EXPECT_EQ(filas("fnza_upago_por_enviar"), 0);
    auto red = std::make_shared<platform::Connection>();
    red->open(test::mariadbConnectionString(db.account(), pagosRed));
    // Exactly one row arrives, so the payment was moved once and not copied twice over the two
    // openings.
    EXPECT_EQ(red->scalar("SELECT COUNT(*) FROM pagos_bci WHERE origen = 'UPAGO'").toLongLong(), 1);
}

TEST_F(FormCapturaUpagoTest, NoFileChosen)
{
    finance::Form_captura_upago w;
    ScriptedDialogs d;
    // nullopt stands for a cancelled file dialog. The capture then stops with its message and
    // leaves no entry in fnza_historico_log.
    d.expectFile(std::nullopt).expectMessageExact("Debe Seleccionar un Archivo");
    w.Command1->click();
    EXPECT_EQ(filas("fnza_historico_log"), 0);
}

}  // namespace
