/*
 * Loads a course's evaluation sheets of one period as a grid of students by items, and saves,
 * closes and reopens them. CargaHoja keeps both what was stored and what is shown, and GrabaHoja
 * compares these two with a locked re-read, so that it writes the user's changes and reports as
 * conflicts those another user got ahead of. The students, cells, texts read and remarks share one
 * row index, and the cells, texts and codes read share the order of the items. The grid holds the
 * names of the scale, the tables hold its codes. Neither the load nor the save asks RechazoHoja,
 * so the caller asks it first.
 */
#include "academic/sheets/hoja_evaluacion.h"

#include "academic/grades/seleccion_notas.h"
#include "common/ajustes_protegidos.h"
#include "common/anchos.h"
#include "data/alumnos_vigentes.h"
#include "platform/retry.h"

#include <QDate>

#include <map>
#include <set>
#include <tuple>

namespace kalmeo::academic {

using platform::Icon;
using platform::MessageRequest;
using platform::Params;

namespace {

QString tablaHoja(const PerfilHoja& p, const char* resto)
{
    return data::PrefijoTablas(p.familia) + QLatin1String(resto);
}

QString tablaHoja(data::Familia f, const char* resto)
{
    return data::PrefijoTablas(f) + QLatin1String(resto);
}

// The placeholders follow the order of `valoresCurso`; changing one without the other would
// compare the values with the wrong columns.
const QString kCursoPeriodo =
    QStringLiteral("agno = ? AND cod_ens = ? AND num_gra = ? AND let_cur = ? AND periodo = ?");

Params valoresCurso(const data::CursoPeriodo& c)
{
    return {c.agno, c.codEns, c.numGra, c.letra, c.periodo};
}

// Empty text and a blank both mean "not yet valued".
QString codigoLimpio(const QString& c)
{
    return c.trimmed().isEmpty() ? QString() : c;
}

// These two tags are exempt from the own-course rule in RechazoHoja, but not from its refusal
// list.
bool esGestion(const QString& cargoTag)
{
    return cargoTag == QLatin1String("#UTP#") || cargoTag == QLatin1String("#ADM#");
}

// Tells whether the lists are limited to the courses the user teaches. Under DocenteSinPrebasica a
// teacher with the `prebasica` mark sees every course; under the other setting each teacher is
// limited, and the #PRO# tag limits the teaching types only.
bool soloPropios(const PerfilHoja& p, const UsuarioHoja& u, const QString& cargoTag, bool paraEnsenanzas)
{
    const bool docente = u.cargo == QLatin1String("DOCENTE");
    if (p.listas == ListasPropias::DocenteSinPrebasica)
        return docente && !u.prebasica;
    return docente || (paraEnsenanzas && cargoTag == QLatin1String("#PRO#"));
}

QString filtroEnsenanzas(const PerfilHoja& p, const QString& columna)
{
    return p.soloBasicaMedia ? columna + QStringLiteral(" IN ('110', '310')")
                             : columna + QStringLiteral(" NOT IN ('110', '310')");
}

MessageRequest informacion(const QString& texto)
{
    MessageRequest m;
    m.text = texto;
    m.icon = Icon::Information;
    return m;
}

}  // namespace

// Keeps the address of the profile, not a copy, so the profile must outlive the sheet. The course
// is copied.
HojaEvaluacion::HojaEvaluacion(const PerfilHoja& perfil, const data::CursoPeriodo& curso)
    : perfil_(&perfil), curso_(curso)
{
}

// Groups neighbouring items of the same type into column ranges with both ends included. Items of
// types X, X, Y give X from 0 to 1 and Y from 2 to 2. It relies on the load's order by type: a
// type split in two runs would come out twice.
std::vector<HojaEvaluacion::TipoColumnas> HojaEvaluacion::tipos() const
{
    std::vector<TipoColumnas> t;
    for (int k = 0; k < static_cast<int>(items_.size()); ++k) {
        if (t.empty() || t.back().tItem != items_[static_cast<size_t>(k)].tItem)
            t.push_back({items_[static_cast<size_t>(k)].tItem, k, k});
        else
            t.back().ultimo = k;
    }
    return t;
}

// A row or item out of range throws, and so does a negative one, which becomes a huge index when
// cast. The reference is to the live cell, so a later `setCelda` changes what it shows.
const QString& HojaEvaluacion::celda(int fila, int item) const
{
    return celdas_.at(static_cast<size_t>(fila)).at(static_cast<size_t>(item));
}

void HojaEvaluacion::setCelda(int fila, int item, const QString& texto)
{
    celdas_.at(static_cast<size_t>(fila)).at(static_cast<size_t>(item)) = texto;
}

const QString& HojaEvaluacion::observacion(int fila) const
{
    return observaciones_.at(static_cast<size_t>(fila));
}

void HojaEvaluacion::setObservacion(int fila, const QString& texto)
{
    observaciones_.at(static_cast<size_t>(fila)) = texto;
}

// Compares with the text as read, before any default was filled in, so a cell the load filled with
// the default counts as changed.
bool HojaEvaluacion::celdaCambiada(int fila, int item) const
{
    return celda(fila, item) != textosLeidos_.at(static_cast<size_t>(fila)).at(static_cast<size_t>(item));
}

bool HojaEvaluacion::observacionCambiada(int fila) const
{
    return observacion(fila) != alumnos_.at(static_cast<size_t>(fila)).obsLeida;
}

// A student without a stored sheet counts as a change even when nothing was typed, because a save
// would create his sheet.
bool HojaEvaluacion::hayCambios() const
{
    for (int f = 0; f < filas(); ++f) {
        if (observacionCambiada(f) || alumnos_[static_cast<size_t>(f)].folio == 0)
            return true;
        for (int k = 0; k < static_cast<int>(items_.size()); ++k)
            if (celdaCambiada(f, k))
                return true;
    }
    return false;
}

// If two scale values share a name, the last one's code wins. A name the scale lacks gives an
// empty code, which counts as not valued.
QString HojaEvaluacion::codigoDeNombre(const QString& nombre) const
{
    QString codigo;
    for (const ValorEscala& v : escala_)
        if (v.descripcion == nombre)
            codigo = v.criterio;
    return nombre.isEmpty() ? QString() : codigo;
}

// A code that is no longer in the scale shows as an empty cell, just as one not yet valued; the
// code itself stays in `codigosLeidos`.
QString HojaEvaluacion::nombreDeCodigo(const QString& codigo) const
{
    if (codigoLimpio(codigo).isEmpty())
        return {};
    for (const ValorEscala& v : escala_)
        if (v.criterio == codigo)
            return v.descripcion;
    return {};
}

// Works on what is shown, saved or not, so a default filled in by the load counts as a value.
bool HojaEvaluacion::completa() const
{
    // An empty roll is complete only for profiles that do not demand a remark to close.
    if (alumnos_.empty())
        return !perfil_->cierreExigeObservacion;
    for (int f = 0; f < filas(); ++f) {
        for (int k = 0; k < static_cast<int>(items_.size()); ++k)
            if (celda(f, k).isEmpty())
                return false;
        if (perfil_->cierreExigeObservacion && observacion(f).isEmpty())
            return false;
    }
    return true;
}

QStringList AnnosHoja(const QDate& hoy)
{
    // A clock set before 2005 still gives 2005 and 2006; a date in 2024 gives 2005 to 2025.
    const int y = std::max(2005, hoy.year());
    QStringList annos;
    for (int a = 2005; a <= y + 1; ++a)
        annos << QString::number(a);
    return annos;
}

UsuarioHoja LeeUsuarioHoja(const QString& login, platform::Connection& cn)
{
    UsuarioHoja u;
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT rut_usu, cargo_usu, prebasica, utp_personalidad FROM usuarios "
                                "WHERE aut_nombre_usuario = ? LIMIT 1"),
                 {login});
    // An unknown login gives a user with empty texts, which takes him for no teacher in
    // `soloPropios`.
    if (rs.isEmpty())
        return u;
    u.rut = rs.field(0).toString();
    u.cargo = rs.field(1).toString();
    u.prebasica = rs.field(2).toString().trimmed() == QLatin1String("1");
    // The flags count as set only when the column holds 1 after trimming; null or anything else
    // leaves them off.
    u.reabre = rs.field(3).toString().trimmed() == QLatin1String("1");
    return u;
}

