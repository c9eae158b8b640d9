/*
 * Checks the payments-by-course build end to end: a test seeds students, fee details and receipts,
 * runs CreaInformePagosXCurso, then reads informe_pagos_x_curso back and compares marks and
 * amounts. Seeding has to come before the build, because the table is a picture of the ledger at
 * that moment. The table belongs to the connection that built it, so the reading helpers take an
 * optional connection and fall back on the fixture's own. One test needs no database: it checks
 * which templates, titles and selection ReportesPagosCurso gives for a set of options.
 */
#include "finance/ledger/pagos_por_curso.h"

#include "catalogs/estructura.h"
#include "pagos_por_curso_fixture.h"

#include <QStringList>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

class PagosPorCursoTest : public test::PagosCursoTest {
protected:
    // Defaults to course 1 A of 110 in 2026 for the school's own report, so a test names just what
    // it varies. A student seeded in another course stays out of the table unless that course is
    // passed here.
    OpcionesPagosCurso opciones(TipoPagosCurso tipo = TipoPagosCurso::Colegio,
                                std::vector<CursoPagos> cursos = {{"1", "A"}})
    {
        OpcionesPagosCurso o;
        o.agno = 2026;
        o.codEns = QStringLiteral("110");
        o.cursos = std::move(cursos);
        o.tipo = tipo;
        return o;
    }
    // The columns of a student's row joined by "|", NULL as "-"; "" when the student has no row.
    QString fila(const QString& run, const QStringList& columnas, platform::Connection* en = nullptr)
    {
        // The column names are spliced into the statement and the run alone is bound, so a caller
        // may pass an expression such as COUNT(*) as a column. An aggregate gives a row even for
        // an absent student, so the empty-string answer does not apply to it. Just the first row
        // found is read.
        const platform::RecordSet rs =
            (en ? *en : cn).query(QStringLiteral("SELECT %1 FROM informe_pagos_x_curso WHERE run_alu = ?")
                                      .arg(columnas.join(QStringLiteral(", "))),
                                  {run});
        if (rs.isEmpty())
            return {};
        QStringList t;
        for (int c = 0; c < rs.columnCount(); ++c)
            t << (rs.at(0, c).isNull() ? QStringLiteral("-") : rs.at(0, c).toString());
        return t.join(QLatin1Char('|'));
    }
    // Eleven marks, the enrolment fee first and then March to December; empty ones keep their
    // place in the split. A student with no row gives a list of one empty string, which cannot
    // equal an expected list of eleven.
    QStringList marcas(const QString& run)
    {
        return fila(run, {"ct00_boleta", "marzo_cp", "abril_cp", "mayo_cp", "junio_cp", "julio_cp", "agosto_cp",
                          "septiembre_cp", "octubre_cp", "noviembre_cp", "diciembre_cp"})
            .split(QLatin1Char('|'));
    }
    // Throws DbError when the table does not exist for that connection, which tests use to tell a
    // missing table from an empty one.
    qint64 filas(platform::Connection* en = nullptr)
    {
        return (en ? *en : cn).scalar("SELECT COUNT(*) FROM informe_pagos_x_curso").toLongLong();
    }
};

