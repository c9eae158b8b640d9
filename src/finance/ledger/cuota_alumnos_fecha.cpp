/*
 * Works out what each student of a guardian pays in a given month, for the monthly or the
 * enrolment fee, with each exemption kept apart. One query brings the whole year;
 * CalendarioCuotas::DeFilas splits its rows into enrolments and sibling data, and mes() picks
 * those that count in the month, ranks them with OrdenaHermanos and runs CalculaPasada twice, on
 * the normal and the alternative base. Amounts are exact fractions (Monto) up to the points where
 * a rule cuts or rounds them. Errors of loading and calculating pass through conOrigenCuotas,
 * which marks their origin.
 */
#include "finance/ledger/cuota_alumnos_fecha.h"

#include "finance/shared/error_finanzas.h"
#include "finance/shared/reglas_campus.h"
#include "finance/shared/validaciones.h"
#include "platform/marcas_sql.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>

namespace kalmeo::finance {

using common::Redondeo;
using platform::Connection;

// --- Monto ----------------------------------------------------------------------------------------

namespace {

// Signs are dropped first because % keeps the sign of the dividend. With one argument 0 the result
// is the other, so fraccion, which refuses d = 0, gets at least 1 and can divide by it.
__int128 mcd(__int128 a, __int128 b)
{
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    while (b != 0) {
        const __int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

}  // namespace

// Brings each value to one form: positive denominator, lowest terms. 6/-4 becomes -3/2 and 0/5
// becomes 0/1. texto() relies on this when it takes a denominator of 1 to mean a whole number.
Monto Monto::fraccion(__int128 n, __int128 d)
{
    if (d == 0)
        throw std::domain_error("division by zero");
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const __int128 g = mcd(n, d);
    Monto m;
    m.n_ = g > 1 ? n / g : n;
    m.d_ = g > 1 ? d / g : d;
    return m;
}

// Accepts an optional sign, digits and a point, with digits on at least one side of it. "-12.50"
// gives n = 1250 and d = 100, reduced to -25/2. Empty text, a sign alone, a comma or any other
// character gives nullopt, never 0.
std::optional<Monto> Monto::deTexto(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negativo = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.startsWith(u'-');
        t.remove(0, 1);
    }
    const qsizetype punto = t.indexOf(u'.');
    const QString entera = punto < 0 ? t : t.left(punto);
    const QString decimales = punto < 0 ? QString() : t.mid(punto + 1);
    // Eighteen digits on each side make at most 36 in n, which a signed 128-bit integer still
    // holds.
    if ((entera.isEmpty() && decimales.isEmpty()) || decimales.size() > 18 || entera.size() > 18)
        return std::nullopt;
    __int128 n = 0;
    __int128 d = 1;
    for (QChar c : entera + decimales) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    for (qsizetype i = 0; i < decimales.size(); ++i)
        d *= 10;
    return fraccion(negativo ? -n : n, d);
}

// The cross products are formed before fraccion reduces them, so the operands must be small enough
// for the products to fit in 128 bits. Reducing after each operation keeps the terms short.
// Dividing by a zero amount reaches fraccion with d = 0 and throws std::domain_error.
Monto Monto::operator+(const Monto& o) const { return fraccion(n_ * o.d_ + o.n_ * d_, d_ * o.d_); }
Monto Monto::operator-(const Monto& o) const { return fraccion(n_ * o.d_ - o.n_ * d_, d_ * o.d_); }
Monto Monto::operator*(const Monto& o) const { return fraccion(n_ * o.n_, d_ * o.d_); }
Monto Monto::operator/(const Monto& o) const { return fraccion(n_ * o.d_, d_ * o.n_); }

qint64 Monto::redondea(Redondeo regla) const { return common::Redondea(n_, d_, regla); }

common::UF Monto::decimal() const
{
    return common::UF::DesdeDiezmilesimas(common::Redondea(n_ * common::UF::kEscala, d_, Redondeo::MitadPar));
}

QString Monto::texto() const
{
    if (d_ == 1)
        return QString::number(static_cast<qint64>(n_));
    // Only a denominator made of twos and fives has a finite decimal form. 5/2 is written "2.5",
    // while 1/3 keeps a 3 after the divisions and is written "1/3".
    __int128 d = d_;
    while (d % 2 == 0)
        d /= 2;
    while (d % 5 == 0)
        d /= 5;
    if (d != 1)
        return QStringLiteral("%1/%2").arg(static_cast<qint64>(n_)).arg(static_cast<qint64>(d_));
    QString s = decimal().texto();  // a finite decimal: at most four places in this program's data
    // The test for a point stops the loop once the point itself has gone, so zeros of the whole
    // part are not cut: "10.00" would end as "10", not "1".
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s;
}

// --- Rules ----------------------------------------------------------------------------------------

namespace {

const QString kOrigen = QStringLiteral("Mod_Funciones_Fnzas.CuotaAlumnosFecha");

// The number is only a sort weight. A code not listed gets the highest, so in OrdenaHermanos its
// students come before those of the three listed codes.
int rangoNivel(const QString& codEns)
{
    if (codEns == QLatin1String("996"))
        return 1;
    if (codEns == QLatin1String("010"))
        return 2;
    if (codEns == QLatin1String("110"))
        return 3;
    return 4;
}

Monto porcentaje(const Monto& monto, const Monto& pct) { return monto * pct / Monto(100); }

}  // namespace

// The resulting position decides money: CalculaPasada gives the first student no sibling exemption
// and may set another percentage from the third on. A student of "110" in grade 8 comes before one
// of "110" in grade 5, and both after any student of an unlisted code. The sort is stable, so a
// student's tied rows keep the order of the query, which mes() needs to pair them.
void OrdenaHermanos(std::vector<AlumnoCuota>& alumnos)
{
    std::stable_sort(alumnos.begin(), alumnos.end(), [](const AlumnoCuota& a, const AlumnoCuota& b) {
        const int ra = rangoNivel(a.codEns), rb = rangoNivel(b.codEns);
        if (ra != rb)
            return ra > rb;
        if (a.numGra != b.numGra)
            return a.numGra > b.numGra;
        if (a.fecNac != b.fecNac)
            return a.fecNac < b.fecNac;  // the elder first (an unknown birth date sorts first)
        return a.ciAlu > b.ciAlu;
    });
}

// Reads only the digits at the start, after spaces: "4A" gives 4, while "A4" and "N" give 0.
// Stopping once the value reaches 100000 keeps it below a million, so a long run of digits cannot
// overflow.
int ValorConvenio(const QString& codConv)
{
    int valor = 0;
    qsizetype i = 0;
    while (i < codConv.size() && codConv.at(i).isSpace())
        ++i;
    for (; i < codConv.size() && codConv.at(i) >= u'0' && codConv.at(i) <= u'9' && valor < 100000; ++i)
        valor = valor * 10 + (codConv.at(i).unicode() - u'0');
    return valor;
}

// An enrolment before March counts the full ten months. Later, the month of enrolment counts only
// up to its 15th: 10 May gives 13 - 5 = 8, and 20 May gives 7. From 16 December the result is 0 or
// negative, which the caller must test before dividing by it.
int MesesDelAgno(const QDate& fecMat, int agno)
{
    if (fecMat.year() < agno || (fecMat.year() == agno && fecMat.month() <= 2))
        return 10;
    const int indice = (fecMat.year() - agno) * 12 + fecMat.month();
    return fecMat.day() <= 15 ? 13 - indice : 12 - indice;
}

// Months above 12 run into the next year: month 13 of 2006 is January 2007. Starting from January
// and adding months allows this, where building the date directly would give an invalid one.
QDate FechaMesPlan(int agno, int mes, int dia) { return QDate(agno, 1, dia).addMonths(mes - 1); }

// Expects the students already ranked, since the index is the rank. The exemptions build on each
// other: the agreement applies after the sibling amount, the payment type after both. For a
// monthly fee of 2007, base 100000, rank 2 with a sibling, 10 % sibling, 5 % agreement, cash and
// ten months: 10000, then 4500 of 90000, then 66 per thousand of 85500 = 5643, leaving 79857.
std::vector<FilaCuota> CalculaPasada(const std::vector<AlumnoCuota>& ordenados, const ContextoCuota& ctx,
                                     bool alternativa, const std::function<bool(const QString&)>& esHermano)
{
    const bool cero = ctx.familia == FamiliaCuota::CuotaCero;
    const bool tasaFija = aplica(ReglaCampus::TasaContadoFija, ctx.rdb);
    std::vector<FilaCuota> filas;
    filas.reserve(ordenados.size());
    for (std::size_t i = 0; i < ordenados.size(); ++i) {
        const AlumnoCuota& a = ordenados[i];
        const int rango = static_cast<int>(i) + 1;
        const Monto base = alternativa ? a.baseD : a.base;
        // A full or half scholarship shuts out the other three exemptions. When both flags are set
        // the full one wins and the net is 0.
        const bool becado = a.beca || a.mbeca;
        const QString codigo = a.codConv.toUpper();
        const int valor = ValorConvenio(codigo);
        const bool conCuatro = valor == 4;
        FilaCuota f;
        f.ciAlu = a.ciAlu;
        f.base = base;
        f.codConv = a.codConv;
        f.colegio = a.colegio;
        f.beca = a.beca ? base : (a.mbeca ? base / Monto(2) : Monto(0));

        // Siblings.
        bool sinHermano = rango == 1 || becado || aplica(ReglaCampus::SinHermanos, a.colegio);
        // An agreement valued 4 loses the sibling exemption for the enrolment fee and in the
        // alternative pass, where it earns a flat 20 % of the base instead. In the normal pass of
        // the monthly fee it gets no agreement amount but can still earn the sibling and
        // payment-type ones.
        if (cero || alternativa)
            sinHermano = sinHermano || conCuatro;
        if (!sinHermano) {
            Monto pct = a.hermanos;
            // From the third student on, the monthly fee uses 7 % in place of the stored
            // percentage. A campus with HermanosTodoRango keeps the stored one, but only in the
            // normal pass. The enrolment fee keeps it at every rank.
            if (!cero && rango >= 3 && (alternativa || !aplica(ReglaCampus::HermanosTodoRango, a.colegio)))
                pct = Monto(7);
            Monto monto = porcentaje(base, pct);
            // The same 864.5 becomes 865 in the monthly fee and 864 in the normal pass of the
            // enrolment fee, and stays 864.5 in its alternative pass.
            if (!cero)
                monto = (monto + Monto::fraccion(1, 2)).entero();  // half up to whole pesos
            else if (!alternativa)
                monto = monto.entero();
            // In 2005 the amount drops to whole hundreds, 8764 to 8700, and rank alone earns it.
            // In other years the student must also pass the sibling test of the month, or the
            // amount goes back to 0.
            if (ctx.agno == 2005)
                monto = monto - (monto - (monto / Monto(100)).entero() * Monto(100));
            else if (!esHermano(a.ciAlu))
                monto = Monto(0);
            f.hermano = monto;
        }

        // Agreement.
        if (codigo.trimmed() != QLatin1String("N") && !becado && !conCuatro) {
            f.convenio = porcentaje(base - f.hermano, a.convenio1);
            if (!alternativa)
                f.convenio = f.convenio.entero();
        } else if (conCuatro && !becado && (cero || alternativa)) {
            f.convenio = porcentaje(base, Monto(20));
            if (!alternativa)
                f.convenio = f.convenio.entero();
        }

        // Payment type: a share of the rest, cut each month and made up in December.
        bool sinTipoPago = becado || ctx.agno == 2005;
        if (cero || alternativa)
            sinTipoPago = sinTipoPago || conCuatro;
        const int meses = MesesDelAgno(a.fecMat, ctx.agno);
        if (!sinTipoPago && meses > 0) {
            Monto tasa;
            // The rate is per thousand and grows as fewer months remain. In the monthly fee only
            // cash earns one, kept exact: 60 + 60/8 = 67.5 for eight months. In the enrolment fee
            // cash starts from 120 and cheque from 50, rounded to a whole number: 50 + 50/9 =
            // 55.56 gives 56. Cash wins if both flags are set, and a TasaContadoFija campus drops
            // the added part.
            if (!cero) {
                if (a.contado)
                    tasa = tasaFija ? Monto(60) : Monto(60) + Monto::fraccion(60, meses);
            } else if (a.contado || a.cheque) {
                const qint64 t = a.contado ? 120 : 50;
                tasa = tasaFija ? Monto(t) : Monto((Monto(t) + Monto::fraccion(t, meses)).redondea(Redondeo::MitadPar));
            }
            const Monto bruto = (base - f.hermano - f.convenio) * tasa / Monto(1000);
            f.tipoPago = bruto.entero();
            // December returns the fractions cut in the student's months. With 5643.4 over ten
            // months, each month takes 5643 and December 5643 + 4 = 5647, so the year adds up to
            // 56434.
            if (ctx.mes == 12)
                f.tipoPago = f.tipoPago + Monto(((bruto - bruto.entero()) * Monto(meses)).redondea(Redondeo::MitadPar));
        }
        f.neto = base - f.beca - f.hermano - f.convenio - f.tipoPago;
        filas.push_back(f);
    }
    return filas;
}

// --- Loading --------------------------------------------------------------------------------------

namespace {

std::optional<Monto> montoLeido(const platform::Field& campo) { return Monto::deTexto(campo.toString()); }

// The amounts are checked here and not when the row is read, so an empty or unreadable one raises
// the type error only in a month that counts the enrolment.
Monto montoDe(const std::optional<Monto>& m)
{
    if (!m)
        throw ErrorFinanzas(kErrorTipos, QStringLiteral("No coinciden los tipos"));
    return *m;
}

// Keeps a null date apart from a zero one: null makes matriculadoEn fail, while a zero date takes
// part in the comparison.
std::optional<QDate> fechaLeida(const platform::Field& campo)
{
    return campo.isNull() ? std::nullopt : std::optional<QDate>(campo.toDate());
}

// Enrolled by `limiteMat` and not withdrawn by `limiteRetiro`, as the server compares the dates (a
// zero date reads as an invalid QDate, which sorts before every date as the server's does).
bool matriculadoEn(const std::optional<QDate>& fecMat, const std::optional<QDate>& fecRetiro, const QDate& limiteMat,
                   const QDate& limiteRetiro)
{
    // The date 1111-11-11 stands for "not withdrawn". It has to be tested on its own, because as a
    // plain date it lies before any limit and would count as an old withdrawal. A withdrawal on
    // the limit day itself already excludes the student.
    static const QDate sinRetiro(1111, 11, 11);
    return fecMat && *fecMat <= limiteMat && fecRetiro && (*fecRetiro == sinRetiro || *fecRetiro > limiteRetiro);
}

// Adds the common origin to a finance error and turns the division by zero of Monto into one.
// Wrapped functions call each other, so an error gains one origin line for each wrapper it leaves.
template <typename F>
auto conOrigenCuotas(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (ErrorFinanzas& e) {
        e.setOrigen(e.origen().isEmpty() ? kOrigen : e.origen() + QStringLiteral("\r\n") + kOrigen);
        throw;
    } catch (const std::domain_error&) {
        ErrorFinanzas e(kErrorDivisionCero, QStringLiteral("División por cero"), kOrigen);
        throw e;
    }
}

}  // namespace

namespace {

// Months 13 and 14 are valid: FechaMesPlan takes them as January and February of the next year.
void validaMesCuotas(int mes, int agno)
{
    if (mes < 1 || mes > 14 || agno < 1900)
        throw ErrorFinanzas(kErrorArgumento, QStringLiteral("Llamada a procedimiento o argumento no válido"));
}

QString rdbLeido(const std::optional<QString>& leido)
{
    if (!leido)
        throw ErrorFinanzas(kErrorArgumento, QStringLiteral("No se encontró el establecimiento."));
    return leido->trimmed();
}

QString leeRdb(Connection& cn)
{
    const platform::RecordSet est = cn.query(QStringLiteral("SELECT rdb FROM establecimientos LIMIT 1"));
    return rdbLeido(est.isEmpty() ? std::nullopt : std::optional<QString>(est.at(0, 0).toString()));
}

}  // namespace

QString RdbCuotas(Connection& cn)
{
    return conOrigenCuotas([&] { return leeRdb(cn); });
}

// For a caller that has already read the value: same trimming and same error when there was no
// row, without a query.
QString RdbCuotas(const std::optional<QString>& leido)
{
    return conOrigenCuotas([&] { return rdbLeido(leido); });
}

std::vector<FilaCuota> CalculaCuotas(FamiliaCuota familia, const QString& rutApo, int agno, int mes, Connection& cn)
{
    return conOrigenCuotas([&] {
        // Checked before the school is read, so a wrong month fails without touching the database.
        validaMesCuotas(mes, agno);
        return CalculaCuotas(familia, leeRdb(cn), rutApo, agno, mes, cn);
    });
}

std::vector<FilaCuota> CalculaCuotas(FamiliaCuota familia, const QString& rdb, const QString& rutApo, int agno, int mes,
                                     Connection& cn)
{
    return conOrigenCuotas([&] {
        validaMesCuotas(mes, agno);
        return CalendarioCuotas::Lee(rdb, rutApo, agno, cn).mes(familia, mes);
    });
}

// Both halves must keep the same twenty columns in the same positions, since DeFilas reads them by
// number. A larger columnas pads with NULL, to match a wider union; with several guardians the
// last column carries rut_apo, so columnas must then exceed 20. Partes(22, 3) leaves column 20
// NULL and puts the guardian in column 21. The values to bind are guardians, year, guardians,
// year.
QString CalendarioCuotas::Partes(int columnas, int apoderados)
{
    const QString cuales = apoderados == 1 ? QStringLiteral("= ?")
                                           : QStringLiteral("IN (%1)").arg(platform::marcasSql(apoderados));
    QString mas, masH;
    for (int i = 20; i < columnas; ++i) {
        const bool suyo = apoderados > 1 && i == columnas - 1;
        mas += suyo ? QStringLiteral(", x.rut_apo") : QStringLiteral(", NULL");
        masH += suyo ? QStringLiteral(", a.rut_apo") : QStringLiteral(", NULL");
    }
    // Every enrolment row of the year ('m'), in a fixed order: a month takes the ones it counts;
    // then the guardian's students as the sibling test reads them ('h'), whatever their course's
    // fees, in the columns of the same type. The guardian's links and the enrolments are each read
    // by the one index that reaches them: the server would otherwise weigh, at every read, each of
    // the many others that the year alone reaches.
    return QStringLiteral(
            "(SELECT 'm' AS parte, m.ci_alu, m.cod_ens, m.num_gra, m.fec_mat, p.fec_nacalu, m.ind_beca, m.ind_mbeca, "
            "m.ind_cont, m.ind_cheq, a.cod_conv, h.colegio, d.arancel_base, d.arancel_base_d, d.cuota_cero, "
            "d.cuota_cero_d, d.hermanos, d.convenio1, m.fec_retiro, d.colegio AS colegio_valores%1 "
            "FROM matriculas m USE INDEX (matriculas_clave) "
            "JOIN apo_x_alu x USE INDEX (apo_x_alu_apoderado) ON x.ci_alu = m.ci_alu AND x.agno = m.anno_mat "
            "JOIN postulantes p ON p.ci_alu = m.ci_alu "
            "JOIN apoderados a ON a.rut_apo = x.rut_apo "
            "JOIN hist_cod_colegio h ON h.cod_rbd = (SELECT rdb FROM establecimientos LIMIT 1) "
            "JOIN fnza_descuento d ON LEFT(d.colegio, 6) = LEFT(h.colegio, 6) "
            "  AND d.curso = CONCAT(m.cod_ens, m.num_gra) AND d.agno = m.anno_mat "
            "WHERE x.rut_apo %3 AND m.anno_mat = ?) "
            "UNION ALL (SELECT 'h', aa.ci_alu, p.ape_pat_alu, NULL, m.fec_mat, NULL, p.ape_mat_alu, p.ind_hermano, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, m.fec_retiro, NULL%2 "
            "FROM apoderados a JOIN apo_x_alu aa USE INDEX (apo_x_alu_apoderado) ON aa.rut_apo = a.rut_apo "
            "JOIN postulantes p ON p.ci_alu = aa.ci_alu "
            "JOIN matriculas m USE INDEX (matriculas_clave) ON m.ci_alu = aa.ci_alu AND m.anno_mat = aa.agno "
            "WHERE a.rut_apo %3 AND aa.agno = ?)")
        .arg(mas, masH, cuales);
}

QString CalendarioCuotas::Orden()
{
    // Descending order puts the 'm' rows before the 'h' rows. The remaining keys fix the order of
    // a student's several rows.
    return QStringLiteral(" ORDER BY parte DESC, ci_alu, fec_mat, colegio, colegio_valores");
}

CalendarioCuotas CalendarioCuotas::Lee(const QString& rdb, const QString& rutApo, int agno, Connection& cn)
{
    return conOrigenCuotas([&] {
        return DeFilas(rdb, agno, cn.query(Partes() + Orden(), {rutApo, agno, rutApo, agno}));
    });
}

// Runs no query, so one result set can serve several guardians: suya tells which rows belong to
// this one, and an empty suya takes them all. Rows with another part letter are skipped.
CalendarioCuotas CalendarioCuotas::DeFilas(const QString& rdb, int agno, const platform::RecordSet& rs,
                                           const std::function<bool(qsizetype)>& suya)
{
    return conOrigenCuotas([&] {
        CalendarioCuotas c;
        c.rdb_ = rdb;
        c.agno_ = agno;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const QString parte = rs.at(i, 0).toString();
            if ((parte != QLatin1String("m") && parte != QLatin1String("h")) || (suya && !suya(i)))
                continue;
            // In these rows the shared columns hold other data: column 2 the paternal surname,
            // column 6 the maternal one and column 7 the admission sibling mark.
            if (parte == QLatin1String("h")) {
                c.hermanos_.push_back({rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 6).toString(),
                                       rs.at(i, 7).toString() == QLatin1String("SI"), fechaLeida(rs.at(i, 4)),
                                       fechaLeida(rs.at(i, 18))});
                continue;
            }
            Matricula m;
            AlumnoCuota& a = m.alumno;
            a.ciAlu = rs.at(i, 1).toString();
            a.codEns = rs.at(i, 2).toString();
            a.numGra = rs.at(i, 3).toInt();
            a.fecMat = rs.at(i, 4).toDate();
            a.fecNac = rs.at(i, 5).toDate();
            a.beca = rs.at(i, 6).toString().trimmed() == QLatin1String("1");
            a.mbeca = rs.at(i, 7).toString().trimmed() == QLatin1String("1");
            a.contado = rs.at(i, 8).toString().trimmed() == QLatin1String("1");
            a.cheque = rs.at(i, 9).toString().trimmed() == QLatin1String("1");
            m.codConvNulo = rs.at(i, 10).isNull();
            a.codConv = rs.at(i, 10).toString();
            a.colegio = rs.at(i, 11).toString();
            // Index 0 holds the monthly fee and index 1 the enrolment fee, the same numbering
            // alumnosDelMes uses to choose.
            m.base[0] = montoLeido(rs.at(i, 12));
            m.baseD[0] = montoLeido(rs.at(i, 13));
            m.base[1] = montoLeido(rs.at(i, 14));
            m.baseD[1] = montoLeido(rs.at(i, 15));
            m.hermanos = montoLeido(rs.at(i, 16));
            m.convenio1 = montoLeido(rs.at(i, 17));
            m.fecMat = fechaLeida(rs.at(i, 4));
            m.fecRetiro = fechaLeida(rs.at(i, 18));
            c.matriculas_.push_back(std::move(m));
        }
        return c;
    });
}

