#pragma once
// The boxes, dialogs and windows of their own that open partly outside the screen the user has
// (its available geometry, without the task bar): a watcher that looks at every window shown while
// it lives, once it has placed itself, and the boxes of the dialogs seam shown as the program shows
// them, over the active window, for the watcher to see.
//
//   test::VigiaPantalla vigia;
//   ... the user's steps ...
//   EXPECT_TRUE(vigia.fuera().empty());

#include "platform/messages.h"
#include "testkit/textos_cortados.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace kalmeo::test {

class VigiaPantalla final : public QObject {
public:
    VigiaPantalla();
    ~VigiaPantalla() override;

    // What opened outside its screen since the last call, looking first at the windows shown
    // meanwhile: each named by its objectName (its class when it has none), with its class, title
    // and where it lay ("WxH at X,Y on a screen of WxH at X,Y").
    std::vector<Recorte> fuera();
    // The window and where it lies when it lies partly outside its screen; nothing when inside.
    static std::optional<Recorte> afuera(const QWidget& ventana);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mira();

    void nota(const QWidget& ventana);

    std::vector<QPointer<QWidget>> mostradas_;
    std::vector<Recorte> fuera_;
};

// Where a rectangle lies, as the findings say it: "WxH at X,Y".
QString DondeEsta(const QRect& r);

// Shows the box the dialogs seam's own responder would show for the request, built and parented
// as it builds it, lets it place itself and closes it unanswered.
void MuestraCaja(const platform::MessageRequest& pedido);
void MuestraCaja(const platform::InputRequest& pedido);
void MuestraCaja(const platform::FileRequest& pedido);

}  // namespace kalmeo::test
