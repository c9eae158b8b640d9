/*
 * Builds the writes of the workshop and elective tables as parameterised SQL with positional
 * markers, so the order in which values are appended has to follow the order of the markers in the
 * text. The tick functions take a whole list in one statement, with marcadoresTaller writing a
 * group of markers per tick. Grades and averages go in batches: a caller lays out rows with
 * ValoresNotaTaller or ValoresPromedioTaller and hands them to the matching Guarda function, which
 * passes them to escribeFilas. MueveTalleresAlumno treats four tables alike, driven by a small
 * description of each. Nothing here commits, so the outcome rests with the caller's transaction.
 */
#include "data/talleres.h"

#include <iterator>

namespace kalmeo::data {

namespace {

// "(?, ?), (?, ?)…" for `filas` rows of `columnas` markers.
QString marcadoresTaller(qsizetype filas, int columnas)
{
    // The first marker is already in the text, hence the loop from 1: 2 rows of 3 columns give
    // "(?, ?, ?), (?, ?, ?)". With 0 rows the result is empty, which is no valid VALUES or IN
    // list, so the callers return before asking for it.
    QString fila = QStringLiteral("(?");
    for (int i = 1; i < columnas; ++i)
        fila += QStringLiteral(", ?");
    fila += u')';
    QStringList todas;
    todas.reserve(filas);
    for (qsizetype i = 0; i < filas; ++i)
        todas << fila;
    return todas.join(QStringLiteral(", "));
}

}  // namespace

void InsertaTaller(const ClaveTaller& t, const QString& nomTall, platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO talleres (cod_tall, cod_ens, num_gra, tipo_tall, nom_tall) VALUES (?, ?, ?, ?, ?)"),
               {t.codTall, t.codEns, t.numGra, t.tipoTall, nomTall});
}

// Changes the code, the type and the name; the teaching code and the grade serve to find the row
// and stay as they are. 0 means that no workshop has the previous key.
qint64 ActualizaTaller(const ClaveTaller& anterior, int codTall, int tipoTall, const QString& nomTall,
                       platform::Connection& cn)
{
    // Code and type are bound twice: the new ones for SET first, the previous ones for WHERE last.
    return cn.execute(QStringLiteral("UPDATE talleres SET cod_tall = ?, tipo_tall = ?, nom_tall = ? WHERE cod_tall = ? "
                                     "AND cod_ens = ? AND num_gra = ? AND tipo_tall = ?"),
                      {codTall, tipoTall, nomTall, anterior.codTall, anterior.codEns, anterior.numGra, anterior.tipoTall});
}

qint64 EliminaTaller(const ClaveTaller& t, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM talleres WHERE cod_tall = ? AND cod_ens = ? AND num_gra = ? AND tipo_tall = ?"),
                      {t.codTall, t.codEns, t.numGra, t.tipoTall});
}

void InsertaTallerProfesor(const CursoTaller& c, int codTall, int tipoTall, const QString& rutProf,
                           platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO tall_x_cur_prof (cod_tall, tipo_tall, cod_ens, num_gra, let_cur, agno, rut_prof) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {codTall, tipoTall, c.codEns, c.numGra, c.letra, c.agno, rutProf});
}

// The teacher is part of the condition, so if the course's workshop has meanwhile passed to
// someone else, that row stays and the result is 0.
qint64 QuitaTallerProfesor(const CursoTaller& c, int codTall, int tipoTall, const QString& rutProf,
                           platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM tall_x_cur_prof WHERE cod_tall = ? AND tipo_tall = ? AND cod_ens = ? "
                                     "AND num_gra = ? AND let_cur = ? AND agno = ? AND rut_prof = ?"),
                      {codTall, tipoTall, c.codEns, c.numGra, c.letra, c.agno, rutProf});
}

// The check against `profesores` is part of the DELETE itself: a teacher who is registered there
// keeps the row, and no separate look can go stale before the delete.
qint64 EliminaTallerProfesorHuerfano(const CursoTaller& c, int codTall, int tipoTall, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM tall_x_cur_prof WHERE cod_tall = ? AND tipo_tall = ? AND cod_ens = ? "
                                     "AND num_gra = ? AND let_cur = ? AND agno = ? AND NOT EXISTS (SELECT 1 FROM "
                                     "profesores p WHERE p.rut_prof = tall_x_cur_prof.rut_prof)"),
                      {codTall, tipoTall, c.codEns, c.numGra, c.letra, c.agno});
}

