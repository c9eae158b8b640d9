/*
 * Checks what the scholarship printouts hand to the report: the staged tables, the formulas and
 * the rows of the reception book and of the notice to families. The tests that stage a table write
 * it to a temporary folder and read it back through leeTabla(), where a NULL cell stays distinct
 * from an empty one. Staged rows have 19 columns, and those a printout does not fill must be NULL.
 * The last tests use a database for the list of holders, which comes from LeeBecasAsignadas, and
 * for the log of each printing.
 */
#include "finance/scholarships/impresiones_becas.h"

#include "finance/finanzas_fixture.h"
#include "platform/scratch_db.h"
#include "testkit/cuenta_sentencias.h"
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// A staged table read back, in the order it was written; NULL cells as "<null>".
std::vector<QStringList> leeTabla(const QString& ruta, const QString& tabla)
{
    platform::ScratchDb db(ruta);
    // The table name is put into the text because a name cannot be bound as a parameter. The order
    // by rowid gives the rows back as they were written.
    const platform::Rows filas = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla));
    std::vector<QStringList> texto;
    for (const QVariantList& f : filas.rows) {
        QStringList celdas;
        for (const QVariant& v : f)
            celdas << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        texto.push_back(celdas);
    }
    return texto;
}

// The NULL cells expected from column `desde` to column `hasta`, both included and counted from 1:
// nulos(6, 19) gives 14 of them, which complete five filled cells to 19.
QStringList nulos(int desde, int hasta)
{
    QStringList n;
    for (int c = desde; c <= hasta; ++c)
        n << QStringLiteral("<null>");
    return n;
}

TEST(ImpresionesBecas, ElListadoGuardaElNombreSiempreYLosCerosComoNulos)
{
    // The second row has "0" as its name and the third an empty one: they show that the first
    // column is kept as text while the rule for zeros works on the others.
    HojaListado hoja;
    hoja.cabecera = QStringList{"Nombre Alumno", "Rut", "Pnt. notas", "Pnt. Socioeconomico", "Beca"};
    hoja.filas = {
        {"O'HIGGINS RIQUELME BERNARDO", "12345678-9", "45", "0", ""},
        {"0", "0-K", "0", "27.5", "100%"},
        {"", "", "", "", "50%"},
    };
    QTemporaryDir dir;
    const QString ruta = dir.filePath("KalTemp.mdb");
    const PedidoInformeBecas p = PreparaListado(ruta, hoja, {.agno = 2025}, {});
    EXPECT_EQ(p.titulo, "Listado de Preasignacion de Beca 2025");
    EXPECT_EQ(p.plantilla, "\\rpt\\listabeca1.rpt");

    const auto cabecera = leeTabla(ruta, "becas2");
    ASSERT_EQ(cabecera.size(), 1u);
    // The titles go into a table of their own, becas2, as a single row with the same 19 columns as
    // the listing.
    EXPECT_EQ(cabecera[0], hoja.cabecera + nulos(6, 19));

    const auto filas = leeTabla(ruta, "becas1");
    ASSERT_EQ(filas.size(), 3u);
    // The apostrophe stays; a zero score and an empty share are no value; the name is text even
    // when it reads as a number or is empty.
    EXPECT_EQ(filas[0].mid(0, 5), (QStringList{"O'HIGGINS RIQUELME BERNARDO", "12345678-9", "45", "<null>", "<null>"}));
    // The RUT "0-K" is stored as NULL just like the score "0", whereas "12345678-9" above stays
    // whole. The name "0" is kept, as the rule does not reach the first column.
    EXPECT_EQ(filas[1].mid(0, 5), (QStringList{"0", "<null>", "<null>", "27.5", "100%"}));
    EXPECT_EQ(filas[2].mid(0, 5), (QStringList{"", "<null>", "<null>", "<null>", "50%"}));
    for (const QStringList& f : filas)
        EXPECT_EQ(f.mid(5), nulos(6, 19));
}

// An empty listing still stages its row of titles, and no filler row appears in becas1.
TEST(ImpresionesBecas, UnListadoSinFilasGuardaSoloLaCabecera)
{
    HojaListado hoja;
    hoja.cabecera = QStringList{"Nombre Alumno", "Rut", "Pnt. notas", "Pnt. Socioeconomico", "Beca"};
    QTemporaryDir dir;
    PreparaListado(dir.filePath("KalTemp.mdb"), hoja, {.agno = 2025}, {});
    EXPECT_EQ(leeTabla(dir.filePath("KalTemp.mdb"), "becas2").size(), 1u);
    EXPECT_TRUE(leeTabla(dir.filePath("KalTemp.mdb"), "becas1").empty());
}

