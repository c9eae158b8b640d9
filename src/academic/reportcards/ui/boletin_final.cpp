/*
 * Draws the annual report card on the shared printer surface in three stages: header, body and
 * footer. Four card families share this code, and a per-family profile of coordinates and switches
 * decides how the body differs. The body walks the student's records in order, several to a row
 * box, while a per-call state gathers the subject finals and the pooled component grades that
 * become the annual average. It returns the vertical position from which the footer is drawn. The
 * registration at the end ties each family to its header, body and footer through one state object
 * shared by the whole run.
 */
#include "academic/reportcards/ui/boletin_final.h"

#include "academic/reportcards/boletin_final.h"
#include "academic/reportcards/ui/dibujos_boletin.h"
#include "academic/grades/calculo_notas.h"
#include "common/lookups.h"
#include "common/ui/archivo_log.h"
#include "common/ui/encabezados.h"
#include "platform/values.h"
#include "platform/ui/printing/drawing_surface.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <memory>
#include <set>
#include <tuple>

namespace kalmeo::academic {

using platform::DrawingSurface;

// The profiles are function statics, built on first use and never changed, so callers may keep the
// reference; CuerpoFinal does. Any family without a case of its own gets the general profile.
const PerfilBoletinFinal& PerfilFinalDe(FamiliaBoletin familia)
{
    static const PerfilBoletinFinal general{FamiliaBoletin::Final, 450, {3200, 7630, 8260, 12690, 13320}, true, false,
                                            false};
    static const PerfilBoletinFinal ponderado = [] {
        PerfilBoletinFinal p{FamiliaBoletin::FinalPonderado, 500, {3200, 7000, 7630, 8260, 12060, 12690, 13320},
                             false, true, true};
        p.altoTaller = 500;
        p.lineaTaller = 200;
        p.situacionEnCuerpo = true;
        // The first index is 1 for workshops of tipo 2 and 0 for the others; the second is the
        // line within the box. So a tipo 2 workshop prints its mean on both lines, and the others
        // only on the second.
        p.mediasTaller = {{{false, true}, {true, true}}};
        p.reglasTaller = p.reglas;
        return p;
    }();
    static const PerfilBoletinFinal celdra = [] {
        PerfilBoletinFinal p{FamiliaBoletin::FinalCeldra, 450, {3200, 7630, 8260, 12690, 13320}, false, false, false};
        // Limits the body to the records whose tipoEva equals the page's, so one call draws just
        // one kind of evaluation.
        p.porTipoEva = true;
        return p;
    }();
    static const PerfilBoletinFinal trimestre = [] {
        PerfilBoletinFinal p{FamiliaBoletin::FinalTrimestre, 350, {2200, 5430, 6000, 9190, 9770, 12960, 13530}, true,
                             false, false};
        p.altoTaller = 150;
        // Each entry holds where a period's mean goes and the base X its grades are offset from.
        // The number of entries also sets how many records fila may place on a row's first line.
        p.periodos = {{5620, 2100}, {9400, 5900}, {13160, 9700}};
        p.xFin = 14100;
        p.xFinal = 13750;
        // Without evaluations there is no second line in a row box. fila still compares the
        // evaluation when it pairs periods, so a record with a different one opens a new box.
        p.conEvaluacion = false;
        p.ranura11TrasPrimero = false;
        p.pnMismoPeriodo = true;
        p.finalCombinadaAlUltimo = true;
        p.xPromedioAnual = 13750;
        p.yPromedioAnual = 200;
        p.tamanoPromedio = 7;
        p.xEtiquetas = 12650;
        p.tamanoEtiquetas = 6;
        p.cajaIzquierda = 12550;
        p.cajaDivisor = 13530;
        return p;
    }();
    switch (familia) {
    case FamiliaBoletin::FinalTrimestre: return trimestre;
    case FamiliaBoletin::FinalPonderado: return ponderado;
    case FamiliaBoletin::FinalCeldra: return celdra;
    default: return general;
    }
}

namespace {

constexpr double kFinX = 13950;
constexpr double kInicioGrilla = 2350;
constexpr double kBaseP1 = 3110;
constexpr double kBaseP2 = 8170;
// Slots count from 1, so a grade in slot n lands at base + 250 * n: slot 1 of the first period is
// at 3360 and slot 11 at 5860.
constexpr double kPasoRanura = 250;

DrawingSurface& hojaFinal()
{
    return platform::printer();
}

void escribeFinal(double x, double y, const QString& texto)
{
    hojaFinal().moveTo(x, y);
    hojaFinal().printInline(texto);
}

// Two names are the same only when both are there: a missing one matches nothing.
bool mismoTexto(const std::optional<QString>& a, const std::optional<QString>& b)
{
    return a && b && *a == *b;
}

// A stored DECIMAL(3,1) ("5.6", "6") in tenths.
int decimasGuardadas(const QString& guardado)
{
    // Half a unit is added away from zero before the cast cuts the fraction, so binary noise can't
    // lose a tenth: "5.6" may give 55.999..., and adding 0.5 still yields 56.
    return static_cast<int>(ValorNumero(guardado) * 10 + (ValorNumero(guardado) < 0 ? -0.5 : 0.5));
}

void reglasVerticales(const PaginaFinal& p, const PerfilBoletinFinal& perfil, double y0, double y1)
{
    if (p.curso->sinLineasVerticales)
        return;
    for (double x : perfil.reglas)
        hojaFinal().line(x, y0, x, y1);
}

QString nombreCompleto(const AlumnoBoletin& a)
{
    return a.nombres + QLatin1Char(' ') + a.apellidoPaterno + QLatin1Char(' ') + a.apellidoMaterno;
}

// The grades of one record on a line from a base X; the walk's sum and count.
RecorridoNotas imprimeRecorrido(const QString& nota, double base, double y)
{
    const RecorridoNotas r = RecorreNotas(nota);
    for (const NotaRecorrida& n : r.notas)
        escribeFinal(base + kPasoRanura * n.ranura, y, TextoDecimas(n.decimas));
    return r;
}

// A line without a percentage prints nothing here, and neither does one for which
// ValorPonderadoLinea has no value.
void imprimePonderado(const RecorridoNotas& r, const std::optional<int>& porcentaje, double x, double y)
{
    if (!porcentaje)
        return;
    if (const auto v = ValorPonderadoLinea(r.suma, r.cuenta, *porcentaje))
        escribeFinal(x, y, *v);
}

// What the body carries from row to row of one call.
struct EstadoCuerpoFinal {
    // Row boxes drawn so far. It places the next box and, once the records run out, the annual
    // average box.
    double fila = 0;
    qint64 sumaFinales = 0;  // tenths
    int cantFinales = 0;
    std::set<std::pair<QString, int>> contadas;  // subjects whose final is already in the average
    // The combined subject: component grades pooled per period and their eleventh slots.
    std::array<int, 3> sumaComp{0, 0, 0};
    std::array<int, 3> cantComp{0, 0, 0};
    // Indexed by period, then by indiceComponente. It keeps the raw slot text, which bloque turns
    // into tenths only when it works out the combined mean.
    std::array<std::array<QString, 3>, 3> ranura11;
    // In tenths, by period; 0 means that no mean was obtained for that period.
    std::array<int, 3> promCombinada{0, 0, 0};
    // In tenths; while it is 0, cierre leaves the combined subject out of the annual average.
    int finalCombinada = 0;
};

// Every code other than 3 and 7 falls into the last place, so call it only for subjects that pass
// componente(); any other would overwrite that component's slot.
int indiceComponente(int codAsi)
{
    return codAsi == 3 ? 0 : codAsi == 7 ? 1 : 2;
}

}  // namespace

// --- Header --------------------------------------------------------------------------------------------

void ImprimeDatosEstablecimiento(const common::DatosEstablecimiento& datos, bool negrita)
{
    // The date and time columns are measured back from the right edge of the page, while the
    // school's lines start at a fixed left margin. The font size is whatever the caller set, and
    // bold is off on return whatever negrita was.
    DrawingSurface& s = hojaFinal();
    const double referencia = std::floor(s.pageWidth()) - 1500;
    s.setFontBold(negrita);
    escribeFinal(100, 200, datos.nombre);
    escribeFinal(100, 400, datos.direccion);
    escribeFinal(100, 600, datos.localidad);
    escribeFinal(referencia - 2440, 200, QStringLiteral("FECHA"));
    escribeFinal(referencia - 2440, 400, QStringLiteral("HORA"));
    escribeFinal(referencia - 1840, 200, QStringLiteral(":"));
    escribeFinal(referencia - 1840, 400, QStringLiteral(":"));
    escribeFinal(referencia - 1740, 200, platform::formatDate(QDate::currentDate(), QStringLiteral("Short Date")));
    escribeFinal(referencia - 1740, 400, platform::formatTime(QTime::currentTime(), QStringLiteral("Long Time")));
    s.setFontBold(false);
}

namespace {

QString tituloFinal(const PaginaFinal& p)
{
    // The FinalCeldra title depends on the page's tipoEva (0 is the summative report, any other
    // value the formative one) and leaves out the period. The other titles depend on informeFinal
    // and include it.
    const CursoBoletin& c = *p.curso;
    if (c.familia == FamiliaBoletin::FinalCeldra)
        return (p.tipoEva == 0 ? QStringLiteral("INFORME FINAL DE NOTAS SUMATIVA")
                               : QStringLiteral("INFORME FINAL DE NOTAS FORMATIVA")) +
               QLatin1Char(' ') + QString::number(c.anno);
    const QString tipo = c.informeFinal ? QStringLiteral("INFORME FINAL DE NOTAS") : QStringLiteral("INFORME PARCIAL DE NOTAS");
    return tipo + QLatin1Char(' ') + c.periodo + QLatin1Char(' ') + QString::number(c.anno);
}

// The header family: the school block, the title, the student lines and the column titles.
// The school, the card's title and who it is for, the same on every header; sizes in points. The
// school block prints in the size the previous card's footer leaves, the first card too.
void bloqueIdentidadFinal(const PaginaFinal& p, int puntosColegio, int puntosTitulo, int puntosDatos)
{
    DrawingSurface& s = hojaFinal();
    const CursoBoletin& c = *p.curso;
    const AlumnoBoletin& a = *p.alumno;
    s.setFontSize(puntosColegio);
    ImprimeDatosEstablecimiento(p.establecimiento ? *p.establecimiento : common::DatosEstablecimiento{}, true);
    s.setFontSize(puntosTitulo);
    common::CentraTextoImpresora(1000, tituloFinal(p));
    s.setFontSize(puntosDatos);
    const char* etiquetas[] = {"ALUMNO", "CURSO", "APODERADO"};
    for (int i = 0; i < 3; ++i) {
        escribeFinal(100, 1300 + 200 * i, QString::fromLatin1(etiquetas[i]));
        escribeFinal(1300, 1300 + 200 * i, QStringLiteral(": "));
    }
    escribeFinal(1600, 1300, nombreCompleto(a));
    escribeFinal(1600, 1500, c.grado + QStringLiteral("º ") + c.letra + QLatin1Char(' ') + c.nombreEnsenanza.toUpper());
    escribeFinal(1600, 1700, a.apoderado);
    s.setFontBold(false);
}

// Shared by three families, so it takes the profile from the course's family, while each body
// function fixes its own. The two must agree or the vertical rules of the titles won't meet those
// of the rows.
void encabezadoFinal(const PaginaFinal& p)
{
    DrawingSurface& s = hojaFinal();
    const CursoBoletin& c = *p.curso;
    const PerfilBoletinFinal& perfil = PerfilFinalDe(c.familia);
    bloqueIdentidadFinal(p, 8, 9, 8);
    // The title box ends at 2350, which is kInicioGrilla, so the first row box starts right on its
    // lower edge.
    s.box(50, 2000, kFinX, 2350);
    s.setFontSize(7);
    escribeFinal(100, 2100, QStringLiteral("A S I G N A T U R A S"));
    s.setFontSize(6);
    escribeFinal(4000, 2020, QStringLiteral("Calificaciones Parciales 1º Periodo"));
    escribeFinal(9060, 2020, QStringLiteral("Calificaciones Parciales 2º Periodo"));
    // The column numbers stand 40 to the right of the grades' base positions (3150 against
    // kBaseP1, 8210 against kBaseP2) and use the same step of 250. Change kPasoRanura and these
    // lines together.
    for (int i = 1; i <= 14; ++i) {
        escribeFinal(3150 + 250 * i, 2200, QLatin1Char(' ') + QString::number(i));
        escribeFinal(8210 + 250 * i, 2200, QLatin1Char(' ') + QString::number(i));
    }
    // These titles go in the narrow columns that only the weighted profile's rules enclose, 7000
    // to 7630 and 12060 to 12690.
    const bool ponderado = c.familia == FamiliaBoletin::FinalPonderado;
    if (ponderado) {
        escribeFinal(7025, 2020, QStringLiteral("Promedio"));
        escribeFinal(7025, 2200, QStringLiteral("Ponderado"));
    }
    escribeFinal(7670, 2020, QStringLiteral("Promedio"));
    escribeFinal(7670, 2200, QStringLiteral("1º Periodo"));
    if (ponderado) {
        escribeFinal(12085, 2020, QStringLiteral("Promedio"));
        escribeFinal(12085, 2200, QStringLiteral("Ponderado"));
    }
    escribeFinal(12730, 2020, QStringLiteral("Promedio"));
    escribeFinal(12730, 2200, QStringLiteral("2º Periodo"));
    escribeFinal(13360, 2020, QStringLiteral("Promedio"));
    escribeFinal(13360, 2200, QStringLiteral("Final"));
    reglasVerticales(p, perfil, 2000, 2350);
}

}  // namespace

void ImprimeEncabezadoInformeFinal(const PaginaFinal& pagina)
{
    encabezadoFinal(pagina);
}

void ImprimeEncabezadoInformeFinalPonderado(const PaginaFinal& pagina)
{
    encabezadoFinal(pagina);
}

void ImprimeEncabezadoInformeFinal_celdra(const PaginaFinal& pagina)
{
    encabezadoFinal(pagina);
}

void ImprimeEncabezadoInformeFinal_tri(const PaginaFinal& p)
{
    DrawingSurface& s = hojaFinal();
    bloqueIdentidadFinal(p, 6, 8, 7);
    s.box(50, 2000, 14100, 2350);
    s.setFontSize(6);
    escribeFinal(100, 2100, QStringLiteral("A S I G N A T U R A S"));
    s.setFontSize(5);
    escribeFinal(3100, 2020, QStringLiteral("Calificaciones Parciales 1º Trimestre"));
    escribeFinal(6870, 2020, QStringLiteral("Calificaciones Parciales 2º Trimestre"));
    escribeFinal(10650, 2020, QStringLiteral("Calificaciones Parciales 3º Trimestre"));
    // Numbers as the printer's print statement writes them, 215 apart (the grades go 250 apart).
    for (int i = 1; i <= 14; ++i)
        for (double base : {2100.0, 5900.0, 9650.0})
            escribeFinal(base + 215 * i, 2200, QLatin1Char(' ') + QString::number(i) + QLatin1Char(' '));
    const std::pair<double, const char*> promedios[] = {
            {5490, "1º Sem."}, {9250, "2º Sem."}, {13010, "3º Sem."}, {13580, "Final"}};
    for (const auto& [x, texto] : promedios) {
        escribeFinal(x, 2020, QStringLiteral("Promedio"));
        escribeFinal(x, 2200, QString::fromUtf8(texto));
    }
    reglasVerticales(p, PerfilFinalDe(FamiliaBoletin::FinalTrimestre), 2000, 2350);
}

// --- Body ----------------------------------------------------------------------------------------------

namespace {

// The no-rows path: the log line and the error text; the footer starts at 2950.
int sinFilasFinal(const PaginaFinal& p)
{
    common::Log_AddAnotacion(QStringLiteral("Inf. Notas Final - Alumno RUN ") + p.alumno->rut +
                                     QStringLiteral("con problemas de consistencia."),
                             true);
    escribeFinal(1000, kInicioGrilla + 200, QStringLiteral("Alumno Con Errores, tiene información coherente."));
    return static_cast<int>(kInicioGrilla + 600);
}

// Draws one card's rows, average box and workshops. The totals in e_ grow as rows are drawn and
// are not reset, so an object serves for a single call to dibuja(). It keeps references to the
// page and the profile, and both must outlive it.
class CuerpoFinal {
public:
    CuerpoFinal(const PaginaFinal& p, const PerfilBoletinFinal& perfil) : p_(p), perfil_(perfil)
    {
        const QString curso = p.alumno->cursoAlumno;
        // The combined subject exists only for these two course codes, and only if the profile
        // allows it. For other students componente() and combinada() are always false, and those
        // subjects print like any other.
        conCombinada_ = perfil.combinada && (curso == QStringLiteral("3101") || curso == QStringLiteral("3102"));
    }