std::vector<common::ItemCodigo> EnsenanzasHoja(const PerfilHoja& p, const UsuarioHoja& u, const QString& cargoTag,
                                               int anno, platform::Connection& cn)
{
    QString sql;
    Params valores;
    // A limited user's teaching types come from the courses he teaches, another's from the year's
    // enrolments, so a type without enrolled students is not offered to the latter.
    if (soloPropios(p, u, cargoTag, true)) {
        sql = QStringLiteral("SELECT DISTINCT e.des_ens, e.cod_ens, e.ord_ens FROM cursos c JOIN codigos_ensenanza e "
                             "ON e.cod_ens = c.cod_ens WHERE c.agno = ? AND c.rut_prof = ?");
        valores = {anno, u.rut};
        // On the teacher's branch only the 110 and 310 profiles filter the types; the others list
        // every type he teaches. The enrolments branch applies the filter in both cases.
        if (p.soloBasicaMedia)
            sql += QStringLiteral(" AND ") + filtroEnsenanzas(p, QStringLiteral("c.cod_ens"));
    } else {
        sql = QStringLiteral("SELECT DISTINCT e.des_ens, e.cod_ens, e.ord_ens FROM matriculas m JOIN codigos_ensenanza e "
                             "ON e.cod_ens = m.cod_ens WHERE m.anno_mat = ? AND ") +
              filtroEnsenanzas(p, QStringLiteral("m.cod_ens"));
        valores = {anno};
    }
    // `ord_ens` is in the select lists, though it is not returned, because a DISTINCT query may
    // sort only by columns it selects.
    const platform::RecordSet rs = cn.query(sql + QStringLiteral(" ORDER BY e.ord_ens, e.cod_ens"), valores);
    std::vector<common::ItemCodigo> items;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        items.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return items;
}

