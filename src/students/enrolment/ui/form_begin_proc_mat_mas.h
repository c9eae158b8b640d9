#pragma once
// "Iniciar Proceso de Matriculas Masivas para el Proximo Año" (`Form_Begin_Proc_Mat_Mas`): checks the
// deadline and the start code, then runs CorreMatriculaMasiva on a worker with a connection of its
// own, showing its progress; the window cannot close while the run goes on, and the students that
// failed are listed at the end.

#include "students/enrolment/matricula_masiva.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QThread;

namespace kalmeo::students {

class Form_Begin_Proc_Mat_Mas : public QWidget {
    Q_OBJECT
public:
    explicit Form_Begin_Proc_Mat_Mas(QWidget* parent = nullptr);
    ~Form_Begin_Proc_Mat_Mas() override;

    void Command1_Click();
    bool enCurso() const { return corriendo_; }
    // Waits for a run started to end (tests, and closing the program).
    void esperaCorrida();

    QLabel* Label1;
    QLabel* Label2;
    QRadioButton* Option1[2];
    QProgressBar* PBar;
    QPushButton* Command1;

signals:
    void corridaTerminada();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void alumnoHecho(qint64 i, qint64 n);
    void creditoRevisado(qint64 i, qint64 n);
    void termina(const ResultadoMasivo& r, const QString& error);

    bool corriendo_ = false;
    QThread* hilo_ = nullptr;
};

}  // namespace kalmeo::students
