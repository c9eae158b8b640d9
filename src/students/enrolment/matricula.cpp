/*
 * Enrols one applicant: it checks whatever can refuse him, then records the enrolment, the
 * vacancy, the logs and the fee plan in one transaction. Matricular runs the stages in order and
 * gathers their findings in Contexto; a stage that refuses ends the press with a
 * ResultadoMatricula. Both window variants follow this path but differ in checks, wording and
 * pricing. The year's guardian links are written before the debts are weighed, so the former links
 * are kept in memory and put back on refusal. graba comes last and looks for an existing enrolment
 * again under the applicant's lock.
 */
#include "students/enrolment/matricula.h"

#include "common/anchos.h"
#include "common/conexion.h"
#include "common/dinero.h"
#include "common/fechas.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "data/bitacoras.h"
#include "data/columnas.h"
#include "data/matriculas.h"
#include "data/mensualidades.h"
#include "finance/ledger/corrige_valor_nuevo.h"
#include "finance/ledger/deudores.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/validaciones.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <iterator>
#include <map>
#include <optional>

namespace kalmeo::students {

using platform::Answer;
using platform::Buttons;
using platform::Connection;
using platform::Icon;
using platform::MessageRequest;
using Fin = ResultadoMatricula::Fin;

namespace {

const QString kOrigen = QStringLiteral("From_proc_Cursos.Btn_Ace_Mat_Click");
const QString kMensajeKalmeo = QStringLiteral("Mensaje de Kalmeo");

bool esGeneral(const SolicitudMatricula& s)
{
    return s.variante == VarianteMatricula::General;
}

// The year typed as the program reads it: text that is no number counts 0.
int numeroAnno(const QString& texto)
{
    // Blanks around the number are dropped: " 2027 " gives 2027, while "20a7" and an empty text
    // give 0, a year that Matricular then refuses as past.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// "dd/mm/yyyy", "dd-mm-yyyy" or "yyyy-mm-dd".
QDate leeFecha(const QString& texto)
{
    const QString t = texto.trimmed();
    // The first form that gives a real date wins, so "05/03/2027" is 5 March. When none fits, the
    // answer is an invalid date and the caller has to test it.
    for (const char* f : {"dd/MM/yyyy", "dd-MM-yyyy", "yyyy-MM-dd", "yyyy/MM/dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

MessageRequest caja(const QString& texto, Icon icono = Icon::None, const QString& titulo = {},
                    Buttons botones = Buttons::Ok)
{
    return MessageRequest{texto, titulo, icono, botones, std::nullopt};
}

// Makes an answer with a single box, the shape of nearly every refusal; foco names the control to
// return to and stays empty when there is none.
ResultadoMatricula termina(Fin fin, MessageRequest m, const QString& foco = {})
{
    ResultadoMatricula r;
    r.fin = fin;
    r.mensajes.push_back(std::move(m));
    r.foco = foco;
    return r;
}

// The failure box of a step, in each window's own format.
MessageRequest anomalia(const SolicitudMatricula& s, qint64 numero, const QString& descripcion, const QString& origen)
{
    // The general window puts the number first and the origin last, the campus window the reverse.
    const QString texto = esGeneral(s)
                              ? QString::number(numero) + QStringLiteral("\n\n") + descripcion + QStringLiteral("\n\n") + origen
                              : origen + QStringLiteral("\n\n") + descripcion + QStringLiteral("\n\n") + QString::number(numero);
    return caja(texto, Icon::Warning, QStringLiteral("ALERTA DE ANOMALÍA"));
}

// A duplicate enrolment: only the key of the `matriculas` insert says so.
struct Duplicada {};
// A refusal found inside the recording: the transaction rolls back and the press ends with it.
struct RechazoInterno {
    // The complete answer for the user, built where the refusal was found and returned by
    // Matricular once the rollback is done.
    ResultadoMatricula resultado;
};

// Runs a step; when it fails the anomaly box is shown (no transaction is open by then: the step's
// own has rolled back) and the step is tried once more. False when it failed twice.
template <typename F>
bool conReintento(const SolicitudMatricula& s, const Dialogo& dialogo, F&& paso)
{
    // A step may run twice, so it has to reset whatever it writes outside itself. Two failures
    // show two boxes. Only these two kinds of error are handled; anything else leaves the loop at
    // once and reaches the caller.
    for (int intento = 0; intento < 2; ++intento) {
        try {
            paso();
            return true;
        } catch (const finance::ErrorFinanzas& e) {
            // An error that names its own origin keeps it; otherwise the enrolment button is
            // named.
            dialogo(anomalia(s, e.numero(), e.descripcion(), e.origen().isEmpty() ? kOrigen : e.origen()));
        } catch (const platform::DbError& e) {
            dialogo(anomalia(s, e.nativeCode(), e.message(), kOrigen));
        }
    }
    return false;
}

// One fee of the plan as stored: its folio, month, what has been paid on it and the amounts that
// make up its price. It is a copy, so changing it has no effect until fijaMontos stores it.
struct Detalle {
    data::Folio folio = 0;
    int mes = 0;
    common::Pesos abono;
    data::MontosDetalle montos;
};

std::vector<Detalle> detallesDe(const QString& run, int agno, const QString& concepto, Connection& cn)
{
    // Only the column is put in lower case, so the concept must be passed in lower case: "ct00",
    // "esco" or "inco". Each call reads the table again, which is how one discount sees what the
    // one before it stored.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT folio_dtll, monto_total, monto_exen_hno, monto_exen_bca, monto_exen_desc, monto_exen_conv, "
                       "monto_exen_tipo_pago, cod_convenio, mes, monto_abono FROM fnza_detalle_mensualidad "
                       "WHERE run_alu = ? AND agno = ? AND LOWER(concepto) = ? ORDER BY mes, folio_dtll"),
        {run, agno, concepto});
    std::vector<Detalle> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        Detalle d;
        d.folio = rs.at(i, 0).toLongLong();
        // The amounts are read by position in the SELECT; a field added there moves the month and
        // the payment at positions 8 and 9.
        d.montos.total = common::Pesos::deCampo(rs.at(i, 1));
        d.montos.exencionHermano = common::Pesos::deCampo(rs.at(i, 2));
        d.montos.exencionBeca = common::Pesos::deCampo(rs.at(i, 3));
        d.montos.exencionDescuento = common::Pesos::deCampo(rs.at(i, 4));
        d.montos.exencionConvenio = common::Pesos::deCampo(rs.at(i, 5));
        d.montos.exencionTipoPago = common::Pesos::deCampo(rs.at(i, 6));
        d.montos.codConvenio = rs.at(i, 7).toString();
        d.mes = rs.at(i, 8).toInt();
        d.abono = common::Pesos::deCampo(rs.at(i, 9));
        v.push_back(d);
    }
    return v;
}

// The fees the recording leaves at their price because they already carry a payment (a student
// withdrawn and enrolled again in the year paid them under his first enrolment), by month.
class CuotasConservadas {
public:
    // Whether the detail may be priced again; a paid one is kept and remembered.
    bool libre(const Detalle& d, const char* concepto)
    {
        // Any amount already paid, even part of the fee, makes it keep its price.
        if (d.abono == common::Pesos())
            return true;
        const QString c = QString::fromLatin1(concepto);
        // The key is month and concept, so a fee turned down once for its price and again for each
        // discount is named once, and the names come out in month order. Monthly fees go by their
        // month; the two special fees have names of their own.
        nombres_[{d.mes, c}] = c == QLatin1String("inco")   ? QStringLiteral("Cuota de incorporación")
                               : c == QLatin1String("ct00") ? QStringLiteral("Matrícula")
                                                            : common::NombreMes(d.mes);
        return false;
    }
    std::optional<MessageRequest> aviso() const
    {
        // With nothing kept there is no notice at all, rather than one with an empty list.
        if (nombres_.empty())
            return std::nullopt;
        QStringList n;
        for (const auto& [clave, nombre] : nombres_)
            n << nombre;
        return MessageRequest{QStringLiteral("Las cuotas ya pagadas conservan su valor: ") + n.join(QStringLiteral(", ")) +
                                  QStringLiteral("."),
                              kMensajeKalmeo, Icon::Information};
    }

private:
    std::map<std::pair<int, QString>, QString> nombres_;
};

// Stores the amounts through the ledger, which derives the net, the state and the month total.
void fijaMontos(Detalle d, std::vector<MessageRequest>& avisos, Connection& cn)
{
    // A total of 100,000 with 10,000 off for a sibling and 20,000 of discount leaves a net of
    // 70,000. The same subtraction is made where the discounts are worked out in graba, so a new
    // exemption has to be added in both places.
    const common::Pesos neto = d.montos.total - d.montos.exencionHermano - d.montos.exencionBeca -
                               d.montos.exencionDescuento - d.montos.exencionConvenio - d.montos.exencionTipoPago;
    // The decimal net is kept in ten-thousandths, so the pesos are multiplied by the scale to keep
    // their value. Exemptions larger than the total would give a negative net, which is held at 0.
    d.montos.netoDecimal = common::UF::DesdeDiezmilesimas(std::max<qint64>(neto.valor(), 0) * common::UF::kEscala);
    finance::Resultado<bool> r = finance::fijar_montos_detalle(cn, d.folio, d.montos);
    // The notices are copied out before the outcome is looked at, so those of a refused amount are
    // in the caller's list too.
    for (const MessageRequest& m : r.avisos.mensajes)
        avisos.push_back(m);
    // A refusal by the ledger becomes an exception, so the enrolment rolls back whole instead of
    // staying with some fees priced and others not.
    if (!r.valor)
        throw finance::ErrorFinanzas(finance::numeroError(finance::errores::kComparacionDetalle),
                                     QStringLiteral("No se pudo fijar el monto del detalle folio ") +
                                         QString::number(d.folio),
                                     QStringLiteral("Form_proc_Cursos_tol.Btn_Ace_Mat_Click"));
}

// What the checks found and the recording needs.
struct Contexto {
    // The RUN with its hyphen and check digit, the form in which every query here looks the
    // student up.
    QString run;
    int anno = 0;
    QString annoTexto;
    QString codJor;
    QString rutApo;       // the registration guardian
    QString nombreApo;
    // Has a meaning only when conIncorporacion is set.
    common::Pesos cuotaIncorporacion;
    bool conIncorporacion = false;
    // Without a value the enrolment fee keeps the price the plan gave it, and no value is stored.
    std::optional<common::Pesos> valorMatricula;
    QString arancelUF;    // campus variant, years after the UF gate
    AjustesMatricula ajustes;
};

// What the general press checks before it copies the registration guardians into the year's links,
// in one read: the registration guardian (the first one the registration lists) with his phone and
// e-mail, whether the applicant holds an active enrolment of the year, whether his course has its
// fee values, and his links of the year as they stand, to put back should the debts refuse him.
struct Ficha {
    QString rutApo, celular, email;
    bool matriculado = false;
    bool conValores = false;
    std::vector<data::VinculoApoderado> vinculos;
};

Ficha leeFicha(const SolicitudMatricula& s, const Contexto& c, Connection& cn)
{
    // Three reads share five columns, and the first column tags the rows: 'i' the guardian, 'm'
    // the two yes-or-no answers, 'v' one row per link. The text put in for %1 takes two of the
    // seven parameters, the second year and the course, so the order of the list has to follow the
    // order of the SQL.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("(SELECT 'i', i.rut_apo, a.cel_apo, a.email, NULL FROM apo_x_ins i LEFT JOIN apoderados a "
                       "ON a.rut_apo = i.rut_apo WHERE i.ci_alu = ? LIMIT 1) "
                       "UNION ALL SELECT 'm', EXISTS (SELECT 1 FROM matriculas WHERE ci_alu = ? AND activo_alu = 'SI' "
                       "AND anno_mat = ?), %1, NULL, NULL "
                       "UNION ALL SELECT 'v', ci_alu, rut_apo, parent_apo, agno FROM apo_x_alu WHERE ci_alu = ? "
                       "AND agno = ?")
            .arg(finance::SqlValoresParaMatricula()),
        {c.run, c.run, c.anno, c.anno, s.codEns + s.numGra, c.run, c.anno});
    // Without an 'i' row the guardian's RUT stays empty, which Matricular takes as "no guardian
    // registered". The outer join still gives the row when the guardian has no record of his own;
    // his phone and e-mail are then empty.
    Ficha f;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString que = rs.at(i, 0).toString();
        if (que == QLatin1String("i")) {
            f.rutApo = common::textoCampo(rs.at(i, 1));
            f.celular = rs.at(i, 2).toString();
            f.email = rs.at(i, 3).toString();
        } else if (que == QLatin1String("m")) {
            f.matriculado = rs.at(i, 1).toInt() != 0;
            f.conValores = rs.at(i, 2).toInt() != 0;
        } else {
            f.vinculos.push_back(
                {rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toString(), rs.at(i, 4).toInt()});
        }
    }
    return f;
}

