// The demo campus as scripts/run makes it gives the attendance reports something to show: last
// year's report lists its absences, and every month of this year's season passes the register's
// gate (a register row of the month of a student in the course since the period's first day).

#include "attendance/informes_anuales.h"
#include "testkit/test_database.h"
#include "testkit/xlsx_lectura.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo::attendance;

namespace {

TEST(InformesAsistenciaDemo, ElAnnoAnteriorYCadaMesDeLaTemporadaDanSusInformes)
{
    kalmeo::test::TestDatabase db;
    db.loadDemoData();
    auto& cn = db.connection();
    const AjustesInformes ajustes = LeeAjustesInformes(cn);
    QTemporaryDir carpeta;

    // 2025: the five students' class rows and registers, one line per absence.
    ConstruyeAnno(2025, ajustes, cn);
    const QString anterior = carpeta.filePath("2025.xlsx");
    ASSERT_EQ(InformeInasistencias(2025, ajustes, anterior, cn), ResultadoAnual::Hecho);
    const auto hoja = kalmeo::test::LeeHojaXlsx(anterior);
    int lineas = 0;
    QStringList runs;
    for (int fila = 2; hoja.count({fila, 3}); ++fila, ++lineas)
        if (!runs.contains(hoja.at({fila, 3}).valor))
            runs << hoja.at({fila, 3}).valor;
    EXPECT_EQ(lineas, 10);
    EXPECT_EQ(runs.size(), 5) << runs.join(' ').toStdString();

    const RutasEntre rutas{carpeta.filePath("alumnos.xlsx"), carpeta.filePath("cursos.xlsx")};
    EXPECT_EQ(InformeEntreFechas(QDate(2025, 3, 3), QDate(2025, 4, 30), ajustes, rutas, cn), ResultadoEntre::Hecho);

    // 2026: from the period's first day to the end of each month of the school year.
    for (int mes = 3; mes <= 12; ++mes) {
        const QDate fin(2026, mes, QDate(2026, mes, 1).daysInMonth());
        EXPECT_EQ(InformeEntreFechas(QDate(2026, 3, 2), fin, ajustes, rutas, cn), ResultadoEntre::Hecho) << mes;
    }
    const auto alumnos = kalmeo::test::LeeHojaXlsx(rutas.alumnos);
    bool bajo85 = false;
    for (int fila = 4; alumnos.count({fila, 5}); ++fila)
        bajo85 = bajo85 || alumnos.at({fila, 9}).valor.toDouble() < 85;
    EXPECT_TRUE(bajo85) << "a student under 85 % over the year";

    // The season's yearly report passes its gate in any month of the demo's school year.
    const QDate hoy = cn.scalar("SELECT CURDATE()").toDate();
    if (hoy.year() == 2026 && hoy.month() >= 3) {
        EXPECT_EQ(InformeInasistencias(2026, ajustes, carpeta.filePath("2026.xlsx"), cn), ResultadoAnual::Hecho);
    }
}

}  // namespace
