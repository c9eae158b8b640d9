// The cheque report's search for a year ("Todos", every cheque type), on a ledger of 30,000 fee details of
// which 5,000 were paid by cheque (2,500 cheques of two instalments each, some protested, some past-dated in
// portfolio) and on one of 3,000: the work table built, narrowed and totalled and the grid's rows read, as
// "Ver" runs it, against the least work: the same table written by hand through bare ODBC on its own
// connection, one INSERT … SELECT that already writes the collected states, descriptions and payment forms,
// one UPDATE of every total and mark, one DELETE of the coupon payers and the grid's read. Aim at most 1.39 on
// the small ledger (1.3 times the 1.06 measured) and 1.16 on the large (1.3 times its 0.89 on a quiet
// machine), the tables analysed before anything
// is timed (after one run of each without): the hand form fetches the grid's rows in blocks, as the
// program's record set does (read a value at a time, the search ran at 0.75 to 1.0 of it on the large
// ledger); there it now runs about as fast as that form (0.93 to 0.95), so its aim is held near that figure
// and a search twice as slow fails. Prints the statements per search at both sizes (aim: the 7 it sends, whatever the rows) and the
// search's time on the large ledger against the small (at most 12 times). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "finance/cheques/informe_cheques.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kDetalles = 30000;  // the large ledger; the small one a tenth of it
constexpr double kMetaBusqueda[2] = {1.39, 1.16};  // the small ledger, the large
constexpr double kMetaSentencias = 7;
constexpr int kAgno = 2026;

// Ten instalments (March to December) per student, each paid by one movement; one in six by
// cheque, two consecutive cheque instalments per cheque. A guardian per two students; one student
// in ten pays by coupons, one in seven by contract.
void siembraLibro(Connection& c, int detalles)
{
    const int alumnos = detalles / 10;
    c.execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens, des_ens, cod_des) VALUES ('110', 'Básica', 'EB')");
    c.execute("INSERT INTO fnza_cod_banco (banco, descripcion) SELECT LPAD(seq, 3, '0'), CONCAT('BANCO ', seq) "
              "FROM seq_0_to_4");
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) "
                             "SELECT CONCAT(LPAD(seq, 8, '0'), '-5'), CONCAT('PATERNO', seq), 'MATERNO', 'NOMBRE' "
                             "FROM seq_1_to_%1")
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) "
                             "SELECT CONCAT(LPAD(seq, 8, '0'), '-7'), CONCAT('APODERADO', seq), 'SEGUNDO', 'NOMBRES' "
                             "FROM seq_1_to_%1")
                  .arg(alumnos / 2 + 1));
    c.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT CONCAT(LPAD(seq, 8, '0'), '-5'), "
                             "CONCAT(LPAD(seq DIV 2 + 1, 8, '0'), '-7'), %2 FROM seq_1_to_%1")
                  .arg(alumnos)
                  .arg(kAgno));
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, ind_cup, "
                             "ind_cont, ind_cheq) SELECT CONCAT(LPAD(seq, 8, '0'), '-5'), %2, '110', MOD(seq, 8) + 1, "
                             "'SI', '%2-01-10', MOD(seq, 10) = 0, MOD(seq, 7) = 0, MOD(seq, 10) <> 0 AND MOD(seq, 7) <> 0 "
                             "FROM seq_1_to_%1")
                  .arg(alumnos)
                  .arg(kAgno));
    c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu) "
                             "SELECT ci_alu, anno_mat, cod_ens, num_gra, ELT(1 + MOD(num_mat_seq, 2), 'A', 'B'), fec_mat, "
                             "activo_alu FROM (SELECT m.*, CAST(SUBSTRING(ci_alu, 1, 8) AS UNSIGNED) AS num_mat_seq "
                             "FROM matriculas m WHERE anno_mat = %1) x")
                  .arg(kAgno));
    c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_dtll, run_alu, concepto, mes, agno, fech_venc, "
                             "monto_total, monto_tot_cuota) SELECT seq, CONCAT(LPAD((seq - 1) DIV 10 + 1, 8, '0'), '-5'), "
                             "'esco', MOD(seq - 1, 10) + 3, %2, MAKEDATE(%2, 1) + INTERVAL MOD(seq - 1, 10) + 2 MONTH, "
                             "100000 + MOD(seq, 7) * 1000, 100000 + MOD(seq, 7) * 1000 FROM seq_1_to_%1")
                  .arg(detalles)
                  .arg(kAgno));
    c.execute(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, fech_pago, tipo_pago, "
                             "monto_pago, estado_pago) SELECT folio_dtll, folio_dtll, fech_venc, "
                             "IF(MOD(folio_dtll, 6) = 0, 'chqe', 'efec'), monto_tot_cuota, 'aprb' "
                             "FROM fnza_detalle_mensualidad"));
    c.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) SELECT 1, folio_dtll, folio_mvto "
              "FROM fnza_movimientos_mensualidad");
    // Cheque k pays the cheque instalments 2k - 1 and 2k (details 12k - 6 and 12k).
    c.execute(QStringLiteral("INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, agno, estado_chq, chq_fecha, banco, "
                             "cta_cte, chq_serie, chq_numero, run_titular, nom_titular, tel_titular, monto_chq) "
                             "SELECT seq, CONCAT(LPAD((12 * seq - 1) DIV 20 + 1, 8, '0'), '-7'), %2, "
                             "IF(MOD(seq, 5) = 0, 'prto', 'cart'), MAKEDATE(%2, 60) + INTERVAL MOD(seq, 600) DAY, "
                             "LPAD(MOD(seq, 5), 3, '0'), CONCAT('CTA', MOD(seq, 97)), 'A', seq, "
                             "CONCAT(LPAD(seq, 8, '0'), '-9'), CONCAT('TITULAR ', seq), '2221111', 200000 "
                             "FROM seq_1_to_%1")
                  .arg(detalles / 12)
                  .arg(kAgno));
    c.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto) SELECT (folio_mvto DIV 6 + 1) DIV 2, folio_mvto, "
              "monto_pago FROM fnza_movimientos_mensualidad WHERE tipo_pago = 'chqe'");
}

