/*
 * Removes, annuls or replaces coupons of one book and writes the matching orders for the bank.
 * LeeContextoCupon takes a picture of the book, its company and the chosen coupons;
 * EjecutaAccionCupon later compares that picture with the locked rows and stops if they differ.
 * The action goes in a fixed order: lock, new contents in memory, temporary files, one database
 * transaction, renames. A refusal before the commit therefore leaves both coupons and order files
 * as they were. The records are positional, so the padding helpers decide whether each field lands
 * in its place.
 */
#include "finance/coupons/man_cupon.h"

#include "common/fechas.h"
#include "common/login_state.h"
#include "common/rut.h"
#include "data/campus.h"
#include "data/bloqueos.h"
#include "data/cuponeras.h"
#include "finance/coupons/cupones.h"
#include "finance/ledger/cupones_sin_deuda.h"
#include "finance/shared/error_finanzas.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/retry.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QUuid>

#include <filesystem>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

namespace {

// Zero-padded on the left; a wider value refuses the action rather than shift the record.
QString cerosManCupon(const QString& valor, int ancho, const QString& campo)
{
    if (valor.size() > ancho)
        throw ErrorFinanzas(numeroError(errores::kCampoExcedido),
                            QStringLiteral("El valor \"%1\" de %2 no cabe en su campo del archivo del banco "
                                           "(%3 caracteres).")
                                .arg(valor, campo)
                                .arg(ancho));
    // "123" in a width of 5 becomes "00123"; a value of exactly the width gets no zeros.
    return QString(ancho - valor.size(), QLatin1Char('0')) + valor;
}

// Unlike cerosManCupon, this cuts a longer value without an error and fills a shorter one on the
// right. Use it only where losing the end of the text is acceptable, or check the width first as
// TxtGenerac does for the account.
QString blancosManCupon(const QString& valor, int ancho)
{
    return valor.left(ancho) + QString(qMax<qsizetype>(0, ancho - valor.size()), QLatin1Char(' '));
}

// Whole pesos as the bank's amount with three decimals, without the decimal comma.
QString milesimas(Pesos monto, int ancho, const QString& campo)
{
    // The zeros are appended as text, so 45000 becomes "45000000" and, in a width of 12,
    // "000045000000". At that width the largest amount that fits is 999999999 pesos.
    return cerosManCupon(QString::number(monto.valor()) + QStringLiteral("000"), ancho, campo);
}

// Characters 2 to 11 of a list entry.
QString medioEntrada(const QString& entrada)
{
    // mid() counts from 0, so "12345678901 - MARZO" gives "2345678901". An empty entry gives an
    // empty text.
    return entrada.mid(1, 10);
}

// The cut comes first, so the width check in cerosManCupon cannot fail here.
QString primeras11(const QString& entrada)
{
    return cerosManCupon(entrada.left(11), 11, QStringLiteral("el número de cupón"));
}

// A file that does not exist gives the same empty list as an empty one, so the caller can append
// to either without a special case.
QStringList leeLineasManCupon(const QString& ruta)
{
    QFile f(ruta);
    if (!f.exists())
        return {};
    // This opening is only a test. An existing file that cannot be read must raise an error: taken
    // for an empty one, its earlier orders would be lost when the new content replaces it.
    if (!f.open(QIODevice::ReadOnly))
        throw platform::FileError(ruta, QStringLiteral("No fue posible leer el archivo %1.")
                                            .arg(QDir::toNativeSeparators(ruta)));
    f.close();
    // A final line break leaves an empty last piece: "A\r\nB\r\n" splits into A, B and an empty
    // text. Dropping that piece keeps a blank line from appearing between the old records and the
    // appended ones.
    QStringList lineas = platform::fromCp1252(platform::readWholeFile(ruta)).split(QStringLiteral("\r\n"));
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

// The lock row of the day's order files (removals and modifications), and how long an action waits
// for another workstation writing them.
const QString kBloqueoArchivosCupones = QStringLiteral("archivo:cupones");
constexpr int kEsperaArchivoCupones = 20;

// Falls back to the state's own code when it has no description or a blank one, so a message never
// shows an empty state.
QString descripcionEstadoCupon(const QString& estado, Connection& cn)
{
    const QString desc =
        cn.scalar(QStringLiteral("SELECT desc_estado FROM fnza_cod_estadocupon WHERE estado = ?"), {estado}).toString();
    return desc.trimmed().isEmpty() ? estado : desc.trimmed();
}

ResultadoAccionCupon rechazo(const QString& texto)
{
    ResultadoAccionCupon r;
    r.falla = texto;
    return r;
}

}  // namespace

// Case and outer blanks do not matter: " ec " gives Eliminar. An unknown code gives nullopt
// instead of a default mode.
std::optional<ModoCupon> ModoCuponDeCodigo(const QString& codigo)
{
    const QString c = codigo.trimmed().toUpper();
    if (c == u"VC")
        return ModoCupon::Ver;
    if (c == u"EC")
        return ModoCupon::Eliminar;
    if (c == u"MC")
        return ModoCupon::Modificar;
    if (c == u"AC")
        return ModoCupon::Anular;
    return std::nullopt;
}

// Reads without locking, so the states in the result may be out of date by the time the user acts;
// EjecutaAccionCupon checks them again. A missing book raises an error, as does a missing company
// setting through LeeCabeceraBCI.
ContextoCupon LeeContextoCupon(ModoCupon modo, qint64 folioCuponera, const QList<qint64>& folios, Connection& cn)
{
    ContextoCupon c;
    c.modo = modo;
    const platform::RecordSet libro = cn.query(
        QStringLiteral("SELECT rut_apo, colegio, agno FROM fnza_cuponeras WHERE folio_cuponera = ?"), {folioCuponera});
    if (libro.isEmpty())
        throw ErrorFinanzas(kErrorArgumento, QStringLiteral("La cuponera %1 no existe.").arg(folioCuponera));
    c.rutApo = libro.field(0).toString();
    const QString pk = cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CODPK' ORDER BY agno LIMIT 1"))
                           .toString()
                           .trimmed();
    // The book belongs to the pre-kinder company when its campus code equals that of CODPK. The
    // test for empty keeps a missing setting from counting as a match.
    const bool prekinder = !pk.isEmpty() && data::CodigoCampus(pk) == data::CodigoCampus(libro.field(1).toString());
    const CabeceraBCI cabecera = LeeCabeceraBCI(prekinder, libro.field(2).toInt(), cn);
    c.convenio = cabecera.codigoConvenio;
    c.nombreColegio = cabecera.nombreColegio;
    c.cuentaCorriente = cabecera.cuentaCorriente;
    c.arancelBase = cabecera.arancelBase;
    c.nombreApo = NombreApoderadoBCI(c.rutApo, cn);
    // Without folios the header data is the whole answer, and stopping here avoids an IN () with
    // no markers, which is not valid SQL.
    if (folios.isEmpty())
        return c;
    QStringList marcas;
    // The book's folio goes first because its marker precedes the IN list. Three coupons give
    // "?,?,?" and four values in all.
    platform::Params valores{folioCuponera};
    for (qint64 f : folios) {
        marcas << QStringLiteral("?");
        valores << f;
    }
    // The left join keeps a coupon whose state has no description and shows the code instead. A
    // folio that belongs to another book is left out without an error.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT d.folio_cupon, d.numero, d.mes, d.vcto, d.valor, d.estado, COALESCE(e.desc_estado, d.estado), "
                       "d.ubicacion FROM fnza_deta_cupones d LEFT JOIN fnza_cod_estadocupon e ON e.estado = d.estado "
                       "WHERE d.folio_cuponera = ? AND d.folio_cupon IN (%1) ORDER BY d.folio_cupon")
            .arg(marcas.join(QLatin1Char(','))),
        valores);
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaCuponGrilla f;
        f.folioCupon = rs.at(i, 0).toLongLong();
        f.numero = rs.at(i, 1).toString();
        f.mes = rs.at(i, 2).toInt();
        f.nombreMes = common::NombreMes(f.mes).toUpper();
        f.vencimiento = rs.at(i, 3).toDate();
        f.valor = Pesos::deCampo(rs.at(i, 4));
        f.estado = rs.at(i, 5).toString();
        f.descEstado = rs.at(i, 6).toString();
        f.folioCuponera = folioCuponera;
        f.ubicacion = rs.at(i, 7).toInt();
        c.filas << f;
    }
    return c;
}

