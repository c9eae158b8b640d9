/*
 * Carries one student's development sheet from choosing the course to printing it. Courses,
 * students and existing sheets are listed first; a sheet then gets its items either from the
 * year's format or from its stored values. Saving compares each item with what was read and with
 * what is stored now, so that another user's change is reported and not overwritten. Approval
 * closes the sheet, after which saving is refused. The last functions only build report requests,
 * except that the joint report first fills a temporary table.
 */
#include "academic/sheets/evaluacion_alumno.h"

#include "academic/sheets/hoja_evaluacion.h"
#include "academic/sheets/perfil_hoja.h"
#include "common/anchos.h"
#include "data/alumnos_vigentes.h"
#include "data/evaluaciones.h"
#include "platform/retry.h"

#include <map>
#include <set>

namespace kalmeo::academic {

using platform::Icon;
using platform::MessageRequest;

namespace {

// Saving and approving share this check, and both ask for the right to save. The course is passed
// with a fixed 1 at the end, whatever the sheet's own period. The value returned is empty when the
// operation may go on.
std::optional<MessageRequest> rechazoAlumno(int anno, const CursoAlumno& c, const QString& login, const QString& cargo,
                                            platform::Connection& cn)
{
    const data::CursoPeriodo curso{anno, c.codEns, c.numGra, c.letra, 1};
    return RechazoHoja(PerfilDesarrollo(), OperacionHoja::Grabar, login, cargo, &curso, cn);
}

// Serves two queries: three columns for new items, four when a stored value comes too. The stored
// value goes into both `leido` and `actual`, so an untouched item compares equal when the sheet is
// saved; a new item starts with both empty.
std::vector<ItemAlumno> itemsDe(const platform::RecordSet& rs)
{
    std::vector<ItemAlumno> items;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        ItemAlumno it;
        it.tItem = rs.at(i, 0).toString();
        it.nItem = rs.at(i, 1).toInt();
        it.descripcion = rs.at(i, 2).toString();
        if (rs.columnCount() > 3)
            it.leido = it.actual = rs.at(i, 3).toString();
        items.push_back(it);
    }
    return items;
}

}  // namespace

std::vector<CursoAlumno> CursosEvaluacionAlumno(int anno, const QString& cargoTag, const QString& rutUsuario,
                                                platform::Connection& cn)
{
    // These two tags see every course of the year; any other user sees only the courses where he
    // is the teacher. The statement and its parameters depend on the same flag, so the number of ?
    // marks and of values stays equal.
    const bool todos = cargoTag == QLatin1String("#UTP#") || cargoTag == QLatin1String("#ADM#");
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.cod_ens, c.num_gra, c.let_cur, c.rut_prof, CONCAT(p.ape1_prof, ', ', p.noms_prof) "
                       "FROM cursos c JOIN profesores p ON p.rut_prof = c.rut_prof WHERE c.agno = ?") +
            (todos ? QString() : QStringLiteral(" AND c.rut_prof = ?")) +
            QStringLiteral(" ORDER BY c.cod_ens, c.num_gra, c.let_cur"),
        todos ? platform::Params{anno} : platform::Params{anno, rutUsuario});
    std::vector<CursoAlumno> cursos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        cursos.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toInt(), rs.at(i, 2).toString(), rs.at(i, 3).toString(),
                          rs.at(i, 4).toString()});
    return cursos;
}

std::vector<AlumnoCurso> AlumnosEvaluacion(int anno, const CursoAlumno& c, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT a.ci_alu, CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ', ', p.nom_alu) AS nombre "
                       "FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu WHERE a.agno = ? AND a.cod_ens = ? "
                       "AND a.num_gra = ? AND a.let_cur = ? ORDER BY nombre"),
        {anno, c.codEns, c.numGra, c.letra});
    std::vector<AlumnoCurso> a;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        a.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return a;
}

