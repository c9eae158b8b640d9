#include "finance/scholarships/lista_fichas.h"

#include "common/lookups.h"
#include "data/becas_asignacion.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace kalmeo::finance {

using platform::Params;

namespace {

// The condition of a fill, without the show filter (the counts' condition), and its values.
struct Condicion {
    QString from;   // the tables, with the course's join in course mode
    QString where;
    Params valores;
    qsizetype deLasTablas = 0;  // the first values, the tables' (the rest the condition's)
};

Condicion condicionDe(const FiltroFichas& f)
{
    Condicion c;
    c.from = QStringLiteral("FROM becas_fichas bf ");
    if (f.curso) {
        // The student's open placement of the working year, never changed, in the chosen course.
        c.from += QStringLiteral("JOIN alu_x_cur ac ON ac.ci_alu = bf.ci_alumno AND ac.agno = ? "
                                 "AND ac.activo_alu = 'SI' AND ac.fec_cam = '1111-11-11' AND ac.let_cur = ? "
                                 "AND ac.cod_ens = ? AND ac.num_gra = ? ");
        c.valores = {f.curso->agnoCurso, f.curso->letCur, f.curso->codEns, f.curso->numGra};
        c.deLasTablas = c.valores.size();
        c.where = QStringLiteral("WHERE bf.agno = ?");
        c.valores.push_back(f.agno);
        return c;
    }
    c.where = QStringLiteral("WHERE bf.agno = ? AND bf.becapostula = ?");
    c.valores.push_back(f.agno);
    QString subTipo;
    switch (f.tipo) {
    case TipoBeca::Socioeconomica:
        c.valores.push_back(QString::fromUtf8(kBecaSocioeconomica));
        if (f.subTipo == SubTipoBeca::Funcionario)
            subTipo = QStringLiteral("Funcionario");
        break;
    case TipoBeca::SocioeconomicaVulnerable:
        // The sub-type does not narrow the vulnerable applications, whatever option is left set.
        c.valores.push_back(QString::fromUtf8(kBecaVulnerable));
        break;
    case TipoBeca::LibreDisponibilidad:
        c.valores.push_back(QString::fromUtf8(kBecaLibre));
        switch (f.subTipo) {
        case SubTipoBeca::Funcionario: subTipo = QStringLiteral("Funcionario"); break;
        // The academic-excellence value the application form stores.
        case SubTipoBeca::ExcelenciaAcademica: subTipo = QStringLiteral("Exelencia Academica"); break;
        case SubTipoBeca::Deportiva: subTipo = QStringLiteral("Deportiva"); break;
        case SubTipoBeca::Todos: break;
        }
        break;
    }
    if (!subTipo.isEmpty()) {
        c.where += QStringLiteral(" AND bf.becapostula2 = ?");
        c.valores.push_back(subTipo);
    }
    return c;
}

void cuenta(ResumenFichas& r, int asignada)
{
    if (asignada == 0)
        ++r.ninguna;
    else if (asignada == 100)
        ++r.con100;
    else if (asignada == 50)
        ++r.con50;
}

}  // namespace

QString TextoBecaAsignada(int asignada)
{
    if (asignada == 100)
        return QStringLiteral("100%");
    if (asignada == 50)
        return QStringLiteral("50%");
    return {};
}

