/*
 * Builds one guardian's payment contract from the year's template, stages it in work tables and
 * describes the reports that print it; the notice letters follow the same path. The free functions
 * at the end check their keys, fill the boxes of a Form_ContratoCrea and run one of its commands.
 * generaContrato does the contract work: it reads everything, asks its questions, resolves the
 * labels and only then writes, in one retried transaction. The course commands build nothing, they
 * print rows staged earlier, so the per-guardian calls must come first. Results come back as
 * values (notices, a refusal, report requests) and no report is opened here.
 */
#include "finance/contracts/form_contratocrea.h"

#include "common/anchos.h"
#include "common/login_state.h"
#include "data/bitacoras.h"
#include "data/contratos.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/reglas_campus.h"
#include "platform/retry.h"

#include <QDate>

#include <algorithm>
#include <utility>

namespace kalmeo::finance {

namespace {

// The static lives inside the function so that it exists on first use, whatever moment of start-up
// the registration comes from. RegistraWorkerVarianteContrato writes it and GeneraContrato_Apo
// reads it.
WorkerVarianteContrato& workerVariante()
{
    static WorkerVarianteContrato w;
    return w;
}

// The fragment starts with AND and uses the alias m, so it can only follow another condition of a
// query that names matriculas m. For the other rule it adds nothing.
QString CondicionConfirmadas(ReglaMatriculas regla)
{
    return regla == ReglaMatriculas::Confirmadas ? QStringLiteral(" AND m.fec_mat_r IS NOT NULL AND m.confirmado = 'SI'")
                                                 : QString();
}

// Each read of a contract reaches its rows by the guardian's keys (or the year's): kept prepared
// whatever it joins (Keeping::Always), as a day of prints or a course's run sends them guardian
// after guardian.

// The guardian's active, not withdrawn students of the year.
std::vector<AlumnoContrato> LeeAlumnosContrato(const QString& rutApo, const QString& agno,
                                               std::optional<ReglaMatriculas> regla, platform::Connection& cn)
{
    // Grouping by student gives one line per student even with two enrolments in the year, so
    // nobody is listed twice in the contract. The joins are inner: a guardian without a row in
    // apoderados yields no students, and generaContrato then stops. A year that isn't a number is
    // looked up as 0, since toInt gives 0 on failure.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu, CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu) AS nombre, "
                       "MIN(m.cod_ens) AS cod_ens, MIN(m.num_gra) AS num_gra "
                       "FROM apo_x_alu axa "
                       "JOIN matriculas m ON m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno "
                       "JOIN apoderados a ON a.rut_apo = axa.rut_apo "
                       "JOIN postulantes p ON p.ci_alu = axa.ci_alu "
                       "WHERE axa.rut_apo = ? AND axa.agno = ? AND m.activo_alu = 'SI' "
                       "AND m.fec_retiro = '1111-11-11'%1 "
                       "GROUP BY p.ci_alu, nombre ORDER BY p.ci_alu")
            .arg(regla ? CondicionConfirmadas(*regla) : QString()),
        {rutApo, agno.toInt()}, platform::Connection::Keeping::Always);
    std::vector<AlumnoContrato> r;
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs[u"ci_alu"].toString(), rs[u"nombre"].toString(), rs[u"cod_ens"].toString(),
                     rs[u"num_gra"].toInt()});
    return r;
}

// The amounts of the counted students' fee details.
MontosContrato LeeMontosContrato(const QString& rutApo, const QString& agno, ReglaMatriculas regla,
                                 platform::Connection& cn)
{
    // The enrolments come in already reduced to one row per student and year. Joined raw, a
    // student with two enrolments and ten fees of 50.000 would add up to 1.000.000 instead of
    // 500.000. The three texts go in one arg call, which fills %1, %2 and %3 in a single pass.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT %1 FROM apo_x_alu axa "
                       "JOIN %3 ON m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno "
                       "JOIN fnza_detalle_mensualidad fdm ON fdm.run_alu = m.ci_alu AND fdm.agno = m.anno_mat "
                       "WHERE axa.rut_apo = ? AND axa.agno = ? AND %2")
            .arg(ColumnasMontosContrato(regla), CondicionMontosContrato(regla), MatriculasMontosContrato()),
        {rutApo, agno.toInt()}, platform::Connection::Keeping::Always);
    // A sum without GROUP BY returns one row even when nothing matches, so the fields can be read
    // with no eof check; the amounts are then 0.
    return MontosContratoDe(rs, 0);
}

