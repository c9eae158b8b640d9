// Workshops on the private server: the catalogue, the tick grids of free-choice workshops and
// electives, the workshop teachers and the grade sheet, each workstation on a program connection of
// its own.

#include "academic/workshops/asignacion_talleres.h"
#include "academic/workshops/catalogo_talleres.h"
#include "academic/workshops/hoja_talleres.h"
#include "academic/workshops/talleres_profesor.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/test_database.h"
#include "testkit/xlsx_lectura.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace kalmeo::academic {
namespace {

// Must equal the des_ens seeded for code 110: the catalogue finds the teaching type by this text
// and refuses one it does not know, such as "OTRA".
const QString kBasica = QStringLiteral("ENSEÑANZA BÁSICA");

// Two sessions are at work in these tests. db.connection() seeds the tables and reads the results,
// while cn plays the workstation and runs the code under test, so a save that was left uncommitted
// would not show up in the checks.
class TalleresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Connection& c = db.connection();
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, num_gra_max) VALUES ('110', 'ENSEÑANZA BÁSICA', 1, 8)");
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                  "('1-9', 'ZUÑIGA', 'ROJAS', 'ANA'), ('2-7', 'ARAYA', 'PAZ', 'LUIS'), ('3-5', 'MORA', 'DIAZ', 'EVA'), "
                  "('4-3', 'BRAVO', 'CID', 'RUT')");
        // The class-book order (1-9, 2-7, 3-5) differs on purpose from the surname order, which
        // starts with 2-7, so a list sorted by the wrong key is noticed. 4-3 is withdrawn here and
        // in alu_x_cur, and must stay out of the grids and sheets.
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, orden_libro, cod_ens, num_gra, activo_alu, fec_mat) VALUES "
                  "('1-9', 2026, 1, 1, '110', 3, 'SI', '2026-03-01'), ('2-7', 2026, 2, 2, '110', 3, 'SI', '2026-03-01'), "
                  "('3-5', 2026, 3, 3, '110', 3, 'SI', '2026-03-01'), ('4-3', 2026, 4, 4, '110', 3, 'NO', '2026-03-01')");
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
                  "('1-9', 2026, '110', 3, 'A', 'SI'), ('2-7', 2026, '110', 3, 'A', 'SI'), ('3-5', 2026, '110', 3, 'A', 'SI'), "
                  "('4-3', 2026, '110', 3, 'A', 'NO')");
        // Course A has the teacher behind the JEFE account as its head and course B has none, so
        // the same account is head teacher in one and not in the other.
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES "
                  "(2026, '110', 3, 'A', '33333333-3'), (2026, '110', 3, 'B', '')");
        // The first two share their whole name and differ in RUT alone. The third has an
        // underscore in the surname, which is a wildcard in a LIKE pattern.
        c.execute("INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES "
                  "('11111111-1', 'ANA', 'SOTO', 'LARA'), ('22222222-2', 'ANA', 'SOTO', 'LARA'), "
                  "('33333333-3', 'LUIS', 'ES_TE', 'PAZ')");
        // Type 1 is the curricular kind and type 2 the free-choice one. Two workshops are both
        // called TEATRO, so code that finds a workshop by its name would mix up 2 and 3.
        c.execute("INSERT INTO talleres (cod_tall, cod_ens, num_gra, tipo_tall, nom_tall) VALUES "
                  "(1, '110', 3, 1, 'AJEDREZ'), (2, '110', 3, 2, 'TEATRO'), (3, '110', 3, 2, 'TEATRO'), (4, '110', 3, 2, 'CORO')");
        // The curricular sheet is expected to have 4 grades a period, the first row's notas_eva.
        // The 9 of the second row would show at once if the wrong evaluation were read.
        c.execute("INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva) VALUES (1, 'PRUEBA', 100, 4), "
                  "(2, 'OTRA', 0, 9)");
        c.execute("INSERT INTO usuarios (aut_nombre_usuario, cargo_usu, rut_usu) VALUES "
                  "('OFICINA', 'ADMINISTRATIVO', '9-9'), ('PROFE', 'DOCENTE', '11111111-1'), ('JEFE', 'DOCENTE-#PJE#', '33333333-3')");
        // By name the electives sort as =SUMA, ARTES, MÚSICA, which is not their ord_asi order.
        // The leading equals sign puts the export to the test, and LENGUAJE, with asi_elec 'N',
        // must not become a column.
        c.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi, asi_elec) VALUES "
                  "('110', 3, '10', 10, 'ARTES', 1, 'S'), ('110', 3, '11', 11, '=SUMA', 2, 'S'), "
                  "('110', 3, '12', 12, 'MÚSICA', 3, 'S'), ('110', 3, '01', 1, 'LENGUAJE', 4, 'N')");
    }

    QString dato(const QString& sql) { return db.connection().scalar(sql).toString(); }
    // Makes every write of `tabla` for the student fail, as a server refusing half way would.
    void fallaPara(const QString& tabla, const QString& ciAlu)
    {
        // The SIGNAL aborts the statement that inserts the student's row, upserts included; plain
        // updates and deletes do not fire it. The trigger is named after the table, so a test can
        // set one per table, and it stays for the rest of that test.
        db.connection().execute(QStringLiteral("CREATE TRIGGER falla_%1 BEFORE INSERT ON %1 FOR EACH ROW "
                                               "IF NEW.ci_alu = '%2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF")
                                        .arg(tabla, ciAlu));
    }

    // Declared before cn, whose initializer calls db.openAnother(). Members are destroyed in
    // reverse order, so the second connection also goes before the database object.
    test::TestDatabase db;
    std::shared_ptr<platform::Connection> cn = db.openAnother();
    const data::CursoTaller a{2026, "110", 3, "A"};
};

// ---- The catalogue --------------------------------------------------------------------------------

