/*
 * Reviews the grades of a teaching type for promotion, proposing a final situation from averages,
 * attendance and criteria, and saves the situations chosen afterwards. The two halves meet in the
 * review's rows, which carry the saved enrolment values, a fingerprint of the averages and the
 * attendance sums as they were read. The save reads all three again under locks and refuses
 * everything if one differs for a student. Both sides must therefore build them with the same
 * helpers and field order. The review writes too: at its end it deletes zero averages and marks
 * students failing by grades.
 */
#include "students/records/promocion.h"

#include "academic/grades/calculo_notas.h"
#include "common/cursos.h"
#include "data/asistencia.h"
#include "data/promocion.h"
#include "platform/retry.h"
#include "students/enrolment/matricula_masiva.h"
#include "students/records/reglas_acta.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace kalmeo::students {

using platform::Connection;
using platform::Params;
using platform::RecordSet;

namespace {

// A `promedios` grade column in tenths; nullopt for NULL. The server writes the column as "6.5" or
// "-0.5": read from its bytes as DecimasDeDecimal reads the text (the first decimal only), which
// reads any other form.
std::optional<int> decimasPromocion(const platform::Field& f)
{
    if (f.isNull())
        return std::nullopt;
    const QByteArrayView t = f.bytes();
    const bool negativo = t.startsWith('-');
    // The bounds test comes first, so asking for the digit past the end answers false instead of
    // reading beyond the view.
    const auto digito = [&t](qsizetype i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
    qsizetype i = negativo ? 1 : 0;
    int entero = 0;
    const qsizetype desde = i;
    // At most nine digits are gathered; a tenth leaves `digito(i)` true below and sends the value
    // to the text reader.
    for (; digito(i) && i - desde < 9; ++i)
        entero = entero * 10 + (t[i] - '0');
    if (i > desde && !digito(i)) {
        // A whole number, with or without a bare point: "6" and "6." both give 60.
        if (i == t.size() || (i + 1 == t.size() && t[i] == '.'))
            return negativo ? -entero * 10 : entero * 10;
        qsizetype fin = i + 1;
        // `i` is inside the text here, because reaching its end has already returned, so `t[i]`
        // can be read. `fin` then runs over the decimals to prove that nothing but digits follows
        // the point.
        while (t[i] == '.' && digito(fin))
            ++fin;
        if (t[i] == '.' && fin == t.size() && fin > i + 1) {
            // "6.58" gives 6 * 10 + 5 = 65: further decimals are cut, not rounded. The sign was
            // set aside before the digits, so "-0.5" keeps it although its whole part is 0, and
            // gives -5.
            const int decimas = entero * 10 + (t[i + 1] - '0');
            return negativo ? -decimas : decimas;
        }
    }
    return DecimasDeDecimal(f.toString());
}

// Where a read holds the texts of an average's fingerprint: cod_ens, num_gra, letra_curso, cod_sec,
// cod_asi.
using CamposHuella = std::array<int, 5>;

// The fingerprints of one student's averages, as the save compares them with the review's: each
// average's course and subject as the server wrote them and both grades (nf, pg) in tenths; the
// student's, all of them sorted and joined, whatever order they were read in. Kept in one buffer
// for the student: the review and the save make one for each average of every student.
class HuellasAlumno {
public:
    // The average's place among them.
    size_t agrega(const RecordSet& rs, const CamposHuella& campos, std::optional<int> nf, std::optional<int> pg)
    {
        // Places are kept as offset and length, not as views, because `texto_` can move in memory
        // while it grows. Codes 110, 5, A, 1 and 2 with grades 6.5 and 6.0 are stored as
        // "110|5|A|1|2|65|60".
        const size_t desde = texto_.size();
        for (const int c : campos) {
            const QByteArrayView v = rs.field(c).bytes();
            texto_.append(v.data(), static_cast<size_t>(v.size()));
            texto_ += '|';
        }
        decimas(nf);
        texto_ += '|';
        decimas(pg);
        piezas_.emplace_back(desde, texto_.size() - desde);
        return piezas_.size() - 1;
    }

    // The student's fingerprint of the averages at `lugares` (all when not given).
    QString huella(const std::vector<size_t>* lugares = nullptr) const
    {
        // These views point into `texto_` and live within this call, during which nothing is
        // appended.
        std::vector<std::string_view> v;
        v.reserve(lugares ? lugares->size() : piezas_.size());
        const auto pieza = [this](size_t i) {
            return std::string_view(texto_).substr(piezas_[i].first, piezas_[i].second);
        };
        // An empty `lugares` differs from none: it gives an empty fingerprint, while a null
        // pointer takes every average.
        if (lugares) {
            for (const size_t i : *lugares)
                v.push_back(pieza(i));
        } else {
            for (size_t i = 0; i < piezas_.size(); ++i)
                v.push_back(pieza(i));
        }
        // Sorting makes the reading order irrelevant, which the comparison needs: the review reads
        // by subject order and the save by id. Equal averages are both kept, so a repeated row
        // changes the result.
        std::sort(v.begin(), v.end());
        QString h;
        h.reserve(static_cast<qsizetype>(texto_.size() + v.size()));
        for (size_t i = 0; i < v.size(); ++i) {
            if (i)
                h += QLatin1Char(';');
            // Each byte becomes one character whatever its encoding, so the result is good for
            // comparing and not for showing.
            h += QLatin1StringView(v[i].data(), static_cast<qsizetype>(v[i].size()));
        }
        return h;
    }

private:
    void decimas(std::optional<int> d)
    {
        // A lone dash marks a missing grade. It cannot be mistaken for 0 or for a negative grade,
        // which has digits after its sign.
        if (!d) {
            texto_ += '-';
            return;
        }
        // A 32-bit int takes at most eleven characters with its sign, so the buffer holds every
        // value.
        char t[16];
        const auto hecho = std::to_chars(t, t + sizeof t, *d);
        texto_.append(t, static_cast<size_t>(hecho.ptr - t));
    }

    std::string texto_;
    std::vector<std::pair<size_t, size_t>> piezas_;  // where each average's stands in texto_
};

// The same text read again and again (a subject's codes, one for each student): one QString
// shared by every row that holds it, not one made for each.
class TextosRepetidos {
public:
    QString de(const platform::Field& f)
    {
        // The raw bytes are compared before a QString is made; on a hit the returned copy shares
        // the stored text's data.
        const QByteArrayView v = f.bytes();
        for (const auto& [bytes, texto] : vistos_)
            if (bytes == v)
                return texto;
        QString texto = f.toString();
        // The search above is linear, so the list stops growing at 64 texts. New ones after that
        // are still converted and returned, just not shared.
        if (vistos_.size() < 64)
            vistos_.emplace_back(v.toByteArray(), texto);
        return texto;
    }

private:
    std::vector<std::pair<QByteArray, QString>> vistos_;
};

QString marcasRevision(qsizetype n)
{
    // Three give "?, ?, ?". Zero gives an empty text, and `IN ()` is not valid SQL, which is why
    // the review and the save both return early on empty input.
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// The grades' students of the year, as the review takes them: active in a course of the type.
struct AlumnosGrados {
    QString sql;
    Params valores;
};
AlumnosGrados alumnosDeGrados(const EntradaRevision& e)
{
    // The values follow the marks in the text: year, type, then the grades. A query that embeds
    // this as a subquery must put its own earlier values in front, as `Params{anno} + valores`
    // does.
    Params valores{e.anno.toInt(), e.codEns};
    for (const QString& g : e.grados)
        valores << g.toInt();
    return {QStringLiteral("SELECT axc.ci_alu FROM alu_x_cur axc WHERE axc.agno = ? AND axc.activo_alu = 'SI' "
                           "AND axc.cod_ens = ? AND axc.num_gra IN (") +
                marcasRevision(e.grados.size()) + QLatin1Char(')'),
            valores};
}

QString rbdDelColegio(Connection& cn)
{
    // When no school row has a filled `rdb` the result is an empty text, not an error.
    const RecordSet rs = cn.query(
        QStringLiteral("SELECT rdb FROM establecimientos WHERE TRIM(COALESCE(rdb, '')) <> '' LIMIT 1"));
    return rs.isEmpty() ? QString() : rs.field(0).toString().trimmed();
}

// Fifteen significant digits hide binary residue: 85.7 becomes "85,7", and 90 stays "90" without
// decimals.
QString decimalConComa(double valor) { return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A student's RUN as the server compares it in the register (blanks around and the check digit's
// case aside).
QString claveAlumno(const QString& run) { return run.trimmed().toUpper(); }

// The year's attendance of each student `alumnos` selects, his days and days attended summed over
// every record: what a saved situation rests on, as the review and the save compare it.
// `bloquea` reads it under a shared lock, so that no register's save lands before the commit.
struct SumaAsistencia {
    // A student without attendance rows has no entry, and `value()` then yields zero sums, "0|0",
    // in the review and the save alike. 180 days with 171 attended read "180|171".
    qint64 dias = 0, presentes = 0;
    QString texto() const { return QString::number(dias) + QLatin1Char('|') + QString::number(presentes); }
};
QHash<QString, SumaAsistencia> sumasAsistencia(int anno, const QString& alumnos, const Params& valores, Connection& cn,
                                               bool bloquea)
{
    QHash<QString, SumaAsistencia> sumas;
    const RecordSet rs = cn.query(QStringLiteral("SELECT ci_alu, ASI_R, ASI_T FROM asistencia WHERE agno = ? AND ci_alu IN (") +
                                      alumnos + QLatin1Char(')') +
                                      (bloquea ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                                  Params{anno} + valores);
    // Several records of one student add up in the same entry, since `operator[]` starts a missing
    // one at zero.
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        SumaAsistencia& suma = sumas[claveAlumno(rs.at(i, 0).toString())];
        suma.dias += rs.at(i, 1).toLongLong();
        suma.presentes += rs.at(i, 2).toLongLong();
    }
    return sumas;
}

}  // namespace

namespace {

// The criteria with their exceptions and, when asked, their decrees.
std::vector<CriterioGuardado> leeCriterios(Connection& cn, bool conDecretos)
{
    std::vector<CriterioGuardado> criterios;
    QHash<QString, size_t> posicion;
    for (RecordSet rs = cn.query(QStringLiteral("SELECT COD_CRIT, NUM_NOTAS_DEF, NOTA_RAMO_DEF, PROM_FIN, PROM_AUTO, "
                                                "ASIS_CRIT, NIVELES_CRIT, EXC_CRIT FROM criterios ORDER BY COD_CRIT"));
         !rs.eof(); rs.moveNext()) {
        CriterioGuardado c;
        c.codCrit = rs.field(0).toString();
        c.numNotasDef = rs.field(1).toString();
        c.notaRamoDef = rs.field(2).toString();
        c.promFin = rs.field(3).toString();
        c.promAuto = rs.field(4).toString();
        c.asisCrit = rs.field(5).toString();
        c.nivelesCrit = rs.field(6).toString();
        c.excCrit = rs.field(7).toString();
        // The position is recorded before the move below takes the contents of `c`. It is an
        // index, so it stays valid while the vector grows.
        posicion.insert(c.codCrit, criterios.size());
        criterios.push_back(std::move(c));
    }
    // Exceptions naming a criterion that was not read are dropped; the others are appended in
    // COD_EXC order.
    for (RecordSet rs = cn.query(QStringLiteral("SELECT COD_CRIT, NOM_EXC FROM excepciones_crit ORDER BY COD_CRIT, COD_EXC"));
         !rs.eof(); rs.moveNext())
        if (const auto p = posicion.constFind(rs.field(0).toString()); p != posicion.cend())
            criterios[*p].excepciones.push_back(rs.field(1).toString());
    if (!conDecretos)
        return criterios;
    for (RecordSet rs = cn.query(QStringLiteral("SELECT COD_CRIT, COD_DEC FROM decretos_crit ORDER BY COD_CRIT, COD_DEC"));
         !rs.eof(); rs.moveNext())
        if (const auto p = posicion.constFind(rs.field(0).toString()); p != posicion.cend())
            criterios[*p].decretos.push_back(rs.field(1).toString());
    return criterios;
}

std::vector<CodigoDescripcion> leeSituaciones(Connection& cn)
{
    std::vector<CodigoDescripcion> situaciones;
    for (RecordSet rs = cn.query(QStringLiteral("SELECT cod_sit, des_sit, cod_int_sit FROM situaciones_fin ORDER BY cod_sit"));
         !rs.eof(); rs.moveNext())
        situaciones.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString()});
    return situaciones;
}

}  // namespace

std::vector<CriterioGuardado> LeeCriterios(Connection& cn)
{
    return leeCriterios(cn, true);
}

TiposEnsenanza LeeTiposEnsenanza(Connection& cn)
{
    TiposEnsenanza t;
    // Types with the same description appear once, as the first by ord_ens and cod_ens. The three
    // lists grow together, so one index addresses the description, the code and the cod_des of a
    // type.
    QSet<QString> vistas;
    for (RecordSet rs = cn.query(QStringLiteral("SELECT des_ens, cod_ens, cod_des FROM codigos_ensenanza "
                                                "WHERE des_ens IS NOT NULL ORDER BY ord_ens, cod_ens"));
         !rs.eof(); rs.moveNext()) {
        const QString des = rs.field(0).toString();
        if (vistas.contains(des))
            continue;
        vistas.insert(des);
        t.descripciones << des;
        t.codigos << rs.field(1).toString();
        t.codDes << rs.field(2).toString();
    }
    return t;
}

QStringList NivelesEnsenanza(const QString& codEns, Connection& cn)
{
    QStringList niveles;
    for (RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT num_gra FROM subsectores WHERE cod_ens = ? ORDER BY num_gra"),
                                 {codEns});
         !rs.eof(); rs.moveNext())
        niveles << rs.field(0).toString();
    return niveles;
}

