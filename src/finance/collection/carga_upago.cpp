/*
 * Builds the rows of the collection list uploaded to the gateway: one list for guardians' fees and
 * one for academy enrolments, both as optional texts under fixed headings. Settings start from
 * built-in defaults, which the stored configuration overrides rule by rule, and are then passed to
 * either list. For fees, the campus decides the currency and seven selections, each written as one
 * SELECT and joined into a single statement whose values must follow the order of its markers. The
 * rows then get cleaned contact data, an assembled label and, outside the UF campus, a guardian's
 * code. The academies' list is a single query that needs only the contact clean-up.
 */
#include "finance/collection/carga_upago.h"

#include "common/reloj.h"
#include "data/carga_upago.h"
#include "finance/collection/etiquetas_upago.h"
#include "finance/collection/tipo_apoderado_upago.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/reglas_campus.h"
#include "platform/marcas_sql.h"

#include <QHashFunctions>

#include <algorithm>
#include <unordered_map>

namespace kalmeo::finance {

namespace {

// The campuses whose fees are in UF, with their reschedulings in the list.
const char* const kCampusUpagoUF[] = {"QRA001"};

const QString kMensualidadUpago = QStringLiteral("Mensualidad");
const QString kRepactacionUpago = QStringLiteral("Repactacion");
// Yields ten characters, dd-mm-yyyy. ListaApoderadosUpago cuts month and year out of that text by
// position, so another format here would upset its choice of rows that carry a code.
const QString kFormatoFechaUpago = QStringLiteral("%d-%m-%Y");

// Splits at semicolons, then at the first equals sign of each piece, so "K1=v=x;=y;K2" gives only
// K1 with "v=x". A repeated key keeps its last value.
QHash<QString, QString> cargaUpagoPares(const QString& texto)
{
    QHash<QString, QString> pares;
    for (const QString& par : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        if (igual > 0)
            pares.insert(par.left(igual).trimmed(), par.mid(igual + 1).trimmed());
    }
    return pares;
}

// The dates must be ISO text: anything else becomes an invalid QDate, which this helper does not
// report. LeeReglaUpago does that check for configured rules.
ReglaUpago reglaCargaUpago(int agno, const char* d1, const char* d2, const char* d3)
{
    return {agno, QDate::fromString(QLatin1String(d1), Qt::ISODate), QDate::fromString(QLatin1String(d2), Qt::ISODate),
            QDate::fromString(QLatin1String(d3), Qt::ISODate)};
}

// The guardian's tests of the UF campus's selections.
enum class FiltroCargaUpago {
    Ninguno,
    UF2022,          // no IOUs pending, not blocked by them (the exempt guardians pass the old IOUs' test)
    UF2023,          // fee outside every IOU, guardian without 2023 IOUs pending
    UF2024,          // guardian without 2024 IOUs pending
    CursoOActivos,   // the student in a course of the current year, or the guardian in temp_apo_activo
    Curso,           // the student in a course of the current year
};

// Cuotas reads fee details; the other two read the IOU table of their year, which differ in how
// the printed due date is found.
enum class FuenteCargaUpago { Cuotas, Repactacion2024, Repactacion2023 };

// ListaApoderadosUpago fills this by position in braces. The three flags stand side by side, so
// swapping two of them would still compile and change what is listed.
struct SeleccionCargaUpago {
    FuenteCargaUpago fuente = FuenteCargaUpago::Cuotas;
    ReglaUpago regla;
    FiltroCargaUpago filtro = FiltroCargaUpago::Ninguno;
    bool soloEsco = false;
    bool soloActivos = false;            // the enrolment's activo_alu 'SI' (other campuses)
    bool agnoDelVencimiento = false;     // the label's year is the due date's
    MarcaEtiquetaUpago marca = MarcaEtiquetaUpago::Ninguna;
};

// A statement made of pieces, each with its values in the order of its markers.
struct SqlCargaUpago {
    QString texto;
    platform::Params valores;
    // Text and values must come in together and in marker order, since the markers are bound by
    // position. A piece added in the middle of a statement needs its values in the same place.
    void agrega(const QString& t, const platform::Params& v = {})
    {
        texto += t;
        valores += v;
    }
};

// The thirteen columns every selection gives: the list's that vary, with the label in its parts
// (the union keeps one copy of rows alike in all of them); the currency and the three columns of
// arrears, the same in every row, are the list's own.
void columnasCargaUpago(SqlCargaUpago& q, const SeleccionCargaUpago& s, const QString& venc,
                        const QString& agnoEtiqueta, const QString& monto, const QString& textoVencimiento)
{
    // A due date equal to D1 changes the fifth column and one equal to D2 the sixth; otherwise
    // both show this default. A null due date matches neither and also gets the default.
    const QString porDefecto = s.fuente == FuenteCargaUpago::Cuotas ? kMensualidadUpago : kRepactacionUpago;
    q.agrega(QStringLiteral("SELECT CASE WHEN LEFT(a.rut_apo, 1) = '0' THEN SUBSTRING(a.rut_apo, 2) ELSE a.rut_apo END, "
                            "CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo), a.email, a.cel_apo, "));
    q.agrega(QStringLiteral("CASE WHEN %1 = ? THEN ? ELSE ? END, CASE WHEN %1 = ? THEN ? ELSE ? END, ").arg(venc),
             {s.regla.d1, QString::fromLatin1(kUnaDeOnceUpago), porDefecto, s.regla.d2,
              QString::fromLatin1(kUnaDeOnceUpago), porDefecto});
    // These are the label's parts, which the list reads back as result columns 6 to 10 counting
    // from 0. COALESCE turns the comparison of a null due date with D3 into 0, so the flag is
    // always a number.
    q.agrega(QStringLiteral("g.colegio, me.mes, %1, COALESCE(%2 = ?, 0), ?, %3, ").arg(agnoEtiqueta, venc, monto),
             {s.regla.d3, static_cast<int>(s.marca)});
    q.agrega(textoVencimiento + QStringLiteral(" "));
}

// The standard due-date text: dd-mm-yyyy, or "05-03-" and the year on D3.
QString vencimientoEstandarCargaUpago(SqlCargaUpago& q, const QDate& d3)
{
    // Only the values go into q; the text is returned for the caller to place. With D3 at
    // 2022-02-10, a fee due that day prints 05-03-2022, while one due 2022-04-05 prints
    // 05-04-2022.
    q.valores << d3 << QStringLiteral("05-03-") << kFormatoFechaUpago;
    return QStringLiteral("CASE WHEN g.venc = ? THEN CONCAT(?, YEAR(g.venc)) ELSE DATE_FORMAT(g.venc, ?) END");
}

// Appends one complete SELECT to q. The inner grouped table is built apart as g, because its
// markers come after those of the columns and its values must too.
void seleccionCargaUpago(SqlCargaUpago& q, const SeleccionCargaUpago& s, bool uf, const AjustesCargaUpago& a)
{
    if (s.fuente == FuenteCargaUpago::Cuotas) {
        // The grouped months: amounts summed, the due date and campus of the month's earliest detail.
        SqlCargaUpago g;
        // The campus of the earliest detail is found by taking the smallest text of date plus
        // campus: the date fills ten characters, so the campus starts at 11. A null date counts as
        // 9999-12-31 and wins only when no detail of the month has a date.
        g.agrega(QStringLiteral(
                     "(SELECT ax.rut_apo, dm.mes, dm.agno, SUM(%1) AS monto, MIN(dm.fech_venc) AS venc, "
                     "  SUBSTRING(MIN(CONCAT(COALESCE(dm.fech_venc, '9999-12-31'), dm.colegio)), 11) AS colegio "
                     " FROM fnza_detalle_mensualidad dm "
                     " JOIN apo_x_alu ax ON ax.ci_alu = dm.run_alu AND ax.agno = dm.agno "
                     " WHERE dm.agno = ? AND dm.mes > 2 AND dm.monto_tot_cuota > 0 ")
                     .arg(uf ? QStringLiteral("dm.monto_tot_cuota_UF") : QStringLiteral("dm.monto_tot_cuota - dm.monto_abono")),
                 {s.regla.agno});
        // The UF column holds the full fee, so a detail with any payment on it is left out. In
        // pesos the balance is summed, and the threshold is tested on each detail before the sum:
        // two details at exactly the threshold are both dropped, even though together they exceed
        // it.
        if (uf)
            g.agrega(QStringLiteral(" AND dm.monto_abono = 0 "));
        else
            g.agrega(QStringLiteral(" AND dm.monto_tot_cuota - dm.monto_abono > ? "), {a.umbral});
        if (s.soloEsco)
            g.agrega(QStringLiteral(" AND dm.concepto = 'esco' "));
        // EXISTS, not a join, keeps a student with two matching enrolments from doubling the
        // summed amount. Its parenthesis stays open for the conditions below and is closed after
        // them.
        g.agrega(QStringLiteral(" AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = dm.run_alu AND m.anno_mat = dm.agno "
                                "   AND m.confirmado = 'SI' AND m.fec_mat_r IS NOT NULL "));
        g.agrega(uf ? QStringLiteral(" AND m.fp_mensualidad = 'Cuponera'") : QStringLiteral(" AND m.ind_cup = 1"));
        if (s.soloActivos)
            g.agrega(QStringLiteral(" AND m.activo_alu = 'SI'"));
        g.agrega(QStringLiteral(") "));
        // Holds one marker, so each filter that uses this text must add annoCurso to its values.
        const QString enCurso = QStringLiteral(
            "EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = dm.run_alu AND c.agno = ? AND c.activo_alu = 'SI')");
        switch (s.filtro) {
        case FiltroCargaUpago::Ninguno: break;
        // Exemption lifts only the test of pending rows in fnza_mensualidad_pagare. An exempt
        // guardian must still be absent from both blocked lists and have no amount above 0 in the
        // 2022 table, where the paid state is not looked at.
        case FiltroCargaUpago::UF2022: {
            g.agrega(QStringLiteral(" AND ax.rut_apo NOT IN (SELECT rut_apo FROM fnza_bloqueados_x_pagare) "
                                    " AND ax.rut_apo NOT IN (SELECT rut FROM fnza_bloqueados_pagare_2024) "
                                    " AND NOT EXISTS (SELECT 1 FROM fnza_mensualidad_pagare_2022 p "
                                    "   WHERE p.run_apo = ax.rut_apo AND p.monto_pagare > 0) "));
            const QString pendientes = QStringLiteral(
                " NOT EXISTS (SELECT 1 FROM fnza_mensualidad_pagare p "
                "   WHERE p.run_apo = ax.rut_apo AND p.monto_pagare > 0 AND p.pagare_pagado = 'NO') ");
            // With no exempt guardians the IN list would have no markers, and an empty IN () is
            // not valid in MySQL, so the test is then written without it.
            if (a.rutsExentosPagare.isEmpty())
                g.agrega(QStringLiteral(" AND ") + pendientes);
            else {
                platform::Params exentos;
                for (const QString& r : a.rutsExentosPagare) exentos << r;
                g.agrega(QStringLiteral(" AND (ax.rut_apo IN (%1) OR %2) ")
                             .arg(platform::marcasSql(exentos.size()), pendientes),
                         exentos);
            }
            break;
        }
        // The first condition drops single details, so the rest of the month is still summed; the
        // other two drop the guardian altogether.
        case FiltroCargaUpago::UF2023:
            g.agrega(QStringLiteral(" AND dm.cuota_pagare IS NULL "
                                    " AND ax.rut_apo NOT IN (SELECT rut FROM fnza_bloqueados_pagare_2024) "
                                    " AND NOT EXISTS (SELECT 1 FROM fnza_mensualidad_pagare_2023 p "
                                    "   WHERE p.run_apo = ax.rut_apo AND p.monto_pagare > 0 AND p.pagare_pagado = 'NO') "));
            break;
        case FiltroCargaUpago::UF2024:
            g.agrega(QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM fnza_mensualidad_pagare_2024 p "
                                    "   WHERE p.run_apo = ax.rut_apo AND p.monto_pagare > 0 AND p.pagare_pagado = 'NO') "));
            break;
        // Reads temp_apo_activo, which must have been built on this connection before the
        // statement runs; ListaApoderadosUpago does so for the campuses that use this filter.
        case FiltroCargaUpago::CursoOActivos:
            g.agrega(QStringLiteral(" AND (%1 OR EXISTS (SELECT 1 FROM temp_apo_activo t WHERE t.rut_apo = ax.rut_apo)) ")
                         .arg(enCurso),
                     {a.annoCurso});
            break;
        case FiltroCargaUpago::Curso:
            g.agrega(QStringLiteral(" AND %1 ").arg(enCurso), {a.annoCurso});
            break;
        }
        g.agrega(QStringLiteral(" GROUP BY ax.rut_apo, dm.mes, dm.agno) g "));

        // The due-date text is the last column, yet its values are known first. They are set
        // aside, the other columns add theirs, and they are put back behind them, so that the
        // order matches the markers; the values of FROM follow.
        SqlCargaUpago cols;
        const QString texto = vencimientoEstandarCargaUpago(cols, s.regla.d3);
        const platform::Params valoresVenc = cols.valores;
        cols.valores.clear();
        // With agnoDelVencimiento, a 2024 fee due in January 2025 is labelled 2025; without it,
        // 2024.
        columnasCargaUpago(cols, s, QStringLiteral("g.venc"),
                           s.agnoDelVencimiento ? QStringLiteral("YEAR(g.venc)") : QStringLiteral("g.agno"),
                           uf ? QStringLiteral("ROUND(g.monto, 4)") : QStringLiteral("g.monto"), texto);
        q.agrega(cols.texto, cols.valores + valoresVenc);
        q.agrega(QStringLiteral("FROM ") + g.texto, g.valores);
    } else {
        // A rescheduling's IOUs, grouped by guardian and month like the fees; the earliest one's
        // due date, year, own due date (2023) and campus.
        const bool de2023 = s.fuente == FuenteCargaUpago::Repactacion2023;
        SqlCargaUpago g;
        // The earliest IOU's data travel in one fixed-width text: due date in 1 to 10, year in 11
        // to 14, own due date in 15 to 24, campus from 25. The year is padded and a missing own
        // date becomes 0000-00-00 to hold those positions. Grouping is by month without the year,
        // so pending IOUs for May of two years make one row.
        g.agrega(QStringLiteral(
            "(SELECT p.run_apo AS rut_apo, p.mes, MIN(p.fech_venc) AS venc, SUM(p.monto_pagare) AS monto, "
            "  MIN(CONCAT(COALESCE(p.fech_venc, '9999-12-31'), LPAD(p.agno, 4, '0'), %1, p.colegio)) AS primera "
            " FROM %2 p "
            " WHERE p.monto_pagare > 0 AND p.pagare_pagado = 'NO' "
            "   AND p.run_apo NOT IN (SELECT rut_apo FROM fnza_bloqueados_x_pagare) %3"
            " GROUP BY p.run_apo, p.mes) g0 ")
                     .arg(de2023 ? QStringLiteral("COALESCE(p.vencimiento, '0000-00-00')") : QStringLiteral("'0000-00-00'"),
                          de2023 ? QStringLiteral("fnza_mensualidad_pagare_2023") : QStringLiteral("fnza_mensualidad_pagare_2024"),
                          de2023 ? QStringLiteral("AND p.mes >= 1 ") : QString()));
        // Cuts the packed text at the positions set above; NULLIF turns the filler date back into
        // null. A change in the width of any part must be made in both places.
        const QString derivada = QStringLiteral(
            "(SELECT rut_apo, mes, venc, monto, SUBSTRING(primera, 11, 4) AS agno, "
            "  NULLIF(SUBSTRING(primera, 15, 10), '0000-00-00') AS vencimiento, SUBSTRING(primera, 25) AS colegio "
            " FROM %1) g ").arg(g.texto);
        SqlCargaUpago cols;
        QString texto;
        // For 2023 the IOU's own due date is printed, and a null one leaves the column null. For
        // 2024 the date is moved a year on: 2024-05-10 prints 10-05-2025, while the comparisons
        // with D1, D2 and D3 still use the date as stored.
        if (de2023) {
            cols.valores << kFormatoFechaUpago;
            texto = QStringLiteral("DATE_FORMAT(g.vencimiento, ?)");
        } else {
            cols.valores << kFormatoFechaUpago;
            texto = QStringLiteral("DATE_FORMAT(DATE_ADD(g.venc, INTERVAL 1 YEAR), ?)");
        }
        const platform::Params valoresVenc = cols.valores;
        cols.valores.clear();
        // The year was cut out of a text, so it is cast back to a number like the fees' year in
        // the same column of the union.
        columnasCargaUpago(cols, s, QStringLiteral("g.venc"), QStringLiteral("CAST(g.agno AS SIGNED)"),
                           QStringLiteral("ROUND(g.monto, 4)"), texto);
        q.agrega(cols.texto, cols.valores + valoresVenc);
        q.agrega(QStringLiteral("FROM ") + derivada);
    }
    // Both are inner joins: a row whose guardian is not in apoderados, or whose month is not in
    // meses, does not reach the list.
    q.agrega(QStringLiteral(" JOIN apoderados a ON a.rut_apo = g.rut_apo JOIN meses me ON me.num_mes = g.mes"));
}

// The order must match the order in which both lists push their values. The guardians' list
// repeats the heading "Descripcion", so its columns can be told apart only by position.
QStringList columnasListaUpago(bool academias)
{
    return {academias ? QStringLiteral("Rut") : QStringLiteral("Pasaporte"),
            QStringLiteral("Nombre"), QStringLiteral("Email"), QStringLiteral("Celular"), QStringLiteral("Concepto"),
            QStringLiteral("Descripcion"), QStringLiteral("Moneda"),
            academias ? QStringLiteral("Descripcion2") : QStringLiteral("Descripcion"),
            QStringLiteral("MontoCapital"), QStringLiteral("InteresMora"), QStringLiteral("DiasMora"),
            QStringLiteral("DetalleMora"), QStringLiteral("Vencimiento")};
}

// Keeps null apart from empty text, a difference that the contact clean-up and the comparison of
// repeated rows both rely on.
std::optional<QString> campoCargaUpago(const platform::Field& f)
{
    if (f.isNull()) return std::nullopt;
    return f.toString();
}

}  // namespace

