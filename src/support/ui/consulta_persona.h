#pragma once
// The frame the three enquiry windows share: the search frame with its two drop lists, "Ver",
// "Otro …" and "Cancelar" beside it, and the pages `sst_Busqueda` under both. Each window is a row
// of one table (its captions, control names and search rules), adds its pages, and says what "Ver"
// fills and what "Otro …" empties. The guardian and parent windows share more: their person's
// boxes and the "Alumnos" page of that person's students (`ConsultaFamiliar`).

#include "support/ui/consulta_busqueda.h"

#include <QSize>

#include <optional>
#include <utility>
#include <vector>

namespace kalmeo::platform {
class RecordSet;
}

namespace kalmeo::support {

// The three windows.
enum class VistaConsulta {
    Alumno,      // "Consulta Alumno" (Form_ConsultaGral)
    Apoderados,  // "Consulta Apoderados"
    MadrePadre,  // "Consulta Madre/Padre"
};

// A window's row of the table.
struct PerfilConsulta {
    VistaConsulta vista;
    const char* ventana;  // the window's objectName
    const char* titulo;
    const char* marco;  // the search frame's caption (and the person's frame's, on "Personal")
    const char* listas[2];   // the name and the RUT drop lists
    const char* botones[2];  // "Ver" and "Otro …"
    const char* textoOtro;
    QSize minimo;  // the pages' least size
    bool botonesEnFila;  // the three buttons side by side, not one under the other
    int pagina;  // the page shown, disabled, until "Ver"
    std::optional<PerfilBusqueda> busca;  // whom the search looks for; none: the window's choice
    const char* sinPerfil;  // the window's choice not made, at each search
    bool rutVacioBusca, nombreSiempreVisible, rutOcultaListas, salirOcultaOtraLista;  // ReglasBusqueda's
    const char* sinPersona;  // "Ver" with a box empty; none: "Ver" needs only the RUT, and says nothing
    // The students grid: its last column, selected with each row; with `conAgno` the year is column
    // 4 and a student's summary is that year's, otherwise any year's.
    int ultimaColumna;
    bool conAgno;
};
const PerfilConsulta& PerfilDe(VistaConsulta vista);

class ConsultaPersona : public QWidget {
    Q_OBJECT
public:
    // "Ver": nothing when the window's check fails; otherwise both boxes locked, the pages enabled
    // at the first, the person's data filled and "Ver" disabled until "Otro …".
    void Ver();
    void Otro();

protected:
    ConsultaPersona(VistaConsulta vista, QWidget* parent);

    // A frame above the search (the parents' window's choice of mother or father).
    void AgregaArriba(QWidget* arriba);
    // Once the window's pages are in: the search, the buttons' clicks, the drop lists laid over the
    // window, and the pages disabled at the row's page.
    void IniciaConsulta();
    // The entry with a person already chosen: empties the window, sets both search boxes (each
    // running its search), hides the lists and runs "Ver".
    void MuestraElegido(const QString& rut, const QString& nombre);

    // Whom the search looks for now.
    virtual std::optional<PerfilBusqueda> PerfilBuscado() const { return perfil_.busca; }
    virtual bool PuedeVer();
    // The grids of the page shown in sight whole, the window grown within its work area: at each
    // change of page, and after a page's own button filled them.
    void VeLasGrillas();
    virtual void MuestraPersona() = 0;
    virtual void Limpia() = 0;
    // What "Otro …" does once "Ver" is enabled again and the boxes unlocked.
    virtual void OtraPersona() { Limpia(); }

    void resizeEvent(QResizeEvent* evento) override;

    const PerfilConsulta& perfil_;
    ConsultaBusqueda* busqueda_ = nullptr;
    QLineEdit* txt_NombreCompleto;
    QLineEdit* txt_RutBusqueda;
    QListWidget* listaNombre_;
    QListWidget* listaRut_;
    QPushButton* btnVer_;
    QPushButton* btnOtro_;
    QPushButton* btn_Cancelar;
    QTabWidget* sst_Busqueda;

private:
    QGroupBox* marco_;
    QWidget* arriba_ = nullptr;
};

// A guardian's or parent's read-only boxes under their labels, two pairs a row, in one order for
// the three windows; each shows those its read gives ("Consulta Alumno" also the link's
// relationship, agreement and kind; "Consulta Madre/Padre" the whole name in one box).
class CajasPersona {
public:
    CajasPersona() = default;
    CajasPersona(QGridLayout* rejilla, VistaConsulta vista);

    void Muestra(const DatosApoderado& a) const;
    void Muestra(const DatosMadrePadre& d) const;
    void Vacia() const;
    // The grid rows the boxes take.
    int filas() const { return static_cast<int>((cajas_.size() + 1) / 2); }
    QString Rut() const;
    // First surname, second surname and names joined by single blanks.
    QString NombreCompleto() const;

    struct Caja;

private:
    QString texto(const char* nombre) const;

    std::vector<std::pair<const Caja*, QLineEdit*>> cajas_;
};

// The guardian's and parents' windows: "Personal" with the person's boxes in `frm_DatosApoderado`,
// and "Alumnos" with the person's students; a double-click on a student shows that student's
// summary, and "Ver Alumno" opens "Consulta Alumno" on that student.
class ConsultaFamiliar : public ConsultaPersona {
    Q_OBJECT
protected:
    ConsultaFamiliar(VistaConsulta vista, QWidget* parent);

    virtual void LlenaDatos() = 0;
    virtual platform::RecordSet LeeAlumnos() = 0;

    void MuestraPersona() override;
    void Limpia() override;

    CajasPersona datos_;

private:
    void llenar_alumnos();
    void msflex_alumnos_DblClick();

    QGroupBox* frm_DatosApoderado;
    CajasAlumno alumno_;
    QPushButton* cmd_VerAlumno;
    platform::FlexGrid* msflex_alumnos;
};

}  // namespace kalmeo::support