TEST_F(TalleresTest, CatalogoRechazaLoQueFaltaNombrandoElCampo)
{
    struct Caso {
        EntradaTaller e;
        QString mensaje;
    };
    // The fields are teaching type, level, code, name and workshop type. The first cases also fix
    // the order of the checks: with the last three empty the workshop type is asked for first,
    // then the name, then the code. The last case clashes with the seeded AJEDREZ, which has code
    // 1 and type 1 in the same level.
    const Caso casos[] = {
            {{kBasica, "3", "", "", ""}, "Debe ingresar el tipo de taller"},
            {{kBasica, "3", "", "", "TALLERES CURRICULARES"}, "Debe ingresar el nombre del taller"},
            {{kBasica, "3", "", "PINTURA", "TALLERES CURRICULARES"}, "Debe ingresar el codigo del taller"},
            {{kBasica, "", "9", "PINTURA", "TALLERES CURRICULARES"}, "Debe ingresar el nivel"},
            {{"OTRA", "3", "9", "PINTURA", "TALLERES CURRICULARES"}, "Debe ingresar el tipo de enseñanza"},
            {{kBasica, "3", "9", "PINTURA", "NO EXISTE"}, "Debe ingresar el tipo de taller"},
            // Blanks are content, but a code is a number.
            {{kBasica, "3", "  ", "PINTURA", "TALLERES CURRICULARES"}, "El código del taller debe ser un número entero"},
            {{kBasica, "3", "1", "OTRO", "TALLERES CURRICULARES"},
             "Ya existe en este nivel un taller con el código 1 y el tipo \"TALLERES CURRICULARES\""},
    };
    for (const Caso& c : casos) {
        // nullopt as the second argument means a new workshop; an edit passes the key of the row
        // it started from.
        const ResultadoTaller r = GuardaTaller(c.e, std::nullopt, *cn);
        EXPECT_FALSE(r.hecho) << c.mensaje.toStdString();
        EXPECT_EQ(r.mensaje, c.mensaje);
    }
    EXPECT_EQ(dato("SELECT COUNT(*) FROM talleres"), "4");
    EXPECT_TRUE(GuardaTaller({kBasica, "3", "9", "PINTURA", "TALLERES CURRICULARES"}, std::nullopt, *cn).hecho);
    EXPECT_EQ(dato("SELECT CONCAT(cod_tall, '/', tipo_tall, '/', nom_tall) FROM talleres WHERE cod_tall = 9"), "9/1/PINTURA");
}

TEST_F(TalleresTest, CatalogoNoCambiaElCodigoDeUnTallerConNotasYSiSuNombre)
{
    const data::ClaveTaller ajedrez{1, "110", 3, 1};
    // The grade is from 2025: a row of another year is enough to pin the code and type, since a
    // changed key would leave that row pointing at no workshop. The name is not part of the key
    // and stays free to change.
    db.connection().execute("INSERT INTO notas_talleres (cod_ens, num_gra, let_cur, cod_tall, tipo_tall, agno, ci_alu, num_per, nota) "
                            "VALUES ('110', 3, 'A', 1, 1, 2025, '1-9', 1, '65')");
    const ResultadoTaller codigo = GuardaTaller({kBasica, "3", "7", "AJEDREZ", "TALLERES CURRICULARES"}, ajedrez, *cn);
    EXPECT_FALSE(codigo.hecho);
    EXPECT_EQ(codigo.mensaje, "Este taller no puede cambiar de código ni de tipo, porque tiene profesor, alumnos o notas asignados");
    const ResultadoTaller tipo = GuardaTaller({kBasica, "3", "1", "AJEDREZ", "TALLERES DE LIBRE ELECCION"}, ajedrez, *cn);
    EXPECT_FALSE(tipo.hecho);
    EXPECT_TRUE(GuardaTaller({kBasica, "3", "1", "AJEDREZ AVANZADO", "TALLERES CURRICULARES"}, ajedrez, *cn).hecho);
    // Without rows naming it, CORO takes a new code and type; the other rows stay.
    EXPECT_TRUE(GuardaTaller({kBasica, "3", "8", "CORO", "TALLERES CURRICULARES"}, data::ClaveTaller{4, "110", 3, 2}, *cn).hecho);
    EXPECT_EQ(dato("SELECT GROUP_CONCAT(CONCAT(cod_tall, '/', tipo_tall, '/', nom_tall) ORDER BY cod_tall) FROM talleres"),
              "1/1/AJEDREZ AVANZADO,2/2/TEATRO,3/2/TEATRO,8/1/CORO");
}

TEST_F(TalleresTest, CatalogoNoEliminaUnTallerConProfesorEsteAnno)
{
    // Deleting looks at the year it is given. Workshop 1 has a teacher in 2026 and is kept;
    // workshop 4 has one in 2025 only, so it goes when the year asked for is 2026.
    db.connection().execute("INSERT INTO tall_x_cur_prof (cod_tall, tipo_tall, cod_ens, num_gra, let_cur, agno, rut_prof) VALUES "
                            "(1, 1, '110', 3, 'A', 2026, '11111111-1'), (4, 2, '110', 3, 'A', 2025, '11111111-1')");
    const ResultadoTaller r = EliminaTallerCatalogo({1, "110", 3, 1}, 2026, *cn);
    EXPECT_FALSE(r.hecho);
    EXPECT_EQ(r.mensaje, "Este taller no puede ser eliminado, porque tiene profesor asignado");
    const ResultadoTaller otroAnno = EliminaTallerCatalogo({4, "110", 3, 2}, 2026, *cn);
    EXPECT_TRUE(otroAnno.hecho);
    EXPECT_EQ(otroAnno.mensaje, "El taller fue eliminado satisfactoriamente");
    EXPECT_EQ(dato("SELECT GROUP_CONCAT(cod_tall ORDER BY cod_tall) FROM talleres"), "1,2,3");
}

// ---- The tick grids -------------------------------------------------------------------------------

int columnaDe(const GrillaAsignacion& g, int codigo)
{
    // Looks up by code because two columns can carry the same title. Gives -1 when the code is
    // absent, and callers use the result as an index without a check, so they must ask for a
    // column that the grid is known to have.
    for (size_t j = 0; j < g.columnas.size(); ++j)
        if (g.columnas[j].codigo == codigo)
            return int(j);
    return -1;
}
int alumnoDe(const GrillaAsignacion& g, const QString& rut)
{
    for (size_t i = 0; i < g.alumnos.size(); ++i)
        if (g.alumnos[i].ciAlu == rut)
            return int(i);
    return -1;
}

