// The opening fix-ups of each payment window (the QRA001 window, the printed-receipt window, the
// QRK001 window and the electronic one) on a book of 200,000 fee details and 140,000 month rows,
// against the least work: the same fix-ups written by hand as set-based updates through bare ODBC
// on the program's own session. Before each run a share of the book is put out of line again, as
// payments, hand corrections, new blacklist rows and gateway collections leave it.
//
// Aims (a missed aim fails the run): ours at most about 1.3 times its figure against the least work,
// so that an opening twice as slow fails (objetivoDe: the QRA001 window's about 0.99 to 1.10 of it on
// a busy machine, the printed-receipt window's 0.84 to 1.11, the QRK001 window's 0.92 to 1.05, the
// electronic one's 1.09 to 1.3); both leave the same book;
// a second opening changes no row; the statements of an opening the same at 20,000 details as at
// 200,000, and as many as each window sends today (sentenciasDe: 15, 15, 13 and 11); 200,000
// details in at most twelve times the time of 20,000.
//
//   bench_arreglos_caja            the sizes above
//   bench_arreglos_caja --corto    a tenth of them (the test suite's guard)
//   bench_arreglos_caja Quenal     only the comparisons whose name holds the text

#include "bench_sizes.h"
#include "bench_support.h"
#include "finance/cashdesk/arreglos_caja.h"
#include "platform/database.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using bench::BareOdbc;
using bench::Comparison;
using finance::VarianteCaja;
using platform::Connection;


struct Libro {
    int detalles, meses;
};

