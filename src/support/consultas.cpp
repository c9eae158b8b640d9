/*
 * Finds students, guardians, mothers and fathers by name or RUT and reads what is shown about the
 * one chosen. BuscaPorNombre and BuscaPorRut give candidates, whose RUT is the key the other
 * functions take. Parents are read from columns of their children's applicant files, so
 * columnasConsultaPadres picks the mother's or father's set and the same statements serve both.
 * Shared pieces of SQL are put into the text, while the values searched for are bound, so their
 * order must follow that of the marks in the finished statement.
 */
#include "support/consultas.h"

#include "common/lookups.h"
#include "common/patron_like.h"

namespace kalmeo::support {

using platform::Connection;
using platform::RecordSet;

namespace {

// The applicant file's columns of a mother or a father.
struct ColumnasConsultaPadres {
    // The members are filled by position in columnasConsultaPadres, so a change of order here must
    // be made in both lists there.
    const char* rut;
    const char* nombre;
    const char* direccion;
    // Holds a geographic code, not a name: LeeMadrePadre joins it to the code table to get the
    // name.
    const char* comuna;
    const char* fono;
    const char* nivel;
    const char* profesion;
    const char* empresa;
    const char* empresaFono;
};

// Any profile other than Padre gets the mother's columns, so a caller must have settled that it
// deals with a parent. The reference is to a static and stays valid.
const ColumnasConsultaPadres& columnasConsultaPadres(PerfilBusqueda perfil)
{
    static const ColumnasConsultaPadres madre{"rut_mad_alu",        "nom_mad_alu",       "dir_mad_alu",
                                              "comuna_mad_alu",     "fon_mad_alu",       "nivel_educ_mad_alu",
                                              "profesion_mad_alu",  "empresa_mad_alu",   "empresa_fon_mad_alu"};
    static const ColumnasConsultaPadres padre{"rut_pad_alu",        "nom_pad_alu",       "dir_pad_alu",
                                              "comuna_pad_alu",     "fon_pad_alu",       "nivel_educ_pad_alu",
                                              "profesion_pad_alu",  "empresa_pad_alu",   "empresa_fon_pad_alu"};
    return perfil == PerfilBusqueda::Padre ? padre : madre;
}

// Column names cannot be bound, so they go into the statement as text. They come from the fixed
// lists above, not from what the user types.
QString colConsulta(const char* columna)
{
    return QString::fromLatin1(columna);
}

// Needs the alias p for the applicant file. CONCAT gives NULL as soon as one part is NULL, and a
// NULL name matches no LIKE.
const QString kConsultaNombreAlumno = QStringLiteral("CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu)");
// Needs the alias a for the guardian table. Surnames come first, as in the student's name, so one
// search text works for both profiles.
const QString kConsultaNombreApoderado = QStringLiteral("CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo)");
// Enrolled: any enrolment of any year and state (an index lookup per candidate).
const QString kConsultaAlumnoMatriculado =
    QStringLiteral("EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu)");
// The link and the enrolment are matched by student alone, without comparing their years.
const QString kConsultaApoderadoConAlumno = QStringLiteral(
    "EXISTS (SELECT 1 FROM apo_x_alu x JOIN matriculas m ON m.ci_alu = x.ci_alu WHERE x.rut_apo = a.rut_apo)");
// The class-list row of an enrolment.
const QString kConsultaLugarCurso = QStringLiteral(
    "LEFT JOIN alu_x_cur l ON l.ci_alu = m.ci_alu AND l.agno = m.anno_mat AND l.fec_mat = m.fec_mat "
    "AND l.activo_alu = m.activo_alu AND l.cod_ens = m.cod_ens AND l.num_gra = m.num_gra");

// A date as the workstation shows it; the format is bound, one value for each use, in the order
// the uses stand in the statement.
const QString kFormatoFechaConsulta = QStringLiteral("%d/%m/%Y");
QString fechaConsulta(const QString& columna)
{
    // Each call puts one mark in the statement, so the caller must bind kFormatoFechaConsulta once
    // per call.
    return QStringLiteral("DATE_FORMAT(%1, ?)").arg(columna);
}

// A condition on the first surname that the full name beginning with `texto` implies, so the
// search reads the surname's index instead of every row: the surname begins with the text, or is
// the text up to one of its blanks ("DE LA F" may be "DE" or "DE LA" followed by more names).
QString apellidoConsulta(const QString& columna, const QString& texto, platform::Params& valores)
{
    // This condition narrows but does not decide: the caller still tests the full name. The
    // pattern is bound first because its mark stands before those of the IN list.
    QString sql = QStringLiteral("(%1 LIKE ? ESCAPE '!'").arg(columna);
    valores << common::PatronLike(texto, common::Coincidencia::Prefijo);
    QStringList marcas;
    // Each blank ends one possible surname. "DE LA F" has blanks at 2 and 5, so "DE" and "DE LA"
    // are added; a text without blanks adds no IN list.
    for (qsizetype i = texto.indexOf(QLatin1Char(' ')); i >= 0; i = texto.indexOf(QLatin1Char(' '), i + 1)) {
        marcas << QStringLiteral("?");
        valores << texto.left(i);
    }
    if (!marcas.isEmpty())
        sql += QStringLiteral(" OR %1 IN (%2)").arg(columna, marcas.join(QStringLiteral(", ")));
    return sql + QLatin1Char(')');
}

bool esPadres(PerfilBusqueda perfil)
{
    return perfil == PerfilBusqueda::Madre || perfil == PerfilBusqueda::Padre;
}

}  // namespace

std::vector<EntradaNombre> BuscaPorNombre(PerfilBusqueda perfil, const QString& texto, Connection& cn)
{
    std::vector<EntradaNombre> r;
    // An empty text lists nobody and sends no query.
    if (texto.isEmpty())
        return r;
    const QString patron = common::PatronLike(texto, common::Coincidencia::Prefijo);
    platform::Params valores;
    QString sql;
    switch (perfil) {
    case PerfilBusqueda::Alumno:
        // The surname condition %3 stands before the LIKE on the full name, and building it
        // appends its values. The pattern for the full name may therefore be appended only after
        // this statement. For "DE LA F" the order is pattern, "DE", "DE LA", pattern.
        sql = QStringLiteral("SELECT p.ci_alu, %1 FROM postulantes p WHERE %3 AND %1 LIKE ? ESCAPE '!' AND %2 "
                             "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu")
                  .arg(kConsultaNombreAlumno, kConsultaAlumnoMatriculado,
                       apellidoConsulta(QStringLiteral("p.ape_pat_alu"), texto, valores));
        valores << patron;
        break;
    case PerfilBusqueda::Apoderado:
        // Same layout as the student's search: the surname condition and its values come first,
        // then the pattern for the full name.
        sql = QStringLiteral("SELECT a.rut_apo, %1 FROM apoderados a WHERE %3 AND %1 LIKE ? ESCAPE '!' AND %2 "
                             "ORDER BY a.ape1_apo, a.ape2_apo, a.noms_apo, a.rut_apo")
                  .arg(kConsultaNombreApoderado, kConsultaApoderadoConAlumno,
                       apellidoConsulta(QStringLiteral("a.ape1_apo"), texto, valores));
        valores << patron;
        break;
    case PerfilBusqueda::Madre:
    case PerfilBusqueda::Padre: {
        // Siblings repeat their parent in each applicant file, so DISTINCT reduces them to one
        // entry. A parent whose name is spelled in two ways still gives two entries with the same
        // RUT.
        const ColumnasConsultaPadres& c = columnasConsultaPadres(perfil);
        // A file without the parent's RUT names nobody that could be shown.
        sql = QStringLiteral("SELECT DISTINCT p.%1, p.%2 FROM postulantes p WHERE p.%2 LIKE ? ESCAPE '!' "
                             "AND p.%1 <> ? ORDER BY p.%2, p.%1")
                  .arg(colConsulta(c.rut), colConsulta(c.nombre));
        valores << patron << QStringLiteral("");
        break;
    }
    }
    const RecordSet rs = cn.query(sql, valores);
    r.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 1).toString(), rs.at(i, 0).toString()});
    return r;
}

