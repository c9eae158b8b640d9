// The receipts of the campus payment windows on the private MariaDB server, on a ledger of about
// 15,000 fee details and on one of about 150,000 (the same guardians, ten times the other details):
//  - "Agregar al Libro" of QRA001's window: a receipt of twelve months (enrolment, incorporation and
//    ten monthly fees) paid "Contado" and "T. Debito", the first form running out inside the
//    seventh month, so thirteen movements; its coupons in collection marked, one transaction with
//    the audit rows. Against the least work by hand through bare ODBC (see MenosTrabajo::registra);
//    the hand form runs on its session as the program does (autocommit left off from one receipt to
//    the next, its one-table statements prepared once, the month rows credited by key from the
//    values read under the lock). Aim: median ratio at most 1.49 with 15,000 details and 1.47 with
//    150,000, 1.3 times the medians of five runs on a busy machine (1.14 and 1.13; the hand form
//    that set autocommit off and on around each receipt, sent every text anew and credited the
//    month rows through a join, had the program at 0.80 of it on a quiet machine); its statements
//    held at what it sends, 13 for a receipt of twelve months as for one of one month (the day's UF
//    value read under a shared lock among them, the coupons and the agency debts of the months it
//    settles read under lock, so that those months leave the bank's and the agency's collection, and
//    the folio's claim read under lock with the campus's company; a statement a line would add to
//    the first). Only the first receipts of a run find coupons still in collection: the rounds
//    after them find those months' coupons out already, as the ledger's reset leaves them;
//  - "Imprimir Boleta" of the same window (its issue transaction: the details re-read under lock,
//    the folio claimed, the hand-off row, the audit rows; the import file on a memory file system,
//    no connector). Against the same rows written by hand; aim: at most 1.5 times, and the 7
//    statements it sends (the UF value under a shared lock among them).
// Both at the two sizes, with how the time grows for ten times the ledger (at most 12 times).
// Prints the ratios, the statements per unit, both times, and the statements one unit sent when a
// count misses its aim (always with --sentencias); exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"

#include "common/ini.h"
#include "common/login_state.h"
#include "data/mensualidades.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/shared/contabilidad.h"
#include "platform/database_trace.h"
#include "platform/text_file.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using bench::BareOdbc;
using bench::Comparison;
using common::Pesos;
using platform::Connection;

constexpr int kApoderados = 200;
constexpr int kPorCorrida = 20;  // receipts of a timed run
constexpr int kAgno = 2026;
constexpr int kMeses = 12;
constexpr qint64 kCuota = 50000;
constexpr qint64 kMonto1 = 325000;  // "Contado": six months and half of the seventh
constexpr qint64 kMonto2 = kMeses * kCuota - kMonto1;
constexpr double kAimRatio = 1.5;
// "Agregar al Libro" on the smaller ledger and on the larger (see the opening comment).
constexpr double kAimLibro[2] = {1.49, 1.47};
// What a receipt sends, whatever its months (set-based: a further line adds none), and an issue.
constexpr double kAimPorLinea = 0;
constexpr double kAimPorBoleta = 13;
constexpr double kAimEmision = 7;
const QDate kDia(2026, 4, 8);
const QString kColegio = QStringLiteral("QRA001");
const QString kBase = QStringLiteral("BRISA");

QString rut(int i)
{
    return QStringLiteral("G%1-5").arg(i, 5, 10, QLatin1Char('0'));
}
QString run(int i)
{
    return QStringLiteral("S%1-5").arg(i, 6, 10, QLatin1Char('0'));
}

QString concepto(int mes)
{
    return QString::fromLatin1(mes == 1 ? "inco" : mes == 2 ? "ct00" : "esco");
}

// The cashier's import file, on a memory file system where there is one; removed when the run ends.
QString archivoImportacion()
{
    return (QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
           QStringLiteral("/kalmeo_bench_recibos_%1.txt").arg(QCoreApplication::applicationPid());
}

// The guardians of one student each, months 1 to 12 of 2026 at 50,000, a pending coupon book with
// every monthly fee's coupon in collection ("GC"), and `relleno` more fee details of other
// students and years; the settings and rows the issue reads.
void siembra(Connection& cn, int relleno)
{
    cn.execute("INSERT INTO cfg (param, valor) VALUES (?, ?), (?, ?)",
               {QStringLiteral("CODVQ"), QStringLiteral("QRA001"), QStringLiteral("mes_trabajo"), QStringLiteral("202604")});
    cn.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {kBase});
    cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES (?, ?)",
               {QStringLiteral("13101"), QStringLiteral("SANTIAGO")});
    cn.execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, ruta_softland, numero_coordinador) "
               "VALUES (?, ?, ?, ?)",
               {QStringLiteral("CAJA1"), QStringLiteral("Cajera"),
                archivoImportacion(),
                QStringLiteral("1")});
    kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", QFileInfo(archivoImportacion()).absolutePath());
    std::vector<platform::Params> apos, meses, dtll, libros, cupones;
    qint64 folioMens = 0, folioDtll = 0;
    for (int i = 0; i < kApoderados; ++i) {
        apos.push_back({rut(i), QStringLiteral("PEREZ"), QStringLiteral("SOTO"), QStringLiteral("ANA"),
                        QStringLiteral("AV. SIEMPRE VIVA 742"), QStringLiteral("13101"),
                        QStringLiteral("ana%1@correo.cl").arg(i)});
        libros.push_back({i + 1, rut(i), kColegio, kAgno, QStringLiteral("PE")});
        for (int m = 1; m <= kMeses; ++m) {
            const QDate venc(kAgno, m, 10);
            meses.push_back({++folioMens, rut(i), kColegio, m, kAgno, venc, kCuota, QStringLiteral("impg")});
            dtll.push_back({++folioDtll, folioMens, run(i), kColegio, concepto(m), m, kAgno, venc, kCuota, kCuota});
            if (m >= 3)
                cupones.push_back({finance::NumeroCupon({}, venc), m, venc, kCuota, QStringLiteral("GC"), i + 1});
        }
    }
    for (int k = 0; k < relleno; ++k) {
        const int otro = kApoderados + k / 12;
        const int m = 1 + k % 12;
        const int agno = 2010 + otro % 11;
        dtll.push_back({++folioDtll, 0, run(otro), kColegio, concepto(m), m, agno, QDate(agno, m, 10), 100000, 100000});
    }
    cn.insertRows("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo, email)", apos);
    cn.insertRows("INSERT INTO fnza_cuponeras (folio_cuponera, rut_apo, colegio, agno, esta_fin)", libros);
    cn.insertRows("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera)", cupones);
    cn.insertRows("INSERT INTO fnza_mensualidad (folio_mens, run_apo, colegio, mes, agno, fech_venc, monto_mens, "
                  "estado_mens)",
                  meses);
    cn.insertRows("INSERT INTO fnza_detalle_mensualidad (folio_dtll, folio_mens, run_alu, colegio, concepto, mes, agno, "
                  "fech_venc, monto_total, monto_tot_cuota)",
                  dtll);
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = ?, monto_tot_cuota_d = monto_tot_cuota",
               {QStringLiteral("impg")});
    cn.execute("UPDATE fnza_mensualidad SET monto_mens_d = monto_mens");
    cn.execute("ANALYZE TABLE fnza_detalle_mensualidad, fnza_mensualidad, fnza_deta_cupones, fnza_cuponeras, "
               "fnza_boletas, fnza_movimientos_mensualidad, fnza_dtll_mvto, fnza_historico_log");
}