TEST_F(PagosPorCursoTest, FoliosDeLasBoletasQueSaldaronCadaCuota)
{
    alumno("A", "Alba");
    // Receipt 501 covers this fee and March together, so the same folio is expected in both
    // places.
    const int ct00 = detalle("A", {.concepto = "ct00", .mes = 2, .abono = 40000, .pago = "2026-02-01"});
    const int marzo = detalle("A", {.mes = 3, .abono = 100000});
    const int abril = detalle("A", {.mes = 4, .abono = 60000});
    const int mayo = detalle("A", {.mes = 5, .abono = 100000});
    const int junio = detalle("A", {.mes = 6, .abono = 100000});
    const int julio = detalle("A", {.mes = 7, .abono = 100000});
    // August is wholly exempt and its receipt carries a movement of 0; September is exempt too but
    // its receipt's movement is not 0.
    const int agosto = detalle("A", {.mes = 8, .total = 100000, .hermano = 100000});
    const int septiembre = detalle("A", {.mes = 9, .total = 100000, .hermano = 100000});
    // October was paid over its net amount.
    detalle("A", {.mes = 10, .abono = 130000});
    boleta(501, {{ct00, 40000}, {marzo, 100000}});
    // The receipt is valid but pays just 60000 of April's fee, so April's mark stays empty while
    // its amount column shows 60000.
    boleta(503, {{abril, 60000}});
    // Receipts in state nula or devo give no folio: May and June are paid in full and still come
    // out empty.
    boleta(504, {{mayo, 100000}}, "nula");
    boleta(505, {{junio, 100000}}, "devo");
    // July is settled by two halves of 50000; the mark is the later folio, 510, not 506.
    boleta(506, {{julio, 50000}});
    boleta(510, {{julio, 50000}});
    // Both months owe nothing after the exemption of 100000. August shows 507 because its movement
    // is 0, while the movement of 5 leaves September empty.
    boleta(507, {{agosto, 0}});
    boleta(508, {{septiembre, 5}});
    // A paid enrolment fee with no valid receipt keeps its mark.
    alumno("B", "Bravo");
    const int ct00b = detalle("B", {.concepto = "ct00", .mes = 2, .abono = 100000, .pago = "2026-02-01"});
    boleta(520, {{ct00b, 100000}}, "nula");

    const ResultadoPagosCurso r = CreaInformePagosXCurso(opciones(), cn);
    EXPECT_EQ(r.alumnos, 2);
    // ct00 | marzo .. diciembre
    EXPECT_EQ(marcas("A"), QStringList({"501", "501", "", "", "", "510", "507", "", "", "", ""}));
    // The mark kept is 000000: the fee has a payment date and a credit, but its one receipt, 520,
    // is void.
    EXPECT_EQ(marcas("B"), QStringList({"000000", "", "", "", "", "", "", "", "", "", ""}));
    // October's credit of 130000 is shown as 100000, the net fee. November has no detail, so its
    // amount and exemption are NULL while noviembre_otros is 0.
    EXPECT_EQ(fila("A", {"ct00_abonado", "ct00_exencion", "ct00_otros", "abril", "agosto_exen", "octubre",
                         "noviembre", "noviembre_exen", "noviembre_otros"}),
              "40000|0|0|60000|100000|100000|-|-|0");
    EXPECT_EQ(fila("A", {"alumno", "num_gra", "let_cur", "cod_ens", "colegio", "Beca", "agno", "tercio"}),
              "Alba Rojas Ana|1|A|110|QRA001|0.00|2026|NO");
}

// Of a month's receipts, a movement of 0 goes before any other, then the latest folio, whatever the
// folios' size or sign.
TEST_F(PagosPorCursoTest, ElFolioDeCadaMesSigueElOrdenDeSusBoletas)
{
    alumno("O", "Orden");
    const int marzo = detalle("O", {.mes = 3, .abono = 100000});
    const int abril = detalle("O", {.mes = 4, .abono = 100000});
    const int mayo = detalle("O", {.mes = 5, .abono = 100000});
    // The higher folio is seeded first and still loses: 700 carries the movement of 0 and 900
    // carries 100000.
    boleta(900, {{marzo, 100000}});
    boleta(700, {{marzo, 0}});
    // With equal movements the folios compare as signed numbers, so 3 beats -5; comparing them by
    // size without the sign would pick -5.
    boleta(-5, {{abril, 50000}});
    boleta(3, {{abril, 50000}});
    // 2147483647 is the largest signed 32-bit integer, so an ordering key that adds to or scales
    // the folio in 32 bits would overflow here.
    boleta(2147483000, {{mayo, 50000}});
    boleta(2147483647, {{mayo, 50000}});
    CreaInformePagosXCurso(opciones(), cn);
    EXPECT_EQ(marcas("O"), QStringList({"", "700", "3", "2147483647", "", "", "", "", "", "", ""}));
}

