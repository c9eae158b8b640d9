// The register of applicants on the private server: each situation, levels 1 and 3, every shift
// and the enrolled choose the applicants the register's selection formula chose, through its
// templates with bound conditions.

#include "platform/ui/report/report_control.h"
#include "students/admissions/registro.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Seeds a register with nine applicants and checks which of them reach the printed report. Each
// applicant differs from the accepted, first-level, morning case in a point such as level, shift,
// date or situation, so a wrong condition adds or drops a recognisable RUN. The helper sends a
// request through ArmaRegistro, hands the resulting template and filters to a ReportControl,
// builds the document and collects the RUNs from its page texts. The second test stops at
// ArmaRegistro and looks at titles, ranges and refusals without printing.
class RegistroDb : public ::testing::Test {
protected:
    RegistroDb()
    {
        // The rows carry the edge cases: RL2 is in level 2, RT1 in the afternoon, RX1 is examined
        // on the 16th, and RA1 has a lowercase "a" for 2024. RA1 also has an application and an
        // enrolment for 2023, which must not leak into the 2024 results.
        for (const char* sql : {
                 "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES"
                 " ('110', 'Básica', '4', 3, 'EB')",
                 "INSERT INTO jornadas (cod_jor, des_jor) VALUES ('M', 'MAÑANA'), ('T', 'TARDE')",
                 "INSERT INTO postulantes (ci_alu, ape_pat_alu, cod_ens, num_gra) VALUES"
                 " ('RA1', 'A', '110', 1), ('RR1', 'B', '110', 1), ('RP3', 'C', '110', 3), ('RF3', 'D', '110', 3),"
                 " ('RN1', 'E', '110', 1), ('RL2', 'F', '110', 2), ('RT1', 'G', '110', 1), ('RX1', 'H', '110', 1),"
                 " ('RM1', 'I', '110', 1)",
                 "INSERT INTO postulaciones (ci_alu, cod_jor, vii_hor_eval, anno_pos_alu, viii_sit_fin_alu) VALUES"
                 " ('RA1', 'M', '2024-03-04 09:00:00', 2024, 'a'), ('RR1', 'M', '2024-03-04 10:00:00', 2024, 'R'),"
                 " ('RP3', 'M', '2024-03-15 09:00:00', 2024, 'P'), ('RF3', 'M', '2024-03-15 09:00:00', 2024, 'F'),"
                 " ('RN1', 'M', '2024-03-15 23:59:00', 2024, NULL), ('RL2', 'M', '2024-03-15 09:00:00', 2024, 'A'),"
                 " ('RT1', 'T', '2024-03-04 09:00:00', 2024, 'A'), ('RX1', 'M', '2024-03-16 09:00:00', 2024, 'A'),"
                 " ('RM1', 'M', '2024-03-04 09:00:00', 2024, 'A'), ('RA1', 'M', '2023-03-04 09:00:00', 2023, 'A')",
                 "INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, num_mat) VALUES"
                 " ('RM1', 2024, '110', 1, 7), ('RA1', 2023, '110', 1, 8)",
             })
            db.connection().execute(QString::fromUtf8(sql));
    }

    // The RUNs the report prints for the criteria.
    QStringList runs(SituacionRegistro situacion, const QString& jornada, QStringList niveles = {"1", "3"})
    {
        // Only the situation, the shift and the levels vary between calls. The date criterion
        // stays fixed at everything up to and including 15-03-2024, which keeps RN1 at 23:59 that
        // day and leaves out RX1 on the 16th.
        PedidoRegistro p;
        p.anno = QStringLiteral("2024");
        p.desEns = QStringLiteral("Básica");
        p.niveles = niveles;
        p.jornada = jornada;
        p.fechas.busqueda = BusquedaFecha::Unica;
        p.fechas.listaUnica = QStringList{"Todas", "04-03-2024", "15-03-2024", "16-03-2024"};
        p.fechas.elegidaUnica = QStringLiteral("15-03-2024");
        p.fechas.hastaEstaFecha = true;
        p.situacion = situacion;
        // ArmaRegistro only prepares the template name and the filters; the rows are chosen when
        // the control builds the report.
        const ResultadoRegistro r = ArmaRegistro(db.connection(), p);
        EXPECT_EQ(r.falta, FaltaRegistro::Ninguna);
        platform::report::ReportControl control;
        auto cn = db.shared();
        // The lambda holds its own copy of the shared connection, so the report reads the same
        // database the constructor filled.
        control.setConnectionSource([cn] { return cn; });
        control.setReportFileName(test::sourceDir() + QStringLiteral("/rpt/") + r.informe.plantilla);
        control.setFormula(9, QStringLiteral("confono = 'NO'"));
        for (const auto& f : r.informe.filtros)
            control.addSelectionFilter(f);
        // A text counts as a RUN when it starts with a capital R and has exactly three characters.
        // New seed data must keep to that form, and no other printed text may match it.
        QStringList encontrados;
        const auto documento = control.build();
        for (int pagina = 0; pagina < documento->pageCount(); ++pagina)
            for (const QString& t : documento->pageTexts(pagina))
                if (t.startsWith(QLatin1Char('R')) && t.size() == 3)
                    encontrados << t;
        // Sorting makes the comparison independent of print order. Duplicates are kept, so an
        // applicant printed twice fails the test.
        encontrados.sort();
        return encontrados;
    }
    // Members are constructed before the constructor's body runs, so the database is ready for the
    // inserts. GoogleTest builds a new fixture for each test, so no test sees another's rows.
    test::TestDatabase db;
};