    // Relies on the order of the records. Those of one subject and evaluation must be adjacent,
    // because fila compares only the next one, and the components must come before the combined
    // subject, whose mean uses what they have pooled by then.
    int dibuja()
    {
        std::vector<FilaNotaFinal> dePagina;
        if (perfil_.porTipoEva)
            std::copy_if(p_.alumno->notasFinal.begin(), p_.alumno->notasFinal.end(), std::back_inserter(dePagina),
                         [&](const FilaNotaFinal& f) { return f.tipoEva == p_.tipoEva; });
        const std::vector<FilaNotaFinal>& filas = perfil_.porTipoEva ? dePagina : p_.alumno->notasFinal;
        // An empty list skips cierre() too, so neither the average box nor the workshops are
        // drawn.
        if (filas.empty())
            return sinFilasFinal(p_);
        std::size_t i = 0;
        while (i < filas.size())
            i = fila(filas, i);
        return cierre();
    }

private:
    bool componente(const FilaNotaFinal& f) const { return conCombinada_ && ComponentePorPromedio(f.codAsi); }
    bool combinada(const FilaNotaFinal& f) const { return conCombinada_ && f.codAsi == 6; }
    bool eximida(const FilaNotaFinal& f) const { return p_.alumno->eximidas.count(f.codAsi) > 0; }

