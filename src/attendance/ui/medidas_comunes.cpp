/*
 * Lets the user find one student by name or by RUT, and turns a measures query into a grid and a
 * file. Text from either box goes through its CajaBusqueda to buscaNombre or buscaRut, which fill
 * a pick list. A double-click there ends in eligeAlumno, which writes both boxes, and rut() then
 * reads the RUT box, so that box is the only record of the choice. The two free functions keep no
 * state and work on the grid they are handed.
 */
#include "attendance/ui/medidas_comunes.h"

#include "attendance/justificaciones.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "platform/ui/grid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace kalmeo::attendance {

BusquedaAlumnoMedidas::BusquedaAlumnoMedidas(const QString& titulo, QWidget* parent) : QGroupBox(titulo, parent)
{
    const auto nombra = [](auto* w, const char* nombre) {
        w->setObjectName(QString::fromLatin1(nombre));
        return w;
    };
    txt_NombreCompleto = nombra(new QLineEdit(this), "txt_NombreCompleto");
    txt_RutBusqueda = nombra(new QLineEdit(this), "txt_RutBusqueda");
    common::LimitaCaja(txt_RutBusqueda, 15);
    lst_Alumnos = nombra(new QListWidget(this), "lst_Alumnos");
    lst_Rut = nombra(new QListWidget(this), "lst_Rut");
    btn_Ver = nombra(new QPushButton(QStringLiteral("Ver"), this), "btn_Ver");
    btnOtroAlumno = nombra(new QPushButton(QStringLiteral("Otro Alumno"), this), "btnOtroAlumno");
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Nombre"), this), 0, 0);
    l->addWidget(txt_NombreCompleto, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("R.u.t."), this), 0, 2);
    l->addWidget(txt_RutBusqueda, 0, 3);
    l->addWidget(btn_Ver, 0, 4);
    l->addWidget(btnOtroAlumno, 0, 5);
    l->addWidget(lst_Alumnos, 1, 1);
    l->addWidget(lst_Rut, 1, 3);
    lst_Alumnos->hide();
    lst_Rut->hide();

    // The boxes must exist by now because each search object takes one in its constructor. Only
    // names are searched with the mayusculas option on. setParent gives both objects to this
    // frame, which deletes them with itself.
    busquedaNombre_ = new common::CajaBusqueda(txt_NombreCompleto, {.mayusculas = true});
    busquedaRut_ = new common::CajaBusqueda(txt_RutBusqueda, {});
    busquedaNombre_->setParent(this);
    busquedaRut_->setParent(this);
    connect(busquedaNombre_, &common::CajaBusqueda::buscar, this, [this](const QString& t) { buscaNombre(t); });
    connect(busquedaRut_, &common::CajaBusqueda::buscar, this, [this](const QString& t) { buscaRut(t); });
    connect(lst_Alumnos, &QListWidget::itemDoubleClicked, this,
            [this] { lst_Alumnos_DblClick(lst_Alumnos->currentRow()); });
    connect(lst_Rut, &QListWidget::itemDoubleClicked, this, [this] { lst_Rut_DblClick(lst_Rut->currentRow()); });
    // The frame is cleared before the signal goes out, so whoever handles otroAlumno no longer
    // finds the previous student in rut().
    connect(btnOtroAlumno, &QPushButton::clicked, this, [this] {
        limpia();
        emit otroAlumno();
    });
}

QString BusquedaAlumnoMedidas::rut() const { return txt_RutBusqueda->text(); }

void BusquedaAlumnoMedidas::buscaNombre(const QString& texto)
{
    // An empty text leaves the list as it stands, shown or hidden.
    if (texto.isEmpty())
        return;
    common::AtrapaEnVentana(window(), [&] {
        const auto encontrados = BuscaPorNombre(texto, common::mainConnection());
        lst_Alumnos->clear();
        for (const NombreRut& n : encontrados) {
            // Constructing the item with the list as parent already appends it. The RUT travels in
            // UserRole, so the row shows just the name while the double-click still gets the exact
            // student.
            auto* item = new QListWidgetItem(n.nombre, lst_Alumnos);
            item->setData(Qt::UserRole, n.ciAlu);
        }
        lst_Alumnos->setVisible(!encontrados.empty());
    });
}

void BusquedaAlumnoMedidas::buscaRut(const QString& texto)
{
    if (texto.isEmpty())
        return;
    // Both lists are hidden before the query, so if it throws, no results of an earlier search
    // stay on view beside the new text.
    lst_Alumnos->hide();
    lst_Rut->hide();
    common::AtrapaEnVentana(window(), [&] {
        const QStringList ruts = BuscaPorRut(texto, common::mainConnection());
        lst_Rut->clear();
        lst_Rut->addItems(ruts);
        lst_Rut->setVisible(!ruts.isEmpty());
    });
}

