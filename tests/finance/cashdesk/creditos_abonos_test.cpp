/*
 * Exercises the comparison of what guardians paid at the bank with what they owed, as a simple
 * listing of differences and as a detailed one by student. LeePagosExternos reads the payments
 * from an external database, CopiaPagosBanco puts them into the work table TMP_PAGOS_BANCO on the
 * campus connection, and LeePagosBanco or LeeListadoDetalladoCyA joins them with guardians and
 * month rows. CreaPagosBanco has to run on the same connection before the copy. The pure tests
 * build payments by hand and check the lines; the last test takes the demo data through the whole
 * path.
 */
#include "finance/cashdesk/creditos_abonos.h"

#include "data/pagos_banco.h"
#include "masivas_fixture.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

namespace {

// Without mens the payment has no month row and montoMens stays empty, which is not the same as a
// fee of zero. dia moves the reception day alone; the due date stays 10 March.
PagoCyA pagoCyA(int agno, int numCup, qint64 monto, std::optional<qint64> mens, int dia = 5)
{
    PagoCyA p;
    p.nomapo = QStringLiteral("PEREZ SOTO JUAN");
    p.rutCli = QStringLiteral("11111111-1");
    p.fechRec = QDate(2024, 3, dia);
    p.fechVen = QDate(2024, 3, 10);
    p.agno = agno;
    p.numCup = numCup;
    p.monto = Pesos(monto);
    if (mens)
        p.montoMens = Pesos(*mens);
    return p;
}

TEST(CreditosAbonos, LineaSimpleFrenteALaCuotaDebida)
{
    struct Caso {
        const char* nombre;
        PagoCyA pago;
        qint64 cuota2004;
        QStringList linea;  // empty: no line
    };
    // A line appears when paid and owed differ. Its last two columns are excess and shortfall: 100
    // paid on 90 owed gives 10 and 0, 80 on 90 gives 0 and 10. Without a month row the owed column
    // reads "Sin Detalle" and the whole amount counts as excess. The month is the coupon plus 2,
    // so coupon 1 is Marzo, 10 Diciembre and 0 Febrero; coupon 11 would be month 13, and its name
    // stays empty.
    const Caso casos[] = {
        {"igual", pagoCyA(2024, 1, 90, 90), 0, {}},
        {"sobre", pagoCyA(2024, 1, 100, 90),
         0,
         {"5", "11111111-1", "PEREZ SOTO JUAN", "Marzo", "2024", "90", "100", "10", "0"}},
        {"bajo", pagoCyA(2024, 10, 80, 90, 15),
         0,
         {"15", "11111111-1", "PEREZ SOTO JUAN", "Diciembre", "2024", "90", "80", "0", "10"}},
        {"sin fila del mes", pagoCyA(2024, 2, 50, std::nullopt),
         0,
         {"5", "11111111-1", "PEREZ SOTO JUAN", "Abril", "2024", "Sin Detalle", "50", "50", "0"}},
        // 2004 owes from the legacy year, whatever the month rows say.
        {"2004 sin nada debido", pagoCyA(2004, 1, 70, 70),
         0,
         {"5", "11111111-1", "PEREZ SOTO JUAN", "Marzo", "2004", "0", "70", "70", "0"}},
        {"2004 debido", pagoCyA(2004, 1, 70, std::nullopt), 70, {}},
        {"cupón 0 paga febrero", pagoCyA(2024, 0, 10, std::nullopt),
         0,
         {"5", "11111111-1", "PEREZ SOTO JUAN", "Febrero", "2024", "Sin Detalle", "10", "10", "0"}},
        {"cupón 11: mes sin nombre", pagoCyA(2024, 11, 10, std::nullopt),
         0,
         {"5", "11111111-1", "PEREZ SOTO JUAN", "", "2024", "Sin Detalle", "10", "10", "0"}},
    };
    for (const Caso& c : casos) {
        // The callback answers for the legacy year and records what it is asked, so the test can
        // check the month requested and that other years do not trigger the lookup.
        std::vector<std::pair<QString, int>> pedidos;
        const Cuota2004CyA cuota = [&](const QString& rut, int mes) {
            pedidos.emplace_back(rut, mes);
            return Pesos(c.cuota2004);
        };
        const std::optional<QStringList> l = LineaCyaSimple(c.pago, CuotaDebidaCyA(c.pago, cuota));
        if (c.linea.isEmpty())
            EXPECT_FALSE(l) << c.nombre;
        else
            EXPECT_EQ(l.value_or(QStringList{}), c.linea) << c.nombre;
        // Only a payment of 2004 asks the legacy year, for the month its coupon pays.
        if (c.pago.agno == 2004)
            EXPECT_EQ(pedidos, (std::vector<std::pair<QString, int>>{{"11111111-1", 3}})) << c.nombre;
        else
            EXPECT_TRUE(pedidos.empty()) << c.nombre;
    }
}

TEST(CreditosAbonos, GrupoDetalladoConElPagoEnSuUltimaLinea)
{
    // The figures balance: 100 - 10 - 5 - 0 - 3 - 2 = 80. The printed line joins the last two
    // exemptions, 3 and 2, into one column of 5, so these seven amounts fill six columns.
    DetalleCyA a{QStringLiteral("PEREZ ROJAS ANA"), QStringLiteral("3º EB"), Pesos(100), Pesos(10), Pesos(5),
                 Pesos(0),                          Pesos(3),               Pesos(2),   Pesos(80)};
    DetalleCyA b = a;
    b.nomalu = QStringLiteral("PEREZ ROJAS LUIS");
    const std::vector<QStringList> grupo = LineasCyaDetall(pagoCyA(2024, 1, 160, 160), {a, b});
    // One line for the payment, then one per student. The first leaves the student columns empty
    // and the student lines leave the payment's empty. The amount paid, 160, stands in column 12
    // of the last line, so it closes the group and is shown once.
    ASSERT_EQ(grupo.size(), 3u);
    EXPECT_EQ(grupo[0],
              (QStringList{"5", "PEREZ SOTO JUAN", "Marzo", "2024", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(grupo[1], (QStringList{"", "", "", "", "PEREZ ROJAS ANA", "3º EB", "100", "10", "5", "0", "5", "80", ""}));
    EXPECT_EQ(grupo[2].at(4), "PEREZ ROJAS LUIS");
    EXPECT_EQ(grupo[2].at(12), "160");
    // Without details the payment's own line carries the amount.
    const std::vector<QStringList> solo = LineasCyaDetall(pagoCyA(2024, 1, 160, 160), {});
    ASSERT_EQ(solo.size(), 1u);
    EXPECT_EQ(solo[0].at(12), "160");
}

TEST(CreditosAbonos, PeriodoYConvenio)
{
    struct Caso {
        int mes;
        const char* del;
        const char* al;
        bool valido;
    };
    // Each day must exist in the month: 31 is refused for February and April, while 29 February
    // passes since 2024 is a leap year. An empty day is refused too. A start after the end is
    // accepted and kept as typed, not swapped, so 31 to 1 March yields a period that begins on the
    // 31st.
    const Caso casos[] = {{2, "01", "31", false}, {4, "01", "31", false}, {4, "30", "30", true},
                          {3, "31", "01", true},  {3, "", "05", false},   {2, "29", "29", true}};
    for (const Caso& c : casos) {
        const auto p = LeePeriodoCyA(2024, c.mes, QString::fromLatin1(c.del), QString::fromLatin1(c.al));
        EXPECT_EQ(p.has_value(), c.valido) << c.mes << " " << c.del << " " << c.al;
    }
    EXPECT_EQ(LeePeriodoCyA(2024, 3, "31", "01")->desde, QDate(2024, 3, 31));
    // Blanks around the number are dropped. An empty text or a letter inside it gives no value,
    // not zero.
    EXPECT_EQ(ConvenioNumericoCyA(" 600 "), 600);
    EXPECT_FALSE(ConvenioNumericoCyA(""));
    EXPECT_FALSE(ConvenioNumericoCyA("6A0"));
    // The flag picks one of the two campus codes passed in, and the other two codes follow from
    // that choice: VEL and ZEV for the first, PK twice for the second.
    const EmpresaCyA oficial = EmpresaElegidaCyA(false, "QRA001", "QRA001PK");
    const EmpresaCyA anexo = EmpresaElegidaCyA(true, "QRA001", "QRA001PK");
    EXPECT_EQ(QStringList({oficial.colegio, oficial.codigoEmpresa, oficial.tipoAlumno}),
              QStringList({"QRA001", "VEL", "ZEV"}));
    EXPECT_EQ(QStringList({anexo.colegio, anexo.codigoEmpresa, anexo.tipoAlumno}), QStringList({"QRA001PK", "PK", "PK"}));
}

// The bank's payments on an external database beside the campus's, as the query copies them.
class CreditosAbonosBD : public test::MasivasTest {
protected:
    void SetUp() override
    {
        // The base class comes first because the schema load and both connections below rely on
        // what it prepares in db and cn.
        MasivasTest::SetUp();
        // Derived from the test database's own name, so it is as distinct as that one.
        externaNombre = db.name() + QStringLiteral("_ext");
        cargaEsquema(externaNombre, QStringLiteral("/db/externo/pagos_externos.sql"));
        externa.open(test::mariadbConnectionString(db.account(), externaNombre));
        // The apostrophe in O'HIGGINS is part of the data: the name has to come through the
        // queries intact, as the tests below expect.
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES "
                   "('11111111-1', 'BERNARDO', 'O''HIGGINS', 'RIQUELME'), ('22222222-2', 'ANA', 'ROJAS', 'PAZ')");
    }
    // cabBol joins the coupon book's number and the year, so 6002024 is 600 and 2024. The coupon
    // is text here and becomes a number in the copy, "01" turning into 1. The due date is fixed,
    // as the tests vary the reception date.
    void pagoBanco(const char* rut, const char* cabBol, const char* cup, int convenio, const QDate& rec, qint64 monto)
    {
        externa.execute("INSERT INTO pagos_bci (rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, origen) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, 'BCI')",
                        {QString::fromLatin1(rut), QString::fromLatin1(cabBol), QString::fromLatin1(cup), convenio, rec,
                         QDate(2024, 3, 10), monto});
    }
    // The copy as "Consultar" makes it: the period's payments of the agreement into the work table.
    std::vector<PagoCyA> copia(const CriteriosPagosExternos& c, const QString& colegio)
    {
        // The work table must exist before the copy fills it. colegio comes in at the reading,
        // where it decides which month rows are matched with the payments.
        data::CreaPagosBanco(cn);
        data::CopiaPagosBanco(LeePagosExternos(c, externa), cn);
        return LeePagosBanco(colegio, cn);
    }
    QString externaNombre;
    platform::Connection externa;
};

TEST_F(CreditosAbonosBD, LaCopiaGuardaElUltimoPagoDelCuponYMuestraSoloApoderados)
{
    // Same guardian, year and coupon, received on the 3rd and on the 5th: the copy keeps the later
    // payment of 90 and drops the 100.
    pagoBanco("11111111-1", "6002024", "01", 600, QDate(2024, 3, 3), 100);
    pagoBanco("11111111-1", "6002024", "01", 600, QDate(2024, 3, 5), 90);
    pagoBanco("99999999-9", "6002024", "01", 600, QDate(2024, 3, 4), 50);  // no guardian of the campus
    pagoBanco("22222222-2", "6002015", "02", 600, QDate(2024, 3, 31), 70);
    pagoBanco("22222222-2", "6002024", "03", 600, QDate(2024, 4, 1), 70);  // after the period
    pagoBanco("22222222-2", "6002024", "04", 700, QDate(2024, 3, 6), 70);  // another agreement
    // The second row matches the 2015 payment in guardian, year and month, coupon 2 being April,
    // but it belongs to another campus and so must not supply a fee.
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES "
               "('11111111-1', 'QRA001', 3, 2024, 90), ('22222222-2', 'QRB001', 4, 2015, 70)");
    CriteriosPagosExternos c;
    c.periodo = {QDate(2024, 3, 1), QDate(2024, 3, 31)};
    c.convenio = 600;
    const std::vector<PagoCyA> pagos = copia(c, QStringLiteral("QRA001"));
    // The work table still holds the payment of 99999999-9; it is the reading that drops it and
    // leaves two of the three. Both ends of the period count, since 31 March is in and 1 April is
    // out.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('/', RUT_CLI, AGNO, NUM_CUP, FECH_REC, MONTO) ORDER BY RUT_CLI) "
                    "FROM TMP_PAGOS_BANCO"),
              "11111111-1/2024/1/2024-03-05/90,22222222-2/2015/2/2024-03-31/70,99999999-9/2024/1/2024-03-04/50");
    ASSERT_EQ(pagos.size(), 2u);
    EXPECT_EQ(pagos[0].nomapo, "O'HIGGINS RIQUELME BERNARDO");
    EXPECT_EQ(pagos[0].montoMens, Pesos(90));
    // Another company's month row is none of this one's.
    EXPECT_EQ(pagos[1].agno, 2015);
    EXPECT_FALSE(pagos[1].montoMens);

