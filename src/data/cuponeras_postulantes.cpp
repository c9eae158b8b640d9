#include "data/cuponeras_postulantes.h"

#include "data/columnas.h"

namespace kalmeo::data {

using platform::Connection;

namespace {

void insertaCuponera00(const FilaCuponera00& f, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_cuponeras_postulantes (colegio, rut_apo, agno, mes_1, banco, fecha_gen, "
                              "can_cupon, esta_fin, concepto, loginusuario) VALUES (?, ?, ?, 2, ?, ?, 1, 'GE', 'ct00', ?)"),
               {cortaAColumna(f.colegio, 15), f.rutApo, f.agno, cortaAColumna(f.banco, 10),
                f.fechaGen.isValid() ? QVariant(f.fechaGen) : QVariant(), cortaAColumna(f.login, 50)});
}

// `folio`: the book's folio as a value, or the server's last inserted one as the text itself.
void insertaCupon00(const FilaCupon00& f, const QVariant& folio, Connection& cn)
{
    platform::Params valores{f.numero, f.vcto, f.valor};
    if (folio.isValid())
        valores << folio;
    valores << cortaAColumna(f.login, 50);
    cn.execute(QStringLiteral("INSERT INTO fnza_deta_cupones_postulantes (numero, mes, vcto, valor, estado, ubicacion, "
                              "folio_cuponera, loginusuario) VALUES (?, 2, ?, ?, 'GE', 0, %1, ?)")
                   .arg(folio.isValid() ? QStringLiteral("?") : QStringLiteral("LAST_INSERT_ID()")),
               valores);
}

}  // namespace

qint64 InsertaCuponeraPostulante(const FilaCuponera00& f, Connection& cn)
{
    insertaCuponera00(f, cn);
    return cn.lastInsertId();
}

qint64 InsertaCuponPostulante(const FilaCupon00& f, Connection& cn)
{
    insertaCupon00(f, f.folioCuponera, cn);
    return cn.lastInsertId();
}

void InsertaLibroCupon00(const FilaCuponera00& libro, const FilaCupon00& cupon, Connection& cn)
{
    insertaCuponera00(libro, cn);
    insertaCupon00(cupon, QVariant(), cn);
}

void CreaTablasDeudoresCupon00(int desde, int hasta, qint64 umbral, Connection& cn)
{
    for (const char* tabla : {"temp_d_alu", "temp_d_apo"}) {
        cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1").arg(QLatin1String(tabla)));
        cn.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 (rut_apo VARCHAR(15) NOT NULL, run_alu VARCHAR(15) NOT NULL, "
                                  "monto_total BIGINT NOT NULL, PRIMARY KEY (rut_apo), KEY (run_alu))")
                       .arg(QLatin1String(tabla)));
    }
    // Each student's debt of a year is summed first, from the index of year and amounts alone, and
    // only those sums are joined, in this order, each join by its key. Left to choose, the server
    // could read every fee detail of the year for each guardian's row (its figures on a freshly
    // filled table say one detail a year), a join without end on a campus of some years.
    cn.execute(QStringLiteral("INSERT INTO temp_d_alu (rut_apo, run_alu, monto_total) "
                              "SELECT x.rut_apo, MIN(d.run_alu), SUM(d.deuda) "
                              "FROM (SELECT agno, run_alu, SUM(monto_tot_cuota - monto_abono) AS deuda "
                              "FROM fnza_detalle_mensualidad WHERE agno BETWEEN ? AND ? GROUP BY agno, run_alu) d "
                              "STRAIGHT_JOIN apo_x_alu x ON x.ci_alu = d.run_alu AND x.agno = d.agno "
                              "STRAIGHT_JOIN alu_x_cur c ON c.ci_alu = d.run_alu AND c.agno = d.agno AND c.activo_alu = 'SI' "
                              "STRAIGHT_JOIN postulantes p ON p.ci_alu = d.run_alu "
                              "STRAIGHT_JOIN apoderados a ON a.rut_apo = x.rut_apo "
                              "GROUP BY x.rut_apo HAVING SUM(d.deuda) >= ?"),
               {desde, hasta, umbral});
    cn.execute(QStringLiteral("INSERT INTO temp_d_apo SELECT * FROM temp_d_alu"));
}

void CreaTablaCupon00(int agno, const ValoresCupon00& v, const QList<QPair<QString, QString>>& cursos, Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_cupon00"));
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE temp_cupon00 (rut_pos VARCHAR(12) NOT NULL, colegio VARCHAR(15) NOT NULL, "
        "rut_apo VARCHAR(12) NOT NULL, agno INT NOT NULL, mes_1 SMALLINT NOT NULL, banco VARCHAR(10) NOT NULL, "
        "fecha_gen DATE NULL, can_cupon INT NOT NULL, esta_fin VARCHAR(2) NOT NULL, concepto VARCHAR(10) NOT NULL, "
        "numero VARCHAR(30) NOT NULL, mes SMALLINT NOT NULL, vcto DATE NULL, estado VARCHAR(2) NOT NULL, "
        "ubicacion INT NOT NULL, curso VARCHAR(6) NOT NULL, PRIMARY KEY (rut_pos), KEY (rut_apo), KEY (curso))"));
    // Compared byte for byte, as CursoDePostulacionWeb does: the column's collation would take
    // "3 BÁSICO" for "3 BASICO".
    QString caso = QStringLiteral("CASE BINARY MIN(curso_pos)");
    platform::Params p{v.colegio, v.banco, v.fechaGen, v.numero, v.vcto};
    for (const auto& [texto, curso] : cursos) {
        caso += QStringLiteral(" WHEN ? THEN ?");
        p << texto << curso;
    }
    caso += QStringLiteral(" ELSE '1111' END");
    p << agno;
    cn.execute(QStringLiteral("INSERT INTO temp_cupon00 SELECT rut_pos, ?, MIN(rut_apo), anio, 2, ?, ?, 1, 'GE', "
                              "'ct00', ?, 2, ?, 'GE', 0, %1 FROM postulante_web WHERE anio = ? GROUP BY rut_pos, anio")
                   .arg(caso),
               p);
}

}  // namespace kalmeo::data