    // One row box from record i; returns the first record not consumed.
    std::size_t fila(const std::vector<FilaNotaFinal>& filas, std::size_t i)
    {
        DrawingSurface& s = hojaFinal();
        const FilaNotaFinal& primera = filas[i];
        const std::optional<QString> materia = primera.nombre;
        // With a row height of 450, the third box (fila is 2) starts at 2350 + 900 = 3250.
        const double t = kInicioGrilla + perfil_.altoFila * e_.fila;
        const bool comp = componente(primera);
        s.box(comp ? 250 : 50, t, perfil_.xFin, t + perfil_.altoFila);
        reglasVerticales(p_, perfil_, t, t + perfil_.altoFila);
        escribeFinal(comp ? 300 : 100, t + 50, materia.value_or(QString()));

        // First line: a record per period of the same subject and evaluation.
        const double l1 = t + 200;
        std::optional<QString> evaluacion = primera.evaluacion;
        if (perfil_.conEvaluacion) {
            escribeFinal(comp ? 550 : 250, l1, evaluacion.value_or(QString()));
            if (primera.porcentaje)
                escribeFinal(2000, l1, QString::number(*primera.porcentaje) + QLatin1Char('%'));
        }
        bloque(primera, 0, l1);
        ++i;
        for (int per = 1; per < static_cast<int>(perfil_.periodos.size()); ++per) {
            // When the next period's record is missing, the box closes at once. Another evaluation
            // of the same subject then goes to a new box instead of this one's second line. A
            // record without a name or evaluation also ends here, since mismoTexto matches nothing
            // to it.
            if (!(i < filas.size() && mismoTexto(filas[i].nombre, materia) &&
                  mismoTexto(filas[i].evaluacion, evaluacion))) {
                e_.fila += 1;
                return i;
            }
            bloque(filas[i], per, l1);
            ++i;
        }
        // Second line: another evaluation of the subject.
        if (perfil_.conEvaluacion && i < filas.size() && mismoTexto(filas[i].nombre, materia)) {
            const double l2 = t + 330;
            const FilaNotaFinal& segunda = filas[i];
            evaluacion = segunda.evaluacion;
            escribeFinal(250, l2, evaluacion.value_or(QString()));
            if (segunda.porcentaje)
                escribeFinal(2000, l2, QString::number(*segunda.porcentaje) + QLatin1Char('%'));
            const RecorridoNotas r1 = imprimeRecorrido(segunda.nota, kBaseP1, l2);
            if (perfil_.ponderadoCadaLinea)
                imprimePonderado(r1, segunda.porcentaje, 7100, l2);
            ++i;
            if (i < filas.size() && mismoTexto(filas[i].nombre, materia) &&
                mismoTexto(filas[i].evaluacion, evaluacion)) {
                const RecorridoNotas r2 = imprimeRecorrido(filas[i].nota, kBaseP2, l2);
                imprimePonderado(r2, filas[i].porcentaje, 12160, l2);
                ++i;
            }
        }
        e_.fila += 1;
        return i;
    }

