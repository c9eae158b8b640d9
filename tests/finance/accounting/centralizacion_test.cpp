#include "finance/accounting/centralizacion.h"

#include "finance/accounting/centralizacion_fixture.h"
#include "finance/shared/error_finanzas.h"
#include "testkit/dorado.h"
#include "testkit/full_disk.h"

#include <QDir>
#include <QTemporaryDir>

#include <thread>

using namespace kalmeo;
using finance::ErrorFinanzas;

namespace {

TEST(PerfilCentralizacion, TheFullJournalIsTheCampusOfItsRuleAloneAndEveryOtherHasCardsAndTransfersBySemicolon)
{
    struct Caso {
        const char* campus;
        std::vector<int> secciones;
        char separador;
    } casos[] = {{"QRA001", {1, 2, 3, 4, 5, 6, 7, 8}, ','},
                 {" QRA001 ", {1, 2, 3, 4, 5, 6, 7, 8}, ','},
                 {"QRA001NQX", {3, 4}, ';'},
                 {"QRB001", {3, 4}, ';'},
                 {"", {3, 4}, ';'}};
    for (const Caso& c : casos) {
        const auto p = finance::PerfilCentralizacionCampus(QString::fromLatin1(c.campus));
        EXPECT_EQ(p.secciones, c.secciones) << c.campus;
        EXPECT_EQ(p.separador, QLatin1Char(c.separador)) << c.campus;
    }
}

TEST(PerfilCentralizacion, ValuesLoseTheSeparatorAndLineBreaksAndTheGuardianCodeItsCheckDigit)
{
    EXPECT_EQ(finance::LimpiaValorArchivo("PAGO, CAJA;\r\nNORTE", QLatin1Char(',')), "PAGO CAJA;NORTE");
    EXPECT_EQ(finance::LimpiaValorArchivo("PAGO, CAJA;\r\nNORTE", QLatin1Char(';')), "PAGO, CAJANORTE");
    EXPECT_EQ(finance::LineaArchivo({"a,b", "", "c"}, QLatin1Char(',')), "ab,,c");
    EXPECT_EQ(finance::LineaArchivo({"", ""}, QLatin1Char(';')), ";");
    EXPECT_EQ(finance::CodigoAuxiliar("12345678-5"), "12345678");
    EXPECT_EQ(finance::CodigoAuxiliar("9876543-K"), "9876543");
    EXPECT_EQ(finance::CodigoAuxiliar("5"), "");
    EXPECT_EQ(finance::CodigoAuxiliar(""), "");
}

const QString kApoLibro1 = QStringLiteral("12345678-5");
const QString kApoLibro2 = QStringLiteral("09876543-2");
const QString kAluA1 = QStringLiteral("22222222-2");
const QString kAluA2 = QStringLiteral("33333333-3");
const QString kAluB1 = QStringLiteral("44444444-4");

// March 2024 of a campus: cash, transfers and cards, the cheques of every case the journal tells
// apart, unlinked cheques, and receipts that are no income or lie outside the month.
class LibroCentralizacionTest : public test::CentralizacionTest {
protected:
    void SetUp() override
    {
        CentralizacionTest::SetUp();
        // Cash, a transfer and a card on one receipt: the transfer and the card are one pair.
        boleta(5001, {2024, 3, 4}, kApoLibro1, kAluA1, {{"tran", 20000}, {"ctdo", 30000}, {"tcre", 5000}});
        // An annulled and a refunded receipt, each taken back the same day.
        boleta(5002, {2024, 3, 5}, kApoLibro2, kAluB1, {{"ctdo", 10000}}, "nula");
        boleta(5006, {2024, 3, 5}, kApoLibro2, kAluB1, {{"tran", 7000}}, "devo");
        // One physical folio at the campus and its pre-kinder unit: summed, the first one's guardian.
        boleta(5003, {2024, 3, 6}, kApoLibro1, kAluA1, {{"ctdo", 1000}});
        boleta(5003, {2024, 3, 7}, kApoLibro2, kAluB1, {{"ctdo", 1500}, {"tdeb", 2500}}, "aprb", "QRP001");
        // Four cheque movements of 100,000: paid by a larger cheque, a smaller one, two, and one of 2017.
        const auto m = boleta(5004, {2024, 3, 8}, kApoLibro1, kAluA1,
                              {{"chqe", 100000}, {"chqe", 100000}, {"chqe", 100000}, {"chqe", 100000}});
        const QDateTime marzo(QDate(2024, 3, 8), QTime(10, 0));
        enlace(cheque("300", 300000, {2024, 4, 5}, marzo, kApoLibro1), m[0], 100000, kApoLibro1, kAluA1);
        enlace(cheque("50", 50000, {2024, 4, 5}, marzo, kApoLibro1), m[1], 50000, kApoLibro1, kAluA1);
        enlace(cheque("60", 60000, {2024, 4, 5}, marzo, kApoLibro1), m[2], 60000, kApoLibro1, kAluA1);
        enlace(cheque("40", 40000, {2024, 5, 5}, marzo, kApoLibro1), m[2], 40000, kApoLibro1, kAluA1);
        enlace(cheque("17", 100000, {2017, 12, 5}, marzo, kApoLibro1), m[3], 100000, kApoLibro1, kAluA1);
        // Two brothers' movements of 100,000, each paid half by each of two cheques of 100,000.
        const auto hermano2 = boleta(5005, {2024, 3, 11}, kApoLibro1, kAluA2, {{"chqe", 100000}});
        const auto hermano1 = boleta(5007, {2024, 3, 11}, kApoLibro1, kAluA1, {{"chqe", 100000}});
        const qint64 c801 = cheque("801", 100000, {2024, 6, 5}, marzo, kApoLibro1);
        const qint64 c802 = cheque("802", 100000, {2024, 7, 5}, marzo, kApoLibro1);
        enlace(c801, hermano2[0], 50000, kApoLibro1, kAluA2);
        enlace(c801, hermano1[0], 50000, kApoLibro1, kAluA1);
        enlace(c802, hermano2[0], 50000, kApoLibro1, kAluA2);
        enlace(c802, hermano1[0], 50000, kApoLibro1, kAluA1);
        // A link of the older intake, without its part of the cheque; and one for another student.
        const auto viejo = boleta(5008, {2024, 3, 12}, kApoLibro2, kAluB1, {{"chqe", 80000}});
        enlace(cheque("900", 300000, {2024, 4, 30}, marzo, kApoLibro2), viejo[0], 0, kApoLibro2, kAluB1);
        enlace(cheque("901", 90000, {2024, 4, 30}, marzo, kApoLibro2), viejo[0], 90000, kApoLibro2, kAluA1);
        // Unlinked cheques: entered on 5 March, and on the day before the month.
        cheque("700", 45000, {2024, 5, 5}, QDateTime(QDate(2024, 3, 5), QTime(17, 45)), kApoLibro2);
        cheque("701", 46000, {2024, 5, 5}, QDateTime(QDate(2024, 2, 29), QTime(9, 0)), kApoLibro2);
        // April is not March.
        boleta(5009, {2024, 4, 1}, kApoLibro1, kAluA1, {{"ctdo", 999}, {"tran", 999}});
    }

