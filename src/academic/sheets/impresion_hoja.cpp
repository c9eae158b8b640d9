/*
 * Turns a course, a single sheet or a pre-school selection into a PedidoInforme, and writes to the
 * database what the report's template reads. For the course print of personal development these
 * are separate calls: PreparaTrozosDesarrollo stores the cut remarks, while InformeCursoDesarrollo
 * just builds the request, so the first has to run before the report starts. The two pre-school
 * functions do both in one call and return a message instead when a check fails. Template names,
 * formula texts and remark cutting come from perfil_hoja, steered by the campus code that
 * LeeCampusImpresion reads.
 */
#include "academic/sheets/impresion_hoja.h"

#include "academic/sheets/perfil_hoja.h"
#include "platform/retry.h"

#include <QDate>

namespace kalmeo::academic {

namespace {

// Hours 0 and 12 both leave remainder 0 and show as 12: 00:05 gives "12:05 AM", 12:05 gives "12:05
// PM" and 13:07 gives "01:07 PM".
QString hora12(const QDateTime& t)
{
    const int h = t.time().hour();
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(t.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

void formulasFechaHora(PedidoInforme& p, const CampusImpresion& campus, const QDateTime& ahora)
{
    p.formulas.emplace_back(0, QStringLiteral("colegio = ") + LiteralFormula(campus.nombre));
    p.formulas.emplace_back(1, QStringLiteral("fecha = ") + LiteralFormula(ahora.date().toString(QStringLiteral("dd/MM/yyyy"))));
    p.formulas.emplace_back(2, QStringLiteral("hora = ") + LiteralFormula(hora12(ahora)));
}

}  // namespace

std::optional<CampusImpresion> LeeCampusImpresion(platform::Connection& cn)
{
    // The join keeps the campus whose code equals the CODVQ setting. The code is returned as
    // stored, because the template rules compare it with fixed codes; just the name is adapted for
    // printing.
    const platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT h.colegio, h.nombre FROM hist_cod_colegio h JOIN cfg c ON c.param = 'CODVQ' AND c.valor = h.colegio LIMIT 1"));
    if (rs.isEmpty())
        return std::nullopt;
    return CampusImpresion{rs.field(0).toString(), NombreCampusImpreso(rs.field(1).toString())};
}

void PreparaTrozosDesarrollo(const data::CursoPeriodo& c, platform::Connection& cn)
{
    // Read, cut and write form one repeatable unit. `limpias` is declared inside the lambda so
    // that a repeated attempt starts with an empty list and freshly read remarks.
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // FOR UPDATE holds the sheets until the transaction ends, so no other transaction can
        // change a remark between this read and the write of its joined text.
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT folio_persoc, observaciones FROM desaper_cab WHERE agno = ? AND cod_ens = ? "
                           "AND num_gra = ? AND let_cur = ? AND periodo = ? ORDER BY folio_persoc FOR UPDATE"),
            {c.agno, c.codEns, c.numGra, c.letra, c.periodo});
        std::vector<std::pair<int, QString>> limpias;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const int folio = rs.at(i, 0).toInt();
            const QString antes = rs.at(i, 1).toString();
            const QString unida = UneLineas(antes);
            if (unida != antes)
                limpias.emplace_back(folio, unida);
            // Cut from the joined text, not from `antes`: a CR LF counts as two characters and its
            // blank as one, so the old text would break at other places. Lines are stored for
            // every sheet, the remark itself just where it changed.
            data::GuardaTrozos(folio, CortaObservacion(unida), cn);
        }
        data::GuardaObservacionesLimpias(limpias, cn);
        tx.commit();
        return 0;
    });
}

PedidoInforme InformeCursoDesarrollo(const data::CursoPeriodo& c, const QString& textoPeriodo,
                                     const CampusImpresion& campus, bool pequena, const QString& inspector,
                                     const QDateTime& ahora)
{
    PedidoInforme p;
    p.plantilla = PlantillaCursoDesarrollo(c.codEns, c.numGra, campus.codigo, pequena);
    p.titulo = QStringLiteral("Informe De Desarrollo Personal y Social");
    formulasFechaHora(p, campus, ahora);
    if (campus.codigo == QLatin1String("QRA001"))
        p.formulas.emplace_back(3, QStringLiteral("inspector_general = ") + LiteralFormula(inspector.toUpper()));
    // The condition carries its own "and" so that it can stay empty. A text that is neither
    // semester adds no period condition, and the filter then takes the course's sheets of that
    // year whatever their period.
    QString periodo;
    if (textoPeriodo == QLatin1String("Primer Semestre"))
        periodo = QStringLiteral(" and {desaper_cab.periodo}=1 ");
    else if (textoPeriodo == QLatin1String("Segundo Semestre"))
        periodo = QStringLiteral(" and {desaper_cab.periodo}=2 ");
    p.seleccion = QStringLiteral("{desaper_cab.cod_ens}='%1' and {desaper_cab.num_gra}=%2 and {desaper_cab.let_cur}='%3' "
                                 "and {desaper_cab.agno}=%4")
                      .arg(c.codEns)
                      .arg(c.numGra)
                      .arg(c.letra)
                      .arg(c.agno) +
                  periodo;
    return p;
}