// The ten formulas have fixed places: three for the school, the title, three counts and three
// extra lines. The checks go by position, so an entry added or dropped would shift the rest.
TEST(ImpresionesBecas, LasFormulasDelListadoDicenLosFiltrosOElCurso)
{
    const common::DatosEstablecimiento colegio{"Colegio O'Brien", "Los Aromos 1", "Ñuñoa"};
    OpcionesListado o;
    o.agno = 2025;
    o.media = "3";
    o.niuna = "7";
    o.completa = "2";
    o.grado = "3";
    o.letra = "A";
    o.nivel = "Enseñanza Básica";

    // Without porCurso the extra lines name the type and the filter; with it they name the course
    // and level instead, and the filter no longer shows: the last case asks for SinBeca and no
    // line says so.
    struct Caso {
        bool porCurso, socio;
        OpcionesListado::Filtro filtro;
        QString extra1, extra2, extra3;
    } casos[] = {
        {false, true, OpcionesListado::Todos, "LineaExtra1 = 'Tipo de Becas : Socioeconómica'", "LineaExtra2 = ''",
         "LineaExtra3 = ''"},
        {false, false, OpcionesListado::ConBeca, "LineaExtra1 = 'Tipo de Becas : Excelencia Académica'",
         "LineaExtra2 = 'Alumnos Becados'", "LineaExtra3 = ''"},
        {false, false, OpcionesListado::SinBeca, "LineaExtra1 = 'Tipo de Becas : Excelencia Académica'",
         "LineaExtra2 = 'Alumnos sin Becas'", "LineaExtra3 = ''"},
        {true, false, OpcionesListado::SinBeca, "LineaExtra1 = 'Becados Por curso'", "LineaExtra2 = 'Curso : 3 A'",
         "LineaExtra3 = 'Nivel : Enseñanza Básica'"},
    };
    for (const Caso& c : casos) {
        o.porCurso = c.porCurso;
        o.socioeconomica = c.socio;
        o.filtro = c.filtro;
        const QStringList f = FormulasListado(o, colegio);
        ASSERT_EQ(f.size(), 10);
        EXPECT_EQ(f[0], "Nombrecolegio = 'Colegio O'Brien'");
        EXPECT_EQ(f[2], "ComunaColegio = 'Ñuñoa'");
        // The formula's title has a blank after the year, which the title returned by
        // PreparaListado does not have.
        EXPECT_EQ(f[3], "Titulo = 'Listado de Preasignacion de Beca 2025 '");
        EXPECT_EQ(f.mid(4, 3), (QStringList{"Media = '3'", "Niuna = '7'", "Completa = '2'"}));
        EXPECT_EQ(f.mid(7), (QStringList{c.extra1, c.extra2, c.extra3})) << c.porCurso << c.socio;
    }
    // No school row: its three slots stay empty.
    EXPECT_EQ(FormulasListado(o, {}).mid(0, 3), (QStringList{"", "", ""}));
}

