// The admissions windows' heavy reads against the least work, in interleaved rounds, on campaigns of
// 600 and of 6,000 web applicants (five follow-ups each, on the demo campus), ten times apart:
//  - the CRM board's load (the latest follow-up of each family rebuilt into the connection's table
//    that the board's lists read, and its ten counts): at most 1.5 times the baseline below;
//  - the "Todos" search of the campaign into the grid: at most 1.5 times one bare SELECT of the same
//    columns read into a bare Qt model.
// Each prints its statements at both sizes (exact aims: a statement per applicant shows as a count
// that grows) and how its time grows for ten times the campaign (at most 12 times); the board's rows
// read per statement on the small campaign are held to an aim too. Each is timed once before the
// seeded tables are analysed (printed, without an aim), then they are analysed and measured. Exits 1
// when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/ui/listas.h"
#include "platform/ui/grid.h"
#include "students/admissions/crm.h"
#include "students/admissions/postulantes_web.h"
#include "students/admissions/proceso.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QStandardItemModel>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kalmeo::platform::Connection;
using kalmeo::test::TestDatabase;

constexpr int kPostulantes[] = {600, 6000};
const std::string kTamanos[] = {"600 web applicants", "6,000 web applicants"};
// What one board load, one search, may ask of the server.
constexpr double kSentenciasTablero = 17;
constexpr double kSentenciasBusqueda = 1;
constexpr double kFilasPorSentencia = 4600;

void llenaCampana(Connection& c, int postulantes, int seguimientosPorPostulante)
{
    kalmeo::platform::Transaction tx(c);
    for (int inicio = 0; inicio < postulantes; inicio += 500) {
        QString sql = "INSERT INTO postulante_web (numero, rut_pos, nombres_pos, ape_pat_pos, ape_mat_pos, fecha_nac, "
                      "direccion, comuna, telefono, curso_pos, colegio_pos, nombres_apo, ape_pat_apo, ape_mat_apo, mail, "
                      "preg1, preg2, fecha, anio, col_pro, rut_apo, telefono_celular, oficina) VALUES ";
        kalmeo::platform::Params valores;
        for (int i = inicio; i < std::min(postulantes, inicio + 500); ++i) {
            sql += (i == inicio ? "" : ",") +
                   QStringLiteral("(?, ?, ?, 'PATERNO', 'MATERNO', '01-01-2020', ?, 'PUENTE ALTO', '22850000', ?, "
                                  "'BRISAL', 'APODERADO', 'PATERNO', 'MATERNO', ?, 'Sitio Web', 'Por Valores', ?, ?, "
                                  "'JARDIN', '9-9', '91234567', 1)");
            // Numbers after the demo's; the dates spread over November, half the families of each year.
            valores << i + 100 << QStringLiteral("%1-1").arg(20000000 + i) << QStringLiteral("NOMBRE %1").arg(i)
                    << QStringLiteral("CALLE %1").arg(i) << (i % 3 == 0 ? "KINDER" : "1 BASICO")
                    << QStringLiteral("a%1@correo.cl").arg(i) << QStringLiteral("%1-11-2026").arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    << (i % 2 ? 2027 : 2026);
        }
        c.execute(sql, valores);
    }
    for (int s = 0; s < seguimientosPorPostulante; ++s)
        c.execute(QStringLiteral("INSERT INTO postulante_web_seguimiento (rut_pos, comentario, usuario, fecha, hora, "
                                 "renuncia) SELECT rut_pos, 'Llamada', 'ADMIN', CONCAT(LPAD(?, 2, '0'), '-11-2026'), "
                                 "'10:00', IF(MOD(numero, 7) = 0, 0, 1) FROM postulante_web WHERE numero >= 100"),
                  {s + 1});
    tx.commit();
}

