#include "qmpan/object_names.h"

#include "chart/methods.h"

namespace qmpan {

QString methodButtonName(chart::ChartMethod method) {
    switch (method) {
        case chart::ChartMethod::ChaiBu: return QStringLiteral("按钮8");
        case chart::ChartMethod::YinPan: return QStringLiteral("按钮7");
        case chart::ChartMethod::TianYi: return QStringLiteral("按钮9");
        case chart::ChartMethod::ZhiRun: return QStringLiteral("按钮_置闰");
        case chart::ChartMethod::MaoShan: return QStringLiteral("按钮_茅山");
    }
    return QStringLiteral("起局_") + qt(chart::methodText(method));
}

}  // namespace qmpan
