/*
 * Reads a guardian's 2004 payments from the legacy year database and books new receipts into it.
 * The code keeps no state between calls: each step returns a plain struct that the caller hands to
 * the next. The school codes from LeeInicioCaja2004 go into AlumnosCaja2004, a student row goes
 * into TraeCuotasAlumno2004, and the chosen months of that plan travel in a ReservaCaja2004
 * through ValidaReserva2004 and PreguntaReserva2004 to AgregaAlLibro2004. Those months carry the
 * paid amounts the cashier saw, and the booking compares them with the stored payments before it
 * writes. Instalments and payments are matched throughout by the month number of the instalment's
 * due date.
 */
#include "finance/cashdesk/caja_2004.h"

#include "common/fechas.h"
#include "common/login_state.h"
#include "common/patron_like.h"
#include "common/rut.h"
#include "data/bitacoras.h"
#include "data/bloqueos.h"
#include "data/legado2004.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/boletas_masivas.h"
#include "finance/shared/ajustes_finanzas.h"
#include "platform/retry.h"

#include <QHash>
#include <QMap>

namespace kalmeo::finance {

using platform::Connection;
using platform::MessageRequest;
using platform::RecordSet;

namespace {

const QString kAccionCaja2004 = QStringLiteral("Caja 2004");

// Looks the database name up on every call, which suits functions that name one or two tables.
// Functions that join several tables read BaseDatosLegado2004 once and call TablaLegado2004
// themselves.
QString tabla2004(Connection& cn, const QString& nombre)
{
    return TablaLegado2004(BaseDatosLegado2004(cn), nombre);
}

// Digits only: what the amount and folio boxes let through, without a blank inside.
bool soloDigitos2004(const QString& texto)
{
    // Without this test the loop would accept an empty text, as it would find no wrong character
    // in it.
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto) {
        // The range is spelled out because QChar::isDigit also accepts the digits of other
        // scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A Null becomes an invalid QDate, so callers can test isValid() or compare with a fixed date
// without checking for Null first.
QDate fechaLegado2004(const platform::Field& f)
{
    return f.isNull() ? QDate() : f.toDate();
}

// Turns the PROCEDENCIA of a receipt into the text of the payments view. AgregaAlLibro2004 stores
// "1", so its own receipts come back as "Directo Caja". A code not listed here is shown as stored.
QString textoProcedencia2004(const QString& p)
{
    if (p == QLatin1String("1"))
        return QStringLiteral("Directo Caja");
    if (p == QLatin1String("2"))
        return QStringLiteral("Cuponera");
    if (p == QLatin1String("3"))
        return QStringLiteral("P.A.C.");
    return p;
}

MessageRequest aviso2004(const QString& texto)
{
    return MessageRequest{texto, {}, platform::Icon::None, platform::Buttons::Ok, {}};
}

// The amount the receipt books: the typed one for a single month, else every chosen month's balance.
common::Pesos montoReserva2004(const ReservaCaja2004& r)
{
    if (r.meses.size() == 1)
        return common::LeeMontoTecleado(r.monto.trimmed()).monto.value_or(common::Pesos(0));
    qint64 suma = 0;
    for (const CuotaMes2004& m : r.meses)
        suma += m.saldo();
    return common::Pesos(suma);
}

}  // namespace

// Runs a chain of three look-ups, each needing the result of the one before: agreement code,
// school code, annex code. The chain stops at the first empty result and leaves the later codes
// empty. ORDER BY with LIMIT 1 makes the choice repeatable when several rows match.
InicioCaja2004 LeeInicioCaja2004(Connection& cn)
{
    InicioCaja2004 i;
    const QString base = BaseDatosLegado2004(cn);
    try {
        i.convenio = cn.scalar(QStringLiteral("SELECT cod_conv_bci FROM %1 WHERE cod_conv_bci IS NOT NULL "
                                              "AND cod_conv_bci <> '' ORDER BY id LIMIT 1")
                                   .arg(TablaLegado2004(base, QStringLiteral("establecimientos"))))
                         .toString();
    } catch (const platform::DbError& e) {
        // A year database made before the desk read its school's agreement code: told, not the driver's text.
        if (e.nativeCode() != 1146)
            throw;
        ErrorFinanzas falta(kErrorArgumento,
                            QStringLiteral("La base de datos del año 2004 (%1) no tiene la tabla establecimientos, de "
                                           "la que la caja toma el código de convenio del colegio. Pida que la "
                                           "base de datos se ponga al día.")
                                .arg(base));
        falta.setAviso(MessageRequest{falta.descripcion(), {}, platform::Icon::Critical, platform::Buttons::Ok, {}});
        throw falta;
    }
    if (!i.convenio.isEmpty())
        i.colegio = cn.scalar(QStringLiteral("SELECT colegio FROM hist_cod_colegio WHERE cod_conv_bci = ? ORDER BY colegio LIMIT 1"),
                              {i.convenio})
                        .toString();
    // The annex is found by the first six characters and a greater length. With a school code of
    // "100200", a row "1002001" matches, while "100200" itself is ruled out by the length test.
    if (!i.colegio.isEmpty())
        i.colegioPK = cn.scalar(QStringLiteral("SELECT colegio FROM hist_cod_colegio WHERE LEFT(colegio, 6) = ? "
                                               "AND CHAR_LENGTH(colegio) > 6 ORDER BY colegio LIMIT 1"),
                                {i.colegio.left(6)})
                          .toString();
    return i;
}

QString TextoEncontrado2004(const EncontradoCaja2004& e, CriterioCaja2004 criterio)
{
    if (criterio == CriterioCaja2004::Rut)
        return e.rut;
    return e.apellido1 + QLatin1Char(' ') + e.apellido2 + QLatin1Char(' ') + e.nombres;
}

// One statement serves four searches: guardian or student, by surname or by RUT. Only fixed column
// names are put into the SQL text, and the typed text is bound as a parameter. The surname search
// looks at the first surname alone but sorts by both surnames and the names.
std::vector<EncontradoCaja2004> BuscaCaja2004(ObjetivoCaja2004 objetivo, CriterioCaja2004 criterio,
                                              const QString& texto, Connection& cn)
{
    const bool apo = objetivo == ObjetivoCaja2004::Apoderado;
    const bool rut = criterio == CriterioCaja2004::Rut;
    // The order names, first surname, second surname, RUT is that of the members of
    // EncontradoCaja2004. The rows are filled by position and all four are strings, so a changed
    // order would still compile and would mix up the values.
    const QString columnas = apo ? QStringLiteral("noms_apo, ape1_apo, ape2_apo, rut_apo")
                                 : QStringLiteral("nom_alu, ape_pat_alu, ape_mat_alu, ci_alu");
    const QString columna = apo ? (rut ? QStringLiteral("rut_apo") : QStringLiteral("ape1_apo"))
                                : (rut ? QStringLiteral("ci_alu") : QStringLiteral("ape_pat_alu"));
    const QString orden = apo ? (rut ? QStringLiteral("rut_apo") : QStringLiteral("ape1_apo, ape2_apo, noms_apo"))
                              : (rut ? QStringLiteral("ci_alu") : QStringLiteral("ape_pat_alu, ape_mat_alu, nom_alu"));
    // ESCAPE '!' and the pattern made by PatronLike belong together: a different escape character
    // on one side would let a typed % or _ act as a wildcard.
    RecordSet rs = cn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIKE ? ESCAPE '!' ORDER BY %4")
                                .arg(columnas,
                                     tabla2004(cn, apo ? QStringLiteral("apoderados") : QStringLiteral("postulantes")),
                                     columna, orden),
                            {common::PatronLike(texto, common::Coincidencia::Prefijo)});
    std::vector<EncontradoCaja2004> filas;
    filas.reserve(static_cast<size_t>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        filas.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString()});
    return filas;
}

