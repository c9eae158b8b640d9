/*
 * Turns pending rows of the coupon and collection tables into text files for the bank and for the
 * collection agency, and moves those rows to their next state. Both runs go through
 * escribeYConfirma, which writes under a temporary name, moves the states and commits;
 * ponEnSuLugar renames afterwards, outside the transaction. GeneraArchivosBanco follows the
 * kPasadas table and gives each company, state and year its own file and transaction, while
 * GeneraCobranza makes one file per call under a lock. Results and user messages gather in
 * ResultadoArchivos, but some failures, such as a rename that does not succeed, leave as
 * exceptions, so a caller has to expect both.
 */
#include "finance/coupons/archivos_cuponeras.h"

#include "common/ajustes_protegidos.h"
#include "common/conexion.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "data/bloqueos.h"
#include "data/cobranza.h"
#include "data/cuponeras.h"
#include "finance/coupons/archivos_bci.h"
#include "finance/coupons/cupones.h"
#include "finance/shared/error_finanzas.h"
#include "platform/paths.h"
#include "platform/profile_file.h"
#include "platform/retry.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

MessageRequest aviso(const QString& texto, const QString& titulo = {}, Icon icono = Icon::None)
{
    MessageRequest m;
    m.text = texto;
    m.title = titulo;
    m.icon = icono;
    return m;
}

// Trimmed, so that a value made of blanks reads as empty, which is what GeneraCobranza tests for.
// The order by agno fixes which row comes first when a parameter has rows for several years.
QString cfg(const char* param, Connection& cn)
{
    return common::TraeValorCampo(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ? ORDER BY agno"),
                                  {QLatin1String(param)}, cn)
        .trimmed();
}

// The file is written whole under this name, and renamed once its moves are committed.
QString temporal(const QString& ruta)
{
    // The suffix goes on the full path, so the temporary file sits in the folder of its final name
    // and the last step is a rename within that folder.
    return ruta + QStringLiteral(".tmp");
}

// A file that could not be written (a full disk): it is not there, and what was to go into it has
// not moved. `ruta` is the file's name, not the temporary one it was being written under.
MessageRequest noEscrito(const QString& ruta, const platform::FileError& e, const QString& queda)
{
    // The error may carry the final or the temporary path; both are reported under the final name,
    // the one the user knows. For any other path, a folder for instance, the error's own
    // description already says what failed.
    const QString que = ruta == e.path() || temporal(ruta) == e.path()
                            ? QStringLiteral("No fue posible escribir el archivo %1:\r\n%2")
                                  .arg(QDir::toNativeSeparators(ruta), e.description())
                            : e.description();
    return aviso(que + QStringLiteral("\r\n") + queda, QStringLiteral("Error"), Icon::Critical);
}

// Writes the file under its temporary name, then `mueve` moves what went into it and the
// transaction commits: false, with the user's message added to `avisos` and nothing moved, when the
// file could not be written; a failed commit leaves no file behind. The caller puts the file in its
// place once committed.
template <typename Mueve>
bool escribeYConfirma(const QString& ruta, const QStringList& lineas, const QString& queda, platform::Transaction& tx,
                      QList<MessageRequest>& avisos, Mueve&& mueve)
{
    // `mueve` has not run yet, so returning false here leaves no state change to undo.
    try {
        platform::writeTextFile(temporal(ruta), lineas);
    } catch (const platform::FileError& e) {
        avisos << noEscrito(ruta, e, queda);
        return false;
    }
    // The exception goes on unchanged to the retryTransaction around the caller. The temporary
    // file is removed first because nombreLibre counts a leftover ".tmp" as a name in use.
    try {
        mueve();
        tx.commit();
    } catch (...) {
        QFile::remove(temporal(ruta));
        throw;
    }
    return true;
}

// To be called after the commit: if it throws, the states have already moved and the full text is
// still under the temporary name. QFile::rename does not overwrite, so a file already holding the
// final name makes it fail.
void ponEnSuLugar(const QString& ruta)
{
    if (!QFile::rename(temporal(ruta), ruta))
        throw platform::FileError(ruta, QStringLiteral("No fue posible dar su nombre al archivo %1.")
                                            .arg(QDir::toNativeSeparators(ruta)));
}

