/*
 * Checks the BCI order files and the coupon book operations at two levels. The ArchivosBci tests
 * build records and file names directly and compare them with golden bytes, the bank's field
 * tables or literal text. The CuponesTest tests go through seeded tables: CrearArchBCI starts a
 * file, the AgregarRegistro functions append to it, and the result is read back from a temporary
 * folder. Both groups use the golden files in the bci folder, so a change of record layout shows
 * up in more than one test.
 */
#include "finance/coupons/cupones.h"

#include "finance/coupons/tabla_bci.h"
#include "finance/finanzas_fixture.h"
#include "platform/cp1252.h"
#include "platform/text_file.h"
#include "testkit/source_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

// The result ends in a slash because callers append the bare file name to it.
QString goldenBci()
{
    return kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/bci/");
}

// A file that cannot be opened gives a marker text instead of empty bytes. Without it, the later
// check that a remade elimination file is empty would also pass when the file is missing.
QByteArray leeBci(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

QStringList lineas(const QString& ruta)
{
    QStringList r = platform::fromCp1252(leeBci(ruta)).split("\r\n");
    // Each record ends in CRLF, so the split leaves an empty piece after the last one:
    // "a\r\nb\r\n" gives "a", "b" and "". Dropping it makes the list size equal the number of
    // records. The split yields at least one piece even for an empty file, so there is something
    // to remove.
    r.removeLast();
    return r;
}

TEST(ArchivosBci, LosTresRegistrosDelBancoSonExactos)
{
    QStringList generacion, eliminacion;
    QFile entrada(goldenBci() + "entrada.txt");
    ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
    // The input has one record a line, with fields parted by '|' and the kind in the first field:
    // C for a header, G for a generation record, anything else for an elimination. Blank lines and
    // lines starting with '#' are skipped. Headers and generation records share one list, so their
    // order in the input is their order in the file.
    for (const QString& linea : QString::fromUtf8(entrada.readAll()).split('\n')) {
        if (linea.isEmpty() || linea.startsWith('#'))
            continue;
        const QStringList f = linea.split('|');
        if (f[0] == "C")
            generacion << RegistroCabeceraBCI({f[1], f[2], f[3], Pesos(f[4].toLongLong())},
                                              QDate::fromString(f[5], Qt::ISODate));
        else if (f[0] == "G")
            generacion << RegistroGeneracionBCI(f[1], f[2], Pesos(f[3].toLongLong()), f[4],
                                                QDate::fromString(f[5], Qt::ISODate));
        else
            eliminacion << RegistroEliminacionBCI(f[1], f[2], f[3]);
    }
    QTemporaryDir dir;
    platform::writeTextFile(dir.filePath("g.bci"), generacion);
    platform::writeTextFile(dir.filePath("e.bci"), eliminacion);
    // Raw bytes are compared, not decoded text, so line ends, padding and the code page of
    // accented letters count too.
    EXPECT_EQ(leeBci(dir.filePath("g.bci")), leeBci(goldenBci() + "generacion.bci"));
    EXPECT_EQ(leeBci(dir.filePath("e.bci")), leeBci(goldenBci() + "eliminacion.bci"));
}

// Every golden order file, record by record, against the bank's table of its record: a golden
// file that copies a fault of the writer is caught here.
TEST(ArchivosBci, CadaRegistroDeLosArchivosDoradosSigueLaTablaDelBanco)
{
    int archivos = 0;
    for (const char* carpeta : {"bci", "cuponeras", "cupon00"}) {
        const QDir dir(kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/") + QLatin1String(carpeta));
        for (const QString& nombre : dir.entryList({"*.bci"}, QDir::Files)) {
            // The table is chosen by file name: "eliminacion.bci" and a name with "_ELI" both
            // match because case is ignored, and any other name is checked as a generation file.
            const auto tipo = nombre.contains("ELI", Qt::CaseInsensitive) ? test::ArchivoBci::Eliminacion
                                                                             : test::ArchivoBci::Generacion;
            const QStringList fallas = test::DifiereArchivoBci(dir.filePath(nombre), tipo);
            EXPECT_TRUE(fallas.isEmpty()) << fallas.join('\n').toStdString();
            ++archivos;
        }
    }
    // A wrong or empty folder lists no files and would let the loop pass without checking
    // anything. The exact count prevents that, and has to be changed when a golden file is added
    // or removed in these folders.
    EXPECT_EQ(archivos, 7);

    // The table check itself: one blank short, one digit wrong, a field out of place.
    const QString eliminacion = RegistroEliminacionBCI("63000123", "10987654-2", "202601");
    EXPECT_TRUE(test::DifiereDeTabla(eliminacion, test::kEliminacionBci).isEmpty());
    EXPECT_FALSE(test::DifiereDeTabla(eliminacion.chopped(1), test::kEliminacionBci).isEmpty());
    EXPECT_FALSE(test::DifiereDeTabla(QString(eliminacion).replace(20, 1, "X"), test::kEliminacionBci).isEmpty());
    // The blank in front and the cut at the end cancel out, so the length stays right and only the
    // shifted columns can give the record away.
    EXPECT_FALSE(test::DifiereDeTabla(" " + eliminacion.chopped(1), test::kEliminacionBci).isEmpty());
    const QDate hoy(2026, 3, 5);
    EXPECT_TRUE(test::DifiereDeTabla(RegistroCabeceraBCI({"7301", "X", "63000123", Pesos(1)}, hoy), test::kCabeceraBci)
                    .isEmpty());
    // This RUT has seven digits and the check character K, and the name has letters outside ASCII,
    // so padding and character width are both exercised.
    EXPECT_TRUE(test::DifiereDeTabla(RegistroGeneracionBCI("9876123-K", "NÚÑEZ", Pesos(1), "1", hoy), test::kDetalleBci)
                    .isEmpty());
}

// Values too wide for their field must throw, since a cut number would still look like a valid
// order for another amount or account. The cases include an amount of ten digits, a negative one,
// a RUT with dots and an account of nine digits. The final check counts encoded bytes: the emoji
// takes two UTF-16 units in a QString, yet the record must come to 80.
TEST(ArchivosBci, UnNumeroQueNoCabeEsUnErrorNuncaUnCorte)
{
    const QDate v(2026, 3, 10);
    EXPECT_THROW(RegistroGeneracionBCI("10987654-2", "X", Pesos(1), "123456789012", v), ErrorFinanzas);
    EXPECT_THROW(RegistroGeneracionBCI("10987654-2", "X", Pesos(1000000000), "1", v), ErrorFinanzas);
    EXPECT_THROW(RegistroGeneracionBCI("10987654-2", "X", Pesos(-5), "1", v), ErrorFinanzas);
    EXPECT_THROW(RegistroGeneracionBCI("10.987.654-2", "X", Pesos(5), "1", v), ErrorFinanzas);
    EXPECT_THROW(RegistroEliminacionBCI("63000123", "10987654-2", "12345678901"), ErrorFinanzas);
    EXPECT_THROW(RegistroCabeceraBCI({"7301", "X", "630001234", Pesos(1)}, v), ErrorFinanzas);
    try {
        RegistroEliminacionBCI("63000123", "10987654-2", "2026A1");
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.es(errores::kCampoExcedido));
    }
    // A character beyond the code page keeps the record's width.
    EXPECT_EQ(platform::toCp1252(RegistroGeneracionBCI("10987654-2", QString::fromUtf8("PÉREZ \U0001F600 ANA"), Pesos(1),
                                                       "1", v))
                  .size(),
              80);
}

// The name is folder, code, moment to the second, year and a suffix for the kind. The year is its
// own argument: a file made in March 2026 for 2027 carries both. A folder that already ends in a
// slash gets no second one. Slashes, dots, blanks and semicolons are dropped from the code, so
// "QR/../A 001;x" becomes "QRA001x" and cannot lead out of the folder, while hyphens and
// underscores stay.
TEST(ArchivosBci, ElNombreDelArchivo)
{
    const QDateTime momento(QDate(2026, 3, 5), QTime(14, 30, 7));
    EXPECT_EQ(NombreArchivoBCI("/srv/bci", "QRA001", momento, 2026, TipoArchivoBCI::Generacion),
              "/srv/bci/QRA001_20260305143007_2026_GEN.bci");
    EXPECT_EQ(NombreArchivoBCI("/srv/bci/", "QR/../A 001;x", momento, 2027, TipoArchivoBCI::Eliminacion),
              "/srv/bci/QRA001x_20260305143007_2027_ELI.bci");
    EXPECT_EQ(NombreArchivoBCI("c", "PK-1_b", momento, 2026, TipoArchivoBCI::Reimpresion), "c/PK-1_b_20260305143007_2026_REI.bci");
}

class CuponesTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        // Naming std::pair on the first element lets the compiler deduce the list's type; the
        // others can then be bare braces.
        for (auto [param, valor] : {std::pair{"CODVQ", "QRA001"}, {"CODPK", "PKA001"}, {"CodConvBCIVQ", "7301"},
                                    {"CodConvBCIPK", "7311"}, {"CtaCteVQ", "63000123"}, {"CtaCtePK", "63000456"}})
            cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES (?, ?, '', '')", {param, valor});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', "
                   "'Ardessa Brisal de la Cordillera Oriente Sur'), ('PKA001', 'Ardessa Prekínder')");
        // For QRA001 in 2026 only the first two rows count: (185001 + 185002) / 2 = 185001.5,
        // which the header shows as 185002. Counting the 2025 row as well would give about 153334.
        // There is no row for 2027, which the test of missing valuations relies on.
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base) VALUES "
                   "('QRA001', '1101', 2026, 185001), ('QRA001', '1102', 2026, 185002), "
                   "('QRA001', '1103', 2025, 90000), ('PKA001', '9961', 2026, 150000)");
        // The third guardian has an empty second surname, used to check how a name with a missing
        // part is laid out.
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('10987654-2', 'ROJAS', 'PIZARRO', 'PATRICIA ANDREA DEL CARMEN'), "
                   "('9876123-K', 'NÚÑEZ', 'MUÑOZ', 'JOSÉ'), ('11111111-1', 'SOLO', '', 'ANA')");
    }
    QTemporaryDir dir;
};

