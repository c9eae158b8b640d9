/*
 * Prints annual report cards from the demo data and checks what a user would get: the text of a
 * real PDF for one course, and the recorded drawing for each campus setting. The fixture loads the
 * demo rows, points the global connection and login state at the test database and builds the
 * requests; GeneraBoletines then hands its finished jobs to a destination. Each run needs its
 * closing message scripted beforehand and is followed by a verify. The campus is a row in the
 * database, so a test switches cards by changing that row between runs.
 */
#include "academic/reportcards/boletin_periodo.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/printing/recording_surface.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace kalmeo::academic {
namespace {

using platform::DrawOp;
using platform::RecordingSurface;

// Every job's page count and operations, in order.
class TrabajosDemoFinal : public DestinoBoletines {
public:
    // Copies the operations instead of keeping the reference, since one test passes the same
    // surface to four runs and checks each collector after its own run.
    void trabajo(const RecordingSurface& r) override
    {
        paginas.push_back(r.pageCount());
        for (const DrawOp& op : r.operations())
            ops.push_back(op);
    }
    // Wants a text operation equal to the whole string, so a heading joined to other words in one
    // operation does not count.
    bool dibuja(const QString& texto) const
    {
        return std::any_of(ops.begin(), ops.end(),
                           [&](const DrawOp& op) { return op.kind == DrawOp::Kind::Text && op.text == texto; });
    }
    // Matches a fragment, for a name that is drawn together with other text.
    bool contiene(const QString& texto) const
    {
        return std::any_of(ops.begin(), ops.end(), [&](const DrawOp& op) { return op.text.contains(texto); });
    }
    std::vector<int> paginas;
    std::vector<DrawOp> ops;
};

// The demo campus with its annual cards' rows; the run as "Generar Informes"
// asks for it.
class FinalDemo : public ::testing::Test {
protected:
    FinalDemo()
    {
        db.loadDemoData();
        auto& s = common::loginState();
        // The login state is global to the process; starting from a fresh one keeps fields set by
        // another test out of this one.
        s = common::LoginState{};
        s.AnnoActual = QStringLiteral("2026");
        common::ConexionBD = db.shared();
        // A request names the teaching by its description, so the description is read from the
        // table by code and stays right if the demo wording changes.
        media = db.connection().scalar("SELECT des_ens FROM codigos_ensenanza WHERE cod_ens = '310'").toString();
        basica = db.connection().scalar("SELECT des_ens FROM codigos_ensenanza WHERE cod_ens = '110'").toString();
    }
    // Lets go of the global share of the connection before the db member is destroyed, as members
    // go after this body has run.
    ~FinalDemo() override { common::ConexionBD.reset(); }

    // The letter is fixed at B, so the grade alone picks the course within the teaching.
    PedidoBoletines anual(const QString& anno, const QString& ensenanza, const QString& grado) const
    {
        PedidoBoletines p;
        p.anno = anno;
        p.periodo = QStringLiteral("ANUAL");
        p.codPeriodo = kCodigoAnual;
        p.impresora = kVistaPrevia;
        p.fuente = QStringLiteral("Arial");
        p.corrida = Corrida::General;
        p.ensenanzaGeneral = ensenanza;
        p.cursos = {{grado, QStringLiteral("B")}};
        return p;
    }
    PedidoBoletines individual(const QString& anno, const QString& rut, const QString& ensenanza,
                               const QString& grado) const
    {
        // Borrows the common fields from anual() with an empty teaching and grade. The course that
        // call puts in the list has an empty grade, so it is cleared below.
        PedidoBoletines p = anual(anno, {}, {});
        p.corrida = Corrida::Individual;
        p.cursos.clear();
        p.rut = rut;
        p.grado = grado;
        p.letra = QStringLiteral("B");
        p.ensenanza = ensenanza;
        return p;
    }
    void campus(const char* codigo)
    {
        // An UPDATE adds no row: the switch works because the loaded demo data already has a CODVQ
        // parameter.
        db.connection().execute("UPDATE cfg SET valor = ? WHERE param = 'CODVQ'", {codigo});
    }

    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    QString media, basica;
};

// The demo's 3101 course through the run to PDF: both students on a page each,
// read back as text.
TEST_F(FinalDemo, SecondaryFirstGradeCourseToPdf)
{
    RecordingSurface sup;
    DestinoVistaPrevia destino;
    dialogs.expectMessageExact("Proceso OK");
    GeneraBoletines(anual("2026", media, "1"), sup, destino, db.connection());
    dialogs.verify();
    ASSERT_NE(destino.paginas(), nullptr);
    EXPECT_EQ(destino.paginas()->pageCount(), 2);
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath("curso.pdf");
    platform::report::recordedPages(destino.paginas())->writePdf(pdf);
    const QString texto = test::pdfText(pdf);
    // The pages come back separated by form feeds; skipping empty parts keeps a trailing one from
    // counting as a third page.
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 2) << texto.toStdString();
    for (const QString& pagina : paginas)
        for (const char* esperado : {"CIENCIAS NATURALES", "MATEMÁTICA", "RELIGIÓN", "TALLER DE DEBATE",
                                     "PROFESOR(A) JEFE", "PATRICIA ROJAS ULLOA"})
            EXPECT_TRUE(pagina.contains(QString::fromUtf8(esperado))) << esperado << "\n" << pagina.toStdString();
    // The order of the two students is not taken for granted: the page that names her is hers and
    // the other is his. The two asserts below catch the case where neither page does.
    const QString& constanza = paginas.at(paginas.at(0).contains(QStringLiteral("CONSTANZA")) ? 0 : 1);
    const QString& bastian = paginas.at(paginas.at(0).contains(QStringLiteral("CONSTANZA")) ? 1 : 0);
    ASSERT_TRUE(constanza.contains(QStringLiteral("CONSTANZA")));
    ASSERT_TRUE(bastian.contains(QStringLiteral("BASTIÁN")));
    // Mathematics by its three evaluations, her free-choice workshop.
    for (const char* esperado : {"APRENDIZAJE", "PRUEBA GLOBAL", "EXAMEN", "VÓLEIBOL"})
        EXPECT_TRUE(constanza.contains(QString::fromUtf8(esperado))) << esperado << "\n" << constanza.toStdString();
    // He is exempt from mathematics and has no free-choice workshop.
    EXPECT_TRUE(bastian.contains(QStringLiteral("EX"))) << bastian.toStdString();
    EXPECT_FALSE(bastian.contains(QString::fromUtf8("VÓLEIBOL")));
}