std::vector<AlumnoCuota> CalendarioCuotas::alumnosDelMes(FamiliaCuota familia, const QDate& limiteMat,
                                                         const QDate& limiteRetiro) const
{
    const int k = familia == FamiliaCuota::CuotaCero ? 1 : 0;
    std::vector<AlumnoCuota> alumnos;
    for (const Matricula& m : matriculas_) {
        if (!matriculadoEn(m.fecMat, m.fecRetiro, limiteMat, limiteRetiro))
            continue;
        AlumnoCuota a = m.alumno;
        // A null agreement code stops the whole month, but only if the enrolment counts in it;
        // elsewhere in the year it does no harm.
        if (m.codConvNulo)
            throw ErrorFinanzas(kErrorNulo, QStringLiteral("Uso no válido de Null"));
        a.base = montoDe(m.base[k]);
        a.baseD = montoDe(m.baseD[k]);
        a.hermanos = montoDe(m.hermanos);
        a.convenio1 = montoDe(m.convenio1);
        alumnos.push_back(std::move(a));
    }
    return alumnos;
}

// Enrolled under the guardian on or before the month's 15th and not withdrawn by its 1st, with
// another such student who shares the paternal or the maternal surname (or, failing that, the
// student's own admission sibling mark).
bool CalendarioCuotas::esHermano(const QString& ciAlu, int mes) const
{
    const QDate dia15 = FechaMesPlan(agno_, mes, 15);
    const QDate dia1 = FechaMesPlan(agno_, mes, 1);
    std::vector<const Hermano*> delMes;
    for (const Hermano& h : hermanos_) {
        if (matriculadoEn(h.fecMat, h.fecRetiro, dia15, dia1))
            delMes.push_back(&h);
    }
    const auto propio = std::find_if(delMes.begin(), delMes.end(), [&](const Hermano* h) { return h->ciAlu == ciAlu; });
    if (propio == delMes.end())
        return false;
    // Blank surnames never match, so two students without a maternal surname are not taken for
    // siblings because of it.
    const auto mismoApellido = [](const QString& a, const QString& b) { return !a.trimmed().isEmpty() && a == b; };
    bool otros = false;
    for (const Hermano* h : delMes) {
        // A second enrolment row of the same student is not another student.
        if (h->ciAlu == ciAlu)
            continue;
        otros = true;
        if (mismoApellido((*propio)->paterno, h->paterno) || mismoApellido((*propio)->materno, h->materno))
            return true;
    }
    return otros && (*propio)->marcaHermano;
}

