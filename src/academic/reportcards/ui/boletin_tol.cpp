/*
 * Draws a period report card in three calls: the header prints the school block, title, labels and
 * column numbers; one of two bodies fills in the student, the subject rows and the workshop
 * tables; the footer adds observations and signatures. All of it goes to the program's current
 * printer, so that surface, with its font size and bold, is the state the functions share.
 * Averages are handled as whole tenths, 58 for 5.8. The bodies work down the sheet with running
 * heights, while header and footer use fixed ones.
 */
#include "academic/reportcards/ui/boletin_tol.h"

#include "academic/grades/calculo_notas.h"
#include "academic/reportcards/ui/columnas_boletin.h"
#include "academic/reportcards/ui/dibujos_boletin.h"
#include "common/ui/encabezados.h"
#include "platform/ui/printing/drawing_surface.h"

#include <QImage>

namespace kalmeo::academic {

using platform::DrawingSurface;

namespace {

// Looked up at each use and not cached: the run installs a recording surface through
// platform::setPrinter() while it draws, and the cards must land there.
DrawingSurface& imp()
{
    return platform::printer();
}

void en(double x, double y, const QString& texto)
{
    imp().moveTo(x, y);
    imp().printInline(texto);
}

// A subject or workshop name at (x, y) of its 400-twip row, kept in the name column: it wraps or
// shrinks rather than run into the first grade column.
void nombreEnFila(double x, double y, double arribaFila, const QString& texto)
{
    imp().printFitted(x, y, kFinColumnaNombre - x, arribaFila + 400 - y, texto);
}

// The student's and the course's average go out as one string, so these blanks alone set the
// distance between them, and it varies with the font in force.
QString blancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

int gradoDe(const CursoBoletin& c)
{
    return static_cast<int>(ValorNumero(c.grado));
}

// The cells of a grade string on the line y; `muestra` says whether slot k is printed.
template <typename Muestra>
void celdas(const QString& nota, double y, int caracteres, Muestra muestra)
{
    const QStringList ranuras = RanurasBoletin(nota, caracteres);
    for (int k = 1; k <= ranuras.size(); ++k) {
        // Slots count from 1, so the first cell starts at 3708 and the ninth at 6972. The step
        // must match the 408 of lineasGrilla().
        imp().moveTo(3300 + 408 * k, y);
        // Size 9 stays in force after the last cell, and the average printed next on the same row
        // comes out in it.
        imp().setFontSize(9);
        const QString celda = CeldaBoletin(ranuras[k - 1]);
        imp().setFontBold(CeldaReprobada(celda));
        // The test gets no slot number, so a row's cells are printed all or none.
        if (muestra())
            imp().printInline(celda);
        imp().setFontBold(false);
    }
}

// Draws the separators to the right of the slots, not the left edge itself. From 3660 the first
// falls at 4068 and the seventeenth at 10596, just short of the average column's line at 10600.
void lineasGrilla(double x0, double arriba, double abajo)
{
    for (int i = 1; i <= 17; ++i)
        imp().line(x0 + 408 * i, arriba, x0 + 408 * i, abajo);
}

// The mean of tenths cut to one decimal, as the cards have always printed it.
int cortaDecimas(int suma, int cuenta)
{
    // Integer division drops the rest: 58 and 59 add up to 117, and 117 / 2 gives 58, not 59. A
    // count of zero gives 0.
    return cuenta > 0 ? suma / cuenta : 0;
}

// The heights repeat those of the four labels in the header, 2600 to 3500 in steps of 300; moving
// one set means moving the other.
void alumno(const AlumnoBoletin& a, const CursoBoletin& c)
{
    imp().setFontSize(8);
    en(1500, 2600, a.rutFicha);
    en(1500, 2900, a.nombres + QLatin1Char(' ') + a.apellidoPaterno + QLatin1Char(' ') + a.apellidoMaterno);
    en(1500, 3200, c.grado + QLatin1Char(' ') + c.letra + QLatin1Char(' ') + c.nombreEnsenanza.toUpper());
    en(1500, 3500, a.apoderado);
}

// Remembers the last mark it was given. A row whose average yields no mark repeats the one before
// it, so rows must be fed in printing order; before the first mark the text is empty.
struct Concepto {
    QString ultimo;
    QString de(std::optional<QString> nuevo)
    {
        if (nuevo)
            ultimo = *nuevo;
        return ultimo;
    }
};

// The workshop rows; curricular rows are 400 apart, free-choice rows 500 with the name lower.
double talleres(const std::vector<TallerBoletin>& lista, const CursoBoletin& c, double inicio, bool libres,
                Concepto& concepto, bool promedioNumerico)
{
    imp().setFontBold(true);
    imp().setFontSize(10);
    en(100, inicio + (libres ? 150 : 50),
       libres ? QStringLiteral("T A L L E R E S    L I B R E    ELECCIÓN")
              : QStringLiteral("T A L L E R E S    C U R R I C U L A R E S"));
    imp().setFontBold(false);
    // One step above the first row, since the loop advances before it draws. Curricular rows
    // starting from 4500 have their first box at 4900.
    double y = inicio;
    const double paso = libres ? 500 : 400;
    for (const TallerBoletin& t : lista) {
        y += paso;
        imp().box(50, y, 11500, y + 400);
        imp().setFontSize(8);
        nombreEnFila(100, y + (libres ? 200 : 100), y, t.nombre);
        if (t.nota && NotaConValor(*t.nota))
            celdas(*t.nota, y + 100, 24, [] { return true; });
        if (t.promedioDecimas) {
            imp().moveTo(10950, y + 100);
            const int d = *t.promedioDecimas;
            // Asked for even when the number is printed instead, so that a later row without a
            // mark still inherits this one.
            const QString marca = concepto.de(ConceptoTaller(d));
            imp().setFontBold(d < kNotaAprobacion);
            // Numbers replace marks only for curricular workshops 17 to 20 of teaching code 110,
            // and only if the caller asks; the QRK001 body does.
            const bool numero = promedioNumerico && !libres && c.codEnsenanza == QStringLiteral("110") &&
                                t.codigo >= 17 && t.codigo <= 20;
            imp().printInline(numero ? TextoDecimas(d) : marca);
            imp().setFontBold(false);
        }
    }
    imp().line(3650, inicio + 400, 3650, y + 400);
    lineasGrilla(3650, inicio + 400, y + 400);
    imp().line(10600, inicio + 400, 10600, y + 400);
    // This is the top of the last row, not its bottom; callers add 400 to get below the table.
    return y;
}

}  // namespace

// Ends with size 8 and bold off. alumno() sets the size again but relies on bold being off.
void Imprimeencabezadopant_tol(const EncabezadoBoletin& e)
{
    DrawingSurface& s = imp();
    // The school block's labels in the size every later card leaves, on the first card of a run too.
    s.setFontSize(8);
    if (e.establecimiento)
        common::ImprimeEncabezadoEstabDetalle(*e.establecimiento, false);
    else
        common::ImprimeEncabezadoEstabDetalle(false);
    const QString titulo = QStringLiteral("INFORME FINAL DE NOTAS ") + e.periodo + QLatin1Char(' ') + e.anno;
    s.setFontSize(11);
    s.setFontBold(true);
    common::CentraTextoImpresora(300, titulo);
    s.setFontSize(8);
    if (!e.logo.isEmpty()) {
        const QImage logo(e.logo);
        if (!logo.isNull())
            s.paintPicture(logo, 10000, 980);
    }
    const QString etiquetas[] = {QStringLiteral("RUT ALUMNO"), QStringLiteral("ALUMNO"), QStringLiteral("CURSO"),
                                 QStringLiteral("APODERADO")};
    for (int i = 0; i < 4; ++i) {
        en(100, 2600 + 300 * i, etiquetas[i]);
        en(1300, 2600 + 300 * i, QStringLiteral(":"));
    }
    s.setFontBold(false);
    s.box(50, 2400, 11500, 3800);
    s.setFontBold(true);
    s.setFontSize(10);
    en(100, 4050, QStringLiteral("A S I G N A T U R A S"));
    s.setFontBold(false);
    s.setFontSize(8);
    for (int k = 1; k <= 17; ++k)
        en(3400 + 402 * k, 4150, QLatin1Char(' ') + QString::number(k));
    en(10700, 4000, QStringLiteral("  P       P"));
    en(10690, 4150, QStringLiteral("  S       C"));
}

// The signatures stand at one quarter and three quarters of the surface's width. Heights do not
// depend on where the body ended.
void imprimepiepant_tol(const PieBoletin& pie)
{
    DrawingSurface& s = imp();
    s.setFontSize(8);
    ObservacionesBoletin(13600, 11500);
    const double w = s.scaleWidth();
    FirmaBoletin(w / 4, 14700, pie.profesorJefe, QStringLiteral("PROFESOR(A) JEFE"));
    FirmaBoletin(w / 4 + w / 2, 14700, pie.coordinadora, QStringLiteral("COORDINADORA ACADÉMICA"));
}

int Imprimenotasalumnopant_tol(const AlumnoBoletin& a, const CursoBoletin& c)
{
    DrawingSurface& s = imp();
    alumno(a, c);
    const int g = gradoDe(c);
    const bool septimoOctavo = g == 7 || g == 8;
    double fila = kInicioTalleresSinAsignaturas;
    if (!a.asignaturas.empty()) {
        // Box, name and grade heights run separately. Boxes and names step 400 and grades 410, so
        // grades sit 30 below the top of the first row and 120 below that of the tenth.
        double linea = 3920, nombre = 0;
        int suma = 0, cuenta = 0;
        int sumaCombAlu = 0, sumaCombCur = 0, cuentaComb = 0;
        bool combinadaDibujada = false;
        std::optional<int> combinada;
        Concepto conceptoAlu, conceptoCur;
        s.box(50, 3900, 11500, 4400);
        for (const AsignaturaBoletin& as : a.asignaturas) {
            const int sec = static_cast<int>(ValorNumero(as.codSec));
            const int asi = as.codAsi;
            // In seventh and eighth grade these subjects are parts of a combined one: indented,
            // with their averages summed and not printed. The sector counts for code 5 only.
            const bool componente = septimoOctavo && ((sec == 3 && asi == 5) || asi == 6 || asi == 7);
            const bool esCombinada = sec == 3 && asi == 20;
            fila += 400;
            s.box(componente ? 400 : 50, fila, 11500, fila + 400);
            if (esCombinada)
                combinadaDibujada = true;
            nombre += 400;
            s.setFontSize(8);
            nombreEnFila(componente ? 500 : 100, 4080 + nombre, 4000 + nombre, as.nombre);
            linea += 410;
            if (as.nota && (NotaConValor(*as.nota) || esCombinada))
                celdas(*as.nota, linea + 100, 24, [&] {
                    // The combined row's own grades are held back in seventh and eighth grade, and
                    // so are the religion grades of an exempt student.
                    return !(esCombinada && septimoOctavo) && !(asi == 13 && a.eximidoReligion);
                });
            if (as.promedio) {
                s.moveTo(10700, linea + 100);
                const QString prom = TextoPromedioBoletin(*as.promedio);
                const int v = DecimasDeTexto(prom);
                s.setFontBold(v < kNotaAprobacion);
                // Both marks are fed on every row with an average, though only the religion row
                // prints them, so that row can inherit from an earlier subject.
                const QString cAlu = conceptoAlu.de(ConceptoAsignatura(v));
                // The course average loses its decimals before the lookup: 5.9 becomes 5 and is
                // looked up as 50.
                const QString cCur =
                        conceptoCur.de(ConceptoAsignatura(10 * static_cast<int>(ValorNumero(as.promedioCurso))));
                if (asi == 13) {
                    s.printInline((a.eximidoReligion ? QStringLiteral("Ex.")
                                   : cAlu == QStringLiteral("EX") ? blancos(5)
                                                                  : cAlu) +
                                  blancos(5) + cCur);
                    // The combined average is worked out on reaching the religion row, so the
                    // parts and the combined row must come earlier in the list. It is printed at a
                    // fixed height inside the fourth row, which spans 5600 to 6000.
                    if (combinadaDibujada && septimoOctavo) {
                        s.moveTo(10700, 5700);
                        if (cuentaComb != 0) {
                            const int alu = cortaDecimas(sumaCombAlu, cuentaComb);
                            // Tests whether the exact mean is a whole grade. Parts of 60, 55 and
                            // 65 add up to 180, a multiple of 30, and print as 6,0; the course's
                            // figure in that case prints without a decimal.
                            const bool entera = sumaCombAlu % (10 * cuentaComb) == 0;
                            const bool cursoEntero = sumaCombCur % (10 * cuentaComb) == 0;
                            const int cur = cortaDecimas(sumaCombCur, cuentaComb);
                            s.setFontBold(false);
                            s.printInline((entera ? QString::number(alu / 10) + QStringLiteral(",0")
                                                  : TextoDecimas(alu)) +
                                          blancos(4) +
                                          (cursoEntero ? QString::number(cur / 10) : TextoDecimas(cur)));
                            combinada = alu;
                        }
                    }
                } else if (v != 0) {
                    // Under teaching code 110 these codes stay out of the final average in every
                    // grade; a combined average, when there is one, is added after the loop.
                    if (!(c.codEnsenanza == QStringLiteral("110") && (asi == 5 || asi == 6 || asi == 7))) {
                        suma += v;
                        ++cuenta;
                    }
                    if (componente) {
                        sumaCombAlu += v;
                        sumaCombCur += DecimasDeTexto(as.promedioCurso);
                        ++cuentaComb;
                    } else {
                        s.printInline(prom + blancos(4) + as.promedioCurso);
                    }
                }
            }
            // The next row's name is drawn without setting bold, so a failing average must not
            // leave it on.
            s.setFontBold(false);
        }
        const double r = fila + 400;
        s.line(3660, 3900, 3650, r);
        s.line(10600, 3900, 10600, r);
        s.line(11050, 3900, 11050, r);
        lineasGrilla(3660, 3900, r);
        fila = r;
        s.box(50, r + 100, 11500, r + 500);
        s.setFontSize(8);
        en(8000, r + 250, QStringLiteral("PROMEDIO FINAL DEL PERIODO"));
        s.moveTo(10950, r + 250);
        if (cuenta != 0) {
            // The combined average weighs as one more subject: five subjects adding up to 300 and
            // a combined 59 give 359 / 6, printed from 59 tenths. With no counted subject the box
            // stays empty.
            if (combinada) {
                suma += *combinada;
                ++cuenta;
            }
            const int general = cortaDecimas(suma, cuenta);
            s.setFontBold(general < kNotaAprobacion);
            s.printInline(TextoDecimas(general));
            s.setFontBold(false);
        }
    }
    // One memory serves both workshop tables, so the first free-choice row can repeat the last
    // curricular mark.
    Concepto conceptoTaller;
    double u = fila;
    if (!a.talleresCurriculares.empty()) {
        // Starting 500 below the subject table clears the final average box, which ends at that
        // height.
        const double ultimo = talleres(a.talleresCurriculares, c, fila + 500, false, conceptoTaller, false);
        u = ultimo;
    }
    if (!a.talleresLibres.empty())
        talleres(a.talleresLibres, c, u + 400, true, conceptoTaller, false);
    return 0;
}

int Imprimenotasalumnopant_qna(const AlumnoBoletin& a, const CursoBoletin& c)
{
    DrawingSurface& s = imp();
    alumno(a, c);
    const int g = gradoDe(c);
    double y = kInicioTalleresSinAsignaturas;
    if (!a.asignaturas.empty()) {
        y = 4000;
        double linea = 3920, nombre = 0;
        int suma = 0, cuenta = 0;
        Concepto conceptoAlu, conceptoCur;
        s.box(50, 3900, 11500, 4400);
        for (const AsignaturaBoletin& as : a.asignaturas) {
            const int sec = static_cast<int>(ValorNumero(as.codSec));
            const int asi = as.codAsi;
            // Here the parts are sector 7 subjects. Their averages are not printed, yet they count
            // in the final average like the others, and no combined average is computed.
            const bool componente = (g == 7 || g == 8) && sec == 7 && (asi == 3 || asi == 7 || asi == 8);
            y += 400;
            s.box(componente ? 400 : 50, y, 11500, y + 400);
            nombre += 400;
            s.setFontSize(8);
            nombreEnFila(componente ? 500 : 100, 4080 + nombre, 4000 + nombre, as.nombre);
            linea += 410;
            if (as.nota && ((sec == 3 && asi == 20) || NotaConValor(*as.nota)))
                celdas(*as.nota, linea + 100, 0, [&] { return !(asi == 13 && a.eximidoReligion); });
            if (as.promedio) {
                s.moveTo(10700, linea + 100);
                const QString prom = TextoPromedioBoletin(*as.promedio);
                const int v = DecimasDeTexto(prom);
                s.setFontBold(v < kNotaAprobacion);
                const QString cAlu = conceptoAlu.de(ConceptoAsignatura(v));
                const QString cCur =
                        conceptoCur.de(ConceptoAsignatura(10 * static_cast<int>(ValorNumero(as.promedioCurso))));
                if (asi != 13) {
                    if (v != 0) {
                        suma += v;
                        ++cuenta;
                        // Same figures as the next branch with one more blank, which moves the
                        // course average slightly to the right for this subject.
                        if (c.codEnsenanza == QStringLiteral("110") && g >= 1 && g <= 4 && sec == 14 && asi == 14)
                            s.printInline(prom + blancos(5) + as.promedioCurso);
                        else if (!componente)
                            s.printInline(prom + blancos(4) + as.promedioCurso);
                    } else {
                        // With no average of the student's own, blanks take its place and the
                        // course average is still printed; the row adds nothing to the final
                        // average.
                        s.printInline(blancos(11) + as.promedioCurso);
                    }
                } else if (a.eximidoReligion) {
                    s.printInline(QStringLiteral("Ex.") + blancos(5) + cCur);
                } else if (cAlu != QStringLiteral("EX")) {
                    // A mark of EX is not printed on either side: the course's mark then stands
                    // alone after ten blanks, or the cell stays empty if both are EX.
                    s.printInline(cAlu + blancos(5) + cCur);
                } else if (cCur != QStringLiteral("EX")) {
                    s.printInline(blancos(10) + cCur);
                }
            }
            s.setFontBold(false);
        }
        s.line(3660, 3900, 3650, y + 400);
        s.line(10600, 3900, 10600, y + 400);
        s.line(11050, 3900, 11050, y + 400);
        lineasGrilla(3660, 3900, y + 400);
        // From here y is the bottom of the last subject row, and the average box and workshop
        // tables are placed from it.
        y += 400;
        s.box(50, y + 100, 11500, y + 500);
        s.setFontSize(8);
        en(8000, y + 250, QStringLiteral("PROMEDIO FINAL DEL PERIODO"));
        s.moveTo(10950, y + 250);
        if (cuenta != 0) {
            const int general = cortaDecimas(suma, cuenta);
            s.setFontBold(general < kNotaAprobacion);
            s.printInline(TextoDecimas(general));
            s.setFontBold(false);
        }
    }
    Concepto conceptoTaller;
    if (!a.talleresCurriculares.empty()) {
        y += 500;
        // The heading sits 50 below Y here; talleres() puts it 50 below its start as well.
        y = talleres(a.talleresCurriculares, c, y, false, conceptoTaller, true);
    }
    if (!a.talleresLibres.empty()) {
        // After a curricular table y is the top of its last row, so this moves to its bottom edge.
        y += 400;
        talleres(a.talleresLibres, c, y, true, conceptoTaller, false);
    }
    return 0;
}

}  // namespace kalmeo::academic