// The month of withdrawal itself counts. One receipt, 600, pays March to August, and with a
// withdrawal on 20 June the marks run from March to June; July and August stay empty although they
// are paid.
TEST_F(PagosPorCursoTest, UnRetiradoMuestraFoliosHastaElMesDelRetiro)
{
    alumno("R", "Retirado", {.retiro = "2026-06-20"});
    std::vector<std::pair<int, qint64>> pagos;
    for (int mes = 3; mes <= 8; ++mes)
        pagos.push_back({detalle("R", {.mes = mes, .abono = 100000}), 100000});
    boleta(600, pagos);
    CreaInformePagosXCurso(opciones(), cn);
    EXPECT_EQ(marcas("R"), QStringList({"", "600", "600", "600", "600", "", "", "", "", "", ""}));
}

TEST_F(PagosPorCursoTest, LaBecaCompletaDejaEnCeroLaExencionQueNoEsElArancel)
{
    // Full scholarship, shown as 100.00. March's exemption equals the gross fee of 100000 and
    // stands; April's 50000 does not match it and is written as 0.
    alumno("C", "Completa", {.beca = "1"});
    detalle("C", {.mes = 3, .beca = 100000});
    detalle("C", {.mes = 4, .beca = 50000});
    // Exemptions that add up to the gross fee stand.
    detalle("C", {.mes = 5, .beca = 50000, .hermano = 50000});
    // So does one equal to the gross fee of another detail of the month.
    detalle("C", {.mes = 6, .beca = 30000});
    // Without this second detail June's 30000 would match no gross fee and would be zeroed as
    // April's is.
    detalle("C", {.concepto = "tall", .mes = 6, .total = 30000});
    // The control case: a half scholarship, shown as 50.00, keeps the same exemption of 50000 that
    // is zeroed for the full one.
    alumno("M", "Media", {.mbeca = "1"});
    detalle("M", {.mes = 4, .beca = 50000});
    CreaInformePagosXCurso(opciones(), cn);
    EXPECT_EQ(fila("C", {"Beca", "marzo_exen", "abril_exen", "mayo_exen", "junio_exen", "julio_exen"}),
              "100.00|100000|0|100000|30000|-");
    EXPECT_EQ(fila("M", {"Beca", "abril_exen"}), "50.00|50000");
}