// Each campus switch of the demo prints its own annual card: QRE001 a job per
// student, QRC001 two pages a student, QRH001 the trimester card in 2021 and
// the general card in any other year.
TEST_F(FinalDemo, EachCampusSwitchPrintsItsCard)
{
    RecordingSurface sup;

    campus("QRE001");
    TrabajosDemoFinal ponderado;
    dialogs.expectMessageExact("2");
    GeneraBoletines(anual("2026", media, "1"), sup, ponderado, db.connection());
    dialogs.verify();
    // Two jobs of one page each, which is also the number the closing message gives.
    EXPECT_EQ(ponderado.paginas, (std::vector<int>{1, 1}));
    EXPECT_TRUE(ponderado.dibuja(QStringLiteral("Ponderado")));

    campus("QRC001");
    // This campus's card needs rows of its own, loaded on top of the demo data from the
    // constructor.
    db.loadDemoData({"qrc001/notas_formativas", "qrc001/boletines", "qrc001/boletines_finales"});
    TrabajosDemoFinal celdra;
    dialogs.expectMessageExact("Proceso OK");
    GeneraBoletines(anual("2026", media, "1"), sup, celdra, db.connection());
    dialogs.verify();
    // Two students at two pages each, all in a single job: one entry of 4, where the campus before
    // gave two entries of 1.
    EXPECT_EQ(celdra.paginas, std::vector<int>{4});

    campus("QRH001");
    TrabajosDemoFinal trimestres;
    dialogs.expectMessage(QStringLiteral("Proceso de impresión OK"));
    // The same student is asked for in 2021 and then in 2026, with the teaching and grade she had
    // in each year; the campus stays the same, so the year decides the card.
    GeneraBoletines(individual("2021", "22333444-1", basica, "4"), sup, trimestres, db.connection());
    dialogs.verify();
    EXPECT_EQ(trimestres.paginas, std::vector<int>{1});
    EXPECT_TRUE(trimestres.dibuja(QStringLiteral("Calificaciones Parciales 3º Trimestre")));
    EXPECT_TRUE(trimestres.contiene(QStringLiteral("CONSTANZA")));

    TrabajosDemoFinal semestres;
    dialogs.expectMessage(QStringLiteral("Proceso de impresión OK"));
    GeneraBoletines(individual("2026", "22333444-1", media, "1"), sup, semestres, db.connection());
    dialogs.verify();
    EXPECT_TRUE(semestres.dibuja(QStringLiteral("Calificaciones Parciales 1º Periodo")));
    // The missing third trimester heading shows that the general card came out, not the trimester
    // one with other labels.
    EXPECT_FALSE(semestres.dibuja(QStringLiteral("Calificaciones Parciales 3º Trimestre")));
}

}  // namespace
}  // namespace kalmeo::academic
