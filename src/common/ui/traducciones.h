#pragma once
// Qt's own texts (the print dialog, the preview's buttons and tooltips, the file dialogs, the
// standard buttons and the edit menus of the boxes) in Spanish, from the translations of Qt that
// the set-up installs (Debian's qt6-translations-l10n).

#include <QString>

class QCoreApplication;
class QTranslator;

namespace kalmeo::common {

// Installs Qt's Spanish translations on the application, which owns them, and makes Chilean Spanish
// the language of the dates Qt's own boxes show: a date box (platform/ui/date_box.h) reads
// "19-12-2026", not "19 Dec 2026", whatever the workstation's own language. nullptr when the
// translations are not installed: the standard dialogs then stay in English and the program goes on.
QTranslator* CargaTraduccionesQt(QCoreApplication& app);
// Where they are looked for: Qt's own translations folder.
QString carpetaTraduccionesQt();

}  // namespace kalmeo::common