QString TablasPromocion::codigoInterno(const QString& interno) const
{
    // The comparison is exact and the first match wins; an internal code without a row gives an
    // empty text.
    for (const CodigoDescripcion& s : situaciones)
        if (s.interno == interno)
            return s.codigo;
    return {};
}

QString TablasPromocion::celdaObservacion(const QString& codigo) const
{
    if (codigo.trimmed().isEmpty())
        return {};
    for (const CodigoDescripcion& o : observaciones)
        if (o.codigo == codigo)
            return o.codigo + QLatin1Char('-') + o.descripcion;
    // A code missing from the table still shows, "7" as "7-", instead of leaving the cell blank.
    return codigo + QLatin1Char('-');
}

QString TablasPromocion::codigoObservacion(const QString& celda) const
{
    // The way back goes by the description after the first dash, which may hold dashes itself; the
    // code in front is not looked at. A description that is not in the table gives an empty code.
    const qsizetype guion = celda.indexOf(QLatin1Char('-'));
    if (celda.trimmed().isEmpty() || guion < 0)
        return {};
    const QString descripcion = celda.mid(guion + 1);
    for (const CodigoDescripcion& o : observaciones)
        if (o.descripcion == descripcion)
            return o.codigo.trimmed();
    return {};
}

TablasPromocion LeeTablasPromocion(Connection& cn)
{
    TablasPromocion t;
    t.situaciones = leeSituaciones(cn);
    for (RecordSet rs = cn.query(QStringLiteral("SELECT cod_obs_fin, des_obs_fin FROM obserbaciones_fin ORDER BY cod_obs_fin"));
         !rs.eof(); rs.moveNext())
        t.observaciones.push_back({rs.field(0).toString(), rs.field(1).toString(), {}});
    return t;
}

