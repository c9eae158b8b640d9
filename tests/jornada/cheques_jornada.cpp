/*
 * Plays the office's cheque work against the finance core: state changes, protests from the list,
 * the protest of one of two cheques that share a payment, the import of a rendition workbook and
 * sales to factoring companies. Each turn looks up its candidates in the database, picks among
 * them with the caller's generator, answers the core's questions through the dialogs seam and
 * returns true only when the work went through. The other desks write to the same tables, so a
 * turn reads its rows again after choosing and treats an empty result as an ordinary outcome. The
 * two seeding functions supply the password hash and the factoring cheques that the turns use.
 */
#include "jornada/cheques_jornada.h"

#include "common/claves.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "finance/cheques/estados_cheques.h"
#include "finance/cheques/factoring.h"
#include "finance/cheques/importar_rendicion.h"
#include "finance/cheques/protesta_listado.h"
#include "finance/cheques/seguimiento_cheques.h"
#include "finance/cheques/venta_factoring.h"
#include "platform/ui/dialogs.h"
#include "platform/workbook.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <vector>

namespace kalmeo::test {

using platform::Connection;

// Both the seeded hash and the answers to the password prompts come from here, so the two cannot
// drift apart.
QString ClaveChequesJornada()
{
    return QStringLiteral("Jornada-Cheques-7");
}

void SiembraChequesJornada(Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO cfg (param, valor) VALUES (?, ?)"),
               {QString::fromLatin1(finance::kParamClaveCheques), common::hashSecret(ClaveChequesJornada())});
}

// Picks a guardian and year with a linked cheque, reads that guardian's grid as the window does,
// and changes one row's state. It returns false when there is nothing to change, when the question
// is not answered Yes, or when the change brought any notice.
bool CambioEstadoChequeJornada(QRandomGenerator& azar, Connection& cn)
{
    using namespace kalmeo::finance;
    // The window stays open between changes and is opened again now and then: its opening pass
    // would otherwise clear every desk's cheque before the portfolio list could see it.
    static int cambios = 0;
    // True on the first call and on every sixth after it (0, 6, 12), counted over the whole
    // process and not per desk.
    if (cambios++ % 6 == 0) {
        cambio_masivo_cobrados(cn);
        for (const platform::MessageRequest& m : EnviaProtestadosPendientes(cn).fallas)
            platform::dialogs().message(m);
    }
    // The guardian the bank's notice names: one with a linked cheque that may still be protested.
    const platform::RecordSet candidatos =
        cn.query(QStringLiteral("SELECT DISTINCT c.run_apo, YEAR(c.chq_fecha) FROM fnza_cheques_recibidos c "
                                "WHERE c.estado_chq IN ('cart', 'clda') AND EXISTS (SELECT 1 FROM fnza_chq_mvto v "
                                "WHERE v.folio_chq = c.folio_chq) ORDER BY 1, 2"));
    if (candidatos.isEmpty()) {
        platform::dialogs().message({QStringLiteral("Ningún cheque vinculado en cartera"), {}, platform::Icon::Information});
        return false;
    }
    // bounded needs a positive limit and excludes it, so the empty list has to be turned away
    // first; the same holds for each random pick below.
    const qsizetype elegido = azar.bounded(static_cast<int>(candidatos.recordCount()));
    SeleccionGestion s;
    s.modo = ModoGestion::Apoderado;
    s.rut = candidatos.at(elegido, 0).toString();
    s.agno = candidatos.at(elegido, 1).toString();
    // Read after the candidate list, so another desk may have changed the cheques since; that is
    // one way for the filtered rows below to come out empty.
    const platform::RecordSet grilla = ChequesGestion(s, cn);
    std::vector<qsizetype> filas;
    // The state is taken from the grid's last column and the folio from its first, so a change in
    // the column order of ChequesGestion breaks this turn.
    const int estado = grilla.columnCount() - 1;
    for (qsizetype i = 0; i < grilla.recordCount(); ++i)
        if (grilla.at(i, estado).toString() == QLatin1String("En Cartera") ||
            grilla.at(i, estado).toString() == QLatin1String("Cobrado"))
            filas.push_back(i);
    if (filas.empty()) {
        platform::dialogs().message({QStringLiteral("La busqueda no devolvio resultados"), {}, platform::Icon::Information});
        return false;
    }
    const qsizetype fila = filas[azar.bounded(static_cast<int>(filas.size()))];
    // One change in five is a rescue, the rest are protests.
    const QString destino = azar.bounded(5) == 0 ? QStringLiteral("Rescatado") : QStringLiteral("Protestado");
    // The change frame: its question, then the change with the prompts answered.
    if (platform::dialogs().message(PreguntaCambioEstado(destino)) != platform::Answer::Yes)
        return false;
    // The request carries the state text the grid showed, not a fresh read. The lambda gives the
    // same password to whatever input is requested.
    const ResultadoCambioEstado r =
        CambiaEstadoCheque({grilla.at(fila, 0).toLongLong(), grilla.at(fila, estado).toString(), destino},
                           [](const platform::InputRequest&) { return ClaveChequesJornada(); }, cn);
    for (const platform::MessageRequest& m : r.avisos)
        platform::dialogs().message(m);
    // A change made with a box after it (a note refused, the shared list unreachable) is told as
    // not done, so the run's table names the box.
    return r.cambiado && r.avisos.empty();
}