// "<base>.txt", or "<base>_2.txt", "_3" … when the day already has that file.
QString nombreLibre(const QString& carpeta, const QString& base)
{
    QDir dir(carpeta);
    QString nombre = base + QStringLiteral(".txt");
    // A temporary file also occupies its name. With "x.txt" and "x_2.txt.tmp" in the folder, the
    // loop passes over both and returns "x_3.txt".
    for (int n = 2; QFile::exists(dir.filePath(nombre)) || QFile::exists(temporal(dir.filePath(nombre))); ++n)
        nombre = base + QStringLiteral("_%1.txt").arg(n);
    return dir.filePath(nombre);
}

QString carpetaCobranza(const QString& carpeta, const QDate& dia)
{
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("Reg_Cobranza_") + dia.toString(QStringLiteral("yyyyMMdd")));
    // mkpath also succeeds when the folder is already there, so the runs of one day share it: 10
    // June 2024 gives "Reg_Cobranza_20240610".
    if (!QDir().mkpath(ruta))
        throw platform::FileError(ruta, QStringLiteral("No fue posible crear la carpeta %1.")
                                            .arg(QDir::toNativeSeparators(ruta)));
    return ruta;
}

// One row of the run's plan: coupons in `estado` of one company are written to files of `tipo` and
// then moved to `hasta`.
struct Pasada {
    const char* estado;
    // Picks the second of the two company codes instead of the first, and goes to the bank helpers
    // for the account or the header.
    bool prekinder;
    TipoArchivoBCI tipo;
    bool cobranza;  // 'MC': removals in the day's collection folder
    const char* hasta;
    // `clase` and `frase` only feed the message shown to the user; the file's kind comes from
    // `tipo`.
    const char* clase;
    const char* frase;
};

// Each state has two rows because the two companies have separate files. 'DE' and 'MC' both write
// elimination records but end differently: 'DE' goes to 'EL' in the main folder, 'MC' to 'EC' in
// the day's collection folder. A new row must keep `hasta` out of the states read by the rows
// after it, or its coupons would be written twice in one run.
const Pasada kPasadas[] = {
    {"GE", false, TipoArchivoBCI::Generacion, false, "PE", "Generacion", "Se han creado un total de "},
    {"GE", true, TipoArchivoBCI::Generacion, false, "PE", "Generacion", "Se han creado un total de "},
    {"DE", false, TipoArchivoBCI::Eliminacion, false, "EL", "Eliminacion", "Se han eliminado un total de "},
    {"DE", true, TipoArchivoBCI::Eliminacion, false, "EL", "Eliminacion", "Se han eliminado un total de "},
    {"MC", false, TipoArchivoBCI::Eliminacion, true, "EC", "Eliminacion", "Se han eliminado un total de "},
    {"MC", true, TipoArchivoBCI::Eliminacion, true, "EC", "Eliminacion", "Se han eliminado un total de "},
    {"RE", false, TipoArchivoBCI::Reimpresion, false, "PE", "Reimpresion", "Se han reimpreso un total de "},
    {"RE", true, TipoArchivoBCI::Reimpresion, false, "PE", "Reimpresion", "Se han reimpreso un total de "},
};

// What tells the two families of books apart in the run's messages and names.
struct PerfilLibros {
    // Both texts are read through QLatin1String, so they have to stay plain ASCII: an accented
    // letter saved as UTF-8 would show as two wrong characters.
    const char* sinPendientes;
    const char* preKinder;  // the pre-kinder company's word in the file message
};

PerfilLibros perfilLibros(data::LibrosCupones libros)
{
    if (libros == data::LibrosCupones::Postulantes)
        return {"NO se a generado ningun archivo, ya que no hay postulantes nuevos", "Elena Rivas"};
    return {"no se a generado ningun archivo, ya que no hay cambios disponibles", "Trivalde"};
}

QString cortado(const QString& texto, int ancho)
{
    // Cuts but never pads: "abc" at width 20 stays "abc", which suits fields separated by tabs.
    return texto.left(ancho);
}

}  // namespace

QString CarpetaArchivosBanco()
{
    // The environment variable wins, and the INI is not read at all when it has a value.
    const QString entorno = qEnvironmentVariable("KALMEO_UNIDAD_C");
    if (!entorno.isEmpty())
        return entorno;
    return common::LeeIni(QStringLiteral("KALMEO.INI"), QStringLiteral("Finanzas"), QStringLiteral("CarpetaArchivos"),
                          platform::programFolder());
}

