/*
 * Keeps the grade-entry differences between campuses as data and answers questions from them.
 * PoliticaDe hands out one row of a table built on first use; the caller then passes that row,
 * with the chosen course and subject, to the other functions, which keep no state of their own.
 * They tell which columns count twice, which widths and tints a subject load needs, and whether
 * saving is refused. The averaging columns and the tinted columns follow related but not identical
 * conditions, so a change to one needs a look at the other.
 */
#include "academic/grades/politica_notas.h"

#include <algorithm>
#include <vector>

namespace kalmeo::academic {

namespace {

// Each entry starts from the defaults of PoliticaNotas, so only what differs is set. Assigning a
// list such as borraFila replaces the default ranges; it does not add to them.
std::vector<PoliticaNotas> construyeTabla()
{
    std::vector<PoliticaNotas> tabla;

    PoliticaNotas qra;
    qra.campus = QStringLiteral("QRA001");
    qra.redondeo = Redondeo::MasCuatroCentesimas;
    qra.leyendaExamen = true;
    qra.ocultasAlAbrir = {14, 15, 16, 30, 31, 32, 33, 36};
    qra.marcaExamen = MarcaExamen::UltimaRanura;
    qra.gradoMaximoColumna29 = 4;
    tabla.push_back(qra);

    // A copy of the entry above: whatever is changed there reaches this campus too unless it is
    // set again here.
    PoliticaNotas qrk = qra;
    qrk.campus = QStringLiteral("QRK001");
    qrk.gradoMaximoColumna29 = 6;
    qrk.ocultaColumna31ConColumna29 = true;
    tabla.push_back(qrk);

    PoliticaNotas qrh;
    qrh.campus = QStringLiteral("QRH001");
    qrh.redondeo = Redondeo::MasCuatroCentesimas;
    qrh.tinte2021 = true;
    tabla.push_back(qrh);

    PoliticaNotas qrg;
    qrg.campus = QStringLiteral("QRG001");
    qrg.redondeo = Redondeo::MasCincoCentesimas;
    tabla.push_back(qrg);

    PoliticaNotas qrc;
    qrc.campus = QStringLiteral("QRC001");
    qrc.ocultasAlAbrir = {15, 17, 18, 34, 36, 37, 40, 41};
    qrc.marcaExamen = MarcaExamen::AntesYDespues;
    // Its grid holds fifteen slots a period, the second block from column 21: what the twelve-grade
    // grid has at 18 to 29 lies here at 21 to 32.
    qrc.dobleSegundo = DobleNotaSegundo{21, 31, 6};
    qrc.dosTiposEvaluacion = true;
    // A block whose "X" lies at column 30 or before takes its exam from slot 14, one further right
    // from slot 33.
    qrc.mezclaExamen = MezclaExamen{{14, 15, 16, 33, 34, 35}, 14, 33, 30, 60, 40};
    // With the cursor on 25, "f" falls in the second range and empties 21 to 31.
    qrc.borraFila = {{2, 11, 1}, {21, 31, 21}};
    qrc.correColumna = {{2, 11}, {21, 31}};
    qrc.vaciaColumna = {11, 12, 13, 31, 32};
    qrc.anchosAsignatura = {{33, 450}, {35, 450}, {38, 450}, {39, 450}, {14, 450}, {16, 450},
                            {34, 0},   {36, 0},   {37, 0},   {40, 0},   {41, 0},   {15, 0}};
    qrc.columnasSinTeclas = {15, 16, 34, 35};
    // The fields are filled by position, subjects before grades: 3, 7 and 8 are subjects, 1 and 2
    // grades.
    qrc.rechazosGrabacion = {{QStringLiteral("310"),
                              QStringLiteral("0011"),
                              {3, 7, 8},
                              {1, 2},
                              QStringLiteral("No se pueden guardar notas en esta asignatura, debe ingresarlas en "
                                             "Ciencias Naturales")}};
    tabla.push_back(qrc);

    PoliticaNotas qrf;
    qrf.campus = QStringLiteral("QRF001");
    qrf.rechazosGrabacion = {{QStringLiteral("310"),
                              QStringLiteral("0011"),
                              {6},
                              {2},
                              QStringLiteral("No se pueden guardar notas en esta asignatura")}};
    tabla.push_back(qrf);

    PoliticaNotas qrb;
    qrb.campus = QStringLiteral("QRB001");
    qrb.primerSemestreSegunCfg = true;
    tabla.push_back(qrb);

    return tabla;
}

// Grade 5 of type 110, in a year the setting covers, passes with a limit of 6 and fails with a
// limit of 4.
bool columna29(const PoliticaNotas& p, const SeleccionNotas& s)
{
    return p.gradoMaximoColumna29 > 0 && s.anno >= s.annoDobleNota && s.codEns == QLatin1String("110") && s.numGra >= 1 &&
           s.numGra <= p.gradoMaximoColumna29;
}

}  // namespace

const PoliticaNotas& PoliticaDe(const QString& campus)
{
    // Neither static changes after its first construction, so the references returned stay valid
    // and callers may keep them.
    static const std::vector<PoliticaNotas> tabla = construyeTabla();
    static const PoliticaNotas porDefecto;
    for (const PoliticaNotas& p : tabla)
        if (p.campus == campus)
            return p;
    return porDefecto;
}

std::vector<int> ColumnasCoeficiente(const PoliticaNotas& politica, const SeleccionNotas& seleccion, int inicioPeriodo)
{
    if (inicioPeriodo == 2)
        return {12};
    // A campus with its own second block is settled here, with its column or with none; it must
    // not reach the 28 and 29 rules below.
    if (const std::optional<DobleNotaSegundo>& d = politica.dobleSegundo) {
        const bool cuenta = inicioPeriodo == d->inicioPeriodo && seleccion.codEns == QLatin1String("110") &&
                            seleccion.numGra >= 1 && seleccion.numGra <= d->gradoMaximo &&
                            seleccion.anno >= seleccion.annoDobleNota;
        return cuenta ? std::vector<int>{d->columna} : std::vector<int>{};
    }
    if (inicioPeriodo != 18 && inicioPeriodo != 19)
        return {};
    // When the course does not qualify for 29 the answer is no column at all, not 28.
    if (politica.gradoMaximoColumna29 > 0)
        return columna29(politica, seleccion) ? std::vector<int>{29} : std::vector<int>{};
    return {28};
}

MarcasAsignatura MarcasDeAsignatura(const PoliticaNotas& politica, const SeleccionNotas& seleccion)
{
    MarcasAsignatura m;
    // Column 31 can be listed twice, 450 here and 0 further down, so the order of the list
    // matters: the hiding entry has to come last.
    m.anchos.push_back({31, 450});
    for (const AnchoColumna& a : politica.anchosAsignatura)
        m.anchos.push_back(a);
    m.columnasMarcadas.push_back(12);
    if (politica.gradoMaximoColumna29 > 0) {
        if (columna29(politica, seleccion)) {
            if (politica.ocultaColumna31ConColumna29)
                m.anchos.push_back({31, 0});
            m.columnasMarcadas.push_back(29);
        }
    } else {
        // Unlike ColumnasCoeficiente, this does not look at grade or year: the double-grade column
        // is tinted even for a course where it counts once.
        m.columnasMarcadas.push_back(politica.dobleSegundo ? politica.dobleSegundo->columna : 28);
    }
    return m;
}

std::optional<QString> RechazoGrabacion(const PoliticaNotas& politica, const SeleccionNotas& s)
{
    const auto contiene = [](const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    // All four fields must match, and the year plays no part. The first matching entry gives the
    // message.
    for (const AsignaturaRechazada& r : politica.rechazosGrabacion)
        if (r.codEns == s.codEns && r.codSec == s.codSec && contiene(r.asignaturas, s.codAsi) &&
            contiene(r.grados, s.numGra))
            return r.mensaje;
    return std::nullopt;
}

}  // namespace kalmeo::academic