TEST_F(TalleresTest, AsignacionDeTalleresGuardaCadaColumnaConSuCodigoYSoloLoCambiado)
{
    // Outside this save's reach: another letter, a curricular row, a student no longer active.
    db.connection().execute("INSERT INTO alumnos_talleres (ci_alu, cod_tall, cod_ens, numgra, let_cur, agno, tipo_tall) VALUES "
                            "('1-9', 2, '110', 3, 'B', 2026, 2), ('1-9', 1, '110', 3, 'A', 2026, 1), "
                            "('4-3', 4, '110', 3, 'A', 2026, 2), ('2-7', 2, '110', 3, 'A', 2026, 2), "
                            "('2-7', 3, '110', 3, 'A', 2026, 2), ('2-7', 4, '110', 3, 'A', 2026, 2)");
    // The grid takes the three active students and the three type 2 workshops. The curricular
    // AJEDREZ is no column, and 4-3 is no row although a tick of his is stored.
    GrillaAsignacion g = ConstruyeAsignacion(PoliticaAsignacion::Talleres, a, kBasica, *cn);
    ASSERT_EQ(g.alumnos.size(), 3u);
    ASSERT_EQ(g.columnas.size(), 3u);
    const int ana = alumnoDe(g, "1-9"), luis = alumnoDe(g, "2-7"), teatro3 = columnaDe(g, 3), teatro2 = columnaDe(g, 2),
              coro = columnaDe(g, 4);
    // More than two stored show ticked; none can be added, any can be taken off.
    EXPECT_EQ(g.marcas[luis], (std::vector<bool>{true, true, true}));
    // AlternaMarca returns nullopt when the tick was flipped and the refusal text when it was not.
    // The limit of two is checked on adding: 2-7 goes from three ticks to two here without
    // complaint.
    ASSERT_FALSE(AlternaMarca(g, luis, coro).has_value());
    // Ana: the second TEATRO, then CORO; a third is refused.
    ASSERT_FALSE(AlternaMarca(g, ana, teatro3).has_value());
    ASSERT_FALSE(AlternaMarca(g, ana, coro).has_value());
    EXPECT_EQ(AlternaMarca(g, ana, teatro2), "Usted ya a seleccionado 2 talleres para este alumno");

    const ResultadoAsignacionCurso r = GuardaAsignacion(g, *cn);
    EXPECT_TRUE(r.hecho);
    EXPECT_TRUE(r.mensaje.isEmpty());
    // Of the rows seeded above just 2-7's CORO is gone, and 1-9 gains 3 and 4. The curricular row,
    // the one under letter B and the withdrawn student's tick survive, because the save must not
    // delete what its grid did not show.
    EXPECT_EQ(dato("SELECT GROUP_CONCAT(CONCAT(ci_alu, '/', cod_tall, '/', let_cur, '/', tipo_tall) ORDER BY ci_alu, let_cur, "
                   "tipo_tall, cod_tall) FROM alumnos_talleres"),
              "1-9/1/A/1,1-9/3/A/2,1-9/4/A/2,1-9/2/B/2,2-7/2/A/2,2-7/3/A/2,4-3/4/A/2");
}

TEST_F(TalleresTest, AsignacionRechazaUnaMarcaCambiadaEnOtroPuestoYUnaFallaNoDejaNada)
{
    // Both grids are read before either is saved, so each holds the same picture of the stored
    // ticks. The row and column indexes taken from the first are valid in the second for the same
    // reason.
    GrillaAsignacion uno = ConstruyeAsignacion(PoliticaAsignacion::Talleres, a, kBasica, *cn);
    const std::shared_ptr<platform::Connection> otroPuesto = db.openAnother();
    GrillaAsignacion dos = ConstruyeAsignacion(PoliticaAsignacion::Talleres, a, kBasica, *otroPuesto);
    const int eva = alumnoDe(uno, "3-5"), coro = columnaDe(uno, 4);
    AlternaMarca(dos, eva, coro);
    ASSERT_TRUE(GuardaAsignacion(dos, *otroPuesto).hecho);
    AlternaMarca(uno, eva, coro);
    // This tick clashes with nobody, yet it must be lost as well: one stale mark refuses the whole
    // save, which is why 3-5 alone is stored afterwards.
    AlternaMarca(uno, alumnoDe(uno, "1-9"), coro);
    const ResultadoAsignacionCurso r = GuardaAsignacion(uno, *cn);
    EXPECT_FALSE(r.hecho);
    EXPECT_TRUE(r.mensaje.startsWith("Las asignaciones de 3-5 - MORA DIAZ EVA fueron cambiadas en otro puesto")) << r.mensaje.toStdString();
    EXPECT_EQ(dato("SELECT GROUP_CONCAT(ci_alu) FROM alumnos_talleres"), "3-5");

    // A write refused half way leaves none of the save.
    fallaPara("alumnos_talleres", "2-7");
    GrillaAsignacion tres = ConstruyeAsignacion(PoliticaAsignacion::Talleres, a, kBasica, *cn);
    // The grid was read after the other workstation's save, so 3-5's tick is already set and this
    // call takes it off. The save would then delete 3-5, add 1-9 and fail on 2-7. Finding exactly
    // 3-5 afterwards proves that both the delete and the insert were undone.
    AlternaMarca(tres, alumnoDe(tres, "3-5"), coro);
    AlternaMarca(tres, alumnoDe(tres, "1-9"), coro);
    AlternaMarca(tres, alumnoDe(tres, "2-7"), coro);
    EXPECT_THROW(GuardaAsignacion(tres, *cn), platform::DbError);
    EXPECT_EQ(dato("SELECT GROUP_CONCAT(ci_alu) FROM alumnos_talleres"), "3-5");
}

