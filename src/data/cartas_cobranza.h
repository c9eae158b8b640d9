#pragma once
// The collection letters' tables: the letter formats (`cob_cartaformato`, `cob_cartacabdeta`), the
// letters written (`hist_cobcartacab`, `hist_cobcarta`), their generation log (`hist_cartaimpre`)
// and the two debt statistics by course (`hist_deudaxcur`, `hist_deudaxcurxmes`). Every write of
// these tables is here; each runs on the caller's connection, inside the caller's transaction.
// Many rows go in multi-row statements, never one statement per row.

#include "platform/database.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::data {

// The five paragraph kinds of a format, in their fixed order.
inline constexpr const char* kTiposParrafo[5] = {"CAB", "CUE", "DET", "POS", "FIN"};

struct FilaFormatoCarta {
    int nformato = 0;
    QString titulo;
    QString descripcion;
    int condCuotas = 0;
};

// The format row and its paragraphs (index by kind; nullopt: the kind has no row), read under lock
// when `bloquea`.
struct FormatoGuardado {
    FilaFormatoCarta fila;
    std::optional<QString> parrafos[5];
};
std::optional<FormatoGuardado> LeeFormatoCarta(int nformato, platform::Connection& cn, bool bloquea = false);

// The greatest code in use, 0 with none.
int MayorCodigoFormato(platform::Connection& cn);
void InsertaFormatoCarta(const FilaFormatoCarta& fila, platform::Connection& cn);
void ActualizaFormatoCarta(const FilaFormatoCarta& fila, platform::Connection& cn);
// The paragraphs given (kind index, text), inserted or replaced in one statement.
void GrabaParrafosFormato(int nformato, const std::vector<std::pair<int, QString>>& parrafos, platform::Connection& cn);
// The format row and its paragraphs.
void EliminaFormatoCarta(int nformato, platform::Connection& cn);

// --- Letters --------------------------------------------------------------------------------------

struct FilaCartaCobranza {
    qint64 folAut = 0;
    QString rutApo;
    QDateTime fecGen;
    int nformato = 0;
    qint64 totalDeuda = 0;
    QString cursoEntrega;
};
struct FilaParrafoCarta {
    qint64 folAut = 0;
    QString tpar;
    QString texto;
};
// The greatest letter folio, 0 with none; read under lock (the caller holds the run's lock row).
qint64 MayorFolioCarta(platform::Connection& cn);
void InsertaCartas(const std::vector<FilaCartaCobranza>& cartas, platform::Connection& cn);
void InsertaParrafosCartas(const std::vector<FilaParrafoCarta>& parrafos, platform::Connection& cn);

// A debt line of the statistics: on an existing key the amount is added to the stored one.
struct FilaDeudaCurso {
    QString codenl;
    int mes = 0;
    int agno = 0;
    qint64 deuda = 0;
    int atraso = 0;
};
void SumaDeudasCurso(const std::vector<FilaDeudaCurso>& filas, platform::Connection& cn);

struct FilaBitacoraCartas {
    QDateTime fechaHora;
    QString accion;
    QString responsable;
};
void InsertaBitacoraCartas(const std::vector<FilaBitacoraCartas>& filas, platform::Connection& cn);

// The year's debts by course and fee month rebuilt as of month `mes`: the year's rows deleted, then
// the pending amount (total less credited) of the year's fee details of months before `mes` summed
// per course and fee month over their distinct rows, in one statement. Details of cheque payers,
// scholarship holders, students who paid the year in cash, withdrawn students and changed course
// rows take no part. Returns the rows written.
qint64 RecalculaDeudasCursoMes(const QString& colegio, int agno, int mes, platform::Connection& cn);

}  // namespace kalmeo::data