    // Draws one record in the columns of period per. The order matters: the combined mean is
    // stored in promCombinada first, because columnaFinal and the annual grade below read it.
    // Components are pooled last, ready for the combined subject's later row.
    void bloque(const FilaNotaFinal& f, int per, double y)
    {
        const PeriodoFinal& b = perfil_.periodos[per];
        const bool ex = eximida(f);
        const bool ultimo = per + 1 == static_cast<int>(perfil_.periodos.size());
        // The combined subject's period mean: its components' pooled grades, with their eleventh
        // slots added (on the general card once the first period has any).
        std::optional<int> mediaComb;
        if (combinada(f) && !ex && e_.cantComp[per] > 0) {
            if (!perfil_.ranura11TrasPrimero || e_.cantComp[0] > 0)
                for (const QString& texto : e_.ranura11[per])
                    if (const int d = DecimasRanura(texto); d > 0) {
                        e_.sumaComp[per] += d;
                        ++e_.cantComp[per];
                    }
            mediaComb = MediaCombinada(e_.sumaComp[per], e_.cantComp[per]);
            if (mediaComb)
                e_.promCombinada[per] = *mediaComb;
        }
        // An exemption wins over any mean. The combined subject shows the mean worked out above,
        // never its stored average, and a component's own average is left blank because it counts
        // through the combined subject.
        if (ex) {
            escribeFinal(b.xPromedio, y, QStringLiteral("EX"));
        } else if (combinada(f)) {
            if (mediaComb)
                escribeFinal(b.xPromedio, y, TextoDecimas(*mediaComb));
        } else if (!componente(f) && f.promedio) {
            escribeFinal(b.xPromedio, y, TextoDecimas(decimasGuardadas(*f.promedio)));
        }
        // The final column is filled from the second period's record, on the trimester card too. A
        // box with just one period's record therefore prints no final and adds nothing to the
        // annual average.
        if (per == 1)
            columnaFinal(f, y);
        // The science group's annual grade follows its last period's mean.
        if (ultimo && perfil_.finalCombinadaAlUltimo && mediaComb)
            if (const auto v = FinalCiencias(e_.promCombinada[0], e_.promCombinada[1], e_.promCombinada[2])) {
                escribeFinal(perfil_.xFinal, y, TextoDecimas(*v));
                e_.finalCombinada = *v;
            }
        const RecorridoNotas r = imprimeRecorrido(f.nota, b.base, y);
        if (perfil_.ponderadoCadaLinea)
            imprimePonderado(r, f.porcentaje, per == 0 ? 7100 : 12160, y);
        // Exemption is not checked here, so an exempt component's grades still enter the pool.
        if (componente(f))
            acumulaComponente(f, per);
    }

