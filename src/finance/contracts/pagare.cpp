/*
 * Builds a guardian's promissory note: converts the year's monthly amounts to UF, fills the
 * template's labels and stores the result under a new folio. GeneraPagare drives the rest and
 * works in a fixed order: checks, values, template rows filled in memory, then one transaction and
 * the staging for print. A refusal returns early with a message and the folio still 0. LeeDecimal
 * and TextoCocienteDecimal keep the conversion in whole numbers, so no binary rounding reaches the
 * printed figures.
 */
#include "finance/contracts/pagare.h"

#include "common/lookups.h"
#include "data/bitacoras.h"
#include "data/pagares.h"
#include "platform/values.h"

#include <QDate>

namespace kalmeo::finance {

namespace {

const char* const kMesesPagare[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                              "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

QString NombreMes(int mes)
{
    // A month outside 1 to 12 gives an empty name instead of reading past the table.
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(kMesesPagare[mes - 1]) : QString();
}

// The leading number of a text with "." as decimal point, exactly: digits over a power of ten.
struct Decimal {
    // The value is numerador / escala: "37.25" is held as 3725 over 100.
    qint64 numerador = 0;
    qint64 escala = 1;
};
// Reading stops at the first character that is neither a digit nor the first point, so "37.25 UF"
// still gives 37.25. An empty text or one that starts with a sign gives 0 over 1, which
// GeneraPagare takes as no value.
Decimal LeeDecimal(const QString& texto)
{
    Decimal d;
    const QString t = texto.trimmed();
    bool punto = false;
    for (QChar c : t) {
        if (c == QLatin1Char('.') && !punto) {
            punto = true;
            continue;
        }
        // The limit is tested before the next digit is added, so the numerator stays near 10^15 at
        // most, well inside 64 bits; further digits are dropped.
        if (!c.isDigit() || d.numerador > 100000000000000LL)
            break;
        d.numerador = d.numerador * 10 + c.digitValue();
        if (punto)
            d.escala *= 10;
    }
    return d;
}

platform::MessageRequest AvisoPagare(const QString& texto)
{
    platform::MessageRequest m;
    m.text = texto;
    m.icon = platform::Icon::Warning;
    return m;
}

}  // namespace

// Long division by hand: the digits are gathered as text, cut to fifteen significant ones with
// rounding, and only then split again into whole part and decimals.
QString TextoCocienteDecimal(qint64 numerador, qint64 denominador)
{
    if (denominador == 0)
        return {};
    // With 128 bits neither the remainder times ten nor the change of sign of the lowest 64-bit
    // value can overflow.
    __int128 n = numerador, d = denominador;
    // The sign is set aside so that the division works on positive numbers; a zero numerator never
    // counts as negative.
    const bool negativo = (n < 0) != (d < 0) && n != 0;
    if (n < 0)
        n = -n;
    if (d < 0)
        d = -d;
    // Digits of the quotient: the whole part, then decimals, until 16 significant ones are known.
    QString entero = QString::number(static_cast<qint64>(n / d));
    __int128 resto = n % d;
    QString decimales;
    // A whole part of 0 is not significant, and neither are the zeros right after the decimal
    // point: in 0.0025 the count starts at the 2.
    int significativos = entero == QLatin1String("0") ? 0 : static_cast<int>(entero.size());
    // Ends early when the division comes out exact; the sixteenth digit is computed only to decide
    // the rounding.
    while (significativos < 16 && resto != 0 && decimales.size() < 40) {
        resto *= 10;
        const int digito = static_cast<int>(resto / d);
        resto %= d;
        decimales += QChar(u'0' + digito);
        if (significativos > 0 || digito != 0)
            ++significativos;
    }
    // Fifteen significant digits, the 16th rounding half up.
    QString todos = entero + decimales;
    const qsizetype primero = [&] {
        for (qsizetype i = 0; i < todos.size(); ++i)
            if (todos[i] != u'0')
                return i;
        return todos.size();
    }();
    // Index of the sixteenth significant digit. For 2/3 the text is "0" and sixteen sixes, so
    // primero is 1 and corte 16: the last 6 is cut off and the one before it becomes 7, giving
    // 0,666666666666667.
    const qsizetype corte = primero + 15;
    if (corte < todos.size()) {
        const bool sube = todos[corte].digitValue() >= 5;
        todos.truncate(corte);
        if (sube) {
            qsizetype i = todos.size() - 1;
            // Carries the rounding leftwards: each 9 turns into 0 until a lower digit takes the
            // one. A whole part of "0" takes it too, so 0.999... ends as 1.
            while (i >= 0 && todos[i] == u'9') {
                todos[i] = u'0';
                --i;
            }
            if (i >= 0)
                todos[i] = QChar(todos[i].unicode() + 1);
            else {
                // The digits were all nines, so the number grows by one place. From here on only
                // the length of `entero` matters, as it marks where the decimals begin.
                todos.prepend(u'1');
                entero.prepend(u'0');  // one more whole digit
            }
        }
        // Needed when the cut fell inside the whole part: 12345678901234567 is rounded to
        // 123456789012346 and gets two zeros back to keep its size.
        while (todos.size() < entero.size())
            todos += u'0';
    }
    QString ent = todos.left(entero.size());
    QString dec = todos.mid(entero.size());
    while (dec.endsWith(u'0'))
        dec.chop(1);
    while (ent.size() > 1 && ent.startsWith(u'0'))
        ent.remove(0, 1);
    QString r = dec.isEmpty() ? ent : ent + platform::decimalSeparator() + dec;
    if (negativo && r != QLatin1String("0"))
        r.prepend(u'-');
    return r;
}

// Positions are counted from the right, so RUTs of seven and eight digits both work. The text must
// come with its hyphen and without points; five characters or fewer are returned as they are.
QString RutConPuntos(const QString& rut)
{
    QString r = rut;
    if (r.size() > 5)
        r.insert(r.size() - 5, u'.');
    // The length now includes the first point: nine is the five last characters, that point and
    // three digits. "12345.678-5" becomes "12.345.678-5".
    if (r.size() > 9)
        r.insert(r.size() - 9, u'.');
    return r;
}

QString DetalleCuotasPagare(const std::vector<CuotaPagare>& cuotas)
{
    QString s;
    for (const CuotaPagare& c : cuotas) {
        // The first instalment has one blank where the others have two, both after its number and
        // at the end of its line.
        const QString blancos = c.numero == 1 ? QStringLiteral(" ") : QStringLiteral("  ");
        // The amount is cut to eight characters, not rounded: "6,94444444444444" prints as
        // "6,944444".
        s += QString::number(c.numero) + QStringLiteral(".-") + blancos + QStringLiteral("Cuota N° ") + QString::number(c.numero)
             + QStringLiteral(",  por la suma de ") + QStringLiteral("  ") + c.montoUF.left(8) + QStringLiteral("  ")
             + QStringLiteral("UF,  con vencimiento al 10 de ") + c.nombreMes + QStringLiteral(" de ") + c.agno
             + QStringLiteral("  ") + blancos + QLatin1Char('\r');
    }
    return s;
}

ResultadoPagare GeneraPagare(const QString& rutApo, const QString& agno, platform::Connection& cn)
{
    ResultadoPagare r;
    const QString g = rutApo;
    const int y = agno.trimmed().toInt();

    // Guardian, with the commune when its code is known.
    platform::RecordSet apo = cn.query(
        QStringLiteral("SELECT CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo) AS nombre, a.rut_apo, a.dir_apo, "
                       "COALESCE(c.comuna, '') AS comuna, a.cel_apo FROM apoderados a "
                       "LEFT JOIN codigos__geograficos c ON c.cod_geo = a.comuna_apo WHERE a.rut_apo = ?"),
        {g});
    // A blank RUT is refused even if a row answers to it.
    if (g.trimmed().isEmpty() || apo.eof()) {
        r.avisos.push_back(AvisoPagare(QStringLiteral("No se encontró el apoderado ") + g + QStringLiteral("; no se generó el pagaré.")));
        return r;
    }
    const QString nombre = apo[u"nombre"].toString();
    const Decimal v = LeeDecimal(cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'MONTO_UF' AND agno = ?"),
                                           {agno.trimmed()})
                                     .toString());
    // What the guardian undertakes to pay: a month its scholarship or an exemption covers whole is
    // no instalment.
    platform::RecordSet meses = cn.query(QStringLiteral("SELECT mes, monto_mens FROM fnza_mensualidad WHERE run_apo = ? "
                                                        "AND agno = ? AND mes >= 3 AND monto_mens > 0 ORDER BY mes, folio_mens"),
                                         {g, y});
    // The UF value is the divisor below, so it must be above 0 as soon as there is an instalment.
    // A guardian without instalments goes on without it.
    if (v.numerador <= 0 && !meses.isEmpty()) {
        r.avisos.push_back(AvisoPagare(QStringLiteral("No está registrado el valor de la UF del año ") + agno.trimmed()
                                 + QStringLiteral(" (MONTO_UF); no se generó el pagaré.")));
        return r;
    }
    // Instalments are numbered from 1 in the order read, whatever their month: if March is covered
    // whole, April is number 1.
    qint64 total = 0;
    for (int k = 1; !meses.eof(); meses.moveNext(), ++k) {
        const qint64 monto = meses[u"monto_mens"].toLongLong();
        total += monto;
        const int mes = meses[u"mes"].toInt();
        // Dividing by numerador / escala is multiplying by escala first: 250000 at "36000.00" is
        // 25000000 / 3600000, or 6,94444444444444.
        r.cuotas.push_back({k, mes, NombreMes(mes), TextoCocienteDecimal(monto * v.escala, v.numerador), agno});
    }
    const qint64 n = v.numerador > 0 ? static_cast<qint64>(r.cuotas.size()) : 0;
    // The total is converted from the summed amounts, not added up from converted instalments, so
    // it is rounded once. It is "0" with a UF value and no instalments, and empty without a UF
    // value.
    const QString t = v.numerador > 0 ? TextoCocienteDecimal(total * v.escala, v.numerador) : QString();