TEST_F(CuponesTest, LosArchivosSeEscribenRegistroARegistro)
{
    const QString gen = dir.filePath("QRA001_GEN.bci");
    EXPECT_TRUE(CrearArchBCI(false, false, gen, 2026, cn));
    EXPECT_TRUE(AgregarRegistroArchivoGeneracion(gen, "10987654-2", Pesos(357800), "202601", QDate(2026, 3, 10), cn));
    EXPECT_TRUE(AgregarRegistroArchivoGeneracion(gen, "9876123-K", Pesos(185000), "7301202602", QDate(2026, 4, 10), cn));
    // A RUT of just "1" is refused with false and adds no line, which the count of three records
    // below confirms.
    EXPECT_FALSE(AgregarRegistroArchivoGeneracion(gen, "1", Pesos(185000), "1", QDate(2026, 4, 10), cn));

    const QStringList g = lineas(gen);
    const QStringList esperado = lineas(goldenBci() + "generacion.bci");
    ASSERT_EQ(g.size(), 3);
    // The header carries the day the file is made and the campus's average fee, halves to even.
    EXPECT_EQ(g[0], RegistroCabeceraBCI({"7301", "Ardessa Brisal de la Cordillera Oriente Sur", "63000123", Pesos(185002)},
                                        QDate::currentDate()));
    // The golden header is left out because its date is fixed, while the one written here carries
    // today's.
    EXPECT_EQ(g.mid(1), esperado.mid(1));

    const QString eli = dir.filePath("QRA001_ELI.bci");
    EXPECT_TRUE(CrearArchBCI(false, true, eli, 2026, cn));
    EXPECT_TRUE(AgregarRegistroArchivoEliminacion(eli, false, "10987654-2", "202601", cn));
    EXPECT_TRUE(CrearArchBCI(false, true, eli, 2026, cn)) << "made again in the run, it starts empty";
    EXPECT_EQ(leeBci(eli), QByteArray());
    EXPECT_TRUE(AgregarRegistroArchivoEliminacion(eli, false, "10987654-2", "202601", cn));
    // The flag set to true takes the account from CtaCtePK instead of CtaCteVQ, so one elimination
    // file can hold records of both accounts.
    EXPECT_TRUE(AgregarRegistroArchivoEliminacion(eli, true, "9876123-K", "7301202602", cn));
    EXPECT_FALSE(AgregarRegistroArchivoEliminacion(eli, true, "K", "7301202602", cn));
    EXPECT_EQ(leeBci(eli), leeBci(goldenBci() + "eliminacion.bci"));

    // A missing part of a name is empty; the field keeps its width.
    AgregarRegistroArchivoGeneracion(gen, "11111111-1", Pesos(1), "1", QDate(2026, 4, 10), cn);
    // The name field is the 20 columns from offset 12. Both separating blanks remain around the
    // empty surname, hence two between SOLO and ANA.
    EXPECT_EQ(lineas(gen).at(3).mid(12, 20), "SOLO  ANA           ");
}

