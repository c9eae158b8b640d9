/*
 * Changes a student's guardian for a year and supplies the checks and lookups the form needs
 * around it. The form's text is completed, validated and compared with the student's surname by
 * functions that return messages or questions and write nothing. GuardaCambioApoderado then saves
 * in one transaction: it takes the locks, confirms that the old guardian is still the stored one,
 * writes guardian and link, and, when the RUN differs, deals with cheques, fees and bills. The
 * lookups at the end fill the form and its lists. RUNs are compared as text, in the form
 * RutComparable and RutApoNuevo give.
 */
#include "students/enrolment/cambio_apoderado.h"

#include "common/rut.h"
#include "data/apoderados.h"
#include "data/bitacoras.h"
#include "data/cheques.h"
#include "data/letras.h"
#include "data/matriculas.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/shared/validaciones.h"
#include "platform/retry.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kalmeo::students {

using platform::Answer;
using platform::Buttons;
using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

// Accepts only ASCII 0 to 9, where QChar::isDigit would also take the digits of other scripts. An
// empty text is not a number here.
bool soloDigitos(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Pairs one message with the control name of the field it is about, so the checks below need only
// name the field.
FallaValidacion fallaCambio(const QString& mensaje, CampoCambioApoderado campo)
{
    return FallaValidacion{{MessageRequest{mensaje}}, ControlCampo(campo)};
}

}  // namespace

// Digits are tested first, so a short number is completed and never warned about: "1234567"
// becomes "01234567", and nine digits stay as they are because rightJustified does not cut. Other
// text of one to six characters, such as "12a", gives the warning; empty or longer text gives the
// default result.
EnterRutDigitos EnterEnRutDigitos(const QString& texto)
{
    const QString t = texto.trimmed();
    if (soloDigitos(t))
        return {EnterRutDigitos::Accion::Completa, t.rightJustified(8, QLatin1Char('0'))};
    if (!t.isEmpty() && t.size() <= 6)
        return {EnterRutDigitos::Accion::Advierte, {}};
    return {};
}

// When there is nothing to complete, the text comes back exactly as passed, with its outer blanks.
QString CompletaRutDigitos(const QString& texto)
{
    const EnterRutDigitos e = EnterEnRutDigitos(texto);
    return e.accion == EnterRutDigitos::Accion::Completa ? e.texto : texto;
}

// A body that is empty or longer than nine characters gives the default result and not NoValido,
// so the caller can tell "nothing to check" from "wrong". Otherwise body and check digit are
// joined, "12345678" and "k" as "12345678-K", and ValidaRut decides. The body is not padded here.
RevisionRut RevisaRutApoderado(const QString& digitos, const QString& digito)
{
    const QString cuerpo = digitos.trimmed();
    if (cuerpo.isEmpty() || cuerpo.size() > 9)
        return {};
    const QString dv = digito.trimmed().toUpper();
    if (!soloDigitos(cuerpo) || dv.size() != 1)
        return {RevisionRut::Estado::NoValido, {}};
    QString rut = cuerpo + QLatin1Char('-') + dv;
    if (!finance::ValidaRut(rut))
        return {RevisionRut::Estado::NoValido, {}};
    return {RevisionRut::Estado::Valido, rut};
}

// Evens out outer blanks and the case of a "k" check digit only: "12345678-k " equals
// "12345678-K", but a RUN stored with dots or without a leading zero still differs from one typed
// otherwise.
QString RutComparable(const QString& rut)
{
    return rut.trimmed().toUpper();
}

QString ControlCampo(CampoCambioApoderado campo)
{
    // The enum's value is the index, so the names must stay in the order of CampoCambioApoderado;
    // a value added to the enum needs its name here at the same place, or the lookup reads the
    // wrong entry or past the end.
    static const std::array<const char*, 15> nombres = {
        "txt_nom_Apo", "TXT_APP_APO", "txt_apm_apo", "txt_dir_apo", "cmb_com_apo", "txt_fon_apo", "txt_cel_apo",
        "cmb_niv_apo", "cmb_par_apo", "txt_pro_apo", "txt_emp_apo", "txt_fon_emp_apo", "cmb_con_apo", "cmb_tip_apo",
        "cmb_reg_apo"};
    return QString::fromLatin1(nombres[static_cast<size_t>(campo)]);
}

