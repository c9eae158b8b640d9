/*
 * Turns the choices of a cheque search into a report template name with numbered formula entries,
 * and prepares the table behind the report of instalments without cheque. The two choosers work on
 * their arguments alone, and an empty result means there is no report to print. The two table
 * functions pass the caller's connection to the data layer; the table is created first and filled
 * second, on the same connection.
 */
#include "finance/cheques/impresion_informe_cheques.h"

#include "data/sin_cheques.h"

namespace kalmeo::finance {

namespace {

const QString kPlantillaInformeChequesGeneral = QStringLiteral("fnza_informe_de_cheques_general.rpt");

// The whole-selection label of the general template: "Filtro:" and what was taken whole.
EleccionPlantilla informeChequesGeneral(const QString& todosLos = QString())
{
    EleccionPlantilla e{kPlantillaInformeChequesGeneral, {}};
    // Entries 4 and 5 go in together and only with a label; a plain search of everything prints
    // the same template without them.
    if (!todosLos.isEmpty()) {
        e.formulas[4] = FormulaPlantilla(QStringLiteral("filtro"), QStringLiteral("Filtro:"));
        e.formulas[5] = FormulaPlantilla(QStringLiteral("todos_los"), todosLos);
    }
    return e;
}

EleccionPlantilla informeChequesDe(const char* tema)
{
    return {QStringLiteral("fnza_informe_de_cheques_%1.rpt").arg(QLatin1String(tema)), {}};
}

QString textoTipoChequeInforme(TipoCheque tipo)
{
    switch (tipo) {
    case TipoCheque::SinCobrar:
        return QStringLiteral("SIN COBRAR");
    case TipoCheque::Protestados:
        return QStringLiteral("PROTESTADOS");
    case TipoCheque::Cobrados:
        return QStringLiteral("COBRADOS");
    case TipoCheque::Todos:
        break;
    }
    return QStringLiteral("TODOS");
}

// The template of a search, by the first row of its option's table that holds; none when the
// frame names nothing.
std::optional<EleccionPlantilla> plantillaInformeCheques(const SeleccionInforme& s)
{
    switch (s.opcion) {
    case OpcionInforme::Todos:
        return informeChequesGeneral();
    case OpcionInforme::Alumno:
        // The "all" box is tested before the name, so a name still in its box does not change the
        // template.
        if (s.todosAlumnos)
            return informeChequesGeneral(QStringLiteral("Todos los Alumnos"));
        if (!s.alumno.isEmpty())
            return informeChequesDe("alumno");
        return std::nullopt;
    case OpcionInforme::Apoderado:
        if (s.todosApoderados)
            return informeChequesGeneral(QStringLiteral("Todos los Apoderados"));
        if (!s.apoderado.isEmpty())
            return informeChequesDe("apoderado");
        return std::nullopt;
    case OpcionInforme::Banco:
        if (s.todosBancos)
            return informeChequesGeneral(QStringLiteral("Todos los Bancos"));
        // The holder goes before the bank: with both filled the holder's template is chosen,
        // though the search itself applies both conditions.
        if (!s.titular.isEmpty())
            return informeChequesDe("titular");
        if (!s.banco.isEmpty())
            return informeChequesDe("banco");
        return std::nullopt;
    case OpcionInforme::Curso:
        if (s.todosCursos)
            return informeChequesGeneral(QStringLiteral("Todos los Cursos"));
        // A course search always has a template: its own with checkLetra, otherwise the general
        // one labelled "Por Curso".
        if (s.checkLetra)
            return informeChequesDe("curso");
        return informeChequesGeneral(QStringLiteral("Por Curso"));
    }
    return std::nullopt;
}

}  // namespace

platform::MessageRequest InformeSinDatosReporte()
{
    return {QStringLiteral("No hay datos seleccionados para generar reporte"), {}, platform::Icon::Information};
}

platform::MessageRequest SinCuotasSinCheque()
{
    return {QStringLiteral("No hay cuotas sin cheque"), {}, platform::Icon::Information};
}

std::optional<EleccionPlantilla> EligeInformeCheques(const SeleccionInforme& s, const DatosEstablecimientoCheques& est)
{
    std::optional<EleccionPlantilla> e = plantillaInformeCheques(s);
    if (!e)
        return std::nullopt;
    // Positions 1, 2, 3 and 6 are common to these templates; 4 and 5 stay as the choice above left
    // them. One bank gives entries 1, 2, 3 and 6, all banks give 1 to 6.
    e->formulas[1] = FormulaPlantilla(QStringLiteral("tipo_cheque"), textoTipoChequeInforme(s.tipo));
    e->formulas[2] = FormulaPlantilla(QStringLiteral("nom_est"), est.nomEst);
    e->formulas[3] = FormulaPlantilla(QStringLiteral("dir_est"), est.dirEst);
    e->formulas[6] = FormulaPlantilla(QStringLiteral("agno_consultado"), QString::number(s.agno));
    return e;
}

// Only the option and the year decide the result; the names and the "all" boxes are not read.
std::optional<EleccionPlantilla> EligeInformeSinCheque(const SeleccionInforme& s)
{
    QString por;
    switch (s.opcion) {
    case OpcionInforme::Alumno:
        por = QStringLiteral("Alumno");
        break;
    case OpcionInforme::Apoderado:
        por = QStringLiteral("Apoderado");
        break;
    case OpcionInforme::Curso:
        por = QStringLiteral("Curso");
        break;
    case OpcionInforme::Todos:
        por = QStringLiteral("Todos");
        break;
    case OpcionInforme::Banco:
        return std::nullopt;
    }
    EleccionPlantilla e{QStringLiteral("fnza_informe_de_cheques_sincheque.rpt"), {}};
    // The numbering belongs to the template: the year is entry 2 here but entry 6 in
    // EligeInformeCheques.
    e.formulas[1] = FormulaPlantilla(QStringLiteral("por"), por);
    e.formulas[2] = FormulaPlantilla(QStringLiteral("agno_consultado"), QString::number(s.agno));
    return e;
}

void crea_tabla_sin_cheques(platform::Connection& cn)
{
    data::CreaAluSinChequesTemp(cn);
}

bool llenar_sin_cheque(platform::Connection& cn)
{
    return data::LlenaAluSinChequesTemp(cn) > 0;
}

}  // namespace kalmeo::finance
