/*
 * Builds the SQL behind the teacher search and the two workshop lists, and writes or removes the
 * `tall_x_cur_prof` row that ties a workshop to a teacher. The lists are plain reads, so a
 * workshop picked from one may be out of date by the time it is used. The assignment therefore
 * looks up the catalogue and the current holder again inside its own transaction. Refusals come
 * back as a result with a message, while database errors leave as exceptions.
 */
#include "academic/workshops/talleres_profesor.h"

#include "common/patron_like.h"
#include "platform/retry.h"

namespace kalmeo::academic {

namespace {

// CONCAT gives NULL as soon as one argument is NULL, hence the IFNULL around each part. For a LEFT
// JOIN that finds no teacher the result is two blanks, not NULL, so it cannot tell whether the
// teacher exists.
const QString kNombreProfesorTaller =
        QStringLiteral("CONCAT(IFNULL(p.ape1_prof, ''), ' ', IFNULL(p.ape2_prof, ''), ' ', IFNULL(p.noms_prof, ''))");

// Reads by position: a query passed here must select code, type and name in that order.
std::vector<TallerItem> leeTalleresItem(const platform::RecordSet& rs)
{
    std::vector<TallerItem> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toInt(), rs.at(i, 1).toInt(), rs.at(i, 2).toString()});
    return r;
}

}  // namespace

std::vector<ProfesorTaller> BuscaProfesoresTaller(const QString& texto, platform::Connection& cn)
{
    // `arg` puts the name expression in both %1 places, while the typed text travels as a bound
    // value. The '!' declared as escape has to agree with the one PatronLike writes into the
    // pattern.
    const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT p.rut_prof, %1 AS nombre FROM profesores p WHERE UPPER(%1) LIKE UPPER(?) ESCAPE '!'")
                    .arg(kNombreProfesorTaller),
            {common::PatronLike(texto, common::Coincidencia::Prefijo)});
    std::vector<ProfesorTaller> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return r;
}

std::vector<TallerItem> TalleresDisponibles(const data::CursoTaller& curso, platform::Connection& cn)
{
    return leeTalleresItem(cn.query(QStringLiteral("SELECT cod_tall, tipo_tall, nom_tall FROM talleres WHERE cod_ens = ? "
                                                   "AND num_gra = ? ORDER BY nom_tall, tipo_tall, cod_tall"),
                                    {curso.codEns, curso.numGra}));
}

std::vector<TallerItem> TalleresAsignados(const QString& rutProf, const data::CursoTaller& curso, platform::Connection& cn)
{
    return leeTalleresItem(cn.query(
            QStringLiteral("SELECT t.cod_tall, t.tipo_tall, t.nom_tall FROM talleres t JOIN tall_x_cur_prof x "
                           "ON x.cod_tall = t.cod_tall AND x.tipo_tall = t.tipo_tall AND x.cod_ens = t.cod_ens "
                           "AND x.num_gra = t.num_gra WHERE x.cod_ens = ? AND x.num_gra = ? AND x.let_cur = ? "
                           "AND x.agno = ? AND x.rut_prof = ? ORDER BY t.nom_tall, t.tipo_tall, t.cod_tall"),
            {curso.codEns, curso.numGra, curso.letra, curso.agno, rutProf}));
}

ResultadoTallerProfesor AsignaTallerProfesor(const ProfesorTaller& profesor, const data::CursoTaller& curso,
                                             const TallerItem& taller, platform::Connection& cn)
{
    if (curso.letra.isEmpty())
        return {false, QStringLiteral("Debe seleccionar una letra")};
    if (profesor.rutProf.isEmpty())
        return {false, QStringLiteral("Debe seleccionar un profesor")};
    // The loser of two assignments at once runs again, and then finds the winner.
    platform::RetryBudget otraVez;
    for (;;) {
        try {
            // The Transaction is built inside the lambda, so each run starts its own. A refusal
            // returns before the commit.
            return platform::retryTransaction(cn, [&]() -> ResultadoTallerProfesor {
                platform::Transaction tx(cn);
                // The catalogue row is held, so its code or type cannot change under the new row.
                if (cn.scalar(QStringLiteral("SELECT 1 FROM talleres WHERE cod_tall = ? AND tipo_tall = ? AND cod_ens = ? "
                                             "AND num_gra = ? LOCK IN SHARE MODE"),
                              {taller.codTall, taller.tipoTall, curso.codEns, curso.numGra})
                            .isNull())
                    return {false, QStringLiteral("El taller ya no está en el catálogo de este nivel.")};
                // The LEFT JOIN keeps a holder whose `profesores` row is gone; an inner join would
                // report the workshop as free and the insert would then hit the table's key. FOR
                // UPDATE holds the row found until the transaction ends.
                const platform::RecordSet titular = cn.query(
                        QStringLiteral("SELECT x.rut_prof, %1 FROM tall_x_cur_prof x LEFT JOIN profesores p "
                                       "ON p.rut_prof = x.rut_prof WHERE x.cod_tall = ? AND x.tipo_tall = ? AND x.cod_ens = ? "
                                       "AND x.num_gra = ? AND x.let_cur = ? AND x.agno = ? FOR UPDATE")
                                .arg(kNombreProfesorTaller),
                        {taller.codTall, taller.tipoTall, curso.codEns, curso.numGra, curso.letra, curso.agno});
                if (titular.recordCount() > 0) {
                    // The holder may be the same teacher who is being assigned: a repeated
                    // assignment is refused with that teacher's own name.
                    const bool enProfesores = !cn.scalar(QStringLiteral("SELECT 1 FROM profesores WHERE rut_prof = ?"),
                                                         {titular.at(0, 0).toString()})
                                                       .isNull();
                    if (enProfesores)
                        return {false, QStringLiteral("Este taller ya a sido asignado a ") + titular.at(0, 1).toString()};
                    // Has to come before the insert, because the orphan row occupies the same
                    // workshop, course, letter and year.
                    data::EliminaTallerProfesorHuerfano(curso, taller.codTall, taller.tipoTall, cn);
                }
                data::InsertaTallerProfesor(curso, taller.codTall, taller.tipoTall, profesor.rutProf, cn);
                tx.commit();
                return {true, {}};
            });
        } catch (const platform::DbError& e) {
            // Errors other than a duplicate key are rethrown without touching the budget. The
            // budget is declared outside the loop so that all rounds share it; once it is spent,
            // the duplicate key error itself goes to the caller.
            if (!e.isDuplicateKey() || !otraVez.again(e, true))
                throw;
        }
    }
}

ResultadoTallerProfesor QuitaTallerAsignado(const QString& rutProf, const data::CursoTaller& curso,
                                            const TallerItem& taller, platform::Connection& cn)
{
    if (rutProf.isEmpty())
        return {false, {}};
    const qint64 n = data::QuitaTallerProfesor(curso, taller.codTall, taller.tipoTall, rutProf, cn);
    // No row removed means this teacher no longer held the workshop: not done, and no message
    // either.
    return {n > 0, {}};
}

}  // namespace kalmeo::academic