TeclasCampo TeclasDe(CampoCambioApoderado campo)
{
    switch (campo) {
    case CampoCambioApoderado::Nombres:
    case CampoCambioApoderado::ApellidoPaterno:
    case CampoCambioApoderado::ApellidoMaterno:
    case CampoCambioApoderado::Direccion:
    case CampoCambioApoderado::Ocupacion:
    case CampoCambioApoderado::Empresa:
        return TeclasCampo::Mayusculas;
    case CampoCambioApoderado::Fono:
    case CampoCambioApoderado::Celular:
    case CampoCambioApoderado::FonoEmpresa:
        return TeclasCampo::Digitos;
    // The fields that are left, the choice lists among them, get no key handling.
    default:
        return TeclasCampo::Ninguna;
    }
}

// Returns a list of fields and the one to go to next. Celular, FonoEmpresa and Empresa move on
// even when empty, Convenio, TipoApoderado and Region lead nowhere, and the others move on only
// when they hold more than blanks.
PasoEnter EnterEnCampo(CampoCambioApoderado campo, const QString& texto)
{
    using C = CampoCambioApoderado;
    const auto a = [](C siguiente) { return PasoEnter{{siguiente}, siguiente}; };
    const bool lleno = !texto.trimmed().isEmpty();
    switch (campo) {
    case C::Celular:
    case C::FonoEmpresa:
        // The next field is the next enum value, so the order of the enum is also the order of the
        // Enter key. The three fields without a next step never reach this cast.
        return a(static_cast<C>(static_cast<int>(campo) + 1));
    case C::Empresa:
        return PasoEnter{{C::Fono, C::FonoEmpresa}, C::FonoEmpresa};
    case C::Convenio:
    case C::TipoApoderado:
    case C::Region:
        return {};
    default:
        return lleno ? a(static_cast<C>(static_cast<int>(campo) + 1)) : PasoEnter{};
    }
}

// filaDelCambio stores the level as text and not as a code, so a spelling changed here no longer
// equals what saved guardians already hold.
const QStringList kNivelesEducacionales = {
    QStringLiteral("Basica Completa"),          QStringLiteral("Basica Incompleta"),
    QStringLiteral("Media Completa"),           QStringLiteral("Media Incompleta"),
    QStringLiteral("Universitarios Completos"), QStringLiteral("Universitarios Incompletos"),
    QStringLiteral("Tecnico Profesional"),      QStringLiteral("Instituto Profesional"),
    QStringLiteral("Master"),                   QStringLiteral("Magister"),
    QStringLiteral("Diplomado")};

// "Padre" and "Madre" are compared letter by letter in PreguntaApellidos and ApellidoAlumnoPara;
// renaming either one here would silently switch off the surname check.
const QStringList kParentescos = {QStringLiteral("Padre"),    QStringLiteral("Madre"),    QStringLiteral("Hermano(a)"),
                                  QStringLiteral("Abuelo(a)"), QStringLiteral("Primo(a)"), QStringLiteral("Tío(a)"),
                                  QStringLiteral("Vecino(a)"), QStringLiteral("Otro")};

// Asks only for a father or mother whose surname differs from the student's, ignoring case and
// outer blanks: "Soto " and "SOTO" raise no question, and neither do two empty surnames. The
// caller passes the student's matching surname, which ApellidoAlumnoPara reads. alGuardar changes
// the closing question, and with it what "Yes" means: continue when saving, correct otherwise.
std::optional<MessageRequest> PreguntaApellidos(const QString& parentesco, const QString& apellidoPaterno,
                                                const QString& apellidoAlumno, bool alGuardar)
{
    const bool madre = parentesco == QLatin1String("Madre");
    if (!madre && parentesco != QLatin1String("Padre"))
        return std::nullopt;
    if (apellidoAlumno.trimmed().toUpper() == apellidoPaterno.trimmed().toUpper())
        return std::nullopt;
    const QString quien = madre ? QStringLiteral("Madre") : QStringLiteral("Padre");
    const QString cr = QStringLiteral("\r");
    MessageRequest m;
    m.text = QStringLiteral("No hay relación de apellidos entre ") + quien + QStringLiteral(" e Hijo") + cr + cr +
             QStringLiteral("Apellido ") + quien + QStringLiteral(" ->  ") + apellidoPaterno + cr +
             QStringLiteral("Apellido Hijo     ->  ") + apellidoAlumno + cr + cr +
             QStringLiteral("Corrija el apellido que corresponda") + cr +
             QStringLiteral("o verifique la opción de parentesco.") + cr + cr +
             (alGuardar ? QStringLiteral("¿Desea continuar?") : QStringLiteral("¿Desea Corregir?"));
    m.icon = Icon::Question;
    m.buttons = Buttons::YesNo;
    return m;
}

