#pragma once
// "Registro de estudiantes de Chile" (`Form_Rech`): the year and the folder of the registry run, its
// progress and summary (students/enrolment/registro_estudiantes.h). `Dir1` is a folder tree of the
// folder that stands for "C:"; the drive list of the old program has no meaning here.

#include <QString>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeView;

namespace kalmeo::students {

class Form_Rech : public QWidget {
    Q_OBJECT
public:
    explicit Form_Rech(QWidget* parent = nullptr);

    void LlenaComboAnhos();
    void AgregaResumen(const QString& linea);
    void LimpiaResumen();
    void Btn_Ace_rech_Click();

    // The folder open in Dir1: the run's output folder.
    QString carpetaSalida() const { return carpeta_; }
    void AbreCarpeta(const QString& carpeta);
    QString agnoElegido() const { return agno_; }

    QComboBox* Cmb_anho;
    QTreeView* Dir1;
    QProgressBar* Prg_Rech;
    QPlainTextEdit* Resumen;
    QPushButton* Btn_Ace_rech;
    QPushButton* Command6;

private:
    QFileSystemModel* carpetas_;
    QString carpeta_;
    QString agno_;
};

}  // namespace kalmeo::students
