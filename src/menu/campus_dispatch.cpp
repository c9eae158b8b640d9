#include "menu/campus_dispatch.h"

namespace kalmeo::menu {

namespace {

QStringList codes(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* code : list)
        result << QString::fromLatin1(code);
    return result;
}

std::vector<CampusDispatch> buildDispatch()
{
    const auto own = CampusCodeRead::OwnStatement;
    const auto lookup = CampusCodeRead::Lookup;
    const QStringList electronic = codes({"QRA001", "QRB001", "QRC001", "QRD001", "QRF001", "QRH001", "QRJ001"});
    const QStringList tol = codes({"QRA001", "QRK001"});
    const QStringList quenal = codes({"QRK001"});
    const QStringList formativa = codes({"QRC001"});

    return {
        {"Fnza_9", own,
         {{codes({"QRA001"}), "Form_Pagar_Mensualidad_tol"},
          {codes({"QRK001"}), "Form_Pagar_Mensualidad_quenal"},
          {codes({"QRB001", "QRC001", "QRD001", "QRF001", "QRH001", "QRJ001"}), "Form_Pagar_Mensualidad_elec"}},
         "Form_Pagar_Mensualidad", {}},
        {"Fnza_11", own, {{electronic, "Form_BoletasMasivo_elec"}}, "Form_BoletasMasivo", {}},
        {"fnza_emi_ntcr", own, {{electronic + quenal, "Form_NTCR_elec"}}, "Form_NTCR", {}},
        {"proc_17", own, {{tol, "Form_proc_Cursos_tol"}}, "Form_proc_Cursos", {}},
        {"proc_18", own, {{tol, "Form_Matr_Alu_Act_Prox_Agno_tol"}}, "Form_Matr_Alu_Act_Prox_Agno", {}},
        {"proc100", own, {{tol, "Form_Imprimir_Contrato_Apoderado_tol"}}, "Form_Imprimir_Contrato_Apoderado", {}},
        {"def_for", lookup, {{quenal, "Form_pre_eval_formato_Semestre"}}, "Form_pre_eval_formato", {}},
        {"eva_alu_pre", lookup, {{quenal, "Form_pre_eval_evaluacion_Semestre"}}, "Form_pre_3_eval_evaluacion", {}},
        {"btn_acd_evaluarcur_pb", lookup, {{quenal, "Form_pre_eval_evaluacion_Semestre"}}, "Form_pre_3_eval_evaluacion", {}},
        {"btn_acd_notasasignaturas", own, {{formativa, "Form_Notas_Formativa"}}, "Form_Notas", {}, true},
        {"proc_7", own, {{formativa, "Form_Notas_Formativa"}}, "Form_Notas", {}, true},
        {"prom_cuartos", lookup, {{codes({"QRB001"}), "Form_promedios_cuartos_medios"}}, {},
         QStringLiteral("Este modulo no esta disponible para este colegio")},
    };
}

}  // namespace

const std::vector<CampusDispatch>& campusDispatchTable()
{
    static const std::vector<CampusDispatch> table = buildDispatch();
    return table;
}

const CampusDispatch* findCampusDispatch(const QString& command)
{
    for (const CampusDispatch& entry : campusDispatchTable())
        if (entry.command == command)
            return &entry;
    return nullptr;
}

DispatchChoice chooseCampusWindow(const QString& command, const QString& campusCode)
{
    const CampusDispatch* entry = findCampusDispatch(command);
    if (!entry)
        return {};
    for (const CampusBranch& branch : entry->branches)
        if (branch.codes.contains(campusCode, Qt::CaseSensitive))
            return {branch.window, {}};
    return {entry->defaultWindow, entry->defaultMessage};
}

}  // namespace kalmeo::menu
