/*
 * Builds the overdue-fee letters of a campus: maintains the letter formats, picks the guardians
 * who owe a given number of months, fills in and stores their letters, and lists the stored ones
 * for printing. SeleccionaCartas freezes the day, reference month and guardians in a
 * SeleccionCartas; GeneraCartas takes that selection, reads the debts again under locks and writes
 * letters, paragraphs, course debts and log in one transaction. Saving and deleting a format take
 * the same "cob_cartaformato" lock as a generation, so these operations run one after another. The
 * text functions at the top are pure and produce the fixed-width debt table and the label values.
 * The last functions read hist_cobcartacab back by month, year and course, relying on how
 * GeneraCartas composes the delivery course.
 */
#include "finance/collection/cartas_cobranza.h"

#include "common/login_state.h"
#include "common/reloj.h"
#include "data/bloqueos.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"
#include "platform/values.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;
using platform::Params;

namespace {

const QString kCartasTituloFormato = QStringLiteral("Agente validador");
// Indexed by paragraph position 0 to 4, the same index as EdicionFormato::parrafos; the conflict
// message of GrabaFormatoCarta takes its names from here, so the order must follow the editor's.
const QString kCartasNombresParrafo[5] = {QStringLiteral("Cabecera"), QStringLiteral("Cuerpo"),
                                          QStringLiteral("Detalle Deuda"), QStringLiteral("Texto Post Detalle"),
                                          QStringLiteral("Post Data")};
// The current course row of a student.
const QString kCartasCursoVigente = QStringLiteral("1111-11-11");

// Fills with blanks on the right but does not cut: a text longer than ancho keeps its length and
// pushes the rest of its table row to the right.
QString cartasRelleno(const QString& texto, int ancho)
{
    return texto.leftJustified(ancho, u' ', false);
}

// Gives one parameter per list element, in list order, to pair with the markers that
// platform::marcasSql writes for the same number of elements.
Params cartasValores(const QStringList& lista)
{
    Params p;
    p.reserve(lista.size());
    for (const QString& s : lista)
        p << s;
    return p;
}

}  // namespace

// --- Texts of a letter ------------------------------------------------------------------------------

int MesReferenciaCartas(const QDate& hoy)
{
    // The callers take months below this number as overdue, so the current month counts from day
    // 11 on. On 10 May the result is 5 (overdue up to April); on 11 May it is 6 (May included).
    // From 11 December it is 13, which is no calendar month but lets December pass the "mes <"
    // test.
    return hoy.month() + (hoy.day() > 10 ? 1 : 0);
}

// The trailing blanks are part of the text, since TablaDeudaCarta adds no filling of its own to
// the month. Any number outside 1 to 11 gives December.
QString TextoMesCarta(int mes)
{
    switch (mes) {
    case 1: return QStringLiteral("Enero        ");
    case 2: return QStringLiteral("Febrero      ");
    case 3: return QStringLiteral("Marzo        ");
    case 4: return QStringLiteral("Abril        ");
    case 5: return QStringLiteral("Mayo         ");
    case 6: return QStringLiteral("Junio        ");
    case 7: return QStringLiteral("Julio        ");
    case 8: return QStringLiteral("Agosto       ");
    case 9: return QStringLiteral("Septiembre");
    case 10: return QStringLiteral("Octubre    ");
    case 11: return QStringLiteral("Noviembre");
    default: return QStringLiteral("Diciembre  ");
    }
}

QString TextoMontoCarta(qint64 pesos)
{
    const bool negativo = pesos < 0;
    QString digitos = QString::number(negativo ? -pesos : pesos);
    // Works from the right, so a point already inserted does not move the places still to come:
    // 1234567 becomes 1234.567 and then 1.234.567. The test i > 0 keeps 150 from becoming ".150".
    for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, u'.');
    // The sign goes before the currency mark: -1500 reads "-$1.500".
    return (negativo ? QStringLiteral("-$") : QStringLiteral("$")) + digitos;
}

// Returns exactly 21 characters, the width the debt table reserves for the name. First names
// contribute at most five letters: "Soto", "Diaz", "Alejandro" gives "Soto Diaz Aleja", 15
// characters, followed by 6 of filling.
QString TextoNombreCarta(const QString& apePat, const QString& apeMat, const QString& nombres)
{
    const QString t = apePat + u' ' + apeMat + u' ' + nombres.left(5);
    // The filling is the no-break space, not the plain blank used elsewhere in the row.
    return t.size() >= 21 ? t.left(21) : t + QString(21 - t.size(), QChar(0x00A0));
}

// Lays the debt out in character columns, so it depends on a fixed-width font. With a 13-character
// month text, a row has 8+13+4+4+3+21+2 = 55 characters before the credited amount and 69 before
// the month total; the literal widths of the footer lines below add up to the same 55 and 69.
// Changing one width means changing the others.
QString TablaDeudaCarta(const std::vector<LineaTablaDeuda>& lineas, qint64 totalAbono, qint64 totalMes)
{
    const QString fin = QStringLiteral("\r\n");
    QString t = QStringLiteral("        MES              AÑO    APELLIDO y NOMBRE      ABONO         TOTAL MES") + fin;
    t += QString(7, u' ') + QString(59, u'=') + fin;
    for (const LineaTablaDeuda& l : lineas)
        t += QString(8, u' ') + TextoMesCarta(l.mes) + QString(4, u' ') + QString::number(l.agno) + QString(3, u' ') +
             l.nombre + QString(2, u' ') + cartasRelleno(TextoMontoCarta(l.abono), 9) + QString(5, u' ') +
             cartasRelleno(TextoMontoCarta(l.total), 8) + fin;
    t += QString(7, u' ') + QString(59, QChar(0x00B7)) + fin;
    t += QString(44, u' ') + QStringLiteral("Totales") + QString(4, u' ') + cartasRelleno(TextoMontoCarta(totalAbono), 9) +
         QString(5, u' ') + cartasRelleno(TextoMontoCarta(totalMes), 9) + fin;
    t += QString(69, u' ') + QString(9, u'=') + fin;
    // The debt is the month totals less what was credited, the same difference GeneraCartas stores
    // in the letter's header. 56+11+2 puts it at column 69, under the double rule.
    t += QString(56, u' ') + QStringLiteral("TOTAL DEUDA") + QString(2, u' ') +
         cartasRelleno(TextoMontoCarta(totalMes - totalAbono), 9);
    return t;
}

