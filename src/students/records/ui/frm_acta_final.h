#pragma once
// "Actas Finales" (`frmActaFinal`): the final records of a year. Its four main buttons lead to the
// certificates of a course's students, the record of a course (built, shown, printed, locked), the
// Ministry's text files and the graduates list. The work runs in the area's core on connections
// of the window's own; while one command runs, no other starts.

#include "platform/ui/report/report_control.h"
#include "students/records/acta_curso.h"

#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class AnilloOcupado;

class frmActaFinal : public QWidget {
    Q_OBJECT
public:
    explicit frmActaFinal(QWidget* parent = nullptr);
    ~frmActaFinal() override;

    void cmdActaRech_Click(int index);
    void cmbSelAgno_Click();
    void lstModalidad_Click();
    void lstNivel_Click();
    void lstLetra_Click();
    void cmdVerActa_Click(int index);
    void cmdElBoton_Click();
    void cmdActCurs_Click(int index);
    void OptDestino_Click(int index);
    void optAls_Click(int index);
    void cmdEmiCert_Click(int index);
    void cmdNomLic_Click(int index);
    void Command1_Click();
    void cmdOk_Click();
    // Shows (true) or hides the busy ring at a top and left in twips.
    void MuestraConeccion(bool mostrar, int arriba, int izquierda);

    QString AgnoActa;
    int ModoActa = 0;
    bool ActaCerrada = false;

    QWidget* fraPrincipal;
    QWidget* fraBotPro;
    QPushButton* cmdActaRech[4];
    QWidget* fraCurso;
    QComboBox* cmbSelAgno;
    QListWidget* lstModalidad;
    QListWidget* lstNivel;
    QListWidget* lstLetra;
    QPushButton* cmdVerActa[3];
    QPushButton* cmdElBoton;
    QWidget* fraResumen;
    QLineEdit* txtActaCurso[14];
    QPushButton* cmdDetalle[7];
    QWidget* fraActa;
    QPushButton* cmdActCurs[3];
    QRadioButton* OptDestino[2];
    QCheckBox* chkH1;
    QCheckBox* chkH2;
    QLabel* lblcopia;
    QSpinBox* txtCopias;
    QWidget* fraCert;
    QRadioButton* optAls[2];
    QListWidget* lstNomAls;
    QLabel* lblCertif[3];
    QRadioButton* optDesCert[2];
    QPushButton* cmdEmiCert[2];
    QWidget* fraWork;
    QLabel* lblNombAr[8];
    QLabel* lblNomArch[8];
    QPushButton* cmdOk;
    QWidget* fraNomLic;
    platform::FlexGrid* grDatAlu;
    QPushButton* cmdNomLic[2];
    QPushButton* Command1;
    AnilloOcupado* fraConeccion;
    // The window's own report control: the records and the certificates.
    platform::report::ReportControl CrystalReport1;

private:
    class Ocupado;
    void GeneraActaCurso();
    void GeneraTxtActas();
    void MuestraNominaLicenciados();
    void ImprimeActa();
    void ImprimeCertificado(const QString& run, const QString& nombre);
    void llenaAnnos();
    CursoActa cursoMostrado() const;
    data::ClaveActa claveMostrada() const;
    std::vector<CursoActa> cursosDelAnno();
    void lanzaInforme(const QString& plantilla, const QString& baseDatos, const QStringList& formulas, bool impresora);
    std::vector<QStringList> filasNomina() const;

    bool ocupado_ = false;
};

}  // namespace kalmeo::students