// A plain INSERT: the seven columns are the table's primary key, so one tick that is already
// stored fails the whole statement. `codSec` is not used for workshops.
qint64 InsertaAlumnosTaller(const CursoTaller& c, int tipoTall, const std::vector<MarcaAlumno>& marcas,
                            platform::Connection& cn)
{
    if (marcas.empty())
        return 0;
    // A course's ticks are at most a few thousand values: one statement in the caller's transaction.
    platform::Params valores;
    // Seven values per tick in the order of the column list below; 30 ticks bind 210 values.
    for (const MarcaAlumno& m : marcas)
        valores << m.ciAlu << m.codigo << c.codEns << c.numGra << c.letra << c.agno << tipoTall;
    return cn.execute(QStringLiteral("INSERT INTO alumnos_talleres (ci_alu, cod_tall, cod_ens, numgra, let_cur, agno, tipo_tall) "
                                     "VALUES %1")
                              .arg(marcadoresTaller(qsizetype(marcas.size()), 7)),
                      valores);
}

qint64 EliminaAlumnosTaller(const CursoTaller& c, int tipoTall, const std::vector<MarcaAlumno>& marcas,
                            platform::Connection& cn)
{
    if (marcas.empty())
        return 0;
    // The course and the type come once, ahead of the pairs, because their markers stand before
    // the IN list: 3 ticks bind 5 + 6 = 11 values. A pair that is not stored matches nothing, so
    // the result can be lower than the number of ticks.
    platform::Params valores{c.codEns, c.numGra, c.letra, c.agno, tipoTall};
    for (const MarcaAlumno& m : marcas)
        valores << m.ciAlu << m.codigo;
    return cn.execute(QStringLiteral("DELETE FROM alumnos_talleres WHERE cod_ens = ? AND numgra = ? AND let_cur = ? "
                                     "AND agno = ? AND tipo_tall = ? AND (ci_alu, cod_tall) IN (%1)")
                              .arg(marcadoresTaller(qsizetype(marcas.size()), 2)),
                      valores);
}

qint64 InsertaElectivas(const CursoTaller& c, const std::vector<MarcaAlumno>& marcas, platform::Connection& cn)
{
    if (marcas.empty())
        return 0;
    platform::Params valores;
    // Here the sector code goes in before the subject code and the year comes last, unlike the
    // workshop ticks.
    for (const MarcaAlumno& m : marcas)
        valores << m.ciAlu << c.codEns << c.numGra << c.letra << m.codSec << m.codigo << c.agno;
    return cn.execute(QStringLiteral("INSERT INTO asignaturas_electivas (ci_alu, cod_ens, num_gra, let_cur, cod_sec, cod_asi, agno) "
                                     "VALUES %1")
                              .arg(marcadoresTaller(qsizetype(marcas.size()), 7)),
                      valores);
}

qint64 EliminaElectivas(const CursoTaller& c, const std::vector<MarcaAlumno>& marcas, platform::Connection& cn)
{
    if (marcas.empty())
        return 0;
    platform::Params valores{c.codEns, c.numGra, c.letra, c.agno};
    // A subject is told apart by sector and code together, so the match is on triples; the same
    // subject code under another sector is left alone.
    for (const MarcaAlumno& m : marcas)
        valores << m.ciAlu << m.codSec << m.codigo;
    return cn.execute(QStringLiteral("DELETE FROM asignaturas_electivas WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? "
                                     "AND agno = ? AND (ci_alu, cod_sec, cod_asi) IN (%1)")
                              .arg(marcadoresTaller(qsizetype(marcas.size()), 3)),
                      valores);
}

