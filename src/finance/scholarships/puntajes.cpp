#include "finance/scholarships/puntajes.h"

#include "platform/values.h"

#include <array>
#include <cmath>
#include <optional>

namespace kalmeo::finance {

ErrorPuntaje::ErrorPuntaje(QString item, QString motivo)
    : std::runtime_error((item + QStringLiteral(": ") + motivo).toStdString()), item_(std::move(item)),
      motivo_(std::move(motivo))
{
}

QString ErrorPuntaje::mensaje() const
{
    return item_ + QStringLiteral(": ") + motivo_;
}

namespace {

struct DefTabla {
    const char* tabla;
    const char* clave;
    bool respuestas;  // an answer table (text key); otherwise a breakpoint table
};
constexpr int kTablas = 11;
// In the order of TablaPuntaje.
constexpr std::array<DefTabla, kTablas> kDefTablas{{
    {"becas_jefehogar", "jefehogar", true},
    {"becas_vivienda", "vivienda", true},
    {"becas_situacionlaboral", "situacion", true},
    {"becas_EnfermedadCatastrofica", "enfermedad", true},
    {"becas_promedio", "promedio", false},
    {"becas_ingreso_pc", "ingreso_pc", false},
    {"becas_estudio_hermanos", "gasto", false},
    {"becas_ad_monto", "monto", false},
    {"becas_ad_porcentaje", "Porcentaje", false},
    {"becas_ec_monto", "monto", false},
    {"becas_ec_porcentaje", "Porcentaje", false},
}};

const DefTabla& def(TablaPuntaje t)
{
    return kDefTablas[static_cast<size_t>(t)];
}

QString nombreTabla(TablaPuntaje t)
{
    return QString::fromLatin1(def(t).tabla);
}

// A value as a record set gives it: numbers as numbers, text as text, NULL as a null QVariant.
QVariant valorDe(const platform::RecordSet& rs, qsizetype fila, int columna)
{
    const platform::Field f = rs.at(fila, columna);
    if (f.isNull())
        return {};
    switch (rs.columnKind(columna)) {
    case platform::ColumnKind::Integer:
    case platform::ColumnKind::Decimal:
    case platform::ColumnKind::Float:
        return f.toDouble();
    default:
        return f.toString();
    }
}

// Who is being scored from which table, for the failures' wording.
struct Contexto {
    const char* item;
    TablaPuntaje tabla;
    int agno;