std::vector<FilaCuota> CalendarioCuotas::mes(FamiliaCuota familia, int mes) const
{
    return conOrigenCuotas([&] {
        validaMesCuotas(mes, agno_);
        ContextoCuota ctx;
        ctx.familia = familia;
        ctx.rdb = rdb_;
        ctx.agno = agno_;
        ctx.mes = mes;
        // Such a campus admits to the normal list students enrolled up to the 15th of the next
        // month, while the alternative list and the sibling test keep to the month itself. A
        // student can therefore have a normal row without an alternative one, and the ranks of the
        // two lists can differ.
        const int mesCorte = aplica(ReglaCampus::CorteMesSiguiente, ctx.rdb) ? mes + 1 : mes;
        // Up to 2006 a withdrawal by the 15th takes the student out of the month; from 2007 only
        // one by the 1st does. Someone withdrawn on 10 May is left out of May 2006 but would still
        // be charged for May 2007.
        const QDate retiro = FechaMesPlan(agno_, mes, agno_ <= 2006 ? 15 : 1);
        std::vector<AlumnoCuota> lista = alumnosDelMes(familia, FechaMesPlan(agno_, mesCorte, 15), retiro);
        std::vector<AlumnoCuota> listaD =
            mesCorte == mes ? lista : alumnosDelMes(familia, FechaMesPlan(agno_, mes, 15), retiro);
        OrdenaHermanos(lista);
        OrdenaHermanos(listaD);
        const auto hermano = [&](const QString& ci) { return esHermano(ci, mes); };
        std::vector<FilaCuota> filas = CalculaPasada(lista, ctx, false, hermano);
        const std::vector<FilaCuota> filasD = CalculaPasada(listaD, ctx, true, hermano);
        // Column 11 by student: the k-th row of a student takes his k-th alternative row.
        std::map<QString, std::vector<Monto>> netosD;
        for (const FilaCuota& d : filasD)
            netosD[d.ciAlu].push_back(d.neto);
        std::map<QString, std::size_t> usados;
        for (FilaCuota& f : filas) {
            // A student with fewer alternative rows than normal ones keeps the initial netoD in
            // the rows left over.
            const auto it = netosD.find(f.ciAlu);
            std::size_t& k = usados[f.ciAlu];
            if (it != netosD.end() && k < it->second.size())
                f.netoD = it->second[k++];
        }
        return filas;
    });
}

