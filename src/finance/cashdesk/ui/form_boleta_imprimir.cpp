#include "finance/cashdesk/ui/form_boleta_imprimir.h"

#include "platform/ui/grid.h"
#include "platform/ui/printing/text_fit.h"

#include <QLabel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kalmeo::finance {

namespace {

int px(int twips, const QWidget* w)
{
    return platform::FlexGrid::twipsToPixels(twips, w->logicalDpiX());
}

struct Ubicacion {
    int izquierda, arriba, ancho, alto;
    const char* fuente;
    double puntos;
    bool negrita;
    Qt::Alignment alineacion;
    QColor fondo;
    QColor texto;
};

const QColor kGris(239, 239, 239);
const QColor kBlanco(255, 255, 255);
const QColor kAzul(0, 0, 192);
const QColor kAzulOscuro(0, 0, 64);

// Captions of the paper form that stand inside a field's box (twips): "RUT." at the end of the
// guardian's box, the ")" that closes the amount in words.
constexpr int kRotuloRut = 3420;
constexpr int kCierreSuma = 4770;
// The row of the amount in words; its box goes on over the free band below it, up to the
// "POR LOS SIGUIENTES CONCEPTOS" row.
constexpr int kRenglonSuma = 210;

// Text1 ... Text17 as the paper form places them (twips).
const Ubicacion kCampos[17] = {
    {1080, 1560, 2775, 285, "Courier New", 9, true, Qt::AlignLeft, kGris, kAzul},
    {3840, 1560, 975, 285, "Courier New", 9, true, Qt::AlignRight, kGris, kAzul},
    {1200, 1920, 3615, 285, "Courier New", 9, true, Qt::AlignLeft, kGris, kAzul},
    {1200, 2250, 1935, 285, "Courier New", 9, true, Qt::AlignHCenter, kGris, kAzul},
    {3840, 2280, 975, 285, "Courier New", 9, true, Qt::AlignLeft, kGris, kAzul},
    {1080, 2600, 1095, 285, "Courier New", 9, true, Qt::AlignLeft, kGris, {}},
    {2400, 2640, 2415, 300, "Courier New", 8.25, false, Qt::AlignLeft, kGris, {}},
    {2760, 3300, 855, 285, "Courier New", 9.75, true, Qt::AlignLeft, kGris, {}},
    {3720, 3290, 1095, 285, "Arial", 9, true, Qt::AlignRight, kBlanco, kAzulOscuro},
    {2700, 3840, 2115, 285, "Courier New", 9, true, Qt::AlignLeft, kGris, {}},
    {2730, 4200, 735, 285, "Courier New", 9, true, Qt::AlignLeft, kGris, {}},
    {3720, 4120, 1095, 285, "Arial", 9, true, Qt::AlignRight, kBlanco, kAzulOscuro},
    {3720, 4470, 1095, 285, "Arial", 9, true, Qt::AlignRight, kBlanco, kAzulOscuro},
    {3720, 4830, 1095, 285, "Arial", 9, true, Qt::AlignRight, kBlanco, kAzulOscuro},
    {3720, 5180, 1095, 285, "Arial", 9, true, Qt::AlignRight, kBlanco, kAzulOscuro},
    {3720, 5520, 1095, 285, "Arial", 9, true, Qt::AlignRight, kBlanco, kAzulOscuro},
    {600, 6405, 1695, 240, "Courier New", 9.75, false, Qt::AlignLeft, kGris, kAzul},
};

QFont fuenteDe(const Ubicacion& u)
{
    QFont f(QString::fromLatin1(u.fuente));
    f.setPointSizeF(u.puntos);
    f.setBold(u.negrita);
    return f;
}

const Ubicacion kUbicacionLabel1{120, 240, 4695, 495, "Arial Black", 11.25, true, Qt::AlignHCenter, kGris, {}};

// The campus name's heading, at weight 900.
QFont fuenteLabel1()
{
    QFont f = fuenteDe(kUbicacionLabel1);
    f.setWeight(QFont::Black);
    return f;
}

void aplica(QWidget* w, const Ubicacion& u, const QWidget* ventana)
{
    w->setGeometry(px(u.izquierda, ventana), px(u.arriba, ventana), px(u.ancho, ventana), px(u.alto, ventana));
    w->setFont(fuenteDe(u));
    QPalette p = w->palette();
    p.setColor(QPalette::Base, u.fondo);
    p.setColor(QPalette::Window, u.fondo);
    if (u.texto.isValid()) {
        p.setColor(QPalette::Text, u.texto);
        p.setColor(QPalette::WindowText, u.texto);
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The narrow face a field turns to when its own cannot hold its text at a legible size.
QFont estrecha(const QFont& f)
{
    QFont e(QStringLiteral("Arial Narrow"));
    e.setPointSizeF(f.pointSizeF());
    e.setBold(f.bold());
    return e;
}

// `texto` in `cara` at the largest size from its own down to `minimo` (quarter points) that fits
// `caja` on at most `lineas` lines.
std::optional<platform::FittedText> enCaja(const QString& texto, const QFont& cara, const QSizeF& caja, int lineas,
                                           qreal minimo)
{
    for (qreal puntos = cara.pointSizeF(); puntos >= minimo - 1e-9; puntos -= 0.25) {
        QFont f = cara;
        f.setPointSizeF(puntos);
        const QFontMetricsF fm(f);
        const qreal alto = fm.height();
        if (lineas > 1 && 2 * alto > caja.height())
            continue;
        platform::FittedText r;
        r.font = f;
        r.lineHeight = alto;
        r.shrunk = puntos < cara.pointSizeF();
        if (lineas == 1) {
            const qreal ancho = fm.horizontalAdvance(texto);
            if (ancho > caja.width())
                continue;
            r.lines.push_back({texto, ancho, 0});
            return r;
        }
        r.lines = platform::wrapText(texto, f, caja.width());
        if (static_cast<int>(r.lines.size()) <= lineas &&
            static_cast<qreal>(r.lines.size()) * alto <= caja.height() &&
            std::all_of(r.lines.begin(), r.lines.end(),
                        [&](const platform::TextLine& l) { return l.width <= caja.width(); }))
            return r;
    }
    return std::nullopt;
}

}  // namespace

CampoBoleta::CampoBoleta(const QString& nombre, const QFont& fuente, QWidget* parent)
    : QLineEdit(nombre, parent), base_(fuente)
{
}

void CampoBoleta::setRenglon(int alto)
{
    renglon_ = alto;
}

void CampoBoleta::setRotulo(int desde)
{
    rotulo_ = desde;
}

QRect CampoBoleta::caja() const
{
    // Inside the line edit's own margins, short of the form's caption.
    QRect c = rect().adjusted(2, 0, -2, 0);
    if (rotulo_ >= 0)
        c.setRight(std::min(c.right(), rotulo_ - 3));
    return c;
}

void CampoBoleta::ajusta(const QString& texto)
{
    setText(texto);
    setCursorPosition(0);
    lineas_.clear();
    anchos_.clear();
    const QRect c = caja();
    const QSizeF lugar(c.width(), c.height());
    const QString plano = platform::oneLine(texto);
    // On one line in the field's face, else in the narrow one; then on two lines; all of them no
    // smaller than legible. Past that (an amount in words of hundreds of millions), two lines of the
    // narrow face at the size they need.
    std::optional<platform::FittedText> r;
    for (const int lineas : {1, 2})
        for (const QFont& cara : {base_, estrecha(base_)})
            if (!r)
                r = enCaja(plano, cara, lugar, lineas, kPuntosMinimos);
    if (!r)
        r = enCaja(plano, estrecha(base_), lugar, 2, 1);
    const platform::FittedText f = r ? *r : platform::fitText(texto, estrecha(base_), lugar);
    setFont(f.font);
    alto_ = f.lineHeight;
    for (const platform::TextLine& l : f.lines) {
        lineas_ << l.text;
        anchos_.push_back(l.width);
    }
    update();
}

std::vector<QRectF> CampoBoleta::rectasLineas() const
{
    std::vector<QRectF> r;
    if (text().isEmpty())
        return r;
    // The lines as a block in the middle of the form's row, or from the top of the box on into the
    // band below when the row cannot hold them; each where the field aligns it.
    const QRect c = caja();
    const qreal renglon = renglon_ > 0 ? std::min(renglon_, c.height()) : c.height();
    const qreal bloque = alto_ * static_cast<qreal>(anchos_.size());
    const qreal arriba = c.top() + (bloque <= renglon ? (renglon - bloque) / 2 : 0);
    const Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
    for (size_t i = 0; i < anchos_.size(); ++i) {
        const qreal ancho = anchos_[i];
        const qreal x = (h & Qt::AlignRight)     ? c.left() + c.width() - ancho
                        : (h & Qt::AlignHCenter) ? c.left() + (c.width() - ancho) / 2
                                                 : c.left();
        r.emplace_back(x, arriba + alto_ * static_cast<qreal>(i), ancho, alto_);
    }
    return r;
}

QRectF CampoBoleta::areaTexto() const
{
    QRectF area;
    for (const QRectF& l : rectasLineas())
        area |= l;
    return area;
}

void CampoBoleta::paintEvent(QPaintEvent*)
{
    // Read-only and frameless: the background and the fitted lines are all there is to draw. The
    // background covers the row and the lines, never the form's caption.
    QPainter p(this);
    QRect fondo = rect();
    if (renglon_ > 0) {
        fondo.setBottom(renglon_ - 1);
        const QRectF area = areaTexto();
        if (!area.isEmpty())
            fondo.setBottom(std::max(fondo.bottom(), static_cast<int>(std::ceil(area.bottom()))));
    }
    if (rotulo_ >= 0)
        fondo.setRight(std::min(fondo.right(), rotulo_ - 1));
    p.fillRect(fondo, palette().color(QPalette::Base));
    p.setFont(font());
    p.setPen(palette().color(QPalette::Text));
    const qreal ascenso = QFontMetricsF(font()).ascent();
    const std::vector<QRectF> rectas = rectasLineas();
    for (size_t i = 0; i < rectas.size(); ++i)
        p.drawText(QPointF(rectas[i].left(), rectas[i].top() + ascenso), lineas_[static_cast<qsizetype>(i)]);
}

QPixmap Form_Boleta_Imprimir::imagenFormulario()
{
    // The rows of the paper form at the heights where the fields stand (329 x 461 pixels is 4935 x
    // 6915 twips at 96 dpi: 15 twips a pixel).
    QPixmap img(329, 461);
    img.fill(QColor(250, 248, 240));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    auto y = [](int twips) { return twips / 15; };
    QFont chico(QStringLiteral("Arial"));
    chico.setPixelSize(8);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(9);
    titulo.setBold(true);
    p.setPen(QColor(60, 60, 90));
    p.drawRect(4, 4, 320, 452);
    p.setFont(titulo);
    p.drawText(QRect(230, 2, 20, 16), Qt::AlignVCenter, QStringLiteral("Nº"));
    p.setFont(chico);
    p.drawText(QRect(8, y(800), 312, 14), Qt::AlignHCenter, QStringLiteral("REGIÓN METROPOLITANA - PROVINCIA DE SANTIAGO"));
    auto fila = [&](int twips, const QString& texto) {
        p.drawText(QRect(8, y(twips), 312, 16), Qt::AlignLeft | Qt::AlignVCenter, texto);
        p.drawLine(8, y(twips) + 17, 320, y(twips) + 17);
    };
    fila(1560, QStringLiteral("RECIBI DE DON"));
    p.drawText(QRect(y(kRotuloRut), y(1560), 30, 16), Qt::AlignVCenter, QStringLiteral("RUT."));
    fila(1920, QStringLiteral("APODERADO DE"));
    fila(2250, QStringLiteral("MES CANCELADO"));
    p.drawText(QRect(212, y(2280), 40, 16), Qt::AlignVCenter, QStringLiteral("CURSO"));
    fila(2620, QStringLiteral("LA SUMA DE $"));
    p.drawText(QRect(148, y(2640), 10, 14), Qt::AlignVCenter, QStringLiteral("("));
    p.drawText(QRect(y(kCierreSuma), y(2640), 6, 14), Qt::AlignVCenter, QStringLiteral(")"));
    p.setFont(titulo);
    p.drawText(QRect(8, y(2960), 312, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("POR LOS SIGUIENTES CONCEPTOS"));
    p.setFont(chico);
    fila(3300, QStringLiteral("DERECHO DE MATRICULA AÑO ESCOLAR            $"));
    fila(3600, QStringLiteral("COBRO MENSUAL POR ALUMNO. MES"));
    fila(3840, QStringLiteral("MONTO MENSUAL $"));
    fila(4160, QStringLiteral("MENOS EXENCION SISTEMA BECAS $(               ) $"));
    fila(4470, QStringLiteral("APORTES O DONACIONES $"));
    fila(4830, QStringLiteral("CUOTAS EXTRAORDINARIAS CENTRO DE PADRES $"));
    fila(5180, QStringLiteral("OTROS COBROS OBLIGATORIOS $"));
    p.setFont(titulo);
    fila(5520, QStringLiteral("TOTAL $"));
    p.setFont(chico);
    p.drawText(QRect(8, y(6405), 30, 16), Qt::AlignVCenter, QStringLiteral("FECHA"));
    p.drawLine(190, y(6600), 316, y(6600));
    p.drawText(QRect(190, y(6620), 126, 14), Qt::AlignHCenter, QStringLiteral("FIRMA Y TIMBRE RECAUDADOR"));
    return img;
}

Form_Boleta_Imprimir::Form_Boleta_Imprimir(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Boleta_Imprimir"));
    setWindowTitle(QStringLiteral("Boleta"));
    setModal(true);
    setFixedSize(px(6375, this), px(6975, this));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    setAutoFillBackground(true);
    fondo_ = imagenFormulario();

    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    aplica(Label1, kUbicacionLabel1, this);
    Label1->setFont(fuenteLabel1());
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("Label2"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    aplica(Label2, {3720, 50, 1095, 255, "Courier New", 9.75, true, Qt::AlignLeft, kGris, kAzul}, this);

    for (int i = 0; i < 17; ++i) {
        auto* t = new CampoBoleta(QStringLiteral("Text%1").arg(i + 1), fuenteDe(kCampos[i]), this);
        t->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        t->setFrame(false);
        t->setReadOnly(true);
        aplica(t, kCampos[i], this);
        t->setAutoFillBackground(false);  // it paints its own, leaving the form's captions
        t->setAlignment(kCampos[i].alineacion | Qt::AlignVCenter);
        t->setCursorPosition(0);
        Text[i] = t;
    }
    // The guardian's box reaches over the form's "RUT." and the words' box over its ")"; the words
    // stand on their row and go on into the band below it.
    Text[0]->setRotulo(px(kRotuloRut, this) - px(kCampos[0].izquierda, this));
    Text[6]->setRotulo(px(kCierreSuma, this) - px(kCampos[6].izquierda, this));
    Text[6]->setRenglon(px(kRenglonSuma, this));

    Command1 = new QPushButton(QStringLiteral("Imprimir"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(px(5040, this), px(2640, this), px(1215, this), px(735, this));
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Command2 = new QPushButton(QStringLiteral("Cancelar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(px(5040, this), px(3600, this), px(1215, this), px(735, this));
    Command2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton* b : {Command1, Command2}) {
        QFont f(QStringLiteral("Arial"));
        b->setFont(f);
        b->setAutoDefault(false);
    }
    connect(Command1, &QPushButton::clicked, this, [this] {
        OkImprimir = true;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        OkImprimir = false;
        reject();
    });
}

void Form_Boleta_Imprimir::llena(const CamposBoleta& c)
{
    // A long campus name in smaller type, on two lines when its band holds them.
    // (The label's lines take a little more than the fitted text's: the measure leaves it room.)
    const platform::FittedText nombre =
        platform::fitText(c.label1, fuenteLabel1(), QSizeF(Label1->width(), Label1->height() - 3));
    Label1->setFont(nombre.font);
    Label1->setWordWrap(nombre.lines.size() > 1);
    Label1->setText(c.label1);
    Label2->setText(c.label2);
    for (int i = 0; i < 17; ++i) {
        Text[i]->ajusta(c.text[i]);
    }
}

bool Form_Boleta_Imprimir::muestra()
{
    OkImprimir = false;
    exec();
    return OkImprimir;
}

void Form_Boleta_Imprimir::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.drawPixmap(QRect(0, 0, px(4935, this), px(6915, this)), fondo_);
    p.setPen(Qt::black);
    p.drawLine(0, 0, 0, px(6960, this));
    p.drawLine(0, 0, px(4920, this), 0);
    p.drawLine(px(4920, this), 0, px(4920, this), px(6960, this));
}

}  // namespace kalmeo::finance
