// The percentage, yearly and between-dates report windows driven as a user drives them: the year,
// month or dates chosen, the button pressed, the workbook written where the test says, and every
// message through the scripted dialogs.

#include "attendance/informes_fixture.h"
#include "attendance/ui/form_informe_asis_entre.h"
#include "attendance/ui/form_informe_asistencia.h"
#include "attendance/ui/form_informes_asistencia.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/xlsx_lectura.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo::attendance;
using kalmeo::test::InformesTest;
using kalmeo::test::LeeHojaXlsx;
using kalmeo::test::ScriptedDialogs;

namespace {

// Column `col` of the workbook's rows 2 to 4 (two students and the totals), as text.
QStringList columnaInformeVentana(const std::map<std::pair<int, int>, kalmeo::test::CeldaXlsx>& hoja, int col)
{
    // Three entries come back whatever the sheet holds: a cell missing from the map gives an empty
    // string, so callers can compare whole columns without at() throwing. An empty cell and a
    // missing one therefore look the same here.
    QStringList r;
    for (int fila = 2; fila <= 4; ++fila)
        r << (hoja.count({fila, col}) ? hoja.at({fila, col}).valor : QString());
    return r;
}

TEST_F(InformesTest, LaVentanaDePorcentajesEscribeElMesElegidoYSusTotales)
{
    // ALBA has a September record and BRAVO only an October one, so a month filter that does
    // nothing would show in BRAVO's figures. The last record goes in under "atrasos" with 18
    // instead of 15, which tells a window reading the wrong register from one reading the right
    // one.
    alumno({.run = "1-9", .apePat = "ALBA"});
    alumno({.run = "2-7", .apePat = "BRAVO"});
    registro({.run = "1-9", .mes = "SEP", .asis = marcas(30), .asiR = 20, .asiT = 15});
    registro({.run = "2-7", .mes = "OCT", .asis = marcas(30), .asiR = 20, .asiT = 20});
    registro({.run = "1-9", .mes = "SEP", .asis = marcas(30), .asiR = 20, .asiT = 18}, "atrasos");
    QTemporaryDir carpeta;
    ScriptedDialogs dialogos;

    struct Caso {
        RegistroPorcentaje registro;
        const char* titulo;
        const char* mes;
        QStringList escolares, asistidos;  // the two students, then the totals row (lateness has none)
    };
    const Caso casos[] = {
        {RegistroPorcentaje::Asistencia, "Informe de asistencia", "SEPTIEMBRE", {"20", "", "20"}, {"15", "", "15"}},
        {RegistroPorcentaje::Asistencia, "Informe de asistencia", "TODOS", {"20", "20", "40"}, {"15", "20", "35"}},
        {RegistroPorcentaje::Atrasos, "Form Informe Atrasos", "SEPTIEMBRE", {"20", "", ""}, {"18", "", ""}},
    };
    for (const Caso& k : casos) {
        Form_informe_asistencia w(k.registro);
        EXPECT_EQ(w.windowTitle(), k.titulo);
        EXPECT_EQ(w.cb_agno->currentText(), QString::number(QDate::currentDate().year()));
        // The name needs both the title and the month: two cases share a title and two share a
        // month, and a workbook left by an earlier case would satisfy the existence check below.
        w.rutaExportacion = carpeta.filePath(QStringLiteral("%1_%2.xlsx").arg(k.titulo, k.mes));
        // The year is set after the default has been checked, so the expected figures do not
        // depend on the date of the run.
        w.cb_agno->setCurrentText("2026");
        w.cb_mes->setCurrentText(k.mes);
        w.Command1->click();
        // ASSERT, because the next line reads the workbook and the checks after it mean nothing
        // without one.
        ASSERT_TRUE(QFile::exists(w.rutaExportacion)) << k.mes;
        const auto hoja = LeeHojaXlsx(w.rutaExportacion);
        // Both students appear in each case, even the one without a record in the chosen month.
        // The totals row carries no RUN.
        EXPECT_EQ(columnaInformeVentana(hoja, 3), (QStringList{"1-9", "2-7", ""})) << k.titulo << k.mes;
        EXPECT_EQ(columnaInformeVentana(hoja, 4).last(), k.registro == RegistroPorcentaje::Asistencia ? "Total" : "");
        EXPECT_EQ(columnaInformeVentana(hoja, 5), k.escolares) << k.titulo << k.mes;
        EXPECT_EQ(columnaInformeVentana(hoja, 6), k.asistidos) << k.titulo << k.mes;
    }

    // A failure of the query is reported, and the window stays to try again.
    c.execute("RENAME TABLE asistencia TO asistencia_fuera");
    Form_informe_asistencia w(RegistroPorcentaje::Asistencia);
    // isVisible() is true only for a window that has been shown, so the check after the failure
    // needs this call.
    w.show();
    w.rutaExportacion = carpeta.filePath("falla.xlsx");
    w.cb_agno->setCurrentText("2026");
    w.cb_mes->setCurrentText("TODOS");
    dialogos.expectMessage("");
    w.Command1->click();
    EXPECT_FALSE(QFile::exists(w.rutaExportacion));
    EXPECT_TRUE(w.isVisible());
    // A failed EXPECT lets the test go on, so the table gets its name back even when a check above
    // fails. An ASSERT there could leave it renamed.
    c.execute("RENAME TABLE asistencia_fuera TO asistencia");
    dialogos.verify();
}

// Sets up three consecutive years ending in the current one, because the window under test takes
// its years from the configuration and its last report depends on the current month. Fixed years
// would make these checks go stale.
class InformesAnualesVentanaTest : public InformesTest {
protected:
    InformesAnualesVentanaTest()
    {
        // Today comes from the database server rather than the local clock, and year and month are
        // both derived from this one value.
        hoy = c.scalar("SELECT CURDATE()").toDate();
        anno = hoy.year();
        // With 2026 as the current year the value reads "2024,2025,2026". The window's first
        // report button then carries 2024 and its last 2026.
        c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('AsistenciaAnnosInformes', ?, '')",
                  {QStringLiteral("%1,%2,%3").arg(anno - 2).arg(anno - 1).arg(anno)});
    }
    QDate hoy;
    int anno = 0;
    QTemporaryDir carpeta;
};

