// The enrolment registers on a seeded campus, each timed against the very statements it sends
// replayed through bare ODBC calls, in interleaved rounds:
//  - the preparation on ten years (about 16,000 rows each in alu_x_cur and matriculas, 8,000
//    applicants with parents among 4,000 guardians), the whole of it one transaction (rolled back
//    each run): at most 1.5 times; and a second launch, which finds nothing to change, against the
//    first;
//  - the monthly statistics of a 1,600-student year of 45 courses in five teaching types, every
//    level, the rows written to the scratch file: at most 1.5 times against its counts replayed and
//    the rows inserted into the scratch file directly;
//  - the report window's closing repair over every year: at most 1.5 times.
// Exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_support.h"
#include "common/base_temporal.h"
#include "common/login_state.h"
#include "platform/database.h"
#include "platform/scratch_db.h"
#include "students/enrolment/registros_matricula.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {

using namespace kalmeo;
using platform::Connection;

constexpr double kObjetivoRegistros = 1.5;
constexpr int kAnnoRegistros = 2026;
constexpr int kAnnosRegistros = 10;
constexpr int kAlumnosRegistros = 1600;

QString runRegistros(int i)
{
    return QStringLiteral("3%1-1").arg(i, 7, 10, QLatin1Char('0'));
}

// Ten years of 1,600 students: grades spread over pre-kinder, kinder, basic and secondary, a place
// and an enrolment a year; the last year's levels not yet prepared; 8,000 applicants whose parents
// are guardians; 45 courses in the last year.
void siembraRegistros(Connection& c)
{
    platform::Transaction tx(c);
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('PerEscIni', ?, ?)",
              {QStringLiteral("%1-03-01").arg(kAnnoRegistros), QString::number(kAnnoRegistros)});
    std::vector<platform::Params> postulantes, apoderados, matriculas, filas, cursos;
    const auto nivel = [](int i) {
        // 45 courses: 3 each of pre-kinder, kinder and play group, 24 basic, 12 secondary.
        const int k = i % 45;
        const QChar letra(u'A' + k % 3);
        if (k < 3)
            return std::tuple{QStringLiteral("996"), 1, letra};
        if (k < 6)
            return std::tuple{QStringLiteral("010"), 1, letra};
        if (k < 9)
            return std::tuple{QStringLiteral("111"), 1, letra};
        if (k < 33)
            return std::tuple{QStringLiteral("110"), 1 + (k - 9) / 3, letra};
        return std::tuple{QStringLiteral("310"), 1 + (k - 33) / 3, letra};
    };
    for (int k = 0; k < 45; ++k) {
        const auto [ens, gra, letra] = nivel(k);
        cursos.push_back({kAnnoRegistros, ens, gra, QString(letra), QStringLiteral("1")});
    }
    for (int i = 0; i < 8000; ++i) {
        const QString padre = QStringLiteral("4%1-2").arg(i % 4000, 7, 10, QLatin1Char('0'));
        postulantes.push_back({runRegistros(i), QString::number(1 + i % 2), padre, padre});
    }
    for (int i = 0; i < 4000; ++i)
        apoderados.push_back({QStringLiteral("4%1-2").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("PATERNO%1").arg(i),
                              QStringLiteral("MATERNO"), QStringLiteral("NOMBRES")});
    for (int a = kAnnoRegistros - kAnnosRegistros + 1; a <= kAnnoRegistros; ++a)
        for (int i = 0; i < kAlumnosRegistros; ++i) {
            const auto [ens, gra, letra] = nivel(i);
            const QDate fecha(a, 1, 10);
            const bool retirado = i % 50 == 0;
            matriculas.push_back({runRegistros(i), a, QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')), ens, gra,
                                  retirado ? QStringLiteral("NO") : QStringLiteral("SI"), fecha,
                                  retirado ? QDate(a, 5, 20) : QDate(1111, 11, 11), QStringLiteral("SI")});
            filas.push_back({runRegistros(i), a, ens, gra, QString(letra), retirado ? QStringLiteral("NO") : QStringLiteral("SI"),
                             fecha, QDate(a, 3, 1), i % 40 == 0 ? QDate(a, 4, 15) : fecha});
        }
    c.insertRows("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor)", cursos);
    c.insertRows("INSERT INTO postulantes (ci_alu, sex_alu, rut_pad_alu, rut_mad_alu)", postulantes);
    c.insertRows("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo)", apoderados);
    c.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, "
                 "confirmado)",
                 matriculas);
    c.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_ing_curso, "
                 "fec_alta)",
                 filas);
    // The years before were prepared long ago; the dates of the placements are in order.
    for (int a = kAnnoRegistros - kAnnosRegistros + 1; a < kAnnoRegistros; ++a)
        students::PreparaRegistros(a, c);
    c.execute("UPDATE postulantes SET nom_pad_alu = NULL, nom_mad_alu = NULL");
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        test::TestDatabase db;
        siembraRegistros(db.connection());
        QTemporaryDir carpeta;
        common::loginState().RutaApp = carpeta.path() + QLatin1Char('/');
        common::loginState().AnnoActual = QString::number(kAnnoRegistros);
        auto programa = db.openAnother();
        Connection& cn = *programa;
        const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
        std::printf("Campus: %s filas de cursos, %s matrículas, %s postulantes\n",
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM alu_x_cur").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM matriculas").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM postulantes").toString()));

        auto traza = [&](const std::function<void()>& trabajo) {
            auto eventos = bench::trazaDe(trabajo, {&cn});
            const int sentencias = bench::sentenciasDe(eventos);
            return std::pair{std::move(eventos), sentencias};
        };

        // The preparation of the working year, rolled back so every run has the same to do.
        auto prepara = [&] {
            platform::Transaction tx(cn);
            if (students::PreparaRegistros(kAnnoRegistros, cn).total() == 0)
                throw std::runtime_error("the preparation found nothing to do");
            tx.rollback();
        };
        {
            const auto [eventos, sentencias] = traza(prepara);
            std::printf("the preparation: %d statements\n", sentencias);
            bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
            comparacion.atMost("The preparation on ten years / its statements in bare ODBC", kObjetivoRegistros,
                               {prepara, [&] { repeticion.ejecuta(); }});
        }
        // A second launch: everything is in order already.
        students::PreparaRegistros(kAnnoRegistros, cn);
        {
            auto segunda = [&] { students::PreparaRegistros(kAnnoRegistros, cn); };
            const auto [eventos, sentencias] = traza(segunda);
            bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
            comparacion.atMost("A second launch of the preparation / its statements in bare ODBC", kObjetivoRegistros,
                               {segunda, [&] { repeticion.ejecuta(); }});
        }

        // "Todas": the four teaching types, every level, April, written to the scratch file.
        const QString ruta = common::rutaAplicacion() + QStringLiteral("\\KalTemp.mdb");
        const std::pair<const char*, const char*> tipos[] = {{"996", "PK"}, {"010", "K"}, {"110", "EB"}, {"310", "EM"}};
        std::vector<students::PasadaEstadistica> pasadas;
        for (const auto& [ens, des] : tipos)
            pasadas.push_back({kAnnoRegistros, 4, QString::fromLatin1(ens), QString::fromLatin1(des), {},
                               students::GradosEstadistica(QString::fromLatin1(ens), QString::number(kAnnoRegistros), cn)});
        std::vector<QStringList> ultimas;
        auto estadistica = [&] {
            common::CreaBaseTemporal(ruta);
            common::CreaTablaTemporal(ruta, QStringLiteral("Detalles"), QStringLiteral("20,10"));
            for (const auto& p : pasadas) {
                ultimas = students::GeneraPasadaEstadistica(p, cn);
                common::CopiaFilasTemporal(ultimas, 20, QStringLiteral("\\KalTemp.mdb"), QStringLiteral("Detalles"));
            }
        };
        {
            const auto [eventos, sentencias] = traza(estadistica);
            std::printf("the statistics of every type: %d statements, %zu rows in the last pass\n", sentencias,
                        ultimas.size());
            bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
            const std::vector<QStringList> filas = ultimas;
            comparacion.atMost("The statistics of every type / its counts in bare ODBC and the rows written directly",
                               kObjetivoRegistros,
                               {estadistica, [&] {
                                    platform::ScratchDb::createEmpty(platform::resolveLocalPath(ruta));
                                    platform::ScratchDb s(platform::resolveLocalPath(ruta));
                                    QStringList columnas;
                                    for (int i = 1; i <= 20; ++i)
                                        columnas << QStringLiteral("C%1 TEXT").arg(i);
                                    s.execute(QStringLiteral("CREATE TABLE Detalles (") + columnas.join(", ") + ")");
                                    repeticion.ejecuta();
                                    s.begin();
                                    platform::ScratchDb::Prepared inserta(
                                        s, QStringLiteral("INSERT INTO Detalles VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                          "?, ?, ?, ?, ?, ?, ?)"));
                                    for (int k = 0; k < 4; ++k)
                                        for (const QStringList& f : filas) {
                                            QVariantList v;
                                            for (const QString& celda : f)
                                                v << (celda.isEmpty() ? QVariant() : QVariant(celda));
                                            inserta.run(v);
                                        }
                                    s.commit();
                                }});
        }

        // The window's load: its closing repair over every year, with nothing out of order.
        {
            auto repara = [&] { students::ReparaFechasCursos(cn); };
            const auto [eventos, sentencias] = traza(repara);
            std::printf("the closing repair: %d statements\n", sentencias);
            bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
            comparacion.atMost("The report window's closing repair / its statements in bare ODBC", kObjetivoRegistros,
                               {repara, [&] { repeticion.ejecuta(); }});
        }
        return comparacion.exitCode();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_registros: %s\n", e.what());
        return 2;
    }
}