namespace {

// What is needed to check one access code or to report its absence: its key in the settings, the
// phrase that names its use, and the stored value.
struct CodigoCuponeras {
    const char* clave;
    const char* que;
    QString guardado;
};

CodigoCuponeras codigoCuponeras(ClaveCuponeras cual)
{
    const common::AjustesAccesos a = common::ajustesAccesos();
    switch (cual) {
    // Leaves the switch for the final return, which also serves a value outside the enum. Having
    // no default label lets the compiler warn when a new enumerator lacks its case.
    case ClaveCuponeras::Masivo:
        break;
    case ClaveCuponeras::Verificacion:
        return {"ClaveVerificaCuponeras", "la verificación de cuponeras", a.ClaveVerificaCuponeras};
    case ClaveCuponeras::Cuota00:
        return {"ClaveCuota00", "la generación masiva de cupones 00", a.ClaveCuota00};
    case ClaveCuponeras::Cobranza:
        return {"ClaveCobranza", "los archivos de cobranza", a.ClaveCobranza};
    }
    return {"ClaveCuponerasMasivo", "la generación masiva de cuponeras", a.ClaveCuponerasMasivo};
}

}  // namespace

bool ClaveCuponerasValida(ClaveCuponeras cual, const QString& tecleado)
{
    return common::codigoAccesoCoincide(tecleado, codigoCuponeras(cual).guardado);
}

std::optional<QString> ClaveCuponerasSinConfigurar(ClaveCuponeras cual)
{
    const CodigoCuponeras c = codigoCuponeras(cual);
    // A code made only of blanks counts as not configured.
    if (!c.guardado.trimmed().isEmpty())
        return std::nullopt;
    // `que` holds accented letters and so is decoded as UTF-8; the key is plain ASCII.
    return QStringLiteral("Este equipo no tiene configurada la clave de %1 ([Accesos] %2): no se puede ejecutar.")
        .arg(QString::fromUtf8(c.que), QLatin1String(c.clave));
}

// Counts the logged-in user's orders only. 'MC' coupons, which GeneraArchivosBanco also writes,
// are not in this figure.
qint64 CuentaOrdenesPendientes(Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_deta_cupones WHERE estado IN ('GE', 'DE', 'RE') "
                                    "AND loginusuario = ?"),
                     {common::loginState().UsuarioActual})
        .toLongLong();
}

