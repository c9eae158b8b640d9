// The measure of cut texts that the every-window test relies on: it names a control whose text does
// not show whole, and stays quiet on one that shows it, so the window test has no false alarms.

#include "platform/ui/grid.h"
#include "testkit/textos_cortados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace kalmeo::test {
namespace {

QStringList controlesCortados(const QWidget& ventana)
{
    QStringList nombres;
    for (const Recorte& r : TextosCortados(ventana))
        nombres << r.control;
    return nombres;
}

template <typename W>
W* pon(QWidget* padre, const char* nombre, QRect donde)
{
    auto* w = new W(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    w->setGeometry(donde);
    return w;
}

const QString kTexto = QStringLiteral("Fecha de vencimiento del documento");

struct Caso {
    const char* que;
    std::function<void(QWidget* ventana, int ancho)> pone;  // one control named "c", `ancho` wide
};

// Each control once wide enough for its text (whole), once 20 pixels short of it (cut).
class TextosCortadosCasos : public ::testing::TestWithParam<Caso> {};

int anchoDe(const QWidget& ventana) { return ventana.fontMetrics().horizontalAdvance(kTexto); }

TEST_P(TextosCortadosCasos, NamesTheControlOnlyWhenItsTextIsCut)
{
    for (const bool corto : {false, true}) {
        SCOPED_TRACE(corto ? "short" : "wide");
        QWidget ventana;
        ventana.resize(800, 300);
        const int ancho = anchoDe(ventana) + (corto ? -20 : 60);
        GetParam().pone(&ventana, ancho);
        ventana.show();
        EXPECT_EQ(controlesCortados(ventana), corto ? QStringList{QStringLiteral("c")} : QStringList())
                << GetParam().que;
    }
}

INSTANTIATE_TEST_SUITE_P(
        Controles, TextosCortadosCasos,
        ::testing::Values(
                Caso{"label", [](QWidget* v, int a) { pon<QLabel>(v, "c", {10, 10, a, 20})->setText(kTexto); }},
                Caso{"label with a mnemonic and a buddy",
                     [](QWidget* v, int a) {
                         auto* l = pon<QLabel>(v, "c", {10, 10, a, 20});
                         l->setText(QStringLiteral("&") + kTexto);
                         l->setBuddy(pon<QLineEdit>(v, "caja", {10, 40, 100, 24}));
                     }},
                Caso{"wrapped label, two lines high",
                     [](QWidget* v, int a) {
                         auto* l = pon<QLabel>(v, "c", {10, 10, 200, v->fontMetrics().lineSpacing() * 2 + 2});
                         l->setWordWrap(true);
                         const QString tres = kTexto + QLatin1Char(' ') + kTexto + QLatin1Char(' ') + kTexto;
                         l->setText(a < anchoDe(*v) ? tres : kTexto);
                     }},
                Caso{"button",
                     [](QWidget* v, int a) { pon<QPushButton>(v, "c", {10, 10, a + 6, 30})->setText(kTexto); }},
                Caso{"check box",
                     [](QWidget* v, int a) { pon<QCheckBox>(v, "c", {10, 10, a + 24, 24})->setText(kTexto); }},
                Caso{"radio button",
                     [](QWidget* v, int a) { pon<QRadioButton>(v, "c", {10, 10, a + 24, 24})->setText(kTexto); }},
                Caso{"read-only box",
                     [](QWidget* v, int a) {
                         auto* e = pon<QLineEdit>(v, "c", {10, 10, a + 10, 24});
                         e->setText(kTexto);
                         e->setReadOnly(true);
                     }},
                Caso{"list",
                     [](QWidget* v, int a) {
                         auto* c = pon<QComboBox>(v, "c", {10, 10, a + 30, 24});
                         c->addItems({QStringLiteral("Uno"), kTexto, QStringLiteral("Dos")});
                     }},
                Caso{"label its frame cuts",
                     [](QWidget* v, int a) {
                         auto* marco = pon<QFrame>(v, "marco", {10, 10, a, 40});
                         pon<QLabel>(marco, "c", {0, 10, anchoDe(*v) + 20, 20})->setText(kTexto);
                     }},
                Caso{"grid heading",
                     [](QWidget* v, int a) {
                         auto* g = pon<platform::FlexGrid>(v, "c", {10, 10, 700, 200});
                         g->setFormatString(QStringLiteral("<Curso|<") + kTexto);
                         g->setColumnWidth(1, a);  // as the user drags it
                     }},
                Caso{"grid heading over two columns",
                     [](QWidget* v, int a) {
                         auto* g = pon<platform::FlexGrid>(v, "c", {10, 10, 700, 200});
                         g->setFormatString(QStringLiteral("<Curso|<X|<X"));
                         g->setTextMatrix(0, 1, kTexto);
                         g->setTextMatrix(0, 2, kTexto);
                         g->mergeEqualCells(0);
                         g->setColumnWidth(1, a / 2);
                         g->setColumnWidth(2, a / 2);
                     }}));

// A control that only scrolling brings into view shows its text whole; a hidden one is not looked at;
// blanks after a heading's text are not cut from it.
TEST(TextosCortados, LeavesOutWhatScrollsIntoViewWhatIsHiddenAndTrailingBlanks)
{
    QWidget ventana;
    ventana.resize(400, 200);
    auto* area = pon<QScrollArea>(&ventana, "area", {0, 0, 200, 100});
    auto* dentro = new QWidget;
    dentro->resize(900, 600);
    pon<QLabel>(dentro, "lejos", {500, 400, anchoDe(ventana) + 10, 20})->setText(kTexto);
    area->setWidget(dentro);
    pon<QLabel>(&ventana, "oculta", {10, 150, 20, 20})->setText(kTexto);
    ventana.findChild<QLabel*>(QStringLiteral("oculta"))->hide();
    auto* g = pon<platform::FlexGrid>(&ventana, "grilla", {210, 0, 190, 100});
    g->setFormatString(QStringLiteral("<Profesor") + QString(40, QLatin1Char(' ')));
    g->setColWidth(0, platform::FlexGrid::pixelsToTwips(100, g->logicalDpiX()));
    ventana.show();
    EXPECT_EQ(controlesCortados(ventana), QStringList());
}

}  // namespace
}  // namespace kalmeo::test
