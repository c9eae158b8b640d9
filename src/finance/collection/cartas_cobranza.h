#pragma once
// The collection letters: formats (a title, a condition of overdue monthly fees and five
// paragraphs with bracketed labels), the month's letters written for the guardians who meet a
// format's condition, and the letters found again to print them.
//
// The texts of a letter are worked out here as pure functions (the reference month, the guardian's
// debt table, the label values); the writes go through data/cartas_cobranza.h.
//
// A generation run is two calls: SeleccionaCartas picks the guardians (reads only), GeneraCartas
// writes every letter of the run in one transaction under the campus's lock row (and the formats'),
// after checking that the format still exists with its condition, that no letter of the condition
// was written this month, and re-reading, under the month rows' locks, each chosen guardian's
// overdue rows and details. A guardian who no longer qualifies gets no letter and is named in the
// result. A failure leaves nothing and the run can be repeated.
//
//   if (HayCartasDelMes(n, agno, hoy, cn)) { ask, then refuse }
//   const SeleccionCartas s = SeleccionaCartas({formato, n}, cn);
//   const ResultadoCartas r = GeneraCartas(s, cn);     // throws platform::DbError, rolled back

#include "common/etiquetas.h"
#include "data/cartas_cobranza.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

using data::FilaFormatoCarta;
using data::FormatoGuardado;

// --- Texts of a letter ------------------------------------------------------------------------------

// The month before which a month row counts as overdue: the current month, or the next one from the
// 11th on (13 from 11 December).
int MesReferenciaCartas(const QDate& hoy);
// A month's column text in the debt table, with its width ("Marzo" and blanks to 13; September to
// December shorter, as the letters always printed them; month 1 "Enero" padded to 13).
QString TextoMesCarta(int mes);
// Chilean pesos: "$45.000", "-$1.000", "$0", whatever the workstation's locale.
QString TextoMontoCarta(qint64 pesos);
// First surname, second surname and the first five letters of the given names, cut or padded with
// no-break spaces to 21.
QString TextoNombreCarta(const QString& apePat, const QString& apeMat, const QString& nombres);

struct LineaTablaDeuda {
    int mes = 0;
    int agno = 0;
    QString nombre;  // TextoNombreCarta
    qint64 abono = 0;
    qint64 total = 0;
};
// The guardian's debt table: titles, one line per detail, totals and the debt; lines end with CR LF,
// the last has none.
QString TablaDeudaCarta(const std::vector<LineaTablaDeuda>& lineas, qint64 totalAbono, qint64 totalMes);

// A RUT in twelve places with its points ("12.345.678-9"); a shorter one padded with blanks on the
// left.
QString RutCarta(const QString& rut);
// "martes,15 de diciembre de 2026".
QString FechaCarta(const QDate& fecha);
// The school block: the school's name, "Alumno(a) " and the student, "Curso " and the course, on
// three lines.
QString BloqueColegioCarta(const QString& nomEst, const QString& nomAlu, const QString& apePat, const QString& apeMat,
                           int numGra, const QString& letCur, const QString& codEns);

struct EtiquetaCarta {
    QString label;
    QString descripcion;
    QString campo;
    QString tabla;
};

// What a guardian's letter labels are filled from; `hay` false when the guardian has no
// `apoderados` row or no student of the year with a record (the guardian's labels are then empty).
struct DatosApoderadoCarta {
    bool hay = false;
    QString rut, ape1, noms, dir, ape2;
    QString bloqueColegio;
};
// The labels understood, "[label]" with its value, in catalogue order; a label of another source
// stays in the text as typed.
std::vector<common::EtiquetaValor> ValoresEtiquetasCarta(const std::vector<EtiquetaCarta>& etiquetas,
                                                         const DatosApoderadoCarta& datos, const QDate& fechaGen);

// --- Formats ------------------------------------------------------------------------------------------

std::vector<FilaFormatoCarta> ListaFormatosCarta(platform::Connection& cn);
std::vector<EtiquetaCarta> LeeEtiquetasCarta(platform::Connection& cn);
// The five tabs' explanations in order (fewer when the table holds fewer).
QStringList LeeExplicacionesCarta(platform::Connection& cn);
// The greatest code plus one, 1 with none.
int ProponeCodigoFormato(platform::Connection& cn);
std::optional<FormatoGuardado> CargaFormatoCarta(int nformato, platform::Connection& cn);

// The editor as typed.
struct EdicionFormato {
    QString codigo;     // Text2
    QString titulo;     // Text3
    QString descripcion;  // Text4
    QString condicion;  // IMCcuotas's text
    QString parrafos[5];  // TxDes(0..4)
};

