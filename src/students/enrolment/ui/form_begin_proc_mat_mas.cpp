/*
 * Runs the mass enrolment for the coming year on a worker thread while the window stays
 * responsive. Command1_Click makes its checks on the form's thread, opens a separate connection
 * and starts the worker; the worker's progress and its end come back as queued calls to
 * alumnoHecho, creditoRevisado and termina, so widgets are touched from the form's thread alone.
 * corriendo_ is set before the worker starts and cleared in termina, and while it is true a second
 * start and closing the window are refused.
 */
#include "students/enrolment/ui/form_begin_proc_mat_mas.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/avisos.h"
#include "platform/ui/dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace kalmeo::students {

namespace {

const QString kAvisoMasivo = QStringLiteral(
    "Este Proceso genera la información necesaria en el sistema para dar inicio al proceso de matriculas masivas "
    "para el próximo año académico.\n\n"
    "Antes de ejecutarlo, ingrese todas las reservas y becas de los alumnos que se matricularán el próximo año "
    "escolar; se sugiere ejecutar el proceso solo cuando estén en el sistema.\n\n"
    "Se solicita completa seguridad y cuidado al activar este programa, debido a que cada vez que se ejecute la "
    "información ya generada podría perderse produciendo inconsistencia entre lo impreso previamente y los nuevos "
    "datos.");

// Serves as text and as marker: creditoRevisado and termina look for it in Label2 so that it is
// added once.
const QString kVerificacionMasiva = QStringLiteral("Verificación de cambios criticos");

}  // namespace