// "12345678-9" becomes "12.345.678-9", and the nine characters of "1234567-8" get a leading blank:
// " 1.234.567-8". The input must carry its hyphen and check digit but no points, because the
// places are counted blindly.
QString RutCarta(const QString& rut)
{
    // Ten places filled from the right, points after the second and the fifth.
    QString lugares = rut.size() >= 10 ? rut.right(10) : QString(10 - rut.size(), u' ') + rut;
    // Characters beyond ten are kept in front rather than lost.
    const QString sobra = rut.size() > 10 ? rut.left(rut.size() - 10) : QString();
    return sobra + lugares.left(2) + u'.' + lugares.mid(2, 3) + u'.' + lugares.mid(5);
}

// The day has two digits and no blank follows the weekday's comma: weekday, "05 de ", month, " de
// 2024".
QString FechaCarta(const QDate& fecha)
{
    return platform::weekdayName(fecha.dayOfWeek()) + u',' + QStringLiteral("%1").arg(fecha.day(), 2, 10, QLatin1Char('0')) +
           QStringLiteral(" de ") + platform::monthName(fecha.month()) + QStringLiteral(" de ") + QString::number(fecha.year());
}

QString BloqueColegioCarta(const QString& nomEst, const QString& nomAlu, const QString& apePat, const QString& apeMat,
                           int numGra, const QString& letCur, const QString& codEns)
{
    // Any teaching code not tested below, 310 among them, is printed as "Media". The grade number
    // is printed for the kindergarten levels as well.
    QString nivel = QStringLiteral("Media");
    if (codEns == QLatin1String("996"))
        nivel = QStringLiteral("Pre-Kinder");
    else if (codEns == QLatin1String("010"))
        nivel = QStringLiteral("Kinder");
    else if (codEns == QLatin1String("110"))
        nivel = QStringLiteral("Basico");
    return nomEst + u'\n' + QStringLiteral("Alumno(a) ") + nomAlu + u' ' + apePat + u' ' + apeMat + u'\n' +
           QStringLiteral("Curso ") + QString::number(numGra) + QStringLiteral("° ") + letCur + u' ' + nivel;
}

// Translates the label definitions into "[label]" and value pairs for common::LlenaEtiquetas. A
// definition whose table or field is not recognised gives no pair, so it supplies no replacement
// text; a recognised one with empty data gives an empty value.
std::vector<common::EtiquetaValor> ValoresEtiquetasCarta(const std::vector<EtiquetaCarta>& etiquetas,
                                                         const DatosApoderadoCarta& d, const QDate& fechaGen)
{
    std::vector<common::EtiquetaValor> valores;
    for (const EtiquetaCarta& e : etiquetas) {
        // Empty means "not recognised", which differs from a recognised field whose value is an
        // empty string.
        std::optional<QString> v;
        if (e.tabla == QLatin1String("apoderados")) {
            // The RUT is formatted only when guardian data was found; RutCarta on an empty string
            // would return blanks and points instead of nothing.
            if (e.campo == QLatin1String("RUT_APO"))
                v = d.hay ? RutCarta(d.rut) : QString();
            else if (e.campo == QLatin1String("APE1_APO"))
                v = d.ape1;
            else if (e.campo == QLatin1String("NOMS_APO"))
                v = d.noms;
            else if (e.campo == QLatin1String("DIR_APO"))
                v = d.dir;
            else if (e.campo == QLatin1String("APE2_APO"))
                v = d.ape2;
        } else if (e.tabla == QLatin1String("fechagen")) {
            // For this table and for establecimientos the field name is not looked at: the table
            // alone decides the value.
            v = FechaCarta(fechaGen);
        } else if (e.tabla == QLatin1String("establecimientos")) {
            v = d.bloqueColegio;
        }
        // A definition with an empty label would otherwise produce the pair "[]".
        if (v && !e.label.isEmpty())
            valores.emplace_back(u'[' + e.label + u']', *v);
    }
    return valores;
}

// --- Formats ------------------------------------------------------------------------------------------

std::vector<FilaFormatoCarta> ListaFormatosCarta(Connection& cn)
{
    std::vector<FilaFormatoCarta> filas;
    for (platform::RecordSet rs = cn.query(QStringLiteral(
             "SELECT nformato, titulo, descripcion, cond_cuotas FROM cob_cartaformato ORDER BY nformato"));
         !rs.eof(); rs.moveNext())
        filas.push_back({rs["nformato"].toInt(), rs["titulo"].toString(), rs["descripcion"].toString(), rs["cond_cuotas"].toInt()});
    return filas;
}

std::vector<EtiquetaCarta> LeeEtiquetasCarta(Connection& cn)
{
    std::vector<EtiquetaCarta> filas;
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT label, descripcion, campo, tabla FROM cob_labels ORDER BY id"));
         !rs.eof(); rs.moveNext())
        filas.push_back({rs["label"].toString(), rs["descripcion"].toString(), rs["campo"].toString(), rs["tabla"].toString()});
    return filas;
}

// Gives at most five texts in the order of posicion; a shorter table gives a shorter list, so
// callers must check the size before indexing.
QStringList LeeExplicacionesCarta(Connection& cn)
{
    QStringList l;
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT descripcion FROM cob_tpar_descripcion ORDER BY posicion LIMIT 5"));
         !rs.eof(); rs.moveNext())
        l << rs["descripcion"].toString();
    return l;
}

// Only a proposal: nothing is reserved, and another workstation may get the same number.
// GrabaFormatoCarta checks the code again under the lock and changes it if it is taken.
int ProponeCodigoFormato(Connection& cn)
{
    return data::MayorCodigoFormato(cn) + 1;
}

