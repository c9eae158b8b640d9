// The attendance reports on a seeded campus (1,500 students, five years of both registers, ten
// month rows a year each, 300 medical leaves), each against its own statements replayed through
// bare ODBC calls in the same run: the season's builder of the day table; one "Generar" between
// March and November (its statements must not grow with the register rows); "Informe 2026" to its
// workbook (about 30,000 lines), whose baseline also writes as many lines through a bare
// libxlsxwriter loop; and the justified absences' course load (statements constant in students).
// Prints the ratios and the statements; exits 1 when an aim is missed.

#include "attendance/informes_anuales.h"
#include "attendance/justificaciones.h"
#include "bench_repeticion.h"
#include "common/login_state.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>

namespace {

using namespace kalmeo;

constexpr int kAlumnos = 1500;
constexpr double kMetaInformes = 1.5;

// Students in 34 courses of year `anno`, with ten month rows of each register; a third of the days
// of the 2026 rows are absences, so that the yearly report has about 30,000 lines.
void siembraInformes(platform::Connection& c, int anno, int alumnos)
{
    const QString fecha = QStringLiteral("%1-03-02").arg(anno);
    for (int desde = 0; desde < alumnos; desde += 300) {
        QStringList p, x;
        platform::Params vp, vx;
        for (int i = desde; i < std::min(alumnos, desde + 300); ++i) {
            const QString rut = QStringLiteral("%1-0").arg(i + 1000000, 8, 10, QLatin1Char('0'));
            p << QStringLiteral("(?, ?, 'SOTO', 'ANA', 'F')");
            vp << rut << QStringLiteral("ROJAS%1").arg(i);
            x << QStringLiteral("(?, ?, '110', ?, ?, '1111-11-11', ?, 'SI')");
            vx << rut << anno << 1 + i % 8 << QString(QChar('A' + (i / 8) % 4)) << fecha;
        }
        c.execute(QStringLiteral("INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu) VALUES ") +
                      p.join(','),
                  vp);
        c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, fec_ing_curso, "
                                 "activo_alu) VALUES ") +
                      x.join(','),
                  vx);
    }
    const QString marcas = QString::fromUtf8("··X··  ··X··  ··X··  ··X··  ··X");
    for (const char* tabla : {"asistencia", "atrasos"})
        c.execute(QStringLiteral("INSERT INTO %1 (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, "
                                 "agno, ASI_R, ASI_T) SELECT x.ci_alu, 'SI', x.cod_ens, x.num_gra, x.let_cur, m.mes, ?, "
                                 "x.fec_ing_curso, x.agno, 23, 18 FROM alu_x_cur x CROSS JOIN (SELECT 'MAR' AS mes UNION ALL "
                                 "SELECT 'ABR' UNION ALL SELECT 'MAY' UNION ALL SELECT 'JUN' UNION ALL SELECT 'JUL' UNION ALL "
                                 "SELECT 'AGO' UNION ALL SELECT 'SEP' UNION ALL SELECT 'OCT' UNION ALL SELECT 'NOV' UNION ALL "
                                 "SELECT 'DIC') m WHERE x.agno = ?")
                      .arg(QString::fromLatin1(tabla)),
                  {marcas, anno});
}

struct Trazado {
    std::vector<platform::TraceEvent> eventos;
    int sentencias = 0;
};

Trazado traza(platform::Connection& cn, const std::function<void()>& trabajo)
{
    Trazado t;
    platform::setTraceObserver([&](const platform::TraceEvent& e) {
        if (e.connection == &cn)
            t.eventos.push_back(e);
    });
    trabajo();
    platform::setTraceObserver({});
    for (const auto& e : t.eventos)
        t.sentencias += e.kind == platform::TraceEvent::Kind::Statement;
    return t;
}

