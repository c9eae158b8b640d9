/*
 * Shows the subjects of one course with their approval mark and lets the user change the marks
 * before saving. The search reads the course from the four combos, fills the table and locks the
 * combos; a double click switches a row between SI and NO; saving sends every row to
 * students::ValidaCurso and loads the table again. The combos are the only record of which course
 * is loaded, as curso() reads them afresh each time, so they stay locked until Limpiar releases
 * them.
 */
#include "students/records/ui/form_valida_curso.h"

#include "common/lookups.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/records/listas_acta.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// These two colours are repeated as style text in the legend under the table, so a change here has
// to be made there as well.
const QColor kRojoValidacion(255, 0, 0);
const QColor kBlancoValidacion(255, 255, 255);

}  // namespace

Form_valida_curso::Form_valida_curso(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_valida_curso"));
    setWindowTitle(QStringLiteral("Validar Asignaturas para Actas Finales"));
    cmb_anho_letras = crea<QComboBox>(this, "cmb_anho_letras");
    Cmb_CodEns_Letras = crea<QComboBox>(this, "Cmb_CodEns_Letras");
    Cmb_NumGra_LEtras = crea<QComboBox>(this, "Cmb_NumGra_LEtras");
    Cmb_LetCur_Ant = crea<QComboBox>(this, "Cmb_LetCur_Ant");
    // The position of each title is the index handled in Btn_Limpiar_Click: 0 clears, 1 searches,
    // 2 saves, 3 closes. Reordering the titles alone would give buttons the wrong action.
    const char* titulos[] = {"Limpiar", "Buscar", "Guardar Cambios", "Salir"};
    for (int i = 0; i < 4; ++i) {
        Btn_Limpiar[i] = crea<QPushButton>(this, "Btn_Limpiar", QString::fromUtf8(titulos[i]));
        // All four buttons are created with the same object name; the index makes each one
        // distinct, such as Btn_Limpiar_2 for Guardar Cambios.
        Btn_Limpiar[i]->setObjectName(QStringLiteral("Btn_Limpiar_%1").arg(i));
        connect(Btn_Limpiar[i], &QPushButton::clicked, this, [this, i] { Btn_Limpiar_Click(i); });
    }
    lb_prof = crea<QLabel>(this, "lb_prof");
    lb_count = crea<QLabel>(this, "lb_count");
    lb_validado = crea<QLabel>(this, "lb_validado");
    grd_asignaturas = crea<platform::FlexGrid>(this, "grd_asignaturas");
    grd_asignaturas->setCols(5);
    grd_asignaturas->setRows(1);
    grd_asignaturas->setFormatString(QStringLiteral("^Subsector|^Profesor|^Aprobada||"));
    // The last two columns have no width and no title. They carry codSec and codAsi for each row,
    // which the save reads back from the table, so they must stay even though the user does not
    // see them.
    const int anchos[] = {4000, 4000, 1000, 0, 0};
    for (int c = 0; c < 5; ++c)
        grd_asignaturas->setColWidth(c, anchos[c]);

    auto* seleccion = new QGroupBox(QStringLiteral("Seleccione Curso"), this);
    seleccion->setObjectName(QStringLiteral("Frame_Sub_Nuevos"));
    auto* g = new QGridLayout(seleccion);
    g->addWidget(new QLabel(QStringLiteral("Año Escolar"), seleccion), 0, 0);
    g->addWidget(cmb_anho_letras, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Tipo enseñanza"), seleccion), 0, 1);
    g->addWidget(Cmb_CodEns_Letras, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Grado"), seleccion), 0, 2);
    g->addWidget(Cmb_NumGra_LEtras, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Letra"), seleccion), 0, 3);
    g->addWidget(Cmb_LetCur_Ant, 1, 3);
    g->addWidget(Btn_Limpiar[1], 1, 4);
    g->addWidget(Btn_Limpiar[0], 1, 5);
    auto* info = new QGroupBox(QStringLiteral("Información del curso"), seleccion);
    auto* fi = new QGridLayout(info);
    fi->addWidget(new QLabel(QStringLiteral("Profesor Jefe :"), info), 0, 0);
    fi->addWidget(lb_prof, 0, 1);
    fi->addWidget(new QLabel(QStringLiteral("Cantidad Alumnos :"), info), 1, 0);
    fi->addWidget(lb_count, 1, 1);
    fi->addWidget(new QLabel(QStringLiteral("Validado :"), info), 2, 0);
    fi->addWidget(lb_validado, 2, 1);
    g->addWidget(info, 2, 0, 1, 6);

    auto* listado = new QGroupBox(QStringLiteral("Listado de Asignaturas"), this);
    auto* v2 = new QVBoxLayout(listado);
    v2->addWidget(grd_asignaturas);
    auto* pie = new QHBoxLayout;
    auto* rojo = new QLabel(listado);
    rojo->setFixedSize(16, 16);
    rojo->setStyleSheet(QStringLiteral("background: rgb(255, 0, 0); border: 1px solid black;"));
    auto* blanco = new QLabel(listado);
    blanco->setFixedSize(16, 16);
    blanco->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    pie->addWidget(rojo);
    pie->addWidget(new QLabel(QStringLiteral("Asignatura a eliminar"), listado));
    pie->addWidget(blanco);
    pie->addWidget(new QLabel(QStringLiteral("Asignatura sin problemas"), listado));
    pie->addStretch();
    pie->addWidget(Btn_Limpiar[2]);
    pie->addWidget(Btn_Limpiar[3]);
    v2->addLayout(pie);

    auto* v = new QVBoxLayout(this);
    v->addWidget(seleccion);
    v->addWidget(listado);

    connect(Cmb_CodEns_Letras, qOverload<int>(&QComboBox::activated), this, [this] { Cmb_CodEns_Letras_Click(); });
    connect(Cmb_NumGra_LEtras, qOverload<int>(&QComboBox::activated), this, [this] { Cmb_NumGra_LEtras_Click(); });
    connect(grd_asignaturas, &platform::FlexGrid::cellDoubleClicked, this, [this] { grd_asignaturas_DblClick(); });

    // The codes are kept in the same order as the descriptions, because curso() finds the code by
    // the combo's index.
    Atrapa(this, [this] {
        const ListasValidacion listas = LeeListasValidacion(common::mainConnection());
        Cmb_CodEns_Letras->addItems(listas.descripciones);
        codigosEnsenanza_ = listas.codigos;
        cmb_anho_letras->addItems(listas.annos);
    });
    // A filled combo starts on its first entry. Clearing the index leaves the course unchosen, so
    // the search check does not see values the user never picked.
    for (QComboBox* c : {cmb_anho_letras, Cmb_CodEns_Letras, Cmb_NumGra_LEtras, Cmb_LetCur_Ant})
        c->setCurrentIndex(-1);
    resize(820, 560);
}

// Builds the course from whatever the combos show. Missing choices become empty text or 0, as
// toInt gives 0 for blank text: with nothing selected the result is {"", 0, "", 0}. Callers that
// need a complete course pass it through RevisaCursoValidacion first.
CursoValidacion Form_valida_curso::curso() const
{
    const int i = Cmb_CodEns_Letras->currentIndex();
    return {i >= 0 ? codigosEnsenanza_.value(i) : QString(), Cmb_NumGra_LEtras->currentText().toInt(),
            Cmb_LetCur_Ant->currentText(), cmb_anho_letras->currentText().toInt()};
}

void Form_valida_curso::Cmb_CodEns_Letras_Click()
{
    if (Cmb_CodEns_Letras->currentText().isEmpty())
        return;
    Cmb_NumGra_LEtras->clear();
    Atrapa(this, [this] {
        Cmb_NumGra_LEtras->addItems(
            GradosEnsenanza(codigosEnsenanza_.value(Cmb_CodEns_Letras->currentIndex()), common::mainConnection()));
        // With no grade preselected the user has to pick one, and that pick is what loads the
        // letters.
        Cmb_NumGra_LEtras->setCurrentIndex(-1);
    });
}

void Form_valida_curso::Cmb_NumGra_LEtras_Click()
{
    // The letters depend on the year, so the year has to come first. Taking back the grade makes
    // the user choose it again once the year is set, which runs this handler with both values
    // present.
    if (cmb_anho_letras->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("Debe ingresar el año de proceso"));
        Cmb_NumGra_LEtras->setCurrentIndex(-1);
        return;
    }
    Cmb_LetCur_Ant->clear();
    Atrapa(this, [this] {
        const CursoValidacion c = curso();
        Cmb_LetCur_Ant->addItems(LetrasActa(c.codEns, QString::number(c.numGra), QString::number(c.agno),
                                            QString::number(c.agno), common::mainConnection()));
        Cmb_LetCur_Ant->setCurrentIndex(-1);
    });
}

void Form_valida_curso::Btn_Limpiar_Click(int index)
{
    switch (index) {
    case 0:
        // Leaves only the header row. The combos are released but keep their values, so a nearby
        // course can be searched by changing just one of them.
        grd_asignaturas->setRows(1);
        for (QComboBox* c : {cmb_anho_letras, Cmb_CodEns_Letras, Cmb_NumGra_LEtras, Cmb_LetCur_Ant})
            c->setEnabled(true);
        lb_prof->clear();
        lb_count->clear();
        lb_validado->clear();
        break;
    case 1:
        // An incomplete course returns before anything is loaded or locked, so the user can
        // complete the choice at once.
        if (const auto falta = RevisaCursoValidacion(curso())) {
            platform::msgBox(*falta, platform::Icon::Warning);
            return;
        }
        CargaAsignaturas();
        // Locked because the save calls curso() again: if a combo could change here, the rows of
        // one course would be sent under the key of another.
        for (QComboBox* c : {cmb_anho_letras, Cmb_CodEns_Letras, Cmb_NumGra_LEtras, Cmb_LetCur_Ant})
            c->setEnabled(false);
        break;
    case 2:
        ValidaCurso();
        break;
    case 3:
        // Closes the top-level window that holds this form, which is the form itself only when it
        // has no parent window.
        if (QWidget* w = window())
            w->close();
        break;
    default:
        break;
    }
}

// Colours the row from the text in column 2, so that cell must be written first. Only "NO" gives
// red; any other text, blank included, gives white.
void Form_valida_curso::pintaFila(int fila)
{
    const bool no = grd_asignaturas->textMatrix(fila, 2) == QLatin1String("NO");
    for (int c = 0; c < 5; ++c)
        grd_asignaturas->setCellBackColor(fila, c, no ? kRojoValidacion : kBlancoValidacion);
}

void Form_valida_curso::CargaAsignaturas()
{
    Atrapa(this, [this] {
        // The namespace is needed: inside the class the plain name finds this method, which takes
        // no arguments, and not the function that reads the course.
        const InfoCursoValidacion info = students::CargaAsignaturas(curso(), common::mainConnection());
        lb_count->setText(QString::number(info.alumnos));
        lb_validado->setText(info.validado);
        lb_prof->setText(info.profesorJefe);
        lb_validado->setStyleSheet(info.validado == QLatin1String("SI") ? QStringLiteral("color: black;")
                                                                        : QStringLiteral("color: red;"));
        // One row more than the subjects, for the header: 12 subjects give 13 rows, and an empty
        // course leaves the header alone. Sizing first also drops rows left over from a longer
        // list.
        grd_asignaturas->setRows(1 + static_cast<int>(info.asignaturas.size()));
        int fila = 1;
        for (const AsignaturaValidacion& a : info.asignaturas) {
            grd_asignaturas->setTextMatrix(fila, 0, a.nomAsi);
            grd_asignaturas->setTextMatrix(fila, 1, a.profesor);
            grd_asignaturas->setTextMatrix(fila, 2, a.aprobada);
            grd_asignaturas->setTextMatrix(fila, 3, a.codSec);
            grd_asignaturas->setTextMatrix(fila, 4, QString::number(a.codAsi));
            pintaFila(fila);
            ++fila;
        }
    });
}

void Form_valida_curso::grd_asignaturas_DblClick()
{
    // The header row is ignored, and the column clicked does not matter.
    const int fila = grd_asignaturas->row();
    if (fila < 1 || fila >= grd_asignaturas->rows())
        return;
    // Only "SI" turns into "NO"; any other content, blank included, becomes "SI". The change stays
    // in the table until Guardar Cambios is pressed.
    grd_asignaturas->setTextMatrix(fila, 2, grd_asignaturas->textMatrix(fila, 2) == QLatin1String("SI") ? QStringLiteral("NO")
                                                                                                       : QStringLiteral("SI"));
    pintaFila(fila);
}

void Form_valida_curso::ValidaCurso()
{
    const CursoValidacion c = curso();
    if (const auto falta = RevisaCursoValidacion(c)) {
        platform::msgBox(*falta, platform::Icon::Warning);
        return;
    }
    // Saving can remove subjects, so two separate confirmations are asked. Any answer but Yes to
    // either one returns before anything is sent, with the marks in the table left as they are.
    if (platform::msgBox(QStringLiteral("Con esta accion usted eliminara los cursos que no se encuentran validados \r\n\n"
                                        " Desea Continuar"),
                         platform::Icon::Question, {}, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    if (platform::msgBox(QStringLiteral("Esta seguro que Desea eliminar las asignaturas seleccionadas? \r\n\n Desea Continuar"),
                         platform::Icon::Question, {}, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // Rebuilds the list from the table, hidden columns included, so it carries the marks as the
    // user left them. Rows marked SI go along with those marked NO. The values fill the struct by
    // position, in the same order as columns 0 to 4.
    std::vector<AsignaturaValidacion> asignaturas;
    for (int f = 1; f < grd_asignaturas->rows(); ++f)
        asignaturas.push_back({grd_asignaturas->textMatrix(f, 0), grd_asignaturas->textMatrix(f, 1),
                               grd_asignaturas->textMatrix(f, 2), grd_asignaturas->textMatrix(f, 3),
                               grd_asignaturas->textMatrix(f, 4).toInt()});
    std::optional<ResultadoValidacion> r;
    // The head teacher's name comes from the label that the search filled, not from a new read.
    Atrapa(this, [&] { r = students::ValidaCurso(c, asignaturas, lb_prof->text(), common::mainConnection()); });
    // No result means the call did not complete. The table is not reloaded then, so the user's
    // marks are still there for another try.
    if (!r)
        return;
    platform::msgBox(r->mensaje, platform::Icon::Critical);
    // Reads the course again so that the table, the count and the validated label show what is
    // stored after the save, replacing the marks edited on screen.
    CargaAsignaturas();
}

}  // namespace kalmeo::students
