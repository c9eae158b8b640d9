/*
 * Sends the statements that keep the teacher of each course subject and that teacher's situation
 * in step. The situation follows from the assignments: InsertaSituacionesFaltantes and
 * EliminaSituacionSinCurso read asi_x_cur_prof, so they have to run after the assignment has been
 * inserted or removed. Nothing is held between calls, and nothing is begun or committed here, so
 * the caller puts the related calls in one transaction.
 */
#include "data/asignaturas_curso.h"

#include "data/columnas.h"

namespace kalmeo::data {

// The WHERE names no teacher, so the subject is cleared whoever holds it; 0 means it had none.
// QuitaProfesorAsignatura is the one that checks the teacher.
qint64 EliminaProfesorAsignatura(const AsignaturaCurso& a, platform::Connection& cn, QString* texto)
{
    return EjecutaRegistrando(QStringLiteral("DELETE FROM asi_x_cur_prof WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? "
                                             "AND cod_sec = ? AND cod_asi = ? AND agno = ?"),
                              {a.codEns, a.numGra, a.letra, a.codSec, a.codAsi, a.agno}, cn, texto);
}

// A plain INSERT on purpose of the key: a clash reaches the caller as an error. To change the
// teacher, delete the old row first.
void InsertaProfesorAsignatura(const AsignaturaCurso& a, const QString& rutProf, platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO asi_x_cur_prof (cod_sec, cod_asi, rut_prof, cod_ens, num_gra, let_cur, agno) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {a.codSec, a.codAsi, rutProf, a.codEns, a.numGra, a.letra, a.agno});
}

// Returns 0 both when the subject has no teacher and when another teacher has it.
qint64 QuitaProfesorAsignatura(const AsignaturaCurso& a, const QString& rutProf, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM asi_x_cur_prof WHERE cod_sec = ? AND cod_asi = ? AND rut_prof = ? "
                                     "AND cod_ens = ? AND num_gra = ? AND let_cur = ? AND agno = ?"),
                      {a.codSec, a.codAsi, rutProf, a.codEns, a.numGra, a.letra, a.agno});
}

// The key has no letter, so a teacher given the same subject in letters A and B gets one row; the
// second call changes nothing, even if the code is no longer 'TIT'.
void InsertaSituacionSiFalta(const SituacionAsignatura& s, platform::Connection& cn)
{
    // The duplicate leaves the stored situation alone: the key says the row is there.
    cn.execute(QStringLiteral("INSERT INTO sitprof_x_asi (rut_prof, cod_sec, cod_asi, cod_ens, num_gra, COD_SIT_PROF, agno) "
                              "VALUES (?, ?, ?, ?, ?, 'TIT', ?) ON DUPLICATE KEY UPDATE COD_SIT_PROF = COD_SIT_PROF"),
               {s.rutProf, s.codSec, s.codAsi, s.codEns, s.numGra, s.agno});
}

// Call it after QuitaProfesorAsignatura, or the assignment being removed still counts. With
// letters A and B, removing A leaves B's row and deletes nothing here; removing B then lets the
// situation go.
qint64 EliminaSituacionSinCurso(const SituacionAsignatura& s, platform::Connection& cn)
{
    // The six key values are bound twice, first for the row to delete and then for the subquery.
    return cn.execute(QStringLiteral("DELETE FROM sitprof_x_asi WHERE rut_prof = ? AND cod_sec = ? AND cod_asi = ? "
                                     "AND cod_ens = ? AND num_gra = ? AND agno = ? AND NOT EXISTS (SELECT 1 FROM "
                                     "asi_x_cur_prof a WHERE a.rut_prof = ? AND a.cod_sec = ? AND a.cod_asi = ? "
                                     "AND a.cod_ens = ? AND a.num_gra = ? AND a.agno = ?)"),
                      {s.rutProf, s.codSec, s.codAsi, s.codEns, s.numGra, s.agno,
                       s.rutProf, s.codSec, s.codAsi, s.codEns, s.numGra, s.agno});
}

// DISTINCT folds the letters of a grade into one row per subject. NOT EXISTS skips the situations
// already there, and the duplicate clause keeps the stored code if one still collides.
qint64 InsertaSituacionesFaltantes(const QString& rutProf, int numGra, int agno, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("INSERT INTO sitprof_x_asi (rut_prof, cod_sec, cod_asi, cod_ens, num_gra, COD_SIT_PROF, agno) "
                                     "SELECT DISTINCT a.rut_prof, a.cod_sec, a.cod_asi, a.cod_ens, a.num_gra, 'TIT', a.agno "
                                     "FROM asi_x_cur_prof a WHERE a.rut_prof = ? AND a.num_gra = ? AND a.agno = ? "
                                     "AND NOT EXISTS (SELECT 1 FROM sitprof_x_asi s WHERE s.rut_prof = a.rut_prof "
                                     "AND s.cod_sec = a.cod_sec AND s.cod_asi = a.cod_asi AND s.cod_ens = a.cod_ens "
                                     "AND s.num_gra = a.num_gra AND s.agno = a.agno) "
                                     "ON DUPLICATE KEY UPDATE COD_SIT_PROF = sitprof_x_asi.COD_SIT_PROF"),
                      {rutProf, numGra, agno});
}

// Changes an existing row and does not create one: 0 means the teacher has no situation for that
// key.
qint64 ActualizaSituacion(const SituacionAsignatura& s, const QString& codSitProf, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE sitprof_x_asi SET COD_SIT_PROF = ? WHERE rut_prof = ? AND cod_sec = ? "
                                     "AND cod_asi = ? AND cod_ens = ? AND num_gra = ? AND agno = ?"),
                      {codSitProf, s.rutProf, s.codSec, s.codAsi, s.codEns, s.numGra, s.agno});
}

qint64 MarcaCursoValidado(const QString& codEns, int numGra, const QString& letra, int agno, platform::Connection& cn,
                          QString* texto)
{
    return EjecutaRegistrando(QStringLiteral("UPDATE cursos SET valida = 'SI' WHERE cod_ens = ? AND num_gra = ? "
                                             "AND let_cur = ? AND agno = ?"),
                              {codEns, numGra, letra, agno}, cn, texto);
}

}  // namespace kalmeo::data