    void acumulaComponente(const FilaNotaFinal& f, int per)
    {
        const RecorridoNotas r = RecorreNotas(f.nota);
        const int c = indiceComponente(f.codAsi);
        // Grades are stored two characters per slot, so the eleventh starts at offset 20. A
        // shorter string gives empty text, not an error.
        const QString once = f.nota.mid(20, 2);
        // Says which period gets the repeated grade: its own with pnMismoPeriodo, otherwise the
        // second one whatever period it came from. Without that switch, a flagged first-period
        // grade of 60 in slot 11 adds 60 and one count to both periods.
        const int otro = perfil_.pnMismoPeriodo ? per : 1;
        for (const NotaRecorrida& n : r.notas) {
            e_.sumaComp[per] += n.decimas;
            ++e_.cantComp[per];
            // Set inside the loop, so a record without grades leaves the component's earlier slot
            // text as it was.
            e_.ranura11[per][c] = once;
            // A flagged subject's eleventh grade counts once more.
            if (n.ranura == 11 && f.pn == 1) {
                e_.sumaComp[otro] += n.decimas;
                ++e_.cantComp[otro];
                e_.ranura11[otro][c] = once;
            }
        }
    }

    // Chooses between a number, "EX", a concept letter and nothing. Subjects 13 and 22, and any
    // final stored as 0, skip the numeric branch; all others print in tenths and count towards the
    // annual average, except exempt, component and combined subjects.
    void columnaFinal(const FilaNotaFinal& f, double y)
    {
        const double x = perfil_.xFinal;
        if (!f.promedioFinal)
            return;  // no final stored: nothing printed, nothing counted
        const int nf = decimasGuardadas(*f.promedioFinal);
        const bool ex = eximida(f);
        // The science group prints its annual grade once, after its last period.
        if (perfil_.finalCombinadaAlUltimo && combinada(f) && !(ex && (nf == 0 || f.codAsi == 13 || f.codAsi == 22)))
            return;
        if (f.codAsi != 13 && f.codAsi != 22 && nf != 0) {
            if (ex || componente(f))
                return;
            if (combinada(f)) {
                // Both means are in tenths, so dividing by 20 both averages them and returns to
                // whole units: 55 and 60 give 115 / 20 = 5.75, which TextoFraccion is asked to
                // write with one decimal.
                escribeFinal(x, y, TextoFraccion(e_.promCombinada[0] + e_.promCombinada[1], 20, 1));
                return;
            }
            // A subject's final counts once, however many row boxes the subject takes.
            if (e_.contadas.insert({f.codSec, f.codAsi}).second) {
                e_.sumaFinales += nf;
                ++e_.cantFinales;
            }
            escribeFinal(x, y, TextoDecimas(nf));
            return;
        }
        if (ex) {
            escribeFinal(x, y, QStringLiteral("EX"));
            return;
        }
        if (combinada(f)) {
            if (const auto v = FinalCombinada(e_.promCombinada[0], e_.promCombinada[1])) {
                escribeFinal(x, y, TextoDecimas(*v));
                e_.finalCombinada = *v;
            }
            return;
        }
        if (const auto letra = ConceptoAsignatura(nf))
            escribeFinal(x, y, *letra);
    }

