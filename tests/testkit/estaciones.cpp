/*
 * Runs workstations against each other, as copies of the test program or as threads. Functions are
 * kept in a map by name: correEstaciones starts the program again with a name in an environment
 * variable, and in the copy estacionPedida reads it, runs that function and answers its exit code.
 * A time made by instanteComun and passed as an argument lets the copies start together.
 */
#include "testkit/estaciones.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <memory>
#include <string>

namespace kalmeo::test {

namespace {

const char kVariable[] = "KALMEO_ESTACION";

std::map<std::string, FuncionEstacion>& registro()
{
    // Built at the first call, because registrations run while static objects are initialized, in
    // no set order between source files, and a plain global might not exist yet.
    static std::map<std::string, FuncionEstacion> r;
    return r;
}

}  // namespace

bool registraEstacion(const char* nombre, FuncionEstacion funcion)
{
    registro()[nombre] = std::move(funcion);
    return true;
}

std::vector<SalidaEstacion> correEstaciones(const char* nombre, const std::vector<QStringList>& argumentos,
                                            int segundos)
{
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (const QStringList& a : argumentos) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QString::fromLatin1(kVariable), QString::fromLatin1(nombre));
        p->setProcessEnvironment(entorno);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), a);
        procesos.push_back(std::move(p));
    }
    std::vector<SalidaEstacion> r;
    // Waiting begins only after the last copy was started, so they overlap; `segundos` counts anew
    // for each one waited for.
    for (auto& p : procesos) {
        SalidaEstacion s;
        if (p->waitForFinished(segundos * 1000) && p->exitStatus() == QProcess::NormalExit)
            s.codigo = p->exitCode();
        else
            p->kill();
        // Gives a killed copy time to end before its output is read; its code stays -1, as after a
        // crash.
        p->waitForFinished(5000);
        s.salida = QString::fromUtf8(p->readAll());
        r.push_back(s);
    }
    return r;
}

QString instanteComun(int milisegundosDesdeAhora)
{
    return QString::number(QDateTime::currentMSecsSinceEpoch() + milisegundosDesdeAhora);
}

void esperaInstante(const QString& instante)
{
    // With an instant of 1003000, a copy arriving at 1001200 sleeps 1800 ms and one arriving at
    // 1003500 goes on at once.
    const qint64 falta = instante.toLongLong() - QDateTime::currentMSecsSinceEpoch();
    if (falta > 0)
        QThread::msleep(static_cast<unsigned long>(falta));
}

QStringList aLaVez(const std::vector<std::function<void()>>& tareas)
{
    std::mutex m;
    QStringList errores;
    std::atomic<bool> partida = false;
    std::vector<std::thread> hilos;
    for (const auto& tarea : tareas) {
        hilos.emplace_back([&] {
            while (!partida)
                std::this_thread::yield();
            // An exception leaving a thread's function would end the whole program, so its text is
            // kept for the caller.
            try {
                tarea();
            } catch (const std::exception& e) {
                std::lock_guard l(m);
                errores << QString::fromUtf8(e.what());
            }
        });
    }
    partida = true;
    for (std::thread& h : hilos)
        h.join();
    return errores;
}

std::optional<int> estacionPedida(const QStringList& argumentos)
{
    const QByteArray nombre = qgetenv(kVariable);
    if (nombre.isEmpty())
        return std::nullopt;
    const auto it = registro().find(nombre.toStdString());
    // A name nobody registered ends the copy with 2 instead of letting it run the tests.
    if (it == registro().end())
        return 2;
    return it->second(argumentos);
}

}  // namespace kalmeo::test