// Has three outcomes. Without an apo_x_alu row both members keep their defaults; with a row but no
// apoderados record only sinFicha is set; otherwise apoderado is filled. When a student has
// several guardian rows, the one with the lowest id counts.
ApoderadoAlumno2004 ApoderadoDeAlumno2004(const QString& ciAlu, Connection& cn)
{
    ApoderadoAlumno2004 r;
    RecordSet axa = cn.query(QStringLiteral("SELECT rut_apo FROM %1 WHERE ci_alu = ? ORDER BY id LIMIT 1")
                                 .arg(tabla2004(cn, QStringLiteral("apo_x_alu"))),
                             {ciAlu});
    if (axa.eof())
        return r;
    const QString rutApo = axa.field(0).toString();
    RecordSet apo = cn.query(QStringLiteral("SELECT noms_apo, ape1_apo, ape2_apo, rut_apo FROM %1 WHERE rut_apo = ?")
                                 .arg(tabla2004(cn, QStringLiteral("apoderados"))),
                             {rutApo});
    if (apo.eof()) {
        r.sinFicha = true;
        return r;
    }
    r.apoderado = EncontradoCaja2004{apo.field(0).toString(), apo.field(1).toString(), apo.field(2).toString(),
                                     apo.field(3).toString()};
    return r;
}

