/*
 * Writes the assessment sheets of five parallel sets of tables, picked by a `Familia` whose prefix
 * is joined to a common suffix. A sheet is one row in `cab`, found by its folio, plus one row in
 * `item_deta` for each item value; other functions maintain the item catalogue and the yearly
 * format. The last part fills temporary tables with a course's sheets, after which the `Guarda`
 * and `Completa` functions add remark lines and names. Those tables exist only on the connection
 * that made them, so a fill and its completion must share one `Connection`, fill first. No
 * function opens a transaction, so those that run several statements rely on the caller for
 * atomicity.
 */
#include "data/evaluaciones.h"

#include "data/columnas.h"
#include "platform/por_tandas.h"

#include <QDate>

namespace kalmeo::data {

using platform::Params;

namespace {

constexpr int kAnchoRut = 15;
constexpr int kAnchoCodEns = 5;
constexpr int kAnchoLetra = 2;
// Must equal the VARCHAR(145) of `ob1` to `ob5` in the temporary tables created below.
constexpr int kAnchoTrozo = 145;
constexpr int kAnchoRiesgo = 10;

// Table names can't be bound as parameters, so they are joined into the SQL. For
// `Familia::Preescolar` and "cab" the result is "preeval_cab".
QString tabla(Familia f, const char* resto)
{
    return PrefijoTablas(f) + QLatin1String(resto);
}

// For 3 it gives "?,?,?". For 0 it gives an empty text, and `IN ()` is a syntax error in MySQL,
// which is why the functions that use it return early on an empty list.
QString marcas(qsizetype n)
{
    QString m;
    for (qsizetype i = 0; i < n; ++i)
        m += i ? QStringLiteral(",?") : QStringLiteral("?");
    return m;
}

// Returns the cut text, not a width. Only `Familia::Preescolar` has 3 characters; the other four
// families have 5.
QString anchoValor(Familia f, const QString& v)
{
    return cortaAColumna(v, f == Familia::Preescolar ? 3 : 5);
}

}  // namespace

QString PrefijoTablas(Familia f)
{
    // Mind the underscores: "preeval_" and "pre_eval_" are different sets of tables. There is no
    // default case, so a compiler with switch warnings on can point out a new family that has no
    // prefix yet.
    switch (f) {
    case Familia::Desarrollo:
        return QStringLiteral("desaper_");
    case Familia::Preescolar:
        return QStringLiteral("preeval_");
    case Familia::PreEval:
        return QStringLiteral("pre_eval_");
    case Familia::PreSemestre:
        return QStringLiteral("pre_sem_eval_");
    case Familia::PreEval2:
        return QStringLiteral("pre_eval_2_");
    }
    return {};
}

// True for four of the five families, not just for `Familia::Preescolar`, and also for any family
// added later.
bool EsPreescolar(Familia f)
{
    return f != Familia::Desarrollo;
}

// New sheets start in state 'A', the one `AbreHojas` sets again later. The remarks are passed
// whole, while the codes and RUTs are cut.
void InsertaCabeceras(Familia f, const std::vector<CabeceraHoja>& cabeceras, platform::Connection& cn)
{
    if (cabeceras.empty())
        return;
    std::vector<Params> filas;
    filas.reserve(cabeceras.size());
    for (const CabeceraHoja& c : cabeceras)
        filas.push_back({c.folio, c.periodo, QStringLiteral("A"), cortaAColumna(c.ciAlu, kAnchoRut),
                         cortaAColumna(c.rutProf, kAnchoRut), cortaAColumna(c.codEns, kAnchoCodEns), c.numGra,
                         cortaAColumna(c.letra, kAnchoLetra), c.agno, c.observaciones});
    // `insertRows` gets the statement without its VALUES part and the rows apart, so each row must
    // list its values in the order of these columns.
    cn.insertRows(QStringLiteral("INSERT INTO ") + tabla(f, "cab") +
                      QStringLiteral(" (folio_persoc, periodo, estado, ci_alu, rut_prof, cod_ens, num_gra, let_cur, "
                                     "agno, observaciones)"),
                  filas);
}

// Shares its name with the function that updates a teacher's own row; the parameters tell them
// apart. This one changes the teacher on the given sheets.
void ActualizaProfesor(Familia f, const QList<int>& folios, const QString& rutProf, platform::Connection& cn)
{
    if (folios.isEmpty())
        return;
    // The RUT goes in first because the mark in SET precedes those in the IN list. For folios 7
    // and 9 the values are RUT, 7, 9.
    Params valores{cortaAColumna(rutProf, kAnchoRut)};
    for (int folio : folios)
        valores << folio;
    // Only the development sheets have their remark pieces emptied along with the change. The
    // pieces stay blank until `GuardaTrozos` writes them again, while `observaciones` is kept.
    const QString trozos = f == Familia::Desarrollo
                               ? QStringLiteral(", ob1 = '', ob2 = '', ob3 = '', ob4 = '', ob5 = ''")
                               : QString();
    cn.execute(QStringLiteral("UPDATE ") + tabla(f, "cab") + QStringLiteral(" SET rut_prof = ?") + trozos +
                   QStringLiteral(" WHERE folio_persoc IN (") + marcas(folios.size()) + QLatin1Char(')'),
               valores);
}

// Touches only the full text; the pieces `ob1` to `ob5` of a development sheet keep what they had.
void ActualizaObservacion(Familia f, int folio, const QString& observaciones, platform::Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE ") + tabla(f, "cab") + QStringLiteral(" SET observaciones = ? WHERE folio_persoc = ?"),
               {observaciones, folio});
}