void BusquedaAlumnoMedidas::eligeAlumno(const QString& nombre, const QString& rut)
{
    busquedaNombre_->escribeSinBuscar(nombre);
    busquedaRut_->escribeSinBuscar(rut);
    lst_Alumnos->hide();
    lst_Rut->hide();
    lst_Rut->clear();
    // The boxes lock only when name and RUT are both known. With a name but an empty RUT, both
    // stay editable and the user can go on searching. Once locked, limpia unlocks them.
    const bool ambos = !nombre.isEmpty() && !rut.isEmpty();
    txt_NombreCompleto->setReadOnly(ambos);
    txt_RutBusqueda->setReadOnly(ambos);
}

void BusquedaAlumnoMedidas::lst_Alumnos_DblClick(int fila)
{
    // currentRow() is -1 when the list has no current item, so the row is checked before item() is
    // dereferenced.
    if (fila < 0 || fila >= lst_Alumnos->count())
        return;
    const QListWidgetItem* item = lst_Alumnos->item(fila);
    eligeAlumno(item->text(), item->data(Qt::UserRole).toString());
}

void BusquedaAlumnoMedidas::lst_Rut_DblClick(int fila)
{
    if (fila < 0 || fila >= lst_Rut->count())
        return;
    const QString rut = lst_Rut->item(fila)->text();
    // The typed name is the fallback: it stays when the query finds no row or throws. If that box
    // was empty too, eligeAlumno gets an empty name and leaves both boxes editable.
    QString nombre = txt_NombreCompleto->text();
    common::AtrapaEnVentana(window(), [&] {
        const QString leido = common::TraeDato(QStringLiteral("postulantes"),
                                               QStringLiteral("CONCAT(ape_pat_alu, ' ', ape_mat_alu, ' ', nom_alu)"),
                                               QStringLiteral("ci_alu = ?"), {rut}, common::mainConnection());
        if (!leido.isEmpty())
            nombre = leido;
    });
    eligeAlumno(nombre, rut);
}

void BusquedaAlumnoMedidas::limpia()
{
    txt_NombreCompleto->setReadOnly(false);
    txt_RutBusqueda->setReadOnly(false);
    busquedaNombre_->escribeSinBuscar({});
    busquedaRut_->escribeSinBuscar({});
    btn_Ver->setEnabled(true);
    lst_Alumnos->hide();
    lst_Rut->hide();
}

std::vector<qint64> LlenaGrillaMedidas(platform::FlexGrid& grilla, const platform::RecordSet& filas)
{
    common::LlenaGrillaRecordset(grilla, filas);
    std::vector<qint64> ids;
    // With no records the grid keeps its column count, as the id column is cut only below.
    if (filas.isEmpty())
        return ids;
    // The id is taken by position, so the query must select it last: with 7 columns it is read
    // from index 6 and the grid ends one column narrower. ids[r] belongs to record r, counted from
    // 0 without any heading row.
    const int columnaId = filas.columnCount() - 1;
    for (qsizetype r = 0; r < filas.recordCount(); ++r)
        ids.push_back(filas.at(r, columnaId).toLongLong());
    // The id is the window's, not the user's: neither the grid nor the export shows it.
    grilla.setCols(grilla.cols() - 1);
    return ids;
}

void ExportaGrillaMedidas(QWidget* ventana, const platform::FlexGrid& grilla, QProgressBar* barra, const QString& ruta)
{
    common::AtrapaEnVentana(ventana, [&] {
        const QString destino = ruta.isEmpty() ? common::RutaExportacion(QStringLiteral("Medidas Cautelares")) : ruta;
        barra->setMinimum(1);
        // The maximum never falls below the minimum of 1, even for a grid without rows.
        // QProgressBar ignores values outside its range, so a report for row 0 leaves the bar at
        // 1.
        barra->setMaximum(std::max(1, grilla.rows()));
        barra->setValue(1);
        common::FormatoExportacion formato;
        // RUNs are text whatever their digits.
        formato.columnasTexto << 0;
        common::ExportaGrillaConsulta(grilla, destino, formato, [barra](int fila, int) { barra->setValue(fila); });
        if (ruta.isEmpty())
            common::AbreDocumento(destino);
    });
}

}  // namespace kalmeo::attendance