// --- The recording ---------------------------------------------------------------------------------

void graba(const SolicitudMatricula& s, const Contexto& c, const EntornoMatricula& e, Connection& cn,
           std::vector<MessageRequest>& avisos)
{
    const common::LoginState& login = common::loginState();
    // Any exception from here on leaves the transaction uncommitted, and it rolls back as it goes
    // out of scope. Nothing in this function may commit by itself or show a box, since a box would
    // hold the locks while the user reads it.
    platform::Transaction tx(cn);

    // Another workstation enrolling the same applicant waits here, then finds the enrolment.
    if (!data::BloqueaPostulante(c.run, cn))
        throw RechazoInterno{termina(Fin::Rechazado,
                                     caja(QStringLiteral("No existe la ficha del alumno ") + c.run + QStringLiteral("."),
                                          Icon::Critical, QStringLiteral("ALERTA DE VALIDACIÓN")))};
    // The transaction's first plain read, after the applicant's lock: it sees what another
    // workstation committed while this one waited. A locking read would also lock the gap of the
    // index where the new enrolment goes, and two workstations enrolling different students would
    // then deadlock on their inserts. With it, the guardian whose plan the enrolment rebuilds: the
    // recording writes no link, so its snapshot holds him as the rebuild would read him.
    const platform::Params delAlumno{c.run, c.anno};
    // The general window asks about the chosen year only, the campus window about the working year
    // as well. The second column is the plan's guardian, whose query takes the RUN and the year,
    // which is why that pair is bound again at the end.
    const platform::RecordSet leido =
        esGeneral(s)
            ? cn.query(QStringLiteral("SELECT EXISTS (SELECT 1 FROM matriculas WHERE ci_alu = ? AND activo_alu = 'SI' "
                                      "AND anno_mat = ?), ") +
                           finance::SqlApoderadoDelRecalculo(),
                       delAlumno + delAlumno)
            : cn.query(QStringLiteral("SELECT EXISTS (SELECT 1 FROM matriculas WHERE ci_alu = ? AND activo_alu = 'SI' "
                                      "AND anno_mat IN (?, ?)), ") +
                           finance::SqlApoderadoDelRecalculo(),
                       platform::Params{c.run, numeroAnno(login.AnnoActual), c.anno} + delAlumno);
    const bool yaMatriculado = leido.at(0, 0).toInt() != 0;
    // A NULL is kept apart from an empty text: nullopt tells the plan's rebuild that no guardian
    // was found.
    const std::optional<QString> apoderadoDelPlan =
        leido.at(0, 1).isNull() ? std::nullopt : std::optional<QString>(leido.at(0, 1).toString());
    if (yaMatriculado)
        throw RechazoInterno{termina(
            Fin::YaMatriculado,
            caja(esGeneral(s) ? QStringLiteral("El alumno ya se encuentra matriculado para el año seleccionado. NO es "
                                               "posible matricularlo nuevamente.")
                              : QStringLiteral("El alumno ya se encuentra matriculado. NO es posible matricularlo "
                                               "nuevamente."),
                 Icon::Warning, kMensajeKalmeo))};

    data::FilaMatricula f;
    f.ciAlu = c.run;
    f.anno = c.anno;
    f.fecMat = s.fechaMatricula;
    // An enrolment dated 31 December carries the server's own date in this second field; any other
    // date is copied, so 5 March stays 5 March in both.
    f.fecMatR = (s.fechaMatricula.month() == 12 && s.fechaMatricula.day() == 31)
                    ? cn.scalar(QStringLiteral("SELECT CURDATE()")).toDate()
                    : s.fechaMatricula;
    f.usuarioIngreso = login.NombreUsuario;
    f.codEns = s.codEns;
    f.numGra = s.numGra.toInt();
    f.codJor = c.codJor;
    if (esGeneral(s)) {
        // The position in the payment list decides, so the list's order in the window matters. At
        // most one of these four is set, and a position outside 0 to 3 sets none.
        f.indCup = s.posTipoPago == 0;
        f.indCheq = s.posTipoPago == 1;
        f.indPac = s.posTipoPago == 2;
        f.indCont = s.posTipoPago == 3;
        f.indContCheq = s.contadoCon == QStringLiteral("Cheques");
        f.indContTran = s.contadoCon == QStringLiteral("Transferencia");
    } else {
        // Positions 1 and 3 set ind_cheq and ind_cont, which the campus then drops again: only
        // "Cheques" (ind_cup) and "Debito" (ind_pac) stay.
        f.indCup = s.posTipoPago == 0;
        f.indPac = s.posTipoPago == 2;
        f.formaPago = s.tipoPago;
        f.fpMatricula = s.tipoPago;
        f.fpIncorporacion = s.tpIncorporacion;
        f.fpMensualidad = s.tpMensualidad;
    }
    // The enrolment remembers the place it took, so that its unenrolment gives back just that: it
    // is written holding it, and let go in the rare level without a vacancy row.
    f.vacanteTomada = true;
    try {
        // Only a duplicate key raised by this insert becomes Duplicada; one from a later statement
        // remains an ordinary database error. Other failures are thrown on unchanged, so that the
        // retry around the recording can still recognise a deadlock.
        data::InsertaMatricula(f, cn);
    } catch (const platform::DbError& err) {
        if (err.isDuplicateKey())
            throw Duplicada{};
        throw;
    }
    data::MarcaMatriculado(c.run, true, cn);
    // No row changed means the level has no vacancy row for that shift and year, so the mark
    // written with the insert is taken back and a later unenrolment will not give back a place
    // that was never taken.
    if (data::OcupaVacante(s.codEns, s.numGra.toInt(), c.codJor, c.anno, +1, cn) == 0)
        data::MarcaPlazaTomada(c.run, c.anno, s.fechaMatricula, false, cn);
    const QDate fechaPos = leeFecha(s.fechaPostulacion);
    // A blank or unreadable application date leaves the application year as it was, without
    // refusing the enrolment.
    if (fechaPos.isValid())
        data::FijaAnnoPostulacion(c.run, fechaPos, c.anno, cn);
    // The registration guardian goes here, which is why c.rutApo was read earlier and is used for
    // the logs below, and why a second press for the same student can find no guardian although he
    // is enrolled.
    data::BorraApoderadosInscripcion(c.run, cn);

    // Grade "3" of code "110" in 2027 is logged as "3º EB, para el período 2027". The logs belong
    // to the transaction, so a rollback leaves no trace of an enrolment that was not made.
    data::BitacoraAlumno(c.run,
                         QStringLiteral("El alumno fue matriculado en ") + s.numGra + QStringLiteral("º ") +
                             NivelCurso(s.codEns) + QStringLiteral(", para el período ") + c.annoTexto,
                         cn);
    // The entry is cut to 100 characters and then trimmed, so a long name loses its end, not the
    // RUN in front of it.
    data::RegistraOperacion(QStringLiteral("MAT"),
                            (QStringLiteral("MATRICULAS@") + c.run + QStringLiteral("@") + s.nombre).left(100).trimmed(),
                            cn);
    if (!esGeneral(s))
        data::BitacoraFinanzas(c.run, c.rutApo, QStringLiteral("Forma de Pago"),
                               QStringLiteral("El usuario selecciono para el año ") + c.annoTexto +
                                   QStringLiteral(" para matricula: ") + s.tipoPago + QStringLiteral(", mensualidad: ") +
                                   s.tpMensualidad + QStringLiteral(", cuota incorporación: ") + s.tpIncorporacion,
                               0, 0, cn);

    // A plan that cannot be made throws the whole enrolment back (its transaction with it).
    finance::Resultado<bool> plan =
        finance::RecalculaCuota_AluDe(apoderadoDelPlan, c.anno, cn, finance::DeshaceRecalculo::ConElLlamador);
    // The notices are taken before the outcome is tested, because the failure below shows them
    // too.
    for (const MessageRequest& m : plan.avisos.mensajes)
        avisos.push_back(m);
    if (!plan.valor) {
        ResultadoMatricula r = termina(Fin::Fallo, caja(QStringLiteral("La matrícula no fue registrada: no fue posible "
                                                                        "generar el plan de cuotas del año ") +
                                                             c.annoTexto + QStringLiteral("."),
                                                         Icon::Critical, QStringLiteral("ALERTA DE ANOMALÍA")));
        // The plan's notices go ahead of the failure box and travel inside the answer, since
        // Matricular returns that answer alone and drops its own list of notices.
        r.mensajes.insert(r.mensajes.begin(), avisos.begin(), avisos.end());
        throw RechazoInterno{r};
    }
    finance::CorrigeValorNuevo(c.run, c.anno, numeroAnno(login.AnnoActual), cn, e.hoy);

    if (esGeneral(s)) {
        // The pre-kinder enrolment-fee waiver of campus QRG001, for the year the setting names.
        if (s.codEns == QStringLiteral("996") && login.CodColegio.left(6) == QStringLiteral("QRG001")) {
            // The waiver goes by the year in the setting, which may differ from the year being
            // enrolled. The guardian is looked up for that same year, and without a link in it
            // nothing is waived.
            const int annoPK = c.ajustes.annoSinMatriculaPK;
            const QString rutPK = common::TraeDato(QStringLiteral("apo_x_alu"), QStringLiteral("rut_apo"),
                                                   QStringLiteral("ci_alu = ? AND agno = ?"), {c.run, annoPK}, cn);
            if (!rutPK.isEmpty())
                data::QuitaMatriculaPK(c.run, rutPK, annoPK, cn);
        }
    } else {
        // With several guardians linked in the year, the lowest RUT is taken, so each run picks
        // the same one.
        const QString rutPlan = common::TraeDato(QStringLiteral("apo_x_alu"), QStringLiteral("rut_apo"),
                                                 QStringLiteral("ci_alu = ? AND agno = ? ORDER BY rut_apo"),
                                                 {c.run, c.anno}, cn);
        // The campus is read from the first fee of February or later, and from the session when
        // the plan has none.
        QString colegio = common::TraeDato(QStringLiteral("fnza_detalle_mensualidad"), QStringLiteral("colegio"),
                                           QStringLiteral("run_alu = ? AND agno = ? AND mes >= 2 ORDER BY mes"),
                                           {c.run, c.anno}, cn);
        if (colegio.isEmpty())
            colegio = login.CodColegio;

        // The monthly fee that falls in the enrolment-fee month goes while unpaid.
        const QString mesCt00 = common::TraeDato(QStringLiteral("fnza_detalle_mensualidad"), QStringLiteral("mes"),
                                                 QStringLiteral("run_alu = ? AND agno = ? AND LOWER(concepto) = 'ct00' "
                                                                "ORDER BY folio_dtll"),
                                                 {c.run, c.anno}, cn);
        // The removal is tried whether or not a guardian is known; only the recalculation needs
        // his RUT. With the enrolment fee in March, an unpaid March monthly fee goes and the
        // guardian's months are totalled again, while a paid one stays.
        if (!mesCt00.isEmpty() && data::QuitaEscoImpagaDelMes(c.run, c.anno, mesCt00.toInt(), cn) > 0 &&
            !rutPlan.isEmpty())
            data::RecalculaMensualidadesApoderado(rutPlan, c.anno, cn);

        // One object serves the incorporation fee, the enrolment fee and the discounts, so the
        // user gets a single notice naming each kept fee once.
        CuotasConservadas conservadas;
        if (c.conIncorporacion && !rutPlan.isEmpty()) {
            // A student enrolled again in the year keeps the incorporation fee of his first enrolment.
            std::vector<Detalle> incorporacion = detallesDe(c.run, c.anno, QStringLiteral("inco"), cn);
            // A new fee is created only when the student has none for the year. It is then read
            // back, because its folio and stored amounts are needed to price it.
            if (incorporacion.empty()) {
                finance::crear_folio_dtll(c.run, rutPlan, QStringLiteral("inco"), colegio.left(6), 1, c.anno, cn);
                incorporacion = detallesDe(c.run, c.anno, QStringLiteral("inco"), cn);
            }
            for (Detalle d : incorporacion) {
                if (!conservadas.libre(d, "inco"))
                    continue;
                d.montos.total = c.cuotaIncorporacion;
                fijaMontos(d, avisos, cn);
            }
        }
        // The UF amounts go in before the discounts, because the ledger lowers them together with
        // the pesos; set afterwards, they would be at full price again.
        if (!c.arancelUF.isEmpty())
            data::FijaMontosUF(c.run, c.anno, c.arancelUF, cn);
        if (c.valorMatricula) {
            // Each fee is taken by value, so only the total is replaced while the exemptions
            // already stored stay and are taken off the new price.
            for (Detalle d : detallesDe(c.run, c.anno, QStringLiteral("ct00"), cn)) {
                if (!conservadas.libre(d, "ct00"))
                    continue;
                d.montos.total = *c.valorMatricula;
                fijaMontos(d, avisos, cn);
            }
            // Outside the loop, so the chosen value is stored even when every enrolment fee was
            // already paid and kept its price.
            data::GuardaValorMatricula(c.run, c.anno, c.valorMatricula->valor(), login.NombreUsuario, cn);
        }

        QStringList nombres;
        for (int id : s.descuentos) {
            const platform::RecordSet rs = cn.query(
                QStringLiteral("SELECT descuento, porciento_matricula, porciento_mensualidad, "
                               "porciento_cuota_incorporacion FROM descuentos WHERE id_descuento = ?"),
                {id});
            // A discount no longer in the catalogue is passed over: it neither changes a fee nor
            // appears in the log.
            if (rs.isEmpty())
                continue;
            nombres << rs.field(0).toString();
            // Ties each concept to the column of its percentage in the SELECT above; the two have
            // to change together.
            const struct {
                const char* concepto;
                int columna;
            } aplica[] = {{"ct00", 1}, {"esco", 2}, {"inco", 3}};
            for (const auto& a : aplica) {
                // The catalogue leaves a concept's percentage empty when the discount doesn't touch it.
                if (rs.field(a.columna).isNull())
                    continue;
                const common::UF pct = common::UF::deCampo(rs.field(a.columna));
                // A percentage of zero or less does nothing, so a discount can never raise a fee.
                if (pct <= common::UF())
                    continue;
                for (Detalle d : detallesDe(c.run, c.anno, QString::fromLatin1(a.concepto), cn)) {
                    if (!conservadas.libre(d, a.concepto))
                        continue;
                    // On the net the previous discount left, so discounts compound.
                    const common::Pesos neto = d.montos.total - d.montos.exencionHermano - d.montos.exencionBeca -
                                               d.montos.exencionDescuento - d.montos.exencionConvenio -
                                               d.montos.exencionTipoPago;
                    // The percentage is in ten-thousandths, hence the divisor of 100 times the
                    // scale. On a total of 100,000, a discount of 10 % takes 10,000, and a second
                    // one of 20 % takes 18,000 of the 90,000 left, for a total of 28,000 and a net
                    // of 72,000. Halves round up: 10 % of 12,345 is 1,235.
                    d.montos.exencionDescuento +=
                        neto.Porcion(pct.diezmilesimas(), 100 * common::UF::kEscala, common::Redondeo::MitadArriba);
                    // The ledger takes a fee's UF amounts with its pesos: the UF one is discounted too.
                    fijaMontos(d, avisos, cn);
                }
            }
        }
        // Written even when no discount was picked, with the list of names empty.
        data::BitacoraFinanzas(c.run, c.rutApo, QStringLiteral("Descuentos"),
                               QStringLiteral("El usuario selecciono para el año ") + c.annoTexto +
                                   QStringLiteral(" los siguientes descuentos: ") + nombres.join(QStringLiteral(", ")),
                               0, 0, cn);
        if (const auto aviso = conservadas.aviso())
            avisos.push_back(*aviso);
    }

    // Applies to both windows from the set year on, that year included. It comes after all
    // pricing, so that the amounts are final by then.
    if (c.anno >= c.ajustes.annoContabilidad)
        data::CopiaContabilidad(c.run, c.anno, cn);
    // Until this point no other workstation sees any of it. The notices gathered on the way are
    // shown only after this has gone through.
    tx.commit();
}

}  // namespace