    // The alternative company: its own agreement, under coupon books of the campus's.
    pagoBanco("22222222-2", "6012024", "05", 601, QDate(2024, 3, 7), 40);
    pagoBanco("22222222-2", "6002024", "06", 601, QDate(2024, 3, 7), 40);
    c.convenio = 601;
    // Both new payments have agreement 601, but cabecera keeps those whose coupon book starts with
    // 600: coupon 6 stays, while coupon 5, in book 6012024, is left out. Nothing of the earlier
    // copy may show either, so a single payment is expected.
    c.cabecera = QStringLiteral("600");
    const std::vector<PagoCyA> anexo = copia(c, QStringLiteral("QRA001PK"));
    ASSERT_EQ(anexo.size(), 1u);
    EXPECT_EQ(anexo[0].numCup, 6);
}

TEST_F(CreditosAbonosBD, UnAnnoQueNoEsNumeroNombraElPago)
{
    // What follows the agreement 600 is taken as the year, here ABCD. The error has to name both
    // the guardian and that text, so that the row can be found among the bank's payments.
    pagoBanco("11111111-1", "600ABCD", "01", 600, QDate(2024, 3, 3), 100);
    CriteriosPagosExternos c;
    c.periodo = {QDate(2024, 3, 1), QDate(2024, 3, 31)};
    c.convenio = 600;
    try {
        LeePagosExternos(c, externa);
        FAIL() << "a year that is no number was read";
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.descripcion().contains("11111111-1")) << e.descripcion().toStdString();
        EXPECT_TRUE(e.descripcion().contains("ABCD"));
    }
}

