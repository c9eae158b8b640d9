// The measure of cut texts that the every-window test relies on: it names a control whose text does
// not show whole, and stays quiet on one that shows it, so the window test has no false alarms.

#include "platform/ui/grid.h"
#include "testkit/textos_cortados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <utility>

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

// Qt places a heading's line, blanks and all, by the heading's alignment: a heading as wide as its
// text without its blanks is named cut where the blanks push the text out (after a centred or
// right-aligned text, before a centred or left-aligned one), and not where they fall outside.
TEST(TextosCortados, NamesAHeadingWhoseBlanksPushItsTextOut)
{
    struct Caso {
        Qt::Alignment alineacion;
        const char* texto;
        bool cortado;
    };
    for (const Caso& c : {Caso{Qt::AlignLeft, "Apoderado ", false}, Caso{Qt::AlignLeft, " Apoderado", true},
                          Caso{Qt::AlignHCenter, "Apoderado ", true}, Caso{Qt::AlignHCenter, " Apoderado", true},
                          Caso{Qt::AlignHCenter, " Apoderado ", false}, Caso{Qt::AlignRight, "Apoderado ", true},
                          Caso{Qt::AlignRight, " Apoderado", false}}) {
        SCOPED_TRACE(c.texto);
        SCOPED_TRACE(static_cast<int>(c.alineacion));
        QWidget ventana;
        ventana.resize(400, 200);
        auto* t = pon<QTableWidget>(&ventana, "t", {0, 0, 400, 200});
        t->setColumnCount(1);
        t->horizontalHeader()->setHighlightSections(false);  // its headings in the font measured here
        auto* encabezado = new QTableWidgetItem(QString::fromUtf8(c.texto));
        encabezado->setTextAlignment(c.alineacion | Qt::AlignVCenter);
        t->setHorizontalHeaderItem(0, encabezado);
        QStyleOptionHeader opcion;
        opcion.initFrom(t->horizontalHeader());
        opcion.text = QStringLiteral("Apoderado");
        t->setColumnWidth(0, t->style()->sizeFromContents(QStyle::CT_HeaderSection, &opcion, QSize(), t->horizontalHeader()).width());
        ventana.show();
        EXPECT_EQ(controlesCortados(ventana), c.cortado ? QStringList{QStringLiteral("t")} : QStringList());
    }
}

// The columns ColumnasCortadas names in the window, by grid.
QStringList columnasCortadas(const QWidget& ventana)
{
    QStringList nombres;
    for (const Recorte& r : ColumnasCortadas(ventana))
        nombres << r.control;
    return nombres;
}

// The cell as the view draws it, at the column's width now; its last pixels, where a grid line
// falls, left out.
QImage celdaDibujada(QAbstractItemView& vista, const QModelIndex& indice)
{
    QCoreApplication::processEvents();
    const QRect celda = vista.visualRect(indice);
    return vista.viewport()->grab(celda.adjusted(0, 0, -2, 0)).toImage();
}

QImage comienzo(const QImage& imagen, const QImage& como)
{
    return imagen.copy(0, 0, como.width(), como.height());
}

struct CasoCelda {
    const char* que;
    // Builds a view named "v" in the window whose column 0 holds the cell, returns it and the cell.
    std::function<std::pair<QAbstractItemView*, QModelIndex>(QWidget* ventana)> pone;
    std::function<void(QAbstractItemView*, int ancho)> ancho;
};

class CeldasCortadasCasos : public ::testing::TestWithParam<CasoCelda> {};

// Narrowed a pixel at a time, the column is named from the first width at which Qt draws its cell
// otherwise than a wide column does (an ellipsis in place of the text's end), and not before.
TEST_P(CeldasCortadasCasos, NamesTheColumnFromTheWidthAtWhichQtCutsTheCell)
{
    QWidget ventana;
    ventana.resize(700, 300);
    auto [vista, indice] = GetParam().pone(&ventana);
    ventana.show();
    const int amplio = vista->fontMetrics().horizontalAdvance(kTexto) + 120;
    GetParam().ancho(vista, amplio);
    const QImage entera = celdaDibujada(*vista, indice);
    ASSERT_EQ(columnasCortadas(ventana), QStringList());
    int ancho = amplio;
    while (ancho > 10) {
        GetParam().ancho(vista, ancho - 1);
        QCoreApplication::processEvents();
        if (!columnasCortadas(ventana).isEmpty())
            break;
        --ancho;
    }
    ASSERT_GT(ancho, 10) << "never named";
    // The narrowest width not named draws the cell as the wide column does; a pixel less does not.
    GetParam().ancho(vista, ancho);
    const QImage justa = celdaDibujada(*vista, indice);
    EXPECT_EQ(justa, comienzo(entera, justa));
    GetParam().ancho(vista, ancho - 1);
    const QImage corta = celdaDibujada(*vista, indice);
    EXPECT_NE(corta, comienzo(entera, corta));
    EXPECT_EQ(columnasCortadas(ventana), QStringList{QStringLiteral("v")});
}