    QStringList alumnos;
    // Students come from the links of the note's own year and need an enrolment in that year; the
    // grouping names each one once.
    platform::RecordSet alu = cn.query(
        QStringLiteral("SELECT CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu) AS nombre FROM apo_x_alu axa "
                       "JOIN matriculas m ON m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno "
                       "JOIN postulantes p ON p.ci_alu = axa.ci_alu WHERE axa.rut_apo = ? AND axa.agno = ? "
                       "GROUP BY p.ci_alu, nombre ORDER BY p.ci_alu"),
        {g, y});
    for (; !alu.eof(); alu.moveNext())
        alumnos << alu[u"nombre"].toString();
    const QString listaAlumnos = alumnos.join(QStringLiteral(", "));

    QString colegio, localidad, sostenedor, rutSostenedor;
    platform::RecordSet est =
        cn.query(QStringLiteral("SELECT nom_est, localidad_est, nom_sostenedor, rut_sostenedor FROM establecimientos LIMIT 1"));
    // Without a school row the four texts stay empty and the note is still made, with those labels
    // filled with nothing.
    if (!est.eof()) {
        colegio = QStringLiteral("COLEGIO ") + est[u"nom_est"].toString();
        localidad = est[u"localidad_est"].toString();
        sostenedor = est[u"nom_sostenedor"].toString();
        rutSostenedor = est[u"rut_sostenedor"].toString();
    }
    // The date comes from the database server, so the note does not depend on the workstation's
    // clock.
    const QDate hoy = cn.scalar(QStringLiteral("SELECT CURDATE()")).toDate();

