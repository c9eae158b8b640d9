// The demo campus's earlier pre-school evaluations walked through as their users would, each window
// opened from the menu, a button or "Herramientas" through the area's own registry: the head teacher
// of kinder 1º A of 2019 logs in with the account set-up gives her and evaluates, saves, closes and
// previews her course in the first generation's sheet (reached from the current sheet's "Informes
// Anteriores 2019") and, on QRK001, in the semester variant's (the menu's); the administrator does
// the same with pre-kinder 1º A of 2016 in the second generation's sheet on QRA001, then opens each
// generation's format editors and their item dialogs, adds an item to the level's format with them
// and finds it on the course's sheet. With KALMEO_CAPTURAS naming a folder, each window is saved
// there as a picture and each preview as a PDF, to be looked at.

#include "academic/courses/ui/ventanas.h"
#include "academic/sheets/perfil_hoja.h"
#include "academic/sheets/ui/form_formato_evaluacion.h"
#include "academic/sheets/ui/form_hoja_evaluacion.h"
#include "catalogs/demo_cuentas.h"
#include "common/claves.h"
#include "common/ui/window_opener.h"
#include "evaluaciones_ui_fixture.h"
#include "menu/comandos_menus.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kalmeo::academic {
namespace {

const QString kGrabadosRecorrido = QStringLiteral("Los cambios han sido grabados exitosamente");
const QString kItemAgregado = QStringLiteral("Registro a sido agregado a la base de datos");

// The area's windows as the main window keeps them: made by their registered factories when first
// asked for, found while they are shown, and offered in "Herramientas" as registered.
class VentanasPreescolar final : public common::WindowOpener {
public:
    VentanasPreescolar() : anterior_(common::setWindowOpener(this)) { registraVentanas(*this); }
    ~VentanasPreescolar() override { common::setWindowOpener(anterior_); }
    void registerWindow(const QString& name, common::WindowFactory factory) override { fabricas_.insert(name, factory); }
    QWidget* openWindow(const QString& name, const common::OpenOptions&) override
    {
        if (QWidget* w = findWindow(name))
            return w;
        if (!fabricas_.contains(name))
            return nullptr;
        QWidget* w = fabricas_.value(name)(common::OpenContext{name, {}, name});
        if (!w)
            return nullptr;
        abiertas_.emplace_back(w);
        w->show();
        return w;
    }
    QWidget* findWindow(const QString& name) const override
    {
        for (const auto& w : abiertas_)
            if (w->objectName() == name && w->isVisible())
                return w.get();
        return nullptr;
    }
    void registerToolWindow(const common::ToolWindow& tool) override { herramientas.push_back(tool); }

    // The window "Herramientas" offers under that caption, opened from there.
    QWidget* desdeHerramientas(const QString& caption)
    {
        for (const common::ToolWindow& h : herramientas)
            if (h.caption == caption)
                return openWindow(h.name, {});
        ADD_FAILURE() << "no está en Herramientas: " << caption.toStdString();
        return nullptr;
    }

    std::vector<common::ToolWindow> herramientas;

private:
    common::WindowOpener* anterior_;
    QHash<QString, common::WindowFactory> fabricas_;
    std::vector<std::unique_ptr<QWidget>> abiertas_;
};

class RecorridoPreescolarTest : public EvaluacionesUiTest {
protected:
    RecorridoPreescolarTest() : EvaluacionesUiTest(DemoCompleto{}) {}

    // As the login leaves it: the account's name and the last five characters of its role.
    void entra(const QString& usuario, const QString& cargo) { conecta(usuario, cargo.right(5)); }

