/*
 * Rebuilds the year's scholarship rows and then prepares the report that lists their holders by
 * course. GeneraReporteBecas drives it: the rebuild runs and commits in its own transaction, and
 * only afterwards are the choices checked and the report's settings and selection formula put
 * together. Messages gather in the result's avisos along the way, and a result without informe
 * means there is nothing to print. The two list readers supply the choices that come back in
 * SeleccionBecados.
 */
#include "finance/scholarships/informe_becas.h"

#include "common/establecimientos.h"
#include "data/becados.h"
#include "finance/ledger/tercio.h"
#include "finance/scholarships/lista_fichas.h"
#include "platform/retry.h"

namespace kalmeo::finance {

using platform::Connection;

// Types without a description are left out. The chosen text is later turned back into its code by
// CodigoEnsenanzaFichas, so it must be passed on unaltered.
QStringList TiposEnsenanzaBecados(Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT des_ens FROM codigos_ensenanza WHERE des_ens IS NOT NULL ORDER BY ord_ens"));
    QStringList tipos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        tipos << rs.at(i, 0).toString();
    return tipos;
}

QList<CursoBecado> CursosBecados(const QString& codEns, int agno, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT num_gra, let_cur FROM cursos WHERE cod_ens = ? AND agno = ? ORDER BY num_gra, let_cur"),
        {codEns, agno});
    QList<CursoBecado> cursos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        cursos.append({rs.at(i, 0).toInt(), rs.at(i, 1).toString()});
    return cursos;
}

// With 2025 as the working year, 2025 and 2026 qualify and 2024 does not, so printing a past year
// leaves its third as it was.
bool TocaAsignarTercio(int agno, int annoActual, TipoListadoBecas tipo)
{
    return agno >= annoActual && tipo == TipoListadoBecas::LibreDisponibilidad;
}

ResultadoInformeBecas ReconstruyeBecados(int agno, bool conTercio, Connection& cn,
                                         const std::function<void()>& trasBloqueo)
{
    return platform::retryTransaction(cn, [&] {
        // The result is created inside the retried function, so a repeated attempt starts without
        // the messages or counts of the failed one. For the same reason trasBloqueo can run more
        // than once.
        ResultadoInformeBecas r;
        platform::Transaction tx(cn);
        // The lock comes before anything else, so two rebuilds of one year cannot interleave their
        // deletions and insertions.
        data::TomaBloqueoBecados(agno, cn);
        if (trasBloqueo)
            trasBloqueo();
        if (conTercio) {
            r.tercio = true;
            r.avisos.agrega(AsignaTercio(agno, cn).avisos);
        }
        // This must follow AsignaTercio, so that the rows are built from enrolments that already
        // carry the third.
        r.becados = data::ReconstruyeBecas(agno, cn);
        tx.commit();
        return r;
    });
}

QString TextoFormula(const QString& texto)
{
    // The text is copied because replace works in place. For example D'A becomes 'D''A'.
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Needs at least one course: an empty list would give "()" at the start of the formula.
// GeneraReporteBecas returns before that can happen.
QString FormulaBecados(const QList<CursoBecado>& cursos, const QString& codEns, int agno, TipoListadoBecas tipo)
{
    QStringList clausulas;
    // Grade, letter and code are all compared as quoted texts, so grade 3 is written '3'. The
    // three values go into a single arg call, so a percent mark inside one is not taken for a
    // placeholder.
    for (const CursoBecado& c : cursos)
        clausulas << QStringLiteral("({alu_x_cur.num_gra}  = %1 and {alu_x_cur.let_cur} = %2 and {alu_x_cur.cod_ens} =%3)")
                         .arg(TextoFormula(QString::number(c.grado)), TextoFormula(c.letra), TextoFormula(codEns));
    const QString anno = QString::number(agno);
    // A holder once, in the placement of the year no course change closed: a change numbers the row
    // it closes, and a placement, an enrolment or a re-enrolment leaves the number unset (or '00').
    QString f = QLatin1Char('(') + clausulas.join(QStringLiteral(" or ")) + QStringLiteral(") and {alu_x_cur.agno} = ") +
                anno +
                QStringLiteral(" and (IsNull({alu_x_cur.num_cam}) or {alu_x_cur.num_cam} in ['', '00']) and "
                               "{becas.agno} = ") +
                anno;
    // The types are told apart by the enrolment's TERCIO: 'SI' for LibreDisponibilidad, 'VU' for
    // Vulnerables, neither of them for SocioEconomica. The first two also ask for an active
    // enrolment; Todas adds no condition.
    switch (tipo) {
    case TipoListadoBecas::SocioEconomica:
        f += QStringLiteral(" and {matriculas.TERCIO}<>'SI' and {matriculas.TERCIO}<>'VU'");
        break;
    case TipoListadoBecas::LibreDisponibilidad:
        f += QStringLiteral(" and {matriculas.TERCIO}='SI' and {matriculas.ACTIVO_ALU}='SI'");
        break;
    case TipoListadoBecas::Vulnerables:
        f += QStringLiteral(" and {matriculas.TERCIO}='VU' and {matriculas.ACTIVO_ALU}='SI'");
        break;
    case TipoListadoBecas::Todas:
        break;
    }
    return f;
}

// The slots are positional, and the title serves both the window and slot 3. The selection formula
// is left empty here for the caller to fill in.
InformeBecados PreparaInformeBecados(int agno, const QString& nombre, const QString& direccion,
                                     const QString& localidad, const QString& hora)
{
    InformeBecados i;
    i.archivo = QStringLiteral("\\rpt\\becados.rpt");
    i.titulo = QStringLiteral("LISTADO RESERVADO DE ALUMNOS BECADOS AÑO %1").arg(agno);
    i.formulas = {QStringLiteral("nombrecolegio = '") + nombre + QLatin1Char('\''),
                  QStringLiteral("direccioncolegio = '") + direccion + QLatin1Char('\''),
                  QStringLiteral("comunacolegio = '") + localidad + QLatin1Char('\''),
                  QStringLiteral("titulo= '") + i.titulo + QLatin1Char('\''),
                  QStringLiteral("hora = '") + hora + QLatin1Char('\''),
                  QStringLiteral("anhoescolar = '") + QString::number(agno) + QLatin1Char('\'')};
    return i;
}

ResultadoInformeBecas GeneraReporteBecas(const SeleccionBecados& s, int annoActual, Connection& cn,
                                         const QString& hora, const std::function<void()>& trasBloqueo)
{
    // The rebuild comes before the check of the choices, so pressing the button with no course
    // selected still renews the year's rows and then returns only messages.
    ResultadoInformeBecas r = ReconstruyeBecados(s.agno, TocaAsignarTercio(s.agno, annoActual, s.tipo), cn, trasBloqueo);
    if (s.tipoEnsenanza.isEmpty() || s.cursos.isEmpty()) {
        r.avisos.agrega(QStringLiteral("Faltan opciones por seleccionar"));
        return r;
    }
    // These reads happen after the commit: if one throws, no report comes back but the rebuilt
    // rows stay.
    const QString codEns = CodigoEnsenanzaFichas(s.tipoEnsenanza, cn);
    const common::DatosEstablecimiento est = common::LeePrimerEstablecimiento(cn);
    r.informe = PreparaInformeBecados(s.agno, est.nombre, est.direccion, est.localidad, hora);
    r.informe->seleccion = FormulaBecados(s.cursos, codEns, s.agno, s.tipo);
    return r;
}

}  // namespace kalmeo::finance