// The book: families of thirteen years (2014 to 2026) of ten month rows each, one or two students
// under each month row. Most fees paid, some partly, some unpaid, a few over-credited, a few
// protested, net 0 with a credit, and some frozen (annulled, withdrawn, renegotiated) at whatever
// amounts they had; each month row the sum of its details. A blacklist of a few hundred
// guardian-months of 2015 to 2018, with the students' guardian links (one family in twenty has none
// in 2016); IOUs of a rescheduling and of the 2023 one, half of them paid by a gateway collection.
void creaLibro(Connection& c, const Libro& t)
{
    c.execute(QStringLiteral("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc) "
                             "SELECT CONCAT('G', LPAD(((seq - 1) DIV 10) DIV 13, 6, '0')), 'QRB001', "
                             "3 + (seq - 1) MOD 10, 2014 + ((seq - 1) DIV 10) MOD 13, "
                             "MAKEDATE(2014 + ((seq - 1) DIV 10) MOD 13, 1) + INTERVAL (2 + (seq - 1) MOD 10) MONTH "
                             "+ INTERVAL 9 DAY FROM seq_1_to_%1")
                  .arg(t.meses));
    c.execute(QStringLiteral(
                  "INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, "
                  "monto_total, monto_exen_desc, monto_tot_cuota, monto_abono, estado_dtll) "
                  "SELECT m.folio_mens, CONCAT('A', SUBSTRING(m.run_apo, 2), (s.seq - 1) DIV %2), 'QRB001', "
                  "IF(m.mes = 3 AND s.seq MOD 3 = 0, 'ct00', 'esco'), m.mes, m.agno, m.fech_venc, "
                  "IF(s.seq MOD 100 = 16, 0, 100000), 0, IF(s.seq MOD 100 = 16, 0, 100000), "
                  "CASE WHEN s.seq MOD 100 BETWEEN 4 AND 9 THEN 40000 WHEN s.seq MOD 100 BETWEEN 10 AND 14 THEN 0 "
                  "WHEN s.seq MOD 100 = 15 THEN 120000 WHEN s.seq MOD 100 = 16 THEN 1000 WHEN s.seq MOD 100 = 17 THEN 0 "
                  "WHEN s.seq MOD 100 IN (0, 2) THEN 0 WHEN s.seq MOD 100 IN (1, 3) THEN 40000 ELSE 100000 END, "
                  "CASE WHEN s.seq MOD 100 IN (0, 1) THEN 'nula' WHEN s.seq MOD 100 = 2 THEN 'reti' "
                  "WHEN s.seq MOD 100 = 3 THEN 'rpto' WHEN s.seq MOD 100 BETWEEN 4 AND 9 THEN 'abon' "
                  "WHEN s.seq MOD 100 BETWEEN 10 AND 14 THEN 'impg' WHEN s.seq MOD 100 = 15 THEN 'cred' "
                  "WHEN s.seq MOD 100 = 17 THEN 'prot' ELSE 'clda' END "
                  "FROM seq_1_to_%1 s JOIN fnza_mensualidad m ON m.folio_mens = 1 + (s.seq - 1) MOD %2")
                  .arg(t.detalles)
                  .arg(t.meses));
    c.execute("UPDATE fnza_mensualidad m JOIN (SELECT folio_mens, SUM(monto_tot_cuota) AS neto, SUM(monto_abono) AS "
              "abono FROM fnza_detalle_mensualidad GROUP BY folio_mens) s ON s.folio_mens = m.folio_mens "
              "SET m.monto_mens = s.neto, m.abono_mens = s.abono, m.estado_mens = CASE WHEN m.folio_mens MOD 100 = 1 "
              "THEN 'nula' WHEN m.folio_mens MOD 100 = 2 THEN 'reti' WHEN m.folio_mens MOD 100 = 3 THEN 'rpto' "
              "WHEN s.neto = s.abono THEN 'clda' WHEN s.neto > s.abono AND s.abono > 0 THEN 'abon' "
              "WHEN s.neto > s.abono THEN 'impg' ELSE 'cred' END");
    c.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT DISTINCT d.run_alu, m.run_apo, d.agno FROM "
              "fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
              "WHERE NOT (d.agno = 2016 AND SUBSTRING(m.run_apo, 2) MOD 20 = 10)");
    // A guardian in ten blocked for a month of each of the four years, now and then a row not blocked.
    c.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, motivo, colegio, bloqueado, agno, mes) "
              "SELECT DISTINCT run_apo, 'MOROSO', 'QRB001', IF(SUBSTRING(run_apo, 2) MOD 70 = 0, 0, 1), agno, mes "
              "FROM fnza_mensualidad WHERE agno BETWEEN 2015 AND 2018 AND SUBSTRING(run_apo, 2) MOD 10 = 0 "
              "AND mes = 3 + (SUBSTRING(run_apo, 2) DIV 10 + agno) MOD 10");
    // Six IOUs of every third guardian, a collection for every other one (and one of another concept).
    c.execute("INSERT INTO fnza_mensualidad_pagare (run_apo, fech_venc, monto_pagare, pagare_pagado) "
              "SELECT g.run_apo, '2023-03-05' + INTERVAL k.seq MONTH, 50000, 'NO' FROM (SELECT DISTINCT run_apo FROM "
              "fnza_mensualidad WHERE SUBSTRING(run_apo, 2) MOD 3 = 0) g JOIN seq_0_to_5 k");
    c.execute("INSERT INTO fnza_mensualidad_pagare_2023 (run_apo, vencimiento, monto_pagare, pagare_pagado) "
              "SELECT run_apo, fech_venc + INTERVAL 1 YEAR, 50000, 'NO' "
              "FROM fnza_mensualidad_pagare");
    c.execute("INSERT INTO fnza_upago_recaudado (rut, vencimiento, concepto) SELECT run_apo, fech_venc + INTERVAL 1 YEAR, "
              "IF(MONTH(fech_venc) MOD 4 = 1, 'Mensualidad', 'Repactacion') "
              "FROM fnza_mensualidad_pagare WHERE MONTH(fech_venc) MOD 2 = 1");
    c.execute("ANALYZE TABLE fnza_mensualidad, fnza_detalle_mensualidad, apo_x_alu, fnza_lista_negra_apoderados, "
              "fnza_mensualidad_pagare, fnza_mensualidad_pagare_2023, fnza_upago_recaudado");
}

