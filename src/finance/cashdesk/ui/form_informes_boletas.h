#pragma once
// Form_informe_boletas_emitidas ("Informe boletas emitidas") and Form_boletas_por_rango ("Boletas
// por rango"): the receipt lists, each written to a workbook that the desktop's spreadsheet opens.

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kalmeo::finance {

class Form_informe_boletas_emitidas : public QWidget {
    Q_OBJECT
public:
    explicit Form_informe_boletas_emitidas(QWidget* parent = nullptr);

    QDateEdit *dtp_inicio, *dtp_fin;
    QPushButton* Command1;
    QProgressBar* pgBar;
    QString rutaPedida;  // where the workbook goes instead of the documents folder (and is not opened)

    void Command1_Click();
};

class Form_boletas_por_rango : public QWidget {
    Q_OBJECT
public:
    explicit Form_boletas_por_rango(QWidget* parent = nullptr);

    QLineEdit *txt_folio_inicial, *txt_folio_final;
    QPushButton* Command1;
    QProgressBar* pgBar;
    QString rutaPedida;

    void Command1_Click();
};

}  // namespace kalmeo::finance
