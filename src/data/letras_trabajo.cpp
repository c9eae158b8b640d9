/*
 * Fills a work table with students and their guardians through INSERT ... SELECT inside the
 * database, then reads it back for counting and for a grid. TablaMatAux has to run first on the
 * same connection: the fills append to what the table holds, and a temporary table is not seen
 * from other connections. Three fills share the column list behind `insercion` and add their own
 * source and conditions, while InsertaMatAuxHermanos takes its guardians from rows already there
 * and so follows one of them. Values are bound by position, so the `?` marks of the joined pieces
 * must keep the order of each parameter list.
 */
#include "data/letras_trabajo.h"

namespace kalmeo::data {

namespace {

// The columns both fills write, and the values that are the same for a new and a returning
// student; the rest come from the application or the enrolment. The name is cut here, on a
// character boundary, to what `noms_apo` holds.
const char* const kColumnasMatAux =
    "INSERT INTO matriculas_aux (rut_aceptante, rut_apo, noms_apo, dir_apo, comuna_apo, ci_alu, activo_alu, "
    "num_mat, fec_mat, fec_retiro, reserva, cancelado, cod_sit, obs_cancelado, destino_retiro, obs_retiro, "
    "obs_res, cod_obs_fin, tpago_act, cod_crit, ind_cup, anno_mat, ind_cheq, ind_pac, ind_cont, cuota1, l1, l2, "
    "l3, matri, cod_ens, num_gra, cod_jor, ind_beca, ind_mbeca) "
    "SELECT %4 %3, a.rut_apo, LEFT(CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), %1), a.dir_apo, "
    "a.comuna_apo, %2.ci_alu, 'SI', '00000', ?, '1111-11-11', 1, 0, '0', '', '', '', '', '', '', '', 1, ?, '0', 0, "
    "'0', 0, 0, 0, 0, %5, ";

// `aceptante` the acceptor's expression, `matri` the mark of a student enrolled already.
QString insercion(const char* alumno, const QString& resto, const char* aceptante = "?", const char* matri = "'SI'",
                  const char* distintas = "")
{
    // The first `arg` takes the lowest marker, %1, for the name's width; the second fills %2 to %5
    // in one pass with the student's alias, the acceptor, DISTINCT or nothing, and the mark.
    // `resto` is appended afterwards, so its text is not searched for markers. It must begin with
    // five expressions, for cod_ens, num_gra, cod_jor, ind_beca and ind_mbeca in that order,
    // because the column list ends with them.
    return QString::fromLatin1(kColumnasMatAux)
               .arg(kAnchoNomsApoAux)
               .arg(QLatin1String(alumno), QLatin1String(aceptante), QLatin1String(distintas), QLatin1String(matri)) +
           resto;
}

// The guardian link of the year and a commune the codes know.
const char* const kApoderadoDelAnno =
    "JOIN apo_x_alu x ON x.ci_alu = %1.ci_alu AND x.agno = ? AND x.rut_apo = ? "
    "JOIN apoderados a ON a.rut_apo = x.rut_apo "
    "WHERE EXISTS (SELECT 1 FROM codigos__geograficos g WHERE g.cod_geo = a.comuna_apo) ";

}  // namespace

// Repeatable on one connection: the DROP names TEMPORARY, so it cannot reach a permanent table,
// and rows of an earlier fill go with it. The copy's columns follow `matriculas` at the moment of
// the call.
void TablaMatAux(platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS matriculas_aux"));
    // A copy of the definitions, not the rows nor the keys: a student may stand under two guardians.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE matriculas_aux ENGINE=InnoDB "
                              "SELECT * FROM matriculas WHERE FALSE"));
    // IF NOT EXISTS lets the same statement serve a `matriculas` that still has some of these
    // columns. The ALTER after it has no such clause, so `matriculas` must not itself have a
    // column called rut_apo, matri or any other name added there.
    cn.execute(QStringLiteral("ALTER TABLE matriculas_aux "
                              "ADD COLUMN IF NOT EXISTS tpago_act VARCHAR(5) NOT NULL DEFAULT '', "
                              "ADD COLUMN IF NOT EXISTS cuota1 INT NOT NULL DEFAULT 0, "
                              "ADD COLUMN IF NOT EXISTS l1 INT NOT NULL DEFAULT 0, "
                              "ADD COLUMN IF NOT EXISTS l2 INT NOT NULL DEFAULT 0, "
                              "ADD COLUMN IF NOT EXISTS l3 INT NOT NULL DEFAULT 0"));
    // The RUTs and the address as wide as `apoderados` holds them: a guardian's is copied, never cut.
    cn.execute(QStringLiteral("ALTER TABLE matriculas_aux "
                              "ADD COLUMN rut_apo VARCHAR(15) NOT NULL DEFAULT '', "
                              "ADD COLUMN noms_apo VARCHAR(%1) NOT NULL DEFAULT '', "
                              "ADD COLUMN dir_apo VARCHAR(150) NOT NULL DEFAULT '', "
                              "ADD COLUMN comuna_apo VARCHAR(10) NOT NULL DEFAULT '', "
                              "ADD COLUMN rut_aceptante VARCHAR(15) NOT NULL DEFAULT '', "
                              "ADD COLUMN matri VARCHAR(2) NOT NULL DEFAULT ''")
                   .arg(kAnchoNomsApoAux));
    cn.query(QStringLiteral("SELECT * FROM matriculas_aux"));
}

