#include "finance/bills/ui/form_letras_datos.h"

#include "common/conexion.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/form_progress.h"
#include "common/ui/listas.h"
#include "data/letras.h"
#include "finance/bills/impresion_letras.h"
#include "finance/shared/error_finanzas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace kalmeo::finance {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

const QString kEncabezadoNuevas = QStringLiteral(
    " Item |Folio  |Rut Aceptante |Nombre Aceptante| Vencimiento |Mes Inicial|Mes Final |Año |Valor |Domicilio| Comuna "
    "|Ciudad|Rut Alumno| Nombre Alumno|Rut Apoderado |Nombre Apoderado|Clave Letra| x |de |Folio_Int|NMesIni|NMesFin|"
    "Fec_emis|Colegio");
const QString kEncabezadoExistentes = QStringLiteral(
    " Item |Folio  |Rut Aceptante |Nombre Aceptante| Vencimiento |Mes Inicial|Mes Final |Año |Valor |Domicilio| Comuna "
    "|Ciudad|Rut Alumno| Nombre Alumno|Rut Apoderado |Nombre Apoderado|Clave Letra| x |de|Folio_Int|NMesIni|NMesFin|"
    "Fec_emis|Colegio");
const QString kAccionLetra = QStringLiteral("Generación de letra");
constexpr int kColFolio = 1;
// While a run lists its bills the window is painted again this often, so the rows show as it goes.
constexpr int kPintaCadaMs = 100;
// Any physical folio of nine digits fits the column.
constexpr int kDigitosFolio = 9;

template <typename W>
W* conNombreDatos(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

void preparaGrilla(platform::FlexGrid& g, const QString& encabezado)
{
    g.setRedraw(false);
    g.setRows(2);
    g.clear();
    g.setFormatString(encabezado);
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    // Several bills of one acceptor show the acceptor once.
    for (int c = 0; c < g.cols(); ++c)
        g.setMergeCol(c, c == 2 || c == 3);
    // Each column as wide as its heading and what it holds on one line: RUNs of eight digits, two
    // surnames and two names, dates, month names, an amount of millions with its thousands, an
    // address, the bill's key.
    static constexpr int kAnchos[] = {700,  1000, 1500, 4200, 1500, 1300, 1300, 1000, 1300, 4200, 1700, 1500,
                                      1200, 4200, 1500, 4200, 2400, 1000, 1000, 1000, 1000, 1000, 1500, 1000};
    for (int c = 0; c < g.cols(); ++c)
        g.setColWidth(c, c < static_cast<int>(std::size(kAnchos)) ? kAnchos[c] : 1000);
    g.setRedraw(true);
}

// The rows from `desde` (0: the first) drawn in one change, the empty last row after them.
void dibujaFilas(platform::FlexGrid& g, const std::vector<FilaLetra>& filas, int desde)
{
    const int total = static_cast<int>(filas.size());
    int enCeldas = -1;
    QStringList celdas;
    g.fillRows(desde + 1, total - desde + 1, [&](int i, int c) {
        const int k = desde + i;
        if (k >= total)
            return QString();
        if (k != enCeldas) {
            celdas = CeldasFilaLetra(filas[static_cast<size_t>(k)]);
            enCeldas = k;
        }
        return celdas.value(c);
    });
}

// Those the grid does not show yet: the rows past its empty last row.
void dibujaNuevas(platform::FlexGrid& g, const std::vector<FilaLetra>& filas)
{
    const int mostradas = g.rows() - 2;
    if (mostradas < static_cast<int>(filas.size()))
        dibujaFilas(g, filas, mostradas);
}

void alertaAnomalia(const QString& numero, const QString& descripcion, const QString& fuente)
{
    platform::dialogs().message({QStringLiteral("Alerta: %1\r\n%2\r\n%3").arg(numero, descripcion, fuente),
                                 QStringLiteral("ALERTA DE ANOMALÍA"), Icon::Warning, Buttons::Ok, {}});
}

}  // namespace

