// Evaluation types and evaluation periods: the edit cycle with a lowest-free number.
#include "catalogs/ui/man_tab_evaluaciones.h"

#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "common/lookups.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kalmeo::catalogs {

using platform::RecordSet;

qint64 numeroColor(const QColor& color)
{
    return color.red() + 256LL * color.green() + 65536LL * color.blue();
}

QColor colorDeNumero(qint64 numero)
{
    return QColor(static_cast<int>(numero & 0xFF), static_cast<int>((numero >> 8) & 0xFF),
                  static_cast<int>((numero >> 16) & 0xFF));
}

EligeColor& eligeColor()
{
    static EligeColor elige = [](const QColor& inicial) {
        const QColor c = QColorDialog::getColor(inicial);
        return c.isValid() ? c : inicial;
    };
    return elige;
}

namespace {

class Evaluaciones : public TabFrame {
public:
    explicit Evaluaciones(QWidget* parent) : TabFrame(QStringLiteral("Frame_Evaluaciones"), parent)
    {
        cod_ = caja(QStringLiteral("Código"), QStringLiteral("Txt_cod_eva"));
        des_ = caja(QStringLiteral("Descripción"), QStringLiteral("Txt_des_eva"), 15);
        lista_ = lista(QStringLiteral("lst_des_eva"));
        por_ = caja(QStringLiteral("Porcentaje Evaluación"), QStringLiteral("txt_por_eva"), 3);
        notas_ = caja(QStringLiteral("Notas Evaluación"), QStringLiteral("txt_nota_eva"), 2);
        texto_ = new QPushButton(QStringLiteral("Seleccionar"), this);
        texto_->setObjectName(QStringLiteral("btn_colortexto_eva"));
        campo(QStringLiteral("Color Texto"), texto_);
        fondo_ = new QPushButton(QStringLiteral("Seleccionar"), this);
        fondo_->setObjectName(QStringLiteral("btn_colorfondo_eva"));
        campo(QStringLiteral("Color Fondo"), fondo_);
        muestra_ = caja({}, QStringLiteral("txt_color_eva"));
        muestra_->setText(QStringLiteral("COLOR"));
        muestra_->setReadOnly(true);
        muestra_->setFocusPolicy(Qt::NoFocus);
        botones(QStringLiteral("btn_eva_aceptar"), QStringLiteral("btn_eva_eliminar"),
                QStringLiteral("btn_eva_cancelar"), QStringLiteral("Label3"));
        colores(palette().color(QPalette::Text), palette().color(QPalette::Base));
        connect(texto_, &QPushButton::clicked, this, [this] { eligeTexto(); });
        connect(fondo_, &QPushButton::clicked, this, [this] { eligeFondo(); });

        CycleSpec spec;
        spec.table = QStringLiteral("evaluaciones");
        spec.keyColumn = QStringLiteral("cod_eva");
        spec.descColumn = QStringLiteral("des_eva");
        spec.searchOrder = QStringLiteral("des_eva");
        spec.guards = {{QStringLiteral("notas"), {QStringLiteral("cod_eva")}}};
        spec.textoNuevo = QStringLiteral("Ingresando Nueva Evaluación");
        spec.textoEditando = QStringLiteral("Editando Evaluación Existente");
        spec.textoEncontrado = spec.textoEditando;
        spec.codigoLibre = true;
        spec.claveAbiertaAlVaciar = false;
        spec.encontradoLlena = true;
        spec.recortaBusquedaAceptar = false;

        EditCycle::Hooks h;
        h.fill = [this](const RecordSet& rs) {
            por_->setText(rs[QStringLiteral("porcentaje_eva")].toString());
            notas_->setText(rs[QStringLiteral("notas_eva")].toString());
            colores(colorDeNumero(rs[QStringLiteral("color_texto_eva")].toLongLong()),
                    colorDeNumero(rs[QStringLiteral("color_fondo_eva")].toLongLong()));
        };
        h.clear = [this] {
            por_->clear();
            notas_->clear();
            colores(Qt::white, Qt::white);
        };
        h.enableLater = [this](bool on) {
            for (QWidget* c : std::initializer_list<QWidget*>{por_, notas_, texto_, fondo_})
                c->setEnabled(on);
        };
        h.next = [this] { pasaA(por_); };
        h.requeridos = [this] { return !por_->text().trimmed().isEmpty() && !notas_->text().trimmed().isEmpty(); };
        h.verifica = [this] {
            if (numeroEntero(por_->text()) <= 100)
                return true;
            aviso(QStringLiteral("Porcentaje de evaluación no puede ser mayor a 100"));
            por_->setFocus();
            por_->selectAll();
            return false;
        };
        h.insert = [this](const QString& codigo, const QString&) {
            common::mainConnection().execute(
                QStringLiteral("INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva, "
                               "color_fondo_eva, color_texto_eva) VALUES (?, ?, ?, ?, ?, ?)"),
                {codigo.toLongLong(), des_->text(), numeroEntero(por_->text()), numeroEntero(notas_->text()),
                 numeroColor(fondoColor_), numeroColor(textoColor_)});
        };
        h.update = [this](const QString& codigo, const QString&) {
            common::mainConnection().execute(
                QStringLiteral("UPDATE evaluaciones SET des_eva = ?, porcentaje_eva = ?, notas_eva = ?, "
                               "color_texto_eva = ?, color_fondo_eva = ? WHERE cod_eva = ?"),
                {des_->text(), numeroEntero(por_->text()), numeroEntero(notas_->text()), numeroColor(textoColor_),
                 numeroColor(fondoColor_), codigo.toLongLong()});
        };
        h.focusHome = [this] { des_->setFocus(); };
        ciclo_ = new EditCycle(spec, {des_, lista_, cod_, status_, aceptar_, eliminar_}, h, this);
    }

