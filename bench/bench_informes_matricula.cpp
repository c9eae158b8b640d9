// The enrolment reports on a seeded campus (1,500 students, eight years of enrolments, courses and
// guardians, 30,000 fee details and 11,000 receipts a year, a 100,000-row student audit log), each
// against bare ODBC doing the same, timed in interleaved rounds, aim at most 1.5 each:
//   the "Antiguos"/"Todos" build of the enrolment report / its statements replayed bare
//   the enrolled roll of a year (~30,000 rows) into the grid and the workbook / its statement
//   replayed bare and the same cells written straight through libxlsxwriter
//   the students enrolled by date over a year / its statement replayed bare
//   the lost students / its statement replayed bare; and one statement, whatever the candidates
// Each replayed comparison prints its statement count. Exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/database.h"
#include "platform/ui/grid.h"
#include "students/enrolment/alumnos_perdidos.h"
#include "students/enrolment/informe_matriculas.h"
#include "students/enrolment/matriculados_por_fecha.h"
#include "students/enrolment/nomina_matriculados.h"
#include "students/enrolment/ui/form_nomina_matriculados.h"
#include "support/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using platform::Connection;

constexpr int kAnnoInforme = 2026;
constexpr int kAnnosInforme = 8;
constexpr int kAlumnosInforme = 1500;
constexpr int kBoletasAnnoInforme = 11000;
constexpr int kBitacoraInforme = 100000;

