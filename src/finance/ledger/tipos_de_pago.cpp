/*
 * Backs the editing of how a student's fees are paid: lookups that find students and guardians,
 * the change of payment form and scholarship, and the change of discounts and incorporation fee.
 * Lookups are plain reads. Each of the two saves runs in one retried transaction, locks what it
 * will rewrite, keeps the earlier values for comparison, writes, rebuilds the dependent amounts
 * and only then commits. Refusals and confirmations travel back as notices in the result.
 * ValidaTipoPago has to be called before GuardaTipoPago, which does not call it, whereas
 * GrabaDescuentos runs ValidaDescuentos itself.
 */
#include "finance/ledger/tipos_de_pago.h"

#include "common/dinero.h"
#include "common/login_state.h"
#include "common/patron_like.h"
#include "data/bitacoras.h"
#include "data/mensualidades_descuentos.h"
#include "finance/ledger/cupones_sin_deuda.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/mod_verificacion_pagos.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/shared/reglas_campus.h"
#include "platform/retry.h"

#include <algorithm>
#include <set>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

const QString kTitulo = QStringLiteral("Edición de Tipos de Pago");
// SQL fragments tied to the aliases p for postulantes and a for apoderados; a query that uses one
// must declare that alias. CONCAT_WS skips NULL parts, so a missing second surname leaves no
// double space.
const QString kNombreAluTipos = QStringLiteral("CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)");
const QString kNombreApoTipos = QStringLiteral("CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo)");

// Keeps one column, the first unless told otherwise. The queries below can therefore select extra
// columns just to sort by them, as a DISTINCT query sorts by what it selects.
QStringList columnaTipos(const platform::RecordSet& rs, int c = 0)
{
    QStringList r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, c).toString();
    return r;
}

// The searches pair this pattern with ESCAPE '!' in their SQL, so the pattern and the clause have
// to agree on the escape character if either is changed.
QString prefijo(const QString& t)
{
    return common::PatronLike(t, common::Coincidencia::Prefijo);
}

MessageRequest infoTipos(const QString& texto, Icon icono = Icon::Information, const QString& titulo = kTitulo)
{
    return {texto, titulo, icono};
}

}  // namespace

// The list runs from 2005 to one year past the chosen one: a date in 2024 gives 2005 to 2025 with
// 2024 chosen. A date before 2005 is raised to 2005, so the chosen year is in the list whatever
// the clock says.
AgnosSeleccion AgnosTiposPago(const QDate& hoy)
{
    AgnosSeleccion r;
    const int y = std::max(hoy.year(), 2005);
    for (int a = 2005; a <= y + 1; ++a)
        r.agnos << a;
    r.elegido = y;
    return r;
}

// The third column, ord_ens, is there only for the sort; the items take the description and the
// code.
std::vector<common::ItemCodigo> EnsenanzasMatriculadas(int agno, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT DISTINCT c.des_ens, m.cod_ens, c.ord_ens FROM matriculas m "
                                            "JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens "
                                            "WHERE m.anno_mat = ? ORDER BY c.ord_ens, m.cod_ens"),
                             {agno});
    std::vector<common::ItemCodigo> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return r;
}

QStringList NivelesMatriculados(int agno, const QString& codEns, Connection& cn)
{
    return columnaTipos(cn.query(QStringLiteral("SELECT DISTINCT num_gra FROM matriculas WHERE cod_ens = ? AND anno_mat = ? "
                                           "ORDER BY num_gra"),
                            {codEns, agno}));
}

// Letters come from the course places in alu_x_cur, not from the enrolments that supply the
// levels, so a level can be listed and still have no letter to offer. NULL letters are left out.
QStringList LetrasCurso(int agno, const QString& codEns, const QString& nivel, Connection& cn)
{
    return columnaTipos(cn.query(QStringLiteral("SELECT DISTINCT let_cur FROM alu_x_cur WHERE cod_ens = ? AND agno = ? "
                                           "AND num_gra = ? AND let_cur IS NOT NULL ORDER BY let_cur"),
                            {codEns, agno, nivel.trimmed()}));
}

