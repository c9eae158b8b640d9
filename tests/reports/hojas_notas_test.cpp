// The grade reports' workbooks as sheet models against the golden files of tests/golden/hojas_notas/,
// and the same models written as .xlsx through the one workbook writer.

#include "reports/consolidado.h"
#include "reports/hoja_grilla.h"

#include "testkit/source_tree.h"
#include "testkit/xlsx_lectura.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace kalmeo::reports {
namespace {

// Gives the whole golden file as UTF-8 text. A file that cannot be opened yields a text naming it
// rather than an empty string, so the comparison fails and shows which file was wanted, even for a
// model that describes to nothing.
QString leeOro(const QString& nombre)
{
    QFile f(kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/hojas_notas/") + nombre);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(sin archivo %1)").arg(nombre);
    return QString::fromUtf8(f.readAll());
}

// With KALMEO_ACTUALIZA_ORO set the golden file is written from the model first (then read it over
// before committing it).
void comparaConOro(const platform::SheetModel& hoja, const QString& nombre)
{
    const QString obtenido = platform::describeSheet(hoja);
    // The comparison below still runs in this mode, against the file just written. The block
    // matters: f closes at its end, which flushes the text before leeOro opens the same path.
    if (qEnvironmentVariableIsSet("KALMEO_ACTUALIZA_ORO")) {
        QFile f(kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/hojas_notas/") + nombre);
        if (f.open(QIODevice::WriteOnly))
            f.write(obtenido.toUtf8());
    }
    EXPECT_EQ(obtenido, leeOro(nombre)) << nombre.toStdString() << ":\n" << obtenido.toStdString();
}

TEST(HojasNotas, CourseOverviewGrid)
{
    // The grid mixes decimal commas, the word "Null", an empty string, a heading of one space, and
    // names holding an equals sign and an apostrophe.
    const std::vector<QStringList> grilla = {
        {"", "LENGUAJE", " ", "Prom."},
        {"11111111-1  =Pérez Soto Ana", "6,5", "Null", "6,5"},
        {"22222222-2  O'Higgins Rojas Luis", "", "3,9", "3,9"},
    };
    comparaConOro(HojaPanorama(grilla), QStringLiteral("panorama.txt"));
}

TEST(HojasNotas, FourYearGrid)
{
    // Headings repeat from one year to the next, so a column is told by its position: index 5 is
    // the first average and index 14 the last.
    std::vector<QStringList> grilla{{"Nº", "RUT_ALU", "ALUMNO", "AÑO", "CURSO", "PROM_PRIM_SEM_2025", "AÑO", "CURSO",
                                     "PROM_PRIM_SEM_2024", "AGNO", "CURSO", "PROM_PRIM_SEM_2023", "AGNO", "CURSO",
                                     "PROM_PRIM_SEM_2022"}};
    for (int k = 1; k <= 12; ++k) {
        const QString run = QStringLiteral("%1-%2").arg(10000000 + k).arg(k % 10);
        const bool nuevo = k == 12;  // came from another school: no earlier years
        // Fifteen cells, as many as the headings: number, run and name, then four groups of year,
        // course and average.
        grilla.push_back({QString::number(k), run, QStringLiteral("Alumno %1").arg(k), "2026", "4° A MHC", "5,6",
                          nuevo ? "Null" : "2025", nuevo ? "Null" : "3° A MHC", nuevo ? "Null" : "5,8",
                          nuevo ? "Null" : "2024", nuevo ? "Null" : "2° A MHC", nuevo ? "Null" : "6,1",
                          nuevo ? "Null" : "2023", nuevo ? "Null" : "1° A MHC", nuevo ? "Null" : "6,4"});
    }
    const platform::SheetModel hoja = HojaCuartos(grilla);
    comparaConOro(hoja, QStringLiteral("cuartos.txt"));
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("cuartos.xlsx"));
    // The workbook has to be written before it is read back, and while carpeta lives, since its
    // destructor removes the directory.
    platform::writeSheet(hoja, ruta);
    const auto celdas = kalmeo::test::LeeHojaXlsx(ruta);
    // The reader counts rows and columns from 1. A1 holds RUT_ALU, so Nº is not written, grid
    // index c lands in column c, and student k in row k + 1. Row 12 is student 11, whose "6,4"
    // must arrive as the number 6.4, not as text.
    EXPECT_EQ(celdas.at({12, 14}).valor, "6.4");
    EXPECT_EQ(celdas.at({12, 14}).tipo, "n");
    EXPECT_EQ(celdas.at({13, 5}).valor, "5.6");
    EXPECT_EQ(celdas.count({13, 6}), 0u);  // "Null" leaves the cell empty
    EXPECT_EQ(celdas.at({1, 1}).valor, "RUT_ALU");
}

// Derives a course's row from four separate counts. At least one must be nonzero, because their
// sum divides the percentages. An empty promedio means a course without an average.
FilaConsolidado cursoConsolidado(const char* curso, qint64 adecuado, qint64 elemental, qint64 insuficiente, qint64 sinNota,
                                 const char* promedio)
{
    FilaConsolidado f;
    f.curso = QString::fromUtf8(curso);
    f.adecuado = adecuado;
    f.elemental = elemental;
    f.insuficiente = insuficiente;
    f.aprobado = adecuado + elemental;
    f.reprobado = insuficiente;
    f.sinNota = sinNota;
    // Ungraded students belong to the enrolment, so approved, failed and ungraded together make
    // 100 percent.
    f.matricula = adecuado + elemental + insuficiente + sinNota;
    // f is captured by reference, so matricula must be set before the first call. Four decimals
    // leave the final rounding to the sheet: 1 of 16 is "6.2500".
    const auto pct = [&](qint64 n) { return QString::number(n * 100.0 / static_cast<double>(f.matricula), 'f', 4); };
    f.adecuadoPct = pct(f.adecuado);
    f.elementalPct = pct(f.elemental);
    f.insuficientePct = pct(f.insuficiente);
    f.aprobadoPct = pct(f.aprobado);
    f.reprobadoPct = pct(f.reprobado);
    f.sinNotaPct = pct(f.sinNota);
    f.promedio = QString::fromLatin1(promedio);
    return f;
}

TEST(HojasNotas, ConsolidatedWorkbookOfThreeCourses)
{
    // 1 of 16 adequate (6,25 to 6,2) and 3 elementary (18,75 to 18,8); an average of 5,46 cut to 5,4.
    const std::vector<FilaConsolidado> filas = {
        cursoConsolidado("1° A MHC", 1, 3, 11, 1, "3.9800"),
        cursoConsolidado("1° B MHC", 1, 2, 0, 0, "5.4600"),
        cursoConsolidado("1° C MHC", 1, 3, 0, 0, "6.0000"),
    };
    const platform::SheetModel hoja = HojaConsolidado(filas, QStringLiteral("BIOLOGIA"), QStringLiteral("ANUAL"));
    comparaConOro(hoja, QStringLiteral("consolidado.txt"));
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("consolidado.xlsx"));
    platform::writeSheet(hoja, ruta);
    const auto celdas = kalmeo::test::LeeHojaXlsx(ruta);
    EXPECT_EQ(celdas.at({1, 1}).valor, "ASIGNATURA: BIOLOGIA PERIODO ANUAL");
    // The three courses take rows 6 to 8, and the totals follow directly.
    EXPECT_EQ(celdas.at({9, 1}).valor, "TOTALES");
    // 6,25 is an exact half and goes to the even digit; rounding halves up would give 6.3.
    EXPECT_EQ(celdas.at({6, 4}).valor, "6.2");
    EXPECT_EQ(celdas.at({7, 13}).valor, "5.4");
    const auto columnas = kalmeo::test::LeeColumnasXlsx(ruta);
    EXPECT_EQ(columnas.count(4), 0u);  // D keeps the sheet's width
    EXPECT_DOUBLE_EQ(columnas.at(13).ancho, 16);
}