void siembraCampusInforme(Connection& cn)
{
    const QString todos = QStringLiteral("seq_0_to_%1 s").arg(kAlumnosInforme - 1);
    const QString ci = QStringLiteral("CONCAT(10000000 + s.seq, '-0')");
    const QString apo = QStringLiteral("CONCAT(40000000 + s.seq DIV 2, '-5')");
    const int primero = kAnnoInforme - kAnnosInforme + 1;
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, des_ens_abrev, num_gra_max, ord_ens, cod_des) VALUES "
               "('110', 'BASICA', 'BAS', '8', 2, 'B'), ('310', 'MEDIA', 'MED', '4', 3, 'M')");
    cn.execute("INSERT IGNORE INTO meses (num_mes, mes) VALUES (1, 'ENERO'), (2, 'FEBRERO'), (3, 'MARZO'), (4, 'ABRIL'), "
               "(5, 'MAYO'), (6, 'JUNIO'), (7, 'JULIO'), (8, 'AGOSTO'), (9, 'SEPTIEMBRE'), (10, 'OCTUBRE'), "
               "(11, 'NOVIEMBRE'), (12, 'DICIEMBRE')");
    cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, email_alu) "
                              "SELECT %1, CONCAT('APELLIDO', s.seq MOD 300), 'MATERNO', 'NOMBRE', 'alumno@correo.cl' FROM %2")
                   .arg(ci, todos));
    cn.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, fon_c_apo, cel_apo, email) "
                              "SELECT DISTINCT %1, 'APODERADO', 'APELLIDO', 'MATERNO', '5551234', '99999999', "
                              "'apoderado@correo.cl' FROM %2")
                   .arg(apo, todos));
    cn.execute(QStringLiteral("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado, monto_cheque) "
                              "SELECT %1, 1, 80000 FROM %2 WHERE s.seq MOD 50 = 0")
                   .arg(apo, todos));
    const QString ens = QStringLiteral("IF(s.seq < 1200, '110', '310')");
    const QString gra = QStringLiteral("IF(s.seq < 1200, 1 + s.seq MOD 8, 1 + s.seq MOD 4)");
    for (int anno = primero; anno <= kAnnoInforme; ++anno) {
        const QString a = QString::number(anno);
        cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, "
                                  "confirmado, fec_mat, fec_mat_r, fec_retiro, usuario_ingreso, ind_cup, ind_beca) "
                                  "SELECT %1, %2, s.seq + 1, %3, %4, 'SI', 'SI', MAKEDATE(%2 - 1, 280) + INTERVAL "
                                  "s.seq MOD 120 DAY, MAKEDATE(%2 - 1, 280) + INTERVAL s.seq MOD 120 DAY, '1111-11-11', "
                                  "'SECRE', '1', IF(s.seq MOD 9 = 0, '1', '0') FROM %5")
                       .arg(ci, a, ens, gra, todos));
        // A tenth of last year's students have no course this year: the lost ones.
        cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                                  "SELECT %1, %2, %3, %4, CHAR(65 + s.seq MOD 3), 'SI', '1111-11-11' FROM %5 "
                                  "WHERE %2 < %6 OR s.seq MOD 10 <> 0")
                       .arg(ci, a, ens, gra, todos)
                       .arg(kAnnoInforme));
        cn.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) SELECT %1, %2, %3, 'Padre' "
                                  "FROM %4")
                       .arg(ci, apo, a, todos));
        cn.execute(QStringLiteral("INSERT INTO fnza_cheques_recibidos (run_apo, run_titular, agno, estado_chq, chq_fecha, "
                                  "cta_cte, chq_serie, chq_numero) SELECT %1, %1, %2, 'cart', '%2-04-05', '1', "
                                  "'A', CONCAT(%2, s.seq) FROM %3 WHERE s.seq MOD 2 = 0")
                       .arg(apo, a, todos));
        cn.execute(QStringLiteral("INSERT INTO promedios (ci_alu, agno, cod_sec, cod_asi, nf) SELECT %1, %2, '01', 1, "
                                  "4.0 + (s.seq MOD 30) / 10 FROM %3")
                       .arg(ci, a, todos));
        // Twenty details a student: the enrolment fee in February, a monthly and a second fee.
        cn.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, fech_venc, "
                                  "monto_total, monto_tot_cuota, monto_abono, estado_dtll) "
                                  "SELECT %1, 'QRB001', IF(k.seq = 0, 'ct00', IF(k.seq MOD 2, 'esco', 'mat')), "
                                  "IF(k.seq = 0, 2, 1 + k.seq DIV 2), %2, MAKEDATE(%2, 1) + INTERVAL IF(k.seq = 0, 1, "
                                  "k.seq DIV 2) MONTH + INTERVAL 9 DAY, 50000, 50000, IF(s.seq MOD 7 = 0, 20000, 50000), "
                                  "'pgdo' FROM %3 JOIN seq_0_to_19 k")
                       .arg(ci, a, todos));
    }
    // 11,000 receipts a year: the first 1,500 pay each student's enrolment fee, the rest a month.
    const int boletas = kBoletasAnnoInforme * kAnnosInforme;
    cn.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, "
                              "fecha_blta, monto_blta, estado_blta) SELECT r.seq + 1, r.seq + 1, 'QRB001', "
                              "CONCAT(40000000 + (r.seq MOD %1) MOD %2 DIV 2, '-5'), "
                              "CONCAT(10000000 + (r.seq MOD %1) MOD %2, '-0'), "
                              "MAKEDATE(%3 + r.seq DIV %1, 1) + INTERVAL (r.seq MOD %1) MOD 300 DAY, 50000, 'aprb' "
                              "FROM seq_0_to_%4 r")
                   .arg(kBoletasAnnoInforme)
                   .arg(kAlumnosInforme)
                   .arg(primero)
                   .arg(boletas - 1));
    cn.execute(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, fech_pago, monto_pago, "
                              "cod_concepto, fech_venc_cptos, estado_pago) SELECT b.folio_blta, d.folio_dtll, b.fecha_blta, "
                              "50000, d.concepto, d.fech_venc, 'aprb' FROM fnza_boletas b STRAIGHT_JOIN fnza_detalle_mensualidad d "
                              "ON d.run_alu = b.run_alu AND d.agno = YEAR(b.fecha_blta) "
                              "AND d.concepto = IF((b.folio_blta - 1) MOD %1 < %2, 'ct00', 'esco') "
                              "AND d.mes = IF((b.folio_blta - 1) MOD %1 < %2, 2, 1 + ((b.folio_blta - 1) MOD %1) DIV %2)")
                   .arg(kBoletasAnnoInforme)
                   .arg(kAlumnosInforme));
    cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) SELECT folio_mvto, folio_dtll, folio_mvto "
               "FROM fnza_movimientos_mensualidad");
    // The audit log: each enrolment recorded on its day, the rest other actions over the years.
    cn.execute("INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
               "accion_realizada) SELECT 'secre', 'SECRETARIA', '10.20.30.4', 'PC-01', m.fec_mat_r, '10:00:00', m.ci_alu, "
               "CONCAT('Alumno matriculado para el año ', m.anno_mat) FROM matriculas m");
    const qint64 hechas = cn.scalar("SELECT COUNT(*) FROM hist_vitacora_alumno").toLongLong();
    cn.execute(QStringLiteral("INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
                              "accion_realizada) SELECT 'secre', 'SECRETARIA', '10.20.30.4', 'PC-01', "
                              "MAKEDATE(%1, 1) + INTERVAL s.seq MOD (365 * %2) DAY, '11:00:00', "
                              "CONCAT(10000000 + s.seq MOD %3, '-0'), 'Modifica datos del alumno' FROM seq_1_to_%4 s")
                   .arg(primero)
                   .arg(kAnnosInforme)
                   .arg(kAlumnosInforme)
                   .arg(kBitacoraInforme - hechas));
    cn.execute("ANALYZE TABLE postulantes, matriculas, alu_x_cur, apo_x_alu, fnza_detalle_mensualidad, fnza_boletas, "
               "fnza_movimientos_mensualidad, fnza_dtll_mvto, hist_vitacora_alumno, promedios, fnza_cheques_recibidos");
}

