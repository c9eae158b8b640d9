// "Recalcular Puntaje" on a seeded campus: the score tables of two years, 400 applications of 2025
// and 40 of 2026, each with its student, timed against bare ODBC in interleaved rounds:
//  - recalculating the 400 applications against the least work written by hand in bare ODBC: the
//    applications (under lock, in one transaction with the writes) and the eleven tables read in
//    one statement each, the same scores worked out, and written by set-based UPDATEs of a hundred
//    rows each, every value bound, that of a full hundred prepared once and run for each, as the
//    program's: at most 1.31 times (about 0.98 to 1.04 measured, 1.01 on a quiet machine);
//  - the statements of a run with 40 and with 400 applications, held at what it sends (kSentencias:
//    its reads, and an UPDATE for each hundred applications: 4 and 7); 400 applications in at most
//    6.3 times the time of 40.
// Prints every round's figures, both times and the statements of a run; exits 1 when an aim is
// missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "finance/scholarships/puntajes.h"
#include "finance/scholarships/recalcula.h"
#include "finance/scholarships/tablas_puntaje_fixture.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <array>
#include <cstdio>
#include <map>
#include <optional>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

constexpr int kFichasGrande = 400;
constexpr int kFichasChico = 40;
constexpr int kAgnoGrande = 2025;
constexpr int kAgnoChico = 2026;
// The statements of a run with 40 and with 400 applications (the sizes above): what it sends, its
// reads and an UPDATE for each hundred applications.
constexpr double kSentencias[2] = {4, 7};

QString runFicha(int agno, int i)
{
    return QStringLiteral("%1-%2").arg(agno * 10000 + i).arg(i % 10);
}

const std::array<const char*, 4> kJefes{"Padre", "Madre", "Ambos", "Otro"};
const std::array<const char*, 4> kViviendas{"Propia", "Arrendada", "Cedida", "Allegado"};
const std::array<const char*, 4> kSituaciones{"Dependiente", "Independiente", "Cesante", "Jubilado"};

void siembraTablas(platform::Connection& cn, int agno)
{
    auto filas = [&](const char* tabla, const char* clave, std::initializer_list<std::pair<QString, int>> valores) {
        QStringList v;
        for (const auto& [k, p] : valores)
            v << QStringLiteral("(%1, %2, %3)").arg(agno).arg(k).arg(p);
        test::insertaPuntajes(cn, tabla, clave, v.join(QLatin1Char(',')));
    };
    auto respuestas = [&](const char* tabla, const char* clave, const std::array<const char*, 4>& textos) {
        filas(tabla, clave, {{QStringLiteral("'%1'").arg(QLatin1String(textos[0])), 100},
                             {QStringLiteral("'%1'").arg(QLatin1String(textos[1])), 70},
                             {QStringLiteral("'%1'").arg(QLatin1String(textos[2])), 40},
                             {QStringLiteral("'%1'").arg(QLatin1String(textos[3])), 10}});
    };
    respuestas("becas_jefehogar", "jefehogar", kJefes);
    respuestas("becas_vivienda", "vivienda", kViviendas);
    respuestas("becas_situacionlaboral", "situacion", kSituaciones);
    respuestas("becas_EnfermedadCatastrofica", "enfermedad", {"padre", "madre", "hermanos", "otros"});
    filas("becas_promedio", "promedio", {{"40", 10}, {"50", 40}, {"60", 70}, {"70", 100}});
    filas("becas_ingreso_pc", "ingreso_pc", {{"50000", 100}, {"100000", 80}, {"200000", 50}, {"400000", 20}, {"800000", 0}});
    filas("becas_estudio_hermanos", "gasto", {{"50000", 10}, {"100000", 30}, {"300000", 60}, {"600000", 100}});
    for (const char* t : {"becas_ad_monto", "becas_ec_monto"})
        filas(t, "monto", {{"50000", 10}, {"150000", 40}, {"300000", 80}});
    for (const char* t : {"becas_ad_porcentaje", "becas_ec_porcentaje"})
        filas(t, "Porcentaje", {{"5", 10}, {"20", 50}, {"40", 100}});
}

