#include "platform/ui/merging_header.h"
#include "testkit/textos_cortados.h"

#include <QCoreApplication>
#include <QTableWidget>

#include <gtest/gtest.h>

using kalmeo::platform::MergingHeader;

namespace {

// A table of four columns, narrow, the middle two under the same heading.
struct Tabla {
    explicit Tabla(const QStringList& encabezados)
    {
        tabla.setObjectName(QStringLiteral("tabla"));
        tabla.setHorizontalHeader(new MergingHeader(&tabla));
        tabla.setColumnCount(4);
        tabla.setRowCount(1);
        tabla.setHorizontalHeaderLabels(encabezados);
        for (int c = 0; c < 4; ++c)
            tabla.setColumnWidth(c, 20);
        tabla.resize(700, 200);
        tabla.show();
        QCoreApplication::processEvents();
    }
    MergingHeader& encabezado() { return *static_cast<MergingHeader*>(tabla.horizontalHeader()); }
    QTableWidget tabla;
};

const QString kAsignatura = QStringLiteral("       Asignatura impartida       ");

// Equal neighbouring headings are one heading over their columns; columns narrower than their
// heading grow until it shows whole, the two under one heading together, and a heading set later
// grows its column too.
TEST(MergingHeader, EqualHeadingsAreOneAndNoHeadingShowsCut)
{
    Tabla t({QStringLiteral(" Sector "), kAsignatura, kAsignatura, QStringLiteral(" Situación")});
    EXPECT_EQ(t.encabezado().run(1), (std::pair{1, 2}));
    EXPECT_EQ(t.encabezado().run(2), (std::pair{1, 2}));
    EXPECT_EQ(t.encabezado().run(0), (std::pair{0, 0}));
    EXPECT_TRUE(kalmeo::test::TextosCortados(t.tabla).empty());
    const int primera = t.tabla.columnWidth(1);
    EXPECT_GT(t.tabla.columnWidth(2), primera) << "the last column of the heading takes what it needs";

    t.tabla.setHorizontalHeaderLabels({QStringLiteral("Sector"), QStringLiteral("Subsector impartido "),
                                       QStringLiteral("Subsector impartido"), QStringLiteral("Situación")});
    EXPECT_EQ(t.encabezado().run(1), (std::pair{1, 1})) << "a blank tells them apart";
    EXPECT_TRUE(kalmeo::test::TextosCortados(t.tabla).empty());
    EXPECT_GT(t.tabla.columnWidth(1), primera);
}

}  // namespace
