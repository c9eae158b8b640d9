/*
 * Counts, in SQL, how many people of an admission campaign stand at each stage, from web interest
 * to enrolment or withdrawal. LeeCampana takes the years and dates from cfg, and the CampanaCrm it
 * returns supplies the values that CargaTablero and HayRenuncias bind. CargaTablero rebuilds the
 * follow-up work tables on its connection first, because two of its counts join one of them;
 * HayRenuncias reads the stored follow-ups and needs no earlier call. The queries are pieced
 * together from fragments with positional markers, so each value list must follow the order of the
 * markers in the finished text. TipoAlerta holds state shared by the whole process.
 */
#include "students/admissions/crm.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "data/postulante_web.h"
#include "menu/comandos_menus.h"
#include "students/admissions/proceso.h"

namespace kalmeo::students {

using platform::Connection;
using platform::Params;

namespace {

// An empty or non-numeric setting gives the default: " 2020 " reads as 2020, while "2020a" falls
// back. The range is not checked, so a zero or negative number is taken as it stands.
int enteroCfg(const char* param, int porDefecto, Connection& cn)
{
    const QString valor = common::TraeValorCampo(QStringLiteral("cfg"), QStringLiteral("valor"),
                                                 QStringLiteral("param = ?"), {QString::fromLatin1(param)}, cn);
    bool ok = false;
    const int numero = valor.trimmed().toInt(&ok);
    return ok ? numero : porDefecto;
}

// The date of a web row or a follow-up, stored as text dd?mm?yyyy.
const char kFechaWeb[] =
    "STR_TO_DATE(CONCAT(SUBSTR(w.fecha, 7, 4), '-', SUBSTR(w.fecha, 4, 2), '-', SUBSTR(w.fecha, 1, 2)), '%Y-%m-%d')";

// `run` is spliced into the SQL as a column name such as w.rut_pos, so it must not carry a typed
// value. The fragment leaves one marker, the first year that counts.
QString activaDesde(const QString& run)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = ") + run +
           QStringLiteral(" AND m.anno_mat >= ? AND UPPER(m.activo_alu) = 'SI')");
}

// Tests one exact year, where activaDesde takes that year and any later one. It also leaves one
// marker to bind.
QString activaDe(const QString& run)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = ") + run +
           QStringLiteral(" AND m.anno_mat = ? AND UPPER(m.activo_alu) = 'SI')");
}

// Any enrolment row of the year is enough here, active or not, so this is a wider test than
// activaDe.
QString matriculaDe(const QString& run)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = ") + run +
           QStringLiteral(" AND m.anno_mat = ?)");
}

// Has no marker: a withdrawal form of any date counts, and adding this fragment leaves the value
// list unchanged.
QString renuncio(const QString& run)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM form_renuncias r WHERE r.ci_alumno = ") + run + QLatin1Char(')');
}

// The inner joins leave out an applicant with no registration link or whose guardian has no row.
// CargaTablero also reuses the joins alone by cutting "FROM postulantes p " off by its length, so
// those opening words must stay the same in both places.
const char kUnionPostulante[] =
    "FROM postulantes p JOIN apo_x_ins x ON x.ci_alu = p.ci_alu JOIN apoderados a ON a.rut_apo = x.rut_apo ";
// The extra join also leaves out applicants whose teaching code is not in codigos_ensenanza.
const char kUnionConEnsenanza[] =
    "FROM postulantes p JOIN apo_x_ins x ON x.ci_alu = p.ci_alu JOIN apoderados a ON a.rut_apo = x.rut_apo "
    "JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens ";

qint64 cuenta(Connection& cn, const QString& sql, const Params& valores)
{
    return cn.scalar(sql, valores).toLongLong();
}

// Used where a year is compared as text, as with the four characters cut from w.fecha. Four-digit
// years sort the same way as text and as numbers.
QString texto(int anno)
{
    return QString::number(anno);
}

}  // namespace