// Before each run: about one row in a hundred out of line again (never a frozen one), as payments,
// hand corrections and the gateway leave them: details and month rows in a state their amounts do
// not give, protested or cleared, partly paid months of recent years (some marked unpaid), discount
// exemptions to move, IOUs unsettled again.
void desordena(Connection& c)
{
    c.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = IF(folio_dtll MOD 200 = 7, 'impg', 'prot') "
              "WHERE folio_dtll MOD 100 = 7 AND estado_dtll NOT IN ('nula', 'reti', 'rpto')");
    c.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 2500, monto_exen_tipo_pago = 0 "
              "WHERE folio_dtll MOD 400 = 11");
    c.execute("UPDATE fnza_mensualidad SET estado_mens = IF(folio_mens MOD 200 = 7, 'impg', 'prot') "
              "WHERE folio_mens MOD 100 = 7 AND estado_mens NOT IN ('nula', 'reti', 'rpto')");
    c.execute("UPDATE fnza_mensualidad SET monto_mens = abono_mens + 10000, estado_mens = IF(folio_mens MOD 200 = 9, "
              "'abon', 'impg') WHERE folio_mens MOD 100 = 9 AND agno >= 2022");
    c.execute("UPDATE fnza_mensualidad_pagare SET monto_pagare = 50000, pagare_pagado = 'NO' WHERE MONTH(fech_venc) = 5 "
              "AND SUBSTRING(run_apo, 2) MOD 2 = 0");
    c.execute("UPDATE fnza_mensualidad_pagare_2023 SET monto_pagare = 50000, pagare_pagado = 'NO' "
              "WHERE MONTH(vencimiento) = 5 AND SUBSTRING(run_apo, 2) MOD 2 = 0");
}

// A text that changes when any of the rows' `columnas` does (MD5: a sum or XOR of CRCs of rows that
// differ only in a few digits cancels out).
QString huellaDe(Connection& c, const char* columnas, const char* desde)
{
    const platform::RecordSet rs =
        c.query(QStringLiteral("SELECT COUNT(*), BIT_XOR(CONV(LEFT(MD5(CONCAT_WS('|', %1)), 15), 16, 10)) FROM %2")
                    .arg(QLatin1String(columnas), QLatin1String(desde)));
    return rs.at(0, 0).toString() + u'/' + rs.at(0, 1).toString() + u' ';
}

// What an opening may change, as one text: the states and amounts of every row of the book, the
// exemptions and the IOUs.
QString huella(Connection& c)
{
    return huellaDe(c, "folio_dtll, estado_dtll, monto_tot_cuota, monto_abono, monto_exen_desc, monto_exen_tipo_pago",
                    "fnza_detalle_mensualidad") +
           huellaDe(c, "folio_mens, estado_mens, monto_mens, abono_mens", "fnza_mensualidad") +
           huellaDe(c, "run_apo, fech_venc, monto_pagare, pagare_pagado", "fnza_mensualidad_pagare") +
           huellaDe(c, "run_apo, vencimiento, monto_pagare, pagare_pagado", "fnza_mensualidad_pagare_2023");
}

// The frozen rows as they stand: their count and their states, one text.
QString congeladas(Connection& c)
{
    return huellaDe(c, "folio_dtll, estado_dtll", "fnza_detalle_mensualidad WHERE estado_dtll IN ('nula', 'reti', 'rpto')") +
           huellaDe(c, "folio_mens, estado_mens", "fnza_mensualidad WHERE estado_mens IN ('nula', 'reti', 'rpto')");
}

const char* nombreVariante(VarianteCaja v)
{
    switch (v) {
    case VarianteCaja::Tol:
        return "QRA001 window";
    case VarianteCaja::Base:
        return "printed-receipt window";
    case VarianteCaja::Quenal:
        return "QRK001 window";
    case VarianteCaja::Electronica:
        break;
    }
    return "electronic window";
}

// Each window's aim for its ratio to the least work, near 1.3 times its figure (see above).
double objetivoDe(VarianteCaja v)
{
    return v == VarianteCaja::Tol      ? 1.30
           : v == VarianteCaja::Base   ? 1.34
           : v == VarianteCaja::Quenal ? 1.31
                                       : 1.42;
}

// The statements of an opening of each window, held at what it sends: one statement more (a fix-up
// added, or one sent per row) fails.
int sentenciasDe(VarianteCaja v)
{
    switch (v) {
    case VarianteCaja::Tol:
    case VarianteCaja::Base:
        return 15;
    case VarianteCaja::Quenal:
        return 13;
    case VarianteCaja::Electronica:
        break;
    }
    return 11;
}

// The years of the rules, as the settings give them.
struct AnnosArreglo {
    int estados;                 // states derived again from this year on
    int exenciones;              // discount exemptions moved after this year (0: not moved)
    std::vector<int> listaNegra; // years whose blacklisted months are marked protested
};