// The mother is compared with the student's maternal surname and the father with the paternal one.
// Other kinships return an empty text without a query.
QString ApellidoAlumnoPara(const QString& ciAlu, const QString& parentesco, Connection& cn)
{
    const QString columna = parentesco == QLatin1String("Madre")   ? QStringLiteral("ape_mat_alu")
                            : parentesco == QLatin1String("Padre") ? QStringLiteral("ape_pat_alu")
                                                                    : QString();
    if (columna.isEmpty())
        return {};
    // A column name can't be bound as a value, so it is put into the text; it comes from the two
    // literals above and never from input.
    return cn.scalar(QStringLiteral("SELECT %1 FROM postulantes WHERE ci_alu = ? LIMIT 1").arg(columna), {ciAlu})
        .toString();
}

// A single character counts as missing, just like none. The length is taken from the untrimmed
// text, and the failure carries no control name, since it does not say which field is short.
std::optional<FallaValidacion> FaltanCamposCambio(const FormularioCambio& f)
{
    const std::array<const QString*, 15> campos = {
        &f.nombres, &f.apellidoPaterno, &f.apellidoMaterno, &f.direccion, &f.comuna,
        &f.region, &f.fono, &f.celular, &f.nivelEducacional, &f.parentesco,
        &f.ocupacion, &f.empresa, &f.fonoEmpresa, &f.convenio, &f.tipoApoderado};
    for (const QString* c : campos) {
        if (c->size() < 2)
            return FallaValidacion{{MessageRequest{QStringLiteral("Faltan campos por completar")}}, {}};
    }
    return std::nullopt;
}

// Stops at the first failure, so one message is shown at a time, in the order RUN, names, paternal
// surname. The RUN box is not a CampoCambioApoderado, hence its control name is written out.
std::optional<FallaValidacion> ValidaCamposCambio(const FormularioCambio& f)
{
    if (f.digitos.trimmed().isEmpty())
        return FallaValidacion{{MessageRequest{QStringLiteral("Ingrese Rut del Apoderado")}}, QStringLiteral("txt_rut_apo")};
    if (f.nombres.trimmed().isEmpty())
        return fallaCambio(QStringLiteral("Ingrese Nombre del Apoderado"), CampoCambioApoderado::Nombres);
    if (f.apellidoPaterno.trimmed().isEmpty())
        return fallaCambio(QStringLiteral("Ingrese Apellido Paterno del Apoderado"), CampoCambioApoderado::ApellidoPaterno);
    return std::nullopt;
}

std::optional<FallaValidacion> ValidaRestoCambio(const FormularioCambio& f)
{
    // The table holds pointers into f, so nothing is copied and it must not outlive the call. Its
    // order is the order in which the messages appear.
    const std::array<std::pair<const QString*, std::pair<const char*, CampoCambioApoderado>>, 5> revisiones = {{
        {&f.apellidoMaterno, {"Ingrese Apellido Materno del Apoderado ", CampoCambioApoderado::ApellidoMaterno}},
        {&f.direccion, {"Ingrese Dirección del Apoderado", CampoCambioApoderado::Direccion}},
        {&f.fono, {"Ingrese Fono del Apoderado", CampoCambioApoderado::Fono}},
        {&f.nivelEducacional, {"Ingrese Nivel Educacional del Apoderado", CampoCambioApoderado::NivelEducacional}},
        {&f.parentesco, {"Ingrese Parentesco del Apoderado", CampoCambioApoderado::Parentesco}},
    }};
    for (const auto& [valor, falla] : revisiones) {
        // The texts are narrow literals with accented letters, so they are read as UTF-8;
        // fromLatin1 would garble "Dirección".
        if (valor->trimmed().isEmpty())
            return fallaCambio(QString::fromUtf8(falla.first), falla.second);
    }
    return std::nullopt;
}

// Joins the parts just as RevisaRutApoderado does, so a RUN accepted there is the same text that
// is saved here. It checks nothing itself: with both boxes empty the result is "-".
QString RutApoNuevo(const FormularioCambio& f)
{
    return f.digitos.trimmed() + QLatin1Char('-') + f.digito.trimmed().toUpper();
}

