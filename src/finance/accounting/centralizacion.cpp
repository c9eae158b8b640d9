#include "finance/accounting/centralizacion.h"

#include "common/dinero.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/reglas_campus.h"
#include "platform/marcas_sql.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::RecordSet;

namespace {

constexpr int kColumnasCentralizacion = 25;
// Columns by letter: A is 0, Y is 24.
constexpr int columnaCentralizacion(char letra) { return letra - 'A'; }

const QString kTextoChequeFecha = QStringLiteral("CHEQUE A FECHA NOMBRE APODERADO");
const QString kChequeNoIngresado = QStringLiteral("No Ingresado");
const QString kDocumentoBoleta = QStringLiteral("B6");
const QString kDocumentoCheque = QStringLiteral("CF");
// The receipts the journal posts: issued ones, whatever became of them since (what took their money
// back is posted on its own date, fnza_centralizacion_reversos).
const QStringList kEstadosBoletaCentralizacion{QStringLiteral("aprb"), QStringLiteral("nula"), QStringLiteral("devo")};
const QString kTipoCheque = QStringLiteral("chqe");

// A date column's text ("2024-03-05", or with its time) as dd/mm/yyyy; NULL and the zero date empty.
QString fechaCentralizacion(const QString& iso)
{
    if (iso.size() < 10 || iso.startsWith(QLatin1String("0000")))
        return QString();
    QString f;
    f.reserve(10);
    f += QStringView(iso).mid(8, 2);
    f += QLatin1Char('/');
    f += QStringView(iso).mid(5, 2);
    f += QLatin1Char('/');
    f += QStringView(iso).left(4);
    return f;
}

// One row's values by column name.
class FilaCentralizacion {
public:
    FilaCentralizacion(const RecordSet& rs, qsizetype fila) : rs_(rs), fila_(fila) {}
    QString texto(const char* columna) const { return campo(columna).toString(); }
    QString fecha(const char* columna) const { return fechaCentralizacion(campo(columna).toString()); }
    Pesos monto(const char* columna) const { return Pesos::deCampo(campo(columna)); }
    bool nulo(const char* columna) const { return campo(columna).isNull(); }

private:
    platform::Field campo(const char* columna) const { return rs_.at(fila_, rs_.columnIndex(QLatin1String(columna))); }
    const RecordSet& rs_;
    qsizetype fila_;
};

// A line being laid out by column letter.
class LineaCentralizacion {
public:
    LineaCentralizacion() : valores_(kColumnasCentralizacion) {}
    LineaCentralizacion& pon(char letra, const QString& valor)
    {
        valores_[columnaCentralizacion(letra)] = valor;
        return *this;
    }
    const QStringList& valores() const { return valores_; }

private:
    QStringList valores_;
};

// A stage of the journal; a database failure (or an amount that is not one) names it.
template <typename F>
auto enEtapaCentralizacion(const QString& etapa, F&& paso) -> decltype(paso())
{
    try {
        return paso();
    } catch (const platform::DbError& e) {
        throw ErrorFinanzas(e.nativeCode(),
                            QStringLiteral("No se pudo leer %1 para la centralización: %2").arg(etapa, e.message()),
                            kOrigenCentralizacion);
    }
}

// What the reads bind after what comes first: the range, the receipts' states, the payment types.
platform::Params valoresCentralizacion(platform::Params valores, const QDate& desde, const QDate& hasta,
                                       const QStringList& tipos)
{
    valores << desde << hasta;
    for (const QString& e : kEstadosBoletaCentralizacion)
        valores << e;
    for (const QString& t : tipos)
        valores << t;
    return valores;
}

// A grouped read's values, from the group's lowest movement `g.primero`: its payment form, its
// receipt.
const QString kFormaDelPrimero = QStringLiteral(
    "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = g.primero "
    "JOIN fnza_dtll_mvto dm ON dm.folio_mvto = m.folio_mvto "
    "JOIN fnza_boletas b ON b.folio_blta = dm.folio_blta "
    "JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago ");

// The receipts' movements of some payment types, one row per physical folio with the folio's sum;
// the other values come from the folio's lowest movement.
RecordSet leePorFolioCentralizacion(const QDate& desde, const QDate& hasta, const QStringList& tipos,
                                    Connection& cn)
{
    return cn.query(
        (QStringLiteral(
            "SELECT g.folio_blta_fisico, g.monto, f.cta_h, f.cta_d, f.descripcion_movimiento, f.tipo_conciliacion, "
            "f.nro_conciliacion, b.run_apo, b.fecha_blta "
            "FROM (SELECT b.folio_blta_fisico, SUM(m.monto_pago) AS monto, MIN(m.folio_mvto) AS primero "
            "      FROM fnza_boletas b "
            "      JOIN fnza_dtll_mvto dm ON dm.folio_blta = b.folio_blta "
            "      JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = dm.folio_mvto "
            "      JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago "
            "      WHERE b.fecha_blta BETWEEN ? AND ? AND b.estado_blta IN (%1) "
            "        AND m.tipo_pago IN (%2) "
            "      GROUP BY b.folio_blta_fisico) g ") +
            kFormaDelPrimero +
            QStringLiteral("ORDER BY g.folio_blta_fisico"))
            .arg(platform::marcasSql(kEstadosBoletaCentralizacion.size()), platform::marcasSql(tipos.size())),
        valoresCentralizacion({}, desde, hasta, tipos));
}

// What the documents of the range took back of those payments, one row per document, day and
// physical folio with their sum (the values of the folio's lowest movement), in date order.
RecordSet leeReversosPorFolioCentralizacion(const QDate& desde, const QDate& hasta, const QStringList& tipos,
                                            Connection& cn)
{
    return cn.query(
        (QStringLiteral(
            "SELECT g.documento, g.fecha AS fecha_reverso, g.folio_blta_fisico, g.monto, f.cta_h, f.cta_d, "
            "f.descripcion_movimiento, f.tipo_conciliacion, f.nro_conciliacion, b.run_apo "
            "FROM (SELECT r.documento, r.fecha, b.folio_blta_fisico, SUM(r.monto) AS monto, MIN(m.folio_mvto) AS primero "
            "      FROM fnza_centralizacion_reversos r "
            "      JOIN fnza_boletas b ON b.folio_blta = r.folio_blta "
            "      JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = r.folio_mvto "
            "      JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago "
            "      WHERE r.fecha BETWEEN ? AND ? AND b.estado_blta IN (%1) AND m.tipo_pago IN (%2) "
            "      GROUP BY r.documento, r.fecha, b.folio_blta_fisico) g ") +
            kFormaDelPrimero +
            QStringLiteral("WHERE g.monto <> 0 ORDER BY g.fecha, g.folio_blta_fisico, g.documento"))
            .arg(platform::marcasSql(kEstadosBoletaCentralizacion.size()), platform::marcasSql(tipos.size())),
        valoresCentralizacion({}, desde, hasta, tipos));
}

// The cheque movements, each with every link of a cheque dated after the cut-off year that pays it
// for the receipt's guardian and student (or once, without cheque, when none does).
RecordSet leeChequesCentralizacion(const QDate& desde, const QDate& hasta, int annoCorte, Connection& cn)
{
    return cn.query(
        QStringLiteral(
            "SELECT m.folio_mvto, m.monto_pago, r.folio_chq, c.monto AS monto_enlace, r.monto_chq, r.chq_numero, "
            "f.cta_h, f.cta_d, f.descripcion_movimiento, f.tipo_conciliacion, b.run_apo, b.fecha_blta, "
            "b.folio_blta_fisico "
            "FROM fnza_boletas b "
            "JOIN fnza_dtll_mvto dm ON dm.folio_blta = b.folio_blta "
            "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = dm.folio_mvto "
            "JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago "
            "LEFT JOIN (fnza_chq_mvto c JOIN fnza_cheques_recibidos r ON r.folio_chq = c.folio_chq "
            "           AND r.chq_fecha >= ?) "
            "  ON c.folio_mvto = m.folio_mvto AND c.run_apo = b.run_apo AND c.run_alu = b.run_alu "
            "WHERE b.fecha_blta BETWEEN ? AND ? AND b.estado_blta IN (%1) AND m.tipo_pago = ? "
            "ORDER BY m.folio_mvto, r.folio_chq")
            .arg(platform::marcasSql(kEstadosBoletaCentralizacion.size())),
        valoresCentralizacion({QDate(annoCorte + 1, 1, 1)}, desde, hasta, {kTipoCheque}));
}

// What the documents of the range took back of cheque payments, one row per document and payment,
// with the cheque the document names (a protest's), in date order.
RecordSet leeReversosChequesCentralizacion(const QDate& desde, const QDate& hasta, Connection& cn)
{
    return cn.query(
        QStringLiteral(
            "SELECT r.documento, r.fecha AS fecha_reverso, r.monto, r.folio_chq, q.chq_numero, f.cta_h, f.cta_d, "
            "f.descripcion_movimiento, f.tipo_conciliacion, b.run_apo, b.folio_blta_fisico "
            "FROM fnza_centralizacion_reversos r "
            "JOIN fnza_boletas b ON b.folio_blta = r.folio_blta "
            "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = r.folio_mvto "
            "JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago "
            "LEFT JOIN fnza_cheques_recibidos q ON q.folio_chq = r.folio_chq "
            "WHERE r.fecha BETWEEN ? AND ? AND b.estado_blta IN (%1) AND m.tipo_pago = ? AND r.monto <> 0 "
            "ORDER BY r.fecha, r.id_reverso")
            .arg(platform::marcasSql(kEstadosBoletaCentralizacion.size())),
        valoresCentralizacion({}, desde, hasta, {kTipoCheque}));
}

// The cheques entered in the range that no link names, whatever their state or date.
RecordSet leeChequesSueltosCentralizacion(const QDate& desde, const QDate& hasta, Connection& cn)
{
    return cn.query(QStringLiteral("SELECT r.folio_chq, r.monto_chq, r.run_apo, r.chq_numero, "
                                   "DATE(r.fec_ingreso) AS ingreso, r.chq_fecha "
                                   "FROM fnza_cheques_recibidos r "
                                   "WHERE r.fec_ingreso >= ? AND r.fec_ingreso < ? "
                                   "  AND NOT EXISTS (SELECT 1 FROM fnza_chq_mvto c WHERE c.folio_chq = r.folio_chq) "
                                   "ORDER BY r.folio_chq"),
                    {desde, hasta.addDays(1)});
}

// A cheque line's amount: the link's own, else the smaller of movement and cheque; the movement's
// when no cheque pays it.
Pesos montoChequeCentralizacion(const FilaCentralizacion& f)
{
    const Pesos movimiento = f.monto("monto_pago");
    if (f.nulo("folio_chq"))
        return movimiento;
    const Pesos enlace = f.monto("monto_enlace");
    if (enlace > Pesos())
        return enlace;
    const Pesos cheque = f.monto("monto_chq");
    return movimiento > cheque ? cheque : movimiento;
}

struct ParCentralizacion {
    QStringList primera;
    QStringList segunda;
};

// A receipt's pair of lines: first on `cta_h` with the amount in B, then on `cta_d` with it in C
// and the receipt's guardian, date and folio, `documento` in U. `debe` may come with more columns.
// What a later document took back of it goes on the same accounts the other way round (the first
// line's amount in C, the second's in B) with that document's date; given back again (a negative
// amount), the receipt's way.
void agregaParBoletaCentralizacion(ParCentralizacion& par, const FilaCentralizacion& f, Pesos monto,
                                   const QString& documento, LineaCentralizacion debe, QChar sep,
                                   bool reverso = false)
{
    const QString fecha = f.fecha(reverso ? "fecha_reverso" : "fecha_blta");
    const bool alReves = reverso && monto > Pesos();
    const QString texto = (monto < Pesos() ? Pesos() - monto : monto).texto();
    const char cargo = alReves ? 'C' : 'B', abono = alReves ? 'B' : 'C';
    debe.pon('A', f.texto("cta_h")).pon(cargo, texto).pon('D', f.texto("descripcion_movimiento"));
    LineaCentralizacion haber;
    haber.pon('A', f.texto("cta_d"))
        .pon(abono, texto)
        .pon('D', f.texto("descripcion_movimiento"))
        .pon('S', CodigoAuxiliar(f.texto("run_apo")))
        .pon('T', f.texto("tipo_conciliacion"))
        .pon('U', documento)
        .pon('V', fecha)
        .pon('W', fecha)
        .pon('X', kDocumentoBoleta)
        .pon('Y', f.texto("folio_blta_fisico"));
    par.primera << LineaArchivo(debe.valores(), sep);
    par.segunda << LineaArchivo(haber.valores(), sep);
}

// Sections 1 and 2 (cash, the folio in U) or 3 and 4 (transfers and cards, the conciliation in Q,
// R and U): one pair per folio, then one per later document, day and folio.
ParCentralizacion paresPorFolioCentralizacion(const RecordSet& rs, const RecordSet& reversos, bool conConciliacion,
                                              QChar sep, const AvanceArchivo& avance)
{
    ParCentralizacion par;
    const qsizetype total = rs.recordCount() + reversos.recordCount();
    qsizetype hechas = 0;
    for (const RecordSet* filas : {&rs, &reversos}) {
        for (qsizetype i = 0; i < filas->recordCount(); ++i) {
            const FilaCentralizacion f(*filas, i);
            LineaCentralizacion debe;
            if (conConciliacion)
                debe.pon('Q', f.texto("tipo_conciliacion")).pon('R', f.texto("nro_conciliacion"));
            agregaParBoletaCentralizacion(par, f, f.monto("monto"),
                                          f.texto(conConciliacion ? "nro_conciliacion" : "folio_blta_fisico"), debe, sep,
                                          filas == &reversos);
            if (avance)
                avance(++hechas, total);
        }
    }
    return par;
}

// Sections 5 and 6: one pair per movement and cheque, the cheque's number in U; then one per later
// document and payment, the number of the cheque it names.
ParCentralizacion paresChequesCentralizacion(const RecordSet& rs, const RecordSet& reversos, QChar sep,
                                             const AvanceArchivo& avance)
{
    ParCentralizacion par;
    const qsizetype total = rs.recordCount() + reversos.recordCount();
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const FilaCentralizacion f(rs, i);
        agregaParBoletaCentralizacion(par, f, montoChequeCentralizacion(f),
                                      f.nulo("folio_chq") ? kChequeNoIngresado : f.texto("chq_numero"),
                                      LineaCentralizacion(), sep);
        if (avance)
            avance(i + 1, total);
    }
    for (qsizetype i = 0; i < reversos.recordCount(); ++i) {
        const FilaCentralizacion f(reversos, i);
        agregaParBoletaCentralizacion(par, f, f.monto("monto"),
                                      f.nulo("chq_numero") ? kChequeNoIngresado : f.texto("chq_numero"),
                                      LineaCentralizacion(), sep, true);
        if (avance)
            avance(rs.recordCount() + i + 1, total);
    }
    return par;
}