QStringList AlumnosDelCurso(int agno, const QString& codEns, const QString& nivel, const QString& letra, Connection& cn)
{
    // The letter decides the source: with one, active course places in alu_x_cur; without one,
    // active enrolments in matriculas. Both sort by surnames and name, with ci_alu last so that
    // namesakes keep a fixed order.
    if (!letra.isEmpty())
        return columnaTipos(cn.query(QStringLiteral("SELECT DISTINCT x.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu "
                                               "FROM alu_x_cur x JOIN postulantes p ON p.ci_alu = x.ci_alu "
                                               "WHERE x.agno = ? AND x.cod_ens = ? AND x.num_gra = ? AND x.let_cur = ? "
                                               "AND x.activo_alu = 'SI' ORDER BY 2, 3, 4, 1"),
                                {agno, codEns, nivel.trimmed(), letra.trimmed()}));
    return columnaTipos(cn.query(QStringLiteral("SELECT DISTINCT m.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu "
                                           "FROM matriculas m JOIN postulantes p ON p.ci_alu = m.ci_alu "
                                           "WHERE m.anno_mat = ? AND m.cod_ens = ? AND m.num_gra = ? "
                                           "AND m.activo_alu = 'SI' ORDER BY 2, 3, 4, 1"),
                            {agno, codEns, nivel.trimmed()}));
}

// The link between guardian and student is matched by year as well, so a student who had this
// guardian only in another year does not appear. The highest ord_ens and level come first.
QStringList AlumnosDelApoderado(const QString& rutApo, int agno, Connection& cn)
{
    return columnaTipos(cn.query(QStringLiteral("SELECT DISTINCT x.ci_alu, m.anno_mat, c.ord_ens, m.num_gra FROM apo_x_alu x "
                                           "JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
                                           "JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens "
                                           "WHERE x.rut_apo = ? AND m.anno_mat = ? ORDER BY 3 DESC, 4 DESC, 1"),
                            {rutApo, agno}));
}

// EXISTS asks for an enrolment of any year without multiplying the student by the number of
// enrolments. DISTINCT also covers the surname and name columns, so two students whose full text
// coincides in those parts appear once.
QStringList BuscaAlumnosMatriculadosPorNombre(const QString& texto, Connection& cn)
{
    return columnaTipos(cn.query(QStringLiteral("SELECT DISTINCT ") + kNombreAluTipos +
                                QStringLiteral(", p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM postulantes p "
                                               "WHERE EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
                                               "AND ") +
                                kNombreAluTipos + QStringLiteral(" LIKE ? ESCAPE '!' ORDER BY 2, 3, 4"),
                            {prefijo(texto)}));
}

QStringList BuscaAlumnosMatriculadosPorRun(const QString& texto, Connection& cn)
{
    return columnaTipos(cn.query(QStringLiteral("SELECT DISTINCT p.ci_alu FROM postulantes p WHERE EXISTS "
                                           "(SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
                                           "AND p.ci_alu LIKE ? ESCAPE '!' ORDER BY 1"),
                            {prefijo(texto)}));
}

// Takes the name as a prefix, not as an exact text, and returns the first match in surname order.
// With namesakes the first row wins, and a name that matches nobody gives an empty string. Unlike
// the search above, it does not require an enrolment.
QString RunDeNombreAlumno(const QString& nombre, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT p.ci_alu FROM postulantes p WHERE ") + kNombreAluTipos +
                         QStringLiteral(" LIKE ? ESCAPE '!' ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu LIMIT 1"),
                     {prefijo(nombre)})
        .toString();
}

QString NombreDeAlumno(const QString& run, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT ") + kNombreAluTipos + QStringLiteral(" FROM postulantes p WHERE p.ci_alu = ?"),
                     {run})
        .toString();
}

QStringList BuscaApoderadosConCuotasPorNombre(const QString& texto, Connection& cn)
{
    return columnaTipos(cn.query(QStringLiteral("SELECT DISTINCT ") + kNombreApoTipos +
                                QStringLiteral(", a.ape1_apo, a.ape2_apo, a.noms_apo FROM apoderados a WHERE EXISTS "
                                               "(SELECT 1 FROM fnza_mensualidad f WHERE f.run_apo = a.rut_apo) AND ") +
                                kNombreApoTipos + QStringLiteral(" LIKE ? ESCAPE '!' ORDER BY 2, 3, 4"),
                            {prefijo(texto)}));
}

