// What the workstation's file may name as the previous year's server and database.

#include "common/conexion.h"

#include <gtest/gtest.h>

namespace {

// These names end up inside a connection string, where a semicolon ends a value: "a;UID=root"
// would bring in a keyword of its own.
TEST(ConexionAnnoAnterior, ServerAndDatabaseNamesAreCheckedBeforeAnyConnectionString)
{
    // A server is a host name, an IPv4 or IPv6 address, or a comma-separated list with no empty
    // entry. Ports 0 and 70000 fall outside 1 to 65535. An IPv6 address takes brackets only when a
    // port follows.
    struct Servidor {
        const char* texto;
        bool valido;
    } servidores[] = {
        {"127.0.0.1", true},     {"servidor-campus", true}, {"db.colegio.cl", true}, {"::1", true},
        {"fe80::1:2", true},     {"", false},               {"a;UID=root", false},   {"host name", false},
        {"-host", false},        {"{host}", false},         {"host.", false},
        // The nodes of a cluster, each with its port where it has its own.
        {"10.0.0.11,10.0.0.12,10.0.0.13", true}, {"nodo1:3307,nodo2:3308", true}, {"[fe80::1]:3307,db2", true},
        {"nodo1,", false}, {",nodo1", false}, {"nodo1:0", false}, {"nodo1:70000", false}, {"nodo1:33x", false},
        {"nodo1:3307;UID=root", false}, {"[fe80::1]", false}, {"[nodo]:3307", false}, {"nodo1 ,nodo2", false},
    };
    for (const Servidor& s : servidores)
        EXPECT_EQ(kalmeo::common::ServidorValido(QLatin1String(s.texto)), s.valido) << s.texto;

    // Letters, digits and underscores pass; a hyphen, blank, backtick or semicolon is refused.
    struct Base {
        const char* texto;
        bool valida;
    } bases[] = {{"brisa_012025", true}, {"Kalmeo2025", true}, {"", false}, {"brisa;x", false},
                 {"brisa 01", false},    {"brisa-01", false},  {"brisa`", false}};
    for (const Base& b : bases)
        EXPECT_EQ(kalmeo::common::NombreBaseValido(QLatin1String(b.texto)), b.valida) << b.texto;

    EXPECT_EQ(kalmeo::common::NombreBaseAnnoAnterior(QStringLiteral("X"), QStringLiteral("2021")), QStringLiteral("X2020"));
    // The year loses its blanks, drops by one and is appended: "brisa_01" and 2026 give
    // "brisa_012025".
    EXPECT_EQ(kalmeo::common::NombreBaseAnnoAnterior(QStringLiteral("brisa_01"), QStringLiteral(" 2026 ")),
              QStringLiteral("brisa_012025"));
    // Without a year there is no name, not the bare prefix.
    EXPECT_EQ(kalmeo::common::NombreBaseAnnoAnterior(QStringLiteral("X"), QString()), QString());
}

}  // namespace
