/*
 * Writes, updates, deletes and moves rows of `promedios`. The two plain inserts and the creating
 * half of the export turn their input into Fila and share insertaPromediosPorPartes; they differ
 * in the ON DUPLICATE KEY UPDATE tail, which decides what happens to a row already stored. The
 * export's other half sends UPDATE statements grouped by the values they set. Rows go out in
 * batches, so a failure midway leaves the earlier batches for the caller's transaction to undo.
 */
#include "data/promedios.h"

#include "data/columnas.h"
#include "data/filas_de_curso.h"
#include "platform/por_tandas.h"

#include <QMap>

#include <stdexcept>

namespace kalmeo::data {

using platform::Params;

namespace {

constexpr int kRutPromedio = 15;
constexpr int kCodEnsPromedio = 5;
constexpr int kLetraPromedio = 2;
constexpr int kCodSecPromedio = 5;

// DECIMAL(3,1) holds up to 99.9; the callers check the grade range before.
QString decimal(int decimas)
{
    // 65 gives "6.5", 5 gives "0.5" and 999 gives "99.9", by integer division and so with no
    // floating-point rounding. Without the check, -15 would come out as "-1.-5".
    if (decimas < 0 || decimas > 999)
        throw std::invalid_argument("promedio fuera de la columna");
    return QString::number(decimas / 10) + QLatin1Char('.') + QString::number(decimas % 10);
}

// Eight columns that place the row, then six grades: the placeholders and the binding order in
// insertaPromediosPorPartes must follow this list.
const QString kColumnasPromedio =
    QStringLiteral("(ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno, tipo_eva, p1, p2, p3, pg, ne, nf)");

struct Fila {
    QString ciAlu;
    std::array<int, 6> valores;  // p1 p2 p3 pg ne nf
};

void insertaPromediosPorPartes(const CursoAsignatura& curso, const std::vector<Fila>& filas, const QString& cola,
                      platform::Connection& cn)
{
    const QString codEns = cortaAColumna(curso.codEns, kCodEnsPromedio);
    const QString letra = cortaAColumna(curso.letra, kLetraPromedio);
    const QString codSec = cortaAColumna(curso.codSec, kCodSecPromedio);
    // Each batch starts from empty values and binds 14 for each row, so two students bind 28.
    platform::porTandas(filas, kFilasPorSentencia, [&](std::span<const Fila> parte) {
        Params valores;
        for (const Fila& f : parte) {
            valores << cortaAColumna(f.ciAlu, kRutPromedio) << codEns << curso.numGra << letra << codSec << curso.codAsi
                    << curso.agno << curso.tipoEva;
            for (int v : f.valores)
                valores << decimal(v);
        }
        cn.execute(QStringLiteral("INSERT INTO promedios ") + kColumnasPromedio + QStringLiteral(" VALUES ") +
                       QStringList(parte.size(), QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))
                           .join(QLatin1Char(',')) +
                       cola,
                   valores);
    });
}

std::vector<Fila> filasDe(const std::vector<FilaPromedio>& filas)
{
    std::vector<Fila> f;
    f.reserve(filas.size());
    // The grades go in the order p1, p2, p3, pg, ne, nf; from here on only their position tells
    // which column they fill.
    for (const FilaPromedio& p : filas)
        f.push_back({p.ciAlu, {p.periodos[0], p.periodos[1], p.periodos[2], p.pg, p.ne, p.nf}});
    return f;
}

}  // namespace

// A stored row has its six grades overwritten, zeros included, so a FilaPromedio left at its
// defaults clears the averages.
void GuardaPromedios(const CursoAsignatura& curso, const std::vector<FilaPromedio>& filas, platform::Connection& cn)
{
    insertaPromediosPorPartes(curso, filasDe(filas),
                     QStringLiteral(" ON DUPLICATE KEY UPDATE p1 = VALUES(p1), p2 = VALUES(p2), p3 = VALUES(p3), "
                                    "pg = VALUES(pg), ne = VALUES(ne), nf = VALUES(nf)"),
                     cn);
}

void InsertaPromediosFaltantes(const CursoAsignatura& curso, const std::vector<FilaPromedio>& filas,
                               platform::Connection& cn)
{
    // Setting ci_alu to its own stored value leaves the row as it was, while other errors still
    // surface; INSERT IGNORE would turn many of them into warnings.
    insertaPromediosPorPartes(curso, filasDe(filas), QStringLiteral(" ON DUPLICATE KEY UPDATE ci_alu = promedios.ci_alu"), cn);
}

