/*
 * Spends a year's fund on exemptions student by student and records what remains. AsignaTercio
 * runs asigna under the retry helper and turns the errors it catches into message boxes. asigna
 * reads the remainder, clears the old marks, works out the free amount and marks candidates until
 * the money runs out. Order matters: the exemptions already charged are summed after the marks are
 * cleared, and the new remainder shares the commit with the marks.
 */
#include "finance/ledger/tercio.h"

#include "common/dinero.h"
#include "common/lookups.h"
#include "data/campus.h"
#include "data/cfg.h"
#include "data/matriculas.h"
#include "data/mensualidades.h"
#include "platform/retry.h"

#include <QDate>

#include <map>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::Transaction;

namespace {

const QString kOrigenTercio = QStringLiteral("Mod_Funciones_Fnzas.AsignaTercio");

// The fee compared with December's to tell a student of the whole year: the enrolment fee, or at
// some campuses the March fee.
struct PrimeraCuota {
    const char* concepto;
    int mes;  // 0: any month
};

// The concept and month feed the candidate query. QRG001 compares esco of March; a campus outside
// the table compares ct00 of whatever month.
PrimeraCuota primeraCuota(const QString& campus)
{
    static const std::map<QString, PrimeraCuota> porCampus = {
        {QStringLiteral("QRG001"), {"esco", 3}},
    };
    const auto it = porCampus.find(campus);
    return it == porCampus.end() ? PrimeraCuota{"ct00", 0} : it->second;
}

// A whole number written in up to eight hexadecimal digits, read as a signed 32-bit number.
Pesos hexadecimal32(const QString& texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const qulonglong n = t.toULongLong(&ok, 16);
    // The parse is tested before the length, so text that is not hexadecimal is a type mismatch,
    // while nine readable digits are an overflow even when the first is zero.
    if (!ok || t.isEmpty())
        throw ErrorFinanzas(kErrorTipos, QStringLiteral("No coinciden los tipos"));
    if (t.size() > 8)
        throw ErrorFinanzas(kErrorDesbordamiento, QStringLiteral("Desbordamiento"));
    // The bits are reinterpreted as signed: 000F4240 gives 1000000 and FFFFFFFF gives -1.
    return Pesos(static_cast<qint32>(static_cast<quint32>(n)));
}

// tenths as "12.5": the exact decimal text of a percentage of one decimal.
QString decimas(qint64 decimas)
{
    // The sign is written apart because -5 / 10 is 0 in integer division, and -5 has to give -0.5.
    const QString signo = decimas < 0 ? QStringLiteral("-") : QString();
    const qint64 a = decimas < 0 ? -decimas : decimas;
    return signo + QString::number(a / 10) + QLatin1Char('.') + QString::number(a % 10);
}

platform::MessageRequest avisoDeError(const QString& descripcion, const QString& origen, const QString& numero)
{
    platform::MessageRequest m;
    m.text = descripcion + QStringLiteral("\r\n\r\n") + origen;
    m.icon = platform::Icon::Critical;
    m.title = numero;
    return m;
}

bool asigna(int agno, Connection& cn)
{
    const QString anno = QString::number(agno);
    Transaction tx(cn);
    // The year's remainder is locked: a second run of the year waits for this one to end.
    const platform::RecordSet cola = cn.query(
        QStringLiteral("SELECT valor FROM cfg WHERE param = 'Cola_Disp' AND agno = ? FOR UPDATE"), {anno});
    // A missing row or blank value leaves the default amount, which ends the run just as zero
    // does; only text that is present and unreadable raises an error.
    Pesos restante;
    if (!cola.isEmpty() && !cola.field(0).toString().trimmed().isEmpty()) {
        const std::optional<Pesos> valor = Pesos::deTexto(cola.field(0).toString().trimmed());
        if (!valor)
            throw ErrorFinanzas(kErrorTipos, QStringLiteral("No coinciden los tipos"));
        restante = *valor;
    }
    if (restante <= Pesos())
        return false;

    data::DesmarcaTercioMatriculas(agno, cn);
    data::DesmarcaTercioDetalles(agno, cn);

    const Pesos fondo = hexadecimal32(
        cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CodLicencia' AND agno = ?"), {anno}).toString());
    // SUM over no rows is NULL, hence the nullable read and the zero that replaces it.
    const std::optional<Pesos> asignado = Pesos::deCampoONulo(
        cn.query(QStringLiteral("SELECT SUM(monto_exen_hno + monto_exen_conv + monto_exen_bca) "
                                "FROM fnza_detalle_mensualidad WHERE agno = ? AND tercio = 'SI'"),
                 {agno})
            .field(0));
    const Pesos libre = fondo - asignado.value_or(Pesos());

    // The stored remainder only decides whether to run; the budget is computed afresh. A fund of
    // 1000000 with 300000 charged leaves 700000. When nothing is free the loop is skipped and the
    // amount read at the start is written back.
    if (libre > Pesos()) {
        restante = libre;
        const QString campus = data::CodigoCampus(common::TraeValorCampo(
            QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ? ORDER BY agno"),
            {QStringLiteral("CODVQ")}, cn));
        // The query binds the month twice: 0 satisfies its first test and admits any month, while
        // 3 admits March only.
        const PrimeraCuota primera = primeraCuota(campus);
        // A detail counts once, whatever the number of the student's course places.
        const platform::RecordSet candidatos = cn.query(
            QStringLiteral(
                "SELECT d.run_alu, SUM(d.monto_exen_hno + d.monto_exen_conv), SUM(d.monto_exen_desc), "
                "SUM(d.monto_total) FROM fnza_detalle_mensualidad d "
                "WHERE d.agno = ? AND d.tercio = 'NO' AND %1 = ? AND d.monto_exen_tipo_pago = 0 "
                "AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = d.run_alu AND c.agno = d.agno "
                "AND c.activo_alu = 'SI' AND c.fec_mat <= ?) "
                "AND d.run_alu IN (SELECT a.run_alu FROM fnza_detalle_mensualidad a "
                "JOIN fnza_detalle_mensualidad b ON b.run_alu = a.run_alu AND b.agno = a.agno "
                "AND %3 = %2 AND b.monto_tot_cuota = a.monto_tot_cuota "
                "WHERE a.agno = ? AND a.concepto = ? AND (? = 0 OR a.mes = ?) AND %2 = ? "
                "AND b.concepto = 'esco' AND b.mes = 12) "
                "GROUP BY d.run_alu ORDER BY d.run_alu")
                .arg(data::sqlCodigoCampus(QStringLiteral("d.colegio")), data::sqlCodigoCampus(QStringLiteral("a.colegio")),
                     data::sqlCodigoCampus(QStringLiteral("b.colegio"))),
            {agno, campus, QDate(agno, 3, 15), agno, QLatin1String(primera.concepto), primera.mes, primera.mes, campus});

        // The budget is tested before each student, not against the student's amount, so the last
        // one marked is covered in full: 50000 left and an exemption of 80000 end at -30000.
        for (qsizetype i = 0; i < candidatos.recordCount() && restante > Pesos(); ++i) {
            const QString runAlu = candidatos.at(i, 0).toString();
            const Pesos disponible = Pesos::deCampo(candidatos.at(i, 1));
            const Pesos ajustes = Pesos::deCampo(candidatos.at(i, 2));
            const Pesos anual = Pesos::deCampo(candidatos.at(i, 3));
            if (disponible <= Pesos() || ajustes != Pesos())
                continue;
            if (anual == Pesos())
                throw ErrorFinanzas(kErrorDivisionCero, QStringLiteral("División por cero"));
            // Tenths of a percent, multiplied in 128 bits so the product cannot overflow: 250000
            // of 2000000 gives 125, stored as 12.5.
            const qint64 porcentaje =
                common::Redondea(static_cast<__int128>(disponible.valor()) * 1000, anual.valor(), common::Redondeo::MitadPar);
            data::MarcaTercioDetalles(runAlu, agno, cn);
            data::MarcaTercioMatricula(runAlu, agno, decimas(porcentaje), cn);
            restante -= disponible;
        }
    }

    data::GuardaValorCfgAnno(QStringLiteral("Cola_Disp"), restante.texto(), QStringLiteral("Nº Disponibilidad de Cola"),
                             anno, cn);
    tx.commit();
    return true;
}

}  // namespace

Resultado<bool> AsignaTercio(int agno, Connection& cn)
{
    Resultado<bool> r;
    try {
        r.valor = platform::retryTransaction(cn, [&] { return asigna(agno, cn); });
    } catch (const ErrorFinanzas& e) {
        // An error that carries no origin is reported under this module's own, and its number
        // becomes the box title.
        r.avisos.mensajes.push_back(avisoDeError(e.descripcion(), e.origen().isEmpty() ? kOrigenTercio : e.origen(),
                                                 QString::number(e.numero())));
    } catch (const platform::DbError& e) {
        r.avisos.mensajes.push_back(
            platform::toldWithKindOf(avisoDeError(e.message(), kOrigenTercio, QString::number(e.nativeCode())), e));
    }
    return r;
}

}  // namespace kalmeo::finance
