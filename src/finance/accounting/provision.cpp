/*
 * Produces a semicolon-separated import file for a year's enrolments: either one line per
 * guardian, or two accounting lines per fee detail. GeneraProvision reads the campus code and
 * settings, has one of the two line builders collect the whole content in memory, and only then
 * creates the file, so a failed read leaves nothing half written. The builders fill numbered
 * fields through LineaProvision and report progress as they go. Database errors on the way are
 * turned into finance errors that name the stage being read.
 */
#include "finance/accounting/provision.h"

#include "common/reloj.h"
#include "finance/cashdesk/cuotas_uf.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/archivo_cobranza.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/reglas_campus.h"

#include <QDir>

namespace kalmeo::finance {

using common::Pesos;
using common::UF;
using platform::Connection;
using platform::RecordSet;

namespace {

// A line starts with this many empty fields and those not set stay empty, so a position keeps its
// meaning for the import. A field number passed to pon may not exceed the count of its layout.
constexpr int kCamposAuxiliares = 63;
constexpr int kCamposProvision = 35;
const QChar kSeparadorProvision = QLatin1Char(';');
const QString kGlosaProvision = QStringLiteral("PROVISION APODERADOS");

// Fields numbered from 1, as the import's layout counts them.
class LineaProvision {
public:
    explicit LineaProvision(int campos) : valores_(campos) {}
    // Field 1 is index 0. The number is not checked, so it has to lie between 1 and the count
    // given to the constructor; returning the line itself allows the chained calls below.
    LineaProvision& pon(int campo, const QString& valor)
    {
        valores_[campo - 1] = valor;
        return *this;
    }
    QString texto() const { return LineaArchivo(valores_, kSeparadorProvision); }

private:
    QStringList valores_;
};

// Runs a step and hands back whatever it returns. Just DbError is translated, keeping its native
// code; other exceptions pass through with their own text.
template <typename F>
auto enEtapaProvision(const QString& etapa, F&& paso) -> decltype(paso())
{
    try {
        return paso();
    } catch (const platform::DbError& e) {
        throw ErrorFinanzas(e.nativeCode(),
                            QStringLiteral("No se pudo leer %1 para el archivo: %2").arg(etapa, e.message()),
                            kOrigenProvision);
    }
}

// Looks the column up by name, so the order of a SELECT list can change freely, but its names and
// aliases, such as "nombre", must match the ones asked for here.
QString columnaProvision(const RecordSet& rs, qsizetype fila, const char* nombre)
{
    return rs.at(fila, rs.columnIndex(QLatin1String(nombre))).toString();
}

QStringList lineasAuxiliares(int anno, const QDate& desde, const QDate& hasta, const AjustesProvision& ajustes,
                             Connection& cn, const AvanceArchivo& avance)
{
    // From the configured year on, the links between guardians and students come from the
    // accounting copy of the table; earlier years use the ordinary one. With a setting of 2020,
    // 2019 reads apo_x_alu and 2020 reads the copy.
    const QString apoderados = anno >= ajustes.annoCopiaContable ? QStringLiteral("apo_x_alu_contabilidad")
                                                                 : QStringLiteral("apo_x_alu");
    const RecordSet rs = enEtapaProvision(QStringLiteral("los apoderados matriculados"), [&] {
        // DISTINCT matters because the joins repeat a guardian for each enrolled student: three
        // children in the range still give one line. The table name is inserted as text because
        // SQL cannot bind it as a parameter; it is one of the two literals above.
        return cn.query(QStringLiteral("SELECT DISTINCT a.rut_apo, "
                                       "CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo) AS nombre, a.dir_apo "
                                       "FROM matriculas m "
                                       "JOIN %1 x ON x.agno = m.anno_mat AND x.ci_alu = m.ci_alu "
                                       "JOIN apoderados a ON a.rut_apo = x.rut_apo "
                                       "WHERE m.anno_mat = ? AND m.fec_mat_r BETWEEN ? AND ? "
                                       "ORDER BY a.rut_apo")
                            .arg(apoderados),
                        {anno, desde, hasta});
    });
    QStringList lineas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        lineas << LineaProvision(kCamposAuxiliares)
                      .pon(1, columnaProvision(rs, i, "rut_apo"))
                      .pon(2, columnaProvision(rs, i, "nombre"))
                      .pon(5, QStringLiteral("S"))
                      .pon(9, QStringLiteral("01"))
                      .pon(10, QStringLiteral("13119"))
                      .pon(11, columnaProvision(rs, i, "dir_apo"))
                      .pon(18, QStringLiteral("S"))
                      .texto();
        if (avance)
            avance(i + 1, rs.recordCount());
    }
    return lineas;
}

// The day's UF value as the campus keeps it; nothing when the day has none.
std::optional<UF> valorUFProvision(const QDate& dia, Connection& cn)
{
    // A day without a value gives nothing and leaves the message to the caller, whereas a value
    // that is present but unreadable throws here.
    const std::optional<QString> leido = ValorUFDelDia(dia, cn);
    if (!leido)
        return std::nullopt;
    // A decimal comma becomes a point before parsing: "38123,45" is read as 38123.45.
    const QString texto = QString(*leido).replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<UF> valor = UF::deTexto(texto);
    if (!valor)
        throw ErrorFinanzas(kErrorTipos,
                            QStringLiteral("El valor de la UF del %1 no es un número: \"%2\".")
                                .arg(dia.toString(QStringLiteral("dd/MM/yyyy")), texto),
                            kOrigenProvision);
    return valor;
}

// Writes the same amount twice for each fee detail, once under each account, and returns the lines
// of the first account followed by those of the second.
QStringList lineasProvision(const QString& campus, int anno, const QDate& desde, const QDate& hasta,
                            const AjustesProvision& ajustes, Connection& cn, const AvanceArchivo& avance)
{
    std::optional<UF> valorUF;
    // The UF is fetched just for campuses whose school fee is provisioned in it; for the others
    // valorUF stays empty and MontoProvision does not look at it. The value is today's by the
    // server, whatever the dates of the range.
    if (aplica(ReglaCampus::ProvisionEscolaridadUF, campus)) {
        const QDate hoy =
            enEtapaProvision(QStringLiteral("la fecha del servidor"), [&] { return common::Reloj::Hoy(cn); });
        valorUF = enEtapaProvision(QStringLiteral("el valor de la UF"), [&] { return valorUFProvision(hoy, cn); });
        if (!valorUF)
            throw ErrorFinanzas(kErrorArgumento,
                                QStringLiteral("No hay valor de la UF para el %1: ingréselo antes de generar la "
                                               "provisión. No se escribió ningún archivo.")
                                    .arg(hoy.toString(QStringLiteral("dd/MM/yyyy"))),
                                kOrigenProvision);
    }
    const CuentasProvision cuentas = CuentasProvisionCampus(campus, anno, ajustes);
    // One row per fee detail: the enrolment's first record in the range, the year's lowest guardian
    // that has a record.
    const RecordSet rs = enEtapaProvision(QStringLiteral("las cuotas de los matriculados"), [&] {
        // The grouped subqueries give one row per student on each side, so a student with two
        // enrolment records or two guardians does not get the fees twice. The joins are inner: a
        // fee is left out when its month is not in meses or its student has no guardian on record.
        // The year is bound three times, for enrolments, fees and guardians, and the order of the
        // values must follow the question marks.
        return cn.query(QStringLiteral("SELECT d.folio_dtll, x.rut_apo, d.mes, m.fec_mat_r, d.concepto, "
                                       "d.monto_tot_cuota, d.monto_tot_cuota_UF "
                                       "FROM (SELECT ci_alu, MIN(fec_mat_r) AS fec_mat_r FROM matriculas "
                                       "      WHERE anno_mat = ? AND fec_mat_r BETWEEN ? AND ? GROUP BY ci_alu) m "
                                       "JOIN fnza_detalle_mensualidad d ON d.run_alu = m.ci_alu AND d.agno = ? "
                                       "JOIN meses ms ON ms.num_mes = d.mes "
                                       "JOIN (SELECT x.ci_alu, MIN(x.rut_apo) AS rut_apo FROM apo_x_alu x "
                                       "      JOIN apoderados a ON a.rut_apo = x.rut_apo "
                                       "      WHERE x.agno = ? GROUP BY x.ci_alu) x ON x.ci_alu = m.ci_alu "
                                       "ORDER BY d.folio_dtll"),
                        {anno, desde, hasta, anno, anno});
    });
    QStringList primeras;
    QStringList segundas;
    // Counts lines, two per fee. For 3 fees the loop reports 1, 2 and 3 of 6, and the call after
    // it takes the bar to 6.
    const qsizetype total = rs.recordCount() * 2;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // Worked out once per fee and used by both lines, so the two blocks add up to the same
        // total.
        const Pesos monto = enEtapaProvision(QStringLiteral("los montos de las cuotas"), [&] {
            return MontoProvision(campus, columnaProvision(rs, i, "concepto"),
                                  Pesos::deCampo(rs.at(i, rs.columnIndex("monto_tot_cuota"))),
                                  UF::deCampo(rs.at(i, rs.columnIndex("monto_tot_cuota_UF"))), valorUF);
        });
        const QString rut = columnaProvision(rs, i, "rut_apo");
        const QString mes = columnaProvision(rs, i, "mes");
        const QDate registro = rs.at(i, rs.columnIndex("fec_mat_r")).toDate();
        // An invalid enrolment date leaves fields 22 and 23 empty; 5 March 2024 is written as
        // 05-03-2024.
        const QString fecha = registro.isValid() ? registro.toString(QStringLiteral("dd-MM-yyyy")) : QString();
        // The two lines of a fee differ just in the account, the field that takes the amount (2 or
        // 3) and the type, which is repeated in fields 20 and 24.
        const auto linea = [&](const QString& cuenta, int campoMonto, const QString& tipo) {
            return LineaProvision(kCamposProvision)
                .pon(1, cuenta)
                .pon(campoMonto, monto.texto())
                .pon(4, kGlosaProvision)
                .pon(19, rut)
                .pon(20, tipo)
                .pon(21, mes)
                .pon(22, fecha)
                .pon(23, fecha)
                .pon(24, tipo)
                .pon(25, mes)
                .texto();
        };
        primeras << linea(cuentas.primera, 2, QStringLiteral("20"));
        segundas << linea(cuentas.segunda, 3, QStringLiteral("13"));
        if (avance)
            avance(i + 1, total);
    }
    if (avance && total > 0)
        avance(total, total);
    return primeras + segundas;
}

}  // namespace