const char* const kTablaAMano =
    "CREATE OR REPLACE TEMPORARY TABLE fnza_informecheques_temp ("
    "folio_dtll BIGINT NOT NULL DEFAULT 0, folio_mvto BIGINT NOT NULL DEFAULT 0, rut_apo VARCHAR(10) NOT NULL DEFAULT '', "
    "curso VARCHAR(6) NOT NULL DEFAULT '', jornada VARCHAR(50) NOT NULL DEFAULT '', correlativo BIGINT NOT NULL DEFAULT 0, "
    "ci_alu VARCHAR(10) NOT NULL DEFAULT '', nombres VARCHAR(50) NOT NULL DEFAULT '', mes VARCHAR(10) NOT NULL DEFAULT '', "
    "asig BIGINT NOT NULL DEFAULT 0, monto_tot_cuota BIGINT NOT NULL DEFAULT 0, monto_chq BIGINT NOT NULL DEFAULT 0, "
    "run_titular VARCHAR(10) NOT NULL DEFAULT '', estado_chq VARCHAR(40) NOT NULL DEFAULT '', "
    "numero_cheque VARCHAR(40) NOT NULL DEFAULT '', cta_cte VARCHAR(20) NOT NULL DEFAULT '', "
    "banco VARCHAR(50) NOT NULL DEFAULT '', chq_fecha DATE NULL, marca BIGINT NOT NULL DEFAULT 0, "
    "nom_titular VARCHAR(50) NOT NULL DEFAULT '', tel_titular VARCHAR(12) NOT NULL DEFAULT '', "
    "cont_chq_alu BIGINT NOT NULL DEFAULT 0, monto_alu_mens BIGINT NOT NULL DEFAULT 0, "
    "monto_alu_chq BIGINT NOT NULL DEFAULT 0, cont_alu BIGINT NOT NULL DEFAULT 0, tipo_pago VARCHAR(20) NOT NULL DEFAULT '', "
    "acum_mens BIGINT NOT NULL DEFAULT 0, apoderado VARCHAR(50) NOT NULL DEFAULT '', acum_chq BIGINT NOT NULL DEFAULT 0, "
    "monto_asig BIGINT NOT NULL DEFAULT 0, cont_chq_total BIGINT NOT NULL DEFAULT 0, "
    "acum_chq_total BIGINT NOT NULL DEFAULT 0, "
    "PRIMARY KEY (correlativo, curso, mes, folio_dtll, folio_mvto, rut_apo, ci_alu, tel_titular, numero_cheque), "
    "UNIQUE KEY unique_index_fnza_informecheques_temp (correlativo, curso, mes, folio_dtll, folio_mvto, rut_apo, ci_alu, "
    "tel_titular, numero_cheque)) ENGINE=InnoDB";