Form_Begin_Proc_Mat_Mas::Form_Begin_Proc_Mat_Mas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Begin_Proc_Mat_Mas"));
    setWindowTitle(QStringLiteral("Iniciar Proceso de Matriculas Masivas para el Proximo Año"));
    Label1 = new QLabel(kAvisoMasivo, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Option1[0] = new QRadioButton(QStringLiteral("Alumnos con reservas"), this);
    Option1[1] = new QRadioButton(QStringLiteral("Todos los alumnos excepto los con renuncia"), this);
    for (int i = 0; i < 2; ++i)
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    Option1[0]->setChecked(true);
    PBar = new QProgressBar(this);
    PBar->setObjectName(QStringLiteral("PBar"));
    // A range of 0 to 1 shows an empty bar; 0 to 0 would make Qt draw a busy indicator.
    PBar->setRange(0, 1);
    PBar->setValue(0);
    Command1 = new QPushButton(QStringLiteral("Generar Matrículas Masivas"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto* observacion = new QGroupBox(QStringLiteral("Observación"), this);
    (new QVBoxLayout(observacion))->addWidget(Label1);
    auto* seleccion = new QGroupBox(QStringLiteral("Selección de masivos"), this);
    auto* vs = new QVBoxLayout(seleccion);
    vs->addWidget(Option1[0]);
    vs->addWidget(Option1[1]);
    auto* progreso = new QGroupBox(QStringLiteral("Progreso"), this);
    auto* vp = new QVBoxLayout(progreso);
    vp->addWidget(PBar);
    vp->addWidget(Label2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(observacion);
    v->addWidget(seleccion);
    v->addWidget(progreso);
    v->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// The queued calls and the finished handler use this form, so it must outlive the run.
Form_Begin_Proc_Mat_Mas::~Form_Begin_Proc_Mat_Mas() { esperaCorrida(); }

void Form_Begin_Proc_Mat_Mas::esperaCorrida()
{
    // termina, which clears corriendo_, is delivered through this thread's event loop. A plain
    // wait() would block that delivery and leave the flag set, so the loop waits in slices of 50
    // ms and processes events between them.
    while (corriendo_ && hilo_) {
        hilo_->wait(50);
        QCoreApplication::processEvents();
    }
}

void Form_Begin_Proc_Mat_Mas::closeEvent(QCloseEvent* event)
{
    if (corriendo_)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void Form_Begin_Proc_Mat_Mas::Command1_Click()
{
    if (corriendo_)
        return;
    const int agno = common::loginState().AnnoActual.toInt();
    // Declared outside the guarded block so that it outlives it. listo turns true only at the
    // block's last step, so a refused check or an exception leaves it false and nothing starts.
    std::unique_ptr<platform::Connection> propia;
    bool listo = false;
    common::AtrapaEnVentana(this, [&] {
        if (const auto plazo = RevisaPlazoMasivo(agno, QDate::currentDate(), *common::ConexionBD)) {
            platform::msgBox(*plazo, platform::Icon::Information, QStringLiteral("Matriculas masivas"));
            return;
        }
        platform::InputRequest pedido;
        pedido.prompt = QStringLiteral("Ingrese la clave para iniciar del proceso");
        pedido.title = QStringLiteral("Ingreso de Clave");
        pedido.masked = true;
        // Cancelling the dialog counts as an empty code, which goes through the same check as a
        // typed one.
        const QString clave = platform::dialogs().input(pedido).value_or(QString());
        if (const auto falla = RevisaClaveMasiva(clave)) {
            platform::msgBox(*falla, platform::Icon::Critical, QStringLiteral("Error en Clave"));
            return;
        }
        // The worker gets its own connection, so the form's thread and the run do not use
        // ConexionBD at the same time.
        propia = common::ConexionBD->another();
        listo = true;
    });
    if (!listo)
        return;

    corriendo_ = true;
    Command1->setEnabled(false);
    PBar->setRange(0, 1);
    PBar->setValue(0);
    Label2->clear();
    // The choice is read here because the worker must not touch widgets.
    const SeleccionMasiva seleccion =
        Option1[0]->isChecked() ? SeleccionMasiva::ConReservas : SeleccionMasiva::TodosMenosRenuncia;
    // Shared by the worker, which fills them, and the finished handler, which reads them once the
    // run has ended; both outlive this function.
    auto resultado = std::make_shared<ResultadoMasivo>();
    auto error = std::make_shared<QString>();
    // These callbacks run on the worker, so each one only posts a call to the form's thread. The
    // counters are captured by value because the call runs later.
    AvanceMasivo avance;
    avance.alumno = [this](qint64 i, qint64 n) {
        QMetaObject::invokeMethod(this, [this, i, n] { alumnoHecho(i, n); }, Qt::QueuedConnection);
    };
    avance.credito = [this](qint64 i, qint64 n) {
        QMetaObject::invokeMethod(this, [this, i, n] { creditoRevisado(i, n); }, Qt::QueuedConnection);
    };
    hilo_ = QThread::create([cn = std::shared_ptr<platform::Connection>(std::move(propia)), seleccion, agno, avance,
                             resultado, error] {
        // An exception that left the thread's function would end the program, so its message is
        // kept for termina, where a non-empty text means the run failed.
        try {
            *resultado = CorreMatriculaMasiva(seleccion, agno, avance, *cn);
        } catch (const platform::DbError& e) {
            *error = e.message();
        } catch (const std::exception& e) {
            *error = QString::fromUtf8(e.what());
        }
    });
    // With the form as context this runs on its thread, after the progress calls posted earlier,
    // so termina has the last word on Label2. hilo_ is cleared first because termina may open a
    // dialog, whose event loop can run other handlers.
    connect(hilo_, &QThread::finished, this, [this, resultado, error] {
        hilo_->deleteLater();
        hilo_ = nullptr;
        termina(*resultado, *error);
    });
    hilo_->start();
}

void Form_Begin_Proc_Mat_Mas::alumnoHecho(qint64 i, qint64 n)
{
    PBar->setRange(0, static_cast<int>(n));
    PBar->setValue(static_cast<int>(i));
    Label2->setText(QStringLiteral("Van %1 de %2 registros a procesar.").arg(i).arg(n));
}

void Form_Begin_Proc_Mat_Mas::creditoRevisado(qint64 i, qint64 n)
{
    // The second phase reuses the bar and keeps the student count on the label's first line,
    // adding its own line the first time only.
    if (!Label2->text().contains(kVerificacionMasiva))
        Label2->setText(Label2->text() + QLatin1Char('\n') + kVerificacionMasiva);
    PBar->setRange(0, static_cast<int>(n));
    PBar->setValue(static_cast<int>(i));
}

void Form_Begin_Proc_Mat_Mas::termina(const ResultadoMasivo& r, const QString& error)
{
    // Cleared before the dialogs below, so the window can be closed again from here on.
    corriendo_ = false;
    Command1->setEnabled(true);
    if (!error.isEmpty()) {
        platform::msgBox(QStringLiteral("El proceso de matriculas masivas se detuvo: %1\nLos alumnos ya procesados "
                                        "quedaron matriculados; vuelva a ejecutarlo para los demás.")
                             .arg(error),
                         platform::Icon::Critical, QStringLiteral("Matriculas masivas"));
    } else if (r.corridaEnCurso) {
        platform::msgBox(QStringLiteral("Otro equipo está ejecutando el proceso de matriculas masivas; espere a que "
                                        "termine.\n") +
                             r.quienLoTiene,
                         platform::Icon::Information, QStringLiteral("Matriculas masivas"));
    } else {
        // With nothing selected this replaces the label's text, marker included, so the next step
        // adds the marker back. The label ends as "No existen registros nuevos que procesar." over
        // "Verificación de cambios criticos finalizada."
        if (r.seleccionados == 0)
            Label2->setText(QStringLiteral("No existen registros nuevos que procesar."));
        if (!Label2->text().contains(kVerificacionMasiva))
            Label2->setText(Label2->text() + QLatin1Char('\n') + kVerificacionMasiva);
        Label2->setText(Label2->text() + QStringLiteral(" finalizada."));
        if (!r.fallidos.empty()) {
            QStringList lineas;
            for (const FallaMasiva& f : r.fallidos)
                lineas << f.ciAlu + QStringLiteral(": ") + f.motivo;
            platform::msgBox(QStringLiteral("No se matricularon %1 alumnos:\n").arg(r.fallidos.size()) +
                                 lineas.join(QLatin1Char('\n')),
                             platform::Icon::Warning, QStringLiteral("Matriculas masivas"));
        }
    }
    // Emitted after the dialogs are dismissed, whether the run finished, failed or found another
    // one in progress; a start refused by the checks emits nothing.
    emit corridaTerminada();
}

}  // namespace kalmeo::students
