// The promotion run on a seeded year (1,000 students of basic education, 13 subjects each, three
// criteria for every grade: automatic, with exceptions and general): the review of every grade and
// the save of every row, against the same statements replayed through bare ODBC calls, timed in
// interleaved rounds:
//   review and save of 1,000 students / their statements in bare ODBC      aim: at most 1.5
// Also prints the statements of a review and save per student, for 1,000 students and for 125: the
// same number.

#include "bench_repeticion.h"
#include "bench_support.h"
#include "students/records/promocion.h"
#include "support/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using namespace kalmeo;
using namespace kalmeo::students;

constexpr int kGrados = 8;
constexpr int kAlumnosPorGrado = 125;
constexpr int kAsignaturasPromocion = 13;

void insertaPromocion(platform::Connection& cn, const QString& cabecera, const std::vector<platform::Params>& filas)
{
    if (!filas.empty())
        cn.insertRows(cabecera, filas);
}

QString sectorPromocion(int a) { return QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')); }

void siembraPromocion(platform::Connection& cn)
{
    for (const char* s : {
             "INSERT INTO establecimientos (rdb, nom_est) VALUES ('24917-3', 'COLEGIO BANCO')",
             "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES "
             "('110', 'BASICA', '8', 1, 'EB')",
             "INSERT INTO criterios (COD_CRIT, NUM_NOTAS_DEF, NOTA_RAMO_DEF, PROM_FIN, PROM_AUTO, ASIS_CRIT, NIVELES_CRIT, "
             "EXC_CRIT) VALUES ('001', '00', '1,0', '1,0', 'SI', '70 %', '1101121314151617181', '0'), "
             "('002', '01', '4,0', '5,0', 'NO', '85 %', '1101121314151617181', '1'), "
             "('003', '02', '4,0', '4,5', 'NO', '85 %', '1101121314151617181', '0')",
         })
        cn.execute(s);
    std::vector<platform::Params> sectores, subsectores, excepciones;
    for (int a = 1; a <= kAsignaturasPromocion; ++a)
        sectores.push_back({sectorPromocion(a), QStringLiteral("SECTOR %1").arg(a)});
    for (int g = 1; g <= kGrados; ++g)
        for (int a = 1; a <= kAsignaturasPromocion; ++a)
            subsectores.push_back({QStringLiteral("110"), g, sectorPromocion(a), a, QStringLiteral("ASIGNATURA %1").arg(a), a});
    for (int g = 1; g <= kGrados; ++g)
        excepciones.push_back({QStringLiteral("002"), QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0')),
                               QStringLiteral(" %1-EB  ASIGNATURA 24,0").arg(g)});
    insertaPromocion(cn, "INSERT INTO sectores (cod_sec, nom_sec)", sectores);
    insertaPromocion(cn, "INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, Nom_Asi, ord_asi)", subsectores);
    insertaPromocion(cn, "INSERT INTO excepciones_crit (COD_CRIT, COD_EXC, NOM_EXC)", excepciones);

    int alumno = 31000000;
    for (int g = 1; g <= kGrados; ++g) {
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, valida) VALUES (2026, '110', ?, 'A', 'SI')", {g});
        std::vector<platform::Params> postulantes, matriculas, clases, asistencias, promedios;
        for (int i = 0; i < kAlumnosPorGrado; ++i, ++alumno) {
            const QString ci = QStringLiteral("%1-0").arg(alumno);
            postulantes.push_back({ci, QStringLiteral("APELLIDO%1").arg(i), QStringLiteral("MATERNO"), QStringLiteral("NOMBRE")});
            matriculas.push_back({ci, 2026, QStringLiteral("110"), g, QStringLiteral("SI"), QStringLiteral("2025-12-01")});
            clases.push_back({ci, 2026, QStringLiteral("110"), g, QStringLiteral("A"), QStringLiteral("SI")});
            asistencias.push_back({ci, QStringLiteral("110"), g, QStringLiteral("A"), 2026, 180, 140 + i % 40});
            for (int a = 1; a <= kAsignaturasPromocion; ++a) {
                const QString nota = QStringLiteral("%1.%2").arg(3 + (i + a) % 5).arg((i * a) % 10);
                promedios.push_back({ci, 2026, QStringLiteral("110"), g, QStringLiteral("A"), sectorPromocion(a), a, nota, nota});
            }
        }
        insertaPromocion(cn, "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu)", postulantes);
        insertaPromocion(cn, "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat)", matriculas);
        insertaPromocion(cn, "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu)", clases);
        insertaPromocion(cn, "INSERT INTO asistencia (ci_alu, cod_ens, num_gra, let_cur, agno, ASI_R, ASI_T)", asistencias);
        insertaPromocion(cn, "INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, pg, nf)",
                         promedios);
    }
}

// The review of the grades and the save of every row, each row's observation turned to `obs`, so
// that every run writes every student.
void revisaYGraba(const QStringList& grados, const QString& obs, platform::Connection& cn)
{
    const Revision r = RevisaPromocion({QStringLiteral("110"), QStringLiteral("EB"), grados, QStringLiteral("2026")}, cn);
    std::vector<FilaGrabar> filas;
    for (const FilaRevision& f : r.filas)
        filas.push_back({f.run, f.nombre, f.curso, f.situacion.isEmpty() ? f.guardado.codSit : f.situacion, obs,
                         f.criterio.isEmpty() ? f.guardado.codCrit : f.criterio, f.guardado, f.promedios});
    const ResultadoGrabacion g = GrabaPromocion(filas, 2026, cn);
    if (!g.grabado)
        throw std::runtime_error(g.mensaje.toStdString());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        test::TestDatabase db;
        siembraPromocion(db.connection());
        auto cn = db.openAnother();
        const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
        QStringList todos;
        for (int g = 1; g <= kGrados; ++g)
            todos << QString::number(g);
        int vuelta = 0;
        const auto completo = [&] { revisaYGraba(todos, ++vuelta % 2 ? QStringLiteral("01") : QStringLiteral("02"), *cn); };
        completo();

        bool ok = true;
        const int conTodos = bench::sentenciasDe(bench::trazaDe(completo, {cn.get()}));
        const int conUno = bench::sentenciasDe(
            bench::trazaDe([&] { revisaYGraba({QStringLiteral("1")}, ++vuelta % 2 ? "01" : "02", *cn); }, {cn.get()}));
        const int alumnos = kGrados * kAlumnosPorGrado;
        // What does not grow with the students: the review's reads of the grades, the save's lock.
        const double porAlumno = double(conTodos - conUno) / (alumnos - kAlumnosPorGrado);
        std::printf("Statements of a review and save: %d for %d students, %d for %d; %.2f per student\n", conTodos,
                    alumnos, conUno, kAlumnosPorGrado, porAlumno);
        ok &= bench::withinAim("Statements per student beyond the three of attendance and the save", porAlumno - 3, 0);

        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        const auto eventos = bench::trazaDe(completo, {cn.get()});
        bench::Repeticion repeticion(eventos, {}, {{cn.get(), cadena}});
        comparacion.atMost("Review and save of 1,000 students x 13 subjects / their statements in bare ODBC", 1.5,
                           {completo, [&] { repeticion.ejecuta(); }});
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_promocion: %s\n", e.what());
        return 2;
    }
}