TEST_F(CreditosAbonosBD, CadaConexionLeeSuPropiaTablaDePagos)
{
    // A second connection to the same database. Each one creates and fills its own work table, so
    // neither the payments nor the amounts of one may turn up in the other's reading.
    std::shared_ptr<platform::Connection> otra = db.openAnother();
    data::CreaPagosBanco(cn);
    data::CreaPagosBanco(*otra);
    data::FilaPagoBanco f{QStringLiteral("11111111-1"), 2024, QDate(2024, 3, 5), QDate(2024, 3, 10), 1,
                          QStringLiteral("600"), Pesos(100)};
    data::CopiaPagosBanco({f}, cn);
    f.rutCli = QStringLiteral("22222222-2");
    f.monto = Pesos(200);
    // The same payment given twice leaves one row, since guardian, year and coupon identify it.
    data::CopiaPagosBanco({f, f}, *otra);
    const std::vector<PagoCyA> mios = LeePagosBanco(QStringLiteral("QRA001"), cn);
    const std::vector<PagoCyA> suyos = LeePagosBanco(QStringLiteral("QRA001"), *otra);
    ASSERT_EQ(mios.size(), 1u);
    ASSERT_EQ(suyos.size(), 1u);
    EXPECT_EQ(mios[0].rutCli, "11111111-1");
    EXPECT_EQ(suyos[0].monto, Pesos(200));
}

