/*
 * Turns the rows of a query grid into one raw print job and logs the receipts that went into it.
 * ReimprimeBoletas opens the port, gathers the internal folios and, inside a retried transaction,
 * has reimpresionArma lock and compare the stored receipts, read names and enrolments, and append
 * the bytes that TextoReimpresion lays out line by line. The audit rows are inserted before the
 * write to the port and committed after it, so that order decides what a failure leaves behind.
 * The access code check stands apart: the run does not call it, so the caller has to.
 */
#include "finance/cashdesk/reimpresion_boletas.h"

#include "common/ajustes_protegidos.h"
#include "common/fechas.h"
#include "common/impresoras.h"
#include "common/num2let.h"
#include "data/bitacoras.h"
#include "finance/cashdesk/lugar_impreso.h"
#include "finance/ledger/mes_cuota_cero.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/reglas_campus.h"
#include "platform/marcas_sql.h"
#include "platform/raw_port.h"
#include "platform/retry.h"
#include "platform/values.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace kalmeo::finance {

using platform::Connection;

namespace {

constexpr char kReimpresionSI = 15;
const QByteArray kReimpresionFinLinea("\r\n");
constexpr int kReimpresionLineas = 51;         // the receipt's lines; the job's line end follows
constexpr int kReimpresionUltimaColumna = 95;  // the form's last printed column
const QString kReimpresionOrigen = QStringLiteral("Form_InformesFnza.btn_impri_boletas_Click");

// A grid date: the server's "yyyy-MM-dd" or the workstation's "dd/MM/yyyy" (or "dd-MM-yyyy"), read
// by hand: the format parser costs more than the rest of a receipt.
QDate reimpresionFecha(const QString& texto)
{
    // Neither pattern is anchored at the end, so a time after the date is ignored. They cannot
    // both match: one needs four digits before the first separator, the other one or two.
    static const QRegularExpression iso(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})"));
    static const QRegularExpression local(QStringLiteral("^\\s*(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4})"));
    if (const QRegularExpressionMatch m = iso.match(texto); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // "05/03/2024" is read day first and gives 5 March 2024. An impossible day or month gives an
    // invalid QDate, which the caller treats like no date at all.
    if (const QRegularExpressionMatch m = local.match(texto); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return {};
}

// Reads the leading digits of a cell. A blank cell or one that starts with anything else gives 0,
// which the run takes as "no folio"; the limit of 12 digits keeps the value well inside a qint64.
qint64 reimpresionEntero(const QString& texto)
{
    static const QRegularExpression digitos(QStringLiteral("^\\s*(\\d{1,12})"));
    const QRegularExpressionMatch m = digitos.match(texto);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// The amount cell as a whole number of pesos: the server's "125000" or "125000.00", rounded.
qint64 reimpresionMonto(const QString& texto)
{
    // A half rounds away from zero, so a cell read as 125000.5 becomes 125001.
    return static_cast<qint64>(std::llround(platform::val(texto.trimmed())));
}

// Completes the sentence "la boleta ..." of a skipped row. A state without wording of its own is
// shown by its raw code, so the operator can still tell why the row was left out.
QString reimpresionEstadoOmitido(const QString& estado)
{
    if (estado == QLatin1String("nula"))
        return QStringLiteral("está anulada");
    if (estado == QLatin1String("devo"))
        return QStringLiteral("fue devuelta");
    return QStringLiteral("no está emitida (estado %1)").arg(estado);
}

}  // namespace

bool CodigoReimpresionConfigurado()
{
    // A setting made only of blanks counts as no code, the same test RevisaCodigoReimpresion
    // makes.
    return !common::ajustesAccesos().CodigoReimpresion.trimmed().isEmpty();
}

CodigoReimpresion RevisaCodigoReimpresion(const QString& tecleado)
{
    const QString guardado = common::ajustesAccesos().CodigoReimpresion;
    // Tested before the comparison, so a blank setting is reported as SinConfigurar whatever was
    // typed.
    if (guardado.trimmed().isEmpty())
        return CodigoReimpresion::SinConfigurar;
    return common::codigoAccesoCoincide(tecleado, guardado) ? CodigoReimpresion::Valido : CodigoReimpresion::Erroneo;
}

QString TextoCursoBoleta(const QString& codEns, const QString& numGra, const QString& codDes)
{
    // Only the comparison uses the trimmed code. Grade "3" and short code "B" give "3º B"; under
    // 996 or 010 the grade is dropped and the text ends in "º " with its blank.
    const QString ens = codEns.trimmed();
    if (ens == QLatin1String("996") || ens == QLatin1String("010"))
        return codDes + QStringLiteral("º ");
    return numGra + QStringLiteral("º ") + codDes;
}

QString CursoBoleta(const QString& runAlu, int agno, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT m.cod_ens, m.num_gra, c.cod_des FROM matriculas m "
                                "JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens "
                                "WHERE m.ci_alu = ? AND m.anno_mat = ? LIMIT 1"),
                 {runAlu, agno});
    // The inner join also drops an enrolment whose teaching code is not in codigos_ensenanza, so
    // that case, like a null cod_des, ends in an empty text.
    if (rs.isEmpty() || rs.field(2).isNull())
        return {};
    return TextoCursoBoleta(rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString());
}

