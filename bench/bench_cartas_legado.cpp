// The older collection-letter run ("Generar Cartas" of Emisión Cartas de Cobranza) over every course of
// a teaching type, reference month December with the month itself, on a campus of 1,000 listed
// guardians (1,500 students, 1,050 guardians, ten legacy instalments each, two thirds of them paid in
// one or two payments, one student in twenty on a scholarship) and on a tenth of it: the family heads
// and their courses, each guardian's amounts and unpaid count for the month and the letter texts, with
// the automatic letter chosen per guardian, against the least work: the same job written by hand
// through bare ODBC, three set-based reads (the family heads in their chosen courses, each guardian's
// month summed against its payments, the texts). Aim at most 1.46 with 100 guardians and 1.44 with 1,000
// (about 1.3 times their figures, 1.09 to 1.14 and 1.06 to 1.16); the statements per guardian
// (constant: the same few statements whatever the guardians) at most 0.05, and the run's time on the
// large campus against the small at most 10.6 times. Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "finance/collection/cartas_legado.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kApoderados = 1000;  // listed on the large campus; the small one a tenth of it
// The run's aim at each size (see above).
constexpr double kMetaCorrida[] = {1.46, 1.44};
constexpr double kMetaSentencias = 0.05;

QString rutCartasBench(const QString& numero, const char* digito)
{
    return QStringLiteral("CONCAT(LPAD(%1, 8, '0'), '-%2')").arg(numero, QLatin1String(digito));
}

// Guardian g (1 to n) has child g; the first half of them a second child n + g; n / 20 further
// guardians have none in the school. Every guardian owes the monthly instalments 3 to 12.
void siembraCartasLegado(Connection& c, int n)
{
    const int alumnos = n + n / 2;
    const int apoderados = n + n / 20;
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES "
              "('110', 'ENSEÑANZA BASICA', '8', 3, 'EB'), ('310', 'ENSEÑANZA MEDIA', '4', 4, 'EM')");
    c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) SELECT 2026, '110', g.seq, l.let "
              "FROM seq_1_to_8 g JOIN (SELECT 'A' AS let UNION ALL SELECT 'B') l");
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) "
                             "SELECT %1, CONCAT('APELLIDO', MOD(seq, 97)), CONCAT('MATERNO', MOD(seq, 89)), "
                             "CONCAT('NOMBRE ', seq) FROM seq_1_to_%2")
                  .arg(rutCartasBench("seq", "7"))
                  .arg(apoderados));
    const QString alumno = rutCartasBench("seq", "5");
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, fec_nacalu) SELECT %1, '2008-01-01' + INTERVAL seq DAY "
                             "FROM seq_1_to_%2")
                  .arg(alumno)
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT %1, %2, 2026 FROM seq_1_to_%3")
                  .arg(alumno, rutCartasBench(QStringLiteral("IF(seq > ?, seq - ?, seq)"), "7"))
                  .arg(alumnos),
              {n, n});
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, ind_beca) "
                             "SELECT %1, 2026, '110', 1 + MOD(seq, 8), 'SI', '2026-03-01', IF(MOD(seq, 20) = 0, '1', '0') "
                             "FROM seq_1_to_%2")
                  .arg(alumno)
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                             "SELECT %1, 2026, '110', 1 + MOD(seq, 8), IF(MOD(seq, 2) = 0, 'A', 'B'), '2026-03-01', "
                             "'1111-11-11', 'SI' FROM seq_1_to_%2")
                  .arg(alumno)
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO anualidad_x_apo (rut_apo, id_cuota, monto, fecha_venc) "
                             "SELECT %1, m.seq, 100000, MAKEDATE(2026, 1) + INTERVAL (m.seq - 1) MONTH + INTERVAL 4 DAY "
                             "FROM seq_1_to_%2 g JOIN seq_3_to_12 m")
                  .arg(rutCartasBench("g.seq", "7"))
                  .arg(apoderados));
    c.execute("INSERT INTO pagos (rut_apo, id_cuota, monto, folio) SELECT rut_apo, id_cuota, 100000, id_cuota "
              "FROM anualidad_x_apo WHERE MOD(CAST(LEFT(rut_apo, 8) AS UNSIGNED) + id_cuota, 3) = 1");
    c.execute("INSERT INTO pagos (rut_apo, id_cuota, monto, folio) SELECT rut_apo, id_cuota, 30000, p.seq "
              "FROM anualidad_x_apo JOIN seq_1_to_2 p WHERE MOD(CAST(LEFT(rut_apo, 8) AS UNSIGNED) + id_cuota, 3) = 2");
    c.execute("INSERT INTO comunicados (codigo, descripcion, titulo, cuerpo, pie, cuotas_mora) "
              "SELECT CONCAT('C', seq), CONCAT('AVISO ', seq), 'TITULO', 'CUERPO', 'PIE', seq FROM seq_0_to_10");
}

