#pragma once
// The mass private contracts of a course: every guardian whose representative student (the lowest
// course of his students; there the youngest, then the highest RUT) is in the course gets one
// contract built from the template rows `temp_contrato_tol`, with his students projected to next
// year (ProyectaCuotas), the amounts in pesos and UF written in words, and an obligation number
// from his contract folio of next year (kept for good in `fnza_contrato`).
//
// The guardians, students and amounts are worked out in memory; the folios are taken in one
// transaction; the finished rows go to this connection's TEMPORARY `temp_contratos_masivos`, which
// the report reads; the workbook gets the rows of the clause "TERCERO:".

#include "finance/contracts/form_contratocrea.h"
#include "finance/ledger/proyeccion_cuotas.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::finance {

// "cuatro coma cero cinco": the whole part and the decimals (rounded to `decimales`, trailing zeros
// dropped, leading zeros said as "cero") in words.
QString PalabrasUF(const Fraccion& uf, int decimales);
// "UF 4,05.-(cuatro coma cero cinco Unidades de Fomento),".
QString TextoUF(const Fraccion& uf, int decimales);
// "$185.000.-(ciento ochenta y cinco mil pesos)."
QString TextoMatricula(qint64 pesos);

// The teaching-type code the mass contracts take: the picker's code when it has one (any catalogue
// spelling), else the displayed name by the contracts' table ("Educación General Básica" -> "110");
// "" for a type outside the table.
QString CodigoEnsenanzaMasivo(const QString& nombre, const QString& codigo = {});

struct PedidoMasivo {
    int agno = 0;           // the students' year
    QString ensenanza;      // the teaching type's displayed name
    int nivel = 0;
    QString letra;
    QString codigo;         // the picker's three-digit code ("110"); empty: taken from the name
};

struct FilaContratoMasivo {
    QString ci_apo, txt, encargado, txt_detalle, cardinal, sostenedor, folio, matricula, linea_1, linea_2,
        nombre_apoderado, direccion, comuna, celular, alumnos, ens2, fecha_cont, valor_cuota, valor;
    QStringList alumno, curso;  // four each
};

struct ResultadoContratosMasivos {
    std::vector<FilaContratoMasivo> filas;       // every guardian × template row
    std::vector<platform::MessageRequest> avisos;
    std::optional<PedidoInforme> informe;
    int contratos = 0;
};

// The window's pickers: years 2005 to next year; the teaching types (code, name), levels and
// course letters with enrolments of the year.
QStringList AnnosMasivos(const QDate& hoy);
std::vector<std::pair<QString, QString>> EnsenanzasMasivos(int agno, platform::Connection& cn);
QStringList NivelesMasivos(const QString& codEns, int agno, platform::Connection& cn);
QStringList LetrasMasivos(const QString& codEns, int agno, const QString& nivel, platform::Connection& cn);

// The whole run. Nothing is written when the course is refused or empty.
ResultadoContratosMasivos ContratosMasivos(const PedidoMasivo& pedido, platform::Connection& cn);

// The contract of next year for one guardian whose students attended this year (the returning
// students): his eligible students (active, not in the last secondary year, not blocked for next
// year, not blacklisted), refused when he or his links are blacklisted, in debt or have amended or
// rescued cheques. The students' blacklist of the shared database comes as `listaNegraAlumnos`.
struct AjustesAntiguos {
    int agno = 2021;
    qint64 deudaActual = 100000;    // months 1 to 8 of the year, per student
    qint64 deudaAnterior = 90000;   // every month of `desde` to the year before, per student
    int desde = 2012;
};
AjustesAntiguos LeeAjustesAntiguos(platform::Connection& cn);
ResultadoContratosMasivos ContratoAntiguo(const QString& rutApo, const QStringList& listaNegraAlumnos, platform::Connection& cn);
// The shared database's blacklisted students; nullopt and a message naming the server and the
// database (never the password) when it can't be reached.
std::optional<QStringList> ListaNegraAlumnosComunes(platform::MessageRequest& aviso);

// The workbook of the run: the headers and the "TERCERO:" rows, clause numbers removed.
void EscribeLibroMasivo(const std::vector<FilaContratoMasivo>& filas, const QString& ruta);

}  // namespace kalmeo::finance