// Gives the short level name used in the log. The codes are compared as text, so "010" needs its
// zero, and an unknown code gives an empty name.
QString NivelCurso(const QString& codEns)
{
    if (codEns == QStringLiteral("996"))
        return QStringLiteral("PK");
    if (codEns == QStringLiteral("010"))
        return QStringLiteral("K");
    if (codEns == QStringLiteral("110"))
        return QStringLiteral("EB");
    if (codEns == QStringLiteral("310"))
        return QStringLiteral("EM");
    return {};
}

// A phone read as a number, written back as text: blanks ignored, reading stops at the first
// character that cannot belong to the number.
QString telefonoComoNumero(const QString& texto)
{
    // "+56 9 1234" becomes "5691234"; "09-123" becomes "9", because the hyphen stops the reading
    // and the leading zero is dropped; an empty text becomes "0".
    QString sinBlancos = texto;
    sinBlancos.remove(QRegularExpression(QStringLiteral("\\s")));
    QString digitos;
    int i = 0;
    if (i < sinBlancos.size() && (sinBlancos[i] == u'+' || sinBlancos[i] == u'-'))
        ++i;
    for (; i < sinBlancos.size() && sinBlancos[i].isDigit(); ++i)
        digitos += sinBlancos[i];
    // Leading zeros go, as they would in a number, but one digit is kept. The length test in
    // Matricular therefore counts only digits that matter: "00000012" has two, not eight.
    while (digitos.size() > 1 && digitos.startsWith(u'0'))
        digitos.remove(0, 1);
    return digitos.isEmpty() ? QStringLiteral("0") : digitos;
}

