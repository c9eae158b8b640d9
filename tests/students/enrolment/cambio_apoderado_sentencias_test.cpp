#include "cambio_apoderado_fixture.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"

#include <QRegularExpression>

using namespace kalmeo;
using namespace kalmeo::students;

namespace {

// What "Guardar Cambios" sends for a change between two guardians: a fixed list (the guardianship
// with the guardian's codes, the guardian's record, the link, the cheques, the move of the month
// rows, the log and audit rows, and each plan's lock, year's schedule and writes), held at its count
// for each case, and nothing per student of either plan: his months and sibling checks are priced
// from his guardian's year read once. Neither grows with the months moved or the year's ledger.
TEST_F(CambioApoderadoTest, GuardarCambiosEnviaLasSentenciasDeSusFamiliasYNoUnaPorMes)
{
    struct Caso {
        const char* alumno;
        QString desde, hacia;
        int sentencias;
    };
    const Caso casos[] = {
        // The elder of two to a guardian of one: both plans rebuilt, the child's months moved.
        {"A1", kG1, kG2, 20},
        // Then the other child of that guardian to one known to nobody: his month rows pass whole.
        {"B1", kG2, kG3, 24},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.alumno);
        test::CuentaSentencias cuenta(&cn);
        const ResultadoCambio r = GuardaCambioApoderado(cambio(c.alumno, c.desde, c.hacia), cn);
        // Less a session's one-time read (the server's packet size, at its first batch insert),
        // which is not the save's.
        const qsizetype deLaSesion = cuenta.textos().filter(QRegularExpression(QStringLiteral("^SELECT @@"))).size();
        EXPECT_EQ(cuenta.cuantas() - deLaSesion, c.sentencias) << cuenta.textos().join(QStringLiteral("\n")).toStdString();
        revisaLibro();
        EXPECT_EQ(apoderadoDe(c.alumno), c.hacia);
    }
}

TEST_F(CambioApoderadoTest, GuardarCambiosCaidoEnCualquierSentenciaNoDejaNada)
{
    struct Caso {
        const char* alumno;
        QString desde, hacia;
    };
    // In turn, each case saved at last on what the one before left.
    const Caso casos[] = {
        // The younger of two to a guardian of one: his months join the other guardian's rows.
        {"A2", kG1, kG2},
        // The elder child of that guardian to the first one: a guardian of one who keeps one.
        {"B1", kG2, kG1},
        // The only child left to that guardian to one known to nobody: his month rows pass whole.
        {"A2", kG2, kG3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.alumno + (" to " + c.hacia).toStdString());
        const QString antes = fotografia();
        bool fallo = false;
        const int enviadas = test::enCadaSentencia(
            cn,
            [&] {
                fallo = true;
                fallo = GuardaCambioApoderado(cambio(c.alumno, c.desde, c.hacia), cn).mensajes.empty() == false;
            },
            [&](int cual) {
                SCOPED_TRACE(cual);
                EXPECT_TRUE(fallo);
                EXPECT_EQ(fotografia(), antes);
            });
        EXPECT_GT(enviadas, 0);
    }
}

}  // namespace