QString Revision::mensajePorRevisar() const
{
    // The three-argument `arg` below fills its marks in one pass, so a percent sign in a name is
    // not taken for a mark.
    QStringList nombres;
    for (const FilaRevision& f : filas)
        if (f.porRevisar)
            nombres << QStringLiteral("%1 (RUN %2, curso %3)").arg(f.nombre.trimmed(), f.run, f.curso);
    if (nombres.isEmpty())
        return {};
    return QStringLiteral("Las notas o la asistencia de estos alumnos cambiaron después de grabar su situación final, "
                          "que ningún documento imprime hasta que se grabe de nuevo:\r\n") +
           nombres.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n\r\nRevise su situación y presione \"Grabar\".");
}

QString Revision::mensajeCursosFuera() const
{
    if (cursosFuera.isEmpty())
        return {};
    QString m = QStringLiteral("Los siguiente cursos no se promoveran por no estar validados \r\n\n");
    for (const QString& c : cursosFuera)
        m += c + QStringLiteral("\r\n");
    return m;
}

Revision RevisaPromocion(const EntradaRevision& e, Connection& cn)
{
    Revision r;
    if (e.grados.isEmpty())
        return r;
    const int anno = e.anno.toInt();
    const AlumnosGrados delGrado = alumnosDeGrados(e);

    // The same values serve two queries below, the rows of validated courses and the list of
    // courses left out, so both must keep the order year, type, grades.
    Params valoresCurso{anno, e.codEns};
    for (const QString& g : e.grados)
        valoresCurso << g.toInt();
    const QString gradosIn = QStringLiteral(" IN (") + marcasRevision(e.grados.size()) + QLatin1Char(')');

    // The examination's inputs, each read once for the whole review (the criteria's decrees and
    // the observations' table are not among them).
    TablasPromocion tablas;
    tablas.situaciones = leeSituaciones(cn);
    // If the table has no row for "PA" or "RE" the code is empty, and so is the situation proposed
    // with it, though `resultado` still tells the outcome.
    const QString codPA = tablas.codigoInterno(QStringLiteral("PA"));
    const QString codRE = tablas.codigoInterno(QStringLiteral("RE"));
    // Whether averages are cut depends on the year and on the school's setting. It is decided
    // once, so that all rows of a review are measured alike.
    const bool corta = PromedioSeCorta(anno, LeeAjustesActa(cn).trunca(rbdDelColegio(cn)));

    std::vector<CriterioGuardado> criterios = leeCriterios(cn, false);

    QHash<QString, FinalGuardado> guardados;
    QSet<QString> contradichas;  // saved situations whose grades or attendance changed since
    // The left join keeps enrolments that have no row in `promocion_grabada`; they count as not
    // contradicted.
    for (RecordSet rs = cn.query(QStringLiteral("SELECT m.ci_alu, m.cod_sit, m.cod_obs_fin, m.cod_crit, "
                                                "COALESCE(b.contradicha, 'NO') = 'SI' FROM matriculas m "
                                                "LEFT JOIN promocion_grabada b ON b.ci_alu = m.ci_alu AND b.agno = m.anno_mat "
                                                "WHERE m.anno_mat = ? AND m.activo_alu = 'SI' AND m.ci_alu IN (") +
                                     delGrado.sql + QLatin1Char(')'),
                                 Params{anno} + delGrado.valores);
         !rs.eof(); rs.moveNext())
        if (!guardados.contains(rs.field(0).toString())) {
            // A student with several active enrolments of the year keeps the first row read, and
            // the contradiction mark is taken from that same row.
            guardados.insert(rs.field(0).toString(),
                             {rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString()});
            if (rs.field(4).toInt() != 0)
                contradichas.insert(rs.field(0).toString());
        }

    QSet<QString> excusados;
    for (RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT ci_alu FROM elimina_asistencia_actas WHERE agno = ? "
                                                "AND ci_alu IN (") +
                                     delGrado.sql + QLatin1Char(')'),
                                 Params{anno} + delGrado.valores);
         !rs.eof(); rs.moveNext())
        excusados.insert(rs.field(0).toString());

    struct FilaLeida {
        qint64 id;
        PromedioAlumno p;
        size_t huella;  // its place among the student's
    };
    struct PromediosLeidos {
        std::vector<FilaLeida> filas;
        HuellasAlumno huellas;
    };
    QHash<QString, PromediosLeidos> promedios;
    {
        // The joins can return an average more than once, when a subject or a type has several
        // matching rows. Without this set it would count twice in the student's measures, and his
        // fingerprint would differ from the save's, which reads `promedios` without joins.
        QSet<qint64> vistas;
        TextosRepetidos sectores, asignaturas;
        // The rows come student by student: his list is looked up when the student changes.
        QByteArray alumno;
        // Points into `promedios`, where inserting a key can move the entries. It stays valid
        // because keys are inserted only when the student changes, and it is taken again at that
        // moment.
        PromediosLeidos* delAlumno = nullptr;
        for (RecordSet rs = cn.query(
                 // An exemption is one row by key (student, year, subject): joined, not asked
                 // row by row.
                 QStringLiteral("SELECT pr.id, pr.ci_alu, pr.cod_sec, pr.cod_asi, pr.nf, pr.pg, pr.num_gra, ce.cod_des, "
                                "s.Nom_Asi, ex.run_alu IS NOT NULL AS eximido, pr.cod_ens, pr.letra_curso "
                                "FROM promedios pr "
                                "LEFT JOIN subsectores s ON s.cod_ens = pr.cod_ens AND s.num_gra = pr.num_gra "
                                "AND s.cod_sec = pr.cod_sec AND s.cod_asi = pr.cod_asi "
                                "LEFT JOIN codigos_ensenanza ce ON ce.cod_ens = pr.cod_ens "
                                "LEFT JOIN acta_alumexi ex ON ex.run_alu = pr.ci_alu AND ex.agno = pr.agno "
                                "AND ex.cod_asi = pr.cod_asi "
                                "WHERE pr.agno = ? AND pr.tipo_eva = 0 AND pr.ci_alu IN (") +
                     delGrado.sql + QStringLiteral(") ORDER BY pr.ci_alu, s.ord_asi, pr.id"),
                 Params{anno} + delGrado.valores);
             !rs.eof(); rs.moveNext()) {
            // `vistas` is empty only at the first row, so this runs once; the row count is an
            // upper bound for the distinct ids.
            if (vistas.isEmpty())
                vistas.reserve(rs.recordCount());
            const qint64 id = rs.field(0).toLongLong();
            if (vistas.contains(id))
                continue;
            vistas.insert(id);
            PromedioAlumno p{sectores.de(rs.field(2)), asignaturas.de(rs.field(3)), decimasPromocion(rs.field(4)),
                             decimasPromocion(rs.field(5)), rs.field(9).toInt() != 0, std::nullopt};
            // Only an average below 4,0 is looked for among the exceptions.
            if (p.pg && *p.pg < academic::kNotaAprobacion && !rs.field(8).isNull() && !rs.field(7).isNull())
                p.etiqueta = EtiquetaSubsector(rs.field(6).toString(), rs.field(7).toString(), rs.field(8).toString()).mid(1);
            if (!delAlumno || rs.field(1).bytes() != alumno) {
                // The raw bytes of the last RUN decide whether the student changed, which spares a
                // QString and a hash lookup on every other row.
                alumno = rs.field(1).bytes().toByteArray();
                delAlumno = &promedios[rs.field(1).toString()];
            }
            // The columns are cod_ens, num_gra, letra_curso, cod_sec and cod_asi, the order the
            // save uses as well. The call must come before the next line, which moves `p` away.
            const size_t huella = delAlumno->huellas.agrega(rs, {10, 6, 11, 2, 3}, p.nf, p.pg);
            delAlumno->filas.push_back({id, std::move(p), huella});
        }
    }

    // Every student's attendance in one read, and its sums over the year, which the save compares.
    const QHash<QString, double> asistencias =
        data::PorcentajesAsistencia(e.codEns, e.grados, anno, delGrado.sql, delGrado.valores, cn);
    // Read without a lock, since the save reads the sums again under one and compares them with
    // the texts stored in the rows.
    const QHash<QString, SumaAsistencia> sumas = sumasAsistencia(anno, delGrado.sql, delGrado.valores, cn, false);

    // Both lists are gathered while the rows are built and are written after the last read, in one
    // transaction.
    std::vector<qint64> borrar;
    QStringList repruebanNota;
    // Criteria are chosen, sorted and converted once for each grade: courses 5A and 5B share what
    // was prepared for the first student of grade 5.
    QHash<QString, std::vector<CriterioExamen>> criteriosDelGrado;
    // Only validated courses yield rows. Averages were read for all the grades' students, so those
    // of other courses are simply not looked up, and their zero averages are not deleted either.
    for (RecordSet rs = cn.query(
             QStringLiteral("SELECT axc.ci_alu, axc.cod_ens, axc.num_gra, axc.let_cur, p.ape_pat_alu, p.ape_mat_alu, "
                            "p.nom_alu FROM alu_x_cur axc "
                            "JOIN cursos c ON c.cod_ens = axc.cod_ens AND c.num_gra = axc.num_gra "
                            "AND c.let_cur = axc.let_cur AND c.agno = axc.agno "
                            "JOIN postulantes p ON p.ci_alu = axc.ci_alu "
                            "WHERE axc.agno = ? AND axc.activo_alu = 'SI' AND axc.cod_ens = ? AND axc.num_gra") +
                 gradosIn +
                 QStringLiteral(" AND c.valida = 'SI' "
                                "ORDER BY axc.cod_ens, axc.num_gra, axc.let_cur, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu"),
             valoresCurso);
         !rs.eof(); rs.moveNext()) {
        FilaRevision f;
        f.run = rs.field(0).toString();
        f.codEns = rs.field(1).toString();
        f.numGra = rs.field(2).toString();
        f.letCur = rs.field(3).toString();
        f.curso = f.numGra + f.letCur + QLatin1Char('-') + e.codDes;
        f.nombre = rs.field(4).toString() + QLatin1Char(' ') + rs.field(5).toString() + QLatin1Char(' ') +
                   rs.field(6).toString();
        // A student without an active enrolment of the year gets empty saved values here, and the
        // save later skips or refuses him.
        f.guardado = guardados.value(f.run);
        f.asistencia = sumas.value(claveAlumno(f.run)).texto();
        // A mark without a saved situation is ignored, as there is nothing to save again.
        f.porRevisar = contradichas.contains(f.run) && !f.guardado.codSit.isEmpty();

        // A student with no attendance figure is examined with 100 %. The figures are keyed by RUN
        // and grade together.
        const double asistencia = AsistenciaPromocion(asistencias.value(data::ClaveAsistencia(f.run, f.numGra), 100.0),
                                                      excusados.contains(f.run));
        // Zero averages go, except an exempted subject's and religion's and orientation's.
        std::vector<PromedioAlumno> filas;
        // Places of the averages that stay. The zero ones left out are deleted at the end of the
        // review, so a fingerprint that counted them would not match what the save reads.
        std::vector<size_t> quedan;
        // Bound by reference when a student has no averages, so the loop and the fingerprint run
        // unchanged and the latter comes out empty.
        static const PromediosLeidos kSinPromedios;
        const auto delAlumno = promedios.constFind(f.run);
        const PromediosLeidos& leidos = delAlumno == promedios.cend() ? kSinPromedios : *delAlumno;
        for (const FilaLeida& l : leidos.filas) {
            // A NULL average is not a zero: it stays among the student's averages and in his
            // fingerprint.
            if (l.p.pg && *l.p.pg == 0 && !l.p.eximido && !SubsectorExcluido(l.p.codSec, l.p.codAsi)) {
                borrar.push_back(l.id);
                continue;
            }
            filas.push_back(l.p);
            quedan.push_back(l.huella);
        }
        f.promedios = leidos.huellas.huella(&quedan);
        const MedidasAlumno m = MedidasDePromedios(filas, asistencia, corta);
        f.deficientes = m.reprobadas;

        auto grado = criteriosDelGrado.find(f.numGra);
        if (grado == criteriosDelGrado.end()) {
            std::vector<CriterioGuardado> aplican;
            for (const CriterioGuardado& c : criterios)
                if (CriterioSelecciona(c.nivelesCrit, e.codEns, f.numGra))
                    aplican.push_back(c);
            // Sorted before the conversion, because the examination receives the criteria in this
            // order.
            OrdenaCriterios(aplican);
            std::vector<CriterioExamen> examen;
            for (const CriterioGuardado& c : aplican)
                examen.push_back(CriterioParaExamen(c));
            grado = criteriosDelGrado.insert(f.numGra, std::move(examen));
        }
        // When no criterion selects the grade the student is not examined and `situacion` stays
        // empty.
        if (!grado->empty()) {
            f.conCriterios = true;
            const ExamenAlumno ex = ExaminaAlumno(m, *grado);
            f.resultado = ex.resultado;
            f.repruebaNota = ex.repruebaNota;
            // An outcome other than these two proposes no situation, and the criterion's code is
            // taken over for a promoted student alone.
            if (ex.resultado == ResultadoPromocion::Promovido) {
                f.situacion = codPA;
                f.criterio = ex.codCrit;
            } else if (ex.resultado == ResultadoPromocion::Reprobado) {
                f.situacion = codRE;
            }
            if (ex.repruebaNota)
                repruebanNota << f.run;
        }
        r.filas.push_back(std::move(f));
    }

    // Courses kept out of the rows above, listed as "5 A" and the type's cod_des for
    // `mensajeCursosFuera`.
    for (RecordSet rs = cn.query(QStringLiteral("SELECT c.num_gra, c.let_cur, ce.cod_des FROM cursos c "
                                                "LEFT JOIN codigos_ensenanza ce ON ce.cod_ens = c.cod_ens "
                                                "WHERE c.agno = ? AND c.cod_ens = ? AND c.num_gra") +
                                     gradosIn +
                                     QStringLiteral(" AND c.valida = 'NO' ORDER BY c.cod_ens, c.num_gra, c.let_cur"),
                                 valoresCurso);
         !rs.eof(); rs.moveNext())
        r.cursosFuera << rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString() + QLatin1Char(' ') +
                             rs.field(2).toString();

    // A review with nothing to tidy opens no transaction. The body uses only lists finished before
    // it, so repeating it on a retry does the same work.
    if (!borrar.empty() || !repruebanNota.isEmpty())
        platform::retryTransaction(cn, [&] {
            platform::Transaction tx(cn);
            data::BorraPromediosCeroPorId(borrar, cn);
            data::MarcaRepruebaNota(repruebanNota, anno, cn);
            tx.commit();
        });
    return r;
}