    QByteArray genera(const QDate& desde = {2024, 3, 1}, const QDate& hasta = {2024, 3, 31})
    {
        const auto r = finance::GeneraCentralizacion(desde, hasta, carpeta.path(), cn);
        EXPECT_EQ(r.ruta, QDir(carpeta.path()).filePath("Centralizacion.txt"));
        EXPECT_EQ(r.mensaje, "Archivo generado exitosamente, en la ruta " + QDir::toNativeSeparators(r.ruta));
        return lee(r.ruta);
    }

    // Column `letra` of every line, and the sums of B and C.
    static std::vector<QStringList> columnas(const QByteArray& archivo, char sep)
    {
        std::vector<QStringList> filas;
        for (const QByteArray& l : archivo.split('\n'))
            if (!l.isEmpty())
                filas.push_back(QString::fromLatin1(l.chopped(1)).split(QLatin1Char(sep)));
        return filas;
    }
};

TEST_F(LibroCentralizacionTest, TheFullJournalOfAMonthAsTheGoldenFileSays)
{
    campus("QRA001");
    const QByteArray archivo = genera();
    EXPECT_EQ(archivo, test::dorado("centralizacion/qra001.txt", archivo));

    const auto filas = columnas(archivo, ',');
    ASSERT_FALSE(filas.empty());
    qint64 debe = 0, haber = 0;
    QStringList cheques;
    QStringList documentosCheque;
    for (const QStringList& f : filas) {
        ASSERT_EQ(f.size(), 25) << f.join(',').toStdString();
        debe += f[1].toLongLong();
        haber += f[2].toLongLong();
        if (f[0] == "1-01-03-01")
            cheques << f[1];
        if (f[0] == "1-01-05-04")
            documentosCheque << f[20];
    }
    EXPECT_EQ(debe, haber);
    EXPECT_TRUE(archivo.endsWith("\r\n"));
    EXPECT_EQ(archivo.count("\r\n"), archivo.count('\n'));
    // The link's part of each cheque; the smaller of both for a link without one; the movement
    // whole for the 2017 cheque.
    EXPECT_EQ(cheques, QStringList({"100000", "50000", "60000", "40000", "100000", "50000", "50000", "50000",
                                    "50000", "80000"}));
    EXPECT_EQ(documentosCheque, QStringList({"300", "50", "60", "40", "No Ingresado", "801", "802", "801", "802",
                                             "900"}));
    EXPECT_TRUE(archivo.contains("2-10-13-04,,45000,CHEQUE A FECHA NOMBRE APODERADO,,,,,,,,,,,,,,,09876543,,,,,,\r\n"));
    EXPECT_TRUE(archivo.contains("1-01-05-01,45000,,CHEQUE A FECHA NOMBRE APODERADO,,,,,,,,,,,,,,,09876543,CF,700,"
                                 "05/03/2024,05/05/2024,CF,700\r\n"));
    // Cash of folio 5003 summed over both receipts, on the first one's guardian and date.
    EXPECT_TRUE(archivo.contains("1-01-05-02,,2500,PAGO EN EFECTIVO CAJA,,,,,,,,,,,,,,,12345678,EF,5003,06/03/2024,"
                                 "06/03/2024,B6,5003\r\n"));
    // The annulled receipt as it was issued, and its annulment the other way round on the same accounts.
    EXPECT_TRUE(archivo.contains("1-01-01-01,10000,,PAGO EN EFECTIVO CAJA,,,,,,,,,,,,,,,,,,,,,\r\n"));
    EXPECT_TRUE(archivo.contains("1-01-01-01,,10000,PAGO EN EFECTIVO CAJA,,,,,,,,,,,,,,,,,,,,,\r\n"));
    EXPECT_TRUE(archivo.contains("1-01-05-02,,10000,PAGO EN EFECTIVO CAJA,,,,,,,,,,,,,,,09876543,EF,5002,05/03/2024,"
                                 "05/03/2024,B6,5002\r\n"));
    EXPECT_TRUE(archivo.contains("1-01-05-02,10000,,PAGO EN EFECTIVO CAJA,,,,,,,,,,,,,,,09876543,EF,5002,05/03/2024,"
                                 "05/03/2024,B6,5002\r\n"));
    EXPECT_EQ(archivo.count(",B6,5006\r\n"), 2) << "the refunded transfer and its refund";
    EXPECT_FALSE(archivo.contains("5009")) << "April";
    EXPECT_FALSE(archivo.contains(",701")) << "entered in February";
}

TEST_F(LibroCentralizacionTest, ElsewhereTheJournalHoldsTransfersAndCardsBySemicolon)
{
    campus("QRB001");
    const QByteArray archivo = genera();
    EXPECT_EQ(archivo, test::dorado("centralizacion/otras_sedes.txt", archivo));
    const auto filas = columnas(archivo, ';');
    ASSERT_EQ(filas.size(), 8u);  // 5001 and 5003, the refunded 5006 and its refund
    for (const QStringList& f : filas)
        EXPECT_EQ(f.size(), 25);
    // The transfer and the card of 5001 in one pair on the lowest movement's form (the transfer).
    EXPECT_EQ(filas[0].mid(0, 4), QStringList({"1-01-02-01", "25000", "", "TRANSFERENCIA ÑUÑOA"}));
    EXPECT_EQ(filas[0].mid(16, 2), QStringList({"TR", "77"}));
    EXPECT_EQ(filas[4].mid(18, 7), QStringList({"12345678", "TR", "77", "04/03/2024", "04/03/2024", "B6", "5001"}));
}

// Two workstations writing the month's journal at once, each into its own folder, get the same file.
TEST_F(LibroCentralizacionTest, TwoWorkstationsAtOnceGetTheSameJournal)
{
    campus("QRA001");
    const QByteArray solo = genera();
    auto una = db.openAnother();
    auto otra = db.openAnother();
    QTemporaryDir primera, segunda;
    std::thread estacion([&] { finance::GeneraCentralizacion({2024, 3, 1}, {2024, 3, 31}, primera.path(), *una); });
    finance::GeneraCentralizacion({2024, 3, 1}, {2024, 3, 31}, segunda.path(), *otra);
    estacion.join();
    EXPECT_EQ(lee(QDir(primera.path()).filePath("Centralizacion.txt")), solo);
    EXPECT_EQ(lee(QDir(segunda.path()).filePath("Centralizacion.txt")), solo);
}

TEST_F(LibroCentralizacionTest, NoCampusCodeIsAnotherCampusAndAnEmptyRangeAnEmptyFile)
{
    EXPECT_EQ(genera().count('\n'), 8);
    campus("QRA001");
    EXPECT_EQ(genera({2024, 3, 31}, {2024, 3, 1}), QByteArray());
    EXPECT_EQ(genera({2024, 5, 1}, {2024, 5, 31}), QByteArray());
}

// The range's last day counts whole for the cheques' entry time, and a payment taken back after the
// month stays in its month's receipt and goes out on the day it was taken back.
TEST_F(LibroCentralizacionTest, TheLastDayCountsWholeAndAPaymentTakenBackLaterIsPostedThen)
{
    campus("QRA001");
    cheque("702", 47000, {2024, 5, 5}, QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)), kApoLibro2);
    cheque("703", 48000, {2024, 5, 5}, QDateTime(QDate(2024, 4, 1), QTime(0, 0)), kApoLibro2);
    const auto m = boleta(5010, {2024, 3, 31}, kApoLibro1, kAluA1, {{"ctdo", 3100}, {"ctdo", 3200}});
    const QByteArray antes = genera();
    reverso("ntcr", {2024, 4, 2}, numero("SELECT folio_blta FROM fnza_boletas WHERE folio_blta_fisico = 5010"), m[1], 3200);
    const QByteArray archivo = genera();
    EXPECT_EQ(archivo, antes);
    EXPECT_TRUE(archivo.contains("1-01-05-01,47000,,")) << "entered on the last day, at night";
    EXPECT_FALSE(archivo.contains(",48000,")) << "entered the day after";
    EXPECT_TRUE(archivo.contains("1-01-01-01,6300,,"));
    const QByteArray abril = genera({2024, 4, 1}, {2024, 4, 30});
    EXPECT_TRUE(abril.contains("1-01-01-01,,3200,PAGO EN EFECTIVO CAJA,")) << abril.toStdString();
    EXPECT_TRUE(abril.contains("1-01-05-02,3200,,PAGO EN EFECTIVO CAJA,,,,,,,,,,,,,,,12345678,EF,5010,02/04/2024,"
                               "02/04/2024,B6,5010\r\n"))
        << abril.toStdString();
}