// Both halves carry the name of month z + 1. With z = 3, a first due date in March gives the name
// of month 4 with " 1/2", one in April gives the same name with " 2/2", and one in May gives month
// 5 with no mark.
QString TextoBoletaDH(int z, const QDate& vencIni, const QDate& vencFin)
{
    const int m1 = vencIni.month();
    QString sufijo;
    int mostrado = m1;
    if (m1 == z) {
        sufijo = QStringLiteral(" 1/2");
        mostrado = m1 + 1;
    } else if (m1 == z + 1) {
        sufijo = QStringLiteral(" 2/2");
    }
    const int m2 = vencFin.month();
    const QString primero = common::NombreMes(mostrado) + sufijo;
    // Compares the months of the due dates, not the month shown. With z = 3, March to March stays
    // a single name, while March to May becomes month 4 with " 1/2", " a " and month 5.
    if (m2 == m1)
        return primero;
    return primero + QStringLiteral(" a ") + common::NombreMes(m2);
}

QString BoletaDH(const QString& runAlu, const QDate& vencIni, const QDate& vencFin, Connection& cn)
{
    // The zero-fee month is looked up for the year of the first due date. The run does not come
    // through here: it works out z from the enrolments it read in bulk and calls TextoBoletaDH
    // itself.
    return TextoBoletaDH(MesCuotaCero(runAlu, vencIni.year(), cn), vencIni, vencFin);
}