TEST_F(CuponesTest, SinValorizacionesNoSeHaceElArchivo)
{
    const QString ruta = dir.filePath("QRA001_2027_GEN.bci");
    try {
        CrearArchBCI(false, false, ruta, 2027, cn);
        FAIL() << "no error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.es(errores::kSinValorizaciones));
        EXPECT_EQ(e.aviso().text, "No exiten valorizaciones para el año 2027");
        EXPECT_EQ(e.aviso().icon, platform::Icon::None);
        EXPECT_EQ(e.aviso().title, "");
        EXPECT_EQ(e.origen(), "CrearArchBCI->");
    }
    // The error comes before the file is created, so a failed run leaves no empty or header-only
    // file behind.
    EXPECT_FALSE(QFile::exists(ruta));

    // An existing file of the path is left as it was.
    platform::writeTextFile(ruta, {"anterior"});
    EXPECT_THROW(CrearArchBCI(false, false, ruta, 2027, cn), ErrorFinanzas);
    EXPECT_EQ(leeBci(ruta), "anterior\r\n");

    // A missing setting is an error too, also for the records.
    cn.execute("DELETE FROM cfg WHERE param = 'CtaCtePK'");
    try {
        // PKA001 does have a fee for 2026, so the deleted setting is what fails here, not a
        // missing valuation.
        CrearArchBCI(true, false, ruta, 2026, cn);
        FAIL() << "no error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.es(errores::kFaltaAjuste));
        EXPECT_TRUE(e.descripcion().contains("CtaCtePK"));
    }
    EXPECT_THROW(AgregarRegistroArchivoEliminacion(ruta, true, "10987654-2", "1", cn), ErrorFinanzas);
    try {
        // No guardian has this RUT. Unlike the bare "1" of the earlier test, which returns false,
        // it ends in an error that names the function in its origin.
        AgregarRegistroArchivoGeneracion(ruta, "99999999-9", Pesos(1), "1", QDate(2026, 4, 10), cn);
        FAIL() << "no error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.origen(), "AgregarRegistroArchivoGeneracion->");
    }
    EXPECT_EQ(leeBci(ruta), "anterior\r\n");
}

