#include "academic/grades/teclas_notas.h"

#include "academic/grades/politica_notas.h"

#include <algorithm>

namespace kalmeo::academic {

using platform::Buttons;
using platform::Icon;
using platform::MessageRequest;

namespace {

MessageRequest aviso(const QString& texto, Icon icono)
{
    MessageRequest m;
    m.text = texto;
    m.icon = icono;
    return m;
}

const QString kNotaNoValida = QStringLiteral("La nota ingresada no es válida. El valor a debe estar entre 1.0 y 7.0");

int valorDigito(QChar c)
{
    return c.isDigit() ? c.digitValue() : 0;
}

// The text being typed read as a number with the decimal comma, in tenths: "65" is 650, "6,8" is 68.
std::optional<int> decimasTecleadas(const QString& texto)
{
    const qsizetype coma = texto.indexOf(QLatin1Char(','));
    int entero = 0, decimas = 0;
    for (qsizetype i = 0; i < (coma < 0 ? texto.size() : coma); ++i) {
        if (!texto[i].isDigit())
            return std::nullopt;
        entero = entero * 10 + texto[i].digitValue();
    }
    if (coma >= 0) {
        const QString resto = texto.mid(coma + 1);
        if (resto.size() > 1 || (resto.size() == 1 && !resto[0].isDigit()))
            return std::nullopt;
        decimas = resto.isEmpty() ? 0 : resto[0].digitValue();
    }
    return entero * 10 + decimas;
}

// Red below 4,0 whether one, two or three digits stand: 0 < d < 4, 9 < d < 40 or 99 < d < 400.
quint32 colorTecleado(const QString& texto)
{
    const int d = decimasTecleadas(texto).value_or(0);
    const bool roja = (d > 0 && d < 40) || (d > 90 && d < 400) || (d > 990 && d < 4000);
    return roja ? kColorRojo : kColorAzul;
}

// The digit just typed takes the cell above 7,0.
bool fueraDeRango(const QString& texto)
{
    QString s = texto;
    s.remove(QLatin1Char(' '));
    const std::optional<int> d = decimasTecleadas(s);
    if (!d)
        return false;
    if (s.size() == 1)
        return *d > 70;
    if (s.size() == 2 && !s.contains(QLatin1Char(',')))
        return *d > 700;
    // "7," then "5": the comma form stands for the grade it shows.
    if (s.size() == 3 && s.contains(QLatin1Char(',')))
        return *d > kNotaMaxima;
    return false;
}

// The leading number of a text as the grid reads it: blanks skipped, digits and one point.
bool numeroInicialPositivo(const QString& texto)
{
    const QString t = texto.trimmed();
    bool punto = false;
    for (const QChar c : t) {
        if (c.isDigit()) {
            if (c != QLatin1Char('0'))
                return true;
        } else if (c == QLatin1Char('.') && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    return false;
}

bool tieneRanuras(const DisenoNotas& diseno, int periodo)
{
    for (int c = 0; c < diseno.columnas(); ++c)
        if (diseno.esRanura(c) && diseno.columna(c).periodo == periodo)
            return true;
    return false;
}

}  // namespace

TeclasNotas::TeclasNotas(GrillaNotas& grilla, const ContextoPromedios& contexto)
    : grilla_(grilla), contexto_(contexto), politica_(&PoliticaDe(QString()))
{}

MessageRequest TeclasNotas::PreguntaDe(PreguntaTecla pregunta)
{
    MessageRequest m;
    m.text = pregunta == PreguntaTecla::BorrarFila
                 ? QStringLiteral("¿Esta seguro de que desea borrar todas las notas de la fila actual?")
                 : QStringLiteral("¿Esta seguro de que desea borrar todas las notas de la columna actual?");
    m.icon = Icon::Critical;
    m.buttons = Buttons::YesNo;
    return m;
}

void TeclasNotas::recalcula(int col, int fila)
{
    grilla_.Recalcula(contexto_, col, fila);
}

ResultadoTecla TeclasNotas::Tecla(int codigo, int fila, int col, const ReglasTeclas& reglas)
{
    ResultadoTecla r;
    if (fila < 1 || fila >= grilla_.filas() || col < 0 || col >= grilla_.columnas())
        return r;
    const DisenoNotas& diseno = grilla_.diseno();
    const PoliticaNotas& politica = PoliticaDe(reglas.campus);
    politica_ = &politica;

    if (reglas.annoAnterior)
        return r;
    if (politica.primerSemestreSegunCfg && col >= 2 && col <= 13 && reglas.modificarNotas == 0) {
        r.aviso = aviso(QStringLiteral("No se pueden modificar notas del primer semestre"), Icon::Information);
        return r;
    }
    // Only grade slots take keys ("NE" neither). A period without a single slot (no evaluation type
    // gives it grades) says so, or its averages' column would swallow every key unseen.
    if (!diseno.esRanura(col)) {
        if (const int p = diseno.columna(col).periodo; p >= 0 && !tieneRanuras(diseno, p)) {
            const PeriodoNotas& periodo = diseno.periodos().at(static_cast<size_t>(p));
            const QString nombre = periodo.desPer.trimmed().isEmpty() ? QString::number(periodo.numPer)
                                                                      : periodo.desPer.trimmed();
            r.aviso = aviso(
                QStringLiteral("El Período %1 no tiene evaluaciones definidas: no hay notas que ingresar en él.").arg(nombre),
                Icon::Information);
            r.enfocaGrilla = true;
        }
        return r;
    }
    const int periodo = diseno.columna(col).periodo;
    if (diseno.PeriodosAbiertos().mid(periodo, 1) == QLatin1String("0")) {
        r.aviso = aviso(
            QStringLiteral("El Período está cerrado. Solo el departamento de UTP puede modificar las calificaciones."),
            Icon::Warning);
        r.enfocaGrilla = true;
        return r;
    }
    // The campus's fixed columns take no key; a slot among them of a closed period has said so above,
    // as every other slot of the period does, rather than swallow the key unseen.
    const auto& sinTeclas = politica.columnasSinTeclas;
    if (std::find(sinTeclas.begin(), sinTeclas.end(), col) != sinTeclas.end())
        return r;

    const QString texto = grilla_.texto(fila, col);
    if (!entrada_ || entrada_->fila != fila || entrada_->col != col)
        entrada_ = Entrada{fila, col, texto, grilla_.colorTexto(fila, col)};
    switch (codigo) {
    case kTeclaRetroceso:
        if (texto.isEmpty())
            return r;
        grilla_.ponTexto(fila, col, texto.left(texto.size() - 1));
        textoCelda_ = grilla_.texto(fila, col);
        if (textoCelda_.isEmpty())
            recalcula(col, fila);
        r.aceptada = true;
        return r;
    case kTeclaEscape:
        if (texto.isEmpty())
            return r;
        grilla_.ponTexto(fila, col, QString());
        textoCelda_.clear();
        recalcula(col, fila);
        r.aceptada = true;
        return r;
    case 'f':
        r.pregunta = PreguntaTecla::BorrarFila;
        r.aceptada = true;
        return r;
    case 'c':
        r.pregunta = PreguntaTecla::BorrarColumna;
        r.aceptada = true;
        return r;
    case 'p':
    case 'P':
        if (!texto.isEmpty())
            return r;
        grilla_.ponTexto(fila, col, QStringLiteral(" P"));
        grilla_.ponColorTexto(fila, col, kColorRojo);
        textoCelda_ = grilla_.texto(fila, col);
        r.aceptada = true;
        return r;
    default:
        break;
    }
    if (codigo < '0' || codigo > '9')
        return r;
    // A digit: up to three characters, never a first "0", never after the mark.
    if (texto.size() >= 3 || (codigo == '0' && texto.trimmed().isEmpty()) || texto.contains(QLatin1Char('P')))
        return r;
    const QString nuevo = (texto + QChar(codigo)).toUpper();
    grilla_.ponTexto(fila, col, nuevo);
    textoCelda_ = nuevo;
    grilla_.ponColorTexto(fila, col, colorTecleado(nuevo));
    if (fueraDeRango(nuevo)) {
        grilla_.ponTexto(fila, col, entrada_->texto);
        grilla_.ponColorTexto(fila, col, entrada_->color);
        textoCelda_ = entrada_->texto;
        // An Esc or Backspace of this entry recomputed the row without the grade it gives back.
        if (entrada_->texto != texto)
            recalcula(col, fila);
        r.aviso = aviso(kNotaNoValida, Icon::Information);
        return r;
    }
    r.aceptada = true;
    return r;
}

void TeclasNotas::BorraFila(int fila, int col)
{
    entrada_.reset();
    if (fila < 1 || fila >= grilla_.filas())
        return;
    int desde = 0, hasta = -1;
    for (const RangoFila& r : politica_->borraFila)
        if (col >= r.desde && col <= r.hasta) {
            desde = r.limpiaDesde;
            hasta = r.hasta;
            break;
        }
    // Only grade slots are emptied: on a set-up other than the one these columns were chosen for,
    // an average column in the range keeps its text and is recomputed; columns beyond the grid are
    // passed over.
    for (int c = desde; c <= hasta && c < grilla_.columnas(); ++c)
        if (grilla_.diseno().esRanura(c))
            grilla_.ponTexto(fila, c, QString());
    recalcula(col, fila);
}

void TeclasNotas::BorraColumna(int col)
{
    entrada_.reset();
    const DisenoNotas& diseno = grilla_.diseno();
    // Grades close up to the left inside the ordinary slots of a semester; the last of those is
    // emptied. The range must be grade slots of one block, or nothing moves.
    int hasta = -1;
    for (const RangoColumna& r : politica_->correColumna)
        if (col >= r.desde && col < r.hasta) {
            hasta = r.hasta;
            break;
        }
    bool desplaza = hasta > 0 && hasta < grilla_.columnas();
    for (int c = col; desplaza && c <= hasta; ++c)
        desplaza = diseno.esRanura(c) && diseno.columna(c).periodo == diseno.columna(col).periodo &&
                   diseno.columna(c).evaluacion == diseno.columna(col).evaluacion;
    const std::vector<int>& vacias = politica_->vaciaColumna;
    const bool vacia = std::find(vacias.begin(), vacias.end(), col) != vacias.end() && diseno.esRanura(col);

    for (int fila = 1; fila < grilla_.filas(); ++fila) {
        if (vacia) {
            grilla_.ponTexto(fila, col, QString());
        } else if (desplaza) {
            for (int c = col; c < hasta; ++c) {
                const QString movido = grilla_.texto(fila, c + 1);
                grilla_.ponTexto(fila, c, movido);
                if (!movido.isEmpty()) {
                    // The mark stays red; a grade is red below 4,0.
                    const std::optional<int> d = DecimasDeCelda(movido);
                    grilla_.ponColorTexto(fila, c, d && *d >= kNotaAprobacion ? kColorAzul : kColorRojo);
                }
            }
            grilla_.ponTexto(fila, hasta, QString());
        }
        recalcula(col, fila);
    }
}

void TeclasNotas::SaleDeCelda(int fila, int col)
{
    if (fila < 1 || fila >= grilla_.filas() || col < 1 || col >= grilla_.columnas())
        return;
    if (entrada_ && entrada_->fila == fila && entrada_->col == col)
        entrada_.reset();
    const QString v = grilla_.texto(fila, col);
    textoCelda_ = v;
    if (!numeroInicialPositivo(v))
        return;
    QString normal = v;
    if (v.size() == 1)
        normal = v + QStringLiteral(",0");
    else if (v.size() == 2 || (v.size() == 3 && !v.contains(QLatin1Char(','))))
        normal = QString::number(valorDigito(v[0])) + QLatin1Char(',') + QString::number(valorDigito(v[1]));
    if (normal == v)
        return;
    grilla_.ponTexto(fila, col, normal);
    const TipoColumna tipo = grilla_.diseno().columna(col).tipo;
    const bool calculada = tipo == TipoColumna::X || tipo == TipoColumna::P || tipo == TipoColumna::PromedioPeriodo ||
                           tipo == TipoColumna::XP || tipo == TipoColumna::XF;
    if (!calculada)
        recalcula(col, fila);
}

}  // namespace kalmeo::academic