    // The annual average box and the workshops; returns where the footer starts.
    int cierre()
    {
        DrawingSurface& s = hojaFinal();
        const double yCaja = kInicioGrilla + perfil_.altoFila * e_.fila;
        const double xFin = perfil_.xFin;
        s.setFontSize(perfil_.tamanoPromedio);
        s.setFontBold(true);
        qint64 suma = e_.sumaFinales;
        int cant = e_.cantFinales;
        // The combined subject joins as one more final: five finals adding up to 280 and a
        // combined 57 give 337 over 6.
        if (e_.finalCombinada > 0) {
            suma += e_.finalCombinada;
            ++cant;
        }
        // Truncation needs both the profile's switch and the school's name test; in any other case
        // the average is rounded.
        const auto promedio = PromedioAnual(
                suma, cant, perfil_.trunca && p_.textoEnNombre ? ReglaPromedioAnual::Trunca : ReglaPromedioAnual::Redondea);
        if (promedio)
            escribeFinal(perfil_.xPromedioAnual, yCaja + perfil_.yPromedioAnual, TextoDecimas(*promedio));
        if (perfil_.situacionEnCuerpo)
            escribeFinal(13420, yCaja + 750, p_.alumno->situacion);
        s.setFontSize(perfil_.tamanoEtiquetas);
        s.setFontBold(true);
        escribeFinal(perfil_.xEtiquetas, yCaja + 30, QStringLiteral("PROMEDIO"));
        escribeFinal(perfil_.xEtiquetas, yCaja + 180, QStringLiteral("FINAL ANUAL"));
        s.setFontSize(6);
        s.setFontBold(false);
        s.line(perfil_.cajaIzquierda, yCaja + 400, xFin, yCaja + 400);
        s.line(xFin, yCaja, xFin, yCaja + 400);
        if (!p_.curso->sinLineasVerticales) {
            s.line(perfil_.cajaIzquierda, yCaja, perfil_.cajaIzquierda, yCaja + 400);
            s.line(perfil_.cajaDivisor, yCaja, perfil_.cajaDivisor, yCaja + 400);
        }
        // The average box is 400 high, so this leaves a gap of 200 before the first workshop.
        // taller moves y down by one box per call, and the value left at the end is the footer's
        // position.
        double y = yCaja + 600;
        const std::vector<FilaTallerFinal>& talleres = p_.alumno->talleresFinal;
        std::size_t i = 0;
        while (i < talleres.size())
            i = taller(talleres, i, y);
        return static_cast<int>(y);
    }

