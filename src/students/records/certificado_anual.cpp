/*
 * Computes a student's annual certificate from the current grades, attendance and enrolment, and
 * turns it into a matrix file and a list of formula texts. The window's lists lead to an
 * AlumnoCertificado, found by run or by course; CalculaCertificado turns that into a
 * CertificadoAnual. EscribeMatriz then stores its subject lines and FormulasCertificado words the
 * rest. Grades are handled as whole tenths, 58 for 5.8, and printed with a decimal comma. A
 * certificate whose `porRevisar` is filled carries no promotion and is not meant to be issued.
 */
#include "students/records/certificado_anual.h"

#include "academic/grades/calculo_notas.h"
#include "common/base_temporal.h"
#include "data/asistencia.h"
#include "platform/values.h"
#include "students/records/criterios_promocion.h"
#include "students/records/impresion_acta.h"
#include "students/records/reglas_acta.h"

#include <QDir>
#include <QSet>
#include <QUuid>

namespace kalmeo::students {

using platform::Connection;
using platform::RecordSet;

namespace {

const QString kEximido = QStringLiteral("EXIMIDO(A)");

// Trims and changes the point to a comma: " 5.8 " becomes "5,8".
QString conComa(const QString& texto) { return QString(texto).trimmed().replace(QLatin1Char('.'), QLatin1Char(',')); }

// The 'g' format writes no trailing zeros: 93.5 gives "93,5" and 100.0 gives "100".
QString numeroCertificado(double valor)
{
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// First column of the first row, or an empty text when there is no row; a missing code and a blank
// one therefore look alike to the callers.
QString textoUnico(Connection& cn, const QString& sql, const platform::Params& valores)
{
    const RecordSet rs = cn.query(sql, valores);
    return rs.isEmpty() ? QString() : rs.field(0).toString();
}

// Fills the struct by position, so this order must follow the fields of AlumnoCertificado. The
// query has to return all seven columns under these names.
AlumnoCertificado alumnoDeFila(const RecordSet& rs)
{
    return {rs["ci_alu"].toString(),  rs["ape_pat_alu"].toString(), rs["ape_mat_alu"].toString(),
            rs["nom_alu"].toString(), rs["cod_ens"].toString(),     rs["num_gra"].toString(),
            rs["let_cur"].toString()};
}

}  // namespace

// Gives the figure and the words of one subject. A missing average is treated like an exemption.
NotaCertificado NotaDeMatriz(const std::optional<QString>& pg, bool eximido, bool individual)
{
    if (eximido || !pg)
        return {QStringLiteral("EX"), kEximido};
    const auto d = DecimasDeDecimal(*pg);
    const int decimas = d.value_or(0);
    // Only the individual certificate turns a grade below 10 tenths into an exemption; in a course
    // run such a grade goes on to the rules below.
    if (individual && decimas < 10)
        return {QStringLiteral("EX"), kEximido};
    const QString t = conComa(*pg);
    QString texto;
    // Works on the length of the written text. "6" has one character and is rewritten from its
    // tenths, while "5.8" has three and stays as "5,8". Any other length leaves the figure blank.
    if (t.size() < 3 && decimas >= 10)
        texto = TextoPromFin(decimas);
    else if (t.size() == 3 && decimas > 0)
        texto = t;
    return {texto, NotasEnPalabras(texto)};
}

// Starts from the figure of NotaDeMatriz and adds the concept, which is what the certificate
// prints for religion.
ReligionCertificado ReligionDeMatriz(const std::optional<QString>& pg, bool eximido, bool individual)
{
    ReligionCertificado r;
    const NotaCertificado n = NotaDeMatriz(pg, eximido, individual);
    // A blank figure becomes "EX" here, whereas in the matrix it stays blank.
    if (n.texto.isEmpty() || n.texto == QLatin1String("EX")) {
        r.nota = QStringLiteral("EX");
        r.palabras = kEximido;
    } else {
        r.nota = n.texto;
    }
    // Leaves `concepto` empty for an exempt student or one without an average.
    if (eximido || !pg)
        return r;
    const int d = DecimasDeDecimal(*pg).value_or(0);
    // Only 10 to 70 tenths have a concept. Its words replace whatever was set above, since the
    // certificate spells out the concept and not the figure.
    if (d >= 10 && d <= 70) {
        r.concepto = academic::ConceptoDeNota(d);
        r.palabras = NotasEnPalabras(r.concepto);
    }
    return r;
}

// Words the sentence from the internal situation code: "PA" names the course the student goes on
// to, "RE" the one he has just done. With any other code the situation's description stays and
// both course and teaching type are empty.
RedaccionPromocion RedactaPromocion(const QString& desSit, const QString& interno, const QString& codDes,
                                    const QString& numGra, const QString& desEB, const QString& desEM,
                                    const QString& propia)
{
    // Counted from 0, so `anno(g)` names the grade after g and `anno(g - 1)` grade g itself.
    static const char* const kAnnos[] = {"Primer",  "Segundo", "Tercer",  "Cuarto", "Quinto",
                                         "Sexto",   "Séptimo", "Octavo"};
    const auto anno = [](int i) { return QString::fromUtf8(kAnnos[i]) + QStringLiteral(" Año de "); };
    RedaccionPromocion r{desSit, {}, {}};
    // Only a single digit from 1 to 8 counts; anything else becomes 0, which matches none of the
    // grade ranges below and so never indexes outside the table.
    const bool grado = numGra.size() == 1 && numGra.front() >= QLatin1Char('1') && numGra.front() <= QLatin1Char('8');
    const int g = grado ? numGra.toInt() : 0;
    if (interno == QLatin1String("PA")) {
        if (codDes == QLatin1String("EB")) {
            // For "PA", "EB" and grade "3", `anno(3)` gives "Cuarto Año de " followed by the basic
            // type's description.
            if (g >= 1 && g <= 7) {
                r.curso = anno(g);
                r.modalidad = desEB;
            } else if (g == 8) {
                // Grade 8 is the last of this type, so the student goes on to the first year of
                // the other one.
                r.curso = anno(0);
                r.modalidad = desEM;
            }
        } else if (g >= 1 && g <= 3) {
            r.curso = anno(g);
            r.modalidad = desEM;
        } else if (g == 4) {
            // After the fourth grade there is no next course. The situation itself is replaced,
            // and the pieces read "opta" and "a Licencia de Enseñanza Media Humanístico
            // Científica".
            r.sitFin = QStringLiteral("opta");
            r.curso = QStringLiteral("a");
            r.modalidad = QStringLiteral("Licencia de Enseñanza Media Humanístico Científica");
        }
    } else if (interno == QLatin1String("RE")) {
        // A repeated grade "3" gives "Tercer Año de ". The teaching type is the student's own and
        // is set even when the grade is not usable.
        if (g >= 1)
            r.curso = anno(g - 1);
        r.modalidad = propia;
    }
    return r;
}

// Writes into the caller's `d` and touches only what it finds: a teaching type or grade without an
// entry leaves the values that were passed in.
void EligeDecretos(const QString& codEns, const QString& numGra, DecretosCertificado& d)
{
    if (codEns == QLatin1String("110"))
        d.evaluacion = QStringLiteral("511 de 1997");
    else if (codEns == QLatin1String("310"))
        d.evaluacion = numGra == QLatin1String("1") || numGra == QLatin1String("2") ? QStringLiteral("112 de 1999")
                                                                                    : QStringLiteral("83 de 2001");
    // `grados` holds one character per grade, so "34" stands for grades 3 and 4 and not for
    // thirty-four.
    struct Plan {
        const char* codEns;
        const char* grados;
        const char* texto;
    };
    static const Plan kPlanes[] = {
        {"110", "12", "545  de 1996"}, {"110", "34", "552  de 1997"}, {"110", "5", "220  de 1999"},
        {"110", "6", "81  de 2000"},   {"110", "7", "481 de 2000"},   {"110", "8", "92  de 2002"},
        {"310", "1", "77  de  1999"},  {"310", "2", "83  de 2000"},   {"310", "3", "27 de 2001"},
        {"310", "4", "102 de 2002"},
    };
    // Needed by the `contains` below: an empty grade is contained in any text, and a grade "12"
    // would match the entry for grades 1 and 2.
    if (numGra.size() != 1)
        return;
    for (const Plan& p : kPlanes)
        if (codEns == QLatin1String(p.codEns) && QString::fromLatin1(p.grados).contains(numGra)) {
            d.plan = QString::fromUtf8(p.texto);
            return;
        }
}

// The city is fixed, the month is in lower case and the day has no leading zero.
QString FechaCertificado(const QDate& hoy)
{
    return QStringLiteral("Santiago, ") + QString::number(hoy.day()) + QStringLiteral(" de ") +
           platform::monthName(hoy.month()).toLower() + QStringLiteral(" de ") + QString::number(hoy.year());
}

QStringList ModalidadesCertificado(Connection& cn)
{
    QStringList l;
    for (RecordSet rs = cn.query(QStringLiteral("SELECT des_ens FROM codigos_ensenanza WHERE des_ens IS NOT NULL ORDER BY ord_ens"));
         !rs.eof(); rs.moveNext())
        l << rs.field(0).toString();
    return l;
}

QString CodigoModalidad(const QString& desEns, Connection& cn)
{
    return textoUnico(cn, QStringLiteral("SELECT cod_ens FROM codigos_ensenanza WHERE des_ens = ? LIMIT 1"), {desEns});
}

// An unknown teaching type or an empty maximum reads as 0, so the list comes back empty.
QStringList GradosModalidad(const QString& desEns, Connection& cn)
{
    const int maximo =
        textoUnico(cn, QStringLiteral("SELECT num_gra_max FROM codigos_ensenanza WHERE des_ens = ? LIMIT 1"), {desEns})
            .trimmed()
            .toInt();
    QStringList l;
    for (int g = 1; g <= maximo; ++g)
        l << QString::number(g);
    return l;
}

// The year is bound twice, as text and as a number. When the text is blank the first test is true
// and the letters of every year are listed; otherwise the number filters.
QStringList LetrasCurso(const QString& codEns, const QString& numGra, const QString& anno, Connection& cn)
{
    QStringList l;
    for (RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT let_cur FROM cursos WHERE cod_ens = ? AND num_gra = ? "
                                                "AND (? = '' OR agno = ?) ORDER BY let_cur"),
                                 {codEns, numGra.toInt(), anno.trimmed(), anno.trimmed().toInt()});
         !rs.eof(); rs.moveNext())
        l << rs.field(0).toString();
    return l;
}

