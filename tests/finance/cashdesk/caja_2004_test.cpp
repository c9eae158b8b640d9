#include "finance/cashdesk/caja_2004.h"

#include "common/conexion.h"
#include "finance/cashdesk/demo_caja_2004.h"
#include "finance/cashdesk/masivas_fixture.h"
#include "finance/cashdesk/ui/form_cajas.h"
#include "finance/shared/error_finanzas.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QThread>

#include <functional>

#include <thread>
#include <tuple>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;
using kalmeo::test::MasivasTest;

namespace {

const QString kApo = QStringLiteral("11223345-8");
const QString kAlu = QStringLiteral("17889900-7");

// A legacy guardian with one student of basic school (school fee 21000, agreement 600), an
// instalment plan from March to December and, for the student, the instalment rows given.
class Caja2004Test : public MasivasTest {
protected:
    void SetUp() override
    {
        MasivasTest::SetUp();
        common::ConexionBD = db.shared();
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd, cod_conv_bci) VALUES "
                   "('QRB001', 'Colegio Brisa', '1111-1', '600'), ('QRB001PK', 'Jardín Brisa', '', '600')");
        legadoSql("INSERT INTO establecimientos (cod_conv_bci) VALUES ('600')");
        legadoSql("INSERT INTO codigos_ensenanza (cod_ens, cod_des, ord_ens) VALUES ('110', 'EB', 2), ('996', 'PK', 1)");
        legadoSql("INSERT INTO arancel (cod_ens, mensual) VALUES ('110', 21000), ('996', 25000)");
        legadoSql("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES (?, 'MARCELA', 'SOTO', 'FUENTES')",
                  {kApo});
        for (int mes = 3; mes <= 12; ++mes)
            legadoSql("INSERT INTO anualidad_x_apo (rut_apo, id_cuota, fecha_venc) VALUES (?, ?, ?)",
                      {kApo, mes - 2, QDate(2004, mes, 10)});
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        MasivasTest::TearDown();
    }
    void legadoSql(const QString& sql, const platform::Params& p = {})
    {
        cn.execute(QStringLiteral("USE `%1`").arg(legado));
        cn.execute(sql, p);
        cn.execute(QStringLiteral("USE `%1`").arg(db.name()));
    }
    QString legadoTexto(const QString& sql, const platform::Params& p = {})
    {
        cn.execute(QStringLiteral("USE `%1`").arg(legado));
        const QString t = cn.scalar(sql, p).toString();
        cn.execute(QStringLiteral("USE `%1`").arg(db.name()));
        return t;
    }
    // A student of the guardian; `retiro` '1111-11-11' when not withdrawn.
    void alumno(const QString& ci, const QString& retiro = QStringLiteral("1111-11-11"), const QString& beca = "0",
                const QString& mbeca = "0", const QString& codEns = QStringLiteral("110"))
    {
        legadoSql("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, 'CONSTANZA', 'VERA', 'SOTO')",
                  {ci});
        legadoSql("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2004)", {ci, kApo});
        const QString activo = retiro == QLatin1String("1111-11-11") ? QStringLiteral("SI") : QStringLiteral("NO");
        legadoSql("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_retiro, ind_beca, ind_mbeca, "
                  "reserva) VALUES (?, '2004', ?, 3, ?, ?, ?, ?, '1')",
                  {ci, codEns, activo, retiro, beca, mbeca});
        legadoSql("INSERT INTO alu_x_cur (ci_alu, cod_ens, num_gra, let_cur, fec_cam, activo_alu) VALUES (?, ?, 3, 'b', "
                  "'1111-11-11', ?)",
                  {ci, codEns, activo});
    }
    void cuota(const QString& ci, int mes, const QVariant& cuotaAlu, qint64 cuotaSis = 21000, qint64 exe = 0,
               const QString& convenio = QStringLiteral("600"))
    {
        legadoSql("INSERT INTO cuotas_x_alu (ci_alu, rut_apo, mes_cuota, cuota_alu, exe_alu, cuota_sis, cod_bci, activo_alu, "
                  "fec_mov) VALUES (?, ?, ?, ?, ?, ?, ?, 'SI', '1111-11-11')",
                  {ci, kApo, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')), cuotaAlu, exe, cuotaSis, convenio});
    }
    void pago(const QString& ci, int mes, qint64 monto, const QString& folio = QStringLiteral("00000900"))
    {
        legadoSql("INSERT INTO pagos (RUT_APO, ID_CUOTA, COD_CONV_BCI, FOLIO, FEC_PAGO, CI_ALU, MONTO) "
                  "VALUES (?, ?, '600', ?, '2004-03-01', ?, ?)",
                  {kApo, mes - 2, folio, ci, monto});
    }
    AlumnoCaja2004 elAlumno(const QString& ci = kAlu)
    {
        for (const AlumnoCaja2004& a : AlumnosCaja2004(kApo, LeeInicioCaja2004(cn), cn)) {
            if (a.ciAlu == ci)
                return a;
        }
        ADD_FAILURE() << "no student " << ci.toStdString();
        return {};
    }
    // A booking of the months `desde` to `hasta` of the student's plan.
    ReservaCaja2004 reserva(int desde, int hasta, const QString& monto, const QString& folio = QStringLiteral("1234"))
    {
        const AlumnoCaja2004 a = elAlumno();
        const CuotasAlumno2004 plan = TraeCuotasAlumno2004(a, cn);
        ReservaCaja2004 r = ReservaDeAlumno2004(QStringLiteral("MARCELA SOTO FUENTES"), kApo, a, plan);
        r.alumnoSeleccionado = true;
        for (const CuotaMes2004& m : plan.meses) {
            if (m.mes >= desde && m.mes <= hasta)
                r.meses.push_back(m);
        }
        r.monto = monto;
        r.folio = folio;
        r.emision = QDate(2004, 4, 2);
        return r;
    }
    // Receipt, payments, paid amounts, mirror and audit rows, as one text.
    QString libro()
    {
        return legadoTexto("SELECT CONCAT_WS(' | ', (SELECT GROUP_CONCAT(CONCAT_WS(' ', FOLIO, COD_CONV_BCI, MONTO_TOTAL, "
                           "MONTO_ARANCEL, MONTO_EXENCION, FEC_VEN_CUOTA, PROCEDENCIA) ORDER BY id) FROM bol_apo_x_alu), "
                           "(SELECT GROUP_CONCAT(CONCAT_WS(' ', ID_CUOTA, MONTO) ORDER BY id) FROM pagos WHERE FOLIO <> '00000900'), "
                           "(SELECT GROUP_CONCAT(CONCAT_WS(' ', id_cuota, pagado) ORDER BY id_cuota) FROM anualidad_x_apo "
                           "WHERE pagado <> 0))") +
               QStringLiteral(" | ") +
               texto("SELECT CONCAT_WS(' ', (SELECT GROUP_CONCAT(CONCAT_WS(' ', folio_blta_fisico, colegio, estado_blta, "
                     "monto_blta) ORDER BY folio_blta) FROM fnza_boletas), (SELECT COUNT(*) FROM fnza_historico_log))");
    }
};

AlumnoCaja2004 alumnoConRetiro(const QString& retiro)
{
    AlumnoCaja2004 a;
    a.ciAlu = kAlu;
    a.mensual = 21000;
    a.retiro = QDate::fromString(retiro, Qt::ISODate);
    return a;
}

// The fee plan runs from the first instalment month to the month the withdrawal leaves (15th or
// earlier: the month before; January and February: none past the first).
TEST_F(Caja2004Test, ElPlanTerminaEnElMesQueDejaElRetiro)
{
    struct Caso {
        const char* retiro;
        int primerMes;
        int ultimoMes;
    };
    const Caso casos[] = {
        {"2004-06-03", 3, 5}, {"2004-06-20", 3, 6}, {"2004-06-15", 3, 5}, {"2004-02-10", 3, 3},
        {"1111-11-11", 3, 12}, {"", 3, 12}, {"2004-07-01", 5, 6}, {"2004-04-01", 5, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.retiro);
        legadoSql("DELETE FROM cuotas_x_alu");
        cuota(kAlu, c.primerMes, 20000);
        const CuotasAlumno2004 plan = TraeCuotasAlumno2004(alumnoConRetiro(c.retiro), cn);
        ASSERT_FALSE(plan.meses.empty());
        EXPECT_EQ(plan.meses.front().mes, c.primerMes);
        EXPECT_EQ(plan.meses.back().mes, c.ultimoMes);
        EXPECT_EQ(plan.meses.back().numero, c.ultimoMes - c.primerMes + 1);
    }
    legadoSql("DELETE FROM cuotas_x_alu");
    EXPECT_TRUE(TraeCuotasAlumno2004(alumnoConRetiro("1111-11-11"), cn).meses.empty());
}

// April without a row of its own takes March's instalment, exemption and agreement, and its own
// paid amount; a Null instalment shows the system's; totals add every month row.
TEST_F(Caja2004Test, UnMesSinFilaRepiteElAnteriorConSuPropioPago)
{
    cuota(kAlu, 3, QVariant(), 21000, 1000, "611");
    cuota(kAlu, 5, 18000, 21000, 3000, "612");
    pago(kAlu, 4, 5000);
    pago(kAlu, 4, 2000, "00000901");
    // Another guardian's instalment due in April that points at a payment of this student: the paid
    // sum is the student's, through the payment's own guardian.
    const CuotasAlumno2004 plan = TraeCuotasAlumno2004(alumnoConRetiro("2004-06-20"), cn);
    ASSERT_EQ(plan.meses.size(), 4u);
    const CuotaMes2004& abril = plan.meses[1];
    EXPECT_EQ(abril.mes, 4);
    EXPECT_EQ(abril.cuota, 21000);
    EXPECT_EQ(abril.exencion, 1000);
    EXPECT_EQ(abril.codBci, "611");
    EXPECT_EQ(abril.pagado, 7000);
    EXPECT_EQ(abril.saldo(), 14000);
    EXPECT_EQ(abril.fecMov, "----------");
    EXPECT_EQ(plan.meses[3].codBci, "612");  // June repeats May
    EXPECT_EQ(plan.totalCuota, 21000 + 21000 + 18000 + 18000);
    EXPECT_EQ(plan.totalPagado, 7000);
    EXPECT_EQ(plan.totalArancel, 4 * 21000);
    EXPECT_EQ(plan.totalExencion, 1000 + 1000 + 3000 + 3000);
}

// The checks before the question, in their order, with the box each points at.
TEST_F(Caja2004Test, LasValidacionesDeLaReservaEnSuOrden)
{
    alumno(kAlu);
    cuota(kAlu, 3, 30000);
    cuota(kAlu, 4, 30000);
    struct Caso {
        int hasta;
        const char* monto;
        const char* folio;
        bool alumno;
        const char* mensaje;  // empty: accepted
    };
    const Caso casos[] = {
        {3, "30000", "1234", true, ""},
        {3, "30001", "1234", true, "Monto no debe ser superior a saldo adeudado."},
        {4, "60001", "1234", true, ""},  // a range books the balances, whatever the box says
        {3, "0", "1234", true, "Ingrese Monto a Pagar"},
        {3, "", "", false, "Ingrese Monto a Pagar"},
        {3, "12 000", "1234", true, "Ingrese Monto a Pagar"},
        {3, "-5", "1234", true, "Ingrese Monto a Pagar"},
        {3, "100", "1234", false, "Seleccione un alumno de la grilla"},
        {3, "100", "  ", true, "Error en el Folio"},
        {3, "100", "12 34", true, "Error en el Folio"},
        {3, "100", "123456789", true, "Error en el Folio"},
        {3, "100", " 77 ", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.monto) + "/" + c.folio);
        ReservaCaja2004 r = reserva(3, c.hasta, c.monto, c.folio);
        r.alumnoSeleccionado = c.alumno;
        const auto rechazo = ValidaReserva2004(r);
        EXPECT_EQ(rechazo ? rechazo->mensaje.text : QString(), QString::fromUtf8(c.mensaje));
    }
    EXPECT_EQ(FolioLegado(" 1234 "), "00001234");

    // What the selected student's row and plan hold: a full scholarship, no agreement code, no
    // campus, a month paid beyond its instalment (it would book a negative payment).
    struct Dato {
        const char* que;
        std::function<void(ReservaCaja2004&)> cambia;
        const char* mensaje;
    };
    const Dato datos[] = {
        {"beca 100", [](ReservaCaja2004& r) { r.becaCompleta = true; }, "ALUMNO BECADO IMPOSIBLE EMITIR BOLETA"},
        {"sin convenio", [](ReservaCaja2004& r) { r.convenio = " "; },
         "El alumno no tiene código de convenio en sus cuotas: no se puede saber la serie de la boleta."},
        {"sin colegio", [](ReservaCaja2004& r) { r.colegio.clear(); }, "El alumno no tiene colegio para la boleta."},
        {"abril pagado de más", [](ReservaCaja2004& r) { r.meses.back().pagado = 35000; },
         "El mes de Abril tiene pagos por sobre su cuota: revise sus pagos antes de agregar al libro."},
    };
    for (const Dato& d : datos) {
        SCOPED_TRACE(d.que);
        ReservaCaja2004 r = reserva(3, 4, "100");
        d.cambia(r);
        const auto rechazo = ValidaReserva2004(r);
        EXPECT_EQ(rechazo ? rechazo->mensaje.text : QString(), QString::fromUtf8(d.mensaje));
    }
    AlumnoCaja2004 a = elAlumno();
    a.beca = QStringLiteral("100");
    EXPECT_TRUE(ReservaDeAlumno2004("MARCELA SOTO FUENTES", kApo, a, TraeCuotasAlumno2004(a, cn)).becaCompleta);
}

