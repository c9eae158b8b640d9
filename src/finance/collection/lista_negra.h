#pragma once
// The blacklist's writes from its window: insertion, change and deletion of a guardian or a
// student, in the shared list and in the campus copy.
//
// Each operation runs one transaction on each database: it takes the person's lock row (named by
// the RUT) in the shared one, checks again what the window loaded under that lock, writes the shared
// rows with their log row and the campus rows (a guardian's deletion writes its finance log row on
// the campus connection first), then commits the shared one and, right after, the campus one. A
// failure before the first commit leaves both databases as they were; a campus commit that fails
// after the shared one committed says which person's campus copy missed the change.
//
// The window reads its boxes into CajasApoderado / CajasAlumno, keeps what "Ver" (or the check-digit
// lookup) loaded in a CargaApoderado / CargaAlumno, calls one operation and shows the result's
// messages in their order: they come after both commits, never while a transaction is open.
//
//   const auto r = InsertaApoderado(cajas, *common::ConexionComunes, *common::ConexionBD);
//   for (const auto& m : r.mensajes) platform::dialogs().message(m);
//   if (r.hecho()) LimpiaFormulario();            // else r.control takes the focus

#include "data/lista_negra.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// What the guardian entry frame holds, as typed.
struct CajasApoderado {
    QString rut, digito;                                  // txt_rut_apo, txt_dig_apo
    QString nombres, apellidoPaterno, apellidoMaterno;    // txt_nom_apo, txt_ape_pat_apo, txt_ape_mat_apo
    QString textoColegio;                                 // IC1's text (the required-field test)
    QString colegio;                                      // key of IC1's selected item; empty: the text selects none
    QString rutTitular, digitoTitular;                    // txt_tit, txt_dig_tit (stored as typed)
    QString nombresTitular, apellidoPaternoTitular, apellidoMaternoTitular;  // txt_nom_tit, txt_ape_pat_tit, txt_ape_mat_tit
    QString agno;                                         // cb_agno's text
    QString mes;                                          // cb_mes's text (a month's name)
    QString motivo;                                       // txt_glosa
    bool bloqueado = false;                               // Check_blo
    bool autorizado = false;                              // Check_bl
    QString banco;                                        // key of ICmb_Banco's selected item ("B6"); empty: none
    QString numeroCheque;                                 // txt_nro_cheque
    QString monto;                                        // txt_monto, as typed ("150.000"); empty is 0
    QString telefono;                                     // txt_telefono
    QDate fechaCheque;                                    // dtp_fecha; invalid: none (stored as 1111-11-11), as for a
                                                          // loaded row without a date whose picker was not touched
};

// What the student entry frame holds, as typed.
struct CajasAlumno {
    QString rut, digito;                                  // txt_rut_alu, txt_dig_alu
    QString nombres, apellidoPaterno, apellidoMaterno;    // txt_nom_alu, txt_ape_pat_alu, txt_ape_mat_alu
    QString textoColegio;                                 // IC2's text
    QString colegio;                                      // key of IC2's selected item; empty: the text selects none
    QString rutTitular, digitoTitular;                    // txt_rut_tit, txt_dig_titu (stored as typed)
    QString nombresTitular, apellidoPaternoTitular, apellidoMaternoTitular;  // txt_nom_titu, txt_ape_pat_titu, txt_ape_mat_titu
    QString agno;                                         // cb_agnos's text
    QString mes;                                          // cb_mess's text
    QString motivo;                                       // txt_glosas
    bool bloqueado = false;                               // Check_blos
    bool autorizado = false;                              // Check1
};

// What "Ver" or the check-digit lookup loaded from the shared list: every row of the person, as
// read (the deletion's picture), and which of them the frame shows (the change's row).
struct CargaApoderado {
    QString rut;                                          // the RUT the rows were read for
    std::vector<data::FilaApoderadoListaNegra> filas;     // every row of the person, all years and months
    std::optional<data::FilaApoderadoListaNegra> mostrada;  // the row on screen; none: nothing loaded
};
struct CargaAlumno {
    QString rut;
    std::vector<data::FilaAlumnoListaNegra> filas;
    std::optional<data::FilaAlumnoListaNegra> mostrada;
};

