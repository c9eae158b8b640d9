/*
 * Works out which workshops a user may grade, builds the grade sheet of one course and workshop,
 * and stores it back. One SQL condition drawn from the user's rights serves the list, the opening
 * and the save. The sheet carries its cells twice, as edited and as loaded; the save compares both
 * with the rows it reads under lock, so changes to different cells from two workstations can both
 * survive. The user is read first, then the list, then the sheet, and a successful save gives that
 * sheet a new loaded copy. Averages are computed in whole tenths and become text for the grid.
 */
#include "academic/workshops/hoja_talleres.h"

#include "academic/workshops/catalogo_talleres.h"
#include "data/alumnos_vigentes.h"
#include "platform/retry.h"

#include <map>
#include <set>

namespace kalmeo::academic {

namespace {

// The workshops of the course the user may grade, as a condition on `talleres t` with its values:
// any of the grade's for the office, those assigned in the course for a head teacher, his own there
// for a teacher. Nothing when he may grade none. The list and the sheet ask the same.
struct CondicionTalleres {
    // The `?` marks are positional, so `valores` must follow the order in which they appear;
    // callers add their own marks after this text and their values after these.
    QString sql;
    platform::Params valores;
};
std::optional<CondicionTalleres> talleresPermitidos(const UsuarioTaller& u, const data::CursoTaller& curso)
{
    const DerechosTaller d = DerechosNotasTaller(u);
    // An empty teaching code or course letter yields nothing, so callers stop before running their
    // own query.
    if (d.lista == ListaTalleres::Ninguna || curso.codEns.isEmpty() || curso.letra.isEmpty())
        return std::nullopt;
    CondicionTalleres c{QStringLiteral("t.cod_ens = ? AND t.num_gra = ?"), {curso.codEns, curso.numGra}};
    // List B keeps the bare grade condition, so the letter and the year play no part in it. A and
    // C need an assignment row for this course and year, and C also needs the user's own RUT in
    // it.
    if (d.lista != ListaTalleres::B) {
        c.sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM tall_x_cur_prof x WHERE x.cod_ens = t.cod_ens "
                                "AND x.num_gra = t.num_gra AND x.cod_tall = t.cod_tall AND x.tipo_tall = t.tipo_tall "
                                "AND x.agno = ? AND x.let_cur = ?%1)")
                         .arg(d.lista == ListaTalleres::C ? QStringLiteral(" AND x.rut_prof = ?") : QString());
        // Year, letter and then the RUT, as the marks stand in the EXISTS. List A has no mark for
        // the RUT, so binding one there would leave a value over.
        c.valores << curso.agno << curso.letra;
        if (d.lista == ListaTalleres::C)
            c.valores << u.rutUsu;
    }
    return c;
}

// The grades per period, in the one statement that asks whether the user may grade the workshop
// of the type named: nothing when he may not or they are not set. `retiene` holds the catalogue
// row, so its code or type cannot change under a save's grades.
std::optional<int> notasSiPuedeCalificar(const UsuarioTaller& u, const data::CursoTaller& curso, const QString& descTipo,
                                         const TallerItem& taller, platform::Connection& cn, bool retiene)
{
    std::optional<CondicionTalleres> c = talleresPermitidos(u, curso);
    if (!u.tieneFila || !c)
        return std::nullopt;
    // The subquery for the grade count has no marks, so the condition's values come first and
    // these three follow in the order of the text below.
    c->valores << taller.codTall << taller.tipoTall << descTipo;
    // A workshop outside the condition or of another type gives no row; an allowed one with no
    // count set gives a row holding null. Both end as nullopt. A description shared by several
    // types stands for the lowest code.
    const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT (SELECT notas_eva FROM evaluaciones ORDER BY cod_eva LIMIT 1) FROM talleres t WHERE ") +
                    c->sql +
                    QStringLiteral(" AND t.cod_tall = ? AND t.tipo_tall = ? AND t.tipo_tall = (SELECT cod_tipo FROM "
                                   "tipo_talleres WHERE desc_tipo = ? ORDER BY cod_tipo LIMIT 1)") +
                    (retiene ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
            c->valores);
    if (rs.isEmpty() || rs.at(0, 0).isNull())
        return std::nullopt;
    return rs.at(0, 0).toInt();
}

// The cell as it will be stored and shown again: "6.5" or empty.
QString celdaGuardable(const QString& celda)
{
    // Passes through the stored form and back, so text the slot cannot hold compares as empty:
    // "6.5" becomes "65" and returns as "6.5", while "8.0" becomes two blanks and returns empty.
    return DecodificaNotaTaller(RanuraTaller(celda), 1).value(0);
}

// Statements bound with these values must test teaching code, grade, letter, workshop, type and
// year in this order; the save appends its RUTs after them.
platform::Params claveHoja(const HojaTaller& h)
{
    return {h.curso.codEns, h.curso.numGra, h.curso.letra, h.taller.codTall, h.taller.tipoTall, h.curso.agno};
}

const QString kFaltanCampos = QStringLiteral("Faltan campos por seleccionar.");

}  // namespace