TEST_F(InformesAnualesVentanaTest, CadaBotonConstruyeEInformaSuAnno)
{
    // A student of two years ago absent on 7 April, and this year's register without the current month.
    const int pasado = anno - 2;
    alumno({.run = "1-9", .apePat = "ALBA", .agno = pasado});
    registro({.run = "1-9", .mes = "ABR", .asis = marcas(30, {{7, 'X'}}), .asiR = 20, .asiT = 19, .agno = pasado});
    alumno({.run = "1-9", .apePat = "ALBA", .agno = anno});
    // The record must fall outside the current month. April serves unless today is in April, when
    // May takes its place; otherwise the gate tested at the end would let the report through.
    const QString otroMes = hoy.month() == 4 ? QStringLiteral("MAY") : QStringLiteral("ABR");
    registro({.run = "1-9", .mes = otroMes, .asis = marcas(30, {{8, 'X'}}), .asiR = 20, .asiT = 19, .agno = anno});

    // The window is created after the configuration row exists, since its button captions are
    // checked straight after construction.
    Form_informes_asistencia w;
    EXPECT_EQ(w.Command3->text(), QStringLiteral("Informe %1").arg(pasado));
    EXPECT_EQ(w.Command5->text(), QStringLiteral("Informe %1").arg(anno));
    ScriptedDialogs dialogos;

    // The first year's builder fills its range and says so; its report lists the absence.
    dialogos.expectMessageExact("Proceso terminado");
    w.Command7->click();
    dialogos.verify();
    // One X in the register gives one row for that year. The count is filtered by year, so rows of
    // other years cannot make up for a missing one.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM asistencia_informes WHERE agno = ?", {pasado}).toInt(), 1);
    w.rutaExportacion = carpeta.filePath("pasado.xlsx");
    w.Command3->click();
    const auto hoja = LeeHojaXlsx(w.rutaExportacion);
    EXPECT_EQ(hoja.at({2, 3}).valor, "1-9");
    EXPECT_EQ(hoja.at({2, 4}).valor, "ALBA SOTO ANA MARÍA");
    // The sheet holds the date as a day count from 30 December 1899, not as text. For 7 April 2024
    // the cell would read 45389.
    EXPECT_EQ(hoja.at({2, 9}).valor, QString::number(QDate(1899, 12, 30).daysTo(QDate(pasado, 4, 7))));
    EXPECT_EQ(hoja.at({2, 5}).valor, "20");
    // Row 1 is the heading and row 2 the single absence, so a third row would mean a duplicate or
    // an absence that was never marked.
    EXPECT_FALSE(hoja.count({3, 1}));

    // The season's builder runs without a message; its report stops at the gate of the current month.
    w.Command2->click();
    dialogos.verify();
    // A fresh path is needed: the earlier report did write its workbook, and reusing that name
    // would break the check that nothing is written.
    w.rutaExportacion = carpeta.filePath("temporada.xlsx");
    dialogos.expectMessageExact(kSinAsistenciaMes);
    w.Command5->click();
    dialogos.verify();
    EXPECT_FALSE(QFile::exists(w.rutaExportacion));
}

