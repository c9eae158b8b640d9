#pragma once
// What the evaluation prints prepare before their report starts, and the report each asks for as
// plain data (the window hands it to the report control). The course print of personal development
// stores each sheet's remark cut into its print lines; the pre-school print fills this connection's
// own work table `temp_pre_eval`, which its templates read; the joint print fills `tmp_desapersoc`.

#include "academic/sheets/perfil_hoja.h"
#include "data/evaluaciones.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace kalmeo::academic {

// A report as the window starts it: template (file name without folder and extension), preview
// title, formula slots and record-selection formula.
struct PedidoInforme {
    QString plantilla;
    QString titulo;
    std::vector<std::pair<int, QString>> formulas;
    QString seleccion;
    int destino = 0;  // 0 the screen, 1 the printer
};

struct CampusImpresion {
    QString codigo;
    QString nombre;  // as printed
};
// The campus of `cfg` CODVQ in `hist_cod_colegio`; nullopt without its row.
std::optional<CampusImpresion> LeeCampusImpresion(platform::Connection& cn);

// Personal development course print: the remarks of the course's sheets of the period stored with
// their line breaks as blanks and cut into `ob1` to `ob4`, in one transaction.
void PreparaTrozosDesarrollo(const data::CursoPeriodo& curso, platform::Connection& cn);
// The report of the course print. `textoPeriodo` is the period box's text.
PedidoInforme InformeCursoDesarrollo(const data::CursoPeriodo& curso, const QString& textoPeriodo,
                                     const CampusImpresion& campus, bool pequena, const QString& inspector,
                                     const QDateTime& ahora);
// The general inspector of the level and year (first row); empty without one.
QString InspectorGeneral(const data::CursoPeriodo& curso, platform::Connection& cn);
// The advanced query's reprint of one sheet; nullopt when no template applies.
std::optional<PedidoInforme> InformeReimpresion(int folio, const QString& codEns, int grado,
                                                const CampusImpresion& campus, const QDateTime& ahora);

// Pre-school print: `temp_pre_eval` filled for the course and period and its remark lines split.
// A missing start of the school period or campus row comes back as the message to show.
std::variant<PedidoInforme, platform::MessageRequest> PreparaImpresionPreescolar(const data::CursoPeriodo& curso,
                                                                                 const QString& textoPeriodo,
                                                                                 const QString& fuente,
                                                                                 platform::Connection& cn);

// The earlier generations' print: the profile's work table (`temp_pre_eval`, or `temp_pre_eval_2`
// with the nuclei) filled for the course and period with names, ages and remark lines, and the
// report of the campus and font. An incomplete selection, a missing start of the school period or
// campus row comes back as the message to show.
std::variant<PedidoInforme, platform::MessageRequest> PreparaImpresionPreEvalAnterior(const PerfilHoja& perfil,
                                                                                      const data::CursoPeriodo& curso,
                                                                                      const QString& fuente,
                                                                                      platform::Connection& cn);

}  // namespace kalmeo::academic