QString InspectorGeneral(const data::CursoPeriodo& c, platform::Connection& cn)
{
    // With several inspectors for a level the lowest id wins, which keeps the choice repeatable.
    // The letter is not looked at, so all courses of a level and year share the result.
    return cn
        .scalar(QStringLiteral("SELECT nombre FROM inspector_general WHERE num_gra = ? AND cod_ens = ? AND agno = ? "
                               "ORDER BY id LIMIT 1"),
                {c.numGra, c.codEns, c.agno})
        .toString();
}

std::optional<PedidoInforme> InformeReimpresion(int folio, const QString& codEns, int grado,
                                                const CampusImpresion& campus, const QDateTime& ahora)
{
    // Settled first because the name is empty for teaching types other than 110 and 310, and no
    // request is built then.
    const QString plantilla = PlantillaReimpresion(codEns, grado, campus.codigo);
    if (plantilla.isEmpty())
        return std::nullopt;
    PedidoInforme p;
    p.plantilla = plantilla;
    p.titulo = QStringLiteral("Informe De Desarrollo Personal y Social");
    formulasFechaHora(p, campus, ahora);
    p.seleccion = QStringLiteral("{desaper_cab.folio_persoc}=") + QString::number(folio);
    return p;
}

namespace {

platform::MessageRequest avisoImpresionPre(const QString& texto)
{
    platform::MessageRequest m;
    m.text = texto;
    m.icon = platform::Icon::Information;
    return m;
}

// What every pre-school print needs before it touches its work table: the start of the school
// period of the year (the PerEscIni row whose date is of that year) and the campus row.
std::variant<std::pair<QDate, CampusImpresion>, platform::MessageRequest> datosImpresionPre(int agno,
                                                                                           platform::Connection& cn)
{
    // The setting is found by its first four characters, compared with the year as text. An empty
    // value and one not written as yyyy-MM-dd both end as an invalid date, so the one check below
    // covers them.
    const QDate inicio = QDate::fromString(
        cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'PerEscIni' AND LEFT(valor, 4) = ? LIMIT 1"),
                  {QString::number(agno)})
            .toString()
            .trimmed(),
        QStringLiteral("yyyy-MM-dd"));
    if (!inicio.isValid())
        return avisoImpresionPre(QStringLiteral("No está definido el inicio del periodo escolar %1 (PerEscIni); no se "
                                                "puede calcular la edad de los alumnos.")
                                     .arg(agno));
    const std::optional<CampusImpresion> campus = LeeCampusImpresion(cn);
    if (!campus)
        return avisoImpresionPre(QStringLiteral("El código del colegio (CODVQ) no tiene su fila en la tabla de colegios."));
    return std::make_pair(inicio, *campus);
}

}  // namespace

std::variant<PedidoInforme, platform::MessageRequest> PreparaImpresionPreescolar(const data::CursoPeriodo& c,
                                                                                 const QString& textoPeriodo,
                                                                                 const QString& fuente,
                                                                                 platform::Connection& cn)
{
    // Both lookups come before the work table is filled, so a refused print has not touched it.
    const auto datos = datosImpresionPre(c.agno, cn);
    if (const auto* m = std::get_if<platform::MessageRequest>(&datos))
        return *m;
    const auto& [inicio, campusLeido] = std::get<std::pair<QDate, CampusImpresion>>(datos);
    const std::optional<CampusImpresion> campus = campusLeido;

    // The work table is this connection's own: it is filled outside any transaction the report
    // would have to wait for, and no other workstation's print can touch it.
    data::LlenaTempPreEval(c, inicio, cn);
    const platform::RecordSet obs =
        cn.query(QStringLiteral("SELECT DISTINCT ci_alu, observaciones FROM temp_pre_eval ORDER BY ci_alu"));
    for (qsizetype i = 0; i < obs.recordCount(); ++i)
        data::GuardaLineasPreEval(obs.at(i, 0).toString(), CortaObservacion(obs.at(i, 1).toString()), cn);

    PedidoInforme p;
    p.plantilla = PlantillaPreescolar(campus->codigo, fuente);
    p.titulo = QStringLiteral("Evaluación de Pre-Basica");
    p.formulas = FormulasPreescolar(campus->codigo, c.codEns, textoPeriodo, c.agno, c.letra, campus->nombre);
    return p;
}