// Each condition on applications and enrolments is an EXISTS, not a join, so an applicant accepted
// twice still gives one row per guardian link. The shift does need one value, hence the subquery
// with LIMIT 1 on the latest accepted application. An applicant whose teaching type, or whose
// guardian's commune, is not in the code tables is left out without an error.
qint64 InsertaMatAuxNuevos(const QString& rutApo, const QString& rutAceptante, int agno, platform::Connection& cn)
{
    const QString sql = insercion(
        "p",
        QStringLiteral(
            "p.cod_ens, p.num_gra, "
            "(SELECT po.cod_jor FROM postulaciones po WHERE po.ci_alu = p.ci_alu AND po.anno_pos_alu = ? "
            "AND UPPER(po.viii_sit_fin_alu) = 'A' ORDER BY po.fec_pos DESC LIMIT 1), '0', '0' "
            "FROM postulantes p ") +
            QString::fromLatin1(kApoderadoDelAnno).arg(QLatin1String("p")) +
            QStringLiteral(
                "AND EXISTS (SELECT 1 FROM postulaciones po WHERE po.ci_alu = p.ci_alu AND po.anno_pos_alu = ? "
                "AND UPPER(po.viii_sit_fin_alu) = 'A') "
                "AND EXISTS (SELECT 1 FROM codigos_ensenanza e WHERE e.cod_ens = p.cod_ens) "
                "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu AND m.anno_mat = ? "
                "AND UPPER(m.activo_alu) = 'SI' AND m.ind_cup = 1) "
                "AND NOT EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu AND m.anno_mat = ? "
                "AND UPPER(m.activo_alu) = 'SI') "
                "ORDER BY a.rut_apo, p.ci_alu"));
    // In the order of the marks: acceptor, enrolment date, enrolment year, the shift's application
    // year, the link's year and guardian, the accepted application's year, the active enrolment's
    // year, the year that must have none. With `agno` 2025 the row is dated 28 February 2025 and
    // the last value is 2024.
    return cn.execute(sql, {rutAceptante, QDate(agno, 2, 28), agno, agno, agno, rutApo, agno, agno, agno - 1});
}

// Starts from the enrolment, not the application, so course, shift and the two grant marks are the
// enrolment's own. Its ind_cup is not tested here, and the row carries the 1 of the shared column
// list.
qint64 InsertaMatAuxAntiguos(const QString& rutApo, const QString& rutAceptante, int agno, platform::Connection& cn)
{
    // The course row must be 'SI' and equal to the enrolment's activo_alu, which is how an
    // inactive enrolment of the year is kept out. The guardian piece already opens the WHERE, so
    // what follows it has to start with AND.
    const QString sql =
        insercion("m", QStringLiteral("m.cod_ens, m.num_gra, m.cod_jor, m.ind_beca, m.ind_mbeca FROM matriculas m ")) +
        QString::fromLatin1(kApoderadoDelAnno).arg(QLatin1String("m")) +
        QStringLiteral("AND m.anno_mat = ? "
                       "AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = m.ci_alu AND c.agno = ? "
                       "AND c.activo_alu = 'SI' AND c.fec_cam = '1111-11-11' AND c.activo_alu = m.activo_alu) "
                       "ORDER BY a.rut_apo, m.ci_alu");
    return cn.execute(sql, {rutAceptante, QDate(agno, 2, 28), agno, agno, rutApo, agno, agno - 1});
}

