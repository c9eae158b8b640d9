/*
 * Holds the grade grid as cell texts and colours, and works out a student's averages by reading
 * those texts back as integers in tenths or hundredths. Changes to existing cells pass through
 * setters that ignore equal values and notify a listener through optional callbacks. While
 * recording is on, the first change of a grade slot stores its earlier text in antes_, and the
 * edit queries compare that text with the present one. Recalcula carries an edit from block to
 * period to general average and then to the final grade, where each step depends on columns filled
 * by the one before.
 */
#include "academic/grades/grilla_notas.h"

#include "academic/grades/politica_notas.h"

#include <algorithm>
#include <stdexcept>

namespace kalmeo::academic {

namespace {

// "N,d..." with any number of whole digits and exactly `decimales` decimals.
std::optional<int> numeroConComa(const QString& texto, int decimales)
{
    const QString t = texto.trimmed();
    const qsizetype coma = t.indexOf(QLatin1Char(','));
    // A missing comma gives -1 and a leading one gives 0, so both are refused here. For "6,5" with
    // one decimal, size 3 minus position 1 minus 1 is 1, which passes, and the digits then build
    // 65.
    if (coma <= 0 || t.size() - coma - 1 != decimales)
        return std::nullopt;
    int valor = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (i == coma)
            continue;
        // A sign, a second comma or an inner space ends up here, so the result is never negative.
        if (!t[i].isDigit())
            return std::nullopt;
        valor = valor * 10 + t[i].digitValue();
    }
    return valor;
}

quint32 colorDeNota(int decimas)
{
    return decimas < kNotaAprobacion ? kColorRojo : kColorAzul;
}

}  // namespace

// Result in tenths: "6,5" gives 65, while "6,50" or an empty text gives nullopt.
std::optional<int> DecimasDePromedio(const QString& texto)
{
    return numeroConComa(texto, 1);
}

// Result in hundredths: "1,95" gives 195, while "1,9" gives nullopt.
std::optional<int> CentesimasDeTexto(const QString& texto)
{
    return numeroConComa(texto, 2);
}

// The row number is padded to two digits, so row 7 reads "07". It is fixed in the text when the
// row is added.
QString EtiquetaAlumno(const AlumnoNotas& alumno, int fila)
{
    return alumno.ciAlu + QStringLiteral(" | ") + QStringLiteral("%1").arg(fila, 2, 10, QLatin1Char('0')) +
           QStringLiteral(" | ") + alumno.apePat + QLatin1Char(' ') + alumno.apeMat + QLatin1Char(' ') + alumno.nombres;
}

GrillaNotas::GrillaNotas(DisenoNotas diseno) : diseno_(std::move(diseno))
{
    // Reads diseno_ and not the parameter, which has already been moved from. The widths are
    // copied because ponAncho changes them without touching the design.
    anchos_.reserve(static_cast<size_t>(diseno_.columnas()));
    for (int c = 0; c < diseno_.columnas(); ++c)
        anchos_.push_back(diseno_.columna(c).ancho);
}

CeldaGrilla& GrillaNotas::celda(int fila, int col)
{
    // Row 0 is the heading and has no stored cells, so row 1 lives at index 0. Asking for row 0
    // here throws.
    if (fila < 1 || fila >= filas() || col < 0 || col >= columnas())
        throw std::out_of_range("GrillaNotas: celda fuera de la grilla");
    return celdas_[static_cast<size_t>(fila - 1)][static_cast<size_t>(col)];
}

const CeldaGrilla& GrillaNotas::celda(int fila, int col) const
{
    // The cast is sound because the other overload only checks the range and returns a reference;
    // it modifies nothing.
    return const_cast<GrillaNotas*>(this)->celda(fila, col);
}

void GrillaNotas::cambio(int fila, int col)
{
    if (alCambiarCelda)
        alCambiarCelda(fila, col);
}

QString GrillaNotas::texto(int fila, int col) const
{
    // Only the text can be read for row 0; the colour getters go straight to celda and throw
    // there.
    if (fila == 0)
        return diseno_.columna(col).encabezado;
    return celda(fila, col).texto;
}

void GrillaNotas::ponTexto(int fila, int col, const QString& texto)
{
    CeldaGrilla& c = celda(fila, col);
    // An equal text is neither recorded nor notified, so recalculating a row signals only the
    // cells that really change.
    if (c.texto == texto)
        return;
    // try_emplace keeps the first text: a slot going from "65" to "60" to "55" stays recorded as
    // "65". This must come before the assignment below, which loses the old text.
    if (registra_ && diseno_.esRanura(col))
        antes_.try_emplace({fila, col}, c.texto);
    c.texto = texto;
    cambio(fila, col);
}

