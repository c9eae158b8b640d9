#pragma once
// The hand-over from the applications list to the application form: the list names the student
// and the year; the form opens if it is not open, takes them into its boxes and loads that
// application at once. Each double click on the list loads its row again.

#include <QString>

class QWidget;

namespace kalmeo::finance {

// Opens (or raises) Form_fichabeca beside `desde` and loads the application of `run` for `agno`.
void AbreFichaDesdeLista(const QString& run, const QString& nombre, int agno, QWidget* desde);

}  // namespace kalmeo::finance