std::optional<FormatoGuardado> CargaFormatoCarta(int nformato, Connection& cn)
{
    return data::LeeFormatoCarta(nformato, cn);
}

// Without `cargado` the edition is a new format; with it, an edit of the format as it was loaded.
// An edit is merged field by field: what the user did not touch keeps the value now stored, and a
// field changed both here and elsewhere refuses the whole save. The input checks run before the
// transaction, so a refusal touches no row.
ResultadoFormato GrabaFormatoCarta(const EdicionFormato& e, const std::optional<CargaEditorFormato>& cargado, Connection& cn)
{
    ResultadoFormato r;
    // Records the message and the name of the control at fault in the outer result and returns a
    // copy, which lets each check below be a single return.
    const auto refusa = [&](const QString& texto, const QString& control, Icon icono = Icon::Warning) {
        r.mensajes.push_back({texto, kCartasTituloFormato, icono});
        r.control = control;
        return r;
    };
    if (e.titulo.trimmed().isEmpty())
        return refusa(QStringLiteral("Faltan Datos antes de guardar"), QStringLiteral("Text3"), Icon::None);
    if (e.descripcion.trimmed().isEmpty())
        return refusa(QStringLiteral("Faltan Datos antes de guardar"), QStringLiteral("Text4"), Icon::None);
    if (e.condicion.trimmed().isEmpty())
        return refusa(QStringLiteral("Faltan Datos antes de guardar"), QStringLiteral("IMCcuotas"), Icon::None);
    // The length is that of the text as typed, outer blanks included, because that is what gets
    // stored.
    if (e.titulo.size() > 60)
        return refusa(QStringLiteral("El título de la carta tiene más de 60 caracteres."), QStringLiteral("Text3"));
    if (e.descripcion.size() > 80)
        return refusa(QStringLiteral("La descripción de la carta tiene más de 80 caracteres."), QStringLiteral("Text4"));
    bool ok = false;
    const int condicion = e.condicion.trimmed().toInt(&ok);
    // The range 1 to 24 is checked on the parsed number; "2,5" or "dos" fails through ok.
    if (!ok || condicion < 1 || condicion > 24)
        return refusa(QStringLiteral("La condición debe ser un número de 1 a 24."), QStringLiteral("IMCcuotas"));

    return platform::retryTransaction(cn, [&] {
        // This result hides the outer one on purpose of scope: each run of the lambda starts with
        // no messages and with its own transaction.
        ResultadoFormato r;
        platform::Transaction tx(cn);
        // Must come before the reads below. Two new formats saved at once would otherwise both see
        // the same highest code and take the same next one.
        data::TomaBloqueoEnTransaccion(QStringLiteral("cob_cartaformato"), cn);
        EdicionFormato hecha = e;
        // A text that is not a number gives 0, which for a new format leads to the next free code.
        // When editing, this value is replaced by the loaded format's own code.
        int codigo = e.codigo.trimmed().toInt();
        if (!cargado) {
            const int pedido = codigo;
            // Example: the user asked for 7, another workstation has stored 7 and the highest code
            // is 9, so the format is stored as 10. The message further down tells the user, and
            // the save still succeeds.
            if (codigo < 1 || data::LeeFormatoCarta(codigo, cn, true))
                codigo = data::MayorCodigoFormato(cn) + 1;
            data::InsertaFormatoCarta({codigo, e.titulo, e.descripcion, condicion}, cn);
            // A new format gets its five paragraphs, empty ones too.
            std::vector<std::pair<int, QString>> parrafos;
            for (int i = 0; i < 5; ++i)
                parrafos.emplace_back(i, e.parrafos[i]);
            data::GrabaParrafosFormato(codigo, parrafos, cn);
            if (codigo != pedido)
                r.mensajes.push_back({QStringLiteral("El código %1 fue tomado en otro equipo mientras editaba: el formato "
                                                     "se grabó con el código %2.").arg(pedido).arg(codigo),
                                      QStringLiteral("Formato de Carta"), Icon::Information});
        } else {
            codigo = cargado->guardado.fila.nformato;
            // Read again under the lock; the comparisons below set this state against the one the
            // editor loaded.
            const std::optional<FormatoGuardado> ahora = data::LeeFormatoCarta(codigo, cn, true);
            if (!ahora) {
                r.mensajes.push_back({QStringLiteral("El formato %1 ya no existe: otro usuario lo eliminó. No se grabó.").arg(codigo),
                                      kCartasTituloFormato, Icon::Warning});
                // Leaves before the commit, so nothing of this transaction is kept.
                return r;
            }
            // `antes` is what the database held on loading and `visto` what the editor displayed.
            // The user's changes are found against `visto`, other people's changes against
            // `antes`.
            const FilaFormatoCarta& antes = cargado->guardado.fila;
            const EdicionFormato& visto = cargado->mostrado;
            QStringList ajenos;
            // Starts from the row as stored now, not as loaded, so the update does not undo
            // another user's change to a field this user left alone.
            FilaFormatoCarta fila = ahora->fila;
            bool cambiaFila = false;
            // Loaded title "A": if the user left it and the database now has "C", "C" stays. If
            // the user typed "B" and the database still has "A", "B" is written. If the user typed
            // "B" and the database has "C", the title is reported in `ajenos`.
            const auto campo = [&](const QString& editado, const QString& mostrado, const QString& leido, const QString& guardado,
                                   QString& destino, const QString& nombre) {
                if (editado == mostrado)
                    return;
                if (leido != guardado)
                    ajenos << nombre;
                destino = editado;
                cambiaFila = true;
            };
            campo(e.titulo, visto.titulo, ahora->fila.titulo, antes.titulo, fila.titulo, QStringLiteral("el título"));
            campo(e.descripcion, visto.descripcion, ahora->fila.descripcion, antes.descripcion, fila.descripcion,
                  QStringLiteral("la descripción"));
            // The user's change is judged on the trimmed text, so added blanks are no change; the
            // other user's change is judged on the stored numbers.
            if (e.condicion.trimmed() != visto.condicion.trimmed()) {
                if (ahora->fila.condCuotas != antes.condCuotas)
                    ajenos << QStringLiteral("la condición");
                fila.condCuotas = condicion;
                cambiaFila = true;
            }
            std::vector<std::pair<int, QString>> parrafos;
            for (int i = 0; i < 5; ++i) {
                // A paragraph with no row either on loading or now is written even if untouched,
                // so the format ends up with it. If another user has added it meanwhile, it counts
                // as present and is left alone.
                const bool falta = !ahora->parrafos[i] && !cargado->guardado.parrafos[i];
                if (e.parrafos[i] == visto.parrafos[i] && !falta)
                    continue;
                // Both sides are optionals: a paragraph that disappeared or appeared since loading
                // counts as changed, just like one with a different text.
                if (ahora->parrafos[i] != cargado->guardado.parrafos[i])
                    ajenos << QStringLiteral("el párrafo \"%1\"").arg(kCartasNombresParrafo[i]);
                parrafos.emplace_back(i, e.parrafos[i]);
            }
            // The conflicts were gathered first so that one message names them together. Nothing
            // has been written yet at this point, and a single conflict drops the user's other
            // changes too.
            if (!ajenos.isEmpty()) {
                r.mensajes.push_back({QStringLiteral("No se grabó el formato %1: otro usuario cambió %2 después de que usted "
                                                     "lo abrió. Cancele y vuelva a editarlo.")
                                          .arg(codigo)
                                          .arg(ajenos.join(QStringLiteral(", "))),
                                      kCartasTituloFormato, Icon::Warning});
                return r;
            }
            if (cambiaFila)
                data::ActualizaFormatoCarta(fila, cn);
            data::GrabaParrafosFormato(codigo, parrafos, cn);
        }
        // The edition as typed, with the code really used, becomes the "shown" state of the
        // result; the next save from the same editor compares against it.
        hecha.codigo = QString::number(codigo);
        // Reads the stored state back before the commit. The optional is dereferenced without a
        // test because the row was just inserted or found under the lock.
        r.cargado = CargaEditorFormato{*data::LeeFormatoCarta(codigo, cn), hecha};
        tx.commit();
        r.grabado = true;
        r.nformato = codigo;
        return r;
    });
}