quint32 GrillaNotas::colorTexto(int fila, int col) const
{
    return celda(fila, col).colorTexto;
}

void GrillaNotas::ponColorTexto(int fila, int col, quint32 color)
{
    CeldaGrilla& c = celda(fila, col);
    if (c.colorTexto == color)
        return;
    c.colorTexto = color;
    cambio(fila, col);
}

quint32 GrillaNotas::colorFondo(int fila, int col) const
{
    return celda(fila, col).colorFondo;
}

void GrillaNotas::ponColorFondo(int fila, int col, quint32 color)
{
    CeldaGrilla& c = celda(fila, col);
    if (c.colorFondo == color)
        return;
    c.colorFondo = color;
    cambio(fila, col);
}

void GrillaNotas::ponAncho(int col, int twips)
{
    // A column out of range is ignored here, unlike in celda, which throws.
    if (col < 0 || col >= columnas())
        return;
    anchos_[static_cast<size_t>(col)] = twips;
    if (alCambiarForma)
        alCambiarForma();
}

void GrillaNotas::recorta()
{
    celdas_.clear();
    alumnos_.clear();
    // The recorded texts are keyed by row number, so they must go with the rows; otherwise
    // celdasCambiadas would ask celda for rows that no longer exist.
    antes_.clear();
    if (alCambiarForma)
        alCambiarForma();
}

int GrillaNotas::agregaFila(const AlumnoNotas& alumno)
{
    std::vector<CeldaGrilla> fila(static_cast<size_t>(columnas()));
    // Starts at 1 because column 0 holds the student's label and keeps its default background.
    for (int c = 1; c < columnas(); ++c)
        fila[static_cast<size_t>(c)].colorFondo = diseno_.columna(c).fondo;
    alumnos_.push_back(alumno);
    celdas_.push_back(std::move(fila));
    // filas() counts the heading too, so the first student added gets number 1.
    const int numero = filas() - 1;
    celdas_.back()[0].texto = EtiquetaAlumno(alumno, numero);
    if (alCambiarForma)
        alCambiarForma();
    return numero;
}

void GrillaNotas::LimpiaNotas()
{
    // Goes through ponTexto, so slots emptied while recording is on count as edits. Labels and
    // colours stay.
    for (int f = 1; f < filas(); ++f)
        for (int c = 1; c < columnas(); ++c)
            ponTexto(f, c, QString());
}

std::vector<GrillaNotas::CeldaCambiada> GrillaNotas::celdasCambiadas() const
{
    std::vector<CeldaCambiada> cambiadas;
    // Compares the encoded forms, so a grade typed over and then put back is not reported, nor is
    // a text that differs only in how it is written.
    for (const auto& [clave, antes] : antes_)
        if (CodificaCelda(celda(clave.first, clave.second).texto) != CodificaCelda(antes))
            cambiadas.push_back({clave.first, clave.second, antes});
    return cambiadas;
}

bool GrillaNotas::bloqueEditado(int fila, int p, int e) const
{
    for (const CeldaCambiada& c : celdasCambiadas())
        if (c.fila == fila && diseno_.columna(c.col).periodo == p && diseno_.columna(c.col).evaluacion == e)
            return true;
    return false;
}

bool GrillaNotas::filaEditada(int fila) const
{
    for (const CeldaCambiada& c : celdasCambiadas())
        if (c.fila == fila)
            return true;
    return false;
}

// --- Averages -----------------------------------------------------------------------------------------

