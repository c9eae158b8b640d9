#pragma once
// "Carga convenios": the collection agency's three files into the shared database.

#include <QWidget>

class QPushButton;

namespace kalmeo::finance {

class Form_Carga_Convenios : public QWidget {
    Q_OBJECT
public:
    explicit Form_Carga_Convenios(QWidget* parent = nullptr);

    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    void carga(int tipo);
};

}  // namespace kalmeo::finance