    // The demo campus made another campus, as KALMEO_CAMPUS=<code> scripts/run makes it.
    void haceCampus(const char* codigo)
    {
        auto& cn = db.connection();
        cn.execute("UPDATE cfg SET valor = ? WHERE param = 'CODVQ'", {QString::fromLatin1(codigo)});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, direccion, cod_rbd) SELECT ?, nombre, direccion, "
                   "cod_rbd FROM hist_cod_colegio WHERE colegio = 'QRB001' ON DUPLICATE KEY UPDATE cod_rbd = VALUES(cod_rbd)",
                   {QString::fromLatin1(codigo)});
    }

    // The window a menu item opens for the logged-in user on this campus.
    static QString delMenu(const char* item)
    {
        struct Fuente : menu::FuenteBaseDatos {
            std::optional<QString> pideCodigo(const platform::InputRequest&) override { return std::nullopt; }
        } fuente;
        const std::optional<menu::Decision> d = menu::decideComando(QString::fromLatin1(item), fuente);
        EXPECT_TRUE(d && d->tipo == menu::Decision::Tipo::Abrir) << item;
        return d ? d->ventana : QString();
    }

    // The sheet the menu item opens.
    Form_HojaEvaluacion* abreHoja(const char* item)
    {
        return qobject_cast<Form_HojaEvaluacion*>(ventanas.openWindow(delMenu(item), {}));
    }
    // The earlier reports' sheet a sheet opens with its button of that caption.
    Form_HojaEvaluacion* anteriores(Form_HojaEvaluacion& v, const QString& boton, const QString& ventana)
    {
        EXPECT_EQ(v.Command1->text(), boton);
        EXPECT_TRUE(v.Command1->isVisibleTo(&v));
        v.Command1->click();
        return qobject_cast<Form_HojaEvaluacion*>(ventanas.findWindow(ventana));
    }

    // The course chosen in the sheet's lists as its user would, and loaded with "Ver".
    static void cargaCurso(Form_HojaEvaluacion& v, const QString& anno, const QString& codEns, const QString& periodo)
    {
        v.IC_Agno->setCurrentText(anno);
        v.IC_Agno_Click();
        const int i = v.IC_Ensenanza->findData(codEns);
        ASSERT_GE(i, 0) << codEns.toStdString();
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
                                   int ninos, const char* nombre)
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
        test::GuardaCaptura(v, (std::string(nombre) + "_cargada").c_str(), QSize(1000, 650));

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
        test::GuardaPdfCaptura(previas.archivos.back(), nombre);
        texto = test::pdfText(previas.archivos.back());
        EXPECT_TRUE(texto.contains(QStringLiteral("Avanza con entusiasmo en sus aprendizajes."))) << texto.left(800).toStdString();
    }

    // The editor's level chosen in its lists as its user would.
    static void eligeNivel(Form_FormatoEvaluacion& e, const char* codEns, const char* anno)
    {
        e.IC_CodEns[0]->setCurrentIndex(e.IC_CodEns[0]->findData(QString::fromLatin1(codEns)));
        ASSERT_GE(e.IC_CodEns[0]->currentIndex(), 0);
        e.IC_CodEns_Click(0);
        e.IC_CodEns[1]->setCurrentText(QStringLiteral("1"));
        e.IC_CodEns[2]->setCurrentText(QString::fromLatin1(anno));
        e.IC_CodEns_Click(2);
    }

    // An editor lists the level's format, and its item dialog opens on the first tab holding items
    // with the next number. Given `nuevo` and a tab with items, the dialog adds it; closed, it hands
    // back to the editor, which lists it unmarked; a click marks it and "Guardar" puts it in the
    // level's format of that year. Whether it added the item.
    bool recorreEditor(Form_FormatoEvaluacion* e, const char* codEns, const char* anno, const QString& nuevo)
    {
        if (!e) {
            ADD_FAILURE() << "el editor no abrió";
            return false;
        }
        SCOPED_TRACE(e->objectName().toStdString());
        eligeNivel(*e, codEns, anno);
        int tab = -1;
        for (int t = 0; t < e->SSTab1->count() && tab < 0; ++t)
            if (e->MSFlexGrid1[static_cast<size_t>(t)]->rows() > 1)
                tab = t;
        if (tab >= 0)
            e->SSTab1->setCurrentIndex(tab);
        const std::string nombre = e->objectName().toStdString();
        test::GuardaCaptura(*e, nombre.c_str(), QSize(1000, 650));
        QPointer<Form_AgregaItemEvaluacion> d = e->Command2_Click();
        if (!d) {
            ADD_FAILURE() << "el diálogo de ítems no abrió";
            return false;
        }
        EXPECT_FALSE(e->isEnabled());
        EXPECT_FALSE(d->nuevoitem0->text().isEmpty());
        const int numero = d->nuevoitem1->text().toInt();
        EXPECT_GE(numero, 1);
        test::GuardaCaptura(*d, (nombre + "_item").c_str());
        if (tab < 0 || nuevo.isEmpty()) {
            d->close();
            EXPECT_TRUE(e->isEnabled());
            return false;
        }
        platform::FlexGrid* g = e->MSFlexGrid1[static_cast<size_t>(tab)];
        const int fila = g->rows();
        d->nuevoitem2->setPlainText(nuevo);
        dialogos.expectMessageExact(kItemAgregado);
        d->Command1_Click();
        dialogos.verify();
        // The dialog stays for the next item, numbered on.
        EXPECT_EQ(d->nuevoitem1->text().toInt(), numero + 1);
        EXPECT_TRUE(d->nuevoitem2->toPlainText().isEmpty());
        d->close();
        EXPECT_TRUE(e->isEnabled());
        EXPECT_EQ(g->rows(), fila + 1);
        EXPECT_EQ(g->textMatrix(fila, 3), QString::number(numero));
        EXPECT_EQ(g->textMatrix(fila, 4), nuevo);
        EXPECT_EQ(g->textMatrix(fila, 5), QStringLiteral("NO"));
        e->MSFlexGrid1_Click(tab, fila);
        EXPECT_EQ(g->textMatrix(fila, 5), QStringLiteral("OK"));
        e->Command1[static_cast<size_t>(tab)]->click();
        dialogos.verify();
        EXPECT_EQ(g->textMatrix(fila, 6), QStringLiteral("OK"));
        e->SSTab1->setCurrentIndex(tab);
        test::GuardaCaptura(*e, (nombre + "_guardado").c_str(), QSize(1000, 650));
        return true;
    }

    // The course's sheet, loaded afresh, lists the item the editor added to its format.
    void hojaConItem(const PerfilHoja& perfil, const QString& anno, const QString& codEns, const QString& nuevo)
    {
        std::unique_ptr<Form_HojaEvaluacion> v(Form_HojaEvaluacion::Abre(perfil));
        ASSERT_TRUE(v);
        cargaCurso(*v, anno, codEns, QStringLiteral("Segundo Semestre"));
        int veces = 0;
        for (const ItemHoja& i : v->hoja()->items())
            veces += i.descripcion == nuevo;
        EXPECT_EQ(veces, 1) << perfil.ventana.toStdString();
    }

    test::ScriptedDialogs dialogos;
    QTemporaryDir carpeta;
    EvaluacionesAPdf previas{carpeta.path(), QStringLiteral("previa")};
    QString texto;
    VentanasPreescolar ventanas;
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

    // First generation, from the menu's current sheet, her second semester of 2019 (the first one
    // she closed already).
    {
        Form_HojaEvaluacion* actual = abreHoja("eva_alu_pre");
        ASSERT_TRUE(actual);
        EXPECT_EQ(actual->objectName(), QStringLiteral("Form_pre_3_eval_evaluacion"));
        Form_HojaEvaluacion* v =
            anteriores(*actual, QStringLiteral("Informes Anteriores 2019"), QStringLiteral("Form_pre_eval_evaluacion"));
        ASSERT_TRUE(v);
        v->IC_Agno->setCurrentText(QStringLiteral("2019"));
        v->IC_Agno_Click();
        // Her own course only.
        EXPECT_EQ(v->IC_Ensenanza->count(), 1);
        cargaCurso(*v, QStringLiteral("2019"), QStringLiteral("010"), QStringLiteral("Segundo Semestre"));
        evaluaCierraYPrevisualiza(*v, "pre_eval_", {2019, "010", 1, "A", 2}, 8, "preescolar_gen1");
        EXPECT_TRUE(texto.contains(QStringLiteral("ARANCIBIA LEIVA TOMÁS IGNACIO"))) << texto.left(800).toStdString();
        v->close();
        actual->close();
    }
    // On QRK001 the menu opens the semester variant, on her second semester, where two sheets were
    // begun; its "Semestres Anteriores" leads to the first generation's sheet and closes it.
    haceCampus("QRK001");
    {
        Form_HojaEvaluacion* v = abreHoja("eva_alu_pre");
        ASSERT_TRUE(v);
        EXPECT_EQ(v->objectName(), QStringLiteral("Form_pre_eval_evaluacion_Semestre"));
        EXPECT_EQ(v->IC_Periodo->currentText(), QStringLiteral("Segundo Semestre"));
        v->IC_Agno->setCurrentText(QStringLiteral("2019"));
        v->IC_Agno_Click();
        ASSERT_EQ(v->IC_Ensenanza->count(), 1);
        cargaCurso(*v, QStringLiteral("2019"), QStringLiteral("010"), QStringLiteral("Segundo Semestre"));
        EXPECT_EQ(v->hoja()->observacion(0), QStringLiteral("Avanza en su autonomía."));
        evaluaCierraYPrevisualiza(*v, "pre_sem_eval_", {2019, "010", 1, "A", 2}, 8, "preescolar_semestral");
        // The campus's template signs for the rector and shows no course line it has no letter for.
        EXPECT_TRUE(texto.contains(QStringLiteral("Firma Rectora"))) << texto.left(800).toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Curso:"))) << texto.left(800).toStdString();
        EXPECT_NE(anteriores(*v, QStringLiteral("Semestres Anteriores"), QStringLiteral("Form_pre_eval_evaluacion")),
                  nullptr);
        EXPECT_FALSE(v->isVisible());
    }
}