// The joins are inner ones, so a student who lacks an enrolment, a course row, a teaching type or
// a fee row does not appear. Withdrawn students do appear, since activo_alu is compared between
// course and enrolment and not required to have one value.
std::vector<AlumnoCaja2004> AlumnosCaja2004(const QString& rutApo, const InicioCaja2004& inicio, Connection& cn)
{
    const QString base = BaseDatosLegado2004(cn);
    auto t = [&](const char* n) { return TablaLegado2004(base, QLatin1String(n)); };
    // The date 1111-11-11 marks "no date" in these tables, so the condition on fec_cam keeps the
    // course row that has no change date, the current one.
    RecordSet rs = cn.query(
        QStringLiteral("SELECT ac.num_gra, ac.let_cur, ce.cod_des, p.nom_alu, p.ape_pat_alu, p.ape_mat_alu, m.reserva, "
                       "m.activo_alu, m.fec_retiro, p.ci_alu, ar.mensual, m.ind_beca, m.ind_mbeca "
                       "FROM %1 p JOIN %2 axa ON axa.ci_alu = p.ci_alu JOIN %3 m ON m.ci_alu = p.ci_alu "
                       "JOIN %4 ac ON ac.ci_alu = p.ci_alu AND ac.activo_alu = m.activo_alu "
                       "JOIN %5 ce ON ce.cod_ens = ac.cod_ens JOIN %6 ar ON ar.cod_ens = ac.cod_ens "
                       "WHERE ac.fec_cam = '1111-11-11' AND axa.rut_apo = ? AND m.anno_mat = '2004'")
            .arg(t("postulantes"), t("apo_x_alu"), t("matriculas"), t("alu_x_cur"), t("codigos_ensenanza"),
                 t("arancel")),
        {rutApo});
    std::vector<AlumnoCaja2004> filas;
    for (; !rs.eof(); rs.moveNext()) {
        AlumnoCaja2004 a;
        const QString codDes = rs["cod_des"].toString().trimmed().toUpper();
        const QString letra = rs["let_cur"].toString().toUpper();
        if (codDes == QLatin1String("K") || codDes == QLatin1String("PK"))
            a.curso = codDes + QStringLiteral("º") + letra;
        else if (codDes == QLatin1String("EB") || codDes == QLatin1String("EM"))
            a.curso = rs["num_gra"].toString() + QStringLiteral("º") + letra + QLatin1Char(' ') + codDes;
        else
            a.curso = rs["num_gra"].toString() + QStringLiteral("º") + letra + QLatin1Char(' ') + codDes;
        a.nombre = rs["nom_alu"].toString() + QLatin1Char(' ') + rs["ape_pat_alu"].toString() + QLatin1Char(' ') +
                   rs["ape_mat_alu"].toString();
        a.fecRetiro = rs["fec_retiro"].toString();
        // The date is kept twice: fecRetiro as text for the grid, and retiro as a date, from which
        // TraeCuotasAlumno2004 works out the last month of the plan.
        a.retiro = fechaLegado2004(rs["fec_retiro"]);
        if (rs["activo_alu"].toString().toUpper() == QLatin1String("NO"))
            a.situacion = QStringLiteral("Retirado el ") + a.fecRetiro;
        else
            a.situacion = rs["reserva"].toString().trimmed() == QLatin1String("1") ? QStringLiteral("Matrícula con reserva")
                                                                                 : QStringLiteral("Matrícula sin reserva");
        const QString beca = rs["ind_beca"].toString().trimmed();
        const QString mbeca = rs["ind_mbeca"].toString().trimmed();
        // The full scholarship is tested first, so a student with both flags at "1" gets "100".
        // ReservaDeAlumno2004 compares with exactly this text to set becaCompleta, so the two
        // places must change together.
        if (beca == QLatin1String("1"))
            a.beca = QStringLiteral("100");
        else if (mbeca == QLatin1String("1"))
            a.beca = QStringLiteral("50");
        else if (beca == QLatin1String("0") && mbeca == QLatin1String("0"))
            a.beca = QStringLiteral("0");
        a.mensual = rs["mensual"].toLongLong();
        a.ciAlu = rs["ci_alu"].toString();
        a.preKinder = codDes == QLatin1String("PK");
        // Only "PK" takes the annex's code; "K" stays with the school's. When LeeInicioCaja2004
        // found no annex, the code is empty here and ValidaReserva2004 later refuses the receipt
        // for lack of a campus.
        a.colegio = a.preKinder ? inicio.colegioPK : inicio.colegio;
        filas.push_back(a);
    }
    return filas;
}