// A plain insert, for cells that don't exist yet. Use `ActualizaValores` for cells that do.
void InsertaValores(Familia f, const std::vector<ValorHoja>& valores, platform::Connection& cn)
{
    if (valores.empty())
        return;
    std::vector<Params> filas;
    filas.reserve(valores.size());
    for (const ValorHoja& v : valores)
        filas.push_back({v.folio, v.tItem, v.nItem, anchoValor(f, v.valor)});
    cn.insertRows(QStringLiteral("INSERT INTO ") + tabla(f, "item_deta") +
                      QStringLiteral(" (folio_persoc, t_item, n_item, valor)"),
                  filas);
}

void ActualizaValores(Familia f, const std::vector<ValorHoja>& valores, platform::Connection& cn)
{
    if (valores.empty())
        return;
    // The rows exist and are locked by the caller: a multi-row upsert replaces their values in a
    // few statements, however many cells changed.
    std::vector<Params> filas;
    filas.reserve(valores.size());
    for (const ValorHoja& v : valores)
        filas.push_back({v.folio, v.tItem, v.nItem, anchoValor(f, v.valor)});
    // `VALUES(valor)` is the value the row would have been inserted with. The clause acts only
    // where a unique key of the table already holds the cell; a cell without a row would be
    // inserted, not refused.
    cn.insertRows(QStringLiteral("INSERT INTO ") + tabla(f, "item_deta") +
                      QStringLiteral(" (folio_persoc, t_item, n_item, valor)"),
                  filas, QStringLiteral(" ON DUPLICATE KEY UPDATE valor = VALUES(valor)"));
}

qint64 CompletaValoresVacios(Familia f, const CursoPeriodo& c, const QString& valor, platform::Connection& cn)
{
    // TRIM makes a value of spaces count as blank, but a NULL doesn't match and stays NULL. The
    // sheet's state isn't checked, so blanks are filled on sheets in any state of that course and
    // period.
    return cn.execute(QStringLiteral("UPDATE ") + tabla(f, "item_deta") + QStringLiteral(" d JOIN ") + tabla(f, "cab") +
                          QStringLiteral(" c ON c.folio_persoc = d.folio_persoc SET d.valor = ? "
                                         "WHERE TRIM(d.valor) = '' AND c.agno = ? AND c.cod_ens = ? AND c.num_gra = ? "
                                         "AND c.let_cur = ? AND c.periodo = ?"),
                      {anchoValor(f, valor), c.agno, c.codEns, c.numGra, c.letra, c.periodo});
}

// Moves only the sheets that are in state `desde`; the others keep theirs, and the count returned
// tells how many sheets changed.
qint64 CambiaEstadoCurso(Familia f, const CursoPeriodo& c, const QString& desde, const QString& hacia,
                         platform::Connection& cn)
{
    // The new state is bound first and the old one last, with the course between them, unlike the
    // order of the parameters.
    return cn.execute(QStringLiteral("UPDATE ") + tabla(f, "cab") +
                          QStringLiteral(" SET estado = ? WHERE agno = ? AND cod_ens = ? AND num_gra = ? AND let_cur = ? "
                                         "AND periodo = ? AND estado = ?"),
                      {hacia, c.agno, c.codEns, c.numGra, c.letra, c.periodo, desde});
}

