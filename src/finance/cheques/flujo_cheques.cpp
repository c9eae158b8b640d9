/*
 * Drives a collection-flow search over this connection's temporary table. BuscaFlujo creates the
 * table, fills it by dates, narrows it, totals it and marks it, in that order, and LeeGrillaFlujo
 * then reads what is left. FiltroDeSeleccion turns the window's boxes into the filter used both by
 * the search and by abre_protesto.
 */
#include "finance/cheques/flujo_cheques.h"

#include "finance/cheques/curso_cheques.h"

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

std::optional<MessageRequest> ValidaVerFlujo(VerFlujo ver, const SeleccionFlujo& s)
{
    switch (ver) {
    case VerFlujo::Alumno:
        // A student counts only with both name and RUT filled in, unless the "all" box is set.
        if (s.todosAlumnos || (!s.alumno.isEmpty() && !s.rutAlumno.isEmpty()))
            return std::nullopt;
        return MessageRequest{QStringLiteral("Para poder realizar la busqueda primero debe seleccionar un alumno"), {},
                              Icon::Information};
    case VerFlujo::Banco:
        // A holder needs name and RUT together, but a bank text alone is enough.
        if (s.todosBancos || (!s.titular.isEmpty() && !s.rutTitular.isEmpty()) || !s.banco.isEmpty())
            return std::nullopt;
        return MessageRequest{
            QStringLiteral("Para poder realizar la busqueda primero debe seleccionar un titular o banco"), {},
            Icon::Information};
    case VerFlujo::Curso:
    case VerFlujo::Todos:
        break;
    }
    return std::nullopt;
}

bool FiltraSeleccionFlujo(const SeleccionFlujo& s)
{
    // One checked "all" box is enough to switch the whole filter off, the other frames' boxes
    // included.
    return !s.todosAlumnos && !s.todosBancos && !s.todosCursos;
}

data::FiltroFlujo FiltroDeSeleccion(const SeleccionFlujo& s)
{
    data::FiltroFlujo f;
    f.desde = s.desde;
    f.hasta = s.hasta;
    // The name decides whether the student filters, but the RUT is what is compared, so a RUT left
    // behind without a name has no effect.
    if (!s.alumno.isEmpty())
        f.runAlu = s.rutAlumno;
    // The column keeps a holder's first 20 characters, so a longer name is found by them.
    if (!s.titular.isEmpty())
        f.nombreTitular = s.titular.left(20);
    if (!s.banco.isEmpty() && s.banco != QLatin1String("TODOS"))
        f.banco = s.banco;
    if (s.porCurso) {
        const CondicionCurso c = CondicionCursoCheques(s.ensenanza, s.nivel, s.letra, s.checkLetra);
        f.curso = data::CondicionCursoFlujo{c.igual, c.prefijo, c.sufijo};
    }
    return f;
}

void crea_tabla_flujo(Connection& cn)
{
    data::CreaFlujoChequesTemp(cn);
}

void llena_tabla_flujo(const SeleccionFlujo& s, const common::Avance& avance, Connection& cn)
{
    // Filling uses the dates alone; the other conditions are applied later by deleting rows. With
    // 80 rows the bar advances by 2, the whole part of 80/35.
    const qint64 filas = data::LlenaFlujoChequesTemp(s.desde, s.hasta, cn);
    avance.suma(common::UnidadesAvance(filas, 35, common::RedondeoPaso::Entero));
}

void filtra_tabla_flujo(const SeleccionFlujo& s, Connection& cn)
{
    const data::FiltroFlujo f = FiltroDeSeleccion(s);
    if (!f.soloFechas())
        data::FiltraFlujoChequesTemp(f, cn);
}

void totaliza_tabla_flujo(const common::Avance& avance, Connection& cn)
{
    const data::GruposFlujo g = data::TotalizaFlujoChequesTemp(cn);
    avance.suma(common::UnidadesAvance(g.dias, 5, common::RedondeoPaso::Entero));
    avance.suma(common::UnidadesAvance(g.diasBanco, 5, common::RedondeoPaso::Entero));
}

void coloca_marca(Connection& cn)
{
    data::MarcaFlujoChequesTemp(cn);
}

void BuscaFlujo(VerFlujo ver, const SeleccionFlujo& s, const common::Avance& avance, Connection& cn)
{
    crea_tabla_flujo(cn);
    llena_tabla_flujo(s, avance, cn);
    // The filter must run before the totals, which are computed from the rows still in the table.
    // It uses every box of the selection, whichever button was pressed: `ver` only decides the
    // step to 40.
    if (FiltraSeleccionFlujo(s))
        filtra_tabla_flujo(s, cn);
    if (ver != VerFlujo::Todos)
        avance.etapa(40);
    totaliza_tabla_flujo(avance, cn);
    coloca_marca(cn);
    avance.etapa(50);
}

platform::RecordSet LeeGrillaFlujo(Connection& cn)
{
    // The day as the windows write dates (dd/mm/yyyy), not as the server gives it.
    return cn.query(QStringLiteral(
        "SELECT DATE_FORMAT(dia_cobro, ?) AS `Dia Cobro`, run_alu AS `Rut. Alu.`, nom_alu AS `Alumno`, banco AS `banco`, "
        "monto_cheque AS `Monto`, numero_cheque AS `Nro. Cheque`, rut_titular AS `Rut. Titular`, "
        "nombre_titular AS `titular`, fono_titular AS `telefono` FROM fnza_flujocheques_temp "
        "ORDER BY dia_cobro, folio_chq, folio_mvto"),
                    {QStringLiteral("%d/%m/%Y")});
}

MessageRequest FlujoSinResultados()
{
    return {QStringLiteral("La consulta no arrojo resultados"), {}, Icon::Information};
}

bool abre_protesto(const SeleccionFlujo& s, Connection& cn)
{
    // No "all" box is looked at here, unlike in BuscaFlujo, so filled boxes still narrow the list.
    return data::ArmaFlujoChequesTemp(FiltroDeSeleccion(s), cn) > 0;
}

}  // namespace kalmeo::finance
