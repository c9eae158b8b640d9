/*
 * Turns applicant rows into parameterised MySQL statements and sends them over the caller's
 * connection. Values are prepared first (upper-cased, cut to the column's width, or turned into
 * NULL) and then bound in the order their question marks stand in the text, so the SQL and its
 * value list must change together. The full student save depends on two parallel lists, one of
 * column names and one of values, while the family saves pass through the generic column-by-column
 * update. Transactions belong to the caller, except in the indicator repair, which opens its own.
 * The parents' name copy also leaves its counts in session variables, which must be read back on
 * the same connection.
 */
#include "data/postulantes.h"

#include <QStringList>

#include <stdexcept>

#include "data/columnas.h"
#include "data/matriculas.h"
#include "platform/retry.h"

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

// The shift is bound twice: first for the SET, then for the placeholder inside kActivosDeJornada,
// which picks the students.
qint64 AsignaJornadaPostulaciones(const QString& codJor, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulaciones SET cod_jor = ? WHERE ci_alu IN (SELECT ci_alu FROM (") +
                          kActivosDeJornada + QStringLiteral(") x)"),
                      {codJor, codJor});
}

// Same student selection as AsignaJornadaPostulaciones, applied to the applicant's own record;
// both are needed because the shift is stored in the two tables.
qint64 AsignaJornadaPostulantes(const QString& codJor, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET cod_jor = ? WHERE ci_alu IN (SELECT ci_alu FROM (") +
                          kActivosDeJornada + QStringLiteral(") x)"),
                      {codJor, codJor});
}

// Only ever sets the mark. An applicant whose enrolment stops being active keeps the 1 until
// something else, such as MarcaPostulado, puts it back to 0. Enrolments of any year count, and IN
// tolerates several of them for one student.
qint64 MarcaPostulantesMatriculados(Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET matriculado_alu = 1 WHERE ci_alu IN "
                                     "(SELECT ci_alu FROM matriculas WHERE activo_alu = 'SI')"));
}

// All three tests must hold, so a row with just sit_cas filled is left whole. NULL is not equal to
// '' in SQL, so rows holding NULL in a tested column are not matched either. Once filled, a row no
// longer matches and a second run leaves it alone.
qint64 CompletaDatosFamilia(Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET est_pad = 'Casados', alu_viv_con = 'Los Padres', "
                                     "grupo_viv_en = 'Casa', ing_fam = '1000', sit_cas = 'Propia' "
                                     "WHERE est_pad = '' AND grupo_viv_en = '' AND sit_cas = ''"));
}

// Matches the empty text only; a NULL city stays NULL.
qint64 CompletaCiudadExtranjera(Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET ciudad_ext = 269413 WHERE ciudad_ext = ''"));
}

// As with the city, only '' is replaced, and a repeated run finds nothing left to fill.
qint64 CompletaPaisExtranjero(Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET pais_ext = 'B9' WHERE pais_ext = ''"));
}

// --- Applications ---------------------------------------------------------------------------------

void ReemplazaPostulacion(const FilaPostulacion& f, Connection& cn)
{
    // The delete must come first: run after the insert it would remove the new application too. It
    // has no year condition, so applications of earlier years go as well.
    cn.execute(QStringLiteral("DELETE FROM postulaciones WHERE ci_alu = ?"), {f.ciAlu});
    // The evaluation moment fills two columns: 5 March at 10:30 is stored as that date in
    // vii_fec_eval, and bound with its hour for vii_hor_eval.
    cn.execute(QStringLiteral("INSERT INTO postulaciones (ci_alu, vii_fec_eval, vii_hor_eval, anno_pos_alu, cod_jor, "
                              "fec_pos) VALUES (?, ?, ?, ?, ?, ?)"),
               {cortaAColumna(f.ciAlu, 15), f.horaEvaluacion.date(), f.horaEvaluacion, f.anno,
                cortaAColumna(f.codJor, 1), f.fechaPostulacion});
}

// Clears the mark that MarcaPostulantesMatriculados sets, so the order of the two matters: running
// that one afterwards marks the applicant again if an active enrolment exists.
qint64 MarcaPostulado(const QString& ciAlu, const QString& codEns, int numGra, Connection& cn)
{
    return cn.execute(
        QStringLiteral("UPDATE postulantes SET cod_ens = ?, num_gra = ?, matriculado_alu = 0 WHERE ci_alu = ?"),
        {cortaAColumna(codEns, 5), numGra, ciAlu});
}