// Sets the state whatever the sheet had before, and reports nothing if the folio doesn't exist.
void CambiaEstadoHoja(Familia f, int folio, const QString& estado, platform::Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE ") + tabla(f, "cab") + QStringLiteral(" SET estado = ? WHERE folio_persoc = ?"),
               {estado, folio});
}

void AbreHojas(Familia f, const QList<int>& folios, platform::Connection& cn)
{
    if (folios.isEmpty())
        return;
    Params valores;
    for (int folio : folios)
        valores << folio;
    cn.execute(QStringLiteral("UPDATE ") + tabla(f, "cab") + QStringLiteral(" SET estado = 'A' WHERE estado <> 'A' AND folio_persoc IN (") +
                   marcas(folios.size()) + QLatin1Char(')'),
               valores);
}

// Moves a student's sheets to another grade or letter of the same teaching type and year, and
// returns how many moved. The new course must differ from the current one, because grade and
// letter are all that tells the sheets to move from those already at the destination.
qint64 MueveHojasAlumno(const QString& ciAlu, int agno, const QString& codEns, int numGra, const QString& letra,
                        int numGraNuevo, const QString& letraNueva, platform::Connection& cn)
{
    constexpr Familia familias[] = {Familia::Desarrollo, Familia::Preescolar, Familia::PreEval, Familia::PreSemestre,
                                    Familia::PreEval2};
    const QString delCurso = QStringLiteral("ci_alu = ? AND agno = ? AND cod_ens = ? AND num_gra = ? AND let_cur = ?");
    const Params clave{ciAlu, agno, codEns, numGra, letra};
    // Which families hold sheets of his to move, in one statement: a student has them in one or two.
    QStringList cuentas;
    Params valores;
    for (size_t i = 0; i < std::size(familias); ++i) {
        // The position in `familias` is selected as a constant, so each result row says which
        // family it counts and the order of the rows doesn't matter.
        cuentas << QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE %3").arg(i).arg(tabla(familias[i], "cab"), delCurso);
        // Each of the five SELECTs needs its own copy of the five key values, 25 in all.
        valores += clave;
    }
    const platform::RecordSet rs = cn.query(cuentas.join(QStringLiteral(" UNION ALL ")), valores);
    qint64 movidas = 0;
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        if (rs.at(r, 1).toLongLong() == 0)
            continue;
        const Familia f = familias[rs.at(r, 0).toInt()];
        // Makes room at the destination: `o` are the sheets about to move and `d` those already
        // there for the same period, deleted with their values `v`. The LEFT JOIN lets a sheet
        // without values go too. With periods 1 and 2 to move and 2 and 3 at the destination, only
        // the destination's 2 is deleted. This has to run before the UPDATE, after which both
        // groups would be in the same course.
        cn.execute(QStringLiteral("DELETE d, v FROM %1 d JOIN %1 o ON o.ci_alu = d.ci_alu AND o.agno = d.agno "
                                  "AND o.periodo = d.periodo LEFT JOIN %2 v ON v.folio_persoc = d.folio_persoc "
                                  "WHERE d.ci_alu = ? AND d.agno = ? AND d.cod_ens = ? AND d.num_gra = ? "
                                  "AND d.let_cur = ? AND o.cod_ens = ? AND o.num_gra = ? AND o.let_cur = ?")
                       .arg(tabla(f, "cab"), tabla(f, "item_deta")),
                   {ciAlu, agno, codEns, numGraNuevo, cortaAColumna(letraNueva, kAnchoLetra), codEns, numGra, letra});
        // The letter is cut exactly as in the DELETE, so both statements mean the same course. In
        // the example above this adds 2 to the count.
        movidas += cn.execute(QStringLiteral("UPDATE %1 SET num_gra = ?, let_cur = ? WHERE %2").arg(tabla(f, "cab"), delCurso),
                              Params{numGraNuevo, cortaAColumna(letraNueva, kAnchoLetra)} + clave);
    }
    return movidas;
}

// Splitting the text is the caller's part; four pieces of 145 hold up to 580 characters. `ob5` is
// blanked each time so that no earlier fifth piece remains behind the new text.
void GuardaTrozos(int folio, const std::array<QString, 4>& t, platform::Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE desaper_cab SET ob1 = ?, ob2 = ?, ob3 = ?, ob4 = ?, ob5 = '' WHERE folio_persoc = ?"),
               {cortaAColumna(t[0], kAnchoTrozo), cortaAColumna(t[1], kAnchoTrozo), cortaAColumna(t[2], kAnchoTrozo),
                cortaAColumna(t[3], kAnchoTrozo), folio});
}