// Builds the plan in three steps: the student's own rows by month, the paid sums by month, and a
// walk over the months that joins the two and adds up the totals. A student without rows gets an
// empty plan, which ReservaDeAlumno2004 reads as no student selected.
CuotasAlumno2004 TraeCuotasAlumno2004(const AlumnoCaja2004& alumno, Connection& cn)
{
    const QString base = BaseDatosLegado2004(cn);
    CuotasAlumno2004 plan;
    // The student's instalment rows, the first of each month, and the paid sums by due month: two
    // statements however long the plan.
    RecordSet rs = cn.query(QStringLiteral("SELECT mes_cuota, cuota_alu, cuota_sis, exe_alu, ci_alu, activo_alu, "
                                           "cod_bci, fec_mov FROM %1 WHERE ci_alu = ? ORDER BY mes_cuota, id")
                                .arg(TablaLegado2004(base, QStringLiteral("cuotas_x_alu"))),
                            {alumno.ciAlu});
    if (rs.eof())
        return plan;
    QMap<int, CuotaMes2004> propias;
    int primerMes = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const int mes = static_cast<int>(rs["mes_cuota"].toLongLong());
        // The rows come sorted by month, so the first one gives the start of the plan; 0 means
        // that none has been read yet.
        if (primerMes == 0)
            primerMes = mes;
        // Within a month the rows are sorted by id, so skipping the later ones keeps the row with
        // the lowest id.
        if (propias.contains(mes))
            continue;
        CuotaMes2004 c;
        c.exencion = rs["exe_alu"].toLongLong();
        c.cuotaSis = rs["cuota_sis"].toLongLong();
        c.cuota = rs["cuota_alu"].isNull() ? c.cuotaSis : rs["cuota_alu"].toLongLong();
        c.ciAlu = rs["ci_alu"].toString();
        c.activo = rs["activo_alu"].toString();
        c.codBci = rs["cod_bci"].toString();
        const QDate mov = fechaLegado2004(rs["fec_mov"]);
        // The marker date 1111-11-11 is shown as dashes, and any other value as it is stored.
        c.fecMov = mov == QDate(1111, 11, 11) ? QStringLiteral("----------") : rs["fec_mov"].toString();
        propias.insert(mes, c);
    }
    QHash<int, qint64> pagado;
    RecordSet ps = cn.query(QStringLiteral("SELECT MONTH(a.fecha_venc), SUM(p.MONTO) FROM %1 p JOIN %2 a "
                                           "ON a.rut_apo = p.RUT_APO AND a.id_cuota = p.ID_CUOTA WHERE p.CI_ALU = ? "
                                           "GROUP BY MONTH(a.fecha_venc)")
                                .arg(TablaLegado2004(base, QStringLiteral("pagos")),
                                     TablaLegado2004(base, QStringLiteral("anualidad_x_apo"))),
                            {alumno.ciAlu});
    for (; !ps.eof(); ps.moveNext())
        pagado.insert(static_cast<int>(ps.field(0).toLongLong()), ps.field(1).toLongLong());

    const int ultimo = MesRetiroContable2004(alumno.retiro);
    CuotaMes2004 anterior = propias.value(primerMes);
    // The first month is always listed, even when the withdrawal month lies before it; after that
    // the walk ends at ultimo. With own rows for months 3 and 5 and ultimo 6, the plan has four
    // months: 3, then 4 repeating 3, then 5, then 6 repeating 5. Own rows after ultimo are left
    // out.
    for (int mes = primerMes; mes == primerMes || mes <= ultimo; ++mes) {
        CuotaMes2004 c = propias.contains(mes) ? propias.value(mes) : anterior;
        c.numero = static_cast<int>(plan.meses.size()) + 1;
        c.mes = mes;
        c.arancel = alumno.mensual;
        // A repeated month takes over the instalment and exemption of the month above but not its
        // payments. They are set again here from the month's own sum, and a month without payments
        // gives 0.
        c.pagado = pagado.value(mes);
        plan.meses.push_back(c);
        anterior = c;
        plan.totalArancel += c.arancel;
        plan.totalExencion += c.exencion;
        plan.totalCuota += c.cuota;
        plan.totalPagado += c.pagado;
        // Keeps the month within the calendar whatever ultimo says.
        if (mes >= 12)
            break;
    }
    return plan;
}