// The roll's cells as the bare side writes them: a workbook of the same rows through libxlsxwriter,
// held whole in memory as the program's workbook is.
void escribeNominaDesnuda(const QString& ruta, const std::vector<std::vector<std::string>>& filas)
{
    lxw_workbook* libro = workbook_new(ruta.toUtf8().constData());
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    for (size_t f = 0; f < filas.size(); ++f)
        for (size_t c = 0; c < filas[f].size(); ++c)
            if (c == 5)
                worksheet_write_number(hoja, static_cast<lxw_row_t>(f + 1), static_cast<lxw_col_t>(c),
                                       std::atof(filas[f][c].c_str()), nullptr);
            else
                worksheet_write_string(hoja, static_cast<lxw_row_t>(f + 1), static_cast<lxw_col_t>(c),
                                       filas[f][c].c_str(), nullptr);
    if (workbook_close(libro) != LXW_NO_ERROR)
        throw std::runtime_error("bare libxlsxwriter write failed");
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/informes-matricula-bench-XXXXXX"));
        auto& login = common::loginState();
        login.AnnoActual = QString::number(kAnnoInforme);
        login.UsuarioActual = QStringLiteral("SECRE");
        login.CargoUsuario = QStringLiteral("#ADM#");

        test::TestDatabase campus;
        std::printf("Seeding a campus of %d students over %d years...\n", kAlumnosInforme, kAnnosInforme);
        std::fflush(stdout);
        siembraCampusInforme(campus.connection());
        auto programa = campus.openAnother();
        Connection& cn = *programa;
        const std::string cadena = test::mariadbConnectionString(campus.account(), campus.name()).toStdString();
        std::printf("Campus: %s fee details, %s receipts, %s audit rows\n",
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM fnza_boletas").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM hist_vitacora_alumno").toString()));
        bool ok = true;

        students::SeleccionInformeMatriculas todos;
        todos.agno = kAnnoInforme;
        todos.grupo = QStringLiteral("Antiguos");
        todos.estado = QStringLiteral("Todos");
        todos.mesServidor = 4;
        bench::comparaConSusSentencias(comparacion, "The \"Antiguos\"/\"Todos\" build / its statements in bare ODBC", 1.5,
                                       cn, cadena, [&] {
                                           students::CreaTablaInformeMatrProxAgno(todos, cn);
                                           if (cn.scalar("SELECT COUNT(*) FROM tmp_reporte_matriculas").toInt() == 0)
                                               throw std::runtime_error("the report's table is empty");
                                       });

        // The roll of the year into the window's grid and its workbook.
        const std::string nombreNomina = "The roll of a year into the grid and the workbook / bare fetch and libxlsxwriter";
        if (comparacion.wanted(nombreNomina)) {
            common::ConexionBD = programa;
            students::Form_nomina_matriculados ventana;
            const int indice = ventana.cb_agno->findText(QString::number(kAnnoInforme));
            if (indice < 0)
                throw std::runtime_error("the roll does not offer the year");
            ventana.cb_agno->setCurrentIndex(indice);
            const QString ruta = carpeta.filePath(QStringLiteral("nomina.xlsx"));
            const auto nomina = [&] {
                ventana.Listar_Click();
                ventana.Exportar_Click(ruta);
            };
            nomina();
            std::printf("The roll of %d: %d rows\n", kAnnoInforme, ventana.MSFlexGrid1->rows() - 1);
            if (ventana.MSFlexGrid1->rows() < 25000)
                throw std::runtime_error("the roll came short");
            const auto eventos = bench::trazaDe([&] { ventana.Listar_Click(); }, {&cn});
            std::printf("The roll: %d statements\n", bench::sentenciasDe(eventos));
            bench::Repeticion lectura(eventos, {}, {{&cn, cadena}});
            // The cells the bare side writes: the roll's rows, read once beforehand.
            QString sql;
            for (const auto& e : eventos)
                if (e.kind == platform::TraceEvent::Kind::Statement)
                    sql = e.sql;
            bench::BareOdbc lector(cadena);
            const std::vector<std::vector<std::string>> celdas =
                bench::bareRows(lector.dbc(), sql.replace(QLatin1Char('?'), QString::number(kAnnoInforme)).toStdString());
            const QString desnuda = carpeta.filePath(QStringLiteral("desnuda.xlsx"));
            comparacion.atMost(nombreNomina, 1.5,
                               {nomina, [&] {
                                    lectura.ejecuta();
                                    escribeNominaDesnuda(desnuda, celdas);
                                }});
            common::ConexionBD.reset();
        }

        bench::comparaConSusSentencias(comparacion, "Students enrolled by date over a year / its statements in bare ODBC",
                                       1.5, cn, cadena, [&] {
                                           const platform::RecordSet rs = students::MatriculadosPorFecha(
                                               QDate(kAnnoInforme - 1, 1, 1), QDate(kAnnoInforme - 1, 12, 31), cn);
                                           if (rs.recordCount() < 1000)
                                               throw std::runtime_error("the enrolments by date came short");
                                       });

        const auto perdidos = [&] {
            const students::BusquedaPerdidos b = students::BuscaAlumnosPerdidos(kAnnoInforme, cn);
            if (b.perdidos.size() != kAlumnosInforme / 10)
                throw std::runtime_error("the lost students are not the tenth left without a course");
        };
        ok &= bench::withinAim("Statements of the lost students' search",
                               bench::sentenciasDe(bench::trazaDe(perdidos, {&cn})), 1);
        bench::comparaConSusSentencias(comparacion, "The lost students / its statement in bare ODBC", 1.5, cn, cadena,
                                       perdidos);
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_informes_matricula: %s\n", e.what());
        return 2;
    }
}
