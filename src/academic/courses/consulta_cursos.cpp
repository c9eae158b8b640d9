#include "academic/courses/consulta_cursos.h"

#include "common/establecimientos.h"

namespace kalmeo::academic {

using platform::Connection;

namespace {

// A formula's value as a text constant: a quote inside is doubled, so the value stays data.
QString formulaConsultaCurso(const char* nombre, const QString& valor)
{
    // The replacement runs on a copy because `valor` is const. With nombre "nom_est" and valor
    // O'Higgins the result is nom_est = 'O''Higgins'.
    return QString::fromLatin1(nombre) + QStringLiteral(" = '") + QString(valor).replace(u'\'', QStringLiteral("''")) +
           u'\'';
}

// Both the marker written for a NULL field and the one CeldaTodosCurso compares with to blank a
// cell, so the two uses have to stay one constant.
const QString kNuloGrilla = QStringLiteral("Null");

QString textoOnulo(const platform::RecordSet& rs, int fila, int campo)
{
    const platform::Field f = rs.at(fila, campo);
    return f.isNull() ? kNuloGrilla : f.toString();
}

}  // namespace

// The code is compared exactly. An unlisted code gives empty text, which leaves the course text of
// LeeEncabezadoAlumnos ending in a space, as in "3 A ".
QString FormaCortaEnsenanza(const QString& codEns)
{
    static const std::pair<const char*, const char*> formas[] = {
        {"010", "K"}, {"110", "B"}, {"996", "PK"}, {"111", "PG"}};
    for (const auto& [codigo, forma] : formas)
        if (codEns == QLatin1String(codigo))
            return QString::fromLatin1(forma);
    return {};
}

// The inner joins drop an assignment that lacks its course, sector, subject, teacher or teaching
// type row. Only the head teacher is left-joined, so a course without one still lists its
// subjects, with a NULL head name and the RUT as `cursos` stores it.
platform::RecordSet ProfesoresDelCurso(const common::CursoSelector& curso, Connection& cn)
{
    // The values follow the order of the WHERE clause here: year, grade, letter, type. The other
    // queries of this file bind them in a different order.
    return cn.query(
        QStringLiteral(
            "SELECT c.agno AS agno, CONCAT(c.num_gra, ' ', c.let_cur, ' ', e.cod_des) AS curso, pj.rut_prof AS rut_prof, "
            "CONCAT(pj.noms_prof, ' ', pj.ape1_prof, ' ', pj.ape2_prof) AS nom_prof_jefe, a.cod_sec AS `Cod. Sec.`, "
            "s.nom_sec AS `Sector`, a.cod_asi AS `Cod. Asig.`, u.nom_asi AS `Asignatura`, a.rut_prof AS `Rut. Prof.`, "
            "CONCAT(p.noms_prof, ' ', p.ape1_prof, ' ', p.ape2_prof) AS `Profesor` "
            "FROM asi_x_cur_prof a "
            "JOIN cursos c ON c.cod_ens = a.cod_ens AND c.num_gra = a.num_gra AND c.let_cur = a.let_cur AND c.agno = a.agno "
            "JOIN sectores s ON s.cod_sec = a.cod_sec "
            "JOIN subsectores u ON u.cod_sec = a.cod_sec AND u.cod_asi = a.cod_asi AND u.cod_ens = a.cod_ens "
            "AND u.num_gra = a.num_gra "
            "JOIN profesores p ON p.rut_prof = a.rut_prof "
            "JOIN codigos_ensenanza e ON e.cod_ens = a.cod_ens "
            "LEFT JOIN profesores pj ON pj.rut_prof = c.rut_prof "
            "WHERE a.agno = ? AND a.num_gra = ? AND a.let_cur = ? AND a.cod_ens = ? "
            "ORDER BY c.agno, c.cod_ens, c.num_gra, c.let_cur, a.cod_sec, a.cod_asi"),
        {curso.agno, curso.numGra, curso.letra, curso.codEns});
}

QString TituloProfesorJefe(const platform::RecordSet& profesores)
{
    // Each row repeats the same head teacher, so the first is enough. A course with no listed
    // subjects gets no caption, even when it has a head teacher.
    if (profesores.recordCount() == 0)
        return {};
    return QStringLiteral("Profesor Jefe: ") + profesores.at(0, 3).toString() + QStringLiteral("   -   Rut: ") +
           profesores.at(0, 2).toString();
}

QString EncabezadoAlumnos::titulo() const
{
    return QStringLiteral("Jornada: ") + jornada + QStringLiteral("  -  Numero de Sala: ") + sala;
}

EncabezadoAlumnos LeeEncabezadoAlumnos(const common::CursoSelector& curso, Connection& cn)
{
    EncabezadoAlumnos e;
    // Built from the selection before the query runs, so it is filled even when the course has no
    // row. Grade 3, letter A and type 110 give "3 A B".
    e.curso = QString::number(curso.numGra) + u' ' + curso.letra + u' ' + FormaCortaEnsenanza(curso.codEns);
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT j.des_jor, c.num_sal, CONCAT(p.noms_prof, ' ', p.ape1_prof, ' ', p.ape2_prof) "
                       "FROM cursos c LEFT JOIN jornadas j ON j.cod_jor = c.cod_jor "
                       "LEFT JOIN profesores p ON p.rut_prof = c.rut_prof "
                       "WHERE c.cod_ens = ? AND c.let_cur = ? AND c.num_gra = ? AND c.agno = ? LIMIT 1"),
        {curso.codEns, curso.letra, curso.numGra, curso.agno});
    if (rs.recordCount() > 0) {
        e.jornada = rs.at(0, 0).toString();
        e.sala = rs.at(0, 1).toString();
        e.profeJefe = rs.at(0, 2).toString();
    }
    return e;
}

