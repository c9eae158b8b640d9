/*
 * Holds the keyboard rules of a grid where many admission scores are typed, and the queries that
 * fill and save it. Llenagrillapos loads the rows, the key functions and ConfirmaNota work out new
 * cell contents, NotaDeCelda turns a cell back into a number, and Grabasituacion stores the row if
 * it still holds the loaded values. Scores are integers in tenths: 45 is typed as "45" and shown
 * as "4,5" once confirmed. The cell functions keep no state, so the caller must apply what they
 * return.
 */
#include "students/admissions/resultados_masivos.h"

#include "common/lookups.h"
#include "data/postulantes.h"

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;

namespace {

// This is 4,0 in tenths. It drives the colour, the proposed letter and the questions, whose texts
// spell out 4,0 and must change along with it.
constexpr int kAprobacionMasiva = 40;

ColorNota colorDeNota(int nota)
{
    return nota < kAprobacionMasiva ? ColorNota::Rojo : ColorNota::Azul;
}

// Compares code units, so only the plain digits in the range pass; QChar's own digit test would
// also accept digits of other scripts.
bool digitoEntre(QChar c, char desde, char hasta)
{
    return c.unicode() >= static_cast<ushort>(desde) && c.unicode() <= static_cast<ushort>(hasta);
}

}  // namespace

// A missing score leaves the cell at its defaults. 45 shows as "4,5" in blue and 39 as "3,9" in
// red. A stored 5 shows as "5", which NotaDeCelda reads as a score to keep, so saving the row does
// not alter it.
CeldaNota MuestraNota(std::optional<int> guardada)
{
    CeldaNota c;
    if (!guardada)
        return c;
    const QString s = QString::number(*guardada);
    c.color = colorDeNota(*guardada);
    if (s.size() == 1)
        c.texto = s;
    else if (s.size() == 2)
        c.texto = s.left(1) + QLatin1Char(',') + s.mid(1, 1);
    else {
        // "1,0" would be stored back as 10: a 100-point score is shown and left alone.
        c.texto = s;
        c.bloqueada = true;
    }
    return c;
}

// Returns the cell's new text, or nothing when the key is to be ignored. The accepted keys can
// only build scores from 10 to 70: the first digit is 1 to 7, and after a 7 only 0 may follow. "4"
// then "5" gives "45", which takes no more digits until it is confirmed.
std::optional<QString> TeclaNota(const QString& celda, QChar tecla)
{
    if (celda.isEmpty())
        return digitoEntre(tecla, '1', '7') ? std::optional<QString>(QString(tecla)) : std::nullopt;
    if (celda.size() == 1) {
        if (celda == QLatin1String("7"))
            return tecla == QLatin1Char('0') ? std::optional<QString>(QStringLiteral("70")) : std::nullopt;
        if (digitoEntre(celda.at(0), '1', '6') && digitoEntre(tecla, '0', '9'))
            return celda + tecla;
        return std::nullopt;
    }
    // Three characters are a confirmed score such as "4,5", and a new digit starts it over. "100"
    // has the same length, so the caller must respect bloqueada before passing keys on.
    if (celda.size() == 3 && digitoEntre(tecla, '1', '7'))
        return QString(tecla);
    return std::nullopt;
}

// An empty result means nothing changes, either because the key is not an erasing one or because
// the cell is already empty. Erasing the situation also takes the score and the colour with it.
std::optional<CeldasFila> TeclaBorrado(const CeldasFila& fila, bool enSituacion, int tecla)
{
    if (tecla != Qt::Key_Delete && tecla != Qt::Key_Backspace)
        return std::nullopt;
    CeldasFila r = fila;
    if (enSituacion) {
        if (fila.situacion.isEmpty())
            return std::nullopt;
        r.situacion.clear();
        r.nota.clear();
        r.color = ColorNota::Ninguno;
        return r;
    }
    if (fila.nota.isEmpty())
        return std::nullopt;
    // Delete empties the score while Backspace goes back one step. On "4,5" the comma goes with
    // the decimal, leaving "4", which TeclaNota can extend; removing one character would leave
    // "4,", to which it accepts no digit.
    if (tecla == Qt::Key_Delete)
        r.nota.clear();
    else if (fila.nota.size() == 3 && fila.nota.at(1) == QLatin1Char(','))
        r.nota = fila.nota.left(1);
    else
        r.nota.chop(1);
    // The letter was given for the score as it stood, so it cannot outlive a change to it.
    r.situacion.clear();
    return r;
}

