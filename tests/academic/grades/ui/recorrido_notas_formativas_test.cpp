// The demo campus as QRC001 walked through as scripts/run makes it: its teacher JUAN PABLO SOTO opens
// "Administración de Notas de Asignaturas" from the menu, types 3º A's summative and formative
// mathematics grades of the second semester, clears a wrong column and a wrong row with the grid's
// keys, saves, finds what he saved and its averages on a fresh load, and exports the grid; then the
// administrator exports the year's averages. With KALMEO_CAPTURAS naming a folder, the window is also
// saved there as a picture at each step, to be looked at.

#include "academic/grades/ui/form_notas.h"

#include "academic/grades/ui/notas_ui_fixture.h"
#include "common/ui/documentos.h"
#include "menu/comandos_menus.h"
#include "platform/ui/grid.h"
#include "testkit/xlsx_lectura.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace kalmeo::academic {
namespace {

using platform::Answer;

// 3º A of 2026 holds the campus's four students (Zúñiga, Cortés, Alarcón, Espinoza, in this class-book
// order) beside the demo's own. The campus grid: the second semester's slots 21 to 35, X P2 38, XP 39,
// NE 40, XF 41; the first semester is closed.
class RecorridoNotasFormativasTest : public VentanaNotasTest {
protected:
    static inline const QString kGrabadas = QStringLiteral("Las Calificaciones han sido grabadas exitosamente");

    // The whole demo, then the campus's own rows as scripts/run applies them for KALMEO_CAMPUS=QRC001.
    RecorridoNotasFormativasTest() : VentanaNotasTest({})
    {
        db.loadDemoData(
            {"qrc001/notas_formativas", "qrc001/promedios", "qrc001/boletines", "qrc001/boletines_finales"});
    }

    // The menu item's decision for the logged-in user, then the window it names.
    std::unique_ptr<Form_Notas_Formativa> abreDesdeElMenu()
    {
        struct Fuente : menu::FuenteBaseDatos {
            std::optional<QString> pideCodigo(const platform::InputRequest&) override { return std::nullopt; }
        } fuente;
        const std::optional<menu::Decision> d = menu::decideComando(QStringLiteral("proc_7"), fuente);
        EXPECT_TRUE(d && d->tipo == menu::Decision::Tipo::Abrir);
        EXPECT_EQ(d ? d->ventana : QString(), "Form_Notas_Formativa");
        return std::unique_ptr<Form_Notas_Formativa>(Form_Notas_Formativa::Abre());
    }

    static void carga(Form_Notas& v)
    {
        elige(v.cmb_agno, "2026");
        elige(v.Cmb_Cod_ens, "ENSEÑANZA BÁSICA");
        elige(v.Cmb_Grado, "3");
        elige(v.Cmb_Let_Cur, "A");
        elige(v.Cmb_Sector, "MATEMÁTICA");
        elige(v.Cmb_Asi, "MATEMÁTICA");
        ASSERT_TRUE(v.asignaturaCargada());
    }

    // The three statistics labels of a period: lowest, highest, general.
    static QString estadistica(Form_Notas& v, const QString& periodo)
    {
        elige(v.Cmd_Per, periodo);
        return v.LbPromL->text() + u' ' + v.LbPromH->text() + u' ' + v.LbPromG->text();
    }

    static void captura(QWidget& ventana, const char* nombre)
    {
        const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS");
        if (carpeta.isEmpty())
            return;
        ventana.resize(ventana.sizeHint().expandedTo(QSize(1400, 640)));
        ventana.grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
    }