    [[noreturn]] void falla(const QString& motivo) const
    {
        throw ErrorPuntaje(QString::fromUtf8(item), motivo);
    }
};

// The number as its text with the decimal comma reads back: its whole part, once written with 15
// significant digits (so a hair under a whole number counts as that number).
double parteEntera(double v)
{
    const double t = std::trunc(v);
    // Written out only when that writing could carry it to the next whole number.
    if (t == v || (std::abs(v) < 1e12 && std::abs(v - t) < 1 - 1e-3))
        return t;
    return platform::val(platform::numberToInvariantText(v).replace(QLatin1Char('.'), QLatin1Char(',')));
}

// A table value as the tables have always been read: a number is written with the decimal comma
// and read back by its leading number, so it loses its fraction; a text is read by its leading
// number with "." as decimal point. NULL cannot be read.
double numeroDe(const QVariant& v, const Contexto& c)
{
    if (v.isNull())
        c.falla(QStringLiteral("la tabla %1 del año %2 tiene un valor vacío").arg(nombreTabla(c.tabla)).arg(c.agno));
    if (v.typeId() == QMetaType::QString)
        return platform::val(v.toString());
    return parteEntera(v.toDouble());
}

int redondea(double x, const Contexto& c)
{
    try {
        return platform::roundToInt32(x);
    } catch (const platform::OverflowError&) {
        c.falla(QStringLiteral("el valor %1 no cabe en un puntaje").arg(platform::numberToText(x)));
    }
}

[[noreturn]] void divisionPorCero(const Contexto& c, const QString& porque)
{
    c.falla(porque + QStringLiteral(" (división por cero)"));
}

int respuesta(const QString& texto, const FuentePuntajes& f, const char* item, TablaPuntaje tabla)
{
    const Contexto c{item, tabla, f.agno()};
    const std::vector<FilaTablaPuntaje> filas = f.respuestas(tabla, texto);
    return filas.empty() ? 0 : redondea(numeroDe(filas.front().puntaje, c), c);
}

// The straight line through the last breakpoint at or below x and the first above it (a missing
// lower one counts as (0, 0)). `hayArriba` false: no breakpoint lies above x and `valor` is the
// last one's points; otherwise `valor` is the line's value at x, not rounded.
struct Tramo {
    bool hayArriba = false;
    double valor = 0;
};

Tramo interpola(const std::vector<FilaTablaPuntaje>& filas, double x, bool puntosRedondeados, const Contexto& c)
{
    double xlo = 0, ylo = 0, xhi = 0, yhi = 0;
    auto punto = [&](const FilaTablaPuntaje& fila, double clave, double& px, double& py) {
        px = puntosRedondeados ? redondea(clave, c) : clave;
        const double y = numeroDe(fila.puntaje, c);
        py = puntosRedondeados ? redondea(y, c) : y;
    };
    for (const FilaTablaPuntaje& fila : filas) {
        const double clave = numeroDe(fila.clave, c);
        if (clave <= x) {
            punto(fila, clave, xlo, ylo);
        } else {
            punto(fila, clave, xhi, yhi);
            break;
        }
    }
    if (xhi == 0 && yhi == 0)
        return {false, ylo};
    if (xhi == xlo)
        divisionPorCero(c, QStringLiteral("dos tramos de la tabla %1 del año %2 tienen el mismo valor")
                                .arg(nombreTabla(c.tabla))
                                .arg(c.agno));
    return {true, ylo + (x - xlo) * (yhi - ylo) / (xhi - xlo)};
}

// Housing cost and illness expense: 0.7 × the share of income's points + 0.3 × the amount's.
int montoYPorcentaje(qint64 ingreso, qint64 monto, const FuentePuntajes& f, const char* item, TablaPuntaje tMonto,
                     TablaPuntaje tPorcentaje)
{
    auto parte = [&](TablaPuntaje tabla, double x) {
        const Contexto c{item, tabla, f.agno()};
        const std::vector<FilaTablaPuntaje> filas = f.tramos(tabla);
        if (filas.empty())
            return 0.0;
        const Tramo t = interpola(filas, x, false, c);
        return t.hayArriba ? double(redondea(t.valor, c)) : t.valor;
    };
    double porMonto = 0, porPorcentaje = 0;
    if (monto >= 1) {
        porMonto = parte(tMonto, double(monto));
        if (ingreso == 0)
            divisionPorCero({item, tPorcentaje, f.agno()}, QStringLiteral("el ingreso es 0 y el monto no"));
        porPorcentaje = parte(tPorcentaje, double(monto) / double(ingreso) * 100);
    }
    return redondea(0.7 * porPorcentaje + 0.3 * porMonto, {item, tPorcentaje, f.agno()});
}

const char* const kItemEstudio = "Gasto Estudios";
const char* const kItemIngresos = "Ingresos";

}  // namespace

int PuntajeJefeHogar(const QString& r, const FuentePuntajes& f)
{
    return respuesta(r, f, "Jefe de Hogar", TablaPuntaje::JefeHogar);
}

int PuntajeVivienda(const QString& r, const FuentePuntajes& f)
{
    return respuesta(r, f, "Vivienda", TablaPuntaje::Vivienda);
}

int PuntajeSituacionLaboral(const QString& r, const FuentePuntajes& f)
{
    return respuesta(r, f, "Situación Laboral", TablaPuntaje::SituacionLaboral);
}

int PuntajeEnfermedadCatastrofica(const QString& r, const FuentePuntajes& f)
{
    return respuesta(r, f, "Enfermedad Catastrófica", TablaPuntaje::EnfermedadCatastrofica);
}

int PuntajePromedio(double promedio, const FuentePuntajes& f)
{
    const Contexto c{"Promedio", TablaPuntaje::Promedio, f.agno()};
    const std::vector<FilaTablaPuntaje> filas = f.tramos(c.tabla);
    if (filas.empty() || promedio < 1)
        return 0;
    return redondea(interpola(filas, promedio, false, c).valor, c);
}

int PuntajeIngresoPerCapita(qint64 ingreso, int integrantes, const FuentePuntajes& f)
{
    const Contexto c{kItemIngresos, TablaPuntaje::IngresoPerCapita, f.agno()};
    const double x = double(ingreso) / double(integrantes < 1 ? 1 : integrantes);
    const std::vector<FilaTablaPuntaje> filas = f.tramos(c.tabla);
    if (filas.empty() || x < 0)
        return 0;
    const Tramo t = interpola(filas, x, true, c);
    return t.hayArriba ? redondea(t.valor, c) : int(t.valor);
}

int PuntajeEstudioHermanos(qint64 ingreso, int integrantes, qint64 gasto, const FuentePuntajes& f)
{
    const Contexto c{kItemEstudio, TablaPuntaje::EstudioHermanos, f.agno()};
    if (integrantes == 0)
        divisionPorCero(c, QStringLiteral("la familia tiene 0 integrantes"));
    const qint64 porIntegrante = ingreso / integrantes;  // whole pesos, towards zero
    int puntos = 0;
    const std::vector<FilaTablaPuntaje> filas = f.tramos(c.tabla);
    if (!filas.empty() && porIntegrante >= 1) {
        const Tramo t = interpola(filas, double(gasto), true, c);
        puntos = t.hayArriba ? redondea(t.valor, c) : int(t.valor);
    }
    const double tresCuartos = 0.75 * double(ingreso);
    const double g = double(gasto);
    // A heavy expense raises the points; one beyond three quarters of the income caps them.
    if (tresCuartos > g && g > 2.0 * double(porIntegrante)) {
        if (porIntegrante == 0)
            divisionPorCero(c, QStringLiteral("el ingreso por integrante es 0"));
        puntos = redondea(g / (2.0 * double(porIntegrante)) * puntos, c);
    }
    if (tresCuartos < g) {
        if (gasto == 0)
            divisionPorCero(c, QStringLiteral("el gasto es 0"));
        puntos = redondea(tresCuartos / g * puntos, c);
    }
    return puntos;
}

int Puntaje_AD(qint64 ingreso, qint64 monto, const FuentePuntajes& f)
{
    return montoYPorcentaje(ingreso, monto, f, "Monto Vivienda", TablaPuntaje::AdMonto, TablaPuntaje::AdPorcentaje);
}

int Puntaje_EC(qint64 ingreso, qint64 monto, const FuentePuntajes& f)
{
    return montoYPorcentaje(ingreso, monto, f, "Gasto Enfermedad", TablaPuntaje::EcMonto, TablaPuntaje::EcPorcentaje);
}

int PromedioEnDecimas(const QString& texto)
{
    // Shown or stored with a comma or a point as decimal separator; whole tenths either way.
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return int(platform::roundHalfEven(platform::val(t) * 10));
}

void PonderaPuntajes(PuntajesFicha& p)
{
    // The housing and illness parts count with their whole part, as read back from the text the
    // score boxes show (15 significant digits, decimal comma).
    const double h = parteEntera(p.vivienda);
    const double e = parteEntera(p.enfermedad);
    p.total = 0.05 * p.jefeHogar + 0.15 * p.situacion + 0.45 * p.ingresoPerCapita + 0.15 * h + 0.15 * e +
              0.05 * p.estudioHermanos;
    p.suma = double(p.jefeHogar) + p.situacion + p.ingresoPerCapita + h + e + p.estudioHermanos;
}

namespace {

PuntajesFicha puntua(const RespuestasFicha& r, const FuentePuntajes& f, double enfermedades)
{
    PuntajesFicha p;
    p.jefeHogar = PuntajeJefeHogar(r.jefeHogar, f);
    p.promedio = PuntajePromedio(PromedioEnDecimas(r.promedioGeneral), f);
    p.situacion = PuntajeSituacionLaboral(r.situacion, f);
    p.vivienda = 0.7 * PuntajeVivienda(r.vivienda, f) + 0.3 * Puntaje_AD(r.ingreso, r.montoVivienda, f);
    p.enfermedad = 0.5 * enfermedades + 0.5 * Puntaje_EC(r.ingreso, r.gastoEnfermedad, f);
    p.estudioHermanos = PuntajeEstudioHermanos(r.ingreso, r.integrantes, r.gastoEstudio, f);
    p.ingresoPerCapita = PuntajeIngresoPerCapita(r.ingreso, r.integrantes, f);
    PonderaPuntajes(p);
    return p;
}

// The illness answers of the ticked members, under the words given for father, mother, siblings
// and the fourth box.
std::vector<int> enfermedades(const RespuestasFicha& r, const FuentePuntajes& f, const std::array<const char*, 4>& palabras)
{
    const std::array<bool, 4> marcas{r.enfPadre, r.enfMadre, r.enfHermanos, r.enfAlumno};
    std::vector<int> puntos;
    for (size_t i = 0; i < marcas.size(); ++i)
        if (marcas[i])
            puntos.push_back(PuntajeEnfermedadCatastrofica(QString::fromLatin1(palabras[i]), f));
    return puntos;
}

}  // namespace

PuntajesFicha PuntuaFicha(const RespuestasFicha& r, const FuentePuntajes& f)
{
    const std::vector<int> e = enfermedades(r, f, {"Padre", "Madre", "Hermanos", "Alumno"});
    double media = 0;
    for (int x : e)
        media += x;
    if (!e.empty())
        media /= double(e.size());
    return puntua(r, f, media);
}

PuntajesFicha RecalculaFicha(const RespuestasFicha& r, const FuentePuntajes& f)
{
    double suma = 0;
    for (int x : enfermedades(r, f, {"padre", "madre", "hermanos", "otros"}))
        suma += x;
    return puntua(r, f, suma);
}

// --- Sources -----------------------------------------------------------------------------------

namespace {

QString claveTexto(const QString& clave)
{
    return clave.toLower();
}

class PuntajesCampus final : public FuentePuntajes {
public:
    PuntajesCampus(int agno, platform::Connection& cn) : agno_(agno), cn_(cn) {}