// Both limits are included, so the same month twice asks for that month alone. SUM over no rows is
// Null, which reads as 0. Unlike the sums in TraeCuotasAlumno2004, this one also requires the
// guardian's RUT.
qint64 PagadoMeses2004(const QString& rutApo, const QString& ciAlu, int desde, int hasta, Connection& cn)
{
    const QString base = BaseDatosLegado2004(cn);
    return cn.scalar(QStringLiteral("SELECT SUM(p.MONTO) FROM %1 p JOIN %2 a ON a.rut_apo = p.RUT_APO "
                                    "AND a.id_cuota = p.ID_CUOTA WHERE p.RUT_APO = ? AND p.CI_ALU = ? "
                                    "AND MONTH(a.fecha_venc) BETWEEN ? AND ?")
                         .arg(TablaLegado2004(base, QStringLiteral("pagos")),
                              TablaLegado2004(base, QStringLiteral("anualidad_x_apo"))),
                     {rutApo, ciAlu, desde, hasta})
        .toLongLong();
}

// The agreement code splits the receipts into two series: those with the school's code and those
// with any other code that is not empty. MAX over no rows gives one Null value, which becomes an
// empty text and not a folio 0.
UltimosFolios2004 LeeUltimosFolios2004(const QString& convenio, Connection& cn)
{
    const QString t = tabla2004(cn, QStringLiteral("bol_apo_x_alu"));
    UltimosFolios2004 u;
    u.subvencionado = cn.scalar(QStringLiteral("SELECT MAX(FOLIO) FROM %1 WHERE COD_CONV_BCI = ?").arg(t), {convenio})
                          .toString();
    u.particular = cn.scalar(QStringLiteral("SELECT MAX(FOLIO) FROM %1 WHERE COD_CONV_BCI <> ? AND COD_CONV_BCI <> ''")
                                 .arg(t),
                             {convenio})
                       .toString();
    return u;
}

// A month can occur more than once here when two instalments fall due in it. The booking then uses
// the one with the lowest id_cuota.
std::vector<CuotaAnualidad2004> AnualidadApoderado2004(const QString& rutApo, Connection& cn)
{
    RecordSet rs = cn.query(QStringLiteral("SELECT id_cuota, MONTH(fecha_venc) FROM %1 WHERE rut_apo = ? ORDER BY id_cuota")
                                .arg(tabla2004(cn, QStringLiteral("anualidad_x_apo"))),
                            {rutApo});
    std::vector<CuotaAnualidad2004> filas;
    for (; !rs.eof(); rs.moveNext())
        filas.push_back({rs.field(0).toLongLong(), static_cast<int>(rs.field(1).toLongLong())});
    return filas;
}

std::vector<PagoEfectuado2004> PagosEfectuados2004(const QString& rutApo, std::optional<qint64> idCuota,
                                                   const QString& ciAlu, Connection& cn)
{
    const QString base = BaseDatosLegado2004(cn);
    auto t = [&](const char* n) { return TablaLegado2004(base, QLatin1String(n)); };
    // The receipt is joined by folio and agreement code together, since each agreement numbers its
    // own series and the folio alone could match a receipt of another. There is one row per
    // payment, so a receipt of 80000 over two months gives two rows that both show montoBoleta
    // 80000; only pagado may be added up.
    QString sql = QStringLiteral("SELECT a.fecha_venc, p.FEC_PAGO, b.PROCEDENCIA, p.MONTO, b.FOLIO, b.FEC_EMISION, "
                                 "b.MONTO_TOTAL, s.nom_alu, s.ape_pat_alu, s.ape_mat_alu "
                                 "FROM %1 p JOIN %2 a ON a.rut_apo = p.RUT_APO AND a.id_cuota = p.ID_CUOTA "
                                 "JOIN %3 b ON b.FOLIO = p.FOLIO AND b.COD_CONV_BCI = p.COD_CONV_BCI "
                                 "JOIN %4 s ON s.ci_alu = b.CI_ALU WHERE p.RUT_APO = ?")
                      .arg(t("pagos"), t("anualidad_x_apo"), t("bol_apo_x_alu"), t("postulantes"));
    // The values are bound by position, so each optional condition must add its text and its value
    // in the same step and the same order.
    platform::Params params{rutApo};
    if (idCuota) {
        sql += QStringLiteral(" AND p.ID_CUOTA = ?");
        params << *idCuota;
    }
    if (!ciAlu.isEmpty()) {
        sql += QStringLiteral(" AND p.CI_ALU = ?");
        params << ciAlu;
    }
    sql += QStringLiteral(" ORDER BY p.FEC_PAGO, a.fecha_venc, p.FOLIO, p.id");
    RecordSet rs = cn.query(sql, params);
    std::vector<PagoEfectuado2004> filas;
    for (; !rs.eof(); rs.moveNext()) {
        PagoEfectuado2004 p;
        const QDate venc = fechaLegado2004(rs["fecha_venc"]);
        p.cuotaMes = venc.isValid() ? common::NombreMes(venc.month()).toUpper() : QString();
        p.fechaPago = rs["FEC_PAGO"].toString();
        p.formaPago = textoProcedencia2004(rs["PROCEDENCIA"].toString());
        p.pagado = rs["MONTO"].toLongLong();
        p.folio = rs["FOLIO"].toString();
        p.emision = rs["FEC_EMISION"].toString();
        p.montoBoleta = rs["MONTO_TOTAL"].toLongLong();
        p.alumno = rs["nom_alu"].toString() + QLatin1Char(' ') + rs["ape_pat_alu"].toString() + QLatin1Char(' ') +
                   rs["ape_mat_alu"].toString();
        filas.push_back(p);
    }
    return filas;
}