struct Plantilla {
    // Empty optional means the year has no header row, which is not the same as a header with
    // empty text: only the first leaves the contract without its header.
    std::optional<QString> cabecera;
    std::vector<data::ClausulaContrato> clausulas;
    QStringList etiquetas;  // the catalogue's labels, in its order
};

// The year's template (its header and clauses) and the label catalogue, in one read. Its parts come
// each with its place (the clause's number, the label's rank in the catalogue's order) and are put
// in order here: sorting the whole read on the server would stage its texts in a table on disk.
Plantilla LeePlantilla(const QString& agno, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT 0, 0, txt FROM cont_formato_cab WHERE agno = ? "
                       "UNION ALL SELECT 1, orden, txt FROM cont_formato_linea WHERE agno = ? "
                       "UNION ALL SELECT 2, ROW_NUMBER() OVER (ORDER BY tabla, label, descripcion), label "
                       "FROM cont_camposlabel"),
        {agno.toInt(), agno.toInt()}, platform::Connection::Keeping::Always);
    // Each entry is (part, place) plus the row's index in the read. A header sorts as (0, 0),
    // clause 3 as (1, 3) and the second label as (2, 2), so the parts come out in that order. The
    // index breaks ties, which keeps two clauses with the same number in the order they were read.
    std::vector<std::pair<std::pair<qint64, qint64>, qsizetype>> orden;
    orden.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        orden.push_back({{rs.at(i, 0).toLongLong(), rs.at(i, 1).toLongLong()}, i});
    std::sort(orden.begin(), orden.end());
    Plantilla p;
    for (const auto& [lugar, i] : orden) {
        // Should the year have several header rows, the last one read stays.
        if (lugar.first == 0)
            p.cabecera = rs.at(i, 2).toString();
        else if (lugar.first == 1)
            p.clausulas.push_back({static_cast<int>(lugar.second), rs.at(i, 2).toString()});
        else
            p.etiquetas << rs.at(i, 2).toString();
    }
    return p;
}

platform::MessageRequest Aviso(const QString& texto, platform::Icon icono = platform::Icon::Information)
{
    platform::MessageRequest m;
    m.text = texto;
    m.icon = icono;
    return m;
}

// The filters are left empty on purpose of reuse: each caller adds its own, by guardian or by
// course code. The school's name travels as formula 1, already quoted as report text.
PedidoInforme InformeContrato(const QString& archivo, const QString& col, int destino)
{
    PedidoInforme p;
    p.archivo = archivo;
    p.titulo = QStringLiteral("Contrato de Pago");
    p.destino = destino;
    p.formulas.insert(1, QStringLiteral("col = '") + col + QLatin1Char('\''));
    return p;
}

}  // namespace

namespace {

// A value that can't be used keeps the default of AjustesContrato: a UF that is missing,
// unreadable or not above zero, or a year that isn't four characters long and positive. "2025" is
// taken, while "25" and "0000" are ignored.
AjustesContrato AjustesDeCfg(const QHash<QString, QString>& cfg)
{
    AjustesContrato a;
    if (const auto uf = common::UF::deTexto(cfg.value(QStringLiteral("CONTRATO_UF"))); uf && uf->diezmilesimas() > 0)
        a.pesosPorUF = *uf;
    const QString anno = cfg.value(QStringLiteral("CONTRATO_ANNO"));
    if (anno.size() == 4 && anno.toInt() > 0)
        a.annoTextos = anno;
    return a;
}

}  // namespace

// Whoever fills cfgLeido beforehand must read these same keys. A key left out reads as empty text,
// and without LETRAS, for instance, the rule falls back to confirmed enrolments with no notice.
QStringList ClavesCfgContrato()
{
    return {QStringLiteral("LETRAS"), QStringLiteral("CODVQ"), QStringLiteral("CONTRATO_UF"),
            QStringLiteral("CONTRATO_ANNO")};
}

// The explicit rule wins, then cfg LETRAS when the profile heeds it, then confirmed enrolments.
// LETRAS must be exactly "SI"; "si" or an absent key counts as no. The amounts use this result in
// every profile, the student list only in those with reglaPorLetras.
ReglaMatriculas ReglaDeMontos(std::optional<ReglaMatriculas> dada, const PerfilContrato& perfil,
                              const QHash<QString, QString>& cfg)
{
    if (dada)
        return *dada;
    if (perfil.reglaPorLetras && cfg.value(QStringLiteral("LETRAS")) == QLatin1String("SI"))
        return ReglaMatriculas::Todas;
    return ReglaMatriculas::Confirmadas;
}

