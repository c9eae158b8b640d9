#pragma once
// The course text of the cheque reports: grade, a blank, letter, a blank and the teaching type's
// short code ("K", "EB", "EM" or "PK"), at most six characters (1 A EB); and the course condition
// the flow and the cheque report build from the picker's texts.

#include <QString>

#include <optional>

namespace kalmeo::finance {

// The short code of one of the four teaching-type captions ("Educación Parvularia" "K",
// "Educación General Básica" "EB", "Educación Media H/C niños y jóvenes" "EM", "Otros Tipos (Pre
// Kinder)" "PK"); empty for any other text.
QString CodigoCortoEnsenanza(const QString& desEns);
// The grade box's text read as its leading number; 0 when it begins with none.
int GradoDeNivel(const QString& nivel);

// `curso` equal to `igual` (with a letter), or beginning with `prefijo` and ending with `sufijo`.
struct CondicionCurso {
    std::optional<QString> igual;
    QString prefijo, sufijo;
};
CondicionCurso CondicionCursoCheques(const QString& ensenanza, const QString& nivel, const QString& letra,
                                     bool conLetra);
// The reduced report's caption: "Curso: " grade, a blank, letter, a blank and the short code.
QString TextoCursoReducido(const QString& ensenanza, const QString& nivel, const QString& letra);

}  // namespace kalmeo::finance