TEST_F(InformesTest, LaVentanaEntreFechasProponeElPeriodoYEscribeSusDosLibros)
{
    // The proposed period is checked against the current year, while the cases further down use
    // fixed 2026 dates that match the register rows.
    const int este = QDate::currentDate().year();
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('PerEscIni', ?, ?)",
              {QStringLiteral("%1-02-20").arg(este), QString::number(este)});
    alumno({.run = "1-9", .apePat = "ALBA"});
    alumno({.run = "2-7", .apePat = "BRAVO"});
    // ALBA's first ten marks become X and BRAVO has none, so the two students land at opposite
    // ends of the classification read from the workbook.
    QString mitad = marcas(20);
    for (int i = 0; i < 10; ++i)
        mitad[i] = QLatin1Char('X');
    registro({.run = "1-9", .mes = "ABR", .asis = mitad});
    registro({.run = "2-7", .mes = "ABR", .asis = marcas(20)});

    Form_informe_asis_entre w;
    EXPECT_EQ(w.DTPicker1->date(), QDate(este, 2, 20));
    EXPECT_EQ(w.DTPicker2->date(), QDate::currentDate());
    QTemporaryDir carpeta;
    w.rutas = {carpeta.filePath("alumnos.xlsx"), carpeta.filePath("cursos.xlsx")};
    ScriptedDialogs dialogos;

    struct Caso {
        QDate desde, hasta;
        const char* mensaje;  // nullptr: the two workbooks
    };
    // The refused periods come first because all cases share the same two paths; after a success
    // the workbook would exist and the check for its absence would fail. The first period runs
    // backwards by one day, the second reaches into May, which has no register, and the third
    // stays within April.
    const Caso casos[] = {
        {{2026, 4, 2}, {2026, 4, 1}, "Fecha desde debe ser menor a la fecha hasta"},
        {{2026, 4, 1}, {2026, 5, 10}, "No hay asistencia definida en el mes en curso"},
        {{2026, 4, 1}, {2026, 4, 30}, nullptr},
    };
    for (const Caso& k : casos) {
        w.DTPicker1->setDate(k.desde);
        w.DTPicker2->setDate(k.hasta);
        // Only a refusal has a message scripted. The successful case leaves the script empty and
        // is judged by the workbook.
        if (k.mensaje)
            dialogos.expectMessageExact(QString::fromUtf8(k.mensaje));
        w.cmd_generar->click();
        dialogos.verify();
        EXPECT_EQ(QFile::exists(w.rutas.alumnos), k.mensaje == nullptr) << k.hasta.toString().toStdString();
    }
    const auto alumnos = LeeHojaXlsx(w.rutas.alumnos);
    EXPECT_EQ(alumnos.at({1, 1}).valor, "Año 2026");
    // The students' data start in row 4, below the title in row 1, with ALBA in row 4 and BRAVO in
    // row 5.
    EXPECT_EQ(alumnos.at({4, 5}).valor, "ALBA SOTO ANA MARÍA");
    EXPECT_EQ(alumnos.at({4, 10}).valor, "Crítico");
    EXPECT_EQ(alumnos.at({5, 10}).valor, "Óptimo");
    const auto cursos = LeeHojaXlsx(w.rutas.cursos);
    EXPECT_EQ(cursos.at({4, 3}).valor, "3 A");
    EXPECT_EQ(cursos.at({4, 6}).valor, "10");
}

}  // namespace