// A format that letters refer to is kept, because their headers point to it by nformato. The lock
// keeps a generation, which takes it too, from adding a letter between the count and the delete.
ResultadoEliminaFormato EliminaFormatoCobranza(int nformato, Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        ResultadoEliminaFormato r;
        platform::Transaction tx(cn);
        data::TomaBloqueoEnTransaccion(QStringLiteral("cob_cartaformato"), cn);
        if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM hist_cobcartacab WHERE nformato = ?"), {nformato}).toLongLong() > 0) {
            r.mensaje = {QStringLiteral("Es imposile borrar este formato debido a que tiene cartas vinculadas"),
                         QStringLiteral("Imposible"), Icon::Warning};
            return r;
        }
        data::EliminaFormatoCarta(nformato, cn);
        tx.commit();
        r.eliminado = true;
        r.mensaje = {QStringLiteral("El formato de carta %1 se ha borrado").arg(nformato), QStringLiteral("Confirmación"), Icon::None};
        return r;
    });
}

// --- Generation ---------------------------------------------------------------------------------------

QString CampusCartas(Connection& cn)
{
    // The school's registry number is shared by its annexes and pre-school unit: the installation's
    // own campus (cfg CODVQ) first among them.
    return cn.scalar(QStringLiteral("SELECT h.colegio FROM establecimientos e JOIN hist_cod_colegio h ON e.rdb = h.cod_rbd "
                                    "ORDER BY h.colegio = (SELECT valor FROM cfg WHERE param = ? LIMIT 1) DESC, h.colegio LIMIT 1"),
                     {QStringLiteral("CODVQ")})
        .toString();
}

// The test goes by the format's condition, not by its number: if two formats both have condition
// 2, letters from one in May block the other for the rest of May. The condition compared is the
// one the format has now.
bool HayCartasDelMes(int condicion, int agno, const QDate& hoy, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM hist_cobcartacab h JOIN cob_cartaformato f ON f.nformato = h.nformato "
                                    "WHERE MONTH(h.fec_gen) = ? AND YEAR(h.fec_gen) = ? AND f.cond_cuotas = ?"),
                     {hoy.month(), agno, condicion})
               .toLongLong() > 0;
}

namespace {

// Month rows overdue before `referencia`, of guardians of a student with a class-list row of the year.
const QString kCartasMesesVencidos = QStringLiteral(
    "FROM fnza_mensualidad m WHERE m.colegio = ? AND m.agno = ? AND m.monto_mens - m.abono_mens > 0 AND m.mes < ? "
    "AND EXISTS (SELECT 1 FROM apo_x_alu a JOIN alu_x_cur c ON c.ci_alu = a.ci_alu AND c.agno = a.agno "
    "WHERE a.rut_apo = m.run_apo AND a.agno = m.agno)");

// One overdue month row of a guardian. folioMens is the key that leads to its fee details.
struct CartasMes {
    qint64 folioMens = 0;
    QString rutApo;
    int mes = 0;
};

// One student's fee within a month row; a month row can have several, one for each student of the
// guardian.
struct CartasDetalle {
    int mes = 0;
    int agno = 0;
    qint64 abono = 0;
    qint64 total = 0;
    QString nombre;
    QString curso;
    QString codEns;
};

}  // namespace

// Reads without locking and writes nothing. The count must equal the condition exactly: on 12 May
// the reference is 6, so a guardian owing March and April is chosen for condition 2, while one
// owing March, April and May is chosen for condition 3 only. Day and reference are stored so that
// GeneraCartas works with the same ones even if midnight or day 11 passes in between.
SeleccionCartas SeleccionaCartas(const PedidoCartas& pedido, Connection& cn)
{
    SeleccionCartas s;
    s.pedido = pedido;
    s.colegio = CampusCartas(cn);
    s.agno = common::loginState().AnnoActual.toInt();
    s.hoy = common::Reloj::Hoy(cn);
    s.referencia = MesReferenciaCartas(s.hoy);
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT m.run_apo ") + kCartasMesesVencidos +
                                               QStringLiteral(" GROUP BY m.run_apo HAVING COUNT(*) = ? ORDER BY m.run_apo"),
                                           {s.colegio, s.agno, s.referencia, pedido.condicion});
         !rs.eof(); rs.moveNext())
        s.apoderados << rs.field(0).toString();
    return s;
}

