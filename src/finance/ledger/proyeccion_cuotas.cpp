/*
 * Projects a student's fees for next year in two steps: CargaProyeccion gathers the rows and
 * ProyectaCuotas computes from them without touching the database. What the read does not find
 * stays empty in EntradaProyeccion, and the rule then gives no projection. Both steps take the
 * next course from SiguienteCurso, so the tariff read and the course reported agree. Amounts stay
 * exact fractions; rounding serves only to recognise percentages in the campus tables and to write
 * text.
 */
#include "finance/ledger/proyeccion_cuotas.h"

#include "common/dinero.h"
#include "finance/shared/reglas_campus.h"

namespace kalmeo::finance {

namespace {

__int128 potencia10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The value rounded to three decimals equals `milesimas` / 1000.
bool redondeadaEs(const Fraccion& f, qint64 milesimas)
{
    return f.redondeada(3) == milesimas;
}

// Replaces a percentage found in the table, whose keys are thousandths and whose results are whole
// percents: {91200, 96} turns 91.2 into 96. The first match ends the search, and a value not
// listed stays as it is.
void cambia(Fraccion& des, std::initializer_list<std::pair<qint64, qint64>> reglas)
{
    for (const auto& [de, a] : reglas) {
        if (redondeadaEs(des, de)) {
            des = Fraccion::de(a);
            return;
        }
    }
}

}  // namespace

// Gathers all digits in the numerator and multiplies the denominator by ten for each one after the
// point: "4.6560" becomes 46560/10000. A sign, a comma or a second point gives nothing.
std::optional<Fraccion> Fraccion::deTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    __int128 n = 0, d = 1;
    bool punto = false;
    for (QChar c : t) {
        if (c == u'.' && !punto) {
            punto = true;
        } else if (c.isDigit()) {
            n = n * 10 + c.digitValue();
            if (punto)
                d *= 10;
        } else {
            return std::nullopt;
        }
    }
    return Fraccion{n, d};
}

// The value is scaled before the one rounding division: 2/3 to three places is 2000/3, which gives
// 667.
qint64 Fraccion::redondeada(int decimales) const
{
    return common::Redondea(num * potencia10(decimales), den, common::Redondeo::MitadArriba);
}