// Names come first and surnames after, the reverse of the order in the student searches below. The
// parts are not trimmed, unlike those filaDelCambio stores.
QString NombreApoNuevo(const FormularioCambio& f)
{
    return f.nombres + QLatin1Char(' ') + f.apellidoPaterno + QLatin1Char(' ') + f.apellidoMaterno;
}

// Only builds the question; the caller asks it and calls GuardaCambioApoderado on a yes. The texts
// come from the form as typed, so the RUN may still show a lower-case check digit.
MessageRequest PreguntaCambio(const CambioApoderado& c)
{
    MessageRequest m;
    m.text = QStringLiteral("¿Está seguro de que desea cambiar el apoderado del alumno ") + c.nombreAlumno +
             QStringLiteral("\nApoderado Atinguo: ") + c.nombreAnterior + QStringLiteral(", Rut: ") + c.rutAnterior +
             QStringLiteral("\nPor Nuevo Apoderado : ") + NombreApoNuevo(c.formulario) + QStringLiteral(", Rut : ") +
             c.formulario.digitos + QLatin1Char('-') + c.formulario.digito + QStringLiteral("\nPara el año : ") +
             QString::number(c.agno) + QLatin1Char('?');
    m.icon = Icon::Question;
    m.buttons = Buttons::YesNo;
    return m;
}

namespace {

// Whether the guardian has a student enrolled in the year, as the rebuild counts them: a rebuild
// that answers false for such a guardian stopped half way.
bool tienePupiloDelAnno(const QString& rutApo, int agno, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT 1 FROM apo_x_alu x JOIN matriculas m ON m.ci_alu = x.ci_alu "
                                    "AND m.anno_mat = x.agno WHERE x.rut_apo = ? AND m.anno_mat = ? LIMIT 1"),
                     {rutApo, agno})
        .isValid();
}

// What "Guardar Cambios" reads under its locks before it writes, in one statement: the student's
// guardians of the year (his links, locked), whether the guardian he leaves keeps other students
// that year (their links held by a shared lock, so none leaves before the commit), and the codes of
// the commune, agreement and kind of guardian chosen by their descriptions.
struct LeidoCambio {
    QStringList apoderados;  // the student's, as stored
    bool tieneOtros = false;
    // Empty when no row has the chosen description, because the subquery then gives NULL.
    QString comuna, convenio, tipoApoderado;
};

// Each row carries a letter saying which part of the union it comes from: "a" for a guardian of
// the student, "o" for another student of the old guardian, "k" for the codes. The "k" row always
// comes, as its SELECT has no FROM; there may be no "a" row at all.
LeidoCambio leeCambio(const CambioApoderado& c, const QString& rutAnterior, bool mismo, Connection& cn)
{
    platform::Params valores{c.ciAlu, c.agno};
    // The parentheses keep ORDER BY and the lock on this part alone instead of the whole union.
    QString sql = QStringLiteral("(SELECT 'a', rut_apo, NULL, NULL FROM apo_x_alu WHERE ci_alu = ? AND agno = ? "
                                 "ORDER BY rut_apo FOR UPDATE)");
    // When the guardian stays the same nobody leaves him, so his other students are neither read
    // nor locked. The values are added in step with the text, since they are bound by position.
    if (!mismo) {
        sql += QStringLiteral(" UNION ALL (SELECT 'o', 1, NULL, NULL FROM apo_x_alu WHERE rut_apo = ? AND agno = ? "
                              "AND ci_alu <> ? LIMIT 1 LOCK IN SHARE MODE)");
        valores << rutAnterior << c.agno << c.ciAlu;
    }
    sql += QStringLiteral(" UNION ALL SELECT 'k', (SELECT cod_geo FROM codigos__geograficos WHERE comuna = ? ORDER BY "
                          "cod_geo LIMIT 1), (SELECT cod_conv FROM convenios WHERE des_conv = ? ORDER BY cod_conv LIMIT 1), "
                          "(SELECT cod_tipo_apo FROM tipo_apo WHERE des_tipo_apo = ? ORDER BY cod_tipo_apo LIMIT 1)");
    valores << c.formulario.comuna << c.formulario.convenio << c.formulario.tipoApoderado;
    const platform::RecordSet rs = cn.query(sql, valores);
    LeidoCambio l;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString que = rs.at(i, 0).toString();
        if (que == QLatin1String("a")) {
            l.apoderados << rs.at(i, 1).toString();
        } else if (que == QLatin1String("o")) {
            l.tieneOtros = true;
        } else {
            l.comuna = rs.at(i, 1).toString();
            l.convenio = rs.at(i, 2).toString();
            l.tipoApoderado = rs.at(i, 3).toString();
        }
    }
    return l;
}