void GuardaObservacionesLimpias(const std::vector<std::pair<int, QString>>& folios, platform::Connection& cn)
{
    if (folios.empty())
        return;
    // Prepared once and run for each sheet, since every one gets a different text. The text is
    // bound before the folio, the reverse of the pair.
    platform::PreparedStatement st =
        cn.prepare(QStringLiteral("UPDATE desaper_cab SET observaciones = ? WHERE folio_persoc = ?"));
    for (const auto& [folio, texto] : folios)
        st.execute({texto, folio});
}

void AgregaAlFormato(Familia f, const QString& codEns, int numGra, int agno, const std::vector<ItemFormato>& items,
                     platform::Connection& cn)
{
    if (items.empty())
        return;
    std::vector<Params> filas;
    for (const ItemFormato& i : items)
        filas.push_back({codEns, numGra, agno, i.nItem, i.tItem});
    // IGNORE skips items the year's format already holds under a unique key, so adding the same
    // item twice does no harm. It also turns some other insert errors into warnings.
    cn.insertRows(QStringLiteral("INSERT IGNORE INTO ") + tabla(f, "formato_inf_agno") +
                      QStringLiteral(" (cod_ens, num_gra, agno, n_item, t_item)"),
                  filas);
}

// Removes items from the year's format only. Values already written on sheets stay until
// `PurgaValores` deletes them.
void QuitaDelFormato(Familia f, const QString& codEns, int numGra, int agno, const std::vector<ItemFormato>& items,
                     platform::Connection& cn)
{
    if (items.empty())
        return;
    platform::PreparedStatement st = cn.prepare(QStringLiteral("DELETE FROM ") + tabla(f, "formato_inf_agno") +
                                                QStringLiteral(" WHERE cod_ens = ? AND num_gra = ? AND agno = ? "
                                                               "AND t_item = ? AND n_item = ?"));
    for (const ItemFormato& i : items)
        st.execute({codEns, numGra, agno, i.tItem, i.nItem});
}

qint64 PurgaValores(Familia f, const QString& codEns, int numGra, int agno, const QString& tItem,
                    const QList<int>& nItems, platform::Connection& cn)
{
    if (nItems.isEmpty())
        return 0;
    Params valores{tItem};
    for (int n : nItems)
        valores << n;
    // Appended after the item numbers because the conditions on the sheet follow the IN list. With
    // items 2, 5 and 7 there are seven values: the type, the three numbers, then year, teaching
    // type and grade.
    valores << agno << codEns << numGra;
    // Only `d` is named after DELETE, so the values go and the sheets stay. There is no condition
    // on letter, period or state: every course of the grade in that year is covered.
    return cn.execute(QStringLiteral("DELETE d FROM ") + tabla(f, "item_deta") + QStringLiteral(" d JOIN ") +
                          tabla(f, "cab") +
                          QStringLiteral(" c ON c.folio_persoc = d.folio_persoc WHERE d.t_item = ? AND d.n_item IN (") +
                          marcas(nItems.size()) + QStringLiteral(") AND c.agno = ? AND c.cod_ens = ? AND c.num_gra = ?"),
                      valores);
}

void InsertaItemCatalogo(Familia f, const QString& codEns, const QString& tItem, int nItem, const QString& descripcion,
                         platform::Connection& cn)
{
    // The development catalogue has no `cod_ens` column: its items are common to all teaching
    // types and `codEns` isn't used.
    if (f == Familia::Desarrollo)
        cn.execute(QStringLiteral("INSERT INTO desaper_item_des (t_item, n_item, descripcion) VALUES (?,?,?)"),
                   {tItem, nItem, descripcion});
    else
        cn.execute(QStringLiteral("INSERT INTO ") + tabla(f, "item_des") +
                       QStringLiteral(" (cod_ens, t_item, n_item, descripcion) VALUES (?,?,?,?)"),
                   {codEns, tItem, nItem, descripcion});
}

// Adds one row per entry of the list, repeated RUTs included, and doesn't remove what the year
// already had.
void InsertaRiesgoSocial(const QStringList& ruts, int agno, platform::Connection& cn)
{
    if (ruts.isEmpty())
        return;
    std::vector<Params> filas;
    for (const QString& r : ruts)
        filas.push_back({cortaAColumna(r, kAnchoRiesgo), agno});
    cn.insertRows(QStringLiteral("INSERT INTO riesgo_social (rut_alu, agno)"), filas);
}