std::variant<PedidoInforme, platform::MessageRequest> PreparaImpresionPreEvalAnterior(const PerfilHoja& perfil,
                                                                                      const data::CursoPeriodo& c,
                                                                                      const QString& fuente,
                                                                                      platform::Connection& cn)
{
    // Grade 0 counts as not chosen; it is also what NumeroGrado returns for a text without a
    // leading number.
    if (c.codEns.isEmpty() || c.numGra == 0 || c.letra.isEmpty())
        return avisoImpresionPre(QStringLiteral("Elija la enseñanza, el nivel y la letra del curso."));
    const auto datos = datosImpresionPre(c.agno, cn);
    if (const auto* m = std::get_if<platform::MessageRequest>(&datos))
        return *m;
    const auto& [inicio, campus] = std::get<std::pair<QDate, CampusImpresion>>(datos);

    // The work table is this connection's own, so two workstations printing at once never read
    // each other's rows; the names are cut to the table's width here, not by the server.
    const data::Familia f = perfil.familia;
    // The name is joined into the SQL text because a table name cannot be a bound parameter. Every
    // data call below takes the same `f`, so that all of them work on this one table.
    const QString tabla = data::TablaTrabajoPreEval(f);
    data::LlenaTempPreEvalAnterior(f, c, cn);
    // CONCAT_WS skips NULL parts, so a NULL second surname leaves no double blank. The inner join
    // drops a RUT without a row in `profesores`, and no name is written for it.
    const platform::RecordSet profesor = cn.query(
        QStringLiteral("SELECT DISTINCT t.rut_prof, CONCAT_WS(' ', p.ape1_prof, p.ape2_prof, p.noms_prof) FROM ") + tabla +
        QStringLiteral(" t JOIN profesores p ON p.rut_prof = t.rut_prof"));
    for (qsizetype i = 0; i < profesor.recordCount(); ++i)
        data::CompletaProfesorTrabajo(f, profesor.at(i, 0).toString(), profesor.at(i, 1).toString(), cn);
    // GROUP BY with MAX folds the rows of a student into one. The third column is 1 when the LEFT
    // JOIN found the student in `postulantes` and 0 otherwise, and the loop branches on it.
    // DATE_FORMAT fixes the text form that is parsed back below.
    const platform::RecordSet alumnos = cn.query(
        QStringLiteral("SELECT t.ci_alu, MAX(t.observaciones), MAX(p.ci_alu IS NOT NULL), "
                       "MAX(CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)), "
                       "MAX(DATE_FORMAT(p.fec_nacalu, '%Y-%m-%d')) FROM ") +
        tabla + QStringLiteral(" t LEFT JOIN postulantes p ON p.ci_alu = t.ci_alu GROUP BY t.ci_alu ORDER BY t.ci_alu"));
    std::vector<data::AlumnoTrabajo> lista;
    for (qsizetype i = 0; i < alumnos.recordCount(); ++i) {
        data::AlumnoTrabajo a;
        a.ciAlu = alumnos.at(i, 0).toString();
        a.lineas = CortaObservacion(alumnos.at(i, 1).toString());
        if (alumnos.at(i, 2).toInt() == 1) {
            a.alumno = alumnos.at(i, 3).toString();
            a.fecNac = alumnos.at(i, 4).toString();
            const QDate nacimiento = QDate::fromString(a.fecNac, QStringLiteral("yyyy-MM-dd"));
            // Full years at the start of the school period, not today's age; a birth date that
            // cannot be parsed gives 1.
            a.edad = nacimiento.isValid() ? EdadIngreso(nacimiento, inicio) : 1;
        } else {
            // A student without a row in `postulantes` still enters the list with these fixed
            // values, so the remark lines are passed on all the same. The age keeps the default of
            // AlumnoTrabajo.
            a.alumno = QStringLiteral("123456789012345678901234567890123456789012345678901234567890");
            a.fecNac = QStringLiteral("1111-11-11");
        }
        lista.push_back(a);
    }
    data::CompletaAlumnosTrabajo(f, lista, cn);

    PedidoInforme p;
    p.plantilla = PlantillaPreEvalAnterior(perfil, campus.codigo, fuente);
    p.titulo = perfil.titulo;
    p.formulas = FormulasPreEvalAnterior(perfil, campus.codigo, campus.nombre);
    return p;
}

}  // namespace kalmeo::academic
