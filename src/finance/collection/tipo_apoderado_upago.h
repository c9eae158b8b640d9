#pragma once
// The guardian-type code of the gateway's debtor list (off the UF campus): whether an overdue row's
// guardian is a returning ("A") or new ("N") family, with the rescheduling's code the collection
// agreed for each case ("R60", "R70", "R80", "R100", "R380", "R3100").
//
// arma_tipo_apoderado_upago rebuilds the connection's own table temp_upago_tipo_apo (TEMPORARY:
// two workstations listing at once never meet) from the enrolments of the base year Y0 (2022):
// one row per guardian of a student enrolled for Y0 (fec_mat_r set), type "N" when one of them was
// in no active course of Y0−1, else "A"; tercero_medio "S" for an "A" guardian with a student in
// third grade of secondary (310, 3) in Y0; the debts of Y0 (months 3 to 10), Y0−1 and Y0−2 (months 3
// to 12, details owing more than the threshold); and, as apo_2020 / apo_2021, the earlier guardian of
// one of the guardian's students who owed fees of Y0−2 (over the lower threshold) or Y0−1 when that
// earlier guardian has no row of their own.
//
//   arma_tipo_apoderado_upago(ajustes, cn);
//   const TablaTipoApoderadoUpago t = TablaTipoApoderadoUpago::Lee(cn);
//   const QString codigo = CodigoTipoApoderadoUpago(t.Busca(rutColumnaA), agnoVencimiento, ajustes, campus);
//
// Settings (cfg, agno ''): UpagoTipoAnno (2022), UpagoTipoUmbral (20000), UpagoTipoUmbralAntiguo
// (15000), UpagoTipoMarcas "QRB001=B;QRC001=C;..." (the campus's one-letter mark, none by default).

#include "platform/database.h"

#include <QHash>
#include <QString>

#include <optional>

namespace kalmeo::finance {

struct AjustesTipoApoderadoUpago {
    int anno = 2022;
    qint64 umbral = 20000;
    qint64 umbralAntiguo = 15000;
    QHash<QString, QString> marcas;
};
AjustesTipoApoderadoUpago ajustesTipoApoderadoUpago(platform::Connection& cn);

struct FilaTipoApoderadoUpago {
    QString rutApo;
    QString tipoApo;        // "A" or "N"
    QString terceroMedio;   // "S" or "N"
    qint64 deuda2022 = 0, deuda2021 = 0, deuda2020 = 0;   // of Y0, Y0−1, Y0−2
    QString apo2020, apo2021;
};

// Rebuilds temp_upago_tipo_apo on `cn`; returns the statements sent.
int arma_tipo_apoderado_upago(const AjustesTipoApoderadoUpago& a, platform::Connection& cn);

class TablaTipoApoderadoUpago {
public:
    static TablaTipoApoderadoUpago Lee(platform::Connection& cn);
    void agrega(const FilaTipoApoderadoUpago& f);
    // The row of the guardian of a list row (column A: a 9-character RUT takes its leading "0"
    // back), else the row that names it as the earlier guardian of Y0−2, else of Y0−1.
    std::optional<FilaTipoApoderadoUpago> Busca(const QString& rutColumnaA) const;

private:
    QHash<QString, FilaTipoApoderadoUpago> porRut_, porApo2020_, porApo2021_;
};

// The code of a row due in `agnoVencimiento`: the letter, the campus's mark and the code; empty
// when no case applies. A guardian without a row counts as neither type, with no debts.
QString CodigoTipoApoderadoUpago(const std::optional<FilaTipoApoderadoUpago>& fila, int agnoVencimiento,
                                 const AjustesTipoApoderadoUpago& a, const QString& campus);

}  // namespace kalmeo::finance