// Each student below has the rows its course places and enrolment-fee details give (one row for
// each pair); the build keeps one.
TEST_F(PagosPorCursoTest, UnaFilaPorAlumno)
{
    const Matricula primero{.fecMat = "2026-01-10", .numGra = 1, .letCur = "A"};
    const Matricula despues{.fecMat = "2026-05-02", .numGra = 1, .letCur = "B"};
    // The run doubles as the student's name, and the first entry of cursos is the enrolment that
    // alumno() creates; the rest are added afterwards.
    struct Caso {
        const char* run;
        std::vector<Matricula> cursos;
        std::vector<const char*> pagosCt00;  // one enrolment-fee detail per entry: its payment date
        const char* queda;                   // "letter ct00_fech_pago"
    };
    // The date 0000-00-00 stands for an unpaid fee. E4 has two places and two fees, hence four
    // rows, and the one kept has both the latest enrolment and the paid fee. E7 has two paid fees,
    // and the row dated 2026-01-09 stays.
    const Caso casos[] = {
        // Enrolled twice: the latest enrolment, paid or not.
        {"E1", {primero, despues}, {"2026-01-10"}, "B 2026-01-10"},
        {"E2", {primero, despues}, {"0000-00-00"}, "B 0000-00-00"},
        // Two rows in one course: the paid fee goes before the unpaid one, whatever the dates.
        {"E3", {primero}, {"2026-01-10", "0000-00-00"}, "A 2026-01-10"},
        {"E4", {primero, despues}, {"0000-00-00", "2026-01-12"}, "B 2026-01-12"},
        // Rows the old cycles all deleted: one stays.
        {"E5", {primero}, {"0000-00-00", "0000-00-00"}, "A 0000-00-00"},
        {"E6", {primero, primero}, {"2026-01-10"}, "A 2026-01-10"},
        {"E7", {primero}, {"2026-01-09", "2026-01-10"}, "A 2026-01-09"},
    };
    for (const Caso& c : casos) {
        alumno(c.run, c.run, c.cursos.front());
        for (size_t i = 1; i < c.cursos.size(); ++i) {
            // A second enrolment on the same date is an exact copy of the stored row, so nothing
            // in the two places can tell them apart. E6 is the case that takes this path.
            if (c.cursos[i].fecMat == c.cursos.front().fecMat)
                cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam) "
                           "SELECT ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam FROM alu_x_cur WHERE ci_alu = ?",
                           {c.run});
            else
                curso(c.run, c.cursos[i]);
        }
        // Counts down from 2, so a student's two enrolment-fee details fall in months 2 and 1
        // instead of sharing one.
        int mes = 2;
        for (const char* pago : c.pagosCt00)
            detalle(c.run, {.concepto = "ct00", .mes = mes--, .abono = 0, .pago = pago});
    }
    // Both courses are asked for; with 1 A alone the later places in 1 B would not compete for the
    // row.
    const ResultadoPagosCurso r = CreaInformePagosXCurso(opciones(TipoPagosCurso::Colegio, {{"1", "A"}, {"1", "B"}}), cn);
    EXPECT_EQ(r.alumnos, std::size(casos));
    // Counts students with repeated rows, not rows dropped: the seven cases drop nine rows, three
    // of them from E4, and the figure is still seven.
    EXPECT_EQ(r.repetidos, std::size(casos));
    for (const Caso& c : casos) {
        EXPECT_EQ(fila(c.run, {"COUNT(*)"}), "1") << c.run;
        EXPECT_EQ(fila(c.run, {"CONCAT(let_cur, ' ', ct00_fech_pago)"}), c.queda) << c.run;
    }
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM temp_dupli").toInt(), std::size(casos));
}

// The pre-kinder company's own six-character code under the school's registry number gives every
// student a second, empty row; the one with the fees stays.
TEST_F(PagosPorCursoTest, ConDosCodigosDelColegioQuedaLaFilaConSusCuotas)
{
    cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd) VALUES ('PKA001', 'Brisa Jardín', '1111-1')");
    alumno("A", "Alba");
    detalle("A", {.concepto = "ct00", .mes = 2, .total = 150000, .abono = 150000, .pago = "2026-01-05"});
    detalle("A", {.mes = 3, .abono = 100000});
    const ResultadoPagosCurso r = CreaInformePagosXCurso(opciones(), cn);
    // The second code doubles the row but not the student, so the count of students is taken after
    // the repeats are gone.
    EXPECT_EQ(r.alumnos, 1);
    EXPECT_EQ(r.repetidos, 1);
    EXPECT_EQ(fila("A", {"colegio", "ct00_abonado", "marzo"}), "QRA001|150000|100000");
}

TEST_F(PagosPorCursoTest, LosInformesMineducSoloBecadosYSinElAnexo)
{
    // One student per way of qualifying: S by half scholarship, L by tercio at 25 percent, and N
    // by neither.
    alumno("S", "Socio", {.mbeca = "1"});
    alumno("L", "Libre", {.tercio = "SI", .tercioPor = 25});
    alumno("N", "Nada");
    for (const char* run : {"S", "L", "N"}) {
        detalle(run, {.mes = 3, .abono = 100000});
        // April is charged under the annex's longer code, so the April column tells whether the
        // annex was counted.
        detalle(run, {.mes = 4, .abono = 100000, .colegio = "QRA001NQX"});
    }
    CreaInformePagosXCurso(opciones(TipoPagosCurso::Finanzas), cn);
    EXPECT_EQ(filas(), 3);
    EXPECT_EQ(fila("L", {"Beca", "tercio", "colegio", "marzo", "abril"}), "25.00|SI|QRA001|100000|100000");
    // Both ministry types build the same two rows, S and L. The split by tercio comes later, from
    // the selection that ReportesPagosCurso attaches to the reports. These builds also show that a
    // new one replaces the three rows left by the previous one.
    for (TipoPagosCurso t : {TipoPagosCurso::MineducSocioEconomica, TipoPagosCurso::MineducLibreDisposicion}) {
        CreaInformePagosXCurso(opciones(t), cn);
        EXPECT_EQ(filas(), 2);
        EXPECT_EQ(fila("N", {"run_alu"}), "");
        EXPECT_EQ(fila("S", {"Beca", "tercio", "marzo", "abril"}), "50.00|NO|100000|-");
        EXPECT_EQ(fila("L", {"Beca", "tercio", "marzo", "abril"}), "25.00|SI|100000|-");
    }
}