// The join drops fee rows whose run_apo has no record in apoderados, so a RUT offered here has a
// guardian behind it for NombreDeApoderado to find.
QStringList BuscaApoderadosConCuotasPorRut(const QString& texto, Connection& cn)
{
    return columnaTipos(cn.query(QStringLiteral("SELECT DISTINCT f.run_apo FROM fnza_mensualidad f JOIN apoderados a "
                                           "ON a.rut_apo = f.run_apo WHERE f.run_apo LIKE ? ESCAPE '!' "
                                           "ORDER BY 1"),
                            {prefijo(texto)}));
}

// Same prefix rule as RunDeNombreAlumno: the first guardian in surname order is taken, even when
// several names begin with the text, and fees are not required.
QString RutDeNombreApoderado(const QString& nombre, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT a.rut_apo FROM apoderados a WHERE ") + kNombreApoTipos +
                         QStringLiteral(" LIKE ? ESCAPE '!' ORDER BY a.ape1_apo, a.ape2_apo, a.noms_apo LIMIT 1"),
                     {prefijo(nombre)})
        .toString();
}

QString NombreDeApoderado(const QString& rut, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT ") + kNombreApoTipos + QStringLiteral(" FROM apoderados a WHERE a.rut_apo = ?"),
                     {rut})
        .toString();
}

// The full scholarship outranks the half one: a row with both flags at 1 gives 100. Only the exact
// value 1 counts as set.
int BecaPorcentaje(const data::FlagsMatricula& f)
{
    return f.indBeca == 1 ? 100 : f.indMbeca == 1 ? 50 : 0;
}

// The order of the tests is the precedence when a row carries several flags: cuponera, then
// contado, then cheque. TextoFormaPagoAuditoria ranks them differently, so the two are not
// interchangeable.
QString PalabraFormaPago(const data::FlagsMatricula& f)
{
    if (f.indCup == 1)
        return QStringLiteral("cuponera");
    if (f.indCont == 1)
        return QStringLiteral("contado");
    if (f.indCheq == 1)
        return QStringLiteral("cheque");
    return QStringLiteral("ninguna");
}

// Gives one row per enrolment and guardian link of that year, so two linked guardians give two
// rows for the same enrolment. The joins are inner: an enrolment without a guardian that year
// gives none. Inactive enrolments are included unless soloActivos is set.
std::vector<FilaAlumnoPago> TraeFilasAlumno(const QString& ciAlu, int annoMat, Connection& cn, bool soloActivos)
{
    const auto rs = cn.query(
        QStringLiteral("SELECT ") + kNombreAluTipos + QStringLiteral(", m.ci_alu, m.ind_beca, m.ind_mbeca, m.ind_cup, "
                                                                "m.ind_cont, m.ind_cheq, m.fec_mat, ") +
            kNombreApoTipos +
            QStringLiteral(", a.rut_apo, m.cod_ens, m.num_gra, m.anno_mat FROM matriculas m "
                           "JOIN postulantes p ON p.ci_alu = m.ci_alu "
                           "JOIN apo_x_alu axa ON axa.ci_alu = m.ci_alu AND axa.agno = m.anno_mat "
                           "JOIN apoderados a ON a.rut_apo = axa.rut_apo "
                           "WHERE m.ci_alu = ? AND m.anno_mat = ?") +
            (soloActivos ? QStringLiteral(" AND m.activo_alu = 'SI'") : QString()) + QStringLiteral(" ORDER BY m.fec_mat"),
        {ciAlu, annoMat});
    std::vector<FilaAlumnoPago> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // The columns are read by position, so a change in the SELECT list shifts the indices used
        // from here to the end of the loop. The flags are loaded first because the percentage and
        // the payment word derive from them.
        data::FlagsMatricula f;
        f.indBeca = rs.at(i, 2).toInt();
        f.indMbeca = rs.at(i, 3).toInt();
        f.indCup = rs.at(i, 4).toInt();
        f.indCont = rs.at(i, 5).toInt();
        f.indCheq = rs.at(i, 6).toInt();
        FilaAlumnoPago fila;
        fila.nombreAlu = rs.at(i, 0).toString();
        fila.ciAlu = rs.at(i, 1).toString();
        fila.becaPorc = BecaPorcentaje(f);
        fila.formaPagoAlu = PalabraFormaPago(f);
        fila.fecMat = rs.at(i, 7).toDate();
        fila.nombreApo = rs.at(i, 8).toString();
        fila.rutApo = rs.at(i, 9).toString();
        fila.codEns = rs.at(i, 10).toString();
        fila.numGra = rs.at(i, 11).toInt();
        fila.annoMat = rs.at(i, 12).toInt();
        r.push_back(fila);
    }
    return r;
}