// A row goes when both conditions hold: no active place in this course and year, and a student not
// listed. With rows of A, B and C, only A listed and C active in the course, just B's rows are
// deleted.
qint64 EliminaElectivasNoListadas(const CursoTaller& c, const QStringList& listados, platform::Connection& cn)
{
    platform::Params valores{c.codEns, c.numGra, c.letra, c.agno};
    QString sql = QStringLiteral(
        "DELETE FROM asignaturas_electivas WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? AND agno = ? "
        "AND NOT EXISTS (SELECT 1 FROM alu_x_cur a WHERE a.ci_alu = asignaturas_electivas.ci_alu "
        "AND a.agno = asignaturas_electivas.agno AND a.cod_ens = asignaturas_electivas.cod_ens "
        "AND a.num_gra = asignaturas_electivas.num_gra AND a.let_cur = asignaturas_electivas.let_cur "
        "AND a.activo_alu = 'SI')");
    // "NOT IN ()" is not valid SQL, so an empty list leaves the condition out and the active place
    // alone decides. Three listed students give "?,?,?", their values following the four of the
    // course.
    if (!listados.isEmpty()) {
        sql += QStringLiteral(" AND ci_alu NOT IN (%1)").arg(QStringList(listados.size(), QStringLiteral("?")).join(u','));
        for (const QString& r : listados)
            valores << r;
    }
    return cn.execute(sql, valores);
}

namespace {

// `insert` ends at its column list, without VALUES; each row must carry as many values as that
// list has columns, in the same order.
qint64 escribeFilas(const QString& insert, const QString& alDuplicar, const std::vector<platform::Params>& filas,
                    platform::Connection& cn)
{
    if (filas.empty())
        return 0;
    platform::BatchInsert lote(cn, insert, alDuplicar, platform::BatchInsert::OwnTransaction::ForSeveralStatements);
    for (const platform::Params& f : filas)
        lote.add(f);
    return lote.finish();
}

}  // namespace

qint64 GuardaNotasTaller(const std::vector<platform::Params>& filas, platform::Connection& cn)
{
    return escribeFilas(QStringLiteral("INSERT INTO notas_talleres (cod_ens, num_gra, let_cur, cod_tall, tipo_tall, agno, ci_alu, "
                                       "num_per, nota)"),
                        QStringLiteral("ON DUPLICATE KEY UPDATE nota = VALUES(nota)"), filas, cn);
}

// Must keep the column order of GuardaNotasTaller, where type comes before year and year before
// student; change both together.
platform::Params ValoresNotaTaller(const CursoTaller& c, int codTall, int tipoTall, const QString& ciAlu, int numPer,
                                   const QString& nota)
{
    return {c.codEns, c.numGra, c.letra, codTall, tipoTall, c.agno, ciAlu, numPer, nota};
}

qint64 GuardaPromediosTaller(const std::vector<platform::Params>& filas, platform::Connection& cn)
{
    return escribeFilas(QStringLiteral("INSERT INTO promedios_talleres (cod_ens, num_gra, let_cur, cod_tall, tipo_tall, agno, "
                                       "ci_alu, p1, p2, nf)"),
                        QStringLiteral("ON DUPLICATE KEY UPDATE p1 = VALUES(p1), p2 = VALUES(p2), nf = VALUES(nf)"), filas, cn);
}

// The ten values follow the column list of GuardaPromediosTaller, the three averages last.
platform::Params ValoresPromedioTaller(const CursoTaller& c, int codTall, int tipoTall, const QString& ciAlu, int p1,
                                       int p2, int nf)
{
    return {c.codEns, c.numGra, c.letra, codTall, tipoTall, c.agno, ciAlu, p1, p2, nf};
}