// Text and values are built side by side: each piece of SQL that gains a `?` gains its value in
// the matching list, and the lists are joined at the end in the order the pieces stand in the
// statement.
qint64 InsertaMatAuxPostulantes(const FiltroPostulantesAux& f, platform::Connection& cn)
{
    // The application that chose the student: of the year, accepted, on the day asked for.
    QString postulacion = QStringLiteral("po.ci_alu = p.ci_alu AND po.anno_pos_alu = ? AND UPPER(po.viii_sit_fin_alu) = 'A'");
    platform::Params dePostulacion{f.anno};
    if (f.fecha) {
        // DATE() removes any time of day from the evaluation column, so the whole day matches; the
        // application date is compared as stored.
        postulacion += f.tipoFecha == FechaPostulantesAux::Evaluacion ? QStringLiteral(" AND DATE(po.vii_hor_eval) = ?")
                                                                     : QStringLiteral(" AND po.fec_pos = ?");
        dePostulacion.push_back(*f.fecha);
    }
    // The marker at the end takes an extra condition or nothing. The two uses are not opposites:
    // an applicant with an active enrolment whose ind_cup is 0 fails both, and so is absent even
    // when both kinds are asked for.
    const QString activa = QStringLiteral("EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu AND m.anno_mat = ? "
                                          "AND UPPER(m.activo_alu) = 'SI'%1)");
    const QString aceptados = QStringLiteral("NOT ") + activa.arg(QString());
    const QString matriculados = activa.arg(QStringLiteral(" AND m.ind_cup = 1"));
    QString tipo;
    platform::Params deTipo;
    switch (f.tipo) {
    case TipoPostulantesAux::Aceptados:
        tipo = aceptados;
        deTipo = {f.anno};
        break;
    case TipoPostulantesAux::Matriculados:
        tipo = matriculados;
        deTipo = {f.anno};
        break;
    case TipoPostulantesAux::Ambos:
        // The parentheses are needed because AND binds tighter than OR: without them an enrolled
        // applicant would pass whatever the other filters say. The year is bound twice, once for
        // each half.
        tipo = QStringLiteral("(%1 OR %2)").arg(aceptados, matriculados);
        deTipo = {f.anno, f.anno};
        break;
    }
    // Each filter brings its own leading AND and trailing space, since the statement places them
    // directly before the AND of the kind; with no filter the text stays valid.
    QString filtros;
    platform::Params deFiltros;
    if (f.codEns) {
        filtros += QStringLiteral("AND p.cod_ens = ? ");
        deFiltros.push_back(*f.codEns);
    }
    if (f.numGra) {
        filtros += QStringLiteral("AND p.num_gra = ? ");
        deFiltros.push_back(*f.numGra);
    }
    // A student linked to the guardian in several years, or accepted twice, is one row: the shift
    // is the latest accepted application's.
    const QString sql = insercion(
        "p",
        QStringLiteral("p.cod_ens, p.num_gra, (SELECT po.cod_jor FROM postulaciones po WHERE %1 "
                       "ORDER BY po.fec_pos DESC LIMIT 1), '0', '0' "
                       "FROM postulantes p "
                       "JOIN apo_x_alu x ON x.ci_alu = p.ci_alu "
                       "JOIN apoderados a ON a.rut_apo = x.rut_apo "
                       "WHERE EXISTS (SELECT 1 FROM codigos__geograficos g WHERE g.cod_geo = a.comuna_apo) "
                       "AND EXISTS (SELECT 1 FROM codigos_ensenanza e WHERE e.cod_ens = p.cod_ens) "
                       "AND EXISTS (SELECT 1 FROM postulaciones po WHERE %1) %2AND %3 "
                       "ORDER BY a.rut_apo, p.ci_alu")
            .arg(postulacion, filtros, tipo),
        "a.rut_apo", "''", "DISTINCT");
    // The acceptor is a column here, so the list starts at the enrolment date. The application's
    // values go in twice because its condition stands twice, for the shift and for the acceptance.
    // With a date, a teaching type and both kinds asked for, that makes 2 + 2 + 2 + 1 + 2 = 9
    // values.
    platform::Params valores{QDate(f.anno, 2, 28), f.anno};
    for (const platform::Params* p : {&dePostulacion, &dePostulacion, &deFiltros, &deTipo})
        valores.append(*p);
    return cn.execute(sql, valores);
}