qint64 LlenaTempPreEval(const CursoPeriodo& c, const QDate& inicio, platform::Connection& cn)
{
    // Clears what an earlier fill left on this connection. TEMPORARY keeps the statement from ever
    // dropping a permanent table of that name, and from committing the caller's transaction.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_pre_eval"));
    // `LlenaTempPreEvalAnterior` uses the same name with other columns for every family but
    // `PreEval2`, so a connection holds one layout or the other at a time. `fila` numbers the rows
    // as they are inserted, and `ob1` to `ob5` start blank.
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE temp_pre_eval ("
        "cod_ens VARCHAR(5) NOT NULL DEFAULT '', periodo TINYINT NOT NULL DEFAULT 0, "
        "ci_alu VARCHAR(15) NOT NULL DEFAULT '', alumno VARCHAR(210) NOT NULL DEFAULT '', "
        "fec_nacalu VARCHAR(10) NOT NULL DEFAULT '', rut_prof VARCHAR(15) NULL, "
        "profesor VARCHAR(100) NOT NULL DEFAULT '', t_amb VARCHAR(3) NOT NULL DEFAULT '', "
        "item VARCHAR(60) NOT NULL DEFAULT '', ord_amb INT NOT NULL DEFAULT 0, "
        "t_item VARCHAR(3) NOT NULL DEFAULT '', titem VARCHAR(60) NOT NULL DEFAULT '', "
        "ord_nuc INT NOT NULL DEFAULT 0, n_item INT NOT NULL DEFAULT 0, detalle VARCHAR(200) NULL, "
        "ord_det INT NOT NULL DEFAULT 0, criterio VARCHAR(3) NOT NULL DEFAULT '', "
        "descripcion VARCHAR(50) NOT NULL DEFAULT '', observaciones TEXT NULL, "
        "edad_ingreso BIGINT NOT NULL DEFAULT 0, "
        "ob1 VARCHAR(145) NOT NULL DEFAULT '', ob2 VARCHAR(145) NOT NULL DEFAULT '', "
        "ob3 VARCHAR(145) NOT NULL DEFAULT '', ob4 VARCHAR(145) NOT NULL DEFAULT '', "
        "ob5 VARCHAR(145) NOT NULL DEFAULT '', "
        "fila INT NOT NULL AUTO_INCREMENT, PRIMARY KEY (fila)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
    // A student or teacher without a row keeps the placeholders the templates know.
    const QString relleno = QStringLiteral("123456789012345678901234567890123456789012345678901234567890");
    // Gives one row per student and item value and returns their number. The inner joins drop a
    // value that isn't a known criterion, such as a blank one, while a missing student or teacher
    // row doesn't drop anything. Age is in full years at `inicio`, so 4 years and 10 months gives
    // 4, and 1 is used without a birth date. The teaching type is bound twice, for the item
    // catalogue and for the course.
    return cn.execute(
        QStringLiteral(
            "INSERT INTO temp_pre_eval (cod_ens, periodo, ci_alu, alumno, fec_nacalu, rut_prof, profesor, t_amb, "
            "item, ord_amb, t_item, titem, ord_nuc, n_item, detalle, ord_det, criterio, descripcion, observaciones, "
            "edad_ingreso) "
            "SELECT cab.cod_ens, cab.periodo, cab.ci_alu, "
            "IFNULL(CONCAT_WS(' ', IFNULL(p.ape_pat_alu, ''), IFNULL(p.ape_mat_alu, ''), IFNULL(p.nom_alu, '')), ?), "
            "IFNULL(DATE_FORMAT(p.fec_nacalu, '%Y-%m-%d'), '1111-11-11'), cur.rut_prof, "
            "IFNULL(CONCAT_WS(' ', IFNULL(pr.ape1_prof, ''), IFNULL(pr.ape2_prof, ''), IFNULL(pr.noms_prof, '')), ?), "
            "a.t_amb, a.descripcion, a.ordenimp, td.t_item, td.descripcion, td.ordenimp, d.n_item, d.descripcion, "
            "d.n_item, c.criterio, c.descripcion, cab.observaciones, "
            "IF(p.fec_nacalu IS NULL, 1, TIMESTAMPDIFF(YEAR, p.fec_nacalu, ?)) "
            "FROM cursos cur "
            "JOIN preeval_cab cab ON cab.cod_ens = cur.cod_ens AND cab.num_gra = cur.num_gra "
            "AND cab.let_cur = cur.let_cur AND cab.agno = cur.agno "
            "JOIN preeval_item_deta det ON det.folio_persoc = cab.folio_persoc "
            "JOIN preeval_titem_des td ON td.t_item = det.t_item "
            "JOIN preeval_ambito a ON a.t_amb = td.t_amb "
            "JOIN preeval_item_des d ON d.t_item = td.t_item AND d.n_item = det.n_item AND d.cod_ens = ? "
            "JOIN preeval_crit_eval c ON c.criterio = det.valor "
            "LEFT JOIN postulantes p ON p.ci_alu = cab.ci_alu "
            "LEFT JOIN profesores pr ON pr.rut_prof = cur.rut_prof "
            "WHERE cur.cod_ens = ? AND cur.num_gra = ? AND cur.let_cur = ? AND cur.agno = ? AND cab.periodo = ? "
            "ORDER BY a.ordenimp, td.ordenimp, det.n_item, cab.ci_alu"),
        {relleno, relleno, inicio, c.codEns, c.codEns, c.numGra, c.letra, c.agno, c.periodo});
}

// The lines are repeated on every row of the student, so a reader finds them whichever row it
// takes. Run it after `LlenaTempPreEval`, which creates the table anew.
void GuardaLineasPreEval(const QString& ciAlu, const std::array<QString, 4>& l, platform::Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE temp_pre_eval SET ob1 = ?, ob2 = ?, ob3 = ?, ob4 = ? WHERE ci_alu = ?"),
               {cortaAColumna(l[0], kAnchoTrozo), cortaAColumna(l[1], kAnchoTrozo), cortaAColumna(l[2], kAnchoTrozo),
                cortaAColumna(l[3], kAnchoTrozo), ciAlu});
}

