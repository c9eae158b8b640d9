/*
 * Finds students and guardians for next-year re-enrolment, fills the grid and works out the state
 * of the student panel, reading the database and writing nothing. The three fills differ in the
 * selection, condition and order they hand to `consultaFilasReins`; `filasDeReins` then turns its
 * fixed column order into grid rows. For the panel, `LeePanelReinscripcion` gathers the stored
 * facts in one statement, and `DecidePanelReinscripcion` combines them with the role, the window
 * variant and today's date without touching the database. Nothing is kept between calls:
 * connection, year and facts arrive as arguments.
 */
#include "students/enrolment/reinscripcion_busqueda.h"

#include "common/lookups.h"
#include "common/patron_like.h"

namespace kalmeo::students {

using platform::Connection;
using platform::RecordSet;

namespace {

// SQL text that expects `postulantes` under the alias `p`. `CONCAT` gives NULL as soon as one part
// is NULL, so without `IFNULL` a student lacking a second surname would have no name and match no
// search. The separators stay: 'Soto', NULL, 'Ana' gives "Soto  Ana" with two spaces.
const char* const kNombreAlumnoReins =
    "CONCAT(IFNULL(p.ape_pat_alu, ''), ' ', IFNULL(p.ape_mat_alu, ''), ' ', IFNULL(p.nom_alu, ''))";
// The same expression for guardians; it expects `apoderados` under the alias `a`.
const char* const kNombreApoderadoReins =
    "CONCAT(IFNULL(a.ape1_apo, ''), ' ', IFNULL(a.ape2_apo, ''), ' ', IFNULL(a.noms_apo, ''))";

// Reads column 0 alone, so a query passed here must select its suggestion first.
QStringList columnaReins(const RecordSet& rs)
{
    QStringList l;
    for (int i = 0; i < rs.recordCount(); ++i)
        l << rs.at(i, 0).toString();
    return l;
}

// The enrolment rows of year Y with their guardian link of that year, the course text built from the
// teaching type's short code and the letter of the place that carries the enrolment's date. The
// caller adds its own join, condition and order.
QString consultaFilasReins(const QString& desde, const QString& donde, const QString& orden)
{
    // The five texts go in with one multi-argument `arg`, which does not search inserted text for
    // further markers. `desde` (%3) stands before `donde` (%4), so a caller must bind the values
    // of its selection first and those of its condition after. The inner joins drop an enrolment
    // without a guardian link of its year; one with two links gives two rows.
    return QStringLiteral(
               "SELECT %1, x.ci_alu, m.fec_mat, CASE m.reserva WHEN 1 THEN 'S' WHEN 2 THEN 'R' ELSE 'N' END, "
               "m.cod_ens, m.num_gra, m.anno_mat, m.cod_jor, %2, x.rut_apo, IFNULL(ce.cod_des, ''), "
               "IFNULL((SELECT c.let_cur FROM alu_x_cur c WHERE c.ci_alu = x.ci_alu AND c.fec_mat = m.fec_mat "
               "AND c.activo_alu = 'SI' AND c.cod_ens = m.cod_ens LIMIT 1), '') "
               "FROM %3 JOIN apo_x_alu x ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat "
               "JOIN postulantes p ON p.ci_alu = x.ci_alu JOIN apoderados a ON a.rut_apo = x.rut_apo "
               "LEFT JOIN codigos_ensenanza ce ON ce.cod_ens = m.cod_ens "
               "WHERE m.activo_alu = 'SI' AND %4 ORDER BY %5")
        .arg(QLatin1String(kNombreAlumnoReins), QLatin1String(kNombreApoderadoReins), desde, donde, orden);
}

// The indexes follow the select list of `consultaFilasReins`; adding or moving a column there
// means renumbering here.
std::vector<FilaReinscripcion> filasDeReins(const RecordSet& rs)
{
    std::vector<FilaReinscripcion> filas;
    filas.reserve(rs.recordCount());
    for (int i = 0; i < rs.recordCount(); ++i) {
        FilaReinscripcion f;
        f.nombreAlumno = rs.at(i, 0).toString();
        f.ciAlu = rs.at(i, 1).toString();
        f.fecMat = rs.at(i, 2).toDate();
        f.reserva = rs.at(i, 3).toString();
        f.codEns = rs.at(i, 4).toString();
        f.numGra = rs.at(i, 5).toInt();
        f.agno = rs.at(i, 6).toInt();
        f.codJor = rs.at(i, 7).toString();
        f.nombreApoderado = rs.at(i, 8).toString();
        f.rutApo = rs.at(i, 9).toString();
        const QString corto = rs.at(i, 10).toString();
        const QString letra = rs.at(i, 11).toString();
        // These two types are shown without a grade number: grade 3, "EB" and letter "A" give "3º
        // EB A", while "K" and letter "B" give "K B". A missing letter leaves the text ending in a
        // space.
        const bool sinGrado = corto == QLatin1String("K") || corto == QLatin1String("PK");
        f.cursoActual = (sinGrado ? corto : QStringLiteral("%1º %2").arg(f.numGra).arg(corto)) + QLatin1Char(' ') + letra;
        filas.push_back(std::move(f));
    }
    return filas;
}

}  // namespace

// Offers students with an enrolment of any year, active or not. The typed text is compared with
// the whole joined name, so it has to begin with the first surname. `ESCAPE '!'` and the pattern
// from `PatronLike` must agree on the escape character.
QStringList BuscaNombresReinscripcion(const QString& texto, Connection& cn)
{
    return columnaReins(cn.query(
        QStringLiteral("SELECT DISTINCT %1 AS n FROM postulantes p WHERE EXISTS (SELECT 1 FROM matriculas m WHERE "
                       "m.ci_alu = p.ci_alu) AND %1 LIKE ? ESCAPE '!' ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu")
            .arg(QLatin1String(kNombreAlumnoReins)),
        {common::PatronLike(texto, common::Coincidencia::Prefijo)}));
}

// The same set of students as the search by name, matched and sorted by `ci_alu`.
QStringList BuscaRunsReinscripcion(const QString& texto, Connection& cn)
{
    return columnaReins(cn.query(QStringLiteral("SELECT DISTINCT p.ci_alu FROM postulantes p WHERE p.ci_alu LIKE ? ESCAPE '!' "
                                                "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
                                                "ORDER BY p.ci_alu"),
                                 {common::PatronLike(texto, common::Coincidencia::Prefijo)}));
}

// Offers guardians that have at least one row in `fnza_mensualidad`; a guardian merely linked to a
// student is not suggested.
QStringList BuscaNombresApoderadoReins(const QString& texto, Connection& cn)
{
    return columnaReins(cn.query(
        QStringLiteral("SELECT DISTINCT %1 FROM apoderados a WHERE EXISTS (SELECT 1 FROM fnza_mensualidad f WHERE "
                       "f.run_apo = a.rut_apo) AND %1 LIKE ? ESCAPE '!' ORDER BY a.ape1_apo, a.ape2_apo, a.noms_apo")
            .arg(QLatin1String(kNombreApoderadoReins)),
        {common::PatronLike(texto, common::Coincidencia::Prefijo)}));
}

// The join repeats a guardian for each of his `fnza_mensualidad` rows, and `DISTINCT` reduces them
// to one suggestion.
QStringList BuscaRutsApoderadoReins(const QString& texto, Connection& cn)
{
    return columnaReins(cn.query(QStringLiteral("SELECT DISTINCT f.run_apo FROM fnza_mensualidad f JOIN apoderados a ON "
                                                "a.rut_apo = f.run_apo WHERE a.rut_apo LIKE ? ESCAPE '!' ORDER BY f.run_apo"),
                                 {common::PatronLike(texto, common::Coincidencia::Prefijo)}));
}

// Matches by prefix and takes the first in name order, so among students of the same name one is
// picked without notice. Unlike the search, it does not ask for an enrolment.
QString RunDeNombreReinscripcion(const QString& nombre, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT p.ci_alu FROM postulantes p WHERE %1 LIKE ? ESCAPE '!' "
                                    "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu LIMIT 1")
                         .arg(QLatin1String(kNombreAlumnoReins)),
                     {common::PatronLike(nombre, common::Coincidencia::Prefijo)})
        .toString();
}

