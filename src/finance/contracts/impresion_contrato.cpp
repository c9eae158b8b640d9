/*
 * Finds the guardians, years and schools a contract can be printed for, checks a guardian, and
 * starts the contract or the notice letter. RevisaContratoApoderado only reads: it looks at the
 * students first, then at the guardian's own fee rows, and sets `procede` when both pass.
 * ImprimeContratoApoderado doesn't run that check itself, so it belongs after it. Messages are
 * collected in the results for the caller to show.
 */
#include "finance/contracts/impresion_contrato.h"

#include "common/lookups.h"
#include "common/patron_like.h"

namespace kalmeo::finance {

namespace {

// Needs `apoderados` under the alias `a` in the query that takes it in.
const QString kNombreCompleto = QStringLiteral("CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo)");

platform::MessageRequest InformacionImpresion(const QString& texto, const QString& titulo = {})
{
    platform::MessageRequest m;
    m.text = texto;
    m.title = titulo;
    m.icon = platform::Icon::Information;
    return m;
}

}  // namespace

// Newest first, from next year down to `primero`: in 2025 with 2023 it gives 2026, 2025, 2024,
// 2023. When `primero` lies beyond next year the list holds just that year, so it is never empty.
QStringList LlenaAnnosContrato(const QDate& hoy, int primero)
{
    if (hoy.year() + 1 < primero)
        return {QString::number(primero)};
    QStringList r;
    for (int a = hoy.year() + 1; a >= primero; --a)
        r << QString::number(a);
    return r;
}

int PrimerAnnoContratos(platform::Connection& cn)
{
    return common::AjusteEnteroCfg("PrimerAnnoContratos", 2006, 1901, 9999, cn);
}

std::vector<FormaPagoContrato> FormasPagoContrato(const QString&)
{
    return {{QStringLiteral("C"), QStringLiteral("Cheque")},
            {QStringLiteral("B"), QStringLiteral("Contado")},
            {QStringLiteral("A"), QStringLiteral("Cuponera")}};
}

std::vector<ApoderadoContrato> BuscaNombresContrato(const QString& texto, platform::Connection& cn)
{
    // The prefix is matched against the whole name, first surname first: "Soto P" finds "Soto
    // Pérez Ana", "Pérez" alone does not. EXISTS keeps a guardian with many fee rows to one row,
    // where a join would repeat him. The RUT at the end of the ORDER BY fixes the order of
    // namesakes.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT a.ape1_apo, a.ape2_apo, a.noms_apo, a.rut_apo FROM apoderados a "
                       "WHERE %1 LIKE ? ESCAPE '!' "
                       "AND EXISTS (SELECT 1 FROM fnza_mensualidad m WHERE m.run_apo = a.rut_apo) "
                       "ORDER BY a.ape1_apo, a.ape2_apo, a.noms_apo, a.rut_apo")
            .arg(kNombreCompleto),
        {common::PatronLike(texto, common::Coincidencia::Prefijo)});
    std::vector<ApoderadoContrato> r;
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs[u"ape1_apo"].toString() + QLatin1Char(' ') + rs[u"ape2_apo"].toString() + QLatin1Char(' ')
                         + rs[u"noms_apo"].toString(),
                     rs[u"rut_apo"].toString()});
    return r;
}

QStringList BuscaRutsContrato(const QString& texto, platform::Connection& cn)
{
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT a.rut_apo FROM apoderados a WHERE a.rut_apo LIKE ? ESCAPE '!' "
                       "AND EXISTS (SELECT 1 FROM fnza_mensualidad m WHERE m.run_apo = a.rut_apo) ORDER BY a.rut_apo"),
        {common::PatronLike(texto, common::Coincidencia::Prefijo)});
    QStringList r;
    for (; !rs.eof(); rs.moveNext())
        r << rs[u"rut_apo"].toString();
    return r;
}

QString NombreDeRutContrato(const QString& rut, platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT %1 FROM apoderados a WHERE a.rut_apo = ?").arg(kNombreCompleto), {rut})
        .toString();
}

std::vector<std::pair<QString, QString>> ColegiosApoderado(const QString& rut, platform::Connection& cn)
{
    // DISTINCT works on code and name together, so a school recorded under two names comes back
    // twice. The guardian's fee rows of every year count here, not those of one year.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT h.colegio, h.nombre FROM hist_cod_colegio h "
                       "WHERE h.colegio IN (SELECT m.colegio FROM fnza_mensualidad m WHERE m.run_apo = ?) "
                       "ORDER BY h.colegio"),
        {rut});
    std::vector<std::pair<QString, QString>> r;
    for (; !rs.eof(); rs.moveNext())
        r.emplace_back(rs[u"colegio"].toString(), rs[u"nombre"].toString());
    return r;
}