QString Fraccion::texto(int decimales) const
{
    const qint64 v = redondeada(decimales);
    QString s = QString::number(v);
    if (decimales == 0)
        return s;
    // Pads with zeros so that a digit is left before the point: 0.05 to two places is 5, then
    // "005", then "0.05".
    while (s.size() <= decimales)
        s.prepend(u'0');
    s.insert(s.size() - decimales, u'.');
    // The point stops this trimming, so zeros of the whole part survive: "100.00" becomes "100."
    // and then "100".
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

// The last branch has no top grade: a course beyond the ladder still gets a code, and it is the
// lack of a tariff row for it that leaves the student without a projection.
CursoSiguiente SiguienteCurso(const QString& codEns, int g)
{
    const QString c = codEns.trimmed();
    CursoSiguiente r;
    if (c == QLatin1String("111") || c == QLatin1String("222"))
        r = {QStringLiteral("996"), 1, {}};
    else if (c == QLatin1String("996"))
        r = {QStringLiteral("010"), 1, {}};
    else if (c == QLatin1String("010"))
        r = {QStringLiteral("110"), 1, {}};
    else if (c == QLatin1String("110") && g >= 1 && g <= 7)
        r = {QStringLiteral("110"), g + 1, {}};
    else if (c == QLatin1String("110") && g == 8)
        r = {QStringLiteral("310"), 1, {}};
    else
        r = {QStringLiteral("310"), g + 1, {}};
    // This is the key CargaProyeccion looks the tariff up by: grade 3 of "110" gives "1104", grade
    // 8 gives "3101".
    r.curso = r.ens + QString::number(r.gra);
    return r;
}

QString NombreEnsenanzaProyeccion(const QString& ens)
{
    if (ens == QLatin1String("996"))
        return QStringLiteral("Pre-Kinder");
    if (ens == QLatin1String("010"))
        return QStringLiteral("Kinder");
    if (ens == QLatin1String("110"))
        return QStringLiteral("Enseñanza Básica");
    // Of the codes SiguienteCurso gives, only "310" gets here.
    return QStringLiteral("Enseñanza Media");
}

Fraccion PorcentajeDetalle(qint64 cargado, qint64 total)
{
    if (total == 0)
        return Fraccion::de(100);
    // Widened before multiplying, so that charged × 100 cannot overflow 64 bits. 45600 of 50000
    // gives 91.2 percent.
    return Fraccion{static_cast<__int128>(cargado) * 100, total};
}

std::optional<ProyeccionAlumno> ProyectaCuotas(const EntradaProyeccion& e)
{
    if (e.codEns.trimmed().isEmpty() || !e.detalleMatricula || !e.detalleMes || !e.tarifaAnnoActual
        || !e.matriculaSiguiente || !e.arancelSiguiente || !e.arancelUFSiguiente)
        return std::nullopt;
    const CursoSiguiente s = SiguienteCurso(e.codEns, e.numGra);
    Fraccion desm = PorcentajeDetalle(e.detalleMatricula->first, e.detalleMatricula->second);
    Fraccion des = PorcentajeDetalle(e.detalleMes->first, e.detalleMes->second);

    const QString campus = e.campus.trimmed();
    const bool qra = campus == QLatin1String("QRA001");
    const bool qrk = campus == QLatin1String("QRK001");
    if (qra || qrk) {
        // Each key is 96, 92 or 88 percent of 95, 75 or 70 (96 × 0.95 = 91.2), and the table
        // brings it back to the first factor. No result is a key of a later table, so at most one
        // replacement happens.
        cambia(des, {{91200, 96}, {72000, 96}, {67200, 96}, {87400, 92}, {69000, 92}, {64400, 92},
                     {83600, 88}, {66000, 88}, {61600, 88}});
        // Must be tested before desm is set to 100 below, or these two tables would never apply.
        if (desm == Fraccion::de(50)) {
            cambia(des, {{84480, 96}, {80960, 92}, {77440, 88}});
            cambia(des, {{80256, 96}, {76912, 92}, {73568, 88}});
        }
        cambia(des, {{63840, 96}, {61180, 92}, {58520, 88}});
        cambia(des, {{68400, 96}, {65550, 92}, {62700, 88}});
        desm = Fraccion::de(100);
        // From here on the comparisons are exact, not rounded to thousandths.
        if ((qra && des == Fraccion::de(95)) || des == Fraccion::de(75) || des == Fraccion::de(70))
            des = Fraccion::de(100);

        const int n = e.posicion;
        // For later students the place replaces any percentage up to 88, and 92, 96 and 100: the
        // second gets 96, the third 92. Others, such as 90, are kept.
        if (qra && n > 1) {
            if (des < Fraccion::de(88) || des == Fraccion::de(88) || des == Fraccion::de(92) || des == Fraccion::de(96)
                || des == Fraccion::de(100))
                des = Fraccion::de(100 - 4 * (n - 1));
        } else if (qra) {
            for (const Fraccion& v : {Fraccion::de(0), Fraccion::de(88), Fraccion::de(92), Fraccion::de(945, 10), Fraccion::de(96)})
                if (des == v) {
                    des = Fraccion::de(100);
                    break;
                }
        } else if (qrk) {
            // Here the place alone decides, overriding whatever the tables gave: 100 for the
            // first, 95 for the second, 90 for the third.
            des = Fraccion::de(n > 1 ? 100 - 5 * (n - 1) : 100);
        }
    }

    ProyeccionAlumno p;
    p.ci_alu = e.ciAlu;
    p.matricula = Fraccion::de(*e.matriculaSiguiente) * desm / Fraccion::de(100);
    // A student charged nothing for enrolment this year is projected at the full fee, not at zero.
    if (p.matricula.esCero())
        p.matricula = Fraccion::de(*e.matriculaSiguiente);
    // A tariff of 100000 at 96 percent gives 96000 a month, 960000 for the ten.
    p.mensualidad = Fraccion::de(*e.arancelSiguiente) * des / Fraccion::de(100) * Fraccion::de(10);
    p.cheques = *e.arancelUFSiguiente * des / Fraccion::de(100);
    p.ens = s.ens;
    p.gra = s.gra;
    p.ens2 = NombreEnsenanzaProyeccion(s.ens);
    p.desm = desm;
    p.des = des;
    return p;
}

EntradaProyeccion CargaProyeccion(const QString& ciAlu, int posicion, int agno, const PerfilProyeccion& perfil,
                                  platform::Connection& cn)
{
    EntradaProyeccion e;
    e.ciAlu = ciAlu;
    e.posicion = posicion;
    e.campus = CodigoCampus(cn);
    // With several course rows in the year, an active one wins over the others, then the latest
    // enrolled.
    platform::RecordSet cur = cn.query(QStringLiteral("SELECT cod_ens, num_gra FROM alu_x_cur WHERE ci_alu = ? AND agno = ? "
                                                      "ORDER BY activo_alu = 'SI' DESC, fec_mat DESC, cod_ens, num_gra LIMIT 1"),
                                       {ciAlu, agno});
    // Without a course row codEns stays empty, which ProyectaCuotas takes as no projection.
    if (cur.eof())
        return e;
    e.codEns = cur[u"cod_ens"].toString();
    e.numGra = cur[u"num_gra"].toInt();
    const CursoSiguiente s = SiguienteCurso(e.codEns, e.numGra);

    platform::RecordSet mat = cn.query(QStringLiteral("SELECT monto_tot_cuota, monto_total FROM fnza_detalle_mensualidad "
                                                      "WHERE run_alu = ? AND agno = ? AND concepto = 'ct00' ORDER BY folio_dtll LIMIT 1"),
                                       {ciAlu, agno});
    if (!mat.eof())
        e.detalleMatricula = std::make_pair(mat[u"monto_tot_cuota"].toLongLong(), mat[u"monto_total"].toLongLong());
    // The latest month gives the percentage. When months charged 0 are passed over and 11 and 12
    // are at 0, month 10 is used; if every month is at 0, detalleMes stays empty.
    platform::RecordSet mes = cn.query(QStringLiteral("SELECT monto_tot_cuota, monto_total FROM fnza_detalle_mensualidad "
                                                      "WHERE run_alu = ? AND agno = ? AND concepto <> 'ct00'%1 "
                                                      "ORDER BY mes DESC, folio_dtll LIMIT 1")
                                           .arg(perfil.omiteMesesEnCero ? QStringLiteral(" AND monto_tot_cuota <> 0") : QString()),
                                       {ciAlu, agno});
    if (!mes.eof())
        e.detalleMes = std::make_pair(mes[u"monto_tot_cuota"].toLongLong(), mes[u"monto_total"].toLongLong());
    platform::RecordSet tar = cn.query(QStringLiteral("SELECT agno, matricula, arancel_base, arancel_base_UF FROM fnza_descuento "
                                                      "WHERE curso = ? AND agno IN (?, ?) ORDER BY agno, colegio"),
                                       {s.curso, agno, agno + 1});
    // Next year may have rows of several campuses: the first by colegio is kept, and its three
    // figures are taken together, so testing matriculaSiguiente guards them all.
    for (; !tar.eof(); tar.moveNext()) {
        if (tar[u"agno"].toInt() == agno) {
            e.tarifaAnnoActual = true;
        } else if (!e.matriculaSiguiente) {
            e.matriculaSiguiente = tar[u"matricula"].toLongLong();
            e.arancelSiguiente = tar[u"arancel_base"].toLongLong();
            e.arancelUFSiguiente = Fraccion::deTexto(tar[u"arancel_base_UF"].toString());
        }
    }
    return e;
}

}  // namespace kalmeo::finance