// Compares the whole `ci_alu`, so a partly typed number finds no name.
QString NombreDeRunReinscripcion(const QString& run, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT %1 FROM postulantes p WHERE p.ci_alu = ? LIMIT 1").arg(QLatin1String(kNombreAlumnoReins)),
                     {run})
        .toString();
}

// Prefix match, first in name order, as for students; the `fnza_mensualidad` condition of the
// search does not apply here.
QString RutDeNombreApoderadoReins(const QString& nombre, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT a.rut_apo FROM apoderados a WHERE %1 LIKE ? ESCAPE '!' "
                                    "ORDER BY a.ape1_apo, a.ape2_apo, a.noms_apo LIMIT 1")
                         .arg(QLatin1String(kNombreApoderadoReins)),
                     {common::PatronLike(nombre, common::Coincidencia::Prefijo)})
        .toString();
}

// Needs the complete `rut_apo`, as it compares for equality.
QString NombreDeRutApoderadoReins(const QString& rut, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT %1 FROM apoderados a WHERE a.rut_apo = ? LIMIT 1").arg(QLatin1String(kNombreApoderadoReins)),
                     {rut})
        .toString();
}

std::vector<FilaReinscripcion> FilasPorAlumnoReins(const QString& run, int agno, Connection& cn)
{
    // The selection holds no marker, so both values belong to the condition: student, then year. A
    // student with two guardians linked for that year gets two rows, ordered by guardian within
    // each enrolment date.
    return filasDeReins(cn.query(consultaFilasReins(QStringLiteral("matriculas m"),
                                                    QStringLiteral("m.ci_alu = ? AND m.anno_mat = ?"),
                                                    QStringLiteral("m.fec_mat, x.rut_apo")),
                                 {run, agno}));
}