// Fills the form by line number; a line nobody sets stays empty but still gets its line end.
// Blancos(n) puts the next character in column n + 1. A field that cannot be placed may raise
// ErrorFinanzas, which costs the run only this receipt.
QByteArray TextoReimpresion(const DatosReimpresion& d)
{
    // One element more than the lines, so that the index is the line number on the form; l[0] is
    // never sent.
    std::vector<QByteArray> l(kReimpresionLineas + 1);  // l[1] ... l[51]
    l[1] = QByteArray(1, kReimpresionSI);

    // The guardian in columns 22 to 52 and his RUT 11 blanks after the name; a name that needs the
    // free line below keeps the RUT in column 64, where a full place leaves it.
    {
        constexpr int kColumnaRut = 64;
        const LugarImpreso lugar{22, 52, 22};
        // Columns 22 to 52 make a place 31 wide.
        const int ancho = lugar.ultima - lugar.columna + 1;
        const Colocado n = ColocaEnLugar(LimpioImpresora(d.nombreApoderado), lugar,
                                         QStringLiteral("El nombre del apoderado"), kReimpresionOrigen);
        const Tramo t = TramoDe(n, 0, ancho, true);
        const int fin = 21 + t.columnas;
        // A name of 20 columns ends in column 41, so the RUT starts in 53 after 11 blanks. A full
        // name of 31 ends in 52 and 52 + 12 is 64, the fixed column used when the name takes a
        // second line.
        const int rut = n.lineas.size() > 1 ? kColumnaRut : fin + 12;
        l[19] = Blancos(21) + t.bytes + Blancos(rut - 1 - fin) + LimpioImpresora(d.runApo);
        if (n.lineas.size() > 1)
            l[20] = Blancos(21) + TramoDe(n, 1, ancho, false).bytes;
    }
    {
        const Colocado s = ColocaEnLugar(LimpioImpresora(d.nombreAlumno), {22, kReimpresionUltimaColumna, 22},
                                         QStringLiteral("El nombre del alumno"), kReimpresionOrigen);
        l[21] = Blancos(21) + TramoDe(s, 0, 0, false).bytes;
        if (s.lineas.size() > 1)
            l[22] = Blancos(21) + TramoDe(s, 1, 0, false).bytes;
    }
    // The months, and the course 37 blanks on (moved left only as far as it needs to stay on the form).
    {
        const QByteArray meses = LimpioImpresora(d.meses);
        const QByteArray curso = LimpioImpresora(d.curso);
        const int fin = 21 + static_cast<int>(meses.size());
        int columna = fin + 38;
        // Five characters of months end in column 26 and put the course in 64, which leaves it 32
        // columns. A course of 40 moves left to 95 - 40 + 1 = 56; the lower bound fin + 2 keeps at
        // least one blank after the months.
        if (columna + curso.size() - 1 > kReimpresionUltimaColumna)
            columna = std::max<int>(fin + 2, kReimpresionUltimaColumna - static_cast<int>(curso.size()) + 1);
        const Colocado c = ColocaEnLugar(curso, {columna, kReimpresionUltimaColumna, columna},
                                         QStringLiteral("El curso"), kReimpresionOrigen);
        l[23] = Blancos(21) + meses + Blancos(columna - 1 - fin) + TramoDe(c, 0, 0, false).bytes;
        if (c.lineas.size() > 1)
            l[24] = Blancos(columna - 1) + TramoDe(c, 1, 0, false).bytes;
    }
    // The amount and, 19 blanks on, in words, which go on under the figures.
    {
        const QByteArray monto = QByteArray::number(d.monto);
        const int columna = 22 + static_cast<int>(monto.size()) + 19;
        const Colocado w = ColocaEnLugar(LimpioImpresora(d.montoEnPalabras), {columna, kReimpresionUltimaColumna, 22},
                                         QStringLiteral("El monto en palabras"), kReimpresionOrigen);
        l[25] = Blancos(21) + monto + Blancos(19) + TramoDe(w, 0, 0, false).bytes;
        if (w.lineas.size() > 1)
            l[26] = Blancos(21) + TramoDe(w, 1, 0, false).bytes;
    }
    l[29] = Blancos(51) + QByteArray::number(d.agno) + Blancos(15);
    // Amount before the exemption; the run passes an exemption of 0, so this equals the amount.
    l[32] = Blancos(50) + QByteArray::number(d.monto + d.exencion);
    {
        const QByteArray exencion = QByteArray::number(d.exencion);
        l[34] = Blancos(51) + exencion + Blancos(21 - static_cast<int>(exencion.size())) +
                QByteArray::number(d.monto);
    }
    for (int i : {36, 38, 40})
        l[i] = Blancos(72) + '0';
    l[42] = Blancos(72) + QByteArray::number(d.monto);
    l[47] = Blancos(20) + LimpioImpresora(d.fechaBlta);

    QByteArray r;
    r.reserve(2048);
    // Every receipt sends the same number of line ends whatever it carries, so the next one starts
    // at the same height of its own form.
    for (int i = 1; i <= kReimpresionLineas; ++i) {
        r += l[static_cast<size_t>(i)];
        r += kReimpresionFinLinea;
    }
    return r;
}

QByteArray FinReimpresion()
{
    return QByteArray("\x1b@") + kReimpresionFinLinea;
}