TEST_F(TalleresTest, ElectivasBorranLosNoListadosYSeExportan)
{
    // Electives treat unlisted students differently from workshops: the withdrawn 4-3 has a row
    // under letter A, and saving the grid removes it. The row under letter B belongs to another
    // course and has to stay.
    db.connection().execute("INSERT INTO asignaturas_electivas (ci_alu, cod_ens, num_gra, let_cur, cod_sec, cod_asi, agno) VALUES "
                            "('4-3', '110', 3, 'A', '10', 10, 2026), ('1-9', '110', 3, 'B', '10', 10, 2026)");
    GrillaAsignacion g = ConstruyeAsignacion(PoliticaAsignacion::Electivas, a, kBasica, *cn);
    // By surname; subjects by name, the elective ones only.
    ASSERT_EQ(g.alumnos.size(), 3u);
    EXPECT_EQ(g.alumnos[0].texto, "2-7 - ARAYA PAZ LUIS");
    QStringList titulos;
    for (const ColumnaAsignacion& c : g.columnas)
        titulos << c.titulo;
    EXPECT_EQ(titulos, (QStringList{"=SUMA", "ARTES", "MÚSICA"}));
    // The arguments are row, then column, in the sorted order just checked. Row 0 is 2-7 with
    // =SUMA (cod_sec 11) and ARTES (10); row 2 is 1-9 with MÚSICA (12). Row 1 stays without ticks,
    // so its exported total is 0.
    AlternaMarca(g, 0, 0);
    AlternaMarca(g, 0, 1);
    AlternaMarca(g, 2, 2);
    const ResultadoAsignacionCurso r = GuardaAsignacion(g, *cn);
    EXPECT_TRUE(r.hecho);
    EXPECT_EQ(r.mensaje, "Registros ingresados con Exito");
    EXPECT_EQ(dato("SELECT GROUP_CONCAT(CONCAT(ci_alu, '/', cod_sec, '/', let_cur) ORDER BY let_cur, ci_alu, cod_sec) "
                   "FROM asignaturas_electivas"),
              "1-9/12/A,2-7/10/A,2-7/11/A,1-9/10/B");

    QTemporaryDir dir;
    const QString ruta = dir.filePath("electivas.xlsx");
    ExportaAsignacion(g, ruta);
    const auto hoja = test::LeeHojaXlsx(ruta);
    // A missing cell reads as empty text, so these checks do not tell an absent cell from a blank
    // one. The calls to at() below throw instead if the cell is not there.
    const auto celda = [&](int f, int c) { return hoja.count({f, c}) ? hoja.at({f, c}).valor : QString(); };
    EXPECT_EQ(celda(1, 1), "");
    EXPECT_EQ(celda(1, 2), "ALUMNOS");
    EXPECT_TRUE(hoja.at({1, 2}).negrita);
    EXPECT_EQ(celda(1, 3), "=SUMA");
    // A title that starts with an equals sign has to be written as text, or a spreadsheet would
    // try to calculate it.
    EXPECT_FALSE(hoja.at({1, 3}).formula);
    EXPECT_EQ(celda(1, 6), "TOTAL ASIGNACIONES");
    EXPECT_EQ(celda(2, 1), "2-7");
    EXPECT_EQ(celda(2, 3), "OK");
    EXPECT_EQ(celda(2, 4), "OK");
    EXPECT_EQ(celda(2, 6), "2");
    // The total must be a number and not its text, so that it can be summed in the spreadsheet.
    EXPECT_EQ(hoja.at({2, 6}).tipo, "n");
    EXPECT_EQ(celda(3, 6), "0");
    EXPECT_EQ(celda(4, 5), "OK");
}

// ---- Workshop teachers ----------------------------------------------------------------------------

TEST_F(TalleresTest, ProfesoresDeTalleresPorCurso)
{
    // Namesakes each keep their RUT; a typed "_" matches only itself.
    const std::vector<ProfesorTaller> soto = BuscaProfesoresTaller("soto l", *cn);
    ASSERT_EQ(soto.size(), 2u);
    EXPECT_NE(soto[0].rutProf, soto[1].rutProf);
    EXPECT_EQ(BuscaProfesoresTaller("ES_", *cn).size(), 1u);
    // Read as a wildcard, the percent sign would find the surname ES_TE; taken literally it finds
    // nobody.
    EXPECT_EQ(BuscaProfesoresTaller("ES%", *cn).size(), 0u);
    EXPECT_EQ(BuscaProfesoresTaller("", *cn).size(), 3u);

    const TallerItem coro{4, 2, "CORO"};
    const ProfesorTaller ana1{"11111111-1", "SOTO LARA ANA"}, ana2{"22222222-2", "SOTO LARA ANA"};
    EXPECT_EQ(AsignaTallerProfesor(ana1, {2026, "110", 3, ""}, coro, *cn).mensaje, "Debe seleccionar una letra");
    EXPECT_EQ(AsignaTallerProfesor({"", ""}, a, coro, *cn).mensaje, "Debe seleccionar un profesor");
    ASSERT_TRUE(AsignaTallerProfesor(ana1, a, coro, *cn).hecho);
    // The holder and the applicant have the same name here, so the refusal must come from
    // comparing RUTs. Compared by name, the second teacher would pass for the one who already has
    // the workshop.
    EXPECT_EQ(AsignaTallerProfesor(ana2, a, coro, *cn).mensaje, "Este taller ya a sido asignado a SOTO LARA ANA");
    // Removing is this teacher's row only.
    EXPECT_FALSE(QuitaTallerAsignado(ana2.rutProf, a, coro, *cn).hecho);
    EXPECT_EQ(TalleresAsignados(ana1.rutProf, a, *cn).size(), 1u);
    // The available list keeps an assigned workshop.
    EXPECT_EQ(TalleresDisponibles(a, *cn).size(), 4u);

    // A holder no longer among the teachers is replaced.
    db.connection().execute("UPDATE tall_x_cur_prof SET rut_prof = '99999999-9'");
    // The RUT just set belongs to no row of profesores, so there is no teacher to name in a
    // refusal and the assignment goes through. It replaces the old row instead of adding a second
    // holder, as the next check shows.
    ASSERT_TRUE(AsignaTallerProfesor(ana2, a, coro, *cn).hecho);
    EXPECT_EQ(dato("SELECT GROUP_CONCAT(rut_prof) FROM tall_x_cur_prof"), "22222222-2");
}

