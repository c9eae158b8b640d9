// The demo campus's earlier pre-school evaluations walked through as their users would: the head
// teacher of kinder 1º A of 2019 logs in with the account set-up gives her and evaluates, saves,
// closes and previews her course in the first generation's sheet and in the semester variant's; the
// administrator does the same with pre-kinder 1º A of 2016 in the second generation's sheet, and
// opens each generation's format editors and their item dialogs. With KALMEO_CAPTURAS naming a
// folder, each window is saved there as a picture and each preview as a PDF, to be looked at.

#include "academic/sheets/perfil_hoja.h"
#include "academic/sheets/ui/form_formato_evaluacion.h"
#include "academic/sheets/ui/form_hoja_evaluacion.h"
#include "catalogs/demo_cuentas.h"
#include "common/claves.h"
#include "evaluaciones_ui_fixture.h"
#include "platform/ui/grid.h"
#include "support/pdf_text.h"
#include "support/scripted_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kalmeo::academic {
namespace {

const QString kGrabadosRecorrido = QStringLiteral("Los cambios han sido grabados exitosamente");

class RecorridoPreescolarTest : public EvaluacionesUiTest {
protected:
    RecorridoPreescolarTest() : EvaluacionesUiTest(DemoCompleto{}) {}

    // As the login leaves it: the account's name and the last five characters of its role.
    void entra(const QString& usuario, const QString& cargo) { conecta(usuario, cargo.right(5)); }

    static void captura(QWidget& ventana, const QString& nombre)
    {
        const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS");
        if (carpeta.isEmpty())
            return;
        ventana.resize(ventana.sizeHint().expandedTo(QSize(1000, 650)));
        ventana.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
    }
    static void guardaPdf(const QString& pdf, const QString& nombre)
    {
        const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS");
        if (carpeta.isEmpty())
            return;
        const QString destino = QDir(carpeta).filePath(nombre + QStringLiteral(".pdf"));
        QFile::remove(destino);
        QFile::copy(pdf, destino);
    }

    // The course chosen in the sheet's lists as its user would, and loaded with "Ver".
    static void cargaCurso(Form_HojaEvaluacion& v, const QString& anno, const QString& ensenanza,
                           const QString& periodo)
    {
        v.IC_Agno->setCurrentText(anno);
        v.IC_Agno_Click();
        const int i = v.IC_Ensenanza->findText(ensenanza);
        ASSERT_GE(i, 0) << ensenanza.toStdString();
        v.IC_Ensenanza->setCurrentIndex(i);
        v.IC_Ensenanza_Click();
        v.IC_Nivel->setCurrentText(QStringLiteral("1"));
        v.IC_Nivel_Click();
        v.IC_Letra->setCurrentText(QStringLiteral("A"));
        v.IC_Periodo->setCurrentText(periodo);
        v.Btn_Ver_Lista_Click();
        ASSERT_TRUE(v.hoja());
    }

    // One value changed in the first child's first item, a remark for every child, "Grabar", then
    // "Cerrar Informe" (which saves again) and the preview; the sheets are stored and closed.
    void evaluaCierraYPrevisualiza(Form_HojaEvaluacion& v, const char* cab, const data::CursoPeriodo& curso,
                                   int ninos, const QString& nombre)
    {
        ASSERT_EQ(v.hoja()->filas(), ninos);
        auto& cn = db.connection();
        const QString sobresalientes =
            QStringLiteral("SELECT COUNT(*) FROM %1item_deta d JOIN %1cab c ON c.folio_persoc = d.folio_persoc "
                           "WHERE c.agno = ? AND c.periodo = ? AND d.valor = 'ED'")
                .arg(QLatin1String(cab));
        const int antesED = cn.scalar(sobresalientes, {curso.agno, curso.periodo}).toInt();
        const int items = static_cast<int>(v.hoja()->items().size());
        const int primeraItem = v.MSFlexGrid1->cols() - items - 1;
        const auto marca = [&v](int fila, int col, const QString& valor) {
            v.eligeCelda(fila, col);
            v.dobleClic();
            ASSERT_TRUE(v.editorVisible());
            v.eligeEnEditor(valor);
            v.tecla(Qt::Key_Down);
        };
        marca(1, primeraItem, QStringLiteral("Excelente Desarrollo"));
        EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, primeraItem), QStringLiteral("Excelente Desarrollo"));
        // A campus that fills no cell on loading leaves the rest to the teacher.
        for (int f = 1; f <= ninos; ++f)
            for (int c = primeraItem; c < primeraItem + items; ++c)
                if (v.MSFlexGrid1->textMatrix(f, c).isEmpty())
                    marca(f, c, QStringLiteral("Logrado"));
        for (int f = 1; f <= ninos; ++f) {
            v.eligeCelda(f, primeraItem);
            v.escribeObservacion(QStringLiteral("Avanza con entusiasmo en sus aprendizajes."));
        }
        captura(v, nombre + QStringLiteral("_cargada"));

