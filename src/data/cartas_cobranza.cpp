/*
 * Stores the formats of collection letters, the letters generated from them, their log and the
 * debt statistics by course. The bulk writers turn their structs into parameter rows and send them
 * through insertRows, or send nothing for an empty list. A format's paragraphs are handled by
 * their index in kTiposParrafo, while a letter's paragraphs carry the kind's text. No function
 * here opens a transaction, so several calls that must succeed together need the caller's.
 */
#include "data/cartas_cobranza.h"

#include "data/columnas.h"

namespace kalmeo::data {

using platform::Connection;
using platform::Params;

namespace {

// Gives the position of a paragraph kind, "DET" being 2, or -1 for a text that is not in the list.
// The comparison is exact, capitals included. The bound 5 is the size of both kTiposParrafo and
// FormatoGuardado::parrafos.
int cartasIndiceTipo(const QString& tpar)
{
    for (int i = 0; i < 5; ++i)
        if (tpar == QLatin1String(kTiposParrafo[i]))
            return i;
    return -1;
}

}  // namespace

std::optional<FormatoGuardado> LeeFormatoCarta(int nformato, Connection& cn, bool bloquea)
{
    // The lock clause goes after the ORDER BY as well, so the same text ends both queries: the
    // format row is locked first, then its paragraphs.
    const QString cola = bloquea ? QStringLiteral(" FOR UPDATE") : QString();
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT nformato, titulo, descripcion, cond_cuotas FROM cob_cartaformato WHERE nformato = ?") + cola,
        {nformato});
    // Without a format row the paragraphs are not read at all.
    if (rs.isEmpty())
        return std::nullopt;
    FormatoGuardado f;
    f.fila = {rs["nformato"].toInt(), rs["titulo"].toString(), rs["descripcion"].toString(), rs["cond_cuotas"].toInt()};
    platform::RecordSet ps = cn.query(
        QStringLiteral("SELECT tpar, texto FROM cob_cartacabdeta WHERE nformato = ? ORDER BY tpar") + cola, {nformato});
    for (; !ps.eof(); ps.moveNext()) {
        const int i = cartasIndiceTipo(ps["tpar"].toString());
        // A stored kind outside the list is skipped, as -1 would write outside the array. A row
        // whose text is empty still sets its optional, which keeps it apart from a kind with no
        // row.
        if (i >= 0)
            f.parrafos[i] = ps["texto"].toString();
    }
    return f;
}

// COALESCE turns the NULL that MAX gives on an empty table into 0. The read takes no lock, so
// keeping two workstations from using the same next code rests with the caller.
int MayorCodigoFormato(Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT COALESCE(MAX(nformato), 0) FROM cob_cartaformato")).toInt();
}

void InsertaFormatoCarta(const FilaFormatoCarta& fila, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO cob_cartaformato (nformato, titulo, descripcion, cond_cuotas) VALUES (?, ?, ?, ?)"),
               {fila.nformato, fila.titulo, fila.descripcion, fila.condCuotas});
}

// The code only selects the row, so it goes last in the list, for the WHERE's mark. A code with no
// row changes nothing and is not reported, since the count is dropped.
void ActualizaFormatoCarta(const FilaFormatoCarta& fila, Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE cob_cartaformato SET titulo = ?, descripcion = ?, cond_cuotas = ? WHERE nformato = ?"),
               {fila.titulo, fila.descripcion, fila.condCuotas, fila.nformato});
}

// Each kind index must be 0 to 4: it is used on the array without a test. Kinds that are not in
// the list keep their stored text, as nothing is deleted here.
void GrabaParrafosFormato(int nformato, const std::vector<std::pair<int, QString>>& parrafos, Connection& cn)
{
    std::vector<Params> filas;
    for (const auto& [tipo, texto] : parrafos)
        filas.push_back({nformato, QString::fromLatin1(kTiposParrafo[tipo]), texto});
    if (filas.empty())
        return;
    cn.insertRows(QStringLiteral("INSERT INTO cob_cartacabdeta (nformato, tpar, texto)"), filas,
                  QStringLiteral("ON DUPLICATE KEY UPDATE texto = VALUES(texto)"));
}

// Two statements: only a surrounding transaction keeps a failure of the second from leaving a
// format stripped of its paragraphs.
void EliminaFormatoCarta(int nformato, Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM cob_cartacabdeta WHERE nformato = ?"), {nformato});
    cn.execute(QStringLiteral("DELETE FROM cob_cartaformato WHERE nformato = ?"), {nformato});
}

qint64 MayorFolioCarta(Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT COALESCE(MAX(fol_aut), 0) FROM hist_cobcartacab")).toLongLong();
}