// Works in three steps within one transaction: lock and check that the run is still valid, read
// the debts again and compose the letters in memory, then write them together. The early returns
// for a changed format or a repeated run come before the first insert and without a commit.
ResultadoCartas GeneraCartas(const SeleccionCartas& s, Connection& cn)
{
    const int n = s.pedido.condicion;
    // The last month counted as overdue, under which the course debts are recorded: reference 6
    // gives 5, and reference 13 gives 12.
    const int mesEstadistica = s.referencia - 1;
    // Taken once, outside the lambda, so the log rows of a run share one start time.
    const QDateTime inicio(s.hoy, QTime::currentTime().addMSecs(-QTime::currentTime().msec()));
    const QString usuario = common::loginState().UsuarioActual;

    return platform::retryTransaction(cn, [&] {
        ResultadoCartas r;
        platform::Transaction tx(cn);
        // The campus lock comes first and the formats' lock second; keep this order in any code
        // that takes both. Saving and deleting a format take just the second one, so they cannot
        // form a cycle with this run.
        data::TomaBloqueoEnTransaccion(QStringLiteral("cartas_cobranza_") + s.colegio, cn);
        // The format the list showed, read again behind the formats' own lock row (a save or a delete
        // on another workstation waits for the run, or the run sees what it did).
        data::TomaBloqueoEnTransaccion(QStringLiteral("cob_cartaformato"), cn);
        const QVariant condicionAhora = cn.scalar(QStringLiteral("SELECT cond_cuotas FROM cob_cartaformato WHERE nformato = ?"),
                                                  {s.pedido.nformato});
        // A null means the format was deleted after the list was shown. A different condition
        // would make the chosen guardians wrong for the letter's text.
        if (condicionAhora.isNull() || condicionAhora.toInt() != n) {
            r.formatoCambiado = true;
            return r;
        }
        // Has to be tested under the locks: a second run that was waiting finds the first one's
        // letters here and stops.
        if (HayCartasDelMes(n, s.agno, s.hoy, cn)) {
            r.repetida = true;
            return r;
        }
        std::vector<data::FilaBitacoraCartas> bitacora;
        std::vector<data::FilaCartaCobranza> cartas;
        std::vector<data::FilaParrafoCarta> parrafos;
        // Remaining debt by course code, summed over the guardians and turned into statistics rows
        // at the end.
        std::map<QString, qint64> deudaCurso;

        // An empty selection would give "IN ()", which is not valid SQL. The run still goes on to
        // write its log entry.
        if (!s.apoderados.isEmpty()) {
            const Params ruts = cartasValores(s.apoderados);
            const QString enRuts = platform::marcasSql(s.apoderados.size());

            // The chosen guardians' overdue month rows, locked and read again.
            Params p{s.colegio, s.agno, s.referencia};
            // The values must follow the order of the markers: campus, year and reference from
            // kCartasMesesVencidos, then the guardians of the IN list.
            p << ruts;
            std::map<QString, std::vector<CartasMes>> meses;
            for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT m.folio_mens, m.run_apo, m.mes ") + kCartasMesesVencidos +
                                                       QStringLiteral(" AND m.run_apo IN (") + enRuts +
                                                       QStringLiteral(") ORDER BY m.folio_mens FOR UPDATE"),
                                                   p);
                 !rs.eof(); rs.moveNext())
                meses[rs.field(1).toString()].push_back({rs.field(0).toLongLong(), rs.field(1).toString(), rs.field(2).toInt()});
            QStringList siguen;
            QVariantList folios;
            for (const QString& rut : s.apoderados) {
                auto it = meses.find(rut);
                // Someone who paid one of 3 months after the selection now has 2 rows and gets no
                // letter, and so does someone who now owes more. They are reported in sinCarta
                // rather than charged a different number of months.
                if (it == meses.end() || int(it->second.size()) != n) {
                    r.sinCarta << rut;
                    meses.erase(rut);
                    continue;
                }
                // The query is ordered by folio_mens, not by month. Month order matters twice: for
                // the lines of the table and because the last month visited decides the delivery
                // course.
                std::sort(it->second.begin(), it->second.end(),
                          [](const CartasMes& a, const CartasMes& b) { return a.mes < b.mes; });
                siguen << rut;
                for (const CartasMes& m : it->second)
                    folios << m.folioMens;
            }

            if (!siguen.isEmpty()) {
                // Their fee details, read past any change committed meanwhile.
                QHash<qint64, std::vector<CartasDetalle>> detalles;
                // Seven values for the seven markers that precede the IN list, in the order they
                // appear in the statement: course year, current-row date, enrolment year, active
                // flag, the two excluded flags and the detail's year.
                Params pd{s.agno, kCartasCursoVigente, s.agno, QStringLiteral("SI"), QStringLiteral("1"), QStringLiteral("1"), s.agno};
                pd << folios;
                // The joins narrow the details to students with an active enrolment, neither
                // ind_cheq nor ind_beca at "1", that matches their current course row in level,
                // grade and date. A guardian can therefore have the right number of month rows and
                // still no detail left; the sum is then 0 and the case ends among the anomalies.
                for (platform::RecordSet rs = cn.query(
                         QStringLiteral(
                             "SELECT d.folio_mens, d.mes, d.agno, d.monto_abono, d.monto_tot_cuota, p.ape_pat_alu, p.ape_mat_alu, "
                             "p.nom_alu, c.cod_ens, c.num_gra, c.let_cur "
                             "FROM fnza_detalle_mensualidad d "
                             "JOIN postulantes p ON p.ci_alu = d.run_alu "
                             "JOIN alu_x_cur c ON c.ci_alu = d.run_alu AND c.agno = ? AND c.fec_cam = ? "
                             "JOIN matriculas t ON t.ci_alu = d.run_alu AND t.anno_mat = ? AND t.activo_alu = ? AND t.ind_cheq <> ? "
                             "AND t.ind_beca <> ? AND t.cod_ens = c.cod_ens AND t.num_gra = c.num_gra AND t.fec_mat = c.fec_mat "
                             "WHERE d.agno = ? AND d.folio_mens IN (") +
                             platform::marcasSql(folios.size()) +
                             QStringLiteral(") ORDER BY d.folio_mens, d.mes, d.agno, d.folio_dtll LOCK IN SHARE MODE"),
                         pd);
                     !rs.eof(); rs.moveNext()) {
                    CartasDetalle d;
                    d.mes = rs["mes"].toInt();
                    d.agno = rs["agno"].toInt();
                    d.abono = rs["monto_abono"].toLongLong();
                    d.total = rs["monto_tot_cuota"].toLongLong();
                    d.nombre = TextoNombreCarta(rs["ape_pat_alu"].toString(), rs["ape_mat_alu"].toString(), rs["nom_alu"].toString());
                    d.codEns = rs["cod_ens"].toString();
                    // Level, grade and letter run together: "110", "3" and "A" give "1103A".
                    // CursosConCartas and CartasDelCurso cut this text by position, so the layout
                    // must not change here alone.
                    d.curso = d.codEns + rs["num_gra"].toString() + rs["let_cur"].toString();
                    detalles[rs["folio_mens"].toLongLong()].push_back(d);
                }

                // Teaching code to its rank, used as a prefix when choosing the course that
                // receives the letter.
                QHash<QString, QString> ordenes;
                for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT cod_ens, ord_ens FROM codigos_ensenanza")); !rs.eof();
                     rs.moveNext())
                    ordenes.insert(rs.field(0).toString(), rs.field(1).toString());

                const std::vector<EtiquetaCarta> etiquetas = LeeEtiquetasCarta(cn);
                std::vector<std::pair<QString, QString>> textos;  // kind, text of the format
                // FIELD puts the known kinds in reading order. It returns 0 for a kind outside the
                // list, so such a paragraph would come before the heading.
                for (platform::RecordSet rs = cn.query(
                         QStringLiteral("SELECT tpar, texto FROM cob_cartacabdeta WHERE nformato = ? "
                                        "ORDER BY FIELD(tpar, ?, ?, ?, ?, ?), tpar"),
                         {s.pedido.nformato, QStringLiteral("CAB"), QStringLiteral("CUE"), QStringLiteral("DET"),
                          QStringLiteral("POS"), QStringLiteral("FIN")});
                     !rs.eof(); rs.moveNext())
                    textos.emplace_back(rs.field(0).toString(), rs.field(1).toString());

                // The guardians' data for the labels: their first student of the year by RUN.
                QHash<QString, DatosApoderadoCarta> datos;
                for (platform::RecordSet rs = cn.query(
                         QStringLiteral(
                             "SELECT a.rut_apo, ap.ape1_apo, ap.noms_apo, ap.dir_apo, ap.ape2_apo, e.nom_est, p.nom_alu, "
                             "p.ape_pat_alu, p.ape_mat_alu, c.num_gra, c.let_cur, c.cod_ens "
                             "FROM apo_x_alu a JOIN alu_x_cur c ON c.ci_alu = a.ci_alu AND c.agno = a.agno "
                             "JOIN postulantes p ON p.ci_alu = a.ci_alu JOIN apoderados ap ON ap.rut_apo = a.rut_apo "
                             "JOIN (SELECT nom_est FROM establecimientos LIMIT 1) e "
                             "WHERE a.agno = ? AND a.rut_apo IN (") +
                             platform::marcasSql(siguen.size()) +
                             QStringLiteral(") ORDER BY a.rut_apo, a.ci_alu, (c.fec_cam = ?) DESC"),
                         [&] {
                             // The date goes last because its marker is in the ORDER BY, after the
                             // IN list.
                             Params q{s.agno};
                             q << cartasValores(siguen) << kCartasCursoVigente;
                             return q;
                         }());
                     !rs.eof(); rs.moveNext()) {
                    const QString rut = rs["rut_apo"].toString();
                    // The first row for each guardian wins. The ORDER BY makes it the student with
                    // the lowest RUN and, within that student, the current course row ahead of
                    // older ones.
                    if (datos.contains(rut))
                        continue;
                    DatosApoderadoCarta d;
                    d.hay = true;
                    d.rut = rut;
                    d.ape1 = rs["ape1_apo"].toString();
                    d.noms = rs["noms_apo"].toString();
                    d.dir = rs["dir_apo"].toString();
                    d.ape2 = rs["ape2_apo"].toString();
                    d.bloqueColegio = BloqueColegioCarta(rs["nom_est"].toString(), rs["nom_alu"].toString(),
                                                         rs["ape_pat_alu"].toString(), rs["ape_mat_alu"].toString(),
                                                         rs["num_gra"].toInt(), rs["let_cur"].toString(), rs["cod_ens"].toString());
                    datos.insert(rut, d);
                }

                // Combines the selection's day with the database's time. HayCartasDelMes looks for
                // that same day's month, so the letters must carry s.hoy and not a date read anew.
                const QDateTime fecGen(s.hoy, cn.scalar(QStringLiteral("SELECT CURTIME()")).toTime());
                // Continues from the highest stored folio. The numbers do not collide with another
                // campus's run, because the formats' lock is common to the campuses and is held
                // here.
                qint64 folio = data::MayorFolioCarta(cn);

                for (const QString& rut : siguen) {
                    qint64 ta = 0, tt = 0;
                    std::vector<LineaTablaDeuda> lineas;
                    QString mejor = QStringLiteral(" ");
                    QString cursoEntrega;
                    for (const CartasMes& m : meses[rut]) {
                        QString candidato = QStringLiteral(" ");
                        QString cursoCandidato;
                        // The choice starts again with each month, so the course kept at the end
                        // comes from the last month's unpaid details, and it is empty if that
                        // month has none with a ranked level.
                        mejor = QStringLiteral(" ");
                        cursoEntrega.clear();
                        for (const CartasDetalle& d : detalles.value(m.folioMens)) {
                            // Settled details give no line. One credited beyond its total does
                            // stay, with a negative remainder that lowers the guardian's sum.
                            if (d.total - d.abono == 0)
                                continue;
                            lineas.push_back({d.mes, d.agno, d.nombre, d.abono, d.total});
                            tt += d.total;
                            ta += d.abono;
                            const auto orden = ordenes.constFind(d.codEns.left(3));
                            if (orden != ordenes.constEnd()) {
                                // Rank and course are compared as text. With rank "2" for 110 and
                                // "3" for 310, the candidates "21103A" and "33101B" send the
                                // letter to 3101B. Being text, a rank "10" would sort below "2".
                                candidato = *orden + d.curso;
                                cursoCandidato = d.curso;
                            }
                            // The single blank is the floor: a detail whose level has no rank
                            // leaves the candidate blank, its trimmed text is empty, and an empty
                            // text is not greater than a blank.
                            if (candidato.trimmed() > mejor) {
                                mejor = candidato;
                                cursoEntrega = cursoCandidato;
                            }
                            // Added before the guardian's sum is judged, so the course statistics
                            // include the details of guardians who end up without a letter.
                            deudaCurso[d.curso] += d.total - d.abono;
                        }
                    }
                    const qint64 deuda = tt - ta;
                    // The sum can reach zero or less when no detail passed the joins, or when an
                    // overpaid month cancels another: 50000 owed and 50000 paid in excess give 0.
                    if (deuda <= 0) {
                        r.anomalas << rut;
                        bitacora.push_back({inicio,
                                            QStringLiteral("Deuda anomala en la generacion para el apoderado con rut ") + rut +
                                                QStringLiteral(" con el siguiente deuda ") +
                                                (deuda >= 0 ? QStringLiteral(" ") : QString()) + QString::number(deuda) +
                                                QStringLiteral(", para los apoderados con ") + QString::number(n) +
                                                QStringLiteral(" Mensualidades atrasadas en el Curso") + cursoEntrega,
                                            usuario});
                        // Nothing to collect: the entry says why, and no letter asks for 0.
                        continue;
                    }
                    // Raised after the anomaly test, so skipped guardians leave no gap and
                    // folioDesde to folioHasta covers exactly the letters of this run.
                    ++folio;
                    cartas.push_back({folio, rut, fecGen, s.pedido.nformato, deuda, cursoEntrega});
                    // 0 stands for "no letter yet", so the first folio is set once.
                    if (r.folioDesde == 0)
                        r.folioDesde = folio;
                    r.folioHasta = folio;
                    ++r.cartas;
                    const auto valores = ValoresEtiquetasCarta(etiquetas, datos.value(rut), fecGen.date());
                    for (const auto& [tpar, texto] : textos) {
                        // The labels are replaced before the debt table is appended, so the names
                        // and amounts in the table are not searched for labels.
                        QString t = common::LlenaEtiquetas(texto, valores);
                        if (tpar == QLatin1String("DET"))
                            t += TablaDeudaCarta(lineas, ta, tt);
                        parrafos.push_back({folio, tpar, t});
                    }
                }
            }
        }

        // Written on a run without letters too, so the log shows that it took place.
        bitacora.push_back({inicio,
                            QStringLiteral("Generacion de Cartas desde folio %1 hasta %2 para los apoderados con %3 "
                                           "Mensualidades atrasadas")
                                .arg(r.folioDesde)
                                .arg(r.folioHasta)
                                .arg(n),
                            usuario});
        // One row for each course with an unpaid detail, under the last overdue month and the
        // condition of the run.
        std::vector<data::FilaDeudaCurso> estadisticas;
        for (const auto& [curso, deuda] : deudaCurso)
            estadisticas.push_back({curso, mesEstadistica, s.agno, deuda, n});
        // The writes are gathered here, after the composing, and share one commit: a failure in
        // one of them leaves neither letters without paragraphs nor statistics without letters.
        data::InsertaCartas(cartas, cn);
        data::InsertaParrafosCartas(parrafos, cn);
        data::SumaDeudasCurso(estadisticas, cn);
        data::InsertaBitacoraCartas(bitacora, cn);
        tx.commit();
        return r;
    });
}