// The fill as one would write it by hand: states collected, described, and the payment form of the
// cheque's year written in the same INSERT … SELECT.
const char* const kLlenaAMano =
    "INSERT INTO fnza_informecheques_temp (folio_dtll, folio_mvto, rut_apo, curso, jornada, correlativo, ci_alu, "
    "nombres, mes, asig, monto_tot_cuota, monto_chq, run_titular, estado_chq, numero_cheque, cta_cte, banco, chq_fecha, "
    "nom_titular, tel_titular, apoderado, tipo_pago) "
    "SELECT r.folio_dtll, r.folio_mvto, COALESCE(g.rut_apo, ''), COALESCE(k.curso, ''), 'nada', "
    "  ROW_NUMBER() OVER (ORDER BY r.run_alu, r.mes, r.folio_dtll, r.folio_mvto, r.folio_chq), r.run_alu, "
    "  COALESCE(CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu), ''), "
    "  COALESCE(ELT(r.mes, 'Enero', 'Febrero', 'Marzo', 'Abril', 'Mayo', 'Junio', 'Julio', 'Agosto', 'Septiembre', "
    "    'Octubre', 'Noviembre', 'Diciembre'), ''), r.monto_pago, r.monto_tot_cuota, COALESCE(r.monto_chq, 0), "
    "  COALESCE(r.run_titular, ''), "
    "  COALESCE((SELECT descripcion FROM fnza_cod_estado_chq e WHERE e.estado_chq = "
    "    IF(r.estado_chq = 'cart' AND r.chq_fecha < CURRENT_DATE, 'clda', r.estado_chq)), r.estado_chq, ''), "
    "  COALESCE(r.numero, ''), COALESCE(r.cta_cte, ''), COALESCE(r.banco, ''), COALESCE(r.chq_fecha, r.fech_venc), "
    "  COALESCE(r.nom_titular, ''), COALESCE(r.tel_titular, ''), COALESCE(g.nombre, ''), "
    "  COALESCE((SELECT CASE WHEN m.ind_cheq = 1 THEN 'cheq' WHEN m.ind_cup = 1 THEN 'cup' WHEN m.ind_cont = 1 "
    "    THEN 'cont' ELSE '0' END FROM matriculas m WHERE m.ci_alu = r.run_alu "
    "    AND m.anno_mat = YEAR(COALESCE(r.chq_fecha, r.fech_venc)) ORDER BY m.fec_mat DESC LIMIT 1), '') "
    "FROM (SELECT d.folio_dtll, d.run_alu, d.mes, d.fech_venc, d.monto_tot_cuota, m.folio_mvto, m.monto_pago, "
    "        c.folio_chq, c.monto_chq, c.chq_fecha, c.run_titular, c.nom_titular, c.tel_titular, c.estado_chq, "
    "        c.cta_cte, b.descripcion AS banco, CONCAT(c.chq_serie, ' ', c.chq_numero) AS numero "
    "      FROM fnza_detalle_mensualidad d JOIN fnza_dtll_mvto l ON l.folio_dtll = d.folio_dtll "
    "      JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
    "      LEFT JOIN (fnza_chq_mvto cm JOIN fnza_cheques_recibidos c ON c.folio_chq = cm.folio_chq "
    "                 JOIN fnza_cod_banco b ON b.banco = c.banco) ON cm.folio_mvto = m.folio_mvto "
    "      WHERE d.agno = ? AND d.concepto <> 'ct00' AND m.tipo_pago = 'chqe' AND m.estado_pago = 'aprb') r "
    "LEFT JOIN postulantes p ON p.ci_alu = r.run_alu "
    "LEFT JOIN (SELECT x.ci_alu, x.rut_apo, CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo) AS nombre, "
    "             ROW_NUMBER() OVER (PARTITION BY x.ci_alu ORDER BY x.rut_apo) AS orden "
    "           FROM apo_x_alu x JOIN apoderados a ON a.rut_apo = x.rut_apo WHERE x.agno = ?) g "
    "  ON g.ci_alu = r.run_alu AND g.orden = 1 "
    "LEFT JOIN (SELECT m.ci_alu, IF(x.let_cur IS NULL, '', CONCAT(m.num_gra, ' ', x.let_cur, ' ', e.cod_des)) AS curso, "
    "             ROW_NUMBER() OVER (PARTITION BY m.ci_alu ORDER BY m.fec_mat, x.let_cur IS NULL, x.let_cur) AS orden "
    "           FROM matriculas m JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens "
    "           LEFT JOIN alu_x_cur x ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat AND x.fec_mat = m.fec_mat "
    "             AND x.activo_alu = m.activo_alu AND x.cod_ens = m.cod_ens AND x.num_gra = m.num_gra "
    "           WHERE m.anno_mat = ?) k ON k.ci_alu = r.run_alu AND k.orden = 1";