QStringList BuscaPorRut(PerfilBusqueda perfil, const QString& texto, Connection& cn)
{
    const QString patron = common::PatronLike(texto, common::Coincidencia::Prefijo);
    QString sql;
    switch (perfil) {
    case PerfilBusqueda::Alumno:
        sql = QStringLiteral("SELECT p.ci_alu FROM postulantes p WHERE p.ci_alu LIKE ? ESCAPE '!' AND %1 ORDER BY p.ci_alu")
                  .arg(kConsultaAlumnoMatriculado);
        break;
    case PerfilBusqueda::Apoderado:
        sql = QStringLiteral("SELECT a.rut_apo FROM apoderados a WHERE a.rut_apo LIKE ? ESCAPE '!' AND %1 ORDER BY a.rut_apo")
                  .arg(kConsultaApoderadoConAlumno);
        break;
    case PerfilBusqueda::Madre:
    case PerfilBusqueda::Padre: {
        const ColumnasConsultaPadres& c = columnasConsultaPadres(perfil);
        // The name is selected although only the RUT is returned, because a DISTINCT query sorted
        // by a column should also select it. Distinctness is thus by RUT and name together, and
        // the list runs by name.
        sql = QStringLiteral("SELECT DISTINCT p.%1, p.%2 FROM postulantes p WHERE p.%1 LIKE ? ESCAPE '!' ORDER BY p.%2, p.%1")
                  .arg(colConsulta(c.rut), colConsulta(c.nombre));
        break;
    }
    }
    QStringList r;
    const RecordSet rs = cn.query(sql, {patron});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

// Unlike the searches, this asks for no enrolment, so a student or guardian without one still gets
// a name. The result is nullopt when no row has the RUT.
std::optional<QString> NombreDeRut(PerfilBusqueda perfil, const QString& rut, Connection& cn)
{
    auto primero = [&](const QString& sql) -> std::optional<QString> {
        // One value is bound, so each statement given to this lambda must hold exactly one mark.
        const RecordSet rs = cn.query(sql, {rut});
        if (rs.isEmpty())
            return std::nullopt;
        return rs.at(0, 0).toString();
    };
    switch (perfil) {
    case PerfilBusqueda::Alumno:
        return primero(QStringLiteral("SELECT %1 FROM postulantes p WHERE p.ci_alu = ?").arg(kConsultaNombreAlumno));
    case PerfilBusqueda::Apoderado:
        return primero(QStringLiteral("SELECT %1 FROM apoderados a WHERE a.rut_apo = ?").arg(kConsultaNombreApoderado));
    case PerfilBusqueda::Madre:
    case PerfilBusqueda::Padre:
        break;
    }
    const ColumnasConsultaPadres& c = columnasConsultaPadres(perfil);
    // The children's files may spell the parent differently; the one with the latest application
    // year wins, then the latest registration, then the lowest student RUT so that the answer is
    // stable.
    std::optional<QString> nombre =
        primero(QStringLiteral("SELECT p.%1 FROM postulantes p WHERE p.%2 = ? ORDER BY p.agno_postulacion DESC, "
                               "p.VII_FEC_INS DESC, p.ci_alu LIMIT 1")
                    .arg(colConsulta(c.nombre), colConsulta(c.rut)));
    if (nombre && !nombre->isEmpty())
        return nombre;
    // The applicant files give no name: the guardian's, given names first.
    std::optional<QString> apoderado = primero(QStringLiteral(
        "SELECT CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo) FROM apoderados a WHERE a.rut_apo = ?"));
    // With no guardian either, the first result is returned as it was: an empty name if an
    // applicant file has the RUT, nullopt if none has.
    return apoderado ? apoderado : nombre;
}

QString EdadEnAnno(const QDate& nacimiento, int agno)
{
    // Counts calendar years and ignores the birthday: someone born in December 2010 is 9 for the
    // whole of 2019. An invalid date gives an empty text, not an age.
    return nacimiento.isValid() ? QString::number(agno - nacimiento.year()) : QString();
}

// Personal data and course come from two independent reads. If the applicant file is missing,
// hayDatos is not set, but the course is still looked up.
ResumenAlumno LeeResumenAlumno(const QString& rut, VarianteResumen variante, int agno, Connection& cn)
{
    ResumenAlumno r;
    const RecordSet p = cn.query(
        QStringLiteral("SELECT p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.fec_nacalu, p.dire_alu, g.comuna, p.fon_alu "
                       "FROM postulantes p LEFT JOIN codigos__geograficos g ON g.cod_geo = p.cod_geo WHERE p.ci_alu = ?"),
        {rut});
    if (!p.isEmpty()) {
        r.hayDatos = true;
        r.apePat = p.at(0, 0).toString();
        r.apeMat = p.at(0, 1).toString();
        r.nombres = p.at(0, 2).toString();
        r.rut = rut;
        r.fechaNacimiento = common::textoCampo(p.at(0, 3));
        // The age is for the year asked about, not for today.
        r.edad = EdadEnAnno(p.at(0, 3).toDate(), agno);
        r.direccion = p.at(0, 4).toString();
        r.comuna = p.at(0, 5).toString();
        r.telefono = p.at(0, 6).toString();
    }

    QString condicion;
    // LIMIT 1 keeps the first row, so this order decides which enrolment is shown: the latest
    // date, then the latest entry into a course for a student who changed class. Enrolments count
    // here whether confirmed or not.
    QString orden = QStringLiteral("m.fec_mat DESC, l.fec_ing_curso DESC");
    platform::Params valores{rut};
    switch (variante) {
    case VarianteResumen::General:
    case VarianteResumen::DelAnno:
        condicion = QStringLiteral(" AND m.anno_mat = ?");
        // The year's mark follows the RUT's in the WHERE clause, so its value is appended after
        // the RUT.
        valores << agno;
        break;
    case VarianteResumen::CualquierAnno:
        // Without a year condition the year must be the first sort key, or an enrolment of an
        // earlier year with a later date could win.
        orden.prepend(QStringLiteral("m.anno_mat DESC, "));
        break;
    }
    const RecordSet c = cn.query(
        QStringLiteral("SELECT m.num_gra, l.let_cur, e.cod_des, c.agno IS NOT NULL AND j.cod_jor IS NOT NULL, j.des_jor "
                       "FROM matriculas m JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens %1 "
                       "LEFT JOIN cursos c ON c.agno = l.agno AND c.cod_ens = l.cod_ens AND c.num_gra = l.num_gra "
                       "AND c.let_cur = l.let_cur LEFT JOIN jornadas j ON j.cod_jor = c.cod_jor "
                       "WHERE m.ci_alu = ?%2 ORDER BY %3 LIMIT 1")
            .arg(kConsultaLugarCurso, condicion, orden),
        valores);
    // Three outcomes follow: no enrolment leaves the course empty, an enrolment without a
    // class-list row reads "Sin Curso", and otherwise grade, letter and teaching type are joined
    // with blanks.
    if (c.isEmpty())
        return r;
    if (c.at(0, 1).isNull()) {
        r.curso = QStringLiteral("Sin Curso");
        return r;
    }
    r.curso = QStringLiteral("%1 %2 %3").arg(c.at(0, 0).toString(), c.at(0, 1).toString(), c.at(0, 2).toString());
    // The fourth column is true only if both the course and its school-day row were found by the
    // outer joins; otherwise the field is left alone.
    if (c.at(0, 3).toInt() != 0)
        r.jornada = c.at(0, 4).toString();
    return r;
}

RecordSet MatriculasAlumno(const QString& rut, Connection& cn)
{
    // Sorting uses the stored dates, since the formatted text would sort by day of the month.
    // "l.agno IS NULL" is 0 or 1 and puts enrolments without a class-list row last; their course
    // text is NULL because CONCAT meets a NULL. The four formats are bound before the RUT, as the
    // select list comes first.
    return cn.query(
        QStringLiteral("SELECT m.ci_alu AS `Rut. Alu.`, m.anno_mat AS `Año`, m.num_mat AS `Nro. Mat.`, %1 AS `Fec. Mat.`, "
                       "%2 AS `Fec. Ret.`, %3 AS `Ing. Curso`, %4 AS `Fec. Cambio`, "
                       "CONCAT(l.num_gra, ' ', l.let_cur, ' ', e.cod_des) AS `Curso` "
                       "FROM matriculas m JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens %5 "
                       "WHERE m.ci_alu = ? ORDER BY l.agno IS NULL, l.agno DESC, m.fec_mat DESC, m.anno_mat DESC")
            .arg(fechaConsulta(QStringLiteral("m.fec_mat")), fechaConsulta(QStringLiteral("m.fec_retiro")),
                 fechaConsulta(QStringLiteral("l.fec_ing_curso")), fechaConsulta(QStringLiteral("l.fec_cam")),
                 kConsultaLugarCurso),
        {kFormatoFechaConsulta, kFormatoFechaConsulta, kFormatoFechaConsulta, kFormatoFechaConsulta, rut});
}

RecordSet ApoderadosAlumno(const QString& rut, Connection& cn)
{
    // The enrolment is joined on the year of the link, so a guardian linked for a year in which
    // the student was not enrolled is not listed. A row appears for each pair of link and
    // enrolment.
    return cn.query(QStringLiteral("SELECT x.rut_apo AS `RUT`, %1 AS `Nombres`, a.dir_apo AS `Dirección`, "
                                   "x.parent_apo AS `Parentesco`, x.agno AS `Año` "
                                   "FROM apo_x_alu x JOIN apoderados a ON a.rut_apo = x.rut_apo "
                                   "JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
                                   "WHERE x.ci_alu = ? ORDER BY x.agno DESC, x.rut_apo")
                        .arg(kConsultaNombreApoderado),
                    {rut});
}

std::optional<DatosApoderado> LeeApoderado(const QString& rutApo, const QString& ciAlu, Connection& cn)
{
    // The code tables hold numbers, the guardian their text: compared as text, so an empty code
    // finds no row rather than the row of 0.
    const RecordSet rs = cn.query(
        QStringLiteral("SELECT a.ape1_apo, a.ape2_apo, a.noms_apo, a.rut_apo, a.dir_apo, g.comuna, a.fon_c_apo, a.cel_apo, "
                       "a.nivel_educ_apo, a.profesio_apo, a.empresa, a.empresa_fon, v.des_conv, t.des_tipo_apo, "
                       "(SELECT x.parent_apo FROM apo_x_alu x WHERE x.rut_apo = a.rut_apo AND x.ci_alu = ? "
                       "ORDER BY x.agno DESC LIMIT 1) "
                       "FROM apoderados a LEFT JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
                       "LEFT JOIN convenios v ON CAST(v.cod_conv AS CHAR) = a.cod_conv "
                       "LEFT JOIN tipo_apo t ON CAST(t.cod_tipo_apo AS CHAR) = a.cod_tipo_apo "
                       "WHERE a.rut_apo = ?"),
        {ciAlu, rutApo});
    // The code tables are joined with outer joins, so an unknown code only leaves its text empty;
    // no result means that the guardian is not on file.
    if (rs.isEmpty())
        return std::nullopt;
    auto f = [&](int c) { return rs.at(0, c).toString(); };
    // Filled by position: the fifteen columns of the select list must keep the order of the
    // members. The last one is the relationship to this student in the latest linked year, which
    // is why ciAlu is bound before rutApo.
    return DatosApoderado{f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10), f(11), f(12), f(13), f(14)};
}