std::vector<FilaCuota> CuotaAlumnosFecha(const QString& rutApo, int agno, int mes, Connection& cn)
{
    return CalculaCuotas(FamiliaCuota::Mensualidad, rutApo, agno, mes, cn);
}

std::vector<FilaCuota> CuotaCeroAlumnosFecha(const QString& rutApo, int agno, int mes, Connection& cn)
{
    return CalculaCuotas(FamiliaCuota::CuotaCero, rutApo, agno, mes, cn);
}

namespace {

// Calculates the guardian's whole family and then picks the student, because his exemptions depend
// on his rank among the others. With several guardians in the year the lowest rut_apo is used, and
// with several rows in the month the last one is returned. The result is nullopt when the student
// does not count in that month; having no guardian is an error.
std::optional<FilaCuota> filaAlumno(FamiliaCuota familia, const QString& ciAlu, int agno, int mes, Connection& cn)
{
    return conOrigenCuotas([&]() -> std::optional<FilaCuota> {
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT rut_apo FROM apo_x_alu WHERE ci_alu = ? AND agno = ? ORDER BY rut_apo LIMIT 1"),
            {ciAlu, agno});
        if (rs.isEmpty())
            throw ErrorFinanzas(numeroError(750),
                                QStringLiteral("No se ha podido encontrar un apoderado para este alumno."));
        std::optional<FilaCuota> fila;
        for (const FilaCuota& f : CalculaCuotas(familia, rs.at(0, 0).toString(), agno, mes, cn)) {
            if (f.ciAlu == ciAlu)
                fila = f;
        }
        return fila;
    });
}

}  // namespace

std::optional<FilaCuota> CuotaAlumnosFecha_Alu(const QString& ciAlu, int agno, int mes, Connection& cn)
{
    return filaAlumno(FamiliaCuota::Mensualidad, ciAlu, agno, mes, cn);
}

std::optional<FilaCuota> CuotaCeroAlumnosFecha_Alu(const QString& ciAlu, int agno, int mes, Connection& cn)
{
    return filaAlumno(FamiliaCuota::CuotaCero, ciAlu, agno, mes, cn);
}

}  // namespace kalmeo::finance
