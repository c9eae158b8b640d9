/*
 * Runs the printing, format and import code of the sheets against a test database. Each test
 * starts from the demo rows, calls one step or a few related ones, mostly after changing some rows
 * with plain SQL, and reads the tables back, because that is where much of the result ends up:
 * remark pieces in desaper_cab, rows in temp_pre_eval, format rows and item values, RUTs in
 * riesgo_social. What the calls return is checked beside it: report requests, item numbers, error
 * flags. Two tests also plant neighbouring sheets of another period or year, which must come
 * through untouched.
 */
#include "academic/sheets/formato_hoja.h"
#include "academic/sheets/impresion_hoja.h"
#include "academic/sheets/perfil_hoja.h"
#include "academic/sheets/riesgo_social.h"
#include "testkit/test_database.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

class ImpresionFormatoHojaTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test and db is constructed before this body runs,
    // so the demo rows are loaded again every time and a test may rewrite or delete them. The
    // counts and names expected below rest on these sets.
    ImpresionFormatoHojaTest() { db.loadDemoData({"common", "catalogs", "academic", "evaluaciones"}); }
    qint64 cuenta(const QString& sql, const platform::Params& v = {}) { return db.connection().scalar(sql, v).toLongLong(); }
    test::TestDatabase db;
};

TEST_F(ImpresionFormatoHojaTest, CoursePrintStoresEachRemarkAsOneLineCutIntoItsPieces)
{
    platform::Connection& cn = db.connection();
    // Once the CRLF has become one blank the text has 100 + 1 + 60 + 4 = 165 characters. Its
    // blanks fall at 101 and 162, outside the 129 to 145 stretch where a line may end, so the
    // first piece is cut flat at 145 and the second takes the other 20.
    const QString larga = QString(100, 'a') + QStringLiteral("\r\n") + QString(60, 'b') + QStringLiteral(" fin");
    // ob5 starts with a leftover, so the check below can tell a cleared piece from one that was
    // never written.
    cn.execute("UPDATE desaper_cab SET observaciones = ?, ob5 = 'viejo' WHERE folio_persoc = 1", {larga});
    // Another period's sheet keeps its remark and pieces.
    cn.execute("INSERT INTO desaper_cab (folio_persoc, periodo, ci_alu, cod_ens, num_gra, let_cur, agno, observaciones, ob1) "
               "VALUES (9, 2, '23456781-0', '110', 1, 'A', 2026, 'a\r\nb', 'otro')");
    PreparaTrozosDesarrollo({2026, "110", 1, "A", 1}, cn);
    const QString unida = QString(100, 'a') + QLatin1Char(' ') + QString(60, 'b') + QStringLiteral(" fin");
    EXPECT_EQ(cn.scalar("SELECT observaciones FROM desaper_cab WHERE folio_persoc = 1").toString(), unida);
    EXPECT_EQ(cn.scalar("SELECT ob1 FROM desaper_cab WHERE folio_persoc = 1").toString(), unida.left(145));
    EXPECT_EQ(cn.scalar("SELECT ob2 FROM desaper_cab WHERE folio_persoc = 1").toString(), unida.mid(145));
    EXPECT_EQ(cn.scalar("SELECT ob5 FROM desaper_cab WHERE folio_persoc = 1").toString(), "");
    EXPECT_EQ(cn.scalar("SELECT CONCAT(observaciones, '|', ob1) FROM desaper_cab WHERE folio_persoc = 9").toString(),
              "a\r\nb|otro");

    const CampusImpresion campus = *LeeCampusImpresion(cn);
    EXPECT_EQ(campus.codigo, "QRB001");
    // The print time is passed in instead of read from the clock, so the hour can be checked
    // exactly: 15:07 becomes 03:07 PM. The formula is looked up by position, so it has to stay
    // third in the list.
    const PedidoInforme p = InformeCursoDesarrollo({2026, "110", 1, "A", 1}, "Primer Semestre", campus, false, "",
                                                   QDateTime(QDate(2026, 5, 4), QTime(15, 7)));
    EXPECT_EQ(p.plantilla, "informe_desaper110");
    EXPECT_EQ(p.formulas[2].second, "hora = '03:07 PM'");
    EXPECT_TRUE(p.seleccion.endsWith(" and {desaper_cab.periodo}=1 "));
}