// Takes the three codes from what leeCambio read and the rest from the form, trimmed. The region
// is not written: it is read back through the commune's row, as kColumnasApoderado shows.
data::FilaApoderado filaDelCambio(const FormularioCambio& f, const QString& rut, const LeidoCambio& leido)
{
    data::FilaApoderado fila;
    fila.rut = rut;
    fila.nombres = f.nombres.trimmed();
    fila.apellido1 = f.apellidoPaterno.trimmed();
    fila.apellido2 = f.apellidoMaterno.trimmed();
    fila.direccion = f.direccion.trimmed();
    fila.fono = f.fono.trimmed();
    fila.celular = f.celular.trimmed();
    fila.nivelEducacional = f.nivelEducacional.trimmed();
    fila.profesion = f.ocupacion.trimmed();
    fila.empresa = f.empresa.trimmed();
    fila.fonoTrabajo = f.fonoEmpresa.trimmed();
    fila.comuna = leido.comuna;
    fila.convenio = leido.convenio;
    fila.tipoApoderado = leido.tipoApoderado;
    fila.guardaEmail = false;
    return fila;
}

}  // namespace

// Runs the whole save as one unit that may be repeated. The three values before the lambda depend
// only on c, so a second run can share them; everything that gathers results is created inside, or
// a repeat would report the first attempt's messages as well. A refusal rolls back and returns
// normally with hecho not set and a message that explains it.
ResultadoCambio GuardaCambioApoderado(const CambioApoderado& c, Connection& cn)
{
    const QString rutNuevo = RutApoNuevo(c.formulario);
    const QString rutAnterior = RutComparable(c.rutAnterior);
    // With the same RUN only the guardian's data and the kinship are saved and logged; plans,
    // cheques, fees and bills are left alone.
    const bool mismo = rutNuevo == rutAnterior;
    return platform::retryTransaction(cn, [&] {
        ResultadoCambio r;
        platform::Transaction tx(cn);
        // Both guardians' plans first, before anything else is read: another workstation's change
        // of either family waits here, and one that moved their rows since this transaction's first
        // read runs it again. Then the guardianship: a change of this student that already committed
        // shows as a guardian other than the one this window found.
        if (!mismo)
            finance::BloqueaTraspaso(c.ciAlu, rutAnterior, rutNuevo, c.agno, cn);
        const LeidoCambio leido = leeCambio(c, rutAnterior, mismo, cn);
        bool sigue = false;
        // One matching link is enough, since the student may have several guardians in the year.
        // With no link left the loop finds nothing, and the save is refused too.
        for (const QString& rut : leido.apoderados)
            sigue = sigue || RutComparable(rut) == rutAnterior;
        if (!sigue) {
            tx.rollback();
            r.mensajes.push_back(MessageRequest{
                QStringLiteral("El apoderado del alumno para el año %1 ya no es %2: otra estación lo cambió. Vuelva a "
                               "elegir el alumno. No se guardó ningún cambio.")
                    .arg(c.agno)
                    .arg(c.rutAnterior),
                QStringLiteral("Cambio de Apoderado"), Icon::Warning});
            return r;
        }

        data::GuardaApoderado(filaDelCambio(c.formulario, rutNuevo, leido), cn);
        data::RestauraVinculos(c.ciAlu, c.agno, {data::VinculoApoderado{c.ciAlu, rutNuevo, c.formulario.parentesco, c.agno}},
                               cn);
        // Only the moved student's papers go with him: a cheque whose links pay his fees alone (one
        // linked to none, when he was the guardian's only student of the year), and his bills.
        QStringList resumen;
        const bool tieneOtros = !mismo && leido.tieneOtros;
        if (!mismo) {
            std::vector<qint64> traspasados;
            QStringList pasan, compartidos, sueltos;
            // Say the old guardian has four cheques: one linked only to this student moves, one
            // linked to him and a sibling stays and is reported as shared, one linked to nobody
            // moves only if no other student remains, and one linked only to the sibling stays
            // without a mention.
            for (const data::ChequeDeApoderado& ch : data::BloqueaChequesApoderado(rutAnterior, c.agno, cn)) {
                // The outer trim removes the blank that join leaves when the series or the number
                // is empty.
                const QString nombre = QStringList{ch.serie.trimmed(), ch.numero.trimmed()}.join(QLatin1Char(' ')).trimmed();
                // all_of is true for an empty list, so the test for emptiness keeps unlinked
                // cheques out of this case.
                const bool soloSuyo = !ch.alumnos.isEmpty() &&
                                      std::all_of(ch.alumnos.begin(), ch.alumnos.end(),
                                                  [&](const QString& a) { return a == c.ciAlu; });
                if (soloSuyo || (ch.alumnos.isEmpty() && !tieneOtros)) {
                    traspasados.push_back(ch.folioChq);
                    pasan << nombre;
                } else if (ch.alumnos.contains(c.ciAlu)) {
                    compartidos << nombre;
                } else if (ch.alumnos.isEmpty()) {
                    sueltos << nombre;
                }
            }
            data::TraspasaCheques(traspasados, rutNuevo, cn);
            if (!pasan.isEmpty())
                resumen << QStringLiteral("Cheques traspasados a %1: %2.").arg(rutNuevo, pasan.join(QStringLiteral(", ")));
            if (!compartidos.isEmpty())
                resumen << QStringLiteral("Siguen con %1 los cheques que pagan también cuotas de otro alumno: %2.")
                               .arg(rutAnterior, compartidos.join(QStringLiteral(", ")));
            if (!sueltos.isEmpty())
                resumen << QStringLiteral("Siguen con %1 los cheques sin cuotas vinculadas (tiene otros alumnos): %2.")
                               .arg(rutAnterior, sueltos.join(QStringLiteral(", ")));
        }

        finance::Avisos avisos;
        if (!mismo) {
            r.traspaso = finance::TraspasaMensualidades(c.ciAlu, c.agno, rutAnterior, rutNuevo, cn);
            finance::AvisaCuponesRetirados(r.traspaso.cupones, avisos);
            // The new guardian's plan is always rebuilt, as he has just received fees; the old
            // one's only if he still has students.
            QStringList rehacer{rutNuevo};
            if (r.traspaso.pupilosAntiguo > 0)
                rehacer << rutAnterior;
            // A rebuild that stops has written nothing, and one that throws takes the whole save with it;
            // both plans are held since BloqueaTraspaso.
            std::optional<QString> fallido;
            finance::RecalculaCuotas_Apos(rehacer, c.agno, cn, [&](const QString& rut, const finance::Resultado<bool>& plan) {
                avisos.agrega(plan.avisos);
                // A false answer is a failure only when the guardian has an enrolled student that
                // year. Without one there is nothing to build, and the save goes on. The first
                // failure is kept and the callback then answers false.
                if (!plan.valor && tienePupiloDelAnno(rut, c.agno, cn))
                    fallido = rut;
                return !fallido;
            });
            if (fallido) {
                tx.rollback();
                // The warnings gathered so far come before the refusal, so they can help explain
                // it.
                r.mensajes = std::move(avisos.mensajes);
                r.mensajes.push_back(MessageRequest{
                    QStringLiteral("El plan de pagos del apoderado %1 no se pudo recalcular: no se guardó ningún "
                                   "cambio.")
                        .arg(*fallido),
                    QStringLiteral("Cambio de Apoderado"), Icon::Critical});
                // The transfer was rolled back, so its figures must not reach the caller as if it
                // had happened.
                r.traspaso = {};
                return r;
            }
            std::vector<qint64> anuladas;
            QStringList anula, siguen;
            // Unlike cheques, bills do not pass to the new guardian: the student's own are
            // cancelled, and so are those naming no student when the old guardian has no others.
            // The rest stay in force and are listed.
            for (const data::LetraDeApoderado& l : data::BloqueaLetrasApoderado(rutAnterior, c.agno, cn)) {
                // The message shows the physical folio, or the internal one when the physical is
                // 0. Cancelling always uses the internal folio.
                const QString nombre = QStringLiteral("folio %1").arg(l.folioFisico != 0 ? l.folioFisico : l.folioInterno);
                if (l.runAlu == c.ciAlu || (l.runAlu.isEmpty() && !tieneOtros)) {
                    anuladas.push_back(l.folioInterno);
                    anula << nombre;
                } else {
                    siguen << (l.runAlu.isEmpty() ? nombre : nombre + QStringLiteral(" (alumno %1)").arg(l.runAlu));
                }
            }
            data::AnulaLetras(anuladas, cn);
            if (!anula.isEmpty())
                // A bill asks the guardian's whole monthly total: his other students lose theirs too.
                resumen << (tieneOtros ? QStringLiteral("Letras anuladas de %1: %2; su monto cubría también las cuotas de "
                                                        "sus otros alumnos: genérelas de nuevo.")
                                       : QStringLiteral("Letras anuladas de %1: %2."))
                               .arg(rutAnterior, anula.join(QStringLiteral(", ")));
            if (!siguen.isEmpty())
                resumen << QStringLiteral("Siguen vigentes las letras de %1 de sus otros alumnos: %2; su monto cubría también "
                                          "las cuotas de %3: genérelas de nuevo.")
                               .arg(rutAnterior, siguen.join(QStringLiteral(", ")), c.ciAlu);
        }

        // Both log entries are written on the same connection before the commit, so they belong to
        // the transaction of the change they describe.
        data::Log_CambioApoderado(QStringLiteral("Cambio apoderado alumno rut : ") + c.ciAlu +
                                      QStringLiteral("\nApoderado Antiguo : ") + c.rutAnterior +
                                      QStringLiteral("\n Nuevo Apoderado : ") + rutNuevo +
                                      QStringLiteral("\n Para el año : ") + QString::number(c.agno),
                                  cn);
        data::BitacorasAlumno(c.ciAlu,
                              {QStringLiteral("El alumno a dejado de tener a ") + c.nombreAnterior + QStringLiteral(" Rut ") +
                                   c.rutAnterior + QStringLiteral(" como apoderado"),
                               QStringLiteral("El nuevo apoderado del alumno es ") + NombreApoNuevo(c.formulario) +
                                   QStringLiteral(" Rut ") + rutNuevo},
                              cn);
        tx.commit();
        r.hecho = true;
        // Warnings come first and the closing message last, with one line for each kind of paper
        // that moved, stayed or was cancelled. Without such lines it is the bare confirmation.
        r.mensajes = std::move(avisos.mensajes);
        r.mensajes.push_back(MessageRequest{resumen.isEmpty() ? QStringLiteral("Cambio Realizado")
                                                              : QStringLiteral("Cambio Realizado\n\n") +
                                                                    resumen.join(QLatin1Char('\n'))});
        return r;
    });
}

