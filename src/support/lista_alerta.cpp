/*
 * Builds and runs the SELECT behind one alert list, picked by a number, for a campaign given as
 * two years and an opening date. The entry call turns away numbers without a list, rebuilds the
 * follow-up work tables on the caller's connection, then joins shared SQL fragments with text of
 * the chosen list's own. The fragments depend on table aliases (w for the web row, p for the
 * applicant, x and a for the guardian) and on positional placeholders, so the bound values must
 * stand in the order the pieces are concatenated. The ninth selected column of each list is its
 * date, as the header's constant requires.
 */
#include "support/lista_alerta.h"

#include "data/postulante_web.h"
#include "students/admissions/proceso.h"

namespace kalmeo::support {

using platform::Params;

namespace {

// The date of a web interest (`fecha` held as dd/mm/yyyy), rebuilt as a date.
const char kListaAlertaFechaWeb[] =
    "STR_TO_DATE(CONCAT(SUBSTR(w.fecha, 7, 4), '-', SUBSTR(w.fecha, 4, 2), '-', SUBSTR(w.fecha, 1, 2)), '%Y-%m-%d')";

// The column name is pasted into the SQL rather than bound, so callers pass literals such as
// "w.rut_pos". The year stays a placeholder: each use of the fragment needs one more value in the
// query's list, at the matching position.
QString listaAlertaActiva(const char* run)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = %1 AND m.anno_mat = ? "
                          "AND UPPER(m.activo_alu) = 'SI')")
        .arg(QLatin1String(run));
}

// Unlike listaAlertaActiva, this ignores activo_alu, so an enrolment of the year counts even when
// it is no longer active. Lists 5, 7, 9 and 12 use it for the year in which the student must have
// no enrolment.
QString listaAlertaMatricula(const char* run)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = %1 AND m.anno_mat = ?)")
        .arg(QLatin1String(run));
}

// Needs alias p in the enclosing query and takes no value. It compares the RUT alone, so a
// renunciation of whatever year takes the applicant out.
const char kListaAlertaRenuncio[] = "EXISTS (SELECT 1 FROM form_renuncias r WHERE r.ci_alumno = p.ci_alu)";

// Inner joins: an applicant with no apo_x_ins link, or whose guardian has no apoderados row, is
// missing from the lists built on it. Several links would give several rows.
const char kListaAlertaPostulante[] =
    "FROM postulantes p JOIN apo_x_ins x ON x.ci_alu = p.ci_alu JOIN apoderados a ON a.rut_apo = x.rut_apo ";

// Seven columns, ending in a comma: the list must go on with its course as the eighth and the
// registration date as the ninth.
const char kListaAlertaColumnasPostulante[] =
    "p.ci_alu AS RUT_POSTULANTE, CONCAT(p.nom_alu, ' ', p.ape_pat_alu, ' ', p.ape_mat_alu) AS NOMBRE_POSTULANTE, "
    "CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo) AS NOMBRE_APODERADO, x.rut_apo AS RUT_APODERADO, "
    "a.fon_c_apo AS TELEFONO, a.cel_apo AS CELULAR, a.email AS MAIL, ";

// Three columns; lists 1 and 6 add the guardian's RUT, two telephones, mail and medium before the
// date, which keeps the date ninth.
const char kListaAlertaColumnasWeb[] =
    "w.rut_pos AS RUT_POSTULANTE, CONCAT(w.nombres_pos, ' ', w.ape_pat_pos, ' ', w.ape_mat_pos) AS NOMBRE_POSTULANTE, "
    "CONCAT(w.nombres_apo, ' ', w.ape_pat_apo, ' ', w.ape_mat_apo) AS NOMBRE_APODERADO, ";

// Years are bound as text against w.anio, anno_pos_alu and the year cut out of w.fecha, and as
// numbers against agno_postulacion and anno_mat. With four digits the text order equals the
// numeric one.
QString anioTexto(int agno)
{
    return QString::number(agno);
}

}  // namespace

// Must agree with the cases of CargaListaAlerta: a kind added there but not here is turned away
// before its query is reached.
bool TieneListaAlerta(int tipo)
{
    return (tipo >= 1 && tipo <= 7) || tipo == 9 || tipo == 12;
}