// Protests a run of one to three neighbouring rows of the list, as a user's block selection would.
// It is true when at least one cheque of the run was protested and no call failed.
bool ProtestoListadoJornada(QRandomGenerator& azar, const QDate& desde, const QDate& hasta, Connection& cn)
{
    using namespace kalmeo::finance;
    const platform::RecordSet lista = ListaChequesAProtestar(desde, hasta, cn);
    if (lista.isEmpty()) {
        platform::dialogs().message(SinChequesAProtestar());
        return false;
    }
    const int filas = static_cast<int>(lista.recordCount());
    // The run is cut to the list's length: with 2 rows and a draw of 3 it is 2 rows long.
    const int largo = std::min(filas, 1 + static_cast<int>(azar.bounded(3)));
    // The limit is at least 1 because the run never exceeds the list. With 10 rows and a run of 3
    // the start is 0 to 7, and the last possible run is rows 7, 8 and 9.
    const int desdeFila = static_cast<int>(azar.bounded(filas - largo + 1));
    std::vector<qint64> folios;
    const int folio = lista.columnCount() - 1;
    for (int i = desdeFila; i < desdeFila + largo; ++i)
        folios.push_back(lista.at(i, folio).toLongLong());
    if (platform::dialogs().message(PreguntaProtestarListado()) != platform::Answer::Yes)
        return false;
    int protestados = 0;
    for (qint64 f : folios) {
        // Each cheque has a call of its own, and the first failure ends the turn with false even
        // if earlier cheques of the run were already protested.
        const ProtestoListado r = ProtestaChequeListado(f, cn);
        if (r.falla) {
            platform::dialogs().message(*r.falla);
            return false;
        }
        // The flag counts as 0 or 1, so a cheque that was skipped without a failure adds nothing.
        protestados += r.protestado;
    }
    if (protestados == 0)
        platform::dialogs().message({QStringLiteral("Ningún cheque de la selección quedó por protestar"), {},
                                     platform::Icon::Information});
    return protestados > 0;
}