AnnosArreglo annosDe(VarianteCaja v, const finance::AjustesCaja& a)
{
    switch (v) {
    case VarianteCaja::Tol:
        return {a.annoArregloTol, 0, {}};
    case VarianteCaja::Base:
        return {a.annoArregloImpresas, a.annoArregloExenciones, {a.annosListaNegraBase.begin(), a.annosListaNegraBase.end()}};
    case VarianteCaja::Quenal:
        return {a.annoArregloImpresas, 0, {a.annosListaNegraQuenal.begin(), a.annosListaNegraQuenal.end()}};
    case VarianteCaja::Electronica:
        break;
    }
    return {a.annoArregloEstados, a.annoArregloExenciones, {}};
}

// A statement of the least work with its bound values.
struct SentenciaMinima {
    QByteArray sql;
    QVariantList valores;
};

// A step over the rows of `tabla` (alias `alias`, key `clave`) meeting `condicion`: their keys
// found through the indexes the condition's columns are in (read committed, nothing locked) into the
// connection's table of keys, then the rows written in key order, each judged again as it is
// written. (One UPDATE joining its own keys as a derived table takes about twice as long: its rows
// come in index order and are buffered before they are written.)
void porIndice(std::vector<SentenciaMinima>& s, const char* tabla, const char* alias, const char* clave,
               const QString& asigna, const QString& condicion, const QVariantList& valores)
{
    const QString t = QString::fromLatin1(tabla), a = QString::fromLatin1(alias), k = QString::fromLatin1(clave);
    const int paso = static_cast<int>(s.size());
    s.push_back({QStringLiteral("INSERT INTO arreglo_claves (paso, clave) SELECT %4, %2.%3 FROM %1 %2 WHERE %5")
                     .arg(t, a, k)
                     .arg(paso)
                     .arg(condicion)
                     .toUtf8(),
                 valores});
    s.push_back({QStringLiteral("UPDATE arreglo_claves c STRAIGHT_JOIN %1 %2 ON c.paso = %4 AND %2.%3 = c.clave SET %5 "
                                "WHERE %6")
                     .arg(t, a, k)
                     .arg(paso)
                     .arg(asigna, condicion)
                     .toUtf8(),
                 valores});
}