QStringList NivelesHoja(const PerfilHoja& p, const UsuarioHoja& u, int anno, const QString& codEns,
                        platform::Connection& cn)
{
    const platform::RecordSet rs =
        soloPropios(p, u, QString(), false)
            ? cn.query(QStringLiteral("SELECT DISTINCT num_gra FROM cursos WHERE agno = ? AND cod_ens = ? AND rut_prof = ? "
                                      "ORDER BY num_gra"),
                       {anno, codEns, u.rut})
            : cn.query(QStringLiteral("SELECT DISTINCT num_gra FROM matriculas WHERE anno_mat = ? AND cod_ens = ? "
                                      "ORDER BY num_gra"),
                       {anno, codEns});
    QStringList n;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        n << rs.at(i, 0).toString();
    return n;
}

QStringList LetrasHoja(const PerfilHoja& p, const UsuarioHoja& u, int anno, const QString& codEns, int numGra,
                       platform::Connection& cn)
{
    // The unlimited branch reads the letters from the course rolls, where a student may have no
    // letter yet; those nulls are left out.
    const platform::RecordSet rs =
        soloPropios(p, u, QString(), false)
            ? cn.query(QStringLiteral("SELECT DISTINCT let_cur FROM cursos WHERE agno = ? AND cod_ens = ? AND num_gra = ? "
                                      "AND rut_prof = ? ORDER BY let_cur"),
                       {anno, codEns, numGra, u.rut})
            : cn.query(QStringLiteral("SELECT DISTINCT let_cur FROM alu_x_cur WHERE agno = ? AND cod_ens = ? "
                                      "AND num_gra = ? AND let_cur IS NOT NULL ORDER BY let_cur"),
                       {anno, codEns, numGra});
    QStringList l;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        l << rs.at(i, 0).toString();
    return l;
}

// Returns the message to show, or nothing when the operation is admitted. The checks run from the
// widest to the narrowest: the refusal list for everyone, then the exemptions, then whether the
// user teaches a course that year, then whether it is this one.
std::optional<MessageRequest> RechazoHoja(const PerfilHoja& p, OperacionHoja op, const QString& login,
                                          const QString& cargoTag, const data::CursoPeriodo* curso,
                                          platform::Connection& cn)
{
    const MessageRequest sinCambios = informacion(QStringLiteral("Ud. no tiene privilegios para realizar cambios en este modulo"));
    // The installation's list, a cfg row every workstation reads alike; without it nobody is admitted.
    // A lookup that fails throws: it is neither "not on the list" nor "no privileges", and the
    // caller tells the failure (a lost server as such) and does nothing.
    const platform::RecordSet lista =
        cn.query(QStringLiteral("SELECT valor FROM cfg WHERE param = 'RutsSinAccesoEvaluacion' LIMIT 1"));
    if (lista.isEmpty() || lista.field(0).isNull())
        return sinCambios;
    // The identity comes from the login and serves twice, against the list and as the teacher of
    // the courses below.
    const QString rut = RutUsuario(login, cn);
    if (common::rutRechazado(rut, lista.field(0).toString()))
        return sinCambios;
    // Opening needs only the refusal list. A null course also ends here, so a caller who passes
    // none for a load or a save skips the own-course rule.
    if (op == OperacionHoja::Abrir || esGestion(cargoTag) || !curso)
        return std::nullopt;
    // In key order, so that "the first course" of the earlier generations is always the same one.
    const platform::RecordSet propios =
        cn.query(QStringLiteral("SELECT cod_ens, num_gra, let_cur FROM cursos WHERE agno = ? AND rut_prof = ? "
                                "ORDER BY agno, cod_ens, num_gra, let_cur"),
                 {curso->agno, rut});
    const bool grabar = op == OperacionHoja::Grabar;
    if (propios.isEmpty())
        return informacion(grabar ? p.sinCursosAlGrabar : QStringLiteral("Ud. no tiene privilegios para revisar este modulo"));
    const PruebaCurso prueba = grabar ? p.cursoAlGrabar : p.cursoAlCargar;
    // Under Primero only the first course in key order counts: a teacher of grades 1 and 2 of one
    // teaching type is refused for grade 2. The other setting accepts any of his courses.
    const qsizetype mirados = prueba == PruebaCurso::Primero ? 1 : propios.recordCount();
    for (qsizetype i = 0; i < mirados; ++i)
        if (propios.at(i, 0).toString() == curso->codEns && propios.at(i, 1).toInt() == curso->numGra &&
            propios.at(i, 2).toString() == curso->letra)
            return std::nullopt;
    return informacion(grabar ? p.otroCursoAlGrabar : QStringLiteral("Ud. no tiene privilegios para revisar este curso"));
}