// `DISTINCT` in the inner selection keeps a student linked to the guardian in several years from
// repeating his rows. The year is bound twice, first for the selection and last for the outer
// condition, with `rutApo` between them.
std::vector<FilaReinscripcion> FilasPorApoderadoReins(const QString& rutApo, int agno, Connection& cn)
{
    // The guardian's students: linked to him in any year and enrolled in Y (active or not); each
    // then shows his rows of Y, with the guardian linked for Y.
    return filasDeReins(cn.query(
        consultaFilasReins(QStringLiteral("(SELECT DISTINCT g.ci_alu FROM apo_x_alu g JOIN matriculas e ON "
                                          "e.ci_alu = g.ci_alu AND e.anno_mat = ? WHERE g.rut_apo = ?) s "
                                          "JOIN matriculas m ON m.ci_alu = s.ci_alu"),
                           QStringLiteral("m.anno_mat = ?"),
                           QStringLiteral("IFNULL(ce.ord_ens, 0) DESC, m.num_gra DESC, m.ci_alu, m.fec_mat, x.rut_apo")),
        {agno, rutApo, agno}));
}

// Builds the course selection once as text and runs it twice, for the rows and for the student
// count. Both statements must keep the same condition and value order, or the count would describe
// another set of students.
FillPorCursoReins FilasPorCursoReins(const CursoReinscripcion& curso, FiltroReinscripcion filtro, Connection& cn)
{
    QString condicion;
    // Either filter asks for an active enrolment in the course's year; they differ in the `NOT`
    // before the test of the following year. For 2025, `SinMatricula` keeps those active in 2025
    // without an active enrolment in 2026. The years come from `c.agno`, so this text adds no
    // bound value.
    if (filtro != FiltroReinscripcion::Todos)
        condicion = QStringLiteral(" AND EXISTS (SELECT 1 FROM matriculas y WHERE y.ci_alu = c.ci_alu AND y.anno_mat = c.agno "
                                   "AND y.activo_alu = 'SI') AND %1 EXISTS (SELECT 1 FROM matriculas z WHERE "
                                   "z.ci_alu = c.ci_alu AND z.anno_mat = c.agno + 1 AND z.activo_alu = 'SI')")
                        .arg(filtro == FiltroReinscripcion::SinMatricula ? QStringLiteral("NOT") : QString());
    // In the order of the markers: year, teaching type, grade. The optional letter comes after
    // them in both text and list.
    platform::Params valores{curso.agno, curso.codEns, curso.numGra};
    if (!curso.letra.isEmpty()) {
        condicion += QStringLiteral(" AND c.let_cur = ?");
        valores.push_back(curso.letra);
    }
    // The selection numbered in name order; the rows keep that order. A selected student without an
    // active enrolment or a link gives no row but counts for the progress.
    const QString seleccion =
        QStringLiteral("(SELECT q.ci_alu, MIN(q.orden) AS orden FROM (SELECT c.ci_alu, ROW_NUMBER() OVER (ORDER BY "
                       "p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, c.ci_alu) AS orden FROM alu_x_cur c JOIN postulantes p "
                       "ON p.ci_alu = c.ci_alu WHERE c.agno = ? AND c.cod_ens = ? AND c.num_gra = ? "
                       "AND c.activo_alu = 'SI'%1) q GROUP BY q.ci_alu) s JOIN matriculas m ON m.ci_alu = s.ci_alu")
            .arg(condicion);
    // Belongs to the outer `m.anno_mat = ?`, which follows the selection in the statement, so it
    // has to be added after the letter. The inner `MIN` with `GROUP BY` gives a student with two
    // places, numbered say 4 and 5, the single position 4, so his rows are not doubled.
    valores.push_back(curso.agno);
    FillPorCursoReins r;
    r.filas = filasDeReins(cn.query(consultaFilasReins(seleccion, QStringLiteral("m.anno_mat = ?"),
                                                       QStringLiteral("s.orden, m.fec_mat, x.rut_apo")),
                                    valores));
    // The count has no outer condition and drops the last value: {2025, "110", 3, "A", 2025}
    // becomes {2025, "110", 3, "A"}.
    platform::Params cuenta(valores.begin(), valores.end() - 1);
    r.alumnos = cn.scalar(QStringLiteral("SELECT COUNT(DISTINCT c.ci_alu) FROM alu_x_cur c JOIN postulantes p ON "
                                         "p.ci_alu = c.ci_alu WHERE c.agno = ? AND c.cod_ens = ? AND c.num_gra = ? "
                                         "AND c.activo_alu = 'SI'%1")
                                  .arg(condicion),
                              cuenta)
                    .toInt();
    return r;
}

