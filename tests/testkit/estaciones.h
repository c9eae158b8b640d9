#pragma once
// Workstations as processes of their own, for races that the program's one-thread state (its login,
// its connections) keeps from being run in threads: the test program starts itself again once per
// workstation, and instead of the tests each copy runs a function registered under a name, with
// its own arguments, then ends. What each printed and its exit code come back to the test.
//
//   KALMEO_ESTACION(matricula)(const QStringList& argumentos) { ...; return 0; }
//   ...
//   const auto salidas = test::correEstaciones("matricula", {{db.name(), "1-9"}, {db.name(), "2-7"}});
//
// The copies inherit the environment, so they reach the same private server.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::test {

using FuncionEstacion = std::function<int(const QStringList& argumentos)>;
bool registraEstacion(const char* nombre, FuncionEstacion funcion);

struct SalidaEstacion {
    int codigo = -1;  // -1: it did not end on its own
    QString salida;   // standard output and error, together
};
// Starts one workstation per list of arguments, all at once, and waits for every one.
std::vector<SalidaEstacion> correEstaciones(const char* nombre, const std::vector<QStringList>& argumentos,
                                            int segundos = 120);

// The instant a workstation should start at, for arguments; and the wait until it, in the station.
QString instanteComun(int milisegundosDesdeAhora = 3000);
void esperaInstante(const QString& instante);

// Workstations as threads, where what they run keeps none of the program's one-thread state (each
// its own connection): every task on a thread of its own, all let go at the same moment. Answers
// what the tasks that threw said, in no particular order.
QStringList aLaVez(const std::vector<std::function<void()>>& tareas);

// For main: runs the workstation the environment names and answers its exit code; nothing when
// this copy runs the tests.
std::optional<int> estacionPedida(const QStringList& argumentos);

}  // namespace kalmeo::test

#define KALMEO_ESTACION(nombre)                                                                  \
    static int estacion_##nombre(const QStringList&);                                           \
    [[maybe_unused]] static const bool registrada_##nombre =                                    \
        ::kalmeo::test::registraEstacion(#nombre, estacion_##nombre);                           \
    static int estacion_##nombre