RecordSet AlumnosApoderado(const QString& rutApo, Connection& cn)
{
    // The reverse of ApoderadosAlumno: it starts from the guardian and has the same condition that
    // the student was enrolled in the year of the link. The latest years come first.
    return cn.query(QStringLiteral("SELECT x.ci_alu AS `Rut. Alu.`, %1 AS `Nombre Alumno`, p.fon_alu AS `Telefono`, "
                                   "x.agno AS `Año`, x.parent_apo AS `Parentesco` "
                                   "FROM apo_x_alu x JOIN postulantes p ON p.ci_alu = x.ci_alu "
                                   "JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
                                   "WHERE x.rut_apo = ? ORDER BY x.agno DESC, x.ci_alu")
                        .arg(kConsultaNombreAlumno),
                    {rutApo});
}

RecordSet MatriculasApoderado(const QString& rutApo, Connection& cn)
{
    // The links are reduced to distinct student and year pairs before the join, so two links for
    // the same year do not double the enrolments. That subquery stands after the select list, so
    // the RUT is bound after the four formats. The year shown is the class list's, empty for an
    // enrolment without a course.
    return cn.query(
        QStringLiteral("SELECT m.ci_alu AS `Rut. Alu.`, %1 AS `Alumno`, l.agno AS `Año`, m.num_mat AS `Nro. Mat.`, "
                       "%2 AS `Fec. Mat.`, %3 AS `Fec. Retiro`, %4 AS `Ing. Curso`, %5 AS `Fec. Cambio`, "
                       "CONCAT(l.num_gra, ' ', l.let_cur, ' ', e.cod_des) AS `Curso` "
                       "FROM (SELECT DISTINCT x.ci_alu, x.agno FROM apo_x_alu x WHERE x.rut_apo = ?) k "
                       "JOIN matriculas m ON m.ci_alu = k.ci_alu AND m.anno_mat = k.agno "
                       "JOIN postulantes p ON p.ci_alu = m.ci_alu JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens %6 "
                       "ORDER BY l.agno IS NULL, l.agno DESC, m.anno_mat DESC, m.ci_alu, m.fec_mat DESC")
            .arg(kConsultaNombreAlumno, fechaConsulta(QStringLiteral("m.fec_mat")),
                 fechaConsulta(QStringLiteral("m.fec_retiro")), fechaConsulta(QStringLiteral("l.fec_ing_curso")),
                 fechaConsulta(QStringLiteral("l.fec_cam")), kConsultaLugarCurso),
        {kFormatoFechaConsulta, kFormatoFechaConsulta, kFormatoFechaConsulta, kFormatoFechaConsulta, rutApo});
}

