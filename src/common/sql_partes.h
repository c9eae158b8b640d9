#pragma once
// Checks on the pieces of SQL that the shared helpers join into statements. The pieces come from
// code (table and column names, joins, conditions with "?" markers); values travel as bound
// parameters. A piece that shows the marks of a value spliced in by mistake is refused before it
// reaches the server, so such a mistake shows up the first time the window runs, not as an injection.

#include <QString>

namespace kalmeo::common {

// A table or column name: letters, digits, "_", "." and "`" only. Anything else throws
// std::invalid_argument naming the argument.
const QString& requireIdentifier(const QString& name, const char* what = "identifier");

// A piece of a statement (a table part with aliases, a field expression, a condition, an order):
// constants of the code may stand in it ("nom_est <> ''"), but outside its quoted texts it may not
// hold a ";" or a comment opener ("--", "/*", "#"), its quotes must pair up and it may hold no
// backslash. So a name with an apostrophe spliced in by mistake, a second statement or a cut-off
// condition is refused; values still belong in the bound parameters. Throws std::invalid_argument.
// The empty piece is accepted.
const QString& requireFragment(const QString& fragment, const char* what = "SQL fragment");

// Typed text as the start of a LIKE pattern (bound as a value; "\\" is the server's LIKE escape):
// "\\" and "_" always stand for themselves, so a value holding them is found and "_" matches no
// other character. "%" stands for itself too, unless the window gives it to the user as the
// wildcard of its search (the maintenance windows' "%" that matches any run of characters).
enum class ComodinUsuario { No, Porcentaje };
QString prefijoLike(const QString& texto, ComodinUsuario comodin = ComodinUsuario::No);

}  // namespace kalmeo::common