// By hand, as an engineer would write the run to be fast: three set-based reads and the rest in
// memory. The family heads (ranked once) with their course rows among the chosen courses and their
// names, in the listing's order, so a guardian's first row is its first course; each guardian's
// instalments of the month summed on the server against their payments grouped once; the texts.
const char* const kJefesAMano =
    "WITH j AS (SELECT aa.rut_apo, aa.ci_alu, ROW_NUMBER() OVER (PARTITION BY aa.rut_apo "
    "  ORDER BY c.ord_ens DESC, m.num_gra DESC, p.fec_nacalu DESC, aa.ci_alu) AS o "
    " FROM apo_x_alu aa JOIN postulantes p ON p.ci_alu = aa.ci_alu "
    " JOIN matriculas m ON m.ci_alu = aa.ci_alu AND m.anno_mat = aa.agno "
    " JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens WHERE aa.agno = ? AND m.activo_alu = ?) "
    "SELECT j.rut_apo, c.cod_des, ax.num_gra, ax.let_cur, a.ape1_apo, a.ape2_apo, a.noms_apo "
    "FROM j JOIN matriculas m ON m.ci_alu = j.ci_alu "
    "JOIN alu_x_cur ax ON ax.ci_alu = j.ci_alu AND ax.fec_mat = m.fec_mat "
    "JOIN codigos_ensenanza c ON c.cod_ens = ax.cod_ens JOIN apoderados a ON a.rut_apo = j.rut_apo "
    "WHERE j.o = 1 AND (m.activo_alu = ax.activo_alu OR ax.fec_cam <> ?) AND m.ind_beca = ? "
    "AND ax.cod_ens = ? AND ax.num_gra BETWEEN ? AND ? AND ax.let_cur IN (?, ?) "
    "ORDER BY ax.cod_ens, ax.num_gra, ax.let_cur, a.ape1_apo, a.ape2_apo, a.noms_apo";
const char* const kSumasAMano =
    "SELECT x.rut_apo, SUM(x.monto), SUM(COALESCE(p.pagado, 0)), SUM(COALESCE(p.pagado, 0) < x.monto) "
    "FROM anualidad_x_apo x LEFT JOIN (SELECT rut_apo, id_cuota, SUM(monto) AS pagado FROM pagos "
    " GROUP BY rut_apo, id_cuota) p ON p.rut_apo = x.rut_apo AND p.id_cuota = x.id_cuota "
    "WHERE MONTH(x.fecha_venc) <= ? GROUP BY x.rut_apo";
const char* const kTextosAMano = "SELECT cuotas_mora, descripcion FROM comunicados ORDER BY id";

struct CartasAMano {
    size_t listados = 0;
    size_t cartas = 0;
};