std::pair<QAbstractItemView*, QModelIndex> tabla(QWidget* ventana, const std::function<void(QTableWidgetItem*)>& da = {})
{
    auto* t = pon<QTableWidget>(ventana, "v", {10, 10, 680, 200});
    t->setWordWrap(false);  // one line, cut at the column's edge (wrapping: the next test)
    t->setColumnCount(2);
    t->setRowCount(2);
    auto* item = new QTableWidgetItem(kTexto);
    if (da)
        da(item);
    t->setItem(0, 0, item);
    t->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Uno")));
    return {t, t->model()->index(0, 0)};
}

void anchoTabla(QAbstractItemView* v, int ancho)
{
    static_cast<QTableView*>(v)->setColumnWidth(0, ancho);
}

INSTANTIATE_TEST_SUITE_P(
        Celdas, CeldasCortadasCasos,
        ::testing::Values(
                CasoCelda{"a table's cell", [](QWidget* v) { return tabla(v); }, anchoTabla},
                CasoCelda{"a bold cell",
                          [](QWidget* v) {
                              return tabla(v, [](QTableWidgetItem* i) {
                                  QFont negrita;
                                  negrita.setBold(true);
                                  i->setFont(negrita);
                              });
                          },
                          anchoTabla},
                CasoCelda{"a cell with a tick box",
                          [](QWidget* v) { return tabla(v, [](QTableWidgetItem* i) { i->setCheckState(Qt::Unchecked); }); },
                          anchoTabla},
                CasoCelda{"a table without grid lines",
                          [](QWidget* v) {
                              auto r = tabla(v);
                              static_cast<QTableView*>(r.first)->setShowGrid(false);
                              return r;
                          },
                          anchoTabla},
                CasoCelda{"a tree's child, indented",
                          [](QWidget* v) {
                              auto* t = pon<QTreeWidget>(v, "v", {10, 10, 680, 200});
                              t->setColumnCount(2);
                              auto* padre = new QTreeWidgetItem(t, {QStringLiteral("Curso")});
                              auto* hijo = new QTreeWidgetItem(padre, {kTexto});
                              t->expandAll();
                              return std::pair<QAbstractItemView*, QModelIndex>{t, t->indexFromItem(hijo)};
                          },
                          [](QAbstractItemView* v, int ancho) {
                              auto* t = static_cast<QTreeWidget*>(v);
                              t->header()->resizeSection(0, ancho + t->indentation());
                          }}));

// A text that wraps shows whole in a row high enough for its lines, and is cut in a row of one
// line or once it does not wrap; a hidden column, a hidden row and a hidden grid are not measured;
// a row heading and the corner over a grid's row headings are named when cut.
TEST(ColumnasCortadas, WrapsHiddenPartsRowHeadingsAndTheCorner)
{
    struct Caso {
        const char* que;
        std::function<void(QWidget*)> pone;
        bool cortada;
    };
    const QString dos = QStringLiteral("Distribución alumnos");
    auto conTexto = [](QWidget* v, const QString& texto, int ancho, int alto) {
        auto* t = pon<QTableWidget>(v, "v", {10, 10, 680, 200});
        t->setColumnCount(2);
        t->setRowCount(1);
        t->setItem(0, 0, new QTableWidgetItem(texto));
        t->setColumnWidth(0, ancho);
        t->setRowHeight(0, alto);
        return t;
    };
    const int linea = QFontMetrics(QFont()).lineSpacing();
    const int media = QFontMetrics(QFont()).horizontalAdvance(dos) * 2 / 3;
    const Caso casos[] = {
        {"two lines in a row for two", [&](QWidget* v) { conTexto(v, dos, media, 2 * linea + 8); }, false},
        {"two lines in a row for one", [&](QWidget* v) { conTexto(v, dos, media, linea + 6); }, true},
        {"a text that does not wrap",
         [&](QWidget* v) { conTexto(v, dos, media, 2 * linea + 8)->setWordWrap(false); }, true},
        {"a hidden column",
         [&](QWidget* v) {
             auto* t = conTexto(v, kTexto, 40, linea + 6);
             t->setColumnHidden(0, true);
         },
         false},
        {"a hidden row",
         [&](QWidget* v) {
             auto* t = conTexto(v, kTexto, 40, linea + 6);
             t->setRowHidden(0, true);
         },
         false},
        {"a hidden grid", [&](QWidget* v) { conTexto(v, kTexto, 40, linea + 6)->hide(); }, false},
        {"a row heading",
         [&](QWidget* v) {
             auto* t = conTexto(v, QStringLiteral("1"), 100, linea + 6);
             t->setVerticalHeaderLabels({kTexto});
             t->verticalHeader()->setFixedWidth(60);
         },
         true},
        {"the corner over the row headings",
         [&](QWidget* v) {
             auto* g = pon<platform::FlexGrid>(v, "v", {10, 10, 680, 200});
             g->setCols(3);
             g->setRows(3);
             g->setFixedCols(1);
             g->setTextMatrix(0, 0, kTexto);
             g->verticalHeader()->setFixedWidth(60);  // as a window might force it
         },
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        QWidget ventana;
        ventana.resize(700, 300);
        c.pone(&ventana);
        ventana.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(columnasCortadas(ventana), c.cortada ? QStringList{QStringLiteral("v")} : QStringList());
    }
}

}  // namespace
}  // namespace kalmeo::test