// The two refusals are answered first, because in those cases the counters say nothing about the
// guardians.
MessageRequest MensajeCartas(const ResultadoCartas& r, int condicion)
{
    if (r.repetida)
        return {QStringLiteral("No esta permitida tal accion"), QString(), Icon::None};
    if (r.formatoCambiado)
        return {QStringLiteral("El formato de la lista fue eliminado o cambió de condición en otro equipo: no se generaron "
                               "cartas. Revise la lista de formatos y vuelva a generar."),
                QStringLiteral("Cartas de Cobranza"), Icon::Warning};
    QString t;
    // Zero letters has two meanings: with both lists empty nobody owed that number of months;
    // otherwise there were candidates, and the paragraphs added below say why each was left out.
    if (r.cartas == 0)
        t = r.anomalas.isEmpty() && r.sinCarta.isEmpty()
                ? QStringLiteral("No hay apoderados con %1 mensualidades atrasadas: no se generaron cartas.").arg(condicion)
                : QStringLiteral("No se generaron cartas para los apoderados con %1 mensualidades atrasadas.").arg(condicion);
    else if (r.cartas == 1)
        t = QStringLiteral("Se generó 1 carta, folio %1.").arg(r.folioDesde);
    else
        t = QStringLiteral("Se generaron %1 cartas, folios %2 a %3.").arg(r.cartas).arg(r.folioDesde).arg(r.folioHasta);
    if (!r.sinCarta.isEmpty())
        t += QStringLiteral("\n\nSin carta, porque su deuda cambió durante la generación: ") + r.sinCarta.join(QStringLiteral(", "));
    if (!r.anomalas.isEmpty())
        t += QStringLiteral("\n\nSin carta, porque lo que deben suma cero o menos (quedó anotado en el registro de "
                            "generación): ") +
             r.anomalas.join(QStringLiteral(", "));
    return {t, QStringLiteral("Cartas de Cobranza"), Icon::Information};
}