void GrillaNotas::CalcProm(const ContextoPromedios& ctx, int col, int fila)
{
    // An edit in the last two columns leaves the averages alone. CalcPromFin has no such guard, so
    // it still runs for them.
    if (col >= columnas() - 2)
        return;
    const std::optional<PeEvPar> pe = diseno_.PeEv(col);
    if (!pe)
        return;
    const int p = pe->periodo, e = pe->evaluacion;
    const EvaluacionNotas& ev = diseno_.evaluaciones().at(static_cast<size_t>(e));
    const int primera = diseno_.primeraRanura(p, e);

    int suma = 0, cuenta = 0;
    const auto suma1 = [&](int c) {
        if (const std::optional<int> d = DecimasDeCelda(celda(fila, c).texto)) {
            suma += *d;
            ++cuenta;
        }
    };
    // Without an exam blend no slot is left out. The exclusion applies only to the first loop
    // below; the coefficient loop does not consult it.
    const auto sinPromedio = [&ctx](int c) {
        return ctx.mezcla && std::find(ctx.mezcla->sinPromedio.begin(), ctx.mezcla->sinPromedio.end(), c) !=
                                 ctx.mezcla->sinPromedio.end();
    };
    for (int c = primera; c < primera + ev.notas; ++c)
        if (!sinPromedio(c))
            suma1(c);
    // The coefficient-2 grade counts once more in every type of its period.
    if (static_cast<size_t>(p) < ctx.columnasCoeficiente.size())
        for (int c : ctx.columnasCoeficiente[static_cast<size_t>(p)])
            if (diseno_.esRanura(c) && diseno_.columna(c).periodo == p)
                suma1(c);

    // Both cells are reset even when no grade counts, because CalcPromPer adds up whatever text
    // column P holds. With 5,0 and a coefficient-2 grade of 6,0 in the same block, the sum is 50 +
    // 60 + 60 = 170 over a count of 3.
    const int x = diseno_.columnaX(p, e), pc = diseno_.columnaP(p, e);
    ponColorFondo(fila, pc, kColorMenu);
    ponColorFondo(fila, x, kColorMenu);
    if (cuenta == 0) {
        ponTexto(fila, x, QString());
        ponTexto(fila, pc, QString());
        ponColorFondo(fila, x, kColorBlanco);
        return;
    }
    int promedio = PromedioEvaluacion(suma, cuenta, ctx.redondeo);
    // From here promedio may be the mark blended with the exam, so the weighted value in P and the
    // colour of X follow the blend and not the plain average.
    if (ctx.mezcla)
        promedio = mezclaExamen(*ctx.mezcla, x, fila, suma, cuenta, promedio);
    ponTexto(fila, x, TextoDecimas(promedio));
    ponTexto(fila, pc, TextoCentesimas(Ponderacion(promedio, ev.porcentaje)));
    ponColorTexto(fila, x, colorDeNota(promedio));
}

int GrillaNotas::mezclaExamen(const MezclaExamen& m, int x, int fila, int suma, int cuenta, int promedio)
{
    // A column outside the grid, or the label column, reads as empty instead of throwing.
    const auto textoEn = [&](int c) { return c >= 1 && c < columnas() ? celda(fila, c).texto : QString(); };
    int parte = 0;
    int marca = promedio;
    // Any exam of the row, of either period, turns the cut into the rounding with 0.04.
    if (!textoEn(m.examenPrimero).isEmpty() || !textoEn(m.examenSegundo).isEmpty()) {
        // Rounds again from the sum and count, since the average received has already been rounded
        // and could not be corrected.
        promedio = PromedioEvaluacion(suma, cuenta, Redondeo::MasCuatroCentesimas);
        marca = promedio;
        // An exam slot holding the pending mark has no grade to blend.
        const int columnaExamen = x > m.limiteX ? m.examenSegundo : m.examenPrimero;
        // The blend takes only the exam of its own side of limiteX. An exam in the other period
        // therefore changes the rounding of this block without entering its mark.
        if (const std::optional<int> examen = DecimasDeCelda(textoEn(columnaExamen))) {
            parte = ParteDePromedio(promedio, m.pesoPromedio);
            marca = MarcaConExamen(parte, ParteDeExamen(*examen, m.pesoExamen));
        }
    }
    // The side slots: the plain average two left of "X", the average's share just left of it. They
    // are computed, never typed: no edit of the grid, so a save never writes them over another's.
    const bool registra = registra_;
    // Recording is put back to its previous value and not simply switched on, because the caller
    // may already have had it off.
    registra_ = false;
    // If these columns lie among the block's slots, sinPromedio has to list them, or the next
    // CalcProm would count the computed values as grades.
    if (x - 2 >= 1)
        ponTexto(fila, x - 2, TextoDecimas(promedio));
    if (parte != 0 && x - 1 >= 1)
        ponTexto(fila, x - 1, TextoDecimas(parte));
    registra_ = registra;
    return marca;
}