    void abre() override { ciclo_->abre(); }

    bool tecla(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        if (target == des_ && !enter)
            return !esTeclaDescripcionSimple(c, des_->text());
        if (target == por_ || target == notas_) {
            if (!enter)
                return !esTeclaNumerica(c);
            if (!static_cast<QLineEdit*>(target)->text().trimmed().isEmpty())
                pasaA(target == por_ ? static_cast<QWidget*>(notas_) : texto_);
            return true;
        }
        return ciclo_->tecla(target, c);
    }

private:
    void colores(const QColor& texto, const QColor& fondo)
    {
        textoColor_ = texto;
        fondoColor_ = fondo;
        muestra_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background-color: %2; }")
                                    .arg(texto.name(), fondo.name()));
    }

    void eligeTexto()
    {
        QColor c = eligeColor()(textoColor_);
        while (c.rgb() == fondoColor_.rgb()) {
            aviso(QStringLiteral("El color del texto y el color de fondo NO pueden ser iguales"));
            c = eligeColor()(c);
        }
        colores(c, fondoColor_);
        pasaA(fondo_);
    }

    void eligeFondo()
    {
        QColor c = eligeColor()(fondoColor_);
        while (c.rgb() == textoColor_.rgb()) {
            aviso(QStringLiteral("El color del texto y el color de fondo NO pueden ser iguales"));
            c = eligeColor()(c);
        }
        colores(textoColor_, c);
    }

    QLineEdit* cod_;
    QLineEdit* des_;
    QListWidget* lista_;
    QLineEdit* por_;
    QLineEdit* notas_;
    QPushButton* texto_;
    QPushButton* fondo_;
    QLineEdit* muestra_;
    QColor textoColor_;
    QColor fondoColor_;
    EditCycle* ciclo_;
};

