// The collection letters' "Generar" for condition 2 and "Recalcular", on a campus of 1,500 students under
// 1,050 guardians (18,000 fee details of 2026, twelve a student) of whom 250 owe two months, on the 11th of
// May, and on a tenth of it. "Generar" against the least work: the same reads (the guardians and their month
// rows under lock, their details, the label data, the format and the labels) and multi-row inserts by hand
// through bare ODBC in one transaction under the same lock row, the texts built with the same functions; aim
// at most 1.38 with 150 students and 1.5 with 1,500 (about 1.3 times their figures, 1.06 and 1.08 to 1.17),
// and the statements of a run held at what it sends (26 for 25 letters, 27 for 250: its inserts go by slices
// of rows, never one a letter). "Recalcular" against one hand-written DELETE and INSERT … SELECT … GROUP BY in
// one transaction; aim at most 1.44 and 1.5 (1.05 to 1.11 and 1.17), and the same number of statements at both
// sizes, the 4 it sends. Each path's time on the large campus at most 7.1 times the small one's (Generar) and
// 6.0 (Recalcular). Exits 1 when
// an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "finance/collection/cartas_cobranza.h"
#include "finance/collection/estadisticas_deuda.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <map>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;
namespace finance = kalmeo::finance;

namespace {

// All three sizes are divided by 10 for the small campus, so they must stay multiples of 10: 150
// students, 105 guardians, 25 debtors.
constexpr int kAlumnosCartas = 1500;
// Fewer guardians than students: on the large campus the first 450 guardians get two children and
// the other 600 get one.
constexpr int kApoderadosCartas = 1050;
// Below 450, so a debtor has two children in the seed and his letter covers two students. The
// letter counts in benchmarkMain are checked against this number.
constexpr int kDeudoresCartas = 250;
// Each path's aim on each campus (see above).
constexpr double kMetaGenera[] = {1.38, 1.5};
constexpr double kMetaRecalcula[] = {1.44, 1.5};
// Indexed by campus like the ratios above: one value cannot serve both, because the number of
// insert slices grows with the letters.
constexpr double kSentenciasGenerar[] = {26, 27};  // of a run, small and large campus
constexpr double kSentenciasRecalcular = 4;

// Returns SQL text, not a value: `numero` is a column or an expression that the server evaluates
// per row. With "seq" and "5", row 12 gives '00000012-5'. Students end in 5 and guardians in 7, so
// the two kinds of key never coincide.
QString rutCartasBench(const QString& numero, const char* digito)
{
    return QStringLiteral("CONCAT(LPAD(%1, 8, '0'), '-%2')").arg(numero, QLatin1String(digito));
}

// Student i is a child of guardian ((i - 1) mod g) + 1, in grade 1 + (i mod 8) of basic, letter A or
// B. Every detail before June is paid except months 4 and 5 of the first `deudores` guardians.
void siembraCartas(Connection& c, int alumnos, int apoderados, int deudores)
{
    // Emptied first so that the bench school is the only row: the hand-written reads take a school
    // with LIMIT 1 and no ORDER BY.
    c.execute("DELETE FROM establecimientos");
    c.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('9999', 'COLEGIO BENCH')");
    // The cod_rbd must equal the rdb inserted above, since recalculaAMano finds the campus by
    // joining the two.
    c.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd) VALUES ('QRA001', 'Bench', '9999') "
              "ON DUPLICATE KEY UPDATE cod_rbd = '9999'");
    c.execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Basica', 2)");
    c.execute("INSERT INTO cob_labels (label, descripcion, campo, tabla) VALUES ('rut', 'Rut', 'RUT_APO', 'apoderados'), "
              "('nombre', 'Nombre', 'NOMS_APO', 'apoderados'), ('ape', 'Apellido', 'APE1_APO', 'apoderados'), "
              "('dir', 'Dirección', 'DIR_APO', 'apoderados'), ('fecha', 'Fecha', '', 'fechagen'), "
              "('colegio', 'Colegio', '', 'establecimientos')");
    c.execute("INSERT INTO cob_cartaformato (nformato, titulo, descripcion, cond_cuotas) VALUES (1, 'Aviso', 'Dos meses', 2)");
    // The doubled backslash reaches the server as \n, which it turns into a line break inside the
    // stored text. The names in brackets are the labels seeded above, filled in when a letter is
    // built.
    c.execute("INSERT INTO cob_cartacabdeta (nformato, tpar, texto) VALUES "
              "(1, 'CAB', 'Señor(a)\\n[nombre] [ape]\\n[dir]\\nRUT [rut]'), "
              "(1, 'CUE', 'Santiago, [fecha]\\nEstimado apoderado: le recordamos que mantiene mensualidades impagas.'), "
              "(1, 'DET', 'El detalle de su deuda es el siguiente:\\n'), (1, 'POS', 'Le saluda atentamente,'), "
              "(1, 'FIN', '[colegio]')");
    const QString alumno = rutCartasBench("seq", "5");
    // Student 1051 of the large campus gets MOD(1050, 1050) + 1 = 1, the same guardian as student
    // 1. The detail insert below repeats this formula, and the two must change together.
    const QString apoderadoDe = rutCartasBench(QStringLiteral("MOD(seq - 1, %1) + 1").arg(apoderados), "7");
    // The seq_1_to_N tables are MariaDB's Sequence engine: virtual tables that yield the numbers 1
    // to N, so a single statement fills the table.
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) "
                             "SELECT %1, CONCAT('NOMBRE', seq), CONCAT('PATERNO', seq), 'MATERNO' FROM seq_1_to_%2")
                  .arg(alumno)
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo) "
                             "SELECT %1, CONCAT('APODERADO ', seq), 'APELLIDO', 'SEGUNDO', CONCAT('Calle ', seq) "
                             "FROM seq_1_to_%2")
                  .arg(rutCartasBench("seq", "7"))
                  .arg(apoderados));
    c.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT %1, %2, 2026 FROM seq_1_to_%3")
                  .arg(alumno, apoderadoDe)
                  .arg(alumnos));
    // Grade and letter both follow from seq, so there are eight courses, not sixteen: seq 8 gives
    // 1101A, seq 1 gives 1102B, seq 7 gives 1108B. The fec_cam '1111-11-11' is the value the later
    // reads select on.
    c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                             "SELECT %1, 2026, '110', 1 + MOD(seq, 8), IF(MOD(seq, 2) = 0, 'A', 'B'), '2026-01-10', "
                             "'1111-11-11', 'SI' FROM seq_1_to_%2")
                  .arg(alumno)
                  .arg(alumnos));
    // Copied from alu_x_cur instead of computed again, because the debt reads join the two tables
    // on cod_ens, num_gra and fec_mat. A difference in one of them would drop the student from the
    // letters and the statistics.
    c.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) "
              "SELECT ci_alu, agno, cod_ens, num_gra, 'SI', fec_mat FROM alu_x_cur");
    // The folio is computed, not left to the server, so that details can point at it: guardian 3,
    // month 5 is 2 * 12 + 5 = 29.
    c.execute(QStringLiteral("INSERT INTO fnza_mensualidad (folio_mens, run_apo, colegio, mes, agno) "
                             "SELECT (g.seq - 1) * 12 + m.seq, %1, 'QRA001', m.seq, 2026 FROM seq_1_to_%2 g JOIN seq_1_to_12 m")
                  .arg(rutCartasBench("g.seq", "7"))
                  .arg(apoderados));
    // Repeats the folio formula from the student's side: student 1053 of the large campus falls to
    // guardian 3, and his May detail gets folio 2 * 12 + 5 = 29. June onwards is unpaid for
    // everybody, so a read of overdue months has to stop before June.
    c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, "
                             "monto_total, monto_tot_cuota, monto_abono) "
                             "SELECT MOD(s.seq - 1, %1) * 12 + m.seq, %2, 'QRA001', 'esco', m.seq, 2026, 100000, 100000, "
                             "IF(m.seq >= 6 OR (m.seq IN (4, 5) AND MOD(s.seq - 1, %1) + 1 <= %3), 0, 100000) "
                             "FROM seq_1_to_%4 s JOIN seq_1_to_12 m")
                  .arg(apoderados)
                  .arg(rutCartasBench("s.seq", "5"))
                  .arg(deudores)
                  .arg(alumnos));
    // The month rows were inserted without amounts and get them here from their details. A debtor
    // with two children ends with 200,000 charged and 0 paid in April, and the same in May; his
    // March row is paid in full.
    c.execute("UPDATE fnza_mensualidad m JOIN (SELECT folio_mens, SUM(monto_tot_cuota) AS t, SUM(monto_abono) AS a "
              "FROM fnza_detalle_mensualidad GROUP BY folio_mens) d ON d.folio_mens = m.folio_mens "
              "SET m.monto_mens = d.t, m.abono_mens = d.a");
    // Refreshes the optimizer's statistics after the bulk inserts, so that query plans rest on the
    // seeded sizes.
    c.execute("ANALYZE TABLE fnza_mensualidad, fnza_detalle_mensualidad, apo_x_alu, alu_x_cur, matriculas, postulantes, "
              "apoderados");
}

