#include "finance/cheques/ui/form_cheques.h"

#include "common/dinero.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "common/ui/mayusculas.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

// Grid columns.
enum Col { cBanco, cCodBanco, cCuenta, cSerie, cNumero, cMonto, cFecha, cPrestado, cRut, cNombre, cFono, kColumnas };

QLineEdit* caja(const char* nombre, QWidget* padre, int largo = 0)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        common::LimitaCaja(c, largo);
    return c;
}

QLineEdit* muestraCheque(const char* nombre, QWidget* padre)
{
    auto* c = caja(nombre, padre);
    c->setReadOnly(true);
    QPalette p = c->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    c->setPalette(p);
    return c;
}

QPushButton* boton(const char* nombre, const QString& texto, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

QString celda(const ChequeGrilla& c, int col)
{
    switch (col) {
    case cBanco: return c.banco;
    case cCodBanco: return c.codBanco;
    case cCuenta: return c.cuenta;
    case cSerie: return c.serie;
    case cNumero: return c.numero;
    case cMonto: return c.monto;
    case cFecha: return c.fechaCobro;
    case cPrestado: return c.prestado;
    case cRut: return c.rut;
    case cNombre: return c.nombre;
    case cFono: return c.fono;
    default: return {};
    }
}

}  // namespace

Form_Cheques::Form_Cheques(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Cheques"));
    setWindowTitle(QStringLiteral("Administración de Documentos según Boleta"));
    construye();
    IniGrillaCheques();
    Frame_DatosCheque->setEnabled(false);
    dtp_Fecha_Cobro->setDate(QDate::currentDate());
    Btn_Elimina_Cheque->setEnabled(false);
    activa();
}

