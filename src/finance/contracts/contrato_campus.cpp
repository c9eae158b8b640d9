/*
 * Produces the campus variant of a guardian's payment contract: it reads the amounts and the
 * year's choices, has Form_ContratoCrea generate the contract under an adapted profile, and
 * returns the list of reports to show. RevisaContratoCampus, handed out through the print profile,
 * decides beforehand whether a request may proceed and reads the same year's choices. Those
 * choices come from contrato_campus_annos laid over coded defaults, so a year without a row still
 * gets a full set. Clause 3 and the report formulas are worded from one MontosContratoCampus, so
 * both start from the same figures.
 */
#include "finance/contracts/contrato_campus.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/num2let.h"
#include "data/bitacoras.h"
#include "data/contratos.h"
#include "finance/contracts/contrato_etiquetas.h"
#include "finance/contracts/contratos_masivos.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/reglas_campus.h"

namespace kalmeo::finance {

using common::Redondea;
using common::Redondeo;

// --- The year's choices ----------------------------------------------------------------------------

AjustesAnnoContratoCampus AjustesAnnoContratoCampusPorDefecto(int agno)
{
    // Coded choices for a year, which the table's row can override one by one. For 2022 this gives
    // no P.A.T., "Cuponera", clause 3 in UF and two formulas; for 2021, P.A.T. allowed, "Cheques",
    // pesos and one formula.
    AjustesAnnoContratoCampus a;
    a.patPermitido = agno != 2022;
    a.formaA = agno >= 2022 ? QStringLiteral("Cuponera") : QStringLiteral("Cheques");
    a.clausula3UF = agno >= 2022;
    a.documentosQRA001 = agno >= 2022;
    // FormulasContratoCampus compares this with 2 and 12, so a value in between, such as 5, acts
    // like 2.
    a.formulas = agno <= 2021 ? 1 : agno == 2022 ? 2 : 12;
    const bool del2026 = agno == 2026;
    // The contract template and the first line's year turn on 2026 alone: any other year, earlier
    // ones included, takes the 2027 pair. The annex below turns on 2027 instead.
    a.plantillaContrato = del2026 ? QStringLiteral("contratofinal_tolvena_uf_2026")
                                  : QStringLiteral("contratofinal_tolvena_uf_2027");
    a.annoLinea1 = del2026 ? QStringLiteral("2026") : QStringLiteral("2027");
    a.plantillaMandato = agno <= 2022 ? QStringLiteral("mandato_especial_tolvena")
                                      : QStringLiteral("mandato_especial_tolvena_2023");
    a.plantillaAnexo = agno == 2027 ? QStringLiteral("anexo_tolvena_2027") : QStringLiteral("anexo_tolvena_2026");
    return a;
}

namespace {

// The order is fixed: ajustesAnnoDe reads these columns by position. The separator must stay a
// comma and one space, because Command1_Click replaces exactly that to put the table alias before
// each name.
const char* const kColumnasAnnoCampus = "pat_permitido, forma_a, clausula3_uf, documentos_qra001, formulas, "
                                        "plantilla_contrato, anno_linea_1, plantilla_mandato, plantilla_anexo";

// The year's choices from the first row of a read that holds kColumnasAnnoCampus from the column
// `desde` on; the defaults where it holds none (no row, or NULL).
AjustesAnnoContratoCampus ajustesAnnoDe(const platform::RecordSet& rs, int desde, int agno)
{
    // Starts from the defaults and overwrites what the row supplies. A LEFT JOIN that found no
    // year gives a row of NULLs, which ends in the same defaults as no row at all.
    AjustesAnnoContratoCampus a = AjustesAnnoContratoCampusPorDefecto(agno);
    if (rs.isEmpty())
        return a;
    // NULL keeps the default, but any other text than "SI" turns the choice off, a blank included.
    const auto si = [&](int c, bool& destino) {
        if (!rs.at(0, desde + c).isNull())
            destino = rs.at(0, desde + c).toString().trimmed() == QLatin1String("SI");
    };
    // Unlike the yes/no choices, a blank text counts as not set, so a template name cannot become
    // empty.
    const auto texto = [&](int c, QString& destino) {
        if (!rs.at(0, desde + c).isNull() && !rs.at(0, desde + c).toString().trimmed().isEmpty())
            destino = rs.at(0, desde + c).toString().trimmed();
    };
    si(0, a.patPermitido);
    texto(1, a.formaA);
    si(2, a.clausula3UF);
    si(3, a.documentosQRA001);
    // Text that is not a number converts to 0, which leaves the contract with its first formula
    // alone.
    if (!rs.at(0, desde + 4).isNull())
        a.formulas = rs.at(0, desde + 4).toInt();
    texto(5, a.plantillaContrato);
    texto(6, a.annoLinea1);
    texto(7, a.plantillaMandato);
    texto(8, a.plantillaAnexo);
    return a;
}

}  // namespace

AjustesAnnoContratoCampus LeeAjustesAnnoContratoCampus(int agno, platform::Connection& cn)
{
    // The year's columns are the whole select list here, hence offset 0; Command1_Click reads them
    // after two others and passes 2.
    return ajustesAnnoDe(
        cn.query(QStringLiteral("SELECT %1 FROM contrato_campus_annos WHERE agno = ?").arg(QLatin1String(kColumnasAnnoCampus)),
                 {agno}),
        0, agno);
}

namespace {

const QString kCfgMontoCheques = QStringLiteral("ContratoCampusMontoCheques");
const QString kCfgCiudad = QStringLiteral("ContratoCampusCiudad");

// Works on values already read, so the same rules serve a separate read and the combined one in
// Command1_Click.
AjustesFijosContratoCampus ajustesFijosDe(const QHash<QString, QString>& cfg)
{
    AjustesFijosContratoCampus a;
    // An amount that does not parse, or a negative one, leaves the struct's own default; 0 is
    // accepted.
    if (const auto p = common::Pesos::deTexto(cfg.value(kCfgMontoCheques)); p && p->valor() >= 0)
        a.montoCheques = p->valor();
    if (const QString ciudad = cfg.value(kCfgCiudad); !ciudad.isEmpty())
        a.ciudad = ciudad;
    return a;
}

}  // namespace

AjustesFijosContratoCampus LeeAjustesFijosContratoCampus(platform::Connection& cn)
{
    return ajustesFijosDe(ValoresCfg({kCfgMontoCheques, kCfgCiudad}, cn));
}

// --- Texts -----------------------------------------------------------------------------------------

QString NombreEnsenanzaCampus(const QString& codEns)
{
    // Codes are compared as text after trimming, so the leading zero counts: "010" gives "Párvulo"
    // while "10" gives an empty name, as any unlisted code does.
    static const std::pair<const char*, const char*> kNiveles[] = {
        {"310", "Medio"}, {"010", "Párvulo"}, {"110", "Básico"}, {"996", "PreKinder"},
        {"222", "Play Group Media Mayor"}, {"111", "Play Group"}};
    for (const auto& [codigo, nombre] : kNiveles)
        if (codEns.trimmed() == QLatin1String(codigo))
            return QString::fromUtf8(nombre);
    return {};
}

qint64 CentesimasUFTotal(const MontosContratoCampus& m)
{
    // Ten-thousandths of a UF to hundredths, with halves going to the even neighbour: 123450
    // (12.3450 UF) is 1234.5 hundredths and becomes 1234, while 123550 becomes 1236.
    return Redondea(m.mensualidadesUF.diezmilesimas(), 100, Redondeo::MitadPar);
}

qint64 CentesimasUFCuota(const MontosContratoCampus& m)
{
    // Divides and rounds in one step from the unrounded total, so no rounding is applied to an
    // already rounded figure: 500000 (50 UF) in 10 instalments is 500000 / 1000 = 500, or 5 UF.
    // The number of instalments must not be 0; both callers check it first.
    return Redondea(m.mensualidadesUF.diezmilesimas(), qint64(100) * m.cuotas, Redondeo::MitadPar);
}

// Writes hundredths with a decimal comma and no trailing zero: 1200 gives "12", 1250 gives "12,5"
// and 1205 gives "12,05".
QString TextoCentesimasUF(qint64 centesimas)
{
    QString t = QString::number(centesimas / 100);
    const qint64 resto = std::abs(centesimas % 100);
    // Between -99 and -1 the whole part is 0 and loses its sign, so it is put back: -50 gives
    // "-0,5". From -100 down the whole part carries the sign itself.
    if (centesimas < 0 && centesimas > -100)
        t.prepend(u'-');
    if (resto != 0) {
        QString d = QStringLiteral("%1").arg(resto, 2, 10, QLatin1Char('0'));
        if (d.endsWith(u'0'))
            d.chop(1);
        t += u',' + d;
    }
    return t;
}

// Pairs each label of the clause with the same label followed by its value, and LlenaEtiquetas
// applies the pairs to the text. Without an incorporation fee or without instalments no pair is
// passed for that label.
QString Clausula3Campus(const QString& clausula, const MontosContratoCampus& m, bool enUF)
{
    // Zero is written out as "0" here instead of being left to FormatoMiles.
    const auto pesos = [](common::Pesos p) { return p.valor() == 0 ? QStringLiteral("0") : FormatoMiles(p.valor()); };
    std::vector<EtiquetaValor> frases;
    frases.emplace_back(QStringLiteral("Matrícula:"), QStringLiteral("Matrícula:$") + pesos(m.matricula));
    if (m.incorporacion.valor() > 0)
        frases.emplace_back(QStringLiteral("Cuota de Incorporación:"),
                            QStringLiteral("Cuota de Incorporación:$") + pesos(m.incorporacion));
    if (m.cuotas > 0) {
        // The instalment is the total over the number of instalments, in UF or in whole pesos:
        // 1000000 pesos in 3 gives 333333, so the instalments need not add up to the total
        // exactly.
        const QString valor =
            enUF ? QStringLiteral("UF ") + TextoCentesimasUF(CentesimasUFCuota(m))
                 : QStringLiteral("$") +
                       pesos(common::Pesos(Redondea(m.mensualidadesPesos.valor(), m.cuotas, Redondeo::MitadPar)));
        frases.emplace_back(QStringLiteral("Mensualidades:"),
                            QStringLiteral("Mensualidades:") + QString::number(m.cuotas) +
                                QStringLiteral(" cuotas iguales de ") + valor +
                                QStringLiteral(" con vencimiento los días 10 de cada mes."));
    }
    return LlenaEtiquetas(clausula, frases);
}

QString TextoUFCampus(qint64 centesimas)
{
    return TextoUF(Fraccion::de(centesimas, 100), 2);
}

// The folio is padded to at least four digits and longer ones stay whole: folio 7 of 2026 gives
// the number "0007" and the reference "0007 - 2026.". The final full stop is part of the
// reference, and Command1_Click chops it off where a report needs the bare number.
ObligacionContrato ObligacionContratoCampus(qint64 folio, int agno)
{
    ObligacionContrato o;
    o.numero = QStringLiteral("%1").arg(folio, 4, 10, QLatin1Char('0'));
    o.linea = QStringLiteral("N° DE OBLIGACIÓN:  ") + o.numero + QStringLiteral(" - ") + QString::number(agno);
    o.referencia = o.numero + QStringLiteral(" - ") + QString::number(agno) + QLatin1Char('.');
    return o;
}

// The key of each entry is the formula's slot in the report, and the year's `formulas` decides how
// far the list goes: slot 1, slots 1 and 2, or all twelve. Text values carry their own single
// quotes, since the report reads them as string literals.
QMap<int, QString> FormulasContratoCampus(const AjustesAnnoContratoCampus& a, const QString& colegio,
                                          const ObligacionContrato& o, const MontosContratoCampus& m,
                                          const QString& tpago, const QString& mesDesde, const QString& mesHasta)
{
    QMap<int, QString> f;
    f.insert(1, QStringLiteral("col = '") + colegio + QLatin1Char('\''));
    if (a.formulas < 2)
        return f;
    f.insert(2, QStringLiteral("obligacion = '") + o.linea + QLatin1Char('\''));
    if (a.formulas < 12)
        return f;
    const QString total = TextoUFCampus(CentesimasUFTotal(m));
    // With no instalments the amount is shown as zero, which also avoids the division by `cuotas`.
    const QString cuota = m.cuotas > 0 ? TextoUFCampus(CentesimasUFCuota(m)) : TextoUFCampus(0);
    const auto formula = [&](int slot, const char* nombre, const QString& valor) {
        f.insert(slot, QString::fromLatin1(nombre) + QStringLiteral(" = '") + valor + QLatin1Char('\''));
    };
    formula(3, "cuota_incorporacion",
            m.incorporacion.valor() == 0 ? QStringLiteral("0") : TextoMatricula(m.incorporacion.valor()));
    formula(4, "matricula", TextoMatricula(m.matricula.valor()));
    formula(5, "mensualidades", total);
    formula(6, "cantidad_cuotas", QString::number(m.cuotas));
    formula(7, "valor_cuota", cuota);
    formula(8, "desde", mesDesde.toLower());
    formula(9, "hasta", mesHasta.toLower());
    formula(10, "fp", tpago);
    // The two long lines reuse `total` and `cuota`, so they show the same figures as slots 5 and
    // 7.
    formula(11, "linea_1",
            QStringLiteral("3.- Colegiatura anual año ") + a.annoLinea1 + QStringLiteral(": ") + total +
                QStringLiteral(" las cuales se podrán pagar de la siguiente manera:"));
    formula(12, "linea_2",
            QStringLiteral("A.- Se podrá pagar a través de ") + QString::number(m.cuotas) +
                QStringLiteral(" cuotas mensuales, iguales y sucesivas por el monto de ") + cuota +
                QStringLiteral(" con vencimiento los días 10 de cada mes, pagaderas comenzando la primera cuota el mes "
                               "de ") +
                mesDesde.toLower());
    return f;
}

// The year's template applies to campus QRA001; any other code, an empty one included, gets the
// fixed template whatever the year.
QString PlantillaContratoCampus(const QString& campus, const AjustesAnnoContratoCampus& a)
{
    return (campus == QLatin1String("QRA001") ? a.plantillaContrato : QStringLiteral("contratofinal_quenal")) +
           QStringLiteral(".rpt");
}

QString SinMensualidadesContrato(const QString& rutApo, const QString& agno)
{
    return QStringLiteral("El apoderado ") + rutApo + QStringLiteral(" no tiene mensualidades del año ") + agno +
           QStringLiteral(" en alumnos confirmados. No se generó el contrato.");
}

}  // namespace kalmeo::finance