// With no guardian in the table nothing is added. Rows are appended without being compared with
// those already there. `anno` serves for the guardian link and the copied enrolment, `anno - 1`
// for the earlier enrolment that must exist.
qint64 InsertaMatAuxHermanos(int anno, platform::Connection& cn)
{
    // The enrolment is copied whole: every column `matriculas` shows, as the work table took them.
    QStringList columnas;
    // The work table was made with SELECT *, which skips invisible columns, so naming one here
    // would fail the INSERT. DATABASE() keeps out a `matriculas` of another schema, which would
    // repeat the names.
    for (platform::RecordSet rs = cn.query(QStringLiteral(
             "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
             "AND TABLE_NAME = 'matriculas' AND EXTRA NOT LIKE '%INVISIBLE%' ORDER BY ORDINAL_POSITION"));
         !rs.eof(); rs.moveNext())
        columnas << rs.field(0).toString();
    // Built from the same list as the target columns, so the two sides pair by position: `ci_alu`
    // receives m.`ci_alu`, and so on. Columns that exist only in the work table, such as cuota1
    // where `matriculas` lacks it, take their defaults.
    QStringList deMatricula;
    for (const QString& c : columnas)
        deMatricula << QStringLiteral("m.`%1`").arg(c);
    // Each sibling once per guardian, with what the table holds of that guardian.
    const QString sql =
        QStringLiteral("INSERT INTO matriculas_aux (`%1`, rut_apo, noms_apo, dir_apo, comuna_apo, rut_aceptante, matri) "
                       "SELECT %2, t.rut_apo, t.noms_apo, t.dir_apo, t.comuna_apo, t.rut_aceptante, 'SI' "
                       "FROM (SELECT rut_apo, MIN(noms_apo) AS noms_apo, MIN(dir_apo) AS dir_apo, "
                       "MIN(comuna_apo) AS comuna_apo, MIN(rut_aceptante) AS rut_aceptante FROM matriculas_aux "
                       "WHERE rut_apo <> '' GROUP BY rut_apo) t "
                       "JOIN (SELECT DISTINCT ci_alu, rut_apo FROM apo_x_alu WHERE agno = ?) x ON x.rut_apo = t.rut_apo "
                       "JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = ? AND m.activo_alu = 'SI' "
                       "WHERE EXISTS (SELECT 1 FROM matriculas mp WHERE mp.ci_alu = m.ci_alu AND mp.anno_mat = ? "
                       "AND mp.activo_alu = 'SI' AND mp.fec_retiro = '1111-11-11') "
                       "ORDER BY t.rut_apo, m.ci_alu")
            .arg(columnas.join(QStringLiteral("`, `")), deMatricula.join(QStringLiteral(", ")));
    return cn.execute(sql, {anno, anno, anno - 1});
}

int ApoderadosMatAux(platform::Connection& cn)
{
    // A guardian with three children in the table counts once.
    return cn.scalar(QStringLiteral("SELECT COUNT(DISTINCT rut_apo) FROM matriculas_aux WHERE rut_apo <> ''")).toInt();
}

std::vector<AlumnoMatAux> AlumnosMatAux(platform::Connection& cn)
{
    // A student under two guardians comes out twice, and the order between those two rows is not
    // fixed.
    platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT ci_alu, cod_ens, num_gra, rut_apo, anno_mat, matri FROM matriculas_aux "
        "WHERE ci_alu IS NOT NULL AND ci_alu <> '' ORDER BY cod_ens DESC, num_gra DESC, ci_alu"));
    // The braces below fill AlumnoMatAux by position; its fields are all QString, so a swapped
    // pair would still compile.
    std::vector<AlumnoMatAux> filas;
    for (; !rs.eof(); rs.moveNext())
        filas.push_back({rs["ci_alu"].toString(), rs["cod_ens"].toString(), rs["num_gra"].toString(),
                         rs["rut_apo"].toString(), rs["anno_mat"].toString(), rs["matri"].toString()});
    return filas;
}

}  // namespace kalmeo::data