void ExportaPromedios(const CursoAsignatura& curso, const std::vector<PromedioExportado>& filas,
                      platform::Connection& cn)
{
    // Rows that may be created: every value they carry is an average above 0, so 0 stands for "leave
    // the stored value" in one statement for all of them.
    std::vector<Fila> creadas;
    // Rows only updated, grouped by the values they set.
    QMap<QPair<int, int>, QStringList> actualizadas;  // (pg or -1, nf or -1) -> students
    for (const PromedioExportado& p : filas) {
        if (p.crea) {
            creadas.push_back({p.ciAlu,
                               {p.periodos[0].value_or(0), p.periodos[1].value_or(0), p.periodos[2].value_or(0),
                                p.pg.value_or(0), 0, p.nf.value_or(0)}});
        } else if (p.pg || p.nf) {
            // -1 stands for "not given", since 0 is a grade that can be set here. Three students
            // with pg 62 and no nf share the key (62, -1), and so an UPDATE that sets pg to 6.2
            // and ne to 0.0.
            actualizadas[{p.pg.value_or(-1), p.nf.value_or(-1)}] << cortaAColumna(p.ciAlu, kRutPromedio);
        }
    }
    // VALUES(pg) is the incoming grade and plain pg the stored one. With an incoming p1 of 0 and
    // pg of 58, a stored row keeps its p1, takes 5.8 as pg and gets 0.0 in ne.
    insertaPromediosPorPartes(curso, creadas,
                     QStringLiteral(" ON DUPLICATE KEY UPDATE "
                                    "p1 = IF(VALUES(p1) > 0, VALUES(p1), p1), p2 = IF(VALUES(p2) > 0, VALUES(p2), p2), "
                                    "p3 = IF(VALUES(p3) > 0, VALUES(p3), p3), ne = IF(VALUES(pg) > 0, 0.0, ne), "
                                    "pg = IF(VALUES(pg) > 0, VALUES(pg), pg), nf = IF(VALUES(nf) > 0, VALUES(nf), nf)"),
                     cn);

    for (auto it = actualizadas.cbegin(); it != actualizadas.cend(); ++it) {
        QStringList asignaciones;
        Params valores;
        if (it.key().first >= 0) {
            asignaciones << QStringLiteral("pg = ?") << QStringLiteral("ne = 0.0");
            valores << decimal(it.key().first);
        }
        if (it.key().second >= 0) {
            asignaciones << QStringLiteral("nf = ?");
            valores << decimal(it.key().second);
        }
        // Values bind by position: those of SET first, then the seven of the course, then the
        // students. This shared part is copied for each batch, which adds its own students.
        valores << curso.codEns << curso.numGra << curso.letra << curso.codSec << curso.codAsi << curso.agno
                << curso.tipoEva;
        const QStringList& alumnos = it.value();
        platform::porTandas(alumnos, kFilasPorSentencia, [&](std::span<const QString> parte) {
            Params todos = valores;
            for (const QString& a : parte)
                todos << a;
            cn.execute(
                QStringLiteral("UPDATE promedios SET %1 WHERE cod_ens = ? AND num_gra = ? AND letra_curso = ? "
                               "AND cod_sec = ? AND cod_asi = ? AND agno = ? AND tipo_eva = ? AND ci_alu IN (%2)")
                    .arg(asignaciones.join(QStringLiteral(", ")),
                         QStringList(parte.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                todos);
        });
    }
}

qint64 EliminaPromediosAsignatura(const QString& codEns, int numGra, const QString& letra, const QString& codSec,
                                  int codAsi, int agno, platform::Connection& cn, QString* texto)
{
    // There is no condition on tipo_eva, so the subject's rows go whatever value they hold there.
    return EjecutaRegistrando(QStringLiteral("DELETE FROM promedios WHERE cod_ens = ? AND num_gra = ? AND letra_curso = ? "
                                             "AND cod_sec = ? AND cod_asi = ? AND agno = ?"),
                              {codEns, numGra, letra, codSec, codAsi, agno}, cn, texto);
}

qint64 MuevePromediosAlumno(const QString& ciAlu, int agno, const QString& codEns, int numGra, const QString& letra,
                            int numGraNuevo, const QString& letraNueva, platform::Connection& cn)
{
    // The last list is kColumnasPromedio without cod_ens, num_gra and letra_curso, so the two
    // lists have to change together.
    static const TablaDeCurso promedios{"promedios", "letra_curso", "cod_sec, cod_asi, tipo_eva",
                                        "cod_sec, cod_asi, ci_alu, agno, tipo_eva, p1, p2, p3, pg, ne, nf"};
    return MueveFilasDeCurso(promedios, ciAlu, agno, codEns, numGra, letra, numGraNuevo, letraNueva, cn);
}

}  // namespace kalmeo::data