// Keeps the order of ctx.filas, by folio when LeeContextoCupon filled it, and the bank records
// rely on it: they take the first and the last of this list as their ends. Ver keeps all rows; the
// other modes drop coupons already removed or annulled.
QList<FilaCuponGrilla> CuponesTratados(const ContextoCupon& ctx)
{
    QList<FilaCuponGrilla> r;
    for (const FilaCuponGrilla& f : ctx.filas) {
        const QString e = f.estado.trimmed().toUpper();
        if (ctx.modo == ModoCupon::Ver || (e != u"EL" && e != u"NU"))
            r << f;
    }
    return r;
}

// TxtElimin and TxtGenerac cut their coupon fields out of this text, so the number has to stay at
// its start.
QString EntradaListaCupon(const FilaCuponGrilla& fila)
{
    return fila.numero + QStringLiteral(" - ") + fila.nombreMes;
}

// The whole text is fitted to 37 characters. With an agreement code of 8 characters, the label and
// blanks leave 19 for the school's name, and a longer name is cut.
QString EncabezadoConvenio(const QString& convenio, const QString& nombreColegio)
{
    return blancosManCupon(QStringLiteral("CONV BCI ") + convenio + QLatin1Char(' ') + nombreColegio.toUpper(), 37);
}

// Drops the last character but one, whatever it is: "10987654-2" becomes "109876542". The RUT must
// come with its hyphen, or a digit is lost.
QString RutSinGuion(const QString& rutApo)
{
    if (rutApo.size() < 2)
        return rutApo;
    return rutApo.left(rutApo.size() - 2) + rutApo.right(1);
}