// Protests one of two cheques that pay the same movement of the receipt, by the list or by the
// change frame, and then checks that the link of the other cheque stayed unmarked. The check
// throws, because a mark there means that the protest reached beyond its own cheque.
bool ProtestoUnoDeDosJornada(QRandomGenerator& azar, qint64 folioBlta, const QDate& desde, const QDate& hasta,
                             Connection& cn)
{
    using namespace kalmeo::finance;
    // The receipt's payments that two cheques share, with both cheques as the office finds them.
    const platform::RecordSet pares = cn.query(
        QStringLiteral("SELECT a.folio_mvto, a.folio_chq, b.folio_chq, ca.estado_chq, d.descripcion "
                       "FROM fnza_dtll_mvto l JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                       "JOIN fnza_chq_mvto a ON a.folio_mvto = l.folio_mvto "
                       "JOIN fnza_chq_mvto b ON b.folio_mvto = l.folio_mvto AND b.folio_chq <> a.folio_chq "
                       "JOIN fnza_cheques_recibidos ca ON ca.folio_chq = a.folio_chq "
                       "JOIN fnza_cheques_recibidos cb ON cb.folio_chq = b.folio_chq "
                       "LEFT JOIN fnza_cod_estado_chq d ON d.estado_chq = ca.estado_chq "
                       "WHERE l.folio_blta = ? AND m.estado_pago = 'aprb' AND ca.estado_chq IN ('cart', 'clda') "
                       "AND cb.estado_chq IN ('cart', 'clda') AND a.estado_cobro = '' AND b.estado_cobro = '' "
                       "ORDER BY a.folio_mvto, a.folio_chq"),
        {folioBlta});
    if (pares.isEmpty()) {
        platform::dialogs().message({QStringLiteral("Ningún mes pagado con dos cheques en cartera"), {},
                                     platform::Icon::Information});
        return false;
    }
    // The self-join gives each pair in both orders, so either cheque can be the bounced one:
    // cheques 11 and 12 on movement 5 come as (5, 11, 12) and (5, 12, 11).
    const qsizetype k = azar.bounded(static_cast<int>(pares.recordCount()));
    const qint64 movimiento = pares.at(k, 0).toLongLong(), rebotado = pares.at(k, 1).toLongLong(),
                 otro = pares.at(k, 2).toLongLong();
    bool protestado = false;
    std::vector<platform::MessageRequest> avisos;
    // The list path is open to 'cart' cheques only; a 'clda' one goes through the change frame.
    // The coin is tossed only for a 'cart' cheque, so the number of draws taken from azar depends
    // on the state.
    if (pares.at(k, 3).toString() == QLatin1String("cart") && azar.bounded(2) == 0) {
        // "Protestar Cheques" over the flow's list of the range, the bounced cheque's row selected.
        ListaChequesAProtestar(desde, hasta, cn);
        if (platform::dialogs().message(PreguntaProtestarListado()) != platform::Answer::Yes)
            return false;
        // Three outcomes are told apart: a failure, a cheque left out with its reason in omitido,
        // and a protest. The first two add a box, which makes the turn false at the end.
        const ProtestoListado r = ProtestaChequeListado(rebotado, cn);
        if (r.falla)
            avisos.push_back(*r.falla);
        else if (!r.protestado)
            avisos.push_back({QStringLiteral("No se protestó el cheque %1: %2").arg(r.cheque, r.omitido), {},
                              platform::Icon::Information});
        avisos.insert(avisos.end(), r.avisos.begin(), r.avisos.end());
        protestado = r.protestado;
    } else {
        // "Gestion de Cheques": the change frame of the cheque's row, from the state its grid shows.
        if (platform::dialogs().message(PreguntaCambioEstado(QStringLiteral("Protestado"))) != platform::Answer::Yes)
            return false;
        // The starting state is the description joined from fnza_cod_estado_chq, the text a user
        // sees, and not the code in column 3.
        const ResultadoCambioEstado r =
            CambiaEstadoCheque({rebotado, pares.at(k, 4).toString(), QStringLiteral("Protestado")},
                               [](const platform::InputRequest&) { return ClaveChequesJornada(); }, cn);
        avisos = r.avisos;
        protestado = r.cambiado;
    }
    // The boxes are shown before the check below, so they are not lost if it throws.
    for (const platform::MessageRequest& m : avisos)
        platform::dialogs().message(m);
    // The other cheque keeps its share: its link is unmarked while it is still the office's.
    if (protestado && !cn.query(QStringLiteral("SELECT 1 FROM fnza_chq_mvto v JOIN fnza_cheques_recibidos c "
                                               "ON c.folio_chq = v.folio_chq WHERE v.folio_chq = ? AND v.folio_mvto = ? "
                                               "AND v.estado_cobro <> '' AND c.estado_chq IN ('cart', 'clda')"),
                                {otro, movimiento})
                           .isEmpty())
        throw std::runtime_error("the other cheque of a month was marked by a protest of its first");
    return protestado && avisos.empty();
}