        dialogos.expectMessageExact(kGrabadosRecorrido);
        EXPECT_TRUE(v.cmd_Grabar_Click());
        dialogos.verify();
        dialogos.expectMessageExact(kGrabadosRecorrido);
        v.Command2_Click();
        dialogos.verify();
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1cab WHERE agno = ? AND cod_ens = ? AND num_gra = ? "
                                           "AND let_cur = ? AND periodo = ? AND estado = ?")
                                .arg(QLatin1String(cab));
        EXPECT_EQ(cn.scalar(sql, {curso.agno, curso.codEns, curso.numGra, curso.letra, curso.periodo, "C"}).toInt(), ninos);
        EXPECT_EQ(cn.scalar(sql, {curso.agno, curso.codEns, curso.numGra, curso.letra, curso.periodo, "A"}).toInt(), 0);
        EXPECT_EQ(cn.scalar(sobresalientes, {curso.agno, curso.periodo}).toInt(), antesED + 1);

        const qsizetype antes = previas.archivos.size();
        v.cmd_imprimir_Click();
        dialogos.verify();
        ASSERT_EQ(previas.archivos.size(), antes + 1);
        guardaPdf(previas.archivos.back(), nombre);
        texto = test::pdfText(previas.archivos.back());
        EXPECT_TRUE(texto.contains(QStringLiteral("Avanza con entusiasmo en sus aprendizajes."))) << texto.left(800).toStdString();
    }

    test::ScriptedDialogs dialogos;
    QTemporaryDir carpeta;
    EvaluacionesAPdf previas{carpeta.path(), QStringLiteral("previa")};
    QString texto;
};

TEST_F(RecorridoPreescolarTest, TheKinderTeacherOf2019EvaluatesClosesAndPreviewsInBothOfHerSheets)
{
    // Set-up's account: a password shown once, stored only hashed, that logs her in.
    auto& cn = db.connection();
    const QString rut = QString::fromLatin1(catalogs::kRutEducadoraDemo);
    const QString clave = catalogs::CreaCuentaDocenteDemo(rut, cn);
    ASSERT_FALSE(clave.isEmpty());
    const platform::RecordSet cuenta =
        cn.query(QStringLiteral("SELECT pas_usu, cargo_usu, rut_usu FROM usuarios WHERE aut_nombre_usuario = ?"), {rut});
    ASSERT_EQ(cuenta.recordCount(), 1);
    EXPECT_NE(cuenta.at(0, 0).toString(), clave);
    EXPECT_EQ(common::checkPassword(clave, cuenta.at(0, 0).toString()), common::PasswordCheck::Matches);
    EXPECT_EQ(cuenta.at(0, 2).toString(), rut);
    entra(rut, cuenta.at(0, 1).toString());

    // First generation, her second semester of 2019 (the first one she closed already).
    {
        std::unique_ptr<Form_HojaEvaluacion> v(Form_HojaEvaluacion::Abre(PerfilPreEval()));
        ASSERT_TRUE(v);
        v->IC_Agno->setCurrentText(QStringLiteral("2019"));
        v->IC_Agno_Click();
        // Her own course only.
        EXPECT_EQ(v->IC_Ensenanza->count(), 1);
        cargaCurso(*v, QStringLiteral("2019"), v->IC_Ensenanza->itemText(0), QStringLiteral("Segundo Semestre"));
        evaluaCierraYPrevisualiza(*v, "pre_eval_", {2019, "010", 1, "A", 2}, 8, QStringLiteral("preescolar_gen1"));
        EXPECT_TRUE(texto.contains(QStringLiteral("ARANCIBIA LEIVA TOMÁS IGNACIO"))) << texto.left(800).toStdString();
    }
    // The semester variant opens on her second semester, where two sheets were begun.
    {
        std::unique_ptr<Form_HojaEvaluacion> v(Form_HojaEvaluacion::Abre(PerfilPreSemestre()));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->IC_Periodo->currentText(), QStringLiteral("Segundo Semestre"));
        v->IC_Agno->setCurrentText(QStringLiteral("2019"));
        v->IC_Agno_Click();
        ASSERT_EQ(v->IC_Ensenanza->count(), 1);
        cargaCurso(*v, QStringLiteral("2019"), v->IC_Ensenanza->itemText(0), QStringLiteral("Segundo Semestre"));
        EXPECT_EQ(v->hoja()->observacion(0), QStringLiteral("Avanza en su autonomía."));
        evaluaCierraYPrevisualiza(*v, "pre_sem_eval_", {2019, "010", 1, "A", 2}, 8,
                                  QStringLiteral("preescolar_semestral"));
    }
}

