/*
 * Turns collected academy payments into receipts, in steps run apart. PreparaAcademias checks the
 * import path and proposes a folio; CorreAcademias selects the payments, claims a series of
 * folios, keeps the run in temp_boletas_academia and writes the import file for the accounting
 * system. AgregaLibroAcademias later books that kept run, once the accounting system holds its
 * receipts. Payments for inscriptions that already have a receipt are set aside as money to
 * return. The remaining functions serve the workshops, with a workbook report, folio checks and
 * student searches, and write the collection file.
 */
#include "finance/cashdesk/academias.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "data/bitacoras.h"
#include "data/boletas.h"
#include "data/caja_electronica.h"
#include "data/pagos_por_devolver.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/cargos_caja.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/reglas_campus.h"
#include "platform/cp1252.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/retry.h"
#include "platform/text_file.h"
#include "platform/workbook.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace kalmeo::finance {

namespace {

using platform::Icon;
using platform::MessageRequest;

MessageRequest avisoAcademias(const QString& texto)
{
    return MessageRequest{texto, {}, Icon::Information};
}

// Commas, semicolons and blanks all separate, so "12, 15;20" gives 12, 15 and 20. A piece that is
// not a number throws instead of being skipped: a mistyped exclusion would otherwise let its
// inscription be receipted unnoticed.
QList<int> enterosAcademias(const QString& texto)
{
    QList<int> r;
    for (const QString& p : texto.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = p.toInt(&ok);
        if (!ok)
            throw ErrorFinanzas(kErrorTipos, QStringLiteral("La lista de inscripciones \"%1\" no es de números.").arg(texto),
                                QStringLiteral("Form_academias_masivo"));
        r << v;
    }
    return r;
}

// Only the bar separates here, so a debt text may contain commas and blanks. Pieces that are blank
// after trimming are dropped.
QStringList textosAcademias(const QString& texto)
{
    QStringList r;
    for (const QString& p : texto.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            r << p.trimmed();
    return r;
}

// One placeholder per value: 3 gives "?,?,?". For 0 the result is empty, and "IN ()" is not valid
// SQL, so the callers test for an empty list first.
QString marcasAcademias(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(u',');
}

QString foliosTexto(const QList<qint64>& folios)
{
    QStringList t;
    for (qint64 f : folios)
        t << QString::number(f);
    return t.join(QStringLiteral(", "));
}

// The import file written whole, the one it replaces kept beside it under a dated name. A file
// already kept under that name (a run of the same second) stays: the next free "-2", "-3" is taken.
void escribeImportacionAcademias(const QString& ruta, const QStringList& lineas)
{
    // Stays empty when there was no file to keep; the catch below uses that to know whether there
    // is one to put back.
    QString guardado;
    if (QFileInfo::exists(ruta)) {
        const QFileInfo info(ruta);
        const QString fecha = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
        const QString extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
        // The first pass has no counter and the later ones add it: "carga.txt" is kept as
        // "carga.20240315-101500.txt", and if that name is taken, as
        // "carga.20240315-101500-2.txt".
        for (int n = 1; guardado.isEmpty() || QFileInfo::exists(guardado); ++n)
            guardado = info.dir().filePath(QStringLiteral("%1.%2%3%4").arg(
                info.completeBaseName(), fecha, n == 1 ? QString() : QStringLiteral("-%1").arg(n), extension));
        // If the old file cannot be renamed, this throws before anything is written, so it stays
        // in place with its content.
        if (!QFile::rename(ruta, guardado))
            throw platform::FileError(ruta, QStringLiteral("No se pudo guardar el archivo anterior como %1.").arg(guardado));
    }
    try {
        platform::writeTextFile(ruta, lineas);
    } catch (const platform::FileError&) {
        // A failed write leaves the previous file where it was.
        if (!guardado.isEmpty())
            QFile::rename(guardado, ruta);
        throw;
    }
}

MessageRequest falloImportacionAcademias(const platform::FileError& e, const QString& ruta, const QString& mas = {})
{
    return MessageRequest{QStringLiteral("Alerta: 75\n%1\nCrearArchBCI->%2").arg(e.description(), ruta) + mas,
                          QStringLiteral("ALERTA DE ANOMALÍA"), Icon::Warning};
}

const QString kOrigenMasivo = QStringLiteral("Form_academias_masivo.Command1_Click");
const QString kOrigenLibro = QStringLiteral("Form_academias_masivo.Command2_Click");

// The settings are fetched by this list and then looked up by name in ajustesAcademiasDe. A key
// used there but absent here would be treated as not set.
const QStringList kClavesAcademias{"AcademiasAgno",      "AcademiasFechaReglaAnterior", "AcademiasExcluidasAnterior",
                                   "AcademiasExcluidas", "AcademiasDeudasAnterior",     "AcademiasDeudas",
                                   "AcademiasFolioMinimo", "AcademiasPagado",           "TalleresAgno"};

// The settings from the values read (of kClavesAcademias, and maybe more).
AjustesAcademias ajustesAcademiasDe(const QHash<QString, QString>& v)
{
    // Starts from the struct's own defaults. A date or an exclusion list without a setting keeps
    // its default, whereas the two debt lists are assigned either way and come out empty when
    // their setting is absent.
    AjustesAcademias a;
    a.agno = int(NumeroCfgFinanzas(v, QStringLiteral("AcademiasAgno"), a.agno));
    if (v.contains(QStringLiteral("AcademiasFechaReglaAnterior"))) {
        a.fechaReglaAnterior = QDate::fromString(v.value(QStringLiteral("AcademiasFechaReglaAnterior")), Qt::ISODate);
        // A date that does not parse stops the work here. If it were let through, the end date of
        // a run would not match it and the earlier selection rule would silently not apply.
        if (!a.fechaReglaAnterior.isValid())
            throw ErrorFinanzas(kErrorTipos, QStringLiteral("El ajuste AcademiasFechaReglaAnterior no es una fecha."),
                                kOrigenMasivo);
    }
    if (v.contains(QStringLiteral("AcademiasExcluidasAnterior")))
        a.excluidasAnterior = enterosAcademias(v.value(QStringLiteral("AcademiasExcluidasAnterior")));
    if (v.contains(QStringLiteral("AcademiasExcluidas")))
        a.excluidas = enterosAcademias(v.value(QStringLiteral("AcademiasExcluidas")));
    a.deudasAnterior = textosAcademias(v.value(QStringLiteral("AcademiasDeudasAnterior")));
    a.deudas = textosAcademias(v.value(QStringLiteral("AcademiasDeudas")));
    a.folioMinimo = NumeroCfgFinanzas(v, QStringLiteral("AcademiasFolioMinimo"), a.folioMinimo);
    a.pagado = common::Pesos(NumeroCfgFinanzas(v, QStringLiteral("AcademiasPagado"), a.pagado.valor()));
    a.agnoTalleres = int(NumeroCfgFinanzas(v, QStringLiteral("TalleresAgno"), a.agnoTalleres));
    return a;
}

}  // namespace

AjustesAcademias ajustesAcademias(platform::Connection& cn)
{
    return ajustesAcademiasDe(ValoresCfgFinanzas(kClavesAcademias, cn));
}

// With a minimum of 5000, no last folio or a last folio of 4200 proposes 5000, and a last folio of
// 5000 proposes 5001.
qint64 FolioPropuestoAcademias(std::optional<qint64> ultimo, qint64 minimo)
{
    if (!ultimo || *ultimo < minimo)
        return minimo;
    return *ultimo + 1;
}

std::optional<qint64> LeeFolioAcademias(const QString& texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // toLongLong accepts a leading plus sign, so that is refused separately. The upper limit,
    // 2147383647, leaves room for 100000 more folios below the 32-bit maximum, since a run counts
    // upwards from the number typed.
    if (!ok || v < 1 || t.startsWith(QLatin1Char('+')) || v > 2147483647 - 100000)
        return std::nullopt;
    return v;
}

QString TextoCursoAcademia(const QString& abreviatura, const QString& codEns, int numGra)
{
    const QString c = codEns.trimmed();
    // For these two codes the grade is part of the text: "EB" with grade 3 gives "EB 3º ". Other
    // codes give the abbreviation alone. Both forms end in a blank.
    if (c == QLatin1String("110") || c == QLatin1String("310"))
        return abreviatura.trimmed() + QStringLiteral(" %1º ").arg(numGra);
    return abreviatura.trimmed() + QLatin1Char(' ');
}

// A receipt becomes four product lines that share the same header fields. Only the last one
// carries the price, so for a receipt of 25000 the lines read 0, 0, 0 and 25000 and add up to its
// total once.
QStringList LineasBoletaAcademia(const data::BoletaAcademia& b, int anno, const QString& detalleB2)
{
    struct Producto {
        const char* codigo;
        QString texto;
        bool precio;
    };
    const Producto productos[] = {{"B1", QStringLiteral("CUOTA INCORPORACION"), false},
                                  {"B2", detalleB2, false},
                                  {"B3", QStringLiteral("MONTO MENSUAL"), false},
                                  {"B4", QStringLiteral("TALLERES"), true}};
    CamposDocumentoVenta c;
    c.tipo = QStringLiteral("B");
    c.bodega = QStringLiteral("1");
    c.folio = QString::number(b.folio);
    c.fecha = b.fechaPago;
    c.tipoDocumento = QStringLiteral("01");
    // DivideGlosaTaller looks for the word "Curso" to separate the student from the course, so a
    // change of this wording has to be made there as well.
    c.observacion = LimpiaCampoDocumento(b.alumno + QStringLiteral("          Curso: ") + b.curso);
    c.rut = LimpiaCampoDocumento(b.rutApo);
    c.nombre = LimpiaCampoDocumento(b.apoderado);
    // Cleaned first and cut afterwards, so the 30 characters are counted on the cleaned text.
    c.giro = c.glosa = LimpiaCampoDocumento(b.deuda).left(30);
    c.correo = LimpiaCampoDocumento(b.email);
    c.direccion = LimpiaCampoDocumento(b.dirApo);
    c.agno = QString::number(anno);
    c.comuna = LimpiaCampoDocumento(b.comuna);
    c.ciudad = QStringLiteral("SANTIAGO");
    c.condicionPago = QStringLiteral("109");
    c.total = b.monto.texto();
    c.descuento1 = c.descuento2 = QStringLiteral("0");
    QStringList lineas;
    for (const Producto& p : productos) {
        c.producto = QString::fromLatin1(p.codigo);
        c.detalle = LimpiaCampoDocumento(p.texto);
        c.precio = p.precio ? b.monto.texto() : QStringLiteral("0");
        lineas << LineaDocumentoVenta(c);
    }
    return lineas;
}

// Gathers what the run needs before the user is asked for a folio. When the path is refused it
// returns with rechazo filled in and without asking the accounting system, so the base, last folio
// and proposal are not set then.
PreparacionAcademias PreparaAcademias(AlmacenContable& almacen, const AjustesCaja& caja, platform::Connection& cn)
{
    PreparacionAcademias p;
    const AjustesAcademias a = ajustesAcademias(cn);
    // The import path belongs to the user logged in, not to the campus or the workstation. It is
    // trimmed before it is checked.
    p.ruta = cn.scalar(QStringLiteral("SELECT ruta_softland FROM usuarios WHERE aut_nombre_usuario = ? LIMIT 1"),
                       {common::loginState().UsuarioActual})
                 .toString()
                 .trimmed();
    if (const auto rechazada = RutaImportacionRechazada(p.ruta)) {
        p.rechazo = avisoAcademias(*rechazada);
        return p;
    }
    p.base = BaseContableCampus(caja, cn);
    p.ultimo = almacen.UltimoFolioBoleta(p.base);
    p.propuesta = FolioPropuestoAcademias(p.ultimo, a.folioMinimo);
    return p;
}

platform::InputRequest PreguntaFolioAcademias(const PreparacionAcademias& p)
{
    platform::InputRequest r;
    r.title = QStringLiteral("Folio de inicio de boletas");
    r.prompt = QStringLiteral("Ingrese folio para masivo, ultimo generado fue %1").arg(p.propuesta);
    return r;
}

namespace {

// A line of the run's selection kept as money to return.
PagoAcademiaPorDevolver pagoPorDevolver(const platform::RecordSet& rs, qsizetype k, const QString& motivo)
{
    // These column numbers are those of the SELECT in SeleccionAcademias: 14 is the payment line,
    // 16 its payment date, 0 the inscription. A change in that list has to be followed here.
    PagoAcademiaPorDevolver d;
    d.filaPago = rs.at(k, 14).toLongLong();
    d.idInscripcion = rs.at(k, 0).toInt();
    d.rutApo = rs.at(k, 4).toString();
    d.ciAlu = rs.at(k, 8).toString();
    d.alumno = rs.at(k, 9).toString();
    d.monto = common::Pesos::deCampo(rs.at(k, 2));
    d.fechaPago = rs.at(k, 16).toDate();
    d.vencimiento = rs.at(k, 1).toDate();
    d.motivo = motivo;
    return d;
}

// The payments kept where every payment to return is, once each (the line's number its header).
void guardaPorDevolver(const std::vector<PagoAcademiaPorDevolver>& pagos, const QString& campus, int agno,
                       platform::Connection& cn)
{
    std::vector<data::PagoPorDevolver> filas;
    for (const PagoAcademiaPorDevolver& p : pagos) {
        data::PagoPorDevolver d;
        d.origen = QStringLiteral("ACADEMIA");
        d.rutApo = p.rutApo;
        d.colegio = campus;
        d.agno = agno;
        d.monto = p.monto;
        d.recaudacion = p.fechaPago;
        d.vencimiento = p.vencimiento;
        // The payment line goes in as text because SeleccionAcademias compares cab_bol with the
        // line cast to text, together with the origin "ACADEMIA" and the guardian. That match
        // keeps a payment from being taken up again in a later run.
        d.cabBol = QString::number(p.filaPago);
        d.numCup = QString::number(p.idInscripcion);
        d.detalle = QStringLiteral("%1 (%2): %3").arg(p.alumno, p.ciAlu, p.motivo);
        filas.push_back(d);
    }
    data::GuardaPagosPorDevolver(filas, cn);
}

}  // namespace

std::optional<MessageRequest> MensajePagosPorDevolver(const std::vector<PagoAcademiaPorDevolver>& pagos)
{
    // No payments means no message, so the caller can tell from the nullopt that there is nothing
    // to show.
    if (pagos.empty())
        return std::nullopt;
    QStringList lineas;
    for (const PagoAcademiaPorDevolver& p : pagos)
        lineas << QStringLiteral("%1 (%2), apoderado %3: $%4 pagados el %5; %6.")
                      .arg(p.alumno, p.ciAlu, p.rutApo, p.monto.texto(), p.fechaPago.toString(QStringLiteral("dd/MM/yyyy")),
                           p.motivo);
    return MessageRequest{QStringLiteral("Estos pagos de academias no se boletearon: la inscripción ya está pagada, y "
                                         "quedan como dinero del apoderado por devolver:\n") +
                              lineas.join(QLatin1Char('\n')),
                          QStringLiteral("Pagos por devolver"), Icon::Warning};
}

// Builds one query from the rule in force and walks its rows in order of inscription, payment date
// and line. The first usable row of an inscription becomes its receipt; further ones go to
// porDevolver, which may be null when the caller does not want them.
std::vector<data::BoletaAcademia> SeleccionAcademias(const QDate& desde, const QDate& hasta, const QDate& impresion,
                                                     const AjustesAcademias& a, platform::Connection& cn,
                                                     std::vector<PagoAcademiaPorDevolver>* porDevolver)
{
    // The earlier rule applies to one end date exactly, the one in the settings. A range ending a
    // day before or after it uses the current rule.
    const bool anterior = hasta == a.fechaReglaAnterior;
    // The values are bound by position, so they have to be added in the order of the question
    // marks: year, from, to, then the extra debt texts, the inscription year (current rule only)
    // and last the excluded inscriptions.
    platform::Params p{a.agno, desde, hasta};
    QString regla;
    const QStringList& extras = anterior ? a.deudasAnterior : a.deudas;
    const QList<int>& fuera = anterior ? a.excluidasAnterior : a.excluidas;
    // FALSE stands in for an empty list, so the OR around it remains valid and adds no rows.
    const QString extraSql =
        extras.isEmpty() ? QStringLiteral("FALSE") : QStringLiteral("r.deuda IN (%1)").arg(marcasAcademias(extras.size()));
    if (anterior) {
        // The earlier rule takes the academy's name from the tenth character of the debt text and
        // requires the payment to fall on a later day than the inscription. The year and the RUT
        // are not compared with the inscription's.
        regla = QStringLiteral("(SUBSTRING(r.deuda, 10) = a.nombre OR %1) AND DATE(r.pago_cliente) > "
                               "DATE(i.fecha_inscripcion)")
                    .arg(extraSql);
    } else {
        // The current rule expects the first eight characters of the student's RUT at the start of
        // the text and the academy's name from the tenth or twelfth character: "12345678 AJEDREZ"
        // matches the academy AJEDREZ for that student. The extra texts replace the name test but
        // not the RUT or year test.
        regla = QStringLiteral("(SUBSTRING(r.deuda, 12) = a.nombre OR SUBSTRING(r.deuda, 10) = a.nombre OR %1) "
                               "AND i.agno = ? AND LEFT(r.deuda, 8) = LEFT(i.rut, 8)")
                    .arg(extraSql);
    }
    for (const QString& e : extras)
        p << e;
    if (!anterior)
        p << a.agno;
    if (!fuera.isEmpty()) {
        regla += QStringLiteral(" AND i.id NOT IN (%1)").arg(marcasAcademias(fuera.size()));
        for (int f : fuera)
            p << f;
    }
    // One receipt per unpaid inscription; its earliest payment (date, then line) gives the columns.
    // A payment line receipted or kept to return already is decided; one for an inscription a receipt
    // in force holds (paid at the desk, or by another line) is the guardian's money to return.
    const QString sql = QStringLiteral(
        "SELECT i.id, r.vencimiento, r.monto, r.deuda, ap.rut_apo, "
        "CONCAT_WS(' ', ap.ape1_apo, ap.ape2_apo, ap.noms_apo), ap.email, ap.dir_apo, x.ci_alu, "
        "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), g.comuna, e.des_ens_abrev, m.cod_ens, m.num_gra, "
        "r.fila, i.pagado, r.fecha_pago, EXISTS (SELECT 1 FROM fnza_academias_boletas xb JOIN fnza_boletas b "
        "ON b.folio_blta = xb.folio_blta WHERE xb.id_inscripcion = i.id AND b.estado_blta = 'aprb') "
        "FROM fnza_upago_recaudado_academias r "
        "JOIN apo_x_alu x ON x.rut_apo = r.rut AND x.agno = ? "
        "JOIN inscripciones_academias i ON i.rut = x.ci_alu "
        "JOIN academias a ON a.id = i.academia_id "
        "JOIN apoderados ap ON ap.rut_apo = x.rut_apo "
        "JOIN postulantes p ON p.ci_alu = x.ci_alu "
        "JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
        "LEFT JOIN codigos__geograficos g ON g.cod_geo = ap.comuna_apo "
        "JOIN codigos_ensenanza e ON e.cod_ens = m.cod_ens "
        "WHERE r.fecha_pago >= ? AND r.fecha_pago <= ? AND %1 "
        "AND NOT EXISTS (SELECT 1 FROM fnza_academias_boletas xb WHERE xb.fila_pago = r.fila) "
        "AND NOT EXISTS (SELECT 1 FROM fnza_pagos_por_devolver xd WHERE xd.origen = 'ACADEMIA' AND xd.rut_apo = "
        "x.rut_apo AND xd.cab_bol = CAST(r.fila AS CHAR)) "
        "ORDER BY i.id, r.fecha_pago, r.fila")
                            .arg(regla);
    const auto rs = cn.query(sql, p);
    std::vector<data::BoletaAcademia> r;
    std::map<int, QDate> recibidas;  // the inscriptions this run receipts, by the date of their payment
    std::set<qint64> lineas;
    for (qsizetype k = 0; k < rs.recordCount(); ++k) {
        const int id = rs.at(k, 0).toInt();
        const qint64 fila = rs.at(k, 14).toLongLong();
        // insert reports false when the line was seen already in this run. One payment can match
        // two inscriptions of a student, and taking it twice would receipt the same money twice.
        if (!lineas.insert(fila).second)
            continue;  // a line for two inscriptions is taken by the first
        const bool conBoleta = rs.at(k, 17).toInt() != 0;
        const bool pagada = common::Pesos::deCampo(rs.at(k, 15)) != common::Pesos();
        const auto recibida = recibidas.find(id);
        // Tested before the paid mark on purpose: an inscription with a receipt is normally marked
        // paid as well, and with the order reversed its second payment would be dropped without
        // being noted as money to return.
        if (conBoleta || recibida != recibidas.end()) {
            if (porDevolver)
                porDevolver->push_back(pagoPorDevolver(
                    rs, k, conBoleta ? QStringLiteral("la inscripción %1 ya tiene su boleta").arg(id)
                                     : QStringLiteral("la inscripción %1 se paga con el pago del %2 de esta generación")
                                           .arg(id)
                                           .arg(recibida->second.toString(QStringLiteral("dd/MM/yyyy")))));
            continue;
        }
        if (pagada)
            continue;  // marked paid before its receipts were kept: as it always was, left out
        // Keeps the real payment date, which the reason given for a second payment quotes. The
        // receipt itself is dated with the printing date below.
        recibidas[id] = rs.at(k, 16).toDate();
        data::BoletaAcademia b;
        b.filaPago = fila;
        b.idAcademia = id;
        // This printing date is stored with the run; AgregaLibroAcademias later uses it to ask the
        // accounting system for that day's receipts.
        b.fechaPago = impresion;
        b.vencimiento = rs.at(k, 1).toDate();
        b.monto = common::Pesos::deCampo(rs.at(k, 2));
        b.deuda = rs.at(k, 3).toString();
        b.rutApo = rs.at(k, 4).toString();
        b.apoderado = rs.at(k, 5).toString();
        b.email = rs.at(k, 6).toString();
        b.dirApo = rs.at(k, 7).toString();
        b.ciAlu = rs.at(k, 8).toString();
        b.alumno = rs.at(k, 9).toString();
        b.comuna = rs.at(k, 10).toString();
        b.curso = TextoCursoAcademia(rs.at(k, 11).toString(), rs.at(k, 12).toString(), rs.at(k, 13).toInt());
        r.push_back(std::move(b));
    }
    return r;
}

// The order is folio, selection, free series, confirmation, transaction and file. A refusal in any
// of the checks returns with a message before a folio is claimed or the kept run is replaced.
// Calling it again after a confirmation repeats the checks from the start, so a series taken in
// the meantime is still noticed.
ResultadoAcademias CorreAcademias(const PedidoAcademias& pedido, const PreparacionAcademias& prep,
                                  AlmacenContable& almacen, const AjustesCaja& caja, platform::Connection& cn)
{
    ResultadoAcademias r;
    const auto primero = LeeFolioAcademias(pedido.textoFolio);
    if (!primero) {
        r.mensaje = avisoAcademias(QStringLiteral("El folio de inicio \"%1\" debe ser un número entero mayor que cero; "
                                                  "no se generó nada.")
                                       .arg(pedido.textoFolio.trimmed()));
        return r;
    }
    const AjustesAcademias a = ajustesAcademias(cn);
    const common::LoginState& login = common::loginState();
    const QString campus = CodigoCampus(cn);
    const QString campus6 = campus.left(6);

    // The stored nine-character RUTs the capture once kept unpadded.
    data::RellenaRutPagosAcademias(cn);
    std::vector<PagoAcademiaPorDevolver> porDevolver;
    std::vector<data::BoletaAcademia> boletas =
        SeleccionAcademias(pedido.desde, pedido.hasta, pedido.impresion, a, cn, &porDevolver);
    const QString cabecera = CabeceraDocumentoVenta();
    if (boletas.empty()) {
        // With nothing to receipt the file is still written, with the header alone, so the lines
        // of an earlier run do not remain at the import path.
        try {
            escribeImportacionAcademias(prep.ruta, {cabecera});
        } catch (const platform::FileError& e) {
            r.mensaje = falloImportacionAcademias(e, prep.ruta);
            return r;
        }
        // Money to return is recorded after the file. If the file fails, nothing has marked these
        // payments as decided, so the next run selects them again.
        if (!porDevolver.empty())
            platform::retryTransaction(cn, [&] {
                platform::Transaction tx(cn);
                guardaPorDevolver(porDevolver, campus6, a.agno, cn);
                tx.commit();
            });
        r.porDevolver = porDevolver;
        r.devoluciones = MensajePagosPorDevolver(porDevolver);
        r.estado = ResultadoAcademias::Estado::SinPagos;
        r.mensaje = avisoAcademias(QStringLiteral("No hay pagos para generar"));
        return r;
    }
    // The series is consecutive and inclusive: 12 receipts starting at 501 end at 512.
    const qint64 ultimo = *primero + qint64(boletas.size()) - 1;
    for (size_t i = 0; i < boletas.size(); ++i) {
        boletas[i].folio = *primero + qint64(i);
        r.total += boletas[i].monto;
    }

    // The series must be free: in the accounting system, in the campus's book and in other runs'
    // or desks' claims.
    QList<qint64> ocupados = almacen.FoliosEnUso(prep.base, *primero, ultimo);
    // The book is searched by the first six characters of the campus code, while the claims
    // further down are searched by accounting base. The same number in another campus's book does
    // not block the series.
    const auto enLibro = cn.query(QStringLiteral("SELECT DISTINCT folio_blta_fisico FROM fnza_boletas WHERE "
                                                 "folio_blta_fisico BETWEEN ? AND ? AND LEFT(colegio, 6) = ? "
                                                 "ORDER BY folio_blta_fisico"),
                                  {*primero, ultimo, campus6});
    for (qsizetype i = 0; i < enLibro.recordCount(); ++i)
        ocupados << enLibro.at(i, 0).toLongLong();
    // Which guardian would get each folio in this run; needed to recognise a claim left by an
    // earlier attempt at the same series.
    std::map<qint64, QString> apoderadoDe;
    for (const auto& b : boletas)
        apoderadoDe[b.folio] = b.rutApo;
    const auto reclamados = cn.query(QStringLiteral("SELECT folio, usuario, run_apo FROM fnza_folios_electronicos "
                                                    "WHERE base_contable = ? AND tipo_doc = 'B' AND folio BETWEEN ? AND ?"),
                                     {prep.base, *primero, ultimo});
    std::set<qint64> propios;
    for (qsizetype i = 0; i < reclamados.recordCount(); ++i) {
        const qint64 f = reclamados.at(i, 0).toLongLong();
        // A claim by the same user for the same guardian is taken as this run's own, left by an
        // earlier generation. That is what allows repeating a run with the same folios after its
        // file could not be written. A claim that differs in either one counts as occupied.
        if (reclamados.at(i, 1).toString() == login.UsuarioActual && reclamados.at(i, 2).toString() == apoderadoDe[f])
            propios.insert(f);
        else
            ocupados << f;
    }
    if (!ocupados.isEmpty()) {
        std::sort(ocupados.begin(), ocupados.end());
        // The same folio can be reported by more than one of the three sources; unique removes
        // only neighbours, so the list is sorted first.
        ocupados.erase(std::unique(ocupados.begin(), ocupados.end()), ocupados.end());
        r.mensaje = avisoAcademias(QStringLiteral("Los folios %1 ya están usados; ingrese otro folio de inicio. No se "
                                                  "generó nada.")
                                       .arg(foliosTexto(ocupados)));
        return r;
    }

    // Receipts of an earlier run not booked yet are replaced only when the user says so.
    if (!pedido.reemplazoConfirmado) {
        // A kept receipt counts as booked when the campus's book holds its folio as an approved
        // receipt of this type. If all are booked, the run goes on without asking.
        const auto pendientes = cn.query(
            QStringLiteral("SELECT t.folio FROM temp_boletas_academia t WHERE NOT EXISTS (SELECT 1 FROM fnza_boletas b "
                           "WHERE b.folio_blta_fisico = t.folio AND LEFT(b.colegio, 6) = ? AND b.tipo_blta = 3 "
                           "AND b.tipo_doc = 'blta' AND b.estado_blta = 'aprb') ORDER BY t.folio"),
            {campus6});
        if (!pendientes.isEmpty()) {
            QList<qint64> folios;
            for (qsizetype i = 0; i < pendientes.recordCount(); ++i)
                folios << pendientes.at(i, 0).toLongLong();
            // Nothing is changed at this point. The caller is expected to ask and, on a yes, to
            // call again with reemplazoConfirmado set; the preselected answer is No.
            r.estado = ResultadoAcademias::Estado::Confirmar;
            r.mensaje = MessageRequest{QStringLiteral("Las boletas %1 de la generación anterior aún no se agregan al "
                                                      "libro. ¿Desea reemplazarlas por esta generación?")
                                           .arg(foliosTexto(folios)),
                                       {}, Icon::Question, platform::Buttons::YesNo,
                                       platform::Answer::No};
            return r;
        }
    }

    bool tomado = false;
    platform::retryTransaction(cn, [&] {
        // The body may run more than once, so the flag is cleared at the start of each attempt.
        tomado = false;
        platform::Transaction tx(cn);
        std::vector<data::FolioAReclamar> aReclamar;
        // Folios this user had already claimed for the same guardian are left out; inserting them
        // again would fail as duplicates.
        for (const auto& b : boletas)
            if (!propios.count(b.folio))
                aReclamar.push_back({b.folio, b.rutApo});
        if (!aReclamar.empty()) {
            // Another workstation can claim a folio between the check above and this insert. The
            // duplicate key shows it, and the attempt ends quietly with tomado set so the user
            // gets a message. Any other database error goes on to the retry.
            try {
                data::InsertaFoliosReclamados(prep.base, aReclamar, login.UsuarioActual, campus,
                                              QDateTime::fromString(cn.scalar(QStringLiteral("SELECT NOW()")).toString().left(19),
                                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss")), cn);
            } catch (const platform::DbError& e) {
                if (!e.isDuplicateKey())
                    throw;
                tx.rollback();
                tomado = true;
                return;
            }
        }
        // The claims, the kept run and the money to return are committed together, so a failure
        // does not leave folios claimed for receipts that were not stored.
        data::ReemplazaBoletasAcademia(boletas, login.UsuarioActual, cn);
        guardaPorDevolver(porDevolver, campus6, a.agno, cn);
        tx.commit();
    });
    if (tomado) {
        r.mensaje = avisoAcademias(QStringLiteral("Otra estación tomó uno de los folios %1 a %2; ingrese otro folio de "
                                                  "inicio. No se generó nada.")
                                       .arg(*primero)
                                       .arg(ultimo));
        return r;
    }
    r.boletas = boletas;
    r.porDevolver = porDevolver;
    r.devoluciones = MensajePagosPorDevolver(porDevolver);

    QStringList lineas{cabecera};
    const int anno = QDate::currentDate().year();
    for (const auto& b : boletas)
        lineas << LineasBoletaAcademia(b, anno, caja.detalleProductoB2);
    // The file comes after the commit, so none is written for folios whose claim failed.
    try {
        escribeImportacionAcademias(prep.ruta, lineas);
    } catch (const platform::FileError& e) {
        // The receipts stand (claimed and kept for the booking): the same folios write the file again.
        r.estado = ResultadoAcademias::Estado::Hecha;
        r.mensaje = falloImportacionAcademias(e, prep.ruta,
                                              QStringLiteral("\n\nLas boletas quedaron generadas; vuelva a generar el "
                                                             "archivo con los mismos folios."));
        return r;
    }
    r.estado = ResultadoAcademias::Estado::Hecha;
    r.mensaje = avisoAcademias(QStringLiteral("Se ha generado archivo para masivo por %1 en, %2")
                                   .arg(r.total.texto(), prep.ruta));
    return r;
}

platform::RecordSet LeeBoletasAcademia(platform::Connection& cn)
{
    return cn.query(QStringLiteral("SELECT * FROM temp_boletas_academia ORDER BY folio"));
}

QString EncabezadoGrillaAcademias(const QString& campo)
{
    if (campo == QLatin1String("Pasaporte"))
        return QStringLiteral("Rut o Pasaporte(*)");
    // These columns keep their plain name; any other gets the mark, so "Monto" is headed
    // "Monto(*)".
    static const QStringList kSinMarca{QStringLiteral("Celular"), QStringLiteral("Concepto"),
                                       QStringLiteral("InteresMora"), QStringLiteral("DiasMora"),
                                       QStringLiteral("DetalleMora")};
    if (kSinMarca.contains(campo))
        return campo;
    return campo + QStringLiteral("(*)");
}

QString BaseLibroAcademias(const QString& campus, const AjustesCaja& caja)
{
    return aplica(ReglaCampus::ContableTolvena, campus) ? caja.baseContableTolvena : caja.baseContableCorporacion;
}

namespace {

// The booking's columns of the campus's last run, by folio; under lock, with the server's time after them.
const QString kColumnasSqlCorridaAcademias =
    QStringLiteral("SELECT folio, fecha_pago, vencimiento, rut_apo, monto, ci_alu, id_academia, fila_pago");
// Must equal the number of columns selected above. The locked query adds NOW() after them, and
// AgregaLibroAcademias reads it at this index, 8, because the columns count from 0.
constexpr int kColumnasCorridaAcademias = 8;
const QString kSqlCorridaAcademias = kColumnasSqlCorridaAcademias + QStringLiteral(" FROM temp_boletas_academia ORDER BY folio");
// Same columns and same order as the plain query, which lets mismaCorridaAcademias compare both
// row by row. FOR UPDATE holds the rows until the transaction ends.
const QString kSqlCorridaAcademiasBloqueada =
    kColumnasSqlCorridaAcademias + QStringLiteral(", NOW() FROM temp_boletas_academia ORDER BY folio FOR UPDATE");

// The inscriptions of the run (its receipts' order) that are paid now, as their locks read them: "las
// inscripciones 20 y 31"; empty when none is.
QString InscripcionesPagadasDesde(const std::vector<int>& inscripciones, platform::Connection& cn)
{
    // An inscription counts as paid when it has a receipt or when its paid amount is not zero. It
    // has to be called inside the booking's transaction, since the locks it takes last no longer
    // than that.
    QStringList pagadas;
    for (const data::InscripcionBloqueada& i : data::BloqueaInscripciones(inscripciones, cn))
        if (i.conBoleta || i.pagado != common::Pesos())
            pagadas << QString::number(i.id);
    if (pagadas.isEmpty())
        return {};
    return pagadas.size() == 1 ? QStringLiteral("la inscripción %1").arg(pagadas.front())
                               : QStringLiteral("las inscripciones %1").arg(pagadas.join(QStringLiteral(", ")));
}

// The run's columns of `a` alike in `b` (which may bring more after them).
bool mismaCorridaAcademias(const platform::RecordSet& a, const platform::RecordSet& b)
{
    // The counts are compared first, so the loop below does not read past the end of the shorter
    // one. The columns are taken from a, which leaves the extra time column of the locked read out
    // of the comparison.
    if (a.recordCount() != b.recordCount())
        return false;
    for (qsizetype i = 0; i < a.recordCount(); ++i)
        for (int c = 0; c < a.columnCount(); ++c)
            if (a.at(i, c).toString() != b.at(i, c).toString())
                return false;
    return true;
}

}  // namespace

// Books the kept run as a whole or not at all. The checks come first and outside the transaction:
// receipts present in accounting, none booked yet, a monthly fee for every student. Inside it, the
// run and its inscriptions are read again under lock, because another workstation may have changed
// them since.
ResultadoLibroAcademias AgregaLibroAcademias(AlmacenContable& almacen, const AjustesCaja& caja,
                                             platform::Connection& cn)
{
    ResultadoLibroAcademias r;
    const auto filas = cn.query(kSqlCorridaAcademias);
    if (filas.isEmpty()) {
        r.mensaje = avisoAcademias(QStringLiteral("No hay folios para agregar al sistema"));
        return r;
    }
    // The academies' settings and the warehouses in one read.
    const auto cfg = ValoresCfgFinanzas(kClavesAcademias + QStringList{QStringLiteral("Bodega_CAJA"),
                                                                       QStringLiteral("Bodega_BCI"),
                                                                       QStringLiteral("Bodega_ZUR"),
                                                                       QStringLiteral("Bodega_UPAGO")},
                                        cn);
    const AjustesAcademias a = ajustesAcademiasDe(cfg);
    const QString campus = CodigoCampus(cn);
    const QString campus6 = campus.left(6);
    const QString base = BaseContableValidada(BaseLibroAcademias(campus, caja), caja.basesContables);
    QList<int> bodegas;
    for (const char* clave : {"Bodega_CAJA", "Bodega_BCI", "Bodega_ZUR", "Bodega_UPAGO"}) {
        // A missing warehouse setting stops the booking. Going on without it would leave that
        // warehouse out of the search, and its receipts would be reported as absent from
        // accounting.
        if (!cfg.contains(QString::fromLatin1(clave)))
            throw ErrorFinanzas(kErrorArgumento, QStringLiteral("Falta el ajuste %1 en cfg.").arg(QLatin1String(clave)),
                                kOrigenLibro);
        bodegas << int(NumeroCfgFinanzas(cfg, QString::fromLatin1(clave), 0));
    }
    // The date the run stored, not the picker's: changing it cannot book a run twice.
    const QDate fecha = filas.at(0, 1).toDate();
    // The day's receipts are copied into a table of this database, so the next query can compare
    // them with the run in one join.
    std::vector<data::BoletaContableDia> copia;
    for (const BoletaDelDia& b : almacen.BoletasDelDia(base, fecha, bodegas))
        copia.push_back({b.folio, b.fecha, b.codaux, b.netoExento});
    data::CargaBoletasSoftland(copia, cn);

    // Folio and guardian both have to match. A folio that exists in accounting under another
    // guardian's code is listed as missing, and a single missing one stops the whole run.
    const auto faltan = cn.query(QStringLiteral("SELECT t.folio FROM temp_boletas_academia t LEFT JOIN "
                                                "temp_boletas_softland s ON s.folio = t.folio AND s.codaux = t.rut_apo "
                                                "WHERE s.folio IS NULL ORDER BY t.folio"));
    if (!faltan.isEmpty()) {
        QList<qint64> f;
        for (qsizetype i = 0; i < faltan.recordCount(); ++i)
            f << faltan.at(i, 0).toLongLong();
        r.mensaje = avisoAcademias(QStringLiteral("No se puede agregar boletas a Kalmeo si antes no estan en Softland\n"
                                                  "Faltan los folios %1.")
                                       .arg(foliosTexto(f)));
        return r;
    }
    // One receipt already in the book is enough to refuse the run: with 1 of 30 booked, the other
    // 29 are not added either.
    const auto ya = cn.query(QStringLiteral("SELECT DISTINCT t.folio FROM temp_boletas_academia t JOIN fnza_boletas b "
                                            "ON b.folio_blta_fisico = t.folio WHERE LEFT(b.colegio, 6) = ? AND "
                                            "b.tipo_blta = 3 AND b.estado_blta = 'aprb' ORDER BY t.folio"),
                             {campus6});
    if (!ya.isEmpty()) {
        r.mensaje = avisoAcademias(QStringLiteral("No se pueden agregar boletas a Kalmeo porque ya estan agregadas"));
        return r;
    }
    // The student's first monthly-fee detail of the receipt's year.
    const auto detalles = cn.query(
        QStringLiteral("SELECT t.folio, t.ci_alu, (SELECT MIN(d.folio_dtll) FROM fnza_detalle_mensualidad d WHERE "
                       "d.agno = YEAR(t.fecha_pago) AND d.run_alu = t.ci_alu AND d.concepto = 'esco') FROM "
                       "temp_boletas_academia t ORDER BY t.folio"));
    // Filled only from rows that have a detail. As a student without one ends the function below,
    // the lookup by folio inside the transaction finds an entry for every receipt.
    std::map<qint64, qint64> detalleDe;
    QStringList sinDetalle;
    for (qsizetype i = 0; i < detalles.recordCount(); ++i) {
        // NULL means that the student has no "esco" detail in that year. All such students are
        // collected before refusing, so the user sees the full list at once.
        if (detalles.at(i, 2).isNull())
            sinDetalle << QStringLiteral("%1 (folio %2)").arg(detalles.at(i, 1).toString(), detalles.at(i, 0).toString());
        else
            detalleDe[detalles.at(i, 0).toLongLong()] = detalles.at(i, 2).toLongLong();
    }
    if (!sinDetalle.isEmpty()) {
        r.mensaje = avisoAcademias(QStringLiteral("No se agregó ninguna boleta: estos alumnos no tienen mensualidad "
                                                  "(esco) del año %1: %2")
                                       .arg(fecha.year())
                                       .arg(sinDetalle.join(QStringLiteral(", "))));
        return r;
    }

    const common::LoginState& login = common::loginState();
    // Set inside the transaction and read after it. Each one marks an attempt that was rolled back
    // for a known reason, and each has its own message below; they are cleared on every attempt.
    bool cambiada = false;
    bool agregadaEnOtra = false;
    QString pagadasDesde;
    platform::retryTransaction(cn, [&] {
        cambiada = agregadaEnOtra = false;
        pagadasDesde.clear();
        platform::Transaction tx(cn);
        // The run as checked, held until the commit: one that another workstation's run replaced
        // since it was read is not booked on the checks of the other. The server's time comes
        // with it, for the receipts' entry.
        const platform::RecordSet bajoBloqueo = cn.query(kSqlCorridaAcademiasBloqueada);
        // The comparison also guarantees a first row for the time read just below: filas was not
        // empty, so an equal run is not empty either.
        if (!mismaCorridaAcademias(filas, bajoBloqueo)) {
            cambiada = true;
            tx.rollback();
            return;
        }
        // Cut to 19 characters, the length of "2024-03-15 10:15:00", so that fractions of a second
        // do not make the format fail.
        const QDateTime ingreso = QDateTime::fromString(bajoBloqueo.at(0, kColumnasCorridaAcademias).toString().left(19),
                                                        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The whole run in a few multi-row statements: its receipts, their movements, the links,
        // the paid marks.
        std::vector<data::NuevaBoleta> nuevas;
        std::vector<data::NuevoMovimiento> movimientos;
        std::vector<int> inscripciones;
        // The three vectors are filled in the same pass and share their index: position i is the
        // same receipt in filas, nuevas, movimientos and inscripciones. The links and the paid
        // marks below rely on it.
        for (qsizetype i = 0; i < filas.recordCount(); ++i) {
            const qint64 folio = filas.at(i, 0).toLongLong();
            data::NuevaBoleta b;
            b.folioFisico = folio;
            b.colegio = campus6;
            b.runApo = filas.at(i, 3).toString();
            b.runAlu = filas.at(i, 5).toString();
            b.fechaBoleta = filas.at(i, 1).toDate();
            b.fechaPago = b.fechaBoleta;
            b.monto = common::Pesos::deCampo(filas.at(i, 4));
            b.usuario = login.NombreUsuario;
            data::NuevoMovimiento m;
            m.folioDtll = detalleDe[folio];
            m.fechaPago = b.fechaBoleta;
            m.procPago = QStringLiteral("caja");
            m.tipoPago = QStringLiteral("upag");
            m.monto = b.monto;
            // The receipt hangs on the monthly fee under the concept of a student's first academy.
            m.concepto = ConceptoCargoCaja(ClaseCargoCaja::Academia, 0);
            m.fechaVencimiento = filas.at(i, 2).toDate();
            nuevas.push_back(std::move(b));
            movimientos.push_back(std::move(m));
            inscripciones.push_back(filas.at(i, 6).toInt());
        }
        std::vector<data::Folio> foliosBlta;
        // A duplicate key here means the same folios were booked by another workstation. It is
        // turned into a message; any other error goes on to the retry.
        try {
            foliosBlta = data::InsertaBoletas(nuevas, ingreso, cn);
        } catch (const platform::DbError& e) {
            // Another workstation booked the same run after the checks: one folio per campus.
            if (!e.isDuplicateKey())
                throw;
            agregadaEnOtra = true;
            tx.rollback();
            return;
        }
        // What chose each receipt, read again under the inscriptions' locks: an inscription paid since
        // the run (at the desk, or by another run's booking) takes no second receipt.
        if (const QString pagadas = InscripcionesPagadasDesde(inscripciones, cn); !pagadas.isEmpty()) {
            pagadasDesde = pagadas;
            tx.rollback();
            return;
        }
        const std::vector<data::Folio> foliosMvto = data::InsertaMovimientos(movimientos, cn);
        // A folio is needed for every receipt and every movement before they can be paired by
        // position. Throwing here leaves the transaction without its commit.
        if (foliosBlta.size() != nuevas.size() || foliosMvto.size() != movimientos.size())
            throw ErrorFinanzas(kErrorArgumento, QStringLiteral("No se pudieron insertar todas las boletas de la corrida."),
                                kOrigenLibro);
        std::vector<data::EnlaceBoleta> enlaces;
        // Ties receipt i to its student's monthly fee detail and to movement i, relying on both
        // insertions returning their folios in the order given.
        for (size_t i = 0; i < foliosBlta.size(); ++i)
            enlaces.push_back({foliosBlta[i], movimientos[i].folioDtll, foliosMvto[i]});
        if (data::InsertaEnlaces(enlaces, cn) != qint64(enlaces.size()))
            throw ErrorFinanzas(kErrorArgumento, QStringLiteral("No se pudieron enlazar las boletas de la corrida."),
                                kOrigenLibro);
        // SeleccionAcademias reads the inscription's paid amount on later runs and passes over one
        // that is not zero.
        data::MarcaInscripcionesPagadas(inscripciones, a.pagado, cn);
        std::vector<data::BoletaInscripcion> deInscripciones;
        for (size_t i = 0; i < foliosBlta.size(); ++i) {
            const qint64 linea = filas.at(qsizetype(i), 7).toLongLong();  // 0: a run kept before its lines were
            deInscripciones.push_back({inscripciones[i], foliosBlta[i], QStringLiteral("pasarela"),
                                       linea != 0 ? std::optional<qint64>(linea) : std::nullopt});
        }
        data::RegistraBoletasInscripcion(deInscripciones, cn);
        // The rows are ordered by folio, so the first and last give the range for the log entry.
        // The entry is written before the commit and belongs to the same transaction, so a run
        // that is rolled back leaves none.
        const qint64 primero = filas.at(0, 0).toLongLong();
        const qint64 ultimo = filas.at(filas.recordCount() - 1, 0).toLongLong();
        data::BitacoraFinanzas(QString(), QString(), QStringLiteral("Agregar Boletas Academias"),
                               QStringLiteral("Se agregaron al libro %1 boletas de academias, folios %2 a %3")
                                   .arg(filas.recordCount())
                                   .arg(primero)
                                   .arg(ultimo),
                               primero, ultimo, cn);
        tx.commit();
    });
    if (cambiada) {
        r.mensaje = avisoAcademias(QStringLiteral("Otra estación generó boletas de academias mientras se agregaban; no se "
                                                  "agregó ninguna. Revise la generación y vuelva a agregar."));
        return r;
    }
    if (agregadaEnOtra) {
        r.mensaje = avisoAcademias(QStringLiteral("No se pueden agregar boletas a Kalmeo porque ya estan agregadas"));
        return r;
    }
    if (!pagadasDesde.isEmpty()) {
        r.mensaje = avisoAcademias(QStringLiteral("No se agregó ninguna boleta: %1 se pagaron después de la generación. "
                                                  "Sus boletas ya están en contabilidad y deben anularse allí; vuelva a "
                                                  "generar las demás.")
                                       .arg(pagadasDesde));
        return r;
    }
    // Reached only when none of the three flags was set, which means the transaction was
    // committed.
    r.agregado = true;
    r.boletas = int(filas.recordCount());
    r.mensaje = avisoAcademias(QStringLiteral("Se han agregado los folio al sistema"));
    return r;
}

// Gives the company name under which the campus's workshops are kept, or nullopt for a campus that
// is not in the table, which makes InformeTalleres refuse the report.
std::optional<QString> BaseInformeTalleres(const QString& campus, const QDate& fin)
{
    static const std::map<QString, QString> kBasesTalleres{
        {QStringLiteral("QRA001"), QStringLiteral("TOLVENA")}, {QStringLiteral("QRB001"), QStringLiteral("VORENA")},
        {QStringLiteral("QRC001"), QStringLiteral("CELDRA")},  {QStringLiteral("QRD001"), QStringLiteral("MARQUEL")},
        {QStringLiteral("QRF001"), QStringLiteral("PERNAL")},  {QStringLiteral("QRH001"), QStringLiteral("BRISAL")},
        {QStringLiteral("QRJ001"), QStringLiteral("TAMIRU")},  {QStringLiteral("QRK001"), QStringLiteral("QUENAL")},
    };
    const auto it = kBasesTalleres.find(campus.trimmed());
    if (it == kBasesTalleres.end())
        return std::nullopt;
    // Only the end of the range decides. A report ending on 30/06/2018 reads the campus's own
    // company, and one from 01/06/2018 to 31/07/2018 reads the corporation's for all its days,
    // June included.
    if (aplica(ReglaCampus::TalleresCorporacion, campus) && fin > QDate(2018, 6, 30))
        return QStringLiteral("CORPORACIONVQ");
    return it->second;
}

QString NombreCondicionPago(const QString& codigo)
{
    static const std::map<QString, QString> kCondiciones{
        {QStringLiteral("101"), QStringLiteral("CONTADO")},        {QStringLiteral("102"), QStringLiteral("CHEQUE")},
        {QStringLiteral("104"), QStringLiteral("BCI")},            {QStringLiteral("105"), QStringLiteral("TARJETA DEBITO")},
        {QStringLiteral("106"), QStringLiteral("TARJETA CREDITO")}, {QStringLiteral("107"), QStringLiteral("PAT")},
        {QStringLiteral("108"), QStringLiteral("TRANSFERENCIA")},  {QStringLiteral("109"), QStringLiteral("UPAGO")},
    };
    const auto it = kCondiciones.find(codigo.trimmed());
    // An unknown code gives an empty text, which leaves the report's cell blank instead of
    // stopping it.
    return it == kCondiciones.end() ? QString() : it->second;
}

GlosaTaller DivideGlosaTaller(const QString& glosa)
{
    // A text without the word gives -1, which also falls under the test below: all of it goes to
    // the student and the course stays empty. With the word at index 18, the student's part is the
    // first 16 characters and the course starts at 18, with at most 100 characters.
    const qsizetype p = glosa.indexOf(QStringLiteral("Curso"));
    // The two characters before "Curso" (": " of the run's "          Curso: ") are left out.
    if (p < 2)
        return {glosa, QString()};
    return {glosa.left(p - 2), glosa.mid(p, 100)};
}

// Writes the workshops' receipts of the range to a workbook, one row per line and a total at the
// end. A campus without a company returns a message; a range without lines returns neither message
// nor file, so the caller has to look at the result's fields.
ResultadoInformeTalleres InformeTalleres(const QDate& desde, const QDate& hasta, const QString& ruta,
                                         AlmacenContable& almacen, const AjustesCaja& caja, platform::Connection& cn)
{
    ResultadoInformeTalleres r;
    const QString campus = CodigoCampus(cn);
    // This also changes the shared login state: code that reads CodColegio afterwards sees the
    // campus found here, even if the report is then refused.
    common::loginState().CodColegio = campus;
    const auto nombre = BaseInformeTalleres(campus, hasta);
    if (!nombre) {
        r.mensaje = avisoAcademias(QStringLiteral("El colegio %1 no tiene base contable de talleres; no se generó el "
                                                  "informe.")
                                       .arg(campus));
        return r;
    }
    // The two companies the program already names in its settings are read under those names.
    QString empresa = *nombre;
    if (empresa == QLatin1String("TOLVENA"))
        empresa = caja.baseContableTolvena;
    else if (empresa == QLatin1String("CORPORACIONVQ"))
        empresa = caja.baseContableCorporacion;
    const QString base = BaseContableValidada(empresa, caja.basesContables);
    const auto lineas = almacen.LineasTalleres(base, desde, hasta);
    if (lineas.empty())
        return r;
    static const char* const kMesesTalleres[] = {"ENERO", "FEBRERO", "MARZO",     "ABRIL",   "MAYO",      "JUNIO",
                                                 "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // The workbook is created after the test for lines, so an empty range does not produce one.
    platform::Workbook libro(ruta);
    const platform::CellFormat negrita{.bold = true, .size = 12};
    const char* const cabeceras[] = {"Academia", "Alumno", "Curso", "Rut Apoderado", "Año", "Mes",
                                     "Dia",      "Bodega", "Folio", "Monto",         "Forma Pago"};
    for (int c = 0; c < 11; ++c)
        libro.writeText(0, c, QString::fromUtf8(cabeceras[c]), negrita);
    const platform::CellFormat miles{.numbers = QStringLiteral("#,##0")};
    int fila = 1;
    for (const auto& l : lineas) {
        // Only the part before the decimal point is read: "25000.0000" becomes 25000. A text that
        // is still not an amount throws and names its folio, as skipping it would make the total
        // wrong.
        const auto total = common::Pesos::deTexto(l.total.section(QLatin1Char('.'), 0, 0));
        if (!total)
            throw ErrorFinanzas(kErrorTipos, QStringLiteral("El total del folio %1 no es un monto: \"%2\"").arg(l.folio).arg(l.total),
                                QStringLiteral("Form_informe_talleres.Command1_Click"));
        const GlosaTaller g = DivideGlosaTaller(l.glosa);
        libro.writeText(fila, 0, l.solicitadoPor);
        libro.writeText(fila, 1, g.alumno);
        libro.writeText(fila, 2, g.curso);
        libro.writeText(fila, 3, l.codaux);
        libro.writeNumber(fila, 4, l.fecha.year());
        libro.writeText(fila, 5, QString::fromLatin1(kMesesTalleres[l.fecha.month() - 1]));
        libro.writeNumber(fila, 6, l.fecha.day());
        libro.writeText(fila, 7, l.codBode);
        libro.writeNumber(fila, 8, double(l.folio));
        libro.writeNumber(fila, 9, double(total->valor()), miles);
        libro.writeText(fila, 10, NombreCondicionPago(l.condPago));
        r.total += *total;
        ++fila;
    }
    // After the loop fila is the first free row, which becomes the totals row. The sum goes under
    // the "Monto" column, 9, as a plain number and not as a formula.
    libro.writeText(fila, 0, QStringLiteral("Totales"), {.bold = true});
    libro.writeNumber(fila, 9, double(r.total.valor()), {.bold = true, .numbers = QStringLiteral("#,##0")});
    libro.close();
    // Row 0 holds the headings and the data starts at 1, so after 3 lines fila is 4 and 3 are
    // reported. The totals row is not counted.
    r.filas = fila - 1;
    r.ruta = ruta;
    return r;
}

// With a last folio of 300 and a minimum of 5000, conMinimo gives 5000 and without it the answer
// is 301. If accounting has no receipt yet, the first form still gives the minimum and the second
// gives nullopt.
std::optional<qint64> FolioTalleres(bool conMinimo, AlmacenContable& almacen, const AjustesCaja& caja,
                                    platform::Connection& cn)
{
    const AjustesAcademias a = ajustesAcademias(cn);
    const QString base = BaseContableValidada(BaseLibroAcademias(CodigoCampus(cn), caja), caja.basesContables);
    const auto ultimo = almacen.UltimoFolioBoleta(base);
    if (conMinimo)
        return FolioPropuestoAcademias(ultimo, a.folioMinimo);
    if (!ultimo)
        return std::nullopt;
    return *ultimo + 1;
}

// Returns the message to show, or nullopt when the folio can be used. It asks the accounting
// system about a range of a single folio and does not claim it, so another workstation may still
// take it afterwards.
std::optional<platform::MessageRequest> RevisaFolioTalleres(const QString& texto, AlmacenContable& almacen,
                                                            const AjustesCaja& caja, platform::Connection& cn)
{
    const auto folio = LeeFolioAcademias(texto);
    if (!folio)
        return avisoAcademias(QStringLiteral("El folio debe ser un número entero mayor que cero."));
    const QString base = BaseContableValidada(BaseLibroAcademias(CodigoCampus(cn), caja), caja.basesContables);
    if (!almacen.FoliosEnUso(base, *folio, *folio).isEmpty())
        return avisoAcademias(QStringLiteral("Folio ingresado ya existe, aumente el folio en uno"));
    return std::nullopt;
}

std::vector<AlumnoTaller> BuscaAlumnosTalleres(const QString& inicio, bool porRut, int agno, platform::Connection& cn)
{
    std::vector<AlumnoTaller> r;
    // An empty beginning would become the pattern "%" and match every student of the year, so it
    // returns no one.
    if (inicio.isEmpty())
        return r;
    QString patron = inicio;
    // What the user types is matched literally. The backslash has to be doubled first; done last,
    // it would also double the ones added for % and _. So "a_b" becomes "a\_b%".
    patron.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    patron += QLatin1Char('%');
    const QString nombre = QStringLiteral("CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu)");
    // Both forms take confirmed enrolments of the year with fec_mat_r filled in. The search by RUT
    // leaves the name blank, and the one by name repeats its ORDER BY columns in the SELECT
    // because DISTINCT is used with them.
    const QString sql =
        porRut ? QStringLiteral("SELECT DISTINCT m.ci_alu, '' FROM matriculas m WHERE m.ci_alu LIKE ? AND "
                                "m.anno_mat = ? AND m.confirmado = 'SI' AND m.fec_mat_r IS NOT NULL ORDER BY m.ci_alu")
               : QStringLiteral("SELECT DISTINCT p.ci_alu, %1, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM "
                                "postulantes p JOIN matriculas m ON m.ci_alu = p.ci_alu WHERE %1 LIKE ? AND "
                                "m.anno_mat = ? AND m.confirmado = 'SI' AND m.fec_mat_r IS NOT NULL "
                                "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu")
                     .arg(nombre);
    const auto rs = cn.query(sql, {patron, agno});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return r;
}

QString NombreAlumnoTaller(const QString& rut, platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT CONCAT_WS(' ', ape_pat_alu, ape_mat_alu, nom_alu) FROM postulantes WHERE "
                                    "ci_alu = ? LIMIT 1"),
                     {rut})
        .toString();
}

// The name has to equal the same joined form that the search by name returns. When several
// students share it, the lowest RUT is taken.
QString RutAlumnoTaller(const QString& nombre, platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT ci_alu FROM postulantes WHERE CONCAT_WS(' ', ape_pat_alu, ape_mat_alu, "
                                    "nom_alu) = ? ORDER BY ci_alu LIMIT 1"),
                     {nombre})
        .toString();
}

// Leaves an empty file at the path, replacing what was there, so it has to be called before the
// lines are added and not between them. A failure arrives as an exception with the path in its
// origin; false is not returned.
bool Crear_Archivo_Cobranza(const QString& ruta)
{
    try {
        platform::writeFileAtomically(ruta, QByteArray());
    } catch (const platform::FileError& e) {
        throw ErrorFinanzas(75, e.description(), QStringLiteral("CrearArchBCI->") + ruta);
    }
    return true;
}

bool AgregarRegistroCobranza(const QString& linea, const QString& ruta)
{
    try {
        // Each call adds one line at the end of the file, in Windows-1252 and closed with CR and
        // LF, so the order of the calls is the order of the lines. If a call fails, the lines
        // added by the earlier ones remain in the file.
        platform::appendToFile(ruta, platform::toCp1252(linea) + "\r\n");
    } catch (const platform::FileError& e) {
        throw ErrorFinanzas(75, e.description(), QStringLiteral("AgregarRegistroArchivoGeneracion->") + ruta);
    }
    return true;
}

}  // namespace kalmeo::finance