namespace {

// A receipt as the table holds it under the lock, to be compared with what the grid showed. The
// texts are kept trimmed, because they are compared and used as keys.
struct ReimpresionGuardada {
    qint64 fisico = 0;
    QString estado, tipoDoc, runApo, runAlu;
};

// What one pass over the rows produces. The bytes, the audit rows and the count grow together, so
// impresas equals the size of bitacora.
struct ReimpresionTrabajo {
    QByteArray bytes;
    std::vector<data::FilaBitacoraFinanzas> bitacora;
    QStringList omitidas;
    int impresas = 0;
};

QString reimpresionFolio(const FilaReimpresion& f)
{
    return QStringLiteral("Folio %1").arg(f.folioFisico.trimmed());
}

// The job of the listed rows as they stand now, the receipts locked by the caller's transaction.
ReimpresionTrabajo reimpresionArma(const std::vector<FilaReimpresion>& filas, const std::vector<qint64>& internos,
                                   Connection& cn)
{
    ReimpresionTrabajo t;
    t.bytes.reserve(static_cast<qsizetype>(internos.size()) * 1600 + 8);
    std::map<qint64, ReimpresionGuardada> guardadas;
    struct Matricula {
        QString curso;
        QDate fecMat;
    };
    // Both are keyed by the trimmed RUN, the form in which ReimpresionGuardada holds it.
    QHash<QString, QString> nombresApo, nombresAlu;
    QHash<QString, Matricula> matriculas;  // key: RUN + "|" + year
    const auto clave = [](const QString& run, int agno) { return run + u'|' + QString::number(agno); };
    QString campus;
    // With no internal folio the IN list would be empty, which is not valid SQL. The maps then
    // stay empty and the loop below counts each row as not issued.
    if (!internos.empty()) {
        const platform::Params enLista(internos.begin(), internos.end());
        const QString marcas = platform::marcasSql(static_cast<qsizetype>(internos.size()));
        // FOR UPDATE holds the receipts until the caller's transaction ends, so a state checked
        // below cannot change before the commit. Reading in folio order makes overlapping runs ask
        // for their locks in the same sequence.
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT folio_blta, folio_blta_fisico, TRIM(estado_blta), TRIM(tipo_doc), run_apo, run_alu "
                           "FROM fnza_boletas WHERE folio_blta IN (%1) ORDER BY folio_blta FOR UPDATE")
                .arg(marcas),
            enLista);
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            guardadas[rs.at(i, 0).toLongLong()] = {rs.at(i, 1).toLongLong(), rs.at(i, 2).toString(),
                                                   rs.at(i, 3).toString(), rs.at(i, 4).toString().trimmed(),
                                                   rs.at(i, 5).toString().trimmed()};