// The question says the amount the booking writes: a range books its months' balances, whatever the
// amount box holds; a single month the amount typed.
TEST_F(Caja2004Test, LaPreguntaMuestraElMontoQueSeAgrega)
{
    alumno(kAlu);
    cuota(kAlu, 3, 30000);
    cuota(kAlu, 4, 30000);
    pago(kAlu, 4, 12000);
    EXPECT_TRUE(PreguntaReserva2004(reserva(3, 4, "1")).text.contains("Monto de la Boleta  : 48000\r"));
    EXPECT_TRUE(PreguntaReserva2004(reserva(4, 4, "5000")).text.contains("Monto de la Boleta  : 5000\r"));
}

// What a booking writes: the receipt with the sums of the months, a payment per month at its
// balance (0 included), each instalment's paid amount, the mirror and the audit row.
TEST_F(Caja2004Test, UnRangoPagaCadaMesASuSaldoYUnMesSoloLoTecleado)
{
    alumno(kAlu);
    cuota(kAlu, 3, 30000);
    cuota(kAlu, 4, 20000);
    cuota(kAlu, 5, 45000, 21000, 500);
    pago(kAlu, 4, 20000);  // April is paid: balance 0
    ReservaCaja2004 r = reserva(3, 5, "0");
    ASSERT_FALSE(ValidaReserva2004(reserva(3, 5, "75000")));
    r.monto = QStringLiteral("75000");
    const ResultadoReserva2004 hecho = AgregaAlLibro2004(r, cn);
    EXPECT_EQ(hecho.estado, EstadoReserva2004::Agregada);
    EXPECT_EQ(hecho.monto, common::Pesos(75000));
    EXPECT_EQ(libro(), "00001234 600 75000 63000 500 2004-03-10 1 | 1 30000,2 0,3 45000 | 1 30000,3 45000 | "
                       "1234 QRB001 2004 75000 1");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', ci_alu, run_apo, folio_inicial, accion) FROM fnza_historico_log"),
              "17889900-7 11223345-8 1234 Caja 2004");

    // A single month with less than its balance: that amount, and the month stays owed.
    const ReservaCaja2004 parcial = reserva(6, 6, "10000", "1235");
    ASSERT_FALSE(ValidaReserva2004(parcial));
    EXPECT_EQ(AgregaAlLibro2004(parcial, cn).estado, EstadoReserva2004::Agregada);
    EXPECT_EQ(legadoTexto("SELECT CONCAT_WS(' ', MONTO_TOTAL, MONTO_ARANCEL, MONTO_EXENCION) FROM bol_apo_x_alu "
                          "WHERE FOLIO = '00001235'"),
              "10000 21000 500");
    EXPECT_EQ(legadoTexto("SELECT pagado FROM anualidad_x_apo WHERE id_cuota = 4"), "10000");
    EXPECT_EQ(TraeCuotasAlumno2004(elAlumno(), cn).meses[3].saldo(), 35000);
}

