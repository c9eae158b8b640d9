#pragma once
// The indicator capture of a course (`Form_Captura`): seven yes/no social indicators of every active
// student of the course, five on the student's place in the course (`alu_x_cur`) and two on the
// student (`postulantes`). Stored as '1' for yes and '2' for no; on reading only '1' is yes.
//
// A save writes the course the grid was filled with, whatever the selectors show by then, and only
// the cells the user changed since the filling, in one transaction: a cell another workstation
// changed meanwhile refuses the whole save, naming the student and the indicator.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace kalmeo::students {

inline constexpr int kIndicadoresCaptura = 7;
// The grid's headers of the indicators, in column order (columns 2 to 8).
const std::array<QString, kIndicadoresCaptura>& TitulosIndicadores();

struct CursoCaptura {
    QString codEns;
    int numGra = 0;
    QString letCur;
};

struct FilaCaptura {
    QString ciAlu;
    QString nombre;  // "PATERNO , MATERNO , NOMBRES"
    std::array<bool, kIndicadoresCaptura> indicadores{};
};

// The selectors' lists: teaching types by order, the grades up to the type's highest, the letters.
QStringList TiposEnsenanzaCaptura(platform::Connection& cn);
QString CodigoEnsenanzaCaptura(const QString& descripcion, platform::Connection& cn);
int GradoMaximoCaptura(const QString& descripcion, platform::Connection& cn);
QStringList LetrasCursoCaptura(const QString& codEns, int numGra, platform::Connection& cn);

// The active students of the course who did not change course, by surnames and names.
std::vector<FilaCaptura> LeeCapturaCurso(const CursoCaptura& curso, platform::Connection& cn);

struct ResultadoCaptura {
    enum class Fin { Grabado, SinAlumnos, CambiadoPorOtro };
    Fin fin = Fin::Grabado;
    qint64 celdas = 0;  // indicators written
    QString mensaje;    // with CambiadoPorOtro: who and what
};

// `cargadas` as the filling read them, `actuales` as the grid shows them now (same rows, same order).
ResultadoCaptura GrabaCaptura(const CursoCaptura& curso, const std::vector<FilaCaptura>& cargadas,
                              const std::vector<FilaCaptura>& actuales, platform::Connection& cn);

}  // namespace kalmeo::students