// --- Payment form and scholarship ------------------------------------------------------------------

bool PuedeEditarTipoPago(const QString& cargo)
{
    return QStringList{"#BEC#", "#BCA#", "#ADM#", "#SBD#"}.contains(cargo);
}

// Narrower than PuedeEditarTipoPago: #BCA# may edit the payment form but not the scholarship. The
// comparison is exact, with the hash signs included.
bool PuedeCambiarBeca(const QString& cargo)
{
    return QStringList{"#BEC#", "#ADM#", "#SBD#"}.contains(cargo);
}

// No value means the choice is valid. Checks run in order and the first failure is the one
// reported. NoPaga passes as a form, since only Ninguna stands for nothing chosen. The cheque
// history is looked up for the working year annoTrabajo, not for the year of the enrolment being
// edited.
std::optional<MessageRequest> ValidaTipoPago(const EdicionTipoPago& e, int annoTrabajo, Connection& cn)
{
    if (e.forma == FormaPagoElegida::Ninguna || e.beca == BecaElegida::Ninguna)
        return infoTipos(QStringLiteral("Debe seleccionar una forma de pago"));
    if (e.forma == FormaPagoElegida::Cheque && TieneChequesAclarados(e.ciAlu, annoTrabajo, cn))
        return infoTipos(QStringLiteral("El apoderado no puede tener tipo de pago cheques, porque ha tenido cheques "
                                   "protestados"),
                    Icon::Warning);
    if (e.forma == FormaPagoElegida::Contado && !e.cheques && !e.transferencia)
        return infoTipos(QStringLiteral("Si la Forma de pago es Contado, debe seleccionar Cheques o Transferencia"),
                    Icon::None, QString());
    return std::nullopt;
}

// At most one scholarship flag and one form flag end up at 1, because each group compares a single
// enum value; NoPaga leaves the three form flags at 0. The cheque and transfer details count only
// under contado, so boxes left ticked under another form are dropped.
data::FlagsMatricula FlagsDe(const EdicionTipoPago& e)
{
    data::FlagsMatricula f;
    f.indBeca = e.beca == BecaElegida::Completa;
    f.indMbeca = e.beca == BecaElegida::Media;
    f.indCup = e.forma == FormaPagoElegida::Cuponera;
    f.indCont = e.forma == FormaPagoElegida::Contado;
    f.indCheq = e.forma == FormaPagoElegida::Cheque;
    f.indContCheq = f.indCont && e.cheques;
    f.indContTran = f.indCont && e.transferencia;
    return f;
}

// Later tests overwrite earlier ones, so the full scholarship wins over contado, contado over
// cheque, and cheque over cuponera. A row with cuponera and full scholarship reads 100% beca. The
// half scholarship has no text here, and no flag at all gives an empty string.
QString TextoFormaPagoAuditoria(const data::FlagsMatricula& f)
{
    QString t;
    if (f.indCup == 1)
        t = QStringLiteral("cuponera");
    if (f.indCheq == 1)
        t = QStringLiteral("cheque");
    if (f.indCont == 1)
        t = QStringLiteral("contado");
    if (f.indBeca == 1)
        t = QStringLiteral("100% beca");
    return t;
}