namespace kalmeo::finance {

namespace {

// Clause 3's amounts and, in the same read, the contract's: under the rule given, or under either
// rule when none is (which one counts is known once the settings are read).
struct MontosLeidosCampus {
    // A rule that was not asked for leaves its MontosContrato as constructed, so a reader must
    // pick the one that was read.
    MontosContratoCampus campus;
    MontosContrato confirmadas, todas;
};

// Gets all the amounts in a single aggregate row. Without a GROUP BY the query returns that row
// even when nothing matches, and COALESCE turns the empty sums into 0, so a guardian with no
// charges comes back with `cuotas` at 0.
MontosLeidosCampus LeeMontosContratoCampus(const QString& rutApo, int agno, std::optional<ReglaMatriculas> regla,
                                           platform::Connection& cn)
{
    // Clause 3 counts confirmed enrolments only, whatever cfg LETRAS says.
    const QString confirmada = QStringLiteral("m.confirmada = 1");
    QStringList columnas, condiciones{confirmada};
    std::vector<ReglaMatriculas> reglas;
    // `columnas` and `condiciones` are filled in the order of this list, and the loop at the end
    // relies on the same order to find each rule's columns.
    if (regla)
        reglas = {*regla};
    else
        reglas = {ReglaMatriculas::Confirmadas, ReglaMatriculas::Todas};
    for (const ReglaMatriculas r : reglas) {
        columnas << ColumnasMontosContrato(r);
        condiciones << CondicionMontosContrato(r);
    }
    // The WHERE joins the conditions with OR and may let in unconfirmed enrolments, so each clause
    // 3 sum repeats the confirmed test in its CASE. Months are counted as distinct: two children
    // charged March to December give 10 instalments, not 20, while their amounts are added, so an
    // instalment covers both children.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN %1 AND fdm.concepto = 'ct00' THEN fdm.monto_tot_cuota END), 0), "
                       "COALESCE(SUM(CASE WHEN %1 AND fdm.concepto = 'inco' THEN fdm.monto_tot_cuota END), 0), "
                       "COALESCE(SUM(CASE WHEN %1 AND fdm.concepto = 'esco' THEN fdm.monto_tot_cuota END), 0), "
                       "COALESCE(SUM(CASE WHEN %1 AND fdm.concepto = 'esco' THEN fdm.monto_tot_cuota_UF END), 0), "
                       "COUNT(DISTINCT CASE WHEN %1 AND fdm.concepto = 'esco' THEN fdm.mes END), "
                       "COALESCE(MIN(CASE WHEN %1 AND fdm.concepto = 'esco' THEN fdm.mes END), 0), "
                       "COALESCE(MAX(CASE WHEN %1 AND fdm.concepto = 'esco' THEN fdm.mes END), 0), %2 "
                       "FROM apo_x_alu axa "
                       "JOIN %4 ON m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno "
                       "JOIN fnza_detalle_mensualidad fdm ON fdm.run_alu = m.ci_alu AND fdm.agno = m.anno_mat "
                       "WHERE axa.rut_apo = ? AND axa.agno = ? AND (%3)")
            .arg(confirmada, columnas.join(QStringLiteral(", ")), condiciones.join(QStringLiteral(" OR ")),
                 MatriculasMontosContrato()),
        {rutApo, agno}, platform::Connection::Keeping::Always);
    MontosLeidosCampus l;
    MontosContratoCampus& m = l.campus;
    m.matricula = common::Pesos::deCampo(rs.field(0));
    m.incorporacion = common::Pesos::deCampo(rs.field(1));
    m.mensualidadesPesos = common::Pesos::deCampo(rs.field(2));
    m.mensualidadesUF = common::UF::deCampo(rs.field(3));
    m.cuotas = rs.field(4).toInt();
    m.mesDesde = rs.field(5).toInt();
    m.mesHasta = rs.field(6).toInt();
    // Seven clause 3 columns come first, then three for each rule: with both rules read,
    // Confirmadas starts at 7 and Todas at 10. A column added to the fixed part has to move this
    // offset.
    for (size_t i = 0; i < reglas.size(); ++i)
        (reglas[i] == ReglaMatriculas::Todas ? l.todas : l.confirmadas) = MontosContratoDe(rs, 7 + 3 * static_cast<int>(i));
    return l;
}