// Counts the guardian's students the contract can include and adds a message to `r` for each one
// left out. A student with no enrolment or no fee details in the year gives no row, so he is in
// neither count and gets no message.
AlumnosRevisados RevisaAlumnosContrato(const QString& rut, const QString& agno, ResultadoImpresion& r,
                                       platform::Connection& cn)
{
    AlumnosRevisados a;
    // Students with fee details of the year, one row each.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT axa.ci_alu, MAX(m.confirmado) AS confirmado, "
                       "MAX(CASE WHEN m.fec_mat_r IS NULL THEN 'NO' ELSE 'SI' END) AS matriculado, "
                       "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS nombre "
                       "FROM apo_x_alu axa "
                       "JOIN matriculas m ON m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno "
                       "JOIN postulantes p ON p.ci_alu = axa.ci_alu "
                       "WHERE axa.rut_apo = ? AND axa.agno = ? "
                       "AND EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d WHERE d.run_alu = m.ci_alu AND d.agno = m.anno_mat) "
                       "GROUP BY axa.ci_alu, nombre ORDER BY axa.ci_alu"),
        {rut, agno.toInt()});
    for (; !rs.eof(); rs.moveNext()) {
        if (rs[u"confirmado"].toString() == QLatin1String("NO") || rs[u"matriculado"].toString() == QLatin1String("NO")) {
            r.avisos.push_back(InformacionImpresion(QStringLiteral("El Alumno ") + rs[u"nombre"].toString() + QStringLiteral(" con Rut. ")
                                           + rs[u"ci_alu"].toString() + QStringLiteral(" no esta confirmado para matricula")));
            ++a.excluidos;
        } else {
            ++a.incluidos;
            // Rows come ordered by `ci_alu`, so this ends as the highest one included.
            a.ultimoIncluido = rs[u"ci_alu"].toString();
        }
    }
    // Said only for a mix, such as two included and one left out. With nobody included there is no
    // contract to explain.
    if (a.incluidos > 0 && a.excluidos > 0)
        r.avisos.push_back(
            InformacionImpresion(QStringLiteral("En el contrato seran considerados solo los alumnos que esten matriculados")));
    return a;
}

// The guardian has nothing the contract could count.
platform::MessageRequest SinAlumnosContrato(const PedidoContrato& p)
{
    return InformacionImpresion(QStringLiteral("El apoderado ") + p.nombre + QStringLiteral(", no tiene alumnos matriculados para el ")
                                    + p.agno.trimmed() + QStringLiteral(" en ") + p.colegio,
                                QStringLiteral("Sin Alumnos"));
}

// True means stop. With students left out, say 0 included and 2 excluded, RevisaAlumnosContrato
// has already given a message for each, so the general one is added only when both counts are 0.
bool NadieCuentaContrato(const PedidoContrato& p, const AlumnosRevisados& alumnos, ResultadoImpresion& r)
{
    if (alumnos.incluidos > 0)
        return false;
    if (alumnos.excluidos == 0)
        r.avisos.push_back(SinAlumnosContrato(p));
    return true;
}

// The student check looks at fee details by student, which doesn't show that this guardian has fee
// rows of his own for the year; this looks for one under his RUT. True means none, with the
// message added.
bool SinMesesContrato(const PedidoContrato& p, ResultadoImpresion& r, platform::Connection& cn)
{
    const QString agno = p.agno.trimmed();
    const bool conMeses = !cn.query(QStringLiteral("SELECT 1 FROM fnza_mensualidad WHERE run_apo = ? AND agno = ? LIMIT 1"),
                                    {p.rut.trimmed(), agno.toInt()})
                               .eof();
    if (!conMeses)
        r.avisos.push_back(SinAlumnosContrato(p));
    return !conMeses;
}

// Callers go by `procede`, not by whether `avisos` is empty: a guardian with some students left
// out can proceed and still carry messages.
ResultadoImpresion RevisaContratoApoderado(const PedidoContrato& p, platform::Connection& cn)
{
    ResultadoImpresion r;
    const QString rut = p.rut.trimmed();
    const QString agno = p.agno.trimmed();
    if (rut.isEmpty() || agno.isEmpty()) {
        r.avisos.push_back(InformacionImpresion(QStringLiteral("Debe elegir un apoderado y un año.")));
        return r;
    }
    // The inner call runs first and fills the counts and messages that NadieCuentaContrato decides
    // on. Returning here also keeps SinMesesContrato from adding the same message again.
    if (NadieCuentaContrato(p, RevisaAlumnosContrato(rut, agno, r, cn), r))
        return r;
    if (SinMesesContrato(p, r, cn))
        return r;
    r.procede = true;
    return r;
}

std::optional<ResultadoContrato> ImprimeContratoApoderado(const PedidoContrato& p, const PreguntaCurso& pregunta,
                                                          platform::Connection& cn)
{
    OpcionesContrato o;
    // Giving the rule keeps cfg LETRAS from deciding, and matches the check, which leaves
    // unconfirmed students out.
    o.regla = ReglaMatriculas::Confirmadas;
    o.borraTodosLosAnnos = true;
    o.pregunta = pregunta;
    auto r = GeneraContrato_Apo(p.rut.trimmed(), p.agno.trimmed(), p.tpago.trimmed(), false, QString(), cn, o);
    // The checks counted a student that is no longer there to count (withdrawn or unconfirmed from
    // another workstation meanwhile): the user is told, not left with nothing.
    if (r && !r->generado && r->avisos.empty())
        r->avisos.push_back(SinAlumnosContrato(p));
    return r;
}

ResultadoContrato ImprimeCartaAvisoApoderado(const QString& rut, const QString& agno, platform::Connection& cn)
{
    ResultadoContrato r;
    if (rut.trimmed().isEmpty() || agno.trimmed().isEmpty())
        return r;
    // The course code goes as one space, which is not an empty string; the façade answers nullopt
    // when a required input is empty.
    const auto staged = CartaAviso_Apo(rut.trimmed(), agno.trimmed(), QStringLiteral(" "), cn);
    if (!staged)
        return r;
    r = *staged;
    if (!r.generado)
        return r;
    // The report is requested only once the letter's rows are staged, and filtered to this
    // guardian so that other letters in `tmp_aviso` stay out. `destino` keeps its default, the
    // screen.
    PedidoInforme p;
    p.archivo = QStringLiteral("cartaaviso.rpt");
    p.titulo = QStringLiteral("Carta Aviso");
    p.filtros = {{QStringLiteral("{tmp_aviso.ci_apo}"), rut.trimmed()}};
    r.informes.push_back(p);
    return r;
}

}  // namespace kalmeo::finance
