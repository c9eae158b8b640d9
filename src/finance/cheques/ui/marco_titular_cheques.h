#pragma once
// The person picker the cheque windows share (the holder's in "Seguimiento de Cheques", "Busqueda de
// cheques" and "Factoring", the guardian's and the student's in "Gestion de Cheques" and
// "Factoring"): a name box and a RUN box in a frame, an optional year or account box, "Ver", and
// under each box the list of what its search found. Only the box the user last clicked into
// searches as it is typed in; a pick from a list writes its box and the other, hides the lists and
// enables "Ver". The window gives the names, the captions and the area's look-ups as a profile, and
// keeps its own pointers to the controls:
//
//     auto* m = new MarcoTitularCheques(PerfilTitularCheques{.titulo = ..., .nombre = "txt_nom_apo", ...}, this);
//     txt_nom_apo = m->nombre;
//
// Beside the picker: the list frame with its grid over its progress bar, the filling of that grid
// with a search's cheques, the closing frame of "Limpiar" and "Salir", the years of the year boxes
// and the opening pass of the two cheque follow-up windows.

// The windows that show it declare their controls with the classes it includes.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

namespace kalmeo::platform {
class FlexGrid;
class RecordSet;
}  // namespace kalmeo::platform

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::finance {

class MarcoCambioEstado;

struct PerfilTitularCheques {
    QString titulo;
    // The controls' names; a null one is a control the window does not have.
    const char* marco = nullptr;
    const char* nombre = nullptr;
    const char* run = nullptr;
    const char* listaNombre = nullptr;
    const char* listaRun = nullptr;
    const char* ver = nullptr;
    const char* agno = nullptr;
    const char* cuenta = nullptr;
    const char* listaCuenta = nullptr;
    const char* etiquetaNombre = nullptr;
    const char* etiquetaRun = nullptr;
    // Typed letters in capitals.
    bool mayusculas = true;
    // A search that found nothing still shows its (empty) list over the other; a student's does not.
    bool muestraSinHallazgos = true;
    // A pick from the RUN list locks both boxes once both hold text, as a pick by name does; a
    // student's RUN pick leaves them open.
    bool bloqueaAlElegirRun = true;
    // The area's look-ups: the names or RUNs that begin with the text, the RUN of a name, the name
    // of a RUN, the accounts that begin with the text.
    std::function<QStringList(const QString& texto, bool porRun)> busca;
    std::function<QString(const QString& nombre)> runDeNombre;
    std::function<QString(const QString& run)> nombreDeRun;
    std::function<QStringList(const QString& texto)> buscaCuentas;
    // Whether a box is the one that searches (the window's record of the box last clicked into).
    std::function<bool(const QLineEdit* caja)> armada;
};

class MarcoTitularCheques : public QGroupBox {
    Q_OBJECT
public:
    MarcoTitularCheques(PerfilTitularCheques perfil, QWidget* ventana);

    QLabel *etiquetaNombre, *etiquetaRun;
    QLineEdit *nombre, *run, *cuenta = nullptr;
    QComboBox* agno = nullptr;
    QListWidget *listaNombre, *listaRun, *listaCuenta = nullptr;
    QPushButton* ver;
    // The frame's layout, for a window's own button after "Ver" (row 0).
    QGridLayout* disposicion;
    common::CajaBusqueda *bNombre, *bRun, *bCuenta = nullptr;

    // The frame and the controls every window names, in this order, for its own names (std::tie).
    std::tuple<QGroupBox*, QLineEdit*, QLineEdit*, QListWidget*, QListWidget*, QPushButton*> controles()
    {
        return {this, nombre, run, listaNombre, listaRun, ver};
    }

    // What typing in a box runs after the pause; only the armed box searches.
    void busca(QLineEdit* caja, const QString& texto);
    // A pick from each list.
    void eligeNombre(const QString& elegido);
    void eligeRun(const QString& elegido);
    void eligeCuenta(const QString& elegida);
    // Both boxes locked once both hold text.
    void bloqueaSiCompleto();
    // Whether both boxes hold text; otherwise the message, and false.
    bool completo(const QString& mensaje) const;
    // The name and RUN boxes emptied without searching and open again.
    void vacia();
    void ocultaListas();

signals:
    // A click into one of its boxes: the window records it as the box that searches.
    void clic(QLineEdit* caja);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void muestraHallazgos(QListWidget* lista, const QStringList& textos);

    PerfilTitularCheques perfil_;
    QWidget* ventana_;
};

// The names the cheque windows give a holder's or guardian's picker (txt_nom_apo, txt_rut_apo,
// lst_nom_apo, lst_rut_apo, Btn_Ver_Apoderado) and a student's (txt_nom_alu, ..., Btn_Ver_Alumno),
// under the frame's caption; the box that searches is the one `armada` says.
PerfilTitularCheques NombresApoderado(const QString& titulo, std::function<bool(const QLineEdit*)> armada);
PerfilTitularCheques NombresAlumno(const QString& titulo, std::function<bool(const QLineEdit*)> armada);
// A profile with the area's look-ups of a holder (the names and RUTs the cheques were signed
// under), of a guardian of some cheque, or of a student of such a guardian (whose search shows its
// list only when it found someone, and whose RUN pick leaves both boxes open).
PerfilTitularCheques BuscaTitular(PerfilTitularCheques perfil);
PerfilTitularCheques BuscaApoderado(PerfilTitularCheques perfil);
PerfilTitularCheques BuscaAlumno(PerfilTitularCheques perfil);

// "Opciones": "Seleccionar" and the options Option1(0), Option1(1)..., one above the other or in a row.
// `alElegir` is told the option's index when one is chosen.
QGroupBox* OpcionesCheques(QWidget* ventana, bool enFila, std::initializer_list<std::pair<QRadioButton**, QString>> opciones,
                           std::function<void(int)> alElegir);
// The grid's double click opens the change frame on its row; while it is open, `bloqueados` are disabled.
void EnlazaCambioEstado(QWidget* ventana, platform::FlexGrid* grilla, MarcoCambioEstado* cambio,
                        std::vector<QWidget*> bloqueados);

// "Listado de Cheques": the grid over its progress bar.
QGroupBox* ListadoCheques(QWidget* ventana, platform::FlexGrid*& grilla, QProgressBar*& progreso,
                          const char* marco = nullptr);
// A search's cheques in the grid, the bar at their count, the folio column hidden and the first row
// marked up to the cheque's state; with none, "La busqueda no devolvio resultados" and false.
bool MuestraCheques(platform::FlexGrid& grilla, QProgressBar& progreso, const platform::RecordSet& filas);
// The untitled frame of "Limpiar" and "Salir" (Command3), which closes the window.
QGroupBox* BotonesCheques(QWidget* ventana, QPushButton*& limpiar, QPushButton*& salir);
// The years of the year boxes: from 2005 to the next one.
QStringList AgnosCheques();
// The opening of the two follow-up windows: the cleared pass, then the rows of the shared list that
// a protest could not send, each failure told.
void PasoAperturaCheques();

}  // namespace kalmeo::finance
