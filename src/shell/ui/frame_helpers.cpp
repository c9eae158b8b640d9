#include "shell/ui/frame_helpers.h"

#include <QWidget>

namespace kalmeo::shell {

namespace {

QStringList names(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* name : list)
        result << QString::fromLatin1(name);
    return result;
}

}  // namespace

const std::vector<FrameHelper>& frameHelpers()
{
    static const std::vector<FrameHelper> table = {
        {"HideFRame", "Form_man_tab",
         names({"frame_pro", "frame_mov", "frame_acci", "FRAME_SAL", "Frame_Modalidades", "Frame_Tip_Apo",
                "Frame_Usuarios", "Frame_Tip_Deu", "Frame_cur", "frame_com", "Frame_conv"})},
        {"Hideframe3", "Form_correc", names({"Frame_correc", "Frame_Sit_prof", "Frame_Edades", "Frame_Exim"})},
        {"Hideframe2", "Form_man_tab2",
         names({"Frame_periodo", "Frame_Evaluaciones", "Frame_Vac", "Frame_grados", "Frame_Jornadas",
                "frame_cap_maxima"})},
        {"hideframesectores", "Form_Res_Pos",
         names({"Frame_Sectores", "Frame_retirados", "frame_noretirados", "frame_PlanEstudio", "Frame_res_pos",
                "Frame_Ret"})},
        {"hideframeimpresion", "FormFechas",
         names({"Frame_Fechas", "Frame_cursos", "frame_reg_matriculas", "Frame_fuentes", "Frame_Vacantes",
                "frame_estad_mat"})},
        {"hideframeimpresion2", "Form_EstadPost",
         names({"Frame_estadisticas", "frame_postulantes", "Frame_ranking", "Frame_HMayores"})},
        {"hideframeimpresion3", "Form_EstadUTP", names({"Frame_Rendimientoprofes", "Frame_Rendcurso"})},
        {"hideframeimpresion4", "Form_EstadUTP2", names({"Frame_Compprofe"})},
        {"hideframeimpresion5", "Form_Proyec_Vac", names({"Frame_proyec"})},
        {"HideFRameProcCursos", "Form_proc_Cursos", names({"Frame_Mat", "fra_des_alu"})},
    };
    return table;
}

const FrameHelper* findFrameHelper(const QString& helper)
{
    for (const FrameHelper& entry : frameHelpers())
        if (entry.helper == helper)
            return &entry;
    return nullptr;
}

void hideFrames(QWidget* window, const QStringList& frames)
{
    if (!window)
        return;
    for (const QString& frame : frames)
        if (QWidget* widget = window->findChild<QWidget*>(frame))
            widget->setVisible(false);
}

}  // namespace kalmeo::shell