std::vector<HojaListada> HojasDelAlumno(int anno, const QString& ciAlu, const QString& rutProf,
                                        platform::Connection& cn)
{
    // The order by folio matters to PreparaJuntos, which takes the second sheet of the list as the
    // guide.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT folio_persoc, periodo, estado, observaciones FROM desaper_cab WHERE ci_alu = ? "
                                "AND rut_prof = ? AND agno = ? ORDER BY folio_persoc"),
                 {ciAlu, rutProf, anno});
    std::vector<HojaListada> h;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        h.push_back({rs.at(i, 0).toInt(), rs.at(i, 1).toInt(), rs.at(i, 2).toString(), rs.at(i, 3).toString()});
    return h;
}

std::optional<int> SiguientePeriodo(int anno, const QString& ciAlu, const CursoAlumno& c, platform::Connection& cn)
{
    // A first sheet can always be started, even in a year without periods.
    const int periodos = std::max(
        1, cn.scalar(QStringLiteral("SELECT COUNT(*) FROM periodos WHERE YEAR(fec_ini_per) = ?"), {anno}).toInt());
    // Looks at the student's sheets in the course whoever the teacher is, while HojasDelAlumno
    // lists only those of one teacher.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT DISTINCT periodo FROM desaper_cab WHERE agno = ? AND ci_alu = ? AND cod_ens = ? "
                                "AND num_gra = ? AND let_cur = ?"),
                 {anno, ciAlu, c.codEns, c.numGra, c.letra});
    std::set<int> usados;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        usados.insert(rs.at(i, 0).toInt());
    // The lowest free period wins, gaps included: with four periods and sheets for 1 and 3, the
    // answer is 2. With all four used there is none.
    for (int p = 1; p <= periodos; ++p)
        if (!usados.count(p))
            return p;
    return std::nullopt;
}

// Only an estimate to show before saving: it counts the year's sheets, while GrabaHojaAlumno
// numbers from the highest folio of all years. With 12 sheets this year and 340 as the highest
// folio, this gives 13 and the save gives 341.
int FolioProvisional(int anno, platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT COUNT(*) + 1 FROM desaper_cab WHERE agno = ?"), {anno}).toInt();
}

std::vector<ItemAlumno> ItemsNuevos(int anno, const CursoAlumno& c, const QString& tItem, platform::Connection& cn)
{
    return itemsDe(cn.query(QStringLiteral("SELECT f.t_item, f.n_item, i.descripcion FROM desaper_formato_inf_agno f "
                                           "JOIN desaper_item_des i ON i.t_item = f.t_item AND i.n_item = f.n_item "
                                           "WHERE f.cod_ens = ? AND f.num_gra = ? AND f.agno = ? AND f.t_item = ? "
                                           "ORDER BY f.n_item"),
                            {c.codEns, c.numGra, anno, tItem}));
}

std::vector<ItemAlumno> ItemsGuardados(int folio, const QString& tItem, platform::Connection& cn)
{
    // An item whose description is no longer in desaper_item_des does not come back, as the join
    // needs both rows.
    return itemsDe(cn.query(QStringLiteral("SELECT d.t_item, d.n_item, i.descripcion, d.valor FROM desaper_item_deta d "
                                           "JOIN desaper_item_des i ON i.t_item = d.t_item AND i.n_item = d.n_item "
                                           "WHERE d.folio_persoc = ? AND d.t_item = ? ORDER BY d.n_item"),
                            {folio, tItem}));
}

std::vector<std::pair<QString, QString>> RespuestasAlumno(const QString& codEns, platform::Connection& cn)
{
    // Grouping gives each criterion once even if it has several rows; MIN then settles which
    // description and order it takes, and the criterion itself breaks ties.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT c.criterio, MIN(c.descripcion), MIN(c.orden) FROM desaper_crit_eval_nivel n "
                                "JOIN desaper_crit_eval c ON c.criterio = n.criterio WHERE n.cod_ens = ? "
                                "GROUP BY c.criterio ORDER BY MIN(c.orden), c.criterio"),
                 {codEns});
    std::vector<std::pair<QString, QString>> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.emplace_back(rs.at(i, 0).toString(), rs.at(i, 1).toString());
    return r;
}