// The comparison is exact apart from spaces at the ends, and case counts. The answer decides
// currency, selections, default address use and whether the "Tipo" column exists.
bool CampusUpagoUF(const QString& campus)
{
    const QString c = campus.trimmed();
    for (const char* uf : kCampusUpagoUF)
        if (c == QLatin1String(uf)) return true;
    return false;
}

AjustesCargaUpago AjustesCargaUpagoPorDefecto()
{
    AjustesCargaUpago a;
    // Position matters more than year here: each entry feeds the selection at the same index, and
    // the second and fourth belong to the reschedulings. Both lists need seven entries, because
    // the configuration overwrites them by index.
    a.reglasUF = {reglaCargaUpago(2022, "2021-02-10", "2020-02-10", "2020-02-10"),
                  reglaCargaUpago(2024, "2021-02-10", "2020-02-10", "2020-02-10"),
                  reglaCargaUpago(2023, "2023-02-10", "2023-02-10", "2023-02-10"),
                  reglaCargaUpago(2023, "2021-02-10", "2020-02-10", "2020-02-10"),
                  reglaCargaUpago(2024, "2023-02-10", "2023-02-10", "2023-02-10"),
                  reglaCargaUpago(2025, "2023-02-10", "2023-02-10", "2023-02-10"),
                  reglaCargaUpago(2026, "2023-02-10", "2023-02-10", "2023-02-10")};
    // With the third rule, a 2022 fee due 2022-02-10 meets all three dates: it takes the special
    // text in both columns, sets the label's flag and prints 05-03-2022 as its due date.
    a.reglas = {reglaCargaUpago(2020, "2021-02-10", "2021-02-10", "2020-02-10"),
                reglaCargaUpago(2021, "2021-02-10", "2021-02-10", "2020-02-10"),
                reglaCargaUpago(2022, "2022-02-10", "2022-02-10", "2022-02-10"),
                reglaCargaUpago(2023, "2022-02-10", "2022-02-10", "2022-02-10"),
                reglaCargaUpago(2024, "2022-02-10", "2022-02-10", "2022-02-10"),
                reglaCargaUpago(2025, "2022-02-10", "2022-02-10", "2022-02-10"),
                reglaCargaUpago(2026, "2022-02-10", "2022-02-10", "2022-02-10")};
    return a;
}

