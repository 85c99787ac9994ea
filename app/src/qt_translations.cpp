#include "qmpan/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qmpan {

QTranslator* installQtChinese(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // Qt's own folder first; then a translations folder beside the program,
    // where a Windows build keeps Qt's texts when its Qt has none.
    const QString name = QStringLiteral("qtbase_zh_CN");
    const bool loaded = translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
                        translator->load(name, QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
    if (!loaded || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace qmpan