// Writes the sheet in one transaction, creating it when its folio is 0. A refusal returns before
// the commit and leaves `h` as it was. Conflicts do not stop the save: the other items are written
// and the conflicting ones are named in the result, so a caller must look at both.
ResultadoAlumno GrabaHojaAlumno(HojaAlumno& h, const QString& login, const QString& cargoTag, platform::Connection& cn)
{
    ResultadoAlumno r;
    if ((r.rechazo = rechazoAlumno(h.anno, h.curso, login, cargoTag, cn)))
        return r;
    const auto limpio = [](const QString& v) { return v.trimmed().isEmpty() ? QString() : v; };
    // The body may run again after a failed attempt, so it works on its own result, folio and
    // lists, and `h` is changed only once it has returned.
    r = platform::retryTransaction(cn, [&] {
        ResultadoAlumno t;
        platform::Transaction tx(cn);
        if (!data::RunsSinAlumno({h.ciAlu}, cn).isEmpty()) {
            MessageRequest m;
            m.text = data::MensajeRunCorregido(QStringLiteral("el alumno ") + h.ciAlu);
            m.icon = Icon::Warning;
            t.rechazo = m;
            return t;
        }
        const data::CursoAlumno curso{h.curso.codEns, h.curso.numGra, h.curso.letra};
        if (const auto fuera = data::AlumnosFueraDelCurso({h.ciAlu}, curso, h.anno, cn); !fuera.empty()) {
            MessageRequest m;
            m.text = data::MensajeFueraDelCurso({QStringLiteral("El alumno ") + h.ciAlu}, fuera, curso);
            m.icon = Icon::Warning;
            t.rechazo = m;
            return t;
        }
        std::map<std::pair<QString, int>, QString> guardados;
        int folio = h.folio;
        if (folio != 0) {
            // Locks the header before its state is judged. ApruebaHojaAlumno locks the same row,
            // so a sheet cannot be closed between this check and the writes below.
            const platform::RecordSet cab = cn.query(
                QStringLiteral("SELECT estado FROM desaper_cab WHERE folio_persoc = ? FOR UPDATE"), {folio});
            if (!cab.isEmpty() && cab.field(0).toString() != QLatin1String("A")) {
                MessageRequest m;
                m.text = QStringLiteral("Informe Cerrado, imposible de modificar");
                m.title = QStringLiteral("Imposible");
                m.icon = Icon::Critical;
                t.rechazo = m;
                return t;
            }
            const platform::RecordSet det = cn.query(
                QStringLiteral("SELECT t_item, n_item, valor FROM desaper_item_deta WHERE folio_persoc = ? "
                               "ORDER BY t_item, n_item FOR UPDATE"),
                {folio});
            for (qsizetype i = 0; i < det.recordCount(); ++i)
                guardados[{det.at(i, 0).toString(), det.at(i, 1).toInt()}] = det.at(i, 2).toString();
        } else {
            // The detail table counts too, so that a new sheet never takes a number whose items
            // are still stored without a header. Highest header 340 and highest detail 342 give
            // 343; with both tables empty the result is 1.
            folio = cn.scalar(QStringLiteral("SELECT GREATEST(IFNULL((SELECT MAX(folio_persoc) FROM desaper_cab), 0), "
                                             "IFNULL((SELECT MAX(folio_persoc) FROM desaper_item_deta), 0)) + 1"))
                        .toInt();
            data::InsertaCabeceras(data::Familia::Desarrollo,
                                   {{folio, h.periodo, h.ciAlu, h.curso.rutProf, h.curso.codEns, h.curso.numGra,
                                     h.curso.letra, h.anno, QStringLiteral("O")}},
                                   cn);
        }
        std::vector<data::ValorHoja> insertar, actualizar;
        for (const ItemAlumno& it : h.items) {
            const auto g = guardados.find({it.tItem, it.nItem});
            // Not stored yet, as with every item of a new sheet: it is inserted even when blank,
            // which lets the approval find it unanswered.
            if (g == guardados.end()) {
                insertar.push_back({folio, it.tItem, it.nItem, it.actual});
                continue;
            }
            // An answer the user did not touch is not written, so a newer stored value stays. A
            // blank one goes on to the next test.
            if (it.actual == it.leido && !limpio(it.actual).isEmpty())
                continue;
            // A conflict means the stored value is neither what the user read nor what he wants
            // now. Read "1", wanted "2": stored "1" is updated, stored "2" is no conflict, stored
            // "3" is reported and kept. Blank read and still blank with "3" stored is reported as
            // well. Values of spaces only count as empty.
            if (limpio(g->second) != limpio(it.leido) && limpio(g->second) != limpio(it.actual)) {
                t.conflictos << it.descripcion;
                continue;
            }
            actualizar.push_back({folio, it.tItem, it.nItem, it.actual});
        }
        data::InsertaValores(data::Familia::Desarrollo, insertar, cn);
        data::ActualizaValores(data::Familia::Desarrollo, actualizar, cn);
        // Runs on each save that gets this far, so an existing sheet takes the course's current
        // teacher even if no item changed.
        data::ActualizaProfesor(data::Familia::Desarrollo, {folio}, h.curso.rutProf, cn);
        tx.commit();
        t.folio = folio;
        return t;
    });
    if (!r.rechazo) {
        // With the folio kept, the next save updates this sheet and does not create a second one.
        h.folio = r.folio;
        for (ItemAlumno& it : h.items)
            it.leido = it.actual;
    }
    return r;
}

