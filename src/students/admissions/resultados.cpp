/*
 * Handles one applicant's admission result from search to save. LeeResultadoPostulante loads the
 * latest application, RevisaResultado checks what the user typed, and GuardaResultadoPostulante
 * locks the row and writes the result with its audit and log rows in one transaction. The score
 * and situation first loaded must travel unchanged in GuardadoResultado, because comparing them
 * with the locked row is how a change made elsewhere is noticed. AccesoModoResPos stands apart and
 * decides from the shared login state.
 */
#include "students/admissions/resultados.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/patron_like.h"
#include "data/bitacoras.h"
#include "menu/privilegios.h"
#include "data/postulantes.h"
#include "platform/retry.h"
#include "platform/values.h"

#include <QHash>

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

std::optional<ResultadoPostulante> LeeResultadoPostulante(const QString& run, Connection& cn)
{
    // Has to run before the query: the date it fills in is part of what identifies the
    // application, and GuardaResultadoPostulante gives up when that date cannot be parsed.
    data::FechaPostulacionDeHoy(run, cn);
    // The LEFT JOINs keep the application even when the applicant or teaching type has no row.
    // CONCAT is then NULL, so the course is read from a NULL while the rest of the result is still
    // filled.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT q.ci_alu, CONCAT(p.num_gra, '° ', c.des_ens), CAST(q.fec_pos AS CHAR), "
                       "DATE_FORMAT(q.vii_hor_eval, '%d-%m-%Y'), DATE_FORMAT(q.vii_hor_eval, '%H:%i:%s'), "
                       "q.viii_res_eval, q.viii_sit_fin_alu FROM postulaciones q "
                       "LEFT JOIN postulantes p ON p.ci_alu = q.ci_alu "
                       "LEFT JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens "
                       "WHERE q.ci_alu = ? ORDER BY q.fec_pos DESC LIMIT 1"),
        {run});
    if (rs.isEmpty())
        return std::nullopt;
    ResultadoPostulante r;
    r.ciAlu = rs.at(0, 0).toString();
    r.curso = rs.at(0, 1).toString();
    r.fechaPostulacion = rs.at(0, 2).toString();
    r.fechaEvaluacion = rs.at(0, 3).toString();
    r.horaEvaluacion = rs.at(0, 4).toString();
    // A missing score stays an empty optional and is not turned into 0, because the save compares
    // it with the stored value and treats the two as different.
    if (!rs.at(0, 5).isNull())
        r.resultado = rs.at(0, 5).toInt();
    r.situacion = rs.at(0, 6).toString();
    return r;
}

// Each part is trimmed but both separators are always added, so a blank maternal surname leaves
// two blanks: "Soto  Ana".
QString PostulanteResultado::nombreCompleto() const
{
    return apePat.trimmed() + QLatin1Char(' ') + apeMat.trimmed() + QLatin1Char(' ') + nombres.trimmed();
}

// The ESCAPE character in the query has to agree with the one PatronBusqueda uses in the pattern.
// In SQL a NULL matriculado_alu does not satisfy <> 1, so such applicants are not listed.
std::vector<PostulanteResultado> BuscaPostulantesResultado(const QString& texto, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, num_gra, cod_ens FROM postulantes "
                       "WHERE ape_pat_alu LIKE ? ESCAPE '!' AND matriculado_alu <> 1 "
                       "ORDER BY ape_pat_alu, ape_mat_alu, nom_alu"),
        {common::PatronBusqueda(texto)});
    std::vector<PostulanteResultado> v;
    v.reserve(rs.recordCount());
    // The values fill the struct by position, so the SELECT's column order must match the order of
    // its members.
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toString(),
                     rs.at(i, 4).toString(), rs.at(i, 5).toString()});
    return v;
}

// For a one-digit grade the sign and the blank put the description at the fourth character, where
// CursoCortoPostulacion looks for it.
QString CursoPostulante(const QString& numGra, const QString& codEns, Connection& cn)
{
    return numGra + QStringLiteral("º ") +
           common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"), QStringLiteral("cod_ens = ?"),
                            {codEns}, cn);
}

// A mode other than the four handled here is refused. The desdeProceso flag counts only for
// "res_pos"; the other modes depend on their menu item alone.
bool AccesoModoResPos(const QString& modo, bool desdeProceso)
{
    const common::LoginState& s = common::loginState();
    const auto permitido = [&s](const char* item) {
        return menu::alcanzaItemMenu(QString::fromLatin1(item), s.PrivilegiosUsuario, s.AccesoFinanzas);
    };
    if (modo == QLatin1String("ret"))
        return permitido("retirar");
    if (modo == QLatin1String("asi"))
        return permitido("man_tab_4");
    if (modo == QLatin1String("masivo"))
        return permitido("proc_11");
    if (modo == QLatin1String("res_pos")) {
        // These are the roles without the shortcut button. They need the menu item or the process
        // window, while any other role passes without either.
        static const QStringList sinBoton{QStringLiteral("#PRO#"), QStringLiteral("#ENF#"), QStringLiteral("#PJE#")};
        return desdeProceso || permitido("proc_10") || !sinBoton.contains(s.CargoUsuario);
    }
    return false;
}