TEST_F(CreditosAbonosBD, LoQueLaVentanaAtiendeDuranteLaCopiaQuedaFueraDeSuTransaccion)
{
    // While the copy hands the window its events, another window of the workstation saves on the
    // same connection; a copy that then fails does not take that save back with it.
    data::CreaPagosBanco(cn);
    const data::FilaPagoBanco bueno{QStringLiteral("11111111-1"), 2024, QDate(2024, 3, 5), QDate(2024, 3, 10), 1,
                                    QStringLiteral("600"), Pesos(100)};
    data::FilaPagoBanco sinFecha = bueno;  // refused by the server: a payment has a reception date
    sinFecha.numCup = 2;
    sinFecha.fechRec = QDate();
    std::vector<int> enTransaccion;
    // The callback notes the transaction depth of cn at each call. Zero both times shows that the
    // copy has no transaction open while it hands over control; moving the calls inside the
    // transaction would break this.
    EXPECT_THROW(data::CopiaPagosBanco({bueno, sinFecha}, cn,
                                       [&](int i) {
                                           enTransaccion.push_back(cn.transactionDepth());
                                           if (i == 0) {
                                               // A connection has one server transaction at a time.
                                               // Had the copy opened its own before this point, the
                                               // insert would belong to it and vanish with its
                                               // rollback.
                                               platform::Transaction otraVentana(cn);
                                               cn.execute("INSERT INTO apoderados (rut_apo, noms_apo) VALUES "
                                                          "('44444444-4', 'GUARDADO POR OTRA VENTANA')");
                                               otraVentana.commit();
                                           }
                                       }),
                 platform::DbError);
    EXPECT_EQ(enTransaccion, (std::vector<int>{0, 0}));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM apoderados WHERE rut_apo = '44444444-4'"), 1);
    // The good row is gone as well, because the copy goes in whole or not at all.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TMP_PAGOS_BANCO"), 0);
}