// Without a row in `usuarios` the result has just the tag, with `tieneFila` false, which stops the
// sheet and the save even for the office tags.
UsuarioTaller LeeUsuarioTaller(const QString& usuarioActual, const QString& rolTag, const data::CursoTaller& curso,
                               platform::Connection& cn)
{
    UsuarioTaller u;
    u.rolTag = rolTag;
    const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT rut_usu, cargo_usu FROM usuarios WHERE aut_nombre_usuario = ? LIMIT 1"), {usuarioActual});
    if (rs.recordCount() == 0)
        return u;
    u.tieneFila = true;
    u.rutUsu = rs.at(0, 0).toString();
    u.cargoUsu = rs.at(0, 1).toString();
    // Asked for `#PJE#` users alone and for this one course, so the answer must not be carried
    // over to another course. No match gives an empty text, and a RUT counts from seven characters
    // on.
    if (rolTag == QStringLiteral("#PJE#") && !u.rutUsu.isEmpty())
        u.esProfesorJefe = cn.scalar(QStringLiteral("SELECT rut_prof FROM cursos WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? "
                                                    "AND rut_prof = ? AND agno = ? LIMIT 1"),
                                     {curso.codEns, curso.numGra, curso.letra, u.rutUsu, curso.agno})
                                   .toString()
                                   .size()
                           > 6;
    return u;
}

// An unknown type description and a user without rights both give an empty list, not an error.
// Workshops of the same name stay in a fixed order by their code.
std::vector<TallerItem> TalleresQuePuedeCalificar(const UsuarioTaller& u, const data::CursoTaller& curso,
                                                  const QString& descTipo, platform::Connection& cn)
{
    std::vector<TallerItem> r;
    const std::optional<int> tipo = TipoTallerPorDescripcion(descTipo, cn);
    std::optional<CondicionTalleres> c = talleresPermitidos(u, curso);
    if (!c || !tipo)
        return r;
    c->valores << *tipo;
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT t.cod_tall, t.tipo_tall, t.nom_tall FROM talleres t WHERE ") +
                                                    c->sql + QStringLiteral(" AND t.tipo_tall = ? ORDER BY t.nom_tall, t.cod_tall"),
                                            c->valores);
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toInt(), rs.at(i, 1).toInt(), rs.at(i, 2).toString()});
    return r;
}