// The ledger as seeded: the receipts, claims, marks and audit rows of the last run gone.
void limpia(Connection& cn)
{
    cn.execute("DELETE FROM fnza_boletas");
    cn.execute("DELETE FROM fnza_movimientos_mensualidad");
    cn.execute("DELETE FROM fnza_dtll_mvto");
    cn.execute("DELETE FROM fnza_historico_log");
    cn.execute("DELETE FROM fnza_elimina_cobranza");
    cn.execute("DELETE FROM fnza_folios_electronicos");
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = ?, estado_dtll = ?, fech_pago = ? "
               "WHERE agno = ? AND monto_abono <> ?",
               {0, QStringLiteral("impg"), QStringLiteral("0000-00-00"), kAgno, 0});
    cn.execute("UPDATE fnza_mensualidad SET abono_mens = ?, estado_mens = ?, fech_pago = ? "
               "WHERE agno = ? AND abono_mens <> ?",
               {0, QStringLiteral("impg"), QStringLiteral("0000-00-00"), kAgno, 0});
}

// A guardian's twelve months as the window loads them, and the first `meses` selected.
struct Carga {
    std::vector<finance::FilaDetalleCaja> filas;
    finance::SeleccionCaja seleccion;
};

Carga carga(int i, int meses, Connection& cn)
{
    Carga c;
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT %1 FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? ORDER BY mes")
                     .arg(finance::kColumnasDetalleCaja),
                 {run(i), kAgno});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        c.filas.push_back(finance::LeeFilaDetalleCaja(rs));
    c.seleccion = finance::SeleccionCaja::De(c.filas);
    finance::MarcaDetalles(c.seleccion, meses - 1);
    return c;
}

// The accounting system: QRA001's booking does not ask it.
class Contabilidad final : public finance::AlmacenContable {
public:
    std::optional<qint64> UltimoFolioBoleta(const QString&) override { return std::nullopt; }
    bool ExisteBoleta(const QString&, qint64) override { return true; }
    void ActualizaFechaBoleta(const QString&, qint64, const QDate&) override {}
};

finance::LibroBoleta libro(int i, const Carga& c, qint64 folio)
{
    finance::LibroBoleta l;
    l.filas = c.filas;
    l.seleccion = c.seleccion;
    const finance::TotalesCaja t = finance::CalculaTotales(c.filas, c.seleccion);
    l.textoFolio = QString::number(folio);
    l.fecha = kDia;
    l.formaPago1 = 0;  // "Contado"
    l.aPagar = t.aPagar;
    if (t.aPagar.valor() > kMonto1) {
        l.formaPago2 = 3;  // "T. Debito"
        l.textoMonto1 = QString::number(kMonto1);
        l.textoMonto2 = QString::number(t.aPagar.valor() - kMonto1);
    } else {
        l.textoMonto1 = QString::number(t.aPagar.valor());
    }
    l.runApo = rut(i);
    l.runAlu = run(i);
    l.colegio = kColegio;
    l.agno = kAgno;
    l.fechaUF = kDia;
    l.valorUF = QStringLiteral("39.123,45");
    return l;
}

finance::EmisionBoleta emision(int i, const Carga& c, qint64 folio)
{
    finance::EmisionBoleta e;
    e.textoFolio = QString::number(folio);
    e.fecha = kDia;
    e.formaPago1 = 0;
    e.runApo = rut(i);
    e.nombreApo = QStringLiteral("PEREZ SOTO ANA");
    e.runAlu = run(i);
    e.nombreAlu = QStringLiteral("PEREZ SOTO JUAN");
    e.colegio = kColegio;
    e.agno = kAgno;
    e.filas = c.filas;
    e.seleccion = c.seleccion;
    e.totales = finance::CalculaTotales(c.filas, c.seleccion);
    const auto [primero, ultimo] = finance::PrimerYUltimoMes(c.filas, c.seleccion);
    e.primerMes = primero;
    e.ultimoMes = ultimo;
    e.meses = primero + QStringLiteral(" a ") + ultimo;
    e.fechaUF = kDia;
    e.valorUF = QStringLiteral("39.123,45");
    return e;
}