// Each setting falls back by itself to the initial value in CampanaCrm, so a campus that has set
// only one year still gets a complete campaign.
CampanaCrm LeeCampana(Connection& cn)
{
    CampanaCrm c;
    c.agnoPostulacion = enteroCfg(kCfgAgnoPostulacion, c.agnoPostulacion, cn);
    c.agnoActual = enteroCfg(kCfgAgnoActual, c.agnoActual, cn);
    const QString apertura = common::TraeValorCampo(QStringLiteral("cfg"), QStringLiteral("valor"),
                                                    QStringLiteral("param = ?"), {QString::fromLatin1(kCfgApertura)}, cn);
    // The date is later compared inside SQL as yyyy-MM-dd text. A value in another form, such as
    // 27-04-2018, or an impossible day is ignored and the default opening stays.
    if (QDate::fromString(apertura.trimmed(), QStringLiteral("yyyy-MM-dd")).isValid())
        c.apertura = apertura.trimmed();
    c.seguimientoDesde = enteroCfg(kCfgSeguimiento, c.seguimientoDesde, cn);
    c.seguimientoRenunciasDesde = enteroCfg(kCfgSeguimientoRenuncias, c.seguimientoRenunciasDesde, cn);
    return c;
}

ConteosCrm CargaTablero(const CampanaCrm& k, const QString& codigoCampus, Connection& cn)
{
    // Must run before the counts: noInscritos and the web part of noVigentes join
    // temp_postulante_web_seguimiento_2. It goes through the same connection as they do.
    data::ReconstruyeSeguimientos(k.seguimientoDesde, cn);
    const int P = k.agnoPostulacion;
    const int A = k.agnoActual;
    const QString fechaWeb = QString::fromLatin1(kFechaWeb);
    const QString w = QStringLiteral("w.rut_pos");
    const QString p = QStringLiteral("p.ci_alu");
    ConteosCrm c;

    // A difference of 0 or less means the web row is dated today or later. A row of 10 March
    // counts here on that day, and from 11 March it can only count in sinContactar, which asks for
    // 1 or more.
    c.interesados = cuenta(
        cn,
        QStringLiteral("SELECT COUNT(*) FROM postulante_web w WHERE w.anio >= ? "
                       "AND NOT EXISTS (SELECT 1 FROM postulante_web_seguimiento s WHERE s.rut_pos = w.rut_pos) "
                       "AND DATEDIFF(CURDATE(), ") + fechaWeb + QStringLiteral(") <= 0 AND NOT ") + activaDesde(w) +
            QStringLiteral(" AND w.eliminado = 'NO'"),
        {P, P});

    // The six values are, in order: the web date's year (above A - 1, so A or later), the web
    // row's year, the active enrolment in A, the one in P, the evaluated application and the
    // registration.
    c.sinContactar = cuenta(
        cn,
        QStringLiteral("SELECT COUNT(DISTINCT w.rut_pos) FROM postulante_web w "
                       "WHERE SUBSTR(w.fecha, 7, 4) > ? AND w.anio >= ? "
                       "AND NOT EXISTS (SELECT 1 FROM postulante_web_seguimiento s WHERE s.rut_pos = w.rut_pos) "
                       "AND DATEDIFF(CURDATE(), ") + fechaWeb + QStringLiteral(") >= 1 AND NOT ") + activaDe(w) +
            QStringLiteral(" AND NOT ") + activaDe(w) +
            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = w.rut_pos "
                           "AND q.anno_pos_alu >= ? AND q.viii_res_eval >= 0) "
                           "AND NOT EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = w.rut_pos "
                           "AND p.agno_postulacion >= ?) AND w.eliminado = 'NO'"),
        {texto(A - 1), P, A, P, P, texto(P)});

    // Takes follow-ups with renuncia = 1 and drops those who have since registered, applied or
    // enrolled for P or later.
    c.noInscritos = cuenta(
        cn,
        QStringLiteral("SELECT COUNT(*) FROM temp_postulante_web_seguimiento_2 s "
                       "JOIN postulante_web w ON w.rut_pos = s.rut_pos AND w.anio >= ? "
                       "WHERE s.renuncia = 1 "
                       "AND NOT EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = w.rut_pos "
                       "AND p.agno_postulacion >= ?) AND NOT ") + activaDesde(w) +
            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = w.rut_pos "
                           "AND q.anno_pos_alu >= ?) AND w.eliminado = 'NO'"),
        {P, texto(P), P, P});

    // Registered since the opening date, with no application for A or later, no withdrawal form
    // and no active enrolment from A on.
    c.inscritosNoPostulados = cuenta(
        cn,
        QStringLiteral("SELECT COUNT(*) ") + QString::fromLatin1(kUnionPostulante) +
            QStringLiteral("WHERE p.VII_FEC_INS >= ? AND NOT EXISTS (SELECT 1 FROM postulaciones q "
                           "WHERE q.ci_alu = p.ci_alu AND q.anno_pos_alu >= ?) AND NOT ") + renuncio(p) +
            QStringLiteral(" AND NOT ") + activaDesde(p),
        {k.apertura, A, A});

    // A missing result is a NULL viii_res_eval. A score of 0 is a result, so that application does
    // not count here.
    c.postuladosSinNota = cuenta(
        cn,
        QStringLiteral("SELECT COUNT(*) ") + QString::fromLatin1(kUnionConEnsenanza) +
            QStringLiteral("WHERE p.agno_postulacion >= ? AND EXISTS (SELECT 1 FROM postulaciones q "
                           "WHERE q.ci_alu = p.ci_alu AND q.anno_pos_alu >= ? AND q.viii_res_eval IS NULL) AND NOT ") +
            activaDesde(p) + QStringLiteral(" AND p.VII_FEC_INS >= ? AND NOT ") + renuncio(p),
        {texto(P), A, A, k.apertura});

    // Accepted: a recorded situation, and on the campuses whose results are percentages a score of
    // 70 or more in the same application.
    const bool setenta = escalaResultado(codigoCampus).exigeSetenta;
    const QString aprobada = setenta ? QStringLiteral("(q.viii_sit_fin_alu >= 'A' AND q.viii_res_eval >= 70)")
                                     : QStringLiteral("(q.viii_sit_fin_alu >= 'A')");
    // Shared by the accepted and the not accepted. Its three markers follow the application year
    // of the first part: enrolment in A, enrolment in P, then the opening date. A follow-up with
    // renuncia = 0 takes the applicant out of both counts.
    const QString restoAprobados =
        QStringLiteral(" AND NOT ") + matriculaDe(p) + QStringLiteral(" AND NOT ") + matriculaDe(p) +
        QStringLiteral(" AND p.VII_FEC_INS >= ? AND NOT EXISTS (SELECT 1 FROM postulante_web_seguimiento s "
                       "WHERE s.rut_pos = p.ci_alu AND s.renuncia = 0) AND NOT ") + renuncio(p);
    c.aprobadosSinMatricular = cuenta(
        cn,
        QStringLiteral("SELECT COUNT(*) ") + QString::fromLatin1(kUnionConEnsenanza) +
            QStringLiteral("WHERE EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = p.ci_alu "
                           "AND q.anno_pos_alu >= ? AND ") + aprobada + QLatin1Char(')') + restoAprobados,
        {A, A, P, k.apertura});
    // NOT is applied to the condition inside EXISTS, application by application. An applicant with
    // one accepted and one refused application can therefore appear in both counts.
    c.noAprobados = cuenta(
        cn,
        QStringLiteral("SELECT COUNT(*) ") + QString::fromLatin1(kUnionConEnsenanza) +
            QStringLiteral("WHERE EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = p.ci_alu "
                           "AND q.anno_pos_alu >= ? AND NOT ") + aprobada + QLatin1Char(')') + restoAprobados,
        {A, A, P, k.apertura});

    // Its markers are the enrolment year, the opening date and the year in which the student must
    // have no enrolment. The two counts below swap the first and the last: enrolled in A but not
    // in P, then in P but not in A.
    const QString matriculados =
        QStringLiteral("FROM matriculas m2 JOIN postulantes p ON p.ci_alu = m2.ci_alu "
                       "JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens "
                       "JOIN apo_x_alu aa ON aa.ci_alu = m2.ci_alu AND aa.agno = m2.anno_mat "
                       "JOIN apoderados a ON a.rut_apo = aa.rut_apo "
                       "LEFT JOIN postulante_web w ON w.rut_pos = m2.ci_alu "
                       "WHERE m2.anno_mat = ? AND m2.activo_alu = 'SI' AND m2.confirmado = 'SI' "
                       "AND p.VII_FEC_INS >= ? AND NOT ") + matriculaDe(p);
    c.matriculadosActual = cuenta(cn, QStringLiteral("SELECT COUNT(*) ") + matriculados, {A, k.apertura, P});
    c.matriculadosPostulacion =
        cuenta(cn, QStringLiteral("SELECT COUNT(DISTINCT m2.ci_alu) ") + matriculados, {P, k.apertura, A});

    // In the follow-ups, renuncia = 0 marks the withdrawals that this tile counts, while
    // noInscritos asks for 1.
    const qint64 web = cuenta(cn,
                              QStringLiteral("SELECT COUNT(DISTINCT w.rut_pos) FROM postulante_web w "
                                             "JOIN temp_postulante_web_seguimiento_2 s ON s.rut_pos = w.rut_pos "
                                             "WHERE w.anio >= ? AND w.eliminado = 'NO' AND s.renuncia = 0"),
                              {A});
    // The office withdrawals come from form_renuncias. The FROM part is written out here, and only
    // the joins of kUnionPostulante are appended.
    const qint64 oficina = cuenta(cn,
                                  QStringLiteral("SELECT COUNT(DISTINCT r.ci_alumno) FROM form_renuncias r "
                                                 "JOIN postulantes p ON p.ci_alu = r.ci_alumno ") +
                                      QString::fromLatin1(kUnionPostulante).mid(QStringLiteral("FROM postulantes p ").size()) +
                                      QStringLiteral("WHERE r.fecha >= ? AND p.agno_postulacion >= ?"),
                                  {k.apertura, texto(P)});
    c.noVigentes = web + oficina;
    return c;
}

