#include "data/asignaturas_curso.h"

#include <QStringList>

namespace kalmeo::data {

namespace {

// The statement as the log shows it: each marker replaced by its value, texts quoted.
QString conValores(const QString& sql, const platform::Params& valores)
{
    QString salida;
    qsizetype i = 0;
    for (const QChar c : sql) {
        if (c == QLatin1Char('?') && i < valores.size()) {
            const QVariant& v = valores[i++];
            salida += v.typeId() == QMetaType::QString
                          ? QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                                QLatin1Char('\'')
                          : v.toString();
        } else {
            salida += c;
        }
    }
    return salida;
}

qint64 ejecutaRegistrada(const QString& sql, const platform::Params& valores, platform::Connection& cn, QString* texto)
{
    if (texto)
        *texto = conValores(sql, valores);
    return cn.execute(sql, valores);
}

}  // namespace

qint64 EliminaNotasAsignatura(const AsignaturaCurso& a, platform::Connection& cn, QString* texto)
{
    return ejecutaRegistrada(QStringLiteral("DELETE FROM notas WHERE cod_ens = ? AND num_gra = ? AND letra_curso = ? "
                                            "AND cod_sec = ? AND cod_asi = ? AND agno = ?"),
                             {a.codEns, a.numGra, a.letra, a.codSec, a.codAsi, a.agno}, cn, texto);
}

qint64 EliminaPromediosAsignatura(const AsignaturaCurso& a, platform::Connection& cn, QString* texto)
{
    return ejecutaRegistrada(QStringLiteral("DELETE FROM promedios WHERE cod_ens = ? AND num_gra = ? AND letra_curso = ? "
                                            "AND cod_sec = ? AND cod_asi = ? AND agno = ?"),
                             {a.codEns, a.numGra, a.letra, a.codSec, a.codAsi, a.agno}, cn, texto);
}

qint64 EliminaProfesorAsignatura(const AsignaturaCurso& a, platform::Connection& cn, QString* texto)
{
    return ejecutaRegistrada(QStringLiteral("DELETE FROM asi_x_cur_prof WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? "
                                            "AND cod_sec = ? AND cod_asi = ? AND agno = ?"),
                             {a.codEns, a.numGra, a.letra, a.codSec, a.codAsi, a.agno}, cn, texto);
}

qint64 MarcaCursoValidado(const QString& codEns, int numGra, const QString& letra, int agno, platform::Connection& cn,
                          QString* texto)
{
    return ejecutaRegistrada(QStringLiteral("UPDATE cursos SET valida = 'SI' WHERE cod_ens = ? AND num_gra = ? "
                                            "AND let_cur = ? AND agno = ?"),
                             {codEns, numGra, letra, agno}, cn, texto);
}

}  // namespace kalmeo::data