namespace {

// The level's criteria are ordered by `orden`, which a campus database keeps in one of the two
// criteria tables (the earlier generations' databases differ); the level table's wins.
QString columnaOrden(const PerfilHoja& p, platform::Connection& cn)
{
    if (p.familia == data::Familia::Desarrollo)
        return QStringLiteral("c.orden");
    if (p.familia == data::Familia::Preescolar)
        return QStringLiteral("n.orden");
    // MySQL refuses a query that names a column the table lacks, so the schema is asked first.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT table_name FROM information_schema.columns WHERE table_schema = DATABASE() "
                                "AND column_name = 'orden' AND table_name IN (?, ?)"),
                 {tablaHoja(p, "crit_eval"), tablaHoja(p, "crit_eval_nivel")});
    // With `orden` in neither table the criteria go by their code.
    QString columna = QStringLiteral("c.criterio");
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // Returning at once makes the level table win whatever order the rows come in; a match on
        // the other table is only kept until the loop ends.
        if (rs.at(i, 0).toString().compare(tablaHoja(p, "crit_eval_nivel"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("n.orden");
        columna = QStringLiteral("c.orden");
    }
    return columna;
}

using ClaveValor = std::tuple<int, QString, int>;

// The stored state of a course in one period. GrabaHoja also edits it along with the writes it
// gathers, so after the commit it stands for what the tables hold without another read.
struct Guardado {
    std::map<QString, std::tuple<int, QString, QString>> hojas;  // student: folio, state, remark
    std::map<ClaveValor, QString> valores;
};

// The values of all the course's sheets in one query, keyed by folio, item type and item number. A
// missing key means that no row exists, which is not the same as a row with an empty value: the
// save inserts the first and updates the second.
std::map<ClaveValor, QString> leeValores(const PerfilHoja& p, const data::CursoPeriodo& c, bool bloquea,
                                        platform::Connection& cn)
{
    std::map<ClaveValor, QString> valores;
    const platform::RecordSet det = cn.query(
        QStringLiteral("SELECT d.folio_persoc, d.t_item, d.n_item, d.valor FROM ") + tablaHoja(p, "item_deta") +
            QStringLiteral(" d JOIN ") + tablaHoja(p, "cab") +
            QStringLiteral(" c ON c.folio_persoc = d.folio_persoc WHERE c.agno = ? AND c.cod_ens = ? AND c.num_gra = ? "
                           "AND c.let_cur = ? AND c.periodo = ? ORDER BY d.folio_persoc, d.t_item, d.n_item") +
            (bloquea ? QStringLiteral(" FOR UPDATE") : QString()),
        valoresCurso(c));
    for (qsizetype i = 0; i < det.recordCount(); ++i)
        valores[{det.at(i, 0).toInt(), det.at(i, 1).toString(), det.at(i, 2).toInt()}] = det.at(i, 3).toString();
    return valores;
}

// With `bloquea` the rows stay locked until the caller's transaction ends, so it must run inside
// one. The headers are locked before the values, and both in folio order, which gives two saves of
// the same course the same locking order.
Guardado leeGuardado(const PerfilHoja& p, const data::CursoPeriodo& c, bool bloquea, platform::Connection& cn)
{
    Guardado g;
    const platform::RecordSet cab = cn.query(
        QStringLiteral("SELECT folio_persoc, ci_alu, estado, observaciones FROM ") + tablaHoja(p, "cab") +
            QStringLiteral(" WHERE ") + kCursoPeriodo + QStringLiteral(" ORDER BY folio_persoc") +
            (bloquea ? QStringLiteral(" FOR UPDATE") : QString()),
        valoresCurso(c));
    for (qsizetype i = 0; i < cab.recordCount(); ++i)
        g.hojas[cab.at(i, 1).toString()] = {cab.at(i, 0).toInt(), cab.at(i, 2).toString(), cab.at(i, 3).toString()};
    g.valores = leeValores(p, c, bloquea, cn);
    return g;
}

// What the sheet counts as read for one student, from what is stored.
void tomaGuardado(HojaEvaluacion& h, int fila, const Guardado& g)
{
    AlumnoHoja& a = h.alumnos_[static_cast<size_t>(fila)];
    // Resets every code first, so no code of an earlier read survives for an item that has lost
    // its row.
    a.codigosLeidos.assign(h.items_.size(), std::nullopt);
    const auto it = g.hojas.find(a.ciAlu);
    // Folio 0 marks the student as having no sheet, which is what `hayCambios` looks for.
    if (it == g.hojas.end()) {
        a.folio = 0;
        a.estado.clear();
        a.obsLeida.clear();
        return;
    }
    a.folio = std::get<0>(it->second);
    a.estado = std::get<1>(it->second);
    a.obsLeida = std::get<2>(it->second);
    for (size_t k = 0; k < h.items_.size(); ++k) {
        const auto v = g.valores.find({a.folio, h.items_[k].tItem, h.items_[k].nItem});
        if (v != g.valores.end())
            a.codigosLeidos[k] = v->second;
    }
}

}  // namespace

