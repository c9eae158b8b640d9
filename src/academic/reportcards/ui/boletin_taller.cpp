/*
 * Draws a student's page from top to bottom: heading, student block, subject rows, attendance
 * band, workshop sections and footer. The course's family picks a profile, and heading and body
 * both look it up, so their columns agree. The subject table returns the top of its last band, the
 * workshop sections take that height and return a new one, and the footer is placed from such a
 * height. Subject rows also fill an accumulator that the period's final average comes from, so
 * they run before the attendance band. Font size, bold and position live on the shared printer
 * surface and carry over between steps.
 */
#include "academic/reportcards/ui/boletin_taller.h"

#include "academic/grades/calculo_notas.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "academic/reportcards/ui/columnas_boletin.h"
#include "academic/reportcards/ui/dibujos_boletin.h"
#include "common/ui/encabezados.h"
#include "platform/paths.h"
#include "platform/ui/printing/drawing_surface.h"

#include <QDir>

#include <memory>

namespace kalmeo::academic {

using platform::DrawingSurface;

const PerfilBoletinTaller& PerfilDe(FamiliaBoletin familia)
{
    // The values are positional and must follow the field order of PerfilBoletinTaller: a field
    // inserted in the middle of the struct shifts the ones after it in the three initialisers,
    // often without a type error between neighbouring bools or numbers.
    static const PerfilBoletinTaller taller{FamiliaBoletin::Taller, false, 17, 24, true, QStringLiteral("Ex."),
                                            QString(), QString(), true, false, 17, 10600, true};
    static const PerfilBoletinTaller celdra{FamiliaBoletin::Celdra, true, 12, 0, false, QStringLiteral(" Ex."),
                                            QStringLiteral("  "), QStringLiteral("  "), false, true, 12, 10900, false};
    static const PerfilBoletinTaller formativa{FamiliaBoletin::Formativa, false, 17, 24, true, QStringLiteral("Ex."),
                                               QString(), QString(), false, false, 17, 10600, true};
    switch (familia) {
    case FamiliaBoletin::Celdra: return celdra;
    case FamiliaBoletin::Formativa: return formativa;
    // A family without its own case gets the default card's profile.
    default: return taller;
    }
}

QString RutaInsignia()
{
    // The two parts are joined without a separator, so the folder has to arrive with its trailing
    // slash.
    return platform::programFolder() + QStringLiteral("objetos/insignia_ardessa.gif");
}

namespace {

DrawingSurface& hoja()
{
    return platform::printer();
}

bool esMarcaCelda(const QString& celda)
{
    // The comparison is exact, leading blank included. A cell recognised here does not count as a
    // number in a subject row, so it is neither set in bold, pooled nor weighted.
    return celda == QStringLiteral(" P") || celda == QStringLiteral(" p");
}

void escribeEn(double x, double y, const QString& texto)
{
    hoja().moveTo(x, y);
    hoja().printInline(texto);
}

// The page frame the three layouts share: the establishment block, the title, the student labels
// and the head of the grade table; each layout adds its column captions.
void marcoPagina(const PaginaTaller& p, const QString& titulo, const QImage* imagen)
{
    DrawingSurface& s = hoja();
    // The school block in the size every later page leaves it, the first page of a run included,
    // whatever size the printer came with: a larger one runs "FECHA" into its value.
    s.setFontSize(8);
    // Without establishment data the block is left out and the rest of the page keeps its place,
    // since the positions below are absolute.
    if (p.establecimiento)
        common::ImprimeEncabezadoEstab(*p.establecimiento, true);
    s.setFontSize(9);
    s.setFontBold(false);
    common::CentraTextoImpresora(1000, titulo);
    s.setFontSize(8);
    // Two cases are skipped here: no picture for this card, and a picture file that could not be
    // decoded, which arrives as a non-null pointer to a null QImage.
    if (imagen && !imagen->isNull())
        s.paintPicture(*imagen, 10000, 880);
    const char* etiquetas[] = {"ALUMNO", "CURSO", "APODERADO"};
    // The labels stand at heights 1400, 1600 and 1800; bloqueAlumno writes the values at the same
    // three heights, so both must move together.
    for (int i = 0; i < 3; ++i) {
        escribeEn(100, 1400 + 200 * i, QString::fromLatin1(etiquetas[i]));
        escribeEn(1300, 1400 + 200 * i, QStringLiteral(":"));
    }
    s.setFontBold(false);
    s.box(50, 2500, 11500, 3000);
    s.setFontBold(true);
    s.setFontSize(10);
    escribeEn(100, 2650, QStringLiteral("A S I G N A T U R A S"));
    s.setFontBold(false);
    s.setFontSize(8);
    const PerfilBoletinTaller& perfil = PerfilDe(p.curso->familia);
    // The captions advance 402 twips and the grade cells 408, from different origins: caption 1
    // starts at 3802 and cell 1 at 3708, while at column 17 they nearly meet, at 10234 and 10236.
    for (int i = 1; i <= perfil.columnasNumeradas; ++i)
        escribeEn(3400 + 402 * i, 2750, QLatin1Char(' ') + QString::number(i));
    if (perfil.columnasExamen) {
        s.setFontSize(7);
        const std::pair<double, std::pair<const char*, const char*>> titulos[] = {
                {8600, {"PROM.", "PARC."}}, {9200, {"NOTA", "EXAM."}}, {9780, {"PROM.", " 80%"}},
                {10370, {"EXAM.", " 20%"}}, {10980, {"PROM.", " SEM."}}};
        for (const auto& [x, lineas] : titulos) {
            escribeEn(x, 2550, QString::fromLatin1(lineas.first));
            escribeEn(x, 2700, QString::fromLatin1(lineas.second));
        }
        s.setFontSize(8);
        s.line(3650, 2500, 3650, 3100);
    } else {
        escribeEn(10700, 2550, QStringLiteral("Promedio"));
        escribeEn(10690, 2700, QStringLiteral("Semestre"));
        s.line(3650, 2500, 3650, 3100);
        s.line(10600, 2500, 10600, 3100);
    }
}

QString tituloDosPaginas(const PaginaTaller& p)
{
    // Any evaluation type other than 0 is titled as formative.
    return (p.tipoEva == 0 ? QStringLiteral("INFORME DE NOTAS SUMATIVA ") : QStringLiteral("INFORME DE NOTAS FORMATIVA ")) +
           p.curso->periodo + QLatin1Char(' ') + QString::number(p.curso->anno);
}

void bloqueAlumno(const AlumnoBoletin& a, const CursoBoletin& c)
{
    hoja().setFontSize(8);
    hoja().setFontBold(false);
    escribeEn(1600, 1400, a.nombres + QLatin1Char(' ') + a.apellidoPaterno + QLatin1Char(' ') + a.apellidoMaterno);
    escribeEn(1600, 1600, c.grado + QLatin1Char(' ') + c.letra + QLatin1Char(' ') + c.nombreEnsenanza.toUpper());
    escribeEn(1600, 1800, a.apoderado);
}

// The running values of a body: the subject averages counted in the final average and the
// component grades pooled for the combined mean.
struct Acumulado {
    // Averages are held in whole tenths: subjects with 6,5 and 5,8 leave suma at 123 and cuenta at
    // 2. Exempt subjects, zero averages and the letter-graded subjects 13 and 22 stay out of both.
    int suma = 0, cuenta = 0;
    int sumaPool = 0, cuentaPool = 0;
    // The print height of the combined row, empty until a row of section 11, subject 6 with
    // something in its grade string is drawn. It outlives that row, so later code compares it with
    // the current height.
    std::optional<double> lineaCombinada;
    std::optional<int> combinada;
};

// One subject row at R: the box, the name, the grade cells and the average cell.
void filaAsignatura(const PaginaTaller& p, const PerfilBoletinTaller& perfil, const AsignaturaBoletin& as, int r,
                    bool conCombinada, Acumulado& acc)
{
    DrawingSurface& s = hoja();
    const AlumnoBoletin& a = *p.alumno;
    const CursoBoletin& c = *p.curso;
    // A component row is indented to 500, and its grades go into the pool for the combined mean.
    const bool componente = perfil.combinada && conCombinada && EsComponente(as.codSec, as.codAsi);
    const bool esCombinada = static_cast<int>(ValorNumero(as.codSec)) == 11 && as.codAsi == 6;
    const double x0 = componente ? 500 : 50;
    s.box(x0, r, 11500, r + 500);
    s.setFontSize(8);
    // A long name wraps or shrinks within its column and row, clear of the first grade column.
    const double xNombre = componente ? 500 : 100;
    s.printFitted(xNombre, r + 80, kFinColumnaNombre - xNombre, 500 - 80, as.nombre);
    s.moveTo(1000, r + 280);
    s.setFontSize(6);

    const bool porEva = c.familia != FamiliaBoletin::Taller;
    // The default card reads the subject's plain grades and average; the other families read the
    // pair for the page being drawn, so tipoEva must be 0 or 1 there.
    const std::optional<QString>& nota = porEva ? as.notaEva[p.tipoEva] : as.nota;
    const std::optional<QString>& promedio = porEva ? as.promedioEva[p.tipoEva] : as.promedio;
    // The combined row goes in even without grades of its own, because its height has to be
    // recorded for the mean to be printed.
    if (nota && (NotaConValor(*nota) || esCombinada)) {
        if (esCombinada)
            acc.lineaCombinada = r + 280;
        const bool religionEximida = as.codAsi == 13 && a.eximidoReligion;
        const QStringList ranuras = RanurasBoletin(*nota, perfil.caracteresNota);
        for (int k = 1; k <= ranuras.size(); ++k) {
            s.setFontSize(9);
            std::optional<QString> celda = CeldaTaller(ranuras[k - 1], true);
            // The mark becomes a blank rather than an empty optional, so the cell still passes the
            // next test but no longer counts as a number.
            if (celda && !perfil.marcaVisible && esMarcaCelda(*celda))
                celda = QStringLiteral(" ");
            if (!celda)
                continue;  // not a grade: the cell stays empty
            const bool numero = !celda->trimmed().isEmpty() && !esMarcaCelda(*celda);
            // Only slots 1 to 12 go to the numbered columns. Column k begins at 3242 + 408k, so
            // text at 3300 + 408k sits 58 twips inside it: slot 1 prints at 3708, right of the
            // rule at 3650.
            if (k <= 12) {
                s.setFontBold(numero && DecimasDeTexto(*celda) < kNotaAprobacion);
                if (!religionEximida) {
                    s.moveTo(3300 + 408 * k, r + 280);
                    s.printInline(*celda);
                }
                // Single grades are pooled, not subject averages: components with 6,0, 5,5 and 6,5
                // leave 180 and 3. The addition stands outside the exemption test above, which
                // governs printing alone.
                if (componente && numero) {
                    acc.sumaPool += DecimasDeTexto(*celda);
                    ++acc.cuentaPool;
                }
            } else if (perfil.columnasExamen && k == 13) {
                // Slot 13 is the exam grade, printed under its own heading and again at a 20%
                // weight in the fourth exam column.
                s.setFontBold(false);
                s.moveTo(9346, r + 280);
                s.printInline(*celda);
                if (numero) {
                    s.moveTo(10446, r + 280);
                    s.printInline(TextoPonderado(DecimasDeTexto(*celda), 20));
                }
            } else if (perfil.columnasExamen && k == 14 && ranuras[12] != QStringLiteral("  ")) {
                // Slot 14 is the partial average, followed by its 80% value. It stays off the page
                // while the exam slot is two blanks; reading ranuras[12] is within bounds because
                // k is already 14.
                s.setFontBold(false);
                s.moveTo(8746, r + 280);
                s.printInline(*celda);
                if (numero) {
                    s.moveTo(9896, r + 280);
                    s.printInline(TextoPonderado(DecimasDeTexto(*celda), 80));
                }
            }
            s.setFontBold(false);
        }
    }

    // The combined mean goes in this row's average cell: the row's own average is not drawn there
    // too, one value over the other.
    const bool mediaEnEstaFila = perfil.combinada && conCombinada && as.codAsi == 6 && acc.lineaCombinada &&
                                 *acc.lineaCombinada == r + 280 && MediaCombinada(acc.sumaPool, acc.cuentaPool);
    if (promedio) {
        s.moveTo(10950, r + 280);
        s.setFontBold(false);
        const QString v = TextoPromedioBoletin(*promedio);
        const int decimas = DecimasDeTexto(v);
        const QString letra = ConceptoAsignatura(decimas).value_or(QString());
        // Subjects 13 and 22 show a letter instead of a number and never enter the final average.
        if (as.codAsi != 13 && as.codAsi != 22) {
            if (a.eximidas.count(as.codAsi) > 0) {
                s.printInline(perfil.eximido);
            } else if (decimas != 0 && !(perfil.combinada && conCombinada && ComponentePorPromedio(as.codAsi))) {
                // The combined row's cell shows the mean of its components instead (below).
                if (!mediaEnEstaFila)
                    s.printInline(v);
                // The sum stands outside the condition above: the combined row's own average is
                // counted even when it is not drawn. Component averages are neither drawn nor
                // counted here.
                acc.suma += decimas;
                ++acc.cuenta;
            }
        } else if (c.informeFinal) {
            // The exemption text also needs a RUT longer than five characters; with a shorter one,
            // the row falls through to the letter test.
            if (a.eximidas.count(as.codAsi) > 0 && a.rut.size() > 5)
                s.printInline(perfil.eximido);
            else if (!(v == QStringLiteral("0,0") || (as.codAsi == 13 && letra == QStringLiteral("EX"))))
                s.printInline(perfil.antesDeConcepto + letra);
        }
        s.setFontBold(false);
    }

    // The combined mean, once the components before it were pooled.
    if (perfil.combinada && conCombinada && as.codAsi == 6 && acc.lineaCombinada) {
        // The pool holds just the rows drawn so far, so components must come before subject 6 in
        // the student's list. The position is saved and restored because the mean may belong to
        // another height than the current one.
        if (const auto m = MediaCombinada(acc.sumaPool, acc.cuentaPool)) {
            const double x = s.currentX(), y = s.currentY();
            s.moveTo(10950, *acc.lineaCombinada);
            s.printInline(TextoDecimas(*m));
            acc.combinada = *m;
            s.moveTo(x, y);
        }
    }
}

// The subject table, the attendance band and the final average; returns the band's top (2500
// when there is no subject).
int tablaAsignaturas(const PaginaTaller& p)
{
    DrawingSurface& s = hoja();
    const AlumnoBoletin& a = *p.alumno;
    const CursoBoletin& c = *p.curso;
    const PerfilBoletinTaller& perfil = PerfilDe(c.familia);
    const ReglasCampusBoletin reglas = ReglasCampus(c.campus);
    const bool conCombinada = perfil.combinada && ConCombinada(c.codEnsenanza, c.grado, reglas);
    int r = 2500;
    // With no subjects there is no attendance band or final average either, and the workshops
    // start right below the heading.
    if (a.asignaturas.empty())
        return r;
    Acumulado acc;
    for (const AsignaturaBoletin& as : a.asignaturas) {
        // Row tops go up by 500 from the heading: the first is 3000 and the tenth 7500. The
        // vertical rules wait until after the loop, when the bottom, r + 500, is known.
        r += 500;
        filaAsignatura(p, perfil, as, r, conCombinada, acc);
    }
    s.line(3650, 2700, 3650, r + 500);
    if (perfil.columnasExamen) {
        for (int k = 1; k <= 12; ++k)
            s.line(3650 + 408 * k, 2500, 3650 + 408 * k, r + 500);
        // The exam columns are 588 wide, starting from the twelfth rule at 8546: 8546 + 588 =
        // 9134, and so on to 10898.
        for (double x : {9134.0, 9722.0, 10310.0, 10898.0})
            s.line(x, 2500, x, r + 500);
    } else {
        s.line(10600, 2700, 10600, r + 500);
        for (int i = 1; i <= 17; ++i)
            s.line(3650 + 408 * i, 2500, 3650 + 408 * i, r + 500);
    }
    if (perfil.lineasCortas) {
        // Drawn before r advances, so r + 600 to r + 1000 is exactly the height of the attendance
        // box below.
        s.line(3250 + 408 * 18, r + 600, 3250 + 408 * 18, r + 1000);
        s.line(10600, r + 600, 10600, r + 1000);
    }
    r += 500;
    s.box(50, r + 100, 11500, r + 500);
    s.setFontSize(8);
    escribeEn(100, r + 250, TextoAsistencia(a.asistencia));

    // Campus rules reach the final average only in the layout that combines subjects; the others
    // pass default rules.
    const ReglasCampusBoletin reglasFinal = perfil.combinada ? reglas : ReglasCampusBoletin{};
    const std::optional<int> final =
            PromedioFinalPeriodo(acc.suma, acc.cuenta, acc.combinada, conCombinada, reglasFinal);
    if (c.informeFinal && final && *final != 0) {
        s.setFontSize(8);
        s.setFontBold(*final < kNotaAprobacion);
        escribeEn(10950, r + 250, perfil.antesDePromedioFinal + TextoDecimas(*final));
        s.setFontBold(false);
    }
    return r;
}

int seccionTalleres(const PerfilBoletinTaller& perfil, const std::vector<TallerBoletin>& lista, bool libres, int r)
{
    // An empty list leaves the height untouched, so the next section or the footer closes the gap.
    if (lista.empty())
        return r;
    DrawingSurface& s = hoja();
    // From a band top of 8000 the title goes at 8650 and the first workshop at 9000; two workshops
    // return 9500.
    const int t = r + 500;
    r = t;
    s.setFontBold(true);
    s.setFontSize(10);
    escribeEn(100, t + 150,
              libres ? QStringLiteral("T A L L E R E S    L I B R E    ELECCIÓN")
                     : QStringLiteral("T A L L E R E S    C U R R I C U L A R E S"));
    s.setFontBold(false);
    for (const TallerBoletin& taller : lista) {
        r += 500;
        s.box(50, r, 11500, r + 500);
        s.setFontSize(8);
        s.printFitted(100, r + 200, kFinColumnaNombre - 100, 500 - 200, taller.nombre);
        if (taller.nota && NotaConValor(*taller.nota)) {
            const QStringList ranuras = RanurasBoletin(*taller.nota, 0);
            for (int k = 1; k <= ranuras.size(); ++k) {
                s.setFontSize(9);
                const std::optional<QString> celda = CeldaTaller(ranuras[k - 1], false);
                const bool numero = celda && !celda->trimmed().isEmpty();
                // A zero grade is left blank in curricular workshops but printed in the elective
                // ones.
                if (celda && !(numero && !libres && DecimasDeTexto(*celda) == 0)) {
                    s.setFontBold(numero && DecimasDeTexto(*celda) < kNotaAprobacion);
                    s.moveTo(3300 + 408 * k, r + 200);
                    s.printInline(*celda);
                }
                s.setFontBold(false);
            }
        }
        if (taller.promedioDecimas) {
            const int d = *taller.promedioDecimas;
            s.moveTo(10950, r + 200);
            // The pass mark is tested on the number, so a failing average is bold even when it
            // prints as a letter.
            s.setFontBold(d < kNotaAprobacion);
            s.printInline(perfil.promedioTallerComoValor ? TextoDecimas(d) : ConceptoTaller(d).value_or(QString()));
            s.setFontBold(false);
        }
    }
    s.line(3650, t + 500, 3650, r + 500);
    for (int i = 1; i <= perfil.lineasTaller; ++i)
        s.line(3650 + 408 * i, t + 500, 3650 + 408 * i, r + 500);
    s.line(perfil.lineaFinalTaller, t + 500, perfil.lineaFinalTaller, r + 500);
    return r;
}

int cuerpo(const PaginaTaller& p)
{
    bloqueAlumno(*p.alumno, *p.curso);
    // The table is drawn first, as the argument, and its height tells the workshops where to
    // begin.
    return ImprimeTalleresPant_tall(p, tablaAsignaturas(p));
}

}  // namespace

void Imprimeencabezadopant_tall(const PaginaTaller& p)
{
    // The default card shows the picture only where the campus rules grant the badge.
    const QImage* insignia = ReglasCampus(p.curso->campus).insignia ? p.imagen : nullptr;
    marcoPagina(p, TituloBoletinTaller(p.curso->campus, p.curso->periodo, QString::number(p.curso->anno),
                                       p.curso->annoTrimestral),
                insignia);
}

void Imprimeencabezadopant_celdra(const PaginaTaller& p)
{
    marcoPagina(p, tituloDosPaginas(p), nullptr);
}

void Imprimeencabezadopant_tall_formativa(const PaginaTaller& p)
{
    marcoPagina(p, tituloDosPaginas(p), p.imagen);
}

int Imprimenotasalumnopant_tall(const PaginaTaller& p)
{
    // The three bodies are the same call; the course's family makes the difference through the
    // profile.
    return cuerpo(p);
}

int Imprimenotasalumnopant_celdra(const PaginaTaller& p)
{
    return cuerpo(p);
}

int Imprimenotasalumnopant_tall_formativa(const PaginaTaller& p)
{
    return cuerpo(p);
}

int ImprimeTalleresPant_tall(const PaginaTaller& p, int r)
{
    const PerfilBoletinTaller& perfil = PerfilDe(p.curso->familia);
    r = seccionTalleres(perfil, p.alumno->talleresCurriculares, false, r);
    return seccionTalleres(perfil, p.alumno->talleresLibres, true, r);
}

bool imprimepiepant_tall(int posicion, const PieBoletin& pie)
{
    DrawingSurface& s = hoja();
    const int b = posicion + 400;
    s.setFontSize(8);
    ObservacionesBoletin(b + 650, 11500);
    const double q = s.scaleWidth() / 4;
    const double h = s.scaleWidth() / 2;
    FirmaBoletin(q, b + 1800, pie.profesorJefe, QStringLiteral("PROFESOR(A) JEFE"));
    FirmaBoletin(q + h, b + 1800, pie.director, QStringLiteral("DIRECTOR(A)"));
    // The footer is already drawn when this is worked out. For a position of 8000 the page must
    // hold 10400 plus one line of text.
    return b + 2000 + s.textHeight() <= s.scaleHeight();
}

// --- The run's drawings of the three families ---------------------------------------------------------

namespace {

// The run's state with the pictures it decodes once per run.
class EstadoTaller : public EstadoCorridaBoletin {
public:
    const QImage* imagen(const QString& ruta)
    {
        if (ruta.isEmpty())
            return nullptr;
        auto it = imagenes_.find(ruta);
        // A failed read is stored too, so the file is not tried again. Map nodes do not move on
        // insertion, so pointers handed out stay valid until alTerminar clears the map.
        if (it == imagenes_.end())
            it = imagenes_.emplace(ruta, QImage(ruta)).first;  // a picture that cannot be read: null
        return &it->second;
    }

private:
    void alTerminar() override { imagenes_.clear(); }
    std::map<QString, QImage> imagenes_;  // by path
};

}  // namespace

void RegistraBoletinesTaller(std::map<FamiliaBoletin, DibujoBoletin>& dibujos)
{
    // The lambdas below copy this shared pointer, which keeps the state and its pictures alive
    // after this function returns.
    auto estado = std::make_shared<EstadoTaller>();
    const std::function<PaginaTaller(const TarjetaBoletin&)> pagina = [estado](const TarjetaBoletin& t) {
        PaginaTaller p = estado->pagina<PaginaTaller>(t);
        const QString ruta = t.curso.familia == FamiliaBoletin::Taller ? RutaInsignia() : t.curso.logo;
        p.imagen = t.curso.familia == FamiliaBoletin::Celdra ? nullptr : estado->imagen(ruta);
        return p;
    };
    RegistraDibujos<PaginaTaller>(
        dibujos, estado, pagina,
        [estado](const TarjetaBoletin&, int posicion) { return imprimepiepant_tall(posicion, estado->pie); },
        {{FamiliaBoletin::Taller, &Imprimeencabezadopant_tall, &Imprimenotasalumnopant_tall},
         {FamiliaBoletin::Celdra, &Imprimeencabezadopant_celdra, &Imprimenotasalumnopant_celdra},
         {FamiliaBoletin::Formativa, &Imprimeencabezadopant_tall_formativa, &Imprimenotasalumnopant_tall_formativa}},
        FamiliaBoletin::Formativa);
}

}  // namespace kalmeo::academic