platform::RecordSet AlumnosDelCurso(const common::CursoSelector& curso, bool todos, Connection& cn)
{
    // %1 and %2 are the headings of the two dates, which differ between the two lists. Both lists
    // begin with these four columns, so fields 0 to 3 mean the same in either.
    const QString comunes = QStringLiteral("SELECT p.ci_alu AS `Rut`, CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', "
                                           "p.nom_alu) AS nombre, m.fec_mat AS `%1`, a.fec_ing_curso AS `%2`");
    const QString enlace = QStringLiteral("matriculas m ON m.ci_alu = a.ci_alu AND m.anno_mat = a.agno "
                                          "AND m.num_gra = a.num_gra AND m.cod_ens = a.cod_ens ");
    const QString curso4 = QStringLiteral("WHERE a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.agno = ? ");
    const QVariantList valores{curso.codEns, curso.numGra, curso.letra, curso.agno};
    // The inner join and the flags leave only students with a confirmed, active enrolment;
    // 1111-11-11 is the stored withdrawal date that means none. `postulantes` stays left-joined,
    // so a student without a row there is still listed, with a NULL name.
    if (!todos)
        return cn.query(comunes.arg(QStringLiteral("fec. matricula"), QStringLiteral("fec. ing. curso")) +
                            QStringLiteral(" FROM alu_x_cur a JOIN ") + enlace +
                            QStringLiteral("LEFT JOIN postulantes p ON p.ci_alu = a.ci_alu ") + curso4 +
                            QStringLiteral("AND a.activo_alu = 'SI' AND m.activo_alu = 'SI' AND m.confirmado = 'SI' "
                                           "AND m.fec_retiro = '1111-11-11' ORDER BY nombre"),
                        valores);
    // No state filter here, and the enrolment is left-joined: a class-list row without enrolment
    // stays in the list with NULL enrolment and withdrawal dates. The added columns become fields
    // 4, 5 and 6.
    return cn.query(comunes.arg(QStringLiteral("fec. matri."), QStringLiteral("fec. ing. cur.")) +
                        QStringLiteral(", a.fec_cam AS `fec. cam.`, m.fec_retiro AS `fec. ret.`, "
                                       "CONCAT(a.num_gra_new, ' ', a.let_cur_new) AS `N. C.` FROM alu_x_cur a LEFT JOIN ") +
                        enlace + QStringLiteral("LEFT JOIN postulantes p ON p.ci_alu = a.ci_alu ") + curso4 +
                        QStringLiteral("ORDER BY nombre"),
                    valores);
}