// The least work of the board, by hand: the latest follow-up of each family (all of them on a tie,
// as the program keeps them) into the connection's temporary table the lists read, in one statement
// with a window function, after dropping the previous one; then the ten counts in one SELECT, the
// two that read that table in one pass over it (a temporary table is read once per statement) and
// the accepted and not accepted ones over the same applicants at once. Leaves out the two helper
// tables the program builds on the way, which nothing reads after the load.
kalmeo::students::ConteosCrm tableroDesnudo(SQLHDBC dbc, const kalmeo::students::CampanaCrm& k, bool setenta)
{
    const QString P = QString::number(k.agnoPostulacion), A = QString::number(k.agnoActual);
    const QString Pm1 = QString::number(k.agnoActual - 1), ap = QLatin1Char('\'') + k.apertura + QLatin1Char('\'');
    const QString desde = QStringLiteral("%1").arg(k.seguimientoDesde, 4, 10, QLatin1Char('0'));
    kalmeo::bench::bareRows(dbc, "DROP TEMPORARY TABLE IF EXISTS temp_postulante_web_seguimiento_2");
    kalmeo::bench::bareRows(dbc, QStringLiteral(
        "CREATE TEMPORARY TABLE temp_postulante_web_seguimiento_2 (INDEX (rut_pos, renuncia)) ENGINE=InnoDB "
        "SELECT rut_pos, comentario, usuario, fecha_hora, fecha, hora, renuncia FROM (SELECT rut_pos, comentario, "
        "usuario, fecha_hora, fecha, hora, renuncia, RANK() OVER (PARTITION BY rut_pos ORDER BY fecha_hora DESC) r "
        "FROM (SELECT rut_pos, comentario, usuario, renuncia, hora, "
        "CAST(CONCAT(SUBSTR(fecha, 7, 4), '-', SUBSTR(fecha, 4, 2), '-', SUBSTR(fecha, 1, 2), ' ', hora) AS CHAR(30)) "
        "AS fecha_hora, CAST(CONCAT(SUBSTR(fecha, 7, 4), '-', SUBSTR(fecha, 4, 2), '-', SUBSTR(fecha, 1, 2)) "
        "AS CHAR(10)) AS fecha FROM postulante_web_seguimiento "
        "WHERE SUBSTR(fecha, 7, 4) REGEXP '^[0-9]{4}$' AND SUBSTR(fecha, 7, 4) >= '%1') f) t WHERE r = 1")
        .arg(desde).toStdString());
    const QString fw = QStringLiteral("STR_TO_DATE(CONCAT(SUBSTR(w.fecha, 7, 4), '-', SUBSTR(w.fecha, 4, 2), '-', "
                                      "SUBSTR(w.fecha, 1, 2)), '%Y-%m-%d')");
    const QString sinSeguimiento =
        QStringLiteral("NOT EXISTS (SELECT 1 FROM postulante_web_seguimiento s WHERE s.rut_pos = w.rut_pos)");
    const QString familias = QStringLiteral("FROM postulantes p JOIN apo_x_ins x ON x.ci_alu = p.ci_alu "
                                            "JOIN apoderados a ON a.rut_apo = x.rut_apo ");
    const QString renuncio = QStringLiteral("EXISTS (SELECT 1 FROM form_renuncias r WHERE r.ci_alumno = p.ci_alu)");
    const QString aprobada = setenta ? QStringLiteral("(q.viii_sit_fin_alu >= 'A' AND q.viii_res_eval >= 70)")
                                     : QStringLiteral("(q.viii_sit_fin_alu >= 'A')");
    const auto activa = [](const char* run, const QString& cond) {
        return QStringLiteral("EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = %1 AND m.anno_mat %2 "
                              "AND UPPER(m.activo_alu) = 'SI')").arg(QLatin1String(run), cond);
    };
    const auto matricula = [](const QString& anno) {
        return QStringLiteral("EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu AND m.anno_mat = %1)")
            .arg(anno);
    };
    const QString matriculados = QStringLiteral(
        "FROM matriculas m2 JOIN postulantes p ON p.ci_alu = m2.ci_alu JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens "
        "JOIN apo_x_alu aa ON aa.ci_alu = m2.ci_alu AND aa.agno = m2.anno_mat JOIN apoderados a ON a.rut_apo = aa.rut_apo "
        "LEFT JOIN postulante_web w ON w.rut_pos = m2.ci_alu WHERE m2.activo_alu = 'SI' AND m2.confirmado = 'SI' AND p.VII_FEC_INS >= %1 AND m2.anno_mat = ").arg(ap);
    const QString sql =
        QStringLiteral("SELECT (SELECT COUNT(*) FROM postulante_web w WHERE w.anio >= ") + P + " AND " + sinSeguimiento +
        " AND DATEDIFF(CURDATE(), " + fw + ") <= 0 AND NOT " + activa("w.rut_pos", ">= " + P) +
        " AND w.eliminado = 'NO'), "
        "(SELECT COUNT(DISTINCT w.rut_pos) FROM postulante_web w WHERE SUBSTR(w.fecha, 7, 4) > '" + Pm1 +
        "' AND w.anio >= " + P + " AND " + sinSeguimiento + " AND DATEDIFF(CURDATE(), " + fw + ") >= 1 AND NOT " +
        activa("w.rut_pos", "= " + A) + " AND NOT " + activa("w.rut_pos", "= " + P) +
        " AND NOT EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = w.rut_pos AND q.anno_pos_alu >= " + P +
        " AND q.viii_res_eval >= 0) AND NOT EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = w.rut_pos "
        "AND p.agno_postulacion >= '" + P + "') AND w.eliminado = 'NO'), "
        "t.no_inscritos, (SELECT COUNT(*) " + familias + "WHERE p.VII_FEC_INS >= " + ap +
        " AND NOT EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = p.ci_alu AND q.anno_pos_alu >= " + A +
        ") AND NOT " + renuncio + " AND NOT " + activa("p.ci_alu", ">= " + A) + "), "
        "(SELECT COUNT(*) " + familias + "JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens WHERE p.agno_postulacion >= '" +
        P + "' AND EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = p.ci_alu AND q.anno_pos_alu >= " + A +
        " AND q.viii_res_eval IS NULL) AND NOT " + activa("p.ci_alu", ">= " + A) + " AND p.VII_FEC_INS >= " + ap +
        " AND NOT " + renuncio + "), "
        "e.aprobados, e.no_aprobados, (SELECT COUNT(*) " + matriculados + A + " AND NOT " + matricula(P) + "), "
        "(SELECT COUNT(DISTINCT m2.ci_alu) " + matriculados + P + " AND NOT " + matricula(A) + "), "
        "t.web + (SELECT COUNT(DISTINCT r.ci_alumno) FROM form_renuncias r JOIN postulantes p ON p.ci_alu = r.ci_alumno "
        "JOIN apo_x_ins x ON x.ci_alu = p.ci_alu JOIN apoderados a ON a.rut_apo = x.rut_apo WHERE r.fecha >= " + ap +
        " AND p.agno_postulacion >= '" + P + "') "
        "FROM (SELECT COUNT(IF(s.renuncia = 1 AND w.anio >= " + P + " AND NOT EXISTS (SELECT 1 FROM postulantes p "
        "WHERE p.ci_alu = w.rut_pos AND p.agno_postulacion >= '" + P + "') AND NOT " + activa("w.rut_pos", ">= " + P) +
        " AND NOT EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = w.rut_pos AND q.anno_pos_alu >= " + P +
        "), 1, NULL)) AS no_inscritos, COUNT(DISTINCT IF(s.renuncia = 0 AND w.anio >= " + A +
        ", w.rut_pos, NULL)) AS web FROM temp_postulante_web_seguimiento_2 s JOIN postulante_web w "
        "ON w.rut_pos = s.rut_pos WHERE w.eliminado = 'NO') t, "
        "(SELECT COUNT(IF(EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = p.ci_alu AND q.anno_pos_alu >= " + A +
        " AND " + aprobada + "), 1, NULL)) AS aprobados, COUNT(IF(EXISTS (SELECT 1 FROM postulaciones q "
        "WHERE q.ci_alu = p.ci_alu AND q.anno_pos_alu >= " + A + " AND NOT " + aprobada + "), 1, NULL)) AS no_aprobados " +
        familias + "JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens WHERE NOT " + matricula(A) + " AND NOT " +
        matricula(P) + " AND p.VII_FEC_INS >= " + ap + " AND NOT EXISTS (SELECT 1 FROM postulante_web_seguimiento s "
        "WHERE s.rut_pos = p.ci_alu AND s.renuncia = 0) AND NOT " + renuncio + ") e";
    const auto fila = kalmeo::bench::bareRows(dbc, sql.toStdString()).at(0);
    const auto n = [&](size_t i) { return std::stoll(fila.at(i)); };
    kalmeo::students::ConteosCrm c;
    c.interesados = n(0);
    c.sinContactar = n(1);
    c.noInscritos = n(2);
    c.inscritosNoPostulados = n(3);
    c.postuladosSinNota = n(4);
    c.aprobadosSinMatricular = n(5);
    c.noAprobados = n(6);
    c.matriculadosActual = n(7);
    c.matriculadosPostulacion = n(8);
    c.noVigentes = n(9);
    return c;
}

