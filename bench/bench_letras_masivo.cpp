// The returning students' bills run against the least work, on a seeded campus (1,500 students,
// 1,100 guardians, 30,000 fee details a year, the year before's bills stored):
//  - ProcesaAntiguos over 100 and 1,000 marked guardians and "&Imprimir" of the bills it lists
//    (LPT1 on a file), against the same job by hand through bare ODBC with the same guarantees:
//    the guardians' plans and live bills read in one statement each, then per guardian one
//    transaction taking the campus's lock row, one read re-checking everything that chose the
//    guardian and his bills (still his student, the enrolment active, not withdrawn, not renounced
//    this year or the year before, an accepted application, no live bill of the guardian's due
//    date, the folios free, and the plan the bills were worked out from read again under its
//    details' locks), one multi-row insert returning the internal folios and one multi-row insert
//    of the audit rows, these four prepared once and run again with each guardian's values, as the
//    program keeps its own; and the same bytes written to the port's file in one buffered write.
// Prints the ratio (aim: at most 1.7 at 1,000 guardians), the statements of a run at both sizes (what it
// sends: four a guardian and the run's own, 5 at 100 guardians, run first, and 4 at 1,000) and how the time
// grows from 100 to 1,000 guardians (at most 12 times: the medians of five runs of each size taken in turns,
// 100 then 1,000, after the comparison; timed size after size a busy moment of the machine read 12.3 where in
// turns it reads about 9); exits 1 when an aim is missed. The hand form once looked a guardian's live bills
// up by campus and acceptor, by a key the table no longer has: each check scanned and share-locked the
// year's bills, and the program ran at 0.79 of it on a quiet machine. Found by the guardian and the year, as
// the key that keeps one live bill a due date holds them, with the plan read again as the program reads it,
// the hand form takes about 1.8 ms a guardian; the program took 1.76 to 1.85 times that while its re-check
// was a union of seven parts (gathered and sorted by the server, parsed anew each guardian) and its plans
// two passes over the details. With the re-check one row of scalar reads kept prepared, the plans one pass
// and the forms' text encoded in place, it stands at 1.24 to 1.31 on a busy machine (medians of three
// runs): the aim, 1.7, is about 1.3 times that, so that a run twice as slow fails.

#include "bench_letras_comun.h"
#include "bench_sizes.h"
#include "bench_support.h"

#include "common/impresoras.h"
#include "common/login_state.h"
#include "finance/bills/impresion_letras.h"
#include "finance/bills/procesa_antiguos.h"
#include "platform/database.h"
#include "testkit/env_scope.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kalmeo;