    std::vector<FilaTablaPuntaje> respuestas(TablaPuntaje tabla, const QString& respuesta) const override
    {
        // Letter case aside, the answer must be the key as it stands.
        const DefTabla& d = def(tabla);
        return filas(QStringLiteral("SELECT %2, puntaje FROM %1 WHERE agno = ? AND CONVERT(LOWER(%2) USING utf8mb4) "
                                    "COLLATE utf8mb4_nopad_bin = CONVERT(LOWER(?) USING utf8mb4)")
                         .arg(QLatin1String(d.tabla), QLatin1String(d.clave)),
                     {agno_, respuesta});
    }
    std::vector<FilaTablaPuntaje> tramos(TablaPuntaje tabla) const override
    {
        const DefTabla& d = def(tabla);
        return filas(QStringLiteral("SELECT %2, puntaje FROM %1 WHERE agno = ? ORDER BY %2")
                         .arg(QLatin1String(d.tabla), QLatin1String(d.clave)),
                     {agno_});
    }
    int agno() const override { return agno_; }

private:
    std::vector<FilaTablaPuntaje> filas(const QString& sql, const platform::Params& valores) const
    {
        const platform::RecordSet rs = cn_.query(sql, valores);
        std::vector<FilaTablaPuntaje> out;
        out.reserve(size_t(rs.recordCount()));
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            out.push_back({valorDe(rs, i, 0), valorDe(rs, i, 1)});
        return out;
    }