    // One workshop box of up to four records; returns the first record not consumed.
    std::size_t taller(const std::vector<FilaTallerFinal>& t, std::size_t i, double& y)
    {
        DrawingSurface& s = hojaFinal();
        const double yr = y;
        const double l1 = yr + perfil_.lineaTaller;
        const double l2 = yr + 330;
        s.box(50, yr, perfil_.xFin, yr + perfil_.altoTaller);
        if (!p_.curso->sinLineasVerticales)
            for (double x : perfil_.reglasTaller)
                s.line(x, yr, x, yr + perfil_.altoTaller);
        const FilaTallerFinal& primero = t[i];
        const std::optional<QString> nombre = primero.nombre;
        const auto& medias = perfil_.mediasTaller[primero.tipo == 2 ? 1 : 0];
        auto mismo = [&](std::size_t k) {
            return k < t.size() && t[k].tipo == primero.tipo && mismoTexto(t[k].nombre, nombre);
        };
        auto recorre = [&](const FilaTallerFinal& f, double base, double linea, bool media, double xMedia) {
            const RecorridoNotas r = imprimeRecorrido(f.nota, base, linea);
            // Workshop lines take no percentage from the record; the full 100 goes through the
            // same calculation as the weighted subject lines.
            if (media)
                imprimePonderado(r, 100, xMedia, linea);
        };
        escribeFinal(100, l1, nombre.value_or(QString()));
        if (primero.promedio)
            escribeFinal(7730, l1, TextoDecimas(*primero.promedio));
        recorre(primero, kBaseP1, l1, medias[0], 7100);
        ++i;
        if (mismo(i)) {
            const FilaTallerFinal& segundo = t[i];
            if (segundo.promedio)
                escribeFinal(12790, l1, TextoDecimas(*segundo.promedio));
            // The annual concept letter is read only from the second record; a workshop with a
            // single record shows none.
            if (segundo.promedioFinal && *segundo.promedioFinal != 0)
                if (const auto letra = ConceptoAsignatura(*segundo.promedioFinal))
                    escribeFinal(13420, l1, *letra);
            recorre(segundo, kBaseP2, l1, medias[0], 12160);
            ++i;
            if (mismo(i)) {
                escribeFinal(250, l2, QStringLiteral("APRENDIZAJE"));
                escribeFinal(2000, l2, QStringLiteral("100%"));
                recorre(t[i], kBaseP1, l2, medias[1], 7100);
                ++i;
                if (mismo(i)) {
                    recorre(t[i], kBaseP2, l2, medias[1], 12160);
                    ++i;
                }
            }
        }
        y += perfil_.altoTaller;
        return i;
    }

    const PaginaFinal& p_;
    const PerfilBoletinFinal& perfil_;
    bool conCombinada_ = false;
    EstadoCuerpoFinal e_;
};

}  // namespace

// As in the three functions below, a new CuerpoFinal per call starts the totals at zero for each
// card. The result is the position to hand to the footer as posicion.
int ImprimeNotasInformeFinal(const PaginaFinal& pagina)
{
    CuerpoFinal cuerpo(pagina, PerfilFinalDe(FamiliaBoletin::Final));
    return cuerpo.dibuja();
}

int ImprimeNotasInformeFinalPonderado(const PaginaFinal& pagina)
{
    CuerpoFinal cuerpo(pagina, PerfilFinalDe(FamiliaBoletin::FinalPonderado));
    return cuerpo.dibuja();
}

int ImprimeNotasInformeFinal_celdra(const PaginaFinal& pagina)
{
    CuerpoFinal cuerpo(pagina, PerfilFinalDe(FamiliaBoletin::FinalCeldra));
    return cuerpo.dibuja();
}

int ImprimeNotasInformeFinal_tri(const PaginaFinal& pagina)
{
    CuerpoFinal cuerpo(pagina, PerfilFinalDe(FamiliaBoletin::FinalTrimestre));
    return cuerpo.dibuja();
}

// --- Footer --------------------------------------------------------------------------------------------

namespace {

// What the trimester card's footer changes: its width, cells, sizes and who signs.
struct GeometriaPieFinal {
    double xFin;
    double xCelda;            // the right-hand cells' left edge
    double xDivisor;          // between their labels and values
    double finObservaciones;  // where the writing lines end
    double tamano;            // observations and signatures
    double tamanoEtiquetas;
    double xEtiquetas;
    bool porCampus;           // the campus's rules apply (ReglasCampus: attendance, second band)
    bool directorTitular;     // the director signs even where the sub-director would
};

// These edges repeat positions used above: 13950 is kFinX, and 13320, 14100 and 13530 appear in
// the profiles, so move them together. The sizes 8 and 6 in tamano also equal the school block's
// size in the matching header.
const GeometriaPieFinal kPieAnual{13950, 12060, 13320, 11450, 8, 7, 12200, true, false};
const GeometriaPieFinal kPieTrimestral{14100, 12550, 13530, 12100, 6, 6, 12650, false, true};

// Draws the footer from posicion down and reports whether it fitted. Without porCampus the campus
// is not consulted and a default ReglasCampusBoletin applies.
bool pieFinal(const PaginaFinal& p, int posicion, const GeometriaPieFinal& g)
{
    DrawingSurface& s = hojaFinal();
    const ReglasCampusBoletin reglas = g.porCampus ? ReglasCampus(p.curso->campus) : ReglasCampusBoletin{};
    // The position is narrowed to 16 bits, so posicion has to be at most 32742 for y to keep its
    // value.
    const double y = static_cast<qint16>(posicion + 25);
    s.line(50, y, 50, y + 400);
    s.line(50, y, g.xFin, y);
    s.line(g.xFin, y, g.xFin, y + 400);
    s.line(50, y + 400, g.xFin, y + 400);
    const bool unaBanda = reglas.pieSinSegundaBanda;
    // The second band extends the right-hand cells from y + 400 to y + 800; the vertical lines
    // further down stop at whichever height was chosen here.
    if (!unaBanda) {
        s.line(g.xCelda, y + 800, g.xFin, y + 800);
        s.line(g.xFin, y, g.xFin, y + 800);
    }
    s.setFontSize(g.tamano);
    ObservacionesBoletin(y + 650, g.finObservaciones);
    if (!reglas.pieSinAsistencia)
        escribeFinal(200, y + 150, QStringLiteral("Porcentaje de Asistencia : ") + TextoAsistenciaFinal(p.alumno->asistencia));
    s.setFontSize(g.tamanoEtiquetas);
    s.setFontBold(true);
    escribeFinal(g.xEtiquetas, y + 30, QStringLiteral("PROMEDIO"));
    escribeFinal(g.xEtiquetas, y + 180, QStringLiteral("FINAL ANUAL"));
    escribeFinal(g.xEtiquetas, y + 430, QStringLiteral("SITUACION"));
    escribeFinal(g.xEtiquetas, y + 580, QStringLiteral("FINAL"));
    escribeFinal(13420, y + 430, p.alumno->situacion);
    s.setFontSize(g.tamano);
    s.setFontBold(false);
    if (!p.curso->sinLineasVerticales) {
        const double fin = unaBanda ? y + 400 : y + 800;
        s.line(g.xCelda, y, g.xCelda, fin);
        s.line(g.xDivisor, y, g.xDivisor, fin);
    }
    // Signature lines are drawn even without footer data, with blanks in place of the names.
    const QString sinNombre = QStringLiteral("  ");
    // The signatures are centred on the quarters of the width: with 13950 they fall at 3487.5 and
    // 10462.5.
    FirmaBoletin(g.xFin / 4, y + 1600, p.pie ? p.pie->profesorJefe : sinNombre, QStringLiteral("PROFESOR(A) JEFE"));
    FirmaBoletin(g.xFin / 2 + g.xFin / 4, y + 1600,
                 p.pie ? (g.directorTitular ? p.pie->directorTitular : p.pie->director) : sinNombre,
                 QStringLiteral("DIRECTOR(A)"));
    // The check comes after everything is drawn, so false tells the caller that the text ran past
    // the page's bottom, not that it was held back. With y at 3000 and a text height of 200, the
    // page must be at least 5000 high.
    return y + 1800 + s.textHeight() <= s.scaleHeight();
}

}  // namespace

bool ImprimePieInformeFinal(const PaginaFinal& p, int posicion)
{
    return pieFinal(p, posicion, kPieAnual);
}

bool ImprimePieInformeFinal_tri(const PaginaFinal& p, int posicion)
{
    return pieFinal(p, posicion, kPieTrimestral);
}

// --- The run's drawings ----------------------------------------------------------------------------------

namespace {

// The run's state with the school's name test of the cards that print the setting's text.
class EstadoFinal : public EstadoCorridaBoletin {
public:
    bool textoEnNombre = false;

private:
    // Reads establecimiento.nombre, so the school's data must be loaded before this runs. An empty
    // setting falls back to the built-in text.
    void alLeerEstablecimiento(platform::Connection& cn) override
    {
        const QString texto = common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"),
                                               QStringLiteral("param = 'BoletinTextoArdessa'"), {}, cn);
        textoEnNombre = NombreConTexto(establecimiento.nombre, texto.isEmpty() ? QStringLiteral("ARDESSA") : texto);
    }
};

}  // namespace