std::optional<MessageRequest> AbreConexionComunes()
{
    // Opens the global common::ConexionComunes and answers nullopt when it worked, a box when it
    // did not. The server and the database come from the finance settings, the account from the
    // program's own connection. Whoever calls it has to close the connection; Matricular does so
    // through its Cierre object.
    const finance::AjustesComunes destino = finance::ajustesComunes();
    const common::ConnectionSettings& cuentas = common::connectionSettings();
    if (common::ConectarBDSinAviso(common::ConexionComunes, destino.servidor, destino.baseDatos, cuentas.mariadb.user,
                                   cuentas.mariadb.password))
        return std::nullopt;
    return MessageRequest{QStringLiteral("No se pudo conectar con la base de datos compartida %1 en el servidor %2. "
                                         "No es posible verificar las listas de bloqueo: la matrícula no se realizó.")
                              .arg(destino.baseDatos, destino.servidor),
                          QStringLiteral("Error de Conexión"), Icon::Critical};
}

namespace {

// This list supplies both the placeholders of sqlAjustes and the values of valoresAjustes, so the
// two agree in number and order. A setting added here must also be read in ajustesDe, or it is
// fetched and ignored.
const char* const kAjustesMatricula[] = {"MatAutorizaApoderados", "MatAutorizaAlumnos",  "MatFonoAutoriza",
                                         "MatChequesIncorporacion", "MatChequesMatricula", "MatChequesMensualidad",
                                         "MatAnnoUF",             "MatAnnoContabilidad", "MatAnnoSinMatriculaPK"};

// Every setting of the press in one read, tagged 'c' (the setting's name, its value), binding
// valoresAjustes().
QString sqlAjustes()
{
    // The three columns and the tag let Matricular append other reads with UNION ALL. These
    // placeholders come first in the text, so their values must be bound first.
    return QStringLiteral("SELECT 'c', param, valor FROM cfg WHERE param IN (%1)")
        .arg(platform::marcasSql(qsizetype(std::size(kAjustesMatricula))));
}

platform::Params valoresAjustes()
{
    platform::Params valores;
    for (const char* n : kAjustesMatricula)
        valores << QString::fromLatin1(n);
    return valores;
}

// The settings from the rows tagged 'c' of such a read; a name stored twice counts as its first row,
// as a lookup of it alone would read.
AjustesMatricula ajustesDe(const platform::RecordSet& rs)
{
    // Names are kept in lower case, so a setting stored with other capitals is still found, as
    // long as the database matched it.
    QHash<QString, QString> leidos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        if (rs.at(i, 0).toString() != QLatin1String("c"))
            continue;
        const QString param = rs.at(i, 1).toString().toLower();
        if (!leidos.contains(param))
            leidos.insert(param, rs.at(i, 2).toString().trimmed());
    }
    // A blank value counts as a missing one, so clearing a setting brings its default back.
    const auto texto = [&leidos](const char* param, const QString& porDefecto) {
        const QString v = leidos.value(QString::fromLatin1(param).toLower());
        return v.isEmpty() ? porDefecto : v;
    };
    // The default also fixes the type of the result. Text that is no whole number, such as
    // "150.000" or "abc", gives the default and not 0.
    const auto numero = [&texto](const char* param, auto porDefecto) {
        bool ok = false;
        const qint64 v = texto(param, QString()).toLongLong(&ok);
        return ok ? static_cast<decltype(porDefecto)>(v) : porDefecto;
    };
    // Each default passed is the value the struct starts with, so a setting without a row leaves
    // its field unchanged.
    AjustesMatricula a;
    a.autorizaApoderados = texto("MatAutorizaApoderados", a.autorizaApoderados);
    a.autorizaAlumnos = texto("MatAutorizaAlumnos", a.autorizaAlumnos);
    a.fonoAutoriza = texto("MatFonoAutoriza", a.fonoAutoriza);
    a.chequesIncorporacion = numero("MatChequesIncorporacion", a.chequesIncorporacion);
    a.chequesMatricula = numero("MatChequesMatricula", a.chequesMatricula);
    a.chequesMensualidad = numero("MatChequesMensualidad", a.chequesMensualidad);
    a.annoUF = numero("MatAnnoUF", a.annoUF);
    a.annoContabilidad = numero("MatAnnoContabilidad", a.annoContabilidad);
    a.annoSinMatriculaPK = numero("MatAnnoSinMatriculaPK", a.annoSinMatriculaPK);
    return a;
}

}  // namespace