TEST(ImpresionesBecas, ElLibroCompletaLaPaginaYAgregaOtra)
{
    // The book goes in pages of 26 lines: the page under way is completed and one more is added,
    // (n / 26 + 1) * 26 + 26 with whole division. 10 holders give 26 + 26 = 52 lines. 26 give 52 +
    // 26 = 78, since a page exactly full also opens the next one.
    struct Caso {
        int titulares, lineas;
    } casos[] = {{10, 52}, {26, 78}, {27, 78}, {1, 52}, {52, 104}};
    for (const Caso& c : casos) {
        std::vector<BecaAsignada> becas(static_cast<size_t>(c.titulares));
        // The fields are, in order, the RUN, the name, the present course, the course of the
        // scholarship, the type, the year and the share.
        for (int i = 0; i < c.titulares; ++i)
            becas[static_cast<size_t>(i)] = {QString("R%1").arg(i), QString("ALUMNO %1").arg(i), "3 A EB", "2 A EB",
                                              "Socioeconómica", 2025, 50};
        const auto filas = FilasLibroRecepcion(becas);
        ASSERT_EQ(static_cast<int>(filas.size()), c.lineas) << c.titulares;
        // Lines are numbered from 0001 in four digits, and the numbering runs on through the blank
        // lines to the last one.
        EXPECT_EQ(filas.front()[4].toString(), "0001");
        EXPECT_EQ(filas.back()[4].toString(), QString("%1").arg(c.lineas, 4, 10, QLatin1Char('0')));
        const QVariantList& ultimoTitular = filas[static_cast<size_t>(c.titulares - 1)];
        // The row has an order of its own: name, course, type, share, line number and, after that
        // number, the course of the scholarship.
        EXPECT_EQ(ultimoTitular.mid(0, 6),
                  (QVariantList{QString("ALUMNO %1").arg(c.titulares - 1), "3 A EB", "Socioeconómica", "50%",
                                QString("%1").arg(c.titulares, 4, 10, QLatin1Char('0')), "2 A EB"}));
        // The first line past the holders has its number, and its other cells hold a blank and not
        // NULL; just the columns from 6 on are NULL. With 10 holders this is index 10, numbered
        // 0011.
        const QVariantList& vacia = filas[static_cast<size_t>(c.titulares)];
        EXPECT_EQ(vacia.mid(0, 6), (QVariantList{" ", " ", " ", " ", QString("%1").arg(c.titulares + 1, 4, 10, QLatin1Char('0')),
                                                  " "}));
        for (const QVariantList& f : filas) {
            ASSERT_EQ(f.size(), 19);
            for (int col = 6; col < 19; ++col)
                EXPECT_TRUE(f[col].isNull());
        }
    }
    // With no holders there are no lines at all, not even the blank pages that a single holder
    // would bring.
    EXPECT_TRUE(FilasLibroRecepcion({}).empty());
}

TEST(ImpresionesBecas, LaComunicacionDiceLaBecaYElDiaDePresentacion)
{
    // The day goes without a leading zero, and the month is the Spanish name with a capital.
    EXPECT_EQ(TextoPresentacion(QDate(2025, 3, 5)), "el día 5 de Marzo de 2025");
    EXPECT_EQ(TextoPresentacion(QDate(2026, 12, 24)), "el día 24 de Diciembre de 2026");
    const std::vector<BecaAsignada> becas{
        {"R1", "O'BRIEN SOTO ANA", "3 A EB", "", "Socioeconómica", 2025, 50},
        {"R2", "PEREZ LUNA JUAN", " ", "", "Libre Disponibilidad", 2025, 100},
    };
    const auto filas = FilasComunicado(becas, QDate(2025, 3, 5));
    ASSERT_EQ(filas.size(), 2u);
    // The share sets both the figure and the wording: 50 gives "50%" and "Media Beca", 100 gives
    // "100%" and "Beca Completa". The period ends in a comma that belongs to the text.
    EXPECT_EQ(filas[0].mid(0, 7), (QVariantList{"O'BRIEN SOTO ANA", "3 A EB", "Socioeconómica", "50%",
                                                "Marzo de 2025 hasta Diciembre de 2025,", "Media Beca",
                                                "el día 5 de Marzo de 2025"}));
    EXPECT_EQ(filas[1].mid(3, 3), (QVariantList{"100%", "Marzo de 2025 hasta Diciembre de 2025,", "Beca Completa"}));
    for (const QVariantList& f : filas)
        for (int col = 7; col < 19; ++col)
            EXPECT_TRUE(f[col].isNull());

    // Staged as they are, apostrophe and all.
    QTemporaryDir dir;
    EtapaDetalles(dir.filePath("KalTemp.mdb"), filas);
    // The notice has a table of its own, Detalles. Column 7 is the first one the rows leave
    // unfilled and must come back as NULL, not as empty text.
    const auto leidas = leeTabla(dir.filePath("KalTemp.mdb"), "Detalles");
    ASSERT_EQ(leidas.size(), 2u);
    EXPECT_EQ(leidas[0][0], "O'BRIEN SOTO ANA");
    EXPECT_EQ(leidas[0][7], "<null>");
}