// Letters work in either case. With no score only "F" is taken; with a score only "A", "R" and "P"
// are. Any other key leaves letra as it was created. When pregunta is set, the letter should be
// applied only after the user agrees.
TeclaSituacionResultado TeclaSituacion(const QString& celdaNota, QChar tecla)
{
    TeclaSituacionResultado r;
    const QString letra(tecla.toUpper());
    if (celdaNota.isEmpty()) {
        if (letra == QLatin1String("F"))
            r.letra = letra;
        return r;
    }
    // "4,5" is 45: the first and third characters.
    const int nota = (celdaNota.mid(0, 1) + celdaNota.mid(2, 1)).toInt();
    // "4,0" reads as 40, so "A" goes through and "R" asks; "3,9" reads as 39 and the two swap. "P"
    // never asks.
    if (letra == QLatin1String("A")) {
        r.letra = letra;
        if (nota < kAprobacionMasiva)
            r.pregunta = platform::MessageRequest{
                QStringLiteral("El resultado de la evaluación es menor a 4,0.\n¿Desea aceptar a alumno?"), {},
                Icon::Question, platform::Buttons::YesNo};
    } else if (letra == QLatin1String("R")) {
        r.letra = letra;
        if (nota >= kAprobacionMasiva)
            r.pregunta = platform::MessageRequest{
                QStringLiteral("El resultado de la evaluación es mayor a 4,0.\n¿Desea reprobar al alumno?"), {},
                Icon::Question, platform::Buttons::YesNo};
    } else if (letra == QLatin1String("P")) {
        r.letra = letra;
    }
    return r;
}

// Turns typed digits into the final "d,d" form and proposes the letter and colour that replace the
// row's previous ones. Longer text is already confirmed or locked, so it returns nothing, as does
// text that is not a number.
std::optional<CeldasFila> ConfirmaNota(const QString& celda)
{
    if (celda.isEmpty() || celda.size() > 2)
        return std::nullopt;
    // A lone digit counts as a whole score: "5" becomes "50", then "5,0" with "A" in blue. "39"
    // becomes "3,9" with "R" in red.
    const QString dos = celda.size() == 1 ? celda + QLatin1Char('0') : celda;
    bool ok = false;
    const int nota = dos.toInt(&ok);
    if (!ok)
        return std::nullopt;
    const bool aceptado = nota >= kAprobacionMasiva && nota <= 70;
    return CeldasFila{dos.left(1) + QLatin1Char(',') + dos.mid(1, 1), aceptado ? QStringLiteral("A") : QStringLiteral("R"),
                      aceptado ? ColorNota::Azul : ColorNota::Rojo};
}

// Only leaving column 7 confirms, and only towards columns 6 to 8 of a row from 1 on. Going from
// row 3, column 7 to row 4, column 7 confirms; going to row 4, column 5 does not.
bool ConfirmaAlSalir(bool edicion, int filaUltima, int columnaUltima, int filaNueva, int columnaNueva)
{
    return edicion && filaUltima >= 1 && columnaUltima == 7 && filaNueva >= 1 && columnaNueva >= 6 && columnaNueva <= 8;
}