// Puts the tables that generaAMano writes back to empty. Without it a second run would find
// letters of the same month, continue their folios, and add its debts to the hist_deudaxcur rows
// already there.
void borraCartas(Connection& c)
{
    c.execute("DELETE FROM hist_cobcartacab");
    c.execute("DELETE FROM hist_cobcarta");
    c.execute("DELETE FROM hist_deudaxcur");
    c.execute("DELETE FROM hist_cartaimpre");
}

using kalmeo::bench::bareRows;
using Filas = std::vector<std::vector<std::string>>;

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// `valores` is one flat list, row after row, so its length must be a multiple of `columnas`.
// Nothing is sent for an empty list, which would otherwise give a VALUES clause with no rows.
void insertaAMano(SQLHDBC dbc, const char* cabecera, int columnas, const QVariantList& valores)
{
    if (valores.isEmpty())
        return;
    const int filas = int(valores.size()) / columnas;
    // Rows of up to 1,000 a statement, as a person would batch them.
    for (int desde = 0; desde < filas; desde += 1000) {
        // The last slice takes what is left: the 1,250 text rows of 250 letters go as 1,000 and
        // 250, while the 125 rows of 25 letters fit in one statement.
        const int n = std::min(1000, filas - desde);
        QStringList marcas(n, QStringLiteral("(") + QStringList(columnas, QStringLiteral("?")).join(',') + QStringLiteral(")"));
        // The placeholders and the values are cut from the same n, so their numbers match in a
        // short last slice too.
        bareRows(dbc, (QString::fromLatin1(cabecera) + QStringLiteral(" VALUES ") + marcas.join(',')).toStdString(),
                 valores.mid(desde * columnas, n * columnas));
    }
}

