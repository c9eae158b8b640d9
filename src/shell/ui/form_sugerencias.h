#pragma once
// "Actualización Kalmeo": the release notes, newest first, shown once to each user (by full name)
// when notes newer than the user's mark exist.

#include "shell/form_sugerencias.h"

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace kalmeo::shell {

class Form_sugerencias : public QWidget {
    Q_OBJECT
public:
    explicit Form_sugerencias(QWidget* parent = nullptr);

    int idMostrado() const { return idMostrado_; }

    // Window size of the notes, in twips.
    static constexpr int kAnchoTwips = 6045;
    static constexpr int kAltoTwips = 3360;

private:
    void cmdNextTip_Click();
    void muestraNota(int id);

    int idNuevo_ = 0;     // the newest note's id
    int idMostrado_ = 0;
    QFrame* Picture1;
    QLabel* Label1;
    QLabel* lblTipText;
    QLabel* Image1;
    QPushButton* cmdNextTip;
    QPushButton* cmdOK;
};

}  // namespace kalmeo::shell