TEST_F(CuponesTest, TraeCuponYElCierreDeLaCuponera)
{
    // Book 1 is stored under QRA001NQX, yet the lookup below with QRA001 must find it, so the
    // campus code is not compared for equality. Books 2 to 5 each set up one case for closing.
    // Folio 99 gets a coupon further down but no book.
    cn.execute("INSERT INTO fnza_cuponeras (folio_cuponera, rut_apo, colegio, agno, banco, esta_fin) VALUES "
               "(1, '10987654-2', 'QRA001NQX', 2026, '016', 'PE'), (2, '10987654-2', 'QRA001', 2026, '016', 'PE'), "
               "(3, '10987654-2', 'QRA001', 2026, '016', 'PE'), (4, '10987654-2', 'QRA001', 2026, '016', 'PA'), "
               "(5, '10987654-2', 'QRA001', 2026, '016', 'PE')");
    cn.execute("INSERT INTO fnza_deta_cupones (folio_cuponera, numero, mes, vcto, valor, estado, ubicacion) VALUES "
               "(1, '202601', 3, '2026-03-10', 357800, 'pe', 1), (1, '202602', 4, '2026-04-10', 357800, 'EL', 2), "
               "(2, '202601', 3, '2026-03-10', 1, 'NU', 1), (2, '202602', 4, '2026-04-10', 1, 'nu', 2), "
               "(4, '202601', 3, '2026-03-10', 1, 'PA', 1), "
               "(5, '202601', 3, '2026-03-10', 1, 'PA', 1), (5, '202602', 4, '2026-04-10', 1, 'NU', 2), "
               "(99, '202601', 3, '2026-03-10', 1, 'PA', 1)");

    // Of the coupons for month 3, only the one of book 1 is pending; the others are annulled or
    // paid. Its state is stored as 'pe', so case must not matter.
    const std::optional<Cupon> c = TraeCupon("10987654-2", "QRA001", 2026, 3, "016", cn);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->folioCuponera, 1);
    EXPECT_EQ(c->numero, "202601");
    EXPECT_EQ(c->valor, Pesos(357800));
    EXPECT_EQ(c->vencimiento, QDate(2026, 3, 10));
    EXPECT_EQ(c->ubicacion, 1);
    EXPECT_FALSE(TraeCupon("10987654-2", "QRA001", 2026, 4, "016", cn).has_value()) << "removed coupons are not open";
    EXPECT_FALSE(TraeCupon("10987654-2", "QRA001", 2026, 3, "037", cn).has_value());

    EXPECT_TRUE(Act_Estado_Cuponera(1, cn));  // one pending coupon: stays open
    EXPECT_TRUE(Act_Estado_Cuponera(2, cn));  // only annulled coupons
    EXPECT_TRUE(Act_Estado_Cuponera(3, cn));  // no coupons
    EXPECT_TRUE(Act_Estado_Cuponera(4, cn));  // already paid
    EXPECT_TRUE(Act_Estado_Cuponera(5, cn));  // paid and annulled: closes
    // Only book 5 changes: its coupons are paid or annulled, with at least one paid. Having no
    // pending coupon is not enough, as books 2 and 3 stay PE.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(esta_fin ORDER BY folio_cuponera) FROM fnza_cuponeras"), "PE,PE,PE,PA,PA");
    try {
        // The coupon of folio 99 is paid, so it would close its book, but there is no book row to
        // update and the call throws instead of returning true.
        Act_Estado_Cuponera(99, cn);
        FAIL() << "no error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.numero(), -2147220864);
        EXPECT_EQ(e.descripcion(), "El estado del cupon de folio 99 no fue actualizado.");
        EXPECT_EQ(e.origen(), "Mod_Funciones_Fnzas.Act_Estado_Cuponera");
    }

    Log_Operacion_Cuponera("PAG", 5, 42, cn);
    // The time of the entry cannot be known beforehand, so LIKE checks today's date and the shape
    // of the time, where each underscore stands for one character. The final 1 means it matched.
    // User and address are not passed in the call, yet must be in the row.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', folio_cuponera, folio_cupon, usuario, ip, cod_operacion, "
                    "fecha_hora LIKE CONCAT(DATE_FORMAT(CURDATE(), '%Y/%m/%d'), ' __:__:__')) FROM fnza_log_cuponeras"),
              "5|42|Cajera Muñoz|10.0.0.9|PAG|1");
}

}  // namespace