TEST_F(CreditosAbonosBD, DetallesPorPagoConElCursoDelAnnoUnaVezPorAlumno)
{
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, cod_des, ord_ens) VALUES ('110', 'EB', 2), ('996', 'PK', 1), "
               "('010', 'K', 1)");
    cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES "
               "('5-1', 'ANA', 'O''HIGGINS', 'ROJAS'), ('6-2', 'LUIS', 'O''HIGGINS', 'ROJAS'), "
               "('7-3', 'EVA', 'SOTO', 'PAZ')");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat) VALUES "
               "('5-1', 2024, '110', 3, '2024-01-05'), ('6-2', 2024, '996', 0, '2024-01-05'), "
               "('7-3', 2024, '110', 1, '2024-01-05')");
    // Luis was enrolled twice in 2024: he shows once, in the course of the later enrolment.
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat) VALUES "
               "('6-2', 2024, '010', 0, '2023-11-02')");
    // Ana changed course in 2024 (two rows, one current) and had a row the year before; Eva has no
    // current row in 2024.
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam) VALUES "
               "('5-1', 2024, '110', 3, 'A', '2024-05-02'), ('5-1', 2024, '110', 3, 'B', '1111-11-11'), "
               "('5-1', 2023, '110', 2, 'A', '1111-11-11'), ('6-2', 2024, '996', 0, 'A', '1111-11-11'), "
               "('7-3', 2024, '110', 1, 'A', '2024-04-01')");
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES "
               "('11111111-1', 'QRA001', 3, 2024, 160)");
    // Taken before the next insert, which could replace it; the three details hang from this id.
    const qint64 mens = cn.lastInsertId();
    // Each fee is the total less its exemptions: 100 - 10 - 5 - 1 - 3 - 2 = 79 for 5-1 and 90 - 9
    // = 81 for 6-2, which together make the 160 of the month row. The 50 of 7-3 belongs to Eva,
    // who stays out of the listing because she has no current course row in 2024.
    cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, monto_total, "
               "monto_exen_bca, monto_exen_hno, monto_exen_conv, monto_exen_desc, monto_exen_tipo_pago, monto_tot_cuota) "
               "VALUES (?, '5-1', 'QRA001', 'esco', 3, 2024, 100, 10, 5, 1, 3, 2, 79), "
               "(?, '6-2', 'QRA001', 'esco', 3, 2024, 90, 0, 9, 0, 0, 0, 81), "
               "(?, '7-3', 'QRA001', 'esco', 3, 2024, 50, 0, 0, 0, 0, 0, 50)",
               {mens, mens, mens});
    data::CreaPagosBanco(cn);
    data::CopiaPagosBanco({{QStringLiteral("11111111-1"), 2024, QDate(2024, 3, 5), QDate(2024, 3, 10), 1,
                            QStringLiteral("600"), Pesos(160)},
                           {QStringLiteral("22222222-2"), 2024, QDate(2024, 3, 5), QDate(2024, 3, 10), 1,
                            QStringLiteral("600"), Pesos(10)}},
                          cn);
    const ListadoDetalladoCyA listado = LeeListadoDetalladoCyA(QStringLiteral("QRA001"), cn);
    // The guardian without details is listed too, on its own.
    ASSERT_EQ(listado.pagos.size(), 2u);
    EXPECT_EQ(listado.pagos[1].rutCli, "22222222-2");
    ASSERT_EQ(listado.detalles.size(), 1u);
    // Guardian, year and coupon form the key, the same three that identify a payment. A payment
    // without details has no entry here, so at() would throw for the second guardian.
    const std::vector<DetalleCyA>& d = listado.detalles.at({QStringLiteral("11111111-1"), 2024, 1});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].nomalu, "O'HIGGINS ROJAS ANA");
    EXPECT_EQ(d[0].curso, "3º EB");
    EXPECT_EQ(d[0].exenDescuento + d[0].exenTipoPago, Pesos(5));
    // With grade 0 the level's description takes the grade's place and nothing follows the sign,
    // so the text is "PKº " with its trailing blank, whereas grade 3 of EB gives "3º EB". PK comes
    // from the enrolment of January 2024, later than the K one of November 2023.
    EXPECT_EQ(d[1].curso, "PKº ");
    EXPECT_EQ(d[1].totCuota, Pesos(81));
    // The work table is unchanged; the other campus code simply has no month rows with details to
    // match.
    EXPECT_TRUE(LeeListadoDetalladoCyA(QStringLiteral("QRA001PK"), cn).detalles.empty());
}

}  // namespace