// MAX over a comparison gives 1 as soon as one enrolment meets it. The conditions must hold in the
// same row: one withdrawn and one current enrolment give todas = MAX(0, 1) = 1, but an active
// withdrawn one beside an inactive one not withdrawn gives 0. The flags for confirmation don't
// look at withdrawal. The alias m is part of the text because the conditions below rely on it.
QString MatriculasMontosContrato()
{
    // Every active, not withdrawn one when all count.
    return QStringLiteral("(SELECT ci_alu, anno_mat, MAX(activo_alu = 'SI' AND fec_retiro = '1111-11-11') AS todas, "
                          "MAX(fec_mat_r IS NOT NULL AND confirmado = 'SI') AS confirmadas, "
                          "MAX(confirmado = 'SI') AS confirmada FROM matriculas GROUP BY ci_alu, anno_mat) m");
}

// Kept in parentheses because ColumnasMontosContrato places it inside longer AND conditions.
QString CondicionMontosContrato(ReglaMatriculas regla)
{
    return regla == ReglaMatriculas::Todas ? QStringLiteral("(m.todas = 1)") : QStringLiteral("(m.confirmadas = 1)");
}

// Three columns, in the order MontosContratoDe reads them: the sum of all counted fees, the sum of
// those whose two amounts are positive, and the distinct months of the latter. Months are distinct
// because siblings share them: two students with ten monthly fees of 50.000 give 1.000.000 over 10
// months, a joint instalment of 100.000, where counting rows would give 20. COALESCE turns the
// null sum of no rows into 0.
QString ColumnasMontosContrato(ReglaMatriculas regla)
{
    const QString cuenta = CondicionMontosContrato(regla);
    return QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN fdm.monto_tot_cuota END), 0), "
                          "COALESCE(SUM(CASE WHEN %1 AND fdm.monto_tot_cuota > 0 AND fdm.monto_total > 0 "
                          "THEN fdm.monto_tot_cuota ELSE 0 END), 0), "
                          "COUNT(DISTINCT CASE WHEN %1 AND fdm.monto_tot_cuota > 0 AND fdm.monto_total > 0 "
                          "THEN fdm.mes END)")
        .arg(cuenta);
}

// desde is the index of the first of the three columns, so a query may put columns of its own
// before them. The three must stay together and in order.
MontosContrato MontosContratoDe(const platform::RecordSet& rs, int desde)
{
    return {common::Pesos::deCampo(rs.field(desde)).valor(), common::Pesos::deCampo(rs.field(desde + 1)).valor(),
            rs.field(desde + 2).toLongLong()};
}

AjustesContrato LeeAjustesContrato(platform::Connection& cn)
{
    return AjustesDeCfg(ValoresCfg({QStringLiteral("CONTRATO_UF"), QStringLiteral("CONTRATO_ANNO")}, cn));
}

// A second registration replaces the first. While the worker is empty, GeneraContrato_Apo answers
// the campuses with their own format with a warning and generates nothing.
void RegistraWorkerVarianteContrato(WorkerVarianteContrato worker)
{
    workerVariante() = std::move(worker);
}

// Checks the typed texts against the columns that will hold them, so that the user gets a message
// before any work is done. Only the first text found too long is reported. The table of the course
// code is a parameter because contracts and letters store it in different tables.
std::optional<platform::MessageRequest> Form_ContratoCrea::cajaLarga(const QString& tablaCodigo)
{
    if (const auto largo = common::BuscaTextoLargo(QStringLiteral("cont_datos"),
                                                   {{"opcion_pago", cajas.tpago, "tpago", "tpago"}}, cn_))
        return largo->mensaje;
    if (const auto largo = common::BuscaTextoLargo(tablaCodigo, {{"codnumlet", cajas.codnumlet, "codnumlet", "codnumlet"}},
                                                   cn_))
        return largo->mensaje;
    return std::nullopt;
}