// Starts from one summary query; each pass then takes from it the years it has to write, with one
// file and one transaction per year. A year without fee values or a refused coupon is noted in
// `sinRegistro` and the run goes on. A failed write or a guardian without a name sets `detenido`,
// which ends both loops. Other errors leave as exceptions, and the years already committed stay
// committed.
ResultadoArchivos GeneraArchivosBanco(Connection& cn, const QString& carpeta, QDateTime momento, const Avance& avance,
                                      data::LibrosCupones libros)
{
    ResultadoArchivos r;
    // Fixed once for the whole run, so its file names, headers and collection folder agree even if
    // it crosses midnight.
    if (!momento.isValid())
        momento = QDateTime::currentDateTime();
    const PerfilLibros perfil = perfilLibros(libros);
    const bool postulantes = libros == data::LibrosCupones::Postulantes;
    const QString tablaLibros = data::TablaCuponeras(libros);
    const QString tablaCupones = data::TablaCupones(libros);
    const QString login = common::loginState().UsuarioActual;
    // The user's coupons of each state, company and year, read once with the two companies' codes:
    // their sum is the progress's total, and every pass takes its years from them (a pass moves
    // its coupons to a state no later pass reads, and each year's coupons are read again under
    // lock before its file is written).
    const QString codigo = QStringLiteral("(SELECT valor FROM cfg WHERE param = '%1' ORDER BY agno LIMIT 1)");
    // The left join keeps coupons whose book is not found: they count in the total, but their null
    // company matches no pass. The order by year is relied on below, where repeated years are
    // dropped.
    const platform::RecordSet conPendientes = cn.query(
        QStringLiteral("SELECT c.colegio, d.estado, c.agno, COUNT(*), %3, %4 FROM %2 d LEFT JOIN %1 c "
                       "ON c.folio_cuponera = d.folio_cuponera WHERE d.estado IN ('GE', 'DE', 'RE', 'MC') "
                       "AND d.loginusuario = ? GROUP BY c.colegio, d.estado, c.agno ORDER BY c.agno")
            .arg(tablaLibros, tablaCupones, codigo.arg(QLatin1String("CODVQ")), codigo.arg(QLatin1String("CODPK"))),
        {login});
    int total = 0;
    for (qsizetype i = 0; i < conPendientes.recordCount(); ++i)
        total += conPendientes.at(i, 3).toInt();
    // Beyond this test there is at least one row, which the reading of row 0 below depends on.
    if (total <= 0) {
        r.avisos << aviso(QLatin1String(perfil.sinPendientes), QString(), postulantes ? Icon::Information : Icon::None);
        return r;
    }
    r.avisos << aviso(QStringLiteral("el sistema se dispondra a actualizar los datos de cuponeras, por favor "
                                              "espere un momento"),
                               QString(), Icon::Information);
    // The two codes are repeated in every row, so the first is enough. A code absent from cfg
    // becomes an empty text, and the passes of that company are skipped.
    const QString codigos[2] = {conPendientes.at(0, 4).toString().trimmed(), conPendientes.at(0, 5).toString().trimmed()};
    int hechos = 0;
    bool detenido = false;  // a file could not be written: the rest waits for the next run
    for (const Pasada& pasada : kPasadas) {
        if (detenido)
            break;
        const QString empresa = codigos[pasada.prekinder ? 1 : 0];
        const QString estado = QLatin1String(pasada.estado);
        if (empresa.isEmpty())
            continue;
        // Compared as the server compares them (case and trailing blanks aside), each year once.
        QList<int> agnos;
        // Looking at the last year alone is enough because the rows come sorted by year: 2023,
        // 2023, 2024 leaves 2023, 2024.
        for (qsizetype i = 0; i < conPendientes.recordCount(); ++i) {
            const int agno = conPendientes.at(i, 2).toInt();
            if (conPendientes.at(i, 0).toString().trimmed().compare(empresa, Qt::CaseInsensitive) == 0 &&
                conPendientes.at(i, 1).toString().trimmed().compare(estado, Qt::CaseInsensitive) == 0 &&
                (agnos.isEmpty() || agnos.last() != agno))
                agnos << agno;
        }
        if (agnos.isEmpty())
            continue;
        const QString queda = QStringLiteral("Los cupones de ese archivo y los que faltaban por enviar siguen "
                                             "pendientes, sin cambio de estado.");
        QString destino = carpeta;
        if (pasada.cobranza) {
            try {
                destino = carpetaCobranza(carpeta, momento.date());
            } catch (const platform::FileError& e) {
                // The empty name matches no path, so noEscrito shows the folder's error as it
                // stands. The `continue` then meets the `detenido` test at the top of the loop and
                // the run ends there.
                r.avisos << noEscrito(QString(), e, queda);
                detenido = true;
                continue;
            }
        }
        for (qsizetype a = 0; a < agnos.size() && !detenido; ++a) {
            const int agno = agnos[a];
            const bool eliminacion = pasada.tipo == TipoArchivoBCI::Eliminacion;
            QStringList lineas;
            QString cuenta;
            try {
                // An elimination file has no header line: the account goes to each of its records
                // instead. The other kinds open with the header, which is built for one company
                // and year, and that is why years are not mixed in a file.
                if (eliminacion)
                    cuenta = CuentaCorrienteBCI(pasada.prekinder, cn);
                else
                    lineas << RegistroCabeceraBCI(LeeCabeceraBCI(pasada.prekinder, agno, cn), momento.date());
            } catch (const ErrorFinanzas& e) {
                // Missing fee values hold back this year alone, and the pass goes on to the next
                // one. Any other error ends the run.
                if (!e.es(errores::kSinValorizaciones))
                    throw;
                // Without the year's fee values the bank's header cannot be written: the orders wait.
                r.sinRegistro << QStringLiteral("%1 %2 (%3): %4").arg(empresa).arg(agno).arg(estado, e.descripcion());
                continue;
            }
            const QString ruta = NombreArchivoBCI(destino, empresa, momento, agno, pasada.tipo);
            // No "_2" is looked for here, unlike in the collection files: a name already in use
            // ends the run before this year's coupons are read or moved.
            if (QFile::exists(ruta))
                throw platform::FileError(ruta, QStringLiteral("El archivo %1 ya existe.").arg(QDir::toNativeSeparators(ruta)));

            // Every run reads the coupons again and writes the file again from the header on.
            const QStringList cabecera = lineas;
            // Taken before the first attempt, so that a repeated one does not list the same
            // refused coupons twice or push the progress past its total.
            const QStringList sinRegistroAntes = r.sinRegistro;
            const int hechosAntes = hechos;
            QList<qint64> escritos;
            // False covers two cases: nothing to write, after which the next year is tried, and a
            // failure, after which the run stops. `detenido` is what tells them apart.
            const bool escrito = platform::retryTransaction(cn, [&] {
                lineas = cabecera;
                r.sinRegistro = sinRegistroAntes;
                hechos = hechosAntes;
                // Opened inside the retried block, so each attempt has its own transaction, and
                // before the query, so the row locks last until the commit.
                platform::Transaction tx(cn);
                // An applicant's guardian not yet in apoderados is named as the web registered him.
                const QString nombreWeb =
                    postulantes ? QStringLiteral("(SELECT UPPER(CONCAT(w.ape_pat_apo, ' ', w.ape_mat_apo, ' ', w.nombres_apo)) "
                                                 "FROM postulante_web w WHERE w.rut_apo = c.rut_apo ORDER BY w.numero LIMIT 1)")
                                : QStringLiteral("NULL");
                // Column 5 is the RUT as found in apoderados: null there means that the guardian
                // has no row. Column 7 is the web name, or a literal NULL for the ordinary books,
                // which keeps the column positions equal for both families. The locked rows cannot
                // change between being written to the file and being moved.
                const platform::RecordSet cupones = cn.query(
                    QStringLiteral("SELECT d.folio_cupon, d.numero, d.valor, d.vcto, c.rut_apo, a.rut_apo, "
                                   "CONCAT(COALESCE(a.ape1_apo, ''), ' ', COALESCE(a.ape2_apo, ''), ' ', "
                                   "COALESCE(a.noms_apo, '')), %3 FROM %2 d JOIN %1 c "
                                   "ON c.folio_cuponera = d.folio_cuponera LEFT JOIN apoderados a ON a.rut_apo = c.rut_apo "
                                   "WHERE c.colegio = ? AND d.estado = ? AND d.loginusuario = ? AND c.agno = ? "
                                   "ORDER BY c.folio_cuponera, d.vcto, d.folio_cupon FOR UPDATE")
                        .arg(tablaLibros, tablaCupones, nombreWeb),
                    {empresa, estado, login, agno});
                escritos.clear();
                // Filled instead of thrown, so that the block can end with a plain false and no
                // exception passes through retryTransaction.
                std::optional<ErrorFinanzas> fallaNombre;
                for (qsizetype i = 0; i < cupones.recordCount(); ++i) {
                    const qint64 folio = cupones.at(i, 0).toLongLong();
                    const QString numero = cupones.at(i, 1).toString();
                    const QString rut = cupones.at(i, 4).toString();
                    const QString nombreCupon = QStringLiteral("cupón %1 (%2)").arg(numero, rut);
                    // A RUT is a number followed by a check digit, so a single character cannot
                    // hold both. The coupon gets no line and keeps its state.
                    if (rut.size() < 2) {
                        r.sinRegistro << nombreCupon + QStringLiteral(": RUT incompleto");
                        continue;
                    }
                    QString nombre = cupones.at(i, 6).toString();
                    // The query joins the name's parts with blanks and turns null parts into empty
                    // text, so a nameless guardian arrives as blanks, not as null; hence the trim.
                    // Elimination records carry no name, so they skip both guardian checks.
                    if (!eliminacion && postulantes && (cupones.at(i, 5).isNull() || nombre.trimmed().isEmpty())) {
                        if (cupones.at(i, 7).isNull()) {
                            fallaNombre = ErrorFinanzas(kErrorArgumento,
                                                        QStringLiteral("El apoderado %1 no está en apoderados ni en "
                                                                       "postulante_web.")
                                                            .arg(rut),
                                                        QStringLiteral("AgregarRegistroArchivoGeneracion->Cupon00"));
                            break;
                        }
                        nombre = cupones.at(i, 7).toString();
                    } else if (!eliminacion && cupones.at(i, 5).isNull()) {
                        // In the ordinary books a missing guardian holds back this coupon alone,
                        // whereas among the applicants a name found nowhere stops the run.
                        r.sinRegistro << nombreCupon + QStringLiteral(": el apoderado no está registrado");
                        continue;
                    }
                    // The record is built completely before it is appended, so a coupon refused by
                    // the bank's format leaves no partial line and is not added to `escritos`.
                    try {
                        lineas << (eliminacion ? RegistroEliminacionBCI(cuenta, rut, numero)
                                               : RegistroGeneracionBCI(rut, nombre,
                                                                       Pesos::deCampo(cupones.at(i, 2)), numero,
                                                                       cupones.at(i, 3).toDate()));
                    } catch (const ErrorFinanzas& e) {
                        r.sinRegistro << nombreCupon + QStringLiteral(": ") + e.descripcion();
                        continue;
                    }
                    // Kept in step with the record lines: only the folios collected here can
                    // change state.
                    escritos << folio;
                    // Progress counts coupons written, not coupons read: with 10 pending and 1
                    // refused it ends at 9 of 10.
                    if (avance)
                        avance(++hechos, total);
                }
                if (fallaNombre) {
                    // The year rolls back and the run stops there; the years committed before stay.
                    r.avisos << aviso(QStringLiteral("%1\r\n%2\r\nOrigen: %3")
                                          .arg(fallaNombre->numero())
                                          .arg(fallaNombre->descripcion(), fallaNombre->origen()),
                                      QStringLiteral("Error"), Icon::Critical);
                    detenido = true;
                    return false;
                }
                if (escritos.isEmpty())
                    return false;  // nothing for the bank: no file, nothing moves
                // The choice inside depends on whether any coupon was refused. With 500 read and
                // 500 written, one statement moves the whole year; with 499 written, the list of
                // folios is passed so that the refused one keeps its state.
                const bool hecho = escribeYConfirma(ruta, lineas, queda, tx, r.avisos, [&] {
                    // The coupons are locked since they were read: when all went into the file, one
                    // statement moves them.
                    if (escritos.size() == cupones.recordCount())
                        data::EstadoCuponesDelAgno(estado, QLatin1String(pasada.hasta), empresa, agno, login, cn, libros);
                    else
                        data::EstadoCupones(escritos, estado, QLatin1String(pasada.hasta), login, cn, libros);
                    // Runs in both cases and before the commit, so books and coupons change
                    // together or not at all.
                    data::EstadoCuponerasDelAgno(estado, QLatin1String(pasada.hasta), empresa, agno, login, cn, libros);
                });
                detenido = !hecho;
                return hecho;
            });
            if (!escrito)
                continue;
            // Outside the retried block, because the commit is already done and a failed rename
            // must not repeat the moves.
            ponEnSuLugar(ruta);
            r.archivos << ruta;
            r.registros += static_cast<int>(escritos.size());
            r.avisos << aviso(QStringLiteral("El archivo de %1 de cuponeras %2 se ha creado exitosamente. ")
                                  .arg(QLatin1String(pasada.clase),
                                       pasada.prekinder ? QLatin1String(perfil.preKinder) : QLatin1String("colegio")) +
                              QStringLiteral("\r\n") +
                                       QLatin1String(pasada.frase) + QString::number(escritos.size()) +
                                       QStringLiteral(" cuponeras.\r\nY su hubicacion es : ") +
                                       QDir::toNativeSeparators(ruta) + QStringLiteral("\r\nPara el año : ") +
                                       QString::number(agno));
        }
    }
    // Gathers refused coupons and years without fee values in one closing message, after those of
    // the files. They keep their state, so a later run reads them again.
    if (!r.sinRegistro.isEmpty())
        r.avisos << aviso(QStringLiteral("Quedaron pendientes, sin registro en los archivos:\n") +
                                       r.sinRegistro.join(QLatin1Char('\n')),
                                   QStringLiteral("Atención"), Icon::Warning);
    return r;
}