    const std::vector<EtiquetaValor> cuerpo{
        {"[apoderado]", nombre},
        {"[rut]", RutConPuntos(apo[u"rut_apo"].toString())},
        {"[nacionalidad]", QStringLiteral("Chileno")},
        {"[direccion]", apo[u"dir_apo"].toString()},
        {"[comuna]", apo[u"comuna"].toString()},
        {"[colegio]", colegio},
        {"[alumnos]", listaAlumnos},
        {"[telefono]", apo[u"cel_apo"].toString()},
        {"[sociedad]", sostenedor},
        {"[rut_sociedad]", RutConPuntos(rutSostenedor)},
        {"[monto]", t.left(8)},
    };
    const std::vector<EtiquetaValor> pie{
        {"[colegio]", colegio},          {"[sociedad]", sostenedor},
        {"[rut_sociedad]", rutSostenedor}, {"[apoderado]", nombre},
        {"[dia_fecha]", QString::number(hoy.day())}, {"[mes_fecha]", NombreMes(hoy.month())},
    };
    // The labels filled in a detail text depend on its row's heading, compared whole. A heading
    // that matches none returns its text with the labels still in it, so renaming one in the
    // template means changing it here as well.
    auto detalle = [&](const QString& cardinal, QString texto) {
        if (cardinal == QLatin1String("1.- Vencimiento:"))
            return LlenaEtiquetas(texto, {{"[cantidad_cuotas]", QString::number(n)}, {"[DETALLE_CUOTA]", DetalleCuotasPagare(r.cuotas)}});
        if (cardinal == QLatin1String("2.- Lugar de pago:"))
            return LlenaEtiquetas(texto, {{"[forma_pago]", QStringLiteral("Cheque")}, {"[comuna_colegio]", localidad}});
        if (cardinal == QLatin1String("4.- Declaración:"))
            return LlenaEtiquetas(texto, {{"[alumnos]", listaAlumnos}, {"[colegio]", colegio}});
        if (cardinal == QLatin1String("6.- Cambio de domicilio:") || cardinal == QLatin1String("9.- Domicilio y Jurisdicción:"))
            return LlenaEtiquetas(texto, {{"[colegio]", colegio}});
        return texto;
    };