TEST_F(TalleresTest, DosPuestosAsignanElMismoTallerAlMismoTiempo)
{
    const TallerItem coro{4, 2, "CORO"};
    const ProfesorTaller profes[] = {{"11111111-1", "SOTO LARA ANA"}, {"33333333-3", "ES_TE PAZ LUIS"}};
    ResultadoTallerProfesor r[2];
    // Each thread opens its connection first and then waits here for the other, so the two
    // assignments start together and connection time does not put them in sequence.
    std::latch partida(2);
    std::vector<std::thread> puestos;
    for (int i = 0; i < 2; ++i)
        puestos.emplace_back([&, i] {
            const std::shared_ptr<platform::Connection> c = db.openAnother();
            partida.arrive_and_wait();
            // Each thread writes its own slot of r, and the slots are read after both joins, so
            // the array needs no lock.
            r[i] = AsignaTallerProfesor(profes[i], a, coro, *c);
        });
    for (std::thread& t : puestos)
        t.join();
    // Exactly one may win. Which one depends on timing, so the loser is worked out from the
    // results, and his message has to name the other entry of profes.
    EXPECT_NE(r[0].hecho, r[1].hecho);
    const int perdedor = r[0].hecho ? 1 : 0;
    EXPECT_EQ(r[perdedor].mensaje, "Este taller ya a sido asignado a " + profes[1 - perdedor].nombre);
    EXPECT_EQ(dato("SELECT COUNT(*) FROM tall_x_cur_prof"), "1");
}

// ---- The grade sheet ------------------------------------------------------------------------------

UsuarioTaller oficina()
{
    // Built by hand instead of read from usuarios. The #ADM# profile grades any workshop of the
    // course, so the sheet tests that use it need no teacher assignment.
    return {"#ADM#", true, "9-9", "ADMINISTRATIVO", false};
}

TEST_F(TalleresTest, LosTalleresQueCadaUnoPuedeCalificar)
{
    db.connection().execute("INSERT INTO tall_x_cur_prof (cod_tall, tipo_tall, cod_ens, num_gra, let_cur, agno, rut_prof) VALUES "
                            "(2, 2, '110', 3, 'A', 2026, '11111111-1'), (4, 2, '110', 3, 'A', 2026, '22222222-2')");
    const auto nombres = [&](const UsuarioTaller& u) {
        QStringList r;
        // The code goes with the name, since the two TEATRO entries could not be told apart
        // otherwise.
        for (const TallerItem& t : TalleresQuePuedeCalificar(u, a, "TALLERES DE LIBRE ELECCION", *cn))
            r << QStringLiteral("%1 %2").arg(t.codTall).arg(t.nomTall);
        return r;
    };
    // Three reaches over the same course. The office sees the three free-choice workshops, the
    // course's head teacher those that have a teacher, though neither is his, and a teacher just
    // his own. 3 TEATRO has no teacher, so it shows for the office alone.
    EXPECT_EQ(nombres(oficina()), (QStringList{"4 CORO", "2 TEATRO", "3 TEATRO"}));
    EXPECT_EQ(nombres(LeeUsuarioTaller("JEFE", "#PJE#", a, *cn)), (QStringList{"4 CORO", "2 TEATRO"}));
    EXPECT_EQ(nombres(LeeUsuarioTaller("PROFE", "#PRO#", a, *cn)), (QStringList{"2 TEATRO"}));
    EXPECT_EQ(nombres(LeeUsuarioTaller("NADIE", "#PRO#", a, *cn)), QStringList{});
    // The head teacher of another course grades only his own there.
    EXPECT_EQ(nombres(LeeUsuarioTaller("JEFE", "#PJE#", {2026, "110", 3, "B"}, *cn)), QStringList{});
}