TEST_F(PagosPorCursoTest, CadaConexionLeeLaSuya)
{
    alumno("A", "Alba");
    alumno("B", "Bravo", {.letCur = "B"});
    // The two builds use the same table name on separate connections; a shared table would leave
    // the second build's course in both.
    auto otra = db.openAnother();
    CreaInformePagosXCurso(opciones(TipoPagosCurso::Colegio, {{"1", "A"}}), cn);
    CreaInformePagosXCurso(opciones(TipoPagosCurso::Colegio, {{"1", "B"}}), *otra);
    EXPECT_EQ(fila("A", {"run_alu"}), "A");
    EXPECT_EQ(fila("B", {"run_alu"}), "");
    EXPECT_EQ(fila("B", {"run_alu"}, otra.get()), "B");
    EXPECT_EQ(fila("A", {"run_alu"}, otra.get()), "");
    // Nobody else sees either.
    auto tercera = db.openAnother();
    EXPECT_THROW(filas(tercera.get()), platform::DbError);
}

// The build sends as many statements for one student of one course as for many of several.
TEST_F(PagosPorCursoTest, LasMismasSentenciasCualquieraSeaElTamano)
{
    alumno("A", "Alba");
    for (int i = 0; i < 12; ++i) {
        const QString run = QStringLiteral("B%1").arg(i);
        // Odd numbers go to 1 B and even ones to 2 A, six students each, which with A in 1 A makes
        // the 13 expected below.
        alumno(run, run, {.numGra = i % 2 ? 1 : 2, .letCur = i % 2 ? "B" : "A"});
        // The step of 20 per student exceeds the highest month, 12, so folios do not collide:
        // student 0 uses 7003 to 7012 and student 1 uses 7023 to 7032.
        for (int mes = 3; mes <= 12; ++mes)
            boleta(7000 + i * 20 + mes, {{detalle(run, {.mes = mes, .abono = 100000}), 100000}});
    }
    // The builds run on their own connection because the counter is per session; the seeding above
    // is not counted.
    auto otra = db.openAnother();
    const auto sentencias = [&] {
        return otra->query("SHOW SESSION STATUS LIKE 'Questions'").at(0, 1).toLongLong();
    };
    const qint64 antes = sentencias();
    CreaInformePagosXCurso(opciones(), *otra);
    const qint64 medio = sentencias();
    EXPECT_EQ(CreaInformePagosXCurso(opciones(TipoPagosCurso::Colegio, {{"1", "A"}, {"1", "B"}, {"2", "A"}}), *otra).alumnos,
              13);
    // Reading the counter is itself a counted statement, but each difference includes exactly one
    // such reading, so the two remain comparable.
    EXPECT_EQ(sentencias() - medio, medio - antes);
}