// Gives one display line per place found, starting with the run and " - ", so a student with
// places in several years can appear more than once.
QStringList BuscaAlumnosCertificado(const QString& texto, Connection& cn)
{
    QStringList l;
    // Without this an empty text would become the pattern "%" and list everybody.
    if (texto.trimmed().isEmpty())
        return l;
    // The typed text is matched as written; only a leading "%" looks anywhere in the surname.
    const bool enCualquierParte = texto.startsWith(QLatin1Char('%'));
    QString patron = enCualquierParte ? texto.mid(1) : texto;
    // The backslash is escaped first; done last, it would double the ones added for "%" and "_".
    // Typing "%rez_" drops the leading "%", escapes the rest to "rez\_" and ends as "%rez\_%".
    patron.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    patron = (enCualquierParte ? QStringLiteral("%") : QString()) + patron + QLatin1Char('%');
    for (RecordSet rs = cn.query(QStringLiteral("SELECT p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM postulantes p "
                                                "JOIN alu_x_cur a ON a.ci_alu = p.ci_alu WHERE p.ape_pat_alu LIKE ? "
                                                "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu"),
                                 {patron});
         !rs.eof(); rs.moveNext())
        l << rs.field(0).toString() + QStringLiteral(" - ") + rs.field(1).toString() + QStringLiteral("  ") +
                 rs.field(2).toString() + QStringLiteral("  ") + rs.field(3).toString();
    return l;
}