Form_Letras_Datos::Form_Letras_Datos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Letras_Datos"));
    setWindowTitle(QStringLiteral("Impresión de Letras de Cambio"));

    Grd_Datos_Letras_Rep = conNombreDatos(new platform::FlexGrid, "Grd_Datos_Letras_Rep");
    Grd_Datos_Letras = conNombreDatos(new platform::FlexGrid, "Grd_Datos_Letras");
    Frame_Letras_Procesadas = conNombreDatos(new QGroupBox(QStringLiteral("Letras Procesadas")), "Frame_Letras_Procesadas");
    auto* procesadas = new QVBoxLayout(Frame_Letras_Procesadas);
    procesadas->addWidget(new QLabel(QStringLiteral("Tabla de Letras Existentes")));
    procesadas->addWidget(Grd_Datos_Letras_Rep, 1);
    procesadas->addWidget(new QLabel(QStringLiteral("Tabla de Letras Generadas Listas para Imprimir")));
    procesadas->addWidget(Grd_Datos_Letras, 1);

    Frame_Tratamiento_Letra =
        conNombreDatos(new QGroupBox(QStringLiteral("Tratamiento de Letra")), "Frame_Tratamiento_Letra");
    Lbl_Nro_Folio = conNombreDatos(new QLabel(QStringLiteral("Nº FOLIO")), "Lbl_Nro_Folio");
    lbl_folio_nuevo = conNombreDatos(new QLineEdit, "lbl_folio_nuevo");
    Lbl_Nro_Folio->setBuddy(lbl_folio_nuevo);
    common::LimitaCaja(lbl_folio_nuevo, kDigitosFolio, QStringLiteral("Nº FOLIO"));
    Btn_Anular_Letra = conNombreDatos(new QPushButton(QStringLiteral("Anular Letra")), "Btn_Anular_Letra");
    Btn_Reimprimir = conNombreDatos(new QPushButton(QStringLiteral("Preparar")), "Btn_Reimprimir");
    Btn_Cancelar_Letra = conNombreDatos(new QPushButton(QStringLiteral("Cancelar")), "Btn_Cancelar_Letra");
    auto* tratamiento = new QHBoxLayout(Frame_Tratamiento_Letra);
    tratamiento->addWidget(Lbl_Nro_Folio);
    tratamiento->addWidget(lbl_folio_nuevo);
    tratamiento->addWidget(Btn_Anular_Letra);
    tratamiento->addWidget(Btn_Reimprimir);
    tratamiento->addWidget(Btn_Cancelar_Letra);
    tratamiento->addStretch();

    Btn_Imprimir = conNombreDatos(new QPushButton(QStringLiteral("&Imprimir")), "Btn_Imprimir");
    Btn_Cerrar = conNombreDatos(new QPushButton(QStringLiteral("&Cerrar")), "Btn_Cerrar");
    auto* botones = new QHBoxLayout;
    botones->addWidget(Frame_Tratamiento_Letra, 1);
    botones->addWidget(Btn_Imprimir);
    botones->addWidget(Btn_Cerrar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(Frame_Letras_Procesadas, 1);
    principal->addLayout(botones);

    connect(Grd_Datos_Letras_Rep, &platform::FlexGrid::cellDoubleClicked, this,
            [this](int fila, int) { Grd_Datos_Letras_Rep_DblClick(fila); });
    connect(Btn_Anular_Letra, &QPushButton::clicked, this, &Form_Letras_Datos::Btn_Anular_Letra_Click);
    connect(Btn_Cancelar_Letra, &QPushButton::clicked, this, &Form_Letras_Datos::Btn_Cancelar_Letra_Click);
    connect(Btn_Reimprimir, &QPushButton::clicked, this, &Form_Letras_Datos::Btn_Reimprimir_Click);
    connect(Btn_Imprimir, &QPushButton::clicked, this, &Form_Letras_Datos::Btn_Imprimir_Click);
    connect(Btn_Cerrar, &QPushButton::clicked, this, &QWidget::close);

    // As wide and tall as a workstation's 1366 by 768 screen gives room for beside the main
    // window's menus: a family's bills and a mass run's first rows in sight, their columns readable.
    const QSize tamano(19800, 9800);
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    resize(platform::FlexGrid::twipsToPixels(tamano.width(), dpi), platform::FlexGrid::twipsToPixels(tamano.height(), dpi));
    // Inside the main window the frame takes the list's size, not its narrower size hint.
    common::centraAlAbrir(this, tamano);
    Frame_Tratamiento_Letra->hide();
    IniGrillaLetras_Rep();
    IniGrillaLetras();
    pintado_.start();
}

