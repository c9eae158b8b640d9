#pragma once
// A statement that fails where the operation least expects it: while one of these lives, the
// `cual`-th statement (from 1; 0: every one) sent on the connection given whose text `filtro`
// accepts is refused as a full disk refuses a write (1021), or with the error given, and every other
// statement goes through. An operation run
// once with each `cual` from 1 to the statements it sends shows that a failure at any point leaves
// nothing half written. `enCadaSentencia` does that run.

#include "platform/database.h"
#include "platform/database_trace.h"

#include <functional>
#include <memory>
#include <optional>

namespace kalmeo::test {

class FallaSentencia {
public:
    FallaSentencia(const platform::Connection& cn, int cual, std::function<bool(const QString&)> filtro = {},
                   std::optional<platform::DbError> error = std::nullopt)
        : vistas_(std::make_shared<int>(0)), fallo_(std::make_shared<bool>(false))
    {
        platform::setStatementFault([on = &cn, cual, filtro = std::move(filtro), error = std::move(error), vistas = vistas_,
                                     fallo = fallo_](const platform::Connection& c,
                                                     const QString& sql) -> std::optional<platform::DbError> {
            if (&c != on || (filtro && !filtro(sql)) || (++*vistas != cual && cual != 0))
                return std::nullopt;
            *fallo = true;
            if (error)
                return error;
            return platform::DbError::fromDriver(QStringLiteral("HY000"), 1021,
                                                 QStringLiteral("Disk full; waiting for someone to free some space..."), sql);
        });
    }
    ~FallaSentencia() { platform::setStatementFault({}); }
    FallaSentencia(const FallaSentencia&) = delete;
    FallaSentencia& operator=(const FallaSentencia&) = delete;

    // The statements the filter accepted so far.
    int vistas() const { return *vistas_; }
    // The chosen statement came and was refused.
    bool fallo() const { return *fallo_; }

private:
    std::shared_ptr<int> vistas_;
    std::shared_ptr<bool> fallo_;
};

// Runs `operacion` once with each of its statements failed in turn, from the first until a run in
// which the chosen statement never comes (the operation sent fewer), calling `revisa(cual)` after
// each failed run to check what it left; `antes()` (if given) puts the data back before each run.
// Returns how many statements the operation sent, so a caller can see the runs covered it.
inline int enCadaSentencia(const platform::Connection& cn, const std::function<void()>& operacion,
                           const std::function<void(int cual)>& revisa, const std::function<void()>& antes = {},
                           const std::function<bool(const QString&)>& filtro = {})
{
    for (int cual = 1;; ++cual) {
        if (antes)
            antes();
        bool fallo = false;
        int vistas = 0;
        {
            FallaSentencia falla(cn, cual, filtro);
            try {
                operacion();
            } catch (const std::exception&) {
            }
            fallo = falla.fallo();
            vistas = falla.vistas();
        }
        if (!fallo)
            return vistas;
        revisa(cual);
    }
}

}  // namespace kalmeo::test