// Compares the first characters of the full name with the text, so "%" and "_" need no escaping:
// "PER" asks for LEFT(name, 3) = 'PER'. An empty text returns early, because LEFT(name, 0) = ''
// would list everyone.
std::vector<AlumnoEncontrado> BuscaAlumnosPorNombre(const QString& inicio, Connection& cn)
{
    std::vector<AlumnoEncontrado> v;
    if (inicio.isEmpty())
        return v;
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS nombre "
                       "FROM postulantes p WHERE LEFT(CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), ?) = ? "
                       "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
                       "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu"),
        {inicio.size(), inicio});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return v;
}

// Works like the search by name, but on the beginning of the RUN as stored, and lists by RUN.
std::vector<AlumnoEncontrado> BuscaAlumnosPorRun(const QString& inicio, Connection& cn)
{
    std::vector<AlumnoEncontrado> v;
    if (inicio.isEmpty())
        return v;
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) FROM postulantes p "
                       "WHERE LEFT(p.ci_alu, ?) = ? AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
                       "ORDER BY p.ci_alu"),
        {inicio.size(), inicio});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return v;
}

QStringList AnnosApoderados(Connection& cn)
{
    QStringList annos;
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT agno FROM apo_x_alu ORDER BY agno DESC"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        annos << rs.at(i, 0).toString();
    return annos;
}