AjustesProvision ajustesProvision(Connection& cn)
{
    const QString inicial = QStringLiteral("ProvisionAnnoInicial");
    const QString cambio = QStringLiteral("ProvisionAnnoCambio");
    const QString copia = QStringLiteral("ProvisionAnnoCopiaContable");
    const QString debe = QStringLiteral("ProvisionCuentaDebe");
    const QString haber = QStringLiteral("ProvisionCuentaHaber");
    const QString debeAnterior = QStringLiteral("ProvisionCuentaDebeAnterior");
    const QString haberAnterior = QStringLiteral("ProvisionCuentaHaberAnterior");
    const QHash<QString, QString> v =
        ValoresCfgFinanzas({inicial, cambio, copia, debe, haber, debeAnterior, haberAnterior}, cn);
    AjustesProvision a;
    // The struct's own initial values serve as fallbacks, so a campus without these rows in cfg
    // runs on the defaults.
    a.annoInicial = static_cast<int>(NumeroCfgFinanzas(v, inicial, a.annoInicial));
    a.annoCambio = static_cast<int>(NumeroCfgFinanzas(v, cambio, a.annoCambio));
    a.annoCopiaContable = static_cast<int>(NumeroCfgFinanzas(v, copia, a.annoCopiaContable));
    // The default applies when the key is absent; a key present with an empty value gives an empty
    // account.
    a.cuentaDebe = v.value(debe, a.cuentaDebe);
    a.cuentaHaber = v.value(haber, a.cuentaHaber);
    a.cuentaDebeAnterior = v.value(debeAnterior, a.cuentaDebeAnterior);
    a.cuentaHaberAnterior = v.value(haberAnterior, a.cuentaHaberAnterior);
    return a;
}

