#pragma once
// The missing-folios report of the finance reports window: the runs of physical folios between a
// campus's lowest and highest receipt folio that no receipt carries (paper used, lost or skipped
// outside the system), written into this connection's fnza_libro_folios_faltantes for the
// template "fnza_libro_folios_faltantes".
//
//   const FoliosNoTratados r = GeneraFoliosFaltantes(colegio, cn);
//   if (r.aviso) { msgBox(*r.aviso, Information, kTituloFoliosFaltantes); return; }
//   ...launch the template...

#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::finance {

inline constexpr const char* kTituloFoliosFaltantes = "ALERTA DE SISTEMA";
inline constexpr const char* kInformeFoliosFaltantes = "fnza_libro_folios_faltantes.rpt";

struct FoliosNoTratados {
    std::optional<QString> aviso;  // why there is no report: the campus has no receipt, or none with a folio
    qint64 tramos = 0;
};

// Every receipt of the campus counts whatever its state (annulled, legacy); other document types
// do not, and a folio repeated counts once. A run of one folio reads "57 a 57".
FoliosNoTratados GeneraFoliosFaltantes(const QString& colegio, platform::Connection& cn);

}  // namespace kalmeo::finance
