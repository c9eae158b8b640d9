/*
 * Shows the admission campaign as a board of coloured tiles, each with a count. The constructor
 * reads the campaign and its counts once and builds a Baldosa per entry of a table; the figures
 * are not refreshed afterwards. A click leads to abreLista, which goes by the figure on the tile
 * and passes the kind on through the shared TipoAlerta(), or to Image7_Click, which asks the
 * database again. The tiles' object names join the table, baldosa() and abreLista.
 */
#include "students/admissions/ui/form_alerta_postulaciones.h"

#include "common/lookups.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/crm.h"
#include "students/admissions/proceso.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kalmeo::students {

Baldosa::Baldosa(const QString& nombre, const QString& etiqueta, const QString& t, const QColor& color, QWidget* padre)
    : QWidget(padre), titulo(t), color_(color)
{
    setObjectName(nombre);
    // At 15 twips to a pixel, 2805 / 15 = 187 and 3210 / 15 = 214. The fixed positions in
    // paintEvent count on this size.
    setFixedSize(187, 214);  // 2805 by 3210 twips
    setCursor(Qt::PointingHandCursor);
    conteo = new QLabel(QStringLiteral("0"), this);
    conteo->setObjectName(etiqueta);
    conteo->setAlignment(Qt::AlignCenter);
    conteo->setFont(QFont(QStringLiteral("Arial"), 48, QFont::Bold));
    conteo->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    conteo->setGeometry(0, 16, 185, 80);
    // Mouse events over the figures go straight to the tile, so a click there counts like one
    // anywhere else on it.
    conteo->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Baldosa::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja = rect().adjusted(2, 2, -2, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawRoundedRect(caja, 10, 10);
    p.setPen(Qt::white);
    QFont letra(QStringLiteral("Arial"), 11, QFont::Bold);
    p.setFont(letra);
    p.drawText(QRectF(caja.left() + 8, 110, caja.width() - 16, 60), Qt::AlignCenter | Qt::TextWordWrap, titulo);
    p.setPen(QPen(QColor(255, 255, 255, 160), 1));
    p.drawLine(QPointF(caja.left() + 12, 176), QPointF(caja.right() - 12, 176));
    p.setPen(Qt::white);
    letra.setPointSize(9);
    p.setFont(letra);
    p.drawText(QRectF(caja.left() + 12, 180, 100, 24), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Ver Más"));
    QPainterPath flecha;
    // The inner right edge is 185, so the arrow runs from x 159 to its tip at 171; y 192 is the
    // middle of the foot text's band, 180 to 204.
    const qreal x = caja.right() - 26, y = 192;
    flecha.moveTo(x, y - 7);
    flecha.lineTo(x + 12, y);
    flecha.lineTo(x, y + 7);
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flecha);
}

void Baldosa::mouseReleaseEvent(QMouseEvent* e)
{
    // The tile that took the press also gets the release, even outside its bounds; the position
    // test makes dragging off the tile a way to cancel.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

Form_Alerta_Postulaciones::Form_Alerta_Postulaciones(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Alerta_Postulaciones"));
    setWindowTitle(QStringLiteral("CRM"));
    // imagen names the tile and etiqueta its count label; tipo is the kind handed to abreLista,
    // with 0 kept for the tile that runs Image7_Click.
    struct Definicion {
        const char* imagen;
        const char* etiqueta;
        const char* titulo;
        int fila, columna, tipo;
        QColor color;
    };
    const Definicion definiciones[] = {
        {"Image6", "Label2", "Interesados\nWeb / Oficina", 0, 0, 6, QColor(0x1e, 0x88, 0xe5)},
        {"Image1", "Label1", "Interesados\nSin contactar", 0, 1, 1, QColor(0x00, 0x89, 0x7b)},
        {"Image3", "Label4", "Interesados\nNo Inscritos", 0, 2, 2, QColor(0x7c, 0xb3, 0x42)},
        {"Image4", "Label5", "Inscritos\nNo Postulados", 0, 3, 3, QColor(0xf9, 0xa8, 0x25)},
        {"Image2", "Label11", "Postulados\nSin Nota", 1, 0, 4, QColor(0xfb, 0x8c, 0x00)},
        {"Image5", "Label8", "Aprobados\nSin Matricular", 1, 1, 5, QColor(0x8e, 0x24, 0xaa)},
        {"Image8", "Label6", "Matriculados\n%1", 1, 2, 7, QColor(0x39, 0x49, 0xab)},
        {"Image9", "Label7", "Matriculados\n%2", 1, 3, 9, QColor(0x3f, 0x51, 0xb5)},
        {"Image12", "Label12", "No\nAprobados", 2, 1, 12, QColor(0xd8, 0x1b, 0x60)},
        {"Image7", "Label3", "No\nVigentes", 2, 2, 0, QColor(0x6d, 0x4c, 0x41)},
    };
    CampanaCrm campana;
    ConteosCrm conteos;
    // If the reading fails the error is told and the tiles are still built, from what campana and
    // conteos hold by then.
    Atrapa(this, [&] {
        platform::Connection& cn = common::mainConnection();
        campana = LeeCampana(cn);
        conteos = CargaTablero(campana, CodigoCampus(cn), cn);
    });
    // Paired with definiciones by position: a tile added or moved there needs the same change
    // here, or counts land under the wrong caption.
    const qint64 valores[] = {conteos.interesados,          conteos.sinContactar,        conteos.noInscritos,
                              conteos.inscritosNoPostulados, conteos.postuladosSinNota,  conteos.aprobadosSinMatricular,
                              conteos.matriculadosActual,    conteos.matriculadosPostulacion, conteos.noAprobados,
                              conteos.noVigentes};
    auto* marco = new QWidget(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    auto* rejilla = new QGridLayout(marco);
    rejilla->setSpacing(21);
    for (size_t i = 0; i < std::size(definiciones); ++i) {
        const Definicion& d = definiciones[i];
        const QString titulo = QString::fromUtf8(d.titulo)
                                   .replace(QStringLiteral("%1"), QString::number(campana.agnoActual))
                                   .replace(QStringLiteral("%2"), QString::number(campana.agnoPostulacion));
        auto* b = new Baldosa(QString::fromLatin1(d.imagen), QString::fromLatin1(d.etiqueta), titulo, d.color, marco);
        b->conteo->setText(QString::number(valores[i]));
        rejilla->addWidget(b, d.fila, d.columna);
        baldosas.push_back(b);
        // A copy, because definiciones is a local of the constructor and is gone by the time of a
        // click.
        const int tipo = d.tipo;
        if (tipo == 0)
            connect(b, &Baldosa::clicked, this, [this] { Atrapa(this, [this] { Image7_Click(); }); });
        else
            connect(b, &Baldosa::clicked, this, [this, tipo] { abreLista(tipo); });
    }
    auto* todo = new QGridLayout(this);
    todo->addWidget(marco, 0, 0);
}

void Form_Alerta_Postulaciones::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred across the main window and 2000 twips above its middle, the first time it shows.
    auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Outside an MDI area ubicado_ stays false, so a later show inside one still places the
    // window; once placed, later shows leave it where the user moved it.
    if (ubicado_ || !marco || !marco->mdiArea())
        return;
    ubicado_ = true;
    const QSize area = marco->mdiArea()->viewport()->size();
    const int arriba = platform::FlexGrid::twipsToPixels(2000, logicalDpiY());
    // 2000 twips are about 133 pixels at 96 dpi: an area 900 high and a window 600 high give 150 -
    // 133 = 17, while a window 700 high gives 100 - 133, raised to 0.
    marco->move(std::max(0, (area.width() - marco->width()) / 2),
                std::max(0, (area.height() - marco->height()) / 2 - arriba));
}

Baldosa* Form_Alerta_Postulaciones::baldosa(const QString& nombre) const
{
    for (Baldosa* b : baldosas)
        if (b->objectName() == nombre)
            return b;
    return nullptr;
}

// A kind missing from tipos does nothing, so a new kind tile needs a pair here as well as its
// entry in the constructor.
void Form_Alerta_Postulaciones::abreLista(int tipo)
{
    // The tile's own count decides; the board never counts again on a click.
    static const std::pair<int, const char*> tipos[] = {{6, "Image6"}, {1, "Image1"}, {2, "Image3"}, {3, "Image4"},
                                                        {4, "Image2"}, {5, "Image5"}, {7, "Image8"}, {9, "Image9"},
                                                        {12, "Image12"}};
    for (const auto& [t, imagen] : tipos) {
        if (t != tipo)
            continue;
        Baldosa* b = baldosa(QString::fromLatin1(imagen));
        if (!b || b->conteo->text().toLongLong() == 0) {
            platform::msgBox(QStringLiteral("No hay alertas disponibles"));
            return;
        }
        TipoAlerta() = tipo;
        common::openWindow(QStringLiteral("Form_Lista_Alerta"));
    }
}

// HayRenuncias decides, not the figure on the tile, so the two can differ when data changed after
// the board was built.
void Form_Alerta_Postulaciones::Image7_Click()
{
    platform::Connection& cn = common::mainConnection();
    if (!HayRenuncias(LeeCampana(cn), cn)) {
        platform::msgBox(QStringLiteral(" No hay Renuncias Disponibles"));
        return;
    }
    common::openWindow(QStringLiteral("Form_NFicha_Renuncias"));
}

}  // namespace kalmeo::students
