// Evaluation types and evaluation periods: the edit cycle with a lowest-free number.
#include "catalogs/ui/man_tab_evaluaciones.h"

#include "catalogs/man_tab_evaluaciones.h"
#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "common/lookups.h"
#include "platform/ui/date_box.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kalmeo::catalogs {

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

platform::Connection& cnEvaluaciones()
{
    return common::mainConnection();
}

class Evaluaciones : public TabFrame {
public:
    explicit Evaluaciones(QWidget* parent) : TabFrame(QStringLiteral("Frame_Evaluaciones"), parent)
    {
        cod_ = addBox(QStringLiteral("Código"), QStringLiteral("Txt_cod_eva"));
        des_ = addBox(QStringLiteral("Descripción"), QStringLiteral("Txt_des_eva"), 15);
        lista_ = addList(QStringLiteral("lst_des_eva"));
        por_ = addBox(QStringLiteral("Porcentaje Evaluación"), QStringLiteral("txt_por_eva"), 3);
        notas_ = addBox(QStringLiteral("Notas Evaluación"), QStringLiteral("txt_nota_eva"), 2);
        texto_ = new QPushButton(QStringLiteral("Seleccionar"), this);
        texto_->setObjectName(QStringLiteral("btn_colortexto_eva"));
        addRow(QStringLiteral("Color Texto"), texto_);
        fondo_ = new QPushButton(QStringLiteral("Seleccionar"), this);
        fondo_->setObjectName(QStringLiteral("btn_colorfondo_eva"));
        addRow(QStringLiteral("Color Fondo"), fondo_);
        muestra_ = addBox({}, QStringLiteral("txt_color_eva"));
        muestra_->setText(QStringLiteral("COLOR"));
        muestra_->setReadOnly(true);
        muestra_->setFocusPolicy(Qt::NoFocus);
        addButtons(QStringLiteral("btn_eva_aceptar"), QStringLiteral("btn_eva_eliminar"),
                   QStringLiteral("btn_eva_cancelar"), QStringLiteral("Label3"));
        setBoxRule(des_, reglaDescripcionSimple());
        colores(palette().color(QPalette::Text), palette().color(QPalette::Base));
        connect(texto_, &QPushButton::clicked, this, [this] { eligeTexto(); });
        connect(fondo_, &QPushButton::clicked, this, [this] { eligeFondo(); });

        CycleSpec spec;
        spec.preset = CyclePreset::NumberedRows;
        spec.newText = QStringLiteral("Ingresando Nueva Evaluación");
        spec.editingText = QStringLiteral("Editando Evaluación Existente");
        spec.foundText = spec.editingText;

        EditCycle::Table t;
        t.search = [](const QString& texto) { return EditCycle::textMatches(BuscaEvaluaciones(texto, cnEvaluaciones())); };
        t.find = [this](const QString& des) -> std::optional<EditCycle::Row> {
            const std::optional<data::Evaluacion> e = LeeEvaluacionPorDescripcion(des, cnEvaluaciones());
            if (!e)
                return std::nullopt;
            return EditCycle::Row{{QString::number(e->codEva)}, e->desEva, [this, e = *e] {
                                      por_->setText(QString::number(e.porcentaje));
                                      notas_->setText(QString::number(e.notas));
                                      colores(colorDeNumero(e.colorTexto), colorDeNumero(e.colorFondo));
                                  }};
        };
        t.inUse = [](const EditCycle::Key& k) { return EvaluacionEnUso(k.value(0).toLongLong(), cnEvaluaciones()); };
        t.create = [this](const EditCycle::Key&, const QString&) {
            return EditCycle::Key{QString::number(AgregaEvaluacion(fila({}), cnEvaluaciones()))};
        };
        t.save = [this](const EditCycle::Key& k, const QString&) { return ModificaEvaluacion(fila(k), cnEvaluaciones()); };
        t.remove = [](const EditCycle::Key& k) { BorraEvaluacion(k.value(0).toLongLong(), cnEvaluaciones()); };

        EditCycle::Hooks h;
        h.clear = [this] {
            por_->clear();
            notas_->clear();
            colores(Qt::white, Qt::white);
        };
        h.enableFields = [this](bool on) {
            for (QWidget* c : std::initializer_list<QWidget*>{por_, notas_, texto_, fondo_})
                c->setEnabled(on);
        };
        h.next = [this] { moveTo(por_); };
        h.complete = [this] { return !por_->text().trimmed().isEmpty() && !notas_->text().trimmed().isEmpty(); };
        h.verify = [this] {
            // Text with no leading number is refused, never stored as 0.
            for (const std::optional<Fallo>& fallo :
                 {ValidaNumero(por_->text(), QStringLiteral("Porcentaje Evaluación"), por_->objectName()),
                  ValidaNumero(notas_->text(), QStringLiteral("Notas Evaluación"), notas_->objectName())}) {
                if (fallo) {
                    muestraFallo(*this, *fallo);
                    return false;
                }
            }
            if (const std::optional<Fallo> fallo = ValidaEvaluacion(fila({}))) {
                muestraFallo(*this, *fallo);
                return false;
            }
            return true;
        };
        cycle_ = new EditCycle(spec, {des_, lista_, cod_, des_, status_, accept_, remove_}, t, h, this);
    }