// Separates three cases for Grabasituacion: an empty cell sets neither field, a readable score
// such as "4,5" or "45" gives 45, and anything else sets conserva so that the loaded score is
// written back.
NotaParaGrabar NotaDeCelda(const QString& celda)
{
    NotaParaGrabar n;
    const QString t = celda.trimmed();
    if (t.isEmpty())
        return n;
    // A single digit is an unfinished score, so "4" must not be stored as 4.
    if (t.size() == 1) {
        n.conserva = true;
        return n;
    }
    QString digitos = t;
    digitos.remove(QLatin1Char(','));
    bool ok = false;
    const int v = digitos.toInt(&ok);
    if (ok)
        n.nota = v;
    else
        n.conserva = true;
    return n;
}

std::vector<FilaMasivo> Llenagrillapos(const CriteriosMasivo& c, Connection& cn)
{
    QString condicion;
    // Each condition is fixed text, never user input. A new filter needs a case here, or the query
    // would end in an AND with nothing after it. SinSituacion does not look at enrolment, so
    // enrolled applicants without a situation are listed too.
    switch (c.filtro) {
    case FiltroSituacion::Aceptados: condicion = QStringLiteral("UPPER(q.viii_sit_fin_alu) = 'A' AND p.matriculado_alu <> 1"); break;
    case FiltroSituacion::Reprobados: condicion = QStringLiteral("UPPER(q.viii_sit_fin_alu) = 'R' AND p.matriculado_alu <> 1"); break;
    case FiltroSituacion::Pendientes: condicion = QStringLiteral("UPPER(q.viii_sit_fin_alu) = 'P' AND p.matriculado_alu <> 1"); break;
    case FiltroSituacion::Ausentes: condicion = QStringLiteral("UPPER(q.viii_sit_fin_alu) = 'F' AND p.matriculado_alu <> 1"); break;
    case FiltroSituacion::Inscritos: condicion = QStringLiteral("p.matriculado_alu <> 1"); break;
    case FiltroSituacion::SinSituacion: condicion = QStringLiteral("q.viii_sit_fin_alu IS NULL"); break;
    case FiltroSituacion::Matriculados: condicion = QStringLiteral("p.matriculado_alu = 1"); break;
    }
    // The values are bound by position: teaching code, one per level, shift, year. This order must
    // follow the placeholders in the query.
    platform::Params valores{c.codEns};
    QStringList marcas;
    for (const QString& n : c.niveles) {
        marcas << QStringLiteral("?");
        valores << n.toInt();
    }
    valores << c.codJor << c.anno;
    // The evaluation date either leads the order or only breaks ties between equal names.
    const QString orden = c.porFechaEvaluacion
                              ? QStringLiteral("q.vii_hor_eval, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu")
                              : QStringLiteral("p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, q.vii_hor_eval");
    // With no levels chosen the list becomes IN (NULL), which matches no row; an empty IN () would
    // be a syntax error.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT q.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.num_gra, DATE(q.vii_hor_eval), "
                       "q.fec_pos, q.viii_res_eval, q.viii_sit_fin_alu FROM postulaciones q "
                       "JOIN postulantes p ON p.ci_alu = q.ci_alu WHERE p.cod_ens = ? AND p.num_gra IN (") +
            (marcas.isEmpty() ? QStringLiteral("NULL") : marcas.join(QLatin1Char(','))) +
            QStringLiteral(") AND q.cod_jor = ? AND q.anno_pos_alu = ? AND ") + condicion + QStringLiteral(" ORDER BY ") +
            orden,
        valores);
    std::vector<FilaMasivo> v;
    v.reserve(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaMasivo f;
        f.ciAlu = rs.at(i, 0).toString();
        f.apePat = rs.at(i, 1).toString();
        f.apeMat = rs.at(i, 2).toString();
        f.nombres = rs.at(i, 3).toString();
        f.numGra = rs.at(i, 4).toString();
        f.fechaEvaluacion = rs.at(i, 5).toDate();
        // Together with ciAlu, this date identifies the application when the row is saved or read
        // again.
        f.fecPos = rs.at(i, 6).toDate();
        if (!rs.at(i, 7).isNull())
            f.nota = rs.at(i, 7).toInt();
        f.situacion = rs.at(i, 8).toString();
        v.push_back(f);
    }
    return v;
}