ResultadoTipoPago GuardaTipoPago(const EdicionTipoPago& e, Connection& cn)
{
    const data::FlagsMatricula nuevo = FlagsDe(e);
    const QString anno = QString::number(e.annoMat);
    // The result is created inside the lambda, so a retried attempt starts with no notices from
    // the one before.
    return platform::retryTransaction(cn, [&] {
        ResultadoTipoPago r;
        platform::Transaction tx(cn);
        // The enrolment is identified by student, date and year together, and its row stays locked
        // until the transaction ends. The old flags have to be read before the update below, which
        // replaces them; they are what the log entries compare against.
        const auto rs = cn.query(QStringLiteral("SELECT ind_cup, ind_cheq, ind_cont, ind_beca, ind_mbeca FROM matriculas "
                                                "WHERE ci_alu = ? AND fec_mat = ? AND anno_mat = ? LIMIT 1 FOR UPDATE"),
                                 {e.ciAlu, e.fecMat, e.annoMat});
        // No such enrolment: the function leaves before the first write, with guardado not set and
        // a warning for the user.
        if (rs.isEmpty()) {
            r.avisos.agrega(QStringLiteral("No se encontró la matrícula del alumno ") + e.ciAlu + QStringLiteral(" del año ") +
                                anno + QStringLiteral(" con esa fecha; no se guardó ningún cambio."),
                            Icon::Warning, kTitulo);
            return r;
        }
        data::FlagsMatricula previo;
        previo.indCup = rs.at(0, 0).toInt();
        previo.indCheq = rs.at(0, 1).toInt();
        previo.indCont = rs.at(0, 2).toInt();
        previo.indBeca = rs.at(0, 3).toInt();
        previo.indMbeca = rs.at(0, 4).toInt();

        data::ActualizaFlagsMatricula(e.ciAlu, e.fecMat, e.annoMat, nuevo, cn);
        // The scholarship record follows the flags: full stores 100, half stores 50, and neither
        // deletes what the year had.
        if (nuevo.indBeca == 1 || nuevo.indMbeca == 1)
            data::GuardaBeca(e.ciAlu, e.annoMat, QStringLiteral("2"),
                             nuevo.indBeca == 1 ? QStringLiteral("100") : QStringLiteral("50"), cn);
        else
            data::EliminaBecas(e.ciAlu, e.annoMat, cn);

        // The two scholarships are compared separately, so going from half to full writes two
        // entries: one for the half taken away and one for the full granted.
        if (nuevo.indMbeca != previo.indMbeca)
            data::BitacoraAlumno(e.ciAlu,
                                 (nuevo.indMbeca == 1
                                      ? QStringLiteral("Al alumno se le a otorgado el beneficio de media beca, para el año ")
                                      : QStringLiteral("Al alumno se le ha quitado el beneficio de media beca, para el año ")) +
                                     anno,
                                 cn);
        if (nuevo.indBeca != previo.indBeca)
            data::BitacoraAlumno(e.ciAlu,
                                 (nuevo.indBeca == 1 ? QStringLiteral("Al alumno se le a otorgado 100% de beca, para el año ")
                                                     : QStringLiteral("Al alumno se le ha quitado el 100% beca, para el año ")) +
                                     anno,
                                 cn);
        const QString textoPrevio = TextoFormaPagoAuditoria(previo);
        const QString textoNuevo = TextoFormaPagoAuditoria(nuevo);
        // Only a change in the text is logged. Moving from cuponera to cuponera with half
        // scholarship gives the same text and no entry here, and a student set to NoPaga gets none
        // either.
        if (textoNuevo != textoPrevio && e.forma != FormaPagoElegida::NoPaga)
            data::BitacoraAlumno(e.ciAlu,
                                 QStringLiteral("El tipo de pago anterior del alumno era ") + textoPrevio +
                                     QStringLiteral(", el nuevo tipo de pago es ") + textoNuevo +
                                     QStringLiteral(", para el año ") + anno,
                                 cn);
        data::RegistraLogTiposPago(e.ciAlu, e.fecMat, e.annoMat, nuevo, cn);

        // The plan is rebuilt after the new flags are written and within the same transaction, so
        // when the rebuild answers false the rollback undoes the flags, scholarship and log
        // together. Its notices are kept in both cases, ahead of the final warning.
        Resultado<bool> rebuild = RecalculaCuota_Alu(e.ciAlu, e.annoMat, cn);
        r.avisos.agrega(rebuild.avisos);
        if (!rebuild.valor) {
            tx.rollback();
            r.avisos.agrega(QStringLiteral("No se pudo recalcular el plan de cuotas del apoderado; no se guardó ningún "
                                           "cambio."),
                            Icon::Warning, kTitulo);
            return r;
        }
        tx.commit();
        r.guardado = true;
        r.becaPorc = BecaPorcentaje(nuevo);
        r.formaPago = PalabraFormaPago(nuevo);
        return r;
    });
}

// --- Discounts and incorporation fee ---------------------------------------------------------------

std::vector<ItemDescuento> CatalogoDescuentos(Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT id_descuento, descuento FROM descuentos ORDER BY id_descuento"));
    std::vector<ItemDescuento> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toInt(), rs.at(i, 1).toString()});
    return r;
}

