/*
 * Lays out the grade grid as one flat list of columns and answers where a given period, evaluation
 * type or average sits in it. The constructor walks periods and types once, recording the first
 * column of each; the position lookups are then plain arithmetic on those records. They hold
 * because each period repeats the same sequence of blocks with the same widths. LeeDiseno reads
 * both tables and hands the rows to that constructor.
 */
#include "academic/grades/diseno_notas.h"

#include "academic/grades/politica_notas.h"
#include "common/lookups.h"

#include <algorithm>

namespace kalmeo::academic {

namespace {

// Windows colour values keep blue in the high byte and red in the low one, which is why 0xFFFF00
// is cyan here. Types from the third on share the last colour.
quint32 fondoDeEvaluacion(int e)
{
    // silver, cyan, then pink
    return e == 0 ? 0xC0C0C0 : e == 1 ? 0xFFFF00 : 0xFFC0FF;
}

// The -1 defaults mark a column outside any period or type. XP, NE and XF keep both; a period
// average has a period but no type.
ColumnaNotas calculada(TipoColumna tipo, const QString& encabezado, int periodo = -1, int evaluacion = -1)
{
    ColumnaNotas c;
    c.tipo = tipo;
    c.periodo = periodo;
    c.evaluacion = evaluacion;
    c.encabezado = encabezado;
    c.ancho = 450;
    c.fondo = kColorMenu;
    return c;
}

}  // namespace

DisenoNotas::DisenoNotas(std::vector<PeriodoNotas> periodos, std::vector<EvaluacionNotas> evaluaciones)
    : periodos_(std::move(periodos)), evaluaciones_(std::move(evaluaciones))
{
    for (EvaluacionNotas& e : evaluaciones_) {
        // A negative count is taken as zero before it enters the total, since the total sizes the
        // column list and the fill below must match it exactly.
        e.notas = std::max(e.notas, 0);
        totalNotasEva_ += e.notas;
    }
    const int P = numPeriodos(), E = numEvaluaciones();
    // Each period takes its slots, two columns per type, its average and a spacer. The 4 covers
    // ALUMNOS, the first spacer and the three final columns, less the last period's spacer. Two
    // periods with one type of twelve: 2 * (12 + 2 + 2) + 4 = 36.
    columnas_.resize(static_cast<size_t>(P * (totalNotasEva_ + 2 * E + 2) + 4));

    ColumnaNotas alumno;
    alumno.tipo = TipoColumna::Alumno;
    alumno.encabezado = QStringLiteral("ALUMNOS");
    alumno.ancho = 4000;
    alumno.fondo = kColorBlanco;
    columnas_[0] = alumno;

    // Column 1 is never assigned here, so with periods present it stays the default spacer that
    // resize created.
    int col = 2;
    for (int p = 0; p < P; ++p) {
        periodos_[static_cast<size_t>(p)].primeraColumna = col;
        for (int e = 0; e < E; ++e) {
            // Only the first period records where a type starts; primeraRanura shifts that column
            // for the later periods.
            EvaluacionNotas& ev = evaluaciones_[static_cast<size_t>(e)];
            if (p == 0)
                ev.primeraColumna = col;
            const QString encabezado =
                ev.desEva.left(3) + QLatin1Char(' ') + QString::number(ev.porcentaje) + QStringLiteral(" %");
            for (int k = 0; k < ev.notas; ++k) {
                ColumnaNotas r;
                r.tipo = TipoColumna::Ranura;
                r.periodo = p;
                r.evaluacion = e;
                r.encabezado = encabezado;
                r.ancho = 450;
                r.fondo = fondoDeEvaluacion(e);
                columnas_[static_cast<size_t>(col++)] = r;
            }
            // X and P are added even for a type without slots, as the size computed above counts
            // two columns for every type.
            columnas_[static_cast<size_t>(col++)] = calculada(TipoColumna::X, QStringLiteral("X"), p, e);
            columnas_[static_cast<size_t>(col++)] = calculada(TipoColumna::P, QStringLiteral("P"), p, e);
        }
        columnas_[static_cast<size_t>(col)] =
            calculada(TipoColumna::PromedioPeriodo, QStringLiteral("X P") + QString::number(p + 1), p);
        col += 2;  // the spacer after it keeps the default column
    }
    // The last period's spacer gives way to the three final columns.
    col -= 2;
    // After two periods of one twelve-grade type col is 32, the last period average, so XP lands
    // on 33. Without periods col is 0 and XP takes column 1.
    columnas_[static_cast<size_t>(col + 1)] = calculada(TipoColumna::XP, QStringLiteral("XP"));
    columnas_[static_cast<size_t>(col + 2)] = calculada(TipoColumna::NE, QStringLiteral("NE"));
    columnas_[static_cast<size_t>(col + 3)] = calculada(TipoColumna::XF, QStringLiteral("XF"));
}

// A period average also carries a period, but its type is -1, so the decision rests on the column
// kind. An index outside the grid gives nothing instead of the exception columna() would throw.
std::optional<PeEvPar> DisenoNotas::PeEv(int c) const
{
    if (c < 0 || c >= columnas())
        return std::nullopt;
    const ColumnaNotas& col = columna(c);
    if (col.tipo == TipoColumna::Ranura || col.tipo == TipoColumna::X || col.tipo == TipoColumna::P)
        return PeEvPar{col.periodo, col.evaluacion};
    return std::nullopt;
}

int DisenoNotas::primeraRanura(int p, int e) const
{
    // The 2 is the first period's starting column, which the type's column already includes. With
    // types of twelve and three slots the second period starts at 23 and the second type at 16, so
    // its slots there begin at 23 - 2 + 16 = 37.
    return periodos_.at(static_cast<size_t>(p)).primeraColumna - 2 +
           evaluaciones_.at(static_cast<size_t>(e)).primeraColumna;
}

int DisenoNotas::columnaPeriodo(int p) const
{
    // Skips all slots and the X and P of each type: 18 + 12 + 2 = 32 for the second period with
    // one twelve-grade type.
    return periodos_.at(static_cast<size_t>(p)).primeraColumna + totalNotasEva_ + 2 * numEvaluaciones();
}

QString DisenoNotas::PeriodosAbiertos() const
{
    QString abiertos;
    for (const PeriodoNotas& p : periodos_)
        abiertos += p.cerrado ? QLatin1Char('0') : QLatin1Char('1');
    return abiertos;
}

DisenoNotas LeeDiseno(platform::Connection& cn)
{
    std::vector<PeriodoNotas> periodos;
    // The grid addresses periods and types by their position in these lists, not by num_per or
    // cod_eva, so the ORDER BY of both queries decides which block a column belongs to.
    const platform::RecordSet rp = cn.query(QStringLiteral(
        "SELECT num_per, des_per, fec_ini_per, fec_ter_per, per_cerrado FROM periodos ORDER BY num_per"));
    for (qsizetype i = 0; i < rp.recordCount(); ++i) {
        PeriodoNotas p;
        p.numPer = rp.at(i, 0).toInt();
        p.desPer = common::textoCampo(rp.at(i, 1));
        p.inicio = rp.at(i, 2).toDate();
        p.termino = rp.at(i, 3).toDate();
        p.cerrado = rp.at(i, 4).toLongLong() != 0;
        periodos.push_back(p);
    }
    std::vector<EvaluacionNotas> evaluaciones;
    const platform::RecordSet re = cn.query(QStringLiteral(
        "SELECT cod_eva, des_eva, porcentaje_eva, notas_eva, color_fondo_eva, color_texto_eva FROM evaluaciones "
        "ORDER BY cod_eva"));
    for (qsizetype i = 0; i < re.recordCount(); ++i) {
        EvaluacionNotas e;
        e.codEva = re.at(i, 0).toInt();
        e.desEva = common::textoCampo(re.at(i, 1));
        e.porcentaje = re.at(i, 2).toInt();
        e.notas = re.at(i, 3).toInt();
        e.colorFondo = re.at(i, 4).toLongLong();
        e.colorTexto = re.at(i, 5).toLongLong();
        evaluaciones.push_back(e);
    }
    return DisenoNotas(std::move(periodos), std::move(evaluaciones));
}

}  // namespace kalmeo::academic