TEST_F(RegistroDb, EachChoiceSelectsTheApplicationsOfTheFormula)
{
    struct Caso {
        SituacionRegistro situacion;
        const char* jornada;
        QStringList esperados;
    } casos[] = {
        {SituacionRegistro::Aceptados, "MAÑANA", {"RA1", "RM1"}},  // "a" accepted; level 2 and the 16th out
        {SituacionRegistro::Reprobados, "MAÑANA", {"RR1"}},
        {SituacionRegistro::Pendientes, "MAÑANA", {"RP3"}},
        {SituacionRegistro::Ausentes, "MAÑANA", {"RF3"}},
        {SituacionRegistro::SinSituacion, "MAÑANA", {"RN1"}},  // examined late on the last day
        {SituacionRegistro::Todos, "MAÑANA", {"RA1", "RF3", "RM1", "RN1", "RP3", "RR1"}},
        {SituacionRegistro::Aceptados, "Todas", {"RA1", "RM1", "RT1"}},
        {SituacionRegistro::Matriculados, "MAÑANA", {"RM1"}},  // enrolled in the application's year
    };
    // The situation's number and the shift are printed on failure, because the loop reports the
    // same source line for each case.
    for (const Caso& c : casos)
        EXPECT_EQ(runs(c.situacion, QString::fromUtf8(c.jornada)), c.esperados)
            << static_cast<int>(c.situacion) << " " << c.jornada;
}

TEST_F(RegistroDb, TitleTextsAndMissingCriteria)
{
    PedidoRegistro p;
    p.anno = QStringLiteral("2024");
    p.desEns = QStringLiteral("Básica");
    p.niveles = QStringList{"1", "3", "4"};
    p.jornada = QStringLiteral("Todas");
    p.fechas.busqueda = BusquedaFecha::Unica;
    p.fechas.listaUnica = QStringList{"Todas", "04-03-2024", "15-03-2024"};
    p.fechas.elegidaUnica = QStringLiteral("Todas");
    ResultadoRegistro r = ArmaRegistro(db.connection(), p);
    // No situation is set yet, so its word is empty and two spaces remain between POSTULANTES and
    // PERIODO. MATRICULADOS later fills that gap.
    EXPECT_EQ(r.informe.titulo, QStringLiteral("REGISTRO DE POSTULANTES  PERIODO ESCOLAR 2024"));
    EXPECT_EQ(r.informe.nivelesTexto, QStringLiteral("1-3-4"));
    // Choosing "Todas" turns the range into the first and last dates of the list, with the "Todas"
    // entry itself skipped.
    EXPECT_EQ(r.informe.rangoTexto, QStringLiteral("04-03-2024 al 15-03-2024"));
    EXPECT_EQ(r.informe.plantilla, QStringLiteral("postulantes.rpt"));
    // The same request with only the situation changed also switches the template, so the enrolled
    // are printed from a different report.
    p.situacion = SituacionRegistro::Matriculados;
    r = ArmaRegistro(db.connection(), p);
    EXPECT_EQ(r.informe.titulo, QStringLiteral("REGISTRO DE POSTULANTES MATRICULADOS PERIODO ESCOLAR 2024"));
    EXPECT_EQ(r.informe.plantilla, QStringLiteral("postulantesmat.rpt"));

    p.fechas.listaUnica = QStringList{"Todas"};  // every application undated
    EXPECT_EQ(ArmaRegistro(db.connection(), p).falta, FaltaRegistro::SinPostulaciones);
    // The date list still holds only "Todas", so two criteria fail at once. The answer is
    // Opciones, which shows that missing levels take precedence over missing applications.
    p.niveles.clear();
    EXPECT_EQ(ArmaRegistro(db.connection(), p).falta, FaltaRegistro::Opciones);
}

}  // namespace
}  // namespace kalmeo::students