// Every row of the person in the shared list, ordered by year, month and then database order: what
// "Ver" and the lookup keep. One statement.
CargaApoderado CargaListaApoderado(const QString& ciApo, platform::Connection& comunes);
CargaAlumno CargaListaAlumno(const QString& ciAlu, platform::Connection& comunes);
// The row the frame shows picked out of a load: a guardian's first row of that year and month in
// database order, a student's first row (earliest year, then month); none when there is none.
void MuestraFilaApoderado(CargaApoderado& carga, int agno, int mes);
void MuestraPrimeraFilaAlumno(CargaAlumno& carga);

struct ResultadoListaNegra {
    enum class Estado {
        Rechazado,     // refused or nothing to do: nothing written anywhere (the boxes stay as they are)
        Hecho,         // both copies committed
        CampusFallido, // the shared list committed, the campus copy did not (said in the messages)
        Fallido,       // a failure before the first commit: nothing written anywhere (said in the messages)
    };
    Estado estado = Estado::Rechazado;
    // To show in this order, after the commits.
    std::vector<platform::MessageRequest> mensajes;
    // On a refusal, the objectName of the box that takes the focus (empty: none).
    QString control;
    // The loaded rows a change or a deletion skipped because they no longer were as loaded (also
    // named in the closing message).
    QStringList omitidas;

    // The shared list took the write (the window resets).
    bool hecho() const { return estado == Estado::Hecho || estado == Estado::CampusFallido; }
};

// The required-field test of the guardian insertion: the first missing box's message ("Debe
// ingresar el …", "Debe seleccionar un colegio") and its control; none when all are present.
std::optional<ResultadoListaNegra> ValidaIngresoApoderado(const CajasApoderado& cajas);

// "Ingresar".
ResultadoListaNegra InsertaApoderado(const CajasApoderado& cajas, platform::Connection& comunes,
                                     platform::Connection& campus);
ResultadoListaNegra InsertaAlumno(const CajasAlumno& cajas, platform::Connection& comunes,
                                  platform::Connection& campus);

// "Modificar": the loaded row on screen, addressed by its key as loaded, takes the fields the
// window changed since the load; the month's box may move it, the year may not change.
ResultadoListaNegra ModificaApoderado(const CajasApoderado& cajas, const CargaApoderado& carga,
                                      platform::Connection& comunes, platform::Connection& campus);
ResultadoListaNegra ModificaAlumno(const CajasAlumno& cajas, const CargaAlumno& carga, platform::Connection& comunes,
                                   platform::Connection& campus);

// "Eliminar": `rut` the consult box's text (txt_rut / txt_rut_alumno), `mes` the entry frame's
// month box text (cb_mes / cb_mess). The loaded rows of that month, of every year, that are still as
// loaded are deleted (a guardian's from both copies, a student's from the shared list only), after
// every still-loaded row of the person is copied to the deleted-rows table.
ResultadoListaNegra EliminaApoderado(const QString& rut, const QString& mes, const CargaApoderado& carga,
                                     platform::Connection& comunes, platform::Connection& campus);
ResultadoListaNegra EliminaAlumno(const QString& rut, const QString& mes, const CargaAlumno& carga,
                                  platform::Connection& comunes, platform::Connection& campus);

// One row of the shared log `fnza_historico_log_bloqueados`, on the connection given (inside the
// caller's transaction): the logged-in user, the workstation, the server's date and time.
bool Inserta_Vitacora_Finanza_bloqueados(const QString& ciAlu, const QString& runApo, const QString& accion,
                                         const QString& accionDetalle, platform::Connection& comunes);

}  // namespace kalmeo::finance