// Relies on a unique key of repitentes to notice the existing row. On a collision VALUES() reuses
// the values the insert carried, so nothing is bound twice, and only the teaching type and grade
// change.
void GuardaRepitente(const QString& ciAlu, const QString& codEns, const QString& numGra, int anno, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO repitentes (ci_alu, cod_ens, num_gra, anno_rep) VALUES (?, ?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE cod_ens = VALUES(cod_ens), num_gra = VALUES(num_gra)"),
               {cortaAColumna(ciAlu, 15), cortaAColumna(codEns, 5), cortaAColumna(numGra, 3), anno});
}

qint64 BorraRepitente(const QString& ciAlu, int anno, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM repitentes WHERE ci_alu = ? AND anno_rep = ?"), {ciAlu, anno});
}

// Both ways of storing "no date" are tested, the zero date and NULL. A date already there is kept,
// so calling this again does no harm to the first one.
qint64 FechaPostulacionDeHoy(const QString& ciAlu, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulaciones SET fec_pos = CURDATE() "
                                     "WHERE ci_alu = ? AND (fec_pos = '0000-00-00' OR fec_pos IS NULL)"),
                      {ciAlu});
}

// The FOR UPDATE lock lasts only as long as the transaction, so the caller must have one open;
// under autocommit the row would be released as soon as the read ended.
std::optional<ResultadoGuardado> BloqueaResultado(const QString& ciAlu, const QDate& fechaPostulacion, Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT viii_res_eval, viii_sit_fin_alu FROM postulaciones "
                                                           "WHERE ci_alu = ? AND fec_pos = ? FOR UPDATE"),
                                            {ciAlu, fechaPostulacion});
    // No row at all gives nullopt, which is different from an application found with no result
    // yet: that one returns a value whose `resultado` is empty.
    if (rs.isEmpty())
        return std::nullopt;
    ResultadoGuardado r;
    // The NULL test comes before the conversion because toInt() turns NULL into 0, and a missing
    // result would then look like a result of 0.
    if (!rs.at(0, 0).isNull())
        r.resultado = rs.at(0, 0).toInt();
    r.situacion = rs.at(0, 1).toString();
    return r;
}

namespace {

// An empty QVariant is bound as NULL. A result of 0 is a real value and is stored as 0.
QVariant resultadoONulo(std::optional<int> resultado)
{
    return resultado ? QVariant(*resultado) : QVariant();
}

// Empty becomes NULL; anything longer than the one-character column is cut, so "AB" goes in as
// "A".
QVariant situacionONula(const QString& situacion)
{
    return situacion.isEmpty() ? QVariant() : QVariant(cortaAColumna(situacion, 1));
}

}  // namespace

// Compares and writes in one statement, so no other save can slip in between. The <=> operator is
// needed because plain = is never true against NULL, and an application without a result could not
// be matched. If `antes` holds 5 and another save has since stored 6, the WHERE fails, nothing is
// written and 0 comes back. The values go in the order new pair, key, old pair.
qint64 GuardaResultadoSinCambios(const QString& ciAlu, const QDate& fechaPostulacion, const ResultadoGuardado& antes,
                                 const ResultadoGuardado& despues, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulaciones SET viii_res_eval = ?, viii_sit_fin_alu = ? "
                                     "WHERE ci_alu = ? AND fec_pos = ? AND viii_res_eval <=> ? "
                                     "AND COALESCE(viii_sit_fin_alu, '') = ?"),
                      {resultadoONulo(despues.resultado), situacionONula(despues.situacion), ciAlu, fechaPostulacion,
                       resultadoONulo(antes.resultado), antes.situacion});
}

// Overwrites whatever is stored, without comparing; GuardaResultadoSinCambios is the one that
// notices a change made in between.
qint64 GuardaResultado(const QString& ciAlu, const QDate& fechaPostulacion, std::optional<int> resultado,
                       const QString& situacion, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulaciones SET viii_res_eval = ?, viii_sit_fin_alu = ? "
                                     "WHERE ci_alu = ? AND fec_pos = ?"),
                      {resultadoONulo(resultado), situacionONula(situacion), ciAlu, fechaPostulacion});
}

// --- Student data ---------------------------------------------------------------------------------