// Nothing when he has no active place in that year. With a blank year the places of all years
// compete and the newest year wins, then the latest entry into a course.
std::optional<AlumnoCertificado> AlumnoCertificadoDeRun(const QString& run, const QString& anno, Connection& cn)
{
    // The latest place of the year: a student withdrawn and enrolled again has his live one.
    const RecordSet rs = cn.query(QStringLiteral("SELECT p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, a.cod_ens, "
                                                 "a.num_gra, a.let_cur FROM postulantes p JOIN alu_x_cur a ON a.ci_alu = p.ci_alu "
                                                 "WHERE a.activo_alu = 'SI' AND p.ci_alu = ? AND (? = '' OR a.agno = ?) "
                                                 "ORDER BY a.agno DESC, a.fec_ing_curso DESC LIMIT 1"),
                                  {run, anno.trimmed(), anno.trimmed().toInt()});
    if (rs.isEmpty())
        return std::nullopt;
    return alumnoDeFila(rs);
}

// Returns the same seven columns as the search by run, because both go through alumnoDeFila. Here
// the order is alphabetical and a blank year takes every year.
std::vector<AlumnoCertificado> AlumnosCertificado(const QString& codEns, const QString& numGra, const QString& letCur,
                                                  const QString& anno, Connection& cn)
{
    std::vector<AlumnoCertificado> l;
    for (RecordSet rs = cn.query(QStringLiteral("SELECT p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, a.cod_ens, "
                                                "a.num_gra, a.let_cur FROM postulantes p JOIN alu_x_cur a ON a.ci_alu = p.ci_alu "
                                                "WHERE a.activo_alu = 'SI' AND a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? "
                                                "AND (? = '' OR a.agno = ?) "
                                                "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu"),
                                 {codEns, numGra.toInt(), letCur, anno.trimmed(), anno.trimmed().toInt()});
         !rs.eof(); rs.moveNext())
        l.push_back(alumnoDeFila(rs));
    return l;
}

