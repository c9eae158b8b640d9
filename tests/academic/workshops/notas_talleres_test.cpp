// The workshop grade sheet's arithmetic, its cell editor and its grading rights, without a window.

#include "academic/workshops/notas_talleres.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// The same cells go through two readings. An average cell without its decimal still counts but
// yields 0 tenths, as "6" does, while the strict reading of a grade cell throws on it. "0.0" is no
// grade in either reading: 0 tenths in the first, nullopt in the second.
TEST(NotasTalleresNucleo, QueCuentaComoNotaYCuantoVale)
{
    struct Caso {
        QString celda;
        bool cuenta;
        int decimasPromedio;  // as an average cell is stored
    };
    const Caso casos[] = {
            {"", false, 0}, {"  ", false, 0}, {"0.0", false, 0}, {"6.5", true, 65},
            {"6", true, 0}, {"7,0", true, 70}, {"6,5", true, 65},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CuentaComoNotaTaller(c.celda), c.cuenta) << c.celda.toStdString();
        EXPECT_EQ(DecimasPromedioCeldaTaller(c.celda), c.decimasPromedio) << c.celda.toStdString();
    }
    EXPECT_EQ(DecimasCeldaTaller("6.5"), 65);
    EXPECT_EQ(DecimasCeldaTaller("0.0"), std::nullopt);
    // A counted cell without its decimal is the sheet's "Faltan Decimales".
    EXPECT_THROW(DecimasCeldaTaller("65"), NotaTallerSinDecimales);
    EXPECT_THROW(DecimasCeldaTaller("6"), NotaTallerSinDecimales);
}