CartasAMano corridaCartasAMano(SQLHDBC dbc)
{
    const auto jefes = kalmeo::bench::bareRows(dbc, kJefesAMano,
                                               {QStringLiteral("2026"), QStringLiteral("SI"), QStringLiteral("1111-11-11"),
                                                QStringLiteral("0"), QStringLiteral("110"), 1, 8, QStringLiteral("A"),
                                                QStringLiteral("B")});
    const auto sumas = kalmeo::bench::bareRows(dbc, kSumasAMano, {12});
    const auto textos = kalmeo::bench::bareRows(dbc, kTextosAMano);
    struct Suma {
        long long aPagar, pagado, impagas;
    };
    std::unordered_map<std::string, Suma> porRut;
    porRut.reserve(sumas.size());
    for (const auto& s : sumas)
        porRut.emplace(s[0], Suma{std::stoll(s[1]), std::stoll(s[2]), std::stoll(s[3])});
    std::unordered_map<long long, std::string> carta;
    for (const auto& t : textos)
        carta.emplace(std::stoll(t[0]), t[1]);
    std::unordered_set<std::string> vistos;
    CartasAMano r;
    for (const auto& f : jefes) {
        if (!vistos.insert(f[0]).second)
            continue;
        const auto s = porRut.find(f[0]);
        if (s == porRut.end() || s->second.aPagar <= s->second.pagado)
            continue;
        ++r.listados;
        r.cartas += carta.count(s->second.impagas);
    }
    return r;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"100 guardians", "1,000 guardians"};
    kalmeo::bench::AtSize corridaEn[2];
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int n = t == 0 ? kApoderados / 10 : kApoderados;
        kalmeo::test::TestDatabase campus{QStringList{}};
        Connection& c = campus.connection();
        siembraCartasLegado(c, n);

        kalmeo::finance::SeleccionCartasLegado sel;
        sel.codEns = QStringLiteral("110");
        for (int g = 1; g <= 8; ++g)
            for (const char* l : {"A", "B"})
                sel.cursos.push_back({QString::number(g), QString::fromLatin1(l)});
        sel.mes = 12;
        sel.incluyeMes = true;
        sel.anno = QStringLiteral("2026");
        int cartas = 0;
        const auto nuestro = [&] {
            const auto filas = kalmeo::finance::ApoderadosCartasLegado(sel, c);
            const auto textos = kalmeo::finance::TextosCartasLegado(c);
            cartas = 0;
            for (const auto& f : filas)
                if (f.deuda.aPagar > f.deuda.pagado && kalmeo::finance::CartaAutomatica(textos, f.deuda.impagas))
                    ++cartas;
        };
        BareOdbc bare(kalmeo::test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
        CartasAMano aMano;
        const auto desnudo = [&] { aMano = corridaCartasAMano(bare.dbc()); };

        const std::string en = ", " + tamanos[t];
        kalmeo::bench::onceWithoutAnalyze("Generar Cartas (legacy)" + en, nuestro, desnudo);
        c.execute("ANALYZE TABLE apo_x_alu, postulantes, matriculas, alu_x_cur, codigos_ensenanza, apoderados, "
                  "anualidad_x_apo, pagos, comunicados");
        const std::string comparacion = "Generar Cartas (legacy) / three hand-written reads bare" + en;
        compare.atMost(comparacion, kMetaCorrida[t], {nuestro, desnudo});
        const double sentencias = double(kalmeo::bench::statementsOf(nuestro));
        std::printf("Generar Cartas (legacy)%s: %d letters, %zu by hand (%zu guardians listed), %.0f statements\n",
                    en.c_str(), cartas, aMano.cartas, aMano.listados, sentencias);
        if (cartas == 0 || size_t(cartas) != aMano.cartas) {
            std::printf("FAIL: the run and the hand-written query list different guardians\n");
            ok = false;
        }
        corridaEn[t] = {sentencias / n, kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Generar Cartas (legacy)", "guardian", tamanos, corridaEn, kMetaSentencias,
                                          10.6);
    return compare.exitCode() | (ok ? 0 : 1);
}