    // The rows are filled before the transaction opens: it stays short, and a repeated attempt can
    // use them again.
    std::vector<data::FilaPagare> filas;
    platform::RecordSet plantilla =
        cn.query(QStringLiteral("SELECT cardinal, txt, txt_detalle, sostenedor, pie_detalle FROM fnza_pagare ORDER BY cardinal"));
    for (; !plantilla.eof(); plantilla.moveNext()) {
        const QString cardinal = plantilla[u"cardinal"].toString();
        filas.push_back({cardinal, LlenaEtiquetas(plantilla[u"txt"].toString(), cuerpo),
                         detalle(cardinal, plantilla[u"txt_detalle"].toString()), plantilla[u"sostenedor"].toString(),
                         LlenaEtiquetas(plantilla[u"pie_detalle"].toString(), pie)});
    }

    // The instalments are already in the result at this point, so the folio or the report, not
    // `cuotas`, tells whether a note was written.
    if (filas.empty()) {
        r.avisos.push_back(AvisoPagare(QStringLiteral("No está definido el formato del pagaré; no se generó.")));
        return r;
    }
    // The note and its two audit rows together; a folio taken meanwhile by another workstation (or
    // a deadlock between the two reads of the highest one) starts the transaction again.
    r.folio = common::reintentaCodigo(
        [&] {
            // Opened inside the lambda so that each attempt has its own transaction and takes its
            // folio anew. The last argument tells whether the caller has no transaction open, as
            // restarting this part alone would not restart the caller's.
            platform::Transaction tx(cn);
            const qint64 folio = data::InsertaPagare(g, y, filas, cn);
            data::BitacoraFinanzas(g, g, QStringLiteral("Generación de Pagaré"),
                                   QStringLiteral("El usuario genero Pagaré para el apoderado ") + nombre, 0, 0, cn);
            data::BitacoraFinanzas(g, g, QStringLiteral("Generación de pagare"),
                                   QStringLiteral("El usuario genero pagare para apoderado ") + nombre, 0, 0, cn);
            tx.commit();
            return folio;
        },
        cn.transactionDepth() == 0);
    // Comes after the commit because it needs the final folio, which is known only once an attempt
    // has succeeded.
    data::PreparaPagareTemp(r.folio, cn);

    PedidoInforme p;
    p.archivo = QStringLiteral("pagare_corporacion_vq.rpt");
    // The inner quotes make the date a text literal in the report's formula.
    p.formulas.insert(1, QStringLiteral("fecha = '") + hoy.toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char('\''));
    // Set last, so a report in the result means that the note is stored and staged.
    r.informe = p;
    return r;
}

}  // namespace kalmeo::finance