// unoSolo builds the contract without questions or report, for a caller that prints it itself;
// imprime = false only drops the report. An empty student list returns a result with no notice and
// generado not set, so callers must look at generado rather than at the notices. Texts, amounts
// and template are all read before the transaction starts, which keeps it short.
ResultadoContrato Form_ContratoCrea::generaContrato(const PerfilContrato& perfil, bool unoSolo, bool imprime)
{
    ResultadoContrato r;
    if (auto largo = cajaLarga(QStringLiteral("tmp_contratocab"))) {
        r.avisos.push_back(std::move(*largo));
        return r;
    }
    const QString rut = cajas.run_apo;
    const QString agno = cajas.agno;
    // False both for a mass run (opm "N") and for unoSolo. It decides three things further down:
    // the course question, the wording of the log and whether a report is requested.
    const bool individual = !unoSolo && cajas.opm != QLatin1String("N");
    // cfgLeido and, below, montosLeidos let a caller that has already read these values hand them
    // over and save the reads.
    const QHash<QString, QString> cfg = cfgLeido ? *cfgLeido : ValoresCfg(ClavesCfgContrato(), cn_);
    const AjustesContrato ajustes = AjustesDeCfg(cfg);

    // The enrolments that count: the rule given, else cfg LETRAS ("Ver"); confirmed ones ("Imprimir Uno").
    const ReglaMatriculas regla = ReglaDeMontos(reglaMatriculas, perfil, cfg);

    const std::vector<AlumnoContrato> alumnos =
        LeeAlumnosContrato(rut, agno, perfil.reglaPorLetras ? std::optional(regla) : std::nullopt, cn_);
    if (alumnos.empty())
        return r;

    // The questions come before anything is written.
    QStringList cursos;
    // cursos must end with one entry per student, in the same order, because BloqueAlumnos
    // receives both lists together.
    for (const AlumnoContrato& a : alumnos) {
        QString curso = CursoContrato(a, perfil);
        if (individual && perfil.preguntaCurso && pregunta) {
            platform::InputRequest q;
            q.prompt = QStringLiteral("Para el Alumno : ") + NombreContrato(a.nombre, perfil) + QStringLiteral(" el Curso es ");
            q.title = QStringLiteral("Definicion De Cursos");
            q.preset = curso;
            // A cancelled question gives an empty course, not the proposed one, and the run goes
            // on.
            curso = pregunta(q).value_or(QString());
        }
        cursos << curso;
    }

    DatosContrato d;
    d.rutApo = rut;
    d.tpago = cajas.tpago;
    {
        // The guardian, the school and the server's day in one read; a missing guardian or school
        // leaves its texts empty.
        platform::RecordSet rs = cn_.query(
            QStringLiteral("SELECT CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), a.dir_apo, e.nom_sostenedor, "
                           "e.dir_est, CURDATE() FROM (SELECT 1) uno LEFT JOIN apoderados a ON a.rut_apo = ? "
                           "LEFT JOIN (SELECT nom_sostenedor, dir_est FROM establecimientos LIMIT 1) e ON TRUE"),
            {rut}, platform::Connection::Keeping::Always);
        // The one-row table uno with its left joins gives a row even without guardian or school,
        // so the server's date is there in any case. The fields are read by position and follow
        // the order of the SELECT.
        d.nombreApoderado = rs.field(0).toString();
        d.direccionApoderado = rs.field(1).toString();
        d.nombreSostenedor = rs.field(2).toString();
        d.direccionColegio = rs.field(3).toString();
        d.fechaServidor = rs.field(4).toDate();
    }
    const MontosContrato montos = montosLeidos ? *montosLeidos : LeeMontosContrato(rut, agno, regla, cn_);
    d.totalAgno = montos.totalAgno;
    d.totalCuotas = montos.meses;
    // With no month to charge the quotient is not formed, which avoids a divisor of 0; valorCuota
    // keeps its initial value.
    if (d.totalCuotas > 0)
        d.valorCuota = Cociente{montos.todo, d.totalCuotas};
    const Plantilla plantilla = LeePlantilla(agno, cn_);
    const QStringList& etiquetas = plantilla.etiquetas;
    const ValoresContrato valores = ResuelveEtiquetasContrato(d, etiquetas, perfil, ajustes);

    // An empty catalogue copies nothing: no header and no clauses, as the rows were made label by label.
    data::ContratoApoderado c;
    c.ciApo = rut;
    c.agno = agno;
    c.encargado = common::loginState().NombreUsuario;
    if (perfil.conCodigoCurso)
        c.codnumlet = cajas.codnumlet;
    c.conCabecera = plantilla.cabecera.has_value() && !etiquetas.isEmpty();
    if (!etiquetas.isEmpty()) {
        for (const data::ClausulaContrato& l : plantilla.clausulas) {
            // Clause 3 depends on the form of payment. It is adapted before the labels are
            // replaced, so labels in the text that Clausula3 returns get their values too.
            const QString txt = l.orden == 3 ? Clausula3(l.txt, cajas.tpago, perfil, ajustes) : l.txt;
            c.clausulas.push_back({l.orden, AplicaEtiquetas(txt, etiquetas, valores.valores)});
        }
        if (plantilla.cabecera)
            c.cabecera = AplicaEtiquetas(*plantilla.cabecera, etiquetas, valores.valores);
    }
    // Added after the replacement of labels, so a student's name that happens to contain a label's
    // text is not altered by it.
    c.cabecera += BloqueAlumnos(alumnos, cursos, agno, perfil);
    if (!plantilla.cabecera || etiquetas.isEmpty())
        c.conCabecera = false;

    data::FilaContDatos fila = valores.fila;
    fila.encargado = common::loginState().NombreUsuario;
    // Two workstations replacing two guardians' rows meet in the gaps of the work tables: the loser
    // runs the whole replacement again.
    r.rechazo = platform::retryTransaction(cn_, [&]() -> std::optional<QString> {
        // Everything in this block may run more than once. The contract, the row and the answers
        // were prepared outside, so a retry writes the same data and asks nothing again.
        platform::Transaction tx(cn_);
        // The caller's last check runs inside the transaction and before the first write. A reason
        // returned here becomes rechazo and leaves the previous contract as it was. As it is
        // repeated on a retry, it should have no effects outside this connection.
        if (revisa) {
            if (auto motivo = revisa(cn_)) {
                tx.rollback();
                return motivo;
            }
        }
        data::ReemplazaContratoApoderado(c, borraTodosLosAnnos, cn_);
        // The log entries, one per student, share the transaction: if the contract is rolled back,
        // no entry claims it was generated.
        if (perfil.bitacora) {
            const QString detalle = individual ? QStringLiteral("Se ha generado el contrato para el año ") + agno
                                               : QStringLiteral("Se ha generado el contrato masivo para el año ") + agno;
            for (const AlumnoContrato& a : alumnos)
                data::BitacoraFinanzas(a.ciAlu, rut, QStringLiteral("Contrato Apoderado"), detalle, 0, 0, cn_);
        }
        data::GuardaContDatos(fila, cn_);
        tx.commit();
        return std::nullopt;
    });
    if (r.rechazo)
        return r;
    r.generado = true;
    // Kept for Command2_Click, which prints with this name after generaContrato has returned.
    colegio_ = valores.nombreColegio;

    // The contract is already committed here; what remains concerns the individual report only. A
    // mass run also ends without one, as its contracts are printed by course through
    // Command4_Click.
    if (unoSolo || !imprime)
        return r;
    if (individual) {
        const QString archivo = aplica(ReglaCampus::ContratoArdessa, cfg.value(QStringLiteral("CODVQ")))
                                    ? QStringLiteral("contratoardessa.rpt")
                                    : QStringLiteral("contratofinal.rpt");
        PedidoInforme p = InformeContrato(archivo, valores.nombreColegio, 0);
        p.filtros = {{QStringLiteral("{tmp_contratocab.ci_apo}"), rut}, {QStringLiteral("{tmp_contratocab.agno}"), agno}};
        r.informes.push_back(p);
        // Runs after the commit, outside the contract's transaction: a failure here does not undo
        // the contract.
        data::RehaceTempConvenios(rut, agno.toInt(), cn_);
    }
    return r;
}

