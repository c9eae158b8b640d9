#include "finance/scholarships/ui/form_listafichabecas.h"

#include <QEvent>

namespace kalmeo::finance {

Form_listafichabecas::Form_listafichabecas(QWidget* parent) : QWidget(parent) {}

int Form_listafichabecas::agnoElegido() const
{
    return 0;
}

const FichaListada* Form_listafichabecas::filaElegida() const
{
    return nullptr;
}

void Form_listafichabecas::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
}

}  // namespace kalmeo::finance