TEST_F(PagosPorCursoTest, UnaSentenciaQueFallaNoDejaLaTablaAMedias)
{
    alumno("A", "Alba");
    // A good build comes first, so the test also shows that its row does not survive the failed
    // one.
    CreaInformePagosXCurso(opciones(), cn);
    ASSERT_EQ(filas(), 1);
    // Takes the receipts' movements away, so the next build fails after it has started; the last
    // progress message shows which step it had reached.
    cn.execute("RENAME TABLE fnza_movimientos_mensualidad TO fnza_movimientos_fuera");
    std::vector<QString> pasos;
    EXPECT_THROW(CreaInformePagosXCurso(opciones(), cn, [&](const QString& p) { pasos.push_back(p); }),
                 platform::DbError);
    EXPECT_EQ(pasos.back(), "Creando Base del Reporte, espere un momento.");
    // The table is gone, not empty: a report run after the failure gets an error instead of the
    // earlier figures or a partial set.
    EXPECT_THROW(filas(), platform::DbError);
}

TEST_F(PagosPorCursoTest, SinCodigoNiCursosLaTablaQuedaVacia)
{
    alumno("A", "Alba");
    EXPECT_EQ(catalogs::CodigoEnsenanza("Enseñanza Básica", cn), "110");
    EXPECT_EQ(catalogs::CodigoEnsenanza("Educación de Adultos", cn), "");
    OpcionesPagosCurso o = opciones();
    // An unknown teaching name gives an empty code, as checked above, so this is the state that
    // such a name leaves the options in. The build accepts it and finds no students.
    o.codEns.clear();
    EXPECT_EQ(CreaInformePagosXCurso(o, cn).alumnos, 0);
    o.cursos.clear();
    EXPECT_EQ(CreaInformePagosXCurso(o, cn).alumnos, 0);
    // Unlike after a failed build, the table exists here and can be queried.
    EXPECT_EQ(filas(), 0);
    // The comparison is of vectors, so the order by grade and then letter is part of what is
    // checked.
    EXPECT_EQ(CursosModalidad("110", 2026, cn), (std::vector<CursoPagos>{{"1", "A"}, {"1", "B"}, {"2", "A"}}));
    EXPECT_TRUE(CursosModalidad("996", 2026, cn).empty());
}

TEST(ReportesPagosCurso, PlantillasTitulosYSeleccionPorTipo)
{
    struct Caso {
        TipoPagosCurso tipo;
        bool anexo;
        QStringList plantillas;
        // Empty when the report takes students whatever their tercio, as the school's and
        // finance's types do; the ministry's two types ask for NO and SI.
        std::optional<QString> tercio;
    };
    const Caso casos[] = {
        {TipoPagosCurso::MineducSocioEconomica, false, {"pagos_por_curso2.rpt", "pagos_por_curso.rpt"}, "NO"},
        {TipoPagosCurso::MineducLibreDisposicion, true,
         {"pagos_por_curso2.rpt", "pagos_por_curso.rpt", "pagos_por_curso_cuotainicial.rpt"}, "SI"},
        {TipoPagosCurso::Colegio, false, {"pagos_por_curso2.rpt", "pagos_por_curso.rpt"}, std::nullopt},
        {TipoPagosCurso::Finanzas, true,
         {"pagos_por_curso_fnza2.rpt", "pagos_por_curso_fnza.rpt", "pagos_por_curso_cuotainicial.rpt"}, std::nullopt},
    };
    for (const Caso& c : casos) {
        OpcionesPagosCurso o;
        o.tipo = c.tipo;
        o.codEns = "310";
        o.anexoCuotaInicial = c.anexo;
        // The order of the result matters: August to December comes first, March to July second,
        // and the initial-fee annex last when it is requested. The title checks below index by
        // that order.
        const std::vector<ReportePagosCurso> r = ReportesPagosCurso(o, "2026");
        QStringList plantillas;
        for (const ReportePagosCurso& x : r) {
            plantillas << x.plantilla;
            EXPECT_EQ(x.codEns, "310");
            EXPECT_EQ(x.tercio, c.tercio);
        }
        EXPECT_EQ(plantillas, c.plantillas);
        EXPECT_EQ(r[0].titulo, "CARTOLA DE PAGOS POR CURSO ANUAL (AGOSTO - DICIEMBRE) 2026");
        EXPECT_EQ(r[1].titulo, "CARTOLA DE PAGOS POR CURSO ANUAL (MARZO - JULIO) 2026");
        EXPECT_EQ(r[1].formula1, "anno_inf='REGISTRO DE PAGOS MENSUALES AÑO 2026'");
        if (c.anexo) {
            EXPECT_EQ(r[2].titulo, "CARTOLA DE CUOTAS INICIALES 2026");
            EXPECT_EQ(r[2].formula1, "tit_anno_inf='REGISTRO DE CUOTAS INICIALES AÑO 2026'");
        }
    }
}