TEST_F(LibroCentralizacionTest, TheChequeCutOffAndTheUnlinkedChequesAccountsAreSettings)
{
    campus("QRA001");
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('ChequesAnnoCorte', '2016', '', ''), "
               "('CentralizacionCtaChequeDebe', '1-09-09-09', '', '')");
    const QByteArray archivo = genera();
    EXPECT_FALSE(archivo.contains("No Ingresado"));
    EXPECT_TRUE(archivo.contains("1-09-09-09,45000,"));
    EXPECT_TRUE(archivo.contains("2-10-13-04,,45000,"));

    cn.execute("UPDATE cfg SET valor = 'dos mil' WHERE param = 'ChequesAnnoCorte'");
    EXPECT_THROW(genera(), ErrorFinanzas);
}

// An amount that is not a number stops the run, naming the section, and leaves the old file.
TEST_F(LibroCentralizacionTest, AFailingReadNamesItsSectionAndLeavesTheOldFile)
{
    campus("QRA001");
    const QByteArray viejo = genera();
    cn.execute("ALTER TABLE fnza_cheques_recibidos MODIFY monto_chq VARCHAR(20) NOT NULL DEFAULT '0'");
    cn.execute("UPDATE fnza_cheques_recibidos SET monto_chq = 'cuarenta' WHERE chq_numero = '700'");
    try {
        finance::GeneraCentralizacion({2024, 3, 1}, {2024, 3, 31}, carpeta.path(), cn);
        FAIL() << "no failure";
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.descripcion().contains("los cheques sin pago asociado")) << e.descripcion().toStdString();
        EXPECT_EQ(e.origen(), "Form_Centralizacion_Softland.Command1_Click");
    }
    EXPECT_EQ(lee(QDir(carpeta.path()).filePath("Centralizacion.txt")), viejo);
}