TEST_F(TalleresTest, HojaConstruidaTecleadaGuardadaDosVecesYReabierta)
{
    // The text '6568' is 6.5 and 6.8 in the first two slots. The row for 9-9 belongs to nobody in
    // the course: the sheet must not list it and the save must not remove it.
    db.connection().execute("INSERT INTO notas_talleres (cod_ens, num_gra, let_cur, cod_tall, tipo_tall, agno, ci_alu, num_per, nota) "
                            "VALUES ('110', 3, 'A', 1, 1, 2026, '1-9', 1, '6568'), ('110', 3, 'A', 1, 1, 2026, '2-7', 2, '60'), "
                            "('110', 3, 'A', 1, 1, 2026, '9-9', 1, '70')");
    // The stored averages disagree with the grades: p1 is 0 although period 1 has grades, and p2
    // is 60 although period 2 has none. Building works out the first from the grades and keeps the
    // second as stored, which leads to (66 + 60) / 2 = 63.
    db.connection().execute("INSERT INTO promedios_talleres (cod_ens, num_gra, let_cur, cod_tall, tipo_tall, agno, ci_alu, p1, p2, nf) "
                            "VALUES ('110', 3, 'A', 1, 1, 2026, '1-9', 0, 60, 0)");
    const TallerItem ajedrez{1, 1, "AJEDREZ"};
    FallaHojaTaller falla;
    std::optional<HojaTaller> h = ConstruyeHojaTaller(oficina(), a, kTipoCurricular, ajedrez, *cn, falla);
    ASSERT_TRUE(h.has_value());
    ASSERT_EQ(h->n, 4);
    ASSERT_EQ(h->filas.size(), 3u);  // class-book order, the withdrawn student left out
    EXPECT_EQ(h->filas[0].texto, "1-9 - ZUÑIGA ROJAS ANA");
    EXPECT_EQ(h->filas[0].notas[0], (QStringList{"6.5", "6.8", "", ""}));
    // Built: 6.5 and 6.8 average 6.6 (cut); with a stored 6.0 the general one rounds half up, 6.3.
    EXPECT_EQ(h->filas[0].promedio[0], "6.6");
    EXPECT_EQ(h->filas[0].general, "6.3");

    h->filas[1].notas[0][0] = "6.5";
    h->filas[2].notas[0][0] = "5.0";
    // The indexes are period and slot, both from 0: this is the fourth grade of the second period.
    h->filas[2].notas[1][3] = "7.0";
    RecalculaHojaTaller(*h);
    // After an edit a period without grades has no average, and the general one is cut: 6.5 and 6.0
    // give 6.2.
    EXPECT_EQ(h->filas[0].general, "6.6");
    EXPECT_EQ(h->filas[1].general, "6.2");
    EXPECT_EQ(h->filas[2].general, "6.0");
    ASSERT_FALSE(GuardaHojaTaller(oficina(), kTipoCurricular, *h, *cn).has_value());
    // The second save of the unchanged sheet must not take the rows written by the first for
    // another workstation's changes, nor add them again.
    ASSERT_FALSE(GuardaHojaTaller(oficina(), kTipoCurricular, *h, *cn).has_value());
    // Three students by two periods make six rows, blank periods included, and the untouched row
    // of 9-9 is the seventh.
    EXPECT_EQ(dato("SELECT COUNT(*) FROM notas_talleres"), "7");
    EXPECT_EQ(dato("SELECT COUNT(*) FROM promedios_talleres"), "3");
    EXPECT_EQ(dato("SELECT CONCAT(p1, '/', p2, '/', nf) FROM promedios_talleres WHERE ci_alu = '3-5'"), "50/70/60");
    // Three blank slots of two characters come before the 70, so the grade returns to the fourth
    // cell when the sheet is reopened below.
    EXPECT_EQ(dato("SELECT nota FROM notas_talleres WHERE ci_alu = '3-5' AND num_per = 2"), "      70");
    // Averages come from the merged grades, the stored period-2 grade of Luis among them.
    EXPECT_EQ(dato("SELECT CONCAT(p1, '/', p2, '/', nf) FROM promedios_talleres WHERE ci_alu = '2-7'"), "65/60/62");
    // The stored 60 of period 2 had no grades behind it, and the save replaces it with 0, so the
    // final average is that of period 1.
    EXPECT_EQ(dato("SELECT CONCAT(p1, '/', p2, '/', nf) FROM promedios_talleres WHERE ci_alu = '1-9'"), "66/0/66");

    std::optional<HojaTaller> otra = ConstruyeHojaTaller(oficina(), a, kTipoCurricular, ajedrez, *cn, falla);
    ASSERT_TRUE(otra.has_value());
    EXPECT_EQ(otra->filas[2].notas[1], (QStringList{"", "", "", "7.0"}));
    EXPECT_EQ(otra->filas[2].general, "6.0");
}

TEST_F(TalleresTest, DosPuestosGuardanCeldasDistintasYLuegoLaMisma)
{
    const TallerItem ajedrez{1, 1, "AJEDREZ"};
    const std::shared_ptr<platform::Connection> otroPuesto = db.openAnother();
    FallaHojaTaller falla;
    std::optional<HojaTaller> uno = ConstruyeHojaTaller(oficina(), a, kTipoCurricular, ajedrez, *cn, falla);
    std::optional<HojaTaller> dos = ConstruyeHojaTaller(oficina(), a, kTipoCurricular, ajedrez, *otroPuesto, falla);
    ASSERT_TRUE(uno && dos);
    // Both cells live in the same stored text, slots 0 and 1 of one row. Writing the whole text
    // from either sheet would erase the other's grade, so the save has to merge slot by slot.
    uno->filas[0].notas[0][0] = "6.0";
    dos->filas[0].notas[0][1] = "7.0";
    ASSERT_FALSE(GuardaHojaTaller(oficina(), kTipoCurricular, *uno, *cn).has_value());
    ASSERT_FALSE(GuardaHojaTaller(oficina(), kTipoCurricular, *dos, *otroPuesto).has_value());
    // The bar marks where the text ends, so the four trailing blanks are part of the comparison.
    EXPECT_EQ(dato("SELECT CONCAT(nota, '|') FROM notas_talleres WHERE ci_alu = '1-9' AND num_per = 1"), "6070    |");
    EXPECT_EQ(dato("SELECT CONCAT(p1, '/', nf) FROM promedios_talleres WHERE ci_alu = '1-9'"), "65/65");
    // Saving also brings the other workstation's grade into the sheet, so a save can change the
    // object it is given.
    EXPECT_EQ(dos->filas[0].notas[0], (QStringList{"6.0", "7.0", "", ""}));

    // The same cell: the later one is refused, naming student and period, and writes nothing.
    uno->filas[0].notas[0][0] = "4.0";
    // Opened while the stored grade is still 6.0. The first sheet then saves 4.0, and the 5.0
    // typed here rests on a value that is no longer there.
    std::optional<HojaTaller> tres = ConstruyeHojaTaller(oficina(), a, kTipoCurricular, ajedrez, *otroPuesto, falla);
    tres->filas[0].notas[0][0] = "5.0";
    tres->filas[1].notas[0][0] = "5.0";
    ASSERT_FALSE(GuardaHojaTaller(oficina(), kTipoCurricular, *uno, *cn).has_value());
    const std::optional<FallaHojaTaller> r = GuardaHojaTaller(oficina(), kTipoCurricular, *tres, *otroPuesto);
    ASSERT_TRUE(r.has_value());
    // faltanCampos tells the two kinds of refusal apart: false for a clash between workstations,
    // true when the user may not grade the workshop.
    EXPECT_FALSE(r->faltanCampos);
    EXPECT_TRUE(r->mensaje.startsWith("La nota 1 del período 1 de 1-9 - ZUÑIGA ROJAS ANA fue cambiada en otro puesto"))
            << r->mensaje.toStdString();
    EXPECT_EQ(dato("SELECT COUNT(*) FROM notas_talleres WHERE ci_alu = '2-7' AND nota LIKE '50%'"), "0");
}