std::optional<MessageRequest> AceptaObservacionAlumno(int folio, const QString& texto, platform::Connection& cn)
{
    // The text is measured against the table's column first; one that is too long returns its
    // message and nothing is written.
    if (const auto largo = common::BuscaTextoLargo(
            data::PrefijoTablas(data::Familia::Desarrollo) + QStringLiteral("cab"),
            {{QStringLiteral("observaciones"), texto, QStringLiteral("Observaciones Para el Alumno"), QStringLiteral("text_Obs")}},
            cn))
        return largo->mensaje;
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        data::ActualizaObservacion(data::Familia::Desarrollo, folio, texto, cn);
        tx.commit();
        return 0;
    });
    return std::nullopt;
}

MessageRequest ApruebaHojaAlumno(int folio, int anno, const CursoAlumno& curso, const QString& login,
                                 const QString& cargoTag, platform::Connection& cn)
{
    if (const auto r = rechazoAlumno(anno, curso, login, cargoTag, cn))
        return *r;
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // Holds the header until the commit, so a save that locks the same row waits and cannot
        // blank an answer after the count.
        cn.query(QStringLiteral("SELECT folio_persoc FROM desaper_cab WHERE folio_persoc = ? FOR UPDATE"), {folio});
        // Counts stored values, so answers still on the screen must be saved before approving.
        const qint64 vacios = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM desaper_item_deta WHERE folio_persoc = ? "
                                                       "AND TRIM(valor) = ''"),
                                        {folio})
                                  .toLongLong();
        MessageRequest m;
        if (vacios > 0) {
            m.text = QStringLiteral("Quedan elementos que evaluar en el informe, por favor complete los datos");
            m.title = QStringLiteral("Verificacion Fallida");
            m.icon = Icon::Warning;
        } else {
            // Any state other than "A" makes GrabaHojaAlumno refuse the sheet, so this ends its
            // editing there.
            data::CambiaEstadoHoja(data::Familia::Desarrollo, folio, QStringLiteral("C"), cn);
            m.text = QStringLiteral("El informe ha sido verificado y aprobado");
            m.title = QStringLiteral("Aprobaciön");
        }
        tx.commit();
        return m;
    });
}