// As many lines of twelve cells as the report writes, through libxlsxwriter alone.
void libroDesnudo(const QString& ruta, qint64 lineas)
{
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    lxw_workbook* libro = workbook_new_opt(ruta.toUtf8().constData(), &opciones);
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    for (lxw_row_t f = 1; f <= lxw_row_t(lineas); ++f)
        for (lxw_col_t c = 0; c < 12; ++c) {
            if (c >= 4 && c <= 7)
                worksheet_write_number(hoja, f, c, 18, nullptr);
            else
                worksheet_write_string(hoja, f, c, "ROJAS SOTO ANA", nullptr);
        }
    workbook_close(libro);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        test::TestDatabase db;
        platform::Connection& cn = db.connection();
        common::loginState().AnnoActual = QStringLiteral("2026");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) "
                   "VALUES ('110', 'BASICA', '8', 1, 'EB')");
        for (int anno = 2022; anno <= 2026; ++anno)
            siembraInformes(cn, anno, kAlumnos);
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('PerEscIni', '2026-03-02', '2026')");
        cn.execute("INSERT INTO fnza_licencias (agno, desde, hasta, ci_alu, motivo, folio) "
                   "SELECT 2026, '2026-04-06', '2026-04-10', ci_alu, 'GRIPE', 1 FROM alu_x_cur WHERE agno = 2026 LIMIT 300");
        std::printf("asistencia: %lld month rows, atrasos: %lld, leaves: 300\n",
                    cn.scalar("SELECT COUNT(*) FROM asistencia").toLongLong(),
                    cn.scalar("SELECT COUNT(*) FROM atrasos").toLongLong());

        const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        attendance::AjustesInformes ajustes;
        QTemporaryDir carpeta;

        // The season's builder, its statements replayed bare in one transaction as it runs.
        {
            const Trazado t = traza(cn, [&] { attendance::ConstruyeAnno(2026, ajustes, cn); });
            std::printf("builder 2026: %d statements, %lld day rows\n", t.sentencias,
                        cn.scalar("SELECT COUNT(*) FROM asistencia_informes").toLongLong());
            bench::Repeticion r(t.eventos, {}, {{&cn, cadena}});
            comparacion.atMost("Builder of the season / its statements bare", kMetaInformes,
                               {[&] { attendance::ConstruyeAnno(2026, ajustes, cn); }, [&] { r.ejecuta(); }});
        }

        // "Generar" between March and November, on this season and on one twice as large.
        const attendance::RutasEntre rutas{carpeta.filePath("a.xlsx"), carpeta.filePath("c.xlsx")};
        const auto genera = [&] {
            if (attendance::InformeEntreFechas(QDate(2026, 3, 2), QDate(2026, 11, 30), ajustes, rutas, cn) !=
                attendance::ResultadoEntre::Hecho)
                throw std::runtime_error("Generar did not reach its workbooks");
        };
        const Trazado entre = traza(cn, genera);
        {
            bench::Repeticion r(entre.eventos, {}, {{&cn, cadena}});
            comparacion.atMost("Generar, March to November / its statements bare", kMetaInformes,
                               {genera, [&] { r.ejecuta(); }});
        }

        // "Informe 2026" to its workbook against its statements and a bare libxlsxwriter loop.
        {
            const QString ruta = carpeta.filePath("i.xlsx");
            // The report's gate is the server's current month: the rows of that month are in place.
            const QDate hoy = cn.scalar("SELECT CURDATE()").toDate();
            ajustes.annos = {hoy.year() - 2, hoy.year() - 1, hoy.year()};
            if (hoy.year() != 2026) {
                siembraInformes(cn, hoy.year(), kAlumnos);
                cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('PerEscIni', ?, ?)",
                           {QStringLiteral("%1-03-02").arg(hoy.year()), QString::number(hoy.year())});
            }
            const auto informeDelAnno = [&] {
                if (attendance::InformeInasistencias(hoy.year(), ajustes, ruta, cn) != attendance::ResultadoAnual::Hecho)
                    throw std::runtime_error("the yearly report stopped at its gate");
            };
            const Trazado t = traza(cn, informeDelAnno);
            const qint64 lineas =
                cn.scalar("SELECT COUNT(*) FROM asistencia_informes WHERE agno = ?", {hoy.year()}).toLongLong();
            std::printf("Informe %d: %d statements, about %lld lines\n", hoy.year(), t.sentencias, lineas);
            bench::Repeticion r(t.eventos, {}, {{&cn, cadena}});
            const QString desnudo = carpeta.filePath("d.xlsx");
            comparacion.atMost("Informe of the season to its workbook / statements bare and libxlsxwriter",
                               kMetaInformes, {informeDelAnno, [&] {
                                                   r.ejecuta();
                                                   libroDesnudo(desnudo, lineas);
                                               }});
        }

        // The justified absences' course load: one statement whatever the course's size.
        bool constantes = true;
        {
            const auto carga = [&](int numGra, const QString& letra) {
                return traza(cn, [&] { attendance::AlumnosDeCurso("110", numGra, letra, 2026, cn); });
            };
            const Trazado grande = carga(1, "A");
            cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu) VALUES ('9-9', 'SOLO')");
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, fec_ing_curso, activo_alu) "
                       "VALUES ('9-9', 2026, '110', 8, 'Z', '1111-11-11', '2026-03-02', 'SI')");
            const Trazado chico = carga(8, "Z");
            constantes = grande.sentencias == chico.sentencias;
            std::printf("course load: %d statements for a course of %lld students, %d for one student%s\n",
                        grande.sentencias,
                        cn.scalar("SELECT COUNT(*) FROM alu_x_cur WHERE agno = 2026 AND num_gra = 1 AND let_cur = 'A'")
                            .toLongLong(),
                        chico.sentencias, constantes ? "" : "  <-- grows with the students");
            bench::Repeticion r(grande.eventos, {}, {{&cn, cadena}});
            comparacion.atMost("Justified absences, a course's load / its statement bare", kMetaInformes,
                               {[&] { attendance::AlumnosDeCurso("110", 1, "A", 2026, cn); }, [&] { r.ejecuta(); }});
        }

        // Generar's statements on a register twice as large.
        cn.execute("INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, agno, "
                   "ASI_R, ASI_T) SELECT ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, agno, ASI_R, "
                   "ASI_T FROM asistencia WHERE agno = 2026");
        const Trazado doble = traza(cn, genera);
        const bool noCrecen = doble.sentencias == entre.sentencias;
        std::printf("Generar: %d statements, %d with twice the register rows%s\n", entre.sentencias, doble.sentencias,
                    noCrecen ? "" : "  <-- grows with the register");
        return comparacion.exitCode() == 0 && constantes && noCrecen ? 0 : 1;
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "bench_informes_asistencia: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_informes_asistencia: %s\n", e.what());
    }
    return 1;
}