// Reads without locks, so what it shows may be out of date by the time of the save; the texts and
// codes it keeps as read are what lets GrabaHoja notice.
HojaEvaluacion CargaHoja(const PerfilHoja& p, const data::CursoPeriodo& c, const QString& campus,
                         platform::Connection& cn)
{
    HojaEvaluacion h(p, c);
    // The roll with each student's sheet of the period (one at most, by the sheets' unique key).
    const platform::RecordSet alumnos = cn.query(
        QStringLiteral("SELECT a.ci_alu, CONCAT(IFNULL(p.ape_pat_alu, ''), ' ', IFNULL(p.ape_mat_alu, ''), ' ', "
                       "IFNULL(p.nom_alu, '')) AS nombre, h.folio_persoc, h.estado, h.observaciones "
                       "FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu LEFT JOIN ") +
            tablaHoja(p, "cab") +
            QStringLiteral(" h ON h.agno = ? AND h.cod_ens = ? AND h.num_gra = ? AND h.let_cur = ? "
                           "AND h.ci_alu = a.ci_alu AND h.periodo = ? "
                           "WHERE a.agno = ? AND a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.activo_alu = 'SI' "
                           "ORDER BY nombre, a.ci_alu"),
        {c.agno, c.codEns, c.numGra, c.letra, c.periodo, c.agno, c.codEns, c.numGra, c.letra});
    // The sheet's lists in one statement: the format's items (part 0), and the criteria (part 1),
    // which are both the scale and, those of the level, the editor's list; each list numbered in
    // its own order by the server. Texts meet in a column in one character set, whatever their
    // tables were made with.
    const QString mismaEnsenanza =
        data::EsPreescolar(p.familia) ? QStringLiteral(" AND i.cod_ens = f.cod_ens") : QString();
    const QString ordenEscala = p.familia == data::Familia::Desarrollo ? QStringLiteral("c.orden, c.criterio")
                                                                       : QStringLiteral("c.criterio");
    // The last column numbers the criteria of the level apart from the rest: the partition
    // separates those with a level row from those without, so each group starts at 1. With
    // criteria A, B and C and only A and C in the level, these get 1 and 2 in the editor's order.
    const platform::RecordSet listas = cn.query(
        QStringLiteral("SELECT 0 AS parte, ROW_NUMBER() OVER (ORDER BY f.t_item, f.n_item) AS orden, "
                       "CONVERT(f.t_item USING utf8mb4), f.n_item, CONVERT(i.descripcion USING utf8mb4), 0, 0 FROM ") +
            tablaHoja(p, "formato_inf_agno") + QStringLiteral(" f JOIN ") + tablaHoja(p, "item_des") +
            QStringLiteral(" i ON i.t_item = f.t_item AND i.n_item = f.n_item") + mismaEnsenanza +
            QStringLiteral(" WHERE f.cod_ens = ? AND f.num_gra = ? AND f.agno = ? UNION ALL "
                           "SELECT 1, ROW_NUMBER() OVER (ORDER BY ") +
            ordenEscala +
            QStringLiteral("), CONVERT(c.criterio USING utf8mb4), NULL, CONVERT(c.descripcion USING utf8mb4), "
                           "n.criterio IS NOT NULL, ROW_NUMBER() OVER (PARTITION BY n.criterio IS NULL ORDER BY ") +
            columnaOrden(p, cn) + QStringLiteral(", c.criterio) FROM ") + tablaHoja(p, "crit_eval") +
            QStringLiteral(" c LEFT JOIN ") + tablaHoja(p, "crit_eval_nivel") +
            QStringLiteral(" n ON n.criterio = c.criterio AND n.cod_ens = ? AND n.num_gra = ? ORDER BY parte, orden"),
        {c.codEns, c.numGra, c.agno, c.codEns, c.numGra});
    // The rows arrive in the order of the scale, which may differ from the editor's, so the
    // level's criteria are put in a map by their own number and come out sorted.
    std::map<qint64, QString> lista;
    for (qsizetype i = 0; i < listas.recordCount(); ++i) {
        if (listas.at(i, 0).toInt() == 0) {
            h.items_.push_back({listas.at(i, 2).toString(), listas.at(i, 3).toInt(), listas.at(i, 4).toString()});
            continue;
        }
        h.escala_.push_back({listas.at(i, 2).toString(), listas.at(i, 4).toString()});
        if (listas.at(i, 5).toInt() != 0)
            lista[listas.at(i, 6).toLongLong()] = listas.at(i, 4).toString();
    }
    for (const auto& [orden, descripcion] : lista)
        h.listaEditor_ << descripcion;
    // The empty last entry lets the user clear a cell.
    h.listaEditor_ << QString();

    Guardado g;
    for (qsizetype i = 0; i < alumnos.recordCount(); ++i)
        if (!alumnos.at(i, 2).isNull())
            g.hojas[alumnos.at(i, 0).toString()] = {alumnos.at(i, 2).toInt(), alumnos.at(i, 3).toString(),
                                                    alumnos.at(i, 4).toString()};
    g.valores = leeValores(p, c, false, cn);
    // The campus's default for empty cells, spelt as the scale spells it; none when the scale has
    // no such value.
    QString defecto;
    const QString pedido = DefectoAlCargar(p, campus, c.codEns);
    // The comparison ignores case and keeps the scale's spelling, because `codigoDeNombre` later
    // matches the name exactly.
    if (!pedido.isEmpty())
        for (const ValorEscala& v : h.escala_)
            if (v.descripcion.compare(pedido, Qt::CaseInsensitive) == 0)
                defecto = v.descripcion;
    for (qsizetype i = 0; i < alumnos.recordCount(); ++i) {
        AlumnoHoja a;
        a.ciAlu = alumnos.at(i, 0).toString();
        a.nombre = alumnos.at(i, 1).toString();
        h.alumnos_.push_back(a);
        const int fila = static_cast<int>(h.alumnos_.size()) - 1;
        tomaGuardado(h, fila, g);
        std::vector<QString> textos;
        for (const std::optional<QString>& codigo : h.alumnos_.back().codigosLeidos)
            textos.push_back(codigo ? h.nombreDeCodigo(*codigo) : QString());
        // The texts are kept as read before the default goes in, and the cells are taken after it.
        // A cell filled by default thus differs from its text read and the next save writes it; in
        // the opposite order it would look unchanged.
        h.textosLeidos_.push_back(textos);
        for (QString& t : textos)
            if (t.isEmpty())
                t = defecto;
        h.celdas_.push_back(textos);
        h.observaciones_.push_back(h.alumnos_.back().obsLeida);
    }
    return h;
}

