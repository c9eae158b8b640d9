// Two workstations saving the grades of one subject, each on a connection of its own: what one saves
// is never lost to the other's save, and the stored averages are those of the grades stored.

#include "academic/grades/carga_notas.h"
#include "academic/grades/graba_notas.h"
#include "academic/grades/teclas_notas.h"
#include "platform/database_trace.h"
#include "platform/retry.h"
#include "testkit/falla_sentencia.h"
#include "testkit/test_database.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace kalmeo::academic {
namespace {

// The demo's mathematics of 1º A (db/demo/academic.sql): APRENDIZAJE six slots at 60 %, PRUEBA
// GLOBAL two at 40 %; the second semester's slots are columns 16-21 and 24-25, its average column 28.
// Row 4, DE LA FUENTE, has no second-semester grades.
constexpr int kFila = 4;
const QString kAlumno = QStringLiteral("23456784-5");
const QString kEtiqueta =
    QStringLiteral("23456784-5 | 04 | DE LA FUENTE ECHEVERRÍA DEL SOLAR MARÍA JOSEFINA DEL CARMEN");

// A workstation with the subject loaded on its own connection, as the window loads it.
struct Estacion {
    explicit Estacion(std::shared_ptr<platform::Connection> conexion)
        : cn(std::move(conexion)), grilla(LeeDiseno(*cn))
    {
        const CursoElegido curso{"110", "1", "A", "2026"};
        cargada = CargaAsignatura(grilla, curso, LeeAsignatura("110", "1", "0020", 2, *cn), "MATEMÁTICA", "QRB001",
                                  ReglaGeneral::Nueva, {}, *cn);
        teclas = std::make_unique<TeclasNotas>(grilla, cargada.contexto);
    }
    // Esc empties the cell, the digits go in, and the cell is left.
    void teclea(int col, const QString& digitos, int fila = kFila)
    {
        const ReglasTeclas reglas{"QRB001", 1, false};
        teclas->Tecla(kTeclaEscape, fila, col, reglas);
        for (QChar k : digitos)
            teclas->Tecla(k.unicode(), fila, col, reglas);
        teclas->SaleDeCelda(fila, col);
    }
    ResultadoGrabacion graba() { return GrabaCalificaciones(grilla, cargada, "13456789-9", {}, *cn); }

    std::shared_ptr<platform::Connection> cn;
    GrillaNotas grilla;
    AsignaturaCargada cargada;
    std::unique_ptr<TeclasNotas> teclas;
};

// A save on a thread of its own; a failure comes back as none, and is told.
std::optional<ResultadoGrabacion> grabaEnHilo(Estacion& e)
{
    try {
        return e.graba();
    } catch (const platform::DbError& error) {
        ADD_FAILURE() << error.message().toStdString();
        return std::nullopt;
    }
}

using Tecleo = std::vector<std::pair<int, QString>>;  // column, digits

class GrabaNotasTest : public ::testing::Test {
protected:
    GrabaNotasTest() { db.loadDemoData({"common", "catalogs", "academic"}); }

    std::unique_ptr<Estacion> estacion() { return std::make_unique<Estacion>(db.openAnother()); }

    // The student's second semester and every average gone; A and B load the subject, and each types
    // its slots (nothing is saved yet).
    std::pair<std::unique_ptr<Estacion>, std::unique_ptr<Estacion>> ambas(const Tecleo& tecleoA, const Tecleo& tecleoB)
    {
        db.connection().execute("DELETE FROM notas WHERE num_per = 1 AND ci_alu = ?", {kAlumno});
        db.connection().execute("DELETE FROM promedios");
        auto a = estacion();
        auto b = estacion();
        for (const auto& [col, digitos] : tecleoA)
            a->teclea(col, digitos);
        for (const auto& [col, digitos] : tecleoB)
            b->teclea(col, digitos);
        return {std::move(a), std::move(b)};
    }