QStringList CuotasIncorporacion(const QString& campus, Connection& cn)
{
    // The setting replaces the fixed amounts but not the campus rule: where MarcoDescuentos does
    // not apply, NO is the only choice even if the setting has a value. A setting of 90000,120000
    // gives NO, 90000 and 120000.
    const QString ajuste =
        cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CuotasIncorporacion' LIMIT 1")).toString();
    QStringList r{QStringLiteral("NO")};
    if (!aplica(ReglaCampus::MarcoDescuentos, campus))
        return r;
    if (!ajuste.trimmed().isEmpty()) {
        for (const QString& m : ajuste.split(QLatin1Char(','), Qt::SkipEmptyParts))
            r << m.trimmed();
        return r;
    }
    if (campus.trimmed() == QLatin1String("QRA001"))
        r << QStringList{"271000", "170000", "250000", "150000", "125000", "75000"};
    else
        r << QStringList{"208000", "150000", "120000", "90000", "190000", "130000", "100000", "70000"};
    return r;
}

std::optional<int> DescuentoConvenioCaja(const QString& ciAlu, int agno, Connection& cn)
{
    // The discount is found by its description, so renaming that row in descuentos makes this
    // answer no value, the same as a guardian whose cod_conv is not 1.
    const QVariant id = cn.scalar(
        QStringLiteral("SELECT d.id_descuento FROM apo_x_alu x JOIN apoderados a ON a.rut_apo = x.rut_apo "
                       "JOIN descuentos d ON d.descuento = 'Caja de compensación Los Andes' "
                       "WHERE x.ci_alu = ? AND x.agno = ? AND TRIM(a.cod_conv) = '1' LIMIT 1"),
        {ciAlu, agno});
    if (id.isNull())
        return std::nullopt;
    return id.toInt();
}

namespace {

// NO is matched in capitals, with surrounding spaces ignored; anything else is treated as an
// amount.
bool sinIncorporacion(const SeleccionDescuentos& s)
{
    return s.incorporacion.trimmed() == QLatin1String("NO");
}

}  // namespace

// Zero is accepted as an amount, negatives are not. When the reader itself rejects the text, its
// own explanation goes on a line before the general message.
std::optional<MessageRequest> ValidaDescuentos(const SeleccionDescuentos& s)
{
    if (sinIncorporacion(s))
        return std::nullopt;
    const common::MontoTecleado<common::Pesos> m = common::LeeMontoTecleado(s.incorporacion);
    if (m.monto && *m.monto >= common::Pesos())
        return std::nullopt;
    return MessageRequest{(m.rechazado() ? m.mensaje(QStringLiteral("Cuota incorporación")) + QLatin1Char('\n')
                                         : QString()) +
                              QStringLiteral("La cuota de incorporación debe ser un monto en pesos, sin decimales, o NO"),
                          kTitulo, Icon::Information};
}