// Writes a small rendition workbook, reads it back through LeeRendicionContable and, after two
// confirmations, stores it. The file lives only until it has been read.
bool ImportaRendicionJornada(QRandomGenerator& azar, const QString& carpeta, int puesto, const QDate& dia,
                             Connection& cn)
{
    using namespace kalmeo::finance;
    // Numbers both the file name and the cheques inside it, so two imports of one process differ
    // in both.
    static int importaciones = 0;
    QDir().mkpath(carpeta);
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("rendicion_%1.xlsx").arg(++importaciones));
    // Drawn from 7000 to 7399, so different imports can meet on the same folio.
    const qint64 folio = 7000 + azar.bounded(400);
    {
        platform::Workbook libro(ruta);
        libro.writeNumber(0, 6, double(folio));
        libro.writeText(3, 21, QStringLiteral("Vencimiento"));
        const int cheques = 1 + static_cast<int>(azar.bounded(4));
        // A repeat needs at least two rows, and is then drawn one time in four.
        const bool repite = cheques > 1 && azar.bounded(4) == 0;
        for (int i = 0; i < cheques; ++i) {
            const int fila = 4 + i;
            // In a repeat the last row takes the data of the first: three cheques give de = 0, 1,
            // 0. Amount, bank, number and due date all derive from de, so the two rows are
            // identical.
            const int de = repite && i == cheques - 1 ? 0 : i;
            const QString cuenta = QStringLiteral("R%1-%2").arg(puesto).arg(folio);
            libro.writeText(fila, 0, dia.toString(QStringLiteral("dd/MM/yyyy")));
            libro.writeText(fila, 4, QStringLiteral("APODERADO RENDICION %1").arg(puesto));
            const QString rut = QString::number(20000000 + puesto);
            // The check digit is computed from the number, so each desk has a well-formed RUT of
            // its own.
            libro.writeText(fila, 5, rut + QLatin1Char('-') + common::DigitoVerificador(rut));
            libro.writeNumber(fila, 14, double(50000 + 1000 * de));
            libro.writeText(fila, 15, rut + QLatin1Char('-') + common::DigitoVerificador(rut));
            libro.writeText(fila, 16, QStringLiteral("TITULAR RENDICION %1").arg(puesto));
            libro.writeText(fila, 18, de % 2 ? QStringLiteral("012") : QStringLiteral("001"));
            libro.writeText(fila, 19, cuenta);
            // The import number followed by de: import 12 and de 1 give "121". As de is a single
            // digit, 0 to 3, numbers of different imports never coincide.
            libro.writeText(fila, 20, QStringLiteral("%1%2").arg(importaciones).arg(de));
            // Due dates fall 40, 70, 100 and 130 days after the day for de 0 to 3.
            libro.writeText(fila, 21, dia.addDays(40 + 30 * de).toString(QStringLiteral("dd/MM/yyyy")));
            if (de == 2)
                libro.writeNumber(fila, 23, 3);
        }
        // The workbook is closed before the read below opens the same path.
        libro.close();
    }
    const LecturaRendicionContable lectura = LeeRendicionContable(ruta, cn);
    // Removed before the outcome is looked at, so no return path leaves the file behind; from here
    // on only lectura is used.
    QFile::remove(ruta);
    if (lectura.rechazo) {
        platform::dialogs().message(*lectura.rechazo);
        return false;
    }
    // The second question is asked only after a Yes to the first, and anything but two Yes answers
    // stores nothing.
    if (platform::dialogs().message(lectura.pregunta()) != platform::Answer::Yes ||
        platform::dialogs().message(PreguntaConfirmacion()) != platform::Answer::Yes) {
        platform::dialogs().message(NoGuardada());
        return false;
    }
    const ResultadoImportacionRendicion r = GuardaRendicionContable(lectura, cn);
    platform::dialogs().message(r.mensaje);
    return r.guardado;
}