void Form_Letras_Datos::IniGrillaLetras()
{
    nuevas_.clear();
    preparaGrilla(*Grd_Datos_Letras, kEncabezadoNuevas);
}

void Form_Letras_Datos::IniGrillaLetras_Rep()
{
    existentes_.clear();
    filaTratada_ = 0;
    preparaGrilla(*Grd_Datos_Letras_Rep, kEncabezadoExistentes);
}

// A run shows only its own bills: what an earlier run left is cleared, as a fresh window would
// have it, "&Imprimir" included.
void Form_Letras_Datos::IniciaCorrida()
{
    Frame_Tratamiento_Letra->hide();
    filaTratada_ = 0;
    nuevas_.clear();
    existentes_.clear();
    for (platform::FlexGrid* g : {Grd_Datos_Letras_Rep, Grd_Datos_Letras})
        g->fillRows(1, 1, [](int, int) { return QString(); });
    Btn_Imprimir->setEnabled(true);
    pintado_.restart();
}

void Form_Letras_Datos::Lista_Letra(const FilaLetra& nueva)
{
    agrega(nuevas_, nueva);
}

void Form_Letras_Datos::Lista_LetraRep(const FilaLetra& guardada)
{
    agrega(existentes_, guardada);
}

// A run lists row after row without letting an event through. The rows are kept at once; the grids
// draw those they do not show yet in one go when the window is painted now and then, and when the
// run is over and the events come back (cell by cell they would cost several times the rows).
void Form_Letras_Datos::agrega(std::vector<FilaLetra>& filas, const FilaLetra& fila)
{
    filas.push_back(fila);
    if (!porMostrar_) {
        porMostrar_ = true;
        QTimer::singleShot(0, this, &Form_Letras_Datos::muestraFilas);
    }
    if (pintado_.elapsed() >= kPintaCadaMs) {
        muestraFilas();
        repaint();
        pintado_.restart();
    }
}

void Form_Letras_Datos::muestraFilas()
{
    porMostrar_ = false;
    dibujaNuevas(*Grd_Datos_Letras_Rep, existentes_);
    dibujaNuevas(*Grd_Datos_Letras, nuevas_);
}

void Form_Letras_Datos::Grd_Datos_Letras_Rep_DblClick(int fila)
{
    muestraFilas();
    if (fila <= 0 || fila > static_cast<int>(existentes_.size()) ||
        Grd_Datos_Letras_Rep->textMatrix(fila, kColFolio).isEmpty())
        return;
    filaTratada_ = fila;
    lbl_folio_nuevo->setText(Grd_Datos_Letras_Rep->textMatrix(fila, kColFolio));
    Frame_Tratamiento_Letra->show();
}

void Form_Letras_Datos::Btn_Cancelar_Letra_Click()
{
    Frame_Tratamiento_Letra->hide();
}

void Form_Letras_Datos::quitaTratada()
{
    existentes_.erase(existentes_.begin() + (filaTratada_ - 1));
    Grd_Datos_Letras_Rep->removeItem(filaTratada_);
    filaTratada_ = 0;
    Frame_Tratamiento_Letra->hide();
}

