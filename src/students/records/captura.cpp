/*
 * Fills the indicator grid of a course and writes back the cells the user changed. LeeCapturaCurso
 * reads the rows; GrabaCaptura takes them twice, as loaded and as they stand now, and compares the
 * two lists row by row to find what to write. Reading, locking and writing share one column table,
 * whose positions are also those of the flags and of the titles. The small lookups feed the
 * selectors that name the course.
 */
#include "students/records/captura.h"

#include "common/listas.h"
#include "common/lookups.h"
#include "data/alumnos_vigentes.h"
#include "data/matriculas.h"
#include "data/postulantes.h"
#include "platform/retry.h"

namespace kalmeo::students {

using platform::Connection;

namespace {

// Where each indicator lives, in the grid's order: the course row or the student.
struct ColumnaIndicador {
    // Joined into the query text as it stands, so it has to come from this table and not from
    // anything typed.
    const char* columna;
    // True for a column of `alu_x_cur`, false for one of `postulantes`; it decides both the alias
    // read from and the function that writes.
    bool enCurso;
};
// The position here is the index into `indicadores`, into TitulosIndicadores and into the columns
// both queries return. Moving an entry in one place alone would show or save an indicator under
// another's title.
constexpr ColumnaIndicador kColumnasCaptura[kIndicadoresCaptura] = {
    {"ind_ben_junaeb", true}, {"ind_ben_chi_sol", true}, {"ind_alu_int", true}, {"ind_gru_dif", true},
    {"indigena", false},      {"ind_rep", true},         {"ind_embarazo", false},
};

// Puts the alias of its table before each column: with "c" and "p" the list starts
// "c.ind_ben_junaeb, c.ind_ben_chi_sol" and its fifth entry is "p.indigena".
QString columnasCaptura(const QString& curso, const QString& alumno)
{
    QStringList c;
    for (const ColumnaIndicador& k : kColumnasCaptura)
        c << (k.enCurso ? curso : alumno) + QLatin1Char('.') + QString::fromLatin1(k.columna);
    return c.join(QStringLiteral(", "));
}

// Needs the alias `c` for `alu_x_cur` and three values in this order: teaching code, grade,
// letter.
const QString kCursoCaptura = QStringLiteral("c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? AND c.activo_alu = 'SI'");

}  // namespace

const std::array<QString, kIndicadoresCaptura>& TitulosIndicadores()
{
    static const std::array<QString, kIndicadoresCaptura> titulos = {
        QStringLiteral("Junaeb"),   QStringLiteral("Chile Solidario"), QStringLiteral("Integrado"),
        QStringLiteral("En grupo diferencial"), QStringLiteral("Indígena"), QStringLiteral("Repitente"),
        QStringLiteral("Embarazada")};
    return titulos;
}

QStringList TiposEnsenanzaCaptura(Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"),
                                  QStringLiteral("ORDER BY ord_ens"), {}, cn);
}

QString CodigoEnsenanzaCaptura(const QString& descripcion, Connection& cn)
{
    return common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"), QStringLiteral("des_ens = ?"),
                            {descripcion}, cn);
}

int GradoMaximoCaptura(const QString& descripcion, Connection& cn)
{
    // A description without a row, or a value that is not a number, ends as grade 0.
    return common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("num_gra_max"),
                            QStringLiteral("des_ens = ?"), {descripcion}, cn)
        .trimmed()
        .toInt();
}

QStringList LetrasCursoCaptura(const QString& codEns, int numGra, Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("cursos"), QStringLiteral("let_cur"),
                                  QStringLiteral("WHERE cod_ens = ? AND num_gra = ?"), {codEns, numGra}, cn);
}

std::vector<FilaCaptura> LeeCapturaCurso(const CursoCaptura& curso, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT p.ci_alu, CONCAT_WS(' , ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), ") +
                                 columnasCaptura(QStringLiteral("c"), QStringLiteral("p")) +
                                 QStringLiteral(" FROM alu_x_cur c JOIN postulantes p ON p.ci_alu = c.ci_alu WHERE ") +
                                 kCursoCaptura +
                                 QStringLiteral(" AND c.fec_cam = '1111-11-11' "
                                                "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu"),
                             {curso.codEns, curso.numGra, curso.letCur});
    std::vector<FilaCaptura> filas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaCaptura f;
        f.ciAlu = rs.at(i, 0).toString();
        f.nombre = rs.at(i, 1).toString();
        // The run and the name take columns 0 and 1, so indicator k is in column 2 + k. NULL,
        // blank and '2' read as false.
        for (int k = 0; k < kIndicadoresCaptura; ++k)
            f.indicadores[k] = rs.at(i, 2 + k).toString().trimmed() == QLatin1String("1");
        filas.push_back(f);
    }
    return filas;
}