namespace {

// The columns of the student data in the order of the save; the key and the pregnancy mark apart.
// What the user typed goes as it is (its window refused it if too long), never cut.
Params valoresAlumno(const FilaAlumno& f)
{
    // Must give one value for each name in kColumnasAlumno, 24 in the same order, since nothing
    // but position ties them together. An invalid birth date is sent as NULL, and the sex goes as
    // text.
    return {f.nombres.toUpper(),
            f.apellidoPaterno.toUpper(),
            f.apellidoMaterno.toUpper(),
            f.nacimiento.isValid() ? QVariant(f.nacimiento) : QVariant(),
            QString::number(f.sexo),
            f.extranjero,
            f.direccion.toUpper(),
            f.fono,
            f.email,
            f.colegioProcedencia.toUpper(),
            f.enfermedades.toUpper(),
            f.tratamiento.toUpper(),
            f.alergias.toUpper(),
            f.contactoEmergencia.toUpper(),
            f.fonoEmergencia,
            cortaAColumna(f.codGeo, 5),
            f.carneEscolar,
            cortaAColumna(f.indigena, 1),
            f.religion,
            f.agnoPostulacion,
            f.fechaInscripcion,
            f.dni,
            cortaAColumna(f.ciudadExt, 10),
            cortaAColumna(f.paisExt, 10)};
}

// The separator must stay exactly a comma and one blank, also where two literals join, because
// ActualizaPostulante splits on it. A new column needs its value in valoresAlumno at the same
// position and a higher repeat count in InsertaPostulante.
const char kColumnasAlumno[] =
    "nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu, sex_alu, ind_ext_alu, dire_alu, fon_alu, email_alu, "
    "col_procedencia_alu, enfermedades_alu, tratamiento_Alu, alergico_a_alu, contacto_emergencia_alu, "
    "fon_emergencia_alu, cod_geo, VI_Sol_Car_Esc, indigena, VI_FOR_EXI_REL, agno_postulacion, VII_FEC_INS, dni, "
    "ciudad_ext, pais_ext";

}  // namespace

// The pregnancy mark is not among the columns, so a new row takes the table's default for it.
void InsertaPostulante(const FilaAlumno& f, Connection& cn)
{
    Params valores{cortaAColumna(f.ciAlu, 15)};
    valores += valoresAlumno(f);
    // One question mark for ci_alu plus 24 repeated ones make 25, matching the key and the 24
    // values of valoresAlumno.
    cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ") + QString::fromLatin1(kColumnasAlumno) +
                   QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(24) + QStringLiteral(")"),
               valores);
}

// The enrolment test is part of the UPDATE itself, so there is no moment between checking and
// writing. In matriculas a fec_retiro of 1111-11-11 means not withdrawn, so an enrolment with a
// real withdrawal date does not block the save.
qint64 ActualizaPostulante(const FilaAlumno& f, int annoActual, Connection& cn)
{
    QString sets;
    // Each piece ends in a comma, which is right only because ind_embarazo always follows as the
    // last assignment.
    for (const QString& columna : QString::fromLatin1(kColumnasAlumno).split(QStringLiteral(", ")))
        sets += columna + QStringLiteral(" = ?, ");
    Params valores = valoresAlumno(f);
    // After the 24 column values come the pregnancy mark, the RUN for the row, the RUN again for
    // the subquery and the year: 28 values for 28 question marks.
    valores << cortaAColumna(f.embarazo, 1) << f.ciAlu << f.ciAlu << annoActual;
    return cn.execute(QStringLiteral("UPDATE postulantes SET ") + sets +
                          QStringLiteral("ind_embarazo = ? WHERE ci_alu = ? AND NOT EXISTS (SELECT 1 FROM matriculas m "
                                         "WHERE m.ci_alu = ? AND m.anno_mat = ? AND m.activo_alu = 'SI' "
                                         "AND m.fec_retiro = '1111-11-11')"),
                      valores);
}

namespace {

// Column names travel into the statement's text: only a program's own names may.
QString columnaPostulante(const QString& columna)
{
    // isLetterOrNumber() also accepts accented letters, hence the separate limit at 127. "ing_fam"
    // passes, while "año" or a name with a blank throws before any statement is sent.
    for (QChar c : columna)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 127)
            throw std::invalid_argument("columna de postulantes no válida");
    return columna;
}

}  // namespace