TEST_F(LibroCentralizacionTest, AFolderThatCannotTakeTheFileIsTheCreationsFailure)
{
    campus("QRA001");
    try {
        finance::GeneraCentralizacion({2024, 3, 1}, {2024, 3, 31}, carpeta.filePath("no-existe"), cn);
        FAIL() << "no failure";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.numero(), 75);
        EXPECT_EQ(e.origen(), "CrearArchBCI->Form_Centralizacion_Softland.Command1_Click");
    }
}

TEST_F(LibroCentralizacionTest, AFullDiskKeepsTheJournalWrittenBefore)
{
    const auto disco = test::FullDisk::enter();
    if (!disco)
        return;
    campus("QRA001");
    const auto primero = finance::GeneraCentralizacion({2024, 3, 1}, {2024, 3, 10}, disco->path(), cn);
    const QByteArray viejo = lee(primero.ruta);
    ASSERT_FALSE(viejo.isEmpty());
    disco->fill();
    try {
        finance::GeneraCentralizacion({2024, 3, 1}, {2024, 3, 31}, disco->path(), cn);
        FAIL() << "no failure";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.origen(), "AgregarRegistroArchivoGeneracion->Form_Centralizacion_Softland.Command1_Click");
        EXPECT_TRUE(e.descripcion().contains("El archivo anterior quedó como estaba")) << e.descripcion().toStdString();
    }
    EXPECT_EQ(lee(primero.ruta), viejo);
    EXPECT_EQ(disco->files(), QStringList({"Centralizacion.txt"}));
}

}  // namespace
