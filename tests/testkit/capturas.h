#pragma once
// What a walk of the demo campus leaves to be looked at: with KALMEO_CAPTURAS naming a folder, a
// window as it looks now (a picture) and a printed report (its PDF), each under a name of the walk's;
// without it, nothing.

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QSize>
#include <QString>
#include <QWidget>

namespace kalmeo::test {

// The window is first grown to its size hint, and to `minimo` when given.
inline void GuardaCaptura(QWidget& ventana, const char* nombre, QSize minimo = {})
{
    const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS");
    if (carpeta.isEmpty())
        return;
    ventana.resize(ventana.size().expandedTo(ventana.sizeHint()).expandedTo(minimo));
    ventana.grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
}

// The window as the user sees it now, in its frame when it has one, at the size it has.
inline void GuardaCapturaComoSeVe(QWidget& ventana, const char* nombre)
{
    const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS");
    if (carpeta.isEmpty())
        return;
    QWidget* marco = qobject_cast<QMdiSubWindow*>(ventana.parentWidget()) ? ventana.parentWidget() : &ventana;
    marco->grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
}

inline void GuardaPdfCaptura(const QString& pdf, const char* nombre)
{
    const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS");
    if (carpeta.isEmpty())
        return;
    const QString destino = QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".pdf"));
    QFile::remove(destino);
    QFile::copy(pdf, destino);
}

}  // namespace kalmeo::test