void siembraFichas(platform::Connection& cn, int agno, int cuantas)
{
    bench::insertaEnLotes(cn, "INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES ", cuantas,
                          [&](int i) { return QStringLiteral("('%1', 'LUIS', 'PEREZ', 'ROJAS')").arg(runFicha(agno, i)); });
    bench::insertaEnLotes(
        cn,
        "INSERT INTO becas_fichas (ci_alumno, agno, becapostula, jefehogar, vivienda, situacionlab, promediog, "
        "ingresofamiliar, cantidadfamilia, montoarriendodiv, valorenfcat, valorestuherma, enfcatpad, enfcatmad, "
        "enfcather, enfcatotro) VALUES ",
        cuantas, [&](int i) {
            return QStringLiteral("('%1', %2, 'Socioeconómica', '%3', '%4', '%5', '%6,%7', %8, %9, %10, %11, %12, %13, "
                                  "%14, %15, %16)")
                .arg(runFicha(agno, i))
                .arg(agno)
                .arg(QLatin1String(kJefes[size_t(i % 4)]), QLatin1String(kViviendas[size_t(i / 4 % 4)]),
                     QLatin1String(kSituaciones[size_t(i / 16 % 4)]))
                .arg(4 + i % 3)
                .arg(i % 10)
                .arg(300000 + (i * 37 % 50) * 40000)
                .arg(2 + i % 5)
                .arg(i * 53 % 40 * 10000)
                .arg(i % 3 == 0 ? i * 71 % 30 * 10000 : 0)
                .arg(i * 29 % 60 * 10000)
                .arg(i % 2)
                .arg(i / 2 % 2)
                .arg(i / 4 % 2)
                .arg(i % 7 == 0 ? 1 : 0);
        });
}

// The score tables as the work by hand reads them (every key and score column numeric).
test::TablasEnMemoria tablasAMano(int agno, const std::vector<std::vector<std::string>>& filas)
{
    std::map<TablaPuntaje, std::vector<FilaTablaPuntaje>> porTabla;
    for (const auto& f : filas) {
        const auto t = static_cast<TablaPuntaje>(std::stoi(f[0]));
        const bool respuesta = t <= TablaPuntaje::EnfermedadCatastrofica;
        porTabla[t].push_back({respuesta ? QVariant(QString::fromStdString(f[1])) : QVariant(std::stod(f[2])),
                               std::stod(f[3])});
    }
    test::TablasEnMemoria tablas(agno);
    for (auto& [t, v] : porTabla)
        tablas.con(t, std::move(v));
    return tablas;
}