namespace {

// What one run of the save found, kept apart from the sheet so that a run that fails and is
// repeated leaves no trace in it.
struct IntentoHoja {
    ResultadoHoja r;
    Guardado despues;
    std::vector<std::pair<int, int>> celdasEnConflicto;  // row, item
    std::vector<int> obsEnConflicto;
};

}  // namespace

// Saves the sheet in one transaction that may run several times. Each run takes the stored state
// under lock, sorts every difference into insert, update or conflict, writes them in sets and
// keeps the resulting state. Only after a run succeeds is the sheet on screen brought up to date.
// Conflicts do not stop the save: the other values are written and the ones in conflict are
// returned to be told.
ResultadoHoja GrabaHoja(HojaEvaluacion& h, bool conDefecto, const std::function<void(int)>& paso,
                        platform::Connection& cn)
{
    const PerfilHoja& p = h.perfil();
    const data::CursoPeriodo& c = h.curso();
    const data::Familia f = p.familia;

    // A remark the column cannot hold is refused before anything is written, naming the student.
    for (int fila = 0; fila < h.filas(); ++fila)
        if (const auto largo = common::BuscaTextoLargo(
                tablaHoja(f, "cab"),
                {{QStringLiteral("observaciones"), h.observacion(fila),
                  QStringLiteral("Observación de ") + h.alumnos_[static_cast<size_t>(fila)].nombre,
                  QStringLiteral("txt_observacion")}},
                cn)) {
            ResultadoHoja r;
            r.rechazo = largo->mensaje;
            return r;
        }

    // Reads the sheet but never changes it, so each run starts from the same screen state and
    // gathers its own lists.
    const auto intento = [&]() {
        IntentoHoja t;
        platform::Transaction tx(cn);
        QStringList ruts;
        for (const AlumnoHoja& a : h.alumnos_)
            ruts << a.ciAlu;
        // Checked before any write: if one student is no longer found under his number, the whole
        // save stops and only the first such student is named.
        if (const QStringList idos = data::RunsSinAlumno(ruts, cn); !idos.isEmpty()) {
            for (const AlumnoHoja& a : h.alumnos_)
                if (a.ciAlu == idos.front()) {
                    t.r.runCorregido = data::MensajeRunCorregido(a.nombre);
                    break;
                }
            return t;
        }
        // A student moved to another course or withdrawn since the load gets no sheet here: his
        // sheets went with him.
        std::set<QString> fuera;
        {
            // These students do not stop the save. They go into `fuera`, and the row loop skips
            // them while the rest are written.
            const data::CursoAlumno curso{c.codEns, c.numGra, c.letra};
            const std::vector<data::AlumnoFueraDelCurso> idos = data::AlumnosFueraDelCurso(ruts, curso, c.agno, cn);
            QStringList nombres;
            for (const data::AlumnoFueraDelCurso& f : idos) {
                fuera.insert(f.ciAlu);
                for (const AlumnoHoja& a : h.alumnos_)
                    if (a.ciAlu == f.ciAlu) {
                        nombres << a.nombre;
                        break;
                    }
            }
            if (!idos.empty())
                t.r.fueraDelCurso = data::MensajeFueraDelCurso(
                    nombres, idos, curso, QStringLiteral("Las hojas de los demás alumnos se grabaron."));
        }
        // The course's teacher now, not the one at the load: new sheets get him in the header and
        // existing ones are changed to him.
        const QString rutProf =
            cn.scalar(QStringLiteral("SELECT rut_prof FROM cursos WHERE agno = ? AND cod_ens = ? AND num_gra = ? "
                                     "AND let_cur = ?"),
                      {c.agno, c.codEns, c.numGra, c.letra})
                .toString();
        // From here to the commit the sheets found are locked, so the comparisons below stay true
        // until the writes are made.
        Guardado g = leeGuardado(p, c, true, cn);
        int siguiente = 0;
        const auto nuevoFolio = [&]() {
            // Asked once and only if some student needs a sheet, then counted up in memory. Both
            // tables are looked at so that a new folio never meets values left under a higher
            // number: with 120 as the highest header and 125 as the highest value row, the new
            // sheets get 126, 127 and so on.
            if (siguiente == 0)
                siguiente = cn.scalar(QStringLiteral("SELECT GREATEST(IFNULL((SELECT MAX(folio_persoc) FROM ") +
                                      tablaHoja(f, "cab") +
                                      QStringLiteral("), 0), IFNULL((SELECT MAX(folio_persoc) FROM ") +
                                      tablaHoja(f, "item_deta") + QStringLiteral("), 0)) + 1"))
                                .toInt();
            return siguiente++;
        };
        std::vector<data::CabeceraHoja> nuevas;
        std::vector<data::ValorHoja> insertar, actualizar;
        QList<int> existentes;
        std::vector<std::pair<int, QString>> observaciones;
        for (int fila = 0; fila < h.filas(); ++fila) {
            // Counts from 1, and starts over if the transaction is repeated.
            if (paso)
                paso(fila + 1);
            const AlumnoHoja& a = h.alumnos_[static_cast<size_t>(fila)];
            if (fuera.count(a.ciAlu))
                continue;
            auto hoja = g.hojas.find(a.ciAlu);
            int folio = 0;
            if (hoja == g.hojas.end()) {
                // A new sheet takes the remark in its header, so it never goes through the remark
                // updates. It is noted in `g` as open, which is how the screen will read it after
                // the commit.
                folio = nuevoFolio();
                nuevas.push_back({folio, c.periodo, a.ciAlu, rutProf, c.codEns, c.numGra, c.letra, c.agno,
                                  h.observacion(fila)});
                g.hojas[a.ciAlu] = {folio, QStringLiteral("A"), h.observacion(fila)};
            } else {
                folio = std::get<0>(hoja->second);
                existentes << folio;
                if (h.observacionCambiada(fila)) {
                    QString& ahora = std::get<2>(hoja->second);
                    // Three texts are compared: read, stored now and shown. Another user's text
                    // that differs from both the read and the shown one is a conflict; if he wrote
                    // the same text there is nothing to write.
                    if (ahora != a.obsLeida && ahora != h.observacion(fila)) {
                        t.r.conflictos << a.nombre + QStringLiteral(": observación");
                        t.obsEnConflicto.push_back(fila);
                    } else if (ahora != h.observacion(fila)) {
                        observaciones.emplace_back(folio, h.observacion(fila));
                        ahora = h.observacion(fila);
                    }
                }
            }
            for (size_t k = 0; k < h.items_.size(); ++k) {
                const ItemHoja& item = h.items_[k];
                const QString codigo = h.codigoDeNombre(h.celda(fila, static_cast<int>(k)));
                const ClaveValor clave{folio, item.tItem, item.nItem};
                const auto ahora = g.valores.find(clave);
                // An item without a row gets one even when its cell is empty, so after a save each
                // item of the format has a row in every sheet saved. This also covers items added
                // to the format after the sheet was created.
                if (ahora == g.valores.end()) {
                    insertar.push_back({folio, item.tItem, item.nItem, codigo});
                    g.valores[clave] = codigo;
                    continue;
                }
                // An untouched cell is not written, which protects a value another user changed
                // meanwhile.
                if (!h.celdaCambiada(fila, static_cast<int>(k)))
                    continue;
                // Blanks and empty codes are made equal first, or a stored blank would pass for
                // another user's change.
                const QString leido = codigoLimpio(a.codigosLeidos[k].value_or(QString()));
                const QString guardado = codigoLimpio(ahora->second);
                // With code 1 read and 3 chosen, a stored 1 is updated to 3, a stored 3 needs
                // nothing, and a stored 2 is a conflict and stays.
                if (guardado != leido && guardado != codigo) {
                    t.r.conflictos << a.nombre + QStringLiteral(": ítem ") + QString::number(k + 1) +
                                          QStringLiteral(" (") + item.descripcion + QLatin1Char(')');
                    t.celdasEnConflicto.emplace_back(fila, static_cast<int>(k));
                } else if (guardado != codigo) {
                    actualizar.push_back({folio, item.tItem, item.nItem, codigo});
                    ahora->second = codigo;
                }
            }
        }
        // A folio or sheet taken meanwhile fails here, and the save runs again from the locked read.
        data::InsertaCabeceras(f, nuevas, cn);
        data::ActualizaProfesor(f, existentes, rutProf, cn);
        if (p.reabreAlGrabar) {
            // Every saved sheet that is not open goes back to open, even if none of its values
            // changed. `existentes` leaves out the sheets of students who are not on this roll or
            // were skipped.
            QList<int> cerradas;
            for (auto& [ci, hoja] : g.hojas)
                if (std::get<1>(hoja) != QLatin1String("A") && existentes.contains(std::get<0>(hoja))) {
                    cerradas << std::get<0>(hoja);
                    std::get<1>(hoja) = QStringLiteral("A");
                }
            data::AbreHojas(f, cerradas, cn);
        }
        for (const auto& [folio, texto] : observaciones)
            data::ActualizaObservacion(f, folio, texto, cn);
        // The values go in after the headers, which give them their folios.
        data::InsertaValores(f, insertar, cn);
        data::ActualizaValores(f, actualizar, cn);
        const QString defecto = CodigoPorDefecto(p, c.codEns);
        // Fills the empty values of periods 1 and 2, whichever of them is being saved. It comes
        // after the inserts so that the rows just created empty are filled too.
        if (conDefecto && !defecto.isEmpty()) {
            for (int periodo : {1, 2}) {
                data::CursoPeriodo otro = c;
                otro.periodo = periodo;
                data::CompletaValoresVacios(f, otro, defecto, cn);
            }
            // Repeats the filling in memory for the period on screen, so that the codes taken as
            // read match the rows; otherwise the next change to such a cell would look like a
            // conflict.
            for (auto& [clave, valor] : g.valores)
                if (codigoLimpio(valor).isEmpty())
                    valor = defecto;
        }
        tx.commit();
        // The counts cover what the user's sheet wrote; the values filled by the default step are
        // not in them.
        t.r.hojasNuevas = static_cast<int>(nuevas.size());
        t.r.valoresEscritos = static_cast<int>(insertar.size() + actualizar.size());
        t.despues = std::move(g);
        return t;
    };

    // Inside a caller's transaction a lost one cannot be repeated from here, because the caller's
    // earlier writes went with it; the error then goes up for the caller to repeat the whole.
    const bool propia = cn.transactionDepth() == 0;
    platform::RetryBudget intentos(cn);
    std::optional<IntentoHoja> hecho;
    while (!hecho) {
        try {
            hecho = intento();
        } catch (const platform::DbError& e) {
            // A duplicate key is also worth another run: the new read finds the sheet the other
            // workstation created and compares with it, or takes a higher folio.
            if ((e.endedTransaction() && !propia) || !intentos.again(e, true))
                throw;
        } catch (...) {
            // A run whose transaction another node's commit ended unseen goes again, whatever it
            // then failed with.
            if (!propia || !intentos.againIfLost())
                throw;
        }
    }

    // Nothing was written, so the sheet keeps its texts and its state as read, and the user's
    // changes are still pending.
    if (!hecho->r.runCorregido.isEmpty())
        return hecho->r;
    // What is stored now counts as read; a cell refused shows what the other user saved.
    std::set<std::pair<int, int>> celdas(hecho->celdasEnConflicto.begin(), hecho->celdasEnConflicto.end());
    std::set<int> obs(hecho->obsEnConflicto.begin(), hecho->obsEnConflicto.end());
    for (int fila = 0; fila < h.filas(); ++fila) {
        // Gives the students their new folios and states, so a second save updates these sheets
        // and creates none.
        tomaGuardado(h, fila, hecho->despues);
        const AlumnoHoja& a = h.alumnos_[static_cast<size_t>(fila)];
        for (size_t k = 0; k < h.items_.size(); ++k) {
            // A cell in conflict gets the stored name both as shown and as read, so it is no
            // longer pending and the user must choose again to replace the other's value.
            const QString guardado = h.nombreDeCodigo(a.codigosLeidos[k].value_or(QString()));
            if (celdas.count({fila, static_cast<int>(k)}))
                h.celdas_[static_cast<size_t>(fila)][k] = guardado;
            // A cell the default step filled stays as the user left it on screen.
            h.textosLeidos_[static_cast<size_t>(fila)][k] =
                celdas.count({fila, static_cast<int>(k)}) ? guardado : h.celda(fila, static_cast<int>(k));
        }
        // As with the cells, a remark in conflict gives way to the stored one, and what the user
        // typed is no longer on screen.
        if (obs.count(fila))
            h.observaciones_[static_cast<size_t>(fila)] = a.obsLeida;
    }
    return hecho->r;
}