// The checks run in a fixed order and the first refusal returns at once, so rechazo and pregunta
// are never both set. When neither is set, the save can go ahead with nota.
RevisionResultado RevisaResultado(const QString& textoNota, const QString& situacion, const EscalaResultado& e)
{
    RevisionResultado r;
    if (situacion.isEmpty()) {
        r.rechazo = MessageRequest{QStringLiteral("Debe seleccionar Estado final alumno"), {}, Icon::Information};
        return r;
    }
    // Blanks are removed anywhere in the text, so "4 5" is read as 45 and a box of blanks counts
    // as empty.
    QString digitos = textoNota;
    digitos.remove(QLatin1Char(' '));
    if (digitos.isEmpty()) {
        r.rechazo = MessageRequest{QStringLiteral("Ingrese Calificación")};
        return r;
    }
    r.nota = digitos.toInt();
    // The maximum itself is accepted.
    if (r.nota > e.maximo) {
        r.rechazo = MessageRequest{QStringLiteral("Error en nota de evaluación, valor máximo permitido %1").arg(e.maximo)};
        return r;
    }
    // The passing score belongs to the approved side. With aprobacion at 40, "A" asks at 39 but
    // not at 40, and "R" asks at 40 but not at 39. Other situations raise no question.
    if (situacion == QLatin1String("A") && r.nota < e.aprobacion)
        r.pregunta = MessageRequest{QStringLiteral("Advertencia, la nota de evaluación es inferior a %1\r\r  ¿Desea Aceptar alumno?")
                                        .arg(e.aprobacion),
                                    {}, Icon::Question, platform::Buttons::YesNo};
    else if (situacion == QLatin1String("R") && r.nota >= e.aprobacion)
        r.pregunta = MessageRequest{QStringLiteral("Advertencia, la nota de evaluación es superior a %1\r\r  ¿Desea Reprobar alumno?")
                                        .arg(e.aprobacion),
                                    {}, Icon::Question, platform::Buttons::YesNo};
    return r;
}

// The descriptions must match the table's text exactly, accents included. "1º Educación
// Parvularia" gives "1º K"; an unknown description leaves "1º " with its trailing blank.
QString CursoCortoPostulacion(const QString& curso)
{
    static const QHash<QString, QString> cortos{
        {QStringLiteral("Otros Tipos (Pre Kinder)"), QStringLiteral("PK")},
        {QStringLiteral("Educación Parvularia"), QStringLiteral("K")},
        {QStringLiteral("Educación General Básica"), QStringLiteral("EB")},
        {QStringLiteral("Educación Media H/C niños y jóvenes"), QStringLiteral("EM")}};
    return curso.left(2) + QLatin1Char(' ') + cortos.value(curso.mid(3));
}

// Meant for a save that did not end in Guardado: every value except CambiadoPorOtro gets the
// message that the record is gone.
MessageRequest MensajeGuardadoFallido(FinGuardado fin, const QString& nombre)
{
    if (fin == FinGuardado::CambiadoPorOtro)
        return {QStringLiteral("El resultado de ") + nombre.trimmed() +
                    QStringLiteral(" fue cambiado en otro equipo mientras estaba en pantalla; no se grabó. "
                                   "Búsquelo de nuevo."),
                {}, Icon::Warning};
    return {QStringLiteral("El registro ya no existe. Búsquelo de nuevo."), {}, Icon::Information};
}

FinGuardado GuardaResultadoPostulante(const GuardadoResultado& g, Connection& cn)
{
    // Checked before the transaction opens, since a date that cannot be parsed cannot identify an
    // application.
    const auto fecha = platform::parseDate(g.fechaPostulacion);
    if (!fecha)
        return FinGuardado::YaNoExiste;
    // The body may run again on a retry, so it reads the row afresh each time and builds
    // everything from g without changing anything outside.
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // The lock comes before the comparison; otherwise another user could store a result
        // between the check and the write.
        const auto guardado = data::BloqueaResultado(g.ciAlu, *fecha, cn);
        if (!guardado)
            return FinGuardado::YaNoExiste;
        // Empty optionals are equal only to each other, so a score loaded as missing and now
        // stored as 0 counts as changed. Nothing has been written when either early return is
        // taken.
        if (guardado->resultado != g.notaCargada || guardado->situacion != g.situacionCargada)
            return FinGuardado::CambiadoPorOtro;
        data::GuardaResultado(g.ciAlu, *fecha, g.nota, g.situacion, cn);
        // The text is cut to 100 characters before trimming, so a cut that falls on a blank leaves
        // none at the end.
        data::RegistraOperacion(QStringLiteral("RES_POS"),
                                (QStringLiteral("POSTULACIONES@") + g.ciAlu + QLatin1Char('@') + g.nombre).left(100).trimmed(),
                                cn);
        const QString prefijo = QStringLiteral("que postula a ") + CursoCortoPostulacion(g.curso) +
                                QStringLiteral(", fue modificado a ");
        // Saving 0 over a missing score stores it but adds no log row, since the missing score is
        // compared as 0. The situation is compared separately, so one save can add none, one or
        // two log rows.
        if (g.nota != guardado->resultado.value_or(0))
            data::BitacoraAlumno(g.ciAlu,
                                 QStringLiteral("El resultado de la postulación para el alumno que ") + prefijo +
                                     QString::number(g.nota),
                                 cn);
        if (g.situacion != guardado->situacion)
            data::BitacoraAlumno(g.ciAlu,
                                 QStringLiteral("El estado final de la postulación para el alumno que ") + prefijo +
                                     g.situacion,
                                 cn);
        // Comes last so that the result, the audit row and the log rows are stored together or not
        // at all.
        tx.commit();
        return FinGuardado::Guardado;
    });
}

}  // namespace kalmeo::students
