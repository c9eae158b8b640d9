// Set-up tool: fills a new demo campus database with the rows each area makes through its own
// procedures (the plain rows of db/demo/*.sql are loaded before it).
//   kalmeo-demo SERVER DATABASE [< CODES]
// Runs under the set-up account (KALMEO-ADMIN.INI or the environment), never the program's. Standard
// input, when it is no terminal, may give the demo's own access codes, "CLAVE<TAB>CÓDIGO" a line
// (db/demo/accesos.txt): every other one the workstation lacks gets a random code.

#include "catalogs/demo_cuentas.h"
#include "common/ajustes_protegidos.h"
#include "common/impresoras.h"
#include "common/conexion.h"
#include "platform/paths.h"
#include "finance/cheques/demo_cheques.h"
#include "finance/coupons/demo_academias.h"
#include "students/admissions/demo_capacidades.h"
#include "tools/pasos_demo.h"

#include <QCoreApplication>
#include <QDir>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <utility>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: kalmeo-demo SERVIDOR BASE_DE_DATOS\n");
        return 2;
    }
    const char* paso = "conexión";
    try {
        const auto account = kalmeo::common::setupAccount();
        kalmeo::platform::Connection cn;
        cn.open(kalmeo::common::mariadbConnectionString(args[1], args[2], account.user, account.password));
        for (const auto& [nombre, carga] : kalmeo::demo::pasos()) {
            paso = nombre;
            carga(cn);
        }
        paso = "clave de cheques";
        const QString claveCheques = kalmeo::finance::CreaClaveCheques(cn);
        if (!claveCheques.isEmpty())
            std::printf("Clave de autorización de cheques (password_cheques): %s\n(anótela: no se vuelve a mostrar)\n",
                        qPrintable(claveCheques));
        // "Lista de Bloqueados" asks for the campus's password of the list; a campus without one
        // lets nobody in.
        paso = "clave de la lista negra";
        const QString claveLista = kalmeo::finance::CreaClaveCampus(
            QStringLiteral("password_lista_negra"), QStringLiteral("Clave de acceso a la lista negra"), cn);
        if (!claveLista.isEmpty())
            std::printf("Clave de la lista negra (password_lista_negra): %s\n(anótela: no se vuelve a mostrar)\n",
                        qPrintable(claveLista));
        // The access codes of this workstation (the mass re-enrolment's start code, the authorisation
        // of a repeater, the receipt query's reprint code, the coupon books' mass runs and the
        // collection files'), kept as hashes and shown once.
        paso = "claves de acceso";
        QHash<QString, QString> dados;
        if (!::isatty(STDIN_FILENO)) {
            std::string linea;
            while (std::getline(std::cin, linea)) {
                const QStringList partes = QString::fromUtf8(linea).split(QLatin1Char('\t'));
                if (partes.size() == 2 && !partes[0].trimmed().isEmpty())
                    dados.insert(partes[0].trimmed(), partes[1]);
            }
        }
        for (const auto& creado : kalmeo::common::codigosAccesoFaltantes(dados))
            std::printf("%s ([Accesos] %s): %s\n(anótela: no se vuelve a mostrar)\n", creado.acceso.descripcion,
                        creado.acceso.clave, qPrintable(creado.codigo));
        // The head teachers of 1º B and of the kinder of 2019 (the earlier pre-school sheets) log in
        // with their own accounts, each shown once as the administrator's is.
        const std::pair<const char*, const char*> docentes[] = {
            {kalmeo::catalogs::kRutProfesoraDemo, "la profesora jefe de 1º B medio"},
            {kalmeo::catalogs::kRutEducadoraDemo, "la educadora de kinder 1º A de 2019"},
        };
        paso = "cuentas de profesores";
        for (const auto& [rut, quien] : docentes) {
            const QString clave = kalmeo::catalogs::CreaCuentaDocenteDemo(QString::fromLatin1(rut), cn);
            if (!clave.isEmpty())
                std::printf("Cuenta de %s:\nUsuario: %s\nContraseña: %s\n(anótela: no se vuelve a mostrar)\n", quien,
                            rut, qPrintable(clave));
        }
        // The payment gateway's academy workbook that "Captura Academias" reads, beside the settings.
        paso = "libro de academias";
        kalmeo::finance::EscribeLibroDemoAcademias(
            QDir(kalmeo::platform::systemFolder()).filePath(QStringLiteral("upago_academias.xlsx")));
        // The authorised maximum of kinder and school places the vacancy projection reads.
        paso = "capacidades autorizadas";
        kalmeo::students::EscribeCapacDemo(kalmeo::platform::systemFolder());
        // The mass receipts download from the demo's external payments database (db/externo/), with
        // the program's account, kept enciphered as the window keeps what it asks for.
        paso = "pagos informados";
        if (kalmeo::common::ajustesExterno().servidor.isEmpty()) {
            const auto cuenta = kalmeo::common::connectionSettings().mariadb;
            kalmeo::common::guardaAjusteExterno(QStringLiteral("Servidor"), args[1]);
            kalmeo::common::guardaAjusteExterno(QStringLiteral("Usuario"), cuenta.user);
            kalmeo::common::guardaAjusteExterno(QStringLiteral("Clave"), cuenta.password);
            kalmeo::common::guardaAjusteExterno(QStringLiteral("BaseDatos"), QStringLiteral("brisa_01_pagos"));
        }
        // The dot-matrix port of the demo workstation is a file beside the settings, so that the
        // receipts and reprints can be looked at without a printer.
        paso = "puerto LPT1";
        if (kalmeo::common::lpt1Target().kind == kalmeo::platform::RawTarget::Kind::None) {
            const QString archivo = QDir(kalmeo::platform::systemFolder()).filePath(QStringLiteral("lpt1.prn"));
            kalmeo::common::setLpt1Target(*kalmeo::platform::RawTarget::parse(QStringLiteral("file:") + archivo));
            std::printf("La impresora de boletas (LPT1) de esta estación escribe en %s\n", qPrintable(archivo));
        }
        return 0;
    } catch (const kalmeo::platform::DbError& e) {
        std::fprintf(stderr, "Datos de demostración (%s): %s\n", paso, qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Datos de demostración (%s): %s\n", paso, e.what());
        return 1;
    }
}