    void open() override { cycle_->open(); }

    bool handleKey(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        if (target == des_ && !enter)
            return !esTeclaDescripcionSimple(c, des_->text());
        if (target == por_ || target == notas_) {
            if (!enter)
                return !esTeclaNumerica(c);
            if (!static_cast<QLineEdit*>(target)->text().trimmed().isEmpty())
                moveTo(target == por_ ? static_cast<QWidget*>(notas_) : texto_);
            return true;
        }
        return cycle_->handleKey(target, c);
    }

private:
    // The row as the boxes hold it; the description as typed, blanks kept.
    data::Evaluacion fila(const EditCycle::Key& clave) const
    {
        data::Evaluacion e;
        e.codEva = clave.value(0).toLongLong();
        e.desEva = des_->text();
        e.porcentaje = numeroInicial(por_->text()).value_or(0);
        e.notas = numeroInicial(notas_->text()).value_or(0);
        e.colorTexto = numeroColor(textoColor_);
        e.colorFondo = numeroColor(fondoColor_);
        return e;
    }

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
        moveTo(fondo_);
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
    EditCycle* cycle_;
};

class Periodos : public TabFrame {
public:
    explicit Periodos(QWidget* parent) : TabFrame(QStringLiteral("Frame_periodo"), parent)
    {
        cod_ = addBox(QStringLiteral("Número"), QStringLiteral("Txt_cod_periodo"));
        des_ = addBox(QStringLiteral("Descripción"), QStringLiteral("Txt_des_periodo"), 17);
        lista_ = addList(QStringLiteral("Lst_des_periodo"));
        ini_ = fecha(QStringLiteral("Fecha Inicio"), QStringLiteral("dtp_fec_ini_per"));
        ter_ = fecha(QStringLiteral("Fecha Término"), QStringLiteral("dtp_fec_ter_per"));
        cierre_ = new QCheckBox(QStringLiteral("Periodo Abierto"), this);
        cierre_->setObjectName(QStringLiteral("chk_cierre_per"));
        addRow({}, cierre_);
        addButtons(QStringLiteral("Btn_Per_Aceptar"), QStringLiteral("Btn_Per_Eliminar"),
                   QStringLiteral("Btn_Per_Cancelar"), QStringLiteral("Label12"));
        setBoxRule(des_, reglaDescripcionSimple());
        connect(ini_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
            if (!cargando_)
                ter_->setMinimumDate(d);
        });
        ter_->installEventFilter(this);
        connect(cierre_, &QCheckBox::toggled, this, [this](bool on) {
            cierre_->setText(on ? QStringLiteral("Periodo Cerrado") : QStringLiteral("Periodo Abierto"));
        });

        CycleSpec spec;
        spec.preset = CyclePreset::NumberedRows;
        spec.editingText = QStringLiteral("Modificando Periodo existente");
        spec.foundText = QStringLiteral("Editando Periodo Existente");
        spec.emptyText = QStringLiteral("No debe haber ningún campo vacío");