// Returns the parsed data only if all of it is valid: an amount above zero, 1 to 12 months between
// instalments and a day from 1 to 28. Blanks inside the amount are removed before it is parsed.
std::optional<NuevosDatosValidos> ValidaNuevosDatosCupon(const NuevosDatosCupon& nuevos)
{
    QString monto = nuevos.monto;
    monto.remove(QLatin1Char(' '));
    const common::MontoTecleado<Pesos> m = common::LeeMontoTecleado(monto);
    bool ok = false;
    const int meses = nuevos.mesesEntreCuotas.trimmed().toInt(&ok);
    // Day 28 is the limit because every month has it; the replacement's due date is built from
    // this day with no further check.
    if (!m.monto || m.monto->valor() <= 0 || !ok || meses <= 0 || meses > 12 || nuevos.dia < 1 || nuevos.dia > 28)
        return std::nullopt;
    return NuevosDatosValidos{*m.monto, nuevos.dia, meses};
}

// Builds one removal record of 79 characters that covers the coupons from the first to the last of
// the list; with a single coupon both ends are the same. An account 12345678 gives the first field
// "000912345678". An account longer than 11 characters or a RUT too wide for its field raises an
// error.
QString TxtElimin(const ContextoCupon& ctx, const QList<FilaCuponGrilla>& tratados)
{
    const QString primera = tratados.isEmpty() ? QString() : EntradaListaCupon(tratados.first());
    const QString ultima = tratados.isEmpty() ? QString() : EntradaListaCupon(tratados.last());
    return cerosManCupon(QStringLiteral("9") + ctx.cuentaCorriente.trimmed(), 12, QStringLiteral("la cuenta corriente")) +
           QLatin1Char(' ') + cerosManCupon(common::RutSinDigito(ctx.rutApo), 10, QStringLiteral("el RUT")) +
           QLatin1Char(' ') + blancosManCupon(common::DigitoDeRut(ctx.rutApo), 1) + QLatin1Char(' ') +
           blancosManCupon(medioEntrada(primera), 11) + blancosManCupon(medioEntrada(ultima), 42);
}