TEST_F(RecorridoPreescolarTest, TheAdministratorEvaluatesThe2016PreKinderAndWorksEveryEditorAndItemDialog)
{
    entra(QStringLiteral("ADMIN"), QStringLiteral("#ADM#"));
    // The second generation is QRA001's: there the current sheet's earlier reports lead to it.
    haceCampus("QRA001");
    {
        Form_HojaEvaluacion* actual = abreHoja("eva_alu_pre");
        ASSERT_TRUE(actual);
        Form_HojaEvaluacion* v = anteriores(*actual, QStringLiteral("Informes Anteriores 2019"),
                                            QStringLiteral("Form_pre_2_eval_evaluacion"));
        ASSERT_TRUE(v);
        cargaCurso(*v, QStringLiteral("2016"), QStringLiteral("996"), QStringLiteral("Segundo Semestre"));
        evaluaCierraYPrevisualiza(*v, "pre_eval_2_", {2016, "996", 1, "A", 2}, 3, "preescolar_gen2");
        EXPECT_TRUE(texto.contains(QStringLiteral("IBÁÑEZ URRUTIA GASPAR"))) << texto.left(800).toStdString();
    }

    // The first and second generations' editors are in "Herramientas", each generation's three
    // under its own suffix; in the first of them with items, an item goes into the level's format,
    // and the course's sheet lists it.
    struct Generacion {
        data::Familia familia;
        const char* campus;
        const char* sufijo;
        const char* codEns;
        const char* anno;
        const char* nuevo;
        const PerfilHoja& perfil;
    };
    const Generacion generaciones[] = {
        {data::Familia::PreEval2, "QRA001", " (Pre-Básica 2014-2018)", "996", "2016",
         "Comparte sus juegos con los demás", PerfilPreEval2()},
        {data::Familia::PreEval, "QRB001", " (Pre-Básica hasta 2019)", "010", "2019",
         "Expresa lo que siente con palabras", PerfilPreEval()},
    };
    for (const Generacion& g : generaciones) {
        haceCampus(g.campus);
        QString nuevo = QString::fromUtf8(g.nuevo);
        int editores = 0;
        for (const AmbitoAnterior& a : AmbitosAnteriores())
            if (a.familia == g.familia) {
                ++editores;
                auto* e = qobject_cast<Form_FormatoEvaluacion*>(
                    ventanas.desdeHerramientas(a.titulo + QString::fromUtf8(g.sufijo)));
                if (recorreEditor(e, g.codEns, g.anno, nuevo))
                    nuevo.clear();
            }
        EXPECT_EQ(editores, 3);
        EXPECT_TRUE(nuevo.isEmpty()) << "ningún editor con ítems: " << g.sufijo;
        hojaConItem(g.perfil, QString::fromLatin1(g.anno), QString::fromLatin1(g.codEns), QString::fromUtf8(g.nuevo));
    }

    // The semester variant's open from QRK001's menu, through its launcher's three buttons; each
    // button closes the editor open before.
    haceCampus("QRK001");
    auto* lanzador = qobject_cast<Form_pre_eval_formato*>(ventanas.openWindow(delMenu("def_for"), {}));
    ASSERT_NE(lanzador, nullptr);
    EXPECT_EQ(lanzador->objectName(), QStringLiteral("Form_pre_eval_formato_Semestre"));
    test::GuardaCaptura(*lanzador, "Form_pre_eval_formato_Semestre");
    const QStringList nombres = EditoresLanzador(true, QStringLiteral("QRK001"));
    ASSERT_EQ(nombres.size(), 3);
    const QString nuevoS = QStringLiteral("Cuida los materiales de la sala");
    QString nuevo = nuevoS;
    for (int i = 0; i < nombres.size(); ++i) {
        lanzador->ambitos[static_cast<size_t>(i)]->click();
        if (i > 0) {
            EXPECT_EQ(ventanas.findWindow(nombres[i - 1]), nullptr);
        }
        if (recorreEditor(qobject_cast<Form_FormatoEvaluacion*>(ventanas.findWindow(nombres[i])), "010", "2019", nuevo))
            nuevo.clear();
    }
    EXPECT_TRUE(nuevo.isEmpty());
    hojaConItem(PerfilPreSemestre(), QStringLiteral("2019"), QStringLiteral("010"), nuevoS);
}

}  // namespace
}  // namespace kalmeo::academic