ParCentralizacion paresChequesSueltosCentralizacion(const RecordSet& rs, const AjustesCentralizacion& ajustes,
                                                    QChar sep, const AvanceArchivo& avance)
{
    ParCentralizacion par;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const FilaCentralizacion f(rs, i);
        const QString monto = f.monto("monto_chq").texto();
        const QString codigo = CodigoAuxiliar(f.texto("run_apo"));
        const QString numero = f.texto("chq_numero");
        LineaCentralizacion debe;
        debe.pon('A', ajustes.cuentaChequeDebe)
            .pon('B', monto)
            .pon('D', kTextoChequeFecha)
            .pon('S', codigo)
            .pon('T', kDocumentoCheque)
            .pon('U', numero)
            .pon('V', f.fecha("ingreso"))
            .pon('W', f.fecha("chq_fecha"))
            .pon('X', kDocumentoCheque)
            .pon('Y', numero);
        LineaCentralizacion haber;
        haber.pon('A', ajustes.cuentaChequeHaber).pon('C', monto).pon('D', kTextoChequeFecha).pon('S', codigo);
        par.primera << LineaArchivo(debe.valores(), sep);
        par.segunda << LineaArchivo(haber.valores(), sep);
        if (avance)
            avance(i + 1, rs.recordCount());
    }
    return par;
}

}  // namespace

