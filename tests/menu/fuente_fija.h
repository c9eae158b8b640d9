#pragma once
// A source for the commands' decisions with the user's row, cfg, the campus code, the empty tables,
// the protected settings and the codes typed all given by the test.

#include "menu/comandos_menus.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

namespace kalmeo::test {

class FuenteFija : public menu::FuenteComandos {
public:
    std::map<QString, QString> usuario;                    // columns of the user's row
    std::map<QString, std::optional<QString>> cfg;         // "param" or "param/agno"
    QString campus;
    QStringList vacias;
    common::AjustesAccesos accesos;
    int lecturasCampus = 0;

    QString datoUsuario(const QString& columna) override
    {
        const auto it = usuario.find(columna);
        return it == usuario.end() ? QString() : it->second;
    }
    std::optional<QString> valorCfg(const QString& param, const QString& agno) override
    {
        const auto it = cfg.find(agno.isEmpty() ? param : param + QLatin1Char('/') + agno);
        return it == cfg.end() ? std::nullopt : it->second;
    }
    QString codigoCampus(menu::CampusCodeRead) override
    {
        ++lecturasCampus;
        return campus;
    }
    bool tablaVacia(const QString& tabla) override { return vacias.contains(tabla); }
    common::AjustesAccesos ajustes() override { return accesos; }
    // The codes typed, in the order the boxes come; a box with none planned fails the test.
    std::optional<QString> pideCodigo(const platform::InputRequest& pedido) override
    {
        pedidos.push_back(pedido);
        if (codigos.empty()) {
            ADD_FAILURE() << "unexpected code box: " << pedido.prompt.toStdString();
            return std::nullopt;
        }
        std::optional<QString> codigo = codigos.front();
        codigos.pop_front();
        return codigo;
    }

    std::deque<std::optional<QString>> codigos;
    std::vector<platform::InputRequest> pedidos;
};

}  // namespace kalmeo::test