void Form_Cheques::construye()
{
    Frame_Cheque = new QGroupBox(this);
    Frame_Cheque->setObjectName(QStringLiteral("Frame_Cheque"));
    QWidget* f = Frame_Cheque;
    Txt_Boleta = caja("Txt_Boleta", f, 10);
    Btn_BuscaFolio = boton("Btn_BuscaFolio", QStringLiteral("Buscar"), f);
    Chk_Cheque_Asoc = new QCheckBox(QStringLiteral("Pago con cheque"), f);
    Chk_Cheque_Asoc->setObjectName(QStringLiteral("Chk_Cheque_Asoc"));
    txt_colegio = muestraCheque("txt_colegio", f);
    Txt_CursoAlu = muestraCheque("Txt_CursoAlu", f);
    txt_rutapo = muestraCheque("txt_rutapo", f);
    txt_nomapo = muestraCheque("txt_nomapo", f);
    txt_rutalu = muestraCheque("txt_rutalu", f);
    txt_nomalu = muestraCheque("txt_nomalu", f);
    txt_FechaBol = muestraCheque("txt_FechaBol", f);
    txt_Mexcencion = muestraCheque("txt_Mexcencion", f);
    txt_Mtotal = muestraCheque("txt_Mtotal", f);
    txt_cod_bci = muestraCheque("txt_cod_bci", f);
    for (QLineEdit* c : {txt_Mexcencion, txt_Mtotal})
        c->setAlignment(Qt::AlignRight);
    for (QLineEdit* c : {txt_rutapo, txt_rutalu, Txt_Boleta})
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("00000000-00")) + 12);
    Btn_Otra_Bol = boton("Btn_Otra_Bol", QStringLiteral("Otra Boleta"), f);
    Btn_Salir = boton("Btn_Salir", QStringLiteral("Salir"), f);
    auto* fl = new QGridLayout(f);
    auto etiqueta = [f](const QString& t) { return new QLabel(t, f); };
    fl->addWidget(etiqueta(QStringLiteral("Folio Boleta")), 0, 0);
    fl->addWidget(Txt_Boleta, 0, 1);
    fl->addWidget(Btn_BuscaFolio, 0, 2);
    fl->addWidget(Chk_Cheque_Asoc, 0, 3);
    fl->addWidget(txt_cod_bci, 0, 4);
    fl->addWidget(etiqueta(QStringLiteral("Colegio")), 1, 0);
    fl->addWidget(txt_colegio, 1, 1, 1, 3);
    fl->addWidget(etiqueta(QStringLiteral("Curso")), 1, 4);
    fl->addWidget(Txt_CursoAlu, 1, 5);
    fl->addWidget(etiqueta(QStringLiteral("Rut Apoderado")), 2, 0);
    fl->addWidget(txt_rutapo, 2, 1);
    fl->addWidget(etiqueta(QStringLiteral("Nombre")), 2, 2);
    fl->addWidget(txt_nomapo, 2, 3, 1, 3);
    fl->addWidget(etiqueta(QStringLiteral("Rut Alumno")), 3, 0);
    fl->addWidget(txt_rutalu, 3, 1);
    fl->addWidget(etiqueta(QStringLiteral("Nombre")), 3, 2);
    fl->addWidget(txt_nomalu, 3, 3, 1, 3);
    fl->addWidget(etiqueta(QStringLiteral("Fecha")), 4, 0);
    fl->addWidget(txt_FechaBol, 4, 1);
    fl->addWidget(etiqueta(QStringLiteral("Monto Excención")), 4, 2);
    fl->addWidget(txt_Mexcencion, 4, 3);
    fl->addWidget(etiqueta(QStringLiteral("Monto Total")), 4, 4);
    fl->addWidget(txt_Mtotal, 4, 5);
    auto* salida = new QHBoxLayout;
    salida->addStretch();
    salida->addWidget(Btn_Otra_Bol);
    salida->addWidget(Btn_Salir);
    fl->addLayout(salida, 5, 0, 1, 6);
    fl->setColumnStretch(3, 2);
    fl->setColumnStretch(1, 1);

    Frame_DatosCheque = new QGroupBox(this);
    Frame_DatosCheque->setObjectName(QStringLiteral("Frame_DatosCheque"));
    QWidget* d = Frame_DatosCheque;
    cmb_Banco = new QComboBox(d);
    cmb_Banco->setObjectName(QStringLiteral("cmb_Banco"));
    cmb_Banco->setEditable(false);
    txt_Ncuenta = caja("txt_Ncuenta", d, 20);
    txt_Nserie = caja("txt_Nserie", d, 10);
    txt_ncheque = caja("txt_ncheque", d, 10);
    txt_monto_Cheque = caja("txt_monto_Cheque", d, 10);
    txt_monto_Cheque->setAlignment(Qt::AlignRight);
    dtp_Fecha_Cobro = new platform::DateBox(d);
    dtp_Fecha_Cobro->setObjectName(QStringLiteral("dtp_Fecha_Cobro"));
    dtp_Fecha_Cobro->setCalendarPopup(true);
    dtp_Fecha_Cobro->setDisplayFormat(kFormatoFecha);
    Chk_Apod_Duenho = new QCheckBox(QStringLiteral("Este es un Cheque Prestado"), d);
    Chk_Apod_Duenho->setObjectName(QStringLiteral("Chk_Apod_Duenho"));
    auto* titular = new QGroupBox(QStringLiteral("Datos del Titular"), d);
    txt_rut_tit = caja("txt_rut_tit", titular, 10);
    txt_nom_tit = caja("txt_nom_tit", titular, 40);
    Txt_FonoCheque = caja("Txt_FonoCheque", titular);
    auto* tl = new QGridLayout(titular);
    tl->addWidget(new QLabel(QStringLiteral("Rut"), titular), 0, 0);
    tl->addWidget(txt_rut_tit, 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("Nombre"), titular), 0, 2);
    tl->addWidget(txt_nom_tit, 0, 3);
    tl->addWidget(new QLabel(QStringLiteral("Teléfono"), titular), 0, 4);
    tl->addWidget(Txt_FonoCheque, 0, 5);
    tl->setColumnStretch(3, 2);
    Grd_Cheques = new platform::FlexGrid(d);
    Grd_Cheques->setObjectName(QStringLiteral("Grd_Cheques"));
    Grd_Cheques->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grd_Cheques->setSelectionMode(QAbstractItemView::SingleSelection);
    Btn_AceptaCheque = boton("Btn_AceptaCheque", QStringLiteral("Agregar"), d);
    Btn_Elimina_Cheque = boton("Btn_Elimina_Cheque", QStringLiteral("Eliminar"), d);
    Btn_Limpiar = boton("Btn_Limpiar", QStringLiteral("Limpiar"), d);
    Btn_Grabar = boton("Btn_Grabar", QStringLiteral("Grabar"), d);
    auto* dl = new QGridLayout(d);
    auto etq = [d](const QString& t) { return new QLabel(t, d); };
    dl->addWidget(etq(QStringLiteral("Banco")), 0, 0);
    dl->addWidget(cmb_Banco, 0, 1, 1, 3);
    dl->addWidget(etq(QStringLiteral("Nº Cuenta")), 0, 4);
    dl->addWidget(txt_Ncuenta, 0, 5);
    dl->addWidget(etq(QStringLiteral("Nº Serie")), 1, 0);
    dl->addWidget(txt_Nserie, 1, 1);
    dl->addWidget(etq(QStringLiteral("Nº Cheque")), 1, 2);
    dl->addWidget(txt_ncheque, 1, 3);
    dl->addWidget(etq(QStringLiteral("Monto")), 1, 4);
    dl->addWidget(txt_monto_Cheque, 1, 5);
    dl->addWidget(etq(QStringLiteral("Fecha Cobro")), 2, 0);
    dl->addWidget(dtp_Fecha_Cobro, 2, 1);
    dl->addWidget(Chk_Apod_Duenho, 2, 2, 1, 4);
    dl->addWidget(titular, 3, 0, 1, 6);
    dl->addWidget(Grd_Cheques, 4, 0, 1, 6);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Btn_AceptaCheque);
    botones->addWidget(Btn_Elimina_Cheque);
    botones->addWidget(Btn_Limpiar);
    botones->addStretch();
    botones->addWidget(Btn_Grabar);
    dl->addLayout(botones, 5, 0, 1, 6);
    dl->setRowStretch(4, 1);
    dl->setColumnStretch(1, 1);
    dl->setColumnStretch(3, 1);
    dl->setColumnStretch(5, 1);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame_Cheque);
    todo->addWidget(Frame_DatosCheque, 1);

    for (QLineEdit* c : findChildren<QLineEdit*>())
        if (c != dtp_Fecha_Cobro->findChild<QLineEdit*>())
            common::EscribeEnMayusculas(c);
    const QRegularExpression digitos(QStringLiteral("[0-9 ]*"));
    Txt_Boleta->setValidator(new QRegularExpressionValidator(digitos, Txt_Boleta));
    txt_monto_Cheque->setValidator(
        new QRegularExpressionValidator(QRegularExpression(common::PatronMontoTecleado()), txt_monto_Cheque));

    connect(Btn_BuscaFolio, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_BuscaFolio_Click(); }); });
    connect(Txt_Boleta, &QLineEdit::returnPressed, this, [this] { atrapa([this] { Btn_BuscaFolio_Click(); }); });
    connect(Chk_Cheque_Asoc, &QCheckBox::toggled, this, [this](bool m) { pagoConCheque(m); });
    connect(Chk_Apod_Duenho, &QCheckBox::toggled, this, [this](bool m) { chequePrestado(m); });
    connect(Btn_AceptaCheque, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_AceptaCheque_Click(); }); });
    connect(Grd_Cheques, &platform::FlexGrid::cellDoubleClicked, this,
            [this](int fila, int) { atrapa([this, fila] { Grd_Cheques_DblClick(fila); }); });
    connect(Btn_Elimina_Cheque, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_Elimina_Cheque_Click(); }); });
    connect(Btn_Limpiar, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_Limpiar_Click(); }); });
    connect(Btn_Grabar, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_Grabar_Click(); }); });
    connect(Btn_Otra_Bol, &QPushButton::clicked, this, [this] { atrapa([this] { Btn_Otra_Bol_Click(); }); });
    connect(Btn_Salir, &QPushButton::clicked, this, &QWidget::close);
}

