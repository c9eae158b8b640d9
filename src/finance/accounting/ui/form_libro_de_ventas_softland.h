#pragma once
// Form_libro_de_ventas_softland ("Libro de ventas Sofland"): the accounting system's sales documents
// of two dates in a workbook, by range, one by one or in the accounting view
// (finance/accounting/libro_softland.h).

#include "finance/accounting/libro_softland.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::finance {

class Form_libro_de_ventas_softland : public QWidget {
    Q_OBJECT
public:
    explicit Form_libro_de_ventas_softland(QWidget* parent = nullptr);

    QRadioButton *Option1, *Option2, *Option3;
    QLabel *Label1, *Label2;
    QDateEdit *dtp_inicio, *dtp_fin;
    QPushButton* Command1;
    QProgressBar* pgbar;

    // What the last run gave, for the tests; the central databases' opener they put in place.
    ResultadoLibroSoftland ultimo;
    AbreBaseCentral abreCentral;

    void Command1_Click();
};

}  // namespace kalmeo::finance
