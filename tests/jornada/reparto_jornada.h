#pragma once
// The draws of a desk in the campus day's throughput run (bench/bench_jornada: one cashier without
// pauses against eight), dealt instead of rolled. Rolled, each desk's stream gave a mix of its own:
// one seed's lone desk paid a quarter more receipts a second than another's, and the ratio of eight
// desks to one moved with that draw. Dealt, each kind of draw comes from a deck of its own, shuffled
// with the desk's seed, every card once before the deck is shuffled again: any stretch of any desk's
// turns holds the same mix to within one deck, whatever its seed, its place among the desks or the
// run it is in, and the desks do not move in step (each shuffles its own way).

#include <QRandomGenerator>

#include <vector>

namespace kalmeo::test {

// A deck of cards drawn in a shuffled order, shuffled again once all are out.
class MazoJornada {
public:
    MazoJornada(std::vector<int> cartas, quint32 semilla);
    // The cards 0 to n - 1, each once.
    static MazoJornada DeNumeros(int n, quint32 semilla);
    // `si` cards of 1 among `de` (the others 0): a thing that happens `si` times in `de`.
    static MazoJornada DeVeces(int si, int de, quint32 semilla);
    int saca();
    int cartas() const { return static_cast<int>(cartas_.size()); }

private:
    void baraja();
    std::vector<int> cartas_;
    size_t siguiente_ = 0;
    QRandomGenerator azar_;
};

// What a receipt of the throughput run pays and how: one to three months, in cash 9 times in 12, by
// one cheque twice in 12, by two cheques once.
struct ReciboRepartido {
    int meses = 1;
    bool conCheque = false;
    bool dosCheques = false;
};

// A desk's dealt draws, on its own families (`primeraFamilia` and the `familias` after it): each
// family once a round, its children alike, the guardian found by RUT one time in two, the dice of
// the desk's turns each face once in a hundred turns, an opening and a charge three turns in a
// hundred each (and the opening of the first turn).
class RepartoCajeroJornada {
public:
    RepartoCajeroJornada(int primeraFamilia, int familias, quint32 semilla);
    int familia();
    // Which of the guardian's `cuantos` children (one to three, or six, each as often).
    int alumno(int cuantos);
    bool porRut();
    int dado();
    bool apertura();
    bool cargo();
    ReciboRepartido recibo();

private:
    int primeraFamilia_;
    bool abierta_ = false;
    MazoJornada familias_, alumnos_, rut_, dados_, aperturas_, cargos_, recibos_;
};

}  // namespace kalmeo::test