namespace {

// Turns the first row of a kColumnasApoderado query into a filled form. Fields are read by
// position, so a column added or moved there must be followed here.
std::optional<ApoderadoMostrado> apoderadoDe(const platform::RecordSet& rs, const QString& ciAlu, Connection& cn)
{
    if (rs.isEmpty())
        return std::nullopt;
    ApoderadoMostrado a;
    a.rut = rs.field(0).toString();
    FormularioCambio& f = a.formulario;
    f.digitos = common::RutSinDigito(a.rut);
    f.digito = common::DigitoDeRut(a.rut);
    f.nombres = rs.field(1).toString();
    f.apellidoPaterno = rs.field(2).toString();
    f.apellidoMaterno = rs.field(3).toString();
    f.direccion = rs.field(4).toString();
    f.comuna = rs.field(5).toString();
    f.region = rs.field(6).toString();
    f.fono = rs.field(7).toString();
    f.celular = rs.field(8).toString();
    f.nivelEducacional = rs.field(9).toString();
    f.ocupacion = rs.field(10).toString();
    f.empresa = rs.field(11).toString();
    f.fonoEmpresa = rs.field(12).toString();
    f.convenio = rs.field(13).toString();
    f.tipoApoderado = rs.field(14).toString();
    // The kinship belongs to the link and not to the guardian, so it is read apart, from the
    // newest year that joins this student and this guardian. It stays empty if the two were never
    // linked.
    f.parentesco = cn.scalar(QStringLiteral("SELECT parent_apo FROM apo_x_alu WHERE ci_alu = ? AND rut_apo = ? "
                                            "ORDER BY agno DESC LIMIT 1"),
                             {ciAlu, a.rut})
                       .toString();
    return a;
}

// The left joins keep a guardian whose commune, agreement or kind has no match; those fields are
// then empty. Agreement and kind are compared as text, so a stored "3 " still finds code 3. The
// text ends in a blank because the callers append their JOIN or WHERE directly.
const QString kColumnasApoderado = QStringLiteral(
    "SELECT a.rut_apo, a.noms_apo, a.ape1_apo, a.ape2_apo, a.dir_apo, g.comuna, g.provincia, a.fon_c_apo, a.cel_apo, "
    "a.nivel_educ_apo, a.profesio_apo, a.empresa, a.empresa_fon, c.des_conv, t.des_tipo_apo FROM apoderados a "
    "LEFT JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
    "LEFT JOIN convenios c ON CAST(c.cod_conv AS CHAR) = TRIM(a.cod_conv) "
    "LEFT JOIN tipo_apo t ON CAST(t.cod_tipo_apo AS CHAR) = TRIM(a.cod_tipo_apo) ");

}  // namespace