void Form_Letras_Datos::Btn_Anular_Letra_Click()
{
    muestraFilas();
    if (filaTratada_ <= 0)
        return;
    const FilaLetra letra = existentes_[static_cast<size_t>(filaTratada_ - 1)];
    if (platform::msgBox(QStringLiteral("Está seguro de anular Letra Nº %1").arg(letra.folio), Icon::None, {},
                         Buttons::YesNo) != Answer::Yes)
        return;
    common::AtrapaEnVentana(this, [&] {
        const data::FilaBitacoraFinanzas auditoria{letra.rutAlumno, letra.rutAceptante, kAccionLetra,
                                                   QStringLiteral("Se ha anulado la letra con folio %1").arg(letra.folio),
                                                   letra.folio, letra.folio};
        // Only while it is still on the form the list showed and the user confirmed.
        const data::LetraAnulada r =
            data::AnulaLetraDeFolio(letra.folioInterno, letra.folio, auditoria, *common::ConexionBD);
        quitaTratada();
        if (r.resultado == data::ResultadoAnulaLetra::Anulada)
            platform::msgBox(QStringLiteral("La letra Nº %1 quedó anulada.").arg(letra.folio), Icon::Information);
        else if (r.resultado == data::ResultadoAnulaLetra::NoVigente)
            platform::msgBox(QStringLiteral("La letra Nº %1 ya estaba anulada (se anuló en otra estación después de "
                                            "listarla); se quita de la lista.")
                                 .arg(letra.folio),
                             Icon::Information);
        else if (r.resultado == data::ResultadoAnulaLetra::OtroFolio)
            platform::msgBox(QStringLiteral("La letra Nº %1 se reimprimió con el folio Nº %2 en otra estación después "
                                            "de listarla; no se anuló y se quita de la lista.")
                                 .arg(letra.folio)
                                 .arg(r.folioActual),
                             Icon::Information);
    });
}

// "Preparar": the stored bill goes whole to the bills to print, under the folio typed in the frame.
// A new folio is written first, in its own transaction; only a bill whose folio is settled moves.
void Form_Letras_Datos::Btn_Reimprimir_Click()
{
    muestraFilas();
    if (filaTratada_ <= 0)
        return;
    FilaLetra letra = existentes_[static_cast<size_t>(filaTratada_ - 1)];
    const QString tecleado = lbl_folio_nuevo->text().trimmed();
    static const QRegularExpression soloDigitos(QStringLiteral("^[0-9]+$"));
    const qint64 nuevo = soloDigitos.match(tecleado).hasMatch() ? tecleado.toLongLong() : 0;
    if (nuevo <= 0) {
        common::AvisaYSelecciona(*lbl_folio_nuevo,
                                 QStringLiteral("El Nº FOLIO debe ser un número entero mayor que cero, escrito sólo con "
                                                "dígitos."));
        return;
    }
    if (nuevo != letra.folio) {
        // A folio one of the bills waiting to print already has would be refused at the print.
        const bool esperando = std::any_of(nuevas_.begin(), nuevas_.end(),
                                           [&](const FilaLetra& f) { return f.folio == nuevo && !f.impresa; });
        if (esperando) {
            common::AvisaYSelecciona(*lbl_folio_nuevo,
                                     QStringLiteral("El folio %1 ya es de una letra lista para imprimir. Ingrese otro "
                                                    "folio.")
                                         .arg(nuevo));
            return;
        }
        bool seguir = false;
        common::AtrapaEnVentana(this, [&] {
            switch (data::CambiaFolioFisico(letra.folioInterno, nuevo, *common::ConexionBD)) {
            case data::ResultadoCambioFolio::Cambiado:
            case data::ResultadoCambioFolio::MismoFolio:
                seguir = true;
                break;
            case data::ResultadoCambioFolio::FolioOcupado:
                common::AvisaYSelecciona(*lbl_folio_nuevo,
                                         QStringLiteral("El folio %1 ya lo tiene otra letra guardada. Ingrese otro "
                                                        "folio.")
                                             .arg(nuevo));
                break;
            case data::ResultadoCambioFolio::NoVigente:
                quitaTratada();
                platform::msgBox(QStringLiteral("La letra Nº %1 fue anulada en otra estación después de listarla; no "
                                                "se prepara y se quita de la lista.")
                                     .arg(letra.folio),
                                 Icon::Information);
                break;
            }
        });
        if (!seguir)
            return;
        letra.folio = nuevo;
        if (letra.guardada())
            letra.clave = ClaveLetra(letra.folio, letra.folioInterno, letra.agno, letra.colegio);
    }
    nuevas_.push_back(letra);
    quitaTratada();
    muestraFilas();
    repaint();
}