namespace {

constexpr int kApoderadosCampus = 1100;
constexpr int kAlumnosCampus = 1500;
constexpr int kApoderados[] = {100, 1000};
constexpr double kObjetivo = 1.7;
constexpr double kSentenciasPorApoderado = 4;
constexpr double kSentenciasDeLaCorrida[] = {5, 4};  // besides the guardians', at each size
constexpr int kAgno = 2026;
constexpr qint64 kPrimerFolio = 500000;
const QString kColegio = QStringLiteral("QRA001");

QString rutApo(int g)
{
    return QStringLiteral("%1-K").arg(g, 8, 10, QLatin1Char('0'));
}
QString runAlu(int s)
{
    return QStringLiteral("%1-5").arg(10000000 + s, 8, 10, QLatin1Char('0'));
}

// Student s stands under guardian s mod 1,100 (so 400 guardians have two) and is enrolled by coupon
// book in 2025 and 2026; each year's plan has months 3 to 12 with two details a student (30,000 a
// year); the year before's three bills of each guardian are stored.
void siembraCampus(platform::Connection& c)
{
    c.execute("INSERT INTO codigos__geograficos (cod_geo, provincia, comuna) VALUES ('08110', 'CONCEPCION', "
              "'SAN PEDRO DE LA PAZ')");
    bench::insertaEnLotes(c, "INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, cod_conv) VALUES ",
                          kApoderadosCampus, [](int g) {
                              return QStringLiteral("('%1', 'APODERADO %2', 'SOTO', 'DÍAZ', 'LOS AROMOS %2', '08110', 'N')")
                                  .arg(rutApo(g))
                                  .arg(g);
                          });
    bench::insertaEnLotes(c, "INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu, cod_ens, num_gra) VALUES ",
                          kAlumnosCampus, [](int s) {
                              return QStringLiteral("('%1', 'ALUMNO %2', 'PÉREZ', 'ROJAS', '2010-04-01', '310', 2)").arg(runAlu(s)).arg(s);
                          });
    for (int agno : {kAgno - 1, kAgno}) {
        bench::insertaEnLotes(c, "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, "
                                 "ind_cup, reserva) VALUES ",
                              kAlumnosCampus, [agno](int s) {
                                  return QStringLiteral("('%1', %2, '310', 2, 'SI', '%2-01-10', '1111-11-11', 1, 0)")
                                      .arg(runAlu(s))
                                      .arg(agno);
                              });
        bench::insertaEnLotes(c, "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ", kAlumnosCampus, [agno](int s) {
            return QStringLiteral("('%1', '%2', %3)").arg(runAlu(s), rutApo(s % kApoderadosCampus)).arg(agno);
        });
        const int base = (agno - kAgno + 1) * kApoderadosCampus * 10;
        bench::insertaEnLotes(c, "INSERT INTO fnza_mensualidad (folio_mens, run_apo, colegio, mes, agno, monto_mens) VALUES ",
                              kApoderadosCampus * 10, [agno, base](int i) {
                                  return QStringLiteral("(%1, '%2', 'QRA001', %3, %4, 0)")
                                      .arg(base + i + 1)
                                      .arg(rutApo(i / 10))
                                      .arg(3 + i % 10)
                                      .arg(agno);
                              });
        bench::insertaEnLotes(c, "INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, agno, mes, concepto, "
                                 "monto_tot_cuota, estado_dtll) VALUES ",
                              kAlumnosCampus * 20, [agno, base](int i) {
                                  const int s = i / 20, mes = 3 + (i % 20) / 2;
                                  const bool escolaridad = i % 2 == 0;
                                  return QStringLiteral("(%1, '%2', %3, %4, '%5', %6, 'impg')")
                                      .arg(base + (s % kApoderadosCampus) * 10 + mes - 3 + 1)
                                      .arg(runAlu(s))
                                      .arg(agno)
                                      .arg(mes)
                                      .arg(escolaridad ? "esco" : "ceap")
                                      .arg(escolaridad ? 80000 + s : 5000);
                              });
    }
    bench::insertaEnLotes(c, "INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, monto_letra, "
                             "run_alu, run_apo, periodo_ini, periodo_fin, fecha_emision, estado_letra, factoring) VALUES ",
                          kApoderadosCampus * 3, [](int i) {
                              return QStringLiteral("(%1, %2, 'QRA001', '%3', '%2-%4-10', 340000, '%5', '%3', 3, 6, "
                                                    "'%2-03-02', 'V', 'N')")
                                  .arg(i + 1)
                                  .arg(kAgno - 1)
                                  .arg(rutApo(i / 3))
                                  .arg(6 + 3 * (i % 3), 2, 10, QLatin1Char('0'))
                                  .arg(runAlu(i / 3));
                          });
    c.execute("ANALYZE TABLE apoderados, postulantes, matriculas, apo_x_alu, fnza_mensualidad, fnza_detalle_mensualidad, "
              "fnza_letra_cab, fnza_historico_log, kalmeo_bloqueos");
}

// The grid of the last search: every student of the first `apoderados` guardians, the guardian's
// first student marked as carrying the account.
finance::SeleccionMasiva seleccion(int apoderados)
{
    finance::SeleccionMasiva sel;
    sel.tipo = finance::TipoSeleccionMasiva::Antiguos;
    sel.AnnoBusqueda = QString::number(kAgno - 1);
    for (int g = 0; g < apoderados; ++g) {
        for (int s = g; s < kAlumnosCampus; s += kApoderadosCampus) {
            finance::AlumnoAntiguoLetras a;
            a.nombreApoderado = QStringLiteral("SOTO DÍAZ APODERADO %1").arg(g);
            a.rutAlumno = runAlu(s);
            a.nombreAlumno = QStringLiteral("PÉREZ ROJAS ALUMNO %1").arg(s);
            a.rutApoderado = rutApo(g);
            a.direccion = QStringLiteral("LOS AROMOS %1").arg(g);
            a.comuna = QStringLiteral("SAN PEDRO DE LA PAZ");
            a.provincia = QStringLiteral("CONCEPCION");
            a.esMayor = s == g;
            a.indCup = QStringLiteral("1");
            a.curso = QStringLiteral("3102A");
            sel.antiguos.push_back(a);
        }
        ++sel.ApoderadosAProcesar;
    }
    return sel;
}

class Lista : public finance::DestinoLetras {
public:
    void IniciaCorrida() override { nuevas.clear(); }
    void Lista_Letra(const finance::FilaLetra& f) override { nuevas.push_back(f); }
    void Lista_LetraRep(const finance::FilaLetra&) override {}
    std::vector<finance::FilaLetra> nuevas;
};

// Before every run of either side (untimed): the year's bills and their audit rows gone again.
void repone(platform::Connection& c)
{
    c.execute(QStringLiteral("DELETE FROM fnza_letra_cab WHERE agno = %1").arg(kAgno));
    c.execute("DELETE FROM fnza_historico_log");
}

QString marcas(size_t n)
{
    QStringList m;
    for (size_t i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// The same job by hand: the plans and live bills of the guardians in one read each, then each
// guardian's bills (those the run listed) stored in one transaction of four statements, prepared
// once for all the guardians; then the job's bytes in one write. A guardian's live bills are found
// by the guardian and the year, as the key that keeps one live bill a due date holds them (read by
// campus and acceptor, a key the table no longer has, each check scanned and share-locked the
// year's bills, and the program ran at 0.79 of this on a quiet machine).
void desnuda(SQLHDBC dbc, const QStringList& ruts, const std::vector<finance::FilaLetra>& filas, const QByteArray& trabajo,
             const QString& archivo)
{
    const common::LoginState& s = common::loginState();
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    QVariantList enRuts;
    for (const QString& r : ruts)
        enRuts << r;
    const QByteArray en = marcas(size_t(ruts.size())).toUtf8();
    bench::executeBound(st,
                        "SELECT fm.run_apo, fm.mes, SUM(fdm.monto_tot_cuota), COUNT(DISTINCT IF(fdm.concepto <> 'ct00', "
                        "fdm.mes, NULL)) FROM fnza_mensualidad fm JOIN fnza_detalle_mensualidad fdm ON fdm.folio_mens = "
                        "fm.folio_mens JOIN matriculas m ON m.ci_alu = fdm.run_alu AND m.anno_mat = fm.agno AND "
                        "m.ind_cup = 1 WHERE fm.agno = 2026 AND fdm.agno = 2026 AND fm.run_apo IN (" +
                            en + ") GROUP BY fm.run_apo, fm.mes",
                        enRuts);
    bench::executeBound(st,
                        "SELECT f.folio_fisico, f.folio_interno, f.run_apo, f.fecha_letra, f.monto_letra FROM "
                        "fnza_letra_cab f WHERE f.agno = 2026 AND f.estado_letra <> 'A' AND f.run_apo IN (" +
                            en + ")",
                        enRuts);
    // Each guardian's four statements prepared once and run again with the next guardian's values.
    bench::PreparedStatements guardado(dbc);
    guardado.autocommit(false);
    for (size_t i = 0; i < filas.size();) {
        size_t fin = i;
        while (fin < filas.size() && filas[fin].rutApoderado == filas[i].rutApoderado)
            ++fin;
        const finance::FilaLetra& f = filas[i];
        const size_t n = fin - i;
        guardado.run("INSERT INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES ('letras', ?, NOW()) "
                     "ON DUPLICATE KEY UPDATE dueno = VALUES(dueno), tomado = VALUES(tomado), vez = vez + 1",
                     {s.NombreUsuario});
        QVariantList check{f.rutAlumno, f.agno, f.rutApoderado, f.rutAlumno, f.agno, f.rutAlumno, f.agno - 1,
                           f.rutApoderado, f.agno};
        for (size_t k = i; k < fin; ++k)
            check << filas[k].vencimiento;
        for (size_t k = i; k < fin; ++k)
            check << filas[k].folio;
        check << f.rutAlumno << QString::number(f.agno);
        // The plan the bills were worked out from, read again under its details' locks: every month
        // row above 2 (the monthly total) and the months the bills ask for.
        std::set<int> meses;
        for (size_t k = i; k < fin; ++k)
            meses.insert(filas[k].mesesPlan.begin(), filas[k].mesesPlan.end());
        check << f.agno << f.agno << f.rutApoderado << f.agno;
        for (const int mes : meses)
            check << mes;
        guardado.run("SELECT EXISTS (SELECT 1 FROM apo_x_alu WHERE ci_alu = ? AND agno = ? AND rut_apo = ? LOCK IN "
                     "SHARE MODE), EXISTS (SELECT 1 FROM matriculas WHERE ci_alu = ? AND anno_mat = ? AND "
                     "activo_alu = 'SI' AND fec_retiro = '1111-11-11' AND reserva <> 2 LOCK IN SHARE MODE), "
                     "EXISTS (SELECT 1 FROM matriculas WHERE ci_alu = ? AND anno_mat = ? AND reserva = 2 LOCK IN "
                     "SHARE MODE), EXISTS (SELECT 1 FROM fnza_letra_cab WHERE run_apo = ? AND agno = ? AND "
                     "fecha_letra IN (" +
                         marcas(n).toUtf8() +
                         ") AND estado_letra <> 'A' LOCK IN SHARE MODE), EXISTS (SELECT 1 FROM fnza_letra_cab "
                         "WHERE folio_fisico IN (" +
                         marcas(n).toUtf8() +
                         ") LOCK IN SHARE MODE), EXISTS (SELECT 1 FROM postulaciones WHERE ci_alu = ? AND "
                         "anno_pos_alu = ? AND UPPER(viii_sit_fin_alu) = 'A' LOCK IN SHARE MODE), (SELECT "
                         "CONCAT(COALESCE(SUM(IF(fm.mes > 2, fdm.monto_tot_cuota, 0)), 0), ':', "
                         "COALESCE(SUM(IF(fdm.concepto <> 'ct00', fdm.monto_abono, 0)), 0)) FROM fnza_mensualidad fm "
                         "JOIN fnza_detalle_mensualidad fdm ON fdm.folio_mens = fm.folio_mens WHERE fm.agno = ? AND "
                         "fdm.agno = ? AND fm.run_apo = ? AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = "
                         "fdm.run_alu AND m.anno_mat = ? AND m.ind_cup = 1) AND (fm.mes > 2 OR (fdm.concepto <> "
                         "'ct00' AND fdm.mes IN (" +
                         marcas(meses.size()).toUtf8() + "))) LOCK IN SHARE MODE)",
                     check);
        QVariantList letras, auditorias;
        QStringList filasLetra, filasAuditoria;
        for (size_t k = i; k < fin; ++k) {
            const finance::FilaLetra& b = filas[k];
            filasLetra << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'V', 'N')");
            letras << b.folio << b.agno << b.colegio << b.rutAceptante << b.vencimiento << b.valor << b.rutAlumno
                   << b.rutApoderado << b.nMesIni << b.nMesFin << b.fechaEmision;
            filasAuditoria << QStringLiteral("(?, ?, ?, ?, CURDATE(), CURTIME(), ?, ?, 'Generación de letra', ?, ?, ?)");
            auditorias << s.UsuarioActual << s.NombreUsuario << s.IPLocal << QStringLiteral("BENCH") << b.rutAlumno
                       << b.rutAceptante << QStringLiteral("Se ha generado la letra con folio %1").arg(b.folio) << b.folio
                       << b.folio;
        }
        guardado.run("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, "
                     "monto_letra, run_alu, run_apo, periodo_ini, periodo_fin, fecha_emision, estado_letra, "
                     "factoring) VALUES " +
                         filasLetra.join(u',').toUtf8() + " RETURNING folio_interno",
                     letras);
        guardado.run("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
                     "run_apo, accion, accion_detalle, folio_inicial, folio_final) VALUES " +
                         filasAuditoria.join(u',').toUtf8(),
                     auditorias);
        guardado.commit();
        i = fin;
    }
    guardado.autocommit(true);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    bench::escribeTrabajoDesnudo(archivo, trabajo);
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bench::cajeraDeLaMedicion();
        QTemporaryDir dir;
        const test::EnvScope sistema("KALMEO_SYSTEM_DIR", dir.path());
        common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));