FigurasAlumno LeeFigurasAlumno(const QString& run, const QString& codEns, const QString& numGra, const QString& letCur,
                               const QString& anno, Connection& cn)
{
    FigurasAlumno f;
    f.asistencia = decimalConComa(data::PorcentajeAsistencia(run, codEns, numGra, letCur, anno, cn));
    // Working in tenths keeps the sum exact: 6.5, 5.8 and 6.1 add up to 184 with `cuenta` 3.
    long long suma = 0, cuenta = 0;
    for (RecordSet rs = cn.query(QStringLiteral("SELECT cod_sec, cod_asi, pg FROM promedios WHERE ci_alu = ? AND pg > 0"),
                                 {run});
         !rs.eof(); rs.moveNext()) {
        if (SubsectorExcluido(rs.field(0).toString(), rs.field(1).toString()))
            continue;
        // A value such as 0.04 would pass `pg > 0` in SQL but reads as 0 tenths; the second test
        // keeps it from raising the count.
        if (const auto pg = decimasPromocion(rs.field(2)); pg && *pg > 0) {
            suma += *pg;
            ++cuenta;
        }
    }
    // Halves are rounded up here; the school's cutting setting, which the review applies, is not
    // consulted.
    const int promedio = academic::PromedioActa(suma, cuenta, academic::RedondeoActa::MitadArriba);
    // With no average counted the text is "0"; otherwise a zero is appended to the text of the
    // tenths.
    f.promedio = promedio > 0 ? TextoPromFin(promedio) + QLatin1Char('0') : QStringLiteral("0");
    return f;
}

