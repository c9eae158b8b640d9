/*
 * Turns a table's descriptor into SQL text and runs four statements on the caller's connection:
 * lock, delete, update, copy. Their order matters: the delete frees the keys that the update
 * brings into the new course, and the copy comes last so that it finds the moved rows there and
 * fills just the keys still lacking.
 */
#include "data/filas_de_curso.h"

#include <QStringList>

namespace kalmeo::data {

// Both courses share `codEns` and must differ in grade or letter, since the delete would otherwise
// pair each row with itself.
qint64 MueveFilasDeCurso(const TablaDeCurso& t, const QString& ciAlu, int agno, const QString& codEns, int numGra,
                         const QString& letra, int numGraNuevo, const QString& letraNueva, platform::Connection& cn)
{
    const QString tabla = QString::fromLatin1(t.tabla);
    const QString letraCol = QString::fromLatin1(t.letra);
    QStringList clave{QStringLiteral("d.ci_alu = o.ci_alu"), QStringLiteral("d.agno = o.agno")};
    QStringList copiadas;
    for (const QString& c : QString::fromLatin1(t.clave).split(u',', Qt::SkipEmptyParts))
        clave << QStringLiteral("d.%1 <=> o.%1").arg(c.trimmed());
    // Same order as `columnas`, which the copy also uses as its insert list.
    for (const QString& c : QString::fromLatin1(t.columnas).split(u',', Qt::SkipEmptyParts))
        copiadas << QStringLiteral("o.") + c.trimmed();
    const QString mismaClave = clave.join(QStringLiteral(" AND "));
    // Each use adds three marks: teaching code, grade, letter. The copy thus binds 3 + 2 + 3 × 3 =
    // 14 values.
    const auto enCurso = [&](const char* alias) {
        return QStringLiteral("%1.cod_ens = ? AND %1.num_gra = ? AND %1.%2 = ?").arg(QLatin1String(alias), letraCol);
    };

    // The result is unused; the locks last as long as the caller's transaction.
    cn.query(QStringLiteral("SELECT id FROM %1 WHERE ci_alu = ? AND agno = ? ORDER BY id FOR UPDATE").arg(tabla),
             {ciAlu, agno});
    cn.execute(QStringLiteral("DELETE d FROM %1 d JOIN %1 o ON %2 WHERE d.ci_alu = ? AND d.agno = ? AND %3 AND %4")
                   .arg(tabla, mismaClave, enCurso("d"), enCurso("o")),
               {ciAlu, agno, codEns, numGraNuevo, letraNueva, codEns, numGra, letra});
    const qint64 movidas =
        cn.execute(QStringLiteral("UPDATE %1 SET num_gra = ?, %2 = ? WHERE ci_alu = ? AND agno = ? AND cod_ens = ? "
                                  "AND num_gra = ? AND %2 = ?")
                       .arg(tabla, letraCol),
                   {numGraNuevo, letraNueva, ciAlu, agno, codEns, numGra, letra});
    // The rows of earlier courses: the new course gets the latest of each key it lacks.
    cn.execute(QStringLiteral("INSERT INTO %1 (cod_ens, num_gra, %2, %3) SELECT ?, ?, ?, %4 FROM %1 o "
                              "WHERE o.ci_alu = ? AND o.agno = ? AND NOT (%5) "
                              "AND o.id = (SELECT MAX(d.id) FROM %1 d WHERE %6 AND NOT (%7)) "
                              "AND NOT EXISTS (SELECT 1 FROM %1 d WHERE %6 AND %7) ORDER BY o.id")
                   .arg(tabla, letraCol, QString::fromLatin1(t.columnas), copiadas.join(QStringLiteral(", ")),
                        enCurso("o"), mismaClave, enCurso("d")),
               {codEns, numGraNuevo, letraNueva, ciAlu, agno, codEns, numGraNuevo, letraNueva, codEns, numGraNuevo,
                letraNueva, codEns, numGraNuevo, letraNueva});
    // Rows deleted or copied are not counted.
    return movidas;
}

}  // namespace kalmeo::data