void GrillaNotas::CalcPromPer(const ContextoPromedios&, int col, int fila)
{
    if (col >= columnas() - 2)
        return;
    const std::optional<PeEvPar> pe = diseno_.PeEv(col);
    if (!pe)
        return;
    const int p = pe->periodo;
    int suma = 0;
    // Needs the P columns already updated by CalcProm. Empty ones are skipped: 1,95 and 4,20 add
    // up to 615 hundredths, which PromedioPeriodo turns into the period's average.
    for (int e = 0; e < diseno_.numEvaluaciones(); ++e)
        if (const std::optional<int> c = CentesimasDeTexto(celda(fila, diseno_.columnaP(p, e)).texto))
            suma += *c;
    const int columna = diseno_.columnaPeriodo(p);
    const int promedio = PromedioPeriodo(suma);
    // An average of zero means there is none, so the cell is emptied and CalcPromProm will not
    // count that period.
    if (promedio > 0) {
        ponTexto(fila, columna, TextoDecimas(promedio));
        ponColorFondo(fila, columna, kColorMenu);
        ponColorTexto(fila, columna, colorDeNota(promedio));
    } else {
        ponTexto(fila, columna, QString());
        ponColorFondo(fila, columna, kColorBlanco);
    }
}

void GrillaNotas::CalcPromProm(const ContextoPromedios& ctx, int col, int fila)
{
    if (col >= columnas() - 2)
        return;
    int suma = 0, cuenta = 0;
    // Goes over all the periods, whichever one was edited. A period without average is not a zero:
    // 6,0 in one and nothing in the other gives a sum of 60 over a count of 1.
    for (int p = 0; p < diseno_.numPeriodos(); ++p)
        if (const std::optional<int> d = DecimasDePromedio(celda(fila, diseno_.columnaPeriodo(p)).texto)) {
            suma += *d;
            ++cuenta;
        }
    const int xp = diseno_.columnaXP();
    if (cuenta == 0) {
        ponTexto(fila, xp, QString());
        ponColorFondo(fila, xp, kColorBlanco);
        return;
    }
    const int promedio = PromedioGeneral(suma, cuenta, ctx.regla);
    ponTexto(fila, xp, TextoDecimas(promedio));
    ponColorFondo(fila, xp, kColorMenu);
    ponColorTexto(fila, xp, colorDeNota(promedio));
}

void GrillaNotas::CalcPromFin(const ContextoPromedios&, int, int fila)
{
    const int xf = diseno_.columnaXF();
    ponColorFondo(fila, xf, kColorBlanco);
    if (celda(fila, diseno_.columnaNE()).texto != QLatin1String("EX")) {
        ponTexto(fila, xf, QString());
        return;
    }
    // The final grade repeats the general average, so CalcPromProm must have run. An empty average
    // gives 0, which leaves the cell without text but with the menu colour.
    const int f = DecimasDePromedio(celda(fila, diseno_.columnaXP()).texto).value_or(0);
    ponColorFondo(fila, xf, kColorMenu);
    if (f > 0)
        ponColorTexto(fila, xf, colorDeNota(f));
    // The final grade is shown with one decimal while that reads in three characters (or is whole).
    const bool seMuestra = f > 0 && (f < 100 || f % 10 == 0);
    // 65 and 100 are shown, while 105 leaves the cell blank although notaFinal still returns it.
    ponTexto(fila, xf, seMuestra ? TextoDecimas(f) : QString());
}

// The order matters, because each step reads the text the previous one wrote. Only the given row
// is recalculated.
void GrillaNotas::Recalcula(const ContextoPromedios& ctx, int col, int fila)
{
    CalcProm(ctx, col, fila);
    CalcPromPer(ctx, col, fila);
    CalcPromProm(ctx, col, fila);
    CalcPromFin(ctx, col, fila);
}

std::optional<int> GrillaNotas::promedioPeriodo(int fila, int p) const
{
    return DecimasDePromedio(celda(fila, diseno_.columnaPeriodo(p)).texto);
}

std::optional<int> GrillaNotas::promedioGeneral(int fila) const
{
    return DecimasDePromedio(celda(fila, diseno_.columnaXP()).texto);
}

std::optional<int> GrillaNotas::notaFinal(int fila) const
{
    // What the final grade is: the general average, while the exam column says "EX".
    if (celda(fila, diseno_.columnaNE()).texto != QLatin1String("EX"))
        return std::nullopt;
    // Read from the general average and not from the final column, which may be blank for a value
    // too long to show.
    return promedioGeneral(fila);
}

QString GrillaNotas::notaDeBloque(int fila, int p, int e) const
{
    const int primera = diseno_.primeraRanura(p, e);
    const int cuantas = diseno_.evaluaciones().at(static_cast<size_t>(e)).notas;
    QStringList celdas;
    // Empty slots are passed too, in column order, so each grade keeps its position for
    // CodificaNota.
    for (int c = primera; c < primera + cuantas; ++c)
        celdas << celda(fila, c).texto;
    return CodificaNota(celdas);
}

}  // namespace kalmeo::academic