std::optional<HojaTaller> ConstruyeHojaTaller(const UsuarioTaller& u, const data::CursoTaller& curso,
                                              const QString& descTipo, const TallerItem& taller,
                                              platform::Connection& cn, FallaHojaTaller& falla)
{
    // Set in advance so that the early return below already carries its reason; cleared once the
    // workshop is granted.
    falla = {true, kFaltanCampos};
    const std::optional<int> n = notasSiPuedeCalificar(u, curso, descTipo, taller, cn, false);
    // Zero is accepted and gives rows without grade cells; a negative count could not size the
    // cell lists made further down.
    if (!n || *n < 0)
        return std::nullopt;
    falla = {};

    HojaTaller h;
    h.curso = curso;
    h.taller = taller;
    h.n = *n;
    // Separate from the list the user gets: it narrows the students, so an office tag on a
    // `DOCENTE` account still goes through the assignment checks below.
    const bool docente = DerechosNotasTaller(u).cuentaDocente;
    QString sql = QStringLiteral(
            "SELECT a.ci_alu, CONCAT(a.ci_alu, ' - ', IFNULL(p.ape_pat_alu, ''), ' ', IFNULL(p.ape_mat_alu, ''), ' ', "
            "IFNULL(p.nom_alu, '')) FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu JOIN matriculas m "
            "ON m.anno_mat = a.agno AND m.ci_alu = a.ci_alu AND m.activo_alu = a.activo_alu WHERE a.agno = ? "
            "AND a.cod_ens = ? AND a.let_cur = ? AND a.num_gra = ? AND a.activo_alu = 'SI'");
    platform::Params p{curso.agno, curso.codEns, curso.letra, curso.numGra};
    const QString asignado = QStringLiteral(
            " AND EXISTS (SELECT 1 FROM tall_x_cur_prof x WHERE x.cod_ens = a.cod_ens AND x.num_gra = a.num_gra "
            "AND x.let_cur = a.let_cur AND x.agno = a.agno AND x.cod_tall = ? AND x.tipo_tall = ?%1)");
    // Type 1 takes the active students of the course, and a teaching account needs its own
    // assignment to the workshop. Otherwise the students are those enrolled in `alumnos_talleres`,
    // and for a teaching account an assignment of any teacher is enough. Each piece of text is
    // added together with its values, which keeps marks and values in step.
    if (taller.tipoTall == 1) {
        if (docente) {
            sql += asignado.arg(QStringLiteral(" AND x.rut_prof = ?"));
            p << taller.codTall << 1 << u.rutUsu;
        }
    } else {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM alumnos_talleres s WHERE s.ci_alu = a.ci_alu AND s.cod_ens = a.cod_ens "
                              "AND s.numgra = a.num_gra AND s.let_cur = a.let_cur AND s.agno = a.agno AND s.cod_tall = ? "
                              "AND s.tipo_tall = 2)");
        p << taller.codTall;
        if (docente) {
            sql += asignado.arg(QString());
            p << taller.codTall << 2;
        }
    }
    // The join may give a student several enrolment rows in the year. Grouping leaves one, placed
    // by his lowest book order; `porRut` and the save match by RUT and rely on one row per
    // student.
    sql += QStringLiteral(" GROUP BY a.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu ORDER BY MIN(m.orden_libro), "
                          "MIN(a.fec_ing_curso), MIN(m.num_mat), p.ape_pat_alu, p.ape_mat_alu, p.nom_alu");
    const platform::RecordSet alumnos = cn.query(sql, p);
    // Holds positions rather than pointers, because `filas` may move its rows in memory as it
    // grows.
    std::map<QString, size_t> porRut;
    for (qsizetype i = 0; i < alumnos.recordCount(); ++i) {
        FilaHojaTaller f;
        f.ciAlu = alumnos.at(i, 0).toString();
        f.texto = alumnos.at(i, 1).toString();
        // Both copies start with N empty cells, so a student without stored grades shows no
        // difference between them.
        for (int per = 0; per < 2; ++per)
            f.notas[per] = f.cargadas[per] = QStringList(h.n, QString());
        porRut.emplace(f.ciAlu, h.filas.size());
        h.filas.push_back(f);
    }

    const platform::RecordSet notas = cn.query(
            QStringLiteral("SELECT ci_alu, num_per, nota FROM notas_talleres WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? "
                           "AND cod_tall = ? AND tipo_tall = ? AND agno = ? AND num_per IN (1, 2)"),
            claveHoja(h));
    // Stored grades of students who are not on the sheet are skipped and stay as they are in the
    // table.
    for (qsizetype i = 0; i < notas.recordCount(); ++i)
        if (auto it = porRut.find(notas.at(i, 0).toString()); it != porRut.end()) {
            FilaHojaTaller& f = h.filas[it->second];
            // The query admits periods 1 and 2 alone, which keeps this index inside the
            // two-element arrays.
            const int per = notas.at(i, 1).toInt() - 1;
            f.notas[per] = f.cargadas[per] = DecodificaNotaTaller(notas.at(i, 2).toString(), h.n);
            f.guardada[per] = true;
        }
    const platform::RecordSet promedios = cn.query(
            QStringLiteral("SELECT ci_alu, p1, p2, nf FROM promedios_talleres WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? "
                           "AND cod_tall = ? AND tipo_tall = ? AND agno = ?"),
            claveHoja(h));
    for (qsizetype i = 0; i < promedios.recordCount(); ++i)
        if (auto it = porRut.find(promedios.at(i, 0).toString()); it != porRut.end()) {
            FilaHojaTaller& f = h.filas[it->second];
            // Averages are stored in tenths: 65 shows as "6.5", and null or 0 as empty.
            f.promedio[0] = TextoNotaTaller(promedios.at(i, 1).toInt());
            f.promedio[1] = TextoNotaTaller(promedios.at(i, 2).toInt());
            f.general = TextoNotaTaller(promedios.at(i, 3).toInt());
        }

    // The averages as built: a period without grades and a student without averages keep what was
    // stored; the general average rounds half up here.
    for (FilaHojaTaller& f : h.filas) {
        // Decoded cells are either empty or in the "6.5" form, so the exception for a missing
        // decimal cannot arise here.
        for (int per = 0; per < 2; ++per)
            if (const std::optional<int> pr = PromedioPeriodoTaller(f.notas[per]))
                f.promedio[per] = TextoNotaTaller(*pr);
        // 65 and 66 tenths give 66 here, while RecalculaHojaTaller and the save give 65, so the
        // two general averages are not interchangeable.
        if (const std::optional<int> g = PromedioGeneralAlConstruir(DecimasPromedioCeldaTaller(f.promedio[0]),
                                                                    DecimasPromedioCeldaTaller(f.promedio[1])))
            f.general = TextoNotaTaller(*g);
    }
    return h;
}