// The same fix-ups as a person would write them by hand to be fast: each rule over the whole book
// one set-based step (porIndice), its WHERE naming every condition that chooses a row, so that each
// row is judged again as it is written, and changing only rows whose value changes; the frozen
// states left alone by every statement. The derivations and the QRA001 close find their rows
// through the rows' flags of those rules, as ours do, and the close reads a month's fees through the
// month's index, as ours does (left to the server, it weighed other indexes of the fees for each
// month and took about a third longer than ours). The blacklist marks join the blacklist to the
// guardian links for the marked years at once, and the derivation passes over the rows they mark;
// the exemption move and the IOUs, a few rows found through their indexes, are one UPDATE each.
std::vector<SentenciaMinima> minimoDe(VarianteCaja v, const finance::AjustesCaja& ajustes)
{
    const AnnosArreglo annos = annosDe(v, ajustes);
    const bool tol = v == VarianteCaja::Tol;
    // Net 0 with a credit keeps its state in the QRA001 and electronic windows' rules.
    const QString credDetalle = tol || v == VarianteCaja::Electronica
                                    ? QStringLiteral("d.monto_tot_cuota < d.monto_abono AND d.monto_tot_cuota > 0")
                                    : QStringLiteral("d.monto_tot_cuota < d.monto_abono");
    const QString detalle = QStringLiteral("CASE WHEN d.monto_tot_cuota = d.monto_abono THEN 'clda' "
                                           "WHEN d.monto_tot_cuota > d.monto_abono AND d.monto_abono > 0 THEN 'abon' "
                                           "WHEN d.monto_tot_cuota > d.monto_abono THEN 'impg' "
                                           "WHEN %1 THEN 'cred' ELSE d.estado_dtll END")
                                .arg(credDetalle);
    const QString mes = QStringLiteral("CASE WHEN m.monto_mens = m.abono_mens THEN 'clda' "
                                       "WHEN m.monto_mens > m.abono_mens AND m.abono_mens > 0 THEN 'abon' "
                                       "WHEN m.monto_mens > m.abono_mens THEN 'impg' ELSE 'cred' END");
    std::vector<SentenciaMinima> s{{"TRUNCATE TABLE arreglo_claves", {}}};
    QVariantList annosLista;
    QString marcas;
    for (int a : annos.listaNegra) {
        annosLista << a;
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    }
    // The blacklisted months of the marked years: by student for the details, by guardian for the
    // month rows (only a guardian with a student linked that year).
    const QString bloqueadoAlumno =
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_lista_negra_apoderados l JOIN apo_x_alu x ON x.rut_apo = l.ci_apo "
                       "AND x.agno = l.agno WHERE l.bloqueado = 1 AND l.agno IN (%1) AND x.ci_alu = d.run_alu "
                       "AND l.agno = d.agno AND l.mes = d.mes)")
            .arg(marcas);
    const QString bloqueadoApoderado =
        QStringLiteral("EXISTS (SELECT 1 FROM fnza_lista_negra_apoderados l JOIN apo_x_alu x ON x.rut_apo = l.ci_apo "
                       "AND x.agno = l.agno WHERE l.bloqueado = 1 AND l.agno IN (%1) AND l.ci_apo = m.run_apo "
                       "AND l.agno = m.agno AND l.mes = m.mes)")
            .arg(marcas);
    const bool conMarcas = !annos.listaNegra.empty();
    // Months from March on closed at their credit: those neither paid nor unpaid, and those the
    // derivation below would leave partly paid or over-credited (which the next opening would close),
    // with no fee under them still owed.
    if (tol)
        porIndice(s, "fnza_mensualidad", "m", "folio_mens", QStringLiteral("m.monto_mens = m.abono_mens, m.estado_mens = 'clda'"),
                  QStringLiteral("m.arreglo_cierre = 1 AND m.agno >= ? AND m.mes > 2 AND "
                                 "m.estado_mens NOT IN ('nula', 'reti', 'rpto') AND (m.estado_mens NOT IN ('clda', 'impg') OR (m.monto_mens > m.abono_mens AND "
                                 "m.abono_mens > 0) OR m.monto_mens < m.abono_mens) AND NOT EXISTS (SELECT 1 FROM "
                                 "fnza_detalle_mensualidad d FORCE INDEX (fnza_detalle_mensualidad_mes) "
                                 "WHERE d.folio_mens = m.folio_mens AND d.monto_tot_cuota > "
                                 "d.monto_abono AND d.estado_dtll NOT IN ('nula', 'reti', 'rpto'))"),
                  {annos.estados});
    // The derivation of the details: the QRA001 and electronic windows' of every state, the other
    // two windows' of protested details only.
    QString condDetalle = QStringLiteral("d.arreglo_estado = 1 AND d.agno >= ? AND ");
    condDetalle += conMarcas ? QStringLiteral("d.estado_dtll = 'prot'")
                             : QStringLiteral("d.estado_dtll NOT IN ('nula', 'reti', 'rpto')");
    condDetalle += QStringLiteral(" AND d.estado_dtll <> %1").arg(detalle);
    QVariantList valoresDetalle{annos.estados};
    if (conMarcas) {
        condDetalle += QStringLiteral(" AND NOT ") + bloqueadoAlumno;
        valoresDetalle += annosLista;
    }
    porIndice(s, "fnza_detalle_mensualidad", "d", "folio_dtll", QStringLiteral("d.estado_dtll = ") + detalle, condDetalle,
              valoresDetalle);
    QString condMes = QStringLiteral("m.arreglo_estado = 1 AND m.agno >= ? AND m.estado_mens NOT IN "
                                     "('nula', 'reti', 'rpto') AND m.estado_mens <> %1")
                          .arg(mes);
    QVariantList valoresMes{annos.estados};
    if (conMarcas) {
        condMes += QStringLiteral(" AND NOT ") + bloqueadoApoderado;
        valoresMes += annosLista;
    }
    porIndice(s, "fnza_mensualidad", "m", "folio_mens", QStringLiteral("m.estado_mens = ") + mes, condMes, valoresMes);
    // The marks driven from the few blacklisted months into the book through its indexes.
    if (conMarcas) {
        s.push_back({QStringLiteral("UPDATE fnza_detalle_mensualidad d JOIN (SELECT DISTINCT x.ci_alu, l.agno, l.mes "
                                    "FROM fnza_lista_negra_apoderados l JOIN apo_x_alu x ON x.rut_apo = l.ci_apo "
                                    "AND x.agno = l.agno WHERE l.bloqueado = 1 AND l.agno IN (%1)) k ON d.run_alu = "
                                    "k.ci_alu AND d.agno = k.agno AND d.mes = k.mes SET d.estado_dtll = 'prot' "
                                    "WHERE d.estado_dtll NOT IN ('prot', 'nula', 'reti', 'rpto')")
                         .arg(marcas)
                         .toUtf8(),
                     annosLista});
        s.push_back({QStringLiteral("UPDATE fnza_mensualidad m JOIN (SELECT DISTINCT l.ci_apo, l.agno, l.mes FROM "
                                    "fnza_lista_negra_apoderados l JOIN apo_x_alu x ON x.rut_apo = l.ci_apo AND "
                                    "x.agno = l.agno WHERE l.bloqueado = 1 AND l.agno IN (%1)) k ON m.run_apo = "
                                    "k.ci_apo AND m.agno = k.agno AND m.mes = k.mes SET m.estado_mens = 'prot' "
                                    "WHERE m.estado_mens NOT IN ('prot', 'nula', 'reti', 'rpto')")
                         .arg(marcas)
                         .toUtf8(),
                     annosLista});
    }
    if (annos.exenciones != 0)
        s.push_back({"UPDATE fnza_detalle_mensualidad SET monto_exen_tipo_pago = monto_exen_tipo_pago + monto_exen_desc, "
                     "monto_exen_desc = 0 WHERE agno > ? AND monto_exen_desc > 0",
                     {annos.exenciones}});
    if (tol) {
        s.push_back({"UPDATE fnza_mensualidad_pagare p SET p.monto_pagare = 0, p.pagare_pagado = 'SI' WHERE "
                     "(p.monto_pagare <> 0 OR p.pagare_pagado <> 'SI') AND EXISTS (SELECT 1 FROM fnza_upago_recaudado u "
                     "WHERE u.rut = p.run_apo AND u.concepto = 'Repactacion' AND u.vencimiento = p.fech_venc + INTERVAL 1 YEAR)",
                     {}});
        s.push_back({"UPDATE fnza_mensualidad_pagare_2023 p SET p.monto_pagare = 0, p.pagare_pagado = 'SI' WHERE "
                     "(p.monto_pagare <> 0 OR p.pagare_pagado <> 'SI') AND EXISTS (SELECT 1 FROM fnza_upago_recaudado u "
                     "WHERE u.rut = p.run_apo AND u.concepto = 'Repactacion' AND u.vencimiento = p.vencimiento)",
                     {}});
    }
    return s;
}