Resultado<bool> GrabaDescuentos(const SeleccionDescuentos& s, Connection& cn)
{
    if (auto falla = ValidaDescuentos(s)) {
        Resultado<bool> r;
        r.avisos.agrega(falla->text, falla->icon, falla->title);
        return r;
    }
    // The text has passed validation by now, so when this is true the amount read later inside the
    // transaction is known to be present.
    const bool conIncorporacion = !sinIncorporacion(s);
    return platform::retryTransaction(cn, [&] {
        Resultado<bool> r;
        // A refusal returns before the commit, so the deletion of the unpaid fee and other writes
        // already made by this attempt are not kept.
        auto rechaza = [&](const QString& texto) {
            r.avisos.agrega(texto + QStringLiteral(" No se grabaron los descuentos."), Icon::Warning, kTitulo);
            return r;
        };
        platform::Transaction tx(cn);
        // With several guardians linked for the year, the lowest RUT is used, so repeated saves
        // choose the same one. It can be empty, and later steps test for that.
        const QString runApo =
            cn.scalar(QStringLiteral("SELECT rut_apo FROM apo_x_alu WHERE ci_alu = ? AND agno = ? ORDER BY rut_apo LIMIT 1"),
                      {s.ciAlu, s.agno})
                .toString();
        // The guardian's plan of the year with this student's details, then the month rows.
        const LibroBloqueado libro = BloqueaPlanApoderado(runApo, {s.ciAlu}, s.agno, cn);
        // The amounts as the lock found them, for the fees the save must leave as they are.
        const std::vector<data::MontosDescuentoDetalle> antes = data::LeeMontosDescuento(s.ciAlu, s.agno, cn);

        // This student's unpaid incorporation fee leaves the guardian's month-1 row, which goes only
        // when nothing else is left under it.
        const QList<data::Folio> mesesUno = data::EliminaIncorporacionImpaga(s.ciAlu, s.agno, cn);

        // Asked after the unpaid fee is deleted, so a detail still in month 1 means that there is
        // one to respect, such as a fee already paid, and no second one is created.
        const bool quedaMesUno =
            !cn.scalar(QStringLiteral("SELECT 1 FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? AND mes = 1 LIMIT 1"),
                       {s.ciAlu, s.agno})
                 .isNull();
        if (!quedaMesUno && conIncorporacion) {
            // The earliest detail outside months 1 and 3 is the source handed to the new fee;
            // without one the save is refused.
            const QVariant fuente =
                cn.scalar(QStringLiteral("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? "
                                         "AND mes <> 3 AND mes <> 1 ORDER BY mes, folio_dtll LIMIT 1"),
                          {s.ciAlu, s.agno});
            if (fuente.isNull())
                return rechaza(QStringLiteral("El alumno no tiene cuotas del año ") + QString::number(s.agno) +
                               QStringLiteral(" de las que tomar el colegio de la cuota de incorporación."));
            if (runApo.isEmpty())
                return rechaza(QStringLiteral("El alumno no tiene apoderado el año ") + QString::number(s.agno) + QLatin1Char('.'));
            // The comparison mes = 1 sorts as 1 or 0, so an existing month-1 row supplies the
            // campus first and otherwise the earliest remaining month does. March rows are
            // excluded.
            const QVariant colegio = cn.scalar(
                QStringLiteral("SELECT colegio FROM fnza_mensualidad WHERE run_apo = ? AND agno = ? AND mes <> 3 "
                               "ORDER BY mes = 1 DESC, mes, folio_mens LIMIT 1"),
                {runApo, s.agno});
            if (colegio.isNull())
                return rechaza(QStringLiteral("El apoderado no tiene mensualidades del año ") + QString::number(s.agno) +
                               QLatin1Char('.'));
            const data::Folio mesUno = data::CreaMensualidad(runApo, colegio.toString(), 1, s.agno, cn);
            data::CreaDetalleIncorporacion(s.ciAlu, s.agno, *common::LeeMontoTecleado(s.incorporacion).monto, mesUno,
                                           fuente.toLongLong(), cn);
        }

        // Every net back to the ledger's rule without a discount, so a save starts from the same amounts
        // however often it is repeated.
        data::QuitaDescuentosAlumno(s.ciAlu, s.agno, cn);

        // From 2022 on, the save needs a UF base for the student's course. The course key joins
        // code and level without a separator: 110 and 3 look for 1103. The base is set before the
        // discounts, whose monthly call receives the same year test.
        if (s.agno > 2021) {
            const QVariant uf = cn.scalar(
                QStringLiteral("SELECT f.arancel_base_UF FROM fnza_descuento f JOIN matriculas m "
                               "ON f.curso = CONCAT(m.cod_ens, m.num_gra) AND f.agno = m.anno_mat "
                               "WHERE m.ci_alu = ? AND m.anno_mat = ? ORDER BY m.fec_mat LIMIT 1"),
                {s.ciAlu, s.agno});
            if (uf.isNull())
                return rechaza(QStringLiteral("No hay arancel base en UF para el curso del alumno el año ") +
                               QString::number(s.agno) + QLatin1Char('.'));
            data::FijaBaseUFMensualidades(s.ciAlu, s.agno, uf.toString(), cn);
        }

        QStringList nombres;
        // Discounts are applied one after another in the order selected. An id no longer in the
        // catalogue is passed over and its name does not reach the log.
        for (int id : s.descuentos) {
            const auto rs = cn.query(QStringLiteral("SELECT descuento, porciento_matricula, porciento_mensualidad, "
                                                    "porciento_cuota_incorporacion FROM descuentos WHERE id_descuento = ?"),
                                     {id});
            if (rs.isEmpty())
                continue;
            nombres << rs.at(0, 0).toString();
            // NULL becomes an empty text, which counts as not positive. A row with 10, NULL and 50
            // therefore discounts ct00 by 10 and inco by 50 and leaves esco alone.
            const auto porcentaje = [&](int c) { return rs.at(0, c).isNull() ? QString() : rs.at(0, c).toString(); };
            const auto positivo = [](const QString& p) { return !p.isEmpty() && p.toDouble() > 0; };
            if (positivo(porcentaje(1)))
                data::AplicaDescuento(s.ciAlu, s.agno, QStringLiteral("ct00"), porcentaje(1), false, cn);
            if (positivo(porcentaje(2)))
                data::AplicaDescuento(s.ciAlu, s.agno, QStringLiteral("esco"), porcentaje(2), s.agno > 2021, cn);
            if (positivo(porcentaje(3)))
                data::AplicaDescuento(s.ciAlu, s.agno, QStringLiteral("inco"), porcentaje(3), false, cn);
        }

        // What was paid stays paid, as in the plan's rebuild: a fee already credited above the net the
        // discounts now give it keeps its amounts, and the save names it.
        QStringList pagadas;
        // With 80000 credited, a new net of 90000 stands, while 70000 brings the locked amounts
        // back and, if the earlier net differed, lists the fee for the user. This has to precede
        // the month totals below, which would otherwise add up the lowered net.
        for (const data::MontosDescuentoDetalle& d : data::LeeMontosDescuento(s.ciAlu, s.agno, cn)) {
            if (d.abono <= common::Pesos() || d.neto >= d.abono)
                continue;
            const auto previo = std::find_if(antes.begin(), antes.end(),
                                             [&](const data::MontosDescuentoDetalle& a) { return a.folio == d.folio; });
            // A fee created in this save has no earlier amounts to return to, and one whose
            // amounts did not change needs no write.
            if (previo == antes.end() || previo->mismosMontos(d))
                continue;
            data::RestauraMontosDescuento(*previo, cn);
            if (previo->neto != d.neto)
                pagadas << LineaCuotaYaPagada(d.folio, d.vencimiento, d.abono, d.neto,
                                              QStringLiteral("los descuentos la dejarían"));
        }

        // Month-1 rows are checked for emptiness only now because the new incorporation fee may
        // have been placed under one of them since the old fee was deleted.
        if (!runApo.isEmpty()) {
            data::SumaMensualidadesApoderado(runApo, s.agno, cn);
            data::EliminaMensualidadesVaciasDe(mesesUno, cn);
        }
        // A month row of another guardian that holds his fees (his link of the year names none, or
        // first one who holds no plan of his) takes their new total too.
        std::map<Folio, QString> suyos;
        // Works from the details and months as locked; a detail whose month is not in the locked
        // set is passed over. The map keeps one entry per month, however many of the student's
        // details hang from it.
        for (const auto& [folio, d] : libro.detalles)
            if (d.runAlu == s.ciAlu && libro.meses.count(d.folioMens))
                suyos[d.folioMens] = libro.meses.at(d.folioMens).runApo;
        const QList<Folio> ajenos = RehaceMesesDeOtrosApoderados(suyos, runApo, cn);
        // With no discounts selected the entry is still written, with an empty list of names.
        data::BitacoraFinanzas(s.ciAlu, runApo, QStringLiteral("Descuentos"),
                               QStringLiteral("El usuario selecciono para el año ") + QString::number(s.agno) +
                                   QStringLiteral(" los siguientes descuentos: ") + nombres.join(QStringLiteral(", ")),
                               0, 0, cn);
        data::DerivaEstadosAlumnoApoderado(s.ciAlu, runApo, 2015, cn);
        // A month the discounts leave owing nothing (the guardian's, or another's holding the
        // student's fees) takes its coupons out of collection; one that owed nothing and owes again
        // gets back those it lost.
        std::set<Folio> saldadosAntes;
        // Uses the locked amounts, not the current ones, because the comparison needs the state
        // before this save. A month of 0 with nothing paid counts as settled too.
        for (const auto& [folioMens, m] : libro.meses)
            if (m.abono >= m.monto)
                saldadosAntes.insert(folioMens);
        Avisos cupones;
        // Runs before the commit so that coupon changes stand or fall with the amounts, and its
        // notices are held apart to be shown last.
        JuzgaCuponesDeCuotasReescritas(runApo, s.agno, ajenos, saldadosAntes, cupones, cn);
        tx.commit();
        r.valor = true;
        // The confirmation is added only after the commit, followed by the fees that kept their
        // amounts and then the coupon notices.
        r.avisos.agrega(QStringLiteral("Los cambios en los descuentos del alumno se efectuaron satisfactoriamente"),
                        Icon::Information);
        AvisaCuotasYaPagadas(pagadas, r.avisos);
        r.avisos.agrega(cupones);
        return r;
    });
}

}  // namespace kalmeo::finance