QStringList AnnosProvision(int annoActual, const AjustesProvision& ajustes)
{
    QStringList annos;
    // Runs one year past the current one: from 2022 with a current year of 2024, the list is 2022
    // to 2025. It is empty when the initial year lies beyond that.
    for (int a = ajustes.annoInicial; a <= annoActual + 1; ++a)
        annos << QString::number(a);
    return annos;
}

CuentasProvision CuentasProvisionCampus(const QString& campus, int anno, const AjustesProvision& ajustes)
{
    // The campus rule wins over the year; without it the change year itself already uses the
    // current accounts.
    if (aplica(ReglaCampus::ProvisionCuentasActuales, campus) || anno >= ajustes.annoCambio)
        return {ajustes.cuentaDebe, ajustes.cuentaHaber};
    return {ajustes.cuentaDebeAnterior, ajustes.cuentaHaberAnterior};
}

// Just the "esco" concept, and only under the campus rule, is converted from UF, with halves
// rounded up: 2.5 UF at 37000.20 is 92500.5 and gives 92501 pesos. Other fees keep their amount in
// pesos.
Pesos MontoProvision(const QString& campus, const QString& concepto, Pesos montoTotCuota, const UF& montoUF,
                     const std::optional<UF>& valorUF)
{
    if (concepto == QLatin1String("esco") && aplica(ReglaCampus::ProvisionEscolaridadUF, campus)) {
        // lineasProvision has already refused a missing value; this covers callers that come here
        // directly.
        if (!valorUF)
            throw ErrorFinanzas(kErrorArgumento, QStringLiteral("Falta el valor de la UF del día."), kOrigenProvision);
        return montoUF.enPesos(*valorUF, common::Redondeo::MitadArriba);
    }
    return montoTotCuota;
}