TEST_F(ImpresionFormatoHojaTest, PreSchoolWorkTableHoldsTheCourseOnlyWithNamesAgesAndLines)
{
    platform::Connection& cn = db.connection();
    // A student without a maternal surname (NULL) still gets a name; the age counts on PerEscIni.
    cn.execute("ALTER TABLE postulantes MODIFY ape_mat_alu VARCHAR(50) NULL");
    cn.execute("UPDATE postulantes SET ape_mat_alu = NULL, fec_nacalu = '2020-03-02' WHERE ci_alu = '24330101-4'");
    cn.execute("UPDATE preeval_cab SET observaciones = ? WHERE folio_persoc = 1", {QString(200, 'x')});
    const auto r = PreparaImpresionPreescolar({2026, "010", 1, "B", 1}, "Primer Semestre", "Normal", cn);
    // ASSERT and not EXPECT, because std::get below throws when the variant holds the other type.
    ASSERT_TRUE(std::holds_alternative<PedidoInforme>(r));
    EXPECT_EQ(std::get<PedidoInforme>(r).plantilla, "informe_pre_basica_sub_222");
    // Every valued item of a scale code: the empty PM 2 has no row.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM temp_pre_eval"), 10);
    const platform::RecordSet fila = cn.query(
        "SELECT alumno, edad_ingreso, profesor, ob1, ob2, item, titem FROM temp_pre_eval WHERE t_item = 'IA' AND n_item = 1");
    ASSERT_EQ(fila.recordCount(), 1);
    // Two blanks in a row: the separators on both sides of the missing maternal surname stay.
    EXPECT_EQ(fila.field(0).toString(), "CORNEJO  AGUSTINA PAZ");
    EXPECT_EQ(fila.field(1).toInt(), 6);  // born on the very day six years before
    EXPECT_EQ(fila.field(2).toString(), "SOTO CONTRERAS JUAN PABLO");
    // The 200 letters hold no blank to cut at, so 145 go to ob1 and the remaining 55 to ob2.
    EXPECT_EQ(fila.field(3).toString().size(), 145);
    EXPECT_EQ(fila.field(4).toString().size(), 55);
    EXPECT_EQ(fila.field(5).toString(), "DESARROLLO PERSONAL Y SOCIAL");
    // Without the year's start the print says so and builds nothing.
    cn.execute("DELETE FROM cfg WHERE param = 'PerEscIni'");
    EXPECT_TRUE(std::holds_alternative<platform::MessageRequest>(
        PreparaImpresionPreescolar({2026, "010", 1, "B", 1}, "Primer Semestre", "Normal", cn)));
}