// What the editor loaded: the stored format as read, and the boxes as they showed it.
struct CargaEditorFormato {
    FormatoGuardado guardado;
    EdicionFormato mostrado;
};

struct ResultadoFormato {
    bool grabado = false;
    int nformato = 0;
    std::optional<CargaEditorFormato> cargado;  // what the editor now holds as loaded
    std::vector<platform::MessageRequest> mensajes;
    QString control;  // the box to focus on a refusal
};
// Saves the editor in one transaction. `cargado` is what the editor loaded (nullopt: a format begun
// with "Nuevo", inserted now, under the next free code when its code was taken meanwhile). A saved
// format's fields and paragraphs are written only where the editor changed them, and a change made by
// someone else since the load refuses the save, naming it.
ResultadoFormato GrabaFormatoCarta(const EdicionFormato& edicion, const std::optional<CargaEditorFormato>& cargado,
                                   platform::Connection& cn);

struct ResultadoEliminaFormato {
    bool eliminado = false;
    platform::MessageRequest mensaje;
};
// Deletes the format and its paragraphs unless a letter names it, in one transaction.
ResultadoEliminaFormato EliminaFormatoCobranza(int nformato, platform::Connection& cn);

// --- Generation ---------------------------------------------------------------------------------------

// The campus of the school: `colegio` of `hist_cod_colegio` for the school's registry number.
QString CampusCartas(platform::Connection& cn);

// Letters of the condition already written this calendar month of the working year.
bool HayCartasDelMes(int condicion, int agno, const QDate& hoy, platform::Connection& cn);

struct PedidoCartas {
    int nformato = 0;   // the format of the list's current row: its paragraphs go into every letter
    int condicion = 0;  // its condition
};

struct SeleccionCartas {
    PedidoCartas pedido;
    QString colegio;
    int agno = 0;
    QDate hoy;
    int referencia = 0;
    QStringList apoderados;  // in RUT order
};
// The guardians of the campus with exactly the condition's number of overdue month rows in the
// working year, guardians of a student with a class-list row of the year. Reads only.
SeleccionCartas SeleccionaCartas(const PedidoCartas& pedido, platform::Connection& cn);

struct ResultadoCartas {
    bool repetida = false;     // letters of the condition were written this month meanwhile: nothing done
    bool formatoCambiado = false;  // the format was deleted or its condition changed meanwhile: nothing done
    qint64 folioDesde = 0;
    qint64 folioHasta = 0;
    int cartas = 0;
    QStringList sinCarta;      // chosen guardians who no longer met the condition under lock
    QStringList anomalas;      // guardians whose debt table sums to 0 or less: logged, no letter
};
ResultadoCartas GeneraCartas(const SeleccionCartas& seleccion, platform::Connection& cn);
// What the user is told after a run.
platform::MessageRequest MensajeCartas(const ResultadoCartas& r, int condicion);

// --- Printed letters ----------------------------------------------------------------------------------

qint64 CuentaCartasCobranza(platform::Connection& cn);
// "Media", "Basica", "Parvularia", "PreKinder"; "INDEFINIDO" for an empty code; empty otherwise.
QString NombreEnsenanzaCartas(const QString& codEns);

struct FilaCursoCartas {
    QString codEns;  // "NODEF" for letters without a course of delivery
    QString ensenanza;
    QString curso;   // "1ºA"; "º" without a course
    int mes = 0;
    int agno = 0;
};
std::vector<FilaCursoCartas> CursosConCartas(int mes, int agno, platform::Connection& cn);

struct FilaCartaLista {
    qint64 folio = 0;
    int nformato = 0;
    QString rut;
    QString nombre;
    qint64 deuda = 0;
    QString fecha;  // dd-mm-yyyy
};
// The letters of the month and year whose course of delivery is the teaching type and grade-letter
// given (both empty: the letters without one). Letters of a guardian without an `apoderados` row are
// not listed.
std::vector<FilaCartaLista> CartasDelCurso(int mes, int agno, const QString& codEns, const QString& gradoLetra,
                                           platform::Connection& cn);
QStringList MesesConCartas(int agno, platform::Connection& cn);
QStringList AgnosConCartas(platform::Connection& cn);

struct PedidoInformeCartas {
    QString plantilla;  // file name under rpt
    QString titulo;
    QString campoFolio = QStringLiteral("{hist_cobcartacab.fol_aut}");
    QVariantList folios;
    int destino = 0;
};
// The letters' template of the campus (cfg CODVQ).
QString PlantillaCartaCobranza(const QString& codvq);
// The report of the letters given; nullopt for none (nothing is printed).
std::optional<PedidoInformeCartas> InformeCartas(const std::vector<qint64>& folios, int destino,
                                                 platform::Connection& cn);

}  // namespace kalmeo::finance
