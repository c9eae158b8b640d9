/*
 * Fills four dependent lists, where each choice reloads the lists below it: year, teaching type,
 * grade, letter. Each loader chooses its first row before calling the next one, because the next
 * query is built from the rows chosen so far. An empty fill stops the cascade, disables the lists
 * below and sets `sinDatos_`. Letters are loaded by the cascade only while the switch is on,
 * whereas a click on a grade can load them without it. The rows come through an interface, here
 * backed by queries on the campus database.
 */
#include "common/selector_curso.h"

namespace kalmeo::common {

int PrimerAgnoConsultas(platform::Connection& cn)
{
    bool ok = false;
    const int agno = cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'PrimerAgnoConsultas' LIMIT 1"))
                         .toString()
                         .trimmed()
                         .toInt(&ok);
    // A missing, non-numeric, zero or negative setting falls back to 2005.
    return ok && agno > 0 ? agno : 2005;
}

namespace {

class FuenteCampus final : public FuenteSelectorCurso {
public:
    explicit FuenteCampus(platform::Connection& cn) : cn_(cn) {}

    std::vector<EnsenanzaSelector> ensenanzas(int agno) override
    {
        std::vector<EnsenanzaSelector> r;
        platform::RecordSet rs = cn_.query(
            QStringLiteral("SELECT e.des_ens, e.cod_ens FROM codigos_ensenanza e WHERE EXISTS (SELECT 1 FROM matriculas m "
                           "WHERE m.cod_ens = e.cod_ens AND m.anno_mat = ?) ORDER BY e.ord_ens, e.cod_ens"),
            {agno});
        // The code is padded to three digits behind the "K", so 10 becomes "K010"; the selector
        // cuts the first character off to get the code back.
        for (; !rs.eof(); rs.moveNext())
            r.push_back({rs.field(0).toString(),
                         QStringLiteral("K") + rs.field(1).toString().trimmed().rightJustified(3, u'0')});
        return r;
    }
    std::vector<int> niveles(const QString& codEns, int agno) override
    {
        std::vector<int> r;
        platform::RecordSet rs = cn_.query(QStringLiteral("SELECT DISTINCT num_gra FROM matriculas WHERE cod_ens = ? "
                                                          "AND anno_mat = ? ORDER BY num_gra"),
                                           {codEns, agno});
        for (; !rs.eof(); rs.moveNext())
            r.push_back(rs.field(0).toInt());
        return r;
    }
    // Letters come from the class lists, not from the enrolments that feed the grades, so a listed
    // grade may have no letters.
    QStringList letras(const QString& codEns, int agno, int numGra) override
    {
        QStringList r;
        platform::RecordSet rs = cn_.query(QStringLiteral("SELECT DISTINCT let_cur FROM alu_x_cur WHERE cod_ens = ? "
                                                          "AND agno = ? AND num_gra = ? AND let_cur IS NOT NULL "
                                                          "ORDER BY let_cur"),
                                           {codEns, agno, numGra});
        for (; !rs.eof(); rs.moveNext())
            r << rs.field(0).toString();
        return r;
    }

private:
    platform::Connection& cn_;
};

}  // namespace

std::unique_ptr<FuenteSelectorCurso> FuenteSelectorCursoBD(platform::Connection& cn)
{
    return std::make_unique<FuenteCampus>(cn);
}

// The switch is read from `perfil_`, not from the parameter, which has been moved from by then;
// this needs `perfil_` declared before `checkLetra_`.
SelectorCurso::SelectorCurso(FuenteSelectorCurso& fuente, PerfilSelectorCurso perfil)
    : fuente_(fuente), perfil_(std::move(perfil)), checkLetra_(perfil_.letraInicial)
{
}

void SelectorCurso::CargaAgnos(int agnoReloj)
{
    agnos_ = {};
    // With first year 2005, clock 2026 and one following year, the list runs from 2005 to 2027 and
    // index 21 (2026) is chosen. A clock at 2003 is raised to 2005, which keeps the index from
    // going negative.
    const int elegido = qMax(agnoReloj, perfil_.primerAgno);
    for (int a = perfil_.primerAgno; a <= elegido + perfil_.agnosSiguientes; ++a)
        agnos_.textos << perfil_.prefijoNumero + QString::number(a);
    agnos_.elegido = elegido - perfil_.primerAgno;
    agnos_.habilitada = true;
    ensenanzas_.habilitada = true;
    niveles_.habilitada = false;
    letras_.habilitada = false;
    cargaEnsenanzas();
}

void SelectorCurso::EligeAgno(int indice)
{
    agnos_.elegido = indice;
    ensenanzas_.habilitada = true;
    cargaEnsenanzas();
}

void SelectorCurso::EligeEnsenanza(int indice)
{
    ensenanzas_.elegido = indice;
    niveles_.habilitada = true;
    cargaNiveles();
}

void SelectorCurso::EligeNivel(int indice)
{
    niveles_.elegido = indice;
    // With the switch off the letters stay as the last fill left them.
    if (perfil_.nivelSoloConLetra && !checkLetra_)
        return;
    letras_.habilitada = true;
    cargaLetras();
}

void SelectorCurso::EligeLetra(int indice)
{
    letras_.elegido = indice;
}

void SelectorCurso::MarcaCheckLetra(bool marcado)
{
    // The tick is accepted only while types and grades are enabled and, unless the profile says
    // otherwise, the last fill found rows. The load below may clear the switch again if the grade
    // has no letters.
    checkLetra_ = marcado && ensenanzas_.habilitada && niveles_.habilitada && (perfil_.letraSegunListas || !sinDatos_);
    letras_.habilitada = checkLetra_;
    if (checkLetra_)
        cargaLetras();
}

void SelectorCurso::cargaEnsenanzas()
{
    ensenanzas_.textos.clear();
    ensenanzas_.claves.clear();
    ensenanzas_.elegido = -1;
    for (const EnsenanzaSelector& e : fuente_.ensenanzas(agnos_.texto().trimmed().toInt())) {
        // Excluded codes are compared without the "K" and must match its padding: "010", not "10".
        // Text and key are skipped together, since both lists share one index.
        if (perfil_.ensenanzasExcluidas.contains(e.clave.mid(1)))
            continue;
        ensenanzas_.textos << e.texto;
        ensenanzas_.claves << e.clave;
    }
    sinDatos_ = ensenanzas_.textos.isEmpty();
    if (sinDatos_) {
        ensenanzas_.habilitada = niveles_.habilitada = letras_.habilitada = false;
        return;
    }
    ensenanzas_.elegido = 0;
    niveles_.habilitada = true;
    letras_.habilitada = false;
    cargaNiveles();
}

void SelectorCurso::cargaNiveles()
{
    niveles_.textos.clear();
    niveles_.elegido = -1;
    // With no type chosen the key is empty, and the source is asked for an empty code.
    const QString clave = ensenanzas_.elegido >= 0 ? ensenanzas_.claves[ensenanzas_.elegido] : QString();
    const std::vector<int> filas = fuente_.niveles(clave.mid(1), agnos_.texto().trimmed().toInt());
    sinDatos_ = filas.empty();
    if (sinDatos_) {
        niveles_.habilitada = letras_.habilitada = false;
        return;
    }
    for (int n : filas)
        niveles_.textos << perfil_.prefijoNumero + QString::number(n);
    niveles_.elegido = 0;
    // Once a grade had no letters the switch stays off: a new year or type leaves the letters as
    // they were, and only a click on a grade refills them.
    if (checkLetra_) {
        letras_.habilitada = true;
        cargaLetras();
    }
}

void SelectorCurso::cargaLetras()
{
    letras_.textos.clear();
    letras_.elegido = -1;
    // The grade must be chosen before this point, since the query takes year, type and grade from
    // `curso()`; the letter is still empty here.
    const CursoSelector c = curso();
    const QStringList filas = fuente_.letras(c.codEns, c.agno, c.numGra);
    sinDatos_ = filas.isEmpty();
    if (sinDatos_) {
        checkLetra_ = false;
        letras_.habilitada = false;
        return;
    }
    letras_.textos = filas;
    letras_.elegido = 0;
}

CursoSelector SelectorCurso::curso() const
{
    CursoSelector c;
    c.agnoTexto = agnos_.texto();
    // Trimming removes a blank prefix: " 2005" gives 2005. A list with nothing chosen gives 0.
    c.agno = c.agnoTexto.trimmed().toInt();
    if (ensenanzas_.elegido >= 0) {
        c.codEns = ensenanzas_.claves[ensenanzas_.elegido].mid(1);
        c.desEns = ensenanzas_.textos[ensenanzas_.elegido];
    }
    c.numGra = niveles_.texto().trimmed().toInt();
    c.letra = letras_.texto();
    return c;
}

}  // namespace kalmeo::common