template <typename F>
void Form_Cheques::atrapa(F&& accion)
{
    try {
        accion();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, windowTitle());
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, windowTitle());
    }
}

bool Form_Cheques::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        atrapa([this] { activa(); });
    return QWidget::event(e);
}

void Form_Cheques::activa()
{
    // The bank list is read again each time the window comes forward; the bank and the date being
    // typed stay as they were.
    const QString elegido = cmb_Banco->currentIndex() >= 0 ? CodigosBanco.value(cmb_Banco->currentIndex()) : QString();
    cmb_Banco->clear();
    CodigosBanco.clear();
    common::LlenaComboCodigos(*cmb_Banco, BancosBoleta(common::mainConnection()), CodigosBanco);
    cmb_Banco->setCurrentIndex(elegido.isEmpty() ? -1 : int(CodigosBanco.indexOf(elegido)));
    if (!ModificandoCheque)
        Btn_Elimina_Cheque->setEnabled(false);
    if (!dimensionada_) {
        dimensionada_ = true;
        common::LimitaCajas(QStringLiteral("cheques_x_apo"),
                            {{txt_Ncuenta, "num_cuenta"}, {txt_Nserie, "serie_cheque"}, {txt_ncheque, "num_cheque"},
                             {txt_rut_tit, "rut_tit"}, {txt_nom_tit, "nom_tit"}, {Txt_FonoCheque, "fono_cheque"}},
                            common::mainConnection());
        const int dpi = logicalDpiX();
        resize(std::max(platform::FlexGrid::twipsToPixels(8760, dpi), 760),
               std::max(platform::FlexGrid::twipsToPixels(7635, dpi), 620));
    }
}

