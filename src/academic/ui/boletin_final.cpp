/*
 * Draws the annual report cards on the installed printer in three steps: header, grade rows with
 * averages and workshops, and footer. PerfilFinalDe supplies the measurements and switches that
 * separate the layouts, and one CuerpoFinal per page turns the student's records into row boxes
 * and averages. The body returns the height where the footer starts, and the footer answers
 * whether it fitted. RegistraBoletinesFinal ties these to the run through closures sharing one
 * EstadoFinal, which the course preparation must fill before cards are drawn. The header must run
 * first, as the rows print in the font size it leaves.
 */
#include "academic/ui/boletin_final.h"

#include "academic/boletin_final.h"
#include "academic/calculo_notas.h"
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

// The profiles are function statics, built once and returned by reference, so a body can keep the
// reference while it draws. A family without a profile of its own gets the general one.
const PerfilBoletinFinal& PerfilFinalDe(FamiliaBoletin familia)
{
    static const PerfilBoletinFinal general{FamiliaBoletin::Final, 450, {3200, 7630, 8260, 12690, 13320}, true, false,
                                            false};
    static const PerfilBoletinFinal ponderado = [] {
        PerfilBoletinFinal p{FamiliaBoletin::FinalPonderado, 500, {3200, 7000, 7630, 8260, 12060, 12690, 13320},
                             false, true, true};
        // The box is as tall as a row here, which leaves its second line, 330 below the top,
        // inside the frame.
        p.altoTaller = 500;
        p.lineaTaller = 200;
        p.situacionEnCuerpo = true;
        // Type 1 workshops print a mean on their second line only, type 2 workshops on both lines.
        p.mediasTaller = {{{false, true}, {true, true}}};
        return p;
    }();
    static const PerfilBoletinFinal celdra = [] {
        PerfilBoletinFinal p{FamiliaBoletin::FinalCeldra, 450, {3200, 7630, 8260, 12690, 13320}, false, false, false};
        p.porTipoEva = true;
        return p;
    }();
    switch (familia) {
    case FamiliaBoletin::FinalPonderado: return ponderado;
    case FamiliaBoletin::FinalCeldra: return celdra;
    default: return general;
    }
}

namespace {

constexpr double kFinX = 13950;
constexpr double kInicioGrilla = 2350;
// Slot n of a period prints at its base plus 250 * n, counting from 1. Slot 1 of the first period
// falls at 3360 and slot 14 at 6610, short of the rule at 7000; slot 1 of the second falls at
// 8420, past the rule at 8260.
constexpr double kBaseP1 = 3110;
constexpr double kBaseP2 = 8170;
constexpr double kPasoRanura = 250;

DrawingSurface& hojaFinal()
{
    // Asked for on each call and not cached, because the run swaps the program's printer for its
    // recording while it draws.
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
    // Adding half a tenth before the cast rounds away from zero. Without it a product landing just
    // under 56 would be cut to 55.
    return static_cast<int>(ValorNumero(guardado) * 10 + (ValorNumero(guardado) < 0 ? -0.5 : 0.5));
}

void reglasVerticales(const PaginaFinal& p, const PerfilBoletinFinal& perfil, double y0, double y1)
{
    // The course's switch covers titles, rows and workshops here; the average box and the footer
    // test the same flag themselves.
    if (p.curso->sinLineasVerticales)
        return;
    for (double x : perfil.reglas)
        hojaFinal().line(x, y0, x, y1);
}

QString nombreCompleto(const AlumnoBoletin& a)
{
    // A missing part leaves its separating space behind, which is why the footer's message runs
    // this text through simplified().
    return a.nombres + QLatin1Char(' ') + a.apellidoPaterno + QLatin1Char(' ') + a.apellidoMaterno;
}

// The grades of one record on a line from a base X; the walk's sum and count.
RecorridoNotas imprimeRecorrido(const QString& nota, double base, double y)
{
    // Each grade keeps its own slot, so an empty slot stays as a gap under its column number: a
    // grade in slot 3 of the first period prints at 3110 + 750 = 3860 even if slot 2 is blank.
    const RecorridoNotas r = RecorreNotas(nota);
    for (const NotaRecorrida& n : r.notas)
        escribeFinal(base + kPasoRanura * n.ranura, y, TextoDecimas(n.decimas));
    return r;
}

void imprimePonderado(const RecorridoNotas& r, const std::optional<int>& porcentaje, double x, double y)
{
    // Without a percentage, or when the line yields no weighted value, the column stays blank
    // instead of showing a zero.
    if (!porcentaje)
        return;
    if (const auto v = ValorPonderadoLinea(r.suma, r.cuenta, *porcentaje))
        escribeFinal(x, y, *v);
}

// What the body carries from row to row of one call.
struct EstadoCuerpoFinal {
    // Row boxes drawn so far. Multiplied by the profile's row height it gives the top of the next
    // box, and after the last row the top of the average box.
    double fila = 0;
    qint64 sumaFinales = 0;  // tenths
    int cantFinales = 0;
    // Keyed by section and subject codes, since a subject with more than four records spreads over
    // several boxes that each reach the final column.
    std::set<std::pair<QString, int>> contadas;  // subjects whose final is already in the average
    // The combined subject: component grades pooled per period and their eleventh slots.
    std::array<int, 2> sumaComp{0, 0};
    std::array<int, 2> cantComp{0, 0};
    // Text of the eleventh slot, by period and then by component as numbered by indiceComponente.
    std::array<std::array<QString, 3>, 2> ranura11;
    // Period means in tenths, kept from the average column because the final column computes the
    // combined final from them. Zero means no mean has been obtained.
    std::array<int, 2> promCombinada{0, 0};
    int finalCombinada = 0;
};

int indiceComponente(int codAsi)
{
    // Code 3 gives 0, code 7 gives 1 and the rest share 2, so call it only for records that
    // componente() accepts.
    return codAsi == 3 ? 0 : codAsi == 7 ? 1 : 2;
}

}  // namespace

