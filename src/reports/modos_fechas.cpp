/*
 * Holds the fixed table that ties each mode text to a frame, captions and window size, and answers
 * lookups in it. Both lists are built on first use and then shared read-only for the rest of the
 * program. The frame names in the table have to match entries of the frame list exactly, with
 * their mixed capitals.
 */
#include "reports/modos_fechas.h"

namespace kalmeo::reports {

const std::vector<ModoFormFechas>& ModosFormFechas()
{
    // The lambda runs once, at the first call, and later calls return the same vector. ModoFechas
    // hands out pointers into it, so it must stay unchanged once built.
    static const std::vector<ModoFormFechas> tabla = [] {
        // Plain literals keep the table compact. The height comes before the width, in the order
        // of the last two fields of ModoFormFechas.
        struct Fila {
            const char *modo, *frame, *tituloFrame, *tituloVentana;
            int alto, ancho;
        };
        static const Fila filas[] = {
            {"registromatriculas", "frame_reg_matriculas", "Seleccione Fecha", "", 2750, 6595},
            {"registroaltas", "Frame_Fechas", "Registro de Altas", "", 2700, 6700},
            {"registrobajas", "Frame_Fechas", "Registro de Bajas", "", 2700, 6700},
            {"cambiocurso", "Frame_Fechas", "Registro de Cambios de curso", "", 2700, 6700},
            {"cartola", "Frame_cursos", "Cartolas de curso", "Cartolas de Cursos", 3680, 5600},
            {"cartola_rifa_ent", "Frame_cursos", "Cartolas de curso", "Cartolas de Cursos: Entrega de Rifas", 3680, 5600},
            {"cartola_rifa_rec", "Frame_cursos", "Cartolas de curso", "Cartolas de Cursos: Recepcion de Rifas", 3680, 5600},
            {"revision", "Frame_cursos", "Cartolas de curso", "Datos para revisión Cuponeras", 3680, 5600},
            {"Estadmat", "frame_estad_mat", "Estadísticas de matrícula", "", 3170, 6700},
            {"notas", "Frame_fuentes", "Impresión de Informes de notas", "Informe de notas", 6090, 8600},
            {"vacantes", "Frame_Vacantes", "Seleccione tipo de informe", "Proyección de Vacantes", 2150, 4615},
            {"matnuevos", "Frame_Mat_Nuevos", "Seleccione Operación", "Alumnos nuevos", 2100, 5250},
        };
        std::vector<ModoFormFechas> v;
        // The captions carry accents, so the literals are decoded as UTF-8.
        for (const Fila& f : filas)
            v.push_back({QString::fromUtf8(f.modo), QString::fromUtf8(f.frame), QString::fromUtf8(f.tituloFrame),
                         QString::fromUtf8(f.tituloVentana), f.alto, f.ancho});
        return v;
    }();
    return tabla;
}

// The returned pointer refers to the shared table: it stays valid and the caller doesn't own it.
// "Estadmat" is found, "estadmat" gives nullptr.
const ModoFormFechas* ModoFechas(const QString& modo)
{
    for (const ModoFormFechas& m : ModosFormFechas())
        if (m.modo == modo)
            return &m;
    return nullptr;
}

// A mode added with a new frame needs that frame here too; at present each frame named in the
// table is listed.
const QStringList& FramesFormFechas()
{
    static const QStringList frames = {QStringLiteral("Frame_Fechas"),         QStringLiteral("Frame_cursos"),
                                       QStringLiteral("frame_reg_matriculas"), QStringLiteral("Frame_fuentes"),
                                       QStringLiteral("Frame_Vacantes"),       QStringLiteral("frame_estad_mat"),
                                       QStringLiteral("Frame_Mat_Nuevos")};
    return frames;
}

}  // namespace kalmeo::reports