void RecalculaHojaTaller(HojaTaller& hoja)
{
    for (size_t i = 0; i < hoja.filas.size(); ++i) {
        FilaHojaTaller& f = hoja.filas[i];
        try {
            for (int per = 0; per < 2; ++per) {
                // Unlike the build, an edit that empties a period also clears its average instead
                // of keeping the stored one.
                const std::optional<int> pr = PromedioPeriodoTaller(f.notas[per]);
                f.promedio[per] = pr ? TextoNotaTaller(*pr) : QString();
            }
        } catch (const NotaTallerSinDecimales&) {
            // The exception arrives with -1 because the averaging sees cells and no row; the row
            // index is put in here. Rows before this one already have their new averages.
            throw NotaTallerSinDecimales(int(i));
        }
        const std::optional<int> g = PromedioGeneralTrasEditar(DecimasPromedioCeldaTaller(f.promedio[0]),
                                                               DecimasPromedioCeldaTaller(f.promedio[1]));
        f.general = g ? TextoNotaTaller(*g) : QString();
    }
}

std::optional<FallaHojaTaller> GuardaHojaTaller(const UsuarioTaller& u, const QString& descTipo, HojaTaller& hoja,
                                                platform::Connection& cn, QString* fueraDelCurso)
{
    if (!u.tieneFila)
        return FallaHojaTaller{true, kFaltanCampos};

    // Merged cells, and averages in tenths with 0 for none. Kept apart from `hoja` and matched to
    // its rows by position, so a refusal or a repeated attempt finds the sheet as the user left
    // it.
    struct Fusion {
        QStringList notas[2];
        int promedio[2] = {0, 0};
        int general = 0;
    };
    std::vector<Fusion> fusion;
    QStringList ruts;
    for (const FilaHojaTaller& f : hoja.filas)
        ruts << f.ciAlu;
    std::set<QString> fuera;
    QString aviso;

    const std::optional<FallaHojaTaller> falla = platform::retryTransaction(cn, [&]() -> std::optional<FallaHojaTaller> {
        // The block can run more than once, so whatever an earlier attempt gathered is dropped
        // first.
        fusion.assign(hoja.filas.size(), Fusion{});
        fuera.clear();
        aviso.clear();
        platform::Transaction tx(cn);
        const std::optional<int> n = notasSiPuedeCalificar(u, hoja.curso, descTipo, hoja.taller, cn, true);
        if (!n)
            return FallaHojaTaller{true, kFaltanCampos};
        // Cells match the stored text by position, two characters a grade, so a sheet with another
        // count would not line up with what has to be written.
        if (*n != hoja.n)
            return FallaHojaTaller{false, QStringLiteral("La cantidad de notas por período cambió desde que se abrió la hoja. "
                                                         "Limpie y vuelva a abrirla; no se guardó nada.")};
        if (hoja.filas.empty())
            return std::nullopt;
        // A RUT reported here stops the whole save, and the message names one student. Those who
        // merely left the course are set aside below while the rest is stored.
        if (const QStringList idos = data::RunsSinAlumno(ruts, cn); !idos.isEmpty())
            for (const FilaHojaTaller& f : hoja.filas)
                if (f.ciAlu == idos.front())
                    return FallaHojaTaller{false, data::MensajeRunCorregido(f.texto)};
        // A student moved to another course or withdrawn since the load gets nothing here: his
        // workshop grades went with him.
        const data::CursoAlumno curso{hoja.curso.codEns, hoja.curso.numGra, hoja.curso.letra};
        const std::vector<data::AlumnoFueraDelCurso> idos = data::AlumnosFueraDelCurso(ruts, curso, hoja.curso.agno, cn);
        // Follows the order of `idos`, because the message receives both lists.
        QStringList nombres;
        for (const data::AlumnoFueraDelCurso& i : idos) {
            fuera.insert(i.ciAlu);
            for (const FilaHojaTaller& f : hoja.filas)
                if (f.ciAlu == i.ciAlu) {
                    nombres << f.texto;
                    break;
                }
        }
        if (!idos.empty())
            aviso = data::MensajeFueraDelCurso(nombres, idos, curso,
                                               QStringLiteral("Las notas de los demás alumnos se grabaron."));
        QStringList quedan;
        for (const QString& r : ruts)
            if (!fuera.count(r))
                quedan << r;
        // With nobody remaining, the conditions below would read `IN ()`, which is not valid SQL.
        if (quedan.isEmpty()) {
            tx.commit();
            return std::nullopt;
        }
        // One mark per remaining student. `conRuts` places the RUTs after the six key values
        // because the IN list closes the condition.
        const QString enRuts = QStringList(quedan.size(), QStringLiteral("?")).join(u',');
        platform::Params conRuts = claveHoja(hoja);
        for (const QString& r : quedan)
            conRuts << r;
        // A missing key means there is no stored row, which differs from a row with blank grades:
        // the first makes the save create one. FOR UPDATE keeps others from changing the rows read
        // until the commit, so the comparison below still holds when writing.
        std::map<std::pair<QString, int>, QString> guardadas;
        const platform::RecordSet rn = cn.query(
                QStringLiteral("SELECT ci_alu, num_per, nota FROM notas_talleres WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? "
                               "AND cod_tall = ? AND tipo_tall = ? AND agno = ? AND ci_alu IN (%1) "
                               "ORDER BY ci_alu, num_per FOR UPDATE")
                        .arg(enRuts),
                conRuts);
        for (qsizetype i = 0; i < rn.recordCount(); ++i)
            guardadas[{rn.at(i, 0).toString(), rn.at(i, 1).toInt()}] = rn.at(i, 2).toString();
        std::map<QString, bool> conPromedio;
        const platform::RecordSet rp = cn.query(
                QStringLiteral("SELECT ci_alu FROM promedios_talleres WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? "
                               "AND cod_tall = ? AND tipo_tall = ? AND agno = ? AND ci_alu IN (%1) ORDER BY ci_alu FOR UPDATE")
                        .arg(enRuts),
                conRuts);
        for (qsizetype i = 0; i < rp.recordCount(); ++i)
            conPromedio[rp.at(i, 0).toString()] = true;

        // Every changed row goes out in one statement a table, after every cell was checked.
        std::vector<platform::Params> notas, promedios;
        for (size_t i = 0; i < hoja.filas.size(); ++i) {
            const FilaHojaTaller& f = hoja.filas[i];
            if (fuera.count(f.ciAlu))
                continue;
            Fusion& m = fusion[i];
            // A student without an averages row gets one even when none of his grades changed.
            bool escribeFila = !conPromedio.count(f.ciAlu);
            for (int per = 0; per < 2; ++per) {
                const auto g = guardadas.find({f.ciAlu, per + 1});
                const QStringList almacenadas =
                        DecodificaNotaTaller(g == guardadas.end() ? QString() : g->second, hoja.n);
                // A period without a stored row is written even if blank, so after a save both
                // periods of a remaining student have one.
                bool cambia = g == guardadas.end();
                for (int k = 0; k < hoja.n; ++k) {
                    // Suppose 6.0 was loaded and another workstation has since stored 6.5. A cell
                    // still at 6.0 was not edited here, so the stored 6.5 is kept; a cell changed
                    // to 5.0 is a conflict and stops the save.
                    const QString actual = celdaGuardable(f.notas[per].value(k));
                    const QString cargada = f.cargadas[per].value(k);
                    if (actual == cargada) {
                        m.notas[per] << almacenadas[k];
                        continue;
                    }
                    // The test is against the loaded value, so it refuses even when both
                    // workstations typed the same grade. No grade has been written at this point,
                    // since the writes wait until the loop is over.
                    if (almacenadas[k] != cargada)
                        return FallaHojaTaller{false, QStringLiteral("La nota %1 del período %2 de %3 fue cambiada en otro "
                                                                     "puesto mientras tanto. Limpie y vuelva a abrir la hoja "
                                                                     "para verla; no se guardó nada.")
                                                              .arg(k + 1)
                                                              .arg(per + 1)
                                                              .arg(f.texto)};
                    m.notas[per] << actual;
                    cambia = true;
                }
                if (cambia) {
                    // A period is stored as one text, so the cells kept from the stored row travel
                    // with the changed ones.
                    notas.push_back(data::ValoresNotaTaller(hoja.curso, hoja.taller.codTall, hoja.taller.tipoTall, f.ciAlu,
                                                         per + 1, CodificaNotaTaller(m.notas[per])));
                    escribeFila = true;
                }
                // Averaged from the merged cells and not from those on screen, which may lack a
                // grade entered elsewhere.
                m.promedio[per] = PromedioPeriodoTaller(m.notas[per]).value_or(0);
            }
            m.general = PromedioGeneralTrasEditar(m.promedio[0], m.promedio[1]).value_or(0);
            if (escribeFila)
                promedios.push_back(data::ValoresPromedioTaller(hoja.curso, hoja.taller.codTall, hoja.taller.tipoTall, f.ciAlu,
                                                             m.promedio[0], m.promedio[1], m.general));
        }
        // Grades and averages share one commit, so neither is stored without the other.
        data::GuardaNotasTaller(notas, cn);
        data::GuardaPromediosTaller(promedios, cn);
        tx.commit();
        return std::nullopt;
    });
    if (falla)
        return falla;
    if (fueraDelCurso)
        *fueraDelCurso = aviso;
    // `fusion` follows the positions of `filas`, so this copy has to come before the rows of those
    // who left are erased.
    for (size_t i = 0; i < hoja.filas.size(); ++i) {
        FilaHojaTaller& f = hoja.filas[i];
        const Fusion& m = fusion[i];
        for (int per = 0; per < 2; ++per) {
            // What was stored becomes the new loaded copy; otherwise the next save would take the
            // user's own changes for another workstation's and refuse them.
            f.notas[per] = f.cargadas[per] = m.notas[per];
            f.guardada[per] = true;
            f.promedio[per] = TextoNotaTaller(m.promedio[per]);
        }
        f.general = TextoNotaTaller(m.general);
    }
    // The sheet no longer shows who left: his year is in his course now.
    std::erase_if(hoja.filas, [&](const FilaHojaTaller& f) { return fuera.count(f.ciAlu) > 0; });
    return std::nullopt;
}

}  // namespace kalmeo::academic