// --- The booking ------------------------------------------------------------------------------

QString FolioLegado(const QString& folio)
{
    // A folio typed as "123" becomes "00000123". The book, the payments and the audit text all use
    // this form, and the mirror receipt takes its number.
    return common::RellenaTexto(folio.trimmed(), 8, QStringLiteral("0"), QStringLiteral("IZQ"));
}

ReservaCaja2004 ReservaDeAlumno2004(const QString& nombreApoderado, const QString& rutApo, const AlumnoCaja2004& alumno,
                                    const CuotasAlumno2004& plan)
{
    ReservaCaja2004 r;
    r.nombreApoderado = nombreApoderado;
    r.rutApo = rutApo;
    r.nombreAlumno = alumno.nombre;
    r.ciAlu = alumno.ciAlu;
    r.colegio = alumno.colegio;
    // An empty plan has no front(), so both the agreement code and the selected mark depend on
    // this test.
    r.convenio = plan.meses.empty() ? QString() : plan.meses.front().codBci;
    r.alumnoSeleccionado = !plan.meses.empty();
    r.becaCompleta = alumno.beca == QLatin1String("100");
    return r;
}

// Returns the first refusal found, or nullopt when the booking may go on. AgregaAlLibro2004 relies
// on it for a non-empty list of months and a folio of at most eight digits, and does not test them
// again.
std::optional<RechazoReserva2004> ValidaReserva2004(const ReservaCaja2004& r)
{
    const QString monto = r.monto.trimmed();
    // The amount reader gets the text only when it is all digits. Any other text is left as an
    // empty reading, which the next test refuses.
    const auto leido = soloDigitos2004(monto) ? common::LeeMontoTecleado(monto) : common::MontoTecleado<common::Pesos>{};
    if (!leido.monto || leido.monto->valor() <= 0)
        return RechazoReserva2004{aviso2004(QStringLiteral("Ingrese Monto a Pagar")), CampoReserva2004::Monto};
    // For an instalment of 50000 with 20000 paid, 30000 passes and 30001 is refused. This test
    // comes before the one for empty months, so the size check also protects front(). A range is
    // not compared, because it books the balances and not the typed amount.
    if (r.meses.size() == 1 && leido.monto->valor() > r.meses.front().saldo())
        return RechazoReserva2004{aviso2004(QStringLiteral("Monto no debe ser superior a saldo adeudado.")),
                                  CampoReserva2004::Monto};
    if (!r.alumnoSeleccionado || r.meses.empty())
        return RechazoReserva2004{aviso2004(QStringLiteral("Seleccione un alumno de la grilla")), CampoReserva2004::Ninguno};
    if (r.becaCompleta)
        return RechazoReserva2004{aviso2004(QStringLiteral("ALUMNO BECADO IMPOSIBLE EMITIR BOLETA")), CampoReserva2004::Ninguno};
    // A month paid beyond its instalment would book a negative payment and lower its paid amount.
    for (const CuotaMes2004& m : r.meses) {
        if (m.saldo() < 0)
            return RechazoReserva2004{aviso2004(QStringLiteral("El mes de %1 tiene pagos por sobre su cuota: revise "
                                                               "sus pagos antes de agregar al libro.")
                                                    .arg(common::NombreMes(m.mes))),
                                      CampoReserva2004::Ninguno};
    }
    if (r.convenio.trimmed().isEmpty())
        return RechazoReserva2004{aviso2004(QStringLiteral("El alumno no tiene código de convenio en sus cuotas: no se "
                                                           "puede saber la serie de la boleta.")),
                                  CampoReserva2004::Ninguno};
    if (r.colegio.trimmed().isEmpty())
        return RechazoReserva2004{aviso2004(QStringLiteral("El alumno no tiene colegio para la boleta.")),
                                  CampoReserva2004::Ninguno};
    // More than eight digits would not fit the stored form that FolioLegado makes.
    if (!soloDigitos2004(r.folio.trimmed()) || r.folio.trimmed().size() > 8)
        return RechazoReserva2004{aviso2004(QStringLiteral("Error en el Folio")), CampoReserva2004::Folio};
    return std::nullopt;
}