// Passes the loaded pair and the new pair together, so the write depends on the row not having
// changed: a row loaded as 45 and "A" is set to 50 only while it still holds 45 and "A". The
// caller's fila is not updated, so it needs the new values before a second save.
FinGuardado Grabasituacion(const FilaMasivo& fila, const NotaParaGrabar& nota, const QString& situacion, Connection& cn)
{
    const std::optional<int> nueva = nota.conserva ? fila.nota : nota.nota;
    if (data::GuardaResultadoSinCambios(fila.ciAlu, fila.fecPos, {fila.nota, fila.situacion}, {nueva, situacion.trimmed()},
                                        cn) > 0)
        return FinGuardado::Guardado;
    // Reached when nothing was written; the row is read again only to tell a changed application
    // from one that is gone.
    return ReleeFilaMasivo(fila, cn) ? FinGuardado::CambiadoPorOtro : FinGuardado::YaNoExiste;
}

OpcionesMasivo LeeOpcionesMasivo(Connection& cn)
{
    OpcionesMasivo o;
    const auto columna = [&cn](const QString& sql) {
        QStringList l;
        const platform::RecordSet rs = cn.query(sql);
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            l << rs.at(i, 0).toString();
        return l;
    };
    // Applications without a year are left out so that the list has no blank entry.
    o.annos = columna(QStringLiteral("SELECT DISTINCT anno_pos_alu FROM postulaciones WHERE anno_pos_alu IS NOT NULL "
                                     "ORDER BY anno_pos_alu"));
    o.ensenanzas = columna(QStringLiteral("SELECT des_ens FROM codigos_ensenanza ORDER BY ord_ens, cod_ens"));
    o.jornadas = columna(QStringLiteral("SELECT des_jor FROM jornadas ORDER BY cod_jor"));
    return o;
}

// An empty optional means the description is unknown, while an empty list means its highest grade
// is missing, zero or not a number. A highest grade of 8 gives "1" to "8". If a description is
// repeated, the lowest code decides.
std::optional<QStringList> NivelesMasivo(const QString& desEns, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT num_gra_max FROM codigos_ensenanza WHERE des_ens = ? ORDER BY cod_ens LIMIT 1"),
                 {desEns});
    if (rs.isEmpty())
        return std::nullopt;
    QStringList niveles;
    for (int g = 1; g <= rs.at(0, 0).toString().trimmed().toInt(); ++g)
        niveles << QString::number(g);
    return niveles;
}

// The lists from LeeOpcionesMasivo offer descriptions, while Llenagrillapos filters by code; this
// and CodigoJornadaMasivo translate between them.
QString CodigoEnsenanzaMasivo(const QString& desEns, Connection& cn)
{
    return common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"), QStringLiteral("des_ens = ?"),
                            {desEns}, cn);
}

QString CodigoJornadaMasivo(const QString& desJor, Connection& cn)
{
    return common::TraeDato(QStringLiteral("jornadas"), QStringLiteral("cod_jor"), QStringLiteral("des_jor = ?"), {desJor},
                            cn);
}

// Only the score and the situation are refreshed; the names, grade and dates stay as first loaded.
// The returned row can serve as the new basis for Grabasituacion's comparison.
std::optional<FilaMasivo> ReleeFilaMasivo(const FilaMasivo& fila, Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT viii_res_eval, viii_sit_fin_alu FROM postulaciones "
                                                           "WHERE ci_alu = ? AND fec_pos = ?"),
                                            {fila.ciAlu, fila.fecPos});
    if (rs.isEmpty())
        return std::nullopt;
    FilaMasivo f = fila;
    f.nota = rs.at(0, 0).isNull() ? std::nullopt : std::optional<int>(rs.at(0, 0).toInt());
    f.situacion = rs.at(0, 1).toString();
    return f;
}

}  // namespace kalmeo::students