// --- Printed letters ----------------------------------------------------------------------------------

qint64 CuentaCartasCobranza(Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM hist_cobcartacab")).toLongLong();
}

// A blank code is "INDEFINIDO", the case of a letter stored without a delivery course, while an
// unknown code gives an empty string. The names are not those BloqueColegioCarta prints on the
// letter.
QString NombreEnsenanzaCartas(const QString& codEns)
{
    if (codEns.trimmed().isEmpty())
        return QStringLiteral("INDEFINIDO");
    if (codEns == QLatin1String("310"))
        return QStringLiteral("Media");
    if (codEns == QLatin1String("110"))
        return QStringLiteral("Basica");
    if (codEns == QLatin1String("010"))
        return QStringLiteral("Parvularia");
    if (codEns == QLatin1String("996"))
        return QStringLiteral("PreKinder");
    return {};
}

// Takes the stored course apart by position: "1103A" gives level "110" and course "3ºA", with the
// grade read as one digit. Letters are grouped, so a course appears once for the month however
// many letters it has.
std::vector<FilaCursoCartas> CursosConCartas(int mes, int agno, Connection& cn)
{
    std::vector<FilaCursoCartas> filas;
    for (platform::RecordSet rs = cn.query(
             QStringLiteral("SELECT LEFT(cursoentrega, 3) AS ens, CONCAT(SUBSTRING(cursoentrega, 4, 1), ?, "
                            "SUBSTRING(cursoentrega, 5, 1)) AS curso, MONTH(fec_gen) AS mes, YEAR(fec_gen) AS agno "
                            "FROM hist_cobcartacab WHERE MONTH(fec_gen) = ? AND YEAR(fec_gen) = ? "
                            "GROUP BY ens, curso, mes, agno ORDER BY ens, curso, mes, agno"),
             {QStringLiteral("º"), mes, agno});
         !rs.eof(); rs.moveNext()) {
        const QString ens = rs["ens"].toString();
        // Letters without a course keep a row of their own, shown under the code "NODEF".
        filas.push_back({ens.trimmed().isEmpty() ? QStringLiteral("NODEF") : ens, NombreEnsenanzaCartas(ens),
                         rs["curso"].toString(), rs["mes"].toInt(), rs["agno"].toInt()});
    }
    return filas;
}

