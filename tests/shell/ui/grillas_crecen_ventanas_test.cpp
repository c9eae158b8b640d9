// Every window the main window opens, on the workstation's screen (1366 by 768), maximised: its
// contents fill the frame, and where the window gains room its grids and lists take it, in height,
// and in width where the window grew wider.
// The windows that do not yet are listed, each with why; a new one fails, and so does a listed one
// that now grows (it leaves the list).
// As it opens, a window shows enough rows of its grids and lists (test::FilasPocas).

#include "shell/ui/recorre_ventanas.h"
#include "testkit/a_la_vista.h"

#include <QAbstractItemView>
#include <QDir>
#include <QGuiApplication>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace kalmeo::shell {
namespace {

// A grid, a list or a table, or a read-only text box that shows a list.
bool esGrilla(const QWidget* w)
{
    if (qobject_cast<const QAbstractItemView*>(w))
        return true;
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->isReadOnly();
    return false;
}

// The grids and lists the window shows, by a name that tells them apart: their own, or their kind
// and their parent's name when they have none.
QMap<QString, QPointer<QWidget>> grillasDe(QWidget* contenido)
{
    QMap<QString, QPointer<QWidget>> grillas;
    for (QWidget* w : contenido->findChildren<QWidget*>()) {
        if (!esGrilla(w) || !w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        bool dentroDeOtra = false;  // an editor or a control's own part
        for (QWidget* p = w->parentWidget(); p && p != contenido; p = p->parentWidget())
            dentroDeOtra = dentroDeOtra || esGrilla(p) || p->objectName().startsWith(QLatin1String("qt_"));
        if (dentroDeOtra)
            continue;
        QString nombre = w->objectName();
        if (nombre.isEmpty())
            nombre = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('@') +
                     w->parentWidget()->objectName();
        for (int n = 2; grillas.contains(nombre); ++n)
            nombre = nombre.section(QLatin1Char('#'), 0, 0) + QLatin1Char('#') + QString::number(n);
        grillas.insert(nombre, w);
    }
    return grillas;
}

// The windows, grids and lists that do not take the room a maximised window gains, with why.
const QMap<QString, const char*>& sinCrecer()
{
    static const QMap<QString, const char*> lista = {
        {QStringLiteral("Config/(contents) height"),
         "the mail settings' three boxes; the attachment panel, when open, takes the height"},
        {QStringLiteral("FORM_acercade/(contents) height"), "the about box, a fixed picture"},
        {QStringLiteral("FORM_acercade/(contents) width"), "the about box, a fixed picture"},
        {QStringLiteral("FormDecProm/lst_DecProm width"),
         "codes beside the levels, side by side; the exceptions' names take the width"},
        {QStringLiteral("FormDecProm/lst_niveles width"),
         "level numbers, side by side with the codes; the exceptions' names take the width"},
        {QStringLiteral("FormFechas notas/lst_periodos height"),
         "a year's periods, three or four lines, show whole at the list's size"},
        {QStringLiteral("FormFechas notas/lst_periodos width"),
         "a year's periods, a few words each; the student's details beside take the width"},
        {QStringLiteral("Form_EstadUTP rendimientocurso/lst_niveles_rendcurso height"),
         "a teaching type's levels, among the search fields; the results grid takes the height"},
        {QStringLiteral("Form_Estpnivel rendimientocurso/lst_niveles_rendcurso height"),
         "a teaching type's levels, among the search fields; the results grid takes the height"},
        {QStringLiteral("Form_Informe_Personalidad/txt_observacion height"),
         "the chosen student's observation, not a list; the grid above takes the height"},
        {QStringLiteral("Form_Informes2Fnza ccobranza/lst_cursosinf height"),
         "the courses to choose, among the run's fields; the guardians' grid below takes the height"},
        {QStringLiteral("Form_Informes_Postulantes_Web consultaboletas/List1 height"),
         "the fields to show, above the results; the results grid takes the height"},
        {QStringLiteral("Form_Informes_Postulantes_Web/List1 height"),
         "the fields to show, above the results; the results grid takes the height"},
        {QStringLiteral("Form_Letras_Principal individual/Lst_Indtipoalu_letras height"),
         "the three student types show whole; the students' grid below takes the height"},
        {QStringLiteral("Form_Letras_Principal/Lst_Indtipoalu_letras height"),
         "the three student types show whole; the students' grid below takes the height"},
        {QStringLiteral("Form_Matr_Alu_Act_Prox_Agno_tol/lst_descuentos_nombre width"),
         "the discounts column beside the enrolment form; the discount names show whole"},
        {QStringLiteral("Form_PromALu/lst_niveles height"),
         "a teaching type's levels show whole; the students' grid beside takes the room"},
        {QStringLiteral("Form_PromALu/lst_niveles width"),
         "a teaching type's levels show whole; the students' grid beside takes the room"},
        {QStringLiteral("Form_asist_sub/lstGrado width"),
         "a course's grades and letters, a few characters each; the grid beside takes the width"},
        {QStringLiteral("Form_asist_sub/lstLetra width"),
         "a course's grades and letters, a few characters each; the grid beside takes the width"},
        {QStringLiteral("Form_asistencia2/gridCalend height"),
         "a month's calendar: its weeks show whole at its size"},
        {QStringLiteral("Form_InformesFnza consultaboletas/Lst_Campos_Grilla width"),
         "the receipt query's fourteen short field names; the result grid beside takes the width"},
        {QStringLiteral("Form_fichabeca/GrdNotas height"),
         "the student's three averages, one row under its headings; the fee grid below takes the height"},
        {QStringLiteral("Form_fichabeca fichapost/GrdNotas height"),
         "the student's three averages, one row under its headings; the fee grid below takes the height"},
        {QStringLiteral("Form_letras_estado/(contents) height"),
         "the bill annulment window is of fixed size, its frames laid in one place, without maximise"},
        {QStringLiteral("Form_letras_estado/(contents) width"),
         "the bill annulment window is of fixed size, its frames laid in one place, without maximise"},
        {QStringLiteral("Form_letras_estado/msh_letras height"),
         "the bill annulment window is of fixed size: its grid keeps the size it was laid with"},
        {QStringLiteral("Form_letras_estado/msh_letras width"),
         "the bill annulment window is of fixed size: its grid scrolls its eleven columns sideways"},
        {QStringLiteral("Form_pre_2_eval_evaluacion/txt_observacion height"),
         "the chosen student's observation, not a list; the grid above takes the height"},
        {QStringLiteral("Form_pre_3_eval_evaluacion/txt_observacion height"),
         "the chosen student's observation, not a list; the grid above takes the height"},
        {QStringLiteral("Form_pre_eval_evaluacion/txt_observacion height"),
         "the chosen student's observation, not a list; the grid above takes the height"},
        {QStringLiteral("Form_pre_eval_evaluacion_Semestre/txt_observacion height"),
         "the chosen student's observation, not a list; the grid above takes the height"},
    };
    return lista;
}

// The grids and lists that show too few rows as their window opens (the rule of test::FilasPocas)
// not mended yet, by window and grid. One mended must leave the list.
const QSet<QString>& filasPendientes()
{
    static const QSet<QString> lista = {
    };
    return lista;
}

class GrillasCrecen : public RecorreVentanas {
protected:
    GrillasCrecen() { concedeTodasLasEntradas(); }

    // The main window, or the window of its own `propia`.
    void captura(const QString& nombre, const char* estado, QWidget* propia = nullptr)
    {
        if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
            (propia ? propia : static_cast<QWidget*>(&main))->grab().save(QDir(qEnvironmentVariable("KALMEO_CAPTURAS"))
                                     .filePath(QStringLiteral("grillas_%1_%2.png").arg(nombre, QLatin1String(estado))));
    }

    // Opens the window (in a mode), notes its grids, maximises it and names each grid that took none of the
    // room it gained: "window mode/grid height" or "… width".
    // With a panel, the panel is shown first and named after the window: "window mode +panel/grid …".
    void revisa(const QString& ventanaNombre, const QString& modo, const PanelDeVentana* panel = nullptr)
    {
        QMdiSubWindow* subventana = abre(ventanaNombre, modo);
        // A window of its own outside the work area is its own frame.
        QWidget* ventana = subventana ? static_cast<QWidget*>(subventana) : suelta(ventanaNombre);
        if (!ventana)
            return;
        QWidget* contenidoVentana = subventana ? subventana->widget() : ventana;
        const QString nombre = subventana ? muestraPanel(subventana, ventanaNombre, modo, panel) : ventanaNombre;
        abiertasAqui << nombre;
        const QSize antes = ventana->size();
        QMap<QString, QSize> tamanos;
        const auto grillas = grillasDe(contenidoVentana);
        QMap<QString, int> filasAntes;
        for (auto g = grillas.begin(); g != grillas.end(); ++g) {
            tamanos.insert(g.key(), g.value()->size());
            if (auto* v = qobject_cast<QAbstractItemView*>(g.value().data()))
                filasAntes.insert(g.key(), test::FilasQueCaben(v));
        }
        const int altoAntes = contenidoVentana->height();
        captura(nombre, "normal", subventana ? nullptr : ventana);
        // Grown well past the work area, the window shows which of its grids it gives height to.
        ventana->resize(ventana->width(), ventana->height() + kCrecida);
        procesaEventos();
        QMap<QString, int> crecidas;
        for (auto g = grillas.begin(); g != grillas.end(); ++g)
            if (filasAntes.contains(g.key()) && g.value())
                crecidas.insert(g.key(), g.value()->height() - tamanos.value(g.key()).height());
        const int crecio = contenidoVentana->height() - altoAntes;
        ventana->showMaximized();
        procesaEventos();
        captura(nombre, "maximizada", subventana ? nullptr : ventana);
        // A few pixels are the frame's, not room for the grid.
        const bool masAlta = ventana->height() > antes.height() + 8;
        const bool masAncha = ventana->width() > antes.width() + 8;
        // The window's contents fill the maximised frame: "window/(contents) …".
        const QSize contenido = contenidoVentana->size();
        const QSize marco = ventana->contentsRect().size();
        if (contenido.height() < marco.height() - 8)
            hallazgos << nombre + QStringLiteral("/(contents) height");
        if (contenido.width() < marco.width() - 8)
            hallazgos << nombre + QStringLiteral("/(contents) width");
        revisaFilas(ventanaNombre, nombre, grillas, tamanos, filasAntes, crecidas, altoAntes, crecio);
        for (auto g = grillas.begin(); g != grillas.end(); ++g) {
            if (!g.value() || !g.value()->isVisible())
                continue;
            const QSize era = tamanos.value(g.key());
            const QString donde = nombre + QLatin1Char('/') + g.key();
            if (masAlta && g.value()->height() <= era.height())
                hallazgos << donde + QStringLiteral(" height");
            if (masAncha && g.value()->width() <= era.width())
                hallazgos << donde + QStringLiteral(" width");
            if (qEnvironmentVariableIsSet("KALMEO_TAMANOS"))
                qInfo("%s: %dx%d -> %dx%d (window %dx%d -> %dx%d)", qPrintable(donde), era.width(), era.height(),
                      g.value()->width(), g.value()->height(), antes.width(), antes.height(), ventana->width(),
                      ventana->height());
        }
        cierraLasVentanas(main);
    }

    // The grids and lists that showed too few rows as the window opened (test::FilasPocas):
    // `tamanos` and `filasAntes` as they were, `crecidas` what each took of the `crecio` pixels the
    // window grew past the work area, the window now maximised.
    void revisaFilas(const QString& ventana, const QString& nombre, const QMap<QString, QPointer<QWidget>>& grillas,
                     const QMap<QString, QSize>& tamanos, const QMap<QString, int>& filasAntes,
                     const QMap<QString, int>& crecidas, int altoAntes, int crecio)
    {
        std::vector<test::GrillaMedida> medidas;
        for (auto f = filasAntes.begin(); f != filasAntes.end(); ++f) {
            auto* v = qobject_cast<QAbstractItemView*>(grillas.value(f.key()).data());
            if (v && v->isVisible())
                medidas.push_back({f.key(), f.value(), test::FilasQueCaben(v), test::FilasDebajo(v),
                                   tamanos.value(f.key()).height(), crecidas.value(f.key())});
        }
        for (const auto& [grilla, detalle] : test::FilasPocas(medidas, altoAntes, crecio))
            anota(filas, ventana, grilla, nombre + QStringLiteral(": ") + detalle);
    }

    // Every window in every mode, and with each panel, on the workstation's screen.
    void revisaTodas()
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
        for (const VentanaEnModo& v : ventanasEnSusModos(main.registry()))
            revisa(v.nombre, v.modo);
        for (const PanelDeVentana& p : panelesDeVentanas())
            revisa(QString::fromLatin1(p.ventana), QString::fromLatin1(p.modo), &p);
        revisaElRecorrido();
    }

    static constexpr int kCrecida = 300;

    QStringList hallazgos;
    QStringList abiertasAqui;
    QMap<QString, QStringList> filas;
};

TEST_F(GrillasCrecen, EveryMaximisedWindowGivesItsGridsTheRoomItGains)
{
    revisaTodas();
    hallazgos.removeDuplicates();
    if (qEnvironmentVariableIsSet("KALMEO_TAMANOS"))
        qInfo("not opened: %s", qPrintable(sinAbrir.join(QLatin1Char(' '))));

    QStringList nuevos;
    for (const QString& h : hallazgos)
        if (!sinCrecer().contains(h))
            nuevos << h;
    EXPECT_TRUE(nuevos.isEmpty()) << "contents, grids and lists that take none of the room a maximised window gains:\n"
                                  << nuevos.join(QLatin1Char('\n')).toStdString();
    QStringList yaCrecen;
    for (auto l = sinCrecer().begin(); l != sinCrecer().end(); ++l)
        if (abiertasAqui.contains(l.key().section(QLatin1Char('/'), 0, 0)) && !hallazgos.contains(l.key()))
            yaCrecen << l.key();
    EXPECT_TRUE(yaCrecen.isEmpty()) << "these grow now, take them off the list:\n"
                                    << yaCrecen.join(QLatin1Char('\n')).toStdString();
}

// As it opens, every window shows enough rows of its grids and lists (the rule of test::FilasPocas).
TEST_F(GrillasCrecen, EveryWindowOpensShowingEnoughRowsOfItsGrids)
{
    revisaTodas();
    // With KALMEO_FILAS naming a file, every grid found showing too few rows goes there, one line each.
    escribeHallados(filas, "KALMEO_FILAS");
    comparaConPendientes(filas, filasPendientes(), "grids showing too few rows as their window opens");
}

}  // namespace
}  // namespace kalmeo::shell
