/*
 * Prints and annuls single bills of exchange as a desk would, with LPT1 led to a file meanwhile.
 * LetrasPuestoJornada decides what a desk does in a turn and keeps its folio counter; its opera()
 * passes the turn on to ImprimeLetraJornada or AnulaLetraJornada. Both look at the stored bills
 * first and act afterwards, so another desk can get in between, and the result of the final call
 * decides what is shown and returned. A PuertoLetrasJornada has to be alive while bills are
 * printed for the output to land in its file.
 */
#include "jornada/letras_jornada.h"

#include "common/impresoras.h"
#include "data/letras.h"
#include "finance/bills/fila_letra.h"
#include "finance/bills/impresion_letras.h"
#include "finance/bills/letras_estado.h"
#include "platform/ui/dialogs.h"

#include <algorithm>
#include <vector>

namespace kalmeo::test {

using platform::MessageRequest;

namespace {

// A due month and the first and last month of fees its bill covers.
struct Vencimiento {
    int mes, mesIni, mesFin;
};
// The three spans join without gap or overlap, March to December, so the three bills together
// cover ten months.
constexpr Vencimiento kVencimientos[] = {{6, 3, 6}, {9, 7, 9}, {12, 10, 12}};

MessageRequest aviso(const QString& texto)
{
    MessageRequest m;
    m.text = texto;
    return m;
}

// The statement must have exactly one placeholder, for `clave`. An invalid value from the query
// becomes an empty name, not an error.
QString nombreDe(const QString& sql, const QString& clave, platform::Connection& cn)
{
    return cn.scalar(sql, {clave}).toString();
}

}  // namespace

// The former target is read in the initializer, before the body replaces it. carpeta_ is declared
// first and so destroyed last: LPT1 is led back before the folder goes.
PuertoLetrasJornada::PuertoLetrasJornada() : anterior_(common::lpt1Target())
{
    common::setLpt1Target(*platform::RawTarget::parse(QStringLiteral("file:") + carpeta_.filePath(QStringLiteral("lpt1.prn"))));
}

PuertoLetrasJornada::~PuertoLetrasJornada()
{
    // A destructor is noexcept by default, so an exception leaving it would end the whole run.
    try {
        common::setLpt1Target(anterior_);
    } catch (...) {
        // The settings file out of reach: LPT1 keeps leading to the gone file, which prints nowhere.
    }
}

bool ImprimeLetraJornada(QRandomGenerator& azar, const QString& rutApo, const QString& runAlu, const QString& colegio,
                         int agno, qint64& folio, platform::Connection& cn)
{
    const int x = static_cast<int>(azar.bounded(3));
    const Vencimiento& v = kVencimientos[x];
    const QDate vencimiento(agno, v.mes, 10);
    // Asked before a folio is taken, so a bill already stored costs no number.
    if (data::LetraVigenteDe(rutApo, agno, vencimiento, cn)) {
        platform::dialogs().message(aviso(QStringLiteral("La letra ya está guardada")));
        return false;
    }
    finance::FilaLetra f;
    f.item = 1;
    // Advanced before printing and not taken back when the bill is then left out, so the desk does
    // not try that number again. A counter at 1000 prints its first bill as 1001.
    f.folio = ++folio;
    f.rutAceptante = rutApo;
    f.nombreAceptante = nombreDe(QStringLiteral("SELECT CONCAT_WS(' ', noms_apo, ape1_apo, ape2_apo) FROM apoderados "
                                                "WHERE rut_apo = ?"),
                                 rutApo, cn);
    f.vencimiento = vencimiento;
    f.agno = agno;
    // 150,000 for each month covered, both ends counted: June is 150,000 × (6 - 3 + 1) = 600,000,
    // September and December 450,000.
    f.valor = 150000LL * (v.mesFin - v.mesIni + 1);
    f.domicilio = QStringLiteral("AVENIDA LOS AROMOS 1450");
    f.comuna = QStringLiteral("PUENTE ALTO");
    f.ciudad = QStringLiteral("CORDILLERA");
    f.rutAlumno = runAlu;
    f.nombreAlumno = nombreDe(QStringLiteral("SELECT CONCAT_WS(' ', nom_alu, ape_pat_alu, ape_mat_alu) FROM postulantes "
                                             "WHERE ci_alu = ?"),
                              runAlu, cn);
    f.rutApoderado = rutApo;
    f.nombreApoderado = f.nombreAceptante;
    // The position among the year's bills counts from 1, while the array index counts from 0.
    f.x = x + 1;
    f.nMesIni = v.mesIni;
    f.nMesFin = v.mesFin;
    f.fechaEmision = QDate(agno, 3, 2);
    f.colegio = colegio;
    std::vector<finance::FilaLetra> filas{f};
    const finance::CorridaImpresion r = finance::ImprimeLetras(filas, cn);
    // The notices are shown in either case, as that call stands first; a run without notices still
    // counts only when exactly one bill was stored.
    return AvisosImpresionLetrasJornada(r) && r.guardadas == 1;
}

// The cases exclude one another in this order: a missing port hides a failure, and a failure hides
// the list of bills left out. At most one message is shown.
bool AvisosImpresionLetrasJornada(const finance::CorridaImpresion& r)
{
    if (r.sinPuerto) {
        platform::dialogs().message(aviso(QStringLiteral("Usted no puede imprimir boletas ya que su impresora matriz de "
                                                         "puntos no está configurada. Comuníquese con soporte.")));
        return false;
    }
    if (r.fallo) {
        MessageRequest m = aviso(QStringLiteral("Alerta: ") + r.fallaNumero + QStringLiteral("\r\n") + r.fallaDescripcion +
                                 QStringLiteral("\r\n") + r.fallaFuente);
        m.title = QStringLiteral("ALERTA DE ANOMALÍA");
        platform::dialogs().message(m);
        return false;
    }
    if (!r.omitidas.isEmpty()) {
        platform::dialogs().message(aviso(QStringLiteral("No se imprimieron: ") + r.omitidas.join(QStringLiteral("; "))));
        return false;
    }
    return true;
}

bool AnulaLetraJornada(QRandomGenerator& azar, const QString& rutApo, platform::Connection& cn)
{
    // The RUT's first digit typed: the pick list offers the guardians with bills; the family's when
    // it has any, another of the list otherwise.
    const QStringList ruts = finance::RutsApoderadosConLetras(rutApo.left(1), cn);
    if (ruts.isEmpty()) {
        platform::dialogs().message(aviso(QStringLiteral("no se han encontrado letras para ese apoderado")));
        return false;
    }
    // The list is known not to be empty here, so the draw has a bound of at least 1.
    const QString elegido = ruts.contains(rutApo) ? rutApo : ruts.at(static_cast<qsizetype>(azar.bounded(
                                                                   static_cast<quint32>(ruts.size()))));
    const std::vector<finance::LetraEstado> lista = finance::BuscaLetrasApoderado(elegido, cn);
    // Holds pointers into `lista`, which must neither change nor go out of scope while they are
    // used.
    std::vector<const finance::LetraEstado*> vigentes;
    for (const finance::LetraEstado& l : lista)
        if (l.estado == QLatin1String("V"))
            vigentes.push_back(&l);
    if (vigentes.empty()) {
        platform::dialogs().message(aviso(QStringLiteral("no se han encontrado letras para ese apoderado")));
        return false;
    }
    const finance::LetraEstado& elegida = *vigentes[azar.bounded(static_cast<quint32>(vigentes.size()))];
    // The list may be stale by now. The outcome of this call, not the "V" read above, tells
    // whether this desk annulled the bill.
    if (finance::AnulaLetraListada(elegida, cn).resultado != data::ResultadoAnulaLetra::Anulada) {
        platform::dialogs().message(aviso(QStringLiteral("La letra folio %1 ya había sido anulada").arg(elegida.folio)));
        return false;
    }
    return true;
}

// Keeps the count between 1 and kFamiliasLetrasJornada, so turno() has a family to draw: 0 becomes
// 1 and 40 becomes 12.
LetrasPuestoJornada::LetrasPuestoJornada(int familias, qint64 primerFolio)
    : familias_(std::max(1, std::min(familias, kFamiliasLetrasJornada))), folio_(primerFolio)
{
}

// Turn by turn: pendientes_ goes from 2 to 1 and prints, from 1 to 0 and annuls, both on family 0.
// After that 3 turns in 100 do something. The order matters, since the second turn needs the bill
// the first one stored.
std::optional<TurnoLetra> LetrasPuestoJornada::turno(QRandomGenerator& azar)
{
    if (pendientes_ == 0 && azar.bounded(100) >= 3)
        return std::nullopt;
    TurnoLetra t;
    if (pendientes_ > 0) {
        // Every desk's first bill is the first family's, so that desks meet on it early.
        t.anula = --pendientes_ == 0;
        familia_ = 0;
    } else {
        t.anula = azar.bounded(3) == 0;
        familia_ = static_cast<int>(azar.bounded(familias_));
    }
    t.familia = familia_;
    t.tipo = t.anula ? "anula_letra" : "imprime_letra";
    return t;
}

// The caller has to pass the guardian and student of t.familia, which is not looked at here.
// folio_ goes by reference, so printing advances the desk's counter and annulling leaves it alone.
bool LetrasPuestoJornada::opera(const TurnoLetra& t, const QString& rutApo, const QString& runAlu, const QString& colegio,
                                int agno, QRandomGenerator& azar, platform::Connection& cn)
{
    return t.anula ? AnulaLetraJornada(azar, rutApo, cn) : ImprimeLetraJornada(azar, rutApo, runAlu, colegio, agno, folio_, cn);
}

}  // namespace kalmeo::test
