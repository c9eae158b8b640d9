#pragma once
// The modes of FormFechas: for each mode text (compared exactly, case included) the frame it shows,
// the frame's caption, the window's caption and its size. A text that is no mode prepares no frame.
//
//   ModoFechas("cartola")->frame == "Frame_cursos"

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::reports {

struct ModoFormFechas {
    QString modo;
    QString frame;
    QString tituloFrame;
    QString tituloVentana;  // empty: the window keeps "Selección de Meses"
    int alto = 0;           // twips
    int ancho = 0;
};

const std::vector<ModoFormFechas>& ModosFormFechas();
const ModoFormFechas* ModoFechas(const QString& modo);
// The frames the main window's frame switch hides, and the new-students frame it leaves alone.
const QStringList& FramesFormFechas();
inline constexpr auto kTituloFormFechas = "Selección de Meses";

}  // namespace kalmeo::reports