// The least work run with bare calls on the program's own session (bench::sessionOf: a session
// of its own is fast or slow for its whole life, and the ratio compared the two sessions as much as
// the two ways: 0.72 to 0.98 between quiet runs), one statement after another, each its own commit.
void correMinimo(SQLHDBC sesion, const std::vector<SentenciaMinima>& sentencias)
{
    SQLHSTMT st;
    BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, sesion, &st), "stmt");
    try {
        for (const SentenciaMinima& s : sentencias)
            bench::executeBound(st, s.sql, s.valores);
    } catch (...) {
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        throw;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
}

// Set once for the session: rows read committed (a row read and not written is not locked), the
// same bounded lock wait as ours, and the table of the keys a step chose. Ours sets the same for its
// run and puts back what it found, so it runs alike after these.
SQLHDBC sesionMinima(Connection& cn)
{
    const SQLHDBC sesion = bench::sessionOf(cn);
    correMinimo(sesion, {{"SET SESSION tx_isolation = 'READ-COMMITTED', SESSION innodb_lock_wait_timeout = 2", {}},
                         {"CREATE TEMPORARY TABLE arreglo_claves (paso TINYINT NOT NULL, clave INT NOT NULL, PRIMARY KEY "
                          "(paso, clave)) ENGINE=InnoDB",
                          {}}});
    return sesion;
}

struct Campus {
    explicit Campus(const Libro& t) : libro(t)
    {
        creaLibro(db.connection(), t);
        minima = sesionMinima(db.connection());
    }
    test::TestDatabase db;
    Libro libro;
    SQLHDBC minima = SQL_NULL_HDBC;
    Connection& cn() { return db.connection(); }
};

