#include "data/asignaturas_curso.h"

#include "data/columnas.h"

namespace kalmeo::data {

qint64 EliminaProfesorAsignatura(const AsignaturaCurso& a, platform::Connection& cn, QString* texto)
{
    return EjecutaRegistrando(QStringLiteral("DELETE FROM asi_x_cur_prof WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? "
                                             "AND cod_sec = ? AND cod_asi = ? AND agno = ?"),
                              {a.codEns, a.numGra, a.letra, a.codSec, a.codAsi, a.agno}, cn, texto);
}

qint64 MarcaCursoValidado(const QString& codEns, int numGra, const QString& letra, int agno, platform::Connection& cn,
                          QString* texto)
{
    return EjecutaRegistrando(QStringLiteral("UPDATE cursos SET valida = 'SI' WHERE cod_ens = ? AND num_gra = ? "
                                             "AND let_cur = ? AND agno = ?"),
                              {codEns, numGra, letra, agno}, cn, texto);
}

}  // namespace kalmeo::data