// `PreEval2` has its own table because of its two extra columns, and so can coexist on a
// connection with that of another family.
QString TablaTrabajoPreEval(Familia f)
{
    return f == Familia::PreEval2 ? QStringLiteral("temp_pre_eval_2") : QStringLiteral("temp_pre_eval");
}

qint64 LlenaTempPreEvalAnterior(Familia f, const CursoPeriodo& c, platform::Connection& cn)
{
    const QString t = TablaTrabajoPreEval(f);
    // Four places depend on this flag: the columns created, the insert list, the select list and
    // the join. They must change together, or the statement won't match the table.
    const bool nucleo = f == Familia::PreEval2;
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + t);
    // The key on `ci_alu` serves the join in `CompletaAlumnosTrabajo`. The defaults keep `ob1` to
    // `ob5` valid until that function fills them.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE ") + t +
               QStringLiteral(" (cod_ens VARCHAR(5) NOT NULL DEFAULT '', periodo INT NOT NULL DEFAULT 0, "
                              "ci_alu VARCHAR(15) NOT NULL DEFAULT '', alumno VARCHAR(60) NOT NULL DEFAULT '', "
                              "fec_nacalu VARCHAR(10) NOT NULL DEFAULT '', rut_prof VARCHAR(15) NOT NULL DEFAULT '', "
                              "profesor VARCHAR(60) NOT NULL DEFAULT '', t_amb VARCHAR(5) NOT NULL DEFAULT '', "
                              "item VARCHAR(100) NOT NULL DEFAULT '', ord_amb INT NOT NULL DEFAULT 0, "
                              "t_item VARCHAR(3) NOT NULL DEFAULT '', titem VARCHAR(100) NOT NULL DEFAULT '', "
                              "ord_nuc INT NOT NULL DEFAULT 0, n_item INT NOT NULL DEFAULT 0, "
                              "detalle VARCHAR(150) NOT NULL DEFAULT '', ord_det INT NOT NULL DEFAULT 0, "
                              "criterio VARCHAR(5) NOT NULL DEFAULT '', descripcion VARCHAR(50) NOT NULL DEFAULT '', "
                              "observaciones VARCHAR(1000) NOT NULL DEFAULT '', edad_ingreso INT NOT NULL DEFAULT 1, ") +
               (nucleo ? QStringLiteral("t_cod_nuc VARCHAR(5) NOT NULL DEFAULT '', nucleo VARCHAR(100) NOT NULL DEFAULT '', ")
                       : QString()) +
               QStringLiteral("ob1 VARCHAR(145) NOT NULL DEFAULT '', ob2 VARCHAR(145) NOT NULL DEFAULT '', "
                              "ob3 VARCHAR(145) NOT NULL DEFAULT '', ob4 VARCHAR(145) NOT NULL DEFAULT '', "
                              "ob5 VARCHAR(145) NOT NULL DEFAULT '', fila INT NOT NULL AUTO_INCREMENT, "
                              "PRIMARY KEY (fila), KEY (ci_alu)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
    // A student or teacher without a row keeps the placeholders the templates know.
    const QString relleno = QStringLiteral("123456789012345678901234567890123456789012345678901234567890");
    // Names, birth date and age go in as fixed placeholders, without reading the student or
    // teacher tables; `CompletaAlumnosTrabajo` and `CompletaProfesorTrabajo` replace them
    // afterwards. The areas are compared as text whatever the types of the two columns. The item
    // catalogue takes its teaching type from the sheet, so here the code is bound only once.
    return cn.execute(
        QStringLiteral("INSERT INTO ") + t +
            QStringLiteral(" (cod_ens, periodo, ci_alu, alumno, fec_nacalu, rut_prof, profesor, t_amb, item, ord_amb, "
                           "t_item, titem, ord_nuc, n_item, detalle, ord_det, criterio, descripcion, observaciones, "
                           "edad_ingreso") +
            (nucleo ? QStringLiteral(", t_cod_nuc, nucleo") : QString()) +
            QStringLiteral(") SELECT cab.cod_ens, cab.periodo, cab.ci_alu, ?, '1111-11-11', cur.rut_prof, ?, a.t_amb, "
                           "a.descripcion, a.ordenimp, td.t_item, td.descripcion, td.ordenimp, d.n_item, d.descripcion, "
                           "d.n_item, c.criterio, c.descripcion, cab.observaciones, 1") +
            (nucleo ? QStringLiteral(", n.t_cod_nuc, n.nucleo") : QString()) +
            QStringLiteral(" FROM cursos cur JOIN ") + tabla(f, "cab") +
            QStringLiteral(" cab ON cab.cod_ens = cur.cod_ens AND cab.num_gra = cur.num_gra "
                           "AND cab.let_cur = cur.let_cur AND cab.agno = cur.agno JOIN ") +
            tabla(f, "item_deta") + QStringLiteral(" det ON det.folio_persoc = cab.folio_persoc JOIN ") +
            tabla(f, "titem_des") + QStringLiteral(" td ON td.t_item = det.t_item JOIN ") + tabla(f, "ambito") +
            QStringLiteral(" a ON CAST(a.t_amb AS CHAR) = CAST(td.t_amb AS CHAR) ") +
            (nucleo ? QStringLiteral("JOIN ") + tabla(f, "nucleo") +
                          QStringLiteral(" n ON n.t_amb = td.t_amb AND n.t_cod_nuc = td.t_cod_nuc ")
                    : QString()) +
            QStringLiteral("JOIN ") + tabla(f, "item_des") +
            QStringLiteral(" d ON d.t_item = td.t_item AND d.n_item = det.n_item AND d.cod_ens = cab.cod_ens JOIN ") +
            tabla(f, "crit_eval") +
            QStringLiteral(" c ON c.criterio = det.valor "
                           "WHERE cur.cod_ens = ? AND cur.num_gra = ? AND cur.let_cur = ? AND cur.agno = ? AND cab.periodo = ? "
                           "ORDER BY a.ordenimp, td.ordenimp, det.n_item, cab.ci_alu"),
        {relleno, relleno, c.codEns, c.numGra, c.letra, c.agno, c.periodo});
}