QStringList SubsectoresDeficientes(const QString& run, const QString& codEns, const QString& numGra, Connection& cn)
{
    // A NULL grade does not satisfy `pg < 4` in SQL and is not listed, and the inner join leaves
    // out averages without a matching subject row.
    QStringList lista;
    for (RecordSet rs = cn.query(
             QStringLiteral("SELECT pr.pg, s.Nom_Asi, pr.cod_sec, pr.cod_asi, EXISTS (SELECT 1 FROM acta_alumexi ex "
                            "WHERE ex.run_alu = pr.ci_alu AND ex.agno = pr.agno AND ex.cod_asi = pr.cod_asi) "
                            "FROM promedios pr JOIN subsectores s ON s.cod_ens = pr.cod_ens AND s.num_gra = pr.num_gra "
                            "AND s.cod_sec = pr.cod_sec AND s.cod_asi = pr.cod_asi "
                            "WHERE pr.ci_alu = ? AND pr.cod_ens = ? AND pr.num_gra = ? AND pr.pg < 4 ORDER BY s.ord_asi"),
             {run, codEns, numGra.toInt()});
         !rs.eof(); rs.moveNext()) {
        // Exempted subjects and those named by `SubsectorExcluido` are dropped whatever their
        // grade.
        if (rs.field(4).toInt() != 0 || SubsectorExcluido(rs.field(2).toString(), rs.field(3).toString()))
            continue;
        const auto pg = decimasPromocion(rs.field(0));
        lista << (pg ? TextoPromFin(*pg) : QString()) + QLatin1Char('-') + rs.field(1).toString();
    }
    return lista;
}

