/*
 * Prepares the data behind the enrolment registers and the monthly enrolment statistics: it
 * normalises the year's rows in one transaction, builds the report formulas and selection texts,
 * and counts students on the server. For the statistics, GeneraPasadaEstadistica reads the
 * courses, takes all their counts from cuentasPasada, turns each set of six into a row of figures
 * with cifrasDeCuentas and lays the rows out with FilasEstadistica. CifrasCursoMes gives the same
 * figures for one course with the same conditions, so a change to one set of queries belongs in
 * the other too. Apart from constant tables and SQL fragments nothing is kept between calls; the
 * data comes through the connection passed in.
 */
#include "students/enrolment/registros_matricula.h"

#include "common/lookups.h"
#include "data/alu_x_cur.h"
#include "data/matriculas.h"
#include "data/postulantes.h"
#include "platform/retry.h"

#include <map>
#include <utility>

namespace kalmeo::students {

using common::textoCampo;
using platform::Connection;
using platform::RecordSet;

namespace {

// Gives a report formula holding a text literal: "hora" and 08:30:00 become hora = '08:30:00'.
QString formulaTexto(const char* nombre, const QString& valor)
{
    return QString::fromLatin1(nombre) + QStringLiteral(" = '") + valor + QLatin1Char('\'');
}

// Given names, surnames: an empty part keeps its place between the blanks.
QString nombreFirmante(const QString& nombres, const QString& paterno, const QString& materno)
{
    return nombres + QLatin1Char(' ') + paterno + QLatin1Char(' ') + materno;
}

// Year first with padded month and day, so that comparing two of these as text gives the same
// order as comparing the dates. An invalid date gives an empty text.
QString fechaIso(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// Position 0 is January, so a month number is looked up as month minus one. The list is built on
// the first call and the reference stays good afterwards.
const QStringList& NombresMeses()
{
    static const QStringList meses = {QStringLiteral("Enero"),  QStringLiteral("Febrero"),   QStringLiteral("Marzo"),
                                      QStringLiteral("Abril"),  QStringLiteral("Mayo"),      QStringLiteral("Junio"),
                                      QStringLiteral("Julio"),  QStringLiteral("Agosto"),    QStringLiteral("Septiembre"),
                                      QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
    return meses;
}

// Both limits fall in the same year and both days are included: months 2 to 2 of 2024 give
// 2024-02-01 and 2024-02-29. The months must lie between 1 and 12, or the dates come out invalid.
MesesRegistro LimitesMeses(int anno, int mesInicio, int mesFin)
{
    // The end month's own last day in that year: 29 February in a leap year.
    const QDate fin(anno, mesFin, 1);
    return {QDate(anno, mesInicio, 1), QDate(anno, mesFin, fin.daysInMonth())};
}

// The campus code must match a table row exactly, case included. A campus that needs its own
// signature rule gets a row here; the others fall through to the default value.
ReglasRegistroCampus ReglasRegistro(const QString& campus)
{
    struct Fila {
        const char* campus;
        bool firmaSubdirector;
        const char* dirSub;
    };
    static const Fila tabla[] = {{"QRD001", true, "DIRECTORA SUBROGANTE"}};
    for (const Fila& f : tabla)
        if (campus == QLatin1String(f.campus))
            return {f.firmaSubdirector, QString::fromLatin1(f.dirSub)};
    return {};
}

// Takes the historical school code, not the current campus, and falls back to the general template
// when the code has no row in the table.
QString PlantillaRegistroMatriculas(const QString& colegioHistorico)
{
    static const std::pair<const char*, const char*> tabla[] = {{"QRG001", "regmatricula_ard"}};
    for (const auto& [campus, plantilla] : tabla)
        if (colegioHistorico == QLatin1String(campus))
            return QString::fromLatin1(plantilla);
    return QStringLiteral("regmatricula");
}

// One establishment row is expected, as LIMIT 1 has no order to choose by. With no row the three
// texts are left at their defaults.
common::DatosEstablecimiento EscuelaRegistros(Connection& cn)
{
    const RecordSet rs = cn.query(QStringLiteral("SELECT nom_est, dir_est, localidad_est FROM establecimientos LIMIT 1"));
    if (rs.isEmpty())
        return {};
    return {textoCampo(rs.at(0, 0)), textoCampo(rs.at(0, 1)), textoCampo(rs.at(0, 2))};
}

QString CampusRegistros(Connection& cn)
{
    return common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = 'CODVQ'"), {}, cn);
}

// The configured code is found only when hist_cod_colegio lists it too, which is how a school gets
// a template of its own in PlantillaRegistroMatriculas.
QString ColegioHistorico(Connection& cn)
{
    return common::TraeDato(QStringLiteral("hist_cod_colegio"), QStringLiteral("colegio"),
                            QStringLiteral("colegio = (SELECT valor FROM cfg WHERE param = 'codvq' LIMIT 1)"), {}, cn);
}

// The four repairs stand or fall together: an exception before the commit leaves none of them
// stored. The result is created inside the lambda, so if the block is run again its counts start
// afresh and the steps are told again from 1.
PreparacionRegistros PreparaRegistros(int anno, Connection& cn, const std::function<void(int)>& trasPaso)
{
    return platform::retryTransaction(cn, [&] {
        PreparacionRegistros r;
        platform::Transaction tx(cn);
        // The progress callback is optional, and calling an empty std::function would throw.
        const auto paso = [&](int n) {
            if (trasPaso)
                trasPaso(n);
        };
        r.cursos = data::NormalizaNivelesCursos(anno, cn).cursos;
        paso(1);
        r.matriculas = data::NormalizaNivelesMatriculas(anno, cn).matriculas;
        paso(2);
        // Step 3 is told from inside the copy, through the callback handed to it, and step 4 once
        // both parents' names are done. Step 4 still comes before the commit, so only a normal
        // return means the changes are stored.
        const data::NombresProgenitores nombres = data::CopiaNombresProgenitores(cn, [&] { paso(3); });
        r.padres = nombres.padres;
        r.madres = nombres.madres;
        paso(4);
        tx.commit();
        return r;
    });
}

std::array<QString, 12> FormulasEstablecimiento(const QString& campus, const QTime& hora, Connection& cn)
{
    const RecordSet rs = cn.query(QStringLiteral(
        "SELECT nom_est, dir_est, localidad_est, nom_dir, ape_pat_dir, ape_mat_dir, rut_director_est, nom_dir_sub, "
        "ape_pat_dir_sub, ape_mat_dir_sub, Nom_Rep_legal, ape_pat_rep_legal, ape_mat_rep_legal, Rut_Rep_legal, "
        "nom_sostenedor, rut_sostenedor, dec_coop, fec_dec_coop FROM establecimientos LIMIT 1"));
    // The values are used below by their position in the SELECT: 3 to 5 the director's name, 7 to
    // 9 the deputy's, 10 to 12 the legal representative's. A column added or moved there changes
    // these indexes and the 18 of the loop. Without a row the list still has 18 empty texts, so
    // every index stays valid.
    QStringList v;
    for (int i = 0; i < 18; ++i)
        v << (rs.isEmpty() ? QString() : textoCampo(rs.at(0, i)));
    // Without a row the joined names must stay empty; nombreFirmante would otherwise return the
    // two blanks it puts between the parts.
    const bool sinFila = rs.isEmpty();
    const QString representante = sinFila ? QString() : nombreFirmante(v[10], v[11], v[12]);
    QString director;
    // The campus rule decides who signs as director: the deputy's three name columns where
    // firmaSubdirector is set, the director's own elsewhere.
    if (!sinFila)
        director = ReglasRegistro(campus).firmaSubdirector ? nombreFirmante(v[7], v[8], v[9])
                                                            : nombreFirmante(v[3], v[4], v[5]);
    return {formulaTexto("nombrecolegio", v[0]),
            formulaTexto("direccioncolegio", v[1]),
            formulaTexto("comunacolegio", v[2]),
            formulaTexto("hora", hora.toString(QStringLiteral("HH:mm:ss"))),
            formulaTexto("nomreprelegal", representante),
            formulaTexto("rutreprelegal", v[13]),
            formulaTexto("nomsost", v[14]),
            formulaTexto("rutsost", v[15]),
            formulaTexto("rutdirec", v[6]),
            formulaTexto("nomdirec", director),
            formulaTexto("DecCooper", v[16]),
            formulaTexto("FecDecCooper", v[17])};
}

qint64 ReparaFechasCursos(Connection& cn)
{
    return data::CopiaFechasMatriculaTodas(cn);
}

QStringList EnsenanzasRegistro(Connection& cn)
{
    const RecordSet rs =
        cn.query(QStringLiteral("SELECT des_ens FROM codigos_ensenanza WHERE cod_ens <> '996' ORDER BY ord_ens"));
    QStringList lista;
    // A type without a description is left out, as it would show as a blank entry in the list.
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        if (!rs.at(i, 0).isNull())
            lista << textoCampo(rs.at(i, 0));
    return lista;
}

// Returns the enrolments made up to the cut-off day and, among those same rows, the ones withdrawn
// by then; the second number is part of the first. With a cut-off of 2024-06-30, a student
// withdrawn that day counts in both, and one withdrawn on 1 July only in the first.
ConteoRegistro CuentaRegistroMatriculas(const QString& codEns, const QDate& corte, Connection& cn)
{
    // The placeholder 1111-11-11 lies before any real cut-off, so it has to be excluded or every
    // active student would count as withdrawn. A NULL withdrawal date is passed over by SUM, and
    // COALESCE turns the NULL that SUM gives over no rows into 0.
    const RecordSet rs = cn.query(
        QStringLiteral("SELECT COUNT(*), COALESCE(SUM(fec_retiro <> '1111-11-11' AND fec_retiro <= ?), 0) "
                       "FROM matriculas WHERE anno_mat = ? AND ens = ? AND num_mat <> '00000' AND fec_mat <= ?"),
        {corte, corte.year(), codEns, corte});
    return {rs.at(0, 0).toLongLong(), rs.at(0, 1).toLongLong()};
}

// The text is evaluated by the report, not by the server. The enrolment year is compared as quoted
// text while the course year is a bare number, and the date works as text because it is written
// year first.
QString SeleccionRegistroMatriculas(const QString& codEns, const QString& anno, const QDate& corte)
{
    return QStringLiteral("{alu_x_cur.ens}= '") + codEns + QStringLiteral("' and {matriculas.ANNO_MAT} = '") +
           anno.trimmed() + QStringLiteral("' and {matriculas.FEC_MAT} <= '") + fechaIso(corte) +
           QStringLiteral("' and {alu_x_cur.agno}=") + anno + QStringLiteral(" and {matriculas.CONFIRMADO} = 'SI'");
}

std::vector<CursoRegistro> CursosCartola(const QString& codEns, const QString& anno, Connection& cn)
{
    const RecordSet rs = cn.query(QStringLiteral("SELECT num_gra, let_cur FROM cursos WHERE cod_ens = ? AND agno = ? "
                                                 "ORDER BY num_gra, let_cur"),
                                  {codEns, anno.trimmed()});
    std::vector<CursoRegistro> cursos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        cursos.push_back({textoCampo(rs.at(i, 0)), textoCampo(rs.at(i, 1))});
    return cursos;
}

// The courses are joined by "or" inside one outer pair of brackets, so that the year and the
// confirmation apply to each of them and not just to the last. It needs at least one course, since
// an empty list leaves nothing between those brackets.
QString SeleccionCartola(const std::vector<CursoRegistro>& cursos, const QString& codEns, const QString& anno)
{
    QStringList partes;
    for (const CursoRegistro& c : cursos)
        partes << QStringLiteral("({alu_x_cur.num_gra}  = '") + c.grado + QStringLiteral("' and {alu_x_cur.let_cur} = '") +
                          c.letra + QStringLiteral("' and {alu_x_cur.cod_ens} ='") + codEns + QStringLiteral("')");
    return QStringLiteral("(") + partes.join(QStringLiteral(" or ")) + QStringLiteral(") AND {alu_x_cur.agno} = ") + anno +
           QStringLiteral(" AND {matriculas.confirmado}='SI'");
}

// The mode must be written exactly so, in lower case. Any other text gives no register, which the
// caller can tell apart from the three valid ones.
std::optional<RegistroFechas> RegistroDeModo(const QString& modo)
{
    if (modo == QLatin1String("cambiocurso"))
        return RegistroFechas::CambioCurso;
    if (modo == QLatin1String("registroaltas"))
        return RegistroFechas::Altas;
    if (modo == QLatin1String("registrobajas"))
        return RegistroFechas::Bajas;
    return std::nullopt;
}

QString SeleccionRegistroFechas(RegistroFechas registro, const QString& codEns, const MesesRegistro& meses, int anno,
                                const QString& inicioPeriodo)
{
    const QString inicio = fechaIso(meses.inicio), fin = fechaIso(meses.fin), agno = QString::number(anno);
    switch (registro) {
    // The "none" date 1111-11-11 needs no test of its own here, as it falls below the first
    // month's start.
    case RegistroFechas::CambioCurso:
        return QStringLiteral("{alu_x_cur.ens}= '") + codEns + QStringLiteral("' and {alu_x_cur.FEC_CAM}  >= '") + inicio +
               QStringLiteral("' and {alu_x_cur.FEC_CAM} <= '") + fin + QStringLiteral("' and {alu_x_cur.AGNO}=") + agno;
    // The lower limit is set on the entry into the course and the upper one on the admission.
    // Admissions on the school-year start day are left out, so only later ones are listed, and
    // rows marked as a course change are not taken for admissions.
    case RegistroFechas::Altas:
        return QStringLiteral("{alu_x_cur.ens}= '") + codEns + QStringLiteral("' and {alu_x_cur.FEC_ING_CURSO} >= '") +
               inicio + QStringLiteral("' and {alu_x_cur.FEC_ALTA} <> '") + inicioPeriodo +
               QStringLiteral("' and {alu_x_cur.FEC_ALTA} <= '") + fin + QStringLiteral("' And  {alu_x_cur.AGNO}=") + agno +
               QStringLiteral(" AND {alu_x_cur.CAMBIO}='NO' and {alu_x_cur.fec_alta} > '") + inicioPeriodo +
               QStringLiteral("' and {matriculas.num_mat} <> '00000'");
    // Student and course row must both be inactive, and the row must have no change date, so a
    // course the student had already left by a change is not listed as a withdrawal.
    case RegistroFechas::Bajas:
        return QStringLiteral("{alu_x_cur.ens}= '") + codEns + QStringLiteral("' and {matriculas.FEC_RETIRO}  >= '") +
               inicio + QStringLiteral("' and {matriculas.FEC_RETIRO} <= '") + fin +
               QStringLiteral("' and {matriculas.activo_alu}={alu_x_cur.activo_alu} and {matriculas.activo_alu}='NO' "
                              "and {alu_x_cur.fec_cam}='1111-11-11' and {alu_x_cur.AGNO}=") +
               agno;
    }
    return {};
}

// Returned as the text stored in the configuration for that year; inicioRegistro is what turns it
// into a date and deals with one that cannot be read.
QString InicioPeriodoEscolar(int anno, Connection& cn)
{
    return common::TraeValorCampo(QStringLiteral("CFG"), QStringLiteral("valor"),
                                  QStringLiteral("Param = 'PerEscIni' AND agno = ?"), {QString::number(anno)}, cn);
}

namespace {

// The course rows linked to their enrolment of the year, and the conditions the counts share. A
// date left NULL counts as the program's "none", 1111-11-11.
const QString kVinculadaRegistro = QStringLiteral(
    "FROM alu_x_cur a JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.fec_mat = a.fec_mat AND m.anno_mat = a.agno "
    "JOIN postulantes p ON p.ci_alu = a.ci_alu WHERE m.anno_mat = ? AND a.cod_ens = ? ");
// This condition and the next carry their own brackets, so they can be followed by OR or joined by
// AND without changing how the rest of the WHERE is grouped.
const QString kSinRetiroRegistro = QStringLiteral("(m.fec_retiro IS NULL OR m.fec_retiro = '1111-11-11')");
const QString kSinCambioRegistro = QStringLiteral("(a.fec_cam IS NULL OR a.fec_cam = '1111-11-11')");

// Without a school-year start no date equals it and no admission is later than it.
QVariant inicioRegistro(int anno, Connection& cn)
{
    const QDate inicio = QDate::fromString(InicioPeriodoEscolar(anno, cn).trimmed(), QStringLiteral("yyyy-MM-dd"));
    // The empty QVariant is bound as NULL, and neither = nor > against NULL is ever true, so the
    // conditions on the start date simply match no row.
    return inicio.isValid() ? QVariant(inicio) : QVariant();
}

// Boys and girls at the month's start, admitted and gone, as counted: C2 ... C20.
CifrasMes cifrasDeCuentas(const std::array<qint64, 6>& cuentas)
{
    // Negative counts become 0. The figures are held in 16 bits, so a count has to stay within
    // 32767.
    const auto cifra = [](qint64 v) { return static_cast<qint16>(v > 0 ? v : 0); };
    // Position 0 is column C2 and position 18 is C20. Positions 9 to 15 are not filled here and
    // stay at zero.
    CifrasMes c{};
    const auto suma = [](qint16 a, qint16 b) { return static_cast<qint16>(a + b); };
    c[0] = cifra(cuentas[0]);
    c[1] = cifra(cuentas[1]);
    c[2] = suma(c[0], c[1]);
    c[3] = cifra(cuentas[2]);
    c[4] = cifra(cuentas[3]);
    c[5] = suma(c[3], c[4]);
    c[6] = cifra(cuentas[4]);
    c[7] = cifra(cuentas[5]);
    c[8] = suma(c[6], c[7]);
    // The month's end is start plus admitted minus gone, by sex and then together. With 15 boys
    // and 14 girls at the start, 2 boys and 1 girl admitted and 3 boys gone, it gives 14 boys and
    // 15 girls, 29 in all. Unlike the counts, these results are not held at zero.
    c[16] = static_cast<qint16>(c[0] + c[3] - c[6]);
    c[17] = static_cast<qint16>(c[1] + c[4] - c[7]);
    c[18] = suma(c[16], c[17]);
    return c;
}

// The inner query must supply ci_alu and sex_alu. CASE without ELSE gives NULL for the other sex,
// which COUNT skips, and DISTINCT counts a student once even when both halves of the union find
// them. The extra columns must end in a comma and the grouping must begin with a blank, since the
// pieces are joined as they are.
QString distintosRegistro(const QString& columnas, const QString& union_, const QString& agrupa)
{
    return QStringLiteral("SELECT %1COUNT(DISTINCT CASE WHEN t.sex_alu = '1' THEN t.ci_alu END), "
                          "COUNT(DISTINCT CASE WHEN t.sex_alu = '2' THEN t.ci_alu END) FROM (")
               .arg(columnas) +
           union_ + QStringLiteral(") t") + agrupa;
}

}  // namespace

CifrasMes CifrasCursoMes(int anno, int mes, const QString& codEns, const QString& grado, const QString& letra,
                         Connection& cn)
{
    const QVariant s = inicioRegistro(anno, cn);
    const int g = grado.trimmed().toInt();
    const QString vinculada = kVinculadaRegistro + QStringLiteral("AND a.num_gra = ? AND a.let_cur = ? ");
    // On the roll at the month's start: entered the course in an earlier month, or on the
    // school-year start day itself, and neither withdrawn nor moved before this month. For April,
    // a student who entered on 12 March and withdrew on 10 April counts, while one withdrawn in
    // March does not. If the year starts on 5 March, those who entered that day count at the start
    // of March.
    const RecordSet inicioMes = cn.query(
        QStringLiteral("SELECT COALESCE(SUM(p.sex_alu = '1'), 0), COALESCE(SUM(p.sex_alu = '2'), 0) ") + vinculada +
            QStringLiteral("AND (MONTH(a.fec_ing_curso) < ? OR a.fec_ing_curso = ?) AND (") + kSinRetiroRegistro +
            QStringLiteral(" OR MONTH(m.fec_retiro) >= ?) AND (") + kSinCambioRegistro +
            QStringLiteral(" OR MONTH(a.fec_cam) >= ?)"),
        {anno, codEns, g, letra, mes, s, mes, mes});
    // Two sources: students admitted to the school straight into this course after the start day,
    // and those moved into it during the month. A move is found on the row of the course left
    // behind, whose num_gra_new and let_cur_new name this one. Leaving out the start day keeps
    // those students from counting both at the start and as admitted.
    const RecordSet altas = cn.query(
        distintosRegistro({}, QStringLiteral("SELECT a.ci_alu, p.sex_alu ") + vinculada +
                  QStringLiteral("AND MONTH(a.fec_alta) = ? AND a.fec_alta = a.fec_ing_curso AND a.fec_alta > ? "
                                 "UNION SELECT a.ci_alu, p.sex_alu FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
                                 "WHERE a.agno = ? AND a.cod_ens = ? AND a.num_gra_new = ? AND a.let_cur_new = ? "
                                 "AND MONTH(a.fec_cam) = ? AND a.fec_cam <> '1111-11-11'"), {}),
        {anno, codEns, g, letra, mes, s, anno, codEns, g, letra, mes});
    // Withdrawals count only on a row without a course change, and moves count in the course left
    // behind. A student moved from A to B in April and withdrawn in June is gone from A in April
    // and from B in June, not from A twice. The test against 1111-11-11 matters in November: MONTH
    // of that date is 11, so every row holding it would match.
    const RecordSet bajas = cn.query(
        distintosRegistro({}, QStringLiteral("SELECT a.ci_alu, p.sex_alu ") + vinculada +
                  QStringLiteral("AND MONTH(m.fec_retiro) = ? AND m.fec_retiro <> '1111-11-11' AND ") + kSinCambioRegistro +
                  QStringLiteral(" UNION SELECT a.ci_alu, p.sex_alu FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
                                 "WHERE a.agno = ? AND a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? "
                                 "AND MONTH(a.fec_cam) = ? AND a.fec_cam <> '1111-11-11'"), {}),
        {anno, codEns, g, letra, mes, anno, codEns, g, letra, mes});
    const auto cuenta = [](const RecordSet& rs, int col) { return rs.isEmpty() ? 0 : rs.at(0, col).toLongLong(); };
    // The order is the one cifrasDeCuentas reads: boys then girls, for the start, the admitted and
    // the gone.
    return cifrasDeCuentas({cuenta(inicioMes, 0), cuenta(inicioMes, 1), cuenta(altas, 0), cuenta(altas, 1),
                            cuenta(bajas, 0), cuenta(bajas, 1)});
}

// Kindergarten and pre-kinder are labelled by their short code, the other types by grade: "k" with
// letter A gives "K A", while grade 3 with letter B gives "3ºB".
QString EtiquetaCurso(const QString& codDes, const QString& grado, const QString& letra)
{
    const QString corto = codDes.toUpper();
    if (corto == QLatin1String("K") || corto == QLatin1String("PK"))
        return corto + QLatin1Char(' ') + letra;
    return grado + QStringLiteral("º") + letra;
}

// Each level with courses gives its course rows, a blank row, its subtotals and another blank row;
// a level without courses gives nothing. The totals row always closes the list, so levels of 2 and
// 1 courses make 5 + 4 + 1 = 10 rows.
std::vector<QStringList> FilasEstadistica(const std::vector<std::vector<CursoEstadistica>>& niveles)
{
    const auto fila = [](const QString& c1, const CifrasMes& cifras) {
        QStringList f{c1};
        for (qint16 v : cifras)
            f << QString::number(v);
        return f;
    };
    // Every column is added on its own, the sums of both sexes included, so subtotals and totals
    // still agree across the row.
    const auto suma = [](CifrasMes& a, const CifrasMes& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            a[i] = static_cast<qint16>(a[i] + b[i]);
    };
    // Twenty cells, the label and the figures C2 to C20, so that blank rows are as wide as the
    // others.
    const QStringList blanca(20, QString());
    std::vector<QStringList> filas;
    CifrasMes totales{};
    for (const auto& cursos : niveles) {
        if (cursos.empty())
            continue;
        CifrasMes subtotales{};
        for (const CursoEstadistica& c : cursos) {
            filas.push_back(fila(c.etiqueta, c.cifras));
            suma(subtotales, c.cifras);
        }
        filas.push_back(blanca);
        filas.push_back(fila(QStringLiteral("Subtotales :"), subtotales));
        filas.push_back(blanca);
        suma(totales, subtotales);
    }
    filas.push_back(fila(QStringLiteral("TOTALES :"), totales));
    return filas;
}

// Month 3 of 2024 ends in "MES DE MARZO AÑO 2024". A month outside 1 to 12 leaves the name empty,
// because value() returns a default instead of failing on the index.
QString TituloEstadistica(int mes, const QString& anno)
{
    return QStringLiteral("ESTADISTICAS DE MATRÍCULA MES DE ") + NombresMeses().value(mes - 1).toUpper() +
           QStringLiteral(" AÑO ") + anno;
}

// The search is by description, so the text passed has to be the one stored in des_ens.
QString CodigoCortoEnsenanza(const QString& descripcion, Connection& cn)
{
    return common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_des"), QStringLiteral("des_ens = ?"),
                            {descripcion}, cn);
}

// A grade appears once however many letters it has, in ascending order.
QStringList GradosEstadistica(const QString& codEns, const QString& anno, Connection& cn)
{
    const RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT num_gra FROM cursos WHERE cod_ens = ? AND agno = ? ORDER BY num_gra"),
        {codEns, anno.trimmed()});
    QStringList grados;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        grados << textoCampo(rs.at(i, 0));
    return grados;
}

namespace {

// A course of a pass as the server compares it: the grade, and the letter without regard to case
// or trailing blanks.
using ClaveCursoRegistro = std::pair<int, QString>;
// The map compares keys exactly, so both sides must be brought to one form first: grade 3 with "a
// " and grade 3 with "A" both become (3, "A"). Without this a course could miss its own counts
// because its letter is written differently in cursos and alu_x_cur.
ClaveCursoRegistro claveCursoRegistro(const platform::Field& grado, const platform::Field& letra)
{
    QString l = textoCampo(letra).toUpper();
    while (l.endsWith(QLatin1Char(' ')))
        l.chop(1);
    return {static_cast<int>(grado.toLongLong()), l};
}

// Each course's figures of the month, for every course of the type at once: the same counts as
// CifrasCursoMes, grouped by course.
std::map<ClaveCursoRegistro, std::array<qint64, 6>> cuentasPasada(const PasadaEstadistica& pasada, Connection& cn)
{
    const int anno = pasada.anno, mes = pasada.mes;
    const QString& codEns = pasada.codEns;
    const QVariant s = inicioRegistro(anno, cn);
    std::map<ClaveCursoRegistro, std::array<qint64, 6>> cuentas;
    // The second argument is the position of the boys' count, and the girls' goes right after it:
    // 0 for the start, 2 for the admitted, 4 for the gone. A course seen for the first time begins
    // with six zeros, and rows that reduce to the same key are added together.
    const auto suma = [&](const RecordSet& rs, int primera) {
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            auto& c = cuentas[claveCursoRegistro(rs.at(i, 0), rs.at(i, 1))];
            c[static_cast<size_t>(primera)] += rs.at(i, 2).toLongLong();
            c[static_cast<size_t>(primera) + 1] += rs.at(i, 3).toLongLong();
        }
    };
    // Roll at the month's start. The values are bound in the order of the question marks: the
    // first two belong to the shared fragment, the rest to the conditions added here.
    suma(cn.query(QStringLiteral("SELECT a.num_gra, a.let_cur, COALESCE(SUM(p.sex_alu = '1'), 0), "
                                 "COALESCE(SUM(p.sex_alu = '2'), 0) ") +
                      kVinculadaRegistro +
                      QStringLiteral("AND (MONTH(a.fec_ing_curso) < ? OR a.fec_ing_curso = ?) AND (") +
                      kSinRetiroRegistro + QStringLiteral(" OR MONTH(m.fec_retiro) >= ?) AND (") + kSinCambioRegistro +
                      QStringLiteral(" OR MONTH(a.fec_cam) >= ?) GROUP BY a.num_gra, a.let_cur"),
                  {anno, codEns, mes, s, mes, mes}),
         0);
    const QString porCurso = QStringLiteral("t.g, t.l, ");
    const QString agrupa = QStringLiteral(" GROUP BY t.g, t.l");
    // Admitted. The second half selects the new grade and letter, so a move is credited to the
    // course of arrival. The names g and l are given only in the first half because a UNION takes
    // its column names from there.
    suma(cn.query(distintosRegistro(porCurso,
                                    QStringLiteral("SELECT a.num_gra AS g, a.let_cur AS l, a.ci_alu, p.sex_alu ") +
                                        kVinculadaRegistro +
                                        QStringLiteral("AND MONTH(a.fec_alta) = ? AND a.fec_alta = a.fec_ing_curso "
                                                       "AND a.fec_alta > ? UNION SELECT a.num_gra_new, a.let_cur_new, "
                                                       "a.ci_alu, p.sex_alu FROM alu_x_cur a JOIN postulantes p "
                                                       "ON p.ci_alu = a.ci_alu WHERE a.agno = ? AND a.cod_ens = ? "
                                                       "AND MONTH(a.fec_cam) = ? AND a.fec_cam <> '1111-11-11'"),
                                    agrupa),
                  {anno, codEns, mes, s, anno, codEns, mes}),
         2);
    // Gone. Here the second half keeps the row's own grade and letter, so the move is charged to
    // the course left behind.
    suma(cn.query(distintosRegistro(porCurso,
                                    QStringLiteral("SELECT a.num_gra AS g, a.let_cur AS l, a.ci_alu, p.sex_alu ") +
                                        kVinculadaRegistro +
                                        QStringLiteral("AND MONTH(m.fec_retiro) = ? AND m.fec_retiro <> '1111-11-11' "
                                                       "AND ") +
                                        kSinCambioRegistro +
                                        QStringLiteral(" UNION SELECT a.num_gra, a.let_cur, a.ci_alu, p.sex_alu "
                                                       "FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
                                                       "WHERE a.agno = ? AND a.cod_ens = ? AND MONTH(a.fec_cam) = ? "
                                                       "AND a.fec_cam <> '1111-11-11'"),
                                    agrupa),
                  {anno, codEns, mes, anno, codEns, mes}),
         4);
    return cuentas;
}

}  // namespace

std::vector<QStringList> GeneraPasadaEstadistica(const PasadaEstadistica& pasada, Connection& cn,
                                                 const std::function<void(int)>& trasNivel)
{
    // The type's courses of the year (of the shift) and every course's counts, each in one
    // statement whatever the number of levels and courses.
    QString sql = QStringLiteral("SELECT num_gra, let_cur FROM cursos WHERE cod_ens = ? AND agno = ?");
    platform::Params params{pasada.codEns, pasada.anno};
    // An empty shift means all of them. The filter acts on the courses alone: the counts cover the
    // whole type, and those of courses not listed are simply never looked up.
    if (!pasada.codJor.isEmpty()) {
        sql += QStringLiteral(" AND cod_jor = ?");
        params.append(pasada.codJor);
    }
    const RecordSet rs = cn.query(sql + QStringLiteral(" ORDER BY num_gra, let_cur"), params);
    const std::map<ClaveCursoRegistro, std::array<qint64, 6>> cuentas = cuentasPasada(pasada, cn);
    std::vector<std::vector<CursoEstadistica>> niveles;
    int hechos = 0;
    for (const QString& grado : pasada.grados) {
        // Grades are compared as numbers, so "01" and "1" are the same level.
        const int g = grado.trimmed().toInt();
        std::vector<CursoEstadistica> cursos;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            if (rs.at(i, 0).toLongLong() != g)
                continue;
            // A course nobody was counted in has no entry in the map and gets a row of zeros
            // instead of being dropped.
            const auto it = cuentas.find(claveCursoRegistro(rs.at(i, 0), rs.at(i, 1)));
            cursos.push_back({EtiquetaCurso(pasada.codDes, textoCampo(rs.at(i, 0)), textoCampo(rs.at(i, 1))),
                              cifrasDeCuentas(it == cuentas.end() ? std::array<qint64, 6>{} : it->second)});
        }
        // A grade without courses is added too, as an empty level that FilasEstadistica leaves
        // out, so the callback still advances once for each grade asked for.
        niveles.push_back(std::move(cursos));
        if (trasNivel)
            trasNivel(++hechos);
    }
    return FilasEstadistica(niveles);
}

// The order is fixed here and not read from codigos_ensenanza, unlike the list of
// EnsenanzasRegistro.
const QStringList& SecuenciaTodas()
{
    static const QStringList secuencia = {QStringLiteral("Otros Tipos (Pre Kinder)"), QStringLiteral("Educación Parvularia"),
                                          QStringLiteral("Educación General Básica"),
                                          QStringLiteral("Educación Media H/C niños y jóvenes")};
    return secuencia;
}

}  // namespace kalmeo::students