MessageRequest PreguntaReserva2004(const ReservaCaja2004& r)
{
    // A range books every month's balance, whatever the box shows: the question says that amount.
    const QString montoPregunta = r.meses.size() > 1 ? QString::number(montoReserva2004(r).valor()) : r.monto;
    const QString texto = QStringLiteral("Nombre Apoderado : ") + r.nombreApoderado + QLatin1Char('\r') +
                          QStringLiteral("Nombre Alumno       : ") + r.nombreAlumno + QLatin1Char('\r') +
                          QStringLiteral("Fecha de Boleta      : ") + r.emision.toString(QStringLiteral("dd-MM-yyyy")) +
                          QLatin1Char('\r') + QStringLiteral("Nº de Boleta            : ") + r.folio + QLatin1Char('\r') +
                          QStringLiteral("Monto de la Boleta  : ") + montoPregunta + QLatin1Char('\r') + QLatin1Char('\r') +
                          QStringLiteral("                     ¿ AGREGAR AL LIBRO ?");
    return MessageRequest{texto, {}, platform::Icon::Question, platform::Buttons::YesNo, {}};
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a new state is added.
MessageRequest ResultadoReserva2004::mensaje() const
{
    switch (estado) {
    case EstadoReserva2004::SinAnualidad:
        return aviso2004(QStringLiteral("Apoderado no tiene creada la anualidad"));
    case EstadoReserva2004::FolioExiste:
        return aviso2004(QStringLiteral("FOLIO Nº ") + folio + QStringLiteral(" YA EXISTE NO SE AGREGARÁ "));
    case EstadoReserva2004::PagosCambiaron:
        return aviso2004(QStringLiteral("Otra caja registró pagos en estos meses mientras tanto: "
                                    "seleccione el alumno otra vez y revise los montos."));
    case EstadoReserva2004::Agregada:
        break;
    }
    return {};
}

// Locks and checks first, then writes: each refusal returns before the first insert and without a
// commit. The months must come in ascending order, because the first and last of them limit the
// queries for instalments and payments.
ResultadoReserva2004 AgregaAlLibro2004(const ReservaCaja2004& r, Connection& cn)
{
    const QString base = BaseDatosLegado2004(cn);
    const QString baseBoletas = BaseDatosBoletas2004(cn);
    const QString folio = FolioLegado(r.folio);
    const common::Pesos monto = montoReserva2004(r);
    const bool unMes = r.meses.size() == 1;
    const int primerMes = r.meses.front().mes;
    const int ultimoMes = r.meses.back().mes;
    // The block can run more than once. Its result, the instalments and the paid sums are
    // therefore local to it, and what it takes from outside is not changed, so a second run starts
    // afresh.
    return platform::retryTransaction(cn, [&] {
        ResultadoReserva2004 res;
        res.folio = folio;
        res.monto = monto;
        platform::Transaction tx(cn);
        // One booking of an agreement's series at a time, from the folio check to the commit; the
        // 2004 mass receipts take the same row.
        data::TomaBloqueo(QStringLiteral("legado2004:") + r.convenio, common::loginState().UsuarioActual, cn);

        // The guardian's instalment of every chosen month (the first row of each due month).
        QHash<int, std::pair<qint64, QDate>> cuotas;
        // FOR UPDATE holds the instalment rows whose paid amount is raised further down. The lock
        // above covers one agreement only, so this also makes a booking for the same guardian
        // under another agreement wait.
        RecordSet an = cn.query(QStringLiteral("SELECT MONTH(fecha_venc), id_cuota, fecha_venc FROM %1 "
                                               "WHERE rut_apo = ? AND MONTH(fecha_venc) BETWEEN ? AND ? "
                                               "ORDER BY id_cuota FOR UPDATE")
                                    .arg(TablaLegado2004(base, QStringLiteral("anualidad_x_apo"))),
                                {r.rutApo, primerMes, ultimoMes});
        for (; !an.eof(); an.moveNext()) {
            const int mes = static_cast<int>(an.field(0).toLongLong());
            // Rows come in id_cuota order, so the first one kept for a month has the lowest id.
            if (!cuotas.contains(mes))
                cuotas.insert(mes, {an.field(1).toLongLong(), fechaLegado2004(an.field(2))});
        }
        // One chosen month without an instalment refuses the whole booking, so a range is never
        // booked in part.
        for (const CuotaMes2004& m : r.meses) {
            if (!cuotas.contains(m.mes)) {
                res.estado = EstadoReserva2004::SinAnualidad;
                return res;
            }
        }
        // The folio is compared as a number, so "123" and "00000123" count as the same receipt.
        // The same number under another agreement is allowed, as that is a different series.
        if (cn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE CAST(FOLIO AS UNSIGNED) = ? AND COD_CONV_BCI = ? LIMIT 1 "
                                     "LOCK IN SHARE MODE")
                          .arg(TablaLegado2004(base, QStringLiteral("bol_apo_x_alu"))),
                      {folio.toLongLong(), r.convenio})
                .isValid()) {
            res.estado = EstadoReserva2004::FolioExiste;
            return res;
        }
        // The balances the cashier saw, against the payments stored now.
        QHash<int, qint64> pagado;
        // In MySQL a locking read sees the latest committed rows and not an older snapshot, so
        // payments booked by another desk in the meantime are counted. The sum is built like the
        // one in TraeCuotasAlumno2004, by student and due month; the two must stay alike or the
        // comparison below would refuse good bookings.
        RecordSet ps = cn.query(QStringLiteral("SELECT MONTH(a.fecha_venc), SUM(p.MONTO) FROM %1 p JOIN %2 a "
                                               "ON a.rut_apo = p.RUT_APO AND a.id_cuota = p.ID_CUOTA WHERE p.CI_ALU = ? "
                                               "AND MONTH(a.fecha_venc) BETWEEN ? AND ? GROUP BY MONTH(a.fecha_venc) "
                                               "LOCK IN SHARE MODE")
                                    .arg(TablaLegado2004(base, QStringLiteral("pagos")),
                                         TablaLegado2004(base, QStringLiteral("anualidad_x_apo"))),
                                {r.ciAlu, primerMes, ultimoMes});
        for (; !ps.eof(); ps.moveNext())
            pagado.insert(static_cast<int>(ps.field(0).toLongLong()), ps.field(1).toLongLong());
        for (const CuotaMes2004& m : r.meses) {
            // A month without payments gives 0 on both sides. If the screen showed 20000 paid and
            // 35000 is stored now, the balance to be booked is out of date and nothing is written.
            if (pagado.value(m.mes) != m.pagado) {
                res.estado = EstadoReserva2004::PagosCambiaron;
                return res;
            }
        }

        qint64 arancel = 0, exencion = 0;
        for (const CuotaMes2004& m : r.meses) {
            arancel += m.arancel;
            exencion += m.exencion;
        }
        data::BoletaLegado b;
        b.rutApo = r.rutApo;
        b.ciAlu = r.ciAlu;
        b.folio = folio;
        b.emision = r.emision;
        // A receipt for a range carries the due date of its first month only.
        b.vencimientoCuota = cuotas.value(primerMes).second;
        b.pago = r.emision;
        b.arancel = common::Pesos(arancel);
        b.exencion = common::Pesos(exencion);
        b.total = monto;
        // The code that textoProcedencia2004 shows as "Directo Caja".
        b.procedencia = QStringLiteral("1");
        b.convenio = r.convenio;
        data::InsertaBoletaLegado(base, b, cn);
        // The mirror receipt goes by the campus code and the folio's number, while the legacy book
        // goes by the agreement code and the eight-character folio.
        CrearBoleta2004(folio.toLongLong(), r.colegio, baseBoletas, r.emision, r.emision, monto, r.rutApo, r.ciAlu, cn);
        for (const CuotaMes2004& m : r.meses) {
            const qint64 idCuota = cuotas.value(m.mes).first;
            // The parts add up to the receipt's total: a single month takes the whole typed
            // amount, and a range takes each month's balance, the same values montoReserva2004
            // added up.
            const common::Pesos delMes = unMes ? monto : common::Pesos(m.saldo());
            data::InsertaPagoLegado(base, r.rutApo, idCuota, r.convenio, folio, r.emision, r.ciAlu, delMes, cn);
            // The payment row and the instalment's paid amount must be raised by the same value,
            // or the instalment would no longer agree with its payments.
            data::SumaPagadoAnualidad(base, r.rutApo, idCuota, delMes, cn);
        }
        // Written before the commit, so the audit row and the receipt are stored together or not
        // at all.
        data::BitacoraFinanzas(r.ciAlu, r.rutApo, kAccionCaja2004,
                               QStringLiteral("Se agregó al libro 2004 la boleta folio %1 (convenio %2) por $%3")
                                   .arg(folio, r.convenio, monto.texto()),
                               folio.toLongLong(), folio.toLongLong(), cn);
        tx.commit();
        return res;
    });
}

}  // namespace kalmeo::finance
