// The demo campus as the finance office finds "Provisión Softland": the payment forms carry their
// accounts and next year's enrolments of the last days give both provision files at the campus of
// fees in UF, on today's UF.

#include "common/reloj.h"
#include "finance/accounting/centralizacion.h"
#include "finance/accounting/provision.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "testkit/test_database.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;

namespace {

TEST(DemoCentralizacionTest, NextYearsEnrolmentsGiveBothFilesOnTodaysUF)
{
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    db.loadDemoData();
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    // The day's UF, as the QRA001 campus's own demo gives it.
    cn.execute("INSERT IGNORE INTO fnza_valor_uf (fecha, valor) VALUES (CURDATE(), 40318.27)");
    const QDate hoy = cn.scalar("SELECT CURDATE()").toDate();
    QTemporaryDir carpeta;
    const QString anno = QString::number(hoy.year() + 1);

    const auto provision = finance::GeneraProvision(
        {finance::kArchivoProvision, anno, hoy.addDays(-7), hoy, carpeta.filePath("provision")}, cn);
    const QStringList lineas =
        platform::readTextLines(provision.ruta).filter(QStringLiteral(";PROVISION APODERADOS;") + QString(14, ';') +
                                                       QStringLiteral("16400201-2;"));
    ASSERT_EQ(lineas.size(), 2 * 3 * 11);
    EXPECT_EQ(lineas.filter(QRegularExpression("^1-01-04-24;250000;;")).size(), 3);
    EXPECT_EQ(lineas.filter(QRegularExpression("^2-10-22-06;;250000;")).size(), 3);
    // 4.25 UF at the day's value, whatever it is.
    const auto valor = common::UF::deTexto(cn.scalar("SELECT CAST(valor AS CHAR) FROM fnza_valor_uf WHERE fecha = "
                                                     "CURDATE()").toString());
    ASSERT_TRUE(valor);
    const QString esco = common::UF::deTexto("4.25")->enPesos(*valor, common::Redondeo::MitadArriba).texto();
    EXPECT_EQ(lineas.filter(QRegularExpression("^1-01-04-24;" + esco + ";;")).size(), 30) << esco.toStdString();

    const auto auxiliares = finance::GeneraProvision(
        {finance::kArchivoAuxiliares, anno, hoy.addDays(-7), hoy, carpeta.filePath("auxiliares")}, cn);
    const QStringList guardianes = platform::readTextLines(auxiliares.ruta).filter(QRegularExpression("^1640020"));
    ASSERT_EQ(guardianes.size(), 2);
    EXPECT_TRUE(guardianes[0].startsWith("16400201-2;PATRICIA ELENA MUÑOZ ARAYA;;;S;;;;01;13119;Av. Ñuble 1450, depto 32;"))
        << guardianes[0].toStdString();

    // The month's journal of the whole demo reads through.
    const auto libro = finance::GeneraCentralizacion(hoy.addDays(1 - hoy.day()), hoy, carpeta.path(), cn);
    EXPECT_TRUE(libro.mensaje.contains("exitosamente"));
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_cod_forma_pago WHERE cta_h IS NOT NULL AND cta_d IS NOT NULL AND "
                        "forma_pago IN ('ctdo', 'chqe', 'tran', 'tcre', 'tdeb')")
                  .toInt(),
              5);
}

}  // namespace
