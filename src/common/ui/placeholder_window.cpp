/*
 * Shows the window's caption over a fixed notice, both centred and kept mid-height by a stretch
 * above and below.
 */
#include "common/ui/placeholder_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kalmeo::common {

PlaceholderWindow::PlaceholderWindow(const OpenContext& context, QWidget* parent) : QWidget(parent), mode_(context.mode)
{
    // The name goes only into the object name; the texts on screen use the caption.
    setObjectName(context.name);
    setWindowTitle(context.caption);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* caption = new QLabel(context.caption, this);
    caption->setObjectName(QStringLiteral("lbl_titulo"));
    // Starts from the label's own font, so the family stays: 10 points become 12, in bold.
    QFont negrita = caption->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.2);
    caption->setFont(negrita);
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    auto* aviso = new QLabel(QStringLiteral("Esta ventana aún no está disponible en esta versión de Kalmeo."), this);
    aviso->setObjectName(QStringLiteral("lbl_aviso"));
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setWordWrap(true);
    layout->addWidget(aviso);
    layout->addStretch();
    setMinimumSize(420, 160);
}

}  // namespace kalmeo::common