// The same recalculation by hand, in one transaction: the applications read under lock (what the
// scores are worked out from cannot change before they are written), the tables read, and an
// UPDATE for every hundred rows, the year and the rows' scores bound; the UPDATE of a full hundred
// prepared once and run for each.
void recalculaAMano(SQLHDBC dbc, int agno)
{
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    const auto fichas = bench::bareRows(
        dbc, "SELECT ci_alumno, jefehogar, vivienda, situacionlab, promediog, ingresofamiliar, cantidadfamilia, "
             "montoarriendodiv, valorenfcat, valorestuherma, enfcatpad, enfcatmad, enfcather, enfcatotro "
             "FROM becas_fichas WHERE agno = ? ORDER BY ci_alumno FOR UPDATE",
        {agno});
    std::string tablas;
    QVariantList agnos;
    const char* const nombres[][2] = {
        {"becas_jefehogar", "jefehogar"}, {"becas_vivienda", "vivienda"}, {"becas_situacionlaboral", "situacion"},
        {"becas_EnfermedadCatastrofica", "enfermedad"}, {"becas_promedio", "promedio"}, {"becas_ingreso_pc", "ingreso_pc"},
        {"becas_estudio_hermanos", "gasto"}, {"becas_ad_monto", "monto"}, {"becas_ad_porcentaje", "Porcentaje"},
        {"becas_ec_monto", "monto"}, {"becas_ec_porcentaje", "Porcentaje"}};
    // Answers and breakpoints in columns of their own, so that breakpoints sort as numbers. The table
    // numbers and names are the code's own.
    for (int t = 0; t < 11; ++t) {
        tablas += std::string(t ? " UNION ALL " : "") + "SELECT " + std::to_string(t) + ", " +
                  (t < 4 ? std::string(nombres[t][1]) + ", NULL" : std::string("NULL, ") + nombres[t][1]) +
                  ", puntaje FROM " + nombres[t][0] + " WHERE agno = ?";
        agnos << agno;
    }
    const test::TablasEnMemoria fuente = tablasAMano(agno, bench::bareRows(dbc, tablas + " ORDER BY 1, 3", agnos));

    // The rows' scores go in bound, a hundred rows to an UPDATE (a statement of thousands of markers
    // costs the server more than a few of hundreds).
    constexpr size_t kPorSentencia = 100;
    // The derived table of the UPDATE is markers only ("SELECT ? AS run, …"); every value is bound.
    std::string marcadores;
    QVariantList filas;
    std::optional<bench::PreparedBare> llena;  // the UPDATE of a full hundred, prepared once
    size_t enSentencia = 0;
    const auto escribe = [&] {
        filas << agno;
        const std::string sql = "UPDATE becas_fichas f JOIN (" + marcadores +
                                ") v ON f.ci_alumno = v.run AND f.agno = ? "
                                "SET f.ptj_promedio = v.pp, f.ptj_jefehogar = v.pj, f.ptj_situacionlab = v.ps, "
                                "f.ptj_anteco = v.ps, f.ptj_antvivienda = v.pv, f.ptj_enfcat = v.pe, f.puntaje = v.pt, "
                                "f.ptj_esthermano = v.ph, f.ptj_ingresofam = v.pi";
        if (enSentencia == kPorSentencia) {
            if (!llena)
                llena.emplace(dbc, sql);
            llena->run(filas);
        } else {
            bench::bareRows(dbc, sql, filas);
        }
        marcadores.clear();
        filas.clear();
    };
    for (const auto& f : fichas) {
        RespuestasFicha r;
        r.jefeHogar = QString::fromStdString(f[1]);
        r.vivienda = QString::fromStdString(f[2]);
        r.situacion = QString::fromStdString(f[3]);
        r.promedioGeneral = QString::fromStdString(f[4]);
        r.ingreso = std::stoll(f[5]);
        r.integrantes = std::stoi(f[6]);
        r.montoVivienda = std::stoll(f[7]);
        r.gastoEnfermedad = std::stoll(f[8]);
        r.gastoEstudio = std::stoll(f[9]);
        r.enfPadre = f[10] == "1";
        r.enfMadre = f[11] == "1";
        r.enfHermanos = f[12] == "1";
        r.enfAlumno = f[13] == "1";
        const PuntajesFicha p = RecalculaFicha(r, fuente);
        marcadores += marcadores.empty() ? "SELECT ? AS run, ? AS pp, ? AS pj, ? AS ps, ? AS pv, ? AS pe, ? AS pt, ? AS ph, "
                                     "? AS pi"
                                   : " UNION ALL SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?";
        filas << QString::fromStdString(f[0]) << p.promedio << p.jefeHogar << p.situacion
              << QString::number(p.vivienda, 'g', 15) << QString::number(p.enfermedad, 'g', 15)
              << QString::number(p.total, 'g', 15) << p.estudioHermanos << p.ingresoPerCapita;
        if (++enSentencia == kPorSentencia) {
            escribe();
            enSentencia = 0;
        }
    }
    if (!marcadores.empty())
        escribe();
    bench::BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), "commit");
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Comparison comparacion(argc > 1 ? argv[1] : "");
    try {
        test::TestDatabase campus;
        platform::Connection& cn = campus.connection();
        for (int agno : {kAgnoGrande, kAgnoChico})
            siembraTablas(cn, agno);
        siembraFichas(cn, kAgnoGrande, kFichasGrande);
        siembraFichas(cn, kAgnoChico, kFichasChico);
        cn.execute("ANALYZE TABLE becas_fichas, postulantes");
        bench::BareOdbc bare(test::mariadbConnectionString(campus.account(), campus.name()).toStdString());

        const auto programa = [&](int agno, int fichas) {
            const ResultadoRecalculo r = RecalculaPuntajes(agno, cn);
            if (r.grabadas != fichas)
                throw std::runtime_error("the recalculation did not write every application");
        };
        // Each run finds the scores to write anew.
        const auto limpia = [&] { cn.execute("UPDATE becas_fichas SET puntaje = 0, ptj_antvivienda = 0, ptj_enfcat = 0"); };

        // Both ways write the same scores.
        limpia();
        programa(kAgnoGrande, kFichasGrande);
        const QString nuestros = cn.scalar("SELECT SUM(puntaje) FROM becas_fichas").toString();
        limpia();
        recalculaAMano(bare.dbc(), kAgnoGrande);
        if (cn.scalar("SELECT SUM(puntaje) FROM becas_fichas").toString() != nuestros)
            throw std::runtime_error("the work by hand wrote other scores");

        const std::string recalculo = "recalculating 400 applications / set-based UPDATEs by hand in bare ODBC";
        comparacion.atMost(recalculo, 1.31,
                           {[&] { programa(kAgnoGrande, kFichasGrande); }, [&] { recalculaAMano(bare.dbc(), kAgnoGrande); },
                            limpia},
                           bench::Rounds{5, 0.2});
        bool bien = true;
        if (comparacion.wanted(recalculo)) {
            const auto mide = [&](int agno, int fichas) {
                bench::AtSize m;
                limpia();
                m.statementsPerUnit = double(bench::statementsOf([&] { programa(agno, fichas); }));
                m.seconds = bench::medianTimeOf(bench::roundsToTime(7), [&] { programa(agno, fichas); }, limpia);
                return m;
            };
            const bench::AtSize medidas[2] = {mide(kAgnoChico, kFichasChico), mide(kAgnoGrande, kFichasGrande)};
            const std::string tamanos[2] = {"40 applications", "400 applications"};
            bien = bench::holdsAtBothSizes("recalculation", "run", tamanos, medidas, kSentencias, 6.3) && bien;
            limpia();
            std::printf("by hand: %.2f ms with 400 applications, in two reads, four UPDATEs and the commit\n",
                        1e3 * bench::medianTimeOf(bench::roundsToTime(7), [&] { recalculaAMano(bare.dbc(), kAgnoGrande); },
                                                  limpia));
        }
        return comparacion.exitCode() != 0 || !bien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_becas_recalculo: %s\n", e.what());
        return 2;
    }
}