ListaFichas LlenaListaFichas(const FiltroFichas& filtro, platform::Connection& cn)
{
    const Condicion c = condicionDe(filtro);
    // The enrolment of the year before: renounced (bit 1) and withdrawn (bit 2), of the student's
    // latest enrolment row of that year. Each of the student's rows of that year is joined and the
    // application keeps the latest (a subquery per application costs more than the join, and a
    // student has one such row but for a change of enrolment date).
    // The name's parts the student has, joined by single blanks.
    QString sql = QStringLiteral("SELECT bf.ci_alumno, CONCAT_WS(' ', NULLIF(p.ape_pat_alu, ''), "
                                 "NULLIF(p.ape_mat_alu, ''), NULLIF(p.nom_alu, '')), "
                                 "bf.ptj_promedio, bf.puntaje, bf.asignada, bf.becapostula, bf.becapostula2, %1, "
                                 "p.ci_alu IS NOT NULL, bf.id, m.fec_mat ")
                      .arg(data::BitsMatricula());
    sql += c.from + QStringLiteral("LEFT JOIN postulantes p ON p.ci_alu = bf.ci_alumno "
                                   "LEFT JOIN matriculas m ON m.ci_alu = bf.ci_alumno AND m.anno_mat = ? ") + c.where;
    Params valores = c.valores;
    valores.insert(c.deLasTablas, filtro.agno - 1);
    if (!filtro.curso) {
        if (filtro.mostrar == MostrarFichas::SinBeca)
            sql += QStringLiteral(" AND bf.asignada = 0");
        else if (filtro.mostrar == MostrarFichas::ConBeca)
            sql += QStringLiteral(" AND bf.asignada > 0");
        sql += filtro.tipo == TipoBeca::Socioeconomica
                   ? QStringLiteral(" ORDER BY bf.asignada DESC, bf.puntaje DESC, bf.ptj_promedio DESC, bf.ci_alumno")
                   : QStringLiteral(" ORDER BY bf.asignada DESC, bf.ptj_promedio DESC, bf.puntaje DESC, bf.ci_alumno");
    }
    const platform::RecordSet rs = cn.query(sql, valores);

    ListaFichas lista;
    lista.filas.reserve(static_cast<size_t>(rs.recordCount()));
    // Each application where it first comes, with the enrolment date its bits are of (none lowest).
    std::unordered_map<qint64, size_t> vistas;
    std::vector<std::optional<QString>> fechas;
    const auto estadoDe = [&](FichaListada& f, qsizetype i) {
        const qint64 estado = rs.at(i, 7).toLongLong();
        f.renuncia = (estado & data::kMatriculaRenunciada) != 0;
        f.retirado = (estado & data::kMatriculaRetirada) != 0;
    };
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const platform::Field fecha = rs.at(i, 10);
        const std::optional<QString> fecMat = fecha.isNull() ? std::nullopt : std::optional<QString>(fecha.toString());
        const auto [vista, nueva] = vistas.try_emplace(rs.at(i, 9).toLongLong(), lista.filas.size());
        if (!nueva) {
            // Another enrolment row of the student: the later one's bits.
            std::optional<QString>& laDe = fechas[vista->second];
            if (fecMat && (!laDe || *fecMat > *laDe)) {
                laDe = fecMat;
                estadoDe(lista.filas[vista->second], i);
            }
            continue;
        }
        FichaListada f;
        f.run = rs.at(i, 0).toString();
        f.nombre = rs.at(i, 1).toString();
        f.agno = filtro.agno;
        f.ptjPromedio = rs.at(i, 2).toInt();
        f.puntaje = rs.at(i, 3).toDouble();
        f.textoPuntaje = common::textoCampo(rs.at(i, 3));
        f.asignada = rs.at(i, 4).toInt();
        f.becapostula = rs.at(i, 5).toString();
        f.becapostula2 = rs.at(i, 6).toString();
        estadoDe(f, i);
        f.postulante = rs.at(i, 8).toInt() != 0;
        lista.filas.push_back(std::move(f));
        fechas.push_back(fecMat);
    }

    // The counts leave the show filter out: the rows give them unless it left some out.
    if (filtro.curso || filtro.mostrar == MostrarFichas::Todas) {
        for (const FichaListada& f : lista.filas)
            cuenta(lista.resumen, f.asignada);
    } else {
        const platform::RecordSet n = cn.query(
            QStringLiteral("SELECT COALESCE(SUM(bf.asignada = 100), 0), COALESCE(SUM(bf.asignada = 50), 0), "
                           "COALESCE(SUM(bf.asignada = 0), 0) ")
                + c.from + c.where,
            c.valores);
        lista.resumen.con100 = n.field(0).toInt();
        lista.resumen.con50 = n.field(1).toInt();
        lista.resumen.ninguna = n.field(2).toInt();
    }
    return lista;
}

QStringList AgnosBeca(int agnoActual)
{
    QStringList r;
    for (int a = agnoActual + 1; a >= kPrimerAgnoBeca; --a)
        r << QString::number(a);
    if (r.isEmpty())
        r << QString::number(kPrimerAgnoBeca);
    return r;
}

QStringList TiposEnsenanzaFichas(platform::Connection& cn)
{
    // One entry per description, in the order of its types.
    const platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT des_ens FROM codigos_ensenanza GROUP BY des_ens ORDER BY MIN(ord_ens), des_ens"));
    QStringList r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        if (!rs.at(i, 0).isNull())
            r << rs.at(i, 0).toString();
    return r;
}

QString CodigoEnsenanzaFichas(const QString& desEns, platform::Connection& cn)
{
    return common::TraeValorCampo(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"),
                                  QStringLiteral("des_ens = ?"), {desEns}, cn);
}

QStringList GradosFichas(const QString& desEns, platform::Connection& cn)
{
    bool ok = false;
    const int maximo = common::TraeValorCampo(QStringLiteral("codigos_ensenanza"), QStringLiteral("num_gra_max"),
                                              QStringLiteral("des_ens = ?"), {desEns}, cn)
                           .trimmed()
                           .toInt(&ok);
    QStringList r;
    for (int g = 1; ok && g <= maximo; ++g)
        r << QString::number(g);
    return r;
}

QStringList LetrasCursoFichas(const QString& codEns, int numGra, int agno, platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT let_cur FROM cursos WHERE cod_ens = ? AND num_gra = ? AND agno = ? "
                                "ORDER BY let_cur"),
                 {codEns, numGra, agno});
    QStringList r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

}  // namespace kalmeo::finance