TEST(HojasNotas, ConsolidatedTotalsAndMissingAverage)
{
    struct Caso {
        std::vector<FilaConsolidado> filas;
        QString totalD, totalM;
    };
    // In the second case the three ungraded students still count in the divisor: 1 of 3 + 3 is
    // 16,7.
    const Caso casos[] = {
        // 2 of 7 adequate is 28,6, not the mean of 33,3 and 25.
        {{cursoConsolidado("1° A", 1, 2, 0, 0, "5.0000"), cursoConsolidado("1° B", 1, 3, 0, 0, "6.0000")}, "28.6", "5.5"},
        // A course without an average leaves the totals' average empty.
        {{cursoConsolidado("1° A", 1, 2, 0, 0, "5.0000"), cursoConsolidado("1° B", 0, 0, 0, 3, "")}, "16.7", ""},
    };
    for (const Caso& c : casos) {
        const platform::SheetModel hoja = HojaConsolidado(c.filas, QStringLiteral("X"), QStringLiteral("ANUAL"));
        // The model counts from 0, unlike the .xlsx reader. The first course is in row 5, so two
        // courses put the totals in row 7, and columns 3 and 12 are D and M.
        const int totales = 5 + static_cast<int>(c.filas.size());
        const auto texto = [&](int col) {
            // A missing cell and a null value both read as empty text. The end check comes first
            // because it guards the dereference.
            const auto it = hoja.cells.find({totales, col});
            return it == hoja.cells.end() || it->second.value.isNull() ? QString() : it->second.value.toString();
        };
        EXPECT_EQ(texto(3), c.totalD);
        EXPECT_EQ(texto(12), c.totalM);
    }
}

}  // namespace
}  // namespace kalmeo::reports