void CompletaAlumnosTrabajo(Familia f, const std::vector<AlumnoTrabajo>& alumnos, platform::Connection& cn)
{
    // The students' values as a derived table joined to the work table: one statement a slice of
    // students, however many the course has.
    constexpr size_t kPorSentencia = 500;
    // The lists are local to each slice, so every statement starts again with the SELECT that
    // names the columns. For 1200 students that makes slices of 500, 500 and 200, with at most 500
    // times 8, or 4000, values in one statement.
    platform::porTandas(alumnos, kPorSentencia, [&](std::span<const AlumnoTrabajo> parte) {
        QStringList filas;
        Params v;
        for (const AlumnoTrabajo& a : parte) {
            // Typed as the columns they go to: a bare parameter of a derived table would lose a
            // remark line's trailing blank.
            filas << (filas.isEmpty() ? QStringLiteral("SELECT ? AS ci_alu, CAST(? AS VARCHAR(60)) AS alumno, ? AS fec_nacalu, "
                                                       "? AS edad, CAST(? AS VARCHAR(145)) AS ob1, CAST(? AS VARCHAR(145)) "
                                                       "AS ob2, CAST(? AS VARCHAR(145)) AS ob3, CAST(? AS VARCHAR(145)) AS ob4")
                                      : QStringLiteral("SELECT ?, ?, ?, ?, ?, ?, ?, ?"));
            // Eight values per student, in the order of the first SELECT. `ciAlu` is bound uncut
            // because it is the join key.
            v << a.ciAlu << cortaAColumna(a.alumno, 60) << cortaAColumna(a.fecNac, 10) << a.edad
              << cortaAColumna(a.lineas[0], kAnchoTrozo) << cortaAColumna(a.lineas[1], kAnchoTrozo)
              << cortaAColumna(a.lineas[2], kAnchoTrozo) << cortaAColumna(a.lineas[3], kAnchoTrozo);
        }
        // Updates all the rows of each student at once. A student in the table but not in the list
        // keeps the placeholders, and one in the list but not in the table has no effect.
        cn.execute(QStringLiteral("UPDATE ") + TablaTrabajoPreEval(f) + QStringLiteral(" t JOIN (") +
                       filas.join(QStringLiteral(" UNION ALL ")) +
                       QStringLiteral(") v ON t.ci_alu = v.ci_alu SET t.alumno = v.alumno, t.fec_nacalu = v.fec_nacalu, "
                                      "t.edad_ingreso = v.edad, t.ob1 = v.ob1, t.ob2 = v.ob2, t.ob3 = v.ob3, t.ob4 = v.ob4"),
                   v);
    });
}