// Puts the certificate together in this order: subjects and religion, general average, attendance,
// promotion, observation. The check that can withhold it comes last, as it clears parts already
// filled.
CertificadoAnual CalculaCertificado(const AlumnoCertificado& a, bool individual, const QString& anno, Connection& cn)
{
    CertificadoAnual c;
    c.alumno = a;
    c.codDes = textoUnico(cn, QStringLiteral("SELECT cod_des FROM codigos_ensenanza WHERE cod_ens = ? LIMIT 1"), {a.codEns});
    c.nombre = a.apePat + QStringLiteral("  ") + a.apeMat + QStringLiteral("  ") + a.nombres;
    // The individual certificate shows the type's short code after the course, a course run the
    // teaching code.
    c.curso = a.numGra + a.letCur + QStringLiteral(" - ") + (individual ? c.codDes : a.codEns);
    // Stays empty when the student has no religion row at all, unlike an exemption, which is
    // spelled out.
    c.religion = {{}, {}, {}};

    // The year's grades of the course of his live place, each subject once; the general average is
    // theirs (religion aside), never another year's or another course's.
    long long suma = 0, cuenta = 0;
    // Repeated rows of a subject are skipped after the first. The query sorts by `p.id` last, so
    // among rows with the same order number the lowest id is kept.
    QSet<QString> vistas;
    for (RecordSet rs = cn.query(
             QStringLiteral("SELECT s.ord_asi, se.nom_sec, s.Nom_Asi, p.pg, p.cod_sec, p.cod_asi, "
                            "EXISTS (SELECT 1 FROM acta_alumexi ex WHERE ex.run_alu = p.ci_alu AND ex.agno = p.agno "
                            "AND ex.cod_asi = p.cod_asi) AS eximido "
                            "FROM promedios p JOIN subsectores s ON s.cod_ens = p.cod_ens AND s.num_gra = p.num_gra "
                            "AND s.cod_sec = p.cod_sec AND s.cod_asi = p.cod_asi "
                            "JOIN sectores se ON se.cod_sec = p.cod_sec "
                            "WHERE p.ci_alu = ? AND p.agno = ? AND p.cod_ens = ? AND p.num_gra = ? AND p.letra_curso = ? "
                            "AND p.tipo_eva = 0 ORDER BY p.ci_alu, s.ord_asi, p.id"),
             {a.run, anno.trimmed().toInt(), a.codEns, a.numGra.toInt(), a.letCur});
         !rs.eof(); rs.moveNext()) {
        // The separator keeps pairs apart: sector 1 with subject 12 gives "1|12", sector 11 with
        // subject 2 gives "11|2", where plain joining would give "112" for both.
        const QString asignatura = rs["cod_sec"].toString() + QLatin1Char('|') + rs["cod_asi"].toString();
        if (vistas.contains(asignatura))
            continue;
        vistas.insert(asignatura);
        const bool secReligion = rs["cod_sec"].toString().trimmed().toInt() == 13;
        const bool asiReligion = rs["cod_asi"].toInt() == 13;
        // Keeps NULL apart from a written value, because NotaDeMatriz reads a missing average as
        // an exemption.
        const std::optional<QString> pg = rs["pg"].isNull() ? std::nullopt : std::optional<QString>(rs["pg"].toString());
        const bool eximido = rs["eximido"].toInt() != 0;
        // Religion is left out of the general average as its codes read as text; orientation counts.
        if (rs["cod_sec"].toString().trimmed() != QLatin1String("13") &&
            rs["cod_asi"].toString().trimmed() != QLatin1String("13") && pg) {
            // Unreadable and zero averages count in neither the sum nor the divisor. 5.8 and 6.1
            // add 58 and 61, so `suma` is 119 and `cuenta` 2.
            if (const auto d = DecimasDeDecimal(*pg); d && *d > 0) {
                suma += *d;
                ++cuenta;
            }
        }
        // Both codes must be 13 for the row to fill the religion fields.
        if (secReligion && asiReligion) {
            c.religion = ReligionDeMatriz(pg, eximido, individual);
            continue;
        }
        // A row with just one of the two codes at 13 gets no line in the matrix either.
        if (secReligion || asiReligion)
            continue;
        const NotaCertificado n = NotaDeMatriz(pg, eximido, individual);
        c.matriz.push_back({rs["nom_sec"].toString(), rs["Nom_Asi"].toString(), n.texto, n.palabras});
    }
    const int promedio = academic::PromedioActa(suma, cuenta, academic::RedondeoActa::MitadArriba);
    // Also covers a student without any countable grade: an average under 10 tenths prints as
    // ",0".
    c.pg = promedio >= 10 ? TextoPromFin(promedio) : QStringLiteral(",0");
    c.pgPalabras = NotasEnPalabras(c.pg);

    c.asistencia = numeroCertificado(data::PorcentajeAsistencia(a.run, a.codEns, a.numGra, a.letCur, anno, cn));

    // The situation and observation of the year's live enrolment: a withdrawn one of the same year,
    // or last year's, is not this certificate's.
    const RecordSet matricula = cn.query(QStringLiteral("SELECT cod_sit, cod_obs_fin FROM matriculas WHERE ci_alu = ? "
                                                        "AND anno_mat = ? AND activo_alu = 'SI' ORDER BY fec_mat DESC LIMIT 1"),
                                         {a.run, anno.trimmed().toInt()});
    // Without an active enrolment both codes are empty, the lookups below are run with empty
    // codes, and the final check is skipped.
    const QString codSit = matricula.isEmpty() ? QString() : matricula.field(0).toString();
    const QString codObs = matricula.isEmpty() ? QString() : matricula.field(1).toString();
    const QString desSit =
        textoUnico(cn, QStringLiteral("SELECT des_sit FROM situaciones_fin WHERE cod_sit = ? LIMIT 1"), {codSit});
    // Looked up by description and not by `codSit`, so codes sharing one description get the
    // internal code of whichever row is returned first.
    const QString interno =
        textoUnico(cn, QStringLiteral("SELECT cod_int_sit FROM situaciones_fin WHERE des_sit = ? LIMIT 1"), {desSit});
    const auto desEnsDe = [&](const char* codDes) {
        return textoUnico(cn, QStringLiteral("SELECT des_ens FROM codigos_ensenanza WHERE cod_des = ? LIMIT 1"),
                          {QString::fromLatin1(codDes)});
    };
    const QString propia =
        textoUnico(cn, QStringLiteral("SELECT des_ens FROM codigos_ensenanza WHERE cod_ens = ? LIMIT 1"), {a.codEns});
    // EB and EM give the types a promoted student can go on to; `propia` is the student's own
    // type, used when he repeats.
    c.promocion = RedactaPromocion(desSit, interno, c.codDes, a.numGra, desEnsDe("EB"), desEnsDe("EM"), propia);

    const QString d =
        textoUnico(cn, QStringLiteral("SELECT des_obs_fin FROM obserbaciones_fin WHERE cod_obs_fin = ? LIMIT 1"), {codObs});
    const QString cod =
        textoUnico(cn, QStringLiteral("SELECT cod_obs_fin FROM obserbaciones_fin WHERE des_obs_fin = ? LIMIT 1"), {d});
    // The separator is always there: with neither description nor code the text is just " - ".
    c.obsFin = d + QStringLiteral(" - ") + cod;
    // Only a saved situation can be contradicted by later changes. When it is, the message goes to
    // `porRevisar` and the promotion and observation are emptied, while grades and attendance stay
    // filled; callers have to look at `porRevisar` before printing.
    if (!codSit.isEmpty())
        if (const auto p = data::SituacionesPorRevisar(anno.trimmed().toInt(), {a.run}, cn); !p.empty()) {
            c.porRevisar = MensajeSituacionesPorRevisar(
                p, QStringLiteral("No se emite el certificado anual de %1").arg(c.nombre.simplified()));
            c.promocion = {};
            c.obsFin.clear();
        }
    return c;
}