// Builds the SET list from the pairs: est_pad and ing_fam give "SET est_pad = ?, ing_fam = ? WHERE
// ci_alu = ?", with the RUN bound last. Without columns the statement would be invalid SQL, so it
// returns 0 and sends nothing.
qint64 ActualizaCamposPostulante(const QString& ciAlu, const CamposPostulante& campos, Connection& cn)
{
    if (campos.empty())
        return 0;
    QStringList sets;
    Params valores;
    for (const auto& [columna, valor] : campos) {
        sets << columnaPostulante(columna) + QStringLiteral(" = ?");
        valores << valor;
    }
    valores << ciAlu;
    return cn.execute(QStringLiteral("UPDATE postulantes SET ") + sets.join(QStringLiteral(", ")) +
                          QStringLiteral(" WHERE ci_alu = ?"),
                      valores);
}

// Columns and values grow in step, starting with the key. The list must not name ci_alu itself,
// since MySQL rejects a column given twice. An empty list inserts a row holding just the key.
void InsertaCamposPostulante(const QString& ciAlu, const CamposPostulante& campos, Connection& cn)
{
    QStringList columnas{QStringLiteral("ci_alu")};
    Params valores{cortaAColumna(ciAlu, 15)};
    for (const auto& [columna, valor] : campos) {
        columnas << columnaPostulante(columna);
        valores << valor;
    }
    cn.execute(QStringLiteral("INSERT INTO postulantes (") + columnas.join(QStringLiteral(", ")) +
                   QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(int(campos.size())) + QStringLiteral(")"),
               valores);
}

// Both texts are cut to their columns, so a long action is logged shortened.
void RegistraLogInscripcion(const QString& quien, const QString& accion, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO log_ins_nuevo (fecha, quien, log_accion) VALUES (NOW(), ?, ?)"),
               {cortaAColumna(quien, 50), cortaAColumna(accion, 255)});
}

// All five marks are written on every call, and each defaults to false, so a mark the caller
// leaves unset is cleared. The sibling mark is stored as SI or NO, unlike the numeric ones.
qint64 GuardaDocumentos(const QString& ciAlu, const MarcasDocumentos& m, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET v_cer_nac = ?, v_fotos = ?, v_inf_not_par = ?, "
                                     "v_cer_est_ult_cur = ?, ind_hermano = ? WHERE ci_alu = ?"),
                      {int(m.nacimiento), int(m.fotos), int(m.notas), int(m.ultimoCurso),
                       m.hermano ? QStringLiteral("SI") : QStringLiteral("NO"), ciAlu});
}

// --- Parents and family ---------------------------------------------------------------------------

qint64 AsignaProgenitor(const QString& ciAlu, Progenitor quien, const QString& rut, Connection& cn)
{
    // The column name comes from two fixed literals and only the RUT is bound. The parent's stored
    // name is not touched here; CopiaNombresProgenitores brings it into line.
    const QString columna = quien == Progenitor::Madre ? QStringLiteral("rut_mad_alu") : QStringLiteral("rut_pad_alu");
    return cn.execute(QStringLiteral("UPDATE postulantes SET ") + columna + QStringLiteral(" = ? WHERE ci_alu = ?"),
                      {cortaAColumna(rut, 15), ciAlu});
}

namespace {

// The family columns of the applicant's row and their values as they are stored.
std::vector<std::pair<QString, QVariant>> columnasFamilia(const FilaFamilia& f)
{
    // ActualizaCamposFamilia compares its requested names with these, so a column renamed here
    // must be renamed for its callers too.
    return {{QStringLiteral("est_pad"), cortaAColumna(f.estadoPadres, 30)},
            {QStringLiteral("alu_viv_con"), cortaAColumna(f.viveCon, 30)},
            {QStringLiteral("grupo_viv_en"), cortaAColumna(f.grupoViveEn, 30)},
            {QStringLiteral("sit_cas"), cortaAColumna(f.situacionCasa, 30)},
            {QStringLiteral("ing_fam"), cortaAColumna(f.ingreso, 20)}};
}

}  // namespace

// Writes the five columns together, so an empty field of `f` replaces what was stored. Use
// ActualizaCamposFamilia to leave some alone.
qint64 GuardaFamilia(const QString& ciAlu, const FilaFamilia& f, Connection& cn)
{
    return ActualizaCamposPostulante(ciAlu, columnasFamilia(f), cn);
}