AjustesCentralizacion ajustesCentralizacion(Connection& cn)
{
    const QString debe = QStringLiteral("CentralizacionCtaChequeDebe");
    const QString haber = QStringLiteral("CentralizacionCtaChequeHaber");
    const QString corte = QStringLiteral("ChequesAnnoCorte");
    const QHash<QString, QString> v = ValoresCfgFinanzas({debe, haber, corte}, cn);
    AjustesCentralizacion a;
    a.cuentaChequeDebe = v.value(debe, a.cuentaChequeDebe);
    a.cuentaChequeHaber = v.value(haber, a.cuentaChequeHaber);
    a.annoCorteCheques = static_cast<int>(NumeroCfgFinanzas(v, corte, a.annoCorteCheques));
    return a;
}

PerfilCentralizacion PerfilCentralizacionCampus(const QString& campus)
{
    if (aplica(ReglaCampus::CentralizacionCompleta, campus))
        return {{1, 2, 3, 4, 5, 6, 7, 8}, QLatin1Char(',')};
    return {{3, 4}, QLatin1Char(';')};
}

PerfilCentralizacion PerfilCentralizacionCompleta()
{
    return PerfilCentralizacionCampus(QStringLiteral("QRA001"));
}

QString LimpiaValorArchivo(const QString& valor, QChar separador)
{
    QString v = valor;
    v.remove(separador);
    v.remove(QLatin1Char('\r'));
    v.remove(QLatin1Char('\n'));
    return v;
}