// Expects a year and three ISO dates, such as "2026,2022-02-10,2022-02-10,2022-02-10", with spaces
// allowed around each part. A wrong count, a year that is no number or an impossible date like
// 2022-02-30 gives nothing.
std::optional<ReglaUpago> LeeReglaUpago(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char(','));
    if (partes.size() != 4) return std::nullopt;
    bool ok = false;
    const int agno = partes[0].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    ReglaUpago r{agno, QDate::fromString(partes[1].trimmed(), Qt::ISODate),
                 QDate::fromString(partes[2].trimmed(), Qt::ISODate), QDate::fromString(partes[3].trimmed(), Qt::ISODate)};
    if (!r.d1.isValid() || !r.d2.isValid() || !r.d3.isValid()) return std::nullopt;
    return r;
}

AjustesCargaUpago ajustesCargaUpago(platform::Connection& cn)
{
    // The code below picks these keys by index 0 to 7, so a new one belongs after them, and
    // reordering them would assign settings to the wrong fields.
    QStringList claves{QStringLiteral("CorreoDefectoUpago"), QStringLiteral("CelularDefectoUpago"),
                       QStringLiteral("RutsExentosPagare"),  QStringLiteral("UpagoUmbral"),
                       QStringLiteral("UpagoAnnoActivos"),   QStringLiteral("UpagoAnnoCurso"),
                       QStringLiteral("UpagoAnnoAcademias"), QStringLiteral("UpagoVencimientoAcademias")};
    for (int i = 1; i <= 7; ++i)
        claves << QStringLiteral("UpagoReglaUF%1").arg(i) << QStringLiteral("UpagoRegla%1").arg(i);
    const QHash<QString, QString> v = ValoresCfgFinanzas(claves, cn);
    AjustesCargaUpago a = AjustesCargaUpagoPorDefecto();
    a.campus = CodigoCampus(cn);
    a.correoPorCampus = cargaUpagoPares(v.value(claves[0]));
    a.celular = v.value(claves[1]);
    for (const QString& r : v.value(claves[2]).split(QLatin1Char(','), Qt::SkipEmptyParts))
        a.rutsExentosPagare << r.trimmed();
    a.umbral = NumeroCfgFinanzas(v, claves[3], a.umbral);
    a.annoActivos = static_cast<int>(NumeroCfgFinanzas(v, claves[4], a.annoActivos));
    a.annoCurso = static_cast<int>(NumeroCfgFinanzas(v, claves[5], a.annoCurso));
    a.annoAcademias = static_cast<int>(NumeroCfgFinanzas(v, claves[6], a.annoAcademias));
    // A missing key leaves the default date, but a key that is present must hold a valid ISO date:
    // even an empty value throws.
    if (v.contains(claves[7])) {
        a.vencimientoAcademias = QDate::fromString(v.value(claves[7]), Qt::ISODate);
        if (!a.vencimientoAcademias.isValid())
            throw ErrorFinanzas(kErrorTipos, QStringLiteral("No coinciden los tipos: el parámetro %1 de la configuración "
                                                            "vale \"%2\".").arg(claves[7], v.value(claves[7])));
    }
    // Keys count from 1 and the lists from 0, so UpagoRegla1 replaces reglas[0]. Rules without a
    // key keep their default; one that cannot be read stops the whole loading instead of being
    // passed over.
    for (int i = 0; i < 7; ++i) {
        for (const bool uf : {true, false}) {
            const QString clave = uf ? QStringLiteral("UpagoReglaUF%1").arg(i + 1) : QStringLiteral("UpagoRegla%1").arg(i + 1);
            if (!v.contains(clave)) continue;
            const std::optional<ReglaUpago> r = LeeReglaUpago(v.value(clave));
            if (!r)
                throw ErrorFinanzas(kErrorTipos, QStringLiteral("No coinciden los tipos: el parámetro %1 de la "
                                                                "configuración vale \"%2\".").arg(clave, v.value(clave)));
            (uf ? a.reglasUF : a.reglas)[static_cast<size_t>(i)] = *r;
        }
    }
    return a;
}