// --- Header --------------------------------------------------------------------------------------------

void ImprimeDatosEstablecimiento(const common::DatosEstablecimiento& datos, bool negrita)
{
    DrawingSurface& s = hojaFinal();
    // The date block hangs from the right edge so that it follows the paper. On a page 15840 twips
    // wide the reference is 14340, the labels start at 11900 and the values at 12600.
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
    const CursoBoletin& c = *p.curso;
    // This family names its title after the page's evaluation type and leaves out the period and
    // the partial or final choice that the other titles use.
    if (c.familia == FamiliaBoletin::FinalCeldra)
        return (p.tipoEva == 0 ? QStringLiteral("INFORME FINAL DE NOTAS SUMATIVA")
                               : QStringLiteral("INFORME FINAL DE NOTAS FORMATIVA")) +
               QLatin1Char(' ') + QString::number(c.anno);
    const QString tipo = c.informeFinal ? QStringLiteral("INFORME FINAL DE NOTAS") : QStringLiteral("INFORME PARCIAL DE NOTAS");
    return tipo + QLatin1Char(' ') + c.periodo + QLatin1Char(' ') + QString::number(c.anno);
}

// The header family: the school block, the title, the student lines and the column titles.
void encabezadoFinal(const PaginaFinal& p)
{
    DrawingSurface& s = hojaFinal();
    const CursoBoletin& c = *p.curso;
    const AlumnoBoletin& a = *p.alumno;
    const PerfilBoletinFinal& perfil = PerfilFinalDe(c.familia);
    // The block prints in the size the previous card's footer leaves, the first card too.
    s.setFontSize(8);
    // With no school data the block prints blank lines, but the date and time still appear.
    ImprimeDatosEstablecimiento(p.establecimiento ? *p.establecimiento : common::DatosEstablecimiento{}, true);
    s.setFontSize(9);
    common::CentraTextoImpresora(1000, tituloFinal(p));
    s.setFontSize(8);
    const char* etiquetas[] = {"ALUMNO", "CURSO", "APODERADO"};
    for (int i = 0; i < 3; ++i) {
        escribeFinal(100, 1300 + 200 * i, QString::fromLatin1(etiquetas[i]));
        escribeFinal(1300, 1300 + 200 * i, QStringLiteral(": "));
    }
    escribeFinal(1600, 1300, nombreCompleto(a));
    escribeFinal(1600, 1500, c.grado + QStringLiteral("º ") + c.letra + QLatin1Char(' ') + c.nombreEnsenanza.toUpper());
    escribeFinal(1600, 1700, a.apoderado);
    s.setFontBold(false);
    s.box(50, 2000, kFinX, 2350);
    s.setFontSize(7);
    escribeFinal(100, 2100, QStringLiteral("A S I G N A T U R A S"));
    // Size 6 stays in force when the header ends. The row code sets no size of its own, so
    // changing the last size set here also changes the grades.
    s.setFontSize(6);
    escribeFinal(4000, 2020, QStringLiteral("Calificaciones Parciales 1º Periodo"));
    escribeFinal(9060, 2020, QStringLiteral("Calificaciones Parciales 2º Periodo"));
    for (int i = 1; i <= 14; ++i) {
        // The column numbers sit 40 to the right of the grades: number 1 at 3400 over a grade at
        // 3360. Move these offsets together with kBaseP1 and kBaseP2.
        escribeFinal(3150 + 250 * i, 2200, QLatin1Char(' ') + QString::number(i));
        escribeFinal(8210 + 250 * i, 2200, QLatin1Char(' ') + QString::number(i));
    }
    const bool ponderado = c.familia == FamiliaBoletin::FinalPonderado;
    // The weighted columns have room only in this family, whose profile adds the rules at 7000 and
    // 12060.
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

// The three header entry points run the same code, and the layout comes from
// pagina.curso->familia. The body entry points fix their own family instead, so the course must
// carry the matching one or titles and rows would follow different rules.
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

// One period block of a row's first line: the average column, the final column (second period),
// the combined subject's mean and the grade walk.
struct BloqueFinal {
    int periodo = 0;  // 0 first, 1 second
    double xPromedio = 0;
    double base = 0;
};

class CuerpoFinal {
public:
    // Keeps references to the page and the profile, so both must outlive the object. The combined
    // subject needs the layout's switch as well as one of these two course codes; otherwise its
    // codes behave as ordinary subjects.
    CuerpoFinal(const PaginaFinal& p, const PerfilBoletinFinal& perfil) : p_(p), perfil_(perfil)
    {
        const QString curso = p.alumno->cursoAlumno;
        conCombinada_ = perfil.combinada && (curso == QStringLiteral("3101") || curso == QStringLiteral("3102"));
    }

    int dibuja()
    {
        std::vector<FilaNotaFinal> dePagina;
        // The page filter copies the matching records. A page whose type has none takes the
        // no-rows path even if the student has records of the other type.
        if (perfil_.porTipoEva)
            std::copy_if(p_.alumno->notasFinal.begin(), p_.alumno->notasFinal.end(), std::back_inserter(dePagina),
                         [&](const FilaNotaFinal& f) { return f.tipoEva == p_.tipoEva; });
        const std::vector<FilaNotaFinal>& filas = perfil_.porTipoEva ? dePagina : p_.alumno->notasFinal;
        if (filas.empty())
            return sinFilasFinal(p_);
        std::size_t i = 0;
        // fila() consumes at least one record per call, so the loop ends. It compares neighbours
        // only, so records must arrive grouped by subject and evaluation, and components ahead of
        // the combined subject, whose mean uses the grades pooled so far.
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
        // A box takes up to four neighbouring records of one subject: first and second period of
        // one evaluation, then the same pair of another. Evaluations A, A, B, B fill one box,
        // while A, B take two, because the second line is tried only after a complete pair. A
        // fifth record opens a new box. A record without a name matches nothing and gets a box to
        // itself.
        DrawingSurface& s = hojaFinal();
        const FilaNotaFinal& primera = filas[i];
        const std::optional<QString> materia = primera.nombre;
        // With the general height of 450, the third box (fila = 2) starts at 2350 + 900 = 3250.
        const double t = kInicioGrilla + perfil_.altoFila * e_.fila;
        // Components of the combined subject are indented by 200 to show that they belong under
        // it.
        const bool comp = componente(primera);
        s.box(comp ? 250 : 50, t, kFinX, t + perfil_.altoFila);
        reglasVerticales(p_, perfil_, t, t + perfil_.altoFila);
        escribeFinal(comp ? 300 : 100, t + 50, materia.value_or(QString()));

        // First line.
        const double l1 = t + 200;
        std::optional<QString> evaluacion = primera.evaluacion;
        escribeFinal(comp ? 550 : 250, l1, evaluacion.value_or(QString()));
        if (primera.porcentaje)
            escribeFinal(2000, l1, QString::number(*primera.porcentaje) + QLatin1Char('%'));
        bloque(primera, {0, 7730, kBaseP1}, l1);
        ++i;
        // The period comes from the position in the pair: the first record fills the left half and
        // its match the right half.
        if (i < filas.size() && mismoTexto(filas[i].nombre, materia) && mismoTexto(filas[i].evaluacion, evaluacion)) {
            bloque(filas[i], {1, 12790, kBaseP2}, l1);
            ++i;
            // Second line: another evaluation of the subject.
            if (i < filas.size() && mismoTexto(filas[i].nombre, materia)) {
                const double l2 = t + 330;
                const FilaNotaFinal& segunda = filas[i];
                evaluacion = segunda.evaluacion;
                escribeFinal(250, l2, evaluacion.value_or(QString()));
                if (segunda.porcentaje)
                    escribeFinal(2000, l2, QString::number(*segunda.porcentaje) + QLatin1Char('%'));
                // The second line shows grades and weighted values only. It skips bloque(), so
                // averages, finals and the component pools come from the first line alone.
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
        }
        e_.fila += 1;
        return i;
    }

    void bloque(const FilaNotaFinal& f, const BloqueFinal& b, double y)
    {
        // The order below matters. The combined mean has to be stored before columnaFinal() reads
        // it, and component grades are pooled last, ready for the combined subject's later row.
        const bool ex = eximida(f);
        const int per = b.periodo;
        // The combined subject's period mean: its components' pooled grades, with their eleventh
        // slots added once the first period has any.
        std::optional<int> mediaComb;
        if (combinada(f) && !ex && e_.cantComp[per] > 0) {
            // Adds to what the walk already pooled. Component grades of 50 and 60, the 60 in slot
            // 11, stand at 110 over 2; the slot text then adds another 60, and MediaCombinada
            // receives 170 over 3.
            if (e_.cantComp[0] > 0)
                for (const QString& texto : e_.ranura11[per])
                    if (const int d = DecimasRanura(texto); d > 0) {
                        e_.sumaComp[per] += d;
                        ++e_.cantComp[per];
                    }
            mediaComb = MediaCombinada(e_.sumaComp[per], e_.cantComp[per]);
            if (mediaComb)
                e_.promCombinada[per] = *mediaComb;
        }
        // An exemption wins over any mean. A component prints no average of its own, and an
        // ordinary subject shows its stored one.
        if (ex) {
            escribeFinal(b.xPromedio, y, QStringLiteral("EX"));
        } else if (combinada(f)) {
            if (mediaComb)
                escribeFinal(b.xPromedio, y, TextoDecimas(*mediaComb));
        } else if (!componente(f) && f.promedio) {
            escribeFinal(b.xPromedio, y, TextoDecimas(decimasGuardadas(*f.promedio)));
        }
        // Finals are taken from the second-period record, so a box without one neither prints nor
        // counts a final.
        if (per == 1)
            columnaFinal(f, y);
        const RecorridoNotas r = imprimeRecorrido(f.nota, b.base, y);
        if (perfil_.ponderadoCadaLinea)
            imprimePonderado(r, f.porcentaje, per == 0 ? 7100 : 12160, y);
        if (componente(f))
            acumulaComponente(f, per);
    }

    void acumulaComponente(const FilaNotaFinal& f, int per)
    {
        // Walks the grades again without drawing, since bloque() has already printed them.
        const RecorridoNotas r = RecorreNotas(f.nota);
        const int c = indiceComponente(f.codAsi);
        // Slots are two characters wide, so the eleventh starts at offset 2 * 10 = 20.
        const QString once = f.nota.mid(20, 2);
        for (const NotaRecorrida& n : r.notas) {
            e_.sumaComp[per] += n.decimas;
            ++e_.cantComp[per];
            // Set inside the loop, so a component without grades in the period does not record a
            // slot.
            e_.ranura11[per][c] = once;
            // A flagged subject's eleventh grade counts in the second period as well.
            if (n.ranura == 11 && f.pn == 1) {
                e_.sumaComp[1] += n.decimas;
                ++e_.cantComp[1];
                e_.ranura11[1][c] = once;
            }
        }
    }

    void columnaFinal(const FilaNotaFinal& f, double y)
    {
        constexpr double x = 13420;
        if (!f.promedioFinal)
            return;  // no final stored: nothing printed, nothing counted
        const int nf = decimasGuardadas(*f.promedioFinal);
        const bool ex = eximida(f);
        // Subjects with a nonzero final, other than codes 13 and 22, are handled as numbers in
        // this branch. The rest falls through to the exemption mark, the combined final or a
        // concept letter, none of which touches sumaFinales.
        if (f.codAsi != 13 && f.codAsi != 22 && nf != 0) {
            // Exempt subjects and components leave the column blank here and stay out of the
            // annual average.
            if (ex || componente(f))
                return;
            if (combinada(f)) {
                // Dividing by 20 averages the two periods and turns tenths into units: 55 and 60
                // give 115 / 20 = 5.75 before formatting. This branch prints without setting
                // finalCombinada.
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
                // Kept aside for cierre(), which adds it to the annual average as one more
                // subject.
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
        s.setFontSize(8);
        s.setFontBold(true);
        qint64 suma = e_.sumaFinales;
        int cant = e_.cantFinales;
        // With finals of 56 and 61 and a combined final of 58, the average is taken from 175 over
        // 3 instead of 117 over 2.
        if (e_.finalCombinada > 0) {
            suma += e_.finalCombinada;
            ++cant;
        }
        // Truncation needs both the layout's switch and the text in the school's name; in the
        // other cases the rounding rule applies. An empty result leaves the box without a number.
        const auto promedio = PromedioAnual(
                suma, cant, perfil_.trunca && p_.textoEnNombre ? ReglaPromedioAnual::Trunca : ReglaPromedioAnual::Redondea);
        if (promedio)
            escribeFinal(13420, yCaja + 150, TextoDecimas(*promedio));
        if (perfil_.situacionEnCuerpo)
            escribeFinal(13420, yCaja + 750, p_.alumno->situacion);
        s.setFontSize(7);
        s.setFontBold(true);
        escribeFinal(12200, yCaja + 30, QStringLiteral("PROMEDIO"));
        escribeFinal(12200, yCaja + 180, QStringLiteral("FINAL ANUAL"));
        s.setFontSize(6);
        s.setFontBold(false);
        // The average box is 400 high, and its verticals continue the row rules at 12060 and
        // 13320, so these values go together with the profiles.
        s.line(12060, yCaja + 400, kFinX, yCaja + 400);
        s.line(kFinX, yCaja, kFinX, yCaja + 400);
        if (!p_.curso->sinLineasVerticales) {
            s.line(12060, yCaja, 12060, yCaja + 400);
            s.line(13320, yCaja, 13320, yCaja + 400);
        }
        // Workshops start 600 below the top of the average box. Three general rows put that box at
        // 3700 and the first workshop at 4300; two workshops of 250 then make the returned footer
        // position 4800.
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
        // Works like fila(): first and second period on the first line, then the same on the
        // second, as long as type and name both match the first record.
        DrawingSurface& s = hojaFinal();
        const double yr = y;
        const double l1 = yr + perfil_.lineaTaller;
        const double l2 = yr + 330;
        s.box(50, yr, kFinX, yr + perfil_.altoTaller);
        reglasVerticales(p_, perfil_, yr, yr + perfil_.altoTaller);
        const FilaTallerFinal& primero = t[i];
        const std::optional<QString> nombre = primero.nombre;
        // Type 2 uses the second entry, and any other type falls back to the first.
        const auto& medias = perfil_.mediasTaller[primero.tipo == 2 ? 1 : 0];
        auto mismo = [&](std::size_t k) {
            return k < t.size() && t[k].tipo == primero.tipo && mismoTexto(t[k].nombre, nombre);
        };
        auto recorre = [&](const FilaTallerFinal& f, double base, double linea, bool media, double xMedia) {
            const RecorridoNotas r = imprimeRecorrido(f.nota, base, linea);
            // Workshops are passed a fixed weight of 100 because their line has no percentage of
            // its own.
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
            // A workshop's final appears as a concept letter and never enters the annual average,
            // which is printed before the workshops are drawn.
            if (segundo.promedioFinal && *segundo.promedioFinal != 0)
                if (const auto letra = ConceptoAsignatura(*segundo.promedioFinal))
                    escribeFinal(13420, l1, *letra);
            recorre(segundo, kBaseP2, l1, medias[0], 12160);
            ++i;
            if (mismo(i)) {
                // The second line's label and percentage are fixed texts, not read from the
                // record.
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
        // The height is the same for one record or four, so the next box and the footer depend
        // only on the number of boxes.
        y += perfil_.altoTaller;
        return i;
    }

    const PaginaFinal& p_;
    const PerfilBoletinFinal& perfil_;
    bool conCombinada_ = false;
    // The state belongs to the object, and each body call builds a new one, so sums cannot pass
    // from one card to the next.
    EstadoCuerpoFinal e_;
};

}  // namespace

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

// --- Footer --------------------------------------------------------------------------------------------

bool ImprimePieInformeFinal(const PaginaFinal& p, int posicion)
{
    DrawingSurface& s = hojaFinal();
    const QString& campus = p.curso->campus;
    // The position is narrowed to 16 bits, so posicion must not exceed 32742; a larger value would
    // not fit after adding 25.
    const double y = static_cast<qint16>(posicion + 25);
    s.line(50, y, 50, y + 400);
    s.line(50, y, kFinX, y);
    s.line(kFinX, y, kFinX, y + 400);
    s.line(50, y + 400, kFinX, y + 400);
    const bool qre = campus == QStringLiteral("QRE001");
    // For QRE001 the right-hand box ends 400 below the top instead of 800, and the column rules
    // further down stop at the same height.
    if (!qre) {
        s.line(12060, y + 800, kFinX, y + 800);
        s.line(kFinX, y, kFinX, y + 800);
    }
    s.setFontSize(8);
    escribeFinal(200, y + 650, QStringLiteral("OBSERVACIONES"));
    // The rule starts 100 after the measured label, so the font size must be set before
    // textWidth() is called.
    s.line(200 + s.textWidth(QStringLiteral("OBSERVACIONES")) + 100, y + 800, 11450, y + 800);
    s.line(200, y + 1100, 11450, y + 1100);
    // The attendance line is left out for QRC001.
    if (campus != QStringLiteral("QRC001"))
        escribeFinal(200, y + 150, QStringLiteral("Porcentaje de Asistencia : ") + TextoAsistenciaFinal(p.alumno->asistencia));
    s.setFontSize(7);
    s.setFontBold(true);
    escribeFinal(12200, y + 30, QStringLiteral("PROMEDIO"));
    escribeFinal(12200, y + 180, QStringLiteral("FINAL ANUAL"));
    escribeFinal(12200, y + 430, QStringLiteral("SITUACION"));
    escribeFinal(12200, y + 580, QStringLiteral("FINAL"));
    escribeFinal(13420, y + 430, p.alumno->situacion);
    s.setFontSize(8);
    s.setFontBold(false);
    if (!p.curso->sinLineasVerticales) {
        const double fin = qre ? y + 400 : y + 800;
        s.line(12060, y, 12060, fin);
        s.line(13320, y, 13320, fin);
    }
    auto firma = [&](double centro, const QString& nombre, const QString& cargo) {
        const double ancho = s.textWidth(nombre);
        const double x = centro - ancho / 2;
        s.line(x, y + 1600, x + ancho, y + 1600);
        escribeFinal(x, y + 1650, nombre);
        escribeFinal(centro - s.textWidth(cargo) / 2, y + 1800, cargo);
    };
    firma(kFinX / 4, p.pie ? p.pie->profesorJefe : QStringLiteral("  "), QStringLiteral("PROFESOR(A) JEFE"));
    firma(kFinX / 2 + kFinX / 4, p.pie ? p.pie->director : QStringLiteral("  "), QStringLiteral("DIRECTOR(A)"));
    // The posts at y + 1800 are the lowest text, so their bottom edge decides. The answer comes
    // after drawing: it reports a cut footer but does not prevent it.
    return y + 1800 + s.textHeight() <= s.scaleHeight();
}

// --- The run's drawings ----------------------------------------------------------------------------------

namespace {

// Shared by the closures of the three families. The students belong to the course prepared last,
// while the school data lasts until the run ends.
struct EstadoFinal {
    std::map<QString, AlumnoBoletin> alumnos;
    PieBoletin pie;
    common::DatosEstablecimiento establecimiento;
    bool conEstablecimiento = false;
    bool textoEnNombre = false;
    QStringList largas;  // cards whose footer passes the printable height
};

}  // namespace

void RegistraBoletinesFinal(std::map<FamiliaBoletin, DibujoBoletin>& dibujos)
{
    // Each closure holds a share of the state, which therefore lives as long as the registered
    // drawings.
    auto estado = std::make_shared<EstadoFinal>();
    // Builds a page of pointers into the shared state and the card, so it is good only for the
    // call at hand and must not be kept past the next course.
    auto pagina = [estado](const TarjetaBoletin& t) {
        PaginaFinal p;
        auto it = estado->alumnos.find(t.rut);
        if (it == estado->alumnos.end()) {
            // An unknown student gets an empty entry with its number, so the body prints the
            // no-rows message instead of following a null pointer.
            it = estado->alumnos.emplace(t.rut, AlumnoBoletin{}).first;
            it->second.rut = t.rut;
        }
        p.alumno = &it->second;
        p.curso = &t.curso;
        p.pie = &estado->pie;
        p.establecimiento = &estado->establecimiento;
        p.textoEnNombre = estado->textoEnNombre;
        // The card's page number doubles as the evaluation type: page 0 selects type 0 and page 1
        // selects type 1.
        p.tipoEva = t.pagina;
        return p;
    };
    auto prepara = [estado](const CursoBoletin& curso, const QStringList& ruts, platform::Connection& cn) {
        CursoLeido leido = LeeBoletinesCurso(curso, ruts, PromedioCurso::SoloActivos, cn);
        // The previous course's students go before the new ones are moved in, which also ends any
        // page that still points to them.
        estado->alumnos.clear();
        for (AlumnoBoletin& a : leido.alumnos)
            estado->alumnos[a.rut] = std::move(a);
        estado->pie = leido.pie;
        // The school and its name rule are read with the first course and reused until alTerminar
        // clears the flag.
        if (!estado->conEstablecimiento) {
            estado->establecimiento = common::LeeDatosEstablecimiento(cn);
            const QString texto = common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"),
                                                   QStringLiteral("param = 'BoletinTextoArdessa'"), {}, cn);
            estado->textoEnNombre =
                    NombreConTexto(estado->establecimiento.nombre, texto.isEmpty() ? QStringLiteral("ARDESSA") : texto);
            estado->conEstablecimiento = true;
        }
    };
    auto termina = [estado]() {
        QString aviso;
        if (!estado->largas.isEmpty())
            aviso = QStringLiteral("Estos informes no caben en la hoja y quedaron cortados:\n") +
                    estado->largas.join(QLatin1Char('\n'));
        // The warning list and the flag are reset here because the closures outlive the run;
        // otherwise the next one would repeat old warnings and keep old school data.
        estado->largas.clear();
        estado->conEstablecimiento = false;
        return aviso;
    };
    auto pie = [estado, pagina](const TarjetaBoletin& t, int posicion) {
        const PaginaFinal p = pagina(t);
        if (!ImprimePieInformeFinal(p, posicion)) {
            const QString linea = t.rut + QLatin1Char(' ') + nombreCompleto(*p.alumno).simplified() +
                                  QStringLiteral(" (") + t.curso.grado + QLatin1Char(' ') + t.curso.letra +
                                  QLatin1Char(')');
            // A student with two pages may overflow on both, and the warning should name the card
            // once.
            if (!estado->largas.contains(linea))
                estado->largas << linea;
        }
    };
    using Encabezado = void (*)(const PaginaFinal&);
    using Cuerpo = int (*)(const PaginaFinal&);
    const std::tuple<FamiliaBoletin, Encabezado, Cuerpo> familias[] = {
            {FamiliaBoletin::Final, &ImprimeEncabezadoInformeFinal, &ImprimeNotasInformeFinal},
            {FamiliaBoletin::FinalPonderado, &ImprimeEncabezadoInformeFinalPonderado,
             &ImprimeNotasInformeFinalPonderado},
            {FamiliaBoletin::FinalCeldra, &ImprimeEncabezadoInformeFinal_celdra, &ImprimeNotasInformeFinal_celdra},
    };
    for (const auto& [familia, encabezado, cuerpoDe] : familias) {
        DibujoBoletin d;
        d.encabezado = [pagina, encabezado](const TarjetaBoletin& t) { encabezado(pagina(t)); };
        // The value returned here is the posicion that the footer drawing expects.
        d.cuerpo = [pagina, cuerpoDe](const TarjetaBoletin& t) { return cuerpoDe(pagina(t)); };
        d.pie = pie;
        d.preparaCurso = prepara;
        d.alTerminar = termina;
        // Replaces any drawing already registered for the family. The three entries share the same
        // footer, preparation and ending.
        dibujos[familia] = d;
    }
}

}  // namespace kalmeo::academic