    int agno_;
    platform::Connection& cn_;
};

class PuntajesDelAgno final : public FuentePuntajes {
public:
    PuntajesDelAgno(int agno, platform::Connection& cn) : agno_(agno)
    {
        // One statement for the eleven tables: each table's key and points in columns of their
        // own, so that each keeps its column's type (a number loses its fraction, a text does not).
        QStringList partes;
        QStringList orden{QStringLiteral("t")};
        for (int t = 0; t < kTablas; ++t) {
            QStringList columnas{QString::number(t) + QStringLiteral(" AS t")};
            for (int u = 0; u < kTablas; ++u) {
                const bool esta = u == t;
                columnas << (esta ? QString::fromLatin1(kDefTablas[size_t(t)].clave) : QStringLiteral("NULL")) +
                                QStringLiteral(" AS k%1").arg(u)
                         << (esta ? QStringLiteral("puntaje") : QStringLiteral("NULL")) + QStringLiteral(" AS p%1").arg(u);
            }
            partes << QStringLiteral("SELECT %1 FROM %2 WHERE agno = ?")
                          .arg(columnas.join(QStringLiteral(", ")), QLatin1String(kDefTablas[size_t(t)].tabla));
            if (!kDefTablas[size_t(t)].respuestas)
                orden << QStringLiteral("k%1").arg(t);
        }
        const platform::Params valores(kTablas, agno);
        const platform::RecordSet rs =
            cn.query(partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", ")),
                     valores);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const int t = rs.at(i, 0).toInt();
            filas_[size_t(t)].push_back({valorDe(rs, i, 1 + 2 * t), valorDe(rs, i, 2 + 2 * t)});
            const QVariant& clave = filas_[size_t(t)].back().clave;
            claves_[size_t(t)].push_back(clave.isNull() ? std::nullopt : std::optional(claveTexto(clave.toString())));
        }
    }

    std::vector<FilaTablaPuntaje> respuestas(TablaPuntaje tabla, const QString& respuesta) const override
    {
        const QString buscada = claveTexto(respuesta);
        const std::vector<FilaTablaPuntaje>& filas = filas_[size_t(tabla)];
        const std::vector<std::optional<QString>>& claves = claves_[size_t(tabla)];
        std::vector<FilaTablaPuntaje> out;
        for (size_t i = 0; i < filas.size(); ++i)
            if (claves[i] == buscada)
                out.push_back(filas[i]);
        return out;
    }
    std::vector<FilaTablaPuntaje> tramos(TablaPuntaje tabla) const override { return filas_[size_t(tabla)]; }
    int agno() const override { return agno_; }

private:
    int agno_;
    std::array<std::vector<FilaTablaPuntaje>, kTablas> filas_;
    std::array<std::vector<std::optional<QString>>, kTablas> claves_;  // answers' keys as compared
};

}  // namespace

std::unique_ptr<FuentePuntajes> FuentePuntajesCampus(int agno, platform::Connection& cn)
{
    return std::make_unique<PuntajesCampus>(agno, cn);
}

std::unique_ptr<FuentePuntajes> TablasPuntajeDelAgno(int agno, platform::Connection& cn)
{
    return std::make_unique<PuntajesDelAgno>(agno, cn);
}

}  // namespace kalmeo::finance