// The length is tested after cleaning: "sin dato" becomes the seven characters "sindato" and gives
// way to the default, as does a null address.
QString CorreoUpago(const std::optional<QString>& email, const QString& porDefecto)
{
    if (!email) return porDefecto;
    QString limpio = *email;
    limpio.replace(QStringLiteral("ñ"), QStringLiteral("n"));
    limpio.remove(QLatin1Char(' '));
    return limpio.size() < 8 ? porDefecto : limpio;
}

// Unlike the address, a null phone stays null; only one shorter than 8 characters takes the
// default. Otherwise the last 8 follow the prefix, so "912345678" becomes "56912345678".
std::optional<QString> CelularUpago(const std::optional<QString>& cel, const QString& porDefecto)
{
    if (!cel) return std::nullopt;
    if (cel->size() < 8) return porDefecto;
    return QStringLiteral("569") + cel->right(8);
}

// Runs the joined selections once, then finishes each row in result order. The work tables for the
// other campuses are built first, since both the statement and the type lookup depend on them. The
// statement count in the result is kept by hand and must grow with each query added.
ListaUpago ListaApoderadosUpago(const AjustesCargaUpago& a, platform::Connection& cn)
{
    ListaUpago lista;
    const bool uf = CampusUpagoUF(a.campus);
    std::vector<SeleccionCargaUpago> selecciones;
    using F = FiltroCargaUpago;
    using M = MarcaEtiquetaUpago;
    // Filled only outside the UF campus; its presence later decides whether the "Tipo" column is
    // added.
    std::optional<AjustesTipoApoderadoUpago> tipos;
    if (uf) {
        const auto& r = a.reglasUF;
        selecciones = {
            {FuenteCargaUpago::Cuotas, r[0], F::UF2022, false, false, false, M::Ninguna},
            {FuenteCargaUpago::Repactacion2024, r[1], F::Ninguno, false, false, false, M::RepacAlFinal},
            {FuenteCargaUpago::Cuotas, r[2], F::UF2023, true, false, false, M::Ninguna},
            {FuenteCargaUpago::Repactacion2023, r[3], F::Ninguno, false, false, false, M::RepacAlInicio},
            {FuenteCargaUpago::Cuotas, r[4], F::UF2024, true, false, false, M::Guion},
            {FuenteCargaUpago::Cuotas, r[5], F::Ninguno, true, false, false, M::Ninguna},
            {FuenteCargaUpago::Cuotas, r[6], F::Ninguno, true, false, false, M::Ninguna},
        };
    } else {
        tipos = ajustesTipoApoderadoUpago(cn);
        lista.sentencias += 1 + arma_tipo_apoderado_upago(*tipos, cn);
        // The guardians of the students active in a course of the year named: their oldest debts
        // stay listed. The connection's own table, one row per such student.
        data::ArmaApoActivoUpago(a.annoActivos, cn);
        lista.sentencias += 1;
        const auto& r = a.reglas;
        selecciones = {
            {FuenteCargaUpago::Cuotas, r[0], F::CursoOActivos, false, true, false, M::Ninguna},
            {FuenteCargaUpago::Cuotas, r[1], F::CursoOActivos, false, true, false, M::Ninguna},
            {FuenteCargaUpago::Cuotas, r[2], F::CursoOActivos, false, true, false, M::Ninguna},
            {FuenteCargaUpago::Cuotas, r[3], F::Curso, false, true, true, M::Ninguna},
            {FuenteCargaUpago::Cuotas, r[4], F::Ninguno, false, true, true, M::Ninguna},
            {FuenteCargaUpago::Cuotas, r[5], F::Ninguno, false, false, true, M::Ninguna},
            {FuenteCargaUpago::Cuotas, r[6], F::Ninguno, false, false, true, M::Ninguna},
        };
    }
    SqlCargaUpago q;
    // Selections are joined with UNION ALL, so repeats survive the query and are removed in the
    // loop over the rows. Text and values of each selection are appended together, which keeps the
    // markers aligned across all seven.
    for (size_t i = 0; i < selecciones.size(); ++i) {
        if (i > 0) q.agrega(QStringLiteral(" UNION ALL "));
        seleccionCargaUpago(q, selecciones[i], uf, a);
    }
    // Sorted by the RUT's text and the due date's text (05-04-2022 before 10-03-2022).
    q.agrega(QStringLiteral(" ORDER BY 1, 13"));
    const platform::RecordSet rs = cn.query(q.texto, q.valores);
    ++lista.sentencias;

    lista.columnas = columnasListaUpago(false);
    std::optional<TablaTipoApoderadoUpago> tabla;
    QString mesActual;
    if (tipos) {
        lista.columnas << QStringLiteral("Tipo");
        tabla = TablaTipoApoderadoUpago::Lee(cn);
        mesActual = common::Reloj::Hoy(cn).toString(QStringLiteral("yyyy-MM"));
        lista.sentencias += 2;
    }
    const QString correo = a.correo(a.campus);
    const std::optional<QString> moneda = uf ? QStringLiteral("UF") : QStringLiteral("CLP");
    // The days and detail of arrears are empty texts, not nulls.
    const std::optional<QString> sinInteres = QStringLiteral("0"), sinDias = QStringLiteral(""), sinDetalle = sinDias;
    lista.filas.reserve(static_cast<size_t>(rs.recordCount()));
    // Rows alike in every column are listed once (the union's rule), kept here rather than by the
    // server, which would index every column of the whole list to find them: each kept row by the
    // hash of its columns, compared whole only where two hashes meet.
    std::unordered_multimap<size_t, size_t> vistas;
    vistas.reserve(static_cast<size_t>(rs.recordCount()));
    // The list comes sorted by guardian: the address, phone and type found for the row before
    // serve the next while the guardian's are the same (the copies share their text).
    std::optional<QString> correoDado, celularDado, celularAnterior;
    QString correoAnterior, rutAnterior;
    std::optional<FilaTipoApoderadoUpago> tipoAnterior;
    bool hayTipo = false;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        std::vector<std::optional<QString>> fila;
        fila.reserve(kColumnasUpago + 1);
        for (int c = 0; c < 2; ++c) fila.push_back(campoCargaUpago(rs.at(i, c)));
        const std::optional<QString> email = campoCargaUpago(rs.at(i, 2)), cel = campoCargaUpago(rs.at(i, 3));
        // The test for the first row is needed because correoDado starts as null: a first guardian
        // with a null address would look unchanged and be given an empty text instead of the
        // campus default.
        if (i == 0 || email != correoDado) {
            correoDado = email;
            correoAnterior = CorreoUpago(email, correo);
        }
        fila.push_back(correoAnterior);
        if (i == 0 || cel != celularDado) {
            celularDado = cel;
            celularAnterior = CelularUpago(cel, a.celular);
        }
        fila.push_back(celularAnterior);
        for (int c = 4; c < 6; ++c) fila.push_back(campoCargaUpago(rs.at(i, c)));
        fila.push_back(moneda);
        EtiquetaUpago e;
        e.colegio = rs.at(i, 6).toString();
        e.mes = rs.at(i, 7).toString();
        e.agno = rs.at(i, 8).toInt();
        e.unaDeOnce = rs.at(i, 9).toInt() == 1;
        // The mark went into the query as the enumerator's number and comes back here, so the
        // label is assembled from the same value the selection was given.
        e.marca = static_cast<MarcaEtiquetaUpago>(rs.at(i, 10).toInt());
        fila.push_back(EtiquetaUpago::Arma(e));
        fila.push_back(campoCargaUpago(rs.at(i, 11)));
        fila.push_back(sinInteres);
        fila.push_back(sinDias);
        fila.push_back(sinDetalle);
        fila.push_back(campoCargaUpago(rs.at(i, 12)));
        size_t hash = 0;
        // Whether a value is present is hashed too, so a null and an empty text normally give
        // different hashes.
        for (const auto& v : fila)
            hash = qHashMulti(hash, v.has_value(), v ? qHash(*v) : size_t(0));
        bool repetida = false;
        for (auto [desde, hasta] = vistas.equal_range(hash); desde != hasta && !repetida; ++desde) {
            const auto& otra = lista.filas[desde->second];
            // Kept rows may already hold a fourteenth value, the code, while this one has
            // thirteen. Only the length of fila is compared, so this check must come before the
            // code is appended.
            repetida = std::equal(fila.begin(), fila.end(), otra.begin());
        }
        if (repetida) continue;
        // Stores the index the row will have once it is pushed at the end of this pass; nothing in
        // between may skip the row or add another.
        vistas.emplace(hash, lista.filas.size());
        if (tabla) {
            // Rows due before the server's month carry the guardian's code.
            const QString venc = fila[12].value_or(QString());
            QString codigo;
            // Turns 05-03-2024 into "2024-03", which compares correctly as text with the current
            // month: it is earlier than "2024-04", but not than "2024-03". The length test leaves
            // out null due dates.
            if (venc.size() == 10 && venc.right(4) + QLatin1Char('-') + venc.mid(3, 2) < mesActual) {
                const QString rut = fila[0].value_or(QString());
                // hayTipo tells a guardian not yet looked up from one looked up without result, so
                // the latter is not searched for again on the next row.
                if (!hayTipo || rut != rutAnterior) {
                    tipoAnterior = tabla->Busca(rut);
                    rutAnterior = rut;
                    hayTipo = true;
                }
                codigo = CodigoTipoApoderadoUpago(tipoAnterior, venc.right(4).toInt(), *tipos, a.campus);
            }
            // Pushed even when empty, so that every row has as many values as there are headings.
            fila.push_back(codigo);
        }
        lista.filas.push_back(std::move(fila));
    }
    return lista;
}