// If the student has several guardians in the year, the one with the lowest RUN is taken, so
// repeated reads show the same one.
std::optional<ApoderadoMostrado> ApoderadoDelAnno(const QString& ciAlu, int agno, Connection& cn)
{
    return apoderadoDe(cn.query(kColumnasApoderado + QStringLiteral("JOIN apo_x_alu x ON x.rut_apo = a.rut_apo "
                                                                    "WHERE x.ci_alu = ? AND x.agno = ? "
                                                                    "ORDER BY a.rut_apo LIMIT 1"),
                                {ciAlu, agno}),
                       ciAlu, cn);
}

// Finds a guardian by RUN whether or not he is linked to the student; ciAlu serves only to look up
// an earlier kinship.
std::optional<ApoderadoMostrado> ApoderadoPorRut(const QString& rut, const QString& ciAlu, Connection& cn)
{
    return apoderadoDe(cn.query(kColumnasApoderado + QStringLiteral("WHERE a.rut_apo = ? LIMIT 1"), {rut}), ciAlu, cn);
}

ListasCambio LeeListasCambio(Connection& cn)
{
    ListasCambio l;
    const auto columna = [&](const QString& sql, QStringList& lista) {
        const platform::RecordSet rs = cn.query(sql);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            // Rows without a description are left out, since they would show as blank choices.
            if (!rs.at(i, 0).isNull())
                lista << rs.at(i, 0).toString();
        }
    };
    columna(QStringLiteral("SELECT des_tipo_apo FROM tipo_apo ORDER BY cod_tipo_apo"), l.tipos);
    columna(QStringLiteral("SELECT des_conv FROM convenios ORDER BY cod_conv"), l.convenios);
    // comunas and regiones are parallel lists: the same index gives a commune and its region. That
    // is why NULLs are not skipped here, as dropping one side would shift the pairs. A commune
    // name found in two provinces appears twice, once with each.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT DISTINCT comuna, provincia FROM codigos__geograficos ORDER BY comuna ASC, provincia"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        l.comunas << rs.at(i, 0).toString();
        l.regiones << rs.at(i, 1).toString();
    }
    return l;
}

}  // namespace kalmeo::students
