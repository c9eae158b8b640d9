/*
 * Chooses the template and formula entries for the three printed forms of the cheque flow listing:
 * general, reduced and factoring. The choosers work only from the request they are given, whose
 * dates, names and option must describe the rows already listed. Each template has its own entry
 * numbers and formula names, so an index cannot be carried from one to another. Only
 * ArmaListadoFactoring uses the database, to build the rows of the factoring report.
 */
#include "finance/cheques/informes_flujo.h"

#include "data/rpt_cheques_factoring.h"
#include "finance/cheques/curso_cheques.h"
#include "platform/values.h"

namespace kalmeo::finance {

namespace {

// A date in a formula entry: the workstation's short form.
QString fechaInformeFlujo(const QDate& fecha)
{
    return platform::dateToText(fecha);
}

// No chooser below uses an index twice for one template, so the order of its calls does not
// matter.
void formulaFlujo(EleccionPlantilla& e, int indice, const QString& nombre, const QString& valor)
{
    e.formulas.insert(indice, FormulaPlantilla(nombre, valor));
}

}  // namespace

platform::MessageRequest FlujoSinDatosInforme()
{
    platform::MessageRequest m;
    m.text = QStringLiteral("Na hay datos seleccionados para generar informe");
    m.icon = platform::Icon::Information;
    m.buttons = platform::Buttons::Ok;
    return m;
}

std::optional<EleccionPlantilla> EligeInformeGeneralFlujo(const PedidoInformeFlujo& p)
{
    EleccionPlantilla e;
    QString todosLos;
    switch (p.opcion) {
    case OpcionFlujo::Todos:
        e.archivo = QStringLiteral("fnza_cheques_a_cobrar_general.rpt");
        break;
    case OpcionFlujo::Alumno:
        if (p.todosAlumnos)
            todosLos = QStringLiteral("Todos los alumnos");
        else
            e.archivo = QStringLiteral("fnza_cheques_a_cobrar_alumno.rpt");
        break;
    case OpcionFlujo::Banco:
        // The first choice that holds wins: all banks, then the holder, then the bank. With holder
        // and bank both filled, the holder's template is printed.
        if (p.todosBancos)
            todosLos = QStringLiteral("Todos los Bancos");
        else if (!p.titular.isEmpty())
            e.archivo = QStringLiteral("fnza_cheques_a_cobrar_titular.rpt");
        else if (!p.banco.isEmpty())
            e.archivo = QStringLiteral("fnza_cheques_a_cobrar_banco.rpt");
        else
            return std::nullopt;  // both boxes emptied after the listing: nothing names the report
        break;
    case OpcionFlujo::Curso:
        if (p.todosCursos)
            todosLos = QStringLiteral("Todos los cursos");
        else
            e.archivo = QStringLiteral("fnza_cheques_a_cobrar_curso.rpt");
        break;
    // Factoring has its own chooser, EligeInformeFactoring, so there is no general report for it.
    case OpcionFlujo::Factoring:
        return std::nullopt;
    }
    if (!todosLos.isEmpty()) {
        e.archivo = QStringLiteral("fnza_cheques_a_cobrar_general.rpt");
        formulaFlujo(e, 5, QStringLiteral("filtro"), QStringLiteral("Filtro:"));
        formulaFlujo(e, 6, QStringLiteral("todos_los"), todosLos);
    }
    formulaFlujo(e, 1, QStringLiteral("fecha_inicio"), fechaInformeFlujo(p.desde));
    formulaFlujo(e, 2, QStringLiteral("fecha_termnino"), fechaInformeFlujo(p.hasta));
    formulaFlujo(e, 3, QStringLiteral("nom_est"), p.nomEst);
    formulaFlujo(e, 4, QStringLiteral("dir_est"), p.dirEst);
    // The year printed is that of the end date: a period from 01/12/2023 to 31/01/2024 shows 2024.
    formulaFlujo(e, 7, QStringLiteral("agno_consultado"), QString::number(p.hasta.year()));
    return e;
}

// Unlike the general choice this one always returns a template; a selection text that stays empty
// just leaves its entry out.
EleccionPlantilla EligeInformeReducido(const PedidoInformeFlujo& p)
{
    EleccionPlantilla e;
    e.archivo = QStringLiteral("fnza_reducido.rpt");
    formulaFlujo(e, 3, QStringLiteral("fecha_inicio"), fechaInformeFlujo(p.desde));
    formulaFlujo(e, 4, QStringLiteral("fecha_termino"), fechaInformeFlujo(p.hasta));
    QString filtro, parametros, parametros2;
    switch (p.opcion) {
    case OpcionFlujo::Alumno:
        if (p.todosAlumnos) {
            filtro = QStringLiteral("Todos los Alumnos");
        } else {
            filtro = QStringLiteral("Alumno");
            parametros = QStringLiteral("Rut: ") + p.rutAlumno;
            parametros2 = QStringLiteral("Alumno: ") + p.alumno;
        }
        break;
    case OpcionFlujo::Banco:
        // Here either the holder's RUT or name is enough to print as holder, while the general
        // report looks at the name only. The bank is the last case and is printed as it stands,
        // even when empty.
        if (p.todosBancos) {
            filtro = QStringLiteral("Todos los Bancos");
        } else if (!p.rutTitular.isEmpty() || !p.titular.isEmpty()) {
            filtro = QStringLiteral("Titular");
            parametros = QStringLiteral("Rut: ") + p.rutTitular;
            parametros2 = QStringLiteral("Titular: ") + p.titular;
        } else {
            filtro = QStringLiteral("Banco");
            parametros = QStringLiteral("Banco: ") + p.banco;
        }
        break;
    case OpcionFlujo::Curso:
        if (p.todosCursos) {
            filtro = QStringLiteral("Todos los Cursos");
        } else {
            filtro = QStringLiteral("Curso");
            // One line describes the whole course, so parametros2 stays empty and entry 2 is left
            // out.
            parametros = TextoCursoReducido(p.ensenanza, p.nivel, p.letra);
        }
        break;
    case OpcionFlujo::Todos:
        filtro = QStringLiteral("Todos los Cheques");
        break;
    // Sets no text, so entries 5, 6 and 2 are left out and just the dates and the year are passed.
    case OpcionFlujo::Factoring:
        break;
    }
    if (!filtro.isEmpty())
        formulaFlujo(e, 5, QStringLiteral("filtro"), filtro);
    if (!parametros.isEmpty())
        formulaFlujo(e, 6, QStringLiteral("parametros"), parametros);
    // Only a single student or a holder fills this second line. For a student, entry 5 is
    // "Alumno", entry 6 the RUT and entry 2 the name.
    if (!parametros2.isEmpty())
        formulaFlujo(e, 2, QStringLiteral("parametros2"), parametros2);
    formulaFlujo(e, 7, QStringLiteral("agno_consultado"), QString::number(p.hasta.year()));
    return e;
}

// The flag changes only the heading here: the period alone for linked cheques, the same period
// after " NO VINCULADOS " for the others.
EleccionPlantilla EligeInformeFactoring(const PedidoInformeFlujo& p, bool vinculados)
{
    EleccionPlantilla e;
    e.archivo = QStringLiteral("fnza_cheques_factoring.rpt");
    const QString periodo = QStringLiteral("desde ") + fechaInformeFlujo(p.desde) + QStringLiteral(" hasta ") +
                            fechaInformeFlujo(p.hasta);
    formulaFlujo(e, 3, QStringLiteral("est"), p.nomEst);
    formulaFlujo(e, 4, QStringLiteral("dir"), p.dirEst);
    formulaFlujo(e, 5, QStringLiteral("desde"), vinculados ? periodo : QStringLiteral(" NO VINCULADOS ") + periodo);
    return e;
}

// Takes the same dates and flag as EligeInformeFactoring; both calls must get equal values, or the
// heading would describe other rows than those listed.
void ArmaListadoFactoring(const QDate& desde, const QDate& hasta, bool vinculados, platform::Connection& cn)
{
    data::ArmaRptChequesFactoring(desde, hasta, vinculados, cn);
}

}  // namespace kalmeo::finance