DatosMadrePadre LeeMadrePadre(PerfilBusqueda perfil, const QString& rut, Connection& cn)
{
    DatosMadrePadre d;
    // Other profiles get an empty record before the column lookup, which would otherwise treat
    // them as a mother.
    if (!esPadres(perfil))
        return d;
    const ColumnasConsultaPadres& c = columnasConsultaPadres(perfil);
    // Used for both sources, so the two statements below must select the same nine columns in the
    // same order.
    auto llena = [&d](const RecordSet& rs) {
        auto f = [&](int i) { return rs.at(0, i).toString(); };
        d = DatosMadrePadre{f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8)};
    };
    // All nine place markers are filled in one arg call. The geographic code is the ninth although
    // its name is the fourth column, because the code is used only in the join.
    const RecordSet p = cn.query(
        QStringLiteral("SELECT p.%1, p.%2, p.%3, g.comuna, p.%4, p.%5, p.%6, p.%7, p.%8 FROM postulantes p "
                       "LEFT JOIN codigos__geograficos g ON g.cod_geo = p.%9 WHERE p.%2 = ? "
                       "ORDER BY p.agno_postulacion DESC, p.VII_FEC_INS DESC, p.ci_alu LIMIT 1")
            .arg(colConsulta(c.nombre), colConsulta(c.rut), colConsulta(c.direccion), colConsulta(c.fono),
                 colConsulta(c.nivel), colConsulta(c.profesion), colConsulta(c.empresa), colConsulta(c.empresaFono),
                 colConsulta(c.comuna)),
        {rut});
    if (!p.isEmpty())
        llena(p);
    // Work telephone and address decide whether the applicant file is enough. If either is empty,
    // which includes the case of no file found, the guardian table is tried with the same RUT.
    if (!d.fonoTrabajo.isEmpty() && !d.direccion.isEmpty())
        return d;
    const RecordSet a = cn.query(
        QStringLiteral("SELECT CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo), a.rut_apo, a.dir_apo, g.comuna, "
                       "a.fon_c_apo, a.nivel_educ_apo, a.profesio_apo, a.empresa, a.empresa_fon FROM apoderados a "
                       "LEFT JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo WHERE a.rut_apo = ?"),
        {rut});
    // The guardian's row replaces the whole record; it does not fill gaps one by one. Without such
    // a row, what the applicant file gave is kept, or the empty record if it gave nothing.
    if (!a.isEmpty())
        llena(a);
    return d;
}

RecordSet HijosMadrePadre(PerfilBusqueda perfil, const QString& rut, Connection& cn)
{
    // There is no check of the profile here: any value other than Padre searches the mother's RUT
    // column. Applicant files count whether or not the child was ever enrolled.
    const ColumnasConsultaPadres& c = columnasConsultaPadres(perfil);
    return cn.query(QStringLiteral("SELECT p.ci_alu AS `Rut. Alu.`, %1 AS `Nombre Alumno`, p.fon_alu AS `Telefono` "
                                   "FROM postulantes p WHERE p.%2 = ? ORDER BY p.ci_alu")
                        .arg(kConsultaNombreAlumno, colConsulta(c.rut)),
                    {rut});
}

bool CeldaMatriculaVacia(const QString& texto)
{
    // The date is compared in the day/month/year form that kFormatoFechaConsulta produces, so a
    // change of that format must be made here too. The comparison is exact and case-sensitive:
    // "NULL" or an empty text gives false.
    return texto == QLatin1String("Null") || texto == QLatin1String("11/11/1111");
}

}  // namespace kalmeo::support