AjustesMatricula ajustesMatricula(Connection& cn)
{
    // For callers that need only the settings; Matricular gets the same rows out of its larger
    // first read.
    return ajustesDe(cn.query(sqlAjustes(), valoresAjustes()));
}

// The stages run in a fixed order: what was picked, settings and typed amounts, the year, the
// repair of the RUTs, registration and black lists, the campus's own checks, the debts, and the
// recording. An earlier refusal hides the later ones. Once the guardian links have been written, a
// refusal or failure of the debts' check has to restore them before it returns.
ResultadoMatricula Matricular(const SolicitudMatricula& s, Connection& cn, const Dialogo& dialogo,
                              const EntornoMatricula& e)
{
    const common::LoginState& login = common::loginState();
    const bool general = esGeneral(s);
    Contexto c;
    c.annoTexto = s.anno.trimmed();
    c.anno = numeroAnno(s.anno);
    // "12345678" and "5" give "12345678-5". The check digit is not verified here; a wrong one
    // simply finds no applicant.
    c.run = s.rut.trimmed() + QStringLiteral("-") + s.digito.trimmed();

    // What was picked.
    if (s.jornada.isEmpty())
        return termina(Fin::Incompleto, caja(QStringLiteral("Debe seleccionar una jornada"), Icon::Warning),
                       QStringLiteral("Cmb_Jor_mat"));
    if (general) {
        if (s.tipoPago.isEmpty())
            return termina(Fin::Incompleto, caja(QStringLiteral("Debe seleccionar un tipo de pago")),
                           QStringLiteral("cmb_tipo_pago"));
    } else {
        if (s.tipoPago.isEmpty())
            return termina(Fin::Incompleto, caja(QStringLiteral("Debe seleccionar tipo de pago de la matricula")),
                           QStringLiteral("cmb_tipo_pago"));
        if (s.tpMensualidad.isEmpty())
            return termina(Fin::Incompleto, caja(QStringLiteral("Debe seleccionar tipo de pago de las mensualidades")),
                           QStringLiteral("cmb_tipo_pago"));
        // Anything other than exactly "NO" asks for the fee, and the text must then read as an
        // amount further down.
        c.conIncorporacion = s.cuotaIncorporacion != QStringLiteral("NO");
        if (c.conIncorporacion && s.tpIncorporacion.isEmpty())
            return termina(Fin::Incompleto,
                           caja(QStringLiteral("Debe seleccionar tipo de pago de la cuota de la cuota de incorporación")),
                           QStringLiteral("cmb_tipo_pago"));
    }

    // The user's leave to enrol with debt and the workstation it holds for, which the debts' check
    // weighs.
    QString permiso;
    QString equipo;
    // What the debts' check needs first, read along with the settings. It is used for the first
    // try only and read anew on a second.
    std::optional<finance::LecturaDeudor> lecturaDeudor;
    try {
        // The settings, the shift's code, the user's leave and what the debts' check reads first, in
        // one read.
        platform::Params valores = valoresAjustes();
        // The order follows the SQL text: settings, shift, then the user twice, once for his
        // permission and once for his workstation. The debtor read's values are added at the end.
        valores << s.jornada << login.UsuarioActual << login.UsuarioActual;
        const platform::RecordSet leido = cn.query(
            sqlAjustes() +
                QStringLiteral(" UNION ALL (SELECT 'j', cod_jor, NULL FROM jornadas WHERE des_jor = ? LIMIT 1) "
                               "UNION ALL SELECT 'u', (SELECT matricular_con_deuda FROM usuarios WHERE "
                               "aut_nombre_usuario = ? LIMIT 1), (SELECT equipo FROM usuario_desbloqueo_matricula "
                               "WHERE usuario = ? LIMIT 1) UNION ALL ") +
                finance::SqlLecturaDeudor(),
            valores + finance::ValoresLecturaDeudor());
        c.ajustes = ajustesDe(leido);
        lecturaDeudor = finance::LecturaDeudorDe(leido);
        // Only the shift and the user are picked here; the other tags were taken by the two calls
        // above. The 'u' row is there even for an unknown user, with NULLs that read as no
        // permission.
        for (qsizetype i = 0; i < leido.recordCount(); ++i) {
            const QString que = leido.at(i, 0).toString();
            if (que == QLatin1String("j")) {
                c.codJor = common::textoCampo(leido.at(i, 1));
            } else if (que == QLatin1String("u")) {
                permiso = common::textoCampo(leido.at(i, 1)).trimmed();
                equipo = common::textoCampo(leido.at(i, 2));
            }
        }
        if (!general) {
            // The campus's payment types can be typed into their lists: one too long is refused, never cut.
            if (const auto largo = common::BuscaTextoLargo(
                    QStringLiteral("matriculas"),
                    {{"fp_matricula", s.tipoPago, "T.P. Matricula", "cmb_tipo_pago"},
                     {"fp_incorporacion", s.tpIncorporacion, "T.P. Incorporación", "cmb_tp_incorporacion"},
                     {"fp_mensualidad", s.tpMensualidad, "T.P. Mensualidad", "cmb_tp_mensualidad"}},
                    cn))
                return termina(Fin::Incompleto, largo->mensaje, largo->control);
            // From the accounting year on the value is required. Before it the box may stay blank,
            // which leaves c.valorMatricula unset.
            if (s.valorMatricula.trimmed().isEmpty() && c.anno >= c.ajustes.annoContabilidad)
                return termina(Fin::Incompleto,
                               caja(QStringLiteral("Debe seleccionar el valor de la matricula"), Icon::Information));
            // Amounts typed into the lists are read as the workstation writes them ("150.000"); a
            // refusal writes nothing.
            const auto rechazoMonto = [](const common::MontoTecleado<common::Pesos>& m, const QString& campo,
                                         const QString& otro) -> std::optional<QString> {
                // Answers nothing when the amount is good, zero included. Text the reader rejected
                // gets the reader's own message; a negative or missing amount gets the caller's.
                if (m.monto && *m.monto >= common::Pesos())
                    return std::nullopt;
                return m.rechazado() ? m.mensaje(campo) : otro;
            };
            if (c.conIncorporacion) {
                const auto a = common::LeeMontoTecleado(s.cuotaIncorporacion);
                if (const auto falla = rechazoMonto(a, QStringLiteral("Cuota incorporación"),
                                                    QStringLiteral("La cuota de incorporación debe ser un monto en "
                                                                   "pesos, sin decimales.")))
                    return termina(Fin::Incompleto, caja(*falla, Icon::Warning),
                                   QStringLiteral("cbx_cuota_incorporacion"));
                // The monto was proved present by rechazoMonto, so it can be read without another
                // test.
                c.cuotaIncorporacion = *a.monto;
            }
            if (!s.valorMatricula.trimmed().isEmpty()) {
                const auto v = common::LeeMontoTecleado(s.valorMatricula);
                if (const auto falla = rechazoMonto(v, QStringLiteral("Valor mat."),
                                                    QStringLiteral("El valor de la matrícula debe ser un monto en "
                                                                   "pesos, sin decimales.")))
                    return termina(Fin::Incompleto, caja(*falla, Icon::Warning), QStringLiteral("cb_valor_mat"));
                c.valorMatricula = *v.monto;
            }
        }
    } catch (const platform::DbError& err) {
        // This read is not tried again: a failure ends the press at once, before anything has been
        // written.
        return termina(Fin::Fallo, anomalia(s, err.nativeCode(), err.message(), kOrigen));
    }
    // The kind of cash payment is asked only in the general window, and only now, after the
    // settings have been read.
    if (general && s.tipoPago == QStringLiteral("Contado") && s.contadoCon.isEmpty())
        return termina(Fin::Incompleto,
                       caja(QStringLiteral("Si la forma de pago es Contado, debe seleccionar Cheques o Transferencia"),
                            Icon::Information));

    ResultadoMatricula resultado;
    // General: the year is checked before the repair; the campus variant repairs first.
    auto annoValido = [&]() -> std::optional<ResultadoMatricula> {
        // With today in 2026, the years 2026 and 2027 pass and 2025 is refused; a year that was no
        // number counts 0 and is refused too.
        if (c.anno < e.hoy.year())
            return termina(Fin::Rechazado,
                           caja(QStringLiteral("Imposible matricular a un alumno en el año ") + c.annoTexto +
                                    QStringLiteral("."),
                                Icon::Critical, QStringLiteral("ALERTA DE VALIDACIÓN")));
        return std::nullopt;
    };
    if (general)
        if (auto r = annoValido())
            return *r;

    // Guardian RUTs stored without their leading zero: found without locks, changed (when there
    // are any) in a short transaction of the repair's own.
    qint64 sinCompletar = 0;
    // The repair is kept even if the enrolment is refused later, as it has its own transaction. It
    // runs before the guardian is read, so that his RUT is found in its repaired form.
    if (!conReintento(s, dialogo, [&] { sinCompletar = data::ReparaRutsApoderados(cn).sinCompletar; })) {
        resultado.fin = Fin::Fallo;
        return resultado;
    }
    // From here on each answer carries the number of RUTs the repair could not complete, so every
    // return below has to pass through this.
    auto conRuts = [sinCompletar](ResultadoMatricula r) {
        r.rutsSinCompletar = sinCompletar;
        return r;
    };
    if (!general)
        if (auto r = annoValido())
            return conRuts(*r);

    // The year's links as they were before this press, and the only copy of them; the debts'
    // refusal writes them back from here.
    std::vector<data::VinculoApoderado> vinculosPrevios;
    std::optional<ResultadoMatricula> fin;
    std::optional<finance::ListasDeudores> deudoras;
    // The connection to the network's shared database, opened for the black lists, stays open for
    // the debtor lists of the debts' check, and is closed whatever happens.
    struct Cierre {
        // Runs on every return below and on exceptions. No pointer to the shared connection may
        // outlive this function.
        ~Cierre() { common::ConexionComunes.reset(); }
    } cierre;
    // Two outcomes are told apart: a false answer means the checks could not be made, while a true
    // one with fin set means they were made and refused the applicant.
    const bool chequeado = conReintento(s, dialogo, [&] {
        // A second try starts clean, so no refusal from an interrupted first one remains.
        fin.reset();
        std::optional<Ficha> ficha;
        if (general) {
            // One read gives the general window its guardian, the enrolment, the fee values and
            // the former links; the campus window asks for these one at a time, as it needs them.
            ficha = leeFicha(s, c, cn);
            c.rutApo = ficha->rutApo;
        } else {
            c.rutApo = common::TraeDato(QStringLiteral("apo_x_ins"), QStringLiteral("rut_apo"),
                                        QStringLiteral("ci_alu = ?"), {c.run}, cn);
        }

        if (!general) {
            const platform::RecordSet cond = cn.query(
                QStringLiteral("SELECT condicional FROM fnza_bloqueados_condicionales WHERE rut = ? LIMIT 1"), {c.run});
            if (!cond.isEmpty()) {
                // The length of the stored value picks the message: two characters or more, such
                // as "SI", read as conditional, while one character or none reads as a lapsed
                // enrolment.
                fin = termina(Fin::Rechazado,
                              caja(cond.field(0).toString().size() > 1
                                       ? QStringLiteral("El alumno no puede ser matriculado porque se encuentra "
                                                        "CONDICIONAL")
                                       : QStringLiteral("El alumno no puede ser matriculado porque tiene CADUCIDAD de "
                                                        "matricula"),
                                   Icon::Information));
                return;
            }
        }
        // The guardian named at registration: without one nothing is written. An enrolled student
        // (whose registration guardian the enrolment took) hears that he is enrolled.
        if (c.rutApo.isEmpty()) {
            // The wording depends on this: missing a guardian is normal for someone already
            // enrolled, and telling him to register one would mislead.
            const bool matriculado =
                general ? ficha->matriculado
                        : common::ExisteRegistro(QStringLiteral("matriculas"),
                                                 QStringLiteral("ci_alu = ? AND activo_alu = 'SI' AND anno_mat IN (?, ?)"),
                                                 {c.run, numeroAnno(login.AnnoActual), c.anno}, cn);
            if (matriculado) {
                fin = termina(Fin::YaMatriculado,
                              caja(general ? QStringLiteral("El alumno ya se encuentra matriculado para el año "
                                                            "seleccionado. NO es posible matricularlo nuevamente.")
                                           : QStringLiteral("El alumno ya se encuentra matriculado. NO es posible "
                                                            "matricularlo nuevamente."),
                                   Icon::Warning, kMensajeKalmeo));
                return;
            }
            fin = termina(Fin::Rechazado,
                          caja(QStringLiteral("El alumno RUT ") + c.run +
                                   QStringLiteral(" no tiene apoderado registrado en su inscripción (apoderado "
                                                  "inexistente). Registre el apoderado antes de matricular."),
                               Icon::Critical, QStringLiteral("ALERTA DE VALIDACIÓN")));
            return;
        }
        if (general) {
            if (ficha->matriculado) {
                fin = termina(Fin::YaMatriculado,
                              caja(QStringLiteral("El alumno ya se encuentra matriculado para el año seleccionado. NO "
                                                  "es posible matricularlo nuevamente."),
                                   Icon::Warning, kMensajeKalmeo));
                return;
            }
            // Without the course's values for the year no plan could be priced, so the applicant
            // is refused before any link is written.
            if (!ficha->conValores) {
                fin = termina(Fin::Rechazado,
                              caja(QStringLiteral("EL ALUMNO RUT ") + c.run +
                                       QStringLiteral(" NO PUEDE SER MATRICULADO PUES NO ESTA DEFINIDO EL ARANCEL DEL "
                                                      "AÑO ") +
                                       c.annoTexto + QStringLiteral("."),
                                   Icon::Critical, QStringLiteral("Definir Aranceles para el Año ") + c.annoTexto));
                return;
            }
            // Taken before the next statement changes the links, so that there is something to go
            // back to.
            vinculosPrevios = ficha->vinculos;
            // A statement of its own: a wait for another workstation's lock that ran out runs it again.
            platform::retryTransaction(cn, [&] { return data::VinculaApoderadosInscripcion(c.run, c.anno, cn); });

            const QString& cel = ficha->celular;
            const QString& mail = ficha->email;
            // Judged on the number and not the text: a missing phone becomes "0", one digit, and
            // is refused, as is any number with fewer than eight digits once leading zeros are
            // dropped.
            if (telefonoComoNumero(cel).size() < 8) {
                fin = termina(Fin::Rechazado,
                              caja(QStringLiteral("Alumno no puede ser matriculado si no se ha ingresado el celular")));
                return;
            }
            if (mail.size() < 8 || !mail.contains(u'@') || !mail.contains(u'.')) {
                fin = termina(Fin::Rechazado,
                              caja(QStringLiteral("Alumno no puede ser matriculado si no se ha ingresado el email")));
                return;
            }
        }

        // The network's black lists, the guardian's and the student's first entries, in one read with
        // the debtor lists the debts' check weighs should the campus's ledger show no debt.
        if (auto sinComunes = AbreConexionComunes()) {
            // If the shared database cannot be reached the enrolment is refused; the black lists
            // are not skipped.
            fin = termina(Fin::Rechazado, caja(sinComunes->text, sinComunes->icon, sinComunes->title));
            return;
        }
        Connection& comunes = *common::ConexionComunes;
        const QString cola = QStringLiteral(", si desea matricular necesita autorizacion de ");
        // Each branch has to give four columns, the number also passed to SqlListasDeudores. The
        // outer joins keep an entry whose school has no row in colegios; its name is then NULL and
        // reads as empty, but the block still counts.
        const platform::RecordSet negras = comunes.query(
            QStringLiteral("(SELECT 'apo' AS lista, l.motivo, c.nombre, l.colegio FROM fnza_lista_negra_apoderados l "
                           "LEFT JOIN colegios c ON c.colegio = l.colegio WHERE l.ci_apo = ? AND l.bloqueado = 1 LIMIT 1) "
                           "UNION ALL (SELECT 'alu', l.motivo, c.nombre, l.colegio FROM fnza_lista_negra_alumnos l "
                           "LEFT JOIN colegios c ON c.colegio = l.colegio WHERE l.ci_alu = ? AND l.bloqueado = 1 LIMIT 1) "
                           "UNION ALL ") +
                finance::SqlListasDeudores(4),
            platform::Params{c.rutApo, c.run} + finance::ValoresListasDeudores(c.run, c.rutApo));
        deudoras = finance::ListasDeudoresDe(negras, c.run, c.rutApo);
        // The rows are found by their tag, since a missing entry shifts the ones after it and a
        // UNION promises no order.
        std::optional<qsizetype> negraApo, negraAlu;
        for (qsizetype i = 0; i < negras.recordCount(); ++i) {
            const QString lista = negras.at(i, 0).toString();
            if (lista == QLatin1String("apo"))
                negraApo = i;
            else if (lista == QLatin1String("alu"))
                negraAlu = i;
        }
        // The guardian's entry is looked at first, so when both are listed the message speaks of
        // him alone.
        if (negraApo) {
            fin = termina(Fin::Rechazado,
                          caja(QStringLiteral("El apoderado no puede matricular por ") +
                                   negras.at(*negraApo, 1).toString() + QStringLiteral(" en ") +
                                   negras.at(*negraApo, 2).toString() + cola + c.ajustes.autorizaApoderados +
                                   QStringLiteral(", comunicarse al fono ") + c.ajustes.fonoAutoriza,
                               Icon::Information));
            return;
        }
        if (negraAlu) {
            const QString motivo = negras.at(*negraAlu, 1).toString();
            QString lugar = negras.at(*negraAlu, 2).toString();
            QString autoriza = c.ajustes.autorizaAlumnos;
            // The campus window names the same authoriser for guardians and students, and shows
            // the place in its own way.
            if (!general) {
                autoriza = c.ajustes.autorizaApoderados;
                // These two texts are compared whole with the stored reason. For them the school's
                // code is shown as it is; for any other reason the code is turned into the
                // establishment's name.
                const bool deCheques =
                    motivo == QStringLiteral("Apoderado con cheque(s) protestado(s) sin regularizar") ||
                    motivo == QStringLiteral("Apoderado con cheque(s) en cartera vencido(s) y sin regularizar");
                const QString colegio = negras.at(*negraAlu, 3).toString();
                lugar = deCheques ? colegio
                                  : common::TraeDato(QStringLiteral("establecimientos"), QStringLiteral("nom_est"),
                                                     QStringLiteral("colegio = ?"), {colegio}, cn);
            }
            fin = termina(Fin::Rechazado,
                          caja(QStringLiteral("El alumno no puede ser matriculado porque el ") + motivo +
                                   QStringLiteral(" en ") + lugar + cola + autoriza +
                                   QStringLiteral(", comunicarse al fono ") + c.ajustes.fonoAutoriza,
                               Icon::Information));
            return;
        }
    });
    // The user has already seen the anomaly boxes of both tries, so the answer carries no further
    // message.
    if (!chequeado) {
        resultado.fin = Fin::Fallo;
        return conRuts(resultado);
    }
    if (fin)
        return conRuts(*fin);

    // These checks belong to the campus window only and come after the black lists. They end with
    // the linking of the guardians, which the general window has already done above.
    if (!general) {
        bool seguir = true;
        const bool ok = conReintento(s, dialogo, [&] {
            seguir = true;
            c.nombreApo = common::TraeDato(QStringLiteral("apoderados"),
                                           QStringLiteral("CONCAT(IFNULL(ape1_apo, ''), ' ', IFNULL(ape2_apo, ''), ' ', "
                                                          "IFNULL(noms_apo, ''))"),
                                           QStringLiteral("rut_apo = ?"), {c.rutApo}, cn);
            // Adds up the guardian's cheques of the year without regard to the student, so cheques
            // handed in for a brother count too. No cheques at all give 0 rather than NULL.
            const qint64 cheques =
                cn.scalar(QStringLiteral("SELECT IFNULL(SUM(monto_chq), 0) FROM fnza_cheques_recibidos WHERE run_apo = ? "
                                         "AND agno = ?"),
                          {c.rutApo, c.anno})
                    .toLongLong();
            // The one sum is held against each minimum separately, and only for concepts paid with
            // "Cheques". With minimums of 50,000 and 80,000 a sum of 80,000 is enough for both;
            // they are not added together.
            const bool faltan =
                (cheques < c.ajustes.chequesIncorporacion && s.tpIncorporacion == QStringLiteral("Cheques") &&
                 c.conIncorporacion) ||
                (cheques < c.ajustes.chequesMatricula && s.tipoPago == QStringLiteral("Cheques")) ||
                (cheques < c.ajustes.chequesMensualidad && s.tpMensualidad == QStringLiteral("Cheques"));
            if (faltan) {
                fin = termina(Fin::Cheques,
                              caja(QStringLiteral("La matricula NO se puede realizar, los cheques deben ser ingresados "
                                                  "al sistema"),
                                   Icon::Information));
                // Gives the caller what it needs to open the entry of cheques for this student and
                // guardian, after which the user can press again.
                fin->cheques = AperturaCheques{s.nombre, c.run, c.nombreApo, c.rutApo};
                return;
            }
            // An active enrolment of the working year, or of the chosen one, refuses.
            if (common::ExisteRegistro(QStringLiteral("matriculas"),
                                       QStringLiteral("ci_alu = ? AND activo_alu = 'SI' AND anno_mat IN (?, ?)"),
                                       {c.run, numeroAnno(login.AnnoActual), c.anno}, cn)) {
                fin = termina(Fin::YaMatriculado,
                              caja(QStringLiteral("El alumno ya se encuentra matriculado. NO es posible matricularlo "
                                                  "nuevamente."),
                                   Icon::Warning, kMensajeKalmeo));
                return;
            }
            if (!finance::CompruebaValoresParaMatricula(s.codEns, s.numGra, c.anno, cn)) {
                fin = termina(Fin::Rechazado,
                              caja(QStringLiteral("EL ALUMNO RUT ") + c.run +
                                       QStringLiteral(" NO PUEDE SER MATRICULADO PUES NO ESTA DEFINIDO EL ARANCEL DEL "
                                                      "AÑO ") +
                                       c.annoTexto + QStringLiteral("."),
                                   Icon::Critical, QStringLiteral("ALERTA")));
                return;
            }
            // The UF price is needed only for years after the set one, that year excluded: with
            // 2026 in the setting, 2027 needs it and 2026 does not. In earlier years arancelUF
            // stays empty and the recording leaves the UF amounts alone.
            if (c.anno > c.ajustes.annoUF) {
                // The course key is the teaching code followed by the grade, so "110" and "3" look
                // up "1103".
                c.arancelUF = common::TraeDato(QStringLiteral("fnza_descuento"), QStringLiteral("arancel_base_UF"),
                                               QStringLiteral("agno = ? AND curso = ? AND arancel_base_UF > 0"),
                                               {c.anno, s.codEns + s.numGra}, cn);
                if (c.arancelUF.isEmpty()) {
                    fin = termina(Fin::Rechazado,
                                  caja(QStringLiteral("No está definido el arancel en UF del curso ") + s.codEns + s.numGra +
                                           QStringLiteral(" para el año ") + c.annoTexto +
                                           QStringLiteral(". La matrícula no se realizó."),
                                       Icon::Critical, QStringLiteral("ALERTA")));
                    return;
                }
                c.arancelUF = cn.scalar(QStringLiteral("SELECT arancel_base_UF FROM fnza_descuento WHERE agno = ? AND "
                                                       "curso = ? AND arancel_base_UF > 0 LIMIT 1"),
                                        {c.anno, s.codEns + s.numGra})
                                  .toString();
            }
            // The links are read before they are replaced; the other way round, a refusal for debt
            // would restore the new ones.
            vinculosPrevios = data::VinculosDelAnno(c.run, c.anno, cn);
            platform::retryTransaction(cn, [&] { return data::VinculaApoderadosInscripcion(c.run, c.anno, cn); });
        });
        (void)seguir;
        if (!ok) {
            resultado.fin = Fin::Fallo;
            return conRuts(resultado);
        }
        if (fin)
            return conRuts(*fin);
    }

    // Debts: never skipped; a refusal puts the year's links back as they were.
    {
        finance::ResultadoDeudor deuda;
        // The shared connection the black lists used, the debtor lists read with them and the check's
        // first read made with the settings, while they are sound: a second try reads them all again,
        // on a connection of its own.
        Connection* comunes = common::ConexionComunes.get();
        const bool ok = conReintento(s, dialogo, [&] {
            // The connection is handed over once and the pointer cleared before the call, so even
            // a call that throws leaves the second try with no connection, no lists and no first
            // read, and it fetches everything anew.
            Connection* red = comunes;
            comunes = nullptr;
            deuda = finance::ValidaDeudor(c.run, cn, red, red && deudoras ? &*deudoras : nullptr,
                                          red && lecturaDeudor ? &*lecturaDeudor : nullptr);
        });
        if (!ok) {
            // Debts that could not be checked count as a refusal, so the links go back here too.
            conReintento(s, dialogo, [&] { data::RestauraVinculos(c.run, c.anno, vinculosPrevios, cn); });
            resultado.fin = Fin::Fallo;
            return conRuts(resultado);
        }
        if (deuda.deudor) {
            // Puts the links back in a transaction of their own and builds the refusal. If that
            // fails twice, the boxes have told the user and the refusal still stands.
            auto rechaza = [&](std::optional<MessageRequest> m) {
                conReintento(s, dialogo, [&] {
                    platform::retryTransaction(cn, [&] {
                        platform::Transaction tx(cn);
                        data::RestauraVinculos(c.run, c.anno, vinculosPrevios, cn);
                        tx.commit();
                    });
                });
                ResultadoMatricula r;
                r.fin = Fin::Rechazado;
                // Without a message the answer has no box: the user has just answered the question
                // himself.
                if (m)
                    r.mensajes.push_back(*m);
                return conRuts(r);
            };
            bool numerico = false;
            const qint64 nPermiso = permiso.toLongLong(&numerico);
            // Only a number other than 0 gives permission: "1" does, while "0", an empty value or
            // a word such as "SI" does not.
            if (!numerico || nPermiso == 0) {
                const finance::DeudorTitular& t = deuda.titular;
                QString texto;
                // Bounced cheques are worded apart for the account holder and the guardian; any
                // other reason is reported as a debt of whoever holds it.
                if (t.motivo == QStringLiteral("cheques protestados") && t.quien == QStringLiteral("titular"))
                    texto = QStringLiteral("Alumno No puede ser matriculado porque el Titular tiene cheques protestados, en ") +
                            t.lugar;
                else if (t.motivo == QStringLiteral("cheques protestados"))
                    texto = QStringLiteral("Alumno No puede ser matriculado porque el apoderado tiene cheques "
                                           "protestados, en ") +
                            t.lugar;
                else
                    texto = QStringLiteral("Alumno No puede ser matriculado porque el ") + t.quien +
                            QStringLiteral(" tiene deuda, en ") + t.lugar;
                return rechaza(caja(texto, Icon::Critical));
            }
            // Permission alone is not enough: the user must also confirm the new payment
            // agreement, and closing the box without a Yes refuses as well.
            const Answer a = dialogo(caja(QStringLiteral("Alumno con deuda, ¿El alumno realizó repactación?"),
                                          Icon::None, QStringLiteral("Atención"), Buttons::YesNo));
            if (a != Answer::Yes)
                return rechaza(std::nullopt);
            if (general && equipo != QStringLiteral("TODOS") && equipo != e.equipo)
                return rechaza(caja(QStringLiteral("No puede matricular con deuda de otro equipo que no sea el suyo"),
                                    Icon::Information));
        }
    }

    // The recording: everything or nothing, tried once more after a failure.
    std::vector<MessageRequest> avisos;
    // Set when the recording itself refused the applicant, as opposed to failing.
    std::optional<ResultadoMatricula> interno;
    // Two retries are nested here: the inner one repeats silently after a deadlock, and the outer
    // one shows the anomaly box and tries once more.
    const bool grabado = conReintento(s, dialogo, [&] {
        try {
            // Another workstation's recording met in a deadlock runs this one again whole, unseen.
            platform::retryTransaction(cn, [&] {
                // An attempt that was rolled back may have left notices, and the user would see
                // them twice without this.
                avisos.clear();
                graba(s, c, e, cn, avisos);
            });
        } catch (const Duplicada&) {
            // Caught inside the step, so conReintento sees it end normally: no anomaly box is
            // shown and there is no second try, which would only meet the same key again.
            interno = termina(Fin::Rechazado,
                              caja(QStringLiteral("Ya se ha ingresado una matricula con los mismos datos, cambie la fecha "
                                                  "de matricula para continuar."),
                                   Icon::Critical, QStringLiteral("Matrícula Duplicada")));
        } catch (const RechazoInterno& r) {
            // The transaction has already rolled back by now, so the answer describes a database
            // in which nothing was recorded.
            interno = r.resultado;
        }
    });
    // Looked at before grabado, which is true in this case as well although nothing was stored.
    if (interno)
        return conRuts(*interno);
    if (!grabado) {
        resultado.fin = Fin::Fallo;
        return conRuts(resultado);
    }
    resultado.fin = Fin::Matriculado;
    resultado.runAlumno = c.run;
    // The notices of the plan and of the kept fees come first, and the success box closes the
    // list.
    resultado.mensajes = avisos;
    resultado.mensajes.push_back(caja(QStringLiteral("El proceso de matricula fue realizado exitosamente"),
                                      Icon::Information, general ? QString() : kMensajeKalmeo));
    return conRuts(resultado);
}

}  // namespace kalmeo::students