TEST_F(ImpresionFormatoHojaTest, SwitchingAnItemOffPurgesItsValuesFromTheLevelAndYearOnly)
{
    platform::Connection& cn = db.connection();
    // Another letter and period of the level and year, and another year.
    cn.execute("INSERT INTO desaper_cab (folio_persoc, periodo, estado, ci_alu, cod_ens, num_gra, let_cur, agno) VALUES "
               "(7, 2, 'C', '23456783-7', '110', 1, 'B', 2026), (8, 1, 'A', '23456783-7', '110', 1, 'A', 2025)");
    cn.execute("INSERT INTO desaper_item_deta (folio_persoc, t_item, n_item, valor) VALUES "
               "(7, 'FE', 2, 'L'), (8, 'FE', 2, 'L'), (7, 'FE', 1, 'L')");
    const NivelFormato nivel{"110", 1, 2026};
    std::map<QString, std::vector<FilaItemFormato>> tabs;
    tabs["FE"] = LeeFormato(data::Familia::Desarrollo, nivel, "FE", cn);
    ASSERT_EQ(tabs["FE"].size(), 3u);
    EXPECT_TRUE(tabs["FE"][1].guardado);
    // Index 1 of the listing is item 2. An item with guardado true and marcado false is one the
    // save has to remove.
    tabs["FE"][1].marcado = false;  // FE 2 out
    GuardaFormato(data::Familia::Desarrollo, nivel, tabs, cn);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM desaper_formato_inf_agno WHERE cod_ens = '110' AND num_gra = 1 AND agno = 2026 "
                     "AND t_item = 'FE' AND n_item = 2"),
              0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM desaper_item_deta WHERE t_item = 'FE' AND n_item = 2"), 1);  // 2025's
    // Folio 7 has another letter and period but the same level and year, so it loses FE 2. Its FE
    // 1 value stays, since that item is still marked.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM desaper_item_deta WHERE folio_persoc = 7"), 1);
    // GuardaFormato writes back into the tabs it receives: guardado follows the table after the
    // save, which lets the same listing be saved again without reading it anew.
    EXPECT_FALSE(tabs["FE"][1].guardado);
    // Back on, saved again within the same listing: the format row returns, the values do not.
    tabs["FE"][1].marcado = true;
    GuardaFormato(data::Familia::Desarrollo, nivel, tabs, cn);
    EXPECT_EQ(LeeFormato(data::Familia::Desarrollo, nivel, "FE", cn)[1].guardado, true);
}

TEST_F(ImpresionFormatoHojaTest, NewItemsAreNumberedPastAGapAndPerTeachingType)
{
    platform::Connection& cn = db.connection();
    cn.execute("INSERT INTO desaper_item_des (t_item, n_item, descripcion) VALUES ('DP', 4, 'Cuarto')");
    // DP holds 1, 2 and 4: three items, so 4 is proposed, taken, and 5 is stored.
    const int propuesto = NumeroPropuesto(data::Familia::Desarrollo, "", "DP", cn);
    EXPECT_EQ(propuesto, 4);
    // The returned number is the one that counts, not the proposed one. When the proposal is free,
    // as for 996 below, it comes back unchanged.
    EXPECT_EQ(AgregaItem(data::Familia::Desarrollo, "", "DP", propuesto, "Quinto", cn), 5);
    // LV is numbered apart in each teaching type: 010 proposes 3 while 996 proposes 2.
    EXPECT_EQ(NumeroPropuesto(data::Familia::Preescolar, "010", "LV", cn), 3);
    EXPECT_EQ(NumeroPropuesto(data::Familia::Preescolar, "996", "LV", cn), 2);
    EXPECT_EQ(AgregaItem(data::Familia::Preescolar, "996", "LV", 2, "Nuevo", cn), 2);
}

TEST_F(ImpresionFormatoHojaTest, SocialRiskFileLoadsInOneGoOrNotAtAll)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("ruts.txt");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Four lines give three rows: the empty one is skipped, the seven-digit RUT is padded with a
    // zero, and the name after the blank is dropped.
    f.write("12345678-9\r\n1234567-K\r\n\r\n09876543-2 JUAN\r\n");
    // QFile buffers its writes, so it is closed before the import opens the same path; otherwise
    // the import could find the file still empty.
    f.close();
    const ResultadoRiesgo r = ImportaRiesgoSocial(ruta, 2026, db.connection());
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.filas, 3);
    EXPECT_EQ(db.connection().scalar("SELECT GROUP_CONCAT(rut_alu ORDER BY rut_alu) FROM riesgo_social WHERE agno = 2026")
                  .toString(),
              "01234567-K,09876543-2,12345678-9");
    // A file that cannot be opened is reported through the error flag, not by an exception.
    EXPECT_TRUE(ImportaRiesgoSocial(dir.filePath("no.txt"), 2026, db.connection()).error);
}

}  // namespace
}  // namespace kalmeo::academic
