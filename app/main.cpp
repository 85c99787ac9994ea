// qmpan: the desktop program. Shows the splash, then the main window; closing
// the main window ends the program.
//
// A hidden option renders one chart without the splash and saves a picture of
// the main window (and, with --detail, of the detail window of one palace):
//   qmpan --screenshot chart.png --method 拆补 --at 2024-03-05T14:07 [--detail 震 detail.png]
#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QPixmap>
#include <QTextStream>
#include <cstdio>

#include "chart/chart.h"
#include "qmdetail/palace_detail_window.h"
#include "qmpan/date_page.h"
#include "qmpan/main_window.h"
#include "qmpan/program_start.h"

namespace {

// Lets resizes, font changes and the layouts they set off settle.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

int renderScreenshots(const QString& file, const QString& methodText, const QString& at, const QStringList& detail) {
    QTextStream err(stderr);
    const std::optional<chart::ChartMethod> method = chart::methodFromText(methodText.toStdString());
    if (!method) {
        err << "qmpan: unknown method \"" << methodText << "\" (expected 天乙, 拆补 or 阴盘)\n";
        return 2;
    }
    const QDateTime moment = QDateTime::fromString(at, Qt::ISODate);
    if (!moment.isValid()) {
        err << "qmpan: cannot read the moment \"" << at << "\" (expected YYYY-MM-DDTHH:MM)\n";
        return 2;
    }
    qmpan::MainWindow window;
    window.show();
    window.datePage()->showMoment({moment.date().year(), moment.date().month(), moment.date().day(),
                                   moment.time().hour(), moment.time().minute()});
    window.startChart(*method);
    settle();
    if (!window.grab().save(file)) {
        err << "qmpan: cannot write " << file << "\n";
        return 1;
    }
    if (detail.size() == 2) {
        window.showPalaceDetail(detail[0]);
        settle();
        if (!window.detailWindow() || !window.detailWindow()->grab().save(detail[1])) {
            err << "qmpan: cannot show or write the detail window of " << detail[0] << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qmpan"));

    QCommandLineParser parser;
    QCommandLineOption screenshot(QStringLiteral("screenshot"), QString(), QStringLiteral("file"));
    QCommandLineOption method(QStringLiteral("method"), QString(), QStringLiteral("method"), QStringLiteral("拆补"));
    QCommandLineOption at(QStringLiteral("at"), QString(), QStringLiteral("moment"));
    QCommandLineOption detail(QStringLiteral("detail"), QString(), QStringLiteral("palace"));
    for (QCommandLineOption* option : {&screenshot, &method, &at, &detail}) {
        option->setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(*option);
    }
    parser.process(app);
    if (parser.isSet(screenshot)) {
        QStringList detailArguments;
        if (parser.isSet(detail)) detailArguments = {parser.value(detail), parser.positionalArguments().value(0)};
        const QString moment =
            parser.isSet(at) ? parser.value(at) : QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
        return renderScreenshots(parser.value(screenshot), parser.value(method), moment, detailArguments);
    }

    // The program ends when the main window closes, even while a detail
    // window of it is still open.
    QApplication::setQuitOnLastWindowClosed(false);
    qmpan::ProgramStart start;
    QObject::connect(&start, &qmpan::ProgramStart::finished, &app, &QApplication::quit);
    start.begin();
    return app.exec();
}