// The folios come numbered from the caller, and the same folio ties each letter to the rows
// InsertaParrafosCartas writes.
void InsertaCartas(const std::vector<FilaCartaCobranza>& cartas, Connection& cn)
{
    std::vector<Params> filas;
    filas.reserve(cartas.size());
    for (const FilaCartaCobranza& c : cartas)
        filas.push_back({c.folAut, c.rutApo, c.fecGen, c.nformato, c.totalDeuda, cortaAColumna(c.cursoEntrega, 12)});
    if (!filas.empty())
        cn.insertRows(QStringLiteral("INSERT INTO hist_cobcartacab (fol_aut, rut_apo, fec_gen, nformato, total_deuda, cursoentrega)"),
                      filas);
}

// The kind is stored as given, without checking it against kTiposParrafo.
void InsertaParrafosCartas(const std::vector<FilaParrafoCarta>& parrafos, Connection& cn)
{
    std::vector<Params> filas;
    filas.reserve(parrafos.size());
    for (const FilaParrafoCarta& p : parrafos)
        filas.push_back({p.folAut, p.tpar, p.texto});
    if (!filas.empty())
        cn.insertRows(QStringLiteral("INSERT INTO hist_cobcarta (fol_aut, tpar, txt_carta)"), filas);
}

// Adds to what is stored: 50000 on a key that receives 20000 becomes 70000, and sending the same
// lines again adds them again. On an existing key `atraso` keeps its first value.
void SumaDeudasCurso(const std::vector<FilaDeudaCurso>& deudas, Connection& cn)
{
    std::vector<Params> filas;
    filas.reserve(deudas.size());
    for (const FilaDeudaCurso& d : deudas)
        filas.push_back({cortaAColumna(d.codenl, 12), d.mes, d.agno, d.deuda, d.atraso});
    if (!filas.empty())
        cn.insertRows(QStringLiteral("INSERT INTO hist_deudaxcur (codenl, mes, agno, deuda, atraso)"), filas,
                      QStringLiteral("ON DUPLICATE KEY UPDATE deuda = deuda + VALUES(deuda)"));
}

// The action is cut to 1000 characters and the person responsible to 30 before the insert.
void InsertaBitacoraCartas(const std::vector<FilaBitacoraCartas>& entradas, Connection& cn)
{
    std::vector<Params> filas;
    for (const FilaBitacoraCartas& b : entradas)
        filas.push_back({b.fechaHora, cortaAColumna(b.accion, 1000), cortaAColumna(b.responsable, 30)});
    if (!filas.empty())
        cn.insertRows(QStringLiteral("INSERT INTO hist_cartaimpre (fechahora, accion, responsable)"), filas);
}

qint64 RecalculaDeudasCursoMes(const QString& colegio, int agno, int mes, Connection& cn)
{
    // The year's rows go first, including those stored as of an earlier month, so that the new
    // sums do not sit beside old ones.
    cn.execute(QStringLiteral("DELETE FROM hist_deudaxcurxmes WHERE agno = ?"), {agno});
    // With `mes` 4 the fee months 1 to 3 are summed, and a detail of 80000 with 30000 credited
    // adds 50000. The inner DISTINCT removes the copies that the joins may make of a detail, which
    // the SUM would otherwise count twice. COALESCE on the course letter is needed because CONCAT
    // gives NULL when any part is NULL. The first two marks are the stored `mes` and `agno`; the
    // fee month goes to `mesata`.
    return cn.execute(
        QStringLiteral(
            "INSERT INTO hist_deudaxcurxmes (codenl, mes, agno, mesata, deuda) "
            "SELECT x.codenl, ?, ?, x.mes, SUM(x.monto_tot_cuota - x.monto_abono) FROM ("
            " SELECT DISTINCT d.folio_mens, d.run_alu, d.mes, d.agno, d.monto_tot_cuota, d.monto_abono,"
            "  LEFT(CONCAT(c.cod_ens, c.num_gra, COALESCE(c.let_cur, ?)), 12) AS codenl"
            " FROM fnza_detalle_mensualidad d"
            " JOIN alu_x_cur c ON c.ci_alu = d.run_alu AND c.agno = d.agno AND c.fec_cam = ?"
            " JOIN matriculas t ON t.ci_alu = d.run_alu AND t.anno_mat = c.agno AND t.cod_ens = c.cod_ens"
            "  AND t.num_gra = c.num_gra AND t.fec_mat = c.fec_mat"
            " WHERE d.colegio = ? AND d.mes < ? AND d.agno = ? AND t.ind_cheq = ? AND t.ind_beca = ? AND t.ind_cont = ?"
            "  AND t.activo_alu = ?"
            "  AND EXISTS (SELECT 1 FROM fnza_mensualidad m WHERE m.folio_mens = d.folio_mens AND m.agno = d.agno)"
            "  AND EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = d.run_alu)"
            ") x GROUP BY x.codenl, x.mes"),
        {mes, agno, QStringLiteral(""), QStringLiteral("1111-11-11"), colegio, mes, agno, QStringLiteral("0"), QStringLiteral("0"),
         QStringLiteral("0"), QStringLiteral("SI")});
}

}  // namespace kalmeo::data
