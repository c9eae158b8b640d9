/*
 * Holds the fixed rules behind the evaluation windows and their prints, as functions that depend
 * on their arguments alone and touch no database. One profile for each window family says how that
 * window behaves, and the other functions take the profile, campus code or teaching type and
 * answer with a default mark, a template name, formula texts or a list of item types. Campus and
 * teaching type are compared as exact text, usually through small tables searched from the top, so
 * the order of rows is part of the rule. Profiles and catalogues are static objects built on first
 * use and handed out by constant reference or pointer, valid until the program ends.
 */
#include "academic/sheets/perfil_hoja.h"

#include <QRegularExpression>

namespace kalmeo::academic {

namespace {

const QString k110 = QStringLiteral("110");
const QString k310 = QStringLiteral("310");

// Exact, case-sensitive comparison; an empty list gives false, which is why buscaRegla tests the
// size before asking.
bool esUno(const QString& campus, std::initializer_list<const char*> lista)
{
    for (const char* c : lista)
        if (campus == QLatin1String(c))
            return true;
    return false;
}

// A campus rule: the value for a campus (empty code: every other campus), among the teaching types
// named (none: all).
struct ReglaCampus {
    const char* campus;
    // An initializer_list does not own its elements, so a rule is to be used within the call that
    // lists it; a copy kept longer would point at a destroyed array.
    std::initializer_list<const char*> ensenanzas;
    const char* valor;
};

// The first row that fits both campus and teaching type wins, so a campus's own row must stand
// before the general one with the empty code. A row with an empty value also ends the search: that
// is how a campus is kept out of a later general rule. The caller cannot tell that case from no
// match, as both give an empty string.
QString buscaRegla(std::initializer_list<ReglaCampus> reglas, const QString& campus, const QString& codEns)
{
    for (const ReglaCampus& r : reglas) {
        if (*r.campus && campus != QLatin1String(r.campus))
            continue;
        if (r.ensenanzas.size() > 0 && !esUno(codEns, r.ensenanzas))
            continue;
        return QString::fromUtf8(r.valor);
    }
    return {};
}

}  // namespace

const PerfilHoja& PerfilDesarrollo()
{
    // The lambda runs once, on the first call, and the result is constant afterwards. The inner
    // `p` hides the static one while it is being filled.
    static const PerfilHoja p = [] {
        PerfilHoja p;
        p.familia = data::Familia::Desarrollo;
        p.ventana = QStringLiteral("Form_Informe_Personalidad");
        p.titulo = QStringLiteral("Informe de Desarrollo Personal y Social");
        p.soloBasicaMedia = true;
        p.listas = ListasPropias::ProfesorODocente;
        p.sinCursosAlGrabar = QStringLiteral("Ud. no tiene privilegios para revisar este modulo");
        p.otroCursoAlGrabar = QStringLiteral("Ud. no tiene privilegios para revisar este curso");
        p.editorLibre = true;
        // Of the five profiles this is the only one with the flag set, and CodigoPorDefecto
        // answers an empty code without it.
        p.pasoDefecto = true;
        p.preguntaAlCerrar = true;
        p.cierreExigeObservacion = false;
        p.fuentes = {QStringLiteral("Pequeño"), QStringLiteral("Normal")};
        return p;
    }();
    return p;
}

const PerfilHoja& PerfilPreescolar()
{
    static const PerfilHoja p = [] {
        PerfilHoja p;
        p.familia = data::Familia::Preescolar;
        p.ventana = QStringLiteral("Form_pre_3_eval_evaluacion");
        p.titulo = QStringLiteral("Evaluación de Pre-Basica");
        p.soloBasicaMedia = false;
        p.listas = ListasPropias::DocenteSinPrebasica;
        p.sinCursosAlGrabar = QStringLiteral("Ud. no tiene privilegios para realizar cambios en este modulo");
        p.otroCursoAlGrabar = QStringLiteral("Ud. no tiene privilegios para realizar cambios en este Curso");
        p.editorLibre = false;
        p.pasoDefecto = false;
        p.preguntaAlCerrar = false;
        p.cierreExigeObservacion = true;
        // PlantillaPreescolar compares these texts literally, so renaming a choice here without
        // changing it there would select another template.
        p.fuentes = {QStringLiteral("Grande"), QStringLiteral("Normal"), QStringLiteral("Pequeño")};
        p.botonAnteriores = QStringLiteral("Informes Anteriores 2019");
        return p;
    }();
    return p;
}

namespace {

// What the three earlier generations share; each then differs where its own profile says.
PerfilHoja perfilAnterior(data::Familia f, const char* ventana, const char* titulo)
{
    // Starts from a copy of the current pre-school profile, so a change made there reaches the
    // three earlier generations unless it is overridden here or in their own functions. The button
    // text is cleared for that reason; otherwise they would inherit "Informes Anteriores 2019".
    PerfilHoja p = PerfilPreescolar();
    p.familia = f;
    p.ventana = QString::fromLatin1(ventana);
    p.titulo = QString::fromUtf8(titulo);
    p.fuentes = {QStringLiteral("Pequeño"), QStringLiteral("Normal")};
    p.botonAnteriores.clear();
    p.botonAbrir = false;
    p.reabreAlGrabar = true;
    p.cierreExigeCarga = true;
    return p;
}

}  // namespace

// The end of the chain of earlier windows: it sets no button of its own, while the semester and
// second-generation profiles both name its window in `ventanaAnteriores`.
const PerfilHoja& PerfilPreEval()
{
    static const PerfilHoja p = [] {
        PerfilHoja p = perfilAnterior(data::Familia::PreEval, "Form_pre_eval_evaluacion", "Evaluación de Pre-Basica");
        p.cursoAlGrabar = PruebaCurso::Primero;
        return p;
    }();
    return p;
}

const PerfilHoja& PerfilPreSemestre()
{
    static const PerfilHoja p = [] {
        PerfilHoja p = perfilAnterior(data::Familia::PreSemestre, "Form_pre_eval_evaluacion_Semestre",
                                      "Evaluación de Pre-Basica Segundo Semestre");
        p.periodoInicial = QStringLiteral("Segundo Semestre");
        p.sinCursosAlGrabar = QStringLiteral("Ud. no tiene privilegios para revisar este modulo");
        p.otroCursoAlGrabar = QStringLiteral("Ud. no tiene privilegios para revisar este curso");
        p.botonAnteriores = QStringLiteral("Semestres Anteriores");
        p.ventanaAnteriores = QStringLiteral("Form_pre_eval_evaluacion");
        p.anterioresCierra = true;
        return p;
    }();
    return p;
}

const PerfilHoja& PerfilPreEval2()
{
    static const PerfilHoja p = [] {
        PerfilHoja p = perfilAnterior(data::Familia::PreEval2, "Form_pre_2_eval_evaluacion", "Evaluación PRE-BASICA");
        // An empty list makes MuestraFuentes answer false on every campus, in step with
        // PlantillaPreEvalAnterior, which ignores the font for this family.
        p.fuentes.clear();
        p.cursoAlCargar = PruebaCurso::Primero;
        p.cursoAlGrabar = PruebaCurso::Primero;
        p.botonAnteriores = QStringLiteral("Informes anteriores al 2014");
        p.ventanaAnteriores = QStringLiteral("Form_pre_eval_evaluacion");
        p.anterioresCierra = true;
        p.filasSinAlumno = true;
        return p;
    }();
    return p;
}

// Matches the exact window name, so a new profile has to join this list to be found. The pointer
// refers to a static profile and must not be deleted; an unknown name gives null.
const PerfilHoja* PerfilDeVentana(const QString& ventana)
{
    for (const PerfilHoja* p : {&PerfilDesarrollo(), &PerfilPreescolar(), &PerfilPreEval(), &PerfilPreSemestre(),
                                &PerfilPreEval2()})
        if (p->ventana == ventana)
            return p;
    return nullptr;
}

// Every text other than "Primer Semestre", the empty one included, counts as period 2.
int PeriodoDeTexto(const QString& texto)
{
    return texto == QLatin1String("Primer Semestre") ? 1 : 2;
}

// Reads just the digits at the start, after optional blanks: "5 Básico" gives 5 and "Kinder" gives
// 0. A number too large for int also gives 0.
int NumeroGrado(const QString& texto)
{
    static const QRegularExpression inicio(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch m = inicio.match(texto);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString DefectoAlCargar(const PerfilHoja& p, const QString& campus, const QString& codEns)
{
    if (p.familia == data::Familia::Preescolar)
        return buscaRegla({{"QRH001", {"996", "010"}, "Logrado"}}, campus, codEns);
    // The empty rows for QRA001 and QRK001 stop the search before the general row, so those
    // campuses load without a default. Elsewhere 996 and 010 give "Logrado" and other types
    // nothing.
    if (p.familia != data::Familia::Desarrollo)
        return buscaRegla({{"QRA001", {}, ""}, {"QRK001", {}, ""}, {"", {"996", "010"}, "Logrado"}}, campus, codEns);
    // Order decides here. QRC001 with 310 passes the three empty rows and the 110 row, then stops
    // at its own "Logrado"; another campus with 310 goes one row further and gets "Desarrollo
    // normal". QRD001 stops at its empty row for every teaching type.
    return buscaRegla({{"QRA001", {}, ""},
                       {"QRK001", {}, ""},
                       {"QRD001", {}, ""},
                       {"", {"110"}, "Logrado"},
                       {"QRC001", {"310"}, "Logrado"},
                       {"", {"310"}, "Desarrollo normal"}},
                      campus, codEns);
}

QString DefectoDobleClic(const PerfilHoja& p, const QString& campus, const QString& codEns)
{
    // The last row names neither campus nor type, so this search always finds a value.
    if (data::EsPreescolar(p.familia))
        return buscaRegla({{"QRA001", {}, "Excelente Desarrollo"}, {"QRK001", {}, "Excelente Desarrollo"}, {"", {}, "Logrado"}},
                          campus, codEns);
    return codEns == k110 ? QStringLiteral("Logrado") : QStringLiteral("Altamente Desarrollado");
}

// The codes agree with the texts DefectoDobleClic gives for this family: NombreValorDesarrollo
// turns "L" into "Logrado" and "AD" into "Altamente Desarrollado".
QString CodigoPorDefecto(const PerfilHoja& p, const QString& codEns)
{
    if (!p.pasoDefecto)
        return {};
    if (codEns == k110)
        return QStringLiteral("L");
    if (codEns == k310)
        return QStringLiteral("AD");
    return {};
}

// Splits a remark into up to four print lines of at most 145 characters, breaking at a blank near
// the end of each line where there is one. Positions count from 1, and `s` is the first character
// not yet placed. Lines that are not needed stay empty, an empty text gives four empty lines, and
// what remains after the fourth is not returned.
std::array<QString, 4> CortaObservacion(const QString& t)
{
    constexpr int kLargo = 145;
    constexpr int kMinimo = 129;
    std::array<QString, 4> lineas;
    // Takes a position counted from 1 and answers false outside the text, so the search below may
    // look past the end of a short remark.
    const auto blancoEn = [&](int pos) { return pos >= 1 && pos <= t.size() && t.at(pos - 1) == QLatin1Char(' '); };
    int s = 1;
    for (int i = 0; i < 4; ++i) {
        if (s > t.size())
            break;
        // The first line looks from 145 on and keeps its blank; the others from s + 145 and drop it.
        const int base = i == 0 ? 0 : s;
        int corte = 0;
        // Searches backwards, so the line is as long as possible. The first line tries positions
        // 145 down to 129; a second line starting at 141 tries 286 down to 270. This happens even
        // if the rest would fit: 140 characters with their last blank at 130 become lines of 130
        // and 10.
        for (int pos = base + kLargo; pos >= base + kMinimo; --pos) {
            if (blancoEn(pos)) {
                corte = pos;
                break;
            }
        }
        // With no blank in the window the line is cut at 145 characters, even inside a word, and
        // nothing is skipped. The last piece of a short text also comes through here: `mid`
        // returns what there is, and `s` moves past the end, which stops the loop.
        if (corte == 0) {
            lineas[static_cast<size_t>(i)] = t.mid(s - 1, kLargo);
            s += kLargo;
        } else if (i == 0) {
            lineas[0] = t.left(corte);
            s = corte + 1;
        } else {
            // With `s` 141 and the blank at 280 this takes 139 characters, positions 141 to 279.
            // The blank belongs to neither line, as the next one starts at 281. A blank at 286
            // gives the full 145.
            lineas[static_cast<size_t>(i)] = t.mid(s - 1, corte - s);
            s = corte + 1;
        }
    }
    return lineas;
}

// Works on a copy, as `replace` changes its string in place. Each CR LF pair becomes one blank and
// a lone line feed stays. A text already joined comes back unchanged, which lets
// PreparaTrozosDesarrollo skip rewriting it.
QString UneLineas(const QString& texto)
{
    QString t = texto;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

// A name that contains the fixed word, in any letter case, is printed as that word alone; other
// names pass unchanged.
QString NombreCampusImpreso(const QString& nombre)
{
    return nombre.contains(QStringLiteral("Tolvena"), Qt::CaseInsensitive) ? QStringLiteral("Tolvena") : nombre;
}

// The campus suffix is decided before the small print, so `pequena` has no effect on a campus with
// its own template, nor below grade 5. On a campus without one, grade 6 in small print gives
// "informe_desaper1108_pequeño" and grade 3 gives "informe_desaper110". Teaching types other than
// 110 and 310 give an empty name.
QString PlantillaCursoDesarrollo(const QString& codEns, int grado, const QString& campus, bool pequena)
{
    if (codEns == k110) {
        const QString base = grado < 5 ? QStringLiteral("informe_desaper110") : QStringLiteral("informe_desaper1108");
        if (campus == QLatin1String("QRG001"))
            return base + QStringLiteral("_ardessa");
        if (campus == QLatin1String("QRA001"))
            return base + QStringLiteral("_tol");
        return grado >= 5 && pequena ? base + QStringLiteral("_pequeño") : base;
    }
    if (codEns == k310) {
        if (campus == QLatin1String("QRG001"))
            return QStringLiteral("informe_desaper310_ardessa");
        if (campus == QLatin1String("QRA001"))
            return QStringLiteral("informe_desaper310_tol");
        if (esUno(campus, {"QRD001", "QRH001", "QRB001"}))
            return QStringLiteral("informe_desaper310_mrq");
        return QStringLiteral("informe_desaper310");
    }
    return {};
}

// Narrower than the course print: QRG001 is the one campus told apart, there is no small variant,
// and with 310 every other campus gets the `_mrq` template.
QString PlantillaReimpresion(const QString& codEns, int grado, const QString& campus)
{
    const bool ardessa = campus == QLatin1String("QRG001");
    if (codEns == k110) {
        const QString base = grado < 5 ? QStringLiteral("informe_desaper110") : QStringLiteral("informe_desaper1108");
        return ardessa ? base + QStringLiteral("_ardessa") : base;
    }
    if (codEns == k310)
        return ardessa ? QStringLiteral("informe_desaper310_ardessa") : QStringLiteral("informe_desaper310_mrq");
    return {};
}

QString PlantillaHojaAlumno(const QString& codEns, int grado)
{
    if (codEns == k110)
        return grado <= 4 ? QStringLiteral("informe_desaper110") : QStringLiteral("informe_desaper1108");
    if (codEns == k310)
        return QStringLiteral("informe_desaper310");
    return {};
}

// The grade matters for 110 alone, with the same split between grades 4 and 5 as the other
// development templates.
QString PlantillaJuntos(const QString& codEns, int grado)
{
    if (codEns == k310)
        return QStringLiteral("personlidad310");
    if (codEns == k110)
        return grado < 5 ? QStringLiteral("personlidad11014") : QStringLiteral("personlidad11058");
    return {};
}

QString PlantillaVistaCurso(const QString& codEns, int grado)
{
    return PlantillaHojaAlumno(codEns, grado);
}

// A campus listed in the table never reaches the general names below. For it any font but "Normal"
// means the second column, so "Grande" and "Pequeño" print alike; only unlisted campuses tell all
// three apart.
QString PlantillaPreescolar(const QString& campus, const QString& fuente)
{
    const bool normal = fuente == QLatin1String("Normal");
    struct Fila {
        const char* campus;
        const char* normal;
        const char* otra;
    };
    static const Fila filas[] = {
        {"QRA001", "informe_pre_basica_tol_22", "informe_pre_basica_tol_22_folio"},
        {"QRK001", "informe_pre_basica_qna", "informe_pre_basica_qna"},
        {"QRG001", "informe_pre_basica_ard", "informe_pre_basica_ard"},
        {"QRC001", "informe_pre_basica_sub_2", "informe_prebasica_folio_2"},
        {"QRB001", "informe_pre_basica_sub_222", "informe_prebasica_folio_222"},
        {"QRH001", "informe_pre_basica_sub_22222", "informe_prebasica_folio_22222"},
    };
    for (const Fila& f : filas)
        if (campus == QLatin1String(f.campus))
            return QString::fromLatin1(normal ? f.normal : f.otra);
    if (normal)
        return QStringLiteral("informe_pre_basica_sub_mrq");
    return fuente == QLatin1String("Grande") ? QStringLiteral("informe_pre_basica_grande_mrq")
                                             : QStringLiteral("informe_prebasica_folio_mrq");
}

bool MuestraFuentes(const PerfilHoja& p, const QString& campus)
{
    if (p.fuentes.isEmpty())
        return false;
    if (p.familia == data::Familia::Preescolar || p.familia == data::Familia::Desarrollo)
        return true;
    // These are the campuses for which PlantillaPreEvalAnterior has a template of its own and
    // ignores the font, so a choice would change nothing. The two lists have to be kept in step.
    return !esUno(campus, {"QRA001", "QRK001", "QRG001"});
}

QString PlantillaPreEvalAnterior(const PerfilHoja& p, const QString& campus, const QString& fuente)
{
    const bool segunda = p.familia == data::Familia::PreEval2;
    // The rules name no teaching types, so the empty one passed here does not keep any of them
    // from matching.
    const QString propia = buscaRegla({{"QRA001", {}, segunda ? "informe_pre_basica_tol_2" : "informe_pre_basica_tol"},
                                       {"QRK001", {}, "informe_pre_basica_qna"},
                                       {"QRG001", {}, "informe_pre_basica_ard"}},
                                      campus, {});
    if (!propia.isEmpty())
        return propia;
    // The second generation has no font choice.
    if (segunda || fuente != QStringLiteral("Pequeño"))
        return QStringLiteral("informe_pre_basica_sub");
    return QStringLiteral("informe_prebasica_folio");
}

// The number in each pair is the formula slot, not a position in the list, so slot 10 may come
// before slot 2. Slot 10 is added just for the campuses with a signature text and is otherwise
// left out, not sent empty.
std::vector<std::pair<int, QString>> FormulasPreEvalAnterior(const PerfilHoja& p, const QString& campus,
                                                             const QString& establo)
{
    std::vector<std::pair<int, QString>> f;
    f.emplace_back(1, QStringLiteral("establo = ") + LiteralFormula(establo));
    const QString rector =
        buscaRegla({{"QRA001", {}, p.familia == data::Familia::PreEval2 ? "Coordinación Académica" : "Firma Rector"},
                    {"QRK001", {}, "Firma Rectora"}},
                   campus, {});
    if (!rector.isEmpty())
        f.emplace_back(10, QStringLiteral("rector = ") + LiteralFormula(rector));
    f.emplace_back(2, campus == QLatin1String("QRG001") ? QStringLiteral("titulo1 =  'INFORME AL HOGAR'")
                                                         : QStringLiteral("titulo1 = 'INFORME DE PERSONALIDAD'"));
    return f;
}

// Month and day become one number, so the comparison tells whether the birthday has passed by the
// reference date. Born 10 May 2018, reference 4 March 2024: 304 is less than 510, so 6 becomes 5.
// On the birthday itself the year already counts. Both dates must be valid, which the caller
// checks.
int EdadIngreso(const QDate& nacimiento, const QDate& referencia)
{
    const int mmddRef = referencia.month() * 100 + referencia.day();
    const int mmddNac = nacimiento.month() * 100 + nacimiento.day();
    return referencia.year() - nacimiento.year() - (mmddRef < mmddNac ? 1 : 0);
}

QString LiteralFormula(const QString& valor)
{
    return QLatin1Char('\'') + valor + QLatin1Char('\'');
}

std::vector<std::pair<int, QString>> FormulasPreescolar(const QString& campus, const QString& codEns,
                                                        const QString& textoPeriodo, int anno, const QString& letra,
                                                        const QString& establo)
{
    std::vector<std::pair<int, QString>> f;
    f.emplace_back(1, QStringLiteral("establo = ") + LiteralFormula(establo));
    const QString rector = buscaRegla({{"QRA001", {}, "Firma Coordinadora"}, {"QRK001", {}, "Firma Rectora"}}, campus, codEns);
    if (!rector.isEmpty())
        f.emplace_back(10, QStringLiteral("rector = ") + LiteralFormula(rector));
    // QRG001 has a fixed title. Elsewhere it is composed: "Primer Semestre", type 996 and 2024
    // give "INFORME PRIMER SEMESTRE PRE KINDER 2024", and any type other than 996 reads as KINDER.
    if (campus == QLatin1String("QRG001"))
        f.emplace_back(2, QStringLiteral("titulo1 =  'INFORME AL HOGAR'"));
    else
        f.emplace_back(2, QStringLiteral("titulo1 = ") +
                              LiteralFormula(QStringLiteral("INFORME ") + textoPeriodo.toUpper() +
                                             (codEns == QLatin1String("996") ? QStringLiteral(" PRE KINDER ")
                                                                             : QStringLiteral(" KINDER ")) +
                                             QString::number(anno)));
    if (campus == QLatin1String("QRD001"))
        f.emplace_back(11, QStringLiteral("letra = ") + LiteralFormula(letra));
    return f;
}

// Brings the start of a line to eight characters, a hyphen and one capital: "1234567-8" becomes
// "01234567-8", and "12345678-k" followed by more text becomes "12345678-K". A blank line gives an
// empty string, so the caller can skip it.
QString RutDeLineaRiesgo(const QString& linea)
{
    QString l = linea;
    l.remove(QLatin1Char('\r'));
    l = l.trimmed();
    if (l.isEmpty())
        return {};
    // A seven-digit RUT written without its leading zero: "1234567-8".
    if (l.size() == 9 && l.at(7) == QLatin1Char('-'))
        l.prepend(QLatin1Char('0'));
    // The padding has to come first, because the cut and the picks below rely on the hyphen at
    // index 8 and the check digit at index 9.
    l = l.left(10);
    return l.left(8) + QLatin1Char('-') + l.mid(9, 1).toUpper();
}

const std::vector<TipoItem>& TiposDesarrollo()
{
    static const std::vector<TipoItem> t = {
        {"FE", "&Formación Etica", "FORMACION ETICA", "Formación Etica"},
        {"ACP", "&Crecimiento y Autoformación Personal", "AUTOAFIRMACION Y CRECIMIENTO PERSONAL",
         "Autoafirmación y Crecimiento"},
        {"DP", "&Desarrollo del Pensamiento", "DESARROLLO DEL PENSAMIENTO", "Desarollo Pensamiento"},
        {"RPE", "&Relación De La Persona y Su Entorno", "RELACION DE LA PERSONA Y SU ENTORNO",
         "Relacion Persona y Entorno"},
        {"CFC", "C&ompromiso Familia y Comunidad", "COMPROMISO FAMILIA Y COMUNIDAD", "Compromiso Familia Comunidad"},
    };
    return t;
}

// Four of the five codes of TiposDesarrollo apply to a student: 310 leaves out CFC, and any other
// teaching type leaves out DP.
QStringList TiposAlumno(const QString& codEns)
{
    if (codEns == k310)
        return {QStringLiteral("FE"), QStringLiteral("ACP"), QStringLiteral("DP"), QStringLiteral("RPE")};
    return {QStringLiteral("FE"), QStringLiteral("ACP"), QStringLiteral("RPE"), QStringLiteral("CFC")};
}

// The code must match exactly, slash and capitals included; an unknown one gives an empty name.
QString NombreValorDesarrollo(const QString& codigo)
{
    static const std::pair<const char*, const char*> nombres[] = {
        {"L", "Logrado"},         {"N/L", "No Logrado"},           {"V/L", "Via de Logro"},
        {"N/O", "No Observado"}, {"AD", "Altamente Desarrollado"}, {"DN", "Desarrollo Normal"},
        {"PD", "Por Desarrollar"},
    };
    for (const auto& [c, n] : nombres)
        if (codigo == QLatin1String(c))
            return QString::fromLatin1(n);
    return {};
}

// The eight type codes are the ones NombreTipoPreescolar can name, so a type added here needs its
// row there too. In a Qt button label the ampersand marks the shortcut letter.
const std::vector<AmbitoPreescolar>& AmbitosPreescolar()
{
    static const std::vector<AmbitoPreescolar> a = {
        {"Form_pre_3_desarrollo_personal_social", "Desarrollo Personal y Social",
         {{"IA", "&IDENTIDAD Y AUTONOMIA"}, {"CC", "CONVIVENCIA Y CIUDADANIA"}, {"CM", "&CORPORALIDAD Y MOVIMIENTO"}}},
        {"Form_pre_eval_3_comunicacion_integral", "Comunicación Integral",
         {{"LV", "&LENGUAJE VERBAL"}, {"LA", "&LENGUAJES ARTISTICOS"}}},
        {"Form_pre_3_interaccion_y_comprension_del_entorno", "Form Interaccion y Compresion del Entorno",
         {{"EEN", "&Exploración del entorno natural "},
          {"CES", "&Compresión del entorno sociocultural"},
          {"PM", "&Pensamiento matematico"}}},
    };
    return a;
}

QString NombreTipoPreescolar(const QString& tItem)
{
    static const std::pair<const char*, const char*> nombres[] = {
        {"IA", "IDENTIDAD Y AUTONOMIA"},
        {"CC", "CONVIVENCIA Y CIUDADANIA"},
        {"CM", "CORPORALIDAD Y MOVIMIENTO"},
        {"LV", "LENGUAJE VERBAL"},
        {"LA", "LENGUAJES ARTISTICOS"},
        {"CES", "COMPRESION DEL ENTORNO SOCIOCULTURAL"},
        {"PM", "PENSAMIENTO MATEMATICO"},
        {"EEN", "EXPLORACION DEL ENTORNO NATURAL"},
    };
    for (const auto& [c, n] : nombres)
        if (tItem == QLatin1String(c))
            return QString::fromLatin1(n);
    return {};
}

}  // namespace kalmeo::academic

namespace kalmeo::academic {

const std::vector<AmbitoAnterior>& AmbitosAnteriores()
{
    using data::Familia;
    // The type lists shared by two families are built once and copied into each entry, so the
    // finished vector does not depend on these locals. Each of the three earlier families gets
    // three ambits.
    static const std::vector<AmbitoAnterior> a = [] {
        // The first generation and the semester variant share their ambits and types.
        const std::vector<TipoAmbito> formacion = {{"NA", "&Núcleo Autonomía", "NÚCLEO AUTONOMÍA", "", ""},
                                                   {"NI", "&Núcleo Identidad", "NÚCLEO IDENTIDAD", "", ""},
                                                   {"NC", "&Núcleo Convivencia", "NÚCLEO CONVIVENCIA", "", ""}};
        // The fourth text is a campus mark: "QRA001" on LA and IN, "!QRA001" on LVE and LE, empty
        // on LVC. It is only stored here; AmbitoDeTipo finds a type whatever its mark.
        const std::vector<TipoAmbito> comunicacion = {
            {"LVC", "&Lenguaje Verbal, Nivel Compresivo", "LENGUAJE VERBAL, NIVEL COMPRENSIVO", "", "&Lenguaje Verbal"},
            {"LVE", "Lenguaje Verbal, &Nivel Expresivo", "LENGUAJE VERBAL, NIVEL EXPRESIVO", "!QRA001", ""},
            {"LE", "&Lectoescritura", "LECTOESCRITURA", "!QRA001", ""},
            {"LA", "L&enguaje Artístico", "LENGUAJE ARTÍSTICO", "QRA001", ""},
            {"IN", "Inglés", "INGLÉS", "QRA001", ""}};
        const std::vector<TipoAmbito> relacion = {
            {"NSV", "&Núcleo seres vivos y su entorno", "NUCLEO SERES VIVOS Y SU ENTORNO", "", ""},
            {"GH", "&Grupos humanos", "GRUPOS HUMANOS", "", ""},
            {"NRM", "&Núcleo relaciones lógico matemáticas y cuantificación",
             "NUCLEO RELACIONES LÓGICO MATEMÁTICAS Y CUANTIFICACIÓN", "", ""},
            {"PF", "&Participación de la familia en cuanto a:", "PARTICIPACIÓN DE LA FAMILIA EN CUANTO A:", "", ""}};
        std::vector<AmbitoAnterior> v = {
            {Familia::PreEval, "Form_pre_eval_formacion", "Ambito Formación Personal y Social", formacion},
            {Familia::PreEval, "Form_pre_eval_comunicacion", "Ambito Comunicación", comunicacion},
            {Familia::PreEval, "Form_pre_eval_relacion", "Ambito Relación Natural y Cultural", relacion},
            {Familia::PreSemestre, "Form_pre_eval_formacion_Semestre", "Ambito Formación Personal y Social", formacion},
            {Familia::PreSemestre, "Form_pre_eval_comunicacion_Semestre", "Ambito Comunicación", comunicacion},
            {Familia::PreSemestre, "Form_pre_eval_relacion_Semestre", "Ambito Relación Natural y Cultural", relacion},
            {Familia::PreEval2, "Form_pre_eval_2_formacion", "Ambito Formación Personal y Social",
             {{"EM", "A - Eje Motricidad", "EJE MOTRICIDAD", "", ""},
              {"ECM", "A - Eje Cuidado de si mismo", "EJE CUIDADO DE SI MISMO", "", ""},
              {"EI", "A - Eje Independencia", "EJE INDEPENDENCIA", "", ""},
              {"ERA", "I - Eje Reconocimiento y aprecio de si mismo", "EJE RECONOCIMIENTO Y APRECIO DE SI MISMO", "", ""},
              {"ERE", "I - Eje Reconocimiento y expresión de sentimientos",
               "EJE RECONOCIMIENTO Y EXPRESION DE SENTIMIENTOS", "", ""},
              {"EIS", "C - Eje Interacción Social", "EJE INTERACCION SOCIAL", "", ""},
              {"EFV", "C - Eje Formación valórica", "EJE FORMACION VALORICA", "", ""}}},
            {Familia::PreEval2, "Form_pre_eval_2_comunicacion", "Ambito Comunicación",
             {{"ECO", "LV - Eje Comunicación oral", "EJE COMUNICACION ORAL", "", ""},
              {"EIL", "LV - Eje Iniciación a la lectura ", "EJE INICIACION A LA LECTURA", "", ""},
              {"EIE", "LV - Eje Iniciación a la escritura", "EJE INICIACION A LA ESCRITURA", "", ""},
              {"EEC", " LA - Expresión creativa", "EJE EXPRESION CREATIVA", "", ""},
              {"EAE", "LA - Apreciación estética", "EJE APRECIACION ESTETICA", "", ""}}},
            {Familia::PreEval2, "Form_pre_eval_2_relacion", "Ambito Relación Natural y Cultural",
             {{"EDM", "SVE - Descubrimiento del mundo natural", "EJE DESCUBRIMIENTO DEL MUNDO NATURAL", "", ""},
              {"ECE", "GH - Conocimiento del entorno social", "EJE CONOCIMIENTO DEL ENTORNO SOCIAL", "", ""},
              {"ERL", "RLMC - Razonamiento lógico - matemático", "EJE RAZONAMIENTO LOGICO MATEMATICO", "", ""},
              {"EC", "RLMC - Cuantificación ", "EJE CUANTIFICACION", "", ""}}},
        };
        return v;
    }();
    return a;
}

// The family is needed because the first generation and the semester variant use the same codes:
// "NA" alone would fit an ambit of each. Within a family each code appears once. The pointer leads
// into the static catalogue, which is never changed after it is built. Desarrollo and Preescolar
// have no entries there and give null, as an unknown code does.
const AmbitoAnterior* AmbitoDeTipo(data::Familia f, const QString& tItem)
{
    for (const AmbitoAnterior& a : AmbitosAnteriores())
        if (a.familia == f)
            for (const TipoAmbito& t : a.tipos)
                if (t.codigo == tItem)
                    return &a;
    return nullptr;
}

std::pair<QString, QString> DialogoItemAnterior(data::Familia f)
{
    switch (f) {
    case data::Familia::PreSemestre:
        return {QStringLiteral("Form_pre_eval_Add_Item_Semestre"),
                QStringLiteral("Agregar nuevo Item a la evaluación de Pre-Basica")};
    case data::Familia::PreEval2:
        return {QStringLiteral("Form_pre_2_eval_Add_Item"), QStringLiteral("Form1")};
    // Serves the first generation and also any family not named above, so a new family gets this
    // dialog until it has its own case.
    default:
        return {QStringLiteral("Form_pre_eval_Add_Item"), QStringLiteral("Agregar nuevo Item a la evaluación de Pre-Basica")};
    }
}

}  // namespace kalmeo::academic