// Every total and the marks in one UPDATE over the distinct cheques of each group.
const char* const kTotalesAMano =
    "UPDATE fnza_informecheques_temp t "
    "JOIN (SELECT ci_alu, SUM(numero_cheque <> '') AS n, SUM(monto_tot_cuota) AS cuotas, SUM(IF(o = 1, monto_chq, 0)) AS chq, "
    "        MIN(correlativo) AS primero "
    "      FROM (SELECT *, ROW_NUMBER() OVER (PARTITION BY ci_alu, cta_cte, numero_cheque ORDER BY correlativo) AS o "
    "            FROM fnza_informecheques_temp) u GROUP BY ci_alu) s ON s.ci_alu = t.ci_alu "
    "JOIN (SELECT curso, COUNT(DISTINCT ci_alu) AS n, SUM(monto_tot_cuota) AS cuotas, SUM(IF(o = 1, monto_chq, 0)) AS chq "
    "      FROM (SELECT *, ROW_NUMBER() OVER (PARTITION BY curso, cta_cte, numero_cheque ORDER BY correlativo) AS o "
    "            FROM fnza_informecheques_temp) u GROUP BY curso) k ON k.curso = t.curso "
    "JOIN (SELECT rut_apo, SUM(IF(o = 1, monto_chq, 0)) AS chq "
    "      FROM (SELECT *, ROW_NUMBER() OVER (PARTITION BY rut_apo, cta_cte, numero_cheque ORDER BY correlativo) AS o "
    "            FROM fnza_informecheques_temp) u GROUP BY rut_apo) a ON a.rut_apo = t.rut_apo "
    "LEFT JOIN (SELECT c.run_apo, SUM(m.monto_pago) AS pagado FROM fnza_cheques_recibidos c "
    "      JOIN fnza_chq_mvto cm ON cm.folio_chq = c.folio_chq "
    "      JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = cm.folio_mvto "
    "      WHERE c.run_apo IN (SELECT rut_apo FROM fnza_informecheques_temp) GROUP BY c.run_apo) p ON p.run_apo = t.rut_apo "
    "CROSS JOIN (SELECT COUNT(*) AS n, SUM(monto_chq) AS chq FROM (SELECT monto_chq, ROW_NUMBER() OVER (PARTITION BY "
    "      cta_cte, numero_cheque ORDER BY correlativo) AS o FROM fnza_informecheques_temp) u WHERE o = 1) w "
    "SET t.cont_chq_alu = s.n, t.monto_alu_mens = s.cuotas, t.monto_alu_chq = s.chq, t.cont_alu = k.n, "
    "  t.acum_mens = k.cuotas, t.acum_chq = k.chq, t.monto_asig = a.chq - COALESCE(p.pagado, 0), "
    "  t.cont_chq_total = w.n, t.acum_chq_total = w.chq, t.marca = (t.correlativo = s.primero AND t.tipo_pago = 'cont')";