// "Generar" by hand: one transaction, the lock row, the repeat check, the overdue rows locked and
// chosen in one statement, the details, the label data, the format and the labels, then the letters'
// rows in multi-row inserts.
void generaAMano(SQLHDBC dbc)
{
    // With autocommit off, the first statement below opens the transaction, and the row locks
    // taken on the way last until SQLEndTran.
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    // Inserting the row or updating it takes its lock either way, so another run that uses the
    // same name waits here until this one commits. It comes before the reads, so the folio maximum
    // read later is not shared with such a run.
    bareRows(dbc, "INSERT INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES ('cartas_cobranza_QRA001', 'bench', NOW()) "
                  "ON DUPLICATE KEY UPDATE tomado = NOW(), vez = vez + 1");
    bareRows(dbc, "SELECT COUNT(*) FROM hist_cobcartacab h JOIN cob_cartaformato f ON f.nformato = h.nformato "
                  "WHERE MONTH(h.fec_gen) = 5 AND YEAR(h.fec_gen) = 2026 AND f.cond_cuotas = 2");
    // Every overdue month row of the campus, locked, in one read: the guardians with exactly two are
    // counted here, and their month rows choose the details and the guardians' data.
    const Filas vencidas = bareRows(
        dbc, "SELECT m.folio_mens, m.run_apo FROM fnza_mensualidad m WHERE m.colegio = 'QRA001' AND m.agno = 2026 "
             "AND m.monto_mens - m.abono_mens > 0 AND m.mes < 6 ORDER BY m.run_apo, m.mes FOR UPDATE");
    // Folios by guardian, in month order thanks to the ORDER BY. For guardian 1 these are folios 4
    // and 5, April and May.
    std::map<std::string, std::vector<std::string>> porRut;
    for (const auto& f : vencidas)
        porRut[f[1]].push_back(f[0]);
    // Two entries per chosen guardian, side by side because they are added guardian by guardian.
    // The letter loop further down relies on that.
    Filas meses;
    QVariantList folios, ruts;
    for (const auto& [rut, suyos] : porRut) {
        // Exactly two, not at least two: a guardian who owes one month or three gets no letter
        // under condition 2.
        if (suyos.size() != 2)
            continue;
        ruts << qs(rut);
        for (const std::string& f : suyos) {
            meses.push_back({f, rut});
            folios << qlonglong(std::stoll(f));
        }
    }
    // The details query does not read the month table, so the guardian of a detail is found
    // through its folio.
    std::map<std::string, std::string> rutDeFolio;
    for (const auto& m : meses)
        rutDeFolio[m[0]] = m[1];
    // Without folios the query is skipped, since an IN with an empty list is a syntax error. The
    // rows read are share-locked, so the amounts cannot change before the letters are committed.
    const Filas detallesPorFolio =
        folios.isEmpty()
            ? Filas{}
            : bareRows(dbc,
                       "SELECT d.folio_mens, d.mes, d.agno, d.monto_abono, d.monto_tot_cuota, p.ape_pat_alu, p.ape_mat_alu, "
                       "p.nom_alu, CONCAT(c.cod_ens, c.num_gra, c.let_cur) FROM fnza_detalle_mensualidad d "
                       "JOIN postulantes p ON p.ci_alu = d.run_alu JOIN alu_x_cur c ON c.ci_alu = d.run_alu "
                       "AND c.agno = 2026 AND c.fec_cam = '1111-11-11' JOIN matriculas t ON t.ci_alu = d.run_alu "
                       "AND t.anno_mat = 2026 AND t.activo_alu = 'SI' AND t.ind_cheq <> '1' AND t.ind_beca <> '1' "
                       "AND t.cod_ens = c.cod_ens AND t.num_gra = c.num_gra AND t.fec_mat = c.fec_mat "
                       "WHERE d.agno = 2026 AND d.folio_mens IN (" +
                           kalmeo::bench::marcasIn(folios.size()) + ") ORDER BY d.folio_mens, d.mes, d.folio_dtll LOCK IN SHARE MODE",
                       folios);
    Filas detalles;
    detalles.reserve(detallesPorFolio.size());
    for (const auto& d : detallesPorFolio) {
        // Only the first column changes, from folio to guardian. The others keep their places: 1
        // month, 2 year, 3 paid, 4 charged, 5 to 7 the student's names, 8 the course.
        std::vector<std::string> fila{rutDeFolio[d[0]]};
        fila.insert(fila.end(), d.begin() + 1, d.end());
        detalles.push_back(std::move(fila));
    }
    const Filas datos =
        ruts.isEmpty()
            ? Filas{}
            : bareRows(dbc,
                       "SELECT a.rut_apo, ap.ape1_apo, ap.noms_apo, ap.dir_apo, ap.ape2_apo, e.nom_est, p.nom_alu, "
                       "p.ape_pat_alu, p.ape_mat_alu, c.num_gra, c.let_cur, c.cod_ens FROM apo_x_alu a JOIN alu_x_cur c "
                       "ON c.ci_alu = a.ci_alu AND c.agno = a.agno JOIN postulantes p ON p.ci_alu = a.ci_alu "
                       "JOIN apoderados ap ON ap.rut_apo = a.rut_apo JOIN (SELECT nom_est FROM establecimientos LIMIT 1) e "
                       "WHERE a.agno = 2026 AND a.rut_apo IN (" +
                           kalmeo::bench::marcasIn(ruts.size()) + ") ORDER BY a.rut_apo, a.ci_alu",
                       ruts);
    // FIELD sorts by position in the list, which gives the order of the parts in a letter; plain
    // alphabetical order would put FIN before POS.
    const Filas textos = bareRows(dbc, "SELECT tpar, texto FROM cob_cartacabdeta WHERE nformato = 1 "
                                       "ORDER BY FIELD(tpar, 'CAB', 'CUE', 'DET', 'POS', 'FIN')");
    std::vector<finance::EtiquetaCarta> etiquetas;
    for (const auto& f : bareRows(dbc, "SELECT label, descripcion, campo, tabla FROM cob_labels ORDER BY id"))
        etiquetas.push_back({qs(f[0]), qs(f[1]), qs(f[2]), qs(f[3])});
    // The highest folio in use, or 0 when there are no letters, so that numbering starts at 1.
    const Filas folio = bareRows(dbc, "SELECT COALESCE(MAX(fol_aut), 0) FROM hist_cobcartacab");

    std::map<QString, finance::DatosApoderadoCarta> porApoderado;
    for (const auto& f : datos) {
        const QString rut = qs(f[0]);
        // The query returns a row per child, so a guardian of two appears twice. The first row,
        // the child with the lowest ci_alu, supplies the school block.
        if (porApoderado.count(rut))
            continue;
        porApoderado[rut] = {true, rut, qs(f[1]), qs(f[2]), qs(f[3]), qs(f[4]),
                             finance::BloqueColegioCarta(qs(f[5]), qs(f[6]), qs(f[7]), qs(f[8]), std::stoi(f[9]), qs(f[10]),
                                                         qs(f[11]))};
    }
    // Points into `detalles` and copies no rows, so `detalles` must not be changed from here on.
    std::map<QString, std::vector<const std::vector<std::string>*>> lineasDe;
    for (const auto& d : detalles)
        lineasDe[qs(d[0])].push_back(&d);
    // The day is written out to agree with the fixed clock in benchmarkMain and with the month 5
    // in the SQL above; only the time of day comes from the real clock.
    const QDate hoy(2026, 5, 11);
    const QDateTime fecGen(hoy, QTime::currentTime());
    qint64 p = std::stoll(folio[0][0]);
    QVariantList cab, par;
    // Debt by course over the whole run. Siblings in different courses add to different entries,
    // although their guardian gets one letter.
    std::map<QString, qint64> deuda;
    QString anterior;
    for (const auto& m : meses) {
        const QString rut = qs(m[1]);
        // Skips the guardian's second month row, so two overdue months give one letter.
        if (rut == anterior)
            continue;
        anterior = rut;
        std::vector<finance::LineaTablaDeuda> lineas;
        qint64 ta = 0, tt = 0;
        QString curso;
        for (const auto* d : lineasDe[rut]) {
            const qint64 abono = std::stoll((*d)[3]), total = std::stoll((*d)[4]);
            // Fully paid details stay out of the table and the totals. A seeded debtor has four
            // lines, two children by two months, so ta is 0, tt is 400,000 and the letter claims
            // 400,000.
            if (total == abono)
                continue;
            lineas.push_back({std::stoi((*d)[1]), std::stoi((*d)[2]), finance::TextoNombreCarta(qs((*d)[5]), qs((*d)[6]), qs((*d)[7])),
                              abono, total});
            ta += abono;
            tt += total;
            // Overwritten on each unpaid line, so the letter carries the course of the last one,
            // in order of folio, month and detail.
            curso = qs((*d)[8]);
            deuda[curso] += total - abono;
        }
        // Raised before use, as p still holds the last folio taken.
        ++p;
        // Six values in the order of the insert's columns; the count passed to insertaAMano below
        // must follow any change here.
        cab << p << rut << fecGen << 1 << (tt - ta) << curso;
        const auto valores = finance::ValoresEtiquetasCarta(etiquetas, porApoderado[rut], hoy);
        for (const auto& t : textos) {
            QString texto = kalmeo::common::LlenaEtiquetas(qs(t[1]), valores);
            // The table is added after the labels are filled, so its text does not go through
            // label replacement. Only the DET part gets it.
            if (t[0] == "DET")
                texto += finance::TablaDeudaCarta(lineas, ta, tt);
            par << p << qs(t[0]) << texto;
        }
    }
    QVariantList est;
    // One row per course: the course, month 5, year 2026, its debt, and 2 for the months overdue.
    for (const auto& [curso, monto] : deuda)
        est << curso << 5 << 2026 << monto << 2;
    insertaAMano(dbc, "INSERT INTO hist_cobcartacab (fol_aut, rut_apo, fec_gen, nformato, total_deuda, cursoentrega)", 6, cab);
    insertaAMano(dbc, "INSERT INTO hist_cobcarta (fol_aut, tpar, txt_carta)", 3, par);
    // A course already stored for the same key has the new debt added, not replaced. The check for
    // an empty list avoids a VALUES clause with no rows.
    if (!est.isEmpty())
        bareRows(dbc, ("INSERT INTO hist_deudaxcur (codenl, mes, agno, deuda, atraso) VALUES " +
                       QStringList(est.size() / 5, QStringLiteral("(?,?,?,?,?)")).join(',') +
                       " ON DUPLICATE KEY UPDATE deuda = deuda + VALUES(deuda)")
                          .toStdString(),
                 est);
    bareRows(dbc, "INSERT INTO hist_cartaimpre (fechahora, accion, responsable) VALUES (NOW(), 'Generacion', 'bench')");
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    // The connection is used again by recalculaAMano, which expects autocommit on for its first
    // read.
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

// Rebuilds the year's debt by course and month on the server, with no rows passing through the
// client. It clears what it is about to write, so it can be repeated without preparation.
void recalculaAMano(SQLHDBC dbc)
{
    // The campus the details are of, as the job needs it too.
    bareRows(dbc, "SELECT h.colegio FROM establecimientos e JOIN hist_cod_colegio h ON e.rdb = h.cod_rbd LIMIT 1");
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    // Another name than the letters' lock row, so the two jobs do not wait for each other on it.
    bareRows(dbc, "INSERT INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES ('estadisticas_deuda_QRA001', 'bench', NOW()) "
                  "ON DUPLICATE KEY UPDATE tomado = NOW(), vez = vez + 1");
    // In the same transaction as the insert, so that other sessions do not see the year empty
    // between the two.
    bareRows(dbc, "DELETE FROM hist_deudaxcurxmes WHERE agno = 2026");
    // Position 1 in GROUP BY is the course code. The month 5 is that of the calculation and d.mes
    // the month owed, January to April. The two EXISTS only test for a row and cannot multiply the
    // sums, as a join could. Paid details are not filtered out, so a month with nothing owed is
    // stored with 0.
    bareRows(dbc, "INSERT INTO hist_deudaxcurxmes (codenl, mes, agno, mesata, deuda) "
                  "SELECT CONCAT(c.cod_ens, c.num_gra, c.let_cur), 5, 2026, d.mes, SUM(d.monto_tot_cuota - d.monto_abono) "
                  "FROM fnza_detalle_mensualidad d JOIN alu_x_cur c ON c.ci_alu = d.run_alu AND c.agno = 2026 "
                  "AND c.fec_cam = '1111-11-11' JOIN matriculas t ON t.ci_alu = d.run_alu AND t.anno_mat = 2026 "
                  "AND t.cod_ens = c.cod_ens AND t.num_gra = c.num_gra AND t.fec_mat = c.fec_mat AND t.activo_alu = 'SI' "
                  "AND t.ind_cheq = 0 AND t.ind_beca = '0' AND t.ind_cont = 0 "
                  "WHERE d.colegio = 'QRA001' AND d.agno = 2026 AND d.mes < 5 "
                  "AND EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = d.run_alu) "
                  "AND EXISTS (SELECT 1 FROM fnza_mensualidad m WHERE m.folio_mens = d.folio_mens AND m.agno = d.agno) "
                  "GROUP BY 1, d.mes");
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

}  // namespace

// Runs both campuses in turn, small first, each in its own database: Generar is compared, checked
// for its letters, counted and timed, then Recalcular. A missed aim or a wrong count does not stop
// the run, so the remaining figures are still printed.
int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"150 students", "1,500 students"};
    kalmeo::bench::AtSize generaEn[2], recalculaEn[2];
    // Must live through the whole loop: the seed and the hand-written SQL are tied to May 2026,
    // and under the real date the two sides would not choose the same months.
    kalmeo::common::RelojFijo dia(QDate(2026, 5, 11));
    // A reference to the session the jobs share. Neither job is handed a year or a user in its
    // call, so both are set before the first run.
    kalmeo::common::LoginState& sesion = kalmeo::common::loginState();
    sesion.AnnoActual = QStringLiteral("2026");
    sesion.UsuarioActual = QStringLiteral("BENCH");
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int k = t == 0 ? 10 : 1;
        kalmeo::test::TestDatabase campus{QStringList{}};
        Connection& c = campus.connection();
        siembraCartas(c, kAlumnosCartas / k, kApoderadosCartas / k, kDeudoresCartas / k);
        // A connection of its own, so the hand-written transactions never mix with those on c.
        // Declared after the campus, it is also destroyed before it.
        BareOdbc bare(kalmeo::test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
        const std::string en = ", " + tamanos[t];

        int cartas = 0;
        // The selection is made inside the timed function, because the hand-written side reads the
        // guardians as part of its run too. `cartas` keeps the count of the latest run.
        const auto genera = [&] {
            const finance::ResultadoCartas r = finance::GeneraCartas(finance::SeleccionaCartas({1, 2}, c), c);
            cartas = r.cartas;
        };
        const auto aMano = [&] { generaAMano(bare.dbc()); };
        const auto limpia = [&] { borraCartas(c); };
        limpia();
        // The hand-written run clears the tables first, so that it does not start from letters
        // left by the other side.
        kalmeo::bench::onceWithoutAnalyze("Generar" + en, genera, [&] { limpia(); aMano(); });
        limpia();
        const std::string comparacionGenera =
            "Generar, condition 2 / the same reads and multi-row inserts by hand in one transaction" + en;
        compare.atMost(comparacionGenera, kMetaGenera[t], {genera, aMano, limpia}, {5, 0.3});
        limpia();
        // One more hand-written run on empty tables, to prove that the baseline does the whole
        // job: a query that found no debtors would be fast and make the ratio meaningless.
        aMano();
        const qint64 aManoCartas = c.scalar("SELECT COUNT(*) FROM hist_cobcartacab").toLongLong();
        if (aManoCartas != kDeudoresCartas / k) {
            std::printf("FAIL: the hand-written run wrote %lld letters, %d expected\n", static_cast<long long>(aManoCartas),
                        kDeudoresCartas / k);
            ok = false;
        }
        limpia();
        // This run also sets `cartas`, so the check below is on the same run whose statements were
        // counted.
        const double sentencias = double(kalmeo::bench::statementsOf(genera));
        if (cartas != kDeudoresCartas / k) {
            std::printf("FAIL: %d letters written, %d expected\n", cartas, kDeudoresCartas / k);
            ok = false;
        }
        std::printf("Generar%s: %d letters, %.0f statements\n", en.c_str(), cartas, sentencias);
        limpia();
        // The comparison is looked up by its name, so the string must be the one given to atMost.
        generaEn[t] = {sentencias,
                       kalmeo::bench::oursSeconds(compare, comparacionGenera, genera, limpia)};

        const auto recalcula = [&] { finance::RecalculaEstadisticasDeuda(c); };
        const auto recalculaBare = [&] { recalculaAMano(bare.dbc()); };
        const std::string comparacionRecalcula =
            "Recalcular / one hand-written INSERT ... SELECT ... GROUP BY in one transaction" + en;
        // No clearing function is passed here, unlike for Generar: recalculaAMano deletes the
        // year's rows itself.
        compare.atMost(comparacionRecalcula, kMetaRecalcula[t], {recalcula, recalculaBare}, {5, 0.3});
        const double sentRecalculo = double(kalmeo::bench::statementsOf(recalcula));
        // The row count is what the counted run just above left in the table.
        std::printf("Recalcular%s: %.0f statements, %lld rows\n", en.c_str(), sentRecalculo,
                    static_cast<long long>(c.scalar("SELECT COUNT(*) FROM hist_deudaxcurxmes").toLongLong()));
        recalculaEn[t] = {sentRecalculo, kalmeo::bench::oursSeconds(compare, comparacionRecalcula, recalcula)};
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Generar", "run", tamanos, generaEn, kSentenciasGenerar, 7.1);
    ok &= kalmeo::bench::holdsAtBothSizes("Recalcular", "run", tamanos, recalculaEn, kSentenciasRecalcular, 6.0);
    // Compares the two sizes with each other, apart from the aim: 3 statements on one campus and 4
    // on the other fail here. The values are whole counts held in doubles, so exact comparison
    // works.
    if (recalculaEn[0].statementsPerUnit != recalculaEn[1].statementsPerUnit) {
        std::printf("FAIL: Recalcular sends %.0f statements on the small campus and %.0f on the large\n",
                    recalculaEn[0].statementsPerUnit, recalculaEn[1].statementsPerUnit);
        ok = false;
    }
    // Combined bit by bit, so the result is 0 only when the comparisons passed and `ok` held
    // throughout.
    return compare.exitCode() | (ok ? 0 : 1);
}