// The fill copies the RUT of the course head to every row, so one call covers the table. With
// another RUT no row matches and the placeholder stays.
void CompletaProfesorTrabajo(Familia f, const QString& rutProf, const QString& profesor, platform::Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE ") + TablaTrabajoPreEval(f) + QStringLiteral(" SET profesor = ? WHERE rut_prof = ?"),
               {cortaAColumna(profesor, 60), rutProf});
}

qint64 LlenaTmpDesapersoc(const JuntosDesarrollo& j, platform::Connection& cn)
{
    // Created only if absent and never dropped here, so calls for several students on one
    // connection add up in one table.
    cn.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE IF NOT EXISTS tmp_desapersoc ("
        "CI_ALU VARCHAR(15) NOT NULL DEFAULT '', CODNUMLET VARCHAR(10) NOT NULL DEFAULT '', "
        "T_ITEM CHAR(3) NOT NULL DEFAULT '', N_ITEM INT NOT NULL DEFAULT 0, SEMESTRE1 VARCHAR(5) NULL, "
        "SEMESTRE2 VARCHAR(5) NULL, RUT_PROF VARCHAR(15) NOT NULL DEFAULT '', AGNO INT NOT NULL DEFAULT 0, "
        "PRIMARY KEY (CI_ALU, CODNUMLET, T_ITEM, N_ITEM)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
    // Lets the same student be loaded again without hitting the primary key. It removes all his
    // rows, whatever their `CODNUMLET`.
    cn.execute(QStringLiteral("DELETE FROM tmp_desapersoc WHERE CI_ALU = ?"), {j.ciAlu});
    // `g` is the guide sheet and `o` the other one. With `dosHojas` the guide gives the first
    // semester, otherwise the second. For an item with "S" only on the guide the row gets "S" and
    // NULL in the first case, NULL and "S" in the second.
    const QString valores = j.dosHojas ? QStringLiteral("g.valor, o.valor") : QStringLiteral("o.valor, g.valor");
    // The guide sheet decides which items appear: one found only on the other sheet is left out,
    // and one missing there gets NULL for that semester. The other folio is bound before the
    // guide's because the join condition precedes the WHERE.
    return cn.execute(QStringLiteral("INSERT INTO tmp_desapersoc (CI_ALU, CODNUMLET, T_ITEM, N_ITEM, SEMESTRE1, "
                                     "SEMESTRE2, RUT_PROF, AGNO) SELECT ?, ?, g.t_item, g.n_item, ") +
                          valores +
                          QStringLiteral(", ?, ? FROM desaper_item_deta g LEFT JOIN desaper_item_deta o "
                                         "ON o.folio_persoc = ? AND o.t_item = g.t_item AND o.n_item = g.n_item "
                                         "WHERE g.folio_persoc = ?"),
                      {j.ciAlu, cortaAColumna(j.codNumLet, 10), cortaAColumna(j.rutProf, kAnchoRut), j.agno,
                       j.folioOtro, j.folioGuia});
}

}  // namespace kalmeo::data