// Works table by table: lock, delete what would clash in the new course, then update the old rows
// in place. The teaching code does not change. The two courses must differ, since the DELETE would
// otherwise pair each row with itself.
qint64 MueveTalleresAlumno(const QString& ciAlu, int agno, const QString& codEns, int numGra, const QString& letra,
                           int numGraNuevo, const QString& letraNueva, platform::Connection& cn)
{
    struct Tabla {
        const char* nombre;
        const char* grado;  // the grade column: the ticks call it `numgra`
        const char* clave;  // what tells one of a student's rows of a course from another
        const char* orden;  // the primary key, the order the rows are locked in
    };
    // `clave` is the primary key in `orden` less the five columns that enCurso fixes (student,
    // year, teaching code, grade, letter). A key column left out of it would make the DELETE take
    // rows that do not clash.
    static const Tabla tablas[] = {
        {"notas_talleres", "num_gra", "cod_tall, tipo_tall, num_per",
         "cod_ens, num_gra, let_cur, cod_tall, tipo_tall, agno, ci_alu, num_per"},
        {"promedios_talleres", "num_gra", "cod_tall, tipo_tall", "cod_ens, num_gra, let_cur, cod_tall, tipo_tall, agno, ci_alu"},
        {"alumnos_talleres", "numgra", "cod_tall, tipo_tall", "ci_alu, cod_tall, cod_ens, numgra, let_cur, agno, tipo_tall"},
        {"asignaturas_electivas", "num_gra", "cod_sec, cod_asi", "cod_ens, num_gra, let_cur, agno, ci_alu, cod_sec, cod_asi"},
    };
    // The letter is cut to two characters once, so the lock, the delete and the update all speak
    // of the same new course.
    const QString letraNuevaCorta = letraNueva.left(2);
    const platform::Params delAlumno{ciAlu, agno, codEns, numGra, letra};
    // Most students take no workshop: one look says which tables hold rows of his to move.
    QStringList cuentas;
    platform::Params valores;
    // Each SELECT returns its table's index beside the count, because a UNION ALL promises no row
    // order. Four tables at five values each bind 20.
    for (size_t i = 0; i < std::size(tablas); ++i) {
        cuentas << QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE ci_alu = ? AND agno = ? AND cod_ens = ? AND %3 = ? "
                                  "AND let_cur = ?")
                       .arg(i)
                       .arg(QLatin1String(tablas[i].nombre), QLatin1String(tablas[i].grado));
        valores += delAlumno;
    }
    const platform::RecordSet hay = cn.query(cuentas.join(QStringLiteral(" UNION ALL ")), valores);
    qint64 movidas = 0;
    for (qsizetype r = 0; r < hay.recordCount(); ++r) {
        // With nothing to move from this table, rows left in the new course by an earlier stay are
        // not touched either.
        if (hay.at(r, 1).toLongLong() == 0)
            continue;
        const Tabla& t = tablas[hay.at(r, 0).toInt()];
        const QString tabla = QLatin1String(t.nombre);
        const QString grado = QLatin1String(t.grado);
        const auto enCurso = [&](const QString& alias) {
            return QStringLiteral("%1.ci_alu = ? AND %1.agno = ? AND %1.cod_ens = ? AND %1.%2 = ? AND %1.let_cur = ?")
                .arg(alias, grado);
        };
        const platform::Params delNuevo{ciAlu, agno, codEns, numGraNuevo, letraNuevaCorta};
        // Run for its locks, the result is dropped. Taking them in primary key order makes two
        // concurrent moves less likely to deadlock.
        cn.query(QStringLiteral("SELECT 1 FROM %1 t WHERE (%2) OR (%3) ORDER BY %4 FOR UPDATE")
                     .arg(tabla, enCurso(QStringLiteral("t")), enCurso(QStringLiteral("t")), QLatin1String(t.orden)),
                 delAlumno + delNuevo);
        QStringList mismaClave;
        // "cod_tall, tipo_tall" becomes "d.cod_tall = o.cod_tall AND d.tipo_tall = o.tipo_tall".
        for (const QString& c : QString::fromLatin1(t.clave).split(u',', Qt::SkipEmptyParts))
            mismaClave << QStringLiteral("d.%1 = o.%1").arg(c.trimmed());
        // `d` is the row in the new course and `o` the moving one, so the new course's values go
        // first. Moving from 5 A to 5 B with a grade for the same workshop, type and period in
        // both, the one in 5 B is deleted; otherwise the UPDATE would fail on the duplicate key.
        cn.execute(QStringLiteral("DELETE d FROM %1 d JOIN %1 o ON %2 WHERE %3 AND %4")
                       .arg(tabla, mismaClave.join(QStringLiteral(" AND ")), enCurso(QStringLiteral("d")),
                            enCurso(QStringLiteral("o"))),
                   delNuevo + delAlumno);
        // New grade and letter for SET, then the old course for WHERE. Only these rows count as
        // moved, not the deleted ones.
        movidas += cn.execute(QStringLiteral("UPDATE %1 SET %2 = ?, let_cur = ? WHERE ci_alu = ? AND agno = ? "
                                             "AND cod_ens = ? AND %2 = ? AND let_cur = ?")
                                  .arg(tabla, grado),
                              platform::Params{numGraNuevo, letraNuevaCorta} + delAlumno);
    }
    return movidas;
}

}  // namespace kalmeo::data
