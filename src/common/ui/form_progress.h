#pragma once
// The progress window that long operations show while they work: the name of the work and a bar
// with the percentage done. There is one at a time; it lives for one operation.
//
// The usual run, as ProgressRun does it:
//     ProgressRun progreso(QStringLiteral("Guardando ..."), filas - 1);
//     for (int i = 1; i < filas; ++i) { ...; progreso.paso(i); }
// The caller disables its own window or buttons first, and enables them when done.

#include <QPointer>
#include <QWidget>

#include <functional>

class QFrame;
class QMdiSubWindow;
class QLabel;
class QProgressBar;

namespace kalmeo::common {

class Form_Progress : public QWidget {
    Q_OBJECT
public:
    explicit Form_Progress(QWidget* parent = nullptr);

    void setLabel(const QString& trabajo);
    QString label() const;
    // A maximum of 0 or less still shows a bar at 0 %, never the busy animation.
    void setMaximum(int maximo);
    int maximum() const;
    // Kept within 0 and the maximum: a step past the end shows 100 %.
    void setPosition(int posicion);
    int position() const;
    // The percentage as the bar shows it, with "%".
    QString percentText() const;

private:
    QFrame* FormProgress;
    QLabel* Label1;
    QProgressBar* ProgBar1;
};

// Where the progress window is created and shown: the main window puts it in its MDI area.
// Without a host it is a window of its own.
struct ProgressHost {
    std::function<Form_Progress*()> load;       // created unseen when not open
    std::function<void(Form_Progress*)> show;
};
void setProgressHost(ProgressHost host);

// The progress window, loaded unseen when it is not open. Setting its label first loads it, as
// the callers have always done.
Form_Progress& formProgress();
// Shows it, not modally, loading it first when needed.
void showProgress();
// The open progress window, or nullptr.
Form_Progress* openProgress();
// Position back to 0 and the window closed.
void closeProgress();

// One operation's use of the progress window: label, shown, maximum; paso() sets the position and
// lets the user interface handle pending events; the end (also by an exception) closes it and puts
// the window of the work area that was in front when it began in front again (closing it alone
// brought forward whichever window had been opened first).
class ProgressRun {
public:
    ProgressRun(const QString& trabajo, int maximo);
    ~ProgressRun();
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

    void paso(int posicion);
    // The bar moved and painted, with no other event let through: for work that takes no input
    // until it ends.
    void pasoSinEventos(int posicion);
    Form_Progress& window() { return formProgress(); }

private:
    QPointer<QMdiSubWindow> delante_;
};

}  // namespace kalmeo::common