        EditCycle::Table t;
        t.search = [](const QString& texto) { return EditCycle::textMatches(BuscaPeriodos(texto, cnEvaluaciones())); };
        t.find = [this](const QString& des) -> std::optional<EditCycle::Row> {
            const std::optional<data::Periodo> p = LeePeriodoPorDescripcion(des, cnEvaluaciones());
            if (!p)
                return std::nullopt;
            return EditCycle::Row{{QString::number(p->numPer)}, p->desPer, [this, p = *p] {
                                      muestraFechas(p.inicio, p.termino);
                                      cierre_->setChecked(p.cerrado);
                                  }};
        };
        t.inUse = [](const EditCycle::Key& k) { return PeriodoEnUso(k.value(0).toLongLong(), cnEvaluaciones()); };
        t.create = [this](const EditCycle::Key&, const QString&) {
            return EditCycle::Key{QString::number(AgregaPeriodo(fila({}), cnEvaluaciones()))};
        };
        t.save = [this](const EditCycle::Key& k, const QString&) { return ModificaPeriodo(fila(k), cnEvaluaciones()); };
        t.remove = [](const EditCycle::Key& k) { BorraPeriodo(k.value(0).toLongLong(), cnEvaluaciones()); };

        EditCycle::Hooks h;
        h.loaded = [this](EditCycle::Loaded como) {
            // Only a period picked from the list shows its closing, and only such a one is deleted.
            if (como == EditCycle::Loaded::Picked)
                cierre_->show();
            else if (como == EditCycle::Loaded::Found)
                remove_->setEnabled(false);
        };
        // The pickers start over too: a period deleted leaves none of its dates for the next one.
        h.clear = [this] {
            cierre_->setChecked(false);
            cierre_->hide();
            const QDate hoy = QDate::currentDate();
            muestraFechas(hoy, hoy);
        };
        h.enableFields = [this](bool on) {
            ini_->setEnabled(on);
            ter_->setEnabled(on);
        };
        h.next = [this] { moveTo(ini_); };
        h.complete = [this] { return ini_->isEnabled() && ter_->isEnabled(); };
        h.verify = [this] {
            if (const std::optional<Fallo> fallo = ValidaFechasPeriodo(ini_->date(), ter_->date())) {
                avisaFechas(*fallo);
                return false;
            }
            return true;
        };
        cycle_ = new EditCycle(spec, {des_, lista_, cod_, des_, status_, accept_, remove_}, t, h, this);
    }

    void open() override
    {
        cycle_->open();
        cierre_->hide();
    }

    bool handleKey(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        if (target == des_ && !enter)
            return !esTeclaDescripcionSimple(c, des_->text());
        if (ini_->isAncestorOf(target) || target == ini_) {
            if (enter)
                moveTo(ter_);
            return enter;
        }
        if (ter_->isAncestorOf(target) || target == ter_) {
            if (enter)
                cycle_->accept();
            return enter;
        }
        return cycle_->handleKey(target, c);
    }

protected:
    // Leaving the end picker with a day before the start is told at once, and the picker keeps the focus.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == ter_ && event->type() == QEvent::FocusOut && !avisando_ && ter_->isEnabled()) {
            if (const std::optional<Fallo> fallo = ValidaFechasPeriodo(ini_->date(), ter_->date()))
                avisaFechas(*fallo);
        }
        return TabFrame::eventFilter(watched, event);
    }

private:
    // The row as the boxes hold it; the description as typed, blanks kept.
    data::Periodo fila(const EditCycle::Key& clave) const
    {
        return data::Periodo{clave.value(0).toLongLong(), des_->text(), ini_->date(), ter_->date(), cierre_->isChecked()};
    }

    // Shows the dates as they are, a stored end before its start included: the earliest end the
    // picker offers would otherwise move it, and the save would write a day nobody chose.
    void muestraFechas(const QDate& inicio, const QDate& termino)
    {
        cargando_ = true;
        ter_->setMinimumDate(kPrimerDia);
        ini_->setDate(inicio);
        ter_->setDate(termino);
        ter_->setMinimumDate(termino.isValid() && inicio.isValid() ? std::min(inicio, termino) : kPrimerDia);
        cargando_ = false;
    }

    void avisaFechas(const Fallo& fallo)
    {
        avisando_ = true;
        aviso(fallo.mensaje);
        ter_->setFocus();
        avisando_ = false;
    }

    static inline const QDate kPrimerDia{1976, 1, 1};

    QDateEdit* fecha(const QString& etiqueta, const QString& nombre)
    {
        auto* d = new platform::DateBox(QDate::currentDate(), this);
        d->setObjectName(nombre);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setDateRange(kPrimerDia, QDate(2100, 12, 31));
        addRow(etiqueta, d);
        return d;
    }

    QLineEdit* cod_;
    QLineEdit* des_;
    QListWidget* lista_;
    QDateEdit* ini_;
    QDateEdit* ter_;
    QCheckBox* cierre_;
    EditCycle* cycle_;
    bool cargando_ = false;
    bool avisando_ = false;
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