// The position of each field is the format: two empty texts hold places 14 and 15, and the closing
// "C" marks a debtor where the withdrawal record has "E". Inserting or dropping an entry shifts
// all that follow it.
QString RegistroDeudorCobranza(const FilaCobranza& f)
{
    QString arroba;
    QString usuario, dominio;
    const qsizetype at = f.email.lastIndexOf(QLatin1Char('@'));
    if (f.email.size() > 2 && at >= 0) {
        usuario = cortado(f.email.left(at), 20);
        dominio = cortado(f.email.mid(at + 1), 20);
    }
    // The RUT is filled with zeros on the left up to 11 characters, so "123456785" becomes
    // "00123456785"; a longer one goes whole, since qMax keeps the count of zeros from going
    // negative. The instalment number takes at least two digits: 3 is written "03".
    const QStringList campos = {
        QString(qMax<qsizetype>(0, 11 - f.rutCli.size()), QLatin1Char('0')) + f.rutCli,
        cortado(f.nombre, 40),
        f.convenio,
        f.nroCli,
        QString::number(f.monto),
        QString::number(f.moneda),
        QStringLiteral("%1").arg(f.numCuota, 2, 10, QLatin1Char('0')),
        f.vencimiento.toString(QStringLiteral("dd/MM/yyyy")),
        f.colegio,
        cortado(f.direccion, 60),
        cortado(f.comuna, 20),
        cortado(SoloDigitos(f.fono), 15),
        cortado(SoloDigitos(f.celular), 15),
        QString(),
        QString(),
        cortado(SoloDigitos(f.fonoEmpresa), 15),
        cortado(SoloDigitos(f.fonoAdicional1), 15),
        usuario,
        dominio,
        cortado(SoloDigitos(f.fonoAdicional2), 15),
        QStringLiteral("C"),
    };
    return campos.join(QLatin1Char('\t'));
}