ResultadoContrato Form_ContratoCrea::Command1_Click()
{
    return generaContrato(PerfilVer(), false);
}

// With opm "S" the contract is built anew and then printed. With another value the rows already
// staged for this guardian and year are printed as they are, and the school's name goes empty to
// the report.
ResultadoContrato Form_ContratoCrea::Command2_Click()
{
    ResultadoContrato r;
    const PerfilContrato perfil = PerfilImprimirUno();
    QString col;
    if (cajas.opm == QLatin1String("S")) {
        r = generaContrato(perfil, true);
        if (!r.generado)
            return r;  // no active enrolment: nothing printed
        col = colegio_;
    }
    PedidoInforme p = InformeContrato(QStringLiteral("contratofinal.rpt"), col, 1);
    p.filtros = {{QStringLiteral("{tmp_contratocab.ci_apo}"), cajas.run_apo},
                 {QStringLiteral("{tmp_contratocab.agno}"), cajas.agno}};
    r.informes.push_back(p);
    // Payment form "C" adds the table of cheques as a second report. Its year is filtered as a
    // number, while the contract's tables are filtered with the year as text.
    if (cajas.tpago.trimmed() == QLatin1String("C")) {
        PedidoInforme t;
        t.archivo = QStringLiteral("tabladepagoscheque.rpt");
        t.titulo = QStringLiteral("Tabla de Cheques");
        t.destino = 1;
        t.filtros = {{QStringLiteral("{fnza_mensualidad.run_apo}"), cajas.run_apo},
                     {QStringLiteral("{fnza_mensualidad.agno}"), cajas.agno.toInt()}};
        r.informes.push_back(t);
    }
    return r;
}

