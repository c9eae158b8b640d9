// The course text and condition of the cheque reports, from tables of cases.

#include "finance/cheques/curso_cheques.h"

#include <gtest/gtest.h>

using namespace kalmeo::finance;

namespace {

// Checks the pieces one at a time, the short teaching code and the grade, and then the condition
// that CondicionCursoCheques gives for them.
TEST(CursoCheques, CodigoGradoYCondicion)
{
    struct Codigo {
        const char* ensenanza;
        const char* codigo;
    };
    // The name has to match with its accents: "Educación General Basica" gets no code, as an
    // unknown or empty name does.
    for (const Codigo& c : {Codigo{"Educación Parvularia", "K"}, Codigo{"Educación General Básica", "EB"},
                            Codigo{"Educación Media H/C niños y jóvenes", "EM"}, Codigo{"Otros Tipos (Pre Kinder)", "PK"},
                            Codigo{"Educación General Basica", ""}, Codigo{"", ""}})
        EXPECT_EQ(CodigoCortoEnsenanza(QString::fromUtf8(c.ensenanza)), QString::fromUtf8(c.codigo)) << c.ensenanza;

    struct Grado {
        const char* nivel;
        int grado;
    };
    // The grade is the number the level begins with, so "2do" gives 2; without one it is 0.
    for (const Grado& g : {Grado{"3", 3}, Grado{" 12", 12}, Grado{"2do", 2}, Grado{"", 0}, Grado{"Kinder", 0}})
        EXPECT_EQ(GradoDeNivel(QString::fromUtf8(g.nivel)), g.grado) << g.nivel;

    struct Condicion {
        const char* ensenanza;
        const char* nivel;
        const char* letra;
        bool conLetra;
        const char* igual;  // empty: by prefix and suffix
        const char* prefijo;
        const char* sufijo;
    };
    // With the letter, the whole course text is compared: "1", "A" and "EB" make "1 A EB". Without
    // it, only the ends are fixed, prefix "1" and suffix "EB", which leaves the letter open. An
    // empty level gives the prefix "0", and an unknown teaching type gives an empty suffix.
    const Condicion casos[] = {
        {"Educación General Básica", "1", "A", true, "1 A EB", "", ""},
        {"Educación General Básica", "1", "A", false, "", "1", "EB"},
        {"Otra cosa", "3", "B", true, "3 B ", "", ""},
        {"Otra cosa", "3", "B", false, "", "3", ""},
        {"Educación Parvularia", "", "", false, "", "0", "K"},
    };
    for (const Condicion& c : casos) {
        const CondicionCurso r = CondicionCursoCheques(QString::fromUtf8(c.ensenanza), QString::fromUtf8(c.nivel),
                                                       QString::fromUtf8(c.letra), c.conLetra);
        // An equality condition and a prefix with suffix exclude each other here, so igual must be
        // unset in the second form.
        if (*c.igual) {
            EXPECT_EQ(r.igual, QString::fromUtf8(c.igual)) << c.ensenanza;
        } else {
            EXPECT_FALSE(r.igual) << c.ensenanza;
            EXPECT_EQ(r.prefijo, QString::fromUtf8(c.prefijo)) << c.ensenanza;
            EXPECT_EQ(r.sufijo, QString::fromUtf8(c.sufijo)) << c.ensenanza;
        }
    }
}

// The reduced report's caption repeats the boxes' texts as they are.
TEST(CursoCheques, TextoDelReducido)
{
    EXPECT_EQ(TextoCursoReducido(QStringLiteral("Educación Media H/C niños y jóvenes"), "2", "C"), "Curso: 2 C EM");
    // The blank before the missing code stays, as it does in the equality condition "3 B ".
    EXPECT_EQ(TextoCursoReducido(QStringLiteral("Otra"), "3", "B"), "Curso: 3 B ");
}

}  // namespace
