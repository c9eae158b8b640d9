#pragma once
// The final-record tables: `acta_act_cur`, `acta_inf_cur`, `acta_nomina`, `hist_alumno`,
// `acta_ant_aca`, `acta_sit_pro`, `acta_sub_sec`, `acta_doc_sub`, and the validation log
// `asignaturas_log`. Every insert, update and delete of them is here. Rows are written by upsert of
// the listed columns, many per statement, on the caller's connection (and in its transaction): a
// rebuilt header keeps its `FEC_ACT`, and a row of an earlier build is replaced, never doubled.
// An upsert sent as one statement takes no savepoint: a failure leaves the caller's transaction
// to roll back, as every caller here does whole.
//
// Grades and averages are whole tenths bound as numbers ("6.3"); `POR_ASI` is the exact decimal
// text ("92.5000"); a date the record lacks is NULL, and a student not withdrawn has the zero date
// in `FEC_RET`.

#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::data {

// The key of a course's record.
struct ClaveActa {
    QString rbd;
    QString agno;
    QString codEns;
    QString codGra;
    QString letCur;
};

struct FilaHistAlumno {
    QString runAlu;
    QString apePat, apeMat, nombres, codSex;
    std::optional<QDate> fecNac;
};

struct FilaNomina {
    QString runAlu;
    std::optional<QDate> fecMat;
    std::optional<QDate> fecRet;  // nullopt: not withdrawn (the zero date)
    QString indExt;
    QString codCom;
};

struct FilaAntAca {
    QString runAlu;
    int codAsi = 0;
    QString codPpp, codPla;
    int notaDecimas = 0;
    QString conce = QStringLiteral(" ");
    QString alExi = QStringLiteral(" ");
};

struct FilaSitPro {
    QString runAlu;
    int proGenDecimas = 0;
    QString porAsi = QStringLiteral("0");  // exact decimal text, "." as point
    QString observa = QStringLiteral(" ");
    QString sitFin;
};

struct FilaSubSec {
    int ordAsi = 0;
    int codSec = 0;
    int codAsi = 0;
    QString desSec, desAsi;
};

struct FilaDocSub {
    QString codPpp, codPla;
    QString codAsi;
    QString runDoc;
    QString apePat, apeMat, nombres;
    QString codSit;
};

struct CabeceraActa {
    int matAbr = 0, matNov = 0, estPro = 0, repIna = 0, repRen = 0, estIng = 0, estRet = 0;
    QString dirEst, proJef;
    QString encActa, obsActa;
};

// Deletes the course's subject grades and subject teachers (by year, teaching type, grade and
// letter, whatever the RBD), before a rebuild writes them again.
void BorraNotasYDocentesActa(const ClaveActa& clave, platform::Connection& cn);

void GuardaHistAlumnos(const std::vector<FilaHistAlumno>& filas, platform::Connection& cn);
void GuardaNominaActa(const ClaveActa& clave, const std::vector<FilaNomina>& filas, platform::Connection& cn);
void GuardaNotasActa(const ClaveActa& clave, const std::vector<FilaAntAca>& filas, platform::Connection& cn);
void GuardaSituacionesActa(const ClaveActa& clave, const std::vector<FilaSitPro>& filas, platform::Connection& cn);
// The subject rows of the grade (RBD, year and grade of the key; no teaching type nor letter).
void GuardaSubSectoresActa(const ClaveActa& clave, const std::vector<FilaSubSec>& filas, platform::Connection& cn);
void GuardaDocentesActa(const ClaveActa& clave, const std::vector<FilaDocSub>& filas, platform::Connection& cn);
void GuardaInfoCursoActa(const ClaveActa& clave, const QString& codDev, const QString& codPpp, const QString& codPla,
                         const QString& runDoc, platform::Connection& cn);
// The header with `ACT_OK` 0; an existing row keeps its `FEC_ACT`.
void GuardaCabeceraActa(const ClaveActa& clave, const CabeceraActa& cabecera, platform::Connection& cn);

// Printing an open record, or locking it: today's date, the person responsible and the
// observations; with `bloquea` also `ACT_OK` = 1. The rows matched (0: the course has no header).
qint64 MarcaCabeceraActa(const ClaveActa& clave, const QString& encActa, const QString& obsActa, const QDate& hoy,
                         bool bloquea, platform::Connection& cn);

// A change of course: the student's final situation and subject grades of the year's records
// (`acta_sit_pro`, `acta_ant_aca`) follow him from the course he leaves to the parallel one (grade
// and letter as the records write them), a row of the new course of the same key giving way; the
// records of a course locked (`ACT_OK` 1), the one he leaves or the one he enters, keep theirs as
// signed. Returns the rows moved.
qint64 MueveActaAlumno(const QString& runAlu, int agno, const QString& codEns, int numGra, const QString& letra,
                       int numGraNuevo, const QString& letraNueva, platform::Connection& cn);

// One row of the validation log, stamped with the server's date and time.
void GrabaLogAsignaturas(const QString& login, const QString& nombre, const QString& accion, platform::Connection& cn);

}  // namespace kalmeo::data