// The year's applications of 2025 with the working year 2026: a full and a half scholarship with
// and without courses, one not granted, one of a student without an applicant record, one of
// another year.
class BecasAsignadasTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        // The short codes EB and EM are what the course texts end in, as in "8 A EB".
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, cod_des) VALUES ('110', 'Basica', 'EB'), "
                   "('310', 'Media', 'EM')");
        postulante("A1", "O'BRIEN", "SOTO", "ANA");
        postulante("A2", "PEREZ", "LUNA", "JUAN");
        postulante("A3", "ROJAS", "DIAZ", "LUIS");
        postulante("A5", "MORA", "VERA", "EVA");
        ficha("A1", 2025, 100, "Socioeconómica");
        ficha("A2", 2025, 50, "Libre Disponibilidad");
        ficha("A3", 2025, 0, "Socioeconómica");
        ficha("A4", 2025, 100, "Socioeconómica");  // no `postulantes` row
        postulante("A6", "TAPIA", "VERA", "IVAN");
        ficha("A6", 2024, 100, "Socioeconómica");
        // The type is stored cut to 20 characters, and the list must show it just as it is stored.
        ficha("A5", 2025, 50, "Socioeconómica Vulne");
        // A1: its course of the working year (and a changed one, left out), and of the year before.
        curso("A1", 2026, "310", 1, "B", "1111-11-11");
        // The real date in fec_cam marks a place the student has left; 1111-11-11 marks the one
        // still held. So the course of 2026 is "1 B EM", not "8 A EB".
        curso("A1", 2026, "110", 8, "A", "2026-04-01");
        curso("A1", 2025, "110", 8, "A", "1111-11-11");
        // A5: a course of the working year in a lower teaching type, none of the scholarship's.
        curso("A5", 2026, "110", 4, "C", "1111-11-11");
    }
    void postulante(const QString& ci, const QString& pat, const QString& mat, const QString& nom)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, ?, ?)",
                   {ci, pat, mat, nom});
    }
    void ficha(const QString& ci, int agno, int asignada, const QString& tipo)
    {
        cn.execute("INSERT INTO becas_fichas (ci_alumno, agno, asignada, becapostula) VALUES (?, ?, ?, ?)",
                   {ci, agno, asignada, tipo});
    }
    void curso(const QString& ci, int agno, const QString& ens, int grado, const QString& letra, const QString& cambio)
    {
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                   "VALUES (?, ?, ?, ?, ?, 'SI', ?)",
                   {ci, agno, ens, grado, letra, cambio});
    }
    // The holders of 2025 with 2026 as the working year, one text each. The first course is that
    // of the working year and the second that of the scholarship's year; a course that is missing
    // shows as a blank.
    QStringList lee(EleccionBeca e)
    {
        QStringList l;
        for (const BecaAsignada& b : LeeBecasAsignadas(2025, 2026, e, cn))
            l << QStringList{b.run, b.nombre, b.curso, b.cursoBeca, b.becapostula, QString::number(b.agno),
                             QString::number(b.asignada)}
                     .join('|');
        return l;
    }
};

// A3 has no share, A4 has no applicant record and A6 belongs to 2024, so just three of the six
// forms are listed. A2 has no course in either year and is still listed, at the head.
TEST_F(BecasAsignadasTest, LeeLosBecadosDelAnoConLaParteElegida)
{
    const QString a1 = "A1|O'BRIEN SOTO ANA|1 B EM|8 A EB|Socioeconómica|2025|100";
    const QString a2 = "A2|PEREZ LUNA JUAN| | |Libre Disponibilidad|2025|50";
    const QString a5 = "A5|MORA VERA EVA|4 C EB| |Socioeconómica Vulne|2025|50";
    // In course order: none first, then basic before secondary.
    EXPECT_EQ(lee(EleccionBeca::Todas), (QStringList{a2, a5, a1}));
    EXPECT_EQ(lee(EleccionBeca::Cien), QStringList{a1});
    EXPECT_EQ(lee(EleccionBeca::Cincuenta), (QStringList{a2, a5}));
    // A form with a share of 0, as A3 has, is not taken for a cancelled scholarship.
    EXPECT_TRUE(lee(EleccionBeca::Cancelada).isEmpty());
    // Both courses come with the rows: one statement whatever the holders.
    EXPECT_EQ(test::sentenciasDe([&] { LeeBecasAsignadas(2025, 2026, EleccionBeca::Todas, cn); }, &cn), 1);
}

// A printing concerns no single student, so its log row has an empty RUN_ALU and a share of 0. The
// two bars in a row show that it is empty text: CONCAT_WS would leave out a NULL and give just one
// bar.
TEST_F(BecasAsignadasTest, CadaImpresionDejaSuFilaEnLaBitacora)
{
    RegistraImpresion(2025, kAccionLibro, cn);
    RegistraImpresion(2025, kAccionComunicado, cn);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', LOGIN_USUARIO, NOMBRE_USUARIO, RUN_ALU, AGNO, ASIGNADO, ACCION) "
                    "ORDER BY id SEPARATOR ';') FROM becas_log"),
              "CAJA1|Cajera Muñoz||2025|0|IMPRIMIR LIBRO;CAJA1|Cajera Muñoz||2025|0|IMPRIMIR COMUNICADO");
}

}  // namespace