void Form_Cheques::IniGrillaCheques()
{
    Grd_Cheques->clear();
    Grd_Cheques->setCols(12);
    Grd_Cheques->setRows(2);
    Grd_Cheques->setFixedCols(0);
    Grd_Cheques->setFixedRows(1);
    Grd_Cheques->setFormatString(QStringLiteral(
        "Banco  |Cod.Banco|Nº Cuenta |Nº Serie|Nº Cheque|Monto  |Fecha Cobro |Prestado|Rut |Nombre|Teléfono|"));
    const int anchos[kColumnas] = {2500, 0, 1000, 1000, 1000, 1000, 1200, 800, 2000, 2000, 2000};
    for (int c = 0; c < kColumnas; ++c)
        Grd_Cheques->setColWidth(c, anchos[c]);
    Grd_Cheques->setColAlignment(cMonto, Qt::AlignRight | Qt::AlignVCenter);
}

qint64 Form_Cheques::SumaCol(const platform::FlexGrid& grilla, int columna, int desde, int hasta)
{
    qint64 suma = 0;
    for (int f = desde; f <= hasta && f < grilla.rows(); ++f)
        suma += MontoChequeGrilla(grilla.textMatrix(f, columna));
    return suma;
}

int Form_Cheques::ValorenCol(const platform::FlexGrid& grilla, const QString& valor, int columna, int desde, int hasta)
{
    for (int f = desde; f <= hasta && f < grilla.rows(); ++f)
        if (grilla.textMatrix(f, columna).trimmed() == valor.trimmed())
            return f;
    return 0;
}

void Form_Cheques::pagoConCheque(bool marcado)
{
    Frame_DatosCheque->setEnabled(marcado);
    Txt_Boleta->setEnabled(!marcado);
}