// The least work, as a person would write each by hand to be fast, with the operation's guarantees
// (one transaction; the details and their month rows locked and read again before anything is
// written; the months it settles out of the bank's and the agency's collection; a physical folio
// held once per campus by the receipts' unique key, a claimed folio by the claims' key, and a
// booking refused on a folio another desk or guardian claimed), in set statements with every value
// bound.
class MenosTrabajo {
public:
    explicit MenosTrabajo(const std::string& cadena) : odbc_(cadena)
    {
        BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, odbc_.dbc(), &st_), "stmt");
    }
    ~MenosTrabajo() { SQLFreeHandle(SQL_HANDLE_STMT, st_); }

    quint64 sentencias = 0;

    // "Agregar al Libro": the details locked, then their month rows (held against the loaded ones),
    // the coupons in collection marked in one INSERT ... SELECT, the coupons and agency debts of the
    // months it settles locked (and taken out, where there are any), the
    // receipt, its movements (one row per line, the split line twice) from the values read under
    // the lock, their links, the credits of the month rows (by key, from the details' values read
    // under the lock) and of the details with their states derived in the statement, the audit row,
    // and last the folio's claim read under lock.
    void registra(int i, const Carga& c, qint64 folio)
    {
        QVariantList folios;
        for (size_t k = 0; k < c.filas.size(); ++k)
            if (c.seleccion.seleccionado[k])
                folios << c.filas[k].folio;
        const QByteArray marcasFolios = marcas(folios.size());  // one "?" per folio, bound below
        const qint64 total = kCuota * folios.size();
        const QVariant apo = rut(i), alu = run(i), f = folio, dia = kDia;
        comienzaLibro();
        std::vector<std::vector<std::string>> mesesLeidos;
        const auto leidas = bloqueaDetalles(true, "d.folio_dtll, d.concepto, d.fech_venc, d.monto_total, d.monto_exen_hno, "
                                            "d.monto_exen_bca, d.monto_exen_desc, d.monto_exen_tipo_pago, "
                                            "d.monto_exen_conv, d.monto_abono, d.monto_tot_cuota, d.estado_dtll",
                                            folios, &mesesLeidos);
        valorUFBloqueado(true);
        ejecutaEnLibro("INSERT INTO fnza_elimina_cobranza (rut_apo, cab_bol, num_cup, fech_ven, monto, estado) SELECT "
                "b.rut_apo, c.numero, CAST(MONTH(d.fech_venc) - ? AS CHAR), d.fech_venc, c.valor, ? FROM "
                "fnza_detalle_mensualidad d JOIN fnza_deta_cupones c ON c.vcto = d.fech_venc AND c.numero = "
                "CONCAT(YEAR(d.fech_venc), IF(MONTH(d.fech_venc) < ?, CONCAT(?, LPAD(? - MONTH(d.fech_venc), ?, "
                "?)), LPAD(MONTH(d.fech_venc) - ?, ?, ?))) JOIN fnza_cuponeras b ON "
                "b.folio_cuponera = c.folio_cuponera WHERE b.esta_fin = ? AND b.rut_apo = ? AND c.estado = ? "
                "AND d.folio_dtll IN (" + marcasFolios + ") ON DUPLICATE KEY UPDATE rut_apo = fnza_elimina_cobranza.rut_apo",
                QVariantList{2, QStringLiteral("eliminar"), 2, QStringLiteral("-"), 2, 2, QStringLiteral("0"), 2, 2,
                             QStringLiteral("0"), QStringLiteral("PE"), apo, QStringLiteral("GC")} +
                    folios);
        // A month the receipt leaves with nothing to pay, as the lock read it, leaves collection.
        std::map<qint64, qint64> abonoDelMes;  // folio_mens: what the receipt credits it
        for (const auto& d : leidas)
            abonoDelMes[std::stoll(d.back())] += std::stoll(d[10]) - std::stoll(d[9]);
        QVariantList saldados, filasSaldadas;
        for (const auto& m : mesesLeidos)
            if (std::stoll(m[2]) + abonoDelMes[std::stoll(m[0])] >= std::stoll(m[1])) {
                saldados << std::stoi(m[5]);
                filasSaldadas << std::stoll(m[0]);
            }
        retiraDeCobranza(apo, saldados, filasSaldadas);
        ejecutaEnLibro("INSERT INTO fnza_boletas (fecha_ingreso, usuario_ingreso, folio_blta_fisico, colegio, run_apo, "
                "run_alu, fecha_blta, fecha_pago, monto_blta, estado_blta, cod_anulacion_blta, tipo_doc, tipo_blta) "
                "VALUES (NOW(), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {QStringLiteral("Cajera"), f, kColegio, apo, alu, dia, dia, total, QStringLiteral("aprb"),
                 QStringLiteral("none"), QStringLiteral("blta"), 3});
        // The lines of the two forms, as the split gives them, from the rows read under the lock.
        QByteArray filas;
        QVariantList valores;
        qint64 resto1 = std::min(kMonto1, total);
        for (const auto& d : leidas) {
            qint64 cuota = std::stoll(d[10]) - std::stoll(d[9]);
            const auto linea = [&](qint64 monto, const char* tipo) {
                filas += filas.isEmpty() ? "(?, ?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?, ?)";
                valores << QString::fromStdString(d[0]).toLongLong() << dia << QStringLiteral("caja")
                        << QString::fromLatin1(tipo) << monto << QString::fromStdString(d[1])
                        << QDate::fromString(QString::fromStdString(d[2]), Qt::ISODate) << QStringLiteral("aprb");
            };
            if (resto1 > 0) {
                const qint64 parte = std::min(resto1, cuota);
                linea(parte, "ctdo");
                resto1 -= parte;
                cuota -= parte;
            }
            if (cuota > 0)
                linea(cuota, "tdeb");
        }
        ejecutaEnLibro("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, "
                "cod_concepto, fech_venc_cptos, estado_pago) VALUES " + filas,
                valores);
        ejecutaEnLibro("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) SELECT b.folio_blta, v.folio_dtll, "
                "v.folio_mvto FROM fnza_boletas b JOIN fnza_movimientos_mensualidad v ON v.folio_mvto >= "
                "LAST_INSERT_ID() AND v.folio_dtll IN (" + marcasFolios + ") WHERE b.folio_blta_fisico = ? AND "
                "b.colegio6 = ? AND b.tipo_doc = ? AND b.tipo_blta = ? AND b.espejo_2004 = ?",
                folios + QVariantList{f, kColegio, QStringLiteral("blta"), 3, 0});
        // The month rows credited by key with what the lock read of their details gives each, in one
        // table (its state derived from the new credit: a single-table UPDATE assigns left to right).
        QByteArray abonos;
        QVariantList valoresMes, foliosMes;
        for (const auto& [folioMes, abono] : abonoDelMes) {
            abonos += " WHEN ? THEN ?";
            valoresMes << folioMes << abono;
            foliosMes << folioMes;
        }
        ejecutaEnLibro("UPDATE fnza_mensualidad SET abono_mens = abono_mens + CASE folio_mens" + abonos +
                           " ELSE 0 END, estado_mens = " +
                           data::sqlEstadoDerivado("estado_mens", "monto_mens", "abono_mens").toUtf8() +
                           ", fech_pago = ?, colegio = LEFT(colegio, ?) WHERE folio_mens IN (" +
                           marcas(foliosMes.size()) + ")",
                       valoresMes + QVariantList{dia, 6} + foliosMes);
        ejecutaEnLibro(("UPDATE fnza_detalle_mensualidad SET colegio = LEFT(colegio, ?), monto_abono = monto_tot_cuota, "
                 "fech_pago = ?, estado_dtll = " +
                 data::sqlEstadoDerivado("estado_dtll", "monto_tot_cuota", "monto_abono").toUtf8() +
                 " WHERE folio_dtll IN (" + marcasFolios + ")"),
                QVariantList{6, dia} + folios);
        ejecutaEnLibro("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, run_apo, "
                "accion, accion_detalle, folio_inicial, folio_final) VALUES (?, ?, ?, ?, CURDATE(), "
                "CURTIME(), ?, ?, ?, ?, ?, ?)",
                {QStringLiteral("CAJA1"), QStringLiteral("Cajera"), QStringLiteral(""), QStringLiteral(""), alu, apo,
                 QStringLiteral("Crear Boleta"),
                 QStringLiteral("Se a AGREGADO AL LIBRO la boleta con folio %1, con monto %2 para los meses de Enero "
                                "hasta Diciembre")
                     .arg(folio)
                     .arg(total),
                 f, f});
        // A folio another desk sent to accounting, or sent for another guardian, is that receipt's:
        // its claim read under lock, under the campus's company, last.
        const auto reclamo = leeEnLibro("SELECT usuario, run_apo FROM fnza_folios_electronicos WHERE base_contable = "
                                        "(SELECT TRIM(sector) FROM fnza_temp_boleta_electronica ORDER BY id LIMIT 1) "
                                        "AND tipo_doc = ? AND folio = ? FOR UPDATE",
                                        {QStringLiteral("B"), f});
        if (!reclamo.empty() && (reclamo[0][0] != "CAJA1" || reclamo[0][1] != rut(i).toStdString()))
            throw std::runtime_error("the least work met another desk's folio");
        terminaLibro();
    }

    // The coupons of the guardian's settled months (`meses`, of the year) that the bank or the agency
    // could still collect, and the agency's debts of those months, locked after the month rows;
    // taken out when there are any: the coupons annotated with the state they had, removed ('EL')
    // or marked for removal at the bank ('DE'), logged; a debt of a month owed on no campus dropped.
    void retiraDeCobranza(const QVariant& apo, const QVariantList& meses, const QVariantList& filasSaldadas)
    {
        if (meses.isEmpty())
            return;
        const QByteArray enMeses = marcas(meses.size());
        const QVariantList delApo = QVariantList{apo, kAgno, kColegio} + meses;
        const auto cupones = leeEnLibro(
            ("SELECT k.folio_cupon FROM fnza_cuponeras c JOIN fnza_deta_cupones k ON k.folio_cuponera = "
             "c.folio_cuponera WHERE c.rut_apo = ? AND c.agno = ? AND LEFT(c.colegio, 6) = ? AND k.mes IN (" +
             enMeses + ") AND k.estado IN ('GE', 'PE', 'GC', 'RE', 'ME', 'MC', 'EC') ORDER BY k.folio_cupon FOR UPDATE"),
            delApo);
        if (!cupones.empty()) {
            QVariantList folios;
            for (const auto& c : cupones)
                folios << QString::fromStdString(c[0]).toLongLong();
            const QByteArray enFolios = marcas(folios.size());
            ejecutaEnLibro("INSERT INTO fnza_cupones_retirados (folio_cupon, estado_anterior) SELECT folio_cupon, "
                    "UPPER(TRIM(estado)) FROM fnza_deta_cupones WHERE folio_cupon IN (" + enFolios +
                        ") ON DUPLICATE KEY UPDATE estado_anterior = VALUES(estado_anterior), fecha_retiro = NOW()",
                    folios);
            ejecutaEnLibro("UPDATE fnza_deta_cupones SET estado = IF(estado IN ('GE', 'EC'), 'EL', 'DE') WHERE folio_cupon IN (" +
                        enFolios + ")",
                    folios);
            ejecutaEnLibro("INSERT INTO fnza_log_cuponeras (folio_cuponera, folio_cupon, fecha_hora, usuario, ip, cod_operacion) "
                    "SELECT folio_cuponera, folio_cupon, DATE_FORMAT(NOW(), '%Y/%m/%d %H:%i:%s'), ?, ?, ? FROM "
                    "fnza_deta_cupones WHERE folio_cupon IN (" + enFolios + ")",
                    QVariantList{QStringLiteral("Cajera"), QStringLiteral(""), QStringLiteral("ELI")} + folios);
        }
        const auto deudas = leeEnLibro(
            ("SELECT folio FROM fnza_cobranza WHERE rut_cli = LEFT(?, 10) AND agno = ? AND mes IN (" + enMeses +
             ") AND estado IN ('EC', 'GC') ORDER BY folio FOR UPDATE"),
            QVariantList{apo, kAgno} + meses);
        if (!deudas.empty()) {
            QVariantList folios;
            for (const auto& d : deudas)
                folios << QString::fromStdString(d[0]).toLongLong();
            ejecutaEnLibro("UPDATE fnza_cobranza f SET f.fecha_eliminacion = IF(f.estado = 'GC', NOW(), f.fecha_eliminacion), "
                    "f.monto_total = IF(f.estado = 'EC', 0, f.monto_total), f.estado = IF(f.estado = 'GC', 'DE', f.estado) "
                    "WHERE f.folio IN (" + marcas(folios.size()) + ") AND NOT EXISTS (SELECT 1 FROM fnza_mensualidad o "
                    "WHERE LEFT(o.run_apo, 10) = f.rut_cli AND o.agno = f.agno AND o.mes = f.mes AND o.abono_mens < "
                    "o.monto_mens AND o.folio_mens NOT IN (" + marcas(filasSaldadas.size()) + "))",
                    folios + filasSaldadas);
        }
    }

    // "Imprimir Boleta": what it reads to write the document (the working month, the user's
    // settings, the guardian's address and commune, the student's course, whether the campus booked
    // the folio) in one read; then one transaction: the details locked and read again, then their
    // month rows, the folio
    // claimed (the claims' key refuses a folio another desk holds), the hand-off row, the two audit
    // rows in one INSERT; then the import file written whole, flushed and renamed.
    void emite(int i, const Carga& c, qint64 folio, const QStringList& lineas)
    {
        QVariantList folios;
        for (size_t k = 0; k < c.filas.size(); ++k)
            if (c.seleccion.seleccionado[k])
                folios << c.filas[k].folio;
        const QVariant apo = rut(i), alu = run(i), f = folio;
        // Its first read outside a transaction, as the receipts leave autocommit off.
        if (!autocommit_) {
            SQLSetConnectAttr(odbc_.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
            autocommit_ = true;
        }
        const auto datos = bench::bareRows(
            odbc_.dbc(),
            "SELECT (SELECT valor FROM cfg WHERE param = ? LIMIT 1), u.ruta_softland, u.numero_coordinador, "
            "u.certificado_digital, a.email, a.dir_apo, g.comuna, (SELECT CONCAT(cod_ens, num_gra, let_cur) FROM "
            "alu_x_cur WHERE ci_alu = ? AND agno = ? LIMIT 1), (SELECT sector FROM fnza_temp_boleta_electronica ORDER "
            "BY id LIMIT 1), EXISTS (SELECT 1 FROM fnza_boletas WHERE folio_blta_fisico = ? AND colegio6 = ? AND "
            "tipo_doc = ? AND tipo_blta = ? AND espejo_2004 = ?) FROM usuarios u JOIN apoderados a ON a.rut_apo "
            "= ? LEFT JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo WHERE u.aut_nombre_usuario = ?",
            {QStringLiteral("mes_trabajo"), alu, kAgno, f, kColegio, QStringLiteral("blta"), 3, 0, apo,
             QStringLiteral("CAJA1")});
        ++sentencias;
        if (datos.size() != 1)
            throw std::runtime_error("the least work did not find its guardian");
        const QString ruta = QString::fromStdString(datos[0][1]);
        const QString documento = lineas.join(QStringLiteral("\r\n"));
        comienza();
        bloqueaDetalles(false, "d.folio_dtll, d.monto_total, d.monto_exen_hno, d.monto_exen_bca, d.monto_exen_desc, "
                        "d.monto_exen_tipo_pago, d.monto_exen_conv, d.monto_abono, d.monto_tot_cuota, d.estado_dtll",
                        folios);
        valorUFBloqueado();
        ejecuta("INSERT INTO fnza_folios_electronicos (base_contable, folio, usuario, run_apo, colegio, fecha) VALUES "
                "(?, ?, ?, ?, ?, NOW())",
                {kBase, f, QStringLiteral("CAJA1"), apo, kColegio});
        ejecuta("UPDATE fnza_temp_boleta_electronica SET boleta = ?, boleta_64 = ?, certificado_digital = ?",
                {documento, QString::fromLatin1(documento.toUtf8().toBase64()), QString::fromStdString(datos[0][3])});
        const QString detalle = QStringLiteral("Se a impreso la boleta con folio %1, con monto %2 para los meses de "
                                               "Enero hasta Diciembre")
                                    .arg(folio)
                                    .arg(kCuota * folios.size());
        ejecuta("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, run_apo, "
                "accion, accion_detalle, folio_inicial, folio_final) VALUES (?, ?, ?, ?, CURDATE(), "
                "CURTIME(), ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, CURDATE(), CURTIME(), ?, ?, ?, ?, ?, ?)",
                {QStringLiteral("CAJA1"), QStringLiteral("Cajera"), QStringLiteral(""), QStringLiteral(""), alu, apo,
                 QStringLiteral("Crear Boleta"), detalle, f, f, QStringLiteral("CAJA1"), QStringLiteral("Cajera"),
                 QStringLiteral(""), QStringLiteral(""), alu, apo, QStringLiteral("Crear Boleta"),
                 QStringLiteral("Se a impreso la boleta con folio %1, con fecha de UF 08/04/2026, con valor de UF de "
                                "39.123,45")
                     .arg(folio),
                 f, f});
        termina();
        escribeArchivo(ruta, lineas);
    }

    // The UF value the plan was priced with, read under a shared lock: still the day's.
    void valorUFBloqueado(bool enLibro = false)
    {
        static const char* const uf = "SELECT CAST(valor AS CHAR) FROM fnza_valor_uf WHERE fecha = ? LOCK IN SHARE MODE";
        if (enLibro) {
            leeEnLibro(uf, {kDia});
            return;
        }
        bench::bareRows(odbc_.dbc(), uf, {kDia});
        ++sentencias;
    }
    // The details (`columnas` of each, in folio order) locked and read, then their month rows locked
    // by key: every desk locks details first, then month rows, each kind in the order of its key.
    // One read cannot do both: a join locks each month row as it meets its detail, holding it while
    // it waits for the next detail, and a subquery inside a locking read reads the details as the
    // transaction's snapshot shows them, not as their lock found them.
    std::vector<std::vector<std::string>> bloqueaDetalles(bool enLibro, const char* columnas, const QVariantList& folios,
                                                          std::vector<std::vector<std::string>>* mesesLeidos = nullptr)
    {
        const auto lee = [&](const QByteArray& sql, const QVariantList& valores) {
            if (enLibro)
                return leeEnLibro(sql, valores);
            ++sentencias;
            return bench::bareRows(odbc_.dbc(), sql.toStdString(), valores);
        };
        auto detalles = lee(QByteArray("SELECT ") + columnas + ", d.folio_mens FROM fnza_detalle_mensualidad d WHERE "
                                                              "d.folio_dtll IN (" + marcas(folios.size()) +
                                ") ORDER BY d.folio_dtll FOR UPDATE",
                            folios);
        if (static_cast<qsizetype>(detalles.size()) != folios.size())
            throw std::runtime_error("the least work did not find its details");
        std::set<qint64> meses;
        for (const auto& d : detalles)
            meses.insert(std::stoll(d.back()));
        QVariantList foliosMes;
        for (const qint64 m : meses)
            foliosMes << m;
        auto filasMes = lee("SELECT folio_mens, monto_mens, abono_mens, estado_mens, run_apo, mes FROM fnza_mensualidad "
                            "WHERE folio_mens IN (" + marcas(foliosMes.size()) + ") ORDER BY folio_mens FOR UPDATE",
                            foliosMes);
        if (mesesLeidos)
            *mesesLeidos = std::move(filasMes);
        return detalles;
    }

    // The file whole, as the checked writer leaves it: written aside, synced, renamed.
    static void escribeArchivo(const QString& ruta, const QStringList& lineas)
    {
        QFile archivo(ruta + QStringLiteral(".nuevo"));
        if (!archivo.open(QIODevice::WriteOnly))
            throw std::runtime_error("the least work could not write its file");
        QByteArray bytes;
        for (const QString& l : lineas)
            bytes += l.toLatin1() + "\r\n";
        archivo.write(bytes);
        archivo.flush();
        ::fsync(archivo.handle());
        archivo.close();
        QFile::remove(ruta);
        QFile::rename(ruta + QStringLiteral(".nuevo"), ruta);
    }

private:
    static QByteArray marcas(qsizetype n)
    {
        QByteArray m;
        for (qsizetype k = 0; k < n; ++k)
            m += k == 0 ? "?" : ", ?";
        return m;
    }
    void comienza()
    {
        SQLSetConnectAttr(odbc_.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        autocommit_ = false;
    }
    void termina()
    {
        SQLEndTran(SQL_HANDLE_DBC, odbc_.dbc(), SQL_COMMIT);
        SQLSetConnectAttr(odbc_.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        autocommit_ = true;
    }
    void ejecuta(const QByteArray& sql, const QVariantList& valores)
    {
        ++sentencias;
        bench::executeBound(st_, sql, valores);
    }

    // A receipt's transaction as the program runs it from one receipt to the next: autocommit left
    // off once (each transaction begun by its first statement, ended by its commit alone), and the
    // statements that read or write one table, with no subquery, prepared once and run again with
    // new values; the rest sent as text, since the server plans a join or a subquery worse as a
    // statement run again than as a new one.
    void comienzaLibro()
    {
        if (!autocommit_)
            return;
        SQLSetConnectAttr(odbc_.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        autocommit_ = false;
    }
    void terminaLibro() { BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, odbc_.dbc(), SQL_COMMIT), "commit"); }
    static bool deUnaTabla(const QByteArray& sql)
    {
        const auto veces = [&sql](const char* palabra) { return sql.count(palabra); };
        return veces("INSERT INTO ") + veces(" FROM ") + veces(" JOIN ") + (sql.startsWith("UPDATE ") ? 1 : 0) <= 1;
    }
    std::vector<std::vector<std::string>> leeEnLibro(const QByteArray& sql, const QVariantList& valores)
    {
        ++sentencias;
        if (deUnaTabla(sql))
            return preparadas_.run(sql, valores);
        const bench::BoundValues bound(st_, valores);
        BareOdbc::check(SQLExecDirect(st_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.constData())),
                                      static_cast<SQLINTEGER>(sql.size())),
                        sql.constData());
        auto filas = bench::fetchedRows(st_);
        SQLFreeStmt(st_, SQL_CLOSE);
        SQLFreeStmt(st_, SQL_RESET_PARAMS);
        return filas;
    }
    void ejecutaEnLibro(const QByteArray& sql, const QVariantList& valores) { leeEnLibro(sql, valores); }

    BareOdbc odbc_;
    SQLHSTMT st_ = SQL_NULL_HSTMT;
    bench::PreparedStatements preparadas_{odbc_.dbc()};
    bool autocommit_ = true;
};