QString RegistroRetiroCobranza(const FilaCobranza& f)
{
    // Same places as the debtor record, with the name left empty. The instalment number is not
    // padded here: 3 is written "3".
    QStringList campos = {
        QString(qMax<qsizetype>(0, 11 - f.rutCli.size()), QLatin1Char('0')) + f.rutCli,
        QString(),
        f.convenio,
        f.nroCli,
        QString::number(f.monto),
        QString::number(f.moneda),
        QString::number(f.numCuota),
        f.vencimiento.toString(QStringLiteral("dd/MM/yyyy")),
        f.colegio,
    };
    // Nine fields above, eleven empty ones here and the closing mark make the 21 of the format.
    for (int i = 0; i < 11; ++i)
        campos << QString();
    campos << QStringLiteral("E");
    return campos.join(QLatin1Char('\t'));
}

// Checks the agreement code, makes the folder and takes the lock; then one transaction brings the
// debts up to date, reads them, writes the file and moves them. A missing code or a busy lock
// returns early with a message and no file.
ResultadoArchivos GeneraCobranza(int agno, int mes, bool creacion, Connection& cn, const QString& carpeta, QDate hoy,
                                 const Avance& avance)
{
    ResultadoArchivos r;
    if (!hoy.isValid())
        hoy = QDate::currentDate();
    const QString convenio = cfg("CCVQ", cn);
    if (convenio.isEmpty()) {
        r.avisos << aviso(QStringLiteral("Falta el código de convenio con la empresa de cobranza (cfg CCVQ)."),
                                   QStringLiteral("Atención"), Icon::Warning);
        return r;
    }
    // Made before the lock is asked for, so the day's folder may exist even when another
    // workstation holds the lock.
    const QString destino = carpetaCobranza(carpeta, hoy);
    const data::SesionCobranza sesion(cn);
    data::ComunaPorDefecto(QStringLiteral("13119"), cn);
    const QString parte = ParteNombreArchivo(convenio);

    // Two workstations never claim the same debts: the run holds the campus's collection lock.
    data::CandadoCorrida candado(QStringLiteral("cobranza"), cn, 10);
    if (!candado.tomado()) {
        r.avisos << aviso(QStringLiteral("Otro equipo está generando los archivos de cobranza. Intente en un momento.\n") +
                              candado.quienLoTiene(),
                                   QStringLiteral("Atención"), Icon::Warning);
        return r;
    }

    // The lock object lives until the function returns, so choosing a free name and the final
    // rename both fall within its lifetime.
    QString ruta;
    platform::RecordSet filas;
    QString desde, hasta;
    // Read once, before the transaction, so a repeated attempt uses the same threshold. The
    // withdrawal branch does not use it.
    const qint64 umbral = creacion ? UmbralCobranza(cn) : 0;
    if (creacion) {
        ruta = nombreLibre(destino, QStringLiteral("deuda_") + parte + QLatin1Char('_') +
                                        hoy.toString(QStringLiteral("yyyyMMdd")));
        // The state the debts are read in and the one they end in, both handed to EstadoDeudas:
        // 'EC' to 'GC' for debtors sent, 'DE' to 'EL' for withdrawals.
        desde = QStringLiteral("EC");
        hasta = QStringLiteral("GC");
    } else {
        ruta = nombreLibre(destino, QStringLiteral("eliminacion_cobranza_") + parte);
        desde = QStringLiteral("DE");
        hasta = QStringLiteral("EL");
    }

    // What is owed is reckoned in the transaction that writes the file, as the ledger holds it
    // then: a file that could not be written leaves no debt entered or moved for the next run to
    // send with an amount since paid.
    QStringList lineas;
    QList<qint64> folios;
    const bool escrito = platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // The updates come first because the query below has to see their result. For debtors, its
        // inner joins leave out a debt whose guardian or comuna code has no row, and that debt
        // keeps 'EC'. An amount equal to the threshold is included, and zero is excluded even when
        // the threshold is 0.
        if (creacion) {
            data::InsertaDeudasCobranza(agno, mes, umbral, cn);
            data::ActualizaDeudasPorEnviar(agno, mes, cn);
        } else {
            // Year and month go to this first step only. The reopening and the withdrawal query
            // take no period, so the file holds the debts in 'DE' whatever their month.
            data::MarcaDeudasPagadas(agno, mes, cn);
            data::ReabreDeudasAdeudadas(cn);
        }
        // The month's debts not yet sent are this transaction's since it updated them; their
        // guardians' rows are only read.
        if (creacion)
            filas = cn.query(QStringLiteral(
                                 "SELECT f.folio, f.rut_cli, CASE WHEN a.ape1_apo IS NULL OR a.ape2_apo IS NULL "
                                 "OR a.noms_apo IS NULL THEN '' ELSE CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo) END, "
                                 "f.nro_cli, f.monto_total, f.moneda, f.num_cuota, f.fech_venc, f.colegio, a.dir_apo, g.comuna, "
                                 "a.fon_c_apo, a.cel_apo, a.empresa_fon, a.telefono_adicional_1, a.email, "
                                 "a.telefono_adicional_2 FROM fnza_cobranza f JOIN apoderados a ON a.rut_apo = f.rut_cli "
                                 "JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
                                 "WHERE f.agno = ? AND f.mes = ? AND f.estado = 'EC' AND f.monto_total >= ? AND f.monto_total > 0 "
                                 "ORDER BY f.folio"),
                             {agno, mes, umbral});
        else
            filas = cn.query(QStringLiteral("SELECT folio, rut_cli, '', nro_cli, monto_total, moneda, num_cuota, fech_venc, "
                                            "colegio FROM fnza_cobranza WHERE estado = 'DE' ORDER BY folio FOR UPDATE"));
        // Emptied on each attempt; otherwise a repeated one would write the debts of the attempt
        // before it a second time.
        lineas.clear();
        folios.clear();
        for (qsizetype i = 0; i < filas.recordCount(); ++i) {
            FilaCobranza f;
            f.rutCli = filas.at(i, 1).toString();
            f.nombre = cortado(filas.at(i, 2).toString(), 40);
            f.convenio = convenio;
            f.nroCli = filas.at(i, 3).toString();
            f.monto = filas.at(i, 4).toLongLong();
            f.moneda = filas.at(i, 5).toLongLong();
            f.numCuota = filas.at(i, 6).toInt();
            f.vencimiento = filas.at(i, 7).toDate();
            f.colegio = filas.at(i, 8).toString();
            // The withdrawal query returns columns 0 to 8 only, with an empty text in the name's
            // place to keep the positions equal, so columns 9 to 16 may be read for debtors alone.
            if (creacion) {
                f.direccion = filas.at(i, 9).toString();
                f.comuna = filas.at(i, 10).toString();
                f.fono = filas.at(i, 11).toString();
                f.celular = filas.at(i, 12).toString();
                f.fonoEmpresa = filas.at(i, 13).toString();
                f.fonoAdicional1 = filas.at(i, 14).toString();
                f.email = filas.at(i, 15).toString();
                f.fonoAdicional2 = filas.at(i, 16).toString();
                lineas << RegistroDeudorCobranza(f);
            } else {
                lineas << RegistroRetiroCobranza(f);
            }
            // Every row read gets a line, so all the folios are moved; there is no list of refused
            // rows as in the bank run.
            folios << filas.at(i, 0).toLongLong();
            if (avance)
                avance(static_cast<int>(i + 1), static_cast<int>(filas.recordCount()));
        }
        return escribeYConfirma(ruta, lineas,
                                QStringLiteral("Las deudas de ese archivo siguen pendientes, sin cambio de estado: la "
                                               "próxima corrida calcula de nuevo lo que se deba."),
                                tx, r.avisos, [&] { data::EstadoDeudas(folios, desde, hasta, cn); });
    });
    // False here means that the file could not be written; escribeYConfirma has already added the
    // message.
    if (!escrito)
        return r;
    ponEnSuLugar(ruta);
    r.archivos << ruta;
    r.registros = static_cast<int>(folios.size());
    // Having no debts is not an early exit: the updates are committed, and a file without records
    // is written, renamed and listed in `archivos` along with this message.
    if (folios.isEmpty())
        r.avisos << aviso(creacion ? QStringLiteral("No hay registros para generar archivo de Cobranza")
                                            : QStringLiteral("No hay registros para generar archivo de Eliminación de "
                                                             "Cobranza"),
                                   QString(), Icon::Information);
    return r;
}

}  // namespace kalmeo::finance