        // The guardians' and students' names, the students' enrolments of the years printed and the
        // campus code, in one read joined from the receipts just locked (keyed lookups, where lists
        // of RUNs would make the server estimate every one of them).
        std::set<int> agnos;
        for (const FilaReimpresion& f : filas)
            if (const QDate ini = reimpresionFecha(f.vencIni); ini.isValid())
                agnos.insert(ini.year());
        // The values must follow the order of the marks in the statement: the cfg parameter in the
        // select list, then the years of the join, then the folios of the WHERE.
        platform::Params p{QStringLiteral("CODVQ")};
        QString sql = QStringLiteral(
            "SELECT b.run_apo, b.run_alu, CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo), "
            "CONCAT(s.nom_alu, ' ', s.ape_pat_alu, ' ', s.ape_mat_alu), m.anno_mat, m.cod_ens, m.num_gra, c.cod_des, "
            "m.fec_mat, (SELECT valor FROM cfg WHERE param = ? LIMIT 1) "
            "FROM fnza_boletas b LEFT JOIN apoderados a ON a.rut_apo = b.run_apo "
            "LEFT JOIN postulantes s ON s.ci_alu = b.run_alu ");
        // No year read (no row with its due dates): year 0, which no enrolment has.
        if (agnos.empty())
            agnos.insert(0);
        sql += QStringLiteral("LEFT JOIN matriculas m ON m.ci_alu = b.run_alu AND m.anno_mat IN (%1) ")
                   .arg(platform::marcasSql(static_cast<qsizetype>(agnos.size())));
        for (int a : agnos)
            p.push_back(a);
        sql += QStringLiteral("LEFT JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens WHERE b.folio_blta IN (%1)")
                   .arg(marcas);
        p.append(enLista);
        const platform::RecordSet nombres = cn.query(sql, p);
        // A receipt comes back once per enrolment found, and a student with several receipts
        // repeats. The inserts just write the same name again, and the campus code is the same in
        // each row.
        for (qsizetype i = 0; i < nombres.recordCount(); ++i) {
            const QString apo = nombres.at(i, 0).toString().trimmed();
            const QString alu = nombres.at(i, 1).toString().trimmed();
            nombresApo.insert(apo, nombres.at(i, 2).toString());
            nombresAlu.insert(alu, nombres.at(i, 3).toString());
            campus = nombres.at(i, 9).toString().trimmed();
            // The left join found no enrolment in the years asked for; the names above have
            // already been kept.
            if (nombres.at(i, 4).isNull())
                continue;
            // The first enrolment of the year gives the course and the zero-fee month; one
            // without a date never displaces one with it, whatever order the rows come in.
            Matricula& m = matriculas[clave(alu, nombres.at(i, 4).toInt())];
            const QDate fecMat = nombres.at(i, 8).toDate();
            // With 5 March held, a row of 10 March, a repeat of 5 March or an undated row is
            // passed over, while 1 March replaces it.
            if (m.fecMat.isValid() && (!fecMat.isValid() || fecMat >= m.fecMat))
                continue;
            m.fecMat = fecMat;
            m.curso = nombres.at(i, 7).isNull() ? QString()
                                                : TextoCursoBoleta(nombres.at(i, 5).toString(),
                                                                   nombres.at(i, 6).toString(),
                                                                   nombres.at(i, 7).toString());
        }
    }

    common::clsNum2Let palabras;
    int noEmitidas = 0;
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaReimpresion& f = filas[i];
        const qint64 interno = reimpresionEntero(f.folioInterno);
        // An unissued row is only counted here; the count is reported once, after the loop.
        if (interno == 0) {
            ++noEmitidas;
            continue;
        }
        const auto g = guardadas.find(interno);
        if (g == guardadas.end()) {
            t.omitidas << reimpresionFolio(f) + QStringLiteral(": la boleta ya no existe.");
            continue;
        }
        // Compared as numbers, so blanks or leading zeros in the grid's cell make no difference.
        if (g->second.fisico != reimpresionEntero(f.folioFisico)) {
            t.omitidas << reimpresionFolio(f) +
                              QStringLiteral(": la boleta tiene ahora el folio %1.").arg(g->second.fisico);
            continue;
        }
        if (g->second.tipoDoc != QLatin1String("blta")) {
            t.omitidas << reimpresionFolio(f) + QStringLiteral(": el documento no es una boleta.");
            continue;
        }
        if (g->second.estado != QLatin1String("aprb") && g->second.estado != QLatin1String("2004")) {
            t.omitidas << reimpresionFolio(f) + QStringLiteral(": la boleta ") +
                              reimpresionEstadoOmitido(g->second.estado) + u'.';
            continue;
        }
        // The names come from the locked receipt and the RUN printed and logged from the grid row,
        // so both must still speak of the same people.
        if (g->second.runApo != f.runApo.trimmed() || g->second.runAlu != f.runAlu.trimmed()) {
            t.omitidas << reimpresionFolio(f) +
                              QStringLiteral(": la boleta es ahora del apoderado %1 y el alumno %2.")
                                  .arg(g->second.runApo, g->second.runAlu);
            continue;
        }
        const QDate ini = reimpresionFecha(f.vencIni);
        const QDate fin = reimpresionFecha(f.vencFin);
        // Both dates are needed for the months, and the first also gives the school year.
        if (!ini.isValid() || !fin.isValid()) {
            t.omitidas << reimpresionFolio(f) + QStringLiteral(": la boleta no tiene fechas de vencimiento.");
            continue;
        }
        DatosReimpresion d;
        d.nombreApoderado = nombresApo.value(g->second.runApo);
        d.runApo = f.runApo;
        d.nombreAlumno = nombresAlu.value(g->second.runAlu);
        d.agno = ini.year();
        const auto m = matriculas.constFind(clave(g->second.runAlu, d.agno));
        // Without an enrolment, or with one that has no date, there is nothing to work the
        // zero-fee month from, and z is 0.
        const int z = m == matriculas.cend() || !m->fecMat.isValid() ? 0 : MesCuotaCeroDe(m->fecMat, d.agno, campus);
        d.meses = TextoBoletaDH(z, ini, fin);
        d.curso = m == matriculas.cend() ? QString() : m->curso;
        // Amount, receipt date and due dates are printed from the grid row; the locked read covers
        // only the folio, state, type and RUNs.
        d.monto = reimpresionMonto(f.monto);
        palabras.setNumero(d.monto);
        d.montoEnPalabras = palabras.ALetra();
        d.exencion = 0;
        d.fechaBlta = f.fechaBlta;
        try {
            // The bytes are appended only after the whole receipt is built, so a field that fails
            // leaves no half receipt in the job.
            t.bytes += TextoReimpresion(d);
        } catch (const ErrorFinanzas& e) {
            t.omitidas << reimpresionFolio(f) + QStringLiteral(": ") + e.descripcion();
            continue;
        }
        // Reached only once the receipt is in the job, so a skipped row leaves no audit row.
        t.bitacora.push_back({f.runAlu, f.runApo, QStringLiteral("Consulta boletas reimpresión de boletas"),
                              QStringLiteral("La boleta con folio fisico %1 a sido reimpresa").arg(f.folioFisico),
                              0, 0});
        ++t.impresas;
    }
    if (noEmitidas > 0)
        t.omitidas << (noEmitidas == 1 ? QStringLiteral("1 folio no emitido.")
                                       : QStringLiteral("%1 folios no emitidos.").arg(noEmitidas));
    // Added even when no receipt qualified, so the job always ends with the reset.
    t.bytes += FinReimpresion();
    return t;
}

}  // namespace