TEST_F(TalleresTest, HojaDeOtroCursoOFallidaNoGuardaNada)
{
    const TallerItem teatro{2, 2, "TEATRO"};
    db.connection().execute("INSERT INTO alumnos_talleres (ci_alu, cod_tall, cod_ens, numgra, let_cur, agno, tipo_tall) VALUES "
                            "('1-9', 2, '110', 3, 'A', 2026, 2), ('3-5', 2, '110', 3, 'A', 2026, 2)");
    db.connection().execute("INSERT INTO tall_x_cur_prof (cod_tall, tipo_tall, cod_ens, num_gra, let_cur, agno, rut_prof) VALUES "
                            "(2, 2, '110', 3, 'A', 2026, '11111111-1')");
    const UsuarioTaller profe = LeeUsuarioTaller("PROFE", "#PRO#", a, *cn);
    FallaHojaTaller falla;
    std::optional<HojaTaller> h = ConstruyeHojaTaller(profe, a, "TALLERES DE LIBRE ELECCION", teatro, *cn, falla);
    ASSERT_TRUE(h.has_value());
    ASSERT_EQ(h->filas.size(), 2u);  // the students assigned to it

    // A workshop the user does not teach in that course, as a stale name would open it.
    const data::CursoTaller b{2026, "110", 3, "B"};
    EXPECT_FALSE(ConstruyeHojaTaller(profe, b, "TALLERES DE LIBRE ELECCION", teatro, *cn, falla).has_value());
    EXPECT_TRUE(falla.faltanCampos);
    EXPECT_EQ(falla.mensaje, "Faltan campos por seleccionar.");
    // Nor does "Guardar" write for one taken away meanwhile.
    db.connection().execute("UPDATE tall_x_cur_prof SET rut_prof = '22222222-2'");
    h->filas[0].notas[0][0] = "6.0";
    // The user was read and the sheet opened while the assignment still held. The refusal shows
    // that the save asks the database again and does not rely on the rights found on opening.
    const std::optional<FallaHojaTaller> quitado = GuardaHojaTaller(profe, "TALLERES DE LIBRE ELECCION", *h, *cn);
    ASSERT_TRUE(quitado.has_value());
    EXPECT_TRUE(quitado->faltanCampos);
    // Gives the workshop back, so that the next save passes the rights check and can fail on the
    // trigger alone.
    db.connection().execute("UPDATE tall_x_cur_prof SET rut_prof = '11111111-1'");

    // A row refused half way leaves nothing of the save.
    fallaPara("promedios_talleres", "3-5");
    // The one grade typed is 1-9's, yet the save reaches the trigger set for 3-5: averages are
    // written for the sheet's other students too. The zero below covers both tables, so grades
    // sent before the failure must be undone as well.
    EXPECT_THROW(GuardaHojaTaller(profe, "TALLERES DE LIBRE ELECCION", *h, *cn), platform::DbError);
    EXPECT_EQ(dato("SELECT (SELECT COUNT(*) FROM notas_talleres) + (SELECT COUNT(*) FROM promedios_talleres)"), "0");
}

// A course of `alumnos` enrolled students of letter `letra`, and its curricular sheet opened with
// every cell of both periods typed, so a save writes every row.
std::optional<HojaTaller> hojaTecleada(test::TestDatabase& db, platform::Connection& cn, const QString& letra, int alumnos)
{
    // An SQL expression, not a value. With letter C it gives C1-K, C2-K and so on, so two courses
    // made in one test share no student. The seq_1_to_N tables are MariaDB's sequence engine and
    // supply one row a number.
    const QString rut = QStringLiteral("CONCAT('%1', seq, '-K')").arg(letra);
    // The inserts go through db.connection() and the sheet is opened on cn, so a statement counter
    // on cn sees the opening and none of this preparation.
    db.connection().execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) SELECT %1, "
                                           "CONCAT('APELLIDO', seq), 'MATERNO', 'NOMBRE' FROM seq_1_to_%2")
                                    .arg(rut)
                                    .arg(alumnos));
    db.connection().execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, orden_libro, cod_ens, num_gra, "
                                           "activo_alu, fec_mat) SELECT %1, 2026, 100 + seq, 100 + seq, '110', 3, 'SI', '2026-03-01' "
                                           "FROM seq_1_to_%2")
                                    .arg(rut)
                                    .arg(alumnos));
    db.connection().execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                                           "SELECT %1, 2026, '110', 3, '%2', 'SI' FROM seq_1_to_%3")
                                    .arg(rut, letra)
                                    .arg(alumnos));
    FallaHojaTaller falla;
    // Gives nullopt if the sheet does not open, so callers must check before using it.
    std::optional<HojaTaller> h =
            ConstruyeHojaTaller(oficina(), {2026, "110", 3, letra}, kTipoCurricular, {1, 1, "AJEDREZ"}, cn, falla);
    if (h)
        for (FilaHojaTaller& f : h->filas)
            for (int per = 0; per < 2; ++per)
                for (int k = 0; k < h->n; ++k)
                    f.notas[per][k] = QStringLiteral("%1.0").arg(2 + (k + per) % 6);
    return h;
}

// A save sends the same statements however many students the sheet has: the changed rows go out
// together, not one upsert a student and period.
TEST_F(TalleresTest, GuardarLaHojaNoEnviaUnaSentenciaPorAlumno)
{
    struct Caso {
        QString letra;
        int alumnos;
    };
    std::vector<int> sentencias;
    QStringList textos;
    cn->maxPacketBytes();  // asked once a session, by whichever save comes first
    for (const Caso& c : {Caso{"C", 5}, Caso{"D", 45}}) {
        std::optional<HojaTaller> h = hojaTecleada(db, *cn, c.letra, c.alumnos);
        ASSERT_TRUE(h.has_value());
        ASSERT_EQ(int(h->filas.size()), c.alumnos);
        // Made after the sheet is open, so that the save alone is counted, and anew for each
        // course.
        test::CuentaSentencias cuenta(cn.get());
        ASSERT_FALSE(GuardaHojaTaller(oficina(), kTipoCurricular, *h, *cn).has_value());
        sentencias.push_back(cuenta.cuantas());
        textos = cuenta.textos();
        EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM promedios_talleres WHERE let_cur = '%1'").arg(c.letra)),
                  QString::number(c.alumnos));
    }
    // Equal counts for 5 and 45 students rule out a statement per student. The texts of the larger
    // save are printed if they differ.
    EXPECT_EQ(sentencias[1], sentencias[0]) << textos.join(u'\n').toStdString();
}