void Form_Cheques::chequePrestado(bool marcado)
{
    txt_nom_tit->setReadOnly(!marcado);
    Txt_FonoCheque->setReadOnly(!marcado);
    if (marcado) {
        txt_rut_tit->clear();
        txt_nom_tit->clear();
        Txt_FonoCheque->clear();
    } else {
        txt_rut_tit->setText(txt_rutapo->text());
        txt_nom_tit->setText(txt_nomapo->text());
        Txt_FonoCheque->setText(FonoApoderado);
    }
}

void Form_Cheques::Btn_BuscaFolio_Click()
{
    const qint64 folio = ValorEntero(Txt_Boleta->text());
    if (folio <= 0) {
        common::AvisaYSelecciona(*Txt_Boleta, QStringLiteral("Ingrese Nº de Boleta"));
        return;
    }
    IniGrillaCheques();
    auto& cn = common::mainConnection();
    const auto boleta = BuscaBoleta(folio, cn);
    if (!boleta) {
        // What is on screen belongs to the receipt found before: nothing is recorded against it now.
        boleta_.reset();
        common::AvisaYSelecciona(*Txt_Boleta, QStringLiteral("No se encuentra Boleta"));
        return;
    }
    boleta_ = boleta;
    txt_colegio->setText(boleta->colegio);
    Txt_CursoAlu->setText(boleta->curso);
    txt_FechaBol->setText(boleta->fecha);
    txt_cod_bci->setText(boleta->codConvBci);
    txt_rutalu->setText(boleta->rutAlumno);
    txt_nomalu->setText(boleta->nombreAlumno);
    txt_rutapo->setText(boleta->rutApoderado);
    txt_nomapo->setText(boleta->nombreApoderado);
    txt_Mexcencion->setText(boleta->montoExcencion);
    txt_Mtotal->setText(boleta->montoTotal);
    txt_rut_tit->setText(boleta->rutApoderado);
    txt_nom_tit->setText(boleta->nombreApoderado);
    FonoApoderado = boleta->fonoApoderado;
    Txt_FonoCheque->setText(FonoApoderado);
    {
        const QSignalBlocker sinAviso(Chk_Cheque_Asoc);
        Chk_Cheque_Asoc->setChecked(boleta->pagoCheque);
    }
    pagoConCheque(boleta->pagoCheque);

    common::ArregloGrilla filas;
    for (const ChequeGrilla& c : ChequesDeBoleta(folio, cn)) {
        QStringList fila;
        for (int col = 0; col < kColumnas; ++col)
            fila << celda(c, col);
        filas.push_back(fila);
    }
    const QStringList titulos{common::RellenaEspacios(QStringLiteral("Banco"), 39),
                              common::RellenaEspacios(QStringLiteral(" Cod.Banco"), 10),
                              common::RellenaEspacios(QStringLiteral(" Nº Cuenta"), 19),
                              common::RellenaEspacios(QStringLiteral(" Nº Serie"), 17),
                              common::RellenaEspacios(QStringLiteral(" Nº Cheque"), 16),
                              common::RellenaEspacios(QStringLiteral(" Monto"), 11),
                              common::RellenaEspacios(QStringLiteral(" Fecha Cobro"), 15),
                              common::RellenaEspacios(QStringLiteral(" Prestado"), 10),
                              common::RellenaEspacios(QStringLiteral(" Rut"), 18),
                              common::RellenaEspacios(QStringLiteral(" Nombre"), 48),
                              common::RellenaEspacios(QStringLiteral(" Teléfono"), 17)};
    common::LlenaGrilla(*Grd_Cheques, titulos.join(QLatin1Char(',')), filas);
    Grd_Cheques->setColWidth(cCodBanco, 0);
    Grd_Cheques->setColAlignment(cMonto, Qt::AlignRight | Qt::AlignVCenter);
    Btn_Limpiar_Click();
}