    QString nota(const QString& ciAlu, int periodo, int tipoEva)
    {
        return db.connection()
            .scalar("SELECT nota FROM notas WHERE ci_alu = ? AND num_per = ? AND cod_asi = 2 AND agno = 2026 "
                    "AND num_gra = 3 AND tipo_eva = ?",
                    {ciAlu, periodo, tipoEva})
            .toString();
    }
    // The stored averages of 3º A's mathematics, of every student or of the campus's four: student,
    // kind, p1, p2, pg, nf.
    QStringList promediosDelCurso(bool soloLosCuatro = false)
    {
        QStringList filas;
        const platform::RecordSet rs = db.connection().query(
            QStringLiteral("SELECT CONCAT_WS(' ', ci_alu, tipo_eva, p1, p2, pg, nf) FROM promedios WHERE agno = 2026 "
                           "AND cod_ens = '110' AND num_gra = 3 AND letra_curso = 'A' AND cod_asi = 2 %1 "
                           "ORDER BY tipo_eva, ci_alu")
                .arg(soloLosCuatro ? QStringLiteral("AND ci_alu LIKE '2456780_-_'") : QString()));
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            filas << rs.at(i, 0).toString();
        return filas;
    }
};

// The grid row of a student, by the RUN that starts it.
int filaDe(const GrillaNotas& g, const char* ci)
{
    for (int f = 1; f < g.filas(); ++f)
        if (g.texto(f, 0).startsWith(QLatin1String(ci)))
            return f;
    ADD_FAILURE() << ci << " is not in the grid";
    return 0;
}

struct CeldaEsperada {
    int fila, col;
    const char* texto;
};

void revisaCeldas(const GrillaNotas& g, std::initializer_list<CeldaEsperada> celdas, const char* cuando)
{
    for (const CeldaEsperada& c : celdas)
        EXPECT_EQ(g.texto(c.fila, c.col), QString::fromUtf8(c.texto)) << cuando << ": " << c.fila << ", " << c.col;
}

// The labels read the course's stored averages: the demo's grades come with theirs, so the second
// semester shows Amanda's 6,5 instead of "0,0".
TEST_F(RecorridoNotasFormativasTest, ThePeriodStatisticsOfTheDemoCourseShowItsStoredAverages)
{
    entra("ADMIN", "#ADM#");
    Form_Notas_Formativa v;
    carga(v);
    EXPECT_EQ(estadistica(v, "Seleccione Periodo"), "0,0 0,0 0,0");
    EXPECT_EQ(estadistica(v, "2-SEGUNDO SEMESTRE"), "6,5 6,5 6,5");
    EXPECT_EQ(estadistica(v, "1-PRIMER SEMESTRE"), "5,7 7,0 6,2");  // 5,7 5,9 and the formative 7,0
    captura(v, "0-estadisticas-demo");
}

// What the demo stores is what the kernel computes from the demo's grades: the year's export of
// averages, of either kind, changes none of the course's rows.
TEST_F(RecorridoNotasFormativasTest, TheDemoAveragesAreTheOnesTheirGradesGive)
{
    const QStringList antes = promediosDelCurso();
    ASSERT_EQ(antes.size(), 3);
    entra("ADMIN", "#ADM#");
    Form_Notas_Formativa v;
    elige(v.cmb_agno, "2026");
    for (QRadioButton* tipo : {v.Option1, v.Option2}) {
        tipo->click();
        elige(v.cmb_agno, "2026");
        dialogos.expectMessage("Promedios exportados de");
        v.Command1->click();
        dialogos.verify();
    }
    EXPECT_EQ(promediosDelCurso(), antes);
}

TEST_F(RecorridoNotasFormativasTest, ElProfesorIngresaGrabaYExportaYElAdministradorExportaPromedios)
{
    entra("JPSOTO", "#PRO#");
    std::unique_ptr<Form_Notas_Formativa> v = abreDesdeElMenu();
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->Command1->isVisibleTo(v.get()));  // "Exp. Prom." is the administrator's
    carga(*v);
    const GrillaNotas& g = v->grilla();
    const int zu = filaDe(g, "24567805-5"), co = filaDe(g, "24567802-0"), al = filaDe(g, "24567801-2"),
              es = filaDe(g, "24567803-9");
    ASSERT_TRUE(zu < co && co < al && al < es) << zu << co << al << es;
    EXPECT_EQ(g.filas(), 8);

    // Summative. The first semester is closed: a grade there is refused and nothing changes.
    // Its last slot too, one of the campus's fixed columns.
    ASSERT_TRUE(g.diseno().esRanura(16));
    for (const int fila : {al, es}) {
        const QString antes = g.texto(fila, 16);
        for (const int col : {2, 16}) {
            dialogos.expectMessage("El Período está cerrado");
            teclea(*v, fila, col, "6");
            dialogos.verify();
        }
        EXPECT_EQ(g.texto(fila, 16), antes);
    }
    EXPECT_EQ(g.texto(al, 2), "");

    // The second semester: a wrong grade typed into column 23 of two rows, Martina's row all wrong.
    teclea(*v, zu, 22, "55");
    teclea(*v, zu, 23, "20");
    teclea(*v, co, 21, "40");
    teclea(*v, co, 22, "50");
    teclea(*v, co, 23, "10");
    teclea(*v, co, 24, "60");
    teclea(*v, al, 21, "70");
    teclea(*v, al, 22, "68");
    teclea(*v, es, 21, "30");
    teclea(*v, es, 22, "45");
    v->eligeCelda(es, 23);
    captura(*v, "1-sumativa-tecleada");
    // "c" on column 23 removes it from every row, the later grades moving left; "f" empties
    // Martina's second semester.
    dialogos.expectMessage("columna actual", Answer::Yes);
    teclea(*v, co, 23, "c");
    dialogos.expectMessage("fila actual", Answer::Yes);
    teclea(*v, es, 22, "f");
    dialogos.verify();
    revisaCeldas(g,
                 {{zu, 21, "6,5"}, {zu, 22, "5,5"}, {zu, 23, ""},    {zu, 38, "6,0"}, {zu, 39, "5,9"}, {zu, 41, "5,9"},
                  {co, 21, "4,0"}, {co, 22, "5,0"}, {co, 23, "6,0"}, {co, 24, ""},    {co, 38, "5,0"}, {co, 39, "5,5"},
                  {al, 21, "7,0"}, {al, 22, "6,8"}, {al, 38, "6,9"}, {al, 39, "6,9"}, {es, 21, ""},    {es, 22, ""},
                  {es, 38, ""},    {zu, 19, "5,7"}, {co, 19, "5,9"}, {zu, 40, "EX"}},
                 "sumativa antes de grabar");
    captura(*v, "2-sumativa-borrada");