qint64 ActualizaCamposFamilia(const QString& ciAlu, const FilaFamilia& f, const QStringList& columnas, Connection& cn)
{
    // Filters the full family list by name; a name that is not a family column is ignored, and if
    // none is left no statement is sent. Moving the pairs is fine because the list is a temporary
    // that lives until the loop ends.
    CamposPostulante campos;
    for (auto& campo : columnasFamilia(f))
        if (columnas.contains(campo.first))
            campos.push_back(std::move(campo));
    return campos.empty() ? 0 : ActualizaCamposPostulante(ciAlu, campos, cn);
}

// COUNT without GROUP BY yields one row even when there are no siblings, so the first gets "1"
// and, with two stored, the next gets "3". The number is stored as text, hence the CAST.
void AgregaHermano(const QString& ciAlu, const QString& nombres, const QString& paterno, const QString& materno,
                   const QDate& nacimiento, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO hermanos (ci_alu, serial_her, nom_her, ape_pat_her, ape_mat_her, fec_nac_her) "
                              "SELECT ?, CAST(COUNT(*) + 1 AS CHAR), ?, ?, ?, ? FROM hermanos WHERE ci_alu = ?"),
               {cortaAColumna(ciAlu, 15), nombres.toUpper(), paterno.toUpper(), materno.toUpper(), nacimiento, ciAlu});
}

// Names are compared as given, without the upper-casing AgregaHermano applies when storing, so
// pass them as read from the table. The serial number takes no part, so identical entries go
// together.
qint64 BorraHermanos(const QString& ciAlu, const QString& nombres, const QString& paterno, const QString& materno,
                     const QDate& nacimiento, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM hermanos WHERE ci_alu = ? AND nom_her = ? AND ape_pat_her = ? "
                                     "AND ape_mat_her = ? AND fec_nac_her = ?"),
                      {ciAlu, nombres, paterno, materno, nacimiento});
}

qint64 FijaIndicadorAlumno(const QString& columna, const QString& ciAlu, bool valor, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE postulantes SET %1 = ? WHERE ci_alu = ?").arg(columna),
                      {valor ? QStringLiteral("1") : QStringLiteral("2"), ciAlu});
}

// Adds the rows of both updates: 2 when the applicant and one application of that year exist, 1
// when there is no such application. As these are two statements, only a transaction of the caller
// makes them one change.
qint64 FijaJornadaPostulante(const QString& ciAlu, int agno, const QString& codJor, platform::Connection& cn)
{
    const qint64 n = cn.execute(QStringLiteral("UPDATE postulantes SET cod_jor = ? WHERE ci_alu = ?"),
                                {codJor.left(1), ciAlu});
    return n + cn.execute(QStringLiteral("UPDATE postulaciones SET cod_jor = ? WHERE ci_alu = ? AND anno_pos_alu = ?"),
                          {codJor.left(1), ciAlu, agno});
}

qint64 FijaJornadaPostulanteDelCurso(const QString& ciAlu, int agno, const QString& codEns, int numGra,
                                     const QString& letCur, platform::Connection& cn)
{
    // The subquery gives NULL when the course does not exist or has no shift, and COALESCE turns
    // that into an empty text.
    const QString jornada = QStringLiteral("LEFT(COALESCE((SELECT cod_jor FROM cursos WHERE cod_ens = ? AND num_gra = ? "
                                           "AND let_cur = ? AND agno = ? LIMIT 1), ''), 1)");
    // The LEFT JOIN lets an applicant without an application that year still get the shift. The
    // course subquery is pasted in twice, so its four values are bound twice, between the year of
    // the join, which stands first in the text, and the RUN at the end.
    return cn.execute(QStringLiteral("UPDATE postulantes p LEFT JOIN postulaciones o ON o.ci_alu = p.ci_alu "
                                     "AND o.anno_pos_alu = ? SET p.cod_jor = %1, o.cod_jor = %1 WHERE p.ci_alu = ?")
                          .arg(jornada),
                      {agno, codEns, numGra, letCur, agno, codEns, numGra, letCur, agno, ciAlu});
}