namespace {

// The students of a save written alike: the same changes of their enrolment, or the same situation
// of their final record, in the order they came.
struct GrupoFinal {
    // Decides who belongs together: the joined changes in one use, the situation code itself in
    // the other, where it is also the value written.
    QString clave;
    // Taken from the first student, his `ciAlu` included; the whole group is known by `ruts`
    // alone.
    data::FinalMatricula valores;
    QStringList ruts;
    size_t primero = 0;  // the first one's place in the save
};

void grupo(std::vector<GrupoFinal>& grupos, const QString& clave, const data::FinalMatricula& valores, size_t en)
{
    // A linear search, which suits a save with few different combinations. Groups keep the order
    // of first appearance, so `primero` rises from one group to the next.
    auto g = std::find_if(grupos.begin(), grupos.end(), [&](const GrupoFinal& x) { return x.clave == clave; });
    if (g == grupos.end())
        g = grupos.insert(grupos.end(), GrupoFinal{clave, valores, {}, en});
    g->ruts << valores.ciAlu;
}

}  // namespace

namespace {

// A level as the situation's wording names it: "3º EB".
QString textoNivel(const QString& codEns, int numGra)
{
    return QStringLiteral("%1º %2").arg(numGra).arg(common::AbreviaturaEnsenanza(codEns));
}

// The next year's enrolment a saved situation contradicts: a repeater ("R") enrolled in another
// level, a promoted student ("P") enrolled in the level he leaves, or in another than the one he
// goes on to. Empty when it agrees.
QString proximaContradicha(const QString& codSit, const NivelSiguiente& actual, const NivelSiguiente& proxima)
{
    // The level counts as the same only when type and grade both agree. The texts returned keep
    // their "%1", which the caller fills with the level the student is leaving.
    const bool mismo = proxima.codEns == actual.codEns && proxima.numGra == actual.numGra;
    if (codSit == QLatin1String("R") && !mismo)
        return QStringLiteral("REPROBADO en %1");
    // A repeater enrolled in his own level ends here without a complaint, like any situation other
    // than "R" and "P".
    if (codSit != QLatin1String("P"))
        return {};
    if (mismo)
        return QStringLiteral("PROMOVIDO de %1");
    // Without a known next level there is nothing to contradict. If the level to follow is grade 4
    // and the enrolment is in grade 5 of the same type, it is reported.
    const std::optional<NivelSiguiente> sigue = NivelSiguienteGeneral(actual.codEns, actual.numGra);
    if (sigue && (sigue->codEns != proxima.codEns || sigue->numGra != proxima.numGra))
        return QStringLiteral("PROMOVIDO de %1");
    return {};
}

}  // namespace

