#pragma once
// The frame of one tab of the table-maintenance windows: labelled boxes down the left, the match
// list under the search box, the bold status label at the foot and "Aceptar", "Eliminar",
// "Cancelar" in a column at the right. Each control carries the program's control name.

#include "catalogs/mantencion.h"

#include <QFrame>
#include <QHash>
#include <QString>

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::catalogs {

class TabFrame : public QFrame {
    Q_OBJECT
public:
    explicit TabFrame(const QString& name, QWidget* parent = nullptr);

    // The state at opening, once the window is shown (focus and enabled states).
    virtual void open() {}
    // A character typed into a control of this frame, after the window's filter; true swallows it.
    virtual bool handleKey(QWidget* target, QChar c)
    {
        Q_UNUSED(target);
        Q_UNUSED(c);
        return false;
    }

    QLabel* status() const { return status_; }
    QPushButton* acceptButton() const { return accept_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* cancelButton() const { return cancel_; }

    // What "Cancelar" does: the window closes.
    std::function<void()> onCancel;

    // The window's own keys besides letters, digits, the blank and "%" ("-#" in Form_man_tab).
    void setWindowKeys(const QString& extras) { windowKeys_ = extras; }
    // Every box of the tab the user typed or pasted into since it was filled: its text is turned to
    // capitals, as the window turns each key, and held to what the window and the box take (pasted
    // text never passed the key filters). False, after the message and with the focus on the box,
    // when one holds a character it would not have taken.
    bool checkTypedTexts();

protected:
    QLineEdit* addBox(const QString& label, const QString& name, int maxLength = 0);
    QComboBox* addCombo(const QString& label, const QString& name, bool editable = false);
    QListWidget* addList(const QString& name);
    void addRow(const QString& label, QWidget* w);
    // The status label and the three buttons; called last.
    void addButtons(const QString& accept, const QString& remove, const QString& cancel,
                    const QString& statusName = {});
    // Enables a box before moving the focus to it, as the Enter chains do.
    static void moveTo(QWidget* w);
    // The box's own keys (digits only, a letter...), beyond the window's filter: for the save's check.
    void setBoxRule(QLineEdit* box, ReglaCaja rule);

    QGridLayout* grid_ = nullptr;
    int row_ = 0;
    QLabel* status_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* cancel_ = nullptr;

private:
    QString windowKeys_;
    QHash<QLineEdit*, ReglaCaja> rules_;
};

}  // namespace kalmeo::catalogs
