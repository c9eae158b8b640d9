#pragma once
// The ranking of students by the mean of their subject averages for a period or the year, one
// ranking per course (or per grade), as the ranking report prints it.

#include "platform/database.h"
#include "students/admissions/hermanos.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::students {

// The column ranked on: a period's (1 to 3) or the year's (final grades, filtered by `pg`).
struct ColumnaRanking {
    int periodo = 0;  // 0: "ANUAL"
};
// The period list's row k (from 1) and its text: "ANUAL" is the year; periods 1 to 3 their column;
// a fourth period has no column and gives nullopt (the user is told).
std::optional<ColumnaRanking> ColumnaDeRanking(const QString& textoPeriodo, int posicion);

// The ranking's lists: basic and secondary education, and the periods followed by "ANUAL" (when
// there is any period).
QStringList TiposRanking(platform::Connection& cn);
QStringList PeriodosRanking(platform::Connection& cn);

// The subjects the ranking leaves out: [Ranking] AsignaturasFuera of KALMEO.INI ("13,22").
QList<int> AsignaturasFueraRanking();

struct FilaRanking {
    QString posicion;  // "1", "2", ...; "-" without an average
    QString nombre;
    QString promedio;  // CeldaPromedioRanking
    QString ciAlu;
    // The staged row: position, name, average and the constants "h", "h", "H", "H".
    QVariantList detalle() const { return {posicion, nombre, promedio, "h", "h", "H", "H"}; }
};

struct PedidoRanking {
    QString codEns;
    CursoLista curso;  // empty letter: the whole grade
    ColumnaRanking columna;
    QString agno;      // the year of cb_agno
    QList<int> fuera{13, 22};
};

// The course's students active in the year, best average first; a 0.0 or NULL subject average is
// none, students without an average last; ties by name, then RUN. Positions run over the ranked.
std::vector<FilaRanking> RankingCurso(platform::Connection& cn, const PedidoRanking& p);

}  // namespace kalmeo::students