ResultadoCaptura GrabaCaptura(const CursoCaptura& curso, const std::vector<FilaCaptura>& cargadas,
                              const std::vector<FilaCaptura>& actuales, Connection& cn)
{
    // The loops below pair the rows by index, so lists of different length cannot be compared. The
    // refusal comes before the database is touched.
    if (actuales.empty() || actuales.size() != cargadas.size())
        return ResultadoCaptura{ResultadoCaptura::Fin::SinAlumnos};
    // The block can run more than once, so the result and the list of changed students are created
    // inside it and a new run counts its cells from zero.
    return platform::retryTransaction(cn, [&] {
        ResultadoCaptura r;
        platform::Transaction tx(cn);
        QStringList cambiados;
        for (std::size_t i = 0; i < actuales.size(); ++i)
            if (cargadas[i].indicadores != actuales[i].indicadores)
                cambiados << actuales[i].ciAlu;
        // Checks the students with a changed row, before the first write. The message names the
        // first one missing, and returning here skips the commit.
        if (const QStringList idos = data::RunsSinAlumno(cambiados, cn, data::BloqueoAlumno::ParaEscribir); !idos.isEmpty()) {
            for (const FilaCaptura& f : actuales)
                if (f.ciAlu == idos.front()) {
                    r.fin = ResultadoCaptura::Fin::CambiadoPorOtro;
                    r.mensaje = data::MensajeRunCorregido(f.nombre);
                }
            return r;
        }
        for (std::size_t i = 0; i < actuales.size(); ++i) {
            const FilaCaptura& antes = cargadas[i];
            const FilaCaptura& ahora = actuales[i];
            if (antes.indicadores == ahora.indicadores)
                continue;
            // The stored values under lock, the student's row before the course row, as the reads go.
            const auto guardado = cn.query(QStringLiteral("SELECT ") + columnasCaptura(QStringLiteral("c"), QStringLiteral("p")) +
                                               QStringLiteral(" FROM alu_x_cur c JOIN postulantes p ON p.ci_alu = c.ci_alu "
                                                              "WHERE c.ci_alu = ? AND ") +
                                               kCursoCaptura + QStringLiteral(" LIMIT 1 FOR UPDATE"),
                                           {ahora.ciAlu, curso.codEns, curso.numGra, curso.letCur});
            // Cells are judged one by one: a change made elsewhere to an indicator this user left
            // alone neither blocks the save nor gets overwritten.
            for (int k = 0; k < kIndicadoresCaptura; ++k) {
                if (antes.indicadores[k] == ahora.indicadores[k])
                    continue;
                // The stored value must still be the loaded one. If a cell was loaded as no and
                // the user ticks it while the table already holds '1', true differs from the
                // loaded false and the save is refused, although both agree. A student without an
                // active row in the course counts as changed too.
                const bool otro = guardado.isEmpty() ||
                                  (guardado.at(0, k).toString().trimmed() == QLatin1String("1")) != antes.indicadores[k];
                if (otro) {
                    r.fin = ResultadoCaptura::Fin::CambiadoPorOtro;
                    r.mensaje = QStringLiteral("Otro usuario cambió \"%1\" de %2 (%3) mientras usted editaba; "
                                               "vuelva a elegir el curso y repita sus cambios.")
                                    .arg(TitulosIndicadores()[k], ahora.nombre, ahora.ciAlu);
                    return r;
                }
                const QString columna = QString::fromLatin1(kColumnasCaptura[k].columna);
                if (kColumnasCaptura[k].enCurso)
                    data::FijaIndicadorCurso(columna, ahora.ciAlu, curso.codEns, curso.numGra, curso.letCur,
                                             ahora.indicadores[k], cn);
                else
                    data::FijaIndicadorAlumno(columna, ahora.ciAlu, ahora.indicadores[k], cn);
                ++r.celdas;
            }
        }
        // Also reached when no cell differs; the result is then Grabado with `celdas` at 0.
        tx.commit();
        return r;
    });
}

}  // namespace kalmeo::students