bool iguales(const kalmeo::students::ConteosCrm& a, const kalmeo::students::ConteosCrm& b)
{
    return a.interesados == b.interesados && a.sinContactar == b.sinContactar && a.noInscritos == b.noInscritos &&
           a.inscritosNoPostulados == b.inscritosNoPostulados && a.postuladosSinNota == b.postuladosSinNota &&
           a.aprobadosSinMatricular == b.aprobadosSinMatricular && a.noAprobados == b.noAprobados &&
           a.matriculadosActual == b.matriculadosActual && a.matriculadosPostulacion == b.matriculadosPostulacion &&
           a.noVigentes == b.noVigentes;
}

// The least work of the search, by hand: one SELECT of the columns the grid shows, every cell read
// as text into a bare Qt model with a column numbering the rows. Leaves out the grid's widths and
// formats.
void busquedaDesnuda(SQLHDBC dbc, const std::string& sql, QStandardItemModel& modelo)
{
    const auto filas = kalmeo::bench::bareRows(dbc, sql);
    modelo.clear();
    modelo.setRowCount(int(filas.size()));
    modelo.setColumnCount(filas.empty() ? 0 : int(filas[0].size()) + 1);
    for (size_t i = 0; i < filas.size(); ++i) {
        modelo.setItem(int(i), 0, new QStandardItem(QString::number(i + 1)));
        for (size_t c = 0; c < filas[i].size(); ++c)
            modelo.setItem(int(i), int(c) + 1, new QStandardItem(QString::fromStdString(filas[i][c])));
    }
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        // Its figures are the server's counters of rows read.
        const kalmeo::bench::ServerOfItsOwn servidor;
        kalmeo::bench::Comparison comparison(argc > 1 ? argv[1] : "");
        bool ok = true;
        kalmeo::bench::AtSize tablero[2], busqueda[2];
        const bool setenta = kalmeo::students::escalaResultado(QStringLiteral("QRB001")).exigeSetenta;
        const auto consulta = kalmeo::students::ConsultaPostulantes(QStringLiteral("Todos"), {});
        const std::string sqlBusqueda = consulta->sql.toStdString();
        if (!consulta->valores.isEmpty())
            throw std::runtime_error("the search \"Todos\" was expected to take no values");
        for (int t = 0; t < 2; ++t) {
            TestDatabase db;
            db.loadDemoData();
            llenaCampana(db.connection(), kPostulantes[t], 5);
            Connection& cn = db.connection();
            std::printf("== %s: %s postulantes web, %s seguimientos\n", kTamanos[t].c_str(),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM postulante_web").toString()),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM postulante_web_seguimiento").toString()));
            const auto& cuenta = db.account();
            kalmeo::bench::BareOdbc bare(
                kalmeo::common::mariadbConnectionString(cuenta.server, db.name(), cuenta.user, cuenta.password)
                    .toStdString());
            const auto campana = kalmeo::students::LeeCampana(cn);
            kalmeo::platform::FlexGrid grilla;
            QStandardItemModel modelo;
            auto nuestro = [&] { return kalmeo::students::CargaTablero(campana, "QRB001", cn); };
            auto desnudo = [&] { return tableroDesnudo(bare.dbc(), campana, setenta); };
            auto buscaNuestra = [&] {
                kalmeo::common::LlenaGrillaRecordset(grilla, kalmeo::students::BuscaPostulantes(*consulta, cn));
            };
            auto buscaDesnuda = [&] { busquedaDesnuda(bare.dbc(), sqlBusqueda, modelo); };
            if (!iguales(nuestro(), desnudo()))
                throw std::runtime_error("the board's least work does not count what the board counts");
            kalmeo::bench::onceWithoutAnalyze("board load / least work", nuestro, desnudo);
            kalmeo::bench::onceWithoutAnalyze("search \"Todos\" / least work", buscaNuestra, buscaDesnuda);
            cn.execute("ANALYZE TABLE postulante_web, postulante_web_seguimiento, postulantes, postulaciones, "
                       "matriculas, apo_x_ins, apo_x_alu, apoderados, form_renuncias, codigos_ensenanza");

            if (t == 0) {
                kalmeo::bench::ServerWork servidor(cn);
                ok &= kalmeo::bench::ServerWork::report("board load", servidor.measure(nuestro), kSentenciasTablero,
                                                        kFilasPorSentencia);
            }
            tablero[t].statementsPerUnit = double(kalmeo::bench::statementsOf(nuestro));
            busqueda[t].statementsPerUnit = double(kalmeo::bench::statementsOf(buscaNuestra));
            const std::string comparacionTablero = "board load / least work in bare ODBC, " + kTamanos[t];
            ok &= comparison.atMost(comparacionTablero, 1.5, {nuestro, desnudo}) <= kalmeo::bench::timeAim(1.5);
            const std::string comparacionBusqueda =
                "search \"Todos\" into the grid / one SELECT into a bare Qt model, " + kTamanos[t];
            ok &= comparison.atMost(comparacionBusqueda, 1.5, {buscaNuestra, buscaDesnuda}) <=
                  kalmeo::bench::timeAim(1.5);
            tablero[t].seconds = kalmeo::bench::oursSeconds(comparison, comparacionTablero, nuestro);
            busqueda[t].seconds = kalmeo::bench::oursSeconds(comparison, comparacionBusqueda, buscaNuestra);
        }
        ok &= kalmeo::bench::holdsAtBothSizes("board load", "load", kTamanos, tablero, kSentenciasTablero);
        ok &= kalmeo::bench::holdsAtBothSizes("search \"Todos\"", "search", kTamanos, busqueda, kSentenciasBusqueda);
        return comparison.exitCode() != 0 || !ok ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_admisiones: %s\n", e.what());
        return 2;
    }
}