        test::TestDatabase db;
        platform::Connection& cn = db.connection();
        siembraCampus(cn);
        bench::BareOdbc bare(test::mariadbConnectionString(db.account(), db.name()).toStdString());

        bench::AtSize at[2];
        // Each size's run, kept for the growth timed in turns at the end.
        const finance::SeleccionMasiva selecciones[2] = {seleccion(kApoderados[0]), seleccion(kApoderados[1])};
        Lista listas[2];
        const auto corridaDe = [&](int t) {
            return [&, t] {
                const int n = kApoderados[t];
                const finance::SeleccionMasiva& sel = selecciones[t];
                finance::CorridaLetras corrida;
                corrida.ColegioLetras = kColegio;
                qint64 folio = kPrimerFolio - 1;
                const finance::ResultadoCorridaMasiva r = finance::ProcesaAntiguos(
                    sel, kAgno, folio, QDate(kAgno, 3, 2), sel.ApoderadosAProcesar, corrida, listas[t], cn);
                if (r.folioOcupado || r.apoderados != n)
                    throw std::runtime_error("the run listed the bills of " + std::to_string(r.apoderados) + " guardians");
                const finance::CorridaImpresion p = finance::ImprimeLetras(listas[t].nuevas, cn);
                if (p.fallo || p.guardadas != 3 * n)
                    throw std::runtime_error("the print stored " + std::to_string(p.guardadas) + " bills: " +
                                             p.fallaDescripcion.toStdString());
            };
        };
        const auto prepara = [&] { repone(cn); };
        for (int t = 0; t < 2; ++t) {
            const int n = kApoderados[t];
            std::printf("=== %d guardians\n", n);
            QStringList ruts;
            for (const finance::AlumnoAntiguoLetras& a : selecciones[t].antiguos)
                if (a.esMayor)
                    ruts << a.rutApoderado;
            const auto corre = corridaDe(t);
            prepara();
            at[t].statementsPerUnit = double(bench::statementsOf(corre));
            const QByteArray trabajo = bench::trabajoImpreso(dir.filePath("lpt1.prn"));
            const std::vector<finance::FilaLetra> filas = listas[t].nuevas;
            const auto aMano = [&] { desnuda(bare.dbc(), ruts, filas, trabajo, dir.filePath("bare.prn")); };
            // The hand form stores what the program stored: every guardian's bills, each with its audit row.
            prepara();
            aMano();
            if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_letra_cab WHERE agno = %1").arg(kAgno)).toInt() != 3 * n ||
                cn.scalar("SELECT COUNT(*) FROM fnza_historico_log").toInt() != 3 * n)
                throw std::runtime_error("the hand form did not store every bill with its audit row");
            if (t == 1)
                comparacion.atMost("ProcesaAntiguos over 1,000 guardians and the print storing their bills / the plans "
                                   "read and each guardian's bills stored with their audit rows by hand in bare ODBC",
                                   kObjetivo, {corre, aMano, prepara}, bench::Rounds{5, 0});
        }
        const bench::Growth crecimiento =
            bench::growthInTurns({corridaDe(0), prepara}, {corridaDe(1), prepara}, 5);
        at[0].seconds = crecimiento.small;
        at[1].seconds = crecimiento.large;
        const std::string tamanos[2] = {"100 guardians", "1,000 guardians"};
        const double sentencias[2] = {kSentenciasPorApoderado * kApoderados[0] + kSentenciasDeLaCorrida[0],
                                      kSentenciasPorApoderado * kApoderados[1] + kSentenciasDeLaCorrida[1]};
        const bool bien =
            bench::holdsAtBothSizes("returning students' bills run and print", "run", tamanos, at, sentencias);
        return comparacion.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_letras_masivo: %s\n", e.what());
        return 2;
    }
}
