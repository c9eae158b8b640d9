#pragma once
// The files of the coupon books: the bank order run (the user's pending orders written to the
// BCI order files, and the coupons and books moved on), and the collection agency's debtor and
// withdrawal files.
//
// Each file is written whole under a temporary name first; the state moves of its coupons (or
// debts) commit in one transaction; only then does the file take its name. A failed commit leaves
// no file behind, and a failed write (a full disk) moves nothing: the run stops there and its
// messages say which file was not written.

#include "data/cuponeras.h"
#include "finance/coupons/cuponeras.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::finance {

// The folder the bank and agency files go to: the workstation's setting (KALMEO.INI, section
// "Finanzas", key "CarpetaArchivos"; KALMEO_UNIDAD_C in the environment), the program folder when unset.
QString CarpetaArchivosBanco();

// Access codes of the mass runs and the collection files, in the protected settings file
// (section "Accesos", common/ajustes_protegidos.h); the program holds none of its own, so a code
// the workstation lacks admits nobody.
enum class ClaveCuponeras { Masivo, Verificacion, Cuota00, Cobranza };
bool ClaveCuponerasValida(ClaveCuponeras cual, const QString& tecleado);
// That the workstation has no such code, naming it, for the window to say; nullopt when it has.
std::optional<QString> ClaveCuponerasSinConfigurar(ClaveCuponeras cual);

// The closing check: the user's coupons in 'GE', 'DE' or 'RE'.
qint64 CuentaOrdenesPendientes(platform::Connection& cn);

struct ResultadoArchivos {
    QList<platform::MessageRequest> avisos;  // in the order they are to be shown
    QStringList archivos;
    QStringList sinRegistro;                 // coupons (or debts) left in their state, and why
    int registros = 0;
};

// The order run. `momento` names the files (now when invalid). Over the applicants' coupon-00
// books the guardian's name comes from apoderados, else from postulante_web in capitals; a guardian
// in neither stops the run there (the years committed before stay).
ResultadoArchivos GeneraArchivosBanco(platform::Connection& cn, const QString& carpeta, QDateTime momento = {},
                                      const Avance& avance = {},
                                      data::LibrosCupones libros = data::LibrosCupones::Cuponeras);

// Collection agency: one record line of each file (21 fields separated by TAB).
struct FilaCobranza {
    QString rutCli;
    QString nombre;       // debtor: "ape1 ape2 noms"; empty when a part is missing
    QString convenio;
    QString nroCli;
    qint64 monto = 0;
    qint64 moneda = 1;
    int numCuota = 0;
    QDate vencimiento;
    QString colegio;
    QString direccion;
    QString comuna;
    QString fono;
    QString celular;
    QString fonoEmpresa;
    QString fonoAdicional1;
    QString email;
    QString fonoAdicional2;
};
QString RegistroDeudorCobranza(const FilaCobranza& f);
QString RegistroRetiroCobranza(const FilaCobranza& f);

// The collection run for a year and month: the debtor file (`creacion`) or the withdrawal file, in
// the folder "Reg_Cobranza_yyyymmdd" of `carpeta`. A second run of the day writes "_2", "_3" …
ResultadoArchivos GeneraCobranza(int agno, int mes, bool creacion, platform::Connection& cn, const QString& carpeta,
                                 QDate hoy = {}, const Avance& avance = {});

}  // namespace kalmeo::finance
