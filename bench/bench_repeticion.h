#pragma once
// A program's traced traffic (see platform/database_trace.h) replayed through bare ODBC calls: the
// same statements with their values bound as the record-set layer binds them, on one handle per
// session, and its transactions through autocommit as the layer does. What the program's work
// costs with the layer taken away.

#include "bench_support.h"
#include "platform/database_trace.h"

#include <QByteArray>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kalmeo::bench {

// Sessions the program opened while traced get a bare connection each, in the order opened, to the
// strings of `conexiones`, opened and closed as the program did on every replay. Connections the
// program already held when the trace began are named in `abiertas` with their strings: each gets
// a bare connection opened once, here, and kept across replays, as the program keeps its own.
class Repeticion {
public:
    using TraceEvent = platform::TraceEvent;
    using Connection = platform::Connection;

    Repeticion(std::vector<TraceEvent> eventos, std::vector<std::string> conexiones,
               const std::vector<std::pair<const Connection*, std::string>>& abiertas = {})
        : eventos_(std::move(eventos)), conexiones_(std::move(conexiones))
    {
        for (const auto& [conexion, cadena] : abiertas)
            mantenidas_[conexion] = std::make_unique<Sesion>(cadena);
    }

    void ejecuta()
    {
        std::map<const Connection*, std::unique_ptr<Sesion>> abiertas;
        size_t siguiente = 0;
        auto sesion = [&](const Connection* c) -> Sesion& {
            if (auto it = abiertas.find(c); it != abiertas.end())
                return *it->second;
            return *mantenidas_.at(c);
        };
        for (const TraceEvent& e : eventos_) {
            switch (e.kind) {
            case TraceEvent::Kind::Open:
                abiertas[e.connection] = std::make_unique<Sesion>(conexiones_.at(siguiente++));
                break;
            case TraceEvent::Kind::Close:
                abiertas.erase(e.connection);
                break;
            case TraceEvent::Kind::Statement:
                sesion(e.connection).ejecuta(e.sql.toUtf8(), e.params);
                break;
            case TraceEvent::Kind::Begin:
                sesion(e.connection).autocommit(false);
                break;
            case TraceEvent::Kind::Commit:
                sesion(e.connection).termina(SQL_COMMIT);
                break;
            case TraceEvent::Kind::Rollback:
                sesion(e.connection).termina(SQL_ROLLBACK);
                break;
            }
        }
    }

private:
    // One environment for every bare session, as the layer keeps one for all its connections.
    static SQLHENV entorno()
    {
        static SQLHENV env = [] {
            SQLHENV e = SQL_NULL_HENV;
            BareOdbc::check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e), "env");
            SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
            return e;
        }();
        return env;
    }

    class Sesion {
    public:
        explicit Sesion(const std::string& cadena)
        {
            BareOdbc::check(SQLAllocHandle(SQL_HANDLE_DBC, entorno(), &dbc_), "dbc");
            std::string texto = cadena;
            BareOdbc::check(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr,
                                             0, nullptr, SQL_DRIVER_NOPROMPT),
                            "connect");
            BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt_), "stmt");
        }
        ~Sesion()
        {
            SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
            SQLDisconnect(dbc_);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        }
        Sesion(const Sesion&) = delete;
        Sesion& operator=(const Sesion&) = delete;

        void ejecuta(const QByteArray& sql, const QVariantList& valores) { executeBound(stmt_, sql, valores); }

        void autocommit(bool on)
        {
            SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                              reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
        }
        void termina(SQLSMALLINT como)
        {
            BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc_, como), "end transaction");
            autocommit(true);
        }

    private:
        SQLHDBC dbc_ = SQL_NULL_HDBC;
        SQLHSTMT stmt_ = SQL_NULL_HSTMT;
    };

    std::vector<TraceEvent> eventos_;
    std::vector<std::string> conexiones_;
    std::map<const Connection*, std::unique_ptr<Sesion>> mantenidas_;
};

// The work run once with the traffic of the connections given traced: what a Repeticion replays.
inline std::vector<platform::TraceEvent> trazaDe(const std::function<void()>& trabajo,
                                                 const std::vector<const platform::Connection*>& de)
{
    std::vector<platform::TraceEvent> eventos;
    platform::setTraceObserver([&](const platform::TraceEvent& e) {
        if (std::find(de.begin(), de.end(), e.connection) != de.end())
            eventos.push_back(e);
    });
    // Taken off however the work ends: a work that throws must not leave it pointing at this frame.
    struct Quita {
        ~Quita() { platform::setTraceObserver({}); }
    } quita;
    trabajo();
    return eventos;
}

// The traced statements sent again, with their values bound, on one handle of a bare connection
// that is already open: the baseline of a work whose statements all run on one connection.
inline void repiteSentencias(BareOdbc& bare, const std::vector<platform::TraceEvent>& eventos)
{
    SQLHSTMT stmt;
    BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &stmt), "stmt");
    for (const platform::TraceEvent& e : eventos)
        if (e.kind == platform::TraceEvent::Kind::Statement)
            executeBound(stmt, e.sql.toUtf8(), e.params);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
}

// The statements among traced events.
inline int sentenciasDe(const std::vector<platform::TraceEvent>& eventos)
{
    int n = 0;
    for (const auto& e : eventos)
        n += e.kind == platform::TraceEvent::Kind::Statement;
    return n;
}

// The work against its own statements replayed bare on the connection it ran on (kept open, as the
// program keeps it): traced once, its statement count printed, then timed in interleaved rounds and
// shown without an aim, as the layer's overhead (a replay never sees a needless statement or a bad
// plan: a figure with an aim is held against the work's least work, written apart).
inline double muestraSusSentencias(Comparison& comparacion, const std::string& nombre,
                                   const platform::Connection& cn, const std::string& cadena,
                                   const std::function<void()>& trabajo)
{
    if (!comparacion.wanted(nombre))
        return 0;
    const std::vector<platform::TraceEvent> eventos = trazaDe(trabajo, {&cn});
    std::printf("%s: %d statements\n", nombre.c_str(), sentenciasDe(eventos));
    Repeticion repeticion(eventos, {}, {{&cn, cadena}});
    return comparacion.shown(nombre, {trabajo, [&] { repeticion.ejecuta(); }});
}

}  // namespace kalmeo::bench