ChequeGrilla Form_Cheques::leeCheque() const
{
    ChequeGrilla c;
    const int i = cmb_Banco->currentIndex();
    if (i >= 0 && i < CodigosBanco.size()) {
        c.banco = cmb_Banco->currentText();
        c.codBanco = CodigosBanco.at(i);
    }
    c.cuenta = txt_Ncuenta->text();
    c.serie = txt_Nserie->text();
    c.numero = txt_ncheque->text();
    c.monto = txt_monto_Cheque->text();
    c.fechaCobro = dtp_Fecha_Cobro->date().toString(kFormatoFecha);
    c.prestado = Chk_Apod_Duenho->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    c.rut = txt_rut_tit->text();
    c.nombre = txt_nom_tit->text();
    c.fono = Txt_FonoCheque->text();
    return c;
}

std::vector<ChequeGrilla> Form_Cheques::leeGrilla() const
{
    std::vector<ChequeGrilla> v;
    for (int f = 1; f < Grd_Cheques->rows(); ++f) {
        auto t = [&](int c) { return Grd_Cheques->textMatrix(f, c); };
        v.push_back({t(cBanco), t(cCodBanco), t(cCuenta), t(cSerie), t(cNumero), t(cMonto), t(cFecha), t(cPrestado),
                     t(cRut), t(cNombre), t(cFono)});
    }
    return v;
}

void Form_Cheques::poneFila(int fila, const ChequeGrilla& c)
{
    for (int col = 0; col < kColumnas; ++col)
        Grd_Cheques->setTextMatrix(fila, col, celda(c, col));
}

void Form_Cheques::quitaFila(int fila)
{
    if (fila < 1 || fila >= Grd_Cheques->rows())
        return;
    if (Grd_Cheques->rows() <= 2) {
        for (int col = 0; col < Grd_Cheques->cols(); ++col)
            Grd_Cheques->setTextMatrix(fila, col, QString());
    } else {
        Grd_Cheques->removeItem(fila);
    }
}

void Form_Cheques::Btn_AceptaCheque_Click()
{
    const ChequeGrilla c = leeCheque();
    const std::vector<ChequeGrilla> grilla = leeGrilla();
    const std::optional<int> modificada = ModificandoCheque ? std::optional<int>(FilaModificada - 1) : std::nullopt;
    if (const auto falla = ValidaChequeBoleta(c, grilla, modificada, ValorEntero(txt_Mtotal->text()))) {
        if (falla->control == QLatin1String("cmb_Banco")) {
            cmb_Banco->setFocus();
            platform::msgBox(falla->mensaje);
        } else if (auto* destino = findChild<QLineEdit*>(falla->control)) {
            common::AvisaYSelecciona(*destino, falla->mensaje);
        } else {
            platform::msgBox(falla->mensaje);
        }
        return;
    }
    if (ModificandoCheque)
        quitaFila(FilaModificada);
    int fila = Grd_Cheques->rows();
    if (Grd_Cheques->rows() == 2 && Grd_Cheques->textMatrix(1, cCodBanco).trimmed().isEmpty())
        fila = 1;
    else
        Grd_Cheques->setRows(fila + 1);
    poneFila(fila, c);
    Btn_Limpiar_Click();
    Chk_Apod_Duenho->setChecked(false);
    cmb_Banco->setFocus();
}