    QString nota(int periodo, int evaluacion)
    {
        return db.connection()
            .scalar("SELECT nota FROM notas WHERE ci_alu = ? AND num_per = ? AND cod_eva = ? AND cod_asi = 2",
                    {kAlumno, periodo, evaluacion})
            .toString();
    }
    QString promedios()
    {
        return db.connection()
            .scalar("SELECT CONCAT(p1, ' ', p2, ' ', pg, ' ', nf) FROM promedios WHERE ci_alu = ? AND cod_asi = 2",
                    {kAlumno})
            .toString();
    }
    // The averages a window loading the subject now shows for the student, as `promedios` holds them.
    QString promediosDeUnaCargaNueva()
    {
        Estacion nueva(db.openAnother());
        const auto texto = [](std::optional<int> d) { return DecimalDeDecimas(d.value_or(0)); };
        return texto(nueva.grilla.promedioPeriodo(kFila, 0)) + ' ' + texto(nueva.grilla.promedioPeriodo(kFila, 1)) +
               ' ' + texto(nueva.grilla.promedioGeneral(kFila)) + ' ' + texto(nueva.grilla.notaFinal(kFila));
    }

    test::TestDatabase db;
};

// A and B load and type; A saves; then B, who still shows what was loaded, saves.
TEST_F(GrabaNotasTest, ASecondSaveKeepsTheFirstOnesGradesAndAverages)
{
    struct Caso {
        const char* que;
        Tecleo a, b;
        QString aprendizaje, prueba;  // the student's second-semester strings afterwards
        QString p2;
        int conflictos;
    };
    const Caso casos[] = {
        {"two slots of one block", {{16, "65"}}, {{17, "50"}}, "6550        ", "    ", "3.4", 0},
        {"the 60 % and the 40 % block", {{16, "70"}}, {{24, "40"}}, "70          ", "40  ", "5.8", 0},
        {"one slot typed by both: the first grade stays, B's other slot is saved",
         {{16, "65"}},
         {{16, "50"}, {18, "45"}},
         "65  45      ",
         "    ",
         "3.3",
         1},
        {"one slot, both the same grade", {{16, "65"}}, {{16, "65"}}, "65          ", "    ", "3.9", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        auto [a, b] = ambas(c.a, c.b);
        EXPECT_TRUE(a->graba().conflictos.isEmpty());
        const ResultadoGrabacion r = b->graba();

        EXPECT_EQ(nota(1, 0), c.aprendizaje);
        EXPECT_EQ(nota(1, 1), c.prueba);
        EXPECT_EQ(nota(0, 0), "5955616058  ") << "a block nobody touched stays as stored";
        const QString guardados = promedios();
        EXPECT_EQ(guardados.section(' ', 1, 1), c.p2);
        EXPECT_EQ(guardados, promediosDeUnaCargaNueva());
        // B's grid shows what is stored now, with its averages.
        EXPECT_EQ(b->grilla.notaDeBloque(kFila, 1, 0), c.aprendizaje);
        EXPECT_EQ(b->grilla.texto(kFila, 28), QString(c.p2).replace('.', ','));
        ASSERT_EQ(r.conflictos.size(), c.conflictos);
        if (c.conflictos > 0) {
            EXPECT_EQ(r.conflictos.front(),
                      "Alumno " + kEtiqueta +
                          ", columna 16 (SEGUNDO SEMESTRE, APRENDIZAJE, nota 1): otro usuario la grabó como 6,5 "
                          "después de que usted cargó la asignatura. Se mantiene 6,5; no se grabó 5,0.");
            // Typed again, now over what B sees, it is saved.
            b->teclea(16, "50");
            EXPECT_TRUE(b->graba().conflictos.isEmpty());
            EXPECT_EQ(nota(1, 0), "50  45      ");
        }
    }
}

// "7,5" typed where a grade was: the range message, and the save writes nothing of it (the cell is
// what it held before, not a 7,0 made of its first digit).
TEST_F(GrabaNotasTest, AGradeOutOfRangeIsNotSaved)
{
    db.connection().execute("DELETE FROM notas WHERE num_per = 1 AND ci_alu = ?", {kAlumno});
    auto e = estacion();
    const ReglasTeclas reglas{"QRB001", 1, false};
    bool aviso = false;
    for (QChar k : QStringLiteral("7,5"))
        aviso = e->teclas->Tecla(k.unicode(), kFila, 16, reglas).aviso.has_value() || aviso;
    e->teclas->SaleDeCelda(kFila, 16);
    EXPECT_TRUE(aviso);
    EXPECT_EQ(e->grilla.texto(kFila, 16), "");
    e->graba();
    EXPECT_EQ(nota(1, 0).trimmed(), "") << "no 7,0 stored (a missing block is stored blank, as always)";
}

// B saves while A's save still holds its rows: B waits, then merges into what A stored.
TEST_F(GrabaNotasTest, ASaveWaitingForAnotherMergesIntoWhatItStored)
{
    struct Caso {
        const char* que;
        Tecleo a, b;
        QString aprendizaje, prueba, p2;
    };
    const Caso casos[] = {
        {"two slots of one block", {{16, "65"}}, {{17, "50"}}, "6550        ", "    ", "3.4"},
        {"the 60 % and the 40 % block", {{16, "70"}}, {{24, "40"}}, "70          ", "40  ", "5.8"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        auto [a, b] = ambas(c.a, c.b);
        std::optional<ResultadoGrabacion> deB;
        std::atomic<bool> terminada{false};
        {
            platform::Transaction tx(*a->cn);
            a->graba();
            std::thread otra([&] {
                deB = grabaEnHilo(*b);
                terminada = true;
            });
            QThread::msleep(300);
            EXPECT_FALSE(terminada) << "B waits for A's rows";
            tx.commit();
            otra.join();
        }
        ASSERT_TRUE(deB.has_value());
        EXPECT_TRUE(deB->conflictos.isEmpty());
        EXPECT_EQ(nota(1, 0), c.aprendizaje);
        EXPECT_EQ(nota(1, 1), c.prueba);
        EXPECT_EQ(promedios().section(' ', 1, 1), c.p2);
        EXPECT_EQ(promedios(), promediosDeUnaCargaNueva());
    }
}

// Both save at the same moment, each a slot of its own of several students: whichever way their
// locks meet, every grade is stored and every average follows them.
TEST_F(GrabaNotasTest, TwoSavesAtOnceLoseNothing)
{
    auto a = estacion();
    auto b = estacion();
    for (int fila = 1; fila < a->grilla.filas(); ++fila) {
        a->teclea(21, "6", fila);
        b->teclea(25, "4", a->grilla.filas() - fila);
    }
    std::latch salida(2);
    std::optional<ResultadoGrabacion> deA, deB;
    std::thread ta([&] {
        salida.arrive_and_wait();
        deA = grabaEnHilo(*a);
    });
    std::thread tb([&] {
        salida.arrive_and_wait();
        deB = grabaEnHilo(*b);
    });
    ta.join();
    tb.join();
    ASSERT_TRUE(deA && deB);
    EXPECT_EQ(db.connection()
                  .scalar("SELECT COUNT(*) FROM notas WHERE num_per = 1 AND cod_asi = 2 AND "
                          "((cod_eva = 0 AND SUBSTRING(nota, 11, 2) = '60') OR (cod_eva = 1 AND SUBSTRING(nota, 3, 2) = '40'))")
                  .toInt(),
              20);
    EXPECT_EQ(promedios(), promediosDeUnaCargaNueva());
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM promedios WHERE p2 = 0").toInt(), 0);
}

// On a cluster another node may commit the same rows first: the save's COMMIT then fails
// certification. The save runs again from its locked read, unseen, and stores what one save would;
// only a refusal at every run is told, as a conflict, with nothing stored.
TEST_F(GrabaNotasTest, ASaveWhoseCommitTheClusterRefusesRunsAgainUnseen)
{
    struct Caso {
        int rechazos;
        bool grabada;
    };
    for (const Caso c : {Caso{1, true}, Caso{4, true}, Caso{99, false}}) {
        SCOPED_TRACE(c.rechazos);
        auto [a, b] = ambas({{16, "65"}}, {});
        int commits = 0;
        platform::setCommitFault([&, on = a->cn.get()](const platform::Connection& cn) -> std::optional<platform::DbError> {
            if (&cn != on || commits++ >= c.rechazos)
                return std::nullopt;
            return platform::DbError(QStringLiteral("40001"), 1213, QStringLiteral("WSREP detected deadlock/conflict"));
        });
        std::optional<platform::DbError> contado;
        try {
            EXPECT_TRUE(a->graba().conflictos.isEmpty());
        } catch (const platform::DbError& e) {
            contado = e;
        }
        platform::setCommitFault({});
        EXPECT_EQ(contado.has_value(), !c.grabada) << (contado ? contado->message().toStdString() : "");
        if (c.grabada) {
            EXPECT_EQ(commits, c.rechazos + 1);
            EXPECT_EQ(nota(1, 0), "65          ");
            EXPECT_EQ(promedios().section(' ', 1, 1), "3.9");
        } else {
            EXPECT_EQ(platform::kindOf(*contado), platform::MessageKind::Conflict);
            // At most the runs the other saves get (fewer only on a machine so slow that the
            // budget's seconds went first).
            EXPECT_GE(commits, 2);
            EXPECT_LE(commits, 5);
            EXPECT_EQ(nota(1, 0), "");
            EXPECT_EQ(promedios(), "");
        }
        EXPECT_EQ(a->cn->transactionDepth(), 0);
    }
}

// Closing the first semester while another workstation holds its rows: a run that loses the
// deadlock runs again unseen; a blank slot is still told, and only once the run is over.
TEST_F(GrabaNotasTest, AClosingThatLosesADeadlockRunsAgainUnseen)
{
    const Estacion e(db.openAnother());
    platform::Connection& cn = *e.cn;
    const platform::DbError interbloqueo(QStringLiteral("40001"), 1213,
                                         QStringLiteral("Deadlock found when trying to get lock"));
    const auto contiene = [](const char* texto) {
        return [texto](const QString& sql) { return sql.contains(QLatin1String(texto)); };
    };
    const auto cerradas = [&](int periodo) {
        return cn.scalar("SELECT SUM(cerrado) FROM notas WHERE cod_asi = 2 AND num_per = ?", {periodo}).toInt();
    };
    const int filas = cn.scalar("SELECT COUNT(*) FROM notas n WHERE n.cod_asi = 2 AND n.num_per = 0 AND EXISTS "
                                "(SELECT 1 FROM alu_x_cur a WHERE a.ci_alu = n.ci_alu AND a.agno = n.agno "
                                "AND a.let_cur = n.letra_curso AND UPPER(a.activo_alu) = 'SI')")
                         .toInt();
    ASSERT_GT(filas, 0);

    const QString blanco = QStringLiteral("ci_alu = '23456788-8' AND cod_asi = 2 AND num_per = 0 AND cod_eva = 1");
    cn.execute(QStringLiteral("UPDATE notas SET nota = '' WHERE ") + blanco);
    {
        test::FallaSentencia falla(cn, 1, contiene("SELECT COUNT(n.cerrado)"), interbloqueo);
        std::optional<platform::MessageRequest> aviso;
        ASSERT_NO_THROW(aviso = CerrarAsignatura(e.cargada.clave, cn));
        ASSERT_TRUE(aviso.has_value());
        EXPECT_EQ(aviso->text, "Todos los estudiantes deben tener a lo menos 1 nota");
        EXPECT_TRUE(falla.fallo());
        EXPECT_EQ(falla.vistas(), 2) << "counted again by the second run";
    }
    EXPECT_EQ(cerradas(0), 0);

    cn.execute(QStringLiteral("UPDATE notas SET nota = '4040' WHERE ") + blanco);
    {
        test::FallaSentencia falla(cn, 1, contiene("UPDATE notas n SET n.cerrado"), interbloqueo);
        std::optional<platform::MessageRequest> aviso;
        ASSERT_NO_THROW(aviso = CerrarAsignatura(e.cargada.clave, cn));
        EXPECT_FALSE(aviso.has_value()) << (aviso ? aviso->text.toStdString() : "");
        EXPECT_TRUE(falla.fallo());
        EXPECT_EQ(falla.vistas(), 2);
    }
    EXPECT_EQ(cerradas(0), filas);
    EXPECT_EQ(cerradas(1), 0) << "the second semester stays open";
    EXPECT_EQ(cn.transactionDepth(), 0);
}

}  // namespace
}  // namespace kalmeo::academic
