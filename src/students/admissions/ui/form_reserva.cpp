#include "students/admissions/ui/form_reserva.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

enum ColumnaReserva { kRun, kNombre, kFono, kLetra, kObs, kCodigo, kFecMat, kNumMat };

}  // namespace

Form_Reserva::Form_Reserva(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Reserva"));
    setWindowTitle(QStringLiteral("Reserva de Matrículas"));
    agno_ = common::loginState().AnnoActual.toInt();

    Frame1 = crea<QWidget>(this, "Frame1");
    Cmb_Cod_ens = crea<QComboBox>(Frame1, "Cmb_Cod_ens");
    Cmb_Grado = crea<QComboBox>(Frame1, "Cmb_Grado");
    Cmb_Let_Cur = crea<QComboBox>(Frame1, "Cmb_Let_Cur");
    auto* gc = new QGridLayout(Frame1);
    gc->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), Frame1), 0, 0);
    gc->addWidget(new QLabel(QStringLiteral("Grado"), Frame1), 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Letra Curso"), Frame1), 0, 2);
    gc->addWidget(Cmb_Cod_ens, 1, 0);
    gc->addWidget(Cmb_Grado, 1, 1);
    gc->addWidget(Cmb_Let_Cur, 1, 2);

    MSHFlexGrid1 = crea<platform::FlexGrid>(this, "MSHFlexGrid1");
    lbl_Num_Alu = crea<QLabel>(this, "lbl_Num_Alu");

    Frame5 = crea<QGroupBox>(this, "Frame5", QStringLiteral("Reserva para:"));
    Text3 = crea<QLineEdit>(Frame5, "Text3");
    Text2 = crea<QLineEdit>(Frame5, "Text2");
    Text3->setReadOnly(true);
    Text2->setReadOnly(true);
    ImageCombo1 = crea<QComboBox>(Frame5, "ImageCombo1");
    const std::pair<const char*, const char*> estados[] = {{"N", "No Confirmado"}, {"S", "Si Reserva"}, {"R", "Renuncia"}};
    for (const auto& [clave, texto] : estados)
        ImageCombo1->addItem(QString::fromUtf8(texto), QString::fromLatin1(clave));
    Text1 = crea<QLineEdit>(Frame5, "Text1");
    Text1->setMaxLength(255);
    Command3 = crea<QPushButton>(Frame5, "Command3", QStringLiteral("Modificar"));
    Command4 = crea<QPushButton>(Frame5, "Command4", QStringLiteral("Cancelar"));
    auto* gp = new QGridLayout(Frame5);
    gp->addWidget(Text3, 0, 0);
    gp->addWidget(Text2, 0, 1, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Estado de la reserva"), Frame5), 1, 0);
    gp->addWidget(ImageCombo1, 1, 1, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Observación"), Frame5), 2, 0);
    gp->addWidget(Text1, 2, 1, 1, 2);
    gp->addWidget(Command3, 3, 1);
    gp->addWidget(Command4, 3, 2);
    Frame5->hide();

    Btn_Sal_Cap = crea<QPushButton>(this, "Btn_Sal_Cap", QStringLiteral("Salir"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addWidget(MSHFlexGrid1, 1);
    v->addWidget(lbl_Num_Alu);
    v->addWidget(Frame5);
    v->addWidget(Btn_Sal_Cap);

    connect(Cmb_Cod_ens, qOverload<int>(&QComboBox::activated), this, [this](int) { Atrapa(this, [this] { Cmb_Cod_ens_Click(); }); });
    connect(Cmb_Grado, qOverload<int>(&QComboBox::activated), this, [this](int) { Atrapa(this, [this] { Cmb_Grado_Click(); }); });
    connect(Cmb_Let_Cur, qOverload<int>(&QComboBox::activated), this, [this](int) { Atrapa(this, [this] { Cmb_Let_Cur_Click(); }); });
    connect(MSHFlexGrid1, &platform::FlexGrid::cellDoubleClicked, this,
            [this](int fila, int) { Atrapa(this, [this, fila] { AbrePanel(fila); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command3_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Btn_Sal_Cap, &QPushButton::clicked, this, &QWidget::close);

    formatoGrillaAlumnos();
    Cmb_Grado->setEnabled(false);
    Cmb_Let_Cur->setEnabled(false);
    Atrapa(this, [this] {
        tipos_ = TiposEnsenanzaReserva(common::mainConnection());
        for (const TipoEnsenanza& t : tipos_)
            Cmb_Cod_ens->addItem(t.descripcion);
        Cmb_Cod_ens->setCurrentIndex(-1);
    });
    resize(820, 600);
}

void Form_Reserva::formatoGrillaAlumnos()
{
    MSHFlexGrid1->clear();
    MSHFlexGrid1->setRows(2);
    MSHFlexGrid1->setFixedRows(1);
    MSHFlexGrid1->setFormatString(
        QStringLiteral("^RUN|<Nombre Alumno|^Teléfono|^Reserva|<Observación|>cod_reserva|>fec_mat|>num_mat"));
    for (int c = kCodigo; c <= kNumMat; ++c)
        MSHFlexGrid1->setColWidth(c, 0);
    filas_.clear();
}

const TipoEnsenanza* Form_Reserva::tipoElegido() const
{
    const int i = Cmb_Cod_ens->currentIndex();
    return i >= 0 && i < static_cast<int>(tipos_.size()) ? &tipos_[static_cast<size_t>(i)] : nullptr;
}

void Form_Reserva::Cmb_Cod_ens_Click()
{
    const TipoEnsenanza* t = tipoElegido();
    if (!t)
        return;
    formatoGrillaAlumnos();
    Cmb_Grado->clear();
    for (int g = 1; g <= t->grados; ++g)
        Cmb_Grado->addItem(QString::number(g));
    Cmb_Grado->setCurrentIndex(-1);
    Cmb_Grado->setEnabled(true);
    Cmb_Let_Cur->clear();
    Cmb_Let_Cur->setEnabled(false);
}

void Form_Reserva::Cmb_Grado_Click()
{
    const TipoEnsenanza* t = tipoElegido();
    if (!t || Cmb_Grado->currentIndex() < 0)
        return;
    formatoGrillaAlumnos();
    Cmb_Let_Cur->clear();
    Cmb_Let_Cur->addItem(QStringLiteral("Todos"));
    Cmb_Let_Cur->addItems(LetrasCursoReserva(t->codEns, Cmb_Grado->currentText().toInt(), agno_, common::mainConnection()));
    Cmb_Let_Cur->setCurrentIndex(-1);
    Cmb_Let_Cur->setEnabled(true);
}

void Form_Reserva::Cmb_Let_Cur_Click()
{
    const TipoEnsenanza* t = tipoElegido();
    if (!t || Cmb_Let_Cur->currentIndex() < 0)
        return;
    formatoGrillaAlumnos();
    FiltroCursoReserva f;
    f.codEns = t->codEns;
    f.numGra = Cmb_Grado->currentText().toInt();
    f.letra = Cmb_Let_Cur->currentIndex() == 0 ? QString() : Cmb_Let_Cur->currentText();
    f.agno = agno_;
    filas_ = CargaCursoReserva(f, common::mainConnection());
    lbl_Num_Alu->setText(QStringLiteral("Alumnos en el curso :") + QString::number(filas_.size()));
    if (filas_.empty()) {
        platform::msgBox(QStringLiteral("La busqueda no arrojo resultados."), platform::Icon::Information,
                         QStringLiteral("Sin resultados"));
        return;
    }
    MSHFlexGrid1->setRows(static_cast<int>(filas_.size()) + 2);
    for (size_t i = 0; i < filas_.size(); ++i) {
        const FilaReserva& r = filas_[i];
        const int fila = static_cast<int>(i) + 1;
        const QString valores[] = {r.ciAlu,       r.nombre,
                                   r.fono,        r.letra,
                                   r.observacion, r.reserva.isNull() ? QString() : r.reserva.toString(),
                                   r.fecMatCurso.toString(QStringLiteral("yyyy-MM-dd")), r.numMat};
        for (int c = 0; c < 8; ++c)
            MSHFlexGrid1->setTextMatrix(fila, c, valores[c]);
    }
}

void Form_Reserva::AbrePanel(int fila)
{
    if (fila < 1 || fila > static_cast<int>(filas_.size()))
        return;
    const FilaReserva& r = filas_[static_cast<size_t>(fila - 1)];
    const PanelReserva p =
        AbrePanelReserva(r.ciAlu, r.letra, common::loginState().CargoUsuario, agno_, common::mainConnection());
    for (const platform::MessageRequest& m : p.mensajes)
        platform::dialogs().message(m);
    if (!p.abre)
        return;
    filaPanel_ = fila;
    Text1->setText(r.observacion);
    Text2->setText(r.nombre);
    Text3->setText(r.ciAlu);
    ImageCombo1->setCurrentIndex(CodigoReserva(r.letra));
    Text1->setEnabled(p.editable);
    ImageCombo1->setEnabled(p.editable);
    Command3->setEnabled(p.editable);
    Frame5->show();
    Frame1->setEnabled(false);
    MSHFlexGrid1->setEnabled(false);
    Btn_Sal_Cap->setEnabled(false);
}

void Form_Reserva::Command3_Click()
{
    const TipoEnsenanza* t = tipoElegido();
    if (filaPanel_ < 1 || !t)
        return Command4_Click();
    FilaReserva& r = filas_[static_cast<size_t>(filaPanel_ - 1)];
    SolicitudReserva s{r, t->codEns, Cmb_Grado->currentText().toInt(), agno_, ImageCombo1->currentData().toString(),
                       Text1->text()};
    ResultadoReserva res;
    try {
        res = GuardaReserva(s, common::mainConnection());
    } catch (...) {
        Command4_Click();
        throw;
    }
    if (res.grabado) {
        r.letra = s.letra;
        r.reserva = CodigoReserva(s.letra);
        r.observacion = s.observacion;
        MSHFlexGrid1->setTextMatrix(filaPanel_, kLetra, r.letra);
        MSHFlexGrid1->setTextMatrix(filaPanel_, kObs, r.observacion);
        MSHFlexGrid1->setTextMatrix(filaPanel_, kCodigo, r.reserva.toString());
    }
    Command4_Click();
    for (const platform::MessageRequest& m : res.mensajes)
        platform::dialogs().message(m);
}

void Form_Reserva::Command4_Click()
{
    Frame5->hide();
    Frame1->setEnabled(true);
    MSHFlexGrid1->setEnabled(true);
    Btn_Sal_Cap->setEnabled(true);
    filaPanel_ = 0;
}

}  // namespace kalmeo::students
