#pragma once
// Qt's own Chinese texts: the standard buttons (是, 否, 确定, 取消) and the
// file dialog.

class QCoreApplication;
class QTranslator;

namespace qmpan {

// Loads qtbase_zh_CN from Qt's translations folder and installs it in `app`.
// The translator, owned by `app`, or nullptr when the file is missing (the
// dialogs then stay in English).
QTranslator* installQtChinese(QCoreApplication& app);

}  // namespace qmpan