// gradoLetra is the two stored characters, "3A", without the "º" that CursosConCartas puts between
// them. The inner join leaves out a letter whose guardian is no longer in apoderados.
std::vector<FilaCartaLista> CartasDelCurso(int mes, int agno, const QString& codEns, const QString& gradoLetra, Connection& cn)
{
    std::vector<FilaCartaLista> filas;
    for (platform::RecordSet rs = cn.query(
             QStringLiteral("SELECT h.fol_aut, h.nformato, h.rut_apo, a.ape1_apo, a.noms_apo, h.total_deuda, h.fec_gen "
                            "FROM hist_cobcartacab h JOIN apoderados a ON a.rut_apo = h.rut_apo "
                            "WHERE MONTH(h.fec_gen) = ? AND YEAR(h.fec_gen) = ? AND LEFT(h.cursoentrega, 3) = ? "
                            "AND SUBSTRING(h.cursoentrega, 4, 2) = ? ORDER BY h.fol_aut"),
             {mes, agno, codEns, gradoLetra});
         !rs.eof(); rs.moveNext())
        filas.push_back({rs["fol_aut"].toLongLong(), rs["nformato"].toInt(), rs["rut_apo"].toString(),
                         rs["ape1_apo"].toString() + u' ' + rs["noms_apo"].toString(), rs["total_deuda"].toLongLong(),
                         rs["fec_gen"].toDate().toString(QStringLiteral("dd-MM-yyyy"))});
    return filas;
}

// Sorted by the month's number, before it becomes text, so 9 comes before 10.
QStringList MesesConCartas(int agno, Connection& cn)
{
    QStringList l;
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT MONTH(fec_gen) AS texto FROM hist_cobcartacab "
                                                          "WHERE YEAR(fec_gen) = ? ORDER BY texto"),
                                           {agno});
         !rs.eof(); rs.moveNext())
        l << rs.field(0).toString();
    return l;
}

QStringList AgnosConCartas(Connection& cn)
{
    QStringList l;
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT YEAR(fec_gen) AS texto FROM hist_cobcartacab ORDER BY texto"));
         !rs.eof(); rs.moveNext())
        l << rs.field(0).toString();
    return l;
}

QString PlantillaCartaCobranza(const QString& codvq)
{
    // Campuses with a letter layout of their own.
    static const QHash<QString, QString> kPropias{{QStringLiteral("QRG001"), QStringLiteral("cob_cartadecobranza_aq.rpt")}};
    // The code is trimmed before the lookup, and a campus not in the table, an empty code
    // included, gets the common layout.
    return kPropias.value(codvq.trimmed(), QStringLiteral("cob_cartadecobranza.rpt"));
}

// Returns nothing when no letter was chosen, so the caller must test the result before printing.
// The folios keep the order in which they were given.
std::optional<PedidoInformeCartas> InformeCartas(const std::vector<qint64>& folios, int destino, Connection& cn)
{
    if (folios.empty())
        return std::nullopt;
    PedidoInformeCartas p;
    p.plantilla = PlantillaCartaCobranza(
        cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = ? LIMIT 1"), {QStringLiteral("CODVQ")}).toString());
    p.titulo = QStringLiteral("Cartas de Aviso de Atraso");
    for (qint64 f : folios)
        p.folios << f;
    p.destino = destino;
    return p;
}

}  // namespace kalmeo::finance