// The names of the months `desde` and `hasta` (empty for one the table lacks), in one read.
std::pair<QString, QString> NombresMesesCampus(int desde, int hasta, platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT num_mes, mes FROM meses WHERE num_mes IN (?, ?)"), {desde, hasta});
    // The rows come in no set order, so each is matched by its number. Both tests run on every row
    // because one month can be first and last: with a single instalment in March, one row fills
    // both names. If a number is repeated, its first non-empty name stays.
    std::pair<QString, QString> nombres;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const int mes = rs.at(i, 0).toInt();
        if (mes == desde && nombres.first.isEmpty())
            nombres.first = rs.at(i, 1).toString();
        if (mes == hasta && nombres.second.isEmpty())
            nombres.second = rs.at(i, 1).toString();
    }
    return nombres;
}

// Describes a report without running it; the caller adds the filters, if the report needs them.
PedidoInforme InformeCampus(const QString& archivo, const QString& titulo, QMap<int, QString> formulas)
{
    PedidoInforme p;
    p.archivo = archivo;
    p.titulo = titulo;
    p.destino = 0;  // the preview, whatever the last print used
    p.formulas = std::move(formulas);
    return p;
}

}  // namespace

// Runs in a fixed order: amounts, settings, generation, folio, then the report requests. What
// stops it early returns the notices gathered so far and no reports.
ResultadoContrato Form_ContratoCrea_tol::Command1_Click()
{
    ResultadoContrato r;
    const QString rut = cajas.run_apo.trimmed();
    const int agno = cajas.agno.trimmed().toInt();
    const MontosLeidosCampus leidos = LeeMontosContratoCampus(rut, agno, regla, cn_);
    const MontosContratoCampus& montos = leidos.campus;
    // Stops before anything is written. From here on there is at least one instalment, so the
    // per-instalment divisions have a divisor.
    if (montos.cuotas == 0) {
        r.avisos.push_back({SinMensualidadesContrato(rut, cajas.agno.trimmed()), {}, platform::Icon::Information});
        return r;
    }
    // The year's choices and the settings of the contract and of its print stage, in one read.
    const QString kCodColegio = QStringLiteral("CODVQ");
    const QStringList claves = ClavesCfgContrato() << kCfgMontoCheques << kCfgCiudad;
    // The one-row subquery anchors both LEFT JOINs, so a row comes back even when the year and the
    // settings are missing. The year's columns repeat on each setting's row, which is why
    // ajustesAnnoDe can read the first one.
    const platform::RecordSet leido = cn_.query(
        QStringLiteral("SELECT c.param, c.valor, %1 FROM (SELECT 1) uno "
                       "LEFT JOIN contrato_campus_annos a ON a.agno = ? LEFT JOIN cfg c ON c.param IN (%2) "
                       "ORDER BY c.param, c.agno <> '', c.agno")
            .arg(QStringLiteral("a.") + QString::fromLatin1(kColumnasAnnoCampus).replace(QStringLiteral(", "), QStringLiteral(", a.")),
                 QStringList(claves.size(), QStringLiteral("?")).join(QLatin1Char(','))),
        platform::Params{agno} + platform::Params(claves.begin(), claves.end()), platform::Connection::Keeping::Always);
    const AjustesAnnoContratoCampus ajustes = ajustesAnnoDe(leido, 2, agno);
    const QHash<QString, QString> cfg = ValoresCfgDe(leido, 0);

    // Takes the standard view profile and changes what the campus does differently; fields not set
    // here keep PerfilVer's values.
    PerfilContrato perfil = PerfilVer();
    perfil.moneda = MonedaContrato::Pesos;
    perfil.opcionEntreComillas = false;
    perfil.clausula3 = ReglaClausula3::Propia;
    // The amounts are captured by value, so the clause does not depend on `leidos` when the engine
    // calls back. They are the confirmed ones, even if the contract's own amounts follow the other
    // rule.
    perfil.clausula3Propia = [montos, uf = ajustes.clausula3UF](const QString& clausula, const QString&) {
        return Clausula3Campus(clausula, montos, uf);
    };
    perfil.bitacora = false;
    perfil.nombreEnsenanza = NombreEnsenanzaCampus;

    // The engine gets this form's inputs and callbacks together with the settings and amounts
    // already read, and works on the same connection.
    Form_ContratoCrea motor(cn_);
    motor.cajas = cajas;
    motor.pregunta = pregunta;
    motor.borraTodosLosAnnos = borraTodosLosAnnos;
    motor.reglaMatriculas = regla;
    motor.revisa = revisa;
    motor.cfgLeido = cfg;
    // When `regla` was given just that half was read, so the rule resolved here has to match the
    // one passed to LeeMontosContratoCampus; the other half holds no amounts.
    motor.montosLeidos =
        ReglaDeMontos(regla, perfil, cfg) == ReglaMatriculas::Todas ? leidos.todas : leidos.confirmadas;
    r = motor.GeneraVariante(perfil);
    // Leaves before the folio is assigned here, so a run that failed or has `opm` at "N" asks for
    // no folio and lists no reports.
    if (!r.generado || cajas.opm == QLatin1String("N"))
        return r;

    // The print stage, after the commit: the folio is the guardian's for good.
    const QString campus = cfg.value(kCodColegio);
    const ObligacionContrato obligacion = ObligacionContratoCampus(data::AsignaFolioContrato(rut, agno, cn_), agno);
    const auto [mesDesde, mesHasta] = NombresMesesCampus(montos.mesDesde, montos.mesHasta, cn_);
    PedidoInforme contrato = InformeCampus(
        PlantillaContratoCampus(campus, ajustes), QStringLiteral("Contrato de Pago"),
        FormulasContratoCampus(ajustes, motor.colegio(), obligacion, montos, cajas.tpago, mesDesde, mesHasta));
    // Both filters are needed: the staging table is narrowed to this guardian and this year.
    contrato.filtros = {{QStringLiteral("{tmp_contratocab.ci_apo}"), rut},
                        {QStringLiteral("{tmp_contratocab.agno}"), cajas.agno.trimmed()}};
    r.informes.push_back(contrato);

    // Other campuses, and years with the documents turned off, end with the contract alone.
    if (campus != QLatin1String("QRA001") || !ajustes.documentosQRA001)
        return r;
    // Staged on this connection, which the reports read: another workstation's run cannot replace them.
    data::RehaceTempPagareUF(rut, agno, ajustesFijosDe(cfg).ciudad, cn_);
    data::RehaceTempConvenios(rut, agno, cn_);
    const QString lineaObligacion = QStringLiteral("obligacion = '") + obligacion.linea + QLatin1Char('\'');
    // The three extra documents take the obligation line in slot 2, as the contract does, so all
    // of them show the same number. They carry no filters: their selection rests on the tables
    // staged just above, which must therefore be rebuilt first.
    r.informes.push_back(InformeCampus(QStringLiteral("pagare_tol_uf.rpt"), QStringLiteral("Pagare"),
                                       {{2, lineaObligacion}}));
    QString sinPunto = obligacion.referencia;
    // Removes the reference's final full stop: "0007 - 2026." becomes "0007 - 2026". The mandate
    // takes both forms, in slots 3 and 4.
    sinPunto.chop(1);
    r.informes.push_back(InformeCampus(ajustes.plantillaMandato + QStringLiteral(".rpt"),
                                       QStringLiteral("Mandato Especial"),
                                       {{2, lineaObligacion},
                                        {3, QStringLiteral("obligacion_numero = '") + obligacion.referencia + u'\''},
                                        {4, QStringLiteral("nro_obligacion = '") + sinPunto + u'\''}}));
    r.informes.push_back(InformeCampus(ajustes.plantillaAnexo + QStringLiteral(".rpt"),
                                       QStringLiteral("Anexo Contrato"), {{2, lineaObligacion}}));
    return r;
}