// `agno`, `codEns` and `numGra` are those of the grid row; nearly everything read concerns the
// following year.
LecturaPanelReins LeePanelReinscripcion(const QString& ciAlu, int agno, const QString& codEns, int numGra, Connection& cn)
{
    const int proximo = agno + 1;
    // One statement: the first active enrolment of Y + 1 with what the panel shows of it.
    const auto rs = cn.query(
        QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM matriculas WHERE ci_alu = ? AND anno_mat = ? AND activo_alu = 'SI'), "
            "m.ind_beca, m.ind_mbeca, m.ind_cup, m.ind_cont, m.ind_cheq, m.confirmado, m.fec_mat, "
            "(SELECT estado_dtll FROM fnza_detalle_mensualidad WHERE agno = ? AND concepto = 'ct00' AND run_alu = ? LIMIT 1), "
            "(SELECT COUNT(*) FROM matriculas WHERE ci_alu = ? AND anno_mat = ? AND cod_ens = ? AND num_gra = ? "
            "AND activo_alu = 'SI'), "
            "EXISTS (SELECT 1 FROM matriculas WHERE ci_alu = ? AND anno_mat = ? AND confirmado = 'SI' "
            "AND fec_mat_r IS NOT NULL AND ind_cont_tran = 1), "
            "EXISTS (SELECT 1 FROM matriculas WHERE ci_alu = ? AND anno_mat = ? AND confirmado = 'SI' "
            "AND fec_mat_r IS NOT NULL AND ind_cont_cheq = 1), "
            "(SELECT rdb FROM establecimientos LIMIT 1), "
            "(SELECT valor FROM cfg WHERE param = 'RbdExcepcion' LIMIT 1), "
            "(SELECT valor FROM cfg WHERE param = 'PerEscIni' AND agno = ? LIMIT 1), "
            "(SELECT valor FROM cfg WHERE param = 'PerEscFin' AND agno = ? LIMIT 1) "
            "FROM (SELECT 1) uno LEFT JOIN matriculas m ON m.ci_alu = ? AND m.anno_mat = ? AND m.activo_alu = 'SI' "
            "LIMIT 1"),
        {ciAlu, proximo, proximo, ciAlu, ciAlu, proximo, codEns, numGra, ciAlu, proximo, ciAlu, proximo,
         QString::number(agno), QString::number(proximo), ciAlu, proximo});
    LecturaPanelReins l;
    l.cuenta = rs.at(0, 0).toLongLong();
    // Without an enrolment the `m` columns are NULL; skipping them leaves `pago` empty, which is
    // distinct from "ninguna".
    if (l.cuenta > 0) {
        // If both marks are set, `ind_beca` wins and gives 100. The payment marks below also have
        // a precedence: coupon book, cash, cheque.
        l.beca = rs.at(0, 1).toInt() == 1 ? 100 : rs.at(0, 2).toInt() == 1 ? 50 : 0;
        l.pago = rs.at(0, 3).toInt() == 1   ? QStringLiteral("cuponera")
                 : rs.at(0, 4).toInt() == 1 ? QStringLiteral("contado")
                 : rs.at(0, 5).toInt() == 1 ? QStringLiteral("cheque")
                                            : QStringLiteral("ninguna");
        l.confirmado = rs.at(0, 6).toString() == QLatin1String("SI");
        l.fecMat = rs.at(0, 7).toDate();
    }
    l.cuotaMatriculaImpaga = rs.at(0, 8).toString() == QLatin1String("impg");
    l.repite = rs.at(0, 9).toLongLong() > 0;
    l.contadoTransferencia = rs.at(0, 10).toInt() == 1;
    l.contadoCheque = rs.at(0, 11).toInt() == 1;
    const QString excepcion = rs.at(0, 13).toString().trimmed();
    // The test for an empty setting comes first, as a missing setting would otherwise equal a
    // missing `rdb` and turn the exception on.
    l.colegioExcepcion = !excepcion.isEmpty() && rs.at(0, 12).toString().trimmed() == excepcion;
    // The first ten characters are kept so that "2025-03-05 00:00:00" still parses as an ISO date.
    // Missing or unreadable text gives an invalid date.
    l.perEscIni = QDate::fromString(rs.at(0, 14).toString().left(10), Qt::ISODate);
    l.perEscFin = QDate::fromString(rs.at(0, 15).toString().left(10), Qt::ISODate);
    return l;
}