    dialogos.expectMessageExact(kGrabadas);
    v->Btn_Ace_Not->click();
    dialogos.verify();
    EXPECT_EQ(nota("24567805-5", 1, 0), "6555" + QString(26, ' '));
    EXPECT_EQ(nota("24567802-0", 1, 0), "405060" + QString(24, ' '));
    EXPECT_EQ(nota("24567801-2", 1, 0), "7068" + QString(26, ' '));
    EXPECT_EQ(nota("24567805-5", 0, 0), "6055                          ");  // the closed semester as it was

    // Formative: the same course chosen again under the other kind.
    v->Option2->click();
    carga(*v);
    revisaCeldas(g, {{zu, 2, "7,0"}, {zu, 21, ""}, {co, 21, ""}, {al, 21, ""}}, "formativa cargada");
    teclea(*v, zu, 21, "70");
    teclea(*v, al, 21, "60");
    teclea(*v, al, 22, "62");
    v->eligeCelda(al, 23);
    revisaCeldas(g, {{zu, 38, "7,0"}, {zu, 39, "7,0"}, {al, 38, "6,1"}, {al, 41, "6,1"}}, "formativa tecleada");
    captura(*v, "3-formativa");
    dialogos.expectMessageExact(kGrabadas);
    v->Btn_Ace_Not->click();
    dialogos.verify();
    EXPECT_EQ(nota("24567801-2", 1, 1), "6062" + QString(26, ' '));
    EXPECT_EQ(nota("24567801-2", 1, 0), "7068" + QString(26, ' '));  // the summative row untouched

    // Both kinds stored with the averages the grid showed (0.0 for none: the rows of the students
    // written), and found again on a fresh load.
    EXPECT_EQ(promediosDelCurso(true),
              QStringList({"24567801-2 0 0.0 6.9 6.9 6.9", "24567802-0 0 5.9 5.0 5.5 5.5", "24567803-9 0 0.0 0.0 0.0 0.0",
                           "24567805-5 0 5.7 6.0 5.9 5.9", "24567801-2 1 0.0 6.1 6.1 6.1",
                           "24567802-0 1 0.0 0.0 0.0 0.0", "24567803-9 1 0.0 0.0 0.0 0.0", "24567805-5 1 7.0 7.0 7.0 7.0"}));
    v->Option1->click();
    carga(*v);
    revisaCeldas(g,
                 {{zu, 22, "5,5"}, {zu, 38, "6,0"}, {zu, 41, "5,9"}, {co, 23, "6,0"}, {co, 39, "5,5"}, {al, 38, "6,9"},
                  {es, 22, ""}},
                 "sumativa recargada");
    // The second semester's statistics now count what was saved, of both kinds: 6,0 5,0 6,9 7,0 6,1.
    EXPECT_EQ(estadistica(*v, "2-SEGUNDO SEMESTRE"), "5,0 7,0 6,2");
    captura(*v, "4-sumativa-recargada");

    // The grid exported: every column, the grades as numbers.
    QStandardPaths::setTestModeEnabled(true);
    QStringList abiertos;
    common::setAbreDocumento([&abiertos](const QString& ruta) {
        abiertos << ruta;
        return true;
    });
    v->cmd_exportar->click();
    common::setAbreDocumento({});
    ASSERT_EQ(abiertos.size(), 1);
    const auto hoja = test::LeeHojaXlsx(abiertos[0]);
    EXPECT_EQ(hoja.at({1, 42}).valor, "XF");
    EXPECT_TRUE(hoja.at({al + 1, 1}).valor.endsWith(" | ALARCÓN BUSTOS JOAQUÍN")) << hoja.at({al + 1, 1}).valor.toStdString();
    EXPECT_EQ(hoja.at({al + 1, 22}).tipo, "n");
    EXPECT_EQ(hoja.at({al + 1, 22}).valor.toDouble(), 7.0);
    EXPECT_EQ(hoja.at({co + 1, 40}).valor.toDouble(), 5.5);
    QFile::remove(abiertos[0]);
    QStandardPaths::setTestModeEnabled(false);
    v.reset();

    // The administrator's export of the year's averages, each kind, stores what the saves stored.
    const QStringList grabados = promediosDelCurso();
    entra("ADMIN", "#ADM#");
    v = abreDesdeElMenu();
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->Command1->isVisibleTo(v.get()));
    for (QRadioButton* tipo : {v->Option1, v->Option2}) {
        tipo->click();
        elige(v->cmb_agno, "2026");
        dialogos.expectMessage("Promedios exportados de");
        v->Command1->click();
        dialogos.verify();
    }
    EXPECT_EQ(promediosDelCurso(), grabados);
    captura(*v, "5-promedios-exportados");
}

}  // namespace
}  // namespace kalmeo::academic
