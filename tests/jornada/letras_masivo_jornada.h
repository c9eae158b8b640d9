#pragma once
// The returning students' mass bills in the campus day (bench/bench_jornada): a few families of
// their own, enrolled by coupon book last year and this, whose eldest carry the bills; now and
// then a desk runs ProcesaAntiguos over some of them and prints what it lists, and the
// reservations window saves a renunciation (or a reservation again) for one of their students.
// Desks meet on the few families: one prints a guardian's bills another listed too, or a
// renunciation lands between a run and its print; the books must still hold each physical folio
// once per campus, one live bill per acceptor and due date, and an audit row per stored bill.

#include "platform/database.h"

#include <QRandomGenerator>
#include <QString>

namespace kalmeo::test {

inline constexpr int kFamiliasLetrasMasivo = 6;

// The families (one or two students each, enrolled in 2025 and `agno` by coupon book, placed in
// 2025, under one guardian both years) with their fee plans of `agno`: after the campus's plans,
// with the places they take counted.
void SiembraLetrasMasivoJornada(int agno, platform::Connection& cn);

// "Generar Letras" for returning students over a few of the families, from the desk's last folio
// `folio` (advanced as bills are listed), then "&Imprimir" of what it listed; what was left
// unstored is shown as the list shows it. True when the print stored or named every bill. When
// every bill listed was stored already, one of them is annulled instead (a form spoiled), as the
// annulment window does, so that the next run proposes it again.
bool LetrasMasivoJornada(QRandomGenerator& azar, const QString& colegio, int agno, qint64& folio,
                         platform::Connection& cn);

// The reservations window on one of the families' students: a renunciation, or a reservation
// again. True when it was saved.
bool ReservaLetrasMasivoJornada(QRandomGenerator& azar, int agno, platform::Connection& cn);

}  // namespace kalmeo::test