const char* const kGrilla =
    "SELECT rut_apo, apoderado, curso, ci_alu, nombres, mes, monto_tot_cuota, monto_chq, monto_tot_cuota, run_titular, "
    "numero_cheque, banco, chq_fecha, nom_titular, tel_titular FROM fnza_informecheques_temp ORDER BY correlativo";

void aMano(SQLHDBC dbc, SQLHSTMT st)
{
    const QVariantList agno{kAgno, kAgno, kAgno};
    kalmeo::bench::executeBound(st, kTablaAMano, {});
    kalmeo::bench::executeBound(st, kLlenaAMano, agno);
    kalmeo::bench::executeBound(st, kTotalesAMano, {});
    kalmeo::bench::executeBound(st, "DELETE FROM fnza_informecheques_temp WHERE tipo_pago = 'cup'", {});
    // The grid's rows fetched in blocks, as the program's record set fetches them.
    kalmeo::bench::bareBlockRows(dbc, kGrilla);
}

const char* const kHuella =
    "SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', correlativo, folio_dtll, folio_mvto, rut_apo, curso, ci_alu, nombres, mes, "
    "asig, monto_tot_cuota, monto_chq, run_titular, estado_chq, numero_cheque, cta_cte, banco, chq_fecha, marca, "
    "nom_titular, tel_titular, cont_chq_alu, monto_alu_mens, monto_alu_chq, cont_alu, tipo_pago, acum_mens, apoderado, "
    "acum_chq, monto_asig, cont_chq_total, acum_chq_total) ORDER BY correlativo SEPARATOR ';')), COUNT(*) "
    "FROM fnza_informecheques_temp";

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"3,000 ledger rows", "30,000 ledger rows"};
    kalmeo::bench::AtSize busquedaEn[2];
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int detalles = t == 0 ? kDetalles / 10 : kDetalles;
        kalmeo::test::TestDatabase database{QStringList{}};
        Connection& c = database.connection();
        siembraLibro(c, detalles);

        kalmeo::finance::SeleccionInforme todos;
        todos.opcion = kalmeo::finance::OpcionInforme::Todos;
        todos.agno = kAgno;
        const auto nuestro = [&] {
            kalmeo::finance::BuscaInforme(todos, {}, c);
            kalmeo::finance::LeeGrillaInforme(c);
        };
        BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
        SQLHSTMT st;
        SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &st);
        const auto desnudo = [&] { aMano(bare.dbc(), st); };

        const std::string en = ", " + tamanos[t];
        kalmeo::bench::onceWithoutAnalyze("Cheque report search" + en, nuestro, desnudo);
        c.execute("ANALYZE TABLE fnza_detalle_mensualidad, fnza_dtll_mvto, fnza_movimientos_mensualidad, fnza_chq_mvto, "
                  "fnza_cheques_recibidos, fnza_cod_banco, postulantes, apo_x_alu, apoderados, matriculas, alu_x_cur");
        // Both sides leave the same table, each on its own connection.
        nuestro();
        desnudo();
        const kalmeo::platform::RecordSet nuestra = c.query(QString::fromLatin1(kHuella));
        const auto suya = kalmeo::bench::bareRows(bare.dbc(), kHuella);
        const QString huella = nuestra.at(0, 0).toString();
        const qint64 filas = nuestra.at(0, 1).toLongLong();
        if (suya.empty() || huella.toStdString() != suya[0][0] || filas == 0) {
            std::printf("FAIL: the search and the hand-written one leave other rows (%lld rows)\n",
                        static_cast<long long>(filas));
            ok = false;
        }
        const std::string comparacion = "Cheque report search / hand-written set-based statements bare" + en;
        compare.atMost(comparacion, kMetaBusqueda[t], {nuestro, desnudo}, {5, 0.3});
        busquedaEn[t] = {double(kalmeo::bench::statementsOf(nuestro)),
                         kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
        std::printf("Cheque report search%s: %lld rows listed\n", en.c_str(), static_cast<long long>(filas));
        SQLFreeHandle(SQL_HANDLE_STMT, st);
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Cheque report search", "search", tamanos, busquedaEn, kMetaSentencias);
    return compare.exitCode() | (ok ? 0 : 1);
}