// After adding one, a counter is at least 1 and so counts as true: the second half of each AND
// counts without altering the test. In a row where only the mother's name differs, the father's IF
// writes back his old name uncounted and only `madres` grows.
NombresProgenitores CopiaNombresProgenitores(Connection& cn, const std::function<void()>& entreAmbas)
{
    // The column holds the longest name the three parts make; the cut only guards a campus whose
    // column was made narrower.
    const auto nuevo = [](const char* a) {
        // CONCAT returns NULL if any part is NULL, so each is coalesced first. A missing middle
        // part leaves both its blanks: 'A', NULL, 'B' gives 'A', two blanks and 'B'.
        return QStringLiteral("LEFT(CONCAT(COALESCE(%1.ape1_apo, ''), ' ', COALESCE(%1.ape2_apo, ''), ' ', "
                              "COALESCE(%1.noms_apo, '')), %2)")
            .arg(QLatin1String(a))
            .arg(kAnchoNombreProgenitor);
    };
    // The parts are joined here without blanks, so the result is '' only when there is no name at
    // all, which also covers a RUT the LEFT JOIN found no guardian for. The <=> makes a stored
    // NULL count as different from a real name.
    const auto cambia = [&](const char* a, const char* columna) {
        return QStringLiteral("(CONCAT(COALESCE(%1.ape1_apo, ''), COALESCE(%1.ape2_apo, ''), COALESCE(%1.noms_apo, '')) "
                              "<> '' AND NOT (p.%2 <=> %3))")
            .arg(QLatin1String(a), QLatin1String(columna), nuevo(a));
    };
    // Each parent's name is counted, in a session variable, by the assignment that writes it: the
    // test reads the row's old name, and a row is written once. The variables start at nought in
    // the same statement.
    cn.execute(QStringLiteral("UPDATE postulantes p JOIN (SELECT @kalmeo_padres := 0, @kalmeo_madres := 0) arranque "
                              "LEFT JOIN apoderados pa ON pa.rut_apo = p.rut_pad_alu "
                              "LEFT JOIN apoderados ma ON ma.rut_apo = p.rut_mad_alu "
                              "SET p.nom_pad_alu = IF(%1 AND (@kalmeo_padres := @kalmeo_padres + 1), %2, p.nom_pad_alu), "
                              "p.nom_mad_alu = IF(%3 AND (@kalmeo_madres := @kalmeo_madres + 1), %4, p.nom_mad_alu) "
                              "WHERE %1 OR %3")
                   .arg(cambia("pa", "nom_pad_alu"), nuevo("pa"), cambia("ma", "nom_mad_alu"), nuevo("ma")));
    if (entreAmbas)
        entreAmbas();
    // User variables belong to the session, so this read must go through the same connection as
    // the update, before anything there sets them again.
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT @kalmeo_padres, @kalmeo_madres"));
    return {rs.at(0, 0).toLongLong(), rs.at(0, 1).toLongLong()};
}

// The condition and the value written follow the column's type: a plain 2 for the number, a quoted
// '2' for the texts.
qint64 ReparaIndicadorPostulante(IndicadorPostulante indicador, Connection& cn)
{
    // ind_ext_alu is a number; the other two are text.
    const QString condicion = indicador == IndicadorPostulante::RutExtranjero
                                  ? QStringLiteral("(ind_ext_alu IS NULL OR ind_ext_alu = 0)")
                                  : CondicionTextoCero(indicador == IndicadorPostulante::Embarazo ? QStringLiteral("ind_embarazo")
                                                                                                  : QStringLiteral("indigena"));
    const QString asignacion = indicador == IndicadorPostulante::RutExtranjero   ? QStringLiteral("ind_ext_alu = 2")
                               : indicador == IndicadorPostulante::Embarazo ? QStringLiteral("ind_embarazo = '2'")
                                                                            : QStringLiteral("indigena = '2'");
    // The transaction is opened inside the lambda, so every attempt starts afresh with its own
    // count.
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // Read only for its locks; the rows are discarded. Asking for them in ci_alu order makes
        // two simultaneous repairs wait for each other instead of locking in opposite orders. The
        // update below must use the same condition, so that it writes the rows locked here.
        cn.query(QStringLiteral("SELECT ci_alu FROM postulantes WHERE ") + condicion +
                 QStringLiteral(" ORDER BY ci_alu FOR UPDATE"));
        const qint64 n = cn.execute(QStringLiteral("UPDATE postulantes SET ") + asignacion + QStringLiteral(" WHERE ") + condicion);
        tx.commit();
        return n;
    });
}

}  // namespace kalmeo::data

