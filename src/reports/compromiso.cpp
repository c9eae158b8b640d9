/*
 * Turns the previous year's grades and attendance into the texts of the commitment sheets. For the
 * guardian's sheet, small text rules format each figure; CalculaCompromiso applies them to one
 * student and HojasCursoCompromiso to a whole course, with statements shared by its students. Both
 * pass their average rows through one collector, which parts religion from the grid and is closed
 * after the last row. The headers then become formula texts by slot. For the teacher's sheet,
 * subjects and courses are listed and the figures come from the shared teacher table. `anterior`
 * reads the previous year, `cn` the working year.
 */
#include "reports/compromiso.h"

#include "academic/grades/calculo_notas.h"
#include "students/records/reglas_acta.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace kalmeo::reports {

using academic::MillonesimasDeDecimal;
using platform::Connection;
using platform::RecordSet;

namespace {

// The grade's plain text with the decimal comma: no trailing zeros, no point for a whole grade.
QString textoPlanoCompromiso(const QString& pg)
{
    QString t = pg.trimmed();
    // Zeros are dropped only when there is a point: "6.50" gives "6,5" and "6.00" gives "6", while
    // "10" keeps its zero.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Religion and the average leave sector 13 and subject 13 out.
bool esReligionCompromiso(const QString& codSec, int codAsi)
{
    // Both codes have to be 13. A row with just one of them is not religion and goes on to the
    // grid.
    return codSec.trimmed() == QLatin1String("13") && codAsi == 13;
}

// A place's average rows, in the sheet's order, made into its grid and its religion: the fields from
// `desde` on are the sector's and the subject's names, the average, the sector's and subject's codes.
struct LineasCompromiso {
    // An empty `religion` can also mean a religion row without a grade, so `hayReligion` tells
    // that from no row at all. The first closes as "EX"; the second leaves the religion texts
    // empty, which HojasCursoCompromiso tests when it picks the students to keep.
    std::optional<QString> religion;
    bool hayReligion = false;

    // `desde` is 0 for the query of one student and 4 for the course query, which puts the RUN and
    // the place's course in front. Lines are appended as they come, so the query's ORDER BY is the
    // order of the grid.
    void agrega(FigurasCompromiso& f, const RecordSet& rs, int desde)
    {
        const QString codSec = rs.field(desde + 3).toString();
        const int codAsi = rs.field(desde + 4).toInt();
        const std::optional<QString> pg =
            rs.field(desde + 2).isNull() ? std::nullopt : std::optional<QString>(rs.field(desde + 2).toString());
        if (esReligionCompromiso(codSec, codAsi)) {
            religion = pg;
            hayReligion = true;
            return;
        }
        students::LineaMatriz l;
        // A row with only one of the codes 13 keeps its line, empty.
        if (codSec.trimmed() != QLatin1String("13") && codAsi != 13) {
            l.sector = rs.field(desde).toString();
            l.subsector = rs.field(desde + 1).toString();
            // No grade, text that is not a number and a value under 1 (1000000 millionths) all
            // count as exempt. From 1 up the text rule decides, and it can still give nothing:
            // "6.55" leaves a line with its names and an empty grade.
            const std::optional<long long> m = pg ? MillonesimasDeDecimal(pg->trimmed()) : std::nullopt;
            if (!m || *m < 1000000) {
                l.nota = QStringLiteral("EX");
                l.palabras = QStringLiteral("EXIMIDO(A)");
            } else {
                l.nota = TextoNotaCompromiso(*pg);
            }
        }
        f.matriz.push_back(l);
    }
    // Called once the last row is in. Without a religion row the figures keep their empty
    // religion.
    void cierra(FigurasCompromiso& f) const
    {
        if (hayReligion)
            f.religion = ReligionDeCompromiso(religion);
    }
};

// A RUN as the server compares it: its case and its trailing blanks do not count.
QString claveCompromiso(const QString& run)
{
    return run.trimmed().toUpper();
}

QString marcasCompromiso(qsizetype n)
{
    // A count of 3 gives "?, ?, ?". There is at least one mark because MySQL rejects an empty IN
    // list; both callers pass the size of a list they know is not empty, so marks and values
    // match.
    return QStringList(std::max<qsizetype>(n, 1), QStringLiteral("?")).join(QStringLiteral(", "));
}

}  // namespace

QString TextoNotaCompromiso(const QString& pg)
{
    const std::optional<long long> m = MillonesimasDeDecimal(pg.trimmed());
    if (!m)
        return {};
    const QString t = textoPlanoCompromiso(pg);
    // Fewer than three characters means no decimals are left: "6" and "6.00" both arrive here as
    // "6" and give "6,0".
    if (*m >= 1000000 && t.size() < 3)
        return QString::number(*m / 1000000) + QStringLiteral(",0");
    // Three characters fit one digit, the comma and one decimal, as in "6,5"; "0,5" passes too,
    // being above zero. "6,55" has four and falls through to the empty text.
    if (*m > 0 && t.size() == 3)
        return t;
    return {};
}

ReligionCompromiso ReligionDeCompromiso(const std::optional<QString>& pg)
{
    ReligionCompromiso r;
    r.nota = pg ? TextoNotaCompromiso(*pg) : QString();
    if (r.nota.isEmpty()) {
        r.nota = QStringLiteral("EX");
        r.palabras = QStringLiteral("EXIMIDO(A)");
    }
    // The concept needs a number. Without one the exempt texts set above stand and the concept
    // stays empty.
    const std::optional<long long> m = pg ? MillonesimasDeDecimal(pg->trimmed()) : std::nullopt;
    if (!m)
        return r;
    // Ten times the grade, in millionths; the bands are closed at whole numbers.
    const long long diez = *m * 10;
    // A grade of 3.9 makes 39000000 and lands on the upper edge of "I", while 3.95 makes 39500000,
    // past 39 but short of 40, and gets no concept. Whole millionths keep these edges exact, where
    // a floating-point product could fall just beside them.
    const auto entre = [diez](long long a, long long b) { return diez >= a * 1000000 && diez <= b * 1000000; };
    QString concepto;
    if (entre(10, 39))
        concepto = QStringLiteral("I");
    else if (entre(40, 49))
        concepto = QStringLiteral("S");
    else if (entre(50, 59))
        concepto = QStringLiteral("B");
    else if (entre(60, 70))
        concepto = QStringLiteral("MB");
    if (!concepto.isEmpty()) {
        r.concepto = concepto;
        r.palabras = students::NotasEnPalabras(concepto);
    }
    return r;
}

QString TextoPromedioCompromiso(const std::optional<QString>& promedio)
{
    const std::optional<long long> m = promedio ? MillonesimasDeDecimal(promedio->trimmed()) : std::nullopt;
    if (!m || *m <= 0)
        return QStringLiteral(",0");
    // Adding half a tenth before the whole division rounds: 5.75 is 5750000, plus 50000 makes
    // 5800000, which gives 58 tenths.
    const long long decimas = (*m + 50000) / 100000;
    // The range is tested after rounding, so 0.95 becomes 10 tenths and is kept, while 9.95
    // becomes 100 and gives ",0".
    if (decimas < 10 || decimas >= 100)
        return QStringLiteral(",0");
    return academic::TextoDecimas(static_cast<int>(decimas));
}

QString TextoAsistenciaCompromiso(long long diasRegistrados, long long diasAsistidos)
{
    // Also keeps the division below from dividing by zero.
    if (diasRegistrados <= 0)
        return QStringLiteral("__");
    // Multiplying first matters in whole numbers: 169 days of 180 give 16900 / 180 = 93, while 169
    // / 180 would already be 0. The rest is cut off, not rounded.
    return QString::number(100 * diasAsistidos / diasRegistrados);
}

// The place is read first because its course selects the grid's rows and, with SinCambio, the
// attendance. HojasCursoCompromiso repeats these reads for many students at once, so a change to a
// filter or an order here has to be made there too.
FigurasCompromiso CalculaCompromiso(const QString& run, int agnoAnterior, LugarAnterior lugar, Connection& anterior)
{
    FigurasCompromiso f;
    QString sql = QStringLiteral("SELECT cod_ens, num_gra, let_cur FROM alu_x_cur WHERE ci_alu = ? AND agno = ? "
                                 "AND UPPER(activo_alu) = 'SI'");
    // Rows without a course change carry this fixed date, so the filter compares with it and not
    // with NULL.
    if (lugar == LugarAnterior::SinCambio)
        sql += QStringLiteral(" AND fec_cam = '1111-11-11'");
    const RecordSet curso = anterior.query(sql + QStringLiteral(" LIMIT 1"), {run, agnoAnterior});
    // Leaving here keeps the defaults of the struct, and `conLugar` false is how the caller tells
    // a missing place from a place without grades.
    if (curso.eof())
        return f;
    f.conLugar = true;
    f.codEns = curso.field(0).toString();
    f.numGra = curso.field(1).toString();
    f.letCur = curso.field(2).toString();

    LineasCompromiso lineas;
    for (RecordSet rs = anterior.query(
             QStringLiteral("SELECT s.nom_sec, a.nom_asi, p.pg, p.cod_sec, p.cod_asi FROM promedios p "
                            "JOIN subsectores a ON a.cod_ens = p.cod_ens AND a.num_gra = p.num_gra AND a.cod_sec = p.cod_sec "
                            "AND a.cod_asi = p.cod_asi JOIN sectores s ON s.cod_sec = p.cod_sec "
                            "WHERE p.ci_alu = ? AND p.agno = ? AND p.tipo_eva = 0 AND p.cod_ens = ? AND p.num_gra = ? "
                            "AND p.letra_curso = ? ORDER BY a.ord_asi, p.cod_sec, p.cod_asi"),
             {run, agnoAnterior, f.codEns, f.numGra, f.letCur});
         !rs.eof(); rs.moveNext())
        lineas.agrega(f, rs, 0);
    lineas.cierra(f);

    // Unlike the grid, the average takes the whole year's rows, whatever their course, and drops a
    // row when either code is 13, not only when both are. Grades of 0 do not count. AVG over no
    // rows is NULL, which becomes ",0".
    const QVariant promedio = anterior.scalar(
        QStringLiteral("SELECT AVG(pg) FROM promedios WHERE ci_alu = ? AND agno = ? AND tipo_eva = 0 AND cod_sec <> '13' "
                       "AND cod_asi <> 13 AND pg > 0"),
        {run, agnoAnterior});
    f.promedio = TextoPromedioCompromiso(promedio.isNull() ? std::nullopt : std::optional<QString>(promedio.toString()));

    // The individual pick reads the place's teaching type and grade; the course run every active row.
    QString asis = QStringLiteral("SELECT COALESCE(SUM(ASI_R), 0), COALESCE(SUM(ASI_T), 0) FROM asistencia "
                                  "WHERE ci_alu = ? AND agno = ?");
    // The values follow the order of the question marks: RUN and year here, then teaching type and
    // grade when their condition is added.
    platform::Params v{run, agnoAnterior};
    if (lugar == LugarAnterior::SinCambio) {
        asis += QStringLiteral(" AND cod_ens = ? AND num_gra = ?");
        v << f.codEns << f.numGra;
    } else {
        asis += QStringLiteral(" AND UPPER(ACTIVO_ALU) = 'SI'");
    }
    // Sums without GROUP BY give one row even when nothing matches, and COALESCE turns their NULL
    // into 0. The fields can therefore be read without an eof test, and a student without records
    // gets "__".
    const RecordSet a = anterior.query(asis, v);
    f.asistencia = TextoAsistenciaCompromiso(a.field(0).toLongLong(), a.field(1).toLongLong());
    return f;
}

QString NombreApoderadoCompromiso(const QString& run, Connection& cn)
{
    // With no ORDER BY, a student with several guardians gets whichever the server returns first.
    const RecordSet rs = cn.query(QStringLiteral("SELECT a.noms_apo, a.ape1_apo, a.ape2_apo FROM apoderados a "
                                                 "JOIN apo_x_alu x ON x.rut_apo = a.rut_apo WHERE x.ci_alu = ? LIMIT 1"),
                                  {run});
    if (rs.eof())
        return {};
    return rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString() + QLatin1Char(' ') + rs.field(2).toString();
}

QString TextoCursoCompromiso(const students::AlumnoCertificado& a, Connection& cn)
{
    const QString codDes =
        cn.scalar(QStringLiteral("SELECT cod_des FROM codigos_ensenanza WHERE cod_ens = ? LIMIT 1"), {a.codEns}).toString();
    return a.numGra + a.letCur + QStringLiteral(" - ") + codDes;
}

QString NombreCompromiso(const students::AlumnoCertificado& a, bool nombresPrimero)
{
    const QString dos = QStringLiteral("  ");
    return nombresPrimero ? a.nombres + dos + a.apePat + dos + a.apeMat : a.apePat + dos + a.apeMat + dos + a.nombres;
}

std::vector<CabeceraCompromiso> HojasCursoCompromiso(const QString& codEns, const QString& numGra, const QString& letCur,
                                                     int agnoAnterior, Connection& cn, Connection& anterior, QString* mensaje)
{
    std::vector<CabeceraCompromiso> hojas;
    const std::vector<students::AlumnoCertificado> alumnos = students::AlumnosCertificado(codEns, numGra, letCur, QString(), cn);
    if (alumnos.empty()) {
        if (mensaje)
            *mensaje = QStringLiteral("Curso sin alumnos");
        return hojas;
    }
    // The whole course read in a few statements, whatever its size: what CalculaCompromiso reads of
    // one student (his active place, its averages, his general average and his attendance) for all of
    // them at once, then the guardians of those kept.
    platform::Params runs;
    for (const students::AlumnoCertificado& a : alumnos)
        runs << a.run;
    // One list of marks serves every statement on the previous year. It replaces %1 in their text,
    // and since `agno = ?` stands before the IN list in each of them, the year has to be the first
    // value.
    const QString enRuns = marcasCompromiso(runs.size());
    const platform::Params conAgno = platform::Params{agnoAnterior} + runs;

    // Every read goes by the student's index: the list of RUNs is a course's, and with statistics
    // taken before a bulk load the server would rather scan the whole year.
    // The first active place the server gives for each student, as LIMIT 1 would.
    QHash<QString, FigurasCompromiso> figuras;
    for (RecordSet rs = anterior.query(QStringLiteral("SELECT ci_alu, cod_ens, num_gra, let_cur FROM alu_x_cur FORCE INDEX "
                                                      "(alu_x_cur_alumno) WHERE agno = ? AND UPPER(activo_alu) = 'SI' "
                                                      "AND ci_alu IN (%1)")
                                           .arg(enRuns),
                                       conAgno);
         !rs.eof(); rs.moveNext()) {
        const QString clave = claveCompromiso(rs.field(0).toString());
        // Later active rows of the same student are skipped; overwriting would leave him with the
        // last place and not the first.
        if (figuras.contains(clave))
            continue;
        FigurasCompromiso& f = figuras[clave];
        f.conLugar = true;
        f.codEns = rs.field(1).toString();
        f.numGra = rs.field(2).toString();
        f.letCur = rs.field(3).toString();
    }

    // Each row of `sql` (the student's RUN first, `enRuns` its list) given to the student's figures.
    const auto cadaAlumno = [&](const QString& sql, const std::function<void(FigurasCompromiso&, const RecordSet&)>& toma) {
        // Rows of a student who has no entry in `figuras`, and so no active place, are passed
        // over. find is used because operator[] would add an entry for him.
        for (RecordSet rs = anterior.query(sql.arg(enRuns), conAgno); !rs.eof(); rs.moveNext())
            if (const auto it = figuras.find(claveCompromiso(rs.field(0).toString())); it != figuras.end())
                toma(it.value(), rs);
    };
    // Every average of the students in the year; those of each student's place make his grid.
    QHash<const FigurasCompromiso*, LineasCompromiso> lineas;
    // STRAIGHT_JOIN makes the server read promedios first, through the student index, and look up
    // the names afterwards. Within a student the order is the one CalculaCompromiso uses, so both
    // ways give the same grid.
    cadaAlumno(QStringLiteral("SELECT p.ci_alu, p.cod_ens, p.num_gra, p.letra_curso, s.nom_sec, a.nom_asi, p.pg, p.cod_sec, "
                              "p.cod_asi FROM promedios p FORCE INDEX (promedios_alumno) STRAIGHT_JOIN subsectores a "
                              "ON a.cod_ens = p.cod_ens AND a.num_gra = p.num_gra AND a.cod_sec = p.cod_sec "
                              "AND a.cod_asi = p.cod_asi STRAIGHT_JOIN sectores s ON s.cod_sec = p.cod_sec "
                              "WHERE p.agno = ? AND p.tipo_eva = 0 AND p.ci_alu IN (%1) "
                              "ORDER BY p.ci_alu, a.ord_asi, p.cod_sec, p.cod_asi"),
               [&](FigurasCompromiso& f, const RecordSet& rs) {
                   // The place's course as the server compares it.
                   if (rs.field(1).toString().trimmed().toUpper() == f.codEns.trimmed().toUpper() &&
                       rs.field(2).toInt() == f.numGra.toInt() &&
                       rs.field(3).toString().trimmed().toUpper() == f.letCur.trimmed().toUpper())
                       lineas[&f].agrega(f, rs, 4);
               });
    // value() hands out an empty collector for a student without matching rows, and closing that
    // one changes nothing.
    for (FigurasCompromiso& f : figuras)
        lineas.value(&f).cierra(f);
    // GROUP BY gives no row at all for a student without a counted grade, so he keeps the default
    // ",0". The attendance read below works the same way and leaves "__".
    cadaAlumno(QStringLiteral("SELECT ci_alu, AVG(pg) FROM promedios FORCE INDEX (promedios_alumno) WHERE agno = ? "
                              "AND tipo_eva = 0 AND cod_sec <> '13' AND cod_asi <> 13 AND pg > 0 AND ci_alu IN (%1) GROUP BY ci_alu"),
               [](FigurasCompromiso& f, const RecordSet& rs) {
                   if (!rs.field(1).isNull())
                       f.promedio = TextoPromedioCompromiso(rs.field(1).toString());
               });
    cadaAlumno(QStringLiteral("SELECT ci_alu, COALESCE(SUM(ASI_R), 0), COALESCE(SUM(ASI_T), 0) FROM asistencia "
                              "FORCE INDEX (asistencia_alumno) WHERE agno = ? AND UPPER(ACTIVO_ALU) = 'SI' AND ci_alu IN (%1) GROUP BY ci_alu"),
               [](FigurasCompromiso& f, const RecordSet& rs) {
                   f.asistencia = TextoAsistenciaCompromiso(rs.field(1).toLongLong(), rs.field(2).toLongLong());
               });

    platform::Params guardados;
    for (const students::AlumnoCertificado& a : alumnos) {
        const auto it = figuras.constFind(claveCompromiso(a.run));
        // Kept are students with a place and at least one grid line or a religion row. Testing the
        // religion text is enough, since a religion row without a grade still writes "EX".
        if (it == figuras.cend() || (it->matriz.empty() && it->religion.nota.isEmpty()))
            continue;
        CabeceraCompromiso h;
        // The figures hold the previous year's course; the codes set below are the present one,
        // which FormulasCompromiso prints.
        h.figuras = *it;
        h.nombreAlumno = NombreCompromiso(a, true);
        h.codEns = a.codEns;
        h.numGra = a.numGra;
        h.letCur = a.letCur;
        hojas.push_back(std::move(h));
        // Grows together with `hojas`, so index i means the same student in both; the guardian
        // loop relies on it.
        guardados << a.run;
    }
    // With nobody kept there would be one mark and no value for it, so the query is not sent.
    if (!hojas.empty()) {
        // A guardian of each student kept, the first the server gives.
        QHash<QString, QString> apoderados;
        for (RecordSet rs = cn.query(QStringLiteral("SELECT x.ci_alu, a.noms_apo, a.ape1_apo, a.ape2_apo FROM apoderados a "
                                                    "JOIN apo_x_alu x ON x.rut_apo = a.rut_apo WHERE x.ci_alu IN (%1)")
                                         .arg(marcasCompromiso(guardados.size())),
                                     guardados);
             !rs.eof(); rs.moveNext()) {
            const QString clave = claveCompromiso(rs.field(0).toString());
            if (!apoderados.contains(clave))
                apoderados.insert(clave, rs.field(1).toString() + QLatin1Char(' ') + rs.field(2).toString() + QLatin1Char(' ') +
                                             rs.field(3).toString());
        }
        // A student without a guardian row gets an empty name.
        for (size_t i = 0; i < hojas.size(); ++i)
            hojas[i].apoderado = apoderados.value(claveCompromiso(guardados[static_cast<qsizetype>(i)].toString()));
    }
    // Written on success too, which clears a text left from an earlier run. A null pointer is
    // accepted.
    if (mensaje)
        *mensaje = hojas.empty() ? QStringLiteral("Ningún alumno de este curso tiene, notas en año anterior") : QString();
    return hojas;
}

QStringList FormulasCompromiso(const CabeceraCompromiso& c, const QString& annoActual, const QDateTime& ahora, Connection& cn)
{
    // The report finds each formula by its index, so the 21 slots exist from the start and those
    // not set stay empty strings. Without a school row, slots 0, 1, 2 and 7 stay empty as well.
    QStringList f(21);
    const RecordSet est = cn.query(QStringLiteral("SELECT nom_est, localidad_est, dir_est FROM establecimientos LIMIT 1"));
    if (!est.eof()) {
        f[0] = QStringLiteral("NomCol = '%1'").arg(est.field(0).toString());
        f[1] = QStringLiteral("ComunaCol = '%1'").arg(est.field(1).toString());
        f[2] = QStringLiteral("DirCol= '%1'").arg(est.field(2).toString());
        f[7] = QStringLiteral("AnnoEscolar = '%1'").arg(annoActual);
    }
    const QString modalidad =
        cn.scalar(QStringLiteral("SELECT des_ens FROM codigos_ensenanza WHERE cod_ens = ? LIMIT 1"), {c.codEns}).toString();
    f[9] = QStringLiteral("Modalidad = '%1'").arg(modalidad);
    f[10] = QStringLiteral("NomAlu = '%1'").arg(c.nombreAlumno);
    f[12] = QStringLiteral("Curso = '%1'").arg(c.numGra + QStringLiteral("º ") + c.letCur + QStringLiteral(" de ") + modalidad);
    // The locale is fixed, so the hour does not follow the machine's regional settings; the date
    // part of `ahora` is not used.
    f[14] = QStringLiteral("Hora = '%1'").arg(QLocale(QLocale::Spanish, QLocale::Chile).toString(ahora.time(), QLocale::ShortFormat));
    f[15] = QStringLiteral("Nomapo = '%1'").arg(c.apoderado);
    f[16] = QStringLiteral("PgAnual = '%1'").arg(c.figuras.promedio);
    f[18] = QStringLiteral("PgRel = '%1'").arg(c.figuras.religion.concepto);
    f[20] = QStringLiteral("Asis = '%1'").arg(c.figuras.asistencia);
    return f;
}

std::vector<AsignaturaAnterior> AsignaturasProfesorAnterior(const QString& rutProf, int agnoAnterior, Connection& anterior,
                                                            Connection& cn)
{
    std::vector<AsignaturaAnterior> l;
    // Grouping gives one row per subject however many courses the teacher has in it. The minimums
    // order the subjects by the lowest teaching type and then the lowest grade taught, and the
    // codes settle ties.
    for (RecordSet rs = anterior.query(QStringLiteral("SELECT cod_sec, cod_asi FROM asi_x_cur_prof WHERE rut_prof = ? AND agno = ? "
                                                      "GROUP BY cod_sec, cod_asi ORDER BY MIN(cod_ens), MIN(num_gra), cod_sec, cod_asi"),
                                       {rutProf, agnoAnterior});
         !rs.eof(); rs.moveNext())
        l.push_back({rs.field(0).toString(), rs.field(1).toInt(), {}});
    // Names are looked up in the working year, one statement per subject. The same pair of codes
    // can exist under several teaching types, and LIMIT 1 takes one of them.
    for (AsignaturaAnterior& a : l)
        a.nombre = cn.scalar(QStringLiteral("SELECT nom_asi FROM subsectores WHERE cod_sec = ? AND cod_asi = ? LIMIT 1"),
                             {a.codSec, a.codAsi})
                       .toString();
    return l;
}

std::vector<CursoClave> CursosProfesorAnterior(const QString& rutProf, const QString& codSec, int codAsi, int agnoAnterior,
                                               Connection& anterior)
{
    std::vector<CursoClave> l;
    for (RecordSet rs = anterior.query(QStringLiteral("SELECT cod_ens, num_gra, let_cur FROM asi_x_cur_prof WHERE rut_prof = ? "
                                                      "AND cod_sec = ? AND cod_asi = ? AND agno = ? ORDER BY cod_ens, num_gra, let_cur"),
                                       {rutProf, codSec, codAsi, agnoAnterior});
         !rs.eof(); rs.moveNext())
        l.push_back({rs.field(0).toString(), rs.field(1).toInt(), rs.field(2).toString()});
    return l;
}

TablaRendimiento TablaCompromisoDocente(Connection& anterior, int agnoAnterior, const QString& codSec, int codAsi,
                                        const std::vector<CursoClave>& cursos, int codigoPeriodo, QString* falla)
{
    PedidoProfesor p;
    p.agno = agnoAnterior;
    p.codSec = codSec;
    p.codAsi = codAsi;
    p.cursos = cursos;
    p.conteo = ConteoBandas::Filas;
    // The periods come from the previous year's database, so the period code is resolved against
    // that year's terms and not the present ones.
    p.corte = CalculaCorte(codigoPeriodo, LeePeriodos(anterior), CorteAnual::UltimoTermino, agnoAnterior);
    // When no cut can be made the caller gets the initial grid, with the reason in `falla`. On
    // success `falla` is not touched, so a caller reusing the variable has to empty it first.
    if (!p.corte.falla.isEmpty()) {
        if (falla)
            *falla = p.corte.falla;
        return TablaProfesorInicial();
    }
    return TablaProfesor(anterior, p);
}

TablaRendimiento TablaCompromisoDocenteCarga()
{
    // Starts from the initial teacher grid and overwrites two labels in column 0; its other cells
    // stay as TablaProfesorInicial sets them.
    TablaRendimiento t = TablaProfesorInicial();
    t.pon(0, 0, QStringLiteral("Tipo de enseñanza"));
    t.pon(13, 0, QStringLiteral("Total alumnos con promedio"));
    return t;
}

}  // namespace kalmeo::reports