// Returns the header and the detail record, in the order they go into the file. The list must not
// be empty, since first() has no element to return then; EjecutaAccionCupon checks that
// beforehand.
QStringList TxtGenerac(const ContextoCupon& ctx, const QList<FilaCuponGrilla>& tratados,
                       const NuevosDatosValidos& nuevos)
{
    const FilaCuponGrilla& primera = tratados.first();
    const QString entrada = EntradaListaCupon(primera);
    const QString cuenta = ctx.cuentaCorriente.trimmed();
    // Called for its error alone, and the result is discarded: blancosManCupon below would cut a
    // longer account silently and send the bank a wrong one.
    if (cuenta.size() > 8)
        cerosManCupon(cuenta, 8, QStringLiteral("la cuenta corriente"));
    const QString cantidad = QString::number(tratados.size());
    const QString meses = QString::number(nuevos.meses);
    // With a valid due date the fields add up to 80 characters: 1, 37, 8, 2, 1, 12, 4, 2, 2 and
    // 11. The count has two places here, so 100 coupons are refused even though the detail record
    // has room for three digits.
    const QString cabecera = QStringLiteral("1") + EncabezadoConvenio(ctx.convenio, ctx.nombreColegio) +
                             blancosManCupon(cuenta, 8) + cerosManCupon(cantidad, 2, QStringLiteral("la cantidad de cupones")) +
                             QStringLiteral("0") + milesimas(ctx.arancelBase, 12, QStringLiteral("el arancel base")) +
                             primera.vencimiento.toString(QStringLiteral("MMyy")) +
                             cerosManCupon(meses, 2, QStringLiteral("los meses entre cuotas")) +
                             cerosManCupon(QString::number(nuevos.dia), 2, QStringLiteral("el día")) + primeras11(entrada);
    // Also 80 characters: 1, 11, 20, 12, 3, 11, 6, 2 and the 14 closing blanks. A change to one
    // width has to be balanced by another.
    const QString detalle =
        QStringLiteral("2") + cerosManCupon(RutSinGuion(ctx.rutApo), 11, QStringLiteral("el RUT")) +
        blancosManCupon(ctx.nombreApo, 20) + milesimas(nuevos.monto, 12, QStringLiteral("el nuevo monto")) +
        cerosManCupon(cantidad, 3, QStringLiteral("la cantidad de cupones")) + primeras11(entrada) +
        primera.vencimiento.toString(QStringLiteral("ddMMyy")) +
        cerosManCupon(meses, 2, QStringLiteral("los meses entre cuotas")) + QString(14, QLatin1Char(' '));
    return {cabecera, detalle};
}

// Looks for the day's file in any letter case and returns the name found on disk. Where the file
// system tells cases apart, an existing ELIMINA_CUPONES_20260406.BCI is thus continued instead of
// a second file being started beside it.
QString ArchivoEliminacionCupones(const QString& carpeta, const QDate& hoy)
{
    const QString nombre = QStringLiteral("elimina_cupones_") + hoy.toString(QStringLiteral("yyyyMMdd")) +
                           QStringLiteral(".bci");
    const QDir dir(carpeta);
    for (const QString& existente : dir.entryList(QDir::Files)) {
        if (existente.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(existente);
    }
    return dir.filePath(nombre);
}

QString NombrePropuestoCupon(ModoCupon modo, const QDate& hoy)
{
    switch (modo) {
    case ModoCupon::Eliminar:
        // Must stay equal to the name ArchivoEliminacionCupones builds, or the window would
        // propose one file and the action write another.
        return QStringLiteral("elimina_cupones_") + hoy.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".bci");
    case ModoCupon::Anular:
        return QStringLiteral("elimina_cupones");
    default:
        return {};
    }
}

QString FiltroArchivoCupon(ModoCupon modo, const QDate& hoy)
{
    const QString dia = hoy.toString(QStringLiteral("yyyyMMdd"));
    switch (modo) {
    case ModoCupon::Eliminar:
        // One arg() call fills all three %1. Both letter cases are listed because file patterns
        // may be case-sensitive.
        return QStringLiteral("ELIMINA_CUPONES_%1.BCI (elimina_cupones_%1.bci ELIMINA_CUPONES_%1.BCI)").arg(dia);
    case ModoCupon::Modificar:
        return QStringLiteral("Archivo bci (*.bci *.BCI)");
    case ModoCupon::Anular:
        return QStringLiteral("elimina_cupones.bci (elimina_cupones*.bci elimina_cupones*.BCI)");
    default:
        return {};
    }
}