QString FechaCortaCurso(const QString& valor)
{
    // Only the first ten characters are parsed, so "2024-03-05 00:00:00" gives "05/03/2024". The
    // "Null" marker does not parse and passes through unchanged, which lets CeldaTodosCurso still
    // recognise it.
    const QDate d = QDate::fromString(valor.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : valor;
}

QString CeldaTodosCurso(int columna, const QString& texto)
{
    // The date test expects text already put through FechaCortaCurso; the stored form 1111-11-11
    // would not match. Column 7 holds the new course, so only the missing marker blanks it.
    if (texto == kNuloGrilla || ((columna == 5 || columna == 6) && texto == QLatin1String("11/11/1111")))
        return {};
    return texto;
}

common::TablaTemporal TablaReporteCurso(const platform::RecordSet& profesores)
{
    common::TablaTemporal t;
    t.nombre = QStringLiteral("reporte");
    t.columnas = {QStringLiteral("correlativo INTEGER"), QStringLiteral("agno INTEGER"),
                  QStringLiteral("cod_sec TEXT(4)"),     QStringLiteral("nom_sec TEXT(35)"),
                  QStringLiteral("cod_asig TEXT(6)"),    QStringLiteral("nom_asig TEXT(35)"),
                  QStringLiteral("rut_prof TEXT(10)"),   QStringLiteral("nom_prof TEXT(50)"),
                  QStringLiteral("curso TEXT(6)"),       QStringLiteral("rut_prof_jefe TEXT(10)"),
                  QStringLiteral("nom_prof_jefe TEXT(50)")};
    for (int i = 0; i < profesores.recordCount(); ++i) {
        QVariantList fila{i + 1, profesores.at(i, 0).toInt()};
        // Field order here follows `columnas` after the year: sector, subject and teacher come
        // first, then the course and its head teacher. Changing either list means changing the
        // other.
        for (int campo : {4, 5, 6, 7, 8, 9, 1, 2, 3})
            fila << textoOnulo(profesores, i, campo);
        t.filas.push_back(std::move(fila));
    }
    return t;
}

common::TablaTemporal TablaAlumnosCurso(const platform::RecordSet& alumnos, bool todos)
{
    common::TablaTemporal t;
    t.nombre = QStringLiteral("alumnos");
    t.columnas = {QStringLiteral("correlativo INTEGER"), QStringLiteral("rut_alu TEXT(10)"),
                  QStringLiteral("nom_alu TEXT(50)"),    QStringLiteral("fec_mat DATE"),
                  QStringLiteral("fec_ing_cur DATE"),    QStringLiteral("fec_cam TEXT"),
                  QStringLiteral("fec_ret TEXT"),        QStringLiteral("nue_cur TEXT")};
    // A missing or unreadable date becomes a null value rather than marker text, because the two
    // columns it fills are declared DATE.
    auto fecha = [&](int i, int campo) {
        const QDate d = alumnos.at(i, campo).toDate();
        return d.isValid() ? QVariant(d) : QVariant();
    };
    for (int i = 0; i < alumnos.recordCount(); ++i) {
        QVariantList fila{i + 1, textoOnulo(alumnos, i, 0), textoOnulo(alumnos, i, 1), fecha(i, 2), fecha(i, 3)};
        if (todos) {
            // Grid columns are numbered one above the record set's fields, hence campo + 1: field
            // 4 is column 5. A stored 1111-11-11 becomes "11/11/1111", then empty, then
            // "11-11-1111", while 2024-05-10 ends as "10/05/2024". These columns are TEXT, so they
            // can hold either form.
            for (int campo : {4, 5}) {
                const QString celda = CeldaTodosCurso(campo + 1, FechaCortaCurso(textoOnulo(alumnos, i, campo)));
                fila << (celda.isEmpty() ? QStringLiteral("11-11-1111") : celda);
            }
            // The query's CONCAT is NULL when the new grade or letter is NULL, so either one
            // missing ends as "S/C".
            const QString nuevo = CeldaTodosCurso(7, textoOnulo(alumnos, i, 6));
            fila << (nuevo.isEmpty() ? QStringLiteral("S/C") : nuevo);
        } else {
            // The active-only result has no fields 4 to 6; three nulls keep the row as wide as the
            // eight declared columns.
            fila << QVariant() << QVariant() << QVariant();
        }
        t.filas.push_back(std::move(fila));
    }
    return t;
}

QString RutaProXCur()
{
    return common::rutaAplicacion() + QStringLiteral("\\rpt\\pro_x_cur.mdb");
}

std::vector<std::pair<int, QString>> FormulasProfesoresCurso(const QString& agnoTexto, Connection& cn)
{
    const common::DatosEstablecimiento est = common::LeePrimerEstablecimiento(cn);
    // Numbers 0 to 2 are taken here and FormulasAlumnosCurso continues from 3, so a formula added
    // here would collide with its numbering.
    return {{0, formulaConsultaCurso("nom_est", est.nombre)},
            {1, formulaConsultaCurso("dir_est", est.direccion)},
            {2, formulaConsultaCurso("agno", agnoTexto)}};
}

std::vector<std::pair<int, QString>> FormulasAlumnosCurso(const QString& agnoTexto, const EncabezadoAlumnos& e,
                                                          int totalAlumnos, Connection& cn)
{
    // Starts from the three formulas shared with the teachers' report, which also reads the
    // establishment. The student total comes from the caller and is quoted as text like the rest.
    std::vector<std::pair<int, QString>> f = FormulasProfesoresCurso(agnoTexto, cn);
    f.push_back({3, formulaConsultaCurso("curso", e.curso)});
    f.push_back({4, formulaConsultaCurso("jornada", e.jornada)});
    f.push_back({5, formulaConsultaCurso("profe_jefe", e.profeJefe)});
    f.push_back({6, formulaConsultaCurso("total_alumnos", QString::number(totalAlumnos))});
    return f;
}

}  // namespace kalmeo::academic