TEST_F(RecorridoPreescolarTest, TheAdministratorEvaluatesThe2016PreKinderAndOpensEveryEditorAndItemDialog)
{
    entra(QStringLiteral("ADMIN"), QStringLiteral("#ADM#"));
    // The second generation is QRA001's (its semester launcher leads there): the demo's switch to
    // that campus, as KALMEO_CAMPUS=QRA001 scripts/run makes it.
    db.connection().execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    db.connection().execute("INSERT INTO hist_cod_colegio (colegio, nombre, direccion, cod_rbd) SELECT 'QRA001', "
                            "nombre, direccion, cod_rbd FROM hist_cod_colegio WHERE colegio = 'QRB001' "
                            "ON DUPLICATE KEY UPDATE cod_rbd = VALUES(cod_rbd)");
    {
        std::unique_ptr<Form_HojaEvaluacion> v(Form_HojaEvaluacion::Abre(PerfilPreEval2()));
        ASSERT_TRUE(v);
        v->IC_Agno->setCurrentText(QStringLiteral("2016"));
        v->IC_Agno_Click();
        ASSERT_EQ(v->IC_Ensenanza->count(), 1);
        cargaCurso(*v, QStringLiteral("2016"), v->IC_Ensenanza->itemText(0), QStringLiteral("Segundo Semestre"));
        evaluaCierraYPrevisualiza(*v, "pre_eval_2_", {2016, "996", 1, "A", 2}, 3, QStringLiteral("preescolar_gen2"));
        EXPECT_TRUE(texto.contains(QStringLiteral("IBÁÑEZ URRUTIA GASPAR"))) << texto.left(800).toStdString();
    }

    // Every ambit editor of the three generations lists the level's format, and its item dialog
    // opens on the tab in front with the next number.
    struct Nivel {
        data::Familia familia;
        const char* codEns;
        const char* anno;
    };
    const Nivel niveles[] = {{data::Familia::PreEval, "010", "2019"},
                             {data::Familia::PreSemestre, "010", "2019"},
                             {data::Familia::PreEval2, "996", "2016"}};
    for (const Nivel& n : niveles) {
        int conItems = 0;
        for (const AmbitoAnterior& a : AmbitosAnteriores()) {
            if (a.familia != n.familia)
                continue;
            SCOPED_TRACE(a.ventana.toStdString());
            std::unique_ptr<Form_FormatoEvaluacion> e(NuevoFormatoAnterior(a, QStringLiteral("QRB001")));
            e->IC_CodEns[0]->setCurrentIndex(e->IC_CodEns[0]->findData(QString::fromLatin1(n.codEns)));
            ASSERT_GE(e->IC_CodEns[0]->currentIndex(), 0);
            e->IC_CodEns_Click(0);
            e->IC_CodEns[1]->setCurrentText(QStringLiteral("1"));
            e->IC_CodEns[2]->setCurrentText(QString::fromLatin1(n.anno));
            e->IC_CodEns_Click(2);
            for (int t = 0; t < e->SSTab1->count(); ++t)
                if (e->MSFlexGrid1[static_cast<size_t>(t)]->rows() > 1) {
                    ++conItems;
                    if (conItems == 1)
                        e->SSTab1->setCurrentIndex(t);
                }
            captura(*e, a.ventana);
            Form_AgregaItemEvaluacion* d = e->Command2_Click();
            ASSERT_NE(d, nullptr);
            EXPECT_FALSE(d->nuevoitem0->text().isEmpty());
            EXPECT_GE(d->nuevoitem1->text().toInt(), 1);
            captura(*d, a.ventana + QStringLiteral("_item"));
            d->close();
        }
        EXPECT_GT(conItems, 0);
    }
}

}  // namespace
}  // namespace kalmeo::academic
