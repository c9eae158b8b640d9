#include "catalogs/ui/man_tab_frame.h"

#include "common/ui/anchos.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kalmeo::catalogs {

TabFrame::TabFrame(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    grid_ = new QGridLayout(this);
    grid_->setColumnStretch(1, 1);
}

void TabFrame::addRow(const QString& label, QWidget* w)
{
    if (!label.isEmpty())
        grid_->addWidget(new QLabel(label, this), row_, 0);
    grid_->addWidget(w, row_, 1);
    ++row_;
}

QLineEdit* TabFrame::addBox(const QString& label, const QString& name, int maxLength)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(name);
    c->setProperty("etiqueta", label);
    if (maxLength > 0)
        common::LimitaCaja(c, maxLength);
    addRow(label, c);
    return c;
}

QComboBox* TabFrame::addCombo(const QString& label, const QString& name, bool editable)
{
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setEditable(editable);
    addRow(label, c);
    return c;
}

QListWidget* TabFrame::addList(const QString& name)
{
    auto* l = new QListWidget(this);
    l->setObjectName(name);
    // A match list shows a few names at once, whatever room the window's size leaves.
    l->setMinimumHeight(5 * l->fontMetrics().lineSpacing() + 2 * l->frameWidth() + 4);
    l->hide();
    addRow({}, l);
    return l;
}

void TabFrame::addButtons(const QString& accept, const QString& remove, const QString& cancel,
                          const QString& statusName)
{
    status_ = new QLabel(this);
    status_->setObjectName(statusName.isEmpty() ? objectName() + QStringLiteral("_estado") : statusName);
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    grid_->addWidget(status_, row_, 0, 1, 2);
    grid_->setRowStretch(row_ + 1, 1);

    auto* column = new QVBoxLayout;
    accept_ = new QPushButton(QStringLiteral("Aceptar"), this);
    accept_->setObjectName(accept);
    remove_ = new QPushButton(QStringLiteral("Eliminar"), this);
    remove_->setObjectName(remove);
    cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel_->setObjectName(cancel);
    for (QPushButton* b : {accept_, remove_, cancel_}) {
        b->setAutoDefault(false);
        column->addWidget(b);
    }
    column->addStretch();
    grid_->addLayout(column, 0, 2, row_ + 1, 1);
    QObject::connect(cancel_, &QPushButton::clicked, this, [this] {
        if (onCancel)
            onCancel();
    });
}

void TabFrame::moveTo(QWidget* w)
{
    w->setEnabled(true);
    w->setFocus();
}

void TabFrame::setBoxRule(QLineEdit* box, ReglaCaja rule)
{
    rules_.insert(box, std::move(rule));
}

bool TabFrame::checkTypedTexts()
{
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (!box->isModified() || box->isReadOnly() || box->echoMode() != QLineEdit::Normal)
            continue;
        const QString capitals = box->text().toUpper();
        const std::optional<QChar> refused = caracterNoAdmitido(capitals, windowKeys_, rules_.value(box));
        if (refused) {
            const QString label = box->property("etiqueta").toString();
            const QString text = label.isEmpty()
                                     ? QStringLiteral("Este campo no admite el carácter «%1».").arg(*refused)
                                     : QStringLiteral("El campo %1 no admite el carácter «%2».").arg(label, *refused);
            platform::msgBox(text, platform::Icon::None, {}, platform::Buttons::Ok);
            box->setEnabled(true);
            box->setFocus();
            box->selectAll();
            return false;
        }
        if (capitals != box->text()) {
            const QSignalBlocker quiet(box);
            const int cursor = box->cursorPosition();
            box->setText(capitals);
            box->setCursorPosition(cursor);
        }
    }
    return true;
}

}  // namespace kalmeo::catalogs