void Form_Letras_Datos::Btn_Imprimir_Click()
{
    muestraFilas();
    if (nuevas_.empty()) {
        platform::msgBox(QStringLiteral("No hay información para imprimir"));
        return;
    }
    if (platform::msgBox(QStringLiteral("¿Está seguro de imprimir las letras generadas?"), Icon::None, {},
                         Buttons::YesNo) != Answer::Yes) {
        Btn_Imprimir->setEnabled(false);
        return;
    }
    const QString fuente = QStringLiteral("Form_Letras_Datos.Btn_Imprimir_Click");
    CorridaImpresion corrida;
    {
        const int maximo = Grd_Datos_Letras->rows() - 1;
        common::ProgressRun progreso(QStringLiteral("Imprimiendo Letras ..."), maximo);
        try {
            corrida = ImprimeLetras(nuevas_, *common::ConexionBD, [&](int hechas) { progreso.pasoSinEventos(hechas); });
        } catch (const ErrorFinanzas& e) {
            corrida.fallo = true;
            corrida.fallaNumero = QString::number(e.numero());
            corrida.fallaDescripcion = e.descripcion();
            corrida.fallaFuente = e.origen().isEmpty() ? fuente : e.origen();
        } catch (const platform::DbError& e) {
            corrida.fallo = true;
            corrida.fallaNumero = QString::number(e.nativeCode());
            corrida.fallaDescripcion = e.message();
            corrida.fallaFuente = fuente;
        } catch (const std::exception& e) {
            corrida.fallo = true;
            corrida.fallaNumero = QStringLiteral("5");
            corrida.fallaDescripcion = QString::fromUtf8(e.what());
            corrida.fallaFuente = fuente;
        }
        // The stored bills show their internal folio and key.
        dibujaFilas(*Grd_Datos_Letras, nuevas_, 0);
        // No event gets through before the run is told: a press made meanwhile must find it over.
        progreso.pasoSinEventos(maximo);
    }
    // Told once the port and every transaction are closed.
    if (corrida.sinPuerto)
        platform::msgBox(QStringLiteral("Usted no puede imprimir boletas ya que su impresora matriz de puntos no está "
                                        "configurada. Comuníquese con soporte."),
                         Icon::Critical);
    else if (corrida.fallo)
        alertaAnomalia(corrida.fallaNumero, corrida.fallaDescripcion,
                       corrida.fallaFuente.isEmpty() ? fuente : corrida.fallaFuente);
    // What reached the printer and where, also when a later bill stopped the run.
    if (const QString resumen = ResumenImpresion(corrida); !resumen.isEmpty())
        platform::msgBox(resumen, Icon::Information);
    // Each bill left out is named with its own reason: a change since the listing, or a field the
    // form has no room for.
    if (!corrida.omitidas.isEmpty())
        platform::msgBox(QStringLiteral("Estas letras no se guardaron ni se imprimieron:\r\n%1")
                             .arg(corrida.omitidas.join(QStringLiteral("\r\n"))),
                         Icon::Information);
    if (!corrida.sinPuerto && !corrida.fallo)
        Btn_Imprimir->setEnabled(false);
}

}  // namespace kalmeo::finance