TEST(NotasTalleresNucleo, PromediosDePeriodoYGenerales)
{
    EXPECT_EQ(PromedioPeriodoTaller({"6.5", "6.8"}), 66);  // 66.5 cut
    // Blank cells stay out of the divisor: one 7.0 beside two blanks is 70 / 1, not 70 / 3.
    EXPECT_EQ(PromedioPeriodoTaller({"7.0", "", ""}), 70);
    EXPECT_EQ(PromedioPeriodoTaller({"", "0.0"}), std::nullopt);

    struct Caso {
        int p1, p2;
        std::optional<int> alConstruir, trasEditar;
    };
    // A 0 stands for a period without average; the general one is then the other period's, or
    // nullopt when both are 0. The two functions part on a half: 65 and 60 make 62.5, which gives
    // 63 when the sheet is built and 62 after an edit.
    const Caso casos[] = {
            {65, 60, 63, 62}, {62, 63, 63, 62}, {60, 0, 60, 60}, {0, 58, 58, 58}, {0, 0, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(PromedioGeneralAlConstruir(c.p1, c.p2), c.alConstruir) << c.p1 << " " << c.p2;
        EXPECT_EQ(PromedioGeneralTrasEditar(c.p1, c.p2), c.trasEditar) << c.p1 << " " << c.p2;
    }
    EXPECT_EQ(TextoNotaTaller(63), "6.3");
    EXPECT_EQ(TextoNotaTaller(0), "");
}

TEST(NotasTalleresNucleo, RanurasDeLaNotaGuardada)
{
    EXPECT_EQ(CodificaNotaTaller({"6.5", "", "7.0", ""}), "65  70  ");
    // The text holds two characters a slot and position alone tells which grade is which. A cell
    // off the 1.0 to 7.0 scale ("0.5", "8.0") or without its decimal ("6") therefore becomes two
    // blanks, so the slots around it keep their place.
    EXPECT_EQ(CodificaNotaTaller({"1.0", "0.5", "8.0", "6"}), "10      ");
    EXPECT_EQ(DecodificaNotaTaller("65  70  ", 4), (QStringList{"6.5", "", "7.0", ""}));
    // A short text leaves the missing slots empty; a long one's extra slots are not read.
    EXPECT_EQ(DecodificaNotaTaller("65", 3), (QStringList{"6.5", "", ""}));
    EXPECT_EQ(DecodificaNotaTaller("6570554012", 2), (QStringList{"6.5", "7.0"}));
    EXPECT_EQ(DecodificaNotaTaller("00 5", 2), (QStringList{"", ""}));
}

// Keys typed into the box, then what the cell receives (nullopt: the box is still open) and the
// messages raised on the way. '\n' commits.
TEST(NotasTalleresNucleo, FiltroDeTeclasDelEditor)
{
    struct Caso {
        const char* nombre;
        QString celda;
        QString teclas;
        QString enCelda;
        QStringList mensajes;
        // Pasted once the box is open, before the keys that the loop sends.
        QString pegado = {};
    };
    const Caso casos[] = {
            {"6 5 Enter", "", "65\n", "6.5", {}},
            {"6 Enter", "", "6\n", "6.0", {}},
            {"un tercer dígito se pierde", "", "655\n", "6.5", {}},
            {"un cuarto se quita al teclearlo", "", "6555\n", "6.5", {}},
            {"punto y coma tras el dígito", "", "6.,5\n", "6.5", {}},
            {"7 5 Enter", "", "75\n", "7.0", {EditorNotaTaller::kNoValida}},
            {"7 0 5", "", "705\n", "7.0", {EditorNotaTaller::kNoValida}},
            {"8", "", "8\n", "", {EditorNotaTaller::kMayorASiete}},
            {"0", "", "0\n", "", {EditorNotaTaller::kMenorAUno}},
            {"una letra vuelve al texto de la celda", "5.5", "a\n", "5.5", {}},
            {"pegar 12345 se rechaza", "", "\n", "", {EditorNotaTaller::kNoValida}, "12345"},
            {"pegar 65 es teclearlo", "", "\n", "6.5", {}, "65"},
            {"una celda con una letra no reabre sin fin", "A", "x\n", "", {}},
    };
    for (const Caso& c : casos) {
        EditorNotaTaller e;
        // The first key is what opens the box, so the loop below starts at the second one. A case
        // that begins with the commit has no opening key: it passes a blank and the loop starts at
        // 0, so that its '\n' is still seen. With "65\n", abre gets '6', teclea gets '5' and
        // confirma ends the edit.
        e.abre(c.celda, c.teclas.isEmpty() || c.teclas[0] == u'\n' ? QChar(u' ') : c.teclas[0]);
        if (!c.pegado.isEmpty())
            e.pega(c.pegado);
        std::optional<QString> escrito;
        for (qsizetype i = (c.teclas.isEmpty() || c.teclas[0] == u'\n') ? 0 : 1; i < c.teclas.size(); ++i) {
            if (c.teclas[i] == u'\n')
                escrito = e.confirma();
            else
                e.teclea(c.teclas[i]);
        }
        // An ASSERT, because the next line dereferences the text.
        ASSERT_TRUE(escrito.has_value()) << c.nombre;
        EXPECT_EQ(*escrito, c.enCelda) << c.nombre;
        EXPECT_EQ(e.tomaMensajes(), c.mensajes) << c.nombre;
        EXPECT_FALSE(e.abierto()) << c.nombre;
    }
}

TEST(NotasTalleresNucleo, EditorAbiertoSobreUnaNotaYDescartado)
{
    EditorNotaTaller e;
    e.abre("6.5");
    EXPECT_EQ(e.texto(), "6.5");
    e.teclea(u'1');  // a fourth character
    EXPECT_EQ(e.texto(), "6.5");
    e.descarta();
    // Once discarded, the box has nothing to hand over, so a late commit cannot overwrite the
    // cell.
    EXPECT_EQ(e.confirma(), std::nullopt);
    // A selection typed over with a letter inside is refused; the box keeps its text.
    e.abre("", u'6');
    e.cambia("6a5");
    EXPECT_EQ(e.texto(), "6");
}

TEST(NotasTalleresNucleo, ListasDeTalleresPorRol)
{
    struct Caso {
        const char* nombre;
        UsuarioTaller u;
        ListaTalleres lista;
        bool docente;
    };
    // The profile tag weighs first: #UTP# gets list B even without a user row, whereas #PRO#
    // without one gets Ninguna. For #PJE# the last flag decides, A for the course's own head
    // teacher and C elsewhere. cuentaDocente wants the exact post "DOCENTE", so "DOCENTE-#PRO#"
    // shares list C without being a teacher's account.
    const Caso casos[] = {
            {"administración", {"#ADM#", true, "1-9", "ADMINISTRATIVO", false}, ListaTalleres::B, false},
            {"UTP sin fila", {"#UTP#", false, "", "", false}, ListaTalleres::B, false},
            {"profesor jefe del curso", {"#PJE#", true, "1-9", "DOCENTE-#PJE#", true}, ListaTalleres::A, false},
            {"profesor jefe de otro curso", {"#PJE#", true, "1-9", "DOCENTE-#PJE#", false}, ListaTalleres::C, false},
            {"docente", {"#PRO#", true, "1-9", "DOCENTE", false}, ListaTalleres::C, true},
            {"DOCENTE-#PRO# no es cuenta docente", {"#PRO#", true, "1-9", "DOCENTE-#PRO#", false}, ListaTalleres::C, false},
            {"una etiqueta de perfil larga no da nada", {"#KAL03#", true, "1-9", "X", false}, ListaTalleres::C, false},
            {"sin fila en usuarios", {"#PRO#", false, "", "", false}, ListaTalleres::Ninguna, false},
    };
    for (const Caso& c : casos) {
        const DerechosTaller d = DerechosNotasTaller(c.u);
        EXPECT_EQ(d.lista, c.lista) << c.nombre;
        EXPECT_EQ(d.cuentaDocente, c.docente) << c.nombre;
    }
}

}  // namespace
}  // namespace kalmeo::academic
