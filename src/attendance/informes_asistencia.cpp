/*
 * Holds the rules that the attendance reports share: month codes, risk limits, exact rounding,
 * pieces of SQL and the settings. LeeAjustesInformes reads the settings from cfg with a default
 * for each, ConstruccionDe turns them into the date range and options of one year, and
 * ConstruyeAnno hands these to the data layer, which fills the day table. The percentages shown as
 * text are computed in integers, so no binary fraction can tip a rounding.
 */
#include "attendance/informes_asistencia.h"

#include "data/informes_asistencia.h"

#include <QStringList>

#include <algorithm>

namespace kalmeo::attendance {

DiaInforme DescomponeFecha(const QDate& fecha)
{
    return {fecha.day(), CodigoMesDiario(fecha.month()), fecha.year(), fecha.toString(Qt::ISODate)};
}

QString CodigoMesDiario(int mes)
{
    static const char* const codigos[] = {"", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
    // January and numbers outside 1 to 12 both give an empty text; a caller that needs January's
    // register code supplies it itself.
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(codigos[mes - 1]) : QString();
}

const QList<QString>& CategoriasRiesgo()
{
    static const QList<QString> palabras{QStringLiteral("Crítico"), QStringLiteral("Riesgo"), QStringLiteral("Medio"),
                                         QStringLiteral("Adecuado"), QStringLiteral("Óptimo")};
    return palabras;
}

Categoria CategoriaRiesgo(double porcentaje)
{
    // The limits apply to the unrounded percentage: 69 is 2 (Riesgo), but 69.5 is already 3
    // (Medio).
    const int orden = porcentaje <= 50 ? 1 : porcentaje <= 69 ? 2 : porcentaje <= 85 ? 3 : porcentaje <= 89 ? 4 : 5;
    return {orden, CategoriasRiesgo()[orden - 1]};
}

QString PorcentajeResumen(qint64 cuenta, qint64 total)
{
    if (total <= 0)
        return QStringLiteral("0 %");
    // Hundredths of a percent, exact: cuenta × 10000 / total, the remainder deciding the rounding.
    qint64 centesimas = cuenta * 10000 / total;
    const qint64 resto = cuenta * 10000 % total;
    // A tie goes to the even hundredth. 1 of 32 is 3.125 %: 312 with remainder 16, even, so "3,12
    // %". 3 of 32 is 9.375 %: 937 with remainder 16, odd, so "9,38 %".
    if (2 * resto > total || (2 * resto == total && centesimas % 2 == 1))
        ++centesimas;
    QString texto = QString::number(centesimas / 100);
    QString decimales = QStringLiteral("%1").arg(centesimas % 100, 2, 10, QLatin1Char('0'));
    // Trailing zeros go, and with them the comma if nothing is left: 1250 gives "12,5", 5000 gives
    // "50", while 1205 keeps "12,05".
    while (decimales.endsWith(QLatin1Char('0')))
        decimales.chop(1);
    if (!decimales.isEmpty())
        texto += QLatin1Char(',') + decimales;
    return texto + QStringLiteral(" %");
}

QString AsistenciaAnual::textoPorcentaje() const
{
    // Has to come first, because the next step divides by asiR.
    if (sinDias())
        return QStringLiteral("100%");
    // Works in half tenths, then halves: 2 of 3 is 4000 / 3 = 1333, and (1333 + 1) / 2 = 667,
    // shown as "66,7%".
    const qint64 decimas = (asiT * 2000 / asiR + 1) / 2;  // tenths of a percent, half up
    return QStringLiteral("%1,%2%").arg(decimas / 10).arg(decimas % 10);
}

qint64 AsistenciaAnual::diasAJustificar() const
{
    // In hundredths of a day: the days needed for 85 % less the days attended.
    const qint64 centesimas = asiR * 85 - asiT * 100;
    // Rounds half a day up: 76 of 90 days lacks 7650 - 7600 = 50 hundredths, which makes 1 day.
    // The result is at least 1, even for a student above 85 %.
    const qint64 dias = centesimas >= 0 ? (centesimas + 50) / 100 : 0;
    return std::max<qint64>(1, dias);
}

int EstadoJustificacion(const AsistenciaAnual& a, bool justificado)
{
    // A justification wins over the percentage, so a justified student is 2 whether below 85 % or
    // not.
    if (justificado)
        return 2;
    return a.bajo85() ? 1 : 0;
}

QString SqlNivel(const QString& codEns, const QString& otro)
{
    // `codEns` goes in as an SQL expression and `otro` between quotes, so `otro` must not contain
    // a quote.
    return QStringLiteral("CASE %1 WHEN '111' THEN 'PlayGroup' WHEN '996' THEN 'PreKinder' WHEN '010' THEN 'Kinder' "
                          "WHEN '110' THEN 'Basico' WHEN '310' THEN 'Media' ELSE '%2' END")
        .arg(codEns, otro);
}

QString SqlCurso(const QString& alias)
{
    // CONCAT gives null as soon as one part is null, so a missing letter becomes an empty text.
    // Levels 110 and 310 read like "3 A"; the others show the letter alone.
    return QStringLiteral("IF(%1.cod_ens IN ('110', '310'), CONCAT(%1.num_gra, ' ', COALESCE(%1.let_cur, '')), "
                          "COALESCE(%1.let_cur, ''))")
        .arg(alias);
}

QString SqlAlumno(const QString& alias)
{
    return QStringLiteral("CONCAT(%1.ape_pat_alu, ' ', %1.ape_mat_alu, ' ', %1.nom_alu)").arg(alias);
}

namespace {

QString valorCfg(const QString& param, const QString& porDefecto, platform::Connection& cn)
{
    // When a setting has rows for several years, the lowest year wins. A blank value counts as
    // missing.
    const QVariant v = cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = ? ORDER BY agno LIMIT 1"), {param});
    const QString texto = v.toString().trimmed();
    return texto.isEmpty() ? porDefecto : texto;
}

}  // namespace

AjustesInformes LeeAjustesInformes(platform::Connection& cn)
{
    AjustesInformes a;
    QList<int> annos;
    for (const QString& parte : valorCfg(QStringLiteral("AsistenciaAnnosInformes"), QStringLiteral("2024,2025,2026"), cn)
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int anno = parte.trimmed().toInt(&ok);
        // Entries that aren't years are skipped: "2024,x,2026" gives 2024 and 2026. If none is
        // left, the struct's own list stays.
        if (ok && anno > 1900)
            annos << anno;
    }
    if (!annos.isEmpty())
        a.annos = annos;
    const QStringList temporada =
        valorCfg(QStringLiteral("AsistenciaTemporada"), QStringLiteral("03-01,11-30"), cn).split(QLatin1Char(','));
    if (temporada.size() == 2) {
        // The year 2000 merely completes the month and day for parsing. A season that runs past
        // New Year has its start after its end and is ignored, as is any malformed pair; the
        // struct's own season then stays.
        const QDate inicio = QDate::fromString(QStringLiteral("2000-") + temporada[0].trimmed(), Qt::ISODate);
        const QDate fin = QDate::fromString(QStringLiteral("2000-") + temporada[1].trimmed(), Qt::ISODate);
        if (inicio.isValid() && fin.isValid() && inicio <= fin) {
            a.mesInicio = inicio.month();
            a.diaInicio = inicio.day();
            a.mesFin = fin.month();
            a.diaFin = fin.day();
        }
    }
    bool ok = false;
    const int primero = valorCfg(QStringLiteral("LicenciasPrimerAnno"), QStringLiteral("2025"), cn).toInt(&ok);
    if (ok && primero > 1900)
        a.primerAnnoLicencias = primero;
    return a;
}

ConstruccionAnno ConstruccionDe(int anno, const AjustesInformes& ajustes)
{
    ConstruccionAnno c;
    c.anno = anno;
    if (anno == ajustes.annoTemporada()) {
        c.desde = QDate(anno, ajustes.mesInicio, ajustes.diaInicio);
        c.hasta = QDate(anno, ajustes.mesFin, ajustes.diaFin);
        c.mesDesde = ajustes.mesInicio;
        c.mesHasta = ajustes.mesFin;
        c.soloActivos = true;
        c.licencias = true;
    } else {
        // Other years run from February to December, without leave days, and keep the struct's own
        // month limits and active-row setting.
        c.desde = QDate(anno, 2, 1);
        c.hasta = QDate(anno, 12, 31);
    }
    return c;
}

qint64 ConstruyeAnno(int anno, const AjustesInformes& ajustes, platform::Connection& cn)
{
    const ConstruccionAnno c = ConstruccionDe(anno, ajustes);
    data::ExpansionAsistencia e;
    e.agno = c.anno;
    e.desde = c.desde;
    e.hasta = c.hasta;
    e.mesDesde = c.mesDesde;
    e.mesHasta = c.mesHasta;
    e.soloActivos = c.soloActivos;
    return data::RellenaAsistenciaInformes(e, c.licencias, cn);
}

}  // namespace kalmeo::attendance