// The demo campus's payments-by-course year, as a user prints it.
TEST(DemoCampus, PagosPorCursoDeLosCursosP)
{
    test::TestDatabase db;
    db.loadDemoData();
    platform::Connection& cn = db.connection();
    OpcionesPagosCurso o;
    o.agno = 2026;
    o.codEns = catalogs::CodigoEnsenanza(QStringLiteral("ENSEÑANZA BÁSICA"), cn);
    o.tipo = TipoPagosCurso::Finanzas;
    o.cursos = {{"6", "P"}, {"7", "P"}, {"8", "P"}};
    EXPECT_EQ(CreaInformePagosXCurso(o, cn).alumnos, 7);
    // CONCAT_WS skips NULL arguments, which would shift the later fields, so mayo_exen is replaced
    // by a dash when NULL. The fields are the grade, eleven marks and May's exemption.
    const auto fila = [&](const char* run) {
        const platform::RecordSet rs = cn.query(
            "SELECT CONCAT_WS('|', num_gra, ct00_boleta, marzo_cp, abril_cp, mayo_cp, junio_cp, julio_cp, agosto_cp, "
            "septiembre_cp, octubre_cp, noviembre_cp, diciembre_cp, COALESCE(mayo_exen, '-')) FROM informe_pagos_x_curso "
            "WHERE run_alu = ?",
            {QString::fromLatin1(run)});
        return rs.isEmpty() ? QString() : rs.at(0, 0).toString();
    };
    // Reads as grade 6, enrolment fee on 88602, March on 88601, April empty, May on 88603, June to
    // December empty, and a May exemption of 0.
    EXPECT_EQ(fila("25881001-5"), "6|88602|88601||88603||||||||0");
    EXPECT_EQ(fila("25881002-3"), "6|88604|88605|88606|88607|88608|88610|88610|||||0");
    EXPECT_EQ(fila("25881003-1"), "6|88612|88613|88613|88613||||||||60000");
    EXPECT_EQ(fila("25881004-K"), "7|88614|88615|88615||88617|||||||36000");
    EXPECT_EQ(fila("25881005-8"), "7|88618|88619|88619|88619|88619|||||||0");
    EXPECT_EQ(fila("25881006-6"), "8|88621|88622|88622|||||||||0");
    // Folios need not rise with the months: May and June carry 88623, below the 88624 of March and
    // April.
    EXPECT_EQ(fila("25881007-4"), "8|88624|88624|88624|88623|88623|88625|88625|88625|88625|||0");
    // The pre-kinder annex's fees count in the school's report, not in the Ministry's.
    o.codEns = catalogs::CodigoEnsenanza(QStringLiteral("PRE-KINDER"), cn);
    o.cursos = {{"1", "P"}};
    CreaInformePagosXCurso(o, cn);
    // No run is given because the course has a single student; the scalar is that student's row.
    EXPECT_EQ(cn.scalar("SELECT CONCAT_WS('|', colegio, marzo_cp, marzo) FROM informe_pagos_x_curso").toString(),
              "QRB001|88626|60000");
    o.tipo = TipoPagosCurso::MineducSocioEconomica;
    CreaInformePagosXCurso(o, cn);
    // The student still has a row, thanks to the half scholarship, but the annex's fees are left
    // out: the receipt mark is empty and March is NULL.
    EXPECT_EQ(cn.scalar("SELECT CONCAT_WS('|', Beca, tercio, ct00_boleta, COALESCE(marzo, '-')) FROM informe_pagos_x_curso")
                  .toString(),
              "50.00|NO||-");
}

}  // namespace