// Saves all rows or none. One transaction locks and reads the stored data again, checks every row
// against what the review read, then writes the students in groups and records what each situation
// rests on. A refusal or a database error comes back as `mensaje`; `avisoProximo` is a warning
// that accompanies a completed save.
ResultadoGrabacion GrabaPromocion(const std::vector<FilaGrabar>& filas, int anno, Connection& cn)
{
    // Nothing to save counts as a success with zero written. The check also keeps `filas.size() -
    // 1` in the error handler from wrapping around.
    if (filas.empty())
        return {true, 0, {}, {}};
    Params ruts;
    for (const FilaGrabar& f : filas)
        ruts << f.run;
    // Declared outside the `try`, so that the handler can tell which student was being worked on.
    size_t enCurso = 0;
    try {
        return platform::retryTransaction(cn, [&] {
            // Results, maps and groups are created inside the body and `enCurso` is reset, so a
            // repeated attempt starts afresh and adds nothing to an earlier one.
            ResultadoGrabacion r;
            enCurso = 0;
            platform::Transaction tx(cn);
            // The averages first, as the review's tidying locks them, then the enrolments.
            QHash<QString, HuellasAlumno> promediosActuales;
            QHash<QString, std::vector<data::PromedioBase>> bases;  // what each situation will rest on
            QByteArray alumno;
            HuellasAlumno* delAlumno = nullptr;
            // `FOR UPDATE` holds these averages until the transaction ends, so another workstation
            // cannot change them between the comparison and the write.
            for (RecordSet rs = cn.query(QStringLiteral("SELECT ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, "
                                                        "nf, pg FROM promedios WHERE agno = ? AND tipo_eva = 0 "
                                                        "AND ci_alu IN (") +
                                             marcasRevision(ruts.size()) + QStringLiteral(") ORDER BY id FOR UPDATE"),
                                         Params{anno} + ruts);
                 !rs.eof(); rs.moveNext()) {
                // A student's averages mostly follow one another by key: his list is looked up
                // when the student changes.
                if (!delAlumno || rs.field(0).bytes() != alumno) {
                    alumno = rs.field(0).bytes().toByteArray();
                    delAlumno = &promediosActuales[rs.field(0).toString()];
                }
                // Columns 1 to 5 match the field order of the review's fingerprint. If one list
                // changes without the other, unchanged averages look changed and the save is
                // refused.
                delAlumno->agrega(rs, {1, 2, 3, 4, 5}, decimasPromocion(rs.field(6)), decimasPromocion(rs.field(7)));
                // Keyed by the RUN as `claveAlumno` gives it, unlike `promediosActuales`, so the
                // lookup further down has to go through the same function.
                bases[claveAlumno(rs.field(0).toString())].push_back(
                    {rs.field(1).toString(), rs.field(2).toInt(), rs.field(4).toString(), rs.field(5).toInt(),
                     rs.field(6).toString(), rs.field(7).toString(), rs.field(6).isNull(), rs.field(7).isNull()});
            }
            // This year's enrolments and the next year's, whose level the situations must agree with.
            QHash<QString, FinalGuardado> actuales;
            QHash<QString, NivelSiguiente> niveles, proximas;
            std::vector<GrupoFinal> porCambio, porSituacion;
            // For 2024 this locks the active enrolments of 2024 and 2025 together. The later
            // year's rows serve the warning built after the commit.
            for (RecordSet rs = cn.query(QStringLiteral("SELECT ci_alu, anno_mat, cod_sit, cod_obs_fin, cod_crit, cod_ens, "
                                                        "num_gra FROM matriculas WHERE anno_mat IN (?, ?) "
                                                        "AND activo_alu = 'SI' AND ci_alu IN (") +
                                             marcasRevision(ruts.size()) +
                                             QStringLiteral(") ORDER BY ci_alu, anno_mat FOR UPDATE"),
                                         Params{anno, anno + 1} + ruts);
                 !rs.eof(); rs.moveNext()) {
                const QString run = rs.field(0).toString();
                const NivelSiguiente nivel{rs.field(5).toString(), rs.field(6).toInt()};
                // The first active row of each year counts for a student; further ones are
                // ignored.
                if (rs.field(1).toInt() != anno) {
                    if (!proximas.contains(run))
                        proximas.insert(run, nivel);
                } else if (!actuales.contains(run)) {
                    actuales.insert(run, {rs.field(2).toString(), rs.field(3).toString(), rs.field(4).toString()});
                    niveles.insert(run, nivel);
                }
            }
            const QHash<QString, SumaAsistencia> sumas = sumasAsistencia(anno, marcasRevision(ruts.size()), ruts, cn, true);
            std::vector<data::BasePromocion> guardados;
            // The shared counter is itself the loop variable, so a database error raised while
            // checking names the right student.
            for (; enCurso < filas.size(); ++enCurso) {
                const FilaGrabar& f = filas[enCurso];
                // What the review read and another workstation changed since refuses the save whole.
                const auto rechaza = [&](const QString& que, const QString& porque) {
                    // Fills the message without setting `grabado`. Its result must be returned at
                    // once, which leaves the transaction uncommitted. `porque` is appended after
                    // `arg`, so its text is not searched for marks.
                    r.mensaje = que.arg(f.nombre.trimmed(), f.run, f.curso) + porque +
                                QStringLiteral("\r\rNo se grabó ningún alumno: revise la promoción otra vez.");
                    return r;
                };
                const auto actual = actuales.constFind(f.run);
                if (actual == actuales.cend()) {
                    // The review lists active class places only: a withdrawn enrolment of the year
                    // was withdrawn since, and his row is the picture of a student no longer here.
                    if (data::MatriculaRetiradaEnAnno(f.run, anno, cn))
                        return rechaza(QStringLiteral("El alumno %1 (RUN %2, curso %3) fue retirado en otro puesto "
                                                      "después de revisar la promoción."),
                                       {});
                    continue;  // no enrolment of the year: nothing to write
                }
                // The stored values are compared with those the review read, not with those about
                // to be written, so a row the user edited still passes.
                if (!(*actual == f.leido))
                    return rechaza(QStringLiteral("La situación final del alumno %1 (RUN %2, curso %3) fue modificada en "
                                                  "otro puesto después de revisar la promoción."),
                                   {});
                const auto promediosAlumno = promediosActuales.constFind(f.run);
                // A student without averages has no entry and counts as an empty fingerprint,
                // equal to the one the review made for him. A zero average entered since the
                // review is a difference too.
                if ((promediosAlumno == promediosActuales.cend() ? QString() : promediosAlumno->huella()) != f.promedios)
                    return rechaza(QStringLiteral("Los promedios del alumno %1 (RUN %2, curso %3) cambiaron en otro puesto "
                                                  "después de revisar la promoción: "),
                                   QStringLiteral("su situación se decidió con notas que ya no son las guardadas."));
                const SumaAsistencia suma = sumas.value(claveAlumno(f.run));
                if (suma.texto() != f.asistencia)
                    return rechaza(QStringLiteral("La asistencia del alumno %1 (RUN %2, curso %3) cambió en otro puesto "
                                                  "después de revisar la promoción: "),
                                   QStringLiteral("su situación se decidió con días que ya no son los guardados."));
                // Reached once all the checks have passed, and for rows without changes as well,
                // so their recorded bases follow the grades and attendance just read.
                guardados.push_back({f.run, f.codSit, data::HuellaNotasPromocion(bases.value(claveAlumno(f.run))),
                                     suma.dias, suma.presentes});
                // An unset field means unchanged. Saved "P", "" and "3" against "R", "" and "" set
                // `codSit` to "R" and `codCrit` to an empty text, and leave `codObsFin` unset.
                data::FinalMatricula m{f.run, std::nullopt, std::nullopt, std::nullopt};
                if (f.codSit != f.leido.codSit)
                    m.codSit = f.codSit;
                if (f.codObsFin != f.leido.codObsFin)
                    m.codObsFin = f.codObsFin;
                if (f.codCrit != f.leido.codCrit)
                    m.codCrit = f.codCrit;
                if (m.codSit || m.codObsFin || m.codCrit) {
                    // The character 1 marks an unchanged field and the character 2 separates the
                    // fields, so leaving a field alone and emptying it give different keys.
                    // Merging the two would apply the first student's changes to others.
                    grupo(porCambio, QStringList{m.codSit.value_or(QStringLiteral("\x01")),
                                                 m.codObsFin.value_or(QStringLiteral("\x01")),
                                                 m.codCrit.value_or(QStringLiteral("\x01"))}
                                         .join(QLatin1Char('\x02')),
                          m, enCurso);
                    // Counts students whose enrolment changes; those saved as they were are not
                    // included.
                    ++r.escritos;
                }
                // Students without changes join as well, so the final records receive the
                // situation of each one accepted. Members may differ in `valores`, but the write
                // below uses `clave` and `ruts` alone.
                grupo(porSituacion, f.codSit, m, enCurso);
            }
            // The students given the same values are written by one statement; a failure names the
            // first of them.
            for (const GrupoFinal& g : porCambio) {
                // Points back to the group's first student, since the checking loop has left
                // `enCurso` at `filas.size()`.
                enCurso = g.primero;
                data::GuardaFinalMatriculas(g.valores, g.ruts, anno, cn);
            }
            // An empty situation forms a group too and is written like the others.
            for (const GrupoFinal& g : porSituacion) {
                enCurso = g.primero;
                data::ActualizaSitFinActas(g.ruts, anno, g.clave, cn);
            }
            // Reviewed and saved: each situation rests on what the review read, which is what is
            // stored now.
            enCurso = 0;
            data::RegistraBasesPromocion(guardados, anno, cn);
            tx.commit();
            // Set after the commit, so a commit that throws goes to the handler with nothing
            // reported as saved.
            r.grabado = true;

            // The save is already complete here; an enrolment that disagrees adds a warning and
            // undoes nothing.
            QStringList contradichas;
            for (const FilaGrabar& f : filas) {
                // Students with no enrolment in the next year, and those skipped for having none
                // in this one, have nothing to compare.
                const auto proxima = proximas.constFind(f.run);
                if (proxima == proximas.cend() || !niveles.contains(f.run))
                    continue;
                const NivelSiguiente nivel = niveles.value(f.run);
                const QString como = proximaContradicha(f.codSit, nivel, *proxima);
                // `como` has its own "%1" filled with the current level before it goes into the
                // sentence as plain text.
                if (!como.isEmpty())
                    contradichas << QStringLiteral("%1 (RUN %2), %3, está matriculado en %4 para %5")
                                        .arg(f.nombre.trimmed(), f.run, como.arg(textoNivel(nivel.codEns, nivel.numGra)),
                                             textoNivel(proxima->codEns, proxima->numGra))
                                        .arg(anno + 1);
            }
            if (!contradichas.isEmpty())
                r.avisoProximo = QStringLiteral("La promoción se grabó. Las matrículas de %1 de estos alumnos no "
                                                "corresponden a la situación final grabada:\r\n")
                                     .arg(anno + 1) +
                                 contradichas.join(QStringLiteral("\r\n")) +
                                 QStringLiteral("\r\n\r\nCorríjalas en la matrícula del próximo año.");
            return r;
        });
    } catch (const platform::DbError& e) {
        // The clamp covers the value `filas.size()` that the checking loop leaves behind. Errors
        // in the opening reads, in recording the bases or in the commit name the first student,
        // because `enCurso` is 0 then.
        const size_t i = std::min(enCurso, filas.size() - 1);
        const FilaGrabar& f = filas[i];
        // A new result, so the count of changes gathered by the failed attempt is not reported.
        ResultadoGrabacion r;
        r.mensaje = QStringLiteral("Error %1 %2\r\ren alumno %3/%4\r\rNombre : %5\rRUN : %6\rCurso : %7\r\r"
                                   "No se grabó ningún alumno.")
                        .arg(QString::number(e.nativeCode()), e.message(), QString::number(i + 1),
                             QString::number(filas.size()), f.nombre, f.run, f.curso);
        return r;
    }
}

}  // namespace kalmeo::students