// Prints the contracts already staged under this course code and year. The school's row is
// required, unlike in generaContrato, because its rdb chooses the report file.
ResultadoContrato Form_ContratoCrea::Command4_Click()
{
    ResultadoContrato r;
    platform::RecordSet est = cn_.query(QStringLiteral("SELECT rdb, nom_sostenedor FROM establecimientos LIMIT 1"));
    if (est.eof()) {
        r.avisos.push_back(Aviso(QStringLiteral("No están registrados los datos del colegio."), platform::Icon::Critical));
        return r;
    }
    const QString rdb = est[u"rdb"].toString();
    const QString ardessa = ValoresCfg({QStringLiteral("CONTRATO_RDB_ARDESSA")}, cn_).value(QStringLiteral("CONTRATO_RDB_ARDESSA"));
    // The test for empty matters: without it a school with an empty rdb would match a setting that
    // was never filled in.
    const bool segunda = !ardessa.isEmpty() && rdb == ardessa;
    PedidoInforme p = InformeContrato(segunda ? QStringLiteral("contratoardessa.rpt") : QStringLiteral("contratofinal.rpt"),
                                      est[u"nom_sostenedor"].toString(), 0);
    p.filtros = {{QStringLiteral("{tmp_contratocab.codnumlet}"), cajas.codnumlet},
                 {QStringLiteral("{tmp_contratocab.agno}"), cajas.agno}};
    r.informes.push_back(p);
    return r;
}

// Only requests the report. The date is the workstation's, not the server's as in the contracts,
// and goes as formula 2.
ResultadoContrato Form_ContratoCrea::Command6_Click()
{
    ResultadoContrato r;
    PedidoInforme p;
    p.archivo = QStringLiteral("contratohonorarios.rpt");
    p.titulo = QStringLiteral("Contrato de Pago Honorarios");
    p.formulas.insert(2, QStringLiteral("fecha = '") + FechaContrato(QDate::currentDate()) + QLatin1Char('\''));
    p.filtros = {{QStringLiteral("{tmp_contratocab.codnumlet}"), cajas.codnumlet},
                 {QStringLiteral("{tmp_contratocab.agno}"), cajas.agno}};
    r.informes.push_back(p);
    return r;
}