std::optional<MessageRequest> AvisoConflictosHoja(const QStringList& conflictos)
{
    if (conflictos.isEmpty())
        return std::nullopt;
    MessageRequest m;
    m.title = QStringLiteral("Evaluaciones modificadas por otro usuario");
    m.icon = Icon::Warning;
    // At most 25 conflicts are listed: with 30, the text shows 25 lines and says that there are 5
    // more.
    m.text = QStringLiteral("Otro usuario grabó estos valores después de que usted cargó el curso; se mantienen los "
                            "suyos y no se grabaron los de esta ventana:\n\n") +
             conflictos.mid(0, 25).join(QLatin1Char('\n')) +
             (conflictos.size() > 25 ? QStringLiteral("\n... y %1 más.").arg(conflictos.size() - 25) : QString());
    return m;
}

bool HojaCerrada(data::Familia f, const data::CursoPeriodo& c, const QString& ciAlu, platform::Connection& cn)
{
    Params v = valoresCurso(c);
    // The student's placeholder comes after the five of the course, so his value is appended last.
    v << ciAlu;
    // A student without a sheet in the period counts as not closed, the same as one whose sheet is
    // open.
    return !cn.query(QStringLiteral("SELECT 1 FROM ") + tablaHoja(f, "cab") + QStringLiteral(" WHERE ") + kCursoPeriodo +
                         QStringLiteral(" AND ci_alu = ? AND estado = 'C' LIMIT 1"),
                     v)
                .isEmpty();
}

qint64 CierraCurso(data::Familia f, const data::CursoPeriodo& c, platform::Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // Names the state to leave as well as the one to take, for the whole course and period in
        // one call, and returns the count that call gives.
        const qint64 n = data::CambiaEstadoCurso(f, c, QStringLiteral("A"), QStringLiteral("C"), cn);
        tx.commit();
        return n;
    });
}

qint64 AbreCurso(data::Familia f, const data::CursoPeriodo& c, platform::Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // The same change the other way round. Whether the user may reopen is not asked here;
        // `reabre` in UsuarioHoja only carries the mark read from his account.
        const qint64 n = data::CambiaEstadoCurso(f, c, QStringLiteral("C"), QStringLiteral("A"), cn);
        tx.commit();
        return n;
    });
}

}  // namespace kalmeo::academic
