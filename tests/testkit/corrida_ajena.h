#pragma once
// A long run that loses its claim between two steps, as when its workstation could not renew the
// claim in time and another workstation took the run over once it lapsed. The claims are made short
// (renewed every quarter of a second), and a step's progress callback hands the run over:
//
//   test::PlazoCortoCorridas corto;
//   std::unique_ptr<data::CandadoCorrida> ajena;
//   corre(..., [&](int hechos, int) { if (hechos == 1) ajena = test::TomaCorridaAjena("gencup_…", *otra); });

#include "data/bloqueos.h"
#include "platform/database.h"

#include <QString>
#include <QThread>

#include <memory>
#include <stdexcept>

namespace kalmeo::test {

// Claims taken while it lives last `segundos`.
class PlazoCortoCorridas {
public:
    explicit PlazoCortoCorridas(int segundos = 1) { data::CandadoCorrida::setPlazoParaPruebas(segundos); }
    ~PlazoCortoCorridas() { data::CandadoCorrida::setPlazoParaPruebas(0); }
    PlazoCortoCorridas(const PlazoCortoCorridas&) = delete;
    PlazoCortoCorridas& operator=(const PlazoCortoCorridas&) = delete;
};

// The claim on `nombre` lapses unrenewed and the workstation of `otra` takes the run over; returns,
// holding it, once the holder's renewals have had time to find it gone.
inline std::unique_ptr<data::CandadoCorrida> TomaCorridaAjena(const QString& nombre, platform::Connection& otra)
{
    for (int intento = 0; intento < 40; ++intento) {
        // A renewal of the holder's landing between the lapse and the take makes the take fail: again.
        otra.execute(QStringLiteral("UPDATE kalmeo_bloqueos SET vence = NOW() - INTERVAL 1 SECOND "
                                    "WHERE nombre = ? AND vence IS NOT NULL"),
                     {nombre});
        // Held with a long term of its own: a loaded machine that delays its renewals past the short
        // term must not hand the run back before the test lets it go.
        auto ajena = std::make_unique<data::CandadoCorrida>(nombre, otra, 0, 600);
        if (ajena->tomado()) {
            QThread::msleep(2000);
            return ajena;
        }
    }
    throw std::runtime_error("the run's claim was never taken over");
}

}  // namespace kalmeo::test