// One variant on both campuses: the comparison on the large one, the book both leave, a second
// opening, the statements and the times of both sizes. False when an aim other than the ratio's was
// missed (Comparison counts those).
bool mideVariante(VarianteCaja v, Campus& chico, Campus& grande, Comparison& compare, const std::string& tamanos)
{
    const finance::AjustesCaja ajustes;
    const std::vector<SentenciaMinima> minimo = minimoDe(v, ajustes);
    const std::string nombre = std::string("Opening fix-ups of the ") + nombreVariante(v) + ", " + tamanos +
                               ": ours / the least work";
    if (!compare.wanted(nombre))
        return true;
    const auto nuestro = [&](Campus& c) { return finance::ArreglaLibroAlAbrir(v, ajustes, c.cn()); };
    Connection& cn = grande.cn();

    // The same book from both: each run twice on the same disorder, so that both start from the
    // book this variant's openings leave.
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        desordena(cn);
        nuestro(grande);
    }
    desordena(cn);
    correMinimo(grande.minima, minimo);
    desordena(cn);
    const QString antesCongeladas = congeladas(cn);
    nuestro(grande);
    const QString deNuestro = huella(cn);
    desordena(cn);
    correMinimo(grande.minima, minimo);
    const QString delMinimo = huella(cn);
    const bool mismoLibro = deNuestro == delMinimo;

    compare.atMost(nombre, objetivoDe(v),
                   {[&] { nuestro(grande); }, [&] { correMinimo(grande.minima, minimo); }, [&] { desordena(cn); }},
                   {5, 0.1});
    std::printf("    the same book as the least work: %s%s\n", mismoLibro ? "yes" : "no",
                mismoLibro ? "" : "  <-- AIM MISSED");
    ok &= mismoLibro;

    // A second opening, and the frozen rows after both.
    desordena(cn);
    nuestro(grande);
    const QString trasPrimera = huella(cn);
    const finance::ResultadoArreglos segunda = nuestro(grande);
    const bool quieta = segunda.filas == 0 && huella(cn) == trasPrimera;
    std::printf("    rows changed by a second opening: %lld, the book %s (aim: 0, unchanged)%s\n",
                static_cast<long long>(segunda.filas), huella(cn) == trasPrimera ? "unchanged" : "changed",
                quieta ? "" : "  <-- AIM MISSED");
    ok &= quieta;
    const bool congeladasQuietas = congeladas(cn) == antesCongeladas;
    std::printf("    annulled, withdrawn and renegotiated rows: %s%s\n", congeladasQuietas ? "untouched" : "changed",
                congeladasQuietas ? "" : "  <-- AIM MISSED");
    ok &= congeladasQuietas;

    // Statements and time at both sizes, each run on its disorder.
    bench::AtSize en[2];
    Campus* campus[2] = {&chico, &grande};
    for (int i = 0; i < 2; ++i) {
        Campus& c = *campus[i];
        desordena(c.cn());
        int propias = 0;
        en[i].statementsPerUnit =
            static_cast<double>(bench::statementsOf([&] { propias = nuestro(c).sentencias; }));
        std::printf("    statements of an opening with %d details: %.0f sent (%d counted by the fix-ups), the least "
                    "work %zu\n",
                    c.libro.detalles, en[i].statementsPerUnit, propias, minimo.size());
        en[i].seconds = bench::medianTimeOf(bench::roundsToTime(3), [&] { nuestro(c); }, [&] { desordena(c.cn()); });
    }
    const bool fijas = en[0].statementsPerUnit == en[1].statementsPerUnit;
    std::printf("    statements the same at both sizes: %s%s\n", fijas ? "yes" : "no", fijas ? "" : "  <-- AIM MISSED");
    ok &= fijas;
    const std::string tam[2] = {std::to_string(chico.libro.detalles) + " details",
                                std::to_string(grande.libro.detalles) + " details"};
    ok &= bench::holdsAtBothSizes(std::string("    ") + nombreVariante(v), "opening", tam, en, sentenciasDe(v));
    return ok;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool corto = false;
    std::string filtro;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--corto")
            corto = true;
        else
            filtro = argv[i];
    }
    Comparison compare(filtro);
    const Libro grande = corto ? Libro{20000, 14000} : Libro{200000, 140000};
    const Libro chico{grande.detalles / 10, grande.meses / 10};
    const std::string tamanos = corto ? "20,000 fee details and 14,000 month rows"
                                      : "200,000 fee details and 140,000 month rows";
    bool ok = true;
    try {
        Campus campusChico(chico);
        Campus campusGrande(grande);
        for (VarianteCaja v : {VarianteCaja::Tol, VarianteCaja::Base, VarianteCaja::Quenal, VarianteCaja::Electronica})
            ok = mideVariante(v, campusChico, campusGrande, compare, tamanos) && ok;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_arreglos_caja: %s\n", e.what());
        return 2;
    }
    return compare.exitCode() != 0 || !ok ? 1 : 0;
}