std::optional<platform::RecordSet> CargaListaAlerta(int tipo, const students::CampanaCrm& k, const QString& codigoCampus,
                                                    const QDate& hoy, platform::Connection& cn)
{
    // Tested before the rebuild, so a kind without a list leaves the connection's work tables as
    // they were.
    if (!TieneListaAlerta(tipo))
        return std::nullopt;
    // Must precede the queries: lists 2, 5 and 12 read temp_postulante_web_seguimiento_2 and would
    // otherwise see what an earlier call left there.
    data::ReconstruyeSeguimientos(k.seguimientoDesde, cn);
    const int P = k.agnoPostulacion;
    const int A = k.agnoActual;
    // The text "05/03/2024" is recomposed as 2024-03-05. With a null `fecha` the expression is
    // null, DATEDIFF is null too, and the row enters neither list 1 nor list 6.
    const QString fechaWeb = QString::fromLatin1(kListaAlertaFechaWeb);
    const QString postulante = QString::fromLatin1(kListaAlertaPostulante);
    const QString colsPostulante = QString::fromLatin1(kListaAlertaColumnasPostulante);
    const QString colsWeb = QString::fromLatin1(kListaAlertaColumnasWeb);
    const QString renuncio = QString::fromLatin1(kListaAlertaRenuncio);
    // Looks in postulante_web_seguimiento with no limit of date, so one follow-up, however old,
    // keeps the applicant out of lists 1 and 6.
    const QString sinContacto =
        QStringLiteral("NOT EXISTS (SELECT 1 FROM postulante_web_seguimiento s WHERE s.rut_pos = w.rut_pos)");

    switch (tipo) {
    // Web interests at least one day old and not yet contacted. The numbering runs per rut_pos
    // after the filters, so the row kept is the lowest-numbered one that qualifies, not the
    // applicant's lowest overall. The year in `fecha` must exceed A - 1: with A = 2024, "2023"
    // fails and "2024" passes. The two enrolment tests take A and then P.
    case 1:
        // One row per family, the lowest-numbered web row of it.
        return cn.query(
            QStringLiteral("SELECT ") + colsWeb +
                QStringLiteral("w.rut_apo AS rut_apoderado, w.telefono, w.telefono_celular AS CELULAR, w.MAIL, "
                               "CASE w.oficina WHEN 3 THEN 'oficina' WHEN 4 THEN 'telefono' ELSE 'web' END AS MEDIO, "
                               "w.fecha_web AS FECHA_POSTULACION, w.curso_pos, w.anio AS `AÑO_POSTULACION` "
                               "FROM (SELECT w.*, ") + fechaWeb +
                QStringLiteral(" AS fecha_web, ROW_NUMBER() OVER (PARTITION BY w.rut_pos ORDER BY w.numero) AS orden_alerta "
                               "FROM postulante_web w "
                               "WHERE SUBSTR(w.fecha, 7, 4) > ? AND w.anio >= ? AND ") + sinContacto +
                QStringLiteral(" AND DATEDIFF(?, ") + fechaWeb + QStringLiteral(") >= 1 AND NOT ") +
                listaAlertaActiva("w.rut_pos") + QStringLiteral(" AND NOT ") + listaAlertaActiva("w.rut_pos") +
                QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = w.rut_pos "
                               "AND q.viii_res_eval >= 0 AND q.anno_pos_alu >= ?) "
                               "AND NOT EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = w.rut_pos "
                               "AND p.agno_postulacion >= ?) AND w.eliminado = 'NO') w "
                               "WHERE w.orden_alerta = 1 ORDER BY w.rut_pos"),
            {anioTexto(A - 1), anioTexto(P), hoy, A, P, anioTexto(A), A});
    // The other side of list 1's day limit: DATEDIFF <= 0 takes interests dated today or later.
    // With `hoy` on 10 May, one of 9 May gives 1 and can go to list 1, one of 10 May gives 0 and
    // can come here. There is no numbering, so an applicant with two web rows appears twice.
    case 6:
        return cn.query(
            QStringLiteral("SELECT ") + colsWeb +
                QStringLiteral("w.rut_apo AS rut_apoderado, w.telefono, w.telefono_celular AS CELULAR, w.MAIL, "
                               "CASE w.oficina WHEN 3 THEN 'oficina' WHEN 4 THEN 'telefono' WHEN 1 THEN 'web' "
                               "ELSE 'mail' END AS MEDIO, w.fecha AS FECHA_POSTULACION, w.curso_pos, "
                               "w.anio AS `AÑO_POSTULACION` FROM postulante_web w WHERE w.anio >= ? AND ") +
                sinContacto + QStringLiteral(" AND DATEDIFF(?, ") + fechaWeb + QStringLiteral(") <= 0 AND NOT ") +
                listaAlertaActiva("w.rut_pos") + QStringLiteral(" AND NOT ") + listaAlertaActiva("w.rut_pos") +
                QStringLiteral(" AND w.eliminado = 'NO' ORDER BY w.oficina, w.numero"),
            {anioTexto(P), hoy, A, P});
    // Contacts marked as a renunciation, read from the rebuilt work table. Each is paired with
    // each live web row of the applicant from year P on, so two contacts and two web rows give
    // four lines. An applicant already registered, applying or actively enrolled for P is left
    // out.
    case 2:
        return cn.query(
            QStringLiteral("SELECT s.rut_pos AS RUT_POSTULANTE, "
                           "CONCAT(w.nombres_pos, ' ', w.ape_pat_pos, ' ', w.ape_mat_pos) AS NOMBRE_POSTULANTE, "
                           "CONCAT(w.nombres_apo, ' ', w.ape_pat_apo, ' ', w.ape_mat_apo) AS NOMBRE_APODERADO, "
                           "w.rut_apo AS RUT_APODERADO, w.telefono AS TELEFONO, w.telefono_celular AS CELULAR, w.MAIL, "
                           "s.comentario AS MOTIVO, w.fecha AS FECHA_POSTULACION, w.curso_pos AS CURSO_POSTULACION, "
                           "w.anio AS `AÑO_POSTULACION`, s.fecha AS FECHA_CONTACTO, s.hora "
                           "FROM temp_postulante_web_seguimiento_2 s "
                           "JOIN postulante_web w ON w.rut_pos = s.rut_pos AND w.anio >= ? AND w.eliminado = 'NO' "
                           "WHERE s.renuncia = 1 "
                           "AND NOT EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = s.rut_pos "
                           "AND p.agno_postulacion >= ?) AND NOT ") +
                listaAlertaActiva("s.rut_pos") +
                QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = s.rut_pos "
                               "AND q.anno_pos_alu >= ?) ORDER BY s.rut_pos, w.numero, s.fecha_hora"),
            {anioTexto(P), P, P, anioTexto(P)});
    // Registered since the opening but with no application from year A on. A null cod_ens is shown
    // as 'Sin Curso Asignado', so codigos_ensenanza is not joined here; an inner join would drop
    // those very rows.
    case 3:
        return cn.query(
            QStringLiteral("SELECT ") + colsPostulante +
                QStringLiteral("CASE WHEN p.cod_ens IS NULL THEN 'Sin Curso Asignado' ELSE '' END AS Curso_Postulacion, "
                               "p.VII_FEC_INS AS FECHA_POSTULACION, p.agno_postulacion AS `AÑO_POSTULACION` ") +
                postulante +
                QStringLiteral("WHERE p.VII_FEC_INS >= ? AND NOT EXISTS (SELECT 1 FROM postulaciones q "
                               "WHERE q.ci_alu = p.ci_alu AND q.anno_pos_alu >= ?) AND NOT ") + renuncio +
                QStringLiteral(" AND NOT ") + listaAlertaActiva("p.ci_alu") + QStringLiteral(" AND NOT ") +
                listaAlertaActiva("p.ci_alu") + QStringLiteral(" ORDER BY p.ci_alu, x.rut_apo"),
            {k.apertura, anioTexto(A), A, P});
    // Applications still without a result: viii_res_eval must be null in one of year A or later.
    // The join to codigos_ensenanza is inner, so an applicant without a known course code is not
    // listed.
    case 4:
        return cn.query(
            QStringLiteral("SELECT ") + colsPostulante +
                QStringLiteral("CONCAT(p.num_gra, ' ', c.des_ens_abrev) AS CURSO_POSTULACION, "
                               "p.VII_FEC_INS AS FECHA_POSTULACION, p.agno_postulacion AS `AÑO_POSTULACION` ") +
                postulante + QStringLiteral("JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens "
                                            "WHERE p.agno_postulacion >= ? AND EXISTS (SELECT 1 FROM postulaciones q "
                                            "WHERE q.ci_alu = p.ci_alu AND q.viii_res_eval IS NULL "
                                            "AND q.anno_pos_alu >= ?) AND NOT ") +
                listaAlertaActiva("p.ci_alu") + QStringLiteral(" AND NOT ") + listaAlertaActiva("p.ci_alu") +
                QStringLiteral(" AND p.VII_FEC_INS >= ? AND NOT ") + renuncio +
                QStringLiteral(" ORDER BY p.ci_alu, x.rut_apo"),
            {P, anioTexto(A), A, P, k.apertura});
    // Both kinds share the acceptance test, the exclusions and the columns; list 12 negates the
    // test. List 5 looks at applications from year P on, list 12 from year A on.
    case 5:
    case 12: {
        // Accepted: a recorded situation, and on the campuses whose results are percentages a score
        // of 70 or more in the same application.
        const bool setenta = students::escalaResultado(codigoCampus).exigeSetenta;
        // The outer parentheses matter because list 12 puts NOT in front. With the score rule,
        // situation 'R' and score 65 is true AND false, so list 12 takes it; with a null score it
        // is null and the row is skipped. A null situation with score 65 is null AND false, which
        // is false, so that row is taken.
        const QString aprobada = setenta ? QStringLiteral("(q.viii_sit_fin_alu >= 'A' AND q.viii_res_eval >= 70)")
                                         : QStringLiteral("(q.viii_sit_fin_alu >= 'A')");
        // Starts with AND and brings three values, in the order A, P and opening date, so both
        // queries end their lists with these. A follow-up with renuncia = 0 in the work table also
        // excludes the applicant.
        const QString resto =
            QStringLiteral(" AND NOT ") + listaAlertaMatricula("p.ci_alu") + QStringLiteral(" AND NOT ") +
            listaAlertaMatricula("p.ci_alu") +
            QStringLiteral(" AND p.VII_FEC_INS >= ? AND NOT EXISTS (SELECT 1 FROM temp_postulante_web_seguimiento_2 s "
                           "WHERE s.rut_pos = p.ci_alu AND s.renuncia = 0) AND NOT ") + renuncio;
        // Has no trailing comma, since list 12 appends two more columns and list 5 goes straight
        // to FROM. It uses aliases p, x, a and c, which is why list 12 joins those tables again
        // around its numbered subquery.
        const QString columnas = colsPostulante +
                                 QStringLiteral("CONCAT(p.num_gra, ' ', c.des_ens_abrev) AS CURSO_POSTULACION, "
                                                "p.VII_FEC_INS AS FECHA_INSCRIPCION, p.agno_postulacion AS `AÑO_POSTULACION`");
        // The guardian named at registration is one per applicant (its key), so each applicant is
        // one row of list 5 without grouping.
        if (tipo == 5)
            return cn.query(QStringLiteral("SELECT ") + columnas + QLatin1Char(' ') + postulante +
                                QStringLiteral("JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens "
                                               "WHERE EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = p.ci_alu "
                                               "AND q.anno_pos_alu >= ? AND ") +
                                aprobada + QLatin1Char(')') + resto + QStringLiteral(" ORDER BY p.ci_alu"),
                            {anioTexto(P), A, P, k.apertura});
        // Not accepted: an application of the year or later whose test is false (an undecided one,
        // a null in it, is not taken); the state and score shown are those of the lowest such row.
        return cn.query(
            QStringLiteral("SELECT ") + columnas +
                QStringLiteral(", CASE p.sit_alerta WHEN 'P' THEN 'PENDIENTE' WHEN 'R' THEN 'REPROBADO' "
                               "WHEN 'A' THEN 'ACEPTADO' ELSE 'FALTA A EXAMEN' END AS `ESTADO ALUMNO`, "
                               "p.nota_alerta AS `NOTA EVALUACION` "
                               "FROM (SELECT p.*, x.rut_apo AS rut_apo_alerta, q.viii_sit_fin_alu AS sit_alerta, "
                               "q.viii_res_eval AS nota_alerta, ROW_NUMBER() OVER (PARTITION BY p.ci_alu "
                               "ORDER BY x.rut_apo, q.anno_pos_alu, q.viii_sit_fin_alu, q.viii_res_eval) AS orden_alerta ") +
                postulante +
                QStringLiteral("JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens "
                               "JOIN postulaciones q ON q.ci_alu = p.ci_alu AND q.anno_pos_alu >= ? "
                               "WHERE NOT ") + aprobada + resto +
                QStringLiteral(") p JOIN apo_x_ins x ON x.ci_alu = p.ci_alu AND x.rut_apo = p.rut_apo_alerta "
                               "JOIN apoderados a ON a.rut_apo = x.rut_apo "
                               "JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens "
                               "WHERE p.orden_alerta = 1 ORDER BY p.ci_alu"),
            {anioTexto(A), A, P, k.apertura});
    }
    // Mirror lists: 7 takes students enrolled for A with no enrolment for P, 9 those enrolled for
    // P with none for A. With A = 2024 and P = 2025, a student enrolled for 2024 alone is in 7. If
    // both years were equal, the enrolment found would itself fail the NOT EXISTS and both lists
    // would be empty.
    case 7:
    case 9: {
        const int agno = tipo == 7 ? A : P;
        const int otro = tipo == 7 ? P : A;
        // The guardian comes from apo_x_alu for the enrolment's own year, not from the
        // registration link. The web row is joined outer, so a student who never used the web form
        // stays, with a null FECHA_POSTULACION.
        const QString base =
            QStringLiteral("FROM matriculas m2 JOIN postulantes p ON p.ci_alu = m2.ci_alu "
                           "JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens "
                           "JOIN apo_x_alu aa ON aa.ci_alu = m2.ci_alu AND aa.agno = m2.anno_mat "
                           "JOIN apoderados a ON a.rut_apo = aa.rut_apo "
                           "LEFT JOIN postulante_web w ON w.rut_pos = m2.ci_alu "
                           "WHERE m2.activo_alu = 'SI' AND m2.confirmado = 'SI' AND m2.anno_mat = ? AND NOT ") +
            listaAlertaMatricula("m2.ci_alu") + QStringLiteral(" AND p.VII_FEC_INS >= ?");
        const QString columnas =
            QStringLiteral("m2.ci_alu, CONCAT(p.nom_alu, ' ', p.ape_pat_alu, ' ', p.ape_mat_alu) AS NOMBRE_POSTULANTE, "
                           "aa.rut_apo, CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo) AS NOMBRE_APODERADO, "
                           "CONCAT(p.num_gra, ' ', c.des_ens_abrev) AS CURSO_POSTULACION, "
                           "p.agno_postulacion AS `AÑO_POSTULACION`, a.fon_c_apo AS TELEFONO, a.email, "
                           "p.VII_FEC_INS AS FECHA_INSCRIPCION, ") +
            fechaWeb + QStringLiteral(" AS FECHA_POSTULACION");
        // One line per guardian link and web row: two guardians and two web rows give four lines
        // for the student.
        if (tipo == 7)
            return cn.query(QStringLiteral("SELECT ") + columnas + QLatin1Char(' ') + base +
                                QStringLiteral(" ORDER BY m2.ci_alu, aa.rut_apo, w.numero"),
                            {agno, otro, k.apertura});
        // Keeps one line per student, that of the lowest guardian RUT and then the lowest web
        // number. The outer SELECT names its columns so that orden_alerta does not reach the grid.
        return cn.query(QStringLiteral("SELECT l.ci_alu, l.NOMBRE_POSTULANTE, l.rut_apo, l.NOMBRE_APODERADO, "
                                       "l.CURSO_POSTULACION, l.`AÑO_POSTULACION`, l.TELEFONO, l.email, "
                                       "l.FECHA_INSCRIPCION, l.FECHA_POSTULACION FROM (SELECT ") + columnas +
                            QStringLiteral(", ROW_NUMBER() OVER (PARTITION BY m2.ci_alu ORDER BY aa.rut_apo, w.numero, "
                                           "m2.fec_mat) AS orden_alerta ") + base +
                            QStringLiteral(") l WHERE l.orden_alerta = 1 ORDER BY l.ci_alu"),
                        {agno, otro, k.apertura});
    }
    // Not reached while TieneListaAlerta and the cases agree; it gives the same answer as the
    // early return.
    default:
        return std::nullopt;
    }
}

}  // namespace kalmeo::support
