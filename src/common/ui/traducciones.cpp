#include "common/ui/traducciones.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QTranslator>

namespace kalmeo::common {

namespace {

// Chile's short date has a two-digit year; a date box left at it shows the whole year instead (a
// box given a format of its own keeps it).
class FechasConAnnoEntero final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress)
            return separadorYaPasado(objeto, static_cast<const QKeyEvent&>(*evento));
        // When polished as a date box (a box is polished again once built, before its size is asked),
        // so the layout around it makes room for the whole year.
        if (evento->type() == QEvent::Polish)
            if (auto* caja = qobject_cast<QDateTimeEdit*>(objeto)) {
                const QString corto = caja->locale().dateFormat(QLocale::ShortFormat);
                if (caja->displayFormat() == corto && !corto.contains(QLatin1String("yyyy")))
                    caja->setDisplayFormat(QString(corto).replace(QLatin1String("yy"), QLatin1String("yyyy")));
            }
        return false;
    }

private:
    // A date typed whole ("01/03/2026") reads as typed: once a day's two digits are in, Qt moves on
    // to the month by itself, and the "/" typed next sent it on to the year, so the month typed went
    // into the year and the box kept the month it had. A separator typed right after the one the
    // box has just passed is dropped.
    static bool separadorYaPasado(QObject* objeto, const QKeyEvent& tecla)
    {
        auto* caja = qobject_cast<QDateTimeEdit*>(objeto);
        const QString texto = tecla.text();
        if (!caja || texto.size() != 1 || texto[0].isLetterOrNumber() || texto[0].isSpace())
            return false;
        const QLineEdit* linea = caja->findChild<QLineEdit*>();
        if (!linea)
            return false;
        const int en = linea->hasSelectedText() ? linea->selectionStart() : linea->cursorPosition();
        return en > 0 && linea->text().at(en - 1) == texto[0];
    }
};

}  // namespace

QString carpetaTraduccionesQt()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QTranslator* CargaTraduccionesQt(QCoreApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Chile));
    const QString filtro = QStringLiteral("kalmeo_fechas_con_anno_entero");
    if (!app.findChild<QObject*>(filtro, Qt::FindDirectChildrenOnly)) {
        auto* fechas = new FechasConAnnoEntero(&app);
        fechas->setObjectName(filtro);
        app.installEventFilter(fechas);
    }
    auto* traductor = new QTranslator(&app);
    // qtbase_es_CL when there is one, qtbase_es otherwise.
    if (!traductor->load(QLocale(QLocale::Spanish, QLocale::Chile), QStringLiteral("qtbase"), QStringLiteral("_"),
                         carpetaTraduccionesQt())) {
        delete traductor;
        qWarning("Kalmeo: no se encontraron las traducciones de Qt al español en %s",
                 qPrintable(carpetaTraduccionesQt()));
        return nullptr;
    }
    QCoreApplication::installTranslator(traductor);
    return traductor;
}

}  // namespace kalmeo::common