QString LineaArchivo(const QStringList& valores, QChar separador)
{
    qsizetype largo = valores.size();
    for (const QString& v : valores)
        largo += v.size();
    QString linea;
    linea.reserve(largo);
    bool primero = true;
    for (const QString& v : valores) {
        if (!primero)
            linea += separador;
        primero = false;
        const bool sucio = std::any_of(v.begin(), v.end(), [separador](QChar c) {
            return c == separador || c == QLatin1Char('\r') || c == QLatin1Char('\n');
        });
        linea += sucio ? LimpiaValorArchivo(v, separador) : v;
    }
    // A name pasted with its accents as separate marks ("N" and a combining tilde) has no byte in
    // the file's code page: composed first, it is written as "Ñ" instead of "N?".
    const bool marcas = std::any_of(linea.begin(), linea.end(), [](QChar c) { return c.unicode() >= 0x0300; });
    return marcas ? linea.normalized(QString::NormalizationForm_C) : linea;
}

QString CodigoAuxiliar(const QString& rut)
{
    return rut.left(std::max<qsizetype>(0, rut.size() - 2));
}

QStringList Centralizacion::lineas() const
{
    QStringList todas;
    for (const QStringList& s : secciones)
        todas << s;
    return todas;
}

Pesos Centralizacion::neto() const
{
    Pesos n;
    const QString sep(perfil.separador);
    for (size_t i = 0; i < perfil.secciones.size() && i < secciones.size(); ++i) {
        const int s = perfil.secciones[i];
        if (s > 6 || s % 2 == 0)
            continue;
        for (const QString& linea : secciones[i]) {
            const QStringList c = linea.split(sep);
            const auto monto = [&](char letra) {
                const QString t = c.value(columnaCentralizacion(letra));
                return t.isEmpty() ? Pesos() : Pesos(t.toLongLong());
            };
            n += monto('B') - monto('C');
        }
    }
    return n;
}