// segunda picks the work table, the template and the students' block; the rest is common to both
// letters. The single write is the replacement at the end, so each earlier return leaves the
// guardian's previous letter untouched. A guardian without students still gets a letter, unlike a
// contract.
ResultadoContrato Form_ContratoCrea::stageCarta(bool segunda)
{
    ResultadoContrato r;
    if (auto largo = cajaLarga(segunda ? QStringLiteral("tmp_aviso2") : QStringLiteral("tmp_aviso"))) {
        r.avisos.push_back(std::move(*largo));
        return r;
    }
    const QString rut = cajas.run_apo;
    const QString agno = cajas.agno;

    platform::RecordSet alu = cn_.query(
        QStringLiteral("SELECT p.ci_alu, CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu) AS nombre "
                       "FROM apo_x_alu axa "
                       "JOIN matriculas m ON m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno "
                       "JOIN postulantes p ON p.ci_alu = axa.ci_alu "
                       "WHERE axa.rut_apo = ? AND axa.agno = ? AND m.activo_alu = 'SI' AND m.fec_retiro = '1111-11-11' "
                       "GROUP BY p.ci_alu, nombre ORDER BY p.ci_alu"),
        {rut, agno.toInt()});
    QStringList alumnos;
    for (; !alu.eof(); alu.moveNext())
        alumnos << alu[u"nombre"].toString();

    QString bloque;
    if (segunda) {
        bloque = BloqueCartaAvisoSMC00(alumnos);
    } else {
        // Only the first letter states amounts: the guardian's total for the year and the number
        // of his monthly rows. COALESCE gives 0 when he has none.
        platform::RecordSet m = cn_.query(QStringLiteral("SELECT COALESCE(SUM(monto_mens), 0) AS total, COUNT(*) AS meses "
                                                         "FROM fnza_mensualidad WHERE run_apo = ? AND agno = ?"),
                                          {rut, agno.toInt()});
        bloque = BloqueCartaAviso(alumnos, common::Pesos::deCampo(m[u"total"]).valor(), m[u"meses"].toLongLong());
    }

    std::vector<std::pair<QString, QString>> etiquetas;
    // These note whether some label draws on the guardian or on the school. A missing row stops
    // the letter only if a label needs it; otherwise its texts simply stay empty.
    bool conApoderado = false, conColegio = false;
    {
        platform::RecordSet cat =
            cn_.query(QStringLiteral("SELECT tabla, label FROM aviso_labels ORDER BY tabla, label, descripcion"));
        for (; !cat.eof(); cat.moveNext()) {
            etiquetas.emplace_back(cat[u"tabla"].toString(), cat[u"label"].toString());
            conApoderado |= etiquetas.back().first == QLatin1String("apoderados");
            conColegio |= etiquetas.back().first == QLatin1String("establecimientos");
        }
    }
    DatosCarta d;
    d.rutApo = rut;
    platform::RecordSet apo = cn_.query(
        QStringLiteral("SELECT noms_apo, ape1_apo, ape2_apo, dir_apo FROM apoderados WHERE rut_apo = ?"), {rut});
    if (apo.eof()) {
        if (conApoderado) {
            r.avisos.push_back(Aviso(QStringLiteral("No se encontró el apoderado ") + rut + QStringLiteral("; no se preparó su carta."),
                                     platform::Icon::Warning));
            return r;
        }
    } else {
        d.nombres = apo[u"noms_apo"].toString();
        d.apellido1 = apo[u"ape1_apo"].toString();
        d.apellido2 = apo[u"ape2_apo"].toString();
        d.direccion = apo[u"dir_apo"].toString();
    }
    platform::RecordSet est = cn_.query(QStringLiteral("SELECT nom_est FROM establecimientos LIMIT 1"));
    if (est.eof()) {
        if (conColegio) {
            r.avisos.push_back(Aviso(QStringLiteral("No están registrados los datos del colegio; no se preparó la carta."),
                                     platform::Icon::Warning));
            return r;
        }
    } else {
        d.nombreColegio = est[u"nom_est"].toString();
    }
    d.fechaServidor = cn_.scalar(QStringLiteral("SELECT CURDATE()")).toDate();
    const QHash<QString, QString> valores = ResuelveEtiquetasCarta(d, etiquetas);
    // The values come in a QHash, which has no order of its own, so the catalogue's order is
    // passed beside it.
    QStringList orden;
    for (const auto& e : etiquetas)
        orden << e.second;

    // The students' block takes place 2, and the template is read for places 0, 1 and 3 only, so
    // the two can't clash. The block stands first in the vector; its number, not its position,
    // tells where it belongs.
    std::vector<data::FilaCarta> filas{{QStringLiteral("DETA"), 2, bloque}};
    platform::RecordSet plantilla =
        cn_.query(QStringLiteral("SELECT orden, tipo, texto FROM %1 WHERE orden IN (0, 1, 3) ORDER BY orden")
                      .arg(segunda ? QStringLiteral("avisotros_formato") : QStringLiteral("aviso_formato")));
    for (; !plantilla.eof(); plantilla.moveNext())
        filas.push_back({plantilla[u"tipo"].toString(), plantilla[u"orden"].toInt(),
                         AplicaEtiquetas(plantilla[u"texto"].toString(), orden, valores)});
    data::ReemplazaCartaAviso(segunda, rut, cajas.codnumlet, agno, filas, cn_);
    r.generado = true;
    return r;
}

// The table name in the filters must be the one stageCarta wrote for the same value of segunda.
ResultadoContrato Form_ContratoCrea::imprimeCartasCurso(bool segunda)
{
    ResultadoContrato r;
    const QString t = segunda ? QStringLiteral("tmp_aviso2") : QStringLiteral("tmp_aviso");
    PedidoInforme p;
    p.archivo = segunda ? QStringLiteral("cartaaviso2.rpt") : QStringLiteral("cartaaviso.rpt");
    p.titulo = QStringLiteral("Carta Aviso");
    p.filtros = {{QStringLiteral("{%1.codnumlet}").arg(t), cajas.codnumlet}, {QStringLiteral("{%1.agno}").arg(t), cajas.agno}};
    // Without a list the whole course is printed. A list that is present but empty still adds its
    // filter, with no RUT in it, so it is not the same as passing none.
    if (soloApoderados) {
        QVariantList ruts;
        for (const QString& rut : *soloApoderados)
            ruts << rut;
        p.filtrosLista.append({QStringLiteral("{%1.ci_apo}").arg(t), ruts});
    }
    r.informes.push_back(p);
    return r;
}

ResultadoContrato Form_ContratoCrea::Command3_Click()
{
    return stageCarta(false);
}

ResultadoContrato Form_ContratoCrea::Command5_Click()
{
    return imprimeCartasCurso(false);
}

ResultadoContrato Form_ContratoCrea::Command7_Click()
{
    return stageCarta(true);
}