// Expected refusals come back in `falla`; an exception raised from the lock check or the
// transaction is passed on after the temporary files are deleted. The hook trasLeerArchivos runs
// once the temporary files are written and before any coupon is touched.
ResultadoAccionCupon EjecutaAccionCupon(const ContextoCupon& ctx, const NuevosDatosCupon& nuevos,
                                        const QString& rutaTxt, const QDate& hoy, Connection& cn,
                                        const std::function<void()>& trasLeerArchivos)
{
    if (ctx.modo == ModoCupon::Ver)
        return {};
    const QList<FilaCuponGrilla> tratados = CuponesTratados(ctx);
    if (tratados.isEmpty())
        return rechazo(QStringLiteral("No hay cupones que tratar."));
    if (rutaTxt.trimmed().isEmpty())
        return rechazo(QStringLiteral("Falta Ruta para generación de Archivos"));
    std::optional<NuevosDatosValidos> validos;
    // Filled in Modificar mode only, so the later tests of `validos` also stand for "this action
    // creates replacements".
    if (ctx.modo == ModoCupon::Modificar) {
        validos = ValidaNuevosDatosCupon(nuevos);
        if (!validos)
            return rechazo(QStringLiteral("Error en los nuevos datos para él o los cupones"));
    }

    // The day's removal file and the modification file are read, appended to and put in place by one
    // workstation at a time, under one lock row for all of them, so two actions of the day never write
    // one over the other.
    const QString carpeta = QFileInfo(rutaTxt).absolutePath();
    // Lives until the function returns, so the renames at the end still fall under it. If it were
    // released after the commit, another workstation could read the old file, and its later rename
    // would erase the lines added here.
    const data::CandadoCorrida candado(kBloqueoArchivosCupones, cn, kEsperaArchivoCupones);
    if (!candado.tomado())
        return rechazo(QStringLiteral("Otro equipo está escribiendo los archivos de cupones en este momento. Intente "
                                      "de nuevo en unos segundos.\n") +
                       candado.quienLoTiene());

    // Every file's new content is decided before anything is written.
    QMap<QString, QStringList> archivos;
    // QMap sorts by path, so this list keeps the order in which the files were first used, for
    // writing, renaming and reporting.
    QStringList orden;
    // Reads a file from disk the first time only. A second call for the same path adds to the
    // lines in memory, so neither addition is lost.
    const auto agrega = [&](const QString& ruta, const QStringList& lineas) {
        if (!archivos.contains(ruta)) {
            archivos.insert(ruta, leeLineasManCupon(ruta));
            orden << ruta;
        }
        archivos[ruta] << lineas;
    };
    try {
        // A replacement also writes a removal order, for the coupons it replaces. In Eliminar and
        // Anular only the folder of rutaTxt counts: the order goes to the dated file in it.
        agrega(ArchivoEliminacionCupones(carpeta, hoy), {TxtElimin(ctx, tratados)});
        if (validos) {
            const QStringList registros = TxtGenerac(ctx, tratados, *validos);
            const QString ruta = QFileInfo(rutaTxt).absoluteFilePath();
            // If the chosen file is also the day's removal file, its lines are taken from memory,
            // including the order just added, so the header test sees them and refuses. A new or
            // empty file passes the test.
            const QStringList previas = archivos.contains(ruta) ? archivos.value(ruta) : leeLineasManCupon(ruta);
            if (!previas.isEmpty() && previas.first() != registros.first())
                return rechazo(QStringLiteral("El archivo %1 comienza con otra cabecera: no es un archivo de "
                                              "modificación de estos cupones. Elija otro archivo.")
                                   .arg(QDir::toNativeSeparators(ruta)));
            agrega(ruta, registros);
        }
    } catch (const ErrorFinanzas& e) {
        return rechazo(e.descripcion());
    } catch (const platform::FileError& e) {
        return rechazo(e.description());
    }

    // A temporary name of this action's own: another workstation's never meets it.
    const QString sufijo = QStringLiteral(".%1.nuevo").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    // The temporary file sits beside its target, so the final rename stays within one file system,
    // where it can replace the file in a single step.
    const auto temporal = [&](const QString& ruta) { return ruta + sufijo; };
    const auto borraTemporales = [&] {
        for (const QString& ruta : orden)
            QFile::remove(temporal(ruta));
    };
    // The complete content is written, old lines and new ones, before the database is touched. A
    // full disk or a folder without permission thus stops the action with the coupons unchanged.
    try {
        for (const QString& ruta : orden)
            platform::writeTextFile(temporal(ruta), archivos.value(ruta));
    } catch (const platform::FileError& e) {
        borraTemporales();
        return rechazo(e.description());
    }
    if (trasLeerArchivos)
        trasLeerArchivos();

    ResultadoAccionCupon r;
    try {
        // Writing the files may have taken long enough to lose the lock. Another workstation could
        // then have changed the same files, and these copies would no longer contain its lines.
        if (!candado.vigente()) {
            borraTemporales();
            return rechazo(QStringLiteral("Este equipo perdió su turno para escribir los archivos del banco: no se "
                                          "cambió ningún cupón. Intente de nuevo."));
        }
        // The body collects its work in locals and returns it, so a repeated run starts from
        // nothing. Its refusals all return before the first write to the database.
        r = platform::retryTransaction(cn, [&] {
            ResultadoAccionCupon hecho;
            platform::Transaction tx(cn);
            QStringList folios;
            platform::Params valores;
            for (const FilaCuponGrilla& f : tratados) {
                folios << QStringLiteral("?");
                valores << f.folioCupon;
            }
            // Locked in key order; a coupon whose state is no longer the one the window showed (paid,
            // removed or annulled in another workstation meanwhile) stops the action. Whether its
            // month still owes is read in the same statement, after any desk that paid it committed.
            const platform::RecordSet actuales = cn.query(
                QStringLiteral("SELECT d.folio_cupon, d.estado, %2 FROM fnza_deta_cupones d WHERE d.folio_cupon IN (%1) "
                               "ORDER BY d.folio_cupon FOR UPDATE")
                    .arg(folios.join(QLatin1Char(',')), SqlCuponDeMesSinDeuda(QStringLiteral("d"))),
                valores);
            // States are stored trimmed and in upper case, the form in which they are compared
            // below.
            QMap<qint64, QString> estados;
            QSet<qint64> sinDeuda;
            for (qsizetype i = 0; i < actuales.recordCount(); ++i) {
                estados.insert(actuales.at(i, 0).toLongLong(), actuales.at(i, 1).toString().trimmed().toUpper());
                if (actuales.at(i, 2).toInt() != 0)
                    sinDeuda.insert(actuales.at(i, 0).toLongLong());
            }
            for (const FilaCuponGrilla& f : tratados) {
                // Tested before the comparison: value() returns an empty text for a missing folio,
                // which would be reported as a change of state instead of a deleted coupon.
                if (!estados.contains(f.folioCupon)) {
                    hecho.falla = QStringLiteral("El cupón %1 ya no existe: fue borrado en otro equipo. Vuelva a "
                                                 "cargar la cuponera.")
                                      .arg(f.numero);
                    return hecho;
                }
                const QString ahora = estados.value(f.folioCupon);
                // One coupon that differs stops all of them. The files were prepared for the whole
                // list, so treating only some would leave the bank's order and the database in
                // disagreement.
                if (ahora != f.estado.trimmed().toUpper()) {
                    hecho.falla = QStringLiteral("El cupón %1 (%2) cambió en otro equipo mientras esta ventana estaba "
                                                 "abierta: estaba %3 y ahora está %4. No se trató ningún cupón; "
                                                 "vuelva a cargar la cuponera.")
                                      .arg(f.numero, f.nombreMes, (f.descEstado.trimmed().isEmpty() ? f.estado : f.descEstado).trimmed().toUpper(),
                                           descripcionEstadoCupon(ahora, cn).toUpper());
                    return hecho;
                }
            }
            // A replacement would put back into collection a month that has nothing left to pay.
            if (validos) {
                for (const FilaCuponGrilla& f : tratados) {
                    if (!sinDeuda.contains(f.folioCupon))
                        continue;
                    hecho.falla = QStringLiteral("El cupón %1 (%2) no se puede reemplazar: la mensualidad de ese mes ya "
                                                 "no tiene nada que pagar, y su cupón sale de la cobranza. No se trató "
                                                 "ningún cupón.")
                                      .arg(f.numero, f.nombreMes);
                    return hecho;
                }
            }
            // Modificar shares 'EL' and 'ELI' with Eliminar: the old coupon is removed and a new
            // row takes its place, so the old amount and date are not overwritten.
            const QString estado = ctx.modo == ModoCupon::Anular ? QStringLiteral("NU") : QStringLiteral("EL");
            const QString operacion = ctx.modo == ModoCupon::Anular ? QStringLiteral("ANU") : QStringLiteral("ELI");
            // Every coupon's writes go in one statement a kind: the states, the replacements, the log.
            QList<qint64> cambiados;
            QList<data::LogCuponera> logs;
            for (const FilaCuponGrilla& f : tratados) {
                cambiados << f.folioCupon;
                logs << FilaLogCuponera(operacion, f.folioCuponera, f.folioCupon);
            }
            data::EstadoCupones(cambiados, estado, cn);
            // Changed by hand: a month owed again no longer puts them back as the ledger took them out.
            data::OlvidaCuponesRetirados(cambiados, cn);
            if (validos) {
                QList<data::FilaCupon> nuevos;
                for (const FilaCuponGrilla& f : tratados) {
                    data::FilaCupon nuevo;
                    nuevo.numero = f.numero;
                    nuevo.mes = f.mes;
                    // Keeps the year and month and changes the day: 30 April 2026 with day 5
                    // becomes 5 April 2026. The months between instalments go into the bank's
                    // record and do not move this date.
                    nuevo.vcto = QDate(f.vencimiento.year(), f.vencimiento.month(), validos->dia);
                    nuevo.valor = validos->monto.valor();
                    nuevo.estado = QStringLiteral("PE");
                    nuevo.ubicacion = f.ubicacion;
                    nuevo.folioCuponera = f.folioCuponera;
                    nuevo.login = common::loginState().UsuarioActual;
                    nuevos << nuevo;
                    // A replaced coupon leaves two log rows, ELI and GEN, both under the old
                    // coupon's folio; three coupons give six rows, with the three ELI first.
                    logs << FilaLogCuponera(QStringLiteral("GEN"), f.folioCuponera, f.folioCupon);
                }
                hecho.nuevosCupones = data::InsertaCuponesDeta(nuevos, cn);
            }
            data::InsertaLogsCuponera(logs, cn);
            tx.commit();
            // Set after the commit, so a count above zero means that the changes were stored.
            hecho.cupones = static_cast<int>(tratados.size());
            return hecho;
        });
    } catch (...) {
        // Nothing will rename these files now, and their unique suffix means that no later action
        // would reuse or delete them.
        borraTemporales();
        throw;
    }
    // A refusal from inside the transaction: no coupon changed, so the prepared files must not
    // reach their final names.
    if (!r.falla.isEmpty()) {
        borraTemporales();
        return r;
    }
    // The coupons are already committed, so a failed rename cannot undo them. The error_code form
    // does not throw, which lets the loop go on to the next file and leaves the temporary one in
    // place with its content. A caller may therefore receive `falla` together with a count of
    // treated coupons, and must not read it as "nothing was done".
    for (const QString& ruta : orden) {
        std::error_code error;
        std::filesystem::rename(temporal(ruta).toStdString(), ruta.toStdString(), error);
        if (error)
            r.falla = QStringLiteral("Los cupones quedaron actualizados, pero no fue posible dar su nombre al archivo "
                                     "%1; su contenido quedó en %2.")
                          .arg(QDir::toNativeSeparators(ruta), QDir::toNativeSeparators(temporal(ruta)));
        else
            r.archivos << ruta;
    }
    return r;
}

}  // namespace kalmeo::finance