void Form_Cheques::Grd_Cheques_DblClick(int fila)
{
    FilaModificada = fila;
    if (fila < 1 || fila >= Grd_Cheques->rows() || Grd_Cheques->textMatrix(fila, cBanco).trimmed().isEmpty()) {
        Btn_Elimina_Cheque->setEnabled(false);
        return;
    }
    auto t = [&](int c) { return Grd_Cheques->textMatrix(fila, c); };
    cmb_Banco->setCurrentIndex(cmb_Banco->findText(t(cBanco).trimmed()));
    txt_Ncuenta->setText(t(cCuenta));
    txt_Nserie->setText(t(cSerie));
    txt_ncheque->setText(t(cNumero));
    txt_monto_Cheque->setText(t(cMonto));
    const QDate fecha = QDate::fromString(t(cFecha), kFormatoFecha);
    if (fecha.isValid())
        dtp_Fecha_Cobro->setDate(fecha);
    Chk_Apod_Duenho->setChecked(t(cPrestado).trimmed() == QLatin1String("1"));
    txt_rut_tit->setText(t(cRut));
    txt_nom_tit->setText(t(cNombre));
    Txt_FonoCheque->setText(t(cFono));
    Btn_Elimina_Cheque->setEnabled(true);
    ModificandoCheque = true;
    Btn_AceptaCheque->setText(QStringLiteral("Modificar"));
}

void Form_Cheques::Btn_Elimina_Cheque_Click()
{
    quitaFila(FilaModificada);
    ModificandoCheque = false;
    Btn_AceptaCheque->setText(QStringLiteral("Agregar"));
    Btn_Elimina_Cheque->setEnabled(false);
}

void Form_Cheques::Btn_Limpiar_Click()
{
    cmb_Banco->setCurrentIndex(-1);
    txt_Ncuenta->clear();
    txt_Nserie->clear();
    txt_ncheque->clear();
    txt_monto_Cheque->setText(QStringLiteral("0"));
    Chk_Apod_Duenho->setChecked(true);
    Btn_Elimina_Cheque->setEnabled(false);
    Btn_AceptaCheque->setText(QStringLiteral("Agregar"));
    ModificandoCheque = false;
}

void Form_Cheques::Btn_Grabar_Click()
{
    if (Grd_Cheques->rows() < 2 || Grd_Cheques->textMatrix(1, cCodBanco).trimmed().isEmpty())
        return;
    // Cheques go only to the receipt the last search found, and only while its folio is the one typed.
    if (!boleta_ || ValorEntero(Txt_Boleta->text()) != boleta_->folio) {
        platform::msgBox(QStringLiteral("Busque la boleta antes de grabar sus cheques."), platform::Icon::Information);
        return;
    }
    std::vector<ChequeGrilla> cheques;
    for (const ChequeGrilla& c : leeGrilla())
        if (!c.codBanco.trimmed().isEmpty())
            cheques.push_back(c);
    const ResultadoChequesBoleta r = GrabaChequesBoleta(*boleta_, cheques, common::mainConnection());
    if (r.aviso)
        platform::dialogs().message(*r.aviso);
}

void Form_Cheques::Btn_Otra_Bol_Click()
{
    // As closed and opened again: nothing of the previous receipt is left.
    boleta_.reset();
    for (QLineEdit* c : {Txt_Boleta, txt_colegio, Txt_CursoAlu, txt_rutapo, txt_nomapo, txt_rutalu, txt_nomalu,
                         txt_FechaBol, txt_Mexcencion, txt_Mtotal, txt_cod_bci, txt_Ncuenta, txt_Nserie, txt_ncheque,
                         txt_monto_Cheque, txt_rut_tit, txt_nom_tit, Txt_FonoCheque})
        c->clear();
    FonoApoderado.clear();
    {
        const QSignalBlocker a(Chk_Cheque_Asoc), b(Chk_Apod_Duenho);
        Chk_Cheque_Asoc->setChecked(false);
        Chk_Apod_Duenho->setChecked(false);
    }
    txt_nom_tit->setReadOnly(false);
    Txt_FonoCheque->setReadOnly(false);
    pagoConCheque(false);
    cmb_Banco->setCurrentIndex(-1);
    ModificandoCheque = false;
    FilaModificada = 0;
    Btn_AceptaCheque->setText(QStringLiteral("Agregar"));
    Btn_Elimina_Cheque->setEnabled(false);
    dtp_Fecha_Cobro->setDate(QDate::currentDate());
    IniGrillaCheques();
    Txt_Boleta->setFocus();
}

}  // namespace kalmeo::finance