ResultadoContrato Form_ContratoCrea::Command8_Click()
{
    return imprimeCartasCurso(true);
}

// --- Façade ------------------------------------------------------------------------------------------

namespace {

// Blanks count as missing: "  " is refused just like "".
bool falta(const QString& v)
{
    return v.trimmed().isEmpty();
}

}  // namespace

// nullopt means the call lacked its keys and nothing was tried; a result with notices means it was
// tried and explains itself. masivo becomes opm "N", which makes generaContrato skip the course
// question and the report.
std::optional<ResultadoContrato> GeneraContrato_Apo(const QString& run_apo, const QString& agno, const QString& tpago,
                                                    bool masivo, const QString& codnumlet, platform::Connection& cn,
                                                    const OpcionesContrato& opciones)
{
    const QString campus = CodigoCampus(cn);
    if (falta(run_apo) || falta(agno))
        return std::nullopt;
    CajasContrato cajas{run_apo, agno, tpago, codnumlet, masivo ? QStringLiteral("N") : QStringLiteral("S")};
    // Decided before the form is created: a campus with its own format never gets the common
    // contract, even when no worker is registered.
    if (aplica(ReglaCampus::ContratoVariante, campus)) {
        if (workerVariante())
            return workerVariante()(cajas, opciones, cn);
        ResultadoContrato r;
        r.avisos.push_back(Aviso(QStringLiteral("El contrato del colegio ") + campus
                                     + QStringLiteral(" se genera con su formato propio, que aún no está disponible en "
                                                      "esta versión. No se generó el contrato."),
                                 platform::Icon::Warning));
        return r;
    }
    Form_ContratoCrea f(cn);
    f.cajas = cajas;
    f.reglaMatriculas = opciones.regla;
    f.borraTodosLosAnnos = opciones.borraTodosLosAnnos;
    f.pregunta = opciones.pregunta;
    f.revisa = opciones.revisa;
    return f.Command1_Click();
}

// Sets just the two boxes Command4_Click reads.
std::optional<ResultadoContrato> GeneraContrato_Curso(const QString& codnumlet, const QString& agno,
                                                      platform::Connection& cn)
{
    if (falta(codnumlet) || falta(agno))
        return std::nullopt;
    Form_ContratoCrea f(cn);
    f.cajas.agno = agno;
    f.cajas.codnumlet = codnumlet;
    return f.Command4_Click();
}

// The course code is not required here, yet it is stored with the letter, and CartaAviso_Curso
// finds letters by it: a letter staged with an empty code won't appear in its course's print.
std::optional<ResultadoContrato> CartaAviso_Apo(const QString& run_apo, const QString& agno, const QString& codnumlet,
                                                platform::Connection& cn)
{
    if (falta(run_apo) || falta(agno))
        return std::nullopt;
    Form_ContratoCrea f(cn);
    f.cajas.run_apo = run_apo;
    f.cajas.agno = agno;
    f.cajas.codnumlet = codnumlet;
    return f.Command3_Click();
}

// Takes the year first and the code second, the reverse of GeneraContrato_Curso. Both are QString,
// so the compiler won't notice a swap.
std::optional<ResultadoContrato> CartaAviso_Curso(const QString& agno, const QString& codnumlet, platform::Connection& cn)
{
    if (falta(codnumlet) || falta(agno))
        return std::nullopt;
    Form_ContratoCrea f(cn);
    f.cajas.agno = agno;
    f.cajas.codnumlet = codnumlet;
    return f.Command5_Click();
}

std::optional<ResultadoContrato> CartaAvisoSMC00_Apo(const QString& run_apo, const QString& agno,
                                                     const QString& codnumlet, platform::Connection& cn)
{
    if (falta(run_apo) || falta(agno))
        return std::nullopt;
    Form_ContratoCrea f(cn);
    f.cajas.run_apo = run_apo;
    f.cajas.agno = agno;
    f.cajas.codnumlet = codnumlet;
    return f.Command7_Click();
}

// apoderados narrows the print to those guardians; nullopt prints every second letter staged for
// the course and year.
std::optional<ResultadoContrato> CartaAvisoSMC00_Curso(const QString& agno, const QString& codnumlet,
                                                       platform::Connection& cn,
                                                       const std::optional<QStringList>& apoderados)
{
    if (falta(codnumlet) || falta(agno))
        return std::nullopt;
    Form_ContratoCrea f(cn);
    f.cajas.agno = agno;
    f.cajas.codnumlet = codnumlet;
    f.soloApoderados = apoderados;
    return f.Command8_Click();
}

}  // namespace kalmeo::finance