Centralizacion LeeCentralizacion(const QDate& desde, const QDate& hasta, Connection& cn, const AvanceArchivo& avance,
                                 const std::optional<PerfilCentralizacion>& perfil)
{
    Centralizacion c;
    const AjustesCentralizacion ajustes = enEtapaCentralizacion(QStringLiteral("la configuración del colegio"), [&] {
        c.campus = CodigoCampus(cn);
        return ajustesCentralizacion(cn);
    });
    c.perfil = perfil ? *perfil : PerfilCentralizacionCampus(c.campus);
    const QChar sep = c.perfil.separador;

    // Each pair of sections comes from one read; its lines are the pair's.
    std::map<int, QStringList> porSeccion;
    const auto pide = [&](int s) {
        return std::find(c.perfil.secciones.begin(), c.perfil.secciones.end(), s) != c.perfil.secciones.end();
    };
    const auto guarda = [&](int primera, const ParCentralizacion& par) {
        porSeccion[primera] = par.primera;
        porSeccion[primera + 1] = par.segunda;
    };
    if (pide(1) || pide(2))
        guarda(1, enEtapaCentralizacion(QStringLiteral("los pagos en efectivo"), [&] {
                   const QStringList tipos{QStringLiteral("ctdo")};
                   const RecordSet rs = leePorFolioCentralizacion(desde, hasta, tipos, cn);
                   const RecordSet reversos = leeReversosPorFolioCentralizacion(desde, hasta, tipos, cn);
                   return paresPorFolioCentralizacion(rs, reversos, false, sep, avance);
               }));
    if (pide(3) || pide(4))
        guarda(3, enEtapaCentralizacion(QStringLiteral("las transferencias y tarjetas"), [&] {
                   const QStringList tipos{QStringLiteral("tran"), QStringLiteral("tcre"), QStringLiteral("tdeb")};
                   const RecordSet rs = leePorFolioCentralizacion(desde, hasta, tipos, cn);
                   const RecordSet reversos = leeReversosPorFolioCentralizacion(desde, hasta, tipos, cn);
                   return paresPorFolioCentralizacion(rs, reversos, true, sep, avance);
               }));
    if (pide(5) || pide(6))
        guarda(5, enEtapaCentralizacion(QStringLiteral("los pagos con cheque"), [&] {
                   const RecordSet rs = leeChequesCentralizacion(desde, hasta, ajustes.annoCorteCheques, cn);
                   const RecordSet reversos = leeReversosChequesCentralizacion(desde, hasta, cn);
                   return paresChequesCentralizacion(rs, reversos, sep, avance);
               }));
    if (pide(7) || pide(8))
        guarda(7, enEtapaCentralizacion(QStringLiteral("los cheques sin pago asociado"), [&] {
                   const RecordSet rs = leeChequesSueltosCentralizacion(desde, hasta, cn);
                   return paresChequesSueltosCentralizacion(rs, ajustes, sep, avance);
               }));
    for (int s : c.perfil.secciones)
        c.secciones.push_back(porSeccion[s]);
    return c;
}

