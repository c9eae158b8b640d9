#include "finance/cheques/flujo_cheques.h"

#include "finance/cheques/curso_cheques.h"

#include <algorithm>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

// The bar's steps: a count of n in steps of the whole part of n/k adds one unit a step; the bar
// never passes 100, and a stage sets it.
int unidadesAvanceFlujo(qint64 n, int k)
{
    const qint64 paso = n / k;
    return paso > 0 ? static_cast<int>(n / paso) : 0;
}

void sumaAvanceFlujo(const common::Avance& avance, int unidades)
{
    if (unidades > 0 && avance.valor && avance.fija)
        avance.fija(std::min(100, avance.valor() + unidades));
}

void etapaAvanceFlujo(const common::Avance& avance, int valor)
{
    if (avance.fija)
        avance.fija(valor);
}

}  // namespace

std::optional<MessageRequest> ValidaVerFlujo(VerFlujo ver, const SeleccionFlujo& s)
{
    switch (ver) {
    case VerFlujo::Alumno:
        if (s.todosAlumnos || (!s.alumno.isEmpty() && !s.rutAlumno.isEmpty()))
            return std::nullopt;
        return MessageRequest{QStringLiteral("Para poder realizar la busqueda primero debe seleccionar un alumno"), {},
                              Icon::Information};
    case VerFlujo::Banco:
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
    return !s.todosAlumnos && !s.todosBancos && !s.todosCursos;
}

data::FiltroFlujo FiltroDeSeleccion(const SeleccionFlujo& s)
{
    data::FiltroFlujo f;
    f.desde = s.desde;
    f.hasta = s.hasta;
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
    sumaAvanceFlujo(avance, unidadesAvanceFlujo(data::LlenaFlujoChequesTemp(s.desde, s.hasta, cn), 35));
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
    sumaAvanceFlujo(avance, unidadesAvanceFlujo(g.dias, 5));
    sumaAvanceFlujo(avance, unidadesAvanceFlujo(g.diasBanco, 5));
}

void coloca_marca(Connection& cn)
{
    data::MarcaFlujoChequesTemp(cn);
}

void BuscaFlujo(VerFlujo ver, const SeleccionFlujo& s, const common::Avance& avance, Connection& cn)
{
    crea_tabla_flujo(cn);
    llena_tabla_flujo(s, avance, cn);
    if (FiltraSeleccionFlujo(s))
        filtra_tabla_flujo(s, cn);
    if (ver != VerFlujo::Todos)
        etapaAvanceFlujo(avance, 40);
    totaliza_tabla_flujo(avance, cn);
    coloca_marca(cn);
    etapaAvanceFlujo(avance, 50);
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
    return data::ArmaFlujoChequesTemp(FiltroDeSeleccion(s), cn) > 0;
}

}  // namespace kalmeo::finance