// The query already returns the columns in list order, so only address and phone are reworked.
// temp_bloquear_academias_pagadas must exist when this runs, as it is not built here. Rows are
// neither compared for repeats nor given a "Tipo" column.
ListaUpago ListaAcademiasUpago(const AjustesCargaUpago& a, platform::Connection& cn)
{
    const QString concepto = QStringLiteral("Academia_%1").arg(a.annoAcademias);
    // The five values follow the markers: the concept twice, the due date, then the year for the
    // academy and for the enrolment. The due date goes out as yyyy-mm-dd, not in the dd-mm-yyyy
    // form of the fees.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT CASE WHEN LEFT(a.rut_apo, 1) = '0' THEN SUBSTRING(a.rut_apo, 2) ELSE a.rut_apo END, "
                       "  CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo), a.email, a.cel_apo, ?, ?, 'CLP', "
                       "  CONCAT(LEFT(i.rut, 8), ' - ', ac.nombre), ac.monto, 0, '', '', ? "
                       "FROM inscripciones_academias i "
                       "JOIN academias ac ON ac.id = i.academia_id AND ac.agno = ? "
                       "JOIN apo_x_alu ax ON ax.ci_alu = i.rut AND ax.agno = i.agno "
                       "JOIN apoderados a ON a.rut_apo = ax.rut_apo "
                       "WHERE i.agno = ? AND i.pagado = 0 "
                       "  AND ax.rut_apo NOT IN (SELECT rut FROM temp_bloquear_academias_pagadas) "
                       "ORDER BY i.id"),
        {concepto, concepto, a.vencimientoAcademias.toString(Qt::ISODate), a.annoAcademias, a.annoAcademias});
    ListaUpago lista;
    lista.sentencias = 1;
    lista.columnas = columnasListaUpago(true);
    // Whatever the working campus, the academies' guardians take the UF campus's address.
    const QString correo = a.correo(QString::fromLatin1(kCampusUpagoUF[0]));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        std::vector<std::optional<QString>> fila;
        // Reads exactly kColumnasUpago columns, so the SELECT must keep at least that many, with
        // the address at index 2 and the phone at index 3 for the two replacements that follow.
        for (int c = 0; c < kColumnasUpago; ++c) fila.push_back(campoCargaUpago(rs.at(i, c)));
        fila[2] = CorreoUpago(fila[2], correo);
        fila[3] = CelularUpago(fila[3], a.celular);
        lista.filas.push_back(std::move(fila));
    }
    return lista;
}

}  // namespace kalmeo::finance