void EscribeArchivoGeneracion(ArchivoCobranza& archivo, const QString& origen)
{
    try {
        archivo.cierra();
    } catch (const platform::FileError& e) {
        const QFileInfo carpeta(QFileInfo(archivo.ruta()).absolutePath());
        const bool creable = carpeta.isDir() && carpeta.isWritable();
        throw ErrorFinanzas(75,
                            QStringLiteral("No se pudo escribir el archivo \"%1\" (%2). El archivo anterior quedó "
                                           "como estaba.")
                                .arg(QDir::toNativeSeparators(archivo.ruta()), e.description()),
                            (creable ? QStringLiteral("AgregarRegistroArchivoGeneracion->")
                                     : QStringLiteral("CrearArchBCI->")) +
                                origen);
    }
}

QString RutaCentralizacion(const QString& carpeta)
{
    return QDir(carpeta).filePath(kArchivoCentralizacion);
}

platform::MessageRequest PreguntaReemplazaArchivo(const QString& ruta)
{
    return {QStringLiteral("El archivo %1 ya existe. ¿Desea reemplazarlo?").arg(QDir::toNativeSeparators(ruta)),
            QStringLiteral("Centralización Softland"), platform::Icon::Question, platform::Buttons::YesNo};
}

ResultadoCentralizacion GeneraCentralizacion(const QDate& desde, const QDate& hasta, const QString& carpeta,
                                             Connection& cn, const AvanceArchivo& avance)
{
    const Centralizacion c = LeeCentralizacion(desde, hasta, cn, avance);
    ResultadoCentralizacion r;
    r.ruta = RutaCentralizacion(carpeta);
    ArchivoCobranza archivo;
    archivo.Crear_Archivo_Cobranza(r.ruta);
    for (const QString& linea : c.lineas())
        archivo.AgregarRegistroCobranza(linea);
    EscribeArchivoGeneracion(archivo, kOrigenCentralizacion);
    r.lineas = archivo.lineas().size();
    r.mensaje = QStringLiteral("Archivo generado exitosamente, en la ruta ") + QDir::toNativeSeparators(r.ruta);
    return r;
}

}  // namespace kalmeo::finance
