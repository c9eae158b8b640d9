// The mass panel's contracts and information letters on the private server: who gets a contract,
// under which rule, what another workstation sees meanwhile, what a renunciation saved since the
// search does, where a failure stops, and which staged letters a letters run empties.

#include "finance/bills/contratos_masivos.h"

#include "data/reservas.h"
#include "platform/database_trace.h"
#include "testkit/falla_sentencia.h"

#include "finance/bills/contratos_letras_fixture.h"

#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using namespace kalmeo::test;

namespace {

QString filtro(const PedidoInforme& p, const QString& campo)
{
    for (const auto& [c, v] : p.filtros)
        if (c == campo)
            return v.toString();
    return {};
}

TEST_F(ContratosLetrasTest, CadaApoderadoMarcadoTieneSuContratoYSeMuestraElCursoDeLaPrimeraFila)
{
    QList<int> filas;
    const ResultadoContratosLetras r = GeneraContratosMasivos(seleccion, 2026, cn, [&](int i) { filas << i; });

    ASSERT_FALSE(r.fallo);
    EXPECT_EQ(r.apoderados, 3);
    EXPECT_TRUE(r.omitidos.isEmpty()) << r.omitidos.join('\n').toStdString();
    // The red and the unmarked rows get none; each contract carries its row's course.
    EXPECT_EQ(contratos(), QStringList({kApoMedia + ":3101A", kApo + ":1103A", kApoBeca + ":1103A"}));
    // Every active, not withdrawn enrolment counts, confirmed or not.
    EXPECT_EQ(alumnosDelContrato(kApo), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion_detalle = "
                     "'Se ha generado el contrato masivo para el año 2026'"),
              4);
    EXPECT_EQ(filas, QList<int>({1, 2, 3, 4, 5}));

    ASSERT_EQ(r.informes.size(), 1u);
    EXPECT_FALSE(r.impresionFallida);
    EXPECT_EQ(r.informes[0].archivo, QStringLiteral("contratofinal.rpt"));
    EXPECT_EQ(filtro(r.informes[0], "{tmp_contratocab.codnumlet}"), QStringLiteral("1103A"));
    EXPECT_EQ(filtro(r.informes[0], "{tmp_contratocab.agno}"), QStringLiteral("2026"));
    EXPECT_EQ(texto("SELECT valor FROM cfg WHERE param = 'LETRAS'"), QStringLiteral("NO"));
}

// While the run goes, another workstation's "Ver" still counts confirmed enrolments only: nothing of
// the run reaches the campus setting.
TEST_F(ContratosLetrasTest, OtraEstacionVeSuPropiaReglaMientrasCorre)
{
    const auto otra = db.openAnother();
    QString letrasVistas;
    const ResultadoContratosLetras r = GeneraContratosMasivos(seleccion, 2026, cn, [&](int i) {
        if (i != 1)
            return;
        letrasVistas = otra->scalar("SELECT COALESCE(MAX(valor), '') FROM cfg WHERE param = 'LETRAS'").toString();
        const auto ver = GeneraContrato_Apo(kApoFuera, "2026", "A", false, "1103A", *otra);
        ASSERT_TRUE(ver && ver->generado);
    });
    ASSERT_FALSE(r.fallo);
    EXPECT_EQ(r.apoderados, 3);
    EXPECT_EQ(letrasVistas, QStringLiteral("NO"));
    EXPECT_EQ(alumnosDelContrato(kApoFuera), 1);
    EXPECT_EQ(alumnosDelContrato(kApo), 2);
    EXPECT_EQ(texto("SELECT valor FROM cfg WHERE param = 'LETRAS'"), QStringLiteral("NO"));
}

