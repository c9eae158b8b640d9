// The enrolment lists on a fresh campus database: the SAE block list's save, look-up and removal,
// and the lost students of the year before.

#include "students/enrolment/alumnos_perdidos.h"
#include "students/enrolment/lista_sae.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::students;

namespace {

class ListaSaeTest : public ::testing::Test {
protected:
    test::TestDatabase db;
    std::shared_ptr<platform::Connection> puesto = db.openAnother();
    platform::Connection& cn = *puesto;

    qint64 filas() { return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_sae")).toLongLong(); }
};

// Each typed entry either refuses with its message (naming what is wrong, nothing written) or is
// stored with the RUN in its ten-character form.
TEST_F(ListaSaeTest, GrabarValidaYGuardaElRunEnSuFormaDeDiezCaracteres)
{
    struct Caso {
        const char* que;
        data::FilaSae tecleado;
        const char* mensaje;  // the refusal; empty: stored
        const char* control;
        const char* guardado;
    };
    const Caso casos[] = {
        {"nine characters are padded", {"1234567-4", "ANA LUNA", "2027", "1 BASICO"}, "", "", "01234567-4"},
        {"dots are dropped", {"12.345.678-5", "EVA SOTO", "2027", "2 MEDIO"}, "", "", "12345678-5"},
        {"an empty RUN", {"", "ANA", "2027", "1 BASICO"}, "Debe ingresar Run Alumno", "TxtRutAlumno", ""},
        {"a wrong check digit", {"1234567-5", "ANA", "2027", "1 BASICO"}, "El Run del Alumno es incorrecto.",
         "TxtRutAlumno", ""},
        {"a RUN too short for a digit", {"5", "ANA", "2027", "1 BASICO"}, "El Run del Alumno es incorrecto.",
         "TxtRutAlumno", ""},
        {"no name", {"9876543-3", "", "2027", "1 BASICO"}, "Debe ingresar nombre de Alumno.", "cl_nombre", ""},
        {"no course", {"9876543-3", "ANA", "2027", ""}, "Debe ingresar Curso Alumno", "TxtCurso", ""},
        {"no year", {"9876543-3", "ANA", "", "1 BASICO"}, "Debe ingresar Año del Alumno", "TxtAño", ""},
        // The re-enrolment compares the year as a number: such a row would never block anybody.
        {"a year that is no number", {"9876543-3", "ANA", "20a5", "1 BASICO"}, "cuatro dígitos", "TxtAño", ""},
        {"a two-digit year", {"9876543-3", "ANA", "27", "1 BASICO"}, "cuatro dígitos", "TxtAño", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        cn.execute(QStringLiteral("DELETE FROM fnza_sae"));
        data::FilaSae f = c.tecleado;
        const ResultadoSae r = GrabaSae(f, cn);
        if (*c.mensaje) {
            ASSERT_TRUE(r.falla.has_value());
            EXPECT_TRUE(r.falla->mensajes.front().text.contains(QString::fromUtf8(c.mensaje)))
                << r.falla->mensajes.front().text.toStdString();
            EXPECT_EQ(r.falla->control, QString::fromUtf8(c.control));
            EXPECT_EQ(filas(), 0);
        } else {
            ASSERT_FALSE(r.falla.has_value()) << r.falla->mensajes.front().text.toStdString();
            EXPECT_EQ(r.aviso.text, "Registro ingresado  con exito");
            EXPECT_EQ(cn.scalar(QStringLiteral("SELECT CI_ALU FROM fnza_sae")).toString(),
                      QString::fromLatin1(c.guardado));
            EXPECT_EQ(f.ciAlu, QString::fromLatin1(c.guardado)) << "the box shows the stored form";
        }
    }
}

// Saving a listed RUN again (typed in another form) changes its name, year and course and adds no
// row; so does a second workstation's save of the same student.
TEST_F(ListaSaeTest, GrabarUnRunListadoLoActualizaSinSegundaFila)
{
    data::FilaSae primera{"1234567-4", "ANA LUNA", "2026", "1 BASICO"};
    ASSERT_FALSE(GrabaSae(primera, cn).falla);
    data::FilaSae segunda{"01234567-4", "ANA LUNA ROJAS", "2027", "2 BASICO"};
    const ResultadoSae r = GrabaSae(segunda, cn);
    ASSERT_FALSE(r.falla);
    EXPECT_EQ(r.aviso.text, "Registro Actualizado con exito");
    auto otro = db.openAnother();
    data::FilaSae tercera{"1.234.567-4", "ANA LUNA ROJAS", "2028", "3 BASICO"};
    EXPECT_EQ(GrabaSae(tercera, *otro).aviso.text, "Registro Actualizado con exito");
    EXPECT_EQ(filas(), 1);
    const auto fila = BuscaSae(QStringLiteral("01234567-4"), cn);
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->nombre, "ANA LUNA ROJAS");
    EXPECT_EQ(fila->agno, "2028");
    EXPECT_EQ(fila->curso, "3 BASICO");
    // Saving what is already stored is an update too, not a new row.
    EXPECT_EQ(GrabaSae(tercera, cn).aviso.text, "Registro Actualizado con exito");
}

TEST_F(ListaSaeTest, LaBusquedaMuestraCeroParaCursoYAnnoNulosYElListadoCeldasVacias)
{
    db.connection().execute(
        QStringLiteral("INSERT INTO fnza_sae (CI_ALU, NOM_ALU, AGNO, CUR_ALU) VALUES ('12345678-5', NULL, NULL, NULL), "
                       "('', 'SIN RUN', '2027', '1 BASICO')"));
    const auto fila = BuscaSae(QStringLiteral("12345678-5"), cn);
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->nombre, "");
    EXPECT_EQ(fila->curso, "0");
    EXPECT_EQ(fila->agno, "0");
    EXPECT_FALSE(BuscaSae(QStringLiteral("11111111-1"), cn));
    const auto lista = CargaListadoSae(cn);
    ASSERT_EQ(lista.size(), 1u) << "a row without RUN is not listed";
    EXPECT_EQ(lista[0].curso, "");
    EXPECT_EQ(lista[0].agno, "");
}

TEST_F(ListaSaeTest, EliminarDiceSiElRunNoEstabaListado)
{
    data::FilaSae f{"12345678-5", "EVA SOTO", "2027", "2 MEDIO"};
    ASSERT_FALSE(GrabaSae(f, cn).falla);
    EXPECT_TRUE(EliminaAlumnoSae(QStringLiteral("11111111-1"), cn).text.contains("no está en el listado"));
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(EliminaAlumnoSae(QStringLiteral("12345678-5"), cn).text, "El registro fue eliminado satisfactoriamente");
    EXPECT_EQ(filas(), 0);
}

// The candidates are last year's active enrolments (or those without a year) without a final
// situation; the lost are those of them without a course row of the working year.
TEST(AlumnosPerdidosTest, UnaConsultaDecideCadaCandidato)
{
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    struct Caso {
        const char* run;
        const char* activo;
        const char* codSit;  // "": none
        int anno;
        int cursoEn;  // the year of its course row; 0: none
        bool candidato, perdido;
    };
    const Caso casos[] = {
        {"11111111-1", "SI", "", 2025, 0, true, true},      // no course at all
        {"22222222-2", "SI", "", 2025, 2026, true, false},  // sits in a course this year
        {"33333333-3", "si", "", 2025, 2025, true, true},   // a course of last year only; "si" counts
        {"44444444-4", "NO", "", 2025, 0, false, false},    // inactive
        {"55555555-5", "SI", "P", 2025, 0, false, false},        // has a final situation
        {"66666666-6", "SI", "", 2024, 0, false, false},    // two years back
    };
    int candidatos = 0;
    QStringList perdidos;
    for (const Caso& c : casos) {
        const QString run = QString::fromLatin1(c.run);
        cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) "
                                  "VALUES (?, 'LUNA', 'ROJAS', ?)"),
                   {run, QStringLiteral("ALUMNO ") + run.left(1)});
        cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_sit) "
                                  "VALUES (?, ?, '110', 3, ?, ?)"),
                   {run, c.anno, QString::fromLatin1(c.activo), QString::fromLatin1(c.codSit)});
        if (c.cursoEn)
            cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, activo_alu) "
                                      "VALUES (?, ?, '110', 3, 'SI')"),
                       {run, c.cursoEn});
        candidatos += c.candidato;
        if (c.perdido)
            perdidos << run;
    }
    // A student without a record is listed all the same, with an empty name.
    cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu) "
                              "VALUES ('77777777-7', 2025, '996', 0, 'SI')"));
    ++candidatos;
    perdidos << QStringLiteral("77777777-7");

    auto puesto = db.openAnother();
    const BusquedaPerdidos b = BuscaAlumnosPerdidos(2026, *puesto);
    EXPECT_EQ(b.candidatos, candidatos);
    QStringList hallados;
    for (const AlumnoPerdido& p : b.perdidos)
        hallados << p.ciAlu;
    EXPECT_EQ(hallados, perdidos);
    ASSERT_EQ(b.perdidos.size(), 3u);
    EXPECT_EQ(b.perdidos[0].nombre, "LUNA ROJAS ALUMNO 1");
    EXPECT_EQ(b.perdidos[0].codEns, "110");
    EXPECT_EQ(b.perdidos[0].annoMat, "2025");
    EXPECT_EQ(b.perdidos[2].nombre, "");
    EXPECT_EQ(b.perdidos[2].codEns, "996");

    // One statement whatever the number of candidates (one look-up per candidate was the old way).
    cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu) "
                              "SELECT CONCAT('9', LPAD(seq, 7, '0'), '-1'), 2025, '110', 1, 'SI' FROM seq_1_to_300"));
    const quint64 antes = platform::statementsExecuted();
    EXPECT_EQ(BuscaAlumnosPerdidos(2026, *puesto).candidatos, candidatos + 300);
    EXPECT_EQ(platform::statementsExecuted() - antes, 1u);
    cn.execute(QStringLiteral("DELETE FROM matriculas WHERE ci_alu LIKE '9%'"));

    // Once every candidate sits in a course there is nobody lost, and the window says so.
    cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) SELECT ci_alu, 2026, 'SI' "
                              "FROM matriculas WHERE anno_mat = 2025"));
    const BusquedaPerdidos todos = BuscaAlumnosPerdidos(2026, *puesto);
    EXPECT_EQ(todos.candidatos, candidatos);
    EXPECT_TRUE(todos.perdidos.empty());
}

}  // namespace
