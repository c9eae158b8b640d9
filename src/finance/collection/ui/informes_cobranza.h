#pragma once
// How the collection letters' windows start a report: template, maximised window, title, the
// selection as bound filters (a field equal to a value, or one of a list), destination.

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace kalmeo::finance {

struct FiltroInformeCobranza {
    QString campo;          // "{table.field}"
    QVariantList valores;   // one: equal to it; several: one of them
};

void LanzaInformeCobranza(const QString& plantilla, const QString& titulo, const std::vector<FiltroInformeCobranza>& filtros,
                          int destino = 0);

}  // namespace kalmeo::finance