// A folio is one receipt per series: the same number again in the series is refused with the
// padded folio, and accepted in the other series (each with its mirror); the payments view shows
// each payment once, beside its own receipt.
TEST_F(Caja2004Test, ElMismoFolioEnAmbasSeries)
{
    alumno(kAlu);
    cuota(kAlu, 3, 30000);
    cuota(kAlu, 4, 30000);
    EXPECT_EQ(AgregaAlLibro2004(reserva(3, 3, "30000"), cn).estado, EstadoReserva2004::Agregada);
    const ResultadoReserva2004 otra = AgregaAlLibro2004(reserva(4, 4, "30000"), cn);
    EXPECT_EQ(otra.estado, EstadoReserva2004::FolioExiste);
    EXPECT_EQ(otra.mensaje().text, "FOLIO Nº 00001234 YA EXISTE NO SE AGREGARÁ ");
    EXPECT_EQ(legadoTexto("SELECT COUNT(*) FROM pagos"), "1");

    ReservaCaja2004 particular = reserva(4, 4, "30000");
    particular.convenio = QStringLiteral("777");
    EXPECT_EQ(AgregaAlLibro2004(particular, cn).estado, EstadoReserva2004::Agregada);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = 1234 AND estado_blta = '2004'"), 2);

    const auto pagos = PagosEfectuados2004(kApo, std::nullopt, QString(), cn);
    ASSERT_EQ(pagos.size(), 2u);
    EXPECT_EQ(pagos[0].cuotaMes, "MARZO");
    EXPECT_EQ(pagos[0].formaPago, "Directo Caja");
    EXPECT_EQ(pagos[1].cuotaMes, "ABRIL");
    EXPECT_EQ(PagosEfectuados2004(kApo, 2, kAlu, cn).size(), 1u);
    const UltimosFolios2004 u = LeeUltimosFolios2004("600", cn);
    EXPECT_EQ(u.subvencionado, "00001234");
    EXPECT_EQ(u.particular, "00001234");

    // A folio loaded without its zeros is the same number.
    legadoSql("INSERT INTO bol_apo_x_alu (RUT_APO, CI_ALU, FOLIO, COD_CONV_BCI, NULA) VALUES (?, ?, '55', '600', '0')",
              {kApo, kAlu});
    EXPECT_EQ(AgregaAlLibro2004(reserva(5, 5, "30000", "055"), cn).estado, EstadoReserva2004::FolioExiste);
}