// Writes just the three date fields and leaves the rest of `p` as it was. Either limit may be
// invalid when its setting is missing, so a caller must test it before use.
void PropuestaFechaReins(const LecturaPanelReins& l, const QDate& hoy, PanelReinscripcion& p)
{
    p.fechaMinima = l.perEscIni;
    p.fechaMaxima = l.perEscFin;
    if (l.fecMat.isValid()) {
        p.fechaMinima = l.fecMat;
        p.fecha = l.fecMat;
    } else {
        p.fecha = hoy;
    }
}

// Starts from a panel with everything off and no option selected, and each early return hands that
// back. The later steps overwrite earlier ones, so their order is part of the rules.
PanelReinscripcion DecidePanelReinscripcion(VarianteReinscripcion variante, const QString& rol, bool filaVacia, int agno,
                                            const LecturaPanelReins& l, const QDate& hoy)
{
    PanelReinscripcion p;
    // These three roles keep the enrol button and the scholarship choice where the fourth role
    // loses them. Any other role gets the empty panel.
    const bool mayor = rol == QLatin1String("#SBD#") || rol == QLatin1String("#BEC#") || rol == QLatin1String("#ADM#");
    if (!mayor && rol != QLatin1String("#BCA#"))
        return p;
    if (filaVacia)
        return p;
    // A year whose next one has passed is shown disabled in the general window; the campus window has
    // no year limit.
    if (variante == VarianteReinscripcion::General && agno + 1 < hoy.year())
        return p;
    // From here the student is shown. With today in 2026, a row of 2025 gets this far in the
    // general window, but one of 2024 does not, since 2025 is already past.
    p.cargado = true;
    p.alumno = p.guardar = p.matricular = true;
    p.beca = p.formaPago = variante == VarianteReinscripcion::General;
    p.descuentos = variante == VarianteReinscripcion::Campus;
    p.fecha = hoy;
    // Without an enrolment the date limits stay invalid here and the tick box is free.
    if (l.cuenta == 0) {
        p.checkMatHabilitado = true;
    } else {
        PropuestaFechaReins(l, hoy, p);
        p.confirma = p.checkMat = l.confirmado;
        // Once enrolled, the box can be changed just for the exception school or while the
        // enrolment fee is unpaid.
        p.checkMatHabilitado = l.colegioExcepcion || l.cuotaMatriculaImpaga;
        p.matricular = false;
        p.repite = l.repite;
    }
    // Has to follow the block above, which turns the button off for an existing enrolment.
    if (mayor)
        p.matricular = true;
    if (variante == VarianteReinscripcion::Campus)
        return p;

    // Scholarship and payment form, with the reactions their options carry.
    const int beca = l.cuenta == 0 ? 0 : l.beca;
    p.opcionBeca = beca == 100 ? 2 : beca == 50 ? 1 : 0;
    // A stored scholarship locks its own choice: 50 selects option 1 with the group disabled,
    // until the three roles get it back below. At 100 the payment group is disabled as well.
    p.beca = beca == 0;
    p.noPagaHabilitado = beca == 100;
    p.formaPago = beca != 100;
    if (beca == 100)
        p.opcionPago = 0;
    if (mayor)
        p.beca = true;
    // Runs after the scholarship rules, so a stored payment form replaces the 0 set for a full
    // scholarship. An empty `pago` matches nothing and leaves the option as it was.
    if (l.pago == QLatin1String("ninguna"))
        p.opcionPago = 0;
    else if (l.pago == QLatin1String("cuponera"))
        p.opcionPago = 1;
    else if (l.pago == QLatin1String("contado"))
        p.opcionPago = 2;
    else if (l.pago == QLatin1String("cheque"))
        p.opcionPago = 3;
    if (p.opcionPago == 2) {
        p.contadoVisible = true;
        p.contadoTransferencia = l.contadoTransferencia;
        p.contadoCheque = !l.contadoTransferencia && l.contadoCheque;
        if (l.contadoTransferencia && l.contadoCheque) {
            // Both stored: the later look-up wins, as the option pair allows one.
            p.contadoTransferencia = false;
            p.contadoCheque = true;
        }
    }
    // Stays last so that a confirmed enrolment locks both groups even for the roles given the
    // scholarship choice above.
    if (l.cuenta > 0 && l.confirmado)
        p.beca = p.formaPago = false;
    return p;
}