void RegistraBoletinesFinal(std::map<FamiliaBoletin, DibujoBoletin>& dibujos)
{
    // The lambdas below hold copies of this shared pointer, so the state lives as long as the
    // drawings registered with it.
    auto estado = std::make_shared<EstadoFinal>();
    // Builds a new page for each drawing call. pie points into the shared state, so a page must
    // not outlive it, while textoEnNombre is copied and reflects the state at that moment.
    const std::function<PaginaFinal(const TarjetaBoletin&)> pagina = [estado](const TarjetaBoletin& t) {
        PaginaFinal p = estado->pagina<PaginaFinal>(t);
        p.pie = &estado->pie;
        p.textoEnNombre = estado->textoEnNombre;
        return p;
    };
    RegistraDibujos<PaginaFinal>(
        dibujos, estado, pagina,
        [pagina](const TarjetaBoletin& t, int posicion) {
            // Only the trimester card has its own footer; the other three families share the
            // annual one.
            return t.curso.familia == FamiliaBoletin::FinalTrimestre ? ImprimePieInformeFinal_tri(pagina(t), posicion)
                                                                     : ImprimePieInformeFinal(pagina(t), posicion);
        },
        {{FamiliaBoletin::Final, &ImprimeEncabezadoInformeFinal, &ImprimeNotasInformeFinal},
         {FamiliaBoletin::FinalPonderado, &ImprimeEncabezadoInformeFinalPonderado, &ImprimeNotasInformeFinalPonderado},
         {FamiliaBoletin::FinalCeldra, &ImprimeEncabezadoInformeFinal_celdra, &ImprimeNotasInformeFinal_celdra},
         {FamiliaBoletin::FinalTrimestre, &ImprimeEncabezadoInformeFinal_tri, &ImprimeNotasInformeFinal_tri}});
}

}  // namespace kalmeo::academic