QString EscribeMatriz(const std::vector<LineaMatriz>& matriz)
{
    common::TablaTemporal tabla{QStringLiteral("cert_alu"), {"C1 TEXT", "C2 TEXT", "C3 TEXT", "C4 TEXT", "C5 TEXT"}, {}, {}};
    int fila = 0;
    // Blank texts are stored as NULL and not as empty strings.
    const auto celda = [](const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t); };
    // Line numbers are text, so they are padded to two digits: "02" sorts before "10", where "2"
    // would come after it. This holds up to 99 lines.
    for (const LineaMatriz& l : matriz)
        tabla.filas.push_back({QString::number(++fila).rightJustified(2, QLatin1Char('0')), celda(l.sector),
                               celda(l.subsector), celda(l.nota), celda(l.palabras)});
    // A file of its own for each certificate: a course run never shows one student's matrix as another's.
    const QString ruta = QDir(CarpetaTemporalActas())
                             .filePath(QStringLiteral("KalTemp-%1.mdb").arg(QUuid::createUuid().toString(QUuid::Id128)));
    common::CreaBaseConTablas(ruta, {tabla});
    // The caller receives the path and with it the file; nothing here removes it.
    return ruta;
}

// Each formula has a fixed slot from 0 to 24. `decretos` goes in and out: the caller's values are
// used unless EligeDecretos finds better ones, and the result remains in the caller's object.
QStringList FormulasCertificado(const CertificadoAnual& c, DecretosCertificado& decretos, const QString& anno,
                                const QDateTime& ahora, Connection& cn)
{
    // All 25 slots exist from the start, so those of a missing school or teacher row remain empty
    // strings without shifting the others.
    QStringList f(25);
    const AlumnoCertificado& a = c.alumno;
    // Has to run before slots 13 and 15 are filled from `decretos`.
    EligeDecretos(a.codEns, a.numGra, decretos);
    const RecordSet est = cn.query(QStringLiteral("SELECT nom_est, localidad_est, rdb, num_res_rec_ofi_est, nom_dir, "
                                                  "ape_pat_dir, ape_mat_dir, fec_res_rec_ofi_est FROM establecimientos LIMIT 1"));
    if (!est.isEmpty()) {
        const QDate fecha = est["fec_res_rec_ofi_est"].toDate();
        f[0] = FormulaTexto(QStringLiteral("NomCol"), est["nom_est"].toString());
        f[1] = FormulaTexto(QStringLiteral("ComunaCol"), est["localidad_est"].toString());
        f[2] = FormulaTexto(QStringLiteral("RBD"), est["rdb"].toString());
        // Without a valid date the text ends after " de ", with no year.
        f[3] = FormulaTexto(QStringLiteral("Numres"), est["num_res_rec_ofi_est"].toString() + QStringLiteral(" de ") +
                                                          (fecha.isValid() ? QString::number(fecha.year()) : QString()));
        f[4] = FormulaTexto(QStringLiteral("Nomdir"), est["ape_pat_dir"].toString() + QLatin1Char(' ') +
                                                          est["ape_mat_dir"].toString() + QLatin1Char(' ') +
                                                          est["nom_dir"].toString());
        f[5] = QStringLiteral("Regin = 'Metropolitana'");
        f[6] = QStringLiteral("Provincia = 'Santiago'");
        f[7] = FormulaTexto(QStringLiteral("AnnoEscolar"), anno);
    }
    const RecordSet prof = cn.query(QStringLiteral("SELECT p.ape1_prof, p.ape2_prof, p.noms_prof FROM profesores p "
                                                   "JOIN cursos c ON c.rut_prof = p.rut_prof "
                                                   "WHERE c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? LIMIT 1"),
                                    {a.codEns, a.numGra.toInt(), a.letCur});
    // Slot 8 stays empty when the course has no teacher assigned.
    if (!prof.isEmpty())
        f[8] = FormulaTexto(QStringLiteral("NomProf"), prof.field(0).toString() + QLatin1Char(' ') +
                                                           prof.field(1).toString() + QLatin1Char(' ') +
                                                           prof.field(2).toString());
    const QString desEns =
        textoUnico(cn, QStringLiteral("SELECT des_ens FROM codigos_ensenanza WHERE cod_ens = ? LIMIT 1"), {a.codEns});
    f[9] = FormulaTexto(QStringLiteral("Modalidad"), desEns);
    f[10] = FormulaTexto(QStringLiteral("NomAlu"), c.nombre);
    f[11] = FormulaTexto(QStringLiteral("RunAlu"), a.run);
    f[12] = FormulaTexto(QStringLiteral("Curso"), a.numGra + QStringLiteral("º ") + a.letCur + QStringLiteral(" de ") + desEns);
    f[13] = FormulaTexto(QStringLiteral("DecEva"), decretos.evaluacion);
    f[14] = FormulaTexto(QStringLiteral("Hora"), ahora.time().toString(QStringLiteral("HH:mm:ss")));
    f[15] = FormulaTexto(QStringLiteral("Decreto"), decretos.plan);
    f[16] = FormulaTexto(QStringLiteral("PgAnual"), c.pg);
    f[17] = FormulaTexto(QStringLiteral("PgAnualPalabras"), c.pgPalabras);
    // Religion prints its concept here, not the figure kept in `religion.nota`.
    f[18] = FormulaTexto(QStringLiteral("PgRel"), c.religion.concepto);
    f[19] = FormulaTexto(QStringLiteral("PgRelPalabras"), c.religion.palabras);
    f[20] = FormulaTexto(QStringLiteral("Asis"), c.asistencia);
    f[21] = FormulaTexto(QStringLiteral("sitFin"), c.promocion.sitFin);
    // Joins the two pieces from RedactaPromocion. In the fourth-grade case they read "a Licencia
    // de Enseñanza Media Humanístico Científica", following "opta" in slot 21; when both are empty
    // a single space remains.
    f[22] = FormulaTexto(QStringLiteral("CursoProm"), c.promocion.curso + QLatin1Char(' ') + c.promocion.modalidad);
    f[23] = FormulaTexto(QStringLiteral("Observacionessit"), c.obsFin);
    // Date and hour come from the same `ahora`, so they agree even when the certificate is made
    // around midnight.
    f[24] = FormulaTexto(QStringLiteral("Fecha"), FechaCertificado(ahora.date()));
    return f;
}

}  // namespace kalmeo::students