// Registers the function that runs this variant. It captures nothing and builds a new form for
// each run on the connection it is given, so no input is carried from one contract to the next.
void RegistraContratoCampus()
{
    RegistraWorkerVarianteContrato(
        [](const CajasContrato& cajas, const OpcionesContrato& opciones, platform::Connection& cn) {
            Form_ContratoCrea_tol f(cn);
            f.cajas = cajas;
            f.pregunta = opciones.pregunta;
            f.borraTodosLosAnnos = opciones.borraTodosLosAnnos;
            f.regla = opciones.regla;
            f.revisa = opciones.revisa;
            return f.Command1_Click();
        });
}

}  // namespace kalmeo::finance

namespace kalmeo::finance {

namespace {

// The keys stay the same and the text behind "A" follows the year: "Cheques" by default up to
// 2021, "Cuponera" from 2022. Code must therefore compare keys, not texts.
std::vector<FormaPagoContrato> formasPagoCampus(const AjustesAnnoContratoCampus& a)
{
    return {{QStringLiteral("C"), QStringLiteral("Tarjeta de credito")},
            {QStringLiteral("B"), QStringLiteral("Contado")},
            {QStringLiteral("A"), a.formaA}};
}

}  // namespace

// A year that is not a number converts to 0 and, without a row for 0, gets the defaults of the
// years up to 2021.
std::vector<FormaPagoContrato> FormasPagoContratoCampus(const QString& agnoMostrado)
{
    return formasPagoCampus(LeeAjustesAnnoContratoCampus(agnoMostrado.toInt(), common::mainConnection()));
}

// Runs the checks one after another and stops at the first refusal, with its notice in the result.
// `procede` is set at the very end, so an early return leaves it as constructed.
ResultadoImpresion RevisaContratoCampus(const PedidoContrato& p, platform::Connection& cn)
{
    ResultadoImpresion r;
    const QString rut = p.rut.trimmed();
    const QString agno = p.agno.trimmed();
    const auto informa = [&r](const QString& texto, const QString& titulo = {}) {
        r.avisos.push_back({texto, titulo, platform::Icon::Information});
    };
    if (rut.isEmpty() || agno.isEmpty()) {
        informa(QStringLiteral("Debe elegir un apoderado y un año."));
        return r;
    }
    const AjustesAnnoContratoCampus ajustes = LeeAjustesAnnoContratoCampus(agno.toInt(), cn);
    // "C" is the card payment key; by the defaults, 2022 is the year that refuses it.
    if (p.tpago.trimmed() == QLatin1String("C") && !ajustes.patPermitido) {
        r.avisos.push_back({QStringLiteral("No esta permitida la forma de pago P.A.T. para el año ") + agno});
        return r;
    }
    // Passes `r` along so that the students' review can add its own notices; `ultimoIncluido` from
    // it is used below for the payment form and the log entry.
    const AlumnosRevisados alumnos = RevisaAlumnosContrato(rut, agno, r, cn);
    if (NadieCuentaContrato(p, alumnos, r))
        return r;

    // With no cheques received the sum is 0, not NULL, so the comparison below still holds.
    const common::Pesos cheques = common::Pesos::deCampo(
        cn.query(QStringLiteral("SELECT COALESCE(SUM(monto_chq), 0) FROM fnza_cheques_recibidos WHERE run_apo = ? "
                                "AND agno = ?"),
                 {rut, agno.toInt()})
            .field(0));
    // The enrolment payment form of the last student that counts, as the window always took it.
    const QString formaPago = common::TraeDato(QStringLiteral("matriculas"), QStringLiteral("forma_pago"),
                                               QStringLiteral("ci_alu = ? AND fec_mat_r IS NOT NULL AND anno_mat = ?"),
                                               {alumnos.ultimoIncluido, agno.toInt()}, cn);
    // The minimum is read from the settings just for enrolments paid by "Cheque". A total equal to
    // the minimum passes.
    if (formaPago == QLatin1String("Cheque") && cheques.valor() < LeeAjustesFijosContratoCampus(cn).montoCheques) {
        informa(QStringLiteral("NO se puede emitir el contrato, todos los cheques deben estar ingresados al sistema"));
        return r;
    }
    // Logs the text the user saw for that year, not the key; a key outside the list leaves it
    // empty.
    QString textoForma;
    for (const FormaPagoContrato& f : formasPagoCampus(ajustes))
        if (f.clave == p.tpago.trimmed())
            textoForma = f.texto;
    data::BitacoraFinanzas(alumnos.ultimoIncluido, rut, QStringLiteral("Forma de Pago Contrato"),
                           QStringLiteral("El usuario para sacar el contrato ") + agno +
                               QStringLiteral(" selecciono la forma de pago: ") + textoForma,
                           0, 0, cn);
    // Comes after the log entry, so a request refused here has still recorded the chosen payment
    // form.
    if (SinMesesContrato(p, r, cn))
        return r;
    r.procede = true;
    return r;
}

// Plugs the campus into the shared print window: the window name, the payment forms by year and
// the check to run are passed as data and function pointers, so changing the signature of either
// function affects this profile.
PerfilImpresionContrato PerfilImpresionContratoCampus()
{
    PerfilImpresionContrato p;
    p.nombreVentana = QStringLiteral("Form_Imprimir_Contrato_Apoderado_tol");
    p.formasPago = FormasPagoContratoCampus;
    p.conPagare = false;
    p.conCartaAviso = true;
    p.revisa = RevisaContratoCampus;
    return p;
}

}  // namespace kalmeo::finance