// The texts of the statements `work` sent through the record-set layer, in order.
QStringList textosDe(const std::function<void()>& work)
{
    auto textos = std::make_shared<QStringList>();
    platform::setTraceObserver([textos](const platform::TraceEvent& e) {
        if (e.kind == platform::TraceEvent::Kind::Statement)
            textos->append(e.sql);
    });
    try {
        work();
    } catch (...) {
        platform::setTraceObserver({});
        throw;
    }
    platform::setTraceObserver({});
    return *textos;
}

void imprimeSentencias(const char* titulo, const QStringList& textos)
{
    std::printf("    the statements of %s (%lld):\n", titulo, static_cast<long long>(textos.size()));
    for (const QString& t : textos)
        std::printf("      %s\n", qPrintable(t.left(160)));
    std::fflush(stdout);
}

std::string cadenaBare(const test::TestDatabase& db)
{
    return test::mariadbConnectionString(db.account(), db.name()).toStdString();
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rc = 0;
    try {
        common::LoginState& s = common::loginState();
        s.UsuarioActual = QStringLiteral("CAJA1");
        s.NombreUsuario = QStringLiteral("Cajera");
        finance::AjustesCaja ajustes;
        ajustes.basesContables = {kBase};
        finance::setAjustesCajaParaPruebas(&ajustes);
        Contabilidad contabilidad;
        const finance::PerfilRecibo& perfil = finance::PerfilReciboTol();

        test::TestDatabase chica;
        siembra(chica.connection(), 15000 - kMeses * kApoderados);
        test::TestDatabase grande;
        siembra(grande.connection(), 150000 - kMeses * kApoderados);
        std::printf("ledgers: %lld and %lld fee details\n",
                    chica.connection().scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toLongLong(),
                    grande.connection().scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toLongLong());

        Comparison compare(argc > 1 && argv[1][0] != '-' ? argv[1] : "");
        // --sentencias: the statement log of one unit of each path, also when its count holds.
        bool muestraSentencias = false;
        for (int i = 1; i < argc; ++i)
            muestraSentencias |= std::string(argv[i]) == "--sentencias";
        bool bien = true;
        const std::string tamanos[2] = {"15,000 details", "150,000 details"};
        bench::AtSize libroA[2], emisionA[2];
        int t = 0;
        for (test::TestDatabase* base : {&chica, &grande}) {
            auto conexion = base->openAnother();
            Connection& cn = *conexion;
            MenosTrabajo bare(cadenaBare(*base));
            std::vector<Carga> cargas, unMes;
            for (int i = 0; i < kPorCorrida; ++i) {
                cargas.push_back(carga(i, kMeses, cn));
                unMes.push_back(carga(i, 1, cn));
            }
            qint64 folio = 20000;
            const auto prepara = [&] {
                limpia(base->connection());
                folio = 20000;
            };
            const auto registra = [&](const std::vector<Carga>& de) {
                for (int i = 0; i < kPorCorrida; ++i) {
                    const finance::ResultadoLibro r =
                        finance::AgregaAlLibro(libro(i, de[static_cast<size_t>(i)], ++folio), perfil, contabilidad,
                                               ajustes, cn);
                    if (!r.registrada)
                        throw std::runtime_error("a receipt was not booked: " +
                                                 (r.rechazo ? r.rechazo->text.toStdString() : std::string()));
                }
            };
            const auto nuestros = [&] { registra(cargas); };
            compare.atMost("receipt of 12 months, two payment forms, " + tamanos[t] + ": ours / the least work",
                           kAimLibro[t],
                           {nuestros,
                            [&] {
                                for (int i = 0; i < kPorCorrida; ++i)
                                    bare.registra(i, cargas[static_cast<size_t>(i)], ++folio);
                            },
                            prepara},
                           {bench::roundsToTime(7), 0.2});
            // Statements per receipt of twelve months and of one: the same per line plus a fixed
            // part; what one receipt sent when the count misses.
            prepara();
            const double doce = double(bench::statementsOf(nuestros)) / kPorCorrida;
            prepara();
            const double uno = double(bench::statementsOf([&] { registra(unMes); })) / kPorCorrida;
            prepara();
            quint64 antes = bare.sentencias;
            for (int i = 0; i < kPorCorrida; ++i)
                bare.registra(i, cargas[static_cast<size_t>(i)], ++folio);
            const double doceBare = double(bare.sentencias - antes) / kPorCorrida;
            // The hand form books what the program books: the receipts, their movements and links,
            // the credits and states of the month rows and of the details.
            const auto huella = [&] {
                return base->connection()
                    .scalar("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM fnza_boletas), (SELECT CONCAT(COUNT(*), '/', "
                            "SUM(monto_pago)) FROM fnza_movimientos_mensualidad), (SELECT COUNT(*) FROM fnza_dtll_mvto), "
                            "(SELECT CONCAT(COUNT(*), '/', SUM(abono_mens), '/', GROUP_CONCAT(DISTINCT estado_mens ORDER "
                            "BY estado_mens)) FROM fnza_mensualidad WHERE abono_mens <> 0), (SELECT CONCAT(COUNT(*), "
                            "'/', SUM(monto_abono), '/', GROUP_CONCAT(DISTINCT estado_dtll ORDER BY estado_dtll)) FROM "
                            "fnza_detalle_mensualidad WHERE monto_abono <> 0))")
                    .toString()
                    .toStdString();
            };
            const std::string deLaManoHuella = huella();
            prepara();
            nuestros();
            const std::string nuestraHuella = huella();
            std::printf("booked by both, %s: %s\n", tamanos[t].c_str(), nuestraHuella.c_str());
            if (nuestraHuella != deLaManoHuella) {
                std::printf("FAIL: the least work booked %s\n", deLaManoHuella.c_str());
                bien = false;
            }
            std::printf("statements per receipt with %s: 12 months %.1f, 1 month %.1f; the least work %.1f (its start "
                        "and commit left out, as ours)\n",
                        tamanos[t].c_str(), doce, uno, doceBare);
            // Each size held to what a receipt sends whatever its lines, and a further line adding
            // none (a statement per line shows there).
            const double porLinea = (doce - uno) / (kMeses - 1);
            bool cuenta = bench::withinAim("  statements per further line, " + tamanos[t], porLinea, kAimPorLinea);
            cuenta &= bench::withinAim("  statements of a receipt of 1 month, " + tamanos[t], uno,
                                       kAimPorLinea + kAimPorBoleta);
            cuenta &= bench::withinAim("  statements of a receipt of 12 months, " + tamanos[t], doce,
                                       kAimPorLinea * kMeses + kAimPorBoleta);
            if (!cuenta || muestraSentencias) {
                prepara();
                imprimeSentencias("one receipt of twelve months", textosDe([&] {
                                      finance::AgregaAlLibro(libro(0, cargas[0], ++folio), perfil, contabilidad,
                                                             ajustes, cn);
                                  }));
            }
            bien &= cuenta;
            libroA[t].statementsPerUnit = doce;
            libroA[t].seconds = bench::medianTimeOf(bench::roundsToTime(5), nuestros, prepara);

            // The issue, on the same receipts.
            const auto emite = [&](int i) {
                const finance::ResultadoEmision r =
                    finance::EmiteBoleta(emision(i, cargas[static_cast<size_t>(i)], ++folio), perfil, ajustes, cn);
                if (!r.emitida)
                    throw std::runtime_error("a receipt was not issued: " +
                                             (r.rechazo ? r.rechazo->text.toStdString() : std::string()));
            };
            const auto emiteTodas = [&] {
                for (int i = 0; i < kPorCorrida; ++i)
                    emite(i);
            };
            // The hand-written side writes the document the program wrote for the same receipt.
            prepara();
            QStringList lineas;
            {
                emite(0);
                const QString ruta =
                    cn.scalar("SELECT ruta_softland FROM usuarios WHERE aut_nombre_usuario = ?", {QStringLiteral("CAJA1")})
                        .toString();
                QFile f(ruta);
                if (f.open(QIODevice::ReadOnly))
                    lineas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            }
            compare.atMost("issue of a receipt of 12 months, " + tamanos[t] + ": ours / the least work", kAimRatio,
                           {emiteTodas,
                            [&] {
                                for (int i = 0; i < kPorCorrida; ++i)
                                    bare.emite(i, cargas[static_cast<size_t>(i)], ++folio, lineas);
                            },
                            prepara},
                           {bench::roundsToTime(7), 0.2});
            // How much of it the import file takes: the checked writer against the plain write the
            // least work does, shown only.
            if (t == 0) {
                const QString ruta =
                    cn.scalar("SELECT ruta_softland FROM usuarios WHERE aut_nombre_usuario = ?", {QStringLiteral("CAJA1")})
                        .toString();
                compare.shown("the import file alone, 20 writes: the checked writer / a plain write synced",
                              {[&] {
                                   for (int i = 0; i < kPorCorrida; ++i)
                                       platform::writeTextFile(ruta, lineas);
                               },
                               [&] {
                                   for (int i = 0; i < kPorCorrida; ++i)
                                       MenosTrabajo::escribeArchivo(ruta, lineas);
                               }},
                              {bench::roundsToTime(5), 0.1});
            }
            prepara();
            emisionA[t].statementsPerUnit = double(bench::statementsOf(emiteTodas)) / kPorCorrida;
            prepara();
            antes = bare.sentencias;
            for (int i = 0; i < kPorCorrida; ++i)
                bare.emite(i, cargas[static_cast<size_t>(i)], ++folio, lineas);
            std::printf("statements per issue with %s: ours %.1f, the least work %.1f\n", tamanos[t].c_str(),
                        emisionA[t].statementsPerUnit, double(bare.sentencias - antes) / kPorCorrida);
            if (emisionA[t].statementsPerUnit > kAimEmision || muestraSentencias) {
                prepara();
                imprimeSentencias("one issue", textosDe([&] { emite(0); }));
            }
            emisionA[t].seconds = bench::medianTimeOf(bench::roundsToTime(5), emiteTodas, prepara);
            ++t;
        }
        bien &= bench::holdsAtBothSizes("receipt booked", "receipt of 12 months", tamanos, libroA,
                                        kAimPorLinea * kMeses + kAimPorBoleta, 12);
        bien &= bench::holdsAtBothSizes("receipt issued", "receipt", tamanos, emisionA, kAimEmision, 12);
        rc = compare.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_recibos_caja: %s\n", e.what());
        rc = 2;
    }
    QFile::remove(archivoImportacion());
    return rc;
}