// Adds three companies and 60 cheques (i from 0 to 59) spread over 20 holders, three each: rows 5,
// 25 and 45 share one holder. Row 25, for example, has the amount 125000 and the number 00025. All
// fall due 30 days after the day.
void SiembraFactoringJornada(Connection& cn, const QDate& dia)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'Factoring del Sur'), "
                              "(12, 'Doce Capital'), (123, 'Capitales Ciento Veintitrés')"));
    // Outside the protest list's week and linked to no payment: only the factoring window sees them.
    cn.execute(QStringLiteral("INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq, chq_fecha, monto_chq, "
                              "run_titular, nom_titular, cta_cte, chq_serie, chq_numero, banco, cod_estado) "
                              "WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 59) "
                              "SELECT CONCAT(7000000 + i % 20, '-K'), YEAR(?), 'cobr', ? + INTERVAL 30 DAY, "
                              "100000 + i * 1000, CONCAT(7000000 + i % 20, '-K'), CONCAT('TITULAR FACTORING ', i % 20), "
                              "'0077', 'F', LPAD(i, 5, '0'), '001', 1 FROM n"),
               {dia, dia});
}

// Chooses a holder with cheques still to sell, builds the window's grid and sells one to three
// marked rows, or moves a single cheque through the follow-up window instead.
bool VentaFactoringJornada(QRandomGenerator& azar, const QDate& dia, Connection& cn)
{
    using namespace kalmeo::finance;
    // Atomic because desks on several threads can share it. Openings 0, 4, 8 and so on go through
    // AbreFactoring; the others only read the company list.
    static std::atomic<int> aperturas{0};
    const std::vector<EmpresaFactoring> empresas =
        aperturas++ % 4 == 0 ? AbreFactoring(cn, dia) : EmpresasParaFactoring(cn);
    if (empresas.empty()) {
        platform::dialogs().message(
            {QStringLiteral("Antes debe seleccionar factoring para generar el excel"), {}, platform::Icon::Information});
        return false;
    }
    // The holder whose cheques the company takes: one with a cheque still to sell.
    const platform::RecordSet titulares =
        cn.query(QStringLiteral("SELECT DISTINCT c.run_titular FROM fnza_cheques_recibidos c "
                                "JOIN fnza_estados_cheques e ON e.cod_est = c.cod_estado "
                                "WHERE c.cod_factoring IS NULL AND c.run_titular <> '' "
                                "AND e.estado IN ('Vigente', 'Factoring') ORDER BY 1"));
    if (titulares.isEmpty()) {
        platform::dialogs().message({QStringLiteral("La busqueda no devolvio resultados"), {}, platform::Icon::Information});
        return false;
    }
    const QString titular = titulares.at(azar.bounded(static_cast<int>(titulares.recordCount())), 0).toString();
    // The holder was chosen by an earlier query, so his cheques may have been sold by another desk
    // in between; both empty checks below end the turn quietly.
    const platform::RecordSet rs = ChequesFactoringDeTitular(titular, cn);
    if (rs.isEmpty()) {
        platform::dialogs().message({QStringLiteral("La busqueda no devolvio resultados"), {}, platform::Icon::Information});
        return false;
    }
    // The grid as the window shows it, and the rows the user marks with a double click.
    QStringList encabezados;
    // The headings leave out the query's last two columns, while the rows below keep them all.
    for (int c = 0; c < rs.columnCount() - 2; ++c)
        encabezados << rs.columnName(c).toUpper();
    std::vector<QStringList> grilla;
    std::vector<size_t> vendibles;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // The row number goes first, so query column 0 lands at index 1 of the row. The
        // kFactoringCol constants are applied to this shifted row, not to the record set.
        QStringList fila{QString::number(i + 1)};
        for (int c = 0; c < rs.columnCount(); ++c)
            fila << (rs.at(i, c).isNull() ? QStringLiteral("Null") : common::textoCampo(rs.at(i, c)));
        // The size before the push is the index this row is about to get, so the test has to stay
        // ahead of the move into grilla.
        if (fila.at(kFactoringColEstado) == QLatin1String("Vigente") || fila.at(kFactoringColEstado) == QLatin1String("Factoring"))
            vendibles.push_back(grilla.size());
        grilla.push_back(std::move(fila));
    }
    if (vendibles.empty()) {
        platform::dialogs().message({QStringLiteral("La busqueda no devolvio resultados"), {}, platform::Icon::Information});
        return false;
    }
    const EmpresaFactoring& empresa = empresas[static_cast<size_t>(azar.bounded(static_cast<int>(empresas.size())))];
    // Now and then the follow-up window sells one of them instead, by "Cambiar Estado".
    if (azar.bounded(3) == 0) {
        const QStringList& fila = grilla[vendibles[static_cast<size_t>(azar.bounded(static_cast<int>(vendibles.size())))]];
        // section with start 1 keeps everything after the first " - ": an entry "7 - Factoring del
        // Sur" would give "Factoring del Sur". The last three values are the cheque as the grid
        // showed it.
        const ResultadoSeguimiento r = CambiaSeguimientoCheque(
            {fila.at(kFactoringColFolio).toLongLong(), QStringLiteral("Factoring"), empresa.entrada.section(QStringLiteral(" - "), 1),
             {fila.at(kFactoringColEstado), fila.at(kFactoringColEmpresa), fila.at(kFactoringColDevuelto)}},
            cn);
        if (r.aviso)
            platform::dialogs().message(*r.aviso);
        return r.cambiado;
    }
    const int marcas = std::min(static_cast<int>(vendibles.size()), 1 + static_cast<int>(azar.bounded(3)));
    // Rows are drawn with repetition, so three draws may mark fewer than three cheques; marking a
    // row again changes nothing.
    for (int m = 0; m < marcas; ++m) {
        const size_t k = static_cast<size_t>(azar.bounded(static_cast<int>(vendibles.size())));
        grilla[vendibles[k]][kFactoringColMarcar] = QStringLiteral("SI");
    }
    const ResultadoVentaFactoring venta = VendeChequesFactoring(ChequesParaVender(grilla), empresa, cn);
    // The connection's address in hexadecimal keeps apart the files of desks that work at once on
    // connections of their own.
    const QString ruta = QDir(QDir::tempPath())
                             .filePath(QStringLiteral("kalmeo_jornada_factoring_%1.xlsx")
                                           .arg(reinterpret_cast<quintptr>(&cn), 0, 16));
    // Written even when nothing was sold, so the sheet is also tried with an empty list.
    EscribePlanillaFactoring(ruta, encabezados, venta.vendidos, empresa);
    QFile::remove(ruta);
    if (!venta.omitidos.isEmpty())
        platform::dialogs().message({QStringLiteral("Estos cheques no se vendieron:\n") + venta.omitidos.join(QLatin1Char('\n')),
                                     QStringLiteral("Factoring"), platform::Icon::Information});
    // A sale that left out any marked cheque counts as not done, even if the others were sold.
    return !venta.vendidos.empty() && venta.omitidos.isEmpty();
}

}  // namespace kalmeo::test