// Another workstation saves a renunciation, a withdrawal or another guardian of a marked student
// after the search:
// before the run starts, or between that guardian's contract reads and its write. The guardian is
// left out and named; the run goes on with the next.
TEST_F(ContratosLetrasTest, UnaRenunciaGuardadaDespuesDeLaBusquedaDejaFueraAlApoderado)
{
    enum class Cambio { Renuncia, RenunciaReserva, Retiro, Apoderado };
    struct Caso {
        const char* nombre;
        bool durante;
        Cambio cambio;
        const char* motivo;
    };
    const Caso casos[] = {
        {"renuncia antes de la corrida", false, Cambio::Renuncia, "renunció a su matrícula de 2026"},
        {"renuncia entre lectura y escritura", true, Cambio::Renuncia, "renunció a su matrícula de 2026"},
        // The reservations window saves it on the year before's enrolment.
        {"renuncia a la reserva antes de la corrida", false, Cambio::RenunciaReserva, "renunció a su matrícula de 2026"},
        {"renuncia a la reserva entre lectura y escritura", true, Cambio::RenunciaReserva,
         "renunció a su matrícula de 2026"},
        {"retiro entre lectura y escritura", true, Cambio::Retiro, "se retiró de su matrícula de 2026"},
        {"otro apoderado entre lectura y escritura", true, Cambio::Apoderado, "ya no tiene a ese apoderado en 2026"},
    };
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, reserva) "
               "VALUES (?, 2025, '110', 3, 'SI', '2025-01-10', '1111-11-11', 0)",
               {kAlumnoMedia});
    const auto otra = db.openAnother();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        cn.execute("DELETE FROM tmp_contratocab");
        cn.execute("UPDATE matriculas SET reserva = 0, fec_retiro = '1111-11-11' WHERE ci_alu = ?", {kAlumnoMedia});
        cn.execute("UPDATE apo_x_alu SET rut_apo = ? WHERE ci_alu = ?", {kApoMedia, kAlumnoMedia});
        const auto guarda = [&] {
            switch (c.cambio) {
            case Cambio::Renuncia:
                ASSERT_EQ(data::FijaReservaMatricula(kAlumnoMedia, 2026, QDate(2026, 1, 10), 2, "renuncia", *otra), 1);
                break;
            case Cambio::RenunciaReserva:
                ASSERT_EQ(data::FijaReservaMatricula(kAlumnoMedia, 2025, QDate(2025, 1, 10), 2, "renuncia", *otra), 1);
                break;
            case Cambio::Retiro:
                otra->execute("UPDATE matriculas SET fec_retiro = '2026-03-02' WHERE ci_alu = ? AND anno_mat = 2026",
                              {kAlumnoMedia});
                break;
            case Cambio::Apoderado:
                otra->execute("UPDATE apo_x_alu SET rut_apo = ? WHERE ci_alu = ? AND agno = 2026", {kApoFuera, kAlumnoMedia});
                break;
            }
        };
        if (!c.durante)
            guarda();
        // The second guardian's template read comes after his students' and amounts' reads, before his
        // transaction: the other workstation saves there.
        int plantillas = 0;
        if (c.durante)
            platform::setStatementFault([&](const platform::Connection& con, const QString& sql) -> std::optional<platform::DbError> {
                if (&con == &cn && sql.contains("FROM cont_formato_linea") && ++plantillas == 2)
                    guarda();
                return std::nullopt;
            });
        const ResultadoContratosLetras r = GeneraContratosMasivos(seleccion, 2026, cn);
        platform::setStatementFault({});

        ASSERT_FALSE(r.fallo);
        EXPECT_EQ(r.apoderados, 2);
        EXPECT_EQ(contratos(), QStringList({kApo + ":1103A", kApoBeca + ":1103A"}));
        ASSERT_EQ(r.omitidos.size(), 1);
        EXPECT_TRUE(r.omitidos[0].contains(kAlumnoMedia) && r.omitidos[0].contains(kApoMedia) &&
                    r.omitidos[0].contains(QString::fromUtf8(c.motivo)))
            << r.omitidos[0].toStdString();
        EXPECT_TRUE(ResumenContratosLetras(r, false).contains(r.omitidos[0]));
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE run_apo = ?", {kApoMedia}), 0);
    }
}

// A failure at the second guardian stops the run: the first keeps his contract, the third is not
// tried, nothing is handed to be shown, and the summary says where it stopped.
TEST_F(ContratosLetrasTest, UnFalloEnElSegundoApoderadoDetieneLaCorridaYConservaElPrimero)
{
    ResultadoContratosLetras r;
    {
        FallaSentencia falla(cn, 2, [](const QString& sql) { return sql.startsWith("INSERT INTO tmp_contratocab"); });
        r = GeneraContratosMasivos(seleccion, 2026, cn);
        EXPECT_TRUE(falla.fallo());
    }
    ASSERT_TRUE(r.fallo);
    EXPECT_THROW(std::rethrow_exception(r.fallo), platform::DbError);
    EXPECT_EQ(r.apoderadoFallido, kApoMedia);
    EXPECT_EQ(r.apoderados, 1);
    EXPECT_EQ(contratos(), QStringList({kApo + ":1103A"}));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE run_apo <> ?", {kApo}), 0);
    EXPECT_TRUE(r.informes.empty());
    EXPECT_TRUE(ResumenContratosLetras(r, false).contains(QStringLiteral("se detuvo en el apoderado ") + kApoMedia));
    EXPECT_EQ(texto("SELECT valor FROM cfg WHERE param = 'LETRAS'"), QStringLiteral("NO"));
}

// The letters run empties only the staged letters of the courses and year it stages: another
// workstation's letters of another course, or of another year, stay.
TEST_F(ContratosLetrasTest, LasCartasVacianSoloLosCursosYElAnnoQuePreparan)
{
    cn.execute("INSERT INTO tmp_aviso (texto, ci_apo, tipo, orden, codnumlet, agno) VALUES "
               "('otro curso', '90000000-1', 'ENCAB', 0, '2102B', '2026'), "
               "('otro año', '90000000-2', 'ENCAB', 0, '1103A', '2025'), "
               "('mismo curso', '90000000-3', 'ENCAB', 0, '1103A', '2026'), "
               "('segundo curso', '90000000-4', 'ENCAB', 0, '3101A', '2026')");
    const ResultadoContratosLetras r = CartasValorizacion(seleccion, 2026, cn);

    ASSERT_FALSE(r.fallo);
    EXPECT_EQ(r.apoderados, 3);
    platform::RecordSet rs = cn.query("SELECT DISTINCT CONCAT(ci_apo, ':', codnumlet, ':', agno) FROM tmp_aviso ORDER BY 1");
    QStringList quedan;
    for (; !rs.eof(); rs.moveNext())
        quedan << rs.field(0).toString();
    EXPECT_EQ(quedan, QStringList({kApoMedia + ":3101A:2026", kApo + ":1103A:2026", kApoBeca + ":1103A:2026",
                                   "90000000-1:2102B:2026", "90000000-2:1103A:2025"}));
    ASSERT_EQ(r.informes.size(), 1u);
    EXPECT_EQ(r.informes[0].archivo, QStringLiteral("cartaaviso.rpt"));
    EXPECT_EQ(filtro(r.informes[0], "{tmp_aviso.codnumlet}"), QStringLiteral("1103A"));
    EXPECT_EQ(filtro(r.informes[0], "{tmp_aviso.agno}"), QStringLiteral("2026"));
    EXPECT_EQ(texto("SELECT valor FROM cfg WHERE param = 'LETRAS'"), QStringLiteral("NO"));
    EXPECT_TRUE(contratos().isEmpty());
}

}  // namespace