bool HayRenuncias(const CampanaCrm& k, Connection& cn)
{
    // Reads postulante_web_seguimiento itself and not the work table, so the answer does not
    // depend on when the board was last loaded.
    const qint64 web = cuenta(cn,
                              QStringLiteral("SELECT COUNT(*) FROM postulante_web w "
                                             "JOIN postulante_web_seguimiento s ON s.rut_pos = w.rut_pos "
                                             "WHERE w.anio >= ? AND w.eliminado = 'NO' AND s.renuncia = 0"),
                              {k.agnoActual});
    // One web withdrawal settles the answer and saves the second query.
    if (web > 0)
        return true;
    return cuenta(cn,
                  QStringLiteral("SELECT COUNT(*) FROM form_renuncias r JOIN postulantes p ON p.ci_alu = r.ci_alumno "
                                 "JOIN apo_x_ins x ON x.ci_alu = p.ci_alu JOIN apoderados a ON a.rut_apo = x.rut_apo "
                                 "WHERE r.fecha >= ? AND p.agno_postulacion >= ?"),
                  {k.apertura, texto(k.agnoActual)})
           > 0;
}

}  // namespace kalmeo::students

namespace kalmeo::students {

// Returned by reference so that a caller can assign it, as in TipoAlerta() = 5. It starts at 0,
// which is none of the tile kinds, and keeps the last value written until the next one.
int& TipoAlerta()
{
    static int tipo = 0;
    return tipo;
}

// The flag is read from the database at each call, for the user name held in the login state at
// that moment.
bool TieneAccesoCrm(platform::Connection& cn)
{
    const QString valor = common::TraeValorCampo(QStringLiteral("usuarios"), QStringLiteral("CRM"),
                                                 QStringLiteral("aut_nombre_usuario = ?"),
                                                 {common::loginState().UsuarioActual}, cn);
    return menu::banderaUsuario(valor);
}

}  // namespace kalmeo::students