class Periodos : public TabFrame {
public:
    explicit Periodos(QWidget* parent) : TabFrame(QStringLiteral("Frame_periodo"), parent)
    {
        cod_ = caja(QStringLiteral("Número"), QStringLiteral("Txt_cod_periodo"));
        des_ = caja(QStringLiteral("Descripción"), QStringLiteral("Txt_des_periodo"), 17);
        lista_ = lista(QStringLiteral("Lst_des_periodo"));
        ini_ = fecha(QStringLiteral("Fecha Inicio"), QStringLiteral("dtp_fec_ini_per"));
        ter_ = fecha(QStringLiteral("Fecha Término"), QStringLiteral("dtp_fec_ter_per"));
        cierre_ = new QCheckBox(QStringLiteral("Periodo Abierto"), this);
        cierre_->setObjectName(QStringLiteral("chk_cierre_per"));
        campo({}, cierre_);
        botones(QStringLiteral("Btn_Per_Aceptar"), QStringLiteral("Btn_Per_Eliminar"),
                QStringLiteral("Btn_Per_Cancelar"), QStringLiteral("Label12"));
        connect(ini_, &QDateEdit::dateChanged, this, [this](const QDate& d) { ter_->setMinimumDate(d); });
        connect(cierre_, &QCheckBox::toggled, this, [this](bool on) {
            cierre_->setText(on ? QStringLiteral("Periodo Cerrado") : QStringLiteral("Periodo Abierto"));
        });

        CycleSpec spec;
        spec.table = QStringLiteral("periodos");
        spec.keyColumn = QStringLiteral("num_per");
        spec.descColumn = QStringLiteral("des_per");
        spec.searchOrder = QStringLiteral("num_per");
        spec.guards = {{QStringLiteral("notas"), {QStringLiteral("num_per")}}};
        spec.textoEditando = QStringLiteral("Modificando Periodo existente");
        spec.textoEncontrado = QStringLiteral("Editando Periodo Existente");
        spec.textoVacios = QStringLiteral("No debe haber ningún campo vacío");
        spec.codigoLibre = true;
        spec.claveAbiertaAlVaciar = false;
        spec.encontradoLlena = true;
        spec.encontradoHabilitaEliminar = false;
        spec.recortaBusquedaAceptar = false;

        EditCycle::Hooks h;
        h.fill = [this](const RecordSet& rs) {
            ini_->setDate(rs[QStringLiteral("fec_ini_per")].toDate());
            ter_->setDate(rs[QStringLiteral("fec_ter_per")].toDate());
            cierre_->setChecked(rs[QStringLiteral("per_cerrado")].toInt() == 1);
        };
        h.picked = [this] { cierre_->show(); };
        h.clear = [this] {
            cierre_->setChecked(false);
            cierre_->hide();
        };
        h.enableLater = [this](bool on) {
            ini_->setEnabled(on);
            ter_->setEnabled(on);
        };
        h.next = [this] { pasaA(ini_); };
        h.requeridos = [this] { return ini_->isEnabled() && ter_->isEnabled(); };
        h.insert = [this](const QString& codigo, const QString&) {
            common::mainConnection().execute(
                QStringLiteral("INSERT INTO periodos (num_per, des_per, fec_ini_per, fec_ter_per, per_cerrado) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {codigo.toLongLong(), des_->text(), ini_->date(), ter_->date(), cierre_->isChecked() ? 1 : 0});
        };
        h.update = [this](const QString& codigo, const QString&) {
            common::mainConnection().execute(
                QStringLiteral("UPDATE periodos SET des_per = ?, fec_ini_per = ?, fec_ter_per = ?, per_cerrado = ? "
                               "WHERE num_per = ?"),
                {des_->text(), ini_->date(), ter_->date(), cierre_->isChecked() ? 1 : 0, codigo.toLongLong()});
        };
        h.focusHome = [this] { des_->setFocus(); };
        ciclo_ = new EditCycle(spec, {des_, lista_, cod_, status_, aceptar_, eliminar_}, h, this);
    }

    void abre() override
    {
        ciclo_->abre();
        cierre_->hide();
    }

    bool tecla(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        if (target == des_ && !enter)
            return !esTeclaDescripcionSimple(c, des_->text());
        if (ini_->isAncestorOf(target) || target == ini_) {
            if (enter)
                pasaA(ter_);
            return enter;
        }
        if (ter_->isAncestorOf(target) || target == ter_) {
            if (enter)
                ciclo_->aceptar();
            return enter;
        }
        return ciclo_->tecla(target, c);
    }

private:
    QDateEdit* fecha(const QString& etiqueta, const QString& nombre)
    {
        auto* d = new QDateEdit(QDate::currentDate(), this);
        d->setObjectName(nombre);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setDateRange(QDate(1976, 1, 1), QDate(2100, 12, 31));
        campo(etiqueta, d);
        return d;
    }

    QLineEdit* cod_;
    QLineEdit* des_;
    QListWidget* lista_;
    QDateEdit* ini_;
    QDateEdit* ter_;
    QCheckBox* cierre_;
    EditCycle* ciclo_;
};

}  // namespace

TabFrame* creaEvaluaciones(QWidget* parent)
{
    return new Evaluaciones(parent);
}

TabFrame* creaPeriodos(QWidget* parent)
{
    return new Periodos(parent);
}

}  // namespace kalmeo::catalogs
