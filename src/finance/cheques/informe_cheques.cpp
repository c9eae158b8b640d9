/*
 * Builds the rows of one cheque search in a temporary table and reads them back for the grid.
 * BuscaInforme runs the creation, the fill and the selection with totals in that order, and
 * LeeGrillaInforme lists what is left, so they must share one connection. ValidaVerInforme is not
 * called by the search: the caller runs it first and goes on only when it returns no message.
 */
#include "finance/cheques/informe_cheques.h"

#include "finance/cheques/curso_cheques.h"

namespace kalmeo::finance {

namespace {

platform::MessageRequest avisoInformeCheques(const QString& texto)
{
    return {.text = texto, .icon = platform::Icon::Information};
}

// Several conditions can be set at once. Apart from the course, none looks at the option, so a
// name still filled in narrows the search under another option too.
data::FiltroInforme filtroDeSeleccionInforme(const SeleccionInforme& s)
{
    data::FiltroInforme f;
    f.estadoChq = EstadoDeTipoCheque(s.tipo);
    // The name box says whether the condition applies, its RUT box gives the value.
    if (!s.alumno.isEmpty())
        f.ciAlu = s.rutAlumno;
    if (!s.apoderado.isEmpty())
        f.rutApo = s.rutApoderado;
    if (!s.titular.isEmpty())
        f.nomTitular = s.titular;
    if (!s.banco.isEmpty() && s.banco != QLatin1String("TODOS"))
        f.banco = s.banco;
    if (s.opcion == OpcionInforme::Curso) {
        const CondicionCurso c = CondicionCursoCheques(s.ensenanza, s.nivel, s.letra, s.checkLetra);
        // The course is matched either by one exact value or by a prefix and a suffix; igual may
        // be read only when it is set.
        if (c.igual) {
            f.cursoIgual = *c.igual;
        } else {
            f.cursoPrefijo = c.prefijo;
            f.cursoSufijo = c.sufijo;
        }
    }
    return f;
}

}  // namespace

std::optional<platform::MessageRequest> ValidaVerInforme(const SeleccionInforme& s)
{
    switch (s.opcion) {
    case OpcionInforme::Alumno:
        // Both boxes are required because the filter tests the name but compares the RUT: a name
        // alone would search for an empty RUT.
        if (s.todosAlumnos || (!s.alumno.isEmpty() && !s.rutAlumno.isEmpty()))
            return std::nullopt;
        return avisoInformeCheques(QStringLiteral("Para realizar la busqueda debe seleccionar un alumno"));
    case OpcionInforme::Apoderado:
        if (s.todosApoderados || (!s.apoderado.isEmpty() && !s.rutApoderado.isEmpty()))
            return std::nullopt;
        return avisoInformeCheques(QStringLiteral("Para realizar busqueda debe primero seleccionar un apoderado"));
    case OpcionInforme::Banco:
        if (s.todosBancos || !s.banco.isEmpty() || !s.titular.isEmpty())
            return std::nullopt;
        return avisoInformeCheques(
            QStringLiteral("Para realizar la busqueda debe primero seleccionar un banco o titular"));
    case OpcionInforme::Curso:
    case OpcionInforme::Todos:
        break;
    }
    return std::nullopt;
}

std::optional<QString> EstadoDeTipoCheque(TipoCheque tipo)
{
    switch (tipo) {
    case TipoCheque::SinCobrar:
        return QStringLiteral("cart");
    case TipoCheque::Cobrados:
        return QStringLiteral("clda");
    case TipoCheque::Protestados:
        return QStringLiteral("prto");
    // No code means that the filter sets no state condition.
    case TipoCheque::Todos:
        break;
    }
    return std::nullopt;
}

void crea_tabla_informe(platform::Connection& cn)
{
    data::CreaInformeChequesTemp(cn);
}

void llena_tabla_informe(const SeleccionInforme& s, const common::Avance& avance, platform::Connection& cn)
{
    const qint64 filas = data::LlenaInformeChequesTemp(s.agno, cn);
    avance.suma(common::UnidadesAvance(filas, 30, common::RedondeoPaso::MitadPar));
    data::CobraVencidosInformeTemp(cn);
    data::TipoPagoInformeTemp(cn);
    // Only a search of all banks drops the rows without cheque at this point; one for a single
    // bank or holder leaves them to the selection.
    if (s.opcion == OpcionInforme::Banco && s.todosBancos)
        data::BorraSinChequeInformeTemp(cn);
}

// The selection has to run before the totals, or they would count rows that are removed
// afterwards. The four "all" boxes are tested without regard to the option.
void filtra_tabla_informe(const SeleccionInforme& s, const common::Avance& avance, platform::Connection& cn)
{
    // A ticked "all" box keeps every row of the year, whatever the cheque type.
    if (!s.todosAlumnos && !s.todosApoderados && !s.todosBancos && !s.todosCursos)
        data::FiltraInformeChequesTemp(filtroDeSeleccionInforme(s), cn);
    // The totals count the `cup` rows, which go last. The bar reaches what the five passes of the
    // counting give (after the student's, the course's, the guardian's, the course's cheques and
    // at the end).
    data::TotalizaInformeTemp(cn);
    avance.suma(20);
    data::BorraCupInformeTemp(cn);
    avance.suma(5);
}

void BuscaInforme(const SeleccionInforme& s, const common::Avance& avance, platform::Connection& cn)
{
    // The table has to exist before the fill, the selection and the grid listing, which all work
    // on it.
    crea_tabla_informe(cn);
    avance.etapa(0);
    llena_tabla_informe(s, avance, cn);
    filtra_tabla_informe(s, avance, cn);
    if (s.opcion == OpcionInforme::Curso)
        avance.etapa(60);
}

// The aliases are the grid's headings, quoted because they hold spaces and dots. 'Rut. Alu. ' ends
// in a space, which a lookup by column name must include. A search that kept no row gives an empty
// set.
platform::RecordSet LeeGrillaInforme(platform::Connection& cn)
{
    return cn.query(QStringLiteral(
        "SELECT rut_apo AS `Rut. Apo.`, apoderado, curso, ci_alu AS 'Rut. Alu. ', nombres AS Alumno, mes, "
        "monto_tot_cuota AS Cuota, monto_chq AS `Monto Cheque`, monto_tot_cuota AS `Mon. Asig.`, "
        "run_titular AS `Rut. Tit.`, numero_cheque AS `Nro. Cheque`, banco, chq_fecha AS Fecha, "
        "nom_titular AS Titular, tel_titular AS Telefono FROM fnza_informecheques_temp ORDER BY correlativo"));
}

platform::MessageRequest InformeSinResultados()
{
    return avisoInformeCheques(QStringLiteral("La busqueda no arrojo resultados"));
}

}  // namespace kalmeo::finance