// A month without the guardian's instalment, or payments another desk booked since the months were
// shown: refused, nothing written.
TEST_F(Caja2004Test, SinAnualidadOConPagosNuevosNoSeEscribeNada)
{
    alumno(kAlu);
    cuota(kAlu, 3, 30000);
    cuota(kAlu, 4, 30000);
    const ReservaCaja2004 vista = reserva(3, 4, "60000");
    legadoSql("DELETE FROM anualidad_x_apo WHERE id_cuota = 2");
    EXPECT_EQ(AgregaAlLibro2004(vista, cn).mensaje().text, "Apoderado no tiene creada la anualidad");
    legadoSql("INSERT INTO anualidad_x_apo (rut_apo, id_cuota, fecha_venc) VALUES (?, 2, '2004-04-10')", {kApo});
    pago(kAlu, 4, 100);
    EXPECT_EQ(AgregaAlLibro2004(vista, cn).estado, EstadoReserva2004::PagosCambiaron);
    EXPECT_EQ(legadoTexto("SELECT COUNT(*) FROM bol_apo_x_alu"), "0");
    EXPECT_EQ(filas("fnza_boletas"), 0);
    EXPECT_EQ(filas("fnza_historico_log"), 0);
}

// A failure at any statement of the booking leaves nothing of it behind.
TEST_F(Caja2004Test, UnaFallaEnCualquierPasoNoDejaNada)
{
    alumno(kAlu);
    cuota(kAlu, 3, 30000);
    cuota(kAlu, 4, 30000);
    struct Caso {
        const char* base;  // "legado" or "campus"
        const char* trigger;
    };
    const Caso casos[] = {
        {"legado", "BEFORE INSERT ON bol_apo_x_alu"},
        {"campus", "BEFORE INSERT ON fnza_boletas"},
        {"legado", "BEFORE INSERT ON pagos"},
        {"legado", "BEFORE UPDATE ON anualidad_x_apo"},
        {"campus", "BEFORE INSERT ON fnza_historico_log"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.trigger);
        const bool enLegado = QLatin1String(c.base) == QLatin1String("legado");
        const QString crea = QStringLiteral("CREATE TRIGGER falla_caja %1 FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                            "SET MESSAGE_TEXT = 'falla de prueba'")
                                 .arg(QLatin1String(c.trigger));
        if (enLegado)
            legadoSql(crea);
        else
            cn.execute(crea);
        EXPECT_THROW(AgregaAlLibro2004(reserva(3, 4, "60000"), cn), platform::DbError);
        if (enLegado)
            legadoSql("DROP TRIGGER falla_caja");
        else
            cn.execute("DROP TRIGGER falla_caja");
        EXPECT_EQ(libro(), " | 0");
    }
    EXPECT_EQ(AgregaAlLibro2004(reserva(3, 4, "60000"), cn).estado, EstadoReserva2004::Agregada);
}

// Two desks on one folio of one series: the second waits for the first's commit at the agreement's
// lock row, then finds the folio booked.
TEST_F(Caja2004Test, DosCajasConElMismoFolio)
{
    alumno(kAlu);
    cuota(kAlu, 3, 30000);
    cuota(kAlu, 4, 30000);
    const ReservaCaja2004 marzo = reserva(3, 3, "30000");
    const ReservaCaja2004 abril = reserva(4, 4, "30000");
    auto primera = db.openAnother();
    platform::Transaction tx(*primera);
    ASSERT_EQ(AgregaAlLibro2004(marzo, *primera).estado, EstadoReserva2004::Agregada);
    EstadoReserva2004 segunda = EstadoReserva2004::Agregada;
    std::thread otra([&] {
        auto propia = db.openAnother();
        segunda = AgregaAlLibro2004(abril, *propia).estado;
    });
    QThread::msleep(500);
    tx.commit();
    otra.join();
    EXPECT_EQ(segunda, EstadoReserva2004::FolioExiste);
    EXPECT_EQ(legadoTexto("SELECT COUNT(*) FROM pagos"), "1");
}

// The search: prefix of surname or RUT, in the Part's order; a typed "%" or "_" matches only
// itself; a student found leads to the guardian.
TEST_F(Caja2004Test, LaBusquedaPorPrefijoYElApoderadoDelAlumno)
{
    legadoSql("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES "
              "('12000000-1', 'ANA', 'SOTO', 'ARAYA'), ('12500000-2', 'LUIS', 'SOTOMAYOR', 'BRAVO'), "
              "('12000001-K', 'EVA', 'S_TO', 'ROJAS')");
    alumno(kAlu);
    legadoSql("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES ('17000000-1', 'SIN', 'FICHA', 'X')");
    legadoSql("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('17000000-1', '99999999-9', 2004)");
    auto lista = [&](ObjetivoCaja2004 o, CriterioCaja2004 c, const QString& t) {
        QStringList r;
        for (const EncontradoCaja2004& e : BuscaCaja2004(o, c, t, cn))
            r << TextoEncontrado2004(e, c);
        return r.join(QStringLiteral(";"));
    };
    EXPECT_EQ(lista(ObjetivoCaja2004::Apoderado, CriterioCaja2004::Apellidos, "SOTO"),
              "SOTO ARAYA ANA;SOTO FUENTES MARCELA;SOTOMAYOR BRAVO LUIS");
    EXPECT_EQ(lista(ObjetivoCaja2004::Apoderado, CriterioCaja2004::Apellidos, "S_"), "S_TO ROJAS EVA");
    EXPECT_EQ(lista(ObjetivoCaja2004::Apoderado, CriterioCaja2004::Apellidos, "%"), "");
    EXPECT_EQ(lista(ObjetivoCaja2004::Apoderado, CriterioCaja2004::Rut, "12"), "12000000-1;12000001-K;12500000-2");
    EXPECT_EQ(lista(ObjetivoCaja2004::Alumno, CriterioCaja2004::Apellidos, "VE"), "VERA SOTO CONSTANZA");
    EXPECT_EQ(ApoderadoDeAlumno2004(kAlu, cn).apoderado->rut, kApo);
    EXPECT_TRUE(ApoderadoDeAlumno2004("17000000-1", cn).sinFicha);
    EXPECT_FALSE(ApoderadoDeAlumno2004("00000000-0", cn).apoderado.has_value());
}

// The students grid's texts: course, situation and scholarship, and the campus of the receipts.
TEST_F(Caja2004Test, LosAlumnosDelApoderadoConCursoSituacionYBeca)
{
    alumno(kAlu, "1111-11-11", "0", "1");
    alumno("17445567-8", "2004-06-20");
    alumno("20000000-5", "1111-11-11", "1", "0", "996");
    std::map<QString, QString> filas;
    for (const AlumnoCaja2004& a : AlumnosCaja2004(kApo, LeeInicioCaja2004(cn), cn))
        filas[a.ciAlu] = QStringList{a.curso, a.situacion, a.beca, QString::number(a.mensual), a.colegio}.join("|");
    EXPECT_EQ(filas[kAlu], "3ºB EB|Matrícula con reserva|50|21000|QRB001");
    EXPECT_EQ(filas["17445567-8"], "3ºB EB|Retirado el 2004-06-20|0|21000|QRB001");
    EXPECT_EQ(filas["20000000-5"], "PKºB|Matrícula con reserva|100|25000|QRB001PK");
}

// The window as the cashier uses it: find the guardian, pick the student, pay March, see it.
TEST_F(Caja2004Test, LaVentanaBuscaSeleccionaYAgregaAlLibro)
{
    alumno(kAlu, "1111-11-11", "0", "1");
    alumno("20000000-5", "1111-11-11", "1", "0", "996");
    cuota(kAlu, 3, 10500, 21000, 10500);
    cuota(kAlu, 4, 10500, 21000, 10500);
    test::ScriptedDialogs d;
    Form_Cajas w;
    ASSERT_TRUE(w.carga());
    EXPECT_TRUE(w.Frame_datos_busqueda->isVisibleTo(&w));
    w.txt_crit_busqueda[0]->setText("so");
    EXPECT_EQ(w.txt_crit_busqueda[0]->text(), "SO");
    ASSERT_EQ(w.lst_busq_caja[0]->count(), 1);
    w.lst_busq_caja[0]->setCurrentRow(0);
    w.lst_busq_caja_DblClick(0);
    EXPECT_EQ(w.txt_rutapo_caja->text(), "11223345");
    EXPECT_EQ(w.txt_digapo_caja->text(), "8");
    EXPECT_EQ(w.lbl_Nmatriculados->text(), "2");
    EXPECT_EQ(w.Grd_alumat_caja->rows(), 6);
    int fila50 = w.Grd_alumat_caja->textMatrix(1, 7) == kAlu ? 1 : 2;

    // 100 %: refused, nothing selected.
    d.expectMessageExact("ALUMNO BECADO IMPOSIBLE EMITIR BOLETA");
    w.Grd_alumat_caja_Click(3 - fila50);
    EXPECT_EQ(w.alumnoSeleccionado(), nullptr);

    w.Grd_alumat_caja_Click(fila50);
    ASSERT_NE(w.alumnoSeleccionado(), nullptr);
    // March and April have rows; May to December repeat April.
    EXPECT_EQ(w.Cmb_mes_pago->count(), 10);
    EXPECT_EQ(w.Cmb_mes_pago2->count(), 10);
    EXPECT_EQ(w.Txt_MontoIdeal->text(), "10500");
    EXPECT_EQ(w.txt_Monto_Pago->text(), "10500");
    EXPECT_TRUE(w.soloUnMes());
    EXPECT_EQ(w.Grd_Cuotas_Alu->textMatrix(11, 1), "Totales");
    EXPECT_EQ(w.Grd_Cuotas_Alu->textMatrix(11, 4), "105000");
    EXPECT_EQ(w.Grd_Cuotas_Alu->cellBackColor(11, 0), QColor(192, 255, 192));
    // A range: the balances, the amount box closed.
    w.Cmb_mes_pago2->setCurrentIndex(2);
    w.Cmb_mes_pago2_Click();
    EXPECT_EQ(w.Txt_MontoIdeal->text(), "31500");
    EXPECT_FALSE(w.txt_Monto_Pago->isEnabled());
    w.Cmb_mes_pago2->setCurrentIndex(0);
    w.Cmb_mes_pago2_Click();

    // "No" writes nothing; "Sí" books and the month leaves the lists.
    w.txt_folio_disp->setText("1201");
    d.expectMessage("¿ AGREGAR AL LIBRO ?", Answer::No);
    w.Btn_Agregar_Click();
    EXPECT_EQ(legadoTexto("SELECT COUNT(*) FROM bol_apo_x_alu"), "0");
    d.expectMessage("Nº de Boleta            : 1201", Answer::Yes);
    w.Btn_Agregar_Click();
    EXPECT_EQ(legadoTexto("SELECT CONCAT_WS(' ', FOLIO, MONTO_TOTAL) FROM bol_apo_x_alu"), "00001201 10500");
    EXPECT_EQ(w.Lbl_Ult_Fola->text(), "00001201");
    EXPECT_EQ(w.Cmb_mes_pago->count(), 9);
    EXPECT_EQ(w.txt_folio_disp->text(), "1201");

    // The same folio again: refused with the padded folio.
    d.expectMessage("AGREGAR AL LIBRO", Answer::Yes);
    d.expectMessageExact("FOLIO Nº 00001201 YA EXISTE NO SE AGREGARÁ ");
    w.Btn_Agregar_Click();

    // The payments view: all months of the guardian.
    w.cmb_mes_consulta->setCurrentIndex(0);
    w.Btn_CargaPagos_Click();
    EXPECT_EQ(w.grd_tabla_pagos->textMatrix(1, 1), "MARZO");
    EXPECT_EQ(w.grd_tabla_pagos->textMatrix(1, 5), "00001201");
    EXPECT_EQ(w.grd_tabla_pagos->rows(), 13);
    test::GuardaCaptura(w, "caja_2004");

    // A range shows, and asks about, the balances it books.
    w.Cmb_mes_pago2->setCurrentIndex(1);
    w.Cmb_mes_pago2_Click();
    EXPECT_EQ(w.txt_Monto_Pago->text(), "21000");
    d.expectMessage("Monto de la Boleta  : 21000", Answer::No);
    w.Btn_Agregar_Click();

    // A 100 % scholarship after another student: nothing stays selected, nothing can be booked.
    d.expectMessageExact("ALUMNO BECADO IMPOSIBLE EMITIR BOLETA");
    w.Grd_alumat_caja_Click(3 - fila50);
    EXPECT_EQ(w.alumnoSeleccionado(), nullptr);
    EXPECT_FALSE(w.Frame_Pagando->isEnabled());
    EXPECT_EQ(w.Cmb_mes_pago->count(), 0);
    EXPECT_EQ(w.Grd_Cuotas_Alu->textMatrix(1, 1), "");
    d.expectMessageExact("Ingrese Monto a Pagar");
    w.Btn_Agregar_Click();
    EXPECT_EQ(legadoTexto("SELECT COUNT(*) FROM bol_apo_x_alu"), "1");
    d.verify();
}

// The payments view: "Cuota Mes" shows a month once over the payments of it that follow one
// another; "Alumno" shows the selected student's payments and none while no student is selected,
// "Apoderado" those of all the guardian's students.
TEST_F(Caja2004Test, ElDetallePorAlumnoOApoderadoMuestraCadaMesUnaVez)
{
    const QString hermano = QStringLiteral("20000000-5");
    alumno(kAlu);
    alumno(hermano);
    cuota(kAlu, 3, 30000);
    cuota(kAlu, 4, 30000);
    pago(hermano, 3, 5000);
    legadoSql("INSERT INTO bol_apo_x_alu (RUT_APO, CI_ALU, FOLIO, COD_CONV_BCI, FEC_EMISION, MONTO_TOTAL, NULA, "
              "PROCEDENCIA) VALUES (?, ?, '00000900', '600', '2004-03-01', 5000, '0', '2')",
              {kApo, hermano});
    for (const auto& [mes, monto, folio] : {std::tuple{3, "10000", "1"}, {3, "20000", "2"}, {4, "30000", "3"}})
        ASSERT_EQ(AgregaAlLibro2004(reserva(mes, mes, monto, folio), cn).estado, EstadoReserva2004::Agregada);

    test::ScriptedDialogs d;
    Form_Cajas w;
    ASSERT_TRUE(w.carga());
    const auto eligeApoderado = [&] {
        w.Opt_busqueda_caj_Click(0);
        w.txt_crit_busqueda[0]->setText("so");
        w.lst_busq_caja[0]->setCurrentRow(0);
        w.lst_busq_caja_DblClick(0);
    };
    // Folio and merged rows of "Cuota Mes" of each payment row shown.
    const auto detalle = [&] {
        QStringList filas;
        for (int r = 1; r < w.grd_tabla_pagos->rows() && !w.grd_tabla_pagos->textMatrix(r, 0).isEmpty(); ++r)
            filas << w.grd_tabla_pagos->textMatrix(r, 1) + QLatin1Char(' ') + w.grd_tabla_pagos->textMatrix(r, 5) +
                         QLatin1Char(' ') + QString::number(w.grd_tabla_pagos->mergedRows(r, 1));
        return filas.join(QStringLiteral(", "));
    };
    eligeApoderado();
    const int fila = w.Grd_alumat_caja->textMatrix(1, 7) == kAlu ? 1 : 2;
    w.Grd_alumat_caja_Click(fila);
    ASSERT_GT(w.cmb_mes_consulta->count(), 0);
    w.cmb_mes_consulta->setCurrentIndex(0);
    ASSERT_TRUE(w.Opt_Muestra_Pagos[1]->isChecked());
    w.Btn_CargaPagos_Click();
    EXPECT_EQ(detalle(), "MARZO 00000900 3, MARZO 00000001 0, MARZO 00000002 0, ABRIL 00000003 1");
    EXPECT_EQ(w.grd_tabla_pagos->rows(), 16) << "eleven empty rows at the end";
    EXPECT_EQ(w.grd_tabla_pagos->mergedRows(5, 1), 1);
    EXPECT_EQ(w.grd_tabla_pagos->mergedRows(1, 5), 1) << "only \"Cuota Mes\" merges";
    test::GuardaCaptura(w, "caja_2004_detalle");

    w.Opt_Muestra_Pagos[0]->click();
    EXPECT_EQ(detalle(), "MARZO 00000001 2, MARZO 00000002 0, ABRIL 00000003 1");

    // The guardian chosen again: the view is reloaded for the student selected until then, and once
    // the choice has cleared the selection, "Alumno" shows nothing.
    eligeApoderado();
    EXPECT_EQ(w.alumnoSeleccionado(), nullptr);
    EXPECT_EQ(detalle(), "MARZO 00000001 2, MARZO 00000002 0, ABRIL 00000003 1");
    w.Btn_CargaPagos_Click();
    EXPECT_EQ(detalle(), "");
    EXPECT_EQ(w.grd_tabla_pagos->rows(), 12);
    w.Opt_Muestra_Pagos[1]->click();
    EXPECT_EQ(detalle(), "MARZO 00000900 3, MARZO 00000001 0, MARZO 00000002 0, ABRIL 00000003 1");
    d.verify();
}

// The demo's legacy family: its receipt booked once at the desk, whatever runs the demo again.
TEST_F(Caja2004Test, LaDemostracionAgregaSuBoletaUnaVez)
{
    cn.execute("DELETE FROM hist_cod_colegio");
    cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd, cod_conv_bci) VALUES "
               "('QRB001', 'Brisal', '', '7301'), ('QRB001A', 'Anexo', '', '7301')");
    legadoSql("DELETE FROM establecimientos");
    legadoSql("DELETE FROM apoderados");
    legadoSql("DELETE FROM anualidad_x_apo");
    legadoSql("DELETE FROM codigos_ensenanza");
    legadoSql("DELETE FROM arancel");
    const QString raiz = kalmeo::test::sourceDir() + QStringLiteral("/db/legado2004/demo/");
    for (const QString& archivo : QDir(raiz).entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        QFile f(raiz + archivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString& s : test::splitStatements(QString::fromUtf8(f.readAll())))
            legadoSql(s);
    }
    CargaDemoCaja2004(cn);
    CargaDemoCaja2004(cn);
    EXPECT_EQ(legadoTexto("SELECT GROUP_CONCAT(CONCAT_WS(' ', FOLIO, CI_ALU, MONTO_TOTAL)) FROM bol_apo_x_alu"),
              "00001201 17889900-7 10500");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', folio_blta_fisico, colegio, estado_blta) FROM fnza_boletas"), "1201 QRB001 2004");
    // The withdrawn brother's plan ends in June.
    for (const AlumnoCaja2004& a : AlumnosCaja2004(kApo, LeeInicioCaja2004(cn), cn)) {
        if (a.ciAlu == QLatin1String("17445567-8")) {
            EXPECT_EQ(TraeCuotasAlumno2004(a, cn).meses.back().mes, 6);
        }
    }
}

}  // namespace
