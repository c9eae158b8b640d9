#include "data/bloqueos.h"

#include "common/login_state.h"
#include "data/columnas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <chrono>

namespace kalmeo::data {

using platform::Connection;
using platform::DbError;

namespace {

// Several runs of one process (and two workstations whose sessions got the same id on two nodes)
// never share an owner.
std::atomic<quint64> candadosDelProceso{0};

std::atomic<int> plazoDePrueba{0};

QString equipoActual()
{
    const QString equipo = common::loginState().NombrePC.trimmed();
    return equipo.isEmpty() ? QSysInfo::machineHostName() : equipo;
}

QString usuarioActual()
{
    const common::LoginState& login = common::loginState();
    return login.NombreUsuario.trimmed().isEmpty() ? login.UsuarioActual : login.NombreUsuario;
}

}  // namespace

CandadoCorrida::CandadoCorrida(const QString& nombre, Connection& cn, int esperaSegundos, int plazoSegundos)
    : nombre_(cortaAColumna(nombre, 100)),
      plazo_(std::max(plazoSegundos > 0 ? plazoSegundos : plazoDePrueba > 0 ? plazoDePrueba.load() : kPlazoSegundos, 1)),
      sesion_(cn.lendAnother())
{
    // The random part tells apart two workstations of one name whose programs got the same id.
    titular_ = cortaAColumna(QStringLiteral("%1/%2/%3.%4/%5")
                                 .arg(equipoActual(), common::loginState().UsuarioActual)
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(++candadosDelProceso)
                                 .arg(QUuid::createUuid().toString(QUuid::Id128).left(12)),
                             200);
    QElapsedTimer reloj;
    reloj.start();
    while (!(tomado_ = intenta()) && reloj.elapsed() < esperaSegundos * 1000LL)
        QThread::msleep(250);
    if (tomado_)
        renovador_ = std::thread([this] {
            const auto paso = std::chrono::milliseconds(std::max(250, plazo_ * 1000 / 4));
            std::unique_lock<std::mutex> espera(mutex_);
            while (!perdido_ && !fin_.wait_for(espera, paso, [this] { return terminar_; })) {
                espera.unlock();
                renueva();
                espera.lock();
            }
        });
}

bool CandadoCorrida::intenta()
{
    // The claim is decided by the row it writes, in one statement on its own: a row free or expired
    // is taken; two takers on two nodes of a cluster both write it, one fails certification at
    // commit and, sent again (as a statement that lost a deadlock is), finds the other's claim. On
    // a node it first waits until the node has applied what the cluster committed, as a
    // transaction's first read does, so a claim let go on another node is seen free.
    const QString toma = QStringLiteral(
        "SET STATEMENT wsrep_sync_wait = 2 FOR UPDATE kalmeo_bloqueos SET dueno = ?, equipo = ?, titular = ?, "
        "tomado = NOW(), vence = NOW() + INTERVAL ? SECOND, vez = vez + 1 WHERE nombre = ? AND (vence IS NULL OR "
        "vence <= NOW())");
    const platform::Params valores{cortaAColumna(usuarioActual(), 120), cortaAColumna(equipoActual(), 100), titular_,
                                   plazo_, nombre_};
    // Nothing taken: the row is held, let go meanwhile (taken at the next turn), or not made yet.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        if (sesion_->execute(toma, valores) > 0) {
            ocupante_.clear();
            return true;
        }
        const platform::RecordSet fila = sesion_->query(
            QStringLiteral("SELECT dueno, equipo, DATE_FORMAT(tomado, '%d/%m/%Y a las %H:%i'), vence > NOW() "
                           "FROM kalmeo_bloqueos WHERE nombre = ?"),
            {nombre_});
        if (fila.isEmpty()) {
            // Made once per run name; two nodes making it at once meet at its commit, and the
            // loser's insert runs again (and is ignored).
            sesion_->execute(QStringLiteral("INSERT IGNORE INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES (?, '', NOW())"),
                             {nombre_});
        } else if (fila.at(0, 3).toInt() == 1) {
            const QString dueno = fila.at(0, 0).toString().trimmed();
            const QString equipo = fila.at(0, 1).toString().trimmed();
            ocupante_ = QStringLiteral("Lo está ejecutando %1%2 desde el %3.")
                            .arg(dueno.isEmpty() ? QStringLiteral("otro usuario") : dueno,
                                 equipo.isEmpty() ? QString() : QStringLiteral(" en el equipo ") + equipo,
                                 fila.at(0, 2).toString());
            return false;
        }
    }
    return false;
}

void CandadoCorrida::renueva()
{
    try {
        // Rows matched: none when the claim expired and another workstation took the run over.
        if (sesion_->execute(QStringLiteral("UPDATE kalmeo_bloqueos SET vence = NOW() + INTERVAL ? SECOND "
                                            "WHERE nombre = ? AND titular = ? AND vence IS NOT NULL"),
                             {plazo_, nombre_, titular_}) == 0)
            perdido_ = true;
    } catch (...) {
        // The server out of reach: the next step tries again (the session connects anew), well
        // within the claim's term.
    }
}

void CandadoCorrida::setPlazoParaPruebas(int segundos)
{
    plazoDePrueba = std::max(segundos, 0);
}

QString CandadoCorrida::perdido()
{
    return QStringLiteral("Este equipo no pudo renovar su reserva de la corrida y otro equipo la tomó: la corrida se "
                          "detuvo aquí, sin terminar. Lo hecho hasta ahora quedó grabado.");
}

CandadoCorrida::~CandadoCorrida()
{
    if (!tomado_)
        return;
    {
        const std::lock_guard<std::mutex> espera(mutex_);
        terminar_ = true;
    }
    fin_.notify_all();
    renovador_.join();
    try {
        sesion_->execute(QStringLiteral("UPDATE kalmeo_bloqueos SET vence = NULL, vez = vez + 1 WHERE nombre = ? AND titular = ?"),
                         {nombre_, titular_});
    } catch (...) {
        // Out of reach: the claim expires by itself.
    }
}

void TomaBloqueo(const QString& nombre, const QString& dueno, Connection& cn)
{
    // `vez` changes the row even when the same user takes it again within the second: a row left
    // as it was is no write to a cluster, and would not meet another node's take.
    cn.execute(QStringLiteral("INSERT INTO kalmeo_bloqueos (nombre, dueno, tomado) VALUES (?, ?, NOW()) "
                              "ON DUPLICATE KEY UPDATE dueno = VALUES(dueno), tomado = VALUES(tomado), vez = vez + 1"),
               {cortaAColumna(nombre, 100), cortaAColumna(dueno, 120)});
}

void TomaBloqueoEnTransaccion(const QString& nombre, Connection& cn)
{
    TomaBloqueo(nombre, common::loginState().NombreUsuario, cn);
}

}  // namespace kalmeo::data
