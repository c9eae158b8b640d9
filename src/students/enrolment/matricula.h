#pragma once
// Enrolling an accepted applicant for a school year: "Matricular" of `Form_proc_Cursos` and of its
// campus variant `Form_proc_Cursos_tol`. One press, two step lists:
//
//   checks of what was picked -> guardian-RUT repair (found without locks; its own short
//   transaction when there is something to pad) -> blocking checks (year, conditional, black
//   lists, cheques, existing enrolment, fee values, contact data, debts) -> the recording: one
//   transaction with its audit rows, opened after the last question, that repeats the enrolled
//   check under a lock on the applicant's row.
//
// The repair and the recording run again whole, unseen, when they meet another workstation's
// transaction in a deadlock (platform/retry.h); the anomaly box is for what does not go away.
//
// The press shows nothing itself: it asks its one Yes/No question and shows the anomaly box of a
// failed step through `Dialogo`, only while no transaction is open; every other message comes back
// in the result, for the window to show once the press is over.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::students {

enum class VarianteMatricula {
    General,  // Form_proc_Cursos
    Campus,   // Form_proc_Cursos_tol (campuses QRA001 and QRK001)
};

// What the window holds when "Matricular" is pressed.
struct SolicitudMatricula {
    VarianteMatricula variante = VarianteMatricula::General;
    QString jornada;          // Cmb_Jor_mat
    QString tipoPago;         // cmb_tipo_pago, its text
    int posTipoPago = -1;     // and the position of the chosen entry (-1: typed)
    QString contadoCon;       // cmb_contado_con (general)
    QString tpMensualidad;    // cmb_tp_mensualidad (campus)
    QString tpIncorporacion;  // cmb_tp_incorporacion (campus)
    QString cuotaIncorporacion = QStringLiteral("NO");  // cbx_cuota_incorporacion (campus)
    QString valorMatricula;   // cb_valor_mat (campus)
    std::vector<int> descuentos;  // ticked id_descuento, top first (campus)
    QString anno;             // cmb_AnhoPos
    QString rut, digito;      // Txt_rut_alu_mat, Txt_Dig_alu_mat
    QString nombre;           // Txt_nom_alu_mat
    QString fechaPostulacion; // txt_fec_pos as shown (dd/mm/yyyy or yyyy-mm-dd)
    QDate fechaMatricula;     // DTP_fec_mat
    QString codEns, numGra;   // of the chosen application
};

// The workstation facts the press reads, injected so tests can move the clock.
struct EntornoMatricula {
    QDate hoy = QDate::currentDate();
    QString equipo;  // this workstation's computer name
};

// The pre-filled cheque intake the campus variant opens when the guardian's cheques are missing.
struct AperturaCheques {
    QString nombreAlumno, runAlumno, nombreApoderado, rutApoderado;
};

struct ResultadoMatricula {
    enum class Fin {
        Incompleto,    // a choice is missing: focus `foco`, window as filled in
        Rechazado,     // a blocking check refused: window as filled in
        YaMatriculado, // the window is cleared as after an enrolment
        Cheques,       // the cheque intake window opens on `cheques`
        Matriculado,   // recorded and committed
        Fallo,         // a step kept failing (the anomaly box was shown): nothing of it stays
    };
    Fin fin = Fin::Rechazado;
    std::vector<platform::MessageRequest> mensajes;  // to show, in order, after the press
    QString foco;
    std::optional<AperturaCheques> cheques;
    QString runAlumno;
    qint64 rutsSinCompletar = 0;  // guardian RUTs the repair could not pad (twin rows): reported
};

// Shows a box while no transaction is open and answers what the user chose.
using Dialogo = std::function<platform::Answer(const platform::MessageRequest&)>;

ResultadoMatricula Matricular(const SolicitudMatricula& s, platform::Connection& cn, const Dialogo& dialogo,
                              const EntornoMatricula& entorno = {});

// A phone read as a number, written back as text: blanks ignored, reading stops at the first
// character that cannot belong to the number ("+56 9 8765 4321" gives "56987654321"; none gives "0").
QString telefonoComoNumero(const QString& texto);

// Opens `common::ConexionComunes` on the network's shared database of the settings; when it cannot,
// the refusal that names its server and database (the caller resets the connection when done).
std::optional<platform::MessageRequest> AbreConexionComunes();

// The level of the student log: "PK", "K", "EB", "EM" or nothing, by teaching type.
QString NivelCurso(const QString& codEns);

// Settings of the press (`cfg`, the program's value when absent).
struct AjustesMatricula {
    QString autorizaApoderados = QStringLiteral("la Dirección de Administración y Finanzas");
    QString autorizaAlumnos = QStringLiteral("la Dirección de Administración y Finanzas o la Rectoría");
    QString fonoAutoriza = QStringLiteral("(2) 2222 2222");
    qint64 chequesIncorporacion = 125000;
    qint64 chequesMatricula = 89900;
    qint64 chequesMensualidad = 899000;
    int annoUF = 2021;            // UF amounts for years after it
    int annoContabilidad = 2023;  // snapshots and a required enrolment value from it on
    int annoSinMatriculaPK = 2009;  // the pre-kinder fee waiver of campus QRG001
};
AjustesMatricula ajustesMatricula(platform::Connection& cn);

}  // namespace kalmeo::students