QString RutaProvision(const QString& elegido)
{
    if (elegido.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return elegido;
    // The ending is compared without regard to case and exactly one is replaced: "lista.TXT"
    // becomes "lista.csv", while "lista.v2" becomes "lista.v2.csv".
    if (elegido.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return elegido.chopped(4) + QStringLiteral(".csv");
    return elegido + QStringLiteral(".csv");
}

ResultadoProvision GeneraProvision(const PedidoProvision& pedido, Connection& cn, const AvanceArchivo& avance)
{
    bool esNumero = false;
    // Checked before the database is touched; surrounding spaces are accepted.
    const int anno = pedido.anno.trimmed().toInt(&esNumero);
    if (!esNumero)
        throw ErrorFinanzas(kErrorTipos, QStringLiteral("El año \"%1\" no es un número.").arg(pedido.anno),
                            kOrigenProvision);
    const QString campus = enEtapaProvision(QStringLiteral("el código del colegio"), [&] { return CodigoCampus(cn); });
    const AjustesProvision ajustes =
        enEtapaProvision(QStringLiteral("la configuración del colegio"), [&] { return ajustesProvision(cn); });
    // A request for anything other than the guardians' file produces the provision.
    const QStringList lineas = pedido.archivo == kArchivoAuxiliares
                                   ? lineasAuxiliares(anno, pedido.desde, pedido.hasta, ajustes, cn, avance)
                                   : lineasProvision(campus, anno, pedido.desde, pedido.hasta, ajustes, cn, avance);
    ResultadoProvision r;
    r.ruta = RutaProvision(pedido.elegido);
    ArchivoCobranza archivo;
    archivo.Crear_Archivo_Cobranza(r.ruta);
    for (const QString& linea : lineas)
        archivo.AgregarRegistroCobranza(linea);
    // Reached even with no lines, in which case the result reports 0 and the message is the same.
    EscribeArchivoGeneracion(archivo, kOrigenProvision);
    r.lineas = lineas.size();
    r.mensaje = QStringLiteral("Archivo CSV generado exitosamente en la siguiente ruta, ") +
                QDir::toNativeSeparators(r.ruta);
    return r;
}

}  // namespace kalmeo::finance