// The special year is itself a setting, and one of the two amounts is read according to it. With
// that year at 2026, asking for 2026 reads `ReinsValorMatricula` and asking for 2027 reads
// `ReinsValorMatriculaOtros`.
qint64 ValorMatriculaOfrecido(int agnoProximo, Connection& cn)
{
    const int anno = common::AjusteEnteroCfg("ReinsAnnoValorMatricula", 2026, 2000, 2999, cn);
    return agnoProximo == anno ? common::AjusteEnteroCfg("ReinsValorMatricula", 307000, 1, 100000000, cn)
                               : common::AjusteEnteroCfg("ReinsValorMatriculaOtros", 298000, 1, 100000000, cn);
}

std::vector<DescuentoReins> DescuentosReinscripcion(Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT id_descuento, descuento, conflicto FROM descuentos"));
    std::vector<DescuentoReins> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toInt(), rs.at(i, 1).toString(), rs.at(i, 2).isNull() ? QString() : rs.at(i, 2).toString()});
    return v;
}

// Gives the lowest matching position. With values {"A", "B", "A"}, the first two ticked and
// `indice` 2, the answer is 0. `indice` must be a valid position of `conflictos`, as the loop
// limits cover just `i`. Whether `indice` itself is ticked plays no part.
int ConflictoDescuentoReins(const std::vector<QString>& conflictos, const std::vector<bool>& marcados, int indice)
{
    for (int i = 0; i < int(conflictos.size()) && i < int(marcados.size()); ++i)
        if (i != indice && marcados[i] && conflictos[i] == conflictos[indice])
            return i;
    return -1;
}

}  // namespace kalmeo::students