bool AprobacionAceptada(const MessageRequest& m)
{
    // The title is the only mark of success, so it must match the one set in ApruebaHojaAlumno
    // letter by letter, "ö" included.
    return m.title == QStringLiteral("Aprobaciön");
}

std::optional<PedidoInforme> InformeHojaAlumno(int folio, const CursoAlumno& c)
{
    const QString plantilla = PlantillaHojaAlumno(c.codEns, c.numGra);
    // No template for the teaching type and grade means no report, and the caller has to handle
    // the empty result.
    if (plantilla.isEmpty())
        return std::nullopt;
    return PedidoInforme{plantilla, QStringLiteral("Informe De Desarrollo Personal y Social"), {},
                         QStringLiteral("{desaper_cab.folio_persoc}=") + QString::number(folio)};
}

std::optional<PedidoInforme> PreparaJuntos(const QString& ciAlu, const CursoAlumno& c, int anno,
                                           const std::vector<HojaListada>& hojas, platform::Connection& cn)
{
    if (hojas.empty())
        return std::nullopt;
    data::JuntosDesarrollo j;
    j.ciAlu = ciAlu;
    // Teaching type 110, grade 3 and letter A give "1103A".
    j.codNumLet = (c.codEns + QString::number(c.numGra) + c.letra).trimmed();
    j.rutProf = c.rutProf;
    j.agno = anno;
    QString obs;
    bool preliminar = true;
    for (const HojaListada& h : hojas)
        obs += h.observaciones + QLatin1Char(' ');
    // A single sheet is its own guide. With two, the list's order decides: folios 340 and 355 make
    // 355 the guide and 340 the other. The report is marked preliminary only while both are in
    // state "A"; one closed sheet is enough to drop the mark.
    if (hojas.size() == 1) {
        j.folioGuia = hojas[0].folio;
        preliminar = hojas[0].estado == QLatin1String("A");
    } else {
        j.folioGuia = hojas[1].folio;
        j.folioOtro = hojas[0].folio;
        j.dosHojas = true;
        preliminar = hojas[0].estado == QLatin1String("A") && hojas[1].estado == QLatin1String("A");
    }
    // The report reads this table, so it is filled before the request is returned; it is filled
    // even when no template turns up below.
    data::LlenaTmpDesapersoc(j, cn);
    const QString plantilla = PlantillaJuntos(c.codEns, c.numGra);
    if (plantilla.isEmpty())
        return std::nullopt;
    PedidoInforme p;
    p.plantilla = plantilla;
    p.titulo = QStringLiteral("Informe De Desarrollo Personal y Social");
    p.formulas = {{2, QStringLiteral("obs =") + LiteralFormula(obs)},
                  {5, QStringLiteral("pre =") + LiteralFormula(preliminar ? QStringLiteral("PRELIMINAR") : QString())}};
    p.seleccion = QStringLiteral("{tmp_desapersoc.ci_alu}='") + ciAlu + QLatin1Char('\'');
    return p;
}

std::optional<PedidoInforme> InformeVistaCurso(const CursoAlumno& c, int anno, int periodo)
{
    const QString plantilla = PlantillaVistaCurso(c.codEns, c.numGra);
    if (plantilla.isEmpty())
        return std::nullopt;
    PedidoInforme p;
    p.plantilla = plantilla;
    p.titulo = QStringLiteral("Informe De Desarrollo Personal y Social");
    // The type and letter are quoted as text, while grade and year go in as numbers.
    p.seleccion = QStringLiteral("{desaper_cab.cod_ens}='%1' and {desaper_cab.num_gra}=%2 and {desaper_cab.let_cur}='%3' "
                                 "and {desaper_cab.agno}=%4")
                      .arg(c.codEns)
                      .arg(c.numGra)
                      .arg(c.letra)
                      .arg(anno);
    // A period of 0 or less leaves the condition out and the report covers the whole year.
    if (periodo > 0)
        p.seleccion += QStringLiteral(" and {desaper_cab.periodo}=%1 ").arg(periodo);
    return p;
}

}  // namespace kalmeo::academic