CorridaReimpresion ReimprimeBoletas(const std::vector<FilaReimpresion>& filas, Connection& cn)
{
    CorridaReimpresion r;
    std::unique_ptr<platform::RawPort> puerto;
    try {
        // Opened before any query, so without a printer the run ends with no receipt locked.
        puerto = common::openLpt1();
    } catch (const platform::RawPortError& e) {
        if (e.kind() == platform::RawPortError::Kind::NotConfigured)
            r.sinPuerto = true;
        else
            r.falla = e.description();
        return r;
    }

    std::vector<qint64> internos;
    for (const FilaReimpresion& f : filas)
        if (const qint64 n = reimpresionEntero(f.folioInterno); n > 0)
            internos.push_back(n);
    // std::unique removes only neighbouring repeats, hence the sort. This shortens the query's
    // list alone: a receipt listed twice is still printed twice, because the loop goes over the
    // rows.
    std::sort(internos.begin(), internos.end());
    internos.erase(std::unique(internos.begin(), internos.end()), internos.end());

    // The job is handed over once; should the commit of its audit rows have to run again, the
    // rows of the job already printed are written, not a second job.
    std::optional<ReimpresionTrabajo> entregado;
    try {
        platform::retryTransaction(cn, [&] {
            platform::Transaction tx(cn);
            if (entregado) {
                reimpresionArma(filas, internos, cn);  // takes the locks again
                data::BitacorasFinanzas(entregado->bitacora, cn);
                tx.commit();
                return 0;
            }
            ReimpresionTrabajo t = reimpresionArma(filas, internos, cn);
            // Inserted before the write, so a database error here stops the run while no paper has
            // been used. A port error in the write or the close leaves before the commit, and
            // these rows are not kept.
            data::BitacorasFinanzas(t.bitacora, cn);
            puerto->write(t.bytes);
            puerto->close();
            // Set after the port has closed and before the commit, so a commit that fails and is
            // retried finds the job marked as delivered.
            entregado = std::move(t);
            tx.commit();
            return 0;
        });
    } catch (const platform::RawPortError& e) {
        r.falla = QStringLiteral("La impresora no recibió las boletas; no se registró la reimpresión.\r\n") +
                  e.description();
        return r;
    } catch (const platform::DbError& e) {
        // entregado tells the two cases apart: set, the paper is out and only the log failed;
        // empty, nothing reached the printer.
        r.falla = entregado ? QStringLiteral("Las boletas se imprimieron, pero no se pudo registrar la reimpresión en "
                                             "la bitácora.\r\n%1 %2")
                                  .arg(e.nativeCode())
                                  .arg(e.message())
                            : QStringLiteral("No se reimprimió ninguna boleta.\r\n%1 %2").arg(e.nativeCode()).arg(e.message());
        // A run already printed goes on, so the caller gets its counts and skipped rows together
        // with the failure.
        if (!entregado)
            return r;
    } catch (const ErrorFinanzas& e) {
        r.falla = QStringLiteral("No se reimprimió ninguna boleta.\r\n%1 %2").arg(e.numero()).arg(e.descripcion());
        return r;
    }
    // entregado is set on every path that gets here: the transaction committed, or it failed after
    // the port took the job.
    r.impresas = entregado->impresas;
    r.omitidas = entregado->omitidas;
    return r;
}

}  // namespace kalmeo::finance