// A sheet opens in four statements (the right to grade the workshop with its grades per period, the
// students, their grades, their averages) and saves in seven (that right again under the catalogue
// row's lock, the RUNs, the students' places in the course, the grade and average rows held, one
// upsert a table), whatever its students.
TEST_F(TalleresTest, LaHojaSeAbreYGuardaEnLasMismasSentenciasParaCualquierCurso)
{
    cn->maxPacketBytes();  // asked once a session, by whichever save comes first
    for (const auto& [letra, alumnos] : {std::pair<QString, int>{"C", 5}, {"D", 45}}) {
        std::optional<HojaTaller> h;
        // The sheet is assigned to a variable outside the lambda, because the save below needs it
        // after the count is taken.
        const int abrir = test::sentenciasDe([&] { h = hojaTecleada(db, *cn, letra, alumnos); }, cn.get());
        ASSERT_TRUE(h.has_value());
        ASSERT_EQ(int(h->filas.size()), alumnos);
        test::CuentaSentencias guardar(cn.get());
        ASSERT_FALSE(GuardaHojaTaller(oficina(), kTipoCurricular, *h, *cn).has_value());
        EXPECT_EQ(abrir, 4) << alumnos << " students";
        EXPECT_EQ(guardar.cuantas(), 7) << alumnos << " students:\n" << guardar.textos().join(u'\n').toStdString();
    }
}

// Whichever statement of a save fails, nothing of it is stored and the caller hears of it.
TEST_F(TalleresTest, UnaSentenciaFallidaDeGuardarNoDejaNadaEscrito)
{
    std::optional<HojaTaller> h = hojaTecleada(db, *cn, "C", 5);
    ASSERT_TRUE(h.has_value());
    // A save may change the sheet it is given, so the typed state is copied here and put back
    // between attempts; otherwise a later one could start from a half-saved sheet.
    const HojaTaller tecleada = *h;
    bool avisada = false;
    const int enviadas = test::enCadaSentencia(
            *cn,
            [&] {
                // Set before the call so that an exception counts as a warning: if the save
                // throws, the assignment below does not happen and the flag stays true. If it
                // returns, the flag tells whether it reported a failure, so a silent success on a
                // broken statement leaves it false.
                avisada = true;
                avisada = GuardaHojaTaller(oficina(), kTipoCurricular, *h, *cn).has_value();
            },
            [&](int cual) {
                EXPECT_TRUE(avisada) << "statement " << cual;
                EXPECT_EQ(dato("SELECT (SELECT COUNT(*) FROM notas_talleres) + (SELECT COUNT(*) FROM promedios_talleres)"), "0")
                        << "statement " << cual;
            },
            [&] { *h = tecleada; });
    // Without this the test would pass even if no statement had been tried.
    EXPECT_GT(enviadas, 0);
    // Five students by two periods: an undisturbed save still stores everything after the failed
    // ones.
    EXPECT_EQ(dato("SELECT COUNT(*) FROM notas_talleres"), "10");
}

}  // namespace
}  // namespace kalmeo::academic

namespace kalmeo::academic {
namespace {

// The demo campus: each account grades what its role gives it, and the electives show their ticks.
TEST(TalleresDemo, CadaCuentaCalificaLoQueSuRolLeDa)
{
    test::TestDatabase db;
    db.loadDemoData();
    const std::shared_ptr<platform::Connection> cn = db.openAnother();
    const data::CursoTaller c{2026, "110", 2, "A"};
    const QString libre = QStringLiteral("TALLERES DE LIBRE ELECCION");
    const auto codigos = [&](const UsuarioTaller& u) {
        QStringList r;
        // Codes alone are enough here, and the list keeps the order in which the workshops are
        // offered.
        for (const TallerItem& t : TalleresQuePuedeCalificar(u, c, libre, *cn))
            r << QString::number(t.codTall);
        return r;
    };
    // By name: the report cards' demo adds FÚTBOL (2), which has no teacher, to this course's workshops.
    EXPECT_EQ(codigos(LeeUsuarioTaller("SECACAD", "#ADM#", c, *cn)), (QStringList{"22", "23", "2", "24"}));
    // The head teacher's list lacks 2, the workshop without a teacher, as in the smaller fixture
    // above.
    EXPECT_EQ(codigos(LeeUsuarioTaller("FSILVA", "#PJE#", c, *cn)), (QStringList{"22", "23", "24"}));
    const UsuarioTaller rodrigo = LeeUsuarioTaller("RAFUENTES", "#PRO#", c, *cn);
    EXPECT_EQ(codigos(rodrigo), (QStringList{"22", "24"}));

    FallaHojaTaller falla;
    std::optional<HojaTaller> danza = ConstruyeHojaTaller(rodrigo, c, libre, {22, 2, "DANZA"}, *cn, falla);
    ASSERT_TRUE(danza.has_value());
    ASSERT_EQ(danza->n, 6);
    ASSERT_EQ(danza->filas.size(), 2u);
    // value(0) gives empty text for an empty list, so a sheet without grades fails this check
    // instead of reading out of range.
    EXPECT_EQ(danza->filas[0].notas[0].value(0), "7.0");
    EXPECT_EQ(danza->filas[0].general, "6.8");  // 7.0 and 6.5, half rounded up
    // Saved under the teacher's own account, so the rights check passes through his assignment and
    // not through an office profile.
    danza->filas[1].notas[0][0] = "6.0";
    ASSERT_FALSE(GuardaHojaTaller(rodrigo, libre, *danza, *cn).has_value());

    const GrillaAsignacion electivas =
            ConstruyeAsignacion(PoliticaAsignacion::Electivas, c, QStringLiteral("ENSEÑANZA BÁSICA"), *cn);
    ASSERT_EQ(electivas.columnas.size(), 3u);
    int marcas = 0;
    for (const std::vector<bool>& fila : electivas.marcas)
        marcas += int(std::count(fila.begin(), fila.end(), true));
    EXPECT_EQ(marcas, 3);
}

}  // namespace
}  // namespace kalmeo::academic