namespace {

// The demo campus's bank payments of May 2026 (db/externo/demo/) as the simple listing shows them.
TEST(CreditosAbonosDemo, LosPagosDeJunioDeLaDemostracion)
{
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    db.loadDemoData({QStringLiteral("common"), QStringLiteral("catalogs"), QStringLiteral("finanzas"),
                     QStringLiteral("finanzas_cuenta_corriente")});
    const QString nombre = db.name() + QStringLiteral("_ext");
    cn.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(nombre));
    // Drops the external database when the test ends, also when a failed assertion or an exception
    // cuts it short. It is declared before externa, so that connection closes first, and after db,
    // so cn still exists when the destructor uses it.
    struct Borra {
        platform::Connection& cn;
        QString base;
        ~Borra() { cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base)); }
    } borra{cn, nombre};
    platform::Connection externa;
    externa.open(test::mariadbConnectionString(db.account(), nombre));
    // The scripts run on cn, so its current database is switched for them. It has to be switched
    // back afterwards, or the work table and the campus's tables would be looked for in the
    // external database.
    cn.execute(QStringLiteral("USE `%1`").arg(nombre));
    for (const char* archivo : {"/db/externo/pagos_externos.sql", "/db/externo/demo/pagos_credyabonos.sql"})
        test::runSqlFile(cn, test::sourceDir() + QString::fromLatin1(archivo));
    cn.execute(QStringLiteral("USE `%1`").arg(db.name()));
    CriteriosPagosExternos c;
    // June has 30 days, so the period is valid and can be dereferenced. The agreement comes from
    // the campus database as text and has to be numeric for the next line to work.
    c.periodo = *LeePeriodoCyA(2026, 6, "01", "30");
    c.convenio = *ConvenioNumericoCyA(ConvenioBciCyA(QStringLiteral("QRB001"), cn));
    data::CreaPagosBanco(cn);
    data::CopiaPagosBanco(LeePagosExternos(c, externa), cn);
    QStringList lineas;
    // The flat 21000 answers for payments of 2004; the lines expected are of 2026 and take what is
    // owed from their month rows. mid(3) drops day, RUT and name, leaving month, year, owed, paid,
    // excess and shortfall.
    for (const PagoCyA& p : LeePagosBanco(QStringLiteral("QRB001"), cn))
        if (const auto l = LineaCyaSimple(p, CuotaDebidaCyA(p, [](const QString&, int) { return Pesos(21000); })))
            lineas << l->mid(3).join(QLatin1Char(' '));
    // 220000 - 210000 leaves 10000 in excess, 210000 - 200000 is 10000 short and 210000 - 90000 is
    // 120000 short. A payment equal to its fee would add no line.
    EXPECT_EQ(lineas, (QStringList{"Junio 2026 210000 220000 10000 0", "Julio 2026 210000 200000 0 10000",
                                   "Septiembre 2026 210000 90000 0 120000"}));
    // The annex's company reads the same agreement under the campus's coupon books; it keeps no
    // month rows of its own.
    c.cabecera = QStringLiteral("7301");
    c.convenio = *ConvenioNumericoCyA(ConvenioBciCyA(QStringLiteral("QRB001A"), cn));
    // The work table is prepared again before the second copy, as the payments already in it were
    // read for the campus and not for the annex.
    data::CreaPagosBanco(cn);
    data::CopiaPagosBanco(LeePagosExternos(c, externa), cn);
    const std::vector<PagoCyA> anexo = LeePagosBanco(QStringLiteral("QRB001A"), cn);
    // front() on an empty vector is undefined, so the test stops here if no payment was read.
    ASSERT_FALSE(anexo.empty());
    EXPECT_FALSE(anexo.front().montoMens);
}

}  // namespace
